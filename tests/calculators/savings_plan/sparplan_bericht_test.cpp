// The report: the input list from the window's table (the final-capital,
// savings-rate and initial-capital lists), the statement table with its
// heading row on every page, the tables fitted into the page, and the five
// output targets with their failures said.

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form99000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "hilfe/dateidialoge.h"
#include "platform/bericht.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// Fixture of the report tests: the base class brings the plan windows, the message recorder and
// the data folder, and this class adds an output folder and scripted save dialogs. Tests run a
// plan with Gerechnet, compose the report with Command8, and send it to the target picked in
// Combo18 with Command9. Exports land in ausgabe_, apart from the data folder with the work files,
// so a test can tell the two sets of files apart.
class SparplanberichtTest : public SparplanTest {
protected:
    void SetUp() override {
        SparplanTest::SetUp();
        ausgabe_ = ordner_.Pfad() / "Ausgabe";
        fs::create_directories(ausgabe_);
        dialoge_.Wegordner = ausgabe_;
    }

    // A run of the fixture's plan, over eight years when lang.
    Form90000& Gerechnet(bool lang = false) {
        Form90000& f = Laden();
        Ausfüllen(f);
        // Must be set before the run. The plan starts on 01.01.2005, so this end date makes eight
        // years of records, enough for a statement of several pages.
        if (lang) f.Enddatum.Text("31.12.2012");
        f.Command6.Klicken();
        // EXPECT instead of ASSERT, because ASSERT macros need a function that returns void. A
        // failed run is therefore recorded here, but the caller still goes on with the window.
        EXPECT_TRUE(anzeige_.Meldungen().empty());
        return f;
    }

    // The slots count from 1 while the returned vector counts from 0, so z[1] is slot 2. Reading
    // stops at the first empty slot; text left over behind a gap would not show up here, and the
    // tests check the remaining slots separately.
    static std::vector<std::string> Zeilen(const Sparplanfenster& f) {
        std::vector<std::string> z;
        for (std::size_t i = 1; i <= kEingabeslots && !f.Eingabezeilen[i].empty(); ++i) z.push_back(f.Eingabezeilen[i]);
        return z;
    }

    std::string Nach(const std::string& name) const { return (ausgabe_ / name).string(); }

    // Pfade holds the paths the save dialog answers with, and Aufrufe records each dialog shown
    // together with its filter and overwrite option.
    Dateidialoge dialoge_;
    fs::path ausgabe_;
};

// One window goes through three states: 15 lines without the dynamisation, 22 with its seven lines
// added, and 20 once the two effective-rate lines are hidden.
TEST_F(SparplanberichtTest, EingabenlisteNachDerTabelleDesFensters) {
    Form90000& f = Gerechnet();
    f.Eingabenliste();
    auto z = Zeilen(f);
    ASSERT_EQ(z.size(), 15u) << "without dynamisation";
    // Label 15, padding 90 and amount 8 characters make the fixed line width of 113.
    const std::string zeile2 = "Anfangsvermögen" + std::string(90, ' ') + "1.000,00";
    EXPECT_EQ(z[1], zeile2);
    // Counted in characters, not with size(): the ö takes two bytes in UTF-8, so the byte length
    // is 114.
    EXPECT_EQ(Zeichenanzahl(z[1]), 113u);
    EXPECT_EQ(z[4].rfind("Höhe der Sparrate ", 0), 0u);
    EXPECT_EQ(z[4].substr(z[4].size() - 6), "100,00");
    EXPECT_EQ(z[5].rfind("Zahlungsweise", 0), 0u);
    EXPECT_EQ(z[6].rfind("Nominalzinssatz", 0), 0u);
    EXPECT_EQ(z[6].substr(z[6].size() - 4), "3,00");
    EXPECT_EQ(z[9].rfind("Berechnen bis Datum", 0), 0u);
    EXPECT_EQ(z[10].rfind("Effektivzinssatzberechnungsmethode", 0), 0u);
    // The trailing space matters: without it the prefix would also match the line of the
    // calculation method, whose label starts with the same word.
    EXPECT_EQ(z[11].rfind("Effektivzinssatz ", 0), 0u);
    EXPECT_EQ(z[14].rfind("Endvermögen", 0), 0u);
    EXPECT_EQ(z[14].substr(z[14].size() - f.EV.Caption().size()), f.EV.Caption());
    // Zeilen stops at the first empty slot, so only this loop notices text left over further back.
    for (std::size_t i = 16; i <= kEingabeslots; ++i) EXPECT_TRUE(f.Eingabezeilen[i].empty());

    // Everything ticked, empty values: "0" and "0,00"; no rate found: " %" alone.
    f.Check2.Value(1);
    f.Check3.Value(1);
    f.Check4.Value(1);
    f.Check5.Value(1);
    f.Delta.Text("2,5");
    f.MaxSparrate.Text("");
    f.Combo3.Text("");
    // Clears the caption but leaves the label visible. That is a different state from hiding it:
    // the line stays in the list and shows the percent sign alone.
    f.ezins.Caption("");
    f.Eingabenliste();
    z = Zeilen(f);
    ASSERT_EQ(z.size(), 22u);
    EXPECT_EQ(z[0], "Mandant" + std::string(105, ' ') + "0");
    EXPECT_EQ(z[6], "Dynamisierung der Zahlungen");
    EXPECT_EQ(z[8].substr(z[8].size() - 5), "2,5 %");
    // Four bytes: the space and the three UTF-8 bytes of the euro sign.
    EXPECT_EQ(z[9].substr(z[9].size() - 4), " \u20ac");
    EXPECT_EQ(z[11], "Begrenzung der maximalen Sparrate: <=" + std::string(72, ' ') + "0,00");
    // The width holds for an empty value too: 16 + 95 + 2 = 113 characters.
    EXPECT_EQ(z[18], "Effektivzinssatz" + std::string(95, ' ') + " %");
    for (std::size_t i = 23; i <= kEingabeslots; ++i) EXPECT_TRUE(f.Eingabezeilen[i].empty());

    // The effective rate hidden (a run that stopped): both of its lines go.
    f.ezins.Visible(false);
    f.Eingabenliste();
    EXPECT_EQ(Zeilen(f).size(), 20u);
}

TEST_F(SparplanberichtTest, KopfzeileAufJederSeiteDerStaffel) {
    Form90000& f = Gerechnet(true);
    // The widest view with its 15 columns. It gets a smaller zoom and font than the short view
    // checked at the end of this test.
    f.Combo6.ListIndex(3);
    f.Command8.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 5);
    EXPECT_FALSE(f.Tabellendruck);
    EXPECT_DOUBLE_EQ(f.VP.Zoom(), 65);
    EXPECT_DOUBLE_EQ(f.VP.Schriftgröße(), 7);
    EXPECT_EQ(f.VP.Schriftname(), "Arial");
    EXPECT_FALSE(f.VP.Fett());
    const int seiten = f.VP.Seitenanzahl();
    ASSERT_GE(seiten, 4) << "the input list and a statement of three pages or more";
    const auto eins = f.VP.Seitentexte(1);
    EXPECT_EQ(std::count(eins.begin(), eins.end(), "Datum"), 0) << "no heading row before the input table";
    EXPECT_EQ(eins.front(), f.Eingabezeilen[1]);
    int zeilen = 0;
    // The statement starts on page 2, because page 1 holds the input list.
    for (int s = 2; s <= seiten; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(f.VP.Seite(s).Ausrichtung, Seitenausrichtung::Querformat);
        EXPECT_EQ(f.VP.Seite(s).RandLinks, 500);
        const auto texte = f.VP.Seitentexte(s);
        // Guards the index 14 below. The 15 heading cells come first on the page, so texts 0 to 14
        // are the heading row.
        ASSERT_GE(texte.size(), 15u);
        EXPECT_EQ(texte[0], "Datum");
        EXPECT_EQ(texte[14], "Kontostand (t)");
        EXPECT_EQ(std::count(texte.begin(), texte.end(), "Datum"), 1);
        // Counts whole cell texts that name the kind of record, one per grid row. Summed over the
        // pages, this shows whether a page break lost or repeated a row.
        zeilen += static_cast<int>(std::count(texte.begin(), texte.end(), "Zinstermin")) +
                  static_cast<int>(std::count(texte.begin(), texte.end(), "Zahlung")) +
                  static_cast<int>(std::count(texte.begin(), texte.end(), "Konditionenänderung")) +
                  static_cast<int>(std::count(texte.begin(), texte.end(), "Anfangsvermögen"));
    }
    EXPECT_EQ(zeilen, f.Staffelzeilen) << "every grid row once";

    // Composing again in the same window must replace zoom and font size, not keep those of the
    // wide view.
    f.Combo6.ListIndex(0);
    f.Command8.Klicken();
    EXPECT_DOUBLE_EQ(f.VP.Zoom(), 75);
    EXPECT_DOUBLE_EQ(f.VP.Schriftgröße(), 10);
    const auto kurz = f.VP.Seitentexte(2);
    ASSERT_GE(kurz.size(), 6u);
    EXPECT_EQ(kurz[4], "Kontostand");
    // The headings take indices 0 to 4, so index 5 is the date in the first column of grid row 1.
    EXPECT_EQ(kurz[5], f.Grid.TextMatrix(1, 0)) << "five heading cells, then the first row";
}

// The rightmost inked column of a page image: every table within the right margin.
int RechterRand(const QImage& bild) {
    // Goes column by column from the right edge, so the first dark pixel found gives the answer.
    // Only grey values below 200 count as ink, which leaves out faint smoothing at the edges of
    // glyphs and lines.
    for (int x = bild.width() - 1; x >= 0; --x)
        for (int y = 0; y < bild.height(); ++y)
            if (qGray(bild.pixel(x, y)) < 200) return x;
    // A blank page. The upper limit in the test below would accept -1, but the lower limit fails
    // on it.
    return -1;
}

TEST_F(SparplanberichtTest, TabellenPassenInDieSeitenbreite) {
    Form90000& f = Gerechnet(true);
    for (int ansicht : {3, 2}) {
        f.Combo6.ListIndex(ansicht);
        f.Command8.Klicken();
        const double dpi = 40;
        const Seitenformat format = f.VP.Seite(2);
        // Page sizes are in twips, 1440 to the inch, so at 40 dpi one inch of page is 40 pixels.
        // The extra pixel allows for rounding when a line is drawn exactly on the margin.
        const double grenze = (format.Breite() - format.RandRechts) / 1440.0 * dpi + 1;
        for (int s : {1, 2}) {
            const QImage bild = f.VP.Seitenbild(s, dpi);
            EXPECT_LE(RechterRand(bild), grenze) << "view " << ansicht << " page " << s;
            // The second limit keeps the fit from shrinking tables too far: the ink must end
            // within 0.2 inch, here 8 pixels, of the right margin.
            EXPECT_GT(RechterRand(bild), grenze - 0.2 * dpi) << "the widest tables fill the text width";
        }
        // Every cell text whole: the long heading texts and amounts are all there.
        const auto texte = f.VP.Seitentexte(2);
        // Looks for the last column of the first record, the cell that would be lost first if the
        // table were cut off at the right.
        EXPECT_NE(std::find(texte.begin(), texte.end(), f.Grid.TextMatrix(1, f.Grid.Cols() - 1)), texte.end());
    }
}

TEST_F(SparplanberichtTest, ZieleUndDateinamen) {
    Form90000& f = Gerechnet();
    f.Command8.Klicken();
    // gewählt is the name typed into the dialog, datei the file expected on disk, and anfang the
    // first bytes that identify its format.
    struct Fall {
        int ziel;
        std::string gewählt, datei, anfang, filter;
    };
    // A missing extension is added, an existing one is not doubled, and one in capitals ends up in
    // lower case: "Bericht", "Bericht.pdf" and "Bericht.PDF" must each give "Bericht.pdf".
    const std::vector<Fall> fälle = {
        {1, "Bericht", "Bericht.pdf", "%PDF", "Ratenspardateien (*.pdf) |*.pdf"},
        {1, "Bericht.pdf", "Bericht.pdf", "%PDF", "Ratenspardateien (*.pdf) |*.pdf"},
        {1, "Bericht.PDF", "Bericht.pdf", "%PDF", "Ratenspardateien (*.pdf) |*.pdf"},
        {2, "Bericht", "Bericht.rtf", "{\\rtf", "Ratenspardateien (*.rtf) |*.rtf"},
        {3, "Bericht", "Bericht.htm", "<", "Ratenspardateien (*.htm) |*.htm"},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.gewählt + " " + std::to_string(fall.ziel));
        // Three cases share one file name, so the old file has to go first; otherwise the
        // existence check could pass on the export of the case before.
        fs::remove(ausgabe_ / fall.datei);
        f.Combo18.ListIndex(fall.ziel);
        // Stand serves as a version mark of the composed document; comparing it after the export
        // tells whether the document was composed anew.
        const unsigned stand = f.VP.Stand();
        dialoge_.Pfade = {Nach(fall.gewählt)};
        f.Command9.Klicken();
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        // The working directory must still be the data folder after the save, although the chosen
        // path lies elsewhere.
        EXPECT_EQ(fs::current_path(), Daten());
        EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Filter, fall.filter);
        EXPECT_TRUE(dialoge_.Aufrufe.back().Wahl.ÜberschreibenFragen);
        ASSERT_TRUE(fs::exists(ausgabe_ / fall.datei));
        const std::string inhalt = DateiInhalt(ausgabe_ / fall.datei);
        EXPECT_EQ(inhalt.rfind(fall.anfang, 0), 0u);
        // RTF and HTML compose afresh; the PDF converts the document on show.
        EXPECT_EQ(f.VP.Stand() != stand, fall.ziel > 1);
        if (fall.ziel > 1) {
            // The exported file must equal the work file in the data folder byte for byte.
            EXPECT_EQ(inhalt, DateiInhalt(Daten() / (fall.ziel == 2 ? "Zwispei.rtf" : "Zwispei.htm")));
        }
    }
    EXPECT_FALSE(fs::exists(ausgabe_ / "Bericht")) << "no export without its extension";
    EXPECT_TRUE(fs::exists(Daten() / "Zwispei.rtf") && fs::exists(Daten() / "Zwispei.htm")) << "the work files stay";

    // Printer and clipboard use the document on show.
    Druckaufzeichnung drucker;
    const unsigned stand = f.VP.Stand();
    f.Combo18.ListIndex(0);
    f.Command9.Klicken();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    EXPECT_EQ(drucker.Aufträge[0].Seiten, f.VP.Seitenanzahl());
    // Emptied first, so that an image found afterwards can only come from this export.
    QApplication::clipboard()->clear();
    f.Combo18.ListIndex(4);
    f.Command9.Klicken();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(f.VP.Stand(), stand);
    drucker.Bereit = false;
    f.Combo18.ListIndex(0);
    f.Command9.Klicken();
    // Compares the whole list of messages, so it also proves that the printer and clipboard
    // exports before it reported nothing.
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Der Bericht konnte nicht gedruckt werden.\nEs ist kein Drucker eingerichtet."});
}

TEST_F(SparplanberichtTest, FehlschlägeWerdenGemeldetOhneDatei) {
    Form90000& f = Gerechnet();
    f.Command8.Klicken();
    // A target folder that cannot take the file.
    const fs::path fehlt = ausgabe_ / "fehlt";
    for (const auto& [ziel, name] :
         std::vector<std::pair<int, std::string>>{{1, "Bericht.pdf"}, {2, "Bericht.rtf"}, {3, "Bericht.htm"}}) {
        anzeige_.Leeren();
        f.Combo18.ListIndex(ziel);
        dialoge_.Pfade = {(fehlt / name).string()};
        f.Command9.Klicken();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << name;
        // Only the start of the message is fixed, with the file name without its folder; whatever
        // follows it is left open.
        EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht als \"" + name + "\" gespeichert werden.", 0), 0u)
            << anzeige_.Texte()[0];
        EXPECT_FALSE(fs::exists(fehlt / name));
    }
    // A folder without write access (root writes anyway: not tried then).
    if (geteuid() != 0) {
        const fs::path gesperrt = ausgabe_ / "gesperrt";
        fs::create_directories(gesperrt);
        // Read and execute let the owner enter and list the folder, but without the write bit no
        // file can be created in it.
        fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec);
        anzeige_.Leeren();
        f.Combo18.ListIndex(1);
        dialoge_.Pfade = {(gesperrt / "Bericht.pdf").string()};
        f.Command9.Klicken();
        EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
        EXPECT_FALSE(fs::exists(gesperrt / "Bericht.pdf"));
        // The rights are restored and the folder removed because the output folder is expected to
        // be empty further down.
        fs::permissions(gesperrt, fs::perms::owner_all);
        fs::remove(gesperrt);
    }
    // A work file that could not be written stops before the save dialog;
    // the older one is never exported as the new report.
    anzeige_.Leeren();
    // The targets tried above have already opened dialogs; without clearing them the later check
    // for no dialog could not hold.
    dialoge_.Aufrufe.clear();
    // A work file from the RTF export above may still be there, and a directory cannot be created
    // under the name of an existing file.
    fs::remove(Daten() / "Zwispei.rtf");
    // A directory of that name makes it impossible to open the work file for writing.
    fs::create_directories(Daten() / "Zwispei.rtf");
    f.Combo18.ListIndex(2);
    // The path is valid on purpose: if the dialog were asked after all, the export would succeed
    // and the check for an empty output folder would show it.
    dialoge_.Pfade = {Nach("Bericht.rtf")};
    f.Command9.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht für den Export vorbereitet werden.", 0), 0u);
    EXPECT_TRUE(dialoge_.Aufrufe.empty());
    EXPECT_TRUE(fs::is_empty(ausgabe_));
    // A cancelled dialog writes nothing.
    anzeige_.Leeren();
    f.Combo18.ListIndex(3);
    dialoge_.Pfade = {""};
    f.Command9.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_TRUE(fs::is_empty(ausgabe_));
}

// ---- the savings-rate and initial-capital windows -----------------------------------

// A line of the input list as label and value: the label ends at the padding,
// the value is what follows it (a heading has no value).
using Listenzeile = std::pair<std::string, std::string>;

// Splits at the first run of two spaces, so single spaces inside a label or value do no harm:
// "Höhe der Sparrate" stays whole. It stops at the first empty slot, so the tests check the slots
// behind it themselves.
std::vector<Listenzeile> Aufgeteilt(const Sparplanfenster& f) {
    std::vector<Listenzeile> liste;
    for (std::size_t i = 1; i <= kEingabeslots && !f.Eingabezeilen[i].empty(); ++i) {
        const std::string& z = f.Eingabezeilen[i];
        const std::size_t lücke = z.find("  ");
        if (lücke == std::string::npos) {
            liste.emplace_back(z, "");
            continue;
        }
        // Only lines with a value are padded to the full width; a heading without one has left the
        // loop pass already.
        EXPECT_EQ(Zeichenanzahl(z), 113u) << z;
        liste.emplace_back(z.substr(0, lücke), z.substr(z.find_first_not_of(' ', lücke)));
    }
    return liste;
}

// Adds the plan and the expected lists for the two search windows. Füllen enters the plan,
// AbZahlungsweise builds the common tail of both lists, and Ohne takes lines out of it for the
// states that show fewer.
class SuchberichtTest : public SparplanberichtTest {
protected:
    // The fixture's plan with a target of 3000 and every option of the
    // dynamisation on (no adjustment falls within the year, the limits hold
    // nothing).
    static void Füllen(Sparplanfenster& f) {
        // Comes first, since the lines below add to the fixture's values.
        Ausfüllen(f);
        f.Vwert.Text("3000");
        f.Check2.Value(1);
        f.Anzahl.Text("12");
        f.Delta.Text("2,5");
        f.Delta2.Text("5");
        f.Check3.Value(1);
        f.DynAnz.Text("3");
        f.Check4.Value(1);
        f.MaxSparrate.Text("1000");
        f.Check5.Value(1);
        f.MinSparrate.Text("1");
    }
    // The initial-capital window on the same plan at 0 %: 150 a month, so a
    // target of 14145,6 needs 12345,6 at the start.
    static void Füllen(Form99000& f, const char* ziel = "14145,6") {
        // The cast selects the overload for the base window. Without it the call would match this
        // function again through its default argument and recurse without end.
        Füllen(static_cast<Sparplanfenster&>(f));
        // Replaces the values just entered. With no interest the result can be checked by hand: 12
        // × 150 = 1800, and 14145,6 − 1800 = 12345,6.
        f.Betrag.Text("150");
        f.Voru.Text("0");
        f.Vwert.Text(ziel);
    }
    // The lines from "Zahlungsweise" on, which both lists end with, as the
    // window holds them now.
    static std::vector<Listenzeile> AbZahlungsweise(const Sparplanfenster& f, const std::string& ziel,
                                                    const std::string& zins) {
        // The last four values but for their format come straight from the window's labels, so
        // this must be called after the run whose results are expected.
        return {
            {"Zahlungsweise", "Monatlich"},
            {"Dynamisierung der Zahlungen", ""},
            {"Dynamisierung jeweils nach", "12 Zahlungen"},
            {"Veränderung des Zahlungsbetrages", "2,5%"},
            {"Veränderung des Zahlungsbetrages jeweils", "5 \u20ac"},
            {"Begrenzung der Anpassungen auf", "3"},
            {"Begrenzung der maximalen Sparrate: <=", "1.000,00"},
            {"Begrenzung der minimalen Sparrate: >=", "1,00"},
            {"Vermögensendwert", ziel},
            {"am Datum", "31.12.2005"},
            {"Nominalzinssatz", zins},
            {"Verzinsungsmethode", "30/360 Tage : Deutsche Methode"},
            {"Zinsverrechnung", "Jahresende"},
            {"Effektivzinssatzberechnungsmethode", "PAngV2000"},
            {"Effektivzinssatz", f.ezins.Caption() + " %"},
            {"Gesamtzahlungssumme", f.Gesamtzahlungssumme.Caption()},
            {"Gesamtzinsen", f.Geszins.Caption()},
            {"Endvermögen", f.EV.Caption()},
        };
    }
    // Leaves out the lines with these labels.
    static std::vector<Listenzeile> Ohne(std::vector<Listenzeile> liste, const std::vector<std::string>& labels) {
        // Removes by exact label, and every line that carries it: "am Datum" occurs twice in the
        // savings-rate list, so naming it would drop both dates.
        std::erase_if(liste, [&](const Listenzeile& z) {
            return std::find(labels.begin(), labels.end(), z.first) != labels.end();
        });
        return liste;
    }
    static inline const std::vector<std::string> kDynamisierungszeilen = {
        "Dynamisierung der Zahlungen", "Dynamisierung jeweils nach", "Veränderung des Zahlungsbetrages",
        "Veränderung des Zahlungsbetrages jeweils", "Begrenzung der Anpassungen auf",
        "Begrenzung der maximalen Sparrate: <=", "Begrenzung der minimalen Sparrate: >="};
    static inline const std::vector<std::string> kEffektivzinszeilen = {"Effektivzinssatzberechnungsmethode",
                                                                        "Effektivzinssatz"};
};

TEST_F(SuchberichtTest, EingabenlisteDerSparrate) {
    Form94000& f = Öffnen<Form94000>();
    Füllen(f);
    f.Command6.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    // The full list below contains the effective rate, and the window lists it only while this
    // label is shown.
    ASSERT_FALSE(f.ezins.isHidden());
    std::vector<Listenzeile> voll = {
        {"Mandant", f.Combo3.Text()},
        {"Anfangsvermögen", "1.000,00"},
        {"am Datum", "01.01.2005"},
        {"Datum nächste Sparrate", "31.01.2005"},
    };
    for (Listenzeile& z : AbZahlungsweise(f, "3.000,00", "3,00")) voll.push_back(std::move(z));
    // Formatted like the amounts in the list, so that the text comparison in the loop would really
    // find the instalment if it were listed.
    const std::string rate = Formatieren(f.Sparrate(), "###,0.00");

    struct Fall {
        const char* Name;
        std::function<void()> Ändern;
        std::vector<Listenzeile> Zeilen;
    };
    // The order counts, because all cases change the same window. They expect 22 lines, then 22 −
    // 7 = 15, then 15 − 2 = 13.
    const std::vector<Fall> fälle = {
        {"every option on, the rate shown: 22 lines", [] {}, voll},
        // The limit boxes do not matter without the dynamisation.
        {"dynamisation off", [&] { f.Check2.Value(0); }, Ohne(voll, kDynamisierungszeilen)},
        {"the rate hidden: the totals follow the crediting",
         [&] {
             f.Check2.Value(0);
             f.ezins.Visible(false);
         },
         Ohne(Ohne(voll, kDynamisierungszeilen), kEffektivzinszeilen)},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.Name);
        fall.Ändern();
        f.Eingabenliste();
        const auto liste = Aufgeteilt(f);
        EXPECT_EQ(liste, fall.Zeilen);
        // Slots count from 1, so the first one behind the list is its size plus 1. This catches
        // lines left over from the longer list of the case before.
        for (std::size_t i = fall.Zeilen.size() + 1; i <= kEingabeslots; ++i) EXPECT_TRUE(f.Eingabezeilen[i].empty());
        // The instalment found is in the statement only.
        for (const Listenzeile& z : liste) EXPECT_NE(z.second, rate) << z.first;
    }
    // Four lines of its own and 18 from the common tail.
    EXPECT_EQ(voll.size(), 22u);
}

TEST_F(SuchberichtTest, EingabenlisteDesAnfangskapitals) {
    Form99000& f = Öffnen<Form99000>();
    f.Eingabenliste();
    ASSERT_GE(Aufgeteilt(f).size(), 2u);
    EXPECT_EQ(Aufgeteilt(f)[1], (Listenzeile{"Anfangskapital", "0,00"})) << "no search yet";

    // Builds the expected list when called, so the totals in it are those of the latest run. Five
    // lines of its own and 18 common ones make 23.
    const auto liste = [&](const std::string& anfangskapital, const std::string& ziel) {
        std::vector<Listenzeile> l = {
            {"Mandant", f.Combo3.Text()},
            {"Anfangskapital", anfangskapital},
            {"Datum Anfangskapital", "01.01.2005"},
            {"Datum nächste Sparrate", "31.01.2005"},
            {"Höhe der Sparrate", "150"},  // as typed, not 150,00
        };
        for (Listenzeile& z : AbZahlungsweise(f, ziel, "0,00")) l.push_back(std::move(z));
        return l;
    };
    Füllen(f);
    f.Command6.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    f.Eingabenliste();
    EXPECT_EQ(Aufgeteilt(f), liste("12.345,60", "14.145,60"));
    EXPECT_EQ(Aufgeteilt(f).size(), 23u);
    // The label is padded to 60 characters and the value set to the right in the next 53: 46 + 44
    // = 90 spaces, and 14 + 90 + 9 = 113.
    EXPECT_EQ(f.Eingabezeilen[2], "Anfangskapital" + std::string(60 - 14 + 53 - 9, ' ') + "12.345,60");
    for (std::size_t i = 24; i <= kEingabeslots; ++i) EXPECT_TRUE(f.Eingabezeilen[i].empty());

    // A target the instalments reach alone: the initial capital found is 0.
    Füllen(f, "1800");
    f.Command6.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    f.Eingabenliste();
    // 12 × 150 = 1800 is already the whole target at 0 %, so nothing is needed at the start.
    EXPECT_EQ(Aufgeteilt(f), liste("0,00", "1.800,00"));

    // A search that fails (a rate whose monthly statement over 150 years
    // overflows at the first start point) leaves the last value it tried,
    // not the last one found.
    Füllen(f);
    // A successful search first, so that 12.345,60 is the last value found. Only then can the
    // check below tell it from the value last tried.
    f.Command6.Klicken();
    f.Anfdatum.Text("01.01.1900");
    f.ratdatum1.Text("31.01.1900");
    f.Voru.Text("999");
    f.Enddatum.Text("31.12.2049");
    f.Combo4.ListIndex(0);
    // Cleared before the failing run, so that exactly its one message is compared.
    anzeige_.Leeren();
    f.Command6.Klicken();
    ASSERT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    f.Eingabenliste();
    const auto l = Aufgeteilt(f);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], (Listenzeile{"Anfangskapital", "0,00"})) << "the first start point";
    // The 23 lines of a successful search less the two of the effective rate.
    EXPECT_EQ(l.size(), 21u) << "no effective rate after a failed search";
}

}  // namespace
}  // namespace voru::test
