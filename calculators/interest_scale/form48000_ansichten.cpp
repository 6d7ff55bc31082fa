// The statement views of the results pane and the chart. The views fill Grid
// from "Lösungsdatei" as the last run left it: the short view with its totals
// and three detail views. The text report and the printed report read the
// grid as the last view left it.

#include <functional>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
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

const char* const kGeldmaske = "###,#0.00";

// Room for the vertical scroll bar beside the columns: 25 pixels in twips.
constexpr int kRollleiste = 25 * 15;

std::string Geld(double wert) { return Formatieren(wert, kGeldmaske); }

// The number that a value's decimal text (15 significant digits) gives.
double AlsText(double wert) { return ZahlLesen(ZahlText(wert)).value_or(wert); }

std::string Vorgangstext(const Staffelsatz& s) {
    switch (s.Satzart) {
        case kSatzartZahlung: {
            const std::string v = Beschneiden(s.Vorgang);
            return v.empty() ? "Zahlung" : v;
        }
        case kSatzartKonditionen: return "Konditionenänderung";
        case kSatzartZinsgutschrift: return "Zinstermin";
        default: return {};
    }
}

struct Spalte {
    const char* Kopf;
    std::function<std::string(const Staffelsatz&)> Inhalt;
};

const Spalte kDatum{"Datum", [](const Staffelsatz& s) { return s.Datum; }};
const Spalte kVorgang{"Vorgang", Vorgangstext};
const Spalte kBetrag{"Betrag (t)", [](const Staffelsatz& s) { return Geld(s.Betrag); }};
const Spalte kTage{"Tage bis (t+1)", [](const Staffelsatz& s) { return ZahlText(static_cast<double>(s.Tage)); }};
const Spalte kZinsen{"Zinsen bis (t+1)", [](const Staffelsatz& s) { return Geld(s.Zinsen); }};
const Spalte kGutschrift{"Zinsgutschrift (t)", [](const Staffelsatz& s) { return ZahlText(s.Zinsgutschrift); }};
const Spalte kKumZinsen{"kumulierte Zinsen bis (t+1)", [](const Staffelsatz& s) { return Geld(s.KumZinsen); }};
const Spalte kKontostand{"Kontostand (t)", [](const Staffelsatz& s) { return Geld(s.Kontostand); }};

// The columns of the detail views 1, 2 and 3.
const std::vector<Spalte>& Detailspalten(int ansicht) {
    static const std::vector<Spalte> ansicht1 = {kDatum, kVorgang, kBetrag, kZinsen, kKumZinsen, kKontostand};
    static const std::vector<Spalte> ansicht2 = {kDatum,      kVorgang,   kBetrag,    kTage,
                                                 kZinsen,     kGutschrift, kKumZinsen, kKontostand};
    static const std::vector<Spalte> ansicht3 = {
        kDatum,
        kVorgang,
        {"Guthabenzins 1           bis(t+1)  %", [](const Staffelsatz& s) { return ZahlText(s.Guthabenzins1); }},
        {"Guthabenzins 2           bis(t+1)  %", [](const Staffelsatz& s) { return ZahlText(s.Guthabenzins2); }},
        {"Guthabenlinie            bis(t+1)", [](const Staffelsatz& s) { return ZahlText(s.Guthabenlinie); }},
        {"Kreditzins 1             bis (t+1) %", [](const Staffelsatz& s) { return ZahlText(s.Kreditzins1); }},
        {"Kreditzins 2             bis (t+1) %", [](const Staffelsatz& s) { return ZahlText(s.Kreditzins2); }},
        {"Kreditlinie bis(t+1)", [](const Staffelsatz& s) { return ZahlText(s.Kreditlinie); }},
        {"Basis für Zinssatz 2",
         [](const Staffelsatz& s) -> std::string {
             if (s.BasisZinssatz2 == 1) return "Gesamtbetrag";
             if (s.BasisZinssatz2 == 2) return "Betrag über Limit";
             return {};
         }},
        kBetrag,
        kTage,
        kZinsen,
        kGutschrift,
        kKumZinsen,
        kKontostand,
    };
    return ansicht == 1 ? ansicht1 : ansicht == 2 ? ansicht2 : ansicht3;
}

// Selects a whole row of the grid and gives it one alignment.
void ZeileAusrichten(Tabelle& grid, int zeile, Ausrichtung a) {
    grid.Row(zeile);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(a);
}

}  // namespace

long Form48000::Satzanzahl(const std::string& datei) { return voru::Satzanzahl(datei); }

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

void Form48000::Lösungsanzeige2() {
    Geschützt([&] {
        const Tabelle::Füllung füllung(Grid);
        Drucken.Visible(true);
        Grid.Visible(true);
        Grid.Clear();
        Zahlungssumme = 0;
        Satzdatei datei(kLösungsdatei, Staffelsatz::kLänge);
        satzanzahl_ = static_cast<std::int16_t>(datei.Anzahl());
        Anzeigezeilen = satzanzahl_;
        Grid.Rows(satzanzahl_ + 1);
        Grid.Cols(5);
        ZeileAusrichten(Grid, 0, Ausrichtung::MitteMitte);
        const char* const köpfe[] = {"Datum", "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"};
        for (int s = 0; s < 5; ++s) Grid.TextMatrix(0, s, köpfe[s]);
        Grid.Width(7400 + kRollleiste);

        int zeile = 0;
        for (long t = 1; t <= satzanzahl_; ++t) {
            const Staffelsatz s = StaffelsatzLesen(datei, t);
            if (s.Satzart == kSatzartKonditionen) continue;
            ++zeile;
            ZeileAusrichten(Grid, zeile, Ausrichtung::RechtsMitte);
            Grid.TextMatrix(zeile, 0, s.Datum);
            Grid.TextMatrix(zeile, 1, Vorgangstext(s));
            Grid.TextMatrix(zeile, 2, Geld(s.Betrag));
            Grid.TextMatrix(zeile, 3, Geld(s.Zinsgutschrift));
            Grid.TextMatrix(zeile, 4, Geld(s.Kontostand));
            Zahlungssumme += AlsText(s.Betrag);
            Endstand = AlsText(s.Kontostand);
        }
        Kurzformzeilen = static_cast<std::int16_t>(zeile);
        AlleDateienSchließen();
    });
}

void Form48000::Lösungsanzeige() { Detailansicht(1); }
void Form48000::Lösungsanzeige3() { Detailansicht(2); }
void Form48000::Lösungsanzeige4() { Detailansicht(3); }

void Form48000::Detailansicht(int ansicht) {
    const std::vector<Spalte>& spalten = Detailspalten(ansicht);
    const int anzahl = static_cast<int>(spalten.size());
    Geschützt([&] {
        const Tabelle::Füllung füllung(Grid);
        Drucken.Visible(false);
        Grid.Visible(true);
        Satzdatei datei(kLösungsdatei, Staffelsatz::kLänge);
        satzanzahl_ = static_cast<std::int16_t>(datei.Anzahl());
        Anzeigezeilen = satzanzahl_;
        Grid.Rows(satzanzahl_ + 1);
        Grid.FillStyle(Füllart::Wiederholen);
        Grid.RowHeight(0, 500);
        Grid.WordWrap(true);
        Grid.Cols(anzahl);
        Grid.CellAlignment(Ausrichtung::MitteMitte);
        for (int s = 0; s < anzahl; ++s) Grid.ColWidth(s, s == 0 ? 900 : s == 1 ? 2000 : 1500);
        ZeileAusrichten(Grid, 0, Ausrichtung::MitteMitte);
        for (int s = 0; s < anzahl; ++s) Grid.TextMatrix(0, s, spalten[s].Kopf);
        Grid.Width(8900 + kRollleiste);

        for (long k = 1; k <= satzanzahl_; ++k) {
            const Staffelsatz satz = StaffelsatzLesen(datei, k);
            const int zeile = static_cast<int>(k);
            ZeileAusrichten(Grid, zeile, Ausrichtung::RechtsMitte);
            for (int s = 0; s < anzahl; ++s) Grid.TextMatrix(zeile, s, spalten[s].Inhalt(satz));
        }
        AlleDateienSchließen();
    });
}

// ---- chart -----------------------------------------------------------------------

void Form48000::Grafik_Click() {
    if (Combo4.ListIndex() != 0) Combo4.ListIndex(0);
    const int n = Kurzformzeilen;
    if (n < 2) {
        Meldung("Es ist nur 1 Zahlung vorhanden. Eine Grafikanzeige ist daher nicht möglich.", "OK",
                Schaltflächen::OK);
        return;
    }
    Geschützt([&] {
        Frame.NachVorn(6);
        Chart.Diagrammtyp(Liniendiagramm::Linie2D);
        Chart.Hintergrundfüllung(Diagrammfüllung::Pinsel);
        Chart.Hintergrundrahmen(Diagrammrahmen::DickInnen);
        Chart.Hintergrundschatten(Diagrammschatten::Schlagschatten);
        Chart.Wandpinsel(Diagrammpinsel::Voll);
        Chart.Sockelhöhe(200);
        Chart.Sockelpinsel(Diagrammpinsel::Voll);

        const auto Zahl = [&](int zeile, int spalte) {
            const auto z = ZahlLesen(Grid.TextMatrix(zeile, spalte));
            if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            return *z;
        };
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
