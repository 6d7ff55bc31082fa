#pragma once
// Checks of the values that data sets and settings files give back. A file
// may come from a damaged or foreign write, so each slot must hold what its
// control could hold; a value that fails takes the slot's default, and the
// window says so once for the file.

#include <cstdint>
#include <optional>
#include <string>

#include "engines/wertdatei.h"

namespace voru {

class Textfeld;

// A list index or check value: the stored whole number when it lies within 0
// to `höchster`; nothing for anything else (a text that reads as no whole
// number, a number out of range). An empty slot is the caller's matter.
std::optional<std::int16_t> Auswahlwert(const Wert& wert, int höchster);

// Whether the field could hold the text: typed into it from empty, key by key,
// its key rule and length limit let every character through, none of them a
// control character; in a date field a text of two characters or more must
// also read as a valid date (the date check of the field completes it when
// the field is left, and refuses "99.99.9999").
bool FeldtextZulässig(const Textfeld& feld, const std::string& text);
// The text a field loads from its slot: the stored one when the field could
// hold it; else the empty text, and `ungültig` is set.
std::string Ladetext(const Textfeld& feld, std::string text, bool& ungültig);

}  // namespace voru
