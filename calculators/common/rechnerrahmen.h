#pragma once
// What the calculators need of the program's frame windows, which they do
// not name: the program's entry (app/main.cpp), which links both, fills these
// in when it starts. An empty entry does nothing.

#include <functional>
#include <string>

namespace voru {

struct Rechnerrahmen {
    // Loads and shows the main window.
    static std::function<void()>& HauptfensterZeigen();
    // Load and show the imprint windows modeless.
    static std::function<void()>& ImpressumZeigen();
    static std::function<void()>& ImpressumTavloZeigen();
    // Loads and shows the result text window with "RTF2.RTF", modeless.
    static std::function<void()>& ErgebnistextZeigen();

    // What every calculator does with these hooks:
    // the imprint of the version (ImpressumTavlo below version 1, Impressum otherwise);
    static void ImpressumÖffnen();
    // leaving a calculator: the main window comes back under the command-line
    // rule (true), or the program ends (false).
    static bool Zurückkehren();
};

}  // namespace voru
