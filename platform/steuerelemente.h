#pragma once
// The simple controls of the windows: button, label, frame. Thin wrappers that
// offer what the windows call on them (caption, position and size in pixels,
// enabled, visible, font, colours) and a Click signal; everything else stays
// Qt's.

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

namespace voru {

// Horizontal alignment of a label's or a text field's text.
enum class Textausrichtung { Links, Rechts, Mitte };

// The family that stands for a font the layouts and reports name: the Windows
// fonts ("Courier new", "Arial", "Times New Roman", "MS Sans Serif", letter
// case ignored) become the free fonts with their metrics (Liberation Mono,
// Sans, Serif), so fixed-pitch blocks keep their columns on screen, on paper
// and in the PDF. Other names stay as they are. Every font the program makes
// goes through here; the first call also tells Qt the same substitutions for
// fonts named elsewhere (RTF notes).
QString Schriftfamilie(const std::string& name);
// The font of a control by the names the layouts use ("MS Sans Serif",
// "Courier New", "Arial" ...); names this system does not have fall back to a
// font of the same kind (sans or fixed-pitch).
QFont Schriftart(const std::string& name, double punkt, bool fett = false, bool kursiv = false);
// The windows' default font (a sans font of 8.25 pt).
QFont Standardschrift();

namespace intern {
// A text field that keeps the focus after a failed check refuses it to the
// control that was about to receive it; that control must then ignore the
// mouse press that asked for the focus (otherwise a button would still click).
void FokusAbgewiesen(QWidget* ziel);
bool FokusWurdeAbgewiesen(QWidget* ziel);

void Position(QWidget& w, int links, int oben, int breite, int höhe);
// Where the client area starts in the control's parent (below a menu bar).
int Oben(const QWidget& w);
void Hintergrund(QWidget& w, int rot, int grün, int blau);
void Vordergrund(QWidget& w, int rot, int grün, int blau);
}  // namespace intern

// What every control offers, laid over its Qt widget.
template <class Basis>
class Steuerelement : public Basis {
public:
    using Basis::Basis;

    // Position and size in pixels, relative to the window or frame holding it.
    void Position(int links, int oben, int breite, int höhe) {
        intern::Position(*this, links, oben, breite, höhe);
    }
    int Left() const { return this->x(); }
    int Top() const { return this->y() - intern::Oben(*this); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }

    // The control's own setting, not whether a disabled frame greys it out.
    void Enabled(bool ein) { this->setEnabled(ein); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void Visible(bool sichtbar) { this->setVisible(sichtbar); }
    bool Visible() const { return !this->isHidden(); }

    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    void Schrift(const std::string& name, double punkt, bool fett = false, bool kursiv = false) {
        this->setFont(Schriftart(name, punkt, fett, kursiv));
    }
    void FontBold(bool fett) {
        QFont f = this->font();
        f.setBold(fett);
        this->setFont(f);
    }
    bool FontBold() const { return this->font().bold(); }

    void BackColor(int rot, int grün, int blau) { intern::Hintergrund(*this, rot, grün, blau); }
    void ForeColor(int rot, int grün, int blau) { intern::Vordergrund(*this, rot, grün, blau); }
    void ToolTipText(const std::string& text) { this->setToolTip(QString::fromStdString(text)); }

protected:
    void mousePressEvent(QMouseEvent* ereignis) override {
        if (intern::FokusWurdeAbgewiesen(this)) {
            ereignis->accept();
            return;
        }
        Basis::mousePressEvent(ereignis);
    }
};

// Carries the signals of Schaltfläche (the meta-object compiler wants a plain
// ASCII class name).
class SchaltflaechenBasis : public Steuerelement<QPushButton> {
    Q_OBJECT
public:
    explicit SchaltflaechenBasis(QWidget* eltern = nullptr);
signals:
    void Click();

protected:
    // Return and Enter press a focused button, as Space does.
    void keyPressEvent(QKeyEvent* ereignis) override;
};

class Schaltfläche : public SchaltflaechenBasis {
public:
    explicit Schaltfläche(QWidget* eltern = nullptr, const std::string& caption = {});
    void Caption(const std::string& text);
    std::string Caption() const;
    // Clicking from code: runs the Click handlers as a click would.
    void Klicken() { emit Click(); }
};

class Bezeichnung : public Steuerelement<QLabel> {
    Q_OBJECT
public:
    explicit Bezeichnung(QWidget* eltern = nullptr, const std::string& caption = {});
    void Caption(const std::string& text);
    std::string Caption() const;
    void Alignment(Textausrichtung a);
    // Long captions wrap within the label's width (on at first).
    void WordWrap(bool umbrechen) { setWordWrap(umbrechen); }

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
};

// A frame grouping controls; with a caption it shows it in its border. The
// controls inside are positioned relative to the frame.
class Rahmen : public Steuerelement<QGroupBox> {
    Q_OBJECT
public:
    explicit Rahmen(QWidget* eltern = nullptr, const std::string& caption = {});
    void Caption(const std::string& text);
    std::string Caption() const;
    // A bold caption; the controls inside keep their own font.
    void FontBold(bool fett);
    bool FontBold() const { return fett_; }

protected:
    void childEvent(QChildEvent* ereignis) override;

private:
    void EigeneSchrift(QWidget& kind);
    bool fett_ = false;
};

}  // namespace voru
