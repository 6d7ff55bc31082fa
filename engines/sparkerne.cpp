#include "engines/sparkerne.h"

#include <cmath>
#include <exception>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"

namespace voru {
namespace {

// Floating-point arithmetic raises nothing by itself: a zero divisor and a
// result beyond the floating-point range are failures of the procedure.
double Endlich(double x) {
    if (!std::isfinite(x)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return x;
}

double Teilen(double a, double b) {
    if (b == 0.0) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
    return Endlich(a / b);
}

struct Sparplan {
    double R = 0;   // instalment
    int m = 0;      // payments a year
    int w = 0;      // 1 in advance, 2 in arrears, otherwise no payments
    double K0 = 0;  // initial capital
    double i = 0;   // yearly rate as a fraction
};

// The payments of one year with simple interest to the year's end.
double Jahresersatzrate(const Sparplan& p) {
    int von = 1, bis = 0;
    if (p.w == 1) { von = 1; bis = p.m; }
    else if (p.w == 2) { von = 0; bis = p.m - 1; }
    double E = 0;
    for (int k = von; k <= bis; ++k) {
        const double t = 360.0 - Teilen(360.0 * (p.m - k), p.m);
        E += p.R * (1.0 + p.i * t / 360.0);
    }
    return Endlich(E);
}

// Number of payments within the remaining days d.
double ZahlungenInTagen(const Sparplan& p, int d) {
    if (d <= 0 || (p.w != 1 && p.w != 2)) return 0;
    const double x = Teilen(d, Teilen(360.0, p.m));
    double n = std::trunc(x);
    if (p.w == 1 && n < x) n += 1;  // a period begun holds its payment in advance
    return n;
}

// Final value after n years and d days.
double Endwert(const Sparplan& p, int n, int d) {
    const double q = 1.0 + p.i;
    const double qn = Endlich(std::pow(q, n));
    const double E = Jahresersatzrate(p);
    const double Kn = Endlich(qn * (p.K0 + Teilen(E * (qn - 1.0), p.i * qn)));
    if (d == 0) return Kn;
    double Rd = 0;
    const double Nd = ZahlungenInTagen(p, d);
    for (double j = 1; j <= Nd; ++j) {
        const double t = p.w == 1 ? d - Teilen((j - 1) * 360.0, p.m) : d - Teilen(j * 360.0, p.m);
        Rd += p.R * (1.0 + p.i * t / 360.0);
    }
    return Endlich(Kn * (1.0 + p.i * d / 360.0) + Rd);
}

// Days of 360 and more become years; both are written back at once.
void Normalisieren(std::int16_t& Jahre, std::int16_t& Tage) {
    const int y = Tage / 360;  // truncated towards zero
    const int jahre = Jahre + y;
    if (jahre > 32767 || jahre < -32768) Fehler(Fehlerart::Überlauf, "Überlauf");
    Jahre = static_cast<std::int16_t>(jahre);
    Tage = static_cast<std::int16_t>(Tage - 360 * y);
}

// The rate in per cent as a fraction, written back; 0 becomes 0.00001 per cent.
double Zinsanteil(ZahlOderText& Voru) {
    double prozent = Endlich(Voru.Zahl());
    if (prozent == 0) prozent = 0.00001;
    const double i = prozent / 100.0;
    Voru = ZahlOderText(i);
    return i;
}

// Money rounded to cents; a value too large for that is a failure, never an
// infinite result.
double AufCent(double x) {
    Runden(x, 2);
    return Endlich(x);
}

bool Fehlschlag() {
    Fehlermeldung();
    return false;
}

}  // namespace

bool EndkapitalRatensparen(const ZahlOderText& Rate, std::int16_t& Jahre, std::int16_t& Tage,
                           ZahlOderText& Voru, const std::int16_t& Zahlungen,
                           const ZahlOderText& Anfangskapital, const std::int16_t& Zahlweise,
                           double& Endkapital) {
    try {
        const double i = Zinsanteil(Voru);
        Normalisieren(Jahre, Tage);
        const Sparplan p{Endlich(Rate.Zahl()), Zahlungen, Zahlweise, Endlich(Anfangskapital.Zahl()), i};
        Endkapital = AufCent(Endwert(p, Jahre, Tage));
        return true;
    } catch (const std::exception&) {
        return Fehlschlag();
    }
}

bool SparrateRatensparen(std::int16_t& Jahre, std::int16_t& Tage, ZahlOderText& Voru,
                         const std::int16_t& Zahlungen, const ZahlOderText& Anfangskapital,
                         const std::int16_t& Zahlweise, const ZahlOderText& Endvermögen,
                         double& Sparrate) {
    try {
        // 0 % is taken as 0.00001 %, as in the other kernels: the annuity
        // factor would otherwise divide zero by zero.
        const double i = Zinsanteil(Voru);
        Normalisieren(Jahre, Tage);
        const int n = Jahre, d = Tage;
        const double T = Endlich(Endvermögen.Zahl());
        Sparplan p{0, Zahlungen, Zahlweise, Endlich(Anfangskapital.Zahl()), i};

        // Start: the annuity that reaches the target without interest within the year.
        const double qn = Endlich(std::pow(1.0 + i, n));
        double nenner = qn - 1.0;
        if (nenner == 0) nenner = 0.0001;
        double R = Teilen(Teilen(T, qn) * Teilen(i * qn, nenner), p.m);

        // Bisection-like walk: the step halves on every pass, so the search ends
        // after a bounded number of passes once the first step is finite.
        double schritt = 0;
        bool erster = true;
        for (;;) {
            p.R = R;
            const double D = T - Endwert(p, n, d);
            // A start value that reaches the target exactly is the instalment
            // (no capital, no target: 0); the first step would divide 0 by 0
            // when the plan has no payments at all.
            if (erster && D == 0) break;
            if (erster) {
                schritt = Teilen(std::fabs(D), static_cast<double>(p.m) * n + ZahlungenInTagen(p, d));
                erster = false;
            } else {
                schritt /= 2;
            }
            const double vorher = R;
            R = D >= 0 ? R + schritt : R - schritt;
            Endlich(R);
            if (std::fabs(R - vorher) < 0.0001) break;
        }
        Sparrate = AufCent(R);
        return true;
    } catch (const std::exception&) {
        return Fehlschlag();
    }
}

bool AnspardauerRatensparen(ZahlOderText& Voru, const std::int16_t& Zahlungen,
                            const ZahlOderText& Anfangskapital, const std::int16_t& Zahlweise,
                            ZahlOderText& Endvermögen, const ZahlOderText& Rate,
                            std::int16_t& Jahre, std::int16_t& Tage, std::int16_t& Kennung) {
    try {
        const double K0 = Endlich(Anfangskapital.Zahl());
        const double R = Endlich(Rate.Zahl());
        if (K0 == 0 && R == 0) {
            Kennung = 0;
            return true;
        }
        const double i = Zinsanteil(Voru);
        const double T = Endlich(Endvermögen.Zahl());
        Kennung = 0;
        const Sparplan p{R, Zahlungen, Zahlweise, K0, i};

        // Whole years first, then single days within the last year below the
        // target. Both counts are 16-bit: a target not reached within them fails.
        int n = 1, d = 0;
        bool tagesphase = false, ersteTagesauswertung = false;
        for (;;) {
            const double V = Endwert(p, n, d);
            Endvermögen = ZahlOderText(V);
            const double D = V - T;
            if (D == 0) break;
            if (!tagesphase) {
                if (D < 0) {
                    if (n >= kHöchsteJahre) Fehler(Fehlerart::Überlauf, "Überlauf");
                    ++n;
                } else {
                    --n;
                    d = 1;
                    tagesphase = ersteTagesauswertung = true;
                }
            } else if (D < 0) {
                if (d >= kHöchsteTage) Fehler(Fehlerart::Überlauf, "Überlauf");
                ++d;
                ersteTagesauswertung = false;
            } else {
                if (ersteTagesauswertung) d = 0;
                break;
            }
        }
        Jahre = static_cast<std::int16_t>(n);
        Tage = static_cast<std::int16_t>(d);
        return true;
    } catch (const std::exception&) {
        return Fehlschlag();
    }
}

bool RenditeRatensparen(std::int16_t& Jahre, std::int16_t& Tage, const ZahlOderText& Rate,
                        const std::int16_t& Zahlungen, const ZahlOderText& Anfangskapital,
                        const std::int16_t& Zahlweise, ZahlOderText& Endvermögen,
                        double& Rendite) {
    try {
        const double R = Endlich(Rate.Zahl());
        const double K0 = Endlich(Anfangskapital.Zahl());
        const double T = Endlich(Endvermögen.Zahl());
        if (R == 0 && K0 == 0 && T == 0) {
            Rendite = 0;
            return true;
        }
        Normalisieren(Jahre, Tage);
        Sparplan p{R, Zahlungen, Zahlweise, K0, 0};

        double r = 0.12, schritt = 0.1, vorher = 0;
        bool vorzeichenwechsel = false;
        for (int durchlauf = 1;; ++durchlauf) {
            // Without a sign change the step stays 0.1: a target the plan can
            // never reach would walk on for ever.
            if (durchlauf > kHöchsteRenditeDurchläufe)
                Fehler(Fehlerart::Überlauf, "Keine Rendite gefunden");
            p.i = r;  // r exactly 0 divides by zero in the model
            const double V = AufCent(Endwert(p, Jahre, Tage));
            Endvermögen = ZahlOderText(V);
            const double D = V - T;
            if (D == 0) break;
            if ((D < 0 && vorher > 0) || (D > 0 && vorher < 0)) vorzeichenwechsel = true;
            if (vorzeichenwechsel) schritt /= 2;
            vorher = D;
            r = D > 0 ? r - schritt : r + schritt;
            if (schritt < 0.0001) break;
        }
        Rendite = r;
        return true;
    } catch (const std::exception&) {
        return Fehlschlag();
    }
}

}  // namespace voru
