/*
 * SetUp points the process at the test's own folder and replaces the application's hooks with
 * lambdas that count or list calls. A test then opens its window through Laden and reads those
 * members. TearDown unloads the windows first and clears the hooks afterwards, because the lambdas
 * capture this fixture and must not outlive it.
 */
#pragma once
// A calculator window in a test: a data folder of its own, an icon, no
// blocking dialogs, and the frame's hooks recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/common/rechnerrahmen.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/qt_programm.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru::test {

class RechnerfensterTest : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        Programm();
        const std::string ordner = ordner_.Pfad().string();
        // setenv copies the text, so the local string may end with SetUp. The 1 overwrites a value
        // inherited from the environment.
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        Symboldatei = (ordner_.Pfad() / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        Fenster::ModalBlockiert(false);
        Anwendung::BefehlszeileSetzen("");
        Anwendung::BeendenErsetzen([this] { ++beendet_; });
        Rechnerrahmen::HauptfensterZeigen() = [this] { ++hauptfenster_; };
        Rechnerrahmen::ImpressumZeigen() = [this] { impressum_.push_back("Impressum"); };
        Rechnerrahmen::ImpressumTavloZeigen() = [this] { impressum_.push_back("ImpressumTavlo"); };
    }
    void TearDown() override {
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
        AlleDateienSchließen();
        Anwendung::BeendenErsetzen(nullptr);
        Rechnerrahmen::HauptfensterZeigen() = nullptr;
        Rechnerrahmen::ImpressumZeigen() = nullptr;
        Rechnerrahmen::ImpressumTavloZeigen() = nullptr;
        unsetenv("XDG_DATA_HOME");
    }

    std::filesystem::path Daten() const { return ordner_.Pfad() / "Dolvenar"; }

    // Loads the window and shows it, as the main window does.
    template <class T>
    T& Laden() {
        T& f = Fenster::Instanz<T>();
        f.Zeigen();
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }

    // Installed when the fixture is constructed and removed when it is destroyed, so messages
    // raised during SetUp or while TearDown unloads windows are also answered without a dialog.
    SkriptAnzeige anzeige_;
    int beendet_ = 0;
    int hauptfenster_ = 0;
    std::vector<std::string> impressum_;
};

}  // namespace voru::test
