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

// The record's layout: the kind, three texts, then numbers only.
constexpr std::size_t kVorgangBreite = 25, kDatumBreite = 10, kSortdatumBreite = 10;
constexpr std::size_t kDatumVersatz = 2 + kVorgangBreite;
constexpr std::size_t kZahlenVersatz = kDatumVersatz + kDatumBreite + kSortdatumBreite;

void ZahlenLesen(Satzleser& l, Staffelsatz& s) {
    s.Betrag = l.Float64();
    s.Guthabenzins1 = l.Float32();
    s.Guthabenzins2 = l.Float32();
    s.Guthabenlinie = l.Float64();
    s.Kreditzins1 = l.Float32();
    s.Kreditzins2 = l.Float32();
    s.Kreditlinie = l.Float64();
    s.BasisZinssatz2 = l.Int16();
    s.Reserve = l.Int32();
    s.Tage = l.Int32();
    s.Zinsen = l.Float64();
    s.KumZinsen = l.Float64();
    s.Zinsgutschrift = l.Float64();
    s.Kontostand = l.Float64();
}

void ZahlenSchreiben(Satzschreiber& w, const Staffelsatz& s) {
    w.Float64(s.Betrag)
        .Float32(s.Guthabenzins1)
        .Float32(s.Guthabenzins2)
        .Float64(s.Guthabenlinie)
        .Float32(s.Kreditzins1)
        .Float32(s.Kreditzins2)
        .Float64(s.Kreditlinie)
        .Int16(s.BasisZinssatz2)
        .Int32(s.Reserve)
        .Int32(s.Tage)
        .Float64(s.Zinsen)
        .Float64(s.KumZinsen)
        .Float64(s.Zinsgutschrift)
        .Float64(s.Kontostand);
}

}  // namespace

Staffelsatz Staffelsatz::Lesen(const char* puffer) {
    Satzleser l(puffer, kLänge);
    Staffelsatz s;
    s.Satzart = l.Int16();
    s.Vorgang = l.Text(kVorgangBreite);
    s.Datum = l.Text(kDatumBreite);
    s.Sortdatum = l.Text(kSortdatumBreite);
    ZahlenLesen(l, s);
    return s;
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
    Satzschreiber(puffer, sizeof Satzart).Int16(Satzart);
    Textfeld(puffer + sizeof Satzart, Vorgang, kVorgangBreite);
    Textfeld(puffer + kDatumVersatz, Datum, kDatumBreite);
    Textfeld(puffer + kDatumVersatz + kDatumBreite, Sortdatum, kSortdatumBreite);
    Satzschreiber w(puffer + kZahlenVersatz, kLänge - kZahlenVersatz);
    ZahlenSchreiben(w, *this);
}

Staffelsatz StaffelsatzLesen(Satzdatei& datei, long n) { return SatzLesen<Staffelsatz>(datei, n); }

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
// texts it does not use stay as they are, byte for byte.
Staffelsatz ZahlenAus(const char* roh) {
    Satzleser l(roh, Staffelsatz::kLänge);
    Staffelsatz s;
    s.Satzart = l.Int16();
    l.Überspringen(kZahlenVersatz - 2);
    ZahlenLesen(l, s);
    return s;
}

void ZahlenIn(const Staffelsatz& s, char* roh) {
    Satzschreiber w(roh + kZahlenVersatz, Staffelsatz::kLänge - kZahlenVersatz);
    ZahlenSchreiben(w, s);
}

// A record's date as it stands and as a date, read once per record; that it
// is no date fails only where the date is used.
struct Datumsfeld {
    std::string Text;
    std::optional<Datum> Wert;
};

Datumsfeld DatumAus(const char* roh) {
    Datumsfeld f{std::string(roh + kDatumVersatz, kDatumBreite), std::nullopt};
    f.Wert = DatumLesen(f.Text);
    return f;
}

Datum Kalenderdatum(const Datumsfeld& f) {
    if (!f.Wert) Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum: " + AusWindows1252(f.Text));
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
            std::string a = AusWindows1252(datum.Text), b = AusWindows1252(nächstesDatum.Text);
            Tage360(a, b, tage);
            Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum");
        }
        tage = Tage360Zählen(*datum.Wert, *nächstesDatum.Wert);
        Textfeld(roh + kDatumVersatz, Tage360Text(*datum.Wert), kDatumBreite);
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
    // record stays at hand as the one before.
    std::array<char, Staffelsatz::kLänge> roh{}, rohNächster{};
    Staffelsatz vorher, satz, nächster;
    Datumsfeld datum, datumNächster;
    if (ab > 1 && ab <= n) {
        lesen(ab - 1, roh.data());
        vorher = ZahlenAus(roh.data());
    }
    if (ab <= n) {
        lesen(ab, roh.data());
        satz = ZahlenAus(roh.data());
        datum = DatumAus(roh.data());
    }
    for (long t = ab; t <= n; ++t) {
        if (t < n) {
            lesen(t + 1, rohNächster.data());
            nächster = ZahlenAus(rohNächster.data());
            datumNächster = DatumAus(rohNächster.data());
        }
        // The last record counts to itself: 0 days, no interest.
        const Datumsfeld& nächstesDatum = t < n ? datumNächster : datum;

        switch (satz.Satzart) {
            case kSatzartZahlung:
            case kSatzartZinsgutschrift: {
                // Nothing before the first record to take the conditions from.
                if (t == 1) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
                KonditionenKopieren(satz, vorher);
                const bool gutschrift = satz.Satzart == kSatzartZinsgutschrift;
                satz.Kontostand =
                    vorher.Kontostand + (gutschrift ? vorher.KumZinsen : satz.Betrag);
                TageUndZinsen(satz, roh.data(), datum, nächstesDatum, Methode);
                if (gutschrift) {
                    satz.KumZinsen = satz.Zinsen;
                    satz.Zinsgutschrift = vorher.KumZinsen;
                } else {
                    satz.KumZinsen = vorher.KumZinsen + satz.Zinsen;
                    satz.Zinsgutschrift = 0;
                }
                ZahlenIn(satz, roh.data());
                break;
            }
            case kSatzartKonditionen:
                satz.Betrag = 0;
                satz.Kontostand = t == 1 ? 0.0 : vorher.Kontostand;
                TageUndZinsen(satz, roh.data(), datum, nächstesDatum, Methode);
                satz.KumZinsen = t == 1 ? satz.Zinsen : vorher.KumZinsen + satz.Zinsen;
                ZahlenIn(satz, roh.data());
                break;
            default:
                break;  // written back as it stands
        }
        schreiben(t, roh.data());

        vorher = std::move(satz);
        if (t < n) {
            satz = std::move(nächster);
            datum = std::move(datumNächster);
            roh = rohNächster;
        }
    }
}

void MethodePrüfen(std::int16_t Methode) {
    if (Methode < 0 || Methode > 4) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Tagezählung");
}

}  // namespace

void Staffelberechnung(const std::string& Datei, std::int16_t Methode) {
    MethodePrüfen(Methode);
    Satzdatei datei(Datei, Staffelsatz::kLänge);
    const long n = datei.Anzahl();
    Durchrechnen(
        n, Methode, 1, [&](long t, char* puffer) { datei.Lesen(t, puffer); },
        [&](long t, const char* puffer) { datei.Schreiben(t, puffer); });
    datei.Schließen();  // a write that failed shows here
    AlleDateienSchließen();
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
