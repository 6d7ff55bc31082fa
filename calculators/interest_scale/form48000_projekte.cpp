// The Datei menu of the interest-scale calculator: a new, empty calculation,
// and projects. A project is a one-line marker file "Name.ZiS" with copies of
// the three work files and the notes (RTF) beside it:
//   Zinsstaffel1Name, ZinsstaffelzinsName (of "ZinsstaffelVoru"),
//   ZinsverrechnungName and Name.
// A project is saved and opened whole or not at all: a save that fails leaves
// the project saved before and the work files as they were, and a project
// that lacks a file is refused before any work file is replaced.

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "calculators/common/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/wertdatei.h"
#include "engines/windows1252.h"
#include "platform/dialoge.h"
#include "platform/richtext.h"

namespace voru {

namespace {

constexpr const char* kProjektfilter = "Zahlungsdateien (*.ZiS) |*.ZiS";
constexpr const char* kProjektendung = ".ZiS";

// The work files and the names of their copies in a project, in the order
// they are copied.
struct Projektkopie {
    const char* Arbeitsdatei;
    const char* Kopie;
};
constexpr Projektkopie kKopien[] = {
    {kZahlungsdatei, "Zinsstaffel1"},
    {kZinsdatei, "Zinsstaffelzins"},
    {kZinsverrechnungsdatei, "Zinsverrechnung"},
};

std::string Projektnamen(const std::string& marker) { return OhneEndung(Dateititel(marker), kProjektendung); }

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

// The files that saving the project `name` into `ordner` writes, by their
// names in that folder.
std::vector<std::string> Projektziele(const std::string& marker, const std::string& name) {
    std::vector<std::string> ziele{Dateititel(marker), name};
    for (const Projektkopie& k : kKopien) ziele.push_back(k.Kopie + name);
    return ziele;
}

struct Fremddatei {
    std::string Datei;
    std::string Projekt;
};

// A file among `ziele` that belongs to another project of the folder: a
// project is known by its three copies, and its files are those copies, its
// notes and its marker (its name and four characters, normally ".ZiS").
std::optional<Fremddatei> FremdeProjektdatei(const std::string& ordner, const std::string& name,
                                             const std::vector<std::string>& ziele) {
    const std::string erste = kKopien[0].Kopie;
    std::error_code fehler;
    std::filesystem::directory_iterator it(std::filesystem::path(ordner.empty() ? "." : ordner), fehler);
    if (fehler) return std::nullopt;
    for (const auto& eintrag : it) {
        const std::string datei = eintrag.path().filename().string();
        if (datei.size() <= erste.size() || datei.compare(0, erste.size(), erste) != 0) continue;
        const std::string projekt = datei.substr(erste.size());
        if (projekt == name) continue;
        bool ganz = true;
        for (const Projektkopie& k : kKopien) ganz = ganz && Vorhanden(ordner + k.Kopie + projekt);
        if (!ganz) continue;
        for (const std::string& ziel : ziele) {
            bool gehört = ziel == projekt || (ziel.size() == projekt.size() + 4 && ziel.compare(0, projekt.size(), projekt) == 0);
            for (const Projektkopie& k : kKopien) gehört = gehört || ziel == k.Kopie + projekt;
            if (gehört && Vorhanden(ordner + ziel)) return Fremddatei{ziel, projekt};
        }
    }
    return std::nullopt;
}

// A list selection read back from the settings file; an index that the list
// does not have leaves the selection as it is, like an empty slot.
void Listenwahl(Kombinationsfeld& liste, const Wert& wert) {
    if (wert.IstLeer()) return;
    const int index = wert.Ganzzahl();
    if (index >= 0 && index < liste.ListCount()) liste.ListIndex(index);
}

}  // namespace

bool Form48000::Neu_Click() {
    cd1.Dateiname.clear();
    cd1.Dateititel.clear();
    AlleDateienSchließen();
    std::error_code fehler;
    if (!Datenordner.empty()) std::filesystem::current_path(std::filesystem::path(Datenordner), fehler);
    // Each work file emptied in one step; one that cannot be (a read-only
    // folder, a folder in its place) keeps what it held, and that is said.
    std::string fehlschlag;
    for (const char* datei : {kZahlungsdatei, kZinsdatei}) {
        try {
            DateiErsetzen(datei, {});
        } catch (const Laufzeitfehler& e) {
            if (fehlschlag.empty()) fehlschlag = e.what();
        }
    }
    if (std::filesystem::is_directory(kZinsverrechnungsdatei, fehler)) {
        if (fehlschlag.empty())
            fehlschlag = std::string("Die Datei \"") + kZinsverrechnungsdatei +
                         "\" kann nicht gelöscht werden: " + Systemgrund(EISDIR) + ".";
    } else if (!std::filesystem::remove(kZinsverrechnungsdatei, fehler) && fehler && fehlschlag.empty()) {
        fehlschlag = std::string("Die Datei \"") + kZinsverrechnungsdatei +
                     "\" kann nicht gelöscht werden: " + Systemgrund(fehler.value()) + ".";
    }
    Zahlungen.BearbeitungVergessen();
    zinsGeladen_.reset();

    Zahlungen.Begdatum.Text("");
    Zahlungen.Betrag.Text("");
    Zahlungen.Beschreibung.Text("");
    Zahlungen.Ratzahl.Text("1");
    Zahlungen.Abstand.Text("1");
    Zahlungen.Check1.Value(0);
    Zahlungen.Stufen.Text("");
    Zahlungen.Delta.Text("");

    Zahlungen.List1.Clear();
    List2.Clear();
    List3.Clear();
    Grid.Clear();

    TabStrip1.Auswählen(1);
    Projekt.Caption("");
    RTZinsstaffel.Text("");
    if (fehlschlag.empty()) return true;

    SystemfehlerMelden("Es kann keine neue Berechnung begonnen werden. " + fehlschlag +
                       "\nDie Arbeitsdateien im Datenordner „" + Datenordner +
                       "“ enthalten weiter die bisherigen Eingaben; die Listen zeigen sie.");
    // The lists show what the files hold, never old payments as if new ones.
    if (std::filesystem::is_regular_file(kZahlungsdatei, fehler)) Zahlungen.NeuSchreiben();
    if (std::filesystem::is_regular_file(kZinsdatei, fehler)) NeuSchreiben2();
    return false;
}

void Form48000::Öffnen_Click() {
    Geschützt([&] {
        Dateiwahl wahl = cd1;
        wahl.Filter = kProjektfilter;
        const bool gewählt = Dialoge().DateiÖffnen(wahl);
        OrdnerBetreten(Datenordner);
        if (!gewählt || wahl.Dateiname.empty()) return;
        if (ProjektLaden(wahl.Dateiname, true)) cd1 = wahl;
    });
}

void Form48000::Speich_Click() {
    Geschützt([&] {
        EinstellungenSchreiben();
        ProjektSpeichernUnter();
    });
}

void Form48000::Schnellspeich_Click() { Schnellspeichern(); }

bool Form48000::Schnellspeichern() {
    bool gespeichert = false;
    Geschützt([&] {
        EinstellungenSchreiben();
        if (cd1.Dateiname.empty()) {
            gespeichert = ProjektSpeichernUnter();
            return;
        }
        const std::string marker = cd1.Dateiname;
        gespeichert = ProjektSchreiben(marker, Dateiordner(marker), Projektnamen(marker), Projektname);
        MauszeigerSetzen(Mauszeiger::Normal);
        if (gespeichert) wiederladen();
    });
    return gespeichert;
}

bool Form48000::ProjektSpeichernUnter() {
    Dateiwahl wahl = cd1;
    wahl.Filter = kProjektfilter;
    wahl.ÜberschreibenFragen = true;
    const bool gewählt = Dialoge().DateiSpeichern(wahl);
    OrdnerBetreten(Datenordner);
    if (!gewählt || wahl.Dateiname.empty()) return false;
    const auto marker = Speicherziel(wahl.Dateiname, kProjektendung);
    if (!marker) return false;
    // The new marker names the project that was open before.
    if (!ProjektSchreiben(*marker, Dateiordner(*marker), Projektnamen(*marker), Projektname)) return false;
    cd1.Dateiname = *marker;
    cd1.Dateititel = Dateititel(*marker);
    wiederladen();
    return true;
}

bool Form48000::ProjektSchreiben(const std::string& marker, const std::string& ordner, const std::string& name,
                                 const std::string& markerzeile) {
    AlleDateienSchließen();
    if (name.empty()) {
        Meldung("Bitte geben Sie einen Namen für das Projekt ein.", "Speichern", Schaltflächen::OK, Symbol::Ausruf);
        return false;
    }
    for (const Projektkopie& k : kKopien) {
        if (Gleiche(ordner + name, Datenordner + "/" + k.Arbeitsdatei)) {
            Meldung("Unter dem Namen \"" + name +
                        "\" kann im Datenordner kein Projekt gespeichert werden: seine Notizen würden die "
                        "Arbeitsdatei gleichen Namens ersetzen. Bitte wählen Sie einen anderen Namen.",
                    "Speichern", Schaltflächen::OK, Symbol::Ausruf);
            return false;
        }
    }
    // One project's save must not replace the files of another one: its notes
    // may bear the name of another project's copy, and the other way round.
    if (const auto fremd = FremdeProjektdatei(ordner, name, Projektziele(marker, name))) {
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung("Das Projekt \"" + name + "\" kann in diesem Ordner nicht gespeichert werden: die Datei \"" +
                    fremd->Datei + "\" gehört zum Projekt \"" + fremd->Projekt +
                    "\" und würde ersetzt. Bitte wählen Sie einen anderen Namen oder Ordner.",
                "Speichern", Schaltflächen::OK, Symbol::Ausruf);
        return false;
    }
    Dateisatz satz;
    bool gut = satz.Schreiben(marker, NachWindows1252(markerzeile) + "\r\n");
    for (const Projektkopie& k : kKopien)
        gut = gut && satz.Kopieren(Datenordner + "/" + k.Arbeitsdatei, ordner + k.Kopie + name);
    gut = gut && satz.Schreiben(ordner + name, RTZinsstaffel.RtfText());
    gut = gut && satz.Übernehmen();
    OrdnerBetreten(Datenordner);
    if (!gut) {
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung("Das Projekt \"" + name + "\" konnte nicht gespeichert werden.\n" + satz.Grund() +
                    "\nDas bisher gespeicherte Projekt und Ihre Eingaben sind unverändert.",
                "Speichern", Schaltflächen::OK, Symbol::Ausruf);
        return false;
    }
    Projektordner = ordner;
    Projektname = name;
    Projekt.Caption(Projektname);
    return true;
}

void Form48000::wiederladen() {
    Geschützt([&] {
        if (!cd1.Dateiname.empty()) ProjektLaden(cd1.Dateiname, false);
    });
}

bool Form48000::ProjektLaden(const std::string& marker, bool notizschrift) {
    AlleDateienSchließen();
    const std::string ordner = Dateiordner(marker);
    const std::string name = Projektnamen(marker);

    // A save that a crash interrupted is finished first, so the project is read whole.
    if (std::string grund; !DateisatzWiederherstellen(ordner, grund)) {
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung("Das Projekt \"" + name + "\" konnte nicht geöffnet werden.\n" + grund, "Öffnen", Schaltflächen::OK,
                Symbol::Ausruf);
        return false;
    }

    // Everything is read before anything is replaced.
    std::vector<std::string> fehlend;
    if (!DateiLesen(marker)) fehlend.push_back(Dateititel(marker));
    std::vector<std::pair<std::string, std::string>> kopien;
    for (const Projektkopie& k : kKopien) {
        const std::string kopie = k.Kopie + name;
        if (auto bytes = DateiLesen(ordner + kopie))
            kopien.emplace_back(k.Arbeitsdatei, std::move(*bytes));
        else
            fehlend.push_back(kopie);
    }
    std::optional<std::string> notizen;
    if (!name.empty()) notizen = DateiLesen(ordner + name);
    if (!notizen) fehlend.push_back(name.empty() ? std::string("(Notizen)") : name);
    if (!fehlend.empty()) {
        std::string liste;
        for (const std::string& f : fehlend) liste += "\n" + f;
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung("Das Projekt \"" + name + "\" ist unvollständig. Im Ordner \"" + ordner + "\" fehlt:" + liste +
                    "\nEs wurde nichts geladen; Ihre Eingaben sind unverändert.",
                "Öffnen", Schaltflächen::OK, Symbol::Ausruf);
        return false;
    }

    Dateisatz satz;
    bool gut = true;
    for (const auto& [arbeitsdatei, bytes] : kopien) gut = gut && satz.Schreiben(Datenordner + "/" + arbeitsdatei, bytes);
    gut = gut && satz.Übernehmen();
    OrdnerBetreten(Datenordner);
    if (!gut) {
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung("Das Projekt \"" + name + "\" konnte nicht geladen werden.\n" + satz.Grund() +
                    "\nIhre Eingaben sind unverändert.",
                "Öffnen", Schaltflächen::OK, Symbol::Ausruf);
        return false;
    }

    Projektordner = ordner;
    Projektname = name;
    Projekt.Caption(Projektname);

    Zahlungen.BearbeitungVergessen();
    zinsGeladen_.reset();
    Zahlungen.List1.Clear();
    List2.Clear();
    Zahlungen.NeuSchreiben();
    NeuSchreiben2();

    {
        Einstellungsdatei einstellungen(kZinsverrechnungsdatei, kZinsverrechnungSchlitz);
        Listenwahl(Combo1, einstellungen.Lesen(1));
        Kontodatum.Text(einstellungen.Lesen(2).Text());
        Listenwahl(Combo3, einstellungen.Lesen(3));
        einstellungen.Schließen();
    }

    TabStrip1.Auswählen(1);

    RTZinsstaffel.RtfText(*notizen);
    if (notizschrift) {
        RTZinsstaffel.AllesMarkieren();
        RTZinsstaffel.SelFontName("Courier New");
        RTZinsstaffel.SelFontSize(12);
    }
    return true;
}

}  // namespace voru
