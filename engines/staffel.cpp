#include "engines/staffel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/tage360.h"
#include "engines/windows1252.h"

namespace voru {

namespace {

// The record's layout is Staffelfelder's: the kind, three texts, then numbers
// only, packed.
using F = Staffelfelder;
static_assert(F::kVorgangVersatz == sizeof(Staffelsatz::Satzart) &&
              F::kDatumVersatz == F::kVorgangVersatz + F::kVorgangBreite &&
              F::kSortdatumVersatz == F::kDatumVersatz + F::kDatumBreite &&
              F::kBetrag == F::kSortdatumVersatz + F::kSortdatumBreite,
              "the texts follow the kind, and the numbers the texts");
static_assert(F::kGuthabenzins1 == F::kBetrag + 8 && F::kGuthabenzins2 == F::kGuthabenzins1 + 4 &&
              F::kGuthabenlinie == F::kGuthabenzins2 + 4 && F::kKreditzins1 == F::kGuthabenlinie + 8 &&
              F::kKreditzins2 == F::kKreditzins1 + 4 && F::kKreditlinie == F::kKreditzins2 + 4 &&
              F::kBasisZinssatz2 == F::kKreditlinie + 8 && F::kReserve == F::kBasisZinssatz2 + 2 &&
              F::kTage == F::kReserve + 4 && F::kZinsen == F::kTage + 4 && F::kKumZinsen == F::kZinsen + 8 &&
              F::kZinsgutschrift == F::kKumZinsen + 8 && F::kKontostand == F::kZinsgutschrift + 8 &&
              F::kKontostand + 8 == Staffelsatz::kLänge,
              "the numbers are packed from Betrag to the end of the record");

template <class T>
void Setzen(char* roh, std::size_t versatz, T wert) {
    std::memcpy(roh + versatz, &wert, sizeof wert);
}

// The numbers, from Betrag to the end of the record, at their places.
void ZahlenLesen(const char* roh, Staffelsatz& s) {
    const Staffelfelder f(roh);
    s.Betrag = f.Feld<double>(F::kBetrag);
    s.Guthabenzins1 = f.Feld<float>(F::kGuthabenzins1);
    s.Guthabenzins2 = f.Feld<float>(F::kGuthabenzins2);
    s.Guthabenlinie = f.Feld<double>(F::kGuthabenlinie);
    s.Kreditzins1 = f.Feld<float>(F::kKreditzins1);
    s.Kreditzins2 = f.Feld<float>(F::kKreditzins2);
    s.Kreditlinie = f.Feld<double>(F::kKreditlinie);
    s.BasisZinssatz2 = f.Feld<std::int16_t>(F::kBasisZinssatz2);
    s.Reserve = f.Feld<std::int32_t>(F::kReserve);
    s.Tage = f.Feld<std::int32_t>(F::kTage);
    s.Zinsen = f.Feld<double>(F::kZinsen);
    s.KumZinsen = f.Feld<double>(F::kKumZinsen);
    s.Zinsgutschrift = f.Feld<double>(F::kZinsgutschrift);
    s.Kontostand = f.Feld<double>(F::kKontostand);
}

void ZahlenSchreiben(char* roh, const Staffelsatz& s) {
    Setzen(roh, F::kBetrag, s.Betrag);
    Setzen(roh, F::kGuthabenzins1, s.Guthabenzins1);
    Setzen(roh, F::kGuthabenzins2, s.Guthabenzins2);
    Setzen(roh, F::kGuthabenlinie, s.Guthabenlinie);
    Setzen(roh, F::kKreditzins1, s.Kreditzins1);
    Setzen(roh, F::kKreditzins2, s.Kreditzins2);
    Setzen(roh, F::kKreditlinie, s.Kreditlinie);
    Setzen(roh, F::kBasisZinssatz2, s.BasisZinssatz2);
    Setzen(roh, F::kReserve, s.Reserve);
    Setzen(roh, F::kTage, s.Tage);
    Setzen(roh, F::kZinsen, s.Zinsen);
    Setzen(roh, F::kKumZinsen, s.KumZinsen);
    Setzen(roh, F::kZinsgutschrift, s.Zinsgutschrift);
    Setzen(roh, F::kKontostand, s.Kontostand);
}

}  // namespace

Staffelsatz Staffelsatz::Lesen(const char* puffer) {
    Staffelsatz s;
    Lesen(puffer, s);
    return s;
}

void Staffelsatz::Lesen(const char* puffer, Staffelsatz& s) {
    s.Satzart = Staffelfelder(puffer).Satzart();
    AusWindows1252(std::string_view(puffer + F::kVorgangVersatz, F::kVorgangBreite), s.Vorgang);
    AusWindows1252(Staffelfelder(puffer).Datum(), s.Datum);
    AusWindows1252(Staffelfelder(puffer).Sortdatum(), s.Sortdatum);
    ZahlenLesen(puffer, s);
}

namespace {

// A text into its field. Plain ASCII, the usual text, is its own Windows-1252
// form and goes in as it stands; the statement runs write thousands a run.
void Textfeld(char* ziel, const std::string& text, std::size_t breite) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        Satzschreiber(ziel, breite).Text(text, breite);
        return;
    }
    const std::size_t n = std::min(text.size(), breite);
    std::memcpy(ziel, text.data(), n);
    std::memset(ziel + n, ' ', breite - n);
}

}  // namespace

void Staffelsatz::Schreiben(char* puffer) const {
    Setzen(puffer, 0, Satzart);
    Textfeld(puffer + F::kVorgangVersatz, Vorgang, F::kVorgangBreite);
    Textfeld(puffer + F::kDatumVersatz, Datum, F::kDatumBreite);
    Textfeld(puffer + F::kSortdatumVersatz, Sortdatum, F::kSortdatumBreite);
    ZahlenSchreiben(puffer, *this);
}

Staffelsatz StaffelsatzLesen(Satzdatei& datei, long n) { return SatzLesen<Staffelsatz>(datei, n); }

void StaffelsatzLesen(Satzdatei& datei, long n, Staffelsatz& ziel) { Staffelsatz::Lesen(datei.Satz(n), ziel); }

void StaffelsatzSchreiben(Satzdatei& datei, long n, const Staffelsatz& satz) {
    SatzSchreiben(datei, n, satz);
}

namespace {

void KonditionenKopieren(Staffelsatz& ziel, const Staffelsatz& quelle) {
    ziel.Guthabenzins1 = quelle.Guthabenzins1;
    ziel.Guthabenzins2 = quelle.Guthabenzins2;
    ziel.Guthabenlinie = quelle.Guthabenlinie;
    ziel.Kreditzins1 = quelle.Kreditzins1;
    ziel.Kreditzins2 = quelle.Kreditzins2;
    ziel.Kreditlinie = quelle.Kreditlinie;
    ziel.BasisZinssatz2 = quelle.BasisZinssatz2;
}

// The balance split into at most two amounts, each with its rate in per cent.
struct Zinsteile {
    struct Teil {
        double Betrag;
        float Satz;
    };
    Teil Teile[2];
    int Anzahl;
};

Zinsteile Aufteilen(double K, const Staffelsatz& s) {
    if (K < 0) {
        if (-K < s.Kreditlinie) return {{{K, s.Kreditzins1}}, 1};
        if (s.BasisZinssatz2 == 1) return {{{K, s.Kreditzins2}}, 1};
        return {{{-s.Kreditlinie, s.Kreditzins1}, {K + s.Kreditlinie, s.Kreditzins2}}, 2};
    }
    if (K < s.Guthabenlinie) return {{{K, s.Guthabenzins1}}, 1};
    if (s.BasisZinssatz2 == 1) return {{{K, s.Guthabenzins2}}, 1};
    return {{{s.Guthabenlinie, s.Guthabenzins1}, {K - s.Guthabenlinie, s.Guthabenzins2}}, 2};
}

double Zinssumme(const Zinsteile& z, double tage, double jahrestage) {
    double summe = 0;
    for (int k = 0; k < z.Anzahl; ++k)
        summe += z.Teile[k].Betrag * (static_cast<double>(z.Teile[k].Satz) / 100.0) * tage /
                 jahrestage;
    return summe;
}

// The engine works on the records as they lie in the file: it reads the kind,
// the date and the numbers, and writes back the date and the numbers; the
// texts it does not use stay as they are, byte for byte. The numbers are read
// into a record kept from pass to pass, whose texts stay empty.
void ZahlenAus(const char* roh, Staffelsatz& s) {
    s.Satzart = Staffelfelder(roh).Satzart();
    ZahlenLesen(roh, s);
}

void ZahlenIn(const Staffelsatz& s, char* roh) { ZahlenSchreiben(roh, s); }

// A record's date as it stands and as a date, read once per record; that it
// is no date fails only where the date is used.
struct Datumsfeld {
    std::array<char, F::kDatumBreite> Bytes{};
    std::optional<Datum> Wert;
    std::string_view Text() const { return {Bytes.data(), Bytes.size()}; }
    // Whether the bytes already are what Tage360 writes back, as they mostly
    // are: dd.mm.yyyy, the year from 1000 on.
    bool Normalform() const {
        if (!Wert || Wert->Jahr < 1000 || Bytes[2] != '.' || Bytes[5] != '.') return false;
        for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
            if (Bytes[i] < '0' || Bytes[i] > '9') return false;
        return true;
    }
};

Datumsfeld DatumAus(const char* roh) {
    Datumsfeld f;
    std::memcpy(f.Bytes.data(), roh + F::kDatumVersatz, F::kDatumBreite);
    f.Wert = DatumLesen(f.Text());
    return f;
}

Datum Kalenderdatum(const Datumsfeld& f) {
    if (!f.Wert) Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum: " + AusWindows1252(f.Text()));
    return *f.Wert;
}

long Jahrestage(int jahr) { return Kalendertage({1, 1, jahr}, {31, 12, jahr}) + 1; }

// Steps 3 to 5 of every kind: split the balance, count the days to the next
// record and work out their interest, rounded to cents. The 30/360 counts
// write the record's date back in its normal form (into roh).
void TageUndZinsen(Staffelsatz& satz, char* roh, const Datumsfeld& datum, const Datumsfeld& nächstesDatum,
                   std::int16_t methode) {
    const Zinsteile teile = Aufteilen(satz.Kontostand, satz);
    double zinsen = 0;
    long tage = 0;
    if (methode == 0 || methode == 3) {
        if (!datum.Wert || !nächstesDatum.Wert) {
            // Tage360 tells the user about the date and fails.
            std::string a = AusWindows1252(datum.Text()), b = AusWindows1252(nächstesDatum.Text());
            Tage360(a, b, tage);
            Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum");
        }
        tage = Tage360Zählen(*datum.Wert, *nächstesDatum.Wert);
        if (!datum.Normalform()) {
            const std::string normal = Tage360Text(*datum.Wert);
            if (normal != datum.Text()) Textfeld(roh + F::kDatumVersatz, normal, F::kDatumBreite);
        }
        zinsen = Zinssumme(teile, static_cast<double>(tage), methode == 0 ? 360.0 : 365.0);
    } else {
        const Datum von = Kalenderdatum(datum), bis = Kalenderdatum(nächstesDatum);
        tage = Kalendertage(von, bis);
        if (methode == 2) {
            zinsen = Zinssumme(teile, static_cast<double>(tage), 360.0);
        } else if (methode == 4) {
            zinsen = Zinssumme(teile, static_cast<double>(tage), 365.0);
        } else if (bis.Jahr > von.Jahr) {
            // Split at 31 December: each part at the length of its own year; any
            // further year ends fall into the second part.
            const Datum silvester{31, 12, von.Jahr};
            const long t1 = Kalendertage(von, silvester), t2 = Kalendertage(silvester, bis);
            zinsen = Zinssumme(teile, static_cast<double>(t1),
                               static_cast<double>(Jahrestage(von.Jahr))) +
                     Zinssumme(teile, static_cast<double>(t2),
                               static_cast<double>(Jahrestage(bis.Jahr)));
        } else {
            zinsen = Zinssumme(teile, static_cast<double>(tage),
                               static_cast<double>(Jahrestage(von.Jahr)));
        }
    }
    Runden(zinsen, 2);
    satz.Tage = static_cast<std::int32_t>(tage);
    satz.Zinsen = zinsen;
}

// The run over n records that `lesen(t, puffer)` fetches and `schreiben(t,
// puffer)` puts back, wherever they lie, from record `ab` on: the record
// before it stands completed and carries the balance and conditions on.
template <class Lesen, class Schreiben>
void Durchrechnen(long n, std::int16_t Methode, long ab, Lesen&& lesen, Schreiben&& schreiben) {
    // Each record is read once: the one after the current record is read ahead
    // for its date and becomes the current one in the next pass; the completed
    // record stays at hand as the one before. The three pass their roles round,
    // so that nothing is copied from pass to pass.
    std::array<Staffelsatz, 3> sätze;
    Staffelsatz *davor = &sätze[0], *aktuell = &sätze[1], *voraus = &sätze[2];
    std::array<std::array<char, Staffelsatz::kLänge>, 2> puffer{};
    char *roh = puffer[0].data(), *rohNächster = puffer[1].data();
    std::array<Datumsfeld, 2> daten;
    Datumsfeld *datumJetzt = &daten[0], *datumDanach = &daten[1];
    if (ab > 1 && ab <= n) {
        lesen(ab - 1, roh);
        ZahlenAus(roh, *davor);
    }
    if (ab <= n) {
        lesen(ab, roh);
        ZahlenAus(roh, *aktuell);
        *datumJetzt = DatumAus(roh);
    }
    for (long t = ab; t <= n; ++t) {
        Staffelsatz &vorher = *davor, &satz = *aktuell;
        const Datumsfeld& datum = *datumJetzt;
        if (t < n) {
            lesen(t + 1, rohNächster);
            ZahlenAus(rohNächster, *voraus);
            *datumDanach = DatumAus(rohNächster);
        }
        // The last record counts to itself: 0 days, no interest.
        const Datumsfeld& nächstesDatum = t < n ? *datumDanach : datum;

        switch (satz.Satzart) {
            case kSatzartZahlung:
            case kSatzartZinsgutschrift: {
                // Nothing before the first record to take the conditions from.
                if (t == 1) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
                KonditionenKopieren(satz, vorher);
                const bool gutschrift = satz.Satzart == kSatzartZinsgutschrift;
                satz.Kontostand =
                    vorher.Kontostand + (gutschrift ? vorher.KumZinsen : satz.Betrag);
                TageUndZinsen(satz, roh, datum, nächstesDatum, Methode);
                if (gutschrift) {
                    satz.KumZinsen = satz.Zinsen;
                    satz.Zinsgutschrift = vorher.KumZinsen;
                } else {
                    satz.KumZinsen = vorher.KumZinsen + satz.Zinsen;
                    satz.Zinsgutschrift = 0;
                }
                ZahlenIn(satz, roh);
                break;
            }
            case kSatzartKonditionen:
                satz.Betrag = 0;
                satz.Kontostand = t == 1 ? 0.0 : vorher.Kontostand;
                TageUndZinsen(satz, roh, datum, nächstesDatum, Methode);
                satz.KumZinsen = t == 1 ? satz.Zinsen : vorher.KumZinsen + satz.Zinsen;
                ZahlenIn(satz, roh);
                break;
            default:
                break;  // written back as it stands
        }
        schreiben(t, roh);

        // The one before, the current one and the one read ahead move on.
        std::swap(davor, aktuell);
        std::swap(aktuell, voraus);
        std::swap(datumJetzt, datumDanach);
        std::swap(roh, rohNächster);
    }
}

void MethodePrüfen(std::int16_t Methode) {
    if (Methode < 0 || Methode > 4) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Tagezählung");
}

}  // namespace

void Staffelberechnung(const std::string& Datei, std::int16_t Methode) {
    long anzahl = 0;
    Staffelberechnung(Datei, Methode, anzahl);
}

std::unique_ptr<char[]> Staffelberechnung(const std::string& Datei, std::int16_t Methode, long& Anzahl) {
    MethodePrüfen(Methode);
    Satzdatei datei(Datei, Staffelsatz::kLänge);
    const long n = datei.Anzahl();
    Durchrechnen(
        n, Methode, 1, [&](long t, char* puffer) { datei.Lesen(t, puffer); },
        [&](long t, const char* puffer) { datei.Schreiben(t, puffer); });
    std::unique_ptr<char[]> sätze = datei.Übergeben(n);  // a write that failed shows here
    AlleDateienSchließen();
    Anzahl = n;
    return sätze;
}

void Staffelberechnung(std::span<char> Sätze, std::int16_t Methode, long ab) {
    MethodePrüfen(Methode);
    if (Sätze.size() % Staffelsatz::kLänge != 0) Fehler(Fehlerart::UnzulässigerAufruf, "Kein ganzer Satz");
    const std::size_t n = Sätze.size() / Staffelsatz::kLänge;
    if (n > static_cast<std::size_t>(kHöchsteSatzanzahl)) Fehler(Fehlerart::Überlauf, "Überlauf");
    const auto Stelle = [&](long t) { return Sätze.data() + static_cast<std::size_t>(t - 1) * Staffelsatz::kLänge; };
    Durchrechnen(
        static_cast<long>(n), Methode, std::max(ab, 1L),
        [&](long t, char* puffer) { std::memcpy(puffer, Stelle(t), Staffelsatz::kLänge); },
        [&](long t, const char* puffer) { std::memcpy(Stelle(t), puffer, Staffelsatz::kLänge); });
}

}  // namespace voru
