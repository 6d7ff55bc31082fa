// Date completion when a date field is left, and live formatting while a date
// is typed.

#include <algorithm>
#include <exception>

#include "engines/datum.h"
#include "engines/eingabe.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

const char* const kUngültigesDatumText =
    "Ungültiges Datum. Das Datum wird auf ein gültiges Datum gesetzt.";

namespace {

// Writes the field only when the text really changes: an unchanged text raises
// no change event.
void Setzen(Eingabefeld& feld, const std::string& neu) {
    if (feld.Text() != neu) feld.TextSetzen(neu);
}

// A text compared with a number: read in German format, or a type mismatch.
double AlsZahl(const std::string& text) {
    const auto zahl = ZahlLesen(text);
    if (!zahl) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *zahl;
}

}  // namespace

void DatumPrüfen(Eingabefeld& Feld, Eingabefeld& Feld2, std::int16_t Länge, bool& Cancel) {
    (void)Länge;  // always 10: the date text has one length only
    try {
        std::string t = Feld.Text();
        const auto punkte = std::count(t.begin(), t.end(), '.');
        bool gültig = true;
        bool prüfen = true;  // false: invalid at once, no further checks

        // Each completion step rewrites the field at once and goes on with what
        // the field then holds (its change event may have reworked it).
        auto übernehmen = [&](const std::string& neu) {
            Setzen(Feld, neu);
            t = Feld.Text();
        };

        if (punkte == 0) {
            std::string neu = t;
            const std::size_t n = Zeichenanzahl(t);
            if (n == 6)
                neu = Teil(t, 1, 2) + "." + Teil(t, 3, 2) + ".20" + Teil(t, 5, 2);
            else if (n == 8)
                neu = Teil(t, 1, 2) + "." + Teil(t, 3, 2) + "." + Teil(t, 5, 4);
            übernehmen(Beschneiden(neu));
        } else if (punkte == 2) {
            // Day: one digit gets a leading zero.
            if (Teil(t, 2, 1) == ".")
                übernehmen("0" + t);
            else if (Teil(t, 3, 1) != ".")
                gültig = prüfen = false;
            // Month, the same.
            if (prüfen && Zeichenanzahl(t) < 10) {
                if (Teil(t, 5, 1) == ".")
                    übernehmen(Teil(t, 1, 3) + "0" + Teil(t, 4));
                else if (Teil(t, 6, 1) != ".")
                    gültig = prüfen = false;
            }
            // Year: fewer than four digits mean 20yy.
            if (prüfen) {
                switch (Zeichenanzahl(Beschneiden(t))) {
                    case 7: übernehmen(Teil(t, 1, 6) + "200" + Rechts(t, 1)); break;
                    case 8: übernehmen(Teil(t, 1, 6) + "20" + Rechts(t, 2)); break;
                    case 9: übernehmen(Teil(t, 1, 6) + "2" + Rechts(t, 3)); break;
                    default: break;
                }
            }
        } else {
            gültig = false;  // one dot, or three and more; the checks still run
        }

        if (prüfen) {
            // The month part read as a number, the dot as decimal point; a part
            // too large for a 16-bit whole number fails here.
            if (Ganzzahl16(Val(Teil(t, 4, 5))) > 12) gültig = false;
            if (!DatumLesen(t)) gültig = false;
        }

        if (!gültig && Zeichenanzahl(Feld.Text()) > 1) {
            Meldung(kUngültigesDatumText, "OK", Schaltflächen::OK);
            const std::string heute = DatumText(Heute());
            Feld.TextSetzen(heute);
            Feld2.TextSetzen(heute);
            Cancel = true;
        }
    } catch (const std::exception&) {
        Feld2.TextSetzen("0");
    }
}

void DatumFormatieren(Eingabefeld& Feld, std::int16_t LetzteTaste) {
    try {
        const std::string anfang = Feld.Text();
        const std::size_t L = Zeichenanzahl(anfang);
        if (L == 2 || L == 5) {
            // Backspace right after an inserted dot takes the digit before it too.
            if (LetzteTaste == kRücktaste)
                Setzen(Feld, Links(anfang, L - 1));
            else
                Setzen(Feld, anfang + ".");
        }
        // Every write above re-entered this procedure through the change event;
        // the rules below look at what the field holds now.
        std::string t = Feld.Text();
        switch (L) {
            case 2: {
                // Both tests are made, as a text that is no number must fail.
                const bool ersteNull = AlsZahl(Links(t, 1)) == 0;
                const bool tagNull = AlsZahl(Links(t, 2)) == 0;
                if (ersteNull && tagNull) Setzen(Feld, "0");
                break;
            }
            case 4:
                if (Val(Teil(t, 4, 1)) > 1) Setzen(Feld, Links(t, 3));
                break;
            case 5:
                if (Val(Teil(t, 4, 2)) > 12) Setzen(Feld, Links(t, 4));
                t = Feld.Text();
                if (Val(Teil(t, 4, 1)) == 0 && Val(Teil(t, 4, 2)) == 0) Setzen(Feld, Links(t, 4));
                break;
            case 7:
                if (Val(Teil(t, 7, 1)) == 0) Setzen(Feld, Links(t, 6));
                break;
            default: break;
        }
    } catch (const std::exception&) {
        Feld.TextSetzen("0");
    }
}

}  // namespace voru
