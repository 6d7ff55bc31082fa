/*
 * Lays out and paints report pages: it reads lengths and column formats, measures fonts, breaks
 * text into lines and draws tables and paragraphs with QPainter. For a table, SpaltenSetzen
 * computes the column edges, HöhenSetzen uses them for the row heights, and SeiteMalen paints from
 * both; Umbrechen breaks paragraphs into lines of positioned pieces. Measuring and painting take
 * their Maß objects from Schriftmaße and share the functions that break cell text, so the painted
 * lines match the heights reserved for them. Lengths are in twips, 20 to a point, and nothing here
 * sets the painter's scale.
 */
#include "platform/bericht_satz.h"

#include "platform/steuerelemente.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace voru {

// ---------------------------------------------------------------- values

std::optional<Länge> LängeLesen(std::string_view text) {
    // "1,5 cm" is gathered as "1.5" and "cm" and gives Länge::Zentimeter(1.5); a bare "720" counts
    // as twips. No sign is accepted, so "-1" gives nullopt, as an empty text does.
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    blanks();
    std::string zahl;
    bool ziffer = false, punkt = false;
    while (i < text.size()) {
        const char z = text[i];
        if (z >= '0' && z <= '9') {
            zahl += z;
            ziffer = true;
        } else if ((z == '.' || z == ',') && !punkt) {
            // Comma and point both count as the decimal mark, but once: the second one in
            // "1.234,5" ends the number, and the leftover text makes the whole input fail.
            zahl += '.';
            punkt = true;
        } else {
            break;
        }
        ++i;
    }
    if (!ziffer || zahl.size() > 30) return std::nullopt;
    blanks();
    std::string einheit;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        einheit += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    blanks();
    if (i != text.size()) return std::nullopt;
    // from_chars, not strtod: a desktop locale with a decimal comma must not
    // change how "1.6in" reads.
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    if (fehler != std::errc() || ende != zahl.data() + zahl.size() || !std::isfinite(wert))
        return std::nullopt;
    if (einheit == "in") return Länge::Zoll(wert);
    if (einheit == "cm") return Länge::Zentimeter(wert);
    if (einheit == "mm") return Länge::Zentimeter(wert / 10.0);
    if (einheit == "pt") return Länge::Punkt(wert);
    if (einheit.empty() || einheit == "tw" || einheit == "twip" || einheit == "twips") return Länge::Twip(wert);
    return std::nullopt;
}

Zellausrichtung AusrichtungAusCode(int code) {
    switch (code) {
        case 7: return Zellausrichtung::Zentriert;
        case 8: return Zellausrichtung::Rechts;
        default: return Zellausrichtung::Links;
    }
}

// Codes outside 0 to 2, negative ones included, give the full grid.
Tabellenrahmen RahmenAusCode(int code) {
    switch (code) {
        case 0: return Tabellenrahmen::Keiner;
        case 1: return Tabellenrahmen::Außen;
        case 2: return Tabellenrahmen::Spalten;
        default: return Tabellenrahmen::Gitter;
    }
}

// Sorting the two sides first makes the orientation alone decide, whichever way the paper size
// lists them. A4 is 595 by 842 points, so the width is 11900 twips upright and 16840 in landscape.
double Seitenformat::Breite() const {
    const QSizeF größe = QPageSize(Papier).sizePoints();
    const double kurz = std::min(größe.width(), größe.height()) * 20.0;
    const double lang = std::max(größe.width(), größe.height()) * 20.0;
    return Ausrichtung == Seitenausrichtung::Querformat ? lang : kurz;
}

double Seitenformat::Höhe() const {
    const QSizeF größe = QPageSize(Papier).sizePoints();
    const double kurz = std::min(größe.width(), größe.height()) * 20.0;
    const double lang = std::max(größe.width(), größe.height()) * 20.0;
    return Ausrichtung == Seitenausrichtung::Querformat ? kurz : lang;
}

// Margins are 0 and the mode is full page, so the origin is the paper's corner; the painting code
// adds RandLinks itself.
QPageLayout Seitenformat::Layout() const {
    QPageLayout layout(QPageSize(Papier),
                       Ausrichtung == Seitenausrichtung::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

namespace satz {

// ---------------------------------------------------------------- fonts

QFont Schrift::Font() const {
    // The Windows fonts the reports name map to their metric-compatible fonts.
    QFont font = Schriftart(Name.toStdString(), 0);
    // Sizes are twips, with one pixel standing for one twip. QFont refuses a pixel size of 0 or
    // less, hence the lower bound.
    font.setPixelSize(std::clamp(Größe, 1, 20000));
    font.setBold(Fett);
    font.setItalic(Kursiv);
    font.setUnderline(Unterstrichen);
    // Unhinted outlines scale exactly, so measuring and painting agree at
    // every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// An entry of -1 marks a character below U+0300 that has not been measured yet; Schätzung fills
// the entries as they come up.
Maß::Maß(const Schrift& schrift)
    : font_(schrift.Font()), metriken_(font_), latein_(0x300, -1.0f) {
    zeilenabstand_ = metriken_.lineSpacing();
    oberlänge_ = metriken_.ascent();
}

// Adds up the advances of single characters, which are measured once per font and then cached.
// Kerning between neighbours is left out, so the sum can differ from the shaped width. Though
// const, it writes to the caches, so two threads must not use one Maß at the same time.
double Maß::Schätzung(QStringView text) const {
    double summe = 0;
    for (const QChar z : text) {
        const char16_t code = z.unicode();
        // Half of a surrogate pair is no character by itself, so the sum so far is dropped and the
        // whole text is measured by Breite.
        if (z.isSurrogate()) return Breite(text);
        if (code < latein_.size()) {
            float& breite = latein_[code];
            if (breite < 0) breite = static_cast<float>(metriken_.horizontalAdvance(z));
            summe += breite;
        } else {
            auto it = übrige_.find(code);
            if (it == übrige_.end()) it = übrige_.insert(code, static_cast<float>(metriken_.horizontalAdvance(z)));
            summe += *it;
        }
    }
    return summe;
}

// Creates the measure at first use. The unique_ptr keeps its address when the map grows: callers
// hold references across further calls, and Glyphenvorrat uses the address as its key.
const Maß& Schriftmaße::Holen(const Schrift& schrift) {
    auto& eintrag = maße_[schrift];
    if (!eintrag) eintrag = std::make_unique<Maß>(schrift);
    return *eintrag;
}

// ---------------------------------------------------------------- tables

void Tabelle::SpaltenanzahlSetzen(int anzahl) {
    // Existing rows are cut or filled with empty cells, so all rows match Spalten. An empty Kopf
    // stays empty, since that means there is no header row.
    anzahl = std::clamp(anzahl, 0, 1000);
    Spalten.resize(static_cast<std::size_t>(anzahl));
    for (auto& zeile : Zeilen) zeile.resize(static_cast<std::size_t>(anzahl));
    if (!Kopf.empty()) Kopf.resize(static_cast<std::size_t>(anzahl));
}

void Tabelle::ZeilenanzahlSetzen(int anzahl) {
    // The record files count at most 32767 records; a table a little larger
    // still fits, anything beyond is a mistake and is cut.
    anzahl = std::clamp(anzahl, 0, 100000);
    Zeilen.resize(static_cast<std::size_t>(anzahl), std::vector<QString>(Spalten.size()));
}

// Rows and columns count from 1, and row 0 is the header. Anything outside gives an empty text, so
// callers need no range check of their own.
QString Tabelle::Text(int zeile, int spalte) const {
    if (spalte < 1 || spalte > Spaltenanzahl()) return {};
    if (zeile == 0) return spalte <= static_cast<int>(Kopf.size()) ? Kopf[spalte - 1] : QString();
    if (zeile < 1 || zeile > Zeilenanzahl()) return {};
    const auto& z = Zeilen[static_cast<std::size_t>(zeile - 1)];
    return spalte <= static_cast<int>(z.size()) ? z[static_cast<std::size_t>(spalte - 1)] : QString();
}

// Goes from general to particular: the table's font, bold for the header, then a name or size that
// Suchen finds for the cell. A null pointer from Suchen leaves the value as it is.
Schrift Tabelle::Zellschrift(int zeile, int spalte) const {
    Schrift schrift = Grundschrift;
    if (zeile == 0) schrift.Fett = true;
    if (const QString* name = Suchen(Schriftnamen, zeile, spalte)) schrift.Name = *name;
    if (const int* größe = Suchen(Schriftgrößen, zeile, spalte)) schrift.Größe = *größe;
    return schrift;
}

// Makes the font smaller when a text without blanks is wider than its column, so the word needn't
// be split. With Größe 200 the steps are 190, 180 and so on down to 120, three fifths; a word
// still too wide there is cut by Zerlegen. HöhenSetzen and TabelleMalen both come here, so they
// measure and paint in one size.
Schrift Tabelle::Passschrift(int zeile, int spalte, Schriftmaße& maße) const {
    Schrift schrift = Zellschrift(zeile, spalte);
    // Before SpaltenSetzen there are no edges in X, and the cell font is returned as it is.
    if (spalte < 1 || X.size() <= static_cast<std::size_t>(spalte)) return schrift;
    const QString text = Text(zeile, spalte);
    if (text.isEmpty() || text.contains(u' ')) return schrift;
    const double innen = X[static_cast<std::size_t>(spalte)] - X[static_cast<std::size_t>(spalte) - 1] -
                         2 * InnenabstandWaagrecht;
    const int kleinste = std::max(20, schrift.Größe * 3 / 5);
    // Half points down, as a word processor sets sizes.
    while (schrift.Größe - 10 >= kleinste && maße.Holen(schrift).Schätzung(text) > innen) schrift.Größe -= 10;
    return schrift;
}

Zellausrichtung Tabelle::Ausrichtung(int zeile, int spalte) const {
    if (const auto* a = Suchen(Ausrichtungen, zeile, spalte)) return *a;
    if (spalte >= 1 && spalte <= Spaltenanzahl()) return Spalten[static_cast<std::size_t>(spalte - 1)].Ausrichtung;
    return Zellausrichtung::Links;
}

// Sets X to the column edges, one more than there are columns, with X[0] = 0; column s lies
// between X[s - 1] and X[s].
void Tabelle::SpaltenSetzen(double verfügbar) {
    const int spalten = Spaltenanzahl();
    std::vector<double> breiten(static_cast<std::size_t>(spalten));
    double summe = 0;
    for (int s = 1; s <= spalten; ++s) {
        const double* regel = SucheSpalte(Breiten, s);
        const double b = std::max(0.0, regel ? *regel : Spalten[static_cast<std::size_t>(s - 1)].Breite);
        breiten[static_cast<std::size_t>(s - 1)] = b;
        summe += b;
    }
    const double platz = verfügbar - Einzug;
    // Columns are shrunk together, never widened. Widths of 3000, 5000 and 4000 in a space of 9000
    // give the factor 0.75 and the edges 0, 2250, 6000 and 9000. With no space left the widths
    // stay as they are.
    const double faktor = (summe > platz && platz > 0) ? platz / summe : 1.0;
    X.assign(static_cast<std::size_t>(spalten) + 1, 0.0);
    for (int s = 0; s < spalten; ++s)
        X[static_cast<std::size_t>(s) + 1] = X[static_cast<std::size_t>(s)] + breiten[static_cast<std::size_t>(s)] * faktor;
}

// Reads X, so SpaltenSetzen must run first, and the heights have to be set again after a change of
// widths, fonts or texts.
void Tabelle::HöhenSetzen(Schriftmaße& maße) {
    const int spalten = Spaltenanzahl();
    Schrift letzte;
    const Maß* maß = nullptr;
    auto zeilenhöhe = [&](int zeile) {
        double höhe = 0;
        for (int s = 1; s <= spalten; ++s) {
            const Schrift schrift = Passschrift(zeile, s, maße);
            if (!maß || !(schrift == letzte)) {
                maß = &maße.Holen(schrift);
                letzte = schrift;
            }
            const double innen = X[static_cast<std::size_t>(s)] - X[static_cast<std::size_t>(s) - 1] - 2 * InnenabstandWaagrecht;
            const int zeilen = Zellzeilenanzahl(Text(zeile, s), *maß, innen);
            höhe = std::max(höhe, zeilen * maß->Zeilenabstand());
        }
        // A height rule is a lower bound: the row still grows when its text needs more. The
        // tallest cell decides, and an empty cell counts as one line.
        const double* mindest = SucheZeile(Höhen, zeile);
        return std::max(mindest ? *mindest : 0.0, höhe + 2 * InnenabstandSenkrecht);
    };
    Kopfhöhe = Kopf.empty() ? 0 : zeilenhöhe(0);
    Höhe.resize(Zeilen.size());
    for (int z = 1; z <= Zeilenanzahl(); ++z) Höhe[static_cast<std::size_t>(z - 1)] = static_cast<float>(zeilenhöhe(z));
}

// ---------------------------------------------------------------- breaking lines

namespace {

// Words with the blanks that follow them; leading blanks form a word of their own.
std::vector<QStringView> Wörter(QStringView zeile) {
    std::vector<QStringView> wörter;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (i < n) {
        const qsizetype anfang = i;
        while (i < n && zeile[i] != u' ') ++i;
        while (i < n && zeile[i] == u' ') ++i;
        wörter.push_back(zeile.mid(anfang, i - anfang));
    }
    return wörter;
}

QStringView OhneEndblanks(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

// Splits a word too long for a line into pieces that fit (at least one
// character each).
std::vector<QStringView> Zerlegen(QStringView wort, const Maß& maß, double breite) {
    std::vector<QStringView> stücke;
    qsizetype anfang = 0;
    double summe = 0;
    // At a width of 100 and 30 per character, a word of seven characters gives pieces of 3, 3 and
    // 1. The last piece is added after the loop, so the result is never empty and callers may use
    // back().
    for (qsizetype i = 0; i < wort.size(); ++i) {
        const double b = maß.Schätzung(wort.mid(i, 1));
        if (i > anfang && summe + b > breite) {
            stücke.push_back(wort.mid(anfang, i - anfang));
            anfang = i;
            summe = 0;
        }
        summe += b;
    }
    stücke.push_back(wort.mid(anfang));
    return stücke;
}

// The sum of cached advances is tried first because it is cheap; the exact measure follows when
// that sum is too wide, since kerning can make the text narrower.
bool Passt(QStringView text, const Maß& maß, double breite) {
    return maß.Schätzung(text) <= breite || maß.Breite(text) <= breite;
}

// Fills lines greedily. Whether a word fits is decided without its trailing blanks, but they count
// towards the start of the next word: at a width of 100, a line of 45 takes a word of 50 with a
// blank of 5 and then stands at 100, so the next word starts a new line.
void ZeileBrechen(QStringView zeile, const Maß& maß, double breite, std::vector<QString>& aus) {
    if (Passt(OhneEndblanks(zeile), maß, breite)) {
        aus.push_back(zeile.toString());
        return;
    }
    QString aktuell;
    double aktuellBreite = 0;
    for (QStringView wort : Wörter(zeile)) {
        const QStringView kern = OhneEndblanks(wort);
        const double kernBreite = maß.Breite(kern);
        if (!aktuell.isEmpty() && aktuellBreite + kernBreite <= breite) {
            aktuell += wort;
            aktuellBreite += maß.Breite(wort);
            continue;
        }
        if (!aktuell.isEmpty()) {
            aus.push_back(aktuell);
            aktuell.clear();
            aktuellBreite = 0;
        }
        if (kernBreite <= breite) {
            aktuell = wort.toString();
            aktuellBreite = maß.Breite(wort);
        } else {
            auto stücke = Zerlegen(wort, maß, breite);
            for (std::size_t i = 0; i + 1 < stücke.size(); ++i) aus.push_back(stücke[i].toString());
            // The last piece of a cut word stays open, so following words can share its line.
            aktuell = stücke.back().toString();
            aktuellBreite = maß.Breite(aktuell);
        }
    }
    aus.push_back(aktuell);
}

}  // namespace

std::vector<QString> Zellzeilen(const QString& text, const Maß& maß, double breite) {
    std::vector<QString> zeilen;
    breite = std::max(breite, 1.0);
    // Empty lines go through ZeileBrechen as well and give an empty entry, so a text has at least
    // one line.
    for (QStringView teil : QStringView(text).split(u'\n')) ZeileBrechen(teil, maß, breite, zeilen);
    return zeilen;
}

// Skips building the lines when the estimate already fits. Otherwise it runs Zellzeilen itself, so
// the count equals the lines that are painted.
int Zellzeilenanzahl(const QString& text, const Maß& maß, double breite) {
    if (!text.contains(u'\n') && maß.Schätzung(OhneEndblanks(text)) <= breite) return 1;
    return static_cast<int>(Zellzeilen(text, maß, breite).size());
}

// Breaks a paragraph of runs in different fonts into lines. The runs are first cut into words,
// each with its font index, and the words are then placed one by one. Pieces carry their X within
// the line; alignment is added at painting.
std::vector<Zeile> Umbrechen(const Absatz& absatz, double breite, Schriftmaße& maße) {
    breite = std::max(breite, 1.0);
    struct Wort {
        QString text;
        int schrift;
        bool umbruch;  // a "\n": the line ends here
    };
    std::vector<Wort> wörter;
    for (const Lauf& lauf : absatz.Läufe) {
        const auto teile = QStringView(lauf.Text).split(u'\n');
        for (qsizetype t = 0; t < teile.size(); ++t) {
            if (t > 0) wörter.push_back({QString(), lauf.Schrift, true});
            for (QStringView w : Wörter(teile[t])) wörter.push_back({w.toString(), lauf.Schrift, false});
        }
    }
    const int ersteSchrift = absatz.Läufe.empty() ? 0 : absatz.Läufe.front().Schrift;
    // Clamps a font index outside the list. AbsatzMalen clamps the same way, so text is painted in
    // the font it was measured in.
    auto maßVon = [&](int schrift) -> const Maß& {
        if (absatz.Schriften.empty()) return maße.Holen(Schrift{});
        return maße.Holen(absatz.Schriften[static_cast<std::size_t>(std::clamp(schrift, 0, static_cast<int>(absatz.Schriften.size()) - 1))]);
    };

    std::vector<Zeile> zeilen;
    Zeile zeile;
    int letzteSchrift = ersteSchrift;
    double x = 0;
    auto abschließen = [&] {
        // An empty line has no pieces to take a height from and gets that of the font last used.
        if (zeile.Stücke.empty()) {
            const Maß& m = maßVon(letzteSchrift);
            zeile.Höhe = m.Zeilenabstand();
            zeile.Oberlänge = m.Oberlänge();
        }
        double breiteOhne = 0;
        // The loop leaves the value of the last piece: its X plus its width without trailing
        // blanks. Right and centred alignment use this width, so blanks at the end don't shift the
        // line.
        for (const Stück& s : zeile.Stücke) breiteOhne = s.X + maßVon(s.Schrift).Breite(OhneEndblanks(s.Text));
        zeile.Breite = breiteOhne;
        zeilen.push_back(std::move(zeile));
        zeile = Zeile{};
        x = 0;
    };
    auto anhängen = [&](QStringView text, int schrift) {
        const Maß& m = maßVon(schrift);
        if (!zeile.Stücke.empty() && zeile.Stücke.back().Schrift == schrift) {
            zeile.Stücke.back().Text += text;
        } else {
            zeile.Stücke.push_back({text.toString(), schrift, x});
        }
        x += m.Breite(text);
        // The largest values in the line set its height and ascent, which puts all pieces on one
        // baseline.
        zeile.Höhe = std::max(zeile.Höhe, m.Zeilenabstand());
        zeile.Oberlänge = std::max(zeile.Oberlänge, m.Oberlänge());
        letzteSchrift = schrift;
    };
    for (const Wort& wort : wörter) {
        if (wort.umbruch) {
            letzteSchrift = wort.schrift;
            abschließen();
            continue;
        }
        const Maß& m = maßVon(wort.schrift);
        const QStringView kern = OhneEndblanks(wort.text);
        const double kernBreite = m.Breite(kern);
        // A first word is placed even when it is too wide; closing the line here would leave an
        // empty one above it.
        if (!zeile.Stücke.empty() && x + kernBreite > breite) abschließen();
        if (kernBreite <= breite) {
            anhängen(wort.text, wort.schrift);
        } else {
            auto stücke = Zerlegen(wort.text, m, breite);
            for (std::size_t i = 0; i < stücke.size(); ++i) {
                if (i > 0) abschließen();
                anhängen(stücke[i], wort.schrift);
            }
        }
    }
    // Also runs when there are no words, so an empty paragraph has one line, and a text ending in
    // a line feed has an empty line at its end.
    abschließen();
    return zeilen;
}

// ---------------------------------------------------------------- shaped lines

namespace {

// Characters whose glyphs follow one another left to right, one glyph each
// way: Latin, Greek, Cyrillic and the common punctuation and currency signs.
// Anything else (controls, tabs, soft hyphens, other scripts, bidi marks) is
// painted as text.
bool Geradlinig(QChar z) {
    const char16_t c = z.unicode();
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) return false;
    if (c < 0x0530) return true;
    // The gaps around these ranges leave out the line and paragraph separators U+2028 and U+2029
    // and the bidi controls U+202A to U+202E.
    if (c >= 0x2010 && c <= 0x2027) return true;
    if (c >= 0x2030 && c <= 0x205E) return true;
    return c >= 0x20A0 && c <= 0x20CF;
}

}  // namespace

// Keyed by the address of the Maß, so the Schriftmaße that owns it must live at least as long as
// this store is used.
Glyphenvorrat::Schriftvorrat& Glyphenvorrat::Vorrat(const Maß& maß) {
    auto [it, neu] = vorrat_.try_emplace(&maß);
    if (neu) it->second.Roh = QRawFont::fromFont(maß.Font());
    return it->second;
}

// Shapes a line once per font and hands back the stored form from then on. A form that isn't
// Gültig is stored too, so a line that has to be painted as text isn't tested again.
const Glyphenvorrat::Form& Glyphenvorrat::Holen(const Maß& maß, const QString& zeile) {
    Schriftvorrat& vorrat = Vorrat(maß);
    auto it = vorrat.Formen.find(zeile);
    if (it != vorrat.Formen.end()) return *it;
    Form form;
    const QFont& font = maß.Font();
    if (vorrat.Roh.isValid() && !font.underline() && !font.strikeOut() && !font.overline() &&
        std::all_of(zeile.begin(), zeile.end(), Geradlinig)) {
        // Shaped as QPainter::drawText shapes it: the same glyphs at the same
        // advances, kerning included.
        QTextLayout satz(zeile, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        satz.setTextOption(option);
        // Keeps the glyphs of the layout for glyphRuns(), which would shape
        // the line a second time.
        satz.setCacheEnabled(true);
        satz.beginLayout();
        QTextLine linie = satz.createLine();
        satz.endLayout();
        const QList<QGlyphRun> läufe = linie.isValid() ? linie.glyphRuns() : QList<QGlyphRun>();
        // Several runs or another raw font can mean that glyphs came from a substitute font; such
        // a line is left to drawText.
        if (satz.lineCount() == 1 && läufe.size() == 1 && läufe.front().rawFont() == vorrat.Roh) {
            form.Lauf = läufe.front();
            QList<QPointF> orte = form.Lauf.positions();
            // The layout counts y from the top of the line. Taking off the ascent puts the
            // baseline at 0, so drawGlyphRun gets the same point as drawText.
            for (QPointF& ort : orte) ort.ry() -= linie.ascent();
            form.Lauf.setPositions(orte);
            const QStringView kern = OhneEndblanks(zeile);
            form.Breite = kern.size() == zeile.size() ? linie.naturalTextWidth() : maß.Breite(kern);
            form.Gültig = true;
        }
    }
    return *vorrat.Formen.insert(zeile, std::move(form));
}

// ---------------------------------------------------------------- painting

namespace {

// The shift from the left edge: a line of 600 in a space of 1000 moves by 200 centred and by 400
// to the right. It is negative when the line is wider than the space.
double Versatz(Zellausrichtung ausrichtung, double platz, double breite) {
    switch (ausrichtung) {
        case Zellausrichtung::Zentriert: return (platz - breite) / 2;
        case Zellausrichtung::Rechts: return platz - breite;
        default: return 0;
    }
}

struct Tabellenzeile {
    int zeile;  // 0 = header row, else body row number
    double y;
    double höhe;
};

// Teil counts body rows from 0 with Bis excluded, Tabellenzeile from 1. A part at Y 1000 with a
// header of 300 and Von 5 gives row 0 at 1000 and row 6 at 1300. Höhe bounds the loop, so no body
// row appears before HöhenSetzen has run.
std::vector<Tabellenzeile> Zeilen(const Tabelle& t, const Teil& teil) {
    std::vector<Tabellenzeile> zeilen;
    double y = teil.Y;
    if (teil.Kopf) {
        zeilen.push_back({0, y, t.Kopfhöhe});
        y += t.Kopfhöhe;
    }
    for (int z = teil.Von; z < teil.Bis && z < static_cast<int>(t.Höhe.size()); ++z) {
        zeilen.push_back({z + 1, y, t.Höhe[static_cast<std::size_t>(z)]});
        y += t.Höhe[static_cast<std::size_t>(z)];
    }
    return zeilen;
}

// Paints in layers, first the grey ground, then the texts, then the rules, so the fill does not
// cover anything.
void TabelleMalen(QPainter& maler, const Seite& seite, const Tabelle& t, const Teil& teil, Schriftmaße& maße,
                  Glyphenvorrat* vorrat) {
    const auto zeilen = Zeilen(t, teil);
    if (zeilen.empty() || t.X.size() < 2) return;
    const double links = seite.Format.RandLinks + t.Einzug;
    const double breite = t.Gesamtbreite();
    const double oben = zeilen.front().y;
    const double unten = zeilen.back().y + zeilen.back().höhe;
    if (t.Überschrift) maler.fillRect(QRectF(links, oben, breite, unten - oben), QColor(217, 217, 217));

    maler.setPen(Qt::black);
    Schrift letzte;
    const Maß* maß = nullptr;
    for (const auto& z : zeilen) {
        for (int s = 1; s <= t.Spaltenanzahl(); ++s) {
            const QString text = t.Text(z.zeile, s);
            if (text.isEmpty()) continue;
            const Schrift schrift = t.Passschrift(z.zeile, s, maße);
            if (!maß || !(schrift == letzte)) {
                maß = &maße.Holen(schrift);
                letzte = schrift;
                maler.setFont(maß->Font());
            }
            const double x0 = links + t.X[static_cast<std::size_t>(s) - 1] + InnenabstandWaagrecht;
            const double innen = t.X[static_cast<std::size_t>(s)] - t.X[static_cast<std::size_t>(s) - 1] - 2 * InnenabstandWaagrecht;
            const auto textzeilen = Zellzeilen(text, *maß, innen);
            const double gesamt = static_cast<double>(textzeilen.size()) * maß->Zeilenabstand();
            // The block of lines is centred in the row. Painting takes the baseline, which is why
            // Oberlänge is added to y further down.
            double y = z.y + (z.höhe - gesamt) / 2;
            const Zellausrichtung ausrichtung = t.Ausrichtung(z.zeile, s);
            for (const QString& zeile : textzeilen) {
                const Glyphenvorrat::Form* form = vorrat ? &vorrat->Holen(*maß, zeile) : nullptr;
                if (form && !form->Gültig) form = nullptr;
                const double b = ausrichtung == Zellausrichtung::Links ? 0
                                 : form                               ? form->Breite
                                                                      : maß->Breite(OhneEndblanks(zeile));
                const QPointF ort(x0 + Versatz(ausrichtung, innen, b), y + maß->Oberlänge());
                if (form) maler.drawGlyphRun(ort, form->Lauf);
                else maler.drawText(ort, zeile);
                y += maß->Zeilenabstand();
            }
        }
    }

    if (t.Rahmen == Tabellenrahmen::Keiner) return;
    QPen stift(Qt::black);
    stift.setWidthF(Linienstärke);
    maler.setPen(stift);
    // A brush left on the painter would fill the rectangle and hide the texts.
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(QRectF(links, oben, breite, unten - oben));
    // The inner rules as one path: the device gets one stroke for all.
    std::vector<QLineF> linien;
    // The outer edges are in the rectangle already, so the first and last entry of X are left out.
    if (t.Rahmen == Tabellenrahmen::Spalten || t.Rahmen == Tabellenrahmen::Gitter)
        for (std::size_t s = 1; s + 1 < t.X.size(); ++s)
            linien.emplace_back(QPointF(links + t.X[s], oben), QPointF(links + t.X[s], unten));
    if (t.Rahmen == Tabellenrahmen::Gitter)
        for (std::size_t i = 1; i < zeilen.size(); ++i)
            linien.emplace_back(QPointF(links, zeilen[i].y), QPointF(links + breite, zeilen[i].y));
    if (!linien.empty()) maler.drawLines(linien.data(), static_cast<int>(linien.size()));
}

void AbsatzMalen(QPainter& maler, const Seite& seite, const Absatz& a, const Teil& teil, Schriftmaße& maße) {
    maler.setPen(Qt::black);
    double y = teil.Y;
    const double platz = seite.Format.Satzbreite();
    for (int i = teil.Von; i < teil.Bis && i < static_cast<int>(a.Zeilen.size()); ++i) {
        const Zeile& zeile = a.Zeilen[static_cast<std::size_t>(i)];
        // The line's width leaves out trailing blanks, so right-aligned text ends exactly at the
        // margin.
        const double x0 = seite.Format.RandLinks + Versatz(a.Ausrichtung, platz, zeile.Breite);
        for (const Stück& stück : zeile.Stücke) {
            if (a.Schriften.empty()) break;
            const auto index = static_cast<std::size_t>(std::clamp(stück.Schrift, 0, static_cast<int>(a.Schriften.size()) - 1));
            maler.setFont(maße.Holen(a.Schriften[index]).Font());
            maler.drawText(QPointF(x0 + stück.X, y + zeile.Oberlänge), stück.Text);
        }
        y += zeile.Höhe;
    }
}

}  // namespace

void SeiteMalen(QPainter& maler, const Seite& seite, const std::vector<std::unique_ptr<Element>>& elemente,
                Schriftmaße& maße, Glyphenvorrat* vorrat) {
    for (const Teil& teil : seite.Teile) {
        if (teil.Element < 0 || teil.Element >= static_cast<int>(elemente.size())) continue;
        const Element& e = *elemente[static_cast<std::size_t>(teil.Element)];
        if (const auto* t = std::get_if<Tabelle>(&e)) TabelleMalen(maler, seite, *t, teil, maße, vorrat);
        else AbsatzMalen(maler, seite, std::get<Absatz>(e), teil, maße);
    }
}

// Goes through the parts in the order of SeiteMalen. A cell that isn't empty gives one entry with
// its unbroken text; a paragraph gives one entry for each line, empty ones included.
std::vector<std::string> SeitenTexte(const Seite& seite, const std::vector<std::unique_ptr<Element>>& elemente,
                                     Schriftmaße&) {
    std::vector<std::string> texte;
    for (const Teil& teil : seite.Teile) {
        if (teil.Element < 0 || teil.Element >= static_cast<int>(elemente.size())) continue;
        const Element& e = *elemente[static_cast<std::size_t>(teil.Element)];
        if (const auto* t = std::get_if<Tabelle>(&e)) {
            for (const auto& z : Zeilen(*t, teil))
                for (int s = 1; s <= t->Spaltenanzahl(); ++s) {
                    const QString text = t->Text(z.zeile, s);
                    if (!text.isEmpty()) texte.push_back(text.toStdString());
                }
        } else {
            const Absatz& a = std::get<Absatz>(e);
            for (int i = teil.Von; i < teil.Bis && i < static_cast<int>(a.Zeilen.size()); ++i) {
                QString text;
                for (const Stück& s : a.Zeilen[static_cast<std::size_t>(i)].Stücke) text += s.Text;
                texte.push_back(text.toStdString());
            }
        }
    }
    return texte;
}

// ---------------------------------------------------------------- format texts

Format FormatLesen(std::string_view format) {
    // Columns are divided by "|": "^1.5in|>720" gives a centred column of 1.5 inches and a
    // right-aligned one of 720 twips. A bar at the end adds another column, while an empty text
    // gives none.
    Format ergebnis;
    if (format.empty()) return ergebnis;
    std::size_t anfang = 0;
    while (true) {
        const std::size_t ende = format.find('|', anfang);
        const std::string_view eintrag = format.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
        Formatspalte spalte;
        std::string breite;
        for (const char z : eintrag) {
            switch (z) {
                case '<': spalte.Ausrichtung = Zellausrichtung::Links; break;
                case '^': spalte.Ausrichtung = Zellausrichtung::Zentriert; break;
                case '>': spalte.Ausrichtung = Zellausrichtung::Rechts; break;
                case '+': ergebnis.Überschrift = true; break;
                default: breite += z;
            }
        }
        // The signs are already taken out, so the remaining characters are read as a length. If
        // that fails, the column keeps its default width.
        if (const auto länge = LängeLesen(breite)) spalte.Breite = länge->Twips;
        ergebnis.Spalten.push_back(spalte);
        if (ende == std::string_view::npos) break;
        anfang = ende + 1;
    }
    return ergebnis;
}

}  // namespace satz
}  // namespace voru
