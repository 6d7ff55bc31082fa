// Rows whose texts a source writes on first need: every text reads as if the
// source had written all rows at once, and a row is written once at most.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "hilfe/qt_programm.h"
#include "platform/tabelle.h"

namespace voru::test {
namespace {

// A source that writes "z.s" into each cell and counts the rows it wrote.
struct Zählquelle {
    std::shared_ptr<std::vector<int>> Geschrieben = std::make_shared<std::vector<int>>();
    Tabelle::Zeilenquelle Quelle(const std::string& vorsatz = "") const {
        return [g = Geschrieben, vorsatz](int zeile, std::span<std::string> zellen) {
            g->push_back(zeile);
            for (std::size_t s = 0; s < zellen.size(); ++s)
                zellen[s] = vorsatz + std::to_string(zeile) + "." + std::to_string(s);
        };
    }
};

Tabelle& Gitter(Tabelle& g, int zeilen, int spalten) {
    g.Rows(zeilen);
    g.Cols(spalten);
    return g;
}

TEST(TabelleNachlieferung, LesenUndSchreibenHolenDieZeileEinmal) {
    Programm();
    Tabelle g;
    Gitter(g, 101, 3);
    g.TextMatrix(0, 1, "Kopf");
    Zählquelle q;
    g.ZeilenNachliefern(1, 100, q.Quelle());
    EXPECT_TRUE(q.Geschrieben->empty()) << "nothing is written before it is needed";
    EXPECT_EQ(g.OffeneZeilen(), 100);

    EXPECT_EQ(g.TextMatrix(7, 2), "7.2");
    EXPECT_EQ(g.TextMatrix(7, 0), "7.0");
    EXPECT_EQ(g.TextMatrix(0, 1), "Kopf") << "rows outside the range keep their texts";
    EXPECT_EQ(*q.Geschrieben, std::vector<int>{7});

    // A written cell of an open row keeps its text, the row's others come
    // from the source.
    g.TextMatrix(9, 1, "eigen");
    EXPECT_EQ(g.TextMatrix(9, 1), "eigen");
    EXPECT_EQ(g.TextMatrix(9, 2), "9.2");
    g.Row(12);
    g.Col(1);
    EXPECT_EQ(g.Text(), "12.1");
    EXPECT_EQ(*q.Geschrieben, (std::vector<int>{7, 9, 12}));
    EXPECT_EQ(g.OffeneZeilen(), 97);
}

// What ends or changes the grid's layout: a new column count has every open
// row written first, Clear() and fewer rows leave the rows they drop unwritten,
// a new source has the old one write its rows outside the new range.
TEST(TabelleNachlieferung, AufbauÄnderungen) {
    Programm();
    {
        Tabelle g;
        Gitter(g, 6, 3);
        Zählquelle q;
        g.ZeilenNachliefern(1, 5, q.Quelle());
        g.Cols(4);
        EXPECT_EQ(q.Geschrieben->size(), 5u);
        EXPECT_EQ(g.OffeneZeilen(), 0);
        EXPECT_EQ(g.TextMatrix(3, 2), "3.2");
        EXPECT_EQ(g.TextMatrix(3, 3), "") << "the new column is empty";
    }
    {
        Tabelle g;
        Gitter(g, 6, 3);
        Zählquelle q;
        g.ZeilenNachliefern(1, 5, q.Quelle());
        g.Clear();
        EXPECT_EQ(g.TextMatrix(2, 1), "");
        EXPECT_TRUE(q.Geschrieben->empty());
        EXPECT_EQ(q.Geschrieben.use_count(), 1) << "Clear() lets the source go";
    }
    {
        Tabelle g;
        Gitter(g, 11, 2);
        Zählquelle q;
        g.ZeilenNachliefern(1, 10, q.Quelle());
        g.Rows(4);
        EXPECT_EQ(g.OffeneZeilen(), 3);
        g.Rows(11);
        EXPECT_EQ(g.TextMatrix(8, 1), "") << "a row dropped and added again is empty";
        EXPECT_EQ(g.TextMatrix(3, 1), "3.1");
        EXPECT_EQ(*q.Geschrieben, std::vector<int>{3});
    }
    {
        Tabelle g;
        Gitter(g, 11, 2);
        Zählquelle alt, neu;
        g.ZeilenNachliefern(1, 10, alt.Quelle("a"));
        g.TextMatrix(5, 0);
        g.ZeilenNachliefern(4, 10, neu.Quelle("n"));
        EXPECT_EQ(*alt.Geschrieben, (std::vector<int>{5, 1, 2, 3})) << "the old rows outside the new range";
        EXPECT_EQ(alt.Geschrieben.use_count(), 1);
        EXPECT_EQ(g.TextMatrix(2, 1), "a2.1");
        EXPECT_EQ(g.TextMatrix(5, 1), "n5.1");
    }
}

// The last row lets the source go (it holds a view's records); drawing the
// grid writes the rows it shows, not all of them.
TEST(TabelleNachlieferung, ZeichnenHoltNurDieGezeigtenZeilen) {
    Programm();
    Tabelle g;
    Gitter(g, 1001, 4);
    g.Position(0, 0, 400, 300);
    Zählquelle q;
    {
        const Tabelle::Füllung füllung(g);
        g.ZeilenNachliefern(1, 1000, q.Quelle());
    }
    g.show();
    g.grab();
    QApplication::processEvents();
    ASSERT_FALSE(q.Geschrieben->empty());
    EXPECT_EQ(q.Geschrieben->front(), 1);
    EXPECT_LT(q.Geschrieben->size(), 100u);
    for (int z = 1; z <= 1000; ++z) g.TextMatrix(z, 3);
    EXPECT_EQ(g.OffeneZeilen(), 0);
    EXPECT_EQ(q.Geschrieben->size(), 1000u);
    EXPECT_EQ(q.Geschrieben.use_count(), 1);
    EXPECT_EQ(g.TextMatrix(1000, 3), "1000.3");
}

}  // namespace
}  // namespace voru::test
