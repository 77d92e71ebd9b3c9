#include "service/clsService.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

clsService::clsService() : ServiceRecord(ServiceKind::diagnosis())
{
    setLayout({{"Diagnosa No", "NoFaktur", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Tanda Terima", "ServiceNo", 1200, 0, ""},
               {"Tanggal Est", "EstDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "BP_Name", 3000, 0, ""},
               {"Teknisi", "Teknisi", 1500, 0, ""},
               {"Nama Barang", "StockName", 3000, 0, ""},
               {"Keterangan", "Keterangan", 5000, 0, ""},
               {"Approved By", "Approve_By", 1200, 0, ""},
               {"Quotation No", "QuotationNo", 1500, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Cancel", "CLosed", 600, 2, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_mod_date", 1000, 0, "dd-MM-yyyy"}});
    m_lines = lineLayout(true);
}

void clsService::GetData()
{
    ServiceRecord::GetData();
    const db::Recordset& rs = *m_rs;
    QVariant closed;
    if (fieldValue(rs, "CLosed", &closed))
        Cancel = !closed.isNull() && closed.toInt() != 0;
    readTextOrEmpty(rs, "Ket", Keterangan);
    readTextOrEmpty(rs, "QuotationNo", QuoNo);
    readDate(rs, "DeliverDate", DeliverDate);
    readText(rs, "Payment", Payment);
    readText(rs, "Franco", Franco);
}

void clsService::clearRecord()
{
    ServiceRecord::clearRecord();
    for (QString* p : {&Keterangan, &QuoNo, &Payment, &Franco})
        p->clear();
    DeliverDate = oSystem->today();
}

void clsService::UpdateQuotationNo()
{
    const QString document = documentName();
    const QString diagnosis = NoFaktur;
    const QString kindValue = Tipe;
    QString number;
    // The number is drawn under the numbering lock, so two workstations never take the same one; a
    // diagnosis that has one by the time the transaction runs keeps it.
    const bool saved = oSystem->SaveWithNewNumber(
        QStringLiteral("Svc_Service"), QStringLiteral("QuotationNo"), QStringLiteral("QTS"), number,
        [&](const QString& no) {
            WriteTransaction wt(WriteTransaction::Report::SharedError, document);
            wt.run(QStringLiteral("update Svc_Service set QuotationNo=? where PTID=? and LOID=? and Tipe=? and NoFaktur=? "
                                  "and coalesce(QuotationNo,'')=''"),
                   {no, sPTID, sLOID, kindValue, diagnosis});
            return wt.commit();
        });
    if (!saved) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
    }
}

bool clsService::CancelOrder(bool xCancel)
{
    WriteTransaction wt(WriteTransaction::Report::Alert, documentName());
    const QVariantList key{sPTID, sLOID, NoFaktur};
    // Held as an unposting holds it: a work order or quotation being saved over it waits for this one, and one
    // saved first is found by the read below, which runs after the hold.
    if (!wt.holdUnchanged(QStringLiteral("select NoFaktur from Svc_Service where PTID=? and LOID=? and NoFaktur=?"), key))
        return false;
    oCnn->pause("documents-held");
    if (!drawn::notHeld(wt, "diagnosis", NoFaktur, xCancel ? drawn::Change::Cancel : drawn::Change::Restore))
        return false;
    if (!wt.run(QStringLiteral("update Svc_Service set CLosed=? where PTID=? and LOID=? and NoFaktur=?"),
                {xCancel ? 1 : 0, sPTID, sLOID, NoFaktur}))
        return false;
    return wt.commit();
}
