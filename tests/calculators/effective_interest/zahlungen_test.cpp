// The payment pane as this calculator uses it: where its list and series differ
// from the interest-scale calculator's.

#include <QTest>
#include <filesystem>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/gemeinsam.h"

namespace voru::test {
namespace {

using ZahlungenTest = EffektivzinsTest;

// An amount of 0 is valid input here, so it must reach both the list and the payment file without
// a message.
TEST_F(ZahlungenTest, NullbetragWirdÜbernommen) {
    Form61000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    z.Begdatum.Text("01.01.2023");
    z.Betrag.Text("0,00");
    z.Speichern.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_EQ(z.List1.ListCount(), 1);
    EXPECT_EQ(z.List1.List(0), Zahlungszeile("01.01.2023", 0, std::string(25, ' '))) << "listed as 0,00";
    ASSERT_EQ(SätzeLesen("ZahlungenT").size(), 1u);

    // An incomplete date that reads as 0 is still refused.
    z.Begdatum.Text("");
    // The flag is set by hand together with the empty date; the valid amount of 5 leaves the date
    // as the reason for the refusal.
    z.DatumUnvollständig = 1;
    z.Betrag.Text("5");
    z.Speichern.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Unvollständige Daten. Eine Übernahme ist nicht möglich."});
    // Still the one record from the first half: the refused entry is not appended.
    EXPECT_EQ(SätzeLesen("ZahlungenT").size(), 1u);
}

TEST_F(ZahlungenTest, VorschauMitSechzehnUndSiebzehnZahlungen) {
    Form61000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    Tabelle& g = z.Grid2;
    z.Begdatum.Text("01.01.2023");
    z.Betrag.Text("0,5");
    z.Ratzahl.Text("16");
    z.Speichern.Klicken();
    // Runs what the click has left in the event queue, so that the grid is settled before its
    // scroll position is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(g.Rows(), 17);
    EXPECT_EQ(g.TopRow(), 1) << "sixteen payments are not scrolled";
    EXPECT_EQ(g.TextMatrix(1, 2), ",50") << "the first row keeps its mask";
    EXPECT_EQ(g.TextMatrix(2, 2), "0,50") << "later rows of the first stage show the zero";
    EXPECT_EQ(g.TextMatrix(3, 2), "0,50");
    z.Command4.Klicken();
    z.Ratzahl.Text("17");
    z.Speichern.Klicken();
    QCoreApplication::processEvents();
    ASSERT_EQ(g.Rows(), 18);
    EXPECT_GT(g.TopRow(), 1) << "seventeen are scrolled towards their end";
    z.Command3.Klicken();
    // Seventeen and not thirty-three: the first preview of sixteen was never taken over.
    EXPECT_EQ(z.List1.ListCount(), 17);
    EXPECT_FALSE(z.Frame3.Visible());
}

// The increase "-" is no number, so the series fails at its second stage. The click on Command3,
// which takes a series over in the preview test above, must then find nothing to store.
TEST_F(ZahlungenTest, GescheiterteReiheSchreibtNichts) {
    Form61000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    z.Begdatum.Text("01.01.2023");
    z.Betrag.Text("10");
    z.Ratzahl.Text("2");
    z.Check1.Value(1);
    z.Stufen.Text("2");
    z.Delta.Text("-");
    z.Speichern.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    z.Command3.Klicken();
    EXPECT_EQ(SätzeLesen("ZahlungenT").size(), 0u) << "all or nothing: no first stage alone";
    EXPECT_EQ(z.List1.ListCount(), 0);
    EXPECT_FALSE(z.Frame3.Visible());
}

// Both fields are empty and the method is called directly: the count is filled with 1 although
// there is no interval to reach an end date with.
TEST_F(ZahlungenTest, EnddatumSetztErstDieAnzahl) {
    Form61000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    z.Ratzahl.Text("");
    z.Abstand.Text("");
    z.EnddatumAnzeigen();
    EXPECT_EQ(z.Ratzahl.Text(), "1");
    EXPECT_EQ(z.Datumrech.Caption(), "");
}

TEST_F(ZahlungenTest, BeschreibungWirdBeimBetretenMarkiert) {
    Form61000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    EXPECT_TRUE(z.Beschreibung.FokusMarkieren());
    z.Beschreibung.Text("alt");
    z.Beschreibung.SetFocus();
    QCoreApplication::processEvents();
    // The length of "alt": the whole text is selected.
    EXPECT_EQ(z.Beschreibung.SelLength(), 3);
}

TEST_F(ZahlungenTest, SortierenEinerLeerenListe) {
    Form61000& f = Laden();
    f.Zahlungen.Datumsortieren.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
}

TEST_F(ZahlungenTest, GescheiterterNeuaufbauWirdGemeldet) {
    Form61000& f = Laden();
    // The payment file cannot be opened: the rebuild says so.
    DateiLöschen("ZahlungenT");
    // A directory under the file's name makes the opening fail; the file has to go first, as both
    // cannot share the name.
    std::filesystem::create_directory(Daten() / "ZahlungenT");
    // With an entry inside, the directory cannot be removed as an empty one.
    DateiSchreiben(Daten() / "ZahlungenT" / "x", "x");
    f.Zahlungen.NeuSchreiben();
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
    // The failure path must not leave a file open.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

}  // namespace
}  // namespace voru::test
