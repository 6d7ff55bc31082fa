#pragma once
// The simple final-capital calculator, opened from the fourth tab of the
// final-capital calculator: the final value of an initial capital and a fixed
// instalment under the simplified savings model.

#include <functional>
#include <optional>

#include "calculators/savings_plan/einfachrechner.h"

namespace voru {

class Form4b : public Einfachrechner {
public:
    Form4b();

    // Shows the final-capital calculator (loading it when it has been closed
    // meanwhile); "Zurück" and closing through the frame call it.
    static std::function<void()>& Rückkehr();
    // What the fourth tab of the final-capital calculator calls.
    static Form4b& Öffnen() { return Einfachrechner::Öffnen<Form4b>(); }

    Bezeichnung& Label1;  // "Anfangskapital"
    Textfeld& kap;
    Bezeichnung& Label2;  // "Höhe einer Zahlungsrate"
    Textfeld& rate;
    Bezeichnung& Label3;  // "Laufzeit in Jahren"
    Textfeld& Laufzeitjahre;
    Bezeichnung& Label4;  // "und Laufzeit in Tagen "
    Textfeld& Lauftage;
    Bezeichnung& Label5;  // "Verzinsung der Anlage in %"
    Textfeld& Voru;
    Rahmen& Frame2;
    Bezeichnung& Label7;  // "Wie oft wird gezahlt ?"
    Optionsfeld& Option2;  // "monatlich"
    Optionsfeld& Option3;  // "alle 2 Monate"
    Optionsfeld& Option4;  // "vierteljährlich"
    Optionsfeld& Option5;  // "alle 4 Monate"
    Optionsfeld& Option6;  // "halbjährlich"
    Optionsfeld& Option7;  // "jährlich"
    Rahmen& Frame3;
    Optionsfeld& Option8;  // "1. Zahlung sofort fällig"
    Optionsfeld& Option9;  // "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig"
    Bezeichnung& Label6;  // "Vermögensendwert"
    Bezeichnung& Vwert;

    // The last result of the kernel; none before the first calculation.
    std::optional<double> Endkapital;

protected:
    std::optional<std::vector<std::string>> Rechnen() override;
};

}  // namespace voru
