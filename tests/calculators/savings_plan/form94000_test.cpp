// The savings-rate and initial-capital windows: their data pages and data
// sets, the fourth tab, and the searches behind tab 2 with their outcomes.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "calculators/savings_plan/form5b.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form99000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "calculators/savings_plan/sparplansuche.h"
#include "engines/gemeinsam.h"
#include "engines/wertdatei.h"
#include "engines/zahlen.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

// These tests drive the two windows that find an unknown by trial: Form94000 the instalment,
// Form99000 the starting capital. A test opens a window, fills it through Füllen, clicks Command6
// and then reads the front page, the totals and the recorded messages. A solved search brings page
// 2 to the front, a stopped one leaves it behind. Füllen is shared by both windows, so the field
// being searched for is filled along with the others. Where several cases run in one window,
// whatever Füllen does not write has to be reset by hand.
class SuchfensterTest : public SparplanTest {
protected:
    // 1000 on 01.01.2005, monthly from 31.01.2005 to 31.12.2005 at 3 %,
    // target 3000 (the initial-capital window: 100 a month).
    static void Füllen(Sparplanfenster& f) {
        f.AnfVermögen.Text("1000");
        f.Betrag.Text("100");
        f.Anfdatum.Text("01.01.2005");
        f.ratdatum1.Text("31.01.2005");
        f.Vwert.Text("3000");
        f.Voru.Text("3");
        f.Enddatum.Text("31.12.2005");
    }
    // Compares the whole text, and findChildren also returns nested and hidden labels. A false
    // result therefore means that no label carries exactly this text, not merely that the label is
    // invisible.
    static bool HatBeschriftung(Sparplanfenster& f, const std::string& text) {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text().toStdString() == text) return true;
        return false;
    }
    // The order the Tab key visits the description's chain in.
    static void TabfolgePrüfen(Sparplanfenster& f) {
        // Qt's Tab key skips disabled and hidden widgets. Check1 is therefore enabled and shown,
        // and Check2 switched on, before the chain is walked; a skipped field would leave a gap in
        // the visited list.
        f.Check2.Value(1);
        f.Check1.setEnabled(true);
        f.Check1.setVisible(true);
        std::vector<int> erwartet;
        // The expected list is 0, 1, 2 and so on up to the length of Tabfolge, so the walk has to
        // meet the entries once and in the order of that table.
        for (std::size_t i = 0; i < f.Art().Tabfolge.size(); ++i) erwartet.push_back(static_cast<int>(i));
        const std::vector<int> besucht = TabfolgeBesucht(f);
        EXPECT_EQ(besucht, erwartet) << f.Caption();
    }
};

TEST_F(SuchfensterTest, Form94000Datenseite) {
    Form94000& f = Öffnen<Form94000>();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Caption(), "Höhe einer Sparrate beim Ratensparen");
    ASSERT_EQ(f.TabStrip1.Anzahl(), 4);
    EXPECT_EQ(f.TabStrip1.TabCaption(4), "Kurzberechnung (Einfachversion)");
    // The instalment is the unknown here, so its field is hidden, while target and initial capital
    // stay visible as inputs.
    EXPECT_FALSE(f.Betrag.Visible());
    EXPECT_TRUE(f.Vwert.Visible());
    EXPECT_TRUE(f.AnfVermögen.Visible());
    EXPECT_TRUE(HatBeschriftung(f, "Vermögensendwert"));
    EXPECT_TRUE(HatBeschriftung(f, "Veränderung des Zahlungsbetrages"));
    // HatBeschriftung needs an exact match, so this longer caption and the one before it must sit
    // on two separate labels.
    EXPECT_TRUE(HatBeschriftung(f, "Veränderung des Zahlungsbetrages jeweils"));
    EXPECT_FALSE(HatBeschriftung(f, "Höhe der Sparrate"));
    EXPECT_FALSE(HatBeschriftung(f, "Berechnen bis Datum"));
    EXPECT_EQ(f.Label18.Caption(), std::string(14, '='));
    TabfolgePrüfen(f);
}

TEST_F(SuchfensterTest, Form99000Datenseite) {
    Form99000& f = Öffnen<Form99000>();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Caption(), "Benötigtes Anfangskapital beim Ratensparen");
    EXPECT_EQ(f.TabStrip1.Anzahl(), 3) << "no simple calculator";
    // The reverse of the savings-rate window: the initial capital is the unknown and hidden, the
    // instalment is an input.
    EXPECT_FALSE(f.AnfVermögen.Visible());
    EXPECT_TRUE(f.Betrag.Visible());
    EXPECT_TRUE(f.Vwert.Visible());
    EXPECT_TRUE(HatBeschriftung(f, "Datum Anfangskapital"));
    EXPECT_FALSE(HatBeschriftung(f, "Anfangsvermögen"));
    TabfolgePrüfen(f);
}

TEST_F(SuchfensterTest, DatensätzeGetrenntUndZurück) {
    // One row per window. Slot 1 of the data file holds a different field in each, AnfVermögen in
    // one and Betrag in the other, so Schlitz1 picks the field; the lambdas for it capture nothing
    // and convert to plain function pointers.
    struct Fall {
        std::function<Sparplanfenster&()> Laden;
        const char* Liste;
        const char* Daten;
        const char* Notiz;
        Textfeld& (*Schlitz1)(Sparplanfenster&);
    };
    const std::vector<Fall> fälle = {
        {[this]() -> Sparplanfenster& { return Öffnen<Form94000>(); }, "RatenhöheA", "RatendatenACB 1",
         "RatenhöheAR 0", [](Sparplanfenster& f) -> Textfeld& { return f.AnfVermögen; }},
        {[this]() -> Sparplanfenster& { return Öffnen<Form99000>(); }, "AnfKapRaspa", "AnfKapRaspaDaten 1",
         "AnfKapRaspaR 0", [](Sparplanfenster& f) -> Textfeld& { return f.Betrag; }},
    };
    for (const Fall& fall : fälle) {
        Sparplanfenster& f = fall.Laden();
        fall.Schlitz1(f).Text("1234");
        f.Vwert.Text("56789");
        // The text in RT becomes the name of the saved set: after the click a file of that name
        // must exist, and RT must show the name again once the set is reloaded.
        f.RT.Text(fall.Liste);
        f.Speichern.Klicken();
        EXPECT_TRUE(std::filesystem::exists(Daten() / fall.Liste)) << fall.Liste;
        EXPECT_TRUE(std::filesystem::exists(Daten() / fall.Notiz)) << fall.Notiz;
        Mandantendatei datei(fall.Daten, 500);
        EXPECT_EQ(datei.Lesen(1), Wert("1234")) << fall.Daten;
        EXPECT_EQ(datei.Lesen(4), Wert("56789")) << fall.Daten;
        // The test closes its own handle before the window reads the same file again.
        datei.Schließen();
        // Both fields are emptied first, so the values found after the selection in Combo3 can
        // only come from the file.
        fall.Schlitz1(f).Text("");
        f.Vwert.Text("");
        f.Combo3.ListIndex(0);
        EXPECT_EQ(fall.Schlitz1(f).Text(), "1234") << fall.Daten;
        EXPECT_EQ(f.Vwert.Text(), "56789") << fall.Daten;
        EXPECT_EQ(f.RT.Text(), fall.Liste);
    }
    // Each window reads only its own files: the final-capital one starts empty.
    Form90000& g = Laden();
    EXPECT_EQ(g.AnfVermögen.Text(), "");
    EXPECT_EQ(g.Betrag.Text(), "");
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(SuchfensterTest, Tab4ÖffnetForm5b) {
    Form94000& f = Öffnen<Form94000>();
    f.TabStrip1.Auswählen(4);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    ASSERT_TRUE(Fenster::Geladen<Form5b>());
    Form5b& einfach = Fenster::Instanz<Form5b>();
    EXPECT_TRUE(einfach.isVisible());
    EXPECT_TRUE(f.isVisible()) << "the detailed window stays open";
    // With the detailed window hidden, its visibility after the click must be the work of
    // Command2; it was still open before and would otherwise pass unnoticed.
    f.Verbergen();
    einfach.Command2.Klicken();  // "Zurück"
    EXPECT_TRUE(f.isVisible()) << "Zurück returns to the savings-rate calculator";
}

TEST_F(SuchfensterTest, SparrateGefunden) {
    Form94000& f = Öffnen<Form94000>();
    Füllen(f);
    f.Command6.Klicken();
    // GoogleTest evaluates the streamed text only if the check fails, that is, when there is a
    // message; front() is not reached on an empty list.
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Effzinsberechnet, 1);
    EXPECT_TRUE(f.ezins.Visible());
    EXPECT_NEAR(f.Endstand, 3000, kAnnahmegrenze);
    const auto staffel = Sätze("Lösungsdatei");
    // Compared exactly, not within a tolerance: the record in the solution file and the value the
    // window reports must be the same number.
    EXPECT_EQ(staffel[2].Betrag, f.Sparrate()) << "the first instalment is the one found";
    EXPECT_EQ(f.Grid.TextMatrix(3, 2), Formatieren(f.Sparrate(), "###,#0.00"));
    // Combo5 recomputes after a solution ...
    f.ezins.Caption("");
    f.Combo5.ListIndex(0);
    EXPECT_FALSE(f.ezins.Caption().empty());
    // ... not after a data-set load followed by a run without solution.
    f.Combo3.ListIndex(1);
    Füllen(f);
    f.Check2.Value(1);
    f.Anzahl.Text("12");
    f.Check4.Value(1);
    // The limit makes the target unreachable: 1000 plus 12 instalments of 50 is 1600, and a year's
    // interest at 3 % does not close the gap to 3000.
    f.MaxSparrate.Text("50");
    const std::string ev = f.EV.Caption();
    f.Command6.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kKeineLösungText});
    EXPECT_EQ(QApplication::focusWidget(), &f.Check4);
    EXPECT_EQ(f.Eingabefehler, 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.EV.Caption(), ev) << "the totals keep the last solution";
    EXPECT_EQ(f.Sparrate(), 50) << "the last instalment tried, held at the maximum";
    EXPECT_EQ(f.Effzinsberechnet, 0);
    // The same kind of selection that recomputed the rate above must leave it hidden now, since
    // Effzinsberechnet went back to 0.
    f.Combo5.ListIndex(2);
    EXPECT_FALSE(f.ezins.Visible());
}

TEST_F(SuchfensterTest, SparrateEingabeprüfung) {
    Form94000& f = Öffnen<Form94000>();
    // Fokus is a plain pointer taken when the table is built. That works because one window serves
    // the whole test and is not unloaded between the cases.
    struct Fall {
        const char* Name;
        std::function<void(Form94000&)> Ändern;
        std::vector<std::string> Meldungen;
        QWidget* Fokus;
    };
    const std::vector<Fall> fälle = {
        {"target and initial capital empty",
         [](Form94000& g) {
             g.Vwert.Text("");
             g.AnfVermögen.Text("");
         },
         {"Die Differenz zwischen Anfangs- und Endvermögen ist für die Berechnung zu gering."}, &f.Vwert},
        {"a rate change on the start date",
         [](Form94000& g) {
             g.VoruWDAt[1]->Text("01.01.2005");
             g.Zinsbetrag[1]->Text("4");
         },
         {"Weitere Zinssätze müssen nach dem Anfangsatum 01.01.2005 liegen."}, f.VoruWDAt[1]},
        {"no solution while the limit box is hidden: the target takes the focus",
         [](Form94000& g) {
             // The first instalment lies a year after the end date: no
             // instalment counts (the kernel still gives a start).
             g.ratdatum1.Text("31.12.2006");
             g.Check4.Value(1);
             g.MaxSparrate.Text("10");
         },
         {kKeineLösungText}, &f.Vwert},
    };
    for (const Fall& fall : fälle) {
        Füllen(f);
        // Removes the solution file an earlier run may have left, so that a case does not start
        // with a foreign result.
        DateiLöschen("Lösungsdatei");
        fall.Ändern(f);
        anzeige_.Leeren();
        f.Command6.Klicken();
        EXPECT_EQ(anzeige_.Texte(), fall.Meldungen) << fall.Name;
        EXPECT_EQ(QApplication::focusWidget(), fall.Fokus) << fall.Name;
        EXPECT_EQ(f.Eingabefehler, 1) << fall.Name;
        EXPECT_NE(f.Frame.Vorderster(), 2) << fall.Name;
        // Füllen does not write the fields for rate changes. Left filled, the change on 01.01.2005
        // would raise its message in the following case too.
        f.VoruWDAt[1]->Text("");
        f.Zinsbetrag[1]->Text("");
    }
    // An empty target with an initial capital passes, as 0.
    Füllen(f);
    f.Vwert.Text("");
    anzeige_.Leeren();
    f.Command6.Klicken();
    EXPECT_EQ(f.Vwert.Text(), "0");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    // Without a target, 1000 plus interest has to be used up by 12 instalments, which takes more
    // than 83 a month and so gives a negative rate. Füllen does not reset the maximum of 10 from
    // the last case, but a negative result lies below it.
    EXPECT_LT(f.Sparrate(), 0) << "paid out to reach 0";
}

TEST_F(SuchfensterTest, KernfehlerBeendetDieSuche) {
    // The kernel fails and says so; the search stops there, with no result
    // shown after the message.
    struct Fall {
        const char* Name;
        std::function<void(Form94000&)> Ändern;
    };
    const std::vector<Fall> fälle = {
        {"the first instalment on the end date", [](Form94000& g) { g.ratdatum1.Text("31.12.2005"); }},
        {"999 % over 150 years", [](Form94000& g) { Hundertfünfzigjahre(g, "999"); }},
    };
    Form94000& f = Öffnen<Form94000>();
    for (const Fall& fall : fälle) {
        Füllen(f);
        fall.Ändern(f);
        anzeige_.Leeren();
        f.Command6.Klicken();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Name;
        EXPECT_NE(f.Frame.Vorderster(), 2) << fall.Name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        // No search has succeeded in this window yet, so an untouched total is still empty.
        EXPECT_EQ(f.EV.Caption(), "") << fall.Name;
    }
}

// Amounts beyond what the searches count in cents: one message, no result.
TEST_F(SuchfensterTest, BeträgeJenseitsDesCentbereichs) {
    Form94000& rate = Öffnen<Form94000>();
    Füllen(rate);
    // Twenty digits before the decimal point become twenty-two once the amount is counted in
    // cents.
    rate.AnfVermögen.Text("12345678901234567890");
    anzeige_.Leeren();
    rate.Command6.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_NE(rate.Frame.Vorderster(), 2);
    EXPECT_EQ(rate.EV.Caption(), "");

    Form99000& kapital = Öffnen<Form99000>();
    Füllen(kapital);
    // Here the target is the oversized amount, because this window hides the initial capital and
    // searches for it.
    kapital.Vwert.Text("1000000000000000000000");
    anzeige_.Leeren();
    kapital.Command6.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_NE(kapital.Frame.Vorderster(), 2);
    EXPECT_EQ(kapital.EV.Caption(), "");
}

TEST_F(SuchfensterTest, SchreibfehlerEineMeldung) {
    // A work file that cannot be written stops the search at its first trial.
    Form94000& f = Öffnen<Form94000>();
    Füllen(f);
    // A folder that is not empty takes the file's name: it can neither be opened for writing nor
    // removed like a file.
    std::filesystem::create_directories(Daten() / "Zinsstaffel1" / "belegt");
    f.Command6.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte().front().find("Zinsstaffel1"), std::string::npos) << anzeige_.Texte().front();
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
}

TEST_F(SuchfensterTest, AnfangskapitalGefunden) {
    Form99000& f = Öffnen<Form99000>();
    EXPECT_FALSE(f.Anfangskapital()) << "no value before the first search";
    Füllen(f);
    // Without interest the answer can be worked out by hand: 12 instalments of 150 make 1800, and
    // 14145.6 less 1800 leaves 12345.6.
    f.Voru.Text("0");
    f.Betrag.Text("150");
    f.Vwert.Text("14145,6");
    f.Command6.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    ASSERT_EQ(f.Frame.Vorderster(), 2);
    ASSERT_TRUE(f.Anfangskapital());
    EXPECT_DOUBLE_EQ(*f.Anfangskapital(), 12345.6);
    EXPECT_EQ(f.Anfdatum.Text(), "01.01.2005") << "the date is not replaced";
    const auto staffel = Sätze("Lösungsdatei");
    EXPECT_EQ(Beschnitten(staffel[1].Vorgang), "Anfangsvermögen");
    EXPECT_DOUBLE_EQ(staffel[1].Betrag, 12345.6);
    EXPECT_EQ(f.Effzinsberechnet, 1);

    // An empty instalment: 0 after the check, every instalment record 0.
    f.Betrag.Text("");
    f.Voru.Text("3");
    f.Command6.Klicken();
    EXPECT_EQ(f.Betrag.Text(), "0");
    ASSERT_EQ(f.Frame.Vorderster(), 2);
    for (const Staffelsatz& s : Sätze("Lösungsdatei")) {
        // The initial capital is stored as a payment record as well, so it is told apart by its
        // text; the remaining payment records are the instalments.
        if (s.Satzart == kSatzartZahlung && Beschnitten(s.Vorgang) != "Anfangsvermögen") {
            EXPECT_EQ(s.Betrag, 0);
        }
    }
    EXPECT_NEAR(f.Endstand, 14145.6, kAnnahmegrenze);
}

}  // namespace
}  // namespace voru::test
