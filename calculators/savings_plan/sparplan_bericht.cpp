// The printed report of the savings-plan windows: the input list, then on a
// new page the statement in the view the results page shows, its heading row
// repeated on every page; printed, exported as PDF, RTF or HTML, or the page
// on show copied to the clipboard.
//
// Each window's input list is a table of its description. Tables wider than
// the page's text width are narrowed by the component, the heading row and
// the body alike, so the columns stay aligned; cell texts wrap.

#include <algorithm>
#include <string>

#include "calculators/common/fehlerfalle.h"
#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/berichtszeile.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"

namespace voru {

namespace {

// The statement table of a view, with the window's "Detailansicht 3" widths.
std::optional<Berichtsansicht> AnsichtZu(int index, const Ansichtswerte& werte) {
    const auto& alle = Berichtsansichten();
    // Without a chosen view (an index outside the list) the result is empty: BerichtErstellen then
    // builds a table of no rows and columns, and Tabellenkopf prints nothing.
    if (index < 0 || index >= static_cast<int>(alle.size())) return std::nullopt;
    // A copy, so that a window's own widths stay out of the shared list.
    Berichtsansicht a = alle[static_cast<std::size_t>(index)];
    if (index == 3) {
        a.Breiten = werte.Detail3Breiten;
        // The heading format is rebuilt from the new widths; with the old one the heading row
        // would no longer stand over its columns.
        a.Kopfformat = Kopfformat(a.Breiten);
    }
    return a;
}

}  // namespace

void Sparplanfenster::BerichteVerbinden() {
    Ausgabe.Filter({"Ratenspardateien (*.pdf) |*.pdf", "Ratenspardateien (*.rtf) |*.rtf",
                    "Ratenspardateien (*.htm) |*.htm"});
    VP.BeiNeuerSeite([this] { VP_NewPage(); });
    // Command7 and Command9 are connected here and left out of HandlerVerbinden. A second
    // connection there would run their handlers twice per click.
    QObject::connect(&Command7, &Schaltfläche::Click, [this] { Command7_Click(); });
    QObject::connect(&Command9, &Schaltfläche::Click, [this] { Command9_Click(); });
}

// The test mirrors the two ways Abschalten switches a control off. isHidden asks for the label's
// own state, so a covered results page does not count as a hidden rate, as isVisible would have
// it.
bool Sparplanfenster::EffektivzinsGezeigt() const {
    return art_.Effektivzinsanzeige == Abschaltung::Verbergen ? !ezins.isHidden() : ezins.isEnabled();
}

void Sparplanfenster::Eingabenliste() {
    // Lines of an earlier report must go first, because the new list may fill fewer slots.
    for (std::string& z : Eingabezeilen) z.clear();
    const bool dynamisierung = Check2.Value() == 1;
    // Slots count from 1 like the rows of the printed table; slot 0 stays empty.
    std::size_t slot = 1;
    for (const Eingabenzeile& e : art_.Eingabenliste) {
        bool da = true;
        switch (e.Wann) {
            case Eingabenbedingung::Immer: break;
            case Eingabenbedingung::Dynamisierung: da = dynamisierung; break;
            // A limit needs Check2 as well: with Check3 ticked but Check2 clear, the line is left
            // out.
            case Eingabenbedingung::Stufenbegrenzung: da = dynamisierung && Check3.Value() == 1; break;
            case Eingabenbedingung::Höchstbegrenzung: da = dynamisierung && Check4.Value() == 1; break;
            case Eingabenbedingung::Mindestbegrenzung: da = dynamisierung && Check5.Value() == 1; break;
            case Eingabenbedingung::Effektivzins: da = EffektivzinsGezeigt(); break;
        }
        // An absent line uses up no slot, so the list closes up without gaps. Once slot 25 is
        // filled, the remaining lines are dropped.
        if (!da || slot > static_cast<std::size_t>(kEingabeslots)) continue;

        std::string wert;
        switch (e.Wert) {
            case Eingabenwert::Keiner:
                // A heading skips the value column and the shared formatting after the switch,
                // hence the continue.
                Eingabezeilen[slot++] = Beschneiden(e.Beschriftung);
                continue;
            case Eingabenwert::FeldUndEinheit:
                // Quelle must name a text field here, since the cast to a reference throws for any
                // other control. A field holding 5 beside a button showing "%" gives "5 %".
                wert = dynamic_cast<Textfeld&>(Element(e.Quelle)).Text() + " " + Command6.Caption();
                break;
            case Eingabenwert::Feld: {
                QWidget& w = Element(e.Quelle);
                if (auto* t = dynamic_cast<Textfeld*>(&w))
                    wert = t->Text();
                else if (auto* k = dynamic_cast<Kombinationsfeld*>(&w))
                    wert = k->Text();
                break;
            }
            case Eingabenwert::Effektivzins: wert = ezins.Caption(); break;
            case Eingabenwert::Zahlungssumme: wert = Gesamtzahlungssumme.Caption(); break;
            case Eingabenwert::Zinssumme: wert = Geszins.Caption(); break;
            case Eingabenwert::Endvermögen: wert = EV.Caption(); break;
            case Eingabenwert::Anfangskapital: wert = ZahlText(Letzterplan.Anfangsvermögen); break;
            case Eingabenwert::Nominalzins: wert = Nzins.Caption(); break;
        }
        // Appended before the formatting, so the text counts as part of the value in its column.
        wert += e.Anhang;
        std::string zeile;
        ZeileFormatieren(60, static_cast<std::int16_t>(art_.Ansichten.Eingabenwertbreite), e.Beschriftung, wert, 2, static_cast<std::int16_t>(e.Art), zeile);
        Eingabezeilen[slot++] = Beschneiden(zeile);
    }
}

void Sparplanfenster::Command8_Click() {
    Geschützt([&] { BerichtErstellen(); });
}

// Prints what the results page holds at this moment: the captions, the chosen view in Combo6 and
// the filled Grid with its count Staffelzeilen. Nothing is calculated again, so the view must be
// drawn before. Ausgabe is prepared ahead of StartDoc and finished after EndDoc, and its result is
// returned.
bool Sparplanfenster::BerichtErstellen() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Eingabenliste();
    Frame.NachVorn(5);
    Ausgabe.Vorbereiten(Combo18.ListIndex(), Datenordner);

    VP.Ausrichtung(Seitenausrichtung::Querformat);
    VP.StartDoc();
    VP.RandLinks(500);
    VP.RandRechts(500);

    // The input list, all 25 slots, in a fixed-pitch font so that the values
    // stay in their column.
    VP.StartTable();
    VP.AddTable("<12.0in", "", "");
    VP.Spaltenanzahl(1);
    // Kept within the slots: a setting of 0 prints one row, one of 30 prints 25.
    const int reihen = std::clamp(art_.Ansichten.Eingabenreihen, 1, kEingabeslots);
    VP.Zeilenanzahl(reihen);
    for (int i = 1; i <= reihen; ++i) VP.Zelltext(i, 1, Eingabezeilen[static_cast<std::size_t>(i)]);
    VP.Zellschriftgröße(10, Zellbereich::Zellen(1, 1, reihen, 1));
    VP.Zellschriftname("Courier new", Zellbereich::Zellen(1, 1, reihen, 1));
    if (art_.Ansichten.EingabenZeilenhöhe > 0)
        VP.Zeilenhöhe(Länge::Zoll(art_.Ansichten.EingabenZeilenhöhe), Zellbereich::Zellen(1, 1, reihen, 1));
    VP.Einzug(Länge::Zoll(art_.Ansichten.EingabenEinzug));
    VP.Rahmen(RahmenAusCode(9));
    VP.EndTable();

    VP.NewPage();
    // The first heading is printed by hand. NewPage above runs VP_NewPage, which prints one only
    // while Tabellendruck is set, and that is tied to the block around the table further down.
    Tabellenkopf();

    // The statement as the grid shows it, without the grid's heading row.
    VP.StartTable();
    const auto ansicht = AnsichtZu(Combo6.ListIndex(), art_.Ansichten);
    if (ansicht) VP.Zoom(ansicht->Zoom);
    const int k = ansicht ? ansicht->Spalten : 0;
    // Staffelzeilen is a 16-bit number; a negative one gives no rows.
    const int n = ansicht ? std::max<int>(Staffelzeilen, 0) : 0;
    VP.Spaltenanzahl(k);
    VP.Zeilenanzahl(n);
    // Bounded by the grid as well, without its heading row. Grid columns count from 0 and table
    // columns from 1, so table cell (1, 1) takes grid cell (1, 0).
    const int gridzeilen = std::min(n, Grid.Rows() - 1);
    const int gridspalten = std::min(k, Grid.Cols());
    for (int r = 1; r <= gridzeilen; ++r)
        for (int c = 1; c <= gridspalten; ++c) VP.Zelltext(r, c, Grid.TextMatrix(r, c - 1));
    {
        // EndTable has to stay inside this block, so that page breaks of the table still find
        // Tabellendruck set.
        Kopfwiederholung kopf(Tabellendruck);
        VP.Rahmen(RahmenAusCode(9));
        VP.Einzug(Länge::Zoll(art_.Ansichten.StaffelEinzug));
        if (art_.Ansichten.StaffelZeilenhöhe > 0 && n > 0)
            VP.Zeilenhöhe(Länge::Zoll(art_.Ansichten.StaffelZeilenhöhe), Zellbereich::Zellen(1, 1, n, std::max(k, 1)));
        // The general alignment comes first; the calls after it replace it for single columns and
        // for row 0.
        VP.Zellenausrichtung(AusrichtungAusCode(8));
        VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(1, 1, n, 1));
        if (ansicht) {
            VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(0, 1, 0, std::min(8, k)));
            VP.Zellenausrichtung(AusrichtungAusCode(6), Zellbereich::Zellen(1, 2, n, 2));
            // Breiten needs at least as many entries as the view has columns. In view 3 they are
            // the window's Detail3Breiten, so a list given there must be long enough.
            for (int c = 1; c <= k; ++c)
                VP.Spaltenbreite(Länge::Zoll(ansicht->Breiten[static_cast<std::size_t>(c - 1)]),
                                 Zellbereich::Zellen(1, c, n, c));
        }
        VP.EndTable();
    }

    VP.EndDoc();
    MauszeigerSetzen(Mauszeiger::Normal);
    return Ausgabe.Abschließen();
}

void Sparplanfenster::Tabellenkopf() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    // The view is read from Combo6 again for each heading, so the choice must not change while the
    // report is being built.
    const auto ansicht = AnsichtZu(Combo6.ListIndex(), art_.Ansichten);
    if (!ansicht) return;
    VP.Fett(true);
    VP.Schriftname("Arial");
    VP.Schriftgröße(ansicht->Punkte);
    VP.AddTable(ansicht->Kopfformat, "", ansicht->Kopftexte);
    // Bold is switched off again, or it would carry over into what is printed next.
    VP.Fett(false);
}

void Sparplanfenster::VP_NewPage() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    if (Tabellendruck) Tabellenkopf();
}

void Sparplanfenster::Command9_Click() {
    // BerichtErstellen is handed over as a callback instead of being called here; its bool result
    // goes to Ausgabe, whereas Command8_Click drops it.
    Ausgabe.Ausgeben(Combo18.ListIndex(), Datenordner, [this] { return BerichtErstellen(); });
}

void Sparplanfenster::Exportieren() { Ausgabe.Exportieren(Combo18.ListIndex(), Datenordner); }

}  // namespace voru
