#pragma once
// Key filters of the input fields and the shared input state.
//
// The filters are pure decisions: the typed key code and a copy of the field's
// text go in; the key code comes back (0 = swallowed) together with the
// follow-up moves that the text field applies in-process after the key.

#include <cstdint>
#include <string>

namespace voru {

// Input state of the text field that has the focus: 0 right after it got the
// focus (whole text selected, so the next key replaces it), 1 once
// DatumEingabe or BetragEingabe has handled a key since.
extern std::int16_t Getippt;

// What the text field does once the key event has returned, in this order:
// caret to the end, then focus to the next control.
struct Folgeaktion {
    bool ZumEnde = false;       // caret to the end of the field's text
    bool NächstesFeld = false;  // focus to the next control in tab order
    friend bool operator==(const Folgeaktion&, const Folgeaktion&) = default;
};

// Key codes the filters know.
inline constexpr std::int16_t kRücktaste = 8;
inline constexpr std::int16_t kEingabetaste = 13;

// Date fields: digits and at most two dots, at most 10 characters; every key
// also moves the caret to the end.
Folgeaktion DatumEingabe(std::int16_t& KeyAscii, const std::string& Text);
// Amounts that may be negative: digits, one decimal comma, a leading minus.
Folgeaktion BetragEingabe(std::int16_t& KeyAscii, const std::string& Text);
// Counts, years, days: digits only.
Folgeaktion GanzzahlEingabe(std::int16_t& KeyAscii, const std::string& Text);
// Non-negative decimals: digits and one decimal comma.
Folgeaktion DezimalEingabe(std::int16_t& KeyAscii, const std::string& Text);
// Free text: only Enter is turned into a move to the next field.
Folgeaktion EnterTab(std::int16_t& KeyAscii);

// The least a date field offers to date completion: its text, read and
// rewritten. A rewrite takes effect at once and raises the field's change
// event synchronously; a field wired to live date formatting therefore calls
// DatumFormatieren again from inside TextSetzen (with the same last key).
class Eingabefeld {
public:
    virtual ~Eingabefeld() = default;
    virtual std::string Text() const = 0;
    virtual void TextSetzen(const std::string& text) = 0;
};

// Completes and checks a date when its field is left; sets Cancel to keep the
// focus in the field. Feld2 receives the replacement text as well (callers
// pass the same field twice); Länge is the expected length, always 10.
void DatumPrüfen(Eingabefeld& Feld, Eingabefeld& Feld2, std::int16_t Länge, bool& Cancel);
// Inserts the dots while a date is typed; called from the change event after
// every change of the text, LetzteTaste being the key code last typed.
void DatumFormatieren(Eingabefeld& Feld, std::int16_t LetzteTaste);

// The message shown when a date cannot be completed to a valid one.
extern const char* const kUngültigesDatumText;

}  // namespace voru
