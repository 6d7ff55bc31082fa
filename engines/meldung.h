#pragma once
// The one thing the engines show is a message box. It goes through this
// interface: the program installs a real dialog, tests install a scripted
// answerer, so nothing in the engines ever blocks on a window.

#include <string>

namespace voru {

enum class Schaltflächen { OK, OKAbbrechen, JaNein, JaNeinAbbrechen };
enum class Symbol { Keins, Information, Ausruf, Frage, Kritisch };
enum class Antwort { OK, Abbrechen, Ja, Nein };

class Meldungsanzeige {
public:
    virtual ~Meldungsanzeige() = default;
    virtual Antwort Anzeigen(const std::string& text, const std::string& titel,
                             Schaltflächen schaltflächen, Symbol symbol) = 0;
};

// Installs the display; nullptr restores the fallback, which writes the text to
// standard error and answers with the first button.
void MeldungsanzeigeEinsetzen(Meldungsanzeige* anzeige);
Meldungsanzeige* AktuelleMeldungsanzeige();

Antwort Meldung(const std::string& text, const std::string& titel = "OK",
                Schaltflächen schaltflächen = Schaltflächen::OK, Symbol symbol = Symbol::Keins);

}  // namespace voru
