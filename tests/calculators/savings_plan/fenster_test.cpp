// The window: first start, pages and their buttons, calendar, imprint,
// leaving and closing, and the data sets.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>

#include "calculators/savings_plan/form4b.h"
#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form96000.h"
#include "calculators/savings_plan/form99000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/eingabe.h"
#include "engines/wertdatei.h"
#include "frame/einstellungen.h"
#include "hilfe/modellsignale.h"
#include "platform/diagramm.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

using FensterTest = SparplanTest;

// Starts without stored data, so each value here is a default set by the load, and the files found
// afterwards were created by it.
TEST_F(FensterTest, ErsterStart) {
    Form90000& f = Laden();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Caption(), "Endkapital Ratensparen");
    EXPECT_EQ(f.HelpContextID(), 13);
    ASSERT_EQ(f.TabStrip1.Anzahl(), 4);
    EXPECT_EQ(f.TabStrip1.TabCaption(4), "Kurzberechnung (Einfachversion)");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Combo3.ListCount(), 100);
    EXPECT_EQ(f.Combo3.Text(), "Neu / unbenannt");
    EXPECT_EQ(f.Combo1.Text(), "Monatlich");
    EXPECT_EQ(f.Zahlungsintervall, 1);
    EXPECT_EQ(f.Combo2.Text(), "30/360 Tage : Deutsche Methode");
    EXPECT_EQ(f.Combo4.Text(), "Jahresende");
    EXPECT_EQ(f.Combo5.Text(), "PAngV2000");
    EXPECT_EQ(f.Combo18.Text(), "Drucker");
    // Four entries but none chosen, unlike the other boxes, which start with a selection.
    EXPECT_EQ(f.Combo6.ListIndex(), -1);
    EXPECT_EQ(f.Combo6.ListCount(), 4);
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_FALSE(f.Frameb.Visible());
    EXPECT_FALSE(f.Check1.Visible());
    EXPECT_FALSE(f.Image1.Visible());
    EXPECT_FALSE(f.Vwert.Visible()) << "the final-capital window has no target";
    EXPECT_FALSE(f.List3.Visible());
    for (Kontrollkästchen* k : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5}) EXPECT_EQ(k->Value(), 0);
    EXPECT_EQ(f.Pelmor.Caption(), Einstellungen::Herstelleradresse);
    EXPECT_EQ(f.Datenordner, Daten().string());
    // The load makes the data folder the current directory. The bare file names used below and in
    // other tests depend on this.
    EXPECT_EQ(std::filesystem::current_path(), Daten());
    EXPECT_TRUE(std::filesystem::exists(Daten() / "VEWertneu 1"));
    Mandantenliste liste("VEWertDatenneu");
    // Names are counted from 1 to 100 in the list file, while the box and its ListIndex count from
    // 0.
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(liste.Name(i), "Neu / unbenannt") << i;
    liste.Schließen();
    // Geometry of the load, in pixels of 15 twips.
    EXPECT_EQ(f.TabStrip1.geometry(), QRect(Twips(100), Twips(100), Twips(11800), Twips(8000)));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(f.Frame(i).geometry(), QRect(Twips(200), Twips(450), Twips(11500), Twips(7550))) << i;
    EXPECT_EQ(f.pos(), QPoint(0, 0));
}

// The geometry the five windows share: the outer size, frame included; the
// pages over the strip's client area, below its border; the chart within its
// page; calendar buttons beside their fields, clear of each other; the rule
// under the totals whole.
TEST_F(FensterTest, GemeinsameGeometrie) {
    // Top and height are passed in twips, so that the expected pixels come from the same
    // conversion the windows use.
    const auto prüfen = [&](Sparplanfenster& f, int seitenOben, int seitenHöhe) {
        SCOPED_TRACE(f.Caption());
        EXPECT_EQ(f.frameGeometry().size(), QSize(Twips(12300), Twips(8500)));
        for (int i = 1; i <= f.Frame.Anzahl(); ++i) {
            EXPECT_GE(f.Frame(i).y(), Twips(f.TabStrip1.ClientTop())) << i;
            // QRect::bottom() is top + height - 1, hence the + 1. One pixel of tolerance is needed
            // because top and height are converted separately: 7550 twips are 503.33 pixels, so
            // rounding may shift the edge.
            EXPECT_NEAR(f.Frame(i).geometry().bottom() + 1, Twips(seitenOben) + Twips(seitenHöhe), 1) << i;
        }
        EXPECT_EQ(f.Chart.parentWidget(), &f.Frame(4));
        // Relative to page 4, its parent. With the usual 450 and 7550 the chart starts at 500
        // twips and is 6550 high.
        EXPECT_EQ(f.Chart.geometry(), QRect(Twips(250), Twips(seitenOben + 50), Twips(11000), Twips(seitenHöhe - 1000)));
        const std::pair<Schaltfläche*, Textfeld*> knöpfe[] = {
            {&f.Command1, &f.Anfdatum}, {&f.Command2, &f.ratdatum1}, {&f.Command3, &f.Enddatum}};
        for (const auto& [knopf, feld] : knöpfe) {
            EXPECT_EQ(knopf->y(), feld->y());
            EXPECT_EQ(knopf->height(), feld->height());
        }
        EXPECT_FALSE(f.Command1.geometry().intersects(f.Command2.geometry()));
        // At least as wide as its text asks for, so that nothing of the rule is cut off.
        EXPECT_GE(f.Label18.width(), f.Label18.sizeHint().width());
    };
    prüfen(Laden(), 450, 7550);
    prüfen(Öffnen<Form92000>(), 450, 7550);
    prüfen(Öffnen<Form94000>(), 450, 7550);
    // These pages start 50 twips higher and are 50 taller, so the lower edge is the same as in the
    // others: 400 + 7600 = 450 + 7550 = 8000.
    prüfen(Öffnen<Form96000>(), 400, 7600);
    prüfen(Öffnen<Form99000>(), 450, 7550);
}

TEST_F(FensterTest, SeitenUndIhreKnöpfe) {
    Form90000& f = Laden();
    // The steps run in this order in one window, and each leads to a page other than the one
    // before, so a button that did nothing would be noticed.
    const std::vector<std::pair<Schaltfläche*, int>> schritte = {
        {&f.Zinssatzänderungen, 6}, {&f.Command13, 1}, {&f.Command4, 4}, {&f.Command5, 2},
        {&f.Command8, 5},           {&f.Command10, 2}};
    for (const auto& [knopf, seite] : schritte) {
        knopf->Klicken();
        EXPECT_EQ(f.Frame.Vorderster(), seite) << knopf->Caption();
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << "page buttons leave the tab";
    }
    // The opposite direction: choosing a tab does move the pages along.
    f.TabStrip1.Auswählen(3);
    EXPECT_EQ(f.Frame.Vorderster(), 3);
    f.TabStrip1.Auswählen(1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
}

// Tab 4 has no page of its own. It calls EinfachrechnerÖffnen and falls back to tab 1; here a
// counter takes the place of the real window.
TEST_F(FensterTest, Kurzberechnung) {
    int geöffnet = 0;
    Sparplanart art = Form90000::Beschreibung();
    art.EinfachrechnerÖffnen = [&] { ++geöffnet; };
    // Declared after the counter and the description, so it is destroyed before them and the
    // callback's reference stays valid for the window's whole life.
    Sparplanfenster f(art);
    f.Zeigen();
    // Leaves tab 1 first, so that the 1 expected below proves a return and not just a choice that
    // was ignored.
    f.TabStrip1.Auswählen(3);
    f.TabStrip1.Auswählen(4);
    EXPECT_EQ(geöffnet, 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
}

TEST_F(FensterTest, KurzberechnungÖffnetForm4bUndZurückFührtHierher) {
    Form90000& g = Laden();
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(g.TabStrip1.Ausgewählt(), 1) << "the detailed window shows its input pane again";
    ASSERT_TRUE(Fenster::Geladen<Form4b>());
    Form4b& einfach = Fenster::Instanz<Form4b>();
    EXPECT_TRUE(einfach.isVisible());
    einfach.kap.Text("1234");
    // Hidden by hand, so that its being visible afterwards can only be the work of the button.
    g.Verbergen();
    einfach.Command2.Klicken();  // "Zurück"
    EXPECT_TRUE(g.isVisible()) << "Zurück shows the final-capital calculator";
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(Fenster::Instanz<Form4b>().kap.Text(), "1234") << "the inputs of the last Zurück";
}

// Check2 shows and hides the frame with the adjustment fields but does not touch their contents,
// so unticking it by mistake loses no input.
TEST_F(FensterTest, DynamisierungFolgtCheck2) {
    Form90000& f = Laden();
    f.Anzahl.Text("12");
    f.Check2.Value(1);
    EXPECT_TRUE(f.Frameb.Visible());
    EXPECT_EQ(f.Anzahl.Text(), "12");
    f.Check2.Value(0);
    EXPECT_FALSE(f.Frameb.Visible());
    EXPECT_EQ(f.Anzahl.Text(), "12") << "hiding keeps the contents";
    // The interval is kept in months and follows the choice at once: entry 3 stands for 6 and
    // entry 4 for 12.
    f.Combo1.ListIndex(3);
    EXPECT_EQ(f.Zahlungsintervall, 6);
    f.Combo1.ListIndex(4);
    EXPECT_EQ(f.Zahlungsintervall, 12);
}

// Three buttons share one calendar, and Datumsfeld remembers which date field the next picked day
// goes to.
TEST_F(FensterTest, Kalender) {
    Form90000& f = Laden();
    f.Anfdatum.Text("15.03.2005");
    f.Command1.Klicken();
    EXPECT_TRUE(f.mview.Visible());
    EXPECT_EQ(f.mview.Value(), (Datum{15, 3, 2005}));
    EXPECT_EQ(f.mview.y(), f.Command1.Top()) << "level with its button";
    EXPECT_EQ(f.mview.x(), Twips(4680));
    // Picking a day does three things: it writes the date into the field, hides the calendar and
    // gives the focus back to that field.
    f.mview.TagKlicken(Datum{20, 3, 2005});
    EXPECT_EQ(f.Anfdatum.Text(), "20.03.2005");
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_EQ(QApplication::focusWidget(), &f.Anfdatum);
    // The same button twice closes it without a change.
    f.Command1.Klicken();
    f.Command1.Klicken();
    EXPECT_FALSE(f.mview.Visible());
    EXPECT_EQ(f.Anfdatum.Text(), "20.03.2005");
    // The end date's calendar opens 1100 twips above its button, on today when empty.
    f.Command3.Klicken();
    EXPECT_TRUE(f.mview.Visible());
    EXPECT_EQ(f.mview.y(), f.Command3.Top() - Twips(1100));
    EXPECT_EQ(f.mview.Value(), Heute());
    // Another button while it is open closes it and takes its field.
    f.Command2.Klicken();
    EXPECT_FALSE(f.mview.Visible());
    // The click only closed the calendar and changed its target, which is why a second click on
    // the same button is needed to open it.
    EXPECT_EQ(f.Datumsfeld, 2);
    f.Command2.Klicken();
    f.mview.TagKlicken(Datum{1, 4, 2005});
    EXPECT_EQ(f.ratdatum1.Text(), "01.04.2005");
    // The end date opened the calendar before but receives nothing, since the target had moved to
    // field 2.
    EXPECT_EQ(f.Enddatum.Text(), "");
}

TEST_F(FensterTest, Impressum) {
    Form90000& f = Laden();
    f.Pelmor.Klicken();
    EXPECT_EQ(impressum_, std::vector<std::string>{"Impressum"});
    Fenster::AlleEntladen();
    // Has to be set before the window is loaded, because the caption is already decided by the end
    // of the load. The click afterwards reports a different imprint as well.
    Versionsnummer = 0;
    Form90000& g = Laden();
    EXPECT_EQ(g.Pelmor.Caption(), "Impressum");
    g.Pelmor.Klicken();
    EXPECT_EQ(impressum_.back(), "ImpressumTavlo");
}

TEST_F(FensterTest, EndeMitJaNeinAbbrechen) {
    {
        // Each window lives in its own block, because the reference is dead once the answer has
        // closed it.
        Form90000& f = Laden();
        f.Voru.Text("4,5");
        // The answers are put in before the click, since the question is asked and answered inside
        // Ende_Click.
        anzeige_.Antworten({Antwort::Abbrechen});
        f.Ende_Click();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
        EXPECT_EQ(anzeige_.Meldungen()[0].Text, "Speichern ?");
        EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Speichern");
        EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::JaNeinAbbrechen);
        EXPECT_TRUE(Fenster::Geladen<Form90000>());
        EXPECT_FALSE(std::filesystem::exists(Daten() / "VEWertDatenneuR 0")) << "nothing saved";
        anzeige_.Antworten({Antwort::Nein});
        f.Ende_Click();
        // Pending events have to run before the window can be expected to be gone.
        QCoreApplication::processEvents();
        EXPECT_FALSE(Fenster::Geladen<Form90000>());
        EXPECT_EQ(hauptfenster_, 1);
    }
    {
        Form90000& f = Laden();
        EXPECT_EQ(f.Voru.Text(), "") << "No kept the last saved content";
        f.Voru.Text("4,5");
        anzeige_.Antworten({Antwort::Ja});
        f.Ende_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Fenster::Geladen<Form90000>());
    }
    Form90000& f = Laden();
    // The value written by the Yes in the block before comes back with a newly loaded window, so
    // it was read from the file.
    EXPECT_EQ(f.Voru.Text(), "4,5");
}

TEST_F(FensterTest, JaMitMisslungenerSpeicherungBleibt) {
    Form90000& f = Laden();
    // The notes file cannot be replaced: a folder stands in its place.
    std::filesystem::create_directory(Daten() / "VEWertDatenneuR 0");
    // With something inside, the folder cannot be removed like an empty one, so replacing it fails
    // reliably.
    std::filesystem::create_directory(Daten() / "VEWertDatenneuR 0" / "x");
    f.Voru.Text("4,5");
    anzeige_.Antworten({Antwort::Ja});
    f.Ende_Click();
    QCoreApplication::processEvents();
    // The question comes first, then the report of the failure.
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_NE(anzeige_.Meldungen()[1].Text.find(kDatensatzFehlerText), std::string::npos);
    EXPECT_TRUE(Fenster::Geladen<Form90000>()) << "the window stays, as for Cancel";
    EXPECT_EQ(hauptfenster_, 0);
    Mandantendatei datei("VEWertneu 1", 500);
    // Slot 6 holds the rate. It is still empty, so data and notes are replaced together or not at
    // all.
    EXPECT_EQ(datei.Lesen(6), Wert()) << "the data file is not replaced either";
}

// An empty command line or exactly "Ventrobel.exe" leads back to the main window; anything else
// ends the program. Upper and lower case count, so "ventrobel.exe" ends it.
TEST_F(FensterTest, EndeUndDieBefehlszeile) {
    struct Fall {
        const char* Befehlszeile;
        bool Hauptfenster;
    };
    for (const Fall& fall : std::vector<Fall>{{"", true},
                                              {"Ventrobel.exe", true},
                                              {"ventrobel.exe", false},
                                              {"irgendwas", false}}) {
        Anwendung::BefehlszeileSetzen(fall.Befehlszeile);
        // Both counters restart for each case, so that exactly one of them stands at 1 afterwards.
        hauptfenster_ = beendet_ = 0;
        Form90000& f = Laden();
        anzeige_.Antworten({Antwort::Nein});
        f.Ende_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptfenster_, fall.Hauptfenster ? 1 : 0) << "'" << fall.Befehlszeile << "'";
        EXPECT_EQ(beendet_, fall.Hauptfenster ? 0 : 1) << "'" << fall.Befehlszeile << "'";
        Fenster::AlleEntladen();
    }
}

TEST_F(FensterTest, SchließenÜberDenRahmenFragtWieEnde) {
    Form90000& f = Laden();
    f.Voru.Text("7");
    anzeige_.Antworten({Antwort::Abbrechen});
    // Closing by the frame has to ask the same question as the button, or input could be lost
    // without a word. Cancel then keeps the window open.
    f.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Fenster::Geladen<Form90000>());
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
    anzeige_.Antworten({Antwort::Ja});
    f.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Form90000>());
    EXPECT_EQ(hauptfenster_, 1);
    // No data set may stay open after the window has gone, whichever way it was closed.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    EXPECT_EQ(Laden().Voru.Text(), "7");
}

// ---- data sets

TEST_F(FensterTest, UmbenennenBeiJederTaste) {
    Form90000& f = Laden();
    // Index 3 in the box is data set 4 in the list file and in Mandantennamen, which both count
    // from 1.
    f.Combo3.ListIndex(3);
    f.Voru.Text("5");
    f.Combo3.setFocus();
    // With everything selected, the first key replaces the old name instead of being added to it.
    f.Combo3.lineEdit()->selectAll();
    std::string getippt;
    for (char c : std::string("Abc")) {
        QTest::keyClick(&f.Combo3, c);
        getippt += c;
        // Opened anew after each key, so that the name is read from the file and not from the
        // window, and closed again before the next key writes.
        Mandantenliste liste("VEWertDatenneu");
        EXPECT_EQ(liste.Name(4), getippt);
        EXPECT_EQ(liste.Index(), 3);
        liste.Schließen();
        EXPECT_EQ(f.Mandantennamen[4], getippt);
        EXPECT_EQ(f.Combo3.List(3), getippt);
        EXPECT_EQ(f.Combo3.Text(), getippt) << "the typed text stays";
    }
    EXPECT_EQ(f.Voru.Text(), "5") << "the fields keep their content";
    // An emptied name shows as "Neu / unbenannt" at the next load.
    f.Combo3.lineEdit()->selectAll();
    QTest::keyClick(&f.Combo3, Qt::Key_Backspace);
    // The stored name really is empty; the placeholder is filled in only when the names are
    // loaded.
    EXPECT_EQ(f.Mandantennamen[4], "");
    Fenster::AlleEntladen();
    Form90000& g = Laden();
    EXPECT_EQ(g.Combo3.List(3), "Neu / unbenannt");
    EXPECT_EQ(g.Mandantenindex, 3) << "the choice through the list is remembered";
}

// The window's data-set box counted from the start of its load.
class GezähltesForm90000 : public Form90000 {
public:
    // Optional, because counting may begin only when Form_Load runs, not when the window is
    // constructed.
    std::optional<Modellsignale> Signale;
    int Klicks = 0;

protected:
    // Attaches both counters before the inherited load runs, so that the signals it causes are
    // counted from the first one on.
    void Form_Load() override {
        Signale.emplace(*Combo3.model());
        QObject::connect(&Combo3, &Kombinationsfeld::Click, [this] { ++Klicks; });
        Form90000::Form_Load();
    }
};

// The load puts the 100 names into the data-set box in one insertion, in
// their order, and shows the current one without a Click.
TEST_F(FensterTest, DatensatznamenInEinemZug) {
    std::filesystem::create_directories(Daten());
    {
        // The full path is needed because the window, whose load changes to the data folder, has
        // not been opened yet.
        Mandantenliste liste((Daten() / "VEWertDatenneu").string());
        // Names 1, 4, 7 and so on up to 100, so the last place is filled too. The gaps show that
        // unnamed sets keep their position.
        for (int i = 1; i <= 100; i += 3) liste.NameSchreiben(i, "Satz " + std::to_string(i));
        liste.IndexSchreiben(6);
        liste.Schließen();
    }
    auto& f = Öffnen<GezähltesForm90000>();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_TRUE(f.Signale);
    EXPECT_EQ(f.Signale->Einzelmeldungen, 1) << "one insertion of all names";
    EXPECT_EQ(f.Signale->Zurücksetzungen, 0);
    EXPECT_EQ(f.Klicks, 0);
    ASSERT_EQ(f.Combo3.ListCount(), 100);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(f.Combo3.List(i - 1), i % 3 == 1 ? "Satz " + std::to_string(i) : "Neu / unbenannt") << i;
    // The stored index counts from 0 and the names from 1, so index 6 shows "Satz 7".
    EXPECT_EQ(f.Combo3.ListIndex(), 6);
    EXPECT_EQ(f.Combo3.Text(), "Satz 7");
    EXPECT_EQ(f.Mandantenindex, 6);
}

TEST_F(FensterTest, DatensatzWechseltNurAufEineWahl) {
    Form90000& f = Laden();
    // Types over the whole name, as a user would, so that completion and renaming both see real
    // keys.
    const auto tippen = [&](const char* text) {
        f.Combo3.setFocus();
        f.Combo3.lineEdit()->selectAll();
        QTest::keyClicks(&f.Combo3, text);
    };
    // Reads the stored choice from the list file, which shows whether a switch was also recorded
    // there.
    const auto gewählt = [] {
        Mandantenliste liste("VEWertDatenneu");
        const int index = liste.Index();
        liste.Schließen();
        return index;
    };
    f.Combo3.ListIndex(1);
    // Gives data set 2 a name that the text typed later is the beginning of.
    tippen("Meier");
    f.Combo3.ListIndex(3);

    // The start of another data set's name, then a field changed and left.
    tippen("Mei");
    // Leaving the box with "Mei" in it must not complete it to "Meier" and switch to data set 2.
    // The text is the new name of set 4 and nothing else.
    f.Voru.SetFocus();
    f.Voru.Tippen("7");
    QTest::keyClick(&f.Voru, Qt::Key_Tab);
    EXPECT_EQ(f.Mandantenindex, 3);
    EXPECT_EQ(f.Voru.Text(), "7") << "the typed input stays";
    EXPECT_EQ(f.Combo3.Text(), "Mei");
    EXPECT_EQ(f.Mandantennamen[2], "Meier");
    EXPECT_EQ(f.Mandantennamen[4], "Mei");
    EXPECT_EQ(gewählt(), 3);

    // The start of the name every unnamed data set has, then Return.
    tippen("Neu");
    // Return is the other way to finish typing. "Neu" begins the name of many sets, yet none of
    // them may be chosen.
    QTest::keyClick(&f.Combo3, Qt::Key_Return);
    EXPECT_EQ(f.Mandantenindex, 3);
    EXPECT_EQ(f.Combo3.Text(), "Neu");
    EXPECT_EQ(f.Voru.Text(), "7");
    EXPECT_EQ(gewählt(), 3);

    // A choice by the arrow keys switches.
    f.Combo3.setFocus();
    QTest::keyClick(&f.Combo3, Qt::Key_Down);
    EXPECT_EQ(f.Mandantenindex, 4);
    EXPECT_EQ(gewählt(), 4);
    // Data set 5 has nothing stored, so the empty field shows that its content was really loaded.
    EXPECT_EQ(f.Voru.Text(), "");
}

TEST_F(FensterTest, ReiterklickVerlässtErstDasFeld) {
    Form90000& f = Laden();
    Ausfüllen(f);
    // The inner bar is needed for a real mouse click, since Auswählen would change the tab without
    // going through the focus.
    auto* leiste = f.TabStrip1.findChild<QTabBar*>();
    ASSERT_NE(leiste, nullptr);
    // QTabBar counts from 0, so 1 is the second tab, which the strip calls 2.
    const QPoint berechnen = leiste->tabRect(1).center();

    // Completed on leaving, as a click on "Berechnen" completes it.
    f.Enddatum.SetFocus();
    f.Enddatum.Tippen("311205");
    // The field has to be left before the check runs: "311205" becomes 31.12.2005 first, and the
    // calculation then sees a complete date.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, berechnen);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Enddatum.Text(), "31.12.2005");
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);

    // A date the check refuses keeps the focus in its field: no calculation.
    f.TabStrip1.Auswählen(1);
    f.Enddatum.SetFocus();
    f.Enddatum.Text("31.02.2005");
    QTest::mouseClick(leiste, Qt::LeftButton, {}, berechnen);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigesDatumText});
    // The refused date keeps the focus, and the click must not change the tab either, or the
    // calculation would run with a date the user has not confirmed.
    EXPECT_EQ(QApplication::focusWidget(), &f.Enddatum);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
}

TEST_F(FensterTest, WechselOhneSpeichern) {
    Form90000& f = Laden();
    f.Voru.Text("3");
    f.Speichern_Click();
    f.Voru.Text("9");
    // Switching neither asks nor saves: the 9 is dropped, and the return to set 1 brings back the
    // saved 3.
    f.Combo3.ListIndex(2);
    EXPECT_EQ(f.Voru.Text(), "");
    f.Combo3.ListIndex(0);
    EXPECT_EQ(f.Voru.Text(), "3");
}

TEST_F(FensterTest, SpeichernSchreibtDatenUndNotizen) {
    Form90000& f = Laden();
    // Taken before saving, to show that saving writes only the data set's own files and leaves
    // names and choice alone.
    const std::string liste = DateiInhalt(Daten() / "VEWertDatenneu");
    f.AnfVermögen.Text("1000");
    f.Combo4.ListIndex(2);
    f.Check2.Value(1);
    f.RT.Text("Notiz");
    f.Speichern.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(DateiInhalt(Daten() / "VEWertDatenneu"), liste) << "the list file is untouched";
    ASSERT_TRUE(std::filesystem::exists(Daten() / "VEWertDatenneuR 0"));
    Mandantendatei datei("VEWertneu 1", 500);
    // Amounts are stored as the text of their field, while choices and ticks are stored as 16-bit
    // numbers.
    EXPECT_EQ(datei.Lesen(1), Wert("1000"));
    EXPECT_EQ(datei.Lesen(8), Wert(std::int16_t{2}));
    EXPECT_EQ(datei.Lesen(10), Wert(std::int16_t{3}));
    EXPECT_EQ(datei.Lesen(12), Wert(std::int16_t{1}));
    EXPECT_EQ(datei.Lesen(101), Wert(""));
    datei.Schließen();
    f.Combo3.ListIndex(4);
    f.Speichern.Klicken();
    // The two files of a data set count differently: index 4 gives data file 5 but notes file 4.
    EXPECT_TRUE(std::filesystem::exists(Daten() / "VEWertneu 5"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "VEWertDatenneuR 4"));
    f.Combo3.ListIndex(0);
    EXPECT_EQ(f.RT.Text(), "Notiz");
    EXPECT_EQ(f.AnfVermögen.Text(), "1000");
    // The frame follows the loaded tick, so loading has the same effect as ticking Check2 by hand.
    EXPECT_TRUE(f.Frameb.Visible());
}

// Slot 8 is the index in Combo4; a missing or empty value falls back to "Jahresende". Slot 15
// fills Delta2, where a unit sign without a number counts as "0" and "2,5" stays as it is.
TEST_F(FensterTest, Schlitze8Und15) {
    std::filesystem::create_directories(Daten());
    // The files are written here before a window is loaded, so the change of folder that the load
    // would make has to be made by hand.
    std::filesystem::current_path(Daten());
    struct Fall {
        Wert Schlitz8;
        const char* Combo4;
        Wert Schlitz15;
        const char* Delta2;
    };
    const std::vector<Fall> fälle = {
        {Wert(std::int16_t{0}), "Monatsende", Wert("%"), "0"},
        {Wert(), "Jahresende", Wert(" % "), "0"},
        {Wert(""), "Jahresende", Wert("€"), "0"},
        {Wert(std::int16_t{2}), "Quartalsende", Wert("2,5"), "2,5"},
    };
    for (const Fall& fall : fälle) {
        // Without this, slot 8 of the row before would remain in the file, and the row that leaves
        // it out would not test a missing value.
        DateiLöschen("VEWertneu 1");
        Mandantendatei datei("VEWertneu 1", 500);
        if (!fall.Schlitz8.IstLeer()) datei.Schreiben(8, fall.Schlitz8);
        datei.Schreiben(15, fall.Schlitz15);
        datei.Schließen();
        Form90000& f = Laden();
        EXPECT_EQ(f.Combo4.Text(), fall.Combo4) << fall.Combo4;
        EXPECT_EQ(f.Delta2.Text(), fall.Delta2) << fall.Schlitz15.Text();
        EXPECT_TRUE(anzeige_.Meldungen().empty());
        Fenster::AlleEntladen();
    }
}

// Unusable slots each fall back to their default while the usable ones are still read, and all of
// them together cause a single message.
TEST_F(FensterTest, BeschädigterDatensatzLädtStandardwerte) {
    std::filesystem::create_directories(Daten());
    std::filesystem::current_path(Daten());
    Mandantendatei datei("VEWertneu 1", 500);
    datei.Schreiben(5, Wert(std::int16_t{9}));  // no such payment frequency
    datei.Schreiben(7, Wert("abc"));            // text where an index belongs
    datei.Schreiben(11, Wert(std::int16_t{2}));  // check value
    // Accepted as a tick, so the type alone does not make a value unusable; what counts is whether
    // it reads as a permitted number.
    datei.Schreiben(12, Wert("1"));              // a text that reads as 1
    datei.Schreiben(6, Wert("4,25"));
    // Belongs to the first change of rate, read after the damaged slots, so it shows that the load
    // did not stop at them.
    datei.Schreiben(22, Wert("01.07.2005"));
    datei.Schreiben(62, Wert("5"));
    datei.Schließen();
    Form90000& f = Laden();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigerDatensatzText});
    EXPECT_EQ(f.Combo1.Text(), "Monatlich");
    EXPECT_EQ(f.Combo2.ListIndex(), 0);
    EXPECT_EQ(f.Check1.Value(), 0);
    EXPECT_EQ(f.Check2.Value(), 1);
    EXPECT_EQ(f.Voru.Text(), "4,25") << "the load finishes";
    EXPECT_EQ(f.VoruWDAt[1]->Text(), "01.07.2005");
    EXPECT_TRUE(f.Image1.Visible()) << "the marker follows the first rate";
}

TEST_F(FensterTest, MonatsendoptionNachDemLaden) {
    std::filesystem::create_directories(Daten());
    std::filesystem::current_path(Daten());
    // The stored tick is 1 in both cases, but the date decides: 30.04. keeps it, while 31.01.
    // hides the option and clears it.
    for (const auto& [datum, sichtbar, wert] :
         std::vector<std::tuple<const char*, bool, int>>{{"30.04.2005", true, 1}, {"31.01.2005", false, 0}}) {
        Mandantendatei datei("VEWertneu 1", 500);
        datei.Schreiben(3, Wert(datum));
        datei.Schreiben(11, Wert(std::int16_t{1}));
        datei.Schließen();
        Form90000& f = Laden();
        EXPECT_EQ(f.Check1.Visible(), sichtbar) << datum;
        EXPECT_EQ(f.Check1.Value(), wert) << datum;
        // The window has to be gone before the next pass writes the same data file.
        Fenster::AlleEntladen();
    }
}

}  // namespace
}  // namespace voru::test

namespace voru::test {
namespace {

// A symbol that cannot be loaded ends the load with one message. The boxes stay empty, and no wait
// cursor may be left over the application.
TEST_F(FensterTest, FehlendesSymbolBeendetDenStart) {
    Symboldatei = "fehlt.ico";
    Form90000& f = Laden();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.Combo1.ListCount(), 0) << "the later steps stay undone";
    EXPECT_EQ(f.Combo3.ListCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FensterTest, DatumWirdBeimVerlassenGeprüft) {
    Form90000& f = Laden();
    f.Anfdatum.SetFocus();
    f.Anfdatum.Text("31.02.2005");
    // Moving the focus is what triggers the check, since setting the text alone does not.
    f.AnfVermögen.SetFocus();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigesDatumText});
    // The impossible date is replaced by today's, so the field holds a valid date while the focus
    // stays there for correction.
    EXPECT_EQ(f.Anfdatum.Text(), DatumText(Heute()));
    EXPECT_EQ(QApplication::focusWidget(), &f.Anfdatum) << "the field is not left";
    anzeige_.Leeren();
    f.ratdatum1.SetFocus();
    // Short but complete: day and month are padded to two digits and the year 5 becomes 2005. As
    // the last day of February it also brings up the option.
    f.ratdatum1.Text("28.2.5");
    f.Betrag.SetFocus();
    EXPECT_EQ(f.ratdatum1.Text(), "28.02.2005");
    EXPECT_TRUE(f.Check1.Visible()) << "leaving the first instalment's date offers the month end";
}

TEST_F(FensterTest, Tabfolge) {
    Form90000& f = Laden();
    // Shows the adjustment frame, because hidden fields cannot take the focus and would be missing
    // from the round.
    f.Check2.Value(1);
    const auto& folge = f.Art().Tabfolge;
    const std::vector<int> besucht = TabfolgeBesucht(f);
    std::vector<int> erwartet;
    // The visited fields are given as positions in Tabfolge, so the right order is simply 0, 1, 2
    // and so on, without gaps or repeats.
    for (std::size_t i = 0; i < folge.size(); ++i) erwartet.push_back(static_cast<int>(i));
    EXPECT_EQ(besucht, erwartet);
}

}  // namespace
}  // namespace voru::test
