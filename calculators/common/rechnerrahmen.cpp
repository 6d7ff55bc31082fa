#include "calculators/common/rechnerrahmen.h"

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

bool HauptfensterZurück() {
    if (!Anwendung::ZurückZumHauptfenster()) {
        Anwendung::Beenden();
        return false;
    }
    if (const auto& zeigen = Rechnerrahmen::HauptfensterZeigen()) zeigen();
    return true;
}

}  // namespace voru
