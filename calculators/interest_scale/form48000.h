#pragma once
// The interest-scale calculator: the interest statement of a current account
// from dated payments, rate conditions valid from dates and a crediting
// period. Six tabs over eight panes; the statement is computed when the tab
// "Zinsstaffel berechnen" is selected.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/rechnerfenster.h"
#include "calculators/common/rechnerrahmen.h"
#include "calculators/common/staffelansichten.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsbereich.h"
#include "engines/staffel.h"
#include "platform/dialoge.h"
#include "platform/fenster.h"
#include "platform/liste.h"
#include "platform/monatskalender.h"
#include "platform/optionsfelder.h"
#include "platform/registerleiste.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"
#include "platform/textfeld.h"
#include "platform/werkzeugleiste.h"

namespace voru {

class Berichtsvorschau;
class Liniendiagramm;
class Richtextfeld;

// Slot length of the settings file kZinsverrechnungsdatei.
inline constexpr std::size_t kZinsverrechnungSchlitz = 30;

class Form48000 : public Rechnerfenster {
public:
    Form48000();
    ~Form48000() override;

    // ---- window shell ----------------------------------------------------
    Werkzeugleiste& Toolbar1;
    Bezeichnung& Label16;  // "Datei:"
    Bezeichnung& Projekt;
    Registerleiste& TabStrip1;
    Bereiche Frame;  // Frame(1) … Frame(8)

    // ---- pane 1: payments --------------------------------------------------
    Zahlungsbereich Zahlungen;
    Schaltfläche& Command2;  // "Ende"
    Schaltfläche& Pelmor;
    Schaltfläche& Command6;  // "..." date picker
    Monatskalender& mview;

    // ---- pane 2: rate conditions -------------------------------------------
    Textfeld& Gültigdatum;
    Textfeld& Gutzins1;
    Textfeld& Gutzins2;
    Textfeld& Kreditzins1;
    Textfeld& Kreditzins2;
    Textfeld& Guthabenlinie;
    Textfeld& Kreditlinie;
    Rahmen& Frame1;
    Optionsfeldgruppe Option1;
    Listenfeld& List2;
    Schaltfläche& speichern2;
    Schaltfläche& Bearbeiten2;
    Schaltfläche& Löschen2;
    Schaltfläche& Änderungen;
    Schaltfläche& verwerfen2;

    // ---- pane 3: crediting settings ----------------------------------------
    Kombinationsfeld& Combo1;
    Textfeld& Kontodatum;
    Kombinationsfeld& Combo3;

    // ---- pane 4: results -----------------------------------------------------
    Tabelle& Grid;
    Kombinationsfeld& Combo4;
    Bezeichnung& Gesamtzahlungssumme;
    Bezeichnung& Geszins;
    Bezeichnung& EV;
    Schaltfläche& Grafik;
    Schaltfläche& Drucken;    // "Drucken 2"
    Listenfeld& List3;        // report buffer, never shown
    Schaltfläche& Command13;  // "Drucken"
    Schaltfläche& Command5;   // "Effektivzinssatz berechnen"
    Kombinationsfeld& Combo6;
    Bezeichnung& Label26;
    Bezeichnung& ezins;
    Bezeichnung& Label28;

    // ---- pane 5: notes -------------------------------------------------------
    Richtextfeld& RTZinsstaffel;
    Schaltfläche& Command9;   // "Drucken"
    Schaltfläche& Command10;  // "Zwischenablage"

    // ---- pane 6: chart -------------------------------------------------------
    Liniendiagramm& Chart;
    Schaltfläche& Command7;   // "Zurück"
    Schaltfläche& Command8;   // "Drucken"

    // ---- pane 7: print preview -----------------------------------------------
    Berichtsvorschau& VP;
    Kombinationsfeld& Combo18;
    Schaltfläche& Command12;  // "Export"
    Schaltfläche& Command11;  // "Zurück"
    // The output road of the preview (targets of Combo18).
    Berichtsausgabe Ausgabe{VP};

    // ---- pane 8: effective-rate derivation -----------------------------------
    Tabelle& Grid1;
    Bezeichnung& Label34;
    Bezeichnung& Effzisa;
    Schaltfläche& EffzinsDrucken;
    Schaltfläche& Command14;  // "Zurück"

    // ---- window-level values -----------------------------------------------
    std::string Datenordner;
    std::int16_t Eingabefehler = 0;
    std::int16_t Zweitzinsbasis = 0;
    std::int16_t Änderungsmodus = 0;
    // Totals of the short view (set by the statement views).
    double Zahlungssumme = 0;
    double Endstand = 0;
    double Zinssumme = 0;

    // ---- shell ---------------------------------------------------------------
    void TabStrip1_Click();
    void Toolbar1_ButtonClick(const std::string& Key);
    void Command2_Click();
    void Command6_Click();
    void mview_DateClick(const Datum& tag);
    void Pelmor_Click();
    void Command7_Click();
    void Command11_Click();
    void Command14_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // ---- projects (Datei menu) -----------------------------------------------
    // False when the work files could not be emptied: that is reported, and
    // the lists show what the files still hold.
    bool Neu_Click();
    void Öffnen_Click();
    void Schnellspeich_Click();
    void Speich_Click();
    // Saves into the current project (asking for a file when there is none);
    // true when the project was saved, false when the dialog was cancelled or
    // the save failed. "Ende" answered with "Ja" leaves only after a save.
    virtual bool Schnellspeichern();

    // ---- rate conditions -----------------------------------------------------
    void NeuSchreiben2();
    void ZinszeileAnzeigen();
    void ZinseingabePrüfen(std::int16_t& Übernahme);
    // Sorts the condition file by date and rebuilds List2; false when it failed.
    bool ZinsdatenSortieren();
    void Markiert3();
    void speichern2_Click();
    void Bearbeiten2_Click();
    void Änderungen_Click();
    void verwerfen2_Click();
    void Löschen2_Click();
    void Zinsfeld_Change(Textfeld& feld);
    void Option1_Click(int Index);

    // ---- statement run -------------------------------------------------------
    void Zinsstaffelberechnung();
    void rechenok2();
    // Payments and rate conditions both present; otherwise the message, the
    // tab concerned and Eingabefehler := 1.
    bool EingabedateienPrüfen();
    void zinsdatumszahlungsreihe();
    void dateienmischen();
    void rechnenok();

    // ---- statement views -----------------------------------------------------
    void Combo4_Click();
    void Lösungsanzeige2();
    void Lösungsanzeige();
    void Lösungsanzeige3();
    void Lösungsanzeige4();

    // ---- statement views, chart, effective rate, text report ----------------
    // Records of "Lösungsdatei" when the last view was built; the grid has one
    // row more.
    std::int16_t Satzanzahl() const { return satzanzahl_; }
    // Records of a statement file (the same name as the window value would
    // hide it from the other procedures of the window).
    static long Satzanzahl(const std::string& datei);
    std::int16_t Kurzformzeilen = 0;   // rows the short view filled
    std::int16_t Anzeigezeilen = 0;    // data rows of Grid for the printed report
    void Grafik_Click();

    void Command5_Click();
    // False when the cash flows could not be written whole (reported).
    bool LösungszahlungsreiheErstellen();
    // Removes the sixth tab and the derivation of the statement computed
    // last, which a new statement run makes stale.
    void EffektivzinsVergessen();
    void EffektivzinsHerleitungAnzeigen();
    // What the valuation engine gave back last; the window keeps it between calls.
    std::string Effektivzinstext;
    struct Bewertungswerte {
        double Endwert = 0;
        double Barwert = 0;
        std::string Bezugsdatum;
        std::string Enddatum;
        std::string Meldung;
        std::string Stichtag;
    } Bewertung;
    std::int16_t Herleitungszeilen = 0;  // detail rows of Grid1

    void Drucken_Click();

    // ---- projects and the printed report -----------------------------------
    // The project dialog keeps its file name between uses: the current
    // project file (empty: no project).
    Dateiwahl cd1;
    std::string Projektordner;  // folder of the project files, ending in "/"
    std::string Projektname;    // the project file's name without ".ZiS"
    // Loads the project just saved back into the window.
    void wiederladen();

    // The lines of the input block (at most kEingabezeilenHöchstzahl).
    std::vector<std::string> Eingabezeilen;
    std::int16_t Eingabezeilenzahl = 0;
    std::int16_t Tabellenart = 0;   // caption: 1 statement, 2 effective-rate derivation
    bool KopfWiederholen = false;   // while a table is laid out over the pages
    std::int16_t Berichtsspalten = 0;
    void Eingabenliste();
    void Command13_Click();
    void Tabellenkopf();
    void VP_NewPage();
    void Command12_Click();
    void Exportieren();
    void EffzinsDrucken_Click();

    // Settings file: slots 1 to 3 from Combo1, Kontodatum and Combo3.
    void EinstellungenSchreiben();

protected:
    void Form_Load() override;
    void EndeVorbereiten() override;
    bool EndeSpeichern() override;

private:
    void ZinsfelderLeeren();
    Staffelsatz Zinssatz(const Staffelsatz& vorlage) const;

    // The record "Bearbeiten" loaded on the rate pane.
    std::optional<GeladenerSatz> zinsGeladen_;
    bool kalenderFürBegdatum_ = false;

    // ---- statement views ----
    // Detail view 1, 2 or 3.
    void Detailansicht(int ansicht);
    // The records of "Lösungsdatei" for a view: those the run has just
    // computed, handed on once, else as the file holds them.
    Staffelzeilen Lösungssätze();
    std::optional<Staffelzeilen> berechnet_;
    std::int16_t satzanzahl_ = 0;

    // ---- projects and the printed report ----
    void BerichteVerbinden();
    // The save dialog of "Speichern unter"; false when cancelled or failed.
    bool ProjektSpeichernUnter();
    // Writes all files of a project, or none of them.
    bool ProjektSchreiben(const std::string& marker, const std::string& markerzeile);
    // Loads a project when it is complete; nothing is replaced otherwise.
    bool ProjektLaden(const std::string& marker, bool notizschrift);
    // Composes the statement report; false when it or its export file failed.
    bool BerichtErstellen();
};

// The input block of the report holds at most this many lines.
inline constexpr int kEingabezeilenHöchstzahl = 400;

}  // namespace voru
