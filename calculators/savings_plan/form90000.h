#pragma once
// The final-capital calculator "Endkapital Ratensparen": the reference window
// of the detailed savings-plan family. Tab 2 runs the statement of the plan
// as the fields give it and shows its final capital.

#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

class Form90000 : public Sparplanfenster {
public:
    Form90000();
    // What this window is made of; the sister windows start from it.
    static Sparplanart Beschreibung();
};

}  // namespace voru
