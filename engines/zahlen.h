#pragma once
// Number texts in German format, whatever the machine's locale.
//
// Three kinds of number text occur: masks ("###,#0.00", "###,##0.00000"),
// the plain text of a number (decimal comma, no grouping, only the digits
// needed) and the standard number text with a blank before a non-negative
// number and a dot as decimal point (" 5.5").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// Formats with a mask of '#', '0', ',' (grouping when it stands anywhere in the
// integer part) and '.' (decimal point): '0' forces a digit, '#' shows one only
// when needed. Decimals round half away from zero on the value's 15-digit
// decimal form. Grouping is shown with '.', the decimal point with ','.
// Characters other than the placeholders are copied as they stand.
std::string Formatieren(double wert, std::string_view maske);
// The same texts by way of the decimal digit strings, for every value. Formatieren
// takes this way only where whole-number arithmetic could differ from it (values
// at a rounding edge, beyond 15 digits, not finite); tests hold the two together.
std::string FormatierenAllgemein(double wert, std::string_view maske);

// Plain text of a 64-bit number: up to 15 significant digits, decimal comma.
std::string ZahlText(double wert);
// Plain text of a 32-bit number: up to 7 significant digits.
std::string ZahlText(float wert);

// Standard number text: a blank before a non-negative number, '.' as decimal
// point (" 5", "-2.5"). The float overload uses 7 significant digits.
std::string StrText(double wert);
std::string StrText(float wert);

// Reads a number text in German format: blanks around it, an optional sign,
// digits with '.' grouping, ',' decimal point, an optional exponent. Empty and
// malformed texts give no value.
std::optional<double> ZahlLesen(std::string_view text);
bool IstZahl(std::string_view text);

// The number that a value's plain text reads back as: ZahlLesen(ZahlText(wert)),
// the value at 15 significant digits, or the value itself where its text is
// no number (not finite). Found without the texts where that gives the same
// number, which is the usual case.
double ZahlTextWert(double wert);

// Reads the longest leading number with '.' as decimal point, skipping blanks,
// as the standard value function does; 0 when none.
double Val(std::string_view text);

// Rounds half to even into a 16-bit or 32-bit whole number; an overflow or a
// value that is not a number fails with an overflow.
std::int16_t Ganzzahl16(double wert);
std::int32_t Ganzzahl32(double wert);

// Text helpers with character (not byte) positions, 1-based as in the record
// and report texts.
std::string Links(std::string_view text, std::size_t anzahl);
std::string Rechts(std::string_view text, std::size_t anzahl);
std::string Teil(std::string_view text, std::size_t start, std::size_t anzahl = std::string::npos);
std::string Beschneiden(std::string_view text);  // blanks at both ends removed
std::string Leerzeichen(std::size_t anzahl);

}  // namespace voru
