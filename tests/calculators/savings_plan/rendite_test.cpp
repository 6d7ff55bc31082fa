// The yield search as plain functions: the payment series with and without
// the final value, the one-record condition, the model run over the yield
// window's work files, and the secant search on the nominal rate.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculators/savings_plan/rendite.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/zufall.h"

namespace voru::test {
namespace {

// 100 a month from the first date; no initial capital unless given.
Sparplan Plan(const std::string& erste, const std::string& ende, double ziel = 0) {
    Sparplan p;
    p.Anfdatum = erste;
    p.Ratdatum = erste;
    p.Sparrate = 100;
    p.Enddatum = ende;
    p.Zielwert = ziel;
    return p;
}

std::vector<std::string> Daten(const std::vector<Staffelsatz>& sätze) {
    std::vector<std::string> d;
    for (const Staffelsatz& s : sätze) d.push_back(s.Datum);
    return d;
}

using RenditeTest = ArbeitsordnerTest;

TEST(Renditezahlungen, Ratentermine) {
    struct Fall {
        const char* Erste;
        const char* Ende;
        bool Monatsletzter;
        std::vector<std::string> Raten;  // after the initial capital
    };
    const std::vector<Fall> fälle = {
        {"31.01.2005", "31.05.2005", false, {"31.01.2005", "28.02.2005", "31.03.2005", "30.04.2005", "31.05.2005"}},
        {"31.01.2008", "31.03.2008", false, {"31.01.2008", "29.02.2008", "31.03.2008"}},
        {"30.04.2005", "31.07.2005", true, {"30.04.2005", "31.05.2005", "30.06.2005", "31.07.2005"}},
        // The month-end move comes after the end test: 31.05. is written.
        {"30.04.2005", "30.05.2005", true, {"30.04.2005", "31.05.2005"}},
    };
    for (const Fall& f : fälle) {
        Sparplan p = Plan(f.Erste, f.Ende);
        p.Monatsletzter = f.Monatsletzter;
        std::vector<std::string> raten = Daten(Zahlungsreihe(p, 1));
        raten.erase(raten.begin());
        EXPECT_EQ(raten, f.Raten) << f.Erste << " bis " << f.Ende;
    }
}

TEST(Renditezahlungen, SuchlaufNullHängtDasEndvermögenAn) {
    Sparplan p = Plan("30.04.2005", "30.05.2005", 2500);
    p.Anfangsvermögen = 1000;
    p.Anfdatum = "01.04.2005";
    p.Monatsletzter = true;
    const auto ohne = Zahlungsreihe(p, 1);
    ASSERT_EQ(ohne.size(), 3u);
    EXPECT_EQ(Beschnitten(ohne.back().Vorgang), "Zahlung") << "Suchlauf 1: no final-value record";
    const auto mit = Zahlungsreihe(p, 0);
    // The instalment moved to 31.05. lies after the end date: no cash flow.
    ASSERT_EQ(Daten(mit), (std::vector<std::string>{"01.04.2005", "30.04.2005", "30.05.2005"}));
    EXPECT_EQ(Beschnitten(mit.back().Vorgang), "Endvermögen");
    EXPECT_DOUBLE_EQ(mit.back().Betrag, -2500);
    EXPECT_EQ(mit.back().Satzart, kSatzartZahlung);
    EXPECT_EQ(Beschnitten(mit.back().Sortdatum), "20050530");
    EXPECT_EQ(Beschnitten(mit[0].Vorgang), "Anfangsvermögen");
}

TEST(Renditezahlungen, Dynamisierung) {
    struct Fall {
        bool Stufen;
        bool Höchst;
        double Rate13, Rate25, Rate37;
    };
    // 100 × 1.03 + 10 = 113; 113 × 1.03 + 10 = 126.39; the third change
    // 140.18 only without the limit of two stages.
    for (const Fall& fall : std::vector<Fall>{{false, false, 113, 126.39, 140.18},
                                              {true, false, 113, 126.39, 126.39},
                                              {false, true, 113, 120, 120}}) {
        Sparplan p = Plan("31.01.2005", "31.12.2008");
        p.Dyn.Ein = true;
        p.Dyn.Anzahl = 12;
        p.Dyn.Delta = 3;
        p.Dyn.Delta2 = 10;
        p.Dyn.Stufenbegrenzung = fall.Stufen;
        p.Dyn.DynAnz = 2;
        p.Dyn.Höchstbegrenzung = fall.Höchst;
        p.Dyn.MaxSparrate = 120;
        const auto s = Zahlungsreihe(p, 1);
        // Record 1 is the initial capital, record k + 1 instalment k.
        EXPECT_DOUBLE_EQ(s[12].Betrag, 100);
        EXPECT_DOUBLE_EQ(s[13].Betrag, fall.Rate13);
        EXPECT_DOUBLE_EQ(s[24].Betrag, fall.Rate13);
        EXPECT_DOUBLE_EQ(s[25].Betrag, fall.Rate25);
        EXPECT_DOUBLE_EQ(s[37].Betrag, fall.Rate37);
        EXPECT_DOUBLE_EQ(s.back().Betrag, fall.Rate37) << "instalment 48";
    }
}

TEST(Renditezahlungen, ZinsreiheEinSatz) {
    Sparplan p = Plan("15.03.2007", "15.03.2010");
    p.Zinssatz = static_cast<float>(1.0 / 3);
    const auto s = Zinsreihe(p);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Satzart, kSatzartKonditionen);
    EXPECT_EQ(s[0].Datum, "15.03.2007");
    EXPECT_EQ(Beschnitten(s[0].Sortdatum), "20070315");
    for (float z : {s[0].Guthabenzins1, s[0].Guthabenzins2, s[0].Kreditzins1, s[0].Kreditzins2})
        EXPECT_EQ(z, static_cast<float>(1.0 / 3));
    EXPECT_EQ(s[0].Guthabenlinie, 0);
    EXPECT_EQ(s[0].Kreditlinie, 0);
    EXPECT_EQ(s[0].BasisZinssatz2, 1);
}

TEST_F(RenditeTest, ModelllaufÜberDieEigenenArbeitsdateien) {
    struct Fall {
        const char* Anfang;
        const char* Ende;
        int Periode;
        std::vector<std::string> Termine;
    };
    const std::vector<Fall> fälle = {
        {"15.01.2008", "31.07.2008", 1 /* Alle 2 Monate */, {"29.02.2008", "30.04.2008", "30.06.2008", "31.07.2008"}},
        {"15.03.2007", "31.07.2007", 1, {"30.04.2007", "30.06.2007", "31.07.2007"}},
        {"15.01.2005", "20.01.2005", 0, {"20.01.2005"}},
        {"15.03.2005", "20.03.2005", 0, {"20.03.2005"}},
    };
    const Arbeitsdateien d = Renditedateien();
    for (const Fall& f : fälle) {
        Sparplan p = Plan(f.Anfang, f.Ende);
        p.Zinsverrechnung = f.Periode;
        p.Zinssatz = 3;
        ASSERT_EQ(Rechendurchlauf(p, d, Zinsreihe), Laufergebnis::Fertig);
        EXPECT_EQ(Daten(Sätze("Vermendzinsverrechnungstermine")), f.Termine) << f.Anfang << " bis " << f.Ende;
        EXPECT_EQ(Sätze("Vermendzins").size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists("Zinsstaffel1")) << "the family's names stay untouched";
}

TEST_F(RenditeTest, MischungLässtDasVerschobeneDatumWegUndOrdnetEinenTag) {
    // 31.01.: the condition, then the two payments, then the crediting date.
    Sparplan p = Plan("31.01.2005", "30.05.2005");
    p.Anfangsvermögen = 1000;
    p.Zinsverrechnung = 0;
    p.Zinssatz = 3;
    ASSERT_EQ(Rechendurchlauf(p, Renditedateien(), Zinsreihe), Laufergebnis::Fertig);
    auto s = Sätze(kLösungsdatei);
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(std::vector<std::int16_t>({s[0].Satzart, s[1].Satzart, s[2].Satzart, s[3].Satzart}),
              std::vector<std::int16_t>({2, 1, 1, 3}));
    // Month end from 30.04.: the instalment moved to 31.05. stays out.
    p = Plan("30.04.2005", "30.05.2005");
    p.Monatsletzter = true;
    p.Zinssatz = 3;
    ASSERT_EQ(Rechendurchlauf(p, Renditedateien(), Zinsreihe), Laufergebnis::Fertig);
    EXPECT_EQ(Daten(Sätze("Vermendzahlungen1")).back(), "31.05.2005");
    for (const Staffelsatz& r : Sätze(kLösungsdatei)) EXPECT_NE(r.Datum, "31.05.2005");
    EXPECT_EQ(Sätze(kLösungsdatei).back().Datum, "30.05.2005");
}

// ---- the secant search on a model whose balance is linear in the rate

struct Modell {
    double Grund = 1000, Steigung = 100;
    int Läufe = 0;
    Probelauf Lauf() {
        return [this](double x, double& stand) {
            ++Läufe;
            stand = Grund + Steigung * x;
            return Laufergebnis::Fertig;
        };
    }
};

TEST(Nominalzinssuche, Sekante) {
    Modell m;
    const Renditeergebnis e = Nominalzinssuche(4, 1250, m.Lauf());
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_NEAR(e.Versuchszins, 2.5, 1e-9);
    EXPECT_NEAR(e.Abweichung, 0, 1e-6);
    EXPECT_EQ(e.Durchläufe, 2) << "the second pass confirms the first";
    EXPECT_EQ(m.Läufe, 4);
    EXPECT_DOUBLE_EQ(e.Effektivzins, 4);
}

TEST(Nominalzinssuche, NullrenditeOhneSuche) {
    Modell m;
    Renditeergebnis e = Nominalzinssuche(0, 1000.005, m.Lauf());
    EXPECT_EQ(m.Läufe, 1);
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung) << "within 1000.005 / 100000";
    EXPECT_DOUBLE_EQ(e.Versuchszins, 0);
    // Missed at 0: the bracketing stage finds the rate that the secant does
    // not look for.
    e = Nominalzinssuche(0, 1001, m.Lauf());
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_NEAR(e.Versuchszins, 0.01, 1e-4) << "within 1001 / 100000 of the target";
}

TEST(Nominalzinssuche, FünfzehnDurchläufe) {
    // A balance that jumps by more than 0.01 with every trial keeps the
    // secant going to its limit; the last deviation then decides. Missed,
    // the bracketing stage takes over and ends on its own bounds.
    for (const auto& [rest, lösung] : std::vector<std::pair<double, bool>>{{0.5, true}, {2.0, false}}) {
        int lauf = 0;
        const double r = rest;
        const Probelauf zickzack = [&lauf, r](double, double& stand) {
            ++lauf;
            stand = 100000 + (lauf % 2 ? r : -r);
            return Laufergebnis::Fertig;
        };
        const Renditeergebnis e = Nominalzinssuche(5, 100000, zickzack);
        EXPECT_EQ(e.Durchläufe, kHöchsteRenditedurchläufe);
        EXPECT_EQ(e.Ausgang == Renditeergebnis::Art::Lösung, lösung) << rest;
        if (lösung) {
            EXPECT_EQ(lauf, 17) << "at most 17 model runs";
        } else {
            EXPECT_LE(lauf, 17 + 2 * kHöchsteRenditeausweitungen + kHöchsteRenditehalbierungen);
        }
    }
}

TEST(Nominalzinssuche, GleicheAbweichungenNehmenEinenWeiterenPunkt) {
    // The balance moves in steps: 0,98 r and r give the same one. The
    // second point moves to r + 1, and the secant goes on from there.
    std::vector<double> versuche;
    const Probelauf stufen = [&](double x, double& stand) {
        versuche.push_back(x);
        stand = 1000 + 100 * std::floor(x);
        return Laufergebnis::Fertig;
    };
    Renditeergebnis e = Nominalzinssuche(3.5, 1500, stufen);
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    ASSERT_GE(versuche.size(), 3u);
    EXPECT_DOUBLE_EQ(versuche[2], 4.5);
    EXPECT_EQ(std::floor(e.Versuchszins), 5);
    // A balance that no rate moves has no answer, and says so.
    const Probelauf flach = [](double, double& stand) {
        stand = 500;
        return Laufergebnis::Fertig;
    };
    e = Nominalzinssuche(3, 1000, flach);
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::KeineLösung);
}

TEST(Nominalzinssuche, EinCentNebenDemZielZählt) {
    // Balances that move by 2 cents per step of the rate: 760,49 lies
    // between two of them, each one cent away; |760,49| / 100000 is less.
    const Probelauf cents = [](double x, double& stand) {
        stand = 760.48 + 0.02 * std::floor(x * 1000 - 3581);
        return Laufergebnis::Fertig;
    };
    const Renditeergebnis e = Nominalzinssuche(3.6, 760.49, cents);
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_NEAR(std::abs(e.Abweichung), 0.01, 1e-9);
}

TEST(Nominalzinssuche, NichtEndlicheWerteSindKeineLösung) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* Name;
        Probelauf Lauf;
        double r;
    };
    int läufe = 0;
    const std::vector<Fall> fälle = {
        {"NaN balance", [](double, double& stand) { stand = std::numeric_limits<double>::quiet_NaN(); return Laufergebnis::Fertig; }, 3},
        {"infinite balance at the second trial",
         [&läufe](double x, double& stand) { stand = x == 3 ? 900 : std::numeric_limits<double>::infinity(); ++läufe; return Laufergebnis::Fertig; }, 3},
        {"rate beyond float", [](double, double& stand) { stand = 1000; return Laufergebnis::Fertig; }, 1e39},
        {"NaN rate", [](double, double& stand) { stand = 1000; return Laufergebnis::Fertig; }, nan},
        // An extreme secant step: two nearly equal balances far from the
        // target send the next trial beyond the 32-bit range.
        {"extreme step", [](double x, double& stand) { stand = x == 1e30 ? 0 : 1e-10; return Laufergebnis::Fertig; }, 1e30},
    };
    for (const Fall& f : fälle) {
        const Renditeergebnis e = Nominalzinssuche(f.r, 1000, f.Lauf);
        EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::KeineLösung) << f.Name;
    }
}

TEST(Nominalzinssuche, VerweigerungEndetDieSuche) {
    int läufe = 0;
    const Probelauf lauf = [&](double, double&) {
        ++läufe;
        return Laufergebnis::KeineZinsen;
    };
    const Renditeergebnis e = Nominalzinssuche(3, 1000, lauf);
    EXPECT_EQ(e.Ausgang, Renditeergebnis::Art::Verweigert);
    EXPECT_EQ(e.Verweigerung, Laufergebnis::KeineZinsen);
    EXPECT_EQ(läufe, 1);
}

// ---- the whole calculation on real plans

Sparplan Jahresplan(double ziel, int periode) {
    Sparplan p = Plan("31.01.2005", "31.12.2009", ziel);
    p.Anfangsvermögen = 1000;
    p.Anfdatum = "01.01.2005";
    p.Zinsverrechnung = periode;
    return p;
}

TEST_F(RenditeTest, MonatsendeGibtEinenKleinerenNominalzins) {
    Sparplan jahr = Jahresplan(8000, 5), monat = Jahresplan(8000, 0);
    const Renditeergebnis j = Renditesuche(jahr), m = Renditesuche(monat);
    ASSERT_EQ(j.Ausgang, Renditeergebnis::Art::Lösung);
    ASSERT_EQ(m.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_DOUBLE_EQ(j.Effektivzins, m.Effektivzins);
    EXPECT_GT(j.Effektivzins, 0);
    EXPECT_LT(m.Versuchszins, j.Versuchszins);
    EXPECT_LE(std::abs(Endkontostand() - 8000), 8000.0 / 100000) << "the statement of the found rate";
    EXPECT_FLOAT_EQ(monat.Zinssatz, static_cast<float>(m.Versuchszins));
}

TEST_F(RenditeTest, RenditeUnterEinemProzent) {
    // The engine writes such a rate as ",xxxxx".
    Sparplan p = Jahresplan(7100, 5);
    const Renditeergebnis e = Renditesuche(p);
    ASSERT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_GT(e.Effektivzins, 0.1);
    EXPECT_LT(e.Effektivzins, 1);
}

TEST_F(RenditeTest, ZielNullUndNullrendite) {
    Sparplan p = Jahresplan(0, 5);
    EXPECT_EQ(Renditesuche(p).Ausgang, Renditeergebnis::Art::KeineLösung) << "flows of one sign";
    // The plain sum of all payments: 1000 + 60 × 100.
    p = Jahresplan(7000, 5);
    const Renditeergebnis e = Renditesuche(p);
    ASSERT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_DOUBLE_EQ(e.Effektivzins, 0);
    EXPECT_DOUBLE_EQ(e.Versuchszins, 0);
    EXPECT_NEAR(Endkontostand(), 7000, 0.005);
}

TEST_F(RenditeTest, ZahlungsströmeOhneZahlungenNachDemEnddatum) {
    // The month-end move writes 31.05. after the end date 30.05.; it is no
    // cash flow of the effective yield.
    Sparplan p = Plan("30.04.2005", "30.05.2005", 210);
    p.Monatsletzter = true;
    ASSERT_NE(Renditesuche(p).Ausgang, Renditeergebnis::Art::Verweigert);
    Satzdatei flüsse(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    EXPECT_EQ(flüsse.Anzahl(), 3) << "initial capital, 30.04. and the final value";
    flüsse.Schließen();
}

// 40 € every two months, calendar days over 365, half-yearly crediting,
// AIDB (ISMA): the balances move by more than the tolerance of 760,49.
TEST_F(RenditeTest, KleinerPlanTrifftAufDenCent) {
    const auto plan = [](double ziel) {
        Sparplan p = Plan("10.04.2006", "20.03.2009", ziel);
        p.Sparrate = 40;
        p.Zahlungsintervall = 2;
        p.Verzinsungsmethode = 4;
        p.Zinsverrechnung = 4;
        p.Effektivzinsmethode = 3;
        return p;
    };
    Sparplan p = plan(760.50);
    Renditeergebnis e = Renditesuche(p);
    ASSERT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_EQ(Formatieren(e.Versuchszins, "###,#0.00000"), "3,58193");
    p = plan(760.49);
    e = Renditesuche(p);
    ASSERT_EQ(e.Ausgang, Renditeergebnis::Art::Lösung);
    EXPECT_LE(std::abs(Endkontostand() - 760.49), 0.01 + 1e-9) << "the statement of the rate found";
}

// Generated plans with a target that a known nominal rate reaches (to the
// cent, or one cent beside it): every one has its answer, which the search
// must find, with its statement in the work files.
TEST_F(RenditeTest, JederErreichbareZielwertWirdGefunden) {
    Zufall ziehen(4711u);
    const int intervalle[] = {1, 2, 3, 6, 12};
    int ohne = 0;
    for (int fall = 0; fall < 60; ++fall) {
        Sparplan p = Plan("15.02.2006", fall % 10 == 0 ? "15.02.2036" : "31.12.2009");
        p.Enddatum = DatumText(MonateAddieren(*DatumLesen(p.Anfdatum), static_cast<int>(ziehen(6, fall % 10 ? 96 : 360))));
        p.Anfangsvermögen = fall % 3 ? 0 : std::round(ziehen(100, 20000));
        p.Ratdatum = fall % 4 ? "15.02.2006" : "28.02.2006";
        p.Sparrate = std::round(ziehen(10, 500));
        p.Zahlungsintervall = intervalle[fall % 5];
        p.Zinsverrechnung = fall % 6;
        p.Verzinsungsmethode = static_cast<std::int16_t>(fall % 5);
        p.Effektivzinsmethode = static_cast<std::int16_t>(1 + fall % 4);
        const double satz = fall % 7 == 0 ? ziehen(-8, 0) : ziehen(0.01, 15);
        p.Zinssatz = static_cast<float>(satz);
        ASSERT_EQ(Rechendurchlauf(p, Renditedateien(), Zinsreihe), Laufergebnis::Fertig);
        p.Zielwert = Endkontostand(Renditedateien().Lösung) + 0.01 * (fall % 3 - 1);
        const Renditeergebnis e = Renditesuche(p);
        const bool gefunden = e.Ausgang == Renditeergebnis::Art::Lösung;
        if (!gefunden) ++ohne;
        EXPECT_TRUE(gefunden) << "Fall " << fall << ": " << satz << " %, Ziel " << p.Zielwert << ", bis "
                              << p.Enddatum << ", Effektivzins " << e.Effektivzins;
        if (gefunden) {
            const double rest = Endkontostand(Renditedateien().Lösung) - p.Zielwert;
            EXPECT_TRUE(std::abs(rest) <= std::abs(p.Zielwert) / 100000 || std::abs(rest) <= 0.01 + 1e-9)
                << "Fall " << fall << ": " << rest;
            EXPECT_FLOAT_EQ(p.Zinssatz, static_cast<float>(e.Versuchszins)) << "Fall " << fall;
        }
    }
    EXPECT_EQ(ohne, 0);
}

TEST_F(RenditeTest, FehlgeschlagenerSchreiberHältDieSucheAn) {
    std::filesystem::create_directories("Vermendzins/x");
    Sparplan p = Jahresplan(8000, 5);
    try {
        Renditesuche(p);
        FAIL() << "no error";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Systemfehler);
        EXPECT_NE(std::string(e.what()).find("Vermendzins"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

}  // namespace
}  // namespace voru::test
