// The interest-and-repayment plan of a monthly loan over 40 and over 150
// years with monthly crediting under 30/360: the search of the nominal rate
// from the effective rate to the completed plan. "Läufe" counts the statement
// runs the search takes, "Sätze" the plan's records, "Saldo" the final balance
// of the plan found.

#include <benchmark/benchmark.h>

#include <cmath>

#include "calculators/effective_interest/tilgungsplan.h"
#include "calculators/effective_interest/tilgungsplan_hilfe.h"
#include "engines/datum.h"
#include "hilfe/arbeitsordner.h"

using namespace voru;

namespace {

void BM_Tilgungsplan(benchmark::State& state) {
    static test::Arbeitsordner ordner;
    // 500 000 paid out on 15.01.2024, repaid monthly at 5 %.
    const auto flüsse = test::Annuitätenkredit(Datum{15, 1, 2024}, 500000, 5, 12 * static_cast<int>(state.range(0)), 1);
    const double e = test::PlanEffektivzins(flüsse);
    if (!std::isfinite(e)) {
        state.SkipWithError("Kein Effektivzins.");
        return;
    }
    Tilgungsplan plan;
    for (auto _ : state) {
        plan = Planberechnung(Planrohsätze(flüsse, Zinsrhythmus(1), static_cast<float>(e)), e, 0, "Lösungstableau5R");
        benchmark::DoNotOptimize(plan);
    }
    state.counters["Läufe"] = plan.Suche.Läufe;
    state.counters["Sätze"] = static_cast<double>(plan.Sätze.size());
    state.counters["Saldo"] = plan.Suche.Saldo;
    if (plan.Suche.Ausgang != Planausgang::Gefunden) state.SkipWithError("Kein Tilgungsplan.");
}
BENCHMARK(BM_Tilgungsplan)->ArgName("Jahre")->Arg(40)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
