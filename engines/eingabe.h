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
// focus (whole text selected), 1 once a key has been handled since.
extern std::int16_t Getippt;

struct Folgeaktion {
    bool ZumEnde = false;       // caret to the end of the field's text
    bool NächstesFeld = false;  // focus to the next control in tab order
};

Folgeaktion DatumEingabe(std::int16_t& KeyAscii, const std::string& Text);
Folgeaktion BetragEingabe(std::int16_t& KeyAscii, const std::string& Text);
Folgeaktion GanzzahlEingabe(std::int16_t& KeyAscii, const std::string& Text);
Folgeaktion DezimalEingabe(std::int16_t& KeyAscii, const std::string& Text);
Folgeaktion EnterTab(std::int16_t& KeyAscii);

// The least a date field offers to date completion: its text, read and
// rewritten. A rewrite takes effect at once and raises the field's change event.
class Eingabefeld {
public:
    virtual ~Eingabefeld() = default;
    virtual std::string Text() const = 0;
    virtual void TextSetzen(const std::string& text) = 0;
};

// Completes and checks a date when its field is left; sets Cancel to keep the
// focus in the field.
void DatumPrüfen(Eingabefeld& Feld, Eingabefeld& Feld2, std::int16_t Länge, bool& Cancel);
// Inserts the dots while a date is typed; called from the change event.
void DatumFormatieren(Eingabefeld& Feld, std::int16_t LetzteTaste);

}  // namespace voru
