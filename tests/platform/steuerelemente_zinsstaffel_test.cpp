// The tab strip, panes, toolbar, month calendar, option controls and grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include "engines/laufzeit.h"
#include "hilfe/qt_programm.h"
#include "platform/monatskalender.h"
#include "platform/optionsfelder.h"
#include "platform/registerleiste.h"
#include "platform/tabelle.h"
#include "platform/werkzeugleiste.h"

namespace voru {
namespace {

using test::Programm;

// Drives the form controls from code and through simulated clicks, and counts the signals that
// come back. Event tests connect a counting lambda after the setup, so only the steps under test
// are counted; grid tests set up cells and sizes through the grid and read them back from it, its
// Qt model and its headers. Tabs, panes and options count from 1, grid rows and columns from 0,
// with row 0 and column 0 shown by the headers; an index out of range throws Laufzeitfehler.
// Programm() runs before each test builds its widgets.
class StaffelSteuerelementTest : public ::testing::Test {
protected:
    void SetUp() override { Programm(); }
};

TEST_F(StaffelSteuerelementTest, RegisterleisteRuftClickAuchOhneWechsel) {
    Registerleiste leiste;
    for (const char* c : {"Zahlungen", "Zinssätze", "Notizen"}) leiste.TabHinzufügen(c);
    int klicks = 0;
    QObject::connect(&leiste, &Registerleiste::Click, [&] { ++klicks; });
    // Adding the tabs has already selected the first one; no call picked it.
    EXPECT_EQ(leiste.Ausgewählt(), 1);
    leiste.Auswählen(1);
    EXPECT_EQ(klicks, 1) << "selecting the selected tab from code runs Click";
    leiste.Auswählen(3);
    EXPECT_EQ(klicks, 2) << "one Click per selection, not two";
    EXPECT_EQ(leiste.Ausgewählt(), 3);
    // Tab 3 is the selected one here, so even losing the selected tab must stay silent. Afterwards
    // only 1 and 2 are valid.
    leiste.TabEntfernen(3);
    EXPECT_EQ(leiste.Anzahl(), 2);
    EXPECT_EQ(klicks, 2) << "removing a tab is no selection";
    EXPECT_THROW(leiste.Auswählen(3), Laufzeitfehler);
    EXPECT_EQ(leiste.TabCaption(2), "Zinssätze");
}

TEST_F(StaffelSteuerelementTest, RegisterleisteMeldetDenKlickDesBenutzers) {
    QWidget fenster;
    Registerleiste leiste(&fenster);
    leiste.Position(0, 0, 400, 200);
    leiste.TabHinzufügen("Eins");
    leiste.TabHinzufügen("Zwei");
    fenster.resize(400, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    int klicks = 0;
    QObject::connect(&leiste, &Registerleiste::Click, [&] { ++klicks; });
    auto* reiter = leiste.findChild<QTabBar*>();
    ASSERT_NE(reiter, nullptr);
    // tabRect counts from 0, so tabRect(1) is the area of tab 2.
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    EXPECT_EQ(leiste.Ausgewählt(), 2);
    EXPECT_EQ(klicks, 1);
    // QTabBar sends currentChanged only when the current tab changes, so this Click cannot rest on
    // that signal.
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(1).center());
    EXPECT_EQ(klicks, 2) << "a click on the selected tab runs Click again";
}

TEST_F(StaffelSteuerelementTest, BereicheKommenNachVornOhneVerborgenZuWerden) {
    QWidget fenster;
    fenster.resize(300, 200);
    Bereiche bereiche(&fenster, 3);
    for (int i = 1; i <= 3; ++i) bereiche(i).Position(10, 10, 200, 150);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    // Pane 1 comes forward twice, each time from behind another pane.
    for (int i : {2, 1, 3, 1}) {
        bereiche.NachVorn(i);
        EXPECT_EQ(bereiche.Vorderster(), i);
        // The panes share one rectangle from (10, 10), 200 by 150, so (50, 50) lies in all three
        // and childAt returns the topmost.
        EXPECT_EQ(fenster.childAt(50, 50), &bereiche(i)) << "pane " << i;
        // isVisible stays true for a covered pane and turns false for a hidden one, so this
        // catches switching by hide and show.
        for (int j = 1; j <= 3; ++j) EXPECT_TRUE(bereiche(j).isVisible()) << "pane " << j;
    }
    EXPECT_THROW(bereiche(4), Laufzeitfehler);
}

TEST_F(StaffelSteuerelementTest, WerkzeugleisteMeldetDenSchlüssel) {
    Werkzeugleiste leiste;
    leiste.SchaltflächeHinzufügen("Neu", "Neue Datei", Werkzeugbild::Neu);
    leiste.SchaltflächeHinzufügen("Auswertungen", "Zinsstaffel berechnen", Werkzeugbild::Auswertungen);
    std::vector<std::string> geklickt;
    QObject::connect(&leiste, &Werkzeugleiste::ButtonClick, [&](const std::string& k) { geklickt.push_back(k); });
    // Clicked in the reverse of the order added, so the keys cannot match by position alone.
    leiste.Klicken("Auswertungen");
    leiste.Klicken("Neu");
    EXPECT_EQ(geklickt, (std::vector<std::string>{"Auswertungen", "Neu"}));
    EXPECT_EQ(leiste.Tooltip("Neu"), "Neue Datei");
    EXPECT_EQ(leiste.Anzahl(), 2);
    EXPECT_THROW(leiste.Klicken("Drucken"), Laufzeitfehler);
}

TEST_F(StaffelSteuerelementTest, MonatskalenderNimmtUndMeldetDenTag) {
    Monatskalender kalender;
    kalender.Value(Datum{29, 2, 2024});
    EXPECT_EQ(kalender.Value(), (Datum{29, 2, 2024}));
    EXPECT_EQ(kalender.monthShown(), 2);
    // Empty until the signal arrives, so a missing DateClick stops at the ASSERT before the value
    // is read.
    std::optional<Datum> gemeldet;
    QObject::connect(&kalender, &Monatskalender::DateClick, [&](const Datum& d) { gemeldet = d; });
    kalender.TagKlicken(Datum{3, 5, 2021});
    ASSERT_TRUE(gemeldet.has_value());
    EXPECT_EQ(*gemeldet, (Datum{3, 5, 2021}));
}

TEST_F(StaffelSteuerelementTest, KontrollkästchenRuftClickBeimSetzenAusDemCode) {
    Kontrollkästchen kasten(nullptr, "Mehrere Zahlungsstufen");
    int klicks = 0;
    QObject::connect(&kasten, &Kontrollkästchen::Click, [&] { ++klicks; });
    kasten.Value(0);
    EXPECT_EQ(klicks, 1) << "also when the value stays the same";
    kasten.Value(1);
    EXPECT_EQ(kasten.Value(), 1);
    kasten.click();
    EXPECT_EQ(kasten.Value(), 0);
    // One each for Value(0), Value(1) and click(), which toggled the box back to 0.
    EXPECT_EQ(klicks, 3);
    EXPECT_THROW(kasten.Value(3), Laufzeitfehler);
}

TEST_F(StaffelSteuerelementTest, OptionsfelderSindExklusivUndAnfangsLeer) {
    QWidget rahmen;
    Optionsfeldgruppe option;
    option.Hinzufügen(1, &rahmen, "Für den Gesamtkontostand");
    option.Hinzufügen(2, &rahmen, "Nur für den das Limit überschreitenden Betrag");
    std::vector<int> klicks;
    QObject::connect(&option, &Optionsfeldgruppe::Click, [&](int i) { klicks.push_back(i); });
    // 0 stands for no option selected, which is why the options themselves start at 1.
    EXPECT_EQ(option.Ausgewählt(), 0);
    option(2).Value(true);
    option(1).Value(true);
    option(1).Value(true);
    EXPECT_EQ(klicks, (std::vector<int>{2, 1, 1})) << "Value true runs Click even when already selected";
    EXPECT_TRUE(option(1).Value());
    EXPECT_FALSE(option(2).Value());
    option(2).click();
    EXPECT_EQ(option.Ausgewählt(), 2);
    EXPECT_EQ(klicks.back(), 2);
    // Switching off the selected option leaves the group with none, although it is exclusive; the
    // selection does not jump to the other option.
    option(2).Value(false);
    EXPECT_EQ(option.Ausgewählt(), 0);
    EXPECT_THROW(option(3), Laufzeitfehler);
}

TEST_F(StaffelSteuerelementTest, TabelleHältZellenBeimWachsenUndPrüftGrenzen) {
    Tabelle grid;
    grid.Cols(3);
    grid.Rows(3);
    grid.TextMatrix(0, 1, "Datum");
    grid.TextMatrix(2, 2, "1.234,50");
    // Both dimensions grow after the texts are set, so a cell must keep its row and column even
    // though the row length changes from 3 to 6.
    grid.Rows(10);
    grid.Cols(6);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Datum");
    EXPECT_EQ(grid.TextMatrix(2, 2), "1.234,50");
    EXPECT_EQ(grid.TextMatrix(9, 5), "");
    grid.Rows(2);
    EXPECT_EQ(grid.Rows(), 2);
    // Valid are now rows 0 to 1 and columns 0 to 5; reading and writing both check this.
    EXPECT_THROW(grid.TextMatrix(2, 0), Laufzeitfehler);
    EXPECT_THROW(grid.TextMatrix(0, 6, "x"), Laufzeitfehler);
    EXPECT_THROW(grid.TextMatrix(-1, 0), Laufzeitfehler);
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), "");
    EXPECT_EQ(grid.Rows(), 2) << "Clear keeps the size";
}

TEST_F(StaffelSteuerelementTest, TabelleMisstInTwipsUndZeigtDieFestenZellenImKopf) {
    Tabelle grid;
    grid.Cols(3);
    grid.ColWidth(0, 400);
    grid.ColWidth(1, 1200);
    grid.ColWidth(2, 1500);
    grid.RowHeight(0, 500);
    grid.Width(3350);
    EXPECT_EQ(grid.ColWidth(1), 1200);
    // Sizes are set in twips at 15 to the pixel, and integer division drops the rest: 400 gives
    // 26, 500 gives 33 and 3350 gives 223.
    EXPECT_EQ(grid.verticalHeader()->width(), 400 / 15) << "the fixed column";
    // Header sections leave out the fixed column, so section 0 is grid column 1.
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 1200 / 15);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 1500 / 15);
    EXPECT_EQ(grid.horizontalHeader()->height(), 500 / 15) << "the fixed row";
    EXPECT_EQ(grid.width(), 3350 / 15);
    grid.TextMatrix(0, 2, "Betrag");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Betrag");
    // Rows was not called, so this relies on a new grid having at least two rows.
    grid.TextMatrix(1, 0, "1");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), "1");
}

TEST_F(StaffelSteuerelementTest, TabelleRichtetAusgewähltenBereichAus) {
    Tabelle grid;
    grid.Cols(3);
    grid.Rows(4);
    grid.FillStyle(Füllart::Wiederholen);
    // The range runs from the current cell to RowSel and ColSel, here rows 1 to 3 and columns 0 to
    // 2, so the current cell is set first.
    grid.Row(1);
    grid.Col(0);
    grid.RowSel(3);
    grid.ColSel(2);
    grid.CellAlignment(Ausrichtung::RechtsMitte);
    // CellAlignment without an argument reads the current cell, so each check has to move there
    // first.
    grid.Row(0);
    grid.Col(0);
    EXPECT_EQ(grid.CellAlignment(), Ausrichtung::LinksMitte) << "outside the range";
    for (int z = 1; z <= 3; ++z)
        for (int s = 0; s <= 2; ++s) {
            grid.Row(z);
            grid.Col(s);
            EXPECT_EQ(grid.CellAlignment(), Ausrichtung::RechtsMitte) << z << "," << s;
        }
    // Without "repeat" only the current cell changes, although a range is selected.
    grid.FillStyle(Füllart::Einzeln);
    grid.Row(1);
    grid.Col(1);
    grid.RowSel(3);
    grid.CellAlignment(Ausrichtung::MitteMitte);
    // Cell (2, 1) lay in the selected range, rows 1 to 3 of column 1, and must still have the
    // alignment of the earlier repeat fill.
    grid.Row(2);
    EXPECT_EQ(grid.CellAlignment(), Ausrichtung::RechtsMitte);
    const QModelIndex zelle = grid.model()->index(0, 0);  // grid cell (1, 1)
    EXPECT_EQ(grid.model()->data(zelle, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
}

// A grid filled inside a Füllung shows what the same calls show without one:
// texts, alignments, column widths and row heights.
TEST_F(StaffelSteuerelementTest, TabelleFüllungZeigtDasGleiche) {
    // One lambda fills both grids, so a difference can only come from the Füllung. It grows the
    // grid after a first text and mixes sizes, ranges and texts.
    const auto füllen = [](Tabelle& grid) {
        grid.Cols(2);
        grid.Rows(3);
        grid.TextMatrix(2, 1, "alt");
        grid.Rows(6);
        grid.Cols(4);
        grid.FillStyle(Füllart::Wiederholen);
        grid.RowHeight(0, 500);
        grid.RowHeight(3, 600);
        grid.WordWrap(true);
        for (int s = 0; s < 4; ++s) grid.ColWidth(s, 900 + 300 * s);
        grid.Row(0);
        grid.Col(0);
        grid.ColSel(3);
        grid.CellAlignment(Ausrichtung::MitteMitte);
        for (int z = 0; z < 6; ++z)
            for (int s = 0; s < 4; ++s) grid.TextMatrix(z, s, std::to_string(z) + "," + std::to_string(s));
        grid.Row(4);
        grid.Col(1);
        grid.ColSel(3);
        grid.CellAlignment(Ausrichtung::RechtsMitte);
        // Comes after the range of row 4, which includes column 2, so the order of cell and column
        // alignment has to survive the Füllung as well.
        grid.ColAlignment(2, Ausrichtung::LinksMitte);
    };
    Tabelle ohne, mit;
    // Both grids are on screen before they are filled, so the one without a Füllung takes the
    // calls while visible.
    ohne.show();
    mit.show();
    füllen(ohne);
    {
        // Two nested on the same grid: the inner one ends first, then the outer, and the grid is
        // compared only after both are gone.
        const Tabelle::Füllung außen(mit);
        const Tabelle::Füllung innen(mit);
        füllen(mit);
    }
    QCoreApplication::processEvents();
    const QAbstractItemModel& a = *ohne.model();
    const QAbstractItemModel& b = *mit.model();
    // The loops below use the bounds of a for b too, so unequal sizes must end the test here.
    ASSERT_EQ(b.rowCount(), a.rowCount());
    ASSERT_EQ(b.columnCount(), a.columnCount());
    for (int z = 0; z < a.rowCount(); ++z)
        for (int s = 0; s < a.columnCount(); ++s)
            for (int rolle : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole)})
                EXPECT_EQ(b.data(b.index(z, s), rolle), a.data(a.index(z, s), rolle)) << z << "," << s;
    for (int s = 0; s < a.columnCount(); ++s) {
        EXPECT_EQ(b.headerData(s, Qt::Horizontal), a.headerData(s, Qt::Horizontal)) << s;
        EXPECT_EQ(mit.horizontalHeader()->sectionSize(s), ohne.horizontalHeader()->sectionSize(s)) << s;
    }
    for (int z = 0; z < a.rowCount(); ++z) {
        EXPECT_EQ(b.headerData(z, Qt::Vertical), a.headerData(z, Qt::Vertical)) << z;
        EXPECT_EQ(mit.verticalHeader()->sectionSize(z), ohne.verticalHeader()->sectionSize(z)) << z;
    }
    // Section 2 is grid row 3, 40 pixels high. A fixed number is needed as well, since two grids
    // wrong in the same way would pass the comparisons.
    EXPECT_EQ(mit.verticalHeader()->sectionSize(2), 600 / 15) << "row 3 keeps its height";
    EXPECT_EQ(mit.verticalHeader()->width(), ohne.verticalHeader()->width());
    EXPECT_EQ(mit.horizontalHeader()->height(), ohne.horizontalHeader()->height());
}

// The grid filled cell by cell outside a Füllung, at its largest: each body
// cell is one change of that cell alone, the caption column is painted by its
// header, and no call lays out the rows again (a per-row header update made a
// statement of 32 500 rows take seconds). Its time is in the benchmark.
TEST_F(StaffelSteuerelementTest, TabelleMit32767ZeilenMeldetJedeZelleAllein) {
    Tabelle grid;
    grid.Position(0, 0, 600, 400);
    grid.Cols(8);
    // Shown and laid out before the signals are connected, so the first layout is not counted.
    grid.show();
    QCoreApplication::processEvents();
    const QAbstractItemModel& m = *grid.model();
    int einfügungen = 0, zurückgesetzt = 0, kopfdaten = 0, zeilengrößen = 0, einzeln = 0, breiter = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++einfügungen; });
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++zurückgesetzt; });
    QObject::connect(&m, &QAbstractItemModel::headerDataChanged, [&] { ++kopfdaten; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        // Equal corners mean a change of exactly one cell.
        ++(a == b ? einzeln : breiter);
    });
    QObject::connect(grid.verticalHeader(), &QHeaderView::sectionResized, [&] { ++zeilengrößen; });
    grid.Rows(32768);
    for (int z = 1; z < 32768; ++z)
        for (int s = 0; s < 8; ++s) grid.TextMatrix(z, s, "12.345,67");
    // The last row cannot stand at the top with a body full of rows above it, so the check below
    // only asks for a top row beyond 32700.
    grid.TopRow(32767);
    QCoreApplication::processEvents();
    EXPECT_EQ(einfügungen, 1) << "the rows come in one insertion";
    EXPECT_EQ(zurückgesetzt, 0);
    // Rows 1 to 32767 times columns 1 to 7, 229369 in all; the writes to column 0 belong to the
    // row header and send no dataChanged.
    EXPECT_EQ(einzeln, 32767 * 7) << "one change per body cell";
    EXPECT_EQ(breiter, 0) << "no change wider than its cell";
    EXPECT_EQ(kopfdaten, 0) << "the caption column is repainted, not walked section by section";
    EXPECT_EQ(zeilengrößen, 0) << "no row laid out again";
    EXPECT_GT(grid.TopRow(), 32700) << "scrolled to the end";
    EXPECT_EQ(grid.TextMatrix(32767, 7), "12.345,67");
}

}  // namespace
}  // namespace voru
