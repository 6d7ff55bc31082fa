// Reports of the effective-interest window: the six kinds with their heading
// and caption rows, "Zurück", a plan over several pages with its caption row
// on every page, and the file exports, RTF after a notes print included.

#include <filesystem>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/dateien.h"
#include "engines/datum.h"
#include "engines/zahl_oder_text.h"
#include "engines/zahlen.h"
#include "hilfe/dateidialoge.h"
#include "platform/bericht.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

// The tests fill the payment list, choose a tab and press its print button, then read the pages of
// the preview f.VP back as text or as table positions. The order matters: the payments come first,
// then the tab, then the print, because each report shows the result of the pane it was started
// from. Exports go through the output list Combo18 and Command9, with the target path laid into
// dialoge_ beforehand and the written file read back from the folder ausgabe_.
class BerichtTest : public EffektivzinsTest {
protected:
    void SetUp() override {
        EffektivzinsTest::SetUp();
        ausgabe_ = ordner_.Pfad() / "Ausgabe";
        fs::create_directories(ausgabe_);
        dialoge_.Wegordner = ausgabe_;
    }
    // Each text piece of the page ends with a line feed, so a search text without one can match
    // only inside a single piece. Pages count from 1.
    static std::string Seite(const Bericht& vp, int seite) {
        std::string text;
        for (const std::string& t : vp.Seitentexte(seite)) text += t + "\n";
        return text;
    }
    // Splits `texte` at each '|', trims the parts and searches for each one on its own, so neither
    // order nor position on the page is checked. Empty parts are skipped. `fall` names the report
    // in the failure text.
    static void EnthältAlle(const std::string& seite, const std::string& texte, const char* fall) {
        std::size_t von = 0;
        while (von <= texte.size()) {
            // std::min turns npos into the text's length, so the last part runs to the end. For
            // "Jahre|Tage" bis is 5 and then 10, von becomes 6 and then 11, and 11 > 10 ends the
            // loop.
            const std::size_t bis = std::min(texte.find('|', von), texte.size());
            const std::string t = Beschneiden(texte.substr(von, bis - von));
            if (!t.empty()) {
                EXPECT_NE(seite.find(t), std::string::npos) << fall << ": " << t << "\n" << seite;
            }
            von = bis + 1;
        }
    }
    std::string Nach(const char* name) const { return (ausgabe_ / name).string(); }

    Dateidialoge dialoge_;
    fs::path ausgabe_;
};

// Runs through the six kinds in one window: tab 3 prints kind 1, tab 4 kind 2, tab 2 kind 3, and
// tab 5 kinds 5 and 6. Kind 4, the payback period, is reached from the reports of tabs 3 and 4 and
// is checked from both.
TEST_F(BerichtTest, SechsArtenMitKopfUndSpaltenköpfen) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);

    f.TabStrip1.Auswählen(3);
    f.Drucken1_Click();
    // Pane 6 holds the preview, so printing has to bring it to the front.
    EXPECT_EQ(f.Frame.Vorderster(), 6);
    std::string s = Seite(f.VP, 1);
    EnthältAlle(s, "Barwert|Voru : 10,000000 %", "1");
    EnthältAlle(s, "Datum|Zahlung|kumulierte Zahlungen|Jahre|Tage|Divisor|Barwert|kumulierter Barwert", "1");
    EXPECT_EQ(f.VP.Zoom(), 75);

    f.Command12_Click();
    f.Command14.click();
    EXPECT_EQ(f.Ansichtsnummer, 4);
    s = Seite(f.VP, 1);
    EnthältAlle(s, "Amortisationsdauer(Dynamische)|Voru|kumulierte Zahlungen|kumulierter Barwert|Statische "
                   "Amortisation|Dynamische Amortisation|Jahre|Tage",
                "4 from tab 3");

    f.TabStrip1.Auswählen(4);
    f.Drucken1.click();
    s = Seite(f.VP, 1);
    EnthältAlle(s, "Vermögensendwert|Datum|Zahlung|Jahre|Tage|Faktor|kum.Verm-Endwerte", "2");
    f.Command12_Click();
    f.Command14.click();
    // The same report started from tab 4 shows the running final value, where the one from tab 3
    // shows the running present value.
    EXPECT_NE(Seite(f.VP, 1).find("kumulierter Vermögensendwert"), std::string::npos) << "4 from tab 4";

    f.TabStrip1.Auswählen(2);
    f.Drucken.click();
    s = Seite(f.VP, 1);
    EnthältAlle(s, "Effektivzinssatz|Berechnung nach PAngV2000|Faktor|Vermögensendwert|kum.Zahlungen", "3");
    // The expected rate is built from the window's own result text, reformatted to six decimals,
    // so no literal has to follow the calculation method.
    EXPECT_NE(s.find("Voru : " + Formatieren(ZahlOderText(f.Effektivzinstext).Zahl(), "###,#0.000000") + " %"),
              std::string::npos)
        << s;

    // Twelve payments of 900 return 10800 for 10000 paid out. Both signs occur, which the plan on
    // tab 5 requires.
    Kredit(f, 10000, 12, 900);
    f.TabStrip1.Auswählen(5);
    f.Command19.click();
    s = Seite(f.VP, 1);
    EnthältAlle(s, "Tilgungstabelle  :|Zinstermine      : Monatsende|Datum|Auszahlungen|Zahlungen|Zinsen|Kontostand",
                "5");
    EXPECT_NE(s.find("Nominalzins      : " + f.nomzins.Caption()), std::string::npos) << s;
    EXPECT_NE(s.find("Effektivzinssatz : " + f.effzinssatz.Caption()), std::string::npos) << s;
    // Entry 1 switches from the plan by year to the plan within the year, and the next print is
    // then kind 6.
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    f.Command19.click();
    EnthältAlle(Seite(f.VP, 1), "Vorgang|Zahlung|Zinstermin|Auszahlung", "6");
}

// Every caption row, the plan's included, is shaded and stands in line with
// the columns below it, on the first page and on every repeated one.
TEST_F(BerichtTest, KopfzeileÜberIhrenSpalten) {
    Form61000& f = Laden();
    Kredit(f, 10000, 120, 90);
    // Takes each shaded table as a caption row and compares it with the table that follows it:
    // same left edge, same number of columns, each edge within 0.5. A failed ASSERT leaves only
    // this lambda, so the later reports are still checked.
    const auto prüfen = [&](const char* fall) {
        // With no pages the loop below would not run and the check would pass without having
        // looked at anything.
        ASSERT_GE(f.VP.Seitenanzahl(), 1) << fall;
        for (int p = 1; p <= f.VP.Seitenanzahl(); ++p) {
            const auto lagen = f.VP.Tabellenlagen(p);
            int köpfe = 0;
            for (std::size_t i = 0; i < lagen.size(); ++i) {
                if (!lagen[i].Schattiert) continue;
                ++köpfe;
                ASSERT_LT(i + 1, lagen.size()) << fall << " page " << p << ": a caption row without its table";
                const auto& körper = lagen[i + 1];
                EXPECT_FALSE(körper.Schattiert) << fall << " page " << p;
                EXPECT_NEAR(lagen[i].Links, körper.Links, 0.5) << fall << " page " << p;
                ASSERT_EQ(lagen[i].Spalten.size(), körper.Spalten.size()) << fall << " page " << p;
                for (std::size_t s = 0; s < körper.Spalten.size(); ++s)
                    EXPECT_NEAR(lagen[i].Spalten[s], körper.Spalten[s], 0.5) << fall << " page " << p << " edge " << s;
            }
            EXPECT_EQ(köpfe, 1) << fall << " page " << p;
        }
    };
    f.TabStrip1.Auswählen(3);
    f.Drucken1_Click();
    prüfen("present value");
    f.TabStrip1.Auswählen(5);
    f.Command19.click();
    prüfen("plan by year");
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    f.Command19.click();
    ASSERT_GE(f.VP.Seitenanzahl(), 3);
    prüfen("plan within the year");
}

// The first part sets Ansichtsnummer by hand, without printing, so only the way from view number
// to pane is tested. Views 1 and 2 share pane 4, views 5 and 6 share pane 10.
TEST_F(BerichtTest, ZurückJeErgebnisUndVonDenNotizen) {
    Form61000& f = Laden();
    const std::vector<std::pair<int, int>> fälle = {{1, 4}, {2, 4}, {3, 2}, {4, 8}, {5, 10}, {6, 10}};
    for (const auto& [ansicht, pane] : fälle) {
        f.Frame.NachVorn(6);
        f.Ansichtsnummer = static_cast<std::int16_t>(ansicht);
        f.Command10_Click();
        EXPECT_EQ(f.Frame.Vorderster(), pane) << ansicht;
    }
    // Printing the notes has to lead back to pane 3, a target that none of the six view numbers
    // above has.
    f.TabStrip1.Auswählen(6);
    f.RTZinsstaffel.Text("Notiz");
    f.Command6.click();
    EXPECT_EQ(f.Frame.Vorderster(), 6);
    EXPECT_EQ(f.VP.Ausrichtung(), Seitenausrichtung::Hochformat);
    EXPECT_EQ(f.VP.RandLinks(), 1500);
    f.Command10_Click();
    EXPECT_EQ(f.Frame.Vorderster(), 3);
}

TEST_F(BerichtTest, PlanÜberDreiSeitenUndSeineExporte) {
    Form61000& f = Laden();
    Kredit(f, 10000, 120, 90);
    f.TabStrip1.Auswählen(5);
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    f.Command19.click();
    ASSERT_GE(f.VP.Seitenanzahl(), 3);
    for (int p = 1; p <= f.VP.Seitenanzahl(); ++p)
        EnthältAlle(Seite(f.VP, p), "Datum|Vorgang|Zahlung|Zinsen|Kontostand", "caption row on every page");

    const std::vector<std::pair<int, const char*>> ziele = {{kZielPdf, "Plan.pdf"}, {kZielRtf, "Plan.rtf"},
                                                            {kZielHtml, "Plan.htm"}};
    for (const auto& [ziel, datei] : ziele) {
        f.Combo18.ListIndex(ziel);
        // The path must be laid in before Command9_Click, which asks for it while it runs.
        dialoge_.Pfade = {Nach(datei)};
        f.Command9_Click();
        const auto inhalt = DateiLesen(Nach(datei));
        ASSERT_TRUE(inhalt) << datei;
        // PDF page text is normally compressed, so only the file signature is checked there. RTF
        // and HTML keep the caption searchable.
        if (ziel == kZielPdf)
            EXPECT_EQ(inhalt->substr(0, 4), "%PDF");
        else
            EXPECT_NE(inhalt->find("Kontostand"), std::string::npos) << datei;
    }
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one text.
    EXPECT_TRUE(anzeige_.Texte().empty()) << anzeige_.Texte().front();
}

// A result report is printed first so that the preview already has other content. The export after
// the notes print must hold the notes and nothing of that earlier report.
TEST_F(BerichtTest, RtfNachDemNotizdruckEnthältDieNotizen) {
    Form61000& f = Laden();
    Zahlungen(f, kInvestition);
    f.TabStrip1.Auswählen(2);
    f.Drucken.click();
    f.TabStrip1.Auswählen(6);
    f.RTZinsstaffel.Text("Meine Notiz zum Kredit");
    f.Command6.click();
    f.Combo18.ListIndex(kZielRtf);
    // The path is given without an extension, and the file is expected as Notizen.rtf, with the
    // extension added exactly once.
    dialoge_.Pfade = {Nach("Notizen")};
    f.Command9_Click();
    const auto rtf = DateiLesen(Nach("Notizen.rtf"));
    ASSERT_TRUE(rtf);
    EXPECT_NE(rtf->find("Meine Notiz zum Kredit"), std::string::npos);
    EXPECT_EQ(rtf->find("Berechnung nach"), std::string::npos) << "not the result report";
    EXPECT_FALSE(fs::exists(Nach("Notizen.rtf.rtf")));
}

}  // namespace
}  // namespace voru::test
