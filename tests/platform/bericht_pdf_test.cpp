// Joining PDF parts that QPdfWriter wrote into one document, and refusing
// what is not built as QPdfWriter builds it (the report is then written in
// one part).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hilfe/arbeitsordner.h"
#include "hilfe/pdf_werkzeug.h"
#include "hilfe/qt_programm.h"
#include "platform/bericht_pdf.h"
#include "platform/steuerelemente.h"

namespace voru {
namespace {

using test::Programm;
using test::Werkzeug;

// A PDF of one page per text; `quer`: that page in landscape.
QByteArray Teil(const std::vector<std::pair<QString, bool>>& seiten) {
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    // The title holds "1 0 R", which reads like an object reference, and a pair of brackets. A
    // join that renumbered references by plain text search would change it, and the check of the
    // title at the end of the joining test would then fail.
    schreiber.setTitle(QStringLiteral("Bericht (Teil 1 0 R)"));
    auto layout = [](bool quer) {
        return QPageLayout(QPageSize(QPageSize::A4), quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    // The layout of the first page has to be set before the painter begins, because beginning
    // opens that page. For a later page it is set just before newPage(), so that it applies to the
    // page about to start and not to the one being left.
    schreiber.setPageLayout(layout(seiten.front().second));
    QPainter maler(&schreiber);
    maler.setFont(Schriftart("Arial", 12));
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        if (i > 0) {
            schreiber.setPageLayout(layout(seiten[i].second));
            schreiber.newPage();
        }
        maler.drawText(QPointF(500, 500), seiten[i].first);
    }
    // Ending the painter makes the writer put out the cross-reference table and the trailer.
    // Without it the bytes returned here would still be an unfinished PDF.
    maler.end();
    return pdf;
}

class BerichtPdfTest : public ArbeitsordnerTest {
protected:
    void SetUp() override { Programm(); }
};

// Three parts with four pages between them: the first part mixes portrait and landscape, so a join
// that took one size per part would show up as well as one that mixed up the order.
TEST_F(BerichtPdfTest, JoinsThePartsPagesInOrderEachWithItsOwnSizeAndFonts) {
    const std::vector<QByteArray> teile = {Teil({{"eins", false}, {"zwei", true}}), Teil({{"drei", false}}),
                                           Teil({{"vier", true}})};
    QByteArray pdf;
    ASSERT_TRUE(PdfTeileVerbinden(teile, pdf));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    EXPECT_EQ(pdf.count("/Type /Catalog"), 1);
    EXPECT_EQ(pdf.count("/Type /Pages"), 1);
    EXPECT_TRUE(pdf.contains("/Count 4"));
    // The cross-reference table finds every object where it stands, and every
    // page hangs from the one page tree.
    const QString text = QString::fromLatin1(pdf);
    // Offsets in a PDF count bytes. Latin-1 turns each byte into one character, so an offset read
    // from the file can be used directly as a position in the text.
    const auto xref = QRegularExpression("startxref\\s+(\\d+)").match(text);
    ASSERT_TRUE(xref.hasMatch());
    qsizetype pos = xref.captured(1).toLongLong();
    ASSERT_TRUE(text.mid(pos).startsWith("xref\n0 "));
    const QStringList zeilen = text.mid(pos).split(u'\n');
    // The line after "xref" reads "0 N", N being the number of entries. The entry of object 0
    // follows in zeilen[2], so that of object n is zeilen[2 + n] and the loop can start at 1.
    const int größe = zeilen[1].split(u' ')[1].toInt();
    int inBenutzung = 0;
    for (int n = 1; n < größe; ++n) {
        const QStringList eintrag = zeilen[2 + n].split(u' ');
        // An entry is offset, generation and a letter, "n" for an object in use. Free entries have
        // no place in the file to look up.
        if (eintrag[2] != "n") continue;
        ++inBenutzung;
        EXPECT_TRUE(text.mid(eintrag[0].toLongLong()).startsWith(QString::number(n) + " 0 obj")) << "object " << n;
    }
    // Guards the loop above: were the entries misread and skipped, it would check nothing and
    // still pass.
    EXPECT_GT(inBenutzung, 20);
    const QString baum = QRegularExpression("/Pages (\\d+) 0 R").match(text).captured(1);
    int eltern = 0;
    for (const auto& treffer : QRegularExpression("/Parent (\\d+) 0 R").globalMatch(text)) {
        EXPECT_EQ(treffer.captured(1), baum);
        ++eltern;
    }
    EXPECT_EQ(eltern, 4);
    // Each part keeps its font subset, under a tag of its own.
    std::multiset<QByteArray> tags;
    // "/FontName /" is 11 characters long and the six after it are the subset tag. A multiset
    // keeps duplicates, so comparing its size with that of a set shows whether two parts share a
    // tag.
    for (qsizetype p = pdf.indexOf("/FontName /"); p >= 0; p = pdf.indexOf("/FontName /", p + 1))
        tags.insert(pdf.mid(p + 11, 6));
    EXPECT_EQ(tags.size(), 3u);
    EXPECT_EQ(std::set<QByteArray>(tags.begin(), tags.end()).size(), tags.size());

    QFile datei(QStringLiteral("Verbunden.pdf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(pdf);
    datei.close();
    const QString gelesen = Werkzeug("pdftotext", {datei.fileName(), "-"});
    if (gelesen.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QStringList seiten = gelesen.split(u'\f');
    // pdftotext ends a page with a form feed, so four pages split into five pieces, the last of
    // them empty.
    if (!seiten.isEmpty() && seiten.back().trimmed().isEmpty()) seiten.removeLast();
    ASSERT_EQ(seiten.size(), 4);
    const QStringList erwartet = {"eins", "zwei", "drei", "vier"};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(seiten[s].trimmed(), erwartet[s]) << "page " << s + 1;
    const QString info = Werkzeug("pdfinfo", {"-f", "1", "-l", "4", datei.fileName()});
    // A4 is about 595 by 842 points; the landscape pages 2 and 4 have the two numbers swapped.
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +595[.0-9]* x 84[12]")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +84[12][.0-9]* x 595")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +3 size: +595[.0-9]* x 84[12]")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page +4 size: +84[12][.0-9]* x 595")));
    EXPECT_TRUE(info.contains(QRegularExpression("Title: +Bericht \\(Teil 1 0 R\\)"))) << "the first part's information";
}

TEST_F(BerichtPdfTest, RefusesPartsItCannotRead) {
    const QByteArray gut = Teil({{"eins", false}});
    QByteArray falscherVerweis = gut;
    // The 12 characters replaced are "startxref", the line break and the first two digits of the
    // offset. An offset of 12345 would thus become 9345 and point away from the table.
    falscherVerweis.replace(falscherVerweis.lastIndexOf("startxref"), 12, "startxref\n9");
    QByteArray ohneSeiten = gut;
    ohneSeiten.replace("/Kids", "/Kinder");
    struct Fall {
        const char* was;
        std::vector<QByteArray> teile;
    };
    // Of the five cases with a damaged part, four have it second, behind a good one, so looking at
    // the first part alone is not enough; the wrong table offset stands in the first part.
    const Fall fälle[] = {
        {"no part", {}},
        {"an empty part", {gut, QByteArray()}},
        {"no PDF", {gut, "kein PDF"}},
        {"a cut-off part", {gut, gut.left(gut.size() / 2)}},
        {"a cross-reference table that is not there", {falscherVerweis, gut}},
        {"a page tree without its pages", {gut, ohneSeiten}},
    };
    for (const Fall& f : fälle) {
        QByteArray pdf;
        EXPECT_FALSE(PdfTeileVerbinden(f.teile, pdf)) << f.was;
    }
}

}  // namespace
}  // namespace voru
