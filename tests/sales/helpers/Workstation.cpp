// Test helper: one workstation of the company GEN/K doing one piece of work against a shared database, for the
// test that runs several of these at once.
//
//   test_workstation <SQLite file | libpq connection string with dbname> <work> [arguments]
//
// It connects and logs in (the close date read as a login reads it), prints "ready <server process>" (the
// PostgreSQL backend's pid, 0 on SQLite), waits for a line "go" or "go <point>" on standard input, does the work and
// prints one line "result <kind> <documents> <passed over> <number>" followed by every message the work showed,
// one per line as "message <text>" (and "message save-retry" for each save the server gave up and the save
// tried again). With "go <point>" the work stops the first time it reaches that pause point
// of the connection (db::Connection::pause), prints "paused <point>" and goes on at a line "resume". On SQLite
// it prints "waiting" whenever a statement starts waiting for another workstation's lock. The work:
//   post-sales <first> <last>        posts the range of deliveries (dates of the whole year)
//   unpost-sales <first> <last>      unposts it
//   print-sale <number>              the first print of a delivery, which posts it
//   print-invoice <number>           the invoice print of a delivery, which posts it
//   cancel-sale <number>             cancels the delivery
//   post-adjust <first> <last>       posts the range of adjustments (type A)
//   edit-sale <number> <quantity>    saves the one-line delivery again with another quantity
//   replay                           the monthly replay of the running month
//   close <yyyyMMdd>                 the month-end close up to that date
//   approve-order <number>           approves the sales order as it was when the workstation was ready
//   edit-order <number> <quantity>   saves the one-line sales order again with another quantity
//   approve-purchase <number>        approves the purchase order as it was when the workstation was ready
//   edit-purchase <number> <qty>     saves the one-line purchase order again with another quantity
//   approve-adjust <number>          approves the adjustment (with its account) as it was when ready
//   unapprove-adjust <number>        withdraws the adjustment's approval as it was when ready
//   edit-adjust <number> <quantity>  saves the one-line adjustment again with another quantity
//   approve-sale <number>            approves the delivery as it was when ready
//   number-deliveries <count>        saves that many deliveries numbered as the window numbers them ("G"); the
//                                    first number drawn is the pause point "number-previewed"
//   post-receipts <first> <last>     posts the range of goods receipts
//   unpost-receipts <first> <last>   unposts the range of goods receipts
//   post-returns <first> <last>      posts the range of purchase returns
//   return-sale <number> <sale> <qty>
//                                    saves a new sales return of that number taking back qty of the delivery's
//                                    first line, as its entry window does; the sales held inside the save are
//                                    the pause point "sources-held"
//   return-receipt <number> <receipt> <qty>
//                                    the same for a new purchase return out of the goods receipt's first line
//   post-invoices <first> <last>     posts the range of receivable invoices
//   bill-receipt <number> <receipt>  saves a new supplier invoice of that number over the one posted goods receipt
//                                    (all of it, with its VAT), as its entry window does; the receipt checked
//                                    inside the save is the pause point "billing-checked"
//   cover-return <number> <return>  saves a new debit note of that number over the one posted purchase return
//                                    (all of it, with its VAT), as its entry window does; the returns held inside
//                                    the save are the pause point "returns-held"
//   credit-return <number> <return> the same for a new credit note over the one posted sales return
//   settle-ar <tipe> <document> <amount>
//                                    saves a new receivable validation (dated 20 March, numbered at the save)
//                                    settling that much of the tax base of the invoice (S) or credit note (R), as
//                                    its entry window does; the documents checked again inside the save are the
//                                    pause point "validation-checked"
//   settle-ap <tipe> <document> <amount>
//                                    the same for a payable validation of the invoice (B) or debit note (R)
//   unpost-<documents> <first> <last>  unposts the range: ar-invoices, credit-notes, ap-invoices, debit-notes
//   invoice-sales <number> <sale>..  saves a new receivable invoice of that number billing the deliveries in the
//                                    order given, 100 of each with its VAT, as its entry window does; each row the
//                                    save holds is the pause point "row-held"
//   settle-invoices <payNo> <inv>..  saves the stored receivable validation again settling 100 of each invoice in
//                                    the order given; each document held is the pause point "row-held"
//   delete-<document> <number>       deletes it as its list does once the operator said yes: purchase, order,
//                                    adjust (type A), receipt, return, invoice, salesreturn, creditnote;
//                                    "Completed" when it is gone, "Refused" when it stays
//   post-salesreturns <first> <last> posts the range of sales returns
//   post-creditnotes <first> <last>  posts the range of credit notes (GL dates of the whole year)
//   approve-salesreturn <number>     approves the sales return as it was when the workstation was ready
//   edit-salesreturn <number> <qty>  saves the one-line sales return again with another quantity, keeping to the
//                                    approval it had when the workstation was ready
//   approve-request <number>         approves the purchase request as it was when the workstation was ready
//   edit-request <number> <qty>      saves the one-line purchase request again with another quantity
//   deduct-ar <number> <dp>          saves a new free receivable invoice of that number (100) deducting 50 (and its
//                                    VAT) of the down-payment invoice; the sources held inside the save are the
//                                    pause point "sources-held"
//   deduct-ap <number> <dp>          the same for a supplier invoice without receipts
//   allocate <dp> <invoice>          allocates 100 of the down payment (Tipe P) to the receivable invoice
//   release-held <sale> <qty>        saves a new release note handing over qty of the sale's first held line
//   deliver-order <number> <order>   saves a new delivery of that number taking 2 of the sales order's first line
//   receive-order <number> <order>   saves a new goods receipt of that number taking 2 of the purchase order's
//                                    first line
//   unapprove-orders <first> <last>  withdraws the approval of the range of sales orders
//   unapprove-purchases <first> <last>
//                                    the same for purchase orders
//   unpost-salesreturns <first> <last>, unpost-returns <first> <last>
//                                    unposts the range of sales returns, of purchase returns
//   quote-order <quotation>          saves a new sales order taking 2 of the quotation's first line, as its entry
//                                    window saves a ticked quotation line; the quotations held inside the save
//                                    are the pause point "sources-held"
//   unpost-quotations <first> <last> unposts the range of quotations
//   request-order <request>          saves a new purchase order drawn from the request through its "P.R No.", 2 of
//                                    the request's first line; the requests held inside the save are "sources-held"
//   unapprove-request <number>       withdraws the purchase request's approval as it was when ready
//   list-unpost-<documents> <first> <last>
//                                    the same unposting through the documents' list window as the operator runs
//                                    it (the document `first` current, Un Post, the range typed in the posting
//                                    dialog, every question answered yes): sales, receipts, ar-invoices,
//                                    ap-invoices, salesreturns, returns, quotations; "Completed" when the list
//                                    tells what it unposted, "Told" otherwise
//   list-unapprove-<order|purchase|request> <number>
//                                    Un Approv of the sales order, purchase order or purchase request from its
//                                    list; "Completed" when the approval is gone, "Told" when it stays
//   cancel-diagnosis <number>        cancels the diagnosis as its list's F9 does once the operator said yes;
//   restore-diagnosis <number>       restores it; "Completed" when written, "Refused" when not. The diagnosis held
//                                    is the pause point "documents-held"
//   work-order <diagnosis>           saves a new work order over the diagnosis through its entry window: the
//                                    diagnosis and its lines as its picker brings them, a technician typed, Save
//                                    confirmed; "Saved" when a work order names it afterwards. The diagnosis held
//                                    inside the save is the pause point "sources-held"
//   quote-diagnosis <diagnosis>      saves a new sales quotation made from the diagnosis (1 of P1 at 100), as its
//                                    entry window does; the diagnosis held inside the save is "sources-held"
// The exit status is 0 when the work ran (whatever its answer), 2 on a wrong call.
#include "core/Globals.h"
#include "core/frmPeriodTrans.h"
#include "costing/frmPost.h"
#include "payables/frmAP.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliReq.h"
#include "purchasing/frmReturBeli.h"
#include "receivables/frmAR.h"
#include "receivables/frmNK.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmQuotation.h"
#include "sales/frmReturJual.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "payables/PayAPSave.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "costing/CostReplay.h"
#include "costing/mdlClosePeriode.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "receivables/PayARSave.h"
#include "receivables/clsDPAR.h"
#include "receivables/clsNK.h"
#include "receivables/clsAR.h"
#include "sales/QuotationDraft.h"
#include "sales/clsCabutDO.h"
#include "sales/JualSave.h"
#include "sales/OrderJualDraft.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/clsQuotation.h"
#include "sales/clsReturJual.h"
#include "stock/AdjustCostMembers.h"
#include "stock/AdjustEntryData.h"
#include "stock/clsAdjust.h"
#include "service/clsSPKS.h"
#include "service/clsService.h"
#include "service/frmServiceDtl.h"
#include "platform/ui/LineGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QDateTime>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// What the work showed. A question is answered no and kept, unless the work is one an operator confirms
// (`confirming`): then it is answered yes and not kept, the answer standing for the operator's.
class Messages : public Prompter {
public:
    void showError(const QString& m) override { texts << m; }
    void showAlert(const QString& m) override { texts << m; }
    bool showQuestion(const QString& m) override
    {
        if (confirming)
            return true;
        texts << m;
        return yes;
    }
    bool yes = false;  // the operator's answer to every question
    QStringList texts;
    bool confirming = false;
};

Messages* g_messages = nullptr;

void loginDates()
{
    auto rs = oCnn->query(QStringLiteral("select CloseDate from Inv_Close_Periode where PTID=? and LOID=? and Program='ORV' "
                                         "order by CloseDate desc limit 1"),
                          {sPTID, sLOID});
    dCloseDate = QDate(1999, 12, 31);
    if (rs && rs->isOpen() && !rs->Eof())
        dCloseDate = db::dateOf(rs->value(0));
}

QString postResult(const costing::PostResult& r)
{
    return QStringLiteral("%1 %2 %3 -").arg(costing::PostResult::kindName(r.kind())).arg(r.numbers().size()).arg(r.passedOver());
}

// The stored one-line delivery with the quantity changed, as its entry window would save it.
QString editSale(const QString& number, double qty)
{
    auto h = oCnn->query(QStringLiteral("select Order_No, TglFaktur, CUST_ID, Currency_Id, Rate from Inv_Penjualan "
                                        "where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
                         {sPTID, sLOID, number});
    auto l = oCnn->query(QStringLiteral("select StockId, WareHouseId, Harga, BatchNo, BatchFaktur from Inv_Penjualan_Detail "
                                        "where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
                         {sPTID, sLOID, number});
    if (!h || h->Eof() || !l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    sales::JualDraft d;
    d.number = number;
    d.orderNo = h->text(QStringLiteral("Order_No"));
    d.date = db::dateOf(h->value(QStringLiteral("TglFaktur")));
    d.custId = h->text(QStringLiteral("CUST_ID"));
    d.currencyId = h->text(QStringLiteral("Currency_Id"));
    d.rate = h->number(QStringLiteral("Rate"));
    sales::JualDraft::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = QStringLiteral("PCS");
    line.warehouseId = l->text(QStringLiteral("WareHouseId"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    line.amount = qty * line.harga;
    line.batchNo = l->text(QStringLiteral("BatchNo"));
    line.batchFaktur = l->text(QStringLiteral("BatchFaktur"));
    d.lines << line;
    d.jlhFaktur = line.amount;
    const sales::JualSaveResult r = sales::saveJual(d, false);
    if (r == sales::JualSaveResult::Failed && nErrNo != 0)
        oSystem->IsError();
    return QStringLiteral("%1 1 0 -").arg(r == sales::JualSaveResult::Saved ? QStringLiteral("Saved")
                                          : r == sales::JualSaveResult::Stale ? QStringLiteral("Stale")
                                                                              : QStringLiteral("Failed"));
}

QString saveAnswer(DocumentSave::Result r)
{
    return QStringLiteral("%1 1 0 -").arg(r == DocumentSave::Result::Saved   ? QStringLiteral("Saved")
                                          : r == DocumentSave::Result::Stale ? QStringLiteral("Stale")
                                                                             : QStringLiteral("Failed"));
}

QString approvalAnswer(ApprovalGuard::Result r)
{
    return QStringLiteral("%1 1 0 -").arg(r == ApprovalGuard::Result::Done    ? QStringLiteral("Completed")
                                          : r == ApprovalGuard::Result::Stale ? QStringLiteral("Stale")
                                                                              : QStringLiteral("Failed"));
}

// The one-line sales order, saved again with the quantity of its line changed.
QString editOrder(const QString& number, double qty)
{
    auto h = oCnn->query(QStringLiteral("select Tgl_Order, Customer_Id, Currency_Id, Rate from Inv_Order_Penjualan "
                                        "where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    auto l = oCnn->query(QStringLiteral("select StockId, Unit, Harga from Inv_Order_Penjualan_Detail "
                                        "where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    if (!h || h->Eof() || !l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    OrderJualDraft d;
    d.number = number;
    d.date = db::dateOf(h->value(QStringLiteral("Tgl_Order")));
    d.dueDate = d.date;
    d.customerId = h->text(QStringLiteral("Customer_Id"));
    d.currencyId = h->text(QStringLiteral("Currency_Id"));
    d.rate = h->number(QStringLiteral("Rate"));
    OrderJualDraft::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    line.amount = qty * line.harga;
    d.lines << line;
    const DocumentSave::Result r = d.save(false);
    return QStringLiteral("%1 1 0 -").arg(r == DocumentSave::Result::Saved   ? QStringLiteral("Saved")
                                          : r == DocumentSave::Result::Stale ? QStringLiteral("Stale")
                                                                             : QStringLiteral("Failed"));
}

// The one-line purchase order, saved again with the quantity of its line changed.
QString editPurchase(const QString& number, double qty)
{
    auto h = oCnn->query(QStringLiteral("select Tgl_Order, Vendor_Id, Currency_Id, Rate from Inv_Order_Pembelian "
                                        "where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    auto l = oCnn->query(QStringLiteral("select StockId, Unit, Harga from Inv_Order_Pembelian_Detail "
                                        "where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    if (!h || h->Eof() || !l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsOrderBeli::Draft d;
    d.number = number;
    d.date = db::dateOf(h->value(QStringLiteral("Tgl_Order")));
    d.deadline = d.date;
    d.vendorId = h->text(QStringLiteral("Vendor_Id"));
    d.currencyId = h->text(QStringLiteral("Currency_Id"));
    d.rate = h->number(QStringLiteral("Rate"));
    clsOrderBeli::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    d.lines << line;
    return saveAnswer(clsOrderBeli::SaveOrder(d, false));
}

// The one-line adjustment (kind A), saved again with the quantity of its line changed.
QString editAdjust(const QString& number, double qty)
{
    auto l = oCnn->query(QStringLiteral("select StockId, Unit, WareHouseId, BatchFaktur, BatchNo from Inv_Adjust_Detail "
                                        "where PTID=? and LOID=? and Tipe='A' and NoFaktur=?"),
                         {sPTID, sLOID, number});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    adjust::Draft d;
    d.kind = QStringLiteral("A");
    d.number = number;
    d.date = QDate(2026, 3, 11);
    adjust::Line line;
    line[adjust::cProduk] = l->text(QStringLiteral("StockId"));
    line[adjust::cUnit] = l->text(QStringLiteral("Unit"));
    line[adjust::cGudang] = l->text(QStringLiteral("WareHouseId"));
    line[adjust::cBatchFaktur] = l->text(QStringLiteral("BatchFaktur"));
    line[adjust::cBatchNo] = l->text(QStringLiteral("BatchNo"));
    line.setNumber(adjust::cQty, qty);
    line.setNumber(adjust::cHarga, 0);
    line.setNumber(adjust::cJumlah, 0);
    d.lines << line;
    return saveAnswer(adjust::saveDraft(d, false));
}

// Saves `count` new one-line deliveries, each under the number "G" previews for the prefix SJ, as the delivery
// window does. The answer counts the saves and the failures.
QString numberDeliveries(int count)
{
    int saved = 0, failed = 0;
    for (int i = 0; i < count; ++i) {
        QString number = oSystem->GenAuto(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("SJ"));
        if (i == 0)
            oCnn->pause("number-previewed");
        sales::JualDraft d;
        d.orderNo = QStringLiteral("SO1");
        d.date = QDate(2026, 3, 10);
        d.custId = QStringLiteral("C1");
        d.currencyId = QStringLiteral("IDR");
        sales::JualDraft::Line line;
        line.stockId = QStringLiteral("P1");
        line.unit = QStringLiteral("PCS");
        line.warehouseId = QStringLiteral("W1");
        line.qty = 1;
        line.harga = 100;
        line.amount = 100;
        d.lines << line;
        d.jlhFaktur = 100;
        const bool ok = oSystem->SaveWithPreviewNumber(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"),
                                                       QStringLiteral("SJ"), number, [&](const QString& no) {
                                                           d.number = no;
                                                           return sales::saveJual(d, true) == sales::JualSaveResult::Saved;
                                                       });
        if (ok) {
            ++saved;
        } else {
            ++failed;
            oSystem->SayAlert(QStringLiteral("%1 %2").arg(nErrNo).arg(sErrMsg));
            nErrNo = 0;
            sErrMsg.clear();
        }
    }
    return QStringLiteral("Completed %1 %2 -").arg(saved).arg(failed);
}

QString g_seen;            // what the approver saw, read before the work starts
QString g_loadedApprover;  // the approval an edit's window loaded, read before the work starts

// The one-line sales return, saved again with the quantity of its line changed, as its entry window saves it.
QString editSalesReturn(const QString& number, double qty)
{
    clsReturJual r;
    if (!r.FindData(number))
        return QStringLiteral("Failed 0 0 -");
    auto l = oCnn->query(QStringLiteral("select FakturJual, Faktur_SeqNo, StockId, Unit, WareHouseId, Harga from Inv_Penjualan_Detail "
                                        "where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                         {sPTID, sLOID, number});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsReturJual::Draft d;
    d.number = number;
    d.date = r.Tanggal;
    d.custId = r.CUST_ID;
    d.currencyId = r.CurrencyId;
    d.rate = r.Kurs;
    d.pctPPN = r.PPN;
    d.approvedBy = g_loadedApprover;
    clsReturJual::Line line;
    line.fakturJual = l->text(QStringLiteral("FakturJual"));
    line.fakturSeqNo = l->value(QStringLiteral("Faktur_SeqNo")).toLongLong();
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.wareHouseId = l->text(QStringLiteral("WareHouseId"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    line.amount = qty * line.harga;
    d.lines << line;
    d.amount = line.amount;
    const DocumentSave::Result saved = clsReturJual::SaveReturn(d, false);
    if (saved == DocumentSave::Result::Failed)
        oSystem->SayAlert(sErrMsg);
    return saveAnswer(saved);
}

// The one-line purchase request, saved again with the quantity of its line changed.
QString editRequest(const QString& number, double qty)
{
    auto h = oCnn->query(QStringLiteral("select Tgl_Order from Inv_Order_Request where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    auto l = oCnn->query(QStringLiteral("select StockId, Unit, Harga from Inv_Order_Request_Detail where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, number});
    if (!h || h->Eof() || !l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsOrderBeliReq::Draft d;
    d.number = number;
    d.date = db::dateOf(h->value(QStringLiteral("Tgl_Order")));
    clsOrderBeliReq::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    d.lines << line;
    return saveAnswer(clsOrderBeliReq::SaveRequest(d, false));
}

// The document's delete as its list runs it after the operator's yes; the answer tells whether it is gone.
QString deleteDocument(const QString& kind, const QString& number)
{
    QString table, column = QStringLiteral("NoFaktur"), tipe;
    if (kind == QLatin1String("purchase")) {
        clsOrderBeli o;
        o.NoFaktur = number;
        o.DeleteData();
        table = QStringLiteral("Inv_Order_Pembelian");
        column = QStringLiteral("Order_No");
    } else if (kind == QLatin1String("order")) {
        clsOrderJual o;
        o.NoFaktur = number;
        o.DeleteData();
        table = QStringLiteral("Inv_Order_Penjualan");
        column = QStringLiteral("Order_No");
    } else if (kind == QLatin1String("adjust")) {
        clsAdjust j;
        j.Tipe = QStringLiteral("A");
        j.NoFaktur = number;
        j.DeleteData();
        table = QStringLiteral("Inv_Adjust");
    } else if (kind == QLatin1String("receipt")) {
        clsBeli b;
        b.NoFaktur = number;
        b.DeleteData();
        table = QStringLiteral("Inv_Pembelian");
    } else if (kind == QLatin1String("return")) {
        clsReturBeli r;
        r.NoFaktur = number;
        r.DeleteData();
        table = QStringLiteral("Inv_Pembelian");
    } else if (kind == QLatin1String("invoice")) {
        clsAR ar;
        ar.NoFaktur = number;
        ar.DeleteData();
        table = QStringLiteral("Inv_AR");
    } else if (kind == QLatin1String("salesreturn")) {
        clsReturJual r;
        r.NoFaktur = number;
        r.DeleteData();
        table = QStringLiteral("Inv_Penjualan");
    } else if (kind == QLatin1String("creditnote")) {
        clsNK nk;
        nk.NoFaktur = number;
        nk.DeleteData();
        table = QStringLiteral("Inv_AR");
    } else {
        return QString();
    }
    const QVariant left = oCnn->scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + column
                                           + QStringLiteral("=?"),
                                       {number});
    return left.toInt() == 0 ? QStringLiteral("Completed 1 0 -") : QStringLiteral("Refused 0 0 -");
}

// The answer of a save as its entry window ends it: a refusal inside the save shown, the shared error cleared.
QString shownSaveAnswer(DocumentSave::Result saved)
{
    if (saved != DocumentSave::Result::Saved && !sErrMsg.isEmpty())
        oSystem->SayAlert(sErrMsg);
    nErrNo = 0;
    sErrMsg.clear();
    return saveAnswer(saved);
}

// A new supplier invoice over the whole of one posted goods receipt, as its entry window saves it; a refusal
// inside the save is shown as the window shows it.
QString billReceipt(const QString& number, const QString& receipt)
{
    auto r = oCnn->query(QStringLiteral("select Vendor_Id, Currency_Id, Rate, JlhFaktur, PPN from Inv_Pembelian "
                                        "where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                         {sPTID, sLOID, receipt});
    if (!r || r->Eof())
        return QStringLiteral("Failed 0 0 -");
    payables::PayableDraft d;
    d.number = number;
    d.supplierId = r->text(QStringLiteral("Vendor_Id"));
    d.currency = r->text(QStringLiteral("Currency_Id"));
    d.supplierInvoice = QStringLiteral("S-") + number;
    d.date = d.glDate = QDate(2026, 3, 10);
    d.dueDate = d.date.addDays(30);
    d.terms = 30;
    d.rate = d.taxRate = r->number(QStringLiteral("Rate"));
    d.accCost = QStringLiteral("5100");
    d.accPayable = QStringLiteral("2100");
    d.accVat = QStringLiteral("1170");
    const double dpp = r->number(QStringLiteral("JlhFaktur")), ppn = r->number(QStringLiteral("PPN"));
    d.receipts = {{receipt, dpp, ppn, d.rate}};
    d.amount = dpp;
    d.vatPercent = 11;
    d.vat = ppn;
    d.totalDppIdr = d.grnDppIdr = clsSystem::XRound(dpp * d.rate, 2);
    d.totalPpnIdr = clsSystem::XRound(ppn * d.rate, 2);
    d.taxNo = QStringLiteral("010.900-26.00000001");
    d.taxDate = d.date;
    const DocumentSave::Result saved = d.save(true);
    return shownSaveAnswer(saved);
}

// A new debit note over the whole of one posted purchase return, as its entry window saves it; a refusal inside
// the save is shown as the window shows it.
QString coverReturn(const QString& number, const QString& ret)
{
    auto r = oCnn->query(QStringLiteral("select Vendor_Id, Currency_Id, Rate, JlhFaktur, PPN from Inv_Pembelian "
                                        "where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                         {sPTID, sLOID, ret});
    if (!r || r->Eof())
        return QStringLiteral("Failed 0 0 -");
    payables::DebitDraft d;
    d.number = number;
    d.kind = QStringLiteral("1");
    d.vendorId = r->text(QStringLiteral("Vendor_Id"));
    d.currency = r->text(QStringLiteral("Currency_Id"));
    d.date = d.glDate = d.dueDate = QDate(2026, 3, 10);
    d.rate = d.taxRate = r->number(QStringLiteral("Rate"));
    d.accReturn = QStringLiteral("5100");
    d.accPayable = QStringLiteral("2100");
    d.accVat = QStringLiteral("1170");
    d.lines = {{QString(), ret, r->number(QStringLiteral("JlhFaktur")), r->number(QStringLiteral("PPN")), d.rate}};
    d.figures = payables::recalcDebitNote(d.lines, d.date, {}, d.taxRate);
    d.tax.taxNo = QStringLiteral("010.900-26.00000001");
    d.tax.taxDate = d.date;
    const DocumentSave::Result saved = payables::saveDebitNote(d, true);
    return shownSaveAnswer(saved);
}

// A new credit note over the whole of one posted sales return, as its entry window saves it; a refusal inside
// the save is shown as the window shows it.
QString creditReturn(const QString& number, const QString& ret)
{
    auto r = oCnn->query(QStringLiteral("select CUST_ID, Currency_Id, Rate, JlhFaktur, PPN from Inv_Penjualan "
                                        "where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                         {sPTID, sLOID, ret});
    if (!r || r->Eof())
        return QStringLiteral("Failed 0 0 -");
    receivables::NoteDraft d;
    d.number = number;
    d.kind = QStringLiteral("1");
    d.custId = r->text(QStringLiteral("CUST_ID"));
    d.currency = r->text(QStringLiteral("Currency_Id"));
    d.date = d.glDate = d.dueDate = QDate(2026, 3, 10);
    d.rate = d.taxRate = r->number(QStringLiteral("Rate"));
    d.accRevenue = QStringLiteral("4100");
    d.accReceivable = QStringLiteral("1130");
    d.accVat = QStringLiteral("2170");
    d.lines = {{QString(), QString(), ret, r->number(QStringLiteral("JlhFaktur")), r->number(QStringLiteral("PPN")), d.rate}};
    d.figures = receivables::noteFigures(d.lines, d.currency, d.date, {}, d.rate, d.taxRate);
    d.tax.taxNo = QStringLiteral("010.000-26.00000001");
    d.tax.taxDate = d.date;
    return shownSaveAnswer(receivables::saveCreditNote(d, true));
}

// A new receivable invoice of customer C1 billing 100 and its VAT of each delivery, in the order given.
QString invoiceSales(const QString& number, const QStringList& sales)
{
    receivables::InvoiceDraft d;
    d.number = number;
    d.customerId = QStringLiteral("C1");
    d.currency = QStringLiteral("IDR");
    d.kind = QStringLiteral("1");
    d.date = d.glDate = QDate(2026, 3, 12);
    d.dueDate = d.date.addDays(30);
    d.terms = 30;
    d.accRevenue = QStringLiteral("4100");
    d.accReceivable = QStringLiteral("1130");
    d.accVat = QStringLiteral("2170");
    d.vatPercent = 11;
    for (const QString& sale : sales) {
        d.lines << receivables::InvoiceDraft::Line{sale, 100, 11, 1};
        d.amount += 100;
        d.vat += 11;
    }
    d.totalDppIdr = d.amount;
    d.totalPpnIdr = d.vat;
    d.taxNo = QStringLiteral("010.000-26.1") + number.right(7).rightJustified(7, QLatin1Char('0'));
    d.taxDate = d.date;
    return shownSaveAnswer(d.save(true));
}

// The stored receivable validation of customer C1 saved again, settling 100 and its VAT of each invoice in the
// order given.
QString settleInvoices(const QString& payNo, const QStringList& invoices)
{
    receivables::ValidationDraft d;
    d.number = payNo;
    d.date = QDate(2026, 3, 15);
    d.custId = QStringLiteral("C1");
    d.currency = QStringLiteral("IDR");
    for (const QString& invoice : invoices) {
        receivables::ValidationLine l;
        l.tipe = QStringLiteral("S");
        l.invoiceNo = invoice;
        l.dpp = 100;
        l.ppn = 11;
        d.lines << l;
    }
    return shownSaveAnswer(receivables::saveValidation(d, false));
}

// A new sales return (number typed) of `qty` of the first line of delivery `sale`, as its entry window saves it;
// a refusal inside the save is shown as the window shows it.
QString returnSale(const QString& number, const QString& sale, double qty)
{
    auto l = oCnn->query(QStringLiteral("select d.Seq_No, d.StockId, d.Unit, d.WareHouseId, d.Harga, h.CUST_ID, h.Currency_Id, h.Rate "
                                        "from Inv_Penjualan_Detail d join Inv_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID "
                                        "and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='S' "
                                        "and d.NoFaktur=? order by d.Seq_No"),
                         {sPTID, sLOID, sale});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsReturJual::Draft d;
    d.number = number;
    d.date = QDate(2026, 3, 12);
    d.custId = l->text(QStringLiteral("CUST_ID"));
    d.currencyId = l->text(QStringLiteral("Currency_Id"));
    d.rate = l->number(QStringLiteral("Rate"));
    clsReturJual::Line line;
    line.fakturJual = sale;
    line.fakturSeqNo = l->value(QStringLiteral("Seq_No")).toLongLong();
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.wareHouseId = l->text(QStringLiteral("WareHouseId"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    line.amount = qty * line.harga;
    d.lines << line;
    d.amount = line.amount;
    return shownSaveAnswer(clsReturJual::SaveReturn(d, true));
}

// A new purchase return (number typed) of `qty` of the first line of goods receipt `receipt`, as its entry
// window saves it; a refusal inside the save is shown as the window shows it.
QString returnReceipt(const QString& number, const QString& receipt, double qty)
{
    auto l = oCnn->query(QStringLiteral("select d.StockId, d.Unit, d.WareHouseId, d.Harga, d.BatchNo, h.Vendor_Id, h.Currency_Id, h.Rate "
                                        "from Inv_Pembelian_Detail d join Inv_Pembelian h on h.PTID=d.PTID and h.LOID=d.LOID "
                                        "and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur where d.PTID=? and d.LOID=? and d.Tipe='B' "
                                        "and d.NoFaktur=? order by d.Seq_No"),
                         {sPTID, sLOID, receipt});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsReturBeli::Draft d;
    d.number = number;
    d.date = QDate(2026, 3, 12);
    d.vendorId = l->text(QStringLiteral("Vendor_Id"));
    d.currencyId = l->text(QStringLiteral("Currency_Id"));
    d.rate = l->number(QStringLiteral("Rate"));
    clsReturBeli::Line line;
    line.batchFaktur = receipt;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.wareHouseId = l->text(QStringLiteral("WareHouseId"));
    line.batchNo = l->text(QStringLiteral("BatchNo"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = qty;
    d.lines << line;
    d.amount = qty * line.harga;
    return shownSaveAnswer(clsReturBeli::SaveReturn(d, true));
}

// A posting (or unposting) run of the purchasing, receivables or payables documents over the range
// `first`..`last` of the year.
template <class Documents>
QString postRange(const QString& first, const QString& last, bool post = true)
{
    Documents d;
    d.Post_Faktur1 = first;
    d.Post_Faktur2 = last;
    d.Post_Date1 = QDate(2026, 1, 1);
    d.Post_Date2 = QDate(2026, 12, 31);
    return postResult(d.Post(post));
}

// A new validation settling `amount` of one document's tax base (a note's line negative), as its entry window
// saves it; a refusal inside the save is shown as the window shows it.
QString settle(bool receivable, const QString& tipe, const QString& document, double amount)
{
    auto r = oCnn->query(receivable ? QStringLiteral("select Cust_Id as Partner, Currency_Id from Inv_AR where PTID=? and LOID=? and Tipe=? "
                                                     "and NoFaktur=?")
                                    : QStringLiteral("select Vendor_Id as Partner, Currency_Id from Inv_AP where PTID=? and LOID=? and "
                                                     "Tipe=? and NoFaktur=?"),
                         {sPTID, sLOID, tipe, document});
    if (!r || r->Eof())
        return QStringLiteral("Failed 0 0 -");
    validation::Line line;
    line.tipe = tipe;
    line.invoiceNo = document;
    line.dpp = tipe == QLatin1String("R") ? -amount : amount;
    if (receivable) {
        receivables::ValidationDraft d;
        d.date = QDate(2026, 3, 20);
        d.custId = r->text(QStringLiteral("Partner"));
        d.currency = r->text(QStringLiteral("Currency_Id"));
        d.lines = {line};
        return shownSaveAnswer(receivables::saveValidation(d, true));
    }
    payables::PayableValidation v;
    v.date = QDate(2026, 3, 20);
    v.supplierId = r->text(QStringLiteral("Partner"));
    v.currency = r->text(QStringLiteral("Currency_Id"));
    v.lines = {line};
    return shownSaveAnswer(payables::savePayableValidation(v, true));
}

// A new free receivable invoice of 100 deducting 50 of down-payment invoice `dp`.
QString deductReceivable(const QString& number, const QString& dp)
{
    receivables::InvoiceDraft d;
    d.number = number;
    d.customerId = QStringLiteral("C1");
    d.currency = QStringLiteral("IDR");
    d.kind = QStringLiteral("2");
    d.date = d.glDate = QDate(2026, 3, 12);
    d.dueDate = d.date.addDays(30);
    d.terms = 30;
    d.accRevenue = QStringLiteral("4100");
    d.accReceivable = QStringLiteral("1130");
    d.accVat = QStringLiteral("2170");
    d.vatPercent = 11;
    d.downPayments << receivables::InvoiceDraft::DownPayment{dp, 50, 5.5, 1, 1, 50, 5.5};
    d.amount = 100;
    d.vat = 11;
    d.dpAr = 50;
    d.totalDppIdr = d.amount;
    d.totalPpnIdr = d.vat;
    d.taxNo = QStringLiteral("010.000-26.1") + number.right(7).rightJustified(7, QLatin1Char('0'));
    d.taxDate = d.date;
    return shownSaveAnswer(d.save(true));
}

// A new supplier invoice of 100 without receipts deducting 50 of down-payment invoice `dp`.
QString deductPayable(const QString& number, const QString& dp)
{
    payables::PayableDraft d;
    d.number = number;
    d.supplierId = QStringLiteral("V1");
    d.currency = QStringLiteral("IDR");
    d.supplierInvoice = QStringLiteral("S-") + number;
    d.date = d.glDate = QDate(2026, 3, 10);
    d.dueDate = d.date.addDays(30);
    d.terms = 30;
    d.rate = d.taxRate = 1;
    d.accCost = QStringLiteral("5100");
    d.accPayable = QStringLiteral("2100");
    d.accVat = QStringLiteral("1170");
    const double dpp = 100, ppn = 11;
    d.deductions = {{dp, 50, 5.5, 1, 1, 0, 0}};
    d.amount = dpp;
    d.vatPercent = 11;
    d.vat = ppn;
    d.totalDppIdr = d.grnDppIdr = clsSystem::XRound(dpp * d.rate, 2);
    d.totalPpnIdr = clsSystem::XRound(ppn * d.rate, 2);
    d.taxNo = QStringLiteral("010.900-26.00000002");
    d.taxDate = d.date;
    return shownSaveAnswer(d.save(true));
}

// 100 of down payment `dp` allocated to receivable invoice `invoice`, as the allocation window adds it.
QString allocate(const QString& dp, const QString& invoice)
{
    clsDPAR a;
    a.NoFaktur = dp;
    const bool ok = a.AddAllocation(invoice, 100);
    if (!ok && !sErrMsg.isEmpty())
        oSystem->SayAlert(sErrMsg);
    nErrNo = 0;
    sErrMsg.clear();
    return ok ? QStringLiteral("Saved 1 0 -") : QStringLiteral("Failed 0 0 -");
}

// A new release note of `qty` of the first held line of sale `sale`, as its entry window saves it.
QString releaseHeld(const QString& sale, double qty)
{
    auto l = oCnn->query(QStringLiteral("select t.Seq_No, t.StockId, t.Unit, t.WareHouseId, h.CUST_ID from Inv_Titip_DO t join "
                                        "Inv_Penjualan h on h.PTID=t.PTID and h.LOID=t.LOID and h.Tipe=t.Tipe and h.NoFaktur=t.NoFaktur "
                                        "where t.PTID=? and t.LOID=? and t.NoFaktur=? order by t.Seq_No"),
                         {sPTID, sLOID, sale});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsCabutDO::Draft d;
    d.date = QDate(2026, 3, 12);
    d.custId = l->text(QStringLiteral("CUST_ID"));
    clsCabutDO::Line line;
    line.noFaktur = sale;
    line.invSeqNo = l->value(QStringLiteral("Seq_No")).toLongLong();
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.wareHouseId = l->text(QStringLiteral("WareHouseId"));
    line.qty = qty;
    d.lines << line;
    const bool ok = clsCabutDO::SaveNote(d, true);
    if (!ok && !sErrMsg.isEmpty())
        oSystem->SayAlert(sErrMsg);
    nErrNo = 0;
    sErrMsg.clear();
    return ok ? QStringLiteral("Saved 1 0 ") + d.number : QStringLiteral("Failed 0 0 -");
}

// A new delivery of 2 of the first line of sales order `order`, as its entry window saves it.
QString deliverOrder(const QString& number, const QString& order)
{
    auto l = oCnn->query(QStringLiteral("select d.StockId, d.Unit, d.Harga, h.Customer_Id, h.Currency_Id from Inv_Order_Penjualan_Detail d "
                                        "join Inv_Order_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID and h.Order_No=d.Order_No "
                                        "where d.PTID=? and d.LOID=? and d.Order_No=?"),
                         {sPTID, sLOID, order});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    sales::JualDraft d;
    d.number = number;
    d.orderNo = order;
    d.date = QDate(2026, 3, 12);
    d.custId = l->text(QStringLiteral("Customer_Id"));
    d.currencyId = l->text(QStringLiteral("Currency_Id"));
    sales::JualDraft::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.warehouseId = QStringLiteral("W1");
    line.qty = 2;
    line.harga = l->number(QStringLiteral("Harga"));
    line.amount = 2 * line.harga;
    d.lines << line;
    d.jlhFaktur = line.amount;
    const sales::JualSaveResult saved = sales::saveJual(d, true);
    if (saved != sales::JualSaveResult::Saved && !sErrMsg.isEmpty())
        oSystem->SayAlert(sErrMsg);
    nErrNo = 0;
    sErrMsg.clear();
    return saved == sales::JualSaveResult::Saved ? QStringLiteral("Saved 1 0 -") : QStringLiteral("Failed 0 0 -");
}

// A new goods receipt of 2 of the first line of purchase order `order`, as its entry window saves it.
QString receiveOrder(const QString& number, const QString& order)
{
    auto l = oCnn->query(QStringLiteral("select d.StockId, d.Unit, d.Harga, h.Vendor_Id, h.Currency_Id from Inv_Order_Pembelian_Detail d "
                                        "join Inv_Order_Pembelian h on h.PTID=d.PTID and h.LOID=d.LOID and h.Order_No=d.Order_No "
                                        "where d.PTID=? and d.LOID=? and d.Order_No=?"),
                         {sPTID, sLOID, order});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsBeli::Draft d;
    d.number = number;
    d.orderNo = order;
    d.date = d.dueDate = QDate(2026, 3, 12);
    d.vendorId = l->text(QStringLiteral("Vendor_Id"));
    d.currencyId = l->text(QStringLiteral("Currency_Id"));
    clsBeli::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.wareHouseId = QStringLiteral("W1");
    line.batchNo = QStringLiteral("B9");
    line.qty = 2;
    line.harga = line.harga2 = l->number(QStringLiteral("Harga"));
    d.lines << line;
    d.jumlah = 2 * line.harga;
    return shownSaveAnswer(clsBeli::SaveReceipt(d, true));
}

// A new sales order of 2 of the first line of quotation `quotation`, as its entry window saves a ticked line.
QString quoteOrder(const QString& quotation)
{
    auto l = oCnn->query(QStringLiteral("select d.StockId, d.Unit, d.Harga, h.Customer_Id, h.Currency_Id from Inv_Quotation_Detail d "
                                        "join Inv_Quotation h on h.PTID=d.PTID and h.LOID=d.LOID and h.Order_No=d.Order_No "
                                        "where d.PTID=? and d.LOID=? and d.Order_No=?"),
                         {sPTID, sLOID, quotation});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    OrderJualDraft d;
    d.date = d.dueDate = QDate(2026, 3, 12);
    d.customerId = l->text(QStringLiteral("Customer_Id"));
    d.currencyId = l->text(QStringLiteral("Currency_Id"));
    OrderJualDraft::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.qty = 2;
    line.harga = l->number(QStringLiteral("Harga"));
    line.amount = 2 * line.harga;
    line.prNo = quotation;
    d.lines << line;
    return shownSaveAnswer(d.save(true));
}

// A new purchase order drawn from request `request` through its "P.R No.": 2 of the request's first line.
QString requestOrder(const QString& request)
{
    auto l = oCnn->query(QStringLiteral("select StockId, Unit, Harga from Inv_Order_Request_Detail where PTID=? and LOID=? and Order_No=?"),
                         {sPTID, sLOID, request});
    if (!l || l->Eof())
        return QStringLiteral("Failed 0 0 -");
    clsOrderBeli::Draft d;
    d.date = d.deadline = QDate(2026, 3, 12);
    d.vendorId = QStringLiteral("V1");
    d.currencyId = QStringLiteral("IDR");
    d.prNo = request;
    clsOrderBeli::Line line;
    line.stockId = l->text(QStringLiteral("StockId"));
    line.unit = l->text(QStringLiteral("Unit"));
    line.harga = l->number(QStringLiteral("Harga"));
    line.qty = 2;
    d.lines << line;
    return shownSaveAnswer(clsOrderBeli::SaveOrder(d, true));
}

// The diagnosis cancelled (true) or restored, as its list's F9 runs it on the row it shows.
QString cancelDiagnosis(const QString& number, bool cancel)
{
    clsService d;
    if (!d.FindData(number, QStringLiteral("D"), QString()))
        return QStringLiteral("Failed 0 0 -");
    return d.CancelOrder(cancel) ? QStringLiteral("Completed 1 0 -") : QStringLiteral("Refused 0 0 -");
}

// A new work order over `diagnosis` through its entry window, as the operator fills it after picking the
// diagnosis: its lines in the grid, a technician, Save confirmed.
QString workOrder(const QString& diagnosis)
{
    const QString named = QStringLiteral("select count(*) from Svc_SPKS where PTID=? and LOID=? and ServiceNo=?");
    const int before = oCnn->scalar(named, {sPTID, sLOID, diagnosis}).toInt();
    auto lines = oCnn->query(QStringLiteral("select DetailTipe, StockId, StockName, Unit, Qty from Svc_Service_Detail "
                                            "where PTID=? and LOID=? and NoFaktur=? order by SeqNo"),
                             {sPTID, sLOID, diagnosis});
    if (!lines || !lines->isOpen())
        return QStringLiteral("Failed 0 0 -");
    clsSPKS data;
    frmSPKSDtl w;
    w.ShowMe(&data, true);
    QCoreApplication::processEvents();
    w.txtEntri[1]->setText(diagnosis);
    w.txtEntri[6]->setText(QStringLiteral("Joko"));
    int row = 0;
    for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
        w.VsGrid->setRows(++row + 1);
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cNo, QString::number(row));
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cTipe, lines->text(QStringLiteral("DetailTipe")));
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cCode, lines->text(QStringLiteral("StockId")));
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cName, lines->text(QStringLiteral("StockName")));
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cUnit, lines->text(QStringLiteral("Unit")));
        w.VsGrid->setTextMatrix(row, ServiceEntryWindow::cQty, QString::number(lines->number(QStringLiteral("Qty"))));
    }
    g_messages->confirming = true;
    w.cmdSave->click();
    g_messages->confirming = false;
    const int after = oCnn->scalar(named, {sPTID, sLOID, diagnosis}).toInt();
    return after > before ? QStringLiteral("Saved 1 0 -") : QStringLiteral("Failed 0 0 -");
}

// A new sales quotation made from `diagnosis` for C1: 1 of P1 at 100.
QString quoteDiagnosis(const QString& diagnosis)
{
    QuotationDraft q;
    q.date = QDate(2026, 3, 12);
    q.customerId = QStringLiteral("C1");
    q.currencyId = QStringLiteral("IDR");
    q.diagnosaNo = diagnosis;
    QuotationDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 1;
    l.harga = l.amount = 100;
    q.lines << l;
    return shownSaveAnswer(q.save(true));
}

// The approval of the range of orders withdrawn, as the approval dialog runs it.
template <class Orders>
QString unapproveOrders(const QString& first, const QString& last)
{
    Orders o;
    o.Post_Faktur1 = first;
    o.Post_Faktur2 = last;
    o.Post_Date1 = QDate(2026, 1, 1);
    o.Post_Date2 = QDate(2026, 12, 31);
    return o.Post(false) ? QStringLiteral("Completed 0 0 -") : QStringLiteral("Failed 0 0 -");
}

// The list of `List` shown, as the operator opens it, with its document `number` (in `field`) made current;
// nullptr when the list does not show it.
template <class List>
List* listOn(const QString& field, const QString& number)
{
    // A list that posts asks for its link accounts first: every one set.
    for (QString& account : aLinkAcc)
        if (account.isEmpty())
            account = QStringLiteral("1100");
    List* list = ui::WindowHost::instance<List>();
    list->ShowMe();
    QCoreApplication::processEvents();
    // The list opens on today: F3 and the period dialog for the whole year.
    list->tdbGrid->setFocus();
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QCoreApplication::sendEvent(list->tdbGrid, &f3);
    QCoreApplication::processEvents();
    frmPeriodTrans* period = list->periodDialog();
    if (!period || !period->isVisible())
        return nullptr;
    period->findChild<QDateEdit*>(QStringLiteral("dtpDate0"))->setDate(QDate(2026, 1, 1));
    period->findChild<QDateEdit*>(QStringLiteral("dtpDate1"))->setDate(QDate(2026, 12, 31));
    period->findChild<QAbstractButton*>(QStringLiteral("cmdSave"))->click();
    QCoreApplication::processEvents();
    db::Recordset* rows = list->data() ? list->data()->DataSource(0) : nullptr;
    if (!rows || !rows->isOpen() || !rows->Find(field + QStringLiteral("='") + number + QLatin1Char('\'')))
        return nullptr;
    return list;
}

// Un Post of the range first..last through the list's posting dialog, its current document `first`, as the
// operator runs it: "Completed" when the list tells what it unposted, "Told" otherwise (what it said follows).
template <class List>
QString unpostThroughList(const QString& field, const QString& first, const QString& last)
{
    List* list = listOn<List>(field, first);
    if (!list)
        return QStringLiteral("Failed 0 0 -");
    list->PostRange(false);
    QCoreApplication::processEvents();
    frmPost* dialog = list->postDialog();
    if (!dialog || !dialog->isShowing())
        return QStringLiteral("Told 0 0 -");
    dialog->findChild<QLineEdit*>(QStringLiteral("txtEntri0"))->setText(first);
    dialog->findChild<QLineEdit*>(QStringLiteral("txtEntri1"))->setText(last);
    dialog->findChild<QAbstractButton*>(QStringLiteral("cmdSave"))->click();
    QCoreApplication::processEvents();
    return list->lastPostingNote().isEmpty() ? QStringLiteral("Told 0 0 -") : QStringLiteral("Completed 0 0 -");
}

// Un Approv of the list's document `number` (Order_No of `table`) from its tool bar, the question answered yes:
// "Completed" when its approval is gone, "Told" when it stays (what was said follows).
template <class List>
QString withdrawThroughList(const QString& table, const QString& number)
{
    List* list = listOn<List>(QStringLiteral("Order_No"), number);
    if (!list)
        return QStringLiteral("Failed 0 0 -");
    QAction* action = list->tlbMenu->button(QStringLiteral("UnApprove"));
    if (!action)
        return QStringLiteral("Failed 0 0 -");
    action->trigger();
    QCoreApplication::processEvents();
    const QVariant posted = oCnn->scalar(QStringLiteral("select Posted from ") + table + QStringLiteral(" where PTID=? and LOID=? and Order_No=?"),
                                         {sPTID, sLOID, number});
    return posted.toInt() == 0 ? QStringLiteral("Completed 0 0 -") : QStringLiteral("Told 0 0 -");
}

QString run(const QStringList& a)
{
    const QString work = a.value(0);
    // The same through the lists, as the operator does them.
    if (work == QLatin1String("list-unpost-sales"))
        return unpostThroughList<frmJual>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-receipts"))
        return unpostThroughList<frmBeli>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-ar-invoices"))
        return unpostThroughList<frmAR>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-ap-invoices"))
        return unpostThroughList<frmAP>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-salesreturns"))
        return unpostThroughList<frmReturJual>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-returns"))
        return unpostThroughList<frmReturBeli>(QStringLiteral("NoFaktur"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unpost-quotations"))
        return unpostThroughList<frmQuotation>(QStringLiteral("Order_No"), a.value(1), a.value(2));
    if (work == QLatin1String("list-unapprove-order"))
        return withdrawThroughList<frmOrderJual>(QStringLiteral("Inv_Order_Penjualan"), a.value(1));
    if (work == QLatin1String("list-unapprove-purchase"))
        return withdrawThroughList<frmOrderBeli>(QStringLiteral("Inv_Order_Pembelian"), a.value(1));
    if (work == QLatin1String("list-unapprove-request"))
        return withdrawThroughList<frmOrderBeliReq>(QStringLiteral("Inv_Order_Request"), a.value(1));
    if (work == QLatin1String("post-sales") || work == QLatin1String("unpost-sales")) {
        clsJual j;
        j.Post_Faktur1 = a.value(1);
        j.Post_Faktur2 = a.value(2);
        j.Post_Date1 = QDate(2026, 1, 1);
        j.Post_Date2 = QDate(2026, 12, 31);
        return postResult(j.Post(work == QLatin1String("post-sales")));
    }
    if (work == QLatin1String("post-adjust")) {
        clsAdjust j;
        j.Tipe = QStringLiteral("A");
        j.Post_Faktur1 = a.value(1);
        j.Post_Faktur2 = a.value(2);
        j.Post_Date1 = QDate(2026, 1, 1);
        j.Post_Date2 = QDate(2026, 12, 31);
        return postResult(j.Post(true));
    }
    if (work == QLatin1String("print-sale") || work == QLatin1String("print-invoice")) {
        clsJual j;
        if (!j.FindData(a.value(1)))
            return QStringLiteral("Failed 0 0 -");
        return QStringLiteral("%1 1 0 -").arg(j.UpdatePrint(work == QLatin1String("print-invoice")) ? QStringLiteral("Completed")
                                                                                                      : QStringLiteral("Refused"));
    }
    if (work == QLatin1String("cancel-sale")) {
        clsJual j;
        if (!j.FindData(a.value(1)))
            return QStringLiteral("Failed 0 0 -");
        return QStringLiteral("%1 1 0 -").arg(j.CancelFaktur() ? QStringLiteral("Completed") : QStringLiteral("Refused"));
    }
    if (work == QLatin1String("edit-sale"))
        return editSale(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("edit-order"))
        return editOrder(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("number-deliveries"))
        return numberDeliveries(a.value(1).toInt());
    if (work == QLatin1String("approve-order")) {
        clsOrderJual o;
        o.NoFaktur = a.value(1);
        o.Tanggal = QDate(2026, 3, 1);
        const clsOrderJual::Approval r = o.ApproveSeen(true, g_seen);
        return QStringLiteral("%1 1 0 -").arg(r == clsOrderJual::Approval::Done    ? QStringLiteral("Completed")
                                              : r == clsOrderJual::Approval::Stale ? QStringLiteral("Stale")
                                                                                   : QStringLiteral("Failed"));
    }
    if (work == QLatin1String("approve-purchase")) {
        clsOrderBeli o;
        o.NoFaktur = a.value(1);
        o.Tanggal = QDate(2026, 3, 1);
        return approvalAnswer(o.ApproveSeen(true, g_seen));
    }
    if (work == QLatin1String("edit-purchase"))
        return editPurchase(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("approve-adjust") || work == QLatin1String("unapprove-adjust")) {
        clsAdjust j;
        j.Tipe = QStringLiteral("A");
        j.NoFaktur = a.value(1);
        const QString account = QStringLiteral("6100");
        return approvalAnswer(work == QLatin1String("approve-adjust") ? j.ApproveSeen(oSystem->userid, &account, g_seen)
                                                                      : j.ApproveSeen(QString(), nullptr, g_seen));
    }
    if (work == QLatin1String("edit-adjust"))
        return editAdjust(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("approve-sale")) {
        clsJual j;
        j.NoFaktur = a.value(1);
        return approvalAnswer(j.StampSeen(clsJual::Stamp::Approve, g_seen));
    }
    if (work == QLatin1String("bill-receipt"))
        return billReceipt(a.value(1), a.value(2));
    if (work == QLatin1String("cover-return"))
        return coverReturn(a.value(1), a.value(2));
    if (work == QLatin1String("credit-return"))
        return creditReturn(a.value(1), a.value(2));
    if (work == QLatin1String("invoice-sales"))
        return invoiceSales(a.value(1), a.mid(2));
    if (work == QLatin1String("settle-invoices"))
        return settleInvoices(a.value(1), a.mid(2));
    if (work.startsWith(QLatin1String("delete-")))
        return deleteDocument(work.mid(7), a.value(1));
    if (work == QLatin1String("post-receipts"))
        return postRange<clsBeli>(a.value(1), a.value(2));
    if (work == QLatin1String("return-sale"))
        return returnSale(a.value(1), a.value(2), a.value(3).toDouble());
    if (work == QLatin1String("return-receipt"))
        return returnReceipt(a.value(1), a.value(2), a.value(3).toDouble());
    if (work == QLatin1String("unpost-receipts"))
        return postRange<clsBeli>(a.value(1), a.value(2), false);
    if (work == QLatin1String("post-returns"))
        return postRange<clsReturBeli>(a.value(1), a.value(2));
    if (work == QLatin1String("post-invoices"))
        return postRange<clsAR>(a.value(1), a.value(2));
    if (work == QLatin1String("settle-ar") || work == QLatin1String("settle-ap"))
        return settle(work == QLatin1String("settle-ar"), a.value(1), a.value(2), a.value(3).toDouble());
    if (work == QLatin1String("unpost-ar-invoices"))
        return postRange<clsAR>(a.value(1), a.value(2), false);
    if (work == QLatin1String("unpost-credit-notes"))
        return postRange<clsNK>(a.value(1), a.value(2), false);
    if (work == QLatin1String("unpost-ap-invoices"))
        return postRange<clsAP>(a.value(1), a.value(2), false);
    if (work == QLatin1String("unpost-debit-notes"))
        return postRange<clsDB>(a.value(1), a.value(2), false);
    if (work == QLatin1String("post-salesreturns"))
        return postRange<clsReturJual>(a.value(1), a.value(2));
    if (work == QLatin1String("post-creditnotes"))
        return postRange<clsNK>(a.value(1), a.value(2));
    if (work == QLatin1String("approve-salesreturn")) {
        clsReturJual r;
        r.NoFaktur = a.value(1);
        return approvalAnswer(r.ApproveSeen(g_seen));
    }
    if (work == QLatin1String("edit-salesreturn"))
        return editSalesReturn(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("approve-request")) {
        clsOrderBeliReq r;
        r.NoFaktur = a.value(1);
        return approvalAnswer(r.ApproveSeen(true, g_seen));
    }
    if (work == QLatin1String("edit-request"))
        return editRequest(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("deduct-ar"))
        return deductReceivable(a.value(1), a.value(2));
    if (work == QLatin1String("deduct-ap"))
        return deductPayable(a.value(1), a.value(2));
    if (work == QLatin1String("allocate"))
        return allocate(a.value(1), a.value(2));
    if (work == QLatin1String("release-held"))
        return releaseHeld(a.value(1), a.value(2).toDouble());
    if (work == QLatin1String("deliver-order"))
        return deliverOrder(a.value(1), a.value(2));
    if (work == QLatin1String("receive-order"))
        return receiveOrder(a.value(1), a.value(2));
    if (work == QLatin1String("unapprove-orders"))
        return unapproveOrders<clsOrderJual>(a.value(1), a.value(2));
    if (work == QLatin1String("unapprove-purchases"))
        return unapproveOrders<clsOrderBeli>(a.value(1), a.value(2));
    if (work == QLatin1String("quote-order"))
        return quoteOrder(a.value(1));
    if (work == QLatin1String("unpost-quotations")) {
        clsQuotation q;
        q.Post_Faktur1 = a.value(1);
        q.Post_Faktur2 = a.value(2);
        q.Post_Date1 = QDate(2026, 1, 1);
        q.Post_Date2 = QDate(2026, 12, 31);
        return postResult(q.Post(false));
    }
    if (work == QLatin1String("request-order"))
        return requestOrder(a.value(1));
    if (work == QLatin1String("unapprove-request")) {
        clsOrderBeliReq r;
        r.NoFaktur = a.value(1);
        return approvalAnswer(r.ApproveSeen(false, g_seen));
    }
    if (work == QLatin1String("cancel-diagnosis") || work == QLatin1String("restore-diagnosis"))
        return cancelDiagnosis(a.value(1), work == QLatin1String("cancel-diagnosis"));
    if (work == QLatin1String("work-order"))
        return workOrder(a.value(1));
    if (work == QLatin1String("quote-diagnosis"))
        return quoteDiagnosis(a.value(1));
    if (work == QLatin1String("unpost-salesreturns"))
        return postRange<clsReturJual>(a.value(1), a.value(2), false);
    if (work == QLatin1String("unpost-returns"))
        return postRange<clsReturBeli>(a.value(1), a.value(2), false);
    if (work == QLatin1String("replay"))
        return QStringLiteral("%1 0 0 -").arg(costing::RecalcFIFO(QString(), false) ? QStringLiteral("Completed")
                                                                                    : QStringLiteral("Failed"));
    if (work == QLatin1String("close"))
        return QStringLiteral("%1 0 0 -").arg(costing::TutupPeriode(a.value(1).left(6)) ? QStringLiteral("Completed")
                                                                                        : QStringLiteral("Failed"));
    return QString();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: test_workstation <database> <work> [arguments]\n");
        return 2;
    }
    db::ConnectionSettings settings;
    if (args[1].contains(QLatin1Char('=')))
        settings = db::ConnectionSettings::fromPgConnString(args[1]);
    else
        settings.database = args[1];
    clsSystem sys;
    db::Connection cnn;
    Messages messages;
    oSystem = &sys;
    oCnn = &cnn;
    sys.setPrompter(&messages);
    g_messages = &messages;
    sys.setConnectionSettings(settings);
    sys.OpenCnn(cnn);
    if (!cnn.isOpen()) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(cnn.errorText()));
        return 2;
    }
    sPTID = QStringLiteral("GEN");
    sLOID = QStringLiteral("K");
    sys.userid = QStringLiteral("ADMIN");
    sUserGroup = QStringLiteral("ADMIN");
    bIsProduction = false;
    dServerDate = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
    sys.setToday(QDate(2026, 3, 20));
    // The link accounts of the closing journal.
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1300");
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ILR"))] = QStringLiteral("1390");
    // Those of the purchasing documents' and the receivable invoices' journals.
    for (const auto& [key, account] : {std::pair{"PEMBELIAN", "5100"}, {"HUTANG", "2100"}, {"DISCBELI", "5110"},
                                       {"PPNMASUKAN", "1170"}, {"RETURBELI", "5120"}, {"DPJUAL", "2-1300"},
                                       {"SELISIHKURS", "7-1100"}})
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(key))] = QLatin1String(account);
    registerSalesCostMembers();
    sales::registerReturnServices();
    registerAdjustCostMembers();
    purchasing::registerPurchasingServices();
    loginDates();
    // What the approver saw: the document as the workstation read it before the others start.
    const QString work = args.value(2), number = args.value(3);
    if (work == QLatin1String("approve-order"))
        g_seen = clsOrderJual().approvalState(number);
    else if (work == QLatin1String("approve-purchase"))
        g_seen = clsOrderBeli().approvalState(number);
    else if (work == QLatin1String("approve-adjust") || work == QLatin1String("unapprove-adjust")) {
        clsAdjust j;
        j.Tipe = QStringLiteral("A");
        g_seen = j.approvalState(number);
    } else if (work == QLatin1String("approve-sale"))
        g_seen = clsJual().approvalState(number);
    else if (work == QLatin1String("approve-salesreturn"))
        g_seen = clsReturJual().approvalState(number);
    else if (work == QLatin1String("approve-request") || work == QLatin1String("unapprove-request"))
        g_seen = clsOrderBeliReq().approvalState(number);
    else if (work == QLatin1String("edit-salesreturn")) {
        clsReturJual r;
        if (r.FindData(number))
            g_loadedApprover = r.ApproveBy;
    }
    const qint64 serverProcess =
        cnn.backend() == db::Backend::PostgreSQL ? cnn.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong() : 0;
    std::printf("ready %lld\n", serverProcess);
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    // "go <point>": the work stops once at that point until the test tells it to go on.
    QString pauseAt = QString::fromStdString(go).mid(3).trimmed();
    cnn.setPauseHandler([&pauseAt, &messages](const QString& point) {
        // A save the server gave up (a deadlock) and tried again shows in the answer.
        if (point == QLatin1String("save-retry"))
            messages.texts << point;
        if (point == QLatin1String("lock-wait")) {
            std::printf("waiting\n");
            std::fflush(stdout);
            return;
        }
        if (pauseAt.isEmpty() || point != pauseAt)
            return;
        pauseAt.clear();
        std::printf("paused %s\n", qPrintable(point));
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    });
    // An operator at a list answers its questions yes.
    messages.yes = work.startsWith(QLatin1String("list-"));
    const QString result = run(args.mid(2));
    if (result.isEmpty()) {
        std::fprintf(stderr, "unknown work %s\n", qPrintable(args[2]));
        return 2;
    }
    std::printf("result %s\n", qPrintable(result));
    for (const QString& m : messages.texts)
        std::printf("message %s\n", qPrintable(QString(m).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    return 0;
}
