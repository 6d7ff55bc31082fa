// Pictures of the window's panes, for looking at the layout (written only
// when VORU_BILDER names a folder).

#include <QPixmap>

#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"

namespace voru::test {
namespace {

using BildTest = ZinsstaffelTest;

TEST_F(BildTest, PanesAlsBild) {
    // The pictures are made only on request. Without the variable the test is skipped before a
    // window is loaded.
    const char* ziel = std::getenv("VORU_BILDER");
    if (!ziel) GTEST_SKIP() << "VORU_BILDER not set";
    Form48000& f = Laden();
    const auto speichern = [&](const char* name) {
        // Pending layout and paint events are handled first, so that the picture shows the state
        // just set and not the one before it.
        QCoreApplication::processEvents();
        f.grab().save(QString("%1/zinsstaffel_%2.png").arg(ziel).arg(name));
    };
    for (int i = 1; i <= 8; ++i) {
        // The panes are raised directly and not through the tabs, so that pane 8 gets its picture
        // although the window starts without the sixth tab.
        f.Frame.NachVorn(i);
        speichern(std::to_string(i).c_str());
    }
    Zahlungsbereich& z = f.Zahlungen;
    SätzeAnhängen("Zinsstaffel1", {Zahlungssatz("15.01.2023", 1000, "Einzahlung"),
                                   Zahlungssatz("15.03.2023", -300, "Abhebung"),
                                   Zahlungssatz("01.04.2023", 1234567.89, "Erbschaft")});
    f.TabStrip1.Auswählen(1);
    // The records went straight into the file, past the window. The list has to be written anew
    // before row 1 can be selected in it.
    z.List1.Clear();
    z.NeuSchreiben();
    z.List1.Selected(1, true);
    z.Begdatum.Text("31.01.2023");
    z.Betrag.Text("100");
    z.Ratzahl.Text("14");
    z.Check1.Value(1);
    z.Stufen.Text("2");
    z.Delta.Text("3,5");
    speichern("zahlungen");
    z.Speichern.Klicken();
    speichern("vorschau");
    z.Command4.Klicken();
    f.Command6_Click();
    speichern("kalender");
    // The second call closes the calendar again, which would otherwise cover part of the later
    // pictures.
    f.Command6_Click();

    f.TabStrip1.Auswählen(2);
    f.Gültigdatum.Text("01.01.2023");
    f.Gutzins1.Text("2");
    f.Gutzins2.Text("3,25");
    f.Guthabenlinie.Text("10000");
    f.Kreditzins1.Text("10");
    f.Kreditzins2.Text("12,5");
    f.Kreditlinie.Text("5000");
    f.speichern2.Klicken();
    speichern("zinsen");
    f.Kontodatum.Text("30.06.2023");
    f.TabStrip1.Auswählen(4);
    speichern("lauf");
}

}  // namespace
}  // namespace voru::test
