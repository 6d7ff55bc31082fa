// The plan pane in the window: tab 5 computes the plan, the views, the lists,
// a failed run that keeps the previous plan, and the plan chart.

#include <cmath>
#include <filesystem>
#include <functional>

#include "calculators/common/zahlungsdaten.h"
#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "calculators/effective_interest/tilgungsplan.h"
#include "engines/dateien.h"
#include "engines/datum.h"
#include "engines/zahlen.h"
#include "platform/diagramm.h"

namespace voru::test {
namespace {

using TilgungsplanfensterTest = EffektivzinsTest;

// Whether the plan ends nearest zero at the resolution of its 32-bit rate:
// neither neighbouring rate comes nearer, and unless the plan ends at zero,
// one of them ends beyond it.
::testing::AssertionResult NächstNull(const std::vector<Staffelsatz>& plan, std::int16_t methode) {
    if (plan.empty()) return ::testing::AssertionFailure() << "no plan";
    const double saldo = plan.back().Kontostand;
    if (std::fabs(saldo) < kPlanGenauigkeit) return ::testing::AssertionSuccess();
    const float zins = plan.front().Kreditzins1;
    bool jenseits = false;
    for (const float nachbar : {std::nextafter(zins, -1e9f), std::nextafter(zins, 1e9f)}) {
        std::string probe = Planabbild(plan);
        const double f = Planlauf(probe, nachbar, methode);
        if (std::fabs(f) < std::fabs(saldo))
            return ::testing::AssertionFailure() << "the rate " << nachbar << " ends at " << f << ", not " << saldo;
        jenseits = jenseits || (f > 0) != (saldo > 0);
    }
    if (!jenseits) return ::testing::AssertionFailure() << "no neighbouring rate ends beyond zero from " << saldo;
    return ::testing::AssertionSuccess();
}

TEST_F(TilgungsplanfensterTest, KreditMonatlichDreißigDreihundertsechzig) {
    Form61000& f = Laden();
    Kredit(f, 10000, 12, 860);
    const int zeilen = f.grid5.Rows();
    f.Combo3_Click();
    EXPECT_EQ(f.grid5.Rows(), zeilen) << "before the first plan the view list does nothing";
    EXPECT_EQ(f.Ansichtsnummer, 0);
    f.TabStrip1.Auswählen(5);
    EXPECT_TRUE(anzeige_.Texte().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 10);
    EXPECT_EQ(f.TilgungsplanVorhanden, 1);
    EXPECT_EQ(f.Ansichtsnummer, 5);

    const auto plan = SätzeLesen(kLösungstableau5R);
    ASSERT_GT(plan.size(), 3u);
    EXPECT_EQ(plan[1].Satzart, kSatzartZahlung);
    EXPECT_EQ(plan[2].Satzart, kSatzartZinsgutschrift);
    EXPECT_EQ(plan[2].Datum, "31.03.2024") << "first crediting at the first month end after the payout";
    EXPECT_EQ(plan.back().Satzart, kSatzartZinsgutschrift);
    EXPECT_EQ(plan.back().Datum, "15.03.2025");
    EXPECT_LT(std::fabs(plan.back().Kontostand), 0.001);
    EXPECT_FALSE(std::filesystem::exists(std::string(kLösungstableau5R) + kNeuEndung)) << "nothing is left beside";

    // Year by year: two calendar years; the rate header with a point, the pane with a comma.
    EXPECT_EQ(f.grid5.Rows(), 3);
    EXPECT_EQ(f.grid5.TextMatrix(1, 0), "2024");
    EXPECT_EQ(f.grid5.TextMatrix(1, 1), "10.000,00");
    const std::string kopf = f.grid5.TextMatrix(0, 3);
    EXPECT_EQ(kopf.rfind("Zinsen nominal  ", 0), 0u) << kopf;
    EXPECT_NE(kopf.find('.'), std::string::npos) << kopf;
    EXPECT_EQ(f.nomzins.Caption().find('.'), std::string::npos) << f.nomzins.Caption();
    EXPECT_NE(f.nomzins.Caption().find(','), std::string::npos);
    EXPECT_EQ(f.nomzins.Caption().substr(f.nomzins.Caption().size() - 2), " %");
    EXPECT_FALSE(f.effzinssatz.Caption().empty());
    EXPECT_EQ(f.grid5.TextMatrix(2, 4), "0,00");

    // Within the year: every record but the condition change, the last row empty.
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    EXPECT_EQ(f.Ansichtsnummer, 6);
    EXPECT_EQ(f.grid5.Rows(), static_cast<int>(plan.size()) + 1);
    EXPECT_EQ(f.grid5.TextMatrix(1, 1), "Auszahlung");
    EXPECT_EQ(f.grid5.TextMatrix(2, 1), "Zinstermin");
    EXPECT_EQ(f.grid5.TextMatrix(3, 1), "Zahlung");
    EXPECT_EQ(f.grid5.TextMatrix(f.grid5.Rows() - 1, 0), "");
    EXPECT_EQ(f.Plangefüllt, static_cast<int>(plan.size()) - 1);

    // The plan chart: one point per shown record, then "Zurück" to the plan pane.
    f.Command20_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 7);
    EXPECT_EQ(f.Chart.Zeilenanzahl(), f.Plangefüllt);
    EXPECT_EQ(f.Chart.Titel(), "Angaben in Tausend €");
    EXPECT_EQ(f.Chart.Spaltenbeschriftung(1), "Kontostand");
    f.Command5_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 10);

    // "Jahresende": the list recomputes the plan and ends on the yearly view.
    f.Combo4.ListIndex(4);
    f.Combo4_Click();
    EXPECT_EQ(f.Combo3.ListIndex(), 0);
    EXPECT_EQ(f.Ansichtsnummer, 5);
    EXPECT_EQ(Zinstermine(SätzeLesen(kLösungstableau5R)), (std::vector<std::string>{"31.12.2024", "15.03.2025"}));
}

TEST_F(TilgungsplanfensterTest, GroßerKreditEndetAnDerAuflösungDesZinses) {
    // 100 000 over ten years: from one 32-bit rate to the next the final
    // balance jumps by cents across zero; the better neighbour is the plan.
    Form61000& f = Laden();
    Kredit(f, 100000, 120, 1100);
    f.TabStrip1.Auswählen(5);
    EXPECT_TRUE(anzeige_.Texte().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 10);
    const auto plan = SätzeLesen(kLösungstableau5R);
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(NächstNull(plan, 0));
    EXPECT_EQ(Formatieren(plan.front().Kreditzins1, "###,##0.00000") + " %", f.nomzins.Caption())
        << "the plan holds the rate shown";
    EXPECT_EQ(f.grid5.Rows(), 12);
}

struct Kreditfall {
    const char* Name;
    std::function<void(Form61000&)> Zahlungen;
    int Zinstermine;      // index of "Zinstermine"
    const char* Nominal;  // the rate shown, where it is known
    const char* Effektiv;
};

TEST_F(TilgungsplanfensterTest, JederKreditHatSeinenPlan) {
    const Datum januar{15, 1, 2024};
    const std::vector<Kreditfall> fälle = {
        {"6 % annuity over 5 years", [&](Form61000& f) { Kredit(f, 50000, 60, 966.64, januar); }, 1, "6,00000 %",
         nullptr},
        {"6 % annuity over 20 years", [&](Form61000& f) { Kredit(f, 100000, 240, 716.43, januar); }, 1, nullptr,
         nullptr},
        // From one 32-bit rate to the next the final balance jumps by euros.
        {"5 % annuity over 150 years", [&](Form61000& f) { Kredit(f, 500000, 1800, 2084.51, januar); }, 1, nullptr,
         nullptr},
        // One period at the payment dates: the plan at the effective rate
        // ends at zero and shows that rate.
        {"one year, 221 784,00",
         [&](Form61000& f) { Zahlungen(f, {{"08.12.2016", 221784}, {"08.12.2017", -250859.88}}); }, 0, "13,11000 %",
         "13,11000 %"},
        {"one year, 10 %", [&](Form61000& f) { Zahlungen(f, {{"01.01.2007", 1000}, {"01.01.2008", -1100}}); }, 0,
         "10,00000 %", "10,00000 %"},
        {"one year, 4 %", [&](Form61000& f) { Zahlungen(f, {{"01.01.2007", 50000}, {"01.01.2008", -52000}}); }, 0,
         "4,00000 %", "4,00000 %"},
    };
    Form61000& f = Laden();
    for (const Kreditfall& fall : fälle) {
        fall.Zahlungen(f);
        f.Combo4.ListIndex(fall.Zinstermine);
        f.TabStrip1.Auswählen(1);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(5);
        ASSERT_TRUE(anzeige_.Texte().empty()) << fall.Name << ": " << anzeige_.Texte().front();
        EXPECT_EQ(f.Frame.Vorderster(), 10) << fall.Name;
        const auto plan = SätzeLesen(kLösungstableau5R);
        EXPECT_TRUE(NächstNull(plan, 0)) << fall.Name;
        EXPECT_EQ(Formatieren(plan.front().Kreditzins1, "###,##0.00000") + " %", f.nomzins.Caption())
            << fall.Name << ": the plan holds the rate shown";
        EXPECT_EQ(f.grid5.TextMatrix(f.grid5.Rows() - 1, 4), Formatieren(-plan.back().Kontostand, "###,#0.00"))
            << fall.Name << ": the balance shown is the plan's";
        if (fall.Nominal) {
            EXPECT_EQ(f.nomzins.Caption(), fall.Nominal) << fall.Name;
        }
        if (fall.Effektiv) {
            EXPECT_EQ(f.effzinssatz.Caption(), fall.Effektiv) << fall.Name;
        }
    }
}

TEST_F(TilgungsplanfensterTest, EinJahrZeigtKeineGrafik) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.02.2024", 1000}, {"01.05.2024", 0}, {"01.08.2024", -500}, {"01.12.2024", -520}});
    f.TabStrip1.Auswählen(5);
    ASSERT_EQ(f.TilgungsplanVorhanden, 1);
    f.Command20_Click();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kNurEineZahlungText});
    EXPECT_EQ(f.Frame.Vorderster(), 10);
    // An amount of 0 is shown as a disbursement.
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    bool gefunden = false;
    for (int r = 1; r < f.grid5.Rows(); ++r)
        if (f.grid5.TextMatrix(r, 0) == "01.05.2024" && f.grid5.TextMatrix(r, 2) == "0,00") {
            EXPECT_EQ(f.grid5.TextMatrix(r, 1), "Auszahlung");
            gefunden = true;
        }
    EXPECT_TRUE(gefunden);
}

TEST_F(TilgungsplanfensterTest, EinFehlgeschlagenerLaufBehältDenPlan) {
    Form61000& f = Laden();
    Kredit(f, 10000, 12, 860);
    f.TabStrip1.Auswählen(5);
    ASSERT_EQ(f.TilgungsplanVorhanden, 1);
    const auto tableau = DateiLesen(kLösungstableau5R), kurz = DateiLesen(kKurztableau5R);
    const std::string zeile = f.grid5.TextMatrix(1, 4), nom = f.nomzins.Caption();

    // A series whose plan at the payment dates ... and monthly would be too long.
    Zahlungen(f, {{"01.01.2000", 1000}, {"01.01.5000", -1100}});
    ASSERT_TRUE(f.LösungsreiheRSchreiben());
    f.Combo4_Click();
    ASSERT_EQ(anzeige_.Texte().size(), 1u);
    EXPECT_TRUE(anzeige_.Texte()[0] == kTilgungsplanZuLangText || anzeige_.Texte()[0] == kKeinTilgungsplanText)
        << anzeige_.Texte()[0];
    EXPECT_EQ(f.Berechnungsabbruch, 1);
    EXPECT_EQ(DateiLesen(kLösungstableau5R), tableau);
    EXPECT_EQ(DateiLesen(kKurztableau5R), kurz);
    EXPECT_EQ(f.grid5.TextMatrix(1, 4), zeile);
    EXPECT_EQ(f.nomzins.Caption(), nom);
}

TEST_F(TilgungsplanfensterTest, EinAbgebrochenerLaufHoltDenAltenPlanNichtNachVorn) {
    Form61000& f = Laden();
    Kredit(f, 10000, 12, 860);
    f.TabStrip1.Auswählen(5);
    ASSERT_EQ(f.TilgungsplanVorhanden, 1);
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(f.Frame.Vorderster(), 2);
    // The new statement cannot be written beside the old one: the run stops
    // with the system's reason.
    const auto neu = Daten() / (std::string(kLösungstableau5R) + kNeuEndung);
    std::filesystem::create_directory(neu);
    DateiSchreiben(neu / "x", "x");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(5);
    EXPECT_EQ(anzeige_.Texte().size(), 1u);
    EXPECT_EQ(f.Berechnungsabbruch, 1);
    EXPECT_EQ(f.Frame.Vorderster(), 2) << "the previous plan is not shown as this run's";
}

TEST_F(TilgungsplanfensterTest, OhneZahlungenZurückZumErstenTab) {
    Form61000& f = Laden();
    Zahlungen(f, {});
    ASSERT_TRUE(f.LösungsreiheRSchreiben());
    f.Combo4_Click();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kZahlungenFehlenText});
    EXPECT_EQ(f.Berechnungsabbruch, 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
}

}  // namespace
}  // namespace voru::test
