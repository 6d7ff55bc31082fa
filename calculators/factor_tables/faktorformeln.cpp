/*
 * Computes compound-interest factors, either as a grid of formatted texts or as one value with an
 * amount worked in. Faktor and Einzelwert both end in Berechnen and differ only in whether they
 * pass it an amount. Berechnen takes the power from Potenz, checks divisors before it divides and
 * passes its result through Endlich. FaktortabelleBerechnen settles the size of the grid first and
 * then calls Faktor cell by cell, so a single failing cell fails the whole table. Nothing is kept
 * between calls.
 */
#include "calculators/factor_tables/faktorformeln.h"

#include <cmath>

#include "engines/laufzeit.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

// Rows and columns are counted in 16 bits.
constexpr double kHöchsteAnzahl = 32767;

std::string Stelle(double p, double n) { return ZahlText(n) + " Jahre und " + ZahlText(p) + " %"; }

// q^n with its checks: a base of 0 or below has no power for every n.
double Potenz(double p, double n) {
    const double q = 1 + p / 100;
    // Written as a negation so that a rate that is not a number is refused too.
    if (!(q > 0)) Fehler(Fehlerart::UnzulässigerAufruf, "Für einen Zinssatz von " + ZahlText(p) + " % gibt es keinen Faktor.");
    return std::pow(q, n);
}

// Compares with exact zero only; a tiny divisor passes, and Endlich stops the result if it
// overflows.
void Teilerprüfen(double teiler, double p, double n) {
    if (teiler == 0)
        Fehler(Fehlerart::DivisionDurchNull,
               "Der Faktor für " + Stelle(p, n) + " lässt sich nicht berechnen: er würde durch null teilen.");
}

double Endlich(double wert, double p, double n) {
    if (!std::isfinite(wert))
        Fehler(Fehlerart::Überlauf, "Der Faktor für " + Stelle(p, n) +
                                        " lässt sich nicht berechnen: die Zahlen werden zu groß. Bitte wählen Sie "
                                        "weniger Jahre oder einen kleineren Zinssatz.");
    return wert;
}

// One formula for the cell (B = 1 left out) and the single value: B enters
// where the single-value column puts it, every step one 64-bit operation in
// the order of the brackets.
double Berechnen(int art, double p, double n, int m, double k, const double* betrag) {
    if (art < kAuF || art > kRVF) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Faktorart " + std::to_string(art));
    const double qn = Potenz(p, n);
    // A null betrag marks a table cell: x then passes through without a multiplication by 1.
    auto mal = [&](double x) { return betrag ? *betrag * x : x; };
    if (art == kAuF) return Endlich(mal(qn), p, n);
    if (art == kAbF) {
        Teilerprüfen(qn, p, n);
        return Endlich(betrag ? *betrag / qn : 1 / qn, p, n);
    }
    // At p = 0 the series factors stop here, while AuF and AbF have already returned 1.
    Teilerprüfen(p, p, n);
    // For p = 5, n = 2, m = 12, k = 5.5: qn = 1.1025 and mi = 240, so EWF = 0.1025 · 245.5 =
    // 25.16375.
    const double mi = m / (p / 100);
    switch (art) {
        case kEWF: return Endlich(mal(qn - 1) * (k + mi), p, n);
        case kDSF:
            // Potenz lets only positive bases through, yet qn can still underflow to 0, as for p =
            // -50 and n = 2000.
            Teilerprüfen(qn, p, n);
            return Endlich((mal(1 / qn) * (qn - 1)) * (k + mi), p, n);
        default: break;
    }
    // qn is exactly 1 for n = 0, which leaves KWF and RVF without a value.
    Teilerprüfen(qn - 1, p, n);
    Teilerprüfen(mi + k, p, n);
    // Without an amount, KWF is the reciprocal of DSF and RVF that of EWF, apart from rounding.
    const double anteil = art == kKWF ? qn / (qn - 1) : 1 / (qn - 1);
    return Endlich(mal(anteil) * (1 / (mi + k)), p, n);
}

}  // namespace

double Faktor(int Faktorart, double p, double n, int Zahlungen, double Zinsanteil) {
    return Berechnen(Faktorart, p, n, Zahlungen, Zinsanteil, nullptr);
}

double Einzelwert(int Faktorart, double p, double n, int Zahlungen, double Zinsanteil, double Betrag) {
    return Berechnen(Faktorart, p, n, Zahlungen, Zinsanteil, &Betrag);
}

std::vector<std::vector<std::string>> FaktortabelleBerechnen(int Faktorart, double J1, double J2, double Pro1,
                                                             double Pro2, double Schrittweite, int Zahlungen,
                                                             double Zinsanteil) {
    // A negative step is allowed: from 8 to 5 by -0.5 gives seven columns.
    if (!(std::isfinite(Schrittweite) && Schrittweite != 0))
        Fehler(Fehlerart::UnzulässigerAufruf, "Die Schrittweite der Prozentsätze muss eine Zahl ungleich 0 sein.");
    const double Zeilen = (J2 + 1) - J1;
    // The count is rounded, so the last rate can miss Pro2: 5 to 8 by 0.8 gives 4.75, hence five
    // columns ending at 8.2.
    const double Spalten = ((Pro2 - Pro1) / Schrittweite) + 1;
    // Below half a row or column there is none; checked before rounding, so
    // that a count far below zero is no overflow.
    if (!(Zeilen > 0.5 && Spalten > 0.5))
        Fehler(Fehlerart::UnzulässigerAufruf, "Die Tabelle hätte keine Jahreszeile oder keine Zinsspalte.");
    // The limit is 32767.5 because that value would already round to the even 32768, beyond 16
    // bits.
    if (!(Zeilen < kHöchsteAnzahl + 0.5))
        Fehler(Fehlerart::Überlauf,
               "Die Tabelle hätte mehr als 32767 Jahreszeilen. Bitte wählen Sie einen kleineren Bereich der Jahre.");
    if (!(Spalten < kHöchsteAnzahl + 0.5))
        Fehler(Fehlerart::Überlauf,
               "Die Tabelle hätte mehr als 32767 Zinsspalten. Bitte wählen Sie einen kleineren Bereich der "
               "Prozentsätze oder eine größere Schrittweite.");
    const long r = Ganzzahl16(Zeilen);
    const long c = Ganzzahl16(Spalten);
    // Both counts are at most 32767, so the product fits even a 32-bit long.
    if (r * c > kHöchsteTabellenzellen)
        Fehler(Fehlerart::Überlauf,
               "Die Tabelle hätte mehr als 1.000.000 Felder. Bitte wählen Sie weniger Jahre oder weniger "
               "Prozentsätze.");

    std::vector<std::vector<std::string>> tabelle(static_cast<std::size_t>(r) + 1,
                                                  std::vector<std::string>(static_cast<std::size_t>(c) + 1));
    tabelle[0][0] = kTabellenecke;
    // Each rate from Pro1 by one multiplication and one addition, never by
    // adding the step repeatedly.
    std::vector<double> sätze(static_cast<std::size_t>(c) + 1);
    for (long x = 1; x <= c; ++x) {
        sätze[static_cast<std::size_t>(x)] = Pro1 + Schrittweite * static_cast<double>(x - 1);
        tabelle[0][static_cast<std::size_t>(x)] = ZahlText(sätze[static_cast<std::size_t>(x)]);
    }
    for (long y = 1; y <= r; ++y) {
        const double n = J1 + static_cast<double>(y - 1);
        auto& zeile = tabelle[static_cast<std::size_t>(y)];
        zeile[0] = ZahlText(n);
        for (long x = 1; x <= c; ++x)
            zeile[static_cast<std::size_t>(x)] =
                Formatieren(Faktor(Faktorart, sätze[static_cast<std::size_t>(x)], n, Zahlungen, Zinsanteil),
                            kFaktormaske);
    }
    return tabelle;
}

}  // namespace voru
