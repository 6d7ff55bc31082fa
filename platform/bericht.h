#pragma once
// The report component: a paginated document composed from text lines and
// tables, shown in a preview pane, printed, converted into PDF, exported as
// RTF or HTML, and copied page by page to the clipboard.
//
// Composing. Between StartDoc and EndDoc the calls place their content at once,
// one below the other; a table defined between StartTable and EndTable is laid
// out over as many pages as it needs when EndTable is called. AddTable outside
// StartTable/EndTable lays its table out at once. Every page after the first
// (NewPage, or a page break inside a table or a text) raises the new-page
// event; its handler may add content (the caption row of the table being laid
// out), which lands at the top of the new page before the layout goes on. A
// new-page event is not raised again while its handler runs, and StartDoc and
// EndDoc are ignored inside it.
//
// Pages. Page breaks are decided while the document is composed (the event
// needs them); what a page shows is only worked out and painted when that
// page is shown, printed or exported, so the first page of a very long table
// is on screen without the other pages having been drawn.
//
// Page set-up. Orientation and margins apply to the page being composed while
// it is still empty (set before StartDoc, right after it, or inside the
// new-page handler), otherwise from the next page on. The paper is A4 unless
// set otherwise. Default margins are 1 inch; the reports narrow the left and
// the right margin.
//
// Tables. A format text holds one entry per column, separated by "|": marks,
// then the width ("1.6in", see LängeLesen). Marks: "<" left, "^" centred, ">"
// right (the last one counts; a column without a mark is left-aligned); "+"
// marks the table as a caption row, shaded light grey; a caption row without
// an indent of its own stands in line with its table (the one being laid out
// when the caption is printed, else the next one). Header and body texts
// separate cells by "|" and rows by ";" or a line break. The border setting
// holds for the table being defined and the tables after it. A table is as wide as its columns plus its left indent; a table
// wider than the page's text width is narrowed proportionally to fit. Cell
// texts wrap at blanks within their column; a row is as high as its tallest
// cell, at least its row height setting. The table's font is the current font
// when it is laid out; cell settings may change name and size per cell. A
// header row (row 0) is repeated at the top of each page the table runs on.

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bericht_typen.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace voru {

enum class Exportformat { Keins, RTF, HTML };
// The reports' export format codes: 5 RTF, 1 HTML.
Exportformat ExportformatAusCode(int code);

class Bericht {
public:
    Bericht();
    virtual ~Bericht();
    Bericht(const Bericht&) = delete;
    Bericht& operator=(const Bericht&) = delete;

    // --- page set-up
    void Ausrichtung(Seitenausrichtung ausrichtung);
    Seitenausrichtung Ausrichtung() const;
    void RandLinks(int twips);
    void RandRechts(int twips);
    void RandOben(int twips);
    void RandUnten(int twips);
    int RandLinks() const;
    int RandRechts() const;
    int RandOben() const;
    int RandUnten() const;
    void Papier(QPageSize::PageSizeId papier);
    // Preview zoom in per cent (10 to 400).
    void Zoom(double prozent);
    double Zoom() const;

    // --- documents and pages
    // Starts a new document; the previous one is discarded.
    void StartDoc();
    // Ends the document; an export file set at this moment is written now.
    void EndDoc();
    bool ImDokument() const;
    void NewPage();

    // --- current font
    void Schriftname(const std::string& name);
    void Schriftgröße(double punkte);
    void Fett(bool fett);
    void Kursiv(bool kursiv);
    void Unterstrichen(bool unterstrichen);
    std::string Schriftname() const;
    double Schriftgröße() const;
    bool Fett() const;

    // --- text
    // Prints a text line (wrapped at the text width; "\n" breaks) in the
    // current font at the left margin.
    void Textzeile(const std::string& text);
    // Prints a rich text (the notes): paragraphs with their alignment, bold,
    // italic, underline, font and size.
    void Textdokument(const QTextDocument& dokument);

    // --- tables
    void StartTable();
    void EndTable();
    bool TabelleOffen() const;
    void AddTable(const std::string& format, const std::string& kopf, const std::string& körper);
    // Settings of the table being defined (between StartTable and EndTable);
    // without one they do nothing.
    void Zeilenanzahl(int zeilen);
    void Spaltenanzahl(int spalten);
    int Zeilenanzahl() const;
    int Spaltenanzahl() const;
    // Row 0 is the header row; rows and columns beyond the table are ignored.
    void Zelltext(int zeile, int spalte, const std::string& text);
    void Zelltext(const Zellbereich& bereich, const std::string& text);
    std::string Zelltext(int zeile, int spalte) const;
    // Left indent of the table from the left margin (the range is not used:
    // the indent is the table's).
    void Einzug(Länge einzug);
    void Spaltenbreite(Länge breite, const Zellbereich& bereich = Zellbereich::Ganz());
    // Least height of the rows in the range.
    void Zeilenhöhe(Länge höhe, const Zellbereich& bereich = Zellbereich::Ganz());
    void Zellenausrichtung(Zellausrichtung ausrichtung, const Zellbereich& bereich = Zellbereich::Ganz());
    void Zellschriftname(const std::string& name, const Zellbereich& bereich = Zellbereich::Ganz());
    void Zellschriftgröße(double punkte, const Zellbereich& bereich = Zellbereich::Ganz());
    void Rahmen(Tabellenrahmen rahmen);

    // --- export file written while a document is composed
    // Empty path: no export. The file is written (safely: complete or not at
    // all) when the document ends.
    void ExportDatei(const std::string& pfad);
    std::string ExportDatei() const;
    void ExportFormat(Exportformat format);
    Exportformat ExportFormat() const;
    // Outcome of the last export written at the end of a document.
    bool ExportGelungen() const;
    std::string Exportfehler() const;

    // --- outputs
    // Prints every page through AktuellerDrucker(); one print job per call.
    bool Drucken(std::string* fehler = nullptr) const;
    // Puts the page the preview shows on the clipboard as an image.
    bool SeiteInZwischenablage(std::string* fehler = nullptr) const;
    std::string RtfText() const;
    std::string HtmlText() const;

    // --- the new-page event
    void BeiNeuerSeite(std::function<void()> ereignis);

    // --- the pages (numbered from 1)
    int Seitenanzahl() const;
    Seitenformat Seite(int seite) const;
    // The texts on a page in reading order (text lines, then table cells row
    // by row, empty cells left out).
    std::vector<std::string> Seitentexte(int seite) const;
    // Where the tables stand on a page, in twips from the page's top-left
    // corner: one entry per run of a table on the page, in reading order.
    struct Tabellenlage {
        double Links = 0;
        double Oben = 0;
        std::vector<double> Spalten;  // column edges from Links: columns + 1 values
        std::vector<double> Zeilen;   // heights of the rows shown, a repeated header row first
        bool Schattiert = false;      // a caption row's grey
    };
    std::vector<Tabellenlage> Tabellenlagen(int seite) const;
    // Paints a page in twips: the painter's transform must map twips.
    void SeiteMalen(QPainter& maler, int seite) const;
    // A page as an image with a white background.
    QImage Seitenbild(int seite, double dpi) const;
    // How many pages have been painted (shown, printed, exported, copied)
    // since the component was made: a page shown paints that page alone.
    unsigned GemalteSeiten() const;
    // The page the preview shows; also the page the clipboard copy takes.
    int AktuelleSeite() const;
    void AktuelleSeite(int seite);
    // Rises with every change of the pages' content.
    unsigned Stand() const;

    struct Daten;  // inside the component

protected:
    // The document, its pages or the zoom have changed.
    virtual void DokumentGeändert() {}
    virtual void AktuelleSeiteGeändert() {}

private:
    std::unique_ptr<Daten> d_;
    friend bool PdfKonvertieren(const Bericht&, const std::string&, std::string*);
    bool SeitenAusgeben(QPagedPaintDevice& gerät) const;
};

// The PDF converter: writes the document as a PDF file with the layout of the
// preview. Returns false with a German reason, leaving no file under `pfad`.
// A long document is written in parts by several threads at once.
bool PdfKonvertieren(const Bericht& bericht, const std::string& pfad, std::string* fehler = nullptr);

// The report component as a pane: the document with its preview. The pages
// stand one below the other, scaled by the zoom; only pages in view are drawn.
class Berichtsvorschau : public QAbstractScrollArea, public Bericht {
    Q_OBJECT
public:
    explicit Berichtsvorschau(QWidget* eltern = nullptr);
    ~Berichtsvorschau() override;
    // Scrolls so that the page is in view and makes it the current page.
    void SeiteZeigen(int seite);

signals:
    void SeiteGewechselt(int seite);

protected:
    void DokumentGeändert() override;
    void AktuelleSeiteGeändert() override;
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    struct Ansicht;
    std::unique_ptr<Ansicht> a_;
    void Vermessen();
    double Maßstab() const;
    int SeiteBeiY(int y) const;
};

}  // namespace voru
