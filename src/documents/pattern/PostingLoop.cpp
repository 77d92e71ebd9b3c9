// The shell of every posting run that works document by document on the cost layers.
#include "documents/pattern/PostingLoop.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <memory>

namespace documents {

costing::PostResult runPostingLoop(const PostingLoop& p)
{
    costing::PostingRun& run = *p.run;
    auto failed = [](const QString& text) {
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    };
    try {
        run.readBefore();
    } catch (const costing::DatabaseError& e) {
        return failed(e.operatorText(p.range));
    }
    QStringList done;
    QString refusal;
    db::TransactionGuard tx(*oCnn);
    try {
        // The documents held until the run ends, their state read again under the lock.
        if (auto refused = run.hold(tx))
            return *refused;
        db::Recordset& docs = run.rows();
        // A long posting run costs against the layers held in memory and writes them in bulk at the end, as the
        // monthly replay does; the engine gives the same layers either way.
        std::unique_ptr<costing::LayerCache> cache;
        if ((p.post || p.cacheUnposting) && docs.RecordCount() >= p.cacheFrom) {
            const QStringList scope = p.cacheOf ? p.cacheOf(docs) : QStringList();
            cache = scope.isEmpty() ? std::make_unique<costing::LayerCache>() : std::make_unique<costing::LayerCache>(scope);
        }
        if (p.before)
            p.before(docs);
        auto bar = frmProcess::forRun(docs.RecordCount());
        for (docs.MoveFirst(); !docs.Eof(); docs.MoveNext()) {
            if (bar)
                bar->Process();
            const QString no = docs.text(QStringLiteral("NoFaktur"));
            if (p.each(docs, no, refusal))
                done << no;
            else if (!refusal.isEmpty())
                break;
        }
        bar.reset();
        if (cache && refusal.isEmpty())
            cache->write();
        cache.reset();
        if (refusal.isEmpty() && p.afterCosts)
            p.afterCosts(done);
        // Exactly the documents processed change their flag, in statements of a few hundred numbers each.
        if (refusal.isEmpty() && !done.isEmpty()) {
            costing::NumberList::exec(p.flagHead, p.flagLeading, done);
            if (p.afterFlags)
                p.afterFlags(done);
        }
    } catch (const costing::DatabaseError& e) {
        tx.rollback();
        return failed(e.operatorText(p.range));
    } catch (const ledger::JournalError& e) {
        // A journal statement's failure is told as every other failure of the run: a clash or a lost connection
        // in the system's words, any other failure of the database worded with the work, the journal and its
        // reference in the log.
        tx.rollback();
        return failed(clash::journalText(p.range, e.text()));
    }
    if (!refusal.isEmpty()) {
        tx.rollback();
        oSystem->SayAlert(refusal);
        return costing::PostResult::refused(refusal);
    }
    if (done.isEmpty()) {
        // What was passed over is read (and named) while the documents are still held.
        const costing::PostResult nothing = run.finish(done);
        tx.rollback();
        return nothing;
    }
    // A commit the server refuses is told as every other failure of the run: a clash in the system's words.
    if (!tx.commit())
        return failed(costing::DatabaseError(oCnn->errorText()).operatorText(p.range));
    return run.finish(done);
}
double issueLine(bool issue, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                 const QString& wareHouseId, double qty, const QDate& date)
{
    if (!issue) {
        costing::FIFOCancelOut(stockId, batchFaktur, batchNo, wareHouseId, qty);
        return 0;
    }
    const double cost = costing::FIFOOut(stockId, batchFaktur, batchNo, wareHouseId, qty, true, date);
    if (cost == -1) {
        if (!sFIFOErrStock.isEmpty())
            sFIFOErrStock += QLatin1Char(',');
        sFIFOErrStock += stockId;
    }
    return cost;
}

bool removeLayers(const QString& number, const QString& tipe, const QHash<QString, QString>* batchesUsed)
{
    auto* cache = costing::LayerCache::active();
    if (cache) {
        const QString drawn = cache->drawnLayerProduct(number, tipe);
        if (!drawn.isNull()) {
            sFIFOErrStock = drawn;
            return false;
        }
    } else {
        auto drawn = costing::query(QStringLiteral("select StockId from Inv_FIFO where PTID=? and LOID=? and %1 and %2"
                                                   " and OutQty > 0 limit 1")
                                        .arg(oCnn->dialect().sameKey(QStringLiteral("NoFaktur")),
                                             oCnn->dialect().sameKey(QStringLiteral("TIPE"))),
                                    {sPTID, sLOID, number, tipe});
        if (!drawn->Eof()) {
            sFIFOErrStock = drawn->text(QStringLiteral("StockId"));
            return false;
        }
    }
    if (batchesUsed) {
        const auto used = batchesUsed->constFind(number);
        if (used != batchesUsed->constEnd()) {
            sFIFOErrStock = *used;
            return false;
        }
    } else if (costing::IsBatchUsed(number)) {
        return false;
    }
    if (cache)
        cache->removeDocument(number, tipe);
    else
        costing::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and %1 and %2")
                          .arg(oCnn->dialect().sameKey(QStringLiteral("TIPE")), oCnn->dialect().sameKey(QStringLiteral("NoFaktur"))),
                      {sPTID, sLOID, tipe, number});
    return true;
}

QStringList numbersOf(db::Recordset& docs)
{
    QStringList numbers;
    for (docs.MoveFirst(); !docs.Eof(); docs.MoveNext())
        numbers << docs.text(QStringLiteral("NoFaktur"));
    docs.MoveFirst();
    return numbers;
}

}  // namespace documents
