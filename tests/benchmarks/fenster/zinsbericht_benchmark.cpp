// The printed report of the interest-scale window on the largest statement
// (32767 records, short view), offscreen:
// - "Drucken" to the first statement page on show (target below 2 s);
// - "Export" as PDF through the window's own road (target: at most half the
//   time of a plain loop that paints the same pages with the same texts, one
//   drawText per cell, into a QPdfWriter, measured right after each export;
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
// simplest painter loop, each text of a page drawn once in the columns of the
// view, without rules, shading or fitted sizes.
double SchleifeMs(const Bericht& vp, int spalten, const std::string& pfad) {
    std::vector<std::vector<QString>> seiten;
    for (int s = 1; s <= vp.Seitenanzahl(); ++s) {
        std::vector<QString> texte;
        for (const std::string& t : vp.Seitentexte(s)) texte.push_back(QString::fromStdString(t));
        seiten.push_back(std::move(texte));
    }
    const auto beginn = std::chrono::steady_clock::now();
    {
        QPdfWriter pdf(QString::fromStdString(pfad));
        pdf.setResolution(1200);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter maler(&pdf);
        const QFont schrift = Schriftart("Arial", 8);
        const double rand = 600, zeile = 200;
        const double spalte = (pdf.width() - 2 * rand) / std::max(spalten, 1);
        for (std::size_t s = 0; s < seiten.size(); ++s) {
            if (s > 0) pdf.newPage();
            maler.setFont(schrift);
            for (std::size_t i = 0; i < seiten[s].size(); ++i)
                maler.drawText(QPointF(rand + static_cast<double>(i % static_cast<std::size_t>(spalten)) * spalte,
                                       rand + static_cast<double>(i / static_cast<std::size_t>(spalten) + 1) * zeile),
                               seiten[s][i]);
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
        schleifen.push_back(SchleifeMs(f.VP, f.Berichtsspalten, schleife));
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

int main(int argc, char** argv) {
    const bench::Fensterumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
