#include "calculators/savings_plan/form96000.h"

#include <cmath>

#include "calculators/savings_plan/form8b.h"
#include "calculators/savings_plan/form90000.h"
#include "engines/eingabe.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"

namespace voru {

namespace {

// The checks after the initial-capital date, in their order.
std::optional<Prüfbefund> Prüfen(Sparplanfenster& f) {
    if (Zeichenanzahl(f.Anfdatum.Text()) < 3) return Prüfbefund{"Bitte das Anfangsdatum eingeben", Feld::Anfdatum};
    if (f.Vwert.Text().empty()) return Prüfbefund{"Bitte das Endvermögen eingeben", Feld::Vwert};
    if (f.Voru.Text().empty()) return Prüfbefund{"Bitte den Zinssatz eingeben", Feld::Voru};
    if (Feldtag(f.ratdatum1) < Feldtag(f.Anfdatum))
        return Prüfbefund{"Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
                          Feld::ratdatum1};
    if (Feldzahl(f.AnfVermögen) > Feldzahl(f.Vwert))
        return Prüfbefund{"Das Endvermögen darf nicht kleiner als das Anfangsvermögen sein.", Feld::Vwert};
    return std::nullopt;
}

Suchergebnis Suchausgang(const Dauerergebnis& d) {
    Suchergebnis e;
    switch (d.Ausgang) {
        case Dauerergebnis::Art::Lösung: break;
        // A search that finds no day ends as a failed run does: the common
        // input-error message and tab 1.
        case Dauerergebnis::Art::Abbruch: Fehler(Fehlerart::UnzulässigerAufruf, "Anspardauer: " + d.Grund);
        case Dauerergebnis::Art::Verweigert:
            e.Ausgang = Suchergebnis::Art::Verweigert;
            e.Verweigerung = d.Verweigerung;
            break;
    }
    return e;
}

}  // namespace

Sparplanart Form96000::Beschreibung() {
    Sparplanart a = Form90000::Beschreibung();
    a.Caption = "Anspardauer beim Ratensparen";
    a.MitVwert = true;
    a.MitZinsänderungen = false;
    a.DeltaMitEinheit = true;
    a.BeträgeDezimal = true;
    a.DeltaBeschriftung = "Veränderung des Zahlungsbetrages";

    constexpr int kFeld = 2520, kText = 1332, kHoch = 288, kListe = 315;
    a.Datenseite = {
        {Feld::Combo3, {kFeld, 360, 2652, kListe}, "Mandant"},
        {Feld::AnfVermögen, {kFeld, 720, kText, kHoch}, "Anfangsvermögen"},
        {Feld::Anfdatum, {kFeld, 1080, kText, kHoch}, "am Datum"},
        {Feld::Command1, {3840, 1080, 252, 372}, ""},
        {Feld::ratdatum1, {kFeld, 1440, kText, kHoch}, "Datum nächste Sparrate"},
        {Feld::Command2, {3840, 1440, 252, 372}, ""},
        {Feld::Check1, {4320, 1500, 3852, 252}, ""},
        {Feld::Betrag, {kFeld, 1800, kText, kHoch}, "Höhe der Sparrate"},
        {Feld::Combo1, {kFeld, 2160, 1932, kListe}, "Zahlungsweise"},
        {Feld::Check2, {240, 2520, 3612, 252}, ""},
        // In the dynamisation group, beside Delta.
        {Feld::Command6, {4440, 570, 492, 330}, ""},
        {Feld::Voru, {kFeld, 3960, kText, kHoch}, "Nominalzinssatz"},
        {Feld::Combo2, {kFeld, 4320, 4692, kListe}, "Verzinsungsmethode"},
        {Feld::Combo4, {kFeld, 4680, 1572, kListe}, "Zinsverrechnung"},
        {Feld::Vwert, {kFeld, 5040, kText, kHoch}, "Endvermögen"},
        {Feld::Speichern, {7320, 4680, 1332, 372}, ""},
        {Feld::Ende, {7320, 5040, 1332, 372}, ""},
    };
    a.Frameb = {120, 2760, 6252, 1020};
    // The calendar buttons and Check1 follow Ende.
    a.Tabfolge = {Feld::Combo3, Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1, Feld::Betrag,
                  Feld::Combo1, Feld::Check2,      Feld::Anzahl,   Feld::Delta,     Feld::Command6,
                  Feld::Voru,   Feld::Combo2,      Feld::Combo4,   Feld::Vwert,     Feld::Speichern,
                  Feld::Ende};
    a.Dynamisierungsgruppe = Abschaltung::Sperren;
    a.Monatsendoption = Abschaltung::Sperren;
    a.Effektivzinsanzeige = Abschaltung::Sperren;

    a.Mandantenliste = "Anspdauerdatenneu";
    a.Datenpräfix = "Anspdauerneu";
    a.Notizpräfix = "AnspdauerdatenneuR";
    a.Schlitze = {Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1, Feld::Betrag, Feld::Combo1,
                  Feld::Voru,        Feld::Combo2,   Feld::Combo4,    Feld::Vwert,  Feld::Combo5,
                  Feld::Check1,      Feld::Check2,   Feld::Anzahl,    Feld::Delta,  Feld::Command6};
    a.Nullfelder = {Feld::AnfVermögen, Feld::Betrag, Feld::Delta, Feld::Anzahl};
    a.Prüfschritte = Prüfen;
    // The effective rate waits for its button; a new method does not
    // recompute it.
    a.EffzinsNachBerechnung = false;
    a.EffzinsMerken = false;

    // The views: the yield window's, every payment row "Zahlung", the
    // credited interest of the detail views as plain numbers.
    a.KurzformOhneKonditionen = true;
    a.Ansichten.Rasterzugabe = 25;
    a.Ansichten.Gutschrift[2] = Gutschriftform::Allgemein;
    a.Ansichten.Gutschrift[3] = Gutschriftform::Allgemein;
    a.Ansichten.Zahlungstext = "Zahlung";

    a.Suche = [dateien = a.Dateien](Sparplan& plan, const Auswertung&) {
        return Suchausgang(Anspardauersuche(plan, dateien));
    };
    // The simple saving-duration calculator of the fourth tab returns here.
    a.EinfachrechnerÖffnen = [] {
        Form8b::Rückkehr() = [] { Fenster::Instanz<Form96000>().Zeigen(); };
        Form8b::Öffnen();
    };
    return a;
}

Form96000::Form96000() : Sparplanfenster(Beschreibung()), Kalenderfeld(Datumsfeld) {
    for (Textfeld* feld : {&Anfdatum, &ratdatum1}) {
        QObject::connect(feld, &Textfeld::KeyPress,
                         [this](std::int16_t& KeyAscii, Folgeaktion&) { LetzteTaste = KeyAscii; });
        QObject::connect(feld, &Textfeld::Change, [this, feld] { DatumFormatieren(*feld, LetzteTaste); });
    }
}

}  // namespace voru
