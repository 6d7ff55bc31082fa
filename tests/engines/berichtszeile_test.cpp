#include <gtest/gtest.h>

#include <string>

#include "engines/berichtszeile.h"
#include "engines/windows1252.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

TEST(ZeileFormatieren, Zeilen) {
    struct Fall {
        std::int16_t breite1, breite2;
        std::string label, wert;
        std::int16_t ausrichtung, format;
        std::string zeile, wertDanach;
    };
    const Fall fälle[] = {
        // Label padded to 10, value right-aligned in 12: 22 characters.
        {10, 12, "Voru", "1234,5", 2, 1, "Voru      " "    1.234,50", "    1.234,50"},
        {10, 12, "Voru", "1234,5", 1, 1, "Voru      1.234,50", "1.234,50"},
        // A value with a dot is read with the dot as decimal point.
        {10, 12, "Voru", "1234.5", 1, 1, "Voru      1.234,50", "1.234,50"},
        {10, 12, "Voru", "x.y", 1, 1, "Voru      0,00", "0,00"},
        {10, 12, "Voru", "-1234567,891", 1, 1, "Voru      -1.234.567,89", "-1.234.567,89"},
        // Format 2 has no grouping; an empty value is 0.
        {10, 12, "Voru", "", 1, 2, "Voru      0,00", "0,00"},
        {10, 12, "Voru", "1234,5", 1, 2, "Voru      1234,50", "1234,50"},
        {10, 12, "Voru", "abc", 1, 2, "Voru      abc", "abc"},
        // Unformatted, right-aligned.
        {10, 6, "Voru", "abc", 2, 0, "Voru         abc", "   abc"},
        {10, 6, "Voru", "", 2, 0, "Voru           0", "     0"},
        // Any other alignment: only the padded label; the value is still formatted.
        {10, 12, "Voru", "5", 0, 1, "Voru      ", "5,00"},
        // Widths count characters, not bytes.
        {14, 5, "Zinsänderung", "5", 2, 0, "Zinsänderung      5", "    5"},
        // A value exactly as wide as its column.
        {4, 4, "Voru", "1,00", 2, 0, "Voru1,00", "1,00"},
    };
    test::SkriptAnzeige anzeige;
    for (const auto& f : fälle) {
        std::string wert = f.wert, zeile = "alt";
        ZeileFormatieren(f.breite1, f.breite2, f.label, wert, f.ausrichtung, f.format, zeile);
        EXPECT_EQ(zeile, f.zeile) << f.label << " / " << f.wert;
        EXPECT_EQ(wert, f.wertDanach) << f.label << " / " << f.wert;
    }
    EXPECT_EQ(Zeichenanzahl("Voru      " "    1.234,50"), 22u);
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(ZeileFormatieren, StilleFehlschläge) {
    test::SkriptAnzeige anzeige;
    struct Fall {
        std::int16_t breite1, breite2;
        std::string label, wert;
        std::int16_t ausrichtung, format;
        std::string zeile, wertDanach;
    };
    const Fall fälle[] = {
        // Label longer than its column: empty line, value untouched.
        {3, 12, "Voru", "1234,5", 2, 1, "", "1234,5"},
        {-1, 12, "", "1", 1, 0, "", "1"},
        // Formatted value wider than its column: the padded label, the value formatted.
        {10, 5, "Voru", "1234,5", 2, 1, "Voru      ", "1.234,50"},
        // Format 1, no dot, no number: the padded label, the value as it was.
        {10, 12, "Voru", "abc", 2, 1, "Voru      ", "abc"},
        {10, 12, "Voru", "12,3,4", 1, 1, "Voru      ", "12,3,4"},
    };
    for (const auto& f : fälle) {
        std::string wert = f.wert, zeile = "alt";
        ZeileFormatieren(f.breite1, f.breite2, f.label, wert, f.ausrichtung, f.format, zeile);
        EXPECT_EQ(zeile, f.zeile) << f.label << " / " << f.wert;
        EXPECT_EQ(wert, f.wertDanach) << f.label << " / " << f.wert;
    }
    EXPECT_TRUE(anzeige.Meldungen().empty());
}

TEST(DatumsformatPrüfen, MeldungNurWennDasDatumNichtGelesenWird) {
    {
        test::SkriptAnzeige anzeige;
        DatumsformatPrüfen();
        EXPECT_TRUE(anzeige.Meldungen().empty());
    }
    test::SkriptAnzeige anzeige;
    std::string gelesen;
    DatumsformatPrüfen([&](std::string_view text) -> std::optional<Datum> {
        gelesen = text;
        return std::nullopt;
    });
    EXPECT_EQ(gelesen, "29.01.2000");
    ASSERT_EQ(anzeige.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige.Meldungen()[0].Text,
              "Prüfen Sie bitte die Einstellung der Systemzeit auf Ihrem PC "
              "(Systemsteuerung/Ländereinstellungen/Datum). Zulässig sind nur die Formate tt.mm.jj "
              "oder tt.mm.jjjj  bzw.  t.m.jj  und  t.m.jjjj. Achten Sie auch bitte darauf, dass der "
              "´.´ als Trennzeichenvorgabe beim Datum eingestellt ist.");
    EXPECT_EQ(anzeige.Meldungen()[0].Titel, "OK");
    EXPECT_EQ(anzeige.Meldungen()[0].Knöpfe, Schaltflächen::OK);
}
