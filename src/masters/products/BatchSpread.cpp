#include "masters/products/BatchSpread.h"

#include <QStringList>

QString BatchSpread::statement(const QString& issues) const
{
    const QString batch = QStringLiteral("NoFaktur, StockId, BatchNo, WareHouseId");
    QStringList orderCols = order.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ascending, descending;
    for (QString c : orderCols) {
        c = c.trimmed();
        ascending << c;
        descending << c + QStringLiteral(" desc");
    }
    const QString left = QStringLiteral("(%1) - OutQty").arg(held);
    // The rows of the table with what each still holds, what the older rows of its batch hold, and its place
    // counted from the newest.
    const QString rows =
        QStringLiteral("select %1 as RowId, %2, %3 as LeftQty,"
                       " coalesce(sum(%3) over (partition by %2 order by %4 rows between unbounded preceding and 1 preceding), 0)"
                       " as Before,"
                       " row_number() over (partition by %2 order by %5) as FromEnd"
                       " from %6 where %7")
            .arg(id, batch, left, ascending.join(QStringLiteral(", ")), descending.join(QStringLiteral(", ")), table, target);
    const QString take = QStringLiteral(
        "case when l.FromEnd = 1 then (case when a.Qty > l.Before then a.Qty - l.Before else 0 end)"
        " when a.Qty - l.Before >= l.LeftQty then l.LeftQty"
        " when a.Qty > l.Before then a.Qty - l.Before else 0 end");
    QString shares = QStringLiteral("select l.RowId, l.NoFaktur, l.StockId, l.BatchNo, l.WareHouseId, l.Before, l.FromEnd, %1 as TakeQty")
                         .arg(take);
    if (withValue)
        shares += QStringLiteral(", a.Total as IssueTotal, round(a.Total * (%1) / a.Qty, 2) as Share").arg(take);
    shares += QStringLiteral(" from (%1) l inner join (%2) a on (l.NoFaktur = a.BatchFaktur and l.StockId = a.StockId"
                             " and l.BatchNo = a.BatchNo and l.WareHouseId = a.WareHouseId)")
                  .arg(rows, issues);
    if (!withValue)
        return QStringLiteral("update %1 set OutQty = OutQty + t.TakeQty from (%2) t where %1.%3 = t.RowId").arg(table, shares, id);
    const QString value =
        QStringLiteral("select x.RowId, x.TakeQty, case when x.FromEnd = 1 then x.IssueTotal - coalesce(sum(x.Share) over"
                       " (partition by x.NoFaktur, x.StockId, x.BatchNo, x.WareHouseId order by x.Before, x.FromEnd desc"
                       " rows between unbounded preceding and 1 preceding), 0) else x.Share end as TakeBal from (%1) x")
            .arg(shares);
    return QStringLiteral("update %1 set OutQty = OutQty + t.TakeQty, OutBal = OutBal + t.TakeBal from (%2) t where %1.%3 = t.RowId")
        .arg(table, value, id);
}
