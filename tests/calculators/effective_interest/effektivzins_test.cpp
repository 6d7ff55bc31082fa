// The effective rate of the payment series and its derivation grid.

#include <filesystem>

#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/bewertung.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"
#include "hilfe/modellsignale.h"

namespace voru::test {
namespace {

using EffektivzinsrechnungTest = EffektivzinsTest;

std::vector<Zahlungsreihensatz> Flüsse() {
    Satzdatei f(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    std::vector<Zahlungsreihensatz> z;
    for (long i = 1, n = f.Anzahl(); i <= n; ++i) z.push_back(ZahlungsreihensatzLesen(f, i));
    f.Schließen();
    return z;
}

TEST_F(EffektivzinsrechnungTest, ZehnProzentNachAllenVierMethoden) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1100}});
    f.TabStrip1.Auswählen(2);
    for (int methode = 0; methode < 4; ++methode) {
        f.Combo1.ListIndex(methode);
        EXPECT_EQ(f.Effzins.Caption(), "10,00000") << f.Combo1.Text();
        EXPECT_EQ(f.Meld.Caption(), "");
        EXPECT_TRUE(f.Drucken.Visible());
        ASSERT_EQ(f.Grid.Rows(), 3);
        EXPECT_EQ(f.Herleitungszeilen, 3);
        EXPECT_EQ(f.Herleitungsspalten, 6);
        EXPECT_EQ(Zeile(f.Grid, 0),
                  (std::vector<std::string>{"Datum", "Betrag", "Faktor " + Beschneiden(f.Effektivzinstext) + " %",
                                            "Vermögensendwert", "kumulierter Vermögensendwert",
                                            "kumulierte Zahlungen"}));
        EXPECT_EQ(f.Grid.TextMatrix(1, 0), "01.01.2023");
        EXPECT_EQ(f.Grid.TextMatrix(1, 1), "-1.000,00");
        EXPECT_EQ(f.Grid.TextMatrix(1, 2), "1,1");
        EXPECT_EQ(f.Grid.TextMatrix(2, 4), "0,00") << f.Combo1.Text();
        EXPECT_EQ(f.Grid.TextMatrix(2, 5), "100,00");
    }
    // The flows carry the user's signs.
    const auto flüsse = Flüsse();
    ASSERT_EQ(flüsse.size(), 2u);
    EXPECT_EQ(flüsse[0].Betrag, -1000);
    EXPECT_EQ(flüsse[1].Betrag, 1100);
    EXPECT_EQ(flüsse[1].Tag, 1);
    EXPECT_EQ(flüsse[1].Monat, 1);
    EXPECT_EQ(flüsse[1].Jahr, 2024);
}

// Each flow holds the payment's two date texts byte for byte (a short date
// and a character beyond ASCII included), the parts of its date and its
// amount, and nothing of its description.
TEST_F(EffektivzinsrechnungTest, ZahlungsstromSatzFürSatz) {
    Form61000& f = Laden();
    Staffelsatz a = Zahlungssatz("01.02.2024", -1000, "Auszahlung € und mehr Text");
    Staffelsatz b = Zahlungssatz("01.02.2025", 1100, "Rückzahlung");
    b.Datum = " 1.2.25";
    b.Sortdatum = "20250201 €";
    DateiLöschen("ZahlungenT");
    SätzeAnhängen("ZahlungenT", {a, b});
    f.Zahlungen.List1.Clear();
    f.Zahlungen.NeuSchreiben();
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(f.Effzins.Caption(), "10,00000");
    std::string erwartet;
    for (const Zahlungsreihensatz& z : {Zahlungsreihensatz{a.Datum, 1, 2, 2024, -1000, a.Sortdatum},
                                        Zahlungsreihensatz{b.Datum, 1, 2, 2025, 1100, b.Sortdatum}}) {
        std::string satz(Zahlungsreihensatz::kLänge, '\0');
        z.Schreiben(satz.data());
        erwartet += satz;
    }
    EXPECT_EQ(DateiInhalt(Daten() / kLösungszahlungsreihe), erwartet);
    EXPECT_EQ(erwartet.substr(Zahlungsreihensatz::kLänge + 24, 10), "20250201 \x80");
}

TEST_F(EffektivzinsrechnungTest, KrummerZinsMitAllenStellen) {
    Form61000& f = Laden();
    // -1000 grows at 7.12345 % to 1071.2345 after one year.
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1071.2345}});
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Effzins.Caption(), "7,12345");
    EXPECT_EQ(f.Grid.TextMatrix(0, 2), "Faktor 7,12345 %");
    EXPECT_EQ(f.Grid.TextMatrix(1, 2), "1,071234") << "the 32-bit factor of 7.12345 %, not of a rounded rate";
    EXPECT_EQ(f.Grid.TextMatrix(2, 4), "0,00");
}

TEST_F(EffektivzinsrechnungTest, ZinsUnterEinemProzent) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1005}});
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(Beschneiden(f.Effektivzinstext), ",50000") << "the engine's own mask";
    EXPECT_EQ(f.Effzins.Caption(), "0,50000");
    EXPECT_EQ(f.Grid.TextMatrix(0, 2), "Faktor ,50000 %");
    EXPECT_EQ(f.Grid.TextMatrix(2, 4), "0,00");
}

TEST_F(EffektivzinsrechnungTest, NurAuszahlungen) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", -100}});
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Effzins.Caption(), "");
    EXPECT_EQ(f.Meld.Caption(), Beschneiden(kNurEinOderAuszahlungen));
    EXPECT_FALSE(f.Drucken.Visible());
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << "the engine's text stands in the label, no message box";
}

TEST_F(EffektivzinsrechnungTest, GescheiterteHerleitungZeigtIhreMeldungOhneZeilen) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1100}});
    // The derivation's detail file cannot be written: the engine's final-value
    // run fails after the rate was found.
    std::filesystem::create_directory(Daten() / kVendwertberechnung);
    DateiSchreiben(Daten() / kVendwertberechnung / "x", "x");
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Effzins.Caption(), "10,00000");
    // A failure of the machine: the message names the file and why.
    EXPECT_EQ(f.Meld.Caption(),
              "Die Datei „Vendwertberechnung“ kann nicht geöffnet werden: An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(f.Grid.Rows(), 1) << "no rows that look complete";
    EXPECT_FALSE(f.Drucken.Visible());
}

// The cash-flow file cannot be written: the message names it and the reason
// once.
TEST_F(EffektivzinsrechnungTest, UnschreibbareZahlungsreiheNenntDateiUndGrundEinmal) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1100}});
    std::filesystem::create_directory(Daten() / kLösungszahlungsreihe);
    DateiSchreiben(Daten() / kLösungszahlungsreihe / "x", "x");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{
                  "Die Datei „Lösungszahlungsreihe“ kann nicht geschrieben werden: An dieser Stelle steht ein Ordner."});
    EXPECT_EQ(f.Effzins.Caption(), "");
}

// A rate exists, but a running sum of its derivation leaves the money range:
// one message, and no row of the derivation.
TEST_F(EffektivzinsrechnungTest, HerleitungAusserhalbDesGeldbereichs) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2023", -5e16}, {"01.01.2024", -5e16}, {"01.01.2025", 5.775e16}, {"01.01.2025", 5.775e16}});
    f.TabStrip1.Auswählen(2);
    EXPECT_NE(f.Effzins.Caption(), "");
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.Grid.Rows(), 1);
    EXPECT_FALSE(f.Drucken.Visible());
}

TEST_F(EffektivzinsrechnungTest, LangeReiheBlättertZumEnde) {
    for (const int anzahl : {16, 17}) {
        Form61000& f = Laden();
        std::vector<Zahlung> zahlungen{{"01.01.2023", -1600}};
        static std::vector<std::string> daten;
        daten.clear();
        for (int m = 1; m < anzahl; ++m) daten.push_back(DatumText({1, 1 + m % 12, 2023 + m / 12}));
        for (const std::string& d : daten) zahlungen.push_back({d.c_str(), 110});
        Zahlungen(f, zahlungen);
        f.TabStrip1.Auswählen(2);
        ASSERT_EQ(f.Grid.Rows(), anzahl + 1);
        if (anzahl > 16) {
            EXPECT_GT(f.Grid.TopRow(), 1) << "scrolled towards the last row";
        } else {
            EXPECT_EQ(f.Grid.TopRow(), 1);
        }
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

// The derivation grid fills in one batch, as the interest-scale calculator's
// does: one model reset, no change per cell or row.
TEST_F(EffektivzinsrechnungTest, HerleitungFülltDasGitterInEinemZug) {
    Form61000& f = Laden();
    Kredit(f, 10000, 24, 450);
    Modellsignale signale(*f.Grid.model());
    f.TabStrip1.Auswählen(2);
    ASSERT_EQ(f.Grid.Rows(), 26);
    EXPECT_EQ(signale.Zurücksetzungen, 1);
    EXPECT_EQ(signale.Einzelmeldungen, 0);
    EXPECT_EQ(f.Grid.TextMatrix(1, 1), "10.000,00");
    EXPECT_GT(f.Grid.TopRow(), 1) << "scrolled towards the last row after the fill";
}

TEST_F(EffektivzinsrechnungTest, UnsortierteZahlungenGebenDenZinsDerSortierten) {
    Form61000& f = Laden();
    Zahlungen(f, {{"01.01.2024", 1100}, {"01.01.2023", -1000}});
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(f.Effzins.Caption(), "10,00000");
    EXPECT_EQ(f.Zahlungen.List1.List(0).substr(0, 10), "01.01.2023") << "the list follows the sorted file";
    // A payment appended out of order later is sorted before the method change
    // computes again.
    SätzeAnhängen("ZahlungenT", {Zahlungssatz("01.01.2022", -500, "")});
    f.Combo1.ListIndex(0);
    const auto flüsse = Flüsse();
    ASSERT_EQ(flüsse.size(), 3u);
    EXPECT_EQ(flüsse[0].Datum, "01.01.2022");
}

TEST_F(EffektivzinsrechnungTest, UnlesbaresDatumRechnetNichtMitDenAltenFlüssen) {
    // Tab 2 and the method list: when the cash-flow file cannot be written, no
    // rate is computed from the flows written before.
    for (const bool liste : {false, true}) {
        Form61000& f = Laden();
        Zahlungen(f, {{"01.01.2023", -1000}, {"01.01.2024", 1100}});
        f.TabStrip1.Auswählen(2);
        ASSERT_EQ(f.Effzins.Caption(), "10,00000");
        Staffelsatz kaputt = Zahlungssatz("01.01.2025", -50, "");
        kaputt.Datum = "xx.xx.2025";
        SätzeAnhängen("ZahlungenT", {kaputt});
        anzeige_.Leeren();
        if (liste) {
            f.Combo1.ListIndex(0);
        } else {
            f.TabStrip1.Auswählen(2);
        }
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << (liste ? "Combo1" : "tab 2");
        EXPECT_EQ(f.Effzins.Caption(), "") << (liste ? "Combo1" : "tab 2");
        EXPECT_FALSE(f.Drucken.Visible()) << (liste ? "Combo1" : "tab 2");
        Fenster::AlleEntladen();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace voru::test
