#pragma once
// The window's own 30/360 factor of present and final values, and the
// numbers and dates it reads back from its fields and grids.

#include <string>

#include "engines/datum.h"
#include "platform/tabelle.h"

namespace voru {

// q = (1 + i·R/360)·(1 + i)^J for J whole 360-day years and R remaining days
// (i a fraction). A power of a base at or below zero, an overflow or a factor
// of zero fail with a run-time error.
double Wertfaktor(long Tage, double i);

// A rate field's text as a number (decimal comma); anything else fails with
// a type mismatch.
double Zinssatzfeld(const std::string& text);
// A number as a grid cell shows it; the same failure.
double Zellenzahl(const Tabelle& grid, int zeile, int spalte);
// A date text that must be a date; otherwise an invalid-date failure.
Datum DatumOderFehler(const std::string& text);

}  // namespace voru
