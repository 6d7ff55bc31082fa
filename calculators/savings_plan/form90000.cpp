/*
 * Describes the final-capital window as data: layout, Tab order, storage names, report lines and
 * the link to the simple calculator. The constructor passes this description to Sparplanfenster,
 * which holds the behaviour. Beschreibung returns a new object by value, so Form92000 can take it,
 * change some parts and leave this window as it is. The order and kind of several entries
 * therefore matter to that window too.
 */
#include "calculators/savings_plan/form90000.h"

#include "calculators/savings_plan/form4b.h"

namespace voru {

Sparplanart Form90000::Beschreibung() {
    Sparplanart a;
    a.Caption = "Endkapital Ratensparen";
    a.Reiter = {"Daten", "Berechnen", "Notizen", "Kurzberechnung (Einfachversion)"};
    a.MitAnfVermögen = true;
    a.MitBetrag = true;
    a.MitVwert = false;
    a.MitZinsänderungen = true;

    // Positions are left, top, width and height. Text fields end at 2520 + 1332 = 3852, so the
    // small buttons at 3840 sit right against them.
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
        {Feld::Voru, {kFeld, 5280, kText, kHoch}, "Nominalzinssatz"},
        {Feld::Zinssatzänderungen, {3840, 5280, 1932, 252}, ""},
        {Feld::Combo2, {kFeld, 5640, 4692, kListe}, "Verzinsungsmethode"},
        {Feld::Combo4, {kFeld, 6000, 1572, kListe}, "Zinsverrechnung"},
        {Feld::Enddatum, {kFeld, 6360, kText, kHoch}, "Berechnen bis Datum"},
        {Feld::Command3, {3840, 6360, 252, 372}, ""},
        {Feld::Command6, {7320, 5640, 1332, 372}, ""},
        {Feld::Speichern, {7320, 6000, 1332, 372}, ""},
        {Feld::Ende, {7320, 6360, 1332, 372}, ""},
        {Feld::Pelmor, {7320, 6720, 1572, 372}, ""},
    };
    // The frame fills the gap in the rows: it starts at 2760, below Check2, and ends at 2760 +
    // 2412 = 5172, above the row of Voru at 5280.
    a.Frameb = {120, 2760, 6252, 2412};
    // Anzahl to MinSparrate stand in the walk between Check2 and Voru although Datenseite gives
    // them no place. The three small buttons and Check1 are left out.
    a.Tabfolge = {Feld::Combo3,    Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1,   Feld::Betrag,
                  Feld::Combo1,    Feld::Check2,      Feld::Anzahl,   Feld::Delta,       Feld::Delta2,
                  Feld::Check3,    Feld::DynAnz,      Feld::Check4,   Feld::MaxSparrate, Feld::Check5,
                  Feld::MinSparrate, Feld::Voru,      Feld::Combo2,   Feld::Combo4,      Feld::Enddatum,
                  Feld::Command6,  Feld::Speichern,   Feld::Ende};

    // Form92000 replaces all three names, so the two windows do not work under the same ones.
    a.Mandantenliste = "VEWertDatenneu";
    a.Datenpräfix = "VEWertneu";
    a.Notizpräfix = "VEWertDatenneuR";
    // The position in this list is the slot, counted from 1: Voru at index 5 is slot 6, and
    // Form92000 puts its target at that index. Inserting or moving an entry would shift the slots
    // behind it and make that replacement hit another field.
    a.Schlitze = {Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1, Feld::Betrag,      Feld::Combo1,
                  Feld::Voru,        Feld::Combo2,   Feld::Combo4,    Feld::Enddatum,    Feld::Combo5,
                  Feld::Check1,      Feld::Check2,   Feld::Anzahl,    Feld::Delta,       Feld::Delta2,
                  Feld::DynAnz,      Feld::MaxSparrate, Feld::MinSparrate, Feld::Check3, Feld::Check4,
                  Feld::Check5};
    a.Nullfelder = {Feld::AnfVermögen, Feld::Betrag, Feld::Anzahl, Feld::Delta,
                    Feld::Delta2, Feld::DynAnz, Feld::MaxSparrate, Feld::MinSparrate};
    // The report's input list: label, value, appended text, kind, condition.
    using W = Eingabenwert;
    using B = Eingabenbedingung;
    // Form92000 edits this list by kind and source: it drops the W::Keiner row and the Voru row,
    // puts its target before Enddatum and adds the nominal rate after the W::Effektivzins row.
    // Rows that are not W::Feld carry {} as source, so the kind must be tested before the source
    // is compared.
    a.Eingabenliste = {
        {"Mandant", W::Feld, Feld::Combo3, "", 0, B::Immer},
        {"Anfangsvermögen", W::Feld, Feld::AnfVermögen, "", 1, B::Immer},
        {"am Datum", W::Feld, Feld::Anfdatum, "", 0, B::Immer},
        {"Datum nächste Sparrate", W::Feld, Feld::ratdatum1, "", 0, B::Immer},
        {"Höhe der Sparrate", W::Feld, Feld::Betrag, "", 1, B::Immer},
        {"Zahlungsweise", W::Feld, Feld::Combo1, "", 0, B::Immer},
        {"Dynamisierung der Zahlungen", W::Keiner, {}, "", 0, B::Dynamisierung},
        {"Dynamisierung jeweils nach ", W::Feld, Feld::Anzahl, " Zahlungen", 0, B::Dynamisierung},
        {"Veränderung des Zahlungsbetrages jeweils", W::Feld, Feld::Delta, " %", 0, B::Dynamisierung},
        {"Veränderung des Zahlungsbetrages jeweils", W::Feld, Feld::Delta2, " €", 0, B::Dynamisierung},
        {"Begrenzung der Anpassungen auf", W::Feld, Feld::DynAnz, "", 0, B::Stufenbegrenzung},
        {"Begrenzung der maximalen Sparrate: <=", W::Feld, Feld::MaxSparrate, "", 1, B::Höchstbegrenzung},
        {"Begrenzung der minimalen Sparrate: >=", W::Feld, Feld::MinSparrate, "", 1, B::Mindestbegrenzung},
        {"Nominalzinssatz", W::Feld, Feld::Voru, "", 1, B::Immer},
        {"Verzinsungsmethode", W::Feld, Feld::Combo2, "", 0, B::Immer},
        {"Zinsverrechnung", W::Feld, Feld::Combo4, "", 0, B::Immer},
        {"Berechnen bis Datum", W::Feld, Feld::Enddatum, "", 0, B::Immer},
        {"Effektivzinssatzberechnungsmethode", W::Feld, Feld::Combo5, "", 0, B::Effektivzins},
        {"Effektivzinssatz", W::Effektivzins, {}, " %", 0, B::Effektivzins},
        {"Gesamtzahlungssumme", W::Zahlungssumme, {}, "", 0, B::Immer},
        {"Gesamtzinsen", W::Zinssumme, {}, "", 0, B::Immer},
        {"Endvermögen", W::Endvermögen, {}, "", 0, B::Immer},
    };
    // The simple calculator of the fourth tab returns here.
    a.EinfachrechnerÖffnen = [] {
        // Set before the calculator opens, so that the way back is ready when it closes. The
        // lambda captures nothing and asks for the window when it runs, so no pointer to a window
        // closed meanwhile is kept.
        Form4b::Rückkehr() = [] { Fenster::Instanz<Form90000>().Zeigen(); };
        Form4b::Öffnen();
    };
    return a;
}

// Beschreibung is static, so it can be called here before the base exists.
Form90000::Form90000() : Sparplanfenster(Beschreibung()) {}

}  // namespace voru
