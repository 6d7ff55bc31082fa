#pragma once
// The simple yield calculator, opened from the fourth tab of the yield
// calculator: the yearly yield at which an initial capital and a fixed
// instalment reach a desired final value under the simplified savings model.

#include <functional>
#include <optional>
#include <string>

#include "calculators/savings_plan/einfachrechner.h"

namespace voru {

class Form7b : public Einfachrechner {
public:
    Form7b();

    // Shows the yield calculator (loading it when it has been closed
    // meanwhile); "Zurück" and closing through the frame call it.
    static std::function<void()>& Rückkehr();
    // What the fourth tab of the yield calculator calls.
    static Form7b& Öffnen() { return Einfachrechner::Öffnen<Form7b>(); }

    Textfeld& kap;        // "Anfangskapital"
    Textfeld& Vendwert;   // "gewünschtes Endvermögen"
    Textfeld& Laufjahre;  // "Laufzeit in Jahren"
    Textfeld& Lauftage;   // "und Laufzeit in Tagen"
    Textfeld& rate;       // "Höhe einer Zahlungsrate"
    Rahmen& Frame2;       // "Wie oft wird gezahlt?:"
    Optionsfeldgruppe& Option3;  // 1 "monatlich" … 6 "jährlich"
    Rahmen& Frame1;
    Optionsfeldgruppe& Option1;  // 1 "1. Zahlung sofort fällig", 2 at the end of the period
    Bezeichnung& Effektivzins;   // "Effektivzins (Rendite)"

    // The report texts of the two choices.
    std::string& ZahlweiseText;
    std::string& ZahlungsmodusText;

    // The last result of the kernel as a fraction (0.0525 for 5.25 %); none
    // before the first calculation.
    std::optional<double> Rendite;

protected:
    std::optional<std::vector<std::string>> Rechnen() override;
};

}  // namespace voru
