/*
 * Computes the final value of a savings plan from an initial capital and a fixed instalment. A
 * static description of fields and texts goes to the Einfachrechner constructor, and named
 * references are then bound to the controls it made. Rechnen reads the fields, takes interval and
 * due date from the base, calls the kernel and hands back the text for the result label. The way
 * back to the opening window sits in Rückkehr and is set before Öffnen, as Form90000 does.
 */
#include "calculators/savings_plan/form4b.h"

#include "engines/sparkerne.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

// The values index the field list in Beschreibung as well as Felder and Feldlabels, so both orders
// must change together: kJahre is 2 and the third entry is "Laufzeit in Jahren".
enum Feld { kKap, kRate, kJahre, kTage, kVoru };

const Einfachbeschreibung& Beschreibung() {
    static const Einfachbeschreibung b{
        "Endkapital Ratensparen",
        "Vendwert",
        {
            {"Anfangskapital", Tastenfilter::Dezimal, 0, 5},
            {"Höhe einer Zahlungsrate", Tastenfilter::Dezimal, 0, 1},
            {"Laufzeit in Jahren", Tastenfilter::Ganzzahl, 0, 2},
            {"und Laufzeit in Tagen ", Tastenfilter::Ganzzahl, 360, 3},
            {"Verzinsung der Anlage in %", Tastenfilter::Dezimal, 100, 4},
        },
        {kRate, kJahre, kTage, kVoru, kKap},
        {kKap, kRate},
        "Wie oft wird gezahlt ?",
        {{"Vermögensendwert"}},
        &Form4b::Rückkehr,
    };
    return b;
}

}  // namespace

std::function<void()>& Form4b::Rückkehr() {
    static std::function<void()> zeigen;
    return zeigen;
}

// The base is constructed first, so its controls exist when the references bind. Intervall and
// Fälligkeit count from 1, Felder and Ergebnisse from 0.
Form4b::Form4b()
    : Einfachrechner(Beschreibung()),
      Label1(*Feldlabels[kKap]),
      kap(*Felder[kKap]),
      Label2(*Feldlabels[kRate]),
      rate(*Felder[kRate]),
      Label3(*Feldlabels[kJahre]),
      Laufzeitjahre(*Felder[kJahre]),
      Label4(*Feldlabels[kTage]),
      Lauftage(*Felder[kTage]),
      Label5(*Feldlabels[kVoru]),
      Voru(*Felder[kVoru]),
      Frame2(Intervallrahmen),
      Label7(Intervallfrage),
      Option2(Intervall(1)),
      Option3(Intervall(2)),
      Option4(Intervall(3)),
      Option5(Intervall(4)),
      Option6(Intervall(5)),
      Option7(Intervall(6)),
      Frame3(Fälligkeitsrahmen),
      Option8(Fälligkeit(1)),
      Option9(Fälligkeit(2)),
      Label6(*Ergebnislabels[0]),
      Vwert(*Ergebnisse[0]) {}

std::optional<std::vector<std::string>> Form4b::Rechnen() {
    // The kernel changes years, days and rate: it works on copies.
    const ZahlOderText betrag(Zahl(kRate));
    std::int16_t jahre = Ganzzahl(kJahre);
    std::int16_t tage = Ganzzahl(kTage);
    ZahlOderText zins(Zahl(kVoru));
    const ZahlOderText kapital(Zahl(kKap));
    double ergebnis = 0;
    // On false the function leaves before Endkapital is written, which then keeps its earlier
    // value.
    if (!EndkapitalRatensparen(betrag, jahre, tage, zins, Zahlungen, kapital, Zahlweise, ergebnis))
        return std::nullopt;
    Endkapital = ergebnis;
    return std::vector<std::string>{Formatieren(ergebnis, "###,0.00")};
}

}  // namespace voru
