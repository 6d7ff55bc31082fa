/*
 * Turns a span of days and a rate into one growth factor, and field, grid and date texts into
 * values. Wertfaktor works alone, on numbers only. The readers unwrap an optional, so they rely on
 * Fehler not returning when the text cannot be read.
 */
#include "calculators/effective_interest/wertfaktor.h"

#include <cmath>

#include "engines/laufzeit.h"
#include "engines/zahlen.h"

namespace voru {

double Wertfaktor(long Tage, double i) {
    const long J = Tage / 360;
    const long R = Tage - 360 * J;
    const double basis = 1 + i;
    // A base at or below zero has no real power, and a factor of zero no quotient.
    if (basis <= 0 && J != 0) Fehler(Fehlerart::UnzulässigerAufruf, "Unzulässiger Funktionsaufruf");
    // 450 days at i = 0.06 give J = 1, R = 90 and q = 1.015 · 1.06 = 1.0759.
    const double q = (1 + i * static_cast<double>(R) / 360) * std::pow(basis, static_cast<double>(J));
    if (!std::isfinite(q)) Fehler(Fehlerart::Überlauf, "Überlauf");
    if (q == 0) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
    return q;
}

double Zinssatzfeld(const std::string& text) {
    const auto z = ZahlLesen(text);
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *z;
}

double Zellenzahl(const Tabelle& grid, int zeile, int spalte) { return Zinssatzfeld(grid.TextMatrix(zeile, spalte)); }

Datum DatumOderFehler(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum");
    return *d;
}

}  // namespace voru
