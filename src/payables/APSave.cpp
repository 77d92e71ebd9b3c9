#include "payables/APSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/SaveSteps.h"
#include "documents/pattern/ValidationSave.h"
#include "ledger/JournalNumbers.h"
#include "masters/pattern/MasterData.h"
#include "payables/APMath.h"
#include "payables/clsAP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace payables {

namespace {
// A text bound as itself, an empty one as '' rather than NULL.
QVariant apText(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }
}  // namespace

QString postedMeanwhileText() { return QStringLiteral("Nota Hutang ini telah diposting, perubahan tidak disimpan...!!!"); }

QString PayableDraft::kind() const
{
    if (!receipts.isEmpty())
        return QStringLiteral("1");
    return downPaymentInvoice ? QStringLiteral("3") : QStringLiteral("2");
}

double PayableDraft::adjustment() const
{
    QList<ReceiptLine> r;
    for (const Receipt& x : receipts)
        r << ReceiptLine{x.dpp, x.ppn, x.rate};
    QList<DownPaymentLine> d;
    for (const Deduction& x : deductions)
        d << DownPaymentLine{x.dpp, x.ppn, x.rate, x.taxRate};
    return invoiceAdjustment(r, d, amount);
}

DocumentSave::Result PayableDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    // Each deduction valued from its down-payment invoice; one that no longer exists is passed over.
    m_rows.clear();
    for (const Deduction& d : deductions) {
        clsAP dp;
        if (!dp.FindData(d.dpNo, QString())) {
            if (nErrNo != 0)
                return DocumentSave::Result::Failed;
            continue;
        }
        const DeductionIdr idr = deductionIdr({d.dpp, d.ppn, d.rate, d.taxRate}, dp.JUMLAH, dp.TOTALGRN_DPP, dp.JlhPPN, dp.Total_PPN);
        m_rows << DeductionRow{d, idr.dpp, idr.ppn};
    }
    const QString k = kind();
    DocumentSave s(QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"), QString());
    s.setKind(QStringLiteral("Tipe"), QStringLiteral("B"));
    s.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    s.addLineTable(QStringLiteral("Inv_AP_Detail"), QStringLiteral("NoFaktur"));
    s.addLineTable(QStringLiteral("Inv_AP_DP"), QStringLiteral("NoFaktur"));
    const DocumentSave::Row common{F(QStringLiteral("TglFaktur"), date),
                                   F(QStringLiteral("Vendor_Id"), apText(supplierId)),
                                   F(QStringLiteral("Order_No"), apText(orderNo)),
                                   F(QStringLiteral("Currency_Id"), apText(currency)),
                                   F(QStringLiteral("Rate"), rate),
                                   F(QStringLiteral("TaxRate"), taxRate),
                                   F(QStringLiteral("SendTo"), QStringLiteral("")),
                                   F(QStringLiteral("Terms"), terms),
                                   F(QStringLiteral("INVADJ"), adjustment()),
                                   F(QStringLiteral("Duedate"), dueDate),
                                   F(QStringLiteral("PIB"), apText(pib)),
                                   F(QStringLiteral("GLDate"), glDate),
                                   F(QStringLiteral("JlhFaktur"), amount),
                                   F(QStringLiteral("PCTPPN"), vatPercent),
                                   F(QStringLiteral("PPN"), vat),
                                   F(QStringLiteral("PCTDISC"), discountPercent),
                                   F(QStringLiteral("JLHDISC"), discount),
                                   F(QStringLiteral("InvoiceNo"), apText(supplierInvoice)),
                                   F(QStringLiteral("TotalDPP_IDR"), totalDppIdr),
                                   F(QStringLiteral("TotalPPN_IDR"), totalPpnIdr),
                                   F(QStringLiteral("GRNDPP_IDR"), k == QLatin1String("1") ? grnDppIdr : clsSystem::XRound(amount * rate, 2)),
                                   F(QStringLiteral("Keterangan"), apText(remark)),
                                   F(QStringLiteral("acc_biaya"), apText(accCost)),
                                   F(QStringLiteral("acc_hutang"), apText(accPayable)),
                                   F(QStringLiteral("acc_disc"), apText(accDiscount)),
                                   F(QStringLiteral("acc_ppn"), apText(accVat)),
                                   F(QStringLiteral("DP_AP"), k == QLatin1String("1") ? dpApIdr : 0.0),
                                   F(QStringLiteral("IsAPModul"), k),
                                   F(QStringLiteral("FreePPN"), freeVat ? 1 : 0),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("Posted"), 0);
    s.setHeaderInsert(insert);
    // Posted since the window loaded it: the invoice is no longer this window's to change.
    s.setHeaderUpdate(common, QStringLiteral("coalesce(Posted,0)=0"));
    for (const Receipt& r : receipts)
        s.addLine(QStringLiteral("Inv_AP_Detail"), {F(QStringLiteral("GRNNO"), r.grn), F(QStringLiteral("GRNTipe"), QStringLiteral("B")),
                                                    F(QStringLiteral("DPP"), r.dpp), F(QStringLiteral("PPN"), r.ppn),
                                                    F(QStringLiteral("Rate"), r.rate)});
    for (const DeductionRow& row : m_rows)
        s.addLine(QStringLiteral("Inv_AP_DP"),
                  {F(QStringLiteral("DPNO"), row.d.dpNo), F(QStringLiteral("DPTipe"), QStringLiteral("B")), F(QStringLiteral("DPP"), row.d.dpp),
                   F(QStringLiteral("PPN"), row.d.ppn), F(QStringLiteral("Rate"), row.d.rate), F(QStringLiteral("TaxRate"), row.d.taxRate),
                   F(QStringLiteral("TotalIDR_DPP"), row.idrDpp), F(QStringLiteral("TotalIDR_PPN"), row.idrPpn)});
    const QString autonoBefore = taxAutono;
    // A stored invoice is no longer changed while a validation settles it.
    if (!isNew)
        s.setFirstStep([](const QString& no) {
            return validation::notSettled("Inv_Validasi_Hutang_Detail", QStringLiteral("B"), no, QStringLiteral("AP Invoice"));
        });
    // Each try (a number drawn again, a save tried again after a deadlock) starts from the window's autono.
    s.setFinalStep([this, autonoBefore](const QString& no) {
        taxAutono = autonoBefore;
        return finalStep(no);
    });
    if (isNew && !previewPrefix.isEmpty())
        s.setPreviewPrefix(previewPrefix);
    QString saved = number.trimmed();
    const DocumentSave::Result r = s.save(saved, isNew);
    if (r == DocumentSave::Result::Saved)
        number = saved;
    else
        taxAutono = autonoBefore;  // a number drawn by a rolled-back try is not kept: another save may take it
    return r;
}

bool PayableDraft::finalStep(const QString& no)
{
    // A receipt is billed once: the receipt held, no other payable may name it. Held in the order of their
    // numbers, as every save holds rows.
    for (const Receipt& r : savesteps::inKeyOrder(receipts, [](const Receipt& r) { return r.grn; })) {
        if (!savesteps::hold(QStringLiteral("select NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                             {sPTID, sLOID, r.grn}))
            return false;
        const int other = savesteps::count(QStringLiteral("select count(*) from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? "
                                                          "and GRNTipe='B' and not (Tipe='B' and NoFaktur=?)"),
                                           {sPTID, sLOID, r.grn, no});
        if (other < 0)
            return false;
        if (other > 0)
            return savesteps::refuse(QStringLiteral("Penerimaan ") + r.grn + QStringLiteral(" sudah ditagih...!!!"));
    }
    // A test of two workstations holds one here, its receipts found unbilled and held, while the other runs into them.
    oCnn->pause("billing-checked");
    // A deduction never takes more than is left of its down payment: the down-payment invoice held, the
    // deductions of every payable (this one's included, as just written) at most its amount and VAT.
    for (const DeductionRow& row : savesteps::inKeyOrder(m_rows, [](const DeductionRow& r) { return r.d.dpNo; })) {
        auto held = savesteps::hold(QStringLiteral("select JlhFaktur, PPN from Inv_AP where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                                    {sPTID, sLOID, row.d.dpNo});
        if (!held)
            return false;
        const double dpAmount = held->Eof() ? 0 : held->number(QStringLiteral("JlhFaktur"));
        const double dpVat = held->Eof() ? 0 : held->number(QStringLiteral("PPN"));
        auto taken = oCnn->query(QStringLiteral("select sum(DPP) as DPP, sum(PPN) as PPN from Inv_AP_DP where PTID=? and LOID=? "
                                                "and DPNO=? and DPTipe='B'"),
                                 {sPTID, sLOID, row.d.dpNo});
        if (!taken || !taken->isOpen()) {
            oSystem->SetError(*oCnn);
            return false;
        }
        if (clsSystem::XRound(taken->number(QStringLiteral("DPP")) - dpAmount, 2) > 0
            || clsSystem::XRound(taken->number(QStringLiteral("PPN")) - dpVat, 2) > 0)
            return savesteps::refuse(QStringLiteral("Potongan panjar ") + row.d.dpNo + QStringLiteral(" melebihi sisa panjar...!!!"));
    }

    // The tax record, replaced whole.
    if (!savesteps::run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocNo=? and Autono=? and DocTipe='B'"),
                        {sPTID, sLOID, no, apText(taxAutono)})
        || !savesteps::run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and Type='B'"),
                           {sPTID, sLOID, apText(taxAutono)}))
        return false;
    if (vat <= 0)
        return true;
    // The numbering lock of the tax records, held to the commit.
    const QString drawn = oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("TX"));
    if (drawn.isEmpty())
        return false;
    if (taxAutono.isEmpty())
        taxAutono = drawn;
    if (!savesteps::run(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, BP_Id, CurrencyId, GLDate, TaxDate, TaxJenis, "
                                       "TaxTipe, TaxRate, TaxForm, FreePPN, CreatedBy, CreatedAt, ModifiedBy, ModifiedAt) "
                                       "values (?, ?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, getdate())"),
                        {sPTID, sLOID, taxAutono, MasterData::value(taxNo), apText(supplierId), apText(currency), glDate,
                         taxDate.isValid() ? taxDate : date, apText(taxJenis), apText(taxTipe), taxRate, apText(taxForm), freeVat ? 1 : 0,
                         oSystem->userid, oSystem->userid}))
        return false;
    const QString detail = QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo, DocTipe) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'B')");
    if (receipts.isEmpty())
        return savesteps::run(detail, {sPTID, sLOID, taxAutono, QStringLiteral(""), QStringLiteral(""), amount, vat, rate, no});
    for (const Receipt& r : receipts)
        if (!savesteps::run(detail, {sPTID, sLOID, taxAutono, r.grn, QStringLiteral("B"), r.dpp, r.ppn, r.rate, no}))
            return false;
    return true;
}

// The serial is stored as every save stores a text (MasterData::value): without outer blanks, and without a half
// of a surrogate pair, which SQLite would join with the next character into another one.
bool saveTaxNumber(const QString& autono, const QString& taxNo, const QDate& taxDate)
{
    return savesteps::run(QStringLiteral("update Inv_Tax set TaxNo=?, TaxDate=?, ModifiedBy=?, ModifiedAt=getdate() "
                                         "where PTID=? and LOID=? and Autono=? and Type='B'"),
                          {MasterData::value(taxNo), taxDate, oSystem->userid, sPTID, sLOID, apText(autono)});
}

}  // namespace payables
