#pragma once
// The statement run of the detailed savings-plan calculators as plain
// functions over the plan's values: the payment series with its
// dynamisation, the rate conditions, the crediting dates, the merge and the
// engine. No window here: a search sets the value it tries (instalment,
// initial capital, rate, end date) in a copy of the plan and runs
// Rechendurchlauf once per trial.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/staffellauf.h"
#include "engines/datum.h"
#include "engines/staffel.h"

namespace voru {

// The dynamisation of the instalments (only read while Ein is set).
struct Dynamisierung {
    bool Ein = false;
    double Anzahl = 0;         // instalments from one adjustment to the next
    double Delta = 0;          // change per adjustment in per cent
    double Delta2 = 0;         // change per adjustment as an amount
    bool Stufenbegrenzung = false;
    double DynAnz = 0;         // largest number of adjustments
    bool Höchstbegrenzung = false;
    double MaxSparrate = 0;
    bool Mindestbegrenzung = false;
    double MinSparrate = 0;
    // The saving-duration window's dynamisation: adjusts only while Delta is
    // not 0, Delta added as an amount (never rounded) while InEuro is set.
    bool NurMitDelta = false;
    bool InEuro = false;
};

// A rate change as its row holds it: the date text and the rate.
struct Zinsänderung {
    std::string Datum;
    float Zinssatz = 0;
};

struct Sparplan {
    double Anfangsvermögen = 0;
    std::string Anfdatum;       // date texts, as the fields hold them
    std::string Ratdatum;       // first instalment
    double Sparrate = 0;        // first instalment, start of the dynamised series
    int Zahlungsintervall = 1;  // months between instalments
    bool Monatsletzter = false; // later instalments on the last day of their month
    Dynamisierung Dyn;
    std::string Enddatum;
    float Zinssatz = 0;         // nominal rate in per cent
    // The nominal rate as its field gives it (64-bit), where the window has
    // one: the savings-rate search's start kernel takes this value.
    std::optional<double> Voru;
    std::vector<Zinsänderung> Änderungen;  // in row order
    double Zielwert = 0;        // the target final value of a searching window
    int Zinsverrechnung = 5;    // index of the crediting list
    std::int16_t Verzinsungsmethode = 0;  // index of the day-count list
    std::int16_t Effektivzinsmethode = 4;  // effective-rate method, list index + 1
    // The instalments' Vorgang texts, first and later ones (empty: by sign).
    std::string ErsteRateVorgang, RatenVorgang;
};

// The work files of a run; the yield calculator names its own.
struct Arbeitsdateien {
    std::string Zahlungen = kZahlungsdatei;
    std::string Zinsen = kZinsdatei;
    std::string Termine = kTermindatei;
    std::string Lösung = kLösungsdatei;
};

// A rate as the 32-bit value the records hold; a value beyond that range
// (or no number) gives infinity or NaN, which the run refuses.
float Satz32(double zins);

// The last day of the date's month.
Datum Monatsletzter(const Datum& d);

// "Auszahlung" for an amount of 0 or less, otherwise "Zahlung".
std::string Zahlungsvorgang(double betrag);

// The payment records: the initial capital, the first instalment, then one
// instalment per interval while the stepped date is not after the end date.
// Texts that are no date fail with a type mismatch, more records than a
// file holds with an overflow.
std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan);
// The rate records: the start rate at the initial-capital date, then every
// change whose date text has at least 4 characters and lies before the end
// date, in row order.
std::vector<Staffelsatz> Zinsänderungsreihe(const Sparplan& plan);
// The crediting dates of the plan (the period grid from the initial-capital
// date, then the end date).
std::vector<Datum> Zinsverrechnungstermine(const Sparplan& plan);

// Rebuilds a record file with these records; a file that cannot be written
// fails as a machine failure that names it.
void SätzeNeuSchreiben(const std::string& datei, const std::vector<Staffelsatz>& sätze);

// What the merge found.
enum class Laufergebnis { Fertig, KeineZahlungen, KeineZinsen };
extern const char* const kKeineZahlungsdatenText;
extern const char* const kKeineZinsdatenText;

// Merges the three work files into the statement file up to the end date;
// an empty payment or rate file refuses (nothing is written).
Laufergebnis Mischen(const Arbeitsdateien& dateien, const Datum& ende);

// The writer of a window's rate conditions.
using Konditionsreihe = std::vector<Staffelsatz> (*)(const Sparplan& plan);

// Every amount of the plan within the cent range and every rate and count a
// finite number (the rates also as the 32-bit values the records hold); a
// value beyond that fails as an overflow.
void Planwerteprüfen(const Sparplan& plan);

// The statement runs of one calculation over its work files. A run builds
// the records of every work file in memory, merges them and has the engine
// complete the statement there, then writes each file only where it differs
// from what this calculation's last run left in it: the trials of a search
// change only some of the files, or only their ends. The engine starts at
// the first record that differs from the last statement computed, and the
// statements of the last few trials come back from memory when a search
// tries their records again. After every run the work files hold byte for
// byte what Rechendurchlauf of that plan alone writes, and a failure leaves
// them as it does. The first write of each file rebuilds it as a single run
// does (the statement aside, then renamed over it); while the object lives,
// nothing else may write these files.
class Staffellauf {
public:
    explicit Staffellauf(Arbeitsdateien dateien = {}, Konditionsreihe konditionen = Zinsänderungsreihe);
    ~Staffellauf();
    Staffellauf(const Staffellauf&) = delete;
    Staffellauf& operator=(const Staffellauf&) = delete;

    // One evaluation, as Rechendurchlauf.
    Laufergebnis operator()(const Sparplan& plan);
    // The balance of the statement's last record after a finished run.
    double Endkontostand() const;

private:
    struct Stand;
    std::unique_ptr<Stand> stand_;
};

// One complete evaluation: the three writers, the merge and the engine.
// Every failure is thrown: a run never goes on over a partial work file, and
// the statement file is replaced only by a complete statement. The plan's
// values are checked first; an instalment dynamised beyond the cent range
// and a final balance that is no number or beyond the cent range (an
// overflow anywhere in the statement carries into the last balance) fail as
// an overflow, so that no run leaves a statement of such figures.
Laufergebnis Rechendurchlauf(const Sparplan& plan, const Arbeitsdateien& dateien = {},
                             Konditionsreihe konditionen = Zinsänderungsreihe);

// The statement runs (merge and engine) this process has made: what a
// search really costs, for its measurement.
long Staffelläufe();

// The balance of the statement's last record (0 for an empty file).
double Endkontostand(const std::string& datei = kLösungsdatei);

// The sort key of a rate-change row: yyyymmdd for a date text of at least 4
// characters, otherwise 99999999 so that empty rows go last.
double Zinsänderungsschlüssel(const std::string& datum);
// Selection sort of the rows by that key, exchanging date and rate texts
// together: strict minimum, a key of 0 never chosen.
void ZinsänderungenSortieren(std::vector<std::string>& daten, std::vector<std::string>& zinsen);

}  // namespace voru
