#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "engines/bewertung.h"
#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/tage360.h"
#include "engines/zahlungsreihe.h"
#include "hilfe/arbeitsordner.h"
#include "hilfe/zufall.h"
#include "hilfe/skript_anzeige.h"

using namespace voru;

namespace {

struct F {
    Datum Tag;
    double Betrag;
};

void Reihe(const std::vector<F>& flüsse) {
    DateiLöschen(kLösungszahlungsreihe);
    Satzdatei d(kLösungszahlungsreihe, Zahlungsreihensatz::kLänge);
    for (std::size_t k = 0; k < flüsse.size(); ++k) {
        const Datum& t = flüsse[k].Tag;
        Zahlungsreihensatz z;
        z.Datum = DatumText(t);
        z.Tag = static_cast<std::int16_t>(t.Tag);
        z.Monat = static_cast<std::int16_t>(t.Monat);
        z.Jahr = static_cast<std::int16_t>(t.Jahr);
        z.Betrag = flüsse[k].Betrag;
        ZahlungsreihensatzSchreiben(d, static_cast<long>(k) + 1, z);
    }
}

// One call with the arguments the calculators pass.
struct Ergebnis {
    ZahlOderText Zinssatz;
    double Endwert = -1;
    double Barwert = -2;
    std::string Effektivzins = "vorher";
    std::string Bezugsdatum, Enddatum;
    std::string Meldung = "vorher";
};

Ergebnis Bewerten(std::int16_t methode, std::int16_t modus, ZahlOderText zinssatz = "12",
                  std::int16_t detail = 0) {
    Ergebnis e;
    e.Zinssatz = zinssatz;
    test::SkriptAnzeige anzeige;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, e.Zinssatz, methode, e.Endwert, e.Barwert,
                            e.Effektivzins, e.Bezugsdatum, e.Enddatum, e.Meldung, modus, 1, 0, "",
                            detail);
    EXPECT_TRUE(anzeige.Meldungen().empty()) << "the engine never shows a message";
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
    EXPECT_EQ(e.Barwert, -2);
    return e;
}

Ergebnis Effektivzins(std::int16_t methode) { return Bewerten(methode, kModusEffektivzins); }

std::vector<Wertsatz> Detailzeilen() {
    Satzdatei d(kVendwertberechnung, Wertsatz::kLänge);
    std::vector<Wertsatz> z;
    for (long k = 1, n = d.Anzahl(); k <= n; ++k) z.push_back(WertsatzLesen(d, k));
    return z;
}

}  // namespace

TEST_F(ArbeitsordnerTest, BewertungEinJahrZehnProzentAlleMethoden) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}});
    for (std::int16_t methode : {1, 2, 3, 4}) {
        const Ergebnis e = Effektivzins(methode);
        EXPECT_EQ(e.Effektivzins, "10,00000") << "Methode " << methode;
        EXPECT_NEAR(e.Zinssatz.Zahl(), 10, 1e-6) << "Methode " << methode;
        EXPECT_EQ(e.Meldung, "");
        EXPECT_EQ(e.Bezugsdatum, "01.01.2007");
        EXPECT_EQ(e.Enddatum, "01.01.2008");
    }
}

TEST_F(ArbeitsordnerTest, BewertungHalbjahrNachMethode) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 7, 2007}, 1050}});
    const char* erwartet[] = {"10,00000", "10,25000", "10,33919", "10,25000"};
    for (std::int16_t methode : {1, 2, 3, 4})
        EXPECT_EQ(Effektivzins(methode).Effektivzins, erwartet[methode - 1])
            << "Methode " << methode;
}

TEST_F(ArbeitsordnerTest, BewertungPAngVAltJahrestage) {
    // The second payment reaches the anniversary of the first after half a year
    // (simple interest), then grows a whole year: 1000 × 1.1² + 1000 × 1.05 × 1.1.
    Reihe({{{1, 1, 2007}, -1000}, {{1, 7, 2007}, -1000}, {{1, 1, 2009}, 2365}});
    EXPECT_EQ(Effektivzins(1).Effektivzins, "10,00000");
    EXPECT_NE(Effektivzins(2).Effektivzins, "10,00000");
    // A year and a half in one piece: a whole year, then half a year simple.
    Reihe({{{1, 1, 2007}, -1000}, {{1, 7, 2008}, 1155}});
    EXPECT_EQ(Effektivzins(1).Effektivzins, "10,00000");
}

TEST_F(ArbeitsordnerTest, BewertungPAngVAlt29FebruarAufDen28) {
    // Reference year 2007 has no 29 February; the anniversary is 28.02.2007,
    // which counts as the 30th like the 29th of a leap year: one day to
    // the reference date 01.03., one day from 29.02.2008 to 01.03.2008.
    Reihe({{{1, 3, 2007}, -1000}, {{29, 2, 2008}, -1000}, {{1, 3, 2008}, 2100.2777777777778}});
    const Ergebnis e = Bewerten(1, kModusEndwert, 10.0, 1);
    EXPECT_EQ(e.Meldung, "");
    const auto z = Detailzeilen();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1].Datum, "29.02.2008");
    EXPECT_FLOAT_EQ(z[1].Faktor, static_cast<float>(1 + 0.1 / 360));
    EXPECT_FLOAT_EQ(z[0].Faktor, 1.1f);
    EXPECT_NEAR(e.Endwert, 0, 1e-9);
    EXPECT_EQ(Effektivzins(1).Effektivzins, "10,00000");
}

TEST_F(ArbeitsordnerTest, BewertungEndwertMitDetailzeilen) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}});
    test::DateiSchreiben(kVendwertberechnung, std::string(5 * 46, 'x'));
    const Ergebnis e = Bewerten(2, kModusEndwert, "10", 1);
    EXPECT_NEAR(e.Endwert, 0, 1e-9);
    EXPECT_EQ(e.Effektivzins, "vorher");
    EXPECT_EQ(e.Meldung, "");
    const auto z = Detailzeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Datum, "01.01.2007");
    EXPECT_EQ(z[0].Betrag, -1000);
    EXPECT_EQ(z[0].Faktor, 1.1f);
    EXPECT_DOUBLE_EQ(z[0].Wert, -1100);
    EXPECT_DOUBLE_EQ(z[0].KumWert, -1100);
    EXPECT_DOUBLE_EQ(z[0].KumZahlungen, -1000);
    EXPECT_EQ(z[1].Datum, "01.01.2008");
    EXPECT_EQ(z[1].Faktor, 1.0f);
    EXPECT_DOUBLE_EQ(z[1].Wert, 1100);
    EXPECT_NEAR(z[1].KumWert, 0, 1e-9);
    EXPECT_DOUBLE_EQ(z[1].KumZahlungen, 100);
    // Byte for byte the records of the Wertsatz layout.
    std::string bytes;
    for (const Wertsatz& w : z) {
        char satz[Wertsatz::kLänge];
        w.Schreiben(satz);
        bytes.append(satz, sizeof satz);
    }
    EXPECT_EQ(test::DateiInhalt(kVendwertberechnung), bytes);

    // Without the detail flag no rows are written.
    DateiLöschen(kVendwertberechnung);
    const Ergebnis ohne = Bewerten(3, kModusEndwert, 10.0, 0);
    EXPECT_NEAR(ohne.Endwert, 1100 - 1000 * std::pow(1.1, 365.0 / 365), 1e-9);
    EXPECT_FALSE(std::filesystem::exists(kVendwertberechnung));
}

TEST_F(ArbeitsordnerTest, BewertungEndwertPAngV2000Monate) {
    // 180 days of 30/360 are 6 months of 30.4166666 days, not 182.5.
    Reihe({{{1, 1, 2007}, -1000}, {{1, 7, 2007}, 0}});
    const Ergebnis e = Bewerten(4, kModusEndwert, 10.0);
    EXPECT_DOUBLE_EQ(e.Endwert, -1000 * std::pow(1.1, 6 * 30.4166666 / 365));
}

TEST_F(ArbeitsordnerTest, BewertungNurEinOderAuszahlungen) {
    const std::vector<std::vector<F>> fälle = {
        {{{1, 1, 2007}, -1000}},
        {{{1, 1, 2007}, 100}, {{1, 2, 2007}, 200}},
        {{{1, 1, 2007}, -100}, {{1, 2, 2007}, 0}, {{1, 3, 2007}, -200}},
    };
    for (const auto& flüsse : fälle) {
        Reihe(flüsse);
        const Ergebnis e = Effektivzins(2);
        EXPECT_EQ(e.Meldung,
                  " Es gibt nur Ein- bzw. nur Auszahlungen. Ein Effektivzinssatz existiert nicht !");
        EXPECT_EQ(e.Effektivzins, "");
        EXPECT_EQ(e.Zinssatz, ZahlOderText("12"));
    }
}

TEST_F(ArbeitsordnerTest, BewertungKleinerSatzOhneFührendeNull) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1005}});
    EXPECT_EQ(Effektivzins(2).Effektivzins, ",50000");
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 950}});
    EXPECT_EQ(Effektivzins(2).Effektivzins, "-5,00000");
}

TEST_F(ArbeitsordnerTest, BewertungSchliesstOffeneDateienVorher) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}});
    Satzdatei offen("Fremd", 10);
    Ergebnis e;
    e.Zinssatz = "12";
    Zahlungsreihenbewertung(kLösungszahlungsreihe, e.Zinssatz, 2, e.Endwert, e.Barwert,
                            e.Effektivzins, e.Bezugsdatum, e.Enddatum, e.Meldung,
                            kModusEffektivzins, 1, 0, "", 0);
    EXPECT_FALSE(offen.Offen());
    EXPECT_EQ(e.Effektivzins, "10,00000");
}

// The arithmetic faults that a naive search would pass over silently.
TEST_F(ArbeitsordnerTest, BewertungLaufzeitfehlerWerdenErkannt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* was;
        std::vector<F> flüsse;
        std::int16_t methode;
        double letzterSatz;  // NaN: not checked
    };
    const std::vector<Fall> fälle = {
        // All flows on one day: the net value does not depend on the rate, so the
        // secant divides by zero at the first step.
        {"Division durch Null", {{{1, 1, 2007}, -1000}, {{1, 1, 2007}, 1100}}, 2, 1},
        {"Division durch Null", {{{1, 1, 2007}, -1000}, {{1, 1, 2007}, 1100}}, 1, 1},
        // With two sign changes the secant's step below −100 % stays a failure.
        {"negative Basis", {{{1, 1, 2007}, -1}, {{1, 1, 2008}, 2}, {{1, 1, 2009}, -1.005}}, 3, nan},
        {"NaN", {{{1, 1, 2007}, -1000}, {{1, 6, 2007}, nan}, {{1, 1, 2008}, 1100}}, 2, 10},
        {"NaN", {{{1, 1, 2007}, -1000}, {{1, 6, 2007}, nan}, {{1, 1, 2008}, 1100}}, 1, 10},
        {"unendlich", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, inf}}, 4, 10},
        {"Überlauf", {{{1, 1, 2007}, -1.7e308}, {{1, 1, 2007}, -1.7e308}, {{1, 1, 2008}, 1}}, 2,
         10},
        {"leere Datei", {}, 2, nan},
        {"unbekannte Methode", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}}, 5, nan},
        {"kein Datum", {{{1, 1, 2007}, -1000}, {{31, 4, 2007}, 10}, {{1, 1, 2008}, 1100}}, 2, nan},
    };
    for (const auto& f : fälle) {
        Reihe(f.flüsse);
        const Ergebnis e = Effektivzins(f.methode);
        EXPECT_EQ(e.Meldung, "Es wurde kein Effektivzinssatz gefunden.") << f.was;
        EXPECT_EQ(e.Effektivzins, "") << f.was;
        if (!std::isnan(f.letzterSatz)) {
            ASSERT_TRUE(e.Zinssatz.IstZahl()) << f.was;
            EXPECT_EQ(e.Zinssatz.Zahl(), f.letzterSatz) << f.was;
        }
    }
    // The negative base is reached from the secant point below −100 %.
    Reihe({{{1, 1, 2007}, -1}, {{1, 1, 2008}, 2}, {{1, 1, 2009}, -1.005}});
    EXPECT_LT(Effektivzins(3).Zinssatz.Zahl(), -100);
}

TEST_F(ArbeitsordnerTest, BewertungEndwertFehlerLässtEndwertStehen) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}});
    const Ergebnis e = Bewerten(2, kModusEndwert, "kein Satz", 1);
    EXPECT_EQ(e.Endwert, -1);
    EXPECT_EQ(e.Meldung, "Es wurde kein Effektivzinssatz gefunden.");
    const Ergebnis g = Bewerten(2, kModusEndwert, -250.0, 1);  // 1 + i < 0
    EXPECT_EQ(g.Endwert, -1);
    EXPECT_EQ(g.Meldung, "Es wurde kein Effektivzinssatz gefunden.");
    EXPECT_TRUE(Detailzeilen().empty());

    // An overflow at the second flow leaves the rows written before it.
    Reihe({{{1, 1, 2007}, -1000}, {{1, 6, 2007}, 1.79e308}, {{1, 1, 2008}, 1100}});
    const Ergebnis h = Bewerten(2, kModusEndwert, 10.0, 1);
    EXPECT_EQ(h.Endwert, -1);
    EXPECT_EQ(h.Meldung, "Es wurde kein Effektivzinssatz gefunden.");
    const auto z = Detailzeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].Datum, "01.01.2007");
}

TEST_F(ArbeitsordnerTest, BewertungKeinEindeutigerZins) {
    // −1000 + 2000 v − 1005 v² (v = 1 / (1 + i)) stays below −4.9 at every rate:
    // no root, and the search never steps below −100 %.
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 2000}, {{1, 1, 2009}, -1005}});
    const Ergebnis e = Effektivzins(2);
    EXPECT_EQ(e.Meldung, "Es konnte kein eindeutiger Effektivzinssatz ermittelt werden");
    EXPECT_EQ(e.Effektivzins, "");
    EXPECT_EQ(e.Zinssatz, ZahlOderText(std::string()));
}

TEST_F(ArbeitsordnerTest, BewertungNaheNullOhneVorzeichenwechselIstKeinZins) {
    // −1 + 2 v − 1.005 v² stays below −0.0049 at every rate: no rate exists,
    // though the net value comes within 1 of zero. The same flows × 1000 fail
    // through the size of the net value alone.
    for (double faktor : {1.0, 1000.0}) {
        Reihe({{{1, 1, 2007}, -1 * faktor}, {{1, 1, 2008}, 2 * faktor}, {{1, 1, 2009}, -1.005 * faktor}});
        for (std::int16_t methode : {1, 2, 3, 4}) {
            // Calendar days (a leap year in between) lead the search below
            // −100 %: that ends as a failure of the calculation, also no rate.
            const Ergebnis e = Effektivzins(methode);
            EXPECT_EQ(e.Meldung, methode == 3 ? kKeinZinsGefunden : kKeinEindeutigerZins)
                << "× " << faktor << ", Methode " << methode;
            EXPECT_EQ(e.Effektivzins, "") << "× " << faktor << ", Methode " << methode;
            if (methode != 3) {
                EXPECT_EQ(e.Zinssatz, ZahlOderText(std::string()));
            }
        }
    }
    // A real root that the search reaches stays a rate, however small the amounts.
    Reihe({{{1, 1, 2007}, -0.01}, {{1, 1, 2008}, 0.011}});
    for (std::int16_t methode : {1, 2, 3, 4})
        EXPECT_EQ(Effektivzins(methode).Effektivzins, "10,00000") << "Methode " << methode;
}

TEST_F(ArbeitsordnerTest, BewertungMeldetMaschinenfehlerMitDateiUndGrund) {
    Reihe({{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 1100}});
    std::filesystem::create_directories(std::string(kVendwertberechnung) + "/x");
    const Ergebnis e = Bewerten(2, kModusEndwert, 10.0, 1);
    EXPECT_EQ(e.Meldung, "Die Datei „Vendwertberechnung“ kann nicht geöffnet werden: An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(e.Endwert, -1);
}

// ---- where the secant ends without a rate and the flows change sign once

TEST_F(ArbeitsordnerTest, BewertungKlammerFindetDenEinzigenZins) {
    struct Fall {
        const char* Name;
        std::vector<F> Flüsse;
        std::int16_t Methode;
        const char* Zins;
    };
    // Eight yearly inflows that a rate of −60 % (AIDB 360) makes worth the
    // outflow: 49 810,54 / (2,5 + 2,5² + … + 2,5⁸).
    std::vector<F> acht{{{27, 2, 2051}, -49810.54}};
    double summe = 0;
    for (int k = 1; k <= 8; ++k) summe += std::pow(2.5, k);
    for (int k = 1; k <= 8; ++k) acht.push_back({{27, 2, 2051 + k}, 49810.54 / summe});
    // 88 years of 100 a month, worth its final value at 0,2214 % (AIDB 360).
    std::vector<F> lang;
    double endwert = 0;
    for (int m = 0; m < 88 * 12; ++m) {
        lang.push_back({{1, 1 + m % 12, 2000 + m / 12}, -100});
        endwert += 100 * std::pow(1.002214, (88 * 12 - m) / 12.0);
    }
    lang.push_back({{1, 1, 2088}, endwert});
    const std::vector<Fall> fälle = {
        {"−99 % after a year", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 10}}, 2, "-99,00000"},
        {"−99 % after a year, PAngV(alt)", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 10}}, 1, "-99,00000"},
        {"−99 % after a year, AIDB (ISMA)", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 10}}, 3, "-99,00000"},
        {"−99 % after a year, PAngV2000", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 10}}, 4, "-99,00000"},
        {"−99,5 % after a year", {{{1, 1, 2007}, -1000}, {{1, 1, 2008}, 5}}, 2, "-99,50000"},
        {"−60 % over eight inflows", acht, 2, "-60,00000"},
        {"88 years monthly", lang, 2, ",22140"},
    };
    for (const Fall& f : fälle) {
        Reihe(f.Flüsse);
        const Ergebnis e = Effektivzins(f.Methode);
        EXPECT_EQ(e.Effektivzins, f.Zins) << f.Name;
        EXPECT_EQ(e.Meldung, "") << f.Name;
        ASSERT_TRUE(e.Zinssatz.IstZahl()) << f.Name;
    }
}

// Generated series with one sign change and a known rate: outflows first,
// then inflows scaled so that the net value at that rate is zero. Every one
// has its rate, which the engine must find, whatever the secant does.
TEST_F(ArbeitsordnerTest, BewertungFindetJedenZinsEinesVorzeichenwechsels) {
    test::Zufall ziehen(12345u);
    int ohne = 0;
    for (int fall = 0; fall < 200; ++fall) {
        const std::int16_t methode = fall % 2 ? 3 : 2;
        // Rates from −95 % to 2000 %, denser near the usual ones.
        const double r = fall % 4 < 2 ? ziehen(-95, 2000) : ziehen(-20, 30);
        const int jahre = static_cast<int>(ziehen(1, fall % 3 ? 10 : 90));
        const int abstand = fall % 5 == 0 ? 12 : 1;  // months between flows
        const int raus = static_cast<int>(ziehen(1, 4));
        const Datum beginn{1, 1 + fall % 12, 2000 + fall % 30};
        std::vector<F> flüsse;
        double barRaus = 0, barRein = 0;
        const auto bar = [&](const Datum& d) {
            const double t = methode == 2 ? Tage360Zählen(beginn, d) / 360.0 : Kalendertage(beginn, d) / 365.0;
            return std::pow(1 + r / 100, -t);
        };
        for (int m = 0; m <= jahre * 12; m += abstand) {
            const Datum d = MonateAddieren(beginn, m);
            const bool aus = static_cast<int>(flüsse.size()) < raus;
            const double betrag = aus ? -ziehen(100, 10000) : ziehen(10, 1000);
            flüsse.push_back({d, betrag});
            (aus ? barRaus : barRein) += betrag * bar(d);
        }
        if (static_cast<int>(flüsse.size()) <= raus) continue;
        const double skala = -barRaus / barRein;
        for (std::size_t k = static_cast<std::size_t>(raus); k < flüsse.size(); ++k) flüsse[k].Betrag *= skala;
        Reihe(flüsse);
        const Ergebnis e = Effektivzins(methode);
        const bool gefunden = e.Zinssatz.IstZahl() && !e.Effektivzins.empty();
        if (!gefunden) ++ohne;
        EXPECT_TRUE(gefunden) << "Fall " << fall << ": " << r << " %, " << jahre << " Jahre, Methode " << methode
                              << ": " << e.Meldung;
        if (gefunden) {
            EXPECT_NEAR(e.Zinssatz.Zahl(), r, 1e-4 * std::max(1.0, std::abs(r))) << "Fall " << fall;
        }
    }
    EXPECT_EQ(ohne, 0);
}
