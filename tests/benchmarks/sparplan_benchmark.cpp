// The final-capital window from tab 2 to the filled grid: a 150-year monthly
// plan with monthly crediting (about 3600 statement records) must take less
// than 0.3 s, checks, work files, merge, engine, effective rate and view
// included.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "calculators/savings_plan/form90000.h"
#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form96000.h"
#include "calculators/savings_plan/rendite.h"
#include "engines/datum.h"
#include "engines/globale.h"
#include "platform/fenster.h"

using namespace voru;

namespace {

constexpr double kZielSekunden = 0.3;

struct Umgebung {
    Umgebung() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::string muster = (std::filesystem::temp_directory_path() / "voru-bench-XXXXXX").string();
        if (!mkdtemp(muster.data())) std::abort();
        ordner = muster;
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        programm = std::make_unique<QApplication>(argc, argv);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        Symboldatei = (std::filesystem::path(ordner) / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        Versionsnummer = 202;
    }
    ~Umgebung() {
        Fenster::AlleEntladen();
        programm.reset();
        std::error_code f;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), f);
        std::filesystem::remove_all(ordner, f);
    }
    int argc = 1;
    char name[19] = "sparplan_benchmark";
    char* argv[2] = {name, nullptr};
    std::string ordner;
    std::unique_ptr<QApplication> programm;
};

// The 150-year monthly plan with monthly crediting in a savings-plan window;
// `eingeben` adds what the window asks besides. Times tab 2 to the filled
// grid and says when a run failed or took `ziel` seconds or more.
void Tab2Messen(benchmark::State& state, Sparplanfenster& f, const std::function<void()>& eingeben, double ziel,
                const char* langsam) {
    f.AnfVermögen.Text("1000");
    f.Anfdatum.Text("01.01.2000");
    f.ratdatum1.Text("31.01.2000");
    f.Voru.Text("3,5");
    f.Enddatum.Text("31.12.2149");
    f.Combo4.ListIndex(0);  // monthly crediting
    eingeben();
    double längste = 0;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(2);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        längste = std::max(längste, dauer.count());
    }
    state.counters["Sätze"] = f.Staffelzeilen;
    if (f.Staffelzeilen < 3500 || f.Frame.Vorderster() != 2) state.SkipWithError("Die Berechnung lief nicht durch.");
    else if (längste >= ziel) state.SkipWithError(langsam);
}

void BM_Endkapital150Jahre(benchmark::State& state) {
    Form90000& f = Fenster::Instanz<Form90000>();
    Tab2Messen(state, f, [&] { f.Betrag.Text("100"); }, kZielSekunden, "Langsamer als 0,3 s.");
}
BENCHMARK(BM_Endkapital150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The yield calculator's search over the same 150-year monthly plan with
// monthly crediting: the effective yield and up to 17 model runs of about
// 3600 records each must take less than 1 s.
void BM_Rendite150Jahre(benchmark::State& state) {
    constexpr double kRenditeZiel = 1.0;
    Form92000& f = Fenster::Instanz<Form92000>();
    f.AnfVermögen.Text("1000");
    f.Anfdatum.Text("01.01.2000");
    f.ratdatum1.Text("31.01.2000");
    f.Betrag.Text("100");
    f.Vermendwert.Text("1500000");
    f.Enddatum.Text("31.12.2149");
    f.Combo4.ListIndex(0);  // monthly crediting
    double längste = 0;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(2);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        längste = std::max(längste, dauer.count());
    }
    state.counters["Sätze"] = f.Staffelzeilen;
    if (f.Staffelzeilen < 3500 || f.Frame.Vorderster() != 2) state.SkipWithError("Die Suche fand keine Lösung.");
    else if (längste >= kRenditeZiel) state.SkipWithError("Langsamer als 1 s.");
}
BENCHMARK(BM_Rendite150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The savings-rate search over the same plan: every trial a complete
// statement run, then the view.
constexpr double kSuchzielSekunden = 1.0;

void BM_Sparratensuche150Jahre(benchmark::State& state) {
    Form94000& f = Fenster::Instanz<Form94000>();
    Tab2Messen(state, f, [&] { f.Vwert.Text("5000000"); }, kSuchzielSekunden, "Langsamer als 1 s.");
    state.counters["Sparrate"] = f.Sparrate();
}
BENCHMARK(BM_Sparratensuche150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The saving-duration calculator's search for a plan that needs about 40
// years of monthly instalments: less than 1 s from tab 2 to the grid.
void BM_Anspardauer40Jahre(benchmark::State& state) {
    constexpr double kDauerZiel = 1.0;
    Form96000& f = Fenster::Instanz<Form96000>();
    f.AnfVermögen.Text("1000");
    f.Anfdatum.Text("01.01.2000");
    f.ratdatum1.Text("31.01.2000");
    f.Betrag.Text("100");
    f.Voru.Text("3");
    f.Vwert.Text("95000");
    double längste = 0;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(2);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        längste = std::max(längste, dauer.count());
    }
    state.counters["Sätze"] = f.Staffelzeilen;
    if (f.Frame.Vorderster() != 2 || f.Versuchsdatum().size() != 10 || f.Versuchsdatum().substr(6) < "2039")
        state.SkipWithError("Die Suche fand keinen Tag.");
    else if (längste >= kDauerZiel) state.SkipWithError("Langsamer als 1 s.");
}
BENCHMARK(BM_Anspardauer40Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The day walk up to its bound: real model runs of a 40-year monthly plan,
// with deviations that settle far below a target 5000 days on, so that the
// walk takes all its days. It must end in less than 10 s.
void BM_AnspardauerTagesgrenze(benchmark::State& state) {
    constexpr double kGrenzeZiel = 10.0;
    Sparplan plan;
    plan.Anfangsvermögen = 1000;
    plan.Anfdatum = "01.01.2000";
    plan.Ratdatum = "31.01.2000";
    plan.Sparrate = 100;
    plan.Zinssatz = 3;
    plan.Dyn.NurMitDelta = true;
    const long anfang = Tageszahl(Datum{1, 1, 2000}) + 40 * 365;
    Dauerergebnis e;
    for (auto _ : state) {
        const auto beginn = std::chrono::steady_clock::now();
        e = Dauersuche(3000000, [&](long x, double& f) {
            plan.Enddatum = DatumText(AusTageszahl(anfang + x));
            const Laufergebnis l = Rechendurchlauf(plan, {}, Zinsreihe);
            f = x >= 5000 ? 1.0 : std::min(-1000.0 + 500.0 / 365.0 * static_cast<double>(x), -50.0);
            return l;
        });
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        if (e.Ausgang != Dauerergebnis::Art::Abbruch || e.Schritte != kHöchsteDauerschritte)
            state.SkipWithError("Die Tagesgrenze griff nicht.");
        else if (dauer.count() >= kGrenzeZiel)
            state.SkipWithError("Langsamer als 10 s.");
    }
    state.counters["Schritte"] = e.Schritte;
}
BENCHMARK(BM_AnspardauerTagesgrenze)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The window needs the application object for the whole run, and it must go
// before the program's static objects do.
int main(int argc, char** argv) {
    Umgebung umgebung;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
