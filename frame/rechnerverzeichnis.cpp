#include "frame/rechnerverzeichnis.h"

#include <map>

namespace voru {

const char* const kRechnerFehltText = "Dieser Rechner ist noch nicht verfügbar.";

namespace {
// Filled while the program's static objects are built: a function-local map
// exists before the first entry is made.
std::map<std::string, Rechneröffner>& Verzeichnis() {
    static std::map<std::string, Rechneröffner> verzeichnis;
    return verzeichnis;
}
}  // namespace

void RechnerAnmelden(const std::string& Menüeintrag, Rechneröffner öffnen) {
    Verzeichnis()[Menüeintrag] = std::move(öffnen);
}

void RechnerAbmelden(const std::string& Menüeintrag) { Verzeichnis().erase(Menüeintrag); }

const Rechneröffner* AngemeldeterRechner(const std::string& Menüeintrag) {
    auto& v = Verzeichnis();
    auto it = v.find(Menüeintrag);
    return it == v.end() ? nullptr : &it->second;
}

}  // namespace voru
