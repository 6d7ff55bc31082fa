#pragma once
// The interest-and-repayment plan apart from the window: the crediting dates
// of a rhythm, the plan statement's records before the engine completes them,
// the yearly summary, and the search of the nominal rate at which the account
// ends at zero.

#include <functional>
#include <string>
#include <vector>

#include "engines/datum.h"
#include "engines/staffel.h"
#include "engines/zahlungsreihe.h"

namespace voru {

// The search of the nominal rate: the second trial rate lies this many
// percentage points below the effective rate; a final balance under
// kPlanGenauigkeit is a plan; two balances closer than kPlanStillstand mean the
// search has stalled, which is accepted only when the balance is within one
// cent of zero (the plan shows cents); after kPlanSuchschritte passes there is
// no plan.
inline constexpr double kPlanZweiterZins = 0.05;
inline constexpr double kPlanGenauigkeit = 0.001;
inline constexpr double kPlanStillstand = 0.0001;
inline constexpr double kPlanStillstandToleranz = 0.01;
inline constexpr int kPlanSuchschritte = 100;
// The plan holds its rate as a 32-bit number and its interest in cents, so its
// final balance jumps from rate to neighbouring rate. When the secant can get
// no closer (its next trial is a rate tried before), zero is narrowed down between two neighbouring rates (at most
// kPlanHalbierungen halvings) and the better of them is the plan, provided the
// balance there is within kPlanSprungToleranz; a search that never saw both
// signs, or a larger jump, gives no plan.
inline constexpr int kPlanHalbierungen = 64;
inline constexpr double kPlanSprungToleranz = 1.0;

// The crediting rhythm in months by the index of the list "Zinstermine";
// 0 for "identisch mit den Zahlungsterminen".
int Zinsrhythmus(int index);

// The first period end of the rhythm strictly after the first flow.
Datum ErsterZinstermin(const Datum& anfang, int monate);

// The plan statement as it is handed to the engine: a condition change at the
// first flow with all four rates at `zins`, every flow and the crediting dates.
// More records than a record file holds fail with an overflow.
std::vector<Staffelsatz> Planrohsätze(const std::vector<Zahlungsreihensatz>& flüsse, int monate, float zins);

// The completed plan's records with all four rates of the first at `zins` and
// the engine's values cleared, ready for the next trial.
void PlanzinsSetzen(std::vector<Staffelsatz>& plan, float zins);

// One summary record per calendar year of the completed plan.
std::vector<Staffelsatz> Jahreszeilen(const std::vector<Staffelsatz>& plan);

enum class Planausgang {
    Gefunden,
    KeinPlan,       // stalled away from zero, the bound reached, or not a number
    GleicheSalden,  // the first two trial rates gave the same balance
};
struct Planzins {
    Planausgang Ausgang = Planausgang::KeinPlan;
    double Zins = 0;  // the last rate evaluated
};

// The secant search from the effective rate `e` with its final balance `fe`;
// `saldo` evaluates a rate (per cent) and gives the plan's final balance. The
// rate found is always the one evaluated last.
Planzins Nominalzinssuche(double e, double fe, const std::function<double(double)>& saldo);

}  // namespace voru
