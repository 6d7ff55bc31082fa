/*
 * Gives check boxes and option buttons a Click that also runs when code sets a value. Qt's clicked
 * signal comes from clicks and not from setChecked or setCheckState, so the setters raise Click
 * themselves and it runs once per change. Option buttons report to their group, which clears the
 * others and then emits.
 */
#include "platform/optionsfelder.h"

#include "engines/laufzeit.h"

namespace voru {

Ankreuzfeld::Ankreuzfeld(QWidget* eltern, const std::string& caption) : Steuerelement<QCheckBox>(eltern) {
    Caption(caption);
    connect(this, &QCheckBox::clicked, this, [this] { emit Click(); });
}

int Ankreuzfeld::Value() const {
    switch (checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void Ankreuzfeld::Value(int wert) {
    if (wert < 0 || wert > 2) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Wert");
    if (wert == 2) setTristate(true);
    setCheckState(wert == 1 ? Qt::Checked : wert == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    emit Click();
}

Optionsfeld::Optionsfeld(Optionsfeldgruppe& gruppe, int index, QWidget* eltern, const std::string& caption)
    : Steuerelement<QRadioButton>(eltern), gruppe_(gruppe), index_(index) {
    // The array keeps the buttons exclusive itself, so that none may be
    // selected.
    setAutoExclusive(false);
    Caption(caption);
    connect(this, &QRadioButton::clicked, this, [this] {
        // Without auto-exclusion a click toggles, so a second click on the selected button would
        // clear it; this keeps it selected.
        setChecked(true);
        gruppe_.Gewählt(*this);
    });
}


void Optionsfeld::Value(bool an) {
    if (!an) {
        setChecked(false);
        return;
    }
    setChecked(true);
    gruppe_.Gewählt(*this);
}

Optionsfeld& Optionsfeldgruppe::Hinzufügen(int index, QWidget* eltern, const std::string& caption) {
    if (felder_.count(index)) Fehler(Fehlerart::UnzulässigerAufruf, "Index bereits vergeben");
    auto* feld = new Optionsfeld(*this, index, eltern, caption);
    // The map only points at the buttons and deletes none of them.
    felder_[index] = feld;
    return *feld;
}

Optionsfeld& Optionsfeldgruppe::operator()(int index) const {
    const auto it = felder_.find(index);
    // The dereference below relies on Fehler not returning.
    if (it == felder_.end()) Fehler(Fehlerart::UnzulässigerAufruf, "Ungültiger Index im Steuerelementefeld");
    return *it->second;
}

int Optionsfeldgruppe::Ausgewählt() const {
    for (const auto& [index, feld] : felder_)
        if (feld->isChecked()) return index;
    return 0;
}

void Optionsfeldgruppe::Gewählt(Optionsfeld& feld) {
    // The others are cleared before Click goes out, so a handler already sees the new selection.
    for (auto& [index, anderes] : felder_)
        if (anderes != &feld) anderes->setChecked(false);
    emit Click(feld.Index());
}

}  // namespace voru
