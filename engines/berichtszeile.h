#pragma once
// Start-up date-format check and the line formatter of the plain-text reports.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engines/datum.h"

namespace voru {

// Warns once when the program's date texts cannot be read back as dates.
void DatumsformatPrüfen();
// The same check with another date reader (the program always uses DatumLesen).
void DatumsformatPrüfen(const std::function<std::optional<Datum>(std::string_view)>& Datumsleser);

extern const char* const kDatumsformatText;

// One line of a fixed-width report: the label padded to Labelbreite, then the
// value appended (Ausrichtung 1) or right-aligned in Wertbreite (Ausrichtung 2).
// Zahlenformat 1 formats the value "###,0.00", 2 "###0.00", others leave it.
// Wert comes back formatted (and padded under Ausrichtung 2). A line that cannot
// be built ends quietly with what was built so far.
void ZeileFormatieren(std::int16_t Labelbreite, std::int16_t Wertbreite, const std::string& Label,
                      std::string& Wert, std::int16_t Ausrichtung, std::int16_t Zahlenformat,
                      std::string& Zeile);

}  // namespace voru
