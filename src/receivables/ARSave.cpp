#include "receivables/ARSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/InvoiceSave.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace receivables {

namespace {
// The receivable side of the ledger invoice's save.
const invoicesave::Side kReceivable{"Inv_AR", "S", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Penjualan", "Tipe='S' and NoFaktur<>?",
                                    "Surat Jalan ", "arInvoice", "SX", true, "ISDO"};
}  // namespace

DocumentSave::Result InvoiceDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    invoicesave::Invoice inv{number, taxAutono, previewPrefix};
    inv.common = invoicesave::draftColumns(*this);
    inv.common << F(QStringLiteral("CUST_ID"), customerId) << F(QStringLiteral("Order_No"), orderNo) << F(QStringLiteral("Sales_Id"), salesId)
               << F(QStringLiteral("CustRefNo"), custRefNo) << F(QStringLiteral("Currency_Id"), currency)
               << F(QStringLiteral("PPN"), clsSystem::XRound(vat, 2)) << F(QStringLiteral("DP_AR"), dpAr)
               << F(QStringLiteral("Keterangan"), remark) << F(QStringLiteral("IsARModul"), kind) << F(QStringLiteral("ACCNO"), bankAccount)
               << F(QStringLiteral("acc_pendapatan"), accRevenue) << F(QStringLiteral("acc_piutang"), accReceivable)
               << F(QStringLiteral("acc_disc"), accDiscount) << F(QStringLiteral("acc_ppn"), accVat) << F(QStringLiteral("SPPB"), sppb)
               << F(QStringLiteral("BP_Contact"), contact) << F(QStringLiteral("Purchaser"), purchaser)
               << F(QStringLiteral("PurchaserEmail"), purchaserEmail);
    inv.insertOnly = {F(QStringLiteral("SendTo"), QString()), F(QStringLiteral("Posted"), 0)};
    inv.updateOnly = {F(QStringLiteral("ISDO"), 0)};
    // Posted or printed since the window loaded it: the invoice is no longer this window's to change.
    inv.updateGuard = QStringLiteral("coalesce(Posted,0)=0 and coalesce(PrnInv,0)=0 and coalesce(PrnFP,0)=0 and coalesce(PrnKW,0)=0");
    inv.billed = lines;
    inv.deductions = downPayments;
    return invoicesave::save(kReceivable, inv, *this, isNew, [this] {
        // The numbering lock of the tax records, held to the commit, also keeps two saves of one serial apart.
        // The serial as every save stores a text (MasterData::value): without outer blanks, and without a half of
        // a surrogate pair, which SQLite would join with the next character into another one.
        return invoicesave::serialFree(kReceivable, MasterData::value(taxNo).toString(), taxAutono)
               && invoicesave::insertTaxRecord(kReceivable, *this, customerId, currency, taxDesc);
    });
}

int taxSerialUsers(const QString& taxNo, const QString& autono) { return invoicesave::serialUsers(kReceivable, taxNo, autono); }

bool saveTaxSerial(const QString& invoice, const QString& autono, const QString& taxNo, const QDate& taxDate)
{
    return invoicesave::saveSerial(kReceivable, invoice, autono, taxNo, taxDate);
}

std::optional<OrderContact> orderContact(const QString& orderNo)
{
    auto rs = oCnn->query(QStringLiteral("select BP_Contact, Purchaser, PurchaserEmail from Inv_Order_Penjualan where PTID=? and LOID=? "
                                         "and Order_No=?"),
                          {sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen())
        return std::nullopt;
    OrderContact c;
    if (!rs->Eof()) {
        c.contact = rs->value(0).toInt();
        c.purchaser = rs->value(1).toString();
        c.email = rs->value(2).toString();
    }
    return c;
}

std::optional<QString> orderRefNo(const QString& orderNo)
{
    auto rs = oCnn->query(QStringLiteral("select CustRefNo from Inv_Order_Penjualan where PTID=? and LOID=? and Order_No=?"),
                          {sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen())
        return std::nullopt;
    return rs->Eof() ? QString() : rs->value(0).toString();
}

}  // namespace receivables
