// The effective rate of the statement computed last: the payments into the
// account are the investor's outlays, the balance on the closing date is the
// return. The rate comes from the valuation engine; the sixth tab shows its
// derivation flow by flow (the cumulative final value ends at zero).

#include "calculators/common/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "engines/bewertung.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

const char* const kGeldmaske = "###,#0.00";

}  // namespace

void Form48000::Command5_Click() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    if (!LösungszahlungsreiheErstellen()) {
        // Flows written part-way would give the rate of another account: the
        // failure was reported, and no rate is shown.
        Effektivzinstext.clear();
        ezins.Caption("");
        Label26.Visible(false);
        ezins.Visible(false);
        Label28.Visible(false);
        MauszeigerSetzen(Mauszeiger::Normal);
        return;
    }

    ZahlOderText zinssatz("12");
    const std::int16_t methode = static_cast<std::int16_t>(Combo6.ListIndex() + 1);
    const std::int16_t modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, Bewertung.Endwert, Bewertung.Barwert,
                            Effektivzinstext, Bewertung.Bezugsdatum, Bewertung.Enddatum, Bewertung.Meldung, modus,
                            bezug, ende, Bewertung.Stichtag, detail);
    const auto rate = ZahlLesen(Effektivzinstext);
    ezins.Caption(rate ? Formatieren(*rate, "###,##0.00000") : std::string());

    EffektivzinsHerleitungAnzeigen();

    if (TabStrip1.Anzahl() == 5) TabStrip1.TabHinzufügen("Effektivzinssatz");
    Effzisa.Caption(ezins.Caption() + " %");
    Frame.NachVorn(8);
    TabStrip1.Auswählen(6);
    Label26.Visible(true);
    ezins.Visible(true);
    Label28.Visible(true);
    MauszeigerSetzen(Mauszeiger::Normal);
}

bool Form48000::LösungszahlungsreiheErstellen() { return LösungsreiheMitEndwert(kLösungsdatei); }

void Form48000::EffektivzinsVergessen() {
    if (TabStrip1.Anzahl() == 6) TabStrip1.TabEntfernen(6);
    Grid1.Clear();
    Grid1.Rows(1);
    Herleitungszeilen = 0;
    Effektivzinstext.clear();
    Effzisa.Caption("");
}

void Form48000::EffektivzinsHerleitungAnzeigen() {
    Geschützt([&] {
        const Tabelle::Füllung füllung(Grid1);
        Grid1.Clear();
        Grid1.Visible(true);
        Grid1.Rows(1);
        Grid1.Cols(6);
        Grid1.RowHeight(0, 500);
        const int breiten[] = {1000, 2000, 2000, 2000, 2000, 2000};
        for (int s = 0; s < 6; ++s) Grid1.ColWidth(s, breiten[s]);
        Grid1.FillStyle(Füllart::Wiederholen);
        Grid1.Row(0);
        Grid1.Col(0);
        Grid1.ColSel(5);
        Grid1.CellAlignment(Ausrichtung::MitteMitte);
        Grid1.WordWrap(true);
        const std::string köpfe[] = {"Datum",
                                     "Betrag",
                                     "Faktor " + Beschneiden(Effektivzinstext) + " %",
                                     "Vermögensendwert",
                                     "kumulierter Vermögensendwert",
                                     "kumulierte Zahlungen"};
        for (int s = 0; s < 6; ++s) Grid1.TextMatrix(0, s, köpfe[s]);
        Grid1.Width(11000 + 20 * 15);

        DateiLöschen(kVendwertberechnung);
        // Without a rate there is nothing to derive: the empty text is no number.
        ZahlOderText zinssatz(ZahlOderText(Effektivzinstext).Zahl());
        const std::int16_t methode = static_cast<std::int16_t>(Combo6.ListIndex() + 1);
        const std::int16_t modus = kModusEndwert, bezug = 1, ende = 0, detail = 1;
        Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, Bewertung.Endwert, Bewertung.Barwert,
                                Effektivzinstext, Bewertung.Bezugsdatum, Bewertung.Enddatum, Bewertung.Meldung,
                                modus, bezug, ende, Bewertung.Stichtag, detail);

        Satzdatei datei(kVendwertberechnung, Wertsatz::kLänge);
        const long n = datei.Anzahl();
        Grid1.Rows(static_cast<int>(n) + 1);
        Grid1.Cols(6);
        Herleitungszeilen = static_cast<std::int16_t>(n);
        for (long k = 1; k <= n; ++k) {
            const Wertsatz w = WertsatzLesen(datei, k);
            const int zeile = static_cast<int>(k);
            Grid1.Row(zeile);
            Grid1.Col(0);
            Grid1.ColSel(5);
            Grid1.CellAlignment(Ausrichtung::RechtsMitte);
            Grid1.TextMatrix(zeile, 0, w.Datum);
            Grid1.TextMatrix(zeile, 1, Formatieren(w.Betrag, kGeldmaske));
            Grid1.TextMatrix(zeile, 2, ZahlText(w.Faktor));
            Grid1.TextMatrix(zeile, 3, Formatieren(w.Wert, kGeldmaske));
            Grid1.TextMatrix(zeile, 4, Formatieren(w.KumWert, kGeldmaske));
            Grid1.TextMatrix(zeile, 5, Formatieren(w.KumZahlungen, kGeldmaske));
        }
        datei.Schließen();
    });
}

}  // namespace voru
