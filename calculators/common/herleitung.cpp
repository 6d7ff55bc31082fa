#include "calculators/common/herleitung.h"

#include <cmath>
#include <vector>

#include "calculators/common/zahlungsdaten.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

namespace voru {

namespace {
const char* const kGeldmaske = "###,#0.00";
}  // namespace

void HerleitungKopf(Tabelle& grid, const Herleitungsbreiten& breiten, const std::string& Effektivzinstext) {
    grid.Clear();
    grid.Visible(true);
    grid.Rows(1);
    grid.Cols(6);
    grid.RowHeight(0, 500);
    for (int s = 0; s < 6; ++s) grid.ColWidth(s, breiten.Spalten[static_cast<std::size_t>(s)]);
    grid.FillStyle(Füllart::Wiederholen);
    grid.Row(0);
    grid.Col(0);
    grid.ColSel(5);
    grid.CellAlignment(Ausrichtung::MitteMitte);
    grid.WordWrap(true);
    const std::string köpfe[] = {"Datum",
                                 "Betrag",
                                 "Faktor " + Beschneiden(Effektivzinstext) + " %",
                                 "Vermögensendwert",
                                 "kumulierter Vermögensendwert",
                                 "kumulierte Zahlungen"};
    for (int s = 0; s < 6; ++s) grid.TextMatrix(0, s, köpfe[s]);
    grid.Width(breiten.Breite);
}

long HerleitungZeilen(Tabelle& grid) {
    Satzdatei datei(kVendwertberechnung, Wertsatz::kLänge);
    const long n = datei.Anzahl();
    std::vector<Wertsatz> sätze;
    sätze.reserve(static_cast<std::size_t>(n));
    for (long k = 1; k <= n; ++k) sätze.push_back(WertsatzLesen(datei, k));
    datei.Schließen();
    // A value beyond the money range (or no number) is an overflow before any
    // row is shown, so that no derivation stops half-way or shows "Inf".
    for (const Wertsatz& w : sätze) {
        for (const double wert : {w.Betrag, w.Wert, w.KumWert, w.KumZahlungen}) Geldbetrag(wert);
        if (!std::isfinite(w.Faktor)) Fehler(Fehlerart::Überlauf, "Überlauf: Faktor");
    }
    grid.Rows(static_cast<int>(n) + 1);
    grid.Cols(6);
    for (long k = 1; k <= n; ++k) {
        const Wertsatz& w = sätze[static_cast<std::size_t>(k - 1)];
        const int zeile = static_cast<int>(k);
        grid.Row(zeile);
        grid.Col(0);
        grid.ColSel(5);
        grid.CellAlignment(Ausrichtung::RechtsMitte);
        grid.TextMatrix(zeile, 0, w.Datum);
        grid.TextMatrix(zeile, 1, Formatieren(w.Betrag, kGeldmaske));
        grid.TextMatrix(zeile, 2, ZahlText(w.Faktor));
        grid.TextMatrix(zeile, 3, Formatieren(w.Wert, kGeldmaske));
        grid.TextMatrix(zeile, 4, Formatieren(w.KumWert, kGeldmaske));
        grid.TextMatrix(zeile, 5, Formatieren(w.KumZahlungen, kGeldmaske));
    }
    return n;
}

}  // namespace voru
