/*
 * Routes each message to the installed display and returns its answer, or falls back to standard
 * error without waiting.
 */
#include "engines/meldung.h"

#include <iostream>

namespace voru {
namespace {
// Not owned and never deleted here: a display must stay alive until another one or nullptr is
// installed.
Meldungsanzeige* anzeige_ = nullptr;
}

void MeldungsanzeigeEinsetzen(Meldungsanzeige* anzeige) { anzeige_ = anzeige; }
Meldungsanzeige* AktuelleMeldungsanzeige() { return anzeige_; }

Antwort Meldung(const std::string& text, const std::string& titel, Schaltflächen schaltflächen,
                Symbol symbol) {
    if (anzeige_) return anzeige_->Anzeigen(text, titel, schaltflächen, symbol);
    std::cerr << (titel.empty() ? std::string() : titel + ": ") << text << '\n';
    switch (schaltflächen) {
        case Schaltflächen::OK:
        case Schaltflächen::OKAbbrechen: return Antwort::OK;
        default: return Antwort::Ja;
    }
}

}  // namespace voru
