/*
 * Gives the program's controls their fonts, colours, positions and click signals on top of Qt
 * widgets. A font name is first sorted into a kind, which decides the substitutes registered with
 * Qt, the installed family picked from them and the fallback list of the finished font. The picked
 * family is kept per kind behind a mutex. The intern helpers hold one shared mark for a control
 * whose focus was refused, set by one call and used up by another. Buttons, labels and frames turn
 * Qt events into Click or adjust the fonts of their children.
 */
#include "platform/steuerelemente.h"

#include "platform/fenster.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace voru {

namespace {

std::string Klein(std::string text) {
    // The unsigned char parameter matters: a UTF-8 byte above 127 passed as a negative char would
    // be undefined behaviour in tolower.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A QPointer turns null when its widget is destroyed, so the mark can never match a new widget at
// a reused address.
QPointer<QWidget> abgewiesen_;

}  // namespace

namespace {

enum class Schriftsorte { Festbreite, Serifenlos, Serifen, Andere };

struct Zuordnung {
    const char* Name;  // lower case
    Schriftsorte Sorte;
};

// The Windows fonts the program's layouts name, and their kind.
constexpr Zuordnung kWindowsschriften[] = {
    {"courier new", Schriftsorte::Festbreite},   {"courier", Schriftsorte::Festbreite},
    {"arial", Schriftsorte::Serifenlos},         {"ms sans serif", Schriftsorte::Serifenlos},
    {"times new roman", Schriftsorte::Serifen},  {"", Schriftsorte::Serifenlos},
};

// The table needs the whole name, ignoring case: "ARIAL" is Serifenlos, but "Arial Black" is
// Andere. An empty name matches the table's last entry and counts as Serifenlos.
Schriftsorte Sorte(const std::string& name) {
    const std::string klein = Klein(name);
    for (const auto& z : kWindowsschriften)
        if (klein == z.Name) return z.Sorte;
    // "Courier-New", "Courier New CE" and the like
    if (klein.find("courier") != std::string::npos) return Schriftsorte::Festbreite;
    return Schriftsorte::Andere;
}

// The metric-compatible font first, then fonts of the same kind a machine
// without it may have.
QStringList Ersatzfamilien(Schriftsorte sorte) {
    switch (sorte) {
        case Schriftsorte::Festbreite:
            return {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono", "Monospace"};
        case Schriftsorte::Serifenlos: return {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Sans Serif"};
        case Schriftsorte::Serifen: return {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif", "Serif"};
        case Schriftsorte::Andere: break;
    }
    return {};
}

void ErsetzungenEintragen() {
    for (const char* name : {"Courier New", "Courier new", "Courier", "Arial", "MS Sans Serif", "Times New Roman"})
        QFont::insertSubstitutions(QString::fromLatin1(name), Ersatzfamilien(Sorte(name)));
}

}  // namespace

QString Schriftfamilie(const std::string& name) {
    // The substitution table belongs to the whole process and insertSubstitutions appends to it; a
    // static initialiser runs once, even when several threads arrive together.
    static const bool eingetragen = (ErsetzungenEintragen(), true);
    (void)eingetragen;
    const Schriftsorte sorte = Sorte(name);
    if (sorte == Schriftsorte::Andere) return QString::fromStdString(name);
    const QStringList ersatz = Ersatzfamilien(sorte);
    // The first one installed; the font database is asked once per kind.
    // Reports are written in parts by several threads at once.
    static std::mutex sperre;
    // Keyed by kind, not by name, so "Arial" and "MS Sans Serif" share one entry. Access only
    // while holding sperre.
    static std::map<Schriftsorte, QString> gewählt;
    const std::lock_guard<std::mutex> gesperrt(sperre);
    auto it = gewählt.find(sorte);
    if (it == gewählt.end()) {
        // Stays the choice when none of the list is installed or no application object exists,
        // since the font database needs one.
        QString familie = ersatz.front();
        if (QCoreApplication::instance()) {
            const QStringList vorhanden = QFontDatabase::families();
            for (const QString& f : ersatz)
                if (vorhanden.contains(f, Qt::CaseInsensitive)) {
                    familie = f;
                    break;
                }
        }
        it = gewählt.emplace(sorte, familie).first;
    }
    // The copy is made before the lock is released.
    return it->second;
}

QFont Schriftart(const std::string& name, double punkt, bool fett, bool kursiv) {
    const Schriftsorte sorte = Sorte(name);
    QFont f;
    // The name as given first: a machine that has the Windows font uses it;
    // elsewhere Qt takes the substitute, then the next family of the list.
    QStringList familien{QString::fromStdString(name), Schriftfamilie(name)};
    familien.removeAll(QString());
    // An unknown name falls back to the sans serif list. If only Arimo is installed, "Arial" gives
    // Arial, Arimo, Liberation Sans, Nimbus Sans and so on: removeDuplicates keeps the first
    // occurrence, so the installed family stays ahead.
    familien << Ersatzfamilien(sorte == Schriftsorte::Andere ? Schriftsorte::Serifenlos : sorte);
    familien.removeDuplicates();
    f.setFamilies(familien);
    if (sorte == Schriftsorte::Festbreite) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else {
        f.setStyleHint(sorte == Schriftsorte::Serifen ? QFont::Serif : QFont::SansSerif);
    }
    // Qt accepts only sizes above zero; zero or less leaves the default size.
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
    // A query for another widget leaves the mark in place; a match clears it, so one refusal
    // answers true only once.
    if (!abgewiesen_ || abgewiesen_ != ziel) return false;
    abgewiesen_ = nullptr;
    return true;
}

// Only a direct parent counts: a control inside a frame gets 0, because its coordinates start at
// the frame and not below the window's menu.
int Oben(const QWidget& w) {
    const auto* fenster = qobject_cast<const Fenster*>(w.parentWidget());
    return fenster ? fenster->Menühöhe() : 0;
}

void Position(QWidget& w, int links, int oben, int breite, int höhe) {
    // With a menu 20 pixels high, oben 10 becomes 30. Negative sizes become 0.
    w.setGeometry(links, oben + Oben(w), std::max(0, breite), std::max(0, höhe));
}

void Hintergrund(QWidget& w, int rot, int grün, int blau) {
    QPalette p = w.palette();
    const QColor farbe(rot, grün, blau);
    // Widgets differ in the palette role they paint their background from, so all three get the
    // colour.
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
    // Inside a dialog, Qt would otherwise make the button an automatic default that reacts to
    // Enter pressed elsewhere.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

void SchaltflaechenBasis::keyPressEvent(QKeyEvent* ereignis) {
    const bool eingabe = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is ignored; Ctrl+Enter still
    // goes to Qt.
    if (!eingabe || (ereignis->modifiers() & ~Qt::KeypadModifier)) {
        Steuerelement<QPushButton>::keyPressEvent(ereignis);
        return;
    }
    // Once per press: a held key does not repeat a calculation.
    if (!ereignis->isAutoRepeat()) click();
    // Repeats are accepted too, or they would travel on to the parent widget.
    ereignis->accept();
}

Schaltfläche::Schaltfläche(QWidget* eltern, const std::string& caption) : SchaltflaechenBasis(eltern) {
    Caption(caption);
}

void Schaltfläche::Caption(const std::string& text) { setText(QString::fromStdString(text)); }
std::string Schaltfläche::Caption() const { return text().toStdString(); }

Bezeichnung::Bezeichnung(QWidget* eltern, const std::string& caption) : Steuerelement<QLabel>(eltern) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Captions containing "<" or "&lt;" appear literally instead of being read as rich text.
    setTextFormat(Qt::PlainText);
    Caption(caption);
}

void Bezeichnung::Caption(const std::string& text) { setText(QString::fromStdString(text)); }
std::string Bezeichnung::Caption() const { return text().toStdString(); }

// setAlignment replaces both directions, so each case must repeat AlignTop.
void Bezeichnung::Alignment(Textausrichtung a) {
    switch (a) {
        case Textausrichtung::Links: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
        case Textausrichtung::Rechts: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
        case Textausrichtung::Mitte: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    }
}

void Bezeichnung::mouseReleaseEvent(QMouseEvent* ereignis) {
    Steuerelement<QLabel>::mouseReleaseEvent(ereignis);
    // Releasing outside the label cancels the click.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit Click();
}

Rahmen::Rahmen(QWidget* eltern, const std::string& caption) : Steuerelement<QGroupBox>(eltern) {
    Caption(caption);
}

void Rahmen::Caption(const std::string& text) { setTitle(QString::fromStdString(text)); }
std::string Rahmen::Caption() const { return title().toStdString(); }

void Rahmen::FontBold(bool fett) {
    // Must be set before the loop, because EigeneSchrift reads it. The loop covers children
    // already present; childEvent covers later ones.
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
    // ChildAdded would come too early, while the child may still be under construction and not yet
    // recognisable as a widget.
    if (ereignis->type() == QEvent::ChildPolished)
        if (auto* w = qobject_cast<QWidget*>(ereignis->child())) EigeneSchrift(*w);
}

}  // namespace voru
