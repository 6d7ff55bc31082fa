#pragma once
// The saving-duration calculator "Anspardauer beim Ratensparen": a savings
// plan with one nominal rate and a desired final value, no end date. Tab 2
// searches the first day on which the plan's statement reaches that value
// and shows the statement ending there.

#include <cstdint>
#include <string>

#include "calculators/savings_plan/anspardauer.h"
#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

class Form96000 : public Sparplanfenster {
public:
    Form96000();
    static Sparplanart Beschreibung();

    // The key last typed into either date field, before its filter; the
    // formatting of the date while it is typed reads it.
    std::int16_t LetzteTaste = 0;
    // The calendar's field: 1 Anfdatum, 2 ratdatum1.
    std::int16_t& Kalenderfeld;
    // The last trial end date of the search: the answer after a success.
    const std::string& Versuchsdatum() const { return Letzterplan.Enddatum; }
};

}  // namespace voru
