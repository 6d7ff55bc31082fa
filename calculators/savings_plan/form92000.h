#pragma once
// The yield calculator "Rendite beim Ratensparen": a savings plan with a
// desired final value at the end date in place of a rate. Tab 2 finds the
// effective yield of the payments against that value and the nominal rate
// at which the plan's statement ends there.

#include "calculators/savings_plan/rendite.h"
#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

class Form92000 : public Sparplanfenster {
public:
    Form92000();
    static Sparplanart Beschreibung();

    Textfeld& Vermendwert;  // "Vermögensendwert", the target at Enddatum
};

}  // namespace voru
