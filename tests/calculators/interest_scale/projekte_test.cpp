// Projects: saving and opening them whole, the names of their files, a save
// that fails, an incomplete project, "Speichern ?" on leaving, and closing
// the window through its frame.

#include <map>
#include <tuple>

#include "calculators/common/staffellauf.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/dateien.h"
#include "engines/wertdatei.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// The names are relative and are looked up in the current folder, so the helpers below work only
// while the data folder is current. The window has to restore it after a dialog that leaves
// another folder current.
const std::vector<std::string> kArbeitsdateien = {"Zinsstaffel1", "ZinsstaffelVoru", "Zinsverrechnung"};

// The project files of a project N: marker, copies, notes.
std::vector<std::string> Projektdateien(const std::string& n) {
    // For "Konto" the list is Konto.ZiS, Zinsstaffel1Konto, ZinsstaffelzinsKonto,
    // ZinsverrechnungKonto and Konto. The copy of ZinsstaffelVoru has a different stem from its
    // work file, and the notes bear the bare project name, which is why they can meet other files
    // of a folder.
    return {n + ".ZiS", "Zinsstaffel1" + n, "Zinsstaffelzins" + n, "Zinsverrechnung" + n, n};
}

// The tests drive the real window with scripted dialog and message answers and compare files byte
// by byte. Snapshots of the work files and of the project folder, taken before and after an
// action, show whether it changed anything.
class ProjektTest : public ZinsstaffelTest {
protected:
    void SetUp() override {
        ZinsstaffelTest::SetUp();
        // Projects get a folder apart from the data folder, so a project copy can be told from a
        // work file and the two can be compared.
        projekte_ = ordner_.Pfad() / "Projekte";
        fs::create_directories(projekte_);
        // The dialogs leave another folder current, as the system's may.
        dialoge_.Wegordner = ordner_.Pfad();
    }

    std::string Im(const std::string& name) const { return (projekte_ / name).string(); }

    // Work files with this many payments, one rate condition, crediting
    // settings and notes with a bold word.
    static void Eingaben(Form48000& f, int zahlungen, const std::string& notiz = "Konto 4711") {
        // Both files are removed first, because writing two payments over five would leave records
        // 3 to 5 in place.
        DateiLöschen(kZahlungsdatei);
        DateiLöschen(kZinsdatei);
        {
            Satzdatei z(kZahlungsdatei, Staffelsatz::kLänge);
            // The day is a 0 followed by i, so this works for up to nine payments: i = 3 gives
            // 03.02.2009 and an amount of 300.
            for (int i = 1; i <= zahlungen; ++i)
                StaffelsatzSchreiben(z, i, Staffelzeile(1, "0" + std::to_string(i) + ".02.2009", 100.0 * i, 0, "Rate"));
            z.Schließen();
            Satzdatei k(kZinsdatei, Staffelsatz::kLänge);
            Staffelsatz s = Staffelzeile(2, "01.01.2009", 0, 0);
            s.Guthabenzins1 = 2.5f;
            s.Kreditzins1 = 9.75f;
            StaffelsatzSchreiben(k, 1, s);
            k.Schließen();
        }
        // The lists are rebuilt from the files, so this has to come after both files were written
        // and closed. They are cleared first, since the fill would otherwise add to the old lines.
        f.Zahlungen.List1.Clear();
        f.Zahlungen.NeuSchreiben();
        f.List2.Clear();
        f.NeuSchreiben2();
        // From here on the values are set in the controls. A test that compares the work files
        // before a save calls EinstellungenSchreiben to bring the settings into their file.
        f.Combo1.ListIndex(2);
        f.Kontodatum.Text("31.12.2010");
        f.Combo3.ListIndex(1);
        f.RTZinsstaffel.Text(notiz);
        // In the default text "Konto 4711" these five characters are the word "Konto", so bold and
        // plain text stand side by side.
        f.RTZinsstaffel.SelStart(0);
        f.RTZinsstaffel.SelLength(5);
        f.RTZinsstaffel.SelBold(true);
    }

    // A missing file gets a placeholder, so two snapshots also differ when a file was deleted or
    // newly created.
    static std::map<std::string, std::string> Arbeitsstand() {
        std::map<std::string, std::string> stand;
        for (const auto& d : kArbeitsdateien)
            stand[d] = fs::exists(d) ? DateiInhalt(d) : std::string("(fehlt)");
        return stand;
    }

    // The same snapshot for the five files of one project, with the placeholder for those that do
    // not exist.
    std::map<std::string, std::string> Projektstand(const std::string& n) const {
        std::map<std::string, std::string> stand;
        for (const auto& d : Projektdateien(n)) stand[d] = fs::exists(projekte_ / d) ? DateiInhalt(projekte_ / d) : "(fehlt)";
        return stand;
    }

    // Saves the window's work as project N through "Speichern unter".
    void SpeichernUnter(Form48000& f, const std::string& gewählt) {
        // The answer has to be queued before the click, because the dialog is answered while the
        // click is being handled.
        dialoge_.Pfade = {Im(gewählt)};
        f.Speich_Click();
    }

    // Replaces the file dialogs: it returns the queued paths and records each call with its kind
    // and options.
    Dateidialoge dialoge_;
    fs::path projekte_;
};

// A full round trip: save under a name, empty the window, open again, save under a second name and
// save quickly. Files, lists, settings and the formatting of the notes have to come back as they
// were.
TEST_F(ProjektTest, GespeichertUndWiederGeöffnetMitGleichenDateien) {
    Form48000& f = Laden();
    Eingaben(f, 3);
    SpeichernUnter(f, "Konto.ZiS");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_EQ(dialoge_.Aufrufe.size(), 1u);
    EXPECT_EQ(dialoge_.Aufrufe[0].Art, "speichern");
    EXPECT_EQ(dialoge_.Aufrufe[0].Wahl.Filter, "Zahlungsdateien (*.ZiS) |*.ZiS");
    EXPECT_TRUE(dialoge_.Aufrufe[0].Wahl.ÜberschreibenFragen);
    EXPECT_EQ(fs::current_path(), Daten()) << "the data folder is current again after the dialog";
    EXPECT_EQ(f.Projekt.Caption(), "Konto");
    EXPECT_EQ(f.Projektordner, projekte_.string() + "/");
    // The marker holds the name of the project that was open before the save, followed by a line
    // end; with none open, the line end is all there is.
    EXPECT_EQ(DateiInhalt(projekte_ / "Konto.ZiS"), "\r\n") << "no project was open before";
    EXPECT_EQ(DateiInhalt(projekte_ / "Konto").rfind("{\\rtf1", 0), 0u) << "the notes are an RTF file";

    // Taken after the save, so that it includes the settings file, which the inputs helper does
    // not write.
    const auto gespeichert = Arbeitsstand();
    EXPECT_EQ(DateiInhalt(projekte_ / "Zinsstaffel1Konto"), gespeichert.at("Zinsstaffel1"));
    EXPECT_EQ(DateiInhalt(projekte_ / "ZinsstaffelzinsKonto"), gespeichert.at("ZinsstaffelVoru"));
    EXPECT_EQ(DateiInhalt(projekte_ / "ZinsverrechnungKonto"), gespeichert.at("Zinsverrechnung"));

    f.Neu_Click();
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
    EXPECT_FALSE(fs::exists(Daten() / "Zinsverrechnung"));
    // The controls get values other than the saved 2, "31.12.2010" and 1. Otherwise the checks
    // after opening would pass without anything having been loaded.
    f.Combo1.ListIndex(0);
    f.Kontodatum.Text("");
    f.Combo3.ListIndex(0);

    dialoge_.Pfade = {Im("Konto.ZiS")};
    f.Öffnen_Click();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(dialoge_.Aufrufe.back().Art, "öffnen");
    EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Filter, "Zahlungsdateien (*.ZiS) |*.ZiS");
    EXPECT_EQ(Arbeitsstand(), gespeichert);
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 3);
    EXPECT_EQ(f.List2.ListCount(), 1);
    EXPECT_EQ(f.Combo1.ListIndex(), 2);
    EXPECT_EQ(f.Kontodatum.Text(), "31.12.2010");
    EXPECT_EQ(f.Combo3.ListIndex(), 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Projekt.Caption(), "Konto");
    EXPECT_EQ(f.RTZinsstaffel.Text(), "Konto 4711");
    EXPECT_EQ(f.RTZinsstaffel.SelLength(), 10) << "the notes stay selected in Courier New 12";
    EXPECT_EQ(f.RTZinsstaffel.SelFontName(), "Courier New");
    EXPECT_EQ(f.RTZinsstaffel.SelFontSize(), 12);
    // Both characters lie in the bold word "Konto". The whole text is partly plain, so its
    // selection could not answer the question.
    f.RTZinsstaffel.SelStart(0);
    f.RTZinsstaffel.SelLength(2);
    EXPECT_TRUE(f.RTZinsstaffel.SelBold()) << "the notes keep their formatting";

    // Saved under a new name, the marker names the project open before;
    // "Speichern" then writes the current project without a dialog.
    SpeichernUnter(f, "Neu.ZiS");
    EXPECT_EQ(DateiInhalt(projekte_ / "Neu.ZiS"), "Konto\r\n");
    EXPECT_EQ(f.Projekt.Caption(), "Neu");
    // The number of dialogs so far; the quick save must not add one.
    const auto dialoge = dialoge_.Aufrufe.size();
    EXPECT_TRUE(f.Schnellspeichern());
    EXPECT_EQ(dialoge_.Aufrufe.size(), dialoge);
    // The project was open under this name already, so its marker now names itself.
    EXPECT_EQ(DateiInhalt(projekte_ / "Neu.ZiS"), "Neu\r\n");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
}

// Settings read back slot by slot: a value that is no index of its list
// keeps that list's selection, the load finishes, and one message says so.
TEST_F(ProjektTest, UngültigeEinstellungenWerdenGemeldetUndDasÖffnenEndet) {
    struct Fall {
        const char* Name;
        // Stored with their type, so a text can stand where a number belongs.
        Wert Periode, Methode;
        // The selections expected after opening: the stored index where it is valid, otherwise 0,
        // the selection before opening.
        int Combo1, Combo3;
    };
    // Each case spoils one of the two values and keeps the other valid, which shows that a bad
    // slot does not stop the next one from being read: "abc" leaves the period at 0 while the
    // method still becomes 4.
    const std::vector<Fall> fälle = {
        {"a text for the period", Wert("abc"), Wert(std::int16_t{4}), 0, 4},
        {"a period beyond the list", Wert(std::int16_t{9}), Wert(std::int16_t{2}), 0, 2},
        {"a negative method", Wert(std::int16_t{3}), Wert(std::int16_t{-1}), 3, 0},
    };
    for (const Fall& fall : fälle) {
        Form48000& f = Laden();
        Eingaben(f, 2);
        SpeichernUnter(f, "Konto.ZiS");
        {
            // The project's copy is replaced, not the work file, so the bad values arrive by way
            // of opening. Slot 1 is the period, 2 the closing date and 3 the method.
            DateiLöschen(Im("ZinsverrechnungKonto"));
            Einstellungsdatei e(Im("ZinsverrechnungKonto"), kZinsverrechnungSchlitz);
            e.Schreiben(1, fall.Periode);
            e.Schreiben(2, Wert("30.06.2011"));
            e.Schreiben(3, fall.Methode);
            e.Schließen();
        }
        // The inputs helper had set 2 and 1. Starting from 0 makes a kept selection
        // distinguishable from those values.
        f.Combo1.ListIndex(0);
        f.Combo3.ListIndex(0);
        // Opening ends on tab 1, so starting from another tab makes that step visible.
        f.TabStrip1.Auswählen(3);
        anzeige_.Leeren();
        dialoge_.Pfade = {Im("Konto.ZiS")};
        f.Öffnen_Click();
        EXPECT_EQ(anzeige_.Texte(),
                  std::vector<std::string>{"Die Datei „Zinsverrechnung“ des Projekts enthält ungültige Werte. Dafür "
                                           "gelten die bisherigen Einstellungen."})
            << fall.Name;
        EXPECT_EQ(f.Combo1.ListIndex(), fall.Combo1) << fall.Name;
        EXPECT_EQ(f.Combo3.ListIndex(), fall.Combo3) << fall.Name;
        EXPECT_EQ(f.Kontodatum.Text(), "30.06.2011") << fall.Name << ": the load finished";
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        EXPECT_EQ(f.RTZinsstaffel.Text(), "Konto 4711") << fall.Name;
        EXPECT_EQ(AnzahlOffenerDateien(), 0) << fall.Name;
        Fenster::AlleEntladen();
    }
}

// Each name is saved and opened again. The ending is added where it is missing, kept as typed
// where it is there in any case, and a dot within the name, as in "Kto.2024", does not count as
// one.
TEST_F(ProjektTest, DieEndungZiSWirdNurAbgetrenntWennSieDaIst) {
    Form48000& f = Laden();
    Eingaben(f, 1);
    for (const auto& [gewählt, marker, name] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Kredit", "Kredit.ZiS", "Kredit"},
             {"Konto.ZiS", "Konto.ZiS", "Konto"},
             {"klein.zis", "klein.zis", "klein"},
             {"Kto.2024", "Kto.2024.ZiS", "Kto.2024"}}) {
        SpeichernUnter(f, gewählt);
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << gewählt << ": " << anzeige_.Texte().front();
        EXPECT_TRUE(fs::exists(projekte_ / marker)) << gewählt;
        // The dialog object has to carry the completed name too, not the one typed.
        EXPECT_EQ(f.cd1.Dateiname, Im(marker)) << gewählt;
        EXPECT_EQ(f.Projekt.Caption(), name) << gewählt;
        for (const auto& d : {"Zinsstaffel1" + name, "Zinsstaffelzins" + name, "Zinsverrechnung" + name, name})
            EXPECT_TRUE(fs::exists(projekte_ / d)) << gewählt << ": " << d;
        dialoge_.Pfade = {Im(marker)};
        f.Öffnen_Click();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << gewählt << ": " << anzeige_.Texte().front();
        EXPECT_EQ(f.Projekt.Caption(), name) << gewählt;
    }
    // "Kredit" without its last four characters, the length of ".ZiS", would be "Kr".
    EXPECT_FALSE(fs::exists(projekte_ / "Kr")) << "no name is cut short";
}

// The dialog can ask about replacing only the name typed, "Alt", while the file written is
// "Alt.ZiS". The window therefore asks itself, and a No must leave the folder and the open project
// as they were.
TEST_F(ProjektTest, EineAngehängteEndungFragtVorDemErsetzen) {
    Form48000& f = Laden();
    Eingaben(f, 1);
    DateiSchreiben(projekte_ / "Alt.ZiS", "fremd");
    // Answers are queued ahead, because the question comes up during the save.
    anzeige_.Antworten({Antwort::Nein});
    SpeichernUnter(f, "Alt");
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Die Datei \"Alt.ZiS\" ist bereits vorhanden.\nMöchten Sie sie ersetzen?"});
    EXPECT_EQ(DateiInhalt(projekte_ / "Alt.ZiS"), "fremd");
    EXPECT_FALSE(fs::exists(projekte_ / "Zinsstaffel1Alt"));
    EXPECT_EQ(f.Projekt.Caption(), "");

    anzeige_.Leeren();
    anzeige_.Antworten({Antwort::Ja});
    SpeichernUnter(f, "Alt");
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_TRUE(fs::exists(projekte_ / "Zinsstaffel1Alt"));
    EXPECT_EQ(f.Projekt.Caption(), "Alt");
}

// The save writes new files beside the old ones, sets the old ones aside and then swaps. A failure
// in either of the first two stages has to restore the project, and must not touch the work files
// or the window.
TEST_F(ProjektTest, EinFehlgeschlagenesSpeichernLässtProjektUndArbeitsdateienUnverändert) {
    // Writing a new file fails; setting an old file aside fails after
    // others were set aside already.
    for (const auto& [sperre, mitInhalt] : std::vector<std::pair<std::string, bool>>{
             {"ZinsstaffelzinsKonto.voru-neu", false}, {"ZinsverrechnungKonto.voru-alt", true}}) {
        Form48000& f = Laden();
        Eingaben(f, 2, "alt");
        SpeichernUnter(f, "Konto.ZiS");
        ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        // The project as it was saved, with two payments; the failed save has to leave exactly
        // these bytes.
        const auto projekt = Projektstand("Konto");

        Eingaben(f, 4, "neu");
        // The settings are written now, so the snapshot of the work files already contains what
        // the save would write.
        f.EinstellungenSchreiben();
        const auto arbeit = Arbeitsstand();
        // A folder under the temporary name keeps the save from using that name for a file.
        fs::create_directories(projekte_ / sperre);
        // An empty folder can be removed like a file, so the one in the way of the old file gets
        // some content.
        if (mitInhalt) DateiSchreiben(projekte_ / sperre / "x", "x");

        EXPECT_FALSE(f.Schnellspeichern()) << sperre;
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << sperre;
        EXPECT_NE(anzeige_.Texte()[0].find("Das Projekt \"Konto\" konnte nicht gespeichert werden."), std::string::npos)
            << anzeige_.Texte()[0];
        EXPECT_EQ(Projektstand("Konto"), projekt) << sperre;
        EXPECT_EQ(Arbeitsstand(), arbeit) << sperre;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), 4) << sperre;
        EXPECT_EQ(f.RTZinsstaffel.Text(), "neu") << sperre;
        // Apart from the folder created above, no temporary name may be left behind, including
        // those of files handled before the failure.
        for (const auto& e : fs::directory_iterator(projekte_)) {
            const std::string n = e.path().filename().string();
            if (n != sperre) {
                EXPECT_FALSE(EndetAuf(n, kNeuEndung) || EndetAuf(n, kAltEndung)) << n;
            }
        }

        // This removes the obstacle and the project, so the second case can save without a
        // hindrance.
        fs::remove_all(projekte_);
        fs::create_directories(projekte_);
        anzeige_.Leeren();
        Fenster::AlleEntladen();
    }
}

// Opening has to find the gap before it replaces the first work file; otherwise the unsaved input
// would be lost to a project that cannot be loaded.
TEST_F(ProjektTest, EinUnvollständigesProjektWirdVorDemErsetzenAbgelehnt) {
    // The copy of the conditions, the copy of the payments and the notes are left out in turn.
    for (const std::string fehlt : {"ZinsstaffelzinsKonto", "Zinsstaffel1Konto", "Konto"}) {
        Form48000& f = Laden();
        Eingaben(f, 2);
        SpeichernUnter(f, "Konto.ZiS");
        ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        // This closes the project just saved, so the caption is empty and a refused opening has to
        // leave it empty.
        f.Neu_Click();
        Eingaben(f, 5, "jetzt");
        f.EinstellungenSchreiben();
        const auto arbeit = Arbeitsstand();
        fs::remove(projekte_ / fehlt);

        dialoge_.Pfade = {Im("Konto.ZiS")};
        f.Öffnen_Click();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fehlt;
        const std::string text = anzeige_.Texte()[0];
        EXPECT_NE(text.find("Das Projekt \"Konto\" ist unvollständig."), std::string::npos) << text;
        // The name must stand on a line of its own. For "Konto" a plain search would already
        // succeed on the project name in the first sentence.
        EXPECT_NE(text.find("\n" + fehlt + "\n"), std::string::npos) << text;
        EXPECT_EQ(Arbeitsstand(), arbeit) << fehlt;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), 5) << fehlt;
        EXPECT_EQ(f.RTZinsstaffel.Text(), "jetzt") << fehlt;
        EXPECT_EQ(f.Projekt.Caption(), "") << fehlt;

        anzeige_.Leeren();
        Fenster::AlleEntladen();
    }
}

// The three ways out: save but cancel the dialog, save under a name, do not save. Only the
// cancelled dialog keeps the user in the window.
TEST_F(ProjektTest, SpeichernBeimVerlassen) {
    struct Fall {
        Antwort antwort;
        std::string gewählt;  // empty: the dialog is cancelled
        bool verlassen;
    };
    for (const Fall& fall : std::vector<Fall>{{Antwort::Ja, "", false}, {Antwort::Ja, "Konto", true}, {Antwort::Nein, "", true}}) {
        const std::string fallname = fall.gewählt.empty() ? "abgebrochen" : fall.gewählt;
        hauptfenster_ = 0;
        // Without the marker, its presence later tells whether this case saved, and no question
        // about replacing it comes up.
        fs::remove(projekte_ / "Konto.ZiS");
        Form48000& f = Laden();
        Eingaben(f, 1);
        anzeige_.Leeren();
        anzeige_.Antworten({fall.antwort});
        dialoge_.Pfade = {fall.gewählt.empty() ? "" : Im(fall.gewählt)};
        f.Command2_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"}) << fallname;
        // A cancelled save also cancels leaving, so the window is still loaded and the input is
        // not lost.
        EXPECT_EQ(Fenster::Geladen<Form48000>(), !fall.verlassen) << fallname;
        // Counts the returns to the main window: one on leaving, none while the window stays.
        EXPECT_EQ(hauptfenster_, fall.verlassen ? 1 : 0) << fallname;
        EXPECT_TRUE(fs::exists(Daten() / "Zinsverrechnung")) << "the settings are written whatever the answer";
        EXPECT_EQ(fs::exists(projekte_ / "Konto.ZiS"), fall.gewählt == "Konto") << fallname;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// Closing through the frame leads back to the main window or ends the program, depending on the
// command line. The comparison is exact: among these cases the empty line and the spelling with
// the capital letter go back, while the same name in lower case ends the program.
TEST_F(ProjektTest, SchließenÜberDenRahmenFolgtDerBefehlszeile) {
    for (const auto& [befehlszeile, zurück] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"Ventrobel.exe", true}, {"ventrobel.exe", false}, {"/s", false}}) {
        hauptfenster_ = beendet_ = 0;
        Anwendung::BefehlszeileSetzen(befehlszeile);
        Form48000& f = Laden();
        // Closing asks about saving as well; No lets it go on without a file dialog.
        anzeige_.Antworten({Antwort::Nein});
        f.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptfenster_, zurück ? 1 : 0) << befehlszeile;
        EXPECT_EQ(beendet_, zurück ? 0 : 1) << befehlszeile;
        EXPECT_EQ(AnzahlOffenerDateien(), 0) << befehlszeile;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
    // The command line belongs to the application and not to the window, so it would otherwise
    // stay set for later tests.
    Anwendung::BefehlszeileSetzen("");
}

// The notes are saved under the bare project name. A project "Zinsstaffel1" in the data folder
// would write them over the payment work file of that name, so the save is refused before anything
// is written.
TEST_F(ProjektTest, DieNotizenErsetzenKeineArbeitsdatei) {
    Form48000& f = Laden();
    Eingaben(f, 2);
    const std::string zahlungen = DateiInhalt(Daten() / "Zinsstaffel1");
    dialoge_.Pfade = {(Daten() / "Zinsstaffel1.ZiS").string()};
    f.Speich_Click();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("kann im Datenordner kein Projekt gespeichert werden"), std::string::npos);
    EXPECT_EQ(DateiInhalt(Daten() / "Zinsstaffel1"), zahlungen);
    EXPECT_FALSE(fs::exists(Daten() / "Zinsstaffel1.ZiS"));
}

// A save never replaces a file of another project of the folder: the notes
// of "Zinsstaffel1K" would be K's payment copy, and the payment copy of "X"
// would be the notes of "Zinsstaffel1X".
TEST_F(ProjektTest, SpeichernErsetztKeineDateiEinesAnderenProjekts) {
    // The project already in the folder, the one to be saved next, and the file both would claim.
    struct Fall {
        std::string vorhanden, neu, datei;
    };
    for (const Fall& fall : std::vector<Fall>{{"K", "Zinsstaffel1K", "Zinsstaffel1K"},
                                             {"Zinsstaffel1X", "X", "Zinsstaffel1X"},
                                             {"K", "Konto", "Konto"}}) {
        // Each case starts with an empty folder, so a file of the previous case cannot cause the
        // refusal.
        for (const auto& e : fs::directory_iterator(projekte_)) fs::remove_all(e.path());
        Form48000& f = Laden();
        Eingaben(f, 2);
        SpeichernUnter(f, fall.vorhanden + ".ZiS");
        ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        // Without its ending the marker has the very name that the notes of a project "Konto"
        // would get.
        if (fall.neu == "Konto") fs::rename(projekte_ / "K.ZiS", projekte_ / "Konto");  // K's marker typed so
        // Taken after the renaming, so for the third case the missing K.ZiS is part of the
        // expected state.
        const auto vorher = Projektstand(fall.vorhanden);

        // Different payments and notes, so a file replaced by mistake would show in the
        // comparison.
        Eingaben(f, 1, "andere Notizen");
        SpeichernUnter(f, fall.neu + ".ZiS");
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.neu;
        EXPECT_EQ(anzeige_.Texte()[0],
                  "Das Projekt \"" + fall.neu + "\" kann in diesem Ordner nicht gespeichert werden: die Datei \"" +
                      fall.datei + "\" gehört zum Projekt \"" + fall.vorhanden +
                      "\" und würde ersetzt. Bitte wählen Sie einen anderen Namen oder Ordner.");
        EXPECT_EQ(Projektstand(fall.vorhanden), vorher) << fall.neu;
        EXPECT_FALSE(fs::exists(projekte_ / (fall.neu + ".ZiS"))) << fall.neu;
        EXPECT_EQ(f.Projekt.Caption(), fall.vorhanden) << "still the project saved before";

        anzeige_.Leeren();
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// Nor a file of the effective-interest calculator's project "K" (its copy
// ZahlungenTK, its notes KRendite), which may share the folder.
TEST_F(ProjektTest, SpeichernErsetztKeineDateiEinesEffektivzinsProjekts) {
    // The notes of a project bear its bare name, so naming it after one of these files is enough
    // for a collision.
    for (const std::string neu : {"ZahlungenTK", "KRendite"}) {
        for (const auto& e : fs::directory_iterator(projekte_)) fs::remove_all(e.path());
        // Each file contains its own name, so the check below needs no separate table of contents.
        for (const char* d : {"K.RRR", "ZahlungenTK", "KRendite"}) DateiSchreiben(projekte_ / d, d);
        Form48000& f = Laden();
        Eingaben(f, 2);
        SpeichernUnter(f, neu + ".ZiS");
        EXPECT_EQ(anzeige_.Texte(),
                  std::vector<std::string>{"Das Projekt \"" + neu +
                                           "\" kann in diesem Ordner nicht gespeichert werden: die Datei \"" + neu +
                                           "\" gehört zum Projekt \"K\" und würde ersetzt. Bitte wählen Sie einen "
                                           "anderen Namen oder Ordner."});
        for (const char* d : {"K.RRR", "ZahlungenTK", "KRendite"}) EXPECT_EQ(DateiInhalt(projekte_ / d), d) << neu;
        EXPECT_FALSE(fs::exists(projekte_ / (neu + ".ZiS"))) << neu;
        anzeige_.Leeren();
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// A payment copy cut off in a record is refused whole, naming the file.
TEST_F(ProjektTest, EineBeschädigteZahlungskopieWirdVorDemErsetzenAbgelehnt) {
    Form48000& f = Laden();
    Eingaben(f, 2);
    SpeichernUnter(f, "Konto.ZiS");
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const std::string kopie = DateiInhalt(projekte_ / "Zinsstaffel1Konto");
    // One byte less leaves the second of the two records incomplete while the first can still be
    // read. The file exists, so the check for missing files does not catch this.
    DateiSchreiben(projekte_ / "Zinsstaffel1Konto", kopie.substr(0, kopie.size() - 1));
    f.Neu_Click();
    Eingaben(f, 5, "jetzt");
    f.EinstellungenSchreiben();
    // The work files hold five payments now; the refused opening must not replace them by the one
    // record that is still readable.
    const auto arbeit = Arbeitsstand();
    dialoge_.Pfade = {Im("Konto.ZiS")};
    f.Öffnen_Click();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    // The name is searched for in quotes, so the message has to point to the damaged copy and not
    // just to the project.
    EXPECT_NE(anzeige_.Texte()[0].find("die Datei \"Zinsstaffel1Konto\""), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(Arbeitsstand(), arbeit);
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 5);
    EXPECT_EQ(f.Projekt.Caption(), "");
}

// Without a printer the notes say so, as every print does.
TEST_F(ProjektTest, NotizenOhneDruckerWerdenGemeldet) {
    // Takes the place of the printer and records the jobs sent to it; it has to exist before the
    // button is clicked.
    Druckaufzeichnung drucker;
    drucker.Bereit = false;
    Form48000& f = Laden();
    f.RTZinsstaffel.Text("Konto 4711");
    f.Command9.Klicken();
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Die Notizen konnten nicht gedruckt werden.\nEs ist kein Drucker eingerichtet."});
    EXPECT_TRUE(drucker.Aufträge.empty());
    // The failed print is reported and the window goes on working.
    EXPECT_TRUE(Fenster::Geladen<Form48000>());
}

}  // namespace
}  // namespace voru::test

namespace voru::test {
namespace {

// A save that a crash cuts off before any of its renames and removals: opening
// the project afterwards finds the save before it or the new one, whole.
TEST_F(ProjektTest, EinAbgebrochenesSpeichernÖffnetAltOderNeuGanz) {
    // One save is cut off at each of its steps in turn. After each cut the project is opened,
    // which has to complete or undo the save, and the result is compared with the two complete
    // states recorded beforehand.
    Form48000& f = Laden();
    Eingaben(f, 2, "alt");
    SpeichernUnter(f, "Konto.ZiS");
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    // The complete old state, with two payments, which is written back before each round.
    const auto alt = Projektstand("Konto");
    // Run again in each round, because opening the project replaces the work files and the notes
    // in the window.
    const auto neueEingaben = [&] {
        Eingaben(f, 4, "neu");
        f.EinstellungenSchreiben();
    };
    const auto altesProjekt = [&] {
        for (const auto& [name, bytes] : alt) DateiSchreiben(projekte_ / name, bytes);
    };

    // The notes' font follows the last opening; they are compared by their text.
    const auto ohneNotizen = [](std::map<std::string, std::string> stand) {
        // The notes file is stored under the bare project name, so removing this key leaves the
        // marker and the three copies.
        stand.erase("Konto");
        return stand;
    };

    neueEingaben();
    // A save without interruption supplies the new state that the later rounds are measured
    // against.
    ASSERT_TRUE(f.Schnellspeichern());
    const auto neu = ohneNotizen(Projektstand("Konto"));
    // If both states were equal, the rounds below could not tell old from new.
    ASSERT_NE(neu, ohneNotizen(alt));

    // Journal, five files set aside, five put in place, five old ones removed, journal.
    constexpr int kSchritte = 1 + 5 + 5 + 5 + 1;
    // Steps count from 1 and the cut comes before step k is carried out, so k = 17 leaves only the
    // removal of the journal undone.
    for (int k = 1; k <= kSchritte; ++k) {
        // The old files go back first and the new input second, so each round begins like the save
        // that is to be cut off.
        altesProjekt();
        neueEingaben();
        // The probe is asked before a step with its number; 0 lets the step happen, the crash
        // value stops the save there without any tidying up.
        DateisatzProbeSetzen([k](int schritt) { return schritt == k ? kDateisatzAbsturz : 0; });
        EXPECT_FALSE(f.Schnellspeichern()) << "Schritt " << k;
        // The probe has to be gone before the project is opened, since the recovery moves files
        // too and must run undisturbed.
        DateisatzProbeSetzen({});
        // Drops what the failed save reported, so the check after opening sees only messages of
        // the opening.
        anzeige_.Leeren();

        dialoge_.Pfade = {Im("Konto.ZiS")};
        f.Öffnen_Click();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << "Schritt " << k << ": " << anzeige_.Texte().front();
        // For k = 1 the journal is not yet in place and the old files still stand, two payments.
        // From k = 2 on it is, and opening finishes the save with four payments.
        const bool istNeu = k > 1;  // the journal in force makes the new save count
        EXPECT_EQ(ohneNotizen(Projektstand("Konto")), istNeu ? neu : ohneNotizen(alt)) << "Schritt " << k;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), istNeu ? 4 : 2) << "Schritt " << k;
        EXPECT_EQ(f.RTZinsstaffel.Text(), istNeu ? "neu" : "alt") << "Schritt " << k;
        // Opening also has to clear up: neither temporary files nor the journal may remain, or the
        // next round would start from them.
        for (const auto& e : fs::directory_iterator(projekte_)) {
            const std::string n = e.path().filename().string();
            EXPECT_FALSE(EndetAuf(n, kNeuEndung) || EndetAuf(n, kAltEndung) || n == kDateisatzProtokoll)
                << "Schritt " << k << ": " << n;
        }
    }
}

}  // namespace
}  // namespace voru::test
