#pragma once
// The rich-text box: a text with character formatting, addressed by the
// selection as the windows do (SelStart, SelLength, the Sel... font values,
// which format the selection or, without one, the text typed next).

#include <QTextEdit>
#include <memory>
#include <string>

#include "platform/steuerelemente.h"

class QTextDocument;

namespace voru {

class Richtextfeld : public Steuerelement<QTextEdit> {
    Q_OBJECT
public:
    explicit Richtextfeld(QWidget* eltern = nullptr);

    // The plain text; paragraphs end with "\n".
    std::string Text() const;
    // Replaces the whole text; it takes the formatting set for the text to come.
    void Text(const std::string& text);
    // Appends at the end, in the formatting set for the text to come.
    void Anhängen(const std::string& text);

    // Selection by character positions (0-based).
    int SelStart() const;
    void SelStart(int position);
    int SelLength() const;
    void SelLength(int länge);
    std::string SelText() const;
    void AllesMarkieren();

    // Font of the selection, or of the text to come when nothing is selected.
    void SelFontName(const std::string& name);
    void SelFontSize(double punkt);
    void SelBold(bool fett);
    void SelItalic(bool kursiv);
    void SelUnderline(bool unterstrichen);
    std::string SelFontName() const;
    double SelFontSize() const;
    bool SelBold() const;
    bool SelItalic() const;

    void Locked(bool gesperrt) { setReadOnly(gesperrt); }

    // A copy of the selected part with its formatting, or of the whole text
    // when nothing is selected (for printing).
    std::unique_ptr<QTextDocument> Druckdokument() const;

signals:
    void Change();

private:
    void Formatieren(const QTextCharFormat& format);
};

}  // namespace voru
