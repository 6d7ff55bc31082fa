// The statement views of the results pane. The views fill Grid from
// "Lösungsdatei" as the last run left it; they belong to the statement views
// and chart, which are not part of this window yet: until then the grid stays
// as the run left it.

#include "calculators/interest_scale/form48000.h"

namespace voru {

void Form48000::Combo4_Click() {
    Grid.Clear();
    switch (Combo4.ListIndex()) {
        case 0: Lösungsanzeige2(); break;
        case 1: Lösungsanzeige(); break;
        case 2: Lösungsanzeige3(); break;
        case 3: Lösungsanzeige4(); break;
        default: break;
    }
}

void Form48000::Lösungsanzeige2() {}
void Form48000::Lösungsanzeige() {}
void Form48000::Lösungsanzeige3() {}
void Form48000::Lösungsanzeige4() {}

}  // namespace voru
