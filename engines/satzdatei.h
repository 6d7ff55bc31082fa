#pragma once
// Random-access files of fixed-length records, as every work file of the
// program is: no header, record n at byte (n − 1) × length, little-endian
// numbers, Windows-1252 text blank-padded to its width.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engines/laufzeit.h"

namespace voru {

// Record numbers and counts are 16-bit.
inline constexpr long kHöchsteSatzanzahl = 32767;

class Satzdatei : public OffeneDatei {
public:
    // Opens the file for reading and writing, creating it when it is missing.
    // A file that exists but may not be written is opened for reading only
    // (writing it then fails); one that cannot be opened at all fails with an
    // access error.
    Satzdatei(const std::string& name, std::size_t satzlänge);
    ~Satzdatei() override;

    void Schließen() override;
    bool Offen() const { return datei_ != nullptr; }
    std::size_t Satzlänge() const { return länge_; }
    const std::string& Name() const { return name_; }

    // File length divided by the record length, rounded to the nearest whole
    // number (halves to even); more than 32767 records fail with an overflow.
    long Anzahl();
    // Reads record n (1 to 32767) into buffer; beyond the end the buffer is
    // zeroed. Returns how many bytes of the record the file held.
    std::size_t Lesen(long n, char* puffer);
    // Writes record n (1 to 32767), extending the file if needed.
    void Schreiben(long n, const char* puffer);
    // Hands what was written to the system now, so that a failure shows here.
    void Sichern();

private:
    void Prüfen(long n) const;
    std::FILE* datei_ = nullptr;
    std::size_t länge_;
    std::string name_;
};

// Builds one record field by field, little-endian and packed.
class Satzschreiber {
public:
    explicit Satzschreiber(std::size_t länge) : puffer_(länge, '\0') {}
    Satzschreiber& Int16(std::int16_t wert);
    Satzschreiber& Int32(std::int32_t wert);
    Satzschreiber& Float32(float wert);
    Satzschreiber& Float64(double wert);
    // UTF-8 text, stored as Windows-1252, cut or blank-padded to the width.
    Satzschreiber& Text(std::string_view utf8, std::size_t breite);
    Satzschreiber& Leer(std::size_t anzahl);  // zero bytes
    const char* Daten() const { return puffer_.data(); }
    std::size_t Position() const { return pos_; }

private:
    void Roh(const void* quelle, std::size_t n);
    std::vector<char> puffer_;
    std::size_t pos_ = 0;
};

// Reads one record field by field.
class Satzleser {
public:
    Satzleser(const char* daten, std::size_t länge) : daten_(daten), länge_(länge) {}
    std::int16_t Int16();
    std::int32_t Int32();
    float Float32();
    double Float64();
    // The field as UTF-8, padding kept (as fixed-width texts are).
    std::string Text(std::size_t breite);
    void Überspringen(std::size_t anzahl);
    std::size_t Position() const { return pos_; }

private:
    void Roh(void* ziel, std::size_t n);
    const char* daten_;
    std::size_t länge_;
    std::size_t pos_ = 0;
};

// Reads or writes record n of a file of records of type S (S::kLänge bytes,
// S::Lesen(const char*) and S::Schreiben(char*)).
template <class S>
S SatzLesen(Satzdatei& datei, long n) {
    std::array<char, S::kLänge> puffer;
    datei.Lesen(n, puffer.data());
    return S::Lesen(puffer.data());
}

template <class S>
void SatzSchreiben(Satzdatei& datei, long n, const S& satz) {
    std::array<char, S::kLänge> puffer;
    satz.Schreiben(puffer.data());
    datei.Schreiben(n, puffer.data());
}

}  // namespace voru
