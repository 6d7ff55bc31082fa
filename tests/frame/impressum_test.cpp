// The information windows (imprints, licence agreement, help): closing rules,
// Escape, web and mail.

#include <QTest>
#include <functional>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "frame/einstellungen.h"
#include "frame/form1.h"
#include "frame/impressum.h"
#include "frame/lizenz.h"
#include "platform/desktop.h"
#include "platform/hilfe.h"
#include "rahmen_hilfe.h"

namespace voru {
namespace {

// A file the program holds open, to see that closing through the frame closes it.
class OffeneTestdatei : public OffeneDatei {
public:
    void Schließen() override { geschlossen = true; }
    bool geschlossen = false;
};

struct Schließfall {
    const char* befehlszeile;
    bool hauptfenster;  // true: back to the main window; false: the program ends
};

// Runs one row of the table: shows an imprint of type T, closes it as the frame button would, and
// checks file, window, program end and main window. The counter comes in by reference because the
// fixture's Beendet is protected and a free function can't reach it.
template <class T>
void DurchRahmenSchließen(RahmenTest& test, const Schließfall& fall, int& beendet) {
    (void)test;
    // The rows share one test, so a Form1 brought up by an earlier row would still be visible here
    // and fail the rows that expect the program to end.
    Fenster::AlleEntladen();
    Anwendung::BefehlszeileSetzen(fall.befehlszeile);
    const int vorher = beendet;
    auto& imprint = Fenster::Instanz<T>();
    imprint.Zeigen();
    OffeneTestdatei datei;
    imprint.close();
    // Events posted while closing are delivered before the checks look at the result.
    QCoreApplication::processEvents();
    EXPECT_TRUE(datei.geschlossen) << fall.befehlszeile;
    EXPECT_FALSE(Fenster::Geladen<T>()) << fall.befehlszeile;
    // Only the difference counts, since Beendet runs on through the rows: the five rows should
    // leave it at 0, 0, 1, 2, 3, so the last one compares 3 - 2 with 1.
    EXPECT_EQ(beendet - vorher, fall.hauptfenster ? 0 : 1) << fall.befehlszeile;
    // Vorhanden may yield null, which counts as not visible; Instanz would supply a window and
    // spoil the check.
    const Form1* haupt = Fenster::Vorhanden<Form1>();
    EXPECT_EQ(haupt && haupt->isVisible(), fall.hauptfenster) << fall.befehlszeile;
}

// The whole string has to match: "Ventrobel.exe x" starts with the right name and still ends the
// program, while an empty command line leads back to the main window.
const std::vector<Schließfall> kSchließfälle = {
    {"", true},
    {"Ventrobel.exe", true},
    {"ventrobel.exe", false},  // letter case counts
    {"Ventrobel.exe x", false},
    {"/projekt", false},
};

TEST_F(RahmenTest, ImpressumDurchDenRahmenNachBefehlszeile) {
    for (const auto& fall : kSchließfälle) DurchRahmenSchließen<Impressum>(*this, fall, Beendet);
}

TEST_F(RahmenTest, ImpressumTavloDurchDenRahmenNachBefehlszeile) {
    for (const auto& fall : kSchließfälle) DurchRahmenSchließen<ImpressumTavlo>(*this, fall, Beendet);
}

// A plain window with a type of its own, so that it can be open beside the imprint without being
// Form1.
class Rechnerfenster : public Fenster {};

// The button has to bypass the frame's closing rule: with this command line the frame would raise
// Beendet to 1, and here neither the program ends nor Form1 appears.
TEST_F(RahmenTest, ZurückSchließtNurDasImpressum) {
    Anwendung::BefehlszeileSetzen("/projekt");  // would end the program through the frame
    auto& rechner = Fenster::Instanz<Rechnerfenster>();
    rechner.Zeigen();
    auto& imprint = Fenster::Instanz<Impressum>();
    imprint.Zeigen();
    imprint.Command2_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Impressum>());
    EXPECT_TRUE(rechner.isVisible());
    EXPECT_FALSE(Fenster::Geladen<Form1>());
    EXPECT_EQ(Beendet, 0);
}

TEST_F(RahmenTest, ImpressumÖffnetSeitenOhneVerbindungstestUndMails) {
    auto& imprint = Fenster::Instanz<Impressum>();
    EXPECT_EQ(imprint.Caption(), "Produktinformation");
    EXPECT_EQ(imprint.size(), QSize(599, 524));
    EXPECT_EQ(imprint.Command2.Caption(), "Zurück");
    // Searching backwards from position 0 can match only at the start, so 0 means the caption
    // begins with the prefix.
    EXPECT_EQ(imprint.Command3.Caption().rfind("email:", 0), 0u);
    imprint.Command1_Click();
    imprint.Command3_Click();
    imprint.Command4_Click();
    // Comparing whole vectors checks order and number too: one address for each click, in click
    // order.
    EXPECT_EQ(Desktop.Geöffnet,
              (std::vector<std::string>{Einstellungen::Herstellerseite, std::string("mailto:") + Einstellungen::Shopmail,
                                        std::string("mailto:") + Einstellungen::Autorenmail}));
    EXPECT_TRUE(Desktop.Abgerufen.empty());
    EXPECT_EQ(Desktop.Gefragt, (std::vector<std::string>{"x-scheme-handler/https", "x-scheme-handler/mailto",
                                                         "x-scheme-handler/mailto"}))
        << "each address goes to the program the desktop has for its kind";
    EXPECT_TRUE(Anzeige.Meldungen().empty());

    auto& tavlo = Fenster::Instanz<ImpressumTavlo>();
    EXPECT_EQ(tavlo.Caption(), "Impressum");
    EXPECT_EQ(tavlo.size(), QSize(512, 495));
    // Assigning keeps the object whose address SetUp installed and only empties its records, so
    // the list below holds just the clicks that follow.
    Desktop = test::TestDesktop();
    tavlo.Command1_Click();
    tavlo.Command2_Click();
    tavlo.Pelmor_Click();
    EXPECT_EQ(Desktop.Geöffnet,
              (std::vector<std::string>{Einstellungen::Verlagsseite, std::string("mailto:") + Einstellungen::Verlagsmail,
                                        Einstellungen::Herstellerseite}));
}

// Goes through seven buttons twice, first with no program for the address, then with one whose
// start fails. Both rounds must show the same single message.
TEST_F(RahmenTest, FehlenderBrowserOderMailprogrammWirdGenannt) {
    struct Knopf {
        const char* name;
        std::function<void()> klicken;
        const char* fehlt;
    };
    auto& haupt = Fenster::Instanz<Form1>();
    auto& imprint = Fenster::Instanz<Impressum>();
    auto& tavlo = Fenster::Instanz<ImpressumTavlo>();
    const std::vector<Knopf> knöpfe = {
        {"Impressum Command1", [&] { imprint.Command1.Klicken(); }, kKeinBrowserText},
        {"Impressum Command3", [&] { imprint.Command3.Klicken(); }, kKeinMailprogrammText},
        {"Impressum Command4", [&] { imprint.Command4.Klicken(); }, kKeinMailprogrammText},
        {"ImpressumTavlo Command1", [&] { tavlo.Command1.Klicken(); }, kKeinBrowserText},
        {"ImpressumTavlo Command2", [&] { tavlo.Command2.Klicken(); }, kKeinMailprogrammText},
        {"ImpressumTavlo Pelmor", [&] { tavlo.Pelmor.Klicken(); }, kKeinBrowserText},
        {"Form1 shop", [&] { haupt.shop_Click(); }, kKeinBrowserText},
    };
    // No program set up for the address, or none that can be started.
    for (const bool eingerichtet : {false, true}) {
        for (const Knopf& knopf : knöpfe) {
            Anzeige.Leeren();
            Desktop = test::TestDesktop();
            // A lone answer is never used up, so any connection test on the way to the address
            // gets "ok" and can't be the reason for the message.
            Desktop.Antworten = {"ok"};
            Desktop.ProgrammDa = eingerichtet;
            Desktop.ÖffnenGelingt = false;
            knopf.klicken();
            // Has to stop the test on failure, because the next lines index the first message. It
            // also rules out a second message for the same click.
            ASSERT_EQ(Anzeige.Meldungen().size(), 1u) << knopf.name;
            EXPECT_EQ(Anzeige.Meldungen()[0].Text, knopf.fehlt) << knopf.name;
            EXPECT_EQ(Anzeige.Meldungen()[0].Titel, "Fehler") << knopf.name;
            // Without a program nothing may be handed to the desktop; with one, the address is
            // recorded even though opening it then fails.
            EXPECT_EQ(Desktop.Geöffnet.empty(), !eingerichtet) << knopf.name;
        }
    }
}

// Each opener must return while its window is still open, which relies on the fixture keeping
// modal windows from blocking.
TEST_F(RahmenTest, EscapeSchließtDieInformationsfenster) {
    auto& haupt = Fenster::Instanz<Form1>();
    haupt.Zeigen();
    // The help window is looked up by title among the visible top-level windows; null means it
    // didn't open and stops the test at the assertion below.
    const auto hilfefenster = []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Hilfe") return w;
        return nullptr;
    };
    struct Fall {
        const char* name;
        std::function<QWidget*()> öffnen;
        std::function<bool()> offen;
    };
    // The second entry puts the focus into a text field, so Escape has to work from inside a
    // control as well. Help is asked by its context number, where a negative one means that none
    // is shown.
    const std::vector<Fall> fälle = {
        {"Impressum", [&] { haupt.Impr_Click(); return Fenster::Vorhanden<Impressum>(); },
         [] { return Fenster::Geladen<Impressum>(); }},
        {"ImpressumTavlo", [] { auto& t = Fenster::Instanz<ImpressumTavlo>(); t.Zeigen(); t.Text3.SetFocus(); return &t; },
         [] { return Fenster::Geladen<ImpressumTavlo>(); }},
        {"Lizenz", [&] { haupt.copyright_Click(); return Fenster::Vorhanden<Lizenz>(); },
         [] { return Fenster::Geladen<Lizenz>(); }},
        {"Hilfe", [&] { haupt.Hilfetext_Click(); return hilfefenster(); },
         [] { return AngezeigterHilfekontext() >= 0; }},
    };
    for (const Fall& fall : fälle) {
        QWidget* fenster = fall.öffnen();
        ASSERT_NE(fenster, nullptr) << fall.name;
        fenster->activateWindow();
        // Focus belongs to the active window, so asking for the focused widget earlier could give
        // none or one in another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster)) << fall.name;
        QWidget* ziel = QApplication::focusWidget();
        // The key goes where a real key press would arrive; the window itself takes it only when
        // nothing has the focus.
        QTest::keyClick(ziel ? ziel : fenster, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(fall.offen()) << fall.name;
        EXPECT_TRUE(haupt.isVisible()) << fall.name;
    }
    EXPECT_EQ(Beendet, 0);
    EXPECT_TRUE(Anzeige.Meldungen().empty());
}

TEST_F(RahmenTest, LizenzZeigtZweiundvierzigZeilenUndKehrtZurück) {
    auto& lizenz = Fenster::Instanz<Lizenz>();
    EXPECT_EQ(lizenz.Caption(), "copyright");
    EXPECT_EQ(lizenz.size(), QSize(613, 504));
    // The loop reads 42 entries from both lists, so a different count has to stop the test first.
    ASSERT_EQ(lizenz.List1.ListCount(), 42);
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(lizenz.List1.List(i), Einstellungen::Lizenztext[i]);
        EXPECT_EQ(lizenz.List1.List(i).front(), ' ') << i;
    }
    // No events are processed after the click: the licence must be unloaded and the main window
    // visible by the time the handler returns.
    lizenz.Command1_Click();
    EXPECT_FALSE(Fenster::Geladen<Lizenz>());
    ASSERT_TRUE(Fenster::Geladen<Form1>());
    EXPECT_TRUE(Fenster::Vorhanden<Form1>()->isVisible());
}

// The counterpart to the imprint rows with "/projekt": there closing through the frame ends the
// program, here it neither does that nor loads Form1.
TEST_F(RahmenTest, LizenzDurchDenRahmenSchließtNurSie) {
    Anwendung::BefehlszeileSetzen("/projekt");
    auto& lizenz = Fenster::Instanz<Lizenz>();
    lizenz.Zeigen();
    lizenz.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Lizenz>());
    EXPECT_FALSE(Fenster::Geladen<Form1>());
    EXPECT_EQ(Beendet, 0);
}

}  // namespace
}  // namespace voru
