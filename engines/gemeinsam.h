#pragma once
// The small routines every window and both engines use.

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// The data folder: the per-user data folder (XDG data home) followed by
// "/Dolvenar", or the program folder followed by "/Dolvenar" when there is none.
// Without a trailing separator; the folder is not created here.
std::string Datenpfad();

// The folder of the running executable, without a trailing separator.
std::string ProgrammOrdner();

// Deletes a file (never a folder of that name); every failure is ignored.
void DateiLöschen(const std::string& Datei);

// Wert := floor(Wert × 10^Stellen + 0.5) / 10^Stellen, half up towards plus infinity.
void Runden(double& Wert, std::int16_t Stellen);

// The amount as a count of whole cents, rounded as Runden rounds; none when
// it is no number or lies beyond what a 64-bit count holds. Every search that
// counts in cents converts through here, so that an amount beyond that range
// takes its failure path instead of wrapping round.
std::optional<std::int64_t> Centbetrag(double Betrag);

// Zahl := the number yyyymmdd from a date text dd.mm.yyyy; a text of another
// form gives whatever its digit positions read as, 0 when they hold no digits.
void DatumAlsZahl(const std::string& Datum, double& Zahl);

// The common input-error message, OK button, empty title.
void Fehlermeldung();

extern const char* const kFehlermeldungText;

}  // namespace voru
