// The effective-interest window on the largest payment series (32767 flows):
// selecting the tab "Effektivzinssatz berechnen" to the filled derivation
// grid, beside the floor of the files the job touches (the payment list, the
// cash-flow file and the derivation's detail file), measured in the same
// process right after each run. Runs offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks/boden.h"
#include "benchmarks/fenster/fensterumgebung.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/effective_interest/form61000.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlungsreihe.h"
#include "platform/fenster.h"

using namespace voru;

namespace {

// One run reads and writes each of these once at the least.
constexpr int kLäufe = 1;
constexpr double kZiel = 15;

// A loan of 500 000 paid out on 01.01.1950 and repaid by 32766 daily
// instalments, the annuity of 5 % a year rounded to cents: 32767 flows over
// about 90 years.
void ZahlungenAnlegen(Form61000& f) {
    const Datum aus{1, 1, 1950};
    const int anzahl = kHöchsteSatzanzahl - 1;
    const double betrag = 500000, i = 0.05 / 365;
    const double rate = std::round(betrag * i / (1 - std::pow(1 + i, -anzahl)) * 100) / 100;
    std::vector<Staffelsatz> sätze{Zahlungssatz(DatumText(aus), betrag, "Auszahlung")};
    Datum tag = aus;
    for (int k = 1; k <= anzahl; ++k) {
        tag = TageAddieren(tag, 1);
        sätze.push_back(Zahlungssatz(DatumText(tag), -rate, "Rate"));
    }
    DateiLöschen("ZahlungenT");
    SätzeAnhängen("ZahlungenT", sätze);
    f.Zahlungen.List1.Clear();
    f.Zahlungen.NeuSchreiben();
}

Form61000& Fenster61000() { return bench::Geladen<Form61000>(ZahlungenAnlegen); }

double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

// Tab 2 to the shown derivation grid. Zeit_ms and Boden_ms are the medians of
// the runs and of the floors measured right after each of them.
void BM_EffektivzinsFenster(benchmark::State& state) {
    Form61000& f = Fenster61000();
    const std::vector<std::string> dateien{"ZahlungenT", kLösungszahlungsreihe, kVendwertberechnung};
    std::vector<double> zeiten, böden;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        QCoreApplication::processEvents();
        const int vorher = bench::Meldungen().Anzahl;
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(2);
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count() / 1000);
        if (bench::Meldungen().Anzahl != vorher) {
            state.SkipWithError(bench::Meldungen().Letzte.c_str());
            return;
        }
        if (f.Effzins.Caption().empty() || f.Grid.Rows() != kHöchsteSatzanzahl + 1) {
            state.SkipWithError("Kein Effektivzins oder keine volle Herleitung.");
            return;
        }
        zeiten.push_back(dauer.count());
        böden.push_back(bench::BodenMs(dateien));
    }
    bench::BodenZählen(state, Median(zeiten), Median(böden), kLäufe, kZiel);
}
BENCHMARK(BM_EffektivzinsFenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) { return bench::BenchmarksAusführen(argc, argv); }
