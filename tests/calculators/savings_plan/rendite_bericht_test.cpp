// The yield window's report: its 22-line input list, the statement pages
// with their caption row, the page width, and the export with its failures.

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "calculators/savings_plan/rendite_hilfe.h"
#include "engines/windows1252.h"
#include "hilfe/dateidialoge.h"
#include "platform/bericht.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// Drives the yield window through its fields and buttons and checks the report that results.
// Command8 composes the pages in f.VP, the input list on page 1 and the statement from page 2 on;
// Command9 exports them in the format chosen in Combo18. The file dialogs are answered from
// dialoge_.Pfade, so a test sets the path before it exports. Messages gather in anzeige_, which a
// test clears before it counts new ones.
class RenditeberichtTest : public Renditerechner {
protected:
    void SetUp() override {
        Renditerechner::SetUp();
        // A subfolder of its own keeps exported files apart from working files such as Zwispei.htm
        // in the data folder.
        ausgabe_ = ordner_.Pfad() / "Ausgabe";
        fs::create_directories(ausgabe_);
        dialoge_.Wegordner = ausgabe_;
    }
    static std::vector<std::string> Zeilen(const Sparplanfenster& f) {
        std::vector<std::string> z;
        // Slots count from 1 and reading stops at the first empty one, so z[i] in the tests is
        // slot i + 1. A line behind a gap would not be returned, hence the separate check of the
        // slots from 22 on.
        for (std::size_t i = 1; i <= kEingabeslots && !f.Eingabezeilen[i].empty(); ++i) z.push_back(f.Eingabezeilen[i]);
        return z;
    }
    // With start position 0, rfind can match only at the beginning and does not search the rest of
    // the line.
    static bool Beginnt(const std::string& zeile, const std::string& anfang) { return zeile.rfind(anfang, 0) == 0; }
    static bool Endet(const std::string& zeile, const std::string& ende) {
        // The length test has to come first: the sizes are unsigned, so for a shorter line the
        // difference would wrap and compare would throw.
        return zeile.size() >= ende.size() && zeile.compare(zeile.size() - ende.size(), ende.size(), ende) == 0;
    }
    std::string Nach(const std::string& name) const { return (ausgabe_ / name).string(); }

    Dateidialoge dialoge_;
    fs::path ausgabe_;
};

TEST_F(RenditeberichtTest, EingabenlisteMitDynamisierungUndOhne) {
    // Not Gesucht(), which would solve the plan with the values of Füllen and before the
    // dynamisation fields are set.
    Form92000& f = Laden92();
    Füllen(f);
    f.AnfVermögen.Text("10000");
    f.Vermendwert.Text("20000");
    f.Check2.Value(1);
    f.Anzahl.Text("12");
    f.Delta.Text("2");
    f.Delta2.Text("0");
    f.Check4.Value(1);
    f.MaxSparrate.Text("200");
    f.Check5.Value(1);
    f.MinSparrate.Text("50");
    f.TabStrip1.Auswählen(2);
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    f.Eingabenliste();
    auto z = Zeilen(f);
    const std::vector<std::string> beschriftungen = {
        "Mandant", "Anfangsvermögen", "am Datum", "Datum nächste Sparrate", "Höhe der Sparrate", "Zahlungsweise",
        "Dynamisierung jeweils nach ", "Veränderung des Zahlungsbetrages jeweils",
        "Veränderung des Zahlungsbetrages jeweils", "Begrenzung der maximalen Sparrate: <=",
        "Begrenzung der minimalen Sparrate: >=", "Verzinsungsmethode", "Zinsverrechnung", "Vermögensendwert",
        "am Datum", "Effektivzinssatzberechnungsmethode", "Effektivzinssatz", "Nominalzins", "Gesamtzahlungssumme",
        "Gesamtzinsen", "Endvermögen"};
    // An assertion that ends the test, because the loop below indexes beschriftungen by the size
    // of z.
    ASSERT_EQ(z.size(), 21u);
    for (std::size_t i = 0; i < z.size(); ++i) {
        // The added blank rules out a longer caption that merely starts the same. Repeated
        // captions, such as 7 and 8 or 2 and 14, are told apart only by the endings checked
        // further down.
        EXPECT_TRUE(Beginnt(z[i], beschriftungen[i] + " ")) << i << ": " << z[i];
        // Counted in characters: umlauts and the euro sign take several bytes in UTF-8, so size()
        // would differ from line to line.
        EXPECT_EQ(Zeichenanzahl(z[i]), 113u) << i;
    }
    for (std::size_t i = 22; i <= kEingabeslots; ++i) EXPECT_TRUE(f.Eingabezeilen[i].empty()) << i;
    EXPECT_TRUE(Endet(z[1], " 10.000,00"));
    EXPECT_TRUE(Endet(z[2], " 01.01.2005"));
    EXPECT_TRUE(Endet(z[6], " 12 Zahlungen"));
    EXPECT_TRUE(Endet(z[7], " 2%")) << "no blank before the per cent sign";
    EXPECT_TRUE(Endet(z[8], " 0 \u20ac"));
    EXPECT_TRUE(Endet(z[9], " 200,00"));
    EXPECT_TRUE(Endet(z[13], " 20.000,00"));
    EXPECT_TRUE(Endet(z[14], " 31.12.2009"));
    EXPECT_TRUE(Endet(z[15], " PAngV2000"));
    EXPECT_TRUE(Endet(z[16], " " + f.ezins.Caption() + " %"));
    EXPECT_TRUE(Endet(z[17], " " + f.Nzins.Caption() + " %"));
    EXPECT_TRUE(Endet(z[20], " " + f.EV.Caption()));

    // Without dynamisation the ticked limits go too and the rest moves up;
    // the fields are read as they stand now, the statement stays that of the
    // search.
    f.Check2.Value(0);
    // Changed after the search on purpose: the input list must show 150,00 while the statement on
    // page 2 keeps its instalments of 100,00.
    f.Betrag.Text("150");
    f.Combo6.ListIndex(0);
    f.Command8.Klicken();
    z = Zeilen(f);
    // The five dynamisation lines, z[6] to z[10], drop out: 21 - 5 = 16, and "Verzinsungsmethode"
    // moves from index 11 to 6. The count also proves that slot 17 was emptied and holds no line
    // of the longer list.
    ASSERT_EQ(z.size(), 16u);
    EXPECT_TRUE(Beginnt(z[6], "Verzinsungsmethode "));
    EXPECT_TRUE(Endet(z[4], " 150,00"));
    const auto seite2 = f.VP.Seitentexte(2);
    EXPECT_NE(std::find(seite2.begin(), seite2.end(), "100,00"), seite2.end());
    EXPECT_EQ(std::find(seite2.begin(), seite2.end(), "150,00"), seite2.end());
    const auto seite1 = f.VP.Seitentexte(1);
    ASSERT_FALSE(seite1.empty());
    EXPECT_EQ(seite1.front(), z[0]);

    // A data-set name longer than the value column loses its value.
    const std::string name53(53, 'x');
    f.Combo3.Text(name53);
    f.Eingabenliste();
    EXPECT_TRUE(Endet(f.Eingabezeilen[1], name53));
    f.Combo3.Text(name53 + "y");
    f.Eingabenliste();
    // Compared whole: with 54 characters the caption stands alone, without the padding to 113.
    EXPECT_EQ(f.Eingabezeilen[1], "Mandant");
}

TEST_F(RenditeberichtTest, StaffelseitenMitKopfzeile) {
    Form92000& f = Gesucht();
    // Kurzform: five columns, zoom 75, 10 points; its hidden row prints empty.
    f.Command8.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 5);
    EXPECT_FALSE(f.Tabellendruck);
    EXPECT_DOUBLE_EQ(f.VP.Zoom(), 75);
    EXPECT_DOUBLE_EQ(f.VP.Schriftgröße(), 10);
    EXPECT_EQ(f.VP.Schriftname(), "Arial");
    const int seiten = f.VP.Seitenanzahl();
    ASSERT_GE(seiten, 4) << "the input list and three statement pages";
    const auto eins = f.VP.Seitentexte(1);
    EXPECT_EQ(std::count(eins.begin(), eins.end(), "Datum"), 0);
    const std::vector<std::string> kurz = {"Datum", "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"};
    for (int s = 2; s <= seiten; ++s) {
        const auto t = f.VP.Seitentexte(s);
        // At least one text must follow the five captions, so a page with nothing but the caption
        // row fails; it also keeps begin() + 5 within the list.
        ASSERT_GE(t.size(), 6u) << s;
        EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 5), kurz) << s;
        EXPECT_EQ(std::count(t.begin(), t.end(), "Datum"), 1) << s;
    }
    // Indices 0 to 4 are the captions, 5 is the date and 6 the "Vorgang" of the first visible row.
    // The hidden row adds no text, or this index would shift.
    EXPECT_EQ(f.VP.Seitentexte(2)[6], "Anfangsvermögen");

    // "Detailansicht 3": 15 columns in Arial 7, all 15 captions on each page.
    f.Combo6.ListIndex(3);
    // Choosing another view does not replace the composed pages by itself; the click composes them
    // anew.
    f.Command8.Klicken();
    EXPECT_DOUBLE_EQ(f.VP.Zoom(), 65);
    EXPECT_DOUBLE_EQ(f.VP.Schriftgröße(), 7);
    EXPECT_FALSE(f.VP.Fett());
    const std::vector<std::string> kopf = {"Datum",
                                           "Vorgang",
                                           "Voru1(+) bis (t+1)",
                                           "Voru2(+) bis (t+1)",
                                           "Guthabenlinie bis (t+1)",
                                           "Voru1(-) bis (t+1)",
                                           "Voru2(-) bis (t+1)",
                                           "Kreditlinie bis (t+1)",
                                           "Basis für Zinssatz2",
                                           "Betrag (t)",
                                           "Tage bis (t+1)",
                                           "Zinsen bis (t+1)",
                                           "Zinsgutschrift (t)",
                                           "kumulierte Zinsen bis (t+1)",
                                           "Kontostand (t)"};
    ASSERT_GE(f.VP.Seitenanzahl(), 4);
    int konditionen = 0;
    for (int s = 2; s <= f.VP.Seitenanzahl(); ++s) {
        const auto t = f.VP.Seitentexte(s);
        ASSERT_GE(t.size(), 16u) << s;
        EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 15), kopf) << s;
        konditionen += static_cast<int>(std::count(t.begin(), t.end(), "Konditionenänderung"));
    }
    // Summed over the statement pages: the condition row, hidden in the Kurzform, is printed once
    // and not repeated like the captions.
    EXPECT_EQ(konditionen, 1);
    // After 15 captions, index 15 is the date and 16 the "Vorgang", so the condition row comes
    // first.
    EXPECT_EQ(f.VP.Seitentexte(2)[16], "Konditionenänderung");
}

// The rightmost inked column of a page image.
int RechterRand(const QImage& bild) {
    // Scans from the right edge inwards, so the first hit is the answer. Grey runs from 0 for
    // black to 255 for white; below 200 counts as ink, which leaves out faint smoothing at the
    // edges of letters. A page without ink gives -1.
    for (int x = bild.width() - 1; x >= 0; --x)
        for (int y = 0; y < bild.height(); ++y)
            if (qGray(bild.pixel(x, y)) < 200) return x;
    return -1;
}

TEST_F(RenditeberichtTest, NichtsÜberDenRechtenRand) {
    Form92000& f = Gesucht();
    for (int ansicht : {3, 2, 0}) {
        f.Combo6.ListIndex(ansicht);
        f.Command8.Klicken();
        const double dpi = 40;
        const Seitenformat format = f.VP.Seite(2);
        // Page measures are in 1440ths of an inch, so at 40 dpi one pixel covers 36 units. The
        // extra pixel allows for rounding.
        const double grenze = (format.Breite() - format.RandRechts) / 1440.0 * dpi + 1;
        for (int s : {1, 2, 3}) EXPECT_LE(RechterRand(f.VP.Seitenbild(s, dpi)), grenze) << ansicht << " " << s;
        // The last column's texts whole.
        const auto t = f.VP.Seitentexte(2);
        // find compares complete strings, so a text cut short or broken into two would not match
        // the grid cell.
        EXPECT_NE(std::find(t.begin(), t.end(), f.Grid.TextMatrix(1, f.Grid.Cols() - 1)), t.end()) << ansicht;
    }
}

TEST_F(RenditeberichtTest, ExportUndSeineFehlschläge) {
    Form92000& f = Gesucht();
    f.Command8.Klicken();
    struct Fall {
        // The index in Combo18: 1 is PDF, 2 RTF and 3 HTML. The name chosen in the dialog and the
        // file expected differ where the extension has to be added: "Bericht" becomes
        // "Bericht.pdf", while "Bericht.pdf" stays as it is.
        int ziel;
        std::string gewählt, datei, anfang;
    };
    const std::vector<Fall> fälle = {
        {1, "Bericht", "Bericht.pdf", "%PDF"},
        {1, "Bericht.pdf", "Bericht.pdf", "%PDF"},
        {2, "Bericht", "Bericht.rtf", "{\\rtf"},
        {3, "Bericht.htm", "Bericht.htm", "<"},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.gewählt);
        // The first two cases write the same file; without this, the second could pass on what the
        // first left behind.
        fs::remove(ausgabe_ / fall.datei);
        f.Combo18.ListIndex(fall.ziel);
        dialoge_.Pfade = {Nach(fall.gewählt)};
        f.Command9.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        // Working files are opened by bare names, so a changed current folder would send later
        // reads and writes elsewhere.
        EXPECT_EQ(fs::current_path(), Daten()) << "the data folder current again";
        EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Filter,
                  std::string("Ratenspardateien (*.") + (fall.ziel == 1 ? "pdf) |*.pdf" : fall.ziel == 2 ? "rtf) |*.rtf" : "htm) |*.htm"));
        ASSERT_TRUE(fs::exists(ausgabe_ / fall.datei));
        EXPECT_EQ(DateiInhalt(ausgabe_ / fall.datei).rfind(fall.anfang, 0), 0u);
    }

    // A copy that fails says so and leaves no file.
    anzeige_.Leeren();
    f.Combo18.ListIndex(2);
    // The folder "fehlt" does not exist, which makes the copy fail; the export must not create it
    // either.
    dialoge_.Pfade = {(ausgabe_ / "fehlt" / "Bericht.rtf").string()};
    f.Command9.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_TRUE(Beginnt(anzeige_.Texte()[0], "Der Bericht konnte nicht als \"Bericht.rtf\" gespeichert werden."))
        << anzeige_.Texte()[0];
    EXPECT_FALSE(fs::exists(ausgabe_ / "fehlt"));

    // A report composed without the working file never exports the one that
    // an earlier report (of any window) left in the data folder.
    f.Combo18.ListIndex(1);
    // Composed with PDF as the target, so this report has no HTML working file of its own.
    f.Command8.Klicken();
    {
        // The inner block closes the stream, so the stale file is complete on disk before the
        // export runs.
        std::ofstream alt(Daten() / "Zwispei.htm", std::ios::binary | std::ios::trunc);
        alt << "<html>older report</html>";
    }
    fs::remove(ausgabe_ / "Alt.htm");
    anzeige_.Leeren();
    // Emptied so that the later check shows the export giving up before it asks for a file name.
    dialoge_.Aufrufe.clear();
    f.Combo18.ListIndex(3);
    // A path is supplied all the same: should the export go on, Alt.htm would appear and the last
    // check would catch it.
    dialoge_.Pfade = {Nach("Alt.htm")};
    // Called directly, not through Command9, so that the report composed for PDF is the one put to
    // the HTML export.
    f.Exportieren();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_TRUE(Beginnt(anzeige_.Texte()[0], "Der Bericht konnte nicht für den Export vorbereitet werden."));
    EXPECT_TRUE(dialoge_.Aufrufe.empty());
    EXPECT_FALSE(fs::exists(ausgabe_ / "Alt.htm"));
}

// Pictures of the results in each view, the chart and the preview, and the
// exports, to look at (VORU_BILDER names the folder).
TEST_F(RenditeberichtTest, BilderUndDateien) {
    const char* ziel = std::getenv("VORU_BILDER");
    // Ends the test here, before a window is opened.
    if (!ziel) GTEST_SKIP() << "VORU_BILDER not set";
    const fs::path ordner(ziel);
    Form92000& f = Gesucht();
    const auto bild = [&](const std::string& name) {
        // Runs the event loop for a moment so that pending repaints are done before the window is
        // grabbed.
        QTest::qWait(150);
        f.grab().save(QString::fromStdString((ordner / ("rendite_" + name + ".png")).string()));
    };
    for (int ansicht : {0, 1, 2, 3}) {
        f.Combo6.ListIndex(ansicht);
        bild("ansicht" + std::to_string(ansicht));
    }
    f.Command4.Klicken();
    bild("grafik");
    dialoge_.Wegordner = ordner;
    const auto exportieren = [&](int ansicht, int art, const std::string& name) {
        f.Combo6.ListIndex(ansicht);
        // The view has to be chosen before this click, since the pages are composed from it;
        // target and path are needed only by the export.
        f.Command8.Klicken();
        f.Combo18.ListIndex(art);
        dialoge_.Pfade = {(ordner / name).string()};
        f.Command9.Klicken();
    };
    exportieren(0, 1, "rendite_kurzform.pdf");
    bild("vorschau_kurzform");
    exportieren(3, 1, "rendite_detail3.pdf");
    bild("vorschau_detail3");
    exportieren(3, 2, "rendite_detail3.rtf");
    exportieren(3, 3, "rendite_detail3.htm");
    // One check covers the four exports, because messages add up and nothing clears them in
    // between.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
}

}  // namespace
}  // namespace voru::test
