// The report's export files: RTF for word processors, HTML for browsers. Both
// follow the document page by page as it is paginated, so a caption row that
// the document repeats at the top of a page stands there in the file too.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/bericht_satz.h"
#include "platform/rtf.h"

namespace voru::satz {
namespace {

// Fixed-pitch fonts keep their columns only where the reader falls back to
// another fixed-pitch font.
bool Festbreite(const QString& name) {
    return name.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ||
           name.contains(QStringLiteral("Mono"), Qt::CaseInsensitive);
}

// RTF takes whole numbers here, so lengths are rounded to the nearest twip: 1439.6 becomes 1440.
std::string Zahl(double twips) { return std::to_string(std::lround(twips)); }

// Gives null for an index outside the list; both writers then skip the part. The pointer stays
// owned by the list.
const Element* ElementVon(const std::vector<std::unique_ptr<Element>>& elemente, const Teil& teil) {
    if (teil.Element < 0 || teil.Element >= static_cast<int>(elemente.size())) return nullptr;
    return elemente[static_cast<std::size_t>(teil.Element)].get();
}

// The rows a part shows: 0 for the header row, body rows from 1.
std::vector<int> Zeilennummern(const Tabelle& t, const Teil& teil) {
    // Von and Bis count body rows from 0 with Bis exclusive, while the result counts them from 1
    // to leave 0 for the header. With Kopf set, Von 3 and Bis 5, a table of at least five body
    // rows gives 0, 4, 5. A Bis beyond the table is cut at its row count.
    std::vector<int> zeilen;
    if (teil.Kopf) zeilen.push_back(0);
    for (int z = teil.Von; z < teil.Bis && z < t.Zeilenanzahl(); ++z) zeilen.push_back(z + 1);
    return zeilen;
}

// Takes the numbering of Zeilennummern, so row 4 reads Höhe[3]. A row without a stored height
// yields 0.
double Zeilenhöhe(const Tabelle& t, int zeile) {
    if (zeile == 0) return t.Kopfhöhe;
    const auto i = static_cast<std::size_t>(zeile - 1);
    return i < t.Höhe.size() ? t.Höhe[i] : 0;
}

// ---------------------------------------------------------------- RTF

class Rtf {
public:
    // Keeps only a reference, so the element list must outlive the writer.
    explicit Rtf(const std::vector<std::unique_ptr<Element>>& elemente) : elemente_(elemente) {}

    // The body is built first although it comes last in the file: writing it fills schriften_
    // through SchriftNummer, and the font table in the header needs the finished list. The font
    // numbers used in the body are positions in that list.
    std::string Schreiben(const std::vector<Seite>& seiten) {
        std::string körper;
        for (std::size_t i = 0; i < seiten.size(); ++i) {
            // Every page is a section of its own: it starts on a new page and
            // keeps its orientation and margins.
            if (i > 0) körper += "\\pard\\plain\\fs2\\sect\n";
            // The section's format has to precede its content, since \sectd resets the section
            // properties and the words after it apply to what follows.
            körper += Abschnitt(seiten[i].Format);
            // Some word processors merge sections that follow a table; a
            // page-break-before paragraph (a no-op at the top of a page)
            // keeps the page break there too.
            if (i > 0) körper += "\\pard\\plain\\fs2\\pagebb\\par\n";
            for (const Teil& teil : seiten[i].Teile) {
                const Element* e = ElementVon(elemente_, teil);
                if (!e) continue;
                // A table contributes just the rows of this part. A paragraph is written with its
                // whole text at the part that starts at 0; its continuations on later pages are
                // skipped, or the text would appear twice.
                if (const auto* t = std::get_if<Tabelle>(e)) körper += TabelleRtf(*t, teil);
                else if (teil.Von == 0) körper += AbsatzRtf(std::get<Absatz>(*e));
            }
        }
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // A document without any text has registered no font, yet \deff0 refers to entry 0.
        if (schriften_.empty()) schriften_.push_back(QStringLiteral("Arial"));
        for (std::size_t i = 0; i < schriften_.size(); ++i) {
            const bool fest = Festbreite(schriften_[i]);
            rtf += "{\\f" + std::to_string(i) + (fest ? "\\fmodern" : "\\fswiss") + "\\fcharset0 " +
                   RtfMaskieren(schriften_[i]) + ";}";
        }
        // The leading semicolon leaves entry 0 as the automatic colour, so black is 1 and the grey
        // is 2. \clcbpat2 in TabelleRtf depends on this order.
        rtf += "}\n{\\colortbl;\\red0\\green0\\blue0;\\red217\\green217\\blue217;}\n";
        rtf += "{\\info{\\title Bericht}}\n";
        // The document-wide paper and margins come from the first page; each section then sets its
        // own, so pages may differ in orientation.
        if (!seiten.empty()) {
            const Seitenformat& f = seiten.front().Format;
            rtf += "\\paperw" + Zahl(f.Breite()) + "\\paperh" + Zahl(f.Höhe()) + "\\margl" + Zahl(f.RandLinks) +
                   "\\margr" + Zahl(f.RandRechts) + "\\margt" + Zahl(f.RandOben) + "\\margb" +
                   Zahl(Unterrand(f)) + (f.Ausrichtung == Seitenausrichtung::Querformat ? "\\landscape" : "") +
                   "\n";
        }
        rtf += körper + "}\n";
        return rtf;
    }

private:
    // A word processor measures lines a little differently; a quarter inch
    // more room at the foot keeps a full page from spilling onto an extra one.
    static double Unterrand(const Seitenformat& f) { return std::max(0.0, f.RandUnten - 360); }

    static std::string Abschnitt(const Seitenformat& f) {
        std::string s = "\\sectd\\sbkpage";
        if (f.Ausrichtung == Seitenausrichtung::Querformat) s += "\\lndscpsxn";
        // The bottom margin passes through Unterrand: 1440 twips become 1080, and 300 become 0
        // because a margin may not turn negative.
        s += "\\pgwsxn" + Zahl(f.Breite()) + "\\pghsxn" + Zahl(f.Höhe()) + "\\marglsxn" + Zahl(f.RandLinks) +
             "\\margrsxn" + Zahl(f.RandRechts) + "\\margtsxn" + Zahl(f.RandOben) + "\\margbsxn" +
             Zahl(Unterrand(f)) + "\n";
        return s;
    }

    // Returns the font's position in schriften_, adding it on first use. Names differing only in
    // case share an entry. Entries must never be reordered or removed while writing, as their
    // numbers already stand in the body.
    int SchriftNummer(const QString& name) {
        for (std::size_t i = 0; i < schriften_.size(); ++i)
            if (schriften_[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        schriften_.push_back(name);
        return static_cast<int>(schriften_.size()) - 1;
    }

    std::string Zeichen(const Schrift& s) {
        // \fs counts half points, and dividing by 10 gets there from Größe: 240 gives \fs24, which
        // is 12 points, and 190 gives \fs19, which is 9.5 points.
        std::string r = "\\f" + std::to_string(SchriftNummer(s.Name)) + "\\fs" + std::to_string(std::lround(s.Größe / 10.0));
        if (s.Fett) r += "\\b";
        if (s.Kursiv) r += "\\i";
        if (s.Unterstrichen) r += "\\ul";
        return r;
    }

    static const char* Ausrichtung(Zellausrichtung a) {
        switch (a) {
            case Zellausrichtung::Zentriert: return "\\qc";
            case Zellausrichtung::Rechts: return "\\qr";
            default: return "\\ql";
        }
    }

    // \pard\plain clears the paragraph and character settings left by the text before. Each run
    // sits in its own group, so its bold or italic ends with the brace. A paragraph without runs
    // still writes \par and so keeps its blank line.
    std::string AbsatzRtf(const Absatz& a) {
        std::string r = "\\pard\\plain";
        r += Ausrichtung(a.Ausrichtung);
        r += ' ';
        for (const Lauf& lauf : a.Läufe) {
            // The clamp below needs at least one font: with an empty list its upper bound would be
            // -1, below the lower bound, which is undefined.
            if (a.Schriften.empty()) break;
            const auto i = static_cast<std::size_t>(std::clamp(lauf.Schrift, 0, static_cast<int>(a.Schriften.size()) - 1));
            r += "{" + Zeichen(a.Schriften[i]) + ' ' + RtfMaskieren(lauf.Text) + '}';
        }
        return r + "\\par\n";
    }

    // Writes each row as a definition (\trowd with the right edge of every cell) followed by the
    // cell contents and \row. The number of \cellx and \cell words must agree, which is why both
    // loops run over the same columns.
    std::string TabelleRtf(const Tabelle& t, const Teil& teil) {
        std::string r;
        const auto zeilen = Zeilennummern(t, teil);
        const int spalten = t.Spaltenanzahl();
        // X holds column edges, one more than there are columns: three columns need four values.
        // With fewer, the loop below would read past the end, so nothing is written.
        if (spalten == 0 || t.X.size() < static_cast<std::size_t>(spalten) + 1) return r;
        for (std::size_t zi = 0; zi < zeilen.size(); ++zi) {
            const int zeile = zeilen[zi];
            // A positive \trrh is a least height, so a row can still grow when the word processor
            // wraps its text differently.
            r += "\\trowd\\trgaph" + Zahl(InnenabstandWaagrecht) + "\\trleft" + Zahl(t.Einzug) + "\\trrh" +
                 Zahl(Zeilenhöhe(t, zeile));
            if (zeile == 0) r += "\\trhdr";
            for (int s = 1; s <= spalten; ++s) {
                r += "\\clvertalc";
                // First and last refer to the rows shown in this part, not to the whole table, so
                // a table split over pages gets a closed frame on each page.
                r += Ränder(t.Rahmen, zi == 0, zi + 1 == zeilen.size(), s == 1, s == spalten);
                // The background colour alone: with a full-shading pattern on
                // top, word processors draw the caption row as a black bar.
                if (t.Überschrift) r += "\\clcbpat2";
                // \cellx gives a cell's right edge, not its width, and is measured from the same
                // origin as \trleft, so the indent is added. With an indent of 120 and edges 0,
                // 2304 and 3744 the cells end at 2424 and 3864.
                r += "\\cellx" + Zahl(t.Einzug + t.X[static_cast<std::size_t>(s)]);
            }
            r += '\n';
            for (int s = 1; s <= spalten; ++s) {
                r += "\\pard\\plain\\intbl";
                r += Ausrichtung(t.Ausrichtung(zeile, s));
                r += "{" + Zeichen(t.Passschrift(zeile, s, maße_)) + ' ' + RtfMaskieren(t.Text(zeile, s)) + "}\\cell\n";
            }
            r += "\\row\n";
        }
        return r;
    }

    // Outer lines are drawn where the cell touches the edge of the part, inner ones depending on
    // the setting. A cell in the middle of a table gets no line with Außen, left and right lines
    // with Spalten, and all four with Gitter.
    static std::string Ränder(Tabellenrahmen rahmen, bool oben, bool unten, bool links, bool rechts) {
        const std::string linie = "\\brdrs\\brdrw" + Zahl(Linienstärke);
        std::string r;
        const bool gitter = rahmen == Tabellenrahmen::Gitter;
        const bool spalten = gitter || rahmen == Tabellenrahmen::Spalten;
        if (rahmen == Tabellenrahmen::Keiner) return r;
        if (oben || gitter) r += "\\clbrdrt" + linie;
        if (unten || gitter) r += "\\clbrdrb" + linie;
        if (links || spalten) r += "\\clbrdrl" + linie;
        if (rechts || spalten) r += "\\clbrdrr" + linie;
        return r;
    }

    const std::vector<std::unique_ptr<Element>>& elemente_;
    std::vector<QString> schriften_;
    Schriftmaße maße_;
};

// ---------------------------------------------------------------- HTML

std::string Html(const QString& text) {
    // Escapes in a single pass, so the ampersand of an inserted entity is not escaped again: "a<b"
    // becomes "a&lt;b". Quotes are replaced too because Schriftstil puts font names inside a
    // double-quoted style attribute.
    QString r;
    r.reserve(text.size());
    for (const QChar z : text) {
        switch (z.unicode()) {
            case u'&': r += QLatin1String("&amp;"); break;
            case u'<': r += QLatin1String("&lt;"); break;
            case u'>': r += QLatin1String("&gt;"); break;
            case u'"': r += QLatin1String("&quot;"); break;
            case u'\n': r += QLatin1String("<br>"); break;
            default: r += z;
        }
    }
    return r.toStdString();
}

// CSS lengths need a decimal point whatever the process's locale.
std::string Dezimal(double wert, int stellen) {
    char puffer[64];
    // to_chars writes no terminating null, so the string is cut at the returned end pointer.
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    return std::string(puffer, ende.ptr);
}

// An inch has 1440 twips: 2304 gives "1.600in".
std::string Zoll(double twips) { return Dezimal(twips / 1440.0, 3) + "in"; }

std::string Punkte(const Schrift& s) { return Dezimal(s.Punkte(), 1) + "pt"; }

std::string Schriftstil(const Schrift& s) {
    // The generic family after the name is the browser's fallback where the font is not installed;
    // it keeps fixed-pitch text fixed-pitch.
    std::string r = "font-family:'" + Html(s.Name) + "'," + (Festbreite(s.Name) ? "monospace" : "sans-serif") +
                    ";font-size:" + Punkte(s) + ";";
    r += s.Fett ? "font-weight:bold;" : "font-weight:normal;";
    if (s.Kursiv) r += "font-style:italic;";
    if (s.Unterstrichen) r += "text-decoration:underline;";
    return r;
}

const char* TextAusrichtung(Zellausrichtung a) {
    switch (a) {
        case Zellausrichtung::Zentriert: return "center";
        case Zellausrichtung::Rechts: return "right";
        default: return "left";
    }
}

// The class names must match the table rules in the stylesheet of HtmlAusgabe. r0 has no rule
// there and therefore no lines.
const char* RahmenKlasse(Tabellenrahmen r) {
    switch (r) {
        case Tabellenrahmen::Keiner: return "r0";
        case Tabellenrahmen::Außen: return "r1";
        case Tabellenrahmen::Spalten: return "r2";
        default: return "r3";
    }
}

// The table element carries the basic font and its cells inherit it. As in TabelleRtf, a table
// without a complete set of column edges yields nothing.
std::string TabelleHtml(const Tabelle& t, const Teil& teil, Schriftmaße& maße) {
    const int spalten = t.Spaltenanzahl();
    if (spalten == 0 || t.X.size() < static_cast<std::size_t>(spalten) + 1) return {};
    std::string r = "<table class=\"" + std::string(RahmenKlasse(t.Rahmen)) + (t.Überschrift ? " kopf" : "") +
                    "\" style=\"margin-left:" + Zoll(t.Einzug) + ";width:" + Zoll(t.Gesamtbreite()) + ";" +
                    Schriftstil(t.Grundschrift) + "\">\n<colgroup>";
    // Widths are the differences of neighbouring edges: 0, 2304 and 3744 give 1.600in and 1.000in.
    // The stylesheet's fixed table layout makes browsers keep to them instead of fitting columns
    // to their content.
    for (int s = 1; s <= spalten; ++s)
        r += "<col style=\"width:" + Zoll(t.X[static_cast<std::size_t>(s)] - t.X[static_cast<std::size_t>(s) - 1]) + "\">";
    r += "</colgroup>\n";
    for (int zeile : Zeilennummern(t, teil)) {
        r += "<tr style=\"height:" + Zoll(Zeilenhöhe(t, zeile)) + "\">";
        // In a caption table the body rows are th as well, because the grey background is attached
        // to "table.kopf th".
        const char* zelle = (zeile == 0 || t.Überschrift) ? "th" : "td";
        for (int s = 1; s <= spalten; ++s) {
            const Schrift schrift = t.Passschrift(zeile, s, maße);
            r += std::string("<") + zelle + " style=\"text-align:" + TextAusrichtung(t.Ausrichtung(zeile, s)) + ";";
            // Cells in the table's basic font need no style of their own, which keeps long tables
            // compact.
            if (!(schrift == t.Grundschrift)) r += Schriftstil(schrift);
            r += "\">" + Html(t.Text(zeile, s)) + "</" + zelle + ">";
        }
        r += "</tr>\n";
    }
    return r + "</table>\n";
}

std::string AbsatzHtml(const Absatz& a) {
    std::string r = "<p style=\"text-align:" + std::string(TextAusrichtung(a.Ausrichtung)) + "\">";
    for (const Lauf& lauf : a.Läufe) {
        // Same guard as in AbsatzRtf: the clamp needs a non-empty font list.
        if (a.Schriften.empty()) break;
        const auto i = static_cast<std::size_t>(std::clamp(lauf.Schrift, 0, static_cast<int>(a.Schriften.size()) - 1));
        r += "<span style=\"" + Schriftstil(a.Schriften[i]) + "\">" + Html(lauf.Text) + "</span>";
    }
    // Browsers give a paragraph without text no height, so a non-breaking space keeps the blank
    // line visible.
    if (a.Läufe.empty() || std::all_of(a.Läufe.begin(), a.Läufe.end(), [](const Lauf& l) { return l.Text.isEmpty(); }))
        r += "&nbsp;";
    return r + "</p>\n";
}

}  // namespace

std::string RtfAusgabe(const std::vector<Seite>& seiten, const std::vector<std::unique_ptr<Element>>& elemente) {
    return Rtf(elemente).Schreiben(seiten);
}

std::string HtmlAusgabe(const std::vector<Seite>& seiten, const std::vector<std::unique_ptr<Element>>& elemente) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Bericht</title>\n<style>\n"
        "body{margin:0;background:#fff;color:#000}\n"
        ".seite{box-sizing:border-box}\n"
        ".seite+.seite{break-before:page;page-break-before:always}\n"
        "p{margin:0;white-space:pre-wrap}\n"
        "table{border-collapse:collapse;table-layout:fixed}\n"
        "td,th{padding:0.02in 0.04in;vertical-align:middle;white-space:pre-wrap;overflow-wrap:break-word}\n"
        "table.r1,table.r2,table.r3{border:0.5pt solid #000}\n"
        "table.r2 td,table.r2 th{border-left:0.5pt solid #000;border-right:0.5pt solid #000}\n"
        "table.r3 td,table.r3 th{border:0.5pt solid #000}\n"
        "table.kopf th{background:#d9d9d9}\n"
        "@media screen{.seite{margin:0 auto 0.3in auto;border-bottom:1px dashed #999}}\n"
        "</style>\n</head>\n<body>\n";
    // One measuring object serves every table of the document.
    Schriftmaße maße;
    for (const Seite& seite : seiten) {
        const Seitenformat& f = seite.Format;
        // The page margins become padding in the CSS order top, right, bottom, left. With
        // border-box sizing the width includes them, so it is the full paper width. No height is
        // set: a page grows with its content.
        html += "<div class=\"seite\" style=\"width:" + Zoll(f.Breite()) + ";padding:" + Zoll(f.RandOben) + " " +
                Zoll(f.RandRechts) + " " + Zoll(f.RandUnten) + " " + Zoll(f.RandLinks) + "\">\n";
        for (const Teil& teil : seite.Teile) {
            const Element* e = ElementVon(elemente, teil);
            if (!e) continue;
            // Same rule as in the RTF writer: a paragraph appears whole on the page where it
            // starts, and its continuations are left out.
            if (const auto* t = std::get_if<Tabelle>(e)) html += TabelleHtml(*t, teil, maße);
            else if (teil.Von == 0) html += AbsatzHtml(std::get<Absatz>(*e));
        }
        html += "</div>\n";
    }
    return html + "</body>\n</html>\n";
}

}  // namespace voru::satz
