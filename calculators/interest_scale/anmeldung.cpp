// Enters the calculator into the main window's menu ("Zinsstaffelrechner").
// Only the program links this file (it names the frame, which links the
// calculators); the calculator's tests do without it.

#include "calculators/interest_scale/form48000.h"
#include "frame/rechnerverzeichnis.h"

namespace voru {

VORU_RECHNER(Form48000, "Zinsstaffelrechner")

}  // namespace voru
