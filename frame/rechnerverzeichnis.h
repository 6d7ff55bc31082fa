#pragma once
// The calculator windows that the main window's menu opens, by the control
// name of their menu entry: "Effektivzinsrechner", "Zinsstaffelrechner", "R1"
// to "R5", "Finanztabellen". Each calculator library enters its window here
// with VORU_RECHNER in one of its source files; the program links those
// libraries whole, so the entries are made before the main window opens. An
// entry without a window tells the user that the calculator is not available.

#include <functional>
#include <string>

#include "platform/fenster.h"

namespace voru {

// Loads the window's single instance and returns it; the main window shows it
// modeless and hides itself.
using Rechneröffner = std::function<Fenster&()>;

void RechnerAnmelden(const std::string& Menüeintrag, Rechneröffner öffnen);
template <class T>
void RechnerAnmelden(const std::string& Menüeintrag) {
    RechnerAnmelden(Menüeintrag, []() -> Fenster& { return Fenster::Instanz<T>(); });
}
void RechnerAbmelden(const std::string& Menüeintrag);
// nullptr when no window has been entered for the menu entry.
const Rechneröffner* AngemeldeterRechner(const std::string& Menüeintrag);

extern const char* const kRechnerFehltText;

namespace intern {
template <class T>
struct Rechneranmeldung {
    explicit Rechneranmeldung(const char* eintrag) { RechnerAnmelden<T>(eintrag); }
};
}  // namespace intern

}  // namespace voru

// In one source file of a calculator, at namespace scope:
//   VORU_RECHNER(Form48000, "Zinsstaffelrechner")
#define VORU_RECHNER(Fensterklasse, Menueintrag)                                            \
    namespace {                                                                            \
    const ::voru::intern::Rechneranmeldung<Fensterklasse> voru_rechner_##Fensterklasse{    \
        Menueintrag};                                                                      \
    }
