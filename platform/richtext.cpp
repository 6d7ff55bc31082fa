/*
 * Addresses a QTextEdit by character positions and a current selection, and prints, loads and
 * saves its text. The Sel... setters each build a format holding just their own property and pass
 * it to Formatieren, which merges it. Printing works on a copy of the text; the RTF methods hand
 * the document to the reader and writer in platform/rtf.h.
 */
#include "platform/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

#include "platform/bericht_drucker.h"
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
    // Taken before clear(), which can reset the format for the text to come.
    const QTextCharFormat format = currentCharFormat();
    clear();
    setCurrentCharFormat(format);
    Anhängen(text);
    moveCursor(QTextCursor::Start);
}

void Richtextfeld::Anhängen(const std::string& text) {
    const QTextCharFormat format = currentCharFormat();
    // A cursor of its own does the inserting, so no selection in the box is replaced.
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(QString::fromStdString(text), format);
}

int Richtextfeld::SelStart() const { return textCursor().selectionStart(); }

void Richtextfeld::SelStart(int position) {
    QTextCursor c = textCursor();
    // characterCount() includes the closing paragraph mark, so the last valid position is one
    // less: "abc" counts 4 and allows 0 to 3, an empty text counts 1 and allows 0.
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
    // A negative length gives an empty selection, one past the end stops at the end.
    const int ende = std::clamp(start + länge, start, static_cast<int>(document()->characterCount()) - 1);
    c.setPosition(start);
    c.setPosition(ende, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string Richtextfeld::SelText() const {
    // The fragment's plain text has "\n" between paragraphs, where selectedText() would give
    // U+2029.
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
    // Size 0 is only a filler: family, pitch and style hint are copied below, so the text keeps
    // its size.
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
    // A format without a size of its own reports 0; the box's font then supplies it.
    return p > 0 ? p : font().pointSizeF();
}

bool Richtextfeld::SelBold() const { return currentCharFormat().fontWeight() >= QFont::Bold; }
bool Richtextfeld::SelItalic() const { return currentCharFormat().fontItalic(); }

std::unique_ptr<QTextDocument> Richtextfeld::Druckdokument() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return std::unique_ptr<QTextDocument>(document()->clone());
    auto teil = std::make_unique<QTextDocument>();
    // Text without a font of its own would otherwise print in another default font than the box
    // shows.
    teil->setDefaultFont(document()->defaultFont());
    QTextCursor ziel(teil.get());
    ziel.insertFragment(c.selection());
    return teil;
}

// Lays the copy out as one long text for the printer's resolution and paints it strip by strip,
// one strip a page. Once Beginnen has returned a device, Beenden is called on every path, also
// when painting failed.
bool Richtextfeld::Drucken(const std::string& dokumentname, std::string* fehler) const {
    auto fehlschlag = [&](const std::string& text) {
        if (fehler) *fehler = text.empty() ? std::string("Der Druckauftrag ist fehlgeschlagen.") : text;
        return false;
    };
    // A4 upright with margins of 20 mm; the printer's device is in full-page
    // mode, so the margins are laid out here.
    QPageLayout seite(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    seite.setMode(QPageLayout::FullPageMode);
    constexpr double kRandMillimeter = 20;
    Drucker& drucker = AktuellerDrucker();
    std::string grund;
    QPagedPaintDevice* gerät = drucker.Beginnen(QString::fromStdString(dokumentname), seite, grund);
    if (!gerät) return fehlschlag(grund);
    bool gut = false;
    {
        QPainter maler;
        if (maler.begin(gerät)) {
            const std::unique_ptr<QTextDocument> dokument = Druckdokument();
            // Must come before the page size and the page count, as both depend on the printer's
            // resolution.
            dokument->documentLayout()->setPaintDevice(gerät);
            const double proMillimeterX = gerät->logicalDpiX() / 25.4, proMillimeterY = gerät->logicalDpiY() / 25.4;
            const QSizeF papier = seite.fullRect(QPageLayout::Millimeter).size();
            // The body in device units: at 600 dpi a millimetre is about 23.6 units, so the margin
            // is about 472, and A4 leaves 170 by 257 mm.
            const QRectF körper(kRandMillimeter * proMillimeterX, kRandMillimeter * proMillimeterY,
                                (papier.width() - 2 * kRandMillimeter) * proMillimeterX,
                                (papier.height() - 2 * kRandMillimeter) * proMillimeterY);
            dokument->setPageSize(körper.size());
            // An empty text still prints one page.
            const int seiten = std::max(1, dokument->pageCount());
            gut = true;
            for (int i = 0; i < seiten && gut; ++i) {
                if (i > 0) {
                    gerät->setPageLayout(seite);
                    gut = gerät->newPage();
                }
                maler.save();
                // Moves strip i up to the top margin. The clip below is set after this shift, so
                // it is in document coordinates and cuts off the neighbouring pages.
                maler.translate(körper.left(), körper.top() - i * körper.height());
                QAbstractTextDocumentLayout::PaintContext inhalt;
                inhalt.clip = QRectF(0, i * körper.height(), körper.width(), körper.height());
                inhalt.palette.setColor(QPalette::Text, Qt::black);
                maler.setClipRect(inhalt.clip);
                dokument->documentLayout()->draw(&maler, inhalt);
                maler.restore();
            }
            // end() stands first so that it runs even after a failed page; the painter must be
            // finished before the job is closed.
            gut = maler.end() && gut;
        }
    }
    const bool beendet = drucker.Beenden(grund);
    if (!gut || !beendet) return fehlschlag(grund);
    return true;
}

std::string Richtextfeld::RtfText() const { return RtfSchreiben(*document()); }

void Richtextfeld::RtfText(std::string_view rtf) {
    RtfLesen(rtf, *document());
    moveCursor(QTextCursor::Start);
}

bool Richtextfeld::RtfLaden(const std::string& pfad, std::string* fehler) {
    // Read into a separate document first, so a failure leaves the box untouched. The content then
    // goes in through RtfText, plain text files included.
    QTextDocument gelesen;
    if (!RtfDateiLesen(pfad, gelesen, fehler)) return false;
    RtfText(RtfSchreiben(gelesen));
    return true;
}

bool Richtextfeld::RtfSpeichern(const std::string& pfad, std::string* fehler) const {
    return RtfDateiSchreiben(pfad, *document(), fehler);
}

}  // namespace voru
