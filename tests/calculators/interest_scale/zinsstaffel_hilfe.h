#pragma once
// The interest-scale window in a test: a data folder of its own, an icon, no
// blocking dialogs, and the frame's hooks recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/interest_scale/form48000.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru::test {

inline QApplication& Programm() {
    static int argc = 1;
    static char name[] = "interest_scale_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    return *qApp;
}

class ZinsstaffelTest : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        Programm();
        const std::string ordner = ordner_.Pfad().string();
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        Symboldatei = (ordner_.Pfad() / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        Fenster::ModalBlockiert(false);
        Anwendung::BefehlszeileSetzen("");
        Anwendung::BeendenErsetzen([this] { ++beendet_; });
        Zinsstaffelrahmen::HauptfensterZeigen() = [this] { ++hauptfenster_; };
        Zinsstaffelrahmen::ImpressumZeigen() = [this] { impressum_.push_back("Impressum"); };
        Zinsstaffelrahmen::ImpressumTavloZeigen() = [this] { impressum_.push_back("ImpressumTavlo"); };
    }
    void TearDown() override {
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
        AlleDateienSchließen();
        Anwendung::BeendenErsetzen(nullptr);
        Zinsstaffelrahmen::HauptfensterZeigen() = nullptr;
        Zinsstaffelrahmen::ImpressumZeigen() = nullptr;
        Zinsstaffelrahmen::ImpressumTavloZeigen() = nullptr;
        unsetenv("XDG_DATA_HOME");
    }

    std::filesystem::path Daten() const { return ordner_.Pfad() / "Dolvenar"; }

    // Loads the window and shows it, as the main window does.
    template <class T = Form48000>
    T& Laden() {
        T& f = Fenster::Instanz<T>();
        f.Zeigen();
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }

    SkriptAnzeige anzeige_;
    int beendet_ = 0;
    int hauptfenster_ = 0;
    std::vector<std::string> impressum_;
};

// Every record of a Staffelsatz file in the data folder.
inline std::vector<Staffelsatz> Sätze(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    std::vector<Staffelsatz> s;
    for (long i = 1, n = f.Anzahl(); i <= n; ++i) s.push_back(StaffelsatzLesen(f, i));
    f.Schließen();
    return s;
}

inline std::string Beschnitten(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace voru::test
