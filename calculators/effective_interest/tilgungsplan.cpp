#include "calculators/effective_interest/tilgungsplan.h"

#include <algorithm>
#include <cmath>

#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

Datum Monatsende(const Datum& d) { return Datum{TageImMonat(d.Monat, d.Jahr), d.Monat, d.Jahr}; }

Datum Weiter(const Datum& d, int monate) { return Monatsende(MonateAddieren(d, monate)); }

bool Nach(const Datum& a, const Datum& b) { return Tageszahl(a) > Tageszahl(b); }

Datum FlussDatum(const Zahlungsreihensatz& z) {
    const auto d = DatumLesen(Beschneiden(z.Datum));
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *d;
}

}  // namespace

int Zinsrhythmus(int index) {
    switch (index) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 6;
        case 4: return 12;
        default: return 0;
    }
}

Datum ErsterZinstermin(const Datum& anfang, int monate) {
    // The period ends of the year: 31.01., 31.03., 30.06. or 31.12.
    Datum d = Monatsende(Datum{1, monate, anfang.Jahr});
    while (!Nach(d, anfang)) d = Weiter(d, monate);
    return d;
}

std::vector<Staffelsatz> Planrohsätze(const std::vector<Zahlungsreihensatz>& flüsse, int monate, float zins) {
    std::vector<Staffelsatz> plan;
    if (flüsse.empty()) return plan;
    const auto Anhängen = [&](std::int16_t art, const char* vorgang, const Datum& datum, double betrag) {
        // A plan longer than a record file can hold ends here, before the
        // engine would count past its 16-bit record numbers.
        if (static_cast<long>(plan.size()) >= kHöchsteSatzanzahl)
            Fehler(Fehlerart::Überlauf, "Überlauf");
        Staffelsatz s;
        s.Satzart = art;
        s.Vorgang = vorgang;
        s.Datum = DatumText(datum);
        s.Betrag = betrag;
        plan.push_back(std::move(s));
    };
    const Datum anfang = FlussDatum(flüsse.front());
    Anhängen(kSatzartKonditionen, "Konditionenänderung", anfang, 0);
    PlanzinsSetzen(plan, zins);

    if (monate == 0) {
        for (std::size_t i = 0; i < flüsse.size(); ++i) {
            const Datum d = FlussDatum(flüsse[i]);
            Anhängen(kSatzartZahlung, "Zahlung", d, flüsse[i].Betrag);
            Anhängen(kSatzartZinsgutschrift, "Zinsen", d, 0);
            if (i + 1 < flüsse.size()) {
                const Datum nächster = FlussDatum(flüsse[i + 1]);
                Datum letzter = d;
                while (Nach(nächster, JahreAddieren(letzter, 1))) {
                    letzter = JahreAddieren(letzter, 1);
                    Anhängen(kSatzartZinsgutschrift, "Zinsen", letzter, 0);
                }
            }
        }
        return plan;
    }

    Datum termin = ErsterZinstermin(anfang, monate);
    Datum d = anfang;
    for (const Zahlungsreihensatz& z : flüsse) {
        d = FlussDatum(z);
        while (Nach(d, termin)) {
            Anhängen(kSatzartZinsgutschrift, "Zinsen", termin, 0);
            termin = Weiter(termin, monate);
        }
        Anhängen(kSatzartZahlung, "Zahlung", d, z.Betrag);
    }
    Anhängen(kSatzartZinsgutschrift, "Zinsen", d, 0);
    return plan;
}

void PlanzinsSetzen(std::vector<Staffelsatz>& plan, float zins) {
    if (plan.empty()) return;
    Staffelsatz& k = plan.front();
    k.Satzart = kSatzartKonditionen;
    k.Vorgang = "Konditionenänderung";
    k.Guthabenzins1 = k.Guthabenzins2 = k.Kreditzins1 = k.Kreditzins2 = zins;
    k.Guthabenlinie = k.Kreditlinie = 0;
    for (Staffelsatz& s : plan) s.Kontostand = s.KumZinsen = s.Zinsen = s.Zinsgutschrift = 0;
}

std::vector<Staffelsatz> Jahreszeilen(const std::vector<Staffelsatz>& plan) {
    std::vector<Staffelsatz> jahre;
    double zahlungen = 0, auszahlungen = 0, zinsen = 0;
    const auto Jahr = [](const Staffelsatz& s) {
        const auto d = DatumLesen(Beschneiden(s.Datum));
        if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
        return d->Jahr;
    };
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const Staffelsatz& s = plan[k];
        if (s.Betrag < 0)
            zahlungen += -s.Betrag;
        else
            auszahlungen += s.Betrag;
        zinsen += s.Zinsgutschrift;
        if (k + 1 == plan.size() || Jahr(plan[k + 1]) != Jahr(s)) {
            Staffelsatz j;
            j.Datum = Beschneiden(s.Datum);
            j.Betrag = zahlungen;
            j.Guthabenlinie = auszahlungen;
            j.Kreditlinie = s.Kontostand;
            j.Zinsgutschrift = zinsen;
            j.KumZinsen = zahlungen - zinsen;
            jahre.push_back(std::move(j));
            zahlungen = auszahlungen = zinsen = 0;
        }
    }
    return jahre;
}

Planzins Nominalzinssuche(double e, double fe, const std::function<double(double)>& saldo) {
    // The last rates seen below and above zero, for the end at the rate's resolution.
    struct Punkt {
        double x = 0, f = 0;
        bool da = false;
    } unter, über;
    double letzter = e;
    std::vector<float> gesehen{static_cast<float>(e)};
    const auto Auswerten = [&](double x) {
        const double f = saldo(x);
        letzter = x;
        gesehen.push_back(static_cast<float>(x));
        if (std::isfinite(f)) (f < 0 ? unter : über) = Punkt{x, f, true};
        return f;
    };
    if (std::isfinite(fe)) (fe < 0 ? unter : über) = Punkt{e, fe, true};

    // The balance is a step function of the 32-bit rate (interest in cents):
    // with zero between two neighbouring rates, the better of the two is the
    // plan, when its balance is within kPlanSprungToleranz.
    const auto Eingrenzen = [&]() -> Planzins {
        if (!unter.da || !über.da) return {Planausgang::KeinPlan, letzter};
        float a = static_cast<float>(unter.x), b = static_cast<float>(über.x);
        double fa = unter.f, fb = über.f;
        for (int i = 0; i < kPlanHalbierungen && a != b && std::nextafter(a, b) != b; ++i) {
            const float m = static_cast<float>((static_cast<double>(a) + static_cast<double>(b)) / 2);
            if (m == a || m == b) break;
            const double fm = Auswerten(m);
            if (!std::isfinite(fm)) return {Planausgang::KeinPlan, letzter};
            if (std::fabs(fm) < kPlanGenauigkeit) return {Planausgang::Gefunden, m};
            (fm < 0 ? a : b) = m;
            (fm < 0 ? fa : fb) = fm;
        }
        if (a != b && std::nextafter(a, b) != b) return {Planausgang::KeinPlan, letzter};
        const bool erster = std::fabs(fa) <= std::fabs(fb);
        const double x = erster ? a : b, f = erster ? fa : fb;
        if (std::fabs(f) > kPlanSprungToleranz) return {Planausgang::KeinPlan, letzter};
        if (letzter != x) Auswerten(x);
        return {Planausgang::Gefunden, x};
    };

    double x0 = e, f0 = fe;
    double x1 = e - kPlanZweiterZins;
    double f1 = Auswerten(x1);
    if (!std::isfinite(f0) || !std::isfinite(f1)) return {Planausgang::KeinPlan, x1};
    for (int schritt = 0; schritt < kPlanSuchschritte; ++schritt) {
        // Later passes stop on a stall before the balances can be equal.
        if (f1 == f0) return {Planausgang::GleicheSalden, x1};
        const double x = x0 - f0 * (x1 - x0) / (f1 - f0);
        if (!std::isfinite(x)) return {Planausgang::KeinPlan, x1};
        // A trial that a 32-bit rate cannot tell from one tried before: the
        // secant can get no closer, or it circles round a jump of the balance.
        if (std::find(gesehen.begin(), gesehen.end(), static_cast<float>(x)) != gesehen.end()) return Eingrenzen();
        const double f = Auswerten(x);
        x0 = x1;
        f0 = f1;
        x1 = x;
        f1 = f;
        if (!std::isfinite(f1)) return {Planausgang::KeinPlan, x1};
        if (std::fabs(f1) < kPlanGenauigkeit) return {Planausgang::Gefunden, x1};
        if (std::fabs(f1 - f0) < kPlanStillstand) {
            if (std::fabs(f1) <= kPlanStillstandToleranz) return {Planausgang::Gefunden, x1};
            return Eingrenzen();
        }
    }
    return {Planausgang::KeinPlan, x1};
}

}  // namespace voru
