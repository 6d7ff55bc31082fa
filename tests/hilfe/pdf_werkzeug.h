#pragma once
// Reading a written PDF back with poppler's tools, where they are installed:
// its text, its page sizes, its pages as grey images.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <vector>

namespace voru::test {

// Standard output of the tool; empty when it is not installed or fails.
inline QString Werkzeug(const char* name, const QStringList& argumente) {
    const QString programm = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (programm.isEmpty()) return {};
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(120000) || prozess.exitCode() != 0) return {};
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

inline bool WerkzeugDa(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Every page of `pdf` rendered at `dpi` in grey, as the bytes of its image;
// empty when pdftoppm is not installed.
inline std::vector<QByteArray> Seitenbilder(const QString& pdf, int dpi) {
    std::vector<QByteArray> bilder;
    const QString ordner = pdf + QStringLiteral(".bilder");
    QDir().mkpath(ordner);
    Werkzeug("pdftoppm", {"-r", QString::number(dpi), "-gray", pdf, ordner + QStringLiteral("/s")});
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("s-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& name : dateien) {
        QFile datei(ordner + u'/' + name);
        if (datei.open(QIODevice::ReadOnly)) bilder.push_back(datei.readAll());
    }
    return bilder;
}

}  // namespace voru::test
