// The savings-plan windows from tab 2 to the filled grid over a 150-year
// monthly plan with monthly crediting (about 3600 statement records): checks,
// work files, merge, engine, searches, effective rate and view included. Each
// row prints the job's time beside its floor (boden.h) measured right after
// every run, the ratio of the two medians, its target, and the statement runs
// the job really made (Rechenlaeufe).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boden.h"
#include "calculators/savings_plan/form90000.h"
#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form96000.h"
#include "calculators/savings_plan/form99000.h"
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
        // The searches without a window write their work files here.
        std::filesystem::current_path(ordner);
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

double Median(std::vector<double> werte) {
    if (werte.empty()) return 0;
    std::sort(werte.begin(), werte.end());
    const std::size_t m = werte.size() / 2;
    return werte.size() % 2 ? werte[m] : (werte[m - 1] + werte[m]) / 2;
}

// A row's floor: the work files its job touches, the statement runs the
// question needs at the fewest, and the target as a multiple of their floor.
struct Bodenzeile {
    std::vector<std::string> Dateien;
    int Läufe = 1;
    double Ziel = 15;
};

const std::vector<std::string> kStaffeldateien = {"Zinsstaffel1", "Zinsverrechnungstermine", "ZinsstaffelVoru",
                                                  "Lösungsdatei"};
std::vector<std::string> MitZahlungsreihe(std::vector<std::string> dateien) {
    dateien.push_back("Lösungszahlungsreihe");
    return dateien;
}

// Times tab 2 of the window to the filled grid, measures the floor of its
// work files after every run, and prints the row. The longest run must stay
// below `ziel` seconds.
void FensterMessen(benchmark::State& state, Sparplanfenster& f, const Bodenzeile& zeile, double ziel,
                   const char* langsam) {
    std::vector<double> zeiten, böden;
    double längste = 0;
    const long läufeVorher = Staffelläufe();
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(2);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        längste = std::max(längste, dauer.count());
        zeiten.push_back(dauer.count() * 1000);
        böden.push_back(bench::BodenMs(zeile.Dateien));
    }
    bench::BodenZählen(state, Median(zeiten), Median(böden), zeile.Läufe, zeile.Ziel);
    state.counters["Rechenlaeufe"] =
        static_cast<double>(Staffelläufe() - läufeVorher) / static_cast<double>(std::max<std::size_t>(zeiten.size(), 1));
    state.counters["Sätze"] = f.Staffelzeilen;
    if (f.Staffelzeilen < 3500 || f.Frame.Vorderster() != 2) state.SkipWithError("Die Berechnung lief nicht durch.");
    else if (längste >= ziel) state.SkipWithError(langsam);
}

// The 150-year monthly plan with monthly crediting in a savings-plan window;
// `eingeben` adds what the window asks besides.
void PlanEingeben(Sparplanfenster& f, const std::function<void()>& eingeben) {
    f.AnfVermögen.Text("1000");
    f.Anfdatum.Text("01.01.2000");
    f.ratdatum1.Text("31.01.2000");
    f.Voru.Text("3,5");
    f.Enddatum.Text("31.12.2149");
    f.Combo4.ListIndex(0);  // monthly crediting
    eingeben();
}

// The final capital: one statement run and its effective rate, less than 0.3 s.
void BM_Endkapital150Jahre(benchmark::State& state) {
    Form90000& f = Fenster::Instanz<Form90000>();
    PlanEingeben(f, [&] { f.Betrag.Text("100"); });
    FensterMessen(state, f, {MitZahlungsreihe(kStaffeldateien), 1, 15}, kZielSekunden, "Langsamer als 0,3 s.");
}
BENCHMARK(BM_Endkapital150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The yield calculator's search over the same plan: the effective yield, then
// model runs at trial nominal rates; less than 1 s.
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
    const Bodenzeile zeile{{"Vermendzahlungen1", "Vermendzinsverrechnungstermine", "Vermendzins", "Lösungsdatei",
                            "Lösungszahlungsreihe"},
                           5, 15};
    FensterMessen(state, f, zeile, kRenditeZiel, "Langsamer als 1 s.");
}
BENCHMARK(BM_Rendite150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The savings-rate and initial-capital searches over the same plan: every
// trial a statement run, then the effective rate and the view; less than 1 s.
constexpr double kSuchzielSekunden = 1.0;

void BM_Sparratensuche150Jahre(benchmark::State& state) {
    Form94000& f = Fenster::Instanz<Form94000>();
    PlanEingeben(f, [&] { f.Vwert.Text("5000000"); });
    FensterMessen(state, f, {MitZahlungsreihe(kStaffeldateien), 3, 15}, kSuchzielSekunden, "Langsamer als 1 s.");
    state.counters["Sparrate"] = f.Sparrate();
}
BENCHMARK(BM_Sparratensuche150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Anfangskapitalsuche150Jahre(benchmark::State& state) {
    Form99000& f = Fenster::Instanz<Form99000>();
    PlanEingeben(f, [&] {
        f.Betrag.Text("100");
        f.Vwert.Text("5000000");
    });
    FensterMessen(state, f, {MitZahlungsreihe(kStaffeldateien), 3, 15}, kSuchzielSekunden, "Langsamer als 1 s.");
    state.counters["Anfangskapital"] = f.Anfangskapital().value_or(0);
}
BENCHMARK(BM_Anfangskapitalsuche150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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

// The duration search alone over the 150-year monthly plan with monthly
// crediting at 1 %, the target its balance on 31.12.2149: every model run of
// up to about 3600 records. Counts the runs; less than 1 s.
Sparplan Dauerplan150Jahre() {
    Sparplan plan;
    plan.Anfangsvermögen = 1000;
    plan.Anfdatum = "01.01.2000";
    plan.Ratdatum = "31.01.2000";
    plan.Sparrate = 100;
    plan.Zinssatz = 1;
    plan.Zinsverrechnung = 0;  // monthly crediting
    plan.Dyn.NurMitDelta = true;
    plan.ErsteRateVorgang = "Rate";
    plan.RatenVorgang = "rate";
    return plan;
}

// Times the search on the plan; says when it took `ziel` seconds or more.
Dauerergebnis DauersucheMessen(benchmark::State& state, const Sparplan& plan, double ziel, const char* langsam) {
    Dauerergebnis e;
    double längste = 0;
    for (auto _ : state) {
        Sparplan p = plan;
        const auto beginn = std::chrono::steady_clock::now();
        e = Anspardauersuche(p);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count());
        längste = std::max(längste, dauer.count());
    }
    state.counters["Läufe"] = e.Läufe;
    state.counters["Sekantendurchläufe"] = e.Durchläufe;
    if (längste >= ziel) state.SkipWithError(langsam);
    return e;
}

void BM_Anspardauer150Jahre(benchmark::State& state) {
    constexpr double kDauerZiel = 1.0;
    Sparplan plan = Dauerplan150Jahre();
    plan.Enddatum = "31.12.2149";
    Rechendurchlauf(plan, {}, Zinsreihe);
    plan.Zielwert = std::floor(Endkontostand() * 100) / 100;
    const Dauerergebnis e = DauersucheMessen(state, plan, kDauerZiel, "Langsamer als 1 s.");
    if (e.Ausgang != Dauerergebnis::Art::Lösung || e.Versatz < Tageszahl(Datum{1, 1, 2149}) - Tageszahl(Datum{1, 1, 2000}))
        state.SkipWithError("Die Suche fand den Tag nicht.");
}
BENCHMARK(BM_Anspardauer150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The saving-duration window over the same plan at 1 %, the target its
// balance on 31.12.2149: tab 2 to the grid of the answer's statement.
void BM_Anspardauersuche150Jahre(benchmark::State& state) {
    constexpr double kDauerZiel = 1.0;
    Sparplan plan = Dauerplan150Jahre();
    plan.Enddatum = "31.12.2149";
    Rechendurchlauf(plan, {}, Zinsreihe);
    std::string ziel = std::to_string(std::floor(Endkontostand() * 100) / 100);
    ziel = ziel.substr(0, ziel.find('.') + 3);
    ziel[ziel.find('.')] = ',';
    Form96000& f = Fenster::Instanz<Form96000>();
    PlanEingeben(f, [&] {
        f.Betrag.Text("100");
        f.Voru.Text("1");
        f.Vwert.Text(ziel);
    });
    FensterMessen(state, f, {kStaffeldateien, 2, 30}, kDauerZiel, "Langsamer als 1 s.");
    if (f.Versuchsdatum().size() != 10 || f.Versuchsdatum().substr(6) != "2149")
        state.SkipWithError("Die Suche fand den Tag nicht.");
}
BENCHMARK(BM_Anspardauersuche150Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// No answer at all: at 0 % the target lies beyond what a record file holds,
// and the bracket halves its way to the last statement that fits (about
// 32 000 records). It must end in less than 5 s.
void BM_AnspardauerOhneLösung(benchmark::State& state) {
    constexpr double kGrenzeZiel = 5.0;
    Sparplan plan = Dauerplan150Jahre();
    plan.Zinssatz = 0;
    plan.Zielwert = 1e9;
    const Dauerergebnis e = DauersucheMessen(state, plan, kGrenzeZiel, "Langsamer als 5 s.");
    if (e.Ausgang != Dauerergebnis::Art::Abbruch) state.SkipWithError("Die Suche endete nicht ohne Lösung.");
}
BENCHMARK(BM_AnspardauerOhneLösung)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
