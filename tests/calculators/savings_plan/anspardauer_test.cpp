// The duration search: the secant passes and the bracket over a deviation
// given as a function of the day, its bounds and the plans without an answer,
// the saving-duration writer's own payment series, and real plans against a
// day-by-day scan.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculators/savings_plan/anspardauer.h"
#include "calculators/savings_plan/rendite.h"
#include "engines/datum.h"
#include "engines/laufzeit.h"
#include "hilfe/arbeitsordner.h"

namespace voru::test {
namespace {

constexpr long kWeit = 3000000;
// Runs a search may take at most: the start, the secant passes, doubling and
// halving over the whole calendar, the last days. A walk of hundreds of days
// would go past it.
constexpr int kHöchsteLäufe = 2 + kHöchsteDauerdurchläufe + 2 * 2 * 22 + 3;

// A deviation as a function of the day, counting the runs; from day ZuLangAb
// on (when not negative) the statement would need more records than a file
// holds.
struct Kurve {
    std::function<double(long)> f;
    long ZuLangAb = -1;
    long Höchster = kWeit;
    int Läufe = 0;
    long Letzter = -1;
    Tagesprobe Probe() {
        return [this](long x, double& abweichung) {
            ++Läufe;
            Letzter = x;
            if (x < 0 || x > Höchster) ADD_FAILURE() << "trial outside the calendar: " << x;
            if (ZuLangAb >= 0 && x >= ZuLangAb) Fehler(Fehlerart::Überlauf, "Überlauf: zu viele Zahlungen");
            abweichung = f(x);
            return Laufergebnis::Fertig;
        };
    }
};

// The first day whose deviation is at least 0.
long ErsterTag(const std::function<double(long)>& f) {
    long x = 0;
    while (f(x) < 0) ++x;
    return x;
}

TEST(Dauersuche, FindetDenErstenTag) {
    struct Fall {
        const char* Name;
        std::function<double(long)> f;
        long ZuLangAb = -1;
        long Höchster = kWeit;
    };
    const std::vector<Fall> fälle = {
        {"linear", [](long x) { return -1000.0 + 1.7 * static_cast<double>(x); }},
        // Monthly steps of 100 with a little interest between them.
        {"steps", [](long x) { return -2050.0 + 100.0 * static_cast<double>(x / 30) + 0.01 * static_cast<double>(x); }},
        // Yearly steps: the secant finds no slope between two of them.
        {"yearly steps", [](long x) { return -20050.0 + 1000.0 * static_cast<double>(x / 365); }},
        // A jump the secant keeps bouncing over.
        {"jump", [](long x) { return static_cast<double>(x) + (x < 1000 ? -2000.0 : 0.0); }},
        // Settles on a day far below the target.
        {"flat below", [](long x) {
             return x >= 1000 ? 1.0 : std::min(-1000.0 + 500.0 / 365.0 * static_cast<double>(x), -50.0);
         }},
        // Flat below, then a slow rise: settles on a day that reaches the
        // target, and the day before is looked at.
        {"slow rise", [](long x) { return x < 50 ? -10.0 : 0.01 * static_cast<double>(x - 50); }},
        {"slow rise later", [](long x) { return x < 50 ? -10.0 : -0.05 + 0.01 * static_cast<double>(x - 50); }},
        // Two passes on days a few cents below the target settle there; the
        // answer is still the first day that reaches it.
        {"settles just below", [](long x) { return x < 100 ? -100.0 + static_cast<double>(x) * 0.9995 : 50.0; }},
        {"reached on day 0", [](long x) { return 100.0 + static_cast<double>(x); }},
        {"reached exactly on day 0", [](long x) { return x == 0 ? 0.0 : 5.0 * static_cast<double>(x); }},
        // Nothing gained in the first 365 days: f1 equals f0.
        {"nothing in the first year", [](long x) { return x < 400 ? -500.0 : -500.0 + 2.0 * static_cast<double>(x - 400); }},
        // Falls in the first year: the secant points before the start.
        {"secant before the start", [](long x) {
             return x <= 365 ? -10.0 - static_cast<double>(x) / 36.5 : -20.0 + 0.5 * static_cast<double>(x - 365);
         }},
        // Slow at first: the secant points after the last day.
        {"secant after the last day", [](long x) { return -1e6 + std::pow(static_cast<double>(x) / 100.0, 3); }},
        // The secant lands where the statement no longer fits in a file.
        {"secant into statements too long", [](long x) {
             return x < 40000 ? -1000.0 + 0.001 * static_cast<double>(x) : -960.0 + static_cast<double>(x - 40000);
         },
         45000},
        {"reached a day before the statements get too long", [](long x) { return -49999.0 + static_cast<double>(x); }, 50000},
        // Started in the last year of the calendar: no second trial a year on.
        {"start in the last year", [](long x) { return -100.0 + static_cast<double>(x); }, -1, 200},
    };
    for (const Fall& fall : fälle) {
        Kurve k{fall.f, fall.ZuLangAb, fall.Höchster};
        const Dauerergebnis e = Dauersuche(fall.Höchster, k.Probe());
        ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << fall.Name << ": " << e.Grund;
        EXPECT_EQ(e.Versatz, ErsterTag(fall.f)) << fall.Name;
        EXPECT_EQ(e.Abweichung, fall.f(e.Versatz)) << fall.Name;
        EXPECT_EQ(k.Letzter, e.Versatz) << fall.Name << ": the answer's run is the last one";
        EXPECT_EQ(e.Läufe, k.Läufe) << fall.Name;
        EXPECT_LE(k.Läufe, kHöchsteLäufe) << fall.Name;
    }
}

TEST(Dauersuche, OhneAntwort) {
    struct Fall {
        const char* Name;
        std::function<double(long)> f;
        long ZuLangAb;
        const char* Grund;
    };
    const char* const kKalender = "Ziel bis zum 31.12.9999 nicht erreicht";
    const std::vector<Fall> fälle = {
        {"nothing gained", [](long) { return -500.0; }, -1, kKalender},
        // Reaching the target would need a date after the last one (here day 100000).
        {"reached after the last day", [](long x) { return -1e9 + static_cast<double>(x); }, -1, kKalender},
        {"statements too long first", [](long x) { return -1e6 + static_cast<double>(x); }, 50000,
         "Ziel nicht erreicht, ehe die Zinsstaffel zu lang wird"},
        {"not a number", [](long x) { return x == 0 ? -1.0 : std::numeric_limits<double>::quiet_NaN(); }, -1,
         "Abweichung keine Zahl"},
        {"infinite", [](long x) { return x == 0 ? -1.0 : std::numeric_limits<double>::infinity(); }, -1,
         "Abweichung keine Zahl"},
    };
    for (const Fall& fall : fälle) {
        Kurve k{fall.f, fall.ZuLangAb, 100000};
        const Dauerergebnis e = Dauersuche(100000, k.Probe());
        EXPECT_EQ(e.Ausgang, Dauerergebnis::Art::Abbruch) << fall.Name;
        EXPECT_EQ(e.Grund, fall.Grund) << fall.Name;
        EXPECT_LE(k.Läufe, kHöchsteLäufe) << fall.Name;
    }
    // Too long on day 0 already: that is no question of the day.
    Kurve k{[](long) { return -1.0; }, 0};
    EXPECT_THROW(Dauersuche(kWeit, k.Probe()), Laufzeitfehler);
}

TEST(Dauersuche, DurchlaufgrenzeGibtAnDieKlammer) {
    // Below the target and halving its distance at every run: the secant
    // walks on by 365 days a pass and never settles. After its last pass the
    // bracket finds the day.
    double wert = -1e200;
    int läufe = 0;
    const Dauerergebnis e = Dauersuche(kWeit, [&](long x, double& f) {
        if (++läufe <= 2 + kHöchsteDauerdurchläufe) {
            f = wert;
            wert /= 2;
        } else {
            f = x >= 20000 ? 1.0 : -1.0;
        }
        return Laufergebnis::Fertig;
    });
    ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << e.Grund;
    EXPECT_EQ(e.Durchläufe, kHöchsteDauerdurchläufe);
    EXPECT_EQ(e.Versatz, 20000);
}

TEST(Dauersuche, VerweigerungEndetSofort) {
    int läufe = 0;
    const Dauerergebnis e = Dauersuche(kWeit, [&](long, double& f) {
        f = -1;
        return ++läufe == 2 ? Laufergebnis::KeineZinsen : Laufergebnis::Fertig;
    });
    EXPECT_EQ(e.Ausgang, Dauerergebnis::Art::Verweigert);
    EXPECT_EQ(e.Verweigerung, Laufergebnis::KeineZinsen);
    EXPECT_EQ(läufe, 2);
}

// ---- the writer of the saving-duration window

Sparplan Dauerplan() {
    Sparplan p;
    p.Anfangsvermögen = 1000;
    p.Anfdatum = "01.01.2005";
    p.Ratdatum = "31.01.2005";
    p.Sparrate = 100;
    p.Enddatum = "31.12.2007";
    p.Zinssatz = 3;
    p.Dyn.NurMitDelta = true;
    p.ErsteRateVorgang = "Rate";
    p.RatenVorgang = "rate";
    return p;
}

TEST(Dauerzahlungsreihe, DynamisierungUndNamen) {
    struct Fall {
        const char* Name;
        bool Ein;
        double Anzahl, Delta;
        bool InEuro;
        std::vector<double> Raten;  // instalments 1, 12, 13, 24, 25
    };
    const std::vector<Fall> fälle = {
        {"3 % after 12", true, 12, 3, false, {100, 100, 103, 103, 106.09}},
        {"-40 EUR after 12, unrounded, below 0", true, 12, -40.005, true, {100, 100, 59.995, 59.995, 19.99}},
        {"Delta 0", true, 12, 0, false, {100, 100, 100, 100, 100}},
        {"Anzahl 0", true, 0, 3, false, {100, 100, 100, 100, 100}},
        {"not ticked", false, 12, 3, false, {100, 100, 100, 100, 100}},
    };
    for (const Fall& fall : fälle) {
        Sparplan p = Dauerplan();
        p.Sparrate = 100;
        p.Dyn.Ein = fall.Ein;
        p.Dyn.Anzahl = fall.Anzahl;
        p.Dyn.Delta = fall.Delta;
        p.Dyn.InEuro = fall.InEuro;
        const std::vector<Staffelsatz> s = Zahlungsreihe(p);
        ASSERT_EQ(s.size(), 2u + 35u) << fall.Name;
        EXPECT_EQ(s[0].Vorgang, "Anfangsvermögen");
        EXPECT_EQ(s[1].Vorgang, "Rate");
        std::size_t i = 0;
        for (std::size_t rate : {1u, 12u, 13u, 24u, 25u}) {
            EXPECT_NEAR(s[rate].Betrag, fall.Raten[i++], 1e-9) << fall.Name << " instalment " << rate;
            EXPECT_EQ(s[rate].Vorgang, rate == 1 ? "Rate" : "rate") << fall.Name;
        }
    }
    // A first instalment after the end date is still written.
    Sparplan p = Dauerplan();
    p.Enddatum = "15.01.2005";
    const std::vector<Staffelsatz> s = Zahlungsreihe(p);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].Datum, "31.01.2005");
}

// ---- real plans against a scan

class DauerplanTest : public ArbeitsordnerTest {
protected:
    // The deviation of the plan's statement ending `tag` days after its start.
    static double Abweichung(const Sparplan& plan, long tag) {
        Sparplan p = plan;
        p.Enddatum = DatumText(AusTageszahl(Tageszahl(*DatumLesen(plan.Anfdatum)) + tag));
        EXPECT_EQ(Rechendurchlauf(p, {}, Zinsreihe), Laufergebnis::Fertig);
        return Endkontostand() - p.Zielwert;
    }
    // The search on the plan: its answer is the day its statement ends on,
    // and that statement stands in the work files.
    static Dauerergebnis Suchen(const Sparplan& plan, const std::string& name) {
        Sparplan gesucht = plan;
        const Dauerergebnis e = Anspardauersuche(gesucht);
        if (e.Ausgang != Dauerergebnis::Art::Lösung) {
            ADD_FAILURE() << name << ": " << e.Grund;
            return e;
        }
        const long anfang = Tageszahl(*DatumLesen(plan.Anfdatum));
        EXPECT_EQ(gesucht.Enddatum, DatumText(AusTageszahl(anfang + e.Versatz))) << name;
        EXPECT_NEAR(Endkontostand() - plan.Zielwert, e.Abweichung, 1e-9) << name << ": its statement stands";
        EXPECT_GE(e.Abweichung, 0) << name;
        EXPECT_LE(e.Läufe, kHöchsteLäufe) << name;
        return e;
    }
};

TEST_F(DauerplanTest, AntwortGleichTagesscan) {
    struct Fall {
        const char* Name;
        Sparplan Plan;
    };
    std::vector<Fall> fälle;
    {
        Sparplan p = Dauerplan();
        p.Zielwert = 3500;
        fälle.push_back({"monthly 3 %", p});
        p.Zinssatz = 0;
        p.Zielwert = 2000;
        fälle.push_back({"0 %, target on an instalment", p});
        p = Dauerplan();
        p.Zahlungsintervall = 3;
        p.Zinsverrechnung = 0;
        p.Zinssatz = 6;
        p.Zielwert = 2345.67;
        p.Verzinsungsmethode = 1;
        fälle.push_back({"quarterly, monthly crediting, English", p});
        p = Dauerplan();
        p.Sparrate = 0;
        p.Anfangsvermögen = 10000;
        p.Zinssatz = 5;
        p.Zielwert = 10600;
        fälle.push_back({"interest only", p});
    }
    for (Fall& fall : fälle) {
        const Dauerergebnis e = Suchen(fall.Plan, fall.Name);
        // The scan: the first day whose statement reaches the target.
        long tag = 0;
        while (Abweichung(fall.Plan, tag) < 0) ++tag;
        EXPECT_EQ(e.Versatz, tag) << fall.Name;
    }
}

// Plans the secant alone left without their day: a trial before the start
// or after 31.12.9999, flat steps between instalments, a walk too long. The
// balance of these plans never falls, so the day before the answer shows
// that it is the first one.
TEST_F(DauerplanTest, OhneSekantenantwort) {
    struct Fall {
        std::string Name;
        Sparplan Plan;
        long Höchstens;  // the answer lies on this day or before (-1: anywhere)
    };
    std::vector<Fall> fälle;
    {
        Sparplan p = Dauerplan();
        p.Anfangsvermögen = 0;
        p.Anfdatum = p.Ratdatum = "15.03.2023";
        p.Sparrate = 250;
        p.Zahlungsintervall = 12;
        p.Zinssatz = 3.5f;
        p.Zielwert = 3000;
        fälle.push_back({"250 yearly", p, -1});
        p = Dauerplan();
        p.Anfangsvermögen = 2623.63;
        p.Anfdatum = "03.09.2028";
        p.Ratdatum = "07.09.2028";
        p.Sparrate = 673.69;
        p.Zinssatz = 1;
        p.Zinsverrechnung = 0;      // "Monatsende"
        p.Verzinsungsmethode = 4;   // "kal/365 Tage"
        p.Zielwert = 4608.21;
        fälle.push_back({"673,69 monthly, kal/365", p, -1});
        p = Dauerplan();
        p.Sparrate = 0;
        p.Zinssatz = 3;
        p.Zielwert = 15000;
        fälle.push_back({"capital only, about 92 years", p, -1});
        // 100 a month at 3 %, the target the balance after so many years.
        for (int jahre : {80, 100, 120, 150}) {
            p = Dauerplan();
            p.Anfangsvermögen = 0;
            p.Anfdatum = p.Ratdatum = "31.01.2000";
            const Datum ende{15, 6, 2000 + jahre};
            const long tage = Tageszahl(ende) - Tageszahl(Datum{31, 1, 2000});
            p.Zielwert = 0;
            p.Zielwert = std::floor(Abweichung(p, tage) * 100) / 100;
            fälle.push_back({"100 monthly, " + std::to_string(jahre) + " years", p, tage});
        }
    }
    for (const Fall& fall : fälle) {
        const Dauerergebnis e = Suchen(fall.Plan, fall.Name);
        if (e.Ausgang != Dauerergebnis::Art::Lösung) continue;
        ASSERT_GT(e.Versatz, 0) << fall.Name;
        EXPECT_LT(Abweichung(fall.Plan, e.Versatz - 1), 0) << fall.Name << ": the day before falls short";
        if (fall.Höchstens >= 0) {
            EXPECT_LE(e.Versatz, fall.Höchstens) << fall.Name;
            EXPECT_GT(e.Versatz, fall.Höchstens - 31) << fall.Name;
        }
    }
}

TEST_F(DauerplanTest, GrenzenDerArbeitsdateien) {
    // At 0 % a monthly series with yearly crediting fills a record file
    // around the year 4500: a target reached shortly before is found, one
    // beyond is not.
    Sparplan p = Dauerplan();
    p.Zinssatz = 0;
    p.Zielwert = 2.9e6;
    const Dauerergebnis e = Suchen(p, "just within the records");
    EXPECT_LT(Abweichung(p, e.Versatz - 1), 0);
    p.Zielwert = 4.8e6;
    Dauerergebnis f = Anspardauersuche(p);
    EXPECT_EQ(f.Ausgang, Dauerergebnis::Art::Abbruch);
    EXPECT_EQ(f.Grund, "Ziel nicht erreicht, ehe die Zinsstaffel zu lang wird");
    EXPECT_LE(f.Läufe, kHöchsteLäufe);
    // Yearly instalments fit up to 31.12.9999: reached in its last years,
    // or not at all.
    p.Zahlungsintervall = 12;
    p.Zielwert = 1000 + 100 * 7990.0;
    const Dauerergebnis g = Suchen(p, "in the last years of the calendar");
    EXPECT_LT(Abweichung(p, g.Versatz - 1), 0);
    EXPECT_EQ(DatumText(AusTageszahl(Tageszahl(Datum{1, 1, 2005}) + g.Versatz)), "31.01.9994") << "instalment 7990";
    p.Zielwert = 1e12;
    f = Anspardauersuche(p);
    EXPECT_EQ(f.Ausgang, Dauerergebnis::Art::Abbruch);
    EXPECT_EQ(f.Grund, "Ziel bis zum 31.12.9999 nicht erreicht");
}

// Generated plans, the target the balance some days after the start less a
// little: each has an answer, and the search finds the first day. Their
// balances never fall, so the scan may stride over days it knows below the
// target and go day by day from the last of them.
TEST_F(DauerplanTest, ErzeugtePläneGleichTagesscan) {
    constexpr int kPläne = 30;
    constexpr long kSchritt = 32;
    std::mt19937 zufall(20240607);
    const auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    for (int i = 0; i < kPläne; ++i) {
        Sparplan p = Dauerplan();
        // Half of them in round figures, where yearly instalments failed most.
        const bool rund = wahl(2) == 0;
        const long start = Tageszahl(Datum{1, 1, 1990}) + wahl(50 * 365);
        p.Anfangsvermögen = wahl(10) < 3 ? 0 : rund ? 1000.0 * (1 + wahl(10)) : wahl(1000000) / 100.0;
        // Without initial capital the window starts on the first instalment.
        const long erste = start + (p.Anfangsvermögen == 0 ? 0 : wahl(400));
        p.Anfdatum = DatumText(AusTageszahl(start));
        p.Ratdatum = DatumText(AusTageszahl(erste));
        static constexpr int kAbstände[] = {1, 2, 3, 6, 12};
        static constexpr double kRunde[] = {25, 50, 100, 250, 500};
        p.Zahlungsintervall = kAbstände[wahl(5)];
        p.Sparrate = rund ? kRunde[wahl(5)] : wahl(100000) / 100.0;
        const Datum d = AusTageszahl(erste);
        p.Monatsletzter = d.Tag == TageImMonat(d.Monat, d.Jahr) && d.Tag != 31 && wahl(2) == 0;
        if (wahl(4) == 0) {
            p.Dyn.Ein = true;
            p.Dyn.Anzahl = 1 + wahl(12);
            p.Dyn.InEuro = wahl(2) == 0;
            p.Dyn.Delta = p.Dyn.InEuro ? wahl(5000) / 100.0 : wahl(50) / 10.0;
        }
        p.Zinssatz = rund ? static_cast<float>(wahl(9)) / 2 : static_cast<float>(wahl(800)) / 100.0f;
        p.Zinsverrechnung = wahl(6);
        p.Verzinsungsmethode = static_cast<std::int16_t>(wahl(5));
        const long tage = 1 + wahl(5 * 365);
        p.Zielwert = 0;
        const double stand = Abweichung(p, tage);
        p.Zielwert = std::max(p.Anfangsvermögen,
                              std::floor((stand - (wahl(3) == 0 ? 0.0 : wahl(5000) / 100.0)) * 100 + 0.5) / 100);

        const std::string name = "plan " + std::to_string(i) + " from " + p.Anfdatum + ", every " +
                                 std::to_string(p.Zahlungsintervall) + " months, target " +
                                 std::to_string(p.Zielwert);
        long tag = 0;
        while (Abweichung(p, tag) < 0) tag += kSchritt;
        for (long vor = tag - kSchritt + 1; vor > 0 && vor < tag; ++vor)
            if (Abweichung(p, vor) >= 0) {
                tag = vor;
                break;
            }
        const Dauerergebnis e = Suchen(p, name);
        EXPECT_EQ(e.Versatz, tag) << name;
    }
}

}  // namespace
}  // namespace voru::test
