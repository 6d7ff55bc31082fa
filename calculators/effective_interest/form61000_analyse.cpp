// The rate-sensitivity analysis (eleven rates around a middle rate) and the
// charts of the present-value pane and of the analysis.

#include <array>

#include "calculators/common/fehlerfalle.h"
#include "calculators/effective_interest/form61000.h"
#include "calculators/effective_interest/wertfaktor.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/tage360.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/diagramm.h"

namespace voru {

namespace {

const char* const kGeldmaske = "###,#0.00";
constexpr int kPixel = 15;
// Steps between two analysed rates in percentage points, indexed by the position chosen in Combo2.
// Command13_Click checks that position against a literal 7, so a change in the number of entries
// must be made there too.
constexpr std::array<double, 7> kSchrittweiten{0.1, 0.5, 1, 2, 3, 4, 5};

// The scale of a chart by its reference amount (strict thresholds).
struct Maßstab {
    std::string Titel;
    double Teiler;
};
// The thresholds are strict: exactly 1,000,000 stays in plain €, while 2,500,000 gets the divisor
// 1000 and is plotted as 2500. Callers must divide every plotted value by Teiler themselves,
// because the title only announces the unit.
Maßstab MaßstabFür(double betrag) {
    if (betrag > 1000000000) return {"Angaben in Mio. €", 1000000};
    if (betrag > 1000000) return {"Angaben in Tausend €", 1000};
    return {"Angaben in €", 1};
}

// The plot styling all charts of the window share.
void DiagrammEinrichten(Liniendiagramm& c) {
    c.Diagrammtyp(Liniendiagramm::Linie2D);
    c.Hintergrundfüllung(Diagrammfüllung::Pinsel);
    c.Hintergrundrahmen(Diagrammrahmen::DickInnen);
    c.Hintergrundschatten(Diagrammschatten::Schlagschatten);
    c.Wandpinsel(Diagrammpinsel::Voll);
    c.Sockelhöhe(200);
    c.Sockelpinsel(Diagrammpinsel::Voll);
}

// Expects rows whose values are already divided by m.Teiler; from the scale only the title is used
// here. Each row must carry two values, matching the two legend entries.
void DiagrammFüllen(Liniendiagramm& c, const Maßstab& m, const std::vector<Diagrammzeile>& zeilen,
                    const std::string& reihe1, const std::string& reihe2) {
    c.Titel(m.Titel);
    c.Daten(zeilen);
    c.LegendeZeigen(true);
    c.Spaltenbeschriftung(1, reihe1);
    c.Spaltenbeschriftung(2, reihe2);
}

std::string WertReihe(std::int16_t art) { return art == 1 ? "Kum.Barwert" : "Kum.Vermögensendwert"; }

// Prints the window as it stands on screen, so the wanted chart pane has to be in front. The
// cursor goes back to normal before the message, which would otherwise appear under the hourglass.
void FensterbildDrucken(QWidget& fenster) {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    std::string fehler;
    const bool gedruckt = FensterDrucken(fenster, &fehler);
    MauszeigerSetzen(Mauszeiger::Normal);
    if (!gedruckt)
        Meldung("Die Grafik konnte nicht gedruckt werden." + (fehler.empty() ? std::string() : "\n" + fehler),
                "OK", Schaltflächen::OK, Symbol::Ausruf);
}

}  // namespace

// ---- analysis --------------------------------------------------------------------

void Form61000::Command12_Click() {
    Grid4.Visible(false);
    Command13_Click();
    Frame.NachVorn(8);
}

// Computes all rates first and touches the grid only afterwards, so an error halfway leaves no
// half-filled table. A return inside the lambda leaves only the lambda; the clearing at the end is
// for the case where Geschützt reports failure.
void Form61000::Command13_Click() {
    const bool gelungen = Geschützt([&] {
        Grid4.Visible(true);
        if (MiVoru.Text().empty()) MiVoru.Text(Abzins.Text());
        const int position = Combo2.ListIndex();
        // Without a valid selection the index falls back to 2, a step of 1 percentage point.
        const double s = kSchrittweiten[static_cast<std::size_t>(position >= 0 && position < 7 ? position : 2)];
        // The loop adds a step before each calculation, so r starts one step below the first rate
        // shown. A rate of 10 with step 1 starts at 5 and gives 6 to 16. A rate of 3 would start
        // at -2, is raised to 0 and gives 1 to 11, so no negative rate is analysed.
        double r = Zinssatzfeld(MiVoru.Text()) - 5 * s;
        if (r < 0) r = 0;
        // The values follow the file's date order.
        if (!Zahlungen.ZahlungenSortieren()) return;

        // After the analysis was printed the selected tab tells which value.
        const std::int16_t art = Ansichtsnummer == 1 || Ansichtsnummer == 2 ? Ansichtsnummer : Wertart();
        std::vector<std::pair<double, Analysezeile>> zeilen;
        for (int k = 1; k <= 11; ++k) {
            r += s;
            Analysezeile z;
            // Without payments one message, and no table of leftovers.
            if (!Analysewerte(r, z, art)) break;
            zeilen.emplace_back(r, z);
        }
        // Analysewerte switches to the hourglass for each rate and leaves it on; it is reset here
        // once for the whole run.
        MauszeigerSetzen(Mauszeiger::Normal);

        // One batch: the grid is shown once, when the Füllung ends.
        const Tabelle::Füllung füllung(Grid4);
        Grid4.Clear();
        // Caption row plus eleven rates; without results only the caption row remains.
        Grid4.Rows(zeilen.empty() ? 1 : 12);
        Grid4.Cols(7);
        // Makes a cell setting apply to the whole selection. That is why Row, Col and ColSel are
        // set before each CellAlignment, and their order matters; TextMatrix addresses its cell
        // directly and needs no selection.
        Grid4.FillStyle(Füllart::Wiederholen);
        Grid4.RowHeight(0, 500);
        Grid4.WordWrap(true);
        const int breiten[] = {900, 1800, 1800, 1800, 1800, 900, 900};
        for (int c = 0; c < 7; ++c) Grid4.ColWidth(c, breiten[c]);
        // 9900 is the sum of the seven column widths, so a changed width must be carried over
        // here. The 25 extra pixels are converted with kPixel.
        Grid4.Width(9900 + 25 * kPixel);
        Grid4.Row(0);
        Grid4.Col(0);
        Grid4.ColSel(6);
        Grid4.CellAlignment(Ausrichtung::MitteMitte);
        const std::string köpfe[] = {"Voru",
                                     "kumulierte Zahlungen",
                                     art == 1 ? "kumulierter Barwert" : "kumulierter Vermögensendwert",
                                     "Statische Amortisation",
                                     "Dynamische Amortisation",
                                     "Jahre",
                                     "Tage"};
        for (int c = 0; c < 7; ++c) Grid4.TextMatrix(0, c, köpfe[c]);
        for (std::size_t k = 0; k < zeilen.size(); ++k) {
            const int zeile = static_cast<int>(k) + 1;
            const auto& [rate, z] = zeilen[k];
            // Plain text of the rate: 15 significant digits leave no tail of
            // the repeated additions.
            Grid4.TextMatrix(zeile, 0, ZahlText(rate));
            Grid4.TextMatrix(zeile, 1, Formatieren(z.KumZahlungen, kGeldmaske));
            Grid4.TextMatrix(zeile, 2, Formatieren(z.KumWert, kGeldmaske));
            Grid4.TextMatrix(zeile, 3, z.StatAmortisation);
            // The column shows the interpolated date, not the date of the record at which the
            // value turned.
            Grid4.TextMatrix(zeile, 4, z.DynAmortisationInterpoliert);
            Grid4.TextMatrix(zeile, 5, z.Jahre);
            Grid4.TextMatrix(zeile, 6, z.Tage);
            Grid4.Row(zeile);
            Grid4.Col(0);
            Grid4.CellAlignment(Ausrichtung::MitteMitte);
            Grid4.Col(1);
            Grid4.ColSel(6);
            Grid4.CellAlignment(Ausrichtung::RechtsMitte);
        }
        Grid4.Row(0);
        Grid4.Col(0);
    });
    if (gelungen) return;
    // A failed analysis (a value beyond the money range at one of the rates)
    // shows no table of an earlier one.
    Grid4.Clear();
    Grid4.Rows(1);
}

// Walks once through the payment file, keeping two running totals: the plain payments and the
// payments valued at the rate. The first and last records supply the reference dates, so the file
// must already be in date order; this method does not sort it. The result is reset first, so
// nothing from an earlier rate survives.
bool Form61000::Analysewerte(double Zinssatz, Analysezeile& e, std::int16_t art) {
    Berechnungsabbruch = 0;
    e = Analysezeile{};
    const double i = Zinssatz / 100;
    const std::vector<Staffelsatz> sätze = SätzeLesen(Zahlungen.Art().Datei);
    if (sätze.empty()) {
        Meldung(kZahlungenFehlenText, "OK", Schaltflächen::OK);
        Berechnungsabbruch = 1;
        TabStrip1.Auswählen(1);
        Zahlungen.Begdatum.SetFocus();
        return false;
    }
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    const Datum D1 = DatumOderFehler(sätze.front().Datum);
    const Datum Dn = DatumOderFehler(sätze.back().Datum);
    e.StatAmortisation = "Keine";
    e.DynAmortisation = "Keine";
    // P, V0 and V1 hold the date and total just before the turn and the total at the turn, the two
    // points of the later interpolation.
    Datum vorherDatum = D1, P = D1;
    double V0 = 0, V1 = 0;
    bool ersterSatz = true;
    std::size_t wende = 0, position = 0;
    for (const Staffelsatz& s : sätze) {
        ++position;
        const Datum d = DatumOderFehler(s.Datum);
        const double vorherZahlungen = e.KumZahlungen;
        e.KumZahlungen = Geldbetrag(e.KumZahlungen + s.Betrag);
        // Records the date on which the total changes from negative to zero or more; a first
        // payment that is not negative counts as well. Payments of -100, 60 and 60 give totals of
        // -100, -40 and 20, so the third date is taken. A later turn replaces an earlier one.
        if (e.KumZahlungen >= 0 && (ersterSatz || vorherZahlungen < 0)) e.StatAmortisation = s.Datum;
        // Present value counts the days from the first payment, final value the days up to the
        // last one.
        const long t = art == 1 ? Tage360Zählen(D1, d) : Tage360Zählen(d, Dn);
        const double q = Wertfaktor(t, i);
        double summe = e.KumWert + (art == 1 ? s.Betrag / q : s.Betrag * q);
        // The running total is rounded to cents after every payment, not once at the end; moving
        // this would change the amounts. Geldbetrag is called next only for its range check, its
        // result being unused.
        Runden(summe, 2);
        Geldbetrag(summe);
        const double vorherKum = e.KumWert;
        e.KumWert = summe;
        if (e.KumWert >= 0 && (ersterSatz || vorherKum < 0)) {
            e.DynAmortisation = s.Datum;
            P = vorherDatum;
            V0 = vorherKum;
            V1 = e.KumWert;
            wende = position;
        }
        vorherDatum = d;
        ersterSatz = false;
    }
    AlleDateienSchließen();
    if (wende > 1 && e.KumWert >= 0) {
        const Datum dyn = DatumOderFehler(e.DynAmortisation);
        const long G = Kalendertage(P, dyn);
        Datum interpoliert = dyn;
        if (G > 0) {
            // Straight line between the two totals: V0 = -400, V1 = 100 and G = 365 give x = 400 /
            // (500 / 365) = 292 days after P. The divisor cannot be zero, since V0 is below zero
            // and V1 is not.
            double x = -V0 / ((V1 - V0) / static_cast<double>(G));
            Runden(x, 0);
            interpoliert = TageAddieren(P, static_cast<long>(x));
        }
        // Two records of one day: no slope to follow, the turn's own date.
        e.DynAmortisationInterpoliert = DatumText(interpoliert);
        const long t = Tage360Zählen(D1, interpoliert);
        // Splits the 360-day count: 500 days become 1 year and 140 days.
        e.Jahre = std::to_string(t / 360);
        e.Tage = std::to_string(t - 360 * (t / 360));
    } else {
        e.DynAmortisationInterpoliert = "Keine";
    }
    return true;
}

// Selects the current tab again to leave the analysis pane, which lies in front without a tab of
// its own. Only tabs 3 and 4 lead back this way.
void Form61000::Command15_Click() {
    const int tab = TabStrip1.Ausgewählt();
    if (tab == 3 || tab == 4) TabStrip1.Auswählen(tab);
}

void Form61000::Command18_Click() { Frame.NachVorn(8); }

// ---- charts ------------------------------------------------------------------------

void Form61000::Command16_Click() {
    Geschützt([&] {
        Frame.NachVorn(9);
        DiagrammEinrichten(Chart1);
        // The last rate's value sets the scale for all points and both series. The chart reads the
        // displayed table and calculates nothing anew, so it depends on the table's row and column
        // layout.
        const Maßstab m = MaßstabFür(Zellenzahl(Grid4, 11, 2));
        std::vector<Diagrammzeile> zeilen;
        for (int k = 1; k <= 11; ++k) {
            const double rate = Zellenzahl(Grid4, k, 0);
            zeilen.push_back({StrText(rate) + " %", {Zellenzahl(Grid4, k, 1) / m.Teiler, Zellenzahl(Grid4, k, 2) / m.Teiler}});
        }
        const std::int16_t art = Ansichtsnummer == 1 || Ansichtsnummer == 2 ? Ansichtsnummer : Wertart();
        DiagrammFüllen(Chart1, m, zeilen, "Kumulierte Zahlungen", WertReihe(art));
    });
}

void Form61000::Grafik_Click() {
    const int c = Barwertgefüllt;
    // A line needs two points. The check also ensures that row c - 1, read below for the scale, is
    // a data row and not the caption.
    if (c < 2) {
        Meldung(kNurEineZahlungText, "OK", Schaltflächen::OK);
        return;
    }
    Geschützt([&] {
        Frame.NachVorn(7);
        DiagrammEinrichten(Chart);
        const Maßstab m = MaßstabFür(Zellenzahl(Grid3, c - 1, 2));
        std::vector<Diagrammzeile> zeilen;
        for (int k = 1; k <= c; ++k) {
            // The year is the last four characters of the date text, so 31.12.2024 gives 2024.
            // Text that is no number raises an error and ends the chart.
            const auto jahr = ZahlLesen(Rechts(Grid3.TextMatrix(k, 0), 4));
            if (!jahr) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            zeilen.push_back({Leerzeichen(12) + StrText(*jahr),
                              {Zellenzahl(Grid3, k, 2) / m.Teiler, Zellenzahl(Grid3, k, 7) / m.Teiler}});
        }
        const std::int16_t art = Ansichtsnummer == 1 || Ansichtsnummer == 2 ? Ansichtsnummer : Wertart();
        DiagrammFüllen(Chart, m, zeilen, "Kumulierte Zahlungen", WertReihe(art));
    });
}

void Form61000::Command20_Click() {
    // Planzeilen includes the caption row.
    const int c = Planzeilen - 1;
    if (c < 2) {
        Meldung(kNurEineZahlungText, "OK", Schaltflächen::OK);
        return;
    }
    Geschützt([&] {
        Frame.NachVorn(7);
        DiagrammEinrichten(Chart);
        // Within the year, column 0 holds a date whose last four characters are the year;
        // otherwise it holds the year itself.
        const bool unterjährig = Combo3.ListIndex() == 1;
        std::vector<Diagrammzeile> zeilen;
        for (int k = 1; k <= c && k < grid5.Rows(); ++k) {
            const std::string spalte0 = grid5.TextMatrix(k, 0);
            // An empty row (the last one of the view within the year) ends the chart.
            const double jahr = Val(unterjährig ? Rechts(spalte0, 4) : spalte0);
            if (jahr == 0) break;
            const auto saldo = ZahlLesen(grid5.TextMatrix(k, 4));
            if (!saldo) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            // The divisor is fixed to match the title below: a balance of 12,500 is plotted as
            // 12.5.
            zeilen.push_back({Leerzeichen(12) + StrText(jahr), {*saldo / 1000}});
        }
        Chart.Titel("Angaben in Tausend €");
        Chart.Daten(zeilen);
        Chart.LegendeZeigen(true);
        Chart.Spaltenbeschriftung(1, "Kontostand");
    });
}

void Form61000::Command11_Click() { FensterbildDrucken(*this); }
void Form61000::Command17_Click() { FensterbildDrucken(*this); }

void Form61000::Command21_Click() { TabStrip1.Auswählen(3); }

}  // namespace voru
