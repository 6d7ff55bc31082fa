// Present value and final value of the payment series at a discount rate,
// with the static and dynamic amortisation dates, and the present value of
// the remaining payments at every year end.

#include <optional>

#include "calculators/common/fehlerfalle.h"
#include "calculators/effective_interest/form61000.h"
#include "calculators/effective_interest/wertfaktor.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/tage360.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

// Values a stored payment series by moving its payments to one date with 30/360 day counts, then
// shows the running totals and the dates on which they turn positive for good. The lost-focus
// handlers sort the payments first and then call Barwertanzeige, because it takes the first and
// last records as the earliest and latest dates. It fills Grid3 and leaves the row and column
// counts that the report later reads. Barwerttabelle reads the same payment file and input fields
// but fills grid6, first with year-end totals and then with differences between neighbouring rows.
const char* const kGeldmaske = "###,#0.00";
constexpr int kPixel = 15;

}  // namespace

// Tab 4 alone means final value; whichever other tab is selected counts as present value.
std::int16_t Form61000::Wertart() const { return TabStrip1.Ausgewählt() == 4 ? 2 : 1; }

void Form61000::Barwertanzeige() {
    const bool gelungen = Geschützt([&] {
        Berechnungsabbruch = 0;
        // An empty rate field takes over the rate in Abzins, whereas Barwerttabelle treats an
        // empty field as 0.
        if (Abzins2.Text().empty()) Abzins2.Text(Abzins.Text());
        const double zins = Zinssatzfeld(Abzins2.Text());
        const double i = zins / 100;

        // One batch: the grid is shown once, when the Füllung ends (before a
        // message, and after the highlight of the amortisation row).
        std::optional<Tabelle::Füllung> füllung;
        füllung.emplace(Grid3);
        Grid3.Clear();
        Grid3.Visible(true);
        const std::vector<Staffelsatz> sätze = SätzeLesen(Zahlungen.Art().Datei);
        const long n = static_cast<long>(sätze.size());
        if (n == 0) {
            füllung.reset();
            Meldung(kZahlungenFehlenText, "OK", Schaltflächen::OK);
            Berechnungsabbruch = 1;
            AlleDateienSchließen();
            TabStrip1.Auswählen(1);
            Zahlungen.Begdatum.SetFocus();
            return;
        }
        MauszeigerSetzen(Mauszeiger::Sanduhr);
        // After the analysis was printed the selected tab tells which value.
        const bool barwert = Ansichtsnummer == 1 || (Ansichtsnummer != 2 && Wertart() == 1);
        const std::string erstesDatum = sätze.front().Datum;
        if (Zeichenanzahl(BarwDatum.Text()) < 2) BarwDatum.Text(erstesDatum);
        std::string barwertdatum = barwert ? BarwDatum.Text() : erstesDatum;
        // The dates are compared as text, so the same day written in two ways counts as different
        // and hides the frame.
        Frame1.Visible(!(barwert && barwertdatum != erstesDatum));
        std::string enddatum = sätze.back().Datum;
        // Present values refer to the entered date, final values to the date of the last payment.
        const Datum stichtag = DatumOderFehler(barwert ? barwertdatum : enddatum);

        Grid3.Rows(static_cast<int>(n) + 1);
        Grid3.Cols(8);
        // With this fill style a cell setting reaches the whole selection, so Col(0) followed by
        // ColSel(7) formats a full row in one call.
        Grid3.FillStyle(Füllart::Wiederholen);
        Grid3.RowHeight(0, 500);
        Grid3.WordWrap(true);
        const int breiten[] = {900, 1700, 1700, 600, 600, 1700, 1700, 1700};
        for (int s = 0; s < 8; ++s) Grid3.ColWidth(s, breiten[s]);
        Grid3.Width(10600 + 25 * kPixel);
        const std::string satz = StrText(zins);
        const std::string köpfe[] = {"Datum",
                                     "Zahlung",
                                     "kumulierte Zahlungen",
                                     "Jahre",
                                     "Tage",
                                     (barwert ? "Divisor (Voru= " : "Faktor (Voru= ") + satz + " %)",
                                     barwert ? "Barwert" : "Vermögensendwert",
                                     barwert ? "kumulierter Barwert" : "kum. Vermögensendwert"};
        for (int s = 0; s < 8; ++s) Grid3.TextMatrix(0, s, köpfe[s]);
        Grid3.Row(0);
        Grid3.Col(0);
        Grid3.ColSel(7);
        Grid3.CellAlignment(Ausrichtung::MitteMitte);
        Barwertspalten = 8;
        // Counts the heading and one row per payment, including payments skipped below because
        // they precede the valuation date. Their rows stay blank at the end of the grid;
        // Barwertgefüllt counts the filled ones.
        Barwertzeilen = static_cast<std::int16_t>(n + 1);

        double P = 0, V = 0;
        int r = 0;
        bool statisch = false, dynamisch = false;
        int statZeile = 0, dynZeile = 0;
        for (const Staffelsatz& s : sätze) {
            std::string D = s.Datum;
            const Datum d = DatumOderFehler(D);
            // A skipped payment also stays out of the cumulated payments, so both running totals
            // cover the same flows. A payment on the valuation date itself is kept.
            if (barwert && Tageszahl(d) < Tageszahl(stichtag)) continue;
            ++r;
            // A sum or value that is no number or leaves the money range is an
            // overflow: no "Inf" and no verdict from it.
            P = Geldbetrag(P + s.Betrag);
            Grid3.Row(r);
            Grid3.Col(0);
            Grid3.ColSel(7);
            Grid3.CellAlignment(Ausrichtung::RechtsMitte);
            Grid3.TextMatrix(r, 0, s.Datum);
            Grid3.TextMatrix(r, 1, Formatieren(s.Betrag, kGeldmaske));
            Grid3.TextMatrix(r, 2, Formatieren(P, kGeldmaske));
            // A negative total discards an earlier amortisation row, so what remains is the start
            // of the last unbroken stretch at or above zero. With totals -100, 20, -10, 30, row 2
            // is noted, dropped at row 3 and replaced by row 4.
            if (P < 0) {
                statisch = false;
            } else if (!statisch) {
                statisch = true;
                statZeile = r;
            }
            long tage = 0;
            if (barwert) {
                Tage360(barwertdatum, D, tage);
            } else {
                Tage360(D, enddatum, tage);
            }
            const double q = Wertfaktor(tage, i);
            double wert = barwert ? s.Betrag / q : s.Betrag * q;
            // Rounding comes before adding, so V is the sum of the rounded values and not a
            // rounded exact sum.
            Runden(wert, 5);
            V = Geldbetrag(V + Geldbetrag(wert));
            // Same rule as for P. After the loop dynamisch therefore tells whether the last V is
            // at or above zero, and it stays false when no payment was counted.
            if (V < 0) {
                dynamisch = false;
            } else if (!dynamisch) {
                dynamisch = true;
                dynZeile = r;
            }
            // Splits the day count into years of 360 days and a remainder: 450 days show as 1 year
            // and 90 days.
            Grid3.TextMatrix(r, 3, std::to_string(tage / 360));
            Grid3.TextMatrix(r, 4, std::to_string(tage - 360 * (tage / 360)));
            Grid3.TextMatrix(r, 5, Formatieren(q, "###,#0.00000"));
            Grid3.TextMatrix(r, 6, Formatieren(wert, kGeldmaske));
            Grid3.TextMatrix(r, 7, Formatieren(V, kGeldmaske));
        }
        Barwertgefüllt = static_cast<std::int16_t>(r);
        MauszeigerSetzen(Mauszeiger::Normal);
        AlleDateienSchließen();

        if (dynamisch) {
            DynAmor.Caption(Grid3.TextMatrix(dynZeile, 0));
            Label12.Caption("Die Investition / Anlage ist vorteilhaft.");
        } else {
            DynAmor.Caption("Keine");
            Label12.Caption("Die Investition / Anlage ist nicht vorteilhaft.");
        }
        StatAmor.Caption(statisch ? Grid3.TextMatrix(statZeile, 0) : "Keine");
        Label13.Caption(barwert ? "Barwert" : "Vermögensendwert");
        Label14.Caption(Formatieren(V, kGeldmaske));

        // The row before the amortisation row had a negative V, or the flag would already have
        // been set there. In row 1 there is no earlier value to interpolate from, so the caption
        // becomes "Keine" although DynAmor shows a date.
        if (dynamisch && dynZeile > 1) {
            const int m = dynZeile;
            // Read back from the grid, these values carry the two decimals shown, not the full
            // precision of V.
            const double V1 = Zellenzahl(Grid3, m - 1, 7), V2 = Zellenzahl(Grid3, m, 7);
            const Datum D1 = DatumOderFehler(Grid3.TextMatrix(m - 1, 0));
            const Datum D2 = DatumOderFehler(Grid3.TextMatrix(m, 0));
            const long T = Kalendertage(D1, D2);
            if (T > 0 && V2 != V1) {
                // Straight line between the two rows in calendar days, not 30/360. With V1 = -300,
                // V2 = 100 and T = 40 the slope is 10 a day, so t = 30 and the date is D1 plus 30
                // days.
                double t = -V1 / ((V2 - V1) / static_cast<double>(T));
                Runden(t, 0);
                Dynamorinterpoliert.Caption(DatumText(TageAddieren(D1, static_cast<long>(t))));
            } else {
                // No slope to follow (same day, or the same shown value):
                // the amortisation row's own date.
                Dynamorinterpoliert.Caption(Grid3.TextMatrix(m, 0));
            }
            Grid3.Row(m);
            Grid3.Col(0);
            Grid3.ColSel(7);
            Grid3.CellBackColor(255, 255, 192);
            Grid3.Row(0);
            Grid3.Col(0);
        } else {
            Dynamorinterpoliert.Caption("Keine");
        }
        // After the Füllung, whose end shows the grid from its top.
        füllung.reset();
        if (r > 16) Grid3.TopRow(r);
    });
    if (gelungen) return;
    // A run that failed shows nothing of an earlier one, and its tab leaves
    // the pane in front as after its own messages.
    Berechnungsabbruch = 1;
    {
        const Tabelle::Füllung füllung(Grid3);
        Grid3.Clear();
        Grid3.Rows(1);
    }
    // Counting just the heading leaves the report with no body rows to print.
    Barwertzeilen = 1;
    Barwertgefüllt = 0;
    for (Bezeichnung* b : {&DynAmor, &StatAmor, &Dynamorinterpoliert, &Label13, &Label14, &Label12}) b->Caption("");
}

// Works in two passes: the first writes the present value and the sum of the payments still due at
// each year end, the second derives the yearly changes from those cells.
void Form61000::Barwerttabelle() {
    Geschützt([&] {
        // One batch, shown when the Füllung ends or before the length message.
        std::optional<Tabelle::Füllung> füllung;
        füllung.emplace(grid6);
        grid6.Clear();
        grid6.Width(9000 + 25 * kPixel);
        if (Abzins2.Text().empty()) Abzins2.Text("0");
        const double i = Zinssatzfeld(Abzins2.Text()) / 100;

        const Datum barwertdatum = DatumOderFehler(BarwDatum.Text());
        Datum S{31, 12, barwertdatum.Jahr};
        // Starts at the last year end on or before the valuation date: 15.06.2020 gives
        // 31.12.2019, while 31.12.2020 stays as it is.
        if (!(barwertdatum.Tag == 31 && barwertdatum.Monat == 12)) S.Jahr -= 1;

        const std::vector<Staffelsatz> sätze = SätzeLesen(Zahlungen.Art().Datei);
        if (sätze.empty()) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
        const Datum letztes = DatumOderFehler(sätze.back().Datum);
        const Datum erstes = DatumOderFehler(sätze.front().Datum);
        // No payment lies after this day, so the row that reaches it shows zero totals and ends
        // the loop.
        const Datum E{31, 12, letztes.Jahr};
        std::vector<Datum> daten;
        for (const Staffelsatz& s : sätze) daten.push_back(DatumOderFehler(s.Datum));

        grid6.Cols(7);
        // A starting size only: the loop adds rows when needed and the end of the method cuts the
        // grid to the rows used.
        grid6.Rows(std::max(2, (E.Jahr - erstes.Jahr) + 323));
        int m = 0;
        for (int k = 1;; ++k) {
            if (k > kBarwerttabelleHöchstzeilen) {
                füllung.reset();
                Meldung(kZahlungsreiheZuLangText, "OK", Schaltflächen::OK);
                AlleDateienSchließen();
                TabStrip1.Auswählen(1);
                return;
            }
            if (k > 1) S = JahreAddieren(S, 1);
            double summe = 0, zahlungen = 0;
            for (std::size_t j = 0; j < sätze.size(); ++j) {
                // A payment falling on the year end itself counts as already made and is left out
                // of that row.
                if (Tageszahl(daten[j]) <= Tageszahl(S)) continue;
                const double q = Wertfaktor(Tage360Zählen(S, daten[j]), i);
                summe += sätze[j].Betrag / q;
                zahlungen += sätze[j].Betrag;
            }
            // Called for its range check alone; the result is not used. An overflow leaves the
            // method before this row is written.
            Geldbetrag(summe);
            Geldbetrag(zahlungen);
            if (k >= grid6.Rows()) grid6.Rows(k + 1);
            grid6.TextMatrix(k, 1, DatumText(S));
            grid6.TextMatrix(k, 2, Formatieren(summe, kGeldmaske));
            grid6.TextMatrix(k, 3, Formatieren(zahlungen, kGeldmaske));
            // Tested after the row is written, so there is at least one row even if the valuation
            // date lies after the last payment.
            if (Tageszahl(S) >= Tageszahl(E)) {
                m = k;
                break;
            }
        }
        AlleDateienSchließen();

        // Column 3 gets width 0: it holds the remaining payments as a working value for the second
        // pass.
        const int breiten[] = {0, 1000, 2000, 0, 2000, 2000, 2000};
        for (int s = 0; s < 7; ++s) grid6.ColWidth(s, breiten[s]);
        const char* köpfe[] = {"", "Stichtag", "Barwert", "kum. Zahlungen gesamt", "Zahlungen in t", "Delta Barwert",
                               "Zinseffekt in t"};
        for (int s = 0; s < 7; ++s) grid6.TextMatrix(0, s, köpfe[s]);
        grid6.FillStyle(Füllart::Wiederholen);
        grid6.Row(0);
        grid6.Col(0);
        grid6.ColSel(6);
        grid6.CellAlignment(Ausrichtung::MitteMitte);
        // If remaining payments fall from 1000 to 700 and the present value from 950 to 680, the
        // year's payments are 300, the change is -270 and the interest effect is 30. Row 1 has no
        // predecessor, so its change equals its whole present value while payments and interest
        // effect are zero.
        for (int k = 1; k <= m; ++k) {
            const double barwert = Zellenzahl(grid6, k, 2);
            const double vorher = k > 1 ? Zellenzahl(grid6, k - 1, 2) : 0;
            const double zahlungenT = k > 1 ? Zellenzahl(grid6, k - 1, 3) - Zellenzahl(grid6, k, 3) : 0;
            const double delta = barwert - vorher;
            grid6.TextMatrix(k, 4, Formatieren(zahlungenT, kGeldmaske));
            grid6.TextMatrix(k, 5, Formatieren(delta, kGeldmaske));
            grid6.TextMatrix(k, 6, k > 1 ? Formatieren(delta + zahlungenT, kGeldmaske) : std::string("0,00"));
        }
        // Keeps the heading, the m filled rows and two empty rows below them.
        grid6.Rows(m + 3);
        füllung.reset();
        // Brought forward last, so a run that fails or exceeds the row limit does not switch to
        // this pane.
        Frame.NachVorn(11);
    });
}

void Form61000::Abzins2_LostFocus() {
    if (Abzins2.Text().empty()) return;
    // If sorting fails the earlier display stays untouched, since the calculation depends on date
    // order.
    if (!Zahlungen.ZahlungenSortieren()) return;
    Barwertanzeige();
}

void Form61000::BarwDatum_LostFocus() {
    // Fewer than three characters are taken as no date yet, and nothing is recalculated.
    if (Zeichenanzahl(BarwDatum.Text()) < 3) return;
    if (!Zahlungen.ZahlungenSortieren()) return;
    Barwertanzeige();
}

}  // namespace voru
