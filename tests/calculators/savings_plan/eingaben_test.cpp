// The input check before a calculation and the month-end option.

#include <QApplication>
#include <functional>

#include "calculators/savings_plan/sparplan_hilfe.h"

namespace voru::test {
namespace {

using EingabeTest = SparplanTest;

// Each row damages a complete form, starts the calculation through the tab strip, and expects
// exactly one message, with the focus on the field at fault and the input page back in front.
TEST_F(EingabeTest, JedeMeldungMitIhremFeld) {
    struct Fall {
        const char* Name;
        std::function<void(Form90000&)> Ändern;
        std::string Meldung;
        // A function rather than a pointer, because each row loads its own window and the field
        // does not exist yet when the table is built.
        std::function<QWidget*(Form90000&)> Fokus;
    };
    // The first row leaves "1." in the field: a date that is only begun is reported with the same
    // words as a missing one.
    const std::vector<Fall> fälle = {
        {"no first instalment", [](Form90000& f) { f.ratdatum1.Text("1."); }, "Bitte das 1. Spardatum eingeben.",
         [](Form90000& f) { return &f.ratdatum1; }},
        {"no start date",
         [](Form90000& f) {
             f.Anfdatum.Text("");
         },
         "Bitte das Anfangsdatum eingeben", [](Form90000& f) { return &f.Anfdatum; }},
        {"no end date", [](Form90000& f) { f.Enddatum.Text(""); }, "Bitte das Enddatum eingeben",
         [](Form90000& f) { return &f.Enddatum; }},
        {"no rate", [](Form90000& f) { f.Voru.Text(""); }, "Bitte den Zinssatz eingeben",
         [](Form90000& f) { return &f.Voru; }},
        {"instalment before the start", [](Form90000& f) { f.Anfdatum.Text("01.02.2005"); },
         "Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
         [](Form90000& f) { return &f.ratdatum1; }},
        {"end on the start", [](Form90000& f) { f.Enddatum.Text("01.01.2005"); },
         "Das Enddatum muss nach dem Anfangsdatum liegen.", [](Form90000& f) { return &f.Enddatum; }},
        {"151 years", [](Form90000& f) { f.Enddatum.Text("01.01.2156"); },
         "Zwischen End- und Anfangsdatum dürfen nur bis zu 150 Jahre liegen.",
         [](Form90000& f) { return &f.Enddatum; }},
        {"no count",
         [](Form90000& f) {
             // The count matters only while Check2 is ticked. With the tick off, an empty count
             // passes and becomes "0", as GrenzenUndVorbelegungen shows.
             f.Check2.Value(1);
             f.Anzahl.Text("");
         },
         "Sie haben Dynamisierung gewählt. Die Anzahl der Zahlungen,nach denen eine Anpassung der Sparrate "
         "erfolgt, muss grösser als '0' sein.",
         [](Form90000& f) { return &f.Anzahl; }},
        {"no stages",
         [](Form90000& f) {
             f.Check2.Value(1);
             // A valid count gets the check past the previous row's message, so that it reaches
             // the number of stages, which Check3 makes compulsory.
             f.Anzahl.Text("12");
             f.Check3.Value(1);
         },
         "Sie haben Dynamisierung gewählt. Die Anzahl der Dynamisierungsstufen muss bei einer Begrenzug größer "
         "als '0' sein. ",
         [](Form90000& f) { return &f.DynAnz; }},
        {"maximum equal to the instalment",
         [](Form90000& f) {
             f.Check2.Value(1);
             f.Anzahl.Text("12");
             f.Check4.Value(1);
             // Equal to the instalment on purpose: the comparison is strict, so a maximum of 100
             // for an instalment of 100 is refused.
             f.MaxSparrate.Text("100");
         },
         "Der maximale Sparbetrag muss größer sein als der Anfangssparbetrag",
         [](Form90000& f) { return &f.MaxSparrate; }},
        {"minimum equal to the instalment",
         [](Form90000& f) {
             f.Check2.Value(1);
             f.Anzahl.Text("12");
             f.Check5.Value(1);
             // The mirror of the maximum: 100 is not smaller than 100, so equality is refused here
             // too.
             f.MinSparrate.Text("100");
         },
         "Der minimale Sparbetrag muss kleiner sein als der Anfangssparbetrag",
         [](Form90000& f) { return &f.MinSparrate; }},
        {"minimum above with only the minimum ticked",
         [](Form90000& f) {
             f.Check2.Value(1);
             f.Anzahl.Text("12");
             // Check4 stays unticked, which shows that the minimum is compared without needing a
             // maximum: 150 against an instalment of 100 is refused.
             f.Check5.Value(1);
             f.MinSparrate.Text("150");
         },
         "Der minimale Sparbetrag muss kleiner sein als der Anfangssparbetrag",
         [](Form90000& f) { return &f.MinSparrate; }},
        {"several faults: the first one", [](Form90000& f) {
             // The rate is cleared first, yet the end date is reported. The order of the checks
             // decides, not the order of the changes, and the check stops at its first finding.
             f.Voru.Text("");
             f.Enddatum.Text("");
         },
         "Bitte das Enddatum eingeben", [](Form90000& f) { return &f.Enddatum; }},
    };
    for (const Fall& fall : fälle) {
        // A new window for each row, so that no tick or emptied field carries over. The reference
        // is dead once AlleEntladen has run at the end of the pass.
        Form90000& f = Laden();
        Ausfüllen(f);
        fall.Ändern(f);
        // The detour over tab 3 comes before the messages are cleared, so that only those raised
        // by choosing tab 2 are counted.
        f.TabStrip1.Auswählen(3);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(2);
        // ASSERT instead of EXPECT, because the next lines read element 0 and would run off an
        // empty list.
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Text, fall.Meldung) << fall.Name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK") << fall.Name;
        EXPECT_EQ(f.Eingabefehler, 1) << fall.Name;
        // A refusal takes back the choice of tab 2: strip and pages both stand on 1 again, so they
        // cannot disagree.
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        EXPECT_EQ(f.Frame.Vorderster(), 1) << fall.Name;
        EXPECT_EQ(QApplication::focusWidget(), fall.Fokus(f)) << fall.Name;
        // Neither result field may show after a refusal, or a result would stand beside input that
        // was never calculated.
        EXPECT_FALSE(f.ezins.Visible() || f.Label12.Visible()) << fall.Name;
        Fenster::AlleEntladen();
    }
}

TEST_F(EingabeTest, GrenzenUndVorbelegungen) {
    struct Fall {
        const char* Anfang;
        const char* Ende;
        bool Erlaubt;
    };
    // The difference of the year numbers counts, not the time elapsed. 2150 - 2000 = 150 passes
    // although nearly 151 years lie between the dates; 2151 - 2000 = 151 fails although it is just
    // 150 years and a day.
    for (const Fall& fall : std::vector<Fall>{{"01.01.2000", "31.12.2150", true}, {"31.12.2000", "01.01.2151", false}}) {
        Form90000& f = Laden();
        Ausfüllen(f);
        f.Anfdatum.Text(fall.Anfang);
        // Start and first instalment share a day, which is allowed, so the span alone decides the
        // outcome.
        f.ratdatum1.Text(fall.Anfang);
        f.Enddatum.Text(fall.Ende);
        // Called directly, without the tab strip, so that a passing case does not go on to
        // calculate.
        f.Eingabeprüfung();
        EXPECT_EQ(f.Eingabefehler, fall.Erlaubt ? 0 : 1) << fall.Anfang << " - " << fall.Ende;
        Fenster::AlleEntladen();
    }
    // Empty amounts become "0", and a zero capital takes the instalment's date.
    anzeige_.Leeren();
    Form90000& f = Laden();
    Ausfüllen(f);
    for (Textfeld* t : {&f.AnfVermögen, &f.Betrag, &f.Anzahl, &f.Delta, &f.Delta2, &f.DynAnz, &f.MaxSparrate,
                        &f.MinSparrate})
        t->Text("");
    // Different from the instalment's date, so that the 31.01.2005 expected below can only come
    // from the check overwriting it.
    f.Anfdatum.Text("01.01.2001");
    f.Eingabeprüfung();
    EXPECT_EQ(f.Eingabefehler, 0);
    for (Textfeld* t : {&f.AnfVermögen, &f.Betrag, &f.Anzahl, &f.Delta, &f.Delta2, &f.DynAnz, &f.MaxSparrate,
                        &f.MinSparrate})
        EXPECT_EQ(t->Text(), "0");
    EXPECT_EQ(f.Anfdatum.Text(), "31.01.2005");
    // The same day for instalment and capital passes; limits without Check2 do not count.
    f.Check4.Value(1);
    f.MaxSparrate.Text("1");
    f.Eingabeprüfung();
    EXPECT_EQ(f.Eingabefehler, 0);
    // Covers both passing checks, since the messages were last cleared before this window was
    // loaded.
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

// The option is offered when the date is the last day of a month with fewer than 31 days. On a
// 31st there is nothing to choose, and on the 27.02. or 30.05. the month is not over.
TEST_F(EingabeTest, MonatsletzterAnzeigen) {
    Form90000& f = Laden();
    struct Fall {
        const char* Datum;
        bool Angeboten;
    };
    for (const Fall& fall : std::vector<Fall>{{"28.02.2005", true},
                                              {"29.02.2004", true},
                                              {"30.04.2005", true},
                                              {"31.01.2005", false},
                                              {"27.02.2005", false},
                                              {"30.05.2005", false}}) {
        // One window serves all the cases, so each starts with the option visible and ticked. This
        // also shows that hiding it clears the tick, while offering it keeps the tick.
        f.Check1.Visible(true);
        f.Check1.Value(1);
        f.ratdatum1.Text(fall.Datum);
        f.MonatsletzterAnzeigen();
        EXPECT_EQ(f.Check1.Visible(), fall.Angeboten) << fall.Datum;
        EXPECT_EQ(f.Check1.Value(), fall.Angeboten ? 1 : 0) << fall.Datum;
    }
    // Leaving the field empty leaves the option as it is.
    f.Check1.Visible(true);
    f.ratdatum1.Text("");
    // The handler for leaving the field, not MonatsletzterAnzeigen itself: it has to leave the
    // option alone when there is no date to judge.
    f.ratdatum1_LostFocus();
    EXPECT_TRUE(f.Check1.Visible());
}

}  // namespace
}  // namespace voru::test
