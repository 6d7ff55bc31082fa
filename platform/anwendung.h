#pragma once
// What the windows need of the application: its folder, its command line, the
// help file, the mouse pointer, and ending the program.

#include <functional>
#include <string>

namespace voru {

class Anwendung {
public:
    // The program folder (where the executable, the help file and the icon are).
    static std::string Pfad();
    // Tests put the program folder elsewhere (empty: the executable's folder again).
    static void PfadSetzen(const std::string& ordner);

    // The command-line arguments taken as one text, joined by blanks.
    static std::string Befehlszeile();
    static void BefehlszeileSetzen(const std::string& text);
    // Leaving a calculator returns to the main window only when the command
    // line is empty or exactly "Ventrobel.exe"; otherwise it ends the program.
    static bool ZurückZumHauptfenster();

    // Ends the program at once: every file and window is closed, nothing asked.
    static void Beenden();
    // Tests replace what ending does, so that they can observe it.
    static void BeendenErsetzen(std::function<void()> beenden);

    static std::string Hilfedatei();
    static void HilfedateiSetzen(const std::string& pfad);

    // Creates the data folder if needed (failures ignored) and makes it the
    // current directory. Returns false when it cannot be entered.
    static bool DatenordnerBetreten();
    // The same; a folder that cannot be entered is a machine failure that
    // names the folder and the system's reason (Systemfehler).
    static void DatenordnerBetretenOderFehler();
};

// Sets the application object up once it exists: the windows' default font,
// the free fonts in place of the Windows fonts the layouts name, and Qt's own
// German translation, so that its standard dialogs (file, font, printer, page)
// speak German. Returns false when that translation is not installed (the
// dialogs then stay English; nothing else changes).
bool ProgrammEinrichten();

// Hourglass while a long calculation runs; Normal restores the pointer fully.
enum class Mauszeiger { Normal, Sanduhr };
void MauszeigerSetzen(Mauszeiger zeiger);

// Sizes in the windows' layouts are kept in twips: 15 twips a pixel.
constexpr int Twips(int twips) { return twips / 15; }

}  // namespace voru
