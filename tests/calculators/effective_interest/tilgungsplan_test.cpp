// The plan apart from the window: crediting dates of each rhythm, the yearly
// summary, and the nominal-rate search with its bound and its stall rule.

#include "calculators/effective_interest/tilgungsplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engines/laufzeit.h"
#include "calculators/effective_interest/effektivzins_hilfe.h"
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
    std::function<double(double)> Saldo;
    Planausgang Ausgang;
};

TEST(TilgungsplanTest, NominalzinssucheStillstandSchrankeUndGleicheSalden) {
    int aufrufe = 0;
    const std::vector<Suchfall> fälle = {
        {"linear", [](double x) { return 1000 * (x - 4.2); }, Planausgang::Gefunden},
        // The balance bottoms out far from zero: the search stalls there.
        {"stall away from zero", [](double x) { return 5 + (x - 3) * (x - 3); }, Planausgang::KeinPlan},
        // ... and within a cent of zero, which the plan's cents cannot show.
        {"stall within a cent", [](double x) { return 0.005 + (x - 3) * (x - 3); }, Planausgang::Gefunden},
        {"equal first balances", [](double) { return 3.0; }, Planausgang::GleicheSalden},
        {"not a number", [](double) { return std::numeric_limits<double>::quiet_NaN(); }, Planausgang::KeinPlan},
        // The secant swings ever wider round a root this steep: the search runs
        // into its bound.
        {"bound",
         [&](double x) {
             ++aufrufe;
             return (x < 3 ? -1 : 1) * std::pow(std::fabs(x - 3), 0.3);
         },
         Planausgang::KeinPlan},
        // A balance that jumps across zero between two neighbouring 32-bit
        // rates ends there, within a cent.
        {"rate resolution", [](double x) { return 10000 * (static_cast<double>(static_cast<float>(x)) - 4.2); },
         Planausgang::Gefunden},
        // Balances in cents that jump across zero by a few cents ...
        {"cent steps across zero", [](double x) { return x < 4.2 ? -0.02 - (4.2 - x) : 0.03 + (x - 4.2); },
         Planausgang::Gefunden},
        // ... but not by more than the jump tolerance.
        {"large jump across zero", [](double x) { return x < 4.2 ? -5 - (4.2 - x) : 5 + (x - 4.2); },
         Planausgang::KeinPlan},
    };
    for (const Suchfall& fall : fälle) {
        aufrufe = 0;
        const Planzins z = Nominalzinssuche(5, fall.Saldo(5), fall.Saldo);
        EXPECT_EQ(z.Ausgang, fall.Ausgang) << fall.Name;
        if (fall.Ausgang == Planausgang::Gefunden) {
            EXPECT_LE(std::fabs(fall.Saldo(z.Zins)), kPlanSprungToleranz) << fall.Name;
        }
        if (std::string(fall.Name) == "bound") {
            EXPECT_EQ(aufrufe, kPlanSuchschritte + 2) << "one start, one per pass";
        }
    }
    EXPECT_NEAR(Nominalzinssuche(5, 800, [](double x) { return 1000 * (x - 4.2); }).Zins, 4.2, 1e-9);
}

}  // namespace
}  // namespace voru::test
