#pragma once
// The interest-scale window in a test, and what its tests share.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calculators/interest_scale/form48000.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "hilfe/rechnerfenster.h"
#include "platform/anwendung.h"
#include "platform/bericht_drucker.h"
#include "platform/dialoge.h"
#include "platform/fenster.h"

namespace voru::test {

class ZinsstaffelTest : public RechnerfensterTest {
protected:
    template <class T = Form48000>
    T& Laden() {
        return RechnerfensterTest::Laden<T>();
    }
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

// ---- statement views, effective rate, text report
// A record of a completed statement, as the run leaves it in "Lösungsdatei";
// the other fields are set by the test where it needs them.
inline Staffelsatz Staffelzeile(std::int16_t art, const std::string& datum, double betrag, double kontostand,
                                const std::string& vorgang = "") {
    Staffelsatz s;
    s.Satzart = art;
    s.Datum = datum;
    s.Sortdatum = datum.size() == 10 ? datum.substr(6, 4) + datum.substr(3, 2) + datum.substr(0, 2) : datum;
    s.Betrag = betrag;
    s.Kontostand = kontostand;
    s.Vorgang = vorgang;
    return s;
}

// Replaces "Lösungsdatei" by these records.
inline void StaffelSchreiben(const std::vector<Staffelsatz>& sätze) {
    DateiLöschen("Lösungsdatei");
    Satzdatei f("Lösungsdatei", Staffelsatz::kLänge);
    for (std::size_t i = 0; i < sätze.size(); ++i) StaffelsatzSchreiben(f, static_cast<long>(i + 1), sätze[i]);
    f.Schließen();
}

// ---- projects and the printed report
// The open and save dialogs from a script, installed for the object's
// lifetime: each dialog takes the next path (an empty one cancels, as does an
// empty script) and is recorded. Like the system's dialog, it may leave
// another folder as the current directory.
class Dateidialoge : public Dialoganzeige {
public:
    Dateidialoge() { DialoganzeigeEinsetzen(this); }
    ~Dateidialoge() override { DialoganzeigeEinsetzen(nullptr); }
    bool DruckerWählen(Druckwahl&) override { return false; }
    bool SchriftWählen(Schriftwahl&) override { return false; }
    bool DateiÖffnen(Dateiwahl& wahl) override { return Antworten(wahl, "öffnen"); }
    bool DateiSpeichern(Dateiwahl& wahl) override { return Antworten(wahl, "speichern"); }

    std::deque<std::string> Pfade;
    std::filesystem::path Wegordner;  // current directory after a dialog, when set
    struct Aufruf {
        std::string Art;
        Dateiwahl Wahl;  // as the window set it up
    };
    std::vector<Aufruf> Aufrufe;

private:
    bool Antworten(Dateiwahl& wahl, const char* art) {
        Aufrufe.push_back({art, wahl});
        if (!Wegordner.empty()) std::filesystem::current_path(Wegordner);
        if (Pfade.empty()) return false;
        const std::string pfad = Pfade.front();
        Pfade.pop_front();
        if (pfad.empty()) return false;
        wahl.Dateiname = pfad;
        wahl.Dateititel = std::filesystem::path(pfad).filename().string();
        return true;
    }
};

// A printer that records its jobs (pages painted into a PDF in memory),
// installed for the object's lifetime.
class Druckaufzeichnung {
public:
    struct Auftrag {
        int Seiten = 0;
        QByteArray Pdf;
    };
    Druckaufzeichnung() {
        auto drucker = std::make_unique<Aufzeichner>(*this);
        DruckerErsetzen(std::move(drucker));
    }
    ~Druckaufzeichnung() { DruckerErsetzen(nullptr); }
    bool Bereit = true;
    std::vector<Auftrag> Aufträge;

private:
    class Gerät : public QPdfWriter {
    public:
        Gerät(QIODevice* ziel, int& seiten) : QPdfWriter(ziel), seiten_(seiten) {}
        bool newPage() override {
            ++seiten_;
            return QPdfWriter::newPage();
        }

    private:
        int& seiten_;
    };
    class Aufzeichner : public Drucker {
    public:
        explicit Aufzeichner(Druckaufzeichnung& a) : a_(a) {}
        QPagedPaintDevice* Beginnen(const QString&, const QPageLayout& erste, std::string& fehler) override {
            if (!a_.Bereit) {
                fehler = "Es ist kein Drucker eingerichtet.";
                return nullptr;
            }
            a_.Aufträge.push_back({1, {}});
            puffer_ = std::make_unique<QBuffer>(&a_.Aufträge.back().Pdf);
            puffer_->open(QIODevice::WriteOnly);
            gerät_ = std::make_unique<Gerät>(puffer_.get(), a_.Aufträge.back().Seiten);
            gerät_->setPageLayout(erste);
            return gerät_.get();
        }
        bool Beenden(std::string&) override {
            gerät_.reset();
            puffer_.reset();
            return true;
        }

    private:
        Druckaufzeichnung& a_;
        std::unique_ptr<QBuffer> puffer_;
        std::unique_ptr<Gerät> gerät_;
    };
};

}  // namespace voru::test
