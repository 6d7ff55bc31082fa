#pragma once
// The toolbar of the calculator windows: a row of picture buttons, each known
// by its key and carrying a tooltip. The pictures are drawn by the program.

#include <QWidget>
#include <map>
#include <string>

#include "platform/steuerelemente.h"

class QToolButton;
class QHBoxLayout;

namespace voru {

enum class Werkzeugbild { Neu, Öffnen, Speichern, Auswertungen, Drucken };

class Werkzeugleiste : public Steuerelement<QWidget> {
    Q_OBJECT
public:
    explicit Werkzeugleiste(QWidget* eltern = nullptr);

    void SchaltflächeHinzufügen(const std::string& schlüssel, const std::string& tooltip,
                                Werkzeugbild bild);
    int Anzahl() const { return static_cast<int>(knöpfe_.size()); }
    std::string Tooltip(const std::string& schlüssel) const;
    bool Vorhanden(const std::string& schlüssel) const { return knöpfe_.count(schlüssel) > 0; }
    // The same as a click on the button with that key.
    void Klicken(const std::string& schlüssel);
    // A disabled button shows greyed and gives no ButtonClick.
    void Aktiv(const std::string& schlüssel, bool aktiv);
    bool Aktiv(const std::string& schlüssel) const;

signals:
    void ButtonClick(const std::string& Key);

private:
    QHBoxLayout* reihe_;
    std::map<std::string, QToolButton*> knöpfe_;
};

}  // namespace voru
