// Timings of the largest factor tables: 32767 years × 30 rates, computed as
// texts, and (with the windows) computed and shown in the tables window's
// grid on the offscreen platform.

#include <benchmark/benchmark.h>

#include "calculators/factor_tables/faktorformeln.h"

#ifdef VORU_FAKTORTABELLEN_GRID
#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calculators/factor_tables/form14005.h"
#include "engines/globale.h"
#include "engines/meldung.h"
#include "platform/fenster.h"
#endif

using namespace voru;

namespace {

constexpr double kJ1 = 1, kJ2 = 32767, kPro1 = 1, kPro2 = 3.9, kSchritt = 0.1;

void BM_FaktortabelleBerechnen(benchmark::State& state) {
    for (auto _ : state) {
        auto tabelle = FaktortabelleBerechnen(kRVF, kJ1, kJ2, kPro1, kPro2, kSchritt, 12, 5.5);
        benchmark::DoNotOptimize(tabelle.data());
        if (tabelle.size() != 32768 || tabelle[0].size() != 31) state.SkipWithError("wrong table size");
    }
}
BENCHMARK(BM_FaktortabelleBerechnen)->Unit(benchmark::kMillisecond)->MinTime(2);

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

// "Berechnen" on the table tab: the table computed and shown in the grid.
void BM_TabelleImGitter(benchmark::State& state) {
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
    KeineMeldung meldungen;
    MeldungsanzeigeEinsetzen(&meldungen);

    Form14005& f = Fenster::Instanz<Form14005>();
    f.Zeigen();
    QCoreApplication::processEvents();
    f.Combo1.ListIndex(kRVF);
    f.Combo2.ListIndex(0);
    f.Pro1.Text("1");
    f.Pro2.Text("3,9");
    f.J1.Text("1");
    f.J2.Text("32767");
    for (auto _ : state) {
        f.Command1_Click();
        QCoreApplication::processEvents();
        if (!meldungen.fehler.empty()) state.SkipWithError(meldungen.fehler.c_str());
        if (f.Grid.Rows() != 32768 || f.Grid.Cols() != 31) state.SkipWithError("wrong grid size");
    }
    MeldungsanzeigeEinsetzen(nullptr);
    Fenster::AlleEntladen();
    std::filesystem::remove_all(ordner);
}
BENCHMARK(BM_TabelleImGitter)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace

BENCHMARK_MAIN();
