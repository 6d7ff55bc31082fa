#include "calculators/savings_plan/form94000.h"

#include "calculators/savings_plan/form5b.h"
#include "calculators/savings_plan/form90000.h"
#include "calculators/savings_plan/sparplansuche.h"
#include "engines/berichtszeile.h"
#include "engines/zahlen.h"

namespace voru {

Sparplanart Form94000::Beschreibung(Form94000* fenster) {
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
    a.EinfachrechnerÖffnen = [] {
        Form5b::Rückkehr() = [] { Fenster::Instanz<Form94000>().Zeigen(); };
        Form5b::Öffnen();
    };
    const std::string lösung = a.Dateien.Lösung;
    a.Suche = [fenster, lösung](Sparplan& plan, const Auswertung& auswerten) {
        return Sparratensuche(plan, auswerten, lösung, fenster ? fenster->Sparrate() : 0.0);
    };
    return a;
}

Form94000::Form94000() : Sparplanfenster(Beschreibung(this)) {}

// ---- the report's input list --------------------------------------------------------

std::vector<std::string> Eingabenliste(const std::vector<Eingabezeile>& zeilen, Sparplanfenster& f) {
    std::vector<std::string> liste;
    for (const Eingabezeile& z : zeilen) {
        if (z.Vorhanden && !z.Vorhanden(f)) continue;
        std::string zeile;
        if (z.Wert) {
            std::string wert = z.Wert(f);
            ZeileFormatieren(60, 53, z.Bezeichnung, wert, 2, z.Art, zeile);
        } else {
            zeile = z.Bezeichnung;
        }
        liste.push_back(Beschneiden(zeile));
    }
    return liste;
}

namespace {

using Wertquelle = std::function<std::string(Sparplanfenster&)>;
using Bedingung = std::function<bool(Sparplanfenster&)>;

Wertquelle Text(Feld feld, std::string dahinter = "") {
    return [feld, dahinter](Sparplanfenster& f) { return dynamic_cast<Textfeld&>(f.Element(feld)).Text() + dahinter; };
}
Wertquelle Liste(Feld feld) {
    return [feld](Sparplanfenster& f) { return dynamic_cast<Kombinationsfeld&>(f.Element(feld)).Text(); };
}
bool Angekreuzt(Sparplanfenster& f, Feld feld) { return dynamic_cast<Kontrollkästchen&>(f.Element(feld)).Value() == 1; }
bool Dynamisch(Sparplanfenster& f) { return Angekreuzt(f, Feld::Check2); }
Bedingung DynamischMit(Feld kasten) {
    return [kasten](Sparplanfenster& f) { return Dynamisch(f) && Angekreuzt(f, kasten); };
}
bool EffzinsSichtbar(Sparplanfenster& f) { return f.ezins.Visible(); }

}  // namespace

std::vector<Eingabezeile> EingabezeilenAbZahlungsweise() {
    return {
        {"Zahlungsweise", Liste(Feld::Combo1), 0, {}},
        {"Dynamisierung der Zahlungen", {}, 0, Dynamisch},
        {"Dynamisierung jeweils nach ", Text(Feld::Anzahl, " Zahlungen"), 0, Dynamisch},
        {"Veränderung des Zahlungsbetrages", Text(Feld::Delta, "%"), 0, Dynamisch},
        {"Veränderung des Zahlungsbetrages jeweils", Text(Feld::Delta2, " €"), 0, Dynamisch},
        {"Begrenzung der Anpassungen auf", Text(Feld::DynAnz), 0, DynamischMit(Feld::Check3)},
        {"Begrenzung der maximalen Sparrate: <=", Text(Feld::MaxSparrate), 1,
         DynamischMit(Feld::Check4)},
        {"Begrenzung der minimalen Sparrate: >=", Text(Feld::MinSparrate), 1,
         DynamischMit(Feld::Check5)},
        {"Vermögensendwert", Text(Feld::Vwert), 1, {}},
        {"am Datum", Text(Feld::Enddatum), 0, {}},
        {"Nominalzinssatz", Text(Feld::Voru), 1, {}},
        {"Verzinsungsmethode", Liste(Feld::Combo2), 0, {}},
        {"Zinsverrechnung", Liste(Feld::Combo4), 0, {}},
        {"Effektivzinssatzberechnungsmethode", Liste(Feld::Combo5), 0, EffzinsSichtbar},
        {"Effektivzinssatz", [](Sparplanfenster& f) { return f.ezins.Caption() + " %"; }, 0, EffzinsSichtbar},
        {"Gesamtzahlungssumme", [](Sparplanfenster& f) { return f.Gesamtzahlungssumme.Caption(); }, 0, {}},
        {"Gesamtzinsen", [](Sparplanfenster& f) { return f.Geszins.Caption(); }, 0, {}},
        {"Endvermögen", [](Sparplanfenster& f) { return f.EV.Caption(); }, 0, {}},
    };
}

std::vector<Eingabezeile> Sparrateneingabezeilen() {
    std::vector<Eingabezeile> zeilen = {
        {"Mandant", Liste(Feld::Combo3), 0, {}},
        {"Anfangsvermögen", Text(Feld::AnfVermögen), 1, {}},
        {"am Datum", Text(Feld::Anfdatum), 0, {}},
        {"Datum nächste Sparrate", Text(Feld::ratdatum1), 0, {}},
    };
    for (Eingabezeile& z : EingabezeilenAbZahlungsweise()) zeilen.push_back(std::move(z));
    return zeilen;
}

}  // namespace voru
