/*
 * Converts between RTF bytes and a QTextDocument. Reading runs the bytes through Leser, which
 * keeps a stack of group states, collects text while the character format stays the same and
 * inserts it when the format, paragraph or group ends. Bytes that do not start as RTF are taken as
 * plain text. Writing builds the body first, because the font and colour tables in the header are
 * gathered while the body is written. The file functions at the end wrap both directions.
 */
#include "platform/rtf.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engines/dateien.h"
#include "engines/windows1252.h"
#include "platform/bericht_drucker.h"

namespace voru {
namespace {

// ---------------------------------------------------------------- Windows-1252

const std::array<char16_t, 256>& Cp1252() {
    // Built once from the engine's own conversion, byte by byte, so both agree; a byte that
    // converts to nothing becomes '?'.
    static const std::array<char16_t, 256> tabelle = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string eins(1, static_cast<char>(b));
            const QString zeichen = QString::fromStdString(AusWindows1252(eins));
            t[static_cast<std::size_t>(b)] = zeichen.isEmpty() ? u'?' : zeichen.front().unicode();
        }
        return t;
    }();
    return tabelle;
}

// The Windows-1252 byte of a character, or '?' when it has none.
char NachCp1252(char16_t zeichen) {
    static const QHash<char16_t, char> rückwärts = [] {
        QHash<char16_t, char> h;
        const auto& t = Cp1252();
        // Runs downwards because insert() overwrites: if several bytes gave the same character,
        // the lowest would win.
        for (int b = 255; b >= 0x80; --b) h.insert(t[static_cast<std::size_t>(b)], static_cast<char>(b));
        return h;
    }();
    if (zeichen < 0x80) return static_cast<char>(zeichen);
    return rückwärts.value(zeichen, '?');
}

// ---------------------------------------------------------------- reading

enum class Ziel { Text, Ignorieren, Schrifttabelle, Farbtabelle };

// What a group inherits and gives back: "{" pushes a copy, "}" drops it, so changes made inside a
// group end with it.
struct Zustand {
    Ziel ziel = Ziel::Text;
    bool fett = false, kursiv = false, unterstrichen = false;
    int schrift = -1;      // font number, -1: the default font
    int halbpunkte = 24;   // \fs: size in half points
    int farbe = 0;         // \cf: index into the colour table, 0 = automatic
    int uc = 1;            // stand-ins that follow a \uN
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    bool ignorierbar = false;  // a "\*" has just been read
};

// Destinations that hold no text of the notes.
bool OhneText(std::string_view wort) {
    static const char* const namen[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "annotation", "fldinst", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "mmathPr", "themedata",
        "colorschememapping", "latentstyles", "datastore", "pgdsctbl", "bkmkstart", "bkmkend", "shpinst",
        "nonshppict", "datafield", "template", "xe", "tc", "txe", "rxe", "atnid", "atnauthor", "private",
        "userprops", "docvar", "title", "subject", "author", "operator", "keywords", "comment", "doccomm",
        "company", "buptim", "creatim", "printim", "revtim", "objdata", "objclass", "result", "filetbl",
        "listtext", "pntext", "pntxta", "pntxtb", "blipuid", "wgrffmtfilter", "passwordhash", "fonttbl_",
        "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "do", "picprop", "sp", "sn", "sv",
        "shptxt", "shprslt", "factoidname", "htmltag", "mhtmltag", "protusertbl", "upr", "ud", "defchp",
        "defpap", "oldcprops", "oldpprops", "oldsprops", "oldtprops", "panose", "falt", "fname", "fontemb",
        "fontfile",
    };
    // Compares whole words, which is why variants such as headerl and headerr have entries of
    // their own.
    for (const char* n : namen)
        if (wort == n) return true;
    return false;
}

// Single-use reader over bytes it does not own; they must outlive it. Text waiting in text_
// belongs to the character format of the current state: whatever changes that format, or leaves
// the group, has to call Ausgeben first. Text, Einheit and paragraph ends act only while the
// state's destination is Text.
class Leser {
public:
    Leser(std::string_view bytes, QTextDocument& dokument) : b_(bytes), dok_(dokument), cursor_(&dokument) {}

    void Lesen() {
        dok_.clear();
        cursor_ = QTextCursor(&dok_);
        // A base state below the outermost group; it is never popped, so Z() is valid even with
        // surplus "}".
        stapel_.push_back(Zustand{});
        std::size_t i = 0;
        const std::size_t n = b_.size();
        while (i < n) {
            const char z = b_[i];
            if (z == '{') {
                ++i;
                // Bounds the stack: a group beyond the limit is passed over whole, its text
                // included.
                if (stapel_.size() >= static_cast<std::size_t>(RtfHöchsteTiefe)) {
                    i = Überspringen(i);
                    continue;
                }
                Zustand neu = stapel_.back();
                // A "\*" applies to the word right after it, not to a group opened in between.
                neu.ignorierbar = false;
                stapel_.push_back(neu);
                übersprung_ = 0;
            } else if (z == '}') {
                ++i;
                GruppeSchließen();
                übersprung_ = 0;
            } else if (z == '\\') {
                i = Steuerung(i + 1);
            } else if (z == '\r' || z == '\n') {
                // Line breaks in the source are layout, not text; paragraphs come from \par or an
                // escaped line break.
                ++i;
            } else {
                Byte(static_cast<unsigned char>(z));
                ++i;
            }
        }
        Absatzende(false);
    }

private:
    Zustand& Z() { return stapel_.back(); }

    // Skips a group too deep to keep, from just after its "{" to just after
    // its matching "}" (or the end).
    std::size_t Überspringen(std::size_t i) {
        std::size_t tiefe = 1;
        const std::size_t n = b_.size();
        while (i < n && tiefe > 0) {
            const char z = b_[i++];
            // Steps over the escaped character, so "\{" and "\}" do not count as braces. This may
            // step past the end, hence the min below.
            if (z == '\\') ++i;
            else if (z == '{') ++tiefe;
            else if (z == '}') --tiefe;
        }
        return std::min(i, n);
    }

    void GruppeSchließen() {
        // Completes a last font name that has no closing ";".
        if (Z().ziel == Ziel::Schrifttabelle) SchriftnameAbschließen();
        // Has to come before the pop, while the state still holds the format this text was read
        // in.
        if (Z().ziel == Ziel::Text) Ausgeben();
        if (stapel_.size() > 1) stapel_.pop_back();
    }

    static bool GleicheZeichen(const Zustand& a, const Zustand& b) {
        // Alignment is left out on purpose: it belongs to the paragraph, and changing it must not
        // split the text.
        return a.fett == b.fett && a.kursiv == b.kursiv && a.unterstrichen == b.unterstrichen &&
               a.schrift == b.schrift && a.halbpunkte == b.halbpunkte && a.farbe == b.farbe;
    }

    // A control word, symbol or escape after its backslash.
    std::size_t Steuerung(std::size_t i) {
        const std::size_t n = b_.size();
        if (i >= n) return n;
        const char z = b_[i];
        if (!IstBuchstabe(z)) {
            ++i;
            switch (z) {
                case '\'': {
                    // Takes up to two hex digits: \'e4 gives 14 * 16 + 4 = 228, the "ä" of
                    // Windows-1252. Without any digit nothing is added.
                    int wert = 0, ziffern = 0;
                    while (ziffern < 2 && i < n && Hex(b_[i]) >= 0) {
                        wert = wert * 16 + Hex(b_[i]);
                        ++i;
                        ++ziffern;
                    }
                    if (ziffern > 0) Byte(static_cast<unsigned char>(wert));
                    break;
                }
                case '*': Z().ignorierbar = true; break;
                case '\\': case '{': case '}': Byte(static_cast<unsigned char>(z)); break;
                case '~': Zeichen(u'\u00a0'); break;
                case '_': Zeichen(u'\u2011'); break;
                case '\r': case '\n': Absatzende(true); break;
                case '\t': Zeichen(u'\t'); break;
                default: break;  // "\-" (optional hyphen), "\:" and unknown symbols
            }
            return i;
        }
        std::string wort;
        while (i < n && IstBuchstabe(b_[i]) && wort.size() < 32) wort += b_[i++];
        while (i < n && IstBuchstabe(b_[i])) ++i;  // an overlong word is cut
        bool hatZahl = false, negativ = false;
        long long zahl = 0;
        // A minus counts only with a digit behind it; otherwise it stays in the input as text.
        if (i < n && b_[i] == '-' && i + 1 < n && IstZiffer(b_[i + 1])) {
            negativ = true;
            ++i;
        }
        int ziffern = 0;
        while (i < n && IstZiffer(b_[i])) {
            // Further digits are read but not counted, so a long number cannot overflow; the clamp
            // below brings the rest into the range of int.
            if (ziffern < 10) zahl = zahl * 10 + (b_[i] - '0');
            ++ziffern;
            ++i;
            hatZahl = true;
        }
        // One space ends the word and is part of it. A second space is text.
        if (i < n && b_[i] == ' ') ++i;
        zahl = std::clamp(zahl, 0LL, 2147483647LL);
        const int wert = static_cast<int>(negativ ? -zahl : zahl);
        // \binN: N raw bytes follow (picture data), never text or structure.
        if (wort == "bin") return wert > 0 ? i + std::min(static_cast<std::size_t>(wert), n - i) : i;
        Wort(wort, hatZahl, wert);
        return i;
    }

    static bool IstBuchstabe(char z) { return (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z'); }
    static bool IstZiffer(char z) { return z >= '0' && z <= '9'; }
    static int Hex(char z) {
        if (z >= '0' && z <= '9') return z - '0';
        if (z >= 'a' && z <= 'f') return z - 'a' + 10;
        if (z >= 'A' && z <= 'F') return z - 'A' + 10;
        return -1;
    }

    // Carries out one control word for the current destination. The order of the tests matters: a
    // skipped group comes first, so nothing inside can reopen it, then the two tables, then the
    // words that make a group skipped, and only then table entries and text formatting.
    void Wort(const std::string& wort, bool hatZahl, int wert) {
        Zustand& z = Z();
        // Read and cleared at once, as the mark holds for this one word.
        const bool war = z.ignorierbar;
        z.ignorierbar = false;
        if (wort != "u") übersprung_ = 0;
        if (z.ziel == Ziel::Ignorieren) return;
        if (wort == "fonttbl") {
            z.ziel = Ziel::Schrifttabelle;
            return;
        }
        if (wort == "colortbl") {
            z.ziel = Ziel::Farbtabelle;
            return;
        }
        // After "\*" any word but the two table names makes the group skipped. Nested groups
        // inherit that through the copied state.
        if (war || OhneText(wort)) {
            if (z.ziel == Ziel::Text) Ausgeben();
            z.ziel = Ziel::Ignorieren;
            return;
        }
        if (z.ziel == Ziel::Schrifttabelle) {
            if (wort == "f" && hatZahl) {
                // \fN opens the next entry, so the name collected for the one before is stored
                // first.
                SchriftnameAbschließen();
                schriftNummer_ = wert;
            }
            return;
        }
        if (z.ziel == Ziel::Farbtabelle) {
            const int anteil = std::clamp(wert, 0, 255);
            if (wort == "red") farbe_.setRed(anteil);
            else if (wort == "green") farbe_.setGreen(anteil);
            else if (wort == "blue") farbe_.setBlue(anteil);
            return;
        }
        // The text destination.
        auto zeichenformat = [&](auto änderung) {
            // Applies the change, then inserts the waiting text in the old format if anything
            // differs. A word that repeats the current setting, such as a second \b, causes no
            // split.
            Zustand vorher = z;
            änderung();
            if (!GleicheZeichen(vorher, z)) Ausgeben(&vorher);
        };
        // A switch without a number or with any number but 0 turns on: \b and \b1 set bold, \b0
        // ends it.
        const bool an = !hatZahl || wert != 0;
        if (wort == "par" || wort == "page" || wort == "sect" || wort == "row") Absatzende(true);
        else if (wort == "line") Zeichen(QChar::LineSeparator);
        else if (wort == "tab" || wort == "cell") Zeichen(u'\t');
        else if (wort == "b") zeichenformat([&] { z.fett = an; });
        else if (wort == "i") zeichenformat([&] { z.kursiv = an; });
        else if (wort == "ul") zeichenformat([&] { z.unterstrichen = an; });
        else if (wort == "ulnone") zeichenformat([&] { z.unterstrichen = false; });
        else if (wort == "uld" || wort == "uldb" || wort == "ulw" || wort == "ulth") zeichenformat([&] { z.unterstrichen = an; });
        else if (wort == "fs" && hatZahl) zeichenformat([&] { z.halbpunkte = std::clamp(wert, 2, 3276); });
        else if (wort == "f" && hatZahl) zeichenformat([&] { z.schrift = wert; });
        else if (wort == "cf" && hatZahl) zeichenformat([&] { z.farbe = std::max(wert, 0); });
        else if (wort == "plain") zeichenformat([&] {
            z.fett = z.kursiv = z.unterstrichen = false;
            z.halbpunkte = 24;
            z.farbe = 0;
            z.schrift = -1;
        });
        else if (wort == "pard") z.ausrichtung = Qt::AlignLeft;
        else if (wort == "ql") z.ausrichtung = Qt::AlignLeft;
        else if (wort == "qc") z.ausrichtung = Qt::AlignHCenter;
        else if (wort == "qr") z.ausrichtung = Qt::AlignRight;
        else if (wort == "qj") z.ausrichtung = Qt::AlignJustify;
        else if (wort == "uc" && hatZahl) z.uc = std::clamp(wert, 0, 10);
        else if (wort == "u" && hatZahl) {
            int code = wert;
            if (code < 0) code += 65536;
            if (code >= 0 && code <= 0xFFFF) Einheit(static_cast<char16_t>(code));
            // The next uc bytes repeat the character for readers without Unicode; Byte drops them.
            übersprung_ = z.uc;
        }
        else if (wort == "emdash") Zeichen(u'\u2014');
        else if (wort == "endash") Zeichen(u'\u2013');
        else if (wort == "bullet") Zeichen(u'\u2022');
        else if (wort == "lquote") Zeichen(u'\u2018');
        else if (wort == "rquote") Zeichen(u'\u2019');
        else if (wort == "ldblquote") Zeichen(u'\u201c');
        else if (wort == "rdblquote") Zeichen(u'\u201d');
        else if (wort == "emspace" || wort == "enspace" || wort == "qmspace") Zeichen(u' ');
    }

    // A byte of text: Windows-1252, or a stand-in after \uN that is skipped.
    void Byte(unsigned char byte) {
        if (übersprung_ > 0) {
            --übersprung_;
            return;
        }
        const Zustand& z = Z();
        if (z.ziel == Ziel::Schrifttabelle) {
            if (byte == ';') SchriftnameAbschließen();
            else if (schriftname_.size() < 200 && byte >= 0x20) schriftname_ += QChar(Cp1252()[byte]);
            return;
        }
        if (z.ziel == Ziel::Farbtabelle) {
            // Each ";" closes an entry. In "{\colortbl;\red255\green0\blue0;}" the first one
            // stores the automatic entry 0, the second stores red as entry 1, which \cf1 then
            // finds.
            if (byte == ';' && farben_.size() < 1000) {
                farben_.push_back(farbe_);
                farbe_ = QColor(0, 0, 0);
            }
            return;
        }
        if (z.ziel != Ziel::Text) return;
        if (byte < 0x20 && byte != '\t') return;
        Zeichen(QChar(Cp1252()[byte]));
    }

    // A UTF-16 unit from \uN: surrogate halves are paired, a lone one becomes U+FFFD.
    void Einheit(char16_t einheit) {
        if (Z().ziel != Ziel::Text) return;
        if (QChar::isHighSurrogate(einheit)) {
            if (hoch_) Zeichen(QChar::ReplacementCharacter);
            hoch_ = einheit;
            return;
        }
        if (QChar::isLowSurrogate(einheit)) {
            if (hoch_) {
                // Appended directly: Zeichen would take the waiting half for a lone one and
                // replace it.
                text_ += QChar(hoch_);
                text_ += QChar(einheit);
            } else {
                text_ += QChar::ReplacementCharacter;
            }
            hoch_ = 0;
            return;
        }
        if (einheit < 0x20 && einheit != u'\t') return;
        Zeichen(QChar(einheit));
    }

    void Zeichen(QChar zeichen) {
        if (Z().ziel != Ziel::Text) return;
        // Any ordinary character after a first half shows that the partner is missing.
        if (hoch_) {
            text_ += QChar::ReplacementCharacter;
            hoch_ = 0;
        }
        text_ += zeichen;
    }

    void SchriftnameAbschließen() {
        // Text without a preceding \fN has number -1 and is dropped. Clearing both fields below
        // makes a second call harmless, as when ";" is followed by "}".
        if (schriftNummer_ >= 0 && !schriftname_.trimmed().isEmpty() && schriften_.size() < 1000)
            schriften_[schriftNummer_] = schriftname_.trimmed();
        schriftname_.clear();
        schriftNummer_ = -1;
    }

    QTextCharFormat Format(const Zustand& z) const {
        QTextCharFormat f;
        f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.kursiv);
        f.setFontUnderline(z.unterstrichen);
        // Half points keep sizes such as 10.5, written as \fs21.
        f.setFontPointSize(z.halbpunkte / 2.0);
        if (z.schrift >= 0) {
            // A font number missing from the table sets no family, so the document's default font
            // applies.
            auto it = schriften_.find(z.schrift);
            if (it != schriften_.end()) f.setFontFamilies({it->second});
        }
        // Index 0 means automatic and, like an index beyond the table, sets no colour.
        if (z.farbe > 0 && z.farbe < static_cast<int>(farben_.size()))
            f.setForeground(farben_[static_cast<std::size_t>(z.farbe)]);
        return f;
    }

    // Writes the pending text with the format it was read in.
    void Ausgeben(const Zustand* format = nullptr) {
        // A first half cannot wait across an insertion.
        if (hoch_) {
            text_ += QChar::ReplacementCharacter;
            hoch_ = 0;
        }
        if (text_.isEmpty()) return;
        cursor_.insertText(text_, Format(format ? *format : Z()));
        text_.clear();
    }

    void Absatzende(bool neuerAbsatz) {
        if (Z().ziel != Ziel::Text) return;
        Ausgeben();
        QTextBlockFormat absatz = cursor_.blockFormat();
        // Set at the end of a paragraph because \qc and its like may come anywhere before the
        // \par.
        absatz.setAlignment(Z().ausrichtung);
        cursor_.setBlockFormat(absatz);
        if (neuerAbsatz) {
            // Past this many paragraphs no new block is opened and the text runs on in the last
            // one.
            if (++absätze_ > 1000000) return;
            cursor_.insertBlock();
            // Gives the new paragraph its font even if it stays empty, so its line height fits.
            cursor_.setBlockCharFormat(Format(Z()));
        }
    }

    std::string_view b_;
    QTextDocument& dok_;
    QTextCursor cursor_;
    std::vector<Zustand> stapel_;
    QString text_;
    char16_t hoch_ = 0;
    int übersprung_ = 0;
    int absätze_ = 0;
    std::map<int, QString> schriften_;
    int schriftNummer_ = -1;
    QString schriftname_;
    std::vector<QColor> farben_;  // the colour table; entry 0 is "automatic"
    QColor farbe_{0, 0, 0};
};

bool IstRtf(std::string_view bytes) {
    std::size_t i = 0;
    // A UTF-8 byte order mark and white space may stand before the opening brace.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

// Plain text: UTF-8 when valid, else Windows-1252; control characters other
// than tab and line breaks are dropped, as the RTF reader drops them.
QString KlarText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Text in Windows-1252 with umlauts is rarely valid UTF-8: the "ü" in "für" is the byte FC,
    // which UTF-8 never uses.
    if (utf8.hasError()) text = QString::fromStdString(AusWindows1252(bytes));
    text.removeIf([](QChar z) { return z.unicode() < 0x20 && z != u'\t' && z != u'\n' && z != u'\r'; });
    return text;
}

// ---------------------------------------------------------------- writing

std::string Zahl(long long n) { return std::to_string(n); }

}  // namespace

std::string RtfMaskieren(QStringView text) {
    std::string aus;
    aus.reserve(static_cast<std::size_t>(text.size()) + 8);
    for (const QChar qz : text) {
        const char16_t z = qz.unicode();
        if (z == u'\\' || z == u'{' || z == u'}') {
            aus += '\\';
            aus += static_cast<char>(z);
        } else if (z == u'\n' || z == QChar::LineSeparator) {
            // The space ends the control word; without it, letters that follow would be read as
            // part of the word.
            aus += "\\line ";
        } else if (z == u'\t') {
            aus += "\\tab ";
        } else if (z == u'\u00a0') {
            aus += "\\~";
        } else if (z >= 0x20 && z < 0x80) {
            aus += static_cast<char>(z);
        } else if (z < 0x20) {
            // control characters have no place in the text
        } else {
            // Units above 32767 are written as negative numbers, the counterpart of the + 65536 in
            // the reader.
            const int code = z > 32767 ? static_cast<int>(z) - 65536 : static_cast<int>(z);
            aus += "\\u" + Zahl(code);
            const char stellvertreter = qz.isSurrogate() ? '?' : NachCp1252(z);
            if (static_cast<unsigned char>(stellvertreter) >= 0x80) {
                static const char hex[] = "0123456789abcdef";
                aus += "\\'";
                aus += hex[static_cast<unsigned char>(stellvertreter) >> 4];
                aus += hex[static_cast<unsigned char>(stellvertreter) & 15];
            } else {
                aus += stellvertreter;
            }
        }
    }
    return aus;
}

// Replaces the whole document in either case; the result only tells whether the bytes were RTF.
bool RtfLesen(std::string_view bytes, QTextDocument& dokument) {
    if (!IstRtf(bytes)) {
        dokument.setPlainText(KlarText(bytes));
        return false;
    }
    // Drops the byte order mark and white space that IstRtf allowed; its test guarantees that a
    // "{" is there.
    bytes.remove_prefix(bytes.find('{'));
    Leser(bytes, dokument).Lesen();
    return true;
}

std::string RtfSchreiben(const QTextDocument& dokument) {
    std::vector<QString> schriften;
    std::vector<QColor> farben;
    auto schriftIndex = [&](const QString& name) {
        for (std::size_t i = 0; i < schriften.size(); ++i)
            if (schriften[i] == name) return static_cast<int>(i);
        schriften.push_back(name);
        return static_cast<int>(schriften.size()) - 1;
    };
    auto farbIndex = [&](const QColor& farbe) {
        for (std::size_t i = 0; i < farben.size(); ++i)
            if (farben[i] == farbe) return static_cast<int>(i) + 1;
        // Colours count from 1, as entry 0 of the table is the automatic colour: the first colour
        // added gets index 1.
        farben.push_back(farbe);
        return static_cast<int>(farben.size());
    };
    const QFont grund = dokument.defaultFont();
    // Entered first so that the default font has number 0, the one \deff0 names.
    schriftIndex(grund.family().isEmpty() ? QStringLiteral("Arial") : grund.family());
    const double grundPunkte = grund.pointSizeF() > 0 ? grund.pointSizeF() : 10.0;

    std::string körper;
    bool erster = true;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        // Placed between paragraphs, not after the last, where reading it back would add an empty
        // one.
        if (!erster) körper += "\\par\n";
        erster = false;
        körper += "\\pard";
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) körper += "\\qc";
        else if (a & Qt::AlignRight) körper += "\\qr";
        else if (a & Qt::AlignJustify) körper += "\\qj";
        else körper += "\\ql";
        körper += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            // Fills what the fragment leaves open from the default font, so a family is known for
            // unformatted text too.
            const QFont font = f.font().resolve(grund);
            const double punkte = f.fontPointSize() > 0 ? f.fontPointSize() : grundPunkte;
            // Each fragment gets a group of its own. Its formatting ends at the "}", so no word is
            // needed to switch anything off.
            körper += "{\\f" + Zahl(schriftIndex(font.family().isEmpty() ? schriften.front() : font.family()));
            // Rounded to whole half points and kept in the range the reader accepts, 2 to 3276,
            // that is 1 to 1638 points.
            körper += "\\fs" + Zahl(std::clamp(std::lround(punkte * 2), 2L, 3276L));
            if (f.fontWeight() >= QFont::DemiBold) körper += "\\b";
            if (f.fontItalic()) körper += "\\i";
            if (f.fontUnderline()) körper += "\\ul";
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
                const QColor farbe = f.foreground().color();
                // Black is left out and so reads back as the automatic colour.
                if (farbe != QColor(Qt::black)) körper += "\\cf" + Zahl(farbIndex(farbe));
            }
            QString text = fragment.text();
            // Marks the place of an embedded object such as a picture, which is not written.
            text.remove(QChar::ObjectReplacementCharacter);
            // The space ends the last control word, so a space at the start of the text itself
            // survives.
            körper += ' ' + RtfMaskieren(text) + '}';
        }
    }

    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < schriften.size(); ++i) {
        // Guessed from the name alone, as a hint for other programs; the reader here passes over
        // the family word.
        const bool fest = schriften[i].contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ||
                          schriften[i].contains(QStringLiteral("Mono"), Qt::CaseInsensitive);
        rtf += "{\\f" + Zahl(static_cast<long long>(i)) + (fest ? "\\fmodern" : "\\fswiss") + "\\fcharset0 " +
               RtfMaskieren(schriften[i]) + ";}";
    }
    rtf += "}\n";
    if (!farben.empty()) {
        rtf += "{\\colortbl;";
        for (const QColor& c : farben)
            rtf += "\\red" + Zahl(c.red()) + "\\green" + Zahl(c.green()) + "\\blue" + Zahl(c.blue()) + ";";
        rtf += "}\n";
    }
    rtf += "\\viewkind4\n" + körper + "\n}\n";
    return rtf;
}

// Leaves the document untouched whenever it returns false. Plain text files count as read, since
// the result of RtfLesen is not passed on.
bool RtfDateiLesen(const std::string& pfad, QTextDocument& dokument, std::string* fehler) {
    // Notes belong to a set of files (a project, a data set): read as its last save left them.
    if (std::string grund; !LesenVorbereiten(pfad, grund)) {
        if (fehler) *fehler = grund;
        return false;
    }
    QFile datei(QString::fromStdString(pfad));
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = "Die Datei \"" + pfad + "\" wurde nicht gefunden.";
        return false;
    }
    // Notes are small; a file far larger is not a note and is not read whole.
    constexpr qint64 Höchstgröße = 64 * 1024 * 1024;
    // Checked before readAll(), so an oversized file never gets into memory.
    if (datei.size() > Höchstgröße) {
        if (fehler) *fehler = "Die Datei \"" + pfad + "\" ist zu groß.";
        return false;
    }
    const QByteArray bytes = datei.readAll();
    RtfLesen(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), dokument);
    return true;
}

bool RtfDateiSchreiben(const std::string& pfad, const QTextDocument& dokument, std::string* fehler) {
    // The RTF text is complete in memory before the file function is called.
    return DateiSicherSchreiben(pfad, RtfSchreiben(dokument), fehler);
}

}  // namespace voru
