#pragma once

// What the period-control tests share: readable failures for texts and row lists, and one-line documents of the
// fixture warehouse W1 and batch X.
#include "DocumentRows.h"
#include "QStringPrinters.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QStringList& rows, std::ostream* os)
{
    *os << "\n  " << rows.join(QStringLiteral("\n  ")).toStdString() << "\n";
}

namespace periodtest {

inline testsupport::DocLine stockLine(const QString& stock, const QString& batchDoc, double qty, double price = 0)
{
    testsupport::DocLine l;
    l.stockId = stock;
    l.wareHouseId = QStringLiteral("W1");
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = batchDoc;
    l.qty = qty;
    l.price = price;
    return l;
}

inline testsupport::DocHeader header(const QString& number, const QDate& date)
{
    testsupport::DocHeader h;
    h.number = number;
    h.date = date;
    return h;
}

}  // namespace periodtest
