// The grid at its largest, offscreen: 32767 rows of 8 cells set one by one and
// scrolled to the end, shown, with each cell telling the view of itself (0) or
// inside one Füllung (1). Target: below 5 s either way (Ziel_ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/tabelle.h"

using namespace voru;

namespace {

constexpr double kZielMs = 5000;

void Füllen(Tabelle& grid) {
    grid.Rows(32768);
    for (int z = 1; z < 32768; ++z)
        for (int s = 0; s < 8; ++s) grid.TextMatrix(z, s, "12.345,67");
}

void BM_Tabelle32767Zeilen(benchmark::State& state) {
    const bool füllung = state.range(0) == 1;
    double längste = 0;
    for (auto _ : state) {
        Tabelle grid;
        grid.Position(0, 0, 600, 400);
        grid.Cols(8);
        grid.show();
        QCoreApplication::processEvents();
        const auto beginn = std::chrono::steady_clock::now();
        if (füllung) {
            const Tabelle::Füllung batch(grid);
            Füllen(grid);
        } else {
            Füllen(grid);
        }
        grid.TopRow(32767);
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count() / 1000);
        längste = std::max(längste, dauer.count());
        if (grid.TopRow() <= 32700 || grid.TextMatrix(32767, 7) != "12.345,67") {
            state.SkipWithError("Nicht bis ans Ende gefuellt.");
            return;
        }
    }
    state.counters["Laengste_ms"] = längste;
    state.counters["Ziel_ms"] = kZielMs;
    state.counters["erfuellt"] = längste < kZielMs ? 1 : 0;
}
BENCHMARK(BM_Tabelle32767Zeilen)->ArgName("Fuellung")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication programm(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
