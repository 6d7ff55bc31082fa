// The simple final-capital and savings-rate windows: loading and saving their
// settings, the calculation, the report and the way back to the detailed
// calculator. Most behaviour is the shared design's and runs for both windows.

#include <cerrno>
#include <filesystem>
#include <type_traits>
#include <string>
#include <vector>

#include "calculators/savings_plan/einfachrechner_hilfe.h"
#include "engines/sparkerne.h"

namespace voru::test {
namespace {

// What differs between the two windows in these tests. The fields are
// addressed by their place: 0 capital, 1 instalment or target, 2 years,
// 3 days, 4 rate.
template <class T>
struct Fensterart;

// The literals here are the expected values of the typed tests: Labels() stands in the order of
// Felder, and its second entry is also looked for in the messages about damaged or overlong
// settings. Datei is the bare name under Daten(), without an extension.
template <>
struct Fensterart<Form4b> {
    static constexpr const char* Caption = "Endkapital Ratensparen";
    static constexpr const char* Datei = "Vendwert";
    static constexpr const char* Detailrechner = "Form90000";
    static std::vector<std::string> Labels() {
        return {"Anfangskapital", "Höhe einer Zahlungsrate", "Laufzeit in Jahren", "und Laufzeit in Tagen ",
                "Verzinsung der Anlage in %"};
    }
    // Printed on its own report line, padded like the field labels so that its value starts after
    // 49 characters.
    static constexpr const char* Ergebnislabel = "Vermögensendwert";
    // The days line of the report with an empty field: the label keeps its trailing blank.
    static std::string Tageszeile() { return "und Laufzeit in Tagen " + std::string(27, ' '); }
    // Worked out by hand: 1000 and 100 once a year at the start of the year,
    // 2 years at 5 %: 1000 · 1,05² + 105 · (1,05² − 1) / 0,05 = 1.317,75.
    static constexpr const char* Zweitfeld = "100";
    // Berechnen rewrites the two amount fields with thousands dots and two decimals, so the
    // expected text after a calculation differs from the text typed in.
    static constexpr const char* Zweitfeldformatiert = "100,00";
    static constexpr const char* Ergebnis = "1.317,75";
    // Inputs the kernel fails on: the growth factor leaves the range.
    static void Scheitern(Form4b& f) {
        // 32767 is the largest year count a signed 16-bit integer holds, so the field itself is
        // still accepted and the failure comes from the calculation. At 100 % the capital doubles
        // every year, and 2 to the power of 32767 lies far beyond a double.
        f.Laufzeitjahre.Text("32767");
        f.Voru.Text("100");
    }
};

// Field 1 and the result swap roles against Form4b: the final capital goes in and the instalment
// comes out. The same hand-worked plan therefore serves both windows, with 1.317,75 and 100,00
// exchanged.
template <>
struct Fensterart<Form5b> {
    static constexpr const char* Caption = "Höhe einer Sparrate beim Ratensparen";
    static constexpr const char* Datei = "rate";
    static constexpr const char* Detailrechner = "Form94000";
    static std::vector<std::string> Labels() {
        return {"Anfangskapital (=Einmal-Geldanlage)", "gewünschtes Endvermögen", "Laufzeit in Jahren",
                "und Laufzeit in Tagen", "Verzinsung der Anlage in %"};
    }
    static constexpr const char* Ergebnislabel = "Höhe einer Zahlungsrate";
    // The label has 21 characters here and no trailing blank, so 28 blanks follow to reach 49.
    // With Form4b it is 22 and 27, which gives the same printed line.
    static std::string Tageszeile() { return "und Laufzeit in Tagen" + std::string(28, ' '); }
    // The same plan backwards: the instalment that reaches 1.317,75.
    static constexpr const char* Zweitfeld = "1317,75";
    static constexpr const char* Zweitfeldformatiert = "1.317,75";
    static constexpr const char* Ergebnis = "100,00";
    // Inputs the kernel fails on: 0 years and 20 days hold no monthly
    // instalment paid at the end of its month.
    static void Scheitern(Form5b& f) {
        // The years must be set to 0 as well, because the hand-worked plan entered before leaves 2
        // there and instalments would then fall due.
        f.Laufjahre.Text("0");
        f.Lauftage.Text("20");
        f.Option3(1).Value(true);
        f.Option1(2).Value(true);
    }
};

// Adds the access by place to the common fixture, so that one test body serves both windows
// although their named fields differ. Whatever cannot be the same for both comes from Art.
template <class T>
class EinfachrechnerTest : public EinfachrechnerTestbasis {
protected:
    using Art = Fensterart<T>;

    // The file exists as soon as a window has been opened, because loading creates it empty; tests
    // that need stored values write it before Öffnen.
    std::filesystem::path Einstellungen() const { return Daten() / Art::Datei; }

    // Texts are set directly and not typed, so the key filter does not apply and even "abc"
    // reaches a field. Passing fewer than five texts leaves the remaining fields as they are; more
    // than five would run past Felder.
    static void Eingeben(T& f, const std::vector<std::string>& texte) {
        for (std::size_t i = 0; i < texte.size(); ++i) f.Felder[i]->Text(texte[i]);
    }
    static std::vector<std::string> Texte(const T& f) {
        std::vector<std::string> t;
        for (const Textfeld* feld : f.Felder) t.push_back(feld->Text());
        return t;
    }
    // The result is read as displayed text; an empty caption means that there is no valid result,
    // which differs from a calculated "0,00".
    static std::string Ergebnis(const T& f) { return f.Ergebnisse[0]->Caption(); }
    // The hand-worked plan: yearly, at the start of each year.
    static void Handfall(T& f) {
        // The days are given as "0" and not left empty, so that the fields read the same before
        // and after Berechnen apart from the two amounts.
        Eingeben(f, {"1000", Art::Zweitfeld, "2", "0", "5"});
        f.Intervall(6).Value(true);
        f.Fälligkeit(1).Value(true);
    }
};

struct Fensternamen {
    // GoogleTest calls this for each type of the list and puts the name into the suite name in
    // place of the index. Every type other than Form4b is called "Form5b", so a further window in
    // Fenstertypen needs a branch of its own.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, Form4b> ? "Form4b" : "Form5b";
    }
};

using Fenstertypen = ::testing::Types<Form4b, Form5b>;
// Each TYPED_TEST below is instantiated once per window. A new window needs a Fensterart
// specialisation with all the members used below, or the tests do not compile.
TYPED_TEST_SUITE(EinfachrechnerTest, Fenstertypen, Fensternamen);

// ---- loading ----------------------------------------------------------------------

TYPED_TEST(EinfachrechnerTest, ErsterStartOhneEinstellungsdatei) {
    using A = Fensterart<TypeParam>;
    // The base class depends on the type parameter, so the member needs "this->", and "template"
    // keeps the following "<" from being read as less-than.
    auto& f = this->template Öffnen<TypeParam>();
    EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(f.Intervall.Ausgewählt(), 6);  // "jährlich"
    EXPECT_EQ(f.Fälligkeit.Ausgewählt(), 1);  // "1. Zahlung sofort fällig"
    EXPECT_EQ(f.Zahlungen, 1);
    EXPECT_EQ(f.Zahlweise, 1);
    EXPECT_EQ(f.Intervalltext, "Jährlich");
    EXPECT_EQ(f.Fälligkeitstext, "1. Zahlung sofort fällig");
    EXPECT_EQ(this->Ergebnis(f), "");
    EXPECT_EQ(f.Caption(), A::Caption);
    EXPECT_EQ(f.HelpContextID(), 13);
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());

    // Empty fields count as zero: amounts are rewritten as "0,00", years, days and rate as "0",
    // and the calculation succeeds without a message.
    f.Command1.Klicken();
    EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"0,00", "0,00", "0", "0", "0"}));
    // The streamed part is evaluated only when the check fails, that is when there is at least one
    // message; front() is never called on an empty list.
    EXPECT_TRUE(this->anzeige_.Meldungen().empty()) << this->anzeige_.Texte().front();
    EXPECT_EQ(this->Ergebnis(f), "0,00");
    EXPECT_EQ(std::filesystem::file_size(this->Einstellungen()), 0u) << "loading creates it empty, Berechnen writes nothing";
}

TYPED_TEST(EinfachrechnerTest, GespeicherteWerteOberhalbDerGrenzenKommenLeerZurück) {
    struct Fall {
        std::string Tage, Zins, TageGeladen, ZinsGeladen;
    };
    // Both limits are inclusive: 360 days and 100 % come back, while 361, 150 and 100,5 are
    // dropped without a message. An empty text slot also stays empty, unlike the integer slot 0,
    // which loads as "0".
    const std::vector<Fall> fälle = {
        {"360", "100", "360", "100"},
        {"361", "150", "", ""},
        {"", "100,5", "", ""},
    };
    for (const Fall& fall : fälle) {
        // The slots do not follow the order of Felder: fields 1 to 4 come first, then field 0,
        // then the payments per year and the payment mode. Here 12 payments select interval 1 and
        // mode 2 selects the second due date.
        DateiSchreiben(this->Einstellungen(), Textschlitz("2") + Textschlitz("1") + Textschlitz(fall.Tage) +
                                                  Textschlitz(fall.Zins) + Zahlschlitz(0) + Zahlschlitz(12) +
                                                  Zahlschlitz(2));
        auto& f = this->template Öffnen<TypeParam>();
        EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"0", "2", "1", fall.TageGeladen, fall.ZinsGeladen}))
            << fall.Tage << " / " << fall.Zins;
        EXPECT_EQ(f.Intervall.Ausgewählt(), 1);
        EXPECT_EQ(f.Fälligkeit.Ausgewählt(), 2);
        EXPECT_EQ(f.Intervalltext, "Monatlich");
        EXPECT_EQ(f.Fälligkeitstext, "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig");
        // Needed before the next case: Öffnen returns a window that is still open without loading
        // again, so the file just written would not be read.
        Fenster::AlleEntladen();
    }
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
}

// A damaged value loads its default with one message; the others load, and a
// missing icon keeps nothing from loading.
TYPED_TEST(EinfachrechnerTest, BeschädigteEinstellungenLadenIhreVorgabe) {
    using A = Fensterart<TypeParam>;
    // Set after SetUp has put a valid icon there; TearDown restores the path that was in force
    // before the test.
    Symboldatei = (this->ordner_.Pfad() / "fehlt.ico").string();
    // By slot: "abc" is no number for field 1, 5 payments per year match no interval, and "x" is
    // no payment mode. The other four slots are valid and must arrive in fields 2, 3, 4 and 0.
    DateiSchreiben(this->Einstellungen(), Textschlitz("abc") + Textschlitz("3") + Zahlschlitz(0) + Textschlitz("4") +
                                              Textschlitz("500") + Zahlschlitz(5) + Textschlitz("x"));
    auto& f = this->template Öffnen<TypeParam>();
    EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"500", "", "3", "0", "4"}));
    EXPECT_EQ(f.Intervall.Ausgewählt(), 6);
    EXPECT_EQ(f.Zahlungen, 1);
    EXPECT_EQ(f.Fälligkeit.Ausgewählt(), 1);
    // Three damaged values share a single message, which must name the file and each of the three
    // values.
    ASSERT_EQ(this->anzeige_.Meldungen().size(), 1u);
    const std::string text = this->anzeige_.Meldungen()[0].Text;
    EXPECT_NE(text.find(A::Datei), std::string::npos) << text;
    EXPECT_NE(text.find(A::Labels()[1]), std::string::npos) << text;
    EXPECT_NE(text.find("Zahlweise"), std::string::npos) << text;
    EXPECT_NE(text.find("Zahlungsmodus"), std::string::npos) << text;
}

// ---- typing -----------------------------------------------------------------------

TYPED_TEST(EinfachrechnerTest, TastenUndGrenzenBeimTippen) {
    struct Fall {
        int Feld;
        std::string Getippt, Erwartet;
    };
    // Each character is checked as it arrives, so the outcome depends on the order of typing and
    // not only on the final text.
    const std::vector<Fall> fälle = {
        {4, "100,5", ""},      // cleared at the 5
        {4, "100", "100"},
        {4, "100,", "100,"},
        {4, "10005", "5"},     // cleared at the last 0, then 5 typed into the empty field
        {3, "361", ""},
        {3, "360", "360"},
        {0, "-1,5", "1,5"},    // no sign
        {0, ",5", "5"},        // no comma first
        {2, "1a2,", "12"},     // whole numbers only
    };
    auto& f = this->template Öffnen<TypeParam>();
    for (const Fall& fall : fälle) {
        Textfeld& feld = *f.Felder[static_cast<std::size_t>(fall.Feld)];
        // The cases share one window, and several use the same field; without clearing, the text
        // of the case before would be the start of the next.
        feld.Text("");
        feld.Tippen(fall.Getippt);
        EXPECT_EQ(feld.Text(), fall.Erwartet) << "field " << fall.Feld << " typed " << fall.Getippt;
    }
}

// ---- "Berechnen" ------------------------------------------------------------------

TYPED_TEST(EinfachrechnerTest, HandgerechneterPlanUndWiederholteBerechnung) {
    using A = Fensterart<TypeParam>;
    // No settings file exists yet, so the window starts with empty fields and the plan alone
    // decides the result.
    auto& f = this->template Öffnen<TypeParam>();
    this->Handfall(f);
    f.Command1.Klicken();
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
    EXPECT_EQ(this->Ergebnis(f), A::Ergebnis);
    EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"1.000,00", A::Zweitfeldformatiert, "2", "0", "5"}));

    // The amounts are read back with their thousands dots.
    f.Command1.Klicken();
    EXPECT_EQ(this->Ergebnis(f), A::Ergebnis);
    EXPECT_EQ(this->Texte(f), (std::vector<std::string>{"1.000,00", A::Zweitfeldformatiert, "2", "0", "5"}));
    // For Form5b the target stays at 1.317,75 while 5000 alone grows to 5.512,50 in two years at 5
    // %, so the instalment turns negative. The test only asks that calculating again from the
    // rewritten amounts gives the same text.
    f.Felder[0]->Text("5000");
    f.Command1.Klicken();
    const std::string fünftausend = this->Ergebnis(f);
    EXPECT_EQ(f.Felder[0]->Text(), "5.000,00");
    f.Command1.Klicken();
    EXPECT_EQ(this->Ergebnis(f), fünftausend);
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
}

TYPED_TEST(EinfachrechnerTest, DreihundertsechzigTageSindEinJahr) {
    auto& f = this->template Öffnen<TypeParam>();
    f.Intervall(1).Value(true);
    // Two years and 360 days must equal three years and 0 days, since the calculation counts a
    // year as 360 days. Field 1 is an instalment of 15000 in one window and a target of 15000 in
    // the other.
    this->Eingeben(f, {"1000", "15000", "2", "360", "4"});
    f.Command1.Klicken();
    const std::string zweiJahreUndTage = this->Ergebnis(f);
    EXPECT_EQ(f.Felder[2]->Text(), "2") << "the kernel works on copies";
    EXPECT_EQ(f.Felder[3]->Text(), "360");
    EXPECT_EQ(f.Felder[4]->Text(), "4");
    this->Eingeben(f, {"1000", "15000", "3", "0", "4"});
    f.Command1.Klicken();
    // Two failed calculations would both leave an empty caption and compare equal, so the first
    // result must be shown to exist.
    EXPECT_FALSE(zweiJahreUndTage.empty());
    EXPECT_EQ(this->Ergebnis(f), zweiJahreUndTage);
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
}

// A failed calculation shows no result: the earlier one belongs to other
// inputs, and the report would print it beside these.
TYPED_TEST(EinfachrechnerTest, FehlgeschlageneBerechnungLeertDasErgebnis) {
    using A = Fensterart<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    this->Handfall(f);
    f.Command1.Klicken();
    // Makes sure there is a result to be cleared; otherwise the empty caption after the failure
    // would prove nothing.
    ASSERT_EQ(this->Ergebnis(f), A::Ergebnis);
    A::Scheitern(f);
    f.Command1.Klicken();
    EXPECT_EQ(this->anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(this->Ergebnis(f), "");
    EXPECT_EQ(f.Felder[0]->Text(), "1.000,00") << "the amounts are rewritten as after any calculation";
    f.Command3.Klicken();
    const auto zeilen = this->Berichtszeilen();
    ASSERT_EQ(zeilen.size(), 15u);
    EXPECT_EQ(zeilen[11], A::Ergebnislabel + std::string(49 - Zeichenanzahl(A::Ergebnislabel), ' '));
}

// A pasted text that is no number, or years beyond 16 bits: the message, no
// result, and the fields stay as they are.
TYPED_TEST(EinfachrechnerTest, FeldOhneZahlBerechnetNichts) {
    using A = Fensterart<TypeParam>;
    struct Fall {
        int Feld;
        std::string Text;
    };
    // The last two cases exceed a signed 16-bit integer: 32768 is the first value that no longer
    // fits, one above the 32767 that is still accepted as a number of years.
    const std::vector<Fall> fälle = {{0, "abc"}, {1, "12x"}, {4, "5%"}, {2, "40000"}, {2, "32768"}};
    auto& f = this->template Öffnen<TypeParam>();
    for (const Fall& fall : fälle) {
        this->Handfall(f);
        f.Command1.Klicken();
        ASSERT_EQ(this->Ergebnis(f), A::Ergebnis);
        // The calculation before has turned the capital into "1.000,00". Entering the plain "1000"
        // again lets the last check of the loop tell whether the failed run rewrote it.
        this->Eingeben(f, {"1000", A::Zweitfeld, "2", "0", "5"});
        f.Felder[static_cast<std::size_t>(fall.Feld)]->Text(fall.Text);
        // Drops the message of the previous round, because the comparison below expects exactly
        // one.
        this->anzeige_.Leeren();
        f.Command1.Klicken();
        EXPECT_EQ(this->anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Text;
        EXPECT_EQ(this->Ergebnis(f), "") << fall.Text;
        EXPECT_EQ(f.Felder[0]->Text(), fall.Feld == 0 ? fall.Text : "1000") << "not rewritten: " << fall.Text;
    }
}

// ---- "Zurück" and closing through the frame --------------------------------------

TYPED_TEST(EinfachrechnerTest, ZurückSchreibtDieEinstellungsdateiByteFürByte) {
    using A = Fensterart<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    this->Eingeben(f, {"1.000,50", "200", "10", "", "3,5"});
    f.Intervall(1).Value(true);
    f.Fälligkeit(2).Value(true);
    f.Command2.Klicken();
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
    // Texts are stored as typed, with dots and comma, while an empty field is stored as the
    // integer 0. The capital from field 0 stands in the fifth slot, followed by 12 for monthly and
    // 2 for payment after the first interval.
    EXPECT_EQ(DateiInhalt(this->Einstellungen()), Textschlitz("200") + Textschlitz("10") + Zahlschlitz(0) +
                                                      Textschlitz("3,5") + Textschlitz("1.000,50") + Zahlschlitz(12) +
                                                      Zahlschlitz(2));
    EXPECT_FALSE(Fenster::Geladen<TypeParam>());
    EXPECT_EQ(this->rückkehr_, std::vector<std::string>{A::Detailrechner});
    QCoreApplication::processEvents();

    // The empty field comes back as 0; then every field empty.
    auto& g = this->template Öffnen<TypeParam>();
    EXPECT_EQ(this->Texte(g), (std::vector<std::string>{"1.000,50", "200", "10", "0", "3,5"}));
    EXPECT_EQ(g.Intervall.Ausgewählt(), 1);
    EXPECT_EQ(g.Fälligkeit.Ausgewählt(), 2);
    this->Eingeben(g, {"", "", "", "", ""});
    g.Intervall(5).Value(true);
    g.Command2.Klicken();
    // The last two slots are equal by chance: the first 2 is the number of payments per year for
    // interval 5, the second is the payment mode still loaded from the earlier save.
    EXPECT_EQ(DateiInhalt(this->Einstellungen()), Zahlschlitz(0) + Zahlschlitz(0) + Zahlschlitz(0) + Zahlschlitz(0) +
                                                      Zahlschlitz(0) + Zahlschlitz(2) + Zahlschlitz(2));
    // The name with this suffix is the new file written beside the old one; after a successful
    // save it must be gone.
    EXPECT_FALSE(std::filesystem::exists(this->Einstellungen().string() + ".voru-neu"));
}

TYPED_TEST(EinfachrechnerTest, RückwegNachDerBefehlszeile) {
    // Runs six openings in one test. A close through the frame leaves the file at 0 bytes, while
    // "Zurück" writes seven slots of 100 bytes, so the file size tells whether the window saved.
    this->template RückwegNachDerBefehlszeile<TypeParam>(Fensterart<TypeParam>::Datei);
}

TYPED_TEST(EinfachrechnerTest, NachDemRahmenKommenDieEingabenDesLetztenZurück) {
    auto& f = this->template Öffnen<TypeParam>();
    this->Eingeben(f, {"1", "2", "3", "4", "5"});
    f.Command2.Klicken();
    QCoreApplication::processEvents();
    // Kept as bytes, so that the check after the second window notices any write, even one that
    // would load as the same values.
    const std::string gespeichert = DateiInhalt(this->Einstellungen());

    auto& g = this->template Öffnen<TypeParam>();
    this->Eingeben(g, {"9", "9", "9", "9", "9"});
    g.Intervall(2).Value(true);
    g.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(DateiInhalt(this->Einstellungen()), gespeichert);
    // Both ways out call the hook to the detailed calculator; they differ only in whether the
    // inputs are saved.
    EXPECT_EQ(this->rückkehr_.size(), 2u);

    auto& h = this->template Öffnen<TypeParam>();
    EXPECT_EQ(this->Texte(h), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Interval 6 is the one saved with the first window; the 2 chosen in the second was lost with
    // its fields.
    EXPECT_EQ(h.Intervall.Ausgewählt(), 6);
}

// Nothing is written when a field does not fit its slot: the message, the
// window stays open with its inputs, the file keeps the inputs saved last.
TYPED_TEST(EinfachrechnerTest, ZuLangeEingabeBleibtImFenster) {
    using A = Fensterart<TypeParam>;
    // A file with only the first slot loads without a message, as the count of exactly one message
    // after the failed save shows.
    DateiSchreiben(this->Einstellungen(), Textschlitz("1"));
    const std::string vorher = DateiInhalt(this->Einstellungen());
    auto& f = this->template Öffnen<TypeParam>();
    // A slot has 100 bytes and its header takes 4, which leaves 96 for the text; 97 characters are
    // the shortest text that does not fit.
    const std::string lang(97, '1');
    f.Felder[1]->Text(lang);
    f.Command2.Klicken();
    ASSERT_EQ(this->anzeige_.Meldungen().size(), 1u);
    EXPECT_NE(this->anzeige_.Meldungen()[0].Text.find(A::Labels()[1]), std::string::npos);
    EXPECT_NE(this->anzeige_.Meldungen()[0].Text.find("96"), std::string::npos);
    EXPECT_TRUE(Fenster::Geladen<TypeParam>());
    EXPECT_EQ(f.Felder[1]->Text(), lang);
    EXPECT_EQ(DateiInhalt(this->Einstellungen()), vorher);
    EXPECT_TRUE(this->rückkehr_.empty());

    f.Felder[1]->Text(std::string(96, '1'));
    f.Command2.Klicken();
    // The list was not cleared, so a count still at 1 means that the save with 96 characters added
    // no message.
    EXPECT_EQ(this->anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(DateiInhalt(this->Einstellungen()).substr(0, 100), Textschlitz(std::string(96, '1')));
    EXPECT_EQ(this->rückkehr_.size(), 1u);
}

TYPED_TEST(EinfachrechnerTest, NichtSchreibbareEinstellungsdateiBleibtImFenster) {
    // A folder takes the place of the settings file, so replacing it fails with EISDIR; the window
    // must keep its inputs and must not call the way back.
    this->template NichtSchreibbareEinstellungsdatei<TypeParam>(Fensterart<TypeParam>::Datei);
}

// ---- "Drucken" --------------------------------------------------------------------

TYPED_TEST(EinfachrechnerTest, BerichtVorDerErstenBerechnung) {
    using A = Fensterart<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    f.Command3.Klicken();
    const auto labels = A::Labels();
    // Pads by characters, not bytes: "Höhe einer Zahlungsrate" has 23 characters but 24 bytes in
    // UTF-8, and counting bytes would shift the value by one column. A label longer than 49
    // characters would make the blank count wrap around.
    const auto zeile = [](const std::string& a, const std::string& b) {
        return a + std::string(49 - Zeichenanzahl(a), ' ') + b;
    };
    // The first two lines are empty, whereas the separators hold one blank each, and the
    // comparison tells them apart. The last line is the footer text that SetUp put into Fußzeile.
    const std::vector<std::string> erwartet = {
        "",
        "",
        f.Caption(),
        " ",
        zeile(labels[0], ""),
        zeile(labels[1], ""),
        zeile(labels[2], ""),
        A::Tageszeile(),
        zeile(labels[4], ""),
        zeile("Zahlweise", "Jährlich"),
        zeile("Zahlungsmodus", "1. Zahlung sofort fällig"),
        zeile(A::Ergebnislabel, ""),
        " ",
        " ",
        "Dolvenar Zinsrechner",
    };
    EXPECT_EQ(this->Berichtszeilen(), erwartet);
    EXPECT_EQ(this->ergebnistext_, 1);
}

// Not a typed test, because it uses each window's own member names and compares the lines with
// literals instead of building them from the labels.
TEST_F(EinfachrechnerTestbasis, BerichtszeilenNachDerBerechnung) {
    // The days are never entered below; the 0 at the end is what Berechnen writes into the empty
    // field.
    const std::string tage4b = "und Laufzeit in Tagen " + std::string(27, ' ') + "0";
    const std::string tage5b = "und Laufzeit in Tagen" + std::string(28, ' ') + "0";
    {
        auto& f = Öffnen<Form4b>();
        f.kap.Text("1000");
        f.rate.Text("100");
        f.Laufzeitjahre.Text("2");
        f.Voru.Text("5");
        f.Command1.Klicken();
        f.Command3.Klicken();
        const auto z = Berichtszeilen();
        ASSERT_EQ(z.size(), 15u);
        EXPECT_EQ(z[2], "Endkapital Ratensparen");
        EXPECT_EQ(z[4], "Anfangskapital" + std::string(35, ' ') + "1.000,00");
        EXPECT_EQ(z[5], "Höhe einer Zahlungsrate" + std::string(26, ' ') + "100,00");
        EXPECT_EQ(z[6], "Laufzeit in Jahren" + std::string(31, ' ') + "2");
        EXPECT_EQ(z[7], tage4b);
        EXPECT_EQ(z[8], "Verzinsung der Anlage in %" + std::string(23, ' ') + "5");
        EXPECT_EQ(z[11], "Vermögensendwert" + std::string(33, ' ') + "1.317,75");
    }
    {
        // The first window is still open here. Its report is replaced and not extended, since the
        // file again has exactly 15 lines.
        auto& f = Öffnen<Form5b>();
        f.kap.Text("1000");
        f.Vendwert.Text("1317,75");
        f.Laufjahre.Text("2");
        f.Voru.Text("5");
        f.Option3(3).Value(true);
        f.Option1(2).Value(true);
        f.Command1.Klicken();
        f.Command3.Klicken();
        const auto z = Berichtszeilen();
        ASSERT_EQ(z.size(), 15u);
        EXPECT_EQ(z[2], "Höhe einer Sparrate beim Ratensparen");
        EXPECT_EQ(z[4], "Anfangskapital (=Einmal-Geldanlage)" + std::string(14, ' ') + "1.000,00");
        EXPECT_EQ(z[5], "gewünschtes Endvermögen" + std::string(26, ' ') + "1.317,75");
        EXPECT_EQ(z[7], tage5b);
        EXPECT_EQ(z[9], "Zahlweise" + std::string(40, ' ') + "Vierteljährlich");
        EXPECT_EQ(z[10], "Zahlungsmodus" + std::string(36, ' ') + "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig");
        // The quarterly rate is not worked out by hand; the report only has to repeat what the
        // window shows. The next check rules out that both are empty.
        EXPECT_EQ(z[11], "Höhe einer Zahlungsrate" + std::string(26, ' ') + f.raten.Caption());
        EXPECT_FALSE(f.raten.Caption().empty());
    }
    EXPECT_EQ(ergebnistext_, 2);
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TYPED_TEST(EinfachrechnerTest, NichtSchreibbarerBerichtZeigtKeinenAlten) {
    // A folder named like the report makes the write fail; the hook for the result window must
    // then not be called.
    this->template NichtSchreibbarerBericht<TypeParam>();
}

// ---- opening from the detailed calculator ------------------------------------------

TYPED_TEST(EinfachrechnerTest, ÖffnenHoltEinOffenesFensterMitSeinenEingabenNachVorn) {
    // The file is written with slot 1 only, and the changed field must survive the second opening,
    // which returns the same object.
    this->template ÖffnenHoltEinOffenesFensterNachVorn<TypeParam>(Fensterart<TypeParam>::Datei);
}

// ---- the savings rate ------------------------------------------------------------

TEST_F(EinfachrechnerTestbasis, SparrateWennKeineRateInDieLaufzeitFällt) {
    auto& f = Öffnen<Form5b>();
    f.kap.Text("1000");
    f.Vendwert.Text("2000");
    f.Laufjahre.Text("0");
    f.Lauftage.Text("20");
    f.Voru.Text("3");
    f.Option3(1).Value(true);
    f.Option1(2).Value(true);  // at the end of each month: none within 20 days
    f.Command1.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(f.raten.Caption(), "");
    // The first half has left its message in the list, and the check after the next calculation
    // expects none.
    anzeige_.Leeren();
    // Only the due date changes: the same 20 days now contain one instalment, so the division has
    // something to spread the target over.
    f.Option1(1).Value(true);  // at the start: one on the first day
    f.Command1.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_FALSE(f.raten.Caption().empty());
    EXPECT_TRUE(f.Sparrate.has_value());
}

TEST_F(EinfachrechnerTestbasis, ZielUnterDemKapitalAlleinGibtNegativeRate) {
    auto& f = Öffnen<Form5b>();
    // At 5 % the capital alone grows to about 12.762,82 in five years, well above the target of
    // 5000, so the instalments have to take money out. This is a valid result and not an error.
    f.kap.Text("10000");
    f.Vendwert.Text("5000");
    f.Laufjahre.Text("5");
    f.Voru.Text("5");
    f.Command1.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    // These two ASSERT checks stop the test before front() is called on an empty text or the empty
    // optional is dereferenced.
    ASSERT_FALSE(f.raten.Caption().empty());
    EXPECT_EQ(f.raten.Caption().front(), '-') << f.raten.Caption();
    ASSERT_TRUE(f.Sparrate.has_value());
    EXPECT_LT(*f.Sparrate, 0);
    // The caption is the unrounded member formatted with two decimals, so the displayed text and
    // the stored value must come from the same calculation.
    EXPECT_EQ(f.raten.Caption(), Formatieren(*f.Sparrate, "###,0.00"));
    EXPECT_EQ(f.Vendwert.Text(), "5.000,00");
    EXPECT_EQ(f.kap.Text(), "10.000,00");
}

}  // namespace
}  // namespace voru::test
