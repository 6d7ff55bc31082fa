/*
 * Keeps one live window per class in a map keyed by type and takes it through showing, hiding and
 * unloading. Unloading by code and closing by the frame both run EntladenAusführen, which asks the
 * handlers, then sets entladen_ and removes the map entry, so that the next Instanz() builds a new
 * window while the old one waits for deletion. A modal Zeigen() waits in a nested event loop until
 * hideEvent or the destruction of the window ends it. An outer size asked for is applied again
 * from the show, move and resize events, because the frame becomes known late.
 */
#include "platform/fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "engines/laufzeit.h"
#include "platform/hilfe.h"

namespace voru {
namespace {
bool modalBlockiert_ = true;
// Turns null by itself when the window is destroyed, so Vorderstes() never follows a dangling
// pointer.
QPointer<Fenster> zuletzt_;
}

std::map<std::type_index, Fenster*>& Fenster::Register() {
    static std::map<std::type_index, Fenster*> register_;
    return register_;
}

Fenster::Fenster(QWidget* eltern) : QWidget(eltern, Qt::Window) {}

Fenster::~Fenster() { Abmelden(); }

// Erases the entry only if it is this window's own. The destructor comes here again after an
// unload, when a new window of the same class may already be registered.
void Fenster::Abmelden() {
    auto& reg = Register();
    auto it = reg.find(typ_);
    if (it != reg.end() && it->second == this) reg.erase(it);
}

void Fenster::LadenAusführen() { Form_Load(); }

void Fenster::Zeigen(bool modal) {
    if (entladen_) return;
    Form_Zeigen();
    // Form_Zeigen may have unloaded the window; one that awaits deletion must not appear again.
    if (entladen_) return;
    zuletzt_ = this;
    if (modal) {
        modal_ = true;
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        if (modalBlockiert_) {
            // The window can be destroyed while the loop runs, so afterwards its members are
            // reached only through this pointer. With blocking switched off this part is skipped
            // and modal_ stays true.
            QPointer<Fenster> selbst(this);
            QEventLoop schleife;
            connect(this, &Fenster::Verborgen, &schleife, &QEventLoop::quit);
            connect(this, &QObject::destroyed, &schleife, &QEventLoop::quit);
            schleife.exec();
            if (selbst) {
                selbst->modal_ = false;
                selbst->setWindowModality(Qt::NonModal);
            }
        }
        return;
    }
    show();
    raise();
    activateWindow();
}

void Fenster::Verbergen() { hide(); }

void Fenster::NachVorn() {
    zuletzt_ = this;
    show();
    raise();
    activateWindow();
}

// A cancel from either handler leaves the window loaded and registered. Form_Unload runs only once
// Form_QueryUnload has agreed.
bool Fenster::EntladenAusführen(Entlademodus modus) {
    bool cancel = false;
    Form_QueryUnload(cancel, modus);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    entladen_ = true;
    Abmelden();
    return true;
}

bool Fenster::Entladen() {
    if (entladen_) return true;
    if (!EntladenAusführen(Entlademodus::Code)) return false;
    // Hiding emits Verborgen and so ends a modal wait. Deletion is deferred because the call may
    // come from a slot of this very window, such as the Escape shortcut.
    hide();
    deleteLater();
    return true;
}

void Fenster::closeEvent(QCloseEvent* ereignis) {
    // Already unloaded: the handlers must not run a second time.
    if (entladen_) {
        ereignis->accept();
        return;
    }
    if (!EntladenAusführen(Entlademodus::Rahmen)) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    deleteLater();
}

void Fenster::hideEvent(QHideEvent* ereignis) {
    QWidget::hideEvent(ereignis);
    emit Verborgen();
}

void Fenster::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_F1) {
        HilfeZeigen(hilfekontext_);
        ereignis->accept();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void Fenster::Caption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }
std::string Fenster::Caption() const { return windowTitle().toStdString(); }

void Fenster::ClientGröße(int breite, int höhe) {
    // An empty size switches the outer-size rule off; otherwise the next change of frame would
    // override this client size.
    außen_ = QSize();
    resize(breite, höhe + menühöhe_);
}

void Fenster::Außengröße(int breite, int höhe) {
    // At least 1 by 1, since an empty size means that none was asked for.
    außen_ = QSize(std::max(1, breite), std::max(1, höhe));
    außenAngewandt_ = false;
    AußengrößeAnwenden();
}

void Fenster::AußengrößeAnwenden() {
    if (außen_.isEmpty()) return;
    // Before the native window exists the frame counts as zero. Asked for 400 x 300, the client
    // area first gets all of it; with margins of 8 left, right and below and 30 above it becomes
    // 384 x 262.
    const QMargins rahmen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Only a new frame sizes the window again: a size the user gave it stays.
    if (außenAngewandt_ && rahmen == rahmen_) return;
    // Recorded before resizing, because resizeEvent calls this method again and must find the
    // frame unchanged.
    rahmen_ = rahmen;
    außenAngewandt_ = true;
    resize(std::max(1, außen_.width() - rahmen.left() - rahmen.right()),
           std::max(1, außen_.height() - rahmen.top() - rahmen.bottom()));
}

void Fenster::moveEvent(QMoveEvent* ereignis) {
    QWidget::moveEvent(ereignis);
    // The window manager frames a window after it is shown, which moves its
    // client area.
    AußengrößeAnwenden();
}

void Fenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    AußengrößeAnwenden();
}

QMenuBar& Fenster::Menüleiste() {
    if (menüleiste_) return *menüleiste_;
    auto* leiste = new QMenuBar(this);
    // The height a bar with entries takes, fixed before any entry exists.
    QAction probe(QStringLiteral("X"));
    leiste->addAction(&probe);
    menühöhe_ = leiste->sizeHint().height();
    leiste->removeAction(&probe);
    leiste->setFixedHeight(menühöhe_);
    // Child windows such as dialogs are left out: their position is on the screen, not in this
    // window.
    for (QObject* kind : children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (w && w != leiste && !w->isWindow()) w->move(w->x(), w->y() + menühöhe_);
    }
    leiste->setGeometry(0, 0, width(), menühöhe_);
    // The window grows by the height of the bar, so the client area keeps its size.
    resize(width(), height() + menühöhe_);
    menüleiste_ = leiste;
    return *leiste;
}

int Fenster::Menühöhe() const { return menühöhe_; }

void Fenster::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    if (menüleiste_) menüleiste_->setGeometry(0, 0, width(), menühöhe_);
    AußengrößeAnwenden();
}

void Fenster::changeEvent(QEvent* ereignis) {
    QWidget::changeEvent(ereignis);
    // The event also reaches the window that loses activation; only the one gaining it is
    // remembered.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) zuletzt_ = this;
}

QWidget* Fenster::Vorderstes() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    if (zuletzt_ && zuletzt_->isVisible() && !zuletzt_->entladen_) return zuletzt_;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Fenster*>(w) && w->isVisible()) return w;
    return nullptr;
}

void Fenster::NachLinksOben() { move(0, 0); }

void Fenster::BackColor(int rot, int grün, int blau) {
    hintergrund_ = QColor(rot, grün, blau);
    update();
}

void Fenster::paintEvent(QPaintEvent* ereignis) {
    if (hintergrund_.isValid()) {
        QPainter maler(this);
        maler.fillRect(rect(), hintergrund_);
    }
    QWidget::paintEvent(ereignis);
}

void Fenster::IconLaden(const std::string& datei) {
    const QString pfad = QString::fromStdString(datei);
    const QIcon icon(pfad);
    // A QIcon made from a path can be non-null although the file cannot be read, so the file and
    // the sizes found in it are checked too.
    if (!QFileInfo(pfad).isFile() || icon.isNull() || icon.availableSizes().isEmpty())
        Fehler(Fehlerart::DateiNichtGefunden, "Datei nicht gefunden: " + datei);
    setWindowIcon(icon);
}

void Fenster::EscapeSchließt(std::function<void()> schließen) {
    // A shortcut of the window, so that Escape closes it whichever control
    // has the focus (a text field would otherwise take the key).
    auto* taste = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    taste->setContext(Qt::WindowShortcut);
    connect(taste, &QShortcut::activated, this, [this, schließen = std::move(schließen)] {
        if (schließen)
            schließen();
        else
            Entladen();
    });
}

void Fenster::ModalBlockiert(bool blockiert) { modalBlockiert_ = blockiert; }

void Fenster::AlleEntladen() {
    // Works on a copy, since Abmelden erases from the map being walked. Setting entladen_ directly
    // skips both unload handlers, so no window can cancel here.
    std::vector<Fenster*> alle;
    for (auto& [typ, fenster] : Register()) alle.push_back(fenster);
    for (Fenster* f : alle) {
        f->entladen_ = true;
        f->Abmelden();
        f->hide();
        delete f;
    }
}

}  // namespace voru
