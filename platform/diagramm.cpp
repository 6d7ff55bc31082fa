/*
 * Keeps a table of labels and values with its styling, draws it as a line chart, and prints
 * widgets as images. Setters change the stored settings and mark the chart as outdated; one
 * rebuild then follows from the event loop, however many settings changed. Code that needs the
 * chart at once, such as Chart(), Achsenbeschriftungen() and Drucken(), rebuilds it first if it is
 * outdated. A rebuild discards the old series and axes and creates them anew from the stored
 * state. Printing grabs the widget's picture and scales it onto a page supplied by the current
 * printer object.
 */
#include "platform/diagramm.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/bericht_drucker.h"

namespace voru {
namespace {
// More labels than this on the horizontal axis run into each other.
constexpr int HöchstensBeschriftungen = 16;

// Which rows of the table label the horizontal axis: the first row of every
// run of equal labels (the rows of one year share their year), and of those
// every k-th, k being 1, 2, 5, 10, 20, … as small as lets at most `höchstens`
// be shown, so that the labels step evenly (2025, 2027, 2029, …).
std::vector<int> Beschriftungszeilen(const std::vector<QString>& texte, int höchstens) {
    // Row numbers at which a new run begins. Only neighbours are compared, so a label that returns
    // later starts a run of its own.
    std::vector<int> anfänge;
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (i == 0 || texte[i] != texte[i - 1]) anfänge.push_back(static_cast<int>(i));
    const auto anzahl = static_cast<long long>(anfänge.size());
    // A limit of at least 1 is needed for the loop below to end, since the rounded-up quotient
    // never drops below 1 for a table with rows.
    const long long grenze = std::max(höchstens, 1);
    long long schritt = 1;
    // The quotient rounds up to the number of labels shown. With 40 runs and a limit of 16, step 1
    // gives 40, step 2 gives 20 and step 5 gives 8, so every fifth run is labelled.
    while ((anzahl + schritt - 1) / schritt > grenze) {
        long long führend = schritt;
        while (führend >= 10) führend /= 10;
        // A leading 2 goes to 5 and the others double, which gives 1, 2, 5, 10, 20, 50 and so on.
        schritt = führend == 2 ? schritt / 2 * 5 : schritt * 2;
    }
    std::vector<int> zeilen;
    for (long long j = 0; j < anzahl; j += schritt) zeilen.push_back(anfänge[static_cast<std::size_t>(j)]);
    return zeilen;
}
}  // namespace

// The view is a child of this widget and takes ownership of the chart, so neither needs deleting
// here. Nothing is built yet: veraltet_ starts as true, and the first setter or query triggers the
// build.
Liniendiagramm::Liniendiagramm(QWidget* eltern) : QWidget(eltern), ansicht_(new QChartView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ansicht_);
    ansicht_->setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    // Gives the axis numbers German notation, with a decimal comma.
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    ansicht_->setChart(chart);
}

Liniendiagramm::~Liniendiagramm() = default;

// Collects changes: while a rebuild is scheduled, further calls only set the mark. Filling a table
// cell by cell thus costs one rebuild instead of one per cell.
void Liniendiagramm::Später() {
    veraltet_ = true;
    if (geplant_) return;
    geplant_ = true;
    // Passing this as context drops the callback if the widget is destroyed first.
    QTimer::singleShot(0, this, [this] {
        geplant_ = false;
        // A query such as Chart() may have rebuilt the chart in the meantime.
        if (veraltet_) Aufbauen();
    });
}

void Liniendiagramm::Titel(const std::string& titel) {
    titel_ = titel;
    Später();
}
void Liniendiagramm::AchsentitelX(const std::string& titel) {
    titelX_ = titel;
    Später();
}
void Liniendiagramm::AchsentitelY(const std::string& titel) {
    titelY_ = titel;
    Später();
}

// Brings all rows to the width of the widest one, filling up with 0. Rows with 3 and 5 values both
// end with 5; Aufbauen relies on this when it indexes the values without a check.
void Liniendiagramm::Daten(const std::vector<Diagrammzeile>& zeilen) {
    zeilen_ = zeilen;
    spalten_ = 0;
    for (const auto& z : zeilen_) spalten_ = std::max(spalten_, static_cast<int>(z.Werte.size()));
    for (auto& z : zeilen_) z.Werte.resize(static_cast<std::size_t>(spalten_), 0.0);
    Später();
}

// Keeps the rows that remain and adds new ones with an empty label and zeros, one for each current
// column. Counts outside 0 to 100000 are clamped.
void Liniendiagramm::Zeilenanzahl(int zeilen) {
    zeilen_.resize(static_cast<std::size_t>(std::clamp(zeilen, 0, 100000)),
                   Diagrammzeile{{}, std::vector<double>(static_cast<std::size_t>(spalten_), 0.0)});
    Später();
}

// Narrowing discards the values beyond the new width, and widening again brings zeros there.
// Series names are stored apart and stay.
void Liniendiagramm::Spaltenanzahl(int spalten) {
    spalten_ = std::clamp(spalten, 0, 100);
    for (auto& z : zeilen_) z.Werte.resize(static_cast<std::size_t>(spalten_), 0.0);
    Später();
}

// Numbers outside the table are ignored, so the row count has to be set before the labels.
void Liniendiagramm::Zeilenbeschriftung(int zeile, const std::string& text) {
    if (zeile < 1 || zeile > Zeilenanzahl()) return;
    zeilen_[static_cast<std::size_t>(zeile - 1)].Beschriftung = text;
    Später();
}

// The position must exist already; the table does not grow here. Values that are not finite are
// stored and left out when drawing.
void Liniendiagramm::Wert(int zeile, int spalte, double wert) {
    if (zeile < 1 || zeile > Zeilenanzahl() || spalte < 1 || spalte > spalten_) return;
    zeilen_[static_cast<std::size_t>(zeile - 1)].Werte[static_cast<std::size_t>(spalte - 1)] = wert;
    Später();
}

// The list of names grows on demand and does not depend on the column count, so names may be set
// before the data.
void Liniendiagramm::Spaltenbeschriftung(int spalte, const std::string& text) {
    if (spalte < 1 || spalte > 100) return;
    if (reihennamen_.size() < static_cast<std::size_t>(spalte)) reihennamen_.resize(static_cast<std::size_t>(spalte));
    reihennamen_[static_cast<std::size_t>(spalte - 1)] = text;
    Später();
}

// An empty result means that no name was given; Aufbauen then makes one up from the number.
std::string Liniendiagramm::Spaltenbeschriftung(int spalte) const {
    if (spalte < 1 || static_cast<std::size_t>(spalte) > reihennamen_.size()) return {};
    return reihennamen_[static_cast<std::size_t>(spalte - 1)];
}

void Liniendiagramm::LegendeZeigen(bool zeigen) {
    legende_ = zeigen;
    Später();
}
void Liniendiagramm::Hintergrundfüllung(Diagrammfüllung art) {
    füllung_ = art;
    Später();
}
void Liniendiagramm::Hintergrundrahmen(Diagrammrahmen art) {
    rahmen_ = art;
    Später();
}
void Liniendiagramm::Hintergrundschatten(Diagrammschatten art) {
    schatten_ = art;
    Später();
}
void Liniendiagramm::Wandpinsel(Diagrammpinsel art) {
    wand_ = art;
    Später();
}

// Later setters replace the series and axes inside the chart, so pointers to those must not be
// kept across changes. The chart object itself stays the same.
QChart* Liniendiagramm::Chart() {
    if (veraltet_) Aufbauen();
    return ansicht_->chart();
}

std::vector<std::string> Liniendiagramm::Achsenbeschriftungen() {
    if (veraltet_) Aufbauen();
    return achsenbeschriftungen_;
}

// Builds the drawing from the stored state. The order matters: axes join the chart before the
// series, and a series must be in the chart before it is attached to them.
void Liniendiagramm::Aufbauen() {
    veraltet_ = false;
    QChart* chart = ansicht_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* achse : chart->axes()) {
        // Removing an axis passes its ownership back to the caller, hence the delete;
        // removeAllSeries deletes the series itself.
        chart->removeAxis(achse);
        delete achse;
    }
    chart->setTitle(QString::fromStdString(titel_));
    QFont titelschrift = chart->titleFont();
    titelschrift.setBold(true);
    // A font sized in pixels reports -1 points; it gets 11 as well.
    titelschrift.setPointSizeF(std::max(titelschrift.pointSizeF(), 11.0));
    chart->setTitleFont(titelschrift);

    // Backdrop, frame, shadow and wall.
    chart->setBackgroundVisible(true);
    chart->setBackgroundBrush(füllung_ == Diagrammfüllung::Pinsel ? QBrush(QColor(250, 250, 245)) : QBrush(Qt::white));
    switch (rahmen_) {
        case Diagrammrahmen::Keiner: chart->setBackgroundPen(Qt::NoPen); break;
        case Diagrammrahmen::Einfach: chart->setBackgroundPen(QPen(Qt::black, 1)); break;
        case Diagrammrahmen::Doppelt: chart->setBackgroundPen(QPen(Qt::black, 2)); break;
        // The inner and outer thick frames look the same here.
        case Diagrammrahmen::DickInnen:
        case Diagrammrahmen::DickAußen: chart->setBackgroundPen(QPen(QColor(60, 60, 60), 3)); break;
    }
    chart->setDropShadowEnabled(schatten_ == Diagrammschatten::Schlagschatten);
    chart->setPlotAreaBackgroundVisible(wand_ == Diagrammpinsel::Voll);
    chart->setPlotAreaBackgroundBrush(QBrush(QColor(235, 238, 245)));
    chart->legend()->setVisible(legende_);
    chart->legend()->setAlignment(Qt::AlignBottom);

    const int n = Zeilenanzahl();
    auto* xAchse = new QCategoryAxis;
    // Puts a label at its row's position; by default it would be centred in the span between two
    // entries.
    xAchse->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAchse->setTitleText(QString::fromStdString(titelX_));
    auto* yAchse = new QValueAxis;
    yAchse->setTitleText(QString::fromStdString(titelY_));
    chart->addAxis(xAchse, Qt::AlignBottom);
    chart->addAxis(yAchse, Qt::AlignLeft);

    achsenbeschriftungen_.clear();
    std::vector<QString> texte;
    texte.reserve(static_cast<std::size_t>(n));
    double breitester = 0;
    const QFontMetricsF maß(xAchse->labelsFont());
    for (const Diagrammzeile& z : zeilen_) {
        texte.push_back(QString::fromStdString(z.Beschriftung).trimmed());
        // Measures a run's label once. The texts are trimmed before, so labels that differ only in
        // padding count as equal.
        if (texte.size() == 1 || texte.back() != texte[texte.size() - 2])
            breitester = std::max(breitester, maß.horizontalAdvance(texte.back()));
    }
    // As many labels as the axis has room for whole: the chart shortens a
    // label to "…" when its share of the axis is narrower than the label (the
    // value axis and the margins take about 110 pixels of the width).
    const double achse = std::max(100, width() - 110);
    // Allows 12 pixels of space per label and keeps one label in reserve. For a width of 700 and a
    // widest label of 28 pixels, 590 / 40 gives 14, less one is 13. Very long labels can bring
    // this to 0 or below, which the clamp below lifts to 1.
    const int passen = static_cast<int>(achse / (breitester + 12)) - 1;
    QStringList vergeben;
    for (int i : Beschriftungszeilen(texte, std::clamp(passen, 1, HöchstensBeschriftungen))) {
        QString text = texte[static_cast<std::size_t>(i)];
        // Stored before any zero-width spaces are added, so callers get the plain text.
        achsenbeschriftungen_.push_back(text.toStdString());
        // The axis needs distinct labels; zero-width spaces keep equal ones apart.
        while (vergeben.contains(text)) text += QChar(0x200B);
        vergeben.push_back(text);
        xAchse->append(text, i);
    }
    xAchse->setStartValue(0);
    // Rows sit at 0 to n - 1. A single point would give a range of no width, so it gets half a
    // unit on both sides.
    xAchse->setRange(n > 1 ? 0.0 : -0.5, n > 1 ? n - 1.0 : 0.5);

    double kleinster = 0, größter = 0;
    bool erster = true;
    // Draws one line per column and gathers the smallest and largest finite value over all of
    // them.
    for (int s = 0; s < spalten_; ++s) {
        auto* reihe = new QLineSeries;
        const std::string name = Spaltenbeschriftung(s + 1);
        reihe->setName(name.empty() ? QStringLiteral("Reihe %1").arg(s + 1) : QString::fromStdString(name));
        for (int i = 0; i < n; ++i) {
            const double w = zeilen_[static_cast<std::size_t>(i)].Werte[static_cast<std::size_t>(s)];
            // The skipped point leaves no gap: the line runs straight from the previous point to
            // the next.
            if (!std::isfinite(w)) continue;
            reihe->append(i, w);
            // The first finite value replaces the initial 0; otherwise values from 120 to 180
            // would stretch the axis down to 0.
            kleinster = erster ? w : std::min(kleinster, w);
            größter = erster ? w : std::max(größter, w);
            erster = false;
        }
        // Beyond 60 rows the markers are left out and the line alone is drawn.
        reihe->setPointsVisible(n <= 60);
        chart->addSeries(reihe);
        static const QColor farben[] = {QColor(31, 95, 168), QColor(204, 85, 0), QColor(46, 139, 87),
                                        QColor(128, 64, 160), QColor(160, 32, 48), QColor(96, 96, 96)};
        // Six colours are used in turn; the seventh series looks like the first.
        QPen stift(farben[s % 6]);
        stift.setWidthF(2.0);
        reihe->setPen(stift);
        reihe->setColor(farben[s % 6]);
        reihe->attachAxis(xAchse);
        reihe->attachAxis(yAchse);
    }
    // Without a finite value the axis runs from -1 to 1; if all values are 5, from 4 to 6. A range
    // of no height could not be divided into ticks.
    if (erster || kleinster == größter) {
        kleinster -= 1;
        größter += 1;
    }
    yAchse->setRange(kleinster, größter);
    // Widens the range to round numbers and may change the tick count, so the interval below is
    // computed afterwards.
    yAchse->applyNiceNumbers();
    // As many decimals as the tick interval needs.
    const double abstand = (yAchse->max() - yAchse->min()) / std::max(1, yAchse->tickCount() - 1);
    // An axis from 0 to 1 with 6 ticks has an interval of 0.2 and gets one decimal. Two decimals
    // are the most used.
    yAchse->setLabelFormat(abstand >= 1 ? "%.0f" : abstand >= 0.1 ? "%.1f" : "%.2f");
}

// A scheduled rebuild may not have run yet; without building here the page would show the old
// chart.
bool Liniendiagramm::Drucken(std::string* fehler) {
    if (veraltet_) Aufbauen();
    return FensterDrucken(*this, fehler);
}

bool FensterDrucken(QWidget& fenster, std::string* fehler) {
    // The caller may pass no string for the message; the result is false either way.
    auto fehlschlag = [&](const std::string& text) {
        if (fehler) *fehler = text;
        return false;
    };
    const QPixmap bild = fenster.grab();
    if (bild.isNull()) return fehlschlag("Das Fenster konnte nicht gedruckt werden.");
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full page mode puts the origin at the paper's corner, so the half-inch margins are worked
    // out below.
    layout.setMode(QPageLayout::FullPageMode);
    Drucker& drucker = AktuellerDrucker();
    std::string grund;
    QPagedPaintDevice* gerät = drucker.Beginnen(QStringLiteral("Grafik"), layout, grund);
    // Once a device has been given, every path below reaches Beenden.
    if (!gerät) return fehlschlag(grund.empty() ? "Das Fenster konnte nicht gedruckt werden." : grund);
    bool gut = false;
    {
        QPainter maler;
        if (maler.begin(gerät)) {
            const double dpiX = gerät->logicalDpiX(), dpiY = gerät->logicalDpiY();
            const QSizeF seite = layout.fullRectPoints().size();
            // Page sizes are in points, 72 to the inch. At 300 dpi the width of 842 points is
            // about 3508 dots; less half an inch on both sides, 3208 remain, starting at 150.
            const QRectF platz(dpiX / 2, dpiY / 2, seite.width() / 72.0 * dpiX - dpiX, seite.height() / 72.0 * dpiY - dpiY);
            QSizeF größe = bild.size();
            // Fits the image without distortion: 800 by 600 pixels on that page are limited by the
            // height and become about 2906 by 2179 dots. The rest is split evenly to centre it.
            größe.scale(platz.size(), Qt::KeepAspectRatio);
            const QRectF ziel(platz.x() + (platz.width() - größe.width()) / 2,
                              platz.y() + (platz.height() - größe.height()) / 2, größe.width(), größe.height());
            maler.setRenderHint(QPainter::SmoothPixmapTransform);
            maler.drawPixmap(ziel, bild, QRectF(bild.rect()));
            gut = maler.end();
        }
    }
    const bool beendet = drucker.Beenden(grund);
    // Succeeds only if both the painting and the end of the job did; a reason left in grund is
    // preferred to the general text.
    if (!gut || !beendet) return fehlschlag(grund.empty() ? "Das Fenster konnte nicht gedruckt werden." : grund);
    return true;
}

}  // namespace voru
