#pragma once
// The tables window in a test: a data folder of its own, an icon, no
// blocking dialogs, and the frame's hooks recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/common/rechnerrahmen.h"
#include "calculators/factor_tables/form14005.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/dateidialoge.h"
#include "hilfe/qt_programm.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/fenster.h"

namespace voru::test {

class TabellenTest : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        Programm();
        const std::string ordner = ordner_.Pfad().string();
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkBlue);
        Symboldatei = (ordner_.Pfad() / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        Versionsnummer = 202;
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
        Versionsnummer = 202;
        unsetenv("XDG_DATA_HOME");
    }

    std::filesystem::path Daten() const { return ordner_.Pfad() / "Dolvenar"; }

    // Loads the window and shows it, as the main window does.
    template <class T = Form14005>
    T& Laden() {
        T& f = Fenster::Instanz<T>();
        f.Zeigen();
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }

    // Inputs of the table tab, then "Berechnen".
    static void Tabelle(Form14005& f, int art, const std::string& pro1, const std::string& pro2, int schritt,
                        const std::string& j1, const std::string& j2) {
        f.Combo1.ListIndex(art);
        f.Combo2.ListIndex(schritt);
        f.Pro1.Text(pro1);
        f.Pro2.Text(pro2);
        f.J1.Text(j1);
        f.J2.Text(j2);
        f.Command1.Klicken();
    }

    SkriptAnzeige anzeige_;
    int beendet_ = 0;
    int hauptfenster_ = 0;
    std::vector<std::string> impressum_;
};

// Combo2's indexes of the steps.
inline constexpr int kSchritt04 = 3;
inline constexpr int kSchritt05 = 4;

}  // namespace voru::test
