// The saving-duration calculator as a window: first start, the date fields
// that insert their dots, the unit button of Delta and the data sets, the
// input check, the search behind tab 2 with its failure path, and the simple
// calculator of tab 4.

#include <QApplication>
#include <filesystem>
#include <functional>

#include "calculators/savings_plan/form8b.h"
#include "calculators/savings_plan/form96000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"
#include "engines/wertdatei.h"
#include "engines/zahlen.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

class AnspardauerfensterTest : public SparplanTest {
protected:
    Form96000& Laden96() {
        Form96000& f = Fenster::Instanz<Form96000>();
        f.Zeigen();
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }
    void DatenordnerAnlegen() {
        std::filesystem::create_directories(Daten());
        std::filesystem::current_path(Daten());
    }
    // 1000 on 01.01.2005, 100 a month from 31.01.2005 at 3 %, target 3500.
    static void Füllen(Form96000& f) {
        f.AnfVermögen.Text("1000");
        f.Anfdatum.Text("01.01.2005");
        f.ratdatum1.Text("31.01.2005");
        f.Betrag.Text("100");
        f.Voru.Text("3");
        f.Vwert.Text("3500");
    }
};

TEST_F(AnspardauerfensterTest, ErsterStart) {
    Form96000& f = Laden96();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Caption(), "Anspardauer beim Ratensparen");
    ASSERT_EQ(f.TabStrip1.Anzahl(), 4);
    EXPECT_EQ(f.TabStrip1.TabCaption(4), "Kurzberechnung (Einfachversion)");
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(f.Combo3.ListCount(), 100);
    EXPECT_EQ(f.Combo3.Text(), "Neu / unbenannt");
    EXPECT_EQ(f.Combo1.Text(), "Monatlich");
    EXPECT_EQ(f.Combo2.Text(), "30/360 Tage : Deutsche Methode");
    EXPECT_EQ(f.Combo4.Text(), "Jahresende");
    EXPECT_EQ(f.Combo5.Text(), "PAngV2000");
    for (Textfeld* t : {&f.AnfVermögen, &f.Anfdatum, &f.ratdatum1, &f.Betrag, &f.Voru, &f.Vwert, &f.Anzahl, &f.Delta})
        EXPECT_EQ(t->Text(), "");
    EXPECT_EQ(f.Check1.Value(), 0);
    EXPECT_EQ(f.Check2.Value(), 0);
    EXPECT_FALSE(f.Check1.isEnabled());
    EXPECT_FALSE(f.Frameb.isEnabled());
    EXPECT_EQ(f.Command6.Caption(), "%");
    EXPECT_EQ(f.Command6.parentWidget(), &f.Frameb);
    // No end date, no "Berechnen", no imprint, no rate changes, no limits.
    for (QWidget* w : {static_cast<QWidget*>(&f.Enddatum), static_cast<QWidget*>(&f.Command3),
                       static_cast<QWidget*>(&f.Pelmor), static_cast<QWidget*>(&f.Zinssatzänderungen),
                       static_cast<QWidget*>(&f.Delta2), static_cast<QWidget*>(&f.Check3),
                       static_cast<QWidget*>(&f.MaxSparrate), static_cast<QWidget*>(&f.MinSparrate)})
        EXPECT_FALSE(w->isVisibleTo(&f));
    EXPECT_TRUE(f.Vwert.isVisibleTo(&f));
    EXPECT_TRUE(f.Voru.isVisibleTo(&f));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Anspdauerneu 1"));
    EXPECT_TRUE(std::filesystem::exists(Daten() / "Anspdauerdatenneu"));
    // Tab order, and the unsigned filter on the amounts.
    EXPECT_EQ(f.Delta.nextInFocusChain(), &f.Command6);
    EXPECT_EQ(f.Command6.nextInFocusChain(), &f.Voru);
    EXPECT_EQ(f.Vwert.nextInFocusChain(), &f.Speichern);
    EXPECT_EQ(f.Ende.nextInFocusChain(), &f.Check1);
    f.Betrag.Text("");
    f.Betrag.Tippen("-5");
    EXPECT_EQ(f.Betrag.Text(), "5");
    f.Check2.Value(1);
    f.Delta.Text("");
    f.Delta.Tippen("-5");
    EXPECT_EQ(f.Delta.Text(), "-5") << "Delta takes a sign";
}

TEST_F(AnspardauerfensterTest, DatumBeimTippen) {
    Form96000& f = Laden96();
    struct Fall {
        std::vector<std::int16_t> Tasten;
        std::string Text;
    };
    const std::vector<Fall> fälle = {
        {{'1', '5', '0', '3', '2', '0', '0', '7'}, "15.03.2007"},
        {{'1', '2', '3'}, "12."},
        {{'1', '2', '1', '3'}, "12.1"},
        {{'0', '1', '0', '0'}, "01.0"},
        {{'1', '2', 8}, "1"},
        {{'0', '0'}, "0"},
        {{'0', '1', '0', '3', '0'}, "01.03."},
    };
    for (Textfeld* feld : {&f.Anfdatum, &f.ratdatum1}) {
        for (const Fall& fall : fälle) {
            feld->Text("");
            feld->SetFocus();
            for (std::int16_t t : fall.Tasten) feld->Taste(t);
            EXPECT_EQ(feld->Text(), fall.Text) << feld->objectName().toStdString() << " " << fall.Text;
        }
    }
    // A calendar click writes a whole date, which stays.
    f.Command1.Klicken();
    f.mview.TagKlicken(Datum{30, 6, 2030});
    EXPECT_EQ(f.Anfdatum.Text(), "30.06.2030");
    EXPECT_EQ(f.Kalenderfeld, 1);
}

TEST_F(AnspardauerfensterTest, EinheitImSchlitzFünfzehn) {
    Form96000& f = Laden96();
    f.Command6.Klicken();
    EXPECT_EQ(f.Command6.Caption(), "€");
    f.Command6.Klicken();
    EXPECT_EQ(f.Command6.Caption(), "%");
    f.Command6.Klicken();
    f.Vwert.Text("5000");
    f.Delta.Text("25");
    EXPECT_TRUE(f.Speicherung());
    {
        Mandantendatei datei("Anspdauerneu 1", 500);
        EXPECT_EQ(datei.Lesen(9).Text(), "5000");
        EXPECT_EQ(datei.Lesen(14).Text(), "25");
        EXPECT_EQ(datei.Lesen(15).Text(), "€");
        EXPECT_TRUE(datei.Lesen(16).IstLeer()) << "15 slots only";
        datei.Schließen();
    }
    Fenster::AlleEntladen();
    Form96000& g = Laden96();
    EXPECT_EQ(g.Command6.Caption(), "€");
    EXPECT_EQ(g.Vwert.Text(), "5000");
    Fenster::AlleEntladen();
    {
        // Empty slots 8 and 10 take their defaults; a foreign unit loads as "%".
        Mandantendatei datei("Anspdauerneu 1", 500);
        datei.Schreiben(8, Wert(""));
        datei.Schreiben(10, Wert(""));
        datei.Schreiben(15, Wert("x"));
        datei.Schließen();
    }
    Form96000& h = Laden96();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kUngültigerDatensatzText});
    EXPECT_EQ(h.Command6.Caption(), "%");
    EXPECT_EQ(h.Combo4.Text(), "Jahresende");
    EXPECT_EQ(h.Combo5.Text(), "PAngV2000");
}

TEST_F(AnspardauerfensterTest, JedeMeldungMitIhremFeld) {
    struct Fall {
        const char* Name;
        std::function<void(Form96000&)> Ändern;
        std::string Meldung;
        std::function<QWidget*(Form96000&)> Fokus;
    };
    const std::vector<Fall> fälle = {
        // A text set from code is formatted too: "1." would become "1..".
        {"no first instalment", [](Form96000& f) { f.ratdatum1.Text("1"); }, "Bitte das 1. Spardatum eingeben.",
         [](Form96000& f) { return &f.ratdatum1; }},
        {"no start date", [](Form96000& f) { f.Anfdatum.Text("1"); }, "Bitte das Anfangsdatum eingeben",
         [](Form96000& f) { return &f.Anfdatum; }},
        {"no target", [](Form96000& f) { f.Vwert.Text(""); }, "Bitte das Endvermögen eingeben",
         [](Form96000& f) { return &f.Vwert; }},
        {"no rate", [](Form96000& f) { f.Voru.Text(""); }, "Bitte den Zinssatz eingeben",
         [](Form96000& f) { return &f.Voru; }},
        {"instalment before the start", [](Form96000& f) { f.Anfdatum.Text("01.02.2005"); },
         "Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
         [](Form96000& f) { return &f.ratdatum1; }},
        {"target below the start", [](Form96000& f) { f.Vwert.Text("999"); },
         "Das Endvermögen darf nicht kleiner als das Anfangsvermögen sein.", [](Form96000& f) { return &f.Vwert; }},
    };
    for (const Fall& fall : fälle) {
        Form96000& f = Laden96();
        Füllen(f);
        fall.Ändern(f);
        anzeige_.Leeren();
        f.TabStrip1.Auswählen(2);
        ASSERT_EQ(anzeige_.Texte(), std::vector<std::string>{fall.Meldung}) << fall.Name;
        EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK");
        EXPECT_EQ(f.Eingabefehler, 1) << fall.Name;
        EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1) << fall.Name;
        EXPECT_EQ(QApplication::focusWidget(), fall.Fokus(f)) << fall.Name;
        Fenster::AlleEntladen();
    }
    // No initial capital: the start takes the first instalment's date; the
    // dynamisation fields are not checked.
    Form96000& f = Laden96();
    Füllen(f);
    f.AnfVermögen.Text("");
    f.Check2.Value(1);
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Anfdatum.Text(), "31.01.2005");
    EXPECT_EQ(f.AnfVermögen.Text(), "0");
    EXPECT_EQ(f.Anzahl.Text(), "0");
    EXPECT_EQ(f.Delta.Text(), "0");
}

TEST_F(AnspardauerfensterTest, SucheZeigtDieKurzform) {
    Form96000& f = Laden96();
    Füllen(f);
    f.TabStrip1.Auswählen(2);
    f.Effzins_Click();
    ASSERT_TRUE(f.ezins.isEnabled());
    f.Combo5.ListIndex(0);
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Frame.Vorderster(), 2);
    EXPECT_EQ(f.Combo6.Text(), "Kurzform");
    EXPECT_FALSE(f.ezins.isEnabled()) << "the effective rate waits for its button";
    EXPECT_FALSE(f.Label12.isEnabled());
    EXPECT_EQ(f.Effzinsberechnet, 0);
    const auto ev = ZahlLesen(f.EV.Caption());
    ASSERT_TRUE(ev) << f.EV.Caption();
    EXPECT_GE(*ev, 3500);
    EXPECT_LT(*ev, 3500 + 101) << "reached on the first day, by at most one instalment";
    EXPECT_NEAR(ZahlLesen(f.Geszins.Caption()).value_or(0), *ev - *ZahlLesen(f.Gesamtzahlungssumme.Caption()), 0.001);
    const int n = f.Staffelzeilen;
    // Kurzform: no condition record, its row empty at the end; every payment
    // "Zahlung".
    EXPECT_EQ(f.Grid.TextMatrix(n - 1, 0), f.Versuchsdatum());
    EXPECT_EQ(f.Grid.TextMatrix(n, 0), "");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.Grid.TextMatrix(r, 1), "Zahlung") << r;
    EXPECT_NEAR(f.Grid.Width(), 7400 + 25 * 15, 15);
    for (const char* datei : {"Zinsstaffel1", "ZinsstaffelVoru", "Zinsverrechnungstermine", "Lösungsdatei"})
        EXPECT_TRUE(std::filesystem::exists(Daten() / datei)) << datei;
    f.Effzins_Click();
    EXPECT_TRUE(f.ezins.isEnabled());
    EXPECT_FALSE(f.ezins.Caption().empty());
}

TEST_F(AnspardauerfensterTest, FehlschlagÜberDenFehlerweg) {
    // No instalment within 365 days at 0 %: f1 equals f0.
    Form96000& f = Laden96();
    Füllen(f);
    f.Voru.Text("0");
    f.ratdatum1.Text("01.06.2006");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.TabStrip1.Ausgewählt(), 1);
    EXPECT_EQ(f.Frame.Vorderster(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // The target equal to the start with the first instalment on the start
    // date: the first pass lands before the start.
    f.ratdatum1.Text("01.01.2005");
    f.Vwert.Text("1000");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    // With the first instalment later, the search ends on the start date.
    f.ratdatum1.Text("31.01.2005");
    anzeige_.Leeren();
    f.TabStrip1.Auswählen(2);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.Versuchsdatum(), "01.01.2005");
}

TEST_F(AnspardauerfensterTest, EndeMitFehlgeschlagenemSpeichern) {
    Form96000& f = Laden96();
    std::filesystem::remove(Daten() / "AnspdauerdatenneuR 0");
    std::filesystem::create_directories(Daten() / "AnspdauerdatenneuR 0" / "x");
    anzeige_.Antworten({Antwort::Ja});
    f.Ende_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_NE(anzeige_.Meldungen()[1].Text.find(kDatensatzFehlerText), std::string::npos);
    EXPECT_TRUE(Fenster::Geladen<Form96000>()) << "the window stays open";
}

TEST_F(AnspardauerfensterTest, KurzberechnungÖffnetForm8b) {
    Form96000& g = Laden96();
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(g.TabStrip1.Ausgewählt(), 1) << "tab 1 again";
    EXPECT_EQ(g.Frame.Vorderster(), 1);
    EXPECT_TRUE(g.isVisible()) << "the detailed window stays open";
    ASSERT_TRUE(Fenster::Geladen<Form8b>());
    Form8b& einfach = Fenster::Instanz<Form8b>();
    EXPECT_TRUE(einfach.isVisible());
    // A window still open only comes to the front: its inputs stay.
    einfach.kap.Text("1234");
    g.TabStrip1.Auswählen(4);
    EXPECT_EQ(&Fenster::Instanz<Form8b>(), &einfach);
    EXPECT_EQ(einfach.kap.Text(), "1234");
    g.Verbergen();
    einfach.Command2.Klicken();  // "Zurück"
    EXPECT_TRUE(g.isVisible()) << "Zurück shows the detailed window";
}

}  // namespace
}  // namespace voru::test
