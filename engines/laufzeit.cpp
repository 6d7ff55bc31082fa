#include "engines/laufzeit.h"

#include <algorithm>
#include <vector>

#include "engines/gemeinsam.h"

namespace voru {
namespace {
std::vector<OffeneDatei*>& Register() {
    static std::vector<OffeneDatei*> offen;
    return offen;
}
}  // namespace

void Fehler(Fehlerart art, const std::string& text) { throw Laufzeitfehler(art, text); }

OffeneDatei::OffeneDatei() { Register().push_back(this); }

OffeneDatei::~OffeneDatei() {
    auto& offen = Register();
    offen.erase(std::remove(offen.begin(), offen.end(), this), offen.end());
}

void AlleDateienSchließen() {
    // Copy first: closing may unregister.
    auto offen = Register();
    for (auto* datei : offen) datei->Schließen();
}

int AnzahlOffenerDateien() { return static_cast<int>(Register().size()); }

void Fehlerfalle(const std::exception& e) {
    AlleDateienSchließen();
    const auto* lf = dynamic_cast<const Laufzeitfehler*>(&e);
    if (!lf || !lf->Gemeldet) Fehlermeldung();
}

}  // namespace voru
