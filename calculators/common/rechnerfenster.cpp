/*
 * Handles the ways out of a calculator window and the entry into its data folder. EndeFragen runs
 * the derived class's preparation, closes the files and turns the answer into whether the window
 * may go. Form_QueryUnload calls it itself, while Verlassen asks nothing, so its caller has to ask
 * first. Both then rely on Rechnerrahmen::Zurückkehren.
 */
#include "calculators/common/rechnerfenster.h"

#include <filesystem>
#include <system_error>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/rechnerrahmen.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "platform/anwendung.h"

namespace voru {

bool Rechnerfenster::EndeFragen() {
    // Set only by an answer, so a guarded block that ends before one leaves it false and the
    // window stays.
    bool verlassen = false;
    Geschützt([&] {
        MauszeigerSetzen(Mauszeiger::Sanduhr);
        EndeVorbereiten();
        AlleDateienSchließen();
        const Antwort antwort = Meldung("Speichern ?", "Speichern", Schaltflächen::JaNeinAbbrechen);
        if (antwort == Antwort::Ja) {
            // A save that was cancelled or failed keeps the window open, as
            // "Abbrechen" does: the user has not got what "Ja" asked for.
            verlassen = EndeSpeichern();
            AlleDateienSchließen();
        } else if (antwort == Antwort::Nein) {
            verlassen = true;
        }
        MauszeigerSetzen(Mauszeiger::Normal);
    });
    return verlassen;
}

void Rechnerfenster::Verlassen() {
    if (Rechnerrahmen::Zurückkehren()) {
        Verbergen();
        Entladen();
    }
}

std::string Rechnerfenster::DatenordnerBetreten() {
    const std::string ordner = Datenpfad();
    std::error_code fehler;
    std::filesystem::create_directories(std::filesystem::path(ordner), fehler);
    // create_directories reports no error for a folder that already exists.
    if (fehler) Systemfehler("Der Datenordner „" + ordner + "“ kann nicht angelegt werden", fehler.value());
    std::filesystem::current_path(std::filesystem::path(ordner), fehler);
    if (fehler) Systemfehler("Der Datenordner „" + ordner + "“ kann nicht betreten werden", fehler.value());
    return ordner;
}

void Rechnerfenster::Form_QueryUnload(bool& Cancel, Entlademodus modus) {
    // Unloading in another mode passes unasked, with Cancel untouched.
    if (modus != Entlademodus::Rahmen) return;
    if (!EndeFragen()) {
        Cancel = true;
        return;
    }
    AlleDateienSchließen();
    Rechnerrahmen::Zurückkehren();
}

}  // namespace voru
