/*
 * Checks the basics the engines share: rounding, dates, number texts, character conversion, record
 * files and error messages. Most tests walk a table of inputs and expected results and print the
 * failing input. Two tests compare a function with a reference way instead: Formatieren with
 * FormatierenAllgemein, and ZahlTextWert with the trip through ZahlText and ZahlLesen, over edge
 * values and random ones from fixed seeds. Tests that write files use the fixture
 * ArbeitsordnerTest and relative names; tests of messages create a SkriptAnzeige before the call
 * and read what it collected. Environment and locale belong to the whole process, so the tests
 * that change them undo that at their end.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahl_oder_text.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

TEST(Runden, HalbAufNachPlusUnendlich) {
    struct Fall { double wert; std::int16_t stellen; double erwartet; };
    const Fall fälle[] = {
        {0.125, 2, 0.13},   {-0.125, 2, -0.12}, {-12.345, 2, -12.34}, {12.344, 2, 12.34},
        {1.005, 2, 1.00},   {1234.5, 0, 1235},  {-2.5, 0, -2},        {-2.51, 0, -3},
        {4.165, 2, 4.17},   {-4.165, 2, -4.16},
    };
    for (const auto& f : fälle) {
        // Runden changes its argument in place, so it gets a copy; the table entry stays constant
        // and can still be named in the message.
        double w = f.wert;
        Runden(w, f.stellen);
        EXPECT_DOUBLE_EQ(w, f.erwartet) << f.wert << " auf " << f.stellen << " Stellen";
    }
}

// The key is year * 10000 + month * 100 + day, so comparing numbers compares dates: 20071231 <
// 20080101, although as text "31.12.2007" sorts after "01.01.2008".
TEST(DatumAlsZahl, SortschlüsselInKalenderfolge) {
    double a = 0, b = 0, c = 0;
    DatumAlsZahl("31.12.2007", a);
    DatumAlsZahl("01.01.2008", b);
    DatumAlsZahl("05.03.2007", c);
    EXPECT_EQ(a, 20071231);
    EXPECT_EQ(b, 20080101);
    EXPECT_EQ(c, 20070305);
    EXPECT_LT(a, b);
    // Starts at 1 so that the 0 expected below proves that an empty text writes a result and does
    // not just leave the variable alone.
    double d = 1;
    DatumAlsZahl("", d);
    EXPECT_EQ(d, 0);
}

TEST(Fehlermeldung, OkOhneTitel) {
    test::SkriptAnzeige anzeige;
    Fehlermeldung();
    // ASSERT, not EXPECT: without a message the test has to end here, before element 0 is read.
    ASSERT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Bitte überprüfen Sie Ihre Angaben. Diese sind offenbar unvollständig oder nicht in sich "
              "schlüssig und lassen daher die gewünschte Berechnung nicht zu.");
    EXPECT_EQ(anzeige.Meldungen()[0].Titel, "");
    EXPECT_EQ(anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
}

// Three cases in order of precedence: XDG_DATA_HOME is set, only HOME is set, neither is set.
TEST(Datenpfad, XdgOrdnerOderProgrammordner) {
    const char* alt_xdg = std::getenv("XDG_DATA_HOME");
    const char* alt_home = std::getenv("HOME");
    // The values are copied before the first setenv, since getenv's pointers may no longer hold
    // them afterwards. From then on the pointers serve only to tell whether a variable existed.
    const std::string xdg = alt_xdg ? alt_xdg : "", home = alt_home ? alt_home : "";
    setenv("XDG_DATA_HOME", "/tmp/daten", 1);
    EXPECT_EQ(Datenpfad(), "/tmp/daten/Dolvenar");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/anna", 1);
    EXPECT_EQ(Datenpfad(), "/home/anna/.local/share/Dolvenar");
    unsetenv("HOME");
    EXPECT_EQ(Datenpfad(), ProgrammOrdner() + "/Dolvenar");
    // A variable that did not exist at the start needs nothing here, because by now both are
    // unset.
    if (alt_xdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (alt_home) setenv("HOME", home.c_str(), 1);
}

TEST_F(ArbeitsordnerTest, DateiLöschenIgnoriertFehlendeDatei) {
    // No expectation is needed: an exception out of this call would fail the test.
    DateiLöschen("gibt-es-nicht");
    test::DateiSchreiben("weg", "x");
    DateiLöschen("weg");
    EXPECT_FALSE(std::filesystem::exists("weg"));
}

TEST_F(ArbeitsordnerTest, DateiLöschenLässtOrdnerStehen) {
    // A folder of that name is no file: it stays, empty or not. A link to a
    // folder is a file entry of its own and goes.
    std::filesystem::create_directory("ordner");
    DateiLöschen("ordner");
    EXPECT_TRUE(std::filesystem::is_directory("ordner"));
    std::filesystem::create_directory_symlink("ordner", "verweis");
    DateiLöschen("verweis");
    // symlink_status looks at the link itself. A plain exists follows it and would also report
    // false for a link left behind whose folder had been removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("verweis")));
    EXPECT_TRUE(std::filesystem::is_directory("ordner"));
}

// A year of one or two digits counts from 2000, so 7 gives 2007 and 99 gives 2099. A longer one is
// taken as written from 100 on: 0100 is the year 100, while 0099 and 007 are refused. DatumPrüfen
// is more lenient and completes 01.01.007 to 01.01.2007. Blanks around the date are ignored; a
// trailing dot or a three-digit day is not.
TEST(DatumLesen, DeutscheKurzformen) {
    struct Fall { const char* text; bool gültig; Datum datum; };
    const Fall fälle[] = {
        {"01.01.2007", true, {1, 1, 2007}}, {"1.2.07", true, {1, 2, 2007}},
        {" 1.2.7 ", true, {1, 2, 2007}},    {"29.02.2008", true, {29, 2, 2008}},
        {"31.12.99", true, {31, 12, 2099}}, {"29.01.2000", true, {29, 1, 2000}},
        {"29.02.2007", false, {}},          {"31.04.2007", false, {}},
        {"00.01.2007", false, {}},          {"01.13.2007", false, {}},
        {"01.01", false, {}},               {"", false, {}},
        {"01.01.2007.", false, {}},         {"a1.01.2007", false, {}},
        {"011.01.2007", false, {}},         {"01.01.007", false, {}},
        // Ten characters, read at once when they are dd.mm.yyyy.
        {"31.12.9999", true, {31, 12, 9999}}, {"01.01.0100", true, {1, 1, 100}},
        {"01.01.0099", false, {}},            {"01.01.200 ", true, {1, 1, 200}},
        {" 1.01.2007", true, {1, 1, 2007}},   {"01/01.2007", false, {}},
        {"01-01.2007", false, {}},            {"0\xC4.01.2007", false, {}},
    };
    for (const auto& f : fälle) {
        const auto d = DatumLesen(f.text);
        EXPECT_EQ(d.has_value(), f.gültig) << f.text;
        // The check for a value comes first because an empty optional must not be dereferenced; a
        // mismatch has already been reported above.
        if (d && f.gültig) { EXPECT_EQ(*d, f.datum) << f.text; }
    }
}

TEST(Kalender, TageUndMonate) {
    // Day 0 is 30 December 1899; every other day number counts from there.
    EXPECT_EQ(Tageszahl({30, 12, 1899}), 0);
    EXPECT_EQ(Tageszahl({1, 1, 2000}), 36526);
    // One end of the span counts, not both: 31 days of December and 31 of January make 62.
    EXPECT_EQ(Kalendertage({1, 12, 2007}, {1, 2, 2008}), 62);
    EXPECT_EQ(Kalendertage({1, 1, 2007}, {1, 7, 2007}), 181);
    // The parentheses around Datum{...} are needed: braces do not keep the macro from splitting
    // its arguments at the commas.
    EXPECT_EQ(AusTageszahl(Tageszahl({29, 2, 2008})), (Datum{29, 2, 2008}));
    // A day the target month lacks becomes that month's last day, so 31 January plus one month is
    // 28 February, or 29 in a leap year. JahreAddieren treats 29 February the same way.
    EXPECT_EQ(MonateAddieren({31, 1, 2007}, 1), (Datum{28, 2, 2007}));
    EXPECT_EQ(MonateAddieren({31, 1, 2008}, 1), (Datum{29, 2, 2008}));
    EXPECT_EQ(MonateAddieren({15, 11, 2007}, 3), (Datum{15, 2, 2008}));
    EXPECT_EQ(MonateAddieren({15, 1, 2008}, -2), (Datum{15, 11, 2007}));
    EXPECT_EQ(JahreAddieren({29, 2, 2008}, 1), (Datum{28, 2, 2009}));
    EXPECT_EQ(DatumText({1, 2, 2007}), "01.02.2007");
}

// Leading zeros to the full width, and parts beyond it at their own width.
TEST(Kalender, DatumTextZuJederBreite) {
    // The parts are written without a calendar check, so day 0, 100 or -1 comes out as it stands.
    // Day and month are filled to two digits and the year to four: 123 becomes 0123, while 10000
    // keeps its five digits.
    const std::pair<Datum, const char*> fälle[] = {
        {{31, 12, 9999}, "31.12.9999"}, {{5, 7, 123}, "05.07.0123"}, {{0, 0, 0}, "00.00.0000"},
        {{1, 1, 10000}, "01.01.10000"}, {{100, 1, 2000}, "100.01.2000"}, {{-1, 1, 2000}, "-1.01.2000"},
    };
    for (const auto& [datum, text] : fälle) EXPECT_EQ(DatumText(datum), text) << text;
}

// Masks use a comma for grouping and a dot for decimals; the result has them the German way round.
// A 0 forces a digit and a # does not, so 0.5 can come out as ",50000" and 5 under "#.##" keeps
// its bare comma. Groups have three digits wherever the mask's comma stands. Rounding goes by
// decimal digits, so 1.005 gives 1,01 where Runden gives 1.00. A negative value that rounds to
// zero loses its sign, and " %" is added without multiplying by 100.
TEST(Formatieren, MaskenDeutsch) {
    struct Fall { double wert; const char* maske; const char* erwartet; };
    const Fall fälle[] = {
        {0.5, "###,##.00000", ",50000"},
        {10.25, "###,##.00000", "10,25000"},
        {10.339188, "###,##.00000", "10,33919"},
        {1234.5, "###,##0.00000", "1.234,50000"},
        {0.5, "###,##0.00000", "0,50000"},
        {1234.5, "###,#0.00", "1.234,50"},
        {-1234567.891, "###,#0.00", "-1.234.567,89"},
        {0, "###,#0.00", "0,00"},
        {0.125, "###,#0.00", "0,13"},
        {-0.001, "###,#0.00", "0,00"},
        {1234.5, "###,0.00", "1.234,50"},
        {1234.5, "###0.00", "1234,50"},
        {1.005, "0.00", "1,01"},
        {999.995, "###,#0.00", "1.000,00"},
        {12.5, "#,##0.##", "12,5"},
        {5, "#.##", "5,"},
        {42, "0", "42"},
        {7, "00", "07"},
        {12.5, "0.00 %", "12,50 %"},
    };
    for (const auto& f : fälle)
        EXPECT_EQ(Formatieren(f.wert, f.maske), f.erwartet) << f.wert << " mit " << f.maske;
}

// Formatieren takes whole-number arithmetic where it can; every text must be
// the one the digit strings give. Edge values first: rounding edges that are
// not exact in binary, halves that are, signs of zero, the quick way's
// limits, and what it never takes.
TEST(Formatieren, GanzzahligGleichAllgemein) {
    const char* const masken[] = {"###,#0.00",     "###,0.00",       "###0.00",       "###,##0.00000",
                                  "###,#0.00000",  "###,##.00000",   "###,##.00",     "###,##0.00",
                                  "###,#0.0000",   "###,#0.000000",  "###,#0.0000000", "###,#0.00000000",
                                  "###,#0.00%",    "####",           "###",           "#,##0.##",
                                  "#.##",          "0",              "00",            "0.00 %"};
    const double unendlich = std::numeric_limits<double>::infinity();
    std::vector<double> werte = {0.0,     -0.0,     0.005,   0.015,    0.125,   -0.125,  1.005,
                                 2.675,   999.995,  -999.995, 0.5,     1.5,     2.5,     -0.001,
                                 1e-300,  -1e-300,  5e-324,  8.99e14,  9e14,    1e15,    -1e15,
                                 1e20,    -1e20,    1.7976931348623157e308,    123456789.125,
                                 5e-7,    5e-8,     4.9999999999999996e-8,      0.49999999999999994,
                                 std::nan(""),      unendlich, -unendlich};
    // Every k + 0.5 in units of the last decimal, and its binary neighbours.
    for (double einheit : {1.0, 1e-2, 1e-4, 1e-5, 1e-7, 1e-8})
        for (double k : {0.0, 1.0, 12.0, 999.0, 12345.0, 99999999.0})
            for (double w : {(k + 0.5) * einheit, (k + 0.5) / (1 / einheit)}) {
                // Product and quotient may land on different doubles for the same decimal half, so
                // both go in. With k = 12 and einheit 1e-2 they lie at 0.125; the two neighbours
                // below and above must fall on the correct side of it.
                werte.push_back(w);
                werte.push_back(std::nextafter(w, 0.0));
                werte.push_back(std::nextafter(w, unendlich));
            }
    // Random values: whole cents, halves of a cent, and anything from 1e-12
    // to 1e16, with both signs.
    std::mt19937_64 zufall(20260105);
    // In cents, so the amounts reach ten thousand million either way.
    std::uniform_int_distribution<long long> cents(-1'000'000'000'000LL, 1'000'000'000'000LL);
    // Drawing the exponent rather than the value gives every power of ten an equal share; values
    // drawn evenly up to 1e16 would almost all be huge.
    std::uniform_real_distribution<double> hochzahl(-12, 16), anteil(0, 1);
    for (int i = 0; i < 20000; ++i) {
        const double vorzeichen = i % 2 ? -1.0 : 1.0;
        werte.push_back(static_cast<double>(cents(zufall)) / 100);
        werte.push_back((static_cast<double>(cents(zufall)) + 0.5) / 100);
        werte.push_back(vorzeichen * std::pow(10.0, hochzahl(zufall)));
        werte.push_back(vorzeichen * 20 * anteil(zufall));
    }
    for (const char* maske : masken) {
        int abweichungen = 0;
        for (double w : werte) {
            const std::string allgemein = FormatierenAllgemein(w, maske);
            // Texts are compared, not numbers, so NaN, the infinities and both zeros need no
            // special case.
            if (Formatieren(w, maske) == allgemein) continue;
            // The first five differences per mask are printed in full; the rest are still counted
            // and fail the check below.
            if (++abweichungen <= 5)
                ADD_FAILURE() << maske << " mit " << std::hexfloat << w << std::defaultfloat << " (" << w
                              << "): " << Formatieren(w, maske) << " statt " << allgemein;
        }
        EXPECT_EQ(abweichungen, 0) << maske << ": " << werte.size() << " Werte";
    }
}

TEST(Zahltexte, SchlichtUndStandard) {
    EXPECT_EQ(ZahlText(12.5), "12,5");
    EXPECT_EQ(ZahlText(-3.0), "-3");
    // At most 15 significant digits are written, which hides the binary remainder of
    // 0.30000000000000004.
    EXPECT_EQ(ZahlText(0.1 + 0.2), "0,3");
    EXPECT_EQ(ZahlText(5.1f), "5,1");
    // The type decides the precision: a float is written to seven digits, and the same value
    // widened to double shows what the float really holds.
    EXPECT_EQ(ZahlText(static_cast<double>(5.1f)), "5,09999990463257");
    EXPECT_EQ(ZahlText(1e20), "1E+20");
    EXPECT_EQ(ZahlText(0.0001), "0,0001");
    // StrText keeps a place for the sign, a blank when there is no minus, and writes a dot
    // whatever the German form is.
    EXPECT_EQ(StrText(5.0), " 5");
    EXPECT_EQ(StrText(5.5), " 5.5");
    EXPECT_EQ(StrText(-2.5), "-2.5");
    EXPECT_EQ(StrText(0.0), " 0");
}

// A 32-bit value to seven places: exact halves to the even neighbour, a
// carry into the next power of ten (0.01f is 0.0099999998), and values at the
// ends of the whole-number way.
TEST(Zahltexte, VierBytezahlAufSiebenStellen) {
    // 12345.675f is really 12345.6748046875, below the half, so it goes down. 1000000.5f and
    // 1000001.5f are held exactly and are true halves.
    const std::pair<float, const char*> fälle[] = {
        {1.21f, "1,21"},         {80.12345f, "80,12345"},   {12345.675f, "12345,67"},
        {1000000.5f, "1000000"}, {1000001.5f, "1000002"},   {9999999.0f, "9999999"},
        {0.01f, "0,01"},         {0.00001f, "0,00001"},     {0.0001f, "0,0001"},
        {1.5e-7f, "1,5E-07"},    {3.4e38f, "3,4E+38"},      {-2.5f, "-2,5"},
    };
    for (const auto& [wert, text] : fälle) EXPECT_EQ(ZahlText(wert), text) << text;
}

// ZahlLesen expects the whole text to be a German number and otherwise returns nothing. Val takes
// a dot as the decimal sign, skips blanks even between digits, stops at the first character that
// does not fit and gives 0 when there was no number.
TEST(Zahltexte, Lesen) {
    struct Fall { const char* text; bool zahl; double wert; };
    const Fall fälle[] = {
        {"1234,5", true, 1234.5}, {"1.234,5", true, 1234.5}, {" -12 ", true, -12},
        {"+3", true, 3},          {",5", true, 0.5},          {"1E3", true, 1000},
        {"", false, 0},           {"-", false, 0},            {",", false, 0},
        {"12a", false, 0},        {"1,2,3", false, 0},        {"abc", false, 0},
    };
    for (const auto& f : fälle) {
        const auto z = ZahlLesen(f.text);
        EXPECT_EQ(z.has_value(), f.zahl) << f.text;
        if (z && f.zahl) { EXPECT_DOUBLE_EQ(*z, f.wert) << f.text; }
    }
    EXPECT_DOUBLE_EQ(Val("1234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(Val(" 12 34.5xyz"), 1234.5);
    // The comma ends the number for Val, so the decimals are dropped.
    EXPECT_DOUBLE_EQ(Val("1234,5"), 1234);
    EXPECT_DOUBLE_EQ(Val("abc"), 0);
    EXPECT_DOUBLE_EQ(Val("-2.5e2"), -250);
    // Whole digits among blanks, a sort key above all, up to 15 digits and beyond.
    EXPECT_EQ(Val("20070305  "), 20070305);
    // The length is given because a C string would end at the first zero byte; the zeros after the
    // key must not disturb the number.
    EXPECT_EQ(Val(std::string_view("20070305\0\0", 10)), 20070305);
    EXPECT_EQ(Val("          "), 0);
    EXPECT_EQ(Val("999999999999999"), 999999999999999.0);
    // 9999999999999999 has no double of its own; the nearest is 1e16.
    EXPECT_EQ(Val("9999999999999999"), 1e16);
    // More than 15 digits, but a small value: leading zeros must not count towards the size.
    EXPECT_EQ(Val("0000000000000000012"), 12);
}

// ZahlTextWert must give bit for bit the number that the text round trip
// gives, also where the two differ from the value itself: sums of cents with
// 16 or 17 digits, values at the edges of the range, zeros and non-numbers.
TEST(Zahltexte, ZahlTextWertGleichDerTextRundreise) {
    // Where ZahlLesen does not accept the text, the value itself is the expected result.
    const auto rundreise = [](double w) { return ZahlLesen(ZahlText(w)).value_or(w); };
    const auto gleich = [](double a, double b) {
        // Bytes are compared because == takes 0.0 and -0.0 for equal. NaN needs its own case: its
        // bits may differ, and it is not equal even to itself.
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    using G = std::numeric_limits<double>;
    std::vector<double> werte = {
        0.1 + 0.2, 0.3, 120, -250, 1.0 / 3, 2.0 / 3, 999999999999999, 1e15, 1e15 + 1, 123456789012345.67,
        9999999999999.995, 0.000012345, 1e-5, 9.999999999999999e22, 1e23, std::ldexp(1.0, 53) + 2,
        G::min(), -G::min(), G::min() / 2, G::denorm_min(), -G::denorm_min(), G::max(), -G::max(),
        std::nextafter(G::max(), 0.0), 1e308, 0.0, -0.0, G::infinity(), -G::infinity(), G::quiet_NaN(),
    };
    // Balances as a statement adds them up, and numbers over the whole range.
    std::mt19937_64 zufall(7);
    double stand = 0;
    for (int i = 0; i < 20000; ++i) {
        // The sum is never reset, so binary rounding errors pile up and give values that differ
        // from their own 15-digit text.
        stand += static_cast<double>(std::uniform_int_distribution<long>(-100000, 100000)(zufall)) / 100;
        werte.push_back(stand);
        std::uint64_t bits = zufall();
        double w;
        // Random bits taken as a double reach every exponent and also hit subnormal values and
        // NaN; memcpy is the defined way to reinterpret them.
        std::memcpy(&w, &bits, sizeof w);
        werte.push_back(w);
    }
    for (const double w : werte)
        EXPECT_TRUE(gleich(ZahlTextWert(w), rundreise(w))) << std::hexfloat << w;
    // The round trip is no identity: it changes a sum like 0.1 + 0.2 and a -0.
    EXPECT_NE(ZahlTextWert(0.1 + 0.2), 0.1 + 0.2);
    // signbit, since a comparison with 0 could not tell the two zeros apart.
    EXPECT_FALSE(std::signbit(ZahlTextWert(-0.0)));
}

TEST(Zahltexte, GanzzahlRundetZurGeradenUndMeldetÜberlauf) {
    EXPECT_EQ(Ganzzahl16(2.5), 2);
    EXPECT_EQ(Ganzzahl16(3.5), 4);
    EXPECT_EQ(Ganzzahl16(-32768.0), -32768);
    // The range applies to the rounded number: 32767.6 becomes 32768, one more than 16 bits hold.
    EXPECT_THROW(Ganzzahl16(32767.6), Laufzeitfehler);
    EXPECT_THROW(Ganzzahl16(std::nan("")), Laufzeitfehler);
}

TEST(Zahltexte, ZeichenweiseTeile) {
    // Positions start at 1 and count characters, not UTF-8 bytes: characters 2 to 4 are ö, s and
    // u, although ö takes two bytes.
    EXPECT_EQ(Teil("Lösungsdatei", 2, 3), "ösu");
    EXPECT_EQ(Links("Grüße", 3), "Grü");
    EXPECT_EQ(Rechts("Grüße", 2), "ße");
    EXPECT_EQ(Teil("abc", 5), "");
    EXPECT_EQ(Beschneiden("  a b  "), "a b");
}

TEST(ZahlOderTextWert, ZahlUndText) {
    EXPECT_DOUBLE_EQ(ZahlOderText("12,5").Zahl(), 12.5);
    EXPECT_EQ(ZahlOderText(12.5).Text(), "12,5");
    EXPECT_TRUE(ZahlOderText("").IstLeer());
    // A text that is no number throws here, where Val would give 0.
    EXPECT_THROW(ZahlOderText("x").Zahl(), Laufzeitfehler);
}

TEST(Windows1252, HinUndZurück) {
    EXPECT_EQ(NachWindows1252("€"), "\x80");
    EXPECT_EQ(NachWindows1252("Lösung"), "L\xF6sung");
    EXPECT_EQ(AusWindows1252("\x80\xE4\xDF"), "€äß");
    // One question mark per character without a counterpart, not one per UTF-8 byte, of which
    // there are six.
    EXPECT_EQ(NachWindows1252("日本"), "??");
    std::string alle;
    for (int b = 0; b < 256; ++b) alle += static_cast<char>(b);
    // Every byte value must survive the way there and back, including zero and those the code page
    // leaves unassigned; otherwise rewriting a record would change its data.
    EXPECT_EQ(NachWindows1252(AusWindows1252(alle)), alle);
    EXPECT_EQ(Zeichenanzahl("Grüße"), 5u);
}

TEST_F(ArbeitsordnerTest, SatzdateiZähltRundetUndBegrenzt) {
    {
        Satzdatei d("satz", 10);
        EXPECT_EQ(d.Anzahl(), 0);
        char puffer[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
        // Record numbers start at 1. Writing record 2 to an empty file leaves record 1 as a gap,
        // which counts and reads as zeros.
        d.Schreiben(2, puffer);
        EXPECT_EQ(d.Anzahl(), 2);
        char gelesen[10];
        d.Lesen(1, gelesen);
        EXPECT_EQ(std::string(gelesen, 10), std::string(10, '\0'));
        d.Lesen(3, gelesen);  // beyond the end: zeros
        EXPECT_EQ(gelesen[0], '\0');
        EXPECT_THROW(d.Lesen(0, gelesen), Laufzeitfehler);
        EXPECT_THROW(d.Schreiben(0, puffer), Laufzeitfehler);
    }
    test::DateiSchreiben("krumm", std::string(25, 'x'));  // 2.5 records: halves to even
    EXPECT_EQ(Satzdatei("krumm", 10).Anzahl(), 2);
    test::DateiSchreiben("krumm", std::string(35, 'x'));
    // 3.5 records go up to the even 4, so the count can include a last record that is only half
    // there.
    EXPECT_EQ(Satzdatei("krumm", 10).Anzahl(), 4);
    std::filesystem::resize_file("krumm", 32767L * 2);
    // 32767 is the highest count a signed 16-bit number holds; one record more, below, must throw
    // instead of wrapping to a negative count.
    EXPECT_EQ(Satzdatei("krumm", 2).Anzahl(), 32767);
    std::filesystem::resize_file("krumm", 32768L * 2);
    EXPECT_THROW(Satzdatei("krumm", 2).Anzahl(), Laufzeitfehler);
}

TEST_F(ArbeitsordnerTest, EinOrdnerIstKeineSatzdatei) {
    std::filesystem::create_directories("ordner/inhalt");
    // A try block instead of EXPECT_THROW, because the kind of the error is checked as well as its
    // type.
    try {
        Satzdatei d("ordner", 10);
        FAIL() << "a folder opened as a record file";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Systemfehler) << "a folder in the way is a failure of the machine";
    }
}

TEST_F(ArbeitsordnerTest, AlleDateienSchließenErreichtJedeDatei) {
    Satzdatei a("a", 4), b("b", 4);
    EXPECT_TRUE(a.Offen());
    // The call gets no file passed to it and must still reach both objects; checking a alone would
    // miss a version that closes just one.
    AlleDateienSchließen();
    EXPECT_FALSE(a.Offen());
    EXPECT_FALSE(b.Offen());
}

TEST(Satzfelder, GepacktLittleEndianUndAufgefüllt) {
    // 17 bytes = 2 for the Int16, 5 for the text, 8 for the Float64 and 2 left empty, with no
    // padding between the fields.
    Satzschreiber s(17);
    s.Int16(0x0102).Text("Zö", 5).Float64(1.5).Leer(2);
    const std::string bytes(s.Daten(), 17);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x01", 2));
    // The field width counts Windows-1252 bytes: ö takes one, so three blanks fill the five.
    // Reading gives those blanks back untrimmed.
    EXPECT_EQ(bytes.substr(2, 5), "Z\xF6   ");
    Satzleser l(s.Daten(), 17);
    EXPECT_EQ(l.Int16(), 0x0102);
    EXPECT_EQ(l.Text(5), "Zö   ");
    EXPECT_DOUBLE_EQ(l.Float64(), 1.5);
    // 15 of the 17 bytes are read by now; a four-byte number does not fit in the remaining two and
    // must throw rather than read past the end.
    EXPECT_THROW(l.Int32(), Laufzeitfehler);
}

// The desktop's locale (Qt adopts it at start) must not change the program's
// own number texts: a locale with a decimal comma is the dangerous case.
TEST(Zahltexte, UnabhängigVomGebietsschema) {
    const char* namen[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
    const char* gesetzt = nullptr;
    for (const char* n : namen) {
        // setlocale returns null for a name the system does not have and leaves the locale as it
        // was, so the first name that works is taken and a skipped test changes nothing.
        if (std::setlocale(LC_ALL, n)) { gesetzt = n; break; }
    }
    if (!gesetzt) GTEST_SKIP() << "kein Gebietsschema mit Dezimalkomma vorhanden";
    EXPECT_EQ(Formatieren(1234.5, "###,#0.00"), "1.234,50");
    EXPECT_EQ(ZahlText(12.5), "12,5");
    EXPECT_EQ(StrText(5.5), " 5.5");
    EXPECT_DOUBLE_EQ(ZahlLesen("1234,5").value_or(0), 1234.5);
    EXPECT_DOUBLE_EQ(Val("1234.5"), 1234.5);
    // Back to "C", since later tests run in the same process.
    std::setlocale(LC_ALL, "C");
}

TEST(Fehlerfalle, MaschinenfehlerZeigtWasUndWarumStattDerEingabemeldung) {
    test::SkriptAnzeige anzeige;
    try {
        Systemfehler("Die Datei „Zinsstaffel1“ kann nicht geschrieben werden", ENOSPC);
    } catch (const std::exception& e) {
        Fehlerfalle(e);
    }
    ASSERT_EQ(anzeige.Meldungen().size(), 1u);
    // The message is the caller's text, a colon and the cause derived from the errno value.
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Die Datei „Zinsstaffel1“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger.");
    EXPECT_EQ(anzeige.Meldungen()[0].Titel, "Fehler");

    // Without this the first message would still be in the list compared below.
    anzeige.Leeren();
    try {
        Fehler(Fehlerart::Überlauf, "Überlauf");
    } catch (const std::exception& e) {
        Fehlerfalle(e);
    }
    // Any detail given with an error of this kind stays hidden: the user sees the general request
    // to check the input, not "Überlauf".
    ASSERT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlermeldungText});
}
