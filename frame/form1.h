#pragma once
// The main window: prepares the run, opens every calculator from its menu,
// help, the maker's web pages, the imprint and the licence agreement, and
// ends the program.

#include <string>

#include "platform/fenster.h"
#include "platform/steuerelemente.h"

namespace voru {

extern const char* const kVerbindungText;
extern const char* const kUrlFehlerText;

class Form1 : public Fenster {
public:
    Form1();

    // Menu entries.
    void Effektivzinsrechner_Click() { RechnerÖffnen("Effektivzinsrechner"); }
    void Zinsstaffelrechner_Click() { RechnerÖffnen("Zinsstaffelrechner"); }
    void R1_Click() { RechnerÖffnen("R1"); }
    void R2_Click() { RechnerÖffnen("R2"); }
    void R3_Click() { RechnerÖffnen("R3"); }
    void R4_Click() { RechnerÖffnen("R4"); }
    void R5_Click() { RechnerÖffnen("R5"); }
    void Finanztabellen_Click() { RechnerÖffnen("Finanztabellen"); }
    void Hilfetext_Click();
    void shop_Click();
    void FinSeminare_Click();
    void Impr_Click();
    void copyright_Click();
    void Enden2_Click();

    Bezeichnung Label2;
    Bezeichnung Label3;
    Bezeichnung Label4;
    Bezeichnung Label5;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, Entlademodus modus) override;

private:
    void RechnerÖffnen(const std::string& eintrag);
    // The connection test; false when the user gives up or stays offline.
    bool Verbunden();
};

}  // namespace voru
