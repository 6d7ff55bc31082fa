#pragma once
// The text field of the input forms. Every typed character passes the field's
// key filter (engines/eingabe.h) before it reaches the text, and the filter's
// follow-up moves (caret to the end, focus to the next field) are carried out
// once the key has been handled. Getting the focus selects the whole text and
// clears Getippt, so that the next key replaces the text.
//
// A paste is the key Ctrl+V, whichever road it comes by (the key, Shift+Insert,
// the context menu, a drop, the middle mouse button): it passes the handlers
// and the filter as that key, and only when they let it through does the text
// come in, within the length limit and without characters no key could type.

#include <QLineEdit>
#include <cstdint>
#include <string>

#include "engines/eingabe.h"
#include "platform/steuerelemente.h"

namespace voru {

// Which of the shared key filters a field applies.
enum class Tastenfilter { Keiner, Datum, Betrag, Ganzzahl, Dezimal, EnterTab };

class Textfeld : public Steuerelement<QLineEdit>, public Eingabefeld {
    Q_OBJECT
public:
    explicit Textfeld(QWidget* eltern = nullptr);

    // Eingabefeld: a rewrite raises Change at once.
    std::string Text() const override;
    void TextSetzen(const std::string& text) override;
    void Text(const std::string& text) { TextSetzen(text); }

    void Filter(Tastenfilter filter) { filter_ = filter; }
    Tastenfilter Filter() const { return filter_; }
    // Whether getting the focus selects the whole text and clears Getippt (on
    // at first; a free-text field that keeps the caret switches it off).
    void FokusMarkieren(bool markieren) { fokusMarkieren_ = markieren; }
    bool FokusMarkieren() const { return fokusMarkieren_; }

    // At most this many characters may be typed or pasted (0 = no limit); a
    // longer text set from code stays whole.
    void MaxLength(int zeichen) { höchstLänge_ = zeichen > 0 ? zeichen : 0; }
    int MaxLength() const { return höchstLänge_; }
    void Alignment(Textausrichtung a);
    // A locked field shows its text and takes the focus but no typing.
    void Locked(bool gesperrt) { setReadOnly(gesperrt); }
    bool Locked() const { return isReadOnly(); }

    // Selection by character positions (0-based).
    int SelStart() const;
    void SelStart(int position);
    int SelLength() const;
    void SelLength(int länge);
    // Whole text selected, caret at the start.
    void AllesMarkieren();

    // The code of the key last typed, before any filter changed it.
    std::int16_t LetzteTaste() const { return letzteTaste_; }

    // Handles one key code as if typed (8 Backspace, 13 Enter, 22 Ctrl+V,
    // otherwise a Windows-1252 character code): handlers, filter, text,
    // follow-up moves.
    void Taste(std::int16_t KeyAscii);
    // Types a text character by character through Taste.
    void Tippen(const std::string& text);

    // The field's filter applied to a key code, without the rest of the key
    // handling (for KeyPress handlers that run the filter in their own order).
    Folgeaktion Filtern(std::int16_t& KeyAscii) const;

signals:
    // Before the filter: handlers may change the code (0 swallows the key, and
    // the filter is then skipped) and ask for follow-up moves.
    void KeyPress(std::int16_t& KeyAscii, Folgeaktion& Folge);
    // Every change of the text, typed or set from code.
    void Change();
    void GotFocus();
    void LostFocus();
    // The focus is about to leave for another control of the window; Cancel
    // keeps it here (LostFocus is then not raised).
    void Validate(bool& Cancel);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    // Runs handlers and filter; returns the code to insert (0 = none).
    std::int16_t TasteBearbeiten(std::int16_t code, Folgeaktion& folge);
    // `ablage` is the text a paste brings (the clipboard when null).
    void Einfügen(std::int16_t code, QKeyEvent* original, const QString* ablage = nullptr);
    // A paste of this text, as the key Ctrl+V.
    void TextEinfügen(const QString& text);
    void AblageAufnehmen(const QString& text);
    void FolgeAusführen(const Folgeaktion& folge);

    Tastenfilter filter_ = Tastenfilter::Keiner;
    bool fokusMarkieren_ = true;
    std::int16_t letzteTaste_ = 0;
    // The focus went to another window (or a menu) and will come back here.
    bool fensterVerlassen_ = false;
    int höchstLänge_ = 0;
    // Characters that may still be typed in place of the selection.
    int Platz() const;
};

}  // namespace voru
