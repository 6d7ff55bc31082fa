/*
 * Builds the project head in one pass: the menu, then the toolbar, then the label. The callbacks
 * in Projektbefehle go to the four menu entries only; nothing here ties the toolbar's keys to
 * them.
 */
#include "calculators/common/projektkopf.h"

#include <QFrame>

#include "platform/anwendung.h"
#include "platform/menue.h"

namespace voru {

void ProjektkopfEinrichten(QMenuBar& leiste, Werkzeugleiste& toolbar, Bezeichnung& projekt,
                           const Projektbefehle& befehle, const std::string& auswertungstipp, int breite) {
    QMenu* datei = Menü(leiste, "Datei", "Datei");
    Menüeintrag(*datei, "Neu", "Neu", befehle.Neu);
    Menüeintrag(*datei, "Öffnen", "Öffnen", befehle.Öffnen);
    Menüeintrag(*datei, "Schnellspeich", "Speichern", befehle.Speichern);
    Menüeintrag(*datei, "Speich", "Speichern unter", befehle.SpeichernUnter);

    // Both sizes are twips, 1440 to the inch, so the bar is 450 / 1440 = 0.3125 inch high whatever
    // the screen's resolution.
    toolbar.Position(0, 0, Twips(breite), Twips(450));
    toolbar.SchaltflächeHinzufügen("Neu", "Neue Datei", Werkzeugbild::Neu);
    toolbar.SchaltflächeHinzufügen("Öffnen", "Datei öffnen", Werkzeugbild::Öffnen);
    toolbar.SchaltflächeHinzufügen("Speichern", "Speichern", Werkzeugbild::Speichern);
    toolbar.SchaltflächeHinzufügen("Auswertungen", auswertungstipp, Werkzeugbild::Auswertungen);

    projekt.BackColor(255, 255, 192);
    projekt.setFrameShape(QFrame::Box);
    projekt.WordWrap(false);
}

}  // namespace voru
