// The data sets of the detailed savings-plan windows and what the disk does to
// them: a save cut off by a crash, a full or read-only disk, damaged slots and
// a name too long for the list file.

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <map>

#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/wertdatei.h"
#include "hilfe/datenträger.h"
#include "platform/richtext.h"

namespace voru::test {
namespace {

namespace fs = std::filesystem;

const std::string kDaten = "VEWertneu 1";
const std::string kNotiz = "VEWertDatenneuR 0";

class DatensatzTest : public SparplanTest {
protected:
    void TearDown() override {
        DateisatzProbeSetzen({});
        SparplanTest::TearDown();
    }

    // The inputs and notes that tell one save from another.
    static void Eingeben(Sparplanfenster& f, const std::string& betrag, const std::string& notiz) {
        f.AnfVermögen.Text(betrag);
        f.Voru.Text("3");
        f.VoruWDAt[1]->Text("01.07.2005");
        f.Zinsbetrag[1]->Text(betrag == "1000" ? "4" : "5");
        f.RT.Text(notiz);
    }

    // The files of the data folder by name.
    std::map<std::string, std::string> Stand() const {
        std::map<std::string, std::string> stand;
        for (const auto& e : fs::directory_iterator(Daten()))
            if (e.is_regular_file()) stand[e.path().filename().string()] = DateiInhalt(e.path());
        return stand;
    }
    void Zurücklegen(const std::map<std::string, std::string>& stand) const {
        for (const auto& e : fs::directory_iterator(Daten()))
            if (e.is_regular_file()) fs::remove(e.path());
        for (const auto& [name, bytes] : stand) DateiSchreiben(Daten() / name, bytes);
    }
};

// A crash at any step of a save: the next start shows the data set as saved
// before or as saved now, whole, without a message; and "Ende" with Yes then
// keeps it.
TEST_F(DatensatzTest, AbsturzBeimSpeichernLässtAltenOderNeuenDatensatz) {
    {
        Form90000& f = Laden();
        Eingeben(f, "1000", "alt");
        ASSERT_TRUE(f.Speicherung());
    }
    const auto alt = Stand();
    int schritte = 0;
    DateisatzProbeSetzen([&](int schritt) {
        schritte = schritt;
        return 0;
    });
    ASSERT_TRUE(Fenster::Instanz<Form90000>().Speicherung());
    DateisatzProbeSetzen({});
    // The journal, two files set aside, two put in place, two old ones removed, the journal.
    ASSERT_EQ(schritte, 1 + 2 + 2 + 2 + 1);

    for (int k = 1; k <= schritte; ++k) {
        Fenster::AlleEntladen();
        Zurücklegen(alt);
        Form90000& f = Laden();
        Eingeben(f, "2000", "neu");
        DateisatzProbeSetzen([k](int schritt) { return schritt == k ? kDateisatzAbsturz : 0; });
        EXPECT_FALSE(f.Speicherung()) << "Schritt " << k;
        DateisatzProbeSetzen({});
        // The program ends here, as a crash would end it.
        Fenster::AlleEntladen();
        anzeige_.Leeren();

        const bool istNeu = k > 1;  // the journal in force makes the new save count
        const auto gezeigt = [&](Form90000& g, const char* wann) {
            EXPECT_TRUE(anzeige_.Meldungen().empty()) << "Schritt " << k << wann << ": " << anzeige_.Texte().front();
            EXPECT_EQ(g.AnfVermögen.Text(), istNeu ? "2000" : "1000") << "Schritt " << k << wann;
            EXPECT_EQ(g.Zinsbetrag[1]->Text(), istNeu ? "5" : "4") << "Schritt " << k << wann;
            EXPECT_EQ(g.VoruWDAt[1]->Text(), "01.07.2005") << "Schritt " << k << wann;
            EXPECT_EQ(g.RT.Text(), istNeu ? "neu" : "alt") << "Schritt " << k << wann;
        };
        Form90000& g = Laden();
        gezeigt(g, " beim Start");
        anzeige_.Antworten({Antwort::Ja});
        g.Ende.Klicken();
        QCoreApplication::processEvents();
        ASSERT_FALSE(Fenster::Geladen<Form90000>()) << "Schritt " << k;
        anzeige_.Leeren();
        gezeigt(Laden(), " nach Ende und Ja");
        for (const auto& e : fs::directory_iterator(Daten())) {
            const std::string n = e.path().filename().string();
            EXPECT_FALSE(EndetAuf(n, kNeuEndung) || EndetAuf(n, kAltEndung) || n == kDateisatzProtokoll)
                << "Schritt " << k << ": " << n;
        }
    }
}

// Choosing a data set after a crash cut off its save finds it whole too.
TEST_F(DatensatzTest, AbsturzVorDemWechselInDenDatensatz) {
    Form90000& f = Laden();
    f.Combo3.ListIndex(4);
    Eingeben(f, "2000", "neu");
    // Cut off once the journal is in force and the data file is set aside.
    DateisatzProbeSetzen([&](int schritt) { return schritt == 3 ? kDateisatzAbsturz : 0; });
    EXPECT_FALSE(f.Speicherung());
    DateisatzProbeSetzen({});
    ASSERT_FALSE(fs::exists(Daten() / "VEWertneu 5"));
    f.Combo3.ListIndex(0);
    anzeige_.Leeren();
    f.Combo3.ListIndex(4);
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    EXPECT_EQ(f.AnfVermögen.Text(), "2000");
    EXPECT_EQ(f.RT.Text(), "neu");
}

// A disk that is full, or holds the data set but not its notes, or is
// read-only: the save says which file could not be written and why, in
// German, and the data set stays as it was saved.
TEST_F(DatensatzTest, SpeichernAufVolleOderSchreibgeschützteFestplatte) {
    KleinerDatenträger platte(Daten(), 1024 * 1024);
    if (!platte.Bereit()) GTEST_SKIP() << "mounting a small disk needs root";
    Form90000& f = Laden();
    Eingeben(f, "1000", "alt");
    ASSERT_TRUE(f.Speicherung());
    const auto alt = Stand();
    const std::string vorsatz = std::string(kDatensatzFehlerText) + " („Neu / unbenannt“). ";
    // Notes of half a megabyte, far more than the data file.
    std::string lang;
    for (int i = 0; i < 8192; ++i) lang += std::string(63, 'n') + "\n";

    struct Fall {
        const char* Name;
        std::size_t Frei;  // bytes left on the disk
        bool NurLesen;
        std::string Meldung;
    };
    const std::vector<Fall> fälle = {
        {"voll", 0, false,
         vorsatz + "Die Datei „" + kDaten + "“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger."},
        {"Platz für die Daten, nicht für die Notizen", 128 * 1024, false,
         vorsatz + "Die Datei „" + kNotiz + "“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger."},
        {"schreibgeschützt", 0, true,
         vorsatz + "Die Datei „" + kDaten + "“ kann nicht geschrieben werden: Der Datenträger ist schreibgeschützt."},
    };
    for (const Fall& fall : fälle) {
        Eingeben(f, "2000", lang);
        if (fall.NurLesen) {
            ASSERT_TRUE(platte.NurLesen(true));
        } else {
            platte.Füllen(fall.Frei);
        }
        anzeige_.Leeren();
        EXPECT_FALSE(f.Speicherung()) << fall.Name;
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{fall.Meldung}) << fall.Name;
        if (fall.NurLesen) {
            ASSERT_TRUE(platte.NurLesen(false));
        } else {
            platte.Leeren();
        }
        EXPECT_EQ(Stand(), alt) << fall.Name << ": the data set as saved, nothing beside it";
    }
    anzeige_.Leeren();
    f.Combo3.ListIndex(0);
    EXPECT_EQ(f.AnfVermögen.Text(), "1000");
    EXPECT_EQ(f.RT.Text(), "alt");
}

// Every text slot is checked by its field's rule, as the list slots are: a
// text the field could not hold loads its default (empty), with one message
// for the data set; the other slots load as stored.
TEST_F(DatensatzTest, TextschlitzeNachDerRegelIhresFeldes) {
    fs::create_directories(Daten());
    fs::current_path(Daten());
    struct Fall {
        long Schlitz;
        std::string Gespeichert;
        bool Gültig;
    };
    const std::vector<Fall> fälle = {
        {1, "1000,5", true},         // AnfVermögen: an amount
        {1, "1.000,00", false},      // the dot is no key of an amount
        {1, "12a", false},           // a letter
        {4, "-100", true},           // Betrag: signed
        {4, "10-0", false},          // the minus only first
        {4, "1\x01", false},         // a control byte
        {6, "3,5", true},            // Voru: unsigned decimal
        {6, "-3", false},
        {6, ",5", false},            // no comma into an empty field
        {2, "01.07.2005", true},     // Anfdatum: a valid date
        {2, "99.99.9999", false},
        {2, "31.02.2005", false},
        {2, "0", true},              // what the date check leaves after an error
        {3, "1.7.05", true},         // ratdatum1: the check completes it when the field is left
        {3, "01.07.2005x", false},   // longer than a date
        {13, "12", true},            // Anzahl: a count
        {13, "1,5", false},
        {15, "-2,5", true},          // Delta2: signed amount
        {22, "31.12.2005", true},    // a rate change's date
        {22, "Juli", false},
        {62, "4,25", true},          // a rate change's rate
        {62, "4,2,5", false},
    };
    const auto feld = [](Form90000& f, long schlitz) -> Textfeld& {
        if (schlitz >= 62) return *f.Zinsbetrag[schlitz - 61];
        if (schlitz >= 22) return *f.VoruWDAt[schlitz - 21];
        return dynamic_cast<Textfeld&>(f.Element(f.Art().Schlitze[static_cast<std::size_t>(schlitz - 1)]));
    };
    for (const Fall& fall : fälle) {
        DateiLöschen(kDaten);
        Mandantendatei datei(kDaten, 500);
        datei.Schreiben(fall.Schlitz, Wert(fall.Gespeichert));
        datei.Schreiben(9, Wert("31.12.2005"));  // a slot beside it that is always good
        datei.Schließen();
        anzeige_.Leeren();
        Form90000& f = Laden();
        EXPECT_EQ(feld(f, fall.Schlitz).Text(), fall.Gültig ? fall.Gespeichert : "")
            << "slot " << fall.Schlitz << ": " << fall.Gespeichert;
        EXPECT_EQ(anzeige_.Texte(), fall.Gültig ? std::vector<std::string>{}
                                                 : std::vector<std::string>{kUngültigerDatensatzText})
            << "slot " << fall.Schlitz << ": " << fall.Gespeichert;
        EXPECT_EQ(f.Enddatum.Text(), "31.12.2005") << "the load finishes";
        Fenster::AlleEntladen();
    }
}

// Typing past the longest name the list file holds is refused with one
// message for the edit, not one for every further key.
TEST_F(DatensatzTest, ZuLangerNameEineMeldungProBearbeitung) {
    Form90000& f = Laden();
    f.Combo3.setFocus();
    f.Combo3.lineEdit()->selectAll();
    QTest::keyClicks(&f.Combo3, QString(Mandantenliste::kHöchsteNamenslänge + 5, QChar('n')));
    EXPECT_EQ(anzeige_.Meldungen().size(), 1u);
    const std::string längster(Mandantenliste::kHöchsteNamenslänge, 'n');
    EXPECT_EQ(f.Combo3.Text(), längster) << "the keys beyond the limit are refused";
    Mandantenliste liste("VEWertDatenneu");
    EXPECT_EQ(liste.Name(1), längster);
    liste.Schließen();
    // Back under the limit and over it again: a new edit, one more message.
    QTest::keyClick(&f.Combo3, Qt::Key_Backspace);
    QTest::keyClicks(&f.Combo3, "nnn");
    EXPECT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_EQ(f.Combo3.Text(), längster);
}

}  // namespace
}  // namespace voru::test
