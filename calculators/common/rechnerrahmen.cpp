#include "calculators/common/rechnerrahmen.h"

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

}  // namespace voru
