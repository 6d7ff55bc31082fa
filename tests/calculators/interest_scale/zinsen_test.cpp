// The rate conditions of the rate pane.

#include <QApplication>

#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"

namespace voru::test {
namespace {

// The messages are compared character for character. This one has a blank before its full stop and
// the next has none, so the two must not be brought into line.
const char* const kGuthabenlinieNull =
    "Achtung !: Die Guthabenlinie beträgt ´0´ . Somit kommt allein der Guthabenzins2 zur Anwendung.";
const char* const kKreditlinieNull =
    "Achtung !: Die Kreditlinie beträgt ´0´. Somit kommt allein der Kreditzins2 zur Anwendung.";

// Opens the window on its rate pane for each test. Bedingung enters a condition the way a user
// does, through the fields and the save button, so the window's own checks, sorting and file
// writing take part. Its credit arguments default to a line of 5000, which keeps the zero warning
// away from tests that do not ask for it.
class ZinsenTest : public ZinsstaffelTest {
protected:
    void SetUp() override {
        // The base class has to be set up before the window is loaded, and the pane is selected
        // before a field is used.
        ZinsstaffelTest::SetUp();
        f_ = &Laden();
        f_->TabStrip1.Auswählen(2);
    }
    // A condition typed into the fields and taken over.
    void Bedingung(const std::string& datum, const std::string& gut1, const std::string& gut2,
                   const std::string& gutlinie, const std::string& kred1 = "10", const std::string& kred2 = "12",
                   const std::string& kredlinie = "5000") {
        f_->Gültigdatum.Text(datum);
        f_->Gutzins1.Text(gut1);
        f_->Gutzins2.Text(gut2);
        f_->Guthabenlinie.Text(gutlinie);
        f_->Kreditzins1.Text(kred1);
        f_->Kreditzins2.Text(kred2);
        f_->Kreditlinie.Text(kredlinie);
        f_->speichern2.Klicken();
    }
    Form48000* f_ = nullptr;
};

TEST_F(ZinsenTest, HöchstwertDerZinssätze) {
    f_->Gutzins1.SetFocus();
    // Lets Qt deliver the pending focus events before the typing starts.
    QCoreApplication::processEvents();
    f_->Gutzins1.Tippen("1000");
    EXPECT_EQ(f_->Gutzins1.Text(), "");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Maximaler Eingabewert = 999 "});
    anzeige_.Leeren();
    for (const char* gut : {"999", "999,00", "0,5"}) {
        // The limit goes by value, not by length: "999,00" is longer than the refused "1000" and
        // stays.
        f_->Gutzins2.Text(gut);
        EXPECT_EQ(f_->Gutzins2.Text(), gut);
    }
    f_->Kreditzins2.Text(",");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << "a lone comma is no value above the limit";
}

TEST_F(ZinsenTest, ZeileUndSatzEinerBedingung) {
    Bedingung("01.01.2020", "5", "6", "1000", "10,5", "12", "2500,5");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_EQ(f_->List2.ListCount(), 1);
    const std::string zeile = f_->List2.List(0);
    EXPECT_EQ(zeile.size(), 110u);
    // Rates are shown with four decimals and the lines with two, both right-aligned, hence the
    // blank before 10,5000. The offsets are fixed, so a changed column width breaks these checks.
    EXPECT_EQ(zeile.substr(15, 6), "5,0000");
    EXPECT_EQ(zeile.substr(28, 6), "6,0000");
    EXPECT_EQ(zeile.substr(48, 8), "1.000,00");
    EXPECT_EQ(zeile.substr(60, 8), " 10,5000");
    EXPECT_EQ(zeile.substr(88, 18), std::string(10, ' ') + "2.500,50");
    const auto s = Sätze("ZinsstaffelVoru");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Satzart, 2);
    EXPECT_EQ(s[0].Datum, "01.01.2020");
    // The key comes back from the file filled with blanks to ten characters.
    EXPECT_EQ(s[0].Sortdatum, "20200101  ");
    // 5 and 10.5 have exact float values, so an exact comparison holds.
    EXPECT_EQ(s[0].Guthabenzins1, 5.0f);
    EXPECT_EQ(s[0].Kreditzins1, 10.5f);
    EXPECT_EQ(s[0].Guthabenlinie, 1000);
    EXPECT_EQ(s[0].Kreditlinie, 2500.5);
    EXPECT_EQ(s[0].BasisZinssatz2, 1) << "tab 2 selected \"Für den Gesamtkontostand\"";
    EXPECT_EQ(f_->Gültigdatum.Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), &f_->Gültigdatum);
}

TEST_F(ZinsenTest, PrüfungUndWarnungen) {
    // Both lines are 0, but the first warning suppresses the second. A warning does not stop the
    // saving, as the record count shows.
    Bedingung("01.01.2020", "1", "2", "0", "3", "4", "0");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kGuthabenlinieNull}) << "only one warning";
    EXPECT_EQ(Satzanzahl("ZinsstaffelVoru"), 1);
    anzeige_.Leeren();
    Bedingung("01.02.2020", "1", "2", "100", "3", "4", "0");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kKreditlinieNull});
    anzeige_.Leeren();
    Bedingung("01.01.2020", "1", "2", "100");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Das Datum existiert bereits."});
    EXPECT_EQ(QApplication::focusWidget(), &f_->Gültigdatum);
    anzeige_.Leeren();
    // Empty fields are filled with "0" before the check refuses the entry. The count below stays
    // at the 2 records saved with warnings; the duplicate date and this entry add none.
    Bedingung("", "1", "", "100");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUnvollständigText});
    EXPECT_EQ(f_->Gutzins2.Text(), "0") << "the zeros filled in stay";
    EXPECT_EQ(f_->Gültigdatum.Text(), "0");
    EXPECT_EQ(Satzanzahl("ZinsstaffelVoru"), 2);
}

TEST_F(ZinsenTest, BedingungenStehenNachDatum) {
    Bedingung("01.07.2020", "1", "2", "100");
    Bedingung("01.01.2020", "3", "4", "100");
    ASSERT_EQ(f_->List2.ListCount(), 2);
    EXPECT_EQ(f_->List2.List(0).substr(0, 10), "01.01.2020");
    EXPECT_EQ(f_->List2.List(1).substr(0, 10), "01.07.2020");
    // Reads the file as well, because sorting the list alone would leave line and record numbers
    // apart.
    EXPECT_EQ(Sätze("ZinsstaffelVoru")[0].Guthabenzins1, 3.0f);
}

TEST_F(ZinsenTest, BearbeitenUndÄnderungenÜbernehmen) {
    Bedingung("01.01.2020", "1", "2", "100");
    Bedingung("01.02.2020", "3", "4", "100");
    Bedingung("01.03.2020", "5", "6", "100");
    f_->Option1(2).Value(true);
    Bedingung("01.04.2020", "7", "8", "100");
    // While a record is being edited the save button is hidden, and discarding brings it back and
    // empties the fields.
    f_->List2.ListIndex(3);
    f_->Bearbeiten2.Klicken();
    EXPECT_FALSE(f_->speichern2.Visible());
    EXPECT_EQ(f_->Gutzins1.Text(), "7");
    EXPECT_TRUE(f_->Option1(2).Value()) << "the loaded record's choice";
    f_->verwerfen2.Klicken();
    EXPECT_TRUE(f_->speichern2.Visible());
    EXPECT_EQ(f_->Gutzins1.Text(), "");

    // Load the first, make the third current, take the change over: the
    // first record changes, and keeps its date although another has it.
    f_->List2.ListIndex(0);
    f_->Bearbeiten2.Klicken();
    // Moving the current line after loading shows that the change goes to the record that was
    // loaded, not to the line selected at the moment of the click.
    f_->List2.ListIndex(2);
    f_->Gültigdatum.Text("01.02.2020");
    f_->Gutzins1.Text("9");
    f_->Änderungen.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const auto s = Sätze("ZinsstaffelVoru");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].Datum, "01.02.2020");
    EXPECT_EQ(s[0].Guthabenzins1, 9.0f) << "the loaded record, sorted before its twin";
    EXPECT_EQ(s[1].Guthabenzins1, 3.0f);
    EXPECT_EQ(s[2].Guthabenzins1, 5.0f) << "not the current line's";
    EXPECT_EQ(f_->List2.ListCount(), 4);
    EXPECT_TRUE(f_->speichern2.Visible());
}

TEST_F(ZinsenTest, LöschenNachAktuellerZeileUndMarkierung) {
    Bedingung("01.01.2020", "1", "2", "100");
    Bedingung("01.02.2020", "3", "4", "100");
    Bedingung("01.03.2020", "5", "6", "100");
    // The answer is queued before the click because the question is asked while the click is
    // handled.
    anzeige_.Antworten({Antwort::Nein});
    f_->Löschen2.Klicken();
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{
                  "Es ist kein einzelner Datensatz markiert. Sollen alle Datensätze gelöscht werden ?"});
    EXPECT_EQ(Satzanzahl("ZinsstaffelVoru"), 3);

    anzeige_.Leeren();
    // The current line and the marks are separate states. The current line decides which question
    // is asked, the marks decide what is deleted; so even a Yes leaves the three records here.
    f_->List2.ListIndex(1);
    anzeige_.Antworten({Antwort::Ja});
    f_->Löschen2.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Soll die markierte Zahlungsreihe wirklich gelöscht werden ?"});
    EXPECT_EQ(Satzanzahl("ZinsstaffelVoru"), 3) << "a current line without marks deletes nothing";

    f_->List2.ListIndex(0);
    // Marking the first and third lines leaves the middle record, which would expose positions
    // that shift during the deletion.
    f_->List2.Selected(0, true);
    f_->List2.Selected(2, true);
    anzeige_.Antworten({Antwort::Ja});
    f_->Löschen2.Klicken();
    const auto s = Sätze("ZinsstaffelVoru");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Datum, "01.02.2020");
    EXPECT_EQ(f_->List2.ListCount(), 1);
}

}  // namespace
}  // namespace voru::test
