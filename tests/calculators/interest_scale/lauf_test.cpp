// The statement run behind the tab "Zinsstaffel berechnen".

#include <QApplication>
#include <cmath>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"

namespace voru::test {
namespace {

// The texts are compared whole with what the window shows, so a change of wording there has to be
// repeated here.
const char* const kKontodatumFehlt = "Das Kontoschluss/-berechnungsdatum fehlt";
const char* const kKeineZahlungen = "Es existieren keine Zahlungsdaten. Eine Berechnung ist nicht möglich";
const char* const kKeineZinsen =
    "Es existieren keine Zinsdaten. Eine Berechnung ist nicht möglich. Geben Sie im Register Zinssätze die "
    "Zinsdaten ein und beenden Sie die Eingabe durch Drücken des Buttons <Eingabe übernehmen>.";
const char* const kSchlussVorZahlung = "Das Datum für den Kontoabschluss liegt vor dem ersten Zahlungsdatum.";
const char* const kZinsenFehlen =
    "Eine Berechnung ist nicht möglich, da für die erste Zahlung keine gültigen Zinssätze existieren, bzw. die "
    "Gültigkeit der Zinskonditionen erst nach dem ersten Zahlungsdatum beginnt.";

// Both credit rates are equal and the credit line is 1e9, so the rate is the same whichever side
// of the line a balance falls on. The debit rates and the debit line keep their defaults; a test
// that needs them sets them itself.
Staffelsatz Bedingung(const std::string& datum, float gut1) {
    Staffelsatz s;
    s.Satzart = kSatzartKonditionen;
    s.Datum = datum;
    s.Sortdatum = Sortschlüssel(datum);
    s.Guthabenzins1 = gut1;
    s.Guthabenzins2 = gut1;
    s.Guthabenlinie = 1e9;
    s.BasisZinssatz2 = 2;
    return s;
}

using LaufTest = ZinsstaffelTest;

// One refused run: the records put into the two input files, the closing date typed, and the
// message, tab and focus expected afterwards.
struct Prüffall {
    const char* Name;
    std::vector<Staffelsatz> Zahlungen;
    std::vector<Staffelsatz> Zinsen;
    const char* Kontodatum;
    const char* Meldung;
    // For tab 4, where the input-error text leaves the window, the frontmost frame is not
    // compared.
    int Reiter;
    // False means that the focus is not checked, not that it has to be elsewhere.
    bool FokusKontodatum;
};

// Each case loads a new window, breaks one precondition of the run and selects tab 4. The refusal
// has to show one message, set the error flag, lead back to the tab where the input is missing and
// leave neither computed balances nor open files.
TEST_F(LaufTest, JedePrüfungMitIhremReiterUndFeld) {
    const std::vector<Staffelsatz> zahlung = {Zahlungssatz("15.02.2007", 100, "")};
    const std::vector<Staffelsatz> zins = {Bedingung("01.01.2007", 3)};
    const std::vector<Prüffall> fälle = {
        {"closing date missing", zahlung, zins, "", kKontodatumFehlt, 3, true},
        {"no payments", {}, zins, "31.12.2007", kKeineZahlungen, 1, false},
        {"no conditions", zahlung, {}, "31.12.2007", kKeineZinsen, 2, false},
        {"closing date before everything", zahlung, zins, "01.01.2006", kSchlussVorZahlung, 3, true},
        // The statement would hold the condition and the closing record only.
        {"closing date after the condition, before the payment", zahlung, zins, "01.02.2007", kSchlussVorZahlung,
         3, true},
        {"conditions after the first payment", zahlung, {Bedingung("01.03.2007", 3)}, "31.12.2007", kZinsenFehlen,
         2, false},
        {"a payment date that cannot be read", {Zahlungssatz("5", 100, "")}, zins, "31.12.2007", kFehlermeldungText,
         4, false},
        {"a closing date that cannot be read", zahlung, zins, "7", kFehlermeldungText, 4, false},
    };
    for (const auto& fall : fälle) {
        Form48000& f = Laden();
        SätzeAnhängen(kZahlungsdatei, fall.Zahlungen);
        SätzeAnhängen(kZinsdatei, fall.Zinsen);
        f.Kontodatum.Text(fall.Kontodatum);
        // With the statement file removed first, records found after the run can only come from
        // this run.
        DateiLöschen(kLösungsdatei);
        // Messages from loading and filling are dropped, so the comparison below covers the tab
        // selection alone.
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(4);
        // Pending events are handled first, so that tab and focus have settled before they are
        // checked.
        QCoreApplication::processEvents();
        // The whole list is compared, so a second message fails the test as well.
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{fall.Meldung}) << fall.Name << ": one message";
        EXPECT_EQ(f.Eingabefehler, 1) << fall.Name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), fall.Reiter) << fall.Name;
        if (fall.Reiter != 4) {
            EXPECT_EQ(f.Frame.Vorderster(), fall.Reiter) << fall.Name;
        }
        if (fall.FokusKontodatum) {
            EXPECT_EQ(QApplication::focusWidget(), &f.Kontodatum) << fall.Name;
        }
        // Nothing was computed: the statement file holds no completed record.
        for (const auto& s : Sätze(kLösungsdatei)) EXPECT_EQ(s.Kontostand, 0) << fall.Name;
        EXPECT_EQ(AnzahlOffenerDateien(), 0) << fall.Name;
        // The next case has to begin with a newly loaded window, without the tab, error flag and
        // focus of this one.
        Fenster::AlleEntladen();
    }
}

// A balance that outgrows the floating point (the top rates over eight
// millennia) is an overflow: the input-error text, and no view, chart, report
// or rate is built from the infinite figures.
TEST_F(LaufTest, ÜberlaufenderKontostandIstEinFehler) {
    struct Fall {
        const char* Name;
        double Betrag;
        float Guthabenzins, Kreditzins;
    };
    // The sign of the payment decides which rate applies: +100 earns 999 % credit interest, −100
    // is charged 999 % debit interest. The other rate is 0, so each case overflows through one
    // rate alone.
    for (const Fall& fall : std::vector<Fall>{{"credit balance", 100, 999, 0}, {"debit balance", -100, 0, 999}}) {
        Form48000& f = Laden();
        Staffelsatz zins = Bedingung("01.01.2007", fall.Guthabenzins);
        // The helper fills the credit side only, so the debit rates and the debit line are set
        // here in the same way: two equal rates and a line of 1e9.
        zins.Kreditzins1 = zins.Kreditzins2 = fall.Kreditzins;
        zins.Kreditlinie = 1e9;
        SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("01.01.2007", fall.Betrag, "")});
        SätzeAnhängen(kZinsdatei, {zins});
        // Credited once a year, 999 % multiplies the balance by 10.99, and 100 × 10.99ⁿ passes the
        // largest double, about 1.8e308, after some 295 years. The closing date leaves almost
        // 8000.
        f.Kontodatum.Text("31.12.9999");
        // Kept from before the run, because a failed run must leave the displayed rate as it was.
        const std::string vorher = f.EV.Caption();
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Name;
        EXPECT_TRUE(Sätze(kLösungsdatei).empty()) << fall.Name << ": no statement to view, chart or report";
        EXPECT_FALSE(f.Grid.Visible()) << fall.Name;
        EXPECT_EQ(f.EV.Caption(), vorher) << fall.Name;
        EXPECT_EQ(AnzahlOffenerDateien(), 0) << fall.Name;
        Fenster::AlleEntladen();
    }
}

// More records than a statement holds: a message that says so, tab 3 and the
// closing date, never the input-error text.
TEST_F(LaufTest, ZuGroßeStaffelHatIhreEigeneMeldung) {
    // Daily payments from 1900 with monthly crediting: 32000 payments and
    // more than 1000 month ends.
    std::vector<Staffelsatz> zahlungen;
    Datum tag{1, 1, 1900};
    // The payments run day by day from 01.01.1900 into 1987. They are built once and appended to
    // the payment file in both cases.
    for (int i = 0; i < 32000; ++i, tag = TageAddieren(tag, 1))
        zahlungen.push_back(Zahlungssatz(DatumText(tag), 10, ""));
    struct Fall {
        int Periode;
        const char* Kontodatum;
        // Only the beginning of the message is compared; the rest of the wording is left open.
        const char* Anfang;
    };
    // The first case exceeds the limit by the sum: 32000 payments and 1200 month ends up to
    // 31.12.1999 make 33200 records. In the second the month ends alone are too many: 3100 years ×
    // 12 = 37200, which has its own message.
    for (const Fall& fall : std::vector<Fall>{{0, "31.12.1999", "Die Zinsstaffel hätte mehr als 32767 Zeilen"},
                                             {0, "31.12.4999", "Bis zum Kontoabschluss am 31.12.4999 ergäben sich "
                                                               "mehr als 32767 Zinstermine"}}) {
        Form48000& f = Laden();
        SätzeAnhängen(kZahlungsdatei, zahlungen);
        SätzeAnhängen(kZinsdatei, {Bedingung("01.01.1900", 3)});
        f.Combo1.ListIndex(fall.Periode);
        f.Kontodatum.Text(fall.Kontodatum);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(4);
        QCoreApplication::processEvents();
        // The next check reads the first message, so an empty list has to stop the test here.
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Kontodatum;
        // A search from the back that may start no later than position 0 finds the text only at
        // the very beginning, so this is a prefix test.
        EXPECT_EQ(anzeige_.Texte()[0].rfind(fall.Anfang, 0), 0u) << anzeige_.Texte()[0];
        EXPECT_EQ(f.Eingabefehler, 1);
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 3);
        EXPECT_EQ(QApplication::focusWidget(), &f.Kontodatum);
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
        Fenster::AlleEntladen();
    }
}

// Types into a field as the user does and leaves it.
void Eingeben(Textfeld& feld, const std::string& text, QWidget& danach) {
    // The order matters: the field needs the focus before the keys arrive, and the focus must then
    // move on to another widget, because an entry is completed on leaving. That is how "30.6.23"
    // becomes "30.06.2023" in the test below.
    feld.SetFocus();
    QCoreApplication::processEvents();
    feld.Tippen(text);
    danach.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// The input goes through the fields and buttons of three tabs instead of straight into the files,
// so the test covers the path from keystroke to statement record. The figures expected were worked
// out by hand.
TEST_F(LaufTest, EingetippteDatenErgebenDieHandgerechneteStaffel) {
    Form48000& f = Laden();
    Zahlungsbereich& z = f.Zahlungen;
    // Two payments, the second typed first: the run sorts them.
    Eingeben(z.Begdatum, "15.3.23", z.Betrag);
    Eingeben(z.Betrag, "-300", z.Beschreibung);
    Eingeben(z.Beschreibung, "Abhebung", z.Speichern);
    z.Speichern.Klicken();
    Eingeben(z.Begdatum, "15.01.2023", z.Betrag);
    // No description is typed for this payment; the focus goes from the amount straight to the
    // button.
    Eingeben(z.Betrag, "1000", z.Speichern);
    z.Speichern.Klicken();

    f.TabStrip1.Auswählen(2);
    // The rate fields can take the focus only once their tab has been selected.
    Eingeben(f.Gültigdatum, "1.1.23", f.Gutzins1);
    Eingeben(f.Gutzins1, "2", f.Gutzins2);
    Eingeben(f.Gutzins2, "3", f.Guthabenlinie);
    Eingeben(f.Guthabenlinie, "10000", f.Kreditzins1);
    Eingeben(f.Kreditzins1, "10", f.Kreditzins2);
    Eingeben(f.Kreditzins2, "12", f.Kreditlinie);
    Eingeben(f.Kreditlinie, "5000", f.speichern2);
    f.speichern2.Klicken();

    f.TabStrip1.Auswählen(3);
    f.Combo1.ListIndex(2);  // "Quartalsende"
    Eingeben(f.Kontodatum, "30.6.23", f.Combo3);
    EXPECT_EQ(f.Kontodatum.Text(), "30.06.2023");
    f.TabStrip1.Auswählen(4);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Eingabefehler, 0);
    EXPECT_EQ(f.Frame.Vorderster(), 4);

    // 30/360: 01.01 condition; 15.01 +1000 for 60 days at 2 %: 3.33;
    // 15.03 −300: 700 for 15 days: 0.58; 31.03 crediting 3.91, 703.91 for
    // 90 days: 3.52; 30.06 closing credits 3.52.
    struct Zeile {
        // 1 is a payment, 2 a condition and 3 a crediting date or the closing.
        int Satzart;
        const char* Datum;
        double Betrag, Kontostand;
        // Days from this record to the next one, so the last record has 0. On the 30/360 basis
        // 15.01 to 15.03 is 60 days.
        int Tage;
        // Interest accrues on the balance of the same row over its days. The running total grows
        // until a crediting date books it: 3.33 + 0.58 = 3.91 is added on 31.03, 700 becomes
        // 703.91, and the total starts again with 3.52.
        double Zinsen, KumZinsen, Zinsgutschrift;
    };
    const std::vector<Zeile> erwartet = {
        {2, "01.01.2023", 0, 0, 14, 0, 0, 0},
        {1, "15.01.2023", 1000, 1000, 60, 3.33, 3.33, 0},
        {1, "15.03.2023", -300, 700, 15, 0.58, 3.91, 0},
        {3, "31.03.2023", 0, 703.91, 90, 3.52, 3.52, 3.91},
        {3, "30.06.2023", 0, 707.43, 0, 0, 0, 3.52},
    };
    const auto s = Sätze(kLösungsdatei);
    // The loop indexes both lists with the same i, so different lengths have to stop the test.
    ASSERT_EQ(s.size(), erwartet.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& e = erwartet[i];
        EXPECT_EQ(s[i].Satzart, e.Satzart) << i;
        EXPECT_EQ(s[i].Datum, e.Datum) << i;
        // The amount field of crediting records is not compared; the zeros in the table merely
        // fill the column there.
        if (e.Satzart != 3) {
            EXPECT_NEAR(s[i].Betrag, e.Betrag, 1e-9) << i;
        }
        EXPECT_NEAR(s[i].Kontostand, e.Kontostand, 1e-9) << i;
        EXPECT_EQ(s[i].Tage, e.Tage) << i;
        EXPECT_NEAR(s[i].Zinsen, e.Zinsen, 1e-9) << i;
        EXPECT_NEAR(s[i].KumZinsen, e.KumZinsen, 1e-9) << i;
        EXPECT_NEAR(s[i].Zinsgutschrift, e.Zinsgutschrift, 1e-9) << i;
        EXPECT_EQ(s[i].Guthabenzins1, 2.0f) << i << ": the conditions carried forward";
        EXPECT_EQ(s[i].Kreditlinie, 5000) << i;
    }
    // This payment was typed first but is the third record, because the run orders by date.
    EXPECT_EQ(Beschnitten(s[2].Vorgang), "Abhebung");
    // The date file has one record for each crediting, the closing date included.
    const auto termine = Sätze(kTermindatei);
    ASSERT_EQ(termine.size(), 2u);
    EXPECT_EQ(termine[0].Datum, "31.03.2023");
    EXPECT_EQ(termine[1].Datum, "30.06.2023");
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    EXPECT_FALSE(f.Label26.Visible() || f.ezins.Visible() || f.Label28.Visible());
}

// The day count chosen in the list has to reach the calculation. The period runs across a year
// end, where this method splits it.
TEST_F(LaufTest, TagzählungAusDerListe) {
    Form48000& f = Laden();
    SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("01.12.2007", 1000, "")});
    Staffelsatz b = Bedingung("01.12.2007", 10);
    SätzeAnhängen(kZinsdatei, {b});
    f.Kontodatum.Text("01.02.2008");
    // With this period 31.12.2007 is the one record between the payment and the closing; a
    // crediting at the end of January would make it five records.
    f.Combo1.ListIndex(5);
    f.Combo3.ListIndex(1);  // calendar days, split at the year end
    f.TabStrip1.Auswählen(4);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const auto s = Sätze(kLösungsdatei);
    ASSERT_EQ(s.size(), 4u);  // condition, payment, 31.12.2007, closing
    EXPECT_EQ(s[1].Tage, 30);
    // Rounded from 8.219. On a 360-day basis the result would be 8.33, so the figure shows which
    // method was used.
    EXPECT_NEAR(s[1].Zinsen, 8.22, 1e-9);  // 1000 × 0.1 × 30 / 365
}

}  // namespace
}  // namespace voru::test
