#include "calculators/savings_plan/form92000.h"

#include "calculators/savings_plan/form7b.h"
#include "calculators/savings_plan/form90000.h"

namespace voru {

namespace {

Suchergebnis Suchausgang(const Renditeergebnis& r) {
    Suchergebnis e;
    switch (r.Ausgang) {
        case Renditeergebnis::Art::Lösung:
            e.Effektivzins = r.Effektivzins;
            e.Nominalzins = r.Versuchszins;
            break;
        case Renditeergebnis::Art::KeineLösung:
            e.Ausgang = Suchergebnis::Art::KeineLösung;
            e.Meldung = kKeineZulässigeLösungText;
            break;
        case Renditeergebnis::Art::Verweigert:
            e.Ausgang = Suchergebnis::Art::Verweigert;
            e.Verweigerung = r.Verweigerung;
            break;
    }
    return e;
}

}  // namespace

Sparplanart Form92000::Beschreibung() {
    // The family's window with the target and its date in place of the rate
    // and the rate changes.
    Sparplanart a = Form90000::Beschreibung();
    a.Caption = "Rendite beim Ratensparen";
    a.MitVwert = true;
    a.MitZinssatz = false;
    a.MitZinsänderungen = false;

    // The target takes the rate's row, its date follows under it, the lists
    // move down a row each.
    std::vector<Datenfeld> seite;
    for (Datenfeld f : a.Datenseite) {
        switch (f.Element) {
            case Feld::Zinssatzänderungen: continue;
            case Feld::Voru: f = {Feld::Vwert, f.Ort, "Vermögensendwert"}; break;
            case Feld::Enddatum: f.Beschriftung = "am Datum"; [[fallthrough]];
            case Feld::Command3: f.Ort.Oben = 5640; break;
            case Feld::Combo2: f.Ort.Oben = 6000; break;
            case Feld::Combo4: f.Ort.Oben = 6360; break;
            default: break;
        }
        seite.push_back(f);
    }
    a.Datenseite = seite;
    // Check1 follows Ende, as the first control outside the chain.
    a.Tabfolge = {Feld::Combo3,      Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1,   Feld::Betrag,
                  Feld::Combo1,      Feld::Check2,      Feld::Anzahl,   Feld::Delta,       Feld::Delta2,
                  Feld::Check3,      Feld::DynAnz,      Feld::Check4,   Feld::MaxSparrate, Feld::Check5,
                  Feld::MinSparrate, Feld::Vwert,       Feld::Enddatum, Feld::Combo2,      Feld::Combo4,
                  Feld::Command6,    Feld::Speichern,   Feld::Ende};
    // Withdrawn controls stay on show, disabled.
    a.Dynamisierungsgruppe = Abschaltung::Sperren;
    a.Monatsendoption = Abschaltung::Sperren;
    a.Effektivzinsanzeige = Abschaltung::Sperren;
    a.KalenderEndeVersatz = 700;

    a.Mandantenliste = "Effzinsdatenneu";
    a.Datenpräfix = "Effzinsneu";
    a.Notizpräfix = "EffzinsdatenneuR";
    a.Schlitze[5] = Feld::Vwert;  // slot 6: the target where the reference keeps its rate
    a.Nullfelder = {Feld::AnfVermögen, Feld::Betrag, Feld::Delta, Feld::Anzahl,
                    Feld::Delta2, Feld::DynAnz, Feld::MaxSparrate, Feld::MinSparrate};
    a.PrüfungZeigtEffzins = true;
    a.ZielLeerText = "Bitte den Vermögensendwert eingeben";
    a.MitNominalzins = true;
    a.KurzformOhneKonditionen = true;
    a.Ansichten.Rasterzugabe = 20;

    a.Dateien = Renditedateien();
    // The search runs its own model runs, with the one-record condition of
    // each trial rate.
    a.Suche = [dateien = a.Dateien](Sparplan& plan, const Auswertung&) {
        return Suchausgang(Renditesuche(plan, dateien));
    };
    // The simple yield calculator of the fourth tab returns here.
    a.EinfachrechnerÖffnen = [] {
        Form7b::Rückkehr() = [] { Fenster::Instanz<Form92000>().Zeigen(); };
        Form7b::Öffnen();
    };
    return a;
}

Form92000::Form92000() : Sparplanfenster(Beschreibung()), Vermendwert(Vwert) {}

}  // namespace voru
