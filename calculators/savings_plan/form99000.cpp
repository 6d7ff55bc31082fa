#include "calculators/savings_plan/form99000.h"

#include "calculators/savings_plan/sparplansuche.h"

namespace voru {

Sparplanart Form99000::Beschreibung() {
    const Sparplanart sparrate = Form94000::Beschreibung();
    Sparplanart a = sparrate;
    a.Caption = "Benötigtes Anfangskapital beim Ratensparen";
    a.Reiter = {"Daten", "Berechnen", "Notizen"};
    a.MitAnfVermögen = false;
    a.MitBetrag = true;
    a.MitVwert = true;

    constexpr int kFeld = 2520, kText = 1332, kHoch = 288, kListe = 315, kZielOben = 5160;
    a.Datenseite = {
        {Feld::Combo3, {kFeld, 360, 2652, kListe}, "Mandant"},
        {Feld::Anfdatum, {kFeld, 720, kText, kHoch}, "Datum Anfangskapital"},
        {Feld::Command1, {3840, 720, 252, 372}, ""},
        {Feld::ratdatum1, {kFeld, 1080, kText, kHoch}, "Datum nächste Sparrate"},
        {Feld::Command2, {3840, 1080, 252, 372}, ""},
        {Feld::Check1, {4320, 1080, 3852, 252}, ""},
        {Feld::Betrag, {kFeld, 1440, kText, kHoch}, "Höhe der Sparrate"},
        {Feld::Combo1, {kFeld, 1800, 1932, kListe}, "Zahlungsweise"},
        {Feld::Check2, {240, 2160, 3612, 252}, ""},
    };
    // From the target down the page is the savings-rate window's.
    for (const Datenfeld& d : sparrate.Datenseite)
        if (d.Ort.Oben >= kZielOben) a.Datenseite.push_back(d);
    a.Tabfolge = {Feld::Combo3,      Feld::Anfdatum,  Feld::ratdatum1, Feld::Betrag,   Feld::Combo1,
                  Feld::Check2,      Feld::Anzahl,    Feld::Delta,     Feld::Delta2,   Feld::Check3,
                  Feld::DynAnz,      Feld::Check4,    Feld::MaxSparrate, Feld::Check5, Feld::MinSparrate,
                  Feld::Vwert,       Feld::Enddatum,  Feld::Voru,      Feld::Zinssatzänderungen,
                  Feld::Combo2,      Feld::Combo4,    Feld::Command6,  Feld::Speichern, Feld::Ende,
                  Feld::Pelmor,      Feld::Check1,    Feld::Command1,  Feld::Command2, Feld::Command3};

    a.Mandantenliste = "AnfKapRaspa";
    a.Datenpräfix = "AnfKapRaspaDaten";
    a.Notizpräfix = "AnfKapRaspaR";
    a.Schlitze.front() = Feld::Betrag;
    a.Nullfelder = {Feld::Betrag, Feld::Vwert, Feld::Anzahl, Feld::Delta,
                    Feld::Delta2, Feld::DynAnz, Feld::MaxSparrate, Feld::MinSparrate};
    // The initial capital is what the search finds: the check neither dates
    // it by the first instalment nor refuses a target of 0 because of it.
    a.AnfdatumNachRatdatum = false;
    a.ZielUndAnfangNullPrüfen = false;
    // The input list is the savings-rate window's with the initial capital
    // found in place of the one typed, this window's date caption, and the
    // instalment as typed after the first instalment's date.
    std::vector<Eingabenzeile>& liste = a.Eingabenliste;
    *Eingabenzeilezu(liste, Feld::AnfVermögen) = {"Anfangskapital", Eingabenwert::Anfangskapital, {}, "", 1,
                                                  Eingabenbedingung::Immer};
    Eingabenzeilezu(liste, Feld::Anfdatum)->Beschriftung = "Datum Anfangskapital";
    liste.insert(Eingabenzeilezu(liste, Feld::Combo1),
                 {"Höhe der Sparrate", Eingabenwert::Feld, Feld::Betrag, "", 0, Eingabenbedingung::Immer});
    a.EinfachrechnerÖffnen = nullptr;
    const std::string lösung = a.Dateien.Lösung;
    a.Suche = [lösung](Sparplan& plan, const Auswertung& auswerten) {
        return Anfangskapitalsuche(plan, auswerten, lösung);
    };
    return a;
}

Form99000::Form99000() : Sparplanfenster(Beschreibung()) {}

std::optional<double> Form99000::Anfangskapital() const {
    // Only a search sets the plan's initial capital in this window.
    if (Letzterplan.Anfdatum.empty()) return std::nullopt;
    return Letzterplan.Anfangsvermögen;
}

}  // namespace voru
