/*
 * Builds a row of picture buttons and turns each click into one signal that carries the button's
 * key. The icons are painted in code when a button is added, so no image files are needed. A map
 * from key to button is filled as buttons are added, and the later calls find their button through
 * it. A click made by the user and one made from code take the same path through the button to
 * ButtonClick.
 */
#include "platform/werkzeugleiste.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "engines/laufzeit.h"

namespace voru {

namespace {

constexpr int kBildgröße = 24;

// Each picture is drawn on a 24 × 24 canvas with a transparent background.
QPixmap BildMalen(Werkzeugbild bild) {
    QPixmap p(kBildgröße, kBildgröße);
    // A new pixmap starts with undefined content, so it has to be cleared before anything is
    // painted on it.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    const QPen rand(QColor(40, 40, 40), 1.2);
    m.setPen(rand);
    switch (bild) {
        case Werkzeugbild::Neu: {
            // A sheet with a folded corner.
            QPainterPath blatt;
            blatt.moveTo(5, 2.5);
            blatt.lineTo(14.5, 2.5);
            blatt.lineTo(19.5, 7.5);
            blatt.lineTo(19.5, 21.5);
            blatt.lineTo(5, 21.5);
            blatt.closeSubpath();
            m.setBrush(Qt::white);
            m.drawPath(blatt);
            QPainterPath ecke;
            ecke.moveTo(14.5, 2.5);
            ecke.lineTo(14.5, 7.5);
            ecke.lineTo(19.5, 7.5);
            m.setBrush(QColor(220, 220, 220));
            // The path stays open: the fill closes it along the diagonal, but the pen draws just
            // the two inner edges, as the sheet's outline already has the diagonal.
            m.drawPath(ecke);
            m.setPen(QPen(QColor(150, 150, 150), 1));
            // Gives three text lines, at y = 11, 14 and 17.
            for (int y = 11; y <= 18; y += 3) m.drawLine(QPointF(8, y), QPointF(16.5, y));
            break;
        }
        case Werkzeugbild::Öffnen: {
            // An open folder.
            m.setBrush(QColor(230, 190, 80));
            QPainterPath hinten;
            hinten.moveTo(2.5, 6.5);
            hinten.lineTo(8.5, 6.5);
            hinten.lineTo(10.5, 8.5);
            hinten.lineTo(18.5, 8.5);
            hinten.lineTo(18.5, 19.5);
            hinten.lineTo(2.5, 19.5);
            hinten.closeSubpath();
            m.drawPath(hinten);
            // The lighter front is painted after the back so that it covers the back's lower part.
            m.setBrush(QColor(250, 215, 110));
            QPainterPath vorn;
            vorn.moveTo(2.5, 19.5);
            vorn.lineTo(6.5, 11.5);
            vorn.lineTo(22.0, 11.5);
            vorn.lineTo(18.5, 19.5);
            vorn.closeSubpath();
            m.drawPath(vorn);
            break;
        }
        case Werkzeugbild::Speichern: {
            // A floppy disk.
            m.setBrush(QColor(60, 90, 160));
            m.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
            m.setBrush(Qt::white);
            m.drawRect(QRectF(6.5, 3.5, 11, 7));
            m.setBrush(QColor(200, 200, 200));
            m.drawRect(QRectF(7.5, 14.5, 9, 6));
            m.setBrush(QColor(60, 90, 160));
            m.drawRect(QRectF(13.5, 4.5, 2.5, 4.5));
            break;
        }
        case Werkzeugbild::Auswertungen: {
            // A bar chart over an axis.
            m.drawLine(QPointF(3.5, 20.5), QPointF(21, 20.5));
            m.drawLine(QPointF(3.5, 3), QPointF(3.5, 20.5));
            const QColor farben[] = {QColor(200, 60, 60), QColor(60, 150, 60), QColor(60, 90, 180)};
            const double höhen[] = {7, 12, 16};
            for (int i = 0; i < 3; ++i) {
                m.setBrush(farben[i]);
                // y grows downwards, so a bar's top is the axis at 20.5 less its height: the bar
                // of height 7 starts at 13.5. The left edges are 6.5, 11.5 and 16.5, and the last
                // bar ends at 20, within the axis.
                m.drawRect(QRectF(6.5 + i * 5, 20.5 - höhen[i], 3.5, höhen[i]));
            }
            break;
        }
        case Werkzeugbild::Drucken: {
            // A printer with a sheet.
            m.setBrush(Qt::white);
            m.drawRect(QRectF(7.5, 3.5, 9, 7));
            m.setBrush(QColor(170, 170, 170));
            // Painted over the first sheet, whose lower edge at 10.5 disappears behind the body's
            // top at 9.5; the second sheet then goes on top of the body.
            m.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
            m.setBrush(Qt::white);
            m.drawRect(QRectF(7.5, 14.5, 9, 6.5));
            break;
        }
    }
    return p;
}

}  // namespace

Werkzeugleiste::Werkzeugleiste(QWidget* eltern) : Steuerelement<QWidget>(eltern) {
    reihe_ = new QHBoxLayout(this);
    reihe_->setContentsMargins(2, 1, 2, 1);
    reihe_->setSpacing(1);
    // The stretch stays the last item and takes up the spare width, which keeps the buttons
    // together at the left.
    reihe_->addStretch(1);
}

void Werkzeugleiste::SchaltflächeHinzufügen(const std::string& schlüssel, const std::string& tooltip,
                                            Werkzeugbild bild) {
    auto* knopf = new QToolButton(this);
    knopf->setIcon(QIcon(BildMalen(bild)));
    knopf->setIconSize(QSize(kBildgröße, kBildgröße));
    knopf->setAutoRaise(true);
    knopf->setToolTip(QString::fromStdString(tooltip));
    // A click leaves the keyboard focus where it is, so a text field being edited raises neither
    // Validate nor LostFocus before ButtonClick.
    knopf->setFocusPolicy(Qt::NoFocus);
    // Inserts before the closing stretch: the first button finds a count of 1 and goes to index 0,
    // the second goes to index 1.
    reihe_->insertWidget(reihe_->count() - 1, knopf);
    knöpfe_[schlüssel] = knopf;
    // The key is captured by value, since the caller's string may be gone by the time of a click.
    connect(knopf, &QToolButton::clicked, this, [this, schlüssel] { emit ButtonClick(schlüssel); });
}

std::string Werkzeugleiste::Tooltip(const std::string& schlüssel) const {
    const auto it = knöpfe_.find(schlüssel);
    // The lines below dereference the iterator, so they rely on Fehler not returning.
    if (it == knöpfe_.end()) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Schaltfläche " + schlüssel);
    return it->second->toolTip().toStdString();
}

void Werkzeugleiste::Klicken(const std::string& schlüssel) {
    const auto it = knöpfe_.find(schlüssel);
    if (it == knöpfe_.end()) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Schaltfläche " + schlüssel);
    // Handlers of ButtonClick run before this returns; on a disabled button click() does nothing,
    // so no signal is raised.
    it->second->click();
}

void Werkzeugleiste::Aktiv(const std::string& schlüssel, bool aktiv) {
    const auto it = knöpfe_.find(schlüssel);
    if (it == knöpfe_.end()) Fehler(Fehlerart::UnzulässigerAufruf, "Unbekannte Schaltfläche " + schlüssel);
    it->second->setEnabled(aktiv);
}

// Unlike the setter, an unknown key is no error here and reads as not enabled.
bool Werkzeugleiste::Aktiv(const std::string& schlüssel) const {
    const auto it = knöpfe_.find(schlüssel);
    return it != knöpfe_.end() && it->second->isEnabled();
}

}  // namespace voru
