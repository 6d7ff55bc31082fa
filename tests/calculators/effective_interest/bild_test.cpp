// Pictures of the plan pane and the plan chart and the plan's exports, for
// looking at them (written only when VORU_BILDER names a folder).

#include <QPixmap>
#include <QThread>
#include <cstdlib>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/effective_interest/effektivzins_hilfe.h"
#include "engines/datum.h"
#include "hilfe/dateidialoge.h"

namespace voru::test {
namespace {

using BildTest = EffektivzinsTest;

TEST_F(BildTest, PlanAlsBild) {
    const char* ziel = std::getenv("VORU_BILDER");
    if (!ziel) GTEST_SKIP() << "VORU_BILDER not set";
    Form61000& f = Laden();
    const auto speichern = [&](const char* name) {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        f.grab().save(QString("%1/effektiv_%2.png").arg(ziel).arg(name));
        // The whole screen as the user sees it.
        const std::string befehl = std::string("import -window root ") + ziel + "/bildschirm_" + name + ".png";
        if (std::system(befehl.c_str()) != 0) ADD_FAILURE() << befehl;
    };
    Kredit(f, 100000, 120, 1100);
    f.TabStrip1.Auswählen(5);
    speichern("plan");
    f.Command20_Click();
    speichern("grafik");
    f.Command5_Click();
    f.Combo3.ListIndex(1);
    f.Combo3_Click();
    speichern("plan_unterjaehrig");
    f.Command20_Click();
    speichern("grafik_unterjaehrig");
    f.Command5_Click();
    f.Command19.click();
    speichern("vorschau");
    Dateidialoge dialoge;
    const std::vector<std::pair<int, const char*>> ziele = {
        {kZielPdf, "plan.pdf"}, {kZielRtf, "plan.rtf"}, {kZielHtml, "plan.htm"}};
    for (const auto& [index, datei] : ziele) {
        f.Combo18.ListIndex(index);
        dialoge.Pfade = {std::string(ziel) + "/" + datei};
        f.Command9_Click();
    }
    for (const std::string& t : anzeige_.Texte()) ADD_FAILURE() << t;
}

}  // namespace
}  // namespace voru::test
