// Enters the savings-plan calculators into the main window's menu ("R1"
// "Endkapital Ratensparen"). Only the program links this file (it names the
// frame, which links the calculators); the calculators' tests do without it.

#include "calculators/savings_plan/form90000.h"
#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form99000.h"
#include "calculators/savings_plan/form96000.h"
#include "frame/rechnerverzeichnis.h"

namespace voru {

VORU_RECHNER(Form90000, "R1")
VORU_RECHNER(Form92000, "R3")
// "R2" "Höhe einer Sparrate beim Ratensparen", "R5" "Benötigtes Anfangskapital
// beim Ratensparen".
VORU_RECHNER(Form94000, "R2")
VORU_RECHNER(Form99000, "R5")
VORU_RECHNER(Form96000, "R4")

}  // namespace voru
