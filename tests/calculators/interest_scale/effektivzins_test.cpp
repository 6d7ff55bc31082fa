// The effective rate of the statement: its cash flows, the rate by the four
// methods, the sixth tab and the derivation grid.

#include "calculators/common/staffellauf.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/zahlungsreihe.h"

namespace voru::test {
namespace {

using EffektivzinsTest = ZinsstaffelTest;

// A condition record with the same credit rate of 5 on both levels and a limit of 1e9, far above
// the balances used here, so that no test balance crosses it.
Staffelsatz Kondition(const std::string& datum) {
    Staffelsatz s = Staffelzeile(kSatzartKonditionen, datum, 0, 0);
    s.Guthabenzins1 = s.Guthabenzins2 = 5;
    s.Guthabenlinie = 1e9;
    s.BasisZinssatz2 = 2;
    return s;
}

// A statement: one payment of 1000, and the balance on the closing date.
std::vector<Staffelsatz> Anlage(const std::string& schluss, double endstand) {
    // The closing record has the amount 0 and carries only a balance. With an end balance of 1100
    // the statement has therefore earned 100 on its payment of 1000.
    return {Kondition("01.01.2007"), Staffelzeile(kSatzartZahlung, "01.01.2007", 1000, 1000),
            Staffelzeile(kSatzartZinsgutschrift, schluss, 0, endstand)};
}

// Reads back the flows that a click on Command5 has written. The name has no folder, so this
// relies on the window having made the data folder the current one. The file is closed before
// returning, so that it does not count among the open files.
std::vector<Zahlungsreihensatz> Flüsse() {
    Satzdatei f(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    std::vector<Zahlungsreihensatz> s;
    // Record numbers begin at 1 and run up to and including the count.
    for (long i = 1, n = f.Anzahl(); i <= n; ++i) s.push_back(ZahlungsreihensatzLesen(f, i));
    f.Schließen();
    return s;
}

TEST_F(EffektivzinsTest, ZinsJeMethodeMitHerleitung) {
    struct Fall {
        int Methode;  // index of Combo6
        const char* Schluss;
        double Endstand;
        const char* Zins;
        const char* Faktor;  // of the first flow
    };
    // Over a full year all four methods give 10 %. Over the half year the factor is 1.05 and they
    // part: method 0 doubles the 5 % to 10 %, methods 1 and 3 compound to 1.05² = 1.1025, and
    // method 2 counts the 181 days of 365, so 1.05^(365/181) = 1.1033919.
    const std::vector<Fall> fälle = {
        {0, "01.01.2008", 1100, "10,00000", "1,1"},     {1, "01.01.2008", 1100, "10,00000", "1,1"},
        {2, "01.01.2008", 1100, "10,00000", "1,1"},     {3, "01.01.2008", 1100, "10,00000", "1,1"},
        {0, "01.07.2007", 1050, "10,00000", "1,05"},    {1, "01.07.2007", 1050, "10,25000", "1,05"},
        {2, "01.07.2007", 1050, "10,33919", "1,05"},    {3, "01.07.2007", 1050, "10,25000", "1,05"},
    };
    Form48000& f = Laden();
    for (const Fall& fall : fälle) {
        // The test writes the statement itself instead of having it calculated, so the balances
        // are exactly those of the table. The rate follows from the flows alone: the 5 % in the
        // condition record does not appear in the expected 10 %.
        StaffelSchreiben(Anlage(fall.Schluss, fall.Endstand));
        f.Combo6.ListIndex(fall.Methode);
        // Emptied for each case, so that a message left by an earlier one is not charged to this
        // one.
        anzeige_.Leeren();
        f.Command5.Klicken();
        const std::string name = std::to_string(fall.Methode) + " " + fall.Schluss;
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << name;
        EXPECT_EQ(f.ezins.Caption(), fall.Zins) << name;
        EXPECT_EQ(f.Effzisa.Caption(), std::string(fall.Zins) + " %") << name;
        EXPECT_TRUE(f.Label26.Visible() && f.ezins.Visible() && f.Label28.Visible()) << name;
        EXPECT_EQ(f.TabStrip1.Anzahl(), 6) << name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 6) << name;
        // Tab and pane numbers differ here: tab 6 shows pane 8.
        EXPECT_EQ(f.Frame.Vorderster(), 8) << name;

        const Tabelle& g = f.Grid1;
        ASSERT_EQ(g.Rows(), 3) << name;
        ASSERT_EQ(g.Cols(), 6) << name;
        // The field counts the flows only, while Rows also counts the heading: two flows make
        // three rows.
        EXPECT_EQ(f.Herleitungszeilen, 2) << name;
        const std::vector<std::string> köpfe = {"Datum", "Betrag", "Faktor " + std::string(fall.Zins) + " %",
                                                "Vermögensendwert", "kumulierter Vermögensendwert",
                                                "kumulierte Zahlungen"};
        const int breiten[] = {1000, 2000, 2000, 2000, 2000, 2000};
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(g.TextMatrix(0, s), köpfe[s]) << name;
            EXPECT_EQ(g.ColWidth(s), breiten[s]) << name;
        }
        // The columns add up to 1000 + 5 × 2000 = 11000, and 20 × 15 = 300 come on top, which
        // makes 11300. The tolerance is a single step of 15.
        EXPECT_NEAR(g.Width(), 11000 + 20 * 15, 15) << "to the pixel";
        // The first flow grown to the closing date: −1000 × factor.
        const std::string wert = std::string(fall.Faktor) == "1,1" ? "-1.100,00" : "-1.050,00";
        const std::vector<std::string> zeile1 = {"01.01.2007", "-1.000,00", fall.Faktor, wert, wert, "-1.000,00"};
        for (int s = 0; s < 6; ++s) EXPECT_EQ(g.TextMatrix(1, s), zeile1[s]) << name << " column " << s;
        EXPECT_EQ(g.TextMatrix(2, 0), fall.Schluss) << name;
        // The last flow falls on the closing date itself, so it has no time to grow and its factor
        // is 1.
        EXPECT_EQ(g.TextMatrix(2, 2), "1") << name;
        // Column 4 adds up the grown flows: −1100 from the first row and +1100 from the second
        // cancel out. Ending at zero is what makes the rate the right one.
        EXPECT_EQ(g.TextMatrix(2, 4), "0,00") << name << ": the derivation ends at zero";
        // Column 5 adds up the flows without growth, so it ends at the gain: −1000 + 1100 = 100.
        EXPECT_EQ(g.TextMatrix(2, 5), Formatieren(fall.Endstand - 1000, "###,#0.00")) << name;
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
    }
}

TEST_F(EffektivzinsTest, FlüsseSindDieGegenzahlungenUndDerEndstand) {
    Form48000& f = Laden();
    // Six records give three flows. The second condition and the interest credit of 30.06. move no
    // money in or out, so neither may appear.
    StaffelSchreiben({Kondition("01.01.2007"), Staffelzeile(kSatzartZahlung, "01.01.2007", 1000, 1000),
                      Kondition("01.03.2007"), Staffelzeile(kSatzartZinsgutschrift, "30.06.2007", 0, 1020.5),
                      Staffelzeile(kSatzartZahlung, "01.07.2007", 500, 1520.5),
                      Staffelzeile(kSatzartZinsgutschrift, "31.12.2007", 0, 1540.12)});
    f.Command5.Klicken();
    const auto flüsse = Flüsse();
    ASSERT_EQ(flüsse.size(), 3u);
    // Payments change their sign, since money paid in is an outlay for the holder. The balance of
    // the last record closes the series as if it were paid out, and the interest credited on the
    // way is already contained in it.
    const std::vector<std::pair<std::string, double>> erwartet = {
        {"01.01.2007", -1000}, {"01.07.2007", -500}, {"31.12.2007", 1540.12}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(flüsse[i].Datum, erwartet[i].first) << i;
        EXPECT_DOUBLE_EQ(flüsse[i].Betrag, erwartet[i].second) << i;
    }
    EXPECT_EQ(f.Herleitungszeilen, 3);
    EXPECT_FALSE(f.ezins.Caption().empty());
}

TEST_F(EffektivzinsTest, DreißigHerleitungszeilen) {
    Form48000& f = Laden();
    std::vector<Staffelsatz> staffel = {Kondition("01.01.2007")};
    double stand = 0;
    for (int m = 1; m <= 12; ++m)
        for (int tag : {1, 10, 20}) {
            // The size includes the condition record. Nine months give 27 payments and October
            // adds two, which makes 30 records. The break leaves only the inner loop, but the
            // remaining months meet it at their first day.
            if (staffel.size() == 30) break;  // the condition and 29 payments
            // Ten characters of the date and the terminating zero.
            char datum[11];
            std::snprintf(datum, sizeof datum, "%02d.%02d.2007", tag, m);
            stand += 100;
            staffel.push_back(Staffelzeile(kSatzartZahlung, datum, 100, stand));
        }
    // The balance ends 80 above the 2900 paid in, so the flows have both signs and a rate exists.
    staffel.push_back(Staffelzeile(kSatzartZinsgutschrift, "31.12.2007", 0, stand + 80));
    StaffelSchreiben(staffel);
    f.Command5.Klicken();
    // The 29 payments and the closing balance give 30 rows. With the heading row 0 the grid has
    // 31, and row 30 is the last, where the sum must have come down to zero.
    EXPECT_EQ(f.Herleitungszeilen, 30);
    EXPECT_EQ(f.Grid1.Rows(), 31);
    EXPECT_EQ(f.Grid1.TextMatrix(30, 4), "0,00");
}

TEST_F(EffektivzinsTest, TeilweiseGeschriebeneFlüsseErgebenKeinenZins) {
    Form48000& f = Laden();
    // The first two flows alone have a rate (10 %); the third record's date is
    // no date, so the writer fails after them.
    StaffelSchreiben({Kondition("01.01.2007"), Staffelzeile(kSatzartZahlung, "01.01.2007", 1000, 1000),
                      Staffelzeile(kSatzartZahlung, "01.01.2008", -1100, -100),
                      Staffelzeile(kSatzartZahlung, "30.02.2008", 100, 0),
                      Staffelzeile(kSatzartZinsgutschrift, "31.12.2008", 0, 0)});
    anzeige_.Leeren();
    f.Command5.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << "one message, the writer's";
    EXPECT_EQ(f.Effektivzinstext, "");
    EXPECT_EQ(f.ezins.Caption(), "");
    EXPECT_FALSE(f.ezins.Visible());
    EXPECT_EQ(f.TabStrip1.Anzahl(), 5) << "no derivation of a partial series";
    // The begun file has to go as well. Left in place, its two complete flows would read like a
    // whole series with a rate of 10 %.
    EXPECT_FALSE(std::filesystem::exists(Daten() / kLösungszahlungsreihe));
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(EffektivzinsTest, NeuerLaufEntferntDieAlteHerleitung) {
    Form48000& f = Laden();
    // Here the statement is not written by the test. Selecting tab 4 calculates it from the
    // payment file, the condition file and the closing date, since the test is about what a new
    // run does to an older derivation.
    SätzeAnhängen(kZahlungsdatei, {Staffelzeile(kSatzartZahlung, "01.01.2007", 1000, 0)});
    SätzeAnhängen(kZinsdatei, {Kondition("01.01.2007")});
    f.Kontodatum.Text("31.12.2007");
    f.TabStrip1.Auswählen(4);
    f.Command5.Klicken();
    // These have to hold first. Without a derivation in place the checks after the second run
    // would pass without showing anything.
    ASSERT_EQ(f.TabStrip1.Anzahl(), 6);
    ASSERT_GT(f.Herleitungszeilen, 0);
    ASSERT_TRUE(f.ezins.Visible());

    f.Kontodatum.Text("30.06.2007");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(4);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Eingabefehler, 0);
    EXPECT_EQ(f.TabStrip1.Anzahl(), 5) << "the derivation of the last statement is gone";
    EXPECT_EQ(f.Herleitungszeilen, 0);
    // Only the heading row is left.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Effzisa.Caption(), "");
    EXPECT_FALSE(f.Label26.Visible() || f.ezins.Visible() || f.Label28.Visible());
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 4);
}

TEST_F(EffektivzinsTest, OhneZinsBleibtNurDerKopf) {
    Form48000& f = Laden();
    // Paid in, and nothing left on the closing date: flows of one sign only.
    StaffelSchreiben(Anlage("31.12.2007", 0));
    anzeige_.Leeren();
    f.Command5.Klicken();
    EXPECT_EQ(f.Effektivzinstext, "");
    EXPECT_EQ(f.Bewertung.Meldung, " Es gibt nur Ein- bzw. nur Auszahlungen. Ein Effektivzinssatz existiert nicht !");
    EXPECT_EQ(f.ezins.Caption(), "");
    // The caption is the rate followed by " %", so an empty rate leaves the bare unit. The column
    // heading below is built the same way and therefore has two blanks in a row.
    EXPECT_EQ(f.Effzisa.Caption(), " %");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << "the derivation has no rate";
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "Faktor  %");
    EXPECT_EQ(f.TabStrip1.Anzahl(), 6) << "the tab is added all the same";
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 6);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(EffektivzinsTest, SechsterReiterKommtEinmalUndGehtMitNeu) {
    Form48000& f = Laden();
    ASSERT_EQ(f.TabStrip1.Anzahl(), 5);
    StaffelSchreiben(Anlage("01.07.2007", 1050));
    f.Combo6.ListIndex(3);
    f.Command5.Klicken();
    // The second click finds the tab already there and must not add another one: the count stays
    // at 6.
    f.Command5.Klicken();
    EXPECT_EQ(f.TabStrip1.Anzahl(), 6);
    EXPECT_EQ(f.TabStrip1.TabCaption(6), "Effektivzinssatz");
    EXPECT_EQ(f.ezins.Caption(), "10,25000");

    // Another method alone changes nothing until the next click.
    f.Combo6.ListIndex(2);
    EXPECT_EQ(f.ezins.Caption(), "10,25000");
    f.Command5.Klicken();
    EXPECT_EQ(f.ezins.Caption(), "10,33919");

    // "Zurück" brings the results back; tab 6 brings the derivation again.
    f.Command14.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_TRUE(f.Grid.Visible());
    f.TabStrip1.Auswählen(6);
    EXPECT_EQ(f.Frame.Vorderster(), 8);

    f.Toolbar1_ButtonClick("Neu");
    EXPECT_EQ(f.TabStrip1.Anzahl(), 5);
    // A statement is written again after "Neu", to show that the removed tab comes back with the
    // next derivation.
    StaffelSchreiben(Anlage("01.07.2007", 1050));
    f.Command5.Klicken();
    EXPECT_EQ(f.TabStrip1.Anzahl(), 6);
}

}  // namespace
}  // namespace voru::test
