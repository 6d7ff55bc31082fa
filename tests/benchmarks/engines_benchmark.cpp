// Timings of the two engines on the largest files they accept (32767 records),
// against a plain read and write of every record of the same statement file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engines/bewertung.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

using namespace voru;

namespace {

constexpr long kSätze = kHöchsteSatzanzahl;
const char* const kStaffel = "Lösungsdatei";

// Work files live in a temporary folder for the whole run.
struct Arbeitsordner {
    Arbeitsordner() {
        std::string muster = (std::filesystem::temp_directory_path() / "voru-bench-XXXXXX").string();
        if (!mkdtemp(muster.data())) std::abort();
        pfad = muster;
        std::filesystem::current_path(pfad);
    }
    ~Arbeitsordner() {
        std::error_code fehler;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), fehler);
        std::filesystem::remove_all(pfad, fehler);
    }
    std::filesystem::path pfad;
};

Arbeitsordner& Ordner() {
    static Arbeitsordner ordner;
    return ordner;
}

// A statement of one condition record, then payments every day with a
// crediting date at each month end and a condition change every year.
void StaffelAnlegen() {
    Ordner();
    DateiLöschen(kStaffel);
    Satzdatei d(kStaffel, Staffelsatz::kLänge);
    Datum tag{1, 1, 1950};
    for (long t = 1; t <= kSätze; ++t) {
        Staffelsatz s;
        s.Datum = DatumText(tag);
        s.Sortdatum = DatumText(tag).substr(6, 4) + DatumText(tag).substr(3, 2) +
                      DatumText(tag).substr(0, 2);
        if (t == 1 || (tag.Tag == 1 && tag.Monat == 1)) {
            s.Satzart = kSatzartKonditionen;
            s.Vorgang = "Konditionen";
            s.Guthabenzins1 = 2.5f;
            s.Guthabenzins2 = 3.5f;
            s.Guthabenlinie = 10000;
            s.Kreditzins1 = 9.5f;
            s.Kreditzins2 = 14.0f;
            s.Kreditlinie = 5000;
            s.BasisZinssatz2 = 2;
        } else if (TageAddieren(tag, 1).Tag == 1) {
            s.Satzart = kSatzartZinsgutschrift;
            s.Vorgang = "Zinsgutschrift";
        } else {
            s.Satzart = kSatzartZahlung;
            s.Vorgang = t % 3 ? "Einzahlung" : "Auszahlung";
            s.Betrag = t % 3 ? 120.0 : -250.0;
        }
        StaffelsatzSchreiben(d, t, s);
        tag = TageAddieren(tag, 1);
    }
}

void BM_LesenUndSchreiben(benchmark::State& state) {
    StaffelAnlegen();
    std::array<char, Staffelsatz::kLänge> puffer;
    for (auto _ : state) {
        Satzdatei d(kStaffel, Staffelsatz::kLänge);
        const long n = d.Anzahl();
        for (long t = 1; t <= n; ++t) {
            d.Lesen(t, puffer.data());
            d.Schreiben(t, puffer.data());
        }
        d.Schließen();
        benchmark::DoNotOptimize(puffer);
    }
    state.SetItemsProcessed(state.iterations() * kSätze);
}
BENCHMARK(BM_LesenUndSchreiben)->Unit(benchmark::kMillisecond);

// A new record file written record by record, as the merge writes the
// statement, against one write of its bytes into a new file, measured in turn
// in every iteration ("Verhältnis": the first over the second).
void BM_NeueSatzdatei(benchmark::State& state) {
    StaffelAnlegen();
    std::string bytes;
    {
        std::ifstream ein(kStaffel, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    }
    const char* const kNeu = "Neue Satzdatei";
    using Uhr = std::chrono::steady_clock;
    const auto sekunden = [](Uhr::duration d) { return std::chrono::duration<double>(d).count(); };
    double sätze = 0, ganz = 0;
    for (auto _ : state) {
        DateiLöschen(kNeu);
        const auto t0 = Uhr::now();
        {
            Satzdatei d(kNeu, Staffelsatz::kLänge);
            for (long t = 1; t <= kSätze; ++t)
                d.Schreiben(t, bytes.data() + static_cast<std::size_t>(t - 1) * Staffelsatz::kLänge);
            d.Schließen();
        }
        const auto t1 = Uhr::now();
        DateiLöschen(kNeu);
        const auto t2 = Uhr::now();
        {
            std::ofstream aus(kNeu, std::ios::binary | std::ios::trunc);
            aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!aus) std::abort();
        }
        const auto t3 = Uhr::now();
        sätze += sekunden(t1 - t0);
        ganz += sekunden(t3 - t2);
        state.SetIterationTime(sekunden(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["Saetze_ms"] = sätze / n * 1000;
    state.counters["Ganz_ms"] = ganz / n * 1000;
    state.counters["Verhältnis"] = sätze / ganz;
}
BENCHMARK(BM_NeueSatzdatei)->UseManualTime()->Unit(benchmark::kMillisecond);

// The engine completes the file in place; running it again on its own result
// does the same work, so the file is laid out once.
void BM_Staffelberechnung(benchmark::State& state) {
    StaffelAnlegen();
    const auto methode = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) Staffelberechnung(kStaffel, methode);
    state.SetItemsProcessed(state.iterations() * kSätze);
}
BENCHMARK(BM_Staffelberechnung)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The engine against one whole-file read and write of the same bytes,
// measured in turn in every iteration, in two ways: through the standard
// streams (read the file, write it anew: what a program that holds the file
// in memory does) and as one pread and one pwrite in place (the least any pass
// over the file costs). "Verhältnis" is the engine's time over the first
// (target: at most 3), "VerhältnisRoh" over the second.
void BM_StaffelberechnungGegenGanzeDatei(benchmark::State& state) {
    StaffelAnlegen();
    using Uhr = std::chrono::steady_clock;
    const auto sekunden = [](Uhr::duration d) { return std::chrono::duration<double>(d).count(); };
    double engine = 0, strom = 0, roh = 0;
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        Staffelberechnung(kStaffel, 0);
        const auto t1 = Uhr::now();
        {
            std::string bytes;
            {
                std::ifstream ein(kStaffel, std::ios::binary | std::ios::ate);
                bytes.resize(static_cast<std::size_t>(ein.tellg()));
                ein.seekg(0);
                ein.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            std::ofstream aus(kStaffel, std::ios::binary | std::ios::trunc);
            aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!aus || bytes.size() != static_cast<std::size_t>(kSätze) * Staffelsatz::kLänge) std::abort();
        }
        const auto t2 = Uhr::now();
        {
            const int fd = ::open(kStaffel, O_RDWR);
            if (fd < 0) std::abort();
            std::string bytes(static_cast<std::size_t>(kSätze) * Staffelsatz::kLänge, '\0');
            if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
            if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
            ::close(fd);
        }
        const auto t3 = Uhr::now();
        engine += sekunden(t1 - t0);
        strom += sekunden(t2 - t1);
        roh += sekunden(t3 - t2);
        state.SetIterationTime(sekunden(t1 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["Staffel_ms"] = engine / n * 1000;
    state.counters["Datei_ms"] = strom / n * 1000;
    state.counters["DateiRoh_ms"] = roh / n * 1000;
    state.counters["Verhältnis"] = engine / strom;
    state.counters["VerhältnisRoh"] = engine / roh;
}
BENCHMARK(BM_StaffelberechnungGegenGanzeDatei)->UseManualTime()->Unit(benchmark::kMillisecond);

// Daily payments of 10 with a final receipt that makes the series yield about
// 5 % (exactly 5 % where discounting and compounding agree; PAngV2000 differs
// slightly, its month of 30.4166666 days not adding up to a year).
void ReiheAnlegen(std::int16_t methode) {
    Ordner();
    DateiLöschen(kLösungszahlungsreihe);
    {
        Satzdatei d(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
        Datum tag{1, 1, 1950};
        for (long k = 1; k <= kSätze; ++k) {
            Zahlungsreihensatz z;
            z.Datum = DatumText(tag);
            z.Tag = static_cast<std::int16_t>(tag.Tag);
            z.Monat = static_cast<std::int16_t>(tag.Monat);
            z.Jahr = static_cast<std::int16_t>(tag.Jahr);
            z.Betrag = k < kSätze ? -10.0 : 0.0;
            ZahlungsreihensatzSchreiben(d, k, z);
            tag = TageAddieren(tag, 1);
        }
    }
    ZahlOderText satz(5.0);
    double endwert = 0, barwert = 0;
    std::string eff, bezug, ende, meldung;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, satz, methode, endwert, barwert, eff, bezug,
                            ende, meldung, kModusEndwert, 1, 0, "", 0);
    Satzdatei d(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    Zahlungsreihensatz letzter = ZahlungsreihensatzLesen(d, kSätze);
    letzter.Betrag = -endwert;
    ZahlungsreihensatzSchreiben(d, kSätze, letzter);
}

void BM_Zahlungsreihenbewertung(benchmark::State& state) {
    const auto methode = static_cast<std::int16_t>(state.range(0));
    ReiheAnlegen(methode);
    std::string eff;
    for (auto _ : state) {
        ZahlOderText satz("12");
        double endwert = 0, barwert = 0;
        std::string bezug, ende, meldung;
        Zahlungsreihenbewertung(kLösungszahlungsreihe, satz, methode, endwert, barwert, eff,
                                bezug, ende, meldung, kModusEffektivzins, 1, 0, "", 0);
        if (eff.empty()) state.SkipWithError(meldung.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kSätze);
}
BENCHMARK(BM_Zahlungsreihenbewertung)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// One number text per call through the masks the grids and reports use most:
// amounts, rates and factors, on amounts to the cent and on rates and factors
// with all their digits.
void BM_Formatieren(benchmark::State& state) {
    const char* const masken[] = {"###,#0.00", "###,##0.00000", "###,#0.0000000"};
    const char* const maske = masken[state.range(0)];
    std::mt19937_64 zufall(42);
    std::vector<double> werte(4096);
    for (double& w : werte)
        w = state.range(0) == 0 ? static_cast<double>(std::uniform_int_distribution<long>(-100000000, 100000000)(zufall)) / 100
                                : std::uniform_real_distribution<double>(0, 20)(zufall);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = Formatieren(werte[i++ & 4095], maske);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(maske);
}
BENCHMARK(BM_Formatieren)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
