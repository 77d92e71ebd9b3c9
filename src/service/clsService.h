#pragma once

#include "service/ServiceRecord.h"

// The diagnosis (Svc_Service, Tipe "D", and its lines Svc_Service_Detail): what the technician found on an
// intake's item and the parts and charges the repair needs, printed as a diagnosis or as a service
// quotation. A work order names it in ServiceNo, a sales quotation in DiagnosaNo.
//
// Besides the record pattern: the service-quotation number (UpdateQuotationNo: "QTS-yyMMdd999", drawn once,
// written only while the stored one is empty) and the cancel flag CLosed (CancelOrder: refused, naming the
// document, while a work order or a sales quotation names the diagnosis).
class clsService : public ServiceRecord {
public:
    clsService();

    bool Cancel = false;
    QString Keterangan;  // the service quotation's remarks (Ket)
    QString QuoNo;
    QDate DeliverDate;
    QString Payment, Franco;

    void GetData() override;
    // Draws the service-quotation number of the diagnosis NoFaktur unless it has one; a failure is shown.
    void UpdateQuotationNo();
    // Cancels (true) or restores (false) the diagnosis NoFaktur in one transaction: its row held (a save of a
    // document drawing on it waits), then refused while a work order or a sales quotation names it, the refusal
    // naming that document ("Hasil Diagnosa X sudah dipakai SPKS Y, tidak dapat dicancel...!!!"). A refusal,
    // a diagnosis gone meanwhile or a failure is shown and nothing written; true when the flag was written.
    bool CancelOrder(bool xCancel);

protected:
    void clearRecord() override;
};
