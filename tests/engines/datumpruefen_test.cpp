#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/datum.h"
#include "engines/eingabe.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {

// A date field as the windows wire it: every change of its text raises the
// change event at once, which runs the live formatting when the field has it.
class Testfeld : public Eingabefeld {
public:
    explicit Testfeld(std::string text = {}, bool formatiert = false)
        : text_(std::move(text)), formatiert_(formatiert) {}

    std::string Text() const override { return text_; }
    void TextSetzen(const std::string& text) override {
        if (text == text_) return;  // an unchanged text raises no change event
        text_ = text;
        Verlauf.push_back(text);
        if (formatiert_) DatumFormatieren(*this, LetzteTaste);
    }

    // The field gets the focus: whole text selected.
    void Fokus() { Getippt = 0; }

    // One typed key: noted as the last key, judged by the key filter, then
    // taken into the text (replacing it while it is still selected).
    void Tippen(std::int16_t taste) {
        LetzteTaste = taste;
        const bool ausgewählt = Getippt == 0;
        std::int16_t k = taste;
        DatumEingabe(k, text_);
        if (k == 0) return;
        std::string neu = ausgewählt ? std::string() : text_;
        if (k == kRücktaste) {
            if (!neu.empty()) neu.pop_back();
        } else {
            neu += static_cast<char>(k);
        }
        TextSetzen(neu);
    }
    void Tippen(const std::string& tasten) {
        for (char c : tasten) Tippen(static_cast<std::int16_t>(c));
    }

    std::int16_t LetzteTaste = 0;
    std::vector<std::string> Verlauf;

private:
    std::string text_;
    bool formatiert_;
};

const std::string kMeldung = "Ungültiges Datum. Das Datum wird auf ein gültiges Datum gesetzt.";

}  // namespace

TEST(DatumPrüfen, KurzformenWerdenErgänzt) {
    struct Fall { std::string eingabe, erwartet; };
    const Fall fälle[] = {
        {"010107", "01.01.2007"},     {"01012007", "01.01.2007"},   {"1.1.07", "01.01.2007"},
        {"1.1.7", "01.01.2007"},      {"01.1.2007", "01.01.2007"},  {"1.12.2007", "01.12.2007"},
        {"01.01.007", "01.01.2007"},  {"1.1.99", "01.01.2099"},     {"010199", "01.01.2099"},
        {"01.01.2007", "01.01.2007"}, {"29.02.2008", "29.02.2008"}, {"1.2.2007", "01.02.2007"},
        // The month test rounds half to even: 12.50 counts as month 12.
        {"01.12.5007", "01.12.5007"},
    };
    for (const auto& f : fälle) {
        test::SkriptAnzeige anzeige;
        Testfeld feld(f.eingabe);
        bool cancel = false;
        DatumPrüfen(feld, feld, 10, cancel);
        EXPECT_EQ(feld.Text(), f.erwartet) << f.eingabe;
        EXPECT_FALSE(cancel) << f.eingabe;
        EXPECT_TRUE(anzeige.Meldungen().empty()) << f.eingabe;
    }
}

TEST(DatumPrüfen, UngültigWirdHeute) {
    const std::string heute = DatumText(Heute());
    const std::string fälle[] = {
        "31.02.2007", "01.13.2007", "01.012007", "01.01.20.07", "12345",  "011.01.2007",
        "1..2007",    "00.01.2007", "1.1",       "01.12.5107",  "ab",     "1.1.1.1",
    };
    for (const auto& eingabe : fälle) {
        test::SkriptAnzeige anzeige;
        Testfeld feld(eingabe), feld2("alt");
        bool cancel = false;
        DatumPrüfen(feld, feld2, 10, cancel);
        ASSERT_EQ(anzeige.Meldungen().size(), 1u) << eingabe;
        EXPECT_EQ(anzeige.Meldungen()[0].Text, kMeldung);
        EXPECT_EQ(anzeige.Meldungen()[0].Titel, "OK");
        EXPECT_EQ(anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
        EXPECT_EQ(feld.Text(), heute) << eingabe;
        EXPECT_EQ(feld2.Text(), heute) << eingabe;
        EXPECT_TRUE(cancel) << eingabe;
    }
}

TEST(DatumPrüfen, LeerOderEinZeichenDarfVerlassenWerden) {
    for (const std::string eingabe : {"", "5", ".", "0"}) {
        test::SkriptAnzeige anzeige;
        Testfeld feld(eingabe);
        bool cancel = false;
        DatumPrüfen(feld, feld, 10, cancel);
        EXPECT_EQ(feld.Text(), eingabe);
        EXPECT_FALSE(cancel);
        EXPECT_TRUE(anzeige.Meldungen().empty()) << eingabe;
    }
}

TEST(DatumPrüfen, LaufzeitfehlerSetztZweitesFeldAufNull) {
    // The month part 99999 does not fit a 16-bit whole number.
    test::SkriptAnzeige anzeige;
    Testfeld feld("01.99999.2007"), feld2("alt");
    bool cancel = false;
    DatumPrüfen(feld, feld2, 10, cancel);
    EXPECT_EQ(feld.Text(), "01.99999.2007");
    EXPECT_EQ(feld2.Text(), "0");
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(DatumPrüfen, AbbruchBleibtBeiGültigemDatumUnberührt) {
    test::SkriptAnzeige anzeige;
    Testfeld feld("1.1.07");
    bool cancel = true;
    DatumPrüfen(feld, feld, 10, cancel);
    EXPECT_EQ(feld.Text(), "01.01.2007");
    EXPECT_TRUE(cancel);
}

TEST(DatumPrüfen, FormatierendesFeld) {
    // The completion's writes run the field's live formatting as well.
    test::SkriptAnzeige anzeige;
    Testfeld feld("01.01.07", true);
    bool cancel = false;
    DatumPrüfen(feld, feld, 10, cancel);
    EXPECT_EQ(feld.Text(), "01.01.2007");
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(DatumFormatieren, PunkteWerdenBeimTippenEingefügt) {
    Testfeld feld({}, true);
    feld.Fokus();
    feld.Tippen("01012007");
    EXPECT_EQ(feld.Text(), "01.01.2007");
    // Both dots come from the field itself.
    const std::vector<std::string> erwartet = {"0",      "01",      "01.",      "01.0",
                                               "01.01",  "01.01.",  "01.01.2",  "01.01.20",
                                               "01.01.200", "01.01.2007"};
    EXPECT_EQ(feld.Verlauf, erwartet);
}

TEST(DatumFormatieren, Tippfolgen) {
    struct Fall { std::string tasten, erwartet; };
    const Fall fälle[] = {
        {"15032007", "15.03.2007"},
        {"123", "12."},      // a month cannot begin with 3
        {"1213", "12.1"},    // month 13
        {"0100", "01.0"},    // month 00
        {"00", "0"},         // day 00
        {"01030", "01.03."}, // a year cannot begin with 0
        {"12.", "12."},      // the key filter swallows a dot after the inserted one
        {"12\b", "1"},       // Backspace after the inserted dot takes the digit too
        {"0101\b", "01.0"},
        {"01.1", "01.1"},
    };
    for (const auto& f : fälle) {
        Testfeld feld({}, true);
        feld.Fokus();
        feld.Tippen(f.tasten);
        EXPECT_EQ(feld.Text(), f.erwartet) << f.tasten;
    }
    for (char monat = '2'; monat <= '9'; ++monat) {
        Testfeld feld({}, true);
        feld.Fokus();
        feld.Tippen(std::string("12") + monat);
        EXPECT_EQ(feld.Text(), "12.") << "erste Monatsziffer " << monat;
    }
}

TEST(DatumFormatieren, TexteDesProgramms) {
    // A full date (the calendar writes one) stays as it is.
    Testfeld voll({}, true);
    voll.TextSetzen("15.03.2007");
    EXPECT_EQ(voll.Text(), "15.03.2007");
    // A first character that is no number fails: the text becomes 0.
    Testfeld punkt({}, true);
    punkt.LetzteTaste = '5';
    punkt.TextSetzen(".5");
    EXPECT_EQ(punkt.Text(), "0");
    // A second dot set by the program is no month digit: it stays.
    Testfeld punkte({}, true);
    punkte.TextSetzen("12..");
    EXPECT_EQ(punkte.Text(), "12..");
    // Lengths other than 2, 4, 5 and 7 are left alone.
    Testfeld kurz({}, true);
    kurz.TextSetzen("7");
    EXPECT_EQ(kurz.Text(), "7");
}
