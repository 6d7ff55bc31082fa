/*
 * Shows the licence text line by line in a list and then leads back to the main window. The button
 * and the Escape key run the same handler, so both unload this window before Form1 is shown.
 */
#include "frame/lizenz.h"

#include <iterator>
#include <string>
#include <vector>

#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "frame/einstellungen.h"
#include "frame/form1.h"
#include "platform/anwendung.h"

namespace voru {

Lizenz::Lizenz() : List1(this), Command1(this, "Zurück") {
    Caption("copyright");
    // By Twips this is 9195 / 15 = 613 by 7560 / 15 = 504 pixels.
    ClientGröße(Twips(9195), Twips(7560));
    List1.Position(10, 8, 593, 459);
    Command1.Position(514, 474, 89, 25);
    QObject::connect(&Command1, &Schaltfläche::Click, &Command1, [this] { Command1_Click(); });
    EscapeSchließt([this] { Command1_Click(); });
}

void Lizenz::Form_Load() {
    NachLinksOben();
    try {
        IconLaden(Symboldatei);
    } catch (const Laufzeitfehler&) {
        // no icon: the agreement shows all the same
    }
    // The agreement's lines in one insertion.
    const std::vector<std::string> zeilen(std::begin(Einstellungen::Lizenztext), std::end(Einstellungen::Lizenztext));
    List1.AddItems(zeilen);
}

void Lizenz::Command1_Click() {
    Entladen();
    Fenster::Instanz<Form1>().Zeigen();
}

}  // namespace voru
