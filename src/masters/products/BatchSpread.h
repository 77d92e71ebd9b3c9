#pragma once

#include <QString>

// One set-based statement that adds issued quantities (and costs) to the rows of a table of stock rows,
// matching each issue to its batch: rows with NoFaktur = the issue's BatchFaktur and equal StockId, BatchNo and
// WareHouseId. A batch may have several rows (lines of one document with different expiry dates); the issue is
// spread over them oldest first (`order`), each row taking at most what it still holds (`held` less what it has
// issued already), the last row of the batch taking the rest, so that nothing of the issue is lost and a batch
// issued beyond what it held shows it on its newest row. With values, each row but the last takes the cost
// share of its quantity rounded to 2 decimals and the last the remainder: the batch's OutBal grows by the
// issue's cost exactly. An issue that names no row changes nothing.
//
// The statement reads its '?' values in this order: those of `target` (which rows of the table take part),
// then those of the issue query.
struct BatchSpread {
    QString table;      // the table updated, with columns NoFaktur, StockId, BatchNo, WareHouseId, OutQty
    QString id;         // a column unique per row
    QString order;      // oldest first, columns of the table
    QString held;       // what a row held before any issue, an expression on its columns
    QString target;     // condition on the table's columns (no alias)
    bool withValue = false;  // also OutBal, from the issue's Total

    // `issues`: a query giving BatchFaktur, StockId, BatchNo, WareHouseId, Qty and (with values) Total, one
    // row per batch.
    QString statement(const QString& issues) const;
};
