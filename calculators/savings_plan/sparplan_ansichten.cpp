// The four views of the statement on the results page: "Kurzform" with the
// payment total and the final balance, and three detail views. Each reads
// the whole statement file afresh and writes one grid row per record; what a
// window changes (grid width, how credited interest is written) is data of
// its description.

#include <algorithm>

#include "calculators/common/fehlerfalle.h"
#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/satzdatei.h"

namespace voru {

namespace {

// Base widths of the grid in twips: "Kurzform", then the detail views.
constexpr int kKurzformbreite = 7400;
constexpr int kDetailbreite = 8900;
constexpr int kTwipsProPixel = 15;

}  // namespace

Ansichtswerte Ansichtswerte::Suchfenster() {
    Ansichtswerte a;
    a.Rasterzugabe = 20;
    a.Gutschrift[2] = Gutschriftform::Allgemein;
    a.Gutschrift[3] = Gutschriftform::Allgemein;
    a.Detail3Breiten = {0.6, 1.1, 0.6, 0.6, 0.8, 0.6, 0.6, 0.8, 0.8, 0.8, 0.5, 0.8, 0.8, 0.8, 1.1};
    return a;
}

std::vector<Eingabenzeile>::iterator Eingabenzeilezu(std::vector<Eingabenzeile>& liste, Feld quelle) {
    return std::find_if(liste.begin(), liste.end(),
                        [quelle](const Eingabenzeile& z) { return z.Wert == Eingabenwert::Feld && z.Quelle == quelle; });
}

void Sparplanfenster::Combo6_Click() {
    const int ansicht = Combo6.ListIndex();
    if (ansicht < 0 || ansicht > 3) return;
    Grid.Clear();
    Geschützt([&] { Detailansicht(ansicht); });
}

void Sparplanfenster::Lösungsanzeige2() { Detailansicht(0); }
void Sparplanfenster::Lösungsanzeige() { Detailansicht(1); }
void Sparplanfenster::Lösungsanzeige3() { Detailansicht(2); }
void Sparplanfenster::Lösungsanzeige4() { Detailansicht(3); }

void Sparplanfenster::Detailansicht(int ansicht) {
    const bool kurzform = ansicht == 0;
    const std::vector<Staffelspalte> spalten =
        kurzform ? Kurzformspalten("") : Detailspalten(ansicht, art_.Ansichten.Gutschrift[ansicht], "");
    const int anzahl = static_cast<int>(spalten.size());
    const Tabelle::Füllung füllung(Grid);
    if (kurzform) {
        Grid.Clear();
        Zahlungssumme = 0;
    }
    Grid.Visible(true);
    Satzdatei datei(art_.Dateien.Lösung, Staffelsatz::kLänge);
    const long n = datei.Anzahl();
    Staffelzeilen = static_cast<std::int16_t>(n);

    Grid.Rows(static_cast<int>(n) + 1);
    Grid.Cols(anzahl);
    Grid.FillStyle(Füllart::Wiederholen);
    Grid.RowHeight(0, 500);
    Grid.WordWrap(true);
    for (int s = 0; s < anzahl; ++s) Grid.ColWidth(s, Staffelspaltenbreite(s));
    Grid.Width((kurzform ? kKurzformbreite : kDetailbreite) + art_.Ansichten.Rasterzugabe * kTwipsProPixel);

    ZeileAusrichten(Grid, 0, Ausrichtung::MitteMitte);
    for (int s = 0; s < anzahl; ++s) Grid.TextMatrix(0, s, spalten[static_cast<std::size_t>(s)].Kopf);

    int zeile = 0;
    for (long r = 1; r <= n; ++r) {
        Staffelsatz satz = StaffelsatzLesen(datei, r);
        if (satz.Satzart == kSatzartZahlung && !art_.Ansichten.Zahlungstext.empty())
            satz.Vorgang = art_.Ansichten.Zahlungstext;
        // A hidden condition record leaves its row empty at the end of the grid.
        if (kurzform && art_.KurzformOhneKonditionen && satz.Satzart == kSatzartKonditionen) continue;
        ++zeile;
        ZeileAusrichten(Grid, zeile, Ausrichtung::RechtsMitte);
        for (int s = 0; s < anzahl; ++s)
            Grid.TextMatrix(zeile, s, spalten[static_cast<std::size_t>(s)].Inhalt(satz));
        if (kurzform) {
            Zahlungssumme += satz.Betrag;
            Endstand = satz.Kontostand;
        }
    }
    datei.Schließen();
    if (art_.NachAnsicht) art_.NachAnsicht(*this, ansicht);
}

}  // namespace voru
