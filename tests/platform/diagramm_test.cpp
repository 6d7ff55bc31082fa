// The line chart and printing a window's image on a landscape page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPdfWriter>
#include <QValueAxis>
#include <memory>
#include <string>
#include <vector>

#include "hilfe/qt_programm.h"
#include "platform/bericht_drucker.h"
#include "platform/diagramm.h"

namespace voru {
namespace {

using test::Programm;

// Records print jobs: the first page's layout and the painted PDF.
class Aufzeichner : public Drucker {
public:
    // Stands in for a real printer: a refusal gives null and a message, otherwise each job paints
    // into its own PDF in memory.
    QPagedPaintDevice* Beginnen(const QString&, const QPageLayout& erste, std::string& fehler) override {
        if (!bereit) {
            fehler = "Es ist kein Drucker eingerichtet.";
            return nullptr;
        }
        layouts.push_back(erste);
        pdf.emplace_back();
        // The buffer writes straight into the last element of pdf. Adding an element can move the
        // others, so a job must be ended before the next one begins.
        puffer_ = std::make_unique<QBuffer>(&pdf.back());
        puffer_->open(QIODevice::WriteOnly);
        gerät_ = std::make_unique<QPdfWriter>(puffer_.get());
        gerät_->setPageLayout(erste);
        return gerät_.get();
    }
    bool Beenden(std::string&) override {
        // The writer goes first because it still refers to the buffer. Releasing both leaves the
        // PDF bytes in the vector for the test to read.
        gerät_.reset();
        puffer_.reset();
        return true;
    }
    bool bereit = true;
    std::vector<QPageLayout> layouts;
    std::vector<QByteArray> pdf;

private:
    // Declared before the writer and after pdf: members are destroyed in reverse order, so even an
    // unfinished job takes down the writer, then the buffer, then the bytes.
    std::unique_ptr<QBuffer> puffer_;
    std::unique_ptr<QPdfWriter> gerät_;
};

std::vector<QLineSeries*> Reihen(QChart* chart) {
    std::vector<QLineSeries*> reihen;
    // A series of another kind would give a null pointer here; the callers rely on line series.
    for (auto* r : chart->series()) reihen.push_back(qobject_cast<QLineSeries*>(r));
    return reihen;
}

class DiagrammTest : public ::testing::Test {
protected:
    void SetUp() override { Programm(); }
    // Runs after a failed assertion too, so the recording printer does not stay in place for the
    // next test.
    void TearDown() override { DruckerErsetzen(nullptr); }
};

// The statement chart: year labels padded with blanks, two series, legend,
// the plot styling the calculators set.
TEST_F(DiagrammTest, ChartShowsTheDataTableWithTitleSeriesNamesLegendAndStyling) {
    Liniendiagramm dia;
    dia.Diagrammtyp(Liniendiagramm::Linie2D);
    dia.Hintergrundfüllung(Diagrammfüllung::Pinsel);
    dia.Hintergrundrahmen(Diagrammrahmen::DickInnen);
    dia.Hintergrundschatten(Diagrammschatten::Schlagschatten);
    dia.Wandpinsel(Diagrammpinsel::Voll);
    dia.Sockelhöhe(200);
    dia.Sockelpinsel(Diagrammpinsel::Voll);
    dia.Titel("Zahlungen + Zinsen in Tausend €");
    dia.Daten({{" 2008            ", {1.0, 1.0}}, {" 2009            ", {2.05, 2.0}}, {" 2010            ", {3.2, 3.0}}});
    dia.LegendeZeigen(true);
    // Columns count from 1, the chart's series from 0. The names are given after the data and must
    // still reach series that already exist.
    dia.Spaltenbeschriftung(1, "kumulierte Zahlungen + Zinsen");
    dia.Spaltenbeschriftung(2, "kumulierte Zahlungen");

    QChart* chart = dia.Chart();
    EXPECT_EQ(chart->title(), "Zahlungen + Zinsen in Tausend €");
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_TRUE(chart->isDropShadowEnabled());
    EXPECT_TRUE(chart->isPlotAreaBackgroundVisible());
    EXPECT_EQ(chart->backgroundPen().width(), 3);
    const auto reihen = Reihen(chart);
    ASSERT_EQ(reihen.size(), 2u);
    EXPECT_EQ(reihen[0]->name(), "kumulierte Zahlungen + Zinsen");
    EXPECT_EQ(reihen[1]->name(), "kumulierte Zahlungen");
    ASSERT_EQ(reihen[0]->count(), 3);
    // Point 1 is the second row, 2009, and point 2 the third, 2010: rows become points and columns
    // become series.
    EXPECT_DOUBLE_EQ(reihen[0]->at(1).y(), 2.05);
    EXPECT_DOUBLE_EQ(reihen[1]->at(2).y(), 3.0);
    EXPECT_NE(reihen[0]->color(), reihen[1]->color());
    // The axis shows the years without the padding, while the data table checked next still has
    // it.
    EXPECT_EQ(dia.Achsenbeschriftungen(), (std::vector<std::string>{"2008", "2009", "2010"}));
    EXPECT_EQ(dia.Daten()[0].Beschriftung, " 2008            ") << "the data table keeps the labels as given";
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_NE(y, nullptr);
    // The data run from 1.0 to 3.2, and the axis must cover both ends so that no part of a line is
    // cut off.
    EXPECT_LE(y->min(), 1.0);
    EXPECT_GE(y->max(), 3.2);

    dia.LegendeZeigen(false);
    EXPECT_FALSE(dia.Chart()->legend()->isVisible());
}

TEST_F(DiagrammTest, CellByCellDataEqualLabelsAndManyPoints) {
    Liniendiagramm dia;
    // The counts create the table; values and labels can then be filled in cell by cell.
    dia.Spaltenanzahl(1);
    dia.Zeilenanzahl(4);
    for (int i = 1; i <= 4; ++i) {
        dia.Zeilenbeschriftung(i, "            2009");  // one year, several plan rows
        dia.Wert(i, 1, 10.0 * i);
    }
    // Row 9 of 4 must not enlarge the table, which the count of four points below confirms.
    dia.Wert(9, 1, 1);  // outside the table: ignored
    dia.Spaltenbeschriftung(1, "Kontostand");
    auto reihen = Reihen(dia.Chart());
    ASSERT_EQ(reihen.size(), 1u);
    EXPECT_EQ(reihen[0]->name(), "Kontostand");
    EXPECT_EQ(reihen[0]->count(), 4);
    EXPECT_EQ(dia.Achsenbeschriftungen(), std::vector<std::string>{"2009"}) << "one year, one label";
    auto* x = qobject_cast<QCategoryAxis*>(dia.Chart()->axes(Qt::Horizontal).front());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->count(), 1);

    // Empty data must also take away the series of the earlier table, not just add none.
    dia.Daten({});
    EXPECT_EQ(Reihen(dia.Chart()).size(), 0u);
}

// Monthly rows from `von` to `bis`, each labelled with its year.
std::vector<Diagrammzeile> Monate(int von, int bis) {
    std::vector<Diagrammzeile> zeilen;
    // Twelve rows to a year and no gaps, so the first row of a year has the index 12 * (year -
    // von). The label positions are checked against that.
    for (int jahr = von; jahr <= bis; ++jahr)
        for (int m = 0; m < 12; ++m) zeilen.push_back({" " + std::to_string(jahr) + std::string(12, ' '), {double(m)}});
    return zeilen;
}

std::vector<std::string> Jahre(int von, int bis, int schritt) {
    std::vector<std::string> j;
    // The last year appears only if a step lands on it: 2000 to 2041 in steps of 5 ends at 2040.
    for (int jahr = von; jahr <= bis; jahr += schritt) j.push_back(std::to_string(jahr));
    return j;
}

// One label at the first point of each year, every year while they fit,
// else every 2nd, 5th, 10th year: never a year skipped unevenly.
TEST_F(DiagrammTest, JahresbeschriftungenInGleichenSchritten) {
    Liniendiagramm dia;
    dia.resize(1400, 500);  // room for the most labels
    struct Fall {
        int von, bis;
        std::vector<std::string> erwartet;
    };
    // At this width 16 labels fit, so 2025 to 2040 keeps each year. The 25 years up to 2049 become
    // 13 labels at step 2. For 42 years step 2 would need 21, so step 5 gives 9; for 150 years
    // step 5 would need 30, so step 10 gives 15.
    const std::vector<Fall> fälle = {
        {2025, 2025, {"2025"}},
        {2025, 2040, Jahre(2025, 2040, 1)},
        {2025, 2049, Jahre(2025, 2049, 2)},
        {2000, 2041, Jahre(2000, 2041, 5)},
        {1900, 2049, Jahre(1900, 2049, 10)},
    };
    for (const Fall& f : fälle) {
        dia.Daten(Monate(f.von, f.bis));
        EXPECT_EQ(dia.Achsenbeschriftungen(), f.erwartet) << f.von << "-" << f.bis;
        auto* x = qobject_cast<QCategoryAxis*>(dia.Chart()->axes(Qt::Horizontal).front());
        ASSERT_NE(x, nullptr);
        ASSERT_EQ(x->count(), static_cast<int>(f.erwartet.size()));
        const QStringList labels = x->categoriesLabels();
        // From 2025 in steps of 2 the second label is 2027 and must stand at 12 * 2 = 24.
        for (int i = 0; i < labels.size(); ++i)
            EXPECT_DOUBLE_EQ(x->endValue(labels[i]), 12.0 * (std::stoi(f.erwartet[static_cast<std::size_t>(i)]) - f.von))
                << "a label at its year's first point";
    }
    // A narrow chart shows fewer years, still in even steps.
    dia.resize(500, 300);
    dia.Daten(Monate(2025, 2049));
    const auto schmal = dia.Achsenbeschriftungen();
    ASSERT_GE(schmal.size(), 2u);
    EXPECT_LT(schmal.size(), 13u);
    const int schritt = std::stoi(schmal[1]) - std::stoi(schmal[0]);
    // For these 25 years step 5 leaves five labels and step 10 three. Which of them fits depends
    // on the font, so both are accepted.
    EXPECT_TRUE(schritt == 5 || schritt == 10) << schritt;
    for (std::size_t i = 1; i < schmal.size(); ++i) EXPECT_EQ(std::stoi(schmal[i]) - std::stoi(schmal[i - 1]), schritt);
}

TEST_F(DiagrammTest, WindowImageIsPrintedOnOneLandscapePagePerCall) {
    auto eigen = std::make_unique<Aufzeichner>();
    // Ownership passes on in the next line; the reference stays usable until TearDown replaces the
    // printer.
    Aufzeichner& drucker = *eigen;
    DruckerErsetzen(std::move(eigen));
    Liniendiagramm dia;
    dia.resize(800, 500);
    dia.Daten({{"2008", {1, 2}}, {"2009", {2, 3}}});
    std::string fehler;
    ASSERT_TRUE(dia.Drucken(&fehler)) << fehler;
    QWidget fenster;
    fenster.resize(600, 400);
    ASSERT_TRUE(FensterDrucken(fenster, &fehler)) << fehler;
    ASSERT_EQ(drucker.layouts.size(), 2u);
    for (const auto& l : drucker.layouts) EXPECT_EQ(l.orientation(), QPageLayout::Landscape);
    for (const auto& pdf : drucker.pdf) {
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // The line end in the search text keeps "/Type /Pages", the page tree, out of the count.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 1) << "one page";
    }
    // From here Beginnen refuses the job, and its message must reach the caller unchanged.
    drucker.bereit = false;
    EXPECT_FALSE(FensterDrucken(fenster, &fehler));
    EXPECT_EQ(fehler, "Es ist kein Drucker eingerichtet.");
}

}  // namespace
}  // namespace voru
