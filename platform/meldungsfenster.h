#pragma once
// Message boxes with German buttons: the display the program installs for
// every message of the engines and the windows.

#include "engines/meldung.h"

namespace voru {

class QtMeldungsanzeige : public Meldungsanzeige {
public:
    Antwort Anzeigen(const std::string& text, const std::string& titel, Schaltflächen schaltflächen,
                     Symbol symbol) override;
};

}  // namespace voru
