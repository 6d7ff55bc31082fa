#include "frame/form34.h"

#include <QApplication>
#include <QClipboard>
#include <QTextDocument>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "platform/anwendung.h"
#include "platform/desktop.h"
#include "platform/dialoge.h"

namespace voru {

const char* const kZwischenablageText =
    "Sofern Sie über Word verfügen, können Sie über die Auswahl <Word> die Ergebnisse direkt in Word "
    "überleiten. Sofern Sie nicht über Word verfügen: Rufen Sie Ihre Textverarbeitung auf und wählen "
    "Sie Bearbeiten / Einfügen. Anschließend markieren Sie den gesamten Text in Ihrer Textverarbeitung "
    "und wählen als Schriftart Courier-New. So erhalten Sie einen ausgerichteten, formatierten Text.";

namespace {

// The report file as a text: every line followed by a line end. A line ends
// at CR LF (a lone CR or LF is taken as a line end too).
std::string Zeilenweise(const std::string& bytes) {
    std::string text;
    std::string zeile;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            text += AusWindows1252(zeile);
            text += '\n';
            zeile.clear();
        } else {
            zeile += c;
        }
    }
    if (!zeile.empty()) text += AusWindows1252(zeile) + '\n';
    return text;
}

}  // namespace

Form34::Form34()
    : R(this),
      Command2(this, "Schriften"),
      Command1(this, "Ende"),
      Drucken(this, "Drucken"),
      Wordaufruf(this, "Word "),
      Zwischenablage(this, "Zwischenablage") {
    Caption("Drucken");
    HelpContextID(1);
    ClientGröße(Twips(12195), Twips(8340));
    R.Position(8, 0, 798, 529);
    Command2.Position(464, 528, 57, 25);
    Command1.Position(520, 528, 57, 25);
    Drucken.Position(576, 528, 57, 25);
    Wordaufruf.Position(632, 528, 65, 25);
    Zwischenablage.Position(696, 528, 105, 25);
    QWidget::setTabOrder(&R, &Command2);
    QWidget::setTabOrder(&Command2, &Command1);
    QWidget::setTabOrder(&Command1, &Drucken);
    QWidget::setTabOrder(&Drucken, &Wordaufruf);
    QWidget::setTabOrder(&Wordaufruf, &Zwischenablage);

    QObject::connect(&Command2, &Schaltfläche::Click, &Command2, [this] { Command2_Click(); });
    QObject::connect(&Command1, &Schaltfläche::Click, &Command1, [this] { Command1_Click(); });
    QObject::connect(&Drucken, &Schaltfläche::Click, &Drucken, [this] { Drucken_Click(); });
    QObject::connect(&Wordaufruf, &Schaltfläche::Click, &Wordaufruf, [this] { Wordaufruf_Click(); });
    QObject::connect(&Zwischenablage, &Schaltfläche::Click, &Zwischenablage, [this] { Zwischenablage_Click(); });
}

void Form34::Form_Load() {
    NachLinksOben();
    try {
        Anwendung::DatenordnerBetretenOderFehler();
        // The icon is only decoration: a missing one must not keep the report from showing.
        try {
            IconLaden(Symboldatei);
        } catch (const Laufzeitfehler&) {
        }
        RTFladen();
    } catch (const std::exception& e) {
        Fehlerfalle(e);
        MauszeigerSetzen(Mauszeiger::Normal);
    }
    geladenUndUngezeigt_ = true;
}

void Form34::Form_Zeigen() {
    // The first showing follows the load, which has read the file already;
    // every later one shows the report written just before.
    if (geladenUndUngezeigt_) {
        geladenUndUngezeigt_ = false;
        return;
    }
    try {
        RTFladen();
    } catch (const std::exception& e) {
        Fehlerfalle(e);
        MauszeigerSetzen(Mauszeiger::Normal);
    }
}

void Form34::RTFladen() {
    schriftGewählt_ = false;
    R.clear();
    R.SelFontName("Courier New");
    R.SelFontSize(8);
    R.SelBold(false);
    R.SelUnderline(false);
    std::ifstream datei("RTF2.RTF", std::ios::binary);
    // The calculator has just written the file: a missing or unreadable one is
    // a failure of the machine, said with its reason.
    if (!datei) Systemfehler(Dateivorgang("RTF2.RTF", "gelesen"), errno ? errno : ENOENT);
    const std::string bytes((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    if (datei.bad()) Systemfehler(Dateivorgang("RTF2.RTF", "gelesen"), errno ? errno : EIO);
    R.Anhängen(Zeilenweise(bytes));
    R.SelStart(0);
}

void Form34::Formatieren(const std::string& name, double größe, bool fett, bool kursiv) {
    R.AllesMarkieren();
    R.SelFontName(name);
    R.SelFontSize(größe);
    R.SelBold(fett);
    R.SelItalic(kursiv);
}

void Form34::Drucken_Click() {
    // A cancelled dialog ends printing without a word; a print that did not
    // happen is said, titled as every failed print of the program.
    try {
        Druckwahl wahl;
        if (!Dialoge().DruckerWählen(wahl)) return;
        if (!schriftGewählt_ && R.SelLength() > 0) {
            R.SelFontName("Courier New");
            R.SelFontSize(8);
        }
        const auto dokument = R.Druckdokument();
        for (int kopie = 0; kopie < wahl.Kopien; ++kopie) AktuellerTextdrucker().Drucken(*dokument, wahl);
    } catch (const std::exception& e) {
        MauszeigerSetzen(Mauszeiger::Normal);
        Meldung(std::string("Der Text konnte nicht gedruckt werden.\n") + e.what(), "Drucken", Schaltflächen::OK,
                Symbol::Ausruf);
    }
}

void Form34::Command2_Click() {
    schriftGewählt_ = true;
    Schriftwahl wahl{"Courier new", 8, dialogFett_, dialogKursiv_};
    // Cancelling leaves the preset, which is then applied the same way.
    Dialoge().SchriftWählen(wahl);
    dialogFett_ = wahl.Fett;
    dialogKursiv_ = wahl.Kursiv;
    Formatieren(wahl.Name, wahl.Größe, wahl.Fett, wahl.Kursiv);
}

void Form34::Wordaufruf_Click() {
    try {
        AnTextverarbeitung(R.Text());
        R.AllesMarkieren();
        R.SelFontName("Courier New");
        R.SelFontSize(8);
    } catch (const std::exception& e) {
        // No word processor is said in its own words, not as an input error.
        Fehlerfalle(e);
    }
}

void Form34::Zwischenablage_Click() {
    Meldung(kZwischenablageText, "OK", Schaltflächen::OK);
    QClipboard* ablage = QApplication::clipboard();
    ablage->clear();
    R.AllesMarkieren();
    ablage->setText(QString::fromStdString(R.Text()));
    R.SelStart(0);
}

void Form34::Command1_Click() { Entladen(); }

}  // namespace voru
