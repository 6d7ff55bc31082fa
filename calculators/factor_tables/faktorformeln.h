#pragma once
// The six factors of compound-interest mathematics behind the tables window,
// as a table over years and rates and as a single value applied to an amount.
// Standard library only, so that the formulas are tested and timed without a
// window.
//
// p is the annual rate in per cent, n the number of years, m (Zahlungen) the
// payments a year and k (Zinsanteil) the simple-interest share within a year:
// m payments of 1 are worth m + k·i at the year's end (i = p / 100).

#include <string>
#include <vector>

namespace voru {

// The factor kinds by the index of the factor list.
inline constexpr int kAuF = 0;  // compounding
inline constexpr int kAbF = 1;  // discounting
inline constexpr int kEWF = 2;  // final value of a payment series
inline constexpr int kDSF = 3;  // present value of a payment series
inline constexpr int kKWF = 4;  // capital recovery
inline constexpr int kRVF = 5;  // sinking fund

// A table of more cells than this is refused (r × c, the caption row and
// column not counted).
inline constexpr long kHöchsteTabellenzellen = 1000000;

// The mask of the table cells and the caption of its corner cell.
inline constexpr const char* kFaktormaske = "###,#0.0000000";
inline constexpr const char* kTabellenecke = "Jahr / Voru";

// The factor of one table cell. A factor that is not finite, a division by
// zero or an unknown kind fails with a run-time error whose text says why in
// German.
double Faktor(int Faktorart, double p, double n, int Zahlungen, double Zinsanteil);

// The single value: the amount enters the expression at its own place, so its
// last digits can differ from Betrag × Faktor. Fails as Faktor does.
double Einzelwert(int Faktorart, double p, double n, int Zahlungen, double Zinsanteil, double Betrag);

// The texts of the table grid: rows 0 to r, columns 0 to c, with r = J2 − J1 + 1
// and c = (Pro2 − Pro1) / Schrittweite + 1 each rounded half to even. Cell
// (0, 0) is "Jahr / Voru", column 0 the years, row 0 the rates
// Pro1 + Schrittweite × (x − 1) as plain number texts, the other cells the
// factors formatted "###,#0.0000000". More than 32767 rows or columns, more
// than kHöchsteTabellenzellen cells, no row or column at all, a step of 0, or
// a factor that is not finite fail with a run-time error whose text says why
// in German.
std::vector<std::vector<std::string>> FaktortabelleBerechnen(int Faktorart, double J1, double J2, double Pro1,
                                                             double Pro2, double Schrittweite, int Zahlungen,
                                                             double Zinsanteil);

}  // namespace voru
