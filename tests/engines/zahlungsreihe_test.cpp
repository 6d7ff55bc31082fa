/*
 * Checks how statement records are turned into a file of cash flows. The tests write Staffelsatz
 * records, run the writer with or without a final value, and read the resulting flows back in file
 * order. Records of Satzart 1 become flows with the sign reversed, other kinds are passed over,
 * and the variant with a final value appends the balance of the last record. When a writer fails,
 * it must report once, close its files and leave no flow file behind. The first test fixes the
 * byte offsets within the records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlungsreihe.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {

// Fills the five fields these tests set; the others keep their defaults.
Staffelsatz Satz(std::int16_t art, const char* datum, const char* sortdatum, double betrag,
                 double kontostand) {
    Staffelsatz s;
    s.Satzart = art;
    s.Datum = datum;
    s.Sortdatum = sortdatum;
    s.Betrag = betrag;
    s.Kontostand = kontostand;
    return s;
}

void StaffelSchreiben(const char* datei, const std::vector<Staffelsatz>& sätze) {
    // Deleting first matters because the tests reuse the name: records left from a longer earlier
    // file would otherwise count as part of the statement.
    DateiLöschen(datei);
    Satzdatei d(datei, Staffelsatz::kLänge);
    for (std::size_t k = 0; k < sätze.size(); ++k)
        StaffelsatzSchreiben(d, static_cast<long>(k) + 1, sätze[k]);
}

std::vector<Zahlungsreihensatz> Flüsse() {
    // Reads the flow file through the record class, with records counted from 1, so a file of zero
    // length yields an empty vector.
    Satzdatei d(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    std::vector<Zahlungsreihensatz> f;
    for (long k = 1, n = d.Anzahl(); k <= n; ++k) f.push_back(ZahlungsreihensatzLesen(d, k));
    return f;
}

struct Erwartet {
    const char* Datum;
    std::int16_t Tag, Monat, Jahr;
    double Betrag;
    const char* Sortdatum;
};

void Vergleichen(const std::vector<Erwartet>& erwartet) {
    const auto f = Flüsse();
    // Stops before the loop when the counts differ, as the loop indexes both vectors. ASSERT
    // leaves this helper but not the calling test, which carries on after it.
    ASSERT_EQ(f.size(), erwartet.size());
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(f[k].Datum, erwartet[k].Datum) << "Fluss " << k + 1;
        EXPECT_EQ(f[k].Tag, erwartet[k].Tag) << "Fluss " << k + 1;
        EXPECT_EQ(f[k].Monat, erwartet[k].Monat) << "Fluss " << k + 1;
        EXPECT_EQ(f[k].Jahr, erwartet[k].Jahr) << "Fluss " << k + 1;
        EXPECT_DOUBLE_EQ(f[k].Betrag, erwartet[k].Betrag) << "Fluss " << k + 1;
        EXPECT_EQ(f[k].Sortdatum, erwartet[k].Sortdatum) << "Fluss " << k + 1;
    }
}

// Payments +1000 and +500 with conditions and crediting dates between them.
const std::vector<Staffelsatz> kKonto = {
    Satz(2, "01.01.2007", "20070101  ", 0, 0),
    Satz(1, "01.01.2007", "20070101  ", 1000, 1000),
    Satz(3, "30.06.2007", "20070630  ", 0, 1020),
    Satz(1, "01.07.2007", "20070701  ", 500, 1520),
    Satz(2, "01.10.2007", "20071001  ", 0, 1520),
    Satz(3, "31.12.2007", "", 0, 1540.12),
};

}  // namespace

// A flow record is 34 bytes: date 10, three 16-bit numbers at 10, 12 and 14, the amount at 16 and
// the sort date at 24. A change to these offsets would make existing files unreadable.
TEST_F(ArbeitsordnerTest, SatzlängenUndFelder) {
    Zahlungsreihensatz z{"01.02.2007", 1, 2, 2007, -12.5, "20070201"};
    char p[Zahlungsreihensatz::kLänge];
    z.Schreiben(p);
    std::int16_t jahr;
    double betrag;
    // The fields are copied out with memcpy because the packed offsets need not be aligned for
    // their types.
    std::memcpy(&jahr, p + 14, 2);
    std::memcpy(&betrag, p + 16, 8);
    EXPECT_EQ(jahr, 2007);
    EXPECT_EQ(betrag, -12.5);
    // The eight digits of the sort date are padded with two spaces to the field width of ten.
    EXPECT_EQ(std::string(p + 24, 10), "20070201  ");

    Wertsatz w{"01.01.2007", -1000, 1.1f, -1100, -1100, -1000};
    char q[Wertsatz::kLänge];
    w.Schreiben(q);
    float faktor;
    double kum;
    // The factor is a four-byte float right after the date and one double, 10 + 8 = 18. Comparing
    // with 1.1f and not 1.1 keeps the check exact.
    std::memcpy(&faktor, q + 18, 4);
    std::memcpy(&kum, q + 38, 8);
    EXPECT_EQ(faktor, 1.1f);
    EXPECT_EQ(kum, -1000);
    const Wertsatz zurück = Wertsatz::Lesen(q);
    EXPECT_EQ(zurück.Datum, "01.01.2007");
    EXPECT_EQ(zurück.KumWert, -1100);
}

TEST_F(ArbeitsordnerTest, LösungsreiheMitEndwertAusKontoauszug) {
    StaffelSchreiben("Lösungsdatei", kKonto);
    // An older, longer file must not survive.
    test::DateiSchreiben(kLösungszahlungsreihe, std::string(10 * 34, 'x'));
    test::SkriptAnzeige anzeige;
    LösungsreiheMitEndwert("Lösungsdatei");
    EXPECT_TRUE(anzeige.Meldungen().empty());
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // The payments 1000 and 500 come out as -1000 and -500, and the last record adds its balance
    // 1540.12 unchanged. Its own sort date is blank, so the expected 20071231 has to come from the
    // date text.
    Vergleichen({{"01.01.2007", 1, 1, 2007, -1000, "20070101  "},
                 {"01.07.2007", 1, 7, 2007, -500, "20070701  "},
                 {"31.12.2007", 31, 12, 2007, 1540.12, "20071231  "}});

    // Runs over the file of three flows just written, so the old final flow must be gone as well.
    LösungsreiheOhneEndwert("Lösungsdatei");
    Vergleichen({{"01.01.2007", 1, 1, 2007, -1000, "20070101  "},
                 {"01.07.2007", 1, 7, 2007, -500, "20070701  "}});
}

TEST_F(ArbeitsordnerTest, LösungsreiheSonderfälle) {
    // The last record is itself a payment: the final flow carries the same date.
    StaffelSchreiben("Lösungsdatei", {Satz(2, "01.01.2007", "20070101  ", 0, 0),
                                      Satz(1, "01.03.2007", "20070301  ", -200, -200)});
    // The payment of -200 turns into +200, while the balance of -200 is taken over as it stands:
    // the sign is reversed for payments only.
    LösungsreiheMitEndwert("Lösungsdatei");
    Vergleichen({{"01.03.2007", 1, 3, 2007, 200, "20070301  "},
                 {"01.03.2007", 1, 3, 2007, -200, "20070301  "}});  // debit balance: negative

    // Without payments only the final flow.
    StaffelSchreiben("Lösungsdatei", {Satz(2, "01.01.2007", "", 0, 0),
                                      Satz(3, "31.12.2007", "", 0, 0)});
    // The final flow is written even when its amount is 0.
    LösungsreiheMitEndwert("Lösungsdatei");
    Vergleichen({{"31.12.2007", 31, 12, 2007, 0, "20071231  "}});
}

TEST_F(ArbeitsordnerTest, LösungsreiheLeereDatei) {
    test::DateiSchreiben("Leer", "");
    {
        test::SkriptAnzeige anzeige;
        // With a final value the writer needs a last record, so an empty statement is an error.
        // Without one, the same input succeeds and gives a flow file of zero bytes.
        EXPECT_FALSE(LösungsreiheMitEndwert("Leer"));
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlermeldungText});
        EXPECT_FALSE(std::filesystem::exists(kLösungszahlungsreihe)) << "a failed writer leaves no flows";
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
    }
    {
        test::SkriptAnzeige anzeige;
        EXPECT_TRUE(LösungsreiheOhneEndwert("Leer"));
        EXPECT_TRUE(anzeige.Meldungen().empty());
        EXPECT_EQ(std::filesystem::file_size(kLösungszahlungsreihe), 0u);
    }
}

// A writer that fails part-way leaves no file, so that nothing values the
// first few flows as if they were the statement.
TEST_F(ArbeitsordnerTest, LösungsreiheUngültigesDatumLässtKeineTeilreihe) {
    // 30 February does not exist. The bad record stands after a valid payment and before another,
    // so the failure comes when a first flow has already been found.
    StaffelSchreiben("Lösungsdatei", {Satz(2, "01.01.2007", "", 0, 0),
                                      Satz(1, "01.02.2007", "20070201  ", 100, 100),
                                      Satz(1, "30.02.2007", "20070230  ", 100, 200),
                                      Satz(1, "01.04.2007", "20070401  ", 100, 300)});
    for (bool mitEndwert : {true, false}) {
        test::SkriptAnzeige anzeige;
        // An older flow file is put in place first, to show that a failed run removes it too and
        // does not leave stale flows to be read.
        test::DateiSchreiben(kLösungszahlungsreihe, std::string(3 * 34, 'x'));
        const bool gut = mitEndwert ? LösungsreiheMitEndwert("Lösungsdatei") : LösungsreiheOhneEndwert("Lösungsdatei");
        EXPECT_FALSE(gut);
        EXPECT_EQ(anzeige.Texte(), std::vector<std::string>{kFehlermeldungText});
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
        EXPECT_FALSE(std::filesystem::exists(kLösungszahlungsreihe)) << mitEndwert;
        // Neither the target name nor the same name with ".neu" may remain after the failure.
        EXPECT_FALSE(std::filesystem::exists(std::string(kLösungszahlungsreihe) + ".neu")) << mitEndwert;
    }
}

// A folder in place of the cash-flow file is a failure of the machine: the
// message names the file and why, not the input-error text.
TEST_F(ArbeitsordnerTest, LösungsreiheMeldetMaschinenfehlerMitDateiUndGrund) {
    StaffelSchreiben("Lösungsdatei", {Satz(1, "01.01.2007", "20070101  ", 1000, 1000)});
    // The subfolder makes the folder non-empty, so it cannot be cleared away by a simple remove.
    std::filesystem::create_directories(std::string(kLösungszahlungsreihe) + "/x");
    test::SkriptAnzeige anzeige;
    LösungsreiheMitEndwert("Lösungsdatei");
    ASSERT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Die Datei „Lösungszahlungsreihe“ kann nicht angelegt werden: An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(anzeige.Meldungen()[0].Titel, "Fehler");
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}
