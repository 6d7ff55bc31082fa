// The result text window: loading "RTF2.RTF", printing, fonts, the word
// processor and the clipboard.

#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "frame/form34.h"
#include "platform/hilfe.h"
#include "platform/steuerelemente.h"
#include "rahmen_hilfe.h"

namespace voru {
namespace {

using test::DateiInhalt;
using test::DateiSchreiben;

// Adds the data folder, which must exist before a report can be written into it. A test writes its
// report first and then opens the window, because the text is loaded when the window is shown.
class Form34Test : public RahmenTest {
protected:
    void SetUp() override {
        RahmenTest::SetUp();
        std::filesystem::create_directories(Datenordner());
    }
    // Writes the bytes unconverted, so the tests give Windows-1252 codes directly, such as \xfc
    // for ü.
    void Bericht(const std::string& bytes) { DateiSchreiben(Datenordner() / "RTF2.RTF", bytes); }
    Form34& Öffnen() {
        auto& f = Fenster::Instanz<Form34>();
        f.Zeigen();
        return f;
    }
};

TEST_F(Form34Test, LiestDenBerichtZeilenweiseInWindows1252) {
    Bericht("Zinsen f\xfcr 2024\r\n  100,00 \x80\r\n \r\n \r\n\xa9 Dolvenar\r\n");
    auto& f = Öffnen();
    // Bytes FC, 80 and A9 arrive as UTF-8 text. Lines holding a single space keep it, leading
    // spaces stay, and the final line end is not dropped.
    EXPECT_EQ(f.R.Text(), "Zinsen für 2024\n  100,00 €\n \n \n© Dolvenar\n");
    EXPECT_TRUE(Anzeige.Meldungen().empty());
    EXPECT_EQ(f.Caption(), "Drucken");
    EXPECT_EQ(f.HelpContextID(), 1);
    EXPECT_EQ(f.size(), QSize(813, 556));
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_EQ(f.R.SelFontSize(), 8);
    // Accepts either a fixed-pitch font or the requested name, as the font available depends on
    // the system.
    EXPECT_TRUE(f.R.font().fixedPitch() || f.R.SelFontName() == "Courier New");
    EXPECT_EQ(std::filesystem::current_path(), Datenordner());
}

TEST_F(Form34Test, LeererBerichtUndKnöpfeArbeiten) {
    Bericht("");
    auto& f = Öffnen();
    EXPECT_EQ(f.R.Text(), "");
    // An empty report is no reason to refuse: it still gives one print job, with an empty text.
    f.Drucken_Click();
    ASSERT_EQ(Drucker.Aufträge.size(), 1u);
    EXPECT_EQ(Drucker.Aufträge[0].Text, "");
    f.Zwischenablage_Click();
    EXPECT_EQ(Anzeige.Texte(), std::vector<std::string>{kZwischenablageText});
}

TEST_F(Form34Test, FehlenderBerichtOderDatenordnerMeldetDenGrundUndÖffnetLeer) {
    struct Fall {
        const char* name;
        bool ordnerGesperrt;
    };
    // The blocked folder comes second because it changes the environment, which would also affect
    // a case after it.
    for (const Fall& fall : {Fall{"no RTF2.RTF", false}, Fall{"data folder cannot be entered", true}}) {
        Anzeige.Leeren();
        if (fall.ordnerGesperrt) {
            DateiSchreiben(ordner_.Pfad() / "Sperre", "x");
            setenv("XDG_DATA_HOME", (ordner_.Pfad() / "Sperre").c_str(), 1);
        }
        // Has to be built after the environment is changed, since the folder named in the message
        // is derived from it.
        const std::string erwartet =
            fall.ordnerGesperrt
                ? Systemfehlertext("Der Datenordner „" + Datenpfad() + "“ kann nicht betreten werden", ENOTDIR)
                : Systemfehlertext(Dateivorgang("RTF2.RTF", "gelesen"), ENOENT);
        auto& f = Öffnen();
        // A failure of the machine, said with its reason, not the input-error text.
        EXPECT_EQ(Anzeige.Texte(), std::vector<std::string>{erwartet}) << fall.name;
        EXPECT_TRUE(f.isVisible()) << fall.name;
        EXPECT_EQ(f.R.Text(), "") << fall.name;
        // Unloads the window so that the next case opens a new one and does not meet the text of
        // this one.
        Fenster::AlleEntladen();
    }
}

TEST_F(Form34Test, ErneutesZeigenLädtDenNeuenBericht) {
    Bericht("alter Bericht\r\n");
    auto& f = Öffnen();
    EXPECT_EQ(f.R.Text(), "alter Bericht\n");
    Bericht("neuer Bericht\r\nZeile 2\r\n");
    // Showing the loaded window again reads the file anew. The reference from before still refers
    // to the same window.
    Fenster::Instanz<Form34>().Zeigen();
    EXPECT_EQ(&f, Fenster::Vorhanden<Form34>());
    EXPECT_EQ(f.R.Text(), "neuer Bericht\nZeile 2\n");
}

TEST_F(Form34Test, DrucktAuswahlOderAllesEinmalJeKopie) {
    Bericht("Kopfzeile\r\nBetrag 100,00\r\n");
    auto& f = Öffnen();
    // "Kopfzeile" and its line end take 10 characters, so position 10 is the start of the second
    // line.
    f.R.SelStart(10);
    f.R.SelLength(6);  // "Betrag"
    f.Drucken_Click();
    ASSERT_EQ(Drucker.Aufträge.size(), 1u);
    EXPECT_EQ(Drucker.Aufträge[0].Text, "Betrag");
    EXPECT_EQ(Drucker.Aufträge[0].Größe, 8) << "before any font choice a selection prints in Courier New 8";
    EXPECT_EQ(Drucker.Aufträge[0].Schrift, "Courier New");

    Drucker.Aufträge.clear();
    // Setting the start clears the selection, and without a selection the whole text is printed.
    f.R.SelStart(0);
    Dialoge.Druck = Druckwahl{3, true};
    f.Drucken_Click();
    ASSERT_EQ(Drucker.Aufträge.size(), 3u) << "three copies, three jobs";
    for (const auto& auftrag : Drucker.Aufträge) {
        EXPECT_EQ(auftrag.Text, "Kopfzeile\nBetrag 100,00\n");
        EXPECT_TRUE(auftrag.Querformat);
    }

    Drucker.Aufträge.clear();
    Dialoge.DruckAbbrechen = true;
    f.Drucken_Click();
    EXPECT_TRUE(Drucker.Aufträge.empty());
    EXPECT_TRUE(Anzeige.Meldungen().empty()) << "cancelling ends printing silently";

    Dialoge.DruckAbbrechen = false;
    // Makes the print job itself fail. Unlike cancelling the dialog, this must be reported, with
    // the reason on a second line.
    Drucker.Fehlschlag = "Kein Drucker verfügbar.";
    f.Drucken_Click();
    ASSERT_EQ(Anzeige.Meldungen().size(), 1u) << "a print that failed is said";
    EXPECT_EQ(Anzeige.Meldungen()[0].Text, "Der Text konnte nicht gedruckt werden.\nKein Drucker verfügbar.");
    EXPECT_EQ(Anzeige.Meldungen()[0].Titel, "Drucken");
}

TEST_F(Form34Test, SchriftenGiltFürDenGanzenTextUndDenDruck) {
    Bericht("eins\r\nzwei\r\n");
    auto& f = Öffnen();
    f.Command2_Click();
    ASSERT_EQ(Dialoge.Schriftvorgaben.size(), 1u);
    EXPECT_EQ(Dialoge.Schriftvorgaben[0].Name, "Courier new");
    EXPECT_EQ(Dialoge.Schriftvorgaben[0].Größe, 8);
    // "eins" and "zwei" with a line end each make 10 characters.
    EXPECT_EQ(f.R.SelLength(), 10) << "the whole text stays selected";
    f.R.SelStart(0);
    f.R.SelLength(4);
    f.Drucken_Click();
    ASSERT_EQ(Drucker.Aufträge.size(), 1u);
    // The scripted dialog answered with Arial at 12 points. A partial selection printed later uses
    // that font and not the Courier New preset.
    EXPECT_EQ(Drucker.Aufträge[0].Schrift, "Arial") << "the chosen font is kept for printing";
    EXPECT_EQ(Drucker.Aufträge[0].Größe, 12);

    // Cancelling applies the preset; bold stays from the last use.
    Dialoge.SchriftAbbrechen = true;
    f.Command2_Click();
    // The second dialog is offered bold because the first choice was bold, while the size goes
    // back to 8. Cancelling then applies this mixture to the text, as the next two checks show.
    EXPECT_TRUE(Dialoge.Schriftvorgaben[1].Fett);
    EXPECT_EQ(f.R.SelFontSize(), 8);
    EXPECT_TRUE(f.R.SelBold());
}

// The real font dialog: preset to the family standing for "Courier new" at 8
// points, regular; OK without a change keeps the text's font.
TEST_F(Form34Test, SchriftdialogStehtAufCourierNewAchtPunkt) {
    Bericht("Summe      5,00\r\n");
    auto& f = Öffnen();
    f.R.SelStart(0);
    const QFont vorher = f.R.currentFont();
    // Removes the scripted dialogs so that the real one opens.
    DialoganzeigeEinsetzen(nullptr);
    QFont voreingestellt;
    bool gesehen = false;
    QTimer uhr;
    // The dialog blocks the click below in an event loop of its own, so it has to be answered from
    // a timer. The timer polls until the font dialog is the active modal widget, then stops before
    // accepting, so that it acts once.
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        uhr.stop();
        gesehen = true;
        voreingestellt = dialog->currentFont();
        dialog->accept();
    });
    uhr.start(10);
    f.Command2_Click();
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(voreingestellt.family(), Schriftfamilie("Courier new"));
    EXPECT_EQ(voreingestellt.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(voreingestellt.pointSizeF(), 8);
    EXPECT_FALSE(voreingestellt.bold());
    EXPECT_FALSE(voreingestellt.italic());
    f.R.SelStart(0);
    // The text keeps the requested name "Courier new", although the dialog showed the family that
    // stands for it. QFontInfo gives the font really used, so the comparison below shows that the
    // appearance did not change.
    EXPECT_EQ(f.R.SelFontName(), "Courier new");
    EXPECT_EQ(QFontInfo(f.R.currentFont()).family(), QFontInfo(vorher).family());
    EXPECT_TRUE(QFontInfo(f.R.currentFont()).fixedPitch());
    EXPECT_EQ(f.R.SelFontSize(), 8);
    EXPECT_FALSE(f.R.SelBold());
}

TEST_F(Form34Test, ZwischenablageMeldetUndKopiertAlles) {
    Bericht("Staffel\r\nSumme 5,00\r\n");
    auto& f = Öffnen();
    // A partial selection is made to show that it is ignored: both lines are copied, and
    // afterwards the cursor is at the start with nothing selected.
    f.R.SelStart(2);
    f.R.SelLength(3);
    f.Zwischenablage_Click();
    ASSERT_EQ(Anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(Anzeige.Meldungen()[0].Text, kZwischenablageText);
    EXPECT_EQ(Anzeige.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(Anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Staffel\nSumme 5,00\n");
    EXPECT_EQ(f.R.SelLength(), 0);
    EXPECT_EQ(f.R.SelStart(), 0);
}

TEST_F(Form34Test, WordBekommtDenTextInCourierSechsPunkt) {
    Bericht("Zins {5%} f\xfcr C:\\Konto\r\n");
    auto& f = Öffnen();
    f.Wordaufruf_Click();
    ASSERT_EQ(Desktop.Geöffnet.size(), 1u);
    const std::filesystem::path datei = Desktop.Geöffnet[0];
    EXPECT_EQ(datei.parent_path(), Datenordner()) << "written in the data folder";
    const std::string rtf = DateiInhalt(datei);
    EXPECT_NE(rtf.find("Courier"), std::string::npos);
    // RTF gives font sizes in half points, so 12 means 6 points.
    EXPECT_NE(rtf.find("\\fs12 "), std::string::npos);
    // Braces and backslashes are control characters in RTF and need a backslash before them. The ü
    // becomes \'fc, its Windows-1252 code, and the line end becomes \par.
    EXPECT_NE(rtf.find("Zins \\{5%\\} f\\'fcr C:\\\\Konto\\par"), std::string::npos) << rtf;
    // The selection is counted in characters. The text is UTF-8, where ü takes two bytes, so its
    // size in bytes would be one too many.
    EXPECT_EQ(f.R.SelLength(), static_cast<int>(Zeichenanzahl(f.R.Text())));
    EXPECT_TRUE(Anzeige.Meldungen().empty());
    // The word processor reads it later: it stays until the program ends.
    EXPECT_TRUE(std::filesystem::exists(datei));
    TextverarbeitungsdateienEntfernen();
    EXPECT_FALSE(std::filesystem::exists(datei));
}

TEST_F(Form34Test, OhneRtfProgrammEineKlareMeldung) {
    Bericht("Zins 5,00\r\n");
    auto& f = Öffnen();
    for (const bool programmDa : {false, true}) {
        SCOPED_TRACE(programmDa ? "the opener fails" : "no program is set up for RTF files");
        // Without a program set up, nothing may be handed to the desktop. With one, opening is
        // tried once and fails. Both ways end in the same message and leave the report unchanged.
        Desktop.ProgrammDa = programmDa;
        Desktop.ÖffnenGelingt = false;
        Desktop.Geöffnet.clear();
        Anzeige.Leeren();
        f.R.SelStart(0);
        f.Wordaufruf_Click();
        ASSERT_EQ(Anzeige.Meldungen().size(), 1u);
        EXPECT_EQ(Anzeige.Meldungen()[0].Text, kKeinRtfProgrammText);
        EXPECT_EQ(f.R.Text(), "Zins 5,00\n");
        EXPECT_EQ(f.R.SelLength(), 0);
        ASSERT_EQ(Desktop.Geöffnet.size(), programmDa ? 1u : 0u);
        if (programmDa) {
            EXPECT_FALSE(std::filesystem::exists(Desktop.Geöffnet[0])) << "the unused file is removed";
        }
    }
}

TEST_F(Form34Test, EndeSchließtUndF1ZeigtDieHilfe) {
    Bericht("x\r\n");
    Anwendung::HilfedateiSetzen(Anwendung::Pfad() + "/voru.hlp");
    auto& f = Öffnen();
    // Set before F1 is pressed, because the help window must carry this icon.
    Symboldatei = Anwendung::Pfad() + "/Marvo2.ico";
    QTest::keyClick(&f, Qt::Key_F1);
    // The topic shown is the help context of this window, which is 1.
    EXPECT_EQ(AngezeigterHilfekontext(), 1);
    int hilfefenster = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Hilfe")) {
            ++hilfefenster;
            EXPECT_FALSE(w->windowIcon().availableSizes().isEmpty()) << "the help window carries the program icon";
        }
    // Also guards the icon check in the loop, which would be passed over silently if no help
    // window were found.
    EXPECT_EQ(hilfefenster, 1);
    f.Command1_Click();
    EXPECT_FALSE(Fenster::Geladen<Form34>());
}

}  // namespace
}  // namespace voru
