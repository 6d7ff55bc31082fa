#pragma once
// The few values the whole program shares.

#include <cstdint>
#include <string>

namespace voru {

// Decides whether the Pelmor buttons open the maker's or the publisher's imprint.
extern std::int16_t Versionsnummer;
// Last line of every plain-text report.
extern std::string Fußzeile;
// Full path of the icon file the windows load their icon from.
extern std::string Symboldatei;

}  // namespace voru
