// The preview pane of the report component.

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <list>

#include "platform/bericht.h"

namespace voru {
namespace {
// Shows the report's pages one below another in a scrolling pane and keeps the scroll position and
// the current page in step. Document changes and resizes only mark the page positions as stale;
// the next paint or page change has Vermessen work them out again. Painting then draws the visible
// pages from a small store of rendered images. Scrolling picks the current page and a page change
// moves the scroll bar, so the flag ausBildlauf keeps one from setting off the other.
constexpr int Abstand = 12;              // grey space around the pages, in pixels
constexpr std::size_t Vorrat = 8;        // page images kept
}  // namespace

struct Berichtsvorschau::Ansicht {
    std::vector<int> oben;  // top of each page in the pane's content, pixels
    std::vector<QSize> größe;
    int gesamtBreite = 0;
    int gesamtHöhe = 0;
    bool veraltet = true;
    unsigned stand = ~0u;
    double maßstab = 0;
    // Asks the next Vermessen to scroll to the very top; this takes precedence over returning to
    // the current page.
    bool nachOben = false;
    // Set while this class itself moves the scroll bars or changes the page; scrollContentsBy and
    // AktuelleSeiteGeändert then leave the current page and the scroll position alone.
    bool ausBildlauf = false;
    struct Bild {
        int seite;
        unsigned stand;
        double maßstab;
        QImage bild;
    };
    // Most recently used first, so the image to drop is at the back.
    std::list<Bild> bilder;
};

Berichtsvorschau::Berichtsvorschau(QWidget* eltern) : QAbstractScrollArea(eltern), a_(std::make_unique<Ansicht>()) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

Berichtsvorschau::~Berichtsvorschau() = default;

// Logical pixels per twip: at 100 % zoom and 96 dpi this is 1/15, so 1440 twips become 96 pixels.
double Berichtsvorschau::Maßstab() const { return Zoom() / 100.0 * logicalDpiX() / 1440.0; }

void Berichtsvorschau::Vermessen() {
    const double m = Maßstab();
    const bool neuerMaßstab = std::abs(m - a_->maßstab) > 1e-9;
    a_->oben.clear();
    a_->größe.clear();
    int y = Abstand, breite = 0;
    for (int s = 1; s <= Seitenanzahl(); ++s) {
        const Seitenformat f = Seite(s);
        const QSize g(std::max(1, static_cast<int>(std::lround(f.Breite() * m))),
                      std::max(1, static_cast<int>(std::lround(f.Höhe() * m))));
        // With pages 1056 pixels high the tops are 12, 1080, 2148, and so on; the last gap stays
        // in the total height.
        a_->oben.push_back(y);
        a_->größe.push_back(g);
        y += g.height() + Abstand;
        breite = std::max(breite, g.width());
    }
    a_->gesamtHöhe = y;
    a_->gesamtBreite = breite + 2 * Abstand;
    a_->stand = Stand();
    a_->maßstab = m;
    a_->veraltet = false;

    const QSize platz = viewport()->size();
    a_->ausBildlauf = true;
    verticalScrollBar()->setRange(0, std::max(0, a_->gesamtHöhe - platz.height()));
    verticalScrollBar()->setPageStep(std::max(1, platz.height()));
    horizontalScrollBar()->setRange(0, std::max(0, a_->gesamtBreite - platz.width()));
    horizontalScrollBar()->setPageStep(std::max(1, platz.width()));
    if (a_->nachOben) {
        verticalScrollBar()->setValue(0);
        a_->nachOben = false;
    } else if (neuerMaßstab && !a_->oben.empty()) {
        // The old scroll value counts pixels of the previous scale, so the view goes back to the
        // top of the current page.
        verticalScrollBar()->setValue(a_->oben[static_cast<std::size_t>(AktuelleSeite() - 1)] - Abstand);
    }
    a_->ausBildlauf = false;
}

int Berichtsvorschau::SeiteBeiY(int y) const {
    if (a_->oben.empty()) return 1;
    // Counts the tops at or above y: with tops 12 and 1080, y = 500 gives page 1 and y = 1080 page
    // 2. The gap below a page belongs to that page, and y = 5 is raised from 0 to 1.
    const auto it = std::upper_bound(a_->oben.begin(), a_->oben.end(), y);
    return std::max(1, static_cast<int>(it - a_->oben.begin()));
}

void Berichtsvorschau::SeiteZeigen(int seite) { Bericht::AktuelleSeite(seite); }

void Berichtsvorschau::DokumentGeändert() {
    if (ImDokument() && Seitenanzahl() <= 1) a_->nachOben = true;
    a_->veraltet = true;
    viewport()->update();
}

void Berichtsvorschau::AktuelleSeiteGeändert() {
    if (a_->ausBildlauf) return;
    // Must come before the flag is set below, because Vermessen clears it on leaving.
    if (a_->veraltet || a_->stand != Stand()) Vermessen();
    const int seite = AktuelleSeite();
    if (seite >= 1 && seite <= static_cast<int>(a_->oben.size())) {
        // The bar stops at its maximum, so a short last page may not reach the middle of the view;
        // without the flag scrollContentsBy would then choose another page.
        a_->ausBildlauf = true;
        verticalScrollBar()->setValue(a_->oben[static_cast<std::size_t>(seite - 1)] - Abstand);
        a_->ausBildlauf = false;
    }
    viewport()->update();
    emit SeiteGewechselt(seite);
}

void Berichtsvorschau::scrollContentsBy(int, int) {
    viewport()->update();
    if (a_->ausBildlauf) return;
    // The page at the middle of the view becomes the current one.
    const int seite = SeiteBeiY(verticalScrollBar()->value() + viewport()->height() / 2);
    if (seite != AktuelleSeite()) {
        a_->ausBildlauf = true;
        Bericht::AktuelleSeite(seite);
        a_->ausBildlauf = false;
        emit SeiteGewechselt(seite);
    }
}

void Berichtsvorschau::resizeEvent(QResizeEvent* ereignis) {
    QAbstractScrollArea::resizeEvent(ereignis);
    a_->veraltet = true;
}

void Berichtsvorschau::keyPressEvent(QKeyEvent* ereignis) {
    switch (ereignis->key()) {
        case Qt::Key_PageDown: SeiteZeigen(AktuelleSeite() + 1); return;
        case Qt::Key_PageUp: SeiteZeigen(AktuelleSeite() - 1); return;
        case Qt::Key_Home: SeiteZeigen(1); return;
        case Qt::Key_End: SeiteZeigen(Seitenanzahl()); return;
        default: QAbstractScrollArea::keyPressEvent(ereignis);
    }
}

void Berichtsvorschau::paintEvent(QPaintEvent*) {
    // Measuring can move the scroll bars, so their values are read only afterwards.
    if (a_->veraltet || a_->stand != Stand() || std::abs(a_->maßstab - Maßstab()) > 1e-9) Vermessen();
    QPainter maler(viewport());
    maler.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const QSize platz = viewport()->size();
    const double dpr = viewport()->devicePixelRatioF();
    for (int s = std::max(1, SeiteBeiY(dy)); s <= static_cast<int>(a_->oben.size()); ++s) {
        const int y = a_->oben[static_cast<std::size_t>(s - 1)] - dy;
        if (y > platz.height()) break;
        const QSize g = a_->größe[static_cast<std::size_t>(s - 1)];
        if (y + g.height() <= 0) continue;  // ends right above the view
        // Content that fits is centred in the pane; otherwise each page is centred on the widest
        // one and shifted by the scroll value.
        const int x = a_->gesamtBreite <= platz.width() ? (platz.width() - g.width()) / 2
                                                       : Abstand - dx + (a_->gesamtBreite - 2 * Abstand - g.width()) / 2;
        auto it = std::find_if(a_->bilder.begin(), a_->bilder.end(), [&](const Ansicht::Bild& b) {
            return b.seite == s && b.stand == a_->stand && std::abs(b.maßstab - a_->maßstab) < 1e-9;
        });
        if (it == a_->bilder.end()) {
            // Rendered in device pixels: scale 1/15 with a pixel ratio of 2 gives 192 dpi.
            QImage bild = Seitenbild(s, a_->maßstab * 1440.0 * dpr);
            bild.setDevicePixelRatio(dpr);
            a_->bilder.push_front({s, a_->stand, a_->maßstab, std::move(bild)});
            if (a_->bilder.size() > Vorrat) a_->bilder.pop_back();
            it = a_->bilder.begin();
        } else if (it != a_->bilder.begin()) {
            a_->bilder.splice(a_->bilder.begin(), a_->bilder, it);
            it = a_->bilder.begin();
        }
        const QRect ziel(x, y, g.width(), g.height());
        maler.fillRect(ziel.translated(3, 3), QColor(64, 64, 64));
        maler.drawImage(ziel, it->bild);
        maler.setPen(QColor(32, 32, 32));
        // A one-pixel outline reaches one pixel past its rectangle at the right and bottom, hence
        // the smaller size.
        maler.drawRect(ziel.adjusted(0, 0, -1, -1));
    }
}

}  // namespace voru
