#pragma once
// The interest-and-repayment plan apart from the window: the crediting dates
// of a rhythm, the plan statement's records before the engine completes them,
// the yearly summary, and the search of the nominal rate at which the account
// ends at zero.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/datum.h"
#include "engines/staffel.h"
#include "engines/zahlungsreihe.h"

namespace voru {

// The search of the nominal rate. First the secant from the effective rate:
// the second trial rate lies kPlanZweiterZins percentage points below it; a
// final balance under kPlanGenauigkeit is the plan; two balances closer than
// kPlanStillstand, a trial at a 32-bit rate tried before, or one next to a rate
// whose balance has the other sign mean the secant can get no closer;
// kPlanSuchschritte passes at most.
inline constexpr double kPlanZweiterZins = 0.05;
inline constexpr double kPlanGenauigkeit = 0.001;
inline constexpr double kPlanStillstand = 0.0001;
inline constexpr int kPlanSuchschritte = 100;
// Where the secant ends without a plan, the plan's rate is narrowed down over
// 32-bit rates, since its interest in cents makes the final balance jump from
// one rate to the next. Steps that double from one rate to the next pass
// every 32-bit number within kPlanAusweitungen trials; between rates of both
// signs at least every other step halves the distance, and 32 halvings of the
// 2^32 numbers leave two neighbours.
inline constexpr int kPlanAusweitungen = 34;
inline constexpr int kPlanEingrenzungen = 64;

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

// The plan's records as its file holds them, back to back, and back again.
std::string Planabbild(const std::vector<Staffelsatz>& plan);
std::vector<Staffelsatz> Plansätze(std::string_view abbild);

// One summary record per calendar year of the completed plan.
std::vector<Staffelsatz> Jahreszeilen(const std::vector<Staffelsatz>& plan);

// One trial of the search: the plan (as Planabbild gives it) at `zins`,
// completed in place by the engine under the day-count convention `methode`,
// as the engine would complete its file; gives the final balance.
double Planlauf(std::string& abbild, float zins, std::int16_t methode);

enum class Planausgang {
    Gefunden,
    KeinPlan,       // no balance of the other sign found within the bounds, or not a number
    GleicheSalden,  // the first two trial rates gave the same balance, and no rate helped
};
struct Planzins {
    Planausgang Ausgang = Planausgang::KeinPlan;
    double Zins = 0;   // found: the rate of the plan
    double Saldo = 0;  // found: its final balance
    int Läufe = 0;     // plans computed
};

// The nominal rate from the effective rate `e`; `saldo` computes the plan at
// a 32-bit rate (per cent) and gives its final balance. Found is the secant's
// last rate where it reaches a balance under kPlanGenauigkeit; otherwise a
// trial that reaches one, or else of two neighbouring 32-bit rates whose
// balances lie either side of zero the one nearer zero. Each 32-bit rate is
// computed once.
Planzins Nominalzinssuche(double e, const std::function<double(float)>& saldo);

struct Tilgungsplan {
    Planzins Suche;
    std::vector<Staffelsatz> Sätze;  // found: the completed plan at the rate found
};

// The plan of the records of Planrohsätze from the effective rate `e`, under
// the day-count convention `methode`. The trials run in memory: only the plan
// found is written, by the caller.
Tilgungsplan Planberechnung(const std::vector<Staffelsatz>& plan, double e, std::int16_t methode);

}  // namespace voru
