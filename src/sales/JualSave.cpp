#include "sales/JualSave.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "masters/pattern/WriteTransaction.h"
#include "sales/JualMath.h"
#include "platform/db/Connection.h"
#include "sales/clsJual.h"

#include <QVariant>

namespace sales {

namespace {

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

const QString kKey = QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");

bool recomputeOrder(const QString& orderNo)
{
    try {
        costing::RecomputeOrderState(costing::OrderKind::SalesOrder, orderNo);
        return true;
    } catch (const std::exception&) {
        oSystem->SetError(*oCnn);
        return false;
    }
}

}  // namespace

JualSaveResult saveJual(const JualDraft& d, bool isNew, const QString& previousOrder)
{
    nErrNo = 0;
    const QVariantList key{sPTID, sLOID, d.number};
    {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        if (!isNew) {
            // A sale posted or cancelled since the window read it is not changed. Its row is held from here, so
            // a posting run that selected it first finishes before this save reads the state, and one that
            // comes later reads the lines written here.
            sSQL = QStringLiteral("select NoFaktur from Inv_Penjualan") + kKey
                   + QStringLiteral(" and coalesce(Posted,0)=0 and coalesce(IsCancel,0)=0") + oCnn->dialect().forUpdate();
            const auto held = oCnn->query(sSQL, key);
            if (!held || !held->isOpen()) {
                oSystem->SetError(*oCnn);
                return JualSaveResult::Failed;
            }
            if (held->Eof())
                return JualSaveResult::Stale;
        }
        for (const char* table : {"Inv_Penjualan_Detail", "Inv_Penjualan_Charges"})
            if (!wt.run(QStringLiteral("delete from ") + QString::fromLatin1(table) + kKey, key))
                return JualSaveResult::Failed;

        if (isNew) {
            if (!wt.run(QStringLiteral(
                            "insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                            "Currency_Id, Rate, SendTo, Sales_Id, Sales_Id2, Terms, DueDate, JlhFaktur, PCTPPN, PPN, "
                            "PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, Faktur_Ket, DiscId, acc_pendapatan, "
                            "acc_piutang, acc_disc, acc_ppn, Operator, VIA, Last_Mod_Date, IsDO, Approve_By) values "
                            "(?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '0', ?, ?, ?, ?, ?, ?, ?, "
                            "?, CURRENT_TIMESTAMP, ?, '')"),
                        {sPTID, sLOID, d.number, d.orderNo, d.date, d.custId, d.currencyId, d.rate, d.sendTo, d.salesId,
                         d.salesId2, d.terms, dateOrNull(d.dueDate), d.jlhFaktur, d.pctPPN, d.ppn, d.pctDisc, d.jlhDisc,
                         d.keterangan, d.fakturKet, d.discId, LinkAccounts::account(QStringLiteral("PENJUALAN")),
                         LinkAccounts::account(QStringLiteral("PIUTANG")),
                         LinkAccounts::account(QStringLiteral("DISCJUAL")),
                         LinkAccounts::account(QStringLiteral("PPNKELUARAN")), oSystem->userid, d.via,
                         d.isDO ? 1 : 0}))
                return JualSaveResult::Failed;
        } else {
            if (!wt.run(QStringLiteral(
                            "update Inv_Penjualan set TglFaktur=?, CUST_ID=?, Sales_Id=?, Sales_Id2=?, Order_No=?, "
                            "Currency_Id=?, Rate=?, SendTo=?, Terms=?, DueDate=?, JlhFaktur=?, PCTPPN=?, PPN=?, "
                            "PCTDISC=?, JLHDISC=?, Keterangan=?, Faktur_Ket=?, DiscId=?, VIA=?, IsDO=?, Operator=?, "
                            "Last_Mod_Date=CURRENT_TIMESTAMP")
                            + kKey,
                        {d.date, d.custId, d.salesId, d.salesId2, d.orderNo, d.currencyId, d.rate, d.sendTo, d.terms,
                         dateOrNull(d.dueDate), d.jlhFaktur, d.pctPPN, d.ppn, d.pctDisc, d.jlhDisc, d.keterangan,
                         d.fakturKet, d.discId, d.via, d.isDO ? 1 : 0, oSystem->userid, sPTID, sLOID, d.number}))
                return JualSaveResult::Failed;
        }

        QList<double> amounts;
        for (const JualDraft::Line& l : d.lines)
            amounts << l.amount;
        const QList<double> shares = globalDiscShares(amounts, d.jlhFaktur, d.jlhDisc);
        for (qsizetype i = 0; i < d.lines.size(); ++i) {
            const JualDraft::Line& l = d.lines[i];
            if (!(l.qty > 0))
                continue;
            if (!wt.run(QStringLiteral(
                            "insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, "
                            "Qty, Harga, Amount, PctDisc, PctDisc2, PctDisc3, PctDisc4, PctDisc5, PctDisc6, JlhDisc, "
                            "BOP, Global_Disc, GudKet, Keterangan, StockAlias, HPP, BatchNo, BatchFaktur, ExpDate) "
                            "values (?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {sPTID, sLOID, d.number, l.stockId, l.unit, l.warehouseId, l.qty, l.harga, l.amount, l.pct[0],
                         l.pct[1], l.pct[2], l.pct[3], l.pct[4], l.pct[5], l.jlhDisc, shares[i], l.gudKet,
                         l.keterangan, l.stockAlias, l.hpp, l.batchNo, l.batchFaktur, dateOrNull(l.expDate)}))
                return JualSaveResult::Failed;
        }
        // One part row per written line: what leaves stock when the sale is posted (its cost written then).
        QList<clsJual::PartLine> parts;
        for (const JualDraft::Line& l : d.lines) {
            if (!(l.qty > 0))
                continue;
            clsJual::PartLine p;
            p.stockId = l.stockId;
            p.batchFaktur = l.batchFaktur;
            p.batchNo = l.batchNo;
            p.wareHouseId = l.warehouseId;
            p.keterangan = l.keterangan;
            p.expDate = l.expDate;
            p.qty = l.qty;
            parts << p;
        }
        if (!clsJual::writePartRows(wt, d.number, parts))
            return JualSaveResult::Failed;
        for (const JualDraft::Charge& c : d.charges)
            if (!wt.run(QStringLiteral("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, "
                                       "Description, Unit, Qty, Harga, Amount) values (?, ?, ?, 'S', ?, ?, ?, ?, ?, ?)"),
                        {sPTID, sLOID, d.number, c.accId, c.description, c.unit, c.qty, c.harga, c.amount}))
                return JualSaveResult::Failed;

        // The order's state counts the lines just written.
        if (!d.orderNo.trimmed().isEmpty() && !recomputeOrder(d.orderNo))
            return JualSaveResult::Failed;
        if (!wt.commit())
            return JualSaveResult::Failed;
    }
    if (!isNew && !previousOrder.trimmed().isEmpty()
        && previousOrder.trimmed().compare(d.orderNo.trimmed(), Qt::CaseInsensitive) != 0) {
        db::TransactionGuard tx(*oCnn);
        if (!recomputeOrder(previousOrder) || !tx.commit()) {
            if (nErrNo == 0)
                oSystem->SetError(*oCnn);
            oSystem->IsError();
        }
    }
    return JualSaveResult::Saved;
}

}  // namespace sales
