/*
 * Wraps Qt's calendar with German settings and converts between Datum and QDate at its edge. A
 * pick by the user or through TagKlicken ends in DateClick; setting Value from code does not.
 */
#include "platform/monatskalender.h"

#include <QLocale>

namespace voru {

namespace {
QDate AlsQDate(const Datum& d) { return QDate(d.Jahr, d.Monat, d.Tag); }
Datum AlsDatum(const QDate& q) { return Datum{q.day(), q.month(), q.year()}; }
}  // namespace

Monatskalender::Monatskalender(QWidget* eltern) : Steuerelement<QCalendarWidget>(eltern) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    setAutoFillBackground(true);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate tag) { emit DateClick(AlsDatum(tag)); });
    connect(this, &QCalendarWidget::activated, this, [this](QDate tag) { emit DateClick(AlsDatum(tag)); });
}

Datum Monatskalender::Value() const { return AlsDatum(selectedDate()); }

void Monatskalender::Value(const Datum& d) {
    const QDate q = AlsQDate(d);
    // A day that does not exist, such as 31.2., leaves selection and page as they were.
    if (!q.isValid()) return;
    setSelectedDate(q);
    setCurrentPage(q.year(), q.month());
}

void Monatskalender::TagKlicken(const Datum& d) {
    Value(d);
    // Reports the selection as read back, not d itself.
    emit DateClick(Value());
}

}  // namespace voru
