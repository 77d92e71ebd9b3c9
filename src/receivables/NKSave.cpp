#include "receivables/NKSave.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "documents/pattern/ReturnNoteSave.h"
#include "documents/pattern/SaveSteps.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QMap>

#include <algorithm>

namespace receivables {

namespace {

// The credit note's tables: its returns are sales returns; "Nota Kredit" in their refusals.
const returnnote::NoteTables creditNoteTables{"Inv_AR", "Inv_AR_Detail", "NK", "Inv_Penjualan", "IsARModul", "Cust_Id", "Nota Kredit",
                                              creditNoteSeries, returnCreditedBy, "creditNote", "NX"};

bool isIdr(const QString& currency) { return currency == QLatin1String("IDR"); }

}  // namespace

QList<clsSystem::NumberTable> creditNoteSeries() { return returnnote::series("Inv_AR", "Inv_Penjualan"); }

namespace {

// The VAT of an invoice's goods credited up to `base` (in the note's currency, or with `home` in rupiah): the
// invoice's rule on that base, never above what the invoice charged, and all it charged once all its goods are.
double creditedUpTo(const ChargedPart& c, double base, bool home, const QString& currency)
{
    if (base <= 0)
        return 0;
    const double charged = home ? c.chargedIdr : c.chargedVat;
    if (base >= c.invoiceBase - 0.005)
        return charged;
    const double v = !home ? documents::vatOf(base, c.pct, currency)
                           : isIdr(currency) ? documents::rupiahVat(base, c.pct)
                                             : documents::rupiahVat(clsSystem::XRound(base * c.taxRate, 2), c.pct);
    return std::min(v, charged);
}

}  // namespace

NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate)
{
    // Apart from the debit note's figures: the VAT in the note's currency, an "IDR" note's home-currency VAT
    // the VAT itself; another currency's home-currency VAT the rupiah VAT of its base at the tax rate. The base
    // an invoice billed is credited by that invoice's rule (creditedUpTo, counted over its goods credited).
    const bool idr = isIdr(currency);
    QMap<QString, ChargedPart> byInvoice;
    double billed = 0;
    for (const NoteLine& l : lines)
        for (const ChargedPart& c : l.charged) {
            auto it = byInvoice.find(c.invoice);
            if (it == byInvoice.end())
                it = byInvoice.insert(c.invoice, ChargedPart{c.invoice, 0, c.earlier, c.invoiceBase, c.taxRate, c.pct, c.chargedVat, c.chargedIdr});
            it->base += c.base;
            billed += c.base;
        }
    const auto byInvoices = [&](const NoteFigures& f, bool home) {
        double v = 0;
        for (const ChargedPart& c : std::as_const(byInvoice))
            v += creditedUpTo(c, c.earlier + c.base, home, currency) - creditedUpTo(c, c.earlier, home, currency);
        const double rest = clsSystem::XRound(f.jumlah - billed, 2);
        if (rest > 0)
            v += !home ? documents::vatOf(rest, f.pctPPN, currency)
                       : documents::rupiahVat(clsSystem::XRound(rest * taxRate, 2), f.pctPPN);
        return home || idr ? v : clsSystem::XRound(v, 2);
    };
    const bool charged = !byInvoice.isEmpty();
    const auto vat = [&](NoteFigures& f) {
        f.jlhPPN = charged && f.pctPPN > 0 ? byInvoices(f, false) : documents::vatOf(f.jumlah, f.pctPPN, currency);
    };
    const auto homeVat = [&](const NoteFigures& f) {
        if (idr)
            return f.jlhPPN;
        if (charged && !lines.isEmpty())
            return f.pctPPN > 0 ? byInvoices(f, true) : 0.0;
        return documents::rupiahVat(clsSystem::XRound(f.jumlah * taxRate, 2), f.pctPPN);
    };
    return returnnote::noteFigures<NoteFigures, NoteLine>(lines, noteDate, typed, rate, vat, homeVat);
}

double chargedTaxRate(const QList<NoteLine>& lines)
{
    double rate = 0;
    for (const NoteLine& l : lines)
        for (const ChargedPart& c : l.charged) {
            if (rate != 0 && c.taxRate != rate)
                return 0;
            rate = c.taxRate;
        }
    return rate;
}

std::optional<QHash<QString, QList<ChargedPart>>> chargedParts(const QString& note, const QStringList& returns, bool hold)
{
    QHash<QString, QList<ChargedPart>> out;
    if (returns.isEmpty())
        return out;
    QStringList marks;
    QVariantList list;
    for (const QString& r : returns) {
        marks << QStringLiteral("?");
        list << r;
    }
    const QString in = marks.join(QStringLiteral(", "));
    // The invoice lines that billed the returns' sales (invoices over deliveries, not cancelled).
    const QString billedBy = QStringLiteral(
        "join Inv_AR_Detail l on (l.PTID=r.PTID and l.LOID=r.LOID and l.Tipe='S' and l.GRNNO=r.FakturJual and l.GRNTipe='S') "
        "join Inv_AR i on (i.PTID=l.PTID and i.LOID=l.LOID and i.Tipe=l.Tipe and i.NoFaktur=l.NoFaktur "
        "and i.IsARModul='1' and isnull(i.IsCancel,0)=0) ");
    QVariantList params{sPTID, sLOID};
    params << list;
    if (hold && !savesteps::hold(QStringLiteral("select x.NoFaktur from Inv_AR x where x.PTID=? and x.LOID=? and x.Tipe='S' and x.NoFaktur in "
                                                "(select i.NoFaktur from Inv_Penjualan_Detail r ")
                                     + billedBy + QStringLiteral("where r.PTID=x.PTID and r.LOID=x.LOID and r.Tipe='R' and r.NoFaktur in (")
                                     + in + QStringLiteral(")) order by x.NoFaktur"),
                                 params))
        return std::nullopt;
    db::Recordset parts;
    if (!oCnn->fill(QStringLiteral("select r.NoFaktur as Ret, i.NoFaktur as Inv, i.TaxRate, i.PCTPPN, i.JlhFaktur, i.JLHDISC, i.PPN, "
                                   "i.TotalPPN_IDR, sum(r.Amount) as Base from Inv_Penjualan_Detail r ")
                        + billedBy + QStringLiteral("where r.PTID=? and r.LOID=? and r.Tipe='R' and r.NoFaktur in (") + in
                        + QStringLiteral(") group by r.NoFaktur, i.NoFaktur, i.TaxRate, i.PCTPPN, i.JlhFaktur, i.JLHDISC, i.PPN, "
                                         "i.TotalPPN_IDR order by r.NoFaktur, i.NoFaktur"),
                    parts, params)) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    QStringList invoices;
    QVariantList invoiceParams{sPTID, sLOID, note.trimmed()};
    for (; !parts.Eof(); parts.MoveNext()) {
        ChargedPart c;
        c.invoice = parts.text(QStringLiteral("Inv")).trimmed();
        c.base = clsSystem::XRound(parts.number(QStringLiteral("Base")), 2);
        c.invoiceBase = clsSystem::XRound(parts.number(QStringLiteral("JlhFaktur")) - parts.number(QStringLiteral("JLHDISC")), 2);
        c.taxRate = parts.number(QStringLiteral("TaxRate"));
        c.pct = parts.number(QStringLiteral("PCTPPN"));
        c.chargedVat = parts.number(QStringLiteral("PPN"));
        c.chargedIdr = parts.number(QStringLiteral("TotalPPN_IDR"));
        out[parts.text(QStringLiteral("Ret")).trimmed()] << c;
        if (!invoices.contains(c.invoice)) {
            invoices << c.invoice;
            invoiceParams << c.invoice;
        }
    }
    if (invoices.isEmpty())
        return out;
    // What the other credit notes (not cancelled) credited of each invoice's goods.
    db::Recordset earlier;
    if (!oCnn->fill(QStringLiteral("select l.NoFaktur as Inv, sum(r.Amount) as Base from Inv_AR_Detail n join Inv_AR h on (h.PTID=n.PTID "
                                   "and h.LOID=n.LOID and h.Tipe=n.Tipe and h.NoFaktur=n.NoFaktur) join Inv_Penjualan_Detail r on "
                                   "(r.PTID=n.PTID and r.LOID=n.LOID and r.Tipe='R' and r.NoFaktur=n.GRNNO) ")
                        + billedBy + QStringLiteral("where n.PTID=? and n.LOID=? and n.Tipe='R' and n.GRNTipe='R' and n.NoFaktur<>? "
                                                    "and isnull(h.IsCancel,0)=0 and l.NoFaktur in (")
                        + QStringList(invoices.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(") group by l.NoFaktur"),
                    earlier, invoiceParams)) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    QHash<QString, double> credited;
    for (; !earlier.Eof(); earlier.MoveNext())
        credited.insert(earlier.text(QStringLiteral("Inv")).trimmed(), clsSystem::XRound(earlier.number(QStringLiteral("Base")), 2));
    for (auto& list : out)
        for (ChargedPart& c : list)
            c.earlier = credited.value(c.invoice);
    return out;
}

std::optional<QString> returnCreditedBy(const QString& grnNo, const QString& exceptNote)
{
    // Only a credit note's line covers one.
    return returnnote::coveringNote("Inv_AR_Detail", " and Tipe='R'", grnNo, exceptNote);
}

DocumentSave::Result saveCreditNote(NoteDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    // Besides what every returns note writes and its customer: the salesman and the accounts of the revenue and
    // the receivable; the send-to address is written once, by the insert. Its PPN is stored to cents.
    const DocumentSave::Row own{F(QStringLiteral("Sales_Id"), d.salesId), F(QStringLiteral("acc_pendapatan"), d.accRevenue),
                                F(QStringLiteral("acc_piutang"), d.accReceivable)};
    // A note over returns whose goods an invoice billed: its figures from those invoices as they stand under
    // the hold, written again.
    const auto refigure = [&d](const QString& number, returnnote::NoteToSave& n) {
        if (d.lines.isEmpty())
            return true;
        QStringList returns;
        for (const NoteLine& l : d.lines)
            returns << l.grnNo;
        const auto parts = chargedParts(number, returns, true);
        if (!parts)
            return false;
        bool billed = false;
        for (NoteLine& l : d.lines) {
            l.charged = parts->value(l.grnNo);
            billed = billed || !l.charged.isEmpty();
        }
        if (!billed)
            return true;  // no invoice billed the goods: the figures as the window worked them out
        const double taxRate = chargedTaxRate(d.lines);
        if (taxRate > 0 && !isIdr(d.currency))
            d.taxRate = taxRate;
        d.figures = noteFigures(d.lines, d.currency, d.date, d.figures, d.rate, d.taxRate);
        n.note.vat = d.figures.jlhPPN;
        n.tax.taxRate = d.taxRate;
        return savesteps::run(QStringLiteral("update Inv_AR set JlhFaktur=?, PCTPPN=?, PPN=?, TotalDPP_IDR=?, TotalPPN_IDR=?, TaxRate=? "
                                             "where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                              {d.figures.jumlah, d.figures.pctPPN, clsSystem::XRound(d.figures.jlhPPN, 2), d.figures.homeDpp,
                               d.figures.homePpn, d.taxRate, sPTID, sLOID, number});
    };
    return returnnote::saveDraft(creditNoteTables, d, d.custId, clsSystem::XRound(d.figures.jlhPPN, 2), d.jlhDisc, own,
                                 {F(QStringLiteral("SendTo"), QString())}, previewPrefix, isNew, refigure);
}

}  // namespace receivables
