// Projects of the effective-interest calculator: the marker "Name.RRR", the
// copy "ZahlungenTName" of the payments and the notes "NameRendite" beside
// it. The window always works on "ZahlungenT" in the data folder; opening
// copies the project's payments there, saving copies them out.

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/projektablage.h"
#include "calculators/effective_interest/form61000.h"
#include "engines/dateien.h"
#include "engines/laufzeit.h"
#include "platform/anwendung.h"
#include "platform/richtext.h"

namespace voru {

namespace {

const Projektablage& Ablage() {
    static const Projektablage ablage(Projektart::Effektivzins());
    return ablage;
}

}  // namespace

void Form61000::Öffnen_Click() {
    Geschützt([&] {
        const auto marker = Ablage().ÖffnenWählen(cd1, Datenordner);
        if (!marker) return;
        // The project is checked whole first: a missing file changes nothing,
        // the name of the open project included.
        if (!ProjektLaden(*marker, true)) return;
        cd1.Dateiname = *marker;
        cd1.Dateititel = Dateititel(*marker);
    });
}

void Form61000::Schnellspeich_Click() { Schnellspeichern(); }

void Form61000::Speich_Click() {
    Geschützt([&] { ProjektSpeichernUnter(); });
}

bool Form61000::Schnellspeichern() {
    bool gespeichert = false;
    Geschützt([&] {
        if (cd1.Dateiname.empty()) {
            gespeichert = ProjektSpeichernUnter();
            return;
        }
        gespeichert = ProjektSchreiben(cd1.Dateiname);
        MauszeigerSetzen(Mauszeiger::Normal);
        if (gespeichert) wiederladen();
    });
    return gespeichert;
}

bool Form61000::ProjektSpeichernUnter() {
    AlleDateienSchließen();
    const auto marker = Ablage().SpeicherzielWählen(cd1, Datenordner);
    if (!marker || !ProjektSchreiben(*marker)) return false;
    cd1.Dateiname = *marker;
    cd1.Dateititel = Dateititel(*marker);
    wiederladen();
    return true;
}

bool Form61000::ProjektSchreiben(const std::string& marker) {
    // The marker names the project that was open before this save.
    if (!Ablage().Schreiben(marker, Datenordner, Projektname, RTZinsstaffel.RtfText())) return false;
    Projektordner = Dateiordner(marker);
    Projektname = Ablage().Projektname(marker);
    Projekt.Caption(Projektname);
    return true;
}

void Form61000::wiederladen() {
    Geschützt([&] {
        if (!cd1.Dateiname.empty()) ProjektLaden(cd1.Dateiname, false);
    });
}

bool Form61000::ProjektLaden(const std::string& marker, bool öffnen) {
    const auto inhalt = Ablage().Laden(marker, Datenordner, öffnen || Ablage().Art().WiederladenKopiertZurück);
    if (!inhalt) return false;
    Projektordner = inhalt->Ordner;
    Projektname = inhalt->Name;
    Projekt.Caption(Projektname);

    Zahlungen.BearbeitungVergessen();
    Zahlungen.List1.Clear();
    Zahlungen.NeuSchreiben();
    if (öffnen) BarwDatum.Text("");
    TabStrip1.Auswählen(1);

    RTZinsstaffel.RtfText(inhalt->Notizen);
    if (öffnen) {
        RTZinsstaffel.AllesMarkieren();
        RTZinsstaffel.SelFontName("Courier New");
        RTZinsstaffel.SelFontSize(12);
        RTZinsstaffel.SelStart(0);
        RTZinsstaffel.SelLength(0);
    }
    return true;
}

}  // namespace voru
