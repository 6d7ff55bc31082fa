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

// One model run at a trial nominal rate: its final balance, or the merge's
// refusal.
using Probelauf = std::function<Laufergebnis(double versuchszins, double& endstand)>;

// From the effective yield r: a run at r, then (unless r is 0) a run at
// 0.98 r and secant passes until two successive deviations differ by less
// than 0.01 or 15 passes are done. The last trial is accepted when its
// deviation is at most |ziel| / 100000; a trial rate or a deviation that is
// not a finite number, or a rate beyond the 32-bit range, is no solution.
// Two equal deviations before the secant step fail with a division by zero.
Renditeergebnis Nominalzinssuche(double r, double ziel, const Probelauf& lauf);

// The whole calculation on the plan (target Zielwert, method
// Effektivzinsmethode): the payments with the final value, their cash flows
// into "Lösungszahlungsreihe", the effective yield, then the search over
// model runs with Zinsreihe. Leaves the last trial rate in plan.Zinssatz.
// Machine failures and failed writers are thrown; a cash-flow writer that
// failed has shown its message (the error says so).
Renditeergebnis Renditesuche(Sparplan& plan, const Arbeitsdateien& dateien = Renditedateien());

}  // namespace voru
