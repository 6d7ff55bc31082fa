/*
 * Lays a report out into pages while it is being built, and paints, prints, copies or exports
 * those pages on request. Paragraphs and tables are stored once as elements; a page holds parts
 * that name an element by index and a range of its lines or rows. Adding content without an open
 * document starts one, and EndDoc sets a table still open before it writes the export file. A
 * new-page handler may add content in the middle of a layout, so page, height and nesting state
 * are shared through Daten and reread after a page break. Lengths are in twips, 1440 to the inch.
 */
#include "platform/bericht.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>
#include <thread>

#include "engines/dateien.h"
#include "platform/bericht_drucker.h"
#include "platform/bericht_pdf.h"
#include "platform/bericht_satz.h"

namespace voru {


// Codes other than 5 and 1 give Keins, and with Keins EndDoc writes no export file.
Exportformat ExportformatAusCode(int code) {
    switch (code) {
        case 5: return Exportformat::RTF;
        case 1: return Exportformat::HTML;
        default: return Exportformat::Keins;
    }
}

struct Bericht::Daten {
    Seitenformat format;  // for the pages to come
    double zoom = 100;
    satz::Schrift schrift;
    Tabellenrahmen rahmen = Tabellenrahmen::Gitter;

    // The elements sit behind unique_ptr so that their addresses hold while the vector grows. The
    // raw pointers in imSatz and wartend and the references kept during a layout depend on this.
    std::vector<std::unique_ptr<satz::Element>> elemente;
    std::vector<satz::Seite> seiten;
    bool imDokument = false;
    double y = 0;           // where the next content goes on the last page
    bool seiteLeer = true;  // nothing placed on the last page yet
    // The table being defined between StartTable and EndTable; while it is null, the calls that
    // change cells, widths or heights do nothing.
    std::unique_ptr<satz::Tabelle> definition;
    // Caption rows stand in line with their table: those printed before it
    // wait for its indent, those its layout repeats take it at once.
    std::vector<satz::Tabelle*> imSatz;
    std::vector<std::pair<satz::Tabelle*, double>> wartend;

    std::function<void()> ereignis;
    // True while the new-page handler runs. Page breaks caused by the handler then do not call it
    // again, and StartDoc and EndDoc return without effect.
    bool imEreignis = false;
    int setzend = 0;  // depth of layouts in progress

    std::string exportPfad;
    Exportformat exportFormat = Exportformat::Keins;
    bool exportGelungen = true;
    std::string exportFehler;

    int aktuelleSeite = 1;
    // Goes up whenever pages are begun, filled or reformatted, so that two values of Stand() can
    // be compared to detect a change. Zoom leaves it alone.
    unsigned stand = 0;
    // Mutable because the const output methods measure text and count painted pages.
    mutable satz::Schriftmaße maße;
    mutable unsigned gemalt = 0;
};

namespace {

// Holds a nesting count up for the length of a scope, so that an early return or an exception also
// takes it down again.
struct Zähler {
    int& wert;
    explicit Zähler(int& w) : wert(w) { ++wert; }
    ~Zähler() { --wert; }
};

// Half an inch. Margins may add up to more than the paper's width; text and tables are then still
// laid out for this width instead of zero or a negative one.
constexpr double KleinsteSatzbreite = 720;

// Empty cells are kept: "A||B" gives three cells, and an empty line gives one empty cell.
std::vector<QString> Zellen(const QString& zeile) {
    const QStringList teile = zeile.split(u'|');
    return {teile.begin(), teile.end()};
}

// A semicolon or a line feed ends a row and carriage returns are dropped. What follows the last
// separator is a row too, even when empty: "a;b" gives two rows, "a;b;" three. Only an empty text
// gives none.
std::vector<QString> Zeilen(const QString& text) {
    std::vector<QString> zeilen;
    if (text.isEmpty()) return zeilen;
    QString aktuell;
    for (const QChar z : text) {
        if (z == u';' || z == u'\n') {
            zeilen.push_back(aktuell);
            aktuell.clear();
        } else if (z != u'\r') {
            aktuell += z;
        }
    }
    zeilen.push_back(aktuell);
    return zeilen;
}

}  // namespace

Bericht::Bericht() : d_(std::make_unique<Daten>()) {}
Bericht::~Bericht() = default;

// ---------------------------------------------------------------- page set-up

void Bericht::Ausrichtung(Seitenausrichtung ausrichtung) {
    d_->format.Ausrichtung = ausrichtung;
    // While the last page is still empty it takes the new format at once, and the writing height
    // moves to the top margin. Once it holds content, its format stays and the change applies from
    // the next page on.
    if (d_->imDokument && d_->seiteLeer && !d_->seiten.empty()) {
        d_->seiten.back().Format = d_->format;
        d_->y = d_->format.RandOben;
        ++d_->stand;
    }
}
Seitenausrichtung Bericht::Ausrichtung() const { return d_->format.Ausrichtung; }

namespace {
// Negative margins become 0 and the upper limit is 32767 twips.
double Rand(int twips) { return std::clamp(twips, 0, 32767); }
}  // namespace

// Generates the setter and getter of one margin, with the same rule for an empty last page as in
// Ausrichtung. Setting y again is harmless for the other three margins, because on an empty page
// it only repeats the top margin.
#define VORU_RAND(Name)                                                  \
    void Bericht::Name(int twips) {                                      \
        d_->format.Name = Rand(twips);                                   \
        if (d_->imDokument && d_->seiteLeer && !d_->seiten.empty()) {    \
            d_->seiten.back().Format = d_->format;                       \
            d_->y = d_->format.RandOben;                                 \
            ++d_->stand;                                                 \
        }                                                                \
    }                                                                    \
    int Bericht::Name() const { return static_cast<int>(d_->format.Name); }
VORU_RAND(RandLinks)
VORU_RAND(RandRechts)
VORU_RAND(RandOben)
VORU_RAND(RandUnten)
#undef VORU_RAND

void Bericht::Papier(QPageSize::PageSizeId papier) {
    d_->format.Papier = papier;
    if (d_->imDokument && d_->seiteLeer && !d_->seiten.empty()) {
        // The writing height needs no change here, since the paper size does not move the top
        // margin.
        d_->seiten.back().Format = d_->format;
        ++d_->stand;
    }
}

void Bericht::Zoom(double prozent) {
    // NaN would pass through the clamp, so values that are not finite are dropped first and the
    // old zoom stays.
    if (!std::isfinite(prozent)) return;
    d_->zoom = std::clamp(prozent, 10.0, 400.0);
    DokumentGeändert();
}
double Bericht::Zoom() const { return d_->zoom; }

// ---------------------------------------------------------------- documents and pages

void Bericht::StartDoc() {
    // Refused inside the new-page handler and during a layout: the running layout still holds
    // references to the elements and pages that would be cleared here.
    if (d_->imEreignis || d_->setzend > 0) return;
    d_->elemente.clear();
    d_->seiten.clear();
    d_->definition.reset();
    // These entries point into the elements just destroyed, so they must go with them.
    d_->wartend.clear();
    d_->imDokument = true;
    // The first page is added directly and not through SeiteBeginnen, so the new-page handler is
    // not called for it.
    d_->seiten.push_back({d_->format, {}});
    d_->y = d_->format.RandOben;
    d_->seiteLeer = true;
    d_->aktuelleSeite = 1;
    d_->exportGelungen = true;
    d_->exportFehler.clear();
    ++d_->stand;
    DokumentGeändert();
}

void Bericht::EndDoc() {
    if (d_->imEreignis || d_->setzend > 0 || !d_->imDokument) return;
    // Must come before imDokument is cleared: EndTable makes sure that a document is open and
    // would otherwise start a new one, which discards all the pages. The pages themselves stay
    // after EndDoc, so printing and PDF output remain possible.
    if (d_->definition) EndTable();
    d_->imDokument = false;
    if (!d_->exportPfad.empty() && d_->exportFormat != Exportformat::Keins) {
        const std::string text = d_->exportFormat == Exportformat::RTF ? RtfText() : HtmlText();
        d_->exportFehler.clear();
        d_->exportGelungen = DateiSicherSchreiben(d_->exportPfad, text, &d_->exportFehler);
    }
    ++d_->stand;
    DokumentGeändert();
}

bool Bericht::ImDokument() const { return d_->imDokument; }

namespace {

// Begins a page and raises the new-page event (not from inside its own handler).
void SeiteBeginnen(Bericht::Daten& d) {
    d.seiten.push_back({d.format, {}});
    d.y = d.format.RandOben;
    d.seiteLeer = true;
    ++d.stand;
    // The handler may place content on the fresh page, for example a repeated caption. It moves y
    // and clears seiteLeer, so the interrupted layout goes on below that content. The guard object
    // resets the flag even when the handler throws.
    if (d.ereignis && !d.imEreignis) {
        struct Wache {
            bool& b;
            ~Wache() { b = false; }
        } wache{d.imEreignis};
        d.imEreignis = true;
        auto ereignis = d.ereignis;  // the handler may replace itself
        ereignis();
    }
}

void DokumentSicherstellen(Bericht& bericht, Bericht::Daten& d) {
    // Starting a document drops the pages of the one before. Inside a handler or a layout StartDoc
    // would refuse, so it is not tried there; the check below then still guarantees that
    // seiten.back() exists.
    if (!d.imDokument && d.setzend == 0 && !d.imEreignis) bericht.StartDoc();
    if (d.seiten.empty()) {
        d.seiten.push_back({d.format, {}});
        d.y = d.format.RandOben;
        d.seiteLeer = true;
    }
}

// Makes room for `höhe`: a new page when it does not fit below what the page
// already holds (an empty page takes anything, so nothing loops).
void Platz(Bericht::Daten& d, double höhe) {
    // Half a twip of tolerance keeps rounding in the summed heights from forcing a break: with a
    // lower edge at 15000, a line ending at 15000.4 still stays on the page.
    if (!d.seiteLeer && d.y + höhe > d.seiten.back().Format.Unterkante() + 0.5) SeiteBeginnen(d);
}

double Satzbreite(const Bericht::Daten& d) {
    return std::max(d.seiten.back().Format.Satzbreite(), KleinsteSatzbreite);
}

void AbsatzSetzen(Bericht::Daten& d, satz::Absatz absatz) {
    Zähler z(d.setzend);
    // The lines are broken once, for the width of the page current at the start. If the paragraph
    // runs on to a page with another format, it keeps these breaks.
    absatz.Zeilen = satz::Umbrechen(absatz, Satzbreite(d), d.maße);
    const int index = static_cast<int>(d.elemente.size());
    d.elemente.push_back(std::make_unique<satz::Element>(std::move(absatz)));
    const satz::Absatz& a = std::get<satz::Absatz>(*d.elemente.back());
    for (int i = 0; i < static_cast<int>(a.Zeilen.size()); ++i) {
        const double höhe = a.Zeilen[static_cast<std::size_t>(i)].Höhe;
        Platz(d, höhe);
        // Fetched only after Platz, because a new page can move the page vector's storage and
        // leave an older reference dangling.
        auto& teile = d.seiten.back().Teile;
        // Consecutive lines on a page extend one part. Of five lines with room for three, the
        // first page gets the part 0 to 3 and the next page the part 3 to 5, the end not included.
        // Content placed in between by the handler also starts a new part.
        if (!teile.empty() && teile.back().Element == index && teile.back().Bis == i) {
            ++teile.back().Bis;
        } else {
            teile.push_back({index, i, i + 1, d.y, false});
        }
        d.y += höhe;
        d.seiteLeer = false;
        ++d.stand;
    }
}

// Stores a table as an element and spreads its rows over the pages. A caption table without an
// indent of its own takes that of the table in progress if there is one; otherwise it is placed
// now and waits in wartend until the next ordinary table gives it its indent.
void TabelleSetzen(Bericht::Daten& d, std::unique_ptr<satz::Tabelle> neu) {
    Zähler z(d.setzend);
    const bool überschrift = neu->Überschrift && !neu->EinzugGesetzt;
    if (überschrift && !d.imSatz.empty()) neu->Einzug = d.imSatz.back()->Einzug;
    const double verfügbar = Satzbreite(d);
    neu->Setzen(verfügbar, d.maße);
    const int index = static_cast<int>(d.elemente.size());
    d.elemente.push_back(std::make_unique<satz::Element>(std::move(*neu)));
    satz::Tabelle& t = std::get<satz::Tabelle>(*d.elemente.back());
    if (überschrift && d.imSatz.empty()) d.wartend.push_back({&t, verfügbar});
    // Takes the table off the stack on every way out, including the early returns below. It does
    // nothing for caption tables, which are never pushed.
    struct ImSatz {
        std::vector<satz::Tabelle*>* stapel = nullptr;
        ~ImSatz() {
            if (stapel) stapel->pop_back();
        }
    } imSatz;
    if (!t.Überschrift) {
        // The indent changes where the columns lie, so the waiting captions compute theirs again,
        // with the width that was available when they were set. Their place on the page remains.
        for (auto& [kopfzeile, platz] : d.wartend) {
            kopfzeile->Einzug = t.Einzug;
            kopfzeile->SpaltenSetzen(platz);
        }
        d.wartend.clear();
        // From here on, captions that the new-page handler adds while this table breaks across
        // pages find its indent at the top of the stack.
        d.imSatz.push_back(&t);
        imSatz.stapel = &d.imSatz;
    }
    const bool kopf = !t.Kopf.empty();
    if (t.Spaltenanzahl() == 0) return;
    // A table with a header but no rows still shows the header, as a part with an empty row range.
    if (t.Zeilenanzahl() == 0) {
        if (!kopf) return;
        Platz(d, t.Kopfhöhe);
        d.seiten.back().Teile.push_back({index, 0, 0, d.y, true});
        d.y += t.Kopfhöhe;
        d.seiteLeer = false;
        ++d.stand;
        return;
    }
    // SIZE_MAX means that this table has no part yet. Afterwards the two values name the page and
    // the position of its latest part.
    std::size_t teilSeite = SIZE_MAX, teilNummer = SIZE_MAX;
    for (int r = 0; r < t.Zeilenanzahl(); ++r) {
        const double höhe = t.Höhe[static_cast<std::size_t>(r)];
        // The latest part can grow only while it is on the last page and nothing stands after it.
        // It is a lambda because the answer may change when a page begins between its two uses.
        auto fortsetzbar = [&] {
            return teilSeite == d.seiten.size() - 1 && teilNummer + 1 == d.seiten.back().Teile.size();
        };
        // A new part repeats the header, so its height has to fit as well. With a header of 300
        // and rows of 250, the first row of a part needs 550 and the following ones 250 each.
        const double nötig = höhe + (!fortsetzbar() && kopf ? t.Kopfhöhe : 0);
        if (!d.seiteLeer && d.y + nötig > d.seiten.back().Format.Unterkante() + 0.5) SeiteBeginnen(d);
        auto& teile = d.seiten.back().Teile;
        if (fortsetzbar()) {
            ++teile.back().Bis;
            d.y += höhe;
        } else {
            teile.push_back({index, r, r + 1, d.y, kopf});
            d.y += höhe + (kopf ? t.Kopfhöhe : 0);
            teilSeite = d.seiten.size() - 1;
            teilNummer = teile.size() - 1;
        }
        d.seiteLeer = false;
        ++d.stand;
    }
}

}  // namespace

// Adds a page even when the last one is still empty. Without an open document, StartDoc first
// makes page one and this call then adds page two.
void Bericht::NewPage() {
    DokumentSicherstellen(*this, *d_);
    SeiteBeginnen(*d_);
    DokumentGeändert();
}

// ---------------------------------------------------------------- font

void Bericht::Schriftname(const std::string& name) {
    if (!name.empty()) d_->schrift.Name = QString::fromStdString(name);
}
void Bericht::Schriftgröße(double punkte) {
    // The size is kept in twentieths of a point, as a whole number: 9.75 points become 195. Values
    // are limited to 1 to 400 points, and those that are not finite are ignored.
    if (std::isfinite(punkte)) d_->schrift.Größe = static_cast<int>(std::lround(std::clamp(punkte, 1.0, 400.0) * 20));
}
void Bericht::Fett(bool fett) { d_->schrift.Fett = fett; }
void Bericht::Kursiv(bool kursiv) { d_->schrift.Kursiv = kursiv; }
void Bericht::Unterstrichen(bool unterstrichen) { d_->schrift.Unterstrichen = unterstrichen; }
std::string Bericht::Schriftname() const { return d_->schrift.Name.toStdString(); }
double Bericht::Schriftgröße() const { return d_->schrift.Punkte(); }
bool Bericht::Fett() const { return d_->schrift.Fett; }

// ---------------------------------------------------------------- text

void Bericht::Textzeile(const std::string& text) {
    DokumentSicherstellen(*this, *d_);
    satz::Absatz absatz;
    absatz.Schriften.push_back(d_->schrift);
    absatz.Läufe.push_back({QString::fromStdString(text), 0});
    AbsatzSetzen(*d_, std::move(absatz));
    DokumentGeändert();
}

// Takes the blocks of a Qt document over as paragraphs, with their horizontal alignment and the
// font of each fragment. Margins, lists and colours of the source are not read.
void Bericht::Textdokument(const QTextDocument& dokument) {
    DokumentSicherstellen(*this, *d_);
    const QFont grund = dokument.defaultFont();
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        satz::Absatz absatz;
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) absatz.Ausrichtung = Zellausrichtung::Zentriert;
        else if (a & Qt::AlignRight) absatz.Ausrichtung = Zellausrichtung::Rechts;
        auto schriftVon = [&](const QTextCharFormat& format) {
            // Attributes that the fragment leaves unset come from the document's default font.
            const QFont font = format.font().resolve(grund);
            satz::Schrift s = d_->schrift;
            if (!font.family().isEmpty()) s.Name = font.family();
            if (font.pointSizeF() > 0) s.Größe = static_cast<int>(std::lround(std::clamp(font.pointSizeF(), 1.0, 400.0) * 20));
            else if (font.pixelSize() > 0) s.Größe = std::clamp(font.pixelSize() * 15, 20, 8000);
            s.Fett = font.bold();
            s.Kursiv = font.italic();
            s.Unterstrichen = font.underline();
            return s;
        };
        // Runs refer to their font by index, and equal fonts share one entry, so a paragraph that
        // returns to an earlier font adds nothing to the list.
        auto index = [&](const satz::Schrift& s) {
            for (std::size_t i = 0; i < absatz.Schriften.size(); ++i)
                if (absatz.Schriften[i] == s) return static_cast<int>(i);
            absatz.Schriften.push_back(s);
            return static_cast<int>(absatz.Schriften.size()) - 1;
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // A line separator is a forced break inside a block and becomes a newline. The object
            // replacement character stands for embedded objects such as images, which are not
            // carried over.
            text.replace(QChar::LineSeparator, u'\n');
            text.remove(QChar::ObjectReplacementCharacter);
            text.replace(u'\t', QStringLiteral("    "));
            absatz.Läufe.push_back({text, index(schriftVon(fragment.charFormat()))});
        }
        // An empty block has no fragments to supply a font, so its own character format provides
        // one.
        if (absatz.Schriften.empty()) absatz.Schriften.push_back(schriftVon(block.charFormat()));
        AbsatzSetzen(*d_, std::move(absatz));
    }
    DokumentGeändert();
}

// ---------------------------------------------------------------- tables

void Bericht::StartTable() {
    DokumentSicherstellen(*this, *d_);
    // A table still open is finished and placed first, so its content is not lost.
    if (d_->definition) EndTable();
    d_->definition = std::make_unique<satz::Tabelle>();
    d_->definition->Rahmen = d_->rahmen;
}

void Bericht::EndTable() {
    if (!d_->definition) return;
    DokumentSicherstellen(*this, *d_);
    // Taken out of d_ before the layout, because the new-page handler may define a table of its
    // own while this one is being set. The basic font is the one current at EndTable, not at
    // StartTable.
    auto tabelle = std::move(d_->definition);
    tabelle->Grundschrift = d_->schrift;
    TabelleSetzen(*d_, std::move(tabelle));
    DokumentGeändert();
}

bool Bericht::TabelleOffen() const { return d_->definition != nullptr; }

// Fills the open table if there is one, appending the rows to those it has; otherwise it builds a
// table and sets it at once.
void Bericht::AddTable(const std::string& format, const std::string& kopf, const std::string& körper) {
    DokumentSicherstellen(*this, *d_);
    std::unique_ptr<satz::Tabelle> sofort;
    satz::Tabelle* t = d_->definition.get();
    if (!t) {
        sofort = std::make_unique<satz::Tabelle>();
        sofort->Rahmen = d_->rahmen;
        t = sofort.get();
    }
    const satz::Format f = satz::FormatLesen(format);
    if (!f.Spalten.empty()) t->Spalten = f.Spalten;
    t->Überschrift = t->Überschrift || f.Überschrift;
    // The widest of format, header and rows decides the column count, up to 1000, and shorter rows
    // are filled with empty cells. Two columns in the format with the header "A|B|C" and the body
    // "1;2|3" give three columns and the rows "1", "", "" and "2", "3", "".
    std::size_t spalten = t->Spalten.size();
    std::vector<QString> kopfzellen;
    if (!kopf.empty()) {
        kopfzellen = Zellen(QString::fromStdString(kopf));
        spalten = std::max(spalten, kopfzellen.size());
    }
    std::vector<std::vector<QString>> zeilen;
    for (const QString& zeile : Zeilen(QString::fromStdString(körper))) {
        zeilen.push_back(Zellen(zeile));
        spalten = std::max(spalten, zeilen.back().size());
    }
    t->SpaltenanzahlSetzen(static_cast<int>(std::min<std::size_t>(spalten, 1000)));
    if (!kopfzellen.empty()) {
        kopfzellen.resize(t->Spalten.size());
        t->Kopf = std::move(kopfzellen);
    }
    for (auto& zeile : zeilen) {
        zeile.resize(t->Spalten.size());
        t->Zeilen.push_back(std::move(zeile));
    }
    if (sofort) {
        sofort->Grundschrift = d_->schrift;
        TabelleSetzen(*d_, std::move(sofort));
        DokumentGeändert();
    }
}

void Bericht::Zeilenanzahl(int zeilen) {
    if (d_->definition) d_->definition->ZeilenanzahlSetzen(zeilen);
}
void Bericht::Spaltenanzahl(int spalten) {
    if (d_->definition) d_->definition->SpaltenanzahlSetzen(spalten);
}
int Bericht::Zeilenanzahl() const { return d_->definition ? d_->definition->Zeilenanzahl() : 0; }
int Bericht::Spaltenanzahl() const { return d_->definition ? d_->definition->Spaltenanzahl() : 0; }

// Row 0 is the header; body rows and columns count from 1. Positions outside the table are
// ignored, and the first write to row 0 creates the header.
void Bericht::Zelltext(int zeile, int spalte, const std::string& text) {
    satz::Tabelle* t = d_->definition.get();
    if (!t || spalte < 1 || spalte > t->Spaltenanzahl() || zeile < 0 || zeile > t->Zeilenanzahl()) return;
    if (zeile == 0) {
        if (t->Kopf.empty()) t->Kopf.resize(t->Spalten.size());
        t->Kopf[static_cast<std::size_t>(spalte - 1)] = QString::fromStdString(text);
    } else {
        t->Zeilen[static_cast<std::size_t>(zeile - 1)][static_cast<std::size_t>(spalte - 1)] = QString::fromStdString(text);
    }
}

void Bericht::Zelltext(const Zellbereich& bereich, const std::string& text) {
    satz::Tabelle* t = d_->definition.get();
    if (!t) return;
    // The range is cut to the table before the loops, so an oversized one costs no more than the
    // existing cells. A range that starts at row 0 includes the header and creates it if there is
    // none.
    const int z2 = std::min(bereich.Zeile2, t->Zeilenanzahl());
    const int s2 = std::min(bereich.Spalte2, t->Spaltenanzahl());
    for (int z = std::max(bereich.Zeile1, 0); z <= z2; ++z)
        for (int s = std::max(bereich.Spalte1, 1); s <= s2; ++s) Zelltext(z, s, text);
}

std::string Bericht::Zelltext(int zeile, int spalte) const {
    return d_->definition ? d_->definition->Text(zeile, spalte).toStdString() : std::string();
}

void Bericht::Einzug(Länge einzug) {
    if (d_->definition && std::isfinite(einzug.Twips)) {
        d_->definition->Einzug = std::clamp(einzug.Twips, 0.0, 30000.0);
        // Marks the indent as chosen by the caller, so that a caption keeps it instead of taking
        // over the indent of its table.
        d_->definition->EinzugGesetzt = true;
    }
}
void Bericht::Spaltenbreite(Länge breite, const Zellbereich& bereich) {
    if (d_->definition && std::isfinite(breite.Twips))
        d_->definition->Breiten.push_back({bereich, std::clamp(breite.Twips, 0.0, 100000.0)});
}
void Bericht::Zeilenhöhe(Länge höhe, const Zellbereich& bereich) {
    if (d_->definition && std::isfinite(höhe.Twips))
        d_->definition->Höhen.push_back({bereich, std::clamp(höhe.Twips, 0.0, 30000.0)});
}
void Bericht::Zellenausrichtung(Zellausrichtung ausrichtung, const Zellbereich& bereich) {
    if (d_->definition) d_->definition->Ausrichtungen.push_back({bereich, ausrichtung});
}
void Bericht::Zellschriftname(const std::string& name, const Zellbereich& bereich) {
    if (d_->definition && !name.empty()) d_->definition->Schriftnamen.push_back({bereich, QString::fromStdString(name)});
}
void Bericht::Zellschriftgröße(double punkte, const Zellbereich& bereich) {
    if (d_->definition && std::isfinite(punkte))
        d_->definition->Schriftgrößen.push_back({bereich, static_cast<int>(std::lround(std::clamp(punkte, 1.0, 400.0) * 20))});
}
void Bericht::Rahmen(Tabellenrahmen rahmen) {
    // Kept for later tables too, while a table already open changes at once.
    d_->rahmen = rahmen;
    if (d_->definition) d_->definition->Rahmen = rahmen;
}

// ---------------------------------------------------------------- export file

void Bericht::ExportDatei(const std::string& pfad) { d_->exportPfad = pfad; }
std::string Bericht::ExportDatei() const { return d_->exportPfad; }
void Bericht::ExportFormat(Exportformat format) { d_->exportFormat = format; }
Exportformat Bericht::ExportFormat() const { return d_->exportFormat; }
bool Bericht::ExportGelungen() const { return d_->exportGelungen; }
std::string Bericht::Exportfehler() const { return d_->exportFehler; }

std::string Bericht::RtfText() const { return satz::RtfAusgabe(d_->seiten, d_->elemente); }
std::string Bericht::HtmlText() const { return satz::HtmlAusgabe(d_->seiten, d_->elemente); }

// ---------------------------------------------------------------- outputs

namespace {
void Fehler(std::string* fehler, const std::string& text) {
    if (fehler) *fehler = text;
}
const char* const KeinBericht = "Es ist kein Bericht zum Ausgeben vorhanden.";
}  // namespace

namespace {

// Pages [von, bis) onto the device, measured with `maße`; `gemalt` counts them.
bool SeitenMalen(QPagedPaintDevice& gerät, const Bericht::Daten& d, std::size_t von, std::size_t bis,
                 satz::Schriftmaße& maße, unsigned& gemalt) {
    // The first page's layout has to be set before the painter begins, and that of a later page
    // before newPage, because a page takes the layout valid when it starts. The caller guarantees
    // that page von exists.
    gerät.setPageLayout(d.seiten[von].Format.Layout());
    QPainter maler;
    if (!maler.begin(&gerät)) return false;
    satz::Glyphenvorrat vorrat;
    for (std::size_t i = von; i < bis; ++i) {
        if (i > von) {
            gerät.setPageLayout(d.seiten[i].Format.Layout());
            if (!gerät.newPage()) {
                maler.end();
                return false;
            }
        }
        maler.save();
        maler.resetTransform();
        // Makes one painting unit a twip: at 1200 dpi the factor is 1200 / 1440, about 0.83. The
        // transform is reset first and restored after the page, so the factors do not multiply
        // from page to page.
        maler.scale(gerät.logicalDpiX() / 1440.0, gerät.logicalDpiY() / 1440.0);
        satz::SeiteMalen(maler, d.seiten[i], d.elemente, maße, &vorrat);
        ++gemalt;
        maler.restore();
    }
    return maler.end();
}

// Pages [von, bis) as a PDF in memory.
bool PdfMalen(const Bericht::Daten& d, std::size_t von, std::size_t bis, satz::Schriftmaße& maße, QByteArray& pdf,
              unsigned& gemalt) {
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setResolution(1200);
    schreiber.setCreator(QStringLiteral("voru"));
    schreiber.setTitle(QStringLiteral("Bericht"));
    return SeitenMalen(schreiber, d, von, bis, maße, gemalt);
}

// A part has at least this many pages: for fewer, a thread and a font subset
// of its own cost more than they save.
constexpr std::size_t MindestseitenJeTeil = 64;
constexpr std::size_t HöchsteTeilanzahl = 8;

// The document as a PDF in memory. A long one is written in parts at the same
// time, each by a thread with fonts and metrics of its own, and the parts are
// joined; should joining fail, it is written again in one.
bool PdfErzeugen(const Bericht::Daten& d, QByteArray& pdf) {
    const std::size_t seiten = d.seiten.size();
    const std::size_t kerne = std::max(1u, std::thread::hardware_concurrency());
    // Whole blocks of 64 pages set the number of parts, limited by cores and by eight: 100 pages
    // give one part and no threads, 200 pages give three if there are three cores.
    const std::size_t teile = std::clamp(seiten / MindestseitenJeTeil, std::size_t{1}, std::min(kerne, HöchsteTeilanzahl));
    if (teile > 1) {
        std::vector<QByteArray> stücke(teile);
        // Deliberately char and not bool: vector<bool> packs its elements into shared bytes, which
        // threads must not write at the same time.
        std::vector<char> gut(teile, 0);
        std::vector<unsigned> gemalt(teile, 0);
        std::vector<std::thread> arbeiter;
        try {
            for (std::size_t k = 0; k < teile; ++k)
                arbeiter.emplace_back([&, k] {
                    // An exception may not leave a thread: the part counts as failed.
                    try {
                        satz::Schriftmaße maße;
                        // The end of a part is computed like the start of the next, so no page is
                        // missing or doubled: 200 pages in three parts give 0 to 66, 66 to 133 and
                        // 133 to 200. The metrics are local because d.maße may not be shared
                        // between threads.
                        gut[k] = PdfMalen(d, seiten * k / teile, seiten * (k + 1) / teile, maße, stücke[k], gemalt[k]);
                    } catch (...) {
                        gut[k] = 0;
                    }
                });
        } catch (const std::system_error&) {
            // No thread to be had: the parts not started stay not good.
        }
        // Threads that did start must be joined even if a later one could not, since destroying a
        // joinable thread ends the program. Only after that are their results and counts read.
        for (std::thread& a : arbeiter) a.join();
        for (unsigned g : gemalt) d.gemalt += g;
        if (std::all_of(gut.begin(), gut.end(), [](char g) { return g != 0; }) && PdfTeileVerbinden(stücke, pdf))
            return true;
        // Drops anything a failed join may have left before the document is written again in one
        // piece. Pages painted in both attempts count twice in gemalt.
        pdf.clear();
    }
    return PdfMalen(d, 0, seiten, d.maße, pdf, d.gemalt);
}

}  // namespace

bool Bericht::SeitenAusgeben(QPagedPaintDevice& gerät) const {
    if (d_->seiten.empty()) return false;
    return SeitenMalen(gerät, *d_, 0, d_->seiten.size(), d_->maße, d_->gemalt);
}

// Returns false and fills fehler, if given, when there are no pages, the path is unusable, or
// making or writing the PDF fails. On success fehler is left as it was.
bool PdfKonvertieren(const Bericht& bericht, const std::string& pfad, std::string* fehler) {
    if (bericht.d_->seiten.empty()) {
        Fehler(fehler, KeinBericht);
        return false;
    }
    const QString name = QString::fromStdString(pfad);
    const std::string meldung = "Die PDF-Datei \"" + pfad + "\" konnte nicht geschrieben werden.";
    if (name.isEmpty()) {
        Fehler(fehler, meldung);
        return false;
    }
    if (QFileInfo(name).isDir()) {
        Fehler(fehler, meldung + Schreibgrund(EISDIR));
        return false;
    }
    // The whole PDF is made in memory and then written all or nothing, every
    // write checked: a file device would buffer, and a full disk shows only
    // when the last bytes go out.
    QByteArray pdfDaten;
    const bool gut = PdfErzeugen(*bericht.d_, pdfDaten);
    if (!gut) {
        Fehler(fehler, meldung);
        return false;
    }
    // A result of zero means success; any other value is the error number that Schreibgrund turns
    // into the reason.
    if (const int grund = DateiGanzSchreiben(pfad, std::string_view(pdfDaten.constData(), static_cast<std::size_t>(pdfDaten.size())))) {
        Fehler(fehler, meldung + Schreibgrund(grund));
        return false;
    }
    return true;
}

bool Bericht::Drucken(std::string* fehler) const {
    if (d_->seiten.empty()) {
        Fehler(fehler, KeinBericht);
        return false;
    }
    Drucker& drucker = AktuellerDrucker();
    std::string grund;
    QPagedPaintDevice* gerät = drucker.Beginnen(QStringLiteral("Bericht"), d_->seiten.front().Format.Layout(), grund);
    if (!gerät) {
        Fehler(fehler, grund.empty() ? "Der Bericht konnte nicht gedruckt werden." : grund);
        return false;
    }
    const bool gemalt = SeitenAusgeben(*gerät);
    // The job is ended even when painting failed, so that the printer is not left with an open
    // one. Success needs both steps.
    const bool beendet = drucker.Beenden(grund);
    if (!gemalt || !beendet) {
        Fehler(fehler, grund.empty() ? "Der Bericht konnte nicht gedruckt werden." : grund);
        return false;
    }
    return true;
}

bool Bericht::SeiteInZwischenablage(std::string* fehler) const {
    if (d_->seiten.empty()) {
        Fehler(fehler, KeinBericht);
        return false;
    }
    QClipboard* ablage = QGuiApplication::clipboard();
    if (!ablage) {
        Fehler(fehler, "Die Zwischenablage ist nicht verfügbar.");
        return false;
    }
    // Copies the current page as an image at 150 dpi, whatever the zoom.
    ablage->setImage(Seitenbild(AktuelleSeite(), 150));
    return true;
}

void Bericht::BeiNeuerSeite(std::function<void()> ereignis) { d_->ereignis = std::move(ereignis); }

// ---------------------------------------------------------------- pages

int Bericht::Seitenanzahl() const { return static_cast<int>(d_->seiten.size()); }

Seitenformat Bericht::Seite(int seite) const {
    // A page number that does not exist gives the format set for the pages to come.
    if (seite < 1 || seite > Seitenanzahl()) return d_->format;
    return d_->seiten[static_cast<std::size_t>(seite - 1)].Format;
}

std::vector<std::string> Bericht::Seitentexte(int seite) const {
    if (seite < 1 || seite > Seitenanzahl()) return {};
    return satz::SeitenTexte(d_->seiten[static_cast<std::size_t>(seite - 1)], d_->elemente, d_->maße);
}

std::vector<Bericht::Tabellenlage> Bericht::Tabellenlagen(int seite) const {
    std::vector<Tabellenlage> lagen;
    if (seite < 1 || seite > Seitenanzahl()) return lagen;
    const satz::Seite& s = d_->seiten[static_cast<std::size_t>(seite - 1)];
    for (const satz::Teil& teil : s.Teile) {
        if (teil.Element < 0 || teil.Element >= static_cast<int>(d_->elemente.size())) continue;
        const auto* t = std::get_if<satz::Tabelle>(d_->elemente[static_cast<std::size_t>(teil.Element)].get());
        if (!t) continue;
        // The left edge is the page's margin plus the table's indent. A table that runs over two
        // pages has an entry on each, and the heights begin with the header's where that part
        // shows it.
        Tabellenlage lage{s.Format.RandLinks + t->Einzug, teil.Y, t->X, {}, t->Überschrift};
        if (teil.Kopf) lage.Zeilen.push_back(t->Kopfhöhe);
        for (int z = teil.Von; z < teil.Bis && z < static_cast<int>(t->Höhe.size()); ++z)
            lage.Zeilen.push_back(t->Höhe[static_cast<std::size_t>(z)]);
        lagen.push_back(std::move(lage));
    }
    return lagen;
}

// Applies no scale of its own: the painter must already work in twips, as Seitenbild arranges it.
void Bericht::SeiteMalen(QPainter& maler, int seite) const {
    if (seite < 1 || seite > Seitenanzahl()) return;
    satz::SeiteMalen(maler, d_->seiten[static_cast<std::size_t>(seite - 1)], d_->elemente, d_->maße);
    ++d_->gemalt;
}

unsigned Bericht::GemalteSeiten() const { return d_->gemalt; }

QImage Bericht::Seitenbild(int seite, double dpi) const {
    const Seitenformat format = Seite(seite);
    // A resolution that is not finite becomes 96, the rest is limited to 10 to 600. At 96 dpi, a
    // width of 12240 twips gives 816 pixels. An invalid page number yields a white image in the
    // size of the current format.
    dpi = std::clamp(std::isfinite(dpi) ? dpi : 96.0, 10.0, 600.0);
    const int breite = std::max(1, static_cast<int>(std::lround(format.Breite() * dpi / 1440.0)));
    const int höhe = std::max(1, static_cast<int>(std::lround(format.Höhe() * dpi / 1440.0)));
    QImage bild(breite, höhe, QImage::Format_RGB32);
    bild.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    bild.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    maler.scale(dpi / 1440.0, dpi / 1440.0);
    SeiteMalen(maler, seite);
    return bild;
}

// Clamped on reading as well, since the page count can change after the number was stored; without
// pages the result is 1.
int Bericht::AktuelleSeite() const { return std::clamp(d_->aktuelleSeite, 1, std::max(1, Seitenanzahl())); }

void Bericht::AktuelleSeite(int seite) {
    const int neu = std::clamp(seite, 1, std::max(1, Seitenanzahl()));
    d_->aktuelleSeite = neu;
    AktuelleSeiteGeändert();
}

unsigned Bericht::Stand() const { return d_->stand; }

}  // namespace voru
