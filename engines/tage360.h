#pragma once
// The 30/360 day count, German method: every month has 30 days, the 31st and
// the last day of February count as the 30th.

#include <string>

#include "engines/datum.h"
#include "engines/zahl_oder_text.h"

namespace voru {

// Shown when a date cannot be read; the failure is then thrown as already
// reported (Laufzeitfehler with Gemeldet set), so the caller's trap closes its
// files without a second message.
extern const char* const kTage360Fehlertext;

// Days from Datum1 to Datum2 under 30/360, negative when Datum2 lies before
// Datum1. Each date is a date text (dd.mm.yyyy or a short form such as d.m.yy)
// or a date value (day number, 0 = 30.12.1899); on return both hold their real
// calendar date as text dd.mm.yyyy. A date that cannot be read shows
// kTage360Fehlertext (title "OK") and throws Laufzeitfehler(UngültigesDatum,
// ..., Gemeldet = true); the arguments are then left unchanged.
void Tage360(ZahlOderText& Datum1, ZahlOderText& Datum2, long& Tage);
void Tage360(std::string& Datum1, std::string& Datum2, long& Tage);

// The bare count for two calendar dates that are known to be valid; shows
// nothing and never fails.
long Tage360Zählen(const Datum& von, const Datum& bis);
// The text Tage360 writes back for a date: DatumZusammensetzen of its parts.
std::string Tage360Text(const Datum& d);

// Datum := Tag "." Monat "." Jahr, after trimming blanks; a one-character day
// or month gets a leading "0", a two-character year a leading "20".
void DatumZusammensetzen(std::string& Tag, std::string& Monat, std::string& Jahr,
                         std::string& Datum);

}  // namespace voru
