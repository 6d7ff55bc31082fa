#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/eingabe.h"

using namespace voru;

namespace {

enum class Filter { Datum, Betrag, Ganzzahl, Dezimal, EnterTab };

struct Fall {
    Filter filter;
    std::int16_t getipptVorher;
    std::string text;
    std::int16_t taste;
    std::int16_t erwartet;  // key code after the filter, 0 = swallowed
    bool zumEnde;
    bool nächstesFeld;
    std::int16_t getipptNachher;
};

const char* Name(Filter f) {
    switch (f) {
        case Filter::Datum: return "DatumEingabe";
        case Filter::Betrag: return "BetragEingabe";
        case Filter::Ganzzahl: return "GanzzahlEingabe";
        case Filter::Dezimal: return "DezimalEingabe";
        case Filter::EnterTab: return "EnterTab";
    }
    return "?";
}

void Prüfen(const std::vector<Fall>& fälle) {
    for (const auto& f : fälle) {
        Getippt = f.getipptVorher;
        std::int16_t taste = f.taste;
        Folgeaktion folge;
        switch (f.filter) {
            case Filter::Datum: folge = DatumEingabe(taste, f.text); break;
            case Filter::Betrag: folge = BetragEingabe(taste, f.text); break;
            case Filter::Ganzzahl: folge = GanzzahlEingabe(taste, f.text); break;
            case Filter::Dezimal: folge = DezimalEingabe(taste, f.text); break;
            case Filter::EnterTab: folge = EnterTab(taste); break;
        }
        const std::string fall = std::string(Name(f.filter)) + " Getippt " +
                                 std::to_string(f.getipptVorher) + ", Text \"" + f.text +
                                 "\", Taste " + std::to_string(f.taste);
        EXPECT_EQ(taste, f.erwartet) << fall;
        EXPECT_EQ(folge.ZumEnde, f.zumEnde) << fall;
        EXPECT_EQ(folge.NächstesFeld, f.nächstesFeld) << fall;
        EXPECT_EQ(Getippt, f.getipptNachher) << fall;
    }
    Getippt = 0;
}

constexpr std::int16_t BS = 8, CR = 13, STRG_C = 3, STRG_V = 22;
const std::string kElf = "01.01.20071";  // longer than a date

}  // namespace

TEST(DatumEingabe, ZiffernUndPunkte) {
    const auto D = Filter::Datum;
    Prüfen({
        // The short forms can be typed.
        {D, 1, "", '1', '1', true, false, 1},
        {D, 1, "1", '.', '.', true, false, 1},
        {D, 1, "1.1", '.', '.', true, false, 1},
        {D, 1, "01.01", '.', '.', true, false, 1},
        {D, 1, "01.01.200", '7', '7', true, false, 1},  // the tenth character
        {D, 1, "01010", '7', '7', true, false, 1},
        // A dot first, a dot after a dot, a third dot, an eleventh character.
        {D, 1, "", '.', 0, true, false, 1},
        {D, 1, "01.", '.', 0, true, false, 1},
        {D, 1, "01.01.", '.', 0, true, false, 1},
        {D, 1, "01.01.07", '.', 0, true, false, 1},
        {D, 1, "01.01.2007", '1', 0, true, false, 1},
        {D, 1, "0101200711", '.', 0, true, false, 1},
        // A one-character text takes the dot whatever the character is.
        {D, 1, ".", '.', '.', true, false, 1},
        // Everything else is swallowed; the caret still moves to the end.
        {D, 1, "1", 'a', 0, true, false, 1},
        {D, 1, "1", ',', 0, true, false, 1},
        {D, 1, "1", ' ', 0, true, false, 1},
        {D, 1, "1", '-', 0, true, false, 1},
        {D, 1, "1", STRG_C, 0, true, false, 1},
        {D, 1, "1", STRG_V, 0, true, false, 1},
        // Backspace passes even at full length; Enter moves on.
        {D, 1, "01.01.2007", BS, BS, true, false, 1},
        {D, 0, "", BS, BS, true, false, 1},
        {D, 1, "01.01.2007", CR, 0, true, true, 1},
        {D, 1, "", CR, 0, true, true, 1},
        // Characters count, not bytes: ten characters of which one is two bytes.
        {D, 1, "01.01.200\u00e9", BS, BS, true, false, 1},
        {D, 1, "01.01.20\u00e9", '7', '7', true, false, 1},
    });
}

TEST(DatumEingabe, AusgewählterTextZähltAlsLeer) {
    const auto D = Filter::Datum;
    Prüfen({
        // The first key replaces the selected text, even a full date.
        {D, 0, "01.01.2007", '5', '5', true, false, 1},
        {D, 0, "01.01.2007", '.', 0, true, false, 1},
        // Even a text too long for a date is judged as empty while selected.
        {D, 0, kElf, '5', '5', true, false, 1},
        {D, 0, kElf, CR, 0, true, true, 1},
    });
}

TEST(DatumEingabe, ZuLangerTextNimmtNichtsAn) {
    const auto D = Filter::Datum;
    Prüfen({
        {D, 1, kElf, '5', 0, true, false, 1},
        {D, 1, kElf, BS, 0, true, false, 1},
        {D, 1, kElf, CR, 0, true, false, 1},  // no move to the next field either
        {D, 1, kElf, '.', 0, true, false, 1},
    });
}

TEST(BetragEingabe, VorzeichenKommaEnter) {
    const auto B = Filter::Betrag;
    Prüfen({
        // Minus: into a selected or empty text only.
        {B, 0, "1234,56", '-', '-', false, false, 1},
        {B, 1, "", '-', '-', false, false, 1},
        {B, 1, "1", '-', 0, false, false, 1},
        {B, 1, "-", '-', 0, false, false, 1},
        // Plus never.
        {B, 0, "", '+', 0, false, false, 1},
        {B, 1, "5", '+', 0, false, false, 1},
        // Comma: judged on the whole text, even while it is selected.
        {B, 1, "", ',', 0, false, false, 1},
        {B, 1, "12", ',', ',', false, false, 1},
        {B, 1, "1,5", ',', 0, false, false, 1},
        {B, 0, "1,5", ',', 0, false, false, 1},
        {B, 0, "15", ',', ',', false, false, 1},
        {B, 0, "", ',', 0, false, false, 1},
        {B, 1, "-", ',', ',', false, false, 1},
        // Digits and Backspace pass; the dot and letters do not.
        {B, 1, "12", '7', '7', false, false, 1},
        {B, 1, "12", BS, BS, false, false, 1},
        {B, 1, "12", '.', 0, false, false, 1},
        {B, 1, "12", 'x', 0, false, false, 1},
        // Enter moves on, except from a sign or comma alone.
        {B, 1, "12,5", CR, 0, false, true, 1},
        {B, 1, "", CR, 0, false, true, 1},
        {B, 1, "-", CR, 0, false, false, 1},
        {B, 1, ",", CR, 0, false, false, 1},
        {B, 1, "-,", CR, 0, false, false, 1},
        {B, 0, "-", CR, 0, false, false, 1},
        {B, 1, "-1", CR, 0, false, true, 1},
    });
}

TEST(GanzzahlUndDezimalEingabe, OhneLängengrenzeUndOhneGetippt) {
    const auto G = Filter::Ganzzahl, Z = Filter::Dezimal, E = Filter::EnterTab;
    const std::string lang(40, '9');
    Prüfen({
        {G, 0, "", '5', '5', false, false, 0},
        {G, 1, lang, '5', '5', false, false, 1},
        {G, 0, "12", BS, BS, false, false, 0},
        {G, 0, "12", ',', 0, false, false, 0},
        {G, 0, "12", '-', 0, false, false, 0},
        {G, 0, "12", '.', 0, false, false, 0},
        {G, 0, "", CR, 0, false, true, 0},
        {Z, 0, "", ',', 0, false, false, 0},
        {Z, 1, "5", ',', ',', false, false, 1},
        {Z, 0, "5,1", ',', 0, false, false, 0},
        {Z, 0, lang, '1', '1', false, false, 0},
        {Z, 0, "5", '-', 0, false, false, 0},
        {Z, 0, "5", '+', 0, false, false, 0},
        {Z, 0, "5", '.', 0, false, false, 0},
        {Z, 0, "5", ' ', 0, false, false, 0},
        {Z, 0, "5", 'a', 0, false, false, 0},
        {Z, 0, "5", BS, BS, false, false, 0},
        {Z, 0, "", CR, 0, false, true, 0},
        {E, 0, "", CR, 0, false, true, 0},
        {E, 1, "", 'a', 'a', false, false, 1},
        {E, 0, "", '-', '-', false, false, 0},
        {E, 0, "", BS, BS, false, false, 0},
    });
}
