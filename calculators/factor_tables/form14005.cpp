// The tables window itself: panes, controls and their tab order, lists, the
// load sequence, the settings file "Fintabellen", leaving the window and the
// imprint button.

#include "calculators/factor_tables/form14005.h"

#include "calculators/common/anordnung.h"
#include "calculators/common/fehlerfalle.h"
#include "calculators/common/rechnerrahmen.h"
#include "calculators/common/schlitzprüfung.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/wertdatei.h"
#include "frame/einstellungen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"

namespace voru {

using anordnung::Knopf;
using anordnung::Neu;
using anordnung::Text;

// Einstellungenladen shows this at most once per load, however many slots were bad.
const char* const kUngültigeEinstellungenText =
    "Die Einstellungen in der Datei „Fintabellen“ enthalten ungültige Angaben; sie wurden durch Standardwerte "
    "ersetzt.";

namespace {

// A framed light-yellow label that explains.
Bezeichnung& Erklärfeld(QWidget* eltern, int links, int oben, int breite, int höhe) {
    // Only the frame, colour and inner margin are set here; the constructor switches on word wrap
    // for each of these labels.
    auto& b = Neu<Bezeichnung>(eltern, links, oben, breite, höhe);
    b.BackColor(255, 255, 192);
    b.setFrameShape(QFrame::Box);
    b.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    b.setMargin(4);
    return b;
}

// All measures are in twips, 1440 to the inch. The filter is chosen per field: Dezimal for rates
// and the amount, Ganzzahl for years.
Textfeld& Feld(QWidget* eltern, Tastenfilter filter, int links, int oben, int breite = 900) {
    auto& f = Neu<Textfeld>(eltern, links, oben, breite, 315);
    f.Filter(filter);
    f.Alignment(Textausrichtung::Rechts);
    return f;
}

// Hands the label back so that it can wrap Text inside the initializer list, where Label10 and
// Label13 are bound.
Bezeichnung& Fett(Bezeichnung& b) {
    b.FontBold(true);
    return b;
}

}  // namespace

// Members are initialized in the order of their declaration in the class, and this list depends on
// it: Frame must exist before the controls placed on its panes, Frame4 before Combo18 and
// Command9, and VP before Ausgabe. Moving a declaration in the header can therefore bind a control
// to a parent that is not there yet. The controls are reference members, created with new or
// through helpers that take a parent, and this class does not delete them itself.
Form14005::Form14005()
    : TabStrip1(*new Registerleiste(this)),
      Frame(this, 3),
      Combo1(Neu<Kombinationsfeld>(&Frame(1), 200, 480, 5400, 330)),
      Combo2(Neu<Kombinationsfeld>(&Frame(1), 1700, 1000, 900, 330)),
      Pro1(Feld(&Frame(1), Tastenfilter::Dezimal, 2200, 1600)),
      Pro2(Feld(&Frame(1), Tastenfilter::Dezimal, 3700, 1600)),
      J1(Feld(&Frame(1), Tastenfilter::Ganzzahl, 2200, 2100)),
      J2(Feld(&Frame(1), Tastenfilter::Ganzzahl, 3700, 2100)),
      Label10(Fett(Text(&Frame(1), "Zahlungsweise", 200, 2600, 2400))),
      Combo3(Neu<Kombinationsfeld>(&Frame(1), 200, 2880, 2400, 330)),
      Combo4(Neu<Kombinationsfeld>(&Frame(1), 2700, 2880, 2000, 330)),
      Command1(Knopf(&Frame(1), "Berechnen", 9700, 1900, 1600)),
      Command8(Knopf(&Frame(1), "Drucken", 9700, 2400, 1600)),
      Command3(Knopf(&Frame(1), "Speichern", 9700, 2900, 1600)),
      Command2(Knopf(&Frame(1), "Ende", 9700, 3400, 1600)),
      Pelmor(Knopf(&Frame(1), Einstellungen::Herstelleradresse, 9700, 3900, 1600)),
      Erklärung(Erklärfeld(&Frame(1), 6000, 200, 5300, 1500)),
      Grid(*new Tabelle(&Frame(1))),
      Combo7(Neu<Kombinationsfeld>(&Frame(2), 200, 300, 5400, 330)),
      Voru2(Feld(&Frame(2), Tastenfilter::Dezimal, 1300, 900, 1400)),
      Jahre2(Feld(&Frame(2), Tastenfilter::Ganzzahl, 1300, 1350, 1400)),
      Betrag2(Feld(&Frame(2), Tastenfilter::Dezimal, 1300, 1800, 1400)),
      Label13(Fett(Text(&Frame(2), "Zahlungsweise", 200, 2350, 2400))),
      Combo6(Neu<Kombinationsfeld>(&Frame(2), 200, 2630, 2400, 330)),
      Combo5(Neu<Kombinationsfeld>(&Frame(2), 2700, 2630, 2000, 330)),
      Berechnen2(Knopf(&Frame(2), "Berechnen", 9700, 1900, 1600)),
      Command4(Knopf(&Frame(2), "Drucken", 9700, 2400, 1600)),
      Ergebnis(Neu<Bezeichnung>(&Frame(2), 1300, 3300, 2800, 315)),
      Erklärung3(Erklärfeld(&Frame(2), 200, 3900, 11000, 1500)),
      Erklärung4(Erklärfeld(&Frame(2), 6000, 200, 5300, 1500)),
      VP(*new Berichtsvorschau(&Frame(3))),
      Frame4(Neu<Rahmen>(&Frame(3), 100, 50, 3000, 1100)),
      Combo18(Neu<Kombinationsfeld>(&Frame4, 100, 250, 2800, 330)),
      Command9(Knopf(&Frame4, "Export", 100, 650, 2800, 360)),
      Command10(Knopf(&Frame(3), "Zurück", 3300, 200, 1400)),
      Ausgabe(VP) {
    setFont(Standardschrift());
    Caption("Tabellen aus der Finanzmathematik");
    HelpContextID(14005);

    // Two tabs face three panes: the print preview has no tab of its own and comes to the front
    // when a report is made.
    TabStrip1.TabHinzufügen("Tabellen aus der Finanzmathematik");
    TabStrip1.TabHinzufügen("Tabellen - Einzelwerte");

    // ---- pane 1
    auto* t = &Frame(1);
    Text(t, "Welche Tabelle soll gezeigt werden ?", 200, 200, 5400);
    Text(t, "Schrittweite", 200, 1040, 1400);
    Fett(Text(t, "Prozent-Werte :", 200, 1640, 1500));
    Text(t, "von", 1750, 1640, 400);
    Text(t, "% bis", 3150, 1640, 500);
    Text(t, "%", 4650, 1640, 300);
    Fett(Text(t, "Jahre :", 200, 2140, 1500));
    Text(t, "von", 1750, 2140, 400);
    Text(t, "    bis", 3150, 2140, 500);
    // Grid was created with a parent only, so it gets its place here; Form_Load hides it at the
    // start.
    Grid.Position(Twips(200), Twips(3400), Twips(7200), Twips(2400));
    Erklärung.WordWrap(true);

    // ---- pane 2
    auto* e = &Frame(2);
    Text(e, "Voru", 200, 940, 1000);
    Text(e, "Jahre", 200, 1390, 1000);
    Text(e, "Betrag", 200, 1840, 1000);
    Text(e, "Ergebnis", 200, 3340, 1000);
    Ergebnis.setFrameShape(QFrame::Panel);
    Ergebnis.setFrameShadow(QFrame::Sunken);
    Ergebnis.Alignment(Textausrichtung::Rechts);
    Ergebnis.BackColor(255, 255, 255);
    for (Bezeichnung* b : {&Erklärung3, &Erklärung4}) b->WordWrap(true);

    // ---- pane 3
    VP.setGeometry(Twips(100), Twips(1250), Twips(11300), Twips(6150));

    // Enter moves on in this order, past disabled controls.
    const std::vector<QWidget*> tabelle = {&Combo1, &Combo2,   &Pro1,     &Pro2,     &J1,      &J2,    &Combo3,
                                           &Combo4, &Command1, &Command8, &Command3, &Command2, &Pelmor};
    // The print preview controls are in neither chain.
    const std::vector<QWidget*> einzelwert = {&Combo7, &Voru2, &Jahre2, &Betrag2, &Combo6, &Combo5, &Berechnen2,
                                              &Command4};
    // Links each control to its predecessor, so i starts at 1. The two chains are not joined to
    // each other here.
    for (const auto* folge : {&tabelle, &einzelwert})
        for (std::size_t i = 1; i < folge->size(); ++i) QWidget::setTabOrder((*folge)[i - 1], (*folge)[i]);

    // ---- handlers
    QObject::connect(&TabStrip1, &Registerleiste::Click, [this] { TabStrip1_Click(); });
    // The lambdas capture this and name no context object, so each connection lasts until its
    // sender is destroyed.
    QObject::connect(&Command2, &Schaltfläche::Click, [this] { Command2_Click(); });
    QObject::connect(&Command3, &Schaltfläche::Click, [this] { Command3_Click(); });
    QObject::connect(&Pelmor, &Schaltfläche::Click, [this] { Pelmor_Click(); });
    QObject::connect(&Combo1, &Kombinationsfeld::Click, [this] { Combo1_Click(); });
    QObject::connect(&Combo7, &Kombinationsfeld::Click, [this] { Combo7_Click(); });
    QObject::connect(&Combo2, &Kombinationsfeld::Click, [this] { Combo2_Click(); });
    QObject::connect(&Combo3, &Kombinationsfeld::Click, [this] { Combo3_Click(); });
    QObject::connect(&Combo6, &Kombinationsfeld::Click, [this] { Combo6_Click(); });
    QObject::connect(&Command1, &Schaltfläche::Click, [this] { Command1_Click(); });
    QObject::connect(&Berechnen2, &Schaltfläche::Click, [this] { Berechnen2_Click(); });
    QObject::connect(&Command8, &Schaltfläche::Click, [this] { Command8_Click(); });
    QObject::connect(&Command4, &Schaltfläche::Click, [this] { Command4_Click(); });
    QObject::connect(&Command9, &Schaltfläche::Click, [this] { Command9_Click(); });
    QObject::connect(&Command10, &Schaltfläche::Click, [this] { Command10_Click(); });
    // Lets the report call back at each new page; VP_NewPage repeats the caption row only while
    // TabelleImDruck is set.
    VP.BeiNeuerSeite([this] { VP_NewPage(); });
}

Form14005::~Form14005() = default;

// ---- loading ---------------------------------------------------------------

void Form14005::Form_Load() {
    Geschützt([&] {
        // Comes first because Einstellungenladen names its file without a folder, and because the
        // reports later hand Datenordner to Ausgabe.
        Datenordner = DatenordnerBetreten();
        NachLinksOben();
        if (Versionsnummer < 1) Pelmor.Caption("Impressum");
        Grid.Visible(false);
        IconLaden(Symboldatei);

        // The position in this list is the factor kind, 0 for kAuF up to 5 for kRVF, and slot 1 of
        // the settings stores that position. Reordering the entries would change both the formula
        // chosen and the meaning of saved files.
        const char* const arten[] = {"AuF Aufzinsungsfaktor (Kapitalendwert)", "AbF Abzinsungsfaktor (Kapitalbarwert)",
                                     "EWF Rentenendwertfaktor (Aufzinsungssummenfaktor)",
                                     "DSF Diskontierungssummenfaktor (Rentenbarwertfaktor)",
                                     "KWF Kapitalwiedergewinnungsfaktor (Annuitätenfaktor)",
                                     "RVF Restwertverteilungsfaktor"};
        const char* const häufigkeiten[] = {"Monatlich",     "Alle 2 Monate", "Vierteljährlich",
                                            "Alle 4 Monate", "Halbjährlich",  "Jährlich"};
        const char* const zeitpunkte[] = {"nachschüssig", "vorschüssig"};
        // Adds the entries before it selects one, since the index refers to an entry already in
        // the list. The auto parameter lets it take arrays as well as the initializer list of
        // Combo2.
        auto füllen = [](Kombinationsfeld& liste, const auto& einträge, int auswahl) {
            for (const char* e : einträge) liste.AddItem(e);
            liste.ListIndex(auswahl);
        };
        füllen(Combo1, arten, 0);
        // Combo7 has no slot in the settings file, so Einstellungenladen does not restore an
        // earlier choice for it.
        füllen(Combo7, arten, 0);
        // Index 4 selects "0.5", but only until Einstellungenladen sets the list from slot 2. The
        // entries are written with a decimal point, unlike the decimal comma of the fields.
        füllen(Combo2, std::initializer_list<const char*>{"0.1", "0.2", "0.3", "0.4", "0.5", "1.0"}, 4);
        füllen(Combo3, häufigkeiten, 0);
        füllen(Combo6, häufigkeiten, 0);
        füllen(Combo4, zeitpunkte, 0);
        füllen(Combo5, zeitpunkte, 0);
        AusgabezieleFüllen(Combo18);

        TabStrip1.Position(Twips(100), Twips(100), Twips(11800), Twips(8000));
        Frame.NachVorn(1);
        // All panes share one rectangle, so the one in front covers the others. They end at 11700
        // by 7950 twips, inside the tab strip, which reaches 11900 by 8100.
        for (int i = 1; i <= Frame.Anzahl(); ++i) Frame(i).Position(Twips(200), Twips(450), Twips(11500), Twips(7500));
        ClientGröße(Twips(11800 + 500), Twips(8000 + 500));

        // Must follow the filling of the lists: the stored positions are checked against
        // ListCount, and an empty list would leave no valid position.
        Einstellungenladen();
    });
}

// Reads the slots under the same numbers that Einstellungenspeichern gives them by the order of
// its array. The two must change together.
void Form14005::Einstellungenladen() {
    Einstellungsdatei datei(kFintabellen, kFintabellenSchlitz);
    // Slot by slot: a value that its control cannot take loads the slot's
    // default, and the load goes on, so that the good slots are not lost to
    // the next save.
    bool ungültig = false;
    // The highest valid position is ListCount - 1: Combo4 has two entries, so it takes 0 or 1. A
    // refused value selects entry 0 and sets the flag for the message.
    auto index = [&](long slot, Kombinationsfeld& liste) {
        const auto i = Auswahlwert(datei.Lesen(slot), liste.ListCount() - 1);
        if (!i) ungültig = true;
        liste.ListIndex(i.value_or(0));
    };
    // An empty text becomes leer, if there is one. Ladetext also receives the flag, so texts and
    // list positions share one message.
    auto text = [&](long slot, Textfeld& feld, const char* leer) {
        std::string t = Ladetext(feld, datei.Lesen(slot).Text(), ungültig);
        if (t.empty() && leer) t = leer;
        feld.Text(t);
    };
    index(1, Combo1);
    index(2, Combo2);
    text(3, Pro1, "5");
    text(4, Pro2, "8");
    text(5, J1, "1");
    text(6, J2, "10");
    index(7, Combo3);
    index(8, Combo4);
    // No default for the single-value fields: without a stored text they stay empty, whereas the
    // table fields fall back to 5 to 8 % and years 1 to 10.
    text(9, Voru2, nullptr);
    text(10, Jahre2, nullptr);
    text(11, Betrag2, nullptr);
    index(12, Combo5);
    index(13, Combo6);
    // Closed before the message, so that the file is not held open while the user reads it.
    datei.Schließen();
    AlleDateienSchließen();
    if (ungültig) Meldung(kUngültigeEinstellungenText, "OK", Schaltflächen::OK);
}

// Returns true only if the last step of the guarded block was reached. EndeSpeichern passes this
// result on, so it decides whether the window may be left after "Ja".
bool Form14005::Einstellungenspeichern() {
    const std::string was = "Die Einstellungen können nicht in der Datei \"" + std::string(kFintabellen) +
                            "\" gespeichert werden";
    bool gespeichert = false;
    Geschützt([&] {
        // The position in this array is the slot number, from 1 to 13. A value inserted in the
        // middle would shift the later ones and make existing files load into the wrong controls;
        // new values belong at the end. Combo5 comes before Combo6 here, the reverse of their tab
        // order.
        const Wert werte[] = {
            Wert(static_cast<std::int16_t>(Combo1.ListIndex())), Wert(static_cast<std::int16_t>(Combo2.ListIndex())),
            Wert(Pro1.Text()),   Wert(Pro2.Text()),   Wert(J1.Text()), Wert(J2.Text()),
            Wert(static_cast<std::int16_t>(Combo3.ListIndex())), Wert(static_cast<std::int16_t>(Combo4.ListIndex())),
            Wert(Voru2.Text()),  Wert(Jahre2.Text()), Wert(Betrag2.Text()),
            Wert(static_cast<std::int16_t>(Combo5.ListIndex())), Wert(static_cast<std::int16_t>(Combo6.ListIndex()))};
        // Made whole in memory and put in place of the old file in one step,
        // so that a failure leaves the old settings whole.
        Wertabbild datei(kFintabellen, kFintabellenSchlitz);
        // Slots count from 1, as in Einstellungenladen.
        long slot = 1;
        for (const Wert& w : werte)
            if (!datei.Schreiben(slot++, w)) return;  // too long for its slot: said so
        // Zero means success. Systemfehler has to leave the block, because the next line already
        // records the save as done.
        if (const int fehler = DateiGanzSchreiben(kFintabellen, datei.Bytes())) Systemfehler(was, fehler);
        gespeichert = true;
    });
    // Stands outside the guarded block so that the early return for an overlong value passes
    // through here too.
    AlleDateienSchließen();
    return gespeichert;
}

// ---- leaving ---------------------------------------------------------------

void Form14005::Command3_Click() { Einstellungenspeichern(); }

// The window closes only if EndeFragen agrees; otherwise it stays open with its inputs unchanged
// by this handler.
void Form14005::Command2_Click() {
    if (EndeFragen()) Verlassen();
}

void Form14005::Pelmor_Click() { Rechnerrahmen::ImpressumÖffnen(); }

}  // namespace voru
