// Enters the tables window into the main window's menu ("Finanztabellen").
// Only the program links this file (it names the frame, which links the
// calculators); the window's tests do without it.

#include "calculators/factor_tables/form14005.h"
#include "frame/rechnerverzeichnis.h"

namespace voru {

VORU_RECHNER(Form14005, "Finanztabellen")

}  // namespace voru
