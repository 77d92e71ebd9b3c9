// The document templates that no window test prints yet, each laid out from one small document saved through
// its entry's own save and printed through the documents' print service with the parameters its window sets:
// the page shows the partner, the number, the date and the amounts formatted (the purchase order's from its lines
// to the amount due), and reads as its reader would (reporttest::renderPages checks every shipped template for raw
// amounts, unset dates, empty brackets, values run together and names, numbers and dates its rows hold but the
// page misses).
#include "DbTest.h"
#include "JobRender.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "printing/clsReport.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsOrderBeli.h"
#include "sales/JualSave.h"
#include "sales/QuotationDraft.h"
#include "sales/QuotationMenus.h"
#include "sales/OrderJualDraft.h"
#include "sales/OrderJualMenus.h"
#include "stock/AdjustEntryData.h"
#include "stock/AdjustMenus.h"
#include "stock/MutasiEntryData.h"
#include "stock/MutasiMenus.h"
#include "stock/clsMutasi.h"

#include "QStringPrinters.h"

#include <functional>

namespace {

// Used both as the system's today and as the date of every document saved below, so results don't
// depend on the day the suite runs. The pages are searched for it as 10-03-2026.
const QDate kDay(2026, 3, 10);

// One case of the table in the test. save runs first and returns the document's number, which goes
// into the print job and, when open is set, to open as well.
struct SavedPrint {
    const char* templateName;
    std::function<QString()> save;  // saves the document as its entry window does; its number
    // Handed to the print job as they stand. The figures in them are literals, not read back from
    // the saved document, so a changed quantity or price in a save function needs the matching
    // change here.
    QList<QPair<QString, QString>> params;
    // Each string is looked up as a plain substring of the page text, so it must be written
    // exactly as printed, separators and decimals included; where it stands on the page is not
    // checked.
    QStringList shown;  // besides the number
    // The rows of a print that opens its own (printRows); none: the rows the template registered.
    std::function<void(clsReport&, const QString& number)> open = nullptr;
};

// Seeds the master data that all the save functions share and catches each print in m_text instead
// of sending it to a printer. A fatal failure in SetUp keeps the test body from running, while
// TearDown still runs.
class SavedDocumentPrints : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        // The link accounts are global state that outlives a test, so they are emptied before the
        // two needed here are set, and again in TearDown.
        LinkAccounts::clear();
        // Both linked accounts, 5100 and 1150, get their Fin_Account rows just below; 5100 is also
        // the account that adjustment() puts in its draft.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ADJUST"))] = QStringLiteral("5100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1150");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('5100', 'Selisih Stock', 1), ('1150', 'Persediaan', 1)");
        exec("insert into Inv_UOM (UOM_Id, UOM_Desc) values ('PCS', 'Pieces')");
        // The four placeholders are filled in order, a sPTID and sLOID pair for each warehouse. G2
        // is needed as the target of transfer().
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'G1', 'Gudang Pusat'), (?, ?, 'G2', 'Gudang Cabang')",
             {sPTID, sLOID, sPTID, sLOID});
        // The one product of all the documents: every save function refers to P1 with unit PCS,
        // and every case looks for the name Pompa Air, which no draft carries and which must
        // therefore come from this row.
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Pompa Air', 'PCS', 0, 0)");
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City) values ('C1', 'PT Pelanggan Setia', 'Jl. Sudirman 2', 'Jakarta')");
        // The partner row alone carries no role; the link made here marks C1 as "C", and the one
        // below marks S1 as "S". The sales documents use C1 and the purchase order uses S1.
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        // These registrations have to come before the first print: a case without its own open
        // relies on the rows registered for its template.
        registerAdjustWindows();
        registerMutasiWindows();
        registerOrderJualWindows();
        registerQuotationWindows();
        purchasing::registerPurchasingServices();
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City) values ('S1', 'PT Pemasok Jaya', 'Jl. Industri 5', 'Bekasi')");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("S1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        // Stands in for the printer for both print() and printRows(). A failed ASSERT in here
        // leaves only this lambda, not the test; m_text then stays empty, so the text checks of
        // that case fail too.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            ASSERT_TRUE(rows && rows->isOpen() && rows->RecordCount() > 0) << job.templateName.toStdString();
            // The pages are rendered to text at once, while the recordset is still open, so
            // nothing needs to hold on to rows after the callback returns.
            m_text = testsupport::pagesText(testsupport::renderJob(job, rows));
        });
    }
    void TearDown() override
    {
        // The callback captured this, and the service would keep it after the fixture is gone, so
        // it is taken out first.
        documents::DocumentServices::setPrinter(nullptr);
        LinkAccounts::clear();
        DbTest::TearDown();
    }
    // ASSERT_TRUE returns from exec only. After a failed insert SetUp goes on with its next
    // statement, but the recorded fatal failure still stops the test body.
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QLatin1String(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }

    // Text of the last print, written by the printer callback and cleared before each case so that
    // a case can't pass on the page of the one before.
    QString m_text;
};

// A stock document of `kind`: 3 pumps at 1,250,000 into warehouse G1.
QString adjustment(const QString& kind)
{
    // The amount is set by hand beside quantity and price: 3 x 1,250,000 = 3,750,000, which the
    // Adjust case expects as 3,750,000.00. Change the three together.
    adjust::Line l;
    l[adjust::cProduk] = QStringLiteral("P1");
    l.setNumber(adjust::cQty, 3);
    l.setNumber(adjust::cHarga, 1250000);
    l.setNumber(adjust::cJumlah, 3750000);
    l[adjust::cGudang] = QStringLiteral("G1");
    l[adjust::cUnit] = QStringLiteral("PCS");
    adjust::Draft d;
    // "A" is printed through the Adjust template and "R" through Garansi.
    d.kind = kind;
    d.date = kDay;
    d.notes = QStringLiteral("stock opname");
    d.account = QStringLiteral("5100");
    d.lines = {l};
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. The
    // draft had no number before this call; if it still has none, the test stops at its check for
    // an empty number.
    EXPECT_EQ(adjust::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A transfer of 6 pumps from G1 to G2, their voucher price 1,500,000 each; with a partner and currency as the
// voucher print stores them.
QString transfer(bool voucher)
{
    // These cells hold plain text without separators: 6 x 1500000 = 9000000. The page has to show
    // it as 9,000,000.00.
    mutasi::Line l;
    l[clsMutasi::ColProduk] = QStringLiteral("P1");
    l[clsMutasi::ColQty] = QStringLiteral("6");
    l[clsMutasi::ColGudang] = QStringLiteral("G1");
    l[clsMutasi::ColGudang2] = QStringLiteral("G2");
    l[clsMutasi::ColBatch] = QStringLiteral("B-7");
    l[clsMutasi::ColUnit] = QStringLiteral("PCS");
    l[clsMutasi::ColHarga2] = QStringLiteral("1500000");
    l[clsMutasi::ColJumlah2] = QStringLiteral("9000000");
    mutasi::Draft d;
    d.date = kDay;
    d.remark = QStringLiteral("antar gudang");
    d.currency = QStringLiteral("IDR");
    d.lines = {l};
    EXPECT_EQ(mutasi::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // A second step after the save, since the prices are stored under the number the save gave the
    // transfer. Only the MutasiInsurance case asks for it.
    if (voucher) {
        EXPECT_TRUE(mutasi::saveInsurancePrices(d.number, QStringLiteral("C1"), QStringLiteral("IDR"), d.lines)) << sErrMsg.toStdString();
    }
    return d.number;
}

// A sales order of customer C1: 4 pumps at 2,500,000, VAT 11 %.
QString salesOrder()
{
    // 4 x 2,500,000 = 10,000,000; with 11 % VAT of 1,100,000 the total is 11,100,000, the figures
    // that the priced order and proforma parameters repeat.
    OrderJualDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 4;
    l.harga = 2500000;
    l.amount = 10000000;
    OrderJualDraft d;
    d.date = d.dueDate = kDay;
    d.customerId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    // ANTAR and the customer reference PO-778 come back as text in the VIA and PO parameters, so
    // they must stay equal to those.
    d.viaStatus = QStringLiteral("ANTAR");
    d.pctPPN = 11;
    d.custRefNo = QStringLiteral("PO-778");
    d.lines = {l};
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A sales order with its proforma number and date, as the proforma window stores them before printing.
QString proforma()
{
    // Returns the order's number, not the proforma's, because the order is what the print job is
    // opened by. The test looks for PI-0001 on the page instead.
    const QString no = salesOrder();
    EXPECT_TRUE(oCnn->execute(QStringLiteral("update Inv_Order_Penjualan set PINo='PI-0001', PIDate=? where Order_No=?"), {kDay, no}));
    return no;
}

// A delivery of 2 pumps at 2,500,000 to customer C1 from batch B-1 of warehouse G1.
QString delivery()
{
    sales::JualDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.warehouseId = QStringLiteral("G1");
    l.qty = 2;
    l.harga = 2500000;
    l.amount = 5000000;
    l.batchNo = QStringLiteral("B-1");
    sales::JualDraft d;
    // Unlike the other documents, the delivery is given its number before it is saved. A second
    // delivery in the same test would need another one.
    d.number = QStringLiteral("SJ-0001");
    d.custId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.sendTo = QStringLiteral("Proyek Cikarang");
    d.date = d.dueDate = kDay;
    // Invoice total without VAT: 2 x 2,500,000, equal to the single line's amount.
    d.jlhFaktur = 5000000;
    d.lines = {l};
    EXPECT_EQ(sales::saveJual(d, true), sales::JualSaveResult::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A quotation to customer C1: 4 pumps at 2,500,000, VAT 11 %.
QString quotation()
{
    QuotationDraft::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 4;
    l.harga = 2500000;
    l.amount = 10000000;
    QuotationDraft d;
    d.date = kDay;
    d.customerId = QStringLiteral("C1");
    d.currencyId = QStringLiteral("IDR");
    d.pctPPN = 11;
    // Also passed as the Keterangan parameter of the Quotation case, which looks for it on the
    // page.
    d.keterangan = QStringLiteral("harga franco Jakarta");
    d.lines = {l};
    EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

// A purchase order to supplier S1: 5 pumps at 1,200,000, 300,000 off, VAT 11 % on the rest.
QString purchaseOrder()
{
    // No amount is set on this line, only quantity and price. The page must still show 5 x
    // 1,200,000 = 6,000,000.00.
    clsOrderBeli::Line l;
    l.stockId = QStringLiteral("P1");
    l.unit = QStringLiteral("PCS");
    l.qty = 5;
    l.harga = 1200000;
    clsOrderBeli::Draft d;
    d.date = d.deadline = kDay;
    d.vendorId = QStringLiteral("S1");
    d.currencyId = QStringLiteral("IDR");
    d.pctPPN = 11;
    d.jlhDisc = 300000;
    d.keterangan = QStringLiteral("kirim ke gudang pusat");
    d.lines = {l};
    EXPECT_EQ(clsOrderBeli::SaveOrder(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return d.number;
}

using P = QList<QPair<QString, QString>>;
// Shared by the adjustments and the transfers. A transfer's own remark is "antar gudang", so its
// cases check neither that nor "stock opname".
const P kStockParams = {{"PPN", "0"}, {"DIBUAT", "ADMIN"}, {"PT", "PT Contoh Dagang"}, {"Keterangan", "stock opname"}};
// The figures the priced order's and the proforma's prints pass under the lines: 10,000,000 with VAT at 11 %.
const P kOrderParams = {{"PPN", "11"}, {"TERBILANG", "Sebelas Juta Seratus Ribu Rupiah"}, {"ONGKIR", "0.00"}, {"PO", "PO-778"},
                        {"PT", "PT Contoh Dagang"}, {"TGLKIRIM", "10-03-2026"}, {"VIA", "ANTAR[ Terms : 0 ]"}, {"DIBUAT", "ADMIN"}};
// Amounts are passed already formatted here. The list is built from kOrderParams during static
// initialization, so it has to stay below it.
const P kPricedOrderParams = kOrderParams + P{{"SUBTOTAL", "10,000,000.00"}, {"DISKON", "0.00"}, {"JLHPPN", "1,100,000.00"},
                                              {"TOTAL", "11,100,000.00"}};
// DISKON, JLHPPN and TOTAL go in as bare digits, unlike in the priced order, yet both proforma
// cases expect formatted amounts on the page.
const P kProformaParams = {{"PPN", "11"}, {"TERBILANG", "Sebelas Juta Seratus Ribu Rupiah"}, {"ALAMAT", "Jl. Sudirman 2"},
                           {"PO", "PO-778"}, {"PT", "PT Contoh Dagang"}, {"DISKON", "0"}, {"JLHPPN", "1100000"},
                           {"TOTAL", "11100000"}, {"DIBUAT", "ADMIN"}};

// All templates run in one test on one database, so documents of earlier cases are still there for
// later ones. A failed ASSERT in the loop ends the remaining cases; a failed EXPECT does not.
TEST_P(SavedDocumentPrints, EveryTemplateShowsTheSavedDocument)
{
    const SavedPrint cases[] = {
        {"Adjust", [] { return adjustment(QStringLiteral("A")); }, kStockParams,
         {"10-03-2026", "Pompa Air", "Gudang Pusat", "3,750,000.00", "stock opname"}},
        {"Garansi", [] { return adjustment(QStringLiteral("R")); }, kStockParams + P{{"Title", "PEMAKAIAN PRODUKSI"}},
         {"10-03-2026", "Pompa Air", "PEMAKAIAN PRODUKSI"}},
        {"Mutasi", [] { return transfer(false); }, kStockParams, {"10-03-2026", "Pompa Air", "Gudang Cabang", "Total Qty 6"}},
        {"Mutasi_Full", [] { return transfer(false); }, kStockParams, {"10-03-2026", "Pompa Air", "Gudang Cabang", "Total Qty 6"}},
        {"MutasiInsurance", [] { return transfer(true); }, kStockParams + P{{"TERBILANG", "Sembilan Juta Rupiah"}},
         {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "9,000,000.00", "Sembilan Juta Rupiah"}},
        {"OrderJual", salesOrder, kOrderParams, {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "Total Qty 4"}},
        {"OrderJual2", salesOrder, kOrderParams, {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "Total Qty 4"}},
        {"OrderJualHarga", salesOrder, kPricedOrderParams,
         {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "2,500,000.00", "10,000,000.00", "Sebelas Juta Seratus Ribu Rupiah",
          "11,100,000.00"}},
        {"OrderJualHarga2", salesOrder, kPricedOrderParams,
         {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "2,500,000.00", "10,000,000.00", "11,100,000.00"}},
        {"Proforma", proforma, kProformaParams, {"PI-0001", "PT Pelanggan Setia", "Pompa Air", "10,000,000.00", "11,100,000.00"}},
        {"ProformaFull", proforma, kProformaParams,
         {"PI-0001", "10-03-2026", "Pompa Air", "10,000,000.00", "Sebelas Juta Seratus Ribu Rupiah"}},
        {"Quotation", quotation,
         {{"PT", "PT Contoh Dagang"}, {"PPN", "11"}, {"Keterangan", "harga franco Jakarta"}, {"DiBuat", "ADMIN"}},
         {"10-03-2026", "PT Pelanggan Setia", "Pompa Air", "2,500,000.00", "10,000,000.00", "harga franco Jakarta"},
         [](clsReport& r, const QString& number) {
             // The number has to be set before the rows are opened, as it picks the document.
             r.setFaktur(number);
             r.OpenQuotation(true);
         }},
        // 6,000,000 less 300,000, with 11 % VAT on the 5,700,000: 6,327,000.
        {"OrderBeli", purchaseOrder,
         {{"PT", "PT Contoh Dagang"}, {"PPN", "11"}, {"DIBUAT", "ADMIN"}, {"Type", "1"}, {"Keterangan", "kirim ke gudang pusat"},
          {"DISKON", "300000"}, {"NILAIPPN", "627000"}, {"TOTAL", "6327000"}},
         {"10-03-2026", "PT Pemasok Jaya", "Pompa Air", "1,200,000.00", "6,000,000.00", "300,000.00", "627,000.00", "6,327,000.00"}},
        {"Surat_Jalan2", delivery, {{"Keterangan", " hati-hati"}, {"PT", " "}, {"PO", " "}, {"CETAK", "0"}},
         {"10-03-2026", "PT Pelanggan Setia", "Proyek Cikarang", "Pompa Air", "B-1", "Total Qty 2"},
         [](clsReport& r, const QString& number) {
             r.setFaktur(number);
             r.OpenSuratJalan(QStringLiteral("0"), false);
         }},
    };
    for (const SavedPrint& c : cases) {
        SCOPED_TRACE(c.templateName);
        m_text.clear();
        const QString number = c.save();
        ASSERT_FALSE(number.isEmpty());
        documents::PrintJob job;
        job.templateName = QLatin1String(c.templateName);
        job.number = number;
        job.parameters = c.params;
        if (c.open) {
            // Must live until printRows returns: the job is printed from a recordset reached
            // through this object.
            clsReport rows;
            c.open(rows, number);
            ASSERT_TRUE(rows.DataSource(0)->isOpen()) << sErrMsg.toStdString();
            documents::DocumentServices::printRows(job, rows.DataSource(0));
        } else {
            ASSERT_TRUE(documents::DocumentServices::print(job)) << sErrMsg.toStdString();
        }
        // The prefix matches both Proforma and ProformaFull, whose pages carry the proforma number
        // in place of the order's.
        const QString shownNumber = QLatin1String(c.templateName).startsWith(QLatin1String("Proforma")) ? QStringLiteral("PI-0001") : number;
        for (const QString& s : QStringList{shownNumber} + c.shown)
            EXPECT_TRUE(m_text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << m_text.toStdString();
    }
}

}  // namespace

// A TEST_P has no runs until its suite is instantiated.
ERP_DB_TEST_SUITE(SavedDocumentPrints);
