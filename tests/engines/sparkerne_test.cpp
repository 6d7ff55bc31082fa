/*
 * Checks four savings-plan kernels that solve one plan for its final capital, instalment, duration
 * or yield, with fixed sums and by feeding results back into the final-capital kernel. The kernels
 * also write to their inputs: an interest rate goes in as a percentage and comes back as a
 * fraction, days may be carried into years, and the two search kernels leave their last evaluation
 * in the target. The tests therefore work on fresh copies or set the variables again before the
 * next call. A failed call returns false, shows one message and leaves the result variable alone,
 * though inputs may already have changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engines/sparkerne.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {
// The tests expect this one text for every kind of failure, so a kernel that words a single case
// differently breaks them.
const std::string kFehlertext =
    "Bitte überprüfen Sie Ihre Angaben. Diese sind offenbar unvollständig oder nicht in sich "
    "schlüssig und lassen daher die gewünschte Berechnung nicht zu.";

// Runs the final-capital kernel on by-value copies, so what it writes back never reaches the
// caller. The other tests use it to check a found instalment, duration or yield. The rate is
// expected as a percentage, not as the fraction the kernels hand back.
double Endkapital(ZahlOderText rate, std::int16_t jahre, std::int16_t tage, ZahlOderText voru,
                  std::int16_t m, ZahlOderText k0, std::int16_t w) {
    // If the kernel fails, the expectation below is recorded and -1 comes back, which no
    // comparison in these tests accepts.
    double ergebnis = -1;
    EXPECT_TRUE(EndkapitalRatensparen(rate, jahre, tage, voru, m, k0, w, ergebnis));
    return ergebnis;
}
}  // namespace

// Covers success only: each row checks the result, the carried duration and the rate turned into a
// fraction, and the message list has to stay empty.
TEST(EndkapitalRatensparen, Werte) {
    struct Fall {
        ZahlOderText rate;
        std::int16_t jahre, tage;
        ZahlOderText voru;
        std::int16_t m;
        ZahlOderText k0;
        std::int16_t w;
        double erwartet;
        // Duration expected after the call. Full blocks of 360 days become years: 1 year and 720
        // days end as 3 years and 0 days, 0 and 400 as 1 and 40.
        std::int16_t jahreDanach, tageDanach;
    };
    // Interest is simple within a year. Twelve payments of 100 at 12 % earn 78 when paid at the
    // start of each month (78 month-shares of 1) and 66 at the end, hence 1278 and 1266. For 400
    // days the 1266 grows over 40 days to 1282.88, and one more payment with 10 days of interest
    // adds 100.33, which makes 1383.21. The last row compounds 1278 over three years.
    const Fall fälle[] = {
        {100, 1, 0, 12, 12, 0, 1, 1278.00, 1, 0},
        {100, 1, 0, 12, 12, 0, 2, 1266.00, 1, 0},
        {100, 0, 180, 12, 12, 1000, 2, 1675.00, 0, 180},
        {100, 0, 180, 12, 12, 1000, 1, 1681.00, 0, 180},
        {100, 0, 400, 12, 12, 0, 2, 1383.21, 1, 40},
        {100, 1, 40, 12, 12, 0, 2, 1383.21, 1, 40},
        {100, 2, 0, 0, 12, 0, 2, 2400.00, 2, 0},  // 0 % counts as 0.00001 %
        {118.51, 10, 0, 5, 12, 1000, 1, 20000.61, 10, 0},
        // Field texts in German format, thousands dots included.
        {"100", 0, 180, "12", 12, "1.000,00", 2, 1675.00, 0, 180},
        // No payments at all for a timing other than 1 and 2.
        {100, 1, 0, 12, 12, 1000, 0, 1120.00, 1, 0},
        {100, 1, 720, 12, 12, 0, 1, 1278.00 * 1.12 * 1.12 + 1278.00 * 1.12 + 1278.00, 3, 0},
    };
    test::SkriptAnzeige anzeige;
    for (const auto& f : fälle) {
        std::int16_t jahre = f.jahre, tage = f.tage;
        ZahlOderText voru = f.voru;
        double ergebnis = -1;
        EXPECT_TRUE(EndkapitalRatensparen(f.rate, jahre, tage, voru, f.m, f.k0, f.w, ergebnis));
        EXPECT_NEAR(ergebnis, f.erwartet, 0.005) << f.rate.Text() << " " << f.jahre << "/" << f.tage;
        EXPECT_EQ(jahre, f.jahreDanach);
        EXPECT_EQ(tage, f.tageDanach);
        ASSERT_TRUE(voru.IstZahl());
        // Zero is replaced before the division by 100, so an input of 0 comes back as 0.0000001
        // and not as 0.
        const double prozent = f.voru.Zahl() == 0 ? 0.00001 : f.voru.Zahl();
        EXPECT_DOUBLE_EQ(voru.Zahl(), prozent / 100);
    }
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

// Pins the order of work on failure: the rate is converted first, then the days are carried, then
// the instalment is read. How far a call got shows in which variables changed.
TEST(EndkapitalRatensparen, FehlerBehältAusgabeUndRückschreibungen) {
    test::SkriptAnzeige anzeige;
    // The instalment is no number: the rate and the days were already written back.
    std::int16_t jahre = 0, tage = 400;
    ZahlOderText voru = "12";
    // A recognisable value that has to survive all four failing calls; it is not set again in
    // between.
    double ergebnis = 777;
    EXPECT_FALSE(EndkapitalRatensparen("abc", jahre, tage, voru, 12, 0, 2, ergebnis));
    EXPECT_EQ(ergebnis, 777);
    EXPECT_DOUBLE_EQ(voru.Zahl(), 0.12);
    EXPECT_EQ(jahre, 1);
    EXPECT_EQ(tage, 40);
    // The rate is no number: nothing is written back.
    jahre = 0;
    tage = 400;
    voru = "x";
    EXPECT_FALSE(EndkapitalRatensparen(100, jahre, tage, voru, 12, 0, 2, ergebnis));
    EXPECT_EQ(voru, ZahlOderText("x"));
    EXPECT_EQ(jahre, 0);
    EXPECT_EQ(tage, 400);
    // Years beyond 16 bits after carrying the days.
    jahre = 32767;
    // 360 days are one more year, and 32767 + 1 no longer fits into std::int16_t. The years must
    // keep their old value instead of wrapping round.
    tage = 360;
    voru = 5;
    EXPECT_FALSE(EndkapitalRatensparen(100, jahre, tage, voru, 12, 0, 2, ergebnis));
    EXPECT_EQ(jahre, 32767);
    // A growth factor beyond the floating-point range.
    jahre = 30000;
    tage = 0;
    // 1000 % multiplies the capital by 11 each year; 11 to the power of 30000 has over 31000
    // digits, while a double ends near 1.8e308.
    voru = 1000;
    EXPECT_FALSE(EndkapitalRatensparen(100, jahre, tage, voru, 12, 0, 2, ergebnis));
    EXPECT_EQ(ergebnis, 777);
    // One message for each of the four failed calls, none doubled and none missing.
    ASSERT_EQ(anzeige.Meldungen().size(), 4u);
    for (const auto& m : anzeige.Meldungen()) {
        EXPECT_EQ(m.Text, kFehlertext);
        EXPECT_EQ(m.Titel, "");
    }
}

TEST(SparrateRatensparen, Werte) {
    test::SkriptAnzeige anzeige;
    struct Fall {
        double ziel;
        std::int16_t jahre, tage;
        double voru;
        std::int16_t m;
        double k0;
        std::int16_t w;
        double erwartet;
    };
    // The reverse of the final-capital sums: what the starting capital grows to is taken off the
    // target, and the rest is divided by what an instalment of 1 yields. 1278 / 12.78 gives 100,
    // and (3400 - 1000) / 24 gives 100 at practically no interest. The last row has no duration,
    // yet succeeds because the target is 0 as well.
    const Fall fälle[] = {
        {1278.00, 1, 0, 12, 12, 0, 1, 100.00},
        {20000, 10, 0, 5, 12, 1000, 1, 118.51},
        {1675.00, 0, 180, 12, 12, 1000, 2, 100.00},
        // 0 % is an ordinary input, taken as 0.00001 % like the other kernels do.
        {2400.00, 2, 0, 0, 12, 0, 2, 100.00},
        {3400.00, 2, 0, 0, 12, 1000, 1, 100.00},
        // Nothing to reach and no time to reach it in (a first start with empty fields).
        {0, 0, 0, 0, 1, 0, 1, 0.00},
    };
    for (const auto& f : fälle) {
        std::int16_t jahre = f.jahre, tage = f.tage;
        ZahlOderText voru = f.voru;
        double rate = -1;
        EXPECT_TRUE(SparrateRatensparen(jahre, tage, voru, f.m, f.k0, f.w, f.ziel, rate));
        EXPECT_NEAR(rate, f.erwartet, 0.005) << f.ziel;
        EXPECT_DOUBLE_EQ(voru.Zahl(), (f.voru == 0 ? 0.00001 : f.voru) / 100);
    }
    // Days of 360 and more are carried into years and written back; as text.
    std::int16_t jahre = 0, tage = 360;
    ZahlOderText voru = "12";
    double rate = -1;
    EXPECT_TRUE(SparrateRatensparen(jahre, tage, voru, 12, "0", 1, "1.278,00", rate));
    EXPECT_EQ(jahre, 1);
    EXPECT_EQ(tage, 0);
    EXPECT_NEAR(rate, 100.00, 0.005);
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

// A negative start is a debt that grows with interest: -1000 becomes about -1629 in ten years, so
// the instalment rises from 118.51 to about 139.52.
TEST(SparrateRatensparen, NegativesAnfangskapitalWirdAusgeglichen) {
    test::SkriptAnzeige anzeige;
    std::int16_t jahre = 10, tage = 0;
    ZahlOderText voru = 5;
    double rate = -1;
    ASSERT_TRUE(SparrateRatensparen(jahre, tage, voru, 12, -1000, 1, 20000, rate));
    EXPECT_GT(rate, 118.51);
    // Each unit of instalment adds about 155 to the final capital, so half a cent in the
    // instalment shifts it by about 0.78. The tolerance of 1 allows for that.
    EXPECT_NEAR(Endkapital(rate, 10, 0, 5, 12, -1000, 1), 20000, 1.0);
}

TEST(SparrateRatensparen, Fehlschläge) {
    struct Fall {
        const char* was;
        std::int16_t jahre, tage;
        double voru;
        std::int16_t m, w;
        ZahlOderText ziel;
    };
    // In the first three rows no instalment could ever reach the target, as no payment takes
    // place: there is no time, 20 days are too short for a payment at the end of a 30-day month,
    // or there are no payments in the year.
    const Fall fälle[] = {
        {"keine Dauer", 0, 0, 5, 12, 1, 20000},
        {"keine Zahlung in den Tagen", 0, 20, 5, 12, 2, 20000},
        {"keine Zahlungen im Jahr", 1, 0, 5, 0, 1, 20000},
        {"Ziel keine Zahl", 10, 0, 5, 12, 1, "viel"},
    };
    for (const auto& f : fälle) {
        // Created anew for each row, so that the check below sees the message of this call alone.
        test::SkriptAnzeige anzeige;
        std::int16_t jahre = f.jahre, tage = f.tage;
        ZahlOderText voru = f.voru;
        double rate = 55.5;
        EXPECT_FALSE(SparrateRatensparen(jahre, tage, voru, f.m, 0, f.w, f.ziel, rate)) << f.was;
        EXPECT_EQ(rate, 55.5) << f.was;
        EXPECT_DOUBLE_EQ(voru.Zahl(), f.voru / 100) << f.was;  // already written back
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext}) << f.was;
    }
}

TEST(AnspardauerRatensparen, Werte) {
    test::SkriptAnzeige anzeige;
    {
        ZahlOderText voru = 5, ziel = 20000;
        // Start values that differ from the expected results, so a kernel that returned true
        // without writing its outputs would be noticed.
        std::int16_t jahre = -1, tage = -1, kennung = 9;
        EXPECT_TRUE(AnspardauerRatensparen(voru, 12, 1000, 1, ziel, 100, jahre, tage, kennung));
        EXPECT_EQ(jahre, 11);
        EXPECT_EQ(tage, 121);
        EXPECT_EQ(kennung, 0);
        EXPECT_DOUBLE_EQ(voru.Zahl(), 0.05);
        // The target holds the value of the last evaluation: the first above it.
        ASSERT_TRUE(ziel.IstZahl());
        EXPECT_GT(ziel.Zahl(), 20000);
        EXPECT_NEAR(ziel.Zahl(), Endkapital(100, 11, 121, 5, 12, 1000, 1), 0.005);
        // One day less falls short. After 11 years and 120 days the plan holds about 19945; day
        // 121 opens a new month, whose payment in advance lifts it to about 20047. The search has
        // to go by single days to find this step.
        EXPECT_LT(Endkapital(100, 11, 120, 5, 12, 1000, 1), 20000);
    }
    {
        // After one year 1278.00; the first day of the second year already exceeds 1300.
        ZahlOderText voru = "12", ziel = "1300";
        std::int16_t jahre = -1, tage = -1, kennung = 9;
        EXPECT_TRUE(AnspardauerRatensparen(voru, 12, "0", 1, ziel, "100", jahre, tage, kennung));
        EXPECT_EQ(jahre, 1);
        EXPECT_EQ(tage, 0);
    }
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

// With neither capital nor instalment the call succeeds without searching: only the code is set to
// 0. The rate stays the text "5", so this exit comes before any conversion.
TEST(AnspardauerRatensparen, OhneKapitalUndRateSofortZurück) {
    test::SkriptAnzeige anzeige;
    ZahlOderText voru = "5", ziel = 20000;
    std::int16_t jahre = 7, tage = 8, kennung = 9;
    EXPECT_TRUE(AnspardauerRatensparen(voru, 12, 0, 1, ziel, 0, jahre, tage, kennung));
    EXPECT_EQ(jahre, 7);
    EXPECT_EQ(tage, 8);
    EXPECT_EQ(kennung, 0);
    EXPECT_EQ(voru, ZahlOderText("5"));
    EXPECT_EQ(ziel, ZahlOderText(20000));
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(AnspardauerRatensparen, ZielNichtErreichbar) {
    // 1 at almost no interest never reaches a million: the year count would
    // exceed 16 bits.
    test::SkriptAnzeige anzeige;
    ZahlOderText voru = 0, ziel = 1000000;
    std::int16_t jahre = 3, tage = 4, kennung = 9;
    EXPECT_FALSE(AnspardauerRatensparen(voru, 12, 1, 1, ziel, 0, jahre, tage, kennung));
    EXPECT_EQ(jahre, 3);
    EXPECT_EQ(tage, 4);
    EXPECT_DOUBLE_EQ(voru.Zahl(), 0.00001 / 100);
    EXPECT_TRUE(ziel.IstZahl());
    // Even after 32767 years at 0.00001 % the capital of 1 has only grown to about 1.003.
    EXPECT_LT(ziel.Zahl(), 2);  // the last evaluation
    EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext});
    // A high rate drives the growth factor beyond the floating-point range.
    anzeige.Leeren();
    // 100000 % multiplies by 1001 a year. After 102 years the capital is about 1.1e306, still
    // below the target, and the 103rd year leaves the range of a double. The target is set again
    // because the call before replaced it.
    voru = 100000;
    ziel = 1.7e308;
    EXPECT_FALSE(AnspardauerRatensparen(voru, 12, 1, 1, ziel, 0, jahre, tage, kennung));
    EXPECT_EQ(jahre, 3);
    EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext});
}

TEST(RenditeRatensparen, Werte) {
    test::SkriptAnzeige anzeige;
    {
        std::int16_t jahre = 1, tage = 0;
        ZahlOderText ziel = 1278.00;
        double rendite = -1;
        EXPECT_TRUE(RenditeRatensparen(jahre, tage, 100, 12, 0, 1, ziel, rendite));
        EXPECT_EQ(rendite, 0.12);  // exact hit on the first pass
        EXPECT_EQ(ziel.Zahl(), 1278.00);
    }
    {
        std::int16_t jahre = 10, tage = 0;
        ZahlOderText ziel = "20.000,00";
        double rendite = -1;
        EXPECT_TRUE(RenditeRatensparen(jahre, tage, "100", 12, "1000", 1, ziel, rendite));
        EXPECT_NEAR(rendite, 0.07732, 0.00005);
        // The target holds the last final value, rounded to cents; the yield
        // found brings the plan to the target.
        EXPECT_EQ(std::round(ziel.Zahl() * 100) / 100, ziel.Zahl());
        EXPECT_NEAR(ziel.Zahl(), 20000, 50);
        // The yield comes back as a fraction, while the final-capital kernel expects a percentage,
        // hence the factor 100.
        EXPECT_NEAR(Endkapital(100, 10, 0, rendite * 100, 12, 1000, 1), 20000, 15);
    }
    {
        // Days are normalised and written back.
        std::int16_t jahre = 0, tage = 400;
        ZahlOderText ziel = 1383.21;
        double rendite = -1;
        EXPECT_TRUE(RenditeRatensparen(jahre, tage, 100, 12, 0, 2, ziel, rendite));
        EXPECT_EQ(jahre, 1);
        EXPECT_EQ(tage, 40);
        EXPECT_NEAR(rendite, 0.12, 0.0002);
    }
    {
        // Nothing paid in and nothing to reach: the yield is 0 and the call succeeds. The 400 days
        // show that this exit precedes the carrying.
        std::int16_t jahre = 5, tage = 400;
        ZahlOderText ziel = 0;
        double rendite = -1;
        EXPECT_TRUE(RenditeRatensparen(jahre, tage, 0, 12, 0, 1, ziel, rendite));
        EXPECT_EQ(rendite, 0);
        EXPECT_EQ(tage, 400);  // returned before normalising
    }
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

// The search needs a limit of its own, since the final capital stays 0 at any yield. By then the
// days are already carried and the target overwritten.
TEST(RenditeRatensparen, OhneLösungEndetAnDerGrenze) {
    // Neither capital nor instalments: no yield reaches 1000, the search would
    // walk on for ever.
    test::SkriptAnzeige anzeige;
    std::int16_t jahre = 0, tage = 400;
    ZahlOderText ziel = 1000;
    double rendite = 0.5;
    EXPECT_FALSE(RenditeRatensparen(jahre, tage, 0, 12, 0, 1, ziel, rendite));
    EXPECT_EQ(rendite, 0.5);
    EXPECT_EQ(jahre, 1);
    EXPECT_EQ(tage, 40);
    EXPECT_EQ(ziel, ZahlOderText(0.0));  // the last evaluation
    EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext});
    // A text that is no number.
    anzeige.Leeren();
    EXPECT_FALSE(RenditeRatensparen(jahre, tage, "hundert", 12, 0, 1, ziel, rendite));
    EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext});
}

// A value beyond the floating-point range after any step (the rounding to cents
// included) is the failure path: the message, and the output keeps its value.
TEST(Sparkerne, ZuGroßeWerteSindFehlschläge) {
    const double unendlich = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* was;
        std::function<bool(double&)> aufruf;
    };
    // The finite rows overflow only when the amount is scaled to cents. 1011 years at 100 % give
    // about 200 * 2^1011, or 4.4e306, which still fits, but 100 times that does not. Likewise
    // 5e306 / 1.05 is a valid instalment until it is multiplied by 100.
    const Fall fälle[] = {
        {"Endkapital: 100 im Jahr, 1011 Jahre zu 100 %",
         [](double& aus) {
             std::int16_t jahre = 1011, tage = 0;
             ZahlOderText voru = 100;
             return EndkapitalRatensparen(100, jahre, tage, voru, 1, 0, 1, aus);
         }},
        {"Endkapital: unendliches Anfangskapital",
         [&](double& aus) {
             std::int16_t jahre = 1, tage = 0;
             ZahlOderText voru = 5;
             return EndkapitalRatensparen(100, jahre, tage, voru, 12, unendlich, 1, aus);
         }},
        {"Sparrate: Ziel 5e306",
         [](double& aus) {
             std::int16_t jahre = 1, tage = 0;
             ZahlOderText voru = 5;
             return SparrateRatensparen(jahre, tage, voru, 1, 0, 1, 5e306, aus);
         }},
        {"Sparrate: unendliches Ziel",
         [&](double& aus) {
             std::int16_t jahre = 10, tage = 0;
             ZahlOderText voru = 5;
             return SparrateRatensparen(jahre, tage, voru, 12, 0, 1, unendlich, aus);
         }},
        {"Rendite: unendliches Ziel",
         [&](double& aus) {
             std::int16_t jahre = 10, tage = 0;
             ZahlOderText ziel = unendlich;
             return RenditeRatensparen(jahre, tage, 100, 12, 1000, 1, ziel, aus);
         }},
        {"Rendite: Ziel 5e306",
         [](double& aus) {
             std::int16_t jahre = 10, tage = 0;
             ZahlOderText ziel = 5e306;
             return RenditeRatensparen(jahre, tage, 100, 12, 1000, 1, ziel, aus);
         }},
    };
    for (const auto& f : fälle) {
        test::SkriptAnzeige anzeige;
        double aus = 55.5;
        EXPECT_FALSE(f.aufruf(aus)) << f.was;
        EXPECT_EQ(aus, 55.5) << f.was;
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext}) << f.was;
    }
    // The duration search with an infinite target fails the same way.
    test::SkriptAnzeige anzeige;
    // No finite capital exceeds an infinite target, so the search can end only in failure and must
    // leave the duration as it was.
    ZahlOderText voru = 5, ziel = unendlich;
    std::int16_t jahre = 3, tage = 4, kennung = 9;
    EXPECT_FALSE(AnspardauerRatensparen(voru, 12, 1000, 1, ziel, 100, jahre, tage, kennung));
    EXPECT_EQ(jahre, 3);
    EXPECT_EQ(tage, 4);
    EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlertext});
}
