// Timings of the largest factor tables: 32767 years × 30 rates, computed as
// texts, and (with the windows) computed and shown in the tables window's
// grid on the offscreen platform, against a plain loop that computes and
// formats the same factors; and the widest table, 30 years × 32767 rates.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "calculators/factor_tables/faktorformeln.h"
#include "engines/zahlen.h"

#ifdef VORU_FAKTORTABELLEN_GRID
#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "calculators/factor_tables/form14005.h"
#include "engines/globale.h"
#include "engines/meldung.h"
#include "platform/fenster.h"
#endif

using namespace voru;

namespace {

constexpr double kJ1 = 1, kJ2 = 32767, kPro1 = 1, kPro2 = 3.9, kSchritt = 0.1;
constexpr int kZeilen = 32767, kSpalten = 30;

void BM_FaktortabelleBerechnen(benchmark::State& state) {
    for (auto _ : state) {
        auto tabelle = FaktortabelleBerechnen(kRVF, kJ1, kJ2, kPro1, kPro2, kSchritt, 12, 5.5);
        benchmark::DoNotOptimize(tabelle.data());
        if (tabelle.size() != 32768 || tabelle[0].size() != 31) state.SkipWithError("wrong table size");
    }
}
BENCHMARK(BM_FaktortabelleBerechnen)->Unit(benchmark::kMillisecond)->MinTime(2);

// The least any table of these factors costs: each factor computed and
// formatted once, its text dropped.
double SchlichteSchleife() {
    const auto anfang = std::chrono::steady_clock::now();
    std::size_t zeichen = 0;
    for (int y = 1; y <= kZeilen; ++y)
        for (int x = 1; x <= kSpalten; ++x) {
            const std::string text =
                Formatieren(Faktor(kRVF, kPro1 + kSchritt * (x - 1), kJ1 + (y - 1), 12, 5.5), kFaktormaske);
            zeichen += text.size();
        }
    benchmark::DoNotOptimize(zeichen);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
}

void BM_SchlichteSchleife(benchmark::State& state) {
    for (auto _ : state) SchlichteSchleife();
}
BENCHMARK(BM_SchlichteSchleife)->Unit(benchmark::kMillisecond);

#ifdef VORU_FAKTORTABELLEN_GRID
// Messages would mean a refused table: the run stops.
class KeineMeldung : public Meldungsanzeige {
public:
    Antwort Anzeigen(const std::string& text, const std::string&, Schaltflächen, Symbol) override {
        fehler = text;
        return Antwort::OK;
    }
    std::string fehler;
};

// The tables window, loaded once for every benchmark of it.
Form14005& Fenster14005() {
    static Form14005* fenster = [] {
        static int argc = 1;
        static char name[] = "faktortabellen_benchmark";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication programm(argc, argv);
        const auto ordner = std::filesystem::temp_directory_path() / "voru-bench-tabellen";
        std::filesystem::create_directories(ordner);
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkBlue);
        Symboldatei = (ordner / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        Form14005& f = Fenster::Instanz<Form14005>();
        f.Zeigen();
        QCoreApplication::processEvents();
        return &f;
    }();
    return *fenster;
}

// "Berechnen" on the table tab to the grid shown, with these inputs.
double Berechnen(benchmark::State& state, const char* pro2, const char* j2, int zeilen, int spalten) {
    static KeineMeldung meldungen;
    MeldungsanzeigeEinsetzen(&meldungen);
    Form14005& f = Fenster14005();
    f.Combo1.ListIndex(kRVF);
    f.Combo2.ListIndex(0);
    f.Pro1.Text("1");
    f.Pro2.Text(pro2);
    f.J1.Text("1");
    f.J2.Text(j2);
    const auto anfang = std::chrono::steady_clock::now();
    f.Command1_Click();
    QCoreApplication::processEvents();
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    if (!meldungen.fehler.empty()) state.SkipWithError(meldungen.fehler.c_str());
    if (f.Grid.Rows() != zeilen + 1 || f.Grid.Cols() != spalten + 1) state.SkipWithError("wrong grid size");
    MeldungsanzeigeEinsetzen(nullptr);
    return sekunden;
}

// 32767 years × 30 rates shown in the grid, against the plain loop measured
// in the same iteration: "Verhaeltnis" is the window's time over the loop's.
void BM_TabelleImGitter(benchmark::State& state) {
    double fenster = 0, schleife = 0;
    for (auto _ : state) {
        const double t = Berechnen(state, "3,9", "32767", kZeilen, kSpalten);
        fenster += t;
        schleife += SchlichteSchleife();
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["Fenster_ms"] = fenster / n * 1000;
    state.counters["Schleife_ms"] = schleife / n * 1000;
    state.counters["Verhaeltnis"] = fenster / schleife;
}
BENCHMARK(BM_TabelleImGitter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The widest table the window takes: 30 years × 32767 rates (1 to 3277,6 %).
void BM_BreiteTabelleImGitter(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(Berechnen(state, "3277,6", "30", 30, 32767));
}
BENCHMARK(BM_BreiteTabelleImGitter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef VORU_FAKTORTABELLEN_GRID
    Fenster::AlleEntladen();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "voru-bench-tabellen");
#endif
    return 0;
}
