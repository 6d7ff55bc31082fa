#pragma once
// The simple saving-duration calculator, opened from the fourth tab of the
// saving-duration calculator: the years and days an initial capital and a
// fixed instalment need to reach a desired final value under the simplified
// savings model.

#include <cstdint>
#include <functional>
#include <string>

#include "calculators/savings_plan/einfachrechner.h"

namespace voru {

class Form8b : public Einfachrechner {
public:
    Form8b();

    // Shows the saving-duration calculator (loading it when it has been
    // closed meanwhile); "Zurück" and closing through the frame call it.
    static std::function<void()>& Rückkehr();
    // What the fourth tab of the saving-duration calculator calls.
    static Form8b& Öffnen() { return Einfachrechner::Öffnen<Form8b>(); }

    Textfeld& kap;       // "Anfangskapital"
    Textfeld& Vendwert;  // "gewünschtes Endvermögen"
    Textfeld& Voru;      // "Verzinsung der Anlage in %"
    Textfeld& rate;      // "Höhe einer Zahlungsrate"
    Rahmen& Frame2;      // "Wie oft wird gezahlt?:"
    Optionsfeldgruppe& Option3;  // 1 "monatlich" … 6 "jährlich"
    Rahmen& Frame1;
    Optionsfeldgruppe& Option1;  // 1 "1. Zahlung sofort fällig", 2 at the end of the period
    Bezeichnung& Laufjahre;      // "Laufzeit in Jahren"
    Bezeichnung& Lauftage;       // "und Laufzeit in Tagen"

    // The report texts of the two choices.
    std::string& ZahlweiseText;
    std::string& ZahlungsmodusText;

    // The last result: whole years and further days. The labels always show
    // them, so a failed search leaves 0 (shown empty).
    std::int16_t Jahre = 0;
    std::int16_t Tage = 0;
    // The kernel's status; nothing reads it.
    std::int16_t Kennung = 0;

protected:
    std::optional<std::vector<std::string>> Rechnen() override;
};

}  // namespace voru
