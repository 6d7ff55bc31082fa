#include "calculators/common/staffellauf.h"

#include <array>
#include <limits>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/windows1252.h"

namespace voru {

namespace {

Datum Monatsende(int monat, int jahr) { return Datum{TageImMonat(monat, jahr), monat, jahr}; }

// The next period end: the last day of the month that many months later.
Datum Periodenschritt(const Datum& p, int monate) {
    const Datum r = MonateAddieren(p, monate);
    return Monatsende(r.Monat, r.Jahr);
}

bool Vor(const Datum& a, const Datum& b) { return Tageszahl(a) < Tageszahl(b); }

// An input of the merge: its file, open, with the day number of each
// record's date, all read before anything is written.
struct Eingang {
    explicit Eingang(const std::string& name) : Datei(name, Staffelsatz::kLänge) {
        const long n = Datei.Anzahl();
        Tage.reserve(static_cast<std::size_t>(n));
        for (long i = 1; i <= n; ++i) {
            const char* roh = Datei.Satz(i);
            // A date is ASCII digits and points: its stored bytes read as its
            // decoded text does, and any other byte makes it no date either way.
            const std::string_view datum = Staffelfelder(roh).Datum();
            const auto tag = DatumLesen(datum);
            if (!tag) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + AusWindows1252(datum));
            Tage.push_back(Tageszahl(*tag));
        }
    }
    Satzdatei Datei;
    std::vector<long> Tage;
};

}  // namespace

int MonateJePeriode(int periode) {
    static constexpr std::array<int, 6> kMonate = {1, 2, 3, 4, 6, 12};
    if (periode < 0 || periode >= static_cast<int>(kMonate.size()))
        Fehler(Fehlerart::UnzulässigerAufruf, "Keine Zinsverrechnung gewählt");
    return kMonate[static_cast<std::size_t>(periode)];
}

std::vector<Datum> Zinstermine(const Datum& d0, int periode, const Datum& k) {
    const int monate = MonateJePeriode(periode);
    Datum p = Monatsende(monate, d0.Jahr);
    while (Vor(p, d0)) p = Periodenschritt(p, monate);
    const Datum erster = p;
    std::vector<Datum> termine{erster};
    for (;;) {
        p = Periodenschritt(p, monate);
        if (!Vor(p, k)) break;
        // The closing record still has to fit.
        if (static_cast<long>(termine.size()) + 1 >= kHöchsteSatzanzahl)
            throw Staffelüberlauf("Bis zum Kontoabschluss am " + DatumText(k) +
                                  " ergäben sich mehr als 32767 Zinstermine, mehr als eine Zinsstaffel "
                                  "fasst. Bitte wählen Sie einen längeren Verrechnungszeitraum oder ein "
                                  "früheres Datum für den Kontoabschluss.");
        termine.push_back(p);
    }
    if (Vor(k, erster))
        termine.assign(1, k);
    else
        termine.push_back(k);
    return termine;
}

void ZinstermineSchreiben(const std::string& datei, const std::vector<Datum>& termine) {
    if (static_cast<long>(termine.size()) > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + datei);
    DateiLöschen(datei);
    Satzdatei f(datei, Staffelsatz::kLänge);
    long nr = 0;
    for (const Datum& t : termine) {
        Staffelsatz s;
        s.Satzart = kSatzartZinsgutschrift;
        s.Datum = DatumText(t);
        StaffelsatzSchreiben(f, ++nr, s);
    }
    f.Schließen();
}

void DateienMischen(const std::string& zahlungen, const std::string& zinsen, const std::string& termine,
                    const std::string& ziel, const Datum& k) {
    Eingang z(zahlungen), c(zinsen), t(termine);
    const long grenze = Tageszahl(k);
    // A used-up input lies beyond every date, so it is never chosen.
    constexpr long kErschöpft = std::numeric_limits<long>::max();
    std::size_t iz = 0, ic = 0, it = 0;
    const auto tag = [&](const Eingang& d, std::size_t i) { return i < d.Tage.size() ? d.Tage[i] : kErschöpft; };

    DateiLöschen(ziel);
    Satzdatei aus(ziel, Staffelsatz::kLänge);
    long nr = 0;
    while (iz < z.Tage.size() || ic < c.Tage.size() || it < t.Tage.size()) {
        const long p = tag(z, iz), q = tag(c, ic), r = tag(t, it);
        Eingang* quelle;
        std::size_t* zeiger;
        if (p < q && p <= r) {
            quelle = &z;
            zeiger = &iz;
        } else if (q <= p && q <= r && q != kErschöpft) {
            quelle = &c;
            zeiger = &ic;
        } else {
            quelle = &t;
            zeiger = &it;
        }
        if (quelle->Tage[*zeiger] > grenze) break;
        if (nr >= kHöchsteSatzanzahl)
            throw Staffelüberlauf("Die Zinsstaffel hätte mehr als 32767 Zeilen (Zahlungen, Konditionenänderungen "
                                  "und Zinstermine bis zum Kontoabschluss am " + DatumText(k) +
                                  "); so viele fasst sie nicht. Bitte wählen Sie ein früheres Datum für den "
                                  "Kontoabschluss oder einen längeren Verrechnungszeitraum.");
        aus.Schreiben(++nr, quelle->Datei.Satz(static_cast<long>(*zeiger) + 1));
        ++*zeiger;
    }
    aus.Schließen();
    for (Eingang* e : {&z, &c, &t}) e->Datei.Schließen();
}

}  // namespace voru
