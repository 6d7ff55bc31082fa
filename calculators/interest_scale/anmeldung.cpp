// Enters the calculator into the main window's menu ("Zinsstaffelrechner")
// and tells it how to reach the main window, the imprint windows and the
// result text window. Only the program links this file (it names the frame,
// which links the calculators); the calculator's tests do without it.

#include "calculators/interest_scale/form48000.h"
#include "frame/form1.h"
#include "frame/form34.h"
#include "frame/impressum.h"
#include "frame/rechnerverzeichnis.h"

namespace voru {

VORU_RECHNER(Form48000, "Zinsstaffelrechner")

namespace {

const bool rahmenVerbunden = [] {
    Zinsstaffelrahmen::HauptfensterZeigen() = [] { Fenster::Instanz<Form1>().Zeigen(); };
    Zinsstaffelrahmen::ImpressumZeigen() = [] { Fenster::Instanz<Impressum>().Zeigen(); };
    Zinsstaffelrahmen::ImpressumTavloZeigen() = [] { Fenster::Instanz<ImpressumTavlo>().Zeigen(); };
    Zinsstaffelrahmen::ErgebnistextZeigen() = [] { Fenster::Instanz<Form34>().Zeigen(); };
    return true;
}();

}  // namespace
}  // namespace voru
