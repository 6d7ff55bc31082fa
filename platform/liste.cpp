/*
 * Adapts Qt's list and combo box so that a choice by the user and a change by code can be told
 * apart. In the list box a flag held by CodeSperre silences Qt's row signal while code works on
 * the lines, and ListIndex then raises Click itself, exactly once. The combo box needs no flag, as
 * it listens to a Qt signal that only user choices emit. Its typed characters pass through
 * KeyPress as Windows-1252 codes before they reach the field. Indexes outside the list end in a
 * run-time error before anything changes.
 */
#include "platform/liste.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "engines/laufzeit.h"
#include "engines/windows1252.h"

namespace voru {

namespace {

// Holds the flag true for the length of a scope and puts back the earlier value, not false, so an
// inner lock does not lift an outer one. The destructor also restores it when Fehler leaves the
// scope by an exception.
class CodeSperre {
public:
    explicit CodeSperre(bool& flag) : flag_(flag), vorher_(flag) { flag_ = true; }
    ~CodeSperre() { flag_ = vorher_; }

private:
    bool& flag_;
    bool vorher_;
};

}  // namespace

// ---- Listenfeld ----

Listenfeld::Listenfeld(QWidget* eltern) : Steuerelement<QListWidget>(eltern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Row changes made under a CodeSperre are not reported. The second flag tells mousePressEvent
    // that this press has already raised Click.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (vonCode_) return;
        klickGemeldet_ = true;
        emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void Listenfeld::Prüfen(int index) const {
    if (index < 0 || index >= count())
        Fehler(Fehlerart::UnzulässigerAufruf, "Listenindex außerhalb der Liste: " + std::to_string(index));
}

void Listenfeld::AddItem(const std::string& text, int index) {
    CodeSperre sperre(vonCode_);
    const QString zeile = QString::fromStdString(text);
    // Any negative index appends. In a list of 3 lines, 0 to 3 are valid, 3 adding at the end, and
    // 4 fails.
    if (index < 0) {
        addItem(zeile);
        return;
    }
    if (index > count())
        Fehler(Fehlerart::UnzulässigerAufruf, "Listenindex außerhalb der Liste: " + std::to_string(index));
    insertItem(index, zeile);
}

void Listenfeld::AddItems(const std::vector<std::string>& zeilen) {
    if (zeilen.empty()) return;
    CodeSperre sperre(vonCode_);
    QStringList neu;
    neu.reserve(static_cast<qsizetype>(zeilen.size()));
    for (const std::string& z : zeilen) neu.append(QString::fromStdString(z));
    addItems(neu);
}

void Listenfeld::RemoveItem(int index) {
    Prüfen(index);
    CodeSperre sperre(vonCode_);
    // Must be asked before the removal, which may make another line current. takeItem hands the
    // item over to the caller, hence the delete.
    const bool warAktuell = currentRow() == index;
    delete takeItem(index);
    // The current line is gone; no other line takes its place.
    if (warAktuell) setCurrentRow(-1, QItemSelectionModel::Clear);
}

void Listenfeld::Clear() {
    CodeSperre sperre(vonCode_);
    clear();
}

std::string Listenfeld::List(int index) const {
    Prüfen(index);
    return item(index)->text().toStdString();
}

void Listenfeld::List(int index, const std::string& text) {
    Prüfen(index);
    item(index)->setText(QString::fromStdString(text));
}

std::string Listenfeld::Text() const {
    const int i = currentRow();
    return i < 0 ? std::string() : item(i)->text().toStdString();
}

int Listenfeld::ListIndex() const { return currentRow(); }

void Listenfeld::ListIndex(int index) {
    if (index != -1) Prüfen(index);
    {
        // The lock ends with this block, before Click is raised, so the handler does not run with
        // row changes silenced by this call.
        CodeSperre sperre(vonCode_);
        if (art_ == Mehrfachauswahl::Keine) {
            if (index < 0) {
                clearSelection();
                setCurrentRow(-1, QItemSelectionModel::Clear);
            } else {
                setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            }
        } else {
            // With several lines markable, only the current line moves; the marks stay as they
            // are.
            setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
    }
    emit Click();
}

void Listenfeld::MultiSelect(Mehrfachauswahl art) {
    art_ = art;
    switch (art) {
        case Mehrfachauswahl::Keine: setSelectionMode(QAbstractItemView::SingleSelection); break;
        case Mehrfachauswahl::Einfach: setSelectionMode(QAbstractItemView::MultiSelection); break;
        case Mehrfachauswahl::Erweitert: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    }
}

bool Listenfeld::Selected(int index) const {
    Prüfen(index);
    return item(index)->isSelected();
}

void Listenfeld::Selected(int index, bool markiert) {
    Prüfen(index);
    // In a one-at-a-time list marking goes through ListIndex and so raises Click, while unmarking
    // a line that is neither current nor marked does nothing. In the other modes only the mark
    // changes, without Click.
    if (art_ == Mehrfachauswahl::Keine) {
        if (markiert) {
            ListIndex(index);
        } else if (currentRow() == index || item(index)->isSelected()) {
            ListIndex(-1);
        }
        return;
    }
    CodeSperre sperre(vonCode_);
    item(index)->setSelected(markiert);
}

int Listenfeld::SelCount() const { return static_cast<int>(selectedItems().size()); }

int Listenfeld::TopIndex() const {
    // Looks up the line under the top left corner. If none is found there, the answer is 0 for a
    // filled list and -1 for an empty one.
    const QModelIndex oben = indexAt(QPoint(1, 1));
    return oben.isValid() ? oben.row() : (count() > 0 ? 0 : -1);
}

void Listenfeld::TopIndex(int index) {
    Prüfen(index);
    scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

void Listenfeld::Festbreitenschrift(double punkt) { Schrift("Courier New", punkt); }

void Listenfeld::mousePressEvent(QMouseEvent* ereignis) {
    // On a true result the press ends here: no line becomes current and no Click is raised.
    if (intern::FokusWurdeAbgewiesen(this)) {
        ereignis->accept();
        return;
    }
    klickGemeldet_ = false;
    QListWidget::mousePressEvent(ereignis);
    // A click on the current line changes no current row but is a click all the same.
    if (!klickGemeldet_ && itemAt(ereignis->position().toPoint())) emit Click();
}

void Listenfeld::focusInEvent(QFocusEvent* ereignis) {
    const int vorher = currentRow();
    // Qt may make a line current on focus; the lock keeps both that and its undoing below from
    // raising Click.
    CodeSperre sperre(vonCode_);
    QListWidget::focusInEvent(ereignis);
    // Entering the list makes no line current by itself.
    if (vorher < 0 && currentRow() >= 0) setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

// ---- Kombinationsfeld ----

Kombinationsfeld::Kombinationsfeld(QWidget* eltern, Kombinationsstil stil)
    : Steuerelement<QComboBox>(eltern), stil_(stil) {
    setEditable(stil == Kombinationsstil::Eingabe);
    setMaxVisibleItems(8);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so ListIndex has
    // to raise Click itself.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    if (lineEdit()) {
        setInsertPolicy(QComboBox::NoInsert);
        // Typed text stays typed text. Qt would complete it from the entries
        // (letter case ignored) and, when editing ends (Tab, Return, a click
        // elsewhere), choose the entry it matches and report that as a
        // choice: an editable list would switch entries on its own. Only a
        // real choice (the list, the arrow keys) raises Click.
        setCompleter(nullptr);
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        // textEdited reports typing but not setText, so Text() raises Change on its own and
        // EintragErsetzen can restore the field silently.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Change(); });
    }
}

void Kombinationsfeld::Prüfen(int index) const {
    if (index < 0 || index >= count())
        Fehler(Fehlerart::UnzulässigerAufruf, "Listenindex außerhalb der Liste: " + std::to_string(index));
}

void Kombinationsfeld::AddItem(const std::string& text, int index) {
    const QString eintrag = QString::fromStdString(text);
    // Noted before inserting, because Qt makes the first entry of an empty combo box current.
    // Later insertions leave the user's choice alone.
    const bool leer = count() == 0;
    if (index < 0) {
        addItem(eintrag);
    } else {
        if (index > count())
            Fehler(Fehlerart::UnzulässigerAufruf, "Listenindex außerhalb der Liste: " + std::to_string(index));
        insertItem(index, eintrag);
    }
    // A new list shows no entry until one is chosen.
    if (leer && stil_ == Kombinationsstil::Liste) setCurrentIndex(-1);
}

void Kombinationsfeld::AddItems(const std::vector<std::string>& einträge) {
    if (einträge.empty()) return;
    const bool leer = count() == 0;
    QStringList neu;
    neu.reserve(static_cast<qsizetype>(einträge.size()));
    for (const std::string& e : einträge) neu.append(QString::fromStdString(e));
    addItems(neu);
    if (leer && stil_ == Kombinationsstil::Liste) setCurrentIndex(-1);
}

void Kombinationsfeld::RemoveItem(int index) {
    Prüfen(index);
    removeItem(index);
}

void Kombinationsfeld::Clear() {
    clear();
    if (lineEdit()) lineEdit()->clear();
}

std::string Kombinationsfeld::List(int index) const {
    Prüfen(index);
    return itemText(index).toStdString();
}

void Kombinationsfeld::ListIndex(int index) {
    if (index != -1) Prüfen(index);
    setCurrentIndex(index);
    emit Click();
}

void Kombinationsfeld::EintragErsetzen(int index, const std::string& text) {
    Prüfen(index);
    QLineEdit* zeile = lineEdit();
    // Changing the text of the current entry makes Qt write it into the edit field, so the typed
    // text and the caret are saved here and put back afterwards.
    const QString getippt = zeile ? zeile->text() : QString();
    const int caret = zeile ? zeile->cursorPosition() : 0;
    setItemText(index, QString::fromStdString(text));
    if (zeile) {
        zeile->setText(getippt);
        zeile->setCursorPosition(caret);
    }
}

std::string Kombinationsfeld::Text() const { return currentText().toStdString(); }

void Kombinationsfeld::Text(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (stil_ == Kombinationsstil::Eingabe) {
        // Setting the text already shown raises no Change, which also stops a Change handler that
        // sets the same text from calling itself endlessly.
        if (currentText() == t) return;
        setEditText(t);
        emit Change();
        return;
    }
    // The whole text must match, letter case included. Without a match the present choice stays,
    // and neither case raises Click or Change.
    const int i = findText(t, Qt::MatchExactly);
    if (i >= 0) setCurrentIndex(i);
}

// Turns the key into a character code, lets the KeyPress handlers alter it, and then passes on the
// original key, a substitute or nothing.
void Kombinationsfeld::keyPressEvent(QKeyEvent* ereignis) {
    std::int16_t code = 0;
    switch (ereignis->key()) {
        case Qt::Key_Backspace: code = kRücktaste; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = kEingabetaste; break;
        default: {
            const QString text = ereignis->text();
            // Keys that type no single printable character (arrows, Tab, function keys) and
            // combinations with Alt or Ctrl go straight to Qt without KeyPress.
            if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127 ||
                (ereignis->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
                Steuerelement<QComboBox>::keyPressEvent(ereignis);
                return;
            }
            const std::string bytes = NachWindows1252(text.toStdString());
            // The step through unsigned char keeps codes above 127 positive: "ä" is 228, not -28.
            // A character that converts to nothing gives 0.
            code = bytes.empty() ? 0 : static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]));
        }
    }
    const std::int16_t roh = code;
    Folgeaktion folge;
    emit KeyPress(code, folge);
    // An untouched code passes on the original event with its key and modifiers. Changed to 0, or
    // to any other control code except backspace, it matches no branch and the key is swallowed.
    if (code == roh) {
        Steuerelement<QComboBox>::keyPressEvent(ereignis);
    } else if (code >= 32 && code <= 255) {
        // The substitute carries only text and no key: when a handler turns 97 into 65, typing "a"
        // enters "A".
        const QString zeichen = QString::fromStdString(AusWindows1252(std::string(1, static_cast<char>(code))));
        QKeyEvent ersatz(QEvent::KeyPress, 0, Qt::NoModifier, zeichen);
        Steuerelement<QComboBox>::keyPressEvent(&ersatz);
    } else if (code == kRücktaste) {
        QKeyEvent rück(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        Steuerelement<QComboBox>::keyPressEvent(&rück);
    }
    // Accepted in every case, so that a swallowed key does not travel on to the parent widget.
    ereignis->accept();
    // Moves on last, so that the character still lands in this field and not in the next.
    if (folge.NächstesFeld) focusNextChild();
}

}  // namespace voru
