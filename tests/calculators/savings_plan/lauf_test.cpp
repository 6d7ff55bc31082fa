// The calculation of tab 2 in the window: the statement in "Kurzform", the
// totals, the effective rate, and the failures that stop it.

#include <QApplication>
#include <filesystem>
#include <functional>

#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"

namespace voru::test {
namespace {

using RechnenTest = SparplanTest;

// Checks one run three ways: the records read back from the Lösungsdatei give the expected row
// count and end balance, the grid gives the texts, and the labels give the totals. Row 0 holds the
// headings, so statement row r shows record r - 1.
TEST_F(RechnenTest, KurzformMitSummen) {
    Form90000& f = Laden();
    Ausfüllen(f);
    f.Command6.Klicken();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");
    const auto staffel = Sätze("Lösungsdatei");
    ASSERT_EQ(f.Staffelzeilen, static_cast<int>(staffel.size()));
    EXPECT_EQ(f.Grid.Rows(), f.Staffelzeilen + 1);
    EXPECT_EQ(f.Grid.Cols(), 5);
    EXPECT_EQ(f.Grid.ColWidth(1), 2000);
    EXPECT_EQ(f.Grid.TextMatrix(0, 2), "Zahlungsbetrag");
    // 7400 + 375 = 7775 is no multiple of 15, the size of a pixel here; the neighbouring
    // whole-pixel widths are 7770 and 7785, hence the tolerance of 15.
    EXPECT_NEAR(f.Grid.Width(), 7400 + 25 * 15, 15) << "base width and 25 pixels, in whole pixels";
    // Row and Col set the current cell, and CellAlignment reads from it. Column 0 stays current
    // when the row changes to the heading below.
    f.Grid.Row(f.Staffelzeilen);
    f.Grid.Col(0);
    EXPECT_EQ(f.Grid.CellAlignment(), Ausrichtung::RechtsMitte);
    f.Grid.Row(0);
    EXPECT_EQ(f.Grid.CellAlignment(), Ausrichtung::MitteMitte);
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Konditionenänderung");
    EXPECT_EQ(f.Grid.TextMatrix(1, 2), "0,00");
    EXPECT_EQ(f.Grid.TextMatrix(2, 1), "Anfangsvermögen");
    EXPECT_EQ(f.Grid.TextMatrix(3, 1), "Zahlung");
    EXPECT_EQ(f.Grid.TextMatrix(f.Staffelzeilen, 1), "Zinstermin");
    // The end date is the first year end: credited there, and once more without interest.
    EXPECT_NE(f.Grid.TextMatrix(f.Staffelzeilen - 1, 3), "0,00");
    EXPECT_EQ(f.Grid.TextMatrix(f.Staffelzeilen, 3), "0,00");
    EXPECT_EQ(f.Grid.TextMatrix(f.Staffelzeilen - 1, 0), f.Grid.TextMatrix(f.Staffelzeilen, 0));
    EXPECT_EQ(f.Grid.TextMatrix(3, 3), "0,00");
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), "2.200,00");
    EXPECT_EQ(f.EV.Caption(), Formatieren(staffel.back().Kontostand, "###,#0.00"));
    EXPECT_TRUE(f.ezins.Visible() && f.Label12.Visible());
    EXPECT_FALSE(f.ezins.Caption().empty());
    EXPECT_EQ(f.Effzinsberechnet, 1);
    // Qt returns null only when no override cursor is left on its stack, so a wait cursor set
    // during the run must have been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The instalment is zero, so the figures can be checked by hand: 1000 paid in, 5 % of it is 50,
// and the end balance is 1050. The dates span a year and a day, but an extra day's interest, about
// 0,14, must not appear.
TEST_F(RechnenTest, DreiSummen) {
    Form90000& f = Laden();
    f.AnfVermögen.Text("1000");
    f.Anfdatum.Text("30.12.2004");
    f.ratdatum1.Text("30.12.2004");
    f.Betrag.Text("0");
    f.Combo1.ListIndex(4);
    f.Voru.Text("5");
    f.Enddatum.Text("31.12.2005");
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), "1.000,00");
    EXPECT_EQ(f.EV.Caption(), "1.050,00");
    EXPECT_EQ(f.Geszins.Caption(), "50,00");
    // Another view choice rebuilds the grid and leaves the totals.
    f.Combo6.ListIndex(0);
    EXPECT_EQ(f.Geszins.Caption(), "50,00");
}

TEST_F(RechnenTest, MethodenwahlNurNachEinerBerechnung) {
    Form90000& f = Laden();
    Ausfüllen(f);
    // The "x" is a marker that no calculation writes. If it survives the method choice, the
    // caption was not touched; if it is gone, the rate was written again.
    f.ezins.Caption("x");
    f.Combo5.ListIndex(0);
    EXPECT_EQ(f.ezins.Caption(), "x") << "nothing computed yet";
    f.TabStrip1.Auswählen(2);
    f.ezins.Caption("x");
    f.Combo5.ListIndex(1);
    EXPECT_NE(f.ezins.Caption(), "x") << "recomputed at once";
    f.Combo3.ListIndex(0);  // loading a data set
    f.ezins.Caption("x");
    f.Combo5.ListIndex(2);
    EXPECT_EQ(f.ezins.Caption(), "x");
}

TEST_F(RechnenTest, EinFehlgeschlagenerSchrittHältDenLaufAn) {
    Form90000& f = Laden();
    Ausfüllen(f);
    f.TabStrip1.Auswählen(2);
    const std::string vorher = f.EV.Caption();
    // The payment file cannot be rebuilt: a folder with content stands there.
    std::filesystem::remove(Daten() / "Zinsstaffel1");
    // The inner folder matters: std::filesystem::remove would delete an empty directory, but fails
    // on one with content.
    std::filesystem::create_directories(Daten() / "Zinsstaffel1" / "x");
    f.Betrag.Text("200");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    // An assertion that ends the test is needed here, because the next lines index the first
    // message.
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << "one message";
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Fehler") << "a machine failure, not an input error";
    EXPECT_NE(anzeige_.Meldungen()[0].Text.find("„Zinsstaffel1“"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.EV.Caption(), vorher) << "nothing shown from stale files";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failure strikes in the middle of the run, so files already opened must be closed on that
    // path too.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // A text the key rules let through but no number: the same trap.
    std::filesystem::remove_all(Daten() / "Zinsstaffel1");
    f.Betrag.Text("-");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
}

// Values that overflow the statement: one message, tab 1, and no figure of
// the run shown, however the value reached the field (typed, pasted, loaded).
TEST_F(RechnenTest, ÜberlaufZeigtKeineZahl) {
    // Each case takes a completely filled form and spoils one part of it; the name only labels a
    // failure.
    struct Fall {
        const char* Name;
        std::function<void(Form90000&)> Ändern;
    };
    // The two large rates differ in kind: 1e38 still fits a 32-bit float, whose maximum is about
    // 3.4e38, while 1e39 does not.
    const std::vector<Fall> fälle = {
        {"99999 % over 150 years", [](Form90000& g) { Hundertfünfzigjahre(g, "99999"); }},
        {"an instalment of 1e308", [](Form90000& g) { g.Betrag.Text("1e308"); }},
        {"a rate of 1e38", [](Form90000& g) { g.Voru.Text("1e38"); }},
        {"a rate beyond 32 bits", [](Form90000& g) { g.Voru.Text("1e39"); }},
        {"a rate change of 1e38",
         [](Form90000& g) {
             g.VoruWDAt[1]->Text("01.06.2005");
             g.Zinsbetrag[1]->Text("1e38");
         }},
        {"an instalment dynamised beyond the cent range",
         [](Form90000& g) {
             g.Check2.Value(1);
             g.Anzahl.Text("1");
             g.Delta.Text("1e6");
         }},
    };
    Form90000& f = Laden();
    for (const Fall& fall : fälle) {
        Ausfüllen(f);
        f.TabStrip1.Auswählen(1);
        // Emptying the labels first means that any text found after the run was written by the
        // failed run, not left by an earlier one.
        f.Gesamtzahlungssumme.Caption("");
        f.EV.Caption("");
        f.Geszins.Caption("");
        fall.Ändern(f);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(2);
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        EXPECT_NE(f.Frame.Vorderster(), 2) << fall.Name;
        for (Bezeichnung* l : {&f.Gesamtzahlungssumme, &f.EV, &f.Geszins})
            EXPECT_EQ(l->Caption(), "") << fall.Name;
        // All cases share one window. A rate change or dynamisation left over could make the next
        // case fail for the wrong reason, and the identical message would hide it.
        f.Check2.Value(0);
        f.VoruWDAt[1]->Text("");
        f.Zinsbetrag[1]->Text("");
    }
}

}  // namespace
}  // namespace voru::test

namespace voru::test {
namespace {

// A window that searches its instalment: the hook of the searching windows.
using Suchfunktion = std::function<Suchergebnis(Sparplan&, const Auswertung&)>;
// One function object shared by the whole program, through which a test reaches the hook of a
// window class that takes no arguments. It starts empty, and calling it then throws
// std::bad_function_call.
Suchfunktion& Testsuche() {
    static Suchfunktion suche;
    return suche;
}
class SuchendesFenster : public Sparplanfenster {
public:
    SuchendesFenster() : Sparplanfenster(Art()) {}
    static Sparplanart Art() {
        Sparplanart a = Form90000::Beschreibung();
        // The lambda captures nothing and looks up Testsuche() at each call, so the search can be
        // exchanged after the window exists.
        a.Suche = [](Sparplan& p, const Auswertung& auswerten) { return Testsuche()(p, auswerten); };
        a.EffzinsMerken = false;
        return a;
    }
};

TEST_F(RechnenTest, SucheÜberRechendurchläufe) {
    int läufe = 0;
    SuchendesFenster* f = nullptr;
    Suchergebnis::Art ausgang = Suchergebnis::Art::Lösung;
    // Captures the locals by reference, so the counter can be read and the outcome changed from
    // outside after the function has been stored.
    const auto suche = [&](Sparplan& plan, const Auswertung& auswerten) {
        Suchergebnis e;
        for (double rate : {50.0, 150.0}) {
            plan.Sparrate = rate;
            ++läufe;
            // Each trial overwrites the refusal of the one before, so the result carries only that
            // of the 150 run.
            e.Verweigerung = auswerten(plan);
        }
        e.Ausgang = ausgang;
        return e;
    };
    Testsuche() = suche;
    f = &Fenster::Instanz<SuchendesFenster>();
    f->Zeigen();
    Ausfüllen(*f);
    f->TabStrip1.Auswählen(2);
    // Two trials per search: a count of 2 also shows that the window called the hook just once.
    EXPECT_EQ(läufe, 2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f->Frame.Vorderster(), 2);
    EXPECT_DOUBLE_EQ(f->Letzterplan.Sparrate, 150);
    EXPECT_EQ(f->Grid.TextMatrix(3, 2), "150,00") << "the statement of the last trial";
    EXPECT_EQ(f->Effzinsberechnet, 1) << "set by the successful search";
    const std::string ev = f->EV.Caption();
    // The installed search sees this change through its reference, so the same two trials now end
    // without a solution.
    ausgang = Suchergebnis::Art::KeineLösung;
    f->TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kKeineLösungText});
    EXPECT_EQ(f->Eingabefehler, 1);
    EXPECT_EQ(f->TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f->EV.Caption(), ev) << "the totals keep the last solution";
    EXPECT_FALSE(f->ezins.Visible());
    // The stored function refers to locals of this test and would dangle once the test returns, so
    // it must be cleared here.
    Testsuche() = nullptr;
}

}  // namespace
}  // namespace voru::test
