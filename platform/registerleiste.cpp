#include "platform/registerleiste.h"

#include <QMouseEvent>
#include <QTabBar>

#include "engines/laufzeit.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

// Tabs as high as the strip's caption band: the panes start 350 twips below
// the strip's top edge and must not cover the captions.
//
// A click on a tab takes the focus first, as a click on any control does, so
// the field being typed in is left with its check and completion before the
// tab handler runs. A check that keeps the focus in its field refuses the
// click, as it refuses a button's.
class Reiterleiste : public QTabBar {
public:
    explicit Reiterleiste(QWidget* eltern) : QTabBar(eltern) { setFocusPolicy(Qt::StrongFocus); }

protected:
    QSize tabSizeHint(int index) const override {
        QSize s = QTabBar::tabSizeHint(index);
        s.setHeight(Twips(350) - 1);
        return s;
    }
    void mousePressEvent(QMouseEvent* ereignis) override {
        if (intern::FokusWurdeAbgewiesen(this)) {
            ereignis->accept();
            return;
        }
        QTabBar::mousePressEvent(ereignis);
    }
};

}  // namespace

Registerleiste::Registerleiste(QWidget* eltern) : Steuerelement<QWidget>(eltern) {
    körper_ = new QFrame(this);
    körper_->setFrameShape(QFrame::StyledPanel);
    körper_->setFrameShadow(QFrame::Raised);
    leiste_ = new Reiterleiste(this);
    leiste_->setDrawBase(false);
    leiste_->setExpanding(false);
    leiste_->setUsesScrollButtons(true);
    leiste_->setElideMode(Qt::ElideNone);

    // A click on the selected tab raises Click as well; a change of tab by the
    // user raises it once.
    connect(leiste_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == leiste_->currentIndex()) emit Click();
    });
    connect(leiste_, &QTabBar::currentChanged, this, [this](int index) {
        if (!ausCode_ && index >= 0) emit Click();
    });
}

void Registerleiste::Position(int links, int oben, int breite, int höhe) {
    intern::Position(*this, links, oben, breite, höhe);
    const int band = Twips(350) - 1;
    leiste_->setGeometry(2, 0, std::max(0, breite - 4), band);
    körper_->setGeometry(0, band - 1, breite, std::max(0, höhe - band + 1));
}

int Registerleiste::ClientTop() const { return (y() + körper_->y() + körper_->frameWidth()) * 15; }

void Registerleiste::TabHinzufügen(const std::string& caption) {
    ausCode_ = true;
    leiste_->addTab(QString::fromStdString(caption));
    ausCode_ = false;
}

void Registerleiste::TabEntfernen(int index) {
    if (index < 1 || index > Anzahl()) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Registerindex");
    ausCode_ = true;
    leiste_->removeTab(index - 1);
    ausCode_ = false;
}

int Registerleiste::Anzahl() const { return leiste_->count(); }

std::string Registerleiste::TabCaption(int index) const {
    if (index < 1 || index > Anzahl()) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Registerindex");
    return leiste_->tabText(index - 1).toStdString();
}

int Registerleiste::Ausgewählt() const { return leiste_->currentIndex() + 1; }

void Registerleiste::Auswählen(int index) {
    if (index < 1 || index > Anzahl()) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Registerindex");
    ausCode_ = true;
    leiste_->setCurrentIndex(index - 1);
    ausCode_ = false;
    emit Click();
}

Bereich::Bereich(QWidget* eltern) : Steuerelement<QFrame>(eltern) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

Bereiche::Bereiche(QWidget* eltern, int anzahl) {
    for (int i = 0; i < anzahl; ++i) bereiche_.push_back(new Bereich(eltern));
}

Bereich& Bereiche::operator()(int index) const {
    if (index < 1 || index > Anzahl()) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Bereichsindex");
    return *bereiche_[static_cast<std::size_t>(index - 1)];
}

void Bereiche::NachVorn(int index) {
    (*this)(index).raise();
    vorn_ = index;
}

}  // namespace voru
