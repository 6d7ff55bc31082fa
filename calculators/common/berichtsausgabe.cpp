/*
 * Takes a report from composing to printer, file or clipboard. A window calls Vorbereiten,
 * composes, then calls Abschließen, which notes the working file and the report's Stand in
 * geschrieben_ and stand_. Ausgeben sends printer and clipboard targets straight to the report
 * component and PDF to Exportieren, while RTF and HTML are composed again through the callback
 * first. Exportieren copies a working file only while the noted Stand still matches, and converts
 * the document itself for PDF.
 */
#include "calculators/common/berichtsausgabe.h"

#include "calculators/common/fehlerfalle.h"
#include "engines/dateien.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/bericht_drucker.h"
#include "platform/dialoge.h"
#include "platform/liste.h"
#include "platform/richtext.h"
#include "platform/steuerelemente.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>

namespace voru {

namespace {

// Filter is a member pointer, so one static table serves all instances while the wording comes
// from the filter_ at hand. A null Arbeitsdatei marks a target converted from the document instead
// of copied.
struct Ziel {
    const std::string Exportfilter::*Filter;
    const char* Endung;
    const char* Arbeitsdatei;  // in the data folder; none for the PDF
    Exportformat Format;
};

// The rows must keep the order of the kZiel constants, since the index less kZielPdf picks the
// row: 3 for HTML gives row 2. Printer (0), clipboard (4) and other numbers give null.
const Ziel* Dateiziel(int index) {
    static const Ziel ziele[] = {
        {&Exportfilter::Pdf, ".pdf", nullptr, Exportformat::Keins},
        {&Exportfilter::Rtf, ".rtf", "/Zwispei.rtf", Exportformat::RTF},
        {&Exportfilter::Html, ".htm", "/Zwispei.htm", Exportformat::HTML},
    };
    return index >= kZielPdf && index <= kZielHtml ? &ziele[index - kZielPdf] : nullptr;
}

void Hinweis(const std::string& text, const char* titel) {
    MauszeigerSetzen(Mauszeiger::Normal);
    Meldung(text, titel, Schaltflächen::OK, Symbol::Ausruf);
}

// The file a save dialog's choice stands for. A PDF typed with ".PDF" (or
// any other case) is written as ".pdf", as the converter names its files;
// asking before an existing one is replaced when that changed the name.
std::optional<std::string> Zielname(const std::string& gewählt, const Ziel& ziel) {
    const std::string endung = ziel.Endung;
    // "Plan.PDF" differs in case alone, so its stem "Plan" gets the lower-case ending.
    // "Plan.pdf.PDF" keeps its typed name, because its stem already ends in the extension and
    // would name another file.
    if (!ziel.Arbeitsdatei && EndetAuf(Dateititel(gewählt), endung) &&
        gewählt.compare(gewählt.size() - endung.size(), endung.size(), endung) != 0) {
        const std::string stamm = gewählt.substr(0, gewählt.size() - endung.size());
        if (!EndetAuf(Dateititel(stamm), endung)) return Speicherziel(stamm, endung);
    }
    return Speicherziel(gewählt, endung);
}

constexpr const char* kNichtVorbereitet = "Der Bericht konnte nicht für den Export vorbereitet werden.";

}  // namespace

void AusgabezieleFüllen(Kombinationsfeld& liste) {
    for (const char* t : {"Drucker", "*.pdf-Datei (empfohlen !)", "*.rtf-Datei", "*.htm-Datei",
                          "Aktuelle Seite in Zwischenspeicher kopieren"})
        liste.AddItem(t);
    liste.ListIndex(kZielDrucker);
}

void AusgabelisteEinpassen(Kombinationsfeld& liste, std::initializer_list<Schaltfläche*> knöpfe, QWidget& vorschau) {
    // The right edge stays fixed: with Left 500, Width 100 and a hint of 160, links becomes 600 -
    // 160 = 440.
    const int rechts = liste.Left() + liste.Width();
    const int breite = std::max(liste.Width(), liste.sizeHint().width());
    const int links = rechts - breite;
    liste.Position(links, liste.Top(), breite, liste.Height());
    for (Schaltfläche* k : knöpfe) k->Position(links, k->Top(), breite, k->Height());
    const int abstand = Twips(130);
    if (vorschau.x() + vorschau.width() + abstand > links)
        vorschau.resize(std::max(1, links - abstand - vorschau.x()), vorschau.height());
}

void NotizenInZwischenablage(Richtextfeld& notizen) {
    QClipboard* ablage = QApplication::clipboard();
    ablage->clear();
    notizen.SelStart(0);
    // The length counts QString's UTF-16 units, not the bytes of the UTF-8 string: "für" has 4
    // bytes but 3 units.
    notizen.SelLength(static_cast<int>(QString::fromStdString(notizen.Text()).size()));
    ablage->setText(QString::fromStdString(notizen.SelText()));
    notizen.SelStart(0);
    notizen.SelLength(0);
}

Berichtsausgabe::Berichtsausgabe(Bericht& bericht, Exportfilter filter)
    : bericht_(bericht), filter_(std::move(filter)) {}

void Berichtsausgabe::Vorbereiten(int ziel, const std::string& datenordner) {
    // Forgotten before composing starts, so that a run that fails half-way leaves no earlier file
    // to export.
    geschrieben_.clear();
    const Ziel* z = Dateiziel(ziel);
    if (z && z->Arbeitsdatei) {
        bericht_.ExportDatei(datenordner + z->Arbeitsdatei);
        bericht_.ExportFormat(z->Format);
    } else {
        bericht_.ExportDatei("");
    }
}

bool Berichtsausgabe::Abschließen() {
    // File, outcome and reason are read before the export file is reset. With no file set there
    // was nothing to write, which counts as success; otherwise the document must have ended and
    // the export succeeded.
    const std::string datei = bericht_.ExportDatei();
    const bool gelungen = datei.empty() || (!bericht_.ImDokument() && bericht_.ExportGelungen());
    const std::string grund = bericht_.Exportfehler();
    bericht_.ExportDatei("");
    if (!gelungen) {
        Hinweis(std::string(kNichtVorbereitet) + (grund.empty() ? "" : "\n" + grund), "Export");
        return false;
    }
    geschrieben_ = datei;
    stand_ = bericht_.Stand();
    return true;
}

std::string Berichtsausgabe::Arbeitsdatei() const {
    // A Stand other than the one noted in Abschließen voids the file: noted 7, now 8 gives an
    // empty name.
    return bericht_.Stand() == stand_ ? geschrieben_ : std::string();
}

void Berichtsausgabe::Ausgeben(int ziel, const std::string& datenordner,
                               const std::function<bool()>& neuErstellen) {
    std::string grund;
    switch (ziel) {
        case kZielDrucker:
            if (!bericht_.Drucken(&grund)) Hinweis("Der Bericht konnte nicht gedruckt werden.\n" + grund, "Drucken");
            break;
        case kZielPdf: Exportieren(ziel, datenordner); break;
        case kZielRtf:
        case kZielHtml: {
            bool erstellt = false;
            // The working file arises while the report is composed, hence the new run. An
            // exception in it, or an empty callback, leaves erstellt false and nothing is
            // exported.
            Geschützt([&] { erstellt = neuErstellen && neuErstellen(); });
            if (erstellt) Exportieren(ziel, datenordner);
            break;
        }
        case kZielZwischenablage:
            if (!bericht_.SeiteInZwischenablage(&grund))
                Hinweis("Die Seite konnte nicht in die Zwischenablage kopiert werden.\n" + grund, "Export");
            break;
        default: break;
    }
}

void Berichtsausgabe::Exportieren(int index, const std::string& datenordner) {
    Geschützt([&] {
        AlleDateienSchließen();
        const Ziel* ziel = Dateiziel(index);
        if (!ziel) return;
        // Only the working file of the report on show stands for it.
        const std::string arbeitsdatei = ziel->Arbeitsdatei ? datenordner + ziel->Arbeitsdatei : std::string();
        // The full path is compared, so target and datenordner must be those given to Vorbereiten:
        // a report composed for HTML is refused as RTF.
        if (ziel->Arbeitsdatei && Arbeitsdatei() != arbeitsdatei) {
            Hinweis(std::string(kNichtVorbereitet) + "\nDie Datei \"" + Dateititel(arbeitsdatei) +
                        "\" gehört nicht zu dem Bericht, der angezeigt wird.",
                    "Export");
            return;
        }

        Dateiwahl dialog;
        dialog.Filter = filter_.*(ziel->Filter);
        dialog.ÜberschreibenFragen = true;
        const bool gewählt = Dialoge().DateiSpeichern(dialog);
        // Entered again before the outcome is tested, so a cancelled dialog returns to the data
        // folder too.
        OrdnerBetreten(datenordner);
        if (!gewählt || dialog.Dateiname.empty()) return;
        const auto datei = Zielname(dialog.Dateiname, *ziel);
        if (!datei) return;

        std::string grund;
        const bool gut = ziel->Arbeitsdatei ? DateiSicherKopieren(arbeitsdatei, *datei, &grund)
                                            : PdfKonvertieren(bericht_, *datei, &grund);
        OrdnerBetreten(datenordner);
        AlleDateienSchließen();
        if (!gut)
            Hinweis("Der Bericht konnte nicht als \"" + Dateititel(*datei) + "\" gespeichert werden.\n" + grund,
                    "Export");
    });
}

}  // namespace voru
