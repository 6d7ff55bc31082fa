#pragma once
// The rich-text box: a text with character formatting, addressed by the
// selection as the windows do (SelStart, SelLength, the Sel... font values,
// which format the selection or, without one, the text typed next).

#include <QTextEdit>
#include <memory>
#include <string>
#include <string_view>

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
    // Prints that copy as one job on portrait pages, on the printer that every
    // print of the program goes through (bericht_drucker.h), never into a
    // file chosen for another print. False with the reason in `fehler`
    // ("Es ist kein Drucker eingerichtet.").
    bool Drucken(const std::string& dokumentname, std::string* fehler = nullptr) const;

    // The content as RTF, as a word processor opens it.
    std::string RtfText() const;
    // Replaces the content by an RTF text; bytes that are no RTF come in as
    // plain text. Any bytes are taken (the notes come from the user's folders).
    void RtfText(std::string_view rtf);
    // Loads an RTF file; a file that cannot be read fails with a German reason
    // and leaves the content as it was.
    bool RtfLaden(const std::string& pfad, std::string* fehler = nullptr);
    // Saves the content as an RTF file, replacing it only when complete.
    bool RtfSpeichern(const std::string& pfad, std::string* fehler = nullptr) const;

signals:
    void Change();

private:
    void Formatieren(const QTextCharFormat& format);
};

}  // namespace voru
