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
    const QString valueLeft = withValue ? QStringLiteral(", (%1) - OutBal as ValueLeft").arg(value) : QString();
    // The rows of the table with what each still holds, what the older rows of its batch hold, and its place
    // counted from the newest.
    const QString rows =
        QStringLiteral("select %1 as RowId, %2, %3 as LeftQty%8,"
                       " coalesce(sum(%3) over (partition by %2 order by %4 rows between unbounded preceding and 1 preceding), 0)"
                       " as Before,"
                       " row_number() over (partition by %2 order by %5) as FromEnd"
                       " from %6 where %7")
            .arg(id, batch, left, ascending.join(QStringLiteral(", ")), descending.join(QStringLiteral(", ")), table, target,
                 valueLeft);
    const QString take = QStringLiteral(
        "round(case when l.FromEnd = 1 then (case when a.Qty > l.Before then a.Qty - l.Before else 0 end)"
        " when a.Qty - l.Before >= l.LeftQty then l.LeftQty"
        " when a.Qty > l.Before then a.Qty - l.Before else 0 end, 4)");
    QString shares = QStringLiteral("select l.RowId, l.NoFaktur, l.StockId, l.BatchNo, l.WareHouseId, %1 as TakeQty").arg(take);
    if (withValue)
        shares += QStringLiteral(", l.LeftQty, l.ValueLeft, a.Total as IssueTotal");
    shares += QStringLiteral(" from (%1) l inner join (%2) a on (l.NoFaktur = a.BatchFaktur and l.StockId = a.StockId"
                             " and l.BatchNo = a.BatchNo and l.WareHouseId = a.WareHouseId)")
                  .arg(rows, issues);
    if (!withValue)
        return QStringLiteral("update %1 set OutQty = OutQty + t.TakeQty from (%2) t where %1.%3 = t.RowId").arg(table, shares, id);
    // A row is emptied when it held something and the issue took all of it (and no more).
    const QString emptied = QStringLiteral("(x.LeftQty > 0 and x.TakeQty = round(x.LeftQty, 4))");
    const QString valued =
        QStringLiteral("select x.RowId, x.TakeQty, case when x.TakeQty = 0 then 0 when %1 then x.ValueLeft"
                       " else x.IssueTotal - sum(case when %1 then x.ValueLeft else 0 end) over"
                       " (partition by x.NoFaktur, x.StockId, x.BatchNo, x.WareHouseId) end as TakeBal from (%2) x")
            .arg(emptied, shares);
    return QStringLiteral("update %1 set OutQty = OutQty + t.TakeQty, OutBal = OutBal + t.TakeBal from (%2) t where %1.%3 = t.RowId")
        .arg(table, valued, id);
}
