#pragma once
// The duration search of the saving-duration calculator as plain functions:
// the quantity sought is the number of days from the initial-capital date to
// the end of the statement; each trial is one model run whose statement ends
// that many days later. Secant steps on whole days, then a day-by-day walk.

#include <functional>
#include <string>

#include "calculators/savings_plan/sparplan.h"

namespace voru {

// Secant passes at most, and days one walk may take at most: reaching either
// ends the search without an answer.
inline constexpr int kHöchsteDauerdurchläufe = 500;
inline constexpr int kHöchsteDauerschritte = 800;
// Two successive deviations closer than this end the secant passes; a
// settled day at most this far below the target is taken as it is.
inline constexpr double kDauerabbruch = 0.1;
// Passes after which deviations on both sides hand over to the walk.
inline constexpr int kDauerMindestdurchläufe = 20;

struct Dauerergebnis {
    enum class Art { Lösung, Abbruch, Verweigert } Ausgang = Art::Lösung;
    Laufergebnis Verweigerung = Laufergebnis::Fertig;
    long Versatz = 0;       // Lösung: the answer, whose statement is the last one run
    double Abweichung = 0;  // balance minus target at the last trial
    int Durchläufe = 0;     // secant passes
    int Schritte = 0;       // days walked
    std::string Grund;      // Abbruch: why
};

// One model run with the statement ending `versatz` days after the start:
// the deviation of its last balance from the target, or the merge's refusal.
using Tagesprobe = std::function<Laufergebnis(long versatz, double& abweichung)>;

// The search over offsets 0 to höchsterVersatz.
Dauerergebnis Dauersuche(long höchsterVersatz, const Tagesprobe& probe);

// The whole search on the plan (target Zielwert): trial end dates from the
// initial-capital date up to 31.12.9999, model runs with the one-record rate
// condition. Leaves the answer's date in plan.Enddatum and its statement in
// the work files. Failed writers and machine failures are thrown.
Dauerergebnis Anspardauersuche(Sparplan& plan, const Arbeitsdateien& dateien = {});

}  // namespace voru
