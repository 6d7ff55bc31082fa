#include "platform/textfeld.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "engines/windows1252.h"

namespace voru {

namespace {

// The character code of Ctrl+V, as which every paste passes the filters.
constexpr std::int16_t kEinfügetaste = 22;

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

// The paste entry of the field's standard context menu: Qt names it by its
// icon's name in later versions, and always captions it with its own
// (translated) "&Paste" followed by the shortcut.
bool IstEinfügen(const QAction& eintrag) {
    return eintrag.objectName() == QLatin1String("edit-paste") ||
           eintrag.text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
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

void Textfeld::Einfügen(std::int16_t code, QKeyEvent* original, const QString* ablage) {
    if (code == 0 || code == kEingabetaste || code == 27) return;
    if (code == kRücktaste) {
        QKeyEvent rück(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        Steuerelement<QLineEdit>::keyPressEvent(&rück);
        return;
    }
    if (code == kEinfügetaste) {
        AblageAufnehmen(ablage ? *ablage : QApplication::clipboard()->text());
        return;
    }
    if (code < 32) {
        // Another control key that passed (cut, undo): the field does what it means.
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

void Textfeld::AblageAufnehmen(const QString& text) {
    if (isReadOnly()) return;
    // What a key could type: Windows-1252 characters (others become "?", as
    // typed), no control characters; as much as the length limit leaves room for.
    std::string bytes = NachWindows1252(text.toStdString());
    std::erase_if(bytes, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
    const QString zeichen = QString::fromStdString(AusWindows1252(bytes)).left(std::max(0, Platz()));
    if (zeichen.isEmpty()) return;
    insert(zeichen);
}

void Textfeld::TextEinfügen(const QString& text) {
    Folgeaktion folge;
    const std::int16_t code = TasteBearbeiten(kEinfügetaste, folge);
    Einfügen(code, nullptr, &text);
    FolgeAusführen(folge);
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
                // Whatever the platform's paste key (Ctrl+V, Shift+Insert), it is Ctrl+V.
                TextEinfügen(QApplication::clipboard()->text());
                ereignis->accept();
                return;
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

void Textfeld::contextMenuEvent(QContextMenuEvent* ereignis) {
    QMenu* menü = createStandardContextMenu();
    if (!menü) return;
    menü->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste is the paste key, not the field's own paste that no
    // filter sees.
    for (QAction* eintrag : menü->actions()) {
        if (!IstEinfügen(*eintrag)) continue;
        QObject::disconnect(eintrag, &QAction::triggered, nullptr, nullptr);
        connect(eintrag, &QAction::triggered, this, [this] { TextEinfügen(QApplication::clipboard()->text()); });
    }
    menü->popup(ereignis->globalPos());
    ereignis->accept();
}

void Textfeld::dropEvent(QDropEvent* ereignis) {
    // The field's drag display ends as for a drag that leaves.
    QDragLeaveEvent ende;
    Steuerelement<QLineEdit>::dragLeaveEvent(&ende);
    if (isReadOnly() || !ereignis->mimeData()->hasText()) {
        ereignis->ignore();
        return;
    }
    // Dropped text is pasted where it was dropped; it is copied, never moved
    // out of its source, since the filter may refuse it.
    setCursorPosition(cursorPositionAt(ereignis->position().toPoint()));
    TextEinfügen(ereignis->mimeData()->text());
    ereignis->setDropAction(Qt::CopyAction);
    ereignis->accept();
}

void Textfeld::mouseReleaseEvent(QMouseEvent* ereignis) {
    QClipboard* ablage = QApplication::clipboard();
    if (ereignis->button() == Qt::MiddleButton && ablage->supportsSelection() && !isReadOnly()) {
        // The press has placed the caret; the selection's text is a paste.
        deselect();
        TextEinfügen(ablage->text(QClipboard::Selection));
        ereignis->accept();
        return;
    }
    Steuerelement<QLineEdit>::mouseReleaseEvent(ereignis);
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
