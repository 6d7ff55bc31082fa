// The Datei menu of the interest-scale calculator: a new, empty calculation,
// and the project operations.

#include <filesystem>
#include <system_error>

#include "calculators/interest_scale/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/interest_scale/staffellauf.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "platform/richtext.h"

namespace voru {

void Form48000::Neu_Click() {
    AlleDateienSchließen();
    std::error_code fehler;
    if (!Datenordner.empty()) std::filesystem::current_path(std::filesystem::path(Datenordner), fehler);
    for (const char* datei : {kZahlungsdatei, kZinsdatei}) {
        DateiLöschen(datei);
        Satzdatei leer(datei, Staffelsatz::kLänge);
        leer.Schließen();
    }
    DateiLöschen(kZinsverrechnungsdatei);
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
}

// Opening and saving projects keep a copy of the three work files and the
// notes beside a marker file chosen in a file dialog; they are not part of
// this window yet, so nothing is opened or saved.
void Form48000::Öffnen_Click() {}

void Form48000::Speich_Click() { EinstellungenSchreiben(); }

void Form48000::Schnellspeich_Click() { Schnellspeichern(); }

bool Form48000::Schnellspeichern() {
    Geschützt([&] { EinstellungenSchreiben(); });
    return false;
}

}  // namespace voru
