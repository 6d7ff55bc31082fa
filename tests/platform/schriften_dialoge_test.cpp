// What a German user on Linux sees of the platform: the Windows fonts the
// layouts name stand for their metric-compatible free fonts, Qt's standard
// dialogs speak German, and the message boxes answer to J and N, belong to
// the window that raised them and keep an empty title empty.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "hilfe/qt_programm.h"
#include "platform/anwendung.h"
#include "platform/bericht_satz.h"
#include "platform/fenster.h"
#include "platform/meldungsfenster.h"
#include "platform/steuerelemente.h"

namespace voru {
namespace {

TEST(Schriften, WindowsschriftenStehenFürIhreMetrischGleichenSchriften) {
    test::Programm();
    struct Fall {
        const char* name;
        const char* familie;
        bool festbreite;
    };
    for (const Fall& fall : {Fall{"Courier new", "Liberation Mono", true}, Fall{"Courier New", "Liberation Mono", true},
                             Fall{"COURIER", "Liberation Mono", true}, Fall{"Arial", "Liberation Sans", false},
                             Fall{"MS Sans Serif", "Liberation Sans", false},
                             Fall{"Times New Roman", "Liberation Serif", false}}) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Schriftfamilie(fall.name), QString::fromLatin1(fall.familie));
        // A control's font, and the report's font that the preview, the
        // printer, the PDF and the clipboard page are drawn with.
        const QFontInfo steuerelement(Schriftart(fall.name, 10));
        satz::Schrift bericht;
        bericht.Name = QString::fromLatin1(fall.name);
        const QFontInfo seite(bericht.Font());
        for (const QFontInfo& info : {steuerelement, seite}) {
            EXPECT_EQ(info.family(), QString::fromLatin1(fall.familie));
            EXPECT_EQ(info.fixedPitch(), fall.festbreite);
        }
    }
    // Fonts named in notes files reach the same fonts through Qt's substitution.
    QFont notiz;
    notiz.setFamilies({QStringLiteral("Courier New")});
    EXPECT_EQ(QFontInfo(notiz).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(Schriftfamilie("Liberation Mono"), QStringLiteral("Liberation Mono")) << "other names stay";
}

TEST(Schriften, QtsDialogeSprechenDeutsch) {
    test::Programm();
    ASSERT_TRUE(ProgrammEinrichten()) << "qtbase_de.qm (qt6-translations-l10n) is needed";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Speichern unter"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), QStringLiteral("Dateien des Typs:"));
    QDialogButtonBox knöpfe(QDialogButtonBox::Cancel);
    EXPECT_EQ(knöpfe.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QApplication::font().pointSizeF(), Standardschrift().pointSizeF());
}

class Meldungsfenster : public ::testing::Test {
protected:
    void SetUp() override { test::Programm(); }

    // Shows a message and lets `antworten` act on the box once it is open.
    Antwort Zeigen(const std::string& titel, Schaltflächen knöpfe, std::function<void(QMessageBox&)> antworten) {
        QTimer uhr;
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            uhr.stop();
            box_ = {box->windowTitle(), box->parentWidget(), box->buttons().size()};
            antworten(*box);
        });
        uhr.start(10);
        QtMeldungsanzeige anzeige;
        return anzeige.Anzeigen("Speichern ?", titel, knöpfe, Symbol::Frage);
    }
    struct {
        QString Titel;
        QWidget* Eltern = nullptr;
        qsizetype Knöpfe = 0;
    } box_;
};

TEST_F(Meldungsfenster, BuchstabenBeantwortenUndDasFensterIstEltern) {
    Fenster fenster;
    fenster.Caption("Zinsstaffelrechner");
    fenster.Zeigen();
    struct Fall {
        Qt::Key taste;
        Schaltflächen knöpfe;
        Antwort antwort;
    };
    for (const Fall& fall : {Fall{Qt::Key_J, Schaltflächen::JaNeinAbbrechen, Antwort::Ja},
                             Fall{Qt::Key_N, Schaltflächen::JaNeinAbbrechen, Antwort::Nein},
                             Fall{Qt::Key_A, Schaltflächen::JaNeinAbbrechen, Antwort::Abbrechen},
                             Fall{Qt::Key_N, Schaltflächen::JaNein, Antwort::Nein},
                             Fall{Qt::Key_A, Schaltflächen::OKAbbrechen, Antwort::Abbrechen}}) {
        const Antwort antwort =
            Zeigen("Speichern", fall.knöpfe, [&](QMessageBox& box) { QTest::keyClick(&box, fall.taste); });
        EXPECT_EQ(antwort, fall.antwort) << static_cast<char>(fall.taste);
        EXPECT_EQ(box_.Eltern, &fenster);
        EXPECT_EQ(box_.Titel, QStringLiteral("Speichern"));
    }
}

TEST_F(Meldungsfenster, LeererTitelBleibtLeer) {
    Zeigen("", Schaltflächen::OK, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_O); });
    EXPECT_TRUE(box_.Titel.trimmed().isEmpty()) << box_.Titel.toStdString();
    EXPECT_FALSE(box_.Titel.isEmpty()) << "an empty title would show the program's name";
    EXPECT_EQ(box_.Knöpfe, 1);
}

}  // namespace
}  // namespace voru
