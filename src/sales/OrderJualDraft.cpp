/*
 * Saves a sales order together with its effects on the quotations it draws on and on the order's
 * kept figures. The save gathers the quotations named by the stored rows and by the draft, queues
 * header, lines and charges, and registers a final step that works on the rows once they are
 * written. The helpers of that step turn database exceptions into a false result plus the shared
 * error number and text, so a failure reaches the caller as a failed step.
 */
#include "sales/OrderJualDraft.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DrawnDocuments.h"
#include "sales/SalesOrderFigures.h"
#include "sales/clsOrderJual.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace {

// Compares trimmed text without regard to case and keeps the spelling that came first: "Q1 "
// followed by "q1" leaves just "Q1". Blank numbers are dropped, so a row without a quotation adds
// nothing.
void addOnce(QStringList& list, const QString& no)
{
    const QString t = no.trimmed();
    if (t.isEmpty())
        return;
    for (const QString& have : list)
        if (have.compare(t, Qt::CaseInsensitive) == 0)
            return;
    list << t;
}

}  // namespace

// Reads the quotations from the order's rows as they stand in the database, so it has to run
// before the save replaces them. It adds to the list without clearing it.
bool OrderJualDraft::storedQuotations(const QString& orderNo, QStringList& out)
{
    // The comparison with '' also leaves out rows whose PRNO is NULL. The union merges equal
    // numbers, and addOnce those that differ in case or outer spaces.
    sSQL = QStringLiteral(
        "select PRNO from Inv_Order_Penjualan_Detail where PTID=? and LOID=? and Order_No=? and PRNO<>'' "
        "union select PRNO from Inv_Order_Penjualan_Charges where PTID=? and LOID=? and Order_No=? and PRNO<>''");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, orderNo, sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        addOnce(out, rs->text(QStringLiteral("PRNO")));
    return true;
}

// Computes the figures from the stored order and keeps them, so it belongs after the lines are
// written. Exceptions other than DatabaseError pass through to the caller.
bool OrderJualDraft::keepFigures(const QString& orderNo)
{
    try {
        sales::orderfigures::keep(sales::orderfigures::ofOrder(orderNo));
        return true;
    } catch (const costing::DatabaseError& e) {
        // An error number already set is kept; 0 becomes -1, so that the failure shows as an error
        // even when no number was recorded.
        nErrNo = nErrNo ? nErrNo : -1;
        sErrMsg = e.text();
        return false;
    }
}

// Measures the quotations against the order rows now in the database, hence its place in the final
// step. The first database error ends the loop, and the quotations after it are not looked at.
bool OrderJualDraft::reopenQuotations(const QStringList& quotations)
{
    try {
        for (const QString& q : quotations) {
            // Only a closed quotation can open; whether one closes is decided when an order is approved.
            const auto rs = costing::query(
                QStringLiteral("select Closed from Inv_Quotation where PTID=? and LOID=? and Order_No=? and Closed=1"),
                {sPTID, sLOID, q});
            // No row means the quotation is not closed, or not there, and the completeness check
            // is skipped. A closed one that still counts as complete stays closed; otherwise its
            // state is computed anew.
            if (!rs->Eof() && !costing::IsQuotationComplete(q))
                costing::RecomputeOrderState(costing::OrderKind::Quotation, q);
        }
        return true;
    } catch (const costing::DatabaseError& e) {
        nErrNo = nErrNo ? nErrNo : -1;
        sErrMsg = e.text();
        return false;
    }
}

// The quotations of the draft in memory, lines before charges, in contrast to storedQuotations,
// which reads what was last saved.
QStringList OrderJualDraft::quotations() const
{
    QStringList out;
    for (const Line& l : lines)
        addOnce(out, l.prNo);
    for (const Charge& c : charges)
        addOnce(out, c.prNo);
    return out;
}

// The last argument of the saver is the condition a stored order must meet to be updated; a NULL
// Posted counts as unposted. Nothing is written until saveDraft at the end, so the steps before it
// just prepare.
DocumentSave::Result OrderJualDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    // A posted (approved) order is no longer changed.
    DocumentSave save = OrderingData::saver(clsOrderJual::kTables, QStringLiteral("OJ"),
                                            {F(QStringLiteral("Tgl_Order"), date),
                                             F(QStringLiteral("Customer_Id"), customerId),
                                             F(QStringLiteral("Sales_Id"), salesId),
                                             F(QStringLiteral("Sales_Id2"), salesId2),
                                             F(QStringLiteral("Currency_Id"), currencyId),
                                             F(QStringLiteral("Rate"), rate), F(QStringLiteral("SendTo"), sendTo),
                                             F(QStringLiteral("Terms"), terms), F(QStringLiteral("Tgl_Kirim"), dueDate),
                                             F(QStringLiteral("PctPPN"), pctPPN), F(QStringLiteral("PctDisc"), pctDisc),
                                             F(QStringLiteral("JlhDisc"), jlhDisc),
                                             F(QStringLiteral("Keterangan"), keterangan),
                                             F(QStringLiteral("Insurance"), insurance),
                                             F(QStringLiteral("Fowarder"), fowarder),
                                             F(QStringLiteral("CustRefNo"), custRefNo),
                                             F(QStringLiteral("BP_Contact"), bpContact), F(QStringLiteral("PIC"), pic),
                                             F(QStringLiteral("ViaStatus"), viaStatus),
                                             F(QStringLiteral("Purchaser"), purchaser),
                                             F(QStringLiteral("PurchaserEmail"), purchaserEmail),
                                             F(QStringLiteral("Garansi"), garansi ? QStringLiteral("YA") : QStringLiteral("TIDAK")),
                                             F(QStringLiteral("IsPriceNet"), priceNet ? QStringLiteral("1") : QStringLiteral("0")),
                                             F(QStringLiteral("Ongkir"), ongkir),
                                             F(QStringLiteral("TaxType"), taxType)},
                                            QStringLiteral("coalesce(Posted,0)=0"));
    // Lines are handed on whatever their quantity, with the unit in capitals. The PRNO written
    // here is what storedQuotations finds at the next save of this order.
    for (const Line& l : lines)
        save.addLine(QStringLiteral("Inv_Order_Penjualan_Detail"),
                     DocumentSave::pricedLine(l.stockId, l.unit.toUpper(), l.qty, l.harga, l.pct, l.jlhDisc)
                         + DocumentSave::Row{F(QStringLiteral("Amount"), l.amount), F(QStringLiteral("BOP"), QString()),
                             F(QStringLiteral("StockAlias"), l.stockAlias), F(QStringLiteral("Ongkir"), l.ongkir),
                             F(QStringLiteral("PRNO"), l.prNo), F(QStringLiteral("GudKet"), l.gudKet),
                             F(QStringLiteral("Keterangan"), l.keterangan)});
    // The amount goes through XRound with 2 here, while a line's amount is passed on as the draft
    // holds it.
    for (const Charge& c : charges)
        save.addLine(QStringLiteral("Inv_Order_Penjualan_Charges"),
                     {F(QStringLiteral("AccId"), c.accId), F(QStringLiteral("Description"), c.description),
                      F(QStringLiteral("Unit"), c.unit.toUpper()), F(QStringLiteral("Qty"), c.qty),
                      F(QStringLiteral("Harga"), c.harga), F(QStringLiteral("PRNO"), c.prNo),
                      F(QStringLiteral("Amount"), clsSystem::XRound(c.amount, 2))});

    // Each quotation the order names held and found posted. A quotation the order stops naming, or now takes
    // less of, may have to open again; none closes here.
    QStringList touched;
    // Read now because the old rows are gone once the save has run. A new order has none to read,
    // and a failure here ends the save before anything is written.
    if (!isNew && !storedQuotations(number, touched))
        return DocumentSave::Result::Failed;
    const QStringList named = quotations();
    // With Q1 and Q2 stored and Q2 and Q3 in the draft, named is Q2 and Q3 while touched is Q1, Q2
    // and Q3, so the dropped Q1 is checked for reopening too.
    for (const QString& q : named)
        addOnce(touched, q);
    // What posted sale documents brought of the order is counted again over the lines just written (and the
    // customer and currency, which the count goes by).
    save.setFinalStep([named, touched](const QString& saved) {
        // The order matters: the named quotations are held before their state is judged, and the
        // first false skips the rest. The order number is the one the save passes in, not the
        // draft's member.
        return drawn::holdSources("quotation", named) && reopenQuotations(touched) && keepFigures(saved);
    });

    // Comes last, since the lines, charges and final step must be registered before the save runs.
    return save.saveDraft(number, isNew);
}
