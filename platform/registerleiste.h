#pragma once
// The tab strip and the panes it stands over. The strip only selects: the
// panes are an indexed array of frames laid on the same rectangle, and a pane
// is shown by bringing it to the front, never by hiding the others. So the
// selected tab and the pane in front can differ, as the windows need.

#include <QFrame>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/steuerelemente.h"

class QTabBar;

namespace voru {

class Registerleiste : public Steuerelement<QWidget> {
    Q_OBJECT
public:
    explicit Registerleiste(QWidget* eltern = nullptr);

    // Position and size in pixels.
    void Position(int links, int oben, int breite, int höhe);
    // Top of the client area below the tabs, inside the strip's border, in
    // twips from the top of the strip's parent: where the panes may begin
    // without hiding the border.
    int ClientTop() const;

    // Tabs are numbered from 1, as the windows count them.
    void TabHinzufügen(const std::string& caption);
    // Removing the selected tab selects its neighbour without a Click.
    void TabEntfernen(int index);
    int Anzahl() const;
    std::string TabCaption(int index) const;

    // Index of the selected tab, 0 when there is none.
    int Ausgewählt() const;
    // Selects a tab from code; the Click handler runs even when that tab was
    // selected already.
    void Auswählen(int index);

signals:
    // A tab was selected by the user or from code.
    void Click();

private:
    QTabBar* leiste_;
    QFrame* körper_;
    bool ausCode_ = false;
};

// One pane of a tab window: a borderless frame that holds the controls of one
// page.
class Bereich : public Steuerelement<QFrame> {
    Q_OBJECT
public:
    explicit Bereich(QWidget* eltern = nullptr);
};

// The indexed array of panes, all children of one window, numbered from 1.
class Bereiche {
public:
    Bereiche(QWidget* eltern, int anzahl);
    Bereich& operator()(int index) const;
    int Anzahl() const { return static_cast<int>(bereiche_.size()); }
    // Brings pane index in front of all its siblings.
    void NachVorn(int index);
    // The pane brought to the front last.
    int Vorderster() const { return vorn_; }

private:
    std::vector<Bereich*> bereiche_;
    int vorn_ = 0;
};

}  // namespace voru
