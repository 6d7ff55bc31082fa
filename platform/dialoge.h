#pragma once
// The system dialogs the windows open (printer, font, open and save) and the
// printer that prints a text document, each behind an interface: the program
// uses Qt's dialogs and the system printer, tests install scripted stand-ins,
// so that no test ever waits on a dialog or prints on paper.

#include <string>

class QTextDocument;

namespace voru {

// What the printer dialog gives back.
struct Druckwahl {
    int Kopien = 1;
    bool Querformat = false;
};

// Font dialog: preset going in, the choice coming out.
struct Schriftwahl {
    std::string Name;
    double Größe = 8;
    bool Fett = false;
    bool Kursiv = false;
};

// Open and save dialogs. Filter as the windows give it: a description and a
// pattern separated by "|" ("Zahlungsdateien (*.ZiS) |*.ZiS"), pairs joined by "|".
struct Dateiwahl {
    std::string Filter;
    std::string Dateiname;   // in: preset; out: the chosen file's full path
    std::string Dateititel;  // out: the chosen name without its folder
    bool ÜberschreibenFragen = true;  // save: ask before an existing file is replaced
};

class Dialoganzeige {
public:
    virtual ~Dialoganzeige() = default;
    // Each returns false when the user cancels; the choice is then unchanged.
    virtual bool DruckerWählen(Druckwahl& wahl) = 0;
    virtual bool SchriftWählen(Schriftwahl& wahl) = 0;
    virtual bool DateiÖffnen(Dateiwahl& wahl) = 0;
    virtual bool DateiSpeichern(Dateiwahl& wahl) = 0;
};

// nullptr restores Qt's dialogs.
void DialoganzeigeEinsetzen(Dialoganzeige* anzeige);
Dialoganzeige& Dialoge();

// Prints a document as one print job, on the printer chosen last in the
// printer dialog, in the orientation of the Druckwahl.
class Textdrucker {
public:
    virtual ~Textdrucker() = default;
    virtual void Drucken(const QTextDocument& dokument, const Druckwahl& wahl) = 0;
};

// nullptr restores the system printer.
void TextdruckerEinsetzen(Textdrucker* drucker);
Textdrucker& AktuellerTextdrucker();

}  // namespace voru
