#include "engines/staffel.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/tage360.h"

namespace voru {

Staffelsatz Staffelsatz::Lesen(const char* puffer) {
    Satzleser l(puffer, kLänge);
    Staffelsatz s;
    s.Satzart = l.Int16();
    s.Vorgang = l.Text(25);
    s.Datum = l.Text(10);
    s.Sortdatum = l.Text(10);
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
    return s;
}

void Staffelsatz::Schreiben(char* puffer) const {
    Satzschreiber w(puffer, kLänge);
    w.Int16(Satzart)
        .Text(Vorgang, 25)
        .Text(Datum, 10)
        .Text(Sortdatum, 10)
        .Float64(Betrag)
        .Float32(Guthabenzins1)
        .Float32(Guthabenzins2)
        .Float64(Guthabenlinie)
        .Float32(Kreditzins1)
        .Float32(Kreditzins2)
        .Float64(Kreditlinie)
        .Int16(BasisZinssatz2)
        .Int32(Reserve)
        .Int32(Tage)
        .Float64(Zinsen)
        .Float64(KumZinsen)
        .Float64(Zinsgutschrift)
        .Float64(Kontostand);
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

Datum Kalenderdatum(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum: " + text);
    return *d;
}

long Jahrestage(int jahr) { return Kalendertage({1, 1, jahr}, {31, 12, jahr}) + 1; }

// Steps 3 to 5 of every kind: split the balance, count the days to the next
// record and work out their interest, rounded to cents.
void TageUndZinsen(Staffelsatz& satz, const std::string& nächstesDatum, std::int16_t methode) {
    const Zinsteile teile = Aufteilen(satz.Kontostand, satz);
    double zinsen = 0;
    long tage = 0;
    if (methode == 0 || methode == 3) {
        std::string von = satz.Datum, bis = nächstesDatum;
        Tage360(von, bis, tage);
        satz.Datum = von;
        zinsen = Zinssumme(teile, static_cast<double>(tage), methode == 0 ? 360.0 : 365.0);
    } else {
        const Datum von = Kalenderdatum(satz.Datum), bis = Kalenderdatum(nächstesDatum);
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

}  // namespace

void Staffelberechnung(const std::string& Datei, std::int16_t Methode) {
    if (Methode < 0 || Methode > 4) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Tagezählung");
    Satzdatei datei(Datei, Staffelsatz::kLänge);
    const long n = datei.Anzahl();

    // Each record is read once: the one after the current record is read ahead
    // for its date and becomes the current one in the next pass; the completed
    // record stays at hand as the one before.
    std::array<char, Staffelsatz::kLänge> roh{}, rohNächster{};
    Staffelsatz vorher, satz, nächster;
    if (n > 0) {
        datei.Lesen(1, roh.data());
        satz = Staffelsatz::Lesen(roh.data());
    }
    for (long t = 1; t <= n; ++t) {
        if (t < n) {
            datei.Lesen(t + 1, rohNächster.data());
            nächster = Staffelsatz::Lesen(rohNächster.data());
        }
        // The last record counts to itself: 0 days, no interest.
        const std::string nächstesDatum = t < n ? nächster.Datum : satz.Datum;

        switch (satz.Satzart) {
            case kSatzartZahlung:
            case kSatzartZinsgutschrift: {
                // Nothing before the first record to take the conditions from.
                if (t == 1) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
                KonditionenKopieren(satz, vorher);
                const bool gutschrift = satz.Satzart == kSatzartZinsgutschrift;
                satz.Kontostand =
                    vorher.Kontostand + (gutschrift ? vorher.KumZinsen : satz.Betrag);
                TageUndZinsen(satz, nächstesDatum, Methode);
                if (gutschrift) {
                    satz.KumZinsen = satz.Zinsen;
                    satz.Zinsgutschrift = vorher.KumZinsen;
                } else {
                    satz.KumZinsen = vorher.KumZinsen + satz.Zinsen;
                    satz.Zinsgutschrift = 0;
                }
                satz.Schreiben(roh.data());
                break;
            }
            case kSatzartKonditionen:
                satz.Betrag = 0;
                satz.Kontostand = t == 1 ? 0.0 : vorher.Kontostand;
                TageUndZinsen(satz, nächstesDatum, Methode);
                satz.KumZinsen = t == 1 ? satz.Zinsen : vorher.KumZinsen + satz.Zinsen;
                satz.Schreiben(roh.data());
                break;
            default:
                break;  // written back as it stands
        }
        datei.Schreiben(t, roh.data());

        vorher = std::move(satz);
        if (t < n) {
            satz = std::move(nächster);
            roh = rohNächster;
        }
    }
    datei.Schließen();  // a write that failed shows here
    AlleDateienSchließen();
}

}  // namespace voru
