/*
 * Turns statement records into grid columns and holds the report tables, the chart's look and the
 * printing of a window's image. For a grid view, the columns come from Kurzformspalten or
 * Detailspalten, the records to show are marked with Staffelzeilen::Zeigen, and Nachliefern then
 * hands both to the grid as a source. When the grid asks for a row, its record is decoded into one
 * reused Staffelsatz and the columns write their texts from it. Columns remember earlier numbers
 * and texts, so they are stateful objects and not plain formatters.
 */
#include "calculators/common/staffelansichten.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>

#include "engines/meldung.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/diagramm.h"

namespace voru {

namespace {

std::string Geld(double wert) { return Formatieren(wert, "###,#0.00"); }

// The text of one number field, built only for a number that is neither the
// last one nor the one before it (compared bit for bit, so that -0 and 0 stay
// apart): the conditions are copied from record to record, and most rows
// repeat the days, a zero credit or a payment's amount, often in turn with the
// zero of a crediting row. The column's place holds the text of the last
// number, the column keeps the one before.
template <class Feld, class Text>
Staffelspalte::Schreiber Gemerkt(Feld feld, Text text) {
    using Zahl = decltype(feld(std::declval<const Staffelsatz&>()));
    struct Stand {
        int Bekannt = 0;  // how many of the two numbers are known
        Zahl Letzte{}, Vorige{};
        std::string VorigerText;
    };
    const auto gleich = [](const Zahl& a, const Zahl& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The state belongs to the string the writer filled last. Copying a Staffelspalte copies both
    // together, but calling the writer with some other string would leave that string's content
    // unrelated to st.Letzte.
    return [feld, text, gleich, st = Stand()](const Staffelsatz& s, std::string& t) mutable {
        const Zahl z = feld(s);
        // Without the check of Bekannt, a first record with the number 0 would match the initial
        // zero of Letzte and show an empty text.
        if (st.Bekannt > 0 && gleich(z, st.Letzte)) return;
        // Number and text change places together. For the numbers 30, 0, 30 the third row finds 0
        // in Letzte and 30 in Vorige; after both swaps 30 and its text are in front again and
        // nothing is formatted. If the number is new instead, what was swapped to the front is the
        // older of the two, and the lines below overwrite it.
        std::swap(st.Letzte, st.Vorige);
        t.swap(st.VorigerText);
        if (st.Bekannt > 1 && gleich(z, st.Letzte)) return;  // the one before comes back
        st.Letzte = z;
        t = text(z);
        st.Bekannt = std::min(st.Bekannt + 1, 2);
    };
}

// A text built anew for every row.
template <class Text>
Staffelspalte::Schreiber Jedesmal(Text text) {
    return [text](const Staffelsatz& s, std::string& t) { t = text(s); };
}

// Two names instead of one overloaded one, because Gemerkt deduces its parameter from the function
// passed, which an overloaded name would not allow. The float is handed on as a float: widened to
// double, 3.1 would become 3.0999999046.
std::string Zahltext(double wert) { return ZahlText(wert); }
std::string Zahltext32(float wert) { return ZahlText(wert); }

Staffelspalte DatumSpalte() {
    return {"Datum", [](const Staffelsatz& s, std::string& t) { t.assign(s.Datum); }};
}

Staffelspalte VorgangSpalte(const std::string& leer) {
    return {"Vorgang", [leer](const Staffelsatz& s, std::string& t) {
                // A payment's own text without the blanks around it, copied
                // into the place as it stands.
                if (s.Satzart == kSatzartZahlung) {
                    // A text of blanks alone gives npos and takes leer before any length is worked
                    // out. For "  Rate " a is 2 and the last character that is no blank is at 5,
                    // so 5 - 2 + 1 = 4 characters are copied.
                    const std::size_t a = s.Vorgang.find_first_not_of(' ');
                    if (a == std::string::npos) t.assign(leer);
                    else t.assign(s.Vorgang, a, s.Vorgang.find_last_not_of(' ') - a + 1);
                } else {
                    t = Vorgangstext(s, leer);
                }
            }};
}

}  // namespace

// VorgangSpalte works out the payment case itself and calls this only for the other kinds, so a
// change to the payment rule has to be made in both places.
std::string Vorgangstext(const Staffelsatz& s, const std::string& leererVorgang) {
    switch (s.Satzart) {
        case kSatzartZahlung: {
            const std::string v = Beschneiden(s.Vorgang);
            return v.empty() ? leererVorgang : v;
        }
        case kSatzartKonditionen: return "Konditionenänderung";
        case kSatzartZinsgutschrift: return "Zinstermin";
        // A record of another kind shows an empty cell.
        default: return {};
    }
}

std::vector<Staffelspalte> Kurzformspalten(const std::string& leererVorgang) {
    // Same order as the headings of view 0 in Berichtsansichten.
    return {
        DatumSpalte(),
        VorgangSpalte(leererVorgang),
        {"Zahlungsbetrag", Gemerkt([](const Staffelsatz& s) { return s.Betrag; }, Geld)},
        {"Zinsen", Gemerkt([](const Staffelsatz& s) { return s.Zinsgutschrift; }, Geld)},
        {"Kontostand", Jedesmal([](const Staffelsatz& s) { return Geld(s.Kontostand); })},
    };
}

// Views 1 and 2 get six and eight columns; any other number gets the fifteen of view 3. The column
// counts and their order match entries 1 to 3 of Berichtsansichten.
std::vector<Staffelspalte> Detailspalten(int ansicht, Gutschriftform gutschrift,
                                         const std::string& leererVorgang) {
    // The columns used by more than one view are built once here and copied into the returned
    // list, where each copy carries its own text and its own memory of numbers.
    const Staffelspalte betrag{"Betrag (t)", Gemerkt([](const Staffelsatz& s) { return s.Betrag; }, Geld)};
    // A double holds every 32-bit whole number exactly, so the cast loses nothing.
    const Staffelspalte tage{"Tage bis (t+1)", Gemerkt([](const Staffelsatz& s) { return s.Tage; },
                                                       [](std::int32_t t) { return ZahlText(static_cast<double>(t)); })};
    const Staffelspalte zinsen{"Zinsen bis (t+1)", Jedesmal([](const Staffelsatz& s) { return Geld(s.Zinsen); })};
    const Staffelspalte kredit{"Zinsgutschrift (t)",
                               Gemerkt([](const Staffelsatz& s) { return s.Zinsgutschrift; },
                                       gutschrift == Gutschriftform::Betrag ? Geld : Zahltext)};
    const Staffelspalte kumuliert{"kumulierte Zinsen bis (t+1)",
                                  Jedesmal([](const Staffelsatz& s) { return Geld(s.KumZinsen); })};
    const Staffelspalte stand{"Kontostand (t)", Jedesmal([](const Staffelsatz& s) { return Geld(s.Kontostand); })};
    const Staffelspalte datum = DatumSpalte(), vorgang = VorgangSpalte(leererVorgang);

    if (ansicht == 1) return {datum, vorgang, betrag, zinsen, kumuliert, stand};
    if (ansicht == 2) return {datum, vorgang, betrag, tage, zinsen, kredit, kumuliert, stand};
    // The rates are single precision and written at that precision (3,1 stays 3,1).
    return {
        datum,
        vorgang,
        {"Guthabenzins 1           bis(t+1)  %",
         Gemerkt([](const Staffelsatz& s) { return s.Guthabenzins1; }, Zahltext32)},
        {"Guthabenzins 2           bis(t+1)  %",
         Gemerkt([](const Staffelsatz& s) { return s.Guthabenzins2; }, Zahltext32)},
        {"Guthabenlinie            bis(t+1)", Gemerkt([](const Staffelsatz& s) { return s.Guthabenlinie; }, Zahltext)},
        {"Kreditzins 1             bis (t+1) %",
         Gemerkt([](const Staffelsatz& s) { return s.Kreditzins1; }, Zahltext32)},
        {"Kreditzins 2             bis (t+1) %",
         Gemerkt([](const Staffelsatz& s) { return s.Kreditzins2; }, Zahltext32)},
        {"Kreditlinie bis(t+1)", Gemerkt([](const Staffelsatz& s) { return s.Kreditlinie; }, Zahltext)},
        {"Basis für Zinssatz 2", Gemerkt([](const Staffelsatz& s) { return s.BasisZinssatz2; },
                                         [](std::int16_t basis) -> std::string {
                                             if (basis == 1) return "Gesamtbetrag";
                                             if (basis == 2) return "Betrag über Limit";
                                             // Any other basis leaves the cell empty.
                                             return {};
                                         })},
        betrag,
        tage,
        zinsen,
        kredit,
        kumuliert,
        stand,
    };
}

Staffelzeilen::Staffelzeilen(Satzdatei& datei, long anzahl) : Staffelzeilen(datei.Übergeben(anzahl), anzahl) {}

// A negative count is taken as 0; cast to size_t unchanged, it would ask reserve for an impossible
// amount of room.
Staffelzeilen::Staffelzeilen(std::unique_ptr<char[]> sätze, long anzahl)
    : sätze_(std::move(sätze)), anzahl_(std::max(anzahl, 0L)) {
    gezeigt_.reserve(static_cast<std::size_t>(anzahl_));
}

void Staffelzeilen::Nachliefern(Tabelle& grid, int erste, std::vector<Staffelspalte> spalten) {
    struct Quelle {
        std::shared_ptr<const char[]> Sätze;
        std::vector<std::int32_t> Gezeigt;
        std::vector<Staffelspalte> Spalten;
        Staffelsatz Satz;  // keeps the room of its texts from row to row
    };
    // Counted before the move empties the list. Without rows the range handed over ends at erste -
    // 1, one before it starts.
    const int zeilen = static_cast<int>(gezeigt_.size());
    auto quelle = std::make_shared<Quelle>(Quelle{sätze_, std::move(gezeigt_), std::move(spalten), {}});
    // A moved-from vector has no promised content. Cleared, it can gather the rows of a further
    // view over the same records, which stay shared with the source just made.
    gezeigt_.clear();
    // The callback captures only the shared source and erste, not this object, so it stays usable
    // after the Staffelzeilen is gone. Copies of it share one Satz and one set of columns, so two
    // rows must not be written at the same time.
    grid.ZeilenNachliefern(erste, erste + zeilen - 1, [quelle, erste](int zeile, std::span<std::string> zellen) {
        Quelle& q = *quelle;
        // Grid row to record number, which counts from 1. With erste = 1 and the records 1, 3, 4
        // shown, row 2 takes index 1, so t is 3 and its bytes start at 2 * kLänge.
        const std::size_t t = static_cast<std::size_t>(q.Gezeigt[static_cast<std::size_t>(zeile - erste)]);
        Staffelsatz::Lesen(q.Sätze.get() + (t - 1) * Staffelsatz::kLänge, q.Satz);
        // Only cells that have a column are written; surplus cells or columns are left alone. Rows
        // may come in any order, since a column's memory compares numbers and not positions.
        const std::size_t n = std::min(zellen.size(), q.Spalten.size());
        for (std::size_t s = 0; s < n; ++s) zellen[s] = q.Spalten[s].Text(q.Satz);
    });
}

int Staffelspaltenbreite(int spalte) { return spalte == 0 ? 900 : spalte == 1 ? 2000 : 1500; }

// The row stays selected afterwards, so a caller that needs its earlier selection has to set it
// again.
void ZeileAusrichten(Tabelle& grid, int zeile, Ausrichtung a) {
    grid.Row(zeile);
    grid.Col(0);
    grid.ColSel(grid.Cols() - 1);
    grid.CellAlignment(a);
}

Zeilenausrichtung::~Zeilenausrichtung() {
    // The filling code raises Zeilen as it begins each row. At 0 no body row exists, and a range
    // from row 1 to row 0 would reach the heading.
    if (Zeilen <= 0) return;
    // Destructors are noexcept by default, so an exception leaving this one would end the program,
    // even while a failed fill is being unwound.
    try {
        grid_.Row(1);
        grid_.Col(0);
        grid_.RowSel(Zeilen);
        grid_.ColSel(grid_.Cols() - 1);
        grid_.CellAlignment(a_);
        ZeileAusrichten(grid_, Zeilen, a_);  // the selection as the last row leaves it
    } catch (const std::exception&) {
        // Only rows of the grid were begun: nothing here can fail.
    }
}

// Indexed by view. Within an entry the column count, the number of headings, the parts of the
// caption format and the widths have to agree, and each format written out here equals what
// Kopfformat makes of the entry's widths; change them together.
const std::vector<Berichtsansicht>& Berichtsansichten() {
    static const std::vector<Berichtsansicht> ansichten = {
        {5, "^+1.0in|^2.0in|^1.6in|^1.6in|^1.6in", "Datum|Vorgang|Zahlungsbetrag|Zinsen|Kontostand", 10, 75,
         {1.0, 2.0, 1.6, 1.6, 1.6}},
        {6, "^+1.0in|^2.0in|^1.6in|^1.6in|^1.6in|^1.6in",
         "Datum|Vorgang|Betrag (t)|Zinsen bis (t+1)|kumulierte Zinsen bis (t+1)|Kontostand", 10, 65,
         {1.0, 2.0, 1.6, 1.6, 1.6, 1.6}},
        {8, "^+1.0in|^2.0in|^1.3in|^1.3in|^1.3in|^1.3in|^1.3in|^1.3in",
         "Datum|Vorgang|Betrag (t)|Tage bis (t+1)|Zinsen bis (t+1)|Zinsgutschrift t|kumulierte Zinsen bis "
         "(t+1)|Kontostand",
         10, 65, {1.0, 2.0, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3}},
        {15,
         "^+0.6in|^1.1in|^0.5in|^0.5in|^0.8in|^0.5in|^0.5in|^0.8in|^0.9in|^0.8in|^0.6in|^0.8in|^0.8in|^0.8in|^1."
         "1in",
         "Datum|Vorgang|Voru1(+) bis (t+1)|Voru2(+) bis (t+1)|Guthabenlinie bis (t+1)|Voru1(-) bis (t+1)|Voru2(-) "
         "bis (t+1)|Kreditlinie bis (t+1)|Basis für Zinssatz2|Betrag (t)|Tage bis (t+1)|Zinsen bis "
         "(t+1)|Zinsgutschrift (t)|kumulierte Zinsen bis (t+1)|Kontostand (t)",
         7, 65, {0.6, 1.1, 0.5, 0.5, 0.8, 0.5, 0.5, 0.8, 0.9, 0.8, 0.6, 0.8, 0.8, 0.8, 1.1}},
    };
    return ansichten;
}

std::string Kopfformat(const std::vector<double>& breiten) {
    std::string format;
    for (std::size_t i = 0; i < breiten.size(); ++i) {
        // One decimal, a point whatever the locale: the component reads "0.6in".
        char zahl[32];
        // to_chars writes no terminating null, so the returned end bounds the string. A width is
        // rounded to one decimal: 0.66 becomes "0.7in".
        const auto ende = std::to_chars(zahl, zahl + sizeof zahl, breiten[i], std::chars_format::fixed, 1).ptr;
        format += (i == 0 ? "^+" : "|^") + std::string(zahl, ende) + "in";
    }
    return format;
}

void KontodiagrammGestalten(Liniendiagramm& chart) {
    chart.Diagrammtyp(Liniendiagramm::Linie2D);
    chart.Hintergrundfüllung(Diagrammfüllung::Pinsel);
    chart.Hintergrundrahmen(Diagrammrahmen::DickInnen);
    chart.Hintergrundschatten(Diagrammschatten::Schlagschatten);
    chart.Wandpinsel(Diagrammpinsel::Voll);
    chart.Sockelhöhe(200);
    chart.Sockelpinsel(Diagrammpinsel::Voll);
}

void FensterbildDrucken(QWidget& fenster, const char* titel, bool sanduhr) {
    if (sanduhr) MauszeigerSetzen(Mauszeiger::Sanduhr);
    std::string fehler;
    const bool gedruckt = FensterDrucken(fenster, &fehler);
    // Reset before the message, so that the user does not answer it under the hourglass. With
    // sanduhr false the pointer stays as the caller set it.
    if (sanduhr) MauszeigerSetzen(Mauszeiger::Normal);
    if (!gedruckt)
        Meldung("Die Grafik konnte nicht gedruckt werden." + (fehler.empty() ? std::string() : "\n" + fehler), titel,
                Schaltflächen::OK, Symbol::Ausruf);
}

}  // namespace voru
