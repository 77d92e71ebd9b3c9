/*
 * Turns an invoice draft into the columns and rows that the shared invoice save writes. The
 * deductions are valued first, each from its stored down-payment invoice, then the header columns
 * are filled according to the invoice's kind, and invoicesave::save gets both together with the
 * table description kPayable. Failures travel through the shared nErrNo and sErrMsg, so a read's
 * outcome has to be tested before anything else changes them.
 */
#include "payables/APSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/InvoiceSave.h"
#include "documents/pattern/SaveSteps.h"
#include "payables/APMath.h"
#include "payables/clsAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace payables {

namespace {
// A text bound as itself, an empty one as '' rather than NULL.
QVariant apText(const QString& text) { return savesteps::text(text); }
}  // namespace

QString postedMeanwhileText() { return QStringLiteral("Nota Hutang ini telah diposting, perubahan tidak disimpan...!!!"); }

QString PayableDraft::kind() const
{
    // Receipt lines decide first: a draft that has them is "1" even when downPaymentInvoice is
    // set.
    if (!receipts.isEmpty())
        return QStringLiteral("1");
    return downPaymentInvoice ? QStringLiteral("3") : QStringLiteral("2");
}

double PayableDraft::adjustment() const
{
    // The braces below fill the arithmetic's structs by position, so their order must follow the
    // field order in APMath.h.
    QList<ReceiptLine> r;
    for (const Receipt& x : receipts)
        r << ReceiptLine{x.dpp, x.ppn, x.rate};
    QList<DownPaymentLine> d;
    for (const Deduction& x : deductions)
        d << DownPaymentLine{x.dpp, x.ppn, x.rate, x.taxRate};
    return invoiceAdjustment(r, d, amount);
}

namespace {
// The payable side of the ledger invoice's save.
const invoicesave::Side kPayable{"Inv_AP", "B", "Inv_AP_Detail", "Inv_AP_DP", "Inv_Pembelian", "not (Tipe='B' and NoFaktur=?)",
                                 "Penerimaan ", "apInvoice", "TX"};
}  // namespace

DocumentSave::Result PayableDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    // Each deduction valued from its down-payment invoice; one that no longer exists is passed over.
    m_rows.clear();
    // m_rows is emptied beforehand, so saving the same draft again does not list its deductions
    // twice.
    for (const Deduction& d : deductions) {
        clsAP dp;
        if (!dp.FindData(d.dpNo, QString())) {
            // A failed find with nErrNo still 0 means that the invoice was not found; any other
            // value means that the read itself failed. That case returns before invoicesave::save
            // is called, so nothing of the invoice has been written.
            if (nErrNo == 0)
                continue;
            sErrMsg = invoicesave::readFailureText(number, QStringLiteral("Panjar ") + d.dpNo);
            nErrNo = 1;
            return DocumentSave::Result::Failed;
        }
        // All the arguments after the line are plain doubles, so a swapped pair would compile
        // unnoticed: amount, its home value, VAT, its home value.
        const DeductionIdr idr = deductionIdr({d.dpp, d.ppn, d.rate, d.taxRate}, dp.JUMLAH, dp.TOTALGRN_DPP, dp.JlhPPN, dp.Total_PPN);
        m_rows << invoicesave::Deduction{d.dpNo, d.dpp, d.ppn, d.rate, d.taxRate, idr.dpp, idr.ppn};
    }
    const QString k = kind();
    invoicesave::Invoice inv{number, taxAutono, previewPrefix};
    inv.common = invoicesave::draftColumns(*this);
    // GRNDPP_IDR, DP_AP and IsAPModul all follow the one kind read above, so they cannot disagree.
    // Without receipts, an amount of 100 at rate 15000 books 1500000 and a DP_AP of 0.
    inv.common << F(QStringLiteral("Vendor_Id"), apText(supplierId)) << F(QStringLiteral("Order_No"), apText(orderNo))
               << F(QStringLiteral("Currency_Id"), apText(currency)) << F(QStringLiteral("SendTo"), QStringLiteral(""))
               << F(QStringLiteral("INVADJ"), adjustment()) << F(QStringLiteral("PIB"), apText(pib)) << F(QStringLiteral("PPN"), vat)
               << F(QStringLiteral("InvoiceNo"), apText(supplierInvoice))
               << F(QStringLiteral("GRNDPP_IDR"), k == QLatin1String("1") ? grnDppIdr : clsSystem::XRound(amount * rate, 2))
               << F(QStringLiteral("Keterangan"), apText(remark)) << F(QStringLiteral("acc_biaya"), apText(accCost))
               << F(QStringLiteral("acc_hutang"), apText(accPayable)) << F(QStringLiteral("acc_disc"), apText(accDiscount))
               << F(QStringLiteral("acc_ppn"), apText(accVat)) << F(QStringLiteral("DP_AP"), k == QLatin1String("1") ? dpApIdr : 0.0)
               << F(QStringLiteral("IsAPModul"), k);
    // Kept apart from the common columns so that saving a changed invoice does not set Posted.
    inv.insertOnly = {F(QStringLiteral("Posted"), 0)};
    // Posted since the window loaded it: the invoice is no longer this window's to change.
    inv.updateGuard = QStringLiteral("coalesce(Posted,0)=0");
    inv.billed = receipts;
    inv.deductions = m_rows;
    // The tax record is passed as a callback, leaving the shared save to decide whether and when
    // it is written; it captures this draft, which must outlive the call.
    return invoicesave::save(kPayable, inv, *this, isNew,
                             [this] { return invoicesave::insertTaxRecord(kPayable, *this, apText(supplierId), apText(currency)); });
}

bool saveTaxNumber(const QString& autono, const QString& taxNo, const QDate& taxDate)
{
    return invoicesave::saveSerial(kPayable, QString(), autono, taxNo, taxDate);
}

}  // namespace payables
