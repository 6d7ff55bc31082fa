// The table and the single value in the window: the grid, the checks with
// their focus, the refusals of input beyond the limits, the sentences and the
// tab rules.

#include <QApplication>
#include <QHeaderView>

#include "calculators/factor_tables/tabellen_hilfe.h"
#include "hilfe/modellsignale.h"

namespace voru::test {
namespace {

using TabellenfensterTest = TabellenTest;

// A text field of the window by its name.
Textfeld& Feld(Form14005& f, const std::string& name) {
    // Built anew on each call, because the pointers belong to the window passed in.
    const std::vector<std::pair<std::string, Textfeld*>> felder = {
        {"Pro1", &f.Pro1},   {"Pro2", &f.Pro2},     {"J1", &f.J1},          {"J2", &f.J2},
        {"Voru2", &f.Voru2}, {"Jahre2", &f.Jahre2}, {"Betrag2", &f.Betrag2}};
    for (const auto& [n, t] : felder)
        if (n == name) return *t;
    // A misspelt name in a test's table fails that test with the name in the message.
    throw std::runtime_error("no field " + name);
}

std::vector<std::string> Zeile(const Tabelle& g, int zeile) {
    // Column 0 is included, so row 0 starts with "Jahr / Voru" and the other rows with their year.
    std::vector<std::string> z;
    for (int s = 0; s < g.Cols(); ++s) z.push_back(g.TextMatrix(zeile, s));
    return z;
}

TEST_F(TabellenfensterTest, SiebenSpaltenFünfBisAcht) {
    Form14005& f = Laden();
    // From 5 to 8 in steps of 0.5 gives 3 / 0.5 + 1 = 7 rates, with the year column 8 columns. Ten
    // years and the caption row give 11 rows.
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_TRUE(f.Grid.Visible());
    EXPECT_EQ(f.Grid.Rows(), 11);
    EXPECT_EQ(f.Grid.Cols(), 8);
    EXPECT_EQ(f.Druckzeilen, 11);
    // Printing is limited to six columns, although the grid holds seven rates.
    EXPECT_EQ(f.Druckspalten, 6);
    EXPECT_EQ(Zeile(f.Grid, 0), (std::vector<std::string>{"Jahr / Voru", "5", "5,5", "6", "6,5", "7", "7,5", "8"}));
    EXPECT_EQ(f.Grid.TextMatrix(10, 0), "10");
    // The factor is 1.05 to the power of 10.
    EXPECT_EQ(f.Grid.TextMatrix(10, 1), "1,6288946");
    EXPECT_EQ(f.Grid.ColWidth(7), 1200);
    EXPECT_EQ(f.Grid.RowHeight(10), 400);
    EXPECT_EQ(f.Grid.Width(), 7200 + 375) << "six columns on show and room for the scroll bar";
    EXPECT_TRUE(f.Grid.KopfzeileFett());
    // Row and Col choose the cell that CellAlignment then reports on.
    f.Grid.Row(0);
    f.Grid.Col(3);
    EXPECT_EQ(f.Grid.CellAlignment(), Ausrichtung::MitteMitte);
}

// "Berechnen" fills the grid in one batch: one model reset and no change per
// cell or row; the sizes hold all the same.
TEST_F(TabellenfensterTest, TabelleFülltDasGitterInEinemZug) {
    Form14005& f = Laden();
    // A smaller table is computed first, so the batch that is counted has to change the size of a
    // filled grid. The counter is attached only afterwards and does not see this one.
    Tabelle(f, 0, "5", "6", kSchritt05, "1", "3");
    Modellsignale signale(*f.Grid.model());
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    EXPECT_EQ(signale.Zurücksetzungen, 1);
    EXPECT_EQ(signale.Einzelmeldungen, 0);
    EXPECT_EQ(f.Grid.TextMatrix(10, 1), "1,6288946");
    // Grid sizes convert to pixels at 15 to one: 1200 gives 80, and 400 gives 26 by integer
    // division. The caption row and the year column are the view's headers, so the sections count
    // only the 7 rates and 10 years.
    for (int s = 0; s < 7; ++s) EXPECT_EQ(f.Grid.horizontalHeader()->sectionSize(s), 1200 / 15) << s;
    for (int z = 0; z < 10; ++z) EXPECT_EQ(f.Grid.verticalHeader()->sectionSize(z), 400 / 15) << z;
    EXPECT_EQ(f.Grid.horizontalHeader()->height(), 400 / 15) << "the caption row";
}

TEST_F(TabellenfensterTest, GerundeteSpaltenzahlen) {
    struct Fall {
        std::string Pro1, Pro2;
        int Schritt;
        std::string J1, J2;
        int Zeilen, Spalten;
        std::string Letzter;
        int Breite;
    };
    // The counts fit halves rounded to the even number. From 5 to 8 by 0.4 gives 8.5, so 8 rates
    // ending at 7,8, short of the limit. From 5 to 5,25 by 0.5 gives 1.5, so 2 rates, the last one
    // past the limit. The width keeps the fraction: (1.5 + 1) * 1200 = 3000, with at most 7200
    // before the scroll bar.
    const std::vector<Fall> fälle = {
        {"5", "8", kSchritt04, "1", "3", 4, 9, "7,8", 7200 + 375},
        {"5", "5,25", kSchritt05, "1", "3", 4, 3, "5,5", 3000 + 375},
        {"6", "6", 0, "4", "4", 2, 2, "6", 2400 + 375},
    };
    Form14005& f = Laden();
    for (const Fall& fall : fälle) {
        Tabelle(f, 0, fall.Pro1, fall.Pro2, fall.Schritt, fall.J1, fall.J2);
        EXPECT_EQ(f.Grid.Rows(), fall.Zeilen) << fall.Pro2;
        ASSERT_EQ(f.Grid.Cols(), fall.Spalten) << fall.Pro2;
        EXPECT_EQ(f.Grid.TextMatrix(0, fall.Spalten - 1), fall.Letzter);
        EXPECT_EQ(f.Grid.Width(), fall.Breite) << "from the unrounded count, " << fall.Pro2;
        EXPECT_EQ(f.Druckspalten, std::min(fall.Spalten, 6));
    }
    // These two values come from the last case, one rate and one year.
    EXPECT_EQ(f.Spalten, 1) << "one rate";
    EXPECT_EQ(f.Druckzeilen, 2);
}

TEST_F(TabellenfensterTest, DieTabelleNimmtDieZahlungsweiseIhresReiters) {
    Form14005& f = Laden();
    f.Combo3.ListIndex(0);
    // Choosing Combo6 last leaves Zahlungen at the other tab's 1. The table must go back to the
    // twelve payments of Combo3.
    f.Combo6.ListIndex(5);
    EXPECT_EQ(f.Zahlungen, 1);
    Tabelle(f, 2, "5", "5", 0, "10", "10");
    // Payments within a year earn simple interest: 12 + 0.05 * 5.5 = 12.275 per year, times
    // 12.5778925 for ten years. In advance each payment earns one month more, so the first factor
    // becomes 12.325.
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "154,3936309") << "monthly, in arrears";
    f.Combo4.ListIndex(1);
    f.Command1.Klicken();
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "155,0225255") << "monthly, in advance";
    f.Combo3.ListIndex(5);
    f.Combo4.ListIndex(0);
    f.Command1.Klicken();
    // With one payment a year only (1.05^10 - 1) / 0.05 remains.
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "12,5778925");
}

// Fokus holds the name of a field, which Feld turns into the widget expected to have the focus.
struct Prüffall {
    const char *Pro1, *Pro2, *J1, *J2;
    const char* Meldung;
    const char* Fokus;
};

TEST_F(TabellenfensterTest, TabellenprüfungMitFokus) {
    const std::vector<Prüffall> fälle = {
        {"", "8", "1", "10", "Geben Sie bitte den 1. Prozentsatz ein. (grösser als 0)", "Pro1"},
        {"5", "0", "1", "10", "Geben Sie bitte den 2. Prozentsatz ein.", "Pro2"},
        {"5", "8", "", "10", "Geben Sie bitte den 1. Jahreswert ein.", "J1"},
        {"5", "8", "1", "0", "Geben Sie bitte den 2. Jahreswert ein.", "J2"},
        {"8", "5", "1", "10", "Die 1. Prozentangabe darf nicht vor der 2. Prozentangabe liegen.", "Pro1"},
        {"5", "8", "10", "1", "Das 1. Jahr darf nicht vor dem 2. Jahr liegen.", "J1"},
        {"5", "8", "1", "x10", "Bitte geben Sie eine Zahl ein: \"x10\" ist keine Zahl.", "J2"},
    };
    Form14005& f = Laden();
    // A valid table of two years comes first. Its 3 rows show in each round that refused input
    // does not touch the grid.
    Tabelle(f, 0, "5", "6", kSchritt05, "1", "2");
    for (const Prüffall& fall : fälle) {
        anzeige_.Leeren();
        Tabelle(f, 0, fall.Pro1, fall.Pro2, kSchritt05, fall.J1, fall.J2);
        QCoreApplication::processEvents();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Meldung;
        EXPECT_EQ(anzeige_.Meldungen()[0].Text, fall.Meldung);
        EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
        EXPECT_EQ(f.Prüffehler, 1);
        EXPECT_EQ(QApplication::focusWidget(), &Feld(f, fall.Fokus)) << fall.Meldung;
        EXPECT_EQ(f.Grid.Rows(), 3) << "the last table stays";
    }
    // Refused input stays as typed; the last case had entered this "1".
    EXPECT_EQ(f.J1.Text(), "1");
    Tabelle(f, 0, "5", "8", kSchritt05, "", "10");
    EXPECT_EQ(f.J1.Text(), "0") << "an empty field becomes 0";
}

TEST_F(TabellenfensterTest, EingabenJenseitsDerGrenzen) {
    struct Fall {
        const char *Pro1, *Pro2, *J1, *J2;
        int Art;
        const char* Anfang;
    };
    // All cases use steps of 0.1. From 0,1 to 4000 makes 40000 rates. From 1 to 200 makes 1991
    // rates, which with 20000 years stays within both single limits but gives nearly 40 million
    // fields. At 900 % the factor grows tenfold a year, so 10^308 still fits a double and year 309
    // does not.
    const std::vector<Fall> fälle = {
        {"5", "5", "1", "40000", 0, "Die Tabelle hätte mehr als 32767 Jahreszeilen."},
        {"0,1", "4000", "1", "1", 0, "Die Tabelle hätte mehr als 32767 Zinsspalten."},
        {"1", "200", "1", "20000", 0, "Die Tabelle hätte mehr als 1.000.000 Felder."},
        {"900", "900", "1", "400", 0, "Der Faktor für 309 Jahre und 900 % lässt sich nicht berechnen"},
    };
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "6", kSchritt05, "1", "2");
    for (const Fall& fall : fälle) {
        anzeige_.Leeren();
        Tabelle(f, fall.Art, fall.Pro1, fall.Pro2, 0, fall.J1, fall.J2);
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Anfang;
        EXPECT_EQ(anzeige_.Texte()[0].rfind(fall.Anfang, 0), 0u) << anzeige_.Texte()[0];
        // The table computed before the loop has 2 years and the rates 5, 5,5 and 6, hence 3 rows
        // and 4 columns with the captions.
        EXPECT_EQ(f.Grid.Rows(), 3) << "no new table";
        EXPECT_EQ(f.Grid.Cols(), 4);
        // Qt returns null here only when no override cursor is left, so a refusal must also take
        // back a busy pointer.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "normal pointer";
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
    }
    anzeige_.Leeren();
    Tabelle(f, 0, "5", "6", kSchritt05, "1", "4");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << "the window stays usable";
    EXPECT_EQ(f.Grid.Rows(), 5);
}

TEST_F(TabellenfensterTest, EinzelwerteUndIhreSätze) {
    Form14005& f = Laden();
    f.TabStrip1.Auswählen(2);
    f.Voru2.Text("5");
    f.Jahre2.Text("10");
    f.Betrag2.Text("1000");
    // The kinds check one another: 1 is the inverse of 0, and 3 is 2 discounted by 1. Kinds 4 and
    // 5 divide the amount by the factors of 3 and 2, for example 1000 / 154.3936 = 6.47695.
    const std::vector<std::pair<int, std::string>> fälle = {{0, "1.628,89462678"}, {1, "613,91325354"},
                                                            {2, "154.393,63087386"}, {3, "94.784,29625574"},
                                                            {4, "10,55027087"},  {5, "6,47695112"}};
    for (const auto& [art, text] : fälle) {
        f.Combo7.ListIndex(art);
        f.Berechnen2.Klicken();
        EXPECT_EQ(f.Ergebnis.Caption(), text) << "kind " << art;
        EXPECT_TRUE(f.Ergebnis.Enabled() && f.Erklärung3.Enabled());
    }
    // The sentence belongs to kind 5, the last in the loop, and rounds 6,47695112 to 6,48.
    EXPECT_EQ(f.Erklärung3.Caption(),
              "Ein Betrag von 1000 €, der in 10 Jahren fällig wird, ist genauso viel wert, wie ein Betrag von 6,48 €, "
              "der jeweils Monatlich nachschüssig über einen Zeitraum von 10 Jahren gezahlt und mit 5 % verzinst wird.");
    EXPECT_TRUE(f.Combo6.Enabled());
    EXPECT_EQ(f.Erklärung4.Caption().back(), ')');
    // Selecting a kind is enough to change the explanation, without a click on "Berechnen".
    f.Combo7.ListIndex(4);
    EXPECT_EQ(f.Erklärung4.Caption().back(), '"');

    f.Combo7.ListIndex(0);
    EXPECT_FALSE(f.Combo6.Enabled() || f.Combo5.Enabled() || f.Label13.Enabled());
    f.Berechnen2.Klicken();
    EXPECT_EQ(f.Erklärung3.Caption(),
              "Ein Betrag von 1000 € , der heute zu einem Zinssatz von 5 % über 10 Jahre angelegt wird, ergibt einen "
              "Vermögensendwert von 1.628,89 € nach 10 Jahren");
    f.Voru2.Text("5,50");
    f.Berechnen2.Klicken();
    EXPECT_NE(f.Erklärung3.Caption().find("Zinssatz von 5,50 % über"), std::string::npos) << "the rate as typed";

    // A tab switch computes nothing and greys the last result.
    const std::string vorher = f.Ergebnis.Caption();
    f.TabStrip1.Auswählen(1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &f.Combo1);
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(QApplication::focusWidget(), &f.Combo7);
    EXPECT_EQ(f.Ergebnis.Caption(), vorher);
    EXPECT_FALSE(f.Ergebnis.Enabled() || f.Erklärung3.Enabled());
    EXPECT_FALSE(f.Grid.Visible()) << "no table computed";
}

TEST_F(TabellenfensterTest, EinzelwertprüfungUndAblehnung) {
    // Each case spoils one field and leaves the others good, so the message and the focus can only
    // come from that field.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*, const char*>> fälle = {
        {"", "10", "1000", "Geben Sie bitte den Zinssatz ein (grösser als 0)", "Voru2"},
        {"5", "", "1000", "Geben Sie bitte die Anzahl der Jahre ein.", "Jahre2"},
        {"5", "10", "0", "Geben Sie bitte den Betrag ein.", "Betrag2"},
        {"5", "10", "1e5x", "Bitte geben Sie eine Zahl ein: \"1e5x\" ist keine Zahl.", "Betrag2"},
    };
    Form14005& f = Laden();
    f.TabStrip1.Auswählen(2);
    for (const auto& [voru, jahre, betrag, meldung, fokus] : fälle) {
        anzeige_.Leeren();
        f.Voru2.Text(voru);
        f.Jahre2.Text(jahre);
        f.Betrag2.Text(betrag);
        f.Berechnen2.Klicken();
        QCoreApplication::processEvents();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{meldung});
        EXPECT_EQ(QApplication::focusWidget(), &Feld(f, fokus)) << meldung;
        EXPECT_FALSE(f.Ergebnis.Enabled());
    }
    // The last case had entered this rate, and the refusal has not changed it.
    EXPECT_EQ(f.Voru2.Text(), "5");
    // A growth factor of 51 over 1000 years is about 10^1707, far beyond what a double can hold.
    f.Voru2.Text("5000");
    f.Jahre2.Text("1000");
    f.Betrag2.Text("1");
    anzeige_.Leeren();
    f.Berechnen2.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Faktor für 1000 Jahre und 5000 % lässt sich nicht berechnen", 0), 0u);
    // No calculation in this test has succeeded, so the caption is still empty.
    EXPECT_EQ(f.Ergebnis.Caption(), "") << "no value shown";
    EXPECT_FALSE(f.Ergebnis.Enabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace voru::test
