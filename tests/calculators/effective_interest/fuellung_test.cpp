// Every grid and list of the window fills in one batch: the view learns of a
// fill by one model reset (a list by one insertion), never cell by cell or row
// by row.

#include <functional>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "hilfe/modellsignale.h"

namespace voru::test {
namespace {

using FüllungTest = EffektivzinsTest;

struct Fall {
    const char* Name;
    std::function<Tabelle&(Form61000&)> Gitter;
    std::function<void(Form61000&)> Vorher;  // runs before the signals are counted
    std::function<void(Form61000&)> Füllen;
    int Zeilen;  // the rows the fill leaves
};

TEST_F(FüllungTest, JedesGitterInEinemZug) {
    const auto investition = [](Form61000& f) {
        Zahlungen(f, kInvestition);
        f.Abzins2.Text("10");
    };
    const auto barwert = [&](Form61000& f) {
        investition(f);
        f.TabStrip1.Auswählen(3);
    };
    const auto plan = [](Form61000& f) {
        Kredit(f, 10000, 12, 860);
        f.TabStrip1.Auswählen(5);
    };
    const std::vector<Fall> fälle = {
        {"Barwert", [](Form61000& f) -> Tabelle& { return f.Grid3; }, investition,
         [](Form61000& f) { f.TabStrip1.Auswählen(3); }, 4},
        {"Barwerttabelle", [](Form61000& f) -> Tabelle& { return f.grid6; }, barwert,
         [](Form61000& f) { f.Combo7.ListIndex(1); }, 7},
        {"Analyse", [](Form61000& f) -> Tabelle& { return f.Grid4; }, barwert,
         [](Form61000& f) { f.Command13.Klicken(); }, 12},
        {"Tilgungsplan jahresweise", [](Form61000& f) -> Tabelle& { return f.grid5; },
         [](Form61000& f) { Kredit(f, 10000, 12, 860); }, [](Form61000& f) { f.TabStrip1.Auswählen(5); }, 3},
        {"Tilgungsplan unterjährig", [](Form61000& f) -> Tabelle& { return f.grid5; }, plan,
         [](Form61000& f) { f.Combo3.ListIndex(1); }, 0},
        {"Vorschau der Zahlungsreihe", [](Form61000& f) -> Tabelle& { return f.Zahlungen.Grid2; },
         [](Form61000& f) {
             f.Zahlungen.Begdatum.Text("01.01.2023");
             f.Zahlungen.Betrag.Text("100");
             f.Zahlungen.Ratzahl.Text("20");
         },
         [](Form61000& f) { f.Zahlungen.Speichern.Klicken(); }, 21},
    };
    for (const Fall& fall : fälle) {
        Form61000& f = Laden();
        fall.Vorher(f);
        Tabelle& gitter = fall.Gitter(f);
        Modellsignale signale(*gitter.model());
        fall.Füllen(f);
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name << ": " << anzeige_.Texte().front();
        if (fall.Zeilen > 0) {
            EXPECT_EQ(gitter.Rows(), fall.Zeilen) << fall.Name;
        }
        EXPECT_GT(gitter.Rows(), 2) << fall.Name;
        EXPECT_FALSE(gitter.TextMatrix(1, 1).empty()) << fall.Name;
        EXPECT_EQ(signale.Zurücksetzungen, 1) << fall.Name;
        EXPECT_EQ(signale.Einzelmeldungen, 0) << fall.Name;
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// The highlighted amortisation row is part of the present value's batch, and
// the grid still opens scrolled to its end after it.
TEST_F(FüllungTest, BarwertMarkiertUndBlättertNachDemZug) {
    Form61000& f = Laden();
    std::vector<Zahlung> zahlungen{{"01.01.2023", -1000}};
    static std::vector<std::string> daten;
    daten.clear();
    for (int j = 1; j <= 20; ++j) daten.push_back(DatumText({1, 1, 2023 + j}));
    for (const std::string& d : daten) zahlungen.push_back({d.c_str(), 100});
    Zahlungen(f, zahlungen);
    f.Abzins2.Text("5");
    Modellsignale signale(*f.Grid3.model());
    f.TabStrip1.Auswählen(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(signale.Zurücksetzungen, 1);
    EXPECT_EQ(signale.Einzelmeldungen, 0);
    const int m = f.Grid3.Rows() - 1;
    ASSERT_EQ(m, 21);
    bool markiert = false;
    for (int z = 1; z <= m; ++z) markiert = markiert || f.Grid3.CellBackColor(z, 7).has_value();
    EXPECT_TRUE(markiert) << "the dynamic amortisation row";
    EXPECT_GT(f.Grid3.TopRow(), 1) << "scrolled towards the last row";
}

// The payment list is rebuilt from its file in one insertion.
TEST_F(FüllungTest, ZahlungslisteInEinemZug) {
    Form61000& f = Laden();
    Kredit(f, 100000, 300, 600);
    Modellsignale signale(*f.Zahlungen.List1.model());
    f.Zahlungen.List1.Clear();
    f.Zahlungen.NeuSchreiben();
    EXPECT_EQ(f.Zahlungen.List1.ListCount(), 301);
    EXPECT_EQ(signale.Einzelmeldungen, 1) << "one insertion of all lines";
    EXPECT_EQ(f.Zahlungen.List1.List(300).substr(0, 10), DatumText(MonateAddieren({15, 3, 2024}, 300)));
}

}  // namespace
}  // namespace voru::test
