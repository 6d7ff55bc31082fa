// Present value, final value and the amortisation dates, and the present value
// at every year end.

#include <limits>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "calculators/effective_interest/wertfaktor.h"
#include "engines/laufzeit.h"

namespace voru::test {
namespace {

using BarwertTest = EffektivzinsTest;

// Checks the pane that discounts a payment series to a date (tab 3) or compounds it to the last
// payment (tab 4), and the year-end table opened from it through Combo7. A test enters payments
// and a rate in Abzins2, and selecting the tab runs the calculation, so fields must be set before
// the tab. Results are read back as shown text from Grid3, grid6 and the captions. Failed
// calculations must leave one message, Berechnungsabbruch at 1 and no earlier result on show.
// Loops unload the windows between cases.
const QColor kHellgelb(255, 255, 192);

// True only if each cell of the row has the highlight colour. CellBackColor yields an optional,
// and one without a value compares unequal to the colour, so an uncoloured cell makes the row
// count as not yellow.
bool ZeileGelb(const Tabelle& g, int zeile) {
    for (int s = 0; s < g.Cols(); ++s)
        if (g.CellBackColor(zeile, s) != kHellgelb) return false;
    return true;
}

TEST_F(BarwertTest, BeispielDesBarwerts) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.Abzins2.Text("10");
    f.TabStrip1.Auswählen(3);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_EQ(f.Ansichtsnummer, 1);
    // The test never enters this date; it is that of the first payment.
    EXPECT_EQ(f.BarwDatum.Text(), "01.01.2023");
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_TRUE(f.BarwDatum.Visible() && f.Combo7.Visible() && f.Label30.Visible() && f.Label31.Visible());
    ASSERT_EQ(f.Grid3.Rows(), 4);
    EXPECT_EQ(Zeile(f.Grid3, 0),
              (std::vector<std::string>{"Datum", "Zahlung", "kumulierte Zahlungen", "Jahre", "Tage",
                                        "Divisor (Voru=  10 %)", "Barwert", "kumulierter Barwert"}));
    EXPECT_EQ(Zeile(f.Grid3, 1), (std::vector<std::string>{"01.01.2023", "-1.000,00", "-1.000,00", "0", "0",
                                                           "1,00000", "-1.000,00", "-1.000,00"}));
    EXPECT_EQ(Zeile(f.Grid3, 2), (std::vector<std::string>{"01.01.2024", "600,00", "-400,00", "1", "0", "1,10000",
                                                           "545,45", "-454,55"}));
    EXPECT_EQ(Zeile(f.Grid3, 3), (std::vector<std::string>{"01.01.2025", "600,00", "200,00", "2", "0", "1,21000",
                                                           "495,87", "41,32"}));
    EXPECT_EQ(f.Label13.Caption(), "Barwert");
    EXPECT_EQ(f.Label14.Caption(), "41,32");
    EXPECT_EQ(f.DynAmor.Caption(), "01.01.2025");
    EXPECT_EQ(f.StatAmor.Caption(), "01.01.2025");
    // The discounted sum goes from -454.55 on 01.01.2024 to 41.32 on 01.01.2025. Spread evenly
    // over the 366 days, zero is reached after 366 * 454.55 / 495.87 = 335.5 days, rounded to 336,
    // which is 02.12.2024.
    EXPECT_EQ(f.Dynamorinterpoliert.Caption(), "02.12.2024");
    EXPECT_EQ(f.Label12.Caption(), "Die Investition / Anlage ist vorteilhaft.");
    // The highlight marks the row in which the discounted sum turns, here the last one.
    EXPECT_TRUE(ZeileGelb(f.Grid3, 3));
    EXPECT_FALSE(f.Grid3.CellBackColor(2, 0).has_value());
    EXPECT_EQ(f.Grid3.Row(), 0);
    EXPECT_EQ(f.Grid3.Col(), 0);
    // The filled rows leave out the caption, while Barwertzeilen includes it.
    EXPECT_EQ(f.Barwertgefüllt, 3);
    EXPECT_EQ(f.Barwertzeilen, 4);
    EXPECT_EQ(f.Barwertspalten, 8);
}

TEST_F(BarwertTest, SpäteresBarwertdatumUndEndwert) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.Abzins2.Text("10");
    // This date lies after the first payment, so tab 3 drops that payment and lists two. The grid
    // still has four rows: caption, two payments and the empty one.
    f.BarwDatum.Text("01.06.2023");
    f.TabStrip1.Auswählen(3);
    EXPECT_FALSE(f.Frame1.Visible());
    ASSERT_EQ(f.Grid3.Rows(), 4);
    EXPECT_EQ(f.Grid3.TextMatrix(1, 0), "01.01.2024") << "the first payment is not listed";
    EXPECT_EQ(f.Grid3.TextMatrix(3, 0), "") << "one empty row at the end";

    // The rate is typed with a decimal comma, but the column caption shows it with a point.
    f.Abzins2.Text("5,5");
    f.TabStrip1.Auswählen(4);
    EXPECT_EQ(f.Ansichtsnummer, 2);
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_FALSE(f.BarwDatum.Visible() || f.Combo7.Visible());
    EXPECT_EQ(f.Grid3.TextMatrix(0, 5), "Faktor (Voru=  5.5 %)");
    EXPECT_EQ(f.Grid3.TextMatrix(0, 7), "kum. Vermögensendwert");
    f.Abzins2.Text("10");
    // Selecting the tab that is already in front calculates again with the new rate. The first
    // payment is back in row 1, so the later present-value date does not shorten the final value:
    // -1210 + 660 + 600 = 50.
    f.TabStrip1.Auswählen(4);
    EXPECT_EQ(f.Grid3.TextMatrix(1, 5), "1,21000") << "720 days to the last payment";
    EXPECT_EQ(f.Grid3.TextMatrix(3, 5), "1,00000");
    EXPECT_EQ(f.Label13.Caption(), "Vermögensendwert");
    EXPECT_EQ(f.Label14.Caption(), "50,00");
}

// Expected captions for one series. The test sets the rate to 0, so discounted and plain sums are
// equal and Dyn and Stat agree in each case; only the interpolated date can differ.
struct Amortisationsfall {
    const char* Name;
    std::vector<Zahlung> Zahlungen;
    std::string Dyn, Stat, Interpoliert;
    bool Vorteilhaft;
    int GelbeZeile;  // 0: none
};

TEST_F(BarwertTest, Amortisationsfälle) {
    // What counts is the last change from below zero to zero or more. In the third series the sums
    // are -100, 0, -50 and 50, so the zero in row 2 is passed over and row 4 is marked. Half of
    // the 365 days of 2025 is 182.5, taken as 183, which gives 03.07.2025. A series that starts at
    // or above zero has no turn, hence no interpolated date and no yellow row. A final sum of
    // exactly zero still counts as advantageous.
    const std::vector<Amortisationsfall> fälle = {
        {"both sums stay below zero", {{"01.01.2023", -1000}, {"01.01.2024", 100}}, "Keine", "Keine", "Keine", false, 0},
        {"non-negative from row 1",
         {{"01.01.2023", 100}, {"01.01.2024", -50}},
         "01.01.2023",
         "01.01.2023",
         "Keine",
         true,
         0},
        {"zero reached, left and reached again",
         {{"01.01.2023", -100}, {"01.01.2024", 100}, {"01.01.2025", -50}, {"01.01.2026", 100}},
         "01.01.2026",
         "01.01.2026",
         "03.07.2025",  // 182.5 days round up
         true,
         4},
        // -0,00 and 0,00 as shown: no slope, the amortisation row's date.
        {"equal shown values", {{"01.01.2023", -0.004}, {"01.01.2024", 0.004}}, "01.01.2024", "01.01.2024",
         "01.01.2024", true, 2},
        // Two payments of one day: no days to spread over.
        {"same day", {{"01.01.2023", -100}, {"01.01.2023", 150}}, "01.01.2023", "01.01.2023", "01.01.2023", true, 2},
    };
    for (const auto& fall : fälle) {
        Form61000& f = Laden();
        Zahlungen(f, fall.Zahlungen);
        f.Abzins2.Text("0");
        f.TabStrip1.Auswählen(3);
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name;
        EXPECT_EQ(f.DynAmor.Caption(), fall.Dyn) << fall.Name;
        EXPECT_EQ(f.StatAmor.Caption(), fall.Stat) << fall.Name;
        EXPECT_EQ(f.Dynamorinterpoliert.Caption(), fall.Interpoliert) << fall.Name;
        EXPECT_EQ(f.Label12.Caption(), fall.Vorteilhaft ? "Die Investition / Anlage ist vorteilhaft."
                                                        : "Die Investition / Anlage ist nicht vorteilhaft.")
            << fall.Name;
        // Checks each row, not just the expected one, so a second highlighted row would fail as
        // well.
        for (int z = 1; z < f.Grid3.Rows(); ++z) EXPECT_EQ(ZeileGelb(f.Grid3, z), z == fall.GelbeZeile) << fall.Name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

TEST_F(BarwertTest, LangeReiheBlättertZumEnde) {
    // The two counts sit on either side of the limit: with 16 payments the grid stays at its first
    // row, with 17 it scrolls.
    for (const int anzahl : {16, 17}) {
        Form61000& f = Laden();
        // The date texts are all stored before the first c_str() is taken, because a later
        // push_back could move the strings and leave pointers dangling. The vector also stays
        // alive as long as the payments built from it.
        std::vector<std::string> daten;
        for (int j = 0; j < anzahl; ++j) daten.push_back(DatumText({1, 1, 2001 + j}));
        std::vector<Zahlung> zahlungen;
        for (const std::string& d : daten) zahlungen.push_back({d.c_str(), 100});
        Zahlungen(f, zahlungen);
        f.TabStrip1.Auswählen(3);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.Barwertgefüllt, anzahl);
        if (anzahl > 16) {
            EXPECT_GT(f.Grid3.TopRow(), 1) << "scrolled towards the last row";
        } else {
            EXPECT_EQ(f.Grid3.TopRow(), 1);
        }
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

TEST_F(BarwertTest, OhneZahlungen) {
    Form61000& f = Laden();
    f.TabStrip1.Auswählen(3);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Es müssen erst Zahlungen eingegeben werden."});
    // Without payments the calculation is marked as aborted, and the user is put back on tab 1
    // with the cursor in the date field, ready to enter one.
    EXPECT_EQ(f.Berechnungsabbruch, 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_TRUE(f.Zahlungen.Begdatum.hasFocus());
}

TEST_F(BarwertTest, UnlesbarerZinsGibtDieFehlermeldung) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.Abzins2.Text("-");
    f.TabStrip1.Auswählen(3);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    // The failure path has to close the work files too, or they would still be open for the next
    // calculation.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // A rate of -100 % or below has no factor: the same message, no crash.
    anzeige_.Leeren();
    f.Abzins2.Text("-200");
    f.TabStrip1.Auswählen(4);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
}

TEST_F(BarwertTest, GescheiterteRechnungZeigtKeinFrüheresErgebnis) {
    // Tab 4 after another pane, and leaving the rate field on pane 4.
    for (const bool feld : {false, true}) {
        Form61000& f = Laden();
        Zahlungen(f, kInvestition);
        f.Abzins2.Text("10");
        f.TabStrip1.Auswählen(3);
        ASSERT_EQ(f.Label14.Caption(), "41,32");
        // Moves to another pane first, so that tab 4 is entered from elsewhere. The front pane is
        // then remembered, because a failed calculation must not bring its own pane forward.
        if (!feld) f.TabStrip1.Auswählen(2);
        const int vorn = f.Frame.Vorderster();
        // Messages accumulate, so the list is emptied just before the failing step and the
        // comparison below sees that step's message alone.
        anzeige_.Leeren();
        f.Abzins2.Text("-");
        if (feld) {
            f.Abzins2_LostFocus();
        } else {
            f.TabStrip1.Auswählen(4);
        }
        const char* fall = feld ? "Abzins2" : "tab 4";
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall;
        EXPECT_EQ(f.Berechnungsabbruch, 1) << fall;
        EXPECT_EQ(f.Frame.Vorderster(), vorn) << fall;
        EXPECT_EQ(f.Grid3.Rows(), 1) << fall;
        // The captions held a valid result, 41,32 among them, before the failing step; each has to
        // be blank now.
        for (const Bezeichnung* b : {&f.DynAmor, &f.StatAmor, &f.Dynamorinterpoliert, &f.Label14, &f.Label12})
            EXPECT_EQ(b->Caption(), "") << fall;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// Payments and rates whose values are no number or leave the money range
// take the failure path with one message: no "Inf", no "NaN", no verdict.
TEST_F(BarwertTest, KeinWertAusserhalbDesGeldbereichs) {
    struct Fall {
        const char* Name;
        std::vector<Zahlung> Zahlungen;
        const char* Zins;
        int Tab;
    };
    // The cases leave the range in different ways. Twice 1e308 overflows a double to infinity. NaN
    // comes in as a payment. In the third, the payments already add up to -1e17 after two rows,
    // though none is larger than 9e16. In the last, 20 years at 1000 % multiply 1e12 by 11^20,
    // about 6.7e20.
    const std::vector<Fall> fälle = {
        {"1e308 twice", {{"01.01.2023", 1e308}, {"01.01.2024", 1e308}}, "10", 3},
        {"NaN", {{"01.01.2023", -1000}, {"01.01.2024", std::numeric_limits<double>::quiet_NaN()}}, "10", 3},
        {"sum beyond the range",
         {{"01.01.2023", -5e16}, {"01.01.2024", -5e16}, {"01.01.2025", 9e16}, {"01.01.2026", 9e16}},
         "10",
         4},
        {"final value at 1000 %", {{"01.01.2000", -1e12}, {"01.01.2020", 1e12}}, "1000", 4},
    };
    for (const Fall& fall : fälle) {
        Form61000& f = Laden();
        Zahlungen(f, fall.Zahlungen);
        f.Abzins2.Text(fall.Zins);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(fall.Tab);
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Name;
        EXPECT_EQ(f.Berechnungsabbruch, 1) << fall.Name;
        EXPECT_EQ(f.Grid3.Rows(), 1) << fall.Name;
        for (const Bezeichnung* b : {&f.Label14, &f.Label12, &f.DynAmor}) EXPECT_EQ(b->Caption(), "") << fall.Name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// The factor compounds over full years of 360 days and adds simple interest for the rest. 540 days
// at 10 % are one year and 180 days: 1.1 * (1 + 0.1 * 180 / 360) = 1.1 * 1.05.
TEST_F(BarwertTest, Wertfaktor) {
    EXPECT_DOUBLE_EQ(Wertfaktor(0, 0.1), 1);
    EXPECT_NEAR(Wertfaktor(720, 0.1), 1.21, 1e-12);
    EXPECT_NEAR(Wertfaktor(540, 0.1), 1.1 * 1.05, 1e-12);
    // At -200 % the yearly base is -1, and its square over two years is 1, which looks like a
    // valid factor. Checking only the result would miss it.
    EXPECT_THROW(Wertfaktor(720, -2), Laufzeitfehler);
    // Half a year at -200 % gives 1 - 2 * 0.5 = 0, by which no payment can be divided.
    EXPECT_THROW(Wertfaktor(180, -2), Laufzeitfehler) << "a factor of zero";
}

TEST_F(BarwertTest, SortierungNachTab3FolgtDieMarkierung) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2025", 600}, {"01.01.2023", -1000}, {"01.01.2024", 600}});
    f.Zahlungen.List1.Selected(0, true);  // the line of 01.01.2025
    f.TabStrip1.Auswählen(3);
    ASSERT_EQ(f.Zahlungen.List1.ListCount(), 3);
    EXPECT_EQ(f.Zahlungen.List1.List(0).substr(0, 10), "01.01.2023") << "the list shows the sorted file";
    EXPECT_TRUE(f.Zahlungen.List1.Selected(2));
    // The answer to the deletion's question is queued before the click that asks it.
    anzeige_.Antworten({Antwort::Ja});
    f.Zahlungen.Löschen_Click();
    const auto sätze = SätzeLesen("ZahlungenT");
    ASSERT_EQ(sätze.size(), 2u);
    EXPECT_EQ(sätze[0].Datum, "01.01.2023");
    EXPECT_EQ(sätze[1].Datum, "01.01.2024") << "the marked payment was deleted, not the one now in its line";
}

TEST_F(BarwertTest, VerlassenDerFelderRechnetNeu) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.Abzins2.Text("10");
    f.TabStrip1.Auswählen(3);
    // Written straight to the work file, past the form, so the form meets this payment only when
    // leaving a field calculates again.
    SätzeAnhängen("ZahlungenT", {Zahlungssatz("01.01.2022", -1, "")});
    f.Abzins2.Text("0");
    f.Abzins2_LostFocus();
    EXPECT_EQ(f.Grid3.TextMatrix(1, 0), "01.01.2023") << "the present-value date stays; the earlier payment is skipped";
    EXPECT_EQ(f.Zahlungen.List1.List(0).substr(0, 10), "01.01.2022") << "sorted, the list rebuilt";
    EXPECT_EQ(f.Label14.Caption(), "200,00");
    // Moving the date back to the added payment brings its -1 into the sum: 200 becomes 199.
    f.BarwDatum.Text("01.01.2022");
    f.BarwDatum_LostFocus();
    EXPECT_EQ(f.Label14.Caption(), "199,00");
    f.BarwDatum.Text("01");
    f.BarwDatum_LostFocus();
    EXPECT_EQ(f.Label14.Caption(), "199,00") << "fewer than three characters: nothing";
}

TEST_F(BarwertTest, Jahrestabelle) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"31.12.2023", 600}, {"01.01.2025", 600}});
    f.Abzins2.Text("0");
    f.TabStrip1.Auswählen(3);
    // Choosing the second entry of Combo7 builds the year-end table and brings its pane forward.
    f.Combo7.ListIndex(1);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Frame.Vorderster(), 11);
    ASSERT_EQ(f.grid6.Rows(), 7) << "four year ends and two empty rows";
    EXPECT_EQ(Zeile(f.grid6, 0), (std::vector<std::string>{"", "Stichtag", "Barwert", "kum. Zahlungen gesamt",
                                                           "Zahlungen in t", "Delta Barwert", "Zinseffekt in t"}));
    // The table starts at the year end before the present-value date. This row has no earlier year
    // end to compare with, so its change equals the whole value and the interest effect is zero.
    EXPECT_EQ(Zeile(f.grid6, 1),
              (std::vector<std::string>{"", "31.12.2022", "200,00", "200,00", "0,00", "200,00", "0,00"}));
    // Payments in the year are -1000 + 600 = -400, and the value rises from 200 to 600. The rise
    // of 400 and the payments of -400 cancel, which leaves no interest effect, as a rate of 0
    // requires.
    EXPECT_EQ(Zeile(f.grid6, 2), (std::vector<std::string>{"", "31.12.2023", "600,00", "600,00", "-400,00",
                                                           "400,00", "0,00"}))
        << "the payment of 31.12.2023 counts only for earlier year ends";
    EXPECT_EQ(f.grid6.TextMatrix(4, 1), "31.12.2025");
    EXPECT_EQ(f.grid6.TextMatrix(4, 2), "0,00");
    EXPECT_EQ(f.grid6.TextMatrix(5, 1), "");
    EXPECT_EQ(f.grid6.ColWidth(0), 0);
    EXPECT_EQ(f.grid6.ColWidth(3), 0);

    f.Command21_Click();
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 3);
    EXPECT_EQ(f.Frame.Vorderster(), 4);
}

TEST_F(BarwertTest, JahrestabelleMitZinsUndStichtagAmJahresende) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"31.12.2024", 1210}});
    f.Abzins2.Text("10");
    // With the date on 31.12.2022 the first payment is discounted by one day: 1000 / (1 + 0.1 /
    // 360) = 999.72. The second is exactly two years away and worth 1000, which leaves 0.28. A
    // year later only 1210 / 1.1 = 1100 remains.
    f.BarwDatum.Text("31.12.2022");
    f.TabStrip1.Auswählen(3);
    f.Combo7.ListIndex(1);
    EXPECT_EQ(f.grid6.TextMatrix(1, 1), "31.12.2022") << "a 31 December is the first year end itself";
    EXPECT_EQ(f.grid6.TextMatrix(1, 2), "0,28") << "-1000 one 30/360 day later, 1210 / 1.21";
    EXPECT_EQ(f.grid6.TextMatrix(2, 2), "1.100,00");
}

TEST_F(BarwertTest, ZuLangeJahrestabelle) {
    Form61000& f = Laden();
    // Row 1 is 31.12.2022, so row 310 is 309 years later, 31.12.2331. The payment in 2400 would
    // need rows well past that, and the calculation stops with the message and returns to tab 1.
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2400", 5000}});
    f.Abzins2.Text("1");
    f.TabStrip1.Auswählen(3);
    anzeige_.Leeren();
    f.Combo7.ListIndex(1);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{
                                    "Die Zahlungsreihe ist zu lang. Prüfen Sie das Barwertdatum und die Zahlungstermine !"});
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.grid6.TextMatrix(310, 1), "31.12.2331") << "the table keeps what it has";
}

}  // namespace
}  // namespace voru::test
