#include "receivables/ARSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/InvoiceSave.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace receivables {

namespace {
// The receivable side of the ledger invoice's save.
const invoicesave::Side kReceivable{"Inv_AR", "S", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Penjualan", "Tipe='S' and NoFaktur<>?",
                                    "Surat Jalan ", "Inv_Validasi_Piutang_Detail", "Invoice", "SX"};

QList<invoicesave::Billed> billedOf(const QList<InvoiceDraft::Line>& lines)
{
    QList<invoicesave::Billed> billed;
    for (const InvoiceDraft::Line& l : lines)
        billed << invoicesave::Billed{l.sale, l.dpp, l.ppn, l.rate};
    return billed;
}
}  // namespace

DocumentSave::Result InvoiceDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    invoicesave::Invoice inv{number, taxAutono, previewPrefix};
    inv.common = {F(QStringLiteral("TglFaktur"), date),
                  F(QStringLiteral("CUST_ID"), customerId),
                  F(QStringLiteral("Order_No"), orderNo),
                  F(QStringLiteral("Sales_Id"), salesId),
                  F(QStringLiteral("CustRefNo"), custRefNo),
                  F(QStringLiteral("Currency_Id"), currency),
                  F(QStringLiteral("Rate"), rate),
                  F(QStringLiteral("TaxRate"), taxRate),
                  F(QStringLiteral("Terms"), terms),
                  F(QStringLiteral("GLDate"), glDate),
                  F(QStringLiteral("Duedate"), dueDate),
                  F(QStringLiteral("JlhFaktur"), amount),
                  F(QStringLiteral("PCTPPN"), vatPercent),
                  F(QStringLiteral("PPN"), clsSystem::XRound(vat, 2)),
                  F(QStringLiteral("DP_AR"), dpAr),
                  F(QStringLiteral("PCTDISC"), discountPercent),
                  F(QStringLiteral("JLHDISC"), discount),
                  F(QStringLiteral("TotalDPP_IDR"), totalDppIdr),
                  F(QStringLiteral("TotalPPN_IDR"), totalPpnIdr),
                  F(QStringLiteral("Keterangan"), remark),
                  F(QStringLiteral("IsARModul"), kind),
                  F(QStringLiteral("FreePPN"), freeVat ? 1 : 0),
                  F(QStringLiteral("ACCNO"), bankAccount),
                  F(QStringLiteral("acc_pendapatan"), accRevenue),
                  F(QStringLiteral("acc_piutang"), accReceivable),
                  F(QStringLiteral("acc_disc"), accDiscount),
                  F(QStringLiteral("acc_ppn"), accVat),
                  F(QStringLiteral("SPPB"), sppb),
                  F(QStringLiteral("BP_Contact"), contact),
                  F(QStringLiteral("Purchaser"), purchaser),
                  F(QStringLiteral("PurchaserEmail"), purchaserEmail),
                  F(QStringLiteral("Operator"), oSystem->userid),
                  F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    inv.insertOnly = {F(QStringLiteral("SendTo"), QString()), F(QStringLiteral("Posted"), 0)};
    inv.updateOnly = {F(QStringLiteral("ISDO"), 0)};
    // Posted or printed since the window loaded it: the invoice is no longer this window's to change.
    inv.updateGuard = QStringLiteral("coalesce(Posted,0)=0 and coalesce(PrnInv,0)=0 and coalesce(PrnFP,0)=0 and coalesce(PrnKW,0)=0");
    inv.billed = billedOf(lines);
    for (const DownPayment& d : downPayments)
        inv.deductions << invoicesave::Deduction{d.dpNo, d.dpp, d.ppn, d.rate, d.taxRate, d.totalIdrDpp, d.totalIdrPpn};
    return invoicesave::save(kReceivable, inv, isNew, [this](const QString& no) { return finalStep(no); });
}

bool InvoiceDraft::finalStep(const QString& no)
{
    const QList<invoicesave::Billed> billed = billedOf(lines);
    QList<invoicesave::Deduction> deductions;
    for (const DownPayment& d : downPayments)
        deductions << invoicesave::Deduction{d.dpNo, d.dpp, d.ppn, d.rate, d.taxRate, d.totalIdrDpp, d.totalIdrPpn};
    bool drawn = false;
    if (!invoicesave::billedOnce(kReceivable, billed, no) || !invoicesave::deductionsCovered(kReceivable, deductions)
        || !invoicesave::replaceTaxStart(kReceivable, no, taxAutono, vat, drawn))
        return false;
    if (!drawn)
        return true;
    // The numbering lock of the tax records, held to the commit, also keeps two saves of one serial apart.
    // The serial as every save stores a text (MasterData::value): without outer blanks, and without a half of a
    // surrogate pair, which SQLite would join with the next character into another one.
    const QString serial = MasterData::value(taxNo).toString();
    if (!serial.isEmpty()) {
        const int used = savesteps::count(QStringLiteral("select count(*) from Inv_Tax where PTID=? and LOID=? and Type='S' and TaxNo=? "
                                                         "and Autono<>?"),
                                          {sPTID, sLOID, serial, taxAutono});
        if (used < 0)
            return false;
        if (used > 0)
            return savesteps::refuse(QStringLiteral("No Faktur pajak telah pernah dimasukkan...!!!"));
    }
    if (!savesteps::run(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, BP_Id, CurrencyId, GLDate, TaxDate, TaxJenis, "
                                       "TaxTipe, TaxRate, TaxForm, FreePPN, CreatedBy, CreatedAt, ModifiedBy, ModifiedAt, ID_TaxDesc) "
                                       "values (?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, getdate(), ?)"),
                        {sPTID, sLOID, taxAutono, serial, customerId, currency, glDate,
                         taxDate.isValid() ? taxDate : date, savesteps::text(taxJenis), savesteps::text(taxTipe), taxRate,
                         savesteps::text(taxForm), freeVat ? 1 : 0, oSystem->userid, oSystem->userid, taxDesc}))
        return false;
    return invoicesave::writeTaxLines(kReceivable, taxAutono, billed, amount, vat, rate, no);
}

OrderContact orderContact(const QString& orderNo)
{
    OrderContact c;
    auto rs = oCnn->query(QStringLiteral("select BP_Contact, Purchaser, PurchaserEmail from Inv_Order_Penjualan where PTID=? and LOID=? "
                                         "and Order_No=?"),
                          {sPTID, sLOID, orderNo});
    if (rs && rs->isOpen() && !rs->Eof()) {
        c.contact = rs->value(0).toInt();
        c.purchaser = rs->value(1).toString();
        c.email = rs->value(2).toString();
    }
    return c;
}

QString orderRefNo(const QString& orderNo)
{
    auto rs = oCnn->query(QStringLiteral("select CustRefNo from Inv_Order_Penjualan where PTID=? and LOID=? and Order_No=?"),
                          {sPTID, sLOID, orderNo});
    return rs && rs->isOpen() && !rs->Eof() ? rs->value(0).toString() : QString();
}

}  // namespace receivables
