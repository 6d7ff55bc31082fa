// The printed report: the input block, the statement table with its caption
// row on every page, the derivation print, and the five output targets.

#include <QClipboard>
#include <QSignalBlocker>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "calculators/common/staffellauf.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/berichtszeile.h"
#include "platform/bericht.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// Adds to the form fixture an empty export folder, file dialogs with prepared answers, and helpers
// that fill the grid and the interest file directly, so the report can be tested without a
// calculation.
class BerichtTest : public ZinsstaffelTest {
protected:
    void SetUp() override {
        ZinsstaffelTest::SetUp();
        ausgabe_ = ordner_.Pfad() / "Ausgabe";
        // The folder starts out empty, which lets the tests on cancelled and failed exports show
        // with is_empty that nothing was left behind.
        fs::create_directories(ausgabe_);
        dialoge_.Wegordner = ausgabe_;
    }

    // The grid as a view leaves it: the view selected (without building it
    // from a statement file) and `zeilen` data rows, the row number in the
    // "Vorgang" column.
    static void Raster(Form48000& f, int ansicht, int zeilen, int spalten) {
        {
            // Blocks the signal of the selection for this inner block only. Without it, choosing a
            // view would rebuild the grid from the statement file and undo the purpose of this
            // helper.
            const QSignalBlocker still(&f.Combo4);
            f.Combo4.ListIndex(ansicht);
        }
        f.Grid.Cols(spalten);
        // The extra row is the caption row, which is why data is written from row 1 and
        // Anzeigezeilen is set to the number without it.
        f.Grid.Rows(zeilen + 1);
        for (int i = 1; i <= zeilen; ++i) {
            f.Grid.TextMatrix(i, 0, "15.03.2009");
            // The number in the text identifies each row in the finished report, so tests can find
            // rows that were lost, repeated or moved.
            f.Grid.TextMatrix(i, 1, "Zeile " + std::to_string(i));
            for (int j = 2; j < spalten; ++j) f.Grid.TextMatrix(i, j, "1.234,56");
        }
        f.Anzeigezeilen = static_cast<std::int16_t>(zeilen);
    }

    static void Zinssätze(int anzahl) {
        // Removes the old file first. Otherwise a run with fewer rates than the one before would
        // still find the surplus records at its end.
        DateiLöschen(kZinsdatei);
        Satzdatei k(kZinsdatei, Staffelsatz::kLänge);
        for (int i = 1; i <= anzahl; ++i) {
            Staffelsatz s = Staffelzeile(2, "01.01.2009", 0, 0);
            s.Guthabenzins1 = 2.5f;
            s.Guthabenzins2 = 3.0f;
            s.Kreditzins1 = 9.75f;
            s.Kreditzins2 = 11.0f;
            StaffelsatzSchreiben(k, i, s);
        }
        // Closed here so that the form reads a complete file; the tests also count open files
        // afterwards.
        k.Schließen();
    }

    // The texts of every page from `von` on, joined per page.
    static std::vector<std::vector<std::string>> Seiten(const Bericht& vp, int von = 1) {
        std::vector<std::vector<std::string>> seiten;
        for (int s = von; s <= vp.Seitenanzahl(); ++s) seiten.push_back(vp.Seitentexte(s));
        return seiten;
    }

    std::string Nach(const std::string& name) const { return (ausgabe_ / name).string(); }

    Dateidialoge dialoge_;
    fs::path ausgabe_;
};

// Counts texts that are equal as a whole, so "Datum" inside a longer text is not counted as a
// caption.
int Anzahl(const std::vector<std::string>& texte, const std::string& text) {
    return static_cast<int>(std::count(texte.begin(), texte.end(), text));
}

// The list grows by one line for each rate until it would reach 400. With 391 rates it has 8 + 391
// = 399 lines. With 392 the last line is already the notice, so the 392nd rate is not printed
// although a list of exactly 400 lines would have held it.
TEST_F(BerichtTest, EingabenlisteHöchstens400Zeilen) {
    Form48000& f = Laden();
    // 8 lines before the rates: project, three settings, three totals, heading.
    for (const auto& [sätze, zeilen, weitere] :
         std::vector<std::tuple<int, int, bool>>{{2, 10, false}, {391, 399, false}, {392, 400, true}, {1000, 400, true}}) {
        Zinssätze(sätze);
        f.Eingabenliste();
        EXPECT_EQ(f.Eingabezeilenzahl, zeilen) << sätze;
        ASSERT_EQ(f.Eingabezeilen.size(), static_cast<std::size_t>(zeilen)) << sätze;
        EXPECT_EQ(f.Eingabezeilen.back() == "... und weitere Zinsdaten", weitere) << sätze;
        if (weitere) {
            EXPECT_EQ(f.Eingabezeilen[398].rfind("01.01.2009", 0), 0u) << sätze;
        }
    }
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    EXPECT_EQ(f.Eingabezeilen[7],
              "Zinsdaten                Guthabenzins1         Guthabenzins2          Kreditzins1          Kreditzins2");
    EXPECT_EQ(f.Eingabezeilen[8],
              "01.01.2009                   2,50000 %             3,00000 %            9,75000 %           11,00000 %")
        << "each rate ends under the end of its heading";
    std::string wert = "Jahresende", zeile;
    ZeileFormatieren(49, 53, "Zinsverrechnung", wert, 2, 0, zeile);
    EXPECT_EQ(f.Eingabezeilen[1], Beschnitten(zeile));
    EXPECT_EQ(f.Eingabezeilen[1].size(), 102u);
}

TEST_F(BerichtTest, EffektivzinsZeilenNurNachEinerBerechnung) {
    Form48000& f = Laden();
    f.Projekt.Caption("  Konto  ");
    f.Eingabenliste();
    EXPECT_EQ(f.Eingabezeilen[0], "Konto");
    // No rates were written, so only the eight fixed lines remain; the heading of the rates stays
    // even without any below it.
    EXPECT_EQ(f.Eingabezeilenzahl, 8);
    f.ezins.Caption("6,12345");
    f.Eingabenliste();
    // A calculated effective rate adds two lines, 8 + 2 = 10. They go in after the project and the
    // three settings, at index 4 and 5, and move the totals down.
    ASSERT_EQ(f.Eingabezeilenzahl, 10);
    EXPECT_EQ(f.Eingabezeilen[4].rfind("Effektivzinssatzberechnungsmethode", 0), 0u);
    // Both expected endings, "PAngV2000" and "6,12345 %", are nine characters long, so the
    // comparison covers the right-aligned value alone.
    EXPECT_EQ(f.Eingabezeilen[4].substr(f.Eingabezeilen[4].size() - 9), "PAngV2000");
    // The blank after the word matters: without it the line naming the method, which begins with
    // the same letters, would match as well.
    EXPECT_EQ(f.Eingabezeilen[5].rfind("Effektivzinssatz ", 0), 0u);
    EXPECT_EQ(f.Eingabezeilen[5].substr(f.Eingabezeilen[5].size() - 9), "6,12345 %");
}

TEST_F(BerichtTest, KopfzeileAufJederSeiteDerStaffel) {
    struct Fall {
        int ansicht, spalten;
        double zoom;
        std::vector<std::string> köpfe;
    };
    // The report has captions of its own. They match the grid in the short view, but view 2 prints
    // "Zinsgutschrift t" and view 3 shortens the rate columns. The zoom of the preview depends on
    // the view too: 75 for the short one and 65 for the wider ones.
    const std::vector<Fall> fälle = {
        {0, 5, 75, {"Datum", "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"}},
        {2, 8, 65, {"Datum", "Vorgang", "Betrag (t)", "Tage bis (t+1)", "Zinsen bis (t+1)", "Zinsgutschrift t",
                    "kumulierte Zinsen bis (t+1)", "Kontostand"}},
        {3, 15, 65, {"Datum", "Vorgang", "Voru1(+) bis (t+1)", "Voru2(+) bis (t+1)", "Guthabenlinie bis (t+1)",
                     "Voru1(-) bis (t+1)", "Voru2(-) bis (t+1)", "Kreditlinie bis (t+1)", "Basis für Zinssatz2",
                     "Betrag (t)", "Tage bis (t+1)", "Zinsen bis (t+1)", "Zinsgutschrift (t)",
                     "kumulierte Zinsen bis (t+1)", "Kontostand (t)"}},
    };
    Form48000& f = Laden();
    // Enough rows for at least three statement pages, so there are page breaks at which the
    // caption row has to be repeated.
    constexpr int zeilen = 120;
    for (const Fall& fall : fälle) {
        Raster(f, fall.ansicht, zeilen, fall.spalten);
        f.Command13.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        EXPECT_EQ(f.Frame.Vorderster(), 7);
        EXPECT_EQ(f.Tabellenart, 1);
        // The repetition of the caption row is switched off again once the table is finished; left
        // on, it would carry over to pages that do not belong to the statement.
        EXPECT_FALSE(f.KopfWiederholen);
        EXPECT_EQ(f.Berichtsspalten, fall.spalten);
        EXPECT_EQ(f.VP.Zoom(), fall.zoom);
        EXPECT_EQ(f.VP.Seite(1).Ausrichtung, Seitenausrichtung::Querformat);
        EXPECT_EQ(f.VP.Seite(1).RandLinks, 500);
        EXPECT_EQ(f.VP.Seite(1).RandRechts, 500);

        const auto seiten = Seiten(f.VP);
        ASSERT_GE(seiten.size(), 4u) << "the input page and at least three statement pages, view " << fall.ansicht;
        EXPECT_EQ(Anzahl(seiten[0], "Datum"), 0) << "the input block has no caption row";
        std::vector<std::string> vorgänge;
        for (std::size_t s = 1; s < seiten.size(); ++s) {
            const auto& t = seiten[s];
            ASSERT_GE(t.size(), fall.köpfe.size());
            // The texts come in the order they were set, so comparing the first ones proves that
            // the caption row stands at the top of the page, before any data.
            EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + static_cast<long>(fall.köpfe.size())), fall.köpfe)
                << "view " << fall.ansicht << ", page " << s + 1 << " begins with the caption row";
            EXPECT_EQ(Anzahl(t, "Datum"), 1) << "view " << fall.ansicht << ", page " << s + 1;
            EXPECT_EQ(f.VP.Seite(static_cast<int>(s) + 1).Ausrichtung, Seitenausrichtung::Querformat);
            // Collects the numbered rows over all pages. Their count and order together show that
            // no page break drops a row, prints it twice or moves it.
            for (const auto& text : t)
                if (text.rfind("Zeile ", 0) == 0) vorgänge.push_back(text);
        }
        ASSERT_EQ(vorgänge.size(), static_cast<std::size_t>(zeilen)) << "every grid row once, view " << fall.ansicht;
        for (int i = 0; i < zeilen; ++i) EXPECT_EQ(vorgänge[i], "Zeile " + std::to_string(i + 1));
    }
}

TEST_F(BerichtTest, StaffelEndetMitIhrerLetztenDatenzeile) {
    Form48000& f = Laden();
    constexpr int daten = 60;
    Raster(f, 0, daten, 5);
    f.Command13_Click();
    // Serves as the measure for the second run, which has the same data and must not need more
    // pages.
    const int seiten = f.VP.Seitenanzahl();
    // The short view leaves a row empty for each condition change: more than
    // a page of them below the data.
    constexpr int leer = 80;
    // Now 60 rows of data are followed by 80 empty ones, with the row count raised to 140 to
    // match. Printing them all would add at least a page.
    f.Grid.Rows(daten + leer + 1);
    f.Anzeigezeilen = daten + leer;
    f.Command13_Click();
    EXPECT_EQ(f.VP.Seitenanzahl(), seiten);
    EXPECT_EQ(Anzahl(f.VP.Seitentexte(f.VP.Seitenanzahl()), "Zeile " + std::to_string(daten)), 1)
        << "the last page holds the last row of data";
}

TEST_F(BerichtTest, OhneAnsichtBleibtDieStaffelseiteLeer) {
    Form48000& f = Laden();
    // An index of -1 means that no view is selected. The grid holds 30 rows all the same, so the
    // empty page comes from the missing selection and not from missing data.
    Raster(f, -1, 30, 5);
    f.Command13_Click();
    ASSERT_EQ(f.VP.Seitenanzahl(), 2);
    EXPECT_TRUE(f.VP.Seitentexte(2).empty());
}

TEST_F(BerichtTest, HerleitungMitKopfzeileAufJederSeite) {
    Form48000& f = Laden();
    f.Projekt.Caption("Konto");
    // The blanks around the rate and the later title line belong together: the title must contain
    // "5,12345 %" without them.
    f.ezins.Caption(" 5,12345 ");
    constexpr int zeilen = 90;
    f.Grid1.Cols(6);
    f.Grid1.Rows(zeilen + 1);
    for (int i = 1; i <= zeilen; ++i) {
        f.Grid1.TextMatrix(i, 0, "01.01.2009");
        f.Grid1.TextMatrix(i, 1, "Fluss " + std::to_string(i));
    }
    f.Herleitungszeilen = zeilen;
    f.EffzinsDrucken.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 7);
    EXPECT_EQ(f.Tabellenart, 2);
    EXPECT_EQ(f.VP.Zoom(), 75);
    const auto seiten = Seiten(f.VP);
    ASSERT_GE(seiten.size(), 2u);
    int flüsse = 0;
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        const auto& t = seiten[s];
        // Seven texts are the title line and the six captions, which have to be present on every
        // page before any data.
        ASSERT_GE(t.size(), 7u);
        EXPECT_EQ(t[0], "Effektivzinssatzberechnungsmethode PAngV2000 : 5,12345 %    *    Konto") << "page " << s + 1;
        EXPECT_EQ(std::vector<std::string>(t.begin() + 1, t.begin() + 7),
                  (std::vector<std::string>{"Datum", "Betrag", "Faktor", "Vermögensendwert",
                                            "kumulierter Vermögensendwert", "kumulierte Zahlungen"}))
            << "page " << s + 1;
        // The comparison yields 0 or 1, so the sum is the number of data rows; over all pages it
        // must reach 90 again.
        for (const auto& text : t) flüsse += text.rfind("Fluss ", 0) == 0;
    }
    EXPECT_EQ(flüsse, zeilen);
}

TEST_F(BerichtTest, ExportdateienUnterDemGewähltenNamen) {
    struct Fall {
        int ziel;
        std::string gewählt, datei, anfang, filter;
    };
    // Covers a name without extension, which gets the one of its target, and names that already
    // have it, which must not get it twice. The expected beginnings are those by which PDF, RTF
    // and HTML files are recognised.
    const std::vector<Fall> fälle = {
        {1, "Bericht", "Bericht.pdf", "%PDF", "Ratenspardateien (*.pdf) |*.pdf"},
        {1, "Auszug.pdf", "Auszug.pdf", "%PDF", "Ratenspardateien (*.pdf) |*.pdf"},
        {2, "Bericht", "Bericht.rtf", "{\\rtf", "Ratenspardateien (*.rtf) |*.rtf"},
        {3, "Seite.htm", "Seite.htm", "<", "Ratenspardateien (*.htm) |*.htm"},
    };
    Form48000& f = Laden();
    Raster(f, 0, 100, 5);
    for (const Fall& fall : fälle) {
        f.Combo18.ListIndex(fall.ziel);
        // The target is chosen before the report is built, and the report is built anew for each
        // case.
        f.Command13_Click();
        dialoge_.Pfade = {Nach(fall.gewählt)};
        f.Command12.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.gewählt << ": " << anzeige_.Texte().front();
        EXPECT_EQ(fs::current_path(), Daten()) << "the data folder is current again after the dialog";
        ASSERT_FALSE(dialoge_.Aufrufe.empty());
        EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Filter, fall.filter);
        EXPECT_TRUE(dialoge_.Aufrufe.back().Wahl.ÜberschreibenFragen);
        EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Dateiname, "");
        ASSERT_TRUE(fs::exists(ausgabe_ / fall.datei)) << fall.gewählt;
        const std::string inhalt = DateiInhalt(ausgabe_ / fall.datei);
        EXPECT_EQ(inhalt.rfind(fall.anfang, 0), 0u) << fall.datei;
        if (fall.ziel > 1) {
            EXPECT_NE(inhalt.find("Zahlungsbetrag"), std::string::npos) << fall.datei;
            // For RTF and HTML the export is a byte-for-byte copy of the working file in the data
            // folder. The PDF has no such file here and is checked by its first bytes only.
            EXPECT_EQ(inhalt, DateiInhalt(Daten() / (fall.ziel == 2 ? "Zwispei.rtf" : "Zwispei.htm")));
        }
    }
    EXPECT_FALSE(fs::exists(ausgabe_ / "Bericht")) << "no file without its extension";
    // "Bericht" without its last four characters would be "Ber". The check makes sure that an
    // extension is cut off only where there is one.
    EXPECT_FALSE(fs::exists(ausgabe_ / "Ber.pdf"));
}

TEST_F(BerichtTest, AbgebrochenerRtfExportSchreibtNurDieArbeitsdatei) {
    Form48000& f = Laden();
    Raster(f, 0, 10, 5);
    f.Combo18.ListIndex(2);
    // An empty path is the answer of a dialog that was cancelled.
    dialoge_.Pfade = {""};
    // No preview was built before this call, yet the working file must hold the last grid row: the
    // output button builds the report itself, and does so before the dialog is answered.
    f.Command12_Click();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_TRUE(fs::is_empty(ausgabe_));
    EXPECT_NE(DateiInhalt(Daten() / "Zwispei.rtf").find("Zeile 10"), std::string::npos);
    EXPECT_EQ(fs::current_path(), Daten());
}

TEST_F(BerichtTest, EinFehlgeschlagenerExportWirdGemeldetUndHinterlässtKeineDatei) {
    Form48000& f = Laden();
    Raster(f, 0, 10, 5);
    // This folder is never created, so a write to any path below it fails in the same way for all
    // three targets.
    const fs::path fehlt = ausgabe_ / "fehlt";
    for (const auto& [ziel, name] : std::vector<std::pair<int, std::string>>{{1, "Bericht.pdf"}, {2, "Bericht.rtf"}, {3, "Bericht.htm"}}) {
        f.Combo18.ListIndex(ziel);
        f.Command13_Click();
        anzeige_.Leeren();
        dialoge_.Pfade = {(fehlt / name).string()};
        f.Command12_Click();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << name;
        // The message names the file without its folder, followed by a reason that is not
        // compared.
        EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht als \"" + name + "\" gespeichert werden.", 0), 0u)
            << anzeige_.Texte()[0];
        EXPECT_FALSE(fs::exists(fehlt / name)) << name;
        EXPECT_EQ(fs::current_path(), Daten());
    }
    EXPECT_TRUE(fs::is_empty(ausgabe_));
}

TEST_F(BerichtTest, EineNichtGeschriebeneArbeitsdateiWirdNichtExportiert) {
    Form48000& f = Laden();
    Raster(f, 0, 10, 5);
    // A folder in place of the working file: it cannot be written.
    fs::create_directories(Daten() / "Zwispei.htm");
    f.Combo18.ListIndex(3);
    // A usable answer is ready although the dialog must not appear. If it did, the export would go
    // through and the last check would find a file.
    dialoge_.Pfade = {Nach("Bericht.htm")};
    f.Command12_Click();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht für den Export vorbereitet werden.", 0), 0u)
        << anzeige_.Texte()[0];
    EXPECT_TRUE(dialoge_.Aufrufe.empty()) << "no stale working file is offered for export";
    EXPECT_TRUE(fs::is_empty(ausgabe_));
}

TEST_F(BerichtTest, DruckerUndZwischenablage) {
    Form48000& f = Laden();
    Raster(f, 1, 80, 6);
    f.Command13_Click();
    // The print must have as many pages as the preview, so the number is taken before printing.
    const int seiten = f.VP.Seitenanzahl();
    Druckaufzeichnung drucker;
    f.Combo18.ListIndex(0);
    f.Command12_Click();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    EXPECT_EQ(drucker.Aufträge[0].Seiten, seiten);
    EXPECT_TRUE(anzeige_.Meldungen().empty());

    drucker.Bereit = false;
    f.Command12_Click();
    // Here the whole message is compared, including the reason on its second line.
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Der Bericht konnte nicht gedruckt werden.\nEs ist kein Drucker eingerichtet."});

    // Cleared first, so that an image found afterwards can only come from the click.
    QApplication::clipboard()->clear();
    f.Combo18.ListIndex(4);
    f.Command12_Click();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    // The one message is still that of the failed print; copying to the clipboard adds none.
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
}

// The output of a command line (empty when it cannot be run).
std::string Ausgabe(const std::string& befehl) {
    std::string text;
    // popen starts a shell, so a tool that is not installed also ends in an empty text. The
    // callers test for that and name the package that is needed.
    if (FILE* rohr = popen(befehl.c_str(), "r")) {
        char puffer[4096];
        std::size_t n;
        while ((n = fread(puffer, 1, sizeof puffer, rohr)) > 0) text.append(puffer, n);
        pclose(rohr);
    }
    return text;
}

// One word with the edges of its box in PDF points, measured from the top left corner of the page.
struct Wort {
    double Links, Oben, Rechts;
    std::string Text;
};

// The words of a PDF page with their boxes, as `pdftotext -bbox` gives them.
std::vector<Wort> Wörter(const fs::path& pdf, int seite) {
    // First and last page are the same, so a single page is read. The dash sends the result to
    // standard output, and error messages are dropped so that they do not mix with it.
    const std::string html = Ausgabe("pdftotext -bbox -f " + std::to_string(seite) + " -l " +
                                     std::to_string(seite) + " '" + pdf.string() + "' - 2>/dev/null");
    std::vector<Wort> wörter;
    std::size_t pos = 0;
    while ((pos = html.find("<word ", pos)) != std::string::npos) {
        const std::size_t ende = html.find("</word>", pos);
        const std::string kopf = html.substr(pos, html.find('>', pos) - pos);
        // Reads one attribute of the opening tag. The 2 skips the equals sign and the opening
        // quote, and the number ends at the next quote; for xMin="56.8" this gives 56.8.
        auto wert = [&](const std::string& name) {
            const std::size_t a = kopf.find(name + "=\"") + name.size() + 2;
            return std::stod(kopf.substr(a, kopf.find('"', a) - a));
        };
        const std::size_t textAnfang = html.find('>', pos) + 1;
        wörter.push_back({wert("xMin"), wert("yMin"), wert("xMax"), html.substr(textAnfang, ende - textAnfang)});
        // Continues behind the word just read, so each pass moves forward and the loop ends when
        // no further tag is found.
        pos = ende;
    }
    return wörter;
}

// The input block keeps its columns in the PDF: it is set in a fixed-pitch
// font, so values right-aligned by blanks end at one edge.
TEST_F(BerichtTest, EingabeblockImPdfInFestbreitenschriftMitBündigenWerten) {
    Form48000& f = Laden();
    Zinssätze(2);
    Raster(f, 0, 5, 5);
    // A very long value next to short ones: their right edges agree only if the blanks before them
    // are as wide as the digits.
    f.Gesamtzahlungssumme.Caption("999.999.999.999,99");
    f.Geszins.Caption("1,50");
    f.EV.Caption("12.345,67");
    f.Combo18.ListIndex(1);
    f.Command13_Click();
    dialoge_.Pfade = {Nach("Eingaben.pdf")};
    f.Command12.Klicken();
    const fs::path pdf = ausgabe_ / "Eingaben.pdf";
    ASSERT_TRUE(fs::exists(pdf));

    const std::string schriften = Ausgabe("pdffonts '" + pdf.string() + "' 2>/dev/null");
    ASSERT_FALSE(schriften.empty()) << "pdffonts (poppler-utils) is needed";
    EXPECT_NE(schriften.find("LiberationMono"), std::string::npos) << schriften;

    const std::vector<Wort> wörter = Wörter(pdf, 1);
    ASSERT_FALSE(wörter.empty()) << "pdftotext (poppler-utils) is needed";
    // Lines by their top edge; the last word of each line ends where its line ends.
    std::map<long, std::vector<Wort>> zeilen;
    // The key is the top edge in tenths of a point, so words of one line fall together despite
    // tiny differences. The map sorts by it, which gives the lines from top to bottom.
    for (const Wort& w : wörter) zeilen[std::lround(w.Oben * 10)].push_back(w);
    std::vector<double> wertenden;
    std::vector<std::vector<double>> spaltenenden;  // the heading's and the rate lines' column ends
    for (const auto& [oben, zeile] : zeilen) {
        const std::string& erstes = zeile.front().Text;
        // These first words mark the three settings and the three totals, the six lines whose
        // value is expected at the common right edge.
        if (erstes == "Zinsverrechnung" || erstes == "Verzinsungsmethode" || erstes == "Gesamtzahlungssumme" ||
            erstes == "Gesamtzinsen" || erstes == "Endvermögen" || erstes == "Datum")
            wertenden.push_back(zeile.back().Rechts);
        if (erstes == "Zinsdaten" || erstes == "01.01.2009") {
            std::vector<double> enden;
            // The percent sign is set off by a blank and so is a word of its own. Its right edge
            // is the end of a rate column, just as the end of the caption is in the heading.
            for (const Wort& w : zeile)
                if (w.Text == "%" || w.Text.rfind("Guthabenzins", 0) == 0 || w.Text.rfind("Kreditzins", 0) == 0)
                    enden.push_back(w.Rechts);
            spaltenenden.push_back(enden);
        }
    }
    ASSERT_EQ(wertenden.size(), 6u);
    // The edges are compared in points; 0.2 allows for rounding but is far less than the width of
    // a character.
    for (double ende : wertenden) EXPECT_NEAR(ende, wertenden.front(), 0.2);
    ASSERT_EQ(spaltenenden.size(), 3u) << "the heading and two rate lines";
    // The heading lies above the rates and therefore comes first in the sorted lines, so each rate
    // column is measured against its own caption.
    for (const auto& enden : spaltenenden) {
        ASSERT_EQ(enden.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(enden[i], spaltenenden.front()[i], 0.2) << i;
    }
}

}  // namespace
}  // namespace voru::test
