#pragma once

#include "costing/PostResult.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace costing {
class PostingRun;
}
namespace db {
class Recordset;
}

namespace stock {

// What a posting run of stock documents (adjustments, production, transfers) declares; runStockPosting does the
// rest alike for all: the documents read before the transaction and held inside it, a layer cache for a long
// posting run, one progress step a document, the posted flag of exactly the documents done, and the refusal,
// the failure or the answer told.
struct StockPosting {
    costing::PostingRun* run = nullptr;
    bool post = true;
    int cacheFrom = 50;  // a posting run of this many documents or more costs against layers held in memory
    QString range;       // the range as the operator named it, for a failure's text
    // One document (the held row current): true when it was done; false passes it over, or ends the run when
    // it set `refusal`.
    std::function<bool(db::Recordset& docs, const QString& no, QString& refusal)> each;
    // After the layers and costs are written, before the flags (the journals that read the line costs).
    std::function<void(const QStringList& done)> afterCosts;
    // The flag's statement up to its number list, and the values bound before the list (the flag first).
    QString flagHead;
    QVariantList flagLeading;
};

costing::PostResult runStockPosting(const StockPosting& p);

// The costs of document lines written back by line: to the table, a few hundred lines a statement, or to the
// replay's layer cache while one is active.
struct LineCost {
    qint64 seqNo;
    double harga, jumlah;
};
void writeLineCosts(const QVector<LineCost>& costs);

}  // namespace stock
