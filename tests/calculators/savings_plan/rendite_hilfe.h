#pragma once
// The yield window in a test, with a plan that the search solves, and a
// statement file of hand-made records in the yield window's order.

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/savings_plan/form92000.h"
#include "calculators/savings_plan/sparplan_hilfe.h"
#include "engines/gemeinsam.h"

namespace voru::test {

class Renditerechner : public SparplanTest {
protected:
    Form92000& Laden92() {
        Form92000& f = Fenster::Instanz<Form92000>();
        f.Zeigen();
        f.activateWindow();
        QCoreApplication::processEvents();
        return f;
    }
    // 1000 on 01.01.2005, 100 a month from 31.01.2005, 8000 on 31.12.2009.
    static void Füllen(Form92000& f) {
        f.AnfVermögen.Text("1000");
        f.Anfdatum.Text("01.01.2005");
        f.ratdatum1.Text("31.01.2005");
        f.Betrag.Text("100");
        f.Vermendwert.Text("8000");
        f.Enddatum.Text("31.12.2009");
    }
    // The plan solved: the results pane in front, no message.
    Form92000& Gesucht() {
        Form92000& f = Laden92();
        Füllen(f);
        f.Command6.Klicken();
        EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
        return f;
    }
};

// Writes "Lösungsdatei": the condition record first, then the given records.
inline void Staffelschreiben(const std::vector<Staffelsatz>& sätze) {
    DateiLöschen("Lösungsdatei");
    Satzdatei d("Lösungsdatei", Staffelsatz::kLänge);
    Staffelsatz k;
    k.Satzart = kSatzartKonditionen;
    k.Datum = "01.01.2005";
    k.BasisZinssatz2 = 1;
    long n = 0;
    StaffelsatzSchreiben(d, ++n, k);
    for (const Staffelsatz& s : sätze) StaffelsatzSchreiben(d, ++n, s);
    d.Schließen();
}

inline Staffelsatz Satz(std::int16_t art, const std::string& datum, double betrag, double stand,
                        const std::string& vorgang = "") {
    Staffelsatz s;
    s.Satzart = art;
    s.Vorgang = vorgang;
    s.Datum = datum;
    s.Betrag = betrag;
    s.Kontostand = stand;
    s.BasisZinssatz2 = 1;
    return s;
}

}  // namespace voru::test
