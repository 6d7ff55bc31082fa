#pragma once
// Value files: the settings files of the calculators (Einstellungsdatei), the
// inputs of a data set (Mandantendatei) and the list of data sets
// (Mandantenliste).
//
// A value file is a random-access file of fixed-length slots chosen by the
// caller; slot n starts at byte (n − 1) × length. Each slot holds one value: a
// 2-byte type tag (2 = 16-bit integer, 8 = text, 0 = empty) followed by the
// value; a text is a 2-byte length and that many Windows-1252 characters. The
// rest of the slot is zero. A slot never written, and a slot whose content is
// damaged (unknown tag, a length beyond the slot, cut off by the end of the
// file), reads as empty.
//
// The file is opened (created when missing) by the constructor and registered
// as an open file until Schließen() or the end of the object's scope.

#include <cstdint>
#include <string>
#include <variant>

#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/zahl_oder_text.h"

namespace voru {

// One stored value: empty, a 16-bit integer or a text (UTF-8 in memory).
class Wert {
public:
    Wert() = default;
    Wert(std::int16_t zahl) : wert_(zahl) {}
    // A whole number beyond 16 bits fails with an overflow.
    Wert(int zahl);
    Wert(std::string text) : wert_(std::move(text)) {}
    Wert(const char* text) : wert_(std::string(text)) {}

    bool IstLeer() const { return std::holds_alternative<std::monostate>(wert_); }
    bool IstGanzzahl() const { return std::holds_alternative<std::int16_t>(wert_); }
    bool IstText() const { return std::holds_alternative<std::string>(wert_); }

    // As a field's text: empty gives "", an integer its digits ("0", "-3").
    std::string Text() const;
    // As a list index or check value: empty gives 0; a text must read as a
    // whole number (German format), otherwise a type mismatch.
    std::int16_t Ganzzahl() const;
    // Empty gives the empty text, an integer a number, a text the text.
    voru::ZahlOderText ZahlOderText() const;

    friend bool operator==(const Wert&, const Wert&) = default;

private:
    std::variant<std::monostate, std::int16_t, std::string> wert_;
};

// The settings files store a field's text as a text value, but an empty field
// as an integer (0 in most files): Feldwert gives the value to write.
Wert Feldwert(const std::string& text, std::int16_t leer = 0);

class Wertdatei {
public:
    // Opens the file for reading and writing, creating it when it is missing.
    Wertdatei(const std::string& name, std::size_t schlitzlänge);
    void Schließen() { datei_.Schließen(); }

    Wert Lesen(long slot);
    // Writes one value. A value that does not fit the slot is refused with a
    // message and the file is left as it was; the result says whether it was
    // written.
    bool Schreiben(long slot, const Wert& wert);

    // The longest text a slot takes (slot length less tag and length).
    std::size_t HöchsteTextlänge() const;

private:
    Satzdatei datei_;
};

// A value file held whole in memory: taken from the bytes of the file, changed
// slot by slot, and written back whole (by a file set), so that a save replaces
// the file all or nothing. Bytes beyond the slots written stay as they were;
// slots are read and written as in a Wertdatei.
class Wertabbild {
public:
    // `name` is the file's, for the message of a value that does not fit.
    Wertabbild(std::string name, std::size_t schlitzlänge, std::string bytes = {});
    Wert Lesen(long slot) const;
    // As Wertdatei::Schreiben: a value that does not fit is refused with a
    // message and changes nothing.
    bool Schreiben(long slot, const Wert& wert);
    const std::string& Bytes() const { return bytes_; }

private:
    std::size_t Versatz(long slot) const;
    std::string name_;
    std::size_t länge_;
    std::string bytes_;
};

// The two kinds of value file the program keeps.
using Einstellungsdatei = Wertdatei;
using Mandantendatei = Wertdatei;

// The list of the 100 data sets of a detailed savings-plan calculator: slots 1
// to 100 hold the names of data sets 0 to 99 (a 2-byte length and the
// characters, no type tag), slot 101 the 0-based index of the current one as a
// bare 16-bit integer. Slot length 500.
class Mandantenliste {
public:
    static constexpr std::size_t kSchlitzlänge = 500;
    static constexpr int kAnzahl = 100;
    static constexpr long kIndexSchlitz = 101;
    // The longest name a slot holds, in characters (Windows-1252 bytes).
    static constexpr std::size_t kHöchsteNamenslänge = kSchlitzlänge - 2;

    explicit Mandantenliste(const std::string& name);
    void Schließen() { datei_.Schließen(); }

    // Name of slot n (1 to 100); empty when unwritten or damaged.
    std::string Name(long slot);
    // Refused with a message, the file unchanged, when the name is longer than
    // 498 characters.
    bool NameSchreiben(long slot, const std::string& name);

    // The current data set, 0 to 99; unwritten, damaged or out of range gives 0.
    std::int16_t Index();
    void IndexSchreiben(std::int16_t index);

private:
    Satzdatei datei_;
};

}  // namespace voru
