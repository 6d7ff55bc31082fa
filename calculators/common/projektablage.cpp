#include "calculators/common/projektablage.h"

#include <filesystem>
#include <system_error>

#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "platform/anwendung.h"
#include "platform/dialoge.h"

namespace voru {

namespace {

bool Gleiche(const std::string& a, const std::string& b) {
    std::error_code f1, f2;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::path(a), f1);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::path(b), f2);
    return !f1 && !f2 && pa == pb;
}

bool Vorhanden(const std::string& pfad) {
    std::error_code fehler;
    return std::filesystem::exists(std::filesystem::path(pfad), fehler);
}

void Hinweis(const std::string& text, const char* titel) {
    MauszeigerSetzen(Mauszeiger::Normal);
    Meldung(text, titel, Schaltflächen::OK, Symbol::Ausruf);
}

struct Fremddatei {
    std::string Datei;
    std::string Projekt;
};

// A file among `ziele` that belongs to another project of the folder: a
// project is known by all its copies, and its files are those copies, its
// notes and its marker (its name and the extension's length of characters).
std::optional<Fremddatei> FremdeProjektdatei(const Projektart& art, const std::string& ordner,
                                             const std::string& name, const std::vector<std::string>& ziele) {
    const std::string& erste = art.Kopien.front().Vorsatz;
    std::error_code fehler;
    std::filesystem::directory_iterator it(std::filesystem::path(ordner.empty() ? "." : ordner), fehler);
    if (fehler) return std::nullopt;
    for (const auto& eintrag : it) {
        const std::string datei = eintrag.path().filename().string();
        if (datei.size() <= erste.size() || datei.compare(0, erste.size(), erste) != 0) continue;
        const std::string projekt = datei.substr(erste.size());
        if (projekt == name) continue;
        bool ganz = true;
        for (const Projektkopie& k : art.Kopien) ganz = ganz && Vorhanden(ordner + k.Vorsatz + projekt);
        if (!ganz) continue;
        for (const std::string& ziel : ziele) {
            bool gehört = ziel == projekt + art.Notizzusatz ||
                          (ziel.size() == projekt.size() + art.Endung.size() &&
                           ziel.compare(0, projekt.size(), projekt) == 0);
            for (const Projektkopie& k : art.Kopien) gehört = gehört || ziel == k.Vorsatz + projekt;
            if (gehört && Vorhanden(ordner + ziel)) return Fremddatei{ziel, projekt};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string Projektablage::Projektname(const std::string& marker) const {
    return OhneEndung(Dateititel(marker), art_.Endung);
}

std::optional<std::string> Projektablage::SpeicherzielWählen(const Dateiwahl& vorgabe,
                                                              const std::string& datenordner) const {
    Dateiwahl wahl = vorgabe;
    wahl.Filter = art_.Filter;
    wahl.ÜberschreibenFragen = true;
    const bool gewählt = Dialoge().DateiSpeichern(wahl);
    OrdnerBetreten(datenordner);
    if (!gewählt || wahl.Dateiname.empty()) return std::nullopt;
    return Speicherziel(wahl.Dateiname, art_.Endung);
}

std::optional<std::string> Projektablage::ÖffnenWählen(const Dateiwahl& vorgabe, const std::string& datenordner) const {
    Dateiwahl wahl = vorgabe;
    wahl.Filter = art_.Filter;
    const bool gewählt = Dialoge().DateiÖffnen(wahl);
    OrdnerBetreten(datenordner);
    if (!gewählt || wahl.Dateiname.empty()) return std::nullopt;
    return wahl.Dateiname;
}

bool Projektablage::Schreiben(const std::string& marker, const std::string& datenordner,
                              const std::string& markerzeile, const std::string& notizen) const {
    AlleDateienSchließen();
    const std::string ordner = Dateiordner(marker);
    const std::string name = Projektname(marker);
    if (name.empty()) {
        Hinweis("Bitte geben Sie einen Namen für das Projekt ein.", "Speichern");
        return false;
    }
    const std::string notizdatei = name + art_.Notizzusatz;
    for (const Projektkopie& k : art_.Kopien) {
        if (Gleiche(ordner + notizdatei, datenordner + "/" + k.Arbeitsdatei)) {
            Hinweis("Unter dem Namen \"" + name +
                        "\" kann im Datenordner kein Projekt gespeichert werden: seine Notizen würden die "
                        "Arbeitsdatei gleichen Namens ersetzen. Bitte wählen Sie einen anderen Namen.",
                    "Speichern");
            return false;
        }
    }
    std::vector<std::string> ziele{Dateititel(marker), notizdatei};
    for (const Projektkopie& k : art_.Kopien) ziele.push_back(k.Vorsatz + name);
    // One project's save must not replace the files of another one: its notes
    // may bear the name of another project's copy, and the other way round.
    if (const auto fremd = FremdeProjektdatei(art_, ordner, name, ziele)) {
        Hinweis("Das Projekt \"" + name + "\" kann in diesem Ordner nicht gespeichert werden: die Datei \"" +
                    fremd->Datei + "\" gehört zum Projekt \"" + fremd->Projekt +
                    "\" und würde ersetzt. Bitte wählen Sie einen anderen Namen oder Ordner.",
                "Speichern");
        return false;
    }
    Dateisatz satz;
    bool gut = satz.Schreiben(marker, NachWindows1252(markerzeile) + "\r\n");
    for (const Projektkopie& k : art_.Kopien)
        gut = gut && satz.Kopieren(datenordner + "/" + k.Arbeitsdatei, ordner + k.Vorsatz + name);
    gut = gut && satz.Schreiben(ordner + notizdatei, notizen);
    gut = gut && satz.Übernehmen();
    OrdnerBetreten(datenordner);
    if (!gut) {
        Hinweis("Das Projekt \"" + name + "\" konnte nicht gespeichert werden.\n" + satz.Grund() +
                    "\nDas bisher gespeicherte Projekt und Ihre Eingaben sind unverändert.",
                "Speichern");
        return false;
    }
    return true;
}

std::optional<Projektinhalt> Projektablage::Laden(const std::string& marker, const std::string& datenordner,
                                                  bool zurückkopieren) const {
    AlleDateienSchließen();
    Projektinhalt inhalt;
    inhalt.Ordner = Dateiordner(marker);
    inhalt.Name = Projektname(marker);
    const std::string& ordner = inhalt.Ordner;
    const std::string& name = inhalt.Name;

    // A save that a crash interrupted is finished first, so the project is read whole.
    if (std::string grund; !DateisatzWiederherstellen(ordner, grund)) {
        Hinweis("Das Projekt \"" + name + "\" konnte nicht geöffnet werden.\n" + grund, "Öffnen");
        return std::nullopt;
    }

    // Everything is read before anything is replaced.
    std::vector<std::string> fehlend;
    if (!DateiLesen(marker)) fehlend.push_back(Dateititel(marker));
    for (const Projektkopie& k : art_.Kopien) {
        const std::string kopie = k.Vorsatz + name;
        if (auto bytes = DateiLesen(ordner + kopie))
            inhalt.Arbeitsdateien.emplace_back(k.Arbeitsdatei, std::move(*bytes));
        else
            fehlend.push_back(kopie);
    }
    std::optional<std::string> notizen;
    if (!name.empty()) notizen = DateiLesen(ordner + name + art_.Notizzusatz);
    if (!notizen) fehlend.push_back(name.empty() ? std::string("(Notizen)") : name + art_.Notizzusatz);
    if (!fehlend.empty()) {
        std::string liste;
        for (const std::string& f : fehlend) liste += "\n" + f;
        Hinweis("Das Projekt \"" + name + "\" ist unvollständig. Im Ordner \"" + ordner + "\" fehlt:" + liste +
                    "\nEs wurde nichts geladen; Ihre Eingaben sind unverändert.",
                "Öffnen");
        return std::nullopt;
    }
    inhalt.Notizen = std::move(*notizen);
    if (!zurückkopieren) return inhalt;

    Dateisatz satz;
    bool gut = true;
    for (const auto& [arbeitsdatei, bytes] : inhalt.Arbeitsdateien)
        gut = gut && satz.Schreiben(datenordner + "/" + arbeitsdatei, bytes);
    gut = gut && satz.Übernehmen();
    OrdnerBetreten(datenordner);
    if (!gut) {
        Hinweis("Das Projekt \"" + name + "\" konnte nicht geladen werden.\n" + satz.Grund() +
                    "\nIhre Eingaben sind unverändert.",
                "Öffnen");
        return std::nullopt;
    }
    return inhalt;
}

}  // namespace voru
