#pragma once
// List box and combo box, addressed by 0-based line index as the windows do:
// AddItem, RemoveItem, Clear, ListCount, List(i), ListIndex (-1 = no line).
// Setting ListIndex from code raises Click even when the index does not
// change, as the windows rely on it.

#include <QComboBox>
#include <QListWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/eingabe.h"
#include "platform/steuerelemente.h"

namespace voru {

// How lines of a list box can be marked: one at a time; several, a click
// marking or unmarking a line; several, with Shift and Ctrl.
enum class Mehrfachauswahl { Keine, Einfach, Erweitert };

class Listenfeld : public Steuerelement<QListWidget> {
    Q_OBJECT
public:
    explicit Listenfeld(QWidget* eltern = nullptr);

    // Appends a line, or inserts it before line index (0 ≤ index ≤ ListCount).
    void AddItem(const std::string& text, int index = -1);
    // Appends the lines in one insertion, as AddItem one by one would.
    void AddItems(const std::vector<std::string>& zeilen);
    // An index outside the list fails with an invalid-call run-time error.
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    std::string List(int index) const;
    void List(int index, const std::string& text);
    // Text of the current line ("" when there is none).
    std::string Text() const;

    // The current line; -1 = none. Setting it raises Click; in a one-at-a-time
    // list it also marks the line.
    int ListIndex() const;
    void ListIndex(int index);

    void MultiSelect(Mehrfachauswahl art);
    Mehrfachauswahl MultiSelect() const { return art_; }
    bool Selected(int index) const;
    void Selected(int index, bool markiert);
    int SelCount() const;

    // The first line shown.
    int TopIndex() const;
    void TopIndex(int index);

    // Fixed-pitch font ("Courier New") at the given size, so columns align.
    void Festbreitenschrift(double punkt);

signals:
    // A click on a line, a move of the current line by key, or ListIndex set from code.
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;

private:
    void Prüfen(int index) const;

    Mehrfachauswahl art_ = Mehrfachauswahl::Keine;
    bool vonCode_ = false;
    bool klickGemeldet_ = false;
};

// A list to choose from (typing is not possible) or a field with a list that
// also takes typed text.
enum class Kombinationsstil { Liste, Eingabe };

class Kombinationsfeld : public Steuerelement<QComboBox> {
    Q_OBJECT
public:
    explicit Kombinationsfeld(QWidget* eltern = nullptr, Kombinationsstil stil = Kombinationsstil::Liste);

    void AddItem(const std::string& text, int index = -1);
    // Appends the entries in one insertion, as AddItem one by one would.
    void AddItems(const std::vector<std::string>& einträge);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    std::string List(int index) const;

    int ListIndex() const { return currentIndex(); }
    // Sets the current entry (-1 = none) and raises Click.
    void ListIndex(int index);

    // The shown text: the chosen entry, or what was typed.
    std::string Text() const;
    // In a choosing list, selects the entry with that text (when there is one).
    void Text(const std::string& text);

    Kombinationsstil Stil() const { return stil_; }

    // Replaces the text of an entry; in a field that takes typed text, the
    // text being typed and the caret stay as they are.
    void EintragErsetzen(int index, const std::string& text);

signals:
    // An entry chosen by the user (from the list, by the arrow keys), or
    // ListIndex set from code; never the end of typing, whatever was typed.
    void Click();
    // The typed text changed (only with Kombinationsstil::Eingabe).
    void Change();
    // Each typed character, before it takes effect; 0 swallows it. A follow-up
    // move to the next field is carried out afterwards.
    void KeyPress(std::int16_t& KeyAscii, Folgeaktion& Folge);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Prüfen(int index) const;

    Kombinationsstil stil_;
};

}  // namespace voru
