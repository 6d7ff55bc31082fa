#include "platform/textfeld.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "engines/windows1252.h"

namespace voru {

namespace {

// While a field takes the focus back after a failed check, the control that
// was about to get it receives focus events that are no real visit.
bool zurückholen_ = false;

bool EchterWechsel(Qt::FocusReason grund) {
    return grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason &&
           grund != Qt::MenuBarFocusReason;
}

std::int16_t Zeichencode(QChar zeichen) {
    const std::string bytes = NachWindows1252(QString(zeichen).toStdString());
    if (bytes.empty()) return 0;
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]));
}

}  // namespace

Textfeld::Textfeld(QWidget* eltern) : Steuerelement<QLineEdit>(eltern) {
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

std::string Textfeld::Text() const { return text().toStdString(); }

void Textfeld::TextSetzen(const std::string& text) { setText(QString::fromStdString(text)); }

int Textfeld::Platz() const {
    if (höchstLänge_ == 0) return std::numeric_limits<int>::max();
    return höchstLänge_ - static_cast<int>(text().size() - selectedText().size());
}

void Textfeld::Alignment(Textausrichtung a) {
    switch (a) {
        case Textausrichtung::Links: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
        case Textausrichtung::Rechts: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        case Textausrichtung::Mitte: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    }
}

int Textfeld::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void Textfeld::SelStart(int position) {
    setCursorPosition(std::clamp(position, 0, static_cast<int>(text().size())));
}

int Textfeld::SelLength() const { return static_cast<int>(selectedText().size()); }

void Textfeld::SelLength(int länge) {
    const int start = SelStart();
    const int rest = static_cast<int>(text().size()) - start;
    setSelection(start, std::clamp(länge, 0, rest));
}

void Textfeld::AllesMarkieren() {
    const int länge = static_cast<int>(text().size());
    setSelection(länge, -länge);
}

Folgeaktion Textfeld::Filtern(std::int16_t& KeyAscii) const {
    switch (filter_) {
        case Tastenfilter::Datum: return DatumEingabe(KeyAscii, Text());
        case Tastenfilter::Betrag: return BetragEingabe(KeyAscii, Text());
        case Tastenfilter::Ganzzahl: return GanzzahlEingabe(KeyAscii, Text());
        case Tastenfilter::Dezimal: return DezimalEingabe(KeyAscii, Text());
        case Tastenfilter::EnterTab: return EnterTab(KeyAscii);
        case Tastenfilter::Keiner: break;
    }
    return {};
}

std::int16_t Textfeld::TasteBearbeiten(std::int16_t code, Folgeaktion& folge) {
    letzteTaste_ = code;
    emit KeyPress(code, folge);
    if (code != 0) {
        const Folgeaktion f = Filtern(code);
        folge.ZumEnde = folge.ZumEnde || f.ZumEnde;
        folge.NächstesFeld = folge.NächstesFeld || f.NächstesFeld;
    }
    return code;
}

void Textfeld::Einfügen(std::int16_t code, QKeyEvent* original) {
    if (code == 0 || code == kEingabetaste || code == 27) return;
    if (code == kRücktaste) {
        QKeyEvent rück(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        Steuerelement<QLineEdit>::keyPressEvent(&rück);
        return;
    }
    if (code < 32) {
        // A control key that passed (paste, cut, undo): the field does what it
        // means; a paste takes only as much as the length limit leaves room for.
        if (code == 22 && höchstLänge_ > 0) {
            const int platz = Platz();
            if (platz > 0) insert(QApplication::clipboard()->text().left(platz));
            return;
        }
        if (original) Steuerelement<QLineEdit>::keyPressEvent(original);
        return;
    }
    if (code > 255) return;
    if (Platz() < 1) return;
    const std::string byte(1, static_cast<char>(code));
    const QString zeichen = QString::fromStdString(AusWindows1252(byte));
    QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, zeichen);
    Steuerelement<QLineEdit>::keyPressEvent(&taste);
}

void Textfeld::FolgeAusführen(const Folgeaktion& folge) {
    if (folge.ZumEnde) end(false);
    if (folge.NächstesFeld) focusNextChild();
}

void Textfeld::Taste(std::int16_t KeyAscii) {
    Folgeaktion folge;
    const std::int16_t code = TasteBearbeiten(KeyAscii, folge);
    Einfügen(code, nullptr);
    FolgeAusführen(folge);
}

void Textfeld::Tippen(const std::string& text) {
    for (const QChar zeichen : QString::fromStdString(text)) Taste(Zeichencode(zeichen));
}

void Textfeld::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->matches(QKeySequence::Copy) || ereignis->matches(QKeySequence::SelectAll)) {
        Steuerelement<QLineEdit>::keyPressEvent(ereignis);
        return;
    }
    std::int16_t code = 0;
    switch (ereignis->key()) {
        case Qt::Key_Backspace: code = kRücktaste; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = kEingabetaste; break;
        case Qt::Key_Escape: code = 27; break;
        default: {
            const QString text = ereignis->text();
            if (ereignis->matches(QKeySequence::Paste)) {
                // Whatever character the platform gives the paste key, it is Ctrl+V.
                code = 22;
                break;
            }
            if (text.isEmpty() || text.at(0).unicode() == 127 ||
                (ereignis->modifiers() & Qt::AltModifier)) {
                // Keys without a character (arrows, Delete, Home) are no key presses.
                Steuerelement<QLineEdit>::keyPressEvent(ereignis);
                return;
            }
            if (text.size() > 1) {
                Tippen(text.toStdString());
                ereignis->accept();
                return;
            }
            code = Zeichencode(text.at(0));
        }
    }
    const std::int16_t roh = code;
    Folgeaktion folge;
    code = TasteBearbeiten(code, folge);
    if (code == roh && code >= 32) {
        if (Platz() >= 1) Steuerelement<QLineEdit>::keyPressEvent(ereignis);
    } else {
        Einfügen(code, code == roh ? ereignis : nullptr);
    }
    ereignis->accept();
    FolgeAusführen(folge);
}

void Textfeld::focusInEvent(QFocusEvent* ereignis) {
    Steuerelement<QLineEdit>::focusInEvent(ereignis);
    const Qt::FocusReason grund = ereignis->reason();
    // Coming back to the window (after a message box, from another window)
    // is no visit of the field; the first focus of a window that opens is.
    const bool zurück = !EchterWechsel(grund) && fensterVerlassen_;
    fensterVerlassen_ = false;
    if (zurück || zurückholen_) return;
    if (fokusMarkieren_) {
        Getippt = 0;
        AllesMarkieren();
        if (grund == Qt::MouseFocusReason) {
            // The click that brought the focus places the caret afterwards;
            // select again once it has been handled.
            QTimer::singleShot(0, this, [this] {
                if (hasFocus()) AllesMarkieren();
            });
        }
    } else if (hasSelectedText()) {
        deselect();
    }
    emit GotFocus();
}

void Textfeld::focusOutEvent(QFocusEvent* ereignis) {
    Steuerelement<QLineEdit>::focusOutEvent(ereignis);
    if (!EchterWechsel(ereignis->reason())) {
        fensterVerlassen_ = true;
        return;
    }
    if (zurückholen_) return;
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        QWidget* ziel = QApplication::focusWidget();
        if (ziel && ziel != this) intern::FokusAbgewiesen(ziel);
        zurückholen_ = true;
        setFocus(Qt::OtherFocusReason);
        zurückholen_ = false;
        return;
    }
    emit LostFocus();
}

}  // namespace voru
