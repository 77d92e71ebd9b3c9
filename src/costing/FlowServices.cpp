/*
 * Answers shared questions on lock dates, production orders, mail setup and customer references
 * through parameterised statements. LockOrderProduk takes its flag from IsOrderProdukComplete,
 * which counts the stock-document lines stored at that moment, so a posting must write its lines
 * before calling it. GetLockDate also leaves its result in the global dLockDate.
 */
#include "costing/FlowServices.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"

namespace costing {

QDate GetLockDate()
{
    auto rs = query(QStringLiteral("select LockDate from inv_Lock where ptid = ? and loid = ? limit 1"), {sPTID, sLOID});
    QDate lock(2000, 1, 1);
    if (!rs->Eof()) {
        const QDate stored = db::dateOf(rs->value(QStringLiteral("LockDate")));
        // A row without a valid date keeps the 2000-01-01 default.
        if (stored.isValid())
            lock = stored;
    }
    // With a stored lock of 10 March and dCloseDate at 31 March the result is 31 March; with a
    // stored lock of 5 April it is 5 April.
    dLockDate = dCloseDate.isValid() && dCloseDate > lock ? dCloseDate : lock;
    return dLockDate;
}

void LockOrderProduk(const QString& noOrder, bool post)
{
    // Unposting clears the flag without running the completeness query.
    const bool value = post ? IsOrderProdukComplete(noOrder) : false;
    exec(QStringLiteral("update Inv_OrderProduk set Lock = ? where PTID = ? and LOID = ? and NoOrder = ?"),
         {value ? 1 : 0, sPTID, sLOID, noOrder});
}

bool IsOrderProdukComplete(const QString& noOrder)
{
    // Selects the order lines still uncovered. For a line of 10, usages of -6 and 4 total 10 and
    // give no row, while -6 alone gives one because 10 > 6. A product never used has no total,
    // which isnull turns into 0.
    auto rs = query(QStringLiteral(
                        "select aa.PTID as PTID from Inv_OrderProduk_Detail aa left join"
                        " (select IP.PTID, IP.LOID, IP.NoOrder, IPD.StockId, sum(abs(IPD.Qty)) as QtyPakai"
                        " from Inv_Adjust IP inner join Inv_Adjust_Detail IPD on (IP.PTID = IPD.PTID and IP.LOID = IPD.LOID"
                        " and IP.NoFaktur = IPD.NoFaktur and IP.Tipe = IPD.Tipe)"
                        " group by IP.PTID, IP.LOID, IP.NoOrder, IPD.StockId) bb"
                        " on (aa.PTID = bb.PTID and aa.LOID = bb.LOID and aa.NoOrder = bb.NoOrder and aa.StockId = bb.StockId)"
                        " where aa.PTID = ? and aa.LOID = ? and aa.Qty > isnull(bb.QtyPakai, 0) and aa.NoOrder = ?"),
                    {sPTID, sLOID, noOrder});
    // No uncovered line means complete, which also holds for an order number without any lines.
    return rs->Eof();
}

QString GetAdminEmail(const QString& menu)
{
    // Set before the query, so that a missing row and a caught failure both end in the same return
    // value.
    QString result = QStringLiteral(" ");
    try {
        auto rs = query(QStringLiteral("select TOName, TOEmail, CCName, CCEmail, Description from Inv_Setup_Admin_Email"
                                       " where ptid = ? and loid = ? and Menu = ? limit 1"),
                        {sPTID, sLOID, menu});
        if (!rs->Eof())
            result = rs->text(QStringLiteral("Description"));
    } catch (const DatabaseError& e) {
        oSystem->SayAlert(e.text());
    }
    return result;
}

QString GetCustRefNo(const QString& invoice, const QString& mode)
{
    // Both statements give the alias a to the table holding the invoice number, so the one where
    // clause appended below fits either. The inner joins drop an invoice whose order is not found.
    const QString sql =
        mode == QLatin1String("1")
            ? QStringLiteral("select c.CustRefNo from Inv_AR a inner join Inv_Order_Penjualan c"
                             " on (a.ptid = c.ptid and a.loid = c.loid and a.Order_no = c.Order_no)")
            : QStringLiteral("select c.CustRefNo from Inv_AR_Detail a"
                             " inner join Inv_Penjualan b on (a.ptid = b.ptid and a.loid = b.loid and a.GrnNo = b.nofaktur"
                             " and a.grntipe = b.tipe)"
                             " inner join Inv_Order_Penjualan c on (b.ptid = c.ptid and b.loid = c.loid and b.Order_no = c.Order_no)");
    auto rs = query(sql + QStringLiteral(" where a.ptid = ? and a.loid = ? and a.nofaktur = ? and a.tipe = 'S' limit 1"),
                    {sPTID, sLOID, invoice});
    return rs->Eof() ? QString(QLatin1String("")) : rs->text(QStringLiteral("CustRefNo"));
}

}  // namespace costing
