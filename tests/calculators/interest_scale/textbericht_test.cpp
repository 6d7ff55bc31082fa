// The plain-text report "Drucken 2": the file "RTF2.RTF" line by line, and
// the result text window it opens.

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/windows1252.h"

namespace voru::test {
namespace {

std::string Leer(std::size_t n) { return std::string(n, ' '); }

class TextberichtTest : public ZinsstaffelTest {
protected:
    void SetUp() override {
        ZinsstaffelTest::SetUp();
        fußzeileVorher_ = Fußzeile;
        Fußzeile = "Dolvenar Zinsrechner";
        Rechnerrahmen::ErgebnistextZeigen() = [this] { ++gezeigt_; };
    }
    void TearDown() override {
        Rechnerrahmen::ErgebnistextZeigen() = nullptr;
        Fußzeile = fußzeileVorher_;
        ZinsstaffelTest::TearDown();
    }

    // Two payments and one rate condition, computed up to 30.06.2023 with
    // quarterly crediting under 30/360.
    Form48000& Berechnet() {
        Form48000& f = Laden();
        SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("15.01.2023", 1000, ""), Zahlungssatz("15.03.2023", -300, "Abhebung")});
        Staffelsatz k;
        k.Satzart = kSatzartKonditionen;
        k.Datum = "01.01.2023";
        k.Sortdatum = Sortschlüssel(k.Datum);
        k.Guthabenzins1 = 2.5f;
        k.Guthabenzins2 = 3;
        k.Guthabenlinie = 10000;
        k.Kreditzins1 = 10;
        k.Kreditzins2 = 12.5f;
        k.Kreditlinie = 5000;
        k.BasisZinssatz2 = 2;
        SätzeAnhängen(kZinsdatei, {k});
        f.Kontodatum.Text("30.06.2023");
        f.Combo1.ListIndex(2);  // "Quartalsende"
        f.TabStrip1.Auswählen(4);
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        return f;
    }

    // The report file's lines; every line must end with CR LF.
    std::vector<std::string> Zeilen() const {
        const std::string bytes = DateiInhalt(Daten() / "RTF2.RTF");
        std::vector<std::string> zeilen;
        std::size_t anfang = 0;
        for (std::size_t ende; (ende = bytes.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
            zeilen.push_back(AusWindows1252(bytes.substr(anfang, ende - anfang)));
        EXPECT_EQ(anfang, bytes.size()) << "the last line ends with CR LF";
        return zeilen;
    }

    int gezeigt_ = 0;
    std::string fußzeileVorher_;
};

// Settings, rate and statement blocks of the computed statement.
const std::vector<std::string> kKopfUndStaffel = {
    "",
    "",
    "Zinsstaffelrechner",
    "",
    "",
    "",
    " ",
    "Zinsverrechnung                                                      Quartalsende",
    "Verzinsungsmethode                                 30/360 Tage : Deutsche Methode",
    "Datum für Kontoabschluss/-berechnung                                   30.06.2023",
    "",
    "",
    "Zinsdaten                Guthabenzins1         Guthabenzins2          Kreditzins1          Kreditzins2",
    "",
    "01.01.2023                    2,5000 %              3,0000 %            10,0000 %            12,5000 %",
    "",
    "",
    "Datum                          Vorgang        Zahlungsbetrag               Zinsen           Kontostand",
    " ",
    // 2.5 % on 1000 for 60 days and on 700 for 15 days, credited 31.03; then on
    // 704.90 for 90 days.
    "15.01.2023                     Zahlung              1.000,00                 0,00             1.000,00" + Leer(28),
    "15.03.2023                    Abhebung               -300,00                 0,00               700,00" + Leer(28),
    "31.03.2023                  Zinstermin                  0,00                 4,90               704,90" + Leer(28),
    "30.06.2023                  Zinstermin                  0,00                 4,41               709,31" + Leer(28),
    // The row the condition record leaves empty in the short view.
    Leer(120),
    "",
};

const std::vector<std::string> kSummen = {
    "Gesamtzahlungssumme                                   700,00",
    "Gesamtzinsen                                            9,31",
    "                                              ==============",
    "Endvermögen                                           709,31",
    "",
    " ",
    " ",
    "Dolvenar Zinsrechner",
};

std::vector<std::string> Verbunden(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TextberichtTest, DateiZeileFürZeile) {
    Form48000& f = Berechnet();
    // An older, longer report is replaced.
    DateiSchreiben(Daten() / "RTF2.RTF", std::string(20000, 'x'));
    f.Drucken.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(Zeilen(), Verbunden(kKopfUndStaffel, kSummen));
    EXPECT_EQ(gezeigt_, 1) << "the result text window is shown";
    const std::string bytes = DateiInhalt(Daten() / "RTF2.RTF");
    EXPECT_NE(bytes.find("Datum f\xFCr Kontoabschluss"), std::string::npos) << "Windows-1252";
    EXPECT_EQ(f.List3.ListCount(), 24);
    EXPECT_EQ(f.Grid.Cols(), 6) << "the report adds the sixth column";
    EXPECT_EQ(AnzahlOffenerDateien(), 0);

    // An empty rate file gives three empty lines in a row: the file ends at the first.
    DateiLöschen(kZinsdatei);
    Satzdatei(kZinsdatei, Staffelsatz::kLänge).Schließen();
    f.Drucken.Klicken();
    std::vector<std::string> kurz(kKopfUndStaffel.begin(), kKopfUndStaffel.begin() + 14);
    kurz.insert(kurz.end(), {" ", " ", "Dolvenar Zinsrechner"});
    EXPECT_EQ(Zeilen(), kurz);
    EXPECT_EQ(gezeigt_, 2);
}

// A report file that cannot be written is a machine failure, said with the
// system's reason; the result window is not shown.
TEST_F(TextberichtTest, BerichtsdateiDieNichtGeschriebenWerdenKann) {
    Form48000& f = Berechnet();
    std::filesystem::create_directories(Daten() / "RTF2.RTF" / "besetzt");
    f.Drucken.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{
                                    "Die Datei „RTF2.RTF“ kann nicht geschrieben werden: An dieser Stelle steht ein Ordner."});
    EXPECT_EQ(gezeigt_, 0);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

TEST_F(TextberichtTest, EffektivzinsNurNachSeinerBerechnung) {
    Form48000& f = Berechnet();
    f.Command5.Klicken();
    const std::string zins = f.ezins.Caption();
    ASSERT_FALSE(zins.empty());
    f.Command14.Klicken();
    f.Drucken.Klicken();
    const std::vector<std::string> mitZins =
        Verbunden(Verbunden(kKopfUndStaffel, {"Effektivzinssatzberechnungsmethode                 PAngV2000",
                                              "Effektivzinssatz" + Leer(24 + 18 - zins.size()) + zins + " %", ""}),
                  kSummen);
    EXPECT_EQ(Zeilen(), mitZins);

    // The next statement run empties the rate: the lines are gone again.
    f.TabStrip1.Auswählen(4);
    f.Drucken.Klicken();
    EXPECT_EQ(Zeilen(), Verbunden(kKopfUndStaffel, kSummen));
}

TEST_F(TextberichtTest, ProjektUndTagzählungImKopf) {
    const std::vector<std::pair<int, std::string>> fälle = {
        {0, Leer(2) + "30/360 Tage : Deutsche Methode"},
        // Longer than the value column: the name follows the label unpadded.
        {1, "Kalendertage/Kalenderjahrestage : Englische Methode"},
        {2, "Kalendertage/360 : Französische Methode"},
        {3, Leer(21) + "30/365 Tage"},
        {4, Leer(20) + "kal/365 Tage"},
    };
    Form48000& f = Berechnet();
    f.Projekt.Caption("Tagesgeld");
    for (const auto& [index, wert] : fälle) {
        f.Combo3.ListIndex(index);
        f.Drucken.Klicken();
        const auto zeilen = Zeilen();
        ASSERT_GT(zeilen.size(), 8u);
        EXPECT_EQ(zeilen[5], "Tagesgeld");
        EXPECT_EQ(zeilen[6], " ");
        EXPECT_EQ(zeilen[8], "Verzinsungsmethode" + Leer(31) + wert) << index;
    }
}

}  // namespace
}  // namespace voru::test
