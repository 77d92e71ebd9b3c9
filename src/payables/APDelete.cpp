// Deleting a payable document: the supplier invoice (clsAP::DeleteData) and the debit note (clsDB::DeleteData).
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/InvoicedDates.h"
#include "masters/pattern/WriteTransaction.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "platform/db/Connection.h"

bool PayableDocument::deleteDocument(const QString& tipe, const QString& caption, const std::function<bool(WriteTransaction&)>& first)
{
    const QVariantList key{sPTID, sLOID, tipe, NoFaktur};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe=? and NoFaktur=?");
    WriteTransaction wt(WriteTransaction::Report::Alert, caption + NoFaktur);
    // The document held until the commit while it is still unposted: one posted (or deleted) meanwhile on
    // another workstation stays, and the operator is told so; so does one whose ledger date, as stored now, is in
    // a closed period or on or before the lock date.
    if (!holdForDelete(wt, QStringLiteral("select NoFaktur from Inv_AP") + where + QStringLiteral(" and coalesce(Posted,0)=0"), key,
                       {QStringLiteral("select GLDate from Inv_AP") + where, true, true}))
        return false;
    // Nor while a validation settles it, nor a down payment another invoice deducts.
    if (!drawn::notHeld(wt, tipe == QLatin1String("B") ? "apInvoice" : "debitNote", NoFaktur))
        return false;
    oCnn->pause("delete-checked");
    // Its own tax records go with it: the headers its tax lines name once no other document's line names them,
    // so another document's tax header is never touched.
    // The receipts or returns it covers are given the ledger dates of the other invoices and notes first, while
    // its lines are there.
    const invoiced::Statement leaving = invoiced::leaving(invoiced::Side::Payable, tipe, NoFaktur);
    return (!first || first(wt)) && wt.run(leaving.sql, leaving.params) && wt.run(QStringLiteral("delete from Inv_AP") + where, key)
        && wt.run(QStringLiteral("delete from Inv_AP_Detail") + where, key) && wt.run(QStringLiteral("delete from Inv_AP_DP") + where, key)
        && wt.run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono in (select d.Autono from Inv_Tax_Detail d "
                                 "where d.PTID=? and d.LOID=? and d.DocTipe=? and d.DocNo=?) and not exists (select 1 from "
                                 "Inv_Tax_Detail b where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID and b.Autono=Inv_Tax.Autono "
                                 "and not (b.DocTipe=? and b.DocNo=?))"),
                  {sPTID, sLOID, sPTID, sLOID, tipe, NoFaktur, tipe, NoFaktur})
        && wt.run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe=? and DocNo=?"), key) && wt.commit();
}

bool clsAP::DeleteData()
{
    return deleteDocument(QStringLiteral("B"), QStringLiteral("AP Invoice "), [this](WriteTransaction& wt) {
        return wt.run(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                                     "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                                     "select PTID, LOID, NoFaktur, Tipe, TglFaktur, Vendor_Id, '', Order_No, JlhFaktur, PPN, "
                                     "Currency_Id, Operator, 'DELETE AP ' || coalesce(InvoiceNo,''), getdate(), ? from Inv_AP "
                                     "where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                      {oSystem->userid, sPTID, sLOID, NoFaktur});
    });
}

bool clsDB::DeleteData() { return deleteDocument(QStringLiteral("R"), QStringLiteral("Nota Debet "), {}); }
