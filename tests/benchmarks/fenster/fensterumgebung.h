#pragma once
// What a window's benchmark runs in, offscreen: a data folder of its own, the
// window's icon, messages counted instead of shown, and no end of the program
// when a window is left. The folder goes when the benchmark ends.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engines/globale.h"
#include "engines/meldung.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru::bench {

// Counts the messages a run shows: a run with a message did not fill its grid.
class Meldungszähler : public Meldungsanzeige {
public:
    Antwort Anzeigen(const std::string& text, const std::string&, Schaltflächen, Symbol) override {
        ++Anzahl;
        Letzte = text;
        return Antwort::OK;
    }
    int Anzahl = 0;
    std::string Letzte;
};

inline Meldungszähler& Meldungen() {
    static Meldungszähler zähler;
    return zähler;
}

// The window of type F, loaded and shown once, with the data `anlegen` gives
// it; every run of the benchmark works on that window.
template <class F>
F& Geladen(void (*anlegen)(F&)) {
    static F* f = [&] {
        F& fenster = Fenster::Instanz<F>();
        fenster.Zeigen();
        QCoreApplication::processEvents();
        anlegen(fenster);
        return &fenster;
    }();
    return *f;
}

class Fensterumgebung {
public:
    Fensterumgebung(int& argc, char** argv) : ordner_(OrdnerAnlegen()), programm_(argc, argv) {
        // The window's icon, which it loads at start.
        Symboldatei = (ordner_ / "symbol.png").string();
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        bild.save(QString::fromStdString(Symboldatei));
        MeldungsanzeigeEinsetzen(&Meldungen());
        Anwendung::BeendenErsetzen([] {});
    }
    ~Fensterumgebung() {
        Fenster::AlleEntladen();
        MeldungsanzeigeEinsetzen(nullptr);
        std::error_code fehler;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), fehler);
        std::filesystem::remove_all(ordner_, fehler);
    }
    Fensterumgebung(const Fensterumgebung&) = delete;
    Fensterumgebung& operator=(const Fensterumgebung&) = delete;

private:
    // Before the application starts: the platform and the data folder come
    // from the environment.
    static std::filesystem::path OrdnerAnlegen() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::string muster = (std::filesystem::temp_directory_path() / "voru-fenster-bench-XXXXXX").string();
        if (!mkdtemp(muster.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        setenv("XDG_DATA_HOME", muster.c_str(), 1);
        return muster;
    }

    std::filesystem::path ordner_;
    QApplication programm_;
};

// A window benchmark's whole program: its benchmarks in their surroundings.
inline int BenchmarksAusführen(int argc, char** argv) {
    const Fensterumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace voru::bench
