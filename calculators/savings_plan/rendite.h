#pragma once
// The yield search of the detailed savings plan as plain functions over the
// plan and its work files: the payment series with the desired final value as
// a last negative payment, the one-record rate condition of a trial rate, the
// effective yield of the payments against the final value, and the secant
// search on the nominal rate whose statement ends at that value. The
// saving-duration calculator reuses the condition writer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calculators/savings_plan/sparplan.h"

namespace voru {

extern const char* const kKeineZulässigeLösungText;  // "Es wurde keine zulässige Lösung gefunden"

// The yield calculator's work files.
Arbeitsdateien Renditedateien();

// The payment records of the plan; while Suchlauf is 0 (the effective yield
// is prepared) they end with "Endvermögen", minus the target at the end
// date, and leave out what falls after the end date (a month-end move past
// it), so that the cash flows are those of the statement.
std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan, std::int16_t Suchlauf);

// The one condition record: the plan's rate (a 32-bit float, as the record
// holds it) as all four rates from the initial-capital date, no lines, rate 2
// on the whole balance.
std::vector<Staffelsatz> Zinsreihe(const Sparplan& plan);

// What the search found. After Lösung, Versuchszins is the nominal rate whose
// statement stands in the work files; Abweichung is that statement's final
// balance minus the target.
struct Renditeergebnis {
    enum class Art { Lösung, KeineLösung, Verweigert } Ausgang = Art::Lösung;
    Laufergebnis Verweigerung = Laufergebnis::Fertig;
    double Effektivzins = 0;   // per cent
    double Versuchszins = 0;   // per cent, never rounded
    double Abweichung = 0;
    int Durchläufe = 0;        // secant passes
};

// Secant passes at most, and the difference of two successive deviations
// that ends them.
inline constexpr int kHöchsteRenditedurchläufe = 15;
inline constexpr double kRenditeabbruch = 0.01;
// The second point when the balance at 0,98 r equals that at r: r plus this
// many percentage points.
inline constexpr double kRenditeErsatzabstand = 1.0;
// The bracketing stage, where the secant ends without an answer: trial rates
// stay within these bounds (per cent); the search for a rate on the other
// side of the target steps out from the best trial by this many percentage
// points, doubling the step at most this many times; then at most this many
// halvings narrow the two rates.
inline constexpr double kRenditeUntergrenze = -99.99;
inline constexpr double kRenditeObergrenze = 1000000;
inline constexpr double kRenditeKlammerschritt = 1.0;
inline constexpr int kHöchsteRenditeausweitungen = 20;
inline constexpr int kHöchsteRenditehalbierungen = 60;

// One model run at a trial nominal rate: its final balance, or the merge's
// refusal.
using Probelauf = std::function<Laufergebnis(double versuchszins, double& endstand)>;

// From the effective yield r: a run at r, then (unless r is 0) a run at
// 0.98 r (at r + 1 when that gives the same balance) and secant passes until
// two successive deviations differ by less than 0.01 or 15 passes are done.
// A trial is accepted when its deviation is at most |ziel| / 100000 or its
// balance lies within one cent of the target. Where the secant ends on no
// accepted trial (two equal deviations, a trial rate or balance that is no
// finite number, a rate beyond the 32-bit range), the bracketing stage looks
// for trials on either side of the target and halves between them until a
// trial is accepted or no 32-bit rate lies between the two; none found is no
// solution. A balance that is no number (an overflow) counts as no trial.
// The last run is always that of the rate returned.
Renditeergebnis Nominalzinssuche(double r, double ziel, const Probelauf& lauf);

// The whole calculation on the plan (target Zielwert, method
// Effektivzinsmethode): the payments with the final value, their cash flows
// into "Lösungszahlungsreihe", the effective yield, then the search over
// model runs with Zinsreihe. Leaves the last trial rate in plan.Zinssatz.
// Machine failures and failed writers are thrown; a cash-flow writer that
// failed has shown its message (the error says so).
Renditeergebnis Renditesuche(Sparplan& plan, const Arbeitsdateien& dateien = Renditedateien());

}  // namespace voru
