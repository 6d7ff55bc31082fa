/*
 * Joins several PDF files into one by working on their bytes. Teil::Lesen follows startxref to the
 * cross-reference table, records where the objects start and checks the page tree; one unsuitable
 * part makes the whole join return false. PdfTeileVerbinden then copies the objects into one
 * string, shifting the numbers and references of the later parts, and writes the merged page tree,
 * a new table and the trailer last. Parts are held as views, so the input arrays must stay
 * unchanged until the join returns.
 */
#include "platform/bericht_pdf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace voru {
namespace {

// Doubles as the mark of a free object number in Orte. Being the largest std::size_t, it sorts
// behind every real offset, which the min_element search in PdfTeileVerbinden relies on.
constexpr std::size_t Frei = std::string_view::npos;

bool Leer(char z) { return z == ' ' || z == '\n' || z == '\r' || z == '\t' || z == '\f' || z == '\0'; }
bool Trenner(char z) {
    return Leer(z) || z == '(' || z == ')' || z == '<' || z == '>' || z == '[' || z == ']' || z == '{' || z == '}' ||
           z == '/' || z == '%';
}
bool Ziffer(char z) { return z >= '0' && z <= '9'; }

void BlanksÜberspringen(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && Leer(text[pos])) ++pos;
}

// The unsigned number at `pos` after blanks; `pos` moves past it.
std::optional<std::size_t> Zahl(std::string_view text, std::size_t& pos) {
    // On failure `pos` is left behind the blanks, so a caller that needs its old place passes a
    // copy. No sign is accepted, and a number too large for std::size_t also gives nullopt.
    BlanksÜberspringen(text, pos);
    std::size_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data() + pos, text.data() + text.size(), wert);
    if (fehler != std::errc()) return std::nullopt;
    pos = static_cast<std::size_t>(ende - text.data());
    return wert;
}

bool Wort(std::string_view text, std::size_t& pos, std::string_view wort) {
    BlanksÜberspringen(text, pos);
    if (text.substr(pos, wort.size()) != wort) return false;
    pos += wort.size();
    return true;
}

// Where the value of a dictionary key starts ("/Size" and not "/Sizes").
std::size_t Schlüssel(std::string_view wörterbuch, std::string_view schlüssel) {
    // In "/Sizes 3 /Size 12" the first hit is followed by "s", which is no delimiter, so the
    // search goes on one character later and finds the second.
    for (std::size_t pos = wörterbuch.find(schlüssel); pos != Frei; pos = wörterbuch.find(schlüssel, pos + 1)) {
        const std::size_t nach = pos + schlüssel.size();
        if (nach == wörterbuch.size() || Trenner(wörterbuch[nach])) return nach;
    }
    return Frei;
}

// The number after a key: "/Size 12" gives 12, "/Root 2 0 R" gives 2.
std::optional<std::size_t> Wert(std::string_view wörterbuch, std::string_view schlüssel) {
    std::size_t pos = Schlüssel(wörterbuch, schlüssel);
    if (pos == Frei) return std::nullopt;
    return Zahl(wörterbuch, pos);
}

// A reference "n 0 R" at `pos`; `pos` moves past it.
std::optional<std::size_t> Verweis(std::string_view text, std::size_t& pos) {
    // Works on a copy, so a failed attempt leaves `pos` where it was. Lesen depends on this: when
    // the kids run out, its position still stands before the closing bracket.
    std::size_t p = pos;
    const auto nummer = Zahl(text, p);
    if (!nummer || p == text.size() || !Leer(text[p])) return std::nullopt;
    const auto generation = Zahl(text, p);
    if (!generation || *generation != 0 || p == text.size() || !Leer(text[p])) return std::nullopt;
    BlanksÜberspringen(text, p);
    if (p == text.size() || text[p] != 'R' || (p + 1 < text.size() && !Trenner(text[p + 1]))) return std::nullopt;
    pos = p + 1;
    return nummer;
}

// The key's number replaced by `wert`.
std::string ZahlErsetzen(std::string_view wörterbuch, std::string_view schlüssel, std::size_t wert) {
    std::size_t pos = Schlüssel(wörterbuch, schlüssel);
    if (pos == Frei) return std::string(wörterbuch);
    BlanksÜberspringen(wörterbuch, pos);
    std::size_t ende = pos;
    while (ende < wörterbuch.size() && Ziffer(wörterbuch[ende])) ++ende;
    return std::string(wörterbuch.substr(0, pos)) + std::to_string(wert) + std::string(wörterbuch.substr(ende));
}

// An object as it stands in the file: the dictionary or value after
// "n 0 obj", in which references are renumbered, and the rest up to
// "endobj" (a stream's data with it) that is copied as it is.
struct Objekt {
    std::string_view Kopf;
    std::string_view Rest;
};

struct Teil {
    std::string_view Daten;
    std::vector<std::size_t> Orte;  // where object n starts; Frei for a free number
    std::string_view Trailer;
    std::size_t Info = 0, Wurzel = 0, Baum = 0;
    std::vector<std::size_t> Seiten;

    // Finds object `nummer` through Orte and cuts it into head and rest. The number and generation
    // at the offset must match, so a table entry that leads elsewhere gives nullopt.
    std::optional<Objekt> Holen(std::size_t nummer) const {
        if (nummer >= Orte.size() || Orte[nummer] == Frei) return std::nullopt;
        std::size_t pos = Orte[nummer];
        const auto n = Zahl(Daten, pos);
        const auto generation = Zahl(Daten, pos);
        if (!n || *n != nummer || !generation || *generation != 0 || !Wort(Daten, pos, "obj")) return std::nullopt;
        const std::size_t ende = Daten.find("endobj", pos);
        const std::size_t strom = Daten.find("stream", pos);
        if (ende == Frei) return std::nullopt;
        if (strom == Frei || strom > ende) return Objekt{Daten.substr(pos, ende - pos), Daten.substr(ende, 6)};
        // A stream's data may hold any bytes: its length says where it ends.
        const std::string_view kopf = Daten.substr(pos, strom - pos);
        std::size_t l = Schlüssel(kopf, "/Length");
        if (l == Frei) return std::nullopt;
        std::optional<std::size_t> länge;
        // The length may be direct ("/Length 52") or a reference ("/Length 9 0 R"). For a
        // reference, object 9 is fetched the same way and the number at the start of its head is
        // taken.
        std::size_t v = l;
        if (const auto verweis = Verweis(kopf, v)) {
            // An object naming itself as its length would otherwise call Holen without end.
            const auto objekt = *verweis == nummer ? std::nullopt : Holen(*verweis);
            std::size_t p = 0;
            if (objekt) länge = Zahl(objekt->Kopf, p);
        } else {
            länge = Zahl(kopf, l);
        }
        // Behind the word "stream" comes a line feed, with or without a carriage return before it,
        // and the data starts after that. Without a length or the line feed the object is refused.
        std::size_t anfang = strom + 6;
        if (anfang < Daten.size() && Daten[anfang] == '\r') ++anfang;
        if (!länge || anfang >= Daten.size() || Daten[anfang] != '\n' || ++anfang + *länge > Daten.size())
            return std::nullopt;
        // The search starts behind the data, so the words "endstream" or "endobj" among its bytes
        // can't end the object early.
        const std::size_t endstrom = Daten.find("endstream", anfang + *länge);
        const std::size_t schluss = endstrom == Frei ? Frei : Daten.find("endobj", endstrom);
        if (schluss == Frei) return std::nullopt;
        return Objekt{kopf, Daten.substr(strom, schluss + 6 - strom)};
    }

    // Reads from the end: startxref, the table, the trailer, then catalogue and page tree. The
    // tree comes last because Holen needs Orte to be filled.
    bool Lesen(std::string_view daten) {
        Daten = daten;
        const std::size_t start = daten.rfind("startxref");
        if (start == Frei) return false;
        std::size_t pos = start + 9;
        const auto xref = Zahl(daten, pos);
        if (!xref || *xref >= start) return false;
        pos = *xref;
        if (!Wort(daten, pos, "xref")) return false;
        // A table may have several sections, each headed by its first number and its count: "0 3"
        // fills entries 0 to 2. At the word "trailer" no number is found, the loop ends and `pos`
        // still stands before it.
        while (true) {
            std::size_t p = pos;
            const auto erste = Zahl(daten, p);
            if (!erste) break;
            const auto anzahl = Zahl(daten, p);
            if (!anzahl || *erste + *anzahl > 10'000'000) return false;
            if (Orte.size() < *erste + *anzahl) Orte.resize(*erste + *anzahl, Frei);
            for (std::size_t i = 0; i < *anzahl; ++i) {
                const auto ort = Zahl(daten, p);
                const auto generation = Zahl(daten, p);
                BlanksÜberspringen(daten, p);
                if (!ort || !generation || p >= daten.size()) return false;
                const char art = daten[p++];
                if (art == 'n') Orte[*erste + i] = *ort;
                else if (art != 'f') return false;
            }
            pos = p;
        }
        if (!Wort(daten, pos, "trailer") || pos > start) return false;
        // Reaches from behind the word "trailer" up to "startxref", line ends included, so it can
        // be written back between the two words.
        Trailer = daten.substr(pos, start - pos);
        const auto größe = Wert(Trailer, "/Size");
        const auto info = Wert(Trailer, "/Info");
        const auto wurzel = Wert(Trailer, "/Root");
        if (!größe || *größe != Orte.size() || !info || !wurzel) return false;
        Info = *info;
        Wurzel = *wurzel;
        const auto katalog = Holen(Wurzel);
        const auto baum = katalog ? Wert(katalog->Kopf, "/Pages") : std::nullopt;
        if (!baum) return false;
        Baum = *baum;
        const auto knoten = Holen(Baum);
        if (!knoten) return false;
        std::size_t k = Schlüssel(knoten->Kopf, "/Kids");
        if (k == Frei || !Wort(knoten->Kopf, k, "[")) return false;
        while (const auto seite = Verweis(knoten->Kopf, k)) Seiten.push_back(*seite);
        if (!Wort(knoten->Kopf, k, "]") || Wert(knoten->Kopf, "/Count") != Seiten.size()) return false;
        // A flat tree: every kid is a page of the root.
        return std::all_of(Seiten.begin(), Seiten.end(), [&](std::size_t s) {
            const auto seite = Holen(s);
            return seite && Wert(seite->Kopf, "/Parent") == Baum && Schlüssel(seite->Kopf, "/Kids") == Frei;
        });
    }
};

// The text with every reference "n 0 R" renumbered; literal strings are
// copied untouched.
template <class Neu>
void Umnummern(std::string_view text, const Neu& neu, std::string& aus) {
    std::size_t kopiert = 0, i = 0;
    while (i < text.size()) {
        const char z = text[i];
        // Strings may hold nested brackets, and a backslash takes the next character with it: in
        // "(a\)b)" the string ends at the second closing bracket.
        if (z == '(') {
            int tiefe = 0;
            for (; i < text.size(); ++i) {
                if (text[i] == '\\') ++i;
                else if (text[i] == '(') ++tiefe;
                else if (text[i] == ')' && --tiefe == 0) break;
            }
            ++i;
            continue;
        }
        // A digit inside a name, as in "/F1", does not start a number. In "[12 5 0 R]" the 12
        // fails as a reference because 5 is not generation 0; it is skipped whole, and the 5 is
        // then found.
        if (Ziffer(z) && (i == 0 || Trenner(text[i - 1]))) {
            std::size_t p = i;
            if (const auto nummer = Verweis(text, p)) {
                std::size_t ziffern = i;
                while (Ziffer(text[ziffern])) ++ziffern;
                aus.append(text.substr(kopiert, i - kopiert));
                aus += std::to_string(neu(*nummer));
                // Blanks, generation and "R" are taken as they stand: with neu(3) = 15, "3 0 R"
                // becomes "15 0 R".
                aus.append(text.substr(ziffern, p - ziffern));
                kopiert = i = p;
                continue;
            }
            while (i < text.size() && Ziffer(text[i])) ++i;
            continue;
        }
        ++i;
    }
    aus.append(text.substr(kopiert));
}

// Every part names its font subsets on its own ("/FontName /QRABAA+Arial"),
// so two parts may give different subsets one tag; a reader that takes fonts
// by name would then draw one part with the other's glyphs. A tag already
// given is counted on until it is free.
void TagEindeutig(std::string& aus, std::size_t anfang, std::set<std::string>& vergeben) {
    constexpr std::string_view schlüssel = "/FontName /";
    std::size_t pos = aus.find(schlüssel, anfang);
    if (pos == Frei) return;
    pos += schlüssel.size();
    if (pos + 7 > aus.size() || aus[pos + 6] != '+' ||
        !std::all_of(aus.begin() + static_cast<std::ptrdiff_t>(pos), aus.begin() + static_cast<std::ptrdiff_t>(pos) + 6,
                     [](char z) { return z >= 'A' && z <= 'Z'; }))
        return;
    std::string tag = aus.substr(pos, 6);
    // Counts like a number with the digits A to Z, last letter first: "QRABAZ" is followed by
    // "QRABBA", and "ZZZZZZ" wraps to "AAAAAA".
    while (vergeben.count(tag)) {
        for (std::size_t i = tag.size(); i-- > 0;) {
            if (tag[i] != 'Z') {
                ++tag[i];
                break;
            }
            tag[i] = 'A';
        }
    }
    vergeben.insert(tag);
    // The tag keeps its length, so offsets already noted for the table stay right.
    aus.replace(pos, 6, tag);
}

}  // namespace

bool PdfTeileVerbinden(const std::vector<QByteArray>& teile, QByteArray& ergebnis) {
    if (teile.empty()) return false;
    std::vector<Teil> gelesen(teile.size());
    std::size_t gesamt = 0;
    for (std::size_t k = 0; k < teile.size(); ++k) {
        if (!gelesen[k].Lesen(std::string_view(teile[k].constData(), static_cast<std::size_t>(teile[k].size()))))
            return false;
        gesamt += static_cast<std::size_t>(teile[k].size());
    }
    const Teil& erster = gelesen.front();
    // The first part's objects keep their numbers, its catalogue and
    // information among them; every further part's numbers follow on, its
    // own catalogue, information and page tree left out.
    std::string aus;
    aus.reserve(gesamt + gesamt / 16);
    // The bytes before the first object are the file's header, taken over from the first part.
    // Free numbers hold the largest value, so one is found here only if there is no object at all.
    const auto erstesObjekt = std::min_element(erster.Orte.begin(), erster.Orte.end());
    if (erstesObjekt == erster.Orte.end() || *erstesObjekt == Frei) return false;
    aus.append(erster.Daten.substr(0, *erstesObjekt));
    std::vector<std::size_t> orte;
    std::set<std::string> tags;
    std::string kinder;
    std::size_t basis = 0;
    // With tables of 12 and 9 entries, object 3 of the second part becomes 12 + 3 = 15, and the
    // joined table has 21 entries.
    for (std::size_t k = 0; k < gelesen.size(); ++k) {
        const Teil& t = gelesen[k];
        // A reference to a part's own tree root leads to the first part's root, so the /Parent of
        // every page points to the merged tree.
        const auto neu = [&](std::size_t n) { return n == t.Baum ? erster.Baum : basis + n; };
        orte.resize(basis + t.Orte.size(), Frei);
        for (std::size_t n = 1; n < t.Orte.size(); ++n) {
            // Numbers left out keep Frei in `orte` and become free entries. The first part's tree
            // root is left out too and is written after the loop, when all pages are known.
            if (t.Orte[n] == Frei || n == t.Baum || (k > 0 && (n == t.Info || n == t.Wurzel))) continue;
            const auto objekt = t.Holen(n);
            if (!objekt) return false;
            orte[basis + n] = aus.size();
            aus += std::to_string(basis + n) + " 0 obj";
            if (k == 0) aus.append(objekt->Kopf);
            else Umnummern(objekt->Kopf, neu, aus);
            aus.append(objekt->Rest);
            aus += '\n';
            TagEindeutig(aus, orte[basis + n], tags);
        }
        for (std::size_t s : t.Seiten) kinder += std::to_string(neu(s)) + " 0 R\n";
        basis += t.Orte.size();
    }
    // The page tree: the first part's, with the pages of all parts.
    const auto baum = erster.Holen(erster.Baum);
    if (!baum) return false;
    std::size_t auf = Schlüssel(baum->Kopf, "/Kids");
    if (auf == Frei || !Wort(baum->Kopf, auf, "[")) return false;
    const std::size_t zu = baum->Kopf.find(']', auf);
    if (zu == Frei) return false;
    std::size_t seitenzahl = 0;
    for (const Teil& t : gelesen) seitenzahl += t.Seiten.size();
    const std::string kopf = std::string(baum->Kopf.substr(0, auf)) + "\n" + kinder + std::string(baum->Kopf.substr(zu));
    orte[erster.Baum] = aus.size();
    aus += std::to_string(erster.Baum) + " 0 obj" + ZahlErsetzen(kopf, "/Count", seitenzahl);
    aus.append(baum->Rest);
    aus += '\n';

    const std::size_t xref = aus.size();
    aus += "xref\n0 " + std::to_string(orte.size()) + "\n";
    char eintrag[32];
    for (std::size_t n = 0; n < orte.size(); ++n) {
        if (n == 0 || orte[n] == Frei) aus += "0000000000 65535 f \n";
        else {
            // The format fixes an entry at 20 bytes: ten digits, five digits, the kind and a line
            // end of two characters.
            std::snprintf(eintrag, sizeof eintrag, "%010zu 00000 n \n", orte[n]);
            aus += eintrag;
        }
    }
    // The first part's trailer keeps its /Root and /Info, which still fit because that part's
    // numbers did not shift.
    aus += "trailer" + ZahlErsetzen(erster.Trailer, "/Size", orte.size()) + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // Set on success alone; after an early return `ergebnis` still has the caller's content.
    ergebnis = QByteArray(aus.data(), static_cast<qsizetype>(aus.size()));
    return true;
}

}  // namespace voru
