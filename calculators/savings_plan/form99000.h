#pragma once
// The initial-capital calculator "Benötigtes Anfangskapital beim Ratensparen":
// the savings-rate window with the instalment Betrag as an input again and no
// initial-capital field; tab 2 searches the initial capital that reaches the
// target. Three tabs: there is no simple calculator for this question.

#include <optional>

#include "calculators/savings_plan/form94000.h"

namespace voru {

class Form99000 : public Sparplanfenster {
public:
    Form99000();
    static Sparplanart Beschreibung();

    // The initial capital of the last run: the last one the search tried;
    // none before the first search in this window.
    std::optional<double> Anfangskapital() const;
};

}  // namespace voru
