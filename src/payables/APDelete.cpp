// Deleting a supplier invoice (clsAP::DeleteData).
#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"
#include "payables/clsAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

bool clsAP::DeleteData()
{
    const QVariantList key{sPTID, sLOID, NoFaktur};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
    db::TransactionGuard tx(*oCnn);
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        return tx.run(sql, params);
    };
    const QString document = QStringLiteral("AP Invoice ") + NoFaktur;
    auto fail = [&]() {
        // A clash with another workstation in the system's words, the database's text to the log.
        const QString raw = oCnn->errorText();
        const QString text = clash::operatorText(document, raw, db::Connection::isClash(oCnn->errors()));
        tx.rollback();
        oSystem->SayAlert(text.isEmpty() ? QStringLiteral("Error") : text);
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    };
    if (!tx.active())
        return fail();
    // The invoice held until the commit: one posted (or deleted) meanwhile on another workstation stays, and the
    // operator is told so.
    sSQL = QStringLiteral("select Posted, InvoiceNo from Inv_AP") + where + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (!oCnn->fill(sSQL, held, key))
        return fail();
    if (held.RecordCount() == 0 || held.number(QStringLiteral("Posted")) != 0) {
        tx.rollback();
        oSystem->SayAlert(ApprovalGuard::staleText(document));
        return false;
    }
    const QString supplierInvoice = held.value(1).toString();
    // Its own tax records: the headers its tax lines name; another document's tax header is never touched.
    db::Recordset own;
    sSQL = QStringLiteral("select distinct Autono from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='B' and DocNo=?");
    if (!oCnn->fill(sSQL, own, key))
        return fail();
    QVariantList autonos;
    for (own.MoveFirst(); !own.Eof(); own.MoveNext())
        autonos << own.value(0);
    oCnn->pause("delete-checked");
    if (!run(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                            "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                            "select PTID, LOID, NoFaktur, Tipe, TglFaktur, Vendor_Id, '', Order_No, JlhFaktur, PPN, "
                            "Currency_Id, Operator, ?, getdate(), ? from Inv_AP")
                 + where,
             {QStringLiteral("DELETE AP ") + supplierInvoice, oSystem->userid, sPTID, sLOID, NoFaktur})
        || !run(QStringLiteral("delete from Inv_AP") + where, key) || !run(QStringLiteral("delete from Inv_AP_Detail") + where, key)
        || !run(QStringLiteral("delete from Inv_AP_DP") + where, key)
        || !run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='B' and DocNo=?"), key))
        return fail();
    for (const QVariant& autono : autonos)
        if (!run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and not exists "
                                "(select 1 from Inv_Tax_Detail b where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID "
                                "and b.Autono=Inv_Tax.Autono)"),
                 {sPTID, sLOID, autono}))
            return fail();
    sSQL = QStringLiteral("COMMIT");
    if (!tx.commit())
        return fail();
    return true;
}
