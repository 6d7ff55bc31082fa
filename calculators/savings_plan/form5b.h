#pragma once
// The simple savings-rate calculator, opened from the fourth tab of the
// savings-rate calculator: the fixed instalment with which an initial capital
// reaches a desired final value under the simplified savings model.

#include <functional>
#include <optional>

#include "calculators/savings_plan/einfachrechner.h"

namespace voru {

class Form5b : public Einfachrechner {
public:
    Form5b();

    // Shows the savings-rate calculator (loading it when it has been closed
    // meanwhile); "Zurück" and closing through the frame call it.
    static std::function<void()>& Rückkehr();
    // What the fourth tab of the savings-rate calculator calls.
    static Form5b& Öffnen() { return Einfachrechner::Öffnen<Form5b>(); }

    Bezeichnung& Label1;  // "Anfangskapital (=Einmal-Geldanlage)"
    Textfeld& kap;
    Bezeichnung& Label2;  // "gewünschtes Endvermögen"
    Textfeld& Vendwert;
    Bezeichnung& Label3;  // "Laufzeit in Jahren"
    Textfeld& Laufjahre;
    Bezeichnung& Label4;  // "und Laufzeit in Tagen"
    Textfeld& Lauftage;
    Bezeichnung& Label5;  // "Verzinsung der Anlage in %"
    Textfeld& Voru;
    Rahmen& Frame2;
    Bezeichnung& Label8;  // "Wie oft wird gezahlt?:"
    Optionsfeldgruppe& Option3;  // 1 "monatlich" … 6 "jährlich"
    Rahmen& Frame1;
    Optionsfeldgruppe& Option1;  // 1 "1. Zahlung sofort fällig", 2 at the end of the period
    Bezeichnung& Label7;  // "Höhe einer Zahlungsrate"
    Bezeichnung& raten;

    // The last result of the kernel; none before the first calculation.
    std::optional<double> Sparrate;

protected:
    std::optional<std::vector<std::string>> Rechnen() override;
};

}  // namespace voru
