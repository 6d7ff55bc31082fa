// The window shell of the interest-scale calculator: panes and tabs, toolbar
// and menu, start-up, leaving the window, the date picker and the small
// buttons of the panes.

#include "calculators/interest_scale/form48000.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "calculators/common/anordnung.h"
#include "calculators/common/fehlerfalle.h"
#include "calculators/common/projektkopf.h"
#include "calculators/common/staffelansichten.h"
#include "calculators/common/staffellauf.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/wertdatei.h"
#include "engines/windows1252.h"
#include "frame/einstellungen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/diagramm.h"
#include "platform/dialoge.h"
#include "platform/menue.h"
#include "platform/richtext.h"

namespace voru {

namespace {

// The window's layout is given in twips.
using anordnung::Ergebnis;
using anordnung::Knopf;
using anordnung::Neu;
using anordnung::Text;

// Top of the tab strip in twips; toolbar, file name and label lie above it. The window size and,
// in Form_Load, the place of the panes and the chart are derived from it.
constexpr int kRegisterOben = 960;
// The totals, their labels and the buttons beside the statement grid: right of
// the widest grid the views set (120 + 8900 twips + 25 pixels), with a gap.
constexpr int kSummenLinks = 9500;
constexpr int kRegisterBreite = 12000;
constexpr int kRegisterHöhe = 7212;

}  // namespace

// Builds and connects the controls, while Form_Load later fills them with entries and start
// values. C++ initialises members in the order of their declaration, so Frame must be declared
// before each control that names one of its panes as parent. Places and sizes are twips relative
// to that parent.
Form48000::Form48000()
    : Toolbar1(*new Werkzeugleiste(this)),
      Label16(Text(this, "Datei:", 120, 560, 600)),
      Projekt(Neu<Bezeichnung>(this, 720, 520, 5000, 315)),
      TabStrip1(*new Registerleiste(this)),
      Frame(this, 8),
      Zahlungen(&Frame(1), Zahlungslistenart::Zinsstaffel()),
      Command2(Knopf(&Frame(1), "Ende", 8400, 5750, 1550, 450)),
      Pelmor(Knopf(&Frame(1), Einstellungen::Herstelleradresse, 10050, 5750, 1550, 450)),
      Command6(Knopf(&Frame(1), "...", 1750, 150, 300, 315)),
      mview(*new Monatskalender(&Frame(1))),
      Gültigdatum(Neu<Textfeld>(&Frame(2), 2700, 150, 1300, 315)),
      Gutzins1(Neu<Textfeld>(&Frame(2), 2700, 550, 900, 315)),
      Gutzins2(Neu<Textfeld>(&Frame(2), 2700, 950, 900, 315)),
      Kreditzins1(Neu<Textfeld>(&Frame(2), 2700, 1350, 900, 315)),
      Kreditzins2(Neu<Textfeld>(&Frame(2), 2700, 1750, 900, 315)),
      Guthabenlinie(Neu<Textfeld>(&Frame(2), 6300, 950, 1500, 315)),
      Kreditlinie(Neu<Textfeld>(&Frame(2), 6300, 1750, 1500, 315)),
      Frame1(Neu<Rahmen>(&Frame(2), 120, 2250, 7700, 1100)),
      Option1(this),
      List2(Neu<Listenfeld>(&Frame(2), 120, 3400, 11500, 3250)),
      speichern2(Knopf(&Frame(2), "Eingabe übernehmen", 9400, 150, 2250)),
      Bearbeiten2(Knopf(&Frame(2), "Bearbeiten", 9400, 700, 2250)),
      Löschen2(Knopf(&Frame(2), "Löschen", 9400, 1200, 2250)),
      Änderungen(Knopf(&Frame(2), "Änderungen übernehmen", 9400, 1950, 2250)),
      verwerfen2(Knopf(&Frame(2), "Änderungen verwerfen", 9400, 2450, 2250)),
      Combo1(Neu<Kombinationsfeld>(&Frame(3), 4300, 600, 2600, 330)),
      Kontodatum(Neu<Textfeld>(&Frame(3), 4300, 1150, 1300, 315)),
      Combo3(Neu<Kombinationsfeld>(&Frame(3), 4300, 1700, 5200, 330)),
      Grid(*new Tabelle(&Frame(4))),
      Combo4(Neu<Kombinationsfeld>(&Frame(4), 120, 120, 2500, 330)),
      Gesamtzahlungssumme(Ergebnis(&Frame(4), kSummenLinks, 820, 2250)),
      Geszins(Ergebnis(&Frame(4), kSummenLinks, 1470, 2250)),
      EV(Ergebnis(&Frame(4), kSummenLinks, 2120, 2250)),
      Grafik(Knopf(&Frame(4), "Grafik", kSummenLinks, 2700, 2250)),
      Drucken(Knopf(&Frame(4), "Drucken 2", kSummenLinks, 3200, 2250)),
      List3(Neu<Listenfeld>(&Frame(4), 0, 0, 300, 300)),
      Command13(Knopf(&Frame(4), "Drucken", kSummenLinks, 3700, 2250)),
      Command5(Knopf(&Frame(4), "Effektivzinssatz berechnen", kSummenLinks, 4450, 2250, 450)),
      Combo6(Neu<Kombinationsfeld>(&Frame(4), kSummenLinks, 5000, 2250, 330)),
      Label26(Text(&Frame(4), "Effektivzinssatz ", kSummenLinks, 5500, 1300)),
      ezins(Text(&Frame(4), "", kSummenLinks + 1300, 5500, 750)),
      Label28(Text(&Frame(4), "%", kSummenLinks + 2050, 5500, 200)),
      RTZinsstaffel(*new Richtextfeld(&Frame(5))),
      Command9(Knopf(&Frame(5), "Drucken", 9900, 150, 1750)),
      Command10(Knopf(&Frame(5), "Zwischenablage", 9900, 700, 1750)),
      Chart(*new Liniendiagramm(&Frame(6))),
      Command7(Knopf(&Frame(6), "Zurück", 10050, 6300, 1550, 400)),
      Command8(Knopf(&Frame(6), "Drucken", 8400, 6300, 1550, 400)),
      VP(*new Berichtsvorschau(&Frame(7))),
      Combo18(Neu<Kombinationsfeld>(&Frame(7), 9100, 150, 2550, 330)),
      Command12(Knopf(&Frame(7), "Export", 9100, 650, 2550)),
      Command11(Knopf(&Frame(7), "Zurück", 9100, 1150, 2550)),
      Grid1(*new Tabelle(&Frame(8))),
      Label34(Text(&Frame(8),
                   "Herleitung des Effektivzinssatzes: Der kumulierte Vermögensendwert = 0,00", 120, 150,
                   7000)),
      Effzisa(Ergebnis(&Frame(8), 7300, 120, 1800)),
      EffzinsDrucken(Knopf(&Frame(8), "Drucken", 9400, 6200, 1100, 400)),
      Command14(Knopf(&Frame(8), "Zurück", 10600, 6200, 1100, 400)) {
    setFont(Standardschrift());
    Caption("Zinsstaffelrechner");
    HelpContextID(48000);

    QMenuBar& leiste = Menüleiste();
    ProjektkopfEinrichten(leiste, Toolbar1, Projekt,
                          {[this] { Neu_Click(); }, [this] { Öffnen_Click(); }, [this] { Schnellspeich_Click(); },
                           [this] { Speich_Click(); }},
                          "Zinsstaffel berechnen", kRegisterBreite);
    Menüeintrag(leiste, "Programmende", "Ende", [this] { Command2_Click(); });
    // 12060 by 8232 twips: the tab strip with its offset from the top, plus a margin of 60 on the
    // right and at the bottom.
    ClientGröße(Twips(kRegisterBreite + 60), Twips(kRegisterOben + kRegisterHöhe + 60));

    TabStrip1.Position(0, Twips(kRegisterOben), Twips(kRegisterBreite), Twips(kRegisterHöhe));
    // The order of the names fixes the tab numbers that TabStrip1_Click and Toolbar1_ButtonClick
    // use. The sixth tab is removed again in Form_Load.
    for (const char* reiter : {"Zahlungen", "Zinssätze", "Zinsverrechnung", "Zinsstaffel berechnen", "Notizen",
                               "Effektivzinssatz"})
        TabStrip1.TabHinzufügen(reiter);
    // Pane numbers run from 1 to 8 and are not tab numbers: panes 6 and 7 hold the chart and the
    // print preview and have no tab. This place is provisional, as Form_Load moves all panes below
    // the tab strip.
    for (int i = 1; i <= Frame.Anzahl(); ++i) Frame(i).Position(0, 0, Twips(11800), Twips(6800));

    // ---- pane 1
    Frame(1).raise();
    // The calendar needs more room for its day names than its design size.
    mview.Position(Twips(4200), Twips(150), Twips(2490), Twips(2370));
    // expandedTo takes the larger value in each direction, so the calendar only ever grows here.
    // The width is multiplied before it is divided: a hint of 250 gives 300, whereas 6 / 5 on its
    // own would be 1 in integers.
    mview.resize(mview.size().expandedTo(QSize(mview.sizeHint().width() * 6 / 5, mview.sizeHint().height())));
    Command6.ToolTipText("Kalender");

    // ---- pane 2
    auto* z = &Frame(2);
    Text(z, "Gültig ab (xx . yy . zzzz)", 120, 190, 2500);
    Text(z, "1. Guthabenzinssatz   %", 120, 590, 2500);
    Text(z, "2. Guthabenzinssatz   %", 120, 990, 2500);
    Text(z, "1. Kreditzinssatz           %", 120, 1390, 2500);
    Text(z, "2. Kreditzinssatz           %", 120, 1790, 2500);
    Text(z, "Gültig ab Guthabensaldo von", 3800, 990, 2450);
    Text(z, "€ /DM", 7900, 990, 700);
    Text(z, "Gültig ab Kreditsaldo von", 3800, 1790, 2450);
    Text(z, "€ / DM", 7900, 1790, 700);
    Gültigdatum.Filter(Tastenfilter::Datum);
    for (Textfeld* f : {&Gültigdatum, &Gutzins1, &Gutzins2, &Kreditzins1, &Kreditzins2, &Guthabenlinie, &Kreditlinie})
        f->Alignment(Textausrichtung::Rechts);
    // Six characters include the decimal separator. The lambda copies the pointer f; a reference
    // to the loop variable would dangle as soon as the loop ends.
    for (Textfeld* f : {&Gutzins1, &Gutzins2, &Kreditzins1, &Kreditzins2}) {
        f->Filter(Tastenfilter::Dezimal);
        f->MaxLength(6);
        QObject::connect(f, &Textfeld::Change, [this, f] { Zinsfeld_Change(*f); });
    }
    for (Textfeld* f : {&Guthabenlinie, &Kreditlinie}) {
        f->Filter(Tastenfilter::Dezimal);
        f->MaxLength(11);
    }
    // Each call puts its second field behind its first, so the calls must form a chain in this
    // order. The chain leads from each second rate straight to the balance from which it applies,
    // which the order of creation would not do.
    QWidget::setTabOrder(&Gültigdatum, &Gutzins1);
    QWidget::setTabOrder(&Gutzins1, &Gutzins2);
    QWidget::setTabOrder(&Gutzins2, &Guthabenlinie);
    QWidget::setTabOrder(&Guthabenlinie, &Kreditzins1);
    QWidget::setTabOrder(&Kreditzins1, &Kreditzins2);
    QWidget::setTabOrder(&Kreditzins2, &Kreditlinie);
    Frame1.Caption("Gültigkeit der Zweitzinssätze ");
    // The frame's caption stands above its border here, not on it: the
    // options start lower, so that the first one is clear of the border.
    Option1.Hinzufügen(1, &Frame1, "Für den Gesamtkontostand").Position(Twips(150), Twips(360), Twips(7300), Twips(300));
    Option1.Hinzufügen(2, &Frame1, "Nur für den das Limit überschreitenden Betrag")
        .Position(Twips(150), Twips(690), Twips(7300), Twips(300));
    List2.Festbreitenschrift(7.5);
    List2.MultiSelect(Mehrfachauswahl::Einfach);

    // ---- pane 3
    auto* v = &Frame(3);
    Text(v, "Zinsverrechnung", 600, 650, 3500);
    Text(v, "Datum für Kontoabschluss/-berechnung", 600, 1200, 3600);
    Text(v, "Verzinsungsmethode", 600, 1750, 3500);
    Kontodatum.Filter(Tastenfilter::Datum);
    Kontodatum.Alignment(Textausrichtung::Rechts);

    // ---- pane 4
    auto* e = &Frame(4);
    Grid.Position(Twips(120), Twips(600), Twips(9000), Twips(6050));
    Text(e, "Gesamtzahlungssumme", kSummenLinks, 580, 2250);
    Text(e, "Gesamtzinsen", kSummenLinks, 1230, 2250);
    Text(e, "Endvermögen", kSummenLinks, 1880, 2250);
    List3.Visible(false);

    // ---- pane 5
    RTZinsstaffel.Position(Twips(120), Twips(150), Twips(9600), Twips(6450));

    // ---- pane 7
    VP.setGeometry(Twips(120), Twips(150), Twips(8850), Twips(6500));

    // ---- pane 8
    Grid1.Position(Twips(120), Twips(600), Twips(11400), Twips(5450));
    Effzisa.Alignment(Textausrichtung::Mitte);

    // ---- handlers of this window
    QObject::connect(&TabStrip1, &Registerleiste::Click, [this] { TabStrip1_Click(); });
    QObject::connect(&Toolbar1, &Werkzeugleiste::ButtonClick,
                     [this](const std::string& key) { Toolbar1_ButtonClick(key); });
    QObject::connect(&Command2, &Schaltfläche::Click, [this] { Command2_Click(); });
    QObject::connect(&Command6, &Schaltfläche::Click, [this] { Command6_Click(); });
    QObject::connect(&mview, &Monatskalender::DateClick, [this](const Datum& d) { mview_DateClick(d); });
    QObject::connect(&Pelmor, &Schaltfläche::Click, [this] { Pelmor_Click(); });
    QObject::connect(&Command7, &Schaltfläche::Click, [this] { Command7_Click(); });
    QObject::connect(&Command8, &Schaltfläche::Click, [this] { Command8_Click(); });
    QObject::connect(&Command9, &Schaltfläche::Click, [this] { Command9_Click(); });
    QObject::connect(&Command10, &Schaltfläche::Click, [this] { Command10_Click(); });
    QObject::connect(&Command11, &Schaltfläche::Click, [this] { Command11_Click(); });
    QObject::connect(&Command14, &Schaltfläche::Click, [this] { Command14_Click(); });
    QObject::connect(&Combo4, &Kombinationsfeld::Click, [this] { Combo4_Click(); });
    // Cancel is taken by reference, so that what DatumPrüfen stores in it gets back to the
    // signal's sender. Taken by value, the answer would be lost.
    QObject::connect(&Kontodatum, &Textfeld::Validate, [this](bool& Cancel) {
        DatumPrüfen(Kontodatum, Kontodatum, 10, Cancel);
    });
    QObject::connect(&Gültigdatum, &Textfeld::Validate, [this](bool& Cancel) {
        DatumPrüfen(Gültigdatum, Gültigdatum, 10, Cancel);
    });
    QObject::connect(&Option1, &Optionsfeldgruppe::Click, [this](int index) { Option1_Click(index); });
    // A double click on an entry takes the same path as the button Bearbeiten2.
    QObject::connect(&List2, &Listenfeld::DblClick, [this] { Bearbeiten2_Click(); });
    QObject::connect(&speichern2, &Schaltfläche::Click, [this] { speichern2_Click(); });
    QObject::connect(&Bearbeiten2, &Schaltfläche::Click, [this] { Bearbeiten2_Click(); });
    QObject::connect(&Änderungen, &Schaltfläche::Click, [this] { Änderungen_Click(); });
    QObject::connect(&verwerfen2, &Schaltfläche::Click, [this] { verwerfen2_Click(); });
    QObject::connect(&Löschen2, &Schaltfläche::Click, [this] { Löschen2_Click(); });

    // ---- statement views, chart, effective rate, text report
    QObject::connect(&Grafik, &Schaltfläche::Click, [this] { Grafik_Click(); });
    QObject::connect(&Command5, &Schaltfläche::Click, [this] { Command5_Click(); });
    QObject::connect(&Drucken, &Schaltfläche::Click, [this] { Drucken_Click(); });

    // ---- printed report and export
    BerichteVerbinden();
}

// Defined here although it is empty of own work: the controls are created with a parent widget,
// and Qt deletes children together with their parent, so nothing is deleted by hand.
Form48000::~Form48000() = default;

// ---- start-up ----------------------------------------------------------------

void Form48000::Form_Load() {
    Geschützt([&] {
        Datenordner = DatenordnerBetreten();

        mview.Visible(false);

        Grid.FillStyle(Füllart::Wiederholen);
        Grid.RowHeight(0, 500);
        Grid.WordWrap(true);
        // The column count comes before the widths, because the loop below addresses columns 0 to
        // 5.
        Grid.Cols(6);
        Grid.CellAlignment(Ausrichtung::MitteMitte);
        {
            // The widths add up to 8900 twips, 100 less than the grid's width of 9000. A wider
            // column needs a wider grid, and then kSummenLinks has to move as well.
            const int breiten[] = {900, 2000, 1500, 1500, 1500, 1500};
            for (int s = 0; s < 6; ++s) Grid.ColWidth(s, breiten[s]);
        }
        Grid.Width(9000);

        Tabelle& g2 = Zahlungen.Grid2;
        g2.FillStyle(Füllart::Wiederholen);
        g2.RowHeight(0, 500);
        g2.WordWrap(true);
        // Three columns of 400, 1200 and 1500 twips, 3100 together; the width of 3350 leaves 250
        // beside them.
        g2.Cols(3);
        g2.CellAlignment(Ausrichtung::MitteMitte);
        g2.ColWidth(0, 400);
        g2.ColWidth(1, 1200);
        g2.ColWidth(2, 1500);
        g2.Width(3350);

        Rahmen& f3 = Zahlungen.Frame3;
        f3.Position(Twips(8200), Twips(2600), Twips(3500), Twips(3650));
        f3.Visible(false);
        Zahlungen.Check2.Visible(false);
        Zahlungen.Check2.Value(0);

        Frame.NachVorn(1);
        // Replaces the provisional place from the constructor. The panes start at 960 + 350 = 1310
        // twips and are 12000 - 200 = 11800 wide.
        for (int i = 1; i <= Frame.Anzahl(); ++i)
            Frame(i).Position(Twips(120), Twips(kRegisterOben + 350), Twips(kRegisterBreite - 200), Twips(6800));

        // The chart sits in the chart pane; the pane's place in the window's
        // layout gives its rectangle (twips, relative to the pane).
        const int paneOben = kRegisterOben + 350, paneLinks = 120;
        const int paneHöhe = 6800, paneBreite = kRegisterBreite - 200;
        // Its bottom stays clear of the pane's "Drucken" and "Zurück" buttons (top 6300).
        const int chartOben = paneOben - 1300;
        Chart.setGeometry(Twips(paneLinks + 50), Twips(chartOben), Twips(paneBreite - 300),
                          Twips(std::min(paneHöhe - 300, 6300 - 90 - chartOben)));

        NachLinksOben();

        // Only the caption depends on Versionsnummer; a click calls ImpressumÖffnen in both cases.
        if (Versionsnummer < 1) Pelmor.Caption("Impressum");

        IconLaden(Symboldatei);

        // EinstellungenSchreiben stores the position in this list and not the text, so a new entry
        // anywhere but at the end would change the meaning of saved settings. The same holds for
        // Combo3 below. Position 5 is "Jahresende".
        for (const char* t : {"Monatsende", "Alle 2 Monate", "Quartalsende", "Alle 4 Monate", "Halbjahresende",
                              "Jahresende"})
            Combo1.AddItem(t);
        Combo1.ListIndex(5);
        for (const char* t : {"30/360 Tage : Deutsche Methode", "Kalendertage/Kalenderjahrestage : Englische Methode",
                              "Kalendertage/360 : Französische Methode", "30/365 Tage", "kal/365 Tage"})
            Combo3.AddItem(t);
        Combo3.ListIndex(0);
        for (const char* t : {"Kurzform", "Detailansicht 1", "Detailansicht 2", "Detailansicht 3"}) Combo4.AddItem(t);
        for (const char* t : {"Tagen", "Monaten", "Jahre"}) Zahlungen.Combo5.AddItem(t);
        // kEinheitMonate must be the position of "Monaten" in the list filled just above, which is
        // 1.
        Zahlungen.Combo5.ListIndex(kEinheitMonate);
        for (const char* t : {"PAngV(alt)", "AIDB 360", "AIDB (ISMA)", "PAngV2000"}) Combo6.AddItem(t);
        // Position 3 is the last entry, "PAngV2000".
        Combo6.ListIndex(3);
        for (const char* t : {"Drucker", "*.pdf-Datei (empfohlen !)", "*.rtf-Datei", "*.htm-Datei",
                              "Aktuelle Seite in Zwischenspeicher kopieren"})
            Combo18.AddItem(t);
        Combo18.ListIndex(0);
        AusgabelisteEinpassen(Combo18, {&Command12, &Command11}, VP);

        Zahlungen.ReihenfelderZurücksetzen();

        // The label, the rate and the percent sign form one line on the pane and are hidden
        // together.
        Label26.Visible(false);
        ezins.Visible(false);
        Label28.Visible(false);

        // The tab for the effective rate is absent at the start. The count is tested first, since
        // tab 6 can only be removed while it exists.
        if (TabStrip1.Anzahl() == 6) TabStrip1.TabEntfernen(6);

        // Called directly, so that the controls depending on the check box match its start value
        // without a click.
        Zahlungen.Check1_Click();
        // Work files that could not be emptied: Neu said so and showed them.
        if (Neu_Click()) {
            Zahlungen.NeuSchreiben();
            NeuSchreiben2();
        }
    });
}

// ---- tabs and toolbar ----------------------------------------------------------

void Form48000::TabStrip1_Click() {
    MauszeigerSetzen(Mauszeiger::Normal);
    // Translates the tab into its pane. Tabs 1, 2, 3 and 5 have the pane of the same number, and
    // tab 6 shows pane 8. These four also hide Grid and put Combo4 back to position 0, "Kurzform".
    switch (TabStrip1.Ausgewählt()) {
        case 1:
            Frame.NachVorn(1);
            Grid.Visible(false);
            Combo4.ListIndex(0);
            Zahlungen.Speichern.Visible(true);
            Command2.Visible(true);
            Zahlungen.Datumsortieren.Visible(true);
            break;
        case 2:
            Frame.NachVorn(2);
            // Each visit to this tab selects the first option again, whichever was chosen before.
            Option1(1).Value(true);
            Grid.Visible(false);
            speichern2.Visible(true);
            Combo4.ListIndex(0);
            Gültigdatum.SetFocus();
            break;
        case 3:
            Frame.NachVorn(3);
            Grid.Visible(false);
            Combo4.ListIndex(0);
            Combo1.SetFocus();
            break;
        // No pane is brought forward here; what appears is left to Zinsstaffelberechnung.
        case 4: Zinsstaffelberechnung(); break;
        case 5:
            Frame.NachVorn(5);
            Grid.Visible(false);
            Combo4.ListIndex(0);
            RTZinsstaffel.SetFocus();
            break;
        case 6: Frame.NachVorn(8); break;
        default: break;
    }
}

// Keys are compared as text, so they must match the toolbar's keys exactly; an unknown key does
// nothing.
void Form48000::Toolbar1_ButtonClick(const std::string& Key) {
    if (Key == "Neu") {
        // The effective rate belongs to the payments entered so far, so its tab goes before they
        // are replaced. Öffnen does the same, while saving leaves the tab in place.
        if (TabStrip1.Anzahl() == 6) TabStrip1.TabEntfernen(6);
        Neu_Click();
    } else if (Key == "Öffnen") {
        if (TabStrip1.Anzahl() == 6) TabStrip1.TabEntfernen(6);
        Öffnen_Click();
    } else if (Key == "Speichern") {
        Schnellspeich_Click();
    } else if (Key == "Auswertungen") {
        // Goes through the tab strip instead of calling Zinsstaffelberechnung, so that the marked
        // tab agrees with what is on show.
        TabStrip1.Auswählen(4);
    }
}

// ---- leaving the window --------------------------------------------------------

void Form48000::EinstellungenSchreiben() {
    // Three numbered entries: the settlement period, the account date as text and the day-count
    // method. The numbers and the types form the file's layout, so whatever reads it must use the
    // same ones. A list without a selection is stored as -1.
    Einstellungsdatei datei(kZinsverrechnungsdatei, kZinsverrechnungSchlitz);
    datei.Schreiben(1, Wert(static_cast<std::int16_t>(Combo1.ListIndex())));
    datei.Schreiben(2, Wert(Kontodatum.Text()));
    datei.Schreiben(3, Wert(static_cast<std::int16_t>(Combo3.ListIndex())));
    datei.Schließen();
}

// Verlassen runs only if EndeFragen returns true; otherwise the window stays open.
void Form48000::Command2_Click() {
    if (EndeFragen()) Verlassen();
}

void Form48000::EndeVorbereiten() { EinstellungenSchreiben(); }

bool Form48000::EndeSpeichern() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    // Sorted first, so that Schnellspeichern works on the payments in their final order. The
    // hourglass covers only the sorting, and the result of saving is handed back to the caller.
    Zahlungen.ZahlungenSortieren();
    MauszeigerSetzen(Mauszeiger::Normal);
    return Schnellspeichern();
}

// ---- date picker ---------------------------------------------------------------

void Form48000::Command6_Click() {
    // Tells mview_DateClick that the chosen day belongs into Begdatum.
    kalenderFürBegdatum_ = true;
    // The calendar and the button are both children of pane 1, so the button's top can be used
    // directly. The horizontal place stays as set in the constructor.
    mview.move(mview.x(), Command6.Top());
    // A second click on the button closes the calendar again and leaves the date field alone.
    if (mview.Visible()) {
        mview.Visible(false);
        return;
    }
    // Today is the fallback. It is replaced below only if Begdatum holds exactly ten characters,
    // as in 01.02.2003, and DatumLesen can read them, so a half-typed date opens the calendar at
    // today.
    mview.Value(Heute());
    mview.Visible(true);
    mview.raise();
    const std::string text = Zahlungen.Begdatum.Text();
    if (Zeichenanzahl(text) == 10)
        if (const auto d = DatumLesen(text)) mview.Value(*d);
}

void Form48000::mview_DateClick(const Datum& tag) {
    if (kalenderFürBegdatum_) {
        // Cut to ten characters, the length Command6_Click requires before it reads the field
        // again. The calendar is hidden afterwards, whether or not a date was taken over.
        Zahlungen.Begdatum.Text(Links(DatumText(tag), 10));
        Zahlungen.Begdatum.SetFocus();
    }
    mview.Visible(false);
}

// ---- small buttons -------------------------------------------------------------

void Form48000::Pelmor_Click() { Rechnerrahmen::ImpressumÖffnen(); }

// Leads from the chart back to the statement and leaves the visibility of Grid as it is, while
// Command11_Click and Command14_Click switch Grid on before they show the same pane.
void Form48000::Command7_Click() { Frame.NachVorn(4); }

void Form48000::Command11_Click() {
    Grid.Visible(true);
    Frame.NachVorn(4);
}

void Form48000::Command14_Click() {
    Grid.Visible(true);
    Frame.NachVorn(4);
}

void Form48000::Command8_Click() {
    // A print that did not happen is said, not passed over.
    FensterbildDrucken(*this, "Drucken");
}

void Form48000::Command9_Click() {
    // The notes go to the printer of every print, so that they never land in
    // a file chosen for another print; without a printer that is said.
    std::string fehler;
    // fehler is read only after Drucken has returned false; its text then follows the fixed
    // sentence on a line of its own.
    if (!RTZinsstaffel.Drucken("Notizen", &fehler))
        Meldung("Die Notizen konnten nicht gedruckt werden.\n" + fehler, "Drucken", Schaltflächen::OK, Symbol::Ausruf);
}

void Form48000::Command10_Click() { NotizenInZwischenablage(RTZinsstaffel); }

}  // namespace voru
