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
    a.Seiten.Trennlinienzeichen = 17;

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
    // The searching windows' views: 20 pixels, the credited interest of the
    // two widest views as plain numbers, their "Detailansicht 3" widths; the
    // report's rows 0.25 in (inputs) and 0.3 in (statement) high at least.
    a.Ansichten = Ansichtswerte::Suchfenster();
    a.Ansichten.EingabenZeilenhöhe = 0.25;
    a.Ansichten.StaffelZeilenhöhe = 0.3;
    // The report's input list is the reference's without its rate line and
    // dynamisation heading: the target before its date, the nominal rate
    // after the effective one, "%" straight after the change in per cent.
    std::vector<Eingabenzeile> liste;
    for (Eingabenzeile z : a.Eingabenliste) {
        if (z.Wert == Eingabenwert::Keiner || (z.Wert == Eingabenwert::Feld && z.Quelle == Feld::Voru)) continue;
        if (z.Wert == Eingabenwert::Feld && z.Quelle == Feld::Delta) z.Anhang = "%";
        if (z.Wert == Eingabenwert::Feld && z.Quelle == Feld::Enddatum) {
            liste.push_back({"Vermögensendwert", Eingabenwert::Feld, Feld::Vwert, "", 1, Eingabenbedingung::Immer});
            z.Beschriftung = "am Datum";
        }
        liste.push_back(z);
        if (z.Wert == Eingabenwert::Effektivzins)
            liste.push_back({"Nominalzins", Eingabenwert::Nominalzins, {}, " %", 0, Eingabenbedingung::Effektivzins});
    }
    a.Eingabenliste = liste;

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

Form92000::Form92000() : Sparplanfenster(Beschreibung()), Vermendwert(Vwert) {
    // The date buttons are left out of the Tab walk; a click still takes the
    // focus, so that a wrong date is corrected before the calendar opens.
    for (Schaltfläche* k : {&Command1, &Command2, &Command3}) k->setFocusPolicy(Qt::ClickFocus);
    Command5.Caption("Zurück");
}

}  // namespace voru
