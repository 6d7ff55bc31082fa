#pragma once
// The savings-plan windows in a test, on the shared calculator-window fixture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/common/rechnerrahmen.h"
#include "calculators/savings_plan/form90000.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/qt_programm.h"
#include "hilfe/rechnerfenster.h"
#include "hilfe/skript_anzeige.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru::test {

class SparplanTest : public RechnerfensterTest {
protected:
    void SetUp() override {
        RechnerfensterTest::SetUp();
        Versionsnummer = 202;
    }

    // Loads the window and shows it, as the main window does.
    Form90000& Laden() { return Öffnen<Form90000>(); }
    // The same for any window of the family.
    template <class T>
    T& Öffnen() {
        return RechnerfensterTest::Laden<T>();
    }

    // A plan that passes the check: 1000 on 01.01.2005, 100 a month from
    // 31.01.2005 to 31.12.2005 at 3 %.
    static void Ausfüllen(Sparplanfenster& f) {
        f.AnfVermögen.Text("1000");
        f.Anfdatum.Text("01.01.2005");
        f.ratdatum1.Text("31.01.2005");
        f.Betrag.Text("100");
        f.Voru.Text("3");
        f.Enddatum.Text("31.12.2005");
    }
    // 150 years of monthly instalments from 2000 at this rate (per cent).
    static void Hundertfünfzigjahre(Sparplanfenster& f, const char* zins) {
        f.Anfdatum.Text("01.01.2000");
        f.ratdatum1.Text("31.01.2000");
        f.Enddatum.Text("31.12.2149");
        f.Voru.Text(zins);
    }
};

// The places in the window's tab order that the Tab key visits from Combo3
// on, one key per control of the order (a combo box counts through its edit
// line; -1 for a control outside the order).
inline std::vector<int> TabfolgeBesucht(Sparplanfenster& f) {
    const auto& folge = f.Art().Tabfolge;
    const auto feld = [&](QWidget* w) -> int {
        for (std::size_t i = 0; i < folge.size(); ++i) {
            QWidget* e = &f.Element(folge[i]);
            if (w == e || (w && w->parentWidget() == e)) return static_cast<int>(i);
        }
        return -1;
    };
    f.Combo3.setFocus();
    std::vector<int> besucht{feld(QApplication::focusWidget())};
    for (std::size_t i = 1; i < folge.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        besucht.push_back(feld(QApplication::focusWidget()));
    }
    return besucht;
}

// Every record of a Staffelsatz file in the current folder.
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

}  // namespace voru::test
