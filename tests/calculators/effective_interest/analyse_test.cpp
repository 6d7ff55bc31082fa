// The rate-sensitivity analysis and the charts of the present-value pane and
// of the analysis.

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "platform/diagramm.h"

namespace voru::test {
namespace {

using AnalyseTest = EffektivzinsTest;

// Drives the window from payments to a table of eleven interest rates around a middle rate, and on
// to the line charts. Laden gives the form, Zahlungen enters the series, and tab 3 or 4 has to be
// selected before Command12_Click, because the tab decides between present value and final value.
// The click fills Grid4, which Command16_Click then turns into a chart. Spalte reads one grid
// column from row 1 down, leaving out the caption row. Tests that loop over cases unload the
// windows and process pending events after each one.
std::vector<std::string> Spalte(const Tabelle& g, int spalte) {
    std::vector<std::string> s;
    for (int z = 1; z < g.Rows(); ++z) s.push_back(g.TextMatrix(z, spalte));
    return s;
}

// One middle rate and step, with the column of rates they must give. The rates are compared as
// shown text, so they carry a decimal comma.
struct Ratenfall {
    const char* Mitte;
    int Schritt;  // list position
    std::vector<std::string> Raten;
};

TEST_F(AnalyseTest, ElfZinssätzeUmDieMitte) {
    // The series starts four steps below the middle rate: 6 with step 1 runs from 2 to 12, and 5
    // with step 0.1 from 4.6 to 5.6. Where that start would not be positive it begins at one step
    // instead. For 2 with step 1 it would be -2, so the rates run from 1 to 11 and the middle sits
    // in row 2, not row 5.
    const std::vector<Ratenfall> fälle = {
        {"2", 2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"6", 2, {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"5", 0, {"4,6", "4,7", "4,8", "4,9", "5", "5,1", "5,2", "5,3", "5,4", "5,5", "5,6"}},
        {"0,5", 1, {"0,5", "1", "1,5", "2", "2,5", "3", "3,5", "4", "4,5", "5", "5,5"}},
    };
    for (const auto& fall : fälle) {
        Form61000& f = Laden();
        Zahlungen(f, kInvestition);
        f.TabStrip1.Auswählen(3);
        f.MiVoru.Text(fall.Mitte);
        f.Combo2.ListIndex(fall.Schritt);
        f.Command12_Click();
        EXPECT_EQ(f.Frame.Vorderster(), 8);
        EXPECT_TRUE(f.Grid4.Visible());
        // One caption row and eleven rates. The assertion ends the test here, before Spalte reads
        // a table of the wrong size.
        ASSERT_EQ(f.Grid4.Rows(), 12) << fall.Mitte;
        EXPECT_EQ(Spalte(f.Grid4, 0), fall.Raten) << fall.Mitte << " / " << f.Combo2.Text();
        // Each round loads the form again, so the window of this round is unloaded first and its
        // pending events are run.
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(AnalyseTest, TabelleDesBarwerts) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.TabStrip1.Auswählen(3);
    f.MiVoru.Text("");
    f.Abzins.Text("10");
    f.Command12_Click();
    EXPECT_EQ(f.MiVoru.Text(), "10") << "an empty middle rate takes the default";
    EXPECT_EQ(Zeile(f.Grid4, 0),
              (std::vector<std::string>{"Voru", "kumulierte Zahlungen", "kumulierter Barwert", "Statische Amortisation",
                                        "Dynamische Amortisation", "Jahre", "Tage"}));
    // Row 5 holds the middle rate: the pane's example.
    EXPECT_EQ(Zeile(f.Grid4, 5), (std::vector<std::string>{"10", "200,00", "41,32", "01.01.2025", "02.12.2024",
                                                           "1", "331"}));
    EXPECT_EQ(f.Grid4.ColWidth(1), 1800);

    f.Command15_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 4) << "back to the tab it came from";
    // The same click now fills column 2 with final values: -1210 + 660 + 600 = 50, which is 41.32
    // times 1.21.
    f.TabStrip1.Auswählen(4);
    f.Command12_Click();
    EXPECT_EQ(f.Grid4.TextMatrix(0, 2), "kumulierter Vermögensendwert");
    EXPECT_EQ(f.Grid4.TextMatrix(5, 2), "50,00");
}

TEST_F(AnalyseTest, Analysewerte) {
    Form61000& f = Laden();
    // One record serves all the calls below, so the empty Jahre and Tage expected after the second
    // call also prove that the values of the first are not left standing.
    Analysezeile z;
    // The turn from -100 (01.01.) to +300 (01.05., 120 calendar days): 30 days on.
    Zahlungen(f, {{"01.01.2023", -100}, {"01.05.2023", 400}});
    ASSERT_TRUE(f.Analysewerte(0, z, 1));
    EXPECT_EQ(z.DynAmortisation, "01.05.2023");
    EXPECT_EQ(z.DynAmortisationInterpoliert, "31.01.2023");
    EXPECT_EQ(z.Jahre, "0");
    EXPECT_EQ(z.Tage, "29") << "30/360 from 01.01. to 31.01.";
    EXPECT_EQ(z.StatAmortisation, "01.05.2023");

    // The sums -100 and -500 never reach zero, so there is no date and no duration. KumZahlungen
    // is the plain sum, untouched by the rate of 5.
    Zahlungen(f, {{"01.01.2023", -100}, {"01.05.2023", -400}});
    ASSERT_TRUE(f.Analysewerte(5, z, 2));
    EXPECT_EQ(z.StatAmortisation, "Keine");
    EXPECT_EQ(z.DynAmortisationInterpoliert, "Keine");
    EXPECT_EQ(z.Jahre, "");
    EXPECT_EQ(z.Tage, "");
    EXPECT_DOUBLE_EQ(z.KumZahlungen, -500);

    Zahlungen(f, {{"01.01.2023", 100}, {"01.05.2023", -50}});
    ASSERT_TRUE(f.Analysewerte(5, z, 1));
    EXPECT_EQ(z.DynAmortisation, "01.01.2023");
    EXPECT_EQ(z.DynAmortisationInterpoliert, "Keine") << "turned at the first record";

    // A turn between two records of one day: the turn's date.
    Zahlungen(f, {{"01.01.2023", -100}, {"01.01.2023", 300}});
    ASSERT_TRUE(f.Analysewerte(5, z, 1));
    EXPECT_EQ(z.DynAmortisationInterpoliert, "01.01.2023");
    EXPECT_EQ(z.Tage, "0");
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(AnalyseTest, OhneZahlungenEineMeldungUndKeineZeilen) {
    Form61000& f = Laden();
    f.Command12_Click();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Es müssen erst Zahlungen eingegeben werden."});
    EXPECT_EQ(f.Grid4.Rows(), 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
}

// A rate at which a value leaves the money range ends the analysis with one
// message, and no table of the analysis before stays on show.
TEST_F(AnalyseTest, WertAusserhalbDesGeldbereichsEndetMitEinerMeldung) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2000", -1e11}, {"01.01.2020", 1e11}});
    f.TabStrip1.Auswählen(4);
    f.MiVoru.Text("10");
    f.Command12_Click();
    // The full table has to be there first, otherwise the single row at the end would not prove
    // that it was cleared.
    ASSERT_EQ(f.Grid4.Rows(), 12);
    ASSERT_TRUE(anzeige_.Meldungen().empty());
    // Rates near 1000 % over 20 years mean a factor of about 11^20, or 6.7e20, on 1e11. At 10 %
    // the factor is only about 6.7.
    f.MiVoru.Text("1000");
    f.Command13_Click();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.Grid4.Rows(), 1);
}

TEST_F(AnalyseTest, GrafikDerAnalyse) {
    struct Fall {
        double Betrag;
        const char* Titel;
        double Wert;  // first point of the first series
    };
    // The unit changes only above 1 000 000, so the exact million stays in €. One cent more is
    // shown in thousands, as 1000.00001, and 2 000 000 000 in millions, as 2000.
    for (const Fall& fall : std::vector<Fall>{{1000000, "Angaben in €", 1000000},
                                              {1000000.01, "Angaben in Tausend €", 1000.00001},
                                              {2000000000, "Angaben in Mio. €", 2000}}) {
        Form61000& f = Laden();
        Zahlungen(f, {{"01.01.2023", fall.Betrag}});
        f.TabStrip1.Auswählen(3);
        f.MiVoru.Text("6");
        f.Command12_Click();
        f.Command16_Click();
        EXPECT_EQ(f.Frame.Vorderster(), 9);
        EXPECT_EQ(f.Chart1.Titel(), fall.Titel) << fall.Betrag;
        ASSERT_EQ(f.Chart1.Daten().size(), 11u);
        EXPECT_EQ(f.Chart1.Daten()[0].Beschriftung, " 2 %");
        // The tolerance of 1e-6 is finer than the 0.00001 that the extra cent leaves after
        // division by 1000, so a point rounded to 1000 would fail.
        EXPECT_NEAR(f.Chart1.Daten()[0].Werte[0], fall.Wert, 1e-6) << fall.Betrag;
        EXPECT_EQ(f.Chart1.Spaltenbeschriftung(1), "Kumulierte Zahlungen");
        EXPECT_EQ(f.Chart1.Spaltenbeschriftung(2), "Kum.Barwert");
        EXPECT_EQ(f.Chart1.Diagrammtyp(), Liniendiagramm::Linie2D);
        EXPECT_EQ(f.Chart1.Hintergrundrahmen(), Diagrammrahmen::DickInnen);
        f.Command18_Click();
        EXPECT_EQ(f.Frame.Vorderster(), 8);
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(AnalyseTest, GrafikDesBarwerts) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}});
    f.TabStrip1.Auswählen(3);
    f.Grafik_Click();
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Es ist nur 1 Zahlung vorhanden. Eine Grafikanzeige ist daher nicht möglich."});
    EXPECT_EQ(f.Frame.Vorderster(), 4);

    anzeige_.Leeren();
    // The cumulative payments are 1 000 600, 1 000 100 and 1 000 107. The second, divided by 1000,
    // is the 1000.1 expected at point 1.
    Zahlungen(f, {{"01.01.2023", 1000600}, {"01.01.2024", -500}, {"01.01.2025", 7}});
    f.Abzins2.Text("10");
    f.TabStrip1.Auswählen(4);
    f.Grafik_Click();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Frame.Vorderster(), 7);
    EXPECT_EQ(f.Chart.Titel(), "Angaben in Tausend €") << "cumulative payments of the last row but one";
    ASSERT_EQ(f.Chart.Daten().size(), 3u);
    EXPECT_EQ(f.Chart.Daten()[0].Beschriftung, std::string(12, ' ') + " 2023");
    EXPECT_NEAR(f.Chart.Daten()[1].Werte[0], 1000.1, 1e-9);
    EXPECT_EQ(f.Chart.Spaltenbeschriftung(2), "Kum.Vermögensendwert");
    f.Command5_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 4);

    // The last cumulative sum, 1 000 005, is above the threshold and the one before it is not. The
    // title in € therefore also shows that the last row does not choose the unit.
    Zahlungen(f, {{"01.01.2023", 1000000}, {"01.01.2024", 5}});
    f.TabStrip1.Auswählen(3);
    f.Grafik_Click();
    EXPECT_EQ(f.Chart.Titel(), "Angaben in €") << "exactly 1 000 000: the thresholds are strict";
    EXPECT_EQ(f.Chart.Spaltenbeschriftung(2), "Kum.Barwert");
}

}  // namespace
}  // namespace voru::test
