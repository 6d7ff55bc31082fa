/*
 * Checks the 30/360 day count between two dates and the joining of day, month and year into a date
 * text. Tage360 reads both arguments, writes them back in normal form and sets the days. On an
 * unreadable date it shows its own message, throws an error already marked as reported and leaves
 * the arguments alone.
 */
#include <gtest/gtest.h>

#include "engines/laufzeit.h"
#include "engines/tage360.h"
#include "engines/zahl_oder_text.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

TEST(Tage360, Tagetabelle) {
    struct Fall { const char* von; const char* bis; long tage; };
    // Days are 30 × months plus the difference of the days, where the 31st and the last day of
    // February count as 30. So 28.02.2007 to 31.03.2007 gives 30 + 30 − 30 = 30, but in 2008 the
    // 28th is not the last day: 30 + 30 − 28 = 32. An earlier second date gives a negative count.
    const Fall fälle[] = {
        {"15.03.2007", "15.03.2007", 0},   {"28.02.2007", "31.03.2007", 30},
        {"28.02.2008", "31.03.2008", 32},  {"29.02.2008", "31.03.2008", 30},
        {"30.01.2007", "28.02.2007", 30},  {"31.12.2007", "01.01.2008", 1},
        {"01.01.2007", "31.12.2007", 359}, {"15.03.2007", "15.01.2007", -60},
        // The 31st counts as the 30th in the second date whatever the first day is.
        {"15.01.2007", "31.01.2007", 15},  {"31.01.2007", "01.03.2007", 31},
        // Leap years by the Gregorian rule: 1900 has no 29 February, 2000 has.
        {"28.02.1900", "01.03.1900", 1},   {"28.02.2000", "01.03.2000", 3},
    };
    test::SkriptAnzeige anzeige;
    for (const auto& f : fälle) {
        ZahlOderText a(f.von), b(f.bis);
        long tage = -999;
        Tage360(a, b, tage);
        EXPECT_EQ(tage, f.tage) << f.von << " bis " << f.bis;
        EXPECT_EQ(a.Text(), f.von);
        EXPECT_EQ(b.Text(), f.bis);
    }
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(Tage360, SchreibtNormalformZurück) {
    ZahlOderText a("1.2.07"), b(" 31.3.2007 ");
    long tage = 0;
    Tage360(a, b, tage);
    EXPECT_EQ(a, ZahlOderText("01.02.2007"));
    EXPECT_EQ(b, ZahlOderText("31.03.2007"));
    // One month plus 30 − 1, since the 31st counts as the 30th.
    EXPECT_EQ(tage, 59);

    std::string s1 = "28.2.7", s2 = "1.3.2007";
    Tage360(s1, s2, tage);
    EXPECT_EQ(s1, "28.02.2007");
    EXPECT_EQ(s2, "01.03.2007");
    EXPECT_EQ(tage, 1);

    // A date value (day number) comes back as its date text.
    ZahlOderText wert(static_cast<double>(Tageszahl({31, 1, 2007}))), text("28.02.2007");
    Tage360(wert, text, tage);
    EXPECT_EQ(wert.Text(), "31.01.2007");
    EXPECT_EQ(tage, 30);
}

TEST(Tage360, UnlesbaresDatumMeldetEinmalUndLäuftWeiter) {
    for (const char* falsch : {"", "31.02.2007", "01.13.2007", "abc", "1.1"}) {
        // A new display for each date, so the message count below belongs to this case alone.
        test::SkriptAnzeige anzeige;
        ZahlOderText a(falsch), b("01.01.2007");
        long tage = 77;
        try {
            Tage360(a, b, tage);
            ADD_FAILURE() << falsch << ": kein Fehler";
        } catch (const Laufzeitfehler& e) {
            EXPECT_EQ(e.Art, Fehlerart::UngültigesDatum);
            EXPECT_TRUE(e.Gemeldet);
            // The caller's trap must not show a second message.
            Fehlerfalle(e);
        }
        ASSERT_EQ(anzeige.Meldungen().size(), 1u) << falsch;
        EXPECT_EQ(anzeige.Meldungen()[0].Text, kTage360Fehlertext);
        EXPECT_EQ(anzeige.Meldungen()[0].Titel, "OK");
        EXPECT_EQ(anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
        // Neither the result nor the second, valid date is touched when the first one fails.
        EXPECT_EQ(tage, 77);
        EXPECT_EQ(a.Text(), falsch);
        EXPECT_EQ(b.Text(), "01.01.2007");
    }
    // Pins the exact wording, including the double blanks and the acute accents around the full
    // stop.
    EXPECT_EQ(std::string(kTage360Fehlertext),
              "Ein Fehler ist aufgetreten. Prüfen Sie bitte die Einstellung der Systemzeit auf "
              "Ihrem PC (Systemsteuerung/Ländereinstellungen/Datum). Zulässig sind nur die "
              "Formate tt.mm.jj oder tt.mm.jjjj  bzw.  t.m.jj  und  t.m.jjjj. Achten Sie auch "
              "bitte darauf, dass der ´.´ als Trennzeichenvorgabe beim Datum eingestellt ist.");
}

TEST(DatumZusammensetzen, FüllenUndJahrhundert) {
    struct Fall { const char* tag; const char* monat; const char* jahr; const char* datum; };
    const Fall fälle[] = {
        {"1", "2", "07", "01.02.2007"},
        {" 15 ", " 3", "2008 ", "15.03.2008"},
        {"05", "11", "999", "05.11.999"},
    };
    for (const auto& f : fälle) {
        // Blanks around the parts are dropped before day and month are filled to two digits.
        std::string tag = f.tag, monat = f.monat, jahr = f.jahr, datum;
        DatumZusammensetzen(tag, monat, jahr, datum);
        EXPECT_EQ(datum, f.datum);
    }
}
