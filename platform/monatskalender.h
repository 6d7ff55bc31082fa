#pragma once
// The month calendar used as a date picker beside a date field.

#include <QCalendarWidget>

#include "engines/datum.h"
#include "platform/steuerelemente.h"

namespace voru {

class Monatskalender : public Steuerelement<QCalendarWidget> {
    Q_OBJECT
public:
    explicit Monatskalender(QWidget* eltern = nullptr);


    // The selected date; setting it also shows its month.
    Datum Value() const;
    void Value(const Datum& d);

    // The same as the user clicking that day.
    void TagKlicken(const Datum& d);

signals:
    // The user picked a day (click, or Enter on the selected day).
    void DateClick(const Datum& Tag);
};

}  // namespace voru
