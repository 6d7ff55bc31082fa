#include "platform/tabelle.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/steuerelemente.h"

namespace voru {

namespace {

constexpr int kStandardSpaltenbreite = 960;  // twips

Qt::Alignment QtAusrichtung(Ausrichtung a, const std::string& text) {
    Qt::Alignment waagrecht = Qt::AlignLeft;
    Qt::Alignment senkrecht = Qt::AlignVCenter;
    switch (a) {
        case Ausrichtung::LinksOben: senkrecht = Qt::AlignTop; break;
        case Ausrichtung::LinksMitte: break;
        case Ausrichtung::LinksUnten: senkrecht = Qt::AlignBottom; break;
        case Ausrichtung::MitteOben: waagrecht = Qt::AlignHCenter; senkrecht = Qt::AlignTop; break;
        case Ausrichtung::MitteMitte: waagrecht = Qt::AlignHCenter; break;
        case Ausrichtung::MitteUnten: waagrecht = Qt::AlignHCenter; senkrecht = Qt::AlignBottom; break;
        case Ausrichtung::RechtsOben: waagrecht = Qt::AlignRight; senkrecht = Qt::AlignTop; break;
        case Ausrichtung::RechtsMitte: waagrecht = Qt::AlignRight; break;
        case Ausrichtung::RechtsUnten: waagrecht = Qt::AlignRight; senkrecht = Qt::AlignBottom; break;
        case Ausrichtung::Allgemein:
            if (IstZahl(text)) waagrecht = Qt::AlignRight;
            break;
    }
    return waagrecht | senkrecht;
}

int Textrand(const QWidget& w) { return w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1; }

// The font for a text in `platz` pixels: the given one, or for a wider text
// a smaller size that fits, down to two thirds.
QFont Passend(QFont f, const QString& text, int platz) {
    const double größe = f.pointSizeF();
    if (text.isEmpty() || größe <= 0 || QFontMetricsF(f).horizontalAdvance(text) <= platz) return f;
    for (double neu = größe - 0.25; neu >= größe * 2 / 3; neu -= 0.25) {
        f.setPointSizeF(neu);
        if (QFontMetricsF(f).horizontalAdvance(text) <= platz) break;
    }
    return f;
}

// A caption that wraps keeps a per-cent sign with the number before it
// ("3.5 %)" never leaves "%)" alone on a line).
QString ProzentGebunden(QString text) {
    for (qsizetype i = text.indexOf(u'%'); i > 0; i = text.indexOf(u'%', i + 1))
        for (qsizetype j = i - 1; j >= 0 && text[j] == u' '; --j) text[j] = QChar(0x00A0);
    return text;
}

}  // namespace

// The body of the grid: every cell that is not in the first fixed row or the
// first fixed column (those two are drawn by the headers, so they stay put).
class Tabellenmodell : public QAbstractTableModel {
public:
    explicit Tabellenmodell(Tabelle& t) : QAbstractTableModel(&t), t_(t) {}

    int Oben() const { return t_.festZeilen_ > 0 ? 1 : 0; }
    int Links() const { return t_.festSpalten_ > 0 ? 1 : 0; }

    int rowCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : t_.zeilen_ - Oben();
    }
    int columnCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : t_.spalten_ - Links();
    }

    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid()) return {};
        const int z = index.row() + Oben();
        const int s = index.column() + Links();
        switch (rolle) {
            case Qt::DisplayRole: return QString::fromStdString(Zelle(z, s));
            case Qt::TextAlignmentRole: return QVariant::fromValue(Ausrichtung(z, s));
            case Qt::BackgroundRole:
                if (z < t_.festZeilen_ || s < t_.festSpalten_) return t_.palette().button();
                if (const auto farbe = t_.CellBackColor(z, s)) return *farbe;
                return {};
            default: return {};
        }
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override {
        const int z = richtung == Qt::Horizontal ? 0 : abschnitt + Oben();
        const int s = richtung == Qt::Horizontal ? abschnitt + Links() : 0;
        if (z >= t_.zeilen_ || s >= t_.spalten_) return {};
        if (rolle == Qt::DisplayRole) return QString::fromStdString(Zelle(z, s));
        if (rolle == Qt::TextAlignmentRole) return QVariant::fromValue(Ausrichtung(z, s));
        if (rolle == Qt::BackgroundRole)
            if (const auto farbe = t_.CellBackColor(z, s)) return *farbe;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    const std::string& Zelle(int z, int s) const { return t_.Zelltext(z, s); }

    Qt::Alignment Ausrichtung(int z, int s) const {
        const auto eigene = t_.ausrichtung_[static_cast<std::size_t>(z) * t_.spalten_ + s];
        voru::Ausrichtung a;
        if (eigene >= 0)
            a = static_cast<voru::Ausrichtung>(eigene);
        else if (z < t_.festZeilen_ || s < t_.festSpalten_)
            a = voru::Ausrichtung::LinksMitte;
        else
            a = t_.spaltenAusrichtung_[s];
        return QtAusrichtung(a, Zelle(z, s));
    }

    // Tells the view that the cells from (z1, s1) to (z2, s2) changed: the
    // body part as one range, no wider. The headers paint from the model's
    // texts on every paint, so a repaint tells them enough: their
    // headerDataChanged would walk every section each time.
    void Geändert(int z1, int s1, int z2, int s2) {
        if (Stumm()) return;
        const int oben = Oben(), links = Links();
        if (z1 < oben) {
            if (s2 >= links) t_.horizontalHeader()->viewport()->update();
            if (s1 < links && t_.ecke_) t_.ecke_->update();
        }
        if (s1 < links && z2 >= oben) t_.verticalHeader()->viewport()->update();
        const int z = std::max(z1, oben), s = std::max(s1, links);
        if (z <= z2 && s <= s2) emit dataChanged(index(z - oben, s - links), index(z2 - oben, s2 - links));
    }
    void Geändert(int z, int s) { Geändert(z, s, z, s); }

    void AllesGeändert() {
        if (Stumm()) return;
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        t_.horizontalHeader()->viewport()->update();
        t_.verticalHeader()->viewport()->update();
        if (t_.ecke_) t_.ecke_->update();
    }

    // Inside a Füllung the model is being reset: no other notification.
    bool Stumm() const { return t_.füllungen_ > 0; }
    void ZurücksetzenBeginnen() {
        if (!Stumm()) beginResetModel();
    }
    void ZurücksetzenBeenden() {
        if (!Stumm()) endResetModel();
    }
    void ZeilenEinfügenBeginnen(int von, int bis) {
        if (!Stumm()) beginInsertRows({}, von, bis);
    }
    void ZeilenEinfügenBeenden() {
        if (!Stumm()) endInsertRows();
    }
    void ZeilenEntfernenBeginnen(int von, int bis) {
        if (!Stumm()) beginRemoveRows({}, von, bis);
    }
    void ZeilenEntfernenBeenden() {
        if (!Stumm()) endRemoveRows();
    }
    void FüllungBeginnen() { beginResetModel(); }
    void FüllungBeenden() { endResetModel(); }

private:
    Tabelle& t_;
};

// Draws a cell's text whole, in the font Tabelle::Zellschrift gives it.
class Zellenzeichner : public QStyledItemDelegate {
public:
    Zellenzeichner(Tabelle& t, const Tabellenmodell& m) : QStyledItemDelegate(&t), t_(t), m_(m) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideNone;
        if (!option->text.isEmpty()) option->font = t_.Zellschrift(index.row() + m_.Oben(), index.column() + m_.Links());
    }

private:
    Tabelle& t_;
    const Tabellenmodell& m_;
};

// Draws the first fixed row or column the way the grid's caption cells look:
// button-coloured, with the cell's alignment and, when word wrap is on,
// wrapped text.
class Tabellenkopf : public QHeaderView {
public:
    Tabellenkopf(Qt::Orientation richtung, Tabelle& t) : QHeaderView(richtung, &t), t_(t) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    static void ZelleMalen(QPainter& maler, const QRect& rechteck, const QString& text,
                           Qt::Alignment ausrichtung, bool umbruch, const QPalette& farben) {
        maler.save();
        maler.fillRect(rechteck, farben.button());
        maler.setPen(farben.color(QPalette::Mid));
        maler.drawLine(rechteck.topRight(), rechteck.bottomRight());
        maler.drawLine(rechteck.bottomLeft(), rechteck.bottomRight());
        maler.setPen(farben.color(QPalette::ButtonText));
        const QRect innen = rechteck.adjusted(3, 1, -3, -1);
        int flags = static_cast<int>(ausrichtung);
        QString zeigen = text;
        if (umbruch) {
            flags |= Qt::TextWordWrap;
            zeigen = ProzentGebunden(text);
        } else {
            // Text wider than the cell (a date in a narrow caption column):
            // a smaller size keeps it clear of the cell's edges; when even
            // that does not fit, its start stays in view.
            maler.setFont(Passend(maler.font(), text, innen.width()));
            if (maler.fontMetrics().horizontalAdvance(text) > innen.width())
                flags = (flags & ~static_cast<int>(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
        }
        maler.setClipRect(rechteck);
        maler.drawText(innen, flags, zeigen);
        maler.restore();
    }

    // The grid gives its caption bars fixed sizes, which the view takes
    // whatever the hint says: the hint need not measure the captions of the
    // first and last hundred rows each time the grid is laid out.
    QSize sizeHint() const override {
        const bool fest = orientation() == Qt::Vertical ? minimumWidth() == maximumWidth()
                                                        : minimumHeight() == maximumHeight();
        if (fest) return {minimumWidth(), minimumHeight()};
        return QHeaderView::sizeHint();
    }

protected:
    void paintSection(QPainter* maler, const QRect& rechteck, int abschnitt) const override {
        if (!rechteck.isValid()) return;
        const QAbstractItemModel* m = model();
        const QString text = m->headerData(abschnitt, orientation(), Qt::DisplayRole).toString();
        const auto ausrichtung =
            m->headerData(abschnitt, orientation(), Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The grid's own font: the header does not always follow it.
        maler->setFont(t_.Kopfschrift(orientation() == Qt::Horizontal));
        // A caption cell with a colour of its own (a highlighted row).
        QPalette farben = t_.palette();
        const QVariant hintergrund = m->headerData(abschnitt, orientation(), Qt::BackgroundRole);
        if (hintergrund.canConvert<QColor>()) farben.setColor(QPalette::Button, hintergrund.value<QColor>());
        ZelleMalen(*maler, rechteck, text, ausrichtung, t_.umbruch_, farben);
    }

private:
    Tabelle& t_;
};

Tabelle::Tabelle(QWidget* eltern) : QTableView(eltern) {
    texte_.assign(static_cast<std::size_t>(zeilen_) * spalten_, std::string());
    ausrichtung_.assign(texte_.size(), -1);
    spaltenAusrichtung_.assign(spalten_, Ausrichtung::Allgemein);
    spaltenbreite_.assign(spalten_, kStandardSpaltenbreite);
    zeilenhöhe_.assign(zeilen_, -1);

    modell_ = new Tabellenmodell(*this);
    kopfOben_ = new Tabellenkopf(Qt::Horizontal, *this);
    kopfLinks_ = new Tabellenkopf(Qt::Vertical, *this);
    setHorizontalHeader(kopfOben_);
    setVerticalHeader(kopfLinks_);
    setModel(modell_);
    setItemDelegate(new Zellenzeichner(*this, *modell_));
    setTextElideMode(Qt::ElideNone);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    kopfLinks_->setMinimumSectionSize(1);
    kopfOben_->setMinimumSectionSize(1);

    // The top-left caption cell is the view's corner button; draw it as a cell.
    ecke_ = findChild<QAbstractButton*>();
    if (ecke_) ecke_->installEventFilter(this);

    KopfAnpassen();
}

Tabelle::~Tabelle() = default;

bool Tabelle::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == ecke_ && ereignis->type() == QEvent::Paint) {
        QPainter maler(ecke_);
        maler.setFont(Kopfschrift(true));
        const bool da = festZeilen_ > 0 && festSpalten_ > 0;
        const QString text = da ? QString::fromStdString(Zelltext(0, 0)) : QString();
        const auto ausrichtung = da ? modell_->Ausrichtung(0, 0) : Qt::Alignment(Qt::AlignLeft);
        Tabellenkopf::ZelleMalen(maler, ecke_->rect(), text, ausrichtung, umbruch_, palette());
        return true;
    }
    return QTableView::eventFilter(objekt, ereignis);
}

int Tabelle::Textbreite(int spalte) const {
    if (spalte < 0 || spalte >= spalten_) return 0;
    return std::max(0, Twips(spaltenbreite_[static_cast<std::size_t>(spalte)]) - 2 * Textrand(*this));
}

QFont Tabelle::Zellschrift(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen_ || spalte < 0 || spalte >= spalten_) return font();
    // A row its source has not written yet reads as written: writing it
    // changes no text that could be seen.
    return Passend(font(), QString::fromStdString(const_cast<Tabelle*>(this)->Zelltext(zeile, spalte)),
                   Textbreite(spalte));
}

const std::string& Tabelle::Zelltext(int zeile, int spalte) {
    Liefern(zeile);
    return texte_[static_cast<std::size_t>(zeile) * spalten_ + spalte];
}

void Tabelle::ZeileLiefern(int zeile) {
    char& offen = offen_[static_cast<std::size_t>(zeile - quelleVon_)];
    if (!offen) return;
    offen = 0;
    const std::span<std::string> zellen(texte_.data() + static_cast<std::size_t>(zeile) * spalten_,
                                        static_cast<std::size_t>(spalten_));
    if (--offene_ > 0) {
        quelle_(zeile, zellen);
        return;
    }
    // The last open row: the source goes once it has written it.
    const Zeilenquelle quelle = std::move(quelle_);
    QuelleLösen();
    quelle(zeile, zellen);
}

void Tabelle::QuelleLösen() {
    quelle_ = nullptr;
    offen_.clear();
    offene_ = 0;
    quelleVon_ = 0;
    quelleBis_ = -1;
}

void Tabelle::AlleLiefern() {
    for (int z = quelleVon_; offene_ > 0 && z <= quelleBis_; ++z) Liefern(z);
}

void Tabelle::ZeilenNachliefern(int von, int bis, Zeilenquelle quelle) {
    von = std::max(von, 0);
    bis = std::min(bis, zeilen_ - 1);
    for (int z = quelleVon_; offene_ > 0 && z <= quelleBis_; ++z)
        if (z < von || z > bis) Liefern(z);
    QuelleLösen();
    if (von > bis || !quelle) return;
    quelle_ = std::move(quelle);
    quelleVon_ = von;
    quelleBis_ = bis;
    offen_.assign(static_cast<std::size_t>(bis - von + 1), 1);
    offene_ = bis - von + 1;
    modell_->Geändert(von, 0, bis, spalten_ - 1);
}

int Tabelle::StandardZeilenhöhe() const { return fontMetrics().height() + 4; }

void Tabelle::Prüfen(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen_ || spalte < 0 || spalte >= spalten_)
        Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Zeilen- oder Spaltenwert");
}

Tabelle::Füllung::Füllung(Tabelle& t) : t_(t) {
    if (t_.füllungen_++ == 0) t_.modell_->FüllungBeginnen();
}

Tabelle::Füllung::~Füllung() {
    if (--t_.füllungen_ > 0) return;
    t_.modell_->FüllungBeenden();
    // The reset gave every section its default size again.
    t_.KopfAnpassen();
    if (t_.ecke_) t_.ecke_->update();
}

// Sizes of the fixed caption row and column and of every column, from twips.
void Tabelle::KopfAnpassen() {
    if (füllungen_ > 0) return;  // the Füllung's end sizes them
    const int oben = modell_->Oben(), links = modell_->Links();
    if (oben) {
        const int h = zeilenhöhe_[0] >= 0 ? Twips(zeilenhöhe_[0]) : StandardZeilenhöhe();
        kopfOben_->setFixedHeight(std::max(1, h));
        kopfOben_->show();
    } else {
        kopfOben_->hide();
    }
    if (links) {
        kopfLinks_->setFixedWidth(std::max(1, Twips(spaltenbreite_[0])));
        kopfLinks_->show();
    } else {
        kopfLinks_->hide();
    }
    kopfLinks_->setDefaultSectionSize(StandardZeilenhöhe());
    // With the headers' updates off: a header that updates finds the position
    // of every section anew after each resize, so sizing all of them cost the
    // square of their count.
    const bool obenAn = kopfOben_->updatesEnabled(), linksAn = kopfLinks_->updatesEnabled();
    kopfOben_->setUpdatesEnabled(false);
    kopfLinks_->setUpdatesEnabled(false);
    for (int s = links; s < spalten_; ++s) kopfOben_->resizeSection(s - links, Twips(spaltenbreite_[s]));
    for (int z = oben; z < zeilen_; ++z)
        if (zeilenhöhe_[z] >= 0) kopfLinks_->resizeSection(z - oben, Twips(zeilenhöhe_[z]));
    kopfOben_->setUpdatesEnabled(obenAn);
    kopfLinks_->setUpdatesEnabled(linksAn);
}

void Tabelle::Position(int links, int oben, int breite, int höhe) {
    intern::Position(*this, links, oben, breite, höhe);
}

void Tabelle::Width(int twips) { resize(Twips(twips), height()); }
int Tabelle::Width() const { return width() * 15; }
void Tabelle::Height(int twips) { resize(width(), Twips(twips)); }

void Tabelle::Rows(int anzahl) {
    anzahl = std::max(anzahl, festZeilen_);
    if (anzahl == zeilen_) return;
    const int oben = modell_->Oben();
    const std::size_t neu = static_cast<std::size_t>(anzahl) * spalten_;
    if (anzahl > zeilen_) {
        modell_->ZeilenEinfügenBeginnen(zeilen_ - oben, anzahl - oben - 1);
        texte_.resize(neu);
        ausrichtung_.resize(neu, -1);
        zeilenhöhe_.resize(anzahl, -1);
        zeilen_ = anzahl;
        modell_->ZeilenEinfügenBeenden();
    } else {
        // Rows that go need no texts: the source's range ends with the grid.
        for (int z = std::max(anzahl, quelleVon_); offene_ > 0 && z <= quelleBis_; ++z)
            offene_ -= offen_[static_cast<std::size_t>(z - quelleVon_)];
        if (offene_ == 0) {
            QuelleLösen();
        } else if (quelleBis_ >= anzahl) {
            quelleBis_ = anzahl - 1;
            offen_.resize(static_cast<std::size_t>(quelleBis_ - quelleVon_ + 1));
        }
        modell_->ZeilenEntfernenBeginnen(anzahl - oben, zeilen_ - oben - 1);
        texte_.resize(neu);
        ausrichtung_.resize(neu);
        zeilenhöhe_.resize(anzahl);
        zeilen_ = anzahl;
        modell_->ZeilenEntfernenBeenden();
    }
    zeile_ = std::min(zeile_, zeilen_ - 1);
    zeileSel_ = std::min(zeileSel_, zeilen_ - 1);
}
int Tabelle::Rows() const { return zeilen_; }

void Tabelle::Cols(int anzahl) {
    anzahl = std::max({anzahl, festSpalten_, 1});
    if (anzahl == spalten_) return;
    // The source writes rows of the columns it was given.
    AlleLiefern();
    modell_->ZurücksetzenBeginnen();
    std::vector<std::string> texte(static_cast<std::size_t>(zeilen_) * anzahl);
    std::vector<std::int8_t> ausrichtung(texte.size(), -1);
    const int gemeinsam = std::min(anzahl, spalten_);
    for (int z = 0; z < zeilen_; ++z)
        for (int s = 0; s < gemeinsam; ++s) {
            const std::size_t alt = static_cast<std::size_t>(z) * spalten_ + s;
            const std::size_t neu = static_cast<std::size_t>(z) * anzahl + s;
            texte[neu] = std::move(texte_[alt]);
            ausrichtung[neu] = ausrichtung_[alt];
        }
    texte_ = std::move(texte);
    ausrichtung_ = std::move(ausrichtung);
    spaltenAusrichtung_.resize(anzahl, Ausrichtung::Allgemein);
    spaltenbreite_.resize(anzahl, kStandardSpaltenbreite);
    spalten_ = anzahl;
    spalte_ = std::min(spalte_, spalten_ - 1);
    spalteSel_ = std::min(spalteSel_, spalten_ - 1);
    modell_->ZurücksetzenBeenden();
    KopfAnpassen();
}
int Tabelle::Cols() const { return spalten_; }

void Tabelle::FixedRows(int anzahl) {
    anzahl = std::clamp(anzahl, 0, zeilen_);
    if (anzahl == festZeilen_) return;
    modell_->ZurücksetzenBeginnen();
    festZeilen_ = anzahl;
    modell_->ZurücksetzenBeenden();
    KopfAnpassen();
}
int Tabelle::FixedRows() const { return festZeilen_; }

void Tabelle::FixedCols(int anzahl) {
    anzahl = std::clamp(anzahl, 0, spalten_);
    if (anzahl == festSpalten_) return;
    modell_->ZurücksetzenBeginnen();
    festSpalten_ = anzahl;
    modell_->ZurücksetzenBeenden();
    KopfAnpassen();
}
int Tabelle::FixedCols() const { return festSpalten_; }

std::string Tabelle::TextMatrix(int zeile, int spalte) const {
    Prüfen(zeile, spalte);
    return modell_->Zelle(zeile, spalte);
}

void Tabelle::TextMatrix(int zeile, int spalte, const std::string& text) {
    if (zeile < 0 || zeile >= zeilen_ || spalte < 0 || spalte >= spalten_) Prüfen(zeile, spalte);
    Liefern(zeile);  // the row's other cells keep what the source gives them
    auto& zelle = texte_[static_cast<std::size_t>(zeile) * spalten_ + spalte];
    // Inside a Füllung the view learns of every cell at its end.
    if (füllungen_ > 0) {
        zelle = text;
        return;
    }
    if (zelle == text) return;
    zelle = text;
    modell_->Geändert(zeile, spalte);
}

void Tabelle::Text(const std::string& text) { TextMatrix(zeile_, spalte_, text); }

// Sizes only this column: laying out every section per call made a grid of
// many columns cost the square of their count.
void Tabelle::ColWidth(int spalte, int twips) {
    Prüfen(0, spalte);
    spaltenbreite_[spalte] = std::max(0, twips);
    if (füllungen_ > 0) return;  // the Füllung's end sizes them
    const int links = modell_->Links();
    if (spalte < links)
        kopfLinks_->setFixedWidth(std::max(1, Twips(spaltenbreite_[spalte])));
    else
        kopfOben_->resizeSection(spalte - links, Twips(spaltenbreite_[spalte]));
}
int Tabelle::ColWidth(int spalte) const {
    Prüfen(0, spalte);
    return spaltenbreite_[spalte];
}

void Tabelle::RowHeight(int zeile, int twips) {
    Prüfen(zeile, 0);
    zeilenhöhe_[zeile] = std::max(0, twips);
    const int oben = modell_->Oben();
    if (zeile < oben)
        KopfAnpassen();
    else if (füllungen_ == 0)
        kopfLinks_->resizeSection(zeile - oben, Twips(zeilenhöhe_[zeile]));
}
int Tabelle::RowHeight(int zeile) const {
    Prüfen(zeile, 0);
    return zeilenhöhe_[zeile] >= 0 ? zeilenhöhe_[zeile] : StandardZeilenhöhe() * 15;
}

void Tabelle::WordWrap(bool umbrechen) {
    umbruch_ = umbrechen;
    setWordWrap(umbrechen);
    kopfOben_->viewport()->update();
    kopfLinks_->viewport()->update();
    if (ecke_) ecke_->update();
}

void Tabelle::ColAlignment(int spalte, Ausrichtung a) {
    Prüfen(0, spalte);
    spaltenAusrichtung_[spalte] = a;
    modell_->AllesGeändert();
}
Ausrichtung Tabelle::ColAlignment(int spalte) const {
    Prüfen(0, spalte);
    return spaltenAusrichtung_[spalte];
}

void Tabelle::CellAlignment(Ausrichtung a) {
    int z1 = zeile_, z2 = zeile_, s1 = spalte_, s2 = spalte_;
    if (füllart_ == Füllart::Wiederholen) {
        z1 = std::min(zeile_, zeileSel_);
        z2 = std::max(zeile_, zeileSel_);
        s1 = std::min(spalte_, spalteSel_);
        s2 = std::max(spalte_, spalteSel_);
    }
    for (int z = z1; z <= z2; ++z)
        for (int s = s1; s <= s2; ++s)
            ausrichtung_[static_cast<std::size_t>(z) * spalten_ + s] = static_cast<std::int8_t>(a);
    modell_->Geändert(z1, s1, z2, s2);
}

void Tabelle::CellBackColor(int rot, int grün, int blau) {
    int z1 = zeile_, z2 = zeile_, s1 = spalte_, s2 = spalte_;
    if (füllart_ == Füllart::Wiederholen) {
        z1 = std::min(zeile_, zeileSel_);
        z2 = std::max(zeile_, zeileSel_);
        s1 = std::min(spalte_, spalteSel_);
        s2 = std::max(spalte_, spalteSel_);
    }
    for (int z = z1; z <= z2; ++z)
        for (int s = s1; s <= s2; ++s) hintergrund_[{z, s}] = QColor(rot, grün, blau);
    modell_->Geändert(z1, s1, z2, s2);
}

std::optional<QColor> Tabelle::CellBackColor(int zeile, int spalte) const {
    if (zeile >= zeilen_ || spalte >= spalten_) return std::nullopt;
    const auto it = hintergrund_.find({zeile, spalte});
    if (it == hintergrund_.end()) return std::nullopt;
    return it->second;
}

Ausrichtung Tabelle::CellAlignment() const {
    const auto eigene = ausrichtung_[static_cast<std::size_t>(zeile_) * spalten_ + spalte_];
    if (eigene >= 0) return static_cast<Ausrichtung>(eigene);
    if (zeile_ < festZeilen_ || spalte_ < festSpalten_) return Ausrichtung::LinksMitte;
    return spaltenAusrichtung_[spalte_];
}

void Tabelle::Row(int zeile) {
    Prüfen(zeile, 0);
    zeile_ = zeileSel_ = zeile;
}
void Tabelle::Col(int spalte) {
    Prüfen(0, spalte);
    spalte_ = spalteSel_ = spalte;
}
void Tabelle::RowSel(int zeile) {
    Prüfen(zeile, 0);
    zeileSel_ = zeile;
}
void Tabelle::ColSel(int spalte) {
    Prüfen(0, spalte);
    spalteSel_ = spalte;
}

// At the end of its range a view that scrolls by rows sets its last row on
// the bottom edge, which leaves the top row half under the caption row. The
// top row is shown whole instead; the last row still fits, with room below.
void Tabelle::ObersteZeileGanz() {
    const QScrollBar* leiste = verticalScrollBar();
    if (verticalScrollMode() != QAbstractItemView::ScrollPerItem || leiste->maximum() <= 0 ||
        leiste->value() != leiste->maximum())
        return;
    QHeaderView* kopf = verticalHeader();
    const int oben = kopf->sectionPosition(kopf->logicalIndex(leiste->value()));
    if (kopf->offset() == oben) return;
    kopf->setOffset(oben);
    viewport()->update();
}

void Tabelle::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    ObersteZeileGanz();
}

void Tabelle::updateGeometries() {
    QTableView::updateGeometries();
    ObersteZeileGanz();
}

void Tabelle::TopRow(int zeile) {
    Prüfen(zeile, 0);
    updateGeometries();
    QScrollBar* leiste = verticalScrollBar();
    leiste->setValue(std::clamp(zeile - modell_->Oben(), leiste->minimum(), leiste->maximum()));
}

int Tabelle::TopRow() const { return verticalScrollBar()->value() + modell_->Oben(); }

QFont Tabelle::Kopfschrift(bool kopfzeile) const {
    QFont schrift = font();
    if (kopfzeile && kopfFett_) schrift.setBold(true);
    return schrift;
}

void Tabelle::KopfzeileFett(bool fett) {
    kopfFett_ = fett;
    kopfOben_->viewport()->update();
    if (ecke_) ecke_->update();
}

void Tabelle::Clear() {
    QuelleLösen();
    std::fill(texte_.begin(), texte_.end(), std::string());
    std::fill(ausrichtung_.begin(), ausrichtung_.end(), std::int8_t{-1});
    hintergrund_.clear();
    modell_->AllesGeändert();
}

}  // namespace voru
