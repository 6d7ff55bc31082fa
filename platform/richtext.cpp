#include "platform/richtext.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

#include "platform/rtf.h"

namespace voru {

Richtextfeld::Richtextfeld(QWidget* eltern) : Steuerelement<QTextEdit>(eltern) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setTabChangesFocus(false);
    connect(this, &QTextEdit::textChanged, this, [this] { emit Change(); });
}

std::string Richtextfeld::Text() const { return toPlainText().toStdString(); }

void Richtextfeld::Text(const std::string& text) {
    const QTextCharFormat format = currentCharFormat();
    clear();
    setCurrentCharFormat(format);
    Anhängen(text);
    moveCursor(QTextCursor::Start);
}

void Richtextfeld::Anhängen(const std::string& text) {
    const QTextCharFormat format = currentCharFormat();
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(QString::fromStdString(text), format);
}

int Richtextfeld::SelStart() const { return textCursor().selectionStart(); }

void Richtextfeld::SelStart(int position) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(position, 0, static_cast<int>(document()->characterCount()) - 1));
    setTextCursor(c);
}

int Richtextfeld::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void Richtextfeld::SelLength(int länge) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int ende = std::clamp(start + länge, start, static_cast<int>(document()->characterCount()) - 1);
    c.setPosition(start);
    c.setPosition(ende, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string Richtextfeld::SelText() const {
    return textCursor().selection().toPlainText().toStdString();
}

void Richtextfeld::AllesMarkieren() { selectAll(); }

void Richtextfeld::Formatieren(const QTextCharFormat& format) {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(format);
    }
    // Also the text to come (what is typed into the selection or after it).
    mergeCurrentCharFormat(format);
}

void Richtextfeld::SelFontName(const std::string& name) {
    const QFont schrift = Schriftart(name, 0);
    QTextCharFormat f;
    f.setFontFamilies(schrift.families());
    f.setFontFixedPitch(schrift.fixedPitch());
    f.setFontStyleHint(schrift.styleHint());
    Formatieren(f);
}

void Richtextfeld::SelFontSize(double punkt) {
    if (punkt <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(punkt);
    Formatieren(f);
}

void Richtextfeld::SelBold(bool fett) {
    QTextCharFormat f;
    f.setFontWeight(fett ? QFont::Bold : QFont::Normal);
    Formatieren(f);
}

void Richtextfeld::SelItalic(bool kursiv) {
    QTextCharFormat f;
    f.setFontItalic(kursiv);
    Formatieren(f);
}

void Richtextfeld::SelUnderline(bool unterstrichen) {
    QTextCharFormat f;
    f.setFontUnderline(unterstrichen);
    Formatieren(f);
}

std::string Richtextfeld::SelFontName() const {
    const QStringList namen = currentCharFormat().fontFamilies().toStringList();
    return namen.isEmpty() ? font().family().toStdString() : namen.front().toStdString();
}

double Richtextfeld::SelFontSize() const {
    const double p = currentCharFormat().fontPointSize();
    return p > 0 ? p : font().pointSizeF();
}

bool Richtextfeld::SelBold() const { return currentCharFormat().fontWeight() >= QFont::Bold; }
bool Richtextfeld::SelItalic() const { return currentCharFormat().fontItalic(); }

std::unique_ptr<QTextDocument> Richtextfeld::Druckdokument() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return std::unique_ptr<QTextDocument>(document()->clone());
    auto teil = std::make_unique<QTextDocument>();
    teil->setDefaultFont(document()->defaultFont());
    QTextCursor ziel(teil.get());
    ziel.insertFragment(c.selection());
    return teil;
}

std::string Richtextfeld::RtfText() const { return RtfSchreiben(*document()); }

void Richtextfeld::RtfText(std::string_view rtf) {
    RtfLesen(rtf, *document());
    moveCursor(QTextCursor::Start);
}

bool Richtextfeld::RtfLaden(const std::string& pfad, std::string* fehler) {
    QTextDocument gelesen;
    if (!RtfDateiLesen(pfad, gelesen, fehler)) return false;
    RtfText(RtfSchreiben(gelesen));
    return true;
}

bool Richtextfeld::RtfSpeichern(const std::string& pfad, std::string* fehler) const {
    return RtfDateiSchreiben(pfad, *document(), fehler);
}

}  // namespace voru
