#pragma once
// Statements of the interest-scale window, for its benchmarks: daily payments
// with one condition and yearly crediting that merge into exactly as many
// records as asked, by default the largest statement, 32767 records.

#include <vector>

#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/form48000.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"

namespace voru::bench {

// Daily payments from 01.01.1950 with one condition and yearly crediting: as
// many payments as make the merged statement exactly `anzahl` records (the
// condition, the payments, the year ends before the closing date and the
// closing record on the last payment's day).
inline void ZinsstaffelAnlegen(Form48000& f, long anzahl = kHöchsteSatzanzahl) {
    const Datum start{1, 1, 1950};
    long zahlungen = anzahl;
    for (;; --zahlungen) {
        const Datum letzte = TageAddieren(start, zahlungen - 1);
        const long jahresenden = letzte.Jahr - start.Jahr;  // 31.12. of the years before the last one
        if (zahlungen + jahresenden + 2 <= anzahl) break;
    }
    std::vector<Staffelsatz> sätze;
    Datum tag = start;
    for (long i = 0; i < zahlungen; ++i) {
        sätze.push_back(Zahlungssatz(DatumText(tag), i % 3 ? 120.0 : -250.0, i % 3 ? "Einzahlung" : "Auszahlung"));
        if (i + 1 < zahlungen) tag = TageAddieren(tag, 1);
    }
    DateiLöschen(kZahlungsdatei);
    SätzeAnhängen(kZahlungsdatei, sätze);
    Staffelsatz c;
    c.Satzart = kSatzartKonditionen;
    c.Datum = DatumText(start);
    c.Sortdatum = Sortschlüssel(c.Datum);
    c.Guthabenzins1 = 2.5f;
    c.Guthabenzins2 = 3.5f;
    c.Guthabenlinie = 10000;
    c.Kreditzins1 = 9.5f;
    c.Kreditzins2 = 14.0f;
    c.Kreditlinie = 5000;
    c.BasisZinssatz2 = 2;
    DateiLöschen(kZinsdatei);
    SätzeAnhängen(kZinsdatei, {c});
    f.Zahlungen.List1.Clear();
    f.Zahlungen.NeuSchreiben();
    f.NeuSchreiben2();
    f.Combo1.ListIndex(5);  // "Jahresende"
    f.Combo3.ListIndex(0);  // "30/360 Tage : Deutsche Methode"
    f.Kontodatum.Text(DatumText(tag));
}

}  // namespace voru::bench
