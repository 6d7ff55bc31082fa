// The statement views of the results pane and the chart. The views fill Grid
// from "Lösungsdatei" as the last run left it: the short view with its totals
// and three detail views. The text report and the printed report read the
// grid as the last view left it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/staffelansichten.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "platform/diagramm.h"

namespace voru {

namespace {

// A payment without its own text.
const char* const kLeererVorgang = "Zahlung";

// Room for the vertical scroll bar beside the columns: 25 pixels in twips.
constexpr int kRollleiste = 25 * 15;

}  // namespace

// The voru:: prefix is needed: inside the class the plain name finds the members first, and this
// function would call itself without end.
long Form48000::Satzanzahl(const std::string& datei) { return voru::Satzanzahl(datei); }

// Hands the rows of a fresh run over from memory once; later calls open "Lösungsdatei" and read it
// through the record count found there.
Staffelzeilen Form48000::Lösungssätze() {
    if (berechnet_) {
        Staffelzeilen sätze = std::move(*berechnet_);
        // Moving out leaves the optional filled with a moved-from value, so without the reset the
        // next view would take those remains instead of reading the file.
        berechnet_.reset();
        return sätze;
    }
    Satzdatei datei(kLösungsdatei, Staffelsatz::kLänge);
    const long n = datei.Anzahl();
    return Staffelzeilen(datei, n);
}

// The case numbers are the list positions of Combo4, and Grafik_Click relies on position 0 being
// the short view. With no entry selected the grid is left empty. The detail views do not clear the
// grid themselves, so the call above the switch does it for them.
void Form48000::Combo4_Click() {
    Grid.Clear();
    switch (Combo4.ListIndex()) {
        case 0: Lösungsanzeige2(); break;
        case 1: Lösungsanzeige(); break;
        case 2: Lösungsanzeige3(); break;
        case 3: Lösungsanzeige4(); break;
        default: break;
    }
}

// Fills one row for each payment or interest record, leaves out the condition changes, and sums
// the amounts on the way.
void Form48000::Lösungsanzeige2() {
    // The totals are taken as the numbers that the shown rows' decimal texts
    // (15 significant digits) give. Of the balances only the last one shown
    // counts, so only that one is taken so, also when the view stops early.
    std::optional<double> letzterStand;
    Geschützt([&] {
        const Tabelle::Füllung füllung(Grid);
        Drucken.Visible(true);
        Grid.Visible(true);
        Grid.Clear();
        Zahlungssumme = 0;
        Staffelzeilen sätze = Lösungssätze();
        satzanzahl_ = static_cast<std::int16_t>(sätze.Anzahl());
        Anzeigezeilen = satzanzahl_;
        // The grid is sized for all records before it is known how many will be skipped. With 10
        // records of which 2 are condition changes it has 11 rows: the heading, 8 filled rows and
        // 2 empty ones at the end. Kurzformzeilen is then 8, while Anzeigezeilen stays 10.
        Grid.Rows(satzanzahl_ + 1);
        Grid.Cols(5);
        ZeileAusrichten(Grid, 0, Ausrichtung::MitteMitte);
        const std::vector<Staffelspalte> spalten = Kurzformspalten(kLeererVorgang);
        for (int s = 0; s < 5; ++s) Grid.TextMatrix(0, s, spalten[s].Kopf);
        Grid.Width(7400 + kRollleiste);

        int zeile = 0;
        Zeilenausrichtung rechts(Grid, Ausrichtung::RechtsMitte);
        for (long t = 1; t <= satzanzahl_; ++t) {
            const Staffelfelder s(sätze.Satz(t));
            if (s.Satzart() == kSatzartKonditionen) continue;
            // Row 0 holds the headings, so the counter is raised before use and the first record
            // shown lands in row 1.
            rechts.Zeilen = ++zeile;
            sätze.Zeigen(t);
            Zahlungssumme += ZahlTextWert(s.Betrag());
            letzterStand = s.Kontostand();
        }
        sätze.Nachliefern(Grid, 1, spalten);
        Kurzformzeilen = static_cast<std::int16_t>(zeile);
        AlleDateienSchließen();
    });
    // An empty optional means that no row was shown. A balance of 0 is a value and is taken over.
    if (letzterStand) Endstand = ZahlTextWert(*letzterStand);
}

void Form48000::Lösungsanzeige() { Detailansicht(1); }
void Form48000::Lösungsanzeige3() { Detailansicht(2); }
void Form48000::Lösungsanzeige4() { Detailansicht(3); }

// Common body of the three detail views, which differ only in the column set chosen by the view
// number. Condition changes are shown here too, so record k stands in grid row k and no row stays
// empty. The button Drucken is hidden, as only the short view offers it.
void Form48000::Detailansicht(int ansicht) {
    const std::vector<Staffelspalte> spalten = Detailspalten(ansicht, Gutschriftform::Allgemein, kLeererVorgang);
    const int anzahl = static_cast<int>(spalten.size());
    Geschützt([&] {
        const Tabelle::Füllung füllung(Grid);
        Drucken.Visible(false);
        Grid.Visible(true);
        Staffelzeilen sätze = Lösungssätze();
        satzanzahl_ = static_cast<std::int16_t>(sätze.Anzahl());
        Anzeigezeilen = satzanzahl_;
        Grid.Rows(satzanzahl_ + 1);
        Grid.FillStyle(Füllart::Wiederholen);
        Grid.RowHeight(0, 500);
        Grid.WordWrap(true);
        Grid.Cols(anzahl);
        Grid.CellAlignment(Ausrichtung::MitteMitte);
        for (int s = 0; s < anzahl; ++s) Grid.ColWidth(s, Staffelspaltenbreite(s));
        ZeileAusrichten(Grid, 0, Ausrichtung::MitteMitte);
        for (int s = 0; s < anzahl; ++s) Grid.TextMatrix(0, s, spalten[s].Kopf);
        Grid.Width(8900 + kRollleiste);

        Zeilenausrichtung rechts(Grid, Ausrichtung::RechtsMitte);
        for (long k = 1; k <= satzanzahl_; ++k) {
            sätze.Zeigen(k);
            rechts.Zeilen = static_cast<int>(k);
        }
        sätze.Nachliefern(Grid, 1, spalten);
        AlleDateienSchließen();
    });
}

// ---- chart -----------------------------------------------------------------------

void Form48000::Grafik_Click() {
    // The chart takes its figures from the grid in the short view's column layout, so that view is
    // selected before Kurzformzeilen is read.
    if (Combo4.ListIndex() != 0) Combo4.ListIndex(0);
    const int n = Kurzformzeilen;
    if (n < 2) {
        Meldung("Es ist nur 1 Zahlung vorhanden. Eine Grafikanzeige ist daher nicht möglich.", "OK",
                Schaltflächen::OK);
        return;
    }
    Geschützt([&] {
        Frame.NachVorn(6);
        KontodiagrammGestalten(Chart);

        // Turns a cell's text back into a number. A text that is no number raises an error instead
        // of being drawn as zero; Fehler must not return, because the value is dereferenced right
        // after it.
        const auto Zahl = [&](int zeile, int spalte) {
            const auto z = ZahlLesen(Grid.TextMatrix(zeile, spalte));
            if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            return *z;
        };
        // The last balance alone picks the unit for both curves. For 2500000 the divisor is 1000
        // and the point is drawn at 2500; exactly 1000000 still stays in €, and so does any
        // negative balance.
        const double b = Zahl(n, 4);
        std::string titel = "Zahlungen + Zinsen in €";
        double teiler = 1;
        if (b > 1000000000) {
            titel = "Zahlungen + Zinsen in Mio. €";
            teiler = 1000000;
        } else if (b > 1000000) {
            titel = "Zahlungen + Zinsen in Tausend €";
            teiler = 1000;
        }

        std::vector<Diagrammzeile> zeilen;
        double kumuliert = 0;
        for (int i = 1; i <= n; ++i) {
            const auto jahr = ZahlLesen(Rechts(Grid.TextMatrix(i, 0), 4));
            if (!jahr) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            // Amounts are scaled before they are added, so both curves share one unit. Amounts of
            // 1000 and 500 with balances of 1000 and 1510 give the points 1000/1000 and 1510/1500.
            // The balance goes first in the pair, matching the order of the two captions set
            // below.
            kumuliert += Zahl(i, 2) / teiler;
            zeilen.push_back({StrText(*jahr) + Leerzeichen(12), {Zahl(i, 4) / teiler, kumuliert}});
        }
        Chart.Titel(titel);
        Chart.Daten(zeilen);
        Chart.LegendeZeigen(true);
        Chart.Spaltenbeschriftung(1, "kumulierte Zahlungen + Zinsen");
        Chart.Spaltenbeschriftung(2, "kumulierte Zahlungen");
    });
}

}  // namespace voru
