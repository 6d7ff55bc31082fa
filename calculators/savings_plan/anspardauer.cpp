#include "calculators/savings_plan/anspardauer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calculators/savings_plan/rendite.h"
#include "engines/datum.h"
#include "engines/laufzeit.h"

namespace voru {

namespace {

// The bracket of the answer and the runs that built it: lo is the latest day
// known below the target, hi the first day known to reach it; the answer lies
// in (lo, hi]. Days from `oben` on are out of reach: after 31.12.9999, or
// first at a statement too long for a record file.
class Tagesklammer {
public:
    enum class Befund { Unten, Erreicht, Außer, Ende };

    Tagesklammer(long höchsterVersatz, const Tagesprobe& probe, Dauerergebnis& e)
        : probe_(probe), e_(e), oben_(höchsterVersatz + 1), kalenderende_(höchsterVersatz + 1) {}

    // One model run on day x; it narrows the bracket. Ende: the search ends
    // here (a refusal, or a deviation that is no number).
    Befund Lauf(long x, double& f) {
        if (x >= oben_) return Befund::Außer;
        ++e_.Läufe;
        letzter_ = x;
        e_.Versatz = x;
        try {
            e_.Verweigerung = probe_(x, f);
        } catch (const Laufzeitfehler& fehler) {
            // Records grow with the day: days after it are too long as well.
            if (fehler.Art != Fehlerart::Überlauf || x == 0) throw;
            oben_ = x;
            return Befund::Außer;
        }
        if (e_.Verweigerung != Laufergebnis::Fertig) {
            e_.Ausgang = Dauerergebnis::Art::Verweigert;
            return Befund::Ende;
        }
        e_.Abweichung = f;
        if (!std::isfinite(f)) {
            Abbrechen("Abweichung keine Zahl");
            return Befund::Ende;
        }
        if (f < 0) {
            if (x > lo_) {
                lo_ = x;
                fLo_ = f;
            }
            return Befund::Unten;
        }
        if (!hi_ || x < *hi_) {
            hi_ = x;
            fHi_ = f;
        }
        return Befund::Erreicht;
    }

    // A trial that can still narrow the bracket.
    bool Innen(double x) const { return x > static_cast<double>(lo_) && x < static_cast<double>(hi_ ? *hi_ : oben_); }

    // From the days known so far to the first day that reaches the target.
    void Schließen() {
        if (!Weiten()) return;
        // An interpolated trial that does not halve the bracket makes the next
        // one halve it: the bracket at least halves every second run.
        bool halbieren = false;
        while (*hi_ - lo_ > kDauerfenster) {
            const long breite = *hi_ - lo_;
            long x = lo_ + breite / 2;
            if (!halbieren) {
                const double schritt = std::ceil(-fLo_ * static_cast<double>(breite) / (fHi_ - fLo_));
                x = lo_ + static_cast<long>(std::min(std::max(schritt, 1.0), static_cast<double>(breite - 1)));
            }
            double f = 0;
            if (!Drinnen(x, f)) return;
            halbieren = !halbieren && *hi_ - lo_ > breite / 2;
        }
        while (lo_ + 1 < *hi_) {
            double f = 0;
            if (!Drinnen(lo_ + 1, f)) return;
        }
        Antwort(*hi_);
    }

private:
    void Abbrechen(const char* grund) {
        e_.Ausgang = Dauerergebnis::Art::Abbruch;
        e_.Grund = grund;
    }

    // While no day is known to reach the target: steps from lo that double,
    // within reach. False when the search has ended.
    bool Weiten() {
        long schritt = kDauerAnfangsschritt;
        while (!hi_) {
            if (lo_ + 1 >= oben_) {
                Abbrechen(oben_ == kalenderende_ ? "Ziel bis zum 31.12.9999 nicht erreicht"
                                                 : "Ziel nicht erreicht, ehe die Zinsstaffel zu lang wird");
                return false;
            }
            long x = lo_ + schritt;
            // The last day answers at once whether the target is reached at
            // all; below a day that was too long, the limit is halved.
            if (x >= oben_) x = oben_ == kalenderende_ ? oben_ - 1 : lo_ + (oben_ - lo_) / 2;
            double f = 0;
            const Befund b = Lauf(x, f);
            if (b == Befund::Ende) return false;
            if (b == Befund::Unten) schritt *= 2;
        }
        return true;
    }

    // A run inside the bracket. Its days lie before one whose statement
    // fitted, so theirs fits too; should one not, the search ends.
    bool Drinnen(long x, double& f) {
        const Befund b = Lauf(x, f);
        if (b == Befund::Außer) Abbrechen("Zinsstaffel zu lang innerhalb der Klammer");
        return b == Befund::Unten || b == Befund::Erreicht;
    }

    // The statement of the answer is the last one run.
    void Antwort(long x) {
        double f = fHi_;
        if (letzter_ != x && Lauf(x, f) == Befund::Ende) return;
        e_.Versatz = x;
        e_.Abweichung = f;
        e_.Ausgang = Dauerergebnis::Art::Lösung;
    }

    const Tagesprobe& probe_;
    Dauerergebnis& e_;
    long lo_ = -1;
    double fLo_ = 0;
    std::optional<long> hi_;
    double fHi_ = 0;
    long oben_;
    const long kalenderende_;
    long letzter_ = -1;
};

}  // namespace

Dauerergebnis Dauersuche(long höchsterVersatz, const Tagesprobe& probe) {
    Dauerergebnis e;
    Tagesklammer k(höchsterVersatz, probe, e);
    using B = Tagesklammer::Befund;

    // The secant passes on whole days from the start and a year later. They
    // hand over to the bracket when they settle, have no slope, stop
    // narrowing it or run out of passes.
    double x0 = 0, x1 = kDauerAnfangsschritt, f0 = 0, f1 = 0;
    const B b0 = k.Lauf(0, f0);
    if (b0 == B::Ende) return e;
    // Reached on day 0 already: no pass is needed.
    if (b0 == B::Unten) {
        const B b1 = k.Lauf(static_cast<long>(x1), f1);
        if (b1 == B::Ende) return e;
        while (b1 != B::Außer && e.Durchläufe < kHöchsteDauerdurchläufe && f1 != f0) {
            const double x2 = std::floor(x0 - f0 * (x1 - x0) / (f1 - f0) + 0.5);
            if (!k.Innen(x2)) break;
            double f2 = 0;
            const B b = k.Lauf(static_cast<long>(x2), f2);
            if (b == B::Ende) return e;
            if (b == B::Außer) break;
            x0 = x1;
            f0 = f1;
            x1 = x2;
            f1 = f2;
            ++e.Durchläufe;
            if (std::abs(f1 - f0) <= kDauerabbruch) break;
        }
    }
    k.Schließen();
    return e;
}

Dauerergebnis Anspardauersuche(Sparplan& plan, const Arbeitsdateien& dateien) {
    const auto start = DatumLesen(plan.Anfdatum);
    if (!start) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + plan.Anfdatum);
    const long anfang = Tageszahl(*start);
    const long grenze = Tageszahl(Datum{31, 12, 9999}) - anfang;
    // Trials differ in their end date only: the statements share their
    // beginnings, and the files change at their ends.
    Staffellauf lauf(dateien, Zinsreihe);
    return Dauersuche(grenze, [&](long versatz, double& abweichung) {
        plan.Enddatum = DatumText(AusTageszahl(anfang + versatz));
        const Laufergebnis e = lauf(plan);
        if (e == Laufergebnis::Fertig) abweichung = lauf.Endkontostand() - plan.Zielwert;
        return e;
    });
}

}  // namespace voru
