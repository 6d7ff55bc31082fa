#include "calculators/common/schlitzprüfung.h"

#include "engines/datum.h"
#include "engines/eingabe.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "platform/textfeld.h"

namespace voru {

std::optional<std::int16_t> Auswahlwert(const Wert& wert, int höchster) {
    std::int16_t zahl = 0;
    try {
        zahl = wert.Ganzzahl();
    } catch (const Laufzeitfehler&) {
        return std::nullopt;
    }
    if (zahl < 0 || zahl > höchster) return std::nullopt;
    return zahl;
}

bool FeldtextZulässig(const Textfeld& feld, const std::string& text) {
    for (const unsigned char z : text)
        if (z < 32 || z == 127) return false;
    // The text typed into a field of the same rules that nothing else is
    // wired to: what it refuses, the field would have refused. The typing
    // state belongs to the field that has the focus and is given back.
    const std::int16_t getippt = Getippt;
    Getippt = 0;
    Textfeld probe;
    probe.Filter(feld.Filter());
    probe.MaxLength(feld.MaxLength());
    probe.Tippen(text);
    Getippt = getippt;
    if (probe.Text() != text) return false;
    return feld.Filter() != Tastenfilter::Datum || Zeichenanzahl(text) < 2 || DatumLesen(text).has_value();
}

std::string Ladetext(const Textfeld& feld, std::string text, bool& ungültig) {
    if (FeldtextZulässig(feld, text)) return text;
    ungültig = true;
    return {};
}

}  // namespace voru
