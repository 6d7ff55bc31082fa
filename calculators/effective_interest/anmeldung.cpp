// Enters the calculator into the main window's menu ("Effektivzinsrechner").
// Only the program links this file (it names the frame, which links the
// calculators); the calculator's tests do without it.

#include "calculators/effective_interest/form61000.h"
#include "frame/rechnerverzeichnis.h"

namespace voru {

VORU_RECHNER(Form61000, "Effektivzinsrechner")

}  // namespace voru
