#pragma once
// Random-access files of fixed-length records, as every work file of the
// program is: no header, record n at byte (n − 1) × length, little-endian
// numbers, Windows-1252 text blank-padded to its width.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/laufzeit.h"

namespace voru {

// Record numbers and counts are 16-bit.
inline constexpr long kHöchsteSatzanzahl = 32767;

// The records are kept in memory as read and written, and what was written is
// handed to the system in large pieces: at the latest by Sichern() or
// Schließen(), which report a write that failed. The destructor cannot report
// it, so a writer ends with Schließen() or Sichern(). One object per file at a
// time: another object on the same file sees these writes once they are handed
// on.
class Satzdatei : public OffeneDatei {
public:
    // Opens the file for reading and writing, creating it when it is missing;
    // first a replacement of its set that a crash cut off in its folder is
    // finished (LesenVorbereiten, engines/dateien.h), failing with the reason
    // when it cannot be. A file that exists but may not be written is opened for reading only
    // (writing it then fails). A file that cannot be opened or created (a
    // missing folder, a folder in its place, a name too long, no permission)
    // fails with a machine failure that names the file and the reason.
    Satzdatei(const std::string& name, std::size_t satzlänge);
    ~Satzdatei() override;

    // Hands what was written to the system and closes the file; a write that
    // failed is reported here (the file is closed all the same).
    void Schließen() override;
    bool Offen() const { return datei_ >= 0; }
    std::size_t Satzlänge() const { return länge_; }
    const std::string& Name() const { return name_; }

    // File length divided by the record length, rounded to the nearest whole
    // number (halves to even); more than 32767 records fail with an overflow.
    long Anzahl();
    // Reads record n (1 to 32767) into buffer; beyond the end the buffer is
    // zeroed. Returns how many bytes of the record the file held.
    std::size_t Lesen(long n, char* puffer);
    // Record n (1 to 32767) in place: the bytes Lesen would copy, valid until
    // the next call on this file. For passes that only look at each record.
    const char* Satz(long n) {
        Prüfen(n);
        const std::size_t versatz = static_cast<std::size_t>(n - 1) * länge_;
        if (versatz + länge_ > geladen_) Laden(versatz + länge_);
        return abbild_.get() + versatz;
    }
    // Records 1 to n (at most 32767) as one block, back to back as Satz gives
    // them (zeros beyond the file's end): the file's image itself, handed
    // over without a copy. The file is closed after it, as by Schließen().
    // For readers that keep a whole file's records beyond the file.
    std::unique_ptr<char[]> Übergeben(long n);
    // Writes record n (1 to 32767), extending the file if needed.
    void Schreiben(long n, const char* puffer);
    // Hands what was written to the system now, so that a failure shows here.
    void Sichern();

private:
    // Every record access checks; the failures are out of line.
    void Prüfen(long n) const {
        if (!Offen() || n < 1 || n > kHöchsteSatzanzahl) Unzulässig();
    }
    [[noreturn]] void Unzulässig() const;
    void Raum(std::size_t bis, std::size_t neu);
    void Laden(std::size_t bis);
    void Ausschreiben();
    [[noreturn]] void Schreibfehler(int fehlernummer);
    void Freigeben() noexcept;

    int datei_ = -1;
    std::size_t länge_;
    std::string name_;
    // The file's first bytes as far as they were needed (zeros beyond its end)
    // in room for platz_ bytes, its length with what was written, and the
    // written range not yet handed on.
    std::unique_ptr<char[]> abbild_;
    std::size_t geladen_ = 0, platz_ = 0;
    std::size_t größe_ = 0;
    std::size_t dateilänge_ = 0;  // the file's length in the file system when last looked at
    std::size_t schmutzigVon_ = 0, schmutzigBis_ = 0;
    int nurLesen_ = 0;       // why the file is open for reading only
    int schreibfehler_ = 0;  // a write that failed: every later write fails with it
};

// Builds one record field by field, little-endian and packed: in a buffer of
// its own, or straight into the caller's record buffer (zeroed first).
class Satzschreiber {
public:
    explicit Satzschreiber(std::size_t länge) : eigen_(länge, '\0'), daten_(eigen_.data()), länge_(länge) {}
    Satzschreiber(char* ziel, std::size_t länge) : daten_(ziel), länge_(länge) { std::memset(ziel, 0, länge); }
    Satzschreiber(const Satzschreiber&) = delete;
    Satzschreiber& operator=(const Satzschreiber&) = delete;
    Satzschreiber& Int16(std::int16_t wert) { return Feld(wert); }
    Satzschreiber& Int32(std::int32_t wert) { return Feld(wert); }
    Satzschreiber& Float32(float wert) { return Feld(wert); }
    Satzschreiber& Float64(double wert) { return Feld(wert); }
    // UTF-8 text, stored as Windows-1252, cut or blank-padded to the width.
    Satzschreiber& Text(std::string_view utf8, std::size_t breite);
    Satzschreiber& Leer(std::size_t anzahl);  // zero bytes
    const char* Daten() const { return daten_; }
    std::size_t Position() const { return pos_; }

private:
    template <class T>
    Satzschreiber& Feld(T wert) {
        Platz(sizeof wert);
        std::memcpy(daten_ + pos_, &wert, sizeof wert);
        pos_ += sizeof wert;
        return *this;
    }
    void Platz(std::size_t n) const {
        if (pos_ + n > länge_) Fehler(Fehlerart::UnzulässigerAufruf, "Satz zu kurz");
    }
    std::vector<char> eigen_;
    char* daten_;
    std::size_t länge_;
    std::size_t pos_ = 0;
};

// Reads one record field by field.
class Satzleser {
public:
    Satzleser(const char* daten, std::size_t länge) : daten_(daten), länge_(länge) {}
    std::int16_t Int16() { return Feld<std::int16_t>(); }
    std::int32_t Int32() { return Feld<std::int32_t>(); }
    float Float32() { return Feld<float>(); }
    double Float64() { return Feld<double>(); }
    // The field as UTF-8, padding kept (as fixed-width texts are).
    std::string Text(std::size_t breite);
    void Überspringen(std::size_t anzahl);
    std::size_t Position() const { return pos_; }

private:
    template <class T>
    T Feld() {
        Platz(sizeof(T));
        T wert;
        std::memcpy(&wert, daten_ + pos_, sizeof wert);
        pos_ += sizeof wert;
        return wert;
    }
    void Platz(std::size_t n) const {
        if (pos_ + n > länge_) Fehler(Fehlerart::UnzulässigerAufruf, "Satz zu kurz");
    }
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
