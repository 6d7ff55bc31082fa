#pragma once
// File services of the project and export operations: a set of files replaced
// as one, the names chosen in the save dialogs, whole files read.
//
// Replacing several files as one, for saving and opening projects: a project
// is only usable when all its files belong to the same save. Every new content
// is first written beside its target under a temporary name and handed to the
// disk (work files that the next run rebuilds skip the disk). Then a journal in the folder names the set: from that moment the new
// set counts as saved. The old targets are set aside, the new contents renamed
// into place, and the journal removed last. A failure on the way puts the old
// targets back; a crash on the way (the program killed, the machine down)
// leaves the journal, and the next read or write in that folder finishes the
// set from it (LesenVorbereiten, DateisatzWiederherstellen). So the folder
// reads as the old set or the new one, whole.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// The temporary names beside a target: the new content while it waits, the
// old content while it is being replaced; and the journal of a set.
inline constexpr const char* kNeuEndung = ".voru-neu";
inline constexpr const char* kAltEndung = ".voru-alt";
inline constexpr const char* kDateisatzProtokoll = ".voru-dateisatz";

// The files of one set lie in one folder. Before the first file of a set is
// written there, a set that a crash left in that folder is finished.
class Dateisatz {
public:
    // What the user saves (projects, data sets, settings, exports) is handed
    // to the disk: every new content and the journal before the set counts as
    // saved, the folder after its renames. Work files that the next run
    // rebuilds skip that wait and keep the order of the steps, so that a crash
    // of the program still leaves the old set or the new one, whole; after a
    // crash of the machine the next run makes them again.
    enum Sicherung { Gesichert, Arbeitsdateien };
    explicit Dateisatz(Sicherung sicherung = Gesichert) : gesichert_(sicherung == Gesichert) {}
    // Removes the new contents that were not taken over.
    ~Dateisatz();
    Dateisatz(const Dateisatz&) = delete;
    Dateisatz& operator=(const Dateisatz&) = delete;

    // Writes the bytes as the new content of `ziel`. False with the reason in
    // Grund() (the target itself is not touched).
    bool Schreiben(const std::string& ziel, std::string_view bytes);
    // The same with the bytes of the file `quelle`.
    bool Kopieren(const std::string& quelle, const std::string& ziel);

    // Puts every new content in place of its target. False with the reason in
    // Grund(), every target as it was.
    bool Übernehmen();

    // What failed and why, in German ("Die Datei „…“ kann nicht geschrieben
    // werden: Kein Speicherplatz auf dem Datenträger."): a whole message that
    // names the file, to be shown as it stands, not put after another one.
    const std::string& Grund() const { return grund_; }

private:
    struct Eintrag {
        std::filesystem::path Ziel;
        std::filesystem::path Neu;
        std::filesystem::path Alt;
        bool AltVorhanden = false;
    };
    bool Ersetzen();
    bool Zurücklegen(std::size_t ersetzt);
    std::vector<Eintrag> einträge_;
    std::optional<std::filesystem::path> ordner_;
    std::string grund_;
    bool gesichert_;
};

// Finishes in `ordner` the replacement of a set that a crash interrupted: once
// its journal was written, the new set is completed and the old contents set
// aside are removed; before that, the old set stands and the new contents that
// wait beside it are removed (so no other set of that folder may be waiting
// to be taken over meanwhile). Nothing to do is success. False, with the reason in
// `grund`, when a file cannot be put in place (the journal stays, so that a
// later call can finish). Dateisatz calls it before it writes into a folder.
bool DateisatzWiederherstellen(const std::string& ordner, std::string& grund);

// Before a file is read: when its folder holds the journal of a set whose
// replacement a crash interrupted, the new set is completed first, so that the
// file reads as the last save left it. Without a journal it only looks (new
// contents that wait beside their targets may belong to a save under way and
// stay). The readers of this layer call it: DateiLesen, Satzdatei (and with it
// the value files), Dateisatz::Kopieren. False, with the reason in `grund`,
// when the set cannot be completed.
bool LesenVorbereiten(const std::string& datei, std::string& grund);

// For tests: called before every rename and removal with which a set is
// replaced or finished, numbered from 1 since the probe was set. A result
// other than 0 makes that step fail with this error number; the probe may also
// end the process there, as a crash would. kDateisatzAbsturz leaves the files
// as such a crash would and the replacement reports a failure: nothing more is
// renamed, removed or put back. An empty probe ends the testing.
inline constexpr int kDateisatzAbsturz = -1;
void DateisatzProbeSetzen(std::function<int(int schritt)> probe);

// The whole file as bytes, read after LesenVorbereiten; nothing when it is
// missing or cannot be read.
std::optional<std::string> DateiLesen(const std::string& pfad);
// The same, telling the two apart: true with nothing in `bytes` when the file
// is missing; false with the reason in `grund` ("Die Datei „…“ kann nicht
// gelesen werden: …") when it cannot be read.
bool DateiLesen(const std::string& pfad, std::optional<std::string>& bytes, std::string& grund);

// Writes the bytes as the file `pfad`, all or nothing: beside it under a
// temporary name, every write and the hand-over to the disk checked, then
// renamed over it. 0, or the error number of the step that failed; the old
// file then stays as it was and nothing is left beside it.
int DateiGanzSchreiben(const std::string& pfad, std::string_view bytes);

// Whether the name ends in the extension, letters compared without regard to
// case (file names are compared so: "konto.zis" ends in ".ZiS").
bool EndetAuf(std::string_view name, std::string_view endung);

// The file's name without its folder, and its folder ending in "/".
std::string Dateititel(const std::string& pfad);
std::string Dateiordner(const std::string& pfad);
// The name without the extension when it ends in it ("Konto.ZiS" -> "Konto",
// "Kredit" stays "Kredit").
std::string OhneEndung(const std::string& name, std::string_view endung);

// The file a save dialog's choice stands for: the chosen path, with the
// extension added when it does not end in it. The dialog asked before
// replacing only the name as typed, so when the extension was added and that
// file exists, the user is asked here; No gives nothing.
std::optional<std::string> Speicherziel(const std::string& gewählt, std::string_view endung);

// Makes the folder the current directory again (the dialogs may change it,
// and the windows open their work files by bare name). False when it cannot.
bool OrdnerBetreten(const std::string& ordner);

}  // namespace voru
