#include "payables/DBSave.h"

#include "core/Globals.h"
#include "documents/pattern/ReturnNoteSave.h"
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

std::optional<QString> returnCoveredBy(const QString& grnNo, const QString& exceptNote)
{
    const auto v = savesteps::value(QStringLiteral("select NoFaktur from Inv_AP_Detail where PTID=? and LOID=? and GRNNO=? and GRNTipe='R'"
                                                   " and NoFaktur<>? order by NoFaktur LIMIT 1"),
                                    {sPTID, sLOID, grnNo, savesteps::text(exceptNote)});
    if (!v)
        return std::nullopt;
    return v->toString();
}

namespace {

// The debit note's tables: its returns are purchase returns; "Nota Debet" in their refusals.
const returnnote::NoteTables debitNoteTables{"Inv_AP", "Inv_AP_Detail", "ND", "Inv_Pembelian", "IsAPModul", "Vendor_Id", "Nota Debet",
                                             debitNoteSeries, returnCoveredBy, "Inv_Validasi_Hutang_Detail"};

}  // namespace

DocumentSave::Result saveDebitNote(DebitDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    returnnote::NoteToSave n;
    n.number = d.number;
    n.previewPrefix = previewPrefix;
    n.header = {F(QStringLiteral("Order_No"), d.orderNo),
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
    n.note = {"RX", d.vendorId, d.currency, d.glDate, d.figures.jumlah, d.figures.jlhPPN, d.rate, {}};
    for (const DebitLine& l : d.lines)
        n.note.lines << notetax::Line{l.grnNo, l.dpp, l.ppn, l.rate};
    n.tax = d.tax;
    n.tax.taxRate = d.taxRate;
    const DocumentSave::Result r = returnnote::saveNote(debitNoteTables, n, isNew);
    if (r == DocumentSave::Result::Saved) {
        d.number = n.number;
        d.tax.autono = n.tax.autono;
    }
    return r;
}

}  // namespace payables
