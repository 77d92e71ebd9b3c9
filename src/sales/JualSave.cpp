#include "sales/JualSave.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/DrawnDocuments.h"
#include "ledger/JournalNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "sales/JualMath.h"
#include "sales/clsJual.h"

#include <QVariant>

namespace sales {

namespace {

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
    using F = DocumentSave::Field;
    nErrNo = 0;
    DocumentSave save = GoodsHeader::saver(QStringLiteral("Inv_Penjualan"), QStringLiteral("S"), QStringLiteral("SJ"),
                                           {QStringLiteral("Inv_Penjualan_Detail"), QStringLiteral("Inv_Penjualan_Charges")});
    const GoodsHeader header{d.date, QStringLiteral("CUST_ID"), d.custId, d.currencyId, d.rate, d.sendTo, d.terms,
                             d.dueDate, d.jlhFaktur, d.pctPPN, d.pctDisc, d.jlhDisc, d.keterangan,
                             QStringLiteral("CURRENT_TIMESTAMP")};
    const DocumentSave::Row common =
        header.row({F(QStringLiteral("Sales_Id"), d.salesId), F(QStringLiteral("Sales_Id2"), d.salesId2),
                    F(QStringLiteral("Order_No"), d.orderNo), F(QStringLiteral("PPN"), d.ppn),
                    F(QStringLiteral("Faktur_Ket"), d.fakturKet), F(QStringLiteral("DiscId"), d.discId),
                    F(QStringLiteral("VIA"), d.via), F(QStringLiteral("IsDO"), d.isDO ? 1 : 0)});
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("Posted"), 0) << F(QStringLiteral("IsARModul"), QStringLiteral("0"))
           << F(QStringLiteral("acc_pendapatan"), LinkAccounts::account(QStringLiteral("PENJUALAN")))
           << F(QStringLiteral("acc_piutang"), LinkAccounts::account(QStringLiteral("PIUTANG")))
           << F(QStringLiteral("acc_disc"), LinkAccounts::account(QStringLiteral("DISCJUAL")))
           << F(QStringLiteral("acc_ppn"), LinkAccounts::account(QStringLiteral("PPNKELUARAN")))
           << F(QStringLiteral("Approve_By"), QStringLiteral(""));
    save.setHeaderInsert(insert);
    // A sale posted or cancelled since the window read it is not changed. Its row is held from the start, so a
    // posting run that selected it first finishes before this save reads the state, and one that comes later
    // reads the lines written here.
    save.setHeaderUpdate(common, QStringLiteral("coalesce(Posted,0)=0 and coalesce(IsCancel,0)=0"));
    // Nor while a document drawing on it names it (a return left over an unposted sale): its lines stay theirs.
    if (!isNew)
        save.setFirstStep([](const QString& no) { return drawn::notHeld("delivery", no); });

    QList<double> amounts;
    for (const JualDraft::Line& l : d.lines)
        amounts << l.amount;
    const QList<double> shares = globalDiscShares(amounts, d.jlhFaktur, d.jlhDisc);
    // One part row per written line: what leaves stock when the sale is posted (its cost written then).
    QList<clsJual::PartLine> parts;
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const JualDraft::Line& l = d.lines[i];
        if (!(l.qty > 0))
            continue;
        save.addLine(QStringLiteral("Inv_Penjualan_Detail"),
                     DocumentSave::pricedLine(l.stockId, l.unit, l.qty, l.harga, l.pct, l.jlhDisc)
                         + DocumentSave::Row{F(QStringLiteral("WareHouseId"), l.warehouseId),
                             F(QStringLiteral("Amount"), l.amount),
                             F(QStringLiteral("BOP"), QStringLiteral("")), F(QStringLiteral("Global_Disc"), shares[i]),
                             F(QStringLiteral("GudKet"), l.gudKet), F(QStringLiteral("Keterangan"), l.keterangan),
                             F(QStringLiteral("StockAlias"), l.stockAlias), F(QStringLiteral("HPP"), l.hpp),
                             F(QStringLiteral("BatchNo"), l.batchNo), F(QStringLiteral("BatchFaktur"), l.batchFaktur),
                             F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant())});
        parts << clsJual::PartLine{l.stockId, l.batchFaktur, l.batchNo, l.warehouseId, l.keterangan, {}, l.expDate, l.qty};
    }
    for (const JualDraft::Charge& c : d.charges)
        save.addLine(QStringLiteral("Inv_Penjualan_Charges"),
                     {F(QStringLiteral("AccId"), c.accId), F(QStringLiteral("Description"), c.description),
                      F(QStringLiteral("Unit"), c.unit), F(QStringLiteral("Qty"), c.qty),
                      F(QStringLiteral("Harga"), c.harga), F(QStringLiteral("Amount"), c.amount)});
    clsJual::addPartRows(save, parts, true);
    // The order the lines come from held and found approved (a number that names no order, as older data may
    // hold, draws on nothing); its state counts the lines just written.
    save.setFinalStep([&](const QString&) {
        return d.orderNo.trimmed().isEmpty() || (drawn::holdSources("salesOrder", {d.orderNo}, true) && recomputeOrder(d.orderNo));
    });
    QString number = d.number;
    const DocumentSave::Result r = save.save(number, isNew);
    if (r != DocumentSave::Result::Saved)
        return r == DocumentSave::Result::Stale ? JualSaveResult::Stale : JualSaveResult::Failed;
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
