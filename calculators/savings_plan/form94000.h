#pragma once
// The savings-rate calculator "Höhe einer Sparrate beim Ratensparen": the
// reference window with the target final value Vwert in place of the
// instalment; tab 2 searches the instalment that reaches the target, tab 4
// opens the simple savings-rate calculator.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calculators/savings_plan/sparplanfenster.h"

namespace voru {

class Form94000 : public Sparplanfenster {
public:
    Form94000();
    // What this window is made of; the initial-capital calculator starts
    // from it. `fenster`: the window whose last instalment the search starts
    // from when the kernel fails (none: 0).
    static Sparplanart Beschreibung(Form94000* fenster = nullptr);

    // The instalment of the last run: the last one the search tried.
    double Sparrate() const { return Letzterplan.Sparrate; }
};

// What the views and the report of the savings-rate and initial-capital
// calculators take differently from the final-capital calculator's.
struct Suchansichten {
    // Each view's grid: its base width plus this many screen pixels.
    static constexpr int GridZusatzPixel = 20;
    // The "Zinsgutschrift (t)" columns (column 5 of "Detailansicht 2",
    // column 12 of "Detailansicht 3") in the general number form, not
    // "###,#0.00".
    static constexpr int ZinsgutschriftSpalteDetail2 = 5;
    static constexpr int ZinsgutschriftSpalteDetail3 = 12;
    // The report table of "Detailansicht 3": its heading format and the
    // width of each of its 15 columns.
    static constexpr const char* Detail3Spaltenformat =
        "^+0.6in|^1.1in|^0.6in|^0.6in|^0.8in|^0.6in|^0.6in|^0.8in|^0.8in|^0.8in|^0.5in|^0.8in|^0.8in|^0.8in|^1.1in";
    static constexpr const char* Detail3Tabellenbreite = "0.6in";
    static constexpr std::array<const char*, 15> Detail3Spaltenbreiten = {
        "0.6in", "1.1in", "0.6in", "0.6in", "0.8in", "0.6in", "0.6in", "0.8in",
        "0.8in", "0.8in", "0.5in", "0.8in", "0.8in", "0.8in", "1.1in"};
};

// One line of a report's input list: the label, the value (none: the label
// alone), its kind for ZeileFormatieren (1 an amount "###,0.00", 0 as it
// stands) and when the line is there (none: always).
struct Eingabezeile {
    std::string Bezeichnung;
    std::function<std::string(Sparplanfenster&)> Wert;
    std::int16_t Art = 0;
    std::function<bool(Sparplanfenster&)> Vorhanden;
};

// The lines of the input list, each built by ZeileFormatieren (label width
// 60, value width 53, right-aligned) and trimmed; absent lines leave no gap.
std::vector<std::string> Eingabenliste(const std::vector<Eingabezeile>& zeilen, Sparplanfenster& f);

// The savings-rate calculator's list (22 lines at most).
std::vector<Eingabezeile> Sparrateneingabezeilen();
// Its lines from "Zahlungsweise" on, which the initial-capital calculator's
// list ends with.
std::vector<Eingabezeile> EingabezeilenAbZahlungsweise();

}  // namespace voru
