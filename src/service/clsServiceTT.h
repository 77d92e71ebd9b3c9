#pragma once

#include "documents/pattern/DocumentSave.h"
#include "service/ServiceRecord.h"

// The service intake receipt (Svc_TandaTerima): which customer brought which item, with what problem and
// accessories, for which technician. The first document of the service chain; a diagnosis names it in
// ServiceNo. Its customer's name is read from Inv_BP (an intake whose partner is gone is read nowhere).
//
// Only the stored purchase date 1990-01-01 means "no purchase date" (noPurchaseDate).
class clsServiceTT : public ServiceRecord {
public:
    clsServiceTT();

    // The intake's own names for the shared properties.
    QString& ServiceNo = NoFaktur;
    QString& BpId = VENDOR_ID;
    QString& BpName = Vendor_Name;
    QString& BPContact = Contact;
    QString& STOCKNAME = NamaBarang;

    QDate TglBeli;
    double QTY = 0;
    QString CustRefNo, TerimaDari, Problem, Accessories, Description, Email;

    static QDate noPurchaseDate() { return QDate(1990, 1, 1); }

    void GetData() override;
    bool FindData(const QVariant& number) { return ServiceRecord::FindData(number, QString(), QString()); }
    // Writes the receipt in one transaction: a new one under a number drawn at the save (ServiceNo then holds
    // it), a changed one only while it is still unposted (Stale otherwise, nothing written).
    DocumentSave::Result UpdateData(bool isNew);

protected:
    void clearRecord() override;
};
