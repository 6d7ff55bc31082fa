#pragma once
// The floor of a window's job: one whole-file read and one write of the same
// bytes for every work file the job touches, times the fewest statement runs
// the question needs. A job is judged by its time as a multiple of that floor,
// measured in the same process right after the job, so that the machine's
// load of the moment weighs on both alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace voru::bench {

// Milliseconds for reading each file whole and writing its bytes to a new file
// beside it: the best of `versuche` tries, the one least disturbed by other
// work on the machine. A missing file counts nothing.
inline double BodenMs(const std::vector<std::string>& dateien, int versuche = 5) {
    double beste = std::numeric_limits<double>::infinity();
    std::vector<char> puffer;
    for (int versuch = 0; versuch < versuche; ++versuch) {
        const auto beginn = std::chrono::steady_clock::now();
        for (const std::string& datei : dateien) {
            std::FILE* ein = std::fopen(datei.c_str(), "rb");
            if (!ein) continue;
            std::error_code fehler;
            const auto länge = std::filesystem::file_size(datei, fehler);
            puffer.resize(fehler ? 0 : static_cast<std::size_t>(länge));
            const std::size_t gelesen = std::fread(puffer.data(), 1, puffer.size(), ein);
            std::fclose(ein);
            const std::string kopie = datei + ".boden";
            if (std::FILE* aus = std::fopen(kopie.c_str(), "wb")) {
                std::fwrite(puffer.data(), 1, gelesen, aus);
                std::fclose(aus);
            }
            std::filesystem::remove(kopie, fehler);
        }
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - beginn;
        beste = std::min(beste, dauer.count());
    }
    return beste;
}

// The counters of a job's row: its time, the floor of one run, the runs the
// question needs at the fewest and the ratio of the time to the floor of those
// runs. Returns the ratio (0 without a floor). For a row that is measured but
// no target of its own (a smaller size for a growth figure).
inline double BodenZählen(benchmark::State& state, double zeit_ms, double boden_ms, int läufe) {
    const double boden = boden_ms * läufe;
    const double verhältnis = boden > 0 ? zeit_ms / boden : 0;
    state.counters["Zeit_ms"] = zeit_ms;
    state.counters["Boden_ms"] = boden_ms;
    state.counters["Laeufe"] = läufe;
    state.counters["xBoden"] = verhältnis;
    return verhältnis;
}

// The same for a row with a target: also the target ratio and whether it is
// met (1) or not (0).
inline void BodenZählen(benchmark::State& state, double zeit_ms, double boden_ms, int läufe, double ziel) {
    const double verhältnis = BodenZählen(state, zeit_ms, boden_ms, läufe);
    state.counters["Ziel"] = ziel;
    state.counters["erfuellt"] = verhältnis > 0 && verhältnis <= ziel ? 1 : 0;
}

// The middle of a job's times (the mean of the two middle ones for an even
// count): one disturbed run of a few does not move it. 0 for none.
inline double Median(std::vector<double> werte) {
    if (werte.empty()) return 0;
    std::sort(werte.begin(), werte.end());
    const std::size_t m = werte.size() / 2;
    return werte.size() % 2 ? werte[m] : (werte[m - 1] + werte[m]) / 2;
}

// Beside the floor, a job may be judged against another program doing the
// same work (a plain loop in another language): its time, the ratio, the
// target ratio and whether it is met, under the given name.
inline void VergleichZählen(benchmark::State& state, const std::string& name, double zeit_ms, double vergleich_ms,
                            double ziel) {
    const double verhältnis = vergleich_ms > 0 ? zeit_ms / vergleich_ms : 0;
    state.counters[name + "_ms"] = vergleich_ms;
    state.counters["x" + name] = verhältnis;
    state.counters["Ziel_x" + name] = ziel;
    state.counters["erfuellt_x" + name] = vergleich_ms > 0 && verhältnis <= ziel ? 1 : 0;
}

// How a job's time grows with its size: the exponent a in t ~ n^a between two
// sizes, log(t2 / t1) / log(n2 / n1). 0 when a time is missing.
inline double Wachstumsexponent(double n1, double t1, double n2, double t2) {
    if (t1 <= 0 || t2 <= 0 || n1 <= 0 || n2 <= n1) return 0;
    return std::log(t2 / t1) / std::log(n2 / n1);
}

}  // namespace voru::bench
