#include "sales/JualPrints.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/pattern/LookUp.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Connection.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ValueFormat.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"
#include "sales/clsJual.h"

#include <memory>
#include <optional>

namespace sales {

namespace {

const QString kCR = QStringLiteral("\r");

// The list's current sale read into the properties; false on an empty list.
bool current(clsJual& sale)
{
    if (sale.Eof())
        return false;
    sale.GetData();
    return true;
}

// Where a clerk goes on from the two refusals a new customer meets at its first delivery note: its limit and
// terms are the partner register's (0 for a new partner), and a cash customer's delivery waits for Finance.
const QString kLimitWhere = QStringLiteral("Limit customer diisi di Master > Bisnis Partner, halaman \"Master\", kotak \"Limit\".");
const QString kCashWhere = QStringLiteral("Customer ini tunai (Termin 0 di Master > Bisnis Partner): Finance mengkonfirmasi penerimaan dananya "
                                          "dengan tombol \"FC Approve\" di daftar Penjualan / Surat Jalan (hak Add dari INV_JUAL_APPROVE), "
                                          "atau isi Termin customer bila penjualannya kredit.");

// A cash customer: one the partner register knows with terms 0.
// Whether the customer pays cash (no terms); none when the customer could not be read (the failure told).
std::optional<bool> isCashCustomer(const QString& custId)
{
    clsBP bp;
    switch (lookUp(bp, custId)) {
    case LookUp::Found:
        return bp.Terms == 0;
    case LookUp::NotRead:
        return std::nullopt;
    case LookUp::NotFound:
        break;
    }
    return false;
}

// One of the approvals' stamps on the current sale, as the approver saw it in the list.
bool stampSale(clsJual& sale, clsJual::Stamp stamp, const QString& seen)
{
    return sale.StampSeen(stamp, seen) == ApprovalGuard::Result::Done;
}

// The unit word of the amount in words: the currency's name, "Rupiah" for the home currency, the currency's code
// where the register has no name for it. Nothing when it could not be read (told).
std::optional<QString> currencyWord(const QString& currencyId)
{
    const QString id = currencyId.trimmed();
    if (id.isEmpty() || id.compare(QLatin1String("IDR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rupiah");
    clsCurrency currency;
    const LookUp found = lookUp(currency, id);
    if (found == LookUp::NotRead)
        return std::nullopt;
    const QString name = found == LookUp::Found ? currency.Description().trimmed() : QString();
    return name.isEmpty() ? id : name;
}

// The approvals of a delivery (Approve right 5, Un Apprv right 2 of INV_JUAL_APPROVE).
const DocumentApproval& saleApproval()
{
    static const DocumentApproval rule{
        .module = QStringLiteral("INV_JUAL_APPROVE"),
        .approveRight = 5,
        .withdrawRight = 2,
        .approvedBy = QStringLiteral("Maaf!, transaksi ini telah disetujui oleh "),
        .notApproved = QStringLiteral("Maaf!, transaksi ini belum disetujui...!!!"),
        .noRight = QStringLiteral("Maaf!, Anda tidak berhak approve transaksi surat jalan ini...!!!"),
        .noWithdrawRight = QStringLiteral("Maaf!, Anda tidak berhak untuk batal approve transaksi surat jalan ini...!!!"),
        .approveWord = QStringLiteral("approve"),
        .withdrawWord = QStringLiteral("batal approve")};
    return rule;
}

// Whether the stock holds what the posting of the unposted sale will issue: its issue tried and rolled back.
// A product short is named ("Stock Batch 'P2' ..."), before anything goes to paper; a failed read has been told.
bool stockCovers(const clsJual& sale)
{
    if (clsJual::ValidFaktur(sale.NoFaktur))
        return true;
    if (!sFIFOErrStock.isEmpty())
        oSystem->SayAlert(QStringLiteral("Stock Batch '") + sFIFOErrStock + QStringLiteral("'") + kCR + kCR
                          + QStringLiteral("didalam Faktur ini ada yang kurang, mohon dicek kembali...!!!"));
    return false;
}

// The operator who entered the list's current sale, as the list row holds it.
QString saleOperator(clsJual& sale)
{
    const db::Recordset* rs = sale.DataSource(0);
    return rs && rs->isOpen() && !rs->Eof() ? rs->text(QStringLiteral("Operator")).trimmed() : QString();
}

}  // namespace

bool PrintSuratJalan(clsJual& sale, const QString& custRefNo)
{
    if (!current(sale))
        return false;
    // A right that could not be read stops the print (told as the failure it is): never printed as if refused.
    const clsSystem::Access directRight = oSystem->CheckAccess(QStringLiteral("INV_JUAL_SJ"), 4);
    if (directRight == clsSystem::Access::Unread)
        return false;
    bool direct = directRight == clsSystem::Access::Granted;

    {
        clsCustomer customer;
        const bool over = customer.IsLimit(sale.CUST_ID, sale.Kurs * sale.Total);
        // A credit check that could not be made is told as such, not as a limit passed; nothing is printed.
        if (oSystem->IsError())
            return false;
        if (over) {
            const QString money = QStringLiteral("#,##0.00");
            oSystem->SayAlert(QStringLiteral("Limit penjualan utk customer ") + sale.Cust_Name
                              + QStringLiteral(" ini telah melampui target...!!!") + kCR + kCR + QStringLiteral(" Piutang : ")
                              + ui::ValueFormat::number(customer.Hutang, money) + kCR + kCR + QStringLiteral(" Limit : ")
                              + ui::ValueFormat::number(customer.Limit, money) + kCR + kCR
                              + QStringLiteral(" Mohon Limit dinaikkan untuk supaya bisa mencetak surat jalan ini...!!! ") + kCR
                              + kCR + kLimitWhere);
            nErrNo = 0;
            sErrMsg.clear();
            return false;
        }
    }

    // A customer that could not be read is no cash customer: nothing is printed. A cash customer's sale not yet
    // confirmed by Finance is refused before anything is asked of the print.
    const std::optional<bool> cash = isCashCustomer(sale.CUST_ID);
    if (!cash)
        return false;
    if (sale.FCApproveBy.trimmed().isEmpty() && *cash) {
        oSystem->SayAlert(QStringLiteral("Finance Dept belum melakukan confirm atas penerimaan dana transaksi ini....!!!") + kCR
                          + kCR + kCashWhere);
        return false;
    }

    const QString layout = oSystem->AskDialog(
                               QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"))
                               ? QStringLiteral("Surat_Jalan")
                               : QStringLiteral("Surat_Jalan2");

    // An unposted sale goes to the printer with either right, a posted one only with the reprint right.
    const clsSystem::Access reprintRight = oSystem->CheckAccess(QStringLiteral("INV_SJ_REPRINT"), 4);
    if (reprintRight == clsSystem::Access::Unread)
        return false;
    const bool reprint = reprintRight == clsSystem::Access::Granted;
    if (sale.Posted)
        direct = reprint;
    else if (!direct)
        direct = reprint;

    const bool wasPosted = sale.Posted;
    // What the first print posts is what it prints: the sale's rows read before the print's, and the posting's
    // refusals checked before anything goes to paper.
    QString seen;
    if (!wasPosted) {
        const failure::Doing naming(documents::DocumentServices::printDoing(QStringLiteral("Laporan Surat Jalan"), sale.NoFaktur));
        seen = documents::readPrinted(sale);
        if (seen.isNull() || !stockCovers(sale))
            return false;
    }

    if (direct)
        direct = oSystem->AskDialog(QStringLiteral("Cetak langsung surat jalan no ") + sale.NoFaktur
                                    + QStringLiteral(" ini Ke Printer...?"));

    documents::PrintJob job;
    job.templateName = layout;
    job.caption = QStringLiteral("Laporan Surat Jalan");
    job.number = sale.NoFaktur;
    job.parameters = {{QStringLiteral("Keterangan"), QStringLiteral(" ") + sale.Uraian},
                      {QStringLiteral("PT"), sale.PPN > 0 ? sReportCompany : QStringLiteral(" ")},
                      {QStringLiteral("PO"), QStringLiteral(" ") + custRefNo},
                      {QStringLiteral("CETAK"), direct ? QStringLiteral("1") : QStringLiteral("0")},
                      // "Dibuat oleh": the operator who entered the sale.
                      {QStringLiteral("DIBUAT"), saleOperator(sale)}};
    job.previewOnly = true;
    job.toPrinter = direct;
    clsReport rows;
    rows.setFaktur(sale.NoFaktur);
    rows.OpenSuratJalan(QStringLiteral("0"), direct);
    {
        const failure::Doing naming(documents::DocumentServices::printDoing(job.caption, job.number));
        if (oSystem->IsError())
            return false;
    }
    const bool printed = documents::DocumentServices::printRows(job, rows.DataSource(0));
    rows.CloseData();

    if (!printed || wasPosted)
        return false;
    // The first real print posts the sale, through the same gate as the posting dialog.
    const auto result = documents::postPrinted(sale, QStringLiteral("INV_JUAL"), seen,
                                               kCR + kCR + QStringLiteral("Surat Jalan ") + sale.NoFaktur
                                                   + QStringLiteral(" tercetak tetapi belum diposting...!!!"));
    return result && result->kind() != costing::PostResult::Kind::Failed;
}

bool CheckBelowCost(const QString& number, QString& names)
{
    names.clear();
    // Per product: the lines' amount in home currency against the cost of the product's part rows. Products
    // are shared by every company, so the name is joined on the product alone.
    const QString sql = QStringLiteral(
        " select c.StockName from "
        " ( select d.PTID, d.LOID, d.NoFaktur, d.Tipe, d.StockId, sum(d.Amount * h.Rate) as Amount "
        "   from Inv_Penjualan_Detail d inner join Inv_Penjualan h "
        "   on (d.PTID=h.PTID and d.LOID=h.LOID and d.NoFaktur=h.NoFaktur and d.Tipe=h.Tipe) "
        "   where d.PTID=? and d.LOID=? and d.NoFaktur=? and d.Tipe='S' "
        "   group by d.PTID, d.LOID, d.NoFaktur, d.Tipe, d.StockId ) a "
        " inner join ( select PTID, LOID, NoFaktur, Tipe, mstockid, sum(HPP) as Hpp from Inv_Penjualan_Detail_Part "
        "   where PTID=? and LOID=? and NoFaktur=? and Tipe='S' group by PTID, LOID, NoFaktur, Tipe, mstockid ) b "
        "   on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe and a.StockId=b.mstockid) "
        " left join Inv_Stock c on (a.StockId=c.StockId) "
        " where a.Amount < b.Hpp order by a.StockId");
    sSQL = sql;
    const auto rs = oCnn->query(sql, {sPTID, sLOID, number, sPTID, sLOID, number});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        oSystem->IsError();
        return false;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (!names.isEmpty())
            names += QLatin1Char(',');
        names += rs->text(QStringLiteral("StockName")) + QStringLiteral("\r\n");
    }
    return names.isEmpty();
}

bool PrintFaktur(clsJual& sale)
{
    if (sale.Eof() || !oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 4, true))
        return false;
    sale.GetData();
    if (sale.Posted
        && !oSystem->AllowOrRefuse(QStringLiteral("INV_SJ_REPRINT"), 4,
                                   QStringLiteral("Faktur ini telah pernah dicetak, mohon hubungi supervisor untuk mencetak ulang...!!!")))
        return false;
    // The first print posts the sale as printed: its rows read before the print's, and a product the stock does
    // not hold named before anything goes to paper.
    QString seen;
    if (!sale.Posted) {
        const failure::Doing naming(documents::DocumentServices::printDoing(QStringLiteral("Laporan Faktur"), sale.NoFaktur));
        seen = documents::readPrinted(sale);
        if (seen.isNull() || !stockCovers(sale))
            return false;
    }
    QString names;
    if (!CheckBelowCost(sale.NoFaktur, names)) {
        if (names.isEmpty())
            return false;  // the query failed and was shown
        if (!oSystem->AskDialog(names + QStringLiteral(" Harga jual lebih rendah dari HPP, Lanjut Pencetakannya ? ")))
            return false;
    }
    // The amount due: the sale's total already holds its charges (they are part of JlhFaktur), so the charges
    // are not added again.
    documents::PrintJob job;
    job.templateName = QStringLiteral("Faktur");
    job.caption = QStringLiteral("Laporan Faktur");
    job.number = sale.NoFaktur;
    std::optional<QString> unit;
    {
        const failure::Doing naming(documents::DocumentServices::printDoing(job.caption, job.number));
        unit = currencyWord(sale.CurrencyId);
    }
    if (!unit)
        return false;
    const QString words = mdlTerbilang::Terbilang(sale.Total, *unit, QStringLiteral("Sen"));
    job.parameters = {{QStringLiteral("DueDate"), sale.DueDate.toString(QStringLiteral("dd-MM-yyyy"))},
                      {QStringLiteral("TERBILANG"), words + kCR + kCR + sale.FAKTUR_KET},
                      {QStringLiteral("PPN"), QString::number(sale.PPN)},
                      {QStringLiteral("PT"), sReportCompany},
                      // The footer under the lines (which carry the header discount): VAT amount and amount due.
                      {QStringLiteral("NILAIPPN"), documents::PrintJob::amount(sale.JlhPPN)},
                      {QStringLiteral("TOTAL"), documents::PrintJob::amount(sale.Total)},
                      {QStringLiteral("DIBUAT"), saleOperator(sale)}};
    clsReport rows;
    rows.setFaktur(sale.NoFaktur);
    rows.OpenSuratJalan(QStringLiteral("1"), false);
    {
        const failure::Doing naming(documents::DocumentServices::printDoing(job.caption, job.number));
        if (oSystem->IsError())
            return false;
    }
    const bool printed = documents::DocumentServices::printRows(job, rows.DataSource(0));
    rows.CloseData();
    if (!printed)
        return false;
    if (seen.isNull())
        return sale.UpdatePrint(true);
    const documents::PostAsPrinted asPrinted(sale.printedRows(), seen);
    return sale.UpdatePrint(true);
}

bool ApproveSale(clsJual& sale)
{
    if (!current(sale) || sale.Tanggal <= dCloseDate)
        return false;
    const QString seen = clsJual::approvalState(*sale.DataSource(0));
    if (!sale.Posted) {
        oSystem->SayAlert(QStringLiteral("Surat Jalan ini belum terjadi printout...!!!"));
        return false;
    }
    if (!saleApproval().confirmed(true, sale.ApproveBy))
        return false;
    return stampSale(sale, clsJual::Stamp::Approve, seen);
}

bool UnApproveSale(clsJual& sale)
{
    if (!current(sale) || sale.Tanggal <= dCloseDate)
        return false;
    const QString seen = clsJual::approvalState(*sale.DataSource(0));
    if (!saleApproval().confirmed(false, sale.ApproveBy))
        return false;
    return stampSale(sale, clsJual::Stamp::UnApprove, seen);
}

bool FinanceApprove(clsJual& sale)
{
    if (!current(sale))
        return false;
    const QString seen = clsJual::approvalState(*sale.DataSource(0));
    const std::optional<bool> cash = isCashCustomer(sale.CUST_ID);
    if (!cash)
        return false;
    if (!*cash) {
        oSystem->SayAlert(QStringLiteral("Transaksi ini tidak memerlukan approval dari Finance...!!!"));
        return false;
    }
    // The finance confirmation asks its own question.
    DocumentApproval finance = saleApproval();
    finance.approveRight = 0;
    if (!finance.allowed(true, sale.FCApproveBy))
        return false;
    if (!oSystem->AskDialog(QStringLiteral("Apakah anda yakin sudah terjadi penerimaan dana atas transaksi ini...?")))
        return false;
    return stampSale(sale, clsJual::Stamp::Finance, seen);
}

}  // namespace sales
