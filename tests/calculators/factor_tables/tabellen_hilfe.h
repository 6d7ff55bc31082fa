/*
 * A fixture loads the tables window and fills its table tab in one call, so the tests on the
 * window and on the tables start from the same version number.
 */
#pragma once
// The tables window in a test, and its inputs.

#include <string>

#include "calculators/factor_tables/form14005.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/dateidialoge.h"
#include "hilfe/qt_programm.h"
#include "hilfe/rechnerfenster.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/fenster.h"

namespace voru::test {

class TabellenTest : public RechnerfensterTest {
protected:
    void SetUp() override {
        RechnerfensterTest::SetUp();
        // Must be set before Laden: with 202 the Pelmor button shows the address, with 0
        // "Impressum".
        Versionsnummer = 202;
    }

    template <class T = Form14005>
    T& Laden() {
        return RechnerfensterTest::Laden<T>();
    }

    // Inputs of the table tab, then "Berechnen".
    static void Tabelle(Form14005& f, int art, const std::string& pro1, const std::string& pro2, int schritt,
                        const std::string& j1, const std::string& j2) {
        f.Combo1.ListIndex(art);
        f.Combo2.ListIndex(schritt);
        f.Pro1.Text(pro1);
        f.Pro2.Text(pro2);
        f.J1.Text(j1);
        f.J2.Text(j2);
        // The click comes last, so the table uses all six values. Payment lists are not set here
        // and stay the test's business.
        f.Command1.Klicken();
    }
};

// Combo2's indexes of the steps.
inline constexpr int kSchritt04 = 3;
inline constexpr int kSchritt05 = 4;

}  // namespace voru::test
