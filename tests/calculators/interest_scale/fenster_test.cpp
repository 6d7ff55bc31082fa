// The window shell: start-up state, tabs, toolbar, leaving the window, the
// date picker and the imprint button.

#include <QApplication>
#include <QMenuBar>
#include <unistd.h>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/datum.h"
#include "engines/wertdatei.h"
#include "frame/einstellungen.h"
#include "platform/dialoge.h"
#include "platform/menue.h"
#include "platform/richtext.h"

#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <optional>

namespace voru::test {
namespace {

namespace fs = std::filesystem;

using FensterTest = ZinsstaffelTest;

TEST_F(FensterTest, NormalerStart) {
    Form48000& f = Laden();
    EXPECT_EQ(f.Caption(), "Zinsstaffelrechner");
    EXPECT_EQ(f.HelpContextID(), 48000);
    // The text after << is evaluated only if the check fails, that is, when there is at least one
    // message. Only then may front() be called on the list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 0);
    EXPECT_EQ(f.List2.ListCount(), 0);
    EXPECT_EQ(f.Combo1.Text(), "Jahresende");
    EXPECT_EQ(f.Kontodatum.Text(), "");
    EXPECT_EQ(f.Combo3.Text(), "30/360 Tage : Deutsche Methode");
    EXPECT_EQ(f.Zahlungen.Combo5.Text(), "Monaten");
    EXPECT_EQ(f.Combo6.Text(), "PAngV2000");
    EXPECT_EQ(f.Combo18.Text(), "Drucker");
    EXPECT_EQ(f.Combo4.Text(), "Kurzform") << "the first tab selects the short view";
    EXPECT_EQ(f.TabStrip1.Anzahl(), 5);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Zahlungen.Ratzahl.Text(), "1");
    EXPECT_EQ(f.Zahlungen.Abstand.Text(), "1");
    EXPECT_FALSE(f.Zahlungen.Frame2.Visible()) << "the stage frame follows the cleared check box";
    EXPECT_FALSE(f.Zahlungen.Frame3.Visible());
    EXPECT_FALSE(f.Zahlungen.Check2.Visible());
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_FALSE(f.Label26.Visible() || f.ezins.Visible() || f.Label28.Visible());
    EXPECT_EQ(f.Datenordner, Daten().string());
    // The start makes the data folder the current one of the process, so file names without a
    // folder lead there.
    EXPECT_EQ(std::filesystem::current_path(), Daten());
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Zinsstaffel1"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "ZinsstaffelVoru"));
    // This file is written when the window is left, so it must not exist after a mere start.
    EXPECT_FALSE(std::filesystem::exists(Daten() / "Zinsverrechnung")) << "a start restores no settings";
    // The start selects tab 1, which builds the short view (five columns) in
    // the grid prepared with six.
    EXPECT_EQ(f.Grid.Cols(), 5);
    EXPECT_EQ(f.Grid.ColWidth(1), 2000);
    EXPECT_EQ(f.Zahlungen.Grid2.Cols(), 3);
    EXPECT_EQ(f.Zahlungen.Grid2.RowHeight(0), 500);
    for (const auto& [key, tip] : std::vector<std::pair<std::string, std::string>>{
             {"Neu", "Neue Datei"}, {"Öffnen", "Datei öffnen"}, {"Speichern", "Speichern"},
             {"Auswertungen", "Zinsstaffel berechnen"}})
        EXPECT_EQ(f.Toolbar1.Tooltip(key), tip);
    for (const char* eintrag : {"Datei", "Neu", "Öffnen", "Schnellspeich", "Speich", "Programmende"})
        EXPECT_NE(MenüeintragSuchen(f.Menüleiste(), eintrag), nullptr) << eintrag;
}

TEST_F(FensterTest, FehlendesSymbolBeendetDenStartMitFehlermeldung) {
    // Set before loading, because the start-up itself reads the name.
    Symboldatei = "fehlt.ico";
    Form48000& f = Laden();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.Combo1.ListCount(), 0) << "the start-up ended before the lists";
}

// A data folder that cannot be created is a machine failure: the message
// names the folder and the system's reason, never the input-error text.
TEST_F(FensterTest, DatenordnerDerNichtAngelegtWerdenKann) {
    // An ordinary file stands where the path needs a folder, so nothing can be created below it.
    DateiSchreiben(ordner_.Pfad() / "blockiert", "eine Datei");
    // A single name of 300 characters is longer than the 255 that usual file systems allow.
    const std::string lang = (ordner_.Pfad() / std::string(300, 'x')).string();
    const std::string blockiert = (ordner_.Pfad() / "blockiert").string();
    for (const auto& [basis, grund] : std::vector<std::pair<std::string, std::string>>{
             {blockiert, "Ein Teil des Pfades ist kein Ordner"}, {lang, "Der Name ist zu lang"}}) {
        // The start derives the data folder from this variable, so it has to be set before the
        // window is loaded.
        setenv("XDG_DATA_HOME", basis.c_str(), 1);
        anzeige_.Leeren();
        Laden();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Der Datenordner „" + basis +
                                                             "/Dolvenar“ kann nicht angelegt werden: " + grund + "."})
            << grund;
        // The next case needs a start of its own, because the folder is created only then.
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// "Neu" that cannot empty a work file says so, and the lists show what the
// files still hold rather than the old payments as if they were new ones.
TEST_F(FensterTest, NeuDasDieArbeitsdateienNichtLeerenKann) {
    // A folder takes the place of the work file. Another folder inside it keeps it from being
    // empty, so it cannot be removed like a plain file either.
    fs::create_directories(Daten() / "Zinsstaffel1" / "besetzt");
    Form48000& f = Laden();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    const std::string text = anzeige_.Texte()[0];
    // rfind from position 0 can match only at the very beginning, so the result 0 means that the
    // text starts with these words.
    EXPECT_EQ(text.rfind("Es kann keine neue Berechnung begonnen werden. Die Datei „Zinsstaffel1“ kann nicht "
                         "ersetzt werden: An dieser Stelle steht ein Ordner.",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(Daten().string()), std::string::npos) << text;
    fs::remove_all(Daten() / "Zinsstaffel1");

    // Root is not held back by permission bits, so the second half cannot be staged. The first
    // half has been checked by then.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("01.02.2020", 100, ""), Zahlungssatz("01.03.2020", 200, "")});
    // Without write permission on the folder no file in it can be created, replaced or removed,
    // while the existing ones can still be read.
    fs::permissions(Daten(), fs::perms::owner_write, fs::perm_options::remove);
    anzeige_.Leeren();
    const bool geleert = f.Neu_Click();
    // Given back before the checks, because a failing ASSERT leaves the test at once and the
    // folder would stay read-only, which would get in the way of clearing it up.
    fs::permissions(Daten(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(geleert);
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("Keine Berechtigung"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 2) << "the payments the file still holds";
}

TEST_F(FensterTest, EndeMitAbbrechenSchreibtDieEinstellungen) {
    Form48000& f = Laden();
    f.Combo1.ListIndex(2);
    f.Kontodatum.Text("31.12.2023");
    f.Combo3.ListIndex(4);
    // The answer is laid ready beforehand, since the question is asked and answered within the
    // call that follows.
    anzeige_.Antworten({Antwort::Abbrechen});
    f.Command2_Click();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Meldungen()[0].Text, "Speichern ?");
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Speichern");
    EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::JaNeinAbbrechen);
    EXPECT_TRUE(Fenster::Geladen<Form48000>());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // Record 1 holds the index of Combo1, record 2 the closing date as text and record 3 the index
    // of Combo3. Cancelling keeps the window open, yet the settings have already been written.
    Einstellungsdatei datei("Zinsverrechnung", 30);
    EXPECT_EQ(datei.Lesen(1), Wert(std::int16_t{2}));
    EXPECT_EQ(datei.Lesen(2), Wert("31.12.2023"));
    EXPECT_EQ(datei.Lesen(3), Wert(std::int16_t{4}));
    // Both counters only go up, so the sum is zero only if neither way out was taken.
    EXPECT_EQ(hauptfenster_ + beendet_, 0);
}

// The flag tells where leaving leads: true to the main window, false to the end of the program.
struct Befehlszeilenfall {
    const char* Befehlszeile;
    bool Hauptfenster;
};

TEST_F(FensterTest, EndeUndDieBefehlszeile) {
    // The name has to match exactly, including its capital letter and with nothing after it. An
    // empty command line counts as a match; everything else ends the program.
    const std::vector<Befehlszeilenfall> fälle = {
        {"", true}, {"Ventrobel.exe", true}, {"ventrobel.exe", false}, {"VENTROBEL.EXE", false},
        {"Ventrobel.exe x", false}, {"irgendwas", false}};
    for (const auto& fall : fälle) {
        Anwendung::BefehlszeileSetzen(fall.Befehlszeile);
        hauptfenster_ = beendet_ = 0;
        Form48000& f = Laden();
        anzeige_.Antworten({Antwort::Nein});
        f.Command2_Click();
        // What leaving has put into the event queue has to be done before the counters and the
        // loaded state are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptfenster_, fall.Hauptfenster ? 1 : 0) << "'" << fall.Befehlszeile << "'";
        EXPECT_EQ(beendet_, fall.Hauptfenster ? 0 : 1) << "'" << fall.Befehlszeile << "'";
        if (fall.Hauptfenster) {
            EXPECT_FALSE(Fenster::Geladen<Form48000>()) << "hidden and unloaded";
        }
        Fenster::AlleEntladen();
    }
}

// A window whose project save answers as the test says.
class SpeichernderForm48000 : public Form48000 {
public:
    static inline bool Erfolg = false;
    static inline int Aufrufe = 0;
    bool Schnellspeichern() override {
        ++Aufrufe;
        return Erfolg;
    }
};

TEST_F(FensterTest, EndeMitJaVerlässtDasFensterNurNachDemSpeichern) {
    for (const bool erfolg : {false, true}) {
        SpeichernderForm48000::Erfolg = erfolg;
        SpeichernderForm48000::Aufrufe = 0;
        hauptfenster_ = 0;
        auto& f = Laden<SpeichernderForm48000>();
        anzeige_.Antworten({Antwort::Ja});
        f.Command2_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(SpeichernderForm48000::Aufrufe, 1);
        // A failed save keeps the window, so that nothing is lost; a successful one lets it go and
        // opens the main window.
        EXPECT_EQ(Fenster::Geladen<SpeichernderForm48000>(), !erfolg) << "save succeeded: " << erfolg;
        EXPECT_EQ(hauptfenster_, erfolg ? 1 : 0);
        // After a failed save the window is still loaded. It is unloaded here so that the next
        // round starts with a fresh one.
        Fenster::AlleEntladen();
    }
}

TEST_F(FensterTest, MenüEndeIstDerEndeKnopf) {
    Form48000& f = Laden();
    // With this answer the window stays, and the question is the trace to look for: the menu entry
    // must ask it just as the button does.
    anzeige_.Antworten({Antwort::Abbrechen});
    MenüeintragSuchen(f.Menüleiste(), "Programmende")->trigger();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
}

// Closing through the frame asks as "Ende" does, with the same rules: the
// work typed since the last save is never dropped without the question.
TEST_F(FensterTest, SchließenÜberDenRahmenFragtWieEnde) {
    struct Fall {
        Antwort antwort;
        bool speichernGelingt;
        bool geschlossen;
    };
    // Cancel keeps the window even though a save would succeed, and No closes it without trying
    // one. Only with Yes does the outcome of the save decide.
    const std::vector<Fall> fälle = {{Antwort::Abbrechen, true, false},
                                     {Antwort::Nein, true, true},
                                     {Antwort::Ja, false, false},
                                     {Antwort::Ja, true, true}};
    for (const Fall& fall : fälle) {
        const std::string name = std::to_string(static_cast<int>(fall.antwort)) + " " +
                                 (fall.speichernGelingt ? "saved" : "not saved");
        SpeichernderForm48000::Erfolg = fall.speichernGelingt;
        SpeichernderForm48000::Aufrufe = 0;
        hauptfenster_ = 0;
        auto& f = Laden<SpeichernderForm48000>();
        f.Kontodatum.Text("31.12.2023");
        anzeige_.Leeren();
        anzeige_.Antworten({fall.antwort});
        // QWidget::close sends the same close event as the button in the window frame, so this
        // takes the path of a user who closes it there.
        f.close();
        QCoreApplication::processEvents();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Text, "Speichern ?") << name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::JaNeinAbbrechen) << name;
        // The save is attempted once after Yes and not at all after the other two answers.
        EXPECT_EQ(SpeichernderForm48000::Aufrufe, fall.antwort == Antwort::Ja ? 1 : 0) << name;
        EXPECT_EQ(Fenster::Geladen<SpeichernderForm48000>(), !fall.geschlossen) << name;
        EXPECT_EQ(hauptfenster_, fall.geschlossen ? 1 : 0) << name;
        // The reference may be used only while the window is kept. After leaving, the object
        // behind it may no longer exist.
        if (!fall.geschlossen) {
            EXPECT_TRUE(f.isVisible()) << name;
        }
        EXPECT_TRUE(std::filesystem::exists(Daten() / "Zinsverrechnung")) << "settings written first: " << name;
        EXPECT_EQ(AnzahlOffenerDateien(), 0) << name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

TEST_F(FensterTest, Register2WähltImmerDenGesamtkontostand) {
    Form48000& f = Laden();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    f.Option1(2).Value(true);
    EXPECT_EQ(f.Zweitzinsbasis, 2);
    // The tab is already in front, but choosing it again still sets the option back to 1. A choice
    // of 2 therefore does not survive a new selection of the tab.
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(f.Option1(1).Value());
    EXPECT_FALSE(f.Option1(2).Value());
    EXPECT_EQ(f.Zweitzinsbasis, 1);
    EXPECT_EQ(QApplication::focusWidget(), &f.Gültigdatum);
}

TEST_F(FensterTest, RegisterBringenIhreBereicheNachVorn) {
    Form48000& f = Laden();
    // Tab 4 is left out because it calculates and would stop at the missing closing date. The
    // start shows tab 1, so beginning with 3 makes each step a real change.
    const std::vector<std::pair<int, int>> fälle = {{3, 3}, {5, 5}, {1, 1}, {2, 2}};
    for (const auto& [reiter, bereich] : fälle) {
        // Moved away from 0 first, so that finding 0 afterwards is the work of the tab.
        f.Combo4.ListIndex(2);
        f.TabStrip1.Auswählen(reiter);
        EXPECT_EQ(f.Frame.Vorderster(), bereich) << "tab " << reiter;
        EXPECT_EQ(f.Combo4.ListIndex(), 0) << "tab " << reiter << " selects the short view";
        // The tab hides the grid, and the short view it selects shows it again.
        EXPECT_TRUE(f.Grid.Visible()) << "tab " << reiter;
        EXPECT_EQ(f.Grid.Cols(), 5) << "tab " << reiter;
    }
    f.TabStrip1.Auswählen(3);
    EXPECT_EQ(QApplication::focusWidget(), &f.Combo1);
    // Going back shows the results in pane 4 while tab 3 stays selected, so the tab strip and the
    // pane in front need not agree.
    f.Command11_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_TRUE(f.Grid.Visible());
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 3) << "the back buttons leave the tab strip alone";
}

TEST_F(FensterTest, WerkzeugleisteNeuEntferntDenSechstenReiterDasMenüNicht) {
    Form48000& f = Laden();
    // The tab is added by hand, without a rate. The count goes from 5 to 6, stays at 6 after the
    // menu entry and drops to 5 with the toolbar button.
    f.TabStrip1.TabHinzufügen("Effektivzinssatz");
    MenüeintragSuchen(f.Menüleiste(), "Neu")->trigger();
    EXPECT_EQ(f.TabStrip1.Anzahl(), 6);
    f.Toolbar1.Klicken("Neu");
    EXPECT_EQ(f.TabStrip1.Anzahl(), 5);
    f.TabStrip1.TabHinzufügen("Effektivzinssatz");
    f.TabStrip1.Auswählen(6);
    EXPECT_EQ(f.Frame.Vorderster(), 8);
}

TEST_F(FensterTest, AuswertungenRechnetWieRegister4) {
    Form48000& f = Laden();
    f.Toolbar1.Klicken("Auswertungen");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Das Kontoschluss/-berechnungsdatum fehlt"});
    // Without a closing date there is nothing to calculate, so the window does not stay on tab 4
    // but ends on tab 3.
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 3);
}

TEST_F(FensterTest, KalenderÖffnetUndSchließt) {
    Form48000& f = Laden();
    Textfeld& beg = f.Zahlungen.Begdatum;
    beg.Text("99.99.9999");
    f.Command6_Click();
    EXPECT_TRUE(f.mview.Visible());
    EXPECT_EQ(f.mview.Value(), Heute()) << "an invalid date opens on today";
    EXPECT_EQ(f.mview.y(), f.Command6.y());
    // The same handler opens and closes: called while the calendar is visible, it only hides it.
    f.Command6_Click();
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_EQ(beg.Text(), "99.99.9999") << "closing takes nothing over";

    beg.Text("15.08.2021");
    f.Command6_Click();
    EXPECT_EQ(f.mview.Value(), (Datum{15, 8, 2021}));
    // Clicking a day does three things: it writes the date into the field, padded with zeros
    // (3.9.2021 becomes 03.09.2021), hides the calendar and returns the focus to the field.
    f.mview.TagKlicken(Datum{3, 9, 2021});
    EXPECT_EQ(beg.Text(), "03.09.2021");
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_EQ(QApplication::focusWidget(), &beg);
}

TEST_F(FensterTest, PelmorÖffnetDasImpressum) {
    for (const auto& [version, fenster, caption] : std::vector<std::tuple<int, std::string, std::string>>{
             {202, "Impressum", Einstellungen::Herstelleradresse}, {0, "ImpressumTavlo", "Impressum"}}) {
        // The version decides both the caption of the button and which imprint opens. It is set
        // before loading, so that each window starts with its own version.
        Versionsnummer = static_cast<std::int16_t>(version);
        impressum_.clear();
        Form48000& f = Laden();
        EXPECT_EQ(f.Pelmor.Caption(), caption);
        f.Pelmor.Klicken();
        EXPECT_EQ(impressum_, std::vector<std::string>{fenster});
        Fenster::AlleEntladen();
    }
    // The number is global and outlives the test, so it is set back for the tests that follow.
    Versionsnummer = 0;
}

// Keeps the plain text of each document instead of printing it. An empty list afterwards proves
// that no job came this way.
class AufzeichnenderTextdrucker : public Textdrucker {
public:
    void Drucken(const QTextDocument& dokument, const Druckwahl&) override {
        texte.push_back(dokument.toPlainText().toStdString());
    }
    std::vector<std::string> texte;
};

// The text of a recorded print job, as pdftotext reads it; nothing when it is
// not installed.
std::optional<std::string> Drucktext(const QByteArray& pdf) {
    const QString programm = QStandardPaths::findExecutable("pdftotext");
    // No value means that the text could not be read at all, which a caller can tell from a job
    // whose text is empty.
    if (programm.isEmpty()) return std::nullopt;
    QProcess prozess;
    // The two dashes make the program read the PDF from its input and write the text to its
    // output, so no temporary file is needed.
    prozess.start(programm, {"-", "-"});
    prozess.write(pdf);
    // Closing the channel marks the end of the input. Without it the program would go on waiting
    // for more of the PDF, and the wait below would run into its time limit.
    prozess.closeWriteChannel();
    prozess.waitForFinished();
    return prozess.readAllStandardOutput().toStdString();
}

// The notes go to the printer of every print (the whole text, or the
// selection), never to the printer that the result window's dialog set up,
// which may print into a PDF file chosen there.
TEST_F(FensterTest, NotizenDruckenUndInDieZwischenablage) {
    Form48000& f = Laden();
    f.TabStrip1.Auswählen(5);
    EXPECT_EQ(f.Frame.Vorderster(), 5);
    f.RTZinsstaffel.Text("Konto 4711\nbei der Bank");
    Druckaufzeichnung drucker;
    AufzeichnenderTextdrucker ergebnisdrucker;
    // Only the address of a local object is handed over, so it has to be withdrawn with nullptr
    // before the test ends.
    TextdruckerEinsetzen(&ergebnisdrucker);
    f.Command9.Klicken();
    // Start 0 and length 5 select exactly "Konto". The second job must therefore contain this word
    // but not the 4711 that follows it.
    f.RTZinsstaffel.SelStart(0);
    f.RTZinsstaffel.SelLength(5);
    f.Command9.Klicken();
    TextdruckerEinsetzen(nullptr);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_TRUE(ergebnisdrucker.texte.empty());
    ASSERT_EQ(drucker.Aufträge.size(), 2u);
    for (const auto& auftrag : drucker.Aufträge) EXPECT_EQ(auftrag.Seiten, 1);
    // Without pdftotext only the contents go unchecked; the number of jobs and their pages have
    // been compared already.
    if (const auto ganz = Drucktext(drucker.Aufträge[0].Pdf)) {
        EXPECT_NE(ganz->find("Konto 4711"), std::string::npos) << *ganz;
        EXPECT_NE(ganz->find("bei der Bank"), std::string::npos) << *ganz;
        const std::string teil = Drucktext(drucker.Aufträge[1].Pdf).value_or("");
        EXPECT_NE(teil.find("Konto"), std::string::npos) << teil;
        EXPECT_EQ(teil.find("4711"), std::string::npos) << teil;
    }
    // Copying takes the whole text although only five characters are selected, and it leaves no
    // selection behind.
    f.Command10.Klicken();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Konto 4711\nbei der Bank");
    EXPECT_EQ(f.RTZinsstaffel.SelLength(), 0);
}

}  // namespace
}  // namespace voru::test
