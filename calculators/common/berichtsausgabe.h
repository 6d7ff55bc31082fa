#pragma once
// The output road of a report preview: the target list ("Drucker", PDF, RTF,
// HTML, clipboard), the working export file that the report component writes
// while a report is composed for RTF or HTML ("Zwispei.rtf", "Zwispei.htm" in
// the data folder), and the file export through the save dialog. The windows
// differ only in the dialog's filters and in how they compose their report.
//
// Every failure is said: a print, a clipboard copy, a working file that could
// not be written, a conversion or a copy. An export writes its file whole or
// not at all, and RTF and HTML export only the working file that the report on
// show wrote (never an older one of any window).

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/bericht.h"

class QWidget;

namespace voru {

class Kombinationsfeld;
class Richtextfeld;
class Schaltfläche;

// The targets by their index in the list.
inline constexpr int kZielDrucker = 0;
inline constexpr int kZielPdf = 1;
inline constexpr int kZielRtf = 2;
inline constexpr int kZielHtml = 3;
inline constexpr int kZielZwischenablage = 4;

// Fills the target list in its order and selects "Drucker".
void AusgabezieleFüllen(Kombinationsfeld& liste);

// Widens the filled target list leftwards until its longest target shows in
// full; the buttons below it keep its width, and the preview at its left
// gives way.
void AusgabelisteEinpassen(Kombinationsfeld& liste, std::initializer_list<Schaltfläche*> knöpfe, QWidget& vorschau);

// The whole text of the notes onto the clipboard as plain text; the notes
// keep no selection.
void NotizenInZwischenablage(Richtextfeld& notizen);

// The save dialog's filter for each file target, as the window words it.
struct Exportfilter {
    std::string Pdf = "*.pdf |*.pdf";
    std::string Rtf = "*.rtf |*.rtf";
    std::string Html = "*.htm |*.htm";
};

class Berichtsausgabe {
public:
    explicit Berichtsausgabe(Bericht& bericht, Exportfilter filter = {});
    void Filter(Exportfilter filter) { filter_ = std::move(filter); }

    // Before a report is composed: with target RTF or HTML the component also
    // writes the report into the working file of the data folder, otherwise
    // into none.
    void Vorbereiten(int ziel, const std::string& datenordner);
    // After the document has ended: the component's export file is set back to
    // none. False, said so, when the working file could not be written.
    bool Abschließen();

    // "Export": prints, exports the document on show as PDF, composes the
    // report again (neuErstellen, false when that failed) and exports it as
    // RTF or HTML, or copies the page on show to the clipboard.
    void Ausgeben(int ziel, const std::string& datenordner, const std::function<bool()>& neuErstellen);
    // The save dialog and the file export of target PDF, RTF or HTML.
    void Exportieren(int ziel, const std::string& datenordner);

    // The working file that the report on show wrote ("" when none).
    std::string Arbeitsdatei() const;

private:
    Bericht& bericht_;
    Exportfilter filter_;
    std::string geschrieben_;
    unsigned stand_ = 0;
};

}  // namespace voru
