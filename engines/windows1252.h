#pragma once
// Texts are UTF-8 inside the program and Windows-1252 bytes in record files.

#include <string>
#include <string_view>

namespace voru {

// UTF-8 to Windows-1252; a character without a Windows-1252 code becomes '?'.
std::string NachWindows1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned codes map to the C1 controls of
// the same value, so every byte survives a round trip.
std::string AusWindows1252(std::string_view bytes);
// The same into ziel, which keeps its room: for reading many records in turn.
void AusWindows1252(std::string_view bytes, std::string& ziel);

// Length of a UTF-8 text in characters (malformed bytes count one each).
std::size_t Zeichenanzahl(std::string_view utf8);

}  // namespace voru
