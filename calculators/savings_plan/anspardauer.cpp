#include "calculators/savings_plan/anspardauer.h"

#include <cmath>

#include "calculators/savings_plan/rendite.h"
#include "engines/datum.h"
#include "engines/laufzeit.h"

namespace voru {

namespace {

constexpr double kStartUnten = -999999999999999.0;
constexpr double kStartOben = 999999999999999.0;

}  // namespace

Dauerergebnis Dauersuche(long höchsterVersatz, const Tagesprobe& probe) {
    Dauerergebnis e;
    const auto abbrechen = [&](const char* grund) {
        e.Ausgang = Dauerergebnis::Art::Abbruch;
        e.Grund = grund;
        return false;
    };
    // One trial at x: false when the search must end there.
    const auto laufen = [&](double x, double& f) {
        if (!(x >= 0)) return abbrechen("Versuchsdatum vor dem Anfangsdatum");
        if (x > static_cast<double>(höchsterVersatz)) return abbrechen("Versuchsdatum nach dem 31.12.9999");
        e.Versatz = static_cast<long>(x);
        e.Verweigerung = probe(e.Versatz, f);
        if (e.Verweigerung != Laufergebnis::Fertig) {
            e.Ausgang = Dauerergebnis::Art::Verweigert;
            return false;
        }
        e.Abweichung = f;
        if (!std::isfinite(f)) return abbrechen("Abweichung keine Zahl");
        return true;
    };
    // Day by day from x (x itself included) to the first day that reaches
    // the target.
    const auto vorwärts = [&](double x) {
        double f = 0;
        for (;; x += 1) {
            if (e.Schritte >= kHöchsteDauerschritte) return abbrechen("Tagesschritte erschöpft");
            ++e.Schritte;
            if (!laufen(x, f)) return false;
            if (f >= 0) return true;
        }
    };

    double x0 = 0, x1 = 365, f0 = 0, f1 = 0;
    if (!laufen(x0, f0) || !laufen(x1, f1)) return e;
    double unten = kStartUnten, oben = kStartOben, untenVersatz = 0;
    bool untenGesehen = false, obenGesehen = false;
    for (;;) {
        if (e.Durchläufe >= kHöchsteDauerdurchläufe) {
            abbrechen("Sekantendurchläufe erschöpft");
            return e;
        }
        // Later passes run only while the deviations differ by more than the
        // bound, so equal ones can only come from the two starting points.
        if (f1 == f0) {
            abbrechen("Division durch Null");
            return e;
        }
        const double x2 = std::floor(x0 - f0 * (x1 - x0) / (f1 - f0) + 0.5);
        double f2 = 0;
        if (!laufen(x2, f2)) return e;
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
        if (f1 <= 0) {
            if (f1 > unten) {
                unten = f1;
                untenVersatz = x2;
                untenGesehen = true;
            }
        } else if (f1 < oben) {
            oben = f1;
            obenGesehen = true;
        }
        ++e.Durchläufe;
        if (std::abs(f1 - f0) <= kDauerabbruch) break;
        if (untenGesehen && obenGesehen && e.Durchläufe >= kDauerMindestdurchläufe) {
            // From the best day below the target (itself when it is reached
            // exactly), never from a trial that may lie above it.
            vorwärts(unten == 0 ? untenVersatz : untenVersatz + 1);
            return e;
        }
    }
    // Settled: a day clearly below the target walks on from there.
    if (f1 < -kDauerabbruch) {
        vorwärts(x1 + 1);
        return e;
    }
    if (f1 < 0) return e;  // just below the target: taken as it is
    // A settled day that reaches the target may not be the first one: step
    // back while the day before reaches it too.
    if (x0 == x1 - 1 && f0 < 0) return e;  // the day before is known to fall short
    double x = x1, f = 0;
    while (x > 0) {
        if (e.Schritte >= kHöchsteDauerschritte) {
            abbrechen("Tagesschritte erschöpft");
            return e;
        }
        ++e.Schritte;
        if (!laufen(x - 1, f)) return e;
        if (f < 0) break;
        x -= 1;
    }
    // The statement of the answer is the last one run.
    if (e.Versatz != static_cast<long>(x)) laufen(x, f);
    return e;
}

Dauerergebnis Anspardauersuche(Sparplan& plan, const Arbeitsdateien& dateien) {
    const auto start = DatumLesen(plan.Anfdatum);
    if (!start) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + plan.Anfdatum);
    const long anfang = Tageszahl(*start);
    const long grenze = Tageszahl(Datum{31, 12, 9999}) - anfang;
    return Dauersuche(grenze, [&](long versatz, double& abweichung) {
        plan.Enddatum = DatumText(AusTageszahl(anfang + versatz));
        const Laufergebnis e = Rechendurchlauf(plan, dateien, Zinsreihe);
        if (e == Laufergebnis::Fertig) abweichung = Endkontostand(dateien.Lösung) - plan.Zielwert;
        return e;
    });
}

}  // namespace voru
