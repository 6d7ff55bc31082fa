#pragma once
// Calendar dates, read and written the way the program's German date texts are.

#include <optional>
#include <string>
#include <string_view>

namespace voru {

struct Datum {
    int Tag = 1;
    int Monat = 1;
    int Jahr = 1900;
    friend bool operator==(const Datum&, const Datum&) = default;
};

bool IstSchaltjahr(int jahr);
int TageImMonat(int monat, int jahr);
// Years 100 to 9999, as the date parser accepts them.
bool DatumGültig(int tag, int monat, int jahr);

// Reads a date text the way the system's German date parser does: day, month,
// year separated by dots, surrounding blanks ignored, one- or two-digit day and
// month, a year of one or two digits meaning 20yy, three or four digits as
// written. Impossible days (31.02.) are rejected.
std::optional<Datum> DatumLesen(std::string_view text);

// dd.mm.yyyy
std::string DatumText(const Datum& d);

// Day number on the continuous calendar (0 = 30.12.1899), for calendar-day
// differences.
long Tageszahl(const Datum& d);
Datum AusTageszahl(long tageszahl);

long Kalendertage(const Datum& von, const Datum& bis);
Datum TageAddieren(const Datum& d, long tage);
// Adds months; a day beyond the new month's end becomes its last day.
Datum MonateAddieren(const Datum& d, int monate);
Datum JahreAddieren(const Datum& d, int jahre);

// Today's date from the system clock (local time).
Datum Heute();

}  // namespace voru
