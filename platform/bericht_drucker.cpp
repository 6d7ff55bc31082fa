/*
 * Chooses the device that print jobs paint on and writes output files whole. AktuellerDrucker
 * hands out the replacement kept in Ersatz() if one is set, otherwise a built-in printer that owns
 * its QPrinter from Beginnen to Beenden. A copy reads its source completely and then goes through
 * DateiSicherSchreiben, so copies and direct writes share one path and the same messages. Failures
 * come back as a null pointer or false, with a German text for the user.
 */
#include "platform/bericht_drucker.h"

#include "engines/dateien.h"
#include "engines/laufzeit.h"

#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace voru {
namespace {

// The system's default printer, without a dialog: choosing a printer is the
// printer dialog's matter.
class Systemdrucker : public Drucker {
public:
    // The returned device stays owned by drucker_: it is valid until Beenden or the next Beginnen,
    // and callers must not delete it.
    QPagedPaintDevice* Beginnen(const QString& dokumentname, const QPageLayout& ersteSeite,
                                std::string& fehler) override {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // Without a default printer the first available one is taken; only an empty list ends the
        // job here.
        if (info.isNull()) {
            const auto alle = QPrinterInfo::availablePrinters();
            if (alle.isEmpty()) {
                fehler = "Es ist kein Drucker eingerichtet.";
                return nullptr;
            }
            info = alle.front();
        }
        drucker_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        drucker_->setDocName(dokumentname);
        drucker_->setFullPage(true);
        drucker_->setPageLayout(ersteSeite);
        if (!drucker_->isValid()) {
            fehler = "Der Drucker \"" + info.printerName().toStdString() + "\" ist nicht bereit.";
            // Dropping the rejected printer makes a later Beenden report failure instead of
            // success.
            drucker_.reset();
            return nullptr;
        }
        return drucker_.get();
    }
    bool Beenden(std::string& fehler) override {
        // The state is read before the reset destroys the printer. Without a begun job drucker_ is
        // null, which counts as failed.
        const bool gut = drucker_ && drucker_->printerState() != QPrinter::Error;
        if (!gut) fehler = "Der Druckauftrag ist fehlgeschlagen.";
        drucker_.reset();
        return gut;
    }

private:
    std::unique_ptr<QPrinter> drucker_;
};

std::unique_ptr<Drucker>& Ersatz() {
    static std::unique_ptr<Drucker> ersatz;
    return ersatz;
}

void Setzen(std::string* fehler, std::string text) {
    if (fehler) *fehler = std::move(text);
}

}  // namespace

Drucker& AktuellerDrucker() {
    static Systemdrucker system;
    if (Ersatz()) return *Ersatz();
    return system;
}

// The assignment destroys the previous replacement, so references obtained from AktuellerDrucker()
// to it end here; do not call this during a job.
void DruckerErsetzen(std::unique_ptr<Drucker> drucker) { Ersatz() = std::move(drucker); }

std::string Schreibgrund(int fehlernummer) {
    switch (fehlernummer) {
        // The other results start with a blank because they are appended directly to the message.
        case 0: return {};
        case ENOENT:
        case EACCES:
        case EPERM:
        case EROFS: return " Der Ordner fehlt oder ist schreibgeschützt.";
        default: return " " + Systemgrund(fehlernummer) + ".";
    }
}

bool DateiSicherSchreiben(const std::string& pfad, const std::string& bytes, std::string* fehler) {
    const std::string meldung = "Die Datei \"" + pfad + "\" konnte nicht geschrieben werden.";
    if (pfad.empty() || QFileInfo(QString::fromStdString(pfad)).isDir()) {
        Setzen(fehler, meldung);
        return false;
    }
    // Every write and the hand-over to the disk are checked before the rename:
    // a write buffered until the end can still fail there (a full disk).
    if (const int grund = DateiGanzSchreiben(pfad, bytes)) {
        Setzen(fehler, meldung + Schreibgrund(grund));
        return false;
    }
    return true;
}

bool DateiSicherKopieren(const std::string& quelle, const std::string& ziel, std::string* fehler) {
    QFile ein(QString::fromStdString(quelle));
    if (!ein.open(QIODevice::ReadOnly)) {
        Setzen(fehler, "Die Datei \"" + quelle + "\" wurde nicht gefunden.");
        return false;
    }
    const QByteArray inhalt = ein.readAll();
    // readAll returns whatever it got before an error, so without this check a truncated copy
    // would replace the target.
    if (ein.error() != QFileDevice::NoError) {
        Setzen(fehler, "Die Datei \"" + quelle + "\" konnte nicht gelesen werden.");
        return false;
    }
    return DateiSicherSchreiben(ziel, inhalt.toStdString(), fehler);
}

}  // namespace voru
