/*
 * Moves payment and value records between fixed-length file bytes and structs, and derives a
 * payment series from a statement file. The two public builders at the end share one routine,
 * which walks the statement in record order, turns its payment records into flows with the sign
 * reversed and, on request, closes the series with the last balance. Result and work file have
 * fixed names, so each run replaces the previous series. Failures come back as false, which
 * callers have to check.
 */
#include "engines/zahlungsreihe.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"

namespace voru {

Zahlungsreihensatz Zahlungsreihensatz::Lesen(const char* puffer) {
    // The record carries no field marks, so the order and widths here must match Schreiben
    // exactly; one statement per field keeps the reads in that order.
    Satzleser l(puffer, kLänge);
    Zahlungsreihensatz s;
    s.Datum = l.Text(10);
    s.Tag = l.Int16();
    s.Monat = l.Int16();
    s.Jahr = l.Int16();
    s.Betrag = l.Float64();
    s.Sortdatum = l.Text(10);
    return s;
}

void Zahlungsreihensatz::Schreiben(char* puffer) const {
    Satzschreiber w(puffer, kLänge);
    w.Text(Datum, 10).Int16(Tag).Int16(Monat).Int16(Jahr).Float64(Betrag).Text(Sortdatum, 10);
}

Wertsatz Wertsatz::Lesen(const char* puffer) {
    Satzleser l(puffer, kLänge);
    Wertsatz s;
    s.Datum = l.Text(10);
    s.Betrag = l.Float64();
    // Faktor is stored as a 32-bit float, so only about seven significant digits survive in the
    // file, while the amounts keep 64 bits.
    s.Faktor = l.Float32();
    s.Wert = l.Float64();
    s.KumWert = l.Float64();
    s.KumZahlungen = l.Float64();
    return s;
}

void Wertsatz::Schreiben(char* puffer) const {
    Satzschreiber w(puffer, kLänge);
    w.Text(Datum, 10).Float64(Betrag).Float32(Faktor).Float64(Wert).Float64(KumWert).Float64(
        KumZahlungen);
}

Zahlungsreihensatz ZahlungsreihensatzLesen(Satzdatei& datei, long n) { return SatzLesen<Zahlungsreihensatz>(datei, n); }

void ZahlungsreihensatzSchreiben(Satzdatei& datei, long n, const Zahlungsreihensatz& satz) {
    SatzSchreiben(datei, n, satz);
}

Wertsatz WertsatzLesen(Satzdatei& datei, long n) { return SatzLesen<Wertsatz>(datei, n); }

void WertsatzSchreiben(Satzdatei& datei, long n, const Wertsatz& satz) {
    SatzSchreiben(datei, n, satz);
}

namespace {

// Stops on a date that cannot be read. Sortdatum stays unset here, so the caller has to fill it
// before writing.
Zahlungsreihensatz Fluss(const std::string& datum, double betrag) {
    const auto d = DatumLesen(datum);
    if (!d) Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum: " + datum);
    Zahlungsreihensatz f;
    f.Datum = datum;
    f.Tag = static_cast<std::int16_t>(d->Tag);
    f.Monat = static_cast<std::int16_t>(d->Monat);
    f.Jahr = static_cast<std::int16_t>(d->Jahr);
    f.Betrag = betrag;
    return f;
}

bool Lösungsreihe(const std::string& Datei, bool mitEndwert) {
    // Written beside the file and renamed over it when whole: a failure at any
    // record leaves no flows at all, never the first few of them.
    const std::string entstehend = std::string(kLösungszahlungsreihe) + ".neu";
    try {
        // Removed before the statement is opened, so even an unreadable statement leaves no
        // earlier series behind.
        DateiLöschen(kLösungszahlungsreihe);
        DateiLöschen(entstehend);
        Satzdatei statement(Datei, Staffelsatz::kLänge);
        Satzdatei reihe(entstehend, Zahlungsreihensatz::kLänge);
        const long n = statement.Anzahl();
        long k = 0;
        for (long t = 1; t <= n; ++t) {
            const Staffelsatz satz = StaffelsatzLesen(statement, t);
            if (satz.Satzart != kSatzartZahlung) continue;
            // With payments at statement records 2 and 5, k numbers the flows 1 and 2 without a
            // gap.
            Zahlungsreihensatz f = Fluss(satz.Datum, -satz.Betrag);
            f.Sortdatum = satz.Sortdatum;
            ZahlungsreihensatzSchreiben(reihe, ++k, f);
        }
        if (mitEndwert) {
            // An empty statement has no last record: reading record 0 fails.
            const Staffelsatz letzter = StaffelsatzLesen(statement, n);
            // The balance keeps its sign, unlike the payments: a payment of 100 enters as -100, a
            // final balance of 250 as 250.
            Zahlungsreihensatz f = Fluss(letzter.Datum, letzter.Kontostand);
            // Year, month and day by position: "31.12.2024" gives "20241231", which sorts by date
            // as text.
            f.Sortdatum =
                Teil(letzter.Datum, 7, 4) + Teil(letzter.Datum, 4, 2) + Teil(letzter.Datum, 1, 2);
            ZahlungsreihensatzSchreiben(reihe, k + 1, f);
        }
        reihe.Schließen();  // a write that failed shows here
        AlleDateienSchließen();
        std::error_code fehler;
        // This overload reports failure through fehler instead of throwing, hence the check below.
        std::filesystem::rename(entstehend, kLösungszahlungsreihe, fehler);
        if (fehler)
            Systemfehler(Dateivorgang(kLösungszahlungsreihe, "angelegt"),
                         fehler.value());
        return true;
    } catch (const std::exception& e) {
        Fehlerfalle(e);
        DateiLöschen(entstehend);
        return false;
    }
}

}  // namespace

bool LösungsreiheMitEndwert(const std::string& Datei) { return Lösungsreihe(Datei, true); }

bool LösungsreiheOhneEndwert(const std::string& Datei) { return Lösungsreihe(Datei, false); }

}  // namespace voru
