#include "purchasing/OrderStates.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"

namespace purchasing {

namespace {

bool failed()
{
    oSystem->SetError(*oCnn);
    return false;
}

// The count the query answers; *ok false (error captured) when it cannot be read.
int countOf(const QString& sql, const QVariantList& params, bool* ok)
{
    sSQL = sql;
    const QVariant v = oCnn->scalar(sql, params);
    if (!v.isValid()) {
        *ok = false;
        oSystem->SetError(*oCnn);
        return 0;
    }
    *ok = true;
    return v.toInt();
}

bool setClosed(const QString& table, const QString& number, int closed)
{
    sSQL = QStringLiteral("update ") + table
           + QStringLiteral(" set Closed=? where PTID=? and LOID=? and Order_No=? and isnull(Closed,0)<>2");
    return oCnn->execute(sSQL, {closed, sPTID, sLOID, number}) || failed();
}

}  // namespace

bool isRequestComplete(const QString& requestNo, bool* ok)
{
    const int open = countOf(
        QStringLiteral("select count(*) from Inv_Order_Request_Detail r "
                       " where r.PTID=? and r.LOID=? and r.Order_No=? and r.Qty > "
                       " (select isnull(sum(o.Qty),0) from Inv_Order_Pembelian_Detail o "
                       "  where o.PTID=r.PTID and o.LOID=r.LOID and o.PRNO=r.Order_No and o.StockId=r.StockId)"),
        {sPTID, sLOID, requestNo}, ok);
    return *ok && open == 0;
}

bool isOrderComplete(const QString& orderNo, bool* ok)
{
    const int lines = countOf(
        QStringLiteral("select count(*) from Inv_Order_Pembelian_Detail o "
                       " where o.PTID=? and o.LOID=? and o.Order_No=? and o.Qty > "
                       " (select isnull(sum(d.Qty),0) from Inv_Pembelian h inner join Inv_Pembelian_Detail d "
                       "   on (h.PTID=d.PTID and h.LOID=d.LOID and h.NoFaktur=d.NoFaktur and h.Tipe=d.Tipe) "
                       "  where h.PTID=o.PTID and h.LOID=o.LOID and h.Order_No=o.Order_No and d.StockId=o.StockId)"),
        {sPTID, sLOID, orderNo}, ok);
    if (!*ok)
        return false;
    const int charges = countOf(
        QStringLiteral("select count(*) from Inv_Order_Pembelian_Charges o "
                       " where o.PTID=? and o.LOID=? and o.Order_No=? and o.Amount > "
                       " (select isnull(sum(c.Amount),0) from Inv_Pembelian h inner join Inv_Pembelian_Charges c "
                       "   on (h.PTID=c.PTID and h.LOID=c.LOID and h.NoFaktur=c.NoFaktur and h.Tipe=c.Tipe) "
                       "  where h.PTID=o.PTID and h.LOID=o.LOID and h.Order_No=o.Order_No and c.AccId=o.AccId)"),
        {sPTID, sLOID, orderNo}, ok);
    return *ok && lines == 0 && charges == 0;
}

bool recomputeRequest(const QString& requestNo)
{
    bool ok = false;
    const bool complete = isRequestComplete(requestNo, &ok);
    return ok && setClosed(QStringLiteral("Inv_Order_Request"), requestNo, complete ? 1 : 0);
}

bool closeRequestsOfOrder(const QString& orderNo, bool post)
{
    sSQL = QStringLiteral("select distinct PRNO from Inv_Order_Pembelian_Detail where PTID=? and LOID=? and Order_No=? "
                          " and isnull(PRNO,'')<>''");
    const auto rs = oCnn->query(sSQL, {sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen())
        return failed();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString pr = rs->text(QStringLiteral("PRNO"));
        if (!(post ? recomputeRequest(pr) : setClosed(QStringLiteral("Inv_Order_Request"), pr, 0)))
            return false;
    }
    return true;
}

bool recomputeOrder(const QString& orderNo)
{
    bool ok = false;
    const bool complete = isOrderComplete(orderNo, &ok);
    return ok && setClosed(QStringLiteral("Inv_Order_Pembelian"), orderNo, complete ? 1 : 0);
}

bool closeOrders(const QDate& from, const QDate& to)
{
    sSQL = QStringLiteral("select Order_No from Inv_Order_Pembelian where PTID=? and LOID=? and Tgl_Order>=? "
                          " and Tgl_Order<=? and isnull(Closed,0)<>2");
    const auto rs = oCnn->query(sSQL, {sPTID, sLOID, from, to});
    if (!rs || !rs->isOpen())
        return failed();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (!recomputeOrder(rs->text(QStringLiteral("Order_No"))))
            return false;
    return true;
}

void registerPurchaseStates()
{
    using documents::DocumentServices;
    DocumentServices::setStateRecompute([](const QString& kind, const QString& number, bool post) {
        if (kind == QLatin1String("PR"))
            return recomputeRequest(number);
        if (kind == QLatin1String("OB-PR"))
            return closeRequestsOfOrder(number, post);
        if (kind == QLatin1String("OB"))
            return recomputeOrder(number);
        return false;
    });
    DocumentServices::setCompleteness([](const QString& kind, const QString& number, bool* ok) {
        bool read = false;
        const bool complete = kind == QLatin1String("OB") && isOrderComplete(number, &read);
        if (ok)
            *ok = read;
        return complete;
    });
    DocumentServices::setRangeRecompute([](const QString& kind, const QDate& from, const QDate& to) {
        if (kind == QLatin1String("1") && !closeOrders(from, to))
            oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
    });
}

}  // namespace purchasing
