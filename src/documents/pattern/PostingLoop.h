#pragma once

#include "costing/PostResult.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace costing {
class PostingRun;
}
namespace db {
class Recordset;
}

// A posting (or unposting) run that works document by document on the cost layers: goods receipts' returns,
// deliveries, stock documents and transfers. The run declares its steps; runPostingLoop does the rest alike
// for all: the documents read before the transaction and held inside it (costing::PostingRun), a layer cache
// for a long run, one progress step a document, the posted flag of exactly the documents done, and the
// refusal, the failure or the answer told.
namespace documents {

struct PostingLoop {
    PostingLoop() = default;
    PostingLoop(costing::PostingRun& r, bool posting, const QString& named, int cacheRun, bool cacheUnpost)
        : run(&r), post(posting), cacheFrom(cacheRun), cacheUnposting(cacheUnpost), range(named)
    {
    }

    costing::PostingRun* run = nullptr;
    bool post = true;
    // A posting run of this many documents or more costs against the layers held in memory
    // (costing::LayerCache) and writes them in bulk at the end; the engine gives the same layers either way.
    int cacheFrom = 50;
    // An unposting run of as many documents gives back through the cache too.
    bool cacheUnposting = false;
    // A run's cache may hold some documents' layers only (costing::LayerCache(ofDocuments)): the documents whose
    // batches its lines issue from or give back to, and an unposting's own; an empty list, every layer. Reading
    // every layer of the location made a run's time grow with the company's layers, not with its own lines.
    std::function<QStringList(db::Recordset& docs)> cacheOf;
    QString range;  // the range as the operator named it, for a failure's text
    // After the hold, before the first document (the cache, when the run has one, is active): reads what the
    // documents share at once.
    std::function<void(db::Recordset& docs)> before;
    // One document (the held row current): true when it was done; false passes it over, or ends the run when
    // it set `refusal`, which rolls back everything.
    std::function<bool(db::Recordset& docs, const QString& no, QString& refusal)> each;
    // After the layers and costs are written, before the flags (the journals that read the line costs).
    std::function<void(const QStringList& done)> afterCosts;
    // The flag's statement up to its number list, and the values bound before the list (the flag first).
    QString flagHead;
    QVariantList flagLeading;
    // After the flags, in the run's transaction: what the documents' new state changes elsewhere (figures kept
    // from the documents' flags).
    std::function<void(const QStringList& done)> afterFlags;
};

costing::PostResult runPostingLoop(const PostingLoop& p);

// One line's quantity issued from the layers of its batch (costing::FIFOOut at `date`: the issue's cost, or -1
// when the layers are short, the product then added to sFIFOErrStock, joined by ",") or given back to them
// (costing::FIFOCancelOut: 0). The caller clears sFIFOErrStock before its first line.
double issueLine(bool issue, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                 const QString& wareHouseId, double qty, const QDate& date);

// Removes the layers the document `number` of the kind `tipe` made (its unposting), unless one of them has been
// drawn on (its product then in sFIFOErrStock) or a later line takes the document as its batch
// (costing::IsBatchUsed, or its answer read before for the run's documents, `batchesUsed` of
// costing::batchesUsed): false then, nothing removed. While a layer cache is active the layers are asked and
// removed there (written at its write()). Inside the caller's transaction; throws costing::DatabaseError.
bool removeLayers(const QString& number, const QString& tipe, const QHash<QString, QString>* batchesUsed = nullptr);

// The numbers (NoFaktur) of every row of a run's documents, in their order; `docs` is left at its first row.
QStringList numbersOf(db::Recordset& docs);

}  // namespace documents
