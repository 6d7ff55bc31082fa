#pragma once
// The head both project windows share (the interest-scale and the
// effective-interest calculator): the menu "Datei" with its four entries, the
// toolbar with its four keys and the label that shows the project's name.

#include <functional>
#include <string>

#include <QMenuBar>

#include "platform/steuerelemente.h"
#include "platform/werkzeugleiste.h"

namespace voru {

struct Projektbefehle {
    std::function<void()> Neu, Öffnen, Speichern, SpeichernUnter;
};

// Adds the menu "Datei" to the bar, fills the toolbar (its key "Auswertungen"
// with the tip given) across the width in twips and gives the project label
// its look.
void ProjektkopfEinrichten(QMenuBar& leiste, Werkzeugleiste& toolbar, Bezeichnung& projekt,
                           const Projektbefehle& befehle, const std::string& auswertungstipp, int breite);

}  // namespace voru
