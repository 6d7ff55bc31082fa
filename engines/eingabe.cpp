#include "engines/eingabe.h"

#include <algorithm>

#include "engines/windows1252.h"

namespace voru {

std::int16_t Getippt = 0;

namespace {

bool IstZiffer(std::int16_t k) { return k >= '0' && k <= '9'; }

bool EnthältKomma(const std::string& text) { return text.find(',') != std::string::npos; }

}  // namespace

Folgeaktion DatumEingabe(std::int16_t& KeyAscii, const std::string& Text) {
    Folgeaktion folge;
    // While the whole text is still selected the key replaces it.
    const std::string beurteilt = Getippt == 0 ? std::string() : Text;
    const std::size_t länge = Zeichenanzahl(beurteilt);

    // A text longer than a date (set by the program or pasted) takes no key at
    // all, not even Enter or Backspace; only the caret still moves.
    if (länge > 10) {
        KeyAscii = 0;
        folge.ZumEnde = true;
        Getippt = 1;
        return folge;
    }

    folge.ZumEnde = true;
    if (KeyAscii == kEingabetaste) {
        KeyAscii = 0;
        folge.NächstesFeld = true;
    }
    if (KeyAscii == kRücktaste) {
        Getippt = 1;
        return folge;
    }
    if (IstZiffer(KeyAscii)) {
        // passes
    } else if (KeyAscii == '.') {
        const auto punkte = std::count(beurteilt.begin(), beurteilt.end(), '.');
        const bool erlaubt = länge > 0 && punkte < 2 && (länge < 2 || beurteilt.back() != '.');
        if (!erlaubt) KeyAscii = 0;
    } else {
        KeyAscii = 0;
    }
    if (länge + 1 >= 11) KeyAscii = 0;
    Getippt = 1;
    return folge;
}

Folgeaktion BetragEingabe(std::int16_t& KeyAscii, const std::string& Text) {
    Folgeaktion folge;
    if (KeyAscii == kEingabetaste) {
        KeyAscii = 0;
        // A sign or comma alone is no amount yet: the focus stays.
        if (Text != "-" && Text != "," && Text != "-,") folge.NächstesFeld = true;
    } else if (KeyAscii == kRücktaste) {
        // passes
    } else if (KeyAscii == '+') {
        KeyAscii = 0;
    } else if (KeyAscii == ',') {
        // Judged on the whole text, even while it is still selected.
        if (Text.empty() || EnthältKomma(Text)) KeyAscii = 0;
    } else if (IstZiffer(KeyAscii)) {
        // passes
    } else if (KeyAscii == '-') {
        if (!(Text.empty() || Getippt == 0)) KeyAscii = 0;
    } else {
        KeyAscii = 0;
    }
    Getippt = 1;
    return folge;
}

Folgeaktion GanzzahlEingabe(std::int16_t& KeyAscii, const std::string& Text) {
    (void)Text;
    Folgeaktion folge;
    if (KeyAscii == kEingabetaste) {
        KeyAscii = 0;
        folge.NächstesFeld = true;
    } else if (KeyAscii != kRücktaste && !IstZiffer(KeyAscii)) {
        KeyAscii = 0;
    }
    return folge;
}

Folgeaktion DezimalEingabe(std::int16_t& KeyAscii, const std::string& Text) {
    Folgeaktion folge;
    if (KeyAscii == kEingabetaste) {
        KeyAscii = 0;
        folge.NächstesFeld = true;
    } else if (KeyAscii == ',') {
        if (Text.empty() || EnthältKomma(Text)) KeyAscii = 0;
    } else if (KeyAscii != kRücktaste && !IstZiffer(KeyAscii)) {
        KeyAscii = 0;
    }
    return folge;
}

Folgeaktion EnterTab(std::int16_t& KeyAscii) {
    Folgeaktion folge;
    if (KeyAscii == kEingabetaste) {
        KeyAscii = 0;
        folge.NächstesFeld = true;
    }
    return folge;
}

}  // namespace voru
