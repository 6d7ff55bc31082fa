#pragma once
// Scripted stand-ins for the file dialogs and the printer of the window tests,
// each installed for its lifetime.

#include <QBuffer>
#include <QPdfWriter>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bericht_drucker.h"
#include "platform/dialoge.h"

namespace voru::test {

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
