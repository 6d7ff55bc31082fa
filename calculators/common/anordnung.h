#pragma once
// Placing controls by the layouts' twips: a control of any kind, a label with
// its caption, a button with its caption.

#include <string>

#include "platform/anwendung.h"
#include "platform/steuerelemente.h"

namespace voru::anordnung {

template <class T>
T& Neu(QWidget* eltern, int links, int oben, int breite, int höhe) {
    auto* w = new T(eltern);
    w->Position(Twips(links), Twips(oben), Twips(breite), Twips(höhe));
    return *w;
}

inline Bezeichnung& Text(QWidget* eltern, const std::string& caption, int links, int oben, int breite,
                         int höhe = 255) {
    auto& b = Neu<Bezeichnung>(eltern, links, oben, breite, höhe);
    b.Caption(caption);
    return b;
}

inline Schaltfläche& Knopf(QWidget* eltern, const std::string& caption, int links, int oben, int breite,
                           int höhe = 420) {
    auto& k = Neu<Schaltfläche>(eltern, links, oben, breite, höhe);
    k.Caption(caption);
    return k;
}

// A framed label that shows a result.
inline Bezeichnung& Ergebnis(QWidget* eltern, int links, int oben, int breite, int höhe = 315) {
    auto& b = Neu<Bezeichnung>(eltern, links, oben, breite, höhe);
    b.setFrameShape(QFrame::Panel);
    b.setFrameShadow(QFrame::Sunken);
    b.Alignment(Textausrichtung::Rechts);
    b.BackColor(255, 255, 255);
    return b;
}

}  // namespace voru::anordnung
