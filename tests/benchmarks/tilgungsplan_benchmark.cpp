// The interest-and-repayment plan of a monthly loan over 40 and over 150
// years with monthly crediting under 30/360: the search of the nominal rate
// from the effective rate to the completed plan. "Läufe" counts the statement
// runs the search takes, "Sätze" the plan's records, "Saldo" the final balance
// of the plan found.
//
// Then the window's job on the 40-year loan, offscreen: tab 5
// "Voru-/Tilgungsplan" to the filled yearly view, beside its floor (one
// whole-file read and write of the plan's work files, times the three
// statement runs the question needs at the fewest), measured right after.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "boden.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/effective_interest/form61000.h"
#include "calculators/effective_interest/tilgungsplan.h"
#include "calculators/effective_interest/tilgungsplan_hilfe.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

using namespace voru;

namespace {

// 500 000 paid out on 15.01.2024, repaid monthly at 5 % over `jahre` years.
std::vector<Zahlungsreihensatz> Kredit(int jahre) {
    return test::Annuitätenkredit(Datum{15, 1, 2024}, 500000, 5, 12 * jahre, 1);
}

void BM_Tilgungsplan(benchmark::State& state) {
    static test::Arbeitsordner ordner;
    const auto flüsse = Kredit(static_cast<int>(state.range(0)));
    const double e = test::PlanEffektivzins(flüsse);
    if (!std::isfinite(e)) {
        state.SkipWithError("Kein Effektivzins.");
        return;
    }
    Tilgungsplan plan;
    for (auto _ : state) {
        plan = Planberechnung(Planrohsätze(flüsse, Zinsrhythmus(1), static_cast<float>(e)), e, 0);
        benchmark::DoNotOptimize(plan);
    }
    state.counters["Läufe"] = plan.Suche.Läufe;
    state.counters["Sätze"] = static_cast<double>(plan.Sätze.size());
    state.counters["Saldo"] = plan.Suche.Saldo;
    if (plan.Suche.Ausgang != Planausgang::Gefunden) state.SkipWithError("Kein Tilgungsplan.");
}
BENCHMARK(BM_Tilgungsplan)->ArgName("Jahre")->Arg(40)->Arg(150)->Unit(benchmark::kMillisecond);

// The messages a run shows: a run with a message did not fill the grid.
test::SkriptAnzeige& Meldungen() {
    static test::SkriptAnzeige anzeige;
    return anzeige;
}

// The window with the 40-year loan as its payment list, "Monatsende" and
// "30/360 Tage : Deutsche Methode" as the lists show them when it loads.
Form61000& Planfenster() {
    static Form61000* f = [] {
        Form61000& fenster = Fenster::Instanz<Form61000>();
        fenster.Zeigen();
        QCoreApplication::processEvents();
        std::vector<Staffelsatz> sätze;
        for (const Zahlungsreihensatz& z : Kredit(40)) sätze.push_back(Zahlungssatz(z.Datum, z.Betrag, ""));
        DateiLöschen("ZahlungenT");
        SätzeAnhängen("ZahlungenT", sätze);
        fenster.Zahlungen.List1.Clear();
        fenster.Zahlungen.NeuSchreiben();
        return &fenster;
    }();
    return *f;
}

// The work files of the plan's job: the payment list it sorts, the cash-flow
// file, the statement and the yearly summary.
const std::vector<std::string> kPlandateien = {"ZahlungenT", kLösungszahlungsreiheR, kLösungstableau5R,
                                               kKurztableau5R};

constexpr int kPlanLäufe = 3;  // the plan at the effective rate, at the second trial rate, at the secant's answer
constexpr double kPlanZiel = 15;

// Job and floor each as the best of the iterations, the ones least disturbed
// by other work on the machine.
void BM_TilgungsplanFenster40Jahre(benchmark::State& state) {
    Form61000& f = Planfenster();
    double zeit = std::numeric_limits<double>::infinity(), boden = zeit;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        QCoreApplication::processEvents();
        Meldungen().Leeren();
        const auto beginn = std::chrono::steady_clock::now();
        f.TabStrip1.Auswählen(5);
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - beginn;
        state.SetIterationTime(dauer.count() / 1000);
        if (!Meldungen().Meldungen().empty()) {
            state.SkipWithError(Meldungen().Meldungen().front().Text.c_str());
            return;
        }
        // 2024 to 2064: one row a year below the caption.
        if (f.Frame.Vorderster() != 10 || f.grid5.Rows() != 42) {
            state.SkipWithError("Der Tilgungsplan wurde nicht gezeigt.");
            return;
        }
        zeit = std::min(zeit, dauer.count());
        boden = std::min(boden, bench::BodenMs(kPlandateien));
    }
    bench::BodenZählen(state, zeit, boden, kPlanLäufe, kPlanZiel);
}
BENCHMARK(BM_TilgungsplanFenster40Jahre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The window needs the application object for the whole run, and it must go
// before the program's static objects do.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string muster = (std::filesystem::temp_directory_path() / "voru-plan-bench-XXXXXX").string();
    if (!mkdtemp(muster.data())) return 1;
    const std::filesystem::path ordner = muster;
    setenv("XDG_DATA_HOME", muster.c_str(), 1);
    // The window's icon, which it loads at start.
    Symboldatei = (ordner / "symbol.png").string();
    int status = 0;
    {
        QApplication programm(argc, argv);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        bild.save(QString::fromStdString(Symboldatei));
        Versionsnummer = 202;
        Meldungen();  // installs itself
        Anwendung::BeendenErsetzen([] {});

        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) status = 1;
        else benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        Fenster::AlleEntladen();
    }
    std::error_code fehler;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), fehler);
    std::filesystem::remove_all(ordner, fehler);
    return status;
}
