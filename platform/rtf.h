#pragma once
// The notes' file format: RTF read into a rich-text document and written back
// so that a word processor opens it.
//
// The reader keeps paragraphs, their alignment, bold, italic, underline, font,
// size and text colour, and understands \uN (with its \ucN stand-ins), \'hh
// (Windows-1252), groups and the destinations that hold no text (font and
// colour tables, \*\ destinations, pictures, headers, document information).
// The notes come from folders the user chooses, so the reader takes any bytes:
// it never recurses, groups nested deeper than RtfHöchsteTiefe are skipped
// with their content, numbers are bounded, and it always yields a document.
// Bytes that do not begin with "{\rtf" are plain text (UTF-8 when they are
// valid UTF-8, else Windows-1252).

#include <QStringView>
#include <string>
#include <string_view>

class QTextDocument;

namespace voru {

constexpr int RtfHöchsteTiefe = 100;

// Replaces the document's content. Returns true when the bytes were RTF.
bool RtfLesen(std::string_view bytes, QTextDocument& dokument);
std::string RtfSchreiben(const QTextDocument& dokument);

// Files: a missing or unreadable file fails with a German reason and leaves
// the document unchanged; writing replaces the file only when complete.
bool RtfDateiLesen(const std::string& pfad, QTextDocument& dokument, std::string* fehler = nullptr);
bool RtfDateiSchreiben(const std::string& pfad, const QTextDocument& dokument, std::string* fehler = nullptr);

// A text for an RTF body: "\", "{" and "}" escaped, "\n" as \line, tab as
// \tab, every other non-ASCII character as \uN followed by its Windows-1252
// byte (or "?") for readers without Unicode (\uc1).
std::string RtfMaskieren(QStringView text);

}  // namespace voru
