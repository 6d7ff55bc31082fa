/*
 * Runs the payment entry of a window: typed fields become records in the file named by art_.Datei,
 * and the list shows that file line by line. List line i stands for record i + 1, and editing,
 * deleting and keeping marks through a sort all rest on this, so the list is read anew or patched
 * whenever the file changes. A single payment is checked and appended at once, while a series
 * first goes into the preview grid and waits in vorschau_ until Command3 appends it or Command4
 * drops it. geladen_ remembers the record under edit together with its content, so that it is
 * overwritten only while the file still holds it unchanged. The steps that can fail on input or
 * file access mostly run inside Geschützt, whose result tells whether the block ran through.
 */
#include "calculators/common/zahlungsbereich.h"

#include <exception>
#include <optional>

#include "calculators/common/anordnung.h"
#include "calculators/common/fehlerfalle.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

// A const at namespace scope is local to its source file in C++ unless it was declared extern
// before; the header's extern declarations are what let other sources link to these three texts.
const char* const kMarkierenText = "Bitte den zu bearbeitenden Datensatz markieren !";
const char* const kUnvollständigText = "Unvollständige Daten. Eine Übernahme ist nicht möglich.";
const char* const kDynamisierungText =
    "Sie haben Dynamisierung der Zahlungen angekreuzt, aber nicht die Anzahl der Stufen angegeben.";

// All but the file name stays at the struct's defaults: an amount of 0 is refused, and the preview
// jumps to its end from 13 payments on.
Zahlungslistenart Zahlungslistenart::Zinsstaffel() {
    Zahlungslistenart a;
    a.Datei = "Zinsstaffel1";
    return a;
}

// Here an amount of 0 is accepted, and the preview jumps to its end only from 17 payments on,
// since the limit itself still counts as short.
Zahlungslistenart Zahlungslistenart::Effektivzins() {
    Zahlungslistenart a;
    a.Datei = kZahlungenT;
    a.NullbetragErlaubt = true;
    a.BeschreibungMarkieren = true;
    a.ErsteStufeMaske = "###,##0.00";
    a.VorschauBlätternAb = 16;
    a.RatzahlZuerst = true;
    a.DeltaBeschriftung = "Änderung Zahlungsbetrag je Stufe (+ / -)";
    a.SortierenMitSanduhr = true;
    return a;
}

// Takes a list index counted from 0, with a negative one for "no line". übernehmen_Click passes -1
// on purpose to get the notice without looking at any list line.
bool Markiert2(int Zeilenindex) {
    if (Zeilenindex >= 0) return true;
    Meldung(kMarkierenText, "Datensatz markieren !", Schaltflächen::OK);
    return false;
}

namespace {

// Layout of the pane in twips.
using anordnung::Knopf;
using anordnung::Neu;

// The label is set 40 twips below the given top, so callers pass the same top for a label and the
// field beside it.
Bezeichnung& Beschriftung(QWidget* eltern, const std::string& text, int links, int oben, int breite) {
    auto& b = Neu<Bezeichnung>(eltern, links, oben + 40, breite, 255);
    b.Caption(text);
    b.WordWrap(false);
    return b;
}

// A number field's value: empty reads as 0, anything else must be a number.
double Wert(const Textfeld& feld) {
    const std::string t = feld.Text();
    if (Beschneiden(t).empty()) return 0;
    const auto z = ZahlLesen(t);
    // Has to leave by an exception: the next line reads z without another test, and an empty
    // optional must not be dereferenced.
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *z;
}

}  // namespace

// The members are bound in the order of their declaration, which this list follows. Frame2 and
// Frame3 must therefore come before the controls placed inside them, and art.DeltaBeschriftung is
// read before art is moved into art_ at the end. The class holds references only and deletes none
// of the controls.
Zahlungsbereich::Zahlungsbereich(QWidget* b, Zahlungslistenart art)
    : Label1(Beschriftung(b, "Zahlungsdatum", 120, 150, 1600)),
      Begdatum(Neu<Textfeld>(b, 2100, 150, 1300, 315)),
      Label2(Beschriftung(b, "(xx . yy . zzzz)", 3480, 150, 1500)),
      Label3(Beschriftung(b, "Zahlungsbetrag (+ / -)", 120, 550, 1950)),
      Betrag(Neu<Textfeld>(b, 2100, 550, 1300, 315)),
      Label4(Beschriftung(b, "€ / DM", 3480, 550, 900)),
      Label5(Beschriftung(b, "Beschreibung", 120, 950, 1600)),
      Beschreibung(Neu<Textfeld>(b, 2100, 950, 3000, 315)),
      List1(Neu<Listenfeld>(b, 120, 2650, 7950, 4000)),
      Bearbeiten(Knopf(b, "Bearbeiten", 8400, 2700, 1550, 420)),
      Löschen(Knopf(b, "Löschen", 10050, 2700, 1550, 420)),
      übernehmen(Knopf(b, "Änderungen übernehmen", 8400, 3220, 3200, 420)),
      verwerfen(Knopf(b, "Änderungen verwerfen", 8400, 3740, 3200, 420)),
      Datumsortieren(Knopf(b, "Zahlungsreihe sortieren", 9450, 700, 2250, 450)),
      Label21(Beschriftung(b, "Anzahl Zahlungen", 5400, 150, 1850)),
      Ratzahl(Neu<Textfeld>(b, 7300, 150, 700, 315)),
      Label22(Beschriftung(b, "im Abstand von", 5400, 550, 1850)),
      Abstand(Neu<Textfeld>(b, 7300, 550, 700, 315)),
      Combo5(Neu<Kombinationsfeld>(b, 8100, 540, 1250, 330)),
      Datumrech(Beschriftung(b, "", 8150, 150, 1250)),
      Check2(Neu<Kontrollkästchen>(b, 5400, 950, 4400, 300)),
      Check1(Neu<Kontrollkästchen>(b, 5400, 1300, 4400, 300)),
      Frame2(Neu<Rahmen>(b, 5400, 1650, 5500, 900)),
      Label24(Beschriftung(&Frame2, "Anzahl der Stufen", 120, 200, 3650)),
      Stufen(Neu<Textfeld>(&Frame2, 3850, 200, 800, 315)),
      Label25(Beschriftung(&Frame2, art.DeltaBeschriftung, 120, 540, 3650)),
      Delta(Neu<Textfeld>(&Frame2, 3850, 540, 900, 315)),
      Command1(Knopf(&Frame2, "%", 4800, 540, 450, 315)),
      Speichern(Knopf(b, "Eingabe übernehmen", 9450, 150, 2250, 450)),
      Frame3(Neu<Rahmen>(b, 8200, 2600, 3500, 3650)),
      Grid2(*new Tabelle(&Frame3)),
      Command3(Knopf(&Frame3, "übernehmen", 75, 3150, 1600, 400)),
      Command4(Knopf(&Frame3, "verwerfen", 1825, 3150, 1600, 400)),
      art_(std::move(art)) {
    Grid2.Position(Twips(75), Twips(200), Twips(3350), Twips(2850));
    // The preview frame covers the area of the edit buttons (8400 to 11600 across, 2700 to 4160
    // down lies inside it). Without a filled background they would show through while the preview
    // is open.
    Frame3.setAutoFillBackground(true);

    Begdatum.Filter(Tastenfilter::Datum);
    Begdatum.Alignment(Textausrichtung::Rechts);
    Betrag.Filter(Tastenfilter::Betrag);
    Betrag.Alignment(Textausrichtung::Rechts);
    Betrag.MaxLength(12);
    Beschreibung.Filter(Tastenfilter::EnterTab);
    Beschreibung.MaxLength(25);
    Beschreibung.FokusMarkieren(art_.BeschreibungMarkieren);
    for (Textfeld* f : {&Ratzahl, &Abstand, &Stufen}) f->Filter(Tastenfilter::Ganzzahl);
    Delta.Filter(Tastenfilter::Betrag);
    Check2.Caption("Nachfolgende Zahlungen jeweils zum Monatsletzten");
    Check1.Caption("Mehrere Zahlungsstufen mit Dynamisierung ?");
    List1.Festbreitenschrift(9.75);
    // Several lines can be marked at once, which Löschen_Click works through; Bearbeiten_Click
    // looks at the current line alone.
    List1.MultiSelect(Mehrfachauswahl::Einfach);

    // Tab order of the entry: date, amount, description, then the series.
    QWidget::setTabOrder(&Begdatum, &Betrag);
    QWidget::setTabOrder(&Betrag, &Beschreibung);
    QWidget::setTabOrder(&Beschreibung, &Ratzahl);
    QWidget::setTabOrder(&Ratzahl, &Abstand);
    QWidget::setTabOrder(&Abstand, &Combo5);

    QObject::connect(&Begdatum, &Textfeld::Validate, [this](bool& Cancel) {
        DatumPrüfen(Begdatum, Begdatum, 10, Cancel);
    });
    QObject::connect(&Begdatum, &Textfeld::LostFocus, [this] { Begdatum_LostFocus(); });
    // An empty count is passed over because EnddatumAnzeigen would put "1" into it at once, and
    // the field could not be emptied to type another number.
    QObject::connect(&Ratzahl, &Textfeld::Change, [this] {
        if (!Ratzahl.Text().empty()) EnddatumAnzeigen();
    });
    // No test for empty here: EnddatumAnzeigen answers an empty spacing by clearing the shown end
    // date.
    QObject::connect(&Abstand, &Textfeld::Change, [this] { EnddatumAnzeigen(); });
    QObject::connect(&Stufen, &Textfeld::Change, [this] {
        if (Check1.Value() == 1) EnddatumAnzeigen();
    });
    QObject::connect(&Combo5, &Kombinationsfeld::Click, [this] { EnddatumAnzeigen(); });
    // Both arguments are references that carry the answer back: code 0 swallows the Enter key, and
    // the flag asks for the next field in its place.
    QObject::connect(&Combo5, &Kombinationsfeld::KeyPress, [](std::int16_t& KeyAscii, Folgeaktion& Folge) {
        if (KeyAscii == kEingabetaste) {
            KeyAscii = 0;
            Folge.NächstesFeld = true;
        }
    });
    QObject::connect(&Check1, &Kontrollkästchen::Click, [this] { Check1_Click(); });
    QObject::connect(&Command1, &Schaltfläche::Click, [this] { Command1_Click(); });
    QObject::connect(&List1, &Listenfeld::DblClick, [this] { Bearbeiten_Click(); });
    QObject::connect(&Bearbeiten, &Schaltfläche::Click, [this] { Bearbeiten_Click(); });
    QObject::connect(&übernehmen, &Schaltfläche::Click, [this] { übernehmen_Click(); });
    QObject::connect(&verwerfen, &Schaltfläche::Click, [this] { verwerfen_Click(); });
    QObject::connect(&Löschen, &Schaltfläche::Click, [this] { Löschen_Click(); });
    QObject::connect(&Datumsortieren, &Schaltfläche::Click, [this] { Datumsortieren_Click(); });
    QObject::connect(&Speichern, &Schaltfläche::Click, [this] { Speichern_Click(); });
    QObject::connect(&Command3, &Schaltfläche::Click, [this] { Command3_Click(); });
    QObject::connect(&Command4, &Schaltfläche::Click, [this] { Command4_Click(); });
}

// ---- list lines and rebuild ----------------------------------------------

void Zahlungsbereich::EingabefelderLeeren() {
    Begdatum.Text("");
    Betrag.Text("");
    Beschreibung.Text("");
    Ratzahl.Text("1");
    Abstand.Text("");
    Check1.Value(0);
    Stufen.Text("");
    Delta.Text("");
    Check2.Visible(false);
    Combo5.ListIndex(kEinheitMonate);
}

void Zahlungsbereich::ZahlungszeileAnzeigen() {
    // Adds to the list alone, no record is written. An amount that is no number fails while the
    // line is being built, before the list or the fields change.
    List1.AddItem(Zahlungszeile(Begdatum.Text(), Wert(Betrag), Beschreibung.Text()));
    EingabefelderLeeren();
}

long SatzzeilenAnfügen(Listenfeld& liste, const std::string& datei,
                       const std::function<std::string(const Staffelsatz&)>& zeile) {
    std::vector<std::string> zeilen;
    try {
        Satzdatei f(datei, Staffelsatz::kLänge);
        const long n = f.Anzahl();
        zeilen.reserve(static_cast<std::size_t>(n));
        // Records count from 1, list lines from 0.
        for (long i = 1; i <= n; ++i) zeilen.push_back(zeile(StaffelsatzLesen(f, i)));
        f.Schließen();
    } catch (...) {
        liste.AddItems(zeilen);
        throw;
    }
    liste.AddItems(zeilen);
    return static_cast<long>(zeilen.size());
}

long Zahlungsbereich::ZeilenAnfügen() {
    return SatzzeilenAnfügen(List1, art_.Datei,
                             [](const Staffelsatz& s) { return Zahlungszeile(s.Datum, s.Betrag, s.Vorgang); });
}

void Zahlungsbereich::ListeNeuAufbauen() {
    const long n = ZeilenAnfügen();
    if (n > 0) {
        // The rebuild passes every record through the entry fields, which
        // the line append leaves reset: the same end state at once.
        EingabefelderLeeren();
    }
    // Must follow the clearing above, which leaves the spacing empty; after a rebuild it reads
    // "1". With no records in the file the typed date, amount and description stay as they are.
    ReihenfelderZurücksetzen();
}

void Zahlungsbereich::ReihenfelderZurücksetzen() {
    Ratzahl.Text("1");
    Abstand.Text("1");
    Label22.Enabled(true);
    Abstand.Enabled(true);
    Combo5.Enabled(true);
}

void Zahlungsbereich::NeuSchreiben() {
    try {
        // Only appends, so callers clear List1 first; otherwise old lines would stay in front and
        // line numbers would no longer lead to the right records.
        ListeNeuAufbauen();
    } catch (const std::exception& e) {
        // Both calculators report a failed rebuild: a list that silently
        // stops short would hide payments that the file holds.
        Fehlerfalle(e);
        MauszeigerSetzen(Mauszeiger::Normal);
    }
}

// ---- entry check ---------------------------------------------------------

void Zahlungsbereich::ZahlungseingabePrüfen(std::int16_t& Übernahme) {
    // Refused until proven otherwise: each early return below, and a failure inside the guarded
    // block, leaves 0, and only its last line sets 1.
    Übernahme = 0;
    Geschützt([&] {
        // The "0" put in for an empty date is what the date check further down recognises as
        // missing.
        if (Begdatum.Text().empty()) Begdatum.Text("0");
        if (Betrag.Text().empty()) Betrag.Text("0");
        const auto betrag = ZahlLesen(Betrag.Text());
        if (!betrag) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
        Betrag.Text(ZahlText(*betrag));
        if (Betrag.Text().empty()) Betrag.Text("0");
        if (Ratzahl.Text().empty()) Ratzahl.Text("1");
        if (Delta.Text().empty()) Delta.Text("0");
        if (Check1.Value() == 1 && Stufen.Text().empty()) {
            Meldung(kDynamisierungText, "OK", Schaltflächen::OK);
            Stufen.SetFocus();
            return;
        }
        const bool nullbetrag = !art_.NullbetragErlaubt && Wert(Betrag) == 0;
        // The date is refused only when both hold: the field was short when it last lost the
        // focus, and its text has the value 0, as the "0" filled in above does. The amount test
        // applies only where the calculator does not allow 0.
        if (nullbetrag || (DatumUnvollständig == 1 && Val(Begdatum.Text()) == 0)) {
            Meldung(kUnvollständigText, "OK", Schaltflächen::OK);
            Begdatum.SetFocus();
            return;
        }
        Übernahme = 1;
    });
}

void Zahlungsbereich::Begdatum_LostFocus() {
    const std::size_t n = Zeichenanzahl(Begdatum.Text());
    // Ten characters is the length of a full date such as 01.02.2024. The flag keeps its value
    // until the field loses the focus again, and ZahlungseingabePrüfen relies on it.
    DatumUnvollständig = n < 10 ? 1 : 0;
    if (n >= 10) {
        MonatsletzterAnzeigen();
        EnddatumAnzeigen();
    }
}

// ---- edit, delete, sort --------------------------------------------------

void Zahlungsbereich::Bearbeiten_Click() {
    const int index = List1.ListIndex();
    if (!Markiert2(index)) return;
    Geschützt([&] {
        Satzdatei datei(art_.Datei, Staffelsatz::kLänge);
        GeladenerSatz g = GeladenerSatz::Laden(datei, index + 1);
        datei.Schließen();
        const Staffelsatz s = Staffelsatz::Lesen(g.Inhalt.data());
        Begdatum.Text(Beschneiden(s.Datum));
        Betrag.Text(ZahlText(s.Betrag));
        Beschreibung.Text(Beschneiden(s.Vorgang));
        // Taken over last, once the record has been read and the fields are filled: if an earlier
        // step fails, the payment loaded before remains the one under edit.
        geladen_ = std::move(g);
    });
}

void Zahlungsbereich::übernehmen_Click() {
    // The record that "Bearbeiten" loaded is the one to overwrite, wherever the
    // current line has moved since.
    if (!Markiert2(geladen_ ? static_cast<int>(geladen_->Satz) - 1 : -1)) return;
    std::int16_t übernahme = 0;
    ZahlungseingabePrüfen(übernahme);
    if (übernahme == 0) return;
    Geschützt([&] {
        Satzdatei datei(art_.Datei, Staffelsatz::kLänge);
        if (!geladen_->Unverändert(datei)) {
            // The file was sorted, shortened or replaced since the record was
            // loaded: the record is no longer there to be overwritten.
            datei.Schließen();
            // Forgetting the record forces a new "Bearbeiten" before anything can be overwritten;
            // the call after it is made only for its notice.
            geladen_.reset();
            Markiert2(-1);
            return;
        }
        const long satz = geladen_->Satz;
        // Starts from the loaded content instead of an empty record, so that parts not assigned
        // below go back to the file as they were.
        Staffelsatz s = Staffelsatz::Lesen(geladen_->Inhalt.data());
        s.Datum = Begdatum.Text();
        s.Betrag = Wert(Betrag);
        s.Vorgang = Beschreibung.Text();
        s.Satzart = kSatzartZahlung;
        // The sort key is derived from the date and has to change with it, or the record would
        // carry the key of its former date.
        s.Sortdatum = Sortschlüssel(Begdatum.Text());
        StaffelsatzSchreiben(datei, satz, s);
        datei.Schließen();
        // A second click now gets the notice instead of writing again. The record number was
        // copied to satz before, since the reset destroys the loaded record.
        geladen_.reset();
        const int zeile = static_cast<int>(satz) - 1;
        // Built before the fields are emptied, as it reads the date and description from them.
        const std::string neu = Zahlungszeile(Begdatum.Text(), s.Betrag, Beschreibung.Text());
        if (zeile < List1.ListCount()) List1.RemoveItem(zeile);
        Begdatum.Text("");
        Betrag.Text("");
        Beschreibung.Text("");
        List1.AddItem(neu, std::min(zeile, List1.ListCount()));
        Begdatum.SetFocus();
    });
}

void Zahlungsbereich::verwerfen_Click() {
    Begdatum.Text("");
    Betrag.Text("");
    Beschreibung.Text("");
    // Only the edit is dropped; the record in the file is untouched.
    geladen_.reset();
    Begdatum.SetFocus();
}

void Zahlungsbereich::Markiert() {
    Gefunden = false;
    // Stops at the first marked line, as one is enough to set Gefunden.
    for (int i = 0; i < List1.ListCount() && !Gefunden; ++i) Gefunden = List1.Selected(i);
    if (Gefunden) return;
    if (Meldung("Es ist kein einzelner Datensatz markiert. Sollen alle Datensätze gelöscht werden ?",
                "Datensatz markieren !", Schaltflächen::JaNein) == Antwort::Ja) {
        DateiLöschen(art_.Datei);
        geladen_.reset();
        List1.Clear();
        NeuSchreiben();
    }
}

void Zahlungsbereich::Löschen_Click() {
    Geschützt([&] {
        Markiert();
        // Also the way out after Markiert has deleted all payments, because Gefunden stays false
        // in that case.
        if (!Gefunden) return;
        std::vector<bool> markiert(static_cast<std::size_t>(List1.ListCount()));
        for (int i = 0; i < List1.ListCount(); ++i) markiert[static_cast<std::size_t>(i)] = List1.Selected(i);
        if (Meldung("Sollen die markierten Zahlungsreihen wirklich gelöscht werden ?", "Datensatz löschen ?",
                    Schaltflächen::JaNein) != Antwort::Ja)
            return;
        // Position i of the marks stands for record i + 1, which holds only while list and file
        // agree.
        MarkierteEntfernen(art_.Datei, markiert);
        // The records behind a deleted one move up, so the remembered number may now belong to
        // another payment.
        geladen_.reset();
        List1.Clear();
        NeuSchreiben();
    });
}

bool Zahlungsbereich::ZahlungenSortieren() {
    return Geschützt([&] {
        const bool sanduhr = art_.SortierenMitSanduhr && Satzanzahl(art_.Datei) > 0;
        if (sanduhr) MauszeigerSetzen(Mauszeiger::Sanduhr);
        const auto herkunft = StaffeldateiSortieren(art_.Datei);
        // An unchanged order leaves the list and its marks alone.
        if (ReihenfolgeGeändert(herkunft)) ListeNachSortierung(herkunft);
        if (sanduhr) MauszeigerSetzen(Mauszeiger::Normal);
    });
}

void Zahlungsbereich::ListeNachSortierung(const std::vector<std::size_t>& herkunft) {
    const int zeilen = List1.ListCount();
    std::vector<bool> markiert(static_cast<std::size_t>(zeilen));
    // The marks are saved before the list is cleared, because clearing loses them.
    for (int i = 0; i < zeilen; ++i) markiert[static_cast<std::size_t>(i)] = List1.Selected(i);
    // The lines alone are rebuilt: the entry fields keep what is typed there.
    List1.Clear();
    const long n = ZeilenAnfügen();
    for (long i = 0; i < n && static_cast<std::size_t>(i) < herkunft.size(); ++i) {
        const std::size_t alt = herkunft[static_cast<std::size_t>(i)];
        if (alt < markiert.size() && markiert[alt]) List1.Selected(static_cast<int>(i), true);
    }
}

void Zahlungsbereich::Datumsortieren_Click() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    ZahlungenSortieren();
    // Unlike ListeNachSortierung this full rebuild drops the marks and resets the entry fields. It
    // runs whether or not the sort succeeded, so the list shows what the file now holds.
    List1.Clear();
    NeuSchreiben();
    MauszeigerSetzen(Mauszeiger::Normal);
}

// ---- series ----------------------------------------------------------------

Reihenangaben Zahlungsbereich::Angaben() const {
    Reihenangaben a;
    a.Begdatum = Begdatum.Text();
    a.Betrag = Wert(Betrag);
    a.Beschreibung = Beschreibung.Text();
    a.Ratzahl = Ganzzahl16(Wert(Ratzahl));
    a.Abstand = Ganzzahl32(Wert(Abstand));
    a.Einheit = Combo5.ListIndex();
    a.Monatsletzter = Check2.Value() == 1;
    a.Dynamisierung = Check1.Value() == 1;
    // Without dynamisation, text left in the hidden stage fields has no effect on the series.
    a.Stufen = a.Dynamisierung ? Ganzzahl16(Wert(Stufen)) : 0;
    a.Delta = a.Dynamisierung ? Delta.Text() : std::string();
    // The button's caption is the only place where percent or amount is kept; Command1_Click
    // toggles it, so both must use the same text.
    a.Prozent = Command1.Caption() == "%";
    return a;
}

std::vector<Staffelsatz> Zahlungsbereich::Sätze(const std::vector<Reihenzahlung>& reihe) const {
    std::vector<Staffelsatz> sätze;
    sätze.reserve(reihe.size());
    // Every payment of a series gets the description that stands in the field at the time of this
    // call.
    for (const auto& z : reihe) sätze.push_back(Zahlungssatz(z.Datum, z.Betrag, Beschreibung.Text()));
    return sätze;
}

void Zahlungsbereich::ZahlungsreiheSpeichern() {
    Geschützt([&] {
        if (Ratzahl.Text().empty()) Ratzahl.Text("0");
        if (Abstand.Text().empty()) Abstand.Text("0");
        // The whole series is built before anything is written, and then
        // appended in one go: a failure leaves the file as it was.
        std::vector<Reihenzahlung> reihe;
        ZahlungsreiheBilden(Angaben(), reihe);
        SätzeAnhängen(art_.Datei, Sätze(reihe));
    });
    // Reached after a failure too, since Geschützt has dealt with it by then; the list is read
    // again from the file in either case.
    List1.Clear();
    NeuSchreiben();
    Begdatum.SetFocus();
}

void Zahlungsbereich::VorschauFüllen(const std::vector<Reihenzahlung>& reihe) {
    // Begins with the second payment because ZahlungsreiheVorschau fills row 1 from the fields.
    // Row 0 holds the headings, so k = 1 goes to row 2 and the grid needs 3 rows.
    for (std::size_t k = 1; k < reihe.size(); ++k) {
        const int zeile = static_cast<int>(k) + 1;
        Grid2.Rows(zeile + 1);
        Grid2.Cols(3);
        const auto& z = reihe[k];
        const std::string& maske = z.Stufe == 1 ? art_.ErsteStufeMaske : std::string("###,##.00");
        Grid2.TextMatrix(zeile, 0, std::to_string(zeile));
        Grid2.TextMatrix(zeile, 1, z.Datum);
        Grid2.TextMatrix(zeile, 2, Formatieren(z.Betrag, maske));
    }
}

void Zahlungsbereich::ZahlungsreiheVorschau() {
    // Dropped before anything else, so that a preview that fails cannot leave an earlier series
    // behind for Command3 to write.
    vorschau_.clear();
    vorschauGültig_ = false;
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Frame3.Visible(true);
    Frame3.raise();
    std::vector<Reihenzahlung> reihe;
    const bool gut = Geschützt([&] {
        // One batch, shown when the Füllung ends: after the last row, or
        // before the message of a series that fails part-way.
        std::optional<Tabelle::Füllung> füllung;
        füllung.emplace(Grid2);
        Grid2.Clear();
        // The first row comes from the entry fields and not from the built series, so it is there
        // even when the series fails at once.
        Grid2.TextMatrix(1, 0, "1");
        Grid2.TextMatrix(1, 1, Begdatum.Text());
        Grid2.TextMatrix(1, 2, Formatieren(Wert(Betrag), "###,##.00"));
        if (Ratzahl.Text().empty()) Ratzahl.Text("0");
        if (Abstand.Text().empty()) Abstand.Text("0");
        Grid2.TextMatrix(0, 1, "Datum");
        Grid2.TextMatrix(0, 2, "Betrag");
        Grid2.TextMatrix(0, 0, "");
        try {
            ZahlungsreiheBilden(Angaben(), reihe);
        } catch (...) {
            VorschauFüllen(reihe);  // the rows built before the failure stay
            throw;
        }
        VorschauFüllen(reihe);
        // Spreads the one alignment call below over the whole marked block, from the corner cell
        // to the last row and column 2; the current cell then returns to the corner.
        Grid2.FillStyle(Füllart::Wiederholen);
        Grid2.Row(0);
        Grid2.Col(0);
        Grid2.RowSel(Grid2.Rows() - 1);
        Grid2.ColSel(2);
        Grid2.CellAlignment(Ausrichtung::RechtsMitte);
        Grid2.Row(0);
        Grid2.Col(0);
        // After the Füllung, whose end shows the grid from its top.
        füllung.reset();
        if (static_cast<int>(reihe.size()) > art_.VorschauBlätternAb) Grid2.TopRow(Grid2.Rows() - 1);
    });
    // A series that broke off shows its rows but is not kept, so it cannot be written in part.
    if (gut) {
        vorschau_ = Sätze(reihe);
        vorschauGültig_ = true;
    }
    MauszeigerSetzen(Mauszeiger::Normal);
}

void Zahlungsbereich::Speichern_Click() {
    std::int16_t übernahme = 0;
    ZahlungseingabePrüfen(übernahme);
    if (übernahme == 0) return;
    bool reihe = Check1.Value() == 1;
    // The count decides only when dynamisation is off: 12 payments go to the preview, a single one
    // is saved directly. A count that is no number ends the entry here.
    if (!reihe && !Geschützt([&] { reihe = Wert(Ratzahl) > 1; })) return;
    if (reihe) {
        ZahlungsreiheVorschau();
        Command3.SetFocus();
        return;
    }
    ZahlungsreiheSpeichern();
}

void Zahlungsbereich::Command3_Click() {
    // Exactly the series the preview showed is written, as one block.
    if (vorschauGültig_) {
        Geschützt([&] { SätzeAnhängen(art_.Datei, vorschau_); });
    } else {
        // Reached when the preview failed and there is no complete series to write.
        Fehlermeldung();
    }
    // Emptied even if the append failed; a series once handed over cannot be appended a second
    // time from here.
    vorschau_.clear();
    vorschauGültig_ = false;
    Frame3.Visible(false);
    List1.Clear();
    NeuSchreiben();
    Begdatum.SetFocus();
}

void Zahlungsbereich::Command4_Click() {
    // Nothing was written yet, and the entry fields keep their text, so the series can be
    // corrected and previewed again.
    vorschau_.clear();
    vorschauGültig_ = false;
    Frame3.Visible(false);
}

void Zahlungsbereich::Check1_Click() {
    Frame2.Visible(Check1.Value() == 1);
    // The number of stages counts towards the end date only while the box is ticked, so the date
    // is worked out anew on either change.
    EnddatumAnzeigen();
}

void Zahlungsbereich::Command1_Click() { Command1.Caption(Command1.Caption() == "%" ? "€" : "%"); }

void Zahlungsbereich::EnddatumAnzeigen() {
    Geschützt([&] {
        // Where RatzahlZuerst is set, an empty count becomes "1" even if the date or spacing is
        // missing; otherwise it is filled only after both were found.
        if (art_.RatzahlZuerst && Ratzahl.Text().empty()) Ratzahl.Text("1");
        if (Abstand.Text().empty() || Begdatum.Text().empty()) {
            Datumrech.Caption("");
            return;
        }
        if (Ratzahl.Text().empty()) Ratzahl.Text("1");
        const std::string ende = Enddatum(Begdatum.Text(), Combo5.ListIndex(), Ganzzahl32(Wert(Abstand)),
                                          Ganzzahl32(Wert(Ratzahl)), Check1.Value() == 1, Stufen.Text());
        Datumrech.Caption(ende);
    });
}

void Zahlungsbereich::MonatsletzterAnzeigen() {
    Geschützt([&] {
        if (MonatsletzterAnbieten(Begdatum.Text())) {
            Check2.Visible(true);
        } else {
            // Hiding alone would not do: Angaben reads the value of the box whether it is visible
            // or not.
            Check2.Value(0);
            Check2.Visible(false);
        }
    });
}

}  // namespace voru
