#include "receivables/ARPrints.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/pattern/LookUp.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/format/DecimalRound.h"
#include "platform/ui/ValueFormat.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"
#include "receivables/ARMath.h"
#include "receivables/clsAR.h"
#include "receivables/clsAR_Tax.h"

namespace receivables {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kNoCustomer = QStringLiteral("Data Customer tidak temukan...!!!");

// A query of the prints on the login's company and location; a failure is shown and gives no rows.
std::unique_ptr<db::Recordset> printQuery(const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    auto rs = oCnn->query(sql, params);
    if (rs && rs->isOpen())
        return rs;
    oSystem->SayAlert(oCnn->errorText());
    nErrNo = 0;
    sErrMsg.clear();
    return nullptr;
}

// The list's current invoice read into the data class; false on an empty list.
bool currentInvoice(clsAR& ar)
{
    if (ar.Eof())
        return false;
    ar.GetData();
    return true;
}

// Whether a print whose mark is `marked` may go to the printer: a first print always, a reprint only with the
// reprint right (asked without a refusal). None when the right could not be read (told): nothing is printed.
std::optional<bool> mayPrint(bool marked)
{
    if (!marked)
        return true;
    const clsSystem::Access access = oSystem->CheckAccess(QStringLiteral("INV_SJ_REPRINT"), 4);
    if (access == clsSystem::Access::Unread)
        return std::nullopt;
    return access == clsSystem::Access::Granted;
}

// What the customer is billed: the amount less the discount, with the VAT when it is collected (not with
// FreePPN, the bonded zone's VAT not collected).
double billedAmount(const clsAR& ar)
{
    return ar.JUMLAH - ar.JlhDisc + (ar.FreePPN ? 0.0 : ar.JlhPPN);
}

// The discounts the sales billed by a goods invoice carry: their header discounts, which they are billed net
// of, and their lines' own discounts. Nothing for an invoice of another kind; nullopt when they could not be
// read (told).
struct BilledDiscounts {
    double header = 0;
    double lines = 0;
};
std::optional<BilledDiscounts> billedDiscounts(const clsAR& ar)
{
    if (ar.IsARModul != QLatin1String("1"))
        return BilledDiscounts{};
    const QString billed = QStringLiteral(
        " from Inv_AR_Detail B inner join %1 P on (P.PTID=B.PTID and P.LOID=B.LOID and P.NoFaktur=B.GRNNO and P.Tipe=B.GRNTipe)"
        " where B.PTID=? and B.LOID=? and B.NoFaktur=? and B.Tipe='S'");
    auto rs = printQuery(QStringLiteral("select (select coalesce(sum(P.JLHDISC), 0)") + billed.arg(QStringLiteral("Inv_Penjualan"))
                             + QStringLiteral("), (select coalesce(sum(P.JlhDisc), 0)") + billed.arg(QStringLiteral("Inv_Penjualan_Detail"))
                             + QStringLiteral(")"),
                         {sPTID, sLOID, ar.NoFaktur, sPTID, sLOID, ar.NoFaktur});
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return BilledDiscounts{};
    return BilledDiscounts{rs->value(0).toDouble(), rs->value(1).toDouble()};
}

// The invoice's customer read into `customer`; false, told, when it is not in the register or could not be read.
bool customerRead(clsCustomer& customer, const QString& id)
{
    const LookUp found = lookUp(customer, id);
    if (found == LookUp::NotFound)
        oSystem->SayAlert(kNoCustomer);
    return found == LookUp::Found;
}

// The print data of the invoice `number` opened by `open` and handed with the job to the report runtime;
// true when the operator printed.
template <class Open>
bool printWithRows(const documents::PrintJob& job, const QString& number, Open open)
{
    clsReport rows;
    rows.setFaktur(number);
    open(rows);
    db::Recordset* data = rows.DataSource(0);
    if (!data || !data->isOpen()) {
        oSystem->IsError();
        return false;
    }
    const bool printed = documents::DocumentServices::printRows(job, data);
    rows.CloseData();
    return printed;
}

}  // namespace

QString plainNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString invoiceTemplate(const QString& mode, const QDate& invoiceDate, bool halfPage)
{
    if (mode == QLatin1String("2"))
        return halfPage ? QStringLiteral("FakturHF1") : QStringLiteral("FakturF1");
    if (mode == QLatin1String("3"))
        return halfPage ? QStringLiteral("FakturHF2") : QStringLiteral("FakturF2");
    const bool from2025 = invoiceDate.year() >= 2025;
    if (halfPage)
        return from2025 ? QStringLiteral("Faktur_2025") : QStringLiteral("Faktur");
    return from2025 ? QStringLiteral("Faktur2_2025") : QStringLiteral("Faktur2");
}

QString taxInvoiceTemplate(const QString& kind, const QString& currencyId)
{
    const bool rupiah = currencyId == QLatin1String("IDR");
    if (kind == QLatin1String("3"))
        return rupiah ? QStringLiteral("FakturPSTR_P") : QStringLiteral("FakturPSTR_USD_P");
    return rupiah ? QStringLiteral("FakturPSTR") : QStringLiteral("FakturPSTR_USD");
}

QString GetSuratJalanList(const QString& invoice)
{
    QString text = QStringLiteral(" Surat Jalan ");
    if (auto rs = printQuery(QStringLiteral("select GrnNo from Inv_AR_Detail where PTID=? and LOID=? and Tipe='S' and NoFaktur=?"
                                            " order by GrnNo"),
                             {sPTID, sLOID, invoice}))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            text += rs->value(0).toString() + QLatin1Char(',');
    text.chop(1);
    return text;
}

std::optional<double> GetPanjarTotal(const QString& invoice)
{
    auto rs = printQuery(QStringLiteral("select coalesce(sum(DPP), 0) from Inv_AR_DP where PTID=? and LOID=? and NoFaktur=? and Tipe='S'"),
                         {sPTID, sLOID, invoice});
    if (!rs)
        return std::nullopt;
    return !rs->Eof() ? rs->value(0).toDouble() : 0.0;
}

std::optional<bool> HasCharges(const QString& invoice)
{
    auto rs = printQuery(QStringLiteral("select b.NoFaktur from Inv_AR_Detail a inner join Inv_Penjualan_Charges b"
                                        " on (a.PTID=b.PTID and a.LOID=b.LOID and a.GrnNo=b.NoFaktur and a.GrnTipe=b.Tipe)"
                                        " where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S'"),
                         {sPTID, sLOID, invoice});
    if (!rs)
        return std::nullopt;
    return !rs->Eof();
}

bool PrintFaktur(clsAR& ar, const QString& mode)
{
    if (ar.Eof() || !oSystem->AllowAccess(QStringLiteral("INV_AR"), 4, true))
        return false;
    ar.GetData();
    const failure::Doing doing(QStringLiteral("Cetak faktur ") + ar.NoFaktur);
    const std::optional<bool> allowed = mayPrint(ar.PrnInv);
    if (!allowed)
        return false;
    // The first print posts the invoice as printed: its rows are read before anything the print shows. (Its
    // posting moves no stock: what could refuse it is the gate, told after the print.)
    QString seen;
    if (!ar.Posted && *allowed && (seen = documents::readPrinted(ar)).isNull())
        return false;
    const bool halfPage = oSystem->AskDialog(
        QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
    const QString layout = invoiceTemplate(mode, ar.Tanggal, halfPage);

    clsCustomer customer;
    if (!customerRead(customer, ar.CUST_ID))
        return false;
    // The seller's tax identity under its address only where the invoice charges VAT (as its name above it); the
    // NPPKP beside the NPWP where the two differ.
    QString address = sLoAlamat;
    if (ar.JlhPPN > 0) {
        const QString nppkp = sLoNPPKP.trimmed();
        address += kCRLF + QStringLiteral("NPWP/NPPKP : ") + sLoNPWP
                   + (nppkp.isEmpty() || nppkp == sLoNPWP.trimmed() ? QString() : QStringLiteral(" / ") + nppkp) + kCRLF
                   + QStringLiteral("Tgl PKP : ") + dLoTglPKP.toString(QStringLiteral("dd-MM-yyyy"));
    }
    const std::optional<QString> unit = documents::currencyWord(ar.CurrencyId);
    const std::optional<double> panjar = unit ? GetPanjarTotal(ar.NoFaktur) : std::nullopt;
    const std::optional<BilledDiscounts> billedDisc = panjar ? billedDiscounts(ar) : std::nullopt;
    if (!billedDisc)
        return false;
    // The customer's order reference, where to pay and the delivery notes billed: a read that fails has been told,
    // and the invoice is not printed without them.
    const quint64 failures = db::Connection::failureCount();
    QString custRef;
    try {
        custRef = costing::GetCustRefNo(ar.NoFaktur, ar.ORDERNO.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    } catch (const costing::DatabaseError& e) {
        oSystem->SayError(e.operatorText(ar.NoFaktur));
        return false;
    }
    const QString bank = BankAccountText(ar.BankAcc, QStringLiteral("0"));
    const QString deliveries = GetSuratJalanList(ar.NoFaktur);
    if (db::Connection::failureCount() != failures)
        return false;
    QString words = mdlTerbilang::Terbilang(billedAmount(ar), *unit + QLatin1Char(' '), QString());
    // The remark is printed once, as "Keterangan" under the words, not again after them.
    if (mode != QLatin1String("2") && ar.FreePPN)
        words += QStringLiteral(" ( Free PPN ) ");

    documents::PrintJob job;
    job.templateName = layout;
    job.caption = QStringLiteral("Laporan Nota Piutang");
    job.number = ar.NoFaktur;
    job.previewOnly = !*allowed;
    job.parameters = {
        {QStringLiteral("PT"), ar.JlhPPN > 0 ? sPTName : QStringLiteral(" ")},
        {QStringLiteral("DueDate"), ar.DueDate.toString(QStringLiteral("dd-MM-yyyy"))},
        {QStringLiteral("TERBILANG"), words},
        // The lines print their own discounts only; the header discounts of the sales billed are taken off
        // once, with the invoice's discount, under the amount: the lines less the down payments are the amount
        // before those discounts.
        {QStringLiteral("TOTAL"), plainNumber(ar.JUMLAH + billedDisc->header)},
        // The plain layout prints its VAT as collected: a VAT not collected is 0 there (the words say "Free PPN"),
        // so that the amount due is the amount with its VAT; the bonded-zone layouts name it as not collected.
        {QStringLiteral("PPN"), plainNumber(ar.FreePPN && mode != QLatin1String("2") && mode != QLatin1String("3") ? 0.0 : ar.JlhPPN)},
        {QStringLiteral("PANJAR"), plainNumber(*panjar)},
        // A down payment over a sales order prints the order's goods: its amount is named as that order's
        // down payment, so it is not read as the goods' price.
        {QStringLiteral("UANGMUKA"), ar.IsARModul == QLatin1String("3") && !ar.ORDERNO.trimmed().isEmpty()
                                         ? QStringLiteral("Uang muka order ") + ar.ORDERNO.trimmed()
                                         : QString()},
        {QStringLiteral("PO"), custRef},
        {QStringLiteral("Keterangan"), ar.Uraian},
        {QStringLiteral("REKENING"), bank},
        {QStringLiteral("ALAMAT"), address},
        {QStringLiteral("SJ"), deliveries},
        // The figures under the amount: the discounts, and the amount due that the words state.
        {QStringLiteral("DISC"), plainNumber(ar.JlhDisc + billedDisc->header)},
        {QStringLiteral("TAGIHAN"), plainNumber(billedAmount(ar))},
        // "Hormat kami": the location's signer.
        {QStringLiteral("STAFF"), sPegNama},
        {QStringLiteral("POSISI"), sPegJab},
    };
    if (mode == QLatin1String("2") || mode == QLatin1String("3")) {
        if (!ar.GetTaxData(ar.NoFaktur))
            return false;
        job.parameters.append({QStringLiteral("KETPPN"),
                               ar.Tax_Desc == QLatin1String("18")
                                   ? QStringLiteral("PAJAK PERTAMBAHAN NILAI TIDAK DIPUNGUT") + kCRLF
                                         + QStringLiteral("BERDASARKAN PP NOMOR 41 TAHUN 2021")
                                   : QStringLiteral("PPN TIDAK DIPUNGUT SESUAI PP PENIMBUNAN TEMPAT BERIKAT")});
    }
    const QString kind = ar.IsARModul;
    if (!printWithRows(job, ar.NoFaktur, [&kind](clsReport& rows) { rows.OpenFaktur(kind); }))
        return false;

    ar.UpdatePrint(QStringLiteral("1"));
    // The first real print of an unposted invoice posts it alone, on its GL date, through the same gate as the
    // posting dialog, as it was printed, and the posting is said on the status line; a refusal, a change made
    // elsewhere since the print read it or a failed run leaves it printed and unposted, and has been told.
    if (!seen.isNull())
        documents::postPrinted(ar, QStringLiteral("INV_AR"), seen,
                               QStringLiteral("\r\rFaktur ") + ar.NoFaktur + QStringLiteral(" tercetak tetapi belum diposting...!!!"),
                               ar.GLDate);
    return true;
}

bool PrintBondedFaktur(clsAR& ar, const QString& mode)
{
    if (!currentInvoice(ar))
        return false;
    if (!ar.FreePPN) {
        oSystem->SayAlert(QStringLiteral("Hanya untuk print invoice kawasan berikat...!!!"));
        return false;
    }
    return PrintFaktur(ar, mode);
}

bool PrintKwitansi(clsAR& ar, int layout)
{
    if (ar.Eof() || !oSystem->AllowAccess(QStringLiteral("INV_AR"), 4, true))
        return false;
    ar.GetData();
    const failure::Doing doing(QStringLiteral("Cetak kwitansi ") + ar.NoFaktur);
    if (!ar.PrnInv) {
        oSystem->SayAlert(QStringLiteral("Anda harus melakukan print invoice terlebih dulu sebelum print Kwitansi...!!!"));
        return false;
    }
    const std::optional<bool> allowed = mayPrint(ar.PrnKW);
    if (!allowed)
        return false;
    clsCustomer customer;
    if (!customerRead(customer, ar.CUST_ID))
        return false;
    const double amount = billedAmount(ar);
    const std::optional<QString> unit = documents::currencyWord(ar.CurrencyId);
    const std::optional<double> panjar = unit ? GetPanjarTotal(ar.NoFaktur) : std::nullopt;
    const std::optional<BilledDiscounts> billedDisc = panjar ? billedDiscounts(ar) : std::nullopt;
    if (!billedDisc)
        return false;
    const QString words = mdlTerbilang::Terbilang(amount, *unit, QString());

    documents::PrintJob job;
    job.templateName = layout == 1 ? QStringLiteral("Kwitansi") : QStringLiteral("Kwitansi2");
    job.caption = QStringLiteral("Laporan Nota Kwitansi");
    job.number = ar.NoFaktur;
    job.previewOnly = !*allowed;
    job.parameters = {
        {QStringLiteral("PT"), sReportCompany + kCRLF + sLoAlamat + QLatin1Char('\r') + sLoTelp},
        {QStringLiteral("Faktur"), ar.NoFaktur},
        {QStringLiteral("Tanggal"), clsSystem::CalenderInd(ar.Tanggal)},
        {QStringLiteral("Customer"), customer.Cust_Name},
        {QStringLiteral("Jumlah"), QStringLiteral("# ") + ar.CurrencyId + QLatin1Char(' ')
                                       + ui::ValueFormat::number(amount, QStringLiteral("#,##0.00")) + QStringLiteral(" #")},
        {QStringLiteral("Terbilang"), QLatin1Char('#') + words + QLatin1Char('#')},
        {QStringLiteral("Keterangan"), QStringLiteral("Faktur : ") + ar.NoFaktur},
        {QStringLiteral("Kota"), sLoKotaAlias + QStringLiteral(", ")},
        // The figures from the lines to the amount received, as the invoice bills them: the down payments and
        // the discounts taken off (the sales' header discounts with the invoice's), the VAT added (not when it
        // is not collected).
        {QStringLiteral("PANJAR"), plainNumber(*panjar)},
        {QStringLiteral("DISC"), plainNumber(ar.JlhDisc + billedDisc->header)},
        {QStringLiteral("PPN"), plainNumber(ar.FreePPN ? 0.0 : ar.JlhPPN)},
        {QStringLiteral("TAGIHAN"), plainNumber(amount)},
        // The receipt is signed by the location's signer, as the invoice.
        {QStringLiteral("STAFF"), sPegNama},
        {QStringLiteral("POSISI"), sPegJab},
    };
    // The receipt lists the goods billed; an invoice without billed sales is its own one line, so that the lines
    // less the down payments and the discount, with the VAT, come to the amount received.
    const QString kind = ar.IsARModul == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    if (!printWithRows(job, ar.NoFaktur, [&kind](clsReport& rows) { rows.OpenFaktur(kind); }))
        return false;
    ar.UpdatePrint(QStringLiteral("3"));
    return true;
}

bool PrintFakturPajak(clsAR& ar)
{
    if (ar.Eof() || !oSystem->AllowAccess(QStringLiteral("INV_AR"), 4, true))
        return false;
    ar.GetData();
    const failure::Doing doing(QStringLiteral("Cetak faktur pajak ") + ar.NoFaktur);
    const std::optional<bool> allowed = mayPrint(ar.PrnFP);
    if (!allowed)
        return false;
    const QString layout = taxInvoiceTemplate(ar.IsARModul, ar.CurrencyId);

    clsCustomer customer;
    if (!customerRead(customer, ar.CUST_ID))
        return false;
    clsBP buyer;
    if (const LookUp found = lookUpWith([&] { return buyer.FindDataTax(ar.CUST_ID); }); found != LookUp::Found) {
        if (found == LookUp::NotFound)
            oSystem->SayAlert(QStringLiteral("Data Pajak Customer tidak ditemukan...!!!"));
        return false;
    }
    buyer.GetDataTax();

    // Without an output-tax record the serial, the decree and both dates stay unset.
    QString taxNo, decree;
    QDate taxDate, decreeDate;
    clsAR_Tax tax;
    nErrNo = 0;
    const bool taxFound = tax.FindTaxNo(ar.NoFaktur);
    if (nErrNo != 0) {
        // The record, or its decree, could not be read: nothing printed without them.
        oSystem->TellReadFailure();
        return false;
    }
    if (taxFound) {
        taxNo = tax.TaxNo;
        if (tax.TaxDate != clsAR_Tax::zeroDate())
            taxDate = tax.TaxDate;
        decree = tax.NoKMK;
        if (tax.tglKMK != clsAR_Tax::zeroDate())
            decreeDate = tax.tglKMK;
    }

    const std::optional<double> panjar = GetPanjarTotal(ar.NoFaktur);
    const std::optional<BilledDiscounts> billedDisc = panjar ? billedDiscounts(ar) : std::nullopt;
    if (!billedDisc)
        return false;
    // The VAT as the tax office's import of the same invoice states it: from 2025 the ordinary 11 % is 12 % of
    // the other value base, 11/12 of the tax base (rounded as the import rounds it).
    const double taxBase = ar.JUMLAH - ar.JlhDisc;
    const QDate stated = taxDate.isValid() ? taxDate : ar.Tanggal;
    QString vatLabel = QStringLiteral("PPN = ") + ui::ValueFormat::number(ar.PPN, QStringLiteral("#,##0.##"))
                       + QStringLiteral("% x Dasar Pengenaan Pajak");
    if (stated.year() >= 2025 && ar.PPN == 11)
        vatLabel = QStringLiteral("PPN = 12% x DPP Nilai Lain (11/12 x DPP) ")
                   + ui::ValueFormat::number(textformat::DecimalRound::halfEven(taxBase * 11 / 12, 2), QStringLiteral("#,##0.00"));
    const std::optional<bool> charges = HasCharges(ar.NoFaktur);
    if (!charges)
        return false;
    documents::PrintJob job;
    job.templateName = layout;
    job.caption = QStringLiteral("Laporan Faktur Pajak");
    job.number = ar.NoFaktur;
    job.previewOnly = !*allowed;
    job.parameters = {
        {QStringLiteral("NOPAJAK"), taxNo},
        {QStringLiteral("NAMAPKP"), sPTName},
        {QStringLiteral("ALAMATPKP"), sLoAlamat},
        {QStringLiteral("NPWPPKP"), sLoNPWP},
        {QStringLiteral("NPPKP"), sLoNPPKP},
        {QStringLiteral("TGLPKP"), clsSystem::CalenderInd(dLoTglPKP)},
        // The buyer's name on its tax identity, else the partner's own.
        {QStringLiteral("NAMAPBKP"), buyer.T_NAMA.trimmed().isEmpty() ? customer.Cust_Name : buyer.T_NAMA},
        {QStringLiteral("ALAMATPBKP"), buyer.T_ALAMAT},
        {QStringLiteral("NPWPPBKP"), buyer.T_NPWP},
        {QStringLiteral("TANGGAL"), taxDate.isValid() ? clsSystem::CalenderInd(taxDate) : QString()},
        {QStringLiteral("KOTA"), sLoKotaAlias + QStringLiteral(", ")},
        {QStringLiteral("PANJAR"), plainNumber(*panjar)},
        {QStringLiteral("RATE"), plainNumber(ar.TaxRate)},
        {QStringLiteral("CROSS"), QString(*charges ? 30 : 50, QLatin1Char('-'))},
        {QStringLiteral("STAFF"), sPegNama},
        {QStringLiteral("POSISI"), sPegJab},
        {QStringLiteral("PPN"), plainNumber(ar.JlhPPN)},
        // The form's figures under the lines: the discounts (the lines print quantity x price, so the lines' own
        // discounts and the sales' header discounts stand here with the invoice's), the tax base the VAT stands
        // on (the invoice's amount, already less its down payments, less its discount), the VAT rate, no
        // luxury-goods tax, and the tax base and VAT in rupiah: the base at the tax rate, the VAT as the invoice
        // stores it on that base.
        {QStringLiteral("DISC"), plainNumber(ar.JlhDisc + billedDisc->header + billedDisc->lines)},
        {QStringLiteral("DPP"), plainNumber(taxBase)},
        {QStringLiteral("PCTPPN"), plainNumber(ar.PPN)},
        {QStringLiteral("PPNLABEL"), vatLabel},
        {QStringLiteral("PPNBM"), QStringLiteral("0")},
        {QStringLiteral("DPPIDR"), plainNumber(taxBaseHome(ar.CurrencyId, ar.JUMLAH, ar.JlhDisc, ar.TaxRate, ar.Total_DPP))},
        {QStringLiteral("PPNIDR"), plainNumber(ar.Total_PPN)},
        {QStringLiteral("NoKMK"), decree},
        {QStringLiteral("TglKMK"), decreeDate.isValid() ? decreeDate.toString(QStringLiteral("dd-MM-yyyy")) : QString()},
    };
    const QString kind = ar.IsARModul;
    if (!printWithRows(job, ar.NoFaktur, [&kind](clsReport& rows) { rows.OpenFakturPajak(kind); }))
        return false;
    ar.UpdatePrint(QStringLiteral("2"));
    return true;
}

}  // namespace receivables
