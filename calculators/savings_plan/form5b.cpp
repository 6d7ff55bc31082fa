/*
 * Finds the instalment that leads from an initial capital to a desired final value. The static
 * description sets up the base calculator, whose controls the constructor binds to named
 * references. Rechnen turns the fields into kernel arguments, stores the raw instalment in
 * Sparrate and returns its formatted text, or nothing when the kernel refuses.
 */
#include "calculators/savings_plan/form5b.h"

#include "engines/sparkerne.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

enum Feld { kKap, kVendwert, kJahre, kTage, kVoru };

const Einfachbeschreibung& Beschreibung() {
    // Built once, on the first call. It holds the address of Rückkehr and not the callback itself,
    // so a callback assigned later is still found.
    static const Einfachbeschreibung b{
        "Höhe einer Sparrate beim Ratensparen",
        "rate",
        {
            {"Anfangskapital (=Einmal-Geldanlage)", Tastenfilter::Dezimal, 0, 5},
            {"gewünschtes Endvermögen", Tastenfilter::Dezimal, 0, 1},
            {"Laufzeit in Jahren", Tastenfilter::Ganzzahl, 0, 2},
            {"und Laufzeit in Tagen", Tastenfilter::Ganzzahl, 360, 3},
            {"Verzinsung der Anlage in %", Tastenfilter::Dezimal, 100, 4},
        },
        {kVendwert, kJahre, kTage, kVoru, kKap},
        {kKap, kVendwert},
        "Wie oft wird gezahlt?:",
        {{"Höhe einer Zahlungsrate"}},
        &Form5b::Rückkehr,
    };
    return b;
}

}  // namespace

// Returned by reference so that the opening window can assign it. Until then the function is
// empty, and calling it would throw std::bad_function_call.
std::function<void()>& Form5b::Rückkehr() {
    static std::function<void()> zeigen;
    return zeigen;
}

Form5b::Form5b()
    : Einfachrechner(Beschreibung()),
      Label1(*Feldlabels[kKap]),
      kap(*Felder[kKap]),
      Label2(*Feldlabels[kVendwert]),
      Vendwert(*Felder[kVendwert]),
      Label3(*Feldlabels[kJahre]),
      Laufjahre(*Felder[kJahre]),
      Label4(*Feldlabels[kTage]),
      Lauftage(*Felder[kTage]),
      Label5(*Feldlabels[kVoru]),
      Voru(*Felder[kVoru]),
      Frame2(Intervallrahmen),
      Label8(Intervallfrage),
      Option3(Intervall),
      Frame1(Fälligkeitsrahmen),
      Option1(Fälligkeit),
      Label7(*Ergebnislabels[0]),
      raten(*Ergebnisse[0]) {}

std::optional<std::vector<std::string>> Form5b::Rechnen() {
    // The kernel changes years, days and rate: it works on copies.
    std::int16_t jahre = Ganzzahl(kJahre);
    std::int16_t tage = Ganzzahl(kTage);
    ZahlOderText zins(Zahl(kVoru));
    const ZahlOderText kapital(Zahl(kKap));
    const ZahlOderText ziel(Zahl(kVendwert));
    double ergebnis = 0;
    // Capital and target have the same type, as do years and days, so the compiler would not
    // notice a swapped pair.
    if (!SparrateRatensparen(jahre, tage, zins, Zahlungen, kapital, Zahlweise, ziel, ergebnis))
        return std::nullopt;
    Sparrate = ergebnis;
    return std::vector<std::string>{Formatieren(ergebnis, "###,0.00")};
}

}  // namespace voru
