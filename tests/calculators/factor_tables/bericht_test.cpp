// The two reports and the output targets: the factor table with its caption
// row on every page, the title block, the single value, and the exports.

#include <QApplication>
#include <QClipboard>

#include "calculators/factor_tables/tabellen_hilfe.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// Exports go to a folder of their own, apart from the working folder, so that an empty folder
// proves that nothing was exported. The file dialogs are answered through dialoge_: a test puts
// the path to be chosen into Pfade and reads the requests back from Aufrufe.
class TabellenberichtTest : public TabellenTest {
protected:
    void SetUp() override {
        TabellenTest::SetUp();
        ausgabe_ = ordner_.Pfad() / "Ausgabe";
        fs::create_directories(ausgabe_);
        dialoge_.Wegordner = ausgabe_;
    }
    std::string Nach(const std::string& name) const { return (ausgabe_ / name).string(); }

    // Takes the texts by value and trims the copy, so that comparisons do not depend on the
    // padding of the cells.
    static std::vector<std::string> Beschnitten(std::vector<std::string> texte) {
        for (auto& t : texte) t = Beschneiden(t);
        return texte;
    }

    Dateidialoge dialoge_;
    fs::path ausgabe_;
};

int Anzahl(const std::vector<std::string>& texte, const std::string& text) {
    return static_cast<int>(std::count(texte.begin(), texte.end(), text));
}

// The captions of a table from 5 to 8 % in steps of 0.5: seven rates are computed, but only the
// first five are printed beside the year. A printed row therefore has six texts, the stride used
// in the tests below.
const std::vector<std::string> kKopf = {"Jahr / Voru", "5 %", "5,5 %", "6 %", "6,5 %", "7 %"};

TEST_F(TabellenberichtTest, TabelleMitFünfZinsspaltenUndZehnZeilen) {
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    f.Command8.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 3);
    EXPECT_FALSE(f.TabelleImDruck);
    ASSERT_EQ(f.VP.Seitenanzahl(), 1);
    EXPECT_EQ(f.VP.Seite(1).Ausrichtung, Seitenausrichtung::Querformat);
    EXPECT_EQ(f.VP.Seite(1).RandLinks, 500);
    EXPECT_EQ(f.VP.Seite(1).RandRechts, 500);
    EXPECT_EQ(f.VP.Zoom(), 75);
    const auto t = Beschnitten(f.VP.Seitentexte(1));
    // Two title texts, six captions and sixty cells; a shorter page must stop the test here, since
    // the slices below would run past its end.
    ASSERT_GE(t.size(), 2u + 6u + 60u);
    EXPECT_EQ(t[0], "AuF Aufzinsungsfaktor (Kapitalendwert)");
    EXPECT_EQ(t[1], f.Erklärung.Caption()) << "no payment row for AuF";
    EXPECT_EQ(std::vector<std::string>(t.begin() + 2, t.begin() + 8), kKopf);
    const std::vector<std::string> körper(t.begin() + 8, t.end());
    ASSERT_EQ(körper.size(), 60u) << "ten rows of the year and five rates";
    EXPECT_EQ(std::vector<std::string>(körper.begin(), körper.begin() + 6),
              (std::vector<std::string>{"1", "1,0500000", "1,0550000", "1,0600000", "1,0650000", "1,0700000"}));
    // Index 54 is 9 × 6, the first cell of the tenth row.
    EXPECT_EQ(körper[54], "10");
    // The factor of year 1 at 7,5 %, which would stand in the first row if its column were
    // printed.
    EXPECT_EQ(Anzahl(körper, "1,0750000"), 0) << "the sixth rate is not printed";
}

TEST_F(TabellenberichtTest, MehrereSeitenWiederholenDenKopf) {
    Form14005& f = Laden();
    Tabelle(f, 2, "5", "8", kSchritt05, "1", "120");
    f.Combo3.ListIndex(2);
    f.Combo4.ListIndex(1);
    f.Command8.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    // Three pages at least, so that there is one between the first and the last.
    ASSERT_GE(f.VP.Seitenanzahl(), 3);
    std::vector<std::string> jahre;
    for (int s = 1; s <= f.VP.Seitenanzahl(); ++s) {
        const auto t = Beschnitten(f.VP.Seitentexte(s));
        // Page 1 has three texts before the captions: title, payment mode and explanation. Later
        // pages begin with the captions at once.
        const std::size_t kopf = s == 1 ? 3 : 0;
        ASSERT_GE(t.size(), kopf + 6);
        EXPECT_EQ(std::vector<std::string>(t.begin() + static_cast<long>(kopf), t.begin() + static_cast<long>(kopf) + 6), kKopf)
            << "page " << s;
        EXPECT_EQ(f.VP.Seite(s).Ausrichtung, Seitenausrichtung::Querformat);
        // The first cell of each row is its year: on page 1 the indices 9, 15, 21 and so on.
        for (std::size_t i = kopf + 6; i < t.size(); i += 6) jahre.push_back(t[i]);
        EXPECT_EQ((t.size() - kopf - 6) % 6, 0u) << "whole rows, page " << s;
    }
    // A row lost or repeated at a page break would change this count.
    ASSERT_EQ(jahre.size(), 120u);
    EXPECT_EQ(jahre.front(), "1");
    EXPECT_EQ(jahre.back(), "120") << "ends with the last year";
    const auto erste = Beschnitten(f.VP.Seitentexte(1));
    EXPECT_EQ(erste[1], "Zahlungsweise: Vierteljährlich vorschüssig");
    EXPECT_EQ(erste[0], "EWF Rentenendwertfaktor (Aufzinsungssummenfaktor)");
}

// Without a computed table the report is still composed, as the title block alone, and this is no
// error.
TEST_F(TabellenberichtTest, VorDerErstenTabelleNurDerTitel) {
    Form14005& f = Laden();
    f.Command8.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(Beschnitten(f.VP.Seitentexte(1)),
              (std::vector<std::string>{"AuF Aufzinsungsfaktor (Kapitalendwert)", f.Erklärung.Caption()}));
}

TEST_F(TabellenberichtTest, EinzelwertberichtImHochformat) {
    Form14005& f = Laden();
    f.TabStrip1.Auswählen(2);
    f.Combo7.ListIndex(2);
    f.Combo6.ListIndex(2);
    f.Voru2.Text("5,5");
    f.Jahre2.Text("10");
    f.Betrag2.Text("1000,50");
    f.Berechnen2.Klicken();
    f.Command4.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(f.Frame.Vorderster(), 3);
    ASSERT_EQ(f.VP.Seitenanzahl(), 1);
    EXPECT_EQ(f.VP.Seite(1).Ausrichtung, Seitenausrichtung::Hochformat);
    EXPECT_EQ(f.VP.Zoom(), 100);
    // Compared untrimmed. The inputs are printed as numbers with a point, not as typed: "5,5"
    // becomes 5.5 and "1000,50" becomes 1000.5.
    EXPECT_EQ(f.VP.Seitentexte(1),
              (std::vector<std::string>{"EWF Rentenendwertfaktor (Aufzinsungssummenfaktor)", "Voru  :  5.5 %",
                                        "Jahre :  10", "Betrag:  1000.5 €", "Zahlungsweise: Vierteljährlich nachschüssig",
                                        f.Erklärung3.Caption()}));

    // Back to tab 1, also from the single-value report.
    f.Command10.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &f.Combo1);

    // An incomplete input composes nothing.
    f.TabStrip1.Auswählen(2);
    f.Voru2.Text("");
    // Taken before the refused attempt; the same value afterwards shows that the earlier report
    // was left alone.
    const unsigned stand = f.VP.Stand();
    f.Command4.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{"Geben Sie bitte den Zinssatz ein (grösser als 0)"});
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.VP.Stand(), stand);
}

TEST_F(TabellenberichtTest, ExporteUnterDemGewähltenNamen) {
    // ziel is the index in the target list (1 PDF, 2 RTF, 3 HTML), gewählt the name given in the
    // dialog, datei the name expected on disk and anfang the first characters of its content. The
    // first two cases show that a missing ".pdf" is added and an existing one is not doubled.
    struct Fall {
        int ziel;
        std::string gewählt, datei, anfang, filter;
    };
    const std::vector<Fall> fälle = {
        {1, "Bericht", "Bericht.pdf", "%PDF", "*.pdf |*.pdf"},
        {1, "Bericht.pdf", "Bericht.pdf", "%PDF", "*.pdf |*.pdf"},
        {2, "Tabelle.rtf", "Tabelle.rtf", "{\\rtf", "*.rtf |*.rtf"},
        {3, "Tabelle.htm", "Tabelle.htm", "<", "*.htm |*.htm"},
    };
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    for (const Fall& fall : fälle) {
        f.Command8.Klicken();
        // The single-value report is on show: RTF and HTML compose the table again.
        f.TabStrip1.Auswählen(2);
        f.Voru2.Text("5");
        f.Jahre2.Text("10");
        f.Betrag2.Text("1000");
        f.Command4.Klicken();
        // PDF takes the report on show, so the table has to be brought back by hand.
        if (fall.ziel == 1) f.Command8.Klicken();
        f.Combo18.ListIndex(fall.ziel);
        dialoge_.Pfade = {Nach(fall.gewählt)};
        f.Command9.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.gewählt << ": " << anzeige_.Texte().front();
        EXPECT_EQ(fs::current_path(), Daten());
        ASSERT_FALSE(dialoge_.Aufrufe.empty());
        EXPECT_EQ(dialoge_.Aufrufe.back().Wahl.Filter, fall.filter);
        EXPECT_TRUE(dialoge_.Aufrufe.back().Wahl.ÜberschreibenFragen);
        ASSERT_TRUE(fs::exists(ausgabe_ / fall.datei)) << fall.gewählt;
        const std::string inhalt = DateiInhalt(ausgabe_ / fall.datei);
        EXPECT_EQ(inhalt.rfind(fall.anfang, 0), 0u) << fall.datei;
        if (fall.ziel > 1) {
            EXPECT_NE(inhalt.find("Jahr / Voru"), std::string::npos) << "the factor table, " << fall.datei;
            // The RTF and HTML exports are exact copies of the working file.
            EXPECT_EQ(inhalt, DateiInhalt(Daten() / (fall.ziel == 2 ? "Zwispei.rtf" : "Zwispei.htm")));
        }
        // The first two cases write the same name, so a leftover would let the second pass without
        // writing.
        fs::remove(ausgabe_ / fall.datei);
        f.Combo18.ListIndex(0);
    }
    EXPECT_TRUE(fs::is_empty(ausgabe_));
}

TEST_F(TabellenberichtTest, AbbrechenUndFehlschläge) {
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    f.Combo18.ListIndex(2);
    // An empty path stands for a cancelled dialog.
    dialoge_.Pfade = {""};
    f.Command9.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_TRUE(fs::is_empty(ausgabe_)) << "cancelling writes nothing";
    EXPECT_EQ(f.Frame.Vorderster(), 3) << "the table was composed again";

    // This folder is never created, so writing fails for each of the three targets.
    const fs::path fehlt = ausgabe_ / "fehlt";
    for (const auto& [ziel, name] : std::vector<std::pair<int, std::string>>{{1, "T.pdf"}, {2, "T.rtf"}, {3, "T.htm"}}) {
        f.Combo18.ListIndex(ziel);
        anzeige_.Leeren();
        dialoge_.Pfade = {(fehlt / name).string()};
        f.Command9.Klicken();
        ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << name;
        // Only the start is compared, since a reason may follow.
        EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht als \"" + name + "\" gespeichert werden.", 0), 0u)
            << anzeige_.Texte()[0];
        EXPECT_FALSE(fs::exists(fehlt / name));
    }
}

TEST_F(TabellenberichtTest, EineFremdeArbeitsdateiWirdNieExportiert) {
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    // An older working file of another calculator, and the new one cannot be written.
    test::DateiSchreiben(Daten() / "Zwispei.rtf", "{\\rtf1 Zinsstaffel}");
    // A directory in place of the HTML working file makes the composing fail. The RTF file written
    // above stays for the second half of the test.
    fs::create_directories(Daten() / "Zwispei.htm");
    f.Combo18.ListIndex(3);
    dialoge_.Pfade = {Nach("T.htm")};
    f.Command9.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Texte()[0].rfind("Der Bericht konnte nicht für den Export vorbereitet werden.", 0), 0u);
    // The failure comes before a name is asked for.
    EXPECT_TRUE(dialoge_.Aufrufe.empty());

    // The file export on its own, with no report composed for RTF.
    anzeige_.Leeren();
    f.Combo18.ListIndex(0);
    f.Command8.Klicken();
    f.Combo18.ListIndex(2);
    dialoge_.Pfade = {Nach("T.rtf")};
    // Called directly, the export skips the composing that goes before it on a click on Command9.
    // It finds the foreign "Zwispei.rtf" in place and must refuse it because of whose report it
    // is; that the file exists is not enough.
    f.Exportieren();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(anzeige_.Texte()[0].find("\"Zwispei.rtf\" gehört nicht zu dem Bericht"), std::string::npos);
    EXPECT_TRUE(dialoge_.Aufrufe.empty());
    EXPECT_TRUE(fs::is_empty(ausgabe_));
}

TEST_F(TabellenberichtTest, DruckerUndZwischenablage) {
    Form14005& f = Laden();
    Tabelle(f, 0, "5", "8", kSchritt05, "1", "10");
    f.Command8.Klicken();
    // Has to exist before the click that prints. The target list still stands at its first entry,
    // the printer.
    Druckaufzeichnung drucker;
    f.Command9.Klicken();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    EXPECT_EQ(drucker.Aufträge[0].Seiten, 1);
    drucker.Bereit = false;
    f.Command9.Klicken();
    EXPECT_EQ(anzeige_.Texte(),
              std::vector<std::string>{"Der Bericht konnte nicht gedruckt werden.\nEs ist kein Drucker eingerichtet."});
    // Emptied first, so that an image found below comes from this export.
    QApplication::clipboard()->clear();
    f.Combo18.ListIndex(4);
    f.Command9.Klicken();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace voru::test
