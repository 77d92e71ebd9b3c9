#include "receivables/NKSave.h"

#include "core/Globals.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "documents/pattern/ReturnNoteSave.h"
#include "documents/pattern/SaveSteps.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace receivables {

QList<clsSystem::NumberTable> creditNoteSeries()
{
    return {{QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
            {QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
}

namespace {

// The whole units of an amount, the fraction dropped. A product such as 1000 x 11 / 100 may land a hair
// below its whole value in binary; that hair does not cost a unit.
double wholeUnits(double v) { return std::floor(v + 1e-7); }

bool isIdr(const QString& currency) { return currency == QLatin1String("IDR"); }

}  // namespace

NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate)
{
    NoteFigures f = typed;
    if (lines.isEmpty()) {
        f.homeDpp = clsSystem::XRound(f.jumlah * rate, 2);
    } else {
        double s = 0, p = 0, home = 0;
        for (const NoteLine& l : lines) {
            s += l.dpp;
            p += l.ppn;
            home += clsSystem::XRound(l.dpp * l.rate, 2);
        }
        f.jumlah = s;
        if (p > 0)
            f.pctPPN = clsSystem::VAT(noteDate);
        f.jlhPPN = isIdr(currency) ? wholeUnits(s * f.pctPPN / 100) : clsSystem::XRound(s * f.pctPPN / 100, 2);
        f.homeDpp = home;
    }
    const double base = clsSystem::XRound(f.jumlah * taxRate, 2);
    f.homePpn = isIdr(currency) ? f.jlhPPN : wholeUnits(base * f.pctPPN / 100);
    return f;
}

std::optional<QString> returnCreditedBy(const QString& grnNo, const QString& exceptNote)
{
    const auto v = savesteps::value(QStringLiteral("select NoFaktur from Inv_AR_Detail where PTID=? and LOID=? and Tipe='R' and GRNNO=?"
                                                   " and GRNTipe='R' and NoFaktur<>? order by NoFaktur LIMIT 1"),
                                    {sPTID, sLOID, grnNo, savesteps::text(exceptNote)});
    if (!v)
        return std::nullopt;
    return v->toString();
}

namespace {

// The credit note's tables: its returns are sales returns; "Nota Kredit" in their refusals.
const returnnote::NoteTables creditNoteTables{"Inv_AR", "Inv_AR_Detail", "NK", "Inv_Penjualan", "IsARModul", "Cust_Id", "Nota Kredit",
                                              creditNoteSeries, returnCreditedBy, "Inv_Validasi_Piutang_Detail"};

}  // namespace

DocumentSave::Result saveCreditNote(NoteDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    returnnote::NoteToSave n;
    n.number = d.number;
    n.previewPrefix = previewPrefix;
    n.header = {F(QStringLiteral("TglFaktur"), d.date),
                F(QStringLiteral("CUST_ID"), d.custId),
                F(QStringLiteral("Order_No"), d.orderNo),
                F(QStringLiteral("Sales_Id"), d.salesId),
                F(QStringLiteral("Currency_Id"), d.currency),
                F(QStringLiteral("Rate"), d.rate),
                F(QStringLiteral("TaxRate"), d.taxRate),
                F(QStringLiteral("Terms"), d.terms),
                F(QStringLiteral("GLDate"), d.glDate),
                F(QStringLiteral("Duedate"), d.dueDate),
                F(QStringLiteral("JlhFaktur"), d.figures.jumlah),
                F(QStringLiteral("PCTPPN"), d.figures.pctPPN),
                F(QStringLiteral("PPN"), clsSystem::XRound(d.figures.jlhPPN, 2)),
                F(QStringLiteral("PCTDISC"), d.pctDisc),
                F(QStringLiteral("JLHDISC"), d.jlhDisc),
                F(QStringLiteral("TotalDPP_IDR"), d.figures.homeDpp),
                F(QStringLiteral("TotalPPN_IDR"), d.figures.homePpn),
                F(QStringLiteral("Keterangan"), d.remark),
                F(QStringLiteral("IsARModul"), d.kind),
                F(QStringLiteral("acc_pendapatan"), d.accRevenue),
                F(QStringLiteral("acc_piutang"), d.accReceivable),
                F(QStringLiteral("acc_disc"), d.accDiscount),
                F(QStringLiteral("acc_ppn"), d.accVat),
                F(QStringLiteral("Operator"), oSystem->userid),
                F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    // The send-to address is written once, by the insert.
    n.insertOnly = {F(QStringLiteral("SendTo"), QString())};
    n.note = {"NX", d.custId, d.currency, d.glDate, d.figures.jumlah, d.figures.jlhPPN, d.rate, {}};
    for (const NoteLine& l : d.lines)
        n.note.lines << notetax::Line{l.grnNo, l.dpp, l.ppn, l.rate};
    n.tax = d.tax;
    n.tax.taxRate = d.taxRate;
    const DocumentSave::Result r = returnnote::saveNote(creditNoteTables, n, isNew);
    if (r == DocumentSave::Result::Saved) {
        d.number = n.number;
        d.tax.autono = n.tax.autono;
    }
    return r;
}

}  // namespace receivables
