// The rate-change editor: the two key guards, sorting, the check before a
// calculation and the marker.

#include <QApplication>

#include "calculators/savings_plan/sparplan_hilfe.h"

namespace voru::test {
namespace {

using ZinsTest = SparplanTest;

TEST_F(ZinsTest, LeereZeilenZuerst) {
    Form90000& f = Laden();
    f.Zinssatzänderungen.Klicken();
    f.VoruWDAt[1]->Text("01.07.2006");
    f.VoruWDAt[2]->Text("01.07.2007");
    // Rows 1 and 2 already hold dates, so row 3 is the first empty one. A key in either cell of
    // row 5 must be refused and send the focus to the date cell of row 3.
    for (Textfeld* zelle : {f.VoruWDAt[5], f.Zinsbetrag[5]}) {
        anzeige_.Leeren();
        zelle->Taste('1');
        EXPECT_EQ(zelle->Text(), "") << "the key is dropped";
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Bitte zuerst die leeren Zeilen ausfüllen."});
        EXPECT_EQ(QApplication::focusWidget(), f.VoruWDAt[3]);
    }
    // A rate cell needs its own date first.
    anzeige_.Leeren();
    // Row 3 directly follows the filled rows, so the guard for empty rows stays quiet here and
    // only the missing date of this row is reported.
    f.Zinsbetrag[3]->SetFocus();
    f.Zinsbetrag[3]->Taste('5');
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Geben Sie zuerst das Datum ein."});
    EXPECT_EQ(QApplication::focusWidget(), f.VoruWDAt[3]);
    EXPECT_EQ(f.Zinsbetrag[3]->Text(), "");
    // Row 1 has no guard but the own date.
    anzeige_.Leeren();
    f.Zinsbetrag[1]->SetFocus();
    f.Zinsbetrag[1]->Taste('4');
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Zinsbetrag[1]->Text(), "4");
    EXPECT_FALSE(f.Image1.Visible()) << "the marker saw the text before the key";
    // Before this second key the cell already holds "4", so now the marker finds a text and
    // appears.
    f.Zinsbetrag[1]->Taste(',');
    EXPECT_TRUE(f.Image1.Visible());
}

TEST_F(ZinsTest, SortierenBeimVerlassenUndBeimBetreten) {
    Form90000& f = Laden();
    f.Zinssatzänderungen.Klicken();
    // The later date goes into row 1 on purpose: only a real swap can satisfy the checks below,
    // and the rate 3 must travel with its date.
    f.VoruWDAt[1]->Text("01.07.2026");
    f.Zinsbetrag[1]->Text("4");
    f.VoruWDAt[2]->Text("01.01.2026");
    f.Zinsbetrag[2]->Text("3");
    f.Zinsbetrag[2]->SetFocus();
    f.VoruWDAt[3]->SetFocus();  // leaving the rate cell sorts
    EXPECT_EQ(f.VoruWDAt[1]->Text(), "01.01.2026");
    EXPECT_EQ(f.Zinsbetrag[1]->Text(), "3");
    EXPECT_EQ(f.VoruWDAt[2]->Text(), "01.07.2026");
    // Entering a date cell sorts first and then selects what stands there.
    f.VoruWDAt[5]->Text("01.01.2020");
    // Row 5 lies beyond two empty rows. Its 2020 date must still reach row 1 and push 01.01.2026
    // down to row 2.
    f.Zinsbetrag[5]->Text("2");
    f.VoruWDAt[2]->SetFocus();
    EXPECT_EQ(f.VoruWDAt[1]->Text(), "01.01.2020");
    EXPECT_EQ(f.VoruWDAt[2]->Text(), "01.01.2026");
    // Ten characters are the whole of "01.01.2026", the text that stands in the cell after the
    // sort.
    EXPECT_EQ(f.VoruWDAt[2]->SelLength(), 10);
    // Clearing the first rate and leaving the cell hides the marker.
    EXPECT_TRUE(f.Image1.Visible());
    f.VoruWDAt[1]->Text("");
    f.Zinsbetrag[1]->SetFocus();
    f.Zinsbetrag[1]->Text("");
    f.Datumsortier.SetFocus();
    // With the 2020 date cleared, 01.01.2026 is the earliest one left and moves up from row 2.
    EXPECT_EQ(f.VoruWDAt[1]->Text(), "01.01.2026");
}

TEST_F(ZinsTest, PrüfungVorDerBerechnung) {
    struct Fall {
        const char* Datum;
        const char* Zins;
        std::string Meldung;
        // True expects the focus in the date cell of row 1, false in its rate cell.
        bool Datumsfeld;
    };
    // The first case uses the start date itself, so a change must lie strictly after it. A rate of
    // "0,0" is refused just like an empty one.
    for (const Fall& fall : std::vector<Fall>{
             {"01.01.2005", "4", "Weitere Zinssätze müssen nach dem Anfangsatum 01.01.2005 liegen.", true},
             {"31.12.2004", "4", "Weitere Zinssätze müssen nach dem Anfangsatum 01.01.2005 liegen.", true},
             {"01.07.2005", "0,0", "Geben Sie den Zinsbetrag ein", false},
             {"01.07.2005", "", "Geben Sie den Zinsbetrag ein", false}}) {
        Form90000& f = Laden();
        Ausfüllen(f);
        f.VoruWDAt[1]->Text(fall.Datum);
        f.Zinsbetrag[1]->Text(fall.Zins);
        f.TabStrip1.Auswählen(2);
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{fall.Meldung}) << fall.Datum << " " << fall.Zins;
        EXPECT_EQ(f.Eingabefehler, 1);
        EXPECT_EQ(f.Frame.Vorderster(), 6);
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 2) << "the tab stays";
        EXPECT_EQ(QApplication::focusWidget(), fall.Datumsfeld ? f.VoruWDAt[1] : f.Zinsbetrag[1]);
        EXPECT_FALSE(std::filesystem::exists("Lösungsdatei"));
        anzeige_.Leeren();
        Fenster::AlleEntladen();
    }
}

TEST_F(ZinsTest, ZinsOhneDatumFälltWeg) {
    Form90000& f = Laden();
    Ausfüllen(f);
    f.VoruWDAt[1]->Text("01.07.2005");
    f.Zinsbetrag[1]->Text("4");
    f.Zinsbetrag[2]->Text("9");
    f.VoruWDAt[3]->Text("01.07.2030");  // after the end date: passes, no effect
    f.Zinsbetrag[3]->Text("8");
    f.TabStrip1.Auswählen(2);
    // The streamed text is evaluated only when the check fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    // Row 3 itself was given the rate 8, so clearing row 2 alone could not empty this cell.
    EXPECT_EQ(f.Zinsbetrag[3]->Text(), "") << "the row without a date was emptied";
    int änderungen = 0;
    // Each match adds 1. Of the three rates entered, 9 has no date and 8 starts after the end
    // date, which leaves only the change on 01.07.2005.
    for (const Staffelsatz& s : Sätze("ZinsstaffelVoru")) änderungen += Beschnitten(s.Vorgang) == "Zinsänderung";
    EXPECT_EQ(änderungen, 1);
}

}  // namespace
}  // namespace voru::test
