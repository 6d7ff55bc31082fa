// How the grid shows its cells: a scrolled body keeps its top row whole below
// the caption row, and a caption cell's text stays clear of the cell's edges.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "hilfe/qt_programm.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"

namespace voru::test {
namespace {

// At the end of the range, whatever the body's height, the top row stands
// whole at the top and the last row whole above the bottom edge.
TEST(TabelleAnsicht, AmEndeBleibtDieObersteZeileGanz) {
    Programm();
    Tabelle g;
    g.Rows(200);
    g.Cols(3);
    for (int z = 1; z < 200; ++z) g.TextMatrix(z, 0, std::to_string(z));
    g.show();
    for (int höhe : {150, 157, 163, 200, 211}) {
        g.resize(300, höhe);
        QCoreApplication::processEvents();
        g.TopRow(199);
        const int oben = g.rowAt(0);
        ASSERT_GE(oben, 0) << höhe;
        EXPECT_EQ(g.rowViewportPosition(oben), 0) << höhe << ": top row " << oben;
        const int letzte = g.model()->rowCount() - 1;
        EXPECT_LE(g.rowViewportPosition(letzte) + g.rowHeight(letzte), g.viewport()->height()) << höhe;
        // The same when the scroll bar is dragged to its end, and after the
        // body has grown while at the end.
        g.verticalScrollBar()->setValue(0);
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        EXPECT_EQ(g.rowViewportPosition(g.rowAt(0)), 0) << höhe;
        g.resize(300, höhe + 5);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.rowViewportPosition(g.rowAt(0)), 0) << höhe + 5;
    }
    // Between the ends scrolling is by whole rows.
    g.TopRow(50);
    EXPECT_EQ(g.rowViewportPosition(g.rowAt(0)), 0);
    EXPECT_EQ(g.TopRow(), 50);
}

// A date a little wider than its caption column is set smaller instead of
// touching the cell's left edge.
TEST(TabelleAnsicht, DatumImKopfMitAbstandZumRand) {
    Programm();
    Tabelle g;
    g.setFont(Standardschrift());  // the windows' font
    g.Rows(3);
    g.Cols(2);
    g.ColWidth(0, 900);
    g.TextMatrix(1, 0, "31.12.2027");
    g.TextMatrix(2, 0, "01.01.2028");
    g.show();
    QCoreApplication::processEvents();
    const QImage bild = g.verticalHeader()->viewport()->grab().toImage();
    ASSERT_GT(bild.width(), 3);
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < 2; ++x) dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_EQ(dunkel, 0) << "text pixels on the two columns by the left edge";
    int text = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) text += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(text, 20) << "the dates are drawn";
}

}  // namespace
}  // namespace voru::test
