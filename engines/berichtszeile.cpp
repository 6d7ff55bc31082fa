#include "engines/berichtszeile.h"

#include <exception>

#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

const char* const kDatumsformatText =
    "Prüfen Sie bitte die Einstellung der Systemzeit auf Ihrem PC "
    "(Systemsteuerung/Ländereinstellungen/Datum). Zulässig sind nur die Formate tt.mm.jj oder "
    "tt.mm.jjjj  bzw.  t.m.jj  und  t.m.jjjj. Achten Sie auch bitte darauf, dass der ´.´ als "
    "Trennzeichenvorgabe beim Datum eingestellt ist.";

void DatumsformatPrüfen() { DatumsformatPrüfen(DatumLesen); }

void DatumsformatPrüfen(const std::function<std::optional<Datum>(std::string_view)>& Datumsleser) {
    bool lesbar = false;
    try {
        lesbar = Datumsleser && Datumsleser("29.01.2000").has_value();
    } catch (const std::exception&) {
        lesbar = false;
    }
    if (!lesbar) Meldung(kDatumsformatText, "OK", Schaltflächen::OK);
}

namespace {

// Blanks that pad a text of the given length to a width; a text wider than
// the width is an invalid call, as a negative count of blanks is.
std::string Auffüllung(std::int16_t breite, std::size_t länge) {
    if (breite < 0 || länge > static_cast<std::size_t>(breite))
        Fehler(Fehlerart::UnzulässigerAufruf, "Unzulässiger Prozeduraufruf");
    return Leerzeichen(static_cast<std::size_t>(breite) - länge);
}

}  // namespace

void ZeileFormatieren(std::int16_t Labelbreite, std::int16_t Wertbreite, const std::string& Label,
                      std::string& Wert, std::int16_t Ausrichtung, std::int16_t Zahlenformat,
                      std::string& Zeile) {
    Zeile.clear();
    try {
        const bool mitPunkt = Wert.find('.') != std::string::npos;
        Zeile = Label + Auffüllung(Labelbreite, Zeichenanzahl(Label));
        if (Wert.empty()) Wert.assign(1, '0');  // assign, not = "0": GCC 12 reports a false -Wrestrict

        if (Zahlenformat == 1) {
            // A dot means the value was written with a decimal point; anything
            // else is a German number text.
            double zahl = 0;
            if (mitPunkt) {
                zahl = Val(Wert);
            } else {
                const auto gelesen = ZahlLesen(Wert);
                if (!gelesen) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
                zahl = *gelesen;
            }
            Wert = Formatieren(zahl, "###,0.00");
        } else if (Zahlenformat == 2) {
            // A text that is no number is shown as it stands.
            if (const auto gelesen = ZahlLesen(Wert)) Wert = Formatieren(*gelesen, "###0.00");
        }

        if (Ausrichtung == 1) {
            Zeile += Wert;
        } else if (Ausrichtung == 2) {
            Wert = Auffüllung(Wertbreite, Zeichenanzahl(Wert)) + Wert;
            Zeile += Wert;
        }
    } catch (const std::exception&) {
        // Quietly: the line keeps what was built so far.
    }
}

}  // namespace voru
