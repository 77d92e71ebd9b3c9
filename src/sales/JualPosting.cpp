// Posting, unposting, the issue of a sale's part rows, the print marks, cancellation, its roll-back and the
// deletion of a sale (members of clsJual).
#include "sales/clsJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/CostReplayRegistry.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>

#include <memory>

namespace {

using costing::exec;
using costing::query;

const QString kSale = QStringLiteral(" PTID=? and LOID=? and NoFaktur=? and Tipe='S'");

QVariantList saleKey(const QString& number) { return {sPTID, sLOID, number}; }

// The progress window of a run, only where the program has windows (not in a console or a benchmark).
std::unique_ptr<frmProcess> progress(int steps)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto w = std::make_unique<frmProcess>();
    w->ShowMe();
    w->setMax(steps);
    return w;
}

// Runs `work` in one transaction on oCnn; a database or journal failure rolls back, is alerted and answers
// false (the error state is left clear).
template <typename Work>
bool guarded(Work&& work, bool* committed = nullptr)
{
    db::TransactionGuard tx(*oCnn);
    QString error;
    try {
        if (!work(tx)) {
            tx.rollback();
            return false;
        }
        if (tx.commit()) {
            if (committed)
                *committed = true;
            return true;
        }
        error = oCnn->errorText();
    } catch (const costing::DatabaseError& e) {
        error = e.text();
    } catch (const ledger::JournalError& e) {
        error = e.text();
    }
    tx.rollback();
    oSystem->SayAlert(error.isEmpty() ? QStringLiteral("Error") : error);
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

}  // namespace

// --- posting ---------------------------------------------------------------------------------------------

MasterData::Sql clsJual::rangeCondition(const QString& a) const
{
    Sql s = scopeCondition(a);
    s << QStringLiteral(" and ") + a + QStringLiteral("TglFaktur>=");
    s.bind(Post_Date1) << QStringLiteral(" and ") + a + QStringLiteral("TglFaktur<=");
    s.bind(Post_Date2) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur>=");
    s.bind(Post_Faktur1) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur<=");
    s.bind(Post_Faktur2) << QStringLiteral(" and ") + a + QStringLiteral("Tipe='S' and ") + a + QStringLiteral("IsARModul='0'");
    return s;
}

costing::PostResult clsJual::Post(bool xPost)
{
    try {
        return xPost ? post() : unpost();
    } catch (const costing::DatabaseError& e) {
        oSystem->SayAlert(e.text());
        return costing::PostResult::failed(e.text());
    } catch (const ledger::JournalError& e) {
        oSystem->SayAlert(e.text());
        return costing::PostResult::failed(e.text());
    }
}

costing::PostResult clsJual::post()
{
    db::TransactionGuard tx(*oCnn);
    if (tx.failed())
        throw costing::DatabaseError(oCnn->errorText());
    Sql sel(" select a.NoFaktur, a.JlhFaktur from Inv_Penjualan a where");
    sel << rangeCondition(QStringLiteral("a.")) << " and a.Posted=0 order by a.NoFaktur";
    const auto rs = query(sel.text, sel.params);
    if (rs->RecordCount() == 0)
        return costing::PostResult::nothingToDo();
    auto bar = progress(rs->RecordCount());
    QStringList numbers;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (bar)
            bar->Process();
        const QString no = rs->text(QStringLiteral("NoFaktur"));
        // A sale without amount is flagged posted without an issue and without journals.
        if (rs->number(QStringLiteral("JlhFaktur")) > 0) {
            if (!UpdateFIFO(true, no)) {
                tx.rollback();
                const QString message = QStringLiteral("Stock Batch untuk Faktur ") + no + QStringLiteral(" tidak mencukupi...!!!");
                oSystem->SayAlert(message);
                return costing::PostResult::refused(message);
            }
            GenGLJual(no);
            if (bIsProduction)
                GenGLHPPJual(no);
        }
        exec(QStringLiteral("update Inv_Penjualan set Posted=1 where") + kSale + QStringLiteral(" and Posted=0"), saleKey(no));
        numbers << no;
    }
    if (!tx.commit())
        throw costing::DatabaseError(oCnn->errorText());
    return costing::PostResult::completed(numbers);
}

costing::PostResult clsJual::unpost()
{
    db::TransactionGuard tx(*oCnn);
    if (tx.failed())
        throw costing::DatabaseError(oCnn->errorText());
    // Posted sales that are not cancelled, approved or billed by a receivable invoice line.
    Sql sel(" select a.NoFaktur, a.FIFO_Issued from Inv_Penjualan a where");
    sel << rangeCondition(QStringLiteral("a."))
        << " and isnull(a.IsCancel,0)=0 and a.Posted=1 and isnull(a.Approve_By,'')='' "
           " and not exists (select 1 from Inv_AR_Detail b where b.PTID=a.PTID and b.LOID=a.LOID "
           "   and b.GrnNo=a.NoFaktur and b.GrnTipe=a.Tipe) order by a.NoFaktur";
    const auto rs = query(sel.text, sel.params);
    if (rs->RecordCount() == 0)
        return costing::PostResult::nothingToDo();
    auto bar = progress(rs->RecordCount());
    QStringList numbers;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (bar)
            bar->Process();
        const QString no = rs->text(QStringLiteral("NoFaktur"));
        ledger::removeJournal(no, bIsProduction);
        if (rs->number(QStringLiteral("FIFO_Issued")) != 0)
            UpdateFIFO(false, no);
        exec(QStringLiteral("update Inv_Penjualan set Posted=0, IsPrint=0, FC_Approve='' where") + kSale, saleKey(no));
        numbers << no;
    }
    if (!tx.commit())
        throw costing::DatabaseError(oCnn->errorText());
    return costing::PostResult::completed(numbers);
}

bool clsJual::UpdateFIFO(bool issue, const QString& number)
{
    // Issued in Seq_No order, given back in the reverse order, so that a give-back restores the layers exactly.
    const auto rs = query(QStringLiteral("select b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur "
                                         " from Inv_Penjualan a inner join Inv_Penjualan_Detail_Part b "
                                         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) "
                                         " where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S' order by b.Seq_No")
                              + (issue ? QString() : QStringLiteral(" desc")),
                          saleKey(number));
    sFIFOErrStock.clear();
    const QString setCost = QStringLiteral("update Inv_Penjualan_Detail_Part set HPP=? where Seq_No=?");
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString stockId = rs->text(QStringLiteral("StockId"));
        const QString batchFaktur = rs->text(QStringLiteral("BatchFaktur"));
        const QString batchNo = rs->text(QStringLiteral("BatchNo"));
        const QString wareHouseId = rs->text(QStringLiteral("WareHouseId"));
        const double qty = rs->number(QStringLiteral("Qty"));
        double cost = 0;
        if (issue) {
            QDate date = rs->value(QStringLiteral("TglFaktur")).toDate();
            if (!date.isValid())
                date = QDate::fromString(rs->text(QStringLiteral("TglFaktur")).left(10), Qt::ISODate);
            cost = costing::FIFOOut(stockId, batchFaktur, batchNo, wareHouseId, qty, true, date);
            if (cost == -1) {
                if (!sFIFOErrStock.isEmpty())
                    sFIFOErrStock += QLatin1Char(',');
                sFIFOErrStock += stockId;
            }
        } else {
            costing::FIFOCancelOut(stockId, batchFaktur, batchNo, wareHouseId, qty);
        }
        exec(setCost, {cost, rs->value(QStringLiteral("Seq_No"))});
    }
    const bool ok = sFIFOErrStock.isEmpty();
    exec(QStringLiteral("update Inv_Penjualan set FIFO_Issued=? where") + kSale,
         {issue && ok ? 1 : 0, sPTID, sLOID, number});
    return ok;
}

bool clsJual::ValidFaktur(const QString& number)
{
    db::TransactionGuard tx(*oCnn);
    try {
        const bool ok = UpdateFIFO(true, number);
        tx.rollback();
        return ok;
    } catch (const costing::DatabaseError& e) {
        tx.rollback();
        oSystem->SayAlert(e.text());
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    }
}

// --- print marks -----------------------------------------------------------------------------------------

bool clsJual::UpdatePrint(bool xPrintFaktur)
{
    return guarded([&](db::TransactionGuard&) {
        if (xPrintFaktur) {
            // The invoice print flags an unposted sale posted: nothing issued, no journal (FIFO_Issued stays 0).
            if (!Posted)
                exec(QStringLiteral("update Inv_Penjualan set Posted=1 where") + kSale, saleKey(NoFaktur));
            return true;
        }
        if (IsPrint)
            return true;
        if (!UpdateFIFO(true, NoFaktur))
            return false;
        exec(QStringLiteral("update Inv_Penjualan set IsPrint=1, Posted=1 where") + kSale, saleKey(NoFaktur));
        return true;
    });
}

bool clsJual::CancelPrint()
{
    return guarded([&](db::TransactionGuard&) {
        const QVariant issued = costing::query(QStringLiteral("select FIFO_Issued from Inv_Penjualan where") + kSale,
                                               saleKey(NoFaktur))
                                    ->value(QStringLiteral("FIFO_Issued"));
        if (issued.toInt() != 0)
            UpdateFIFO(false, NoFaktur);
        exec(QStringLiteral("update Inv_Penjualan set IsPrint=0, Posted=0 where") + kSale, saleKey(NoFaktur));
        return true;
    });
}

// --- cancellation ----------------------------------------------------------------------------------------

bool clsJual::CheckFIFO(bool restock, const QString& number)
{
    const QString layerDoc = number + QLatin1Char('C');
    if (!restock) {
        const auto used = query(QStringLiteral("select count(*) as n from Inv_FIFO where PTID=? and LOID=? and NoFaktur=? "
                                               "and Tipe='S' and OutQty>0"),
                                {sPTID, sLOID, layerDoc});
        if (used->number(QStringLiteral("n")) > 0)
            return false;
        exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
             {sPTID, sLOID, layerDoc});
        return true;
    }
    // One layer per product, warehouse, batch and expiry at the lines' own cost, dated the cancellation.
    const auto rs = query(QStringLiteral("select a.CancelDate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.HPP "
                                         " from Inv_Penjualan a inner join Inv_Penjualan_Detail b "
                                         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) "
                                         " where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S' order by b.Seq_No"),
                          saleKey(number));
    QVector<costing::LayerLine> lines;
    QDate date;
    const auto dateOf = [&](const char* field) {
        const QVariant v = rs->value(QString::fromLatin1(field));
        QDate d = v.toDate();
        if (!d.isValid())
            d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d;
    };
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        costing::LayerLine l;
        l.stockId = rs->text(QStringLiteral("StockId"));
        l.wareHouseId = rs->text(QStringLiteral("WareHouseId"));
        l.batchNo = rs->text(QStringLiteral("BatchNo"));
        l.expDate = dateOf("ExpDate");
        l.qty = rs->number(QStringLiteral("Qty"));
        l.amount = rs->number(QStringLiteral("HPP"));
        date = dateOf("CancelDate");
        lines << l;
    }
    if (!lines.isEmpty())
        costing::insertLayers(layerDoc, QStringLiteral("S"), date, costing::LayerRule::FromCost, lines);
    return true;
}

bool clsJual::CancelFaktur()
{
    return guarded([&](db::TransactionGuard&) {
        exec(QStringLiteral("update Inv_Penjualan set IsCancel=1, CancelDate=? where") + kSale,
             {dServerDate.isValid() ? dServerDate.date() : oSystem->today(), sPTID, sLOID, NoFaktur});
        if (!CheckFIFO(true, NoFaktur))
            return false;
        if (!GenGLJualCancel(NoFaktur)) {
            const QString error = oCnn->errorText();
            oSystem->SayAlert(QStringLiteral("Jurnal pembatalan Surat Jalan ") + NoFaktur
                              + QStringLiteral(" tidak dapat dibuat, pembatalan tidak dilakukan...!!!")
                              + (error.isEmpty() ? QString() : QStringLiteral("\r\r") + error));
            return false;
        }
        return true;
    });
}

bool clsJual::RollBackCancel()
{
    bool refused = false;
    const bool ok = guarded([&](db::TransactionGuard&) {
        if (!CheckFIFO(false, NoFaktur)) {
            refused = true;
            return false;
        }
        if (Posted)
            ledger::removeJournal(NoFaktur + QLatin1Char('C'), false);
        exec(QStringLiteral("update Inv_Penjualan set IsCancel=0, CancelDate=NULL where") + kSale, saleKey(NoFaktur));
        return true;
    });
    if (refused)
        oSystem->SayAlert(QStringLiteral("Telah terjadi pengeluaran barang utk batch cancel ini ...!!!"));
    return ok;
}

// --- deletion --------------------------------------------------------------------------------------------

bool clsJual::DeleteData()
{
    return guarded([&](db::TransactionGuard&) {
        exec(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                            "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                            "select PTID, LOID, NoFaktur, Tipe, TglFaktur, CUST_ID, Sales_Id, Order_No, JlhFaktur, PPN, "
                            "Currency_Id, Operator, 'DELETE PENJUALAN', getdate(), ? from Inv_Penjualan where")
                 + kSale,
             {oSystem->userid, sPTID, sLOID, NoFaktur});
        for (const char* table : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part"})
            exec(QStringLiteral("delete from ") + QLatin1String(table) + QStringLiteral(" where") + kSale, saleKey(NoFaktur));
        // The order counts the deleted sale no longer; an order cancelled by hand keeps its state.
        if (!ORDERNO.trimmed().isEmpty())
            costing::RecomputeOrderState(costing::OrderKind::SalesOrder, ORDERNO);
        return true;
    });
}

// --- cost replay -----------------------------------------------------------------------------------------

void registerSalesCostMembers()
{
    CostReplayRegistry::instance().add(QStringLiteral("S"), [](const QString& number) {
        return clsJual::UpdateFIFO(true, number);
    });
    CostReplayRegistry::instance().add(QStringLiteral("D"), [](const QString& number) {
        return clsJual::CheckFIFO(true, number);
    });
}
