/*
 * Defines the program-wide shared values, which start as zero or empty.
 */
#include "engines/globale.h"

namespace voru {

std::int16_t Versionsnummer = 0;
std::string Fußzeile;
std::string Symboldatei;

}  // namespace voru
