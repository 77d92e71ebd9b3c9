// The shell every posting run of stock documents shares, and the line costs they write back.
#include "stock/StockPostingRun.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <algorithm>
#include <memory>

namespace stock {

costing::PostResult runStockPosting(const StockPosting& p)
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
        if (p.post && docs.RecordCount() >= p.cacheFrom)
            cache = std::make_unique<costing::LayerCache>();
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
        if (refusal.isEmpty() && !done.isEmpty())
            costing::NumberList::exec(p.flagHead, p.flagLeading, done);
    } catch (const costing::DatabaseError& e) {
        tx.rollback();
        return failed(e.operatorText(p.range));
    } catch (const ledger::JournalError& e) {
        tx.rollback();
        return failed(e.text());
    }
    if (!refusal.isEmpty()) {
        tx.rollback();
        oSystem->SayAlert(refusal);
        return costing::PostResult::refused(refusal);
    }
    if (done.isEmpty()) {
        tx.rollback();
        return run.finish(done);
    }
    if (!tx.commit())
        return failed(oCnn->errorText());
    return run.finish(done);
}

void writeLineCosts(const QVector<LineCost>& costs)
{
    if (auto* cache = costing::LayerCache::active()) {
        for (const LineCost& c : costs)
            cache->updateLine(QStringLiteral("Inv_Adjust_Detail"), c.seqNo, {QStringLiteral("Harga"), QStringLiteral("Jumlah")},
                              {c.harga, c.jumlah});
        return;
    }
    constexpr qsizetype kPerStatement = 200;
    for (qsizetype from = 0; from < costs.size(); from += kPerStatement) {
        const qsizetype n = std::min(kPerStatement, costs.size() - from);
        QString harga, jumlah;
        QVariantList hargaParams, jumlahParams, keys;
        for (qsizetype i = from; i < from + n; ++i) {
            harga += QStringLiteral(" when ? then ?");
            jumlah += QStringLiteral(" when ? then ?");
            hargaParams << costs[i].seqNo << costs[i].harga;
            jumlahParams << costs[i].seqNo << costs[i].jumlah;
            keys << costs[i].seqNo;
        }
        const QStringList marks(n, QStringLiteral("?"));
        costing::exec(QStringLiteral("update Inv_Adjust_Detail set Harga = case Seq_No%1 else Harga end,"
                                     " Jumlah = case Seq_No%2 else Jumlah end where Seq_No in (%3)")
                          .arg(harga, jumlah, marks.join(QLatin1Char(','))),
                      hargaParams + jumlahParams + keys);
    }
}

}  // namespace stock
