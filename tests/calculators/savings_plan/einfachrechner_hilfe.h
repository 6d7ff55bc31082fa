#pragma once
// The simple savings-plan windows in a test: a data folder of its own, an
// icon, scripted messages, and the hooks to the detailed calculators, the
// result window and the end of the program recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/common/rechnerrahmen.h"
#include "calculators/savings_plan/form4b.h"
#include "calculators/savings_plan/form5b.h"
#include "calculators/savings_plan/form7b.h"
#include "calculators/savings_plan/form8b.h"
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
        Form7b::Rückkehr() = [this] { rückkehr_.push_back("Form92000"); };
        Form8b::Rückkehr() = [this] { rückkehr_.push_back("Form96000"); };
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
        Form7b::Rückkehr() = nullptr;
        Form8b::Rückkehr() = nullptr;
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

    // ---- checks of the shared design, for any of the windows ----

    // "Zurück" and closing through the frame go back to the detailed
    // calculator, or end the program under the command-line rule; only
    // "Zurück" saves.
    template <class T>
    void RückwegNachDerBefehlszeile(const std::string& datei) {
        struct Fall {
            std::string Befehlszeile;
            bool Rahmen;
            bool Zurück;
        };
        const std::vector<Fall> fälle = {
            {"", false, true},           {"", true, true},
            {"Ventrobel.exe", false, true}, {"Ventrobel.exe", true, true},
            {"ventrobel.exe", false, false}, {"ventrobel.exe", true, false},
        };
        for (const Fall& fall : fälle) {
            std::filesystem::remove(Daten() / datei);
            Anwendung::BefehlszeileSetzen(fall.Befehlszeile);
            rückkehr_.clear();
            beendet_ = 0;
            auto& f = Öffnen<T>();
            f.Felder[0]->Text("7");
            if (fall.Rahmen)
                f.close();
            else
                f.Command2.Klicken();
            QCoreApplication::processEvents();
            const std::string wie = fall.Befehlszeile + (fall.Rahmen ? " frame" : " Zurück");
            EXPECT_EQ(rückkehr_.size(), fall.Zurück ? 1u : 0u) << wie;
            EXPECT_EQ(beendet_, fall.Zurück ? 0 : 1) << wie;
            EXPECT_EQ(std::filesystem::file_size(Daten() / datei), fall.Rahmen ? 0u : 700u)
                << "only Zurück saves: " << wie;
            if (fall.Zurück) {
                EXPECT_FALSE(Fenster::Geladen<T>()) << wie;
            }
            Fenster::AlleEntladen();
        }
        EXPECT_TRUE(anzeige_.Meldungen().empty());
    }

    // A settings file that cannot be written: the machine's reason, the window
    // stays open with its inputs, nothing is left aside.
    template <class T>
    void NichtSchreibbareEinstellungsdatei(const std::string& datei) {
        auto& f = Öffnen<T>();
        // A folder under the file's name: the new file cannot take its place.
        std::filesystem::remove(Daten() / datei);
        std::filesystem::create_directory(Daten() / datei);
        f.Felder[0]->Text("12");
        f.Command2.Klicken();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
        const auto& m = anzeige_.Meldungen()[0];
        EXPECT_EQ(m.Titel, "Fehler");
        EXPECT_NE(m.Text.find("„" + datei + "“"), std::string::npos) << m.Text;
        EXPECT_NE(m.Text.find(Systemgrund(EISDIR)), std::string::npos) << m.Text;
        EXPECT_TRUE(Fenster::Geladen<T>());
        EXPECT_EQ(f.Felder[0]->Text(), "12");
        EXPECT_TRUE(rückkehr_.empty());
        EXPECT_FALSE(std::filesystem::exists((Daten() / datei).string() + ".voru-neu"));
    }

    // A report that cannot be written: the reason, and no result window that
    // would show an older report.
    template <class T>
    void NichtSchreibbarerBericht() {
        auto& f = Öffnen<T>();
        std::filesystem::create_directory(Daten() / "RTF2.RTF");
        f.Command3.Klicken();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
        const auto& m = anzeige_.Meldungen()[0];
        EXPECT_EQ(m.Titel, "Fehler");
        EXPECT_NE(m.Text.find("„RTF2.RTF“"), std::string::npos) << m.Text;
        EXPECT_NE(m.Text.find(Systemgrund(EISDIR)), std::string::npos) << m.Text;
        EXPECT_EQ(ergebnistext_, 0);
        EXPECT_FALSE(std::filesystem::exists(Daten() / "RTF2.RTF.voru-neu"));
    }

    // Opening a window already open brings it to the front with its current
    // inputs; slot 1 of every settings file belongs to the second field.
    template <class T>
    void ÖffnenHoltEinOffenesFensterNachVorn(const std::string& datei) {
        DateiSchreiben(Daten() / datei, Textschlitz("2"));
        auto& f = Öffnen<T>();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Felder[1]->Text(), "2");
        f.Felder[1]->Text("345");
        f.Intervall(3).Value(true);
        auto& g = Öffnen<T>();
        EXPECT_EQ(&g, &f);
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.Felder[1]->Text(), "345") << "not loaded again";
        EXPECT_EQ(g.Intervall.Ausgewählt(), 3);
    }

    SkriptAnzeige anzeige_;
    int beendet_ = 0;
    int ergebnistext_ = 0;
    std::vector<std::string> rückkehr_;

private:
    std::string symbolVorher_;
    std::string fußzeileVorher_;
};

}  // namespace voru::test
