/*
 * Passes addresses and files to the programs the desktop has set up, and fetches small texts over
 * HTTP. The free functions reach the system through Desktop(), which yields the object put in by
 * DesktopdiensteEinsetzen or else the built-in one. Handing something over has a fixed order: ask
 * for a program, open, and throw a Laufzeitfehler when either says no. Texts for the word
 * processor are first turned into RTF and written to a file, whose path is kept in a list until
 * the files are removed.
 */
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

class Systemdienste : public Desktopdienste {
public:
    // The argument may be an address or a file path. "mailto:" has its own test because such
    // addresses carry no "://"; whatever matches neither test is taken as a path relative to the
    // current directory.
    bool Öffnen(const std::string& adresse) override {
        const QString text = QString::fromStdString(adresse);
        const bool mitSchema = text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"));
        const QUrl url = mitSchema ? QUrl(text) : QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
        // An empty text would resolve to the current directory, which is a valid URL, so it is
        // refused separately.
        if (!url.isValid() || text.isEmpty()) return false;
        return QDesktopServices::openUrl(url);
    }

    // Makes the asynchronous network request look synchronous by running a local event loop until
    // the reply finishes or the timer fires. An invalid address, a network error and a timeout all
    // give an empty string.
    std::string Abrufen(const std::string& adresse) override {
        const QUrl url(QString::fromStdString(adresse));
        if (!url.isValid()) return {};
        QNetworkAccessManager netz;
        QNetworkRequest anfrage(url);
        anfrage.setTransferTimeout(kAbrufZeitMs);
        // Redirects are followed, but not from https down to http.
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
        // The loop also ends through the timer, so the reply's state decides whether there is a
        // result. At most 64 KiB are taken; the rest of a longer answer is dropped.
        if (antwort->isFinished() && antwort->error() == QNetworkReply::NoError)
            text = antwort->read(64 * 1024).toStdString();
        else
            antwort->abort();
        // The reply is deleted here, while the manager that created it still exists.
        delete antwort;
        return text;
    }

    // Asks xdg-mime for the default handler, which it prints as one line; empty output means that
    // none is set up.
    bool ProgrammFür(const std::string& medientyp) override {
        QProcess frage;
        frage.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(medientyp)});
        if (!frage.waitForFinished(kAbrufZeitMs)) {
            // No desktop tool to ask (or no answer): the opener decides.
            frage.kill();
            frage.waitForFinished(500);
            return true;
        }
        return frage.exitCode() == 0 && !frage.readAllStandardOutput().trimmed().isEmpty();
    }
};

Desktopdienste* dienste_ = nullptr;

// Converts to Windows-1252 first, so that one byte stands for one character, and then escapes what
// RTF treats specially. Bytes from 0x80 become hex escapes: "ü" is 0xFC, its halves 15 and 12 pick
// "f" and "c", and the result is \'fc.
std::string RtfText(const std::string& utf8) {
    std::string aus;
    static const char* const hex = "0123456789abcdef";
    for (const char c : NachWindows1252(utf8)) {
        // Where char is signed, bytes from 0x80 are negative; without the cast the comparison
        // below would miss them and the shift would give a wrong index.
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\' || b == '{' || b == '}') {
            aus += '\\';
            aus += c;
        } else if (b == '\n') {
            aus += "\\par\n";
        } else if (b == '\r') {
            // line ends are "\n"
        } else if (b == '\t') {
            // The blank ends the control word and is not shown; without it, letters that follow
            // would be read as part of its name.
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

// The pointer is kept without taking ownership: the object must outlive its use here or be
// replaced before it goes.
void DesktopdiensteEinsetzen(Desktopdienste* dienste) { dienste_ = dienste; }

Desktopdienste& Desktop() {
    static Systemdienste system;
    return dienste_ ? *dienste_ : system;
}

const char* const kKeinBrowserText = "Es ist kein Webbrowser eingerichtet.";
const char* const kKeinMailprogrammText = "Es ist kein E-Mail-Programm eingerichtet.";

namespace {

// Hands an address to the program the desktop has for its scheme; without
// one, or when the opener cannot be started, says what is missing.
void AdresseÜbergeben(const std::string& adresse, const std::string& schema, const char* fehlt) {
    // The opener runs only after a program was found; both failures end in the same message.
    if (!Desktop().ProgrammFür("x-scheme-handler/" + schema) || !Desktop().Öffnen(adresse))
        throw Laufzeitfehler(Fehlerart::Systemfehler, fehlt);
}

}  // namespace

void WebseiteÖffnen(const std::string& adresse) {
    const std::size_t ende = adresse.find("://");
    AdresseÜbergeben(adresse, ende == std::string::npos ? "http" : adresse.substr(0, ende), kKeinBrowserText);
}

// rfind with start position 0 can match only at the very beginning, so this is a prefix test.
void MailadresseÖffnen(const std::string& adresse) {
    AdresseÜbergeben(adresse.rfind("mailto:", 0) == 0 ? adresse : "mailto:" + adresse, "mailto",
                     kKeinMailprogrammText);
}

// The code page named in the header must match the bytes RtfText produces, or umlauts would show
// as other characters. The closing brace ends the group opened before \rtf1.
std::string TextverarbeitungsDokument(const std::string& text) {
    // \fs12: six points (the size is given in half points).
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier;}}\n"
           "\\pard\\plain\\f0\\fs12 " +
           RtfText(text) + "}\n";
}

const char* const kKeinRtfProgrammText = "Es ist kein Programm für RTF-Dateien eingerichtet.";

namespace {

// The files handed over: the word processor reads them after we return, so
// they stay until the program ends.
struct Übergabedateien {
    std::vector<QString> Pfade;
    // Clearing the list lets this run more than once: at the program's end, on request and from
    // the destructor.
    void Entfernen() {
        for (const QString& p : Pfade) QFile::remove(p);
        Pfade.clear();
    }
    ~Übergabedateien() { Entfernen(); }
};

Übergabedateien& Übergaben() {
    static Übergabedateien dateien;
    // Connected once, on the first call. If no application object exists at that moment, the
    // connection is not made later either, and removal at the end is left to the destructor.
    static const bool beimEnde = [] {
        if (auto* programm = QCoreApplication::instance())
            QObject::connect(programm, &QCoreApplication::aboutToQuit, [] { Übergaben().Entfernen(); });
        return true;
    }();
    (void)beimEnde;
    return dateien;
}

[[noreturn]] void Übergabefehler(const std::string& was, const QFileDevice& datei) {
    throw Laufzeitfehler(Fehlerart::Systemfehler, was + ": " + datei.errorString().toStdString() + ".");
}

}  // namespace

void AnTextverarbeitung(const std::string& text) {
    // Either of the two media types in use for RTF is enough.
    if (!Desktop().ProgrammFür("application/rtf") && !Desktop().ProgrammFür("text/rtf"))
        throw Laufzeitfehler(Fehlerart::Systemfehler, kKeinRtfProgrammText);
    // In the data folder, as every file of the program.
    const QString ordner = QString::fromStdString(Datenpfad());
    QDir().mkpath(ordner);
    QTemporaryFile datei(ordner + QStringLiteral("/Word-XXXXXX.rtf"));
    // Otherwise the file would vanish when this function returns, before the word processor has
    // read it.
    datei.setAutoRemove(false);
    if (!datei.open())
        Übergabefehler("Die Datei für die Textverarbeitung kann im Datenordner " + Datenpfad() +
                           " nicht angelegt werden",
                       datei);
    const QString pfad = datei.fileName();
    const std::string inhalt = TextverarbeitungsDokument(text);
    // Writing is buffered, so a full disk may show only at the flush; both results are checked,
    // and an incomplete file is removed.
    if (datei.write(inhalt.data(), static_cast<qint64>(inhalt.size())) != static_cast<qint64>(inhalt.size()) ||
        !datei.flush()) {
        datei.close();
        QFile::remove(pfad);
        Übergabefehler("Die Datei " + pfad.toStdString() + " für die Textverarbeitung kann nicht geschrieben werden",
                       datei);
    }
    datei.close();
    if (!Desktop().Öffnen(pfad.toStdString())) {
        QFile::remove(pfad);
        throw Laufzeitfehler(Fehlerart::Systemfehler, kKeinRtfProgrammText);
    }
    // Remembered only after a successful handover; the failure paths above delete the file
    // themselves.
    Übergaben().Pfade.push_back(pfad);
}

void TextverarbeitungsdateienEntfernen() { Übergaben().Entfernen(); }

}  // namespace voru
