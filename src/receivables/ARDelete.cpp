// Deleting a receivable invoice: the list's checks and the delete itself (clsAR::DeleteData).
#include "receivables/ARDelete.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentListWindow.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/InvoicedDates.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "receivables/clsAR.h"

namespace receivables {

bool closeDateRefuses(const QDate& date) { return DocumentListWindow::closeDateRefuses(date); }

bool removeInvoiceRows(const std::function<bool(const QString& sql, const QVariantList& params)>& run, const QString& number)
{
    const QVariantList key{sPTID, sLOID, number};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    // Its own tax records go with it: the headers its tax lines name once no other document's line names them,
    // so another document's tax header is never touched.
    // The deliveries it bills are given the ledger dates of the other invoices first, while its lines are there.
    const invoiced::Statement leaving = invoiced::leaving(invoiced::Side::Receivable, QStringLiteral("S"), number);
    return run(leaving.sql, leaving.params) && run(QStringLiteral("delete from Inv_AR_Detail") + where, key) && run(QStringLiteral("delete from Inv_AR") + where, key)
           && run(QStringLiteral("delete from Inv_AR_DP") + where, key)
           && run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono in (select d.Autono from Inv_Tax_Detail d "
                                 "where d.PTID=? and d.LOID=? and d.DocTipe='S' and d.DocNo=?) and not exists (select 1 from "
                                 "Inv_Tax_Detail b where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID and b.Autono=Inv_Tax.Autono "
                                 "and not (b.DocTipe='S' and b.DocNo=?))"),
                  {sPTID, sLOID, sPTID, sLOID, number, number})
           && run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='S' and DocNo=?"), key);
}

}  // namespace receivables

bool clsAR::DeleteData()
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Invoice ") + NoFaktur);
    // The invoice held until the commit while it is still unposted: one posted (or deleted) meanwhile on
    // another workstation stays, and the operator is told so; so does one whose ledger date, as stored now, is in
    // a closed period or on or before the lock date.
    if (!holdForDelete(wt, QStringLiteral("select NoFaktur from Inv_AR") + where + QStringLiteral(" and coalesce(Posted,0)=0"),
                       {sPTID, sLOID, NoFaktur}, {QStringLiteral("select GLDate from Inv_AR") + where, true, true}))
        return false;
    // Nor while a validation settles it, nor a down payment another invoice deducts, nor one a down payment is
    // allocated to.
    if (!drawn::notHeld(wt, "arInvoice", NoFaktur))
        return false;
    oCnn->pause("delete-checked");
    return wt.run(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                                 "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                                 "select PTID, LOID, NoFaktur, Tipe, TglFaktur, CUST_ID, Sales_Id, Order_No, JlhFaktur, PPN, "
                                 "Currency_Id, Operator, 'DELETE AR', getdate(), ? from Inv_AR")
                      + where,
                  {oSystem->userid, sPTID, sLOID, NoFaktur})
           && receivables::removeInvoiceRows([&wt](const QString& sql, const QVariantList& params) { return wt.run(sql, params); },
                                             NoFaktur)
           && wt.commit();
}
