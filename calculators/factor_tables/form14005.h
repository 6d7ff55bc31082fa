#pragma once
// The tables window of financial mathematics: the six factors of compound
// interest as a table over years and rates (tab 1) or as a single value
// applied to an amount with an explanatory sentence (tab 2), the settings file
// "Fintabellen", and the two printed reports with their output targets. A tab
// switch computes nothing: each tab has its own "Berechnen".

#include <cstdint>
#include <string>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/rechnerfenster.h"
#include "platform/fenster.h"
#include "platform/liste.h"
#include "platform/registerleiste.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"
#include "platform/textfeld.h"

namespace voru {

class Berichtsvorschau;

// The settings file and its slot length; 13 slots.
inline constexpr const char* kFintabellen = "Fintabellen";
inline constexpr std::size_t kFintabellenSchlitz = 300;
// Said once when the settings hold values that their controls cannot take.
extern const char* const kUngültigeEinstellungenText;

class Form14005 : public Rechnerfenster {
public:
    Form14005();
    ~Form14005() override;

    Registerleiste& TabStrip1;
    Bereiche Frame;  // Frame(1) table, Frame(2) single value, Frame(3) print preview

    // ---- pane 1: the factor table
    Kombinationsfeld& Combo1;  // factor kind
    Kombinationsfeld& Combo2;  // rate step
    Textfeld& Pro1;
    Textfeld& Pro2;
    Textfeld& J1;
    Textfeld& J2;
    Bezeichnung& Label10;      // "Zahlungsweise"
    Kombinationsfeld& Combo3;  // payments a year
    Kombinationsfeld& Combo4;  // in arrears / in advance
    Schaltfläche& Command1;    // "Berechnen"
    Schaltfläche& Command8;    // "Drucken"
    Schaltfläche& Command3;    // "Speichern"
    Schaltfläche& Command2;    // "Ende"
    Schaltfläche& Pelmor;
    Bezeichnung& Erklärung;
    Tabelle& Grid;

    // ---- pane 2: the single value
    Kombinationsfeld& Combo7;  // factor kind
    Textfeld& Voru2;
    Textfeld& Jahre2;
    Textfeld& Betrag2;
    Bezeichnung& Label13;      // "Zahlungsweise"
    Kombinationsfeld& Combo6;  // payments a year
    Kombinationsfeld& Combo5;  // in arrears / in advance
    Schaltfläche& Berechnen2;
    Schaltfläche& Command4;    // "Drucken"
    Bezeichnung& Ergebnis;
    Bezeichnung& Erklärung3;
    Bezeichnung& Erklärung4;

    // ---- pane 3: the print preview
    Berichtsvorschau& VP;
    Rahmen& Frame4;            // holds the target list and "Export"
    Kombinationsfeld& Combo18;
    Schaltfläche& Command9;    // "Export"
    Schaltfläche& Command10;   // "Zurück"

    // ---- window values
    std::string Datenordner;
    std::int16_t Zahlungen = 12;
    double ZinsanteilVorschüssig = 6.5;
    double ZinsanteilNachschüssig = 5.5;
    double Zinsanteil = 0;
    double Schrittweite = 0.1;
    // The counts of the last table as computed (Spalten may have a fraction).
    double Zeilen = 0;
    double Spalten = 0;
    // Rows and columns of the table report: r + 1 and min(c + 1, 6). Wider
    // than 16 bits, since a table of 32767 years has 32768 rows.
    int Druckzeilen = 0;
    int Druckspalten = 0;
    std::int16_t Prüffehler = 0;
    // Set while the body of the factor table is laid out, so that every new
    // page starts with its caption row.
    bool TabelleImDruck = false;

    // ---- the window, inputs and settings
    void Command2_Click();
    void Command3_Click();
    void Pelmor_Click();
    void Einstellungenladen();
    // False when the file could not be written (said so).
    virtual bool Einstellungenspeichern();

    // ---- formulas, table and single value
    void Combo1_Click();
    void Combo7_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo6_Click();
    void Command1_Click();
    void Berechnen2_Click();
    void TabellenPrüfung();
    void EinzelwertPrüfung();
    void Tabellenberechnung();
    // False when the value was refused (said so); the last result stays.
    bool Einzelwertberechnung();
    void TabStrip1_Click();

    // ---- printing and export
    void Command8_Click();
    void Command4_Click();
    void Tabellenkopf();
    void VP_NewPage();
    void Command9_Click();
    void Exportieren();
    void Command10_Click();

    // The output road of the preview (targets of Combo18).
    Berichtsausgabe Ausgabe;

protected:
    void Form_Load() override;
    // "Ja" of "Speichern ?" leaves only after a save that succeeded.
    bool EndeSpeichern() override { return Einstellungenspeichern(); }

private:
    // The factor table report; false when it or its export file failed.
    bool TabellenberichtErstellen();
    void Zahlungsweise(const Kombinationsfeld& liste);
    void FaktorartGewählt(const Kombinationsfeld& liste, Bezeichnung& label, Kombinationsfeld& häufigkeit,
                          Kombinationsfeld& zeitpunkt, Bezeichnung& erklärung);
};

}  // namespace voru
