#pragma once
// The duration search of the saving-duration calculator as plain functions:
// the quantity sought is the number of days from the initial-capital date to
// the end of the statement; each trial is one model run whose statement ends
// that many days later. The answer is the first day whose balance reaches the
// target. Secant steps on whole days come first; where they do not end on
// that day, a bracket takes over: a trial below the target and one that
// reaches it, halved down to a few days, which are walked one by one. Where
// the balance falls at times (instalments that the dynamisation turns
// negative), the day found reaches the target and the day before does not,
// but an earlier such day may exist.

#include <functional>
#include <string>

#include "calculators/savings_plan/sparplan.h"

namespace voru {

// Secant passes at most, then the bracket takes over: passes on both sides
// of the target stop after as many anyway, and passes on one side that have
// not settled by then only creep, where the bracket halves.
inline constexpr int kHöchsteDauerdurchläufe = 20;
// Two successive deviations closer than this end the secant passes.
inline constexpr double kDauerabbruch = 0.1;
// The second trial lies this many days after the start, and the first step
// that widens the bracket while no trial reaches the target is as long.
inline constexpr long kDauerAnfangsschritt = 365;
// A bracket this narrow is walked day by day: no halving would save a run.
inline constexpr long kDauerfenster = 2;

struct Dauerergebnis {
    enum class Art { Lösung, Abbruch, Verweigert } Ausgang = Art::Lösung;
    Laufergebnis Verweigerung = Laufergebnis::Fertig;
    long Versatz = 0;       // Lösung: the answer, whose statement is the last one run
    double Abweichung = 0;  // balance minus target at the answer (Abbruch: at the last trial)
    int Durchläufe = 0;     // secant passes
    int Läufe = 0;          // model runs, all stages
    std::string Grund;      // Abbruch: why
};

// One model run with the statement ending `versatz` days after the start:
// the deviation of its last balance from the target, or the merge's refusal.
// A statement that would need more records than a file holds fails with an
// overflow (Fehlerart::Überlauf); the search takes that day as out of reach.
using Tagesprobe = std::function<Laufergebnis(long versatz, double& abweichung)>;

// The search over offsets 0 to höchsterVersatz. Abbruch when no day in reach
// gets to the target; an overflow already on day 0 is thrown on.
Dauerergebnis Dauersuche(long höchsterVersatz, const Tagesprobe& probe);

// The whole search on the plan (target Zielwert): trial end dates from the
// initial-capital date up to 31.12.9999, model runs with the one-record rate
// condition. Leaves the answer's date in plan.Enddatum and its statement in
// the work files. Failed writers and machine failures are thrown.
Dauerergebnis Anspardauersuche(Sparplan& plan, const Arbeitsdateien& dateien = {});

}  // namespace voru
