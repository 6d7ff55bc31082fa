// "Grafik" and the chart page's "Drucken": the balance and the payments so
// far of the last statement as a line chart, printed as the window's image.

#include "calculators/savings_plan/sparplan_diagramm.h"

#include <algorithm>

#include "calculators/common/fehlerfalle.h"
#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "platform/tabelle.h"

namespace voru {

namespace {

double Zahl(const Tabelle& grid, int zeile, int spalte) {
    const auto z = ZahlLesen(grid.TextMatrix(zeile, spalte));
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *z;
}

}  // namespace

Kontodiagramm KontodiagrammAusRaster(const Tabelle& grid, int n, const std::string& titel) {
    Kontodiagramm d;
    n = std::min(n, grid.Rows() - 1);
    // The thresholds are strictly greater: one million exactly stays in euros.
    const double b = n >= 2 ? Zahl(grid, n - 1, 4) : 0;
    double teiler = 1;
    d.Titel = titel + " in €";
    if (b > 1000000000) {
        teiler = 1000000;
        d.Titel = titel + " in Mio. €";
    } else if (b > 1000000) {
        teiler = 1000;
        d.Titel = titel + " in Tausend €";
    }
    double summe = 0;
    for (int i = 1; i <= n - 1; ++i) {
        const auto jahr = ZahlLesen(Rechts(grid.TextMatrix(i, 0), 4));
        if (!jahr) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
        summe += Zahl(grid, i, 2) / teiler;
        d.Zeilen.push_back({StrText(*jahr) + Leerzeichen(12), {Zahl(grid, i, 4) / teiler, summe}});
    }
    return d;
}

void Sparplanfenster::Command4_Click() {
    Geschützt([&] {
        // The chart reads "Kurzform"; choosing it redraws the grid.
        if (Combo6.ListIndex() != 0) {
            Grid.Clear();
            Combo6.ListIndex(0);
        }
        Frame.NachVorn(4);
        KontodiagrammGestalten(Chart);
        const Kontodiagramm d = KontodiagrammAusRaster(Grid, Staffelzeilen, art_.Ansichten.Diagrammtitel);
        Chart.Titel(d.Titel);
        Chart.Daten(d.Zeilen);
        Chart.LegendeZeigen(true);
        Chart.Spaltenbeschriftung(1, "Zahlungen + Zinsen");
        Chart.Spaltenbeschriftung(2, "Zahlungen");
    });
}

void Sparplanfenster::Command7_Click() {
    // No printer, or one that fails: said, never a stop.
    FensterbildDrucken(*this, "Drucken", art_.Ansichten.DiagrammdruckMitSanduhr);
}

}  // namespace voru
