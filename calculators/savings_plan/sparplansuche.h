#pragma once
// The secant search of the savings-rate and initial-capital calculators: the
// value sought (instalment or initial capital) is improved by secant steps
// rounded to cents, every trial costing one complete statement run.
//
// An amount in cents cannot always bring a long plan within 5 of its target:
// one cent of instalment moves the final balance of a 40-year monthly plan by
// about 19. So a converged secant (two trials equal or one cent apart) that
// misses the tolerance walks cent by cent to the neighbouring cent that comes
// nearer the target, while one does, and takes the cent where neither does.

#include <functional>
#include <optional>
#include <string>

#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

// Secant steps after the two start points before the search gives up.
inline constexpr int kHöchsteSekantenschritte = 100;
// Cent steps towards a nearer neighbour before the search gives up.
inline constexpr int kHöchsteCentschritte = 100;
// A final balance this close to the target is a solution.
inline constexpr double kAnnahmegrenze = 5.0;
// Two residuals this close mean the secant has converged.
inline constexpr double kKonvergenzgrenze = 0.001;
// The second point when 0.9 × x₀ still equals x₀ (x₀ = 0).
inline constexpr double kErsatzabstand = 1.0;
// The start points of the initial-capital search.
inline constexpr double kAnfangskapitalStart0 = 0;
inline constexpr double kAnfangskapitalStart1 = 1000;

// One trial: the final balance of the statement run of the value; none when
// the merge refused the run (the caller keeps why).
using Versuch = std::function<std::optional<double>(double wert)>;
// The limit rule on a trial value; empty: none.
using Begrenzung = std::function<double(double wert)>;

struct Sekantenergebnis {
    Suchergebnis::Art Ausgang = Suchergebnis::Art::KeineLösung;
    double Wert = 0;        // the last value tried: its statement is the last run
    double Abweichung = 0;  // its final balance minus the target
    int Versuche = 0;       // statement runs
};

// The second start point: 0.9 × x₀ under the limit rule; when the limit
// holds it at x₀, 0.9 × x₀ alone; when that is still x₀, x₀ + 1.
double ZweiterPunkt(double x0, const Begrenzung& begrenzen);

// The search from the start points x₀ and x₁ (x₁ equal to x₀ is taken as
// x₀ + 1) towards the target. Ends without solution when two residuals are
// equal before a step, when a step is no number, after the bound, when the
// converged value is held by the limit rule and misses the tolerance, when
// the cent walk reaches its bound, and when the target lies between the
// cent it stops at and neither neighbour.
Sekantenergebnis Sekantensuche(const Versuch& versuch, double ziel, double x0, double x1,
                               const Begrenzung& begrenzen = {});

// The limit rule of the savings-rate search: the maximum, then the minimum,
// each only while the dynamisation and its box are ticked.
double Sparratengrenze(const Dynamisierung& dyn, double rate);

// The start value of the savings-rate search: the simplified kernel's
// instalment over the 30/360 years and days from the first instalment to the
// end date (0,1 % for a rate of 0), paid at the start of each period, at the
// rate as its field gives it. None when the kernel fails (it has said so).
std::optional<double> Sparratenstart(const Sparplan& plan);

// The searches behind tab 2. Each sets the value it seeks in the plan and
// leaves there the last value tried, whose statement stands in the work
// files. A target, a trial value or a final balance beyond the cent range
// fails as an overflow; a failed start kernel stops the savings-rate search
// as a failure already reported.
Suchergebnis Sparratensuche(Sparplan& plan, const Auswertung& auswerten, const std::string& lösungsdatei);
Suchergebnis Anfangskapitalsuche(Sparplan& plan, const Auswertung& auswerten, const std::string& lösungsdatei);

}  // namespace voru
