#include "frame/form1.h"

#include "engines/berichtszeile.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "frame/einstellungen.h"
#include "frame/impressum.h"
#include "frame/lizenz.h"
#include "frame/rechnerverzeichnis.h"
#include "platform/anwendung.h"
#include "platform/desktop.h"
#include "platform/hilfe.h"
#include "platform/menue.h"

namespace voru {

const char* const kVerbindungText =
    "Stellen Sie bitte eine Verbindung zum Internet her und drücken danach den OK- Button.";
const char* const kUrlFehlerText = "Fehler beim Öffnen der URL";

Form1::Form1() : Label2(this), Label3(this), Label4(this), Label5(this) {
    QMenuBar& leiste = Menüleiste();
    Menüeintrag(leiste, "Effektivzinsrechner", "Effektivzinsrechner", [this] { Effektivzinsrechner_Click(); });
    Menüeintrag(leiste, "Zinsstaffelrechner", "Zinsstaffelrechner", [this] { Zinsstaffelrechner_Click(); });
    QMenu* zins = Menü(leiste, "Zinsrechner", "Zinsrechner");
    Menüeintrag(*zins, "R1", "Endkapital Ratensparen", [this] { R1_Click(); });
    Menüeintrag(*zins, "R2", "Höhe einer Sparrate beim Ratensparen", [this] { R2_Click(); });
    Menüeintrag(*zins, "R3", "Rendite beim Ratensparen", [this] { R3_Click(); });
    Menüeintrag(*zins, "R4", "Anspardauer beim Ratensparen", [this] { R4_Click(); });
    Menüeintrag(*zins, "R5", "Benötigtes Anfangskapital beim Ratensparen", [this] { R5_Click(); });
    Menüeintrag(leiste, "Finanztabellen", "Finanzmathematische Tabellen", [this] { Finanztabellen_Click(); });
    QMenu* info = Menü(leiste, "Info", "?");
    Menüeintrag(*info, "Hilfetext", "Hilfe", [this] { Hilfetext_Click(); });
    Menüeintrag(*info, "shop", Einstellungen::Herstelleradresse, [this] { shop_Click(); });
    Menüeintrag(*info, "FinSeminare", "Finanz - Seminare", [this] { FinSeminare_Click(); });
    Menüeintrag(*info, "Impr", "Impressum", [this] { Impr_Click(); });
    Menüeintrag(*info, "copyright", "copyright", [this] { copyright_Click(); });
    Menüeintrag(leiste, "Enden2", "Ende", [this] { Enden2_Click(); });

    ClientGröße(Twips(9390), Twips(7125));
    BackColor(128, 255, 128);

    Label2.Position(24, 96, 361, 33);
    Label2.Schrift("MS Sans Serif", 12, true);
    Label2.Caption("Ravelstan");
    Label3.Position(24, 136, 425, 33);
    Label3.Schrift("MS Sans Serif", 9.75, true);
    Label3.Caption(Einstellungen::Herstellerzeile);
    Label4.Position(24, 160, 441, 25);
    Label5.Position(24, 192, 377, 17);
    Label5.Caption(Einstellungen::Autorenzeile);
}

void Form1::Form_Load() {
    // Entering the data folder and steps 7 to 10 end the start-up on a failure;
    // the window opens all the same with what was set so far.
    try {
        Anwendung::DatenordnerBetretenOderFehler();
        NachLinksOben();
        Versionsnummer = 202;
        Symboldatei = "Marvo2.ico";
        Caption("Ravelstan" + Leerzeichen(16) + "Vers. 2.0.2");
        Fußzeile = std::string("© ") + Einstellungen::Zuschreibung;
        // Blanks around the folder only matter for the test of its last
        // character; the help file is joined to the folder as it is.
        const std::string ordner = Anwendung::Pfad();
        const std::string beschnitten = Beschneiden(ordner);
        Anwendung::HilfedateiSetzen(ordner + (beschnitten.empty() || beschnitten.back() != '/' ? "/voru.hlp" : "voru.hlp"));
        Symboldatei = Anwendung::Pfad() + "/" + Symboldatei;
        IconLaden(Symboldatei);
        DatumsformatPrüfen();
    } catch (const std::exception& e) {
        Fehlerfalle(e);
    }
}

void Form1::Form_QueryUnload(bool& /*Cancel*/, Entlademodus modus) {
    // Closing the main window through its frame ends the program, like "Ende".
    if (modus == Entlademodus::Rahmen) Anwendung::Beenden();
}

void Form1::RechnerÖffnen(const std::string& eintrag) {
    const Rechneröffner* öffnen = AngemeldeterRechner(eintrag);
    if (!öffnen) {
        Meldung(kRechnerFehltText, "OK", Schaltflächen::OK, Symbol::Information);
        return;
    }
    try {
        Fenster& fenster = (*öffnen)();
        fenster.Zeigen();
        Verbergen();
    } catch (const std::exception& e) {
        Fehlerfalle(e);
        MauszeigerSetzen(Mauszeiger::Normal);
    }
}

void Form1::Hilfetext_Click() {
    // The main window has no help context of its own: help opens at its start page.
    HilfeZeigen(HelpContextID());
}

bool Form1::Verbunden() {
    const auto online = [] { return Zeichenanzahl(Desktop().Abrufen(Einstellungen::Verbindungsprobe)) >= 2; };
    if (online()) return true;
    if (Meldung(kVerbindungText, "OK", Schaltflächen::OKAbbrechen) == Antwort::Abbrechen) return false;
    return online();
}

void Form1::shop_Click() {
    try {
        if (!Verbunden()) return;
        WebseiteÖffnen(Einstellungen::Herstellerseite);
    } catch (const std::exception& e) {
        // A missing browser is said as such; other failures as the input error.
        Fehlerfalle(e);
    }
}

void Form1::FinSeminare_Click() {
    try {
        if (!Verbunden()) return;
        WebseiteÖffnen(Einstellungen::Seminarseite);
    } catch (const std::exception& e) {
        Meldung(kUrlFehlerText, e.what(), Schaltflächen::OK);
    }
}

// The main window stays visible beneath the modal window.
void Form1::Impr_Click() { Fenster::Instanz<Impressum>().Zeigen(true); }

void Form1::copyright_Click() { Fenster::Instanz<Lizenz>().Zeigen(true); }

void Form1::Enden2_Click() { Anwendung::Beenden(); }

}  // namespace voru
