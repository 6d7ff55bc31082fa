// The saving-duration calculator as a window: first start, the date fields
// that insert their dots, the unit button of Delta and the data sets, the
// input check, the search behind tab 2 with its failure path, and the simple
// calculator of tab 4.

#include <QApplication>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "calculators/savings_plan/form8b.h"
#include "calculators/savings_plan/form96000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "calculators/common/rechnerrahmen.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/windows1252.h"
#include "engines/wertdatei.h"
#include "engines/zahlen.h"
#include "hilfe/dateidialoge.h"
#include "platform/bericht.h"
#include "platform/diagramm.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

// These tests drive Form96000, which searches for the day on which a savings plan reaches its
// target. Selecting tab 2 checks the inputs and runs the search; the results are then read from
// the captions, the grid, the work files and Versuchsdatum, failures from the recorded messages.
// Laden96 returns the one loaded instance, so a test that needs a fresh window calls
// Fenster::AlleEntladen first, which ends the validity of references it still holds. The report
// tests further down derive from this fixture and start from a finished search.
class AnspardauerfensterTest : public SparplanTest {
protected:
    Form96000& Laden96() {
        Form96000& f = Fenster::Instanz<Form96000>();
        f.Zeigen();
        // focusWidget() gives nothing while no window of the application is active. The window is
        // therefore activated and the pending events are processed before a test asks for the
        // focus.
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }
    void DatenordnerAnlegen() {
        std::filesystem::create_directories(Daten());
        std::filesystem::current_path(Daten());
    }
    // 1000 on 01.01.2005, 100 a month from 31.01.2005 at 3 %, target 3500.
    static void Füllen(Form96000& f) {
        f.AnfVermögen.Text("1000");
        f.Anfdatum.Text("01.01.2005");
        f.ratdatum1.Text("31.01.2005");
        f.Betrag.Text("100");
        f.Voru.Text("3");
        f.Vwert.Text("3500");
    }
    // Loaded, filled, changed and computed, with no message kept from before.
    Form96000& Berechnet(const std::function<void(Form96000&)>& ändern) {
        Form96000& f = Laden96();
        Füllen(f);
        ändern(f);
        // Cleared after the change and before the search, so the recorded messages stem from the
        // computation alone. Selecting tab 2 is what starts it.
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(2);
        return f;
    }
};

TEST_F(AnspardauerfensterTest, ErsterStart) {
    Form96000& f = Laden96();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Caption(), "Anspardauer beim Ratensparen");
    ASSERT_EQ(f.TabStrip1.Anzahl(), 4);
    EXPECT_EQ(f.TabStrip1.TabCaption(4), "Kurzberechnung (Einfachversion)");
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Combo3.ListCount(), 100);
    EXPECT_EQ(f.Combo3.Text(), "Neu / unbenannt");
    EXPECT_EQ(f.Combo1.Text(), "Monatlich");
    EXPECT_EQ(f.Combo2.Text(), "30/360 Tage : Deutsche Methode");
    EXPECT_EQ(f.Combo4.Text(), "Jahresende");
    EXPECT_EQ(f.Combo5.Text(), "PAngV2000");
    // The input fields must be empty on the first start, whereas the selection lists checked above
    // already show their defaults.
    for (Textfeld* t : {&f.AnfVermögen, &f.Anfdatum, &f.ratdatum1, &f.Betrag, &f.Voru, &f.Vwert, &f.Anzahl, &f.Delta})
        EXPECT_EQ(t->Text(), "");
    EXPECT_EQ(f.Check1.Value(), 0);
    EXPECT_EQ(f.Check2.Value(), 0);
    EXPECT_FALSE(f.Check1.isEnabled());
    EXPECT_FALSE(f.Frameb.isEnabled());
    EXPECT_EQ(f.Command6.Caption(), "%");
    EXPECT_EQ(f.Command6.parentWidget(), &f.Frameb);
    // The pages begin below the tab strip's border, which at 400 they would
    // hide, and end where the design has them; the chart keeps its place.
    EXPECT_EQ(f.Frame(1).y(), Twips(f.TabStrip1.ClientTop()));
    EXPECT_GT(f.Frame(1).y(), Twips(400));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1. The tolerance of one pixel absorbs the separate rounding of the two converted
    // lengths.
    EXPECT_NEAR(f.Frame(1).geometry().bottom() + 1, Twips(400) + Twips(7600), 1);
    EXPECT_EQ(f.Chart.geometry(), QRect(Twips(250), Twips(450), Twips(11000), Twips(7600 - 1000)));
    // No end date, no "Berechnen", no imprint, no rate changes, no limits.
    for (QWidget* w : {static_cast<QWidget*>(&f.Enddatum), static_cast<QWidget*>(&f.Command3),
                       static_cast<QWidget*>(&f.Pelmor), static_cast<QWidget*>(&f.Zinssatzänderungen),
                       static_cast<QWidget*>(&f.Delta2), static_cast<QWidget*>(&f.Check3),
                       static_cast<QWidget*>(&f.MaxSparrate), static_cast<QWidget*>(&f.MinSparrate)})
        EXPECT_FALSE(w->isVisibleTo(&f));
    EXPECT_TRUE(f.Vwert.isVisibleTo(&f));
    EXPECT_TRUE(f.Voru.isVisibleTo(&f));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Anspdauerneu 1"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Anspdauerdatenneu"));
    // Tab order, and the unsigned filter on the amounts.
    EXPECT_EQ(f.Delta.nextInFocusChain(), &f.Command6);
    EXPECT_EQ(f.Command6.nextInFocusChain(), &f.Voru);
    EXPECT_EQ(f.Vwert.nextInFocusChain(), &f.Speichern);
    EXPECT_EQ(f.Ende.nextInFocusChain(), &f.Check1);
    f.Betrag.Text("");
    // The filter drops the minus sign but lets the digit through, so the field ends with 5 and not
    // empty.
    f.Betrag.Tippen("-5");
    EXPECT_EQ(f.Betrag.Text(), "5");
    f.Check2.Value(1);
    f.Delta.Text("");
    f.Delta.Tippen("-5");
    EXPECT_EQ(f.Delta.Text(), "-5") << "Delta takes a sign";
}

TEST_F(AnspardauerfensterTest, DatumBeimTippen) {
    Form96000& f = Laden96();
    struct Fall {
        // Key codes are passed on as numbers, so that the table can mix digits with 8, the code of
        // the backspace key.
        std::vector<std::int16_t> Tasten;
        std::string Text;
    };
    // Digits that cannot continue a valid date are dropped, while the dots are supplied by the
    // field. In 1, 2, 3 no month begins with 3, which leaves "12."; in 1, 2, 1, 3 the month 13 is
    // refused after its first digit. 0, 1, 0, 0 would give month 00, and 0, 0 the day 00. After 0,
    // 1, 0, 3 a year beginning with 0 is refused, but the dot in front of it stands. Backspace
    // after 1, 2 leaves "1" without a dot.
    const std::vector<Fall> fälle = {
        {{'1', '5', '0', '3', '2', '0', '0', '7'}, "15.03.2007"},
        {{'1', '2', '3'}, "12."},
        {{'1', '2', '1', '3'}, "12.1"},
        {{'0', '1', '0', '0'}, "01.0"},
        {{'1', '2', 8}, "1"},
        {{'0', '0'}, "0"},
        {{'0', '1', '0', '3', '0'}, "01.03."},
    };
    for (Textfeld* feld : {&f.Anfdatum, &f.ratdatum1}) {
        for (const Fall& fall : fälle) {
            feld->Text("");
            feld->SetFocus();
            // Sent one key at a time, because the field decides on each key from the text it holds
            // by then.
            for (std::int16_t t : fall.Tasten) feld->Taste(t);
            EXPECT_EQ(feld->Text(), fall.Text) << feld->objectName().toStdString() << " " << fall.Text;
        }
    }
    // A calendar click writes a whole date, which stays.
    f.Command1.Klicken();
    f.mview.TagKlicken(Datum{30, 6, 2030});
    EXPECT_EQ(f.Anfdatum.Text(), "30.06.2030");
    // Kalenderfeld records which date field the open calendar writes to; 1 stands for Anfdatum,
    // opened with Command1.
    EXPECT_EQ(f.Kalenderfeld, 1);
}

TEST_F(AnspardauerfensterTest, KalenderBehältSeinDatumOhneGanzesDatum) {
    Form96000& f = Laden96();
    f.Anfdatum.Text("15.03.2005");
    f.Command1.Klicken();
    EXPECT_EQ(f.mview.Value(), (Datum{15, 3, 2005}));
    // A second click on the same button closes the calendar. The other button then has to open it
    // anew and place it at its own height.
    f.Command1.Klicken();
    EXPECT_FALSE(f.mview.Visible());
    f.ratdatum1.Text("");
    f.Command2.Klicken();
    EXPECT_TRUE(f.mview.Visible());
    EXPECT_EQ(f.mview.Value(), (Datum{15, 3, 2005})) << "the date it showed before, not today";
    EXPECT_EQ(f.mview.y(), f.Command2.Top());
    // The click goes to the field whose button opened the calendar last, so ratdatum1 is filled
    // and not Anfdatum.
    f.mview.TagKlicken(Datum{1, 4, 2005});
    EXPECT_EQ(f.ratdatum1.Text(), "01.04.2005");
}

TEST_F(AnspardauerfensterTest, EinheitImSchlitzFünfzehn) {
    Form96000& f = Laden96();
    f.Command6.Klicken();
    EXPECT_EQ(f.Command6.Caption(), "€");
    f.Command6.Klicken();
    EXPECT_EQ(f.Command6.Caption(), "%");
    // The third click leaves the unit at "€": the button alternates between two values, "%", "€",
    // "%", "€". The stored unit therefore differs from the default "%", which makes a lost slot
    // noticeable.
    f.Command6.Klicken();
    f.Vwert.Text("5000");
    f.Delta.Text("25");
    EXPECT_TRUE(f.Speicherung());
    {
        // The inner block ends the life of the file object before the windows are unloaded and the
        // data set is read again.
        Mandantendatei datei("Anspdauerneu 1", 500);
        EXPECT_EQ(datei.Lesen(9).Text(), "5000");
        EXPECT_EQ(datei.Lesen(14).Text(), "25");
        EXPECT_EQ(datei.Lesen(15).Text(), "€");
        EXPECT_TRUE(datei.Lesen(16).IstLeer()) << "15 slots only";
        datei.Schließen();
    }
    // Unloading forces the next Laden96 to build the window from the file; otherwise the old
    // instance would still show the values typed in.
    Fenster::AlleEntladen();
    Form96000& g = Laden96();
    EXPECT_EQ(g.Command6.Caption(), "€");
    EXPECT_EQ(g.Vwert.Text(), "5000");
    Fenster::AlleEntladen();
    {
        // Empty slots 8 and 10 take their defaults; a foreign unit loads as "%".
        Mandantendatei datei("Anspdauerneu 1", 500);
        datei.Schreiben(8, Wert(""));
        datei.Schreiben(10, Wert(""));
        datei.Schreiben(15, Wert("x"));
        datei.Schließen();
    }
    Form96000& h = Laden96();
    // Three slots were altered, yet the load reports the record once and still opens the window
    // with usable values.
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigerDatensatzText});
    EXPECT_EQ(h.Command6.Caption(), "%");
    EXPECT_EQ(h.Combo4.Text(), "Jahresende");
    EXPECT_EQ(h.Combo5.Text(), "PAngV2000");
}

TEST_F(AnspardauerfensterTest, JedeMeldungMitIhremFeld) {
    // Fokus is a function and not a pointer, since the window is unloaded after each case: a
    // widget address taken while the table is built would belong to a window that no longer
    // exists.
    struct Fall {
        const char* Name;
        std::function<void(Form96000&)> Ändern;
        std::string Meldung;
        std::function<QWidget*(Form96000&)> Fokus;
    };
    const std::vector<Fall> fälle = {
        // A text set from code is formatted too: "1." would become "1..".
        {"no first instalment", [](Form96000& f) { f.ratdatum1.Text("1"); }, "Bitte das 1. Spardatum eingeben.",
         [](Form96000& f) { return &f.ratdatum1; }},
        {"no start date", [](Form96000& f) { f.Anfdatum.Text("1"); }, "Bitte das Anfangsdatum eingeben",
         [](Form96000& f) { return &f.Anfdatum; }},
        {"no target", [](Form96000& f) { f.Vwert.Text(""); }, "Bitte das Endvermögen eingeben",
         [](Form96000& f) { return &f.Vwert; }},
        {"no rate", [](Form96000& f) { f.Voru.Text(""); }, "Bitte den Zinssatz eingeben",
         [](Form96000& f) { return &f.Voru; }},
        {"instalment before the start", [](Form96000& f) { f.Anfdatum.Text("01.02.2005"); },
         "Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
         [](Form96000& f) { return &f.ratdatum1; }},
        {"target below the start", [](Form96000& f) { f.Vwert.Text("999"); },
         "Das Endvermögen darf nicht kleiner als das Anfangsvermögen sein.", [](Form96000& f) { return &f.Vwert; }},
    };
    for (const Fall& fall : fälle) {
        Form96000& f = Berechnet(fall.Ändern);
        // Asserted and not just expected, because the next line takes the first message by index.
        ASSERT_EQ(anzeige_.Texte(), std::vector<std::string>{fall.Meldung}) << fall.Name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
        EXPECT_EQ(f.Eingabefehler, 1) << fall.Name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        EXPECT_EQ(QApplication::focusWidget(), fall.Fokus(f)) << fall.Name;
        // Gives the next case a new window, so that no changed input or focus carries over.
        Fenster::AlleEntladen();
    }
    // No initial capital: the start takes the first instalment's date; the
    // dynamisation fields are not checked.
    Form96000& f = Laden96();
    Füllen(f);
    f.AnfVermögen.Text("");
    // Dynamisation is switched on with both of its fields empty. The check does not complain but
    // writes 0 into them, as it does for the empty initial capital.
    f.Check2.Value(1);
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Anfdatum.Text(), "31.01.2005");
    EXPECT_EQ(f.AnfVermögen.Text(), "0");
    EXPECT_EQ(f.Anzahl.Text(), "0");
    EXPECT_EQ(f.Delta.Text(), "0");
}

TEST_F(AnspardauerfensterTest, SucheZeigtDieKurzform) {
    Form96000& f = Laden96();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    // The first run ends with the effective rate computed and its fields enabled. Only from that
    // state can the second search show that it withdraws the rate.
    f.Effzins_Click();
    ASSERT_TRUE(f.ezins.isEnabled());
    f.Combo5.ListIndex(0);
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");
    EXPECT_FALSE(f.ezins.isEnabled()) << "the effective rate waits for its button";
    EXPECT_FALSE(f.Label12.isEnabled());
    EXPECT_EQ(f.Effzinsberechnet, 0);
    // ZahlLesen gives no value for text that is not a number, so the result is asserted before it
    // is used.
    const auto ev = ZahlLesen(f.EV.Caption());
    ASSERT_TRUE(ev) << f.EV.Caption();
    EXPECT_GE(*ev, 3500);
    // The balance grows by interest in small steps and by instalments of 100, so on the first day
    // at or above 3500 it can exceed the target by one instalment and a little interest, hence
    // 101.
    EXPECT_LT(*ev, 3500 + 101) << "reached on the first day, by at most one instalment";
    // Interest is what remains of the final balance after the payments; the tolerance covers the
    // conversion of the printed amounts. A missing interest value counts as 0 and fails here.
    EXPECT_NEAR(ZahlLesen(f.Geszins.Caption()).value_or(0), *ev - *ZahlLesen(f.Gesamtzahlungssumme.Caption()), 0.001);
    const int n = f.Staffelzeilen;
    // Kurzform: no condition record, its row empty at the end; every payment
    // "Zahlung".
    EXPECT_EQ(f.Grid.TextMatrix(n - 1, 0), f.Versuchsdatum());
    EXPECT_EQ(f.Grid.TextMatrix(n, 0), "");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.Grid.TextMatrix(r, 1), "Zahlung") << r;
    EXPECT_NEAR(f.Grid.Width(), 7400 + 25 * 15, 15);
    // The search leaves its work files in the data folder: the names listed here must exist once
    // the result is shown.
    for (const char* datei : {"Zinsstaffel1", "ZinsstaffelVoru", "Zinsverrechnungstermine", "Lösungsdatei"})
        EXPECT_TRUE(std::filesystem::exists(Daten() / datei)) << datei;
    f.Effzins_Click();
    EXPECT_TRUE(f.ezins.isEnabled());
    EXPECT_FALSE(f.ezins.Caption().empty());
}

TEST_F(AnspardauerfensterTest, FehlschlagÜberDenFehlerweg) {
    // A plan that gains nothing: no instalment, no interest. The search runs
    // up to 31.12.9999 and ends with one message.
    Form96000& f = Laden96();
    Füllen(f);
    // Without instalments and interest the balance stays at 1000 and the target of 3500 is out of
    // reach at any date.
    f.Betrag.Text("0");
    // With yearly payments there are about 8000 instalment dates up to the year 9999; monthly
    // payments would give twelve times as many.
    f.Combo1.ListIndex(4);  // "Jährlich"
    f.Voru.Text("0");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    // The failure path has to clean up as well: a wait cursor must be taken back and the work
    // files closed, or the next search would meet them still open.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(AnspardauerfensterTest, AntwortWoDieSekanteKeineFand) {
    struct Fall {
        const char* Name;
        std::function<void(Form96000&)> Ändern;
        std::string Datum;
    };
    const std::vector<Fall> fälle = {
        // No instalment within 365 days at 0 %: no slope for the secant; the
        // 25th instalment reaches 3500.
        {"nothing in the first year", [](Form96000& f) {
             f.Voru.Text("0");
             f.ratdatum1.Text("01.06.2006");
         },
         "01.06.2008"},
        // The target equal to the start and the first instalment on the start
        // date: reached on that day already.
        {"reached on the start date", [](Form96000& f) {
             f.ratdatum1.Text("01.01.2005");
             f.Vwert.Text("1000");
         },
         "01.01.2005"},
        {"target equal to the start", [](Form96000& f) { f.Vwert.Text("1000"); }, "01.01.2005"},
    };
    for (const Fall& fall : fälle) {
        Form96000& f = Berechnet(fall.Ändern);
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name << ": " << anzeige_.Texte().front();
        EXPECT_EQ(f.Frame.Vorderster(), 2) << fall.Name;
        // Compared as text, since Versuchsdatum gives the found day in the same form as the date
        // fields.
        EXPECT_EQ(f.Versuchsdatum(), fall.Datum) << fall.Name;
        Fenster::AlleEntladen();
    }
    // No initial capital, 250 a year at 3,5 %: the day 3000 is reached lies
    // between two instalments, reached by a day's interest.
    Form96000& f = Laden96();
    // After ten instalments, on 15.03.2032, the balance is about 2933. The missing 67 come from
    // interest of roughly 0.28 a day, well before the eleventh instalment, so the day found is not
    // a 15th of March.
    f.AnfVermögen.Text("");
    f.ratdatum1.Text("15.03.2023");
    f.Betrag.Text("250");
    f.Combo1.ListIndex(4);  // "Jährlich"
    f.Voru.Text("3,5");
    f.Vwert.Text("3000");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Anfdatum.Text(), "15.03.2023");
    // The first six characters are day and month with their dots, which is enough to rule out an
    // instalment date in whatever year.
    EXPECT_NE(f.Versuchsdatum().substr(0, 6), "15.03.");
    const auto ev = ZahlLesen(f.EV.Caption());
    ASSERT_TRUE(ev) << f.EV.Caption();
    EXPECT_GE(*ev, 3000);
    // Interest of about 0.28 a day means that the first day at or above 3000 overshoots by less
    // than half a euro.
    EXPECT_LT(*ev, 3000.5);
}

TEST_F(AnspardauerfensterTest, FehlgeschlagenerSchreiberEineMeldung) {
    Form96000& f = Laden96();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    // Kept from a successful search so that the failed one can be shown to leave the totals alone.
    const std::string ev = f.EV.Caption();
    // The condition file cannot be rebuilt: a folder with content stands there.
    std::filesystem::remove(Daten() / "ZinsstaffelVoru");
    std::filesystem::create_directories(Daten() / "ZinsstaffelVoru" / "x");
    f.Vwert.Text("5000");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << "one message, not one per model run";
    // The title separates the two kinds of message: refused inputs come under "OK", as the input
    // check test shows, failed file access under "Fehler".
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Fehler") << "a machine failure, not an input error";
    EXPECT_NE(anzeige_.Meldungen()[0].Text.find("ZinsstaffelVoru"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    // The total still belongs to the search for 3500, although the target field now says 5000.
    EXPECT_EQ(f.EV.Caption(), ev);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(AnspardauerfensterTest, EndeMitFehlgeschlagenemSpeichern) {
    Form96000& f = Laden96();
    // The closing path saves the data set, and this file belongs to it. The folder with content
    // put in its place makes that save fail.
    std::filesystem::remove(Daten() / "AnspdauerdatenneuR 0");
    std::filesystem::create_directories(Daten() / "AnspdauerdatenneuR 0" / "x");
    // The answer is laid down beforehand, because Ende_Click asks its question before it returns.
    anzeige_.Antworten({Antwort::Ja});
    f.Ende_Click();
    // Gives a close that was merely queued the chance to happen, so that the check for a loaded
    // window would notice it.
    QCoreApplication::processEvents();
    // The first message is the question answered with Ja, the second reports the failed save.
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_NE(anzeige_.Meldungen()[1].Text.find(kDatensatzFehlerText), std::string::npos);
    EXPECT_TRUE(Fenster::Geladen<Form96000>()) << "the window stays open";
}

TEST_F(AnspardauerfensterTest, KurzberechnungÖffnetForm8b) {
    Form96000& g = Laden96();
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(g.TabStrip1.Ausgewählt(), 1) << "tab 1 again";
    EXPECT_EQ(g.Frame.Vorderster(), 1);
    EXPECT_TRUE(g.isVisible()) << "the detailed window stays open";
    ASSERT_TRUE(Fenster::Geladen<Form8b>());
    Form8b& einfach = Fenster::Instanz<Form8b>();
    EXPECT_TRUE(einfach.isVisible());
    // A window still open only comes to the front: its inputs stay.
    einfach.kap.Text("1234");
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(&Fenster::Instanz<Form8b>(), &einfach);
    EXPECT_EQ(einfach.kap.Text(), "1234");
    // Hidden first, so that its return can be credited to the click on Command2.
    g.Verbergen();
    einfach.Command2.Klicken();  // "Zurück"
    EXPECT_TRUE(g.isVisible()) << "Zurück shows the detailed window";
}

}  // namespace
}  // namespace voru::test

namespace voru::test {
namespace {

// ---- views, report and the plain-text report

class DauerberichtTest : public AnspardauerfensterTest {
protected:
    // The hook is shared by the whole program, and the tests store lambdas in it that refer to
    // their local counters. It is emptied here even after a failed assertion, before the base
    // class takes the fixture down, so that no call reaches a variable that is gone.
    void TearDown() override {
        Rechnerrahmen::ErgebnistextZeigen() = nullptr;
        AnspardauerfensterTest::TearDown();
    }
    // Searched with 5 % every 12 instalments, the effective rate computed.
    Form96000& Gerechnet() {
        Form96000& f = Laden96();
        Füllen(f);
        f.Check2.Value(1);
        f.Anzahl.Text("12");
        f.Delta.Text("5");
        f.TabStrip1.Auswählen(2);
        // The search itself leaves the effective rate uncomputed, so it is requested here; the
        // reports then contain the lines for it.
        f.Effzins_Click();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        return f;
    }
};

// The report is stored in Windows-1252, while the literals in these tests are UTF-8; without the
// conversion comparisons with umlauts or "ß" would fail.
std::string DateiAlsUtf8(const char* datei) { return AusWindows1252(DateiInhalt(datei)); }

// A line as the report builds it: the label padded to 60, the value
// right-aligned in 30.
std::string Zeile(const std::string& label, const std::string& wert) {
    // Padding counts characters, not bytes: "Endvermögen" has 11 characters but 12 bytes and gets
    // 49 blanks. The label must not exceed 60 characters nor the value 30, since the differences
    // are used as string lengths.
    return label + std::string(60 - Zeichenanzahl(label), ' ') + std::string(30 - Zeichenanzahl(wert), ' ') + wert;
}

// Cuts at byte 60. An umlaut in the label shifts the value by a byte, which leaves another blank
// in front; the callers trim it away. A line without a value yields an empty string.
std::string Wertteil(const std::string& zeile) { return zeile.size() > 60 ? zeile.substr(60) : std::string(); }

TEST_F(DauerberichtTest, EingabenlisteSiebzehnZeilen) {
    Form96000& f = Gerechnet();
    f.Eingabenliste();
    const std::vector<std::string> labels = {"Mandant", "Anfangsvermögen", "am Datum", "Datum nächste Sparrate",
                                             "Höhe der Sparrate", "Zahlungsweise", "Dynamisierung jeweils nach",
                                             "Veränderung des Zahlungsbetrages", "Nominalzinssatz",
                                             "Verzinsungsmethode", "Zinsverrechnung", "Endvermögen",
                                             "Effektivzinssatzberechnungsmethode", "Effektivzinssatz",
                                             "Gesamtzahlungssumme", "Gesamtzinsen", "Endvermögen"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(f.Eingabezeilen[i + 1].substr(0, labels[i].size()), labels[i]) << i + 1;
    // The list ends after 17 lines, and the entries behind it must be empty.
    for (int i = 18; i <= 20; ++i) EXPECT_EQ(f.Eingabezeilen[static_cast<std::size_t>(i)], "") << i;
    // Values right-aligned in 30 characters after the 60 of the label.
    EXPECT_EQ(f.Eingabezeilen[7].size(), 90u);
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[7])), "12 Zahlungen");
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[8])), "5 %");
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[12])), "3.500,00") << "the target";
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[17])), f.EV.Caption()) << "the final balance";
    // Switches the unit of Delta from "%" to "€". The list is then built again without a new
    // search, so it reflects the present state of the inputs.
    f.Command6.Klicken();
    f.Voru.Text("4,5");
    f.Combo2.ListIndex(1);
    f.Eingabenliste();
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[8])), "5 €");
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[9])), "4,50");
    // A value longer than its 30 characters is left out and not cut, which leaves the bare label
    // without padding.
    EXPECT_EQ(f.Eingabezeilen[10], "Verzinsungsmethode") << "51 characters do not fit";
    f.Combo2.ListIndex(2);
    f.Eingabenliste();
    EXPECT_EQ(f.Eingabezeilen[10], "Verzinsungsmethode") << "39 characters do not fit";
    f.Combo2.ListIndex(0);
    f.Eingabenliste();
    // This text has exactly 30 characters and is the longest that still fits.
    EXPECT_EQ(Beschneiden(Wertteil(f.Eingabezeilen[10])), "30/360 Tage : Deutsche Methode");
    // Without dynamisation and after a new search (no rate): 13 lines.
    f.Check2.Value(0);
    f.TabStrip1.Auswählen(2);
    f.Eingabenliste();
    EXPECT_EQ(f.Eingabezeilen[7].substr(0, 15), "Nominalzinssatz");
    EXPECT_EQ(f.Eingabezeilen[11].substr(0, 19), "Gesamtzahlungssumme");
    EXPECT_EQ(f.Eingabezeilen[14], "");
}

TEST_F(DauerberichtTest, Drucken2UmschaltenUndGrafik) {
    Form96000& f = Gerechnet();
    EXPECT_EQ(f.Command8.Caption(), "Drucken 1");
    EXPECT_TRUE(f.Drucken.isEnabled());
    f.Combo6.ListIndex(1);
    // Drucken is tied to the selected view: index 0, the Kurzform, enables it, while indices 1 and
    // 3 disable it.
    EXPECT_FALSE(f.Drucken.isEnabled());
    f.Combo6.ListIndex(0);
    EXPECT_TRUE(f.Drucken.isEnabled());
    f.Combo6.ListIndex(3);
    EXPECT_FALSE(f.Drucken.isEnabled());
    EXPECT_EQ(f.Grid.TextMatrix(2, 1), "Zahlung");
    // Called from view 3. The chart button sets the view back to Kurzform, and with it Drucken
    // becomes available again.
    f.Command4.Klicken();  // "Grafik"
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");
    EXPECT_TRUE(f.Drucken.isEnabled());
    EXPECT_EQ(f.Frame.Vorderster(), 4);
    EXPECT_EQ(f.Chart.Titel(), "Zahlungen + Zinsen in €");
}

TEST_F(DauerberichtTest, Drucken2Text) {
    int gezeigt = 0;
    // The hook stands in for showing the text, so the test counts the calls and opens no further
    // window.
    Rechnerrahmen::ErgebnistextZeigen() = [&] { ++gezeigt; };
    Form96000& f = Gerechnet();
    Fußzeile = "Fuß";
    f.Drucken.Klicken();
    EXPECT_EQ(gezeigt, 1);
    const std::string text = DateiAlsUtf8("RTF2.RTF");
    std::vector<std::string> zeilen;
    // Splits at CR LF and keeps empty lines, on which the fixed line numbers below depend. Text
    // after the last line end would be dropped.
    for (std::size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
        zeilen.push_back(text.substr(a, e - a));
    ASSERT_GT(zeilen.size(), 30u);
    // Two empty lines come before the title and two after it, which puts the title at index 2 and
    // the first input line at index 5.
    EXPECT_EQ(zeilen[2], "Anspardauer beim Ratensparen");
    EXPECT_EQ(zeilen[5], "Eingabedaten :");
    EXPECT_EQ(zeilen[12], "Dynamisierung der Zahlungen");
    EXPECT_EQ(Beschneiden(Wertteil(zeilen[14])), "5 %");
    const auto kopf = std::find(zeilen.begin(), zeilen.end(),
                                "Datum              Vorgang        Zahlungsbetrag               Zinsen           Kontostand");
    ASSERT_NE(kopf, zeilen.end());
    EXPECT_EQ(kopf->size(), 90u);
    // The last result line stands three lines above the column heading and uses the same 60 and 30
    // character layout as the input lines.
    EXPECT_EQ(*(kopf - 3), Zeile("Endvermögen", f.EV.Caption()));
    const std::string& erste = *(kopf + 2);
    // Right edges under "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand".
    for (const char* wort : {"Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"}) {
        // The position just behind the heading word. The first row must have a character right
        // before it and a blank on it, so heading and value end in the same column: 26, 48, 69 and
        // 90.
        const std::size_t ende = kopf->find(wort) + std::string(wort).size();
        EXPECT_NE(erste[ende - 1], ' ') << wort << ": " << erste;
        EXPECT_EQ(erste[ende], ' ') << wort;
    }
    EXPECT_EQ(erste.substr(erste.size() - 25), std::string(25, ' ')) << "22 blanks and 3";
    EXPECT_EQ(zeilen[zeilen.size() - 1], "Fuß");
    EXPECT_EQ(zeilen[zeilen.size() - 2], " ");
    EXPECT_EQ(zeilen[zeilen.size() - 3], " ");
    // Without the effective rate (a new search) and without dynamisation.
    f.Check2.Value(0);
    // The new search discards the effective rate, and the second report replaces the first under
    // the same file name.
    f.TabStrip1.Auswählen(2);
    f.Drucken.Klicken();
    const std::string ohne = DateiAlsUtf8("RTF2.RTF");
    EXPECT_EQ(ohne.find("Dynamisierung"), std::string::npos);
    EXPECT_EQ(ohne.find("Effektivzinssatz"), std::string::npos);
    EXPECT_NE(ohne.find("Ergebnisse :"), std::string::npos);
}

TEST(Kurzformzeile, Breiten) {
    const std::string zeile = Kurzformzeile({"01.01.2005", "Zahlung", std::string(18, '9'), "0,00", "1,00", ""});
    // The fields are 11, 15, 18, 18, 18 and 22 wide; with the gaps of 4 and 3 between and behind
    // them a line comes to 118 characters.
    EXPECT_EQ(zeile.size(), 11u + 15 + 4 + 18 + 3 + 18 + 3 + 18 + 3 + 22 + 3);
    // One character more than the column holds raises an error and does not shift the columns
    // behind it: 19 instead of 18 here, 16 instead of 15 in the next line.
    EXPECT_THROW(Kurzformzeile({"01.01.2005", "Zahlung", std::string(19, '9'), "", "", ""}), Laufzeitfehler);
    EXPECT_THROW(Kurzformzeile({"01.01.2005", std::string(16, 'x'), "", "", "", ""}), Laufzeitfehler);
    // The stop rule: the lines end after the first empty one that two more follow.
    EXPECT_EQ(Ergebnistext("T", {"a", "", "", "", "b"}, "F"), "\r\n\r\nT\r\n\r\n\r\na\r\n\r\n \r\n \r\nF\r\n");
    EXPECT_EQ(Ergebnistext("T", {"a", "", "", "b"}, "F"), "\r\n\r\nT\r\n\r\n\r\na\r\n\r\n\r\nb\r\n\r\n \r\n \r\nF\r\n");
    EXPECT_EQ(Ergebnistext("T", {"a", "", "b"}, "F"), "\r\n\r\nT\r\n\r\n\r\na\r\n\r\nb\r\n\r\n \r\n \r\nF\r\n");
}

TEST_F(DauerberichtTest, Drucken2SchreibfehlerOhneForm34) {
    int gezeigt = 0;
    Rechnerrahmen::ErgebnistextZeigen() = [&] { ++gezeigt; };
    Form96000& f = Gerechnet();
    // The folder with content keeps the report from being written. The result must then not be
    // shown, so the hook stays uncalled and one message names the file.
    std::filesystem::create_directories(Daten() / "RTF2.RTF" / "x");
    f.Drucken.Klicken();
    EXPECT_EQ(gezeigt, 0);
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Meldungen()[0].Text.find("RTF2.RTF"), std::string::npos) << anzeige_.Texte()[0];
}

}  // namespace
}  // namespace voru::test

namespace voru::test {
namespace {

// "Drucken 1" over a plan of some years, exported to each file target.
// "Detailansicht 3" prints the yield window's widths, its caption row over
// the same columns; every statement row is at least 0.3 in high.
TEST_F(DauerberichtTest, Detailansicht3MitDenBreitenDesRenditefensters) {
    Form96000& f = Gerechnet();
    f.Combo6.ListIndex(3);
    f.Command8.Klicken();
    const auto lagen = f.VP.Tabellenlagen(2);
    ASSERT_GE(lagen.size(), 2u);
    const auto& kopf = lagen[0];
    const auto& körper = lagen[1];
    EXPECT_TRUE(kopf.Schattiert);
    // Fifteen widths in inches, 11.3 in together, which is 16272 twips.
    const std::vector<double> zoll = {0.6, 1.1, 0.6, 0.6, 0.8, 0.6, 0.6, 0.8, 0.8, 0.8, 0.5, 0.8, 0.8, 0.8, 1.1};
    // Spalten holds the edges and not the widths, so there is one entry more than there are
    // columns.
    ASSERT_EQ(körper.Spalten.size(), zoll.size() + 1);
    ASSERT_EQ(kopf.Spalten.size(), zoll.size() + 1);
    // A table wider than the page is narrowed as a whole: the widths keep
    // their proportions.
    const double maßstab = (körper.Spalten[1] - körper.Spalten[0]) / (zoll[0] * 1440);
    for (std::size_t s = 0; s < zoll.size(); ++s) {
        EXPECT_NEAR(körper.Spalten[s + 1] - körper.Spalten[s], zoll[s] * 1440 * maßstab, 1) << "column " << s + 1;
        EXPECT_NEAR(kopf.Spalten[s + 1], körper.Spalten[s + 1], 0.5) << "column " << s + 1;
    }
    ASSERT_FALSE(körper.Zeilen.empty());
    // 0.3 in are 432 twips; half a twip is allowed for rounding.
    for (double höhe : körper.Zeilen) EXPECT_GE(höhe, 0.3 * 1440 - 0.5);
}

TEST_F(DauerberichtTest, ExportAlsPdfRtfHtml) {
    const std::filesystem::path ausgabe = ordner_.Pfad() / "Ausgabe";
    std::filesystem::create_directories(ausgabe);
    Dateidialoge dialoge;
    // The paths the file dialogs would return are set here and in the loop, so the exports run
    // without a user.
    dialoge.Wegordner = ausgabe;
    Form96000& f = Gerechnet();
    f.Combo4.ListIndex(0);  // monthly crediting: a statement over several pages
    f.Vwert.Text("9500");
    // The inputs have changed since Gerechnet, so the search runs again before the report is
    // built; otherwise it would print the shorter plan.
    f.TabStrip1.Auswählen(2);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    f.Command8.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 5);
    // Each entry holds the index in Combo18, the file name and the characters the written file
    // must begin with.
    for (const auto& [ziel, datei, anfang] : std::vector<std::tuple<int, std::string, std::string>>{
             {1, "Dauer.pdf", "%PDF"}, {2, "Dauer.rtf", "{\\rtf"}, {3, "Dauer.htm", "<"}}) {
        f.Combo18.ListIndex(ziel);
        dialoge.Pfade = {(ausgabe / datei).string()};
        f.Command9.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        ASSERT_TRUE(std::filesystem::exists(ausgabe / datei)) << datei;
        // rfind with start position 0 can match at the beginning only, so this checks the first
        // characters without searching the whole file.
        EXPECT_EQ(DateiInhalt(ausgabe / datei).rfind(anfang, 0), 0u) << datei;
        // Data and work files are opened by their bare names. If an export left another working
        // directory behind, later reads and writes would land in the wrong folder.
        EXPECT_EQ(std::filesystem::current_path(), Daten());
        // For a look in real readers.
        if (const char* kopie = std::getenv("VORU_BERICHTSKOPIE"))
            std::filesystem::copy_file(ausgabe / datei, std::filesystem::path(kopie) / datei,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace voru::test
