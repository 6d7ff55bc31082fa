// The factor formulas: the figures of a 5 % table over 10 years, the single
// values of 1000, the column counts that rounding gives, closed forms over
// random inputs, and every refusal.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calculators/factor_tables/faktorformeln.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"

namespace voru {
namespace {

struct Zellenfall {
    int Art;
    int Zahlungen;
    double Zinsanteil;
    const char* Text;
};

TEST(Faktorformeln, FünfProzentZehnJahre) {
    // The yearly EWF is (1.05^10 - 1) / 0.05 = 12.5778925; monthly in arrears it is multiplied by
    // 12 + 5.5 × 0.05 = 12.275, which gives 154.3936309.
    const std::vector<Zellenfall> fälle = {
        // monthly in arrears
        {kAuF, 12, 5.5, "1,6288946"}, {kAbF, 12, 5.5, "0,6139133"}, {kEWF, 12, 5.5, "154,3936309"},
        {kDSF, 12, 5.5, "94,7842963"}, {kKWF, 12, 5.5, "0,0105503"}, {kRVF, 12, 5.5, "0,0064770"},
        // monthly in advance
        {kEWF, 12, 6.5, "155,0225255"}, {kDSF, 12, 6.5, "95,1703830"}, {kKWF, 12, 6.5, "0,0105075"},
        {kRVF, 12, 6.5, "0,0064507"},
        // yearly in arrears
        {kEWF, 1, 0, "12,5778925"}, {kDSF, 1, 0, "7,7217349"}, {kKWF, 1, 0, "0,1295046"}, {kRVF, 1, 0, "0,0795046"},
    };
    for (const auto& f : fälle) {
        EXPECT_EQ(Formatieren(Faktor(f.Art, 5, 10, f.Zahlungen, f.Zinsanteil), kFaktormaske), f.Text)
            << "kind " << f.Art << ", m " << f.Zahlungen << ", k " << f.Zinsanteil;
        // Equal first and last years and rates give one caption row and one value row, with the
        // factor at [1][1].
        const auto t = FaktortabelleBerechnen(f.Art, 10, 10, 5, 5, 0.5, f.Zahlungen, f.Zinsanteil);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1][1], f.Text) << "the table cell, kind " << f.Art;
    }
}

// A single value is the factor times the amount. Eight decimals of a thousandfold value reach four
// places further than the table cells do.
TEST(Faktorformeln, EinzelwerteVonTausend) {
    const std::vector<std::pair<int, const char*>> fälle = {
        {kAuF, "1.628,89462678"}, {kAbF, "613,91325354"}, {kEWF, "154.393,63087386"},
        {kDSF, "94.784,29625574"}, {kKWF, "10,55027087"},  {kRVF, "6,47695112"}};
    for (const auto& [art, text] : fälle)
        EXPECT_EQ(Formatieren(Einzelwert(art, 5, 10, 12, 5.5, 1000), "###,#0.00000000"), text) << "kind " << art;
}

TEST(Faktorformeln, TabelleUndIhreSpalten) {
    struct Fall {
        double J1, J2, Pro1, Pro2, Schritt;
        std::vector<std::string> Sätze;
        std::vector<std::string> Jahre;
    };
    // The number of rates is (Pro2 - Pro1) / Schritt + 1, rounded with halves going to the even
    // number: 3 / 0.4 + 1 = 8.5 gives 8, and 0.25 / 0.5 + 1 = 1.5 gives 2. The last rate can
    // therefore miss Pro2 on either side.
    const std::vector<Fall> fälle = {
        {1, 10, 5, 8, 0.5, {"5", "5,5", "6", "6,5", "7", "7,5", "8"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // Spalten 8.5 rounds to 8: the last rate lies below Pro2.
        {1, 1, 5, 8, 0.4, {"5", "5,4", "5,8", "6,2", "6,6", "7", "7,4", "7,8"}, {"1"}},
        // Spalten 1.5 rounds to 2: the second rate lies above Pro2.
        {3, 4, 5, 5.25, 0.5, {"5", "5,5"}, {"3", "4"}},
        {7, 7, 6, 6, 0.1, {"6"}, {"7"}},
        // Each rate from Pro1 by one product: 5 + 0.1 × 28 shows as 7,8.
        {1, 1, 5, 7.8, 0.1, {}, {"1"}},
    };
    for (const auto& f : fälle) {
        const auto t = FaktortabelleBerechnen(kAuF, f.J1, f.J2, f.Pro1, f.Pro2, f.Schritt, 12, 5.5);
        ASSERT_EQ(t.size(), f.Jahre.size() + 1) << f.Pro2 << " step " << f.Schritt;
        EXPECT_EQ(t[0][0], "Jahr / Voru");
        for (std::size_t y = 1; y < t.size(); ++y) {
            EXPECT_EQ(t[y][0], f.Jahre[y - 1]);
            EXPECT_EQ(t[y].size(), t[0].size());
        }
        // An empty list marks the long case: 2.8 / 0.1 + 1 = 29 rates and the year column make 30
        // cells, and of the captions only the last is compared.
        if (f.Sätze.empty()) {
            EXPECT_EQ(t[0].size(), 30u);
            EXPECT_EQ(t[0].back(), "7,8");
            continue;
        }
        EXPECT_EQ(std::vector<std::string>(t[0].begin() + 1, t[0].end()), f.Sätze) << f.Pro2 << " step " << f.Schritt;
    }
    const auto t = FaktortabelleBerechnen(kAuF, 1, 10, 5, 8, 0.5, 12, 5.5);
    // The table starts with year 1, so the row index is the year; column 7 is 5 + 6 × 0.5 = 8 %.
    EXPECT_EQ(t[10][1], "1,6288946");
    EXPECT_EQ(t[1][7], "1,0800000");
}

// Against closed forms, computed by another road: long double powers by
// repeated squaring and the annuity sum of the payments.
TEST(Faktorformeln, GeschlosseneFormenÜberZufallswerte) {
    // The fixed seed makes a failing case repeatable.
    std::mt19937 zufall(20261226);
    // The range stays above 0 because the closed forms divide by i.
    std::uniform_real_distribution<double> prozent(0.05, 25);
    std::uniform_int_distribution<int> jahre(1, 80), wahl(0, 5), zeitpunkt(0, 1);
    const int häufigkeiten[] = {12, 6, 4, 3, 2, 1};
    for (int fall = 0; fall < 2000; ++fall) {
        const double p = prozent(zufall);
        const int n = jahre(zufall);
        const int m = häufigkeiten[wahl(zufall)];
        const double k = zeitpunkt(zufall) ? (m + 1) / 2.0 : (m - 1) / 2.0;
        const long double i = p / 100.0L, q = 1 + i;
        long double qn = 1;
        for (int j = 0; j < n; ++j) qn *= q;
        const long double ewf = ((qn - 1) / i) * (m + k * i);
        // The order must follow the kinds from kAuF to kRVF, as art is the index. The last three
        // derive from EWF: DSF discounts it, KWF is the reciprocal of DSF and RVF that of EWF.
        const long double soll[] = {qn, 1 / qn, ewf, ewf / qn, qn / ewf, 1 / ewf};
        for (int art = kAuF; art <= kRVF; ++art) {
            const double ist = Faktor(art, p, n, m, k);
            // Comparing the ratio with 1 makes the tolerance relative, so it is equally strict for
            // tiny and huge factors.
            EXPECT_NEAR(ist / static_cast<double>(soll[art]), 1.0, 1e-12)
                << "kind " << art << ", p " << p << ", n " << n << ", m " << m << ", k " << k;
        }
    }
}

struct Ablehnungsfall {
    const char* Name;
    double J1, J2, Pro1, Pro2, Schritt;
    int Art;
    const char* Anfang;
};

TEST(Faktorformeln, AblehnungenMitGrund) {
    // "32768 rates" comes from (3276.8 - 0.1) / 0.1 + 1, and "too many cells" is 1000 years × 1001
    // rates. In "overflow on the way" the factor itself would be about 5.74, but 51^1000, needed
    // to reach it, exceeds a double.
    const std::vector<Ablehnungsfall> fälle = {
        {"32768 years", 1, 32768, 5, 5, 0.1, kAuF, "Die Tabelle hätte mehr als 32767 Jahreszeilen."},
        {"32768 rates", 1, 1, 0.1, 3276.8, 0.1, kAuF, "Die Tabelle hätte mehr als 32767 Zinsspalten."},
        {"too many cells", 1, 1000, 1, 101, 0.1, kAuF, "Die Tabelle hätte mehr als 1.000.000 Felder."},
        {"overflow", 400, 400, 1000, 1000, 0.1, kAuF, "Der Faktor für 400 Jahre und 1000 % lässt sich nicht berechnen: die Zahlen werden zu groß."},
        {"overflow on the way", 1000, 1000, 5000, 5000, 0.1, kDSF, "Der Faktor für 1000 Jahre und 5000 % lässt sich nicht berechnen: die Zahlen"},
        {"rate 0", 1, 1, 0, 0, 0.1, kEWF, "Der Faktor für 1 Jahre und 0 % lässt sich nicht berechnen: er würde durch null teilen."},
        {"year 0", 0, 0, 5, 5, 0.1, kKWF, "Der Faktor für 0 Jahre und 5 % lässt sich nicht berechnen"},
        {"base below 0", 1, 1, -150, -150, 0.1, kAuF, "Für einen Zinssatz von -150 % gibt es keinen Faktor."},
        {"no row", 5, 3.4, 5, 5, 0.1, kAuF, "Die Tabelle hätte keine Jahreszeile"},
        {"no row, far below", 40000, 1, 5, 5, 0.1, kAuF, "Die Tabelle hätte keine Jahreszeile"},
        {"no column, far below", 1, 1, 5000, 1, 0.1, kAuF, "Die Tabelle hätte keine Jahreszeile oder keine Zinsspalte."},
        {"step 0", 1, 1, 5, 5, 0, kAuF, "Die Schrittweite der Prozentsätze muss eine Zahl ungleich 0 sein."},
        {"unknown kind", 1, 1, 5, 5, 0.1, 6, "Unbekannte Faktorart 6"},
    };
    for (const auto& f : fälle) {
        try {
            FaktortabelleBerechnen(f.Art, f.J1, f.J2, f.Pro1, f.Pro2, f.Schritt, 12, 5.5);
            ADD_FAILURE() << f.Name << ": accepted";
        } catch (const Laufzeitfehler& e) {
            EXPECT_EQ(std::string(e.what()).rfind(f.Anfang, 0), 0u) << f.Name << ": " << e.what();
        }
    }
    // The largest table there may be.
    EXPECT_EQ(FaktortabelleBerechnen(kAuF, 1, 32767, 0.5, 0.5, 0.1, 12, 5.5).size(), 32768u);
    // 3276.6 / 0.1 + 1 = 32767 rates and the year column. Rate 0 is accepted here because AuF does
    // not divide by the rate.
    EXPECT_EQ(FaktortabelleBerechnen(kAuF, 1, 1, 0, 3276.6, 0.1, 12, 5.5)[0].size(), 32768u);
    // 10000 years × 100 rates; the captions and the year column do not count towards the limit.
    EXPECT_EQ(FaktortabelleBerechnen(kAbF, 1, 10000, 1, 10.9, 0.1, 12, 5.5).size(), 10001u) << "exactly 1.000.000 cells";
    // Single values are refused for the same reasons as table cells: here 51^1000 overflows, and
    // below EWF would divide by a rate of 0.
    EXPECT_THROW(Einzelwert(kAuF, 5000, 1000, 12, 5.5, 1e300), Laufzeitfehler);
    EXPECT_THROW(Einzelwert(kEWF, 0, 10, 12, 5.5, 1000), Laufzeitfehler);
}

}  // namespace
}  // namespace voru
