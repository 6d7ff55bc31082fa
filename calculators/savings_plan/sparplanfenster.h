#pragma once
// The detailed savings-plan window that the final-capital, savings-rate,
// initial-capital, yield and saving-duration calculators share: six pages over
// a tab strip (data, results, notes, chart, report preview, rate changes), 100
// named data sets with notes, the inputs with their key rules and check, the
// rate-change editor and the statement run. What a window changes is data and
// small hooks of its Sparplanart; each calculator is a subclass that passes its
// own description.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/rechnerfenster.h"
#include "calculators/common/rechnerrahmen.h"
#include "calculators/savings_plan/sparplan.h"
#include "calculators/savings_plan/sparplan_ansichten.h"
#include "engines/wertdatei.h"
#include "platform/fenster.h"
#include "platform/liste.h"
#include "platform/monatskalender.h"
#include "platform/optionsfelder.h"
#include "platform/registerleiste.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"
#include "platform/textfeld.h"

namespace voru {

class Berichtsvorschau;
class Liniendiagramm;
class Richtextfeld;

extern const char* const kNeuUnbenannt;
extern const char* const kUngültigerDatensatzText;
extern const char* const kDatensatzFehlerText;
// The searching windows' message when no value reaches the target.
extern const char* const kKeineLösungText;

// The controls of the data page that the descriptions name (layout, tab
// order, data-set slots, fields filled with "0").
enum class Feld {
    Combo3, AnfVermögen, Anfdatum, ratdatum1, Betrag, Combo1, Check1, Check2,
    Anzahl, Delta, Delta2, Check3, DynAnz, Check4, MaxSparrate, Check5, MinSparrate,
    Vwert, Voru, Combo2, Combo4, Combo5, Enddatum,
    Command1, Command2, Command3, Command6, Speichern, Ende, Pelmor, Zinssatzänderungen,
};

// A place on a page, in twips relative to the page.
struct Platz {
    int Links = 0, Oben = 0, Breite = 0, Höhe = 0;
};

// A control of the data page with its place and, where it has one, the
// caption at the left edge of its row.
struct Datenfeld {
    Feld Element;
    Platz Ort;
    std::string Beschriftung;  // empty: none
};

// How a window withdraws the dynamisation group and the month-end option.
enum class Abschaltung { Verbergen, Sperren };

// What the search of a searching window found: a value whose statement is in
// the work files, none (the window says so, tab 1), or a run that the merge
// refused (its message, tab 1).
struct Suchergebnis {
    enum class Art { Lösung, KeineLösung, Verweigert } Ausgang = Art::Lösung;
    Laufergebnis Verweigerung = Laufergebnis::Fertig;
    // KeineLösung: the window's own message (empty: the instalment-limit one).
    std::string Meldung;
    // Lösung: rates the search found, shown in place of recomputing the
    // effective rate from the statement.
    std::optional<double> Effektivzins, Nominalzins;
};
// A check of the input check that failed: its message and the field that
// gets the focus.
struct Prüfbefund {
    std::string Text;
    Feld Element;
};
class Sparplanfenster;

// One evaluation of a trial plan: the statement run over the work files.
using Auswertung = std::function<Laufergebnis(const Sparplan&)>;

struct Sparplanart {
    std::string Caption;
    int Hilfekontext = 13;
    std::vector<std::string> Reiter;  // captions of the tabs, in order

    // Which inputs the window has; the others are neither shown nor reachable.
    bool MitAnfVermögen = true;
    bool MitBetrag = true;
    bool MitVwert = false;
    bool MitZinsänderungen = true;  // the editor, its button and marker
    bool MitZinssatz = true;        // the nominal rate Voru

    // The data page: every control with its place and caption, the
    // dynamisation group, the tab order.
    std::vector<Datenfeld> Datenseite;
    Platz Frameb;
    std::string DeltaBeschriftung = "Veränderung des Zahlungsbetrages jeweils";
    std::vector<Feld> Tabfolge;
    Abschaltung Dynamisierungsgruppe = Abschaltung::Verbergen;
    Abschaltung Monatsendoption = Abschaltung::Verbergen;
    Abschaltung Effektivzinsanzeige = Abschaltung::Verbergen;
    // The calendar of the end date opens this far above its button.
    int KalenderEndeVersatz = 1100;
    // Whether a "..." button first sets the calendar to today; otherwise a
    // field without a whole date leaves it at the date it showed before.
    bool KalenderAufHeute = true;

    // Other pages: what the sister windows place differently.
    struct Seitenmaße {
        int Combo5Breite = 1692;
        int Trennlinienzeichen = 20;   // the rule of equal signs under the totals
        int TrennlinienBreite = 1692;
        int ChartKnöpfeLinks = 9240;   // "zurück"; "Drucken" 840 to its right
        int ExportOben = 360;          // the box with the export list
        int BerichtZurückOben = 480;
        int VorschauOben = 1320;
        int BereichOben = 450;   // the pages over the tab strip
        int BereichHöhe = 7550;
    } Seiten;

    // Data sets: the list file, the prefixes of the data and notes files, and
    // the control of each slot from 1 on (the rate-change rows follow when the
    // window has the editor).
    std::string Mandantenliste;
    std::string Datenpräfix;
    std::string Notizpräfix;
    std::vector<Feld> Schlitze;

    // The input check: fields that an empty text fills with "0", in order;
    // whether an initial capital of 0 takes the first instalment's date;
    // whether a target and an initial capital both 0 are refused; whether the
    // limits are compared with the instalment.
    std::vector<Feld> Nullfelder;
    bool AnfdatumNachRatdatum = true;
    bool ZielUndAnfangNullPrüfen = false;
    bool SparratengrenzenPrüfen = true;

    // Whether computing the effective rate lets a new method choice recompute
    // it (the searching windows leave that to a successful search).
    bool EffzinsMerken = true;

    // Tab 4: opens the window's simple calculator (empty: none yet).
    std::function<void()> EinfachrechnerÖffnen;
    // Tab 2 of a searching window: finds its value by evaluating trial plans
    // (setting the value it seeks in the copy it passes); the plan it leaves
    // is the one whose statement stands in the work files. Empty: one plain
    // run of the plan as the fields give it.
    std::function<Suchergebnis(Sparplan& plan, const Auswertung& auswerten)> Suche;
    // The window's work files.
    Arbeitsdateien Dateien;

    // Views, chart and report: grid widths, interest-credit forms, report
    // widths; and the lines of the report's input list, in order.
    Ansichtswerte Ansichten;
    std::vector<Eingabenzeile> Eingabenliste;
    // The yield window: the check enables the effective rate it computes
    // itself, refuses an empty target with this text (empty: no such test),
    // the results show the nominal rate under it, and "Kurzform" leaves out
    // the condition records.
    bool PrüfungZeigtEffzins = false;
    std::string ZielLeerText;
    bool MitNominalzins = false;
    bool KurzformOhneKonditionen = false;
    // The saving-duration window: Command6 is the unit of Delta ("%" or "€",
    // toggled, stored as its caption) in place of "Berechnen", and the
    // dynamisation has only Anzahl and Delta; the amounts and the target take
    // the unsigned decimal filter; the checks after the initial-capital date
    // are its own (the first that fails, none: passed).
    bool DeltaMitEinheit = false;
    bool BeträgeDezimal = false;
    std::function<std::optional<Prüfbefund>(Sparplanfenster&)> Prüfschritte;
    // Whether a calculation computes the effective rate of its statement.
    bool EffzinsNachBerechnung = true;
    // Runs after a view (0 "Kurzform" to 3) has filled the grid.
    std::function<void(Sparplanfenster&, int ansicht)> NachAnsicht;
};

// The value of a field's text as a number or as a day number; a text that
// is neither fails with a type mismatch.
double Feldzahl(const Textfeld& feld);
long Feldtag(const Textfeld& feld);

class Sparplanfenster : public Rechnerfenster {
public:
    explicit Sparplanfenster(Sparplanart art);
    ~Sparplanfenster() override;

    const Sparplanart& Art() const { return art_; }

    Registerleiste& TabStrip1;
    Bereiche Frame;  // Frame(1) … Frame(6)

    // ---- page 1: data
    Kombinationsfeld& Combo3;
    Textfeld& AnfVermögen;
    Textfeld& Anfdatum;
    Schaltfläche& Command1;
    Textfeld& ratdatum1;
    Schaltfläche& Command2;
    Kontrollkästchen& Check1;
    Textfeld& Betrag;
    Kombinationsfeld& Combo1;
    Kontrollkästchen& Check2;
    Rahmen& Frameb;
    Textfeld& Anzahl;
    Textfeld& Delta;
    Textfeld& Delta2;
    Kontrollkästchen& Check3;
    Textfeld& DynAnz;
    Kontrollkästchen& Check4;
    Textfeld& MaxSparrate;
    Kontrollkästchen& Check5;
    Textfeld& MinSparrate;
    Textfeld& Vwert;
    Textfeld& Voru;
    Schaltfläche& Zinssatzänderungen;
    Bezeichnung& Image1;  // the marker of entered rate changes
    Kombinationsfeld& Combo2;
    Kombinationsfeld& Combo4;
    Textfeld& Enddatum;
    Schaltfläche& Command3;
    Schaltfläche& Command6;  // "Berechnen"
    Schaltfläche& Speichern;
    Schaltfläche& Ende;
    Schaltfläche& Pelmor;
    Monatskalender& mview;

    // ---- page 2: results
    Bezeichnung& Label13;
    Kombinationsfeld& Combo6;
    Tabelle& Grid;
    Schaltfläche& Effzins;
    Schaltfläche& Command8;  // "Drucken"
    Schaltfläche& Command4;  // "Grafik"
    Bezeichnung& Label11;
    Kombinationsfeld& Combo5;
    Bezeichnung& Label12;
    Bezeichnung& ezins;
    Bezeichnung& Gesamtzahlungssumme;
    Bezeichnung& Geszins;
    Bezeichnung& Label18;
    Bezeichnung& EV;
    Listenfeld& List3;
    Bezeichnung& Nzins;  // the nominal rate a search found (shown with MitNominalzins)

    // ---- page 3: notes
    Richtextfeld& RT;

    // ---- page 4: chart
    Liniendiagramm& Chart;
    Schaltfläche& Command5;  // "zurück"
    Schaltfläche& Command7;  // "Drucken"

    // ---- page 5: report preview
    Rahmen& Frame6;
    Kombinationsfeld& Combo18;
    Schaltfläche& Command9;   // "Export"
    Schaltfläche& Command10;  // "Zurück"
    Berichtsvorschau& VP;

    // ---- page 6: rate changes (rows 1 to 40; element 0 is unused)
    static constexpr int kZinsänderungszeilen = 40;
    std::array<Textfeld*, kZinsänderungszeilen + 1> VoruWDAt{};
    std::array<Textfeld*, kZinsänderungszeilen + 1> Zinsbetrag{};
    Schaltfläche& Command13;  // "Zurück"
    Schaltfläche& Datumsortier;

    // ---- window values
    std::int16_t Zahlungsintervall = 1;
    std::int16_t Datumsfeld = 0;
    std::string Datenordner;
    std::array<std::string, 101> Mandantennamen{};  // entries 1 to 100
    std::int16_t Mandantenindex = 0;
    std::string Mandantennummer;
    std::int16_t Eingabefehler = 0;
    std::int16_t Effzinsberechnet = 0;
    std::int16_t Staffelzeilen = 0;
    // What "Kurzform" leaves behind.
    double Zahlungssumme = 0;
    double Endstand = 0;
    // The plan of the last run (a search's last trial included).
    Sparplan Letzterplan;

    // The control that a description names.
    QWidget& Element(Feld feld);

    // ---- window (load, pages, calendar, leaving)
    void TabStrip1_Click();
    void Command6_Click();
    void Zinssatzänderungen_Click();
    void Command13_Click();
    void Datumsortier_Click();
    void Command5_Click();
    void Command10_Click();
    void Command4_Click();
    void Command8_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void mview_DateClick(const Datum& tag);
    void Check2_Click();
    void Combo1_Click();
    void Combo5_Click();
    void Pelmor_Click();
    void Speichern_Click();
    void Ende_Click();

    // ---- data sets
    void Eingabenladen();
    void RTFladen();
    // false when a file could not be written (said so).
    bool Speicherung();
    void Combo3_Change();
    void Combo3_Click();

    // ---- inputs and their check
    void Eingabeprüfung();
    void MonatsletzterAnzeigen();
    void ratdatum1_LostFocus();

    // ---- rate changes
    void ZinsänderungenSortieren();
    void ZinsänderungenPrüfen();
    void Zinsänderungsanzeige();
    void VoruWDAt_GotFocus(int Index);
    void VoruWDAt_KeyPress(int Index, std::int16_t& KeyAscii);
    void Zinsbetrag_KeyPress(int Index, std::int16_t& KeyAscii);
    void Zinsbetrag_LostFocus(int Index);

    // ---- the run
    // The plan as the fields give it; a text that is no number or no date
    // fails with a type mismatch.
    Sparplan Planwerte() const;
    void Berechnen();
    void Effzins_Click();
    // The effective rate of the current statement into ezins; a failure is
    // thrown to the caller.
    void Effektivzins();
    void Combo6_Click();
    // The view "Kurzform" with its totals; a failure is thrown.
    void Lösungsanzeige2();

    // ---- views, chart and report
    void Lösungsanzeige();   // "Detailansicht 1"
    void Lösungsanzeige3();  // "Detailansicht 2"
    void Lösungsanzeige4();  // "Detailansicht 3"
    void Command7_Click();
    void Command9_Click();
    void Eingabenliste();
    void Tabellenkopf();
    void VP_NewPage();
    void Exportieren();
    // Composes the report; false when its working export file could not be
    // written (said so).
    bool BerichtErstellen();
    // Whether the effective rate is shown (the input list's condition).
    bool EffektivzinsGezeigt() const;
    std::array<std::string, kEingabeslots + 1> Eingabezeilen{};  // slots 1 to 25
    bool Tabellendruck = false;
    Berichtsausgabe Ausgabe{VP};

protected:
    void Form_Load() override;
    bool EndeSpeichern() override;

private:
    void Aufbauen();
    void KalenderUmschalten(std::int16_t feld, Textfeld& text, Schaltfläche& knopf, int versatz);
    void HandlerVerbinden();
    void Schlitzladen(Mandantendatei& datei, long slot, Feld feld, bool& ungültig);
    bool Schlitzschreiben(Wertabbild& datei, long slot, Feld feld);
    // Reads the names and the current index, then loads that data set.
    void NamenLesen();
    void Namenschreiben(bool mitIndex);
    // A failed check: its message, Eingabefehler, the focus and tab 1.
    void Prüfungsfehler(const std::string& text, QWidget& feld);
    void Abschalten(QWidget& w, Abschaltung art, bool an);
    void Verweigerung(Laufergebnis ergebnis);
    void ErgebnisAnzeigen();
    void Detailansicht(int ansicht);
    void BerichteVerbinden();

    Sparplanart art_;
    // A name too long for the list file was refused and said so; said again
    // only once the name has come back under the limit.
    bool nameZuLangGemeldet_ = false;
};

}  // namespace voru
