// The secant search of the savings-rate and initial-capital calculators: its
// start points, the limit rule, the stop and acceptance rules on made-up
// balances, then both searches over real statement runs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calculators/savings_plan/sparplansuche.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/sparkerne.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/zufall.h"
#include "hilfe/skript_anzeige.h"

namespace voru::test {
namespace {

using Art = Suchergebnis::Art;

// Caps a trial value at max and passes smaller ones through, so 500 under a cap of 100 becomes
// 100. The lambda copies max, so the returned function stays valid after the call.
Begrenzung Höchstens(double max) {
    return [max](double x) { return std::min(x, max); };
}
Begrenzung Mindestens(double min) {
    return [min](double x) { return std::max(x, min); };
}

// The second start point has to differ from the first, or the secant has no slope. The cases pin
// the order of fallbacks: 0,9 × x0 held to the limit, then without the limit if that gives x0
// again, then x0 + 1 if both are still equal. An empty limit holds nothing.
TEST(Sparplansuche, ZweiterPunkt) {
    struct Fall {
        const char* Name;
        double x0;
        Begrenzung Grenze;
        double x1;
    };
    const std::vector<Fall> fälle = {
        {"0,9 × x0", 200, {}, 180},
        {"the maximum holds x0, not 0,9 × x0", 100, Höchstens(100), 90},
        {"the minimum holds 0,9 × x0 at x0: taken without it", 100, Mindestens(100), 90},
        {"0,9 × 0 is 0: one more", 0, {}, 1},
        {"0 held at a minimum of 0", 0, Mindestens(0), 1},
    };
    for (const Fall& f : fälle) EXPECT_DOUBLE_EQ(ZweiterPunkt(f.x0, f.Grenze), f.x1) << f.Name;
}

// Two switches decide whether a limit counts: the dynamisation as a whole and the limit's own box.
// The last check leaves MaxSparrate at 100 but clears its box, and 500 passes through.
TEST(Sparplansuche, GrenzenNurMitDynamisierung) {
    Dynamisierung d;
    d.Höchstbegrenzung = d.Mindestbegrenzung = true;
    d.MaxSparrate = 100;
    d.MinSparrate = 50;
    EXPECT_EQ(Sparratengrenze(d, 500), 500) << "boxes ticked while the dynamisation is off";
    d.Ein = true;
    EXPECT_EQ(Sparratengrenze(d, 500), 100);
    EXPECT_EQ(Sparratengrenze(d, 10), 50);
    EXPECT_EQ(Sparratengrenze(d, 70), 70);
    d.Höchstbegrenzung = false;
    EXPECT_EQ(Sparratengrenze(d, 500), 500);
}

// A balance given cent by cent: 19 per cent around cent 53, whose residual
// is `rest`; single cents may be moved.
struct Centplan {
    // Residual at cent 53, by default just beyond the tolerance of 5. With 19 per cent, cent 52 is
    // then off by -13,99 and cent 54 by 24,01, so 53 is the nearest cent without reaching the
    // tolerance.
    double Rest = 5.01;
    // Pairs of a cent and the residual it gets in place of the one on the line.
    std::vector<std::pair<long, double>> Ausnahmen;
    double operator()(double x) const {
        // Rounded to a whole cent because x * 100 can miss the integer by a floating-point error,
        // and the exceptions are matched with ==.
        const long c = std::lround(x * 100);
        for (const auto& [cent, r] : Ausnahmen)
            if (cent == c) return 1000 + r;
        return 1000 + 19 * (x * 100 - 53) + Rest;
    }
};

// Each made-up balance aims at 1000 and reaches one exit of the search. In the walk case cent 52
// is off by 3, already within the tolerance, yet the search moves on to cent 51, which is off by
// 2; cent 50 is off by 51,99 and ends the walk. At the held maximum the steps towards cent 53 are
// cut back to 0,40 until two points have the same residual and no slope is left.
TEST(Sparplansuche, AnnahmeUndAbbruch) {
    struct Fall {
        const char* Name;
        std::function<std::optional<double>(double)> Stand;
        double x0, x1;
        Begrenzung Grenze;
        Art Ausgang;
        double Wert;
    };
    // Captures by copy, since the returned function is used long after steigung and versatz have
    // gone out of scope.
    const auto linear = [](double steigung, double versatz) {
        return [=](double x) -> std::optional<double> { return steigung * x + versatz; };
    };
    const auto cents = [](Centplan p) { return [p](double x) -> std::optional<double> { return p(x); }; };
    const std::vector<Fall> fälle = {
        {"4,99 off at the converged cent: accepted", linear(1000, -4.99), 1, 0.9, {}, Art::Lösung, 1.00},
        {"5,01 off, both neighbours farther: that cent", cents({5.01, {}}), 0.50, 0.60, {}, Art::Lösung, 0.53},
        {"5,01 off, the cent below nearer: moved there", cents({5.01, {{52, -1}}}), 0.50, 0.60, {}, Art::Lösung,
         0.52},
        {"the walk goes on while a neighbour is nearer", cents({5.01, {{52, -3}, {51, 2}}}), 0.50, 0.60, {},
         Art::Lösung, 0.51},
        {"equal residuals at a held maximum", cents({5.01, {}}), 0.40, 0.36, Höchstens(0.40), Art::KeineLösung,
         0.40},
        {"the same balance for every value", linear(0, 500), 1, 0.9, {}, Art::KeineLösung, 0.9},
        {"equal start points: the second one more", linear(2, 0), 0, 0, {}, Art::Lösung, 500},
        {"a balance that turns away from the target", cents({5.01, {{52, 1000}}}), 0.50, 0.60, {},
         Art::KeineLösung, 0.52},
    };
    for (const Fall& f : fälle) {
        int läufe = 0;
        // Counts the calls independently of the search, so that its own Versuche can be checked
        // against them.
        const Versuch versuch = [&](double x) {
            ++läufe;
            return f.Stand(x);
        };
        const Sekantenergebnis e = Sekantensuche(versuch, 1000, f.x0, f.x1, f.Grenze);
        EXPECT_EQ(e.Ausgang, f.Ausgang) << f.Name;
        EXPECT_NEAR(e.Wert, f.Wert, 1e-9) << f.Name;
        EXPECT_EQ(e.Versuche, läufe) << f.Name;
        // The value returned is the last one run: its statement is in the files.
        if (!std::isnan(e.Abweichung)) {
            // Asks Stand directly, not through versuch, so the count stays as it was. The balances
            // depend on x alone, so a second call gives the same number. A search that reports NaN
            // as its residual has none to compare.
            EXPECT_DOUBLE_EQ(*f.Stand(e.Wert) - 1000, e.Abweichung) << f.Name;
        }
    }
}

TEST(Sparplansuche, DieSchrankeBeendetJedeSuche) {
    // The secant runs away from the root of a cube root: it neither converges
    // nor fails.
    int läufe = 0;
    const Versuch versuch = [&](double x) -> std::optional<double> {
        ++läufe;
        // Near a cube root's zero a tangent step from distance d lands at -2d on the other side,
        // so steps of this kind overshoot further each time instead of closing in.
        return 1000 + 100 * std::cbrt(x - 5);
    };
    const Sekantenergebnis e = Sekantensuche(versuch, 1000, 1, 2);
    EXPECT_EQ(e.Ausgang, Art::KeineLösung);
    // The two start points are run before the first secant step and do not count towards the limit
    // on steps.
    EXPECT_EQ(läufe, 2 + kHöchsteSekantenschritte);
}

TEST(Sparplansuche, VerweigerungEndetSofort) {
    int läufe = 0;
    const Versuch versuch = [&](double x) -> std::optional<double> {
        // The starts 1 and 2 succeed; the refusal comes on the first secant step. An empty result
        // stands for a refused run, which is not the same as a balance of 0.
        if (++läufe == 3) return std::nullopt;
        return x;
    };
    const Sekantenergebnis e = Sekantensuche(versuch, 1000, 1, 2);
    EXPECT_EQ(e.Ausgang, Art::Verweigert);
    // The refused trial is the last one: a count of 4 would mean that the search went on after it.
    EXPECT_EQ(läufe, 3);
}

// ---- over real statement runs ------------------------------------------------------

class SuchlaufTest : public ArbeitsordnerTest {
protected:
    // 1000 on 01.01.2005, monthly from 31.01.2005 to 31.12.2005 at 3 %,
    // yearly crediting, target 3000.
    static Sparplan Plan() {
        // The instalment, the payment interval and the crediting period stay at the defaults of
        // Sparplan; a test that depends on another value sets it itself.
        Sparplan p;
        p.Anfangsvermögen = 1000;
        p.Anfdatum = "01.01.2005";
        p.Ratdatum = "31.01.2005";
        p.Enddatum = "31.12.2005";
        p.Zinssatz = 3;
        p.Zielwert = 3000;
        return p;
    }
    // Every trial's value, and the run.
    Auswertung Aufzeichnen(double Sparplan::*wert) {
        // The member pointer selects the field that the search varies, so one recorder serves both
        // searches. The value is stored before the run, so a trial that throws is recorded too.
        // The function holds this and must not outlive the fixture.
        return [this, wert](const Sparplan& p) {
            versuche_.push_back(p.*wert);
            return Rechendurchlauf(p);
        };
    }
    // Signed residual of a plan: positive when the balance ends above the target. It makes a fresh
    // run, which replaces the work files, so anything needed from the earlier statement has to be
    // read first. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static double Rest(const Sparplan& p) {
        EXPECT_EQ(Rechendurchlauf(p), Laufergebnis::Fertig);
        return Endkontostand() - p.Zielwert;
    }
    SkriptAnzeige anzeige_;
    // Trial values in the order tried, repeats included. Tests with several cases clear it before
    // each search.
    std::vector<double> versuche_;
};

TEST_F(SuchlaufTest, SparrateStartpunkteUndGrenzen) {
    // A missing start value becomes 0 and fails the next check instead of being dereferenced. That
    // check also makes sure that the maximum of 100 used below really lies under the start.
    const double kern = Sparratenstart(Plan()).value_or(0);
    ASSERT_GT(kern, 100);
    struct Fall {
        const char* Name;
        std::function<void(Sparplan&)> Ändern;
        double x0, x1;
        Art Ausgang;
    };
    const std::vector<Fall> fälle = {
        {"the kernel's start", [](Sparplan&) {}, kern, 0.9 * kern, Art::Lösung},
        {"a maximum below the start",
         [](Sparplan& p) {
             // Twelve instalments of at most 100 on top of 1000 give about 2200 plus interest, so
             // 3000 is out of reach.
             p.Dyn.Ein = p.Dyn.Höchstbegrenzung = true;
             p.Dyn.Anzahl = 12;
             p.Dyn.MaxSparrate = 100;
         },
         100, 90, Art::KeineLösung},
        {"a minimum above the start",
         [](Sparplan& p) {
             // Twelve instalments of at least 200 already give 3400, above the target. The second
             // start of 180 lies below the minimum because holding it would give 200 again.
             p.Dyn.Ein = p.Dyn.Mindestbegrenzung = true;
             p.Dyn.Anzahl = 12;
             p.Dyn.MinSparrate = 200;
         },
         200, 180, Art::KeineLösung},
        {"a minimum below the instalment needed",
         [kern](Sparplan& p) {
             p.Dyn.Ein = p.Dyn.Mindestbegrenzung = true;
             p.Dyn.Anzahl = 12;
             // Half the start value lies below 0,9 × kern too, so neither start point is moved by
             // the limit.
             p.Dyn.MinSparrate = 0.5 * kern;
         },
         kern, 0.9 * kern, Art::Lösung},
        {"limits while the dynamisation is off",
         [](Sparplan& p) {
             // Both limits lie below the start value and would change it if they counted; the
             // expected points are the unlimited ones.
             p.Dyn.Höchstbegrenzung = p.Dyn.Mindestbegrenzung = true;
             p.Dyn.MaxSparrate = 100;
             p.Dyn.MinSparrate = 90;
         },
         kern, 0.9 * kern, Art::Lösung},
    };
    for (const Fall& f : fälle) {
        versuche_.clear();
        Sparplan plan = Plan();
        f.Ändern(plan);
        const Suchergebnis e = Sparratensuche(plan, Aufzeichnen(&Sparplan::Sparrate), kLösungsdatei);
        // Two start points and at least one step. It is an ASSERT because the next lines index
        // into the vector.
        ASSERT_GE(versuche_.size(), 3u) << f.Name;
        EXPECT_DOUBLE_EQ(versuche_[0], f.x0) << f.Name;
        EXPECT_DOUBLE_EQ(versuche_[1], f.x1) << f.Name;
        EXPECT_EQ(e.Ausgang, f.Ausgang) << f.Name << " " << testing::PrintToString(versuche_);
        EXPECT_EQ(plan.Sparrate, versuche_.back()) << f.Name << ": the last value tried stays";
        if (f.Ausgang == Art::Lösung) {
            EXPECT_LE(std::abs(Rest(plan)), kAnnahmegrenze) << f.Name;
        }
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(SuchlaufTest, NullProzent) {
    // The kernel takes 0,1 %, the statements 0 %: twelve instalments make up
    // target less the initial capital exactly.
    Sparplan plan = Plan();
    // Only the statement rate is set to 0; the kernel below is called with the 0,1 % that the
    // search is expected to put in its place.
    plan.Zinssatz = 0;
    // From 31.01. to 31.12. are eleven months of 30 days, hence 0 years and 330 days.
    std::int16_t jahre = 0, tage = 330;
    ZahlOderText voru(0.1);
    double kern = 0;
    ASSERT_TRUE(SparrateRatensparen(jahre, tage, voru, 12, ZahlOderText(1000.0), 1, ZahlOderText(3000.0), kern));
    const Suchergebnis e = Sparratensuche(plan, Aufzeichnen(&Sparplan::Sparrate), kLösungsdatei);
    EXPECT_EQ(e.Ausgang, Art::Lösung);
    EXPECT_DOUBLE_EQ(versuche_.front(), kern);
    // 2000 / 12 is 166,666…, and the nearest cent, 166,67, lies 0,0033 away. Half a cent of
    // tolerance therefore admits the correctly rounded answer and no other cent.
    EXPECT_NEAR(plan.Sparrate, 2000.0 / 12, 0.005);
}

// The start value is computed before the first trial, so a failure there must leave the search by
// exception with no statement written.
TEST_F(SuchlaufTest, KernFehlerBeendetDieSuche) {
    struct Fall {
        const char* Name;
        std::function<void(Sparplan&)> Ändern;
    };
    const std::vector<Fall> fälle = {
        // No time between the first instalment and the end date.
        {"the first instalment on the end date", [](Sparplan& p) { p.Ratdatum = p.Enddatum; }},
        // The kernel's compounding overflows.
        {"999 % over 150 years",
         [](Sparplan& p) {
             p.Anfdatum = p.Ratdatum = "01.01.2000";
             p.Enddatum = "31.12.2149";
             p.Zinssatz = 999;
             // Zinssatz feeds the statements and Voru the kernel, so both are set for the overflow
             // to happen in the kernel.
             p.Voru = 999;
         }},
    };
    for (const Fall& f : fälle) {
        versuche_.clear();
        Sparplan plan = Plan();
        f.Ändern(plan);
        // The check below expects exactly one text, so the message of the previous case has to go
        // first.
        anzeige_.Leeren();
        try {
            Sparratensuche(plan, Aufzeichnen(&Sparplan::Sparrate), kLösungsdatei);
            ADD_FAILURE() << f.Name << ": no failure";
        } catch (const Laufzeitfehler& e) {
            EXPECT_TRUE(e.Gemeldet) << f.Name << ": the kernel's message is the only one";
        }
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << f.Name;
        EXPECT_TRUE(versuche_.empty()) << f.Name << ": no statement run";
    }
}

TEST_F(SuchlaufTest, KernNimmtDenZinsDesFeldes) {
    // 1,8 % as typed, not its 32-bit value 1,7999999523: over 150 years and
    // a large target the two kernels differ in the cent.
    Sparplan plan = Plan();
    plan.Anfdatum = plan.Ratdatum = "01.01.2000";
    plan.Enddatum = "31.12.2149";
    plan.Zinssatz = 1.8f;
    plan.Voru = 1.8;
    plan.Zielwert = 1e12;
    const auto kern = [&](double zins) {
        // 01.01.2000 to 31.12.2149 in months of 30 days: 149 years, then eleven months and 29
        // days, which makes 359 days.
        std::int16_t jahre = 149, tage = 359;
        ZahlOderText voru(zins);
        double rate = 0;
        EXPECT_TRUE(SparrateRatensparen(jahre, tage, voru, 12, ZahlOderText(1000.0), 1, ZahlOderText(1e12), rate));
        return rate;
    };
    // Guards the test itself: if both rates gave the same instalment, the comparison after it
    // would pass whichever one the search used.
    ASSERT_NE(kern(1.8), kern(static_cast<double>(1.8f)));
    EXPECT_EQ(Sparratenstart(plan), kern(1.8));
}

// The searches count in cents: a target, a trial value or a balance beyond
// that range is an overflow, never a count that wraps round.
TEST(Sparplansuche, JenseitsDesCentbereichsIstÜberlauf) {
    const auto linear = [](double steigung, double versatz) {
        return [=](double x) -> std::optional<double> { return steigung * x + versatz; };
    };
    struct Fall {
        const char* Name;
        Versuch Stand;
        double Ziel;
    };
    const std::vector<Fall> fälle = {
        {"a target of 1e21", linear(1.03, 0), 1e21},
        {"a step to 1e18", linear(1e-15, 0), 1000},
        {"a balance that is no number", linear(NAN, 0), 1000},
        {"an infinite balance", linear(INFINITY, 0), 1000},
    };
    for (const Fall& f : fälle) {
        try {
            // With the slope 1e-15 the starts 0 and 1000 give balances of 0 and 1e-12, which puts
            // the root at 1000 / 1e-15 = 1e18, or 1e20 cents. A signed 64-bit count ends near
            // 9,22e18.
            Sekantensuche(f.Stand, f.Ziel, 0, 1000);
            ADD_FAILURE() << f.Name << ": no failure";
        } catch (const Laufzeitfehler& e) {
            EXPECT_EQ(e.Art, Fehlerart::Überlauf) << f.Name;
            // Unlike a kernel failure, nothing has been shown yet when this one is thrown, so the
            // flag has to stay false or the user would see no message.
            EXPECT_FALSE(e.Gemeldet) << f.Name << ": the trap shows the one message";
        }
    }
    // The edges of the range: 9,2e16 makes 9,2e18 cents and just fits into 64 bits, 9,3e16 does
    // not. Out of range and NaN come back as an empty result.
    EXPECT_EQ(Centbetrag(9.2e16), 9200000000000000000LL);
    EXPECT_FALSE(Centbetrag(9.3e16));
    EXPECT_FALSE(Centbetrag(-9.3e16));
    EXPECT_FALSE(Centbetrag(NAN));
    // -0,005 is -0,5 cents; half up goes towards plus infinity and gives 0, where rounding away
    // from zero would give -1.
    EXPECT_EQ(Centbetrag(-0.005), 0) << "half up, as Runden";
}

TEST_F(SuchlaufTest, Anfangskapital) {
    struct Fall {
        const char* Name;
        float Zins;
        double Rate;
        double Ziel;
        std::function<void(const Sparplan&)> Prüfen;
    };
    const std::vector<Fall> fälle = {
        {"0 %: the first step finds it, the second confirms", 0, 150, 14145.60,
         [this](const Sparplan& p) {
             // At 0 % the twelve instalments add 1800, so the answer is 14145,60 - 1800 =
             // 12345,60. The balance is a straight line in the capital, so the first step from the
             // starts 0 and 1000 hits it exactly.
             EXPECT_EQ(versuche_, (std::vector<double>{0, 1000, 12345.60, 12345.60}));
             EXPECT_DOUBLE_EQ(p.Anfangsvermögen, 12345.60);
         }},
        {"a target below what the instalments reach", 3, 150, 1000,
         [](const Sparplan& p) { EXPECT_LT(p.Anfangsvermögen, -700); }},
        {"no instalment", 3, 0, 3000,
         [](const Sparplan& p) { EXPECT_NEAR(p.Anfangsvermögen, 3000 / 1.03, 3); }},
        {"a target of 0", 3, 150, 0, [](const Sparplan& p) { EXPECT_LT(p.Anfangsvermögen, -1700); }},
    };
    for (const Fall& f : fälle) {
        versuche_.clear();
        Sparplan plan = Plan();
        plan.Anfangsvermögen = 0;
        plan.Zinssatz = f.Zins;
        plan.Sparrate = f.Rate;
        plan.Zielwert = f.Ziel;
        const Suchergebnis e = Anfangskapitalsuche(plan, Aufzeichnen(&Sparplan::Anfangsvermögen), kLösungsdatei);
        EXPECT_EQ(e.Ausgang, Art::Lösung) << f.Name;
        EXPECT_EQ(versuche_.back(), plan.Anfangsvermögen) << f.Name;
        // Rest calls the run directly and not through the recorder, so versuche_ still holds just
        // the search's trials when Prüfen reads it.
        EXPECT_LE(std::abs(Rest(plan)), kAnnahmegrenze) << f.Name;
        f.Prüfen(plan);
    }
}

// Generated plans with a target that a known value reaches: every one has
// its answer, which both searches must find.
TEST_F(SuchlaufTest, JederErreichbareZielwertWirdGefunden) {
    // The fixed seed makes every run draw the same plans, so a case number in a failure message
    // can be reproduced. An added or moved draw changes all plans after it.
    Zufall ziehen(2024u);
    const int intervalle[] = {1, 2, 3, 6, 12};
    int ohne = 0;
    for (int fall = 0; fall < 80; ++fall) {
        const bool rate = fall % 2 == 0;  // the savings-rate search, else the initial capital
        Sparplan p = Plan();
        p.Anfdatum = "01.03.2004";
        p.Ratdatum = fall % 3 ? "31.03.2004" : "15.04.2004";
        // Every eighth plan may last up to 480 months, the others up to 120. Those long plans have
        // even numbers and so all go to the savings-rate search.
        p.Enddatum = DatumText(MonateAddieren(*DatumLesen(p.Anfdatum), static_cast<int>(ziehen(3, fall % 8 ? 120 : 480))));
        p.Zahlungsintervall = intervalle[fall % 5];
        p.Zinsverrechnung = fall % 6;
        p.Verzinsungsmethode = static_cast<std::int16_t>(fall % 5);
        p.Zinssatz = static_cast<float>(fall % 9 == 0 ? 0 : ziehen(0.5, 12));
        p.Voru = p.Zinssatz;
        if (fall % 4 == 1) p.Änderungen = {{"01.01.2006", static_cast<float>(ziehen(0, 10))}};
        p.Anfangsvermögen = std::round(ziehen(-2000, 30000));
        // Rounded to whole cents, because the search tries cents: the value behind the target must
        // be one that it can hit.
        p.Sparrate = std::round(ziehen(-50, 1500) * 100) / 100;
        if (fall % 3 == 0) {
            Dynamisierung& d = p.Dyn;
            d.Ein = true;
            d.Anzahl = 12;
            d.Delta = ziehen(-5, 10);
            d.Delta2 = std::round(ziehen(0, 20));
            d.Höchstbegrenzung = fall % 2 == 0;
            // At least 1,2 times the instalment plus 10, so the maximum always lies above the
            // known starting instalment and cannot cut it off.
            d.MaxSparrate = std::round(std::abs(p.Sparrate) * ziehen(1.2, 3) + 10);
            d.Mindestbegrenzung = fall % 5 == 0;
            d.MinSparrate = -std::round(ziehen(0, 100));
        }
        ASSERT_EQ(Rechendurchlauf(p), Laufergebnis::Fertig);
        // The balance of a known plan becomes the target, which is what guarantees that an answer
        // exists.
        p.Zielwert = Endkontostand();
        // The search writes into its plan, so it gets a copy; p keeps the known value for the
        // failure message.
        Sparplan suche = p;
        suche.Sparrate = rate ? 0 : p.Sparrate;
        suche.Anfangsvermögen = rate ? p.Anfangsvermögen : 0;
        const Suchergebnis e = rate ? Sparratensuche(suche, Aufzeichnen(&Sparplan::Sparrate), kLösungsdatei)
                                    : Anfangskapitalsuche(suche, Aufzeichnen(&Sparplan::Anfangsvermögen), kLösungsdatei);
        const bool gefunden = e.Ausgang == Art::Lösung;
        if (!gefunden) ++ohne;
        EXPECT_TRUE(gefunden) << "Fall " << fall << (rate ? ": Sparrate " : ": Anfangskapital ")
                              << (rate ? p.Sparrate : p.Anfangsvermögen) << ", Ziel " << p.Zielwert << ", bis "
                              << p.Enddatum << ", " << p.Zinssatz << " %";
        if (gefunden) {
            // Within 5 of the target, or (a cent of a long plan moves its
            // balance by more) no neighbouring cent nearer.
            double Sparplan::*wert = rate ? &Sparplan::Sparrate : &Sparplan::Anfangsvermögen;
            // Read from the files that the search's last trial left, without a new run. It has to
            // come before the neighbours are tried, since Rest overwrites them.
            const double rest = std::abs(Endkontostand() - p.Zielwert);
            if (rest > kAnnahmegrenze) {
                for (double d : {-0.01, 0.01}) {
                    Sparplan nachbar = suche;
                    nachbar.*wert += d;
                    EXPECT_GE(std::abs(Rest(nachbar)), rest) << "Fall " << fall << " " << d;
                }
            }
        }
    }
    EXPECT_EQ(ohne, 0);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

// 150 years of monthly instalments with monthly crediting: a cent of
// instalment moves the balance by far more than the tolerance.
TEST_F(SuchlaufTest, Hundertfünfzigjahre) {
    // At 8 % credited monthly, 150 years multiply a deposit by about 156000, and one cent more in
    // each instalment adds roughly 230000 to the balance. The nearest cent is then the best answer
    // there is.
    for (float zins : {8.0f, 9.0f}) {
        Sparplan plan = Plan();
        plan.Anfangsvermögen = 0;
        plan.Anfdatum = "01.01.2000";
        plan.Ratdatum = "01.01.2000";
        plan.Enddatum = "31.12.2149";
        plan.Zinsverrechnung = 0;
        plan.Zinssatz = zins;
        plan.Zielwert = 1e9;
        const Suchergebnis e = Sparratensuche(plan, Aufzeichnen(&Sparplan::Sparrate), kLösungsdatei);
        ASSERT_EQ(e.Ausgang, Art::Lösung) << zins;
        Sparplan nachbar = plan;
        const double rest = std::abs(Rest(plan));
        EXPECT_GT(rest, kAnnahmegrenze) << zins << ": no cent reaches the tolerance";
        for (double d : {-0.01, 0.01}) {
            // Set from plan each time, so the second neighbour is one cent above the answer and
            // not back on it.
            nachbar.Sparrate = plan.Sparrate + d;
            EXPECT_GE(std::abs(Rest(nachbar)), rest) << zins << " " << d;
        }
    }
}

// Over the runs of one calculation a search tries the same values as over
// single runs and finds the same answer; a value tried again costs no
// statement run, and the work files end byte for byte as a single run of the
// answer leaves them.
TEST_F(SuchlaufTest, WiederholteWerteKostenKeinenLauf) {
    struct Fall {
        const char* Name;
        double Sparplan::*Wert;
        Sparplan Plan;
    };
    std::vector<Fall> fälle;
    {
        Sparplan p = Plan();
        p.Anfangsvermögen = 0;
        p.Zinssatz = 0;
        p.Sparrate = 150;
        p.Zielwert = 14145.60;
        fälle.push_back({"the last step confirms the value before", &Sparplan::Anfangsvermögen, p});
        p = Plan();
        p.Anfangsvermögen = 0;
        p.Anfdatum = p.Ratdatum = "01.01.2000";
        p.Enddatum = "31.12.2149";
        p.Zinsverrechnung = 0;
        p.Zinssatz = 8;
        p.Zielwert = 1e9;
        fälle.push_back({"the cent walk comes back", &Sparplan::Sparrate, p});
    }
    // Takes the case by value: the search changes the plan it is given, and the second search must
    // start from the same plan as the first.
    const auto suchen = [](Fall f, const Auswertung& auswerten) {
        return f.Wert == &Sparplan::Sparrate ? Sparratensuche(f.Plan, auswerten, kLösungsdatei).Ausgang
                                             : Anfangskapitalsuche(f.Plan, auswerten, kLösungsdatei).Ausgang;
    };
    for (const Fall& f : fälle) {
        versuche_.clear();
        const Art einzeln = suchen(f, Aufzeichnen(f.Wert));
        const std::vector<double> folge = versuche_;
        versuche_.clear();
        Staffellauf lauf;
        // The counter runs across the whole program, so only the difference from here on belongs
        // to the shared run.
        const long vorher = Staffelläufe();
        const Art gemeinsam = suchen(f, [&](const Sparplan& p) {
            versuche_.push_back(p.*f.Wert);
            return lauf(p);
        });
        EXPECT_EQ(gemeinsam, einzeln) << f.Name;
        EXPECT_EQ(versuche_, folge) << f.Name;
        const std::set<double> werte(folge.begin(), folge.end());
        // Without a repeated value the count below would prove nothing about reuse.
        ASSERT_LT(werte.size(), folge.size()) << f.Name << ": a value comes again";
        // In the first case the trials are 0, 1000, 12345,60 and 12345,60: four trials, three
        // distinct values, three statement runs.
        EXPECT_EQ(Staffelläufe() - vorher, static_cast<long>(werte.size())) << f.Name;
        std::vector<std::string> dateien;
        // Taken before the single run below, which writes the same four files again.
        for (const char* d : {kZahlungsdatei, kZinsdatei, kTermindatei, kLösungsdatei}) dateien.push_back(DateiInhalt(d));
        Sparplan antwort = f.Plan;
        // A search ends on the value it returns, so the last trial is the answer, and f.Plan is
        // still as it was before both searches.
        antwort.*f.Wert = folge.back();
        ASSERT_EQ(Rechendurchlauf(antwort), Laufergebnis::Fertig);
        std::size_t i = 0;
        // Same order of files as in the loop that filled dateien, because i pairs them by
        // position.
        for (const char* d : {kZahlungsdatei, kZinsdatei, kTermindatei, kLösungsdatei})
            EXPECT_EQ(DateiInhalt(d), dateien[i++]) << f.Name << ": " << d;
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

}  // namespace
}  // namespace voru::test
