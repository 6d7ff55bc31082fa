// The calculation behind tab 2: the checks, the statement run (or the
// window's search over such runs), the effective rate and the view
// "Kurzform" with its three totals.
//
// Every step that fails stops the run with one message and tab 1: nothing is
// computed or shown from a partial or stale work file.

#include "calculators/common/fehlerfalle.h"
#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/bewertung.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "platform/anwendung.h"

namespace voru {

const char* const kKeineLösungText =
    "Es wurde keine Lösung gefunden. Heben Sie die Begrenzungen für die Höhe der Sparraten auf oder Verändern Sie "
    "deren Werte.";

namespace {

const char* const kGeldmaske = "###,#0.00";

std::string Geld(double wert) { return Formatieren(wert, kGeldmaske); }

}  // namespace

void Sparplanfenster::Verweigerung(Laufergebnis ergebnis) {
    Meldung(ergebnis == Laufergebnis::KeineZahlungen ? kKeineZahlungsdatenText : kKeineZinsdatenText, "OK",
            Schaltflächen::OK);
    Eingabefehler = 1;
    AlleDateienSchließen();
    TabStrip1.Auswählen(1);
}

void Sparplanfenster::Berechnen() {
    bool fertig = false;
    const bool gut = Geschützt([&] {
        Eingabeprüfung();
        if (Eingabefehler == 1) return;
        if (art_.MitZinsänderungen) {
            ZinsänderungenPrüfen();
            if (Eingabefehler == 1) return;
        }
        MauszeigerSetzen(Mauszeiger::Sanduhr);
        Sparplan plan = Planwerte();
        // The runs of this calculation share what they wrote.
        Staffellauf lauf(art_.Dateien);
        Suchergebnis e;
        if (art_.Suche) {
            // A search that fails still leaves the last value it tried.
            try {
                e = art_.Suche(plan, [&lauf](const Sparplan& p) { return lauf(p); });
            } catch (...) {
                Letzterplan = plan;
                throw;
            }
            Letzterplan = plan;
            if (e.Ausgang == Suchergebnis::Art::Verweigert) {
                Verweigerung(e.Verweigerung);
                return;
            }
            if (e.Ausgang == Suchergebnis::Art::KeineLösung) {
                Meldung(e.Meldung.empty() ? kKeineLösungText : e.Meldung, "OK", Schaltflächen::OK);
                Eingabefehler = 1;
                if (e.Meldung.empty() && Check4.isVisibleTo(this) && Check4.isEnabled())
                    Check4.SetFocus();
                else if (e.Meldung.empty() && art_.MitVwert)
                    Vwert.SetFocus();  // the limit box lies in the hidden dynamisation group
                TabStrip1.Auswählen(1);
                AlleDateienSchließen();
                return;
            }
        } else {
            const Laufergebnis e = lauf(plan);
            Letzterplan = plan;
            if (e != Laufergebnis::Fertig) {
                Verweigerung(e);
                return;
            }
        }
        if (e.Effektivzins)
            ezins.Caption(Formatieren(*e.Effektivzins, "###,#0.00000"));
        else if (art_.EffzinsNachBerechnung)
            Effektivzins();
        if (e.Nominalzins) Nzins.Caption(Formatieren(*e.Nominalzins, "###,#0.00000"));
        if (art_.Suche && art_.EffzinsNachBerechnung) Effzinsberechnet = 1;
        ErgebnisAnzeigen();
        fertig = true;
    });
    if (!gut) TabStrip1.Auswählen(1);
    if (!fertig) MauszeigerSetzen(Mauszeiger::Normal);
}

void Sparplanfenster::ErgebnisAnzeigen() {
    Frame.NachVorn(2);
    // The view list shows "Kurzform", which is built once here.
    Combo6.setCurrentIndex(0);
    Lösungsanzeige2();
    Gesamtzahlungssumme.Caption(Geld(Zahlungssumme));
    EV.Caption(Geld(Endstand));
    Geszins.Caption(Geld(Endstand - Zahlungssumme));
    MauszeigerSetzen(Mauszeiger::Normal);
}

void Sparplanfenster::Effektivzins() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Abschalten(ezins, art_.Effektivzinsanzeige, true);
    Abschalten(Label12, art_.Effektivzinsanzeige, true);
    // A failed writer has shown its message; the rate of an older or partial
    // series is never shown.
    if (!LösungsreiheMitEndwert(art_.Dateien.Lösung)) {
        ezins.Caption("");
        MauszeigerSetzen(Mauszeiger::Normal);
        return;
    }
    ZahlOderText zinssatz("12");
    const std::int16_t methode = static_cast<std::int16_t>(Combo5.ListIndex() + 1);
    const std::int16_t modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
    double endwert = 0, barwert = 0;
    std::string effektiv, bezugsdatum, enddatum, meldung;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, zinssatz, methode, endwert, barwert, effektiv, bezugsdatum,
                            enddatum, meldung, modus, bezug, ende, "", detail);
    const auto rate = ZahlLesen(effektiv);
    ezins.Caption(rate ? Formatieren(*rate, "###,##0.00000") : std::string());
    MauszeigerSetzen(Mauszeiger::Normal);
    if (art_.EffzinsMerken) Effzinsberechnet = 1;
}

void Sparplanfenster::Effzins_Click() { Geschützt([&] { Effektivzins(); }); }

}  // namespace voru
