#pragma once
// Run-time failures and the registry of open files.
//
// The calculators were designed around run-time errors (overflow, division by
// zero, type mismatch, bad record number) that end a procedure and reach its
// error trap. C++ raises none of them by itself, so every place that relies on
// one checks explicitly and throws a Laufzeitfehler.

#include <stdexcept>
#include <string>

namespace voru {

enum class Fehlerart {
    UnzulässigerAufruf = 5,
    Überlauf = 6,
    DivisionDurchNull = 11,
    Typenunverträglich = 13,
    DateiNichtGefunden = 53,
    FalscheSatznummer = 63,
    Zugriffsfehler = 75,
    UngültigesDatum = 1000,  // a date text the date parser rejects
    // A failure of the machine, not of the input (full disk, missing folder, no
    // permission, a name too long): its text says what failed and why, and the
    // error trap shows that text instead of the input-error message.
    Systemfehler = 2000,
};

class Laufzeitfehler : public std::runtime_error {
public:
    Laufzeitfehler(Fehlerart art, const std::string& text, bool gemeldet = false)
        : std::runtime_error(text), Art(art), Gemeldet(gemeldet) {}
    Fehlerart Art;
    // The failure was already reported to the user; the caller's trap must not
    // show a second message.
    bool Gemeldet;
};

[[noreturn]] void Fehler(Fehlerart art, const std::string& text = {});

// The system's reason for an errno value, in German ("Kein Speicherplatz auf dem
// Datenträger").
std::string Systemgrund(int fehlernummer);
// Throws a machine failure whose text is `was` (what failed, naming the file:
// "Die Datei „Zinsstaffel1“ kann nicht geschrieben werden"), a colon and the
// system's reason for `fehlernummer`, ending in a full stop.
[[noreturn]] void Systemfehler(const std::string& was, int fehlernummer);
// That text without throwing, for failures reported as a result.
std::string Systemfehlertext(const std::string& was, int fehlernummer);
// What failed with a file, for Systemfehler: "Die Datei „Zinsstaffel1“ kann
// nicht geschrieben werden" for Dateivorgang("Zinsstaffel1", "geschrieben").
std::string Dateivorgang(const std::string& datei, const std::string& tätigkeit);
// Shows a machine failure's text (OK, title "Fehler").
void SystemfehlerMelden(const std::string& text);

// Anything that holds an open file registers itself here, so that
// "close all files the program has open" reaches every one of them.
class OffeneDatei {
public:
    OffeneDatei();
    virtual ~OffeneDatei();
    OffeneDatei(const OffeneDatei&) = delete;
    OffeneDatei& operator=(const OffeneDatei&) = delete;
    virtual void Schließen() = 0;
};

// Closes every registered file. Never fails: a write failure that its file did
// not yet report is lost here, so writers close their files themselves
// (Schließen() reports it) before they call this.
void AlleDateienSchließen();
int AnzahlOffenerDateien();

// The error trap of a computing procedure: close every file, show the common
// input-error message unless the failure was already reported; a machine
// failure shows its own text instead.
void Fehlerfalle(const std::exception& e);

}  // namespace voru
