#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/PostingLoop.h"

#include <QVector>

namespace stock {

// What a posting run of stock documents (adjustments, production, transfers) declares: the documents pattern's
// posting loop (documents::PostingLoop), which does the rest alike for every document posted line by line.
using StockPosting = documents::PostingLoop;
inline costing::PostResult runStockPosting(const StockPosting& p) { return documents::runPostingLoop(p); }

// The costs of document lines written back by line: to the table, a few hundred lines a statement, or to the
// replay's layer cache while one is active.
struct LineCost {
    qint64 seqNo;
    double harga, jumlah;
};
void writeLineCosts(const QVector<LineCost>& costs);

}  // namespace stock
