#pragma once
// What the statement views of the interest-scale and the savings-plan windows
// share: the columns of the grid views (heading, content of a record) and the
// statement tables of the printed report by view. The windows differ only in
// values: how the interest credited at a record is written, the text of a
// payment without its own, the widths of a report table.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/staffel.h"
#include "platform/tabelle.h"

class QWidget;

namespace voru {

// How a view writes the interest credited at a record: as an amount
// ("###,#0.00") or in the general form (no thousands separators, no trailing
// zeros, "0" for zero).
enum class Gutschriftform { Betrag, Allgemein };

// A column of a statement view: its heading and the text a record shows in
// it. The column writes the text into a place of its own that it keeps from
// row to row, so that a column whose text stays the same (a condition copied
// from record to record) builds nothing.
class Staffelspalte {
public:
    // Writes the record's text into text, which is the column's own place:
    // it holds what the column wrote last.
    using Schreiber = std::function<void(const Staffelsatz&, std::string& text)>;
    Staffelspalte(const char* kopf, Schreiber schreiben) : Kopf(kopf), schreiben_(std::move(schreiben)) {}

    const char* Kopf;
    // The record's text in this column, valid until the column's next call.
    const std::string& Text(const Staffelsatz& s) const {
        schreiben_(s, text_);
        return text_;
    }
    std::string Inhalt(const Staffelsatz& s) const { return Text(s); }

private:
    Schreiber schreiben_;
    mutable std::string text_;
};

// The records of a statement file, read whole and kept, and which of them a
// view shows, one a row: the rows' texts are written from them when the grid
// first needs them (Tabelle::ZeilenNachliefern), so that a view of 32767
// rows builds the texts of the rows shown, and of the others once they are
// read.
class Staffelzeilen {
public:
    // The file's first `anzahl` records; the file is closed after it.
    Staffelzeilen(Satzdatei& datei, long anzahl);
    // Records already read, `anzahl` of them back to back.
    Staffelzeilen(std::unique_ptr<char[]> sätze, long anzahl);
    long Anzahl() const { return anzahl_; }
    // Record t (from 1), its kLänge bytes.
    const char* Satz(long t) const { return sätze_.get() + static_cast<std::size_t>(t - 1) * Staffelsatz::kLänge; }
    // Record t as the next row.
    void Zeigen(long t) { gezeigt_.push_back(static_cast<std::int32_t>(t)); }
    // Rows erste on show the records given to Zeigen, in these columns; the
    // grid's source keeps the records (shared) and the rows (moved).
    void Nachliefern(Tabelle& grid, int erste, std::vector<Staffelspalte> spalten);

private:
    std::shared_ptr<const char[]> sätze_;
    long anzahl_;
    std::vector<std::int32_t> gezeigt_;
};

// Column "Vorgang": the payment's text without blanks (leererVorgang when it
// has none), "Konditionenänderung" or "Zinstermin".
std::string Vorgangstext(const Staffelsatz& s, const std::string& leererVorgang);

// "Kurzform": date, text, amount, credited interest, balance.
std::vector<Staffelspalte> Kurzformspalten(const std::string& leererVorgang);
// "Detailansicht 1" to "Detailansicht 3" (ansicht 1 to 3).
std::vector<Staffelspalte> Detailspalten(int ansicht, Gutschriftform gutschrift,
                                         const std::string& leererVorgang);
// Grid column widths in twips: 900 for the date, 2000 for the text, 1500 else.
int Staffelspaltenbreite(int spalte);

// Selects a whole row of the grid and gives it one alignment.
void ZeileAusrichten(Tabelle& grid, int zeile, Ausrichtung a);

// Aligns the body rows of a view as one range when the fill of their texts
// ends, also when it fails: rows 1 to Zeilen, the ones begun. Cells and
// selection end as aligning each row before its texts leaves them, without a
// call per row.
class Zeilenausrichtung {
public:
    Zeilenausrichtung(Tabelle& grid, Ausrichtung a) : grid_(grid), a_(a) {}
    ~Zeilenausrichtung();
    Zeilenausrichtung(const Zeilenausrichtung&) = delete;
    Zeilenausrichtung& operator=(const Zeilenausrichtung&) = delete;
    int Zeilen = 0;

private:
    Tabelle& grid_;
    Ausrichtung a_;
};

// The statement table of the printed report for one view.
struct Berichtsansicht {
    int Spalten;
    std::string Kopfformat;
    std::string Kopftexte;
    double Punkte;  // caption and body
    double Zoom;
    std::vector<double> Breiten;  // inches, column 1 onwards
};
// Views 0 ("Kurzform") to 3 ("Detailansicht 3").
const std::vector<Berichtsansicht>& Berichtsansichten();
// A caption format for these widths: every column centred, the first marked
// as the caption row ("^+0.6in|^1.1in|…").
std::string Kopfformat(const std::vector<double>& breiten);

// True while a statement table is laid out, so that the new-page handler
// repeats its heading row; false again when the table is done.
struct Kopfwiederholung {
    bool& Wert;
    explicit Kopfwiederholung(bool& w) : Wert(w) { Wert = true; }
    ~Kopfwiederholung() { Wert = false; }
    Kopfwiederholung(const Kopfwiederholung&) = delete;
    Kopfwiederholung& operator=(const Kopfwiederholung&) = delete;
};

class Liniendiagramm;
// The balance chart's type and plot look: a 2-D line chart, the background
// filled with a brush, a thick inner frame and a drop shadow, a solid wall, a
// solid base 200 high.
void KontodiagrammGestalten(Liniendiagramm& chart);
// Prints the window's image on a landscape page; a missing or failing printer
// is said in a message (this title), never a stop. With sanduhr the
// hourglass shows meanwhile.
void FensterbildDrucken(QWidget& fenster, const char* titel, bool sanduhr = true);

}  // namespace voru
