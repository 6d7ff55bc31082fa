/*
 * Converts dates between dd.mm.yyyy text, day/month/year values and a running day number. Day
 * differences and day additions go through that number, by Tageszahl and its inverse AusTageszahl,
 * which share the offset kVersatz; month and year steps work on the calendar fields instead.
 * DatumLesen checks its result with DatumGültig, whereas the arithmetic takes its dates unchecked.
 */
#include "engines/datum.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace voru {

bool IstSchaltjahr(int jahr) { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int TageImMonat(int monat, int jahr) {
    static constexpr int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must stay ahead of the table access, which has entries for months 1 to 12 alone.
    if (monat < 1 || monat > 12) return 0;
    return monat == 2 && IstSchaltjahr(jahr) ? 29 : kTage[monat - 1];
}

bool DatumGültig(int tag, int monat, int jahr) {
    return jahr >= 100 && jahr <= 9999 && monat >= 1 && monat <= 12 && tag >= 1 &&
           tag <= TageImMonat(monat, jahr);
}

std::optional<Datum> DatumLesen(std::string_view text) {
    // The stored form dd.mm.yyyy, as every record holds it, at once.
    const auto ziffer = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test comes first, so that the fixed positions are in bounds; anything else, such
    // as "1.2.24", goes on to the general reading below.
    if (text.size() == 10 && text[2] == '.' && text[5] == '.' && ziffer(0) && ziffer(1) && ziffer(3) && ziffer(4) &&
        ziffer(6) && ziffer(7) && ziffer(8) && ziffer(9)) {
        const auto zahl = [&](std::size_t von, std::size_t bis) {
            int z = 0;
            for (std::size_t i = von; i < bis; ++i) z = z * 10 + (text[i] - '0');
            return z;
        };
        const Datum d{zahl(0, 2), zahl(3, 5), zahl(6, 10)};
        if (!DatumGültig(d.Tag, d.Monat, d.Jahr)) return std::nullopt;
        return d;
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int teile[3] = {0, 0, 0};
    std::size_t längen[3] = {0, 0, 0};
    int k = 0;
    for (char c : text) {
        if (c == '.') {
            if (++k > 2) return std::nullopt;
        } else if (c >= '0' && c <= '9') {
            if (++längen[k] > 4) return std::nullopt;
            teile[k] = teile[k] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (k != 2 || längen[0] == 0 || längen[1] == 0 || längen[2] == 0) return std::nullopt;
    if (längen[0] > 2 || längen[1] > 2) return std::nullopt;
    int jahr = teile[2];
    // The number of digits typed decides, not the value: "24" becomes 2024, while "024" stays 24
    // and is then rejected as below year 100.
    if (längen[2] <= 2) jahr += 2000;
    if (!DatumGültig(teile[0], teile[1], jahr)) return std::nullopt;
    return Datum{teile[0], teile[1], jahr};
}

std::string DatumText(const Datum& d) {
    // Every calendar date by hand: a derivation writes one per flow, and the
    // formatted print cost more than the valuation itself.
    if (d.Tag >= 0 && d.Tag <= 99 && d.Monat >= 0 && d.Monat <= 99 && d.Jahr >= 0 && d.Jahr <= 9999) {
        std::string text(10, '.');
        const auto ziffern = [&](std::size_t pos, int wert, std::size_t stellen) {
            for (std::size_t i = stellen; i-- > 0; wert /= 10) text[pos + i] = static_cast<char>('0' + wert % 10);
        };
        ziffern(0, d.Tag, 2);
        ziffern(3, d.Monat, 2);
        ziffern(6, d.Jahr, 4);
        return text;
    }
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", d.Tag, d.Monat, d.Jahr);
    return puffer;
}

// Days from civil, proleptic Gregorian (H. Hinnant's algorithm).
namespace {
long TageSeitEpoche(int y, int m, int d) {
    // Counts years from March, so that a leap day falls at the year's end: 29.02.2000 is day 365
    // of year 1999, 01.03.2000 is day 0 of year 2000.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
// 30.12.1899 relative to 01.01.1970
constexpr long kVersatz = -25569;
}  // namespace

long Tageszahl(const Datum& d) { return TageSeitEpoche(d.Jahr, d.Monat, d.Tag) - kVersatz; }

Datum AusTageszahl(long tageszahl) {
    long z = tageszahl + kVersatz + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    return Datum{static_cast<int>(d), static_cast<int>(m), static_cast<int>(y)};
}

long Kalendertage(const Datum& von, const Datum& bis) { return Tageszahl(bis) - Tageszahl(von); }

Datum TageAddieren(const Datum& d, long tage) { return AusTageszahl(Tageszahl(d) + tage); }

Datum MonateAddieren(const Datum& d, int monate) {
    // Months since year 0, so that / and % carry across years both ways while the index is not
    // negative: 31.01.2024 plus 1 gives 24289, hence year 2024, month 2, and the day is cut to 29.
    // Going back does not undo the cut: minus 1 then gives 29.01.2024.
    long index = static_cast<long>(d.Jahr) * 12 + (d.Monat - 1) + monate;
    Datum r;
    r.Jahr = static_cast<int>(index / 12);
    r.Monat = static_cast<int>(index % 12) + 1;
    const int letzter = TageImMonat(r.Monat, r.Jahr);
    r.Tag = d.Tag > letzter ? letzter : d.Tag;
    return r;
}

Datum JahreAddieren(const Datum& d, int jahre) { return MonateAddieren(d, 12 * jahre); }

Datum Heute() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    // The C library counts tm_mon from 0 and tm_year from 1900.
    return Datum{ortszeit.tm_mday, ortszeit.tm_mon + 1, ortszeit.tm_year + 1900};
}

}  // namespace voru
