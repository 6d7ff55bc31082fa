// The effective rate of the payment series: the payments become the
// cash-flow file, the valuation engine finds the rate by the chosen method,
// and a final-value run at that rate shows its derivation flow by flow.

#include <cmath>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/herleitung.h"
#include "calculators/effective_interest/form61000.h"
#include "engines/bewertung.h"
#include "engines/dateien.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

// Derivation grid: column 0 900 twips, the others 2000; 10900 twips plus 25 pixels.
const Herleitungsbreiten kHerleitungsbreiten{{900, 2000, 2000, 2000, 2000, 2000}, 10900 + 25 * 15};

}  // namespace

bool Form61000::LösungsreiheSchreiben() {
    bool einzahlung = false, auszahlung = false;
    return ReiheSchreiben(kLösungszahlungsreihe, einzahlung, auszahlung);
}

bool Form61000::ReiheSchreiben(const char* datei, bool& einzahlung, bool& auszahlung) {
    return Geschützt([&] {
        // Written aside and then put in place: a failure leaves no half file
        // for the engine.
        std::string bytes;
        for (const Staffelsatz& s : SätzeLesen(Zahlungen.Art().Datei)) {
            const auto datum = DatumLesen(s.Datum);
            if (!datum) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            Zahlungsreihensatz z;
            z.Datum = s.Datum;
            z.Tag = static_cast<std::int16_t>(datum->Tag);
            z.Monat = static_cast<std::int16_t>(datum->Monat);
            z.Jahr = static_cast<std::int16_t>(datum->Jahr);
            z.Betrag = s.Betrag;
            einzahlung = einzahlung || s.Betrag > 0;
            auszahlung = auszahlung || s.Betrag < 0;
            z.Sortdatum = s.Sortdatum;
            std::string satz(Zahlungsreihensatz::kLänge, '\0');
            z.Schreiben(satz.data());
            bytes += satz;
        }
        AlleDateienSchließen();
        Dateisatz neu;
        // The reason names the file already.
        if (!neu.Schreiben(datei, bytes) || !neu.Übernehmen())
            throw Laufzeitfehler(Fehlerart::Systemfehler, neu.Grund());
    });
}

bool Form61000::ZinsflüsseSchreiben() {
    // The engine reads the flows in date order.
    if (Zahlungen.ZahlungenSortieren() && LösungsreiheSchreiben()) return true;
    Effzins.Caption("");
    Meld.Caption("");
    Grid.Visible(false);
    Drucken.Visible(false);
    return false;
}

void Form61000::Effektivzinsberechnung() {
    const bool ok = Geschützt([&] {
        const std::int16_t methode = static_cast<std::int16_t>(Combo1.ListIndex() + 1);
        MauszeigerSetzen(Mauszeiger::Sanduhr);
        ZahlOderText zinssatz("12");
        const std::int16_t modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
        Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, Bewertung.Endwert, Bewertung.Barwert,
                                Effektivzinstext, Bewertung.Bezugsdatum, Bewertung.Enddatum, Bewertung.Meldung,
                                modus, bezug, ende, Bewertung.Stichtag, detail);
        if (!Effektivzinstext.empty()) {
            const double zins = ZahlOderText(Effektivzinstext).Zahl();
            if (!std::isfinite(zins)) {
                Effektivzinstext.clear();
                Effzins.Caption("");
                Fehler(Fehlerart::Überlauf, "Überlauf: Effektivzins");
            }
            Effzins.Caption(Formatieren(zins, "###,##0.00000"));
            Meld.Caption("");
            Drucken.Visible(Effektivzinstabelle());
        } else {
            Effzins.Caption("");
            Meld.Caption(Beschneiden(Bewertung.Meldung));
            Drucken.Visible(false);
        }
        MauszeigerSetzen(Mauszeiger::Normal);
    });
    if (!ok) Drucken.Visible(false);
}

bool Form61000::Effektivzinstabelle() {
    bool vollständig = false;
    Geschützt([&] {
        long n = 0;
        {
            // One batch: the grid is shown once, when the Füllung ends.
            const Tabelle::Füllung füllung(Grid);
            HerleitungKopf(Grid, kHerleitungsbreiten, Effektivzinstext);
            Herleitungsspalten = 6;
            Herleitungszeilen = 1;

            // A stale derivation never shows as this one.
            DateiLöschen(kVendwertberechnung);
            ZahlOderText zinssatz(ZahlOderText(Effektivzinstext).Zahl());
            const std::int16_t methode = static_cast<std::int16_t>(Combo1.ListIndex() + 1);
            const std::int16_t modus = kModusEndwert, bezug = 1, ende = 0, detail = 1;
            std::string text = Effektivzinstext;
            Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, Bewertung.Endwert, Bewertung.Barwert,
                                    text, Bewertung.Bezugsdatum, Bewertung.Enddatum, Bewertung.Meldung, modus, bezug,
                                    ende, Bewertung.Stichtag, detail);
            // A failed or partial run: its message, and no rows that look complete.
            if (!Beschneiden(Bewertung.Meldung).empty()) {
                Meld.Caption(Beschneiden(Bewertung.Meldung));
                return;
            }
            n = HerleitungZeilen(Grid);
        }
        Herleitungszeilen = static_cast<std::int16_t>(n + 1);
        // After the Füllung, whose end shows the grid from its top.
        if (n > 16) Grid.TopRow(static_cast<int>(n));
        vollständig = true;
    });
    return vollständig;
}

}  // namespace voru
