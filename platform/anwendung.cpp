/*
 * Keeps application-wide settings in file-local variables behind static functions. The program
 * folder, the command line and the way of ending have a default that holds until a setter replaces
 * it. The other functions enter the data folder, install Qt's German texts and keep count of the
 * hourglass cursors.
 */
#include "platform/anwendung.h"

#include <QApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "platform/steuerelemente.h"

namespace voru {
namespace {
std::string befehlszeile_;
bool befehlszeileGesetzt_ = false;
std::string hilfedatei_;
std::string pfad_;
std::function<void()> beenden_;
int sanduhren_ = 0;
}  // namespace

std::string Anwendung::Pfad() { return pfad_.empty() ? ProgrammOrdner() : pfad_; }
void Anwendung::PfadSetzen(const std::string& ordner) { pfad_ = ordner; }

std::string Anwendung::Befehlszeile() {
    // The flag decides, not the content, so a text set to empty still replaces the real arguments.
    // Without an application object there are no arguments to read and the result is empty.
    if (!befehlszeileGesetzt_ && QCoreApplication::instance()) {
        const QStringList argumente = QCoreApplication::arguments().mid(1);
        return argumente.join(' ').toStdString();
    }
    return befehlszeile_;
}

void Anwendung::BefehlszeileSetzen(const std::string& text) {
    befehlszeile_ = text;
    befehlszeileGesetzt_ = true;
}

bool Anwendung::ZurückZumHauptfenster() {
    const std::string text = Befehlszeile();
    return text.empty() || text == "Ventrobel.exe";
}

void Anwendung::Beenden() {
    AlleDateienSchließen();
    if (beenden_) {
        beenden_();
        return;
    }
    MauszeigerSetzen(Mauszeiger::Normal);
    for (QWidget* fenster : QApplication::topLevelWidgets()) fenster->hide();
    // This only tells the event loop to return; Beenden itself comes back to its caller, whose
    // remaining lines still run.
    QCoreApplication::exit(0);
}

void Anwendung::BeendenErsetzen(std::function<void()> beenden) { beenden_ = std::move(beenden); }

std::string Anwendung::Hilfedatei() { return hilfedatei_; }
void Anwendung::HilfedateiSetzen(const std::string& pfad) { hilfedatei_ = pfad; }

bool Anwendung::DatenordnerBetreten() {
    const std::filesystem::path ordner(Datenpfad());
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    fehler.clear();
    std::filesystem::current_path(ordner, fehler);
    return !fehler;
}

void Anwendung::DatenordnerBetretenOderFehler() {
    if (DatenordnerBetreten()) return;
    // The bool result carries no reason, so entering is tried again to obtain the system's error
    // code; ENOENT fills in if this second try reports none.
    std::error_code fehler;
    std::filesystem::current_path(std::filesystem::path(Datenpfad()), fehler);
    Systemfehler("Der Datenordner „" + Datenpfad() + "“ kann nicht betreten werden", fehler ? fehler.value() : ENOENT);
}

bool ProgrammEinrichten() {
    // The layouts are measured for the forms' default font.
    QApplication::setFont(Standardschrift());
    static QTranslator* übersetzung = nullptr;
    // A repeated call installs nothing twice. After a failed load the pointer is still null, so a
    // later call tries again.
    if (übersetzung) return true;
    auto* neu = new QTranslator(QCoreApplication::instance());
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"), ordner) &&
        !neu->load(QStringLiteral("qtbase_de"), QStringLiteral("/usr/share/qt6/translations"))) {
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    übersetzung = neu;
    return true;
}

void MauszeigerSetzen(Mauszeiger zeiger) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (zeiger == Mauszeiger::Sanduhr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++sanduhren_;
    } else {
        // Qt stacks override cursors, so one Normal removes as many as were counted: after two
        // calls with Sanduhr it restores twice.
        while (sanduhren_ > 0) {
            QApplication::restoreOverrideCursor();
            --sanduhren_;
        }
    }
}

}  // namespace voru
