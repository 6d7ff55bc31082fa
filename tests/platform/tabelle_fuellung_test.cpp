// What the grid does per call while it is filled: a column width sizes its
// own column, an alignment or a background set on a range reports that range.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <functional>
#include <utility>
#include <vector>

#include "hilfe/qt_programm.h"
#include "platform/tabelle.h"

namespace voru::test {
namespace {

// Sections put to a size of their own behind the grid's back: a call that
// lays out every section again puts them all back, and a wide grid then
// costs the square of its columns.
TEST(TabelleFüllung, SpaltenbreiteSetztNurIhreSpalte) {
    Programm();
    Tabelle g;
    g.Cols(30);
    g.Rows(40);
    for (int z = 1; z < 40; ++z) g.RowHeight(z, 300);
    g.show();
    QHeaderView& oben = *g.horizontalHeader();
    QHeaderView& links = *g.verticalHeader();
    for (int k = 0; k < oben.count(); ++k) oben.resizeSection(k, 7);
    for (int k = 0; k < links.count(); ++k) links.resizeSection(k, 7);
    int spalten = 0, zeilen = 0;
    QObject::connect(&oben, &QHeaderView::sectionResized, [&] { ++spalten; });
    QObject::connect(&links, &QHeaderView::sectionResized, [&] { ++zeilen; });

    g.ColWidth(5, 1200);
    EXPECT_EQ(spalten, 1) << "one section resized";
    EXPECT_EQ(zeilen, 0) << "no row resized";
    EXPECT_EQ(oben.sectionSize(4), 1200 / 15);
    EXPECT_EQ(oben.sectionSize(3), 7) << "the other columns stay as they are";
    g.ColWidth(0, 600);
    EXPECT_EQ(links.width(), 600 / 15) << "the fixed column is the row header's width";
    EXPECT_EQ(spalten, 1);
    EXPECT_EQ(zeilen, 0);
    EXPECT_EQ(g.ColWidth(5), 1200);
}

// A row's alignment or background is one change of that row, not of the
// whole grid.
TEST(TabelleFüllung, AusrichtungUndHintergrundMeldenNurIhrenBereich) {
    Programm();
    const std::vector<std::pair<const char*, std::function<void(Tabelle&, Ausrichtung)>>> aufrufe = {
        {"CellAlignment", [](Tabelle& g, Ausrichtung a) { g.CellAlignment(a); }},
        {"CellBackColor", [](Tabelle& g, Ausrichtung a) { g.CellBackColor(255, 255, 100 + static_cast<int>(a)); }},
    };
    for (const auto& [name, setzen] : aufrufe) {
        Tabelle g;
        g.Cols(6);
        g.Rows(10);
        // Each change as model rows and columns: top, left, bottom, right.
        std::vector<std::vector<int>> meldungen;
        QObject::connect(g.model(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& a, const QModelIndex& b) {
                             meldungen.push_back({a.row(), a.column(), b.row(), b.column()});
                         });
        const auto bereich = [&](int z1, int s1, int z2, int s2) {
            EXPECT_EQ(meldungen, (std::vector<std::vector<int>>{{z1, s1, z2, s2}})) << name;
            meldungen.clear();
        };
        g.FillStyle(Füllart::Wiederholen);
        g.Row(4);
        g.Col(0);
        g.ColSel(5);
        setzen(g, Ausrichtung::RechtsMitte);
        bereich(3, 0, 3, 4);  // the body of grid row 4; column 0 is the row header
        g.Row(2);
        g.Col(3);
        g.RowSel(5);
        g.ColSel(4);
        setzen(g, Ausrichtung::MitteMitte);
        bereich(1, 2, 4, 3);
        g.FillStyle(Füllart::Einzeln);
        g.Row(7);
        g.Col(2);
        g.ColSel(5);
        setzen(g, Ausrichtung::LinksMitte);
        bereich(6, 1, 6, 1);
        g.Row(0);
        g.Col(0);
        g.ColSel(5);
        g.FillStyle(Füllart::Wiederholen);
        setzen(g, Ausrichtung::MitteMitte);
        EXPECT_TRUE(meldungen.empty()) << name << ": the caption row is drawn by the header";
    }
}

}  // namespace
}  // namespace voru::test
