// The window itself: first start, the settings file, leaving by "Ende" and
// through the frame, the command line, the key rules and the imprint button.

#include <QApplication>

#include "calculators/factor_tables/tabellen_hilfe.h"
#include "engines/wertdatei.h"
#include "frame/einstellungen.h"
#include "hilfe/datenträger.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

using FensterTest = TabellenTest;

// Nothing is stored before this load, so the checks pin down the defaults that the later tests
// rely on, such as 5 and 8 for the rates and 1 and 10 for the years.
TEST_F(FensterTest, ErsterStart) {
    Form14005& f = Laden();
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Caption(), "Tabellen aus der Finanzmathematik");
    EXPECT_EQ(f.HelpContextID(), 14005);
    EXPECT_EQ(f.TabStrip1.Anzahl(), 2);
    EXPECT_EQ(f.TabStrip1.TabCaption(1), "Tabellen aus der Finanzmathematik");
    EXPECT_EQ(f.TabStrip1.TabCaption(2), "Tabellen - Einzelwerte");
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Combo1.Text(), "AuF Aufzinsungsfaktor (Kapitalendwert)");
    EXPECT_EQ(f.Combo7.Text(), "AuF Aufzinsungsfaktor (Kapitalendwert)");
    EXPECT_EQ(f.Combo2.Text(), "0.1") << "an empty slot selects the first step";
    EXPECT_EQ(f.Schrittweite, 0.1);
    EXPECT_EQ(f.Combo3.Text(), "Monatlich");
    EXPECT_EQ(f.Combo6.Text(), "Monatlich");
    EXPECT_EQ(f.Combo4.Text(), "nachschüssig");
    EXPECT_EQ(f.Combo5.Text(), "nachschüssig");
    EXPECT_EQ(f.Combo18.Text(), "Drucker");
    EXPECT_EQ(f.Combo18.ListCount(), 5);
    EXPECT_EQ(f.Combo2.ListCount(), 6);
    EXPECT_EQ(f.Combo2.List(5), "1.0");
    for (const auto& [feld, text] : std::vector<std::pair<Textfeld*, std::string>>{
             {&f.Pro1, "5"}, {&f.Pro2, "8"}, {&f.J1, "1"}, {&f.J2, "10"}, {&f.Voru2, ""}, {&f.Jahre2, ""}, {&f.Betrag2, ""}})
        EXPECT_EQ(feld->Text(), text);
    EXPECT_FALSE(f.Grid.Visible());
    EXPECT_FALSE(f.Combo3.Enabled() || f.Combo4.Enabled() || f.Label10.Enabled()) << "AuF takes no payments";
    EXPECT_FALSE(f.Combo6.Enabled() || f.Combo5.Enabled() || f.Label13.Enabled());
    EXPECT_EQ(f.Erklärung.Caption().rfind("Zinst einen fälligen Geldbetrag", 0), 0u);
    EXPECT_EQ(f.Erklärung4.Caption(), f.Erklärung.Caption());
    // "Monatlich" stands for twelve payments a year, so the count must already match the selection
    // when the load ends.
    EXPECT_EQ(f.Zahlungen, 12);
    EXPECT_EQ(f.Pelmor.Caption(), Einstellungen::Herstelleradresse);
    EXPECT_EQ(f.Datenordner, Daten().string());
    // The load makes the data folder the current one. That is why other tests can open the bare
    // name "Fintabellen" and reach the same file as through Daten().
    EXPECT_EQ(fs::current_path(), Daten());
    ASSERT_TRUE(fs::exists(Daten() / "Fintabellen"));
    EXPECT_EQ(fs::file_size(Daten() / "Fintabellen"), 0u) << "an empty settings file afterwards";
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    // The load has created and read the settings file, and it must not leave it open.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

// Two loads with a save between them: the first window writes changed values, the second must show
// them. The inner block ends the reference to the first window, which is no longer valid once that
// window is unloaded.
TEST_F(FensterTest, SpeichernUndWiederÖffnen) {
    {
        Form14005& f = Laden();
        f.Combo1.ListIndex(3);
        f.Combo2.ListIndex(kSchritt05);
        // Pro1, J2 and Voru2 are all saved empty. On the next load Pro1 and J2 fall back to 5 and
        // 10, while Voru2, whose default is itself empty, stays empty.
        f.Pro1.Text("");
        f.Pro2.Text("9,5");
        f.J2.Text("");
        f.Combo3.ListIndex(2);
        f.Combo4.ListIndex(1);
        f.Voru2.Text("");
        f.Jahre2.Text("12");
        f.Betrag2.Text("2500,5");
        f.Combo5.ListIndex(1);
        f.Combo6.ListIndex(4);
        // Combo7 and Combo18 are moved off index 0 so that finding 0 after the second load proves
        // that they were not stored.
        f.Combo7.ListIndex(5);
        f.Combo18.ListIndex(3);
        f.Command3.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty());
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
        Einstellungsdatei datei("Fintabellen", 300);
        // Slots count from 1 in the order of the controls: slot 1 holds Combo1, 3 Pro1, 4 Pro2 and
        // 13 Combo6. A list is stored as a 16-bit index, a field as its text.
        EXPECT_EQ(datei.Lesen(1), Wert(std::int16_t{3}));
        EXPECT_EQ(datei.Lesen(3), Wert("")) << "the field's text, unchecked";
        EXPECT_EQ(datei.Lesen(4), Wert("9,5"));
        EXPECT_EQ(datei.Lesen(13), Wert(std::int16_t{4}));
        // Closed by hand because the object lives to the end of the block, past the unload below.
        datei.Schließen();
        // A successful save leaves no temporary file behind.
        EXPECT_FALSE(fs::exists(Daten() / "Fintabellen.voru-neu"));
        // This unloads without asking "Speichern ?", as the empty message list after the next load
        // confirms. The second window therefore gets its values from the save made by Command3.
        Fenster::AlleEntladen();
    }
    Form14005& f = Laden();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Combo1.ListIndex(), 3);
    EXPECT_TRUE(f.Combo3.Enabled()) << "the stored kind ran its handler";
    EXPECT_EQ(f.Combo2.ListIndex(), kSchritt05);
    // Index 4 must also have set the step itself, not just the list: kSchritt05 stands for 0.5.
    EXPECT_EQ(f.Schrittweite, 0.5);
    EXPECT_EQ(f.Pro1.Text(), "5") << "an emptied Pro1 loads its default";
    EXPECT_EQ(f.Pro2.Text(), "9,5");
    EXPECT_EQ(f.J2.Text(), "10");
    EXPECT_EQ(f.Combo3.ListIndex(), 2);
    EXPECT_EQ(f.Combo4.ListIndex(), 1);
    EXPECT_EQ(f.Voru2.Text(), "") << "an emptied Voru2 stays empty";
    EXPECT_EQ(f.Jahre2.Text(), "12");
    EXPECT_EQ(f.Betrag2.Text(), "2500,5");
    EXPECT_EQ(f.Combo5.ListIndex(), 1);
    EXPECT_EQ(f.Combo6.ListIndex(), 4);
    EXPECT_EQ(f.Zahlungen, 2) << "Combo6 was selected last";
    EXPECT_EQ(f.Combo7.ListIndex(), 0) << "never stored";
    EXPECT_EQ(f.Combo18.ListIndex(), 0) << "never stored";
}

// A damaged "Fintabellen" is read slot by slot: a value that its control
// cannot take loads the slot's default, with one message, the later slots
// still load, and "Ende" with Yes keeps the good slots.
TEST_F(FensterTest, BeschädigteEinstellungenLadenIhreStandardwerte) {
    // Schlitz counts from 1. Gültig tells whether the stored value must appear in its control or
    // give way to the default with a message.
    struct Fall {
        long Schlitz;
        Wert Gespeichert;
        bool Gültig;
    };
    const std::vector<Fall> fälle = {
        {1, Wert(std::int16_t{6}), false},  // no seventh factor kind
        {1, Wert("zwei"), false},
        {1, Wert("3"), true},               // a text that reads as an index
        {2, Wert(std::int16_t{-1}), false},
        {3, Wert("7,5"), true},             // Pro1: a decimal
        {3, Wert("7.5"), false},
        {3, Wert("-7"), false},
        {4, Wert("9\x01"), false},          // a control byte
        {5, Wert("2"), true},               // J1: whole years
        {5, Wert("2,5"), false},
        {6, Wert(std::int16_t{12}), true},  // a number where a text belongs reads as its digits
        {9, Wert("abc"), false},            // Voru2
        {10, Wert("15"), true},             // Jahre2
        {11, Wert("2500,50"), true},        // Betrag2
        {11, Wert("2500,5,0"), false},
        {13, Wert(std::int16_t{9}), false}, // Combo6, the last slot
    };
    for (const Fall& fall : fälle) {
        // The file is written before the first Laden, so the test makes sure that the folder
        // exists. In later rounds it is already there, which is no error.
        fs::create_directories(Daten());
        {
            // The full path is needed because in the first round no load has yet made the data
            // folder the current one.
            Einstellungsdatei datei((Daten() / "Fintabellen").string(), 300);
            datei.Schreiben(fall.Schlitz, fall.Gespeichert);
            datei.Schreiben(fall.Schlitz == 12 ? 11 : 12, Wert(std::int16_t{1}));  // Combo5 or Betrag2: a good slot beside it
            // Slot 8 comes after the cases in slots 1 to 6, and slot 12 after those up to 11. If
            // the load stopped at a bad slot, Combo4 or Combo5 would not show index 1.
            datei.Schreiben(8, Wert(std::int16_t{1}));
        }
        // The previous round left its messages here, "Speichern ?" among them, and the check below
        // compares the whole list.
        anzeige_.Leeren();
        Form14005& f = Laden();
        const std::string fall_ = "slot " + std::to_string(fall.Schlitz) + ": " + fall.Gespeichert.Text();
        EXPECT_EQ(anzeige_.Texte(), fall.Gültig ? std::vector<std::string>{}
                                                 : std::vector<std::string>{kUngültigeEinstellungenText})
            << fall_;
        EXPECT_EQ(f.Combo4.ListIndex(), 1) << fall_ << ": the load goes on";
        EXPECT_EQ(f.Combo5.ListIndex(), 1) << fall_ << ": and finishes";
        // What the controls show, listed in slot order, so that slot n is found at position n - 1.
        const std::vector<std::string> stand = {std::to_string(f.Combo1.ListIndex()), std::to_string(f.Combo2.ListIndex()),
                                                f.Pro1.Text(), f.Pro2.Text(), f.J1.Text(), f.J2.Text(),
                                                std::to_string(f.Combo3.ListIndex()), std::to_string(f.Combo4.ListIndex()),
                                                f.Voru2.Text(), f.Jahre2.Text(), f.Betrag2.Text(),
                                                std::to_string(f.Combo5.ListIndex()), std::to_string(f.Combo6.ListIndex())};
        // The defaults in the same order, except that positions 8 and 12 hold "1" because the test
        // itself wrote those two slots.
        const std::vector<std::string> standard = {"0", "0", "5", "8", "1", "10", "0", "1", "", "", "", "1", "0"};
        const std::size_t i = static_cast<std::size_t>(fall.Schlitz - 1);
        // A valid value is compared as text, so the number 12 in slot 6 has to appear as "12". An
        // invalid one is compared with the default: the 6 in slot 1 gives index "0".
        EXPECT_EQ(stand[i], fall.Gültig ? fall.Gespeichert.Text() : standard[i]) << fall_;
        EXPECT_EQ(AnzahlOffenerDateien(), 0);

        // What was shown is what "Ende" with Yes keeps.
        anzeige_.Antworten({Antwort::Ja});
        f.Command2.Klicken();
        // Lets the event loop finish the closing before the check looks for the window.
        QCoreApplication::processEvents();
        ASSERT_FALSE(Fenster::Geladen<Form14005>()) << fall_;
        Einstellungsdatei datei((Daten() / "Fintabellen").string(), 300);
        EXPECT_EQ(datei.Lesen(8), Wert(std::int16_t{1})) << fall_;
        // Saving replaces a bad value in the file by the default that was shown: slot 4 with its
        // control byte now holds "8". Texts are compared because the stored type may have changed
        // on the way.
        EXPECT_EQ(datei.Lesen(fall.Schlitz).Text(), fall.Gültig ? fall.Gespeichert.Text() : standard[i]) << fall_;
        datei.Schließen();
        // Closed first, then removed, so that the next round starts without the slots saved in
        // this one.
        fs::remove(Daten() / "Fintabellen");
    }
}

// A disk that cannot take the settings: the message names "Fintabellen" and
// the reason, never the temporary file beside it, and the old settings stay.
TEST_F(FensterTest, SpeichernAufVolleOderSchreibgeschützteFestplatte) {
    KleinerDatenträger platte(Daten());
    if (!platte.Bereit()) GTEST_SKIP() << "mounting a small disk needs root";
    Form14005& f = Laden();
    f.Pro1.Text("6");
    // This first save must succeed, since its bytes are the reference that the two failing saves
    // are held against.
    f.Command3.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const std::string alt = DateiInhalt(Daten() / "Fintabellen");
    const std::string vorsatz = "Die Einstellungen können nicht in der Datei \"Fintabellen\" gespeichert werden: ";
    for (const auto& [nurLesen, grund] : std::vector<std::pair<bool, std::string>>{
             {false, "Kein Speicherplatz auf dem Datenträger."}, {true, "Der Datenträger ist schreibgeschützt."}}) {
        if (nurLesen) {
            ASSERT_TRUE(platte.NurLesen(true));
        } else {
            platte.Füllen();
        }
        // A different value from the saved "6", so that a save which got through would show up as
        // changed bytes.
        f.Pro1.Text("7");
        anzeige_.Leeren();
        f.Command3.Klicken();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{vorsatz + grund});
        // The disk is made usable again before the folder is inspected and before the next round
        // brings its own obstacle.
        if (nurLesen) {
            ASSERT_TRUE(platte.NurLesen(false));
        } else {
            platte.Leeren();
        }
        EXPECT_EQ(DateiInhalt(Daten() / "Fintabellen"), alt) << grund;
        // Only the settings file may remain, so the failed save has to remove its temporary file.
        for (const auto& e : fs::directory_iterator(Daten()))
            EXPECT_EQ(e.path().filename(), "Fintabellen") << grund;
    }
}

TEST_F(FensterTest, EndeMitAbbrechenNeinUndJa) {
    Form14005& f = Laden();
    f.Pro1.Text("6");
    // Cancel comes first because it is the one answer that keeps the window, and so the same
    // window can be asked again.
    anzeige_.Antworten({Antwort::Abbrechen});
    f.Command2.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Meldungen()[0].Text, "Speichern ?");
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Speichern");
    EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::JaNeinAbbrechen);
    EXPECT_TRUE(Fenster::Geladen<Form14005>());
    // Size 0 is the empty file that the load created. The changed Pro1 has not reached it.
    EXPECT_EQ(fs::file_size(Daten() / "Fintabellen"), 0u) << "nothing written";

    anzeige_.Antworten({Antwort::Nein});
    f.Command2.Klicken();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Form14005>());
    EXPECT_EQ(hauptfenster_, 1);
    EXPECT_EQ(fs::file_size(Daten() / "Fintabellen"), 0u) << "No leaves the file unchanged";

    // The first window is gone, so the second load gets a reference of its own instead of reusing
    // f.
    Form14005& g = Laden();
    g.Pro1.Text("6");
    anzeige_.Antworten({Antwort::Ja});
    g.Command2.Klicken();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Form14005>());
    // The counter runs on through the test: one return to the main window for No, a second for
    // Yes.
    EXPECT_EQ(hauptfenster_, 2);
    Einstellungsdatei datei("Fintabellen", 300);
    EXPECT_EQ(datei.Lesen(3), Wert("6"));
}

TEST_F(FensterTest, EinFehlgeschlagenesSpeichernWirdGemeldetUndHältDasFensterOffen) {
    Form14005& f = Laden();
    // A folder in place of the file: it cannot be replaced.
    fs::remove(Daten() / "Fintabellen");
    // The inner folder keeps "Fintabellen" from being empty, so a plain delete could not clear it
    // out of the way either.
    fs::create_directories(Daten() / "Fintabellen" / "drin");
    anzeige_.Antworten({Antwort::Ja});
    f.Command2.Klicken();
    QCoreApplication::processEvents();
    // The first message is the question "Speichern ?", the second the error. One message alone
    // would mean that the failure went unreported.
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_EQ(anzeige_.Meldungen()[1].Titel, "Fehler");
    // Only the beginning is compared, because the reason after the colon comes from the failed
    // operation.
    EXPECT_EQ(anzeige_.Texte()[1].rfind("Die Einstellungen können nicht in der Datei \"Fintabellen\" gespeichert werden: ", 0), 0u)
        << anzeige_.Texte()[1];
    EXPECT_TRUE(Fenster::Geladen<Form14005>()) << "Yes with a failed save keeps the window";
    EXPECT_EQ(hauptfenster_, 0);
    EXPECT_FALSE(fs::exists(Daten() / "Fintabellen.voru-neu"));

    // A text too long for its slot is refused with a message; the file stays.
    fs::remove_all(Daten() / "Fintabellen");
    // The two messages from the first half would otherwise spoil the count of one below.
    anzeige_.Leeren();
    // Set as a text rather than typed, and made of digits only, so that its length is the only
    // thing to object to.
    f.Pro2.Text(std::string(400, '7'));
    f.Command3.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("ist zu lang"), std::string::npos);
    // The file was removed beforehand, so a refused save must not create one, not even an empty
    // one.
    EXPECT_FALSE(fs::exists(Daten() / "Fintabellen"));
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(FensterTest, SchließenÜberDenRahmenFragtWieEnde) {
    Form14005& f = Laden();
    f.J1.Text("3");
    anzeige_.Antworten({Antwort::Abbrechen});
    // Qt's close() takes the path of the frame's close button. Cancel has to stop the closing
    // there just as it does for "Ende".
    f.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Fenster::Geladen<Form14005>());
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
    EXPECT_EQ(hauptfenster_, 0);

    anzeige_.Antworten({Antwort::Ja});
    f.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Form14005>());
    EXPECT_EQ(hauptfenster_, 1);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // The Yes given through the frame must really save: slot 5 is J1, changed to 3 above.
    Einstellungsdatei datei("Fintabellen", 300);
    EXPECT_EQ(datei.Lesen(5), Wert("3"));
}

TEST_F(FensterTest, EndeUndDieBefehlszeile) {
    // The second value tells whether "Ende" goes back to the main window or ends the program. Only
    // an empty line or the exact program name goes back; other capitals or an added argument end
    // it.
    for (const auto& [befehlszeile, zurück] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"Ventrobel.exe", true}, {"ventrobel.exe", false}, {"Ventrobel.exe x", false}}) {
        Anwendung::BefehlszeileSetzen(befehlszeile);
        // Both counters add up across rounds, so they start again at 0 for each command line.
        hauptfenster_ = beendet_ = 0;
        Form14005& f = Laden();
        anzeige_.Antworten({Antwort::Nein});
        f.Command2.Klicken();
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptfenster_, zurück ? 1 : 0) << "'" << befehlszeile << "'";
        EXPECT_EQ(beendet_, zurück ? 0 : 1) << "'" << befehlszeile << "'";
        // Whichever way the round ended, the next Laden must not meet a window that is still
        // loaded.
        Fenster::AlleEntladen();
    }
}

TEST_F(FensterTest, Tastenregeln) {
    Form14005& f = Laden();
    f.Pro1.SetFocus();
    QCoreApplication::processEvents();
    // The field holds the default "5", so a selection of length 1 covers all of it.
    EXPECT_EQ(f.Pro1.SelLength(), 1) << "the whole text is selected";
    f.Pro1.Text("");
    f.Pro1.Taste(',');
    EXPECT_EQ(f.Pro1.Text(), "") << "no comma into an empty field";
    // Of these keys the second comma and the x are dropped: "5," stays "5,", and "25x" adds only
    // "25".
    f.Pro1.Tippen("5,");
    f.Pro1.Taste(',');
    f.Pro1.Tippen("25x");
    EXPECT_EQ(f.Pro1.Text(), "5,25");
    f.J1.SetFocus();
    QCoreApplication::processEvents();
    // Focus has selected the default "1", so the 3 replaces it instead of making "13". J1 takes
    // whole years, hence neither the a nor the comma gets in.
    f.J1.Tippen("3a,");
    EXPECT_EQ(f.J1.Text(), "3");

    // Enter in J2 moves on to the payment list for kind 2, which takes payments. For kind 0 that
    // list is disabled, so the focus goes straight to "Berechnen".
    for (const auto& [art, ziel] : std::vector<std::pair<int, QWidget*>>{{2, &f.Combo3}, {0, &f.Command1}}) {
        f.Combo1.ListIndex(art);
        f.J2.SetFocus();
        QCoreApplication::processEvents();
        f.J2.Taste(13);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), ziel) << "kind " << art;
    }
}

TEST_F(FensterTest, ImpressumKnopf) {
    Form14005& f = Laden();
    f.Pelmor.Klicken();
    EXPECT_EQ(impressum_, std::vector<std::string>{"Impressum"});
    Fenster::AlleEntladen();
    // Set after the unload and before the next load, so that the new window builds its button from
    // 0 instead of the 202 of SetUp.
    Versionsnummer = 0;
    Form14005& g = Laden();
    EXPECT_EQ(g.Pelmor.Caption(), "Impressum");
    g.Pelmor.Klicken();
    // The list still holds the entry from the first click, so only the last one belongs to this
    // window.
    EXPECT_EQ(impressum_.back(), "ImpressumTavlo");
    EXPECT_TRUE(Fenster::Geladen<Form14005>());
}

}  // namespace
}  // namespace voru::test
