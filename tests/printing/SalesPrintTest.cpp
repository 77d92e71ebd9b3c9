// Print data of sales orders, proformas, quotations, sales returns, tax return notes of credit notes and
// release notes of held goods.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

#include <functional>

using namespace printtest;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every test starts with customer C1, seller S1 and products P1 and P2, and adds its own documents
// through the helpers below. Each document is opened through run, which leads every check to
// record set 0 of the one report.
class SalesPrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        // The customer has a second row here, with the address the quotation test expects. Its
        // city stays Jakarta even when that test changes the city in Inv_Customer.
        insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("C1")}, {"BP_Name", QStringLiteral("PT Pelanggan Setia")},
                                          {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi")}, {"Email", QStringLiteral("budi@contoh.id")}});
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
    }
    // One row serves two documents: the order prints under its own number, the proforma under
    // PINo, which is the order number with PI- in front.
    void addSalesOrder(const QString& no)
    {
        insert(QStringLiteral("Inv_Order_Penjualan"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Tgl_Order", QDate(2026, 5, 1)},
                {"Customer_Id", QStringLiteral("C1")}, {"Sales_Id", QStringLiteral("S1")}, {"Currency_Id", QStringLiteral("IDR")},
                {"SendTo", QStringLiteral("Gudang Pelanggan")}, {"PIC", QStringLiteral("Bu Sari")},
                {"PINo", QStringLiteral("PI-") + no}, {"PIDate", QDate(2026, 5, 2)}});
    }
    // The amount is the quantity times the fixed price of 10. The warehouse in GudKet comes back
    // in the keterangan column of the print data.
    void addSalesOrderLine(const QString& no, int seq, const QString& stock, double qty)
    {
        insert(QStringLiteral("Inv_Order_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Seq_No", seq}, {"StockId", stock},
                {"Unit", QStringLiteral("PCS")}, {"Qty", qty}, {"Harga", 10.0}, {"Amount", qty * 10}, {"GudKet", QStringLiteral("G1")}});
    }
    // The number column is SeqNo here but Seq_No in the goods lines; the two tables do not share
    // the spelling.
    void addSalesOrderCharge(const QString& no, int seq)
    {
        insert(QStringLiteral("Inv_Order_Penjualan_Charges"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"SeqNo", seq}, {"AccId", QStringLiteral("7100")},
                {"Description", QStringLiteral("Ongkos Kirim")}, {"Qty", 1.0}, {"Harga", 50.0}, {"Amount", 50.0}});
    }
    // sendTo may hold several lines; the quotation can take the customer's name from the first and
    // the address from what follows.
    void addQuotation(const QString& no, const QString& sendTo)
    {
        insert(QStringLiteral("Inv_Quotation"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Tgl_Order", QDate(2026, 5, 3)},
                                                 {"Customer_Id", QStringLiteral("C1")}, {"Sales_Id", QStringLiteral("S1")},
                                                 {"Currency_Id", QStringLiteral("IDR")}, {"SendTo", sendTo}});
    }
    // The amount of 210 is 2 * (100 + 5), price plus Ongkir for each piece. Without an alias the
    // product's own name is printed.
    void addQuotationLine(const QString& no, int seq, const QString& stock, const QString& alias = QString())
    {
        insert(QStringLiteral("Inv_Quotation_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Seq_No", seq}, {"StockId", stock}, {"Qty", 2.0},
                {"Harga", 100.0}, {"Ongkir", 5.0}, {"Amount", 210.0}, {"Unit", QStringLiteral("PCS")}, {"PctDisc", 5.0},
                {"StockAlias", alias}, {"IsStock", 1}, {"DevDate", QStringLiteral("2 minggu")}});
    }
    // The same table holds sales and returns, told apart by tipe: the tests use S for a sale and R
    // for a return. Without a loid the row belongs to the login location.
    void addSale(const QString& tipe, const QString& no, const QString& loid = QString())
    {
        insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", loid.isEmpty() ? sLOID : loid}, {"Tipe", tipe},
                                                 {"NoFaktur", no}, {"TglFaktur", QDate(2026, 5, 4)},
                                                 {"Cust_Id", QStringLiteral("C1")}, {"Sales_Id", QStringLiteral("S1")},
                                                 {"Currency_Id", QStringLiteral("IDR")}, {"IsARModul", QStringLiteral("0")}});
    }
    // fakturJual names the sale that a returned line came from. The discounts are fixed and
    // differ, Global_Disc 1 and JlhDisc 2, so a test can tell which of them ended up in a column.
    // A null alias is stored as empty text.
    void addSaleLine(const QString& tipe, const QString& no, int seq, const QString& stock, double qty,
                     const QString& fakturJual = QString(), const QString& alias = QString())
    {
        insert(QStringLiteral("Inv_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", tipe}, {"NoFaktur", no}, {"Seq_No", seq}, {"StockId", stock},
                {"Unit", QStringLiteral("PCS")}, {"WareHouseId", QStringLiteral("G1")}, {"Qty", qty}, {"Harga", 10.0},
                {"Amount", qty * 10}, {"Global_Disc", 1.0}, {"JlhDisc", 2.0}, {"StockAlias", alias.isNull() ? QStringLiteral("") : alias},
                {"FakturJual", fakturJual}});
    }
    // The open call comes in as a function so that the number is always set before it runs. The
    // check is an EXPECT because gtest's ASSERT macros work only in functions returning void;
    // after a failure the test therefore goes on with a closed record set.
    db::Recordset& run(const std::function<void()>& open, const QString& no)
    {
        rpt.setFaktur(no);
        open();
        EXPECT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        return *rpt.DataSource(0);
    }
    clsReport rpt;
};

// The empty entry at index 5 is the unnamed contact column. The proforma test copies this list and
// replaces entries 0, 1 and 5, so a column added before them shifts those places too.
const QStringList kOrderJual = {"order_no", "Tgl_Order", "cust_name", "Address", "City", "", "SalesName", "StockId",
                                "StockName", "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga",
                                "Amount", "Unit", "Terbilang", "BOP", "strdisc", "invNo", "gdg1", "gdg2", "sales_id",
                                "keterangan", "BatchNo", "ExpDate", "Currency_Id", "seq_no", "Disc"};

TEST_P(SalesPrint, SalesOrderAndProforma)
{
    addSalesOrder(QStringLiteral("SO-1"));
    // Eleven lines in shuffled order, enough to tell number order from text order.
    for (int seq : {11, 2, 10, 1, 3, 4, 5, 6, 7, 8, 9})
        addSalesOrderLine(QStringLiteral("SO-1"), seq, QStringLiteral("P1"), seq);
    addSalesOrderCharge(QStringLiteral("SO-1"), 2);
    addSalesOrderCharge(QStringLiteral("SO-1"), 1);
    db::Recordset& order = run([this] { rpt.OpenOrderJual(); }, QStringLiteral("SO-1"));
    expectColumns(order, kOrderJual);
    // Goods lines carry the prefix a and charges b. Sorted as text, a10 and a11 would come right
    // after a1.
    EXPECT_EQ(columnTexts(order, "seq_no"), (QStringList{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10",
                                                         "a11", "b1", "b2"}));
    // The order prints the customer's id in brackets after the name; the proforma further down
    // prints the name alone.
    EXPECT_EQ(columnTexts(order, "cust_name").first(), QStringLiteral("PT Pelanggan Setia[C1]"));
    // The contact person comes first and the delivery place on the next line. The proforma has
    // only the delivery place in this column.
    EXPECT_EQ(columnTexts(order, 5).first(), QStringLiteral("Bu Sari\r\nGudang Pelanggan"));
    EXPECT_EQ(columnTexts(order, "keterangan").first(), QStringLiteral("G1"));
    EXPECT_EQ(columnTexts(order, "keterangan").last(), QString());
    EXPECT_EQ(columnTexts(order, "StockName").last(), QStringLiteral("Ongkos Kirim"));
    // A charge row has no currency of its own and shows empty text, while its expiry date is null.
    EXPECT_EQ(columnTexts(order, "Currency_Id").last(), QString());
    EXPECT_EQ(columnTexts(order, "ExpDate").last(), QStringLiteral("<null>"));
    EXPECT_EQ(columnTexts(order, "SalesName").first(), QStringLiteral("Budi"));

    // This opens record set 0 again, the one the order reference above stands for, so all checks
    // on the order have to come before it.
    db::Recordset& pi = run([this] { rpt.OpenProformaInvoice(); }, QStringLiteral("SO-1"));
    QStringList proforma = kOrderJual;
    proforma[0] = "PINo";
    proforma[1] = "Pidate";
    proforma[5] = "SendTo";
    expectColumns(pi, proforma);
    EXPECT_EQ(columnTexts(pi, "PINo").first(), QStringLiteral("PI-SO-1"));
    EXPECT_EQ(columnTexts(pi, "cust_name").first(), QStringLiteral("PT Pelanggan Setia"));
    EXPECT_EQ(columnTexts(pi, "SendTo").first(), QStringLiteral("Gudang Pelanggan"));
}

// The flag of OpenQuotation chooses where the customer's name and address come from: false takes
// them from the ship-to text, true from the customer's own data. The test opens the same quotation
// both ways.
TEST_P(SalesPrint, QuotationCustomerFromMasterOrShipTo)
{
    addQuotation(QStringLiteral("QT-1"), QStringLiteral("PT Penerima") + kCrLf + QStringLiteral("Jl. Tujuan 9"));
    addQuotationLine(QStringLiteral("QT-1"), 2, QStringLiteral("P1"), QStringLiteral("Baut khusus"));
    addQuotationLine(QStringLiteral("QT-1"), 1, QStringLiteral("GONE"));
    addQuotationLine(QStringLiteral("QT-1"), 10, QStringLiteral("P2"));
    // The quantity of 3 is chosen to differ from 1, because the charge's quantity in words does
    // not follow it.
    insert(QStringLiteral("Inv_Quotation_Charges"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("QT-1")},
                                                     {"AccId", QStringLiteral("7100")}, {"Description", QStringLiteral("Ongkir")},
                                                     {"Qty", 3.0}, {"Harga", 1.0}, {"Amount", 3.0}});
    db::Recordset& byShipTo = run([this] { rpt.OpenQuotation(false); }, QStringLiteral("QT-1"));
    expectColumns(byShipTo, {"Order_No", "Tgl_Order", "Cust_Name", "Address", "kota", "SendTo", "SalesName", "StockId", "",
                             "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "amount", "Unit",
                             "Terbilang", "", "strDisc", "", "", "", "", "keterangan", "devdate", "", "Currency_id", "", "",
                             "Email", "seq_no"});
    // The line whose product is gone is left out; lines by number, then the charge.
    EXPECT_EQ(columnTexts(byShipTo, "StockId"), (QStringList{"P1", "P2", "7100"}));
    // The first name is the line's alias, the second the product's own name because that line has
    // no alias, the third the description of the charge.
    EXPECT_EQ(columnTexts(byShipTo, 8), (QStringList{"Baut khusus", "Mur M10", "Ongkir"}));
    // The ship-to text is cut at the line feed only, so the carriage return before it stays at the
    // end of the name. The address starts cleanly after the line feed.
    EXPECT_EQ(columnTexts(byShipTo, "Cust_Name").first(), QStringLiteral("PT Penerima\r"));
    EXPECT_EQ(columnTexts(byShipTo, "Address").first(), QStringLiteral("Jl. Tujuan 9"));
    EXPECT_EQ(columnTexts(byShipTo, "kota").first(), QString());
    // The printed price of a goods line includes Ongkir, 100 + 5 = 105. The charge prints its own
    // price of 1.
    EXPECT_EQ(columnTexts(byShipTo, "Harga"), (QStringList{"105.00", "105.00", "1.00"}));
    // Goods lines spell their quantity of 2. The charge reads "Satu " although its row holds 3.
    EXPECT_EQ(columnTexts(byShipTo, "Qty_Ter"), (QStringList{"Dua ", "Dua ", "Satu "}));
    EXPECT_EQ(columnTexts(byShipTo, "strDisc"), (QStringList{"5.00%", "5.00%", "0.00%"}));
    EXPECT_EQ(columnTexts(byShipTo, 19), (QStringList{"Y", "Y", "Y"}));
    // The charge row leaves the seller's name empty but still carries the seller's e-mail address,
    // as the next check shows.
    EXPECT_EQ(columnTexts(byShipTo, "SalesName"), (QStringList{"Budi", "Budi", ""}));
    EXPECT_EQ(columnTexts(byShipTo, "Email").last(), QStringLiteral("budi@contoh.id"));

    struct Case {
        QString city, kota;
    };
    // An empty city drops out with its line break. As Inv_BP still says Jakarta in the first case,
    // the result also shows that the city is read from Inv_Customer.
    const Case cases[] = {{"", "Telp :021-1" + kCrLf + "Fax :021-2"},
                          {"Jakarta", "Jakarta" + kCrLf + "Telp :021-1" + kCrLf + "Fax :021-2"}};
    for (const Case& c : cases) {
        // There is no WHERE, so every customer row is changed. The quotation is opened again in
        // each round to read the new city.
        exec(QStringLiteral("UPDATE Inv_Customer SET City = ?, Phone = '021-1', Fax = '021-2'"), {c.city});
        db::Recordset& master = run([this] { rpt.OpenQuotation(true); }, QStringLiteral("QT-1"));
        EXPECT_EQ(columnTexts(master, "kota").first(), c.kota);
        EXPECT_EQ(columnTexts(master, "Cust_Name").first(), QStringLiteral("PT Pelanggan Setia"));
        EXPECT_EQ(columnTexts(master, "Address").first(), QStringLiteral("Jl. Sudirman 2"));
    }
}

// Follows one return through two documents: the return itself, which prints only lines whose sale
// exists, and the tax note of a credit note that refers to the return. The tax note can list the
// goods or the note as a whole.
TEST_P(SalesPrint, SalesReturnAndItsTaxNote)
{
    addSale(QStringLiteral("S"), QStringLiteral("FJ-1"));
    addSale(QStringLiteral("R"), QStringLiteral("RJ-1"));
    addSaleLine(QStringLiteral("R"), QStringLiteral("RJ-1"), 2, QStringLiteral("P1"), 3, QStringLiteral("FJ-1"));
    // FJ-9 is never added. The return leaves this line out, but the goods list of the tax note
    // still has it.
    addSaleLine(QStringLiteral("R"), QStringLiteral("RJ-1"), 1, QStringLiteral("P2"), 1, QStringLiteral("FJ-9"));
    db::Recordset& ret = run([this] { rpt.OpenReturJual(); }, QStringLiteral("RJ-1"));
    expectColumns(ret, {"NoFaktur", "TglFaktur", "cust_name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
                        "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit",
                        "Terbilang", "", "strdisc", "invNo", "gdg1", "gdg2", "sales_id", "keterangan", "BatchNo", "ExpDate",
                        "Currency_Id", "TglFaktur", "NoFaktur"});
    ASSERT_EQ(ret.RecordCount(), 1);  // the line of a sale that is not there is left out
    // NoFaktur and TglFaktur each occur twice, so a name would be ambiguous and the columns are
    // read by number: 30 is the number of the original sale, 0 that of the return.
    EXPECT_EQ(columnTexts(ret, 30), QStringList{"FJ-1"});
    EXPECT_EQ(columnTexts(ret, 0), QStringList{"RJ-1"});

    insert(QStringLiteral("Inv_AR"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("R")}, {"NoFaktur", QStringLiteral("NK-1")},
                                      {"Cust_Id", QStringLiteral("C1")}, {"Currency_Id", QStringLiteral("IDR")},
                                      {"JlhFaktur", 75.0}, {"Keterangan", QStringLiteral("Retur")}});
    // Ties credit note NK-1 to return RJ-1 by number and type; the goods of the tax note are
    // reached through this row.
    insert(QStringLiteral("Inv_AR_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("R")}, {"NoFaktur", QStringLiteral("NK-1")},
                                             {"GRNNO", QStringLiteral("RJ-1")}, {"GRNTipe", QStringLiteral("R")}});
    // Added only now, because the return above was expected to have exactly one row and this
    // line's sale does exist.
    addSaleLine(QStringLiteral("R"), QStringLiteral("RJ-1"), 3, QStringLiteral("P2"), 4, QStringLiteral("FJ-1"), QStringLiteral("Mur khusus"));
    db::Recordset& goods = run([this] { rpt.OpenPajakReturJual(QStringLiteral("1")); }, QStringLiteral("NK-1"));
    expectColumns(goods, {"NoFaktur", "StockId", "StockName", "Qty", "Amount", "Unit", "Currency_id", "Disc", "SeqNo"});
    // Here the key is the digit 1 followed by the line number, so all three lines of the return
    // appear, in number order and not in the order they were inserted.
    EXPECT_EQ(columnTexts(goods, "SeqNo"), (QStringList{"11", "12", "13"}));
    // An alias is printed with a dash in front; the product's own name stands without one.
    EXPECT_EQ(columnTexts(goods, "StockName"), (QStringList{"Mur M10", "Baut M10", "-Mur khusus"}));
    // Each amount is the line amount less Global_Disc: 10 - 1 = 9, 30 - 1 = 29 and 40 - 1 = 39.
    // JlhDisc is not taken off again; it appears by itself as 2.00 in Disc.
    EXPECT_EQ(columnTexts(goods, "Amount"), (QStringList{"9.00", "29.00", "39.00"}));
    EXPECT_EQ(columnTexts(goods, "Disc"), (QStringList{"2.00", "2.00", "2.00"}));
    // With "2" the note gives a single row whose name is the credit note's description, in place
    // of the three goods lines.
    db::Recordset& note = run([this] { rpt.OpenPajakReturJual(QStringLiteral("2")); }, QStringLiteral("NK-1"));
    expectColumns(note, {"NoFaktur", "", "StockName", "Qty", "Amount", "", "Currency_id", "Disc"});
    EXPECT_EQ(columnTexts(note, "StockName"), QStringList{"Retur"});
}

// Held goods from two sales, printed in sale then line order; the product columns come from the shared product.
TEST_P(SalesPrint, ReleaseNoteOfHeldGoods)
{
    struct Held {
        const char* sale;
        int seq;
        const char* stock;
    };
    // Inserted against the expected order, and with the lowest line number in the later sale:
    // sorting by line number alone would put FJ-2 first. The column name do is quoted because it
    // is a keyword in some SQL dialects.
    for (const Held h : {Held{"FJ-2", 5, "P1"}, Held{"FJ-1", 7, "P2"}, Held{"FJ-1", 6, "P1"}})
        insert(QStringLiteral("Inv_Cabut_DO"), {{"PTID", sPTID}, {"LOID", sLOID}, {"\"do\"", QStringLiteral("CD-1")},
                                                {"TglFaktur", QDate(2026, 5, 6)}, {"Cust_Id", QStringLiteral("C1")},
                                                {"NoFaktur", QLatin1String(h.sale)}, {"Tipe", QStringLiteral("S")},
                                                {"StockId", QLatin1String(h.stock)}, {"Unit", QStringLiteral("PCS")},
                                                {"Qty", 2.0}, {"Seq_No", h.seq}});
    db::Recordset& rs = run([this] { rpt.OpenCabutDO(); }, QStringLiteral("CD-1"));
    expectColumns(rs, {"DO", "TglFaktur", "cust_name", "Address", "City", "", "", "StockId", "StockName", "Kategori_Id",
                       "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "", "Amount", "Unit", "Terbilang", "", "strDisc",
                       "NoFaktur"});
    EXPECT_EQ(columnTexts(rs, "NoFaktur"), (QStringList{"FJ-1", "FJ-1", "FJ-2"}));
    EXPECT_EQ(columnTexts(rs, "StockName"), (QStringList{"Baut M10", "Mur M10", "Baut M10"}));
    EXPECT_EQ(columnTexts(rs, "Kategori_Id").first(), QStringLiteral("KAT"));
    EXPECT_EQ(columnTexts(rs, "cust_name").first(), QStringLiteral("PT Pelanggan Setia"));
}

}  // namespace

// Needed for the same reason as in the purchase tests: the TEST_P patterns above run only when the
// suite is instantiated.
ERP_DB_TEST_SUITE(SalesPrint);
