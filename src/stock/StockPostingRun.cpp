// The line costs the posting runs of stock documents write back.
#include "stock/StockPostingRun.h"

#include "costing/mdlSysFlow.h"

#include <algorithm>

namespace stock {

void writeLineCosts(const QVector<LineCost>& costs)
{
    // During a replay the costs go to the cache alone and no statement is sent from here.
    if (auto* cache = costing::LayerCache::active()) {
        for (const LineCost& c : costs)
            cache->updateLine(QStringLiteral("Inv_Adjust_Detail"), c.seqNo, {QStringLiteral("Harga"), QStringLiteral("Jumlah")},
                              {c.harga, c.jumlah});
        return;
    }
    // Each line binds five values, so a full statement carries 1000, below SQL Server's limit of
    // 2100 parameters. For 450 costs the loop sends 200, 200 and 50; for none it sends nothing.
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
        // The values must follow the placeholders in the text: cost pairs, then amount pairs, then
        // keys.
        costing::exec(QStringLiteral("update Inv_Adjust_Detail set Harga = case Seq_No%1 else Harga end,"
                                     " Jumlah = case Seq_No%2 else Jumlah end where Seq_No in (%3)")
                          .arg(harga, jumlah, marks.join(QLatin1Char(','))),
                      hargaParams + jumlahParams + keys);
    }
}

}  // namespace stock
