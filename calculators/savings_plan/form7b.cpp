/*
 * Finds the yield at which capital and instalments reach a desired final value. The description
 * adds two checks on pairs of fields to the usual list, and the constructor also binds the base's
 * texts for interval and due date. Rechnen passes the inputs to the kernel, keeps the yield as a
 * fraction and returns it as per cent text.
 */
#include "calculators/savings_plan/form7b.h"

#include "engines/sparkerne.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

// These positions hold for this file alone: kRate is 4 here but 1 in form4b.cpp, because the
// instalment takes the last place in the list and the target the second.
enum Feld { kKap, kVendwert, kJahre, kTage, kRate };

const Einfachbeschreibung& Beschreibung() {
    // The last number of a field is its slot in the settings file, independent of its place in the
    // list: "Anfangskapital" comes first but uses slot 5. Renumbering would assign stored values
    // to other fields.
    static const Einfachbeschreibung b{
        "Rendite beim Ratensparen",
        "Effzins",
        {
            {"Anfangskapital", Tastenfilter::Dezimal, 0, 5},
            {"gewünschtes Endvermögen", Tastenfilter::Dezimal, 0, 1},
            {"Laufzeit in Jahren", Tastenfilter::Ganzzahl, 0, 2},
            {"und Laufzeit in Tagen", Tastenfilter::Ganzzahl, 360, 3},
            {"Höhe einer Zahlungsrate", Tastenfilter::Dezimal, 0, 4},
        },
        {kVendwert, kJahre, kTage, kRate, kKap},
        {kKap, kRate, kVendwert},
        "Wie oft wird gezahlt?:",
        {{"Effektivzins (Rendite)"}},
        &Form7b::Rückkehr,
        {
            {kJahre, kTage, "Die Laufzeit in Jahren oder Tagen muss grösser als 0 sein.", kTage},
            {kRate, kKap, "Das Anfangsvermögen oder die Sparrate müssen grösser als 0 sein.", kRate},
        },
        kErgebnisHellgelb,
    };
    return b;
}

}  // namespace

std::function<void()>& Form7b::Rückkehr() {
    static std::function<void()> zeigen;
    return zeigen;
}

Form7b::Form7b()
    : Einfachrechner(Beschreibung()),
      kap(*Felder[kKap]),
      Vendwert(*Felder[kVendwert]),
      Laufjahre(*Felder[kJahre]),
      Lauftage(*Felder[kTage]),
      rate(*Felder[kRate]),
      Frame2(Intervallrahmen),
      Option3(Intervall),
      Frame1(Fälligkeitsrahmen),
      Option1(Fälligkeit),
      Effektivzins(*Ergebnisse[0]),
      ZahlweiseText(Intervalltext),
      ZahlungsmodusText(Fälligkeitstext) {}

std::optional<std::vector<std::string>> Form7b::Rechnen() {
    // The kernel changes years, days and the target: it works on copies.
    std::int16_t jahre = Ganzzahl(kJahre);
    std::int16_t tage = Ganzzahl(kTage);
    const ZahlOderText betrag(Zahl(kRate));
    const ZahlOderText kapital(Zahl(kKap));
    ZahlOderText ziel(Zahl(kVendwert));
    double ergebnis = 0;
    if (!RenditeRatensparen(jahre, tage, betrag, Zahlungen, kapital, Zahlweise, ziel, ergebnis))
        return std::nullopt;
    // The member keeps the unrounded fraction and the scaling touches the text alone: 0.04 stays
    // 0.04 here and reaches the mask as 4.
    Rendite = ergebnis;
    // The mask copies its per-cent sign; the fraction is turned into per cent here.
    return std::vector<std::string>{Formatieren(ergebnis * 100, "###,#0.00%")};
}

}  // namespace voru
