#pragma once
// What the calculators need of the program's frame, which links the
// calculators (not the other way round): the program fills these in when it
// starts (frame/main.cpp). An empty entry does nothing.

#include <functional>

namespace voru {

struct Rechnerrahmen {
    // Loads and shows the main window.
    static std::function<void()>& HauptfensterZeigen();
    // Load and show the imprint windows modeless.
    static std::function<void()>& ImpressumZeigen();
    static std::function<void()>& ImpressumTavloZeigen();
    // Loads and shows the result text window with "RTF2.RTF", modeless.
    static std::function<void()>& ErgebnistextZeigen();
};

// The caption of the imprint buttons while they open the maker's imprint.
inline constexpr const char* kHerstellerWebadresse = "www.dolvenar.de";

// The return rule of a calculator that is left: when the command line is
// empty or exactly "Ventrobel.exe" the main window is shown again (true),
// otherwise the program ends (false).
bool HauptfensterZurück();

}  // namespace voru
