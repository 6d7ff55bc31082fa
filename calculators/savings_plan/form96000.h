#pragma once
// The saving-duration calculator "Anspardauer beim Ratensparen": a savings
// plan with one nominal rate and a desired final value, no end date. Tab 2
// searches the first day on which the plan's statement reaches that value
// and shows the statement ending there.

#include <cstdint>
#include <string>
#include <vector>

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

    Schaltfläche& Drucken;  // "Drucken 2", enabled while "Kurzform" is the view
    // "Drucken 2": the inputs, the results and the Kurzform rows as plain
    // text in "RTF2.RTF", shown in the result text window.
    void Drucken_Click();
};

// A Kurzform row of the plain-text report: cell 0, a blank, then cells 1 to
// 5 right-aligned in 15, 18, 18, 18 and 22 characters with 4, 3, 3, 3 and 3
// blanks after each. A cell wider than its part fails (overflow).
std::string Kurzformzeile(const std::vector<std::string>& zellen);
// The text of "RTF2.RTF": two empty lines, the caption, two empty lines, the
// lines up to the first that is followed by two more empty ones, two lines
// of one blank and the footer.
std::string Ergebnistext(const std::string& caption, const std::vector<std::string>& zeilen,
                         const std::string& fußzeile);

}  // namespace voru
