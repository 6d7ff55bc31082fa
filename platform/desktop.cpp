#include "platform/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

class Systemdienste : public Desktopdienste {
public:
    bool Öffnen(const std::string& adresse) override {
        const QString text = QString::fromStdString(adresse);
        const bool mitSchema = text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"));
        const QUrl url = mitSchema ? QUrl(text) : QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
        if (!url.isValid() || text.isEmpty()) return false;
        return QDesktopServices::openUrl(url);
    }

    std::string Abrufen(const std::string& adresse) override {
        const QUrl url(QString::fromStdString(adresse));
        if (!url.isValid()) return {};
        QNetworkAccessManager netz;
        QNetworkRequest anfrage(url);
        anfrage.setTransferTimeout(kAbrufZeitMs);
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* antwort = netz.get(anfrage);
        QEventLoop warten;
        QTimer uhr;
        uhr.setSingleShot(true);
        QObject::connect(&uhr, &QTimer::timeout, &warten, &QEventLoop::quit);
        QObject::connect(antwort, &QNetworkReply::finished, &warten, &QEventLoop::quit);
        uhr.start(kAbrufZeitMs);
        MauszeigerSetzen(Mauszeiger::Sanduhr);
        // The window waits for the answer as for any synchronous call: typing
        // and clicks are held back until it has come or the time is up.
        if (antwort->isRunning()) warten.exec(QEventLoop::ExcludeUserInputEvents);
        MauszeigerSetzen(Mauszeiger::Normal);
        std::string text;
        if (antwort->isFinished() && antwort->error() == QNetworkReply::NoError)
            text = antwort->read(64 * 1024).toStdString();
        else
            antwort->abort();
        delete antwort;
        return text;
    }
};

Desktopdienste* dienste_ = nullptr;

std::string RtfText(const std::string& utf8) {
    std::string aus;
    static const char* const hex = "0123456789abcdef";
    for (const char c : NachWindows1252(utf8)) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\' || b == '{' || b == '}') {
            aus += '\\';
            aus += c;
        } else if (b == '\n') {
            aus += "\\par\n";
        } else if (b == '\r') {
            // line ends are "\n"
        } else if (b == '\t') {
            aus += "\\tab ";
        } else if (b >= 0x80) {
            aus += "\\'";
            aus += hex[b >> 4];
            aus += hex[b & 15];
        } else {
            aus += c;
        }
    }
    return aus;
}

}  // namespace

void DesktopdiensteEinsetzen(Desktopdienste* dienste) { dienste_ = dienste; }

Desktopdienste& Desktop() {
    static Systemdienste system;
    return dienste_ ? *dienste_ : system;
}

void WebseiteÖffnen(const std::string& adresse) {
    if (!Desktop().Öffnen(adresse))
        Fehler(Fehlerart::Zugriffsfehler, "Die Seite " + adresse + " konnte nicht geöffnet werden.");
}

void MailadresseÖffnen(const std::string& adresse) {
    Desktop().Öffnen(adresse.rfind("mailto:", 0) == 0 ? adresse : "mailto:" + adresse);
}

std::string TextverarbeitungsDokument(const std::string& text) {
    // \fs12: six points (the size is given in half points).
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier;}}\n"
           "\\pard\\plain\\f0\\fs12 " +
           RtfText(text) + "}\n";
}

void AnTextverarbeitung(const std::string& text) {
    QTemporaryFile datei(QDir::tempPath() + "/Ravelstan-XXXXXX.rtf");
    // The word processor opens the file after we return: it must stay.
    datei.setAutoRemove(false);
    if (!datei.open())
        Fehler(Fehlerart::Zugriffsfehler, "Die Datei für die Textverarbeitung kann nicht angelegt werden.");
    const std::string inhalt = TextverarbeitungsDokument(text);
    const bool geschrieben = datei.write(inhalt.data(), static_cast<qint64>(inhalt.size())) ==
                             static_cast<qint64>(inhalt.size());
    const std::string pfad = datei.fileName().toStdString();
    datei.close();
    if (!geschrieben) {
        QFile::remove(QString::fromStdString(pfad));
        Fehler(Fehlerart::Zugriffsfehler, "Die Datei für die Textverarbeitung kann nicht geschrieben werden.");
    }
    if (!Desktop().Öffnen(pfad)) {
        QFile::remove(QString::fromStdString(pfad));
        Fehler(Fehlerart::Zugriffsfehler, "Keine Textverarbeitung verfügbar.");
    }
}

}  // namespace voru
