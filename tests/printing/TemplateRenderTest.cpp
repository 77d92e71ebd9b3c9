// Every document template printed from the record set of the member that feeds it, with the parameters its
// window sets: the PDF shows the document number, a line, the parameters and the total.
#include "PrintFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "platform/report/Report.h"
#include "printing/clsReport.h"

#include <QFile>

#include <functional>
#include <map>

using namespace printtest;

namespace {

// One row of the template table. render() takes it in a fixed order: open fills the tables and the
// report, params go into the template, and the text of the first page is then searched for shown
// and hidden.
struct RenderCase {
    const char* templateName;
    std::function<void(clsReport&)> open;  // writes the fixture and opens the member
    // Parameter name to value. A name the template does not know fails the case, so a set shared
    // by several templates may hold only names that all of them have.
    std::map<QString, QString> params;
    QStringList shown;   // texts found on the first page
    QStringList hidden;  // texts that must not be there
};

// SetUp adds only master data: partners, products and warehouses. The documents come from the open
// function of each case, so a case can be read and changed on its own.
class TemplateRender : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSupplier(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        addWarehouse(QStringLiteral("G1"), QStringLiteral("Gudang Pusat"));
        addWarehouse(QStringLiteral("G2"), QStringLiteral("Gudang Cabang"));
    }

    // Runs one case from fixture to page text. A failed ASSERT leaves only this method, so the
    // loop that calls it goes on with the next template.
    void render(const RenderCase& c)
    {
        SCOPED_TRACE(c.templateName);
        // A fresh report object per case, so no document number or type is left over from another
        // one.
        clsReport rpt;
        c.open(rpt);
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        // An open but empty set would still render a page with its fixed texts and parameters, so
        // the rows are required before the template is loaded.
        ASSERT_GT(rpt.DataSource(0)->RecordCount(), 0);
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(c.templateName)
                                            + QStringLiteral(".rpt"));
        ASSERT_TRUE(r);
        for (const auto& [name, value] : c.params)
            EXPECT_TRUE(r->setParameter(name, value)) << "no parameter " << name.toStdString();
        // The template reads its rows from the set that rpt holds, so CloseData has to wait until
        // the page is rendered.
        r->setDataSource(rpt.DataSource(0));
        // Only the first page is looked at; value(0) gives an empty text if nothing was rendered,
        // and the searches below then fail. An expected phrase such as "Total 11,100.00" has to
        // stand on one text line, because the lines are joined with line feeds.
        const QString text = reporttest::lines(reporttest::renderPages(*r).value(0)).join(QLatin1Char('\n'));
        EXPECT_EQ(reporttest::unreadable(text), QStringList{}) << text.toStdString();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << "unexpected \"" << s.toStdString() << "\" in\n" << text.toStdString();
        rpt.CloseData();
    }
};

// The amounts are chosen to add up by hand: 3 x 1000 + 2 x 250 + 5000 for the charge = 8500, the
// 8,500.00 that the priced case looks for. The trailing 10 of the second line is not taken off in
// that figure.
void purchaseOrder(clsReport& rpt)
{
    addOrder(QStringLiteral("OP-0001"));
    addOrderLine(QStringLiteral("OP-0001"), 1, QStringLiteral("P1"), 3, 1000);
    addOrderLine(QStringLiteral("OP-0001"), 2, QStringLiteral("P2"), 2, 250, 10);
    addOrderCharge(QStringLiteral("OP-0001"), 1, QStringLiteral("6100"), 5000);
    rpt.setFaktur(QStringLiteral("OP-0001"));
    rpt.OpenOrderBeli();
}

// Head and line belong together by PTID, LOID and Order_No, so the three must be the same in both
// inserts. The request carries no price; its case checks the total quantity of 7 instead.
void purchaseRequest(clsReport& rpt)
{
    insert(QStringLiteral("Inv_Order_Request"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("PR-0001")},
                                                 {"Tgl_Order", QDate(2026, 3, 2)}});
    insert(QStringLiteral("Inv_Order_Request_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("PR-0001")}, {"StockId", QStringLiteral("P1")},
            {"Unit", QStringLiteral("PCS")}, {"Qty", 7.0}, {"Keterangan", QStringLiteral("untuk proyek")}});
    rpt.setFaktur(QStringLiteral("PR-0001"));
    rpt.OpenOrderBeliReq();
}

// One line of 4 x 1250 = 5000 and a charge of 500 give the 5,500.00 of the priced template.
// BeliFull prints the same receipt with Type 0 and must show neither that total nor the unit
// price.
void receipt(clsReport& rpt)
{
    addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB-0001"));
    addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB-0001"), 1, QStringLiteral("P1"), 4, 1250);
    addPurchaseCharge(QStringLiteral("B"), QStringLiteral("PB-0001"), 1, 500);
    rpt.setFaktur(QStringLiteral("PB-0001"));
    rpt.OpenBeli();
}

// Shares its helpers with the receipt and differs by the type: "R" for a return, "B" for a
// receipt. Its total is 2 x 1250 = 2,500.00.
void purchaseReturn(clsReport& rpt)
{
    addPurchaseDoc(QStringLiteral("R"), QStringLiteral("RB-0001"));
    addPurchaseLine(QStringLiteral("R"), QStringLiteral("RB-0001"), 1, QStringLiteral("P1"), 2, 1250);
    rpt.setFaktur(QStringLiteral("RB-0001"));
    rpt.OpenReturBeli();
}

// Builds the open function for one type of stock document. The type is needed twice, to store the
// document and as a criterion of the report, and both have to agree or the number is not found.
std::function<void(clsReport&)> stockDocument(const QString& tipe)
{
    // Captured by value, since the function runs long after this call has returned and its
    // argument is gone.
    return [tipe](clsReport& rpt) {
        addStockDoc(tipe, QStringLiteral("AJ-0001"));
        addStockLine(tipe, QStringLiteral("AJ-0001"), 1, QStringLiteral("P1"), QStringLiteral("G1"), QString(), 3);
        rpt.setFaktur(QStringLiteral("AJ-0001"));
        rpt.setR_Tipe(tipe);
        rpt.OpenAdjust();
    };
}

// One transfer of 6 pieces from G1 to G2, read by three templates. The partner T1 is stored
// because MutasiInsurance prints its name; Inv_BP is emptied after each case, so it is inserted
// here and not in SetUp.
void transfer(clsReport& rpt)
{
    insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("T1")}, {"BP_Name", QStringLiteral("PT Asuransi Aman")}});
    addStockDoc(QStringLiteral("M"), QStringLiteral("MT-0001"), QStringLiteral("T1"));
    addStockLine(QStringLiteral("M"), QStringLiteral("MT-0001"), 1, QStringLiteral("P1"), QStringLiteral("G1"),
                 QStringLiteral("G2"), 6);
    rpt.setFaktur(QStringLiteral("MT-0001"));
    rpt.OpenMutasi();
}

// The debit note has no goods of its own: it names the return RB-0002, and the printed line comes
// from there. The line amounts to 2 x 1250 = 2500, and the case passes 275 as its VAT, which is 11
// % of that.
void debitNoteTax(clsReport& rpt)
{
    addPurchaseDoc(QStringLiteral("R"), QStringLiteral("RB-0002"));
    addPurchaseLine(QStringLiteral("R"), QStringLiteral("RB-0002"), 1, QStringLiteral("P1"), 2, 1250, 1300.0);
    addDebitNote(QStringLiteral("ND-0001"), {QStringLiteral("RB-0002")});
    rpt.setFaktur(QStringLiteral("ND-0001"));
    rpt.OpenPajakReturBeli(QStringLiteral("1"));
}

// A receivable or payable document of the ledger (Inv_AR / Inv_AP) or of the documents (Inv_Penjualan /
// Inv_Pembelian).
void addTemplateLedgerDoc(const QString& table, const QString& tipe, const QString& no, const QString& flag = QString())
{
    // The table name decides the side. The two receivable tables get the customer C1 in Cust_Id,
    // any other table the supplier V1 in Vendor_Id, and the flag column below follows the same
    // choice.
    const bool receivable = table == QLatin1String("Inv_AR") || table == QLatin1String("Inv_Penjualan");
    Row row{{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"TglFaktur", QDate(2026, 4, 1)},
            {receivable ? "Cust_Id" : "Vendor_Id", receivable ? QStringLiteral("C1") : QStringLiteral("V1")}};
    // Without a flag the column is left out of the insert and keeps the default of the table,
    // which differs from storing an empty text.
    if (!flag.isEmpty())
        row.push_back({receivable ? "IsARModul" : "IsAPModul", flag});
    insert(table, row);
}

// Joins a fixture and a member into one open function, so a note needs a single row in the case
// table. The document is always NK-0001, which works because the tables are emptied between the
// cases.
std::function<void(clsReport&)> note(const QString& table, const QString& tipe, const QString& flag,
                                     std::function<void(clsReport&)> open)
{
    // Copies everything it needs, the passed function included, because it is called only when the
    // case is rendered.
    return [=](clsReport& rpt) {
        addTemplateLedgerDoc(table, tipe, QStringLiteral("NK-0001"), flag);
        rpt.setFaktur(QStringLiteral("NK-0001"));
        open(rpt);
    };
}

// The hand-over names a salesperson in its head and an invoice in its line, but no customer. The
// customer name expected on the page can therefore come only through FJ-0007, found by its number
// and type S.
void handOver(clsReport& rpt)
{
    insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                         {"SalesName", QStringLiteral("Budi Santoso")}});
    addTemplateLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FJ-0007"));
    insert(QStringLiteral("Inv_Piutang_Edar"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("TT-0001")},
                                                {"PayDate", QDate(2026, 4, 2)}, {"Sales_Id", QStringLiteral("S1")}});
    // Tipe and Type are two separate columns: Tipe is the type of the invoice and part of the way
    // to it, Type is a text of the hand-over itself.
    insert(QStringLiteral("Inv_Piutang_Edar_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("TT-0001")}, {"InvoiceNo", QStringLiteral("FJ-0007")},
            {"Tipe", QStringLiteral("S")}, {"Type", QStringLiteral("Tagih")}, {"Amount", 1500000.0}});
    rpt.setFaktur(QStringLiteral("TT-0001"));
    rpt.OpenTandaTerima();
}

// Unlike the hand-over, this receipt names its customer in the head, together with the contact
// that TTCust_Full prints. The invoice has to exist as well, since the line refers to it by number
// and type.
void customerReceipt(clsReport& rpt)
{
    addTemplateLedgerDoc(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("FJ-0008"));
    insert(QStringLiteral("Inv_TT_Cust"), {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("TC-0001")},
                                           {"PayDate", QDate(2026, 4, 3)}, {"Cust_Id", QStringLiteral("C1")},
                                           {"Alamat", QStringLiteral("Jl. Sudirman 2")}, {"Contact", QStringLiteral("Pak Ali")}});
    insert(QStringLiteral("Inv_TT_Cust_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("TC-0001")}, {"InvoiceNo", QStringLiteral("FJ-0008")},
            {"Tipe", QStringLiteral("S")}, {"Amount", 2750000.0}, {"SJNo", QStringLiteral("SJ-0008")}});
    rpt.setFaktur(QStringLiteral("TC-0001"));
    rpt.OpenTTCust();
}

// One fixture for both sides, since the payable and the receivable tables are built alike. payable
// picks the head table, the partner column, the ledger table and the type, and these must change
// together for the line to find its invoice.
std::function<void(clsReport&)> validation(bool payable)
{
    return [payable](clsReport& rpt) {
        const QString head = payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang");
        // The name differs from the one SetUp gave the customer and the supplier under the same
        // id, so finding it on the page shows that it was read from Inv_BP.
        insert(QStringLiteral("Inv_BP"), {{"BP_Id", payable ? QStringLiteral("V1") : QStringLiteral("C1")},
                                          {"BP_Name", QStringLiteral("Mitra Usaha")}});
        addTemplateLedgerDoc(payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR"), payable ? QStringLiteral("B") : QStringLiteral("S"),
                     QStringLiteral("FK-0009"));
        insert(head, {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("VA-0001")}, {"PayDate", QDate(2026, 4, 4)},
                      {payable ? "Vendor_Id" : "Cust_Id", payable ? QStringLiteral("V1") : QStringLiteral("C1")},
                      {"Currency_Id", QStringLiteral("IDR")}});
        // The detail table has the name of its head table plus a suffix, so one insert serves both
        // sides. Amount and VAT add up to 1,000,000 + 110,000 = 1,110,000.00, the total that both
        // templates must show.
        insert(head + QStringLiteral("_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"PayNo", QStringLiteral("VA-0001")}, {"InvoiceNo", QStringLiteral("FK-0009")},
                {"Tipe", payable ? QStringLiteral("B") : QStringLiteral("S")}, {"Keterangan", QStringLiteral("pelunasan")},
                {"Amount", 1000000.0}, {"PPN", 110000.0}, {"TotalPPN_IDR", 110000.0}});
        rpt.setFaktur(QStringLiteral("VA-0001"));
        payable ? rpt.OpenValidasi_AP() : rpt.OpenValidasi();
    };
}

// Stores one order that carries two numbers, SO-0001 as an order and PI-0001 as a proforma, and
// opens it as one or the other. Both are looked up by SO-0001, while the proforma page shows
// PI-0001.
void salesOrder(clsReport& rpt, bool proforma)
{
    insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("C1")}, {"BP_Name", QStringLiteral("PT Pelanggan Setia")},
                                      {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
    insert(QStringLiteral("Inv_Order_Penjualan"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("SO-0001")}, {"Tgl_Order", QDate(2026, 5, 1)},
            {"Customer_Id", QStringLiteral("C1")}, {"Currency_Id", QStringLiteral("IDR")}, {"SendTo", QStringLiteral("Gudang Pelanggan")},
            {"PIC", QStringLiteral("Bu Sari")}, {"PINo", QStringLiteral("PI-0001")}, {"PIDate", QDate(2026, 5, 2)}});
    // The figures agree with each other: 5 x 2200 = 11,000, less the discount of 1,000 = 10,000.
    // The percentage is the same discount, as 9.0909 % of 11,000 is about 1,000.
    insert(QStringLiteral("Inv_Order_Penjualan_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("SO-0001")}, {"StockId", QStringLiteral("P1")},
            {"Unit", QStringLiteral("PCS")}, {"Qty", 5.0}, {"Harga", 2200.0}, {"PctDisc", 9.0909}, {"JlhDisc", 1000.0}, {"Amount", 10000.0},
            {"GudKet", QStringLiteral("Gudang A")}});
    rpt.setFaktur(QStringLiteral("SO-0001"));
    proforma ? rpt.OpenProformaInvoice() : rpt.OpenOrderJual();
}

// A quotation of 4 x 300 = 1,200.00 without freight or discount. The delivery time is free text,
// "1 minggu", and not a date, and has to reach the page unchanged.
void quotation(clsReport& rpt)
{
    insert(QStringLiteral("Inv_Quotation"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("QT-0001")},
                                             {"Tgl_Order", QDate(2026, 5, 3)}, {"Customer_Id", QStringLiteral("C1")},
                                             {"Currency_Id", QStringLiteral("IDR")}, {"SendTo", QStringLiteral("")}});
    insert(QStringLiteral("Inv_Quotation_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("QT-0001")}, {"StockId", QStringLiteral("P2")},
            {"Qty", 4.0}, {"Harga", 300.0}, {"Ongkir", 0.0}, {"Amount", 1200.0}, {"Unit", QStringLiteral("PCS")},
            {"PctDisc", 0.0}, {"StockAlias", QStringLiteral("")}, {"DevDate", QStringLiteral("1 minggu")}});
    rpt.setFaktur(QStringLiteral("QT-0001"));
    rpt.OpenQuotation(true);
}

// Sales and returns share one table and are told apart by Tipe, so the loop stores both heads. The
// returned line points to the sale through FakturJual, which lets the page show FJ-0001 next to
// RJ-0001.
void salesReturn(clsReport& rpt)
{
    for (const char* t : {"S", "R"})
        insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QLatin1String(t)},
                                                 {"NoFaktur", QLatin1String(*t == 'S' ? "FJ-0001" : "RJ-0001")},
                                                 {"TglFaktur", QDate(2026, 5, 4)}, {"Cust_Id", QStringLiteral("C1")}});
    insert(QStringLiteral("Inv_Penjualan_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("R")}, {"NoFaktur", QStringLiteral("RJ-0001")},
            {"StockId", QStringLiteral("P1")}, {"Unit", QStringLiteral("PCS")}, {"Qty", 2.0}, {"Harga", 2000.0},
            {"Amount", 4000.0}, {"FakturJual", QStringLiteral("FJ-0001")}, {"BatchNo", QStringLiteral("B-77")}});
    rpt.setFaktur(QStringLiteral("RJ-0001"));
    rpt.OpenReturJual();
}

// Head and line are a single row here, so one insert is the whole document. The quantity 3 must
// appear in words as "Tiga"; no parameter of the case supplies that word, so it has to be worked
// out from the row.
void releaseNote(clsReport& rpt)
{
    // The column name carries its own quotes, because do is a reserved word in SQL dialects such
    // as PostgreSQL.
    insert(QStringLiteral("Inv_Cabut_DO"), {{"PTID", sPTID}, {"LOID", sLOID}, {"\"do\"", QStringLiteral("CD-0001")},
                                            {"TglFaktur", QDate(2026, 5, 6)}, {"Cust_Id", QStringLiteral("C1")},
                                            {"NoFaktur", QStringLiteral("FJ-0005")}, {"Tipe", QStringLiteral("S")},
                                            {"StockId", QStringLiteral("P2")}, {"Unit", QStringLiteral("PCS")}, {"Qty", 3.0}});
    rpt.setFaktur(QStringLiteral("CD-0001"));
    rpt.OpenCabutDO();
}

// Used for both delivery notes and for the Faktur case that bills a delivery directly. That case
// passes its VAT and total itself: 11 % of 1200 = 132, and 1200 + 132 = 1332.
void delivery(clsReport& rpt)
{
    insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")},
                                             {"NoFaktur", QStringLiteral("SJ-0001")}, {"TglFaktur", QDate(2026, 6, 1)},
                                             {"Cust_Id", QStringLiteral("C1")}, {"SendTo", QStringLiteral("Proyek Cikarang")}});
    insert(QStringLiteral("Inv_Penjualan_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", QStringLiteral("SJ-0001")},
            {"StockId", QStringLiteral("P1")}, {"Unit", QStringLiteral("PCS")}, {"WareHouseId", QStringLiteral("G1")},
            {"Qty", 12.0}, {"Amount", 1200.0}, {"StockAlias", QStringLiteral("")}, {"BatchNo", QStringLiteral("B-88")}});
    rpt.setFaktur(QStringLiteral("SJ-0001"));
    rpt.OpenSuratJalan(QStringLiteral("0"), false);
}

// A receivable invoice of customer C1 (a business partner): kind "1" billing one delivery of twelve bolts and a
// freight charge, any other kind standing alone with its note and amount.
void invoice(const QString& no, const QString& kind, const QString& currency)
{
    insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("C1")}, {"BP_Name", QStringLiteral("PT Pelanggan Setia")},
                                      {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
    // The amount and the note stand in the head for every kind, but only an invoice without a
    // delivery prints them. The 750,000.00 is far from the delivery's figures, so a mix-up of the
    // two sources is easy to see.
    insert(QStringLiteral("Inv_AR"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no},
                                      {"TglFaktur", QDate(2026, 6, 10)}, {"Cust_Id", QStringLiteral("C1")},
                                      {"Currency_Id", currency}, {"JlhFaktur", 750000.0},
                                      {"Keterangan", QStringLiteral("Uang muka proyek")}, {"IsARModul", kind}});
    // Other kinds have no delivery behind them, and their cases check that no goods line appears.
    if (kind != QLatin1String("1"))
        return;
    insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")},
                                             {"NoFaktur", QStringLiteral("SJ-0002")}, {"TglFaktur", QDate(2026, 6, 1)},
                                             {"Cust_Id", QStringLiteral("C1")}});
    // The amount is 12 x 100 = 1200; the 5 % is stored beside it but not taken off. With the
    // charge of 50 the invoice comes to 1250, the base of the VAT and totals in the parameter sets
    // below.
    insert(QStringLiteral("Inv_Penjualan_Detail"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", QStringLiteral("SJ-0002")},
            {"StockId", QStringLiteral("P1")}, {"Unit", QStringLiteral("PCS")}, {"WareHouseId", QStringLiteral("G1")},
            {"Qty", 12.0}, {"Harga", 100.0}, {"Amount", 1200.0}, {"PctDisc", 5.0}, {"StockAlias", QStringLiteral("")}});
    insert(QStringLiteral("Inv_Penjualan_Charges"),
           {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", QStringLiteral("SJ-0002")},
            {"AccId", QStringLiteral("7100")}, {"Description", QStringLiteral("Ongkos Kirim")}, {"Qty", 1.0},
            {"Harga", 50.0}, {"Amount", 50.0}});
    // The link from the invoice to its delivery, by number and type. Without this row the invoice
    // has a head but no way to the goods and the charge.
    insert(QStringLiteral("Inv_AR_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no},
                                             {"GRNNO", QStringLiteral("SJ-0002")}, {"GRNTipe", QStringLiteral("S")}});
}

// The kind is used twice, to store the invoice and to open it, so that both sides agree on whether
// a delivery is expected. The currency goes only into the stored invoice.
std::function<void(clsReport&)> invoicePrint(const QString& kind, const QString& currency = QStringLiteral("IDR"))
{
    return [kind, currency](clsReport& rpt) {
        invoice(QStringLiteral("FK-0001"), kind, currency);
        rpt.setFaktur(QStringLiteral("FK-0001"));
        rpt.OpenFaktur(kind);
    };
}

// Same invoice as invoicePrint, opened through the tax member. Both currencies keep the same
// amounts, so the rupiah and the dollar templates can be checked with one set of figures.
std::function<void(clsReport&)> taxInvoicePrint(const QString& kind, const QString& currency)
{
    return [kind, currency](clsReport& rpt) {
        invoice(QStringLiteral("FK-0001"), kind, currency);
        rpt.setFaktur(QStringLiteral("FK-0001"));
        rpt.OpenFakturPajak(kind);
    };
}

// PPN is the rate in percent here. In kInvoiceParams the same name holds the VAT amount, so the
// two sets cannot be exchanged.
const std::map<QString, QString> kSalesParams = {
    {"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Sepuluh Ribu Rupiah"}, {"PPN", "11"}};

// The priced order and the proforma of 10,000 with VAT at 11 %: the figures their prints pass under the lines.
const std::map<QString, QString> kPricedOrderParams = {
    {"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Sepuluh Ribu Rupiah"}, {"PPN", "11"},
    {"SUBTOTAL", "10,000.00"}, {"DISKON", "0.00"}, {"JLHPPN", "1,100.00"}, {"TOTAL", "11,100.00"}};
// The amounts are bare numbers, unlike the ready-made texts of the priced order. The page must
// still show 1,100.00 and 11,100.00, so the proforma templates do the formatting themselves.
const std::map<QString, QString> kProformaParams = {
    {"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Sebelas Ribu Seratus Rupiah"}, {"PPN", "11"},
    {"DISKON", "0"}, {"JLHPPN", "1100"}, {"TOTAL", "11100"}};

// Serves credit and debit notes alike, which is why it names a customer and a supplier. The amount
// is a finished text with its currency, as the notes are stored without one.
const std::map<QString, QString> kNoteParams = {
    {"PT", "PT Contoh Dagang"}, {"Customer", "PT Pelanggan Setia"}, {"Supplier", "CV Sumber Baut"},
    {"Alamat", "Jl. Sudirman 2 Jakarta"}, {"Jumlah", "IDR 1,250,000.00"}, {"Terbilang", "Satu Juta Dua Ratus"},
    {"Keterangan", "potongan harga"}, {"DiBuat", "ADMIN"}};

// The words say 8,450 while the page total of the order is 8,500.00. The words are only passed
// through, so render() checks that they arrive and not that they match the figure. The cases add
// Type, 1 for a page with prices and 0 for one without.
const std::map<QString, QString> kOrderParams = {
    {"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Delapan Ribu Empat Ratus Lima puluh Rupiah"},
    {"PPN", "11"}, {"ALAMAT", "Jl. Gajah Mada 5"}, {"Contact", "Bu Rina"}, {"Keterangan", "Kirim pagi"},
    {"tglKirim", "10-03-2026"}, {"paymentterms", "30 hari"}};

// Follows from the delivery of 1250: VAT at 11 % is 137.5, and both together are the 1387.5 of
// TAGIHAN. PPN is an amount here. Some values hold carriage returns, so multi-line parameters are
// covered too.
const std::map<QString, QString> kInvoiceParams = {
    {"PT", "PT Contoh Dagang"}, {"ALAMAT", "Jl. Gajah Mada 5\r\nNPWP/NPPKP : 01.111.222.3-444.000"}, {"DueDate", "10-07-2026"},
    {"TERBILANG", "Seribu Tiga Ratus Delapan puluh Tujuh Rupiah\rpengiriman Juni"}, {"TOTAL", "1250"}, {"PPN", "137.5"},
    {"PANJAR", "0"}, {"PO", "PO-778"}, {"Keterangan", "pengiriman Juni"}, {"REKENING", "Transfer ke BCA 123-456"},
    {"SJ", " Surat Jalan SJ-0002"}, {"TAGIHAN", "1387.5"}};

// The amount is a finished text between hash signs, so nothing is left for the template to format.
// 1,387.50 is the same 1250 plus 137.50 as on the invoice.
const std::map<QString, QString> kReceiptParams = {
    {"PT", "PT Contoh Dagang\r\nJl. Gajah Mada 5\r021-555"}, {"Faktur", "FK-0001"}, {"Tanggal", "10 Juni 2026"},
    {"Customer", "PT Pelanggan Setia"}, {"Jumlah", "# IDR 1,387.50 #"}, {"Terbilang", "#Seribu Tiga Ratus Delapan puluh Tujuh Rupiah#"},
    {"Keterangan", "Faktur : FK-0001"}, {"Kota", "Jakarta, "}};

// One set for rupiah and dollar pages. The rate and the decree number are passed in both cases,
// and the rupiah page must leave the decree number out. DPP is the base of 1250 and PPN its VAT;
// the prepayment cases replace both.
const std::map<QString, QString> kTaxInvoiceParams = {
    {"NOPAJAK", "010.000-26.00000001"}, {"NAMAPKP", "PT Contoh Dagang"}, {"ALAMATPKP", "Jl. Gajah Mada 5"},
    {"NPWPPKP", "01.111.222.3-444.000"}, {"TGLPKP", "02 Januari 2020"}, {"NAMAPBKP", "PT Pelanggan Setia"},
    {"ALAMATPBKP", "Jl. Pajak 9"}, {"NPWPPBKP", "02.333.444.5-666.000"}, {"TANGGAL", "10 Juni 2026"}, {"KOTA", "Jakarta, "},
    {"PANJAR", "0"}, {"RATE", "16,250.00"}, {"CROSS", "------------------------------"}, {"STAFF", "Andi Wijaya"},
    {"POSISI", "Direktur"}, {"PPN", "137.5"}, {"NoKMK", "KMK-12/2026"}, {"TglKMK", "01-06-2026"},
    {"DPP", "1250"}, {"PCTPPN", "11"}};

// Takes the map by value, so the shared constant stays as it is and the changed copy is returned.
// Calls can be nested to change several entries; an unknown name is added, a known one replaced.
// kBondedParams is built from kInvoiceParams at start-up and has to stay below it.
std::map<QString, QString> with(std::map<QString, QString> params, const QString& name, const QString& value)
{
    params[name] = value;
    return params;
}

// The bonded-zone invoice: its VAT not collected, the amount due is the amount itself.
const std::map<QString, QString> kBondedParams =
    with(with(kInvoiceParams, "KETPPN", "PPN TIDAK DIPUNGUT SESUAI PP PENIMBUNAN TEMPAT BERIKAT"), "TAGIHAN", "1250");

// Emptied between the cases, so each case prints only its own document.
const char* const kDocumentTables[] = {
    "Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges", "Inv_Order_Request",
    "Inv_Order_Request_Detail", "Inv_Pembelian", "Inv_Pembelian_Detail", "Inv_Pembelian_Charges", "Inv_Adjust",
    "Inv_Adjust_Detail", "Inv_AP", "Inv_AP_Detail", "Inv_BP", "Inv_AR", "Inv_Penjualan", "Inv_Sales", "Inv_Piutang_Edar",
    "Inv_Piutang_Edar_Detail", "Inv_TT_Cust", "Inv_TT_Cust_Detail", "Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail",
    "Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail",
    "Inv_Quotation", "Inv_Quotation_Detail", "Inv_Penjualan_Detail", "Inv_Cabut_DO", "Inv_Penjualan_Charges", "Inv_AR_Detail"};

// Every template a member of the print data feeds is shipped and loads.
TEST(Templates, EveryTemplateIsShipped)
{
    // A hand-kept list: a template added to the program is covered only once its name stands here.
    // The test needs no database, so it is a plain TEST and not part of the fixture.
    const char* const names[] = {
        "Surat_Jalan", "Surat_Jalan2", "Faktur", "OrderJual", "OrderJual2", "OrderJualHarga", "OrderJualHarga2", "Proforma", "ProformaFull", "Quotation", "ReturJual",
        "ReturSTD", "CabutDO", "PackingList", "ScopeDel", "OrderBeli", "OrderBeliReq", "Beli", "BeliFull", "ReturBeli",
        "Adjust", "Garansi", "Mutasi", "Mutasi_Full", "MutasiInsurance", "NotaCredit", "NotaDebet", "NotaHutang",
        "Tanda_Terima", "Tanda_Terima2", "TTCust", "TTCust_Full", "Validasi", "Validasi_AP", "Faktur2", "FakturF1",
        "FakturF2", "FakturHF1", "FakturHF2", "Faktur_2025", "Faktur2_2025", "Kwitansi", "Kwitansi2", "FakturPSTR",
        "FakturPSTR_P", "FakturPSTR_USD", "FakturPSTR_USD_P"};
    for (const char* n : names) {
        const QString path = reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".rpt");
        // Checked apart from loading, so the message tells a file that is absent from one that is
        // there but cannot be read. An absent file ends the test; a file that does not load lets
        // the loop go on.
        ASSERT_TRUE(QFile::exists(path)) << n;
        EXPECT_TRUE(reporttest::reportFromFile(path)) << n;
    }
}

TEST_P(TemplateRender, DocumentTemplates)
{
    // The fields follow RenderCase: template, open, parameters, shown, hidden. Several templates
    // come twice to cover a switch or a second source. OrderBeli prints prices with Type 1 and
    // must hide them with 0, and Faktur shows "PPN 11 % 132.00" for a delivery but "PPN 137.50"
    // without a percent sign for an invoice.
    const RenderCase cases[] = {
        {"OrderBeli", purchaseOrder, with(kOrderParams, "Type", "1"),
         {"OP-0001", "Baut M10", "Ongkos 6100", "PT Contoh Dagang", "ADMIN", "Delapan Ribu Empat Ratus", "Bu Rina",
          "30 hari", "8,500.00"},
         {}},
        {"OrderBeli", purchaseOrder, with(kOrderParams, "Type", "0"),
         {"OP-0001", "Mur M10", "PT Contoh Dagang"},
         {"8,500.00", "1,000.00", "Harga"}},
        {"OrderBeliReq", purchaseRequest, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"PR-0001", "Baut M10", "untuk proyek", "PT Contoh Dagang", "ADMIN", "Total Qty 7"}, {}},
        {"Beli", receipt, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Lima Ribu Lima Ratus"}},
         {"PB-0001", "Baut M10", "Ongkos Kirim", "CV Sumber Baut", "PT Contoh Dagang", "Lima Ribu Lima Ratus", "5,500.00"}, {}},
        {"BeliFull", receipt, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"Type", "0"}},
         {"PB-0001", "Baut M10", "ADMIN"}, {"5,500.00", "1,250.00"}},
        {"ReturBeli", purchaseReturn, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Dua Ribu Lima Ratus"}},
         {"RB-0001", "Baut M10", "CV Sumber Baut", "Dua Ribu Lima Ratus", "2,500.00"}, {}},
        {"Adjust", stockDocument("A"), {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"AJ-0001", "Baut M10", "Gudang Pusat", "PT Contoh Dagang", "ADMIN", "300.00"}, {}},
        {"Garansi", stockDocument("R"), {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"Type", "0"}},
         {"AJ-0001", "Baut M10", "Gudang Pusat"}, {"300.00"}},
        {"Mutasi", transfer, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"MT-0001", "Baut M10", "Gudang Pusat", "Gudang Cabang", "Total Qty 6"}, {}},
        {"Mutasi_Full", transfer, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"Keterangan", "antar gudang"}},
         {"MT-0001", "Baut M10", "Gudang Cabang", "antar gudang", "Total Qty 6"}, {}},
        {"MutasiInsurance", transfer, {{"PT", "PT Contoh Dagang"}, {"TERBILANG", "Sembilan Ratus"}},
         {"MT-0001", "PT Asuransi Aman", "Baut M10", "Sembilan Ratus", "900.00"}, {}},
        {"ReturSTD", debitNoteTax,
         {{"NORETUR", "RT-0007"}, {"NOPAJAK", "010.000-26.00000009"}, {"TGLPAJAK", "02-03-2026"},
          {"NAMAPKP", "CV Sumber Baut"}, {"NPWPPKP", "01.111.222.3-444.000   NPPKP : 01.111"}, {"NAMAPBKP", "PT Contoh Dagang"},
          {"TANGGAL", "10 Maret 2026"}, {"PEMBELI", "PT Contoh Dagang"}, {"PPN", "275"}, {"RATE", "1"}},
         {"ND-0001", "P1", "Baut M10", "PCS", "2,500.00", "100.00", "RT-0007", "010.000-26.00000009", "CV Sumber Baut",
          "01.111.222.3-444.000", "PT Contoh Dagang", "10 Maret 2026", "PPN yang diminta kembali 275.00"},
         {}},
        // The tax return note of a free credit note: one line from the note, the parameters its list sets.
        {"ReturSTD", note("Inv_AR", "R", "2", [](clsReport& r) { r.OpenPajakReturJual(QStringLiteral("2")); }),
         {{"NORETUR", "010.000-26.00000011"}, {"NOPAJAK", "010.000-26.00000003"}, {"NAMAPKP", "PT Contoh Dagang"},
          {"ALAMATPKP", "Jl. Gatot Subroto 9"}, {"NPWPPKP", "02.222.333.4-555.000   NPPKP : 02.222"}, {"TGLPKP", "01-01-2020"},
          {"NAMAPBKP", "PT Pelanggan Setia"}, {"ALAMATPBKP", "Jl. Sudirman 2"}, {"NPWPPBKP", "03.333.444.5-666.000   NPPKP : 03.333"},
          {"TGLPAJAK", "05-03-2026"}, {"TANGGAL", "01 April 2026"}, {"PEMBELI", "PT Pelanggan Setia"}, {"PPN", "137.5"},
          {"RATE", "1"}},
         {"NK-0001", "010.000-26.00000011", "010.000-26.00000003", "05-03-2026", "PT Contoh Dagang", "Jl. Gatot Subroto 9",
          "02.222.333.4-555.000", "01-01-2020", "PT Pelanggan Setia", "Jl. Sudirman 2", "03.333.444.5-666.000", "01 April 2026",
          "PPN yang diminta kembali 137.50"},
         {"(Rupiah)"}},
        // A dollar note states the rupiah VAT it claims back, at the rate it stands on.
        {"ReturSTD", note("Inv_AR", "R", "2", [](clsReport& r) { r.OpenPajakReturJual(QStringLiteral("2")); }),
         {{"NORETUR", "010.000-26.00000011"}, {"NOPAJAK", "010.000-26.00000003"}, {"NAMAPKP", "PT Contoh Dagang"},
          {"TANGGAL", "01 April 2026"}, {"PEMBELI", "PT Pelanggan Setia"}, {"PPN", "38.39"}, {"RATE", "16310"}, {"PPNIDR", "626069"}},
         {"PPN yang diminta kembali 38.39", "Kurs pajak 16,310.00", "PPN yang diminta kembali (Rupiah) 626,069", "01 April 2026"},
         {}},
        {"NotaCredit", note("Inv_AR", "R", "", [](clsReport& r) { r.OpenNCredit(); }), kNoteParams,
         {"NK-0001", "01-04-2026", "PT Pelanggan Setia", "Jl. Sudirman 2 Jakarta", "IDR 1,250,000.00", "Satu Juta Dua Ratus",
          "potongan harga", "ADMIN"}, {}},
        {"NotaCredit", note("Inv_Penjualan", "R", "1", [](clsReport& r) { r.OpenNCredit(clsReport::NoteTable::Documents); }),
         kNoteParams, {"NK-0001", "01-04-2026", "IDR 1,250,000.00"}, {}},
        {"NotaDebet", note("Inv_AP", "R", "", [](clsReport& r) { r.OpenNDebit(); }), kNoteParams,
         {"NK-0001", "CV Sumber Baut", "IDR 1,250,000.00", "Satu Juta Dua Ratus"}, {}},
        {"NotaDebet", note("Inv_Pembelian", "R", "1", [](clsReport& r) { r.OpenNDebit(clsReport::NoteTable::Documents); }),
         kNoteParams, {"NK-0001", "CV Sumber Baut", "IDR 1,250,000.00"}, {}},
        {"NotaHutang", note("Inv_AP", "B", "", [](clsReport& r) { r.OpenNHutang(); }), kNoteParams,
         {"NK-0001", "CV Sumber Baut", "IDR 1,250,000.00", "Satu Juta Dua Ratus", "ADMIN"}, {}},
        {"Tanda_Terima", handOver, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"TT-0001", "Budi Santoso", "FJ-0007", "PT Pelanggan Setia", "1,500,000.00", "ADMIN"}, {}},
        {"Tanda_Terima2", handOver, {{"PT", "PT Contoh Dagang"}},
         {"TT-0001", "Budi Santoso", "FJ-0007", "1,500,000.00"}, {}},
        {"TTCust", customerReceipt, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"TC-0001", "PT Pelanggan Setia", "FJ-0008", "SJ-0008", "2,750,000.00", "Jumlah faktur: 1 (Satu) lembar"}, {}},
        {"TTCust", customerReceipt, {{"PT", "PT Contoh Dagang"}, {"Kota", "Surabaya"}, {"Operator", "KASIR"}},
         {"TC-0001", "Surabaya", "( KASIR )"}, {}},
        {"TTCust_Full", customerReceipt, {{"PT", "PT Contoh Dagang"}, {"Keterangan", "harap diproses"}},
         {"TC-0001", "Pak Ali", "FJ-0008", "2,750,000.00", "harap diproses"}, {}},
        {"TTCust_Full", customerReceipt, {{"PT", "PT Contoh Dagang"}, {"Kota", "Surabaya"}, {"Operator", "KASIR"}},
         {"TC-0001", "Surabaya", "KASIR"}, {}},
        {"Validasi", validation(false), {{"PT", "PT Contoh Dagang"}, {"TERBILANG", "Satu Juta Seratus Sepuluh Ribu"}},
         {"VA-0001", "Mitra Usaha", "FK-0009", "pelunasan", "1,110,000.00", "Satu Juta Seratus Sepuluh Ribu"}, {}},
        {"Validasi_AP", validation(true), {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"VA-0001", "Mitra Usaha", "FK-0009", "1,110,000.00", "ADMIN"}, {}},
        {"OrderJual", [](clsReport& r) { salesOrder(r, false); }, kSalesParams,
         {"SO-0001", "PT Pelanggan Setia[C1]", "Baut M10", "Gudang A", "Total Qty 5", "ADMIN"}, {"10,000.00"}},
        {"OrderJual2", [](clsReport& r) { salesOrder(r, false); }, kSalesParams,
         {"SO-0001", "Bu Sari", "Baut M10", "Total Qty 5"}, {"10,000.00"}},
        {"OrderJualHarga", [](clsReport& r) { salesOrder(r, false); }, kPricedOrderParams,
         // Quantity x price less the line's discount is its amount.
         {"SO-0001", "Baut M10", "5 PCS 2,200.00 1,000.00 10,000.00", "Sepuluh Ribu Rupiah", "PPN 11 % 1,100.00", "Total 11,100.00"}, {}},
        {"OrderJualHarga2", [](clsReport& r) { salesOrder(r, false); }, with(kSalesParams, "Type", "0"),
         {"SO-0001", "Baut M10"}, {"10,000.00", "2,200.00", "1,000.00", "Disc"}},
        {"Proforma", [](clsReport& r) { salesOrder(r, true); }, kProformaParams,
         {"PI-0001", "PT Pelanggan Setia", "Gudang Pelanggan", "Baut M10", "10,000.00", "PPN 11 % 1,100.00", "Total 11,100.00"}, {"[C1]"}},
        {"ProformaFull", [](clsReport& r) { salesOrder(r, true); }, kProformaParams,
         {"PI-0001", "02-05-2026", "Baut M10", "10,000.00", "Sebelas Ribu Seratus Rupiah", "PPN 11 % 1,100.00", "Total 11,100.00"}, {}},
        {"Quotation", quotation, kSalesParams,
         {"QT-0001", "PT Pelanggan Setia", "Mur M10", "1 minggu", "1,200.00", "ADMIN"}, {}},
        {"ReturJual", salesReturn, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Empat Ribu Rupiah"}},
         {"RJ-0001", "FJ-0001", "PT Pelanggan Setia", "Baut M10", "B-77", "4,000.00", "Empat Ribu Rupiah"}, {}},
        {"Surat_Jalan", delivery, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}},
         {"SJ-0001", "PT Pelanggan Setia", "Proyek Cikarang", "Baut M10", "B-88", "Total Qty 12", "ADMIN"}, {}},
        {"Surat_Jalan2", delivery, {{"PT", "PT Contoh Dagang"}, {"Keterangan", "hati-hati"}},
         {"SJ-0001", "Baut M10", "Total Qty 12", "hati-hati"}, {}},
        {"Faktur", delivery, {{"PT", "PT Contoh Dagang"}, {"TERBILANG", "Seribu Dua Ratus Rupiah"}, {"PPN", "11"}, {"NILAIPPN", "132"}, {"TOTAL", "1332"}},
         {"SJ-0001", "PT Pelanggan Setia", "Baut M10", "1,200.00", "Seribu Dua Ratus Rupiah", "PPN 11 % 132.00"}, {}},
        {"CabutDO", releaseNote, {{"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}}, {"CD-0001", "FJ-0005", "Mur M10", "Tiga", "PT Pelanggan Setia"}, {}},
        {"Faktur", invoicePrint("1"), kInvoiceParams,
         {"FK-0001", "PT Pelanggan Setia", "Baut M10", "Ongkos Kirim", "1,250.00", "Seribu Tiga Ratus", "PPN 137.50"}, {"%"}},
        {"Faktur2", invoicePrint("1"), kInvoiceParams,
         {"FK-0001", "PT Pelanggan Setia", "Jl. Sudirman 2", "Baut M10", "Ongkos Kirim", "5.00%", "1,200.00", "1,250.00",
          "Seribu Tiga Ratus Delapan puluh Tujuh", "PO-778", "137.5", "Surat Jalan SJ-0002", "10-07-2026", "BCA 123-456"},
         {"KETPPN", "TIDAK DIPUNGUT"}},
        {"Faktur_2025", invoicePrint("1"), kInvoiceParams,
         {"FK-0001", "PT Pelanggan Setia", "Jl. Sudirman 2", "Baut M10", "Ongkos Kirim", "5.00%", "1,200.00", "1,250.00",
          "Seribu Tiga Ratus Delapan puluh Tujuh", "PO-778", "137.5", "Surat Jalan SJ-0002", "10-07-2026", "BCA 123-456"},
         {"KETPPN", "TIDAK DIPUNGUT"}},
        {"Faktur2_2025", invoicePrint("1"), kInvoiceParams,
         {"FK-0001", "PT Pelanggan Setia", "Jl. Sudirman 2", "Baut M10", "Ongkos Kirim", "5.00%", "1,200.00", "1,250.00",
          "Seribu Tiga Ratus Delapan puluh Tujuh", "PO-778", "137.5", "Surat Jalan SJ-0002", "10-07-2026", "BCA 123-456"},
         {"KETPPN", "TIDAK DIPUNGUT"}},
        {"FakturHF1", invoicePrint("1"), kBondedParams,
         {"FK-0001", "Baut M10", "Ongkos Kirim", "1,250.00", "Seribu Tiga Ratus", "TIDAK DIPUNGUT", "PT Contoh Dagang"}, {}},
        {"FakturF1", invoicePrint("1"), kBondedParams,
         {"FK-0001", "Baut M10", "Ongkos Kirim", "1,250.00", "Seribu Tiga Ratus", "TIDAK DIPUNGUT", "PT Contoh Dagang"}, {}},
        {"FakturHF2", invoicePrint("1"), kBondedParams,
         {"FK-0001", "Baut M10", "Ongkos Kirim", "1,250.00", "Seribu Tiga Ratus", "TIDAK DIPUNGUT", "PT Contoh Dagang"}, {}},
        {"FakturF2", invoicePrint("1"), kBondedParams,
         {"FK-0001", "Baut M10", "Ongkos Kirim", "1,250.00", "Seribu Tiga Ratus", "TIDAK DIPUNGUT", "PT Contoh Dagang"}, {}},
        {"Faktur2_2025", invoicePrint("2"), with(with(with(kInvoiceParams, "TOTAL", "750000"), "PPN", "82500"), "TAGIHAN", "832500"), {"FK-0001", "Uang muka proyek", "750,000.00", "0%"}, {"Baut M10"}},
        {"Kwitansi", invoicePrint("1"), kReceiptParams,
         {"KWITANSI", "FK-0001", "PT Pelanggan Setia", "# IDR 1,387.50 #", "Seribu Tiga Ratus Delapan puluh Tujuh",
          "Faktur : FK-0001", "Jakarta, 10 Juni 2026", "PT Contoh Dagang"}, {"Baut M10"}},
        {"Kwitansi2", invoicePrint("1"), kReceiptParams,
         {"KWITANSI", "FK-0001", "PT Pelanggan Setia", "# IDR 1,387.50 #", "Baut M10", "Ongkos Kirim", "1,250.00"}, {}},
        {"FakturPSTR", taxInvoicePrint("1", "IDR"), kTaxInvoiceParams,
         {"FK-0001", "010.000-26.00000001", "PT Contoh Dagang", "02.333.444.5-666.000", "Baut M10", "Ongkos Kirim",
          "1,250.00", "137.5", "Jakarta, 10 Juni 2026", "Andi Wijaya", "(IDR)", "------------------------------"},
         {"KMK-12/2026"}},
        {"FakturPSTR_P", taxInvoicePrint("3", "IDR"), with(with(kTaxInvoiceParams, "DPP", "750000"), "PPN", "82500"),
         {"FK-0001", "UANG MUKA", "Uang muka proyek", "750,000.00", "82,500.00", "Andi Wijaya"}, {"Baut M10"}},
        {"FakturPSTR_USD", taxInvoicePrint("1", "USD"), kTaxInvoiceParams,
         {"FK-0001", "(USD)", "Baut M10", "1,250.00", "16,250.00", "KMK-12/2026", "01-06-2026", "Direktur"}, {}},
        {"FakturPSTR_USD_P", taxInvoicePrint("3", "USD"), with(with(kTaxInvoiceParams, "DPP", "750000"), "PPN", "82500"),
         {"FK-0001", "UANG MUKA", "(USD)", "Uang muka proyek", "750,000.00", "16,250.00", "KMK-12/2026"}, {}},
    };
    for (const RenderCase& c : cases) {
        render(c);
        // Numbers such as AJ-0001, NK-0001 and FK-0001 return in many cases, so their rows must be
        // gone before the next one inserts them again. The master data of SetUp is not in the
        // list, apart from Inv_BP, whose partners the cases insert themselves.
        for (const char* t : kDocumentTables)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

// A tax invoice of many lines: every page after the first names the invoice above its columns (the shared page
// reader fails a page that does not), in both currencies.
TEST_P(TemplateRender, ATaxInvoiceOfManyLinesNamesItselfOnEveryPage)
{
    for (const char* currency : {"IDR", "USD"}) {
        SCOPED_TRACE(currency);
        clsReport rpt;
        // Builds the open function and calls it at once, which stores the invoice and opens its
        // print data.
        taxInvoicePrint(QStringLiteral("1"), QLatin1String(currency))(rpt);
        const db::Recordset* one = rpt.DataSource(0);
        ASSERT_TRUE(one && one->isOpen() && one->RecordCount() > 0) << sErrMsg.toStdString();
        // Names and types are copied from the real record set, so the enlarged one below has the
        // layout that the member delivers, even if columns are added later.
        reporttest::Columns cols;
        for (int c = 0; c < one->fieldCount(); ++c)
            cols.emplace_back(one->fieldName(c), one->fieldType(c));
        std::vector<QVariantList> rows;
        // Repeats the first row 70 times instead of storing 70 lines. The number only has to be
        // large enough to fill more than one page, which is asserted further down.
        for (int i = 0; i < 70; ++i) {
            QVariantList row;
            for (int c = 0; c < one->fieldCount(); ++c)
                row << one->valueAt(0, c);
            rows.push_back(row);
        }
        // Owns the enlarged rows. The template gets a bare pointer to them, so many has to live
        // until the pages are rendered.
        auto many = reporttest::makeRecordset(cols, rows);
        auto r = reporttest::reportFromFile(reporttest::reportsDir()
                                            + (QLatin1String(currency) == QLatin1String("IDR") ? QStringLiteral("/FakturPSTR.rpt")
                                                                                              : QStringLiteral("/FakturPSTR_USD.rpt")));
        ASSERT_TRUE(r);
        // Seventy lines of the first one's amount: the base and VAT the print passes for them.
        const double base = 70 * one->valueAt(0, one->fieldIndex(QStringLiteral("Amount"))).toDouble();
        for (const auto& [name, value] : with(with(with(kTaxInvoiceParams, "DPP", QString::number(base)), "PPN", QString::number(base * 0.11)),
                                              "DISC", "0"))
            r->setParameter(name, value);
        r->setDataSource(many.get());
        const QStringList pages = reporttest::renderPages(*r);
        // Needed before the next check: with a single page, the last page would be the first one,
        // which carries no continuation mark.
        ASSERT_GT(pages.size(), 1);
        EXPECT_TRUE(pages.last().contains(QStringLiteral("(lanjutan)"))) << pages.last().toStdString();
        // Closed only now, because one points to a set of rpt and is read until the base has been
        // worked out.
        rpt.CloseData();
        // The second currency stores the same invoice number and delivery again, so the first must
        // be cleared away.
        for (const char* t : kDocumentTables)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

}  // namespace

// Instantiates the TEST_P cases of the fixture. The plain TEST cases in this file do not depend on
// it.
ERP_DB_TEST_SUITE(TemplateRender);

// The stock card with values as its reader takes it: a warehouse closing at 4 units worth 8,000,000.00 shows
// both figures apart in its summary rows, never run together as one number.
TEST(StockCardWithValues, TheSummaryRowsKeepQuantityAndValueApart)
{
    using T = db::FieldType;
    // Written out by hand, so the test needs no database. Each quantity is followed by its value,
    // four pairs in all: opening, in, out and closing. The rows below have to keep this order, as
    // they are matched by position.
    const reporttest::Columns cols{{"stockid", T::Text},   {"stockname", T::Text}, {"unit", T::Text},     {"merek_desc", T::Text},
                                   {"gudang_id", T::Text}, {"gudang_desc", T::Text}, {"lonama", T::Text}, {"tgl", T::Date},
                                   {"Tipe", T::Text},      {"nofaktur", T::Text},  {"QtyAwal", T::Number}, {"saldoawal", T::Number},
                                   {"QtyIn", T::Number},   {"saldoin", T::Number}, {"QtyOut", T::Number}, {"saldoout", T::Number},
                                   {"QtyAkhir", T::Number}, {"SaldoAkhir", T::Number}};
    // The closing pair of a row is its own contribution and not a running balance: the second row
    // holds 1 and 2,000,000, not 4 and 8,000,000. The summary has to add them up, 3 + 1 = 4 and
    // 6,000,000 + 2,000,000 = 8,000,000.
    auto rows = reporttest::makeRecordset(
        cols, {{"P1", "Pompa Air", "PCS", "Merek Satu", "G1", "Gudang Pusat", "Kantor", QDate(2026, 3, 1), "A", "Saldo Awal", 3.0,
                6000000.0, 0.0, 0.0, 0.0, 0.0, 3.0, 6000000.0},
               {"P1", "Pompa Air", "PCS", "Merek Satu", "G1", "Gudang Pusat", "Kantor", QDate(2026, 3, 5), "B", "PB-0001", 0.0, 0.0,
                1.0, 2000000.0, 0.0, 0.0, 1.0, 2000000.0}});
    auto r = reporttest::reportFromFile(reporttest::reportsDir() + QStringLiteral("/StockFIFO.rpt"));
    ASSERT_TRUE(r);
    // Only a pointer is passed, so rows must stay alive until renderPages has returned.
    r->setDataSource(rows.get());
    const QStringList pages = reporttest::renderPages(*r);
    ASSERT_EQ(pages.size(), 1);
    const QString text = reporttest::lines(pages[0]).join(QLatin1Char('\n'));
    // The four pairs in column order: opening 3, in 1, out 0, closing 4, each followed by its
    // value. Matching the whole line also proves that the figures belong to warehouse G1.
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo Akhir G1 3 6,000,000.00 1 2,000,000.00 0 0.00 4 8,000,000.00"))) << text.toStdString();
    // This is how the closing 4 and 8,000,000.00 would read with no gap between them.
    EXPECT_FALSE(text.contains(QStringLiteral("48,000,000.00"))) << text.toStdString();
    EXPECT_EQ(reporttest::unreadable(text), QStringList{}) << text.toStdString();
}
