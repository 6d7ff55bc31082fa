#pragma once
// File services of the project and export operations: a set of files replaced
// as one, the names chosen in the save dialogs, whole files read.
//
// Replacing several files as one, for saving and opening projects: a project
// is only usable when all its files belong to the same save. Every new content is first written beside its target under a temporary
// name; only when all of them are written do they replace their targets. The
// old targets are set aside first and put back when a replacement fails, so
// a failure at any step leaves every target as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// The temporary names beside a target: the new content while it waits, the
// old content while it is being replaced.
inline constexpr const char* kNeuEndung = ".voru-neu";
inline constexpr const char* kAltEndung = ".voru-alt";

class Dateisatz {
public:
    Dateisatz() = default;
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

    const std::string& Grund() const { return grund_; }

private:
    struct Eintrag {
        std::filesystem::path Ziel;
        std::filesystem::path Neu;
        std::filesystem::path Alt;
        bool AltVorhanden = false;
    };
    void Zurücklegen(std::size_t bis, std::size_t ersetzt);
    std::vector<Eintrag> einträge_;
    std::string grund_;
};

// The whole file as bytes; nothing when it is missing or cannot be read.
std::optional<std::string> DateiLesen(const std::string& pfad);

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
