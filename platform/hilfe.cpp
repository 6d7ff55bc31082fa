#include "platform/hilfe.h"

namespace voru {

// Replaced by the help viewer.
void HilfeZeigen(int /*Kontext*/) {}

}  // namespace voru
