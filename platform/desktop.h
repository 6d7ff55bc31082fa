#pragma once
// What the program hands to the desktop: web pages to the default browser,
// mail addresses to the default mail program, a text to the word processor;
// and the small request that tells whether the maker's web server can be
// reached. Everything goes through one replaceable interface, so that tests
// neither start programs nor touch the network.

#include <string>

namespace voru {

class Desktopdienste {
public:
    virtual ~Desktopdienste() = default;
    // Opens a web address, a "mailto:" address or a local file with the
    // desktop's default program; false when none could be started.
    virtual bool Öffnen(const std::string& adresse) = 0;
    // The text of a small file on a web server; empty when the server cannot
    // be reached or does not answer within a few seconds.
    virtual std::string Abrufen(const std::string& adresse) = 0;
    // Whether the desktop has a program set up for files of a media type
    // ("application/rtf") or for addresses of a scheme
    // ("x-scheme-handler/mailto"); asked before anything is handed over,
    // since the desktop's opener starts without telling whether anything
    // opened it.
    virtual bool ProgrammFür(const std::string& /*medientyp*/) { return true; }
};

// nullptr restores the desktop's own services.
void DesktopdiensteEinsetzen(Desktopdienste* dienste);
Desktopdienste& Desktop();

// How long the connection test waits for the server.
inline constexpr int kAbrufZeitMs = 4000;

// Opens a web page or a mail address ("mailto:" is put in front when missing).
// Without a program for it on the desktop, or when it cannot be handed over,
// each fails with a machine failure whose text says what is missing
// (kKeinBrowserText, kKeinMailprogrammText).
void WebseiteÖffnen(const std::string& adresse);
void MailadresseÖffnen(const std::string& adresse);

extern const char* const kKeinBrowserText;
extern const char* const kKeinMailprogrammText;
extern const char* const kKeinRtfProgrammText;

// Hands the text to the word processor as a new document in "Courier" 6 pt: it
// is written as an RTF file into the data folder, opened with the desktop's
// program for it, and removed when the program ends. Fails with a machine
// failure (its text says what went wrong, kKeinRtfProgrammText when no
// program opens RTF files) when that is not possible.
void AnTextverarbeitung(const std::string& text);
// Removes the files handed to the word processor (the program's end does it).
void TextverarbeitungsdateienEntfernen();
// The RTF document the word processor gets (lines end with "\n").
std::string TextverarbeitungsDokument(const std::string& text);

}  // namespace voru
