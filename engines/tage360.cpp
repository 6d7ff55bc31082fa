/*
 * Reads two dates, given as text or as day numbers, counts the days between them with months of 30
 * days and hands the dates back as uniform text. Both forms of Tage360 parse the two dates first,
 * then build the texts and the count, and assign the texts last, so an unreadable date leaves the
 * arguments untouched. Such a date ends in DatumUnlesbar, which shows the message and throws.
 * Tage360Zählen does the bare arithmetic for both.
 */
#include "engines/tage360.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/zahlen.h"
#include "engines/windows1252.h"

namespace voru {

const char* const kTage360Fehlertext =
    "Ein Fehler ist aufgetreten. Prüfen Sie bitte die Einstellung der Systemzeit auf Ihrem PC "
    "(Systemsteuerung/Ländereinstellungen/Datum). Zulässig sind nur die Formate tt.mm.jj oder "
    "tt.mm.jjjj  bzw.  t.m.jj  und  t.m.jjjj. Achten Sie auch bitte darauf, dass der ´.´ als "
    "Trennzeichenvorgabe beim Datum eingestellt ist.";

namespace {

std::optional<Datum> AlsDatum(const ZahlOderText& wert) {
    if (wert.IstText()) return DatumLesen(wert.Text());
    const double zahl = wert.Zahl();
    // Date values span the years 100 to 9999; anything outside is no date.
    if (!std::isfinite(zahl) || zahl < -700000.0 || zahl > 3000000.0) return std::nullopt;
    // floor drops a time of day towards the earlier day: -0.25 becomes day -1, where the cast
    // alone would give 0. The limits above are wider than the years 100 to 9999, so the result
    // still has to pass DatumGültig.
    const Datum d = AusTageszahl(static_cast<long>(std::floor(zahl)));
    if (!DatumGültig(d.Tag, d.Monat, d.Jahr)) return std::nullopt;
    return d;
}

[[noreturn]] void DatumUnlesbar() {
    // The date settings are the usual cause; the user is told once, here.
    Meldung(kTage360Fehlertext, "OK", Schaltflächen::OK, Symbol::Keins);
    throw Laufzeitfehler(Fehlerart::UngültigesDatum, "Ungültiges Datum", /*gemeldet=*/true);
}

}  // namespace

// DatumZusammensetzen of the date's parts, which are digits without blanks.
std::string Tage360Text(const Datum& d) {
    if (d.Tag >= 0 && d.Tag <= 99 && d.Monat >= 0 && d.Monat <= 99 && d.Jahr >= 1000 && d.Jahr <= 9999) {
        // The usual date: two digits each for day and month, a four-digit year.
        const char text[10] = {static_cast<char>('0' + d.Tag / 10),    static_cast<char>('0' + d.Tag % 10),  '.',
                               static_cast<char>('0' + d.Monat / 10),  static_cast<char>('0' + d.Monat % 10), '.',
                               static_cast<char>('0' + d.Jahr / 1000), static_cast<char>('0' + d.Jahr / 100 % 10),
                               static_cast<char>('0' + d.Jahr / 10 % 10), static_cast<char>('0' + d.Jahr % 10)};
        return std::string(text, sizeof text);
    }
    char puffer[48];
    char* p = puffer;
    // Appends one part, with davor in front when it has exactly kurz characters: year 24 becomes
    // 2024, while year 123 stays 123.
    const auto teil = [&](int wert, std::size_t kurz, const char* davor) {
        char ziffern[16];
        const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, wert);
        (void)fehler;
        if (static_cast<std::size_t>(ende - ziffern) == kurz)
            for (const char* c = davor; *c; ++c) *p++ = *c;
        for (const char* c = ziffern; c != ende; ++c) *p++ = *c;
    };
    teil(d.Tag, 1, "0");
    *p++ = '.';
    teil(d.Monat, 1, "0");
    *p++ = '.';
    teil(d.Jahr, 2, "20");
    return std::string(puffer, p);
}

namespace {

// The day as 30/360 counts it: 28.02.2023 gives 30, 28.02.2024 stays 28 and 29.02.2024 gives 30.
int Angepasst(const Datum& d) {
    int tag = d.Tag;
    if (d.Monat == 2) {
        // Leap year: 29.02. of the year is a date.
        const bool schaltjahr = DatumGültig(29, 2, d.Jahr);
        if (schaltjahr ? tag >= 29 : tag >= 28) tag = 30;
    }
    if (tag == 31) tag = 30;
    return tag;
}

}  // namespace

// 31.01.2023 to 28.02.2023 is 30 + (30 - 30) = 30 days, and 28.02.2023 to 01.03.2023 is 30 + (1 -
// 30) = 1 day. Both ends are adjusted by the same rule, so swapping the dates just changes the
// sign.
long Tage360Zählen(const Datum& von, const Datum& bis) {
    return 360L * (bis.Jahr - von.Jahr) + 30L * (bis.Monat - von.Monat) +
           (Angepasst(bis) - Angepasst(von));
}

void Tage360(ZahlOderText& Datum1, ZahlOderText& Datum2, long& Tage) {
    const auto d1 = AlsDatum(Datum1);
    const auto d2 = AlsDatum(Datum2);
    if (!d1 || !d2) DatumUnlesbar();
    std::string text1 = Tage360Text(*d1), text2 = Tage360Text(*d2);
    Tage = Tage360Zählen(*d1, *d2);
    Datum1 = ZahlOderText(std::move(text1));
    Datum2 = ZahlOderText(std::move(text2));
}

void Tage360(std::string& Datum1, std::string& Datum2, long& Tage) {
    const auto d1 = DatumLesen(Datum1);
    const auto d2 = DatumLesen(Datum2);
    if (!d1 || !d2) DatumUnlesbar();
    std::string text1 = Tage360Text(*d1), text2 = Tage360Text(*d2);
    Tage = Tage360Zählen(*d1, *d2);
    Datum1 = std::move(text1);
    Datum2 = std::move(text2);
}

void DatumZusammensetzen(std::string& Tag, std::string& Monat, std::string& Jahr,
                         std::string& Datum) {
    // Parts of other lengths, empty ones included, pass as they are, and the result is not checked
    // to be a date.
    std::string tag = Beschneiden(Tag), monat = Beschneiden(Monat), jahr = Beschneiden(Jahr);
    if (Zeichenanzahl(tag) == 1) tag = "0" + tag;
    if (Zeichenanzahl(monat) == 1) monat = "0" + monat;
    if (Zeichenanzahl(jahr) == 2) jahr = "20" + jahr;
    Datum = tag + "." + monat + "." + jahr;
}

}  // namespace voru
