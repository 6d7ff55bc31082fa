#include "calculators/savings_plan/sparplan.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "calculators/common/zahlungsdaten.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

const char* const kKeineZahlungsdatenText = "Es existieren keine Zahlungsdaten. Eine Berechnung ist nicht möglich";
const char* const kKeineZinsdatenText = "Es existieren keine Zinsdaten. Eine Berechnung ist nicht möglich";

namespace {

Datum DatumAus(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return *d;
}

// Runs the file work on a work file; an access failure of the machine names
// the file and the system's reason.
template <class F>
void Arbeitsdatei(const std::string& datei, F&& f) {
    try {
        f();
    } catch (const Laufzeitfehler& e) {
        const int nummer = errno;
        if (e.Art != Fehlerart::Zugriffsfehler) throw;
        AlleDateienSchließen();
        Systemfehler("Die Arbeitsdatei „" + datei + "“ kann nicht geschrieben werden", nummer);
    }
}

long staffelläufe = 0;

bool Nach(const Datum& a, const Datum& b) { return Tageszahl(a) > Tageszahl(b); }

Staffelsatz Zinssatz(const std::string& datum, float zins, const std::string& vorgang) {
    Staffelsatz s;
    s.Satzart = kSatzartKonditionen;
    s.Vorgang = vorgang;
    s.Datum = datum;
    s.Sortdatum = Sortschlüssel(datum);
    s.Guthabenzins1 = s.Guthabenzins2 = s.Kreditzins1 = s.Kreditzins2 = zins;
    s.BasisZinssatz2 = 1;
    return s;
}

}  // namespace

float Satz32(double zins) {
    if (std::isnan(zins)) return std::numeric_limits<float>::quiet_NaN();
    if (std::abs(zins) > std::numeric_limits<float>::max())
        return zins > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(zins);
}

Datum Monatsletzter(const Datum& d) { return Datum{TageImMonat(d.Monat, d.Jahr), d.Monat, d.Jahr}; }

std::string Zahlungsvorgang(double betrag) { return betrag <= 0 ? "Auszahlung" : "Zahlung"; }

std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan) {
    std::vector<Staffelsatz> sätze;
    sätze.push_back(Zahlungssatz(plan.Anfdatum, plan.Anfangsvermögen, "Anfangsvermögen"));
    const auto vorgang = [](const std::string& text, double betrag) {
        return text.empty() ? Zahlungsvorgang(betrag) : text;
    };
    sätze.push_back(Zahlungssatz(plan.Ratdatum, plan.Sparrate, vorgang(plan.ErsteRateVorgang, plan.Sparrate)));

    const Datum ende = DatumAus(plan.Enddatum);
    Datum d = DatumAus(plan.Ratdatum);
    const int tag = Starttag(plan.Ratdatum);
    const Dynamisierung& dyn = plan.Dyn;
    double rate = plan.Sparrate;
    double seitAnpassung = 0;
    double stufen = 0;
    for (;;) {
        seitAnpassung += 1;
        // The end test looks at the stepped date before the day is restored.
        if (Nach(MonateAddieren(d, plan.Zahlungsintervall), ende)) break;
        d = DatumSchreiten(d, kEinheitMonate, plan.Zahlungsintervall, tag, false);
        if (plan.Monatsletzter) d = Monatsletzter(d);
        if (dyn.Ein && seitAnpassung == dyn.Anzahl && dyn.NurMitDelta) {
            if (std::abs(dyn.Delta) > 0) {
                if (dyn.InEuro) {
                    rate += dyn.Delta;
                } else {
                    rate *= 1 + dyn.Delta / 100;
                    Runden(rate, 2);
                }
                seitAnpassung = 0;
            }
        } else if (dyn.Ein && seitAnpassung == dyn.Anzahl) {
            stufen += 1;
            if (!dyn.Stufenbegrenzung || stufen <= dyn.DynAnz) {
                rate = rate * (1 + dyn.Delta / 100) + dyn.Delta2;
                if (dyn.Höchstbegrenzung && rate > dyn.MaxSparrate) rate = dyn.MaxSparrate;
                if (dyn.Mindestbegrenzung && rate < dyn.MinSparrate) rate = dyn.MinSparrate;
                Runden(rate, 2);
                seitAnpassung = 0;
            }
        }
        if (!Centbetrag(rate)) Fehler(Fehlerart::Überlauf, "Überlauf: Sparrate");
        if (static_cast<long>(sätze.size()) >= kHöchsteSatzanzahl)
            Fehler(Fehlerart::Überlauf, "Überlauf: zu viele Zahlungen");
        const std::string text = DatumText(d);
        sätze.push_back(Zahlungssatz(text, rate, vorgang(plan.RatenVorgang, rate)));
    }
    return sätze;
}

std::vector<Staffelsatz> Zinsänderungsreihe(const Sparplan& plan) {
    const Datum ende = DatumAus(plan.Enddatum);
    std::vector<Staffelsatz> sätze{Zinssatz(plan.Anfdatum, plan.Zinssatz, "")};
    for (const Zinsänderung& z : plan.Änderungen) {
        if (Zeichenanzahl(z.Datum) < 4) continue;
        if (Tageszahl(DatumAus(z.Datum)) >= Tageszahl(ende)) continue;
        sätze.push_back(Zinssatz(z.Datum, z.Zinssatz, "Zinsänderung"));
    }
    return sätze;
}

std::vector<Datum> Zinsverrechnungstermine(const Sparplan& plan) {
    return Zinstermine(DatumAus(plan.Anfdatum), plan.Zinsverrechnung, DatumAus(plan.Enddatum));
}

void SätzeNeuSchreiben(const std::string& datei, const std::vector<Staffelsatz>& sätze) {
    Arbeitsdatei(datei, [&] {
        DateiLöschen(datei);
        SätzeAnhängen(datei, sätze);
    });
}

Laufergebnis Mischen(const Arbeitsdateien& dateien, const Datum& ende) {
    if (Satzanzahl(dateien.Zahlungen) == 0) return Laufergebnis::KeineZahlungen;
    if (Satzanzahl(dateien.Zinsen) == 0) return Laufergebnis::KeineZinsen;
    DateienMischen(dateien.Zahlungen, dateien.Zinsen, dateien.Termine, dateien.Lösung, ende);
    return Laufergebnis::Fertig;
}

void Planwerteprüfen(const Sparplan& plan) {
    const Dynamisierung& d = plan.Dyn;
    for (double betrag : {plan.Anfangsvermögen, plan.Sparrate, plan.Zielwert, d.Delta2, d.MaxSparrate, d.MinSparrate})
        if (!Centbetrag(betrag)) Fehler(Fehlerart::Überlauf, "Überlauf: Betrag");
    bool endlich = std::isfinite(plan.Zinssatz) && std::isfinite(d.Anzahl) && std::isfinite(d.Delta) &&
                   std::isfinite(d.DynAnz) && (!plan.Voru || std::isfinite(*plan.Voru));
    for (const Zinsänderung& z : plan.Änderungen) endlich = endlich && std::isfinite(z.Zinssatz);
    if (!endlich) Fehler(Fehlerart::Überlauf, "Überlauf: Zinssatz");
}

Laufergebnis Rechendurchlauf(const Sparplan& plan, const Arbeitsdateien& dateien, Konditionsreihe konditionen) {
    Planwerteprüfen(plan);
    SätzeNeuSchreiben(dateien.Zahlungen, Zahlungsreihe(plan));
    const std::vector<Datum> termine = Zinsverrechnungstermine(plan);
    Arbeitsdatei(dateien.Termine, [&] { ZinstermineSchreiben(dateien.Termine, termine); });
    SätzeNeuSchreiben(dateien.Zinsen, konditionen(plan));
    // The statement is built aside and replaces the last one only when it is
    // complete, so that the views never read a half-built statement.
    Arbeitsdateien neu = dateien;
    neu.Lösung = dateien.Lösung + kNeuEndung;
    Laufergebnis ergebnis = Laufergebnis::Fertig;
    Arbeitsdatei(neu.Lösung, [&] { ergebnis = Mischen(neu, DatumAus(plan.Enddatum)); });
    if (ergebnis != Laufergebnis::Fertig) return ergebnis;
    ++staffelläufe;
    try {
        Staffelberechnung(neu.Lösung, plan.Verzinsungsmethode);
        if (!Centbetrag(Endkontostand(neu.Lösung))) Fehler(Fehlerart::Überlauf, "Überlauf: Endkontostand");
    } catch (...) {
        AlleDateienSchließen();
        DateiLöschen(neu.Lösung);
        throw;
    }
    std::error_code fehler;
    std::filesystem::rename(neu.Lösung, dateien.Lösung, fehler);
    if (fehler) {
        DateiLöschen(neu.Lösung);
        Systemfehler("Die Datei „" + dateien.Lösung + "“ kann nicht ersetzt werden", fehler.value());
    }
    return ergebnis;
}

long Staffelläufe() { return staffelläufe; }

double Endkontostand(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    const long n = f.Anzahl();
    const double stand = n > 0 ? StaffelsatzLesen(f, n).Kontostand : 0.0;
    f.Schließen();
    return stand;
}

double Zinsänderungsschlüssel(const std::string& datum) {
    if (Zeichenanzahl(datum) < 4) return 99999999;
    double zahl = 0;
    DatumAlsZahl(datum, zahl);
    return zahl;
}

void ZinsänderungenSortieren(std::vector<std::string>& daten, std::vector<std::string>& zinsen) {
    const std::size_t n = daten.size();
    for (std::size_t i = 0; i < n; ++i) {
        double m = Zinsänderungsschlüssel(daten[i]);
        if (m == 0) m = 99999999;
        std::size_t p = i;
        for (std::size_t j = i; j < n; ++j) {
            const double k = Zinsänderungsschlüssel(daten[j]);
            if (k != 0 && k < m) {
                m = k;
                p = j;
            }
        }
        std::swap(daten[i], daten[p]);
        std::swap(zinsen[i], zinsen[p]);
    }
}

}  // namespace voru
