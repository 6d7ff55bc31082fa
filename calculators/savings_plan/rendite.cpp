#include "calculators/savings_plan/rendite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calculators/common/zahlungsdaten.h"
#include "engines/bewertung.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "engines/zahlungsreihe.h"

namespace voru {

const char* const kKeineZulässigeLösungText = "Es wurde keine zulässige Lösung gefunden";

namespace {

long Tag(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return Tageszahl(*d);
}

bool Zulässig(double x) {
    return std::isfinite(x) && std::abs(x) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

Arbeitsdateien Renditedateien() {
    Arbeitsdateien d;
    d.Zahlungen = "Vermendzahlungen1";
    d.Zinsen = "Vermendzins";
    d.Termine = "Vermendzinsverrechnungstermine";
    return d;
}

std::vector<Staffelsatz> Zahlungsreihe(const Sparplan& plan, std::int16_t Suchlauf) {
    std::vector<Staffelsatz> sätze = Zahlungsreihe(plan);
    if (Suchlauf != 0) return sätze;
    const long ende = Tag(plan.Enddatum);
    std::erase_if(sätze, [ende](const Staffelsatz& s) { return Tag(s.Datum) > ende; });
    sätze.push_back(Zahlungssatz(DatumText(*DatumLesen(plan.Enddatum)), -plan.Zielwert, "Endvermögen"));
    return sätze;
}

std::vector<Staffelsatz> Zinsreihe(const Sparplan& plan) {
    // The rate-change series without changes is exactly that one record.
    Sparplan ohne = plan;
    ohne.Änderungen.clear();
    return Zinsänderungsreihe(ohne);
}

Renditeergebnis Nominalzinssuche(double r, double ziel, const Probelauf& lauf) {
    Renditeergebnis e;
    e.Effektivzins = r;
    const double toleranz = std::abs(ziel) / 100000;
    const auto zielcent = Centbetrag(ziel);
    if (!zielcent) Fehler(Fehlerart::Überlauf, "Überlauf");
    // A balance within one cent of the target also counts: a small plan's
    // tolerance lies below the cent its balances move by.
    const auto getroffen = [&](double abweichung) {
        if (std::abs(abweichung) <= toleranz) return true;
        const auto c = Centbetrag(abweichung + ziel);
        return c && std::abs(*c - *zielcent) <= 1;
    };
    // The trials nearest the target on either side, for the bracketing stage.
    struct Versuch {
        double x, f;
    };
    std::optional<Versuch> unter, über, bester;
    double stehend = std::numeric_limits<double>::quiet_NaN();  // the rate whose statement stands
    bool verweigert = false;
    // One run at x: its deviation, or none when it gave no usable balance
    // (the refusal of the merge ends the whole search).
    const auto laufen = [&](double x) -> std::optional<double> {
        if (!Zulässig(x)) return std::nullopt;
        double stand = 0;
        e.Verweigerung = lauf(x, stand);
        if (e.Verweigerung != Laufergebnis::Fertig) {
            verweigert = true;
            return std::nullopt;
        }
        const double f = stand - ziel;
        if (!std::isfinite(f)) return std::nullopt;
        stehend = x;
        e.Versuchszins = x;
        e.Abweichung = f;
        if (f < 0 && (!unter || f > unter->f)) unter = Versuch{x, f};
        if (f > 0 && (!über || f < über->f)) über = Versuch{x, f};
        if (!bester || std::abs(f) < std::abs(bester->f)) bester = Versuch{x, f};
        return f;
    };
    const auto ausgang = [&](Renditeergebnis::Art art) {
        e.Ausgang = verweigert ? Renditeergebnis::Art::Verweigert : art;
        return e;
    };
    // The answer at x: its statement must be the one in the work files.
    const auto lösung = [&](const Versuch& v) {
        if (stehend != v.x && !laufen(v.x)) return ausgang(Renditeergebnis::Art::KeineLösung);
        e.Versuchszins = v.x;
        e.Abweichung = v.f;
        return ausgang(Renditeergebnis::Art::Lösung);
    };

    // The secant of the calculation as it always ran.
    e.Versuchszins = r;
    std::optional<double> f0 = laufen(r), f1;
    if (verweigert) return ausgang(Renditeergebnis::Art::Verweigert);
    if (f0 && r != 0) {
        double x0 = r, x1 = 0.98 * r;
        f1 = laufen(x1);
        if (f1 && *f1 == *f0) {
            x1 = r + kRenditeErsatzabstand;
            f1 = laufen(x1);
        }
        while (f1 && *f1 != *f0) {
            ++e.Durchläufe;
            const double x = x0 - *f0 * (x1 - x0) / (*f1 - *f0);
            x0 = x1;
            f0 = f1;
            x1 = x;
            f1 = laufen(x);
            if (!f1 || std::abs(*f1 - *f0) < kRenditeabbruch || e.Durchläufe >= kHöchsteRenditedurchläufe) break;
        }
        if (verweigert) return ausgang(Renditeergebnis::Art::Verweigert);
        if (f1 && getroffen(*f1)) return ausgang(Renditeergebnis::Art::Lösung);
    } else if (f0 && getroffen(*f0)) {
        return ausgang(Renditeergebnis::Art::Lösung);
    }
    if (bester && getroffen(bester->f)) return lösung(*bester);
    if (!bester) return ausgang(Renditeergebnis::Art::KeineLösung);

    // The bracketing stage: a trial on the other side of the target, found
    // by steps out from the best trial that double each time ...
    double schritt = kRenditeKlammerschritt;
    for (int k = 0; k < kHöchsteRenditeausweitungen && !(unter && über); ++k, schritt *= 2) {
        for (double x : {bester->x + schritt, bester->x - schritt}) {
            x = std::clamp(x, kRenditeUntergrenze, kRenditeObergrenze);
            const std::optional<double> f = laufen(x);
            if (verweigert) return ausgang(Renditeergebnis::Art::Verweigert);
            if (f && getroffen(*f)) return lösung(Versuch{x, *f});
            if (unter && über) break;
        }
    }
    if (!(unter && über)) return ausgang(Renditeergebnis::Art::KeineLösung);
    // ... then halvings while a 32-bit rate lies between the two.
    Versuch a = *unter, b = *über;
    for (int k = 0; k < kHöchsteRenditehalbierungen; ++k) {
        const double m = (a.x + b.x) / 2;
        const float fm = static_cast<float>(m);
        if (fm == static_cast<float>(a.x) || fm == static_cast<float>(b.x)) break;
        const std::optional<double> f = laufen(m);
        if (verweigert) return ausgang(Renditeergebnis::Art::Verweigert);
        if (!f) break;
        if (getroffen(*f)) return lösung(Versuch{m, *f});
        (*f < 0 ? a : b) = Versuch{m, *f};
    }
    const Versuch& näher = std::abs(a.f) <= std::abs(b.f) ? a : b;
    if (getroffen(näher.f)) return lösung(näher);
    return ausgang(Renditeergebnis::Art::KeineLösung);
}

Renditeergebnis Renditesuche(Sparplan& plan, const Arbeitsdateien& dateien) {
    // Amounts beyond the cent range fail before anything is written.
    Planwerteprüfen(plan);
    SätzeNeuSchreiben(dateien.Zahlungen, Zahlungsreihe(plan, 0));
    DateiLöschen(kLösungszahlungsreihe);
    // The writer has shown its message already.
    if (!LösungsreiheOhneEndwert(dateien.Zahlungen))
        throw Laufzeitfehler(Fehlerart::Zugriffsfehler, kLösungszahlungsreihe, true);
    ZahlOderText zins("10");
    const std::int16_t modus = kModusEffektivzins, bezug = 1, ende = 0, detail = 0;
    double endwert = 0, barwert = 0;
    std::string effektiv, bezugsdatum, enddatum, meldung;
    Zahlungsreihenbewertung(kLösungszahlungsreihe, zins, plan.Effektivzinsmethode, endwert, barwert, effektiv,
                            bezugsdatum, enddatum, meldung, modus, bezug, ende, "", detail);
    // A rate below 1 comes as ",50000".
    const std::optional<double> r = ZahlLesen(effektiv);
    if (!r) {
        Renditeergebnis keine;
        keine.Ausgang = Renditeergebnis::Art::KeineLösung;
        return keine;
    }
    // Only the rate changes from trial to trial: the payments and crediting
    // dates are written once.
    Staffellauf lauf(dateien, Zinsreihe);
    return Nominalzinssuche(*r, plan.Zielwert, [&](double x, double& endstand) {
        plan.Zinssatz = static_cast<float>(x);
        // A trial rate whose statement overflows gives no balance; the
        // search goes on without it (the statement of an earlier trial
        // stands, and the search runs its answer last).
        try {
            const Laufergebnis e = lauf(plan);
            if (e == Laufergebnis::Fertig) endstand = lauf.Endkontostand();
            return e;
        } catch (const Laufzeitfehler& f) {
            if (f.Art != Fehlerart::Überlauf) throw;
            endstand = std::numeric_limits<double>::quiet_NaN();
            return Laufergebnis::Fertig;
        }
    });
}

}  // namespace voru
