#pragma once
// The effective-interest and capital calculator: a dated payment series, its
// effective annual rate by four methods, its present and final value with the
// amortisation dates, and the rate-sensitivity analysis. Six tabs over eleven
// panes; a pane is shown by bringing it to the front, so the selected tab and
// the pane in front can differ.

#include <cstdint>
#include <string>
#include <vector>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/rechnerfenster.h"
#include "calculators/common/rechnerrahmen.h"
#include "calculators/common/zahlungsbereich.h"
#include "platform/dialoge.h"
#include "platform/fenster.h"
#include "platform/liste.h"
#include "platform/registerleiste.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"
#include "platform/textfeld.h"
#include "platform/werkzeugleiste.h"

namespace voru {

class Berichtsvorschau;
class Liniendiagramm;
class Richtextfeld;

// Settings file of the default discount rate, its slot length, and the rate
// it gives when it holds none.
inline constexpr const char* kAllrounddatei = "Allrounddatenallgemein";
inline constexpr std::size_t kAllroundSchlitz = 100;
inline constexpr const char* kVoreinstellungZins = "10";

// The year-end table ends with a message beyond this many year ends.
inline constexpr int kBarwerttabelleHöchstzeilen = 310;

extern const char* const kZahlungenFehlenTab2Text;  // tab 2
extern const char* const kZahlungenFehlenText;      // present value and analysis
extern const char* const kNurEinVorzeichenText;     // tab 5
extern const char* const kZahlungsreiheZuLangText;  // year-end table
extern const char* const kNurEineZahlungText;       // charts
extern const char* const kUngültigeVoreinstellungText;  // settings file
extern const char* const kKeinTilgungsplanText;     // plan: no rate, search failed
extern const char* const kTilgungsplanZuLangText;   // plan: too many records

// The plan's files in the data folder: its flows, its statement and the
// summary of its years.
inline constexpr const char* kLösungszahlungsreiheR = "LösungszahlungsreiheR";
inline constexpr const char* kLösungstableau5R = "Lösungstableau5R";
inline constexpr const char* kKurztableau5R = "Kurztableau5R";

// What the analysis computes for one rate.
struct Analysezeile {
    double KumZahlungen = 0;
    double KumWert = 0;
    std::string StatAmortisation;
    std::string DynAmortisation;
    std::string DynAmortisationInterpoliert;
    std::string Jahre;  // empty when there is no interpolated date
    std::string Tage;
};

class Form61000 : public Rechnerfenster {
public:
    Form61000();
    ~Form61000() override;

    // ---- window shell ----------------------------------------------------
    Werkzeugleiste& Toolbar1;
    Bezeichnung& Label16;  // "Datei:"
    Bezeichnung& Projekt;
    Registerleiste& TabStrip1;
    Bereiche Frame;  // Frame(1) … Frame(11)

    // ---- pane 1: payments --------------------------------------------------
    Zahlungsbereich Zahlungen;
    Schaltfläche& Command2;  // "Ende"
    Schaltfläche& Pelmor;

    // ---- pane 2: effective rate --------------------------------------------
    Kombinationsfeld& Combo1;
    Bezeichnung& Effzins;
    Bezeichnung& Meld;
    Tabelle& Grid;
    Schaltfläche& Drucken;

    // ---- pane 3: notes -----------------------------------------------------
    Richtextfeld& RTZinsstaffel;
    Schaltfläche& Command6;  // "Drucken"
    Schaltfläche& Command7;  // "Zwischenablage"

    // ---- pane 4: present and final value -----------------------------------
    Textfeld& Abzins2;
    Bezeichnung& Label30;  // "Barwertdatum"
    Textfeld& BarwDatum;
    Bezeichnung& Label31;  // "Auswertung :"
    Kombinationsfeld& Combo7;
    Tabelle& Grid3;
    Rahmen& Frame1;
    Bezeichnung& DynAmor;
    Bezeichnung& StatAmor;
    Bezeichnung& Dynamorinterpoliert;
    Bezeichnung& Label13;  // "Barwert" or "Vermögensendwert"
    Bezeichnung& Label14;  // the total
    Bezeichnung& Label12;  // the verdict
    Schaltfläche& Command12;  // "Analyse"
    Schaltfläche& Grafik;
    Schaltfläche& Drucken1;

    // ---- pane 5: settings ----------------------------------------------------
    Textfeld& Abzins;
    Schaltfläche& Command8;  // "Speichern"

    // ---- pane 6: report preview ----------------------------------------------
    Kombinationsfeld& Combo18;
    Schaltfläche& Command9;   // "Export"
    Schaltfläche& Command10;  // "Zurück"
    Berichtsvorschau& VP;
    Berichtsausgabe Ausgabe{VP};

    // ---- pane 7: chart -------------------------------------------------------
    Liniendiagramm& Chart;
    Schaltfläche& Command11;  // "Drucken"
    Schaltfläche& Command5;   // "Zurück"

    // ---- pane 8: rate-sensitivity analysis -----------------------------------
    Textfeld& MiVoru;
    Kombinationsfeld& Combo2;
    Schaltfläche& Command13;  // "Berechnen"
    Tabelle& Grid4;
    Schaltfläche& Command14;  // "Drucken"
    Schaltfläche& Command15;  // "Zurück"
    Schaltfläche& Command16;  // "Grafik"

    // ---- pane 9: analysis chart ----------------------------------------------
    Liniendiagramm& Chart1;
    Schaltfläche& Command17;  // "Drucken"
    Schaltfläche& Command18;  // "Zurück"

    // ---- pane 10: interest-and-repayment plan --------------------------------
    Kombinationsfeld& Combo3;
    Kombinationsfeld& Combo4;
    Kombinationsfeld& Combo6;
    Bezeichnung& effzinssatz;
    Bezeichnung& nomzins;
    Tabelle& grid5;
    Schaltfläche& Command20;  // "Grafik"
    Schaltfläche& Command19;  // "Drucken"

    // ---- pane 11: present value at every year end ----------------------------
    Tabelle& grid6;
    Schaltfläche& Command21;  // "Zurück"

    // ---- window-level values -----------------------------------------------
    std::string Datenordner;
    std::int16_t FensterGeladen = 0;
    std::int16_t Registerindex = 0;
    std::int16_t Ansichtsnummer = 0;
    std::int16_t Berechnungsabbruch = 0;
    std::int16_t TilgungsplanVorhanden = 0;
    bool TilgungsplanMöglich = false;
    std::string Effektivzinstext;
    std::string Projektordner;
    std::string Projektname;
    double Nominalzins = 0;
    std::string Anfangsdatum;
    // What the valuation engine gave back last.
    struct Bewertungswerte {
        double Endwert = 0;
        double Barwert = 0;
        std::string Bezugsdatum;
        std::string Enddatum;
        std::string Meldung;
        std::string Stichtag;
    } Bewertung;
    // Counts the report and the charts read: the derivation grid (6 columns,
    // detail rows + 1), the valuation grid (8 columns, n + 1 rows, filled rows).
    std::int16_t Herleitungsspalten = 0;
    std::int16_t Herleitungszeilen = 0;
    std::int16_t Barwertspalten = 0;
    std::int16_t Barwertzeilen = 0;
    std::int16_t Barwertgefüllt = 0;
    // The plan view: 5 columns, the shown file's records + 1 rows, filled rows.
    std::int16_t Planspalten = 0;
    std::int16_t Planzeilen = 0;
    std::int16_t Plangefüllt = 0;

    // ---- shell ---------------------------------------------------------------
    void TabStrip1_Click();
    void Toolbar1_ButtonClick(const std::string& Key);
    void Einstellungen_Click();
    void Command8_Click();
    void Command2_Click();
    void Pelmor_Click();
    void Combo1_Click();
    void Combo7_Click();
    void Command5_Click();
    void Command10_Click();
    // False when the payment file could not be emptied (said so; the list
    // then shows what the file still holds).
    bool Neu_Click();

    // ---- projects --------------------------------------------------------------
    void Öffnen_Click();
    void Schnellspeich_Click();
    void Speich_Click();
    // Saves into the current project, asking for a file when there is none;
    // true when it saved.
    virtual bool Schnellspeichern();
    void wiederladen();
    // The file dialog's last choice; empty when the window has no project.
    Dateiwahl cd1;

    // ---- effective rate --------------------------------------------------------
    // false when the cash-flow file could not be written (reported).
    bool LösungsreiheSchreiben();
    void Effektivzinsberechnung();
    // false when the derivation failed: its message, no rows.
    bool Effektivzinstabelle();

    // ---- interest-and-repayment plan -------------------------------------------
    // Writes the plan's flows and whether they have both signs; false when
    // they could not be written (reported).
    bool LösungsreiheRSchreiben();
    void Tilgungsplanberechnung();
    void zinsstaffelanzeige1();
    void Zinsstaffelanzeige2();
    void Combo3_Click();
    void Combo4_Click();
    void Combo6_Click() { Combo4_Click(); }
    void Command20_Click();

    // ---- reports -----------------------------------------------------------------
    void Drucken1_Click();
    void Tabellenkopf();
    void VP_NewPage();
    void Command9_Click();
    void Exportieren();
    void Command6_Click();
    void Command7_Click();
    bool KopfWiederholen = false;

    // ---- present and final value ---------------------------------------------
    void Barwertanzeige();
    void Barwerttabelle();
    void Abzins2_LostFocus();
    void BarwDatum_LostFocus();

    // ---- analysis and charts -------------------------------------------------
    void Command12_Click();
    void Command13_Click();
    void Command15_Click();
    void Command16_Click();
    void Command18_Click();
    void Grafik_Click();
    void Command11_Click();
    void Command17_Click();
    void Command21_Click();
    // One rate of the analysis (per cent, taken by value: the table shows the
    // rate as given), of the present value (art 1) or the final value (2);
    // false when there are no payments (the message shown).
    bool Analysewerte(double Zinssatz, Analysezeile& Ergebnis, std::int16_t art);

protected:
    void Form_Load() override;
    bool EndeSpeichern() override;

private:
    // Present value (1) or final value (2) of the selected tab.
    std::int16_t Wertart() const;
    // The payments as a cash-flow file in date order, and which signs occur.
    bool ReiheSchreiben(const char* datei, bool& einzahlung, bool& auszahlung);
    // Sorts the payments and writes the flows of a rate; false when a step
    // failed (reported), and then no earlier rate stays on show.
    bool ZinsflüsseSchreiben();
    void PlanrasterVorbereiten();
    // The save dialog of "Speichern unter"; false when cancelled or failed.
    bool ProjektSpeichernUnter();
    // Saves the project of the marker whole or not at all (said so).
    bool ProjektSchreiben(const std::string& marker);
    // Loads the project when it is complete (copying its payments in when
    // opening); nothing changes otherwise.
    bool ProjektLaden(const std::string& marker, bool öffnen);
    void BerichteVerbinden();
    // Composes the report of Ansichtsnummer or the notes for the output
    // target; false when its working export file could not be written (said).
    bool BerichtErstellen();
    bool NotizenErstellen(int ziel);
    std::vector<std::string> Kopfzeilen() const;
    // The grid the report prints, with its row (caption row included) and
    // column counts; nullptr for no result.
    const Tabelle* Berichtsraster(int& zeilen, int& spalten) const;
    // The preview holds the notes rather than a result report.
    bool notizenGezeigt_ = false;
    // The caption row of a plan view; without a third text the rate header.
    void Plankopf(const char* spalte1, const char* spalte2, const char* spalte3);
    void Planzeile(int r, const std::string& datum, const std::string& zweite, const std::string& dritte,
                   double zinsen, double saldo);
    bool kombinationLäuft_ = false;
};

}  // namespace voru
