// The balance chart: n − 1 points, the unit chosen by strictly greater
// thresholds, the year labels, the switch to "Kurzform", and the print.

#include <tuple>

#include "calculators/savings_plan/sparplan_diagramm.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"
#include "hilfe/dateidialoge.h"
#include "platform/tabelle.h"

namespace voru::test {
namespace {

using DiagrammTest = SparplanTest;

// A "Kurzform" grid of n rows: 100 paid on each, the balance of row n − 1 given.
void Raster(Tabelle& g, int n, const std::string& letzterStand) {
    g.Rows(n + 1);
    g.Cols(5);
    for (int i = 1; i <= n; ++i) {
        g.TextMatrix(i, 0, i < 3 ? "31.12.2024" : "31.01.2025");
        g.TextMatrix(i, 2, "100,00");
        g.TextMatrix(i, 4, i == n - 1 ? letzterStand : "50,00");
    }
}

TEST_F(DiagrammTest, EinheitUndPunkte) {
    Tabelle g;
    // balance of the last charted row, title unit, its last point
    const std::tuple<const char*, const char*, double> fälle[] = {
        {"1.500.000,00", "Tausend €", 1500},
        {"1.000.000,00", "€", 1000000},
        {"2.000.000.000,00", "Mio. €", 2000},
        {"1.000.000.000,00", "Tausend €", 1000000},
        {"-5.000.000,00", "€", -5000000},
    };
    for (const auto& [stand, einheit, letzter] : fälle) {
        SCOPED_TRACE(stand);
        Raster(g, 5, stand);
        const Kontodiagramm d = KontodiagrammAusRaster(g, 5);
        EXPECT_EQ(d.Titel, std::string("kumulierte Zahlungen + Zinsen in ") + einheit);
        ASSERT_EQ(d.Zeilen.size(), 4u) << "the crediting record of the end date is not charted";
        EXPECT_DOUBLE_EQ(d.Zeilen.back().Werte[0], letzter);
        const std::string e = einheit;
        const double teiler = e == "Tausend €" ? 1000 : e == "Mio. €" ? 1000000 : 1;
        EXPECT_DOUBLE_EQ(d.Zeilen[3].Werte[1], 400 / teiler) << "running sum of the amounts";
        EXPECT_DOUBLE_EQ(d.Zeilen[0].Werte[1], 100 / teiler);
    }
    EXPECT_EQ(KontodiagrammAusRaster(g, 5).Zeilen[0].Beschriftung, " 2024" + std::string(12, ' '));
    EXPECT_EQ(KontodiagrammAusRaster(g, 5).Zeilen[3].Beschriftung, " 2025" + std::string(12, ' '));
    // Fewer than two records: no points, no stop.
    Raster(g, 1, "1,00");
    EXPECT_TRUE(KontodiagrammAusRaster(g, 1).Zeilen.empty());
    EXPECT_TRUE(KontodiagrammAusRaster(g, 0).Zeilen.empty());
}

TEST_F(DiagrammTest, GrafikSchaltetAufKurzformUndDrucktDasFenster) {
    Form90000& f = Laden();
    Ausfüllen(f);
    f.Command6.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty());
    f.Combo6.ListIndex(2);
    f.Command4.Klicken();
    EXPECT_EQ(f.Combo6.ListIndex(), 0);
    EXPECT_EQ(f.Grid.Cols(), 5);
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_EQ(f.Chart.Zeilenanzahl(), f.Staffelzeilen - 1);
    EXPECT_EQ(f.Chart.Titel(), "kumulierte Zahlungen + Zinsen in €");
    EXPECT_EQ(f.Chart.Spaltenbeschriftung(1), "Zahlungen + Zinsen");
    EXPECT_EQ(f.Chart.Spaltenbeschriftung(2), "Zahlungen");
    EXPECT_TRUE(f.Chart.LegendeZeigen());
    EXPECT_EQ(f.Chart.Sockelhöhe(), 200);
    // Monthly instalments of 100 in one year: the payments line rises by 100
    // at each instalment and stays level on condition and crediting rows.
    const auto& d = f.Chart.Daten();
    EXPECT_DOUBLE_EQ(d[0].Werte[1], 0);
    EXPECT_DOUBLE_EQ(d[1].Werte[1], 1000);
    EXPECT_DOUBLE_EQ(d[2].Werte[1], 1100);
    EXPECT_DOUBLE_EQ(d.back().Werte[1], 2200);
    for (const auto& z : d) EXPECT_EQ(z.Beschriftung, " 2005" + std::string(12, ' '));
    f.Command5.Klicken();
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");

    Druckaufzeichnung drucker;
    f.Command4.Klicken();
    f.Command7.Klicken();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    EXPECT_EQ(drucker.Aufträge[0].Seiten, 1);
    drucker.Bereit = false;
    f.Command7.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Die Grafik konnte nicht gedruckt werden.", 0), 0u);
}

TEST_F(DiagrammTest, LeereStaffelGibtEinLeeresDiagramm) {
    Form90000& f = Laden();
    DateiLöschen("Lösungsdatei");
    f.Combo6.ListIndex(1);
    f.Command4.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_EQ(f.Chart.Zeilenanzahl(), 0);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

}  // namespace
}  // namespace voru::test
