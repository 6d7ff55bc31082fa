// Payment lines, series generation, sorting and removing records, crediting
// dates and the merge of the statement run.

#include <gtest/gtest.h>

#include <filesystem>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/laufzeit.h"

namespace voru::test {
namespace {

using ZahlungsdateiTest = ArbeitsordnerTest;

// SätzeAnhängen adds to whatever the file already holds, so the old file goes first and a second
// call within one test starts from nothing. std::filesystem::remove does not fail on a missing
// file, so the first call needs no check.
void Schreiben(const std::string& datei, const std::vector<Staffelsatz>& sätze) {
    std::filesystem::remove(datei);
    SätzeAnhängen(datei, sätze);
}

// Sets type, date and sort key and leaves the rates at their defaults, which is enough for the
// merge test: it compares type and date.
Staffelsatz Bedingung(const std::string& datum) {
    Staffelsatz s;
    s.Satzart = kSatzartKonditionen;
    s.Datum = datum;
    s.Sortdatum = Sortschlüssel(datum);
    return s;
}

TEST(Zahlungszeile, BetragRechtsbündigBisPosition32) {
    const std::string zeile = Zahlungszeile("05.03.2021", 1234.5, "Miete");
    // The date and three blanks fill columns 0 to 12, then the amount is right-aligned in the
    // twenty columns 13 to 32. "1.234,50" has eight characters, so twelve blanks precede it and it
    // starts at column 25; "-20,00" has six and gets fourteen. Four blanks separate the text.
    EXPECT_EQ(zeile, "05.03.2021   " + std::string(12, ' ') + "1.234,50    Miete");
    EXPECT_EQ(zeile.substr(25, 8), "1.234,50");
    EXPECT_EQ(Zahlungszeile("05.03.2021", -20, "").substr(13, 20), std::string(14, ' ') + "-20,00");
    EXPECT_EQ(Zahlungszeile("05.03.2021", 0.5, "").substr(13, 20), std::string(16, ' ') + "0,50");
}

TEST(Zahlungssatz, SortschlüsselAusDenZeichenstellen) {
    // The key puts the year first, then month and day, so comparing keys compares dates. The text
    // "0" is too short to be cut up and comes back unchanged.
    const Staffelsatz s = Zahlungssatz("31.12.2019", -5, "x");
    EXPECT_EQ(s.Satzart, 1);
    EXPECT_EQ(s.Sortdatum, "20191231");
    EXPECT_EQ(Sortschlüssel("0"), "0");
}

struct Reihenfall {
    const char* Name;
    Reihenangaben Angaben;
    std::vector<std::pair<std::string, double>> Erwartet;
};

// Leaves the stage fields and the month end option at their defaults; a case that needs them sets
// them afterwards.
Reihenangaben Reihe(const char* beg, double betrag, long anzahl, int einheit, long abstand) {
    Reihenangaben a;
    a.Begdatum = beg;
    a.Betrag = betrag;
    a.Ratzahl = anzahl;
    a.Einheit = einheit;
    a.Abstand = abstand;
    return a;
}

// Works on its own copy of the series. With stages the payment count applies per stage, so 2
// payments in 3 stages make 6.
Reihenangaben Stufen(Reihenangaben a, long stufen, const char* delta, bool prozent) {
    a.Dynamisierung = true;
    a.Stufen = stufen;
    a.Delta = delta;
    a.Prozent = prozent;
    return a;
}

TEST(ZahlungsreiheBilden, FälleDerReihe) {
    // The option matters for a start on the 30th: with it the next payment falls on 31.05.2023,
    // while a plain step of one month gives 30.05.2023, as the Enddatum test shows.
    Reihenangaben monatsletzter = Reihe("30.04.2023", 10, 4, kEinheitMonate, 1);
    monatsletzter.Monatsletzter = true;
    // Monthly dates keep the first day in mind: 31.01. is cut to 28.02., yet March returns to the
    // 31st. A yearly series from 29 February stays on the 28th, even in the leap year 2028. Per
    // cent stages build on the previous stage, 100, 110, 121, while currency stages add the same
    // sum, 100, 110, 120. The rounding case goes 100, 103.30, then 103.30 * 1.033 = 106.7089,
    // stored as 106.71. A count of 0 stages runs as one stage, and a count of 0 payments still
    // yields the first payment.
    const std::vector<Reihenfall> fälle = {
        {"monthly from the 31st",
         Reihe("31.01.2023", 10, 4, kEinheitMonate, 1),
         {{"31.01.2023", 10}, {"28.02.2023", 10}, {"31.03.2023", 10}, {"30.04.2023", 10}}},
        {"month end option",
         monatsletzter,
         {{"30.04.2023", 10}, {"31.05.2023", 10}, {"30.06.2023", 10}, {"31.07.2023", 10}}},
        {"yearly from 29 February",
         Reihe("29.02.2024", 1, 5, kEinheitJahre, 1),
         {{"29.02.2024", 1}, {"28.02.2025", 1}, {"28.02.2026", 1}, {"28.02.2027", 1}, {"28.02.2028", 1}}},
        {"days", Reihe("30.12.2023", 1, 3, kEinheitTage, 2), {{"30.12.2023", 1}, {"01.01.2024", 1}, {"03.01.2024", 1}}},
        {"spacing 0", Reihe("15.05.2023", 7, 3, kEinheitMonate, 0),
         {{"15.05.2023", 7}, {"15.05.2023", 7}, {"15.05.2023", 7}}},
        {"no unit", Reihe("15.05.2023", 7, 2, -1, 3), {{"15.05.2023", 7}, {"15.05.2023", 7}}},
        {"stages per cent",
         Stufen(Reihe("01.01.2023", 100, 2, kEinheitMonate, 1), 3, "10", true),
         {{"01.01.2023", 100}, {"01.02.2023", 100}, {"01.03.2023", 110}, {"01.04.2023", 110},
          {"01.05.2023", 121}, {"01.06.2023", 121}}},
        {"stages in currency",
         Stufen(Reihe("01.01.2023", 100, 2, kEinheitMonate, 1), 3, "10", false),
         {{"01.01.2023", 100}, {"01.02.2023", 100}, {"01.03.2023", 110}, {"01.04.2023", 110},
          {"01.05.2023", 120}, {"01.06.2023", 120}}},
        {"per cent compounds on the rounded amount",
         Stufen(Reihe("01.01.2023", 100, 1, kEinheitMonate, 1), 3, "3,3", true),
         {{"01.01.2023", 100}, {"01.02.2023", 103.3}, {"01.03.2023", 106.71}}},
        {"negative change may turn the sign",
         Stufen(Reihe("01.01.2023", 10, 1, kEinheitMonate, 1), 3, "-15", false),
         {{"01.01.2023", 10}, {"01.02.2023", -5}, {"01.03.2023", -20}}},
        {"one stage only", Stufen(Reihe("01.01.2023", 5, 2, kEinheitMonate, 1), 0, "10", true),
         {{"01.01.2023", 5}, {"01.02.2023", 5}}},
        {"no payments counted", Reihe("01.01.2023", 5, 0, kEinheitMonate, 1), {{"01.01.2023", 5}}},
    };
    for (const auto& fall : fälle) {
        std::vector<Reihenzahlung> reihe;
        ZahlungsreiheBilden(fall.Angaben, reihe);
        // The loop below indexes both lists with the same i, so a wrong length has to end the test
        // here.
        ASSERT_EQ(reihe.size(), fall.Erwartet.size()) << fall.Name;
        for (std::size_t i = 0; i < reihe.size(); ++i) {
            EXPECT_EQ(reihe[i].Datum, fall.Erwartet[i].first) << fall.Name << " #" << i;
            EXPECT_NEAR(reihe[i].Betrag, fall.Erwartet[i].second, 1e-9) << fall.Name << " #" << i;
        }
    }
}

TEST(ZahlungsreiheBilden, FehlerLassenDieBisherigenZahlungenStehen) {
    // A change per stage that is no number fails when the second stage starts.
    std::vector<Reihenzahlung> reihe;
    // The vector is an output parameter and keeps what was added before the throw, so its size
    // tells how far the series got: here the two payments of the first stage.
    EXPECT_THROW(ZahlungsreiheBilden(Stufen(Reihe("01.01.2023", 5, 2, kEinheitMonate, 1), 2, "-", true), reihe),
                 Laufzeitfehler);
    EXPECT_EQ(reihe.size(), 2u);
    // Beyond 31.12.9999.
    reihe.clear();
    // Steps of six months give 01.01.9999 and 01.07.9999; the third payment would fall in the year
    // 10000.
    EXPECT_THROW(ZahlungsreiheBilden(Reihe("01.01.9999", 5, 3, kEinheitMonate, 6), reihe), Laufzeitfehler);
    EXPECT_EQ(reihe.size(), 2u);
    // Too many payments for a record file: refused before a date is stepped.
    reihe.clear();
    // 20000 payments in 2 stages are 40000, above the 32767 records a file takes. The first
    // payment is already in the vector when the count is refused.
    EXPECT_THROW(ZahlungsreiheBilden(Stufen(Reihe("01.01.2023", 5, 20000, kEinheitTage, 0), 2, "0", true), reihe),
                 Laufzeitfehler);
    EXPECT_EQ(reihe.size(), 1u);
    // A first date that cannot be read.
    reihe.clear();
    EXPECT_THROW(ZahlungsreiheBilden(Reihe("99.99.9999", 5, 2, kEinheitTage, 1), reihe), Laufzeitfehler);
    // A stage amount that grows beyond the money range (+1000 % for 400
    // stages): an overflow before the first payment outside it, so that no
    // project is saved that could not be opened again.
    for (const double betrag : {100.0, -100.0}) {
        reihe.clear();
        EXPECT_THROW(ZahlungsreiheBilden(Stufen(Reihe("01.01.2023", betrag, 1, kEinheitTage, 0), 400, "1000", true),
                                         reihe),
                     Laufzeitfehler)
            << betrag;
        EXPECT_LT(reihe.size(), 400u);
        for (const auto& z : reihe) EXPECT_TRUE(ImGeldbereich(z.Betrag)) << betrag << ": " << z.Betrag;
    }
}

// The end date is reached in one step of spacing times (payments - 1) from the first date. This
// can differ from the last date of the series: five yearly payments from 29.02.2024 give
// 29.02.2028 here, while the series itself ends on 28.02.2028.
TEST(Enddatum, EinSchrittVomErstenDatum) {
    EXPECT_EQ(Enddatum("31.01.2023", kEinheitMonate, 1, 4, false, ""), "30.04.2023");
    EXPECT_EQ(Enddatum("29.02.2024", kEinheitJahre, 1, 5, false, ""), "29.02.2028");
    EXPECT_EQ(Enddatum("30.04.2023", kEinheitMonate, 1, 2, false, ""), "30.05.2023");
    // 2 payments in 3 stages are 6 payments and so 5 steps, from 01.01. to 01.06.; a stage count
    // of "0" is taken as one stage and leaves a single step.
    EXPECT_EQ(Enddatum("01.01.2023", kEinheitMonate, 1, 2, true, "3"), "01.06.2023");
    EXPECT_EQ(Enddatum("01.01.2023", kEinheitMonate, 1, 2, true, "0"), "01.02.2023");
    EXPECT_EQ(Enddatum("01.01.2023", kEinheitTage, 10, 2, false, ""), "11.01.2023");
    // Input that is still incomplete yields an empty text instead of an error. A complete input
    // whose end lies beyond the calendar throws, as the last line of this test expects.
    EXPECT_EQ(Enddatum("1.1.2023", kEinheitTage, 10, 2, false, ""), "") << "not ten characters";
    EXPECT_EQ(Enddatum("01.01.2023", -1, 10, 2, false, ""), "") << "no unit";
    EXPECT_EQ(Enddatum("01.01.2023", kEinheitTage, 10, 0, false, ""), "") << "no payments";
    EXPECT_THROW(Enddatum("01.01.9999", kEinheitJahre, 1, 3, false, ""), Laufzeitfehler);
}

TEST(MonatsletzterAnbieten, LetzterTagAberNichtDer31) {
    for (const char* ja : {"28.02.2023", "29.02.2024", "30.04.2023", "30.06.2023", "30.09.2023", "30.11.2023"})
        EXPECT_TRUE(MonatsletzterAnbieten(ja)) << ja;
    // 28.02.2024 is refused because that February has 29 days. A start on the 31st needs no
    // option, since a monthly series from there meets the month ends anyway.
    for (const char* nein : {"31.01.2023", "28.02.2024", "29.04.2023", "31.12.2023"})
        EXPECT_FALSE(MonatsletzterAnbieten(nein)) << nein;
}

TEST_F(ZahlungsdateiTest, SortierenWieDieAuswahlSortierung) {
    // The expected order is that of a selection sort that swaps the smallest record into place.
    // Swapping 31.12.2019 with the first record moves "a" behind "b", so records of equal date may
    // change their order. A stable sort would fail this test.
    Schreiben("Zinsstaffel1", {Zahlungssatz("05.03.2021", 1, "a"), Zahlungssatz("01.01.2020", 2, ""),
                               Zahlungssatz("05.03.2021", 3, "b"), Zahlungssatz("31.12.2019", 4, "")});
    StaffeldateiSortieren("Zinsstaffel1");
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 4u);
    const std::vector<std::string> datum = {s[0].Datum, s[1].Datum, s[2].Datum, s[3].Datum};
    EXPECT_EQ(datum, (std::vector<std::string>{"31.12.2019", "01.01.2020", "05.03.2021", "05.03.2021"}));
    EXPECT_EQ(Beschnitten(s[2].Vorgang), "b");
    EXPECT_EQ(Beschnitten(s[3].Vorgang), "a");

    // Keys 2 (a), 2 (b), 1 come out as 1, 2 (b), 2 (a).
    Schreiben("Zinsstaffel1", {Zahlungssatz("02.01.2020", 0, "a"), Zahlungssatz("02.01.2020", 0, "b"),
                               Zahlungssatz("01.01.2020", 0, "c"), Zahlungssatz("0", 0, "null")});
    StaffeldateiSortieren("Zinsstaffel1");
    const auto t = Sätze("Zinsstaffel1");
    std::vector<std::string> folge;
    for (const auto& x : t) folge.push_back(Beschnitten(x.Vorgang));
    EXPECT_EQ(folge, (std::vector<std::string>{"null", "c", "b", "a"})) << "a date of 0 sorts first";

    // A file in order, equal keys included, is left as it is.
    Schreiben("Zinsstaffel1", {Zahlungssatz("01.01.2020", 0, "x"), Zahlungssatz("02.01.2020", 0, "b"),
                               Zahlungssatz("02.01.2020", 0, "a"), Zahlungssatz("03.01.2020", 0, "€")});
    // Comparing the whole content rather than the dates also catches a swap of the two equal keys
    // and a change to the bytes of the euro sign.
    const std::string vorher = DateiInhalt("Zinsstaffel1");
    EXPECT_FALSE(ReihenfolgeGeändert(StaffeldateiSortieren("Zinsstaffel1")));
    EXPECT_EQ(DateiInhalt("Zinsstaffel1"), vorher);
}

TEST_F(ZahlungsdateiTest, SortierenVielerSätzeBleibtSchnell) {
    std::vector<Staffelsatz> viele;
    for (int i = 0; i < 32767; ++i) {
        // 7919 and 20000 have no common factor, so the first 20000 dates are distinct and
        // scattered (offsets 0, 7919, 15838, 3757) and the remaining 12767 repeat earlier ones.
        // The largest product, 32766 * 7919, still fits an int. No time is measured; a slow sort
        // shows in the duration of the test.
        const Datum d = TageAddieren(Datum{1, 1, 2000}, (i * 7919) % 20000);
        viele.push_back(Zahlungssatz(DatumText(d), i, ""));
    }
    Schreiben("Zinsstaffel1", viele);
    StaffeldateiSortieren("Zinsstaffel1");
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 32767u);
    for (std::size_t i = 1; i < s.size(); ++i)
        ASSERT_LE(Val(s[i - 1].Sortdatum), Val(s[i].Sortdatum)) << i;
}

TEST_F(ZahlungsdateiTest, MarkierteEntfernenBehältDieReihenfolge) {
    std::vector<Staffelsatz> fünf;
    // The records share one date, so the amounts 1 to 5 tell which ones survived and in what
    // order. The flags below go by position, and true removes the record.
    for (int i = 1; i <= 5; ++i) fünf.push_back(Zahlungssatz("01.01.2020", i, std::to_string(i)));
    Schreiben("Zinsstaffel1", fünf);
    MarkierteEntfernen("Zinsstaffel1", {false, true, false, true, false});
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Betrag, 1);
    EXPECT_EQ(s[1].Betrag, 3);
    EXPECT_EQ(s[2].Betrag, 5);
    EXPECT_FALSE(std::filesystem::exists(kKopierdatei)) << "the copy became the file";
}

TEST_F(ZahlungsdateiTest, MisslungeneKopieLässtDieDateiUnberührt) {
    std::vector<Staffelsatz> zwei = {Zahlungssatz("01.01.2020", 1, ""), Zahlungssatz("02.01.2020", 2, "")};
    Schreiben("Zinsstaffel1", zwei);
    const std::string vorher = DateiInhalt("Zinsstaffel1");
    // A directory under the copy's name cannot be opened as a file, and the entry inside keeps a
    // plain remove from clearing it away. The copy therefore fails before the original is
    // replaced.
    std::filesystem::create_directory(kKopierdatei);
    std::filesystem::create_directory(std::string(kKopierdatei) + "/besetzt");
    EXPECT_THROW(MarkierteEntfernen("Zinsstaffel1", {true, false}), Laufzeitfehler);
    EXPECT_EQ(DateiInhalt("Zinsstaffel1"), vorher);
}

TEST_F(ZahlungsdateiTest, AnhängenPrüftDieGrenzeVorDemSchreiben) {
    // 32760 + 8 = 32768 is one more than a file may hold. The unchanged count shows that the block
    // is refused as a whole, not filled up to the limit.
    Schreiben("Zinsstaffel1", std::vector<Staffelsatz>(32760, Zahlungssatz("01.01.2020", 1, "")));
    EXPECT_THROW(SätzeAnhängen("Zinsstaffel1", std::vector<Staffelsatz>(8, Zahlungssatz("01.01.2020", 1, ""))),
                 Laufzeitfehler);
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 32760) << "nothing of the refused block was written";
}

// A full disk, injected by the file the extended file is written to: the
// file keeps its records, none of the block, and the failure names the file
// and the reason.
TEST_F(ZahlungsdateiTest, AnhängenAufVolleFestplatteAllesOderNichts) {
    Schreiben("Zinsstaffel1", {Zahlungssatz("01.01.2020", 1, ""), Zahlungssatz("02.01.2020", 2, "")});
    const std::string vorher = DateiInhalt("Zinsstaffel1");
    // Linux reports no space left on a write to /dev/full. The link sends the new file's data
    // there, so the error appears without filling a real disk.
    std::filesystem::create_symlink("/dev/full", std::string("Zinsstaffel1") + kNeuEndungZahlungen);
    try {
        SätzeAnhängen("Zinsstaffel1", std::vector<Staffelsatz>(200, Zahlungssatz("03.01.2020", 3, "")));
        ADD_FAILURE() << "the full disk went unnoticed";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Systemfehler);
        EXPECT_EQ(std::string(e.what()),
                  "Die Datei „Zinsstaffel1“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger.");
    }
    EXPECT_EQ(DateiInhalt("Zinsstaffel1"), vorher);
    // exists follows links and /dev/full exists, so false here means the link itself is gone. The
    // append below needs that name free again.
    EXPECT_FALSE(std::filesystem::exists(std::string("Zinsstaffel1") + kNeuEndungZahlungen));

    // Without the failure the block is appended after the records there were.
    SätzeAnhängen("Zinsstaffel1", std::vector<Staffelsatz>(200, Zahlungssatz("03.01.2020", 3, "")));
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 202u);
    EXPECT_EQ(DateiInhalt("Zinsstaffel1").substr(0, vorher.size()), vorher);
    EXPECT_EQ(s[201].Betrag, 3);
}

// Erste is the date of the first payment and Schluss the closing date. Periode is an index: 0
// monthly, 1 two months, 2 quarterly, 3 four months, 4 half-yearly, 5 yearly.
struct Terminfall {
    const char* Name;
    Datum Erste;
    int Periode;
    Datum Schluss;
    std::vector<std::string> Erwartet;
};

TEST(Zinstermine, FälleDerPerioden) {
    // Periods end with calendar months counted from January, not from the first payment: quarterly
    // from 15.02.2007 gives 31.03. and 30.06., and the closing date comes last. A later period end
    // that falls on the closing date is listed once, while a first end on that date is expected
    // twice.
    const std::vector<Terminfall> fälle = {
        {"quarterly", {15, 2, 2007}, 2, {15, 8, 2007}, {"31.03.2007", "30.06.2007", "15.08.2007"}},
        {"monthly, first end after the payment", {15, 3, 2007}, 0, {10, 4, 2007}, {"31.03.2007", "10.04.2007"}},
        {"every two months in a leap year", {15, 1, 2008}, 1, {1, 7, 2008},
         {"29.02.2008", "30.04.2008", "30.06.2008", "01.07.2008"}},
        {"yearly, closing before the first end", {15, 2, 2007}, 5, {30, 6, 2007}, {"30.06.2007"}},
        {"period end on the closing date", {15, 2, 2007}, 2, {30, 6, 2007}, {"31.03.2007", "30.06.2007"}},
        {"first end equals the closing date", {15, 2, 2007}, 2, {31, 3, 2007}, {"31.03.2007", "31.03.2007"}},
        {"every four months", {1, 5, 2007}, 3, {1, 1, 2008}, {"31.08.2007", "31.12.2007", "01.01.2008"}},
        {"half-yearly", {30, 6, 2007}, 4, {1, 1, 2008}, {"30.06.2007", "31.12.2007", "01.01.2008"}},
    };
    for (const auto& fall : fälle) {
        std::vector<std::string> texte;
        for (const Datum& d : Zinstermine(fall.Erste, fall.Periode, fall.Schluss)) texte.push_back(DatumText(d));
        EXPECT_EQ(texte, fall.Erwartet) << fall.Name;
    }
    EXPECT_THROW(Zinstermine({1, 1, 2000}, -1, {1, 1, 2001}), Laufzeitfehler);
    // Monthly ends over 9000 years would be about 108000 dates.
    EXPECT_THROW(Zinstermine({1, 1, 1000}, 0, {31, 12, 9999}), Laufzeitfehler) << "more dates than a file holds";
}

TEST_F(ZahlungsdateiTest, MischenNachDatumBedingungZahlungTermin) {
    Schreiben("Z", {Zahlungssatz("01.02.2020", 1, "p1"), Zahlungssatz("31.03.2020", 2, "p2"),
                    Zahlungssatz("01.08.2020", 3, "spät")});
    Schreiben("K", {Bedingung("01.02.2020"), Bedingung("31.03.2020"), Bedingung("01.07.2020")});
    ZinstermineSchreiben("T", {Datum{31, 3, 2020}, Datum{30, 6, 2020}});
    // The arguments are payments, conditions, crediting dates, the statement to write and the
    // closing date. On one date a condition (2) comes before a payment (1), and the crediting (3)
    // follows both. The condition of 01.07. and the payment of 01.08. lie after 30.06.2020 and are
    // dropped, while the crediting on the closing date itself stays.
    DateienMischen("Z", "K", "T", "L", Datum{30, 6, 2020});
    const auto s = Sätze("L");
    std::vector<std::pair<int, std::string>> folge;
    for (const auto& x : s) folge.push_back({x.Satzart, x.Datum});
    const std::vector<std::pair<int, std::string>> erwartet = {
        {2, "01.02.2020"}, {1, "01.02.2020"}, {2, "31.03.2020"}, {1, "31.03.2020"}, {3, "31.03.2020"},
        {3, "30.06.2020"}};
    EXPECT_EQ(folge, erwartet) << "records after the closing date stay out";
    EXPECT_EQ(Beschnitten(s[1].Vorgang), "p1") << "records are copied unchanged";

    // A date that is none fails before the statement file is touched.
    const std::string statement = DateiInhalt("L");
    // The valid first payment shows that a later bad date is enough to stop the merge before it
    // writes.
    Schreiben("Z", {Zahlungssatz("01.02.2020", 1, ""), Zahlungssatz("5", 1, "")});
    EXPECT_THROW(DateienMischen("Z", "K", "T", "L", Datum{30, 6, 2020}), Laufzeitfehler);
    EXPECT_EQ(DateiInhalt("L"), statement);
}

}  // namespace
}  // namespace voru::test
