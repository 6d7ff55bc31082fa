#pragma once
// The simplified instalment savings plan behind the simple savings-plan
// calculators: final capital, instalment, saving duration and yield.
//
// The model: a 360-day year; the payments of a year earn simple interest to the
// year's end and are compounded yearly with the capital; the payments within
// the remaining days earn simple interest to their end. Zahlungen payments a
// year, Zahlweise 1 each at the start of its period, 2 at its end, any other
// value none at all.
//
// All arguments are by reference, as the calculators hand over their window
// values. Amounts and the rate may be a number or a field's text (German number
// format). Any run-time failure (a text that is no number, a division by zero,
// an overflow, a search without result) shows the common input-error message
// and ends the procedure: outputs keep what they held, write-backs already made
// remain. The return value tells whether the procedure ended normally.

#include <cstdint>

#include "engines/zahl_oder_text.h"

namespace voru {

// A search of the yield that has not found its sign change after this many
// passes (0.1 each, so yields up to about 100 = 10000 %) is given up.
inline constexpr int kHöchsteRenditeDurchläufe = 1000;
// Years and days are 16-bit counts.
inline constexpr std::int16_t kHöchsteJahre = 32767;
inline constexpr std::int16_t kHöchsteTage = 32767;

// Endkapital := the final value, rounded to cents. Voru (per cent) is replaced
// by the fraction (0 taken as 0.00001 per cent); whole 360-day blocks of Tage
// are carried into Jahre.
bool EndkapitalRatensparen(const ZahlOderText& Rate, std::int16_t& Jahre, std::int16_t& Tage,
                           ZahlOderText& Voru, const std::int16_t& Zahlungen,
                           const ZahlOderText& Anfangskapital, const std::int16_t& Zahlweise,
                           double& Endkapital);

// Sparrate := the instalment, rounded to cents, with which the plan reaches
// Endvermögen. Voru is replaced by the fraction (0 taken as 0.00001 per cent);
// Tage is normalised as above.
bool SparrateRatensparen(std::int16_t& Jahre, std::int16_t& Tage, ZahlOderText& Voru,
                         const std::int16_t& Zahlungen, const ZahlOderText& Anfangskapital,
                         const std::int16_t& Zahlweise, const ZahlOderText& Endvermögen,
                         double& Sparrate);

// Jahre, Tage := the saving duration that reaches Endvermögen: the years are one
// less than the first whole year count above the target, the days the first day
// count above it within the following year (0 when already the first day is).
// Endvermögen is replaced by the final value of the last evaluation; Voru by the
// fraction (0 taken as 0.00001 per cent). Kennung is always set to 0. With
// neither initial capital nor instalment it returns at once.
bool AnspardauerRatensparen(ZahlOderText& Voru, const std::int16_t& Zahlungen,
                            const ZahlOderText& Anfangskapital, const std::int16_t& Zahlweise,
                            ZahlOderText& Endvermögen, const ZahlOderText& Rate,
                            std::int16_t& Jahre, std::int16_t& Tage, std::int16_t& Kennung);

// Rendite := the yearly yield (a fraction) at which the plan reaches
// Endvermögen, searched from 0.12 in steps of 0.1 that halve after the first
// sign change, until an exact hit or a step below 0.0001. Endvermögen is
// replaced by the final value of the last evaluation, rounded to cents; Tage is
// normalised. With instalment, capital and target all 0 the yield is 0.
bool RenditeRatensparen(std::int16_t& Jahre, std::int16_t& Tage, const ZahlOderText& Rate,
                        const std::int16_t& Zahlungen, const ZahlOderText& Anfangskapital,
                        const std::int16_t& Zahlweise, ZahlOderText& Endvermögen,
                        double& Rendite);

}  // namespace voru
