#include "engines/bewertung.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engines/datum.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/tage360.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

namespace voru {

const char* const kNurEinOderAuszahlungen =
    " Es gibt nur Ein- bzw. nur Auszahlungen. Ein Effektivzinssatz existiert nicht !";
const char* const kKeinEindeutigerZins =
    "Es konnte kein eindeutiger Effektivzinssatz ermittelt werden";
const char* const kKeinZinsGefunden = "Es wurde kein Effektivzinssatz gefunden.";

namespace {

// Days of a month under PAngV2000 (deliberately not 365 / 12).
constexpr double kPAngV2000Monatstage = 30.4166666;

// The arithmetic faults the search can run into are checked here, each one a
// failure of the calculation rather than a silent NaN or infinity.
double Potenz(double basis, double exponent) {
    if (basis < 0) Fehler(Fehlerart::UnzulässigerAufruf, "Potenz einer negativen Zahl");
    const double wert = std::pow(basis, exponent);
    if (!std::isfinite(wert)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return wert;
}

double Teilen(double zähler, double nenner) {
    if (nenner == 0) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
    const double wert = zähler / nenner;
    if (!std::isfinite(wert)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return wert;
}

double Endlich(double wert) {
    if (!std::isfinite(wert)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return wert;
}

struct Fluss {
    std::int16_t Tag, Monat, Jahr;
    double Betrag;
};

Datum FlussDatum(const Fluss& f) {
    if (!DatumGültig(f.Tag, f.Monat, f.Jahr))
        Fehler(Fehlerart::UngültigesDatum, "Ungültiges Datum im Zahlungsstrom");
    return Datum{f.Tag, f.Monat, f.Jahr};
}

// Whole years of a 30/360 day count, truncated towards zero.
long GanzeJahre(long tage) { return tage / 360; }

double PAngV2000Tage(long d) {
    const long j = GanzeJahre(d);
    const long m = (d - 360 * j) / 30;
    const long t = d - 360 * j - 30 * m;
    return 365.0 * static_cast<double>(j) + kPAngV2000Monatstage * static_cast<double>(m) +
           static_cast<double>(t);
}

// "PAngV(alt)": interest periods are years counted from the reference date,
// with simple interest for the broken parts.
struct Jahresteile {
    bool MitVorlauf;  // the flow reaches the next anniversary before the valuation date
    long Vorlauf;     // 30/360 days from the flow to that anniversary
    long Jahre;
    long Rest;
};

// The flow's day and month in the reference year. A 29 February in a reference
// year without one is taken as 28 February: under 30/360 both are the last
// day of February and count as the 30th, so the anniversary stays the same.
Datum Jahrestag(const Datum& fluss, int jahr) {
    Datum a{fluss.Tag, fluss.Monat, jahr};
    if (a.Monat == 2 && a.Tag == 29 && !IstSchaltjahr(jahr)) a.Tag = 28;
    return a;
}

class Bewertung {
public:
    Bewertung(std::vector<Fluss> flüsse, std::int16_t methode)
        : flüsse_(std::move(flüsse)), methode_(methode) {
        if (methode_ < 1 || methode_ > 4) Fehler(Fehlerart::UnzulässigerAufruf, "Methode");
        R_ = FlussDatum(flüsse_.front());
        E_ = FlussDatum(flüsse_.back());
    }

    const Datum& Bezug() const { return R_; }
    const Datum& Ende() const { return E_; }
    std::size_t Anzahl() const { return flüsse_.size(); }
    double Betrag(std::size_t k) const { return flüsse_[k].Betrag; }

    // The day counts of every flow, once per call; a flow whose date is no
    // date fails here. The net value discounts to the reference date, the
    // final value compounds to the valuation date: each call counts only the
    // days it needs.
    enum class Zweck { Nettowert, Endwert };
    void Vorbereiten(Zweck zweck) {
        const std::size_t n = flüsse_.size();
        datum_.resize(n);
        for (std::size_t k = 0; k < n; ++k) datum_[k] = FlussDatum(flüsse_[k]);
        if (methode_ == 1) {
            teile_.resize(n);
            for (std::size_t k = 0; k < n; ++k) {
                const long d = Tage360Zählen(datum_[k], E_);
                long b = Tage360Zählen(Jahrestag(datum_[k], R_.Jahr), R_);
                if (b < 0) b += 360;
                Jahresteile& t = teile_[k];
                t.MitVorlauf = d > b;
                t.Vorlauf = b;
                const long rest = t.MitVorlauf ? d - b : d;
                t.Jahre = GanzeJahre(rest);
                t.Rest = rest - 360 * t.Jahre;
            }
            const long de = Tage360Zählen(R_, E_);
            jahreE_ = GanzeJahre(de);
            restE_ = de - 360 * jahreE_;
        } else if (zweck == Zweck::Nettowert) {
            abzinsung_.resize(n);
            for (std::size_t k = 0; k < n; ++k) abzinsung_[k] = Exponent(R_, datum_[k]);
        } else {
            aufzinsung_.resize(n);
            for (std::size_t k = 0; k < n; ++k) aufzinsung_[k] = Exponent(datum_[k], E_);
        }
    }

    const Datum& Flussdatum(std::size_t k) const { return datum_[k]; }

    // Compounding factor of flow k to the valuation date at rate i (fraction).
    double Endwertfaktor(std::size_t k, double i) const {
        if (methode_ == 1) {
            const Jahresteile& t = teile_[k];
            const double jahre = Potenz(1 + i, static_cast<double>(t.Jahre));
            const double rest = 1 + i * static_cast<double>(t.Rest) / 360;
            if (t.MitVorlauf)
                return Endlich((1 + i * static_cast<double>(t.Vorlauf) / 360) * jahre * rest);
            return Endlich(jahre * rest);
        }
        return Potenz(1 + i, aufzinsung_[k]);
    }

    // Net value at p per cent: every flow discounted to the reference date.
    double Nettowert(double p) const {
        const double i = p / 100;
        if (!std::isfinite(i)) Fehler(Fehlerart::Überlauf, "Überlauf");
        double summe = 0;
        if (methode_ == 1) {
            for (std::size_t k = 0; k < flüsse_.size(); ++k)
                summe += flüsse_[k].Betrag * Endwertfaktor(k, i);
            const double fE = Endlich(Potenz(1 + i, static_cast<double>(jahreE_)) *
                                      (1 + i * static_cast<double>(restE_) / 360));
            return Teilen(Endlich(summe), fE);
        }
        // Potenz and Teilen per flow, their checks in the same order, with
        // the sign of the base, the same for every flow, checked once.
        const double basis = 1 + i;
        if (basis < 0) Fehler(Fehlerart::UnzulässigerAufruf, "Potenz einer negativen Zahl");
        for (std::size_t k = 0; k < flüsse_.size(); ++k) {
            const double faktor = std::pow(basis, abzinsung_[k]);
            if (!std::isfinite(faktor)) Fehler(Fehlerart::Überlauf, "Überlauf");
            if (faktor == 0) Fehler(Fehlerart::DivisionDurchNull, "Division durch Null");
            const double wert = flüsse_[k].Betrag / faktor;
            if (!std::isfinite(wert)) Fehler(Fehlerart::Überlauf, "Überlauf");
            summe += wert;
        }
        return Endlich(summe);
    }

    // The sign of the net value at p per cent (p above −100), or 0 when it
    // cannot be told. Each flow's factor is taken as a logarithm and the sum
    // scaled by its largest term, so that no rate of the scan overflows:
    // near −100 % a long series compounds far beyond the double range.
    int Vorzeichen(double p) const {
        const double L = std::log1p(p / 100);
        const double i = p / 100;
        if (!std::isfinite(L)) return 0;
        std::vector<double> g(flüsse_.size());
        double größtes = -HUGE_VAL;
        for (std::size_t k = 0; k < flüsse_.size(); ++k) {
            if (methode_ == 1) {
                // The final-value factors share the positive divisor fE.
                const Jahresteile& t = teile_[k];
                g[k] = static_cast<double>(t.Jahre) * L + std::log1p(i * static_cast<double>(t.Rest) / 360);
                if (t.MitVorlauf) g[k] += std::log1p(i * static_cast<double>(t.Vorlauf) / 360);
            } else {
                g[k] = -abzinsung_[k] * L;
            }
            if (flüsse_[k].Betrag != 0 && g[k] > größtes) größtes = g[k];
        }
        double summe = 0;
        for (std::size_t k = 0; k < flüsse_.size(); ++k)
            if (flüsse_[k].Betrag != 0) summe += flüsse_[k].Betrag * std::exp(g[k] - größtes);
        if (!std::isfinite(summe)) return 0;
        return summe > 0 ? 1 : (summe < 0 ? -1 : 0);
    }

private:
    // Exponent of the factor from a to b, in years of the method.
    double Exponent(const Datum& a, const Datum& b) const {
        switch (methode_) {
            case 2: return static_cast<double>(Tage360Zählen(a, b)) / 360;
            case 3: return static_cast<double>(Kalendertage(a, b)) / 365;
            default: return PAngV2000Tage(Tage360Zählen(a, b)) / 365;
        }
    }

    std::vector<Fluss> flüsse_;
    std::int16_t methode_;
    Datum R_, E_;
    std::vector<Datum> datum_;
    std::vector<double> abzinsung_, aufzinsung_;
    std::vector<Jahresteile> teile_;
    long jahreE_ = 0, restE_ = 0;
};

std::vector<Fluss> FlüsseLesen(const std::string& datei) {
    Satzdatei reihe(datei, Zahlungsreihensatz::kLänge);
    const long n = reihe.Anzahl();
    if (n < 1) Fehler(Fehlerart::FalscheSatznummer, "Keine Zahlungen");
    std::vector<Fluss> flüsse;
    flüsse.reserve(static_cast<std::size_t>(n));
    char puffer[Zahlungsreihensatz::kLänge];
    for (long k = 1; k <= n; ++k) {
        reihe.Lesen(k, puffer);
        // Only the date parts and the amount are read; the texts are not used.
        Satzleser l(puffer, sizeof puffer);
        l.Überspringen(10);
        Fluss f;
        f.Tag = l.Int16();
        f.Monat = l.Int16();
        f.Jahr = l.Int16();
        f.Betrag = l.Float64();
        flüsse.push_back(f);
    }
    return flüsse;
}

int Vorzeichen(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

bool Gleichsinnig(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// The detail file is rebuilt first, so that a failure leaves it incomplete
// rather than holding the rows of an earlier call.
void Endwertberechnung(Bewertung& b, const ZahlOderText& Zinssatz, bool detail,
                       double& Endwert) {
    std::optional<Satzdatei> zeilen;
    if (detail) {
        DateiLöschen(kVendwertberechnung);
        zeilen.emplace(kVendwertberechnung, Wertsatz::kLänge);
    }
    const double i = Zinssatz.Zahl() / 100;
    b.Vorbereiten(Bewertung::Zweck::Endwert);
    double kumWert = 0, kumZahlungen = 0;
    for (std::size_t k = 0; k < b.Anzahl(); ++k) {
        const double betrag = b.Betrag(k);
        const double f = b.Endwertfaktor(k, i);
        const double wert = Endlich(betrag * f);
        kumWert = Endlich(kumWert + wert);
        kumZahlungen = Endlich(kumZahlungen + betrag);
        if (zeilen) {
            if (std::fabs(f) > FLT_MAX) Fehler(Fehlerart::Überlauf, "Überlauf");
            // The record of a Wertsatz, built in place: the date text of a
            // valid date is ten ASCII characters, the same in Windows-1252.
            char satz[Wertsatz::kLänge];
            Satzschreiber(satz, sizeof satz)
                .Leer(10)
                .Float64(betrag)
                .Float32(static_cast<float>(f))
                .Float64(wert)
                .Float64(kumWert)
                .Float64(kumZahlungen);
            const std::string datum = DatumText(b.Flussdatum(k));
            std::memcpy(satz, datum.data(), std::min<std::size_t>(datum.size(), 10));
            zeilen->Schreiben(static_cast<long>(k) + 1, satz);
        }
    }
    if (zeilen) zeilen->Schließen();  // a write that failed shows here
    Endwert = kumWert;
}

struct Suchergebnis {
    double Zinssatz;
    double Nettowert;
};

// Secant steps from 10 % and 1 %, falling back to bisection when a step leaves
// a bracket that held at the start. Zinssatz always holds the last rate tried,
// also when a step fails.
Suchergebnis Zinssuche(const Bewertung& b, ZahlOderText& Zinssatz) {
    auto nettowert = [&](double x) {
        Zinssatz = ZahlOderText(x);
        return b.Nettowert(x);
    };
    double x0 = 10, f0 = nettowert(x0);
    double x1 = 1, f1 = nettowert(x1);
    double xa = x0, fa = f0, xb = x1, fb = f1;
    const bool klammer = (fa >= 0 && fb <= 0) || (fa <= 0 && fb >= 0);
    int schritte = 0;
    do {
        ++schritte;
        double xn = Teilen(x0 * f1 - x1 * f0, f1 - f0);
        if (klammer && (xn >= xa || xn <= xb)) xn = (xa + xb) / 2;
        x0 = x1;
        f0 = f1;
        x1 = xn;
        f1 = nettowert(x1);
        if (klammer && xb < x1 && x1 < xa) {
            if (Gleichsinnig(f1, fa)) {
                xa = x1;
                fa = f1;
            } else if (Gleichsinnig(f1, fb)) {
                xb = x1;
                fb = f1;
            }
        }
    } while (!(std::fabs(f1) < kSuchgenauigkeit) && schritte < kHöchsteZinsschritte);
    return {x1, f1};
}

// The bracketing stage: the scan from the lower to the upper bound, at points
// evenly spaced in the logarithm of 1 + i, stops at the first two
// neighbours whose net values differ in sign; bisection then narrows them.
// None when no sign change shows (no rate in the range).
std::optional<double> Klammersuche(const Bewertung& b) {
    const double unten = std::log1p(kKlammerUntergrenze / 100), oben = std::log1p(kKlammerObergrenze / 100);
    const auto satz = [&](int j) {
        if (j == kKlammerpunkte) return kKlammerObergrenze;
        if (j == 0) return kKlammerUntergrenze;
        return std::expm1(unten + (oben - unten) * j / kKlammerpunkte) * 100;
    };
    double a = satz(0);
    int sa = b.Vorzeichen(a);
    if (sa == 0) return std::nullopt;
    for (int j = 1; j <= kKlammerpunkte; ++j) {
        double c = satz(j);
        const int sc = b.Vorzeichen(c);
        if (sc == 0) return std::nullopt;
        if (sc == sa) {
            a = c;
            continue;
        }
        for (int schritt = 0; schritt < kHöchsteKlammerschritte && c - a > kKlammerbreite; ++schritt) {
            const double m = (a + c) / 2;
            if (m <= a || m >= c) break;
            const int sm = b.Vorzeichen(m);
            if (sm == 0) return m;
            if (sm == sa) a = m;
            else c = m;
        }
        return (a + c) / 2;
    }
    return std::nullopt;
}

// The arithmetic failures that end the secant without a rate; the
// bracketing stage may still find one.
bool Rechenfehler(const Laufzeitfehler& e) {
    return e.Art == Fehlerart::DivisionDurchNull || e.Art == Fehlerart::UnzulässigerAufruf ||
           e.Art == Fehlerart::Überlauf;
}

// A rate the search stopped at without reaching the accuracy is taken only
// where the net value really crosses zero: it changes sign within one unit of
// the last shown decimal on either side. A net value that merely comes close
// to zero (a series without any rate) is no rate.
bool EchteNullstelle(const Bewertung& b, const Suchergebnis& r) {
    if (std::fabs(r.Nettowert) < kSuchgenauigkeit) return true;
    if (!(std::fabs(r.Nettowert) <= 1)) return false;
    const double links = b.Nettowert(r.Zinssatz - kNullstellenumgebung);
    const double rechts = b.Nettowert(r.Zinssatz + kNullstellenumgebung);
    const auto wechsel = [&](double a, double c) { return a == 0 || c == 0 || (a < 0) != (c < 0); };
    return wechsel(links, r.Nettowert) || wechsel(r.Nettowert, rechts);
}

}  // namespace

void Zahlungsreihenbewertung(const std::string& Datei, ZahlOderText& Zinssatz,
                             const std::int16_t& Methode, double& Endwert, double& Barwert,
                             std::string& Effektivzins, std::string& Bezugsdatum,
                             std::string& Enddatum, std::string& Meldung,
                             const std::int16_t& Modus, const std::int16_t& BezugVorgabe,
                             const std::int16_t& EnddatumVorgabe, const std::string& Stichtag,
                             const std::int16_t& Detail) {
    (void)Barwert;
    (void)BezugVorgabe;
    (void)EnddatumVorgabe;
    (void)Stichtag;
    AlleDateienSchließen();
    Meldung.clear();
    try {
        Bewertung b(FlüsseLesen(Datei), Methode);
        Bezugsdatum = DatumText(b.Bezug());
        Enddatum = DatumText(b.Ende());

        if (Modus == kModusEndwert) {
            Endwertberechnung(b, Zinssatz, Detail == 1, Endwert);
        } else if (Modus == kModusEffektivzins) {
            int wechsel = 0, letztes = 0;
            for (std::size_t k = 0; k < b.Anzahl(); ++k) {
                const int v = Vorzeichen(b.Betrag(k));
                if (v == 0) continue;
                if (letztes != 0 && v != letztes) ++wechsel;
                letztes = v;
            }
            if (wechsel == 0) {
                Meldung = kNurEinOderAuszahlungen;
                Effektivzins.clear();
            } else {
                b.Vorbereiten(Bewertung::Zweck::Nettowert);
                // The secant's answer stands where it gives one; with a single
                // sign change the bracketing stage answers where it does not.
                bool endlich = true;
                for (std::size_t k = 0; k < b.Anzahl(); ++k) endlich = endlich && std::isfinite(b.Betrag(k));
                const auto klammer = [&]() -> std::optional<double> {
                    if (wechsel != 1 || !endlich) return std::nullopt;
                    return Klammersuche(b);
                };
                std::optional<double> satz;
                try {
                    const Suchergebnis r = Zinssuche(b, Zinssatz);
                    if (EchteNullstelle(b, r)) satz = r.Zinssatz;
                    else if (!(satz = klammer())) {
                        Meldung = kKeinEindeutigerZins;
                        Zinssatz = ZahlOderText(std::string());
                        Effektivzins.clear();
                    }
                } catch (const Laufzeitfehler& e) {
                    if (!Rechenfehler(e) || !(satz = klammer())) throw;
                }
                if (satz) {
                    Zinssatz = ZahlOderText(*satz);
                    Effektivzins = Formatieren(*satz, "###,##.00000");
                }
            }
        }
    } catch (const std::exception& e) {
        Effektivzins.clear();
        // A failure of the machine says what failed and why.
        const auto* lf = dynamic_cast<const Laufzeitfehler*>(&e);
        Meldung = lf && lf->Art == Fehlerart::Systemfehler ? std::string(lf->what()) : kKeinZinsGefunden;
    }
    AlleDateienSchließen();
}

}  // namespace voru
