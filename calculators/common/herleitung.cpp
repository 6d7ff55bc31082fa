#include "calculators/common/herleitung.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calculators/common/zahlungsdaten.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

namespace voru {

namespace {
const char* const kGeldmaske = "###,#0.00";

// The text of an amount, kept for the next row: a series of equal
// instalments formats its amount once. Equal means the same bits.
class Betragstext {
public:
    const std::string& operator()(double betrag) {
        const auto bits = std::bit_cast<std::uint64_t>(betrag);
        if (!gesetzt_ || bits != bits_) {
            text_ = Formatieren(betrag, kGeldmaske);
            bits_ = bits;
            gesetzt_ = true;
        }
        return text_;
    }

private:
    std::string text_;
    std::uint64_t bits_ = 0;
    bool gesetzt_ = false;
};
}  // namespace

void HerleitungKopf(Tabelle& grid, const Herleitungsbreiten& breiten, const std::string& Effektivzinstext) {
    // Down to the caption row first: the cells it drops need no emptying.
    grid.Rows(1);
    grid.Clear();
    grid.Visible(true);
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
    Betragstext betragstext;
    for (long k = 1; k <= n; ++k) {
        const Wertsatz& w = sätze[static_cast<std::size_t>(k - 1)];
        const int zeile = static_cast<int>(k);
        grid.TextMatrix(zeile, 0, w.Datum);
        grid.TextMatrix(zeile, 1, betragstext(w.Betrag));
        grid.TextMatrix(zeile, 2, ZahlText(w.Faktor));
        grid.TextMatrix(zeile, 3, Formatieren(w.Wert, kGeldmaske));
        grid.TextMatrix(zeile, 4, Formatieren(w.KumWert, kGeldmaske));
        grid.TextMatrix(zeile, 5, Formatieren(w.KumZahlungen, kGeldmaske));
    }
    if (n > 0) {
        // Every row right-aligned in one range, and the current cell left on
        // the last row as a row at a time leaves it.
        grid.Row(1);
        grid.Col(0);
        grid.RowSel(static_cast<int>(n));
        grid.ColSel(5);
        grid.CellAlignment(Ausrichtung::RechtsMitte);
        grid.Row(static_cast<int>(n));
        grid.Col(0);
        grid.ColSel(5);
    }
    return n;
}

}  // namespace voru
