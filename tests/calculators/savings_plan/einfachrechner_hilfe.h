#pragma once
// The simple savings-plan windows in a test: a data folder of its own, an
// icon, scripted messages, and the hooks to the detailed calculators, the
// result window and the end of the program recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/common/rechnerrahmen.h"
#include "calculators/savings_plan/form4b.h"
#include "calculators/savings_plan/form5b.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/qt_programm.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru::test {

class EinfachrechnerTestbasis : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        Programm();
        const std::string ordner = ordner_.Pfad().string();
        setenv("XDG_DATA_HOME", ordner.c_str(), 1);
        std::filesystem::create_directories(Daten());
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::darkGreen);
        symbolVorher_ = Symboldatei;
        Symboldatei = (ordner_.Pfad() / "symbol.png").string();
        bild.save(QString::fromStdString(Symboldatei));
        fußzeileVorher_ = Fußzeile;
        Fußzeile = "Dolvenar Zinsrechner";
        Fenster::ModalBlockiert(false);
        Anwendung::BefehlszeileSetzen("");
        Anwendung::BeendenErsetzen([this] { ++beendet_; });
        Form4b::Rückkehr() = [this] { rückkehr_.push_back("Form90000"); };
        Form5b::Rückkehr() = [this] { rückkehr_.push_back("Form94000"); };
        Rechnerrahmen::ErgebnistextZeigen() = [this] { ++ergebnistext_; };
    }
    void TearDown() override {
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
        AlleDateienSchließen();
        Anwendung::BeendenErsetzen(nullptr);
        Anwendung::BefehlszeileSetzen("");
        Form4b::Rückkehr() = nullptr;
        Form5b::Rückkehr() = nullptr;
        Rechnerrahmen::ErgebnistextZeigen() = nullptr;
        Symboldatei = symbolVorher_;
        Fußzeile = fußzeileVorher_;
        unsetenv("XDG_DATA_HOME");
    }

    std::filesystem::path Daten() const { return ordner_.Pfad() / "Dolvenar"; }

    // Opens the window as the fourth tab of its detailed calculator does.
    template <class T>
    T& Öffnen() {
        T& f = T::Öffnen();
        QCoreApplication::processEvents();
        return f;
    }

    // The report file's lines; every line must end with CR LF.
    std::vector<std::string> Berichtszeilen() const {
        const std::string bytes = DateiInhalt(Daten() / "RTF2.RTF");
        std::vector<std::string> zeilen;
        std::size_t anfang = 0;
        for (std::size_t ende; (ende = bytes.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
            zeilen.push_back(AusWindows1252(bytes.substr(anfang, ende - anfang)));
        EXPECT_EQ(anfang, bytes.size()) << "the last line ends with CR LF";
        return zeilen;
    }

    SkriptAnzeige anzeige_;
    int beendet_ = 0;
    int ergebnistext_ = 0;
    std::vector<std::string> rückkehr_;

private:
    std::string symbolVorher_;
    std::string fußzeileVorher_;
};

// One slot of 100 bytes of a settings file: a text value (tag 8, length,
// Windows-1252 characters) or a 16-bit integer (tag 2), the rest zero.
inline std::string Textschlitz(const std::string& text) {
    const std::string bytes = NachWindows1252(text);
    std::string schlitz(100, '\0');
    schlitz[0] = 8;
    schlitz[2] = static_cast<char>(bytes.size() & 0xff);
    schlitz[3] = static_cast<char>(bytes.size() >> 8);
    schlitz.replace(4, bytes.size(), bytes);
    return schlitz;
}

inline std::string Zahlschlitz(std::int16_t wert) {
    std::string schlitz(100, '\0');
    schlitz[0] = 2;
    schlitz[2] = static_cast<char>(static_cast<std::uint16_t>(wert) & 0xff);
    schlitz[3] = static_cast<char>(static_cast<std::uint16_t>(wert) >> 8);
    return schlitz;
}

}  // namespace voru::test
