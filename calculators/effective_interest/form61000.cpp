// The window shell of the effective-interest calculator: panes and tabs,
// toolbar and menu, start-up, the settings pane, leaving the window, and
// "Neu", which the start-up runs.

#include "calculators/effective_interest/form61000.h"

#include <filesystem>
#include <system_error>

#include "calculators/common/anordnung.h"
#include "calculators/common/fehlerfalle.h"
#include "calculators/common/projektkopf.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/wertdatei.h"
#include "engines/zahlen.h"
#include "frame/einstellungen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/diagramm.h"
#include "platform/menue.h"
#include "platform/richtext.h"

namespace voru {

// Tab 2 shows this when the payment list is empty; kZahlungenFehlenText is a text of its own with
// slightly different wording.
const char* const kZahlungenFehlenTab2Text = "Es müssen erst die Zahlungen eingegeben werden.";
const char* const kZahlungenFehlenText = "Es müssen erst Zahlungen eingegeben werden.";
// Tab 5 shows this when TilgungsplanMöglich is false: payments that run in one direction only give
// no repayment plan.
const char* const kNurEinVorzeichenText = "Es gibt nur Ein- bzw. Auszahlungen. Daher existiert kein Tilgungsplan !";
const char* const kZahlungsreiheZuLangText =
    "Die Zahlungsreihe ist zu lang. Prüfen Sie das Barwertdatum und die Zahlungstermine !";
// Names the rate that Form_Load falls back to; a change of kVoreinstellungZins has to reach this
// text too.
const char* const kUngültigeVoreinstellungText =
    "Die gespeicherte Voreinstellung des Zinssatzes ist ungültig. Es gilt der Zinssatz 10.";
const char* const kNurEineZahlungText = "Es ist nur 1 Zahlung vorhanden. Eine Grafikanzeige ist daher nicht möglich.";

namespace {

using anordnung::Ergebnis;
using anordnung::Knopf;
using anordnung::Neu;
using anordnung::Text;

// In twips, 15 to a pixel at 96 dpi, so the tab strip is 800 pixels wide. The panes start 350
// below the strip's top and end at 350 + 6800 = 7150, just inside its height of 7212.
constexpr int kRegisterOben = 960;
constexpr int kRegisterBreite = 12000;
constexpr int kRegisterHöhe = 7212;
constexpr int kPaneHöhe = 6800;

// Grid widths are given in twips plus a number of screen pixels.
constexpr int kPixel = 15;

Bezeichnung& Wertfeld(QWidget* eltern, int links, int oben, int breite) {
    return Ergebnis(eltern, links, oben, breite, 285);
}

}  // namespace

// Creates the controls in the initialiser list; the body places them, adds the fixed labels and
// connects the handlers, while list entries and the stored rate follow in Form_Load. C++
// initialises members in the order the class declares them, so Frame has to be declared ahead of
// the controls on its panes, and Frame1 ahead of its value fields.
Form61000::Form61000()
    : Toolbar1(*new Werkzeugleiste(this)),
      Label16(Text(this, "Datei:", 120, 560, 600)),
      Projekt(Neu<Bezeichnung>(this, 720, 520, 5000, 315)),
      TabStrip1(*new Registerleiste(this)),
      Frame(this, 11),
      Zahlungen(&Frame(1), Zahlungslistenart::Effektivzins()),
      Command2(Knopf(&Frame(1), "Ende", 8400, 5750, 1550, 450)),
      Pelmor(Knopf(&Frame(1), Einstellungen::Herstelleradresse, 10050, 5750, 1550, 450)),
      Combo1(Neu<Kombinationsfeld>(&Frame(2), 3700, 150, 2000, 330)),
      Effzins(Ergebnis(&Frame(2), 7700, 150, 1600)),
      Meld(Text(&Frame(2), "", 120, 570, 11400, 300)),
      Grid(*new Tabelle(&Frame(2))),
      Drucken(Knopf(&Frame(2), "Drucken", 10200, 6250, 1300, 400)),
      RTZinsstaffel(*new Richtextfeld(&Frame(3))),
      Command6(Knopf(&Frame(3), "Drucken", 9900, 150, 1750)),
      Command7(Knopf(&Frame(3), "Zwischenablage", 9900, 700, 1750)),
      Abzins2(Neu<Textfeld>(&Frame(4), 720, 120, 800, 315)),
      Label30(Text(&Frame(4), "Barwertdatum", 1800, 160, 1200)),
      BarwDatum(Neu<Textfeld>(&Frame(4), 3000, 120, 1300, 315)),
      Label31(Text(&Frame(4), "Auswertung :", 4600, 160, 1100)),
      Combo7(Neu<Kombinationsfeld>(&Frame(4), 5700, 120, 3300, 330)),
      Grid3(*new Tabelle(&Frame(4))),
      Frame1(Neu<Rahmen>(&Frame(4), 120, 4800, 7300, 1900)),
      DynAmor(Wertfeld(&Frame1, 5100, 260, 1900)),
      StatAmor(Wertfeld(&Frame1, 5100, 650, 1900)),
      Dynamorinterpoliert(Wertfeld(&Frame1, 5100, 1040, 1900)),
      Label13(Text(&Frame1, "", 150, 1470, 4800)),
      Label14(Wertfeld(&Frame1, 5100, 1430, 1900)),
      Label12(Text(&Frame(4), "", 7600, 4900, 4000, 700)),
      Command12(Knopf(&Frame(4), "Analyse", 7600, 6250, 1250, 400)),
      Grafik(Knopf(&Frame(4), "Grafik", 8950, 6250, 1250, 400)),
      Drucken1(Knopf(&Frame(4), "Drucken", 10300, 6250, 1250, 400)),
      Abzins(Neu<Textfeld>(&Frame(5), 900, 700, 900, 315)),
      Command8(Knopf(&Frame(5), "Speichern", 2100, 650, 1500)),
      Combo18(Neu<Kombinationsfeld>(&Frame(6), 9100, 150, 2550, 330)),
      Command9(Knopf(&Frame(6), "Export", 9100, 650, 2550)),
      Command10(Knopf(&Frame(6), "Zurück", 9100, 1150, 2550)),
      VP(*new Berichtsvorschau(&Frame(6))),
      Chart(*new Liniendiagramm(&Frame(7))),
      Command11(Knopf(&Frame(7), "Drucken", 8400, 6300, 1550, 400)),
      Command5(Knopf(&Frame(7), "Zurück", 10050, 6300, 1550, 400)),
      MiVoru(Neu<Textfeld>(&Frame(8), 3700, 150, 900, 315)),
      Combo2(Neu<Kombinationsfeld>(&Frame(8), 6500, 150, 1000, 330)),
      Command13(Knopf(&Frame(8), "Berechnen", 7800, 120, 1500, 400)),
      Grid4(*new Tabelle(&Frame(8))),
      Command14(Knopf(&Frame(8), "Drucken", 10450, 700, 1200, 400)),
      Command15(Knopf(&Frame(8), "Zurück", 10450, 1200, 1200, 400)),
      Command16(Knopf(&Frame(8), "Grafik", 10450, 1700, 1200, 400)),
      Chart1(*new Liniendiagramm(&Frame(9))),
      Command17(Knopf(&Frame(9), "Drucken", 8400, 6300, 1550, 400)),
      Command18(Knopf(&Frame(9), "Zurück", 10050, 6300, 1550, 400)),
      Combo3(Neu<Kombinationsfeld>(&Frame(10), 120, 400, 1900, 330)),
      Combo4(Neu<Kombinationsfeld>(&Frame(10), 2150, 400, 3600, 330)),
      Combo6(Neu<Kombinationsfeld>(&Frame(10), 5900, 400, 5000, 330)),
      effzinssatz(Ergebnis(&Frame(10), 8800, 1000, 2000)),
      nomzins(Ergebnis(&Frame(10), 8800, 1500, 2000)),
      grid5(*new Tabelle(&Frame(10))),
      Command20(Knopf(&Frame(10), "Grafik", 8400, 6300, 1550, 400)),
      Command19(Knopf(&Frame(10), "Drucken", 10050, 6300, 1550, 400)),
      grid6(*new Tabelle(&Frame(11))),
      Command21(Knopf(&Frame(11), "Zurück", 9900, 150, 1500, 400)) {
    setFont(Standardschrift());
    Caption("Allround-Effektivzins- / Kapitalrechner");
    HelpContextID(61000);

    QMenuBar& leiste = Menüleiste();
    // The four actions are passed by position, so their order counts.
    ProjektkopfEinrichten(leiste, Toolbar1, Projekt,
                          {[this] { Neu_Click(); }, [this] { Öffnen_Click(); }, [this] { Schnellspeich_Click(); },
                           [this] { Speich_Click(); }},
                          "Rendite berechnen", kRegisterBreite);
    Menüeintrag(leiste, "Einstellungen", "Einstellungen", [this] { Einstellungen_Click(); });
    Menüeintrag(leiste, "Programmende", "Ende", [this] { Command2_Click(); });
    // 60 twips are 4 pixels at 96 dpi, left free to the right of the tab strip and below it.
    ClientGröße(Twips(kRegisterBreite + 60), Twips(kRegisterOben + kRegisterHöhe + 60));

    TabStrip1.Position(0, Twips(kRegisterOben), Twips(kRegisterBreite), Twips(kRegisterHöhe));
    // The order gives the tab numbers, from 1, on which TabStrip1_Click switches. A tab's number
    // need not be its pane's: tabs 3 and 4 share pane 4, tab 5 shows pane 10 and tab 6 pane 3.
    for (const char* reiter : {"Zahlungen", "Effektivzinssatz berechnen", "Barwert berechnen",
                               "Vermögensendwert berechnen", "Voru-/Tilgungsplan", "Notizen"})
        TabStrip1.TabHinzufügen(reiter);

    // ---- pane 2
    Text(&Frame(2), "Effektivzinssatzberechnungsmethode", 120, 190, 3500);
    Text(&Frame(2), "Effektivzinssatz", 6100, 190, 1500);
    Text(&Frame(2), "%", 9400, 190, 300);
    Meld.WordWrap(true);
    // The 25 are pixels, added after the conversion. Form_Load sets the same width in twips as
    // 10900 + 25 * kPixel, so the two belong together.
    Grid.Position(Twips(120), Twips(950), Twips(10900) + 25, Twips(4500));

    // ---- pane 3
    RTZinsstaffel.Position(Twips(120), Twips(150), Twips(9600), Twips(6450));

    // ---- pane 4
    Text(&Frame(4), "Voru", 120, 160, 550);
    for (Textfeld* f : {&Abzins2, &BarwDatum, &Abzins, &MiVoru}) f->Alignment(Textausrichtung::Rechts);
    // The filters concern keystrokes; whether BarwDatum holds a date is decided by its Validate
    // handler below.
    for (Textfeld* f : {&Abzins, &Abzins2, &MiVoru}) f->Filter(Tastenfilter::Dezimal);
    BarwDatum.Filter(Tastenfilter::Datum);
    Grid3.Position(Twips(120), Twips(600), Twips(10600) + 25, Twips(4100));
    Text(&Frame1, "Dynamische Amortisation (ohne Interpolierung)", 150, 300, 4800);
    Text(&Frame1, "Statische Amortisation (ohne Interpolierung)", 150, 690, 4800);
    Text(&Frame1, "Dynamische Amortisation (interpoliert)", 150, 1080, 4800);
    for (Bezeichnung* b : {&DynAmor, &StatAmor, &Dynamorinterpoliert}) b->Alignment(Textausrichtung::Mitte);
    Label12.WordWrap(true);
    Label12.FontBold(true);

    // ---- pane 5
    Text(&Frame(5), "Voreinstellung für die Berechnung von Barwert / Vermögensendwert :", 120, 190, 7000);
    Text(&Frame(5), "Voru", 120, 740, 700);

    // ---- panes 7 and 9: the charts keep clear of their buttons (top 6300)
    for (Liniendiagramm* c : {&Chart, &Chart1}) c->setGeometry(Twips(50), Twips(10), Twips(11500), Twips(6200));

    // ---- pane 8
    Text(&Frame(8), "Ausgangszinssatz (Mittlerer Zinssatz)", 120, 190, 3500);
    Text(&Frame(8), "Schrittweite in %", 4800, 190, 1650);
    Grid4.Position(Twips(120), Twips(700), Twips(9900) + 25, Twips(3900));

    // ---- pane 10
    Text(&Frame(10), "Tilgungsplan", 120, 150, 1900);
    Text(&Frame(10), "Zinstermine", 2150, 150, 3600);
    Text(&Frame(10), "Verzinsungsmethode", 5900, 150, 4600);
    Text(&Frame(10), "Effektivzins gem. PAngV2000", 8800, 800, 2800, 250);
    Text(&Frame(10), "Nominalzins", 8800, 1300, 2800, 250);
    for (Bezeichnung* b : {&effzinssatz, &nomzins}) b->Alignment(Textausrichtung::Rechts);
    grid5.Position(Twips(120), Twips(900), Twips(7500) + 25, Twips(5250));

    // ---- pane 11
    grid6.Position(Twips(120), Twips(150), Twips(9000) + 25, Twips(6400));

    // ---- pane 6
    VP.setGeometry(Twips(120), Twips(150), Twips(8850), Twips(6500));

    // ---- handlers
    QObject::connect(&TabStrip1, &Registerleiste::Click, [this] { TabStrip1_Click(); });
    QObject::connect(&Toolbar1, &Werkzeugleiste::ButtonClick,
                     [this](const std::string& key) { Toolbar1_ButtonClick(key); });
    QObject::connect(&Command2, &Schaltfläche::Click, [this] { Command2_Click(); });
    QObject::connect(&Pelmor, &Schaltfläche::Click, [this] { Pelmor_Click(); });
    QObject::connect(&Command8, &Schaltfläche::Click, [this] { Command8_Click(); });
    QObject::connect(&Combo1, &Kombinationsfeld::Click, [this] { Combo1_Click(); });
    QObject::connect(&Combo1, &Kombinationsfeld::Change, [this] { Combo1_Click(); });
    QObject::connect(&Combo7, &Kombinationsfeld::Click, [this] { Combo7_Click(); });
    QObject::connect(&Command5, &Schaltfläche::Click, [this] { Command5_Click(); });
    QObject::connect(&Command10, &Schaltfläche::Click, [this] { Command10_Click(); });

    QObject::connect(&Abzins2, &Textfeld::LostFocus, [this] { Abzins2_LostFocus(); });
    QObject::connect(&BarwDatum, &Textfeld::LostFocus, [this] { BarwDatum_LostFocus(); });
    QObject::connect(&BarwDatum, &Textfeld::Validate,
                     [this](bool& Cancel) { DatumPrüfen(BarwDatum, BarwDatum, 10, Cancel); });
    // Leaving this field runs the same handler as the button "Berechnen".
    QObject::connect(&MiVoru, &Textfeld::LostFocus, [this] { Command13_Click(); });

    QObject::connect(&Command12, &Schaltfläche::Click, [this] { Command12_Click(); });
    QObject::connect(&Command13, &Schaltfläche::Click, [this] { Command13_Click(); });
    // Form_Load selects an entry in this list before there are payments to compute with, hence the
    // guard.
    QObject::connect(&Combo2, &Kombinationsfeld::Click, [this] {
        if (FensterGeladen == 1) Command13_Click();
    });
    QObject::connect(&Command15, &Schaltfläche::Click, [this] { Command15_Click(); });
    QObject::connect(&Command16, &Schaltfläche::Click, [this] { Command16_Click(); });
    QObject::connect(&Command17, &Schaltfläche::Click, [this] { Command17_Click(); });
    QObject::connect(&Command18, &Schaltfläche::Click, [this] { Command18_Click(); });
    QObject::connect(&Grafik, &Schaltfläche::Click, [this] { Grafik_Click(); });
    QObject::connect(&Command11, &Schaltfläche::Click, [this] { Command11_Click(); });
    QObject::connect(&Command21, &Schaltfläche::Click, [this] { Command21_Click(); });
    BerichteVerbinden();
    QObject::connect(&Combo3, &Kombinationsfeld::Click, [this] { Combo3_Click(); });
    QObject::connect(&Combo4, &Kombinationsfeld::Click, [this] { Combo4_Click(); });
    QObject::connect(&Combo6, &Kombinationsfeld::Click, [this] { Combo6_Click(); });
    QObject::connect(&Command20, &Schaltfläche::Click, [this] { Command20_Click(); });
}

// Nothing to delete by hand: the controls were created with a parent, and Qt deletes them along
// with it.
Form61000::~Form61000() = default;

// ---- start-up ----------------------------------------------------------------

void Form61000::Form_Load() {
    // The data folder is entered first, because the payment file is opened by its bare name. The
    // lists are then filled while FensterGeladen is 0, and the stored rate is read. Only after
    // that is the flag set and Neu_Click run, which empties the payment file and clears the entry
    // fields, so a start begins without the payments of the last session.
    Geschützt([&] {
        Datenordner = DatenordnerBetreten();

        TilgungsplanVorhanden = 0;
        // Selecting an entry by code raises the lists' handlers. At 0 those of Combo1, Combo2 and
        // Combo7 return without computing.
        FensterGeladen = 0;

        Grid.FillStyle(Füllart::Wiederholen);
        Grid.RowHeight(0, 500);
        Grid.WordWrap(true);
        Grid.Cols(6);
        Grid.ColWidth(0, 900);
        for (int s = 1; s <= 5; ++s) Grid.ColWidth(s, 2000);
        // The columns add up to 900 + 5 * 2000 = 10900; the 25 pixels come on top. A changed
        // column width has to be carried over here.
        Grid.Width(10900 + 25 * kPixel);

        Tabelle& g2 = Zahlungen.Grid2;
        g2.FillStyle(Füllart::Wiederholen);
        g2.RowHeight(0, 500);
        g2.WordWrap(true);
        g2.Cols(3);
        g2.ColWidth(0, 400);
        g2.ColWidth(1, 1200);
        g2.ColWidth(2, 1500);
        // 400 + 1200 + 1500 = 3100, plus 25 pixels as for Grid.
        g2.Width(3100 + 25 * kPixel);

        Rahmen& f3 = Zahlungen.Frame3;
        f3.Position(Twips(8250), Twips(2700), Twips(3650), Twips(3650));
        f3.Visible(false);
        Zahlungen.Check2.Visible(false);
        Zahlungen.Check2.Value(0);

        Frame.NachVorn(1);
        // The panes lie on top of one another in the same rectangle, so NachVorn decides which one
        // is seen. They are counted from 1.
        for (int i = 1; i <= Frame.Anzahl(); ++i)
            Frame(i).Position(Twips(120), Twips(kRegisterOben + 350), Twips(kRegisterBreite - 200), Twips(kPaneHöhe));

        NachLinksOben();
        // Only the caption changes; the button still opens the imprint through Pelmor_Click.
        if (Versionsnummer < 1) Pelmor.Caption("Impressum");
        IconLaden(Symboldatei);

        const auto Füllen = [](Kombinationsfeld& liste, std::initializer_list<const char*> einträge, int vorgabe) {
            for (const char* t : einträge) liste.AddItem(t);
            liste.ListIndex(vorgabe);
        };
        Füllen(Combo1, {"PAngV(alt)", "AIDB 360", "AIDB (ISMA)", "PAngV2000"}, 3);
        Füllen(Combo2, {"0.1", "0.5", "1.0", "2.0", "3.0", "4.0", "5.0"}, 2);
        Füllen(Combo3, {"Jahresweise", "Unterjährig"}, 0);
        Füllen(Combo4,
               {"identisch mit den Zahlungsterminen", "Monatsende", "Quartalsende", "Halbjahresende", "Jahresende"},
               1);
        // The position in this list is the unit number that the date functions switch on, so the
        // entries must stay in the order of kEinheitTage, kEinheitMonate and kEinheitJahre.
        Füllen(Zahlungen.Combo5, {"Tagen", "Monaten", "Jahre"}, kEinheitMonate);
        Füllen(Combo6,
               {"30/360 Tage : Deutsche Methode", "Kalendertage/Kalenderjahrestage : Englische Methode",
                "Kalendertage/360 : Französische Methode", "30/365 Tage", "kal/365 Tage"},
               0);
        // Combo7_Click reads these positions: 0 for the value at one date, 1 for the table.
        Füllen(Combo7, {"Barwert bezogen auf Barwertdatum", "Barwerttabelle für alle Jahre"}, 0);
        AusgabezieleFüllen(Combo18);
        AusgabelisteEinpassen(Combo18, {&Command9, &Command10}, VP);

        Zahlungen.ReihenfelderZurücksetzen();

        {
            Einstellungsdatei einstellungen(kAllrounddatei, kAllroundSchlitz);
            // Slot 1 is the one that Command8_Click writes.
            const Wert zins = einstellungen.Lesen(1);
            einstellungen.Schließen();
            // An empty slot becomes an empty text and takes the default without a message; the
            // message is for a text that is there but is no number.
            std::string text = zins.IstLeer() ? std::string() : zins.Text();
            // A slot that holds no rate loads the default, and says so once.
            if (!text.empty() && !ZahlLesen(text)) {
                Meldung(kUngültigeVoreinstellungText, "OK", Schaltflächen::OK);
                text.clear();
            }
            Abzins.Text(text.empty() ? kVoreinstellungZins : text);
        }
        AlleDateienSchließen();

        // From here on the list handlers compute, and the calls below run as they would after a
        // click.
        FensterGeladen = 1;

        Zahlungen.Check1_Click();
        // A payment file that could not be emptied: Neu said so and showed it.
        if (Neu_Click()) Zahlungen.NeuSchreiben();
    });
}

// ---- tabs and toolbar ----------------------------------------------------------

void Form61000::TabStrip1_Click() {
    // A computing tab first puts the payments in date order, then computes, and brings its pane
    // forward last. A step that fails returns early or sets Berechnungsabbruch, and the pane shown
    // before stays in front. Tabs 2 to 4 also record their view in Ansichtsnummer, from which
    // Command5_Click and Command10_Click find the way back from the chart and the report preview.
    Geschützt([&] {
        Registerindex = static_cast<std::int16_t>(TabStrip1.Ausgewählt());
        MauszeigerSetzen(Mauszeiger::Normal);
        switch (Registerindex) {
            case 1:
                Frame.NachVorn(1);
                // Results of payments that may now be edited are not left standing in the table.
                Grid.Visible(false);
                Zahlungen.Speichern.Visible(true);
                Command2.Visible(true);
                Zahlungen.Datumsortieren.Visible(true);
                break;
            case 2:
                if (!ZinsflüsseSchreiben()) return;
                if (Zahlungen.List1.ListCount() >= 1) {
                    Ansichtsnummer = 3;
                    Effektivzinsberechnung();
                    Frame.NachVorn(2);
                } else {
                    Meldung(kZahlungenFehlenTab2Text, "OK", Schaltflächen::OK);
                    // Selecting the first tab by code runs this handler again for case 1, which
                    // brings the payment pane forward; after that its date field can take the
                    // focus.
                    TabStrip1.Auswählen(1);
                    Zahlungen.Begdatum.SetFocus();
                }
                break;
            case 3:
                // Pane 4 serves this tab and the next. The date and the evaluation list belong to
                // the present value only, so they are shown here and hidden there.
                for (QWidget* w : std::initializer_list<QWidget*>{&Label30, &BarwDatum, &Combo7, &Label31}) w->show();
                if (!Zahlungen.ZahlungenSortieren()) return;
                Ansichtsnummer = 1;
                Barwertanzeige();
                if (Berechnungsabbruch != 1) {
                    // Combo7's own handler selects this tab again for index 0:
                    // set it without that second computation.
                    kombinationLäuft_ = true;
                    Combo7.ListIndex(0);
                    kombinationLäuft_ = false;
                    Frame.NachVorn(4);
                }
                break;
            case 4:
                for (QWidget* w : std::initializer_list<QWidget*>{&Label30, &BarwDatum, &Combo7, &Label31}) w->hide();
                if (!Zahlungen.ZahlungenSortieren()) return;
                Ansichtsnummer = 2;
                Barwertanzeige();
                if (Berechnungsabbruch != 1) Frame.NachVorn(4);
                break;
            case 5:
                MauszeigerSetzen(Mauszeiger::Sanduhr);
                // Cleared so that a stop left over from an earlier computation does not keep the
                // new plan from being shown.
                Berechnungsabbruch = 0;
                if (!Zahlungen.ZahlungenSortieren()) return;
                if (!LösungsreiheRSchreiben()) return;
                if (TilgungsplanMöglich) {
                    Tilgungsplanberechnung();
                    MauszeigerSetzen(Mauszeiger::Normal);
                    if (Berechnungsabbruch != 1) Frame.NachVorn(10);
                } else {
                    // The pointer goes back to normal before the message waits for an answer.
                    MauszeigerSetzen(Mauszeiger::Normal);
                    Meldung(kNurEinVorzeichenText, "OK", Schaltflächen::OK);
                }
                break;
            case 6: Frame.NachVorn(3); break;
            default: break;
        }
    });
}

// Key must match the toolbar's button keys letter for letter, the umlaut included; another key
// does nothing. "Auswertungen" goes through tab 2 and so gets its sorting and its check for an
// empty list.
void Form61000::Toolbar1_ButtonClick(const std::string& Key) {
    if (Key == "Neu") {
        Neu_Click();
    } else if (Key == "Öffnen") {
        Öffnen_Click();
    } else if (Key == "Speichern") {
        Schnellspeich_Click();
    } else if (Key == "Auswertungen") {
        TabStrip1.Auswählen(2);
    }
}

// ---- settings ------------------------------------------------------------------

void Form61000::Einstellungen_Click() { Frame.NachVorn(5); }

void Form61000::Command8_Click() {
    Geschützt([&] {
        Einstellungsdatei datei(kAllrounddatei, kAllroundSchlitz);
        // The text is stored as typed; Form_Load tests at the next start whether it is a number
        // and otherwise takes the default. An empty field is stored as the number 10 and not as an
        // empty text.
        const std::string text = Abzins.Text();
        // A text too long for its slot is refused with its own message.
        datei.Schreiben(1, text.empty() ? Wert(static_cast<std::int16_t>(10)) : Wert(text));
        datei.Schließen();
        AlleDateienSchließen();
    });
}

// ---- lists ---------------------------------------------------------------------

void Form61000::Combo1_Click() {
    // Returns while Form_Load fills the list and while there are no payments, so that a choice
    // made then computes nothing.
    if (FensterGeladen != 1 || Zahlungen.List1.ListCount() < 1) return;
    // Hidden first, so that a failed computation does not leave the table of the former method in
    // view.
    Grid.Visible(false);
    // The flows are written afresh in date order for every rate: the list
    // may have changed since the tab wrote them.
    Geschützt([&] {
        if (ZinsflüsseSchreiben()) Effektivzinsberechnung();
    });
}

void Form61000::Combo7_Click() {
    // Entry 0 takes a detour: it selects tab 3, whose handler sets this list to 0 again with
    // kombinationLäuft_ raised, and the nested call returns here at once. Without the flag the two
    // handlers would start each other again.
    if (FensterGeladen != 1 || kombinationLäuft_) return;
    if (Combo7.ListIndex() == 0) {
        // The tab recomputes the present value; its own setting of this list
        // runs no second computation.
        TabStrip1.Auswählen(3);
    } else if (Combo7.ListIndex() == 1) {
        // Computed directly, without the tab, whose handler would set the list back to entry 0.
        Barwerttabelle();
    }
}

// The chart pane serves several views: 5 and 6, those of the repayment plan, go back to pane 10,
// the others to pane 4.
void Form61000::Command5_Click() { Frame.NachVorn(Ansichtsnummer == 5 || Ansichtsnummer == 6 ? 10 : 4); }

void Form61000::Command10_Click() {
    // Asked first, because the notes tab leaves Ansichtsnummer at the value of an earlier view,
    // which would lead to another pane.
    if (Registerindex == 6) {
        Frame.NachVorn(3);
        return;
    }
    switch (Ansichtsnummer) {
        case 1:
        case 2: Frame.NachVorn(4); break;
        case 3: Frame.NachVorn(2); break;
        case 4: Frame.NachVorn(8); break;
        case 5:
        case 6: Frame.NachVorn(10); break;
        default: break;
    }
}

void Form61000::Pelmor_Click() { Rechnerrahmen::ImpressumÖffnen(); }

// ---- "Neu" -----------------------------------------------------------------------

bool Form61000::Neu_Click() {
    // Becomes true only near the end of the guarded block, so a run that breaks off before that
    // reports no success to Form_Load.
    bool geleert = false;
    Geschützt([&] {
        // The project is forgotten; its name stays for the next marker line.
        cd1.Dateiname.clear();
        cd1.Dateititel.clear();
        AlleDateienSchließen();
        std::error_code fehler;
        // The payment file is named without a folder, so the current folder has to be the data
        // folder again before the file is emptied.
        if (!Datenordner.empty()) std::filesystem::current_path(std::filesystem::path(Datenordner), fehler);
        const std::string fehlschlag = ArbeitsdateienLeeren({Zahlungen.Art().Datei.c_str()});
        // The record loaded for editing may be gone with the old content, so its number must not
        // be used any more.
        Zahlungen.BearbeitungVergessen();

        Zahlungen.Begdatum.Text("");
        Zahlungen.Betrag.Text("");
        Zahlungen.Beschreibung.Text("");
        Zahlungen.Stufen.Text("");
        Zahlungen.Delta.Text("");
        BarwDatum.Text("");
        Zahlungen.Ratzahl.Text("1");
        Zahlungen.Abstand.Text("1");
        Zahlungen.Check1.Value(0);
        Zahlungen.Check1_Click();

        Zahlungen.List1.Clear();
        Grid.Clear();
        TabStrip1.Auswählen(1);
        Projekt.Caption("");
        RTZinsstaffel.Text("");
        // On failure the fields are cleared all the same; what follows then tells the user and
        // refills the list from the file.
        geleert = fehlschlag.empty();
        if (geleert) return;

        NeuNichtMöglichMelden(fehlschlag, Datenordner, false);
        // The list shows what the file holds, never old payments as if new ones.
        if (std::filesystem::is_regular_file(Zahlungen.Art().Datei, fehler)) Zahlungen.NeuSchreiben();
    });
    return geleert;
}

// ---- leaving the window --------------------------------------------------------

bool Form61000::EndeSpeichern() {
    // Sorts before saving, so that the project is stored with its payments in date order. The
    // value returned is that of the save alone.
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Zahlungen.ZahlungenSortieren();
    MauszeigerSetzen(Mauszeiger::Normal);
    // Only a save that happened lets the window go: "Ja" asked for one.
    return Schnellspeichern();
}

void Form61000::Command2_Click() {
    if (EndeFragen()) Verlassen();
}

}  // namespace voru
