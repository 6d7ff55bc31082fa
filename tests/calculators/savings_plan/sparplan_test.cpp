// The statement run as plain functions: instalment dates, dynamisation,
// crediting dates, rate conditions, the sort of the rate-change rows and the
// merge order.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calculators/savings_plan/rendite.h"
#include "calculators/savings_plan/sparplan.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "calculators/savings_plan/sparplan_hilfe.h"

namespace voru::test {
namespace {

Sparplan Plan(const std::string& erste, const std::string& ende, int intervall = 1) {
    Sparplan p;
    p.Anfangsvermögen = 1000;
    p.Anfdatum = erste;
    p.Ratdatum = erste;
    p.Sparrate = 100;
    p.Zahlungsintervall = intervall;
    p.Enddatum = ende;
    p.Zinssatz = 3;
    return p;
}

std::vector<std::string> Raten(const Sparplan& p) {
    std::vector<std::string> daten;
    const auto sätze = Zahlungsreihe(p);
    for (std::size_t i = 1; i < sätze.size(); ++i) daten.push_back(sätze[i].Datum);
    return daten;
}

TEST(Zahlungsreihe, Ratentermine) {
    struct Fall {
        const char* Erste;
        const char* Ende;
        bool Monatsletzter;
        std::vector<std::string> Termine;
    };
    const std::vector<Fall> fälle = {
        {"31.01.2005", "31.05.2005", false, {"31.01.2005", "28.02.2005", "31.03.2005", "30.04.2005", "31.05.2005"}},
        {"31.01.2004", "31.03.2004", false, {"31.01.2004", "29.02.2004", "31.03.2004"}},
        {"30.04.2005", "31.07.2005", true, {"30.04.2005", "31.05.2005", "30.06.2005", "31.07.2005"}},
        // The end test looks at the date before the day is restored.
        {"31.01.2005", "29.03.2005", false, {"31.01.2005", "28.02.2005", "31.03.2005"}},
    };
    for (const Fall& f : fälle) {
        Sparplan p = Plan(f.Erste, f.Ende);
        p.Monatsletzter = f.Monatsletzter;
        EXPECT_EQ(Raten(p), f.Termine) << f.Erste << " bis " << f.Ende;
    }
    Sparplan p = Plan("01.01.2005", "31.12.2005");
    p.Ratdatum = "15.01.2006";
    EXPECT_EQ(Raten(p), std::vector<std::string>{"15.01.2006"}) << "first instalment after the end date";
}

TEST(Zahlungsreihe, DynamisierungUndGrenzen) {
    struct Fall {
        const char* Name;
        Dynamisierung Dyn;
        std::vector<std::string> Beträge;  // instalments 1, 2, …
    };
    const auto dyn = [](double anzahl, double delta, double delta2) {
        Dynamisierung d;
        d.Ein = true;
        d.Anzahl = anzahl;
        d.Delta = delta;
        d.Delta2 = delta2;
        return d;
    };
    Dynamisierung stufen = dyn(1, 2, 0);
    stufen.Stufenbegrenzung = true;
    stufen.DynAnz = 2;
    Dynamisierung höchst = dyn(1, 2, 0);
    höchst.Höchstbegrenzung = true;
    höchst.MaxSparrate = 103;
    Dynamisierung mindest = dyn(1, -5, 0);
    mindest.Mindestbegrenzung = true;
    mindest.MinSparrate = 90;
    const std::vector<Fall> fälle = {
        {"5,5 €", dyn(1, 0, 5.5), {"100,00", "105,50", "111,00", "116,50"}},
        {"3,333 %", dyn(1, 3.333, 0), {"100,00", "103,33"}},
        {"DynAnz 2", stufen, {"100,00", "102,00", "104,04", "104,04", "104,04"}},
        {"Maximum 103", höchst, {"100,00", "102,00", "103,00", "103,00"}},
        {"Minimum 90", mindest, {"100,00", "95,00", "90,25", "90,00", "90,00"}},
    };
    for (const Fall& f : fälle) {
        Sparplan p = Plan("31.01.2005", "31.12.2010");
        p.Dyn = f.Dyn;
        const auto sätze = Zahlungsreihe(p);
        for (std::size_t i = 0; i < f.Beträge.size(); ++i)
            EXPECT_EQ(Formatieren(sätze[i + 1].Betrag, "###,#0.00"), f.Beträge[i]) << f.Name << ", Rate " << i + 1;
    }
    // Every twelve instalments: 1 to 12 at 100, 13 to 24 at 102, 25 to 36 at 104,04.
    Sparplan p = Plan("31.01.2005", "31.12.2007");
    p.Dyn = dyn(12, 2, 0);
    const auto sätze = Zahlungsreihe(p);
    ASSERT_EQ(sätze.size(), 37u);
    for (std::size_t rate = 1; rate <= 36; ++rate)
        EXPECT_DOUBLE_EQ(sätze[rate].Betrag, rate <= 12 ? 100 : rate <= 24 ? 102 : 104.04) << "Rate " << rate;
}

TEST(Zahlungsreihe, VorgangNachVorzeichen) {
    Sparplan p = Plan("31.01.2005", "31.03.2005");
    p.Anfangsvermögen = -500;
    p.Sparrate = 0;
    const auto sätze = Zahlungsreihe(p);
    ASSERT_EQ(sätze.size(), 4u);
    EXPECT_EQ(Beschnitten(sätze[0].Vorgang), "Anfangsvermögen");
    EXPECT_EQ(Beschnitten(sätze[0].Sortdatum), "20050131");
    for (std::size_t i = 1; i < sätze.size(); ++i) {
        EXPECT_EQ(sätze[i].Satzart, kSatzartZahlung);
        EXPECT_EQ(Beschnitten(sätze[i].Vorgang), "Auszahlung");
    }
}

TEST(Zinsverrechnung, Termine) {
    struct Fall {
        int Periode;
        const char* Anfang;
        const char* Ende;
        std::vector<std::string> Termine;
    };
    const std::vector<Fall> fälle = {
        {2, "15.05.2005", "15.11.2006",
         {"30.06.2005", "30.09.2005", "31.12.2005", "31.03.2006", "30.06.2006", "30.09.2006", "15.11.2006"}},
        {1, "01.01.2004", "30.06.2004", {"29.02.2004", "30.04.2004", "30.06.2004"}},
        {1, "01.01.2005", "30.04.2005", {"28.02.2005", "30.04.2005"}},
        {3, "01.01.2005", "31.12.2005", {"30.04.2005", "31.08.2005", "31.12.2005"}},
        {5, "01.03.2005", "30.09.2005", {"30.09.2005"}},
        {0, "15.03.2005", "25.03.2005", {"25.03.2005"}},
        // The end date on the first period end: twice.
        {5, "01.01.2005", "31.12.2005", {"31.12.2005", "31.12.2005"}},
        {2, "01.01.2005", "30.06.2005", {"31.03.2005", "30.06.2005"}},
    };
    for (const Fall& f : fälle) {
        Sparplan p = Plan(f.Anfang, f.Ende);
        p.Zinsverrechnung = f.Periode;
        std::vector<std::string> termine;
        for (const Datum& d : Zinsverrechnungstermine(p)) termine.push_back(DatumText(d));
        EXPECT_EQ(termine, f.Termine) << "Periode " << f.Periode << " ab " << f.Anfang;
    }
}

TEST(Zinsänderungen, NurVorDemEnddatum) {
    Sparplan p = Plan("01.01.2005", "31.12.2005");
    p.Änderungen = {{"01.07.2005", 4.5f}, {"31.12.2005", 5}, {"", 6}, {"01.03.2005", 2}};
    const auto sätze = Zinsänderungsreihe(p);
    ASSERT_EQ(sätze.size(), 3u);
    EXPECT_EQ(sätze[0].Datum, "01.01.2005");
    EXPECT_EQ(Beschnitten(sätze[0].Vorgang), "");
    EXPECT_EQ(sätze[1].Datum, "01.07.2005");
    EXPECT_EQ(Beschnitten(sätze[1].Vorgang), "Zinsänderung");
    EXPECT_EQ(sätze[2].Datum, "01.03.2005") << "row order is kept";
    for (const Staffelsatz& s : sätze) {
        EXPECT_EQ(s.Satzart, kSatzartKonditionen);
        EXPECT_EQ(s.BasisZinssatz2, 1);
        EXPECT_EQ(s.Guthabenzins1, s.Kreditzins2);
        EXPECT_EQ(s.Guthabenlinie, 0);
    }
    EXPECT_FLOAT_EQ(sätze[1].Guthabenzins2, 4.5f);
}

TEST(Monatsletzter, Monatsende) {
    EXPECT_EQ(DatumText(Monatsletzter({15, 2, 2004})), "29.02.2004");
    EXPECT_EQ(DatumText(Monatsletzter({15, 2, 2005})), "28.02.2005");
    EXPECT_EQ(DatumText(Monatsletzter({31, 12, 2005})), "31.12.2005");
}

TEST(Zinsänderungen, Sortierung) {
    struct Fall {
        const char* Name;
        std::vector<std::string> Daten;
        std::vector<std::string> Erwartet;  // dates; the rates follow their dates' original rows
    };
    const std::vector<Fall> fälle = {
        {"two rows exchanged", {"01.07.2026", "01.01.2026"}, {"01.01.2026", "01.07.2026"}},
        {"empty rows last", {"", "01.01.2026", "", "05.05.2025"}, {"05.05.2025", "01.01.2026", "", ""}},
        {"equal dates keep the lower row first", {"01.01.2026", "01.01.2026"}, {"01.01.2026", "01.01.2026"}},
        // The exchange moves the displaced row, so equal dates may swap.
        {"exchanges", {"03.03.2026", "01.01.2026", "03.03.2026", "02.02.2026"},
         {"01.01.2026", "02.02.2026", "03.03.2026", "03.03.2026"}},
        {"key 0 is never a minimum", {"xxxx", "01.01.2026"}, {"01.01.2026", "xxxx"}},
    };
    for (const Fall& f : fälle) {
        std::vector<std::string> daten = f.Daten, zinsen;
        for (std::size_t i = 0; i < daten.size(); ++i) zinsen.push_back(std::to_string(i + 1));
        ZinsänderungenSortieren(daten, zinsen);
        EXPECT_EQ(daten, f.Erwartet) << f.Name;
        for (std::size_t i = 0; i < daten.size(); ++i)
            EXPECT_EQ(daten[i], f.Daten[std::stoul(zinsen[i]) - 1]) << f.Name << ": rate follows its date";
    }
    // The exchanges of the strict minimum: the two 03.03. rows come out reversed.
    std::vector<std::string> daten = {"03.03.2026", "01.01.2026", "03.03.2026", "02.02.2026"};
    std::vector<std::string> zinsen = {"a", "b", "c", "d"};
    ZinsänderungenSortieren(daten, zinsen);
    EXPECT_EQ(zinsen, (std::vector<std::string>{"b", "d", "c", "a"}));
    // Sorting a sorted table changes nothing.
    const auto vorher = zinsen;
    ZinsänderungenSortieren(daten, zinsen);
    EXPECT_EQ(zinsen, vorher);
}

using LaufTest = ArbeitsordnerTest;

TEST_F(LaufTest, MischreihenfolgeBeiGleichemDatum) {
    // Quarterly instalments and crediting; a rate change on an instalment date.
    Sparplan p = Plan("01.01.2005", "30.09.2005", 3);
    p.Ratdatum = "31.03.2005";
    p.Zinsverrechnung = 2;
    p.Änderungen = {{"30.06.2005", 4}};
    ASSERT_EQ(Rechendurchlauf(p), Laufergebnis::Fertig);
    std::vector<std::string> folge;
    for (const Staffelsatz& s : Sätze(kLösungsdatei)) folge.push_back(s.Datum + " " + std::to_string(s.Satzart));
    EXPECT_EQ(folge, (std::vector<std::string>{"01.01.2005 2", "01.01.2005 1", "31.03.2005 1", "31.03.2005 3",
                                               "30.06.2005 2", "30.06.2005 1", "30.06.2005 3", "30.09.2005 1",
                                               "30.09.2005 3"}));
    EXPECT_GT(Endkontostand(), 1300);
}

TEST_F(LaufTest, RatenNachDemEnddatumFehlenInDerStaffel) {
    Sparplan p = Plan("31.01.2005", "29.03.2005");
    ASSERT_EQ(Rechendurchlauf(p), Laufergebnis::Fertig);
    EXPECT_EQ(Sätze(kZahlungsdatei).size(), 4u) << "the writer keeps the instalment of 31.03.2005";
    const auto staffel = Sätze(kLösungsdatei);
    EXPECT_EQ(staffel.back().Datum, "29.03.2005");
    EXPECT_EQ(staffel.back().Satzart, kSatzartZinsgutschrift);
    for (const Staffelsatz& s : staffel) EXPECT_NE(s.Datum, "31.03.2005");
}

TEST_F(LaufTest, EinFehlschlagLässtDieLetzteStaffelStehen) {
    ASSERT_EQ(Rechendurchlauf(Plan("31.01.2005", "31.12.2005")), Laufergebnis::Fertig);
    const std::string vorher = DateiInhalt(kLösungsdatei);
    // A day count the engine does not know: it fails half-way.
    Sparplan p = Plan("31.01.2005", "31.12.2006");
    p.Verzinsungsmethode = 7;
    EXPECT_THROW(Rechendurchlauf(p), Laufzeitfehler);
    EXPECT_EQ(DateiInhalt(kLösungsdatei), vorher);
    EXPECT_FALSE(std::filesystem::exists(std::string(kLösungsdatei) + ".voru-neu"));
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(LaufTest, LeereDateienVerweigernDieMischung) {
    Arbeitsdateien d;
    SätzeNeuSchreiben(d.Zahlungen, {});
    SätzeNeuSchreiben(d.Zinsen, {Staffelsatz{}});
    EXPECT_EQ(Mischen(d, Datum{31, 12, 2005}), Laufergebnis::KeineZahlungen);
    SätzeNeuSchreiben(d.Zahlungen, {Staffelsatz{}});
    SätzeNeuSchreiben(d.Zinsen, {});
    EXPECT_EQ(Mischen(d, Datum{31, 12, 2005}), Laufergebnis::KeineZinsen);
}

// The bytes of records as a record file holds them.
std::string Bytes(const std::vector<Staffelsatz>& sätze) {
    std::string bytes(sätze.size() * Staffelsatz::kLänge, '\0');
    for (std::size_t i = 0; i < sätze.size(); ++i) sätze[i].Schreiben(bytes.data() + i * Staffelsatz::kLänge);
    return bytes;
}

// The work files as a single run of the plan leaves them, told by the writers
// themselves and by the merge and the engine over files: the statement is
// what they make of the three files that stand.
void WieEinzellauf(const Sparplan& plan, Konditionsreihe konditionen, const std::string& wo) {
    std::vector<Staffelsatz> termine;
    for (const Datum& t : Zinsverrechnungstermine(plan)) termine.push_back(Zinsterminsatz(t));
    EXPECT_EQ(DateiInhalt(kZahlungsdatei), Bytes(Zahlungsreihe(plan))) << wo;
    EXPECT_EQ(DateiInhalt(kTermindatei), Bytes(termine)) << wo;
    EXPECT_EQ(DateiInhalt(kZinsdatei), Bytes(konditionen(plan))) << wo;
    Arbeitsdateien vergleich;
    vergleich.Lösung = "Vergleichsstaffel";
    ASSERT_EQ(Mischen(vergleich, *DatumLesen(plan.Enddatum)), Laufergebnis::Fertig) << wo;
    Staffelberechnung(vergleich.Lösung, plan.Verzinsungsmethode);
    EXPECT_EQ(DateiInhalt(kLösungsdatei), DateiInhalt(vergleich.Lösung)) << wo;
}

// A calculation takes the file beside the statement with it.
void NichtsBeiseite(const std::string& wo) {
    EXPECT_FALSE(std::filesystem::exists(std::string(kLösungsdatei) + ".voru-neu")) << wo;
    EXPECT_EQ(AnzahlOffenerDateien(), 0) << wo;
}

// The runs of one calculation take what they can from the runs before: after
// each run of a sequence the work files hold what a single run of that plan
// writes, whatever ran before (shorter and longer end dates, other amounts,
// rates, day counts and conditions, a run that failed, the file beside the
// statement gone), and records tried before cost no statement run.
TEST_F(LaufTest, LäufeEinerRechnungWieEinzelläufe) {
    struct Schritt {
        const char* Name;
        std::function<void(Sparplan&)> Ändern;
        int Läufe;  // statement runs it costs; -1: it fails in the engine
    };
    const std::vector<Schritt> schritte = {
        {"the plan", [](Sparplan&) {}, 1},
        {"the same plan again", [](Sparplan&) {}, 0},
        {"a shorter end", [](Sparplan& p) { p.Enddatum = "15.06.2019"; }, 1},
        {"a longer end", [](Sparplan& p) { p.Enddatum = "31.12.2041"; }, 1},
        {"an end between", [](Sparplan& p) { p.Enddatum = "28.02.2031"; }, 1},
        {"the first end again", [](Sparplan& p) { p.Enddatum = "31.12.2030"; }, 0},
        {"another instalment", [](Sparplan& p) { p.Sparrate = 123.45; }, 1},
        {"another initial capital", [](Sparplan& p) { p.Anfangsvermögen = -500; }, 1},
        {"the file beside the statement gone meanwhile",
         [](Sparplan& p) {
             std::filesystem::remove(std::string(kLösungsdatei) + ".voru-neu");
             p.Anfangsvermögen = 700;
         },
         1},
        {"another rate", [](Sparplan& p) { p.Zinssatz = 4.25f; }, 1},
        {"a rate change", [](Sparplan& p) { p.Änderungen = {{"01.07.2012", 6}}; }, 1},
        {"a day count the engine does not know", [](Sparplan& p) { p.Verzinsungsmethode = 7; }, -1},
        {"the English day count", [](Sparplan& p) { p.Verzinsungsmethode = 1; }, 1},
        {"quarterly crediting", [](Sparplan& p) { p.Zinsverrechnung = 2; }, 1},
        {"dynamisation",
         [](Sparplan& p) {
             p.Dyn.Ein = true;
             p.Dyn.Anzahl = 12;
             p.Dyn.Delta = 2;
         },
         1},
        {"the first instalment after the end",
         [](Sparplan& p) {
             p.Ratdatum = "31.01.2031";
             p.Enddatum = "31.12.2030";
         },
         1},
    };
    Sparplan plan = Plan("31.01.2005", "31.12.2030");
    plan.Zinsverrechnung = 0;
    auto lauf = std::make_unique<Staffellauf>();
    for (const Schritt& s : schritte) {
        s.Ändern(plan);
        const long vorher = Staffelläufe();
        if (s.Läufe < 0) {
            const std::string staffel = DateiInhalt(kLösungsdatei);
            EXPECT_THROW((*lauf)(plan), Laufzeitfehler) << s.Name;
            EXPECT_EQ(DateiInhalt(kZahlungsdatei), Bytes(Zahlungsreihe(plan))) << s.Name;
            EXPECT_EQ(DateiInhalt(kLösungsdatei), staffel) << s.Name << ": the last statement stands";
            continue;
        }
        ASSERT_EQ((*lauf)(plan), Laufergebnis::Fertig) << s.Name;
        EXPECT_EQ(Staffelläufe() - vorher, s.Läufe) << s.Name;
        EXPECT_EQ(lauf->Endkontostand(), Endkontostand()) << s.Name;
        WieEinzellauf(plan, Zinsänderungsreihe, s.Name);
    }
    lauf.reset();
    NichtsBeiseite("after the calculation");
}

// The trials of a duration search differ in their end date: on a few plans,
// end dates as a search tries them (the start, a year on, far out, back and
// forth, close by) each leave the work files as a single run does. Day 86 is
// 28.03.2005, the stepped date of the first plan's instalment of 31.03.2005,
// which its series holds although its statement does not.
TEST_F(LaufTest, EnddatenEinerSucheWieEinzelläufe) {
    std::vector<std::pair<const char*, Sparplan>> pläne;
    Sparplan p = Plan("01.01.2005", "01.01.2005");
    p.Ratdatum = "31.01.2005";
    p.Zinsverrechnung = 0;
    pläne.push_back({"monthly, monthly crediting", p});
    p.Ratdatum = "30.04.2005";
    p.Monatsletzter = true;
    p.Zahlungsintervall = 3;
    p.Zinsverrechnung = 1;
    p.Verzinsungsmethode = 1;
    pläne.push_back({"quarterly on the month's last day, English", p});
    p = Plan("01.01.2005", "01.01.2005");
    p.Dyn.Ein = p.Dyn.NurMitDelta = p.Dyn.InEuro = true;
    p.Dyn.Anzahl = 5;
    p.Dyn.Delta = -30;
    p.Verzinsungsmethode = 3;
    pläne.push_back({"instalments falling by 30 EUR, 30/365", p});
    const long anfang = Tageszahl(Datum{1, 1, 2005});
    for (auto& [name, plan] : pläne) {
        {
            Staffellauf lauf({}, Zinsreihe);
            for (long tag : {0L, 365L, 30000L, 4000L, 9000L, 4000L, 6100L, 6090L, 6091L, 6090L, 86L, 85L, 31L, 29L}) {
                plan.Enddatum = DatumText(AusTageszahl(anfang + tag));
                ASSERT_EQ(lauf(plan), Laufergebnis::Fertig) << name << ", day " << tag;
                WieEinzellauf(plan, Zinsreihe, std::string(name) + ", day " + std::to_string(tag));
            }
        }
        NichtsBeiseite(name);
    }
}

}  // namespace
}  // namespace voru::test
