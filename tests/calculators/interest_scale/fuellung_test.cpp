// The lists of the window that are filled from a file or a statement fill in
// one insertion, never line by line.

#include <functional>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "engines/datum.h"
#include "hilfe/modellsignale.h"

namespace voru::test {
namespace {

using FüllungTest = ZinsstaffelTest;

// Thirty monthly conditions go into the rate file and from there into a computed statement, so the
// list read from the file and the list printed from the statement can be checked by one loop. Each
// list is refilled while a signal counter watches its model, and the rows are then matched to the
// conditions by their first ten characters, the date.
TEST_F(FüllungTest, ListenAusDateiUndStaffelInEinemZug) {
    Form48000& f = Laden();
    SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("15.01.2020", 1000, ""), Zahlungssatz("15.03.2021", -300, "")});
    std::vector<Staffelsatz> bedingungen;
    // The last condition, i = 29, starts on 01.06.2022, so all thirty lie before the closing date
    // 30.06.2022. Its credit rate is 2.5 + 0.25 × 29 = 9.75.
    for (int i = 0; i < 30; ++i) {
        Staffelsatz k = Staffelzeile(kSatzartKonditionen, DatumText(MonateAddieren({1, 1, 2020}, i)), 0, 0);
        k.Guthabenzins1 = 2.5f + 0.25f * static_cast<float>(i);
        k.Kreditzins1 = 10;
        k.BasisZinssatz2 = 2;
        bedingungen.push_back(k);
    }
    SätzeAnhängen(kZinsdatei, bedingungen);
    f.Kontodatum.Text("30.06.2022");
    // The report case prints this statement, so the run has to succeed before the fills start.
    f.TabStrip1.Auswählen(4);
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();

    struct Fall {
        const char* Name;
        Listenfeld& Liste;
        std::function<void()> Füllen;
        int Zeilen;  // the lines the fill leaves, when known
        // In the report nine other lines come first, hence index 9.
        int Bedingung;  // the line of the first condition
    };
    const std::vector<Fall> fälle = {
        {"rate conditions", f.List2,
         [&] {
             f.List2.Clear();
             f.NeuSchreiben2();
         },
         30, 0},
        {"text report", f.List3, [&] { f.Drucken.Klicken(); }, 0, 9},
    };
    for (const Fall& fall : fälle) {
        // The counter must be attached before the fill, or the insertion goes unseen.
        const Modellsignale signale(*fall.Liste.model());
        fall.Füllen();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << fall.Name << ": " << anzeige_.Texte().front();
        EXPECT_EQ(signale.Einzelmeldungen, 1) << fall.Name << ": one insertion of all lines";
        if (fall.Zeilen > 0) {
            EXPECT_EQ(fall.Liste.ListCount(), fall.Zeilen) << fall.Name;
        }
        // The loop below reads thirty rows from this index, so a shorter list has to stop the
        // test.
        ASSERT_GE(fall.Liste.ListCount(), fall.Bedingung + 30) << fall.Name;
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(fall.Liste.List(fall.Bedingung + i).substr(0, 10), DatumText(MonateAddieren({1, 1, 2020}, i)))
                << fall.Name << ", condition " << i;
    }
}

}  // namespace
}  // namespace voru::test
