#include "payables/DBSave.h"

#include "core/Globals.h"
#include "documents/pattern/SaveSteps.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace payables {

QList<clsSystem::NumberTable> debitNoteSeries()
{
    return {{QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
            {QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
}

DebitFigures recalcDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double taxRate)
{
    DebitFigures f = typed;
    f.homeDpp = 0;
    if (!lines.isEmpty()) {
        double dpp = 0, ppn = 0;
        for (const DebitLine& l : lines) {
            dpp += l.dpp;
            ppn += l.ppn;
            f.homeDpp += clsSystem::XRound(l.dpp * l.rate, 2);
        }
        f.jumlah = dpp;
        if (ppn > 0)
            f.pctPPN = clsSystem::VAT(noteDate);
    }
    f.jlhPPN = clsSystem::XRound(f.jumlah * f.pctPPN / 100, 2);
    f.total = f.jumlah - f.jlhDisc + f.jlhPPN;
    f.homePpn = clsSystem::XRound(taxRate * f.jlhPPN, 2);
    return f;
}

DebitFigures savedDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double rate, double taxRate)
{
    if (!lines.isEmpty())
        return recalcDebitNote(lines, noteDate, typed, taxRate);
    DebitFigures f = typed;
    f.homeDpp = clsSystem::XRound(rate * f.jumlah, 2);
    f.homePpn = clsSystem::XRound(taxRate * f.jlhPPN, 2);
    return f;
}

QString returnCoveredBy(const QString& grnNo, const QString& exceptNote)
{
    return oCnn
        ->scalar(QStringLiteral("select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R'"
                                " and NoFaktur<>? order by NoFaktur LIMIT 1"),
                 {sPTID, sLOID, grnNo, savesteps::text(exceptNote)})
        .toString();
}

namespace {

// Every return of the lines held and checked: a posted purchase return of the note's supplier and currency that
// no other note names.
bool holdDebitReturns(const DebitDraft& d, const QString& number)
{
    for (const DebitLine& l : d.lines) {
        auto held = savesteps::hold(QStringLiteral("select NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"
                                                   " and Posted=1 and isnull(IsAPModul,'0')='0' and Vendor_Id=? and Currency_Id=?"),
                                    {sPTID, sLOID, l.grnNo, d.vendorId, d.currency});
        if (!held)
            return false;
        if (held->Eof())
            return savesteps::refuse(QStringLiteral("Retur ") + l.grnNo + QStringLiteral(" tidak ditemukan atau belum diposting...!!!"));
        const QString other = returnCoveredBy(l.grnNo, number);
        if (!other.isEmpty())
            return savesteps::refuse(QStringLiteral("Retur ") + l.grnNo + QStringLiteral(" sudah dipakai Nota Debet ") + other
                                     + QStringLiteral("...!!!"));
    }
    oCnn->pause("returns-held");
    return true;
}

}  // namespace

DocumentSave::Result saveDebitNote(DebitDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_AP"), QStringLiteral("NoFaktur"), QStringLiteral("ND"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));  // the supplier invoices share the tables
    save.setNumberTables(debitNoteSeries());
    save.addLineTable(QStringLiteral("Inv_AP_Detail"), QStringLiteral("NoFaktur"));
    const DocumentSave::Row common{F(QStringLiteral("Order_No"), d.orderNo),
                                   F(QStringLiteral("TglFaktur"), d.date),
                                   F(QStringLiteral("GLDate"), d.glDate),
                                   F(QStringLiteral("Vendor_Id"), d.vendorId),
                                   F(QStringLiteral("Currency_Id"), d.currency),
                                   F(QStringLiteral("Rate"), d.rate),
                                   F(QStringLiteral("TaxRate"), d.taxRate),
                                   F(QStringLiteral("SendTo"), QString()),
                                   F(QStringLiteral("Terms"), d.terms),
                                   F(QStringLiteral("Duedate"), d.dueDate),
                                   F(QStringLiteral("JlhFaktur"), d.figures.jumlah),
                                   F(QStringLiteral("PCTPPN"), d.figures.pctPPN),
                                   F(QStringLiteral("PPN"), d.figures.jlhPPN),
                                   F(QStringLiteral("PCTDISC"), d.pctDisc),
                                   F(QStringLiteral("JLHDISC"), d.figures.jlhDisc),
                                   F(QStringLiteral("Keterangan"), d.remark),
                                   F(QStringLiteral("IsAPModul"), d.kind),
                                   F(QStringLiteral("acc_biaya"), d.accReturn),
                                   F(QStringLiteral("acc_hutang"), d.accPayable),
                                   F(QStringLiteral("acc_disc"), d.accDiscount),
                                   F(QStringLiteral("acc_ppn"), d.accVat),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()")),
                                   F(QStringLiteral("InvoiceNo"), d.supplierInvoice),
                                   F(QStringLiteral("GRNDPP_IDR"), d.figures.homeDpp),
                                   F(QStringLiteral("TotalDPP_IDR"), d.figures.homeDpp),
                                   F(QStringLiteral("TotalPPN_IDR"), d.figures.homePpn)};
    DocumentSave::Row insert = common;
    insert << F(QStringLiteral("Posted"), 0);
    save.setHeaderInsert(insert);
    // A changed note is rewritten only while it is unposted.
    save.setHeaderUpdate(common, QStringLiteral("Posted=0"));
    for (const DebitLine& l : d.lines)
        save.addLine(QStringLiteral("Inv_AP_Detail"), {F(QStringLiteral("GRNNO"), l.grnNo), F(QStringLiteral("GRNTipe"), QStringLiteral("R")),
                                                       F(QStringLiteral("DPP"), l.dpp), F(QStringLiteral("PPN"), l.ppn),
                                                       F(QStringLiteral("Rate"), l.rate)});
    notetax::Own tax;
    save.setFinalStep([&](const QString& no) {
        tax = d.tax;  // a try drawn again starts from the window's autono
        tax.taxRate = d.taxRate;
        notetax::Note note{"RX", d.vendorId, d.currency, d.glDate, d.figures.jumlah, d.figures.jlhPPN, d.rate, {}};
        for (const DebitLine& l : d.lines)
            note.lines << notetax::Line{l.grnNo, l.dpp, l.ppn, l.rate};
        return holdDebitReturns(d, no) && notetax::replaceOwn(no, tax, note);
    });
    QString number = d.number.trimmed();
    if (isNew)
        save.setPreviewPrefix(previewPrefix);
    const DocumentSave::Result r = save.save(number, isNew);
    if (r == DocumentSave::Result::Saved) {
        d.number = number;
        d.tax.autono = tax.autono;
    }
    return r;
}

}  // namespace payables
