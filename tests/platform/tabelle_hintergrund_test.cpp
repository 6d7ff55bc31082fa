// Cells with a background of their own: a highlighted row, caption column
// included.

#include <gtest/gtest.h>

#include "hilfe/qt_programm.h"
#include "platform/tabelle.h"

namespace voru::test {
namespace {

// Colours cells through the current cell and its range, then checks that the colour reaches grid,
// model and row header and goes away with its row or with Clear().
TEST(TabelleHintergrund, ZeileEinfärbenUndLeeren) {
    Programm();
    Tabelle g;
    g.Rows(4);
    g.Cols(3);
    g.FillStyle(Füllart::Wiederholen);
    g.Row(2);
    g.Col(0);
    g.ColSel(2);
    g.CellBackColor(255, 255, 192);
    const QColor gelb(255, 255, 192);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(g.CellBackColor(2, s), gelb) << s;
    EXPECT_FALSE(g.CellBackColor(1, 1).has_value());
    // The caption column draws it too.
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical, Qt::BackgroundRole).value<QColor>(), gelb);
    EXPECT_EQ(g.model()->data(g.model()->index(1, 0), Qt::BackgroundRole).value<QColor>(), gelb);

    g.FillStyle(Füllart::Einzeln);
    g.Row(3);
    g.Col(1);
    g.ColSel(2);
    g.CellBackColor(1, 2, 3);
    EXPECT_EQ(g.CellBackColor(3, 1), QColor(1, 2, 3));
    EXPECT_FALSE(g.CellBackColor(3, 2).has_value()) << "single fill: the current cell only";

    g.Rows(3);
    // Unlike TextMatrix, reading a row out of range gives an empty value here and does not throw.
    EXPECT_FALSE(g.CellBackColor(3, 1).has_value()) << "a row that is gone has none";
    g.Clear();
    // Row 2 survived the shrinking to three rows, so only Clear() can have removed its yellow.
    EXPECT_FALSE(g.CellBackColor(2, 1).has_value());
}

}  // namespace
}  // namespace voru::test
