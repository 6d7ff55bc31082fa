// The interest-scale window on the largest statement (32767 records): the
// whole run from selecting the tab "Zinsstaffel berechnen" to the filled grid,
// against the engine's own time on the same statement file. Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/fenster/fensterumgebung.h"
#include "benchmarks/fenster/zinsstaffel_daten.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/form48000.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "platform/fenster.h"

using namespace voru;

namespace {

const char* const kKopie = "Lösungsdatei.Engine";

Form48000& Fenster48000() { return bench::Geladen<Form48000>(bench::ZinsstaffelAnlegen); }

// Argument: the view (index of Combo4): 0 "Kurzform", 3 "Detailansicht 3".
void BM_ZinsstaffelFenster(benchmark::State& state) {
    Form48000& f = Fenster48000();
    for (auto _ : state) {
        state.PauseTiming();
        f.TabStrip1.Auswählen(1);
        f.Combo4.ListIndex(static_cast<int>(state.range(0)));
        QCoreApplication::processEvents();
        const int vorher = bench::Meldungen().Anzahl;
        state.ResumeTiming();
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (bench::Meldungen().Anzahl != vorher) {
            state.SkipWithError(bench::Meldungen().Letzte.c_str());
            break;
        }
        if (f.Satzanzahl() != kHöchsteSatzanzahl) {
            state.SkipWithError("Die Zinsstaffel hat nicht 32767 Saetze.");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["Saetze"] = f.Satzanzahl();
}
BENCHMARK(BM_ZinsstaffelFenster)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine on the statement the window's run merged, as a copy: it
// completes the file in place, and a second run on its result does the same
// work.
void BM_Staffelberechnung(benchmark::State& state) {
    Fenster48000();
    std::filesystem::copy_file(kLösungsdatei, kKopie, std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state) Staffelberechnung(kKopie, 0);
    state.counters["Saetze"] = static_cast<double>(Satzanzahl(kKopie));
}
BENCHMARK(BM_Staffelberechnung)->Unit(benchmark::kMillisecond);

// Keeps the times of the runs for the ratio.
class Aufzeichnung : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) zeiten[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeiten;
};

}  // namespace

int main(int argc, char** argv) {
    const bench::Fensterumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    Aufzeichnung bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();

    const auto engine = bericht.zeiten.find("BM_Staffelberechnung");
    for (const char* ansicht : {"0", "3"}) {
        const auto fenster = bericht.zeiten.find(std::string("BM_ZinsstaffelFenster/") + ansicht + "/iterations:5");
        if (fenster != bericht.zeiten.end() && engine != bericht.zeiten.end() && engine->second > 0)
            std::printf("Zinsstaffel mit 32767 Saetzen, Ansicht %s: Register 4 bis zur gefuellten Tabelle %.1f ms, "
                        "Staffelberechnung %.1f ms, Verhaeltnis %.1f\n",
                        ansicht, fenster->second, engine->second, fenster->second / engine->second);
    }

    return 0;
}
