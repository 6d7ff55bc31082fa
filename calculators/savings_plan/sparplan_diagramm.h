#pragma once
// The balance chart of the savings-plan windows, as data: one point per
// statement row of the "Kurzform" grid but the last.

#include <string>
#include <vector>

#include "platform/diagramm.h"

namespace voru {

class Tabelle;

struct Kontodiagramm {
    std::string Titel;
    std::vector<Diagrammzeile> Zeilen;  // balance, payments so far
};

// Rows 1 to n − 1 of the "Kurzform" grid (n statement rows): the year with
// its leading blank and 12 blanks, the balance and the running sum of the
// amounts, each divided by the unit that the balance of row n − 1 chooses.
// Fewer than two rows give no points.
// The title is titel followed by " in Mio. €", " in Tausend €" or " in €".
Kontodiagramm KontodiagrammAusRaster(const Tabelle& grid, int n,
                                     const std::string& titel = "kumulierte Zahlungen + Zinsen");

}  // namespace voru
