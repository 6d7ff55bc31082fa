// The interest-scale window on the largest statement (32767 records): the
// whole run from selecting the tab "Zinsstaffel berechnen" to the filled grid,
// against its floor (one whole-file read and write of every work file the run
// touches), against a plain Python loop of the same statement
// (zinsstaffel_schleife.py) and against the engine's own time on the same
// statement file; and how the run grows from 16000 to 32767 records. Runs
// offscreen. The grid builds the texts of the rows it shows while the run
// paints it; those of the other rows are built when they are first read.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/boden.h"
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

// The two sizes the growth is measured between.
constexpr long kKleineStaffel = 16000;
constexpr long kGroßeStaffel = kHöchsteSatzanzahl;

// What the run reads and writes: its floor is one whole-file read and write of
// each, once (one statement run).
const std::vector<std::string>& Arbeitsdateien() {
    static const std::vector<std::string> dateien = {kZahlungsdatei, kZinsdatei, kTermindatei, kLösungsdatei};
    return dateien;
}

// The window, with the data of a statement of `sätze` records.
Form48000& Fenster48000(long sätze) {
    Form48000& f = bench::Geladen<Form48000>([](Form48000&) {});
    static long angelegt = 0;
    if (angelegt != sätze) {
        bench::ZinsstaffelAnlegen(f, sätze);
        angelegt = sätze;
    }
    return f;
}

// The statement as a plain Python loop on the window's input files: its own
// time (the interpreter's start left out) and its final balance; nothing when
// python3 is missing or the script fails.
struct Schleifenlauf {
    double Ms;
    double Endstand;
};

bool PythonVorhanden() {
    static const bool vorhanden = std::system("command -v python3 >/dev/null 2>&1") == 0;
    return vorhanden;
}

std::optional<Schleifenlauf> PythonSchleife(const std::string& kontodatum) {
    if (!PythonVorhanden()) return std::nullopt;
    const std::string befehl = std::string("python3 '") + VORU_ZINSSTAFFEL_SCHLEIFE + "' '" + kZahlungsdatei + "' '" +
                               kZinsdatei + "' Schleife.staffel '" + kontodatum + "'";
    std::FILE* rohr = popen(befehl.c_str(), "r");
    if (!rohr) return std::nullopt;
    Schleifenlauf lauf{};
    const bool gelesen = std::fscanf(rohr, "%lf %lf", &lauf.Ms, &lauf.Endstand) == 2;
    const bool beendet = pclose(rohr) == 0;
    std::error_code fehler;
    std::filesystem::remove("Schleife.staffel", fehler);
    if (!gelesen || !beendet) return std::nullopt;
    return lauf;
}

// Median times of a row: the run, its floor, the Python loop (0 without).
struct Zeile {
    double Ms = 0, BodenMs = 0, PythonMs = 0;
};
std::map<std::pair<int, long>, Zeile>& Zeilen() {
    static std::map<std::pair<int, long>, Zeile> zeilen;
    return zeilen;
}

constexpr double kZielBoden = 10;    // at most 10 × the floor
constexpr double kZielPython = 0.5;  // at most half the Python loop's time
constexpr double kZielWachstum = 1.2;

// Arguments: the view (index of Combo4: 0 "Kurzform", 3 "Detailansicht 3")
// and the records of the statement. After each run, with the clock stopped:
// the floor, and on the largest statement the Python loop.
void BM_ZinsstaffelFenster(benchmark::State& state) {
    using Uhr = std::chrono::steady_clock;
    const int ansicht = static_cast<int>(state.range(0));
    const long sätze = static_cast<long>(state.range(1));
    Form48000& f = Fenster48000(sätze);
    std::vector<double> zeiten, böden, schleifen;
    bool ohnePython = false;
    for (auto _ : state) {
        f.TabStrip1.Auswählen(1);
        f.Combo4.ListIndex(ansicht);
        QCoreApplication::processEvents();
        const int vorher = bench::Meldungen().Anzahl;
        const auto beginn = Uhr::now();
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> dauer = Uhr::now() - beginn;
        state.SetIterationTime(dauer.count() / 1000);
        if (bench::Meldungen().Anzahl != vorher) {
            state.SkipWithError(bench::Meldungen().Letzte.c_str());
            return;
        }
        if (f.Satzanzahl() != sätze) {
            state.SkipWithError("Die Zinsstaffel hat nicht die verlangte Zahl von Saetzen.");
            return;
        }
        zeiten.push_back(dauer.count());
        böden.push_back(bench::BodenMs(Arbeitsdateien()));
        if (sätze == kGroßeStaffel && !ohnePython) {
            const auto lauf = PythonSchleife(f.Kontodatum.Text());
            if (!lauf) {
                ohnePython = true;
                continue;
            }
            // The same statement: the final balance to the cent.
            Satzdatei datei(kLösungsdatei, Staffelsatz::kLänge);
            const double endstand = StaffelsatzLesen(datei, datei.Anzahl()).Kontostand;
            datei.Schließen();
            if (!(std::fabs(endstand - lauf->Endstand) < 0.005)) {
                state.SkipWithError("Die Python-Schleife kommt auf einen anderen Endstand.");
                return;
            }
            schleifen.push_back(lauf->Ms);
        }
    }
    Zeile zeile{bench::Median(zeiten), bench::Median(böden), ohnePython ? 0 : bench::Median(schleifen)};
    // Only the largest statement is a target; the smaller one gives the growth.
    if (sätze == kGroßeStaffel)
        bench::BodenZählen(state, zeile.Ms, zeile.BodenMs, 1, kZielBoden);
    else
        bench::BodenZählen(state, zeile.Ms, zeile.BodenMs, 1);
    if (zeile.PythonMs > 0) bench::VergleichZählen(state, "Python", zeile.Ms, zeile.PythonMs, kZielPython);
    state.counters["Saetze"] = static_cast<double>(f.Satzanzahl());
    Zeilen()[{ansicht, sätze}] = zeile;
}
BENCHMARK(BM_ZinsstaffelFenster)
    ->ArgNames({"Ansicht", "Saetze"})
    ->Args({0, kKleineStaffel})
    ->Args({3, kKleineStaffel})
    ->Args({0, kGroßeStaffel})
    ->Args({3, kGroßeStaffel})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// The engine on the statement the window's run merged, as a copy: it
// completes the file in place, and a second run on its result does the same
// work.
void BM_Staffelberechnung(benchmark::State& state) {
    Form48000& f = Fenster48000(kGroßeStaffel);
    if (Satzanzahl(kLösungsdatei) != kGroßeStaffel) {
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
    }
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

const char* Erfüllt(bool ja) { return ja ? "erfuellt" : "nicht erfuellt"; }

void Zusammenfassen(const Aufzeichnung& bericht) {
    const auto engine = bericht.zeiten.find("BM_Staffelberechnung");
    for (const int ansicht : {0, 3}) {
        const auto groß = Zeilen().find({ansicht, kGroßeStaffel});
        if (groß == Zeilen().end()) continue;
        const Zeile& z = groß->second;
        const double xBoden = z.BodenMs > 0 ? z.Ms / z.BodenMs : 0;
        std::printf("Zinsstaffel mit %ld Saetzen, Ansicht %d: Register 4 bis zur gefuellten Tabelle %.1f ms, "
                    "Boden %.2f ms, %.1f x Boden (Ziel <= %.0f: %s)\n",
                    kGroßeStaffel, ansicht, z.Ms, z.BodenMs, xBoden, kZielBoden,
                    Erfüllt(z.BodenMs > 0 && xBoden <= kZielBoden));
        if (z.PythonMs > 0)
            std::printf("    Python-Schleife derselben Staffel %.1f ms, %.2f x Python (Ziel <= %.1f: %s)\n",
                        z.PythonMs, z.Ms / z.PythonMs, kZielPython, Erfüllt(z.Ms / z.PythonMs <= kZielPython));
        else
            std::printf("    ohne Python-Schleife: python3 fehlt oder das Skript lief nicht\n");
        if (engine != bericht.zeiten.end() && engine->second > 0)
            std::printf("    Staffelberechnung allein %.1f ms, Verhaeltnis %.1f\n", engine->second,
                        z.Ms / engine->second);
        const auto klein = Zeilen().find({ansicht, kKleineStaffel});
        if (klein != Zeilen().end()) {
            const double a = bench::Wachstumsexponent(kKleineStaffel, klein->second.Ms, kGroßeStaffel, z.Ms);
            std::printf("    Wachstum %ld -> %ld Saetze: %.1f ms -> %.1f ms, Exponent %.2f (Ziel <= %.1f: %s)\n",
                        kKleineStaffel, kGroßeStaffel, klein->second.Ms, z.Ms, a, kZielWachstum,
                        Erfüllt(a > 0 && a <= kZielWachstum));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Fensterumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    Aufzeichnung bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    Zusammenfassen(bericht);
    return 0;
}
