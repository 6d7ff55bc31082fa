#pragma once
// The savings-rate calculator "Höhe einer Sparrate beim Ratensparen": the
// reference window with the target final value Vwert in place of the
// instalment; tab 2 searches the instalment that reaches the target, tab 4
// opens the simple savings-rate calculator.

#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

class Form94000 : public Sparplanfenster {
public:
    Form94000();
    // What this window is made of; the initial-capital calculator starts
    // from it.
    static Sparplanart Beschreibung();

    // The instalment of the last run: the last one the search tried.
    double Sparrate() const { return Letzterplan.Sparrate; }
};

}  // namespace voru
