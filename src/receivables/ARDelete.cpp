// Deleting a receivable invoice: the list's checks and the delete itself (clsAR::DeleteData).
#include "receivables/ARDelete.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentListWindow.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "receivables/clsAR.h"

namespace receivables {

bool closeDateRefuses(const QDate& date) { return DocumentListWindow::closeDateRefuses(date); }

bool removeInvoiceRows(db::TransactionGuard& tx, const QString& number)
{
    const QVariantList key{sPTID, sLOID, number};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        return tx.run(sql, params);
    };
    // Its own tax records: the headers its tax lines name.
    db::Recordset own;
    sSQL = QStringLiteral("select distinct Autono from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='S' and DocNo=?");
    if (!oCnn->fill(sSQL, own, key))
        return false;
    QVariantList autonos;
    for (own.MoveFirst(); !own.Eof(); own.MoveNext())
        autonos << own.value(0);
    if (!(run(QStringLiteral("delete from Inv_AR_Detail") + where, key) && run(QStringLiteral("delete from Inv_AR") + where, key)
          && run(QStringLiteral("delete from Inv_AR_DP") + where, key)
          && run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='S' and DocNo=?"), key)))
        return false;
    for (const QVariant& autono : autonos)
        if (!run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and not exists "
                                "(select 1 from Inv_Tax_Detail b where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID "
                                "and b.Autono=Inv_Tax.Autono)"),
                 {sPTID, sLOID, autono}))
            return false;
    return true;
}

}  // namespace receivables

bool clsAR::DeleteData()
{
    const QVariantList key{sPTID, sLOID, NoFaktur};
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    db::TransactionGuard tx(*oCnn);
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        return tx.run(sql, params);
    };
    const QString document = QStringLiteral("Invoice ") + NoFaktur;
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
    sSQL = QStringLiteral("select Posted from Inv_AR") + where + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (!oCnn->fill(sSQL, held, key))
        return fail();
    if (held.RecordCount() == 0 || held.number(QStringLiteral("Posted")) != 0) {
        tx.rollback();
        oSystem->SayAlert(ApprovalGuard::staleText(document));
        return false;
    }
    oCnn->pause("delete-checked");
    if (!run(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                            "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                            "select PTID, LOID, NoFaktur, Tipe, TglFaktur, CUST_ID, Sales_Id, Order_No, JlhFaktur, PPN, "
                            "Currency_Id, Operator, 'DELETE AR', getdate(), ? from Inv_AR")
                 + where,
             {oSystem->userid, sPTID, sLOID, NoFaktur})
        || !receivables::removeInvoiceRows(tx, NoFaktur))
        return fail();
    sSQL = QStringLiteral("COMMIT");
    if (!tx.commit())
        return fail();
    return true;
}
