#pragma once
// The file and date work behind the payment lists of both calculators (the
// interest-scale calculator and the effective-interest calculator) and behind
// the rate-condition list: list lines, payment records, series generation,
// sorting a record file by date and removing marked records. No window here,
// so that it can be tested on files alone.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engines/datum.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"

namespace voru {

// Units of the series spacing, as the unit list orders them.
inline constexpr int kEinheitTage = 0;
inline constexpr int kEinheitMonate = 1;
inline constexpr int kEinheitJahre = 2;

// The temporary copy through which marked records are removed.
inline constexpr const char* kKopierdatei = "DatenKopieren";

// The payment file of the effective-interest calculator.
inline constexpr const char* kZahlungenT = "ZahlungenT";

// The money range: an amount whose whole cents a 64-bit count holds, the
// range in which the searches count money (Centbetrag). True for such an
// amount, false for one beyond it and for no number.
bool ImGeldbereich(double betrag);
// The amount itself; outside the money range an overflow (the input-error
// road), never a value shown as "Inf" or "NaN".
double Geldbetrag(double betrag);

// Why these bytes are no sound file of payment records, or "" when they are:
// whole records, at most 32767, each with a readable date and an amount
// within the money range. The reason names the record.
std::string ZahlungsdateiFehler(std::string_view bytes);

// A record that "Bearbeiten" loaded into the entry fields: its number and its
// bytes, so that "Änderungen übernehmen" writes that very record and notices
// when the file has changed under it.
struct GeladenerSatz {
    long Satz;
    std::vector<char> Inhalt;
    // Reads record n of the file.
    static GeladenerSatz Laden(Satzdatei& datei, long n);
    // Whether the file still holds this record, unchanged, at its place.
    bool Unverändert(Satzdatei& datei) const;
};

// A line of a payment list: date, three blanks, the amount as "###,#0.00"
// right-aligned in 20 characters, four blanks, the description.
std::string Zahlungszeile(const std::string& datum, double betrag, const std::string& beschreibung);

// A payment record: kind 1, the date and its sort key yyyymmdd (taken from
// the character positions of the date text), the amount and the description;
// the interest and balance fields zero.
Staffelsatz Zahlungssatz(const std::string& datum, double betrag, const std::string& beschreibung);
// Characters 7-10, 4-5 and 1-2 of a date text.
std::string Sortschlüssel(const std::string& datum);

// What the series fields hold, as values.
struct Reihenangaben {
    std::string Begdatum;      // date text of the first payment
    double Betrag = 0;         // amount of the first stage
    std::string Beschreibung;
    long Ratzahl = 1;          // payments per stage
    long Abstand = 0;          // spacing in the unit
    int Einheit = kEinheitMonate;  // -1: no unit selected, the date stays
    bool Monatsletzter = false;    // monthly payments on the month's last day
    bool Dynamisierung = false;    // several stages
    long Stufen = 0;
    std::string Delta;         // change per stage, as typed; read when the second stage starts
    bool Prozent = true;       // Delta in per cent, else in currency
};

struct Reihenzahlung {
    std::string Datum;  // first payment: the date text as typed
    double Betrag = 0;
    int Stufe = 1;      // 1 for the first stage
};

// Appends every payment of the series to reihe, in order; nothing is written
// to a file. Fails with a run-time error when a date or the change per stage
// cannot be read, when a date would lie beyond 31.12.9999, or when the series
// would not fit a record file; reihe then holds the payments built so far.
void ZahlungsreiheBilden(const Reihenangaben& a, std::vector<Reihenzahlung>& reihe);

// One step of the working date. Monthly steps land on the start day, or on the
// last day of a shorter month; with Monatsletzter on the month's last day.
Datum DatumSchreiten(const Datum& w, int einheit, long abstand, int starttag, bool monatsletzter);

// The start day: the first two characters of the trimmed date text as a number.
int Starttag(const std::string& begdatum);

// The date of the last payment for the label beside the series fields, or ""
// when it cannot be shown. Stufen is the stage field's text.
std::string Enddatum(const std::string& begdatum, int einheit, long abstand, long ratzahl,
                     bool dynamisierung, const std::string& stufen);

// Whether a first payment on this date offers the month-end option: the last
// day of its month, but not the 31st.
bool MonatsletzterAnbieten(const std::string& begdatum);

// Record files of Staffelsatz records.
long Satzanzahl(const std::string& datei);
std::vector<Staffelsatz> SätzeLesen(const std::string& datei);
// Appends the records whole or not at all: a set that would not fit the file
// (more than 32767 records in all) is refused before anything is written, and
// a write that fails (a full disk) leaves the file as it was, with a machine
// failure that names the file and the reason.
void SätzeAnhängen(const std::string& datei, const std::vector<Staffelsatz>& sätze);
// Where a file's new content waits until it replaces the file.
inline constexpr const char* kNeuEndungZahlungen = ".neu";
// Replaces the file's content by these bytes in one step: written beside it,
// then renamed over it. A failure leaves the file as it was and fails as a
// machine failure.
void DateiErsetzen(const std::string& datei, const std::string& bytes);
// "Neu" of a calculator: each work file emptied in one step. One that cannot
// be (a read-only folder, a folder in its place) keeps what it held; the
// first such failure's text, or "" when every file was emptied.
std::string ArbeitsdateienLeeren(std::initializer_list<const char*> dateien);
// Says that no new calculation could begin, why, and that the work files of
// the data folder still hold the inputs so far (which the lists then show).
void NeuNichtMöglichMelden(const std::string& grund, const std::string& datenordner, bool mehrereDateien);
// Ascending by the numeric value of Sortdatum. The order is that of a
// selection sort that takes the first smallest key and swaps it into place, so
// records with equal keys come out as that sort leaves them. Returns where each
// record came from: position i (0-based) now holds the record that stood at
// Herkunft[i]; nothing is written when that is the identity.
std::vector<std::size_t> StaffeldateiSortieren(const std::string& datei);
// Whether a sort's result changed the order.
bool ReihenfolgeGeändert(const std::vector<std::size_t>& herkunft);
// Keeps the records whose lines are not marked (line i shows record i + 1), in
// their order: they are copied to DatenKopieren, which then replaces the file.
// The file stays untouched until the copy is complete.
void MarkierteEntfernen(const std::string& datei, const std::vector<bool>& markiert);

}  // namespace voru
