#pragma once
// The effective-interest window in a test, and the payments its tests start from.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calculators/common/zahlungsdaten.h"
#include "calculators/effective_interest/form61000.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "hilfe/rechnerfenster.h"

namespace voru::test {

struct Zahlung {
    const char* Datum;
    double Betrag;
};

class EffektivzinsTest : public RechnerfensterTest {
protected:
    Form61000& Laden() { return RechnerfensterTest::Laden<Form61000>(); }
    template <class T>
    T& Laden() {
        return RechnerfensterTest::Laden<T>();
    }

    // Replaces the payment file by these payments, in this order, and
    // rebuilds the list from it.
    static void Zahlungen(Form61000& f, const std::vector<Zahlung>& zahlungen) {
        DateiLöschen("ZahlungenT");
        std::vector<Staffelsatz> sätze;
        for (const Zahlung& z : zahlungen) sätze.push_back(Zahlungssatz(z.Datum, z.Betrag, ""));
        SätzeAnhängen("ZahlungenT", sätze);
        f.Zahlungen.List1.Clear();
        f.Zahlungen.NeuSchreiben();
    }

    // A loan paid out on `aus` (15.03.2024 unless given) and repaid by
    // `monate` monthly payments of `rate`, as the payment file.
    static void Kredit(Form61000& f, double betrag, int monate, double rate, const Datum& aus = Datum{15, 3, 2024}) {
        DateiLöschen("ZahlungenT");
        std::vector<Staffelsatz> sätze{Zahlungssatz(DatumText(aus), betrag, "")};
        for (int m = 1; m <= monate; ++m) sätze.push_back(Zahlungssatz(DatumText(MonateAddieren(aus, m)), -rate, ""));
        SätzeAnhängen("ZahlungenT", sätze);
        f.Zahlungen.List1.Clear();
        f.Zahlungen.NeuSchreiben();
    }

    // Cell texts of a grid row.
    static std::vector<std::string> Zeile(const Tabelle& g, int zeile) {
        std::vector<std::string> z;
        for (int s = 0; s < g.Cols(); ++s) z.push_back(g.TextMatrix(zeile, s));
        return z;
    }
};

// The crediting dates of a plan statement.
inline std::vector<std::string> Zinstermine(const std::vector<Staffelsatz>& plan) {
    std::vector<std::string> d;
    for (const Staffelsatz& s : plan)
        if (s.Satzart == kSatzartZinsgutschrift) d.push_back(s.Datum);
    return d;
}

// The example of the present-value pane: out 1000, back 600 twice.
inline const std::vector<Zahlung> kInvestition = {
    {"01.01.2023", -1000}, {"01.01.2024", 600}, {"01.01.2025", 600}};

}  // namespace voru::test

