#pragma once
// The valuation engine: effective annual rate and final value of a dated series
// of cash flows (a file of Zahlungsreihensatz records) by one of four methods.

#include <cstdint>
#include <string>

#include "engines/zahl_oder_text.h"

namespace voru {

// Methode: 1 "PAngV(alt)", 2 "AIDB 360", 3 "AIDB (ISMA)", 4 "PAngV2000".
// Modus: 3 effective rate, 4 final value.
inline constexpr std::int16_t kModusEffektivzins = 3;
inline constexpr std::int16_t kModusEndwert = 4;

// The reasons why no rate comes back, as they go into Meldung.
extern const char* const kNurEinOderAuszahlungen;  // flows of one sign only
extern const char* const kKeinEindeutigerZins;     // the search did not converge
extern const char* const kKeinZinsGefunden;        // a failure during the calculation

// The search: at most this many secant or bisection steps, and the net value
// (an amount of money) under which a rate is accepted at once.
inline constexpr int kHöchsteZinsschritte = 50;
inline constexpr double kSuchgenauigkeit = 0.00001;
// A rate that the search ends on after its last step without that accuracy is
// taken only when the net value changes sign within this many percentage
// points of it (one unit of the last decimal shown); otherwise there is no
// rate.
inline constexpr double kNullstellenumgebung = 0.00001;
// Where that search ends without a rate and the flows change sign exactly
// once (so that, by Descartes' rule, at most one rate exists), a scan looks
// for the sign change of the net value between these two rates in per cent,
// at this many points, and bisects it down to this width in percentage
// points, in at most this many halvings.
inline constexpr double kKlammerUntergrenze = -99.99;
inline constexpr double kKlammerObergrenze = 1000000;
inline constexpr int kKlammerpunkte = 64;
inline constexpr double kKlammerbreite = 1e-9;
inline constexpr int kHöchsteKlammerschritte = 100;

// Arguments in the order all calculators pass them; inputs by const reference.
//  Datei            cash-flow file, normally "Lösungszahlungsreihe"
//  Zinssatz         mode 4: the rate in per cent; mode 3: ignored on entry, on
//                   return the rate found (a number), or empty text when the
//                   search did not converge, or the last rate tried after a
//                   failure during the calculation
//  Endwert          mode 4: the final value at the date of the last flow
//  Barwert          not changed
//  Effektivzins     mode 3: the rate formatted "###,##.00000"; empty text when
//                   no rate was found
//  Bezugsdatum, Enddatum   dates of the first and the last flow, dd.mm.yyyy
//  Meldung          empty, or why no rate was found (for a failure of the
//                   machine, such as a full disk, its text: the file and why)
//  Detail           1 with mode 4: one Wertsatz per flow into "Vendwertberechnung"
// BezugVorgabe, EnddatumVorgabe and Stichtag are taken and not used.
// Closes every open file of the program at the start and at the end, and
// never shows a message: every failure ends in Meldung.
void Zahlungsreihenbewertung(const std::string& Datei, ZahlOderText& Zinssatz,
                             const std::int16_t& Methode, double& Endwert, double& Barwert,
                             std::string& Effektivzins, std::string& Bezugsdatum,
                             std::string& Enddatum, std::string& Meldung,
                             const std::int16_t& Modus, const std::int16_t& BezugVorgabe,
                             const std::int16_t& EnddatumVorgabe, const std::string& Stichtag,
                             const std::int16_t& Detail);

}  // namespace voru
