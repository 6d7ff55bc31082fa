#include "calculators/effective_interest/tilgungsplan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

Datum Monatsende(const Datum& d) { return Datum{TageImMonat(d.Monat, d.Jahr), d.Monat, d.Jahr}; }

Datum Weiter(const Datum& d, int monate) { return Monatsende(MonateAddieren(d, monate)); }

bool Nach(const Datum& a, const Datum& b) { return Tageszahl(a) > Tageszahl(b); }

// The 32-bit numbers in their order as whole numbers: neighbours differ by
// one (−0 and +0 are both 0).
std::int64_t Stelle(float x) {
    const auto u = std::bit_cast<std::uint32_t>(x);
    return (u & 0x80000000u) != 0 ? -static_cast<std::int64_t>(u & 0x7FFFFFFFu) : static_cast<std::int64_t>(u);
}
float AnStelle(std::int64_t s) {
    const auto u = static_cast<std::uint32_t>(s < 0 ? -s : s);
    return std::bit_cast<float>(s < 0 ? u | 0x80000000u : u);
}
const std::int64_t kLetzteStelle = Stelle(std::numeric_limits<float>::max());
std::int64_t Abstand(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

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

std::string Planabbild(const std::vector<Staffelsatz>& plan) {
    std::string abbild(plan.size() * Staffelsatz::kLänge, '\0');
    for (std::size_t i = 0; i < plan.size(); ++i) plan[i].Schreiben(abbild.data() + i * Staffelsatz::kLänge);
    return abbild;
}

std::vector<Staffelsatz> Plansätze(std::string_view abbild) {
    std::vector<Staffelsatz> plan;
    plan.reserve(abbild.size() / Staffelsatz::kLänge);
    for (std::size_t pos = 0; pos + Staffelsatz::kLänge <= abbild.size(); pos += Staffelsatz::kLänge)
        plan.push_back(Staffelsatz::Lesen(abbild.data() + pos));
    return plan;
}

double Planlauf(std::string& abbild, float zins, std::int16_t methode) {
    if (abbild.size() < Staffelsatz::kLänge) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
    // The condition record takes the trial rate. The values of the other
    // records need no clearing: the engine works each of them out from the
    // record before, never from what the record held.
    std::vector<Staffelsatz> erster{Staffelsatz::Lesen(abbild.data())};
    PlanzinsSetzen(erster, zins);
    erster.front().Schreiben(abbild.data());
    Staffelberechnung(std::span<char>(abbild.data(), abbild.size()), methode);
    return Staffelsatz::Lesen(abbild.data() + abbild.size() - Staffelsatz::kLänge).Kontostand;
}

Planzins Nominalzinssuche(double e, const std::function<double(float)>& saldo) {
    struct Punkt {
        float x;
        double f;
    };
    std::vector<Punkt> punkte;  // every rate computed, in order
    Planzins z;
    const auto Bekannt = [&](float x) {
        return std::find_if(punkte.begin(), punkte.end(), [x](const Punkt& p) { return p.x == x; });
    };
    // The plan depends on the 32-bit rate only: a rate tried before is not
    // computed again.
    const auto Auswerten = [&](float x) {
        if (const auto p = Bekannt(x); p != punkte.end()) return p->f;
        ++z.Läufe;
        const double f = saldo(x);
        punkte.push_back({x, f});
        return f;
    };
    // Balances of both signs at neighbouring rates: no rate lies between them.
    const auto Umschlossen = [&](float x, double f) {
        return std::any_of(punkte.begin(), punkte.end(), [&](const Punkt& p) {
            return std::isfinite(p.f) && (p.f > 0) != (f > 0) && Abstand(Stelle(p.x), Stelle(x)) == 1;
        });
    };
    const auto Gefunden = [&](double x, double f) {
        z.Ausgang = Planausgang::Gefunden;
        z.Zins = x;
        z.Saldo = f;
        return z;
    };

    double x0 = e, f0 = Auswerten(static_cast<float>(e));
    double x1 = e - kPlanZweiterZins, f1 = Auswerten(static_cast<float>(x1));
    const bool gleicheSalden = f1 == f0;
    for (int schritt = 0; schritt < kPlanSuchschritte && std::isfinite(f0) && std::isfinite(f1) && f1 != f0;
         ++schritt) {
        const double x = x0 - f0 * (x1 - x0) / (f1 - f0);
        if (!(std::fabs(x) <= std::numeric_limits<float>::max())) break;
        const bool neu = Bekannt(static_cast<float>(x)) == punkte.end();
        const double f = Auswerten(static_cast<float>(x));
        x0 = x1;
        f0 = f1;
        x1 = x;
        f1 = f;
        if (std::fabs(f1) < kPlanGenauigkeit) return Gefunden(x1, f1);
        if (!neu || std::fabs(f1 - f0) < kPlanStillstand || Umschlossen(static_cast<float>(x1), f1)) break;
    }
    if (gleicheSalden) z.Ausgang = Planausgang::GleicheSalden;

    // The secant ended without a plan: from the rate nearest zero so far, find
    // a rate on the other side of zero, then halve between the two down to
    // neighbouring 32-bit rates.
    const auto Nächster = [&]() -> const Punkt* {
        const Punkt* n = nullptr;
        for (const Punkt& p : punkte)
            if (std::isfinite(p.f) && (!n || std::fabs(p.f) < std::fabs(n->f))) n = &p;
        return n;
    };
    const Punkt* nächster = Nächster();
    if (!nächster) return z;
    if (std::fabs(nächster->f) < kPlanGenauigkeit) return Gefunden(nächster->x, nächster->f);
    const float xn = nächster->x;
    const double fn = nächster->f;
    const bool positiv = fn > 0;
    // The ends: a on the side of the nearest, b beyond zero once found.
    std::int64_t a = Stelle(xn), b = a;
    double fa = fn, fb = 0;
    bool umschlossen = false;
    for (const Punkt& p : punkte)
        if (std::isfinite(p.f) && (p.f > 0) != positiv && (!umschlossen || Abstand(Stelle(p.x), a) < Abstand(b, a))) {
            b = Stelle(p.x);
            fb = p.f;
            umschlossen = true;
        }

    if (!umschlossen) {
        // Towards zero along the secant through the nearest rate and the rate
        // closest to it; first one step past where that secant meets zero. With
        // no such secant both ways in turn.
        const Punkt* nachbar = nullptr;
        for (const Punkt& p : punkte)
            if (std::isfinite(p.f) && std::fabs(p.f - fn) >= kPlanStillstand &&
                (!nachbar || Abstand(Stelle(p.x), a) < Abstand(Stelle(nachbar->x), a)))
                nachbar = &p;
        int richtung = 0;
        std::int64_t weite = 1;
        if (nachbar) {
            const double ziel = xn - fn * (static_cast<double>(nachbar->x) - xn) / (nachbar->f - fn);
            if (!std::isfinite(ziel)) return z;
            richtung = ziel > xn ? 1 : -1;
            if (std::fabs(ziel) <= std::numeric_limits<float>::max())
                weite = Abstand(Stelle(static_cast<float>(ziel)), a) + 1;
        }
        // The farthest rate tried on the nearest's side, downwards and upwards.
        std::int64_t von[2] = {a, a};
        double fvon[2] = {fa, fa};
        for (int i = 0; i < kPlanAusweitungen && !umschlossen; ++i) {
            const int d = richtung != 0 ? richtung : (i % 2 == 0 ? 1 : -1);
            const int seite = d > 0;
            const std::int64_t t = von[seite] + d * weite;
            if (t > kLetzteStelle || t < -kLetzteStelle) return z;
            const double f = Auswerten(AnStelle(t));
            if (!std::isfinite(f)) return z;
            if (std::fabs(f) < kPlanGenauigkeit) return Gefunden(AnStelle(t), f);
            if ((f > 0) != positiv) {
                a = von[seite];
                fa = fvon[seite];
                b = t;
                fb = f;
                umschlossen = true;
            }
            von[seite] = t;
            fvon[seite] = f;
            weite = std::min(2 * weite, 2 * kLetzteStelle);
        }
        if (!umschlossen) return z;
    }

    // Where the straight line between the ends meets zero, since the balance
    // is nearly straight this close; a step that does not halve the distance
    // is followed by a halving.
    bool halbieren = false;
    for (int i = 0; i < kPlanEingrenzungen && Abstand(a, b) > 1; ++i) {
        const std::int64_t vorher = Abstand(a, b);
        std::int64_t m = a + (b - a) / 2;
        if (!halbieren) {
            const double anteil = fa / (fa - fb);
            m = a + std::llround(anteil * static_cast<double>(b - a));
            m = std::clamp(m, std::min(a, b) + 1, std::max(a, b) - 1);
        }
        const double f = Auswerten(AnStelle(m));
        if (!std::isfinite(f)) return z;
        if (std::fabs(f) < kPlanGenauigkeit) return Gefunden(AnStelle(m), f);
        if ((f > 0) == positiv) {
            a = m;
            fa = f;
        } else {
            b = m;
            fb = f;
        }
        halbieren = !halbieren && 2 * Abstand(a, b) > vorher;
    }
    if (Abstand(a, b) > 1) return z;
    // Of the two neighbours the one nearer zero; of two as near, the one below.
    const bool beiA = std::fabs(fa) < std::fabs(fb) || (std::fabs(fa) == std::fabs(fb) && fa < 0);
    return beiA ? Gefunden(AnStelle(a), fa) : Gefunden(AnStelle(b), fb);
}

Tilgungsplan Planberechnung(const std::vector<Staffelsatz>& plan, double e, std::int16_t methode) {
    // `abbild` holds the plan of the rate computed last. The search may end on
    // an earlier rate, nearest zero on its side: for each sign the latest such
    // plan is kept aside.
    std::string abbild = Planabbild(plan);
    struct Beiseite {
        std::string Abbild;
        float Zins = 0;
        double Saldo = std::numeric_limits<double>::infinity();
    } beiseite[2];
    float letzter = 0;
    Tilgungsplan t;
    t.Suche = Nominalzinssuche(e, [&](float x) {
        const double f = Planlauf(abbild, x, methode);
        letzter = x;
        Beiseite& b = beiseite[f > 0];
        if (std::fabs(f) <= std::fabs(b.Saldo)) b = {abbild, x, f};
        return f;
    });
    if (t.Suche.Ausgang != Planausgang::Gefunden) return t;
    const float zins = static_cast<float>(t.Suche.Zins);
    Beiseite& b = beiseite[t.Suche.Saldo > 0];
    if (zins == letzter) {
        t.Sätze = Plansätze(abbild);
    } else if (zins == b.Zins && !b.Abbild.empty()) {
        t.Sätze = Plansätze(b.Abbild);
    } else {
        Planlauf(abbild, zins, methode);
        ++t.Suche.Läufe;
        t.Sätze = Plansätze(abbild);
    }
    return t;
}

}  // namespace voru
