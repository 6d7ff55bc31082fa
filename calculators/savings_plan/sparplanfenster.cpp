// The window shell of the detailed savings-plan calculators: the controls and
// their places, the load, the pages and their buttons, the calendar of the
// date fields, the imprint button, saving, leaving and closing.

#include "calculators/savings_plan/sparplanfenster.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "calculators/common/fehlerfalle.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "frame/einstellungen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/diagramm.h"
#include "platform/richtext.h"

namespace voru {


namespace {

// Creates a control as a child of eltern and places it, with the twips of the design converted.
// The Qt parent owns the control and deletes it, so the references kept in the window are never to
// be deleted by hand.
template <class T>
T& Neu(QWidget* eltern, const Platz& p) {
    auto* w = new T(eltern);
    w->Position(Twips(p.Links), Twips(p.Oben), Twips(p.Breite), Twips(p.Höhe));
    return *w;
}

// For controls whose place is not fixed here: Aufbauen or Form_Load sets it later, for most of
// page 1 from the window's description.
template <class T>
T& Neu(QWidget* eltern) {
    return *new T(eltern);
}

// Callers often drop the returned reference. Such a label cannot be reached again, so whether a
// window needs it must be settled before the call.
Bezeichnung& Text(QWidget* eltern, const std::string& caption, const Platz& p) {
    auto& b = Neu<Bezeichnung>(eltern, p);
    b.Caption(caption);
    return b;
}

Schaltfläche& Knopf(QWidget* eltern, const std::string& caption, const Platz& p) {
    auto& k = Neu<Schaltfläche>(eltern, p);
    k.Caption(caption);
    return k;
}

// A result label of the results page: pale yellow, right-aligned.
Bezeichnung& Wertfeld(QWidget* eltern, int oben) {
    // Left edge and width are the same for all result labels, so the figures line up in one column
    // and only the top differs.
    auto& b = Neu<Bezeichnung>(eltern, Platz{3120, oben, 1692, 252});
    b.BackColor(255, 255, 192);
    b.Alignment(Textausrichtung::Rechts);
    return b;
}

// Takes a plain QWidget, because the controls found through Element and the pages are placed
// without knowing their type.
void Setzen(QWidget& w, const Platz& p) {
    w.setGeometry(Twips(p.Links), Twips(p.Oben), Twips(p.Breite), Twips(p.Höhe));
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here. A
// page must therefore be declared before its controls, and Frameb before the fields inside it. The
// layout values are read from the parameter art, which is moved into art_ last; declaring art_
// earlier would let the initialisers after it read a moved-from object.
Sparplanfenster::Sparplanfenster(Sparplanart art)
    : TabStrip1(Neu<Registerleiste>(this)),
      Frame(this, 6),
      Combo3(*new Kombinationsfeld(&Frame(1), Kombinationsstil::Eingabe)),
      AnfVermögen(Neu<Textfeld>(&Frame(1))),
      Anfdatum(Neu<Textfeld>(&Frame(1))),
      Command1(Neu<Schaltfläche>(&Frame(1))),
      ratdatum1(Neu<Textfeld>(&Frame(1))),
      Command2(Neu<Schaltfläche>(&Frame(1))),
      Check1(Neu<Kontrollkästchen>(&Frame(1))),
      Betrag(Neu<Textfeld>(&Frame(1))),
      Combo1(Neu<Kombinationsfeld>(&Frame(1))),
      Check2(Neu<Kontrollkästchen>(&Frame(1))),
      Frameb(Neu<Rahmen>(&Frame(1))),
      Anzahl(Neu<Textfeld>(&Frameb, Platz{3840, 240, 492, 288})),
      Delta(Neu<Textfeld>(&Frameb, Platz{3840, 600, 492, 288})),
      Delta2(Neu<Textfeld>(&Frameb, Platz{3840, 960, 492, 288})),
      Check3(Neu<Kontrollkästchen>(&Frameb, Platz{120, 1320, 3600, 252})),
      DynAnz(Neu<Textfeld>(&Frameb, Platz{3840, 1320, 492, 288})),
      Check4(Neu<Kontrollkästchen>(&Frameb, Platz{120, 1680, 3600, 252})),
      MaxSparrate(Neu<Textfeld>(&Frameb, Platz{3840, 1680, 1332, 288})),
      Check5(Neu<Kontrollkästchen>(&Frameb, Platz{120, 2040, 3600, 252})),
      MinSparrate(Neu<Textfeld>(&Frameb, Platz{3840, 2040, 1332, 288})),
      Vwert(Neu<Textfeld>(&Frame(1))),
      Voru(Neu<Textfeld>(&Frame(1))),
      Zinssatzänderungen(Neu<Schaltfläche>(&Frame(1))),
      Image1(Neu<Bezeichnung>(&Frame(1))),
      Combo2(Neu<Kombinationsfeld>(&Frame(1))),
      Combo4(Neu<Kombinationsfeld>(&Frame(1))),
      Enddatum(Neu<Textfeld>(&Frame(1))),
      Command3(Neu<Schaltfläche>(&Frame(1))),
      Command6(Neu<Schaltfläche>(&Frame(1))),
      Speichern(Neu<Schaltfläche>(&Frame(1))),
      Ende(Neu<Schaltfläche>(&Frame(1))),
      Pelmor(Neu<Schaltfläche>(&Frame(1))),
      mview(Neu<Monatskalender>(&Frame(1), Platz{4680, 0, 2490, 2370})),
      Label13(Text(&Frame(2), "Kontoanzeige", Platz{120, 240, 1400, 252})),
      Combo6(Neu<Kombinationsfeld>(&Frame(2), Platz{1560, 240, 3612, 315})),
      Grid(*new Tabelle(&Frame(2))),
      Effzins(Knopf(&Frame(2), "Effektivzinssatz berechnen", Platz{120, 4200, 2772, 372})),
      Command8(Knopf(&Frame(2), "Drucken", Platz{7560, 4200, 852, 372})),
      Command4(Knopf(&Frame(2), "Grafik", Platz{7560, 4560, 852, 372})),
      Label11(Text(&Frame(2), "Effektivzinssatzberechnungsmethode", Platz{120, 4680, 2950, 252})),
      Combo5(Neu<Kombinationsfeld>(&Frame(2), Platz{3120, 4680, art.Seiten.Combo5Breite, 315})),
      Label12(Text(&Frame(2), "Effektivzinssatz", Platz{120, 5040, 2950, 252})),
      ezins(Wertfeld(&Frame(2), 5040)),
      Gesamtzahlungssumme(Wertfeld(&Frame(2), 5400)),
      Geszins(Wertfeld(&Frame(2), 5760)),
      Label18(Text(&Frame(2), std::string(static_cast<std::size_t>(art.Seiten.Trennlinienzeichen), '='),
                   Platz{3120, 6036, art.Seiten.TrennlinienBreite, 120})),
      EV(Wertfeld(&Frame(2), 6240)),
      List3(Neu<Listenfeld>(&Frame(2), Platz{7080, 960, 1500, 1000})),
      Nzins(Wertfeld(&Frame(2), 5400)),
      RT(Neu<Richtextfeld>(&Frame(3), Platz{120, 240, 7500, 5300})),
      Chart(*new Liniendiagramm(&Frame(4))),
      Command5(Knopf(&Frame(4), "zurück", Platz{art.Seiten.ChartKnöpfeLinks, 6480, 852, 372})),
      Command7(Knopf(&Frame(4), "Drucken", Platz{art.Seiten.ChartKnöpfeLinks + 840, 6480, 852, 372})),
      Frame6(Neu<Rahmen>(&Frame(5), Platz{120, art.Seiten.ExportOben, 4212, 900})),
      Combo18(Neu<Kombinationsfeld>(&Frame6, Platz{120, 120, 3972, 315})),
      Command9(Knopf(&Frame6, "Export", Platz{120, 480, 3972, 372})),
      Command10(Knopf(&Frame(5), "Zurück", Platz{4440, art.Seiten.BerichtZurückOben, 1212, 372})),
      VP(*new Berichtsvorschau(&Frame(5))),
      Command13(Knopf(&Frame(6), "Zurück", Platz{7200, 5040, 1092, 372})),
      Datumsortier(Knopf(&Frame(6), "Datum sortieren", Platz{8280, 5040, 1332, 372})),
      art_(std::move(art)) {
    // Set before Aufbauen, which measures texts in this font: the calendar's size and the rule of
    // equal signs depend on it.
    setFont(Standardschrift());
    Caption(art_.Caption);
    HelpContextID(art_.Hilfekontext);
    Aufbauen();
    // Must follow Aufbauen, since the date and rate fields of page 6 are created there and the
    // connections use their pointers.
    HandlerVerbinden();
}

Sparplanfenster::~Sparplanfenster() = default;

QWidget& Sparplanfenster::Element(Feld feld) {
    // There is no default branch, so a compiler can warn about a Feld that has no case. Without
    // its case such a value would fall through to the return below and act on Combo3 unnoticed.
    switch (feld) {
        case Feld::Combo3: return Combo3;
        case Feld::AnfVermögen: return AnfVermögen;
        case Feld::Anfdatum: return Anfdatum;
        case Feld::ratdatum1: return ratdatum1;
        case Feld::Betrag: return Betrag;
        case Feld::Combo1: return Combo1;
        case Feld::Check1: return Check1;
        case Feld::Check2: return Check2;
        case Feld::Anzahl: return Anzahl;
        case Feld::Delta: return Delta;
        case Feld::Delta2: return Delta2;
        case Feld::Check3: return Check3;
        case Feld::DynAnz: return DynAnz;
        case Feld::Check4: return Check4;
        case Feld::MaxSparrate: return MaxSparrate;
        case Feld::Check5: return Check5;
        case Feld::MinSparrate: return MinSparrate;
        case Feld::Vwert: return Vwert;
        case Feld::Voru: return Voru;
        case Feld::Combo2: return Combo2;
        case Feld::Combo4: return Combo4;
        case Feld::Combo5: return Combo5;
        case Feld::Enddatum: return Enddatum;
        case Feld::Command1: return Command1;
        case Feld::Command2: return Command2;
        case Feld::Command3: return Command3;
        case Feld::Command6: return Command6;
        case Feld::Speichern: return Speichern;
        case Feld::Ende: return Ende;
        case Feld::Pelmor: return Pelmor;
        case Feld::Zinssatzänderungen: return Zinssatzänderungen;
    }
    return Combo3;
}

// Builds the pages from the description in art_. The order matters on page 1: the optional
// controls are hidden, the description then places and shows the ones it lists, and only after
// that are the marker and the calendar buttons fitted to those final places.
void Sparplanfenster::Aufbauen() {
    for (const std::string& reiter : art_.Reiter) TabStrip1.TabHinzufügen(reiter);

    // ---- page 1: every control of the description at its place; the ones
    // the window lacks stay hidden.
    for (QWidget* w : {static_cast<QWidget*>(&AnfVermögen), static_cast<QWidget*>(&Betrag),
                       static_cast<QWidget*>(&Vwert), static_cast<QWidget*>(&Voru),
                       static_cast<QWidget*>(&Zinssatzänderungen),
                       static_cast<QWidget*>(&Image1), static_cast<QWidget*>(&Enddatum),
                       static_cast<QWidget*>(&Command3), static_cast<QWidget*>(&Command6),
                       static_cast<QWidget*>(&Pelmor)})
        w->setVisible(false);
    // The unit button of Delta lies in the dynamisation group.
    if (art_.DeltaMitEinheit) Command6.setParent(&Frameb);
    // Being listed in Datenseite is what makes an optional control appear. Command6 must have its
    // final parent by now: setParent hides a widget, and its place is counted from the new parent.
    // The label stands at a fixed left edge, level with the control.
    for (const Datenfeld& f : art_.Datenseite) {
        QWidget& w = Element(f.Element);
        Setzen(w, f.Ort);
        w.setVisible(true);
        if (!f.Beschriftung.empty()) Text(&Frame(1), f.Beschriftung, Platz{240, f.Ort.Oben, 2250, 252});
    }
    if (art_.MitZinsänderungen) {
        // Read after the loop above, because the button gets its place there. The marker is joined
        // to the button's right edge and set 120 twips higher.
        const QRect k = Zinssatzänderungen.geometry();
        Image1.setGeometry(k.x() + k.width(), k.y() - Twips(120), Twips(480), Twips(480));
        Image1.setVisible(true);
    }
    // A calendar button is as high as its date field: at the design height
    // the buttons of two date rows ran into each other.
    for (auto [knopf, feld] : {std::pair<QWidget*, QWidget*>{&Command1, &Anfdatum}, {&Command2, &ratdatum1},
                               {&Command3, &Enddatum}})
        knopf->setGeometry(knopf->x(), feld->y(), knopf->width(), feld->height());
    // The calendar needs more room for its day names than its design size.
    mview.resize(mview.size().expandedTo(QSize(mview.sizeHint().width() * 6 / 5, mview.sizeHint().height())));
    Combo3.setMaxVisibleItems(12);
    Command1.Caption("...");
    Command2.Caption("...");
    Command3.Caption("...");
    Check1.Caption("Nachfolgende Zahlungen zum Monatsletzten");
    Check2.Caption("Dynamisierung der Zahlungen");
    Zinssatzänderungen.Caption("Zinssatzänderungen");
    // The caption doubles as state when Command6 is the unit button: Command6_Click compares it
    // with "%", and the report prints it after the value. Another wording here would break the
    // switch.
    Command6.Caption(art_.DeltaMitEinheit ? "%" : "Berechnen");
    Speichern.Caption("Speichern");
    Ende.Caption("Ende");
    Pelmor.Caption(Einstellungen::Herstelleradresse);
    // The marker: a small sign that rate changes are entered.
    Image1.Caption("%");
    Image1.Alignment(Textausrichtung::Mitte);
    Image1.Schrift("Arial", 14, true);
    Image1.ForeColor(192, 0, 0);
    Image1.setFrameShape(QFrame::Box);
    // The marker starts hidden in every window, whatever was set further up.
    Image1.Visible(false);

    Setzen(Frameb, art_.Frameb);
    Text(&Frameb, "Dynamisierung jeweils nach ", Platz{120, 240, 3600, 252});
    Text(&Frameb, art_.DeltaBeschriftung, Platz{120, 600, 3600, 252});
    Text(&Frameb, "Zahlungen", Platz{4440, 240, 1600, 252});
    if (art_.DeltaMitEinheit)
        for (QWidget* w : {static_cast<QWidget*>(&Delta2), static_cast<QWidget*>(&Check3),
                           static_cast<QWidget*>(&DynAnz), static_cast<QWidget*>(&Check4),
                           static_cast<QWidget*>(&MaxSparrate), static_cast<QWidget*>(&Check5),
                           static_cast<QWidget*>(&MinSparrate)})
            w->setVisible(false);
    else
        Text(&Frameb, "%", Platz{4440, 600, 600, 252});
    // These labels have no member to hide them by, so they are created only where the fields
    // beside them are shown.
    if (!art_.DeltaMitEinheit) {
    Text(&Frameb, "Veränderung des Zahlungsbetrages jeweils", Platz{120, 960, 3600, 252});
    Text(&Frameb, "€", Platz{4440, 960, 600, 252});
    Text(&Frameb, "Dynamisierungsstufen", Platz{4440, 1320, 1700, 252});
    Text(&Frameb, "€", Platz{5280, 1680, 600, 252});
    Text(&Frameb, "€", Platz{5280, 2040, 600, 252});
    }
    Check3.Caption("Begrenzung der Anpassungen auf");
    Check4.Caption("Begrenzung der maximalen Sparrate: <=");
    Check5.Caption("Begrenzung der minimalen Sparrate: >=");

    for (Textfeld* f : {&AnfVermögen, &Betrag, &Delta, &Delta2, &MaxSparrate, &MinSparrate, &Vwert})
        f->Filter(Tastenfilter::Betrag);
    // Must come after the loop above, as both set the filter of these three fields.
    if (art_.BeträgeDezimal)
        for (Textfeld* f : {&AnfVermögen, &Betrag, &Vwert}) f->Filter(Tastenfilter::Dezimal);
    BerichteVerbinden();

    for (Textfeld* f : {&Anfdatum, &ratdatum1, &Enddatum}) f->Filter(Tastenfilter::Datum);
    for (Textfeld* f : {&Anzahl, &DynAnz}) f->Filter(Tastenfilter::Ganzzahl);
    Voru.Filter(Tastenfilter::Dezimal);
    for (Textfeld* f : {&AnfVermögen, &Anfdatum, &ratdatum1, &Betrag, &Vwert, &Voru, &Enddatum, &Anzahl, &Delta,
                        &Delta2, &DynAnz, &MaxSparrate, &MinSparrate})
        f->Alignment(Textausrichtung::Rechts);

    // Tab order: the description's chain, then the remaining controls.
    QWidget* vorher = nullptr;
    // Links a control behind the one passed before it. With vorher null the first control is
    // merely remembered, which is how page 6 later starts a chain of its own.
    const auto kette = [&](QWidget& w) {
        if (vorher) QWidget::setTabOrder(vorher, &w);
        vorher = &w;
    };
    for (Feld f : art_.Tabfolge) kette(Element(f));
    // A control the description already names is skipped: chaining it again would pull it out of
    // its place and put it at the end.
    for (Feld f : {Feld::Check1, Feld::Command1, Feld::Command2, Feld::Command3, Feld::Zinssatzänderungen,
                   Feld::Pelmor}) {
        bool drin = false;
        for (Feld g : art_.Tabfolge) drin = drin || g == f;
        if (!drin) kette(Element(f));
    }

    // ---- page 2
    Grid.Position(Twips(120), Twips(720), Twips(9132), Twips(3396));
    Label18.WordWrap(false);
    // The rule of equal signs is as wide as the totals above it: in this font
    // its signs are wider, so they are set smaller until the last one shows.
    for (QFont schrift = Label18.font(); Label18.sizeHint().width() > Label18.width() && schrift.pointSizeF() > 4;) {
        // Steps of a quarter point until the text fits or 4 points are reached: from 4.25 the last
        // step gives 4.0 and the loop stops. A font sized in pixels reports a point size of -1 and
        // is left unchanged.
        schrift.setPointSizeF(schrift.pointSizeF() - 0.25);
        Label18.setFont(schrift);
    }
    // The nominal rate takes the row under the effective rate; the totals
    // move down by one row.
    const int nominal = art_.MitNominalzins ? 360 : 0;
    // Nzins and Gesamtzahlungssumme were both created at 5400. With a nominal rate the four total
    // controls move down by 360 twips, one row, so Gesamtzahlungssumme goes to 5760 and EV to
    // 6600.
    Nzins.setVisible(art_.MitNominalzins);
    if (art_.MitNominalzins) Text(&Frame(2), "Nominalzins", Platz{120, 5400, 2950, 252});
    for (QWidget* w : {static_cast<QWidget*>(&Gesamtzahlungssumme), static_cast<QWidget*>(&Geszins),
                       static_cast<QWidget*>(&Label18), static_cast<QWidget*>(&EV)})
        w->move(w->x(), w->y() + Twips(nominal));
    // The captions use the same offset as the values beside them; the two must be changed
    // together.
    for (const auto& [text, oben] : std::vector<std::pair<const char*, int>>{
             {"Gesamtzahlungssumme", 5400}, {"Gesamtzinsen", 5760}, {"Endvermögen", 6240}})
        Text(&Frame(2), text, Platz{120, oben + nominal, 2950, 252});

    // ---- page 4: the buttons stay usable where the chart reaches them.
    Command5.raise();
    Command7.raise();

    // ---- page 5
    VP.setGeometry(Twips(120), Twips(art_.Seiten.VorschauOben), Twips(11100), Twips(6200));

    // ---- page 6: two blocks of twenty rows under their headings.
    auto* z = &Frame(6);
    for (int links : {240, 3960}) Text(z, "Datum", Platz{links, 240, 852, 252});
    for (int links : {1680, 5400}) Text(z, "Zinssatz in %", Platz{links, 240, 1092, 252});
    // Page 6 gets a tab chain separate from that of page 1.
    vorher = nullptr;
    for (int i = 1; i <= kZinsänderungszeilen; ++i) {
        // Rows 1 to 20 fill the left block, the next twenty the right one. For i = 23, block is 1
        // and k is 2, so the row stands at 600 + 480 = 1080. The arrays are indexed from 1; index
        // 0 is not set here.
        const int block = (i - 1) / 20, k = (i - 1) % 20;
        const int oben = 600 + 240 * k;
        VoruWDAt[i] = &Neu<Textfeld>(z, Platz{block == 0 ? 240 : 3960, oben, 972, 288});
        Zinsbetrag[i] = &Neu<Textfeld>(z, Platz{block == 0 ? 1320 : 5040, oben, 1572, 288});
        VoruWDAt[i]->Filter(Tastenfilter::Datum);
        Zinsbetrag[i]->Filter(Tastenfilter::Dezimal);
        // Date, then rate, then the next row's date: the tab key follows the rows.
        kette(*VoruWDAt[i]);
        kette(*Zinsbetrag[i]);
    }
}

// Runs once, from the constructor; a second run would double every handler. The connections thus
// exist before Form_Load fills the lists, so a choice made there by code can reach its Click
// handler, as Command4_Click counts on for Combo6.
void Sparplanfenster::HandlerVerbinden() {
    QObject::connect(&TabStrip1, &Registerleiste::Click, [this] { TabStrip1_Click(); });
    // The method pointer is captured by value, as the lambda outlives this call. The connection
    // ends when its button is destroyed.
    const auto klick = [this](Schaltfläche& k, void (Sparplanfenster::*f)()) {
        QObject::connect(&k, &Schaltfläche::Click, [this, f] { (this->*f)(); });
    };
    klick(Command6, &Sparplanfenster::Command6_Click);
    klick(Zinssatzänderungen, &Sparplanfenster::Zinssatzänderungen_Click);
    klick(Command13, &Sparplanfenster::Command13_Click);
    klick(Datumsortier, &Sparplanfenster::Datumsortier_Click);
    klick(Command5, &Sparplanfenster::Command5_Click);
    klick(Command10, &Sparplanfenster::Command10_Click);
    klick(Command4, &Sparplanfenster::Command4_Click);
    klick(Command8, &Sparplanfenster::Command8_Click);
    klick(Command1, &Sparplanfenster::Command1_Click);
    klick(Command2, &Sparplanfenster::Command2_Click);
    klick(Command3, &Sparplanfenster::Command3_Click);
    klick(Pelmor, &Sparplanfenster::Pelmor_Click);
    klick(Speichern, &Sparplanfenster::Speichern_Click);
    klick(Ende, &Sparplanfenster::Ende_Click);
    klick(Effzins, &Sparplanfenster::Effzins_Click);
    QObject::connect(&mview, &Monatskalender::DateClick, [this](const Datum& d) { mview_DateClick(d); });
    QObject::connect(&Check2, &Kontrollkästchen::Click, [this] { Check2_Click(); });
    QObject::connect(&Combo1, &Kombinationsfeld::Click, [this] { Combo1_Click(); });
    QObject::connect(&Combo5, &Kombinationsfeld::Click, [this] { Combo5_Click(); });
    QObject::connect(&Combo6, &Kombinationsfeld::Click, [this] { Combo6_Click(); });
    // Combo3 can be typed into, so it needs Change besides the Click of a chosen entry.
    QObject::connect(&Combo3, &Kombinationsfeld::Change, [this] { Combo3_Change(); });
    QObject::connect(&Combo3, &Kombinationsfeld::Click, [this] { Combo3_Click(); });

    // The pointer f is captured by value, so each connection keeps its own field. DatumPrüfen
    // reports through Cancel, which it receives by reference.
    for (Textfeld* f : {&Anfdatum, &ratdatum1, &Enddatum})
        QObject::connect(f, &Textfeld::Validate, [f](bool& Cancel) { DatumPrüfen(*f, *f, 10, Cancel); });
    QObject::connect(&ratdatum1, &Textfeld::LostFocus, [this] { ratdatum1_LostFocus(); });

    // The row number is captured by value and tells the shared handlers which date and rate belong
    // together.
    for (int i = 1; i <= kZinsänderungszeilen; ++i) {
        Textfeld* d = VoruWDAt[i];
        Textfeld* z = Zinsbetrag[i];
        QObject::connect(d, &Textfeld::GotFocus, [this, i] { VoruWDAt_GotFocus(i); });
        QObject::connect(d, &Textfeld::KeyPress,
                         [this, i](std::int16_t& KeyAscii, Folgeaktion&) { VoruWDAt_KeyPress(i, KeyAscii); });
        QObject::connect(d, &Textfeld::Validate, [d](bool& Cancel) { DatumPrüfen(*d, *d, 10, Cancel); });
        QObject::connect(z, &Textfeld::KeyPress,
                         [this, i](std::int16_t& KeyAscii, Folgeaktion&) { Zinsbetrag_KeyPress(i, KeyAscii); });
        QObject::connect(z, &Textfeld::LostFocus, [this, i] { Zinsbetrag_LostFocus(i); });
    }
}

// ---- load --------------------------------------------------------------------

void Sparplanfenster::Form_Load() {
    Geschützt([&] {
        // Kept in a member because the report and export calls are handed this folder later.
        Datenordner = DatenordnerBetreten();
        NachLinksOben();
        // Replaces the caption that Aufbauen gave the button.
        if (Versionsnummer < 1) Pelmor.Caption("Impressum");
        mview.Visible(false);
        List3.Visible(false);
        IconLaden(Symboldatei);

        // The order is tied to kMonate in Combo1_Click, which turns the index into months. A new
        // entry needs its number at the same position there.
        for (const char* t : {"Monatlich", "Alle 2 Monate", "Quartalsweise", "Halbjährlich", "Jährlich"})
            Combo1.AddItem(t);
        Combo1.ListIndex(0);
        // The plan stores the index of this list, so inserting an entry shifts the meaning of
        // those after it. Index 5, "Jahresende", is also the plan's default.
        for (const char* t : {"Monatsende", "Alle 2 Monate", "Quartalsende", "Alle 4 Monate", "Halbjahresende",
                              "Jahresende"})
            Combo4.AddItem(t);
        Combo4.ListIndex(5);
        // The plan's Effektivzinsmethode is this index plus 1: the preset 3, "PAngV2000",
        // corresponds to its default 4.
        for (const char* t : {"PAngV(alt)", "AIDB 360", "AIDB (ISMA)", "PAngV2000"}) Combo5.AddItem(t);
        Combo5.ListIndex(3);
        for (const char* t : {"30/360 Tage : Deutsche Methode", "Kalendertage/Kalenderjahrestage : Englische Methode",
                              "Kalendertage/360 : Französische Methode", "30/365 Tage", "kal/365 Tage"})
            Combo2.AddItem(t);
        Combo2.ListIndex(0);
        // The position is the view number that Combo6_Click passes to Detailansicht, 0 for
        // "Kurzform". Unlike the other lists filled here, this one gets no preset choice.
        for (const char* t : {"Kurzform", "Detailansicht 1", "Detailansicht 2", "Detailansicht 3"}) Combo6.AddItem(t);
        // Export and report hand the bare index to Ausgabe, so the order of these entries is part
        // of that agreement.
        for (const char* t : {"Drucker", "*.pdf-Datei (empfohlen !)", "*.rtf-Datei", "*.htm-Datei",
                              "Aktuelle Seite in Zwischenspeicher kopieren"})
            Combo18.AddItem(t);
        Combo18.ListIndex(0);

        TabStrip1.Position(Twips(100), Twips(100), Twips(11800), Twips(8000));
        Frame.NachVorn(1);
        // The pages lie over the strip's client area: placed higher, they
        // would hide its top border, so they begin below it and keep their
        // bottom edge.
        const int oben = art_.Seiten.BereichOben, höhe = art_.Seiten.BereichHöhe;
        // With a top of 600, a height of 7000 and a client top of 700, the pages begin at 700 and
        // are 6900 high, so they still end at 7600.
        const int innen = std::max(oben, TabStrip1.ClientTop());
        for (int i = 1; i <= Frame.Anzahl(); ++i) Setzen(Frame(i), Platz{200, innen, 11500, oben + höhe - innen});
        // The outer size, the window's frame included.
        Außengröße(Twips(11800 + 500), Twips(8000 + 500));
        // The chart within its page: the page's own left and top plus 50, its
        // size less 500 and 1000.
        Setzen(Chart, Platz{200 + 50, oben + 50, 11500 - 500, höhe - 1000});
        // Keeps the chart beneath the two buttons of its page, which it may reach.
        Chart.lower();
        // Called directly so that the dynamisation group matches the check box before anyone has
        // clicked it.
        Check2_Click();

        // The data sets: the names, the current one, and its inputs.
        NamenLesen();
    });
}

// ---- tabs and pages ------------------------------------------------------------

void Sparplanfenster::TabStrip1_Click() {
    // Tab numbers and page numbers differ: tab 4 opens the simple calculator, if the description
    // supplies one, while page 4 is the chart. After tab 4 the strip returns to the first tab. Tab
    // 2 brings no page forward here and leaves the rest to Berechnen.
    switch (TabStrip1.Ausgewählt()) {
        case 1:
            Frame.NachVorn(1);
            MauszeigerSetzen(Mauszeiger::Normal);
            break;
        case 2: Berechnen(); break;
        case 3: Frame.NachVorn(3); break;
        case 4:
            if (art_.EinfachrechnerÖffnen) art_.EinfachrechnerÖffnen();
            TabStrip1.Auswählen(1);
            break;
        default: break;
    }
}

// One button with two jobs: beside Delta it switches the unit between "%" and "€"; otherwise it
// selects the second tab and so starts the calculation through TabStrip1_Click.
void Sparplanfenster::Command6_Click() {
    if (art_.DeltaMitEinheit)
        Command6.Caption(Command6.Caption() == "%" ? "€" : "%");
    else
        TabStrip1.Auswählen(2);
}
void Sparplanfenster::Zinssatzänderungen_Click() { Frame.NachVorn(6); }
void Sparplanfenster::Command13_Click() { Frame.NachVorn(1); }
// Without arguments this is the window's own method, not the function of the same name that sorts
// two lists of texts.
void Sparplanfenster::Datumsortier_Click() { ZinsänderungenSortieren(); }
void Sparplanfenster::Command5_Click() { Frame.NachVorn(2); }
void Sparplanfenster::Command10_Click() { Frame.NachVorn(2); }

void Sparplanfenster::Check2_Click() {
    // Only the value 1 counts as ticked.
    Abschalten(Frameb, art_.Dynamisierungsgruppe, Check2.Value() == 1);
}

// Disabling the group also disables the controls inside it, as Qt passes that state on to
// children. The effective rate's display is tested by the same distinction in EffektivzinsGezeigt.
void Sparplanfenster::Abschalten(QWidget& w, Abschaltung art, bool an) {
    if (art == Abschaltung::Verbergen)
        w.setVisible(an);
    else
        w.setEnabled(an);
}

void Sparplanfenster::Combo1_Click() {
    static constexpr std::int16_t kMonate[] = {1, 2, 3, 6, 12};
    const int i = Combo1.ListIndex();
    // "Halbjährlich" has index 3 and gives 6 months. With no entry chosen the index is negative
    // and the interval keeps its last value.
    if (i >= 0 && i < 5) Zahlungsintervall = kMonate[i];
}

void Sparplanfenster::Combo5_Click() {
    // A new method recalculates the rate only if one has been calculated already; otherwise the
    // choice just waits for the button.
    if (Effzinsberechnet == 1) Effzins_Click();
}

// ---- calendar ------------------------------------------------------------------

void Sparplanfenster::KalenderUmschalten(std::int16_t feld, Textfeld& text, Schaltfläche& knopf, int versatz) {
    // Today's date is set first, so a valid date in the field can still replace it below.
    if (art_.KalenderAufHeute) mview.Value(Heute());
    // Remembered for mview_DateClick, which has no other way to know the field that asked for the
    // calendar.
    Datumsfeld = feld;
    // Button and calendar lie on the same page, so the button's top can be used directly. A
    // positive versatz lifts the calendar: with a top of 5000 and an offset of 1200 it stands at
    // 3800.
    mview.move(Twips(4680), knopf.Top() - Twips(versatz));
    // An open calendar is closed by any of the three buttons, even that of another field; a second
    // click then opens it for that field.
    if (mview.Visible()) {
        mview.Visible(false);
        return;
    }
    mview.Visible(true);
    // The calendar shares its page with the input controls and would otherwise open behind those
    // stacked above it.
    mview.raise();
    // A text that is no date leaves the calendar's date as it is.
    if (Zeichenanzahl(text.Text()) >= 10)
        if (const auto d = DatumLesen(text.Text())) mview.Value(*d);
}

void Sparplanfenster::Command1_Click() { KalenderUmschalten(1, Anfdatum, Command1, 0); }
void Sparplanfenster::Command2_Click() { KalenderUmschalten(2, ratdatum1, Command2, 0); }
void Sparplanfenster::Command3_Click() { KalenderUmschalten(3, Enddatum, Command3, art_.KalenderEndeVersatz); }

void Sparplanfenster::mview_DateClick(const Datum& tag) {
    // The numbers are those passed by Command1_Click to Command3_Click. Any other value changes no
    // field, but the calendar still closes.
    Textfeld* feld = Datumsfeld == 1 ? &Anfdatum : Datumsfeld == 2 ? &ratdatum1 : Datumsfeld == 3 ? &Enddatum : nullptr;
    if (feld) {
        feld->Text(Links(DatumText(tag), 10));
        feld->SetFocus();
    }
    mview.Visible(false);
}

// ---- imprint, saving, leaving ----------------------------------------------------

void Sparplanfenster::Pelmor_Click() { Rechnerrahmen::ImpressumÖffnen(); }

void Sparplanfenster::Speichern_Click() { Speicherung(); }

void Sparplanfenster::Ende_Click() {
    // The window is left only if EndeFragen returns true; otherwise nothing happens.
    if (EndeFragen()) Verlassen();
}

// Passes on whether Speicherung succeeded by its own result, which Speichern_Click ignores.
bool Sparplanfenster::EndeSpeichern() { return Speicherung(); }

}  // namespace voru
