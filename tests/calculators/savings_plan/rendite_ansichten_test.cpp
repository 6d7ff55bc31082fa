// The yield window's statement views, chart and effective rate: "Kurzform"
// without the condition record, the detail views with it, the number texts
// of the two widest views, the chart's unit and labels, and the rate of the
// statement by the chosen method.

#include <tuple>

#include "calculators/savings_plan/rendite_hilfe.h"
#include "engines/zahlen.h"
#include "hilfe/dateidialoge.h"
#include "engines/zahlungsreihe.h"
#include "platform/diagramm.h"

namespace voru::test {
namespace {

using RenditeansichtenTest = Renditerechner;

TEST_F(RenditeansichtenTest, KurzformOhneKonditionDetailansichtenMit) {
    Form92000& f = Gesucht();
    const int n = f.Staffelzeilen;
    ASSERT_GT(n, 60);
    EXPECT_EQ(f.Grid.TextMatrix(1, 0), "01.01.2005");
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Anfangsvermögen");
    EXPECT_EQ(f.Grid.TextMatrix(1, 2), "1.000,00");
    for (int c = 0; c < 5; ++c) EXPECT_EQ(f.Grid.TextMatrix(n, c), "") << "the hidden record's row, column " << c;
    const std::string summe = f.Gesamtzahlungssumme.Caption(), zinsen = f.Geszins.Caption(), ev = f.EV.Caption();

    // view, columns, its amount column, its heading of column 2
    const std::tuple<int, int, int, const char*> fälle[] = {
        {1, 6, 2, "Betrag (t)"},
        {2, 8, 2, "Betrag (t)"},
        {3, 15, 9, "Guthabenzins 1           bis(t+1)  %"},
    };
    for (const auto& [ansicht, spalten, betrag, kopf2] : fälle) {
        SCOPED_TRACE(ansicht);
        f.Combo6.ListIndex(ansicht);
        EXPECT_EQ(f.Staffelzeilen, n);
        EXPECT_EQ(f.Grid.Rows(), n + 1);
        EXPECT_EQ(f.Grid.Cols(), spalten);
        EXPECT_NEAR(f.Grid.Width(), 8900 + 20 * 15, 15);
        EXPECT_EQ(f.Grid.TextMatrix(0, 2), kopf2);
        EXPECT_EQ(f.Grid.TextMatrix(1, 0), "01.01.2005");
        EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Konditionenänderung");
        EXPECT_EQ(f.Grid.TextMatrix(1, betrag), "0,00");
        EXPECT_EQ(f.Grid.TextMatrix(2, 1), "Anfangsvermögen");
        EXPECT_NE(f.Grid.TextMatrix(n, 0), "") << "every row filled";
        // Only the search writes the totals.
        EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), summe);
        EXPECT_EQ(f.Geszins.Caption(), zinsen);
        EXPECT_EQ(f.EV.Caption(), ev);
    }
    // The condition is copied onto every record: rate 2 on the whole balance.
    for (int r = 1; r <= n; ++r) ASSERT_EQ(f.Grid.TextMatrix(r, 8), "Gesamtbetrag") << r;
    EXPECT_EQ(f.Grid.TextMatrix(0, 6), "Kreditzins 2             bis (t+1) %");
    EXPECT_EQ(f.Grid.TextMatrix(1, 4), "0") << "no credit line";
    EXPECT_EQ(f.Grid.TextMatrix(1, 7), "0");

    // No initial capital: its row stays first, with 0,00 at the start date.
    f.TabStrip1.Auswählen(1);
    f.AnfVermögen.Text("");
    f.Vermendwert.Text("7000");
    f.TabStrip1.Auswählen(2);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Anfangsvermögen");
    EXPECT_EQ(f.Grid.TextMatrix(1, 0), f.Anfdatum.Text());
    EXPECT_EQ(f.Grid.TextMatrix(1, 2), "0,00");
    EXPECT_EQ(f.Grid.TextMatrix(f.Staffelzeilen, 1), "");
}

TEST_F(RenditeansichtenTest, ZahlentexteDerBreitenAnsichten) {
    Form92000& f = Laden92();
    Staffelsatz a = Satz(kSatzartZahlung, "01.01.2005", 1234.56, 1234.56, "Anfangsvermögen");
    a.Tage = 30;
    a.Guthabenzins1 = 3.5f;
    Staffelsatz z1 = Satz(kSatzartZinsgutschrift, "31.01.2005", 0, 1246.86);
    z1.Zinsgutschrift = 12.3;
    z1.BasisZinssatz2 = 2;
    Staffelsatz z2 = Satz(kSatzartZinsgutschrift, "31.12.2005", 0, 2481.42);
    z2.Zinsgutschrift = 1234.56;
    z2.BasisZinssatz2 = 0;
    Staffelschreiben({a, z1, z2});

    f.Combo6.ListIndex(2);
    EXPECT_EQ(f.Grid.TextMatrix(2, 2), "1.234,56");
    EXPECT_EQ(f.Grid.TextMatrix(2, 3), "30");
    EXPECT_EQ(f.Grid.TextMatrix(3, 5), "12,3");
    EXPECT_EQ(f.Grid.TextMatrix(4, 5), "1234,56");
    EXPECT_EQ(f.Grid.TextMatrix(4, 7), "2.481,42");
    EXPECT_EQ(f.Grid.TextMatrix(3, 1), "Zinstermin");
    f.Combo6.ListIndex(3);
    EXPECT_EQ(f.Grid.TextMatrix(2, 2), "3,5");
    EXPECT_EQ(f.Grid.TextMatrix(2, 3), "0");
    EXPECT_EQ(f.Grid.TextMatrix(2, 9), "1.234,56");
    EXPECT_EQ(f.Grid.TextMatrix(2, 10), "30");
    EXPECT_EQ(f.Grid.TextMatrix(3, 12), "12,3");
    EXPECT_EQ(f.Grid.TextMatrix(4, 12), "1234,56");
    EXPECT_EQ(f.Grid.TextMatrix(2, 8), "Gesamtbetrag");
    EXPECT_EQ(f.Grid.TextMatrix(3, 8), "Betrag über Limit");
    EXPECT_EQ(f.Grid.TextMatrix(4, 8), "");
    // "Kurzform" writes the credited interest as an amount and collects its
    // totals; the labels stay as the last search left them.
    const std::string summe = f.Gesamtzahlungssumme.Caption();
    f.Combo6.ListIndex(0);
    EXPECT_EQ(f.Grid.TextMatrix(3, 3), "1.234,56");
    EXPECT_EQ(f.Grid.TextMatrix(2, 3), "12,30");
    EXPECT_EQ(f.Grid.TextMatrix(4, 0), "");
    EXPECT_DOUBLE_EQ(f.Zahlungssumme, 1234.56);
    EXPECT_DOUBLE_EQ(f.Endstand, 2481.42);
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), summe);
}

TEST_F(RenditeansichtenTest, GrafikEinheitUndJahre) {
    Form92000& f = Laden92();
    // last balance, title unit, the last point
    const std::tuple<double, const char*, double> fälle[] = {
        {1000000.00, "€", 1000000},
        {1000000.01, "Tausend €", 1000.00001},
        {1000000000.00, "Tausend €", 1000000},
        {1000000000.01, "Mio. €", 1000.00000001},
    };
    bool erster = true;
    for (const auto& [stand, einheit, letzter] : fälle) {
        SCOPED_TRACE(stand);
        Staffelschreiben({Satz(kSatzartZahlung, "01.01.2007", 500, 500, "Anfangsvermögen"),
                          Satz(kSatzartZahlung, "31.01.2007", 100, 600, "Zahlung"),
                          Satz(kSatzartZinsgutschrift, "31.12.2007", 0, 610),
                          Satz(kSatzartZinsgutschrift, "31.12.2008", 0, stand)});
        // From another view the chart first shows "Kurzform".
        f.Combo6.ListIndex(erster ? 2 : 0);
        if (!erster) f.Combo6_Click();
        erster = false;
        f.Command4.Klicken();
        EXPECT_EQ(f.Combo6.Text(), "Kurzform");
        EXPECT_EQ(f.Grid.Cols(), 5);
        EXPECT_EQ(f.Frame.Vorderster(), 4);
        EXPECT_EQ(f.Chart.Titel(), std::string("kumulierte Zahlungen + Zinsen in ") + einheit);
        const auto& d = f.Chart.Daten();
        ASSERT_EQ(d.size(), 4u) << "the rows the Kurzform shows";
        EXPECT_NEAR(d.back().Werte[0], letzter, 1e-6);
        const std::string e = einheit;
        const double teiler = e == "Tausend €" ? 1000 : e == "Mio. €" ? 1000000 : 1;
        EXPECT_DOUBLE_EQ(d.back().Werte[1], 600 / teiler);
        EXPECT_EQ(d[0].Beschriftung, " 2007" + std::string(12, ' '));
        EXPECT_EQ(d[2].Beschriftung, " 2007" + std::string(12, ' '));
        EXPECT_EQ(d[3].Beschriftung, " 2008" + std::string(12, ' '));
        EXPECT_EQ(f.Chart.Spaltenbeschriftung(1), "Zahlungen + Zinsen");
        EXPECT_EQ(f.Chart.Spaltenbeschriftung(2), "Zahlungen");
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());

    // The chart page's "Drucken": the window's image on one page; a printer
    // that fails says so and the window goes on.
    Druckaufzeichnung drucker;
    f.Command7.Klicken();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    drucker.Bereit = false;
    f.Command7.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Die Grafik konnte nicht gedruckt werden.", 0), 0u);
    f.Command5.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    f.Combo6.ListIndex(1);
    EXPECT_EQ(f.Grid.Cols(), 6);
}

TEST_F(RenditeansichtenTest, EffektivzinsDerStaffel) {
    Form92000& f = Laden92();
    // 1000 in, 1005 out a year later: 0,5 % by every method.
    Staffelschreiben({Satz(kSatzartZahlung, "01.01.2005", 1000, 1000, "Anfangsvermögen"),
                      Satz(kSatzartZinsgutschrift, "01.01.2006", 0, 1005)});
    // After loading, a new method computes nothing.
    f.Combo5.ListIndex(1);
    EXPECT_EQ(f.ezins.Caption(), "");
    EXPECT_EQ(f.Effzinsberechnet, 0);
    f.Effzins.Klicken();
    EXPECT_EQ(f.ezins.Caption(), "0,50000");
    EXPECT_TRUE(f.ezins.isEnabled() && f.Label12.isEnabled());
    EXPECT_EQ(f.Effzinsberechnet, 1);

    // After a search the method list recomputes the rate of the statement.
    Form92000& g = f;
    Füllen(g);
    g.Combo5.ListIndex(3);
    g.TabStrip1.Auswählen(2);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const std::string gesucht = g.ezins.Caption();
    DateiLöschen(kLösungszahlungsreihe);
    g.Combo5.ListIndex(0);
    EXPECT_TRUE(std::filesystem::exists(Daten() / kLösungszahlungsreihe)) << "computed afresh";
    const std::string neu = g.ezins.Caption();
    ASSERT_TRUE(ZahlLesen(neu)) << neu;
    EXPECT_EQ(neu.size() - neu.find(','), 6u);
    EXPECT_NEAR(*ZahlLesen(neu), *ZahlLesen(gesucht), 0.05);

    // A statement the flows cannot be made of: one message, no rate; the
    // search's flows are not rated in its place.
    g.Combo5.ListIndex(3);
    Staffelschreiben({Satz(kSatzartZahlung, "31.02.20xx", 1000, 1000, "Anfangsvermögen")});
    anzeige_.Leeren();
    g.Effzins.Klicken();
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(g.ezins.Caption(), "");
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // The flows cannot replace what stands under their name: one message, and
    // nothing is rated from there.
    Staffelschreiben({Satz(kSatzartZahlung, "01.01.2005", 1000, 1000, "Anfangsvermögen"),
                      Satz(kSatzartZinsgutschrift, "01.01.2006", 0, 1005)});
    std::filesystem::remove(Daten() / kLösungszahlungsreihe);
    std::filesystem::create_directories(Daten() / kLösungszahlungsreihe / "x");
    g.ezins.Caption("1,00000");
    anzeige_.Leeren();
    g.Effzins.Klicken();
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u) << anzeige_.Texte().back();
    EXPECT_EQ(g.ezins.Caption(), "");
    std::filesystem::remove_all(Daten() / kLösungszahlungsreihe);
}

}  // namespace
}  // namespace voru::test
