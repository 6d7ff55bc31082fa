// Buttons, text fields, list and combo boxes as the input forms use them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/eingabe.h"
#include "engines/laufzeit.h"
#include "hilfe/modellsignale.h"
#include "hilfe/skript_anzeige.h"
#include "hilfe/qt_programm.h"
#include "platform/liste.h"
#include "platform/steuerelemente.h"
#include "platform/textfeld.h"

namespace voru {
namespace {

void ProgrammSicherstellen() { test::Programm(); }

// Sends each character as a key event carrying it, as the keyboard does.
void Zeichen(QWidget* ziel, const char* utf8) {
    // The events carry no key code, just the text, so a field has to go by the character. Each
    // UTF-16 unit is sent separately, which suits "€" but would split an emoji into two events.
    for (const QChar c : QString::fromUtf8(utf8)) {
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(ziel, &taste);
    }
}

// A window with two text fields and a button, shown and active so that
// focus moves raise their events.
class Formular : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammSicherstellen();
        fenster_ = std::make_unique<QWidget>();
        fenster_->resize(300, 200);
        // The window owns its fields and the button. The order of creation is also the tab order
        // the tests rely on: first field, second field, button.
        erstes_ = new Textfeld(fenster_.get());
        erstes_->Position(10, 10, 120, 20);
        zweites_ = new Textfeld(fenster_.get());
        zweites_->Position(10, 40, 120, 20);
        knopf_ = new Schaltfläche(fenster_.get(), "OK");
        knopf_->Position(10, 70, 80, 25);
        fenster_->show();
        fenster_->activateWindow();
        // A widget has the focus only while its window is active, so the tests must not start
        // earlier. If the wait fails, the assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster_.get()));
    }
    // Deletes the window together with its children; the three raw pointers are invalid from here
    // on and are set anew by the next SetUp.
    void TearDown() override { fenster_.reset(); }

    std::unique_ptr<QWidget> fenster_;
    Textfeld* erstes_ = nullptr;
    Textfeld* zweites_ = nullptr;
    Schaltfläche* knopf_ = nullptr;
};

TEST_F(Formular, FokusMarkiertAllesUndLöschtGetippt) {
    erstes_->Text("12.03.2024");
    // The focus has to be elsewhere first: setFocus on a field that already has it raises no
    // event, and nothing would be marked.
    zweites_->setFocus(Qt::TabFocusReason);
    // A value other than 0 is set beforehand, so that the 0 below can come only from the field's
    // receiving the focus.
    Getippt = 1;
    erstes_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Getippt, 0);
    EXPECT_EQ(erstes_->SelLength(), 10);
    EXPECT_EQ(erstes_->SelStart(), 0);

    // A field that keeps its caret does neither.
    zweites_->FokusMarkieren(false);
    zweites_->Text("Miete");
    Getippt = 1;
    // Leaves by a real Tab key, so the second field gets the focus the way a user gives it. Its
    // text was set before, and with marking switched off neither the selection nor Getippt
    // changes.
    QTest::keyClick(erstes_, Qt::Key_Tab);
    ASSERT_TRUE(zweites_->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(Getippt, 1);
    EXPECT_EQ(zweites_->SelLength(), 0);
}

struct Tippfall {
    Tastenfilter filter;
    const char* vorher;  // text when the field gets the focus
    const char* getippt;
    const char* nachher;
};

TEST_F(Formular, GetippteZeichenGehenDurchDenFilter) {
    // A refused character is dropped and typing goes on: "1a.2.x24" loses "a" and "x" and becomes
    // "1.2.24". Dates refuse a second point in a row. Amounts take a minus at the start but not
    // later, so "1-2+3" ends as "123", and they take one comma: "-5,5,0" becomes "-5,50". The
    // decimal filter refuses the minus even at the start.
    const std::vector<Tippfall> fälle = {
        {Tastenfilter::Datum, "01.01.2020", "3", "3"},  // the first key replaces the text
        {Tastenfilter::Datum, "", "1a.2.x24", "1.2.24"},
        {Tastenfilter::Datum, "", "1..2", "1.2"},
        {Tastenfilter::Betrag, "100", "-5,5,0", "-5,50"},
        {Tastenfilter::Betrag, "", "1-2+3", "123"},
        {Tastenfilter::Ganzzahl, "", "12,5x", "125"},
        {Tastenfilter::Dezimal, "", "-3,25,1", "3,251"},
        {Tastenfilter::EnterTab, "", "Zins 5%", "Zins 5%"},
        {Tastenfilter::Keiner, "", "äöü€", "äöü€"},
    };
    for (const auto& fall : fälle) {
        erstes_->Filter(fall.filter);
        erstes_->Text(fall.vorher);
        // Going to the other field and back marks the old text, so the first typed character
        // replaces it; without this "-5,5,0" would be typed into "100".
        zweites_->setFocus(Qt::TabFocusReason);
        erstes_->setFocus(Qt::TabFocusReason);
        Zeichen(erstes_, fall.getippt);
        EXPECT_EQ(erstes_->Text(), fall.nachher) << "typed " << fall.getippt;
    }
}

// The length limit stops typing and pasting only: a longer amount set from
// code (a record being edited) must come back whole.
TEST_F(Formular, LängengrenzeGiltNurFürsTippen) {
    erstes_->Filter(Tastenfilter::Keiner);
    erstes_->MaxLength(5);
    // Thirteen characters against a limit of five: setting from code must neither cut nor refuse
    // them.
    erstes_->Text("-109999999,99");
    EXPECT_EQ(erstes_->Text(), "-109999999,99");
    erstes_->Text("");
    erstes_->setFocus(Qt::TabFocusReason);
    Zeichen(erstes_, "1234567");
    EXPECT_EQ(erstes_->Text(), "12345");
    erstes_->Text("12");
    // Puts the caret behind "12" with nothing marked. Two of the five places are taken, so three
    // characters of the pasted six fit.
    erstes_->SelStart(2);
    QApplication::clipboard()->setText("abcdef");
    QTest::keyClick(erstes_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(erstes_->Text(), "12abc");
}

// Every road by which text is pasted: the paste keys, the context menu's
// "Einfügen", a drop and the key code set from code.
struct Einfügeweg {
    const char* Name;
    std::function<void(Textfeld&)> Einfügen;
};

std::vector<Einfügeweg> Einfügewege() {
    return {
        {"Strg+V", [](Textfeld& f) { QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier); }},
        {"Umschalt+Einfg", [](Textfeld& f) { QTest::keyClick(&f, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Kontextmenü",
         [](Textfeld& f) {
             // The event is sent straight to the field. The menu it opens doesn't block, so the
             // code below can look it up as the active popup and use it.
             QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5), f.mapToGlobal(QPoint(5, 5)));
             QCoreApplication::sendEvent(&f, &ereignis);
             auto* menü = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menü, nullptr);
             QAction* einfügen = nullptr;
             // Qt writes the shortcut behind a tab in the action's text, so only the part before
             // it is compared. The label is looked up through QLineEdit's own translation and
             // therefore matches in German as in English.
             for (QAction* a : menü->actions())
                 if (a->text().section('\t', 0, 0) == QLineEdit::tr("&Paste")) einfügen = a;
             // A fatal assertion leaves just this function; the calling loop goes on and then
             // reports the unchanged text as well.
             ASSERT_NE(einfügen, nullptr);
             einfügen->trigger();
             // Without closing it, the menu would stay the active popup and get in the way of the
             // next round.
             menü->close();
         }},
        {"Ablegen",
         [](Textfeld& f) {
             QMimeData daten;
             // The dropped data repeats the clipboard, so each way brings in the same text and one
             // table of expectations serves them all.
             daten.setText(QApplication::clipboard()->text());
             // The point lies at the right edge, behind the short text, so the drop goes to the
             // end just as the other ways paste at the caret.
             QDropEvent ablegen(QPointF(f.width() - 2, 5), Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                                Qt::NoModifier);
             // A drop comes from the drag manager, which no test drives: the
             // event goes to the field itself.
             static_cast<QObject&>(f).event(&ablegen);
         }},
        {"Taste 22", [](Textfeld& f) { f.Taste(22); }},
    };
}

TEST_F(Formular, EinfügenGehtAufJedemWegDurchDenFilter) {
    // For "ab\tc\nd" the tab and the line break go before the length is applied: "abcd" is cut to
    // the three free places and gives "12abc". Cutting first would leave "12ab". The limit counts
    // characters, not bytes, so "€" takes one place.
    struct Fall {
        Tastenfilter filter;
        const char* ablage;
        const char* nachher;  // the field held "12" with the caret at its end
    };
    // The filters of dates and numbers swallow Ctrl+V, so nothing comes in;
    // free text takes what a key could type, within the length limit.
    const std::vector<Fall> fälle = {
        {Tastenfilter::Datum, "01.01.10000", "12"},  {Tastenfilter::Datum, "abc", "12"},
        {Tastenfilter::Betrag, "1e308", "12"},       {Tastenfilter::Ganzzahl, "abc", "12"},
        {Tastenfilter::Dezimal, "1e308", "12"},      {Tastenfilter::EnterTab, "ab\tc\nd", "12abc"},
        {Tastenfilter::Keiner, "x€yz", "12x€y"},
    };
    for (const Einfügeweg& weg : Einfügewege()) {
        for (const Fall& fall : fälle) {
            erstes_->Filter(fall.filter);
            erstes_->MaxLength(5);
            erstes_->setFocus(Qt::TabFocusReason);
            // The text is set after the focus has arrived, and the caret after the text; the
            // marking done on focus would otherwise let the paste replace "12".
            erstes_->Text("12");
            erstes_->SelStart(2);
            QApplication::clipboard()->setText(QString::fromUtf8(fall.ablage));
            weg.Einfügen(*erstes_);
            EXPECT_EQ(erstes_->Text(), fall.nachher) << weg.Name << ": " << fall.ablage;
        }
    }
}

TEST_F(Formular, EnterGehtZumNächstenFeldUndRücktasteLöscht) {
    erstes_->Filter(Tastenfilter::Betrag);
    erstes_->setFocus(Qt::TabFocusReason);
    Zeichen(erstes_, "125");
    QTest::keyClick(erstes_, Qt::Key_Backspace);
    EXPECT_EQ(erstes_->Text(), "12");
    // Return is a key for moving on here, even in a field filtered for amounts: the focus changes
    // and the text gets no line break.
    QTest::keyClick(erstes_, Qt::Key_Return);
    EXPECT_TRUE(zweites_->hasFocus());
    EXPECT_EQ(erstes_->Text(), "12") << "Enter inserts nothing";
}

TEST_F(Formular, DatumsfilterSetztDenCursorAnsEnde) {
    erstes_->Filter(Tastenfilter::Datum);
    erstes_->Text("1.2.2");
    zweites_->setFocus(Qt::TabFocusReason);
    erstes_->setFocus(Qt::TabFocusReason);
    erstes_->Taste('1');  // replaces the selected text
    // Moves the caret in front of the "1", so that the place of insertion and the caret's place
    // afterwards can be told apart.
    erstes_->SelStart(0);
    erstes_->Taste('2');
    // The "2" goes in at the caret, before the "1". Ordinary typing would then leave the caret at
    // 1; the date filter moves it to the end, 2.
    EXPECT_EQ(erstes_->Text(), "21");
    EXPECT_EQ(erstes_->cursorPosition(), 2);
    EXPECT_EQ(erstes_->LetzteTaste(), '2');
}

TEST_F(Formular, KeyPressHandlerLaufenVorDemFilter) {
    erstes_->Filter(Tastenfilter::Ganzzahl);
    // The handler gets the key by reference and decides what goes on to the filter: 0 drops it,
    // another value replaces it. Of "1792" the 7 is dropped and the 9 becomes 8, which leaves
    // "182".
    QObject::connect(erstes_, &Textfeld::KeyPress, [](std::int16_t& taste, Folgeaktion&) {
        if (taste == '7') taste = 0;  // swallowed: the filter never sees it
        if (taste == '9') taste = '8';
    });
    erstes_->setFocus(Qt::TabFocusReason);
    Zeichen(erstes_, "1792");
    EXPECT_EQ(erstes_->Text(), "182");
}

TEST_F(Formular, ÄnderungVonCodeMeldetChangeSofort) {
    int änderungen = 0;
    std::string gesehen;
    QObject::connect(erstes_, &Textfeld::Change, [&] {
        ++änderungen;
        // Reads the field from inside the handler, which shows that the new text is already in
        // place when Change is raised.
        gesehen = erstes_->Text();
    });
    // Goes through the Eingabefeld interface, so the test covers the way code sets a text without
    // knowing the concrete control.
    Eingabefeld& feld = *erstes_;
    feld.TextSetzen("1.1");
    EXPECT_EQ(änderungen, 1);
    EXPECT_EQ(gesehen, "1.1");
    feld.TextSetzen("1.1");
    EXPECT_EQ(änderungen, 1) << "an unchanged text is no change";
}

TEST_F(Formular, AbgelehnteValidierungHältDenFokus) {
    int verloren = 0, zweitesBekommen = 0, zweitesVerloren = 0, klicks = 0;
    bool ablehnen = true;
    // The handler holds a reference to the flag, so the same connection refuses at first and lets
    // the focus go once the flag is cleared below.
    QObject::connect(erstes_, &Textfeld::Validate, [&](bool& Cancel) { Cancel = ablehnen; });
    QObject::connect(erstes_, &Textfeld::LostFocus, [&] { ++verloren; });
    QObject::connect(zweites_, &Textfeld::GotFocus, [&] { ++zweitesBekommen; });
    QObject::connect(zweites_, &Textfeld::LostFocus, [&] { ++zweitesVerloren; });
    QObject::connect(knopf_, &Schaltfläche::Click, [&] { ++klicks; });

    erstes_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(erstes_, Qt::Key_Tab);
    EXPECT_TRUE(erstes_->hasFocus());
    // The click would move the focus to the button, so it asks for validation just as Tab does.
    // Neither attempt may leave traces: no LostFocus here, and no GotFocus or LostFocus in the
    // second field.
    QTest::mouseClick(knopf_, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(erstes_->hasFocus());
    EXPECT_EQ(klicks, 0) << "a refused focus refuses the click too";
    EXPECT_EQ(verloren, 0);
    EXPECT_EQ(zweitesBekommen, 0);
    EXPECT_EQ(zweitesVerloren, 0);

    ablehnen = false;
    QTest::mouseClick(knopf_, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
    // Counts one loss for the one successful move; the two refused attempts added none.
    EXPECT_EQ(verloren, 1);
}

TEST_F(Formular, ValidierungMitMeldungLässtDenFokusImFeld) {
    test::SkriptAnzeige anzeige;
    erstes_->Filter(Tastenfilter::Datum);
    // The same field is passed as both the first and the second argument. The check may refuse
    // through Cancel, and it may also rewrite the text, as the second half shows.
    QObject::connect(erstes_, &Textfeld::Validate, [&](bool& Cancel) {
        DatumPrüfen(*erstes_, *erstes_, 10, Cancel);
    });
    erstes_->setFocus(Qt::TabFocusReason);
    // The date filter lets this through, since each character is allowed; that February has no
    // 31st day comes out only in the check on leaving.
    Zeichen(erstes_, "31.02.2023");
    QTest::keyClick(erstes_, Qt::Key_Tab);
    EXPECT_TRUE(erstes_->hasFocus());
    EXPECT_FALSE(anzeige.Meldungen().empty());

    // The focus never left, so nothing is marked anew; the refused text has to be cleared before
    // the next one is typed.
    erstes_->Text("");
    Zeichen(erstes_, "15.3.24");
    QTest::keyClick(erstes_, Qt::Key_Tab);
    EXPECT_TRUE(zweites_->hasFocus());
    // An accepted short date is written out on leaving: "15.3.24" gets a two-digit month and a
    // four-digit year.
    EXPECT_EQ(erstes_->Text(), "15.03.2024");
}

TEST_F(Formular, SchaltflächeUndBezeichnung) {
    int klicks = 0;
    QObject::connect(knopf_, &Schaltfläche::Click, [&] { ++klicks; });
    knopf_->Klicken();
    knopf_->Enabled(false);
    // The count stays at the 1 from Klicken(), because a disabled button takes no mouse click.
    QTest::mouseClick(knopf_, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
    EXPECT_FALSE(knopf_->Enabled());
    knopf_->Caption("Zurück");
    EXPECT_EQ(knopf_->Caption(), "Zurück");
    EXPECT_EQ(knopf_->Left(), 10);
    EXPECT_EQ(knopf_->Width(), 80);

    Rahmen rahmen(fenster_.get(), "Zinsen");
    // Declared after the frame and therefore destroyed before it, so the label is out of the
    // frame's children by the time the frame deletes those.
    Bezeichnung innen(&rahmen, "Satz");
    // Qt treats the children of a disabled widget as disabled too. Enabled() has to report what
    // was set on the label itself, which is still true.
    rahmen.Enabled(false);
    EXPECT_TRUE(innen.Enabled()) << "its own setting, not the frame's";
    rahmen.FontBold(true);
    EXPECT_FALSE(innen.font().bold()) << "a bold frame caption leaves the controls inside alone";
}

TEST_F(Formular, EingabetasteDrücktDieSchaltflächeMitFokus) {
    int klicks = 0;
    QObject::connect(knopf_, &Schaltfläche::Click, [&] { ++klicks; });
    knopf_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(knopf_, Qt::Key_Return);
    QTest::keyClick(knopf_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(klicks, 2);
    // The last argument marks the event as an automatic repeat, as the system sends while a key is
    // held down.
    QKeyEvent gehalten(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QCoreApplication::sendEvent(knopf_, &gehalten);
    EXPECT_EQ(klicks, 2) << "a held key presses once";
    QTest::keyClick(knopf_, Qt::Key_Space);
    EXPECT_EQ(klicks, 3);

    // In a text field Enter moves on; the button it lands on is not pressed.
    zweites_->Filter(Tastenfilter::EnterTab);
    zweites_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zweites_, Qt::Key_Return);
    EXPECT_TRUE(knopf_->hasFocus());
    EXPECT_EQ(klicks, 3);
}

class Listen : public ::testing::Test {
protected:
    void SetUp() override { ProgrammSicherstellen(); }
};

TEST_F(Listen, ListIndexVonCodeLöstClickAuchOhneÄnderungAus) {
    Listenfeld liste;
    int klicks = 0;
    QObject::connect(&liste, &Listenfeld::Click, [&] { ++klicks; });
    for (const char* z : {"a", "b", "c"}) liste.AddItem(z);
    EXPECT_EQ(liste.ListIndex(), -1) << "adding makes no line current";
    EXPECT_EQ(klicks, 0);
    liste.ListIndex(1);
    // Setting the line that is already current counts as a Click as well, so two identical calls
    // give 2. Setting -1, which clears the choice, counts as the third.
    liste.ListIndex(1);
    EXPECT_EQ(klicks, 2);
    EXPECT_TRUE(liste.Selected(1));
    EXPECT_EQ(liste.Text(), "b");
    liste.ListIndex(-1);
    EXPECT_EQ(liste.ListIndex(), -1);
    EXPECT_EQ(klicks, 3);
    // With three lines, -1 to 2 are allowed; 3 is the first index out of range.
    EXPECT_THROW(liste.ListIndex(3), Laufzeitfehler);
}

TEST_F(Listen, EinfügenEntfernenUndGrenzen) {
    Listenfeld liste;
    liste.AddItem("erste");
    liste.AddItem("dritte");
    liste.AddItem("zweite", 1);
    // An index equal to the number of lines is allowed and appends; anything beyond it is an
    // error, as with 9 below.
    liste.AddItem("vierte", 3);
    ASSERT_EQ(liste.ListCount(), 4);
    EXPECT_EQ(liste.List(1), "zweite");
    EXPECT_EQ(liste.List(3), "vierte");
    liste.ListIndex(1);
    liste.RemoveItem(1);
    EXPECT_EQ(liste.ListIndex(), -1) << "the removed current line leaves none current";
    EXPECT_EQ(liste.List(1), "dritte");
    // After the removal three lines are left, numbered 0 to 2, so the index that was valid before
    // is now out of range.
    EXPECT_THROW(liste.RemoveItem(3), Laufzeitfehler);
    EXPECT_THROW(liste.List(-1), Laufzeitfehler);
    EXPECT_THROW(liste.AddItem("x", 9), Laufzeitfehler);
    liste.Clear();
    EXPECT_EQ(liste.ListCount(), 0);
    EXPECT_EQ(liste.ListIndex(), -1);
}

TEST_F(Listen, MehrfachauswahlMarktPerKlickUndMachtZeileAktuell) {
    QWidget fenster;
    auto* liste = new Listenfeld(&fenster);
    liste->Position(0, 0, 200, 150);
    liste->MultiSelect(Mehrfachauswahl::Einfach);
    liste->Festbreitenschrift(9.75);
    for (const char* z : {"a", "b", "c"}) liste->AddItem(z);
    fenster.show();
    int klicks = 0;
    QObject::connect(liste, &Listenfeld::Click, [&] { ++klicks; });
    // Gives the centre of a line in the coordinates of the viewport. The clicks go there too, as
    // the viewport and not the list itself receives the mouse.
    auto mitte = [&](int i) { return liste->visualItemRect(liste->item(i)).center(); };
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte(0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte(2));
    EXPECT_TRUE(liste->Selected(0));
    EXPECT_TRUE(liste->Selected(2));
    EXPECT_EQ(liste->SelCount(), 2);
    EXPECT_EQ(liste->ListIndex(), 2);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte(2));
    EXPECT_FALSE(liste->Selected(2)) << "a second click unmarks";
    EXPECT_EQ(klicks, 3);
    liste->ListIndex(1);
    EXPECT_FALSE(liste->Selected(1)) << "moving the current line marks nothing";
    EXPECT_TRUE(liste->font().fixedPitch());
}

TEST_F(Listen, KombinationsfeldWählenUndEnter) {
    QWidget fenster;
    auto* combo = new Kombinationsfeld(&fenster);
    // Created after the box, which makes it the next one in the tab order and so the target of the
    // Return key below.
    auto* danach = new Textfeld(&fenster);
    danach->move(0, 40);
    int klicks = 0;
    QObject::connect(combo, &Kombinationsfeld::Click, [&] { ++klicks; });
    for (const char* e : {"Tagen", "Monaten", "Jahre"}) combo->AddItem(e);
    EXPECT_EQ(combo->ListIndex(), -1);
    combo->ListIndex(1);
    combo->ListIndex(1);
    EXPECT_EQ(klicks, 2);
    EXPECT_EQ(combo->Text(), "Monaten");
    // Setting a text that matches an entry chooses that entry, here number 2.
    combo->Text("Jahre");
    EXPECT_EQ(combo->ListIndex(), 2);
    EXPECT_THROW(combo->ListIndex(5), Laufzeitfehler);

    // The handler takes the key away by setting it to 0 and asks for the move through the second
    // argument. The box carries this out after the handler returns.
    QObject::connect(combo, &Kombinationsfeld::KeyPress, [](std::int16_t& taste, Folgeaktion& folge) {
        if (taste == kEingabetaste) {
            taste = 0;
            folge.NächstesFeld = true;
        }
    });
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(danach->hasFocus());
}

TEST_F(Listen, EingabelisteErgänztUndWähltNichtVonSelbst) {
    QWidget fenster;
    auto* combo = new Kombinationsfeld(&fenster, Kombinationsstil::Eingabe);
    auto* danach = new Textfeld(&fenster);
    danach->move(0, 40);
    for (const char* e : {"Meier", "Neu / unbenannt", "Schulz"}) combo->AddItem(e);
    // Chosen before Click is connected, so this start value doesn't count. The checks below expect
    // it to stay at 2 whatever is typed.
    combo->setCurrentIndex(2);
    int klicks = 0;
    QObject::connect(combo, &Kombinationsfeld::Click, [&] { ++klicks; });
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    // The start of an entry, another letter case, an entry's very text: none
    // is completed, and ending the typing (Tab, Return) chooses nothing.
    struct Fall {
        const char* getippt;
        Qt::Key ende;
    };
    for (const Fall& fall : {Fall{"Mei", Qt::Key_Tab}, Fall{"neu", Qt::Key_Return}, Fall{"Meier", Qt::Key_Tab},
                             Fall{"Neu / unbenannt", Qt::Key_Return}}) {
        combo->setFocus();
        // Marks what the previous case left behind, so that the new text replaces it instead of
        // being added.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, fall.getippt);
        EXPECT_EQ(combo->Text(), fall.getippt) << fall.getippt;
        QTest::keyClick(combo, fall.ende);
        // Ends the typing for certain, whichever key came before; a choice made only when the box
        // loses the focus would show in the checks after this.
        danach->setFocus();
        EXPECT_EQ(klicks, 0) << fall.getippt;
        // The current entry stays "Schulz" even after "Meier" has been typed in full. Text and
        // ListIndex can therefore differ in this style, and code must not take one for the other.
        EXPECT_EQ(combo->ListIndex(), 2) << fall.getippt;
        EXPECT_EQ(combo->Text(), fall.getippt) << fall.getippt;
    }
    // A choice by the arrow keys is one.
    combo->setFocus();
    // Starts from entry 2, which the typing left current, so one step up arrives at 1 and raises a
    // single Click.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(combo->ListIndex(), 1);
}

TEST_F(Listen, EintragErsetzenLässtDieEingabeStehen) {
    QWidget fenster;
    auto* combo = new Kombinationsfeld(&fenster, Kombinationsstil::Eingabe);
    for (const char* e : {"eins", "zwei", "drei"}) combo->AddItem(e);
    combo->setCurrentIndex(1);
    combo->lineEdit()->setText("zw");
    // The caret goes in the middle on purpose: setting the text of a line edit moves it to the
    // end, so a 1 afterwards shows that the typed text was not written again.
    combo->lineEdit()->setCursorPosition(1);
    combo->EintragErsetzen(1, "zw");
    EXPECT_EQ(combo->List(1), "zw");
    EXPECT_EQ(combo->Text(), "zw");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 1);
    combo->EintragErsetzen(2, "");
    EXPECT_EQ(combo->List(2), "");
    EXPECT_EQ(combo->Text(), "zw") << "another entry leaves the typed text";
    // Replacing needs an existing entry; unlike inserting, it doesn't accept the number of entries
    // as an index.
    EXPECT_THROW(combo->EintragErsetzen(3, "x"), Laufzeitfehler);
}

// Lines appended in one batch go in by one insertion and leave the list or
// box as AddItem line by line does: the same lines, the same current entry
// and shown text, and no Click; appended to a box with a choice, it stays.
template <class L>
void WieZeileFürZeile(const char* name, const std::function<std::unique_ptr<L>()>& machen) {
    // One text occurs twice on purpose: both must arrive, as separate lines and in this order.
    const std::vector<std::string> neu{"Neu / unbenannt", "Schulz", "Neu / unbenannt"};
    for (const bool gefüllt : {false, true}) {
        const std::string fall = std::string(name) + (gefüllt ? ", appended" : ", new");
        // The first object is filled line by line and serves as the measure for the second, so the
        // expectations aren't written out here but follow from AddItem.
        const auto einzeln = machen(), batch = machen();
        if (gefüllt)
            for (L* l : {einzeln.get(), batch.get()}) {
                l->AddItem("Meier");
                l->ListIndex(0);
            }
        int klicks = 0;
        QObject::connect(batch.get(), &L::Click, [&] { ++klicks; });
        // Created after the first entry has gone in, so it counts just what AddItems reports.
        // Three lines inserted singly would report three times.
        const test::Modellsignale signale(*batch->model());
        for (const std::string& z : neu) einzeln->AddItem(z);
        batch->AddItems(neu);
        EXPECT_EQ(signale.Einzelmeldungen, 1) << fall << ": one insertion";
        EXPECT_EQ(klicks, 0) << fall;
        // Fatal on purpose: the loop below uses the same index on both and needs equal lengths.
        ASSERT_EQ(batch->ListCount(), einzeln->ListCount()) << fall;
        for (int i = 0; i < batch->ListCount(); ++i) EXPECT_EQ(batch->List(i), einzeln->List(i)) << fall << ", " << i;
        EXPECT_EQ(batch->ListIndex(), einzeln->ListIndex()) << fall;
        EXPECT_EQ(batch->Text(), einzeln->Text()) << fall;
    }
}

// The box is tried in both styles because the typing one also has a text field, whose content must
// not change when entries are added.
TEST_F(Listen, AddItemsInEinemZugWieZeileFürZeile) {
    WieZeileFürZeile<Listenfeld>("list", [] { return std::make_unique<Listenfeld>(); });
    WieZeileFürZeile<Kombinationsfeld>("choosing box", [] { return std::make_unique<Kombinationsfeld>(); });
    WieZeileFürZeile<Kombinationsfeld>("typing box", [] {
        return std::make_unique<Kombinationsfeld>(nullptr, Kombinationsstil::Eingabe);
    });
}

}  // namespace
}  // namespace voru
