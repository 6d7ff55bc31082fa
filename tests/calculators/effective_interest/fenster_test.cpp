// The window shell: start-up state, tabs, toolbar, settings, leaving the
// window and the imprint button.

#include <QCloseEvent>
#include <QMenuBar>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/gemeinsam.h"
#include "hilfe/dateidialoge.h"
#include "engines/meldung.h"
#include "engines/wertdatei.h"
#include "frame/einstellungen.h"
#include "platform/menue.h"

namespace voru::test {
namespace {

using FensterTest = EffektivzinsTest;

// The tests load the window on a test data folder, work its tabs, toolbar, menu, lists and close
// button, and then compare the front pane, the recorded message texts and the files on disk.
// Answers to message boxes are queued in anzeige_ before the action that asks. Leaving the window
// is observed through two counters, hauptfenster_ for the main window and beendet_ for the end of
// the program. Tests that load the window repeatedly unload it and process events between rounds,
// and files written before a load need the data folder as working directory.
TEST_F(FensterTest, NormalerStart) {
    Form61000& f = Laden();
    EXPECT_EQ(f.Caption(), "Allround-Effektivzins- / Kapitalrechner");
    EXPECT_EQ(f.HelpContextID(), 61000);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Anzahl(), 11);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    const std::vector<std::string> reiter = {"Zahlungen", "Effektivzinssatz berechnen", "Barwert berechnen",
                                             "Vermögensendwert berechnen", "Voru-/Tilgungsplan", "Notizen"};
    ASSERT_EQ(f.TabStrip1.Anzahl(), 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.TabStrip1.TabCaption(i), reiter[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(f.FensterGeladen, 1);
    EXPECT_EQ(f.TilgungsplanVorhanden, 0);
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
    EXPECT_EQ(f.Projekt.Caption(), "");
    EXPECT_EQ(f.Abzins.Text(), "10") << "no settings file: the default rate";
    // One selection list with the number of its entries and the text preselected at the start.
    struct Liste {
        Kombinationsfeld* Feld;
        int Anzahl;
        const char* Vorgabe;
    };
    for (const Liste& l : std::vector<Liste>{{&f.Combo1, 4, "PAngV2000"},
                                             {&f.Combo2, 7, "1.0"},
                                             {&f.Combo3, 2, "Jahresweise"},
                                             {&f.Combo4, 5, "Monatsende"},
                                             {&f.Zahlungen.Combo5, 3, "Monaten"},
                                             {&f.Combo6, 5, "30/360 Tage : Deutsche Methode"},
                                             {&f.Combo7, 2, "Barwert bezogen auf Barwertdatum"},
                                             {&f.Combo18, 5, "Drucker"}}) {
        EXPECT_EQ(l.Feld->ListCount(), l.Anzahl) << l.Vorgabe;
        EXPECT_EQ(l.Feld->Text(), l.Vorgabe);
    }
    // The output list shows its longest target whole, its buttons as wide,
    // the preview clear of them.
    EXPECT_GE(f.Combo18.Width(), f.Combo18.sizeHint().width());
    EXPECT_EQ(f.Command9.Width(), f.Combo18.Width());
    EXPECT_LT(f.VP.geometry().right(), f.Combo18.Left());
    EXPECT_EQ(f.Zahlungen.Ratzahl.Text(), "1");
    EXPECT_EQ(f.Zahlungen.Abstand.Text(), "1");
    EXPECT_FALSE(f.Zahlungen.Frame2.Visible());
    EXPECT_FALSE(f.Zahlungen.Frame3.Visible());
    EXPECT_FALSE(f.Zahlungen.Check2.Visible());
    EXPECT_EQ(f.Zahlungen.Label25.Caption(), "Änderung Zahlungsbetrag je Stufe (+ / -)");
    EXPECT_EQ(f.Grid.Cols(), 6);
    EXPECT_EQ(f.Grid.ColWidth(0), 900);
    EXPECT_EQ(f.Grid.ColWidth(5), 2000);
    EXPECT_EQ(f.Zahlungen.Grid2.ColWidth(2), 1500);
    // The data folder is also the working directory after the start, which is why the tests can
    // name files such as ZahlungenT without a path.
    EXPECT_EQ(f.Datenordner, Daten().string());
    EXPECT_EQ(std::filesystem::current_path(), Daten());
    EXPECT_TRUE(std::filesystem::exists(Daten() / "ZahlungenT"));
    EXPECT_EQ(std::filesystem::file_size(Daten() / "ZahlungenT"), 0u);
    EXPECT_TRUE(std::filesystem::exists(Daten() / kAllrounddatei)) << "opened, so created";
    for (const auto& [key, tip] : std::vector<std::pair<std::string, std::string>>{
             {"Neu", "Neue Datei"}, {"Öffnen", "Datei öffnen"}, {"Speichern", "Speichern"},
             {"Auswertungen", "Rendite berechnen"}})
        EXPECT_EQ(f.Toolbar1.Tooltip(key), tip);
    for (const char* eintrag : {"Datei", "Neu", "Öffnen", "Schnellspeich", "Speich", "Einstellungen", "Programmende"})
        EXPECT_NE(MenüeintragSuchen(f.Menüleiste(), eintrag), nullptr) << eintrag;
    EXPECT_TRUE(f.Toolbar1.Aktiv("Öffnen") && f.Toolbar1.Aktiv("Speichern"));
    EXPECT_TRUE(MenüeintragSuchen(f.Menüleiste(), "Schnellspeich")->isEnabled());
    // The start reads and creates files but must leave none of them open.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(FensterTest, StartVerwirftDieZahlungenDerLetztenSitzung) {
    // The window is not loaded yet, so the test itself creates the data folder and makes it the
    // working directory. Otherwise the old payment would land somewhere else and the start would
    // have nothing to discard.
    std::filesystem::create_directories(Daten());
    std::filesystem::current_path(Daten());
    SätzeAnhängen("ZahlungenT", {Zahlungssatz("01.01.2023", -1000, "alt")});
    Form61000& f = Laden();
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(Daten() / "ZahlungenT"), 0u);
}

// "Neu" that cannot empty the payment file says so with the system's
// reason, and the list shows what the file still holds, never old payments
// as if they were new ones. Root writes into a read-only folder, so a folder
// stands where the file or its new content would be written.
TEST_F(FensterTest, NeuDasDieZahlungsdateiNichtLeerenKann) {
    // `Ordner` is the name under which a folder blocks the way, `Grund` the beginning of the
    // reason expected in the message.
    struct Fall {
        const char* Ordner;
        const char* Grund;
        int Zeilen;  // the payments the file still holds
    };
    // A folder named ZahlungenT stands in place of the file itself, so there are no payments to
    // show and the list has 0 rows. A folder named ZahlungenT.neu blocks only the new content: the
    // old file with its one payment survives, and the list has to show 1 row.
    for (const Fall& fall : std::vector<Fall>{{"ZahlungenT", "kann nicht ersetzt werden: An dieser Stelle steht ein Ordner.", 0},
                                             {"ZahlungenT.neu", "kann nicht geschrieben werden: ", 1}}) {
        std::filesystem::remove_all(Daten());
        std::filesystem::create_directories(Daten());
        // Must be set again in each round, because the folder that was the working directory has
        // just been removed and created anew.
        std::filesystem::current_path(Daten());
        if (fall.Zeilen > 0) SätzeAnhängen("ZahlungenT", {Zahlungssatz("01.01.2023", -1000, "alt")});
        // The inner folder keeps the obstacle from being empty, so an ordinary remove cannot clear
        // it out of the way.
        std::filesystem::create_directories(Daten() / fall.Ordner / "besetzt");
        anzeige_.Leeren();
        Form61000& f = Laden();
        // An ASSERT, because the next line reads the first message and needs it to exist.
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Ordner;
        const std::string text = anzeige_.Texte()[0];
        // rfind with start position 0 can only match at the very beginning, so this tests how the
        // message starts. What follows the colon in the second case is the system's own reason and
        // is left open.
        EXPECT_EQ(text.rfind(std::string("Es kann keine neue Berechnung begonnen werden. Die Datei „ZahlungenT“ ") +
                                 fall.Grund,
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("Die Arbeitsdatei im Datenordner „" + Daten().string() + "“"), std::string::npos) << text;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), fall.Zeilen) << fall.Ordner;

        // Once the obstacle is gone, "Neu" empties the file.
        std::filesystem::remove_all(Daten() / fall.Ordner);
        anzeige_.Leeren();
        f.Toolbar1.Klicken("Neu");
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Ordner;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0) << fall.Ordner;
        EXPECT_EQ(std::filesystem::file_size(Daten() / "ZahlungenT"), 0u) << fall.Ordner;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }

    // Only the permission case below is skipped for root; both folder cases have already run by
    // now.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    Form61000& f = Laden();
    SätzeAnhängen("ZahlungenT", {Zahlungssatz("01.01.2023", -1000, "alt")});
    // Without write permission on the folder, no file can be created or replaced in it, although
    // the payment file itself stays readable.
    std::filesystem::permissions(Daten(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    anzeige_.Leeren();
    const bool geleert = f.Neu_Click();
    // Restored before the checks, since a failing ASSERT returns at once and would leave behind a
    // folder that cannot be cleaned up.
    std::filesystem::permissions(Daten(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_FALSE(geleert);
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("Keine Berechtigung"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 1);
}

// With an empty list tab 2 calculates nothing: after the message the selection is back on tab 1
// and the cursor stands in the first date field, ready for input.
TEST_F(FensterTest, Tab2OhneZahlungen) {
    Form61000& f = Laden();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Es müssen erst die Zahlungen eingegeben werden."});
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_TRUE(f.Zahlungen.Begdatum.hasFocus());
}

// The toolbar button has to take the same path as a click on tab 2, up to the finished rate. View
// number 3 is the one from which "Zurück" in a report returns to pane 2.
TEST_F(FensterTest, AuswertungenWieTab2) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1100}});
    f.Toolbar1.Klicken("Auswertungen");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Ansichtsnummer, 3);
    EXPECT_EQ(f.Effzins.Caption(), "10,00000");
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(FensterTest, Tab5MitNurEinemVorzeichen) {
    Form61000& f = Laden();
    // Both amounts are negative, so nothing is ever paid back and no plan can be derived.
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", -100}});
    f.TabStrip1.Auswählen(5);
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Es gibt nur Ein- bzw. Auszahlungen. Daher existiert kein Tilgungsplan !"});
    EXPECT_EQ(f.Frame.Vorderster(), 1) << "the current pane stays in front";
    EXPECT_FALSE(f.TilgungsplanMöglich);
}

TEST_F(FensterTest, EndeMitAbbrechenBleibtOffen) {
    Form61000& f = Laden();
    // Queued before the click, because the question is asked and answered inside Command2_Click.
    anzeige_.Antworten({Antwort::Abbrechen});
    f.Command2_Click();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Meldungen()[0].Text, "Speichern ?");
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Speichern");
    EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::JaNeinAbbrechen);
    EXPECT_TRUE(Fenster::Geladen<Form61000>());
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // Neither counter ever goes below zero, so a sum of 0 shows that neither the main window was
    // opened nor the program ended.
    EXPECT_EQ(hauptfenster_ + beendet_, 0);
}

TEST_F(FensterTest, EndeMitJaOhneSpeichernBleibtOffen) {
    // "Ja" with the save dialog cancelled saves nothing: the window stays.
    Dateidialoge dialoge;
    Form61000& f = Laden();
    // Entered with the later date first, so that the check on the first list row can show that
    // sorting happened even though nothing was saved.
    Zahlungen(f, {{"01.01.2024", 5}, {"01.01.2023", 7}});
    anzeige_.Antworten({Antwort::Ja});
    f.Command2_Click();
    EXPECT_TRUE(Fenster::Geladen<Form61000>());
    ASSERT_EQ(dialoge.Aufrufe.size(), 1u);
    EXPECT_EQ(dialoge.Aufrufe[0].Art, "speichern");
    EXPECT_EQ(f.Zahlungen.List1.List(0).substr(0, 10), "01.01.2023") << "sorted before the save, list rebuilt";
}

// `Hauptfenster` is true when leaving should open the main window and false when it should end the
// program.
struct Befehlszeilenfall {
    const char* Befehlszeile;
    bool Hauptfenster;
};

TEST_F(FensterTest, EndeUndSchließenUnterDerBefehlszeile) {
    // Only an empty command line or the program name in exactly this spelling leads to the main
    // window. The same name in lower case or with an argument after it ends the program, so the
    // comparison covers case and the whole text.
    const std::vector<Befehlszeilenfall> fälle = {
        {"", true}, {"Ventrobel.exe", true}, {"ventrobel.exe", false}, {"Ventrobel.exe x", false}, {"irgendwas", false}};
    // First pass through the button, second pass through the window frame. Both ways must ask the
    // same question and come to the same result for all five command lines.
    for (const bool rahmen : {false, true}) {
        for (const auto& fall : fälle) {
            Anwendung::BefehlszeileSetzen(fall.Befehlszeile);
            // Counters and messages would otherwise add up over the ten rounds, and the
            // comparisons with 0 and 1 would no longer describe a single one.
            hauptfenster_ = beendet_ = 0;
            anzeige_.Leeren();
            Form61000& f = Laden();
            anzeige_.Antworten({Antwort::Nein});
            if (rahmen)
                f.close();
            else
                f.Command2_Click();
            // Lets Qt deliver what closing has posted before the counters are read.
            QCoreApplication::processEvents();
            const std::string fall_text = std::string(rahmen ? "frame " : "Ende ") + "'" + fall.Befehlszeile + "'";
            EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"}) << fall_text;
            // Exactly one of the two counters goes up by one in each round, chosen by the command
            // line.
            EXPECT_EQ(hauptfenster_, fall.Hauptfenster ? 1 : 0) << fall_text;
            EXPECT_EQ(beendet_, fall.Hauptfenster ? 0 : 1) << fall_text;
            if (fall.Hauptfenster) {
                EXPECT_FALSE(Fenster::Geladen<Form61000>()) << fall_text;
            }
            // Also clears a window that is still loaded, so that the next round starts with a
            // fresh one under its own command line.
            Fenster::AlleEntladen();
        }
    }
}

// Here the frame is closed instead of the button pressed. "Abbrechen" has to turn the close away,
// so the window stays loaded and also visible.
TEST_F(FensterTest, SchließenMitAbbrechenBleibtOffen) {
    Form61000& f = Laden();
    anzeige_.Antworten({Antwort::Abbrechen});
    f.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
    EXPECT_TRUE(Fenster::Geladen<Form61000>());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hauptfenster_ + beendet_, 0);
}

TEST_F(FensterTest, EinstellungenSpeichern) {
    // `Gespeichert` is the value expected in the file, `Danach` the text the field shows after the
    // next start.
    struct Fall {
        const char* Eingabe;
        Wert Gespeichert;
        const char* Danach;
    };
    // An empty field is stored as the number 10, the default rate, while "5,5" is stored as the
    // text that was typed.
    for (const Fall& fall : std::vector<Fall>{{"", Wert(std::int16_t{10}), "10"}, {"5,5", Wert("5,5"), "5,5"}}) {
        Form61000& f = Laden();
        MenüeintragSuchen(f.Menüleiste(), "Einstellungen")->trigger();
        EXPECT_EQ(f.Frame.Vorderster(), 5);
        // A value different from both stored rates, so that it would show if saving wrote the
        // default into the pane's rate as well.
        f.Abzins2.Text("3");
        f.Abzins.Text(fall.Eingabe);
        f.Command8_Click();
        EXPECT_EQ(f.Abzins2.Text(), "3") << "the pane's rate stays";
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
        {
            // The block ends this object before all files are closed and the window is loaded
            // again.
            Einstellungsdatei datei(kAllrounddatei, kAllroundSchlitz);
            EXPECT_EQ(datei.Lesen(1), fall.Gespeichert) << fall.Eingabe;
        }
        AlleDateienSchließen();
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
        // A newly loaded window has to read the rate from the file, which proves the whole way
        // from input to disk and back.
        EXPECT_EQ(Laden().Abzins.Text(), fall.Danach) << fall.Eingabe;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

// The stored default is a word instead of a number. The start reports it once, falls back to 10
// and still runs to its end.
TEST_F(FensterTest, UngültigeVoreinstellungGibtDenStandard) {
    std::filesystem::create_directories(Daten());
    std::filesystem::current_path(Daten());
    {
        // Written before the window is loaded, in its own block, so the entry is complete in the
        // file when the start reads it.
        Einstellungsdatei datei(kAllrounddatei, kAllroundSchlitz);
        datei.Schreiben(1, Wert("zehn"));
    }
    AlleDateienSchließen();
    Form61000& f = Laden();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigeVoreinstellungText});
    EXPECT_EQ(f.Abzins.Text(), "10");
    EXPECT_EQ(f.FensterGeladen, 1) << "the start-up goes on";
}

TEST_F(FensterTest, Pelmor) {
    // The version number is a global value shared with other tests, so it is kept here and put
    // back at the end.
    const int vorher = Versionsnummer;
    for (const auto& [nummer, fenster, caption] : std::vector<std::tuple<int, const char*, const char*>>{
             {202, "Impressum", Einstellungen::Herstelleradresse}, {0, "ImpressumTavlo", "Impressum"}}) {
        // Set before loading, because the button's caption is expected to match the version as
        // soon as the window is up. Version 202 shows the manufacturer's address and opens
        // "Impressum", version 0 shows "Impressum" and opens "ImpressumTavlo".
        Versionsnummer = static_cast<std::int16_t>(nummer);
        impressum_.clear();
        Form61000& f = Laden();
        EXPECT_EQ(f.Pelmor.Caption(), caption);
        f.Pelmor_Click();
        EXPECT_EQ(impressum_, std::vector<std::string>{fenster});
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
    Versionsnummer = static_cast<std::int16_t>(vorher);
}

TEST_F(FensterTest, Combo1RechnetSofortNeu) {
    Form61000& f = Laden();
    f.Combo1.ListIndex(0);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << "an empty list: nothing happens";
    EXPECT_EQ(f.Effzins.Caption(), "");
    // The payment in the middle of the year is what separates the methods. With flows exactly one
    // year apart they all reach the same rate.
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.07.2023", 500}, {"01.01.2024", 600}});
    f.TabStrip1.Auswählen(2);
    // Starts with the rate of the preselected method. A set keeps equal texts only once, so more
    // than one entry at the end means that at least two methods disagree.
    std::set<std::string> raten{f.Effzins.Caption()};
    for (int methode = 0; methode < 3; ++methode) {
        f.Combo1.ListIndex(methode);
        EXPECT_NE(f.Effzins.Caption(), "") << methode;
        raten.insert(f.Effzins.Caption());
    }
    EXPECT_GT(raten.size(), 1u) << "the methods differ on a half-year flow";
    EXPECT_TRUE(f.Grid.Visible()) << "the derivation is shown again";
}

TEST_F(FensterTest, Tab3UndCombo7RechnenJeEinmal) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    int rechnungen = 0;
    // Counts the tab strip's Click signals, each of which stands for one calculation.
    QObject::connect(&f.TabStrip1, &Registerleiste::Click, [&] { ++rechnungen; });
    f.TabStrip1.Auswählen(3);
    EXPECT_EQ(rechnungen, 1);
    EXPECT_EQ(f.Combo7.ListIndex(), 0);
    rechnungen = 0;
    // Choosing the entry that is already selected must still calculate, and only once: the tab
    // sets the list in turn, and that must not start another run.
    f.Combo7.ListIndex(0);
    EXPECT_EQ(rechnungen, 1) << "the list selects tab 3 once, which sets the list without a second run";
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(FensterTest, NeuLeertDieFelder) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.Zahlungen.Begdatum.Text("01.01.2020");
    f.BarwDatum.Text("01.01.2023");
    // Moves away from tab 1 first, so that the return to tab 1 and pane 1 after "Neu" is a real
    // change. The two dates above lie in different parts of the window, and both must be emptied.
    f.TabStrip1.Auswählen(2);
    f.Toolbar1.Klicken("Neu");
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(Daten() / "ZahlungenT"), 0u);
    EXPECT_EQ(f.Zahlungen.Begdatum.Text(), "");
    EXPECT_EQ(f.BarwDatum.Text(), "");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
}

}  // namespace
}  // namespace voru::test
