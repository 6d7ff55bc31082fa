#pragma once
// Base of the calculator windows: leaving through "Ende" and closing through
// the frame ask the same question, "Speichern ?", and leave the same way.

#include <string>

#include "platform/fenster.h"

namespace voru {

class Rechnerfenster : public Fenster {
public:
    using Fenster::Fenster;

    // "Speichern ?" with Ja / Nein / Abbrechen: true when the window may go,
    // after "Nein" or after "Ja" with a save that succeeded. "Abbrechen", a
    // cancelled or failed save and a failure before the question keep it.
    bool EndeFragen();
    // Leaves the window under the command-line rule: the main window comes
    // back and this one is hidden and unloaded, or the program ends.
    void Verlassen();

    // Creates the data folder when it is missing and makes it the current
    // directory; returns it. A machine failure names the folder and the reason.
    static std::string DatenordnerBetreten();

protected:
    // What is written whatever the answer, before the question.
    virtual void EndeVorbereiten() {}
    // The save of "Ja"; true when it succeeded.
    virtual bool EndeSpeichern() = 0;

    // Closing through the frame asks as "Ende" does; the window stays open
    // when the answer keeps it.
    void Form_QueryUnload(bool& Cancel, Entlademodus modus) override;
};

}  // namespace voru
