// The printed report of the interest-scale calculator and the print of the
// effective-rate derivation: composed in the report component on the preview
// pane, then printed, converted into PDF, exported as RTF or HTML, or the page
// shown copied to the clipboard.
//
// Every table of these reports is landscape with the left and right margins
// narrowed to 500 twips; the caption row of the table being laid out is
// repeated at the top of every page by the new-page handler.

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/staffelansichten.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "engines/berichtszeile.h"
#include "engines/dateien.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/bericht_drucker.h"
#include "platform/dialoge.h"

namespace voru {

namespace {

// Gives null when nothing is selected (a negative index) or the index lies past the last view.
// Callers must test for it; the report then has no caption row and no statement rows.
const Berichtsansicht* AnsichtZu(int index) {
    const auto& a = Berichtsansichten();
    return index >= 0 && index < static_cast<int>(a.size()) ? &a[static_cast<std::size_t>(index)] : nullptr;
}

// The caption row is a table of its own, so these six widths must equal the ones
// EffzinsDrucken_Click gives the body: 1.2 inches, then five times 1.7.
constexpr const char* kHerleitungsformat = "^+1.2in|^1.7in|^1.7in|^1.7in|^1.7in|^1.7in";
constexpr const char* kHerleitungstexte =
    "Datum|Betrag|Faktor|Vermögensendwert|kumulierter Vermögensendwert|kumulierte Zahlungen";

// The blanks are part of the layout: the four rate headings end at characters 38, 60, 81 and 102,
// just where the padded values in Eingabenliste end (10 + 28, then + 22, + 21 and + 21). Change
// the text and the widths together.
constexpr const char* kZinskopf =
    "Zinsdaten                Guthabenzins1         Guthabenzins2          Kreditzins1          Kreditzins2";
constexpr const char* kWeitereZinsdaten = "... und weitere Zinsdaten";
constexpr const char* kZinsmaske = "###,#0.00000";

// Pads on the left, counting characters. A text of 9 characters in a width of 28 gets 19 blanks. A
// text as wide as the column or wider comes back uncut; the comparison also keeps the unsigned
// subtraction from wrapping round.
std::string Rechtsbündig(const std::string& text, std::size_t breite) {
    const std::size_t n = Zeichenanzahl(text);
    return n < breite ? Leerzeichen(breite - n) + text : text;
}

std::string Zinstext(float zins) { return Formatieren(static_cast<double>(zins), kZinsmaske) + " %"; }

}  // namespace

void Form48000::BerichteVerbinden() {
    Ausgabe.Filter({"Ratenspardateien (*.pdf) |*.pdf", "Ratenspardateien (*.rtf) |*.rtf",
                    "Ratenspardateien (*.htm) |*.htm"});
    // The page handler is what repeats the caption row, so it has to be connected before the first
    // report is composed.
    VP.BeiNeuerSeite([this] { VP_NewPage(); });
    QObject::connect(&Command13, &Schaltfläche::Click, [this] { Command13_Click(); });
    QObject::connect(&Command12, &Schaltfläche::Click, [this] { Command12_Click(); });
    QObject::connect(&EffzinsDrucken, &Schaltfläche::Click, [this] { EffzinsDrucken_Click(); });
}

// Collects the lines of the first report page. Settings and totals are taken from the controls, so
// they print as the window shows them; the rate conditions are read from their file.
void Form48000::Eingabenliste() {
    Eingabezeilen.clear();
    List3.Clear();
    Eingabezeilen.push_back(Beschneiden(Projekt.Caption()));
    auto paar = [&](const std::string& label, std::string wert) {
        std::string zeile;
        ZeileFormatieren(49, 53, label, wert, 2, 0, zeile);
        Eingabezeilen.push_back(Beschneiden(zeile));
    };
    paar("Zinsverrechnung", Combo1.Text());
    paar("Verzinsungsmethode", Combo3.Text());
    paar("Datum für Kontoabschluss/-berechnung", Kontodatum.Text());
    // An empty caption means that there is no rate to report, and both lines are left out.
    if (!ezins.Caption().empty()) {
        paar("Effektivzinssatzberechnungsmethode", Combo6.Text());
        paar(Label26.Caption(), ezins.Caption() + " %");
    }
    paar("Gesamtzahlungssumme", Gesamtzahlungssumme.Caption());
    paar("Gesamtzinsen", Geszins.Caption());
    paar("Endvermögen", EV.Caption());
    Eingabezeilen.push_back(kZinskopf);

    Satzdatei zinsen(kZinsdatei, Staffelsatz::kLänge);
    const long n = zinsen.Anzahl();
    for (long k = 1; k <= n; ++k) {
        const Staffelsatz s = StaffelsatzLesen(zinsen, k);
        Eingabezeilen.push_back(Beschneiden(Links(s.Datum, 10) + Rechtsbündig(Zinstext(s.Guthabenzins1), 28) +
                                            Rechtsbündig(Zinstext(s.Guthabenzins2), 22) +
                                            Rechtsbündig(Zinstext(s.Kreditzins1), 21) +
                                            Rechtsbündig(Zinstext(s.Kreditzins2), 21)));
        // Keeps the block within its limit by giving the last place to the note. Without an
        // effective rate 8 lines precede the conditions, so 391 conditions fit whole, while 392
        // print as the first 391 and the note, 400 lines in all. With the two effective-rate lines
        // the border is 389.
        if (Eingabezeilen.size() == kEingabezeilenHöchstzahl - 1 && k < n) {
            Eingabezeilen.push_back(kWeitereZinsdaten);
            break;
        }
    }
    zinsen.Schließen();
    AlleDateienSchließen();
    Eingabezeilenzahl = static_cast<std::int16_t>(Eingabezeilen.size());
}

void Form48000::Command13_Click() {
    Geschützt([&] { BerichtErstellen(); });
}

// Composes the whole statement report on the preview pane: the input block first, then the
// statement from a new page on. The result matters to Command12_Click, which passes this method on
// as a callback; Command13_Click drops it.
bool Form48000::BerichtErstellen() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    // Tabellenkopf picks the caption by this value, also when the page handler calls it, so it is
    // set before any page is laid out.
    Tabellenart = 1;
    Eingabenliste();
    Frame.NachVorn(7);

    // Target and folder are handed over before the document starts; the matching Abschließen comes
    // after EndDoc and supplies the return value.
    Ausgabe.Vorbereiten(Combo18.ListIndex(), Datenordner);

    VP.Ausrichtung(Seitenausrichtung::Querformat);
    VP.StartDoc();
    VP.RandLinks(500);
    VP.RandRechts(500);

    // The input block, in a fixed-pitch font so that the values stay in their columns.
    const int zeilen = Eingabezeilenzahl;
    VP.StartTable();
    VP.AddTable("<12.0in", "", "");
    VP.Spaltenanzahl(1);
    VP.Zeilenanzahl(zeilen);
    for (int i = 1; i <= zeilen; ++i) VP.Zelltext(i, 1, Eingabezeilen[static_cast<std::size_t>(i - 1)]);
    VP.Zellschriftname("Courier new", Zellbereich::Zellen(1, 1, zeilen, 1));
    VP.Zellschriftgröße(10, Zellbereich::Zellen(1, 1, zeilen, 1));
    VP.Einzug(Länge::Zoll(0.3));
    VP.Rahmen(RahmenAusCode(9));
    VP.EndTable();

    // KopfWiederholen is still off here, so the page handler prints no caption for this page. The
    // explicit call below does it, once.
    VP.NewPage();
    Tabellenkopf();

    // The statement, as the grid shows it, in its order, up to its last row
    // of data: the short view leaves a row empty for every condition change
    // at the end of the grid, and those rows must not carry the table onto a
    // page that holds only its caption row.
    VP.StartTable();
    const Berichtsansicht* ansicht = AnsichtZu(Combo4.ListIndex());
    if (ansicht) VP.Zoom(ansicht->Zoom);
    Berichtsspalten = static_cast<std::int16_t>(ansicht ? ansicht->Spalten : 0);
    const int gridspalten = std::min<int>(Berichtsspalten, Grid.Cols());
    // Looks only at the columns that will be printed.
    const auto zeileLeer = [&](int i) {
        for (int j = 0; j < gridspalten; ++j)
            if (!Grid.TextMatrix(i, j).empty()) return false;
        return true;
    };
    // Starts from the record count, limited to the rows the grid has below its heading, and then
    // drops empty rows from the end. A short view with 10 records and 2 condition changes starts
    // at 10 and ends at 8. An empty row between filled ones would stay.
    int körperzeilen = ansicht ? std::clamp<int>(Anzeigezeilen, 0, std::max(Grid.Rows() - 1, 0)) : 0;
    while (körperzeilen > 0 && zeileLeer(körperzeilen)) --körperzeilen;
    VP.Spaltenanzahl(Berichtsspalten);
    VP.Zeilenanzahl(körperzeilen);
    for (int i = 1; i <= körperzeilen; ++i)
        for (int j = 1; j <= gridspalten; ++j) VP.Zelltext(i, j, Grid.TextMatrix(i, j - 1));
    {
        // The flag has to be on while EndTable runs, since page breaks within the table call the
        // handler that repeats the caption. The block limits it to this table, so that other pages
        // get no caption row.
        Kopfwiederholung kopf(KopfWiederholen);
        VP.Rahmen(RahmenAusCode(9));
        VP.Einzug(Länge::Zoll(0.3));
        VP.Zellenausrichtung(AusrichtungAusCode(8));
        // The general alignment comes first and these narrower ranges override it; in the reverse
        // order they would be lost.
        VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(1, 1, körperzeilen, 1));
        VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(0, 1, 0, 8));
        VP.Zellenausrichtung(AusrichtungAusCode(6), Zellbereich::Zellen(1, 2, körperzeilen, 2));
        if (ansicht)
            for (int j = 1; j <= ansicht->Spalten; ++j)
                VP.Spaltenbreite(Länge::Zoll(ansicht->Breiten[static_cast<std::size_t>(j - 1)]),
                                 Zellbereich::Zellen(1, j, körperzeilen, j));
        VP.EndTable();
    }

    VP.EndDoc();
    MauszeigerSetzen(Mauszeiger::Normal);
    return Ausgabe.Abschließen();
}

// Draws the caption as a separate table ahead of the body. It runs both directly, for the first
// page of a table, and from the page handler for the following ones. Bold is switched off again so
// that the body rows do not take it over; font name and size stay set.
void Form48000::Tabellenkopf() {
    if (Tabellenart == 1) {
        VP.Ausrichtung(Seitenausrichtung::Querformat);
        if (const Berichtsansicht* ansicht = AnsichtZu(Combo4.ListIndex())) {
            VP.Fett(true);
            VP.Schriftname("Arial");
            VP.Schriftgröße(ansicht->Punkte);
            VP.AddTable(ansicht->Kopfformat, "", ansicht->Kopftexte);
            VP.Fett(false);
        }
    } else if (Tabellenart == 2) {
        VP.Ausrichtung(Seitenausrichtung::Querformat);
        VP.Fett(true);
        VP.Schriftname("Arial");
        VP.Schriftgröße(8);
        VP.Textzeile("Effektivzinssatzberechnungsmethode " + Combo6.Text() + " : " + Beschneiden(ezins.Caption()) +
                     " %    *    " + Projekt.Caption());
        VP.AddTable(kHerleitungsformat, "", kHerleitungstexte);
        VP.Fett(false);
    }
}

// Runs for the pages of the input block as well, where the flag is off and only the orientation is
// set.
void Form48000::VP_NewPage() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    if (KopfWiederholen) Tabellenkopf();
}

// Prints the derivation from Grid1 in the same order of steps as the statement report, but without
// an input block, so the caption comes right after the margins. It always goes to the preview and
// takes no account of the target chosen in Combo18.
void Form48000::EffzinsDrucken_Click() {
    Geschützt([&] {
        Tabellenart = 2;
        Frame.NachVorn(7);
        VP.ExportDatei("");
        VP.Ausrichtung(Seitenausrichtung::Querformat);
        VP.StartDoc();
        VP.RandLinks(500);
        VP.RandRechts(500);
        Tabellenkopf();
        VP.StartTable();
        VP.Zoom(75);
        const int zeilen = std::max<int>(Herleitungszeilen, 0);
        VP.Spaltenanzahl(6);
        VP.Zeilenanzahl(zeilen);
        // Grid1 counts its heading as row 0, hence one row less. Cells are copied only as far as
        // the grid reaches, even if Herleitungszeilen is larger.
        const int gridzeilen = std::min(zeilen, Grid1.Rows() - 1);
        const int gridspalten = std::min(6, Grid1.Cols());
        for (int i = 1; i <= gridzeilen; ++i)
            for (int j = 1; j <= gridspalten; ++j) VP.Zelltext(i, j, Grid1.TextMatrix(i, j - 1));
        {
            Kopfwiederholung kopf(KopfWiederholen);
            VP.Rahmen(RahmenAusCode(9));
            VP.Einzug(Länge::Zoll(0.3));
            VP.Zellenausrichtung(AusrichtungAusCode(8));
            VP.Spaltenbreite(Länge::Zoll(1.7));
            // Narrows the date column after the line above has set all columns to 1.7 inches, so
            // it must come second.
            VP.Spaltenbreite(Länge::Zoll(1.2), Zellbereich::Zellen(1, 1, zeilen, 1));
            VP.EndTable();
        }
        VP.EndDoc();
    });
}

void Form48000::Command12_Click() {
    // The report is passed as a callback, so the output code can have it composed anew for the
    // chosen target and learns from the result whether that worked.
    Ausgabe.Ausgeben(Combo18.ListIndex(), Datenordner, [this] { return BerichtErstellen(); });
}

void Form48000::Exportieren() { Ausgabe.Exportieren(Combo18.ListIndex(), Datenordner); }

}  // namespace voru
