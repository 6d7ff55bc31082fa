/*
 * Turns typed payment entries into dated records and keeps the fixed-length record files that hold
 * them. A series is built in memory, date stepped from date; Zahlungssatz makes a record of a
 * payment and SätzeAnhängen adds a block of records to a file. Record numbers start at 1 while
 * vectors and list lines start at 0, hence the i + 1 where the two meet. Appending, emptying and
 * removing prepare a second file and rename it over the first, whereas sorting writes moved
 * records back in place.
 */
#include "calculators/common/zahlungsdaten.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahl_oder_text.h"
#include "engines/zahlen.h"

namespace voru {

GeladenerSatz GeladenerSatz::Laden(Satzdatei& datei, long n) {
    GeladenerSatz g{n, std::vector<char>(datei.Satzlänge())};
    datei.Lesen(n, g.Inhalt.data());
    return g;
}

// Compares the record byte for byte, whichever field differs. A file that has shrunk below this
// record number gives false before the read.
bool GeladenerSatz::Unverändert(Satzdatei& datei) const {
    if (Satz > datei.Anzahl()) return false;
    std::vector<char> jetzt(Inhalt.size());
    datei.Lesen(Satz, jetzt.data());
    return jetzt == Inhalt;
}

std::string Zahlungszeile(const std::string& datum, double betrag, const std::string& beschreibung) {
    std::string zahl = Formatieren(betrag, "###,#0.00");
    // Counted in characters, not bytes. A text of 8 characters gets 12 blanks; a longer one than
    // 20 stays uncut, and without the test the unsigned 20 - n would wrap round.
    const std::size_t n = Zeichenanzahl(zahl);
    if (n < 20) zahl = Leerzeichen(20 - n) + zahl;
    return datum + "   " + zahl + "    " + beschreibung;
}

bool ImGeldbereich(double betrag) { return Centbetrag(betrag).has_value(); }

double Geldbetrag(double betrag) {
    if (!ImGeldbereich(betrag)) Fehler(Fehlerart::Überlauf, "Überlauf: Betrag außerhalb des Geldbereichs");
    return betrag;
}

std::string ZahlungsdateiFehler(std::string_view bytes) {
    // The length comes first because the loop below reads whole records from the raw bytes. No
    // bytes at all pass as a file of 0 records.
    if (bytes.size() % Staffelsatz::kLänge != 0) return "Sie endet mitten in einem Satz.";
    const std::size_t n = bytes.size() / Staffelsatz::kLänge;
    if (n > static_cast<std::size_t>(kHöchsteSatzanzahl))
        return "Sie hat mehr als " + std::to_string(kHöchsteSatzanzahl) + " Sätze.";
    for (std::size_t i = 0; i < n; ++i) {
        const Staffelsatz s = Staffelsatz::Lesen(bytes.data() + i * Staffelsatz::kLänge);
        const std::string satz = "Satz " + std::to_string(i + 1);
        if (!DatumLesen(s.Datum)) return satz + " hat kein gültiges Datum.";
        if (!ImGeldbereich(s.Betrag)) return satz + " hat keinen gültigen Betrag (keine Zahl oder zu groß).";
    }
    return {};
}

// With the year in front, the key's numeric order is the date order: "05.03.2024" gives
// "20240305".
std::string Sortschlüssel(const std::string& datum) {
    // The usual date text is plain ASCII: its characters are its bytes.
    if (datum.size() >= 10 && std::all_of(datum.begin(), datum.begin() + 10, [](char c) { return c >= 0 && c < 0x7f; })) {
        std::string schlüssel;
        schlüssel.reserve(8);
        return schlüssel.append(datum, 6, 4).append(datum, 3, 2).append(datum, 0, 2);
    }
    // Teil counts characters from 1, the lines above count bytes from 0: position 7 here is offset
    // 6 there.
    return Teil(datum, 7, 4) + Teil(datum, 4, 2) + Teil(datum, 1, 2);
}

Staffelsatz Zahlungssatz(const std::string& datum, double betrag, const std::string& beschreibung) {
    Staffelsatz s;
    s.Satzart = kSatzartZahlung;
    s.Vorgang = beschreibung;
    s.Datum = datum;
    s.Sortdatum = Sortschlüssel(datum);
    s.Betrag = betrag;
    return s;
}

// "31.01.2024" gives 31. Whether the number can be a day is checked by DatumSchreiten, and only
// when it steps by months.
int Starttag(const std::string& begdatum) {
    const std::string zwei = Links(Beschneiden(begdatum), 2);
    const auto tag = ZahlLesen(zwei);
    if (!tag) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return static_cast<int>(*tag);
}

namespace {

Datum DatumOderFehler(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return *d;
}

// Calendar steps beyond 31.12.9999 cannot be computed.
void ImKalender(const Datum& d) {
    if (!DatumGültig(d.Tag, d.Monat, d.Jahr)) Fehler(Fehlerart::Überlauf, "Datum außerhalb des Kalenders");
}

Datum Verschieben(const Datum& d, int einheit, long anzahl) {
    // Far beyond the calendar either way; keeps the month arithmetic in range.
    constexpr long kGrenze = 10L * 1000 * 1000;
    if (anzahl > kGrenze || anzahl < -kGrenze) Fehler(Fehlerart::Überlauf, "Überlauf");
    Datum r = d;
    switch (einheit) {
        case kEinheitTage:
            // Up to the year 9999 the calendar has about 3.65 million days, so a longer step
            // forward cannot end inside it.
            if (anzahl > 4000000) Fehler(Fehlerart::Überlauf, "Überlauf");
            r = TageAddieren(d, anzahl);
            break;
        case kEinheitMonate: r = MonateAddieren(d, static_cast<int>(anzahl)); break;
        case kEinheitJahre: r = JahreAddieren(d, static_cast<int>(anzahl)); break;
        default: return d;
    }
    ImKalender(r);
    return r;
}

}  // namespace

// Only the monthly step uses starttag and monatsletzter: it takes month and year from the shifted
// date and sets the day afresh, so a short month does not pull later dates down. Start day 31
// leads from 31.01.2023 to 28.02.2023 and on to 31.03.2023.
Datum DatumSchreiten(const Datum& w, int einheit, long abstand, int starttag, bool monatsletzter) {
    switch (einheit) {
        case kEinheitTage: return Verschieben(w, kEinheitTage, abstand);
        case kEinheitMonate: {
            const Datum r = Verschieben(w, kEinheitMonate, abstand);
            // The start day, lowered until the month has it; a start day that is
            // no day of any month cannot be stepped.
            if (starttag < 1 || starttag > 31) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
            // The loop ends by day 28 at the latest. A start day of 0 would only count away from
            // the valid days, hence the check above.
            Datum k{starttag, r.Monat, r.Jahr};
            while (!DatumGültig(k.Tag, k.Monat, k.Jahr)) --k.Tag;
            // Overrides the start day: a series begun on 28.02.2023 goes to 31.03.2023 instead of
            // 28.03.2023.
            if (monatsletzter) k.Tag = TageImMonat(k.Monat, k.Jahr);
            return k;
        }
        case kEinheitJahre: return Verschieben(w, kEinheitJahre, abstand);
        default: return w;
    }
}

// The first payment is entered as typed before anything is checked; the others are stepped from
// it. Ratzahl 3, Stufen 2, Betrag 100 and Delta 5 per cent give 3 payments of 100 and 3 of 105,
// the dates running on across the stages. A Ratzahl of 0 or less leaves just the first.
void ZahlungsreiheBilden(const Reihenangaben& a, std::vector<Reihenzahlung>& reihe) {
    reihe.push_back({a.Begdatum, a.Betrag, 1});
    if (a.Ratzahl <= 0) return;
    const long stufen = a.Dynamisierung ? std::max(1L, a.Stufen) : 1L;
    // Counted before a single date is stepped, so that a series too long for a
    // record file fails at once.
    const long gesamt = a.Ratzahl * stufen;
    if (a.Ratzahl > kHöchsteSatzanzahl || gesamt > kHöchsteSatzanzahl)
        Fehler(Fehlerart::Überlauf, "Überlauf: zu viele Zahlungen");
    reihe.reserve(static_cast<std::size_t>(gesamt));

    const int starttag = Starttag(a.Begdatum);
    Datum w = DatumOderFehler(a.Begdatum);
    for (long i = 1; i < a.Ratzahl; ++i) {
        w = DatumSchreiten(w, a.Einheit, a.Abstand, starttag, a.Monatsletzter);
        reihe.push_back({DatumText(w), a.Betrag, 1});
    }
    double stufenbetrag = a.Betrag;
    for (long s = 2; s <= stufen; ++s) {
        // A blank change counts as 0. Because it is read inside the loop, a series of one stage
        // does not fail on what stands in this field.
        const double delta = Beschneiden(a.Delta).empty() ? 0.0 : ZahlOderText(a.Delta).Zahl();
        if (a.Prozent) {
            stufenbetrag = stufenbetrag * (1 + delta / 100);
            // Rounded before the next stage builds on it: 99.99 at 5 per cent gives 104.9895, kept
            // as 104.99, and the third stage then 110.24.
            Runden(stufenbetrag, 2);
        } else {
            stufenbetrag = stufenbetrag + delta;
        }
        // An amount beyond the money range is an overflow, never a payment
        // that no project could be opened with again.
        if (!ImGeldbereich(stufenbetrag)) Fehler(Fehlerart::Überlauf, "Überlauf: Zahlungsbetrag");
        for (long i = 0; i < a.Ratzahl; ++i) {
            w = DatumSchreiten(w, a.Einheit, a.Abstand, starttag, a.Monatsletzter);
            reihe.push_back({DatumText(w), stufenbetrag, static_cast<int>(s)});
        }
    }
}

// Reaches the last date in one jump from the first instead of walking the series: 12 payments with
// spacing 1 need 11 units, in 3 stages 12 * 3 - 1 = 35.
std::string Enddatum(const std::string& begdatum, int einheit, long abstand, long ratzahl, bool dynamisierung,
                     const std::string& stufen) {
    if (Zeichenanzahl(begdatum) != 10 || einheit < 0 || einheit > 2 || ratzahl <= 0) return {};
    long k = abstand * (ratzahl - 1);
    if (dynamisierung && !stufen.empty() && stufen != "0") {
        const auto s = ZahlLesen(stufen);
        if (!s) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
        k = (ratzahl * Ganzzahl32(*s) - 1) * abstand;
    }
    return DatumText(Verschieben(DatumOderFehler(begdatum), einheit, k));
}

// 30.04. offers the option, 28.02. in a leap year does not. The 31st needs none: from start day 31
// DatumSchreiten reaches the last day of each month anyway.
bool MonatsletzterAnbieten(const std::string& begdatum) {
    const Datum d = DatumOderFehler(begdatum);
    return d.Tag == TageImMonat(d.Monat, d.Jahr) && d.Tag != 31;
}

long Satzanzahl(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    const long n = f.Anzahl();
    f.Schließen();
    return n;
}

std::vector<Staffelsatz> SätzeLesen(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    const long n = f.Anzahl();
    std::vector<Staffelsatz> sätze;
    sätze.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) sätze.push_back(StaffelsatzLesen(f, i));
    f.Schließen();
    return sätze;
}

void DateiErsetzen(const std::string& datei, const std::string& bytes) {
    const std::string neu = datei + kNeuEndungZahlungen;
    std::FILE* f = std::fopen(neu.c_str(), "wb");
    if (!f) Systemfehler(Dateivorgang(datei, "geschrieben"), errno);
    // fwrite may only fill the buffer; the flush brings out a full disk while the old file still
    // stands.
    const bool geschrieben = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int grund = errno;
    // fclose stands first so that it runs after a failed write as well; the other way round, the
    // short circuit would leave the file open.
    if (std::fclose(f) != 0 || !geschrieben) {
        const int fehler = geschrieben ? errno : grund;
        std::remove(neu.c_str());
        Systemfehler(Dateivorgang(datei, "geschrieben"), fehler);
    }
    std::error_code fehler;
    std::filesystem::rename(neu, datei, fehler);
    if (fehler) {
        std::remove(neu.c_str());
        Systemfehler(Dateivorgang(datei, "ersetzt"), fehler.value());
    }
}

std::string ArbeitsdateienLeeren(std::initializer_list<const char*> dateien) {
    std::string fehlschlag;
    for (const char* datei : dateien) {
        try {
            DateiErsetzen(datei, {});
        } catch (const Laufzeitfehler& e) {
            // The loop goes on after a failure, so the remaining files are still tried.
            if (fehlschlag.empty()) fehlschlag = e.what();
        }
    }
    return fehlschlag;
}

void NeuNichtMöglichMelden(const std::string& grund, const std::string& datenordner, bool mehrereDateien) {
    SystemfehlerMelden("Es kann keine neue Berechnung begonnen werden. " + grund +
                       (mehrereDateien ? "\nDie Arbeitsdateien im Datenordner „" + datenordner +
                                             "“ enthalten weiter die bisherigen Eingaben; die Listen zeigen sie."
                                       : "\nDie Arbeitsdatei im Datenordner „" + datenordner +
                                             "“ enthält weiter die bisherigen Eingaben; die Liste zeigt sie."));
}

void SätzeAnhängen(const std::string& datei, const std::vector<Staffelsatz>& sätze) {
    const long n = Satzanzahl(datei);
    if (n + static_cast<long>(sätze.size()) > kHöchsteSatzanzahl)
        Fehler(Fehlerart::Überlauf, "Überlauf: " + datei);
    if (sätze.empty()) return;
    // The extended file is written beside the file and renamed over it: a
    // full disk leaves the file as it was, never a part of the block in it.
    std::string bytes = DateiLesen(datei).value_or(std::string());
    // Brought to exactly n records, so that the first new one starts at byte n * kLänge and
    // becomes record n + 1.
    bytes.resize(static_cast<std::size_t>(n) * Staffelsatz::kLänge, '\0');
    std::vector<char> satz(Staffelsatz::kLänge);
    for (const auto& s : sätze) {
        s.Schreiben(satz.data());
        bytes.append(satz.data(), satz.size());
    }
    DateiErsetzen(datei, bytes);
}

bool ReihenfolgeGeändert(const std::vector<std::size_t>& herkunft) {
    for (std::size_t i = 0; i < herkunft.size(); ++i)
        if (herkunft[i] != i) return true;
    return false;
}

// Sorts keys and positions in memory and writes only at the end, and then only records whose place
// changed. Equal keys may change their order: keys 3, 3, 1 swap the third record with the first
// and give {2, 1, 0}, which puts the former first record behind the second.
std::vector<std::size_t> StaffeldateiSortieren(const std::string& datei) {
    Satzdatei f(datei, Staffelsatz::kLänge);
    const long n = f.Anzahl();
    if (n == 0) {
        f.Schließen();
        return {};
    }
    // Of each record only its sort key: a payment list of 32767 records is
    // sorted before every calculation. Val stops at the first byte beyond
    // ASCII as at the character it stands for, so the key is read from the
    // bytes as they lie.
    constexpr std::size_t L = Staffelsatz::kLänge;
    std::vector<double> schlüssel(static_cast<std::size_t>(n));
    char satz[L];
    for (long i = 0; i < n; ++i) {
        f.Lesen(i + 1, satz);
        schlüssel[static_cast<std::size_t>(i)] = Val(std::string_view(satz + kStaffelsatzSortdatum, 10));
    }
    // A list in date order, as it stands before every calculation, stays as
    // it is: the sort below swaps only strictly smaller keys into place.
    std::vector<std::size_t> platz(static_cast<std::size_t>(n));  // record now at position i
    for (std::size_t i = 0; i < platz.size(); ++i) platz[i] = i;
    if (std::is_sorted(schlüssel.begin(), schlüssel.end())) {
        f.Schließen();
        return platz;
    }
    // Loaded completely before the first write, because writing one position overwrites a record
    // that another position may still need.
    std::vector<char> roh(static_cast<std::size_t>(n) * L);
    for (long i = 0; i < n; ++i) f.Lesen(i + 1, roh.data() + static_cast<std::size_t>(i) * L);

    // The selection sort's result, found with a tree of range minima: at each
    // position the first smallest key of the rest is swapped into place.
    std::size_t breite = 1;
    while (breite < static_cast<std::size_t>(n)) breite *= 2;
    // A node holds the position of the smallest key below it. For n = 5 breite is 8: the leaves
    // are entries 8 to 15, the root is 1 and entry 0 stays unused.
    std::vector<std::size_t> baum(2 * breite, 0);
    // Positions from n on are padding and lose to real ones. On equal keys the lower position
    // wins, which makes the minimum the first smallest.
    const auto kleiner = [&](std::size_t a, std::size_t b) {
        if (a >= static_cast<std::size_t>(n)) return false;
        if (b >= static_cast<std::size_t>(n)) return true;
        return schlüssel[a] < schlüssel[b] || (schlüssel[a] == schlüssel[b] && a < b);
    };
    for (std::size_t i = 0; i < breite; ++i) baum[breite + i] = i;
    for (std::size_t i = breite - 1; i >= 1; --i)
        baum[i] = kleiner(baum[2 * i], baum[2 * i + 1]) ? baum[2 * i] : baum[2 * i + 1];
    const auto erneuern = [&](std::size_t pos) {
        for (std::size_t i = (breite + pos) / 2; i >= 1; i /= 2)
            baum[i] = kleiner(baum[2 * i], baum[2 * i + 1]) ? baum[2 * i] : baum[2 * i + 1];
    };
    const auto minimum = [&](std::size_t von) {  // first smallest key in [von, n)
        std::size_t best = static_cast<std::size_t>(n);
        // Climbs from both ends and takes a node alone when its parent would reach outside the
        // range. With breite 8 and von 3, l starts at 11: leaf 11 is taken, then node 3 covers
        // leaves 12 to 15.
        std::size_t l = von + breite, r = breite + breite;
        while (l < r) {
            if (l & 1) {
                if (kleiner(baum[l], best)) best = baum[l];
                ++l;
            }
            if (r & 1) {
                --r;
                if (kleiner(baum[r], best)) best = baum[r];
            }
            l /= 2;
            r /= 2;
        }
        return best;
    };

    for (std::size_t i = 0; i + 1 < platz.size(); ++i) {
        const std::size_t m = minimum(i);
        // Strictly smaller only: on equal keys the record at i stays.
        if (m != i && schlüssel[m] < schlüssel[i]) {
            // Key and origin move together, so schlüssel[i] stays the key of record platz[i].
            std::swap(schlüssel[i], schlüssel[m]);
            std::swap(platz[i], platz[m]);
            erneuern(i);
            erneuern(m);
        }
    }
    for (std::size_t i = 0; i < platz.size(); ++i)
        if (platz[i] != i) f.Schreiben(static_cast<long>(i) + 1, roh.data() + platz[i] * L);
    f.Sichern();
    f.Schließen();
    return platz;
}

void MarkierteEntfernen(const std::string& datei, const std::vector<bool>& markiert) {
    // Records go into the copy by number, so ones left there from an earlier run could remain
    // behind the kept ones.
    DateiLöschen(kKopierdatei);
    {
        Satzdatei quelle(datei, Staffelsatz::kLänge);
        Satzdatei kopie(kKopierdatei, Staffelsatz::kLänge);
        const long n = quelle.Anzahl();
        std::vector<char> puffer(Staffelsatz::kLänge);
        long k = 0;
        for (long i = 0; i < n; ++i) {
            // A record without a line of its own is kept.
            if (static_cast<std::size_t>(i) < markiert.size() && markiert[static_cast<std::size_t>(i)]) continue;
            quelle.Lesen(i + 1, puffer.data());
            // k runs on its own so that no gap is left: with the second of three lines marked,
            // records 1 and 3 become 1 and 2.
            kopie.Schreiben(++k, puffer.data());
        }
        kopie.Schließen();
        quelle.Schließen();
    }
    // Renaming the finished copy over the file replaces it in one step: a
    // failure leaves the file as it was.
    std::error_code fehler;
    std::filesystem::rename(kKopierdatei, datei, fehler);
    if (fehler) Systemfehler(Dateivorgang(datei, "ersetzt"), fehler.value());
}

}  // namespace voru
