#pragma once
// Cash-flow records, the valuation detail record, and the two writers that turn
// a statement file into the cash-flow file "Lösungszahlungsreihe".

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/satzdatei.h"

namespace voru {

inline constexpr const char* kLösungszahlungsreihe = "Lösungszahlungsreihe";
inline constexpr const char* kVendwertberechnung = "Vendwertberechnung";

// One dated flow seen from the investor: negative paid, positive received.
// 34 bytes on disk.
struct Zahlungsreihensatz {
    static constexpr std::size_t kLänge = 34;

    std::string Datum;       // 10 characters, dd.mm.yyyy
    std::int16_t Tag = 0;    // the valuation reads the date from these three
    std::int16_t Monat = 0;
    std::int16_t Jahr = 0;
    double Betrag = 0;
    std::string Sortdatum;   // 10 characters, yyyymmdd and two blanks

    static Zahlungsreihensatz Lesen(const char* puffer);
    void Schreiben(char* puffer) const;
};

// One detail row of a final value: how flow k grows to the valuation date.
// 46 bytes on disk.
struct Wertsatz {
    static constexpr std::size_t kLänge = 46;

    std::string Datum;  // 10 characters, dd.mm.yyyy
    double Betrag = 0;
    float Faktor = 0;   // compounding factor to the valuation date
    double Wert = 0;    // Betrag × factor in full precision
    double KumWert = 0;
    double KumZahlungen = 0;

    static Wertsatz Lesen(const char* puffer);
    void Schreiben(char* puffer) const;
};

Zahlungsreihensatz ZahlungsreihensatzLesen(Satzdatei& datei, long n);
void ZahlungsreihensatzSchreiben(Satzdatei& datei, long n, const Zahlungsreihensatz& satz);
Wertsatz WertsatzLesen(Satzdatei& datei, long n);
void WertsatzSchreiben(Satzdatei& datei, long n, const Wertsatz& satz);

// Rebuilds "Lösungszahlungsreihe" from a completed statement file: every payment
// record (Satzart 1) as a flow with its amount negated, then the Kontostand of
// the last record, sign unchanged, as the final flow. Closes all files. A
// failure (an empty statement, a date that is no date, a full disk) closes all
// files, shows Fehlermeldung (a machine failure its own text) and returns
// false; "Lösungszahlungsreihe" then does not exist, so that no valuation
// reads a part of the flows. The flows are written beside it and renamed
// over it when whole.
bool LösungsreiheMitEndwert(const std::string& Datei);

// The same without the final flow; an empty statement gives an empty file
// without a message.
bool LösungsreiheOhneEndwert(const std::string& Datei);

}  // namespace voru
