#pragma once
// Counts what a grid's model tells its view while a window fills it: a fill
// in one batch is one model reset and nothing else.

#include <QAbstractItemModel>
#include <QObject>

namespace voru::test {

class Modellsignale {
public:
    explicit Modellsignale(const QAbstractItemModel& m) {
        const auto einzeln = [this] { ++Einzelmeldungen; };
        QObject::connect(&m, &QAbstractItemModel::modelReset, &wächter_, [this] { ++Zurücksetzungen; });
        QObject::connect(&m, &QAbstractItemModel::dataChanged, &wächter_, einzeln);
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, &wächter_, einzeln);
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &wächter_, einzeln);
        QObject::connect(&m, &QAbstractItemModel::columnsInserted, &wächter_, einzeln);
        QObject::connect(&m, &QAbstractItemModel::columnsRemoved, &wächter_, einzeln);
        QObject::connect(&m, &QAbstractItemModel::layoutChanged, &wächter_, einzeln);
    }

    int Zurücksetzungen = 0;
    int Einzelmeldungen = 0;  // changed cells, inserted or removed rows and columns

private:
    QObject wächter_;  // ends the connections with the counter
};

}  // namespace voru::test
