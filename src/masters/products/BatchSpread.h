#pragma once

#include <QString>

// One set-based statement that adds issued quantities (and costs) to the rows of a table of stock rows,
// matching each issue to its batch: rows with NoFaktur = the issue's BatchFaktur and equal StockId, BatchNo and
// WareHouseId. A batch may have several rows (lines of one document with different expiry dates); the issue is
// spread over them in `order` (the order in which the cost-layer engine takes them: date, then the order the
// rows were made), each row taking at most what it still holds (`held` less what it has issued already), the
// last row of the batch taking the rest, so that nothing of the issue is lost and a batch issued beyond what it
// held shows it on its newest row. Quantities taken are kept to 4 decimals, as the columns hold them.
//
// With values, the cost follows the engine's rule: a row the issue empties gives exactly the value it has left
// (`value` less what it has given already), and the row where the issue ends (taken in part, or the newest row
// taking more than it held) takes the rest of the issue's Total. So a batch's rows end as the engine leaves
// them whenever the issue's Total is what the engine charged; when it is not, the emptied rows still end with
// nothing left and only the row where the issue ends carries the difference.
//
// The statement reads its '?' values in this order: those of `target` (which rows of the table take part),
// then those of the issue query.
struct BatchSpread {
    QString table;      // the table updated, with columns NoFaktur, StockId, BatchNo, WareHouseId, OutQty
    QString id;         // a column unique per row
    QString order;      // oldest first, columns of the table
    QString held;       // what a row held before any issue, an expression on its columns
    QString value;      // with values: what a row was worth before any issue, an expression on its columns
    QString target;     // condition on the table's columns (no alias)
    bool withValue = false;  // also OutBal, from the issue's Total

    // `issues`: a query giving BatchFaktur, StockId, BatchNo, WareHouseId, Qty and (with values) Total, one
    // row per batch.
    QString statement(const QString& issues) const;
};
