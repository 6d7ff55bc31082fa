// The printed report of the interest-scale window on the largest statement
// (32767 records, short view), offscreen:
// - "Drucken" to the first statement page on show (target below 2 s);
// - "Export" as PDF through the window's own road (target: at most half the
//   time of a plain loop that paints the same pages, one painter call per
//   text, rule and shading, into a QPdfWriter, measured right after each
//   export;
//   and a peak of at most 256 MB resident while it exports).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks/fenster/fensterumgebung.h"
#include "benchmarks/fenster/zinsstaffel_daten.h"
#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/staffelansichten.h"
#include "calculators/interest_scale/form48000.h"
#include "hilfe/dateidialoge.h"
#include "platform/bericht.h"
#include "platform/fenster.h"
#include "platform/steuerelemente.h"

using namespace voru;

namespace {

constexpr double kErsteSeiteZielMs = 2000;
constexpr double kVerhältnisZiel = 0.5;
constexpr double kSpeicherZielMB = 256;

double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

double Millisekunden(std::chrono::steady_clock::time_point beginn) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
}

// A value of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 when unknown.
double StatusMB(const std::string& feld) {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind(feld + ":", 0) == 0) return std::stod(zeile.substr(feld.size() + 1)) / 1024.0;
    return 0;
}

// Starts the peak of resident memory anew from what is resident now; false
// when the system does not allow it (the peak then counts from the start).
bool SpitzeZurücksetzen() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The window with its statement run once in the short view: "Lösungsdatei"
// of 32767 records in the grid.
Form48000& MitStaffel() {
    static Form48000* fenster = [] {
        Form48000& f = bench::Geladen<Form48000>([](Form48000& g) { bench::ZinsstaffelAnlegen(g); });
        f.TabStrip1.Auswählen(1);
        f.Combo4.ListIndex(0);
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
        f.Combo18.ListIndex(kZielPdf);
        return &f;
    }();
    return *fenster;
}

bool StaffelBereit(benchmark::State& state, Form48000& f) {
    if (bench::Meldungen().Anzahl != 0) {
        state.SkipWithError(bench::Meldungen().Letzte.c_str());
        return false;
    }
    if (f.Satzanzahl() != kHöchsteSatzanzahl) {
        state.SkipWithError("Die Zinsstaffel hat nicht 32767 Saetze.");
        return false;
    }
    return true;
}

// "Drucken" to the report's first statement page painted in the preview.
void BM_ErsteSeite(benchmark::State& state) {
    Form48000& f = MitStaffel();
    if (!StaffelBereit(state, f)) return;
    std::vector<double> zeiten;
    for (auto _ : state) {
        const auto beginn = std::chrono::steady_clock::now();
        f.Command13.Klicken();
        f.VP.SeiteZeigen(2);
        const unsigned vorher = f.VP.GemalteSeiten();
        f.VP.viewport()->repaint();
        const double ms = Millisekunden(beginn);
        state.SetIterationTime(ms / 1000);
        if (bench::Meldungen().Anzahl != 0 || f.VP.GemalteSeiten() == vorher) {
            state.SkipWithError("Keine Seite des Berichts gezeigt.");
            return;
        }
        zeiten.push_back(ms);
    }
    state.counters["Zeit_ms"] = Median(zeiten);
    state.counters["Seiten"] = f.VP.Seitenanzahl();
    state.counters["Ziel_ms"] = kErsteSeiteZielMs;
    state.counters["erfuellt"] = Median(zeiten) < kErsteSeiteZielMs ? 1 : 0;
}
BENCHMARK(BM_ErsteSeite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The plain loop: the report's pages as a QPdfWriter gets them from the
// simplest painter loop. It paints what the report paints, each item with one
// painter call: the caption rows' shading, every cell text aligned in its cell
// in the report's fonts, and every rule of the tables; nothing is cached
// between calls. What to paint is gathered before the clock runs: the texts
// from the window (input lines, captions, the grid), the places from the
// report's table layout.
struct Zelltext {
    QRectF Rechteck;  // the cell less its padding, in device pixels
    int Ausrichtung;
    int Schrift;  // 0 body, 1 caption, 2 input block
    QString Text;
};
struct Schleifenseite {
    std::vector<QRectF> Schatten, Kästen;
    std::vector<QLineF> Linien;
    std::vector<Zelltext> Texte;
};

// The pages as the loop paints them; empty with `fehler` set when their texts
// are not those of the report's pages.
std::vector<Schleifenseite> SchleifenSeiten(const Form48000& f, double dpi, std::string& fehler) {
    const auto& ansicht = Berichtsansichten().at(static_cast<std::size_t>(f.Combo4.ListIndex()));
    std::vector<QString> kopf;
    for (const QString& t : QString::fromStdString(ansicht.Kopftexte).split(u'|')) kopf.push_back(t);
    const double px = dpi / 1440.0;  // device pixels per twip
    const double innenX = 60, innenY = 30;
    std::size_t eingabe = 0;
    int körper = 1;  // the next grid row of the statement
    std::vector<Schleifenseite> seiten;
    for (int s = 1; s <= f.VP.Seitenanzahl(); ++s) {
        Schleifenseite seite;
        std::vector<std::string> texte;
        for (const Bericht::Tabellenlage& lage : f.VP.Tabellenlagen(s)) {
            const double links = lage.Links, rechts = lage.Links + lage.Spalten.back();
            double oben = lage.Oben;
            for (double h : lage.Zeilen) oben += h;
            const QRectF kasten(links * px, lage.Oben * px, (rechts - links) * px, (oben - lage.Oben) * px);
            if (lage.Schattiert) seite.Schatten.push_back(kasten);
            seite.Kästen.push_back(kasten);
            for (std::size_t k = 1; k + 1 < lage.Spalten.size(); ++k)
                seite.Linien.emplace_back(QPointF((links + lage.Spalten[k]) * px, kasten.top()),
                                          QPointF((links + lage.Spalten[k]) * px, kasten.bottom()));
            double y = lage.Oben;
            for (std::size_t z = 0; z < lage.Zeilen.size(); ++z) {
                if (z > 0) seite.Linien.emplace_back(QPointF(links * px, y * px), QPointF(rechts * px, y * px));
                const bool eingabeblock = !lage.Schattiert && eingabe < f.Eingabezeilen.size();
                for (std::size_t k = 0; k + 1 < lage.Spalten.size(); ++k) {
                    Zelltext zelle;
                    zelle.Rechteck = QRectF((links + lage.Spalten[k] + innenX) * px, (y + innenY) * px,
                                            (lage.Spalten[k + 1] - lage.Spalten[k] - 2 * innenX) * px,
                                            (lage.Zeilen[z] - 2 * innenY) * px);
                    if (lage.Schattiert) {
                        zelle.Text = k < kopf.size() ? kopf[k] : QString();
                        zelle.Schrift = 1;
                        zelle.Ausrichtung = Qt::AlignHCenter;
                    } else if (eingabeblock) {
                        zelle.Text = QString::fromStdString(f.Eingabezeilen[eingabe]);
                        zelle.Schrift = 2;
                        zelle.Ausrichtung = Qt::AlignLeft;
                    } else {
                        zelle.Text = QString::fromStdString(f.Grid.TextMatrix(körper, static_cast<int>(k)));
                        zelle.Schrift = 0;
                        zelle.Ausrichtung = k == 0 ? Qt::AlignHCenter : k == 1 ? Qt::AlignLeft : Qt::AlignRight;
                    }
                    zelle.Ausrichtung |= Qt::AlignVCenter;
                    if (zelle.Text.isEmpty()) continue;
                    texte.push_back(zelle.Text.toStdString());
                    seite.Texte.push_back(std::move(zelle));
                }
                if (eingabeblock) ++eingabe;
                else if (!lage.Schattiert) ++körper;
                y += lage.Zeilen[z];
            }
        }
        if (texte != f.VP.Seitentexte(s)) {
            fehler = "Die Schleife malt auf Seite " + std::to_string(s) + " nicht die Texte des Berichts.";
            return {};
        }
        seiten.push_back(std::move(seite));
    }
    return seiten;
}

double SchleifeMs(const std::vector<Schleifenseite>& seiten, double dpi, const std::string& pfad) {
    const auto beginn = std::chrono::steady_clock::now();
    {
        QPdfWriter pdf(QString::fromStdString(pfad));
        pdf.setResolution(static_cast<int>(dpi));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter maler(&pdf);
        const QFont schriften[] = {Schriftart("Arial", 10), Schriftart("Arial", 10, true),
                                   Schriftart("Courier new", 10)};
        QPen linie(Qt::black);
        linie.setWidthF(10 * dpi / 1440.0);
        for (std::size_t s = 0; s < seiten.size(); ++s) {
            if (s > 0) pdf.newPage();
            for (const QRectF& r : seiten[s].Schatten) maler.fillRect(r, QColor(217, 217, 217));
            maler.setPen(Qt::black);
            for (const Zelltext& z : seiten[s].Texte) {
                maler.setFont(schriften[z.Schrift]);
                maler.drawText(z.Rechteck, z.Ausrichtung, z.Text);
            }
            maler.setPen(linie);
            maler.setBrush(Qt::NoBrush);
            for (const QRectF& r : seiten[s].Kästen) maler.drawRect(r);
            for (const QLineF& l : seiten[s].Linien) maler.drawLine(l);
        }
    }
    return Millisekunden(beginn);
}

// "Export" as PDF, the save dialog answered with a file name, and the plain
// loop right after each export. Export_ms and Schleife_ms are medians; the
// peak is the highest resident memory while an export ran.
void BM_PdfExport(benchmark::State& state) {
    Form48000& f = MitStaffel();
    if (!StaffelBereit(state, f)) return;
    f.Command13.Klicken();
    // Into the benchmark's data folder, which goes when it ends.
    const std::filesystem::path ordner = std::filesystem::current_path();
    const std::string datei = (ordner / "Staffel.pdf").string(), schleife = (ordner / "Schleife.pdf").string();
    constexpr double dpi = 1200;
    std::string fehler;
    const std::vector<Schleifenseite> seiten = SchleifenSeiten(f, dpi, fehler);
    if (seiten.empty()) {
        state.SkipWithError(fehler.c_str());
        return;
    }
    test::Dateidialoge dialoge;
    std::vector<double> exporte, schleifen;
    double spitze = 0, zuwachs = 0, größe = 0;
    bool zurückgesetzt = true;
    for (auto _ : state) {
        std::filesystem::remove(datei);
        dialoge.Pfade = {datei};
        const double vorher = StatusMB("VmRSS");
        zurückgesetzt = SpitzeZurücksetzen() && zurückgesetzt;
        const auto beginn = std::chrono::steady_clock::now();
        f.Command12.Klicken();
        const double ms = Millisekunden(beginn);
        const double hoch = StatusMB("VmHWM");
        state.SetIterationTime(ms / 1000);
        if (bench::Meldungen().Anzahl != 0 || !std::filesystem::exists(datei)) {
            state.SkipWithError(bench::Meldungen().Anzahl ? bench::Meldungen().Letzte.c_str() : "Kein PDF geschrieben.");
            return;
        }
        größe = static_cast<double>(std::filesystem::file_size(datei)) / (1024.0 * 1024.0);
        spitze = std::max(spitze, hoch);
        zuwachs = std::max(zuwachs, hoch - vorher);
        exporte.push_back(ms);
        schleifen.push_back(SchleifeMs(seiten, dpi, schleife));
    }
    const double export_ms = Median(exporte), schleife_ms = Median(schleifen);
    const double verhältnis = schleife_ms > 0 ? export_ms / schleife_ms : 0;
    state.counters["Export_ms"] = export_ms;
    state.counters["Schleife_ms"] = schleife_ms;
    state.counters["Verhaeltnis"] = verhältnis;
    state.counters["Ziel"] = kVerhältnisZiel;
    state.counters["Seiten"] = f.VP.Seitenanzahl();
    state.counters["PDF_MB"] = größe;
    state.counters["Spitze_MB"] = spitze;
    state.counters["Zuwachs_MB"] = zuwachs;
    state.counters["erfuellt"] = verhältnis <= kVerhältnisZiel && spitze <= kSpeicherZielMB ? 1 : 0;
    std::printf("PDF-Export, %d Seiten: %.0f ms, Schleife %.0f ms, Verhaeltnis %.2f (Ziel %.1f); "
                "Speicherspitze %.0f MB%s (Ziel %.0f MB), Zuwachs %.0f MB\n",
                f.VP.Seitenanzahl(), export_ms, schleife_ms, verhältnis, kVerhältnisZiel, spitze,
                zurückgesetzt ? "" : " seit dem Start", kSpeicherZielMB, zuwachs);
}
BENCHMARK(BM_PdfExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::BenchmarksAusführen(argc, argv); }
