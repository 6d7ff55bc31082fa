// The notes' RTF codec: reading what word processors write, writing what they
// open, plain text files, and surviving any bytes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <random>
#include <string>
#include <vector>

#include "hilfe/arbeitsordner.h"
#include "hilfe/qt_programm.h"
#include "platform/rtf.h"

namespace voru {
namespace {

using test::Programm;

// The format of the character at a position of the plain text.
QTextCharFormat FormatBei(const QTextDocument& dok, int position) {
    // QTextCursor takes a non-const document even for reading; the cast is sound as long as this
    // helper just looks at the format and edits nothing.
    QTextCursor c(const_cast<QTextDocument*>(&dok));
    // charFormat() describes the character before the cursor, so the cursor goes one further:
    // position 0 puts it at 1 and reads character 0. The position has to come from a text that was
    // found, since -1 would land at 0 and read the start of the document.
    c.setPosition(position + 1);
    return c.charFormat();
}

// Gives the first occurrence, or -1 if there is none. The index also serves as a document position
// because each paragraph break takes one character in both. Pick texts that don't occur earlier
// inside another word.
int Stelle(const QTextDocument& dok, const QString& text) { return dok.toPlainText().indexOf(text); }

class RtfTest : public ::testing::Test {
protected:
    void SetUp() override { Programm(); }
};

TEST_F(RtfTest, ReadsTextEscapesAndIgnorableDestinations) {
    struct Fall {
        std::string rtf;
        QString text;
    };
    const std::vector<Fall> fälle = {
        {"{\\rtf1\\ansi Hallo\\par Welt}", "Hallo\nWelt"},
        {"{\\rtf1 Gr\\'fc\\'dfe \\'80 \\'e4}", "Grüße € ä"},
        {"{\\rtf1\\uc1 Euro \\u8364? ende}", "Euro € ende"},
        {"{\\rtf1\\uc0 \\u8364 x}", "€x"},
        {"{\\rtf1\\uc2 \\u8364ab!}", "€!"},
        {"{\\rtf1 \\u8364\\'80 x}", "€ x"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUtf8("😀")},
        {"{\\rtf1 \\u-10179? allein}", QString(QChar::ReplacementCharacter) + " allein"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 0}Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\*\\generator Writer}{\\info{\\title Titel}}{\\stylesheet{\\s0 Normal;}}Text}",
         "Text"},
        {"{\\rtf1 a{\\*\\unbekannt versteckt}b{\\pict 0123abcd}c}", "abc"},
        {"{\\rtf1 a{\\pict\\bin6 }}{{\\}}b}", "ab"},
        {"{\\rtf1 \\{x\\} \\\\ a\\tab b\\line c}", "{x} \\ a\tb\nc"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}}}", "Verweis"},
        {"{\\rtf1 unvollst\\'e4ndig", "unvollständig"},
        {"{\\rtf1 \\fs99999999999999999999 gro\\'df\\f-5  x}", "groß x"},
        {"{\\rtf1 a\\'zz b\\'4}", "azz b"},
        {"{\\rtf1 }}}} x {{{", " x "},
    };
    for (const auto& f : fälle) {
        QTextDocument dok;
        // True says that an RTF header was found, not that the input was well formed: the cases
        // with a cut-off end, surplus braces or a bad hex escape expect true as well.
        EXPECT_TRUE(RtfLesen(f.rtf, dok)) << f.rtf;
        EXPECT_EQ(dok.toPlainText().toStdString(), f.text.toStdString()) << f.rtf;
    }
}

TEST_F(RtfTest, ReadsCharacterAndParagraphFormatting) {
    QTextDocument dok;
    // \fs counts half points, so \fs20 is 10 points and \fs28 is 14. The colour table begins with
    // an empty entry, number 0, which makes red number 1 for \cf1. \qr stands behind its text, yet
    // it still applies, because a paragraph takes the alignment in force when \par ends it.
    RtfLesen("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
             "{\\colortbl;\\red255\\green0\\blue0;}"
             "\\f0\\fs20 normal {\\b fett} {\\i kursiv} {\\ul unter\\ulnone frei} \\b an \\b0 aus "
             "{\\f1\\fs28 gross} {\\cf1 rot}\\par\\qc mitte\\par\\pard rechts\\qr\\par\\plain schlicht}",
             dok);
    EXPECT_EQ(dok.toPlainText().toStdString(), "normal fett kursiv unterfrei an aus gross rot\nmitte\nrechts\nschlicht");
    EXPECT_FALSE(FormatBei(dok, Stelle(dok, "normal")).font().bold());
    EXPECT_DOUBLE_EQ(FormatBei(dok, Stelle(dok, "normal")).fontPointSize(), 10.0);
    EXPECT_EQ(FormatBei(dok, Stelle(dok, "normal")).fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_TRUE(FormatBei(dok, Stelle(dok, "fett")).font().bold());
    // The leading space matters: it makes the position that of the blank between the two groups, a
    // character outside both, where the bold of the first must be gone.
    EXPECT_FALSE(FormatBei(dok, Stelle(dok, " kursiv")).font().bold()) << "the group restores";
    EXPECT_TRUE(FormatBei(dok, Stelle(dok, "kursiv")).fontItalic());
    EXPECT_TRUE(FormatBei(dok, Stelle(dok, "unter")).fontUnderline());
    EXPECT_FALSE(FormatBei(dok, Stelle(dok, "frei")).fontUnderline());
    EXPECT_TRUE(FormatBei(dok, Stelle(dok, "an")).font().bold());
    EXPECT_FALSE(FormatBei(dok, Stelle(dok, "aus")).font().bold());
    EXPECT_EQ(FormatBei(dok, Stelle(dok, "gross")).fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(FormatBei(dok, Stelle(dok, "gross")).fontPointSize(), 14.0);
    EXPECT_EQ(FormatBei(dok, Stelle(dok, "rot")).foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(FormatBei(dok, Stelle(dok, "schlicht")).fontPointSize(), 12.0) << "\\plain resets the size";
    // The mask removes the vertical bits of the alignment, which would otherwise spoil the
    // comparison.
    EXPECT_EQ(dok.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(dok.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(dok.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(RtfTest, BytesWithoutRtfHeaderArePlainText) {
    // The last case needs its explicit length of 10, as the zero byte would end a C string after
    // "a". Its literal is split behind \x01 because the "c" would otherwise be read as another hex
    // digit. The same holds for the "e" behind \xdf and \x9f.
    const std::vector<std::pair<std::string, QString>> fälle = {
        {"Zeile 1\nZeile 2", "Zeile 1\nZeile 2"},
        {"Gr\xc3\xbc\xc3\x9f" "e", "Grüße"},          // UTF-8
        {"Gr\xfc\xdf" "e \x80", "Grüße €"},          // Windows-1252
        {"\xEF\xBB\xBF" "mit BOM", "mit BOM"},
        {"{\\rt kein RTF}", "{\\rt kein RTF}"},
        {"", ""},
        {std::string("a\0b\x01" "c\td\r\ne", 10), "abc\td\ne"},  // control characters dropped
    };
    for (const auto& [bytes, text] : fälle) {
        QTextDocument dok;
        // False means "not RTF", not "failed": the document is filled with the decoded text all
        // the same, as the next check shows.
        EXPECT_FALSE(RtfLesen(bytes, dok)) << bytes;
        EXPECT_EQ(dok.toPlainText().toStdString(), text.toStdString()) << bytes;
    }
    QTextDocument dok;
    // A byte order mark and white space before the opening brace don't turn RTF into plain text.
    EXPECT_TRUE(RtfLesen("\xEF\xBB\xBF  \r\n{\\rtf1 nach BOM}", dok));
    EXPECT_EQ(dok.toPlainText().toStdString(), "nach BOM");
}

TEST_F(RtfTest, DeepNestingIsSkippedWithoutRecursion) {
    std::string rtf = "{\\rtf1 vorher ";
    // The text at the bottom is dropped, but the braces around it must still be counted; otherwise
    // the reader would not know that it is back at the outer level and would lose " nachher" too.
    // The two blanks in the result are the ones on either side of the braces.
    rtf += std::string(200000, '{') + "tief" + std::string(200000, '}');
    rtf += " nachher}";
    QTextDocument dok;
    ASSERT_TRUE(RtfLesen(rtf, dok));
    EXPECT_EQ(dok.toPlainText(), "vorher  nachher");

    std::string flach = "{\\rtf1 ";
    // Opens two groups fewer than the bound, and the header's brace makes it one fewer. With a
    // bound of 10 that would be 8 here and 9 in all, closed again by the 8 and the single brace
    // below.
    for (int i = 1; i < RtfHöchsteTiefe - 1; ++i) flach += "{";
    flach += "innen";
    flach += std::string(RtfHöchsteTiefe - 2, '}') + "}";
    // The document still holds the text of the first half; reading replaces it rather than
    // appending.
    RtfLesen(flach, dok);
    EXPECT_EQ(dok.toPlainText().toStdString(), "innen") << "nesting within the bound is read";
}

TEST_F(RtfTest, WrittenNotesReadBackWithTheirFormatting) {
    QTextDocument dok;
    QTextCursor c(&dok);
    QTextCharFormat normal;
    normal.setFontFamilies({"Arial"});
    normal.setFontPointSize(10);
    c.insertText("Notiz zum Projekt: ", normal);
    QTextCharFormat fett = normal;
    fett.setFontWeight(QFont::Bold);
    c.insertText("wichtig", fett);
    QTextCharFormat kursiv = normal;
    kursiv.setFontItalic(true);
    kursiv.setFontUnderline(true);
    kursiv.setFontPointSize(14);
    c.insertText(" {Klammern} \\ Grüße € 😀", kursiv);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    c.insertBlock(mitte);
    c.insertText(QString("zentriert\tmit Tab") + QChar::LineSeparator + "und Zeilenwechsel", normal);
    c.insertBlock(QTextBlockFormat());
    // The first of the two default blocks stays empty and is the blank line; the second takes the
    // text. The default format also ends the centring, which a new block would otherwise inherit.
    c.insertBlock(QTextBlockFormat());
    c.insertText("nach Leerzeile", normal);

    const std::string rtf = RtfSchreiben(dok);
    // rfind with start 0 can match at the very beginning and nowhere else, so this tests for a
    // prefix without searching the whole text.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "seven-bit text only";
    EXPECT_NE(rtf.find("\\u252\\'fc"), std::string::npos) << "ü with its Windows-1252 stand-in";

    QTextDocument zurück;
    ASSERT_TRUE(RtfLesen(rtf, zurück));
    EXPECT_EQ(zurück.toPlainText(), dok.toPlainText());
    // The plain text shows a line separator and a paragraph end alike as a newline. The number of
    // blocks tells whether each came back as what it was.
    EXPECT_EQ(zurück.blockCount(), dok.blockCount());
    EXPECT_TRUE(FormatBei(zurück, Stelle(zurück, "wichtig")).font().bold());
    EXPECT_FALSE(FormatBei(zurück, Stelle(zurück, "Notiz")).font().bold());
    const QTextCharFormat k = FormatBei(zurück, Stelle(zurück, "Klammern"));
    EXPECT_TRUE(k.fontItalic());
    EXPECT_TRUE(k.fontUnderline());
    EXPECT_DOUBLE_EQ(k.fontPointSize(), 14.0);
    EXPECT_EQ(FormatBei(zurück, Stelle(zurück, "Notiz")).fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(zurück.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(RtfDatei, FilesAreReadAndWrittenSafely) {
    Programm();
    voru::test::Arbeitsordner ordner;
    QTextDocument dok;
    dok.setPlainText("bleibt");
    std::string fehler;
    EXPECT_FALSE(RtfDateiLesen("fehlt.rtf", dok, &fehler));
    EXPECT_FALSE(fehler.empty());
    // A failed read must leave the document as it was, so that a missing file doesn't wipe the
    // notes on screen.
    EXPECT_EQ(dok.toPlainText(), "bleibt");
    // The folder "fehlt" doesn't exist; writing reports failure instead of creating it.
    EXPECT_FALSE(RtfDateiSchreiben("fehlt/Notizen.rtf", dok, &fehler));
    ASSERT_TRUE(RtfDateiSchreiben("Notizen.rtf", dok, &fehler)) << fehler;
    QTextDocument gelesen;
    ASSERT_TRUE(RtfDateiLesen("Notizen.rtf", gelesen, &fehler)) << fehler;
    EXPECT_EQ(gelesen.toPlainText(), "bleibt");
    voru::test::DateiSchreiben("alt.txt", "Gr\xfc\xdf" "e");
    // Unlike RtfLesen, the file function returns true for plain text too, since its result tells
    // whether the file could be read. The error pointer may be left out.
    ASSERT_TRUE(RtfDateiLesen("alt.txt", gelesen));
    EXPECT_EQ(gelesen.toPlainText(), "Grüße");
}

// Random and mutated bytes: the reader never fails, and what it reads is
// written and read back unchanged.
TEST_F(RtfTest, SurvivesRandomAndMutatedBytes) {
    // The seed is fixed so that a failing round comes up again in the next run. Adding or removing
    // a draw changes the input of the rounds after it.
    std::mt19937 zufall(20240611);
    // Both ends are included: zahl(1) is 0 or 1, and an index needs the size minus one.
    auto zahl = [&](int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); };
    const std::string vorlage =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}\\pard\\qc\\f0\\fs24 Gr\\'fc\\'dfe "
        "{\\b fett \\u8364?} {\\i\\ul k} \\uc2\\u-10179ab\\u-8704cd\\par\\pard\\f1 {\\cf1 rot}\\line\\tab x}";
    const std::string zeichen = "{}\\\\\\'*;?0123456789abcdefuxrtfparbiqc -\n\x80\xff";
    for (int runde = 0; runde < 3000; ++runde) {
        std::string bytes;
        switch (runde % 3) {
            case 0: {  // random bytes, often behind an RTF header
                if (zahl(1)) bytes = "{\\rtf1 ";
                const int länge = zahl(300);
                // Three of four bytes come from the characters that mean something in RTF, the
                // rest from the full byte range; evenly random bytes would seldom form a control
                // word.
                for (int i = 0; i < länge; ++i)
                    bytes += zahl(3) ? zeichen[static_cast<std::size_t>(zahl(static_cast<int>(zeichen.size()) - 1))]
                                     : static_cast<char>(zahl(255));
                break;
            }
            case 1: {  // the sample with bytes changed, inserted and removed
                bytes = vorlage;
                for (int m = zahl(8); m >= 0; --m) {
                    // The position may equal the size, which insert and erase accept as the end.
                    // Overwriting needs a byte that exists, hence the check in the first case.
                    const auto stelle = static_cast<std::size_t>(zahl(static_cast<int>(bytes.size())));
                    switch (zahl(2)) {
                        case 0: if (stelle < bytes.size()) bytes[stelle] = static_cast<char>(zahl(255)); break;
                        case 1: bytes.insert(stelle, 1, zeichen[static_cast<std::size_t>(zahl(static_cast<int>(zeichen.size()) - 1))]); break;
                        default: bytes.erase(stelle, static_cast<std::size_t>(zahl(5)));
                    }
                }
                break;
            }
            default: {  // truncated or repeated pieces of the sample
                bytes = vorlage.substr(0, static_cast<std::size_t>(zahl(static_cast<int>(vorlage.size()))));
                // Starts at the last byte at the latest, so the piece is empty only when its drawn
                // length is 0; substr shortens a length that runs past the end.
                const auto von = static_cast<std::size_t>(zahl(static_cast<int>(vorlage.size()) - 1));
                const std::string stück = vorlage.substr(von, static_cast<std::size_t>(zahl(40)));
                for (int w = zahl(20); w > 0; --w) bytes += stück;
            }
        }
        QTextDocument dok;
        RtfLesen(bytes, dok);
        QString text = dok.toPlainText();
        QTextDocument zurück;
        RtfLesen(RtfSchreiben(dok), zurück);
        // Placeholders for embedded objects don't survive the round trip, so they are taken out of
        // the expected text before comparing.
        text.remove(QChar::ObjectReplacementCharacter);
        ASSERT_EQ(zurück.toPlainText().toStdString(), text.toStdString()) << "round " << runde << ": " << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace voru
