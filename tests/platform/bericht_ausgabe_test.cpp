// The report component's outputs: PDF, RTF and HTML files, their failure
// paths (reported, no partial file), printing and the page on the clipboard.

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "hilfe/arbeitsordner.h"
#include "hilfe/datenträger.h"
#include "hilfe/pdf_werkzeug.h"
#include "hilfe/qt_programm.h"
#include "platform/bericht.h"
#include "platform/bericht_drucker.h"
#include "platform/rtf.h"

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::DateiInhalt;
using test::DateiSchreiben;

using test::Programm;

// A printer that records its jobs: each one painted into a PDF in memory.
class Aufzeichner : public Drucker {
public:
    // Notes the layout of each page begun by a page break. The first page does not pass through
    // newPage, so Beginnen puts its layout into the list beforehand; together they give one entry
    // per page.
    class Gerät : public QPdfWriter {
    public:
        Gerät(QIODevice* ziel, std::vector<QPageLayout>& seiten) : QPdfWriter(ziel), seiten_(seiten) {}
        bool newPage() override {
            // Reads the layout in force at the break, so the caller has to set the next page's
            // layout before it calls newPage.
            seiten_.push_back(pageLayout());
            return QPdfWriter::newPage();
        }

    private:
        std::vector<QPageLayout>& seiten_;
    };
    // One print job: seiten grows with each page break, and pdf fills while the device writes into
    // it.
    struct Auftrag {
        QString name;
        std::vector<QPageLayout> seiten;
        QByteArray pdf;
    };

    // Without a printer it fills fehler, returns null and adds no job, so the number of jobs
    // counts only those that really began. The returned device stays owned by the recorder and is
    // valid until Beenden.
    QPagedPaintDevice* Beginnen(const QString& name, const QPageLayout& erste, std::string& fehler) override {
        if (!bereit) {
            fehler = "Es ist kein Drucker eingerichtet.";
            return nullptr;
        }
        // The buffer and the device below keep addresses inside this last element. No further job
        // may be added before Beenden releases them, since a growing vector moves its elements.
        aufträge.push_back({name, {erste}, {}});
        puffer_ = std::make_unique<QBuffer>(&aufträge.back().pdf);
        puffer_->open(QIODevice::WriteOnly);
        gerät_ = std::make_unique<Gerät>(puffer_.get(), aufträge.back().seiten);
        gerät_->setPageLayout(erste);
        return gerät_.get();
    }
    bool Beenden(std::string&) override {
        // The device writes to the buffer, so it has to go first.
        gerät_.reset();
        puffer_.reset();
        return true;
    }

    bool bereit = true;
    std::vector<Auftrag> aufträge;

private:
    // Declared in this order so that the device is destroyed before its buffer, and both before
    // the jobs they write to, even when a job was never ended.
    std::unique_ptr<QBuffer> puffer_;
    std::unique_ptr<Gerät> gerät_;
};

// One entry per column, separated by bars. The widths 1.0, 2.0 and three times 1.6 inches repeat
// those Auszug sets for the statement table; change both together, or the caption no longer stands
// over its columns. Kopftexte needs the same number of entries.
constexpr const char* Kopfformat = "^+1.0in|^2.0in|^1.6in|^1.6in|^1.6in";
constexpr const char* Kopftexte = "Datum|Vorgang|Zahlungsbetrag|Zinsen|Kontostand";

// Builds a valid date from a row number: days stay within 1 to 28, which exist in every month. Row
// 1 gives 02.02.2008 and row 28 gives 01.05.2008. The rows are not in date order, as row 11 gives
// 12.12.2008 and row 12 gives 13.01.2008.
std::string Datum(int r) {
    const int tag = 1 + r % 28, monat = 1 + r % 12;
    return (tag < 10 ? "0" : "") + std::to_string(tag) + (monat < 10 ? ".0" : ".") + std::to_string(monat) + ".2008";
}

// A statement report as the interest-scale calculator composes it, with
// realistic cells, spanning an input page and three statement pages.
void Auszug(Bericht& vp, int zeilen = 70) {
    // Tells the new-page hook whether to repeat the caption row. It stays false for the input page
    // and for the first statement page, whose caption is added by a direct call below.
    bool kopf = false;
    auto tabellenkopf = [&] {
        vp.Ausrichtung(Seitenausrichtung::Querformat);
        vp.Fett(true);
        vp.Schriftname("Arial");
        vp.Schriftgröße(10);
        vp.AddTable(Kopfformat, "", Kopftexte);
        vp.Fett(false);
    };
    vp.BeiNeuerSeite([&] {
        vp.Ausrichtung(Seitenausrichtung::Querformat);
        if (kopf) tabellenkopf();
    });
    vp.Ausrichtung(Seitenausrichtung::Querformat);
    vp.StartDoc();
    vp.RandLinks(500);
    vp.RandRechts(500);
    const std::vector<std::string> eingaben = {
        "Musterkonto Lösung",
        "Zinsverrechnung                                                 Vierteljährlich",
        "Verzinsungsmethode                                   Kalendertage/365 : Deutsche Methode",
        "Gesamtzahlungssumme                                                      12.500,00",
        "Zinsdaten                Guthabenzins1         Guthabenzins2          Kreditzins1          Kreditzins2",
        "01.01.2008                   2,50000 %             3,00000 %            9,75000 %           11,00000 %",
    };
    vp.StartTable();
    vp.AddTable("<12.0in", "", "");
    vp.Spaltenanzahl(1);
    vp.Zeilenanzahl(static_cast<int>(eingaben.size()));
    // Table rows and columns count from 1, the vector from 0.
    for (std::size_t i = 0; i < eingaben.size(); ++i) vp.Zelltext(static_cast<int>(i) + 1, 1, eingaben[i]);
    const auto n = static_cast<int>(eingaben.size());
    vp.Zellschriftname("Courier new", Zellbereich::Zellen(1, 1, n, 1));
    vp.Zellschriftgröße(10, Zellbereich::Zellen(1, 1, n, 1));
    vp.Einzug(Länge::Zoll(0.3));
    vp.Rahmen(RahmenAusCode(9));
    vp.EndTable();
    vp.NewPage();
    tabellenkopf();
    vp.StartTable();
    vp.Zoom(75);
    vp.Spaltenanzahl(5);
    vp.Zeilenanzahl(zeilen);
    double stand = 0;
    for (int r = 1; r <= zeilen; ++r) {
        // Every seventh row books interest of 1 % on the balance so far and no payment; the others
        // pay 100 to 500. Rows 1 to 6 pay 200, 300, 400, 500, 100 and 200, together 1700, so row 7
        // shows 17,00 interest and a balance of 1717,00.
        const double betrag = r % 7 == 0 ? 0 : 100.0 * (r % 5 + 1);
        const double zinsen = r % 7 == 0 ? stand * 0.01 : 0;
        stand += betrag + zinsen;
        vp.Zelltext(r, 1, Datum(r));
        vp.Zelltext(r, 2, r % 7 == 0 ? "Zinstermin" : "Zahlung");
        // QString::number writes a decimal point whatever the locale, so the swap for a comma
        // gives the same text on every machine. There are no thousands separators.
        vp.Zelltext(r, 3, QString::number(betrag, 'f', 2).replace('.', ',').toStdString());
        vp.Zelltext(r, 4, QString::number(zinsen, 'f', 2).replace('.', ',').toStdString());
        vp.Zelltext(r, 5, QString::number(stand, 'f', 2).replace('.', ',').toStdString());
    }
    // From here until EndTable has laid out the rows, each page break repeats the caption. Set any
    // earlier, the break before the statement would add a second caption to its first page.
    kopf = true;
    vp.Rahmen(RahmenAusCode(9));
    vp.Einzug(Länge::Zoll(0.3));
    // The setting for the whole table comes first and the ranges after it refine single columns;
    // in the reverse order the general call would override them. The widths below follow the same
    // pattern.
    vp.Zellenausrichtung(AusrichtungAusCode(8));
    vp.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(1, 1, zeilen, 1));
    vp.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(0, 1, 0, 8));
    vp.Zellenausrichtung(AusrichtungAusCode(6), Zellbereich::Zellen(1, 2, zeilen, 2));
    vp.Spaltenbreite(Länge::Zoll(1.6));
    vp.Spaltenbreite(Länge::Zoll(1.0), Zellbereich::Zellen(1, 1, zeilen, 1));
    vp.Spaltenbreite(Länge::Zoll(2.0), Zellbereich::Zellen(1, 2, zeilen, 2));
    vp.EndTable();
    kopf = false;
    vp.EndDoc();
    // The hook holds references to kopf and tabellenkopf, which end with this function. Tests
    // start further documents on the same report, so the hook must not stay behind.
    vp.BeiNeuerSeite(nullptr);
}

// Counts hits that do not overlap, as the search resumes behind each one: "aa" occurs twice in
// "aaaa". The searched text must not be empty, because an empty one is found at the same place
// again and the loop would not end.
int Vorkommen(const std::string& text, const std::string& teil) {
    int n = 0;
    for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + teil.size())) ++n;
    return n;
}

// The folder has to exist: is_empty throws for a missing path, which ends the test with an error
// instead of a failed expectation.
bool OrdnerLeer(const fs::path& ordner) { return fs::is_empty(ordner); }

class BerichtAusgabeTest : public ArbeitsordnerTest {
protected:
    void SetUp() override { Programm(); }
    // Drops the recording printer a test may have installed, so the next test does not print into
    // it. References to that printer end here too.
    void TearDown() override { DruckerErsetzen(nullptr); }
};

// The page count of the model and the file signature are checked before the search for pdftotext,
// so the test still proves something where the tool is missing. With the tool, each page's text is
// examined separately.
TEST_F(BerichtAusgabeTest, PdfHasOnePagePerDocumentPageWithTheCaptionOnEveryStatementPage) {
    Bericht vp;
    Auszug(vp);
    ASSERT_EQ(vp.Seitenanzahl(), 4) << "input page and three statement pages";
    std::string fehler;
    ASSERT_TRUE(PdfKonvertieren(vp, "Bericht.pdf", &fehler)) << fehler;
    const std::string pdf = DateiInhalt("Bericht.pdf");
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed; the page model was checked instead";
    QProcess prozess;
    prozess.start(pdftotext, {"-layout", "Bericht.pdf", "-"});
    ASSERT_TRUE(prozess.waitForFinished(30000));
    const QString text = QString::fromUtf8(prozess.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so four pages split into five pieces. The empty
    // last one is removed before counting.
    QStringList seiten = text.split(u'\f');
    if (!seiten.isEmpty() && seiten.back().trimmed().isEmpty()) seiten.removeLast();
    ASSERT_EQ(seiten.size(), 4);
    EXPECT_EQ(seiten[0].count("Kontostand"), 0);
    EXPECT_TRUE(seiten[0].contains("Musterkonto Lösung"));
    for (int s = 1; s < 4; ++s) {
        // No cell contains this word, so one hit means the caption is there and was not drawn
        // twice.
        EXPECT_EQ(seiten[s].count("Kontostand"), 1) << "page " << s + 1;
        EXPECT_EQ(seiten[s].count("Zahlungsbetrag"), 1) << "page " << s + 1;
    }
    EXPECT_TRUE(text.contains("Zinstermin"));
}

// A long report is written in parts at the same time and joined: the file
// reads and looks as the same pages printed in one run.
TEST_F(BerichtAusgabeTest, LongPdfWrittenInPartsIsThePrintedDocument) {
    // The printer takes ownership by move, but the object stays at its address, so this reference
    // remains usable until the printer is replaced again.
    auto eigen = std::make_unique<Aufzeichner>();
    Aufzeichner& drucker = *eigen;
    DruckerErsetzen(std::move(eigen));
    Bericht vp;
    Auszug(vp, 6000);
    ASSERT_GT(vp.Seitenanzahl(), 200);
    // The counter runs on over the life of the report, so only the difference counts: writing in
    // parts must paint each page exactly once.
    const unsigned vorher = vp.GemalteSeiten();
    std::string fehler;
    ASSERT_TRUE(PdfKonvertieren(vp, "Bericht.pdf", &fehler)) << fehler;
    EXPECT_EQ(vp.GemalteSeiten(), vorher + static_cast<unsigned>(vp.Seitenanzahl()));
    ASSERT_TRUE(vp.Drucken(&fehler)) << fehler;
    ASSERT_EQ(drucker.aufträge.size(), 1u);
    DateiSchreiben("Gedruckt.pdf", drucker.aufträge[0].pdf.toStdString());
    const std::string pdf = DateiInhalt("Bericht.pdf");
    // Each part embeds font subsets of its own, so the joined file names more fonts than the
    // printed one. With a single processor, or when the number is unknown and reported as 0, no
    // such difference is demanded.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(Vorkommen(pdf, "/FontName /"), Vorkommen(DateiInhalt("Gedruckt.pdf"), "/FontName /"))
            << "parts with font subsets of their own";
    }

    if (!test::WerkzeugDa("pdftotext") || !test::WerkzeugDa("pdftoppm"))
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString text = test::Werkzeug("pdftotext", {"-layout", "Bericht.pdf", "-"});
    EXPECT_EQ(text.count(u'\f'), vp.Seitenanzahl());
    EXPECT_EQ(text, test::Werkzeug("pdftotext", {"-layout", "Gedruckt.pdf", "-"}));
    const auto bilder = test::Seitenbilder("Bericht.pdf", 20);
    // Two failed renderings would give two empty lists that compare equal; the count rules that
    // out.
    EXPECT_EQ(static_cast<int>(bilder.size()), vp.Seitenanzahl());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the image bytes of hundreds of
    // pages on a mismatch.
    EXPECT_TRUE(bilder == test::Seitenbilder("Gedruckt.pdf", 20));
}

// The PDF paints cell lines from glyph runs shaped once; they look as plain
// text painting paints them: every alignment, blanks at either end, kerning,
// a line broken in a narrow column, an amount set smaller to fit, and lines
// painted as text (a tab, right-to-left and CJK script).
TEST_F(BerichtAusgabeTest, PdfCellsLookAsPlainTextPaintingPaintsThem) {
    Bericht vp;
    vp.Ausrichtung(Seitenausrichtung::Querformat);
    vp.StartDoc();
    vp.Textzeile("Zinsübersicht € – „Kontostand“");
    vp.Fett(true);
    vp.AddTable("^+2.0in|^1.2in|^2.0in|^0.8in", "", "Links|Rechts|Mitte|Schmal");
    vp.Fett(false);
    const std::vector<std::vector<std::string>> zellen = {
        {"AVATAR Tee", "  12,00  ", "Datum", "1.234.567.890,12"},
        {"Zins\t5,00", "שלום עולם", "漢字 Zinsen", "ein langer Text, der umbricht"},
        {"€ 5,00 – „Zinsen“", "-250,00", "01.04.1950", "0,00"},
    };
    vp.StartTable();
    vp.Spaltenanzahl(4);
    vp.Zeilenanzahl(static_cast<int>(zellen.size()));
    for (std::size_t z = 0; z < zellen.size(); ++z)
        for (std::size_t s = 0; s < 4; ++s) vp.Zelltext(static_cast<int>(z) + 1, static_cast<int>(s) + 1, zellen[z][s]);
    const int n = static_cast<int>(zellen.size());
    const double breiten[] = {2.0, 1.2, 2.0, 0.8};
    // One entry per column, read with s - 1 because columns count from 1. The widths repeat those
    // of the caption above, and the last column is narrow so that its long amount and its long
    // text have to be fitted.
    const int ausrichtungen[] = {6, 8, 7, 8};
    for (int s = 1; s <= 4; ++s) {
        vp.Spaltenbreite(Länge::Zoll(breiten[s - 1]), Zellbereich::Zellen(1, s, n, s));
        vp.Zellenausrichtung(AusrichtungAusCode(ausrichtungen[s - 1]), Zellbereich::Zellen(1, s, n, s));
    }
    vp.Rahmen(RahmenAusCode(9));
    vp.EndTable();
    vp.EndDoc();
    std::string fehler;
    ASSERT_TRUE(PdfKonvertieren(vp, "Bericht.pdf", &fehler)) << fehler;
    {
        // The file to compare with: the same pages painted by SeiteMalen straight onto a PDF
        // writer. The enclosing block destroys the painter and then the writer, so Text.pdf is
        // complete before the tools read it.
        QPdfWriter text(QStringLiteral("Text.pdf"));
        text.setResolution(1200);
        text.setPageLayout(vp.Seite(1).Layout());
        QPainter maler(&text);
        for (int s = 1; s <= vp.Seitenanzahl(); ++s) {
            if (s > 1) {
                // A layout has to be set before newPage to apply to the page it begins; the first
                // page got its layout before the painter started.
                text.setPageLayout(vp.Seite(s).Layout());
                text.newPage();
            }
            maler.save();
            // SeiteMalen paints 1440 units to the inch and the writer has 1200 dots, so 1440 units
            // become 1200 dots. Without save and restore the factors would multiply, and page 2
            // would shrink to about 0.69 instead of 0.83.
            maler.scale(1200 / 1440.0, 1200 / 1440.0);
            vp.SeiteMalen(maler, s);
            maler.restore();
        }
    }
    if (!test::WerkzeugDa("pdftotext") || !test::WerkzeugDa("pdftoppm"))
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString text = test::Werkzeug("pdftotext", {"-layout", "Bericht.pdf", "-"});
    EXPECT_TRUE(text.contains("AVATAR Tee")) << text.toStdString();
    EXPECT_EQ(text, test::Werkzeug("pdftotext", {"-layout", "Text.pdf", "-"}));
    const auto bilder = test::Seitenbilder("Bericht.pdf", 300);
    ASSERT_EQ(static_cast<int>(bilder.size()), vp.Seitenanzahl());
    EXPECT_TRUE(bilder == test::Seitenbilder("Text.pdf", 300));
}

// Each format goes through three runs on one report: a short text written at EndDoc, a statement
// with no file attached that must leave the first text alone, and a statement with the file
// attached again that must replace it entirely.
TEST_F(BerichtAusgabeTest, ExportFilesAreWrittenWhenTheDocumentEnds) {
    struct Fall {
        Exportformat format;
        const char* datei;
        const char* anfang;
    };
    for (const Fall& f : {Fall{Exportformat::RTF, "Zwispei.rtf", "{\\rtf1"}, Fall{Exportformat::HTML, "Zwispei.htm", "<!DOCTYPE html>"}}) {
        Bericht vp;
        vp.ExportDatei(f.datei);
        vp.ExportFormat(f.format);
        vp.StartDoc();
        vp.Textzeile("unfertig");
        EXPECT_FALSE(fs::exists(f.datei)) << f.datei << ": not before the document ends";
        vp.EndDoc();
        vp.ExportDatei("");
        // Asked after the file has been detached, so the result of the last export must survive
        // ExportDatei with an empty name.
        ASSERT_TRUE(vp.ExportGelungen()) << vp.Exportfehler();
        Auszug(vp);  // no export file attached: the old file stays as it is
        EXPECT_NE(DateiInhalt(f.datei).find("unfertig"), std::string::npos) << f.datei;
        vp.ExportDatei(f.datei);
        vp.ExportFormat(f.format);
        Auszug(vp);
        vp.ExportDatei("");
        const std::string inhalt = DateiInhalt(f.datei);
        EXPECT_EQ(inhalt.rfind(f.anfang, 0), 0u) << f.datei;
        EXPECT_EQ(inhalt.find("unfertig"), std::string::npos) << f.datei;
    }
    const std::string rtf = DateiInhalt("Zwispei.rtf");
    // RTF gives font sizes in half points, so \\fs20 is the 10 points set in Auszug. The two
    // margin words carry the 500 passed to RandLinks and RandRechts.
    for (const char* teil : {"\\trowd", "\\cellx", "\\landscape", "\\lndscpsxn", "\\sect", "\\b ", "\\fs20",
                             "Courier new", "Arial", "\\margl500", "\\margr500"})
        EXPECT_NE(rtf.find(teil), std::string::npos) << teil;
    EXPECT_EQ(Vorkommen(rtf, "Kontostand}"), 3) << "the caption row on each of the three statement pages";
    // The caption row's shading is a grey background (colour 2 = 217 grey);
    // a full-shading pattern over it shows as a black bar in word processors.
    EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red217\\green217\\blue217;}"), std::string::npos);
    EXPECT_GT(Vorkommen(rtf, "\\clcbpat2\\cellx"), 0);
    EXPECT_EQ(rtf.find("\\clshdng"), std::string::npos);
    EXPECT_EQ(rtf.find("\\clcfpat"), std::string::npos);
    // Breaks stand between pages, so four pages have three. The line end in the searched text
    // keeps longer control words such as \\sectd out of the count.
    EXPECT_EQ(Vorkommen(rtf, "\\sect\n"), 3) << "four pages";
    EXPECT_EQ(Vorkommen(rtf, "\\pagebb\\par\n"), 3) << "page breaks also where sections are merged";
    // A word processor reads it: our own reader finds the texts.
    QTextDocument gelesen;
    ASSERT_TRUE(RtfLesen(rtf, gelesen));
    EXPECT_TRUE(gelesen.toPlainText().contains("Musterkonto Lösung"));
    EXPECT_TRUE(gelesen.toPlainText().contains("Zinstermin"));

    const std::string html = DateiInhalt("Zwispei.htm");
    EXPECT_NE(html.find("<table"), std::string::npos);
    EXPECT_NE(html.find("<td style=\"text-align:right;\">"), std::string::npos);
    EXPECT_EQ(Vorkommen(html, ">Kontostand</th>"), 3);
    // The 0.300in is the indent of 0.3 inches that Auszug gives the statement table; the caption
    // rows have to take it over.
    EXPECT_EQ(Vorkommen(html, "<table class=\"r3 kopf\" style=\"margin-left:0.300in;"), 3)
        << "every caption row in line with the indented statement table";
    EXPECT_EQ(Vorkommen(html, "<div class=\"seite\""), 4);
    EXPECT_NE(html.find("Musterkonto Lösung"), std::string::npos);
    EXPECT_NE(html.find("font-family:'Courier new',monospace;"), std::string::npos)
        << "the input block keeps its columns in a browser without Courier New";
    EXPECT_NE(html.find("</html>"), std::string::npos);
}

// Goes through a missing folder, a folder in place of the file, and an empty report. The failures
// come back as false with a message, and the working folder is counted at the end to catch
// leftovers.
TEST_F(BerichtAusgabeTest, FailedOutputsAreReportedAndLeaveNoFile) {
    Bericht vp;
    Auszug(vp, 10);
    std::string fehler;

    // A folder that does not exist.
    EXPECT_FALSE(PdfKonvertieren(vp, "fehlt/Bericht.pdf", &fehler));
    EXPECT_NE(fehler.find("fehlt/Bericht.pdf"), std::string::npos) << fehler;
    EXPECT_FALSE(fs::exists("fehlt"));
    vp.ExportDatei("fehlt/Zwispei.rtf");
    vp.ExportFormat(Exportformat::RTF);
    vp.StartDoc();
    vp.Textzeile("x");
    vp.EndDoc();
    // A failed export does not interrupt the document: StartDoc to EndDoc run through, and the
    // result is asked for afterwards.
    EXPECT_FALSE(vp.ExportGelungen());
    EXPECT_FALSE(vp.Exportfehler().empty());
    vp.ExportDatei("");
    // Emptied so that the message of the earlier PDF failure cannot satisfy the check below.
    fehler.clear();
    EXPECT_FALSE(DateiSicherKopieren("fehlt.rtf", "Kopie.rtf", &fehler));
    EXPECT_FALSE(fehler.empty());
    EXPECT_FALSE(fs::exists("Kopie.rtf"));

    // The chosen name is a folder: nothing inside it, nothing beside it.
    fs::create_directory("Ordner.pdf");
    EXPECT_FALSE(PdfKonvertieren(vp, "Ordner.pdf", &fehler));
    EXPECT_TRUE(fs::is_directory("Ordner.pdf"));
    EXPECT_TRUE(OrdnerLeer("Ordner.pdf"));

    // Nothing to convert: an existing file of that name is left untouched.
    DateiSchreiben("Alt.pdf", "alter Inhalt");
    // Never started, so it has no pages. The refusal has to come before the target is opened for
    // writing.
    Bericht leer;
    EXPECT_FALSE(PdfKonvertieren(leer, "Alt.pdf", &fehler));
    EXPECT_EQ(DateiInhalt("Alt.pdf"), "alter Inhalt");
    std::size_t dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++dateien;
    EXPECT_EQ(dateien, 2u) << "only Ordner.pdf and Alt.pdf: no temporary file left behind";
}

// A name too long or a full disk is not a missing or read-only folder: the
// message gives the system's reason.
TEST_F(BerichtAusgabeTest, SystemReasonsOtherThanTheFolderAreNamed) {
    Bericht vp;
    Auszug(vp, 10);
    // With its ending the name has 304 characters, more than the 255 bytes common file systems
    // allow, so the system itself refuses it.
    const std::string lang = std::string(300, 'x') + ".pdf";
    std::string fehler;
    EXPECT_FALSE(PdfKonvertieren(vp, lang, &fehler));
    EXPECT_EQ(fehler, "Die PDF-Datei \"" + lang + "\" konnte nicht geschrieben werden. Der Name ist zu lang.");
    fehler.clear();
    EXPECT_FALSE(DateiSicherSchreiben(lang, "x", &fehler));
    EXPECT_EQ(fehler, "Die Datei \"" + lang + "\" konnte nicht geschrieben werden. Der Name ist zu lang.");
    // The error codes are passed in directly, as most of these states are hard to produce here.
    // Each reason begins with a blank because it is appended to a finished sentence; code 0 adds
    // nothing.
    EXPECT_EQ(Schreibgrund(ENOSPC), " Kein Speicherplatz auf dem Datenträger.");
    EXPECT_EQ(Schreibgrund(ENAMETOOLONG), " Der Name ist zu lang.");
    for (int ordner : {ENOENT, EACCES, EROFS}) EXPECT_EQ(Schreibgrund(ordner), " Der Ordner fehlt oder ist schreibgeschützt.");
    EXPECT_EQ(Schreibgrund(0), "");
}

TEST_F(BerichtAusgabeTest, ReadOnlyFolderIsReportedAndLeftEmpty) {
    fs::create_directory("schreibgeschützt");
    // Root may write despite these rights, so a probe file shows whether they bind this process at
    // all. Full rights return before a skip, as the folder could not be cleared otherwise.
    fs::permissions("schreibgeschützt", fs::perms::owner_read | fs::perms::owner_exec);
    DateiSchreiben("schreibgeschützt/probe", "x");
    const bool beschreibbar = fs::exists("schreibgeschützt/probe");
    fs::permissions("schreibgeschützt", fs::perms::owner_all);
    if (beschreibbar) GTEST_SKIP() << "running as root: a read-only folder does not stop writing";
    fs::permissions("schreibgeschützt", fs::perms::owner_read | fs::perms::owner_exec);
    Bericht vp;
    Auszug(vp, 10);
    DateiSchreiben("Alt.pdf", "alt");
    std::string fehler;
    EXPECT_FALSE(PdfKonvertieren(vp, "schreibgeschützt/Bericht.pdf", &fehler));
    EXPECT_FALSE(DateiSicherKopieren("Alt.pdf", "schreibgeschützt/Alt.pdf", &fehler));
    EXPECT_TRUE(OrdnerLeer("schreibgeschützt"));
    // The checks above are expectations rather than assertions, so this line is reached even after
    // a failure and the folder can be removed.
    fs::permissions("schreibgeschützt", fs::perms::owner_all);
}

// A full disk: every output road says so, naming the file and the reason, and
// an older file under the chosen name stays whole, with nothing beside it.
TEST_F(BerichtAusgabeTest, FullDiskIsReportedAndKeepsTheOlderFile) {
    test::KleinerDatenträger platte("platte");
    if (!platte.Bereit()) GTEST_SKIP() << "mounting a small disk needs root";
    Bericht vp;
    Auszug(vp, 10);
    DateiSchreiben("Zwispei.rtf", std::string(64 * 1024, 'r'));
    // The older files are created while there is still room; filling the disk comes after them.
    for (const char* name : {"platte/Bericht.rtf", "platte/Bericht.pdf", "platte/Notiz"}) DateiSchreiben(name, "alt");
    platte.Füllen();
    const std::string voll = " konnte nicht geschrieben werden. Kein Speicherplatz auf dem Datenträger.";
    struct Weg {
        const char* Name;
        std::function<bool(std::string*)> Schreiben;
        std::string Meldung;
    };
    // Each way is paired with the exact message it must give. The few bytes matter because they
    // can wait in a buffer, where a full disk shows only once they are flushed.
    const std::vector<Weg> wege = {
        {"export copy", [](std::string* f) { return DateiSicherKopieren("Zwispei.rtf", "platte/Bericht.rtf", f); },
         "Die Datei \"platte/Bericht.rtf\"" + voll},
        {"a few bytes, buffered", [](std::string* f) { return DateiSicherSchreiben("platte/Notiz", "{\\rtf1 neu}", f); },
         "Die Datei \"platte/Notiz\"" + voll},
        {"PDF", [&](std::string* f) { return PdfKonvertieren(vp, "platte/Bericht.pdf", f); },
         "Die PDF-Datei \"platte/Bericht.pdf\"" + voll},
    };
    for (const Weg& weg : wege) {
        std::string fehler;
        EXPECT_FALSE(weg.Schreiben(&fehler)) << weg.Name;
        EXPECT_EQ(fehler, weg.Meldung) << weg.Name;
    }
    // Removes only what filled the disk, as the three older files are still expected afterwards.
    platte.Leeren();
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator("platte")) namen.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before comparing.
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"Bericht.pdf", "Bericht.rtf", "Notiz"}));
    for (const char* name : {"platte/Bericht.rtf", "platte/Bericht.pdf", "platte/Notiz"})
        EXPECT_EQ(DateiInhalt(name), "alt") << name;
}

TEST_F(BerichtAusgabeTest, SafeCopyReplacesAnExistingTargetWhole) {
    DateiSchreiben("Zwispei.rtf", "{\\rtf1 neu}");
    // Longer than the new content on purpose: a copy that overwrote the file in place without
    // shortening it would leave the old tail behind.
    DateiSchreiben("Ziel.rtf", "alt und länger als das Neue");
    std::string fehler;
    ASSERT_TRUE(DateiSicherKopieren("Zwispei.rtf", "Ziel.rtf", &fehler)) << fehler;
    EXPECT_EQ(DateiInhalt("Ziel.rtf"), "{\\rtf1 neu}");
}

TEST_F(BerichtAusgabeTest, PrintingGoesThroughTheReplaceablePrinterOncePerCall) {
    auto eigen = std::make_unique<Aufzeichner>();
    Aufzeichner& drucker = *eigen;
    DruckerErsetzen(std::move(eigen));
    Bericht vp;
    Auszug(vp);
    std::string fehler;
    ASSERT_TRUE(vp.Drucken(&fehler)) << fehler;
    ASSERT_EQ(drucker.aufträge.size(), 1u);
    // One layout from Beginnen and three from page breaks.
    ASSERT_EQ(drucker.aufträge[0].seiten.size(), 4u);
    for (const auto& seite : drucker.aufträge[0].seiten) EXPECT_EQ(seite.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(drucker.aufträge[0].pdf.startsWith("%PDF"));
    ASSERT_TRUE(vp.Drucken(&fehler));
    EXPECT_EQ(drucker.aufträge.size(), 2u);

    drucker.bereit = false;
    EXPECT_FALSE(vp.Drucken(&fehler));
    EXPECT_EQ(fehler, "Es ist kein Drucker eingerichtet.");
    Bericht leer;
    // Ready again, so the refusal below can only come from the empty report and not from the
    // printer.
    drucker.bereit = true;
    EXPECT_FALSE(leer.Drucken(&fehler));
    EXPECT_EQ(drucker.aufträge.size(), 2u) << "no job for an empty report";
}

TEST_F(BerichtAusgabeTest, ThePageShownGoesToTheClipboardAsAnImage) {
    Berichtsvorschau vp;
    Auszug(vp);
    // Cleared first, so that an image found later must come from this test.
    QGuiApplication::clipboard()->clear();
    vp.SeiteZeigen(3);
    std::string fehler;
    ASSERT_TRUE(vp.SeiteInZwischenablage(&fehler)) << fehler;
    const QImage bild = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(bild.isNull());
    EXPECT_GT(bild.width(), bild.height()) << "a landscape page";
    // The copied image matches page 3 rendered at 150 dots per inch, pixel for pixel.
    EXPECT_EQ(bild, vp.Seitenbild(3, 150)) << "the page shown, not the first one";
    Bericht leer;
    EXPECT_FALSE(leer.SeiteInZwischenablage(&fehler));
}

TEST_F(BerichtAusgabeTest, NotesAreRenderedWithTheirFormattingAndPortraitPage) {
    QTextDocument notizen;
    // The braces limit bold to one word, and the two hex codes stand for ü and ß, so the last
    // paragraph reads Grüße.
    ASSERT_TRUE(RtfLesen("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Erste {\\b fette} Zeile\\par\\qc Mitte\\par Gr\\'fc\\'dfe}",
                         notizen));
    Bericht vp;
    vp.Zoom(100);
    vp.Ausrichtung(Seitenausrichtung::Hochformat);
    vp.RandLinks(1500);
    vp.StartDoc();
    vp.Textdokument(notizen);
    vp.EndDoc();
    ASSERT_EQ(vp.Seitenanzahl(), 1);
    EXPECT_EQ(vp.Seite(1).Ausrichtung, Seitenausrichtung::Hochformat);
    EXPECT_EQ(vp.Seitentexte(1), (std::vector<std::string>{"Erste fette Zeile", "Mitte", "Grüße"}));
    const std::string rtf = vp.RtfText();
    // On the way back out, the bold word must again form a group of its own with font and size, so
    // the formatting does not spread to its neighbours.
    EXPECT_NE(rtf.find("{\\f0\\fs24\\b fette}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\qc"), std::string::npos);
}

}  // namespace
}  // namespace voru
