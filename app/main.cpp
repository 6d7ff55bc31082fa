// The program zins: the main window and, through its menu, every calculator.

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "calculators/common/rechnerrahmen.h"
#include "engines/meldung.h"
#include "frame/form1.h"
#include "frame/form34.h"
#include "frame/impressum.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"
#include "platform/meldungsfenster.h"

int main(int argc, char** argv) {
    QApplication programm(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravelstan"));
    voru::ProgrammEinrichten();

    voru::QtMeldungsanzeige meldungen;
    voru::MeldungsanzeigeEinsetzen(&meldungen);
    voru::Anwendung::BefehlszeileSetzen(QCoreApplication::arguments().mid(1).join(' ').toStdString());

    // The calculators reach the frame's windows through these hooks.
    using voru::Fenster;
    voru::Rechnerrahmen::HauptfensterZeigen() = [] { Fenster::Instanz<voru::Form1>().Zeigen(); };
    voru::Rechnerrahmen::ImpressumZeigen() = [] { Fenster::Instanz<voru::Impressum>().Zeigen(); };
    voru::Rechnerrahmen::ImpressumTavloZeigen() = [] { Fenster::Instanz<voru::ImpressumTavlo>().Zeigen(); };
    voru::Rechnerrahmen::ErgebnistextZeigen() = [] { Fenster::Instanz<voru::Form34>().Zeigen(); };

    voru::Fenster::Instanz<voru::Form1>().Zeigen();
    // For looking at the result window without a calculator: shows the
    // "RTF2.RTF" of the data folder.
    if (const char* zeigen = std::getenv("VORU_ERGEBNISFENSTER"); zeigen && *zeigen == '1')
        QTimer::singleShot(0, [] { voru::Fenster::Instanz<voru::Form34>().Zeigen(); });

    const int ergebnis = QApplication::exec();
    voru::Fenster::AlleEntladen();
    voru::MeldungsanzeigeEinsetzen(nullptr);
    return ergebnis;
}
