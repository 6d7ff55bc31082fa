// The rate-change editor: 40 rows of a date and a rate, kept in date order,
// checked before every calculation, and the marker on the data page.

#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/eingabe.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

void Hinweis(const std::string& text) { Meldung(text, "OK", Schaltflächen::OK); }

bool Kurz(const Textfeld& feld) { return Zeichenanzahl(feld.Text()) < 3; }

}  // namespace

// Dates and rates are copied into two parallel lists, sorted together and written back, so each
// rate stays with its date. Rows count from 1 and the lists from 0, hence k = i - 1.
void Sparplanfenster::ZinsänderungenSortieren() {
    std::vector<std::string> daten, zinsen;
    for (int i = 1; i <= kZinsänderungszeilen; ++i) {
        daten.push_back(VoruWDAt[i]->Text());
        zinsen.push_back(Zinsbetrag[i]->Text());
    }
    voru::ZinsänderungenSortieren(daten, zinsen);
    for (int i = 1; i <= kZinsänderungszeilen; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // Only a text that differs is set, so rows already in place are not touched.
        if (VoruWDAt[i]->Text() != daten[k]) VoruWDAt[i]->Text(daten[k]);
        if (Zinsbetrag[i]->Text() != zinsen[k]) Zinsbetrag[i]->Text(zinsen[k]);
    }
    Zinsänderungsanzeige();
}

// The marker looks at the first row's rate alone, so it has to be refreshed after each sort or
// load.
void Sparplanfenster::Zinsänderungsanzeige() { Image1.Visible(!Zinsbetrag[1]->Text().empty()); }

// Sorting on entry brings in changes made in other rows before this one is edited.
void Sparplanfenster::VoruWDAt_GotFocus(int Index) {
    ZinsänderungenSortieren();
    // The sort may have put another row's date here: select what stands now.
    VoruWDAt[Index]->AllesMarkieren();
    Getippt = 0;
}

namespace {
// The first earlier row without a date stops a key in row Index.
int LeereZeileDavor(const std::array<Textfeld*, Sparplanfenster::kZinsänderungszeilen + 1>& daten, int Index) {
    // Rows count from 1, which leaves 0 free to mean that no gap was found; for row 1 the loop
    // does not run.
    for (int k = 1; k < Index; ++k)
        if (Kurz(*daten[k])) return k;
    return 0;
}
}  // namespace

// Setting KeyAscii to 0 swallows the key, and the focus moves to the gap, so the table is filled
// from the top without holes.
void Sparplanfenster::VoruWDAt_KeyPress(int Index, std::int16_t& KeyAscii) {
    if (const int leer = LeereZeileDavor(VoruWDAt, Index)) {
        KeyAscii = 0;
        Hinweis("Bitte zuerst die leeren Zeilen ausfüllen.");
        VoruWDAt[leer]->SetFocus();
    }
}

void Sparplanfenster::Zinsbetrag_KeyPress(int Index, std::int16_t& KeyAscii) {
    if (const int leer = LeereZeileDavor(VoruWDAt, Index)) {
        KeyAscii = 0;
        Hinweis("Bitte zuerst die leeren Zeilen ausfüllen.");
        VoruWDAt[leer]->SetFocus();
        return;
    }
    // The gap test covers only earlier rows; this row's own date is checked separately, so that a
    // rate is not typed before its date.
    if (Kurz(*VoruWDAt[Index])) {
        KeyAscii = 0;
        Hinweis("Geben Sie zuerst das Datum ein.");
        VoruWDAt[Index]->SetFocus();
        return;
    }
    // Sees the text as it stands before the key.
    Zinsänderungsanzeige();
}

void Sparplanfenster::Zinsbetrag_LostFocus(int /*Index*/) { ZinsänderungenSortieren(); }

// Berechnen calls this only after Eingabeprüfung has passed, so resetting Eingabefehler loses no
// earlier finding. Unreadable dates or rates raise an error, whereas missing ones are reported and
// set the flag.
void Sparplanfenster::ZinsänderungenPrüfen() {
    ZinsänderungenSortieren();
    Eingabefehler = 0;
    const auto start = DatumLesen(Anfdatum.Text());
    if (!start) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + Anfdatum.Text());
    const std::string erstes = VoruWDAt[1]->Text();
    // Comparing one row is enough, since the sort has put the earliest date first. A change on the
    // start day itself is refused, because the plan's own rate applies from there.
    if (Zeichenanzahl(erstes) > 3) {
        const auto d = DatumLesen(erstes);
        if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + erstes);
        if (Tageszahl(*d) <= Tageszahl(*start)) {
            Frame.NachVorn(6);
            Hinweis("Weitere Zinssätze müssen nach dem Anfangsatum " + Anfdatum.Text() + " liegen.");
            VoruWDAt[1]->SetFocus();
            Eingabefehler = 1;
            return;
        }
    }
    for (int i = 1; i <= kZinsänderungszeilen; ++i) {
        if (Kurz(*VoruWDAt[i])) {
            // A rate without a date is dropped.
            VoruWDAt[i]->Text("");
            Zinsbetrag[i]->Text("");
            continue;
        }
        const std::string zins = Zinsbetrag[i]->Text();
        // An empty rate and a rate of zero count alike as missing, so a change to 0 percent cannot
        // be entered.
        bool fehlt = zins.empty();
        if (!fehlt) {
            const auto wert = ZahlLesen(zins);
            if (!wert) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + zins);
            fehlt = *wert == 0;
        }
        if (fehlt) {
            // The editor page comes to the front before the focus is set, so the user sees the row
            // that needs the rate.
            Frame.NachVorn(6);
            Hinweis("Geben Sie den Zinsbetrag ein");
            Zinsbetrag[i]->SetFocus();
            Eingabefehler = 1;
            return;
        }
    }
}

}  // namespace voru
