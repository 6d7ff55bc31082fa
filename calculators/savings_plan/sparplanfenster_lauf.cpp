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

// Room for the vertical scroll bar beside the columns: 25 pixels in twips.
constexpr int kRollleiste = 25 * 15;

std::string Geld(double wert) { return Formatieren(wert, kGeldmaske); }

std::string Vorgangstext(const Staffelsatz& s) {
    switch (s.Satzart) {
        case kSatzartZahlung: return Beschneiden(s.Vorgang);
        case kSatzartKonditionen: return "Konditionenänderung";
        case kSatzartZinsgutschrift: return "Zinstermin";
        default: return {};
    }
}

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
        const Arbeitsdateien& dateien = art_.Dateien;
        if (art_.Suche) {
            const Suchergebnis e =
                art_.Suche(plan, [&dateien](const Sparplan& p) { return Rechendurchlauf(p, dateien); });
            Letzterplan = plan;
            if (e.Ausgang == Suchergebnis::Art::Verweigert) {
                Verweigerung(e.Verweigerung);
                return;
            }
            if (e.Ausgang == Suchergebnis::Art::KeineLösung) {
                Meldung(kKeineLösungText, "OK", Schaltflächen::OK);
                Eingabefehler = 1;
                if (Check4.isVisibleTo(this) && Check4.isEnabled())
                    Check4.SetFocus();
                else if (art_.MitVwert)
                    Vwert.SetFocus();  // the limit box lies in the hidden dynamisation group
                TabStrip1.Auswählen(1);
                AlleDateienSchließen();
                return;
            }
        } else {
            const Laufergebnis e = Rechendurchlauf(plan, dateien);
            Letzterplan = plan;
            if (e != Laufergebnis::Fertig) {
                Verweigerung(e);
                return;
            }
        }
        Effektivzins();
        if (art_.Suche) Effzinsberechnet = 1;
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
    LösungsreiheMitEndwert(art_.Dateien.Lösung);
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

void Sparplanfenster::Combo6_Click() {
    switch (Combo6.ListIndex()) {
        case 0:
            Grid.Clear();
            Geschützt([&] { Lösungsanzeige2(); });
            break;
        default: break;
    }
}

void Sparplanfenster::Lösungsanzeige2() {
    Grid.Clear();
    Zahlungssumme = 0;
    Grid.Visible(true);
    Satzdatei datei(art_.Dateien.Lösung, Staffelsatz::kLänge);
    const long n = datei.Anzahl();
    Staffelzeilen = static_cast<std::int16_t>(n);
    Grid.Rows(static_cast<int>(n) + 1);
    Grid.Cols(5);
    Grid.FillStyle(Füllart::Wiederholen);
    Grid.RowHeight(0, 500);
    Grid.WordWrap(true);
    const int breiten[] = {900, 2000, 1500, 1500, 1500};
    const char* const köpfe[] = {"Datum", "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"};
    for (int s = 0; s < 5; ++s) Grid.ColWidth(s, breiten[s]);
    Grid.Width(7400 + kRollleiste);
    Grid.Row(0);
    Grid.Col(0);
    Grid.ColSel(4);
    Grid.CellAlignment(Ausrichtung::MitteMitte);
    // Every statement row, the date column included, right-aligned.
    if (n > 0) {
        Grid.Row(1);
        Grid.Col(0);
        Grid.RowSel(static_cast<int>(n));
        Grid.ColSel(4);
        Grid.CellAlignment(Ausrichtung::RechtsMitte);
    }
    for (int s = 0; s < 5; ++s) Grid.TextMatrix(0, s, köpfe[s]);
    for (long r = 1; r <= n; ++r) {
        const Staffelsatz s = StaffelsatzLesen(datei, r);
        const int z = static_cast<int>(r);
        Grid.TextMatrix(z, 0, s.Datum);
        Grid.TextMatrix(z, 1, Vorgangstext(s));
        Grid.TextMatrix(z, 2, Geld(s.Betrag));
        Grid.TextMatrix(z, 3, Geld(s.Zinsgutschrift));
        Grid.TextMatrix(z, 4, Geld(s.Kontostand));
        Zahlungssumme += s.Betrag;
        Endstand = s.Kontostand;
    }
    datei.Schließen();
}

}  // namespace voru
