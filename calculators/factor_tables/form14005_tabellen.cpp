// The computing core of the tables window: the list selections, the two input
// checks, the factor table in the grid and the single value with its
// explanatory sentence.

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/factor_tables/faktorformeln.h"
#include "calculators/factor_tables/form14005.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

// Read by the position selected in Combo1 or Combo7, so the texts must stand in the same order as
// the entries of both lists. A new factor type needs its text at the matching place here; for a
// position past the end, FaktorartGewählt leaves the previous text on show.
const char* const kErklärungen[] = {
    "Zinst einen fälligen Geldbetrag mit Voru und Zinseszins auf einen nach n Perioden fälligen Geldbetrag auf. "
    "Gibt an, wie viel eine Einmalzahlung 'jetzt' nach n Perioden wert ist.",
    "Zinst einen nach n Perioden fälligen Geldbetrag K(n) unter Berücksichtigung von Voru und Zinseszins auf einen "
    "jetzt fälligen Geldbetrag K(0) ab.",
    "Zinst alle Zahlungen einer Zahlungsreihe unter Berücksichtigung von Voru und Zinseszins auf und addiert "
    "gleichzeitig die Endwerte (verwandelt die Zahlungsreihe in 'Einmalzahlung nach n Perioden'.",
    "Zinst alle Zahlungen einer Zahlungsreihe unter Berücksichtigung von Voru und Zinseszins ab und addiert "
    "gleichzeitig die einzelnen Barwerte (verwandelt die Zahlungsreihe in 'Einmalzahlung jetzt'.",
    "Verteilt einen jetzt fälligen Geldbetrag K(0) in gleich hohe Zahlungsbeträge einer Zahlungsreihe über n Jahre "
    "unter Berücksichtigung von Voru und Zinseszins (verwandelt die Einmalzahlung 'jetzt' in eine Zahlungsreihe)\"",
    "Verteilt eine nach n Perioden fällige Einmalzahlung K(n) unter Berücksichtigung von Voru und Zinseszins in eine "
    "Zahlungsreihe mit jeweils gleich hohen Geldbeträgen (verwandelt Einmalzahlung nach n Perioden in "
    "Zahlungsreihe)",
};

// The step between two columns of the table, by position in Combo2: position 1 gives 0.2 and
// position 5 gives 1. No step may be 0, because Tabellenberechnung divides by it.
constexpr double kSchrittweiten[] = {0.1, 0.2, 0.3, 0.4, 0.5, 1};
// Payments a year by position in the list. Zahlungsweise reads this for both Combo3 and Combo6, so
// both lists must offer their entries in this order.
constexpr std::int16_t kZahlungenJeJahr[] = {12, 6, 4, 3, 2, 1};

// The single value is formatted twice from the same number: with eight decimals for Ergebnis and,
// by the next mask, with two for the sentence in Erklärung3.
constexpr const char* kErgebnismaske = "###,#0.00000000";
constexpr const char* kSatzmaske = "###,#0.00";

// Twips: a column 1200 wide, a row 400 high, and the 25 pixels of room for
// a scroll bar.
constexpr int kSpaltenbreite = 1200;
constexpr int kZeilenhöhe = 400;
constexpr int kRollraum = 25 * 15;

// N is deduced from the array passed in, so the upper bound follows by itself when a table grows.
// A negative index, such as -1 for a list without a selection, is refused before it can reach the
// array.
template <class T, std::size_t N>
bool ImBereich(const T (&)[N], int index) {
    return index >= 0 && index < static_cast<int>(N);
}

// A field's text as a number, rounded to 15 significant digits. A text that
// is no number (only pasting gets one past the key rules) fails.
double Zahl(const Textfeld& feld) {
    const std::string text = feld.Text();
    const auto wert = ZahlLesen(text);
    // Fehler must not return, because the lines below read *wert. The two calculations catch the
    // Laufzeitfehler, while the input checks run IstZahl over their fields before they call Zahl.
    if (!wert) Fehler(Fehlerart::Typenunverträglich, "\"" + text + "\" ist keine Zahl.");
    char puffer[32];
    // Writing 15 significant digits and reading them back removes the noise in the last places:
    // 0.30000000000000004 becomes 0.3. The 32 characters hold the longest output, which is a sign,
    // a point, 15 digits and an exponent such as e-308.
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, *wert, std::chars_format::general, 15).ptr;
    double gerundet = *wert;
    std::from_chars(puffer, ende, gerundet);
    return gerundet;
}

// A refused table or value: its reason, the pointer normal, the window as it was.
void Ablehnen(const std::exception& e) {
    AlleDateienSchließen();
    // Reset before the message, so that the hourglass set by the button handler does not stay on
    // while the user reads it.
    MauszeigerSetzen(Mauszeiger::Normal);
    Meldung(e.what(), "OK", Schaltflächen::OK, Symbol::Ausruf);
}

// The outcome of one test. Fehlt is true when the input is refused, and only then are Feld and
// Text used. Text is a bare pointer, so it needs a string that outlives the test, as the literals
// in the two checks do.
struct Prüfung {
    Textfeld* Feld;
    bool Fehlt;
    const char* Text;
};

// The first test that fails shows its message, sets Prüffehler and puts the
// focus into its field. A field whose text is no number fails first.
void Prüfen(std::int16_t& Prüffehler, const std::vector<Textfeld*>& felder,
            const std::vector<std::function<Prüfung()>>& tests) {
    // The one place that sets Prüffehler to 1. The checks put it back to 0 before they call
    // Prüfen, and the button handlers read it afterwards.
    auto fehler = [&](Textfeld& feld, const std::string& text) {
        Meldung(text, "OK", Schaltflächen::OK);
        Prüffehler = 1;
        feld.SetFocus();
        AlleDateienSchließen();
    };
    // This loop must finish before the first test runs, since the tests call Zahl, which fails on
    // a text that is no number. The tests are passed as functions for the same reason: none is
    // evaluated before its turn.
    for (Textfeld* f : felder)
        if (!IstZahl(f->Text())) {
            fehler(*f, "Bitte geben Sie eine Zahl ein: \"" + f->Text() + "\" ist keine Zahl.");
            return;
        }
    // The order of the tests is the order of the messages. The first refusal returns, so one run
    // shows at most one message.
    for (const auto& test : tests) {
        const Prüfung p = test();
        if (p.Fehlt) {
            fehler(*p.Feld, p.Text);
            return;
        }
    }
}

}  // namespace

// ---- list selections -----------------------------------------------------------

void Form14005::FaktorartGewählt(const Kombinationsfeld& liste, Bezeichnung& label, Kombinationsfeld& häufigkeit,
                                 Kombinationsfeld& zeitpunkt, Bezeichnung& erklärung) {
    const int art = liste.ListIndex();
    // kAuF and kAbF convert a single amount, so how often and when payments fall has no meaning
    // for them, and those controls are disabled. The calculations repeat this condition before
    // they choose Zinsanteil.
    const bool zahlungsreihe = art != kAuF && art != kAbF;
    label.Enabled(zahlungsreihe);
    häufigkeit.Enabled(zahlungsreihe);
    zeitpunkt.Enabled(zahlungsreihe);
    if (ImBereich(kErklärungen, art)) erklärung.Caption(kErklärungen[art]);
}

void Form14005::Combo1_Click() { FaktorartGewählt(Combo1, Label10, Combo3, Combo4, Erklärung); }
void Form14005::Combo7_Click() { FaktorartGewählt(Combo7, Label13, Combo6, Combo5, Erklärung4); }

void Form14005::Combo2_Click() {
    // Without a valid selection the previous Schrittweite stays in force.
    if (ImBereich(kSchrittweiten, Combo2.ListIndex())) Schrittweite = kSchrittweiten[Combo2.ListIndex()];
}

// Writes Zahlungen and both interest shares, which the table and the single value have in common.
// The list handled last decides them, so each calculation has to call this for its own list first.
void Form14005::Zahlungsweise(const Kombinationsfeld& liste) {
    if (!ImBereich(kZahlungenJeJahr, liste.ListIndex())) return;
    Zahlungen = kZahlungenJeJahr[liste.ListIndex()];
    // With 12 payments this gives 6.5 and 5.5, with one payment 1 and 0. Payments at the start of
    // each month earn interest for 12, 11, ... 1 months, together 78, and 78 / 12 = 6.5. Dividing
    // by 2.0 keeps the half that integer division would drop.
    ZinsanteilVorschüssig = (Zahlungen + 1) / 2.0;
    ZinsanteilNachschüssig = (Zahlungen - 1) / 2.0;
}

void Form14005::Combo3_Click() { Zahlungsweise(Combo3); }
void Form14005::Combo6_Click() { Zahlungsweise(Combo6); }

// ---- buttons and checks ----------------------------------------------------------

void Form14005::Command1_Click() {
    TabellenPrüfung();
    if (Prüffehler == 1) return;
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    // Repeated here because Combo6 on the other tab writes the same members and may have been used
    // since Combo3 was set.
    Combo3_Click();
    Tabellenberechnung();
    MauszeigerSetzen(Mauszeiger::Normal);
}

void Form14005::Berechnen2_Click() {
    EinzelwertPrüfung();
    if (Prüffehler == 1) return;
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Combo6_Click();
    // Only a computed value enables the result fields. After a refusal they keep the state they
    // had.
    if (Einzelwertberechnung()) {
        Ergebnis.Enabled(true);
        Erklärung3.Enabled(true);
    }
    MauszeigerSetzen(Mauszeiger::Normal);
}

void Form14005::TabellenPrüfung() {
    // Prüfen never writes 0, so without this reset one refused input would block each later run.
    Prüffehler = 0;
    // An empty field becomes a visible 0 and is then caught by the zero tests below, which ask for
    // that particular value.
    for (Textfeld* f : {&J1, &J2, &Pro1, &Pro2})
        if (f->Text().empty()) f->Text("0");
    auto null = [](Textfeld& f) { return Zahl(f) == 0; };
    Prüfen(Prüffehler, {&Pro1, &Pro2, &J1, &J2},
           {[&] { return Prüfung{&Pro1, null(Pro1), "Geben Sie bitte den 1. Prozentsatz ein. (grösser als 0)"}; },
            [&] { return Prüfung{&Pro2, null(Pro2), "Geben Sie bitte den 2. Prozentsatz ein."}; },
            [&] { return Prüfung{&J1, null(J1), "Geben Sie bitte den 1. Jahreswert ein."}; },
            [&] { return Prüfung{&J2, null(J2), "Geben Sie bitte den 2. Jahreswert ein."}; },
            [&] {
                // Equal rates pass and give a table of one column: for 5 to 5 the count is (5 - 5)
                // / step + 1 = 1.
                return Prüfung{&Pro1, Zahl(Pro2) < Zahl(Pro1),
                               "Die 1. Prozentangabe darf nicht vor der 2. Prozentangabe liegen."};
            },
            [&] { return Prüfung{&J1, Zahl(J2) < Zahl(J1), "Das 1. Jahr darf nicht vor dem 2. Jahr liegen."}; }});
}

void Form14005::EinzelwertPrüfung() {
    Prüffehler = 0;
    for (Textfeld* f : {&Jahre2, &Voru2, &Betrag2})
        if (f->Text().empty()) f->Text("0");
    auto null = [](Textfeld& f) { return Zahl(f) == 0; };
    Prüfen(Prüffehler, {&Voru2, &Jahre2, &Betrag2},
           {[&] { return Prüfung{&Voru2, null(Voru2), "Geben Sie bitte den Zinssatz ein (grösser als 0)"}; },
            [&] { return Prüfung{&Jahre2, null(Jahre2), "Geben Sie bitte die Anzahl der Jahre ein."}; },
            [&] { return Prüfung{&Betrag2, null(Betrag2), "Geben Sie bitte den Betrag ein."}; }});
}

// ---- the table -------------------------------------------------------------------

void Form14005::Tabellenberechnung() {
    // Declared outside the try block because the grid is filled from it afterwards. Zeilen and
    // Spalten are likewise assigned only once the whole table has been computed, so a refusal
    // leaves the old counts.
    std::vector<std::vector<std::string>> tabelle;
    double zeilen = 0, spalten = 0;
    try {
        const double j2 = Zahl(J2), j1 = Zahl(J1), pro2 = Zahl(Pro2), pro1 = Zahl(Pro1);
        // Both ends count: years 1 to 10 give (10 + 1) - 1 = 10 rows, and rates 3 to 5 in steps of
        // 0.5 give 2 / 0.5 + 1 = 5 columns. A range that is no multiple of the step leaves a
        // fraction: with steps of 0.3 it is about 7.67.
        zeilen = (j2 + 1) - j1;
        spalten = ((pro2 - pro1) / Schrittweite) + 1;
        const int art = Combo1.ListIndex();
        // Position 0 of Combo4 selects the share for payments at the end of a period, and any
        // other position the one for the start. For kAuF and kAbF the last Zinsanteil is passed on
        // unchanged.
        if (art != kAuF && art != kAbF) Zinsanteil = Combo4.ListIndex() == 0 ? ZinsanteilNachschüssig : ZinsanteilVorschüssig;
        tabelle = FaktortabelleBerechnen(art, j1, j2, pro1, pro2, Schrittweite, Zahlungen, Zinsanteil);
    } catch (const Laufzeitfehler& e) {
        // Nothing of a refused table reaches the grid.
        Ablehnen(e);
        return;
    }
    Zeilen = zeilen;
    Spalten = spalten;

    Geschützt([&] {
        // r and c are the last indices, not counts. The table needs at least one row, and each row
        // must be as long as row 0, because the fill loop runs to c in all of them.
        const int r = static_cast<int>(tabelle.size()) - 1;
        const int c = static_cast<int>(tabelle[0].size()) - 1;
        {
            // One batch: the grid is shown once, when the Füllung ends.
            const Tabelle::Füllung füllung(Grid);
            Grid.Clear();
            Grid.Visible(true);
            // Columns first, on a grid of one row: a new column count moves
            // every cell there is.
            Grid.Rows(1);
            Grid.Cols(c + 1);
            Grid.Rows(r + 1);
            Druckzeilen = r + 1;
            Druckspalten = std::min(c + 1, 6);

            Grid.FillStyle(Füllart::Wiederholen);
            // Row and Col set one corner of the selection, RowSel and ColSel the other. Cells 0 to
            // c of row 0 are selected, so that the centring reaches the whole head row.
            Grid.Row(0);
            Grid.Col(0);
            Grid.RowSel(0);
            Grid.ColSel(c);
            Grid.CellAlignment(Ausrichtung::MitteMitte);
            Grid.KopfzeileFett(true);
            for (int s = 0; s <= c; ++s) Grid.ColWidth(s, kSpaltenbreite);
            for (int z = 0; z <= r; ++z) Grid.RowHeight(z, kZeilenhöhe);
            // From the unrounded counts: at most six columns and rows on show.
            const float breite =
                Spalten < 6 ? static_cast<float>(kSpaltenbreite * (Spalten + 1)) : 6.0f * kSpaltenbreite;
            // The + 1 makes room for the head row, which Zeilen does not count: three rows give
            // 400 * 4 = 1600 twips, and kRollraum adds 375.
            const float höhe = Zeilen < 6 ? static_cast<float>(kZeilenhöhe * (Zeilen + 1)) : 6.0f * kZeilenhöhe;
            Grid.Width(static_cast<int>(breite) + kRollraum);
            Grid.Height(static_cast<int>(höhe) + kRollraum);

            for (int z = 0; z <= r; ++z)
                for (int s = 0; s <= c; ++s)
                    Grid.TextMatrix(z, s, tabelle[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)]);
        }
        AlleDateienSchließen();
    });
}

// ---- the single value ----------------------------------------------------------------

bool Form14005::Einzelwertberechnung() {
    double w = 0;
    try {
        const double p = Zahl(Voru2), b = Zahl(Betrag2), n = Zahl(Jahre2);
        const int art = Combo7.ListIndex();
        if (art != kAuF && art != kAbF) Zinsanteil = Combo5.ListIndex() == 0 ? ZinsanteilNachschüssig : ZinsanteilVorschüssig;
        w = Einzelwert(art, p, n, Zahlungen, Zinsanteil, b);
    } catch (const Laufzeitfehler& e) {
        Ablehnen(e);
        return false;
    }
    Ergebnis.Caption(Formatieren(w, kErgebnismaske));

    // The sentence quotes the input as it stands in the fields; only the result is formatted.
    const std::string betrag = Betrag2.Text(), voru = Voru2.Text(), jahre = Jahre2.Text();
    const std::string häufigkeit = Combo6.Text(), zeitpunkt = Combo5.Text(), wert = Formatieren(w, kSatzmaske);
    std::string satz;
    // A position without a case leaves satz empty, which clears Erklärung3.
    switch (Combo7.ListIndex()) {
        case kAuF:
            satz = "Ein Betrag von " + betrag + " € , der heute zu einem Zinssatz von " + voru + " % über " + jahre +
                   " Jahre angelegt wird, ergibt einen Vermögensendwert von " + wert + " € nach " + jahre + " Jahren";
            break;
        case kAbF:
            satz = "Ein Betrag von " + betrag + " € , der in " + jahre + " Jahren fällig wird, hat bei einem Zinssatz von " +
                   voru + " % einen Wert am heutigen Tage von " + wert + " €";
            break;
        case kEWF:
            satz = "Wenn von heute an über einen Zeitraum von " + jahre + " Jahren jeweils ein Betrag von " + betrag +
                   " € " + häufigkeit + " " + zeitpunkt + " zu einem Zinssatz von " + voru +
                   " % angelegt wird, so ergibt das nach " + jahre + " Jahren einen Vermögensendwert von " + wert +
                   " € incl. Zinsen und Zinseszinsen.";
            break;
        case kDSF:
            satz = "Wenn von heute an über einen Zeitraum von " + jahre + " Jahren jeweils ein Betrag von " + betrag +
                   " € " + häufigkeit + " " + zeitpunkt +
                   "  ausbezahlt wird, so hat dies einen heutigen Gegenwert (=Barwert) von " + wert +
                   " €. D.h.: Dieser Einmalbetrag per heute ist genauso viel wert wie die ganzen Zahlungen, wobei "
                   "angenommen wird, das der Einmalbetrag mit jährlich " +
                   voru + " % verzinst werden könnte.";
            break;
        case kKWF:
            satz = "Ein heute vorhandener Geldbetrag von " + betrag + " € ist bei einem Zinssatz von " + voru +
                   " % genauso viel wert, wie ein jeweiliger Betrag von " + wert + " € , der " + häufigkeit + " " +
                   zeitpunkt + " über einen Zeitraum von " + jahre + " Jahren gezahlt wird.";
            break;
        case kRVF:
            satz = "Ein Betrag von " + betrag + " €, der in " + jahre + " Jahren fällig wird, ist genauso viel wert, wie "
                   "ein Betrag von " + wert + " €, der jeweils " + häufigkeit + " " + zeitpunkt +
                   " über einen Zeitraum von " + jahre + " Jahren gezahlt und mit " + voru + " % verzinst wird.";
            break;
        default: break;
    }
    Erklärung3.Caption(satz);
    return true;
}

// ---- tabs ----------------------------------------------------------------------------

void Form14005::TabStrip1_Click() {
    Geschützt([&] {
        switch (TabStrip1.Ausgewählt()) {
            case 1:
                Frame.NachVorn(1);
                Combo1.SetFocus();
                break;
            case 2:
                Frame.NachVorn(2);
                Combo7.SetFocus();
                // A result from an earlier visit is shown disabled until Berechnen2_Click has
                // computed a new one.
                Ergebnis.Enabled(false);
                Erklärung3.Enabled(false);
                break;
            default: break;
        }
        MauszeigerSetzen(Mauszeiger::Normal);
    });
}

}  // namespace voru
