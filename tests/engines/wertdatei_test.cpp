/*
 * Pins the byte layout of two kinds of slot file by writing through their classes, comparing the
 * raw bytes and reading them back. Slots count from 1, so slot n starts at (n - 1) times the slot
 * length. A value slot holds a two-byte tag and then either a two-byte integer or a two-byte
 * length with Windows-1252 text; a name slot has the length and text without a tag. Files are
 * written in an inner scope so that they are closed before their bytes are examined. Damaged,
 * truncated and random contents have to read as empty values instead of failing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engines/laufzeit.h"
#include "engines/wertdatei.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {

// Takes int values so that bytes such as 0xFF can be listed without a narrowing error, and appends
// them one by one so that zero bytes stay in the string.
std::string Bytes(std::initializer_list<int> werte) {
    std::string s;
    for (int w : werte) s += static_cast<char>(w);
    return s;
}

// Pads with zero bytes up to the slot length. Content longer than that is cut, which the random
// test relies on when it passes 124 bytes for a slot of 100.
std::string Schlitz(const std::string& inhalt, std::size_t länge) {
    std::string s = inhalt;
    s.resize(länge, '\0');
    return s;
}

}  // namespace

TEST_F(ArbeitsordnerTest, WertdateiSchlitzFürSchlitz) {
    {
        Einstellungsdatei datei("Vendwert", 100);
        EXPECT_TRUE(datei.Schreiben(1, Wert("1.234,50")));
        EXPECT_TRUE(datei.Schreiben(2, Wert(std::int16_t{0})));
        EXPECT_TRUE(datei.Schreiben(3, Wert("")));
        EXPECT_TRUE(datei.Schreiben(5, Wert("Zinsänderung €")));
        EXPECT_TRUE(datei.Schreiben(7, Wert(std::int16_t{-3})));
    }
    const std::string inhalt = test::DateiInhalt("Vendwert");
    // The highest slot written is 7, so 7 times 100 bytes: the last slot is padded to its full
    // length too.
    ASSERT_EQ(inhalt.size(), 700u);
    // Tag 8 marks a text and the next two bytes give its length, low byte first. "1.234,50" has 8
    // characters, hence 8, 0, 8, 0.
    EXPECT_EQ(inhalt.substr(0, 100), Schlitz(Bytes({8, 0, 8, 0}) + "1.234,50", 100));
    // An integer 0 differs from a slot never written only by its tag 2. In the same way the empty
    // text in slot 3 is told apart by its tag 8.
    EXPECT_EQ(inhalt.substr(100, 100), Schlitz(Bytes({2, 0, 0, 0}), 100));
    EXPECT_EQ(inhalt.substr(200, 100), Schlitz(Bytes({8, 0, 0, 0}), 100));
    EXPECT_EQ(inhalt.substr(300, 100), std::string(100, '\0'));  // never written
    // The length counts stored characters, not UTF-8 bytes: the text takes 17 bytes in UTF-8 but
    // 14 in the file, where ä is the single byte E4 and € the single byte 80.
    EXPECT_EQ(inhalt.substr(400, 100),
              Schlitz(Bytes({8, 0, 14, 0}) + "Zins" + Bytes({0xE4}) + "nderung " + Bytes({0x80}), 100));
    // -3 in 16-bit two's complement is 0xFFFD, stored low byte first as FD FF.
    EXPECT_EQ(inhalt.substr(600, 100), Schlitz(Bytes({2, 0, 0xFD, 0xFF}), 100));

    Einstellungsdatei datei("Vendwert", 100);
    EXPECT_EQ(datei.Lesen(1), Wert("1.234,50"));
    EXPECT_EQ(datei.Lesen(2), Wert(std::int16_t{0}));
    EXPECT_EQ(datei.Lesen(2).Text(), "0");  // a stored 0 comes back as the text 0
    EXPECT_EQ(datei.Lesen(3), Wert(""));
    EXPECT_TRUE(datei.Lesen(3).IstText());
    // Slot 4 was skipped and holds zero bytes. Tag 0 reads as an empty value, which is not the
    // same as the empty text in slot 3.
    EXPECT_TRUE(datei.Lesen(4).IstLeer());
    EXPECT_EQ(datei.Lesen(5).Text(), "Zinsänderung €");
    EXPECT_TRUE(datei.Lesen(6).IstLeer());
    EXPECT_EQ(datei.Lesen(7).Ganzzahl(), -3);
    EXPECT_TRUE(datei.Lesen(8).IstLeer());  // beyond the end of the file
    EXPECT_TRUE(datei.Lesen(500).IstLeer());
    // Slot numbers below 1 are an error of the caller and throw, while numbers beyond the end of
    // the file just read as empty.
    EXPECT_THROW(datei.Lesen(0), Laufzeitfehler);
}

TEST_F(ArbeitsordnerTest, WertdateiNeuUndGeschlossen) {
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    {
        Mandantendatei datei("VEWertneu 1", 500);
        EXPECT_EQ(AnzahlOffenerDateien(), 1);
        EXPECT_TRUE(std::filesystem::exists("VEWertneu 1"));  // created empty when opened
        EXPECT_TRUE(datei.Lesen(1).IstLeer());
        // Closing by hand and leaving the scope are separate steps: the object stays counted, but
        // any access through it throws from here on.
        datei.Schließen();
        EXPECT_EQ(AnzahlOffenerDateien(), 1);  // registered until its scope ends
        EXPECT_THROW(datei.Lesen(1), Laufzeitfehler);
    }
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    // Reading slot 1 of the new file did not make it grow.
    EXPECT_EQ(test::DateiInhalt("VEWertneu 1"), "");
    {
        // All files the program has open are closed by the error trap.
        Mandantendatei datei("VEWertneu 1", 500);
        // Closes the file behind the back of the living object, so the write below has to notice
        // this and throw.
        AlleDateienSchließen();
        EXPECT_THROW(datei.Schreiben(1, Wert("x")), Laufzeitfehler);
    }
}

TEST_F(ArbeitsordnerTest, WertdateiÜberschreibtNurDenSchlitz) {
    {
        Wertdatei datei("Zinsverrechnung", 30);
        datei.Schreiben(1, Wert(std::int16_t{5}));
        datei.Schreiben(2, Wert("31.12.2007"));
        datei.Schreiben(3, Wert(std::int16_t{2}));
        datei.Schreiben(2, Wert("1"));  // a shorter text leaves no rest of the longer one
    }
    const std::string inhalt = test::DateiInhalt("Zinsverrechnung");
    // Slot 2 starts at byte 30. It held the ten characters of "31.12.2007" before, so the nine
    // bytes after "1" must be zero again.
    EXPECT_EQ(inhalt.substr(30, 30), Schlitz(Bytes({8, 0, 1, 0}) + "1", 30));
    Wertdatei datei("Zinsverrechnung", 30);
    EXPECT_EQ(datei.Lesen(1), Wert(std::int16_t{5}));
    EXPECT_EQ(datei.Lesen(2), Wert("1"));
    EXPECT_EQ(datei.Lesen(3), Wert(std::int16_t{2}));
}

// The image in memory writes the bytes the file would hold, keeps what lies
// beyond the slots written, and refuses what does not fit as the file does.
TEST_F(ArbeitsordnerTest, WertabbildSchreibtWieDieDatei) {
    test::SkriptAnzeige anzeige;
    // Slot 3 is left out to have a gap, and slot 5 gets an empty value, so that both writers must
    // treat these cases alike.
    const std::vector<std::pair<long, Wert>> werte = {
        {1, Wert("1.234,50")}, {2, Wert(std::int16_t{-3})}, {4, Wert("Zinsänderung €")}, {5, Wert()}};
    {
        Wertdatei datei("Datei", 40);
        // The highest slot is written first. The later writes to slots 1 to 5 then happen inside a
        // file of 280 bytes and must leave slot 7 as it is.
        datei.Schreiben(7, Wert("bleibt"));
        for (const auto& [slot, wert] : werte) datei.Schreiben(slot, wert);
    }
    // The image starts with 240 zero bytes for slots 1 to 6, followed by slot 7 taken from the
    // file, so it has the file's full length before anything is written to it.
    Wertabbild abbild("Abbild", 40, std::string(6 * 40, '\0') + test::DateiInhalt("Datei").substr(6 * 40));
    for (const auto& [slot, wert] : werte) EXPECT_TRUE(abbild.Schreiben(slot, wert)) << slot;
    EXPECT_EQ(abbild.Bytes(), test::DateiInhalt("Datei"));
    EXPECT_EQ(abbild.Lesen(7), Wert("bleibt"));
    EXPECT_EQ(abbild.Lesen(4).Text(), "Zinsänderung €");
    EXPECT_TRUE(abbild.Lesen(9).IstLeer());
    // A slot of 40 bytes less 4 for tag and length leaves 36 characters, so 37 are one too many.
    EXPECT_FALSE(abbild.Schreiben(3, Wert(std::string(37, 'x'))));
    EXPECT_EQ(abbild.Bytes(), test::DateiInhalt("Datei")) << "refused: nothing changed";
    ASSERT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Der Wert ist zu lang für die Datei \"Abbild\" und wird nicht gespeichert (höchstens 36 Zeichen).");
    Wertabbild neu("Neu", 40);
    EXPECT_TRUE(neu.Schreiben(2, Wert(std::int16_t{1})));
    // Writing slot 2 of an empty image fills slot 1 with zeros and pads slot 2, giving 80 bytes.
    EXPECT_EQ(neu.Bytes(), std::string(40, '\0') + Schlitz(Bytes({2, 0, 1, 0}), 40)) << "a new file grows to the slot";
}

TEST_F(ArbeitsordnerTest, ZuLangerWertWirdAbgelehnt) {
    test::SkriptAnzeige anzeige;
    {
        Einstellungsdatei datei("rate", 100);
        EXPECT_TRUE(datei.Schreiben(1, Wert(std::string(96, '9'))));  // 100 less tag and length
        EXPECT_TRUE(datei.Schreiben(2, Wert("alt")));
    }
    // Taken after the file is closed, as the reference for the refused writes that follow.
    const std::string vorher = test::DateiInhalt("rate");
    {
        Einstellungsdatei datei("rate", 100);
        EXPECT_FALSE(datei.Schreiben(2, Wert(std::string(97, '9'))));
        // Slot 3 lies beyond the end of the file. A refused write must not lengthen it, which the
        // comparison with the earlier bytes shows.
        EXPECT_FALSE(datei.Schreiben(3, Wert(std::string(200, 'x'))));
        EXPECT_EQ(datei.Lesen(2), Wert("alt"));
    }
    EXPECT_EQ(test::DateiInhalt("rate"), vorher);
    ASSERT_EQ(anzeige.Meldungen().size(), 2u);
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Der Wert ist zu lang für die Datei \"rate\" und wird nicht gespeichert (höchstens 96 "
              "Zeichen).");
    EXPECT_EQ(anzeige.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);

    // A slot too short for an integer.
    anzeige.Leeren();
    // An integer needs 4 bytes, two for the tag and two for the value, so it cannot fit in 3. The
    // refusal gives a message and leaves the file empty.
    Wertdatei klein("klein", 3);
    EXPECT_FALSE(klein.Schreiben(1, Wert(std::int16_t{1})));
    EXPECT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(test::DateiInhalt("klein"), "");
}

TEST_F(ArbeitsordnerTest, BeschädigteWertdateiLiestLeer) {
    std::string inhalt;
    inhalt += Schlitz(Bytes({8, 0, 200, 0}) + "abc", 100);   // length beyond the slot
    inhalt += Schlitz(Bytes({5, 0, 1, 2, 3, 4}), 100);        // a tag never written
    inhalt += Schlitz(Bytes({8, 0, 0xFF, 0xFF}), 100);        // length -1
    // The longest text the slot can hold, 4 + 96 = 100 bytes. It is the valid counterpart to the
    // length of 200 in slot 1 and must be read in full.
    inhalt += Schlitz(Bytes({8, 0, 96, 0}) + std::string(96, 'a'), 100);  // fills the slot
    inhalt += Schlitz(Bytes({2, 0, 7, 0}), 100);
    // The header promises ten characters but three follow. The slot has to read as empty, not as
    // the shortened text "abc".
    inhalt += Bytes({8, 0, 10, 0}) + "abc";                   // cut off by the end of the file
    test::DateiSchreiben("kaputt", inhalt);
    Wertdatei datei("kaputt", 100);
    EXPECT_TRUE(datei.Lesen(1).IstLeer());
    EXPECT_TRUE(datei.Lesen(2).IstLeer());
    EXPECT_TRUE(datei.Lesen(3).IstLeer());
    EXPECT_EQ(datei.Lesen(4).Text(), std::string(96, 'a'));
    EXPECT_EQ(datei.Lesen(5), Wert(std::int16_t{7}));
    EXPECT_TRUE(datei.Lesen(6).IstLeer());
    datei.Schließen();

    // A last slot written only as far as its value (no padding) is complete.
    test::DateiSchreiben("kurz", Schlitz("", 100) + Bytes({2, 0, 12, 0}));
    // Slot 2 consists of four bytes, just enough for tag and integer. What counts is whether the
    // value is complete, not whether the slot is.
    Wertdatei kurz("kurz", 100);
    EXPECT_EQ(kurz.Lesen(2), Wert(std::int16_t{12}));
    // The tag is whole but the second byte of the integer is missing, so the value must not be
    // taken as 12.
    test::DateiSchreiben("halb", Bytes({2, 0, 12}));
    Wertdatei halb("halb", 100);
    EXPECT_TRUE(halb.Lesen(1).IstLeer());
}

// An empty value converts to 0, but an empty text does not convert to an integer and throws, as do
// words and numbers outside 16 bits such as 40000, which exceeds 32767.
TEST(Wert, Umwandlungen) {
    EXPECT_EQ(Wert().Text(), "");
    EXPECT_EQ(Wert().Ganzzahl(), 0);
    EXPECT_TRUE(Wert().ZahlOderText().IstLeer());
    EXPECT_EQ(Wert(std::int16_t{12}).Text(), "12");
    EXPECT_EQ(Wert(std::int16_t{12}).ZahlOderText(), ZahlOderText(12));
    EXPECT_EQ(Wert("3").Ganzzahl(), 3);
    // The point groups thousands and the comma marks the decimals, so "1.234,5" is 1234.5.
    EXPECT_EQ(Wert("1.234,5").ZahlOderText().Zahl(), 1234.5);
    EXPECT_THROW(Wert("").Ganzzahl(), Laufzeitfehler);
    EXPECT_THROW(Wert("drei").Ganzzahl(), Laufzeitfehler);
    EXPECT_THROW(Wert("40000").Ganzzahl(), Laufzeitfehler);
    EXPECT_EQ(Wert(0), Wert(std::int16_t{0}));
    EXPECT_THROW(Wert(40000), Laufzeitfehler);
    // An empty input field becomes the integer 0 or the default passed in. Other input stays a
    // text: "5,5" is not turned into a number.
    EXPECT_EQ(Feldwert(""), Wert(0));
    EXPECT_EQ(Feldwert("", 10), Wert(10));
    EXPECT_EQ(Feldwert("5,5"), Wert("5,5"));
}

TEST_F(ArbeitsordnerTest, MandantenlisteSchlitzFürSchlitz) {
    {
        Mandantenliste liste("VEWertDatenneu");
        EXPECT_EQ(liste.Index(), 0);  // a new list: the first data set
        EXPECT_EQ(liste.Name(1), "");
        EXPECT_TRUE(liste.NameSchreiben(1, "Neu / unbenannt"));
        EXPECT_TRUE(liste.NameSchreiben(2, "Müller"));
        // The longest name that fits: 500 bytes less 2 for the length. The same length plus one is
        // refused below.
        EXPECT_TRUE(liste.NameSchreiben(100, std::string(498, 'n')));
        liste.IndexSchreiben(42);
    }
    const std::string inhalt = test::DateiInhalt("VEWertDatenneu");
    // The index sits in slot 101, behind the 100 names, so writing it extends the file to 50500
    // bytes whatever names are set.
    ASSERT_EQ(inhalt.size(), 101u * 500u);
    EXPECT_EQ(inhalt.substr(0, 500), Schlitz(Bytes({15, 0}) + "Neu / unbenannt", 500));
    EXPECT_EQ(inhalt.substr(500, 500), Schlitz(Bytes({6, 0}) + "M" + Bytes({0xFC}) + "ller", 500));
    EXPECT_EQ(inhalt.substr(1000, 500), std::string(500, '\0'));
    // 498 is 0x01F2, stored low byte first as F2 01.
    EXPECT_EQ(inhalt.substr(99 * 500, 2), Bytes({0xF2, 0x01}));
    EXPECT_EQ(inhalt.substr(100 * 500, 500), Schlitz(Bytes({42, 0}), 500));

    test::SkriptAnzeige anzeige;
    Mandantenliste liste("VEWertDatenneu");
    EXPECT_EQ(liste.Name(1), "Neu / unbenannt");
    EXPECT_EQ(liste.Name(2), "Müller");
    EXPECT_EQ(liste.Name(3), "");
    EXPECT_EQ(liste.Name(100), std::string(498, 'n'));
    EXPECT_EQ(liste.Index(), 42);
    EXPECT_FALSE(liste.NameSchreiben(3, std::string(499, 'n')));
    EXPECT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(liste.Name(3), "");
    EXPECT_THROW(liste.Name(101), Laufzeitfehler);  // slot 101 is the index
    EXPECT_THROW(liste.NameSchreiben(0, "x"), Laufzeitfehler);
    liste.Schließen();
    // The refused name and the two calls that threw have left the file byte for byte as it was.
    EXPECT_EQ(test::DateiInhalt("VEWertDatenneu"), inhalt);
}

TEST_F(ArbeitsordnerTest, MandantenlisteBeschädigt) {
    std::string inhalt = Schlitz(Bytes({0xFF, 0x01}) + "zu lang", 500);  // 511 characters
    // Zeros for slots 2 to 100, which puts the index at byte offset 50000.
    inhalt += std::string(99 * 500, '\0');
    // 5000 is 0x1388, stored as 88 13. An index outside the list falls back to 0, the first data
    // set, as do a negative and an incomplete one.
    inhalt += Bytes({0x88, 0x13});  // index 5000
    test::DateiSchreiben("liste", inhalt);
    {
        Mandantenliste liste("liste");
        EXPECT_EQ(liste.Name(1), "");
        EXPECT_EQ(liste.Index(), 0);
    }
    inhalt.replace(100 * 500, 2, Bytes({0xFF, 0xFF}));  // index -1
    test::DateiSchreiben("liste", inhalt);
    {
        Mandantenliste liste("liste");
        EXPECT_EQ(liste.Index(), 0);
    }
    test::DateiSchreiben("liste", inhalt.substr(0, 100 * 500 + 1));  // index cut off
    Mandantenliste liste("liste");
    EXPECT_EQ(liste.Index(), 0);
}

TEST_F(ArbeitsordnerTest, ZufälligeBytesStürzenNichtAb) {
    // The fixed seed gives the same sequence on each run, so a failing pass can be repeated.
    std::mt19937 zufall(20070101);
    const std::size_t längen[] = {1, 2, 3, 4, 5, 7, 30, 100, 300, 500};
    // Contents biased towards what the readers look at: plausible tags and lengths.
    auto byte = [&]() -> char {
        switch (zufall() % 8) {
            case 0: return 0;
            case 1: return 2;
            case 2: return 8;
            case 3: return static_cast<char>(0xFF);
            default: return static_cast<char>(zufall() & 0xFF);
        }
    };
    for (int durchlauf = 0; durchlauf < 3000; ++durchlauf) {
        std::string inhalt(zufall() % 1600, '\0');
        for (auto& c : inhalt) c = byte();
        if (durchlauf % 3 == 0) {
            // A well-formed file cut off at a random place.
            std::string gut;
            // The length runs from 0 to 119 while 96 characters fit, so some of these slots claim
            // more text than they can hold.
            for (int i = 0; i < 6; ++i)
                gut += Schlitz(Bytes({8, 0, static_cast<int>(zufall() % 120), 0}) + std::string(120, 'x'),
                               100);
            // The remainder by size + 1 lets the cut fall anywhere from 0 to 600, including the
            // empty and the complete file.
            inhalt = gut.substr(0, zufall() % (gut.size() + 1));
        }
        test::DateiSchreiben("zufall", inhalt);
        const std::size_t länge = längen[zufall() % std::size(längen)];
        {
            Wertdatei datei("zufall", länge);
            // Adding 2 covers a partial last slot and at least one beyond the end: 250 bytes at
            // length 100 give 4, where slot 3 is partial and slot 4 is outside. The limit of 120
            // in the loop bounds the work for very short slots.
            const long schlitze = static_cast<long>(inhalt.size() / länge) + 2;
            for (long n = 1; n <= schlitze && n <= 120; ++n) {
                const Wert w = datei.Lesen(n);
                // A text never reaches beyond its slot (at most 3 UTF-8 bytes a character).
                if (w.IstText()) {
                    ASSERT_LE(w.Text().size(), 3 * länge);
                }
            }
        }
        // The same bytes are also read as a name list, on every tenth pass because that takes a
        // read of each name slot.
        if (durchlauf % 10 == 0) {
            Mandantenliste liste("zufall");
            for (long n = 1; n <= Mandantenliste::kAnzahl; ++n) ASSERT_LE(liste.Name(n).size(), 3 * 500u);
            const auto index = liste.Index();
            ASSERT_TRUE(index >= 0 && index < Mandantenliste::kAnzahl);
        }
    }
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}
