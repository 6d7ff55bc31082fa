/*
 * Works out the interest dates of an account and merges payments, condition changes and interest
 * dates into one statement file. Zinstermine computes the dates, ZinstermineSchreiben stores them
 * as records, and DateienMischen takes such a file with the two other inputs, lets Mischfolge fix
 * the order from day numbers alone and copies the records in that order. Both writers keep to
 * kHöchsteSatzanzahl: the first refuses a longer list before touching its file, the second writes
 * what fits and then throws.
 */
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
    // Only month and year of the sum count: one month after 28 February is 28 March, which becomes
    // 31 March.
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

// The period is a list index from 0 to 5, so index 2 means 3 months; an index outside, such as -1,
// is an error. Each length divides 12, which makes 31 December a period end for all of them.
int MonateJePeriode(int periode) {
    static constexpr std::array<int, 6> kMonate = {1, 2, 3, 4, 6, 12};
    if (periode < 0 || periode >= static_cast<int>(kMonate.size()))
        Fehler(Fehlerart::UnzulässigerAufruf, "Keine Zinsverrechnung gewählt");
    return kMonate[static_cast<std::size_t>(periode)];
}

std::vector<Datum> Zinstermine(const Datum& d0, int periode, const Datum& k) {
    const int monate = MonateJePeriode(periode);
    // Periods are counted from January of the opening year. With 3 months and an opening on 10
    // May, 31 March lies before it and the next step gives 30 June. An opening on a period end
    // keeps that day as the first date.
    Datum p = Monatsende(monate, d0.Jahr);
    while (Vor(p, d0)) p = Periodenschritt(p, monate);
    const Datum erster = p;
    std::vector<Datum> termine{erster};
    for (;;) {
        p = Periodenschritt(p, monate);
        // A later period end that falls on k stops the loop too, because k itself is appended
        // below. Closing on 31 December, the example goes on with 30 September and then k.
        if (!Vor(p, k)) break;
        // The closing record still has to fit.
        if (static_cast<long>(termine.size()) + 1 >= kHöchsteSatzanzahl)
            throw Staffelüberlauf("Bis zum Kontoabschluss am " + DatumText(k) +
                                  " ergäben sich mehr als 32767 Zinstermine, mehr als eine Zinsstaffel "
                                  "fasst. Bitte wählen Sie einen längeren Verrechnungszeitraum oder ein "
                                  "früheres Datum für den Kontoabschluss.");
        termine.push_back(p);
    }
    // Closing before the first period end leaves k as the only date.
    if (Vor(k, erster))
        termine.assign(1, k);
    else
        termine.push_back(k);
    return termine;
}

Staffelsatz Zinsterminsatz(const Datum& termin) {
    Staffelsatz s;
    s.Satzart = kSatzartZinsgutschrift;
    s.Datum = DatumText(termin);
    return s;
}

void ZinstermineSchreiben(const std::string& datei, const std::vector<Datum>& termine) {
    if (static_cast<long>(termine.size()) > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + datei);
    // Opening a Satzdatei keeps the records already there, as the inputs of the merge show, so
    // those of a longer earlier file would remain behind the new ones.
    DateiLöschen(datei);
    Satzdatei f(datei, Staffelsatz::kLänge);
    long nr = 0;
    for (const Datum& t : termine) StaffelsatzSchreiben(f, ++nr, Zinsterminsatz(t));
    f.Schließen();
}

// A three-way merge over day numbers that must already ascend within each input; nothing is sorted
// here. Each step names the input and its record, counted from 0.
std::vector<Mischschritt> Mischfolge(const std::vector<long>& zahlungen, const std::vector<long>& zinsen,
                                     const std::vector<long>& termine, long grenze, bool& übervoll) {
    const std::vector<long>* quellen[3] = {&zahlungen, &zinsen, &termine};
    // A used-up input lies beyond every date, so it is never chosen.
    constexpr long kErschöpft = std::numeric_limits<long>::max();
    std::size_t zeiger[3] = {0, 0, 0};
    const auto tag = [&](int q) { return zeiger[q] < quellen[q]->size() ? (*quellen[q])[zeiger[q]] : kErschöpft; };
    std::vector<Mischschritt> folge;
    übervoll = false;
    while (zeiger[0] < zahlungen.size() || zeiger[1] < zinsen.size() || zeiger[2] < termine.size()) {
        const long p = tag(0), q = tag(1), r = tag(2);
        int quelle = 2;
        // The comparisons settle ties: on the same day a condition change comes first, then the
        // payment, then the interest date. With day 10 in all three inputs the sources are chosen
        // in the order 1, 0, 2.
        if (p < q && p <= r)
            quelle = 0;
        else if (q <= p && q <= r && q != kErschöpft)
            quelle = 1;
        // The chosen record is the earliest left, so once it lies past the limit the others do
        // too. Records on the limit day itself are still taken.
        if (tag(quelle) > grenze) break;
        // Tested after the date limit, so übervoll means that a record within the period found no
        // room; exactly kHöchsteSatzanzahl records are no overflow.
        if (static_cast<long>(folge.size()) >= kHöchsteSatzanzahl) {
            übervoll = true;
            break;
        }
        folge.push_back({quelle, zeiger[quelle]++});
    }
    return folge;
}

Staffelüberlauf Mischüberlauf(const Datum& k) {
    return Staffelüberlauf("Die Zinsstaffel hätte mehr als 32767 Zeilen (Zahlungen, Konditionenänderungen "
                           "und Zinstermine bis zum Kontoabschluss am " + DatumText(k) +
                           "); so viele fasst sie nicht. Bitte wählen Sie ein früheres Datum für den "
                           "Kontoabschluss oder einen längeren Verrechnungszeitraum.");
}

void DateienMischen(const std::string& zahlungen, const std::string& zinsen, const std::string& termine,
                    const std::string& ziel, const Datum& k) {
    Eingang z(zahlungen), c(zinsen), t(termine);
    bool übervoll = false;
    const std::vector<Mischschritt> folge = Mischfolge(z.Tage, c.Tage, t.Tage, Tageszahl(k), übervoll);
    Eingang* const quellen[3] = {&z, &c, &t};

    // An unreadable date has thrown by now, with the old target still in place. The target must
    // not be one of the inputs, whose records are still read below.
    DateiLöschen(ziel);
    Satzdatei aus(ziel, Staffelsatz::kLänge);
    long nr = 0;
    // The stored bytes are copied without decoding. Mischschritt counts from 0 and Satzdatei from
    // 1, hence the added 1.
    for (const Mischschritt& s : folge)
        aus.Schreiben(++nr, quellen[s.Quelle]->Datei.Satz(static_cast<long>(s.Satz) + 1));
    aus.Schließen();
    for (Eingang* e : quellen) e->Datei.Schließen();
    // What fitted stays written, as a file that reached its limit does.
    if (übervoll) throw Mischüberlauf(k);
}

}  // namespace voru
