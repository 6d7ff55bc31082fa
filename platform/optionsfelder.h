#pragma once
// Check boxes and arrays of option buttons. Setting a value from code runs the
// Click handler, as a click by the user does, even when the value stays the
// same: the windows rely on that to bring dependent controls into step.

#include <QCheckBox>
#include <QRadioButton>
#include <map>
#include <string>

#include "platform/steuerelemente.h"

namespace voru {

// The class carries an ASCII name because the meta-object compiler reads no
// umlauts; the windows use it as Kontrollkästchen.
class Ankreuzfeld : public Steuerelement<QCheckBox> {
    Q_OBJECT
public:
    explicit Ankreuzfeld(QWidget* eltern = nullptr, const std::string& caption = {});

    void Caption(const std::string& text) { setText(QString::fromStdString(text)); }
    std::string Caption() const { return text().toStdString(); }

    // 0 cleared, 1 ticked, 2 greyed.
    int Value() const;
    void Value(int wert);

signals:
    void Click();
};

using Kontrollkästchen = Ankreuzfeld;

class Optionsfeldgruppe;

// One option button of an array; it knows its index.
class Optionsfeld : public Steuerelement<QRadioButton> {
    Q_OBJECT
public:
    Optionsfeld(Optionsfeldgruppe& gruppe, int index, QWidget* eltern, const std::string& caption);

    void Caption(const std::string& text) { setText(QString::fromStdString(text)); }
    std::string Caption() const { return text().toStdString(); }
    int Index() const { return index_; }

    bool Value() const { return isChecked(); }
    // True selects this button, clears the others of its array and runs the
    // array's Click; false only clears it.
    void Value(bool an);

private:
    Optionsfeldgruppe& gruppe_;
    int index_;
};

// An indexed array of option buttons; at most one of them is selected, and at
// first none is.
class Optionsfeldgruppe : public QObject {
    Q_OBJECT
public:
    explicit Optionsfeldgruppe(QObject* eltern = nullptr) : QObject(eltern) {}

    Optionsfeld& Hinzufügen(int index, QWidget* eltern, const std::string& caption);
    Optionsfeld& operator()(int index) const;
    // Index of the selected button, or 0 when none is selected.
    int Ausgewählt() const;

signals:
    void Click(int Index);

private:
    friend class Optionsfeld;
    void Gewählt(Optionsfeld& feld);
    std::map<int, Optionsfeld*> felder_;
};

}  // namespace voru
