// Projects of the effective-interest window: the three files of a save, a
// second save, a name without extension, cancelling, an incomplete or damaged
// project and a failed save that change nothing, a save opened again, and a
// save beside the interest-scale calculator's projects.

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/dateien.h"
#include "engines/meldung.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/dateidialoge.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty project folder "P" inside the test's working folder and scripted file
// dialogs that answer with a path. A project appears there as three files, here for the name
// "Kredit": the marker "Kredit.RRR", the payment copy "ZahlungenTKredit" and the notes
// "KreditRendite". The tests compare them with the window's working payments in Daten() /
// "ZahlungenT".
class ProjekteTest : public EffektivzinsTest {
protected:
    void SetUp() override {
        // The base class has to run first, because the project folder is built on its ordner_.
        EffektivzinsTest::SetUp();
        projekte_ = ordner_.Pfad() / "P";
        fs::create_directories(projekte_);
        dialoge_.Wegordner = projekte_;
    }
    // Full path of a name in the project folder, in the form a dialog answer needs.
    std::string In(const char* name) const { return (projekte_ / name).string(); }
    // A file that can't be read yields "<fehlt>" instead of an error, so a comparison with
    // expected contents fails and shows the reason in its output.
    static std::string Inhalt(const fs::path& p) { return DateiLesen(p.string()).value_or("<fehlt>"); }

    fs::path projekte_;
    Dateidialoge dialoge_;
};

// Runs one save dialog for each way of typing the name. "Kredit" gains the extension, while
// "kredit.rrr" keeps its own spelling in the marker and lends "kredit" to the other two files.
TEST_F(ProjekteTest, SpeichernUnterUndZweitesSpeichern) {
    for (const char* gewählt : {"Kredit.RRR", "Kredit", "kredit.rrr"}) {
        SCOPED_TRACE(gewählt);
        // The rounds share one folder, so files left by the round before could satisfy the checks
        // of this one.
        for (const auto& e : fs::directory_iterator(projekte_)) fs::remove(e.path());
        Form61000& f = Laden();
        f.Neu_Click();
        f.Projektname.clear();
        Zahlungen(f, kInvestition);
        f.RTZinsstaffel.Text("Notiz zum Kredit");
        dialoge_.Pfade = {In(gewählt)};
        f.Speich_Click();
        const std::string name = std::string(gewählt) == "kredit.rrr" ? "kredit" : "Kredit";
        const std::string marker = std::string(gewählt) == "Kredit" ? "Kredit.RRR" : gewählt;
        EXPECT_EQ(Inhalt(projekte_ / marker), "\r\n") << "one empty line";
        // The payment copy must match the working file byte for byte.
        EXPECT_EQ(Inhalt(projekte_ / ("ZahlungenT" + name)), Inhalt(Daten() / "ZahlungenT"));
        // The note is searched for rather than compared, so rich-text markup around it doesn't
        // matter.
        EXPECT_NE(Inhalt(projekte_ / (name + "Rendite")).find("Notiz zum Kredit"), std::string::npos);
        EXPECT_EQ(f.Projekt.Caption(), name);
        EXPECT_EQ(f.Projektordner, projekte_.string() + "/");
        EXPECT_TRUE(anzeige_.Texte().empty());

        // The second save needs no dialog and names the project in the marker.
        ASSERT_TRUE(f.Schnellspeichern());
        // The single call counted is the dialog of the first save; a dialog in the second would
        // make it two.
        EXPECT_EQ(dialoge_.Aufrufe.size(), 1u);
        // The marker tells the two saves apart: "\r\n" after the first, "Kredit\r\n" after the
        // second.
        EXPECT_EQ(Inhalt(projekte_ / marker), name + "\r\n");
        // The dialogs outlive the round, so their call list is emptied for the next count to start
        // at zero.
        dialoge_.Aufrufe.clear();
        Fenster::AlleEntladen();
    }
}

TEST_F(ProjekteTest, AbbrechenÄndertNichts) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    // An empty path stands for a cancelled dialog; it is set again before the open dialog below.
    dialoge_.Pfade = {""};
    f.Speich_Click();
    dialoge_.Pfade = {""};
    f.Öffnen_Click();
    EXPECT_TRUE(fs::is_empty(projekte_));
    EXPECT_EQ(f.Projekt.Caption(), "");
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 3);
    EXPECT_TRUE(anzeige_.Texte().empty());
}

TEST_F(ProjekteTest, UnvollständigesProjektÄndertNichts) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    dialoge_.Pfade = {In("Alt.RRR")};
    f.Speich_Click();
    // The checks below need an open project to fall back on, so the test stops here if the first
    // save failed.
    ASSERT_EQ(f.Projekt.Caption(), "Alt");
    const std::string zahlungen = Inhalt(Daten() / "ZahlungenT");
    // A marker without its payment copy.
    { std::ofstream(In("Fremd.RRR")) << "\r\n"; }
    { std::ofstream(In("FremdRendite")) << "{\\rtf1 x}"; }
    dialoge_.Pfade = {In("Fremd.RRR")};
    f.Öffnen_Click();
    ASSERT_EQ(anzeige_.Texte().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("ZahlungenTFremd"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.Projekt.Caption(), "Alt");
    // The dialog has already answered with "Fremd.RRR", yet the remembered file name must still be
    // that of "Alt"; otherwise a later quick save would write into the foreign project.
    EXPECT_EQ(f.cd1.Dateiname, In("Alt.RRR")) << "the next save goes into the project open before";
    EXPECT_EQ(Inhalt(Daten() / "ZahlungenT"), zahlungen);
}

TEST_F(ProjekteTest, FehlgeschlagenesSpeichernÄndertNichtsUndSagtEs) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    // The folder "fehlt" is never created, so nothing can be written at this path.
    dialoge_.Pfade = {(projekte_ / "fehlt" / "Kredit.RRR").string()};
    EXPECT_FALSE(f.Schnellspeichern());
    ASSERT_EQ(anzeige_.Texte().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("konnte nicht gespeichert werden"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.Projekt.Caption(), "");
    // The failed path must not be remembered as the project's file, and the folder check after it
    // shows that no part of the project was left behind.
    EXPECT_TRUE(f.cd1.Dateiname.empty());
    EXPECT_TRUE(fs::is_empty(projekte_));
}

TEST_F(ProjekteTest, GespeichertUndWiederGeöffnet) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.RTZinsstaffel.Text("Zinsen fest");
    dialoge_.Pfade = {In("Kredit.RRR")};
    f.Speich_Click();
    const std::string zahlungen = Inhalt(Daten() / "ZahlungenT");
    f.Neu_Click();
    ASSERT_EQ(f.Zahlungen.List1.ListCount(), 0);
    // A date and another tab are set so that opening has something to reset: the checks expect tab
    // 1 and an empty date afterwards.
    f.BarwDatum.Text("01.01.2024");
    f.TabStrip1.Auswählen(6);
    dialoge_.Pfade = {In("Kredit.RRR")};
    f.Öffnen_Click();
    EXPECT_TRUE(anzeige_.Texte().empty());
    EXPECT_EQ(Inhalt(Daten() / "ZahlungenT"), zahlungen);
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 3);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.BarwDatum.Text(), "");
    EXPECT_EQ(f.RTZinsstaffel.Text(), "Zinsen fest");
    // The font properties describe the selection, so the whole text is selected before they are
    // read.
    f.RTZinsstaffel.AllesMarkieren();
    EXPECT_EQ(f.RTZinsstaffel.SelFontName(), "Courier New");
    EXPECT_EQ(f.RTZinsstaffel.SelFontSize(), 12);
    EXPECT_EQ(f.Projekt.Caption(), "Kredit");
    // Saved again unchanged: the same files.
    const std::string kopie = Inhalt(projekte_ / "ZahlungenTKredit");
    ASSERT_TRUE(f.Schnellspeichern());
    EXPECT_EQ(Inhalt(projekte_ / "ZahlungenTKredit"), kopie);
}

TEST_F(ProjekteTest, EndeJaSpeichertUndGeht) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    anzeige_.Antworten({Antwort::Ja});
    dialoge_.Pfade = {In("Kredit.RRR")};
    // Ending unloads the window, so f must not be used after this call; the checks ask for loaded
    // windows and files instead.
    f.Command2_Click();
    EXPECT_FALSE(Fenster::Geladen<Form61000>());
    EXPECT_TRUE(fs::exists(projekte_ / "ZahlungenTKredit"));
}

// Payment records as their file holds them.
std::string Satzbytes(const std::vector<Staffelsatz>& sätze) {
    std::string bytes;
    for (const Staffelsatz& s : sätze) {
        // Each record starts as kLänge zero bytes and is written in place. Records follow each
        // other without separators, so an intact file's size is a multiple of kLänge.
        std::string satz(Staffelsatz::kLänge, '\0');
        s.Schreiben(satz.data());
        bytes += satz;
    }
    return bytes;
}

// A copy that the window could not work with is refused whole: one message
// names the file, and the open project, its payments and notes stay.
TEST_F(ProjekteTest, BeschädigtesProjektÖffnetNicht) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Only the second amount varies, which is why the refusals of these cases name record 2.
    const auto mitBetrag = [](double betrag) {
        return Satzbytes({Zahlungssatz("01.01.2023", -1000, ""), Zahlungssatz("01.01.2024", betrag, "")});
    };
    const std::string gut = mitBetrag(1100);
    struct Fall {
        const char* Name;
        std::string Kopie;
        const char* Grund;
    };
    // 1e308 is finite and still refused, so testing for infinity alone would not be enough.
    // "31.02." is well formed but no calendar day, and the last case loses 50 bytes and ends
    // inside a record.
    const std::vector<Fall> fälle = {
        {"NaN", mitBetrag(nan), "Satz 2 hat keinen gültigen Betrag"},
        {"+Inf", mitBetrag(inf), "Satz 2 hat keinen gültigen Betrag"},
        {"-Inf", mitBetrag(-inf), "Satz 2 hat keinen gültigen Betrag"},
        {"1e308", mitBetrag(1e308), "Satz 2 hat keinen gültigen Betrag"},
        {"-1e308", mitBetrag(-1e308), "Satz 2 hat keinen gültigen Betrag"},
        {"0xFF", gut.substr(0, Staffelsatz::kLänge) + std::string(Staffelsatz::kLänge, '\xFF'),
         "Satz 2 hat kein gültiges Datum"},
        {"31.02.", Satzbytes({Zahlungssatz("31.02.2023", 5, "")}), "Satz 1 hat kein gültiges Datum"},
        {"abgeschnitten", gut.substr(0, gut.size() - 50), "endet mitten in einem Satz"},
    };
    for (const Fall& fall : fälle) {
        Form61000& f = Laden();
        Zahlungen(f, kInvestition);
        f.RTZinsstaffel.Text("offen");
        dialoge_.Pfade = {In("Offen.RRR")};
        f.Speich_Click();
        { std::ofstream(In("Kredit.RRR")) << "\r\n"; }
        { std::ofstream(In("KreditRendite")) << "{\\rtf1 Kredit}"; }
        // Marker and notes of "Kredit" are in place, so only the payment copy can cause the
        // refusal.
        DateiSchreiben(projekte_ / "ZahlungenTKredit", fall.Kopie);
        const std::string zahlungen = Inhalt(Daten() / "ZahlungenT");
        // Drops earlier messages, so that the count of one below belongs to the opening alone.
        anzeige_.Leeren();

        dialoge_.Pfade = {In("Kredit.RRR")};
        f.Öffnen_Click();
        ASSERT_EQ(anzeige_.Texte().size(), 1u) << fall.Name;
        const std::string text = anzeige_.Texte()[0];
        EXPECT_NE(text.find("\"ZahlungenTKredit\""), std::string::npos) << fall.Name << ": " << text;
        EXPECT_NE(text.find(fall.Grund), std::string::npos) << fall.Name << ": " << text;
        EXPECT_EQ(Inhalt(Daten() / "ZahlungenT"), zahlungen) << fall.Name;
        EXPECT_EQ(f.Zahlungen.List1.ListCount(), 3) << fall.Name;
        EXPECT_EQ(f.Projekt.Caption(), "Offen") << fall.Name;
        EXPECT_EQ(f.RTZinsstaffel.Text(), "offen") << fall.Name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// The interest-scale project of a folder, made as its window saves it.
void ZinsstaffelProjekt(const fs::path& ordner, const std::string& name) {
    // Each file's text contains its own name, so a replaced file shows up when contents are
    // compared. The last of the five is the bare project name, the one that can collide with a
    // save.
    for (const std::string& d : {name + ".ZiS", "Zinsstaffel1" + name, "Zinsstaffelzins" + name,
                                 "Zinsverrechnung" + name, name})
        DateiSchreiben(ordner / d, "Zinsstaffel " + d);
}

// A save never replaces a file of another project of the folder, whatever
// its kind, and one of the same name but another kind is no obstacle.
TEST_F(ProjekteTest, SpeichernNebenProjektenDesZinsstaffelrechners) {
    struct Fall {
        std::string vorhanden, datei;  // the interest-scale project, and the file a save would replace
    };
    // Saving "Kredit" writes "KreditRendite" and "ZahlungenTKredit", which are the bare files of
    // the first two projects. A project named "Kredit" owns "Kredit.ZiS" and "Kredit" but none of
    // the three files, so that save goes through; its empty second field marks this.
    for (const Fall& fall : std::vector<Fall>{{"KreditRendite", "KreditRendite"},
                                             {"ZahlungenTKredit", "ZahlungenTKredit"}, {"Kredit", ""}}) {
        for (const auto& e : fs::directory_iterator(projekte_)) fs::remove_all(e.path());
        ZinsstaffelProjekt(projekte_, fall.vorhanden);
        std::map<std::string, std::string> vorher;
        // Records every file before the save, for the comparison at the end of the round.
        for (const auto& e : fs::directory_iterator(projekte_)) vorher[e.path().filename().string()] = Inhalt(e.path());
        Form61000& f = Laden();
        Zahlungen(f, kInvestition);
        anzeige_.Leeren();
        dialoge_.Pfade = {In("Kredit.RRR")};
        f.Speich_Click();
        if (fall.datei.empty()) {
            EXPECT_TRUE(anzeige_.Texte().empty()) << fall.vorhanden << ": " << anzeige_.Texte().front();
            EXPECT_EQ(f.Projekt.Caption(), "Kredit");
            EXPECT_TRUE(f.Schnellspeichern()) << "the marker of this very project is no other project's";
        } else {
            EXPECT_EQ(anzeige_.Texte(),
                      std::vector<std::string>{"Das Projekt \"Kredit\" kann in diesem Ordner nicht gespeichert "
                                               "werden: die Datei \"" +
                                               fall.datei + "\" gehört zum Projekt \"" + fall.vorhanden +
                                               "\" und würde ersetzt. Bitte wählen Sie einen anderen Namen oder "
                                               "Ordner."});
            // A refused save must not leave a marker either, or the folder would show a project
            // without its payments.
            EXPECT_FALSE(fs::exists(projekte_ / "Kredit.RRR")) << fall.vorhanden;
            EXPECT_EQ(f.Projekt.Caption(), "") << fall.vorhanden;
        }
        // Holds for refused and successful saves alike; a deleted file would read as "<fehlt>" and
        // fail too.
        for (const auto& [name, inhalt] : vorher) EXPECT_EQ(Inhalt(projekte_ / name), inhalt) << name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace voru::test
