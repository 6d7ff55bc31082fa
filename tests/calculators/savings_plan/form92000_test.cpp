// The yield calculator as a window: first start, lists and calendar, the
// input check, the search behind tab 2 with its results, the data sets,
// leaving, and the simple calculator of tab 4.

#include <QApplication>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "calculators/savings_plan/form7b.h"
#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/rendite_hilfe.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/wertdatei.h"
#include "engines/zahlen.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

// Fixture shared by the tests below. GoogleTest builds a new object for each test, so message list
// and counters start afresh; what a test carries over, it carries through files in Daten(). The
// usual path is Laden92, Füllen, one changed input, then a tab change or a click, after which
// captions, files, focus and the messages caught in anzeige_ are compared. After
// Fenster::AlleEntladen a test takes a new reference from Laden92 rather than using the old one.
class RenditefensterTest : public Renditerechner {
protected:
    // For tests that write data files before the first window is loaded. The files are opened by
    // bare name, so the working directory must already be the data folder. create_directories does
    // nothing if the folder exists.
    void DatenordnerAnlegen() {
        std::filesystem::create_directories(Daten());
        std::filesystem::current_path(Daten());
    }
};

TEST_F(RenditefensterTest, ErsterStart) {
    Form92000& f = Laden92();
    // The text after << is evaluated only when the expectation fails, which here means at least
    // one message exists; front() is therefore never called on an empty list. The same pattern
    // recurs below.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Caption(), "Rendite beim Ratensparen");
    EXPECT_EQ(f.HelpContextID(), 13);
    // ASSERT rather than EXPECT: with a wrong number of tabs the test stops here, before a caption
    // is read by its position.
    ASSERT_EQ(f.TabStrip1.Anzahl(), 4);
    EXPECT_EQ(f.TabStrip1.TabCaption(2), "Berechnen");
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Combo3.ListCount(), 100);
    EXPECT_EQ(f.Combo3.Text(), "Neu / unbenannt");
    EXPECT_EQ(f.Combo1.Text(), "Monatlich");
    EXPECT_EQ(f.Combo2.Text(), "30/360 Tage : Deutsche Methode");
    EXPECT_EQ(f.Combo4.Text(), "Jahresende");
    EXPECT_EQ(f.Combo5.Text(), "PAngV2000");
    EXPECT_EQ(f.Combo6.ListIndex(), -1);
    for (Textfeld* t : {&f.AnfVermögen, &f.Anfdatum, &f.ratdatum1, &f.Betrag, &f.Vermendwert, &f.Enddatum})
        EXPECT_EQ(t->Text(), "");
    for (Kontrollkästchen* k : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5}) EXPECT_EQ(k->Value(), 0);
    // Withdrawn controls stay on show, disabled.
    EXPECT_TRUE(f.Frameb.isVisibleTo(&f));
    EXPECT_FALSE(f.Frameb.isEnabled());
    EXPECT_TRUE(f.Check1.isVisibleTo(&f));
    EXPECT_FALSE(f.Check1.isEnabled());
    // No rate, no rate changes; the target in the rate's row.
    EXPECT_FALSE(f.Voru.isVisibleTo(&f));
    EXPECT_FALSE(f.Zinssatzänderungen.isVisibleTo(&f));
    EXPECT_FALSE(f.Image1.isVisibleTo(&f));
    EXPECT_TRUE(f.Vermendwert.isVisibleTo(&f));
    // Two names for one object: the addresses are compared, so a text set through either name
    // shows in both.
    EXPECT_EQ(&f.Vermendwert, &f.Vwert);
    // Rows are compared by their relative y, not by fixed pixels, so the check holds at any
    // scaling as long as the order from top to bottom stays.
    EXPECT_LT(f.Vermendwert.y(), f.Enddatum.y());
    EXPECT_TRUE(f.Nzins.isVisibleTo(&f));
    EXPECT_LT(f.ezins.y(), f.Nzins.y());
    EXPECT_LT(f.Nzins.y(), f.Gesamtzahlungssumme.y());
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Effzinsneu 1"));
    Mandantenliste liste("Effzinsdatenneu");
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(liste.Name(i), "Neu / unbenannt") << i;
    liste.Schließen();
    // Tab order: the inputs top to bottom, Check1 after Ende.
    EXPECT_EQ(f.MinSparrate.nextInFocusChain(), &f.Vermendwert);
    EXPECT_EQ(f.Vermendwert.nextInFocusChain(), &f.Enddatum);
    EXPECT_EQ(f.Ende.nextInFocusChain(), &f.Check1);
}

TEST_F(RenditefensterTest, DatumsknöpfeOhneTabUndDieBeschriftungenDerSeiten) {
    Form92000& f = Laden92();
    // 30.04.2005 is the last day of its month, which is what makes MonatsletzterAnzeigen enable
    // Check1. Without this step Check1 stays disabled as on first start, and Tab would skip it.
    f.ratdatum1.Text("30.04.2005");
    f.MonatsletzterAnzeigen();
    ASSERT_TRUE(f.Check1.isEnabled());
    // After Ende comes Check1; Tab passes the three "..." buttons by.
    f.Ende.setFocus();
    QTest::keyClick(&f.Ende, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &f.Check1);
    QTest::keyClick(&f.Check1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &f.Pelmor);
    for (Schaltfläche* k : {&f.Command1, &f.Command2, &f.Command3}) {
        // The policy is tested bit by bit: the buttons must lack TabFocus but keep ClickFocus.
        // With no focus at all, a click would leave the cursor in the date field and its check on
        // leaving would not run.
        EXPECT_FALSE(k->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(k->focusPolicy() & Qt::ClickFocus) << "a click still leaves the date field";
    }
    // A wrong date keeps its field, and the button beside it does not act.
    f.Anfdatum.SetFocus();
    f.Anfdatum.Text("32.13.2005");
    anzeige_.Leeren();
    QTest::mouseClick(&f.Command1, Qt::LeftButton);
    // Runs what the click has queued before message, focus and calendar are examined.
    QCoreApplication::processEvents();
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), &f.Anfdatum);
    EXPECT_FALSE(f.mview.Visible());
    // Nothing is typed between the two clicks. The first one spent itself on the date check, which
    // left the field in a state that the second click gets past.
    QTest::mouseClick(&f.Command1, Qt::LeftButton);
    EXPECT_TRUE(f.mview.Visible()) << "the corrected date lets it act";
    // The chart page's way back and the rule under the totals.
    EXPECT_EQ(f.Command5.Caption(), "Zurück");
    EXPECT_EQ(f.Command7.Caption(), "Drucken");
    EXPECT_EQ(f.Label18.Caption(), std::string(17, '='));
}

TEST_F(RenditefensterTest, ZahlungsweiseAuchNachDemLaden) {
    Form92000& f = Laden92();
    // Setting the list position runs the same handler as a choice by the user: position 3 gives an
    // interval of 6 months, position 2 gives 3.
    f.Combo1.ListIndex(3);
    EXPECT_EQ(f.Zahlungsintervall, 6);
    f.Combo1.ListIndex(2);
    EXPECT_EQ(f.Zahlungsintervall, 3);
    f.Combo1.ListIndex(3);
    f.Speichern_Click();
    Fenster::AlleEntladen();
    // The interval is not just the list's text: it has to be derived again from the stored
    // position while loading. If only the click handler set it, the list would read "Halbjährlich"
    // while the calculation used another interval.
    Form92000& g = Laden92();
    EXPECT_EQ(g.Combo1.Text(), "Halbjährlich");
    EXPECT_EQ(g.Zahlungsintervall, 6) << "without a click";
    g.Check2.Value(1);
    EXPECT_TRUE(g.Frameb.isEnabled());
}

TEST_F(RenditefensterTest, Kalender) {
    Form92000& f = Laden92();
    f.Anfdatum.Text("15.03.2024");
    f.Command1.Klicken();
    EXPECT_TRUE(f.mview.Visible());
    // A complete, valid date in the field is where the calendar opens; otherwise it opens on
    // today's date, as the Enddatum case below shows.
    EXPECT_EQ(f.mview.Value(), (Datum{15, 3, 2024}));
    EXPECT_EQ(f.mview.y(), f.Command1.Top());
    f.Command1.Klicken();
    EXPECT_FALSE(f.mview.Visible()) << "the button toggles it";
    f.Enddatum.Text("31.12.20xx");  // ten characters, no date
    f.Command3.Klicken();
    EXPECT_TRUE(f.mview.Visible());
    // For the end date the calendar sits 700 twips above its button, whereas for the start date it
    // is level with the button.
    EXPECT_EQ(f.mview.y(), f.Command3.Top() - Twips(700));
    EXPECT_EQ(f.mview.Value(), Heute());
    f.Command3.Klicken();
    EXPECT_FALSE(f.mview.Visible());
    // The click before closed the calendar, so this one opens it again for the day to be picked.
    // Picking a day writes it as dd.mm.yyyy and closes the calendar.
    f.Command3.Klicken();
    f.mview.TagKlicken(Datum{30, 6, 2030});
    EXPECT_EQ(f.Enddatum.Text(), "30.06.2030");
    EXPECT_FALSE(f.mview.Visible());
}

TEST_F(RenditefensterTest, JedeMeldungMitIhremFeld) {
    // One row of the table: Ändern spoils a correctly filled form, Meldung is the exact text
    // expected, and Fokus names the field that must hold the cursor afterwards. Name only labels a
    // failure.
    struct Fall {
        const char* Name;
        std::function<void(Form92000&)> Ändern;
        std::string Meldung;  // empty: passes
        std::function<QWidget*(Form92000&)> Fokus;
    };
    // Switches on the adjustment of the instalment with a valid count of 12. Without the count the
    // check would stop at the "no count" message and never reach the stages, maximum or minimum
    // that the later cases are about.
    const auto dyn = [](Form92000& f) {
        f.Check2.Value(1);
        f.Anzahl.Text("12");
    };
    // Each case departs from the filled form in one respect, so one message is expected. For
    // "instalment before the start" the start moves to 01.02.2005, one day after the first
    // instalment on 31.01.2005. A case that passes has nullptr as Fokus; calling that would throw,
    // so the loop below calls Fokus only when a message is expected.
    const std::vector<Fall> fälle = {
        {"no first instalment", [](Form92000& f) { f.ratdatum1.Text("1."); }, "Bitte das 1. Spardatum eingeben.",
         [](Form92000& f) { return &f.ratdatum1; }},
        {"no start date", [](Form92000& f) { f.Anfdatum.Text("1."); }, "Bitte das Anfangsdatum eingeben",
         [](Form92000& f) { return &f.Anfdatum; }},
        {"no end date", [](Form92000& f) { f.Enddatum.Text(""); }, "Bitte das Enddatum eingeben",
         [](Form92000& f) { return &f.Enddatum; }},
        {"no target", [](Form92000& f) { f.Vermendwert.Text(""); }, "Bitte den Vermögensendwert eingeben",
         [](Form92000& f) { return &f.Vermendwert; }},
        {"instalment before the start", [](Form92000& f) { f.Anfdatum.Text("01.02.2005"); },
         "Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
         [](Form92000& f) { return &f.ratdatum1; }},
        {"end on the start", [](Form92000& f) { f.Enddatum.Text("01.01.2005"); },
         "Das Enddatum muss nach dem Anfangsdatum liegen.", [](Form92000& f) { return &f.Enddatum; }},
        {"31.12.2000 to 01.01.2151",
         [](Form92000& f) {
             // The limit goes by year numbers: 2151 - 2000 = 151 is more than 150, so this is
             // refused although the span is only 150 years and one day.
             f.Anfdatum.Text("31.12.2000");
             f.ratdatum1.Text("31.12.2000");
             f.Enddatum.Text("01.01.2151");
         },
         "Zwischen End- und Anfangsdatum dürfen nur bis zu 150 Jahre liegen.",
         [](Form92000& f) { return &f.Enddatum; }},
        {"no count",
         [](Form92000& f) {
             f.Check2.Value(1);
             f.Anzahl.Text("");
         },
         "Sie haben Dynamisierung gewählt. Die Anzahl der Zahlungen,nach denen eine Anpassung der Sparrate "
         "erfolgt, muss grösser als '0' sein.",
         [](Form92000& f) { return &f.Anzahl; }},
        {"no stages",
         [&](Form92000& f) {
             dyn(f);
             f.Check3.Value(1);
         },
         "Sie haben Dynamisierung gewählt. Die Anzahl der Dynamisierungsstufen muss bei einer Begrenzug größer "
         "als '0' sein. ",
         [](Form92000& f) { return &f.DynAnz; }},
        {"maximum equal to the instalment",
         [&](Form92000& f) {
             dyn(f);
             f.Check4.Value(1);
             // Equal to the instalment of 100, which is the boundary: the maximum has to be
             // strictly greater.
             f.MaxSparrate.Text("100");
         },
         "Der maximale Sparbetrag muss größer sein als der Anfangssparbetrag",
         [](Form92000& f) { return &f.MaxSparrate; }},
        {"minimum with Check5",
         [&](Form92000& f) {
             dyn(f);
             f.Check5.Value(1);
             // Again the boundary: 100 against an instalment of 100 is refused, since the minimum
             // has to be strictly smaller.
             f.MinSparrate.Text("100");
         },
         "Der minimale Sparbetrag muss kleiner sein als der Anfangssparbetrag",
         [](Form92000& f) { return &f.MinSparrate; }},
        {"minimum without Check5",
         [&](Form92000& f) {
             dyn(f);
             // 500 lies above the instalment and would be refused with Check5 on. With Check5 off
             // the minimum is not examined.
             f.MinSparrate.Text("500");
         },
         "", nullptr},
        {"01.01.2000 to 31.12.2150",
         [](Form92000& f) {
             // Counterpart to the 2151 case: 2150 - 2000 = 150 is accepted, although the span
             // falls just one day short of 151 years.
             f.Anfdatum.Text("01.01.2000");
             f.ratdatum1.Text("01.01.2000");
             f.Enddatum.Text("31.12.2150");
         },
         "", nullptr},
    };
    for (const Fall& fall : fälle) {
        Form92000& f = Laden92();
        Füllen(f);
        fall.Ändern(f);
        // Drops messages raised while the inputs were being changed, so that only those of
        // Eingabeprüfung are counted.
        anzeige_.Leeren();
        f.Eingabeprüfung();
        if (fall.Meldung.empty()) {
            EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name << ": " << anzeige_.Texte().front();
            EXPECT_EQ(f.Eingabefehler, 0) << fall.Name;
        } else {
            ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Name;
            EXPECT_EQ(anzeige_.Meldungen()[0].Text, fall.Meldung) << fall.Name;
            EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
            EXPECT_EQ(f.Eingabefehler, 1);
            EXPECT_EQ(QApplication::focusWidget(), fall.Fokus(f)) << fall.Name;
            EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
        }
        EXPECT_TRUE(f.ezins.isEnabled()) << "the check enables the effective rate";
        // The next case must start from a newly loaded form; a check box or text left from this
        // one would bring up a different message.
        Fenster::AlleEntladen();
    }
    // Empty amounts become "0"; no initial capital takes the instalment's date.
    Form92000& f = Laden92();
    Füllen(f);
    // A missing start date is an error only when there is capital to date. With the capital empty
    // as well, the check fills in the first instalment's date, 31.01.2005, instead of complaining.
    f.AnfVermögen.Text("");
    f.Anfdatum.Text("");
    f.Eingabeprüfung();
    EXPECT_EQ(f.Eingabefehler, 0) << anzeige_.Texte().front();
    EXPECT_EQ(f.AnfVermögen.Text(), "0");
    EXPECT_EQ(f.Anfdatum.Text(), "31.01.2005");
    for (Textfeld* t : {&f.Anzahl, &f.Delta, &f.Delta2, &f.DynAnz, &f.MaxSparrate, &f.MinSparrate})
        EXPECT_EQ(t->Text(), "0");
}

TEST_F(RenditefensterTest, SucheZeigtBeideZinssätzeUndDieKurzform) {
    Form92000& f = Laden92();
    Füllen(f);
    f.Command6.Klicken();  // "Berechnen" is tab 2
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");
    EXPECT_EQ(f.Effzinsberechnet, 1);
    const auto effektiv = ZahlLesen(f.ezins.Caption()), nominal = ZahlLesen(f.Nzins.Caption());
    ASSERT_TRUE(effektiv && nominal) << f.ezins.Caption() << " / " << f.Nzins.Caption();
    // From the comma to the end of the text there must be 6 characters: the comma itself and five
    // digits.
    EXPECT_EQ(f.ezins.Caption().size() - f.ezins.Caption().find(','), 6u) << "five decimals";
    EXPECT_EQ(f.Nzins.Caption().size() - f.Nzins.Caption().find(','), 6u);
    EXPECT_GT(*effektiv, 0);
    EXPECT_LT(*nominal, *effektiv) << "yearly crediting below the effective yield";
    // The caption is rounded to five decimals while the plan keeps the full rate, hence the
    // tolerance of 1e-5.
    EXPECT_NEAR(f.Letzterplan.Zinssatz, *nominal, 1e-5);
    // The statement ends at the target, within 8000 / 100000.
    const auto ev = ZahlLesen(f.EV.Caption());
    ASSERT_TRUE(ev) << f.EV.Caption();
    // The search stops near the target, not on it: the allowed distance is a 100000th of the
    // target, 8000 / 100000 = 0.08.
    EXPECT_NEAR(*ev, 8000, 0.08);
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), "7.000,00");
    // Interest is the final balance less the payments, about 8000 - 7000 = 1000. It is compared
    // with the balance reached, not with the target, as the two may differ by up to 0.08.
    EXPECT_NEAR(ZahlLesen(f.Geszins.Caption()).value_or(0), *ev - 7000, 0.001);
    // Kurzform without the condition record: its row stays empty at the end.
    const int n = f.Staffelzeilen;
    // The statement fills rows 1 to n - 1, the last of them with the final balance in column 4;
    // row n is the blank one. These row numbers are used below, so a wrong count ends the test
    // here.
    ASSERT_EQ(f.Grid.Rows(), n + 1);
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Anfangsvermögen");
    EXPECT_EQ(f.Grid.TextMatrix(n - 1, 4), f.EV.Caption());
    EXPECT_EQ(f.Grid.TextMatrix(n, 0), "");
    for (int r = 1; r < n; ++r) ASSERT_NE(f.Grid.TextMatrix(r, 1), "Konditionenänderung") << r;
    // Widths are in twips, 15 to the pixel: 7400 for the columns plus 20 * 15 = 300 makes 7700,
    // give or take one pixel.
    EXPECT_NEAR(f.Grid.Width(), 7400 + 20 * 15, 15) << "20 pixels beside the columns";
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Vermendzahlungen1"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Vermendzins"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Vermendzinsverrechnungstermine"));
    EXPECT_FALSE(std::filesystem::exists(Daten() / "Zinsstaffel1"));
    // Tab 2 by a click does the same.
    f.TabStrip1.Auswählen(1);
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(ZahlLesen(f.Nzins.Caption()), nominal);
}

TEST_F(RenditefensterTest, MonatsendeGleicherEffektivzinsKleinererNominalzins) {
    Form92000& f = Laden92();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    const std::string effektiv = f.ezins.Caption(), nominal = f.Nzins.Caption();
    f.TabStrip1.Auswählen(1);
    // Crediting at month's end instead of year's end. Payments and target are unchanged, so the
    // effective rate must be the same to the last digit, but interest now earns interest within
    // the year and a lower nominal rate suffices. For example, 5 % effective needs 5 % with yearly
    // crediting but only about 4.89 % with monthly.
    f.Combo4.ListIndex(0);
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.ezins.Caption(), effektiv);
    EXPECT_LT(*ZahlLesen(f.Nzins.Caption()), *ZahlLesen(nominal));
}

TEST_F(RenditefensterTest, KeineZulässigeLösungBehältDieErgebnisse) {
    Form92000& f = Laden92();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    const std::string ezins = f.ezins.Caption(), nzins = f.Nzins.Caption(), ev = f.EV.Caption();
    f.Vermendwert.Text("0");
    anzeige_.Leeren();
    // Tab 2 is already selected; selecting it again still runs the check and the search.
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(anzeige_.Texte(), std::vector<std::string>{"Es wurde keine zulässige Lösung gefunden"});
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(f.Eingabefehler, 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.ezins.Caption(), ezins);
    EXPECT_EQ(f.Nzins.Caption(), nzins);
    EXPECT_EQ(f.EV.Caption(), ev);
    // No override cursor and no open file may remain when the search ends without a result, or the
    // program would keep a busy pointer and a locked data file.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

// Amounts that overflow the plan: one message, and no figure shown.
TEST_F(RenditefensterTest, ÜberlaufZeigtKeineZahl) {
    Form92000& f = Laden92();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    const std::string ezins = f.ezins.Caption(), nzins = f.Nzins.Caption(), ev = f.EV.Caption();
    for (Textfeld* feld : {&f.Vermendwert, &f.Betrag, &f.AnfVermögen}) {
        // Resets the field spoiled in the previous round, so that only one amount is huge at a
        // time. 1e308 still fits a double, whose limit is about 1.8e308, so it reads as a number
        // and the failure comes from calculating with it.
        Füllen(f);
        feld->Text("1e308");
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(2);
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << feld->objectName().toStdString();
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
        EXPECT_EQ(f.ezins.Caption(), ezins);
        EXPECT_EQ(f.Nzins.Caption(), nzins);
        EXPECT_EQ(f.EV.Caption(), ev);
    }
}

TEST_F(RenditefensterTest, NullrenditeOhneSuche) {
    Form92000& f = Laden92();
    Füllen(f);
    // Payments come to 7000, the sum shown in the search test, so the interest is exactly 0 and
    // both rates must read zero without a rounding remainder.
    f.Vermendwert.Text("7000");  // the plain sum of all payments
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.ezins.Caption(), "0,00000");
    EXPECT_EQ(f.Nzins.Caption(), "0,00000");
    EXPECT_EQ(f.EV.Caption(), "7.000,00");
}

TEST_F(RenditefensterTest, FehlgeschlagenerSchrittEineMeldung) {
    Form92000& f = Laden92();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    const std::string nzins = f.Nzins.Caption(), ev = f.EV.Caption();
    // The condition file cannot be rebuilt: a folder with content stands there.
    std::filesystem::remove(Daten() / "Vermendzins");
    // The inner folder matters: an empty folder could be deleted like a file and the rebuild would
    // succeed, whereas one with content resists a plain delete.
    std::filesystem::create_directories(Daten() / "Vermendzins" / "x");
    // A new target, so a run that got through would change the figures; captions that stay the
    // same show that none was displayed.
    f.Vermendwert.Text("9000");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << "one message, not one per model run";
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Fehler") << "a machine failure, not an input error";
    EXPECT_NE(anzeige_.Meldungen()[0].Text.find("Vermendzins"), std::string::npos) << anzeige_.Texte()[0];
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Nzins.Caption(), nzins);
    EXPECT_EQ(f.EV.Caption(), ev);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // A text that is no number: the handler's message, once.
    std::filesystem::remove_all(Daten() / "Vermendzins");
    f.Betrag.Text("-");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
}

// ---- data sets

TEST_F(RenditefensterTest, SpeichernSchreibtEinundzwanzigWerte) {
    DatenordnerAnlegen();
    {
        // A longer layout's file: its records beyond 21 stay.
        Mandantendatei datei("Effzinsneu 10", 500);
        datei.Schreiben(22, Wert("01.07.2005"));
        datei.Schreiben(101, Wert("5"));
        datei.Schließen();
    }
    Form92000& f = Laden92();
    Füllen(f);
    f.Speichern.Klicken();
    EXPECT_TRUE(std::filesystem::exists(Daten() / "EffzinsdatenneuR 0"));
    {
        Mandantendatei datei("Effzinsneu 1", 500);
        // Typed inputs are stored as text, amounts and dates included; list positions and check
        // boxes are stored as 16-bit integers.
        EXPECT_EQ(datei.Lesen(6), Wert("8000"));
        EXPECT_EQ(datei.Lesen(9), Wert("31.12.2009"));
        EXPECT_EQ(datei.Lesen(8), Wert(std::int16_t{5}));
        EXPECT_EQ(datei.Lesen(10), Wert(std::int16_t{3}));
        EXPECT_EQ(datei.Lesen(21), Wert(std::int16_t{0}));
        EXPECT_EQ(datei.Lesen(22), Wert()) << "records 1 to 21 only";
        datei.Schließen();
    }
    // Position 9: name in record 10, inputs "Effzinsneu 10", notes "EffzinsdatenneuR 9".
    f.Combo3.ListIndex(9);
    EXPECT_EQ(f.Vermendwert.Text(), "");
    f.Combo3.setFocus();
    // Selects the old name so that the first key replaces it; otherwise "Ab" would be added to
    // "Neu / unbenannt".
    f.Combo3.lineEdit()->selectAll();
    for (char c : std::string("Ab")) QTest::keyClick(&f.Combo3, c);
    {
        Mandantenliste liste("Effzinsdatenneu");
        EXPECT_EQ(liste.Name(10), "Ab") << "renamed at every keystroke";
        EXPECT_EQ(liste.Index(), 9);
        liste.Schließen();
    }
    f.Vermendwert.Text("5000");
    f.RT.Text("Notiz");
    f.Speichern.Klicken();
    EXPECT_TRUE(std::filesystem::exists(Daten() / "EffzinsdatenneuR 9"));
    Mandantendatei datei("Effzinsneu 10", 500);
    EXPECT_EQ(datei.Lesen(6), Wert("5000"));
    // Saving writes into the existing file rather than creating it anew, so records beyond the 21
    // survive.
    EXPECT_EQ(datei.Lesen(22), Wert("01.07.2005")) << "kept";
    EXPECT_EQ(datei.Lesen(101), Wert("5"));
    datei.Schließen();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
}

TEST_F(RenditefensterTest, LadenPrüftJedenSchlitz) {
    DatenordnerAnlegen();
    {
        Mandantendatei datei("Effzinsneu 1", 500);
        datei.Schreiben(8, Wert(""));    // empty text: "Jahresende"
        datei.Schreiben(10, Wert(""));   // empty text: "PAngV2000"
        // A text without a number in it loads as "0". Like the empty texts above, it raises no
        // message.
        datei.Schreiben(15, Wert(" % "));
        datei.Schreiben(6, Wert("4711"));
        datei.Schließen();
    }
    Form92000& f = Laden92();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Combo4.Text(), "Jahresende");
    EXPECT_EQ(f.Combo5.Text(), "PAngV2000");
    EXPECT_EQ(f.Delta2.Text(), "0");
    EXPECT_EQ(f.Vermendwert.Text(), "4711");
    Fenster::AlleEntladen();
    {
        Mandantendatei datei("Effzinsneu 1", 500);
        // Unlike an empty text, a value outside its list or range counts as damage. Four are
        // planted: frequency 7, "abc" as a method, 3 for a check box and 250 as the index. Each
        // falls back to its default, and together they give a single message.
        datei.Schreiben(5, Wert(std::int16_t{7}));  // no such payment frequency
        datei.Schreiben(10, Wert("abc"));
        datei.Schreiben(21, Wert(std::int16_t{3}));
        datei.Schließen();
        Mandantenliste liste("Effzinsdatenneu");
        liste.IndexSchreiben(250);  // record 101 outside 0-99
        liste.Schließen();
    }
    Form92000& g = Laden92();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigerDatensatzText});
    EXPECT_EQ(g.Mandantenindex, 0);
    EXPECT_EQ(g.Combo1.Text(), "Monatlich");
    EXPECT_EQ(g.Combo5.Text(), "PAngV2000");
    EXPECT_EQ(g.Check5.Value(), 0);
    EXPECT_EQ(g.Vermendwert.Text(), "4711") << "the load finishes";
}

TEST_F(RenditefensterTest, LadenLöschtDenGezeigtenEffektivzins) {
    Form92000& f = Laden92();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(f.Effzinsberechnet, 1);
    f.Combo3.ListIndex(2);
    // The rate belonged to the data set shown before; the flag must drop to 0 so that it is not
    // taken for the result of the one just loaded.
    EXPECT_EQ(f.Effzinsberechnet, 0);
}

// ---- leaving

TEST_F(RenditefensterTest, EndeAbbrechenNeinJa) {
    {
        Form92000& f = Laden92();
        f.Vermendwert.Text("123");
        // Sets the reply to the coming question in advance. Cancel must keep both the window and
        // the unsaved input.
        anzeige_.Antworten({Antwort::Abbrechen});
        f.Ende_Click();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
        EXPECT_TRUE(Fenster::Geladen<Form92000>());
        EXPECT_EQ(f.Vermendwert.Text(), "123");
        anzeige_.Antworten({Antwort::Nein});
        f.Ende_Click();
        // Lets queued events finish before the window is looked up, since its unloading may not be
        // complete when Ende_Click returns.
        QCoreApplication::processEvents();
        EXPECT_FALSE(Fenster::Geladen<Form92000>());
        EXPECT_EQ(hauptfenster_, 1);
        EXPECT_FALSE(std::filesystem::exists(Daten() / "EffzinsdatenneuR 0")) << "No writes nothing";
    }
    {
        Form92000& f = Laden92();
        // The empty target shows that "123", refused with No, did not reach the file. After Yes
        // the next load must bring it back together with the notes.
        EXPECT_EQ(f.Vermendwert.Text(), "");
        f.Vermendwert.Text("123");
        f.RT.Text("Notiz");
        anzeige_.Antworten({Antwort::Ja});
        f.Ende_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Fenster::Geladen<Form92000>());
    }
    Form92000& f = Laden92();
    EXPECT_EQ(f.Vermendwert.Text(), "123");
    EXPECT_EQ(f.RT.Text(), "Notiz");
    // A save that fails says so and keeps the window.
    std::filesystem::remove(Daten() / "EffzinsdatenneuR 0");
    // A folder with content under the name of the notes file makes the save fail. Two messages
    // follow, the question and then the error, and the window stays so that the input is not lost.
    std::filesystem::create_directories(Daten() / "EffzinsdatenneuR 0" / "x");
    anzeige_.Leeren();
    anzeige_.Antworten({Antwort::Ja});
    f.Ende_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_NE(anzeige_.Meldungen()[1].Text.find(kDatensatzFehlerText), std::string::npos);
    EXPECT_TRUE(Fenster::Geladen<Form92000>());
}

TEST_F(RenditefensterTest, BefehlszeileUndRahmen) {
    // The command line decides where leaving leads: empty or the program's own file name goes back
    // to the main window, other text ends the program. Case counts, as the lower-case spelling
    // shows.
    for (const auto& [befehlszeile, hauptfenster] : std::vector<std::pair<const char*, bool>>{
             {"", true}, {"Ventrobel.exe", true}, {"ventrobel.exe", false}, {"x", false}}) {
        Anwendung::BefehlszeileSetzen(befehlszeile);
        // Both counters add up over the rounds. Reset here, exactly one of them must be 1 after
        // each exit.
        hauptfenster_ = beendet_ = 0;
        Form92000& f = Laden92();
        anzeige_.Antworten({Antwort::Nein});
        f.Ende_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(hauptfenster_, hauptfenster ? 1 : 0) << befehlszeile;
        EXPECT_EQ(beendet_, hauptfenster ? 0 : 1) << befehlszeile;
        Fenster::AlleEntladen();
    }
    // The frame asks as "Ende" does.
    Anwendung::BefehlszeileSetzen("");
    hauptfenster_ = 0;
    Form92000& f = Laden92();
    anzeige_.Leeren();
    anzeige_.Antworten({Antwort::Abbrechen});
    f.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Speichern ?"});
    EXPECT_TRUE(Fenster::Geladen<Form92000>());
    anzeige_.Antworten({Antwort::Nein});
    f.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Fenster::Geladen<Form92000>());
    EXPECT_EQ(hauptfenster_, 1);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

// ---- tab 4

TEST_F(RenditefensterTest, KurzberechnungÖffnetForm7b) {
    Form92000& g = Laden92();
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(g.TabStrip1.Ausgewählt(), 1) << "tab 1 again";
    EXPECT_EQ(g.Frame.Vorderster(), 1);
    EXPECT_TRUE(g.isVisible()) << "the yield calculator stays open";
    ASSERT_TRUE(Fenster::Geladen<Form7b>());
    Form7b& einfach = Fenster::Instanz<Form7b>();
    EXPECT_TRUE(einfach.isVisible());
    // A window still open only comes to the front: its inputs stay.
    einfach.kap.Text("1234");
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(&Fenster::Instanz<Form7b>(), &einfach);
    EXPECT_EQ(einfach.kap.Text(), "1234");
    EXPECT_EQ(g.TabStrip1.Ausgewählt(), 1);
    // The yield calculator has been visible all along, so it is hidden first; otherwise the check
    // after "Zurück" would pass even if the button did nothing.
    g.Verbergen();
    einfach.Command2.Klicken();  // "Zurück"
    EXPECT_TRUE(g.isVisible()) << "Zurück shows the yield calculator";
}

}  // namespace
}  // namespace voru::test
