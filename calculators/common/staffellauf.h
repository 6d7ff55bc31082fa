#pragma once
// The file work of the statement run: the interest crediting dates of a
// crediting period up to the closing date, and the merge of payments, rate
// conditions and crediting dates into one statement file in date order.

#include <string>
#include <vector>

#include "engines/datum.h"
#include "engines/laufzeit.h"
#include "engines/staffel.h"

namespace voru {

inline constexpr const char* kZahlungsdatei = "Zinsstaffel1";
inline constexpr const char* kZinsdatei = "ZinsstaffelVoru";
// The interest-scale calculator's settings (crediting period, closing date,
// day count), a work file of its projects like the two above.
inline constexpr const char* kZinsverrechnungsdatei = "Zinsverrechnung";
inline constexpr const char* kTermindatei = "Zinsverrechnungstermine";
inline constexpr const char* kLösungsdatei = "Lösungsdatei";

// The run would need more records than a record file holds (32767): the text
// says what was too large and what to change.
class Staffelüberlauf : public Laufzeitfehler {
public:
    explicit Staffelüberlauf(const std::string& text) : Laufzeitfehler(Fehlerart::Überlauf, text) {}
};

// Months per crediting period by the index of the period list ("Monatsende"
// 0 … "Jahresende" 5); an index outside the list fails with an invalid call.
int MonateJePeriode(int periode);

// The crediting dates: the period ends from the first one on or after the
// first payment d0, the last one before the closing date k, then k itself;
// only k when it lies before the first period end. More dates than a record
// file holds fail with a Staffelüberlauf.
std::vector<Datum> Zinstermine(const Datum& d0, int periode, const Datum& k);

// The record of a crediting date: kind 3 and the date, nothing else.
Staffelsatz Zinsterminsatz(const Datum& termin);

// Writes the crediting dates as records of kind 3 (date only) into the file,
// which is rebuilt.
void ZinstermineSchreiben(const std::string& datei, const std::vector<Datum>& termine);

// One record of a merged statement: which input it comes from (0 the
// payments, 1 the rate conditions, 2 the crediting dates) and its place there.
struct Mischschritt {
    int Quelle;
    std::size_t Satz;
};

// The order of the merge by the day numbers of the inputs' records, each in
// the order of its file: on equal days a condition change comes first, then a
// payment, then a crediting date; records after day `grenze` are left out. At
// most 32767 records: `übervoll` tells that more would have followed.
std::vector<Mischschritt> Mischfolge(const std::vector<long>& zahlungen, const std::vector<long>& zinsen,
                                     const std::vector<long>& termine, long grenze, bool& übervoll);
// The failure of a merge that would give more records than a file holds.
Staffelüberlauf Mischüberlauf(const Datum& k);

// Merges the three files by date into ziel (rebuilt): on equal dates a
// condition change comes first, then a payment, then a crediting date;
// records dated after k are left out. Records are copied unchanged. A date
// that cannot be read fails with a run-time error, more records than a file
// holds with a Staffelüberlauf.
void DateienMischen(const std::string& zahlungen, const std::string& zinsen, const std::string& termine,
                    const std::string& ziel, const Datum& k);

}  // namespace voru
