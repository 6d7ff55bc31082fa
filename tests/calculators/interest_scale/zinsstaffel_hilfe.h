#pragma once
// The interest-scale window in a test, and what its tests share.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calculators/interest_scale/form48000.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/dateidialoge.h"
#include "hilfe/qt_programm.h"
#include "hilfe/rechnerfenster.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/bericht_drucker.h"
#include "platform/dialoge.h"
#include "platform/fenster.h"

namespace voru::test {

class ZinsstaffelTest : public RechnerfensterTest {
protected:
    template <class T = Form48000>
    T& Laden() {
        return RechnerfensterTest::Laden<T>();
    }
};

// Every record of a Staffelsatz file in the data folder.
inline std::vector<Staffelsatz> Sätze(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    std::vector<Staffelsatz> s;
    for (long i = 1, n = f.Anzahl(); i <= n; ++i) s.push_back(StaffelsatzLesen(f, i));
    f.Schließen();
    return s;
}

inline std::string Beschnitten(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// ---- statement views, effective rate, text report
// A record of a completed statement, as the run leaves it in "Lösungsdatei";
// the other fields are set by the test where it needs them.
inline Staffelsatz Staffelzeile(std::int16_t art, const std::string& datum, double betrag, double kontostand,
                                const std::string& vorgang = "") {
    Staffelsatz s;
    s.Satzart = art;
    s.Datum = datum;
    s.Sortdatum = datum.size() == 10 ? datum.substr(6, 4) + datum.substr(3, 2) + datum.substr(0, 2) : datum;
    s.Betrag = betrag;
    s.Kontostand = kontostand;
    s.Vorgang = vorgang;
    return s;
}

// Replaces "Lösungsdatei" by these records.
inline void StaffelSchreiben(const std::vector<Staffelsatz>& sätze) {
    DateiLöschen("Lösungsdatei");
    Satzdatei f("Lösungsdatei", Staffelsatz::kLänge);
    for (std::size_t i = 0; i < sätze.size(); ++i) StaffelsatzSchreiben(f, static_cast<long>(i + 1), sätze[i]);
    f.Schließen();
}

}  // namespace voru::test
