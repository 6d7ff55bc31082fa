#include "calculators/savings_plan/form8b.h"

#include "engines/sparkerne.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

enum Feld { kKap, kVendwert, kVoru, kRate };

// Slot 3 of the settings file is reserved: no field reads or writes it.
const Einfachbeschreibung& Beschreibung() {
    static const Einfachbeschreibung b{
        "Anspardauer beim Ratensparen",
        "Laufzeit",
        {
            {"Anfangskapital", Tastenfilter::Dezimal, 0, 5},
            {"gewünschtes Endvermögen", Tastenfilter::Dezimal, 0, 1},
            {"Verzinsung der Anlage in %", Tastenfilter::Dezimal, 10000, 2},
            {"Höhe einer Zahlungsrate", Tastenfilter::Dezimal, 0, 4},
        },
        {kRate, kVendwert, kVoru, kKap},
        {kKap, kRate, kVendwert},
        "Wie oft wird gezahlt?:",
        {{"Laufzeit in Jahren"}, {"und Laufzeit in Tagen"}},
        &Form8b::Rückkehr,
        {},
        kErgebnisHellgelb,
    };
    return b;
}

}  // namespace

std::function<void()>& Form8b::Rückkehr() {
    static std::function<void()> zeigen;
    return zeigen;
}

Form8b::Form8b()
    : Einfachrechner(Beschreibung()),
      kap(*Felder[kKap]),
      Vendwert(*Felder[kVendwert]),
      Voru(*Felder[kVoru]),
      rate(*Felder[kRate]),
      Frame2(Intervallrahmen),
      Option3(Intervall),
      Frame1(Fälligkeitsrahmen),
      Option1(Fälligkeit),
      Laufjahre(*Ergebnisse[0]),
      Lauftage(*Ergebnisse[1]),
      ZahlweiseText(Intervalltext),
      ZahlungsmodusText(Fälligkeitstext) {}

std::optional<std::vector<std::string>> Form8b::Rechnen() {
    // The kernel changes the rate and the target: it works on copies. With
    // neither capital nor instalment it returns at once and leaves the
    // duration, so the labels show the last result again.
    std::int16_t jahre = Jahre, tage = Tage;
    // Until the kernel has answered: a failure on the way shows no result.
    Jahre = Tage = 0;
    ZahlOderText zins(Zahl(kVoru));
    const ZahlOderText kapital(Zahl(kKap));
    ZahlOderText ziel(Zahl(kVendwert));
    const ZahlOderText betrag(Zahl(kRate));
    const bool gut = AnspardauerRatensparen(zins, Zahlungen, kapital, Zahlweise, ziel, betrag, jahre, tage, Kennung);
    if (!gut) return std::nullopt;
    Jahre = jahre;
    Tage = tage;
    return std::vector<std::string>{Formatieren(Jahre, "####"), Formatieren(Tage, "###")};
}

}  // namespace voru
