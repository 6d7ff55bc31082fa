// The duration search: the secant passes and the walk over a deviation given
// as a function of the day, its bounds and failures, the saving-duration
// writer's own payment series, and real plans against a day-by-day scan.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// A deviation as a function of the day, counting the runs.
struct Kurve {
    std::function<double(long)> f;
    int Läufe = 0;
    Tagesprobe Probe() {
        return [this](long x, double& abweichung) {
            ++Läufe;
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
    };
    const std::vector<Fall> fälle = {
        {"linear", [](long x) { return -1000.0 + 1.7 * static_cast<double>(x); }},
        // Monthly steps of 100 with a little interest between them.
        {"steps", [](long x) { return -2050.0 + 100.0 * static_cast<double>(x / 30) + 0.01 * x; }},
        // A jump the secant keeps bouncing over.
        {"jump", [](long x) { return static_cast<double>(x) + (x < 1000 ? -2000.0 : 0.0); }},
        // Settles on a day far below the target, then walks on.
        {"flat below", [](long x) {
             return x >= 1000 ? 1.0 : std::min(-1000.0 + 500.0 / 365.0 * static_cast<double>(x), -50.0);
         }},
        // Flat below, then a slow rise: settles on a day that reaches the
        // target, and the day before is looked at.
        {"slow rise", [](long x) { return x < 50 ? -10.0 : 0.01 * static_cast<double>(x - 50); }},
        {"slow rise later", [](long x) { return x < 50 ? -10.0 : -0.05 + 0.01 * static_cast<double>(x - 50); }},
    };
    for (const Fall& fall : fälle) {
        Kurve k{fall.f};
        const Dauerergebnis e = Dauersuche(kWeit, k.Probe());
        ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << fall.Name << ": " << e.Grund;
        EXPECT_EQ(e.Versatz, ErsterTag(fall.f)) << fall.Name;
        EXPECT_GE(e.Abweichung, 0) << fall.Name << ": the answer's run is the last one";
        EXPECT_EQ(e.Abweichung, fall.f(e.Versatz)) << fall.Name;
        if (std::string(fall.Name) == "jump") {
            EXPECT_GE(e.Durchläufe, kDauerMindestdurchläufe) << "deviations on both sides, no settling";
            EXPECT_GT(e.Schritte, 0) << "the walk found the day";
        }
    }
}

TEST(Dauersuche, ZielAmAnfangUndKnappDarunter) {
    // Reached on day 0 exactly: the passes stay there.
    Kurve null{[](long x) { return x == 0 ? 0.0 : 5.0 * static_cast<double>(x); }};
    Dauerergebnis e = Dauersuche(kWeit, null.Probe());
    ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << e.Grund;
    EXPECT_EQ(e.Versatz, 0);
    // Two passes on one day just below the target: that day stands.
    Kurve knapp{[](long x) { return x < 100 ? -100.0 + static_cast<double>(x) * 0.9995 : 50.0; }};
    e = Dauersuche(kWeit, knapp.Probe());
    ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << e.Grund;
    EXPECT_GE(e.Abweichung, -kDauerabbruch);
}

TEST(Dauersuche, Fehlerwege) {
    struct Fall {
        const char* Name;
        std::function<double(long)> f;
        const char* Grund;
    };
    const std::vector<Fall> fälle = {
        // Nothing gained in the first 365 days.
        {"f1 equal to f0", [](long) { return -500.0; }, "Division durch Null"},
        // Above the target from the start and rising: extrapolates before day 0.
        {"before the start", [](long x) { return 100.0 + static_cast<double>(x); }, "Versuchsdatum vor dem Anfangsdatum"},
        {"not a number", [](long x) { return x == 0 ? -1.0 : std::numeric_limits<double>::quiet_NaN(); },
         "Abweichung keine Zahl"},
        {"infinite", [](long x) { return x == 0 ? -1.0 : std::numeric_limits<double>::infinity(); },
         "Abweichung keine Zahl"},
        // Reaching the target would need a date after the last one (here day 100000).
        {"beyond 9999", [](long x) { return -1e9 + static_cast<double>(x); }, "Versuchsdatum nach dem 31.12.9999"},
        // Settles far below, the target only 5000 days on: the walk's bound.
        {"walk bound", [](long x) {
             return x >= 5000 ? 1.0 : std::min(-1000.0 + 500.0 / 365.0 * static_cast<double>(x), -50.0);
         },
         "Tagesschritte erschöpft"},
    };
    for (const Fall& fall : fälle) {
        Kurve k{fall.f};
        const Dauerergebnis e = Dauersuche(100000, k.Probe());
        EXPECT_EQ(e.Ausgang, Dauerergebnis::Art::Abbruch) << fall.Name;
        EXPECT_EQ(e.Grund, fall.Grund) << fall.Name;
        EXPECT_LE(k.Läufe, 2 + kHöchsteDauerdurchläufe + kHöchsteDauerschritte) << fall.Name;
    }
}

TEST(Dauersuche, DurchlaufgrenzeOhneEinsetzen) {
    // Always above the target, halving at every run: the secant walks on by
    // 365 days a pass and never settles.
    double wert = 1e200;
    int läufe = 0;
    const Dauerergebnis e = Dauersuche(kWeit, [&](long, double& f) {
        ++läufe;
        f = wert;
        wert /= 2;
        return Laufergebnis::Fertig;
    });
    EXPECT_EQ(e.Ausgang, Dauerergebnis::Art::Abbruch);
    EXPECT_EQ(e.Grund, "Sekantendurchläufe erschöpft");
    EXPECT_EQ(e.Durchläufe, kHöchsteDauerdurchläufe);
    EXPECT_EQ(läufe, 2 + kHöchsteDauerdurchläufe);
}

TEST(Dauersuche, VerweigerungEndetSofort) {
    int läufe = 0;
    const Dauerergebnis e = Dauersuche(kWeit, [&](long, double& f) {
        f = 0;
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

class DauerplanTest : public ArbeitsordnerTest {};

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
        Sparplan gesucht = fall.Plan;
        const Dauerergebnis e = Anspardauersuche(gesucht);
        ASSERT_EQ(e.Ausgang, Dauerergebnis::Art::Lösung) << fall.Name << ": " << e.Grund;
        const long anfang = Tageszahl(*DatumLesen(fall.Plan.Anfdatum));
        EXPECT_EQ(gesucht.Enddatum, DatumText(AusTageszahl(anfang + e.Versatz))) << fall.Name;
        EXPECT_NEAR(Endkontostand() - fall.Plan.Zielwert, e.Abweichung, 1e-9) << fall.Name << ": its statement stands";
        // The scan: the first day whose statement reaches the target.
        const auto abweichung = [&](long tag) {
            Sparplan p = fall.Plan;
            p.Enddatum = DatumText(AusTageszahl(anfang + tag));
            EXPECT_EQ(Rechendurchlauf(p, {}, Zinsreihe), Laufergebnis::Fertig);
            return Endkontostand() - p.Zielwert;
        };
        long tag = 0;
        while (abweichung(tag) < 0) ++tag;
        if (e.Abweichung >= 0)
            EXPECT_EQ(e.Versatz, tag) << fall.Name;
        else  // just below the target, taken as it is
            EXPECT_EQ(e.Versatz, tag - 1) << fall.Name;
    }
}

TEST_F(DauerplanTest, GrenzenDerArbeitsdateien) {
    // At 0 % the secant lands on the target at once: around the year 6000
    // the monthly series needs more records than a file holds.
    Sparplan p = Dauerplan();
    p.Zinssatz = 0;
    p.Zielwert = 4.8e6;
    try {
        Anspardauersuche(p);
        ADD_FAILURE() << "no failure";
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.Art, Fehlerart::Überlauf);
    }
    // Beyond 31.12.9999: no run at all.
    p.Zielwert = 1e12;
    const Dauerergebnis e = Anspardauersuche(p);
    EXPECT_EQ(e.Ausgang, Dauerergebnis::Art::Abbruch);
    EXPECT_EQ(e.Grund, "Versuchsdatum nach dem 31.12.9999");
}

}  // namespace
}  // namespace voru::test
