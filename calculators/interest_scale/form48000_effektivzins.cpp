// The effective rate of the statement computed last: the payments into the
// account are the investor's outlays, the balance on the closing date is the
// return. The rate comes from the valuation engine; the sixth tab shows its
// derivation flow by flow (the cumulative final value ends at zero).

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/herleitung.h"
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
        HerleitungKopf(Grid1, {{1000, 2000, 2000, 2000, 2000, 2000}, 11000 + 20 * 15}, Effektivzinstext);

        DateiLöschen(kVendwertberechnung);
        // Without a rate there is nothing to derive: the empty text is no number.
        ZahlOderText zinssatz(ZahlOderText(Effektivzinstext).Zahl());
        const std::int16_t methode = static_cast<std::int16_t>(Combo6.ListIndex() + 1);
        const std::int16_t modus = kModusEndwert, bezug = 1, ende = 0, detail = 1;
        Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, Bewertung.Endwert, Bewertung.Barwert,
                                Effektivzinstext, Bewertung.Bezugsdatum, Bewertung.Enddatum, Bewertung.Meldung,
                                modus, bezug, ende, Bewertung.Stichtag, detail);

        Herleitungszeilen = static_cast<std::int16_t>(HerleitungZeilen(Grid1));
    });
}

}  // namespace voru
