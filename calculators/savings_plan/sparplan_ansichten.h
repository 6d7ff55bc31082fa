#pragma once
// What the savings-plan windows change in the statement views, the chart and
// the report: values of their description, no code. The defaults are the
// final-capital calculator's.

#include <array>
#include <string>
#include <vector>

#include "calculators/common/staffelansichten.h"

namespace voru {

enum class Feld;  // the data page's controls (sparplanfenster.h)

// Where a line of the report's input list takes its value from.
enum class Eingabenwert {
    Keiner,          // a heading: the label alone
    Feld,            // the text of the field or list named by Quelle
    Effektivzins,    // the caption of ezins
    Zahlungssumme,   // the caption of Gesamtzahlungssumme
    Zinssumme,       // the caption of Geszins
    Endvermögen,     // the caption of EV
    Anfangskapital,  // the initial capital of the last run's plan, as a number
    Nominalzins,     // the caption of Nzins
    FeldUndEinheit,  // the field's text, a blank and the unit that Command6 shows
};

// When a line of the input list is present.
enum class Eingabenbedingung {
    Immer,
    Dynamisierung,      // Check2 ticked
    Stufenbegrenzung,   // Check2 and Check3 ticked
    Höchstbegrenzung,   // Check2 and Check4 ticked
    Mindestbegrenzung,  // Check2 and Check5 ticked
    Effektivzins,       // the effective rate ezins is shown
};

// One line of the input list: the label as the window captions it, where the
// value comes from with a text appended to it, the kind (0 as it stands, 1 as
// an amount "###,0.00") and when the line is present.
struct Eingabenzeile {
    std::string Beschriftung;
    Eingabenwert Wert = Eingabenwert::Keiner;
    Feld Quelle{};  // with Wert Feld
    std::string Anhang;
    int Art = 0;
    Eingabenbedingung Wann = Eingabenbedingung::Immer;
};

// The line of an input list that shows the field (the end when none), for a
// window that derives its list from a sister window's.
std::vector<Eingabenzeile>::iterator Eingabenzeilezu(std::vector<Eingabenzeile>& liste, Feld quelle);

// The views, the chart and the report of a window.
struct Ansichtswerte {
    // Each view's grid is its base width plus this many screen pixels wide.
    int Rasterzugabe = 25;
    // How each view (0 "Kurzform" to 3 "Detailansicht 3") writes its
    // "Zinsgutschrift (t)" column; "Kurzform"'s "Zinsen" always shows an amount.
    std::array<Gutschriftform, 4> Gutschrift{Gutschriftform::Betrag, Gutschriftform::Betrag,
                                             Gutschriftform::Betrag, Gutschriftform::Betrag};
    // Widths in inches of the "Detailansicht 3" report table, columns 1 to 15;
    // its caption row takes the same widths.
    std::vector<double> Detail3Breiten{0.6, 1.1, 0.5, 0.5, 0.8, 0.5, 0.5, 0.8, 0.9, 0.8, 0.6, 0.8, 0.8, 0.8, 1.1};
    // Report: indent of the input table and of the statement table, inches.
    double EingabenEinzug = 0.25;
    double StaffelEinzug = 0.3;
    // Report: least row height of the input table and of the statement
    // table, inches (0: as the text needs).
    double EingabenZeilenhöhe = 0;
    double StaffelZeilenhöhe = 0;
    // The event text of every payment row (empty: its Vorgang).
    std::string Zahlungstext;
    // The chart's print shows the hourglass meanwhile.
    bool DiagrammdruckMitSanduhr = true;
    // The chart's title before its unit.
    std::string Diagrammtitel = "kumulierte Zahlungen + Zinsen";
    // Report: the value width of the input lines and the rows of the input
    // table (at most 25).
    int Eingabenwertbreite = 53;
    int Eingabenreihen = 25;

    // The values of the searching windows (savings rate, initial capital):
    // 20 pixels, the credited interest of views 2 and 3 in the general form,
    // their own "Detailansicht 3" widths.
    static Ansichtswerte Suchfenster();
};

// The report's input list has 25 slots.
inline constexpr int kEingabeslots = 25;

}  // namespace voru
