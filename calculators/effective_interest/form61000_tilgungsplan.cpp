// The interest-and-repayment plan: the payments as a cash-flow file, the
// effective rate by "PAngV2000", the plan statement at the nominal rate that
// ends the account at zero, its yearly summary and the two views.
//
// A plan is computed aside, its trials in memory, and replaces the shown one
// only when the search succeeded: a run that fails leaves the previous plan,
// its files and views.

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/effective_interest/form61000.h"
#include "calculators/effective_interest/tilgungsplan.h"
#include "engines/bewertung.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "platform/anwendung.h"

namespace voru {

// Turns the payment series into a repayment plan and shows it in one grid. The series goes to a
// cash-flow file, and the calculation reads it back, takes the effective rate as the start of the
// search for the nominal rate, and stores the finished statement and its yearly summary as two
// files. Both views fill the grid from these files and take only the nominal rate from the window,
// so switching between them computes nothing. A calculation therefore needs the cash-flow file
// written first, and a view needs a finished plan.
const char* const kKeinTilgungsplanText = "Ein Tilgungsplan konnte rechnerisch nicht ermittelt werden.";
const char* const kTilgungsplanZuLangText =
    "Der Tilgungsplan hätte mehr als 32767 Zeilen und kann nicht erstellt werden. Bitte wählen Sie seltenere "
    "Zinstermine oder eine kürzere Zahlungsreihe.";

namespace {

constexpr const char* kGeldmaske = "###,#0.00";
constexpr const char* kZinsmaske = "###,##0.00000";
constexpr int kPixel = 15;

std::string Prozent(double wert) { return Formatieren(wert, kZinsmaske) + " %"; }

}  // namespace

// The flag is cleared first, so a write that fails leaves no plan possible. The result reports the
// write alone: a series with flows in one direction only still returns true, but
// TilgungsplanMöglich stays false.
bool Form61000::LösungsreiheRSchreiben() {
    TilgungsplanMöglich = false;
    bool einzahlung = false, auszahlung = false;
    const bool gut = ReiheSchreiben(kLösungszahlungsreiheR, einzahlung, auszahlung);
    TilgungsplanMöglich = gut && einzahlung && auszahlung;
    return gut;
}

void Form61000::Tilgungsplanberechnung() {
    const bool gelungen = Geschützt([&] {
        AlleDateienSchließen();
        std::vector<Zahlungsreihensatz> flüsse;
        {
            Satzdatei datei(kLösungszahlungsreiheR, Zahlungsreihensatz::kLänge);
            const long n = datei.Anzahl();
            for (long i = 1; i <= n; ++i) flüsse.push_back(ZahlungsreihensatzLesen(datei, i));
            datei.Schließen();
        }
        // Checked before front() is used below, which needs at least one record.
        if (flüsse.empty()) {
            Meldung(kZahlungenFehlenText, "OK", Schaltflächen::OK);
            Berechnungsabbruch = 1;
            TabStrip1.Auswählen(1);
            Zahlungen.Begdatum.SetFocus();
            return;
        }
        Anfangsdatum = Beschneiden(flüsse.front().Datum);
        // The list index becomes months between crediting dates, and 0 credits interest at the
        // payment dates. Index 2 gives 3, so a first flow on 15.02. is followed by a first
        // crediting date on 31.03.
        const int monate = Zinsrhythmus(Combo4.ListIndex());
        const std::int16_t methode = static_cast<std::int16_t>(Combo6.ListIndex());

        // Returning through this lambda ends the protected block normally, so the abort flag is
        // set here; the check after the block covers only runs that ended in an error.
        const auto KeinPlan = [&](const char* text) {
            MauszeigerSetzen(Mauszeiger::Normal);
            Meldung(text, "OK", Schaltflächen::OK);
            Berechnungsabbruch = 1;
        };

        // The effective rate by "PAngV2000" is where the search starts.
        ZahlOderText zinssatz("10");
        // The method is fixed at 4 here, so the choice in Combo6 affects the plan statement but
        // not the effective rate.
        const std::int16_t pangv = 4, modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
        std::string effektiv;
        Bewertungswerte w;
        Zahlungsreihenbewertung(kLösungszahlungsreiheR, zinssatz, pangv, w.Endwert, w.Barwert, effektiv, w.Bezugsdatum,
                                w.Enddatum, w.Meldung, modus, bezug, ende, w.Stichtag, detail);
        if (effektiv.empty()) return KeinPlan(kKeinTilgungsplanText);
        const double E = ZahlOderText(effektiv).Zahl();

        std::vector<Staffelsatz> rohsätze;
        try {
            rohsätze = Planrohsätze(flüsse, monate, static_cast<float>(E));
        } catch (const Laufzeitfehler& e) {
            // Planrohsätze raises the overflow when the plan reaches the record limit. Only that
            // case gets its own message; other errors go on to the enclosing Geschützt.
            if (e.Art != Fehlerart::Überlauf) throw;
            return KeinPlan(kTilgungsplanZuLangText);
        }
        // The search tries E first and then E − 0.05, for example 5.00 and 4.95, and overwrites
        // the rate in the condition record for each trial.
        const Tilgungsplan plan = Planberechnung(rohsätze, E, methode);
        // Equal balances at the first two rates leave the secant without a slope. This outcome
        // remains only if the wider search that follows found no rate either, and it is raised as
        // an error instead of going through KeinPlan.
        if (plan.Suche.Ausgang == Planausgang::GleicheSalden) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
        if (plan.Suche.Ausgang != Planausgang::Gefunden) return KeinPlan(kKeinTilgungsplanText);

        // Statement and summary replace the shown ones as one; every plan run
        // makes them again, so they are not forced to the disk.
        const std::vector<Staffelsatz> jahre = Jahreszeilen(plan.Sätze);
        AlleDateienSchließen();
        Dateisatz satz(Dateisatz::Arbeitsdateien);
        // The chain stops at the first failure, so Übernehmen runs only after both images are
        // written. The throw comes before the assignments below, which keeps the displayed rates
        // with the previous plan.
        if (!satz.Schreiben(kLösungstableau5R, Planabbild(plan.Sätze)) ||
            !satz.Schreiben(kKurztableau5R, Planabbild(jahre)) ||
            !satz.Übernehmen())
            throw Laufzeitfehler(Fehlerart::Systemfehler, "Der Tilgungsplan kann nicht gespeichert werden. " + satz.Grund());

        Nominalzins = plan.Suche.Zins;
        nomzins.Caption(Prozent(Nominalzins));
        Effektivzinstext = effektiv;
        TilgungsplanVorhanden = 1;
        // Selecting an entry can trigger Combo3_Click; the flag makes that call return, so the
        // view is drawn once, by the explicit call below. TilgungsplanVorhanden must already be 1
        // by then.
        if (Combo3.ListIndex() != 0) {
            kombinationLäuft_ = true;
            Combo3.ListIndex(0);
            kombinationLäuft_ = false;
        }
        Combo3_Click();
        MauszeigerSetzen(Mauszeiger::Normal);
        effzinssatz.Caption(Prozent(E));
    });
    // The previous plan stays, but a failed run does not bring it forward as
    // its own result.
    if (!gelungen) Berechnungsabbruch = 1;
}

void Form61000::PlanrasterVorbereiten() {
    Planspalten = 5;
    // Must precede Plankopf, which puts the rate into a heading without a number mask.
    Runden(Nominalzins, 5);
    grid5.Clear();
    grid5.Visible(true);
    grid5.Width(7500 + 25 * kPixel);
}

// A null third heading selects the interest heading with the nominal rate.
void Form61000::Plankopf(const char* spalte1, const char* spalte2, const char* spalte3) {
    const std::string köpfe[] = {"Datum", spalte1, spalte2,
                                 spalte3 ? std::string(spalte3) : "Zinsen nominal " + StrText(Nominalzins) + " %",
                                 "Kontostand"};
    for (int s = 0; s < 5; ++s) grid5.TextMatrix(0, s, köpfe[s]);
    grid5.Row(0);
    grid5.Col(0);
    grid5.ColSel(4);
    grid5.CellAlignment(Ausrichtung::MitteMitte);
}

// Interest and balance are shown with the opposite sign to the records: a stored balance of −250
// appears as 250. The two middle columns arrive already formatted.
void Form61000::Planzeile(int r, const std::string& datum, const std::string& zweite, const std::string& dritte,
                          double zinsen, double saldo) {
    grid5.Row(r);
    grid5.Col(0);
    grid5.ColSel(4);
    grid5.CellAlignment(Ausrichtung::RechtsMitte);
    grid5.TextMatrix(r, 0, datum);
    grid5.TextMatrix(r, 1, zweite);
    grid5.TextMatrix(r, 2, dritte);
    grid5.TextMatrix(r, 3, Formatieren(-zinsen, kGeldmaske));
    grid5.TextMatrix(r, 4, Formatieren(-saldo, kGeldmaske));
}

void Form61000::Zinsstaffelanzeige2() {
    Geschützt([&] {
        const std::vector<Staffelsatz> jahre = SätzeLesen(kKurztableau5R);
        // One batch: the grid is shown once, when the Füllung ends.
        const Tabelle::Füllung füllung(grid5);
        PlanrasterVorbereiten();
        // Plankopf and Planzeile select columns 0 to 4 and set the alignment once, which relies on
        // the grid repeating it over the selection.
        grid5.FillStyle(Füllart::Wiederholen);
        grid5.RowHeight(0, 500);
        grid5.WordWrap(true);
        grid5.Cols(6);
        const int breiten[] = {1000, 2000, 1500, 1500, 1500, 1500};
        for (int s = 0; s < 6; ++s) grid5.ColWidth(s, breiten[s]);
        const int m = static_cast<int>(jahre.size());
        grid5.Rows(m + 1);
        grid5.Cols(5);
        Planzeilen = static_cast<std::int16_t>(m + 1);
        Plankopf("Auszahlung", "Zahlungen", nullptr);
        for (int k = 1; k <= m; ++k) {
            const Staffelsatz& j = jahre[static_cast<std::size_t>(k - 1)];
            // Summary records reuse fields: Guthabenlinie holds the payouts, Betrag the payments
            // as a positive sum and Kreditlinie the closing balance. Flows of −1000, −200 and 500
            // in one year give 1200 in Betrag and 500 in Guthabenlinie.
            Planzeile(k, Rechts(Beschneiden(j.Datum), 4), Formatieren(j.Guthabenlinie, kGeldmaske),
                      Formatieren(j.Betrag, kGeldmaske), j.Zinsgutschrift, j.Kreditlinie);
        }
        Plangefüllt = static_cast<std::int16_t>(m);
    });
}

void Form61000::zinsstaffelanzeige1() {
    Geschützt([&] {
        const std::vector<Staffelsatz> plan = SätzeLesen(kLösungstableau5R);
        const Tabelle::Füllung füllung(grid5);
        PlanrasterVorbereiten();
        const int m = static_cast<int>(plan.size());
        grid5.Rows(m + 1);
        Planzeilen = static_cast<std::int16_t>(m + 1);
        grid5.Cols(5);
        Plankopf("Vorgang", "Zahlungsbetrag", nullptr);
        int r = 0;
        for (const Staffelsatz& s : plan) {
            // The condition record at the front carries rates, not a movement, so r advances
            // separately from the record position.
            if (s.Satzart == kSatzartKonditionen) continue;
            ++r;
            // The record type is tested first because interest records have an amount of 0 and
            // would otherwise be labelled "Auszahlung".
            const char* vorgang = s.Satzart == kSatzartZinsgutschrift ? "Zinstermin"
                                  : s.Betrag < 0                      ? "Zahlung"
                                                                      : "Auszahlung";
            Planzeile(r, Beschneiden(s.Datum), vorgang, Formatieren(s.Betrag, kGeldmaske), s.Zinsgutschrift,
                      s.Kontostand);
        }
        // Counts the rows actually filled, which is lower than the record count because the
        // condition record is skipped.
        Plangefüllt = static_cast<std::int16_t>(r);
    });
}

void Form61000::Combo3_Click() {
    if (TilgungsplanVorhanden != 1 || kombinationLäuft_) return;
    if (Combo3.ListIndex() == 0) {
        Ansichtsnummer = 5;
        Zinsstaffelanzeige2();
    } else if (Combo3.ListIndex() == 1) {
        Ansichtsnummer = 6;
        zinsstaffelanzeige1();
    }
}

// Recalculates from the cash-flow file as it stands, without writing the payments again;
// selections made before the window is loaded are ignored.
void Form61000::Combo4_Click() {
    if (FensterGeladen != 1) return;
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    Tilgungsplanberechnung();
    MauszeigerSetzen(Mauszeiger::Normal);
}

}  // namespace voru
