// The plan apart from the window: crediting dates of each rhythm, the yearly
// summary, and the nominal-rate search: its bounds, and the plan it finds for
// generated loans against a plain halving over 32-bit rates.

#include "calculators/effective_interest/tilgungsplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "calculators/effective_interest/tilgungsplan_hilfe.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"

namespace voru::test {
namespace {

std::vector<Zahlungsreihensatz> Flüsse(const std::vector<std::pair<const char*, double>>& flüsse) {
    std::vector<Zahlungsreihensatz> r;
    for (const auto& [datum, betrag] : flüsse) {
        Zahlungsreihensatz z;
        z.Datum = datum;
        z.Betrag = betrag;
        r.push_back(z);
    }
    return r;
}

struct Terminfall {
    const char* Name;
    int Rhythmus;  // index of "Zinstermine"
    std::vector<std::pair<const char*, double>> Flüsse;
    std::vector<std::string> Termine;
};

TEST(TilgungsplanTest, ZinstermineJeRhythmus) {
    const std::vector<Terminfall> fälle = {
        {"monthly from the 15th", 1,
         {{"15.03.2024", 1000}, {"15.04.2024", -500}, {"15.05.2024", -505}},
         {"31.03.2024", "30.04.2024", "15.05.2024"}},
        {"flow on a period end", 4, {{"31.12.2024", 1000}, {"01.02.2026", -1050}}, {"31.12.2025", "01.02.2026"}},
        {"at the payment dates, years apart", 0,
         {{"01.01.2020", 1000}, {"15.06.2022", -1100}},
         {"01.01.2020", "01.01.2021", "01.01.2022", "15.06.2022"}},
        {"at the payment dates, yearly on the same day", 0,
         {{"01.01.2020", 1000}, {"01.01.2021", -500}, {"01.01.2022", -550}},
         {"01.01.2020", "01.01.2021", "01.01.2022"}},
        {"quarterly", 2, {{"10.02.2024", 1000}, {"10.08.2024", -1020}}, {"31.03.2024", "30.06.2024", "10.08.2024"}},
    };
    for (const Terminfall& fall : fälle) {
        const auto plan = Planrohsätze(Flüsse(fall.Flüsse), Zinsrhythmus(fall.Rhythmus), 5.5f);
        ASSERT_FALSE(plan.empty()) << fall.Name;
        EXPECT_EQ(plan[0].Satzart, kSatzartKonditionen) << fall.Name;
        EXPECT_EQ(plan[0].Vorgang, "Konditionenänderung") << fall.Name;
        EXPECT_EQ(plan[0].Kreditzins2, 5.5f) << fall.Name;
        EXPECT_EQ(Zinstermine(plan), fall.Termine) << fall.Name;
        EXPECT_EQ(plan.back().Satzart, kSatzartZinsgutschrift) << fall.Name << ": the plan ends with a crediting";
    }
    // A flow exactly on a crediting date comes before that crediting.
    const auto plan = Planrohsätze(Flüsse({{"15.03.2024", 1000}, {"31.03.2024", -10}, {"15.04.2024", -995}}), 1, 5);
    ASSERT_GE(plan.size(), 4u);
    EXPECT_EQ(plan[2].Datum, "31.03.2024");
    EXPECT_EQ(plan[2].Satzart, kSatzartZahlung);
    EXPECT_EQ(plan[3].Satzart, kSatzartZinsgutschrift);
    EXPECT_EQ(ErsterZinstermin(Datum{31, 12, 2024}, 12), (Datum{31, 12, 2025}));
}

TEST(TilgungsplanTest, ZuLangerPlanScheitertSauber) {
    // Monthly crediting over three thousand years is more than a record file holds.
    try {
        Planrohsätze(Flüsse({{"01.01.2000", 1000}, {"01.01.5000", -2000}}), 1, 1);
        FAIL() << "no overflow";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Überlauf);
    }
    // Just inside the limit it is built.
    const auto plan = Planrohsätze(Flüsse({{"01.01.2000", 1000}, {"01.01.2100", -2000}}), 1, 1);
    EXPECT_LE(static_cast<long>(plan.size()), kHöchsteSatzanzahl);
}

TEST(TilgungsplanTest, JahreszeilenSummierenJeKalenderjahr) {
    auto plan = Planrohsätze(Flüsse({{"01.06.2022", 1000}, {"01.03.2023", 0}, {"01.03.2023", -400}, {"01.03.2024", -700}}),
                             0, 5);
    for (Staffelsatz& s : plan) {
        if (s.Satzart == kSatzartZinsgutschrift) s.Zinsgutschrift = -10;
        s.Kontostand = s.Datum == "01.03.2024" ? 0 : 123;
    }
    const auto jahre = Jahreszeilen(plan);
    ASSERT_EQ(jahre.size(), 3u);
    EXPECT_EQ(jahre[0].Datum, "01.06.2022");
    EXPECT_DOUBLE_EQ(jahre[0].Guthabenlinie, 1000);
    EXPECT_DOUBLE_EQ(jahre[1].Betrag, 400) << "payments as a positive sum";
    EXPECT_DOUBLE_EQ(jahre[1].Guthabenlinie, 0) << "an amount of 0 counts as a disbursement of 0";
    EXPECT_DOUBLE_EQ(jahre[1].Zinsgutschrift, -20);
    EXPECT_DOUBLE_EQ(jahre[1].KumZinsen, 420);
    EXPECT_DOUBLE_EQ(jahre[2].Kreditlinie, 0) << "the last record closes the last year";
    EXPECT_DOUBLE_EQ(jahre[1].Kreditlinie, 123);
}

struct Suchfall {
    const char* Name;
    std::function<double(float)> Saldo;
    Planausgang Ausgang;
    int HöchstensLäufe = 0;  // 0: no limit checked
};

// A balance in cents that grows like compound interest: from the effective
// rate the secant comes from one side, and from one 32-bit rate to the next
// the balance jumps by about a quarter of a euro, so no rate ends at zero.
double Zinseszins(float x) {
    const double f = 5e5 * (std::pow(1 + static_cast<double>(x) / 100, 30) - std::pow(1.042, 30));
    return std::round(f * 100) / 100;
}

TEST(TilgungsplanTest, NominalzinssucheFindetDenZinsNächstNull) {
    int läufe = 0;
    const std::vector<Suchfall> fälle = {
        {"linear", [](float x) { return 1000 * (x - 4.2); }, Planausgang::Gefunden, 4},
        {"compound interest in cents", Zinseszins, Planausgang::Gefunden, 10},
        // Balances in cents that jump across zero by a few cents, or by euros.
        {"cent steps across zero", [](float x) { return x < 4.2f ? -0.02 - (4.2 - x) : 0.03 + (x - 4.2); },
         Planausgang::Gefunden},
        {"euros across zero", [](float x) { return x < 4.2f ? -5 - (4.2 - x) : 5 + (x - 4.2); },
         Planausgang::Gefunden},
        {"rate resolution", [](float x) { return 10000 * (x - 4.2); }, Planausgang::Gefunden},
        // The secant swings ever wider round a root this steep and runs into
        // its bound; the narrowing finds the root between its trials.
        {"secant bound", [](float x) { return (x < 3 ? -1 : 1) * std::pow(std::fabs(x - 3), 0.3); },
         Planausgang::Gefunden},
        // The balance bottoms out away from zero: no rate ends the plan.
        {"minimum away from zero", [](float x) { return 5 + (x - 3) * (x - 3); }, Planausgang::KeinPlan},
        {"minimum within a cent", [](float x) { return 0.005 + (x - 3) * (x - 3); }, Planausgang::KeinPlan},
        // The widening both ways runs into its bound.
        {"equal balances", [](float) { return 3.0; }, Planausgang::GleicheSalden, 2 + kPlanAusweitungen},
        {"not a number", [](float) { return std::numeric_limits<double>::quiet_NaN(); }, Planausgang::KeinPlan},
    };
    for (const Suchfall& fall : fälle) {
        läufe = 0;
        const Planzins z = Nominalzinssuche(5, [&](float x) {
            ++läufe;
            return fall.Saldo(x);
        });
        EXPECT_EQ(z.Ausgang, fall.Ausgang) << fall.Name;
        EXPECT_EQ(z.Läufe, läufe) << fall.Name << ": every rate computed once";
        if (fall.HöchstensLäufe > 0) {
            EXPECT_LE(z.Läufe, fall.HöchstensLäufe) << fall.Name;
        }
        if (std::string(fall.Name) == "secant bound") {
            EXPECT_GT(z.Läufe, kPlanSuchschritte + 2) << "the narrowing after the secant's last pass";
        }
        if (z.Ausgang != Planausgang::Gefunden) continue;
        // The balance is that of the rate found, and neither neighbouring
        // 32-bit rate comes nearer zero; unless at zero, one lies beyond it.
        const float x = static_cast<float>(z.Zins);
        const double unten = fall.Saldo(std::nextafter(x, -1e9f)), oben = fall.Saldo(std::nextafter(x, 1e9f));
        EXPECT_EQ(z.Saldo, fall.Saldo(x)) << fall.Name;
        if (std::fabs(z.Saldo) < kPlanGenauigkeit) continue;
        EXPECT_LE(std::fabs(z.Saldo), std::fabs(unten)) << fall.Name;
        EXPECT_LE(std::fabs(z.Saldo), std::fabs(oben)) << fall.Name;
        EXPECT_TRUE((unten > 0) != (z.Saldo > 0) || (oben > 0) != (z.Saldo > 0)) << fall.Name;
    }
    // One period: the plan at the effective rate ends at zero, and the secant
    // comes back to that rate.
    const Planzins start = Nominalzinssuche(10, [](float x) { return std::round(1000.0 * x) / 100 - 100; });
    EXPECT_EQ(start.Ausgang, Planausgang::Gefunden);
    EXPECT_EQ(start.Zins, 10);
    EXPECT_EQ(start.Läufe, 2);
    EXPECT_NEAR(Nominalzinssuche(5, [](float x) { return 1000 * (x - 4.2); }).Zins, 4.2, 1e-6);
}

using TilgungsplanlaufTest = ArbeitsordnerTest;

TEST_F(TilgungsplanlaufTest, GenerierteKrediteEndenAmZinsNächstNull) {
    // Loans of one to eighty years, monthly or quarterly, under every crediting
    // rhythm and day count. The truth: halving 32-bit rates from 0 %, where
    // the loan is not paid back, to a rate where it is overpaid, down to two
    // neighbours; the one nearer zero is the plan.
    std::mt19937 zufall(61000);
    const auto Zufall = [&](int von, int bis) { return von + static_cast<int>(zufall() % (bis - von + 1)); };
    for (int fall = 0; fall < 60; ++fall) {
        const int abstand = Zufall(0, 3) == 0 ? 3 : 1;
        const double zins = Zufall(50, 1500) / 100.0;
        const Datum aus{Zufall(1, 28), Zufall(1, 12), Zufall(2000, 2030)};
        const double betrag = Zufall(10, 10000) * 100.0;
        const auto flüsse = Annuitätenkredit(aus, betrag, zins, Zufall(1, 80) * 12 / abstand, abstand);
        const int rhythmus = Zufall(0, 4);
        const auto methode = static_cast<std::int16_t>(Zufall(0, 4));
        const std::string name = "case " + std::to_string(fall) + ": " + std::to_string(flüsse.size() - 1) +
                                 " instalments, " + std::to_string(zins) + " %, rhythm " + std::to_string(rhythmus) +
                                 ", day count " + std::to_string(methode);
        const double e = PlanEffektivzins(flüsse);
        ASSERT_TRUE(std::isfinite(e)) << name;
        const auto roh = Planrohsätze(flüsse, Zinsrhythmus(rhythmus), static_cast<float>(e));

        std::string probe = Planabbild(roh);
        const auto Saldo = [&](float x) { return Planlauf(probe, x, methode); };
        float a = 0, b = static_cast<float>(2 * zins + 5);
        ASSERT_LT(Saldo(a), 0) << name;
        ASSERT_GT(Saldo(b), 0) << name;
        for (;;) {
            const float m = static_cast<float>((static_cast<double>(a) + b) / 2);
            if (m == a || m == b) break;
            (Saldo(m) < 0 ? a : b) = m;
        }
        const double wahr = std::min(std::fabs(Saldo(a)), std::fabs(Saldo(b)));

        const Tilgungsplan plan = Planberechnung(roh, e, methode);
        ASSERT_EQ(plan.Suche.Ausgang, Planausgang::Gefunden) << name;
        EXPECT_NEAR(std::fabs(plan.Suche.Saldo), wahr, 0.005) << name;
        ASSERT_EQ(plan.Sätze.size(), roh.size()) << name;
        EXPECT_EQ(plan.Sätze.back().Kontostand, plan.Suche.Saldo) << name << ": the plan of the rate found";
        EXPECT_EQ(plan.Sätze.front().Kreditzins1, static_cast<float>(plan.Suche.Zins)) << name;
    }
}

}  // namespace
}  // namespace voru::test
