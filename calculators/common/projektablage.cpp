/*
 * Saves and opens calculator projects as sets of files that change together. Schreiben derives the
 * file names from the marker, refuses names that would hit a work file or another project's file,
 * then gathers marker, copies and notes in a Dateisatz and puts them in place with Übernehmen.
 * Laden goes the other way: it finishes an interrupted save, reads the files into memory, checks
 * them and, if asked, replaces the work files through a Dateisatz of its own. The Projektart
 * tables drive both directions.
 */
#include "calculators/common/projektablage.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "platform/anwendung.h"
#include "platform/dialoge.h"

namespace voru {

namespace {

// Canonical paths make different spellings of one file equal, even when the file does not exist
// yet. If either path cannot be resolved, the two count as different.
bool Gleiche(const std::string& a, const std::string& b) {
    std::error_code f1, f2;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::path(a), f1);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::path(b), f2);
    return !f1 && !f2 && pa == pb;
}

void Hinweis(const std::string& text, const char* titel) {
    MauszeigerSetzen(Mauszeiger::Normal);
    Meldung(text, titel, Schaltflächen::OK, Symbol::Ausruf);
}

// Every kind of project, so that a save knows the files of them all.
const std::vector<const Projektart*>& Projektarten() {
    static const std::vector<const Projektart*> arten{&Projektart::Zinsstaffel(), &Projektart::Effektivzins()};
    return arten;
}

// The extension identifies the kind, because a Projektablage holds its own copy of the Projektart
// and comparing addresses would fail.
bool GleicheArt(const Projektart& a, const Projektart& b) { return a.Endung == b.Endung; }

// Whether `datei` is a file of the project `projekt` of that kind: one of its
// copies, its notes, or its marker, which is the name followed by as many
// characters as the extension has (a name typed without the extension lost
// that many), unless they are the extension of another kind.
bool GehörtZu(const Projektart& art, const std::string& projekt, const std::string& datei) {
    if (datei == projekt + art.Notizzusatz) return true;
    for (const Projektkopie& k : art.Kopien)
        if (datei == k.Vorsatz + projekt) return true;
    if (datei.size() != projekt.size() + art.Endung.size() || datei.compare(0, projekt.size(), projekt) != 0)
        return false;
    // For the .ZiS project "Haus", both "Haus.ZiS" and "Haus.abc" count as its marker, but
    // "Haus.RRR" does not, since that ending belongs to the other kind.
    const std::string_view rest = std::string_view(datei).substr(projekt.size());
    for (const Projektart* andere : Projektarten())
        if (!GleicheArt(*andere, art) && EndetAuf(rest, andere->Endung)) return false;
    return true;
}

struct Fremddatei {
    std::string Datei;
    std::string Projekt;
};

// A file among `ziele` that belongs to another project of the folder, of any
// kind: a project is known by all its copies.
std::optional<Fremddatei> FremdeProjektdatei(const Projektart& eigene, const std::string& ordner,
                                             const std::string& name, const std::vector<std::string>& ziele) {
    // A clash in numbers of files: the .RRR project "Haus" writes the notes "HausRendite", which
    // may already be the notes of a .ZiS project named "HausRendite". A folder that cannot be
    // opened for listing yields no clash.
    std::error_code fehler;
    std::filesystem::directory_iterator it(std::filesystem::path(ordner.empty() ? "." : ordner), fehler);
    if (fehler) return std::nullopt;
    std::set<std::string> vorhanden;
    for (const auto& eintrag : it) vorhanden.insert(eintrag.path().filename().string());
    for (const Projektart* art : Projektarten()) {
        // The first copy's prefix finds the candidates: "Zinsstaffel1Haus" gives "Haus". A file
        // named exactly like the prefix is passed over, since no project name would be left.
        const std::string& erste = art->Kopien.front().Vorsatz;
        for (const std::string& datei : vorhanden) {
            if (datei.size() <= erste.size() || datei.compare(0, erste.size(), erste) != 0) continue;
            const std::string projekt = datei.substr(erste.size());
            // Saving over the project itself is allowed; the same name under the other kind is
            // still another project.
            if (GleicheArt(*art, eigene) && projekt == name) continue;
            bool ganz = true;
            // A project counts only when all its copies are there, so for a kind with several
            // copies one stray file blocks no save.
            for (const Projektkopie& k : art->Kopien) ganz = ganz && vorhanden.count(k.Vorsatz + projekt) > 0;
            if (!ganz) continue;
            for (const std::string& ziel : ziele)
                if (vorhanden.count(ziel) > 0 && GehörtZu(*art, projekt, ziel)) return Fremddatei{ziel, projekt};
        }
    }
    return std::nullopt;
}

}  // namespace

// The first entry of Kopien also gives FremdeProjektdatei the prefix to search by, so its place
// matters. Just the payments copy has a check; the other two are accepted with any content.
const Projektart& Projektart::Zinsstaffel() {
    static const Projektart art{".ZiS",
                                "Zahlungsdateien (*.ZiS) |*.ZiS",
                                {{kZahlungsdatei, "Zinsstaffel1", ZahlungsdateiFehler},
                                 {kZinsdatei, "Zinsstaffelzins"},
                                 {kZinsverrechnungsdatei, "Zinsverrechnung"}},
                                "",
                                true};
    return art;
}

// With a single copy, one file named "ZahlungenT" plus further characters is enough for the clash
// search to see a project of this kind.
const Projektart& Projektart::Effektivzins() {
    static const Projektart art{
        ".RRR", "Zahlungsdateien (*.RRR) |*.RRR", {{kZahlungenT, "ZahlungenT", ZahlungsdateiFehler}}, "Rendite", false};
    return art;
}

std::string Projektablage::Projektname(const std::string& marker) const {
    return OhneEndung(Dateititel(marker), art_.Endung);
}

std::optional<std::string> Projektablage::SpeicherzielWählen(const Dateiwahl& vorgabe,
                                                              const std::string& datenordner) const {
    // The preset is copied, and the filter and the overwrite question are set whatever it held.
    // The data folder is entered again before the result is tested, so after a cancel too.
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
    // The name goes back as chosen, with no extension added; Laden reports a marker it cannot
    // read.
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
    for (const Projektart* art : Projektarten()) {
        for (const Projektkopie& k : art->Kopien) {
            // A .ZiS project named "ZinsstaffelVoru" and saved in the data folder would write its
            // notes over the work file of that name. The work files of both kinds are compared, by
            // path, since the folder may be spelled differently.
            if (!Gleiche(ordner + notizdatei, datenordner + "/" + k.Arbeitsdatei)) continue;
            Hinweis("Unter dem Namen \"" + name +
                        "\" kann im Datenordner kein Projekt gespeichert werden: seine Notizen würden die "
                        "Arbeitsdatei gleichen Namens ersetzen. Bitte wählen Sie einen anderen Namen.",
                    "Speichern");
            return false;
        }
    }
    // These are the names that the save below writes, without the folder. A file added to the set
    // must be added here too, or the clash search will not see it.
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
    // After the first failure gut skips the remaining steps, Übernehmen among them, so a
    // half-filled set is not put in place.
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
    // The marker is read just to see that it is there; its text is not used.
    if (!DateiLesen(marker)) fehlend.push_back(Dateititel(marker));
    for (const Projektkopie& k : art_.Kopien) {
        const std::string kopie = k.Vorsatz + name;
        if (auto bytes = DateiLesen(ordner + kopie))
            inhalt.Arbeitsdateien.emplace_back(k.Arbeitsdatei, std::move(*bytes));
        else
            fehlend.push_back(kopie);
    }
    std::optional<std::string> notizen;
    // Without a name the path would be the folder plus the bare addition, so no read is tried and
    // the notes count as missing.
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
    // A copy that its calculator could not work with (a cut-off record, an
    // amount that is no number) is refused whole, before anything is replaced.
    for (std::size_t i = 0; i < art_.Kopien.size(); ++i) {
        // The index fits both lists because Arbeitsdateien was filled in the order of Kopien and a
        // missing copy has already ended the method; a gap would shift the entries.
        const Projektkopie& k = art_.Kopien[i];
        if (!k.Prüfung) continue;
        if (const std::string grund = k.Prüfung(inhalt.Arbeitsdateien[i].second); !grund.empty()) {
            Hinweis("Das Projekt \"" + name + "\" kann nicht geöffnet werden: die Datei \"" + k.Vorsatz + name +
                        "\" im Ordner \"" + ordner + "\" ist beschädigt. " + grund +
                        "\nEs wurde nichts geladen; Ihre Eingaben sind unverändert.",
                    "Öffnen");
            return std::nullopt;
        }
    }
    inhalt.Notizen = std::move(*notizen);
    if (!zurückkopieren) return inhalt;

    Dateisatz satz;
    bool gut = true;
    // Writes the bytes checked above instead of reading the project folder again. As in Schreiben,
    // a failed step keeps Übernehmen from running.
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
