// The simple yield and saving-duration windows: their settings files, the
// checks and the kernels of "Berechnen", the reports and the way back to the
// detailed calculator.

#include <QApplication>
#include <QPalette>
#include <cerrno>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "calculators/savings_plan/einfachrechner_hilfe.h"
#include "engines/sparkerne.h"
#include "engines/zahlen.h"

namespace voru::test {
namespace {

// Both texts come from the checks of Form7b. The duration is checked before the amounts, so a
// window with everything empty shows this message and not the other as well.
const char* const kLaufzeitmeldung = "Die Laufzeit in Jahren oder Tagen muss grösser als 0 sein.";
const char* const kBetragsmeldung = "Das Anfangsvermögen oder die Sparrate müssen grösser als 0 sein.";

// What differs between the two windows in the shared tests.
template <class T>
struct Art78;

// The lists for one window belong together by position: entry i of Labels, Schlitze, Plan,
// PlanFormatiert and Unerreichbar describes the same field, f.Felder[i]. A field added to the
// window needs an entry at the same place in each of them.
template <>
struct Art78<Form7b> {
    static constexpr const char* Caption = "Rendite beim Ratensparen";
    static constexpr const char* Datei = "Effzins";
    // The name that "Zurück" must hand over as its way back; the tests compare it with what
    // rückkehr_ recorded.
    static constexpr const char* Detailrechner = "Form92000";
    static std::vector<std::string> Labels() {
        return {"Anfangskapital", "gewünschtes Endvermögen", "Laufzeit in Jahren", "und Laufzeit in Tagen",
                "Höhe einer Zahlungsrate"};
    }
    static std::vector<std::string> Ergebnislabels() { return {"Effektivzins (Rendite)"}; }
    // The settings slot of each field, in field order.
    static std::vector<long> Schlitze() { return {5, 1, 2, 3, 4}; }
    // A plan with an answer: 1000 and 100 a month at its start for 10 years to 20000.
    static std::vector<std::string> Plan() { return {"1000", "20000", "10", "0", "100"}; }
    // Amounts gain thousands dots and two decimals. The years and days stay as they were entered.
    static std::vector<std::string> PlanFormatiert() { return {"1.000,00", "20.000,00", "10", "0", "100,00"}; }
    // A target no yield up to 10000 % reaches: the search gives up.
    static std::vector<std::string> Unerreichbar() { return {"1", "1000000000", "1", "0", "0"}; }
};

// This window has four fields and two results, where the yield window has five and one. The shared
// tests take their sizes from these lists, so no count is written into them except where slot 3
// matters.
template <>
struct Art78<Form8b> {
    static constexpr const char* Caption = "Anspardauer beim Ratensparen";
    static constexpr const char* Datei = "Laufzeit";
    static constexpr const char* Detailrechner = "Form96000";
    static std::vector<std::string> Labels() {
        return {"Anfangskapital", "gewünschtes Endvermögen", "Verzinsung der Anlage in %", "Höhe einer Zahlungsrate"};
    }
    static std::vector<std::string> Ergebnislabels() { return {"Laufzeit in Jahren", "und Laufzeit in Tagen"}; }
    // Slot 3, the days of the yield window, has no field here. Slot 2 holds the interest rate,
    // while the other window keeps its years there.
    static std::vector<long> Schlitze() { return {5, 1, 2, 4}; }
    static std::vector<std::string> Plan() { return {"1000", "20000", "5", "100"}; }
    // The interest rate stays "5", although it is a decimal field: the rewriting concerns the
    // amounts.
    static std::vector<std::string> PlanFormatiert() { return {"1.000,00", "20.000,00", "5", "100,00"}; }
    // At (almost) no interest and no instalment 1 never grows to the target
    // within 32767 years.
    static std::vector<std::string> Unerreichbar() { return {"1", "1000000000", "0", "0"}; }
};

// The settings file as the slots hold it, from slot 1.
std::string Schlitzdatei(const std::vector<std::string>& schlitze) {
    std::string bytes;
    // Joining the slots is enough because each one is 100 bytes wide: slot n begins at byte (n -
    // 1) * 100, so slot 5 begins at 400.
    for (const std::string& s : schlitze) bytes += s;
    return bytes;
}

// The helpers take the common base Einfachrechner and reach the fields through its lists, so one
// set serves both windows. Tests of a single window use this class directly, the shared ones
// through the template below.
class Einfachrechner78Basis : public EinfachrechnerTestbasis {
protected:
    static void Eingeben(Einfachrechner& f, const std::vector<std::string>& texte) {
        // A list shorter than the window's fields leaves the rest as they are; a longer one would
        // index past the end. Setting a text still runs the field's own limit: 3960 in the days
        // field ends up empty.
        for (std::size_t i = 0; i < texte.size(); ++i) f.Felder[i]->Text(texte[i]);
    }
    static std::vector<std::string> Texte(const Einfachrechner& f) {
        std::vector<std::string> t;
        for (const Textfeld* feld : f.Felder) t.push_back(feld->Text());
        return t;
    }
    static std::vector<std::string> Ergebnisse(const Einfachrechner& f) {
        std::vector<std::string> t;
        for (const Bezeichnung* e : f.Ergebnisse) t.push_back(e->Caption());
        return t;
    }
    // Monthly at the start of each month.
    static void Monatlich(Einfachrechner& f) {
        // Button 1 is "monatlich" and stands for 12 payments a year; the number of the button is
        // not the number of payments.
        f.Intervall(1).Value(true);
        f.Fälligkeit(1).Value(true);
    }
};

// The fixture depends on its type parameter, so the shared tests must reach inherited members with
// this-> and call member templates with this->template; without them the names would not compile.
template <class T>
class Einfachrechner78Test : public Einfachrechner78Basis {
protected:
    using Art = Art78<T>;
    std::filesystem::path Einstellungen() const { return Daten() / Art::Datei; }
};

struct Namen78 {
    template <class T>
    static std::string GetName(int) {
        // Whatever is not Form7b is named Form8b. A third window type in the list needs its own
        // branch, or two sets of tests would carry the same name.
        return std::is_same_v<T, Form7b> ? "Form7b" : "Form8b";
    }
};

using Fenster78 = ::testing::Types<Form7b, Form8b>;
TYPED_TEST_SUITE(Einfachrechner78Test, Fenster78, Namen78);

// ---- loading and the window ----------------------------------------------------------

TYPED_TEST(Einfachrechner78Test, ErsterStartOhneEinstellungsdatei) {
    using A = Art78<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    EXPECT_EQ(f.Caption(), A::Caption);
    // The number of labels doubles as the number of fields, so this also fails if a window has a
    // field without a label.
    EXPECT_EQ(this->Texte(f), std::vector<std::string>(A::Labels().size(), ""));
    // Button 6 is yearly, hence one payment a year in Zahlungen just below. Without a file the
    // window starts from these defaults and shows no message.
    EXPECT_EQ(f.Option3.Ausgewählt(), 6);  // "jährlich"
    EXPECT_EQ(f.Option1.Ausgewählt(), 1);  // "1. Zahlung sofort fällig"
    EXPECT_EQ(f.Zahlungen, 1);
    EXPECT_EQ(f.Zahlweise, 1);
    EXPECT_EQ(f.ZahlweiseText, "Jährlich");
    EXPECT_EQ(f.ZahlungsmodusText, "1. Zahlung sofort fällig");
    EXPECT_EQ(this->Ergebnisse(f), std::vector<std::string>(A::Ergebnislabels().size(), ""));
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());

    std::vector<std::string> labels;
    for (const Bezeichnung* b : f.Feldlabels) labels.push_back(b->Caption());
    EXPECT_EQ(labels, A::Labels());
    std::vector<std::string> ergebnislabels;
    for (const Bezeichnung* b : f.Ergebnislabels) ergebnislabels.push_back(b->Caption());
    EXPECT_EQ(ergebnislabels, A::Ergebnislabels());
    EXPECT_EQ(f.Intervallfrage.Caption(), "Wie oft wird gezahlt?:");
    const std::vector<std::string> intervalle = {"monatlich",     "alle 2 Monate", "vierteljährlich",
                                                 "alle 4 Monate", "halbjährlich",  "jährlich"};
    // The buttons count from 1 and the vector from 0.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.Option3(i).text().toStdString(), intervalle[i - 1]);
    EXPECT_EQ(f.Option1(1).text().toStdString(), "1. Zahlung sofort fällig");
    EXPECT_EQ(f.Option1(2).text().toStdString(), "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig");

    // The results stand light yellow, framed and right-aligned.
    for (const Bezeichnung* e : f.Ergebnisse) {
        EXPECT_EQ(e->palette().color(QPalette::Window), QColor(255, 255, 192));
        EXPECT_TRUE(e->autoFillBackground());
        EXPECT_NE(e->frameShape(), QFrame::NoFrame);
        EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    }
    // Berechnen, Drucken, Zurück one below the other.
    EXPECT_LT(f.Command1.y(), f.Command3.y());
    EXPECT_LT(f.Command3.y(), f.Command2.y());

    // Tab order: the fields, the frequency buttons, the timing buttons,
    // Berechnen, Zurück, Drucken.
    std::vector<QWidget*> reihe(f.Felder.begin(), f.Felder.end());
    for (int i = 1; i <= 6; ++i) reihe.push_back(&f.Option3(i));
    reihe.push_back(&f.Option1(1));
    reihe.push_back(&f.Option1(2));
    // The keyboard order differs from the order on screen: Tab reaches Command2 before Command3,
    // although Command3 stands above it.
    reihe.push_back(&f.Command1);
    reihe.push_back(&f.Command2);
    reihe.push_back(&f.Command3);
    const auto nächstes = [](QWidget* w) {
        // The step comes before the test, so the search starts behind w. Widgets that Tab does not
        // stop at, such as labels, are passed over.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (std::size_t i = 0; i + 1 < reihe.size(); ++i)
        EXPECT_EQ(nächstes(reihe[i]), reihe[i + 1]) << "after control " << i;
}

// "Zurück" with all fields empty stores 0 in the window's slots; the next
// opening shows "0" everywhere. Slots the window has no field for keep what
// the file held.
TYPED_TEST(Einfachrechner78Test, ZurückMitLeerenFeldernSpeichertNull) {
    using A = Art78<TypeParam>;
    // Seven slots: five for inputs, the sixth for the payments a year and the seventh for the
    // timing. All start as the number 0 and are then overwritten with values that can be told
    // apart.
    std::vector<std::string> schlitze(7, Zahlschlitz(0));
    // In Form8b this text stays and must survive the save. In Form7b slot 3 belongs to the days,
    // so the loop below replaces it.
    schlitze[2] = Textschlitz("reserviert");
    // Four payments a year, which must come back as button 3, "vierteljährlich". The 2 in the next
    // slot selects the second timing button directly.
    schlitze[5] = Zahlschlitz(4);
    schlitze[6] = Zahlschlitz(2);
    for (std::size_t i = 0; i < A::Schlitze().size(); ++i)
        schlitze[static_cast<std::size_t>(A::Schlitze()[i] - 1)] = Textschlitz(std::to_string(i + 7));
    DateiSchreiben(this->Einstellungen(), Schlitzdatei(schlitze));

    auto& f = this->template Öffnen<TypeParam>();
    std::vector<std::string> geladen;
    // The values run from 7 upwards in field order, not in slot order. In Form7b slot 5 holds 7
    // and slot 1 holds 8, so a field that read the wrong slot would show a different number.
    for (std::size_t i = 0; i < A::Schlitze().size(); ++i) geladen.push_back(std::to_string(i + 7));
    EXPECT_EQ(this->Texte(f), geladen) << "each field from its slot";
    EXPECT_EQ(f.Option3.Ausgewählt(), 3);
    EXPECT_EQ(f.ZahlweiseText, "Vierteljährlich");
    EXPECT_EQ(f.Option1.Ausgewählt(), 2);
    EXPECT_EQ(f.ZahlungsmodusText, "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig");

    // The fields are emptied and both choices changed after loading, so the file below can match
    // only if it was written anew from the window.
    this->Eingeben(f, std::vector<std::string>(A::Schlitze().size(), ""));
    f.Option3(6).Value(true);
    f.Option1(1).Value(true);
    f.Command2.Klicken();
    // Pending events are run first, so that a closing still waiting in the event loop is finished
    // before the window is looked up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
    EXPECT_FALSE(Fenster::Geladen<TypeParam>());
    EXPECT_EQ(this->rückkehr_, std::vector<std::string>{A::Detailrechner});

    // An empty field is stored as the number 0, not as an empty text, which is why the next
    // opening shows "0".
    std::vector<std::string> erwartet(7, Zahlschlitz(0));
    // Four fields means Form8b, the window without a field for slot 3; there the text from before
    // must still stand. In Form7b the emptied days field has turned it into 0.
    if (A::Schlitze().size() == 4) erwartet[2] = Textschlitz("reserviert");
    erwartet[5] = Zahlschlitz(1);
    erwartet[6] = Zahlschlitz(1);
    EXPECT_EQ(DateiInhalt(this->Einstellungen()), Schlitzdatei(erwartet));
    // The save must not leave a file with this ending beside the settings.
    EXPECT_FALSE(std::filesystem::exists(this->Einstellungen().string() + ".voru-neu"));

    auto& g = this->template Öffnen<TypeParam>();
    EXPECT_EQ(this->Texte(g), std::vector<std::string>(A::Schlitze().size(), "0"));
}

// After "Berechnen" the amount fields stand as 1.000,00, and "Zurück" stores
// them so.
TYPED_TEST(Einfachrechner78Test, BeträgeWerdenFormatiertUndSoGespeichert) {
    using A = Art78<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    this->Eingeben(f, A::Plan());
    this->Monatlich(f);
    f.Command1.Klicken();
    EXPECT_TRUE(this->anzeige_.Meldungen().empty());
    EXPECT_EQ(this->Texte(f), A::PlanFormatiert());
    // The first result is the yield in one window and the years in the other; this plan gives a
    // value for both.
    EXPECT_FALSE(this->Ergebnisse(f)[0].empty());
    // Read back with their thousands dots: the same answer.
    const auto ergebnis = this->Ergebnisse(f);
    // This run reads "1.000,00" and "20.000,00" instead of "1000" and "20000". Taking the dot for
    // a decimal sign would change the answer.
    f.Command1.Klicken();
    EXPECT_EQ(this->Ergebnisse(f), ergebnis);
    f.Command2.Klicken();
    const std::string datei = DateiInhalt(this->Einstellungen());
    for (std::size_t i = 0; i < A::Schlitze().size(); ++i) {
        // Slot numbers count from 1: the capital in slot 5 is compared at bytes 400 to 499.
        // Entered values are stored as text, dots included, unlike the 0 for an empty field.
        const auto anfang = static_cast<std::size_t>(A::Schlitze()[i] - 1) * 100;
        EXPECT_EQ(datei.substr(anfang, 100), Textschlitz(A::PlanFormatiert()[i])) << "field " << i;
    }
    // Bytes 500 to 699 are slots 6 and 7: 12 payments a year and timing 1, both stored as numbers.
    EXPECT_EQ(datei.substr(500, 200), Zahlschlitz(12) + Zahlschlitz(1));
}

// A failed kernel shows no result (not the figure it had reached), and the
// report does not print the earlier one beside these inputs.
TYPED_TEST(Einfachrechner78Test, KernfehlerZeigtKeinErgebnis) {
    using A = Art78<TypeParam>;
    auto& f = this->template Öffnen<TypeParam>();
    this->Eingeben(f, A::Plan());
    this->Monatlich(f);
    f.Command1.Klicken();
    // There must be a result to lose; otherwise the empty labels further down would prove nothing.
    ASSERT_FALSE(this->Ergebnisse(f)[0].empty());
    this->Eingeben(f, A::Unerreichbar());
    f.Intervall(6).Value(true);
    f.Command1.Klicken();
    EXPECT_EQ(this->anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(this->Ergebnisse(f), std::vector<std::string>(A::Ergebnislabels().size(), ""));
    // Field 1 is the target in both windows. It is rewritten although the kernel failed, while a
    // text that is no number stops the run before the rewriting.
    EXPECT_EQ(f.Felder[1]->Text(), "1.000.000.000,00") << "the amounts are rewritten as after any calculation";
    EXPECT_TRUE(Fenster::Geladen<TypeParam>());
}

// A pasted text that is no number, or years beyond 16 bits: the message, no
// kernel, the window and its fields stay.
TYPED_TEST(Einfachrechner78Test, FeldOhneZahlRuftKeinenKern) {
    using A = Art78<TypeParam>;
    struct Fall {
        int Feld;
        std::string Text;
    };
    // Fields 0 to 3 exist in both windows, so these cases serve both. Field 2 is the years in
    // Form7b and the interest rate in Form8b, and field 3 the days or the instalment.
    std::vector<Fall> fälle = {{0, "abc"}, {1, "12x"}, {2, "5%"}, {3, "1,2,3"}};
    if (std::is_same_v<TypeParam, Form7b>) {
        // 32767 is the largest value of a signed 16-bit integer, so 32768 is the first number of
        // years that does not fit. The field accepts it, and the calculation must refuse it.
        fälle.push_back({2, "32768"});
        fälle.push_back({2, "40000"});
    }
    auto& f = this->template Öffnen<TypeParam>();
    for (const Fall& fall : fälle) {
        this->Eingeben(f, A::Plan());
        this->Monatlich(f);
        f.Command1.Klicken();
        ASSERT_FALSE(this->Ergebnisse(f)[0].empty());
        // The calculation above has turned the amounts into 1.000,00. The plain texts are put back
        // so that the check below can see whether the failed run rewrote them.
        this->Eingeben(f, A::Plan());
        f.Felder[static_cast<std::size_t>(fall.Feld)]->Text(fall.Text);
        this->anzeige_.Leeren();
        f.Command1.Klicken();
        EXPECT_EQ(this->anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText}) << fall.Text;
        EXPECT_EQ(this->Ergebnisse(f), std::vector<std::string>(A::Ergebnislabels().size(), "")) << fall.Text;
        // The check looks at an amount other than the bad field: field 1 when field 0 is bad,
        // otherwise field 0. Both are amounts in either window.
        EXPECT_EQ(f.Felder[fall.Feld == 0 ? 1 : 0]->Text(), A::Plan()[fall.Feld == 0 ? 1 : 0])
            << "not rewritten: " << fall.Text;
        EXPECT_TRUE(Fenster::Geladen<TypeParam>());
    }
}

// ---- what the shared design does for every window ----------------------------------------

TYPED_TEST(Einfachrechner78Test, NichtSchreibbareEinstellungsdateiBleibtImFenster) {
    // The steps of these four tests are in the test base; only the window type and, where needed,
    // the name of its settings file are passed on.
    this->template NichtSchreibbareEinstellungsdatei<TypeParam>(Art78<TypeParam>::Datei);
}

TYPED_TEST(Einfachrechner78Test, NichtSchreibbarerBerichtZeigtKeinenAlten) {
    this->template NichtSchreibbarerBericht<TypeParam>();
}

TYPED_TEST(Einfachrechner78Test, RückwegNachDerBefehlszeile) {
    this->template RückwegNachDerBefehlszeile<TypeParam>(Art78<TypeParam>::Datei);
}

TYPED_TEST(Einfachrechner78Test, ÖffnenHoltEinOffenesFensterNachVorn) {
    this->template ÖffnenHoltEinOffenesFensterNachVorn<TypeParam>(Art78<TypeParam>::Datei);
}

// ---- the yield ---------------------------------------------------------------------------

using Form7bTest = Einfachrechner78Basis;

TEST_F(Form7bTest, BerechnenMitSeinenPrüfungen) {
    // The final value of 1000 and 100 a month in advance over 10 years at 5.25 %.
    std::int16_t jahre = 10, tage = 0;
    ZahlOderText zins(5.25);
    double bei525 = 0;
    // The test runs the calculation both ways: the final value at 5.25 % is computed here and
    // later entered as the target, from which the window must find 5,25% again.
    ASSERT_TRUE(EndkapitalRatensparen(100.0, jahre, tage, zins, 12, 1000.0, 1, bei525));
    // Written without thousands dots, as an entry; the case below expects the same amount with
    // dots after the calculation.
    const std::string ziel525 = Formatieren(bei525, "0.00");

    struct Fall {
        const char* Name;
        std::vector<std::string> Eingaben;  // kap, Vendwert, Laufjahre, Lauftage, rate
        std::vector<std::string> Danach;
        const char* Meldung;  // "" none
        int Fokus;            // the field with the focus after a message
        const char* Ergebnis;  // nullptr: the earlier result stays
    };
    // Interest within a year is linear. 180 of 360 days at 20 % give 10 %, so 1000 becomes 1100.
    // Twelve instalments of 100 at 1 % a month earn interest for 12, 11, down to 1 months, 78
    // months together, so 1200 becomes 1278 at 12 %. A stopping check fills empty fields with "0"
    // but leaves the amounts unformatted.
    const std::vector<Fall> fälle = {
        {"all empty", {"", "", "", "", ""}, {"0", "0", "0", "0", "0"}, kLaufzeitmeldung, 3, nullptr},
        {"no duration", {"1000", "2000", "0", "0", "100"}, {"1000", "2000", "0", "0", "100"}, kLaufzeitmeldung, 3,
         nullptr},
        {"neither capital nor instalment", {"0", "500", "1", "0", ""}, {"0", "500", "1", "0", "0"}, kBetragsmeldung,
         4, nullptr},
        {"0 years 180 days", {"1000", "1100", "0", "180", "0"}, {"1.000,00", "1.100,00", "0", "180", "0,00"}, "", -1,
         "20,00%"},
        {"an instalment only", {"", "1278", "1", "0", "100"}, {"0,00", "1.278,00", "1", "0", "100,00"}, "", -1,
         "12,00%"},
        {"5.25 %", {"1000", ziel525, "10", "", "100"}, {"1.000,00", Formatieren(bei525, "###,0.00"), "10", "0", "100,00"},
         "", -1, "5,25%"},
    };
    for (const Fall& fall : fälle) {
        auto& f = Öffnen<Form7b>();
        Monatlich(f);
        // An earlier result, which a stopping check leaves.
        Eingeben(f, {"1000", "20000", "10", "0", "100"});
        f.Command1.Klicken();
        const std::string vorher = f.Effektivzins.Caption();
        ASSERT_FALSE(vorher.empty());
        // Kept beside the caption because a stopping check must leave both the shown text and the
        // value behind it.
        const auto rendite = f.Rendite;
        anzeige_.Leeren();

        Eingeben(f, fall.Eingaben);
        f.Command1.Klicken();
        QCoreApplication::processEvents();
        EXPECT_EQ(Texte(f), fall.Danach) << fall.Name;
        // An empty string starts with its terminating zero, so this is false for the cases without
        // a message.
        if (*fall.Meldung) {
            ASSERT_EQ(anzeige_.Meldungen().size(), 1u) << fall.Name;
            EXPECT_EQ(anzeige_.Meldungen()[0].Text, fall.Meldung) << fall.Name;
            EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "OK") << fall.Name;
            EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::OK) << fall.Name;
            EXPECT_EQ(QApplication::focusWidget(), f.Felder[static_cast<std::size_t>(fall.Fokus)]) << fall.Name;
        } else {
            EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name;
        }
        if (fall.Ergebnis) {
            EXPECT_EQ(f.Effektivzins.Caption(), fall.Ergebnis) << fall.Name;
            ASSERT_TRUE(f.Rendite.has_value());
            // Rendite is a fraction: 0.0525 is shown as 5,25%.
            EXPECT_EQ(f.Effektivzins.Caption(), Formatieren(*f.Rendite * 100, "###,#0.00") + "%") << fall.Name;
        } else {
            EXPECT_EQ(f.Effektivzins.Caption(), vorher) << fall.Name;
            EXPECT_EQ(f.Rendite, rendite) << fall.Name;
        }
        Fenster::AlleEntladen();
    }
}

// The search stops within its last step of 0.0001 of the yield, which shows
// with two decimals; the kernel works on copies of the years, days and target.
TEST_F(Form7bTest, RenditeAusDemKernUndFelderUnverändert) {
    auto& f = Öffnen<Form7b>();
    Monatlich(f);
    Eingeben(f, {"1000", "20000", "0", "3960", "100"});
    EXPECT_EQ(f.Lauftage.Text(), "") << "above 360";
    // Nine years and 360 days is the same term as ten years, entered at the upper limit of the
    // days field.
    Eingeben(f, {"1000", "20000", "9", "360", "100"});
    f.Command1.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    ASSERT_TRUE(f.Rendite.has_value());
    EXPECT_NEAR(*f.Rendite, 0.07732, 0.0001);
    // Narrower than the tolerance above, which alone would also let 7,72% or 7,74% pass.
    EXPECT_EQ(f.Effektivzins.Caption(), "7,73%");
    // The term is not turned into 10 and 0: the fields keep what was entered, apart from the
    // format of the amounts.
    EXPECT_EQ(Texte(f), (std::vector<std::string>{"1.000,00", "20.000,00", "9", "360", "100,00"}));
    Eingeben(f, {"1000", "20000", "10", "0", "100"});
    f.Command1.Klicken();
    EXPECT_EQ(f.Effektivzins.Caption(), "7,73%") << "360 days are a year";
}

TEST_F(Form7bTest, TageBeimTippen) {
    struct Fall {
        int Feld;
        std::string Getippt, Erwartet;
    };
    // Beyond the limit the days field is emptied, whereas a key that does not fit is dropped and
    // the rest stays: the second comma in "1,5,", the minus in "-7" and the comma typed into an
    // empty field.
    const std::vector<Fall> fälle = {
        {3, "361", ""}, {3, "360", "360"}, {3, "3612", "2"},  // cleared at the 1, then 2 typed
        {2, "40000", "40000"},  // years have no limit while typing
        {4, "1,5,", "1,5"}, {0, "-7", "7"}, {1, ",5", "5"},
    };
    auto& f = Öffnen<Form7b>();
    for (const Fall& fall : fälle) {
        Textfeld& feld = *f.Felder[static_cast<std::size_t>(fall.Feld)];
        // All cases share one window, so the text of the case before must go before the keys are
        // typed one after the other.
        feld.Text("");
        feld.Tippen(fall.Getippt);
        EXPECT_EQ(feld.Text(), fall.Erwartet) << "field " << fall.Feld << " typed " << fall.Getippt;
    }
}

// ---- the saving duration -----------------------------------------------------------------

using Form8bTest = Einfachrechner78Basis;

TEST_F(Form8bTest, BerechnenUndDieFälleOhneSuche) {
    struct Fall {
        const char* Name;
        std::vector<std::string> Eingaben;  // kap, Vendwert, Voru, rate
        std::vector<std::string> Danach;
        std::vector<std::string> Ergebnis;  // empty: the labels as they were
    };
    // An empty Ergebnis and two empty strings differ: the first expects the earlier labels, the
    // second a new result of 0 years and 0 days. In the last case 100 a month at 12 % reach 1278
    // after a year, short of 1300; the payment due at the start of the second year makes 1378,
    // hence 1 year and no days.
    const std::vector<Fall> fälle = {
        // Neither capital nor instalment: the kernel returns at once.
        {"all empty", {"", "", "", ""}, {"0,00", "0,00", "0", "0,00"}, {}},
        {"no capital, no instalment, a target", {"0", "500", "5", "0"}, {"0,00", "500,00", "5", "0,00"}, {}},
        {"no capital, no target, an instalment", {"0", "0", "5", "100"}, {"0,00", "0,00", "5", "100,00"}, {"", ""}},
        {"target not above the capital", {"1000", "1000", "5", "100"}, {"1.000,00", "1.000,00", "5", "100,00"},
         {"", ""}},
        {"exact hit after a year", {"1000", "1100", "10", "0"}, {"1.000,00", "1.100,00", "10", "0,00"}, {"1", ""}},
        {"years and days", {"1000", "20000", "5", "100"}, {"1.000,00", "20.000,00", "5", "100,00"}, {"11", "121"}},
        {"the first day already above", {"", "1300", "12", "100"}, {"0,00", "1.300,00", "12", "100,00"}, {"1", ""}},
    };
    for (const Fall& fall : fälle) {
        auto& f = Öffnen<Form8b>();
        Monatlich(f);
        // An earlier result: 2 years and some days.
        Eingeben(f, {"1000", "1200", "8", "0"});
        f.Command1.Klicken();
        const auto vorher = Ergebnisse(f);
        // 1000 at 8 % is 1166.40 after two years and 1259.71 after three, so 1200 falls within the
        // third year and both labels are filled.
        ASSERT_EQ(vorher[0], "2");
        ASSERT_FALSE(vorher[1].empty());

        Eingeben(f, fall.Eingaben);
        f.Command1.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name;
        EXPECT_EQ(Texte(f), fall.Danach) << fall.Name;
        EXPECT_EQ(Ergebnisse(f), fall.Ergebnis.empty() ? vorher : fall.Ergebnis) << fall.Name;
        // These formats show 0 as an empty text, so an exact year leaves the days label blank.
        // Labels and numbers must also agree where the kernel returned at once and the earlier
        // result stands.
        EXPECT_EQ(Ergebnisse(f), (std::vector<std::string>{Formatieren(f.Jahre, "####"), Formatieren(f.Tage, "###")}))
            << fall.Name;
        EXPECT_EQ(f.Kennung, 0);
        Fenster::AlleEntladen();
    }
}

// After a failed search no earlier result comes back when the kernel then
// returns at once.
TEST_F(Form8bTest, NachEinemFehlerBleibenDieLabelsLeer) {
    auto& f = Öffnen<Form8b>();
    Eingeben(f, {"1000", "1200", "8", "0"});
    f.Command1.Klicken();
    ASSERT_EQ(f.Laufjahre.Caption(), "2");
    // Without interest or instalments the 1 stays 1, so the search fails. This must clear the 2
    // years found above for good.
    Eingeben(f, {"1", "1000000000", "0", "0"});
    f.Command1.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_EQ(Ergebnisse(f), (std::vector<std::string>{"", ""}));
    anzeige_.Leeren();
    // With nothing entered the kernel returns at once, which normally leaves the labels alone.
    // Here they must stay empty instead of showing the 2 years from before the failure.
    Eingeben(f, {"", "", "", ""});
    f.Command1.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    EXPECT_EQ(Ergebnisse(f), (std::vector<std::string>{"", ""}));
    Eingeben(f, {"1000", "1200", "8", "abc"});
    f.Command1.Klicken();
    Eingeben(f, {"", "", "", ""});
    f.Command1.Klicken();
    EXPECT_EQ(Ergebnisse(f), (std::vector<std::string>{"", ""}));
}

TEST_F(Form8bTest, ZahlungAmEndeNieKürzer) {
    struct Plan {
        std::vector<std::string> Eingaben;
        int Intervall;
    };
    const std::vector<Plan> pläne = {
        {{"1000", "20000", "5", "100"}, 1},  {{"0", "5000", "3", "250"}, 4}, {{"500", "600", "12", "10"}, 2},
        {{"0", "1300", "12", "100"}, 1},     {{"100", "100000", "7,5", "1000"}, 6},
    };
    auto& f = Öffnen<Form8b>();
    for (const Plan& p : pläne) {
        f.Option3(p.Intervall).Value(true);
        // Entry 0 is the duration with payment at the start of the interval, entry 1 with payment
        // at its end.
        std::pair<int, int> dauer[2];
        for (int zahlweise = 1; zahlweise <= 2; ++zahlweise) {
            f.Option1(zahlweise).Value(true);
            // Entered anew for both timings, since a calculation rewrites the amount fields.
            Eingeben(f, p.Eingaben);
            f.Command1.Klicken();
            dauer[zahlweise - 1] = {f.Jahre, f.Tage};
        }
        // Pairs compare by the years first and by the days only when the years are equal, so 11
        // years 121 days is less than 12 years. Equal durations are allowed.
        EXPECT_GE(dauer[1], dauer[0]) << p.Eingaben[1];
        // Without this, two runs that both ended at 0 years and 0 days would pass the comparison
        // above.
        EXPECT_GT(dauer[0], std::make_pair(0, 0)) << p.Eingaben[1];
    }
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(Form8bTest, ZinsBeimTippen) {
    struct Fall {
        std::string Getippt, Erwartet;
    };
    // The limit is checked by value after a key: "10000," still means 10000 and stays, while the 5
    // after it goes beyond the limit and empties the field.
    const std::vector<Fall> fälle = {
        {"10000", "10000"}, {"10001", ""}, {"10000,5", ""}, {"10000,", "10000,"}, {"9999,99", "9999,99"},
    };
    auto& f = Öffnen<Form8b>();
    for (const Fall& fall : fälle) {
        f.Voru.Text("");
        f.Voru.Tippen(fall.Getippt);
        EXPECT_EQ(f.Voru.Text(), fall.Erwartet) << fall.Getippt;
    }
    // Loaded above the limit: empty.
    Fenster::AlleEntladen();
    // The file ends after two slots, the target and the interest rate; the window must open with
    // the others absent.
    DateiSchreiben(Daten() / "Laufzeit", Textschlitz("1") + Textschlitz("10000,01"));
    EXPECT_EQ(Öffnen<Form8b>().Voru.Text(), "");
}

// ---- the reports -------------------------------------------------------------------------

// The bytes of "RTF2.RTF": Windows-1252, CR LF, the values from column 50,
// two lines of one blank and the footer; Form34 is shown once the file is
// complete.
TEST_F(Einfachrechner78Basis, BerichteByteFürByte) {
    // The width is counted in characters, not bytes: "Höhe einer Zahlungsrate" has 23 characters
    // but 24 bytes in UTF-8, and gets 26 blanks. A label must not be longer than 49 characters.
    const auto zeile = [](const std::string& a, const std::string& b) {
        return a + std::string(49 - Zeichenanzahl(a), ' ') + b;
    };
    std::string gezeigt;
    // The replacement reads the report at the moment the result window is called for. If the file
    // were still being written then, this copy would differ from the bytes compared at the end.
    Rechnerrahmen::ErgebnistextZeigen() = [&] {
        ++ergebnistext_;
        gezeigt = DateiInhalt(Daten() / "RTF2.RTF");
    };
    struct Fall {
        bool Rendite;
        std::vector<std::string> Zeilen;
    };
    const std::vector<Fall> fälle = {
        {true,
         {"", "", "Rendite beim Ratensparen", " ", zeile("Anfangskapital", "0,00"),
          zeile("gewünschtes Endvermögen", "1.278,00"), zeile("Laufzeit in Jahren", "1"),
          zeile("und Laufzeit in Tagen", "0"), zeile("Höhe einer Zahlungsrate", "100,00"),
          zeile("Zahlweise", "Monatlich"), zeile("Zahlungsmodus", "1. Zahlung sofort fällig"),
          zeile("Effektivzins (Rendite)", "12,00%"), " ", " ", "Dolvenar Zinsrechner"}},
        {false,
         {"", "", "Anspardauer beim Ratensparen", " ", zeile("Anfangskapital", "1.000,00"),
          zeile("gewünschtes Endvermögen", "20.000,00"), zeile("Verzinsung der Anlage in %", "5"),
          zeile("Höhe einer Zahlungsrate", "100,00"), zeile("Zahlweise", "Monatlich"),
          zeile("Zahlungsmodus", "1. Zahlung sofort fällig"), zeile("Laufzeit in Jahren", "11"),
          zeile("und Laufzeit in Tagen", "121"), " ", " ", "Dolvenar Zinsrechner"}},
    };
    for (const Fall& fall : fälle) {
        // The two windows are different types, so both branches are cast to their common base to
        // give the conditional a single type.
        Einfachrechner& f = fall.Rendite ? static_cast<Einfachrechner&>(Öffnen<Form7b>())
                                         : static_cast<Einfachrechner&>(Öffnen<Form8b>());
        Monatlich(f);
        Eingeben(f, fall.Rendite ? std::vector<std::string>{"", "1278", "1", "0", "100"}
                                 : std::vector<std::string>{"1000", "20000", "5", "100"});
        f.Command1.Klicken();
        // Set back for each window, so that the count below covers this one report.
        ergebnistext_ = 0;
        f.Command3.Klicken();
        std::string text;
        for (const std::string& z : fall.Zeilen) text += z + "\r\n";
        const std::string bytes = NachWindows1252(text);
        EXPECT_EQ(DateiInhalt(Daten() / "RTF2.RTF"), bytes) << f.Caption();
        // The expected bytes come from the conversion function themselves, so this checks them
        // against fixed codes for ü and ö. The letters after the escapes, n and g, are no hex
        // digits and therefore end them.
        EXPECT_NE(bytes.find("gew\xfcnschtes Endverm\xf6gen"), std::string::npos) << "one byte per umlaut";
        EXPECT_EQ(Berichtszeilen(), fall.Zeilen) << f.Caption();
        EXPECT_EQ(ergebnistext_, 1);
        EXPECT_EQ(gezeigt, bytes) << "Form34 reads the finished report";
        EXPECT_TRUE(anzeige_.Meldungen().empty());
        Fenster::AlleEntladen();
    }
}

// Before any calculation the result lines are empty after their label.
TEST_F(Einfachrechner78Basis, BerichtVorDerErstenBerechnung) {
    auto& f = Öffnen<Form8b>();
    f.Command3.Klicken();
    const auto z = Berichtszeilen();
    ASSERT_EQ(z.size(), 15u);
    // 14 characters and 35 blanks make the 49 in front of the value column; the blanks stay even
    // though no value follows.
    EXPECT_EQ(z[4], "Anfangskapital" + std::string(35, ' '));
    // Four opening lines, four fields, frequency and timing come before the results, so these
    // start at index 10.
    EXPECT_EQ(z[10], "Laufzeit in Jahren" + std::string(31, ' '));
    EXPECT_EQ(z[11], "und Laufzeit in Tagen" + std::string(28, ' '));
    Fenster::AlleEntladen();
    auto& g = Öffnen<Form7b>();
    g.Command3.Klicken();
    // Five fields move the single result to index 11, and the report again has its label padded to
    // 49 characters.
    EXPECT_EQ(Berichtszeilen()[11], "Effektivzins (Rendite)" + std::string(27, ' '));
}

}  // namespace
}  // namespace voru::test
