/*
 * Checks the run that completes interest records: from a sequence of conditions, payments and
 * creditings it fills in days, interest, running interest, credit and balance. Most tests build
 * raw records with the small factories, and Berechnen writes them to one shared file, runs the
 * engine on the file and on a memory copy, and reads the result back for comparison. A record's
 * days and interest reach to the date of the next record, so the record under test needs a
 * successor, often a payment of 0 or a crediting. Other tests pin the byte layout, the error paths
 * and a start in mid-sequence.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/tage360.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {

// The arguments run rate 1, line, rate 2, first for credit and then for debit, which is not the
// order of the fields in the record. The default lines of 1e9 keep the balance far below them, so
// a test that gives only g1 earns that one rate on the whole balance. Base 2 splits the balance at
// the line, base 1 applies rate 2 to all of it.
Staffelsatz Konditionen(const char* datum, float g1, double gl = 1e9, float g2 = 0,
                        float k1 = 0, double kl = 1e9, float k2 = 0, std::int16_t basis = 2) {
    Staffelsatz s;
    s.Satzart = kSatzartKonditionen;
    s.Vorgang = "Konditionen";
    s.Datum = datum;
    s.Guthabenzins1 = g1;
    s.Guthabenzins2 = g2;
    s.Guthabenlinie = gl;
    s.Kreditzins1 = k1;
    s.Kreditzins2 = k2;
    s.Kreditlinie = kl;
    s.BasisZinssatz2 = basis;
    return s;
}

// A negative amount makes this a withdrawal, although the text still says Einzahlung. An amount of
// 0 leaves the balance alone and serves to end the interest period of the record before it.
Staffelsatz Zahlung(const char* datum, double betrag) {
    Staffelsatz s;
    s.Satzart = kSatzartZahlung;
    s.Vorgang = "Einzahlung";
    s.Datum = datum;
    s.Betrag = betrag;
    return s;
}

// Carries no amount, because the run derives the credit from the interest accumulated up to this
// record.
Staffelsatz Gutschrift(const char* datum) {
    Staffelsatz s;
    s.Satzart = kSatzartZinsgutschrift;
    s.Datum = datum;
    return s;
}

// The helpers and the tests share this one name, so there is a single record file at a time and
// each Schreiben replaces what an earlier round of a loop left behind.
const char* const kDatei = "Lösungsdatei";

// Deletes the old file first: writing fewer records over a longer file would leave the old tail in
// place, and the run would compute it too. Record numbers start at 1, hence the k + 1. The file
// closes when d goes out of scope, before the engine opens it.
void Schreiben(const std::vector<Staffelsatz>& sätze) {
    DateiLöschen(kDatei);
    Satzdatei d(kDatei, Staffelsatz::kLänge);
    for (std::size_t k = 0; k < sätze.size(); ++k)
        StaffelsatzSchreiben(d, static_cast<long>(k) + 1, sätze[k]);
}

// Reads by record number from 1 to Anzahl. Text fields come back with their blank padding, which
// is why expected dates elsewhere read like "1.1.07    ".
std::vector<Staffelsatz> Lesen() {
    Satzdatei d(kDatei, Staffelsatz::kLänge);
    std::vector<Staffelsatz> sätze;
    for (long k = 1, n = d.Anzahl(); k <= n; ++k) sätze.push_back(StaffelsatzLesen(d, k));
    return sätze;
}

// Completes the records in the file, and the same records in memory: both
// must come out byte for byte alike, and so must the block the run on the
// file hands over.
std::vector<Staffelsatz> Berechnen(const std::vector<Staffelsatz>& sätze, std::int16_t methode) {
    Schreiben(sätze);
    // Taken before the run on the file, which overwrites the raw records; the pass in memory needs
    // the same uncompleted input.
    std::string speicher = test::DateiInhalt(kDatei);
    // Starts at a value no run can return as a count, so a run that fails to set it is noticed.
    long anzahl = -1;
    const std::unique_ptr<char[]> block = Staffelberechnung(kDatei, methode, anzahl);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    EXPECT_EQ(anzahl, static_cast<long>(sätze.size()));
    EXPECT_EQ(std::string(block.get(), static_cast<std::size_t>(anzahl) * Staffelsatz::kLänge),
              test::DateiInhalt(kDatei))
        << "the block handed over is the file, day count " << methode;
    // Works in place on the raw copy, so afterwards the string itself holds the completed records.
    Staffelberechnung(std::span<char>(speicher), methode);
    EXPECT_EQ(speicher, test::DateiInhalt(kDatei)) << "in memory as in the file, day count " << methode;
    return Lesen();
}

}  // namespace

// Writes the record as the second one, so that its position in the file is checked along with its
// fields. Each field gets a value of its own, so that two swapped fields cannot go unnoticed.
TEST_F(ArbeitsordnerTest, StaffelsatzBytegenau) {
    Staffelsatz s;
    s.Satzart = 3;
    s.Vorgang = "Zinsgutschrift €";
    s.Datum = "31.12.2007";
    s.Sortdatum = "20071231";
    s.Betrag = 1234.5;
    s.Guthabenzins1 = 2.5f;
    s.Guthabenzins2 = 3.25f;
    s.Guthabenlinie = 5000;
    s.Kreditzins1 = 9.5f;
    s.Kreditzins2 = 12.0f;
    s.Kreditlinie = 2500;
    s.BasisZinssatz2 = 2;
    s.Tage = 0x01020304;
    s.Zinsen = 1.25;
    s.KumZinsen = 2.5;
    s.Zinsgutschrift = 3.75;
    s.Kontostand = -987.65;
    Schreiben({Konditionen("01.01.2007", 1), s});
    const std::string b = test::DateiInhalt(kDatei);
    ASSERT_EQ(b.size(), 2 * Staffelsatz::kLänge);
    const char* r = b.data() + Staffelsatz::kLänge;
    // The argument only supplies the type to read; its value is overwritten. The bytes are copied
    // because fields lie at odd offsets such as 55 and 63, where reading through a float or double
    // pointer would be misaligned.
    auto zahl = [&](std::size_t pos, auto muster) {
        std::memcpy(&muster, r + pos, sizeof muster);
        return muster;
    };
    EXPECT_EQ(zahl(0, std::int16_t{}), 3);
    // The euro sign takes one byte in Windows-1252 but three in UTF-8. 15 characters, the sign and
    // 9 blanks make up the 25 bytes of the field.
    EXPECT_EQ(std::string(r + 2, 25), "Zinsgutschrift \x80         ");
    EXPECT_EQ(std::string(r + kStaffelsatzDatum, 10), "31.12.2007");
    EXPECT_EQ(std::string(r + kStaffelsatzSortdatum, 10), "20071231  ");
    EXPECT_EQ(zahl(kStaffelsatzBetrag, double{}), 1234.5);
    EXPECT_EQ(zahl(55, float{}), 2.5f);
    EXPECT_EQ(zahl(59, float{}), 3.25f);
    EXPECT_EQ(zahl(63, double{}), 5000);
    EXPECT_EQ(zahl(71, float{}), 9.5f);
    EXPECT_EQ(zahl(75, float{}), 12.0f);
    EXPECT_EQ(zahl(79, double{}), 2500);
    EXPECT_EQ(zahl(87, std::int16_t{}), 2);
    // Four zero bytes lie between the base at 87 and the days at 93. They belong to the layout,
    // and without them every later field would move.
    EXPECT_EQ(zahl(89, std::int32_t{}), 0);
    // The days are stored with the lowest byte first, so 0x01020304 appears as 04 03 02 01.
    EXPECT_EQ(std::string(r + 93, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(zahl(97, double{}), 1.25);
    EXPECT_EQ(zahl(105, double{}), 2.5);
    EXPECT_EQ(zahl(113, double{}), 3.75);
    EXPECT_EQ(zahl(121, double{}), -987.65);

    Satzdatei d(kDatei, Staffelsatz::kLänge);
    const Staffelsatz zurück = StaffelsatzLesen(d, 2);
    // Reading turns the byte 0x80 back into the euro sign but does not trim the blanks.
    EXPECT_EQ(zurück.Vorgang, "Zinsgutschrift €         ");
    EXPECT_EQ(zurück.Kontostand, -987.65);
    EXPECT_EQ(zurück.Tage, 0x01020304);

    // The fields read straight from the bytes.
    const Staffelfelder f(r);
    EXPECT_EQ(f.Satzart(), 3);
    EXPECT_EQ(f.Datum(), "31.12.2007");
    EXPECT_EQ(f.Sortdatum(), "20071231  ");
    EXPECT_EQ(f.Betrag(), 1234.5);
    EXPECT_EQ(f.Zinsen(), 1.25);
    EXPECT_EQ(f.KumZinsen(), 2.5);
    EXPECT_EQ(f.Zinsgutschrift(), 3.75);
    EXPECT_EQ(f.Kontostand(), -987.65);
}

// 1000 credit at 5 %, 31.01. to 28.02.2007: 30 days of 360.
TEST_F(ArbeitsordnerTest, StaffelDeutscheMethodeBeispiel) {
    const auto s = Berechnen({Konditionen("01.01.2007", 5), Zahlung("31.01.2007", 1000),
                              Gutschrift("28.02.2007")},
                             0);
    ASSERT_EQ(s.size(), 3u);
    // From 01.01. to 31.01. the 31st counts as the 30th, so 30 − 1 = 29 days. They earn nothing,
    // because the first record holds no balance yet.
    EXPECT_EQ(s[0].Tage, 29);
    EXPECT_EQ(s[0].Zinsen, 0);
    EXPECT_EQ(s[0].Kontostand, 0);
    EXPECT_EQ(s[1].Tage, 30);
    // 1000 × 5 % × 30 / 360 = 4.1667, rounded to whole cents. The crediting below adds this
    // rounded amount, which gives 1004.17.
    EXPECT_DOUBLE_EQ(s[1].Zinsen, 4.17);
    EXPECT_DOUBLE_EQ(s[1].KumZinsen, 4.17);
    EXPECT_EQ(s[1].Kontostand, 1000);
    EXPECT_EQ(s[1].Guthabenzins1, 5.0f);  // conditions copied forward
    EXPECT_EQ(s[2].Tage, 0);
    EXPECT_EQ(s[2].Zinsen, 0);
    EXPECT_DOUBLE_EQ(s[2].Zinsgutschrift, 4.17);
    EXPECT_DOUBLE_EQ(s[2].Kontostand, 1004.17);
    EXPECT_EQ(s[2].KumZinsen, 0);
}

// 1000 at 10 %, 01.12.2007 to 01.02.2008, English method: 30/365 + 32/366.
TEST_F(ArbeitsordnerTest, StaffelEnglischeMethodeTeiltAmJahresende) {
    const auto s = Berechnen({Konditionen("01.12.2007", 10), Zahlung("01.12.2007", 1000),
                              Zahlung("01.02.2008", 0)},
                             1);
    EXPECT_EQ(s[1].Tage, 62);
    // The split falls on 31.12.2007: 100 × 30 / 365 = 8.219 and 100 × 32 / 366 = 8.743. Only the
    // sum of 16.962 is rounded here; with the 62 days taken over 365 alone it would be 16.99.
    EXPECT_DOUBLE_EQ(s[1].Zinsen, 16.96);
    // Within one year the days of that year: 2008 has 366.
    const auto t = Berechnen({Konditionen("01.01.2008", 10), Zahlung("01.01.2008", 1000),
                              Zahlung("31.12.2008", 0)},
                             1);
    EXPECT_EQ(t[1].Tage, 365);
    EXPECT_DOUBLE_EQ(t[1].Zinsen, 99.73);  // 100 × 365 / 366
    // Over two year ends every later day goes to the second part.
    const auto u = Berechnen({Konditionen("01.12.2007", 10), Zahlung("01.12.2007", 1000),
                              Zahlung("01.02.2009", 0)},
                             1);
    EXPECT_EQ(u[1].Tage, 428);
    EXPECT_DOUBLE_EQ(u[1].Zinsen, 117.26);  // 100 × 30/365 + 100 × 398/365 (the days of 2009)
}

TEST_F(ArbeitsordnerTest, StaffelFünfTagezählungen) {
    // 1000 at 10 % from 31.01. to 01.03.2007: 31 days by 30/360, 29 calendar days.
    struct Fall { std::int16_t methode; std::int32_t tage; double zinsen; };
    // The result depends on both the days and the year they are divided by: 31 / 360 gives 8.61
    // and 31 / 365 gives 8.49, while 29 / 360 gives 8.06 and 29 / 365 gives 7.95. Methods 1 and 4
    // agree here because the period lies within a year of 365 days.
    const Fall fälle[] = {
        {0, 31, 8.61}, {1, 29, 7.95}, {2, 29, 8.06}, {3, 31, 8.49}, {4, 29, 7.95},
    };
    for (const auto& f : fälle) {
        const auto s = Berechnen({Konditionen("01.01.2007", 10), Zahlung("31.01.2007", 1000),
                                  Gutschrift("01.03.2007")},
                                 f.methode);
        EXPECT_EQ(s[1].Tage, f.tage) << "Methode " << f.methode;
        EXPECT_DOUBLE_EQ(s[1].Zinsen, f.zinsen) << "Methode " << f.methode;
    }
}

TEST_F(ArbeitsordnerTest, StaffelLinienUndBasisZinssatz2) {
    // One year (360 days) on a balance K; credit 2 % / 4 % at line Gl, debit 8 % / 12 %
    // at line Kl.
    struct Fall { double K, Gl, Kl; std::int16_t basis; double zinsen; };
    const Fall fälle[] = {
        {500, 1000, 1000, 2, 10},      // below the line: rate 1
        {1000, 1000, 1000, 1, 40},     // at the line, whole balance at rate 2
        {1000, 1000, 1000, 2, 20},     // at the line, split: part at rate 2 is 0
        {1500, 1000, 1000, 2, 40},     // 1000 × 2 % + 500 × 4 %
        {1500, 1000, 1000, 0, 40},     // unset base acts as the split
        {1500, 1000, 1000, 1, 60},
        {0, 0, 1000, 2, 0},            // line 0: zero balance earns rate 2 (on nothing)
        {100, 0, 1000, 2, 4},
        {100, 0, 1000, 1, 4},
        {-500, 1000, 1000, 2, -40},
        {-1000, 1000, 1000, 1, -120},
        {-1000, 1000, 1000, 2, -80},
        {-1500, 1000, 1000, 2, -140},  // −1000 × 8 % − 500 × 12 %
        {-1500, 1000, 1000, 1, -180},
        {-100, 1000, 0, 2, -12},       // debit line 0: every debit pays rate 2
    };
    for (const auto& f : fälle) {
        // The payment falls on the day of the conditions, so the balance K stands for exactly 360
        // days and the interest is the plain yearly rate. For K = 1500 with base 2 that is 20 + 20
        // = 40, and with base 1 it is 1500 × 4 % = 60.
        const auto s = Berechnen({Konditionen("01.01.2007", 2, f.Gl, 4, 8, f.Kl, 12, f.basis),
                                  Zahlung("01.01.2007", f.K), Gutschrift("01.01.2008")},
                                 0);
        EXPECT_DOUBLE_EQ(s[1].Zinsen, f.zinsen)
            << "K " << f.K << " Gl " << f.Gl << " Kl " << f.Kl << " Basis " << f.basis;
        EXPECT_DOUBLE_EQ(s[2].Kontostand, f.K + f.zinsen);
    }
}

// Follows one balance through two crediting periods. Interest accumulates over payments and
// condition changes, is added to the balance at a crediting, and the running sum then starts again
// with the crediting record's own interest. The amounts preset below are values the run must
// ignore or replace.
TEST_F(ArbeitsordnerTest, StaffelZinsgutschriften) {
    Staffelsatz gutschrift = Gutschrift("01.07.2007");
    gutschrift.Betrag = 999;  // a crediting record's own amount is not used
    Staffelsatz wechsel = Konditionen("01.10.2007", 8);
    wechsel.Betrag = 55;
    wechsel.Zinsgutschrift = 0;
    Staffelsatz zahlung = Zahlung("01.04.2007", 0);
    // A leftover credit on a payment must be reset to 0, otherwise repeating a run over records
    // that were already completed could keep stale credits.
    zahlung.Zinsgutschrift = 77;
    const auto s = Berechnen({Konditionen("01.01.2007", 10), Zahlung("01.01.2007", 1000),
                              zahlung, gutschrift, wechsel, Gutschrift("01.01.2008"),
                              Gutschrift("01.01.2008")},
                             0);
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[2].Zinsgutschrift, 0);       // payments never credit
    EXPECT_DOUBLE_EQ(s[2].KumZinsen, 50);    // 25 + 25
    EXPECT_DOUBLE_EQ(s[3].Zinsgutschrift, 50);
    EXPECT_DOUBLE_EQ(s[3].Kontostand, 1050);
    EXPECT_EQ(s[3].Betrag, 999);
    EXPECT_EQ(s[3].Guthabenzins1, 10.0f);
    EXPECT_DOUBLE_EQ(s[3].Zinsen, 26.25);    // 1050 × 10 % × 90 / 360
    EXPECT_DOUBLE_EQ(s[3].KumZinsen, 26.25);
    EXPECT_EQ(s[4].Betrag, 0);               // condition change: no amount
    EXPECT_DOUBLE_EQ(s[4].Kontostand, 1050);
    EXPECT_DOUBLE_EQ(s[4].Zinsen, 21);       // 1050 × 8 % × 90 / 360
    // 26.25 from the crediting record plus 21 from this one. The condition change does not restart
    // the sum; it only switches the rate for the days after it.
    EXPECT_DOUBLE_EQ(s[4].KumZinsen, 47.25);
    EXPECT_DOUBLE_EQ(s[5].Zinsgutschrift, 47.25);
    EXPECT_DOUBLE_EQ(s[5].Kontostand, 1097.25);
    EXPECT_EQ(s[5].Guthabenzins1, 8.0f);
    // A second crediting on the same day credits nothing more.
    EXPECT_EQ(s[6].Zinsgutschrift, 0);
    // The first crediting of that day has 0 days up to this one, so its running sum is 0 and there
    // is nothing left to add.
    EXPECT_DOUBLE_EQ(s[6].Kontostand, 1097.25);
    EXPECT_EQ(s[6].Tage, 0);
    EXPECT_EQ(s[6].Zinsen, 0);
}

TEST_F(ArbeitsordnerTest, StaffelGutschriftDirektNachErstemSatz) {
    // A first condition record holds no balance; its interest is 0, and so is the credit.
    const auto s = Berechnen({Konditionen("01.01.2007", 10), Gutschrift("01.07.2007"),
                              Gutschrift("01.01.2008")},
                             2);
    EXPECT_EQ(s[0].KumZinsen, 0);
    // The credit is the running interest of the record directly before, which is 0 here. Without a
    // payment the balance stays 0 through both creditings.
    EXPECT_EQ(s[1].Zinsgutschrift, s[0].KumZinsen);
    EXPECT_EQ(s[2].Kontostand, 0);
}

// The last record of a sequence has no next date to count to, so its days and interest are 0. With
// a single record the first is also the last.
TEST_F(ArbeitsordnerTest, StaffelEinzelnerKonditionssatz) {
    const auto s = Berechnen({Konditionen("15.03.2007", 5)}, 0);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Betrag, 0);
    EXPECT_EQ(s[0].Kontostand, 0);
    EXPECT_EQ(s[0].Tage, 0);
    EXPECT_EQ(s[0].Zinsen, 0);
    EXPECT_EQ(s[0].KumZinsen, 0);
}

TEST_F(ArbeitsordnerTest, StaffelDatumNormalformNur30Tage) {
    // Methods 0 and 3 count by 30-day months and write the dates back in normal form, whereas the
    // calendar counts leave the text as entered. The last record is checked too: it has no days of
    // its own, but its date was read as the end of the period before it.
    for (std::int16_t methode : {0, 1, 2, 3, 4}) {
        const auto s = Berechnen({Konditionen("1.1.07", 5), Zahlung("31.1.2007", 1000),
                                  Gutschrift("28.2.07")},
                                 methode);
        const bool normal = methode == 0 || methode == 3;
        EXPECT_EQ(s[0].Datum, normal ? "01.01.2007" : "1.1.07    ") << methode;
        EXPECT_EQ(s[2].Datum, normal ? "28.02.2007" : "28.2.07   ") << methode;
    }
    // A year before 1000 has three digits in the normal form.
    const auto s = Berechnen({Konditionen("01.01.0999", 5), Zahlung("01.02.0999", 1000), Gutschrift("01.03.1000")}, 0);
    // The field is 10 bytes wide, so the nine characters of the normal form are followed by one
    // blank.
    EXPECT_EQ(s[0].Datum, "01.01.999 ");
    EXPECT_EQ(s[2].Datum, "01.03.1000");
}

TEST_F(ArbeitsordnerTest, StaffelUnbekannteSatzartBleibtUnverändert) {
    Staffelsatz fremd = Zahlung("15.01.2007", 123);
    fremd.Satzart = 7;
    // A balance that the records around it could not produce, so the test can tell a value left
    // alone from a computed one.
    fremd.Kontostand = 4242;
    Schreiben({Konditionen("01.01.2007", 5), fremd, Zahlung("01.02.2007", 10)});
    const std::string vorher = test::DateiInhalt(kDatei);
    Staffelberechnung(kDatei, 0);
    const std::string nachher = test::DateiInhalt(kDatei);
    // The second record occupies bytes 129 to 257. All of it must stay, including the days and
    // interest that the run fills in for the known kinds.
    EXPECT_EQ(nachher.substr(129, 129), vorher.substr(129, 129));
    // The next record builds on it as it stands.
    const auto s = Lesen();
    // 4242 from the unknown record plus the payment of 10.
    EXPECT_EQ(s[2].Kontostand, 4252);
}

TEST_F(ArbeitsordnerTest, StaffelErsterSatzOhneKonditionenScheitertVorDemSchreiben) {
    for (std::int16_t art : {kSatzartZahlung, kSatzartZinsgutschrift}) {
        // Only a condition record may come first, since the later records copy their rates and
        // lines from the one before. Both other kinds are tried with otherwise equal contents.
        Staffelsatz erster = Zahlung("01.01.2007", 100);
        erster.Satzart = art;
        Schreiben({erster, Zahlung("01.02.2007", 10)});
        const std::string vorher = test::DateiInhalt(kDatei);
        test::SkriptAnzeige anzeige;
        try {
            Staffelberechnung(kDatei, 0);
            ADD_FAILURE() << "kein Fehler bei Satzart " << art;
        } catch (const Laufzeitfehler& e) {
            // Nobody has shown a message yet, so Fehlerfalle displays the general text, and
            // exactly once. In the next test the flag is set and the trap stays silent.
            EXPECT_FALSE(e.Gemeldet);
            Fehlerfalle(e);
        }
        // The check comes before the first write, so a refused file keeps its bytes.
        EXPECT_EQ(test::DateiInhalt(kDatei), vorher);
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlermeldungText});
    }
}

TEST_F(ArbeitsordnerTest, StaffelUngültigesDatum) {
    // 30-day conventions: Tage360 reports it; the caller's trap shows nothing more.
    for (std::int16_t methode : {0, 3}) {
        // The impossible date is in the second record, so it is met as the end of the first
        // record's period.
        Schreiben({Konditionen("01.01.2007", 5), Zahlung("31.02.2007", 10)});
        test::SkriptAnzeige anzeige;
        try {
            Staffelberechnung(kDatei, methode);
            ADD_FAILURE();
        } catch (const Laufzeitfehler& e) {
            EXPECT_TRUE(e.Gemeldet);
            Fehlerfalle(e);
        }
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kTage360Fehlertext});
        // The file must be closed on the way out through the exception as well, or the next round
        // could not replace it.
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
    }
    // Calendar conventions: the caller's trap reports it.
    for (std::int16_t methode : {1, 2, 4}) {
        Schreiben({Konditionen("01.01.2007", 5), Zahlung("xx.02.2007", 10)});
        test::SkriptAnzeige anzeige;
        try {
            Staffelberechnung(kDatei, methode);
            ADD_FAILURE();
        } catch (const Laufzeitfehler& e) {
            EXPECT_FALSE(e.Gemeldet);
            Fehlerfalle(e);
        }
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlermeldungText});
    }
}

TEST_F(ArbeitsordnerTest, StaffelLeereUndZuGroßeDatei) {
    test::DateiSchreiben(kDatei, "");
    long anzahl = -1;
    // No records means no block: the pointer is null and the count is set to 0. This is not an
    // error, and the file keeps its size of 0.
    EXPECT_EQ(Staffelberechnung(kDatei, 0, anzahl), nullptr);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(std::filesystem::file_size(kDatei), 0u);
    EXPECT_EQ(AnzahlOffenerDateien(), 0);

    test::DateiSchreiben(kDatei, "");
    // Grows the file to one record more than the highest permitted count of 32767 without writing
    // each record. The size alone must lead to the overflow error.
    std::filesystem::resize_file(kDatei, 32768 * Staffelsatz::kLänge);
    try {
        Staffelberechnung(kDatei, 0);
        ADD_FAILURE();
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Überlauf);
    }
    EXPECT_THROW(Staffelberechnung(kDatei, 5), Laufzeitfehler);
}

// In memory the run fails where it fails on the file, and on what only a
// buffer can be: a part record.
TEST_F(ArbeitsordnerTest, StaffelImSpeicherScheitertWieInDerDatei) {
    // Buffers of zero bytes are enough for the size errors; only the payment needs real contents.
    std::string zahlungZuerst(Staffelsatz::kLänge, '\0');
    Zahlung("01.01.2007", 100).Schreiben(zahlungZuerst.data());
    const std::string unverändert = zahlungZuerst;
    std::string zuGroß((kHöchsteSatzanzahl + 1) * Staffelsatz::kLänge, '\0');
    std::string teilsatz(Staffelsatz::kLänge + 1, '\0');
    struct Fall {
        const char* Name;
        // Points at the buffer itself instead of copying it, so the comparison after the loop sees
        // whatever the runs did to it.
        std::string* Sätze;
        std::int16_t Methode;
        Fehlerart Art;
    };
    const Fall fälle[] = {
        {"first record a payment", &zahlungZuerst, 0, Fehlerart::FalscheSatznummer},
        {"32768 records", &zuGroß, 0, Fehlerart::Überlauf},
        {"part record", &teilsatz, 0, Fehlerart::UnzulässigerAufruf},
        {"unknown day count", &zahlungZuerst, 5, Fehlerart::UnzulässigerAufruf},
    };
    for (const Fall& f : fälle) {
        try {
            Staffelberechnung(std::span<char>(*f.Sätze), f.Methode);
            ADD_FAILURE() << f.Name;
        } catch (const Laufzeitfehler& e) {
            EXPECT_EQ(e.Art, f.Art) << f.Name;
        }
    }
    EXPECT_EQ(zahlungZuerst, unverändert) << "it fails before it writes";
    std::string leer;
    // An empty buffer is accepted, just as the empty file is.
    EXPECT_NO_THROW(Staffelberechnung(std::span<char>(leer), 0));
}

TEST_F(ArbeitsordnerTest, StaffelDatumsfolgeRückwärts) {
    // A next record dated earlier gives negative days and interest of the opposite sign.
    const auto s = Berechnen({Konditionen("01.01.2007", 10), Zahlung("01.03.2007", 1000),
                              Zahlung("01.02.2007", 0)},
                             0);
    // From 01.03. back to 01.02. is −30 days, and 1000 × 10 % × −30 / 360 = −8.33. The run neither
    // sorts the records nor rejects the order.
    EXPECT_EQ(s[1].Tage, -30);
    EXPECT_DOUBLE_EQ(s[1].Zinsen, -8.33);
}

// The engine writes back the date and the numbers; the texts it does not use
// stay byte for byte as they were, Windows-1252 characters included, and every
// record still reads and writes back unchanged.
TEST_F(ArbeitsordnerTest, StaffelLässtTexteUnberührt) {
    for (std::int16_t methode : {0, 1}) {
        Staffelsatz k = Konditionen("1.1.07", 2.5f);
        k.Vorgang = "Zins €‚ƒ„ äöü";
        k.Sortdatum = "20070101  ";
        Staffelsatz z = Zahlung("01.07.2007", 100);
        z.Vorgang = "Überweisung Müller";
        Schreiben({k, z, Gutschrift("31.12.2007")});
        std::vector<std::string> vorher;
        {
            // This block ends before the run, so the file is closed again by the time the engine
            // opens it.
            Satzdatei d(kDatei, Staffelsatz::kLänge);
            for (long n = 1; n <= 3; ++n) {
                std::string roh(Staffelsatz::kLänge, '\0');
                d.Lesen(n, roh.data());
                vorher.push_back(roh);
            }
        }
        Staffelberechnung(kDatei, methode);
        Satzdatei d(kDatei, Staffelsatz::kLänge);
        for (long n = 1; n <= 3; ++n) {
            std::string roh(Staffelsatz::kLänge, '\0');
            d.Lesen(n, roh.data());
            const std::string& alt = vorher[static_cast<std::size_t>(n - 1)];
            // Bytes 27 to 36 are left out of the comparison because they hold the date, which the
            // 30/360 count may rewrite.
            EXPECT_EQ(roh.substr(0, 27), alt.substr(0, 27)) << "Satz " << n;    // kind, Vorgang
            EXPECT_EQ(roh.substr(37, 10), alt.substr(37, 10)) << "Satz " << n;  // Sortdatum
            std::string wieder(Staffelsatz::kLänge, '\0');
            // Decoding and encoding must give back each byte; a character lost on the way through
            // the text conversion would show up here.
            Staffelsatz::Lesen(roh.data()).Schreiben(wieder.data());
            EXPECT_EQ(wieder, roh) << "Satz " << n;
        }
        // The 30/360 count writes the date in its normal form, the calendar count keeps it.
        EXPECT_EQ(StaffelsatzLesen(d, 1).Datum, methode == 0 ? "01.01.2007" : "1.1.07    ");
        // The balance of 100 has earned 2.5 % for half a year, so the crediting lifts it to about
        // 101.25. This shows that the run did compute and did not merely leave the file alone.
        EXPECT_GT(StaffelsatzLesen(d, 3).Kontostand, 100);
    }
}

// The pass over records in memory gives the file's bytes, and so does a pass
// that starts at any record after a completed beginning: the statement of a
// search's trial computes only from its first changed record on.
TEST_F(ArbeitsordnerTest, StaffelImSpeicherUndAbEinemSatz) {
    Staffelsatz fremd = Zahlung("15.01.2007", 123);
    fremd.Satzart = 7;
    // Mixes what a start in the middle must pick up from the record before: split and
    // whole-balance rates, a debit balance, an unknown kind, a leap day and a date that goes
    // backwards over a year end.
    const std::vector<Staffelsatz> sätze = {
        Konditionen("1.1.07", 5, 5000, 6, 9, 2000, 12),
        Zahlung("31.1.2007", 6000),
        fremd,
        Gutschrift("31.03.2007"),
        Konditionen("01.04.2007", 3, 1e9, 0, 11, 1e9, 0, 1),
        Zahlung("29.02.2008", -9000),
        Gutschrift("31.12.2007"),
        Zahlung("31.12.2008", 50),
        Gutschrift("31.12.2008"),
    };
    const long n = static_cast<long>(sätze.size());
    for (std::int16_t methode : {0, 1, 2, 3, 4}) {
        Schreiben(sätze);
        const std::string roh = test::DateiInhalt(kDatei);
        Staffelberechnung(kDatei, methode);
        const std::string datei = test::DateiInhalt(kDatei);
        ASSERT_EQ(datei.size(), static_cast<std::size_t>(n) * Staffelsatz::kLänge);
        for (long ab = 1; ab <= n; ++ab) {
            const std::size_t davor = static_cast<std::size_t>(ab - 1) * Staffelsatz::kLänge;
            // Completed records up to the one before ab, raw ones from ab on. With ab = 1 the
            // whole image is raw, which makes the first round a full pass. The completed records
            // before ab already hold their days up to the next date.
            std::string bild = datei.substr(0, davor) + roh.substr(davor);
            Staffelberechnung(std::span<char>(bild.data(), bild.size()), methode, ab);
            EXPECT_EQ(bild, datei) << "Methode " << methode << ", ab Satz " << ab;
        }
    }
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}
