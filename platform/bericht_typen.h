#pragma once
// Values the report component is set up with: lengths, cell ranges, cell
// alignment, table borders, page formats.

#include <QPageLayout>
#include <QPageSize>
#include <climits>
#include <optional>
#include <string_view>

// moc reads this header through bericht.h and cannot parse enumerators with
// umlauts; it needs nothing from here.
#ifndef Q_MOC_RUN
namespace voru {

// A length, kept in twips (1440 a inch, 20 a point); the reports give inches,
// twips or points.
struct Länge {
    double Twips = 0;
    static constexpr Länge Zoll(double zoll) { return {zoll * 1440.0}; }
    static constexpr Länge Punkt(double punkt) { return {punkt * 20.0}; }
    static constexpr Länge Twip(double twips) { return {twips}; }
    static constexpr Länge Zentimeter(double cm) { return {cm * 1440.0 / 2.54}; }
    constexpr double InZoll() const { return Twips / 1440.0; }
};

// "1.6in", "0.25in", "2.5cm", "12mm", "10pt", "500tw" or "500" (twips).
// Blanks around the parts are allowed; anything else gives no value.
std::optional<Länge> LängeLesen(std::string_view text);

// Cells of a table: rows from Zeile1 to Zeile2, columns from Spalte1 to
// Spalte2, all inclusive. Rows and columns count from 1; row 0 is the header
// row of a table that has one.
struct Zellbereich {
    int Zeile1 = 0;
    int Spalte1 = 1;
    int Zeile2 = INT_MAX;
    int Spalte2 = INT_MAX;

    // The whole table, header row included.
    static constexpr Zellbereich Ganz() { return {}; }
    static constexpr Zellbereich Zelle(int zeile, int spalte) { return {zeile, spalte, zeile, spalte}; }
    static constexpr Zellbereich Zellen(int zeile1, int spalte1, int zeile2, int spalte2) {
        return {zeile1, spalte1, zeile2, spalte2};
    }
    constexpr bool Enthält(int zeile, int spalte) const {
        return zeile >= Zeile1 && zeile <= Zeile2 && spalte >= Spalte1 && spalte <= Spalte2;
    }
};

// Horizontal alignment of a cell or paragraph; cell texts are always centred
// vertically in their row. The reports' alignment codes (AusrichtungAusCode):
// 6 Links (texts), 7 Zentriert (dates, captions), 8 Rechts (amounts); any
// other code Links.
enum class Zellausrichtung { Links, Zentriert, Rechts };
Zellausrichtung AusrichtungAusCode(int code);

// Ruled lines of a table. Codes (RahmenAusCode): 0 Keiner, 1 Außen,
// 2 Spalten, any other Gitter; the reports' border value 9 is Gitter.
enum class Tabellenrahmen {
    Keiner,   // no lines
    Außen,    // a box around the table
    Spalten,  // the box and lines between the columns
    Gitter,   // the box and lines between all cells
};
Tabellenrahmen RahmenAusCode(int code);

enum class Seitenausrichtung { Hochformat, Querformat };

// A page: its size as it lies (landscape: wider than high) and its margins,
// all in twips.
struct Seitenformat {
    QPageSize::PageSizeId Papier = QPageSize::A4;
    Seitenausrichtung Ausrichtung = Seitenausrichtung::Hochformat;
    double RandLinks = 1440;
    double RandRechts = 1440;
    double RandOben = 1440;
    double RandUnten = 1440;

    double Breite() const;
    double Höhe() const;
    double Satzbreite() const { return Breite() - RandLinks - RandRechts; }
    double Unterkante() const { return Höhe() - RandUnten; }
    // The page for a printer or PDF writer, in full-page mode.
    QPageLayout Layout() const;
    friend bool operator==(const Seitenformat&, const Seitenformat&) = default;
};

}  // namespace voru
#endif
