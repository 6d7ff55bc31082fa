#include "calculators/savings_plan/form94000.h"

#include "calculators/savings_plan/form5b.h"
#include "calculators/savings_plan/form90000.h"
#include "calculators/savings_plan/sparplansuche.h"

namespace voru {

Sparplanart Form94000::Beschreibung() {
    // The final-capital window with the target in place of the instalment.
    Sparplanart a = Form90000::Beschreibung();
    a.Caption = "Höhe einer Sparrate beim Ratensparen";
    a.MitBetrag = false;
    a.MitVwert = true;
    a.MitZinsänderungen = true;

    constexpr int kFeld = 2520, kText = 1332, kHoch = 288, kListe = 315, kKnopf = 7440, kKnopfbreite = 1452;
    constexpr int kRatenzeile = 1800;
    // Down to the first instalment's date the page is the final-capital
    // window's; the instalment's row is gone.
    std::vector<Datenfeld> oben;
    for (const Datenfeld& d : a.Datenseite)
        if (d.Ort.Oben < kRatenzeile) oben.push_back(d);
    a.Datenseite = {
        {Feld::Combo1, {kFeld, 1800, 1932, kListe}, "Zahlungsweise"},
        {Feld::Check2, {240, 2160, 3612, 252}, ""},
        {Feld::Vwert, {kFeld, 5160, kText, kHoch}, "Vermögensendwert"},
        {Feld::Enddatum, {kFeld, 5520, kText, kHoch}, "am Datum"},
        {Feld::Command3, {3840, 5520, 252, 372}, ""},
        {Feld::Voru, {kFeld, 5880, kText, kHoch}, "Nominalzinssatz"},
        {Feld::Zinssatzänderungen, {3840, 5880, 1932, 252}, ""},
        {Feld::Combo2, {kFeld, 6240, 4692, kListe}, "Verzinsungsmethode"},
        {Feld::Combo4, {kFeld, 6600, 1572, kListe}, "Zinsverrechnung"},
        {Feld::Command6, {kKnopf, 5520, kKnopfbreite, 372}, ""},
        {Feld::Speichern, {kKnopf, 5880, kKnopfbreite, 372}, ""},
        {Feld::Ende, {kKnopf, 6240, kKnopfbreite, 372}, ""},
        {Feld::Pelmor, {kKnopf, 6600, kKnopfbreite, 372}, ""},
    };
    a.Datenseite.insert(a.Datenseite.begin(), oben.begin(), oben.end());
    a.Frameb = {120, 2400, 6852, 2532};
    a.DeltaBeschriftung = "Veränderung des Zahlungsbetrages";
    a.Tabfolge = {Feld::Combo3,   Feld::AnfVermögen, Feld::Anfdatum,    Feld::ratdatum1, Feld::Combo1,
                  Feld::Check2,   Feld::Anzahl,      Feld::Delta,       Feld::Delta2,    Feld::Check3,
                  Feld::DynAnz,   Feld::Check4,      Feld::MaxSparrate, Feld::Check5,    Feld::MinSparrate,
                  Feld::Vwert,    Feld::Enddatum,    Feld::Voru,        Feld::Combo2,    Feld::Combo4,
                  Feld::Command6, Feld::Speichern,   Feld::Ende,        Feld::Command3,  Feld::Command2,
                  Feld::Command1, Feld::Check1,      Feld::Zinssatzänderungen, Feld::Pelmor};
    a.Seiten.Combo5Breite = 1332;
    a.Seiten.Trennlinienzeichen = 14;
    a.Seiten.TrennlinienBreite = 1212;
    a.Seiten.ChartKnöpfeLinks = 9120;
    a.Seiten.ExportOben = 120;
    a.Seiten.BerichtZurückOben = 240;
    a.Seiten.VorschauOben = 1200;

    a.Mandantenliste = "RatenhöheA";
    a.Datenpräfix = "RatendatenACB";
    a.Notizpräfix = "RatenhöheAR";
    for (std::vector<Feld>* felder : {&a.Schlitze, &a.Nullfelder})
        for (Feld& f : *felder)
            if (f == Feld::Betrag) f = Feld::Vwert;
    a.ZielUndAnfangNullPrüfen = true;
    // The limits act in the search, not against an instalment typed.
    a.SparratengrenzenPrüfen = false;
    a.EffzinsMerken = false;
    a.Ansichten = Ansichtswerte::Suchfenster();
    // The report's input list is the final-capital window's without the
    // instalment line (the instalment found shows only in the statement
    // rows), with the change in per cent written without a blank before its
    // sign, and with the target and its date after the dynamisation in place
    // of the end date after the crediting.
    using W = Eingabenwert;
    using B = Eingabenbedingung;
    std::vector<Eingabenzeile>& liste = a.Eingabenliste;
    liste.erase(Eingabenzeilezu(liste, Feld::Betrag));
    Eingabenzeilezu(liste, Feld::Delta)->Beschriftung = a.DeltaBeschriftung;
    Eingabenzeilezu(liste, Feld::Delta)->Anhang = "%";
    liste.erase(Eingabenzeilezu(liste, Feld::Enddatum));
    liste.insert(Eingabenzeilezu(liste, Feld::Voru), {{"Vermögensendwert", W::Feld, Feld::Vwert, "", 1, B::Immer},
                                                      {"am Datum", W::Feld, Feld::Enddatum, "", 0, B::Immer}});
    a.EinfachrechnerÖffnen = [] {
        Form5b::Rückkehr() = [] { Fenster::Instanz<Form94000>().Zeigen(); };
        Form5b::Öffnen();
    };
    const std::string lösung = a.Dateien.Lösung;
    a.Suche = [lösung](Sparplan& plan, const Auswertung& auswerten) {
        return Sparratensuche(plan, auswerten, lösung);
    };
    return a;
}

Form94000::Form94000() : Sparplanfenster(Beschreibung()) {}

}  // namespace voru
