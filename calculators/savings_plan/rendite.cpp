#include "calculators/savings_plan/rendite.h"

#include <cmath>
#include <limits>

#include "calculators/common/zahlungsdaten.h"
#include "engines/bewertung.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

namespace voru {

const char* const kKeineZulässigeLösungText = "Es wurde keine zulässige Lösung gefunden";

namespace {

long Tag(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return Tageszahl(*d);
}

bool Zulässig(double x) {
    return std::isfinite(x) && std::abs(x) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

Arbeitsdateien Renditedateien() {
    Arbeitsdateien d;
    d.Zahlungen = "Vermendzahlungen1";
    d.Zinsen = "Vermendzins";
    d.Termine = "Vermendzinsverrechnungstermine";
    return d;
}

std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan, std::int16_t Suchlauf) {
    std::vector<Staffelsatz> sätze = Zahlungsreihe(plan);
    if (Suchlauf != 0) return sätze;
    const long ende = Tag(plan.Enddatum);
    std::erase_if(sätze, [ende](const Staffelsatz& s) { return Tag(s.Datum) > ende; });
    sätze.push_back(Zahlungssatz(DatumText(*DatumLesen(plan.Enddatum)), -plan.Zielwert, "Endvermögen"));
    return sätze;
}

std::vector<Staffelsatz> Zinsreihe(const Sparplan& plan) {
    // The rate-change series without changes is exactly that one record.
    Sparplan ohne = plan;
    ohne.Änderungen.clear();
    return Zinsänderungsreihe(ohne);
}

Renditeergebnis Nominalzinssuche(double r, double ziel, const Probelauf& lauf) {
    Renditeergebnis e;
    e.Effektivzins = r;
    const double toleranz = std::abs(ziel) / 100000;
    // One run at x: false when the search must end there.
    const auto laufen = [&](double x, double& abweichung) {
        e.Versuchszins = x;
        if (!Zulässig(x)) {
            e.Ausgang = Renditeergebnis::Art::KeineLösung;
            return false;
        }
        double stand = 0;
        e.Verweigerung = lauf(x, stand);
        if (e.Verweigerung != Laufergebnis::Fertig) {
            e.Ausgang = Renditeergebnis::Art::Verweigert;
            return false;
        }
        abweichung = stand - ziel;
        e.Abweichung = abweichung;
        if (!std::isfinite(abweichung)) {
            e.Ausgang = Renditeergebnis::Art::KeineLösung;
            return false;
        }
        return true;
    };
    double f0 = 0, f1 = 0;
    if (!laufen(r, f0)) return e;
    if (r != 0) {
        double x0 = r, x1 = 0.98 * r;
        if (!laufen(x1, f1)) return e;
        do {
            ++e.Durchläufe;
            if (f1 == f0) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
            const double x = x0 - f0 * (x1 - x0) / (f1 - f0);
            x0 = x1;
            f0 = f1;
            x1 = x;
            if (!laufen(x, f1)) return e;
        } while (!(std::abs(f1 - f0) < kRenditeabbruch) && e.Durchläufe < kHöchsteRenditedurchläufe);
    }
    if (!(std::abs(e.Abweichung) <= toleranz)) e.Ausgang = Renditeergebnis::Art::KeineLösung;
    return e;
}

Renditeergebnis Renditesuche(Sparplan& plan, const Arbeitsdateien& dateien) {
    SätzeNeuSchreiben(dateien.Zahlungen, Zahlungsreihe(plan, 0));
    DateiLöschen(kLösungszahlungsreihe);
    // The writer has shown its message already.
    if (!LösungsreiheOhneEndwert(dateien.Zahlungen))
        throw Laufzeitfehler(Fehlerart::Zugriffsfehler, kLösungszahlungsreihe, true);
    ZahlOderText zins("10");
    const std::int16_t modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
    double endwert = 0, barwert = 0;
    std::string effektiv, bezugsdatum, enddatum, meldung;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, zins, plan.Effektivzinsmethode, endwert, barwert, effektiv,
                            bezugsdatum, enddatum, meldung, modus, bezug, ende, "", detail);
    // A rate below 1 comes as ",50000".
    const std::optional<double> r = ZahlLesen(effektiv);
    if (!r) {
        Renditeergebnis keine;
        keine.Ausgang = Renditeergebnis::Art::KeineLösung;
        return keine;
    }
    return Nominalzinssuche(*r, plan.Zielwert, [&](double x, double& endstand) {
        plan.Zinssatz = static_cast<float>(x);
        const Laufergebnis e = Rechendurchlauf(plan, dateien, Zinsreihe);
        if (e == Laufergebnis::Fertig) endstand = Endkontostand(dateien.Lösung);
        return e;
    });
}

}  // namespace voru
