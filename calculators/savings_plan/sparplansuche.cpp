#include "calculators/savings_plan/sparplansuche.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/sparkerne.h"
#include "engines/tage360.h"
#include "engines/zahl_oder_text.h"

namespace voru {

namespace {

// An amount the search works with: a value beyond the cent range is an
// overflow, never a count that wraps round.
std::int64_t Imcentbereich(double x) {
    const auto c = Centbetrag(x);
    if (!c) Fehler(Fehlerart::Überlauf, "Überlauf");
    return *c;
}

// A value in whole cents, when it is one (the second start point need not be).
std::optional<long long> Cents(double x) {
    const std::int64_t c = Imcentbereich(x);
    if (std::abs(x * 100 - static_cast<double>(c)) > 1e-6) return std::nullopt;
    return c;
}

// Trials equal or one cent apart.
bool Benachbart(double a, double b) {
    const auto ca = Cents(a), cb = Cents(b);
    return ca && cb && std::llabs(*ca - *cb) <= 1;
}

}  // namespace

double ZweiterPunkt(double x0, const Begrenzung& begrenzen) {
    double x1 = 0.9 * x0;
    if (begrenzen) x1 = begrenzen(x1);
    if (x1 == x0) x1 = 0.9 * x0;
    if (x1 == x0) x1 = x0 + kErsatzabstand;
    return x1;
}

Sekantenergebnis Sekantensuche(const Versuch& versuch, double ziel, double x0, double x1,
                               const Begrenzung& begrenzen) {
    Sekantenergebnis e;
    // Residuals of the cent values tried, for the walk to a nearer cent.
    std::map<long long, double> bekannt;
    const auto probe = [&](double x, double& f) {
        Imcentbereich(x);
        ++e.Versuche;
        e.Wert = x;
        const std::optional<double> stand = versuch(x);
        if (!stand) return false;
        Imcentbereich(*stand);
        f = *stand - ziel;
        e.Abweichung = f;
        if (const auto c = Cents(x)) bekannt[*c] = f;
        return true;
    };
    const auto verweigert = [&] {
        e.Ausgang = Suchergebnis::Art::Verweigert;
        return e;
    };

    Imcentbereich(ziel);
    double f0 = 0, f1 = 0;
    if (!probe(x0, f0)) return verweigert();
    if (x1 == x0) x1 = x0 + kErsatzabstand;
    if (!probe(x1, f1)) return verweigert();

    bool konvergiert = false, gehalten = false;
    for (int schritt = 0; schritt < kHöchsteSekantenschritte && !konvergiert; ++schritt) {
        if (f1 == f0) break;
        double x = x0 - f0 * (x1 - x0) / (f1 - f0);
        if (!std::isfinite(x)) break;
        Runden(x, 2);
        const double b = begrenzen ? begrenzen(x) : x;
        gehalten = b != x;
        x0 = x1;
        f0 = f1;
        x1 = b;
        if (!probe(x1, f1)) return verweigert();
        konvergiert = std::abs(f1 - f0) < kKonvergenzgrenze || Benachbart(x0, x1);
    }
    if (konvergiert && std::abs(f1) <= kAnnahmegrenze) {
        e.Ausgang = Suchergebnis::Art::Lösung;
        return e;
    }
    // A value held by a limit cannot move; an unconverged search has no cent
    // to start from.
    const auto start = Cents(x1);
    if (!konvergiert || gehalten || !start || !std::isfinite(f1)) return e;

    // The walk: to the neighbour nearer the target while there is one.
    long long c = *start;
    double fc = f1;
    const auto residuum = [&](long long cent, double& f) {
        if (const auto it = bekannt.find(cent); it != bekannt.end()) {
            f = it->second;
            return true;
        }
        return probe(static_cast<double>(cent) / 100, f);
    };
    for (int schritt = 0; schritt <= kHöchsteCentschritte; ++schritt) {
        double fo = 0, fu = 0;
        if (!residuum(c + 1, fo) || !residuum(c - 1, fu)) return verweigert();
        const bool oben = std::abs(fo) < std::abs(fc), unten = std::abs(fu) < std::abs(fc);
        if (!oben && !unten) {
            // Only a cent next to the target is the best one: the target lies
            // between it and a neighbour. A balance that turns away from the
            // target without reaching it is no solution.
            if (fc * fo > 0 && fc * fu > 0) break;
            // The statement in the work files must be the accepted cent's.
            const double x = static_cast<double>(c) / 100;
            if (e.Wert != x) {
                double f = 0;
                if (!probe(x, f)) return verweigert();
            }
            e.Ausgang = Suchergebnis::Art::Lösung;
            return e;
        }
        if (schritt == kHöchsteCentschritte) break;
        const bool hinauf = oben && (!unten || std::abs(fo) <= std::abs(fu));
        c += hinauf ? 1 : -1;
        fc = hinauf ? fo : fu;
    }
    e.Ausgang = Suchergebnis::Art::KeineLösung;
    return e;
}

double Sparratengrenze(const Dynamisierung& dyn, double rate) {
    if (dyn.Ein && dyn.Höchstbegrenzung && rate > dyn.MaxSparrate) rate = dyn.MaxSparrate;
    if (dyn.Ein && dyn.Mindestbegrenzung && rate < dyn.MinSparrate) rate = dyn.MinSparrate;
    return rate;
}

std::optional<double> Sparratenstart(const Sparplan& plan) {
    std::string von = plan.Ratdatum, bis = plan.Enddatum;
    long tage = 0;
    Tage360(von, bis, tage);
    const long jahre = tage / 360;  // truncated toward zero
    std::int16_t Jahre = static_cast<std::int16_t>(jahre);
    std::int16_t Tage = static_cast<std::int16_t>(tage - 360 * jahre);
    // The rate of 0 is replaced for the start value only.
    const double zins = plan.Voru ? *plan.Voru : static_cast<double>(plan.Zinssatz);
    ZahlOderText Voru(zins == 0 ? 0.1 : zins);
    const std::int16_t Zahlungen = static_cast<std::int16_t>(12 / plan.Zahlungsintervall);
    const ZahlOderText Anfangskapital(plan.Anfangsvermögen);
    const std::int16_t Zahlweise = 1;
    const ZahlOderText Endvermögen(plan.Zielwert);
    double Sparrate = 0;
    if (!SparrateRatensparen(Jahre, Tage, Voru, Zahlungen, Anfangskapital, Zahlweise, Endvermögen, Sparrate))
        return std::nullopt;
    return Sparrate;
}

namespace {

Suchergebnis Suchen(Sparplan& plan, double Sparplan::*wert, const Auswertung& auswerten,
                    const std::string& lösungsdatei, double x0, double x1, const Begrenzung& begrenzen) {
    Suchergebnis ergebnis;
    const Versuch versuch = [&](double x) -> std::optional<double> {
        plan.*wert = x;
        const Laufergebnis lauf = auswerten(plan);
        if (lauf != Laufergebnis::Fertig) {
            ergebnis.Verweigerung = lauf;
            return std::nullopt;
        }
        return Endkontostand(lösungsdatei);
    };
    const Sekantenergebnis e = Sekantensuche(versuch, plan.Zielwert, x0, x1, begrenzen);
    plan.*wert = e.Wert;
    ergebnis.Ausgang = e.Ausgang;
    return ergebnis;
}

}  // namespace

Suchergebnis Sparratensuche(Sparplan& plan, const Auswertung& auswerten, const std::string& lösungsdatei) {
    const Dynamisierung dyn = plan.Dyn;
    const Begrenzung grenze = [dyn](double x) { return Sparratengrenze(dyn, x); };
    // A start the kernel could not give ends the search: the kernel has
    // shown its message, and a search from some other value would show a
    // result after it.
    const std::optional<double> start = Sparratenstart(plan);
    if (!start) throw Laufzeitfehler(Fehlerart::UnzulässigerAufruf, "Startwert der Sparratensuche", true);
    const double x0 = grenze(*start);
    return Suchen(plan, &Sparplan::Sparrate, auswerten, lösungsdatei, x0, ZweiterPunkt(x0, grenze), grenze);
}

Suchergebnis Anfangskapitalsuche(Sparplan& plan, const Auswertung& auswerten, const std::string& lösungsdatei) {
    return Suchen(plan, &Sparplan::Anfangsvermögen, auswerten, lösungsdatei, kAnfangskapitalStart0,
                  kAnfangskapitalStart1, {});
}

}  // namespace voru
