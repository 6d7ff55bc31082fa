/*
 * Holds the callbacks through which calculators reach the frame windows, and the two actions built
 * on them. Each accessor returns a reference to its own static function object, so the same call
 * serves to fill an entry and to read it.
 */
#include "calculators/common/rechnerrahmen.h"

#include "engines/globale.h"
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
    // Tested before the call, because calling an empty std::function throws.
    if (const auto& zeigen = HauptfensterZeigen()) zeigen();
    return true;
}

}  // namespace voru
