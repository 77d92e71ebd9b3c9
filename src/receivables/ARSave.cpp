#include "receivables/ARSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/SaveSteps.h"
#include "documents/pattern/ValidationSave.h"
#include "ledger/JournalNumbers.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace receivables {

DocumentSave::Result InvoiceDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave s(QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), QString());
    s.setKind(QStringLiteral("Tipe"), QStringLiteral("S"));
    s.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    s.addLineTable(QStringLiteral("Inv_AR_Detail"), QStringLiteral("NoFaktur"));
    s.addLineTable(QStringLiteral("Inv_AR_DP"), QStringLiteral("NoFaktur"));
    const DocumentSave::Row common{F(QStringLiteral("TglFaktur"), date),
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
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("SendTo"), QString()) << F(QStringLiteral("Posted"), 0);
    s.setHeaderInsert(insert);
    DocumentSave::Row update = common;
    update << F(QStringLiteral("ISDO"), 0);
    // Posted or printed since the window loaded it: the invoice is no longer this window's to change.
    s.setHeaderUpdate(update, QStringLiteral("coalesce(Posted,0)=0 and coalesce(PrnInv,0)=0 and coalesce(PrnFP,0)=0 "
                                             "and coalesce(PrnKW,0)=0"));
    for (const Line& l : lines)
        s.addLine(QStringLiteral("Inv_AR_Detail"), {F(QStringLiteral("GRNNO"), l.sale), F(QStringLiteral("GRNTipe"), QStringLiteral("S")),
                                                    F(QStringLiteral("DPP"), l.dpp), F(QStringLiteral("PPN"), l.ppn),
                                                    F(QStringLiteral("Rate"), l.rate)});
    for (const DownPayment& d : downPayments)
        s.addLine(QStringLiteral("Inv_AR_DP"),
                  {F(QStringLiteral("DPNO"), d.dpNo), F(QStringLiteral("DPTipe"), QStringLiteral("S")), F(QStringLiteral("DPP"), d.dpp),
                   F(QStringLiteral("PPN"), d.ppn), F(QStringLiteral("Rate"), d.rate), F(QStringLiteral("TaxRate"), d.taxRate),
                   F(QStringLiteral("TotalIDR_DPP"), d.totalIdrDpp), F(QStringLiteral("TotalIDR_PPN"), d.totalIdrPpn)});
    const QString autonoBefore = taxAutono;
    // A stored invoice is no longer changed while a validation settles it.
    if (!isNew)
        s.setFirstStep([](const QString& no) {
            return validation::notSettled("Inv_Validasi_Piutang_Detail", QStringLiteral("S"), no, QStringLiteral("Invoice"));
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

bool InvoiceDraft::finalStep(const QString& no)
{
    // A sale is billed once: the sale held, no other invoice may name it. The sales are held in the order of
    // their numbers, as every save holds rows, so two invoices over the same sales wait for each other instead of
    // deadlocking.
    for (const Line& l : savesteps::inKeyOrder(lines, [](const Line& l) { return l.sale; })) {
        if (!savesteps::hold(QStringLiteral("select NoFaktur from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
                             {sPTID, sLOID, l.sale}))
            return false;
        const int other = savesteps::count(QStringLiteral("select count(*) from Inv_AR_Detail where PTID=? and LOID=? and Tipe='S' "
                                                          "and GRNNO=? and GRNTipe='S' and NoFaktur<>?"),
                                           {sPTID, sLOID, l.sale, no});
        if (other < 0)
            return false;
        if (other > 0)
            return savesteps::refuse(QStringLiteral("Surat Jalan ") + l.sale + QStringLiteral(" sudah ditagih...!!!"));
    }
    // A deduction never takes more than is left of its down payment: the down-payment invoice held, the
    // deductions of every invoice (this one's included, as just written) at most its amount and VAT.
    for (const DownPayment& dp : savesteps::inKeyOrder(downPayments, [](const DownPayment& d) { return d.dpNo; })) {
        auto held = savesteps::hold(QStringLiteral("select JlhFaktur, PPN from Inv_AR where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"),
                                    {sPTID, sLOID, dp.dpNo});
        if (!held)
            return false;
        const double dpAmount = held->Eof() ? 0 : held->number(QStringLiteral("JlhFaktur"));
        const double dpVat = held->Eof() ? 0 : held->number(QStringLiteral("PPN"));
        auto taken = oCnn->query(QStringLiteral("select sum(DPP) as DPP, sum(PPN) as PPN from Inv_AR_DP where PTID=? and LOID=? "
                                                "and DPNO=? and DPTipe='S'"),
                                 {sPTID, sLOID, dp.dpNo});
        if (!taken || !taken->isOpen()) {
            oSystem->SetError(*oCnn);
            return false;
        }
        if (clsSystem::XRound(taken->number(QStringLiteral("DPP")) - dpAmount, 2) > 0
            || clsSystem::XRound(taken->number(QStringLiteral("PPN")) - dpVat, 2) > 0)
            return savesteps::refuse(QStringLiteral("Potongan panjar ") + dp.dpNo + QStringLiteral(" melebihi sisa panjar...!!!"));
    }

    // The tax record, replaced whole.
    if (!savesteps::run(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocNo=? and Autono=? and DocTipe='S'"),
                        {sPTID, sLOID, no, taxAutono})
        || !savesteps::run(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and Type='S'"), {sPTID, sLOID, taxAutono}))
        return false;
    if (vat <= 0)
        return true;
    // The numbering lock of the tax records, held to the commit, also keeps two saves of one serial apart.
    const QString drawn = oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("SX"));
    if (drawn.isEmpty())
        return false;
    if (taxAutono.isEmpty())
        taxAutono = drawn;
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
    const QString detail = QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo, DocTipe) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')");
    if (lines.isEmpty())
        return savesteps::run(detail, {sPTID, sLOID, taxAutono, QStringLiteral(""), QStringLiteral(""), amount, vat, rate, no});
    for (const Line& l : lines)
        if (!savesteps::run(detail, {sPTID, sLOID, taxAutono, l.sale, QStringLiteral("S"), l.dpp, l.ppn, l.rate, no}))
            return false;
    return true;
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
