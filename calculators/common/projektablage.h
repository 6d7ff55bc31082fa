#pragma once
// Projects of the calculators: a one-line marker file chosen in the file
// dialog, copies of work files of the data folder and the notes (RTF), all in
// the marker's folder. The calculators differ in the marker's extension, the
// work files copied and the names of their copies, the name of the notes file
// and whether reloading after a save copies the project back. Both kinds are
// known here, since projects of either kind may share a folder.
//
// A project is saved and opened whole or not at all: a save that fails leaves
// the project saved before, a project that lacks a file or holds a damaged
// copy is refused before any work file is replaced, and a save never replaces
// a file of another project of that folder, whatever its kind.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

struct Dateiwahl;

struct Projektkopie {
    std::string Arbeitsdatei;  // in the data folder
    std::string Vorsatz;       // the copy is Vorsatz + project name
    // Why a copy's bytes cannot be opened ("" when they can); none: any bytes.
    std::string (*Prüfung)(std::string_view inhalt) = nullptr;
};

struct Projektart {
    std::string Endung;  // of the marker, ".ZiS"
    std::string Filter;  // of the file dialog
    std::vector<Projektkopie> Kopien;
    std::string Notizzusatz;  // the notes are project name + this
    bool WiederladenKopiertZurück = false;

    // The interest-scale calculator's projects: "Name.ZiS", the copies
    // Zinsstaffel1Name, ZinsstaffelzinsName (of "ZinsstaffelVoru") and
    // ZinsverrechnungName, the notes "Name"; reloading after a save copies
    // the project back into the work files.
    static const Projektart& Zinsstaffel();
    // The effective-interest calculator's projects: "Name.RRR", the copy
    // ZahlungenTName, the notes "NameRendite"; reloading after a save keeps
    // the work file, which holds what was just saved.
    static const Projektart& Effektivzins();
};

// A project read whole.
struct Projektinhalt {
    std::string Ordner;  // ending in "/"
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Arbeitsdateien;  // name in the data folder, bytes
    std::string Notizen;                                               // RTF
};

class Projektablage {
public:
    explicit Projektablage(Projektart art) : art_(std::move(art)) {}
    const Projektart& Art() const { return art_; }

    // The project name of a marker: its title without the extension, when it
    // has one ("Kredit.RRR" and "Kredit" give "Kredit").
    std::string Projektname(const std::string& marker) const;

    // The save dialog of "Speichern unter" (preset from `wahl`): the marker
    // chosen, with the extension added when missing; nothing when cancelled.
    std::optional<std::string> SpeicherzielWählen(const Dateiwahl& wahl, const std::string& datenordner) const;
    // The open dialog: the marker chosen; nothing when cancelled.
    std::optional<std::string> ÖffnenWählen(const Dateiwahl& wahl, const std::string& datenordner) const;

    // Writes marker (holding `markerzeile`), the copies of the work files and
    // the notes as one set. False, said so, with nothing changed.
    bool Schreiben(const std::string& marker, const std::string& datenordner, const std::string& markerzeile,
                   const std::string& notizen) const;

    // Reads the project of the marker whole and, with `zurückkopieren`, puts
    // its copies in place of the work files as one set. Nothing, said so, when
    // a file is missing or the work files could not be replaced; then nothing
    // has changed.
    std::optional<Projektinhalt> Laden(const std::string& marker, const std::string& datenordner,
                                       bool zurückkopieren) const;

private:
    Projektart art_;
};

}  // namespace voru
