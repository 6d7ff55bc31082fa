/*
 * Surrounds each window test with a controlled program state. SetUp starts Qt, redirects the data
 * folder and installs the recorders held by the fixture; the program then calls them through its
 * service interfaces, while the test steers them by their public fields and reads back what they
 * stored. TearDown unloads the windows first and only then takes the recorders out, so that
 * closing windows still meet them.
 */
#pragma once
// What the window tests of the frame share: stand-ins for the desktop, the
// dialogs and the printer, and a fixture that runs each test in a fresh data
// folder with modal windows not blocking and the end of the program observed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"
#include "hilfe/qt_programm.h"
#include "platform/anwendung.h"
#include "platform/desktop.h"
#include "platform/dialoge.h"
#include "platform/fenster.h"

namespace voru::test {

inline void ProgrammSicherstellen() { Programm(); }

// The desktop: answers of the connection test from a script (then the last
// one again), every address handed over recorded.
class TestDesktop : public Desktopdienste {
public:
    bool Öffnen(const std::string& adresse) override {
        // Recorded before the result is known, so a failed opening shows up as well.
        Geöffnet.push_back(adresse);
        return ÖffnenGelingt;
    }
    std::string Abrufen(const std::string& adresse) override {
        Abgerufen.push_back(adresse);
        if (Antworten.empty()) return {};
        std::string a = Antworten.front();
        // The last answer stays in the queue: with "a", "b" the calls give a, b, b. An empty
        // script gives an empty answer.
        if (Antworten.size() > 1) Antworten.pop_front();
        return a;
    }
    bool ProgrammFür(const std::string& medientyp) override {
        Gefragt.push_back(medientyp);
        return ProgrammDa;
    }
    std::deque<std::string> Antworten;
    bool ÖffnenGelingt = true;
    bool ProgrammDa = true;
    std::vector<std::string> Gefragt;
    std::vector<std::string> Geöffnet;
    std::vector<std::string> Abgerufen;
};

class TestDialoge : public Dialoganzeige {
public:
    bool DruckerWählen(Druckwahl& wahl) override {
        ++Druckdialoge;
        // Cancelling leaves the caller's choice untouched, but the dialog has been counted.
        if (DruckAbbrechen) return false;
        wahl = Druck;
        return true;
    }
    bool SchriftWählen(Schriftwahl& wahl) override {
        // Stored before it is overwritten, so a test can see which font the window proposed.
        Schriftvorgaben.push_back(wahl);
        if (SchriftAbbrechen) return false;
        wahl = Schrift;
        return true;
    }
    bool DateiÖffnen(Dateiwahl&) override { return false; }
    bool DateiSpeichern(Dateiwahl&) override { return false; }

    Druckwahl Druck;
    bool DruckAbbrechen = false;
    int Druckdialoge = 0;
    Schriftwahl Schrift{"Arial", 12, true, false};
    bool SchriftAbbrechen = false;
    std::vector<Schriftwahl> Schriftvorgaben;
};

struct Druckauftrag {
    std::string Text;
    std::string Schrift;  // font family of the first character
    double Größe = 0;
    bool Querformat = false;
};

class TestDrucker : public Textdrucker {
public:
    void Drucken(const QTextDocument& dokument, const Druckwahl& wahl) override {
        if (!Fehlschlag.empty()) Fehler(Fehlerart::Zugriffsfehler, Fehlschlag);
        // QTextCursor takes only a non-const document; the cursor just moves and reads, so the
        // document stays unchanged.
        QTextCursor c(const_cast<QTextDocument*>(&dokument));
        // charFormat() describes the character before the cursor, hence the step past the first
        // one.
        c.movePosition(QTextCursor::NextCharacter);
        const QTextCharFormat f = c.charFormat();
        const QStringList namen = f.fontFamilies().toStringList();
        Aufträge.push_back({dokument.toPlainText().toStdString(),
                            namen.isEmpty() ? std::string() : namen.front().toStdString(), f.fontPointSize(),
                            wahl.Querformat});
    }
    std::vector<Druckauftrag> Aufträge;
    std::string Fehlschlag;  // when set, every job fails with this reason
};

// The base's folder exists before SetUp and outlives TearDown as well as the members here.
class RahmenTest : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        // Has to come first, as Qt allows no widget without an application object.
        ProgrammSicherstellen();
        // The value is copied because setenv may invalidate the pointer; the flag tells an unset
        // variable from an empty one when TearDown restores it.
        if (const char* x = std::getenv("XDG_DATA_HOME")) xdgVorher_ = x, xdgGesetzt_ = true;
        setenv("XDG_DATA_HOME", ordner_.Pfad().c_str(), 1);
        Fenster::ModalBlockiert(false);
        // The callback holds this fixture, so TearDown must remove it before the fixture goes.
        Anwendung::BeendenErsetzen([this] { ++Beendet; });
        Anwendung::BefehlszeileSetzen("");
        Anwendung::HilfedateiSetzen("");
        DesktopdiensteEinsetzen(&Desktop);
        DialoganzeigeEinsetzen(&Dialoge);
        TextdruckerEinsetzen(&Drucker);
        // These globals outlive a test and would carry one test's values into the next.
        Versionsnummer = 0;
        Fußzeile.clear();
        Symboldatei.clear();
    }
    void TearDown() override {
        Fenster::AlleEntladen();
        // Events left by the closing windows run while the recorders are still installed.
        QCoreApplication::processEvents();
        Anwendung::BeendenErsetzen(nullptr);
        Anwendung::PfadSetzen("");
        DesktopdiensteEinsetzen(nullptr);
        DialoganzeigeEinsetzen(nullptr);
        TextdruckerEinsetzen(nullptr);
        if (xdgGesetzt_) setenv("XDG_DATA_HOME", xdgVorher_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path Datenordner() const { return ordner_.Pfad() / "Dolvenar"; }

    SkriptAnzeige Anzeige;
    TestDesktop Desktop;
    TestDialoge Dialoge;
    TestDrucker Drucker;
    int Beendet = 0;

private:
    std::string xdgVorher_;
    bool xdgGesetzt_ = false;
};

}  // namespace voru::test

using RahmenTest = voru::test::RahmenTest;
