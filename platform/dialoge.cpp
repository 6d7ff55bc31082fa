/*
 * Shows the printer, font and file dialogs of Qt and prints text documents, both behind interfaces
 * that can be exchanged at run time. A dialog is preset from the caller's choice object, and the
 * answer is written back into it; on cancel the method returns false and leaves the object as it
 * was. The print dialog and the text printer share one QPrinter, so a printer picked in the dialog
 * serves later print jobs too.
 */
#include "platform/dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTextDocument>

#include "engines/laufzeit.h"
#include "platform/fenster.h"
#include "platform/steuerelemente.h"

namespace voru {

namespace {

// One printer for the program's run: the dialog's choice of printer stays.
// Kept until the process ends (not destroyed after the application object).
QPrinter& Systemdrucker() {
    static auto* drucker = new QPrinter(QPrinter::HighResolution);
    return *drucker;
}

// "Beschreibung (*.ZiS) |*.ZiS|Alle (*.*)|*.*" -> Qt's "Beschreibung (*.ZiS);;Alle (*.*)".
QString QtFilter(const std::string& filter) {
    const QStringList teile = QString::fromStdString(filter).split('|');
    QStringList filter_;
    // Steps through complete pairs; a last description without a pattern is dropped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        // Qt separates patterns by blanks: "Bilder|*.jpg;*.bmp" becomes "Bilder (*.jpg *.bmp)".
        const QString muster = teile[i + 1].trimmed().replace(';', ' ');
        // Cuts the description at its first " (", since the pattern is appended in brackets anyway
        // and would otherwise appear twice.
        filter_ << QStringLiteral("%1 (%2)").arg(beschreibung.section(" (", 0, 0), muster);
    }
    return filter_.join(";;");
}

// Dateiname receives the full path, Dateititel the name without its folder.
void Übernehmen(const QString& gewählt, Dateiwahl& wahl) {
    wahl.Dateiname = gewählt.toStdString();
    wahl.Dateititel = QFileInfo(gewählt).fileName().toStdString();
}

class QtDialoge : public Dialoganzeige {
public:
    // Copies and orientation are set on the shared printer before the dialog opens, so that it
    // shows them, and read back after it is accepted.
    bool DruckerWählen(Druckwahl& wahl) override {
        QPrinter& drucker = Systemdrucker();
        drucker.setCopyCount(wahl.Kopien);
        drucker.setPageOrientation(wahl.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPrintDialog dialog(&drucker, Fenster::Vorderstes());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (dialog.exec() != QDialog::Accepted) return false;
        wahl.Kopien = std::max(1, drucker.copyCount());
        wahl.Querformat = drucker.pageLayout().orientation() == QPageLayout::Landscape;
        return true;
    }

    bool SchriftWählen(Schriftwahl& wahl) override {
        bool ok = false;
        // The dialog lists the fonts installed: it is preset to the family
        // that stands for the name asked for ("Courier new": Liberation Mono).
        QFont vorgabe = Schriftart(wahl.Name, wahl.Größe, wahl.Fett, wahl.Kursiv);
        const QString familie = Schriftfamilie(wahl.Name);
        // Leaves a single family in the font, so that the comparison below is made against the
        // family the dialog was given.
        vorgabe.setFamilies({familie});
        const QFont f = QFontDialog::getFont(&ok, vorgabe, Fenster::Vorderstes());
        if (!ok) return false;
        // The preset family kept is the preset's name kept.
        if (f.family().compare(familie, Qt::CaseInsensitive) != 0) wahl.Name = f.family().toStdString();
        wahl.Größe = f.pointSizeF();
        wahl.Fett = f.bold();
        wahl.Kursiv = f.italic();
        return true;
    }

    bool DateiÖffnen(Dateiwahl& wahl) override {
        const QString gewählt = QFileDialog::getOpenFileName(
            Fenster::Vorderstes(), {}, QString::fromStdString(wahl.Dateiname), QtFilter(wahl.Filter));
        // Qt reports a cancelled dialog as an empty path.
        if (gewählt.isEmpty()) return false;
        Übernehmen(gewählt, wahl);
        return true;
    }

    bool DateiSpeichern(Dateiwahl& wahl) override {
        // Qt asks before overwriting by default; the option turns this off when the caller does
        // not want the question.
        const QFileDialog::Options optionen =
            wahl.ÜberschreibenFragen ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        const QString gewählt =
            QFileDialog::getSaveFileName(Fenster::Vorderstes(), {}, QString::fromStdString(wahl.Dateiname),
                                         QtFilter(wahl.Filter), nullptr, optionen);
        if (gewählt.isEmpty()) return false;
        Übernehmen(gewählt, wahl);
        return true;
    }
};

// Prints on the printer last chosen in the dialog, or on the default one if none was chosen.
class Systemtextdrucker : public Textdrucker {
public:
    void Drucken(const QTextDocument& dokument, const Druckwahl& wahl) override {
        QPrinter& drucker = Systemdrucker();
        // Each copy is a job of its own: the caller prints once per copy.
        drucker.setCopyCount(1);
        // Set again for each job, because the shared printer may still carry the orientation of an
        // earlier one.
        drucker.setPageOrientation(wahl.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!drucker.isValid()) Fehler(Fehlerart::Zugriffsfehler, "Kein Drucker verfügbar.");
        dokument.print(&drucker);
    }
};

Dialoganzeige* dialoge_ = nullptr;
Textdrucker* drucker_ = nullptr;

}  // namespace

// The object is not owned and must stay alive while it is in place; nullptr brings back the Qt
// dialogs.
void DialoganzeigeEinsetzen(Dialoganzeige* anzeige) { dialoge_ = anzeige; }

Dialoganzeige& Dialoge() {
    static QtDialoge qt;
    return dialoge_ ? *dialoge_ : qt;
}

void TextdruckerEinsetzen(Textdrucker* drucker) { drucker_ = drucker; }

// Looks up the replacement on each call, so an exchange takes effect at the next call; a reference
// kept from before still points to the old object.
Textdrucker& AktuellerTextdrucker() {
    static Systemtextdrucker system;
    return drucker_ ? *drucker_ : system;
}

}  // namespace voru
