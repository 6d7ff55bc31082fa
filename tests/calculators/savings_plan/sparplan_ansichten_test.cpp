// The four statement views: one grid row per record in every view, their
// columns and widths, the interest-credit form as a window's value, and the
// totals that only a run writes into the labels.

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "calculators/common/staffelansichten.h"
#include "calculators/savings_plan/form94000.h"
#include "calculators/savings_plan/form99000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"
#include "engines/zahlen.h"
#include "platform/bericht.h"

namespace voru::test {
namespace {

using AnsichtenTest = SparplanTest;

// A statement file of hand-made records: 1000 at the start, 12 × 100, the
// balance of the last record 2250,75; one credited interest of 12,50.
void Statement() {
    DateiLöschen("Lösungsdatei");
    Satzdatei d("Lösungsdatei", Staffelsatz::kLänge);
    long n = 0;
    auto satz = [&](std::int16_t art, const std::string& vorgang, double betrag, double stand) {
        Staffelsatz s;
        s.Satzart = art;
        s.Vorgang = vorgang;
        s.Datum = "01.01.2005";
        s.Betrag = betrag;
        s.Guthabenzins1 = s.Guthabenzins2 = s.Kreditzins1 = s.Kreditzins2 = 3.5f;
        s.BasisZinssatz2 = 1;
        s.Kontostand = stand;
        if (art == kSatzartZinsgutschrift) s.Zinsgutschrift = 12.5;
        StaffelsatzSchreiben(d, ++n, s);
    };
    satz(kSatzartKonditionen, "", 0, 0);
    satz(kSatzartZahlung, "Anfangsvermögen", 1000, 1000);
    for (int i = 1; i <= 12; ++i) satz(kSatzartZahlung, "Zahlung", 100, 1000 + 100 * i);
    satz(kSatzartZinsgutschrift, "", 0, 2212.5);
    satz(kSatzartZinsgutschrift, "", 0, 2250.75);
    d.Schließen();
}

TEST_F(AnsichtenTest, JedeAnsichtZeigtJedenSatz) {
    Form90000& f = Laden();
    Ausfüllen(f);
    f.Voru.Text("3,5");
    f.Command6.Klicken();
    ASSERT_TRUE(anzeige_.Meldungen().empty());
    const auto staffel = Sätze("Lösungsdatei");
    const int n = static_cast<int>(staffel.size());
    const std::string summe = f.Gesamtzahlungssumme.Caption(), zinsen = f.Geszins.Caption(), ev = f.EV.Caption();

    // view, columns, width with 25 pixels at 15 twips each, a heading
    const std::tuple<int, int, int, int, const char*> fälle[] = {
        {0, 5, 7775, 3, "Zinsen"},
        {1, 6, 9275, 4, "kumulierte Zinsen bis (t+1)"},
        {2, 8, 9275, 5, "Zinsgutschrift (t)"},
        {3, 15, 9275, 2, "Guthabenzins 1           bis(t+1)  %"},
    };
    for (const auto& [ansicht, spalten, breite, kopfspalte, kopf] : fälle) {
        SCOPED_TRACE(ansicht);
        f.Combo6.ListIndex(ansicht);
        EXPECT_EQ(f.Staffelzeilen, n);
        EXPECT_EQ(f.Grid.Rows(), n + 1);
        EXPECT_EQ(f.Grid.Cols(), spalten);
        EXPECT_NEAR(f.Grid.Width(), breite, 15) << "kept in whole pixels";
        EXPECT_EQ(f.Grid.RowHeight(0), 500);
        EXPECT_EQ(f.Grid.ColWidth(0), 900);
        EXPECT_EQ(f.Grid.ColWidth(spalten - 1), 1500);
        EXPECT_EQ(f.Grid.TextMatrix(0, kopfspalte), kopf);
        EXPECT_EQ(f.Grid.TextMatrix(1, 1), "Konditionenänderung");
        EXPECT_EQ(f.Grid.TextMatrix(n, 1), "Zinstermin");
        EXPECT_EQ(f.Grid.TextMatrix(n, 0), staffel.back().Datum);
        // Only a run writes the totals.
        EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), summe);
        EXPECT_EQ(f.Geszins.Caption(), zinsen);
        EXPECT_EQ(f.EV.Caption(), ev);
    }
    // "Detailansicht 3": the start rate in every rate column, no lines, the whole balance.
    for (int r = 1; r <= n; ++r) {
        for (int c : {2, 3, 5, 6}) EXPECT_EQ(f.Grid.TextMatrix(r, c), "3,5") << r << "," << c;
        for (int c : {4, 7}) EXPECT_EQ(f.Grid.TextMatrix(r, c), "0");
        EXPECT_EQ(f.Grid.TextMatrix(r, 8), "Gesamtbetrag");
    }
    EXPECT_EQ(f.Grid.TextMatrix(1, 9), "0,00");
    EXPECT_EQ(f.Grid.TextMatrix(3, 9), "100,00");

    f.Combo6.ListIndex(0);
    for (int r = 1; r <= n; ++r) {
        const bool gutschrift = staffel[static_cast<std::size_t>(r - 1)].Zinsgutschrift != 0;
        if (!gutschrift) {
            EXPECT_EQ(f.Grid.TextMatrix(r, 3), "0,00") << r;
        }
    }
}

TEST_F(AnsichtenTest, SummenDerKurzformUndGutschriftformJeFenster) {
    Form90000& f = Laden();
    Statement();
    f.Combo6.ListIndex(0);
    EXPECT_DOUBLE_EQ(f.Zahlungssumme, 2200);
    EXPECT_DOUBLE_EQ(f.Endstand, 2250.75);
    EXPECT_EQ(Formatieren(f.Endstand - f.Zahlungssumme, "###,#0.00"), "50,75");
    EXPECT_EQ(f.Grid.TextMatrix(15, 3), "12,50");
    EXPECT_EQ(f.Grid.TextMatrix(14, 3), "0,00");
    f.Combo6.ListIndex(2);
    EXPECT_EQ(f.Grid.TextMatrix(15, 5), "12,50");
    f.Combo6.ListIndex(3);
    EXPECT_EQ(f.Grid.TextMatrix(15, 12), "12,50");
    EXPECT_EQ(f.Grid.TextMatrix(2, 9), "1.000,00");
    // A switch of view recomputes the totals, leaving the labels alone.
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), "");
}

// The savings-rate and initial-capital windows: 20 pixels on each grid, the
// credited interest of views 2 and 3 in the general form, in the grid and in
// the report that copies it; "Kurzform" and the other interest columns keep
// the mask.
TEST_F(AnsichtenTest, SuchfensterBreitenUndGutschrift) {
    const std::vector<std::pair<const char*, std::function<Sparplanfenster&()>>> fenster = {
        {"Form94000", [this]() -> Sparplanfenster& { return Öffnen<Form94000>(); }},
        {"Form99000", [this]() -> Sparplanfenster& { return Öffnen<Form99000>(); }},
    };
    // view, grid width at 15 twips per pixel, row, column, text
    const std::tuple<int, int, int, int, const char*> fälle[] = {
        {0, 7700, 15, 3, "12,50"}, {0, 7700, 14, 3, "0,00"},
        {1, 9200, 15, 3, "0,00"},  {2, 9200, 15, 5, "12,5"},
        {2, 9200, 14, 5, "0"},     {2, 9200, 15, 4, "0,00"},
        {3, 9200, 15, 12, "12,5"}, {3, 9200, 14, 12, "0"},
        {3, 9200, 15, 11, "0,00"},
    };
    for (const auto& [name, öffnen] : fenster) {
        Sparplanfenster& f = öffnen();
        Statement();
        for (const auto& [ansicht, breite, zeile, spalte, text] : fälle) {
            SCOPED_TRACE(std::string(name) + " view " + std::to_string(ansicht) + " row " + std::to_string(zeile) +
                         " column " + std::to_string(spalte));
            f.Combo6.ListIndex(ansicht);
            EXPECT_NEAR(f.Grid.Width(), breite, 15);
            EXPECT_EQ(f.Grid.TextMatrix(zeile, spalte), text);
        }
        // The report's "Detailansicht 2" and "3" carry the grid's texts.
        for (int ansicht : {2, 3}) {
            f.Combo6.ListIndex(ansicht);
            f.Command8.Klicken();
            const auto texte = f.VP.Seitentexte(2);
            EXPECT_NE(std::find(texte.begin(), texte.end(), "12,5"), texte.end()) << name << " view " << ansicht;
            EXPECT_EQ(std::find(texte.begin(), texte.end(), "12,50"), texte.end()) << name << " view " << ansicht;
        }
        EXPECT_EQ(f.Art().Ansichten.Detail3Breiten, Ansichtswerte::Suchfenster().Detail3Breiten) << name;
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << name;
    }
}

TEST(Detailansicht3Breiten, KopfformatAusDenBreitenDesFensters) {
    EXPECT_EQ(Kopfformat(Ansichtswerte{}.Detail3Breiten), Berichtsansichten()[3].Kopfformat);
    EXPECT_EQ(Kopfformat(Ansichtswerte::Suchfenster().Detail3Breiten),
              "^+0.6in|^1.1in|^0.6in|^0.6in|^0.8in|^0.6in|^0.6in|^0.8in|^0.8in|^0.8in|^0.5in|^0.8in|^0.8in|^0.8in|^1."
              "1in");
    double breite = 0;
    for (double b : Ansichtswerte::Suchfenster().Detail3Breiten) breite += b;
    EXPECT_NEAR(breite, 11.3, 1e-9);
}

TEST_F(AnsichtenTest, FehlendeStaffelZeigtNurDieKopfzeile) {
    Form90000& f = Laden();
    DateiLöschen("Lösungsdatei");
    for (int ansicht = 0; ansicht < 4; ++ansicht) {
        f.Combo6.ListIndex(ansicht);
        EXPECT_EQ(f.Grid.Rows(), 1);
        EXPECT_EQ(f.Staffelzeilen, 0);
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

}  // namespace
}  // namespace voru::test
