#pragma once
// The derivation grid of an effective rate, which both calculators show: per
// flow its date, amount, compounding factor at the rate found, its final value
// and the running sums, read from the engine's "Vendwertberechnung". The
// windows differ only in the column widths.

#include <array>
#include <string>

#include "platform/tabelle.h"

namespace voru {

struct Herleitungsbreiten {
    std::array<int, 6> Spalten;  // twips, columns 0 to 5
    int Breite;                  // width of the grid, twips
};

// Clears the grid and makes it visible with the caption row only: "Datum",
// "Betrag", "Faktor <rate> %", "Vermögensendwert", "kumulierter
// Vermögensendwert", "kumulierte Zahlungen", centred, 500 twips high.
void HerleitungKopf(Tabelle& grid, const Herleitungsbreiten& breiten, const std::string& Effektivzinstext);

// One row per record of "Vendwertberechnung", right-aligned (after
// HerleitungKopf, whose fill style aligns all rows as one range); the number
// of rows written. A value that is no number or lies beyond the money range is
// an overflow, and then no row is written.
long HerleitungZeilen(Tabelle& grid);

}  // namespace voru
