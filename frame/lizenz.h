#pragma once
// The licence-agreement window: the usage agreement in a scrollable list.

#include "platform/fenster.h"
#include "platform/liste.h"
#include "platform/steuerelemente.h"

namespace voru {

class Lizenz : public Fenster {
public:
    Lizenz();

    void Command1_Click();  // "Zurück"

    Listenfeld List1;
    Schaltfläche Command1;

protected:
    void Form_Load() override;
};

}  // namespace voru
