/*
 * Reads the help file into topics ordered by context number and shows them in a single window, a
 * list of titles beside the text. Every HilfeZeigen() reads the file anew, refills the list and
 * then picks the topic; a choice in the list ends in the same ThemaZeigen(). Signals of the list
 * are blocked while code changes it, so only the user's choice comes back through the connection.
 */
#include "platform/hilfe.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>
#include <fstream>
#include <sstream>

#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "platform/anwendung.h"
#include "platform/fenster.h"

namespace voru {

const char* const kHilfedateiFehltText = "Die Hilfedatei voru.hlp wurde nicht gefunden.";

namespace {

// The file is read in binary mode, so a line ending in CR LF still carries its CR after getline.
std::string OhneZeilenende(std::string zeile) {
    while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == '\n')) zeile.pop_back();
    return zeile;
}

// Empty lines separate paragraphs and single line breaks become spaces: "a\nb\n\nc" gives the
// paragraphs "a b" and "c". Title and text are escaped, so markup in the help file shows as plain
// characters.
QString AlsHtml(const Hilfethema& thema) {
    QString html = "<h2>" + QString::fromStdString(thema.Titel).toHtmlEscaped() + "</h2>";
    const QStringList absätze = QString::fromStdString(thema.Text).split(QStringLiteral("\n\n"));
    for (const QString& absatz : absätze) {
        const QString t = absatz.trimmed();
        if (!t.isEmpty()) html += "<p>" + t.toHtmlEscaped().replace('\n', ' ') + "</p>";
    }
    return html;
}

// The help window: the topics on the left, the chosen one on the right.
class Hilfefenster : public Fenster {
public:
    Hilfefenster() {
        Caption("Hilfe");
        resize(700, 480);
        auto* anordnung = new QHBoxLayout(this);
        liste_ = new QListWidget(this);
        liste_->setMaximumWidth(220);
        text_ = new QTextBrowser(this);
        anordnung->addWidget(liste_);
        anordnung->addWidget(text_, 1);
        QObject::connect(liste_, &QListWidget::currentRowChanged, liste_, [this](int zeile) {
            if (zeile >= 0) ThemaZeigen(liste_->item(zeile)->data(Qt::UserRole).toInt());
        });
        EscapeSchließt();
    }

    bool Laden(const std::string& datei) {
        themen_ = HilfeLesen(datei);
        liste_->blockSignals(true);
        liste_->clear();
        for (const auto& [kontext, thema] : themen_) {
            auto* eintrag = new QListWidgetItem(QString::fromStdString(thema.Titel), liste_);
            eintrag->setData(Qt::UserRole, kontext);
        }
        liste_->blockSignals(false);
        return !themen_.empty();
    }

    void ThemaZeigen(int kontext) {
        // An unknown context opens the start page (or the first topic).
        auto it = themen_.find(kontext);
        // With topics 10 and 20 and no start page, context 15 opens topic 10, the lowest key of
        // the ordered map.
        if (it == themen_.end()) it = themen_.find(0);
        if (it == themen_.end()) it = themen_.begin();
        if (it == themen_.end()) return;
        kontext_ = it->first;
        text_->setHtml(AlsHtml(it->second));
        // Marking the row would otherwise call this method again through currentRowChanged.
        liste_->blockSignals(true);
        for (int i = 0; i < liste_->count(); ++i)
            if (liste_->item(i)->data(Qt::UserRole).toInt() == kontext_) liste_->setCurrentRow(i);
        liste_->blockSignals(false);
    }

    int Kontext() const { return kontext_; }

private:
    std::map<int, Hilfethema> themen_;
    QListWidget* liste_;
    QTextBrowser* text_;
    int kontext_ = -1;
};

}  // namespace

std::map<int, Hilfethema> HilfeLesen(const std::string& datei) {
    std::map<int, Hilfethema> themen;
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return themen;
    std::string zeile;
    Hilfethema* aktuell = nullptr;
    while (std::getline(ein, zeile)) {
        zeile = OhneZeilenende(zeile);
        // "@@ 10 Drucken" gives context 10 and title "Drucken": the number is read first, then the
        // blanks are skipped and the rest of the line is taken.
        if (zeile.rfind("@@", 0) == 0) {
            std::istringstream kopf(zeile.substr(2));
            long kontext = -1;
            // The range is checked before the cast to int. Negative numbers are refused too, as -1
            // stands for a closed help window.
            if (!(kopf >> kontext) || kontext < 0 || kontext > 2147483647L) {
                aktuell = nullptr;  // a malformed heading: its text is skipped
                continue;
            }
            std::string titel;
            std::getline(kopf >> std::ws, titel);
            // A context that occurs twice keeps only the later topic. The pointer stays valid
            // while more topics are added, because a std::map does not move its elements.
            aktuell = &themen[static_cast<int>(kontext)];
            *aktuell = Hilfethema{titel, {}};
            continue;
        }
        // Drops whatever precedes the first heading, remarks included.
        if (!aktuell) continue;
        aktuell->Text += zeile;
        aktuell->Text += '\n';
    }
    return themen;
}

void HilfeZeigen(int Kontext) {
    auto& fenster = Fenster::Instanz<Hilfefenster>();
    if (!fenster.Laden(Anwendung::Hilfedatei())) {
        // Unloaded before the message, so no empty help window stays registered; the next call
        // creates a new one.
        fenster.Entladen();
        Meldung(kHilfedateiFehltText, "Hilfe", Schaltflächen::OK, Symbol::Ausruf);
        return;
    }
    fenster.ThemaZeigen(Kontext);
    // The program's icon, as its other windows carry it; only decoration.
    try {
        if (!Symboldatei.empty()) fenster.IconLaden(Symboldatei);
    } catch (const Laufzeitfehler&) {
    }
    fenster.NachVorn();
}

int AngezeigterHilfekontext() {
    // Vorhanden, unlike Instanz, creates nothing, so asking for the context does not load the help
    // window.
    const auto* fenster = Fenster::Vorhanden<Hilfefenster>();
    return fenster && fenster->isVisible() ? fenster->Kontext() : -1;
}

}  // namespace voru
