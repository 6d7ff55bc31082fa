#pragma once
// Start-up date-format check and the line formatter of the plain-text reports.

#include <cstdint>
#include <string>

namespace voru {

void DatumsformatPrüfen();

void ZeileFormatieren(std::int16_t Labelbreite, std::int16_t Wertbreite, const std::string& Label,
                      std::string& Wert, std::int16_t Ausrichtung, std::int16_t Zahlenformat,
                      std::string& Zeile);

}  // namespace voru
