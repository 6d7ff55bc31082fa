#pragma once
// The payments pane that the interest-scale calculator and the
// effective-interest calculator share: entry of a payment (date, amount,
// description), the payment list shown from its record file, editing,
// deleting and sorting it, and the payment series with its preview. The
// differences between the two calculators are data (Zahlungslistenart).
//
// The window creates one Zahlungsbereich on its payments pane; the controls
// are public and carry the names the windows use for them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/zahlungsdaten.h"
#include "engines/staffel.h"
#include "platform/liste.h"
#include "platform/optionsfelder.h"
#include "platform/steuerelemente.h"
#include "platform/tabelle.h"
#include "platform/textfeld.h"

namespace voru {

struct Zahlungslistenart {
    std::string Datei;              // the payment file
    bool NullbetragErlaubt = false; // an amount of 0 may be taken over
    bool BeschreibungMarkieren = false;  // entering the description selects it
    // Mask of the preview rows of the first stage after the first row (the
    // first row and later stages always use "###,##.00").
    std::string ErsteStufeMaske = "###,##.00";
    int VorschauBlätternAb = 12;    // a longer series is scrolled to its end
    // The date of the last payment puts "1" into an empty count before it
    // looks at the spacing and the first date.
    bool RatzahlZuerst = false;
    std::string DeltaBeschriftung = "Änderung Zahlungsbetrag je Stufe (  +/-) :";
    // Sorting a file that holds payments shows the hourglass meanwhile.
    bool SortierenMitSanduhr = false;

    static Zahlungslistenart Zinsstaffel();
    static Zahlungslistenart Effektivzins();
};

// Appends a line per record of a Staffelsatz file (the payment lists, the
// rate-condition list) in one insertion; a failure part-way still shows the
// lines read before it and goes on. Returns the lines appended.
long SatzzeilenAnfügen(Listenfeld& liste, const std::string& datei,
                       const std::function<std::string(const Staffelsatz&)>& zeile);

// The notice when an edit finds no line to work on; false when it was shown.
bool Markiert2(int Zeilenindex);
extern const char* const kMarkierenText;
extern const char* const kUnvollständigText;
extern const char* const kDynamisierungText;

class Zahlungsbereich {
public:
    Zahlungsbereich(QWidget* bereich, Zahlungslistenart art);
    Zahlungsbereich(const Zahlungsbereich&) = delete;
    Zahlungsbereich& operator=(const Zahlungsbereich&) = delete;

    const Zahlungslistenart& Art() const { return art_; }

    // Entry fields and list.
    Bezeichnung& Label1;  // "Zahlungsdatum"
    Textfeld& Begdatum;
    Bezeichnung& Label2;  // "(xx . yy . zzzz)"
    Bezeichnung& Label3;  // "Zahlungsbetrag (+ / -)"
    Textfeld& Betrag;
    Bezeichnung& Label4;  // "€ / DM"
    Bezeichnung& Label5;  // "Beschreibung"
    Textfeld& Beschreibung;
    Listenfeld& List1;
    Schaltfläche& Bearbeiten;
    Schaltfläche& Löschen;
    Schaltfläche& übernehmen;
    Schaltfläche& verwerfen;
    Schaltfläche& Datumsortieren;
    // Series entry.
    Bezeichnung& Label21;  // "Anzahl Zahlungen"
    Textfeld& Ratzahl;
    Bezeichnung& Label22;  // "im Abstand von"
    Textfeld& Abstand;
    Kombinationsfeld& Combo5;
    Bezeichnung& Datumrech;
    Kontrollkästchen& Check2;
    Kontrollkästchen& Check1;
    Rahmen& Frame2;
    Bezeichnung& Label24;  // "Anzahl der Stufen"
    Textfeld& Stufen;
    Bezeichnung& Label25;  // the Delta caption
    Textfeld& Delta;
    Schaltfläche& Command1;
    Schaltfläche& Speichern;
    Rahmen& Frame3;
    Tabelle& Grid2;
    Schaltfläche& Command3;
    Schaltfläche& Command4;

    // Set by the date field when it loses the focus: 1 while the date is
    // empty or shorter than ten characters.
    std::int16_t DatumUnvollständig = 0;
    // Set by Markiert: at least one line of the list is marked.
    bool Gefunden = false;

    // Procedures the windows call.
    void NeuSchreiben();
    void ZahlungszeileAnzeigen();
    // The entry fields as a line append leaves them.
    void EingabefelderLeeren();
    // One payment at a spacing of 1, the spacing fields enabled, as a start
    // and every rebuild of the list leave the series fields.
    void ReihenfelderZurücksetzen();
    void ZahlungseingabePrüfen(std::int16_t& Übernahme);
    // Sorts the payment file by date; false when it failed (reported). When
    // the order changed, the list is rebuilt so that every line names its
    // record again, and the marks follow their records. A payment that
    // "Bearbeiten" loaded is then refused by "Änderungen übernehmen", which
    // sees its record changed.
    bool ZahlungenSortieren();
    // Sets Gefunden; with no line marked it offers to delete all payments.
    void Markiert();
    void ZahlungsreiheSpeichern();
    void ZahlungsreiheVorschau();
    void EnddatumAnzeigen();
    void MonatsletzterAnzeigen();
    // Forgets the payment that "Bearbeiten" loaded (after the file was
    // replaced as a whole, for example by loading a project).
    void BearbeitungVergessen() { geladen_.reset(); }

    // Event handlers.
    void Begdatum_LostFocus();
    void Bearbeiten_Click();
    void übernehmen_Click();
    void verwerfen_Click();
    void Löschen_Click();
    void Datumsortieren_Click();
    void Speichern_Click();
    void Command3_Click();
    void Command4_Click();
    void Check1_Click();
    void Command1_Click();

    // The series the preview showed last, which "übernehmen" writes.
    const std::vector<Staffelsatz>& Vorschaureihe() const { return vorschau_; }
    bool VorschauGültig() const { return vorschauGültig_; }

private:
    Reihenangaben Angaben() const;
    std::vector<Staffelsatz> Sätze(const std::vector<Reihenzahlung>& reihe) const;
    void ListeNeuAufbauen();
    // Adds a line per record of the payment file; the record count.
    long ZeilenAnfügen();
    void ListeNachSortierung(const std::vector<std::size_t>& herkunft);
    void VorschauFüllen(const std::vector<Reihenzahlung>& reihe);

    Zahlungslistenart art_;
    // The payment that "Bearbeiten" loaded.
    std::optional<GeladenerSatz> geladen_;
    std::vector<Staffelsatz> vorschau_;
    bool vorschauGültig_ = false;
};

}  // namespace voru
