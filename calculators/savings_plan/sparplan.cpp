#include "calculators/savings_plan/sparplan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "calculators/common/zahlungsdaten.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

const char* const kKeineZahlungsdatenText = "Es existieren keine Zahlungsdaten. Eine Berechnung ist nicht möglich";
const char* const kKeineZinsdatenText = "Es existieren keine Zinsdaten. Eine Berechnung ist nicht möglich";

namespace {

Datum DatumAus(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return *d;
}

// Runs the file work on a work file; an access failure of the machine names
// the file and the system's reason.
template <class F>
void Arbeitsdatei(const std::string& datei, F&& f) {
    try {
        f();
    } catch (const Laufzeitfehler& e) {
        const int nummer = errno;
        if (e.Art != Fehlerart::Zugriffsfehler) throw;
        AlleDateienSchließen();
        Systemfehler("Die Arbeitsdatei „" + datei + "“ kann nicht geschrieben werden", nummer);
    }
}

long staffelläufe = 0;

bool Nach(const Datum& a, const Datum& b) { return Tageszahl(a) > Tageszahl(b); }

// A work file's bytes as a run builds them.
using Bild = std::vector<char>;
using Bildzeiger = std::shared_ptr<const Bild>;
constexpr std::size_t kSatz = Staffelsatz::kLänge;

Bild Bildaus(const std::vector<Staffelsatz>& sätze) {
    Bild bild(sätze.size() * kSatz);
    for (std::size_t i = 0; i < sätze.size(); ++i) sätze[i].Schreiben(bild.data() + i * kSatz);
    return bild;
}

// How many leading records two images have alike.
std::size_t GleicheSätze(const Bild& a, const Bild& b) {
    const std::size_t n = std::min(a.size(), b.size()) / kSatz;
    if (a.data() == b.data()) return n;
    // Blocks of records first, then the records of the block that differs.
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i * kSatz, b.data() + i * kSatz, kBlock * kSatz) == 0) i += kBlock;
    while (i < n && std::memcmp(a.data() + i * kSatz, b.data() + i * kSatz, kSatz) == 0) ++i;
    return i;
}

// The day of each record's date, as the merge reads it from the file; the
// days of the leading records that `vorher` has alike are taken from
// `vorherTage`.
std::vector<long> Satztage(const Bild& bild, const Bild* vorher, const std::vector<long>& vorherTage) {
    constexpr std::size_t kDatum = 2 + 25;  // after the kind and Vorgang
    const std::size_t gleich = vorher ? std::min(GleicheSätze(bild, *vorher), vorherTage.size()) : 0;
    std::vector<long> tage(vorherTage.begin(), vorherTage.begin() + static_cast<long>(gleich));
    tage.reserve(bild.size() / kSatz);
    for (std::size_t pos = gleich * kSatz; pos + kSatz <= bild.size(); pos += kSatz) {
        const std::string_view feld(bild.data() + pos + kDatum, 10);
        const auto tag = DatumLesen(feld);
        if (!tag) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + AusWindows1252(feld));
        tage.push_back(Tageszahl(*tag));
    }
    return tage;
}

// Writes the bytes from `ab` on over the file and cuts it to their length;
// 0 or the error number.
int Überschreiben(const std::string& datei, const Bild& bild, std::size_t ab, bool kürzen) {
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CLOEXEC);
    int fehler = fd < 0 ? errno : 0;
    for (std::size_t pos = ab; !fehler && pos < bild.size();) {
        const ssize_t n = ::pwrite(fd, bild.data() + pos, bild.size() - pos, static_cast<off_t>(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fehler = n < 0 ? errno : EIO;
        else pos += static_cast<std::size_t>(n);
    }
    if (!fehler && kürzen && ::ftruncate(fd, static_cast<off_t>(bild.size())) != 0) fehler = errno;
    if (fd >= 0 && ::close(fd) != 0 && !fehler && errno != EINTR) fehler = errno;
    return fehler;
}

// Rebuilds the file with these bytes. It is deleted and opened as every
// record file is (created, or failing with the file's name and the reason);
// then the records go in at once.
void Neuschreiben(const std::string& datei, const Bild& bild) {
    const long n = static_cast<long>(bild.size() / kSatz);
    if (n > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + datei);
    DateiLöschen(datei);
    Satzdatei(datei, kSatz).Schließen();
    if (bild.empty()) return;
    if (const int fehler = Überschreiben(datei, bild, 0, false))
        Systemfehler(Dateivorgang(datei, "geschrieben"), fehler);
}

// Puts the complete file `beiseite` in place of `ziel`. A file is exchanged
// with it, which, unlike a rename over it, does not have the system allocate
// the new file's blocks at once (a work file is rebuilt on every run); true:
// the old content now lies under `beiseite`. Anything else in its place is
// renamed over.
bool Ersetzen(const std::string& beiseite, const std::string& ziel) {
    std::error_code fehler;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(ziel, fehler)) &&
        ::renameat2(AT_FDCWD, beiseite.c_str(), AT_FDCWD, ziel.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    std::filesystem::rename(beiseite, ziel, fehler);
    if (fehler) {
        DateiLöschen(beiseite);
        Systemfehler("Die Datei „" + ziel + "“ kann nicht ersetzt werden", fehler.value());
    }
    return false;
}

// The file holds `alt`; afterwards it holds `neu`: the records from the first
// one that differs are written over it, and the file is cut to its length.
// Writing over the file in place costs no new blocks, where a file renamed
// over it has its blocks allocated at once. A write that fails leaves no
// mixture of the two: the file is removed, and the failure names it.
void Nachschreiben(const std::string& datei, const Bild& alt, const Bild& neu) {
    if (const int fehler = Überschreiben(datei, neu, GleicheSätze(alt, neu) * kSatz, neu.size() < alt.size())) {
        DateiLöschen(datei);
        Systemfehler(Dateivorgang(datei, "geschrieben"), fehler);
    }
}

Staffelsatz Zinssatz(const std::string& datum, float zins, const std::string& vorgang) {
    Staffelsatz s;
    s.Satzart = kSatzartKonditionen;
    s.Vorgang = vorgang;
    s.Datum = datum;
    s.Sortdatum = Sortschlüssel(datum);
    s.Guthabenzins1 = s.Guthabenzins2 = s.Kreditzins1 = s.Kreditzins2 = zins;
    s.BasisZinssatz2 = 1;
    return s;
}

}  // namespace

float Satz32(double zins) {
    if (std::isnan(zins)) return std::numeric_limits<float>::quiet_NaN();
    if (std::abs(zins) > std::numeric_limits<float>::max())
        return zins > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(zins);
}

Datum Monatsletzter(const Datum& d) { return Datum{TageImMonat(d.Monat, d.Jahr), d.Monat, d.Jahr}; }

std::string Zahlungsvorgang(double betrag) { return betrag <= 0 ? "Auszahlung" : "Zahlung"; }

namespace {

// Room for the instalments of the plan up to the end date.
std::size_t Zahlungsanzahl(const Sparplan& plan) {
    const auto von = DatumLesen(plan.Ratdatum), bis = DatumLesen(plan.Enddatum);
    if (!von || !bis || plan.Zahlungsintervall <= 0) return 2;
    const long monate = (bis->Jahr - von->Jahr) * 12L + (bis->Monat - von->Monat);
    return static_cast<std::size_t>(std::clamp(monate / plan.Zahlungsintervall + 3, 2L, kHöchsteSatzanzahl));
}

// The payment series up to the end date, record by record to `neu`, each
// with the day from which the series of an end date holds it (records 1 and
// 2: every one): the stepped date of its end test. So the series of an
// earlier end date is the beginning of this one.
template <class Neu>
void Zahlungen(const Sparplan& plan, const Datum& ende, Neu&& neu) {
    constexpr long kImmer = std::numeric_limits<long>::min();
    neu(Zahlungssatz(plan.Anfdatum, plan.Anfangsvermögen, "Anfangsvermögen"), kImmer);
    const auto vorgang = [](const std::string& text, double betrag) {
        return text.empty() ? Zahlungsvorgang(betrag) : text;
    };
    neu(Zahlungssatz(plan.Ratdatum, plan.Sparrate, vorgang(plan.ErsteRateVorgang, plan.Sparrate)), kImmer);
    long sätze = 2;

    Datum d = DatumAus(plan.Ratdatum);
    const int tag = Starttag(plan.Ratdatum);
    const Dynamisierung& dyn = plan.Dyn;
    double rate = plan.Sparrate;
    double seitAnpassung = 0;
    double stufen = 0;
    for (;;) {
        seitAnpassung += 1;
        // The end test looks at the stepped date before the day is restored.
        const Datum schritt = MonateAddieren(d, plan.Zahlungsintervall);
        if (Nach(schritt, ende)) break;
        d = DatumSchreiten(d, kEinheitMonate, plan.Zahlungsintervall, tag, false);
        if (plan.Monatsletzter) d = Monatsletzter(d);
        if (dyn.Ein && seitAnpassung == dyn.Anzahl && dyn.NurMitDelta) {
            if (std::abs(dyn.Delta) > 0) {
                if (dyn.InEuro) {
                    rate += dyn.Delta;
                } else {
                    rate *= 1 + dyn.Delta / 100;
                    Runden(rate, 2);
                }
                seitAnpassung = 0;
            }
        } else if (dyn.Ein && seitAnpassung == dyn.Anzahl) {
            stufen += 1;
            if (!dyn.Stufenbegrenzung || stufen <= dyn.DynAnz) {
                rate = rate * (1 + dyn.Delta / 100) + dyn.Delta2;
                if (dyn.Höchstbegrenzung && rate > dyn.MaxSparrate) rate = dyn.MaxSparrate;
                if (dyn.Mindestbegrenzung && rate < dyn.MinSparrate) rate = dyn.MinSparrate;
                Runden(rate, 2);
                seitAnpassung = 0;
            }
        }
        if (!Centbetrag(rate)) Fehler(Fehlerart::Überlauf, "Überlauf: Sparrate");
        if (sätze >= kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: zu viele Zahlungen");
        const std::string text = DatumText(d);
        neu(Zahlungssatz(text, rate, vorgang(plan.RatenVorgang, rate)), Tageszahl(schritt));
        ++sätze;
    }
}

// Every value of the plan that the payment series reads but the end date, bit
// for bit: plans alike in it have series that differ only in their length.
std::string Reihenschlüssel(const Sparplan& p) {
    std::string s;
    const auto wert = [&s](const auto& w) { s.append(reinterpret_cast<const char*>(&w), sizeof w); };
    const auto text = [&](const std::string& t) {
        wert(t.size());
        s += t;
    };
    const Dynamisierung& d = p.Dyn;
    text(p.Anfdatum);
    text(p.Ratdatum);
    text(p.ErsteRateVorgang);
    text(p.RatenVorgang);
    wert(p.Anfangsvermögen);
    wert(p.Sparrate);
    wert(p.Zahlungsintervall);
    wert(p.Monatsletzter);
    for (bool b : {d.Ein, d.Stufenbegrenzung, d.Höchstbegrenzung, d.Mindestbegrenzung, d.NurMitDelta, d.InEuro}) wert(b);
    for (double x : {d.Anzahl, d.Delta, d.Delta2, d.DynAnz, d.MaxSparrate, d.MinSparrate}) wert(x);
    return s;
}

}  // namespace

std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan) {
    const Datum ende = DatumAus(plan.Enddatum);
    std::vector<Staffelsatz> sätze;
    sätze.reserve(Zahlungsanzahl(plan));
    Zahlungen(plan, ende, [&](Staffelsatz&& s, long) { sätze.push_back(std::move(s)); });
    return sätze;
}

std::vector<Staffelsatz> Zinsänderungsreihe(const Sparplan& plan) {
    const Datum ende = DatumAus(plan.Enddatum);
    std::vector<Staffelsatz> sätze{Zinssatz(plan.Anfdatum, plan.Zinssatz, "")};
    for (const Zinsänderung& z : plan.Änderungen) {
        if (Zeichenanzahl(z.Datum) < 4) continue;
        if (Tageszahl(DatumAus(z.Datum)) >= Tageszahl(ende)) continue;
        sätze.push_back(Zinssatz(z.Datum, z.Zinssatz, "Zinsänderung"));
    }
    return sätze;
}

std::vector<Datum> Zinsverrechnungstermine(const Sparplan& plan) {
    return Zinstermine(DatumAus(plan.Anfdatum), plan.Zinsverrechnung, DatumAus(plan.Enddatum));
}

void SätzeNeuSchreiben(const std::string& datei, const std::vector<Staffelsatz>& sätze) {
    Arbeitsdatei(datei, [&] { Neuschreiben(datei, Bildaus(sätze)); });
}

Laufergebnis Mischen(const Arbeitsdateien& dateien, const Datum& ende) {
    if (Satzanzahl(dateien.Zahlungen) == 0) return Laufergebnis::KeineZahlungen;
    if (Satzanzahl(dateien.Zinsen) == 0) return Laufergebnis::KeineZinsen;
    DateienMischen(dateien.Zahlungen, dateien.Zinsen, dateien.Termine, dateien.Lösung, ende);
    return Laufergebnis::Fertig;
}

void Planwerteprüfen(const Sparplan& plan) {
    const Dynamisierung& d = plan.Dyn;
    for (double betrag : {plan.Anfangsvermögen, plan.Sparrate, plan.Zielwert, d.Delta2, d.MaxSparrate, d.MinSparrate})
        if (!Centbetrag(betrag)) Fehler(Fehlerart::Überlauf, "Überlauf: Betrag");
    bool endlich = std::isfinite(plan.Zinssatz) && std::isfinite(d.Anzahl) && std::isfinite(d.Delta) &&
                   std::isfinite(d.DynAnz) && (!plan.Voru || std::isfinite(*plan.Voru));
    for (const Zinsänderung& z : plan.Änderungen) endlich = endlich && std::isfinite(z.Zinssatz);
    if (!endlich) Fehler(Fehlerart::Überlauf, "Überlauf: Zinssatz");
}

// ---- the runs of one calculation ---------------------------------------------

namespace {

// How many trials' statements a calculation keeps for a search that comes
// back to one of them.
constexpr std::size_t kBehalteneVersuche = 4;

// Index of a work file in what a calculation knows of them.
enum Datei : std::size_t { kZahlungen, kTermine, kZinsen, kLösung, kDateien };

}  // namespace

struct Staffellauf::Stand {
    Arbeitsdateien Dateien;
    Konditionsreihe Konditionen;
    // What each file holds from this calculation's runs; none before the
    // first write and after one that failed.
    std::array<Bildzeiger, kDateien> Inhalt;
    // What the file beside the statement holds: the statement before the last
    // one, exchanged out, which the next one is written over. It goes with
    // the calculation.
    Bildzeiger Beiseite;

    ~Stand() {
        if (Beiseite) DateiLöschen(Dateien.Lösung + kNeuEndung);
    }
    // A trial's records, the order in which the merge took them, and its
    // statement.
    struct Versuch {
        std::array<Bildzeiger, kLösung> Eingaben;
        std::int16_t Methode = 0;
        long Grenze = 0;  // the day of the end date
        std::vector<Mischschritt> Folge;
        Bildzeiger Staffel;
        double Endstand = 0;

        // Record i of the merged statement before the engine.
        const char* Gemischt(std::size_t i) const {
            static constexpr std::size_t kEingabe[3] = {kZahlungen, kZinsen, kTermine};
            const Mischschritt& m = Folge[i];
            return Eingaben[kEingabe[m.Quelle]]->data() + m.Satz * kSatz;
        }
    };
    // The latest first: the first one is the statement the next run starts from.
    std::deque<Versuch> Versuche;
    double Endstand = 0;

    std::string Name(std::size_t datei) const {
        switch (datei) {
            case kZahlungen: return Dateien.Zahlungen;
            case kTermine: return Dateien.Termine;
            case kZinsen: return Dateien.Zinsen;
            default: return Dateien.Lösung;
        }
    }

    // The file holds `neu` afterwards. An image equal to one it holds is
    // shared, so that trials that keep a file keep one copy of it.
    void Schreiben(std::size_t datei, Bildzeiger& neu) {
        const std::string name = Name(datei);
        Bildzeiger alt = std::move(Inhalt[datei]);
        if (alt && (alt == neu || *alt == *neu)) {
            neu = alt;
        } else if (datei == kLösung) {
            // The statement is built aside and replaces the last one only
            // when it is complete, so that the views never read a half-built
            // statement.
            const std::string beiseite = name + kNeuEndung;
            // Should the file aside have gone meanwhile, it is built anew.
            const Bildzeiger frei = std::move(Beiseite);
            if (!frei || Überschreiben(beiseite, *neu, GleicheSätze(*frei, *neu) * kSatz, neu->size() < frei->size()))
                Arbeitsdatei(beiseite, [&] { Neuschreiben(beiseite, *neu); });
            if (Ersetzen(beiseite, name)) {
                if (alt)
                    Beiseite = alt;
                else
                    DateiLöschen(beiseite);
            }
        } else if (alt) {
            Nachschreiben(name, *alt, *neu);
        } else {
            Arbeitsdatei(name, [&] { Neuschreiben(name, *neu); });
        }
        Inhalt[datei] = neu;
    }

    // The trial of these records, when it is one of the last.
    const Versuch* Bekannt(const std::array<Bildzeiger, kLösung>& eingaben, std::int16_t methode, long grenze) const {
        for (const Versuch& v : Versuche) {
            bool gleich = v.Methode == methode && v.Grenze == grenze;
            for (std::size_t i = 0; gleich && i < kLösung; ++i)
                gleich = v.Eingaben[i] == eingaben[i] || *v.Eingaben[i] == *eingaben[i];
            if (gleich) return &v;
        }
        return nullptr;
    }

    // The statements of trials forgotten, kept for the next ones: memory that
    // a search has touched already costs no new pages.
    std::vector<std::shared_ptr<Bild>> Frei;

    std::shared_ptr<Bild> Leer(std::size_t größe) {
        if (Frei.empty()) {
            auto bild = std::make_shared<Bild>();
            bild->reserve(größe);
            return bild;
        }
        std::shared_ptr<Bild> bild = std::move(Frei.back());
        Frei.pop_back();
        bild->clear();
        bild->reserve(größe);
        return bild;
    }

    // Forgets the oldest trial.
    void Vergessen() {
        Versuch& v = Versuche.back();
        for (Bildzeiger* b : {&v.Eingaben[kZahlungen], &v.Eingaben[kTermine], &v.Eingaben[kZinsen], &v.Staffel})
            if (b->use_count() == 1) Frei.push_back(std::const_pointer_cast<Bild>(std::move(*b)));
        Versuche.pop_back();
    }

    // The longest payment series of this calculation, for the trials whose
    // plans differ from its plan in their end date at most.
    struct Zahlungsvorrat {
        std::string Schlüssel;
        long Ende = 0;  // the day it is built up to
        Bildzeiger Bild;
        std::vector<long> Ab;
    } Vorrat;

    Bildzeiger Zahlungsbild(const Sparplan& plan, const Datum& ende) {
        const long tag = Tageszahl(ende);
        std::string schlüssel = Reihenschlüssel(plan);
        if (!Vorrat.Bild || Vorrat.Schlüssel != schlüssel || tag > Vorrat.Ende) {
            auto bild = std::make_shared<Bild>();
            std::vector<long> ab;
            bild->reserve(Zahlungsanzahl(plan) * kSatz);
            ab.reserve(Zahlungsanzahl(plan));
            Zahlungen(plan, ende, [&](const Staffelsatz& s, long seit) {
                bild->resize(bild->size() + kSatz);
                s.Schreiben(bild->data() + bild->size() - kSatz);
                ab.push_back(seit);
            });
            Vorrat = {std::move(schlüssel), tag, std::move(bild), std::move(ab)};
            return Vorrat.Bild;
        }
        // The beginning of a series built for a later end date: the records
        // whose day has come.
        const auto m = static_cast<std::size_t>(std::upper_bound(Vorrat.Ab.begin(), Vorrat.Ab.end(), tag) - Vorrat.Ab.begin());
        if (m == Vorrat.Ab.size()) return Vorrat.Bild;
        std::shared_ptr<Bild> teil = Leer(m * kSatz);
        teil->insert(teil->end(), Vorrat.Bild->begin(), Vorrat.Bild->begin() + static_cast<long>(m * kSatz));
        return teil;
    }

    // Each input's last records and the days of their dates.
    struct Satztagliste {
        Bildzeiger Bild;
        std::vector<long> Tage;
    };
    std::array<Satztagliste, kLösung> Tage;

    // The merge and the engine in memory, from the first record that differs
    // from a statement computed before.
    Versuch Berechnen(const std::array<Bildzeiger, kLösung>& eingaben, std::int16_t methode, long grenze,
                      const Datum& ende) {
        for (std::size_t i = 0; i < kLösung; ++i) {
            Satztagliste& t = Tage[i];
            if (t.Bild != eingaben[i]) {
                t.Tage = Satztage(*eingaben[i], t.Bild.get(), t.Tage);
                t.Bild = eingaben[i];
            }
        }
        bool übervoll = false;
        std::vector<Mischschritt> folge =
            Mischfolge(Tage[kZahlungen].Tage, Tage[kZinsen].Tage, Tage[kTermine].Tage, grenze, übervoll);
        if (übervoll) throw Mischüberlauf(ende);
        Versuch v{eingaben, methode, grenze, std::move(folge), nullptr, 0};
        const long n = static_cast<long>(v.Folge.size());
        // The records before the first one that the merge gives anew and the
        // record before it keep what the engine made of them in the trial
        // that shares the most of them: their days run to records that have
        // not changed.
        long ab = 1;
        const Versuch* basis = nullptr;
        const auto gleicherSatz = [&](const Versuch& alt, long i) {
            const char *a = v.Gemischt(static_cast<std::size_t>(i)), *b = alt.Gemischt(static_cast<std::size_t>(i));
            return a == b || std::memcmp(a, b, kSatz) == 0;
        };
        for (const Versuch& alt : Versuche) {
            if (alt.Methode != methode) continue;
            const long gemeinsam = std::min(n, static_cast<long>(alt.Folge.size()));
            // One that differs where the best so far still agrees shares less.
            if (basis && (ab - 1 >= gemeinsam || !gleicherSatz(alt, ab - 1))) continue;
            long gleich = 0;
            while (gleich < gemeinsam && gleicherSatz(alt, gleich)) ++gleich;
            const long hier = gleich == n && alt.Folge.size() == v.Folge.size() ? n + 1 : std::max<long>(1, gleich);
            if (hier > ab) {
                ab = hier;
                basis = &alt;
            }
        }
        const std::size_t fertig = static_cast<std::size_t>(std::min(ab, n + 1) - 1);
        std::shared_ptr<Bild> staffel = Leer(v.Folge.size() * kSatz);
        if (basis) staffel->insert(staffel->end(), basis->Staffel->begin(), basis->Staffel->begin() + static_cast<long>(fertig * kSatz));
        for (std::size_t i = fertig; i < v.Folge.size(); ++i) staffel->insert(staffel->end(), v.Gemischt(i), v.Gemischt(i) + kSatz);
        ++staffelläufe;
        Staffelberechnung(std::span<char>(staffel->data(), staffel->size()), methode, ab);
        v.Endstand = n > 0 ? Staffelsatz::Lesen(staffel->data() + static_cast<std::size_t>(n - 1) * kSatz).Kontostand : 0.0;
        if (!Centbetrag(v.Endstand)) Fehler(Fehlerart::Überlauf, "Überlauf: Endkontostand");
        v.Staffel = std::move(staffel);
        return v;
    }
};

Staffellauf::Staffellauf(Arbeitsdateien dateien, Konditionsreihe konditionen)
    : stand_(std::make_unique<Stand>()) {
    stand_->Dateien = std::move(dateien);
    stand_->Konditionen = konditionen;
}

Staffellauf::~Staffellauf() = default;

double Staffellauf::Endkontostand() const { return stand_->Endstand; }

Laufergebnis Staffellauf::operator()(const Sparplan& plan) {
    Stand& s = *stand_;
    Planwerteprüfen(plan);
    // Each file is written as soon as its records stand, as a single run
    // does, so that a failure of the next writer leaves the files as there.
    std::array<Bildzeiger, kLösung> eingaben;
    const Datum ende = DatumAus(plan.Enddatum);
    eingaben[kZahlungen] = s.Zahlungsbild(plan, ende);
    s.Schreiben(kZahlungen, eingaben[kZahlungen]);
    const std::vector<Datum> termine = Zinsverrechnungstermine(plan);
    if (static_cast<long>(termine.size()) > kHöchsteSatzanzahl)
        Fehler(Fehlerart::Überlauf, "Überlauf: " + s.Dateien.Termine);
    std::shared_ptr<Bild> terminbild = s.Leer(termine.size() * kSatz);
    terminbild->resize(termine.size() * kSatz);
    for (std::size_t i = 0; i < termine.size(); ++i) Zinsterminsatz(termine[i]).Schreiben(terminbild->data() + i * kSatz);
    eingaben[kTermine] = std::move(terminbild);
    s.Schreiben(kTermine, eingaben[kTermine]);
    eingaben[kZinsen] = std::make_shared<const Bild>(Bildaus(s.Konditionen(plan)));
    s.Schreiben(kZinsen, eingaben[kZinsen]);
    if (eingaben[kZahlungen]->empty()) return Laufergebnis::KeineZahlungen;
    if (eingaben[kZinsen]->empty()) return Laufergebnis::KeineZinsen;

    const long grenze = Tageszahl(ende);
    Stand::Versuch versuch;
    if (const Stand::Versuch* bekannt = s.Bekannt(eingaben, plan.Verzinsungsmethode, grenze)) {
        versuch = *bekannt;
        std::erase_if(s.Versuche, [&](const Stand::Versuch& v) { return &v == bekannt; });
    } else {
        versuch = s.Berechnen(eingaben, plan.Verzinsungsmethode, grenze, ende);
    }
    s.Schreiben(kLösung, versuch.Staffel);
    s.Endstand = versuch.Endstand;
    s.Versuche.push_front(std::move(versuch));
    if (s.Versuche.size() > kBehalteneVersuche) s.Vergessen();
    return Laufergebnis::Fertig;
}

Laufergebnis Rechendurchlauf(const Sparplan& plan, const Arbeitsdateien& dateien, Konditionsreihe konditionen) {
    return Staffellauf(dateien, konditionen)(plan);
}

long Staffelläufe() { return staffelläufe; }

double Endkontostand(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    const long n = f.Anzahl();
    const double stand = n > 0 ? StaffelsatzLesen(f, n).Kontostand : 0.0;
    f.Schließen();
    return stand;
}

double Zinsänderungsschlüssel(const std::string& datum) {
    if (Zeichenanzahl(datum) < 4) return 99999999;
    double zahl = 0;
    DatumAlsZahl(datum, zahl);
    return zahl;
}

void ZinsänderungenSortieren(std::vector<std::string>& daten, std::vector<std::string>& zinsen) {
    const std::size_t n = daten.size();
    for (std::size_t i = 0; i < n; ++i) {
        double m = Zinsänderungsschlüssel(daten[i]);
        if (m == 0) m = 99999999;
        std::size_t p = i;
        for (std::size_t j = i; j < n; ++j) {
            const double k = Zinsänderungsschlüssel(daten[j]);
            if (k != 0 && k < m) {
                m = k;
                p = j;
            }
        }
        std::swap(daten[i], daten[p]);
        std::swap(zinsen[i], zinsen[p]);
    }
}

}  // namespace voru
