#pragma once
// Generated loans for the plan's tests and its benchmark: the flows of an
// annuity loan and their effective rate, where the plan's search starts.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engines/bewertung.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/zahl_oder_text.h"
#include "engines/zahlungsreihe.h"

namespace voru::test {

// Paid out on `aus`, repaid by `anzahl` instalments every `abstand` months,
// the annuity of the nominal rate `zins` (per cent) rounded to cents.
inline std::vector<Zahlungsreihensatz> Annuitätenkredit(const Datum& aus, double betrag, double zins, int anzahl,
                                                        int abstand) {
    const double i = zins / 100 * abstand / 12;
    const double rate = std::round(betrag * i / (1 - std::pow(1 + i, -anzahl)) * 100) / 100;
    std::vector<Zahlungsreihensatz> flüsse;
    for (int k = 0; k <= anzahl; ++k) {
        const Datum d = MonateAddieren(aus, k * abstand);
        Zahlungsreihensatz z;
        z.Datum = DatumText(d);
        z.Tag = static_cast<std::int16_t>(d.Tag);
        z.Monat = static_cast<std::int16_t>(d.Monat);
        z.Jahr = static_cast<std::int16_t>(d.Jahr);
        z.Betrag = k == 0 ? betrag : -rate;
        flüsse.push_back(z);
    }
    return flüsse;
}

// The effective rate by "PAngV2000", through the work file "Flüsse"; not a
// number when the engine finds none.
inline double PlanEffektivzins(const std::vector<Zahlungsreihensatz>& flüsse) {
    DateiLöschen("Flüsse");
    Satzdatei datei("Flüsse", Zahlungsreihensatz::kLänge);
    for (std::size_t k = 0; k < flüsse.size(); ++k) ZahlungsreihensatzSchreiben(datei, static_cast<long>(k + 1), flüsse[k]);
    datei.Schließen();
    ZahlOderText zins("10");
    double endwert = 0, barwert = 0;
    std::string effektiv, bezug, ende, meldung;
    Zahlungsreihenbewertung("Flüsse", zins, 4, endwert, barwert, effektiv, bezug, ende, meldung, kModusEffektivzins, 1,
                            0, "", 0);
    return effektiv.empty() ? std::numeric_limits<double>::quiet_NaN() : ZahlOderText(effektiv).Zahl();
}

}  // namespace voru::test
