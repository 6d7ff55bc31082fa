// The report component's composition: pages, tables, the caption row repeated
// by the new-page handler, page set-up, and the lazy preview of long tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <vector>

#include "hilfe/qt_programm.h"
#include "platform/bericht.h"
#include "platform/bericht_satz.h"

namespace voru {
namespace {

using test::Programm;

// In each column "^" centres and the number is the width; the "+" in the first column marks a
// caption row. The widths are the ones Komponieren gives the statement table, so the captions
// stand over their columns.
constexpr const char* Kopfformat = "^+1.0in|^2.0in|^1.6in|^1.6in|^1.6in";
// The tests find the caption row by its first text, "Datum", and count it by its last,
// "Kontostand". None of the captions may contain a slash, because that is how statement cells are
// told apart.
constexpr const char* Kopftexte = "Datum|Vorgang|Zahlungsbetrag|Zinsen|Kontostand";

// Composes a statement report the way the calculators do: an input block in
// Courier, a new page, the caption row, the statement table whose caption row
// the new-page handler repeats.
struct Auszug {
    Bericht& vp;
    // True just while the statement table is being ended, so that page breaks elsewhere bring no
    // caption row.
    bool kopfWiederholen = false;
    int ereignisse = 0;

    // The handler holds a pointer to this object, so the object must stay in place and alive for
    // as long as the report can raise new pages.
    explicit Auszug(Bericht& b) : vp(b) {
        vp.BeiNeuerSeite([this] {
            ++ereignisse;
            vp.Ausrichtung(Seitenausrichtung::Querformat);
            if (kopfWiederholen) Tabellenkopf();
        });
    }

    // Called directly for the first statement page and by the handler for the following ones. Bold
    // is switched off again behind the row; Arial and 10 point stay set for what comes next.
    void Tabellenkopf() {
        vp.Ausrichtung(Seitenausrichtung::Querformat);
        vp.Fett(true);
        vp.Schriftname("Arial");
        vp.Schriftgröße(10);
        vp.AddTable(Kopfformat, "", Kopftexte);
        vp.Fett(false);
    }

    static std::string Zeile(int i) { return "Eingabe " + std::to_string(i); }
    // Row 3, column 2 gives "3/2". A cell text thus names its own place, and a lost, doubled or
    // misplaced cell can be recognised from the page texts.
    static std::string Zelle(int r, int c) { return std::to_string(r) + "/" + std::to_string(c); }

    // Builds the whole document in one go. The steps depend on their order: counts before texts,
    // general settings before those for single columns, and the repeat flag switched around
    // EndTable.
    void Komponieren(int eingabezeilen, int zeilen) {
        vp.Ausrichtung(Seitenausrichtung::Querformat);
        vp.StartDoc();
        vp.RandLinks(500);
        vp.RandRechts(500);
        vp.StartTable();
        vp.AddTable("<12.0in", "", "");
        vp.Spaltenanzahl(1);
        // The counts come before the texts, since a text for a cell outside the table is dropped.
        vp.Zeilenanzahl(eingabezeilen);
        for (int i = 1; i <= eingabezeilen; ++i) vp.Zelltext(i, 1, Zeile(i));
        // A cell range is first row, first column, last row, last column; here it is column 1 from
        // the first to the last input line.
        vp.Zellschriftname("Courier new", Zellbereich::Zellen(1, 1, eingabezeilen, 1));
        vp.Zellschriftgröße(10, Zellbereich::Zellen(1, 1, eingabezeilen, 1));
        vp.Einzug(Länge::Zoll(0.3));
        vp.Rahmen(RahmenAusCode(9));
        vp.EndTable();
        // This raises the handler while kopfWiederholen is still false. The caption row of the new
        // page therefore comes from the call below; with the flag already set, the page would get
        // two.
        vp.NewPage();
        Tabellenkopf();
        vp.StartTable();
        vp.Zoom(75);
        vp.Spaltenanzahl(5);
        vp.Zeilenanzahl(zeilen);
        for (int r = 1; r <= zeilen; ++r)
            for (int c = 1; c <= 5; ++c) vp.Zelltext(r, c, Zelle(r, c));
        // From here on a page break repeats the captions. The flag is set before EndTable, where
        // the rows are put on pages, and cleared right after it, so that a later new page does not
        // begin with a caption row.
        kopfWiederholen = true;
        vp.Rahmen(RahmenAusCode(9));
        vp.Einzug(Länge::Zoll(0.3));
        // Right-aligned for the whole table first, then column 1 is centred and column 2 set to
        // the left. The narrower range has to come later, or the general setting would cover it
        // again.
        vp.Zellenausrichtung(AusrichtungAusCode(8));
        vp.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(1, 1, zeilen, 1));
        vp.Zellenausrichtung(AusrichtungAusCode(6), Zellbereich::Zellen(1, 2, zeilen, 2));
        // The same pattern for the widths: 1.6 inches for all columns, then 1.0 and 2.0 for the
        // first two, which gives the 1.0, 2.0, 1.6, 1.6, 1.6 of the caption row.
        vp.Spaltenbreite(Länge::Zoll(1.6));
        vp.Spaltenbreite(Länge::Zoll(1.0), Zellbereich::Zellen(1, 1, zeilen, 1));
        vp.Spaltenbreite(Länge::Zoll(2.0), Zellbereich::Zellen(1, 2, zeilen, 2));
        vp.EndTable();
        kopfWiederholen = false;
        vp.EndDoc();
    }
};

// Counts texts that are equal as a whole, not those that merely contain the text; "Text" is
// therefore not counted when looking for "x".
int Anzahl(const std::vector<std::string>& texte, const std::string& text) {
    return static_cast<int>(std::count(texte.begin(), texte.end(), text));
}

class BerichtTest : public ::testing::Test {
protected:
    void SetUp() override { Programm(); }
};

TEST_F(BerichtTest, CaptionRowStandsAtTheTopOfEveryStatementPageAndEveryRowOnce) {
    Bericht vp;
    Auszug auszug(vp);
    const int zeilen = 80;
    auszug.Komponieren(10, zeilen);

    ASSERT_GE(vp.Seitenanzahl(), 4) << "input page and at least three statement pages";
    // The explicit NewPage and the breaks inside both tables each count once. The first page is
    // opened by StartDoc and raises no event.
    EXPECT_EQ(auszug.ereignisse, vp.Seitenanzahl() - 1) << "one event for every page after the first";
    EXPECT_EQ(Anzahl(vp.Seitentexte(1), "Kontostand"), 0) << "the input page has no caption row";
    std::vector<std::string> alle;
    for (int s = 2; s <= vp.Seitenanzahl(); ++s) {
        const auto texte = vp.Seitentexte(s);
        EXPECT_EQ(Anzahl(texte, "Kontostand"), 1) << "page " << s;
        // Stops the test before texte[0] is read from a page with fewer texts than one row has
        // columns.
        ASSERT_GE(texte.size(), 5u);
        EXPECT_EQ(texte[0], "Datum") << "page " << s << " begins with the caption row";
        EXPECT_EQ(vp.Seite(s).Ausrichtung, Seitenausrichtung::Querformat) << "page " << s;
        alle.insert(alle.end(), texte.begin(), texte.end());
    }
    // Drops the repeated captions by the missing slash and keeps the cells in page order.
    std::vector<std::string> zellen;
    for (const auto& t : alle)
        if (t.find('/') != std::string::npos) zellen.push_back(t);
    ASSERT_EQ(zellen.size(), static_cast<std::size_t>(zeilen * 5));
    // With five cells to a row, row 3, column 2 is expected at index (3 - 1) * 5 + 2 - 1 = 11. A
    // single row lost or repeated at a page break would shift the cells behind it and fail from
    // there on.
    for (int r = 1; r <= zeilen; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(zellen[static_cast<std::size_t>((r - 1) * 5 + c - 1)], Auszug::Zelle(r, c));
}

// Komponieren leaves kopfWiederholen false while the input table is ended, so the handler runs at
// its page breaks but adds no captions. The three statement rows just complete the document.
TEST_F(BerichtTest, InputBlockOf400LinesRunsOverPagesInOrderWithoutCaptions) {
    Bericht vp;
    Auszug auszug(vp);
    auszug.Komponieren(400, 3);
    std::vector<std::string> zeilen;
    int eingabeseiten = 0;
    for (int s = 1; s <= vp.Seitenanzahl(); ++s) {
        bool eingabe = false;
        for (const auto& t : vp.Seitentexte(s))
            if (t.rfind("Eingabe ", 0) == 0) {
                zeilen.push_back(t);
                eingabe = true;
            }
        // An input page is known by having at least one input line; the caption must be missing on
        // those pages and may stand on the statement page behind them.
        if (eingabe) {
            ++eingabeseiten;
            EXPECT_EQ(Anzahl(vp.Seitentexte(s), "Kontostand"), 0) << "page " << s;
        }
    }
    EXPECT_GT(eingabeseiten, 5);
    ASSERT_EQ(zeilen.size(), 400u);
    for (int i = 1; i <= 400; ++i) EXPECT_EQ(zeilen[static_cast<std::size_t>(i - 1)], Auszug::Zeile(i));
    // Every input line in Courier new 10 point, as the export shows the fonts.
    const std::string rtf = vp.RtfText();
    // Finds the font's number in the RTF font table: from the name back to the "{\f" that opens
    // its entry, then the digits behind those three characters. An entry beginning "{\f2" gives
    // "2".
    const auto stelle = rtf.find(" Courier new;");
    ASSERT_NE(stelle, std::string::npos);
    const auto f = rtf.rfind("{\\f", stelle);
    const std::string nummer = rtf.substr(f + 3, rtf.find_first_not_of("0123456789", f + 3) - f - 3);
    // RTF states font sizes in half points, so 10 point is written \fs20. The text run is looked
    // for together with its font number and size, which ties both to the input line.
    const std::string zelle = "{\\f" + nummer + "\\fs20 Eingabe ";
    int gefunden = 0;
    for (auto p = rtf.find(zelle); p != std::string::npos; p = rtf.find(zelle, p + 1)) ++gefunden;
    EXPECT_EQ(gefunden, 400);
}

TEST_F(BerichtTest, NewPageHandlerIsNotRaisedFromInsideItselfAndCannotRestartTheDocument) {
    Bericht vp;
    int ereignisse = 0;
    // The handler overfills the page on purpose. If its own breaks raised the event again, it
    // would call itself without end.
    vp.BeiNeuerSeite([&] {
        ++ereignisse;
        vp.StartDoc();  // ignored inside the handler
        vp.EndDoc();
        // Far more than a page: its own page breaks raise no further event.
        vp.StartTable();
        vp.Spaltenanzahl(1);
        vp.Zeilenanzahl(100);
        vp.EndTable();
    });
    vp.StartDoc();
    // The outer table needs more than one page, so its row output is interrupted by the handler
    // and has to find its place again afterwards.
    vp.StartTable();
    vp.Spaltenanzahl(2);
    vp.Zeilenanzahl(60);
    for (int r = 1; r <= 60; ++r) vp.Zelltext(r, 1, "Zeile " + std::to_string(r));
    vp.EndTable();
    vp.EndDoc();
    EXPECT_GE(ereignisse, 1);
    // A few breaks are enough for 60 rows; a count of ten or more would mean that the breaks of
    // the handler's table were raising events too.
    EXPECT_LT(ereignisse, 10);
    // The pages broken inside the handler count as pages but not as events, so there must be more
    // pages than events.
    EXPECT_GT(vp.Seitenanzahl(), ereignisse);
    int gefunden = 0;
    // The comparison adds 1 for a text that starts with "Zeile ". The cells of the handler's table
    // are empty and cannot add to the count.
    for (int s = 1; s <= vp.Seitenanzahl(); ++s)
        for (const auto& t : vp.Seitentexte(s)) gefunden += t.rfind("Zeile ", 0) == 0;
    EXPECT_EQ(gefunden, 60) << "the outer table goes on after the handler";
}

TEST_F(BerichtTest, OrientationAndMarginsApplyToAnEmptyPageElseFromTheNextOne) {
    Bericht vp;
    vp.Ausrichtung(Seitenausrichtung::Hochformat);
    vp.StartDoc();
    // Without content the page can still change, so the setting takes effect at once and page 1
    // turns to landscape.
    vp.Ausrichtung(Seitenausrichtung::Querformat);  // page 1 still empty
    vp.RandLinks(500);
    EXPECT_EQ(vp.Seite(1).Ausrichtung, Seitenausrichtung::Querformat);
    EXPECT_EQ(vp.Seite(1).RandLinks, 500);
    vp.Textzeile("Inhalt");
    // Turning a page that already has text would invalidate its line breaks. The setting is kept
    // and used by the NewPage below.
    vp.Ausrichtung(Seitenausrichtung::Hochformat);  // page 1 has content now
    EXPECT_EQ(vp.Seite(1).Ausrichtung, Seitenausrichtung::Querformat);
    vp.NewPage();
    EXPECT_EQ(vp.Seite(2).Ausrichtung, Seitenausrichtung::Hochformat);
    EXPECT_GT(vp.Seite(2).Höhe(), vp.Seite(2).Breite());
    vp.EndDoc();
}

TEST_F(BerichtTest, HeaderRowOfATableRepeatsOnEveryPageAndBodyRowsSplitAtSemicolons) {
    Bericht vp;
    vp.StartDoc();
    std::string körper;
    // Gives "1|x;2|x" and so on up to "90|x": a bar parts the cells, a semicolon the rows, with
    // none in front of the first row.
    for (int i = 1; i <= 90; ++i) körper += (i > 1 ? ";" : "") + std::to_string(i) + "|x";
    // No new-page handler is set here. The header given as the second text is repeated by the
    // table itself, unlike the statement's captions, which the handler adds.
    vp.AddTable("^1in|<1in", "Nummer|Text", körper);
    vp.EndDoc();
    ASSERT_GE(vp.Seitenanzahl(), 2);
    int zeilen = 0;
    for (int s = 1; s <= vp.Seitenanzahl(); ++s) {
        const auto texte = vp.Seitentexte(s);
        ASSERT_GE(texte.size(), 2u);
        EXPECT_EQ(texte[0], "Nummer") << "page " << s;
        // Each body row has one cell "x" and the header has none, so the count is the number of
        // rows over all pages.
        zeilen += Anzahl(texte, "x");
    }
    EXPECT_EQ(zeilen, 90);
}

TEST_F(BerichtTest, TextLinesWrapAndBreakOverPages) {
    Bericht vp;
    vp.StartDoc();
    vp.Schriftgröße(12);
    // Sixty words in 12 point are wider than the page, while breaking between words stays
    // possible.
    std::string lang;
    for (int i = 0; i < 60; ++i) lang += "Wort" + std::to_string(i) + " ";
    vp.Textzeile(lang);
    for (int i = 0; i < 80; ++i) vp.Textzeile("Zeile " + std::to_string(i));
    vp.EndDoc();
    const auto erste = vp.Seitentexte(1);
    ASSERT_GE(erste.size(), 3u);
    // The first piece must begin with the first word and the second with the start of a word: the
    // line breaks at a blank, not inside a word.
    EXPECT_EQ(erste[0].rfind("Wort0 ", 0), 0u);
    EXPECT_EQ(erste[1].rfind("Wort", 0), 0u) << "the long line wraps";
    EXPECT_GE(vp.Seitenanzahl(), 2);
    int gefunden = 0;
    for (int s = 1; s <= vp.Seitenanzahl(); ++s)
        for (const auto& t : vp.Seitentexte(s)) gefunden += t.rfind("Zeile ", 0) == 0;
    EXPECT_EQ(gefunden, 80);
}

TEST_F(BerichtTest, ComposingWithoutStartDocAndSettingsOutsideATableAreHarmless) {
    Bericht vp;
    // With neither a document nor a table open, these four calls have nothing to act on. They must
    // not open a document as a side effect, hence the page count of 0.
    vp.Zelltext(1, 1, "ohne Tabelle");
    vp.Zeilenanzahl(5);
    vp.EndTable();
    vp.EndDoc();
    EXPECT_EQ(vp.Seitenanzahl(), 0);
    // Unlike the calls above, a line of text opens the document by itself when StartDoc was not
    // called.
    vp.Textzeile("beginnt das Dokument");
    EXPECT_TRUE(vp.ImDokument());
    vp.StartTable();
    vp.Spaltenanzahl(2);
    vp.Zeilenanzahl(1);
    // The table has one row and two columns, so column 3, row 7 and row -1 all lie outside.
    // Writing there is ignored, and reading gives an empty text.
    vp.Zelltext(1, 3, "außerhalb");
    vp.Zelltext(7, 1, "außerhalb");
    vp.Zelltext(-1, 1, "außerhalb");
    EXPECT_EQ(vp.Zelltext(1, 3), "");
    vp.EndDoc();  // ends the open table too
    EXPECT_FALSE(vp.TabelleOffen());
    // The table's two cells are empty and leave no texts, so the one line is everything on the
    // page; a stray "außerhalb" would appear here.
    EXPECT_EQ(vp.Seitentexte(1), std::vector<std::string>{"beginnt das Dokument"});
}

TEST_F(BerichtTest, TooWideTablesAreNarrowedToTheTextWidth) {
    Bericht vp;
    vp.Ausrichtung(Seitenausrichtung::Querformat);
    vp.StartDoc();
    vp.RandLinks(500);
    vp.RandRechts(500);
    vp.StartTable();
    // On a landscape A4 page, about 11.69 inches wide, two margins of 500 twips leave about 11.0
    // inches, and the indent of 0.3 takes that to 10.7. The 12 inches asked for cannot fit.
    vp.AddTable("<12.0in", "", "eine Zeile");
    vp.Einzug(Länge::Zoll(0.3));
    vp.EndTable();
    vp.EndDoc();
    const std::string html = vp.HtmlText();
    const auto p = html.find("<col style=\"width:");
    ASSERT_NE(p, std::string::npos);
    // The number begins 18 characters on, right behind "width:", and stod stops at the unit after
    // it.
    const double zoll = std::stod(html.substr(p + 18));
    // The indent counts against the text width. There are 1440 twips to an inch, so 0.3 inches are
    // 432 twips.
    const double satzbreite = (vp.Seite(1).Satzbreite() - 0.3 * 1440) / 1440.0;
    EXPECT_NEAR(zoll, satzbreite, 0.01);
}

TEST(BerichtFormat, FormatTextsGiveAlignmentsWidthsAndTheCaptionMark) {
    struct Fall {
        const char* format;
        std::vector<std::pair<Zellausrichtung, double>> spalten;  // width in inches
        bool überschrift;
    };
    const auto L = Zellausrichtung::Links, Z = Zellausrichtung::Zentriert, R = Zellausrichtung::Rechts;
    // The cases also fix what happens to incomplete texts: a missing or unreadable width becomes 1
    // inch, a missing mark means left, a mark behind the width is ignored, a comma serves as
    // decimal point, and an empty text gives no columns.
    const std::vector<Fall> fälle = {
        {"^+1.0in|^2.0in|^1.6in", {{Z, 1.0}, {Z, 2.0}, {Z, 1.6}}, true},
        {"<12.0in", {{L, 12.0}}, false},
        {"^1.6in^|0.6in|>0.5in", {{Z, 1.6}, {L, 0.6}, {R, 0.5}}, false},
        {"^|", {{Z, 1.0}, {L, 1.0}}, false},
        {"", {}, false},
        {"<x|^1,5in", {{L, 1.0}, {Z, 1.5}}, false},
    };
    for (const auto& f : fälle) {
        const satz::Format ergebnis = satz::FormatLesen(f.format);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(ergebnis.Spalten.size(), f.spalten.size()) << f.format;
        EXPECT_EQ(ergebnis.Überschrift, f.überschrift) << f.format;
        for (std::size_t i = 0; i < f.spalten.size(); ++i) {
            EXPECT_EQ(ergebnis.Spalten[i].Ausrichtung, f.spalten[i].first) << f.format << " column " << i;
            EXPECT_NEAR(ergebnis.Spalten[i].Breite, f.spalten[i].second * 1440, 0.01) << f.format << " column " << i;
        }
    }
}

TEST(BerichtFormat, LengthsInTheUnitsTheCallersGive) {
    // A bare number and "tw" are twips; a point is 20 of them, so 10pt gives 200, and 2.54cm is
    // one inch, 1440. Refused are a missing number, an unknown unit such as "inch", a negative
    // length, a second decimal point and a number far too large.
    const std::vector<std::pair<const char*, std::optional<double>>> fälle = {
        {"1.6in", 2304}, {"0.25in", 360}, {" 0.3 in ", 432}, {"500", 500}, {"500tw", 500},
        {"10pt", 200}, {"2.54cm", 1440}, {"25.4mm", 1440}, {"1,5in", 2160},
        {"", std::nullopt}, {"in", std::nullopt}, {"1.6 inch", std::nullopt}, {"-1in", std::nullopt},
        {"1.2.3in", std::nullopt}, {"99999999999999999999999999999999in", std::nullopt},
    };
    for (const auto& [text, twips] : fälle) {
        const auto länge = LängeLesen(text);
        // Has to stop the test on a mismatch, because the length is read below whenever one is
        // expected.
        ASSERT_EQ(länge.has_value(), twips.has_value()) << text;
        if (twips) {
            EXPECT_NEAR(länge->Twips, *twips, 0.01) << text;
        }
    }
}

TEST(BerichtFormat, TheReportsCodesForAlignmentBorderAndExport) {
    // Komponieren passes the codes 6 to 9, so a change in this mapping would also change the
    // layout the composition tests build.
    EXPECT_EQ(AusrichtungAusCode(6), Zellausrichtung::Links);
    EXPECT_EQ(AusrichtungAusCode(7), Zellausrichtung::Zentriert);
    EXPECT_EQ(AusrichtungAusCode(8), Zellausrichtung::Rechts);
    EXPECT_EQ(RahmenAusCode(9), Tabellenrahmen::Gitter);
    EXPECT_EQ(RahmenAusCode(0), Tabellenrahmen::Keiner);
    EXPECT_EQ(ExportformatAusCode(5), Exportformat::RTF);
    EXPECT_EQ(ExportformatAusCode(1), Exportformat::HTML);
}

TEST(BerichtUmbruch, CellTextsWrapAtBlanksAndLongWordsBetweenCharacters) {
    Programm();
    satz::Schriftmaße maße;
    const satz::Maß& maß = maße.Holen(satz::Schrift{});
    // One unit more than the two words need, so that rounding cannot push "Zinsen" down; "bis" no
    // longer fits beside them.
    const double breite = maß.Breite(u"kumulierte Zinsen") + 1;
    EXPECT_EQ(satz::Zellzeilen("kurz", maß, breite), std::vector<QString>{"kurz"});
    const auto zeilen = satz::Zellzeilen("kumulierte Zinsen bis (t+1)", maß, breite);
    ASSERT_EQ(zeilen.size(), 2u);
    // The blank at the break stays at the end of the first line. The lines put together give the
    // cell's text again without a character lost.
    EXPECT_EQ(zeilen[0], "kumulierte Zinsen ");
    EXPECT_EQ(zeilen[1], "bis (t+1)");
    // A word without blanks in a width of about five letters: it has to be cut between characters,
    // with no piece wider than allowed and the pieces adding up to the word.
    const auto wort = satz::Zellzeilen("Donaudampfschifffahrtsgesellschaft", maß, maß.Breite(u"Donau"));
    EXPECT_GT(wort.size(), 3u);
    QString zusammen;
    for (const auto& z : wort) {
        EXPECT_LE(maß.Breite(z), maß.Breite(u"Donau") + 0.5) << z.toStdString();
        zusammen += z;
    }
    EXPECT_EQ(zusammen, "Donaudampfschifffahrtsgesellschaft");
    EXPECT_EQ(satz::Zellzeilenanzahl("a\nb\nc", maß, breite), 3);
    // An empty text still counts as one line, so the row of an empty cell has a height.
    EXPECT_EQ(satz::Zellzeilenanzahl("", maß, breite), 1);
    EXPECT_EQ(satz::Zellzeilen("x", maß, 0).size(), 1u) << "no width at all still gives a line";
}

// The statement columns of the reports, narrowed as on an A4 landscape page
// with 500-twip margins: the largest amounts stay on one line, in a smaller
// size where the column is too narrow for them; texts with blanks still wrap.
TEST(BerichtUmbruch, AmountsShrinkToTheirColumnInsteadOfBreaking) {
    Programm();
    struct Fall {
        // The widths of the first case add up to 7.8 inches and fit into the roughly 10.7
        // available. Those of the other two, 10.8 and 11.1, do not and are narrowed.
        std::vector<double> zoll;  // the view's column widths
        int punkte;
        // Column 2 is in none of the lists; it takes the text with blanks.
        std::vector<int> beträge;  // the columns that hold amounts (from 1)
    };
    const std::vector<Fall> fälle = {
        {{1.0, 2.0, 1.6, 1.6, 1.6}, 10, {3, 4, 5}},
        {{1.0, 2.0, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3}, 10, {3, 5, 6, 7, 8}},
        {{0.6, 1.1, 0.5, 0.5, 0.8, 0.5, 0.5, 0.8, 0.9, 0.8, 0.6, 0.8, 0.8, 0.8, 1.1}, 7, {5, 8, 10, 12, 13, 14, 15}},
    };
    const Seitenformat seite{QPageSize::A4, Seitenausrichtung::Querformat, 500, 500, 1440, 1440};
    for (const Fall& fall : fälle) {
        // The number of columns, 5, 8 or 15, tells in a failure message which case it was.
        SCOPED_TRACE(fall.zoll.size());
        satz::Tabelle t;
        t.Grundschrift.Name = QStringLiteral("Arial");
        // Font sizes are held in twentieths of a point: 10 point is 200, 7 point is 140.
        t.Grundschrift.Größe = fall.punkte * 20;
        t.Einzug = 0.3 * 1440;
        t.SpaltenanzahlSetzen(static_cast<int>(fall.zoll.size()));
        for (std::size_t s = 0; s < fall.zoll.size(); ++s) t.Spalten[s].Breite = fall.zoll[s] * 1440;
        t.ZeilenanzahlSetzen(1);
        for (int s : fall.beträge) t.Zeilen[0][static_cast<std::size_t>(s - 1)] = QStringLiteral("-999.999.999.999,99");
        t.Zeilen[0][1] = QStringLiteral("kumulierte Zinsen bis (t+1) und weiter");
        satz::Schriftmaße maße;
        // Works out the column edges in X, narrowing where needed. It must run before the edges
        // and the fitted fonts are read, and after columns, rows and texts are set.
        t.Setzen(seite.Satzbreite(), maße);
        for (int s : fall.beträge) {
            const satz::Schrift schrift = t.Passschrift(1, s, maße);
            // Column s, counted from 1, lies between the edges X[s - 1] and X[s]; the padding on
            // both sides is not available to the text.
            const double innen = t.X[s] - t.X[s - 1] - 2 * satz::InnenabstandWaagrecht;
            EXPECT_EQ(satz::Zellzeilenanzahl(t.Text(1, s), maße.Holen(schrift), innen), 1) << s;
            EXPECT_LE(schrift.Größe, t.Grundschrift.Größe);
            // The lower limit for shrinking is three fifths of the base size: 120, or 6 point, for
            // a base of 10 point, and 84, or 4.2 point, for 7 point.
            EXPECT_GE(schrift.Größe, t.Grundschrift.Größe * 3 / 5);
        }
        EXPECT_EQ(t.Passschrift(1, 2, maße), t.Zellschrift(1, 2)) << "a text with blanks keeps its size";
    }
}

// The pages of a long statement are broken while it is composed, but a page
// is painted only when it is shown: composing paints none, and showing one
// paints the pages in view, not all of them before it. The time to the first
// page is in the benchmark.
TEST_F(BerichtTest, FirstPageOfA32767RowStatementPaintsOnlyThePagesInView) {
    Berichtsvorschau vp;
    Auszug auszug(vp);
    auszug.Komponieren(10, 32767);
    EXPECT_EQ(vp.GemalteSeiten(), 0u) << "composing paints no page";
    // The size comes before the page is chosen, since it decides how many pages are in view.
    vp.resize(900, 700);
    vp.SeiteZeigen(2);
    // Grabbing renders the viewport into an image, which forces the painting although the window
    // is not shown.
    const QImage bild = vp.viewport()->grab().toImage();
    EXPECT_FALSE(bild.isNull());
    EXPECT_GE(vp.GemalteSeiten(), 1u);
    EXPECT_LE(vp.GemalteSeiten(), 2u) << "page 2 and the part of page 3 in view";
    EXPECT_GT(vp.Seitenanzahl(), 500);
    EXPECT_EQ(vp.AktuelleSeite(), 2);
    // The last page must begin with the captions and end with the last cell of the last row, so
    // the composition ran to the end although hardly a page was painted.
    const auto letzte = vp.Seitentexte(vp.Seitenanzahl());
    EXPECT_EQ(letzte.front(), "Datum");
    EXPECT_EQ(letzte.back(), Auszug::Zelle(32767, 5));
    EXPECT_LE(vp.GemalteSeiten(), 2u) << "reading a page's texts paints nothing";
}

TEST_F(BerichtTest, PreviewFollowsScrollingAndShowsTheChosenPage) {
    Berichtsvorschau vp;
    Auszug auszug(vp);
    auszug.Komponieren(5, 80);
    vp.resize(800, 600);
    // Shown so that the scroll bar has its real range; the tests below use its two ends.
    vp.show();
    vp.SeiteZeigen(3);
    EXPECT_EQ(vp.AktuelleSeite(), 3);
    vp.verticalScrollBar()->setValue(vp.verticalScrollBar()->maximum());
    EXPECT_EQ(vp.AktuelleSeite(), vp.Seitenanzahl());
    vp.verticalScrollBar()->setValue(0);
    EXPECT_EQ(vp.AktuelleSeite(), 1);
    // A new zoom changes the page heights and with them the scroll position of each page. Choosing
    // page 2 afterwards must use the new positions.
    vp.Zoom(150);
    vp.SeiteZeigen(2);
    EXPECT_EQ(vp.AktuelleSeite(), 2);
    const QImage bild = vp.viewport()->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    // Some white page in view, not only the grey background.
    bool weiß = false;
    // Testing one pixel in seven in both directions is enough to hit a page, and the loops end at
    // the first white one.
    for (int y = 0; y < bild.height() && !weiß; y += 7)
        for (int x = 0; x < bild.width() && !weiß; x += 7) weiß = bild.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(weiß);
    // A new document returns to its first page.
    vp.StartDoc();
    vp.Textzeile("neu");
    vp.EndDoc();
    EXPECT_EQ(vp.AktuelleSeite(), 1);
}

}  // namespace
}  // namespace voru
