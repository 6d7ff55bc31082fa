#pragma once
// The grid of the result and preview tables: rows and columns of cell texts
// addressed by row and column, fixed caption rows and columns that stay in
// place while the body scrolls, sizes in twips, alignment per cell or per
// column, and a current cell with a selected range that formatting calls act
// on. Built as a model and a view, so that 32767 rows stay quick.

#include <QAbstractTableModel>
#include <QTableView>
#include <QColor>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>

namespace voru {

// Cell alignments by their customary numbers (4 centred, 7 right-aligned and
// vertically centred).
enum class Ausrichtung : std::int8_t {
    LinksOben = 0,
    LinksMitte = 1,
    LinksUnten = 2,
    MitteOben = 3,
    MitteMitte = 4,
    MitteUnten = 5,
    RechtsOben = 6,
    RechtsMitte = 7,
    RechtsUnten = 8,
    Allgemein = 9,  // texts left, numbers right
};

// Whether a formatting call applies to the current cell only or to the whole
// selected range.
enum class Füllart { Einzeln = 0, Wiederholen = 1 };

class Tabellenmodell;
class Tabellenkopf;

class Tabelle : public QTableView {
    Q_OBJECT
public:
    explicit Tabelle(QWidget* eltern = nullptr);
    ~Tabelle() override;

    // Position and size in pixels.
    void Position(int links, int oben, int breite, int höhe);
    // Width and height in twips, as the layouts give them.
    void Width(int twips);
    int Width() const;
    void Height(int twips);
    void Visible(bool sichtbar) { setVisible(sichtbar); }
    bool Visible() const { return !isHidden(); }

    // Growing keeps the cells there are; shrinking drops the rows or columns
    // beyond the new count. At least as many as the fixed ones.
    void Rows(int anzahl);
    int Rows() const;
    void Cols(int anzahl);
    int Cols() const;
    // Caption rows at the top and caption columns at the left (1 and 1 at
    // first); the first of each stays in place while the body scrolls.
    void FixedRows(int anzahl);
    int FixedRows() const;
    void FixedCols(int anzahl);
    int FixedCols() const;

    // Cell text; a row or column outside the grid fails with an invalid-call
    // run-time error.
    std::string TextMatrix(int zeile, int spalte) const;
    void TextMatrix(int zeile, int spalte, const std::string& text);
    // Text of the current cell.
    std::string Text() const { return TextMatrix(Row(), Col()); }
    void Text(const std::string& text);

    // Sizes in twips.
    void ColWidth(int spalte, int twips);
    int ColWidth(int spalte) const;
    // The font a cell's text is drawn in: the grid's, or, for a text wider
    // than its column, a smaller size that fits (down to two thirds), so that
    // amounts keep every digit instead of ending in an ellipsis.
    QFont Zellschrift(int zeile, int spalte) const;
    // Room for a cell's text in pixels: the column less the text margins.
    int Textbreite(int spalte) const;
    void RowHeight(int zeile, int twips);
    int RowHeight(int zeile) const;

    void WordWrap(bool umbrechen);
    bool WordWrap() const { return umbruch_; }
    void FillStyle(Füllart art) { füllart_ = art; }
    Füllart FillStyle() const { return füllart_; }
    // Alignment of the body cells of a column that have none of their own.
    void ColAlignment(int spalte, Ausrichtung a);
    Ausrichtung ColAlignment(int spalte) const;
    // Alignment of the current cell, or of the selected range when the fill
    // style is "repeat".
    void CellAlignment(Ausrichtung a);
    Ausrichtung CellAlignment() const;
    // Background of the current cell, or of the selected range when the fill
    // style is "repeat"; Clear() drops it.
    void CellBackColor(int rot, int grün, int blau);
    // The background a body cell has of its own; nullopt for the standard one.
    std::optional<QColor> CellBackColor(int zeile, int spalte) const;

    // The current cell; setting it also collapses the selected range onto it.
    void Row(int zeile);
    int Row() const { return zeile_; }
    void Col(int spalte);
    int Col() const { return spalte_; }
    // The other corner of the selected range.
    void RowSel(int zeile);
    int RowSel() const { return zeileSel_; }
    void ColSel(int spalte);
    int ColSel() const { return spalteSel_; }

    // The row shown at the top of the scrolling body; setting it scrolls as far
    // as the grid allows.
    void TopRow(int zeile);
    int TopRow() const;

    // Empties every cell and drops the cell alignments; sizes stay.
    void Clear();

    // Fills many cells at once: while a Füllung lives the view is told of no
    // single change, and when it ends the grid is shown anew in one model
    // reset. Everything set meanwhile (texts, alignments, sizes, counts)
    // holds as without it; only the scroll position returns to the top.
    // Füllungen may nest: the outermost one shows the grid.
    class Füllung {
    public:
        explicit Füllung(Tabelle& t);
        ~Füllung();
        Füllung(const Füllung&) = delete;
        Füllung& operator=(const Füllung&) = delete;

    private:
        Tabelle& t_;
    };

    // Writes the texts of one row into its cells (one place a column, the
    // row's texts as they stand).
    using Zeilenquelle = std::function<void(int zeile, std::span<std::string> zellen)>;
    // Rows von to bis take their texts from quelle on first need: the first
    // time a cell of such a row is read, written or drawn, the source writes
    // the whole row, once. For views of many rows of which a screen shows a
    // few; every text reads as if the source had written all rows at once.
    // Clear() drops the source, a change of the column count has it write
    // every row still open first, and a new source takes the place of the
    // last one, whose rows outside the new range it writes first.
    void ZeilenNachliefern(int von, int bis, Zeilenquelle quelle);
    // How many rows still wait for their source.
    int OffeneZeilen() const { return offene_; }

    // Draws the first caption row (the top-left cell included) in bold.
    void KopfzeileFett(bool fett);
    bool KopfzeileFett() const { return kopfFett_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class Tabellenmodell;
    friend class Tabellenkopf;

    void Prüfen(int zeile, int spalte) const;
    void ObersteZeileGanz();
    void KopfAnpassen();
    int StandardZeilenhöhe() const;
    // A cell's text, its row written by its source first when still open.
    const std::string& Zelltext(int zeile, int spalte);
    void Liefern(int zeile) {
        if (offene_ > 0 && zeile >= quelleVon_ && zeile <= quelleBis_) ZeileLiefern(zeile);
    }
    void ZeileLiefern(int zeile);
    void AlleLiefern();
    void QuelleLösen();
    QFont Kopfschrift(bool kopfzeile) const;

    Tabellenmodell* modell_;
    Tabellenkopf* kopfOben_;
    Tabellenkopf* kopfLinks_;
    QWidget* ecke_ = nullptr;

    int zeilen_ = 2;
    int spalten_ = 2;
    int festZeilen_ = 1;
    int festSpalten_ = 1;
    std::vector<std::string> texte_;      // zeilen_ × spalten_, row by row
    std::vector<std::int8_t> ausrichtung_; // -1: the column's alignment
    std::vector<Ausrichtung> spaltenAusrichtung_;
    std::vector<int> spaltenbreite_;      // twips
    std::vector<int> zeilenhöhe_;         // twips, -1 = standard
    std::map<std::pair<int, int>, QColor> hintergrund_;  // (row, column): cells with a colour of their own

    // Rows quelleVon_ + i with offen_[i] still wait for quelle_.
    Zeilenquelle quelle_;
    int quelleVon_ = 0, quelleBis_ = -1;
    std::vector<char> offen_;
    int offene_ = 0;

    int füllungen_ = 0;  // open Füllungen; the view learns nothing meanwhile
    bool umbruch_ = false;
    bool kopfFett_ = false;
    Füllart füllart_ = Füllart::Einzeln;
    int zeile_ = 1;
    int spalte_ = 1;
    int zeileSel_ = 1;
    int spalteSel_ = 1;
};

}  // namespace voru
