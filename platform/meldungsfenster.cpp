/*
 * Shows a modal message box with German button captions and turns the way it was closed into an
 * Antwort. The button set asked for decides which of four button pointers are filled; the ones
 * left null then steer the default button, the Escape button and the final mapping. The call
 * blocks in exec() until the box is closed.
 */
#include "platform/meldungsfenster.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru {

Antwort QtMeldungsanzeige::Anzeigen(const std::string& text, const std::string& titel,
                                    Schaltflächen schaltflächen, Symbol symbol) {
    // Centred on the window that raised it, with that window's icon.
    QMessageBox box(Fenster::Vorderstes());
    // An empty title stays empty: the desktop would otherwise show the
    // program's name in its place.
    box.setWindowTitle(titel.empty() ? QStringLiteral(" ") : QString::fromStdString(titel));
    box.setText(QString::fromStdString(text));
    switch (symbol) {
        case Symbol::Information: box.setIcon(QMessageBox::Information); break;
        case Symbol::Ausruf: box.setIcon(QMessageBox::Warning); break;
        case Symbol::Frage: box.setIcon(QMessageBox::Question); break;
        case Symbol::Kritisch: box.setIcon(QMessageBox::Critical); break;
        case Symbol::Keins: box.setIcon(QMessageBox::NoIcon); break;
    }
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    QPushButton* ja = nullptr;
    QPushButton* nein = nullptr;
    switch (schaltflächen) {
        case Schaltflächen::OK:
            ok = box.addButton("&OK", QMessageBox::AcceptRole);
            // With OK as the sole button, Escape and closing the window both count as OK.
            box.setEscapeButton(ok);
            break;
        case Schaltflächen::OKAbbrechen:
            ok = box.addButton("&OK", QMessageBox::AcceptRole);
            abbrechen = box.addButton("&Abbrechen", QMessageBox::RejectRole);
            break;
        case Schaltflächen::JaNein:
            ja = box.addButton("&Ja", QMessageBox::YesRole);
            nein = box.addButton("&Nein", QMessageBox::NoRole);
            break;
        case Schaltflächen::JaNeinAbbrechen:
            ja = box.addButton("&Ja", QMessageBox::YesRole);
            nein = box.addButton("&Nein", QMessageBox::NoRole);
            abbrechen = box.addButton("&Abbrechen", QMessageBox::RejectRole);
            break;
    }
    // With JaNein or JaNeinAbbrechen ok is still null, so Enter answers Ja.
    box.setDefaultButton(ok ? ok : ja);
    if (abbrechen) box.setEscapeButton(abbrechen);
    // A message must be readable even while a calculation shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    // Takes back just the arrow pushed above; an hourglass set before the message comes back.
    QApplication::restoreOverrideCursor();
    const auto* gewählt = box.clickedButton();
    // Without a clicked button the answer is picked from those on offer: Abbrechen, else OK, else
    // Nein. Past this line gewählt is not null, so it cannot match a button that was never added.
    if (gewählt == nullptr) return abbrechen ? Antwort::Abbrechen : (ok ? Antwort::OK : Antwort::Nein);
    if (gewählt == ok) return Antwort::OK;
    if (gewählt == ja) return Antwort::Ja;
    if (gewählt == nein) return Antwort::Nein;
    return Antwort::Abbrechen;
}

}  // namespace voru
