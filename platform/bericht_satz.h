#pragma once
// Inside the report component: the document as a list of elements (text
// paragraphs and tables), the pages as lists of parts of those elements, and
// the typesetting that measures, breaks and paints them.
//
// Every length is in twips (1/1440 inch). Fonts are measured at a pixel size
// of one pixel per twip, so the layout is the same on the screen, in the PDF
// and on the printer; painting scales the painter instead of the fonts.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/bericht_typen.h"

class QPainter;

namespace voru::satz {

// Cell padding and the width of ruled lines.
constexpr double InnenabstandWaagrecht = 60;
constexpr double InnenabstandSenkrecht = 30;
constexpr double Linienstärke = 10;
// A column that no format or setting gives a width.
constexpr double StandardSpaltenbreite = 1440;

struct Schrift {
    QString Name = QStringLiteral("Arial");
    int Größe = 200;  // in twips: twenty per point
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;

    QFont Font() const;
    double Punkte() const { return Größe / 20.0; }
    friend bool operator<(const Schrift& a, const Schrift& b) {
        return std::tie(a.Name, a.Größe, a.Fett, a.Kursiv, a.Unterstrichen) <
               std::tie(b.Name, b.Größe, b.Fett, b.Kursiv, b.Unterstrichen);
    }
    friend bool operator==(const Schrift& a, const Schrift& b) {
        return !(a < b) && !(b < a);
    }
};

// Metrics of one font, with the advance of each character remembered so that
// most cell texts are known to fit without shaping them.
class Maß {
public:
    explicit Maß(const Schrift& schrift);
    const QFont& Font() const { return font_; }
    double Zeilenabstand() const { return zeilenabstand_; }
    double Oberlänge() const { return oberlänge_; }
    double Breite(QStringView text) const { return metriken_.horizontalAdvance(text.toString()); }
    // Sum of the characters' advances: kerning only narrows a text, so a text
    // whose sum fits certainly fits.
    double Schätzung(QStringView text) const;

private:
    QFont font_;
    QFontMetricsF metriken_;
    double zeilenabstand_;
    double oberlänge_;
    mutable std::vector<float> latein_;  // advances of U+0000..U+02FF, < 0 = not yet measured
    mutable QHash<char16_t, float> übrige_;
};

class Schriftmaße {
public:
    const Maß& Holen(const Schrift& schrift);

private:
    std::map<Schrift, std::unique_ptr<Maß>> maße_;
};

// Text of one font, as part of a paragraph.
struct Lauf {
    QString Text;
    int Schrift = 0;  // index into the paragraph's fonts
};

struct Stück {
    QString Text;
    int Schrift = 0;
    double X = 0;  // from the line's start
};

struct Zeile {
    std::vector<Stück> Stücke;
    double Breite = 0;  // without trailing blanks
    double Höhe = 0;
    double Oberlänge = 0;
};

struct Absatz {
    std::vector<Schrift> Schriften;
    std::vector<Lauf> Läufe;
    Zellausrichtung Ausrichtung = Zellausrichtung::Links;
    std::vector<Zeile> Zeilen;  // set when the paragraph is placed
};

// A setting made over a range of cells; the last one covering a cell wins.
template <class T>
struct Regel {
    Zellbereich Wo;
    T Wert;
};

template <class T>
const T* Suchen(const std::vector<Regel<T>>& regeln, int zeile, int spalte) {
    for (auto it = regeln.rbegin(); it != regeln.rend(); ++it)
        if (it->Wo.Enthält(zeile, spalte)) return &it->Wert;
    return nullptr;
}
template <class T>
const T* SucheSpalte(const std::vector<Regel<T>>& regeln, int spalte) {
    for (auto it = regeln.rbegin(); it != regeln.rend(); ++it)
        if (spalte >= it->Wo.Spalte1 && spalte <= it->Wo.Spalte2) return &it->Wert;
    return nullptr;
}
template <class T>
const T* SucheZeile(const std::vector<Regel<T>>& regeln, int zeile) {
    for (auto it = regeln.rbegin(); it != regeln.rend(); ++it)
        if (zeile >= it->Wo.Zeile1 && zeile <= it->Wo.Zeile2) return &it->Wert;
    return nullptr;
}

struct Formatspalte {
    double Breite = StandardSpaltenbreite;
    Zellausrichtung Ausrichtung = Zellausrichtung::Links;
};

struct Tabelle {
    std::vector<Formatspalte> Spalten;
    std::vector<QString> Kopf;                // row 0; empty: the table has no header row
    std::vector<std::vector<QString>> Zeilen;  // body rows 1..n
    std::vector<Regel<double>> Breiten;
    std::vector<Regel<double>> Höhen;
    std::vector<Regel<Zellausrichtung>> Ausrichtungen;
    std::vector<Regel<QString>> Schriftnamen;
    std::vector<Regel<int>> Schriftgrößen;
    double Einzug = 0;
    bool EinzugGesetzt = false;
    Tabellenrahmen Rahmen = Tabellenrahmen::Gitter;
    bool Überschrift = false;  // "+" in the format: a caption row, shaded
    Schrift Grundschrift;

    // Set when the table is laid out.
    std::vector<double> X;       // column edges from the table's left, size = columns + 1
    std::vector<float> Höhe;     // height of each body row
    double Kopfhöhe = 0;

    int Spaltenanzahl() const { return static_cast<int>(Spalten.size()); }
    int Zeilenanzahl() const { return static_cast<int>(Zeilen.size()); }
    void SpaltenanzahlSetzen(int anzahl);
    void ZeilenanzahlSetzen(int anzahl);
    QString Text(int zeile, int spalte) const;  // zeile 0: header; out of range: empty
    Schrift Zellschrift(int zeile, int spalte) const;
    // The cell's font as it is set: a text without blanks (an amount, a
    // date) that is wider than its column gets a smaller size that fits, down
    // to three fifths of its own, so that no digit is broken onto a line of
    // its own. Needs the column edges (SpaltenSetzen).
    Schrift Passschrift(int zeile, int spalte, Schriftmaße& maße) const;
    Zellausrichtung Ausrichtung(int zeile, int spalte) const;

    // Column widths fitted into `verfügbar` (less the indent), then every
    // row's height.
    void Setzen(double verfügbar, Schriftmaße& maße) {
        SpaltenSetzen(verfügbar);
        HöhenSetzen(maße);
    }
    void SpaltenSetzen(double verfügbar);
    void HöhenSetzen(Schriftmaße& maße);
    double Gesamtbreite() const { return X.empty() ? 0 : X.back(); }
};

using Element = std::variant<Absatz, Tabelle>;

// A run of an element on one page: lines [Von, Bis) of a paragraph or body
// rows [Von, Bis) of a table (0-based), starting at Y; Kopf: the table's
// header row stands above those rows.
struct Teil {
    int Element = 0;
    int Von = 0;
    int Bis = 0;
    double Y = 0;
    bool Kopf = false;
};

struct Seite {
    Seitenformat Format;
    std::vector<Teil> Teile;
};

// Breaks a paragraph into lines no wider than `breite` (blanks are kept; a
// word longer than a line is broken between characters; "\n" breaks).
std::vector<Zeile> Umbrechen(const Absatz& absatz, double breite, Schriftmaße& maße);
// The same for a cell text of one font.
std::vector<QString> Zellzeilen(const QString& text, const Maß& maß, double breite);
int Zellzeilenanzahl(const QString& text, const Maß& maß, double breite);

// Cell lines shaped once for a whole print or PDF: a statement repeats most
// of its amounts and words, and a shaped line is painted without being
// measured and shaped again. Lines that need more than one font, or a
// script, control or decoration of their own, are not kept and are painted
// as text.
class Glyphenvorrat {
public:
    struct Form {
        QGlyphRun Lauf;     // placed from the line's start on the baseline
        double Breite = 0;  // without trailing blanks
        bool Gültig = false;
    };
    const Form& Holen(const Maß& maß, const QString& zeile);

private:
    struct Schriftvorrat {
        QRawFont Roh;
        QHash<QString, Form> Formen;
    };
    Schriftvorrat& Vorrat(const Maß& maß);
    std::map<const Maß*, Schriftvorrat> vorrat_;
};

// Paints one page in twips (the painter's transform maps twips to the device);
// with `vorrat` the cell texts go as glyph runs shaped once per run of pages.
void SeiteMalen(QPainter& maler, const Seite& seite, const std::vector<std::unique_ptr<Element>>& elemente,
                Schriftmaße& maße, Glyphenvorrat* vorrat = nullptr);
// The texts on a page in reading order: lines, then cells row by row.
std::vector<std::string> SeitenTexte(const Seite& seite, const std::vector<std::unique_ptr<Element>>& elemente,
                                     Schriftmaße& maße);

// The document as RTF and as HTML, page by page as it is paginated: a
// caption row repeated at the top of a page is repeated in the file too.
std::string RtfAusgabe(const std::vector<Seite>& seiten, const std::vector<std::unique_ptr<Element>>& elemente);
std::string HtmlAusgabe(const std::vector<Seite>& seiten, const std::vector<std::unique_ptr<Element>>& elemente);

// A format text "^+1.0in|^2.0in|<12.0in": one entry per column.
struct Format {
    std::vector<Formatspalte> Spalten;
    bool Überschrift = false;
};
Format FormatLesen(std::string_view format);

}  // namespace voru::satz
