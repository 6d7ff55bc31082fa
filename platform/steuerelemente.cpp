#include "platform/steuerelemente.h"

#include "platform/fenster.h"

#include <QChildEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>

namespace voru {

namespace {

std::string Klein(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

QPointer<QWidget> abgewiesen_;

}  // namespace

QFont Schriftart(const std::string& name, double punkt, bool fett, bool kursiv) {
    const std::string klein = Klein(name);
    QFont f;
    if (klein.find("courier") != std::string::npos) {
        f.setFamilies({"Courier New", "Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono", "Monospace"});
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else if (klein == "ms sans serif" || klein.empty()) {
        f.setFamilies({"Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans", "Sans Serif"});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamilies({QString::fromStdString(name), "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans", "Sans Serif"});
        f.setStyleHint(QFont::SansSerif);
    }
    if (punkt > 0) f.setPointSizeF(punkt);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

QFont Standardschrift() { return Schriftart("MS Sans Serif", 8.25); }

namespace intern {

void FokusAbgewiesen(QWidget* ziel) {
    abgewiesen_ = ziel;
    // The refused mouse press follows within the same event; afterwards the
    // mark must not swallow a later, genuine press.
    QTimer::singleShot(0, [] { abgewiesen_ = nullptr; });
}

bool FokusWurdeAbgewiesen(QWidget* ziel) {
    if (!abgewiesen_ || abgewiesen_ != ziel) return false;
    abgewiesen_ = nullptr;
    return true;
}

int Oben(const QWidget& w) {
    const auto* fenster = qobject_cast<const Fenster*>(w.parentWidget());
    return fenster ? fenster->Menühöhe() : 0;
}

void Position(QWidget& w, int links, int oben, int breite, int höhe) {
    w.setGeometry(links, oben + Oben(w), std::max(0, breite), std::max(0, höhe));
}

void Hintergrund(QWidget& w, int rot, int grün, int blau) {
    QPalette p = w.palette();
    const QColor farbe(rot, grün, blau);
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::Base, farbe);
    p.setColor(QPalette::Button, farbe);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void Vordergrund(QWidget& w, int rot, int grün, int blau) {
    QPalette p = w.palette();
    const QColor farbe(rot, grün, blau);
    p.setColor(QPalette::WindowText, farbe);
    p.setColor(QPalette::Text, farbe);
    p.setColor(QPalette::ButtonText, farbe);
    w.setPalette(p);
}

}  // namespace intern

SchaltflaechenBasis::SchaltflaechenBasis(QWidget* eltern) : Steuerelement<QPushButton>(eltern) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

Schaltfläche::Schaltfläche(QWidget* eltern, const std::string& caption) : SchaltflaechenBasis(eltern) {
    Caption(caption);
}

void Schaltfläche::Caption(const std::string& text) { setText(QString::fromStdString(text)); }
std::string Schaltfläche::Caption() const { return text().toStdString(); }

Bezeichnung::Bezeichnung(QWidget* eltern, const std::string& caption) : Steuerelement<QLabel>(eltern) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    Caption(caption);
}

void Bezeichnung::Caption(const std::string& text) { setText(QString::fromStdString(text)); }
std::string Bezeichnung::Caption() const { return text().toStdString(); }

void Bezeichnung::Alignment(Textausrichtung a) {
    switch (a) {
        case Textausrichtung::Links: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
        case Textausrichtung::Rechts: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
        case Textausrichtung::Mitte: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    }
}

void Bezeichnung::mouseReleaseEvent(QMouseEvent* ereignis) {
    Steuerelement<QLabel>::mouseReleaseEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit Click();
}

Rahmen::Rahmen(QWidget* eltern, const std::string& caption) : Steuerelement<QGroupBox>(eltern) {
    Caption(caption);
}

void Rahmen::Caption(const std::string& text) { setTitle(QString::fromStdString(text)); }
std::string Rahmen::Caption() const { return title().toStdString(); }

void Rahmen::FontBold(bool fett) {
    fett_ = fett;
    Steuerelement<QGroupBox>::FontBold(fett);
    for (QObject* kind : children())
        if (auto* w = qobject_cast<QWidget*>(kind)) EigeneSchrift(*w);
}

void Rahmen::EigeneSchrift(QWidget& kind) {
    // Only the caption is bold: a control inside without a font of its own
    // would otherwise take the frame's.
    if (!fett_ || kind.testAttribute(Qt::WA_SetFont)) return;
    QFont f = kind.font();
    f.setBold(false);
    kind.setFont(f);
}

void Rahmen::childEvent(QChildEvent* ereignis) {
    Steuerelement<QGroupBox>::childEvent(ereignis);
    if (ereignis->type() == QEvent::ChildPolished)
        if (auto* w = qobject_cast<QWidget*>(ereignis->child())) EigeneSchrift(*w);
}

}  // namespace voru
