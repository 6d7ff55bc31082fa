// The Datei menu of the interest-scale calculator: a new, empty calculation,
// and projects. A project is a one-line marker file "Name.ZiS" with copies of
// the three work files and the notes (RTF) beside it:
//   Zinsstaffel1Name, ZinsstaffelzinsName (of "ZinsstaffelVoru"),
//   ZinsverrechnungName and Name.
// A project is saved and opened whole or not at all: a save that fails leaves
// the project saved before and the work files as they were, and a project
// that lacks a file is refused before any work file is replaced.

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/projektablage.h"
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
#include "engines/zahlen.h"
#include "platform/dialoge.h"
#include "platform/richtext.h"

namespace voru {

namespace {

const Projektablage& Ablage() {
    static const Projektablage ablage(Projektart::Zinsstaffel());
    return ablage;
}

// A list selection read back from the settings file. An empty slot leaves the
// selection as it is; so does a value that is no index of the list (another
// type, out of range), which is false: the load finishes and says so once.
bool Listenwahl(Kombinationsfeld& liste, const Wert& wert) {
    if (wert.IstLeer()) return true;
    const std::optional<double> zahl =
        wert.IstGanzzahl() ? std::optional<double>(wert.Ganzzahl()) : ZahlLesen(wert.Text());
    if (!zahl || *zahl != std::floor(*zahl) || *zahl < 0 || *zahl >= liste.ListCount()) return false;
    liste.ListIndex(static_cast<int>(*zahl));
    return true;
}

}  // namespace

bool Form48000::Neu_Click() {
    cd1.Dateiname.clear();
    cd1.Dateititel.clear();
    AlleDateienSchließen();
    std::error_code fehler;
    if (!Datenordner.empty()) std::filesystem::current_path(std::filesystem::path(Datenordner), fehler);
    std::string fehlschlag = ArbeitsdateienLeeren({kZahlungsdatei, kZinsdatei});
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

    NeuNichtMöglichMelden(fehlschlag, Datenordner, true);
    // The lists show what the files hold, never old payments as if new ones.
    if (std::filesystem::is_regular_file(kZahlungsdatei, fehler)) Zahlungen.NeuSchreiben();
    if (std::filesystem::is_regular_file(kZinsdatei, fehler)) NeuSchreiben2();
    return false;
}

void Form48000::Öffnen_Click() {
    Geschützt([&] {
        const auto marker = Ablage().ÖffnenWählen(cd1, Datenordner);
        if (!marker) return;
        if (ProjektLaden(*marker, true)) {
            cd1.Dateiname = *marker;
            cd1.Dateititel = Dateititel(*marker);
        }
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
        gespeichert = ProjektSchreiben(marker, Projektname);
        MauszeigerSetzen(Mauszeiger::Normal);
        if (gespeichert) wiederladen();
    });
    return gespeichert;
}

bool Form48000::ProjektSpeichernUnter() {
    const auto marker = Ablage().SpeicherzielWählen(cd1, Datenordner);
    if (!marker) return false;
    // The new marker names the project that was open before.
    if (!ProjektSchreiben(*marker, Projektname)) return false;
    cd1.Dateiname = *marker;
    cd1.Dateititel = Dateititel(*marker);
    wiederladen();
    return true;
}

bool Form48000::ProjektSchreiben(const std::string& marker, const std::string& markerzeile) {
    if (!Ablage().Schreiben(marker, Datenordner, markerzeile, RTZinsstaffel.RtfText())) return false;
    Projektordner = Dateiordner(marker);
    Projektname = Ablage().Projektname(marker);
    Projekt.Caption(Projektname);
    return true;
}

void Form48000::wiederladen() {
    Geschützt([&] {
        if (!cd1.Dateiname.empty()) ProjektLaden(cd1.Dateiname, false);
    });
}

bool Form48000::ProjektLaden(const std::string& marker, bool notizschrift) {
    const auto inhalt = Ablage().Laden(marker, Datenordner, notizschrift || Ablage().Art().WiederladenKopiertZurück);
    if (!inhalt) return false;
    const std::string* notizen = &inhalt->Notizen;
    const std::string& ordner = inhalt->Ordner;
    const std::string& name = inhalt->Name;
    Projektordner = ordner;
    Projektname = name;
    Projekt.Caption(Projektname);

    Zahlungen.BearbeitungVergessen();
    zinsGeladen_.reset();
    Zahlungen.List1.Clear();
    List2.Clear();
    Zahlungen.NeuSchreiben();
    NeuSchreiben2();

    bool einstellungenGültig = true;
    {
        Einstellungsdatei einstellungen(kZinsverrechnungsdatei, kZinsverrechnungSchlitz);
        einstellungenGültig = Listenwahl(Combo1, einstellungen.Lesen(1));
        Kontodatum.Text(einstellungen.Lesen(2).Text());
        einstellungenGültig = Listenwahl(Combo3, einstellungen.Lesen(3)) && einstellungenGültig;
        einstellungen.Schließen();
    }

    TabStrip1.Auswählen(1);

    RTZinsstaffel.RtfText(*notizen);
    if (notizschrift) {
        RTZinsstaffel.AllesMarkieren();
        RTZinsstaffel.SelFontName("Courier New");
        RTZinsstaffel.SelFontSize(12);
    }
    if (!einstellungenGültig)
        Meldung(std::string("Die Datei „") + kZinsverrechnungsdatei +
                    "“ des Projekts enthält ungültige Werte. Dafür gelten die bisherigen Einstellungen.",
                "OK", Schaltflächen::OK, Symbol::Ausruf);
    return true;
}

}  // namespace voru
