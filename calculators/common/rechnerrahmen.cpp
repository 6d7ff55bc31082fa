#include "calculators/common/rechnerrahmen.h"

#include <filesystem>
#include <system_error>

#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "platform/anwendung.h"

namespace voru {

std::function<void()>& Rechnerrahmen::HauptfensterZeigen() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Rechnerrahmen::ImpressumZeigen() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Rechnerrahmen::ImpressumTavloZeigen() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Rechnerrahmen::ErgebnistextZeigen() {
    static std::function<void()> f;
    return f;
}

void Rechnerrahmen::ImpressumÖffnen() {
    const auto& zeigen = Versionsnummer < 1 ? ImpressumTavloZeigen() : ImpressumZeigen();
    if (zeigen) zeigen();
}

bool Rechnerrahmen::Zurückkehren() {
    if (!Anwendung::ZurückZumHauptfenster()) {
        Anwendung::Beenden();
        return false;
    }
    if (const auto& zeigen = HauptfensterZeigen()) zeigen();
    return true;
}

std::string DatenordnerBetreten() {
    const std::string ordner = Datenpfad();
    std::error_code fehler;
    std::filesystem::create_directories(std::filesystem::path(ordner), fehler);
    std::filesystem::current_path(std::filesystem::path(ordner), fehler);
    if (fehler) Fehler(Fehlerart::Zugriffsfehler, "Datenordner nicht erreichbar: " + ordner);
    return ordner;
}

}  // namespace voru
