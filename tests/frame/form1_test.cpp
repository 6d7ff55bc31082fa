// The main window: start-up, menu, calculators, web links, help, imprint,
// licence and the end of the program.

#include <QMenuBar>
#include <cerrno>
#include <filesystem>

#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "frame/einstellungen.h"
#include "frame/form1.h"
#include "frame/impressum.h"
#include "frame/lizenz.h"
#include "frame/rechnerverzeichnis.h"
#include "platform/hilfe.h"
#include "platform/menue.h"
#include "rahmen_hilfe.h"

namespace voru {
namespace {

using test::DateiSchreiben;

// Creating the window runs the start-up, so the results are read from the globals and the process
// state: version, footer, help file, icon path and working directory.
TEST_F(RahmenTest, StartBereitetDenLaufVor) {
    auto& f = Fenster::Instanz<Form1>();
    EXPECT_EQ(f.Caption(), "Ravelstan                Vers. 2.0.2");
    EXPECT_EQ(Versionsnummer, 202);
    EXPECT_EQ(Fußzeile, std::string("© ") + Einstellungen::Zuschreibung);
    EXPECT_EQ(Anwendung::Hilfedatei(), Anwendung::Pfad() + "/voru.hlp");
    EXPECT_EQ(Symboldatei, Anwendung::Pfad() + "/Marvo2.ico");
    EXPECT_FALSE(f.windowIcon().isNull());
    EXPECT_TRUE(std::filesystem::is_directory(Datenordner()));
    EXPECT_EQ(std::filesystem::current_path(), Datenordner());
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_TRUE(Anzeige.Meldungen().empty()) << "the date texts read back: no warning";
    EXPECT_EQ(f.Label2.Caption(), "Ravelstan");
    // The menu bar takes its height from the window, so that is added to the 475 of the client
    // area.
    EXPECT_EQ(f.height(), 475 + f.Menühöhe());
    EXPECT_EQ(f.width(), 626);
    EXPECT_EQ(f.Label5.Top(), 192) << "controls keep client coordinates below the menu bar";
}

TEST_F(RahmenTest, HilfedateiUndSymbolImProgrammordner) {
    struct Fall {
        const char* ordner;
        const char* hilfe;
        const char* symbol;
    };
    // The help file gets a separator only when the folder lacks one; the icon always one.
    for (const Fall& fall : {Fall{"/opt/zins", "/opt/zins/voru.hlp", "/opt/zins/Marvo2.ico"},
                             Fall{"/", "/voru.hlp", "//Marvo2.ico"},
                             Fall{"/opt/zins/", "/opt/zins/voru.hlp", "/opt/zins//Marvo2.ico"},
                             Fall{"/opt/zins ", "/opt/zins /voru.hlp", "/opt/zins /Marvo2.ico"}}) {
        // The folder must be set before the window is created, since loading the window derives
        // both paths from it. The results are compared as text: a trailing space in the folder is
        // kept, and a trailing slash is doubled for the icon.
        Anwendung::PfadSetzen(fall.ordner);
        Fenster::Instanz<Form1>();
        EXPECT_EQ(Anwendung::Hilfedatei(), fall.hilfe) << fall.ordner;
        EXPECT_EQ(Symboldatei, fall.symbol) << fall.ordner;
        // Unloading makes the next pass load the window afresh; an instance still loaded would
        // keep the paths of the previous case.
        Fenster::AlleEntladen();
    }
}

TEST_F(RahmenTest, FehlendesSymbolMeldetUndLässtDieDatumsprüfungAus) {
    // The test folder exists but holds no icon file, so start-up gets as far as loading the icon
    // and fails there.
    Anwendung::PfadSetzen(ordner_.Pfad().string());  // no icon there
    auto& f = Fenster::Instanz<Form1>();
    ASSERT_EQ(Anzeige.Meldungen().size(), 1u) << "one message: no date check after the failure";
    EXPECT_EQ(Anzeige.Meldungen()[0].Text, kFehlermeldungText);
    EXPECT_EQ(Anzeige.Meldungen()[0].Titel, "");
    EXPECT_TRUE(f.windowIcon().isNull());
    // Everything up to the icon was set.
    EXPECT_EQ(Versionsnummer, 202);
    EXPECT_EQ(f.Caption(), "Ravelstan                Vers. 2.0.2");
    EXPECT_FALSE(Fußzeile.empty());
    // The menu works all the same.
    f.Zeigen();
    // Goes through the menu entry and not the click method, to show that the menu is connected
    // after the failed step.
    MenüeintragSuchen(f.Menüleiste(), "Impr")->trigger();
    EXPECT_TRUE(Fenster::Geladen<Impressum>());
}

TEST_F(RahmenTest, NichtBetretbarerDatenordnerBrichtDenStartAb) {
    // A regular file stands where the data home should be. A path leading below it fails with
    // ENOTDIR, which is the reason expected in the message.
    DateiSchreiben(ordner_.Pfad() / "Sperre", "x");
    setenv("XDG_DATA_HOME", (ordner_.Pfad() / "Sperre").c_str(), 1);
    auto& f = Fenster::Instanz<Form1>();
    // A failure of the machine, said with the folder and the reason, not the input-error text.
    ASSERT_EQ(Anzeige.Texte(), std::vector<std::string>{Systemfehlertext(
                                   "Der Datenordner „" + Datenpfad() + "“ kann nicht betreten werden", ENOTDIR)});
    // Entering the data folder comes before the version and the caption. With a missing icon, by
    // contrast, both are already set when the failure happens.
    EXPECT_EQ(Versionsnummer, 0) << "the later steps are skipped";
    EXPECT_NE(f.Caption(), "Ravelstan                Vers. 2.0.2");
}

TEST_F(RahmenTest, MenüHatJedenEintrag) {
    auto& leiste = Fenster::Instanz<Form1>().Menüleiste();
    const std::vector<std::pair<const char*, std::string>> einträge = {
        {"Effektivzinsrechner", "Effektivzinsrechner"},
        {"Zinsstaffelrechner", "Zinsstaffelrechner"},
        {"Zinsrechner", "Zinsrechner"},
        {"R1", "Endkapital Ratensparen"},
        {"R2", "Höhe einer Sparrate beim Ratensparen"},
        {"R3", "Rendite beim Ratensparen"},
        {"R4", "Anspardauer beim Ratensparen"},
        {"R5", "Benötigtes Anfangskapital beim Ratensparen"},
        {"Finanztabellen", "Finanzmathematische Tabellen"},
        {"Info", "?"},
        {"Hilfetext", "Hilfe"},
        {"shop", Einstellungen::Herstelleradresse},
        {"FinSeminare", "Finanz - Seminare"},
        {"Impr", "Impressum"},
        {"copyright", "copyright"},
        {"Enden2", "Ende"},
    };
    for (const auto& [name, caption] : einträge) {
        QAction* eintrag = MenüeintragSuchen(leiste, name);
        // Stops here if the name is unknown, because the checks below use the pointer.
        ASSERT_NE(eintrag, nullptr) << name;
        EXPECT_EQ(eintrag->text().toStdString(), caption) << name;
        EXPECT_TRUE(eintrag->isVisible() && eintrag->isEnabled()) << name;
    }
    // actions() lists the top level of the bar only. The remaining names from the table are found
    // in its submenus.
    EXPECT_EQ(leiste.actions().size(), 6) << "six entries on the bar";
}

// Stands in for a calculator window and counts how often it is loaded. The counter is static, so
// it can be set to zero before an instance exists and read without one.
class TestRechner : public Fenster {
protected:
    void Form_Load() override { ++Ladungen; }

public:
    static inline int Ladungen = 0;
};

TEST_F(RahmenTest, RechnerÖffnenÜberDasVerzeichnis) {
    auto& f = Fenster::Instanz<Form1>();
    f.Zeigen();
    // Removes any registration of R4 first, so that the click meets an empty entry and has to
    // report it.
    RechnerAbmelden("R4");
    f.R4_Click();
    EXPECT_EQ(Anzeige.Texte(), std::vector<std::string>{kRechnerFehltText});
    EXPECT_TRUE(f.isVisible()) << "no window: the main window stays";

    TestRechner::Ladungen = 0;
    RechnerAnmelden<TestRechner>("R4");
    f.R4_Click();
    ASSERT_TRUE(Fenster::Geladen<TestRechner>());
    EXPECT_TRUE(Fenster::Vorhanden<TestRechner>()->isVisible());
    // The calculator is not modal; instead, opening it hides the main window.
    EXPECT_FALSE(Fenster::Vorhanden<TestRechner>()->IstModal());
    EXPECT_FALSE(f.isVisible());
    // The main window is shown again so that the second click starts from the same state as the
    // first. It must find the loaded calculator and leave the counter at 1.
    f.Zeigen();
    f.R4_Click();
    EXPECT_EQ(TestRechner::Ladungen, 1) << "a loaded window is not loaded again";
    RechnerAbmelden("R4");
}

// One row of the web link test. The fetch count includes the repeated test after OK, and the last
// flag means that opening the page was attempted, not that it worked: with no browser it is still
// true.
struct Weblinkfall {
    const char* name;
    std::deque<std::string> probe;  // answers of the connection test
    std::vector<Antwort> antworten;
    bool öffnenGelingt;
    std::vector<std::string> meldungen;
    int abrufe;
    bool geöffnet;
};

TEST_F(RahmenTest, WeblinksPrüfenErstDieVerbindung) {
    const std::string verbinden = kVerbindungText;
    // Traced for the row that goes online late: the first answer is empty, the message appears, OK
    // leads to a second fetch, which gets "ok", and the page opens. That makes two fetches, one
    // message and one opening. If the second fetch fails as well, the click ends without another
    // message.
    const std::vector<Weblinkfall> fälle = {
        {"online", {"ok"}, {}, true, {}, 1, true},
        {"eine Antwort mit einem Zeichen gilt als offline", {"x"}, {Antwort::Abbrechen}, true, {verbinden}, 1, false},
        {"offline, Abbrechen", {""}, {Antwort::Abbrechen}, true, {verbinden}, 1, false},
        {"offline, OK, weiter offline: keine zweite Meldung", {""}, {Antwort::OK}, true, {verbinden}, 2, false},
        {"offline, OK, dann online", {"", "ok"}, {Antwort::OK}, true, {verbinden}, 2, true},
        {"kein Browser", {"ok"}, {}, false, {kKeinBrowserText}, 1, true},
    };
    auto& f = Fenster::Instanz<Form1>();
    for (const auto& fall : fälle) {
        Anzeige.Leeren();
        // A fresh desktop per row drops the fetches and openings recorded for the row before,
        // which would spoil the counts.
        Desktop = test::TestDesktop();
        Desktop.Antworten = fall.probe;
        Desktop.ÖffnenGelingt = fall.öffnenGelingt;
        for (Antwort a : fall.antworten) Anzeige.Antworten({a});
        f.shop_Click();
        EXPECT_EQ(Anzeige.Texte(), fall.meldungen) << fall.name;
        EXPECT_EQ(static_cast<int>(Desktop.Abgerufen.size()), fall.abrufe) << fall.name;
        EXPECT_EQ(Desktop.Geöffnet.size(), fall.geöffnet ? 1u : 0u) << fall.name;
        if (fall.geöffnet) {
            EXPECT_EQ(Desktop.Geöffnet[0], Einstellungen::Herstellerseite) << fall.name;
        }
        // Each fetch goes to the test address, never to the page itself.
        for (const auto& a : Desktop.Abgerufen) EXPECT_EQ(a, Einstellungen::Verbindungsprobe);
    }
}

TEST_F(RahmenTest, SeminarseiteMeldetFehlerMitBeschreibungAlsTitel) {
    auto& f = Fenster::Instanz<Form1>();
    Desktop.Antworten = {"ok"};
    f.FinSeminare_Click();
    EXPECT_EQ(Desktop.Geöffnet, std::vector<std::string>{Einstellungen::Seminarseite});
    Desktop.ÖffnenGelingt = false;
    f.FinSeminare_Click();
    ASSERT_EQ(Anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(Anzeige.Meldungen()[0].Text, kUrlFehlerText);
    // The shop link shows this text as the message. Here it moves to the title, and the message is
    // a text of its own.
    EXPECT_EQ(Anzeige.Meldungen()[0].Titel, kKeinBrowserText);
    EXPECT_EQ(Anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
}

TEST_F(RahmenTest, ImpressumUndLizenzModalDasHauptfensterBleibt) {
    auto& f = Fenster::Instanz<Form1>();
    f.Zeigen();
    f.Impr_Click();
    ASSERT_TRUE(Fenster::Geladen<Impressum>());
    // The click returns while the window is still open, so modality can be checked here and the
    // window closed by its own button.
    EXPECT_TRUE(Fenster::Vorhanden<Impressum>()->IstModal());
    Fenster::Vorhanden<Impressum>()->Command2_Click();
    // Runs pending events before the check, so that an unload queued by the click has taken place.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Impressum>());
    EXPECT_TRUE(f.isVisible());

    f.copyright_Click();
    ASSERT_TRUE(Fenster::Geladen<Lizenz>());
    EXPECT_TRUE(Fenster::Vorhanden<Lizenz>()->IstModal());
    Fenster::Vorhanden<Lizenz>()->Command1_Click();
    EXPECT_FALSE(Fenster::Geladen<Lizenz>());
    EXPECT_TRUE(f.isVisible());
    // Closing either of these windows must not count as the end of the program.
    EXPECT_EQ(Beendet, 0);
}

TEST_F(RahmenTest, EndeUndSchließenBeendenDasProgramm) {
    auto& f = Fenster::Instanz<Form1>();
    f.Zeigen();
    MenüeintragSuchen(f.Menüleiste(), "Enden2")->trigger();
    EXPECT_EQ(Beendet, 1);
    f.close();
    // Beendet counts the requests to end. The menu entry gives the first, and closing the window
    // by itself gives the second.
    EXPECT_EQ(Beendet, 2);
}

TEST_F(RahmenTest, HilfeÖffnetDieStartseite) {
    auto& f = Fenster::Instanz<Form1>();
    f.Hilfetext_Click();
    EXPECT_EQ(AngezeigterHilfekontext(), 0);
    EXPECT_TRUE(Anzeige.Meldungen().empty());

    // Every help context of the program has its topic in the shipped file.
    const auto themen = HilfeLesen(Anwendung::Hilfedatei());
    // The count is tested first, so a missing topic fails the check without reaching at(), which
    // would throw.
    for (int kontext : {0, 1, 13, 14005, 48000, 61000})
        EXPECT_FALSE(themen.count(kontext) == 0 || themen.at(kontext).Text.empty()) << kontext;
}

TEST_F(RahmenTest, HilfeOhneHilfedateiMeldetEs) {
    Anwendung::HilfedateiSetzen((ordner_.Pfad() / "fehlt.hlp").string());
    HilfeZeigen(48000);
    EXPECT_EQ(Anzeige.Texte(), std::vector<std::string>{kHilfedateiFehltText});
    // -1 stands for no help page shown; 0 would be the start page.
    EXPECT_EQ(AngezeigterHilfekontext(), -1);

    // A line starting with "@@" and a number opens a topic. A "@@" line without a number ends the
    // previous topic and its text is dropped, so "verloren" must not turn up under topic 0. The CR
    // LF line ends are read as plain line feeds.
    DateiSchreiben(ordner_.Pfad() / "eigene.hlp",
                   "# Bemerkung\r\n@@ 0 Start\r\nErste Seite\r\n@@ kaputt\r\nverloren\r\n@@ 48000 Staffel\r\nZinsen\r\n");
    const auto themen = HilfeLesen((ordner_.Pfad() / "eigene.hlp").string());
    ASSERT_EQ(themen.size(), 2u);
    EXPECT_EQ(themen.at(0).Text, "Erste Seite\n");
    EXPECT_EQ(themen.at(48000).Titel, "Staffel");
    Anwendung::HilfedateiSetzen((ordner_.Pfad() / "eigene.hlp").string());
    // The file has no topic 13.
    HilfeZeigen(13);
    EXPECT_EQ(AngezeigterHilfekontext(), 0) << "an unknown context opens the start page";
}

}  // namespace
}  // namespace voru
