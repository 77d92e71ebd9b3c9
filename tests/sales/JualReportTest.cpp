/*
 * Runs the sales list query of clsJual against a small fixed set of sales, returns, bills and tax
 * invoices, and checks which rows come back, what their columns hold and how they print. The
 * fixture fills the database before each test. Its rows() helper copies a Filters value into the
 * R_ fields, opens the report data for March 2026 and hands the rows back as text. Tests that need
 * more than the text pass their own clsJual and go on reading its DataSource(0). The expected
 * numbers all come from the fixture's data, so a change there moves the rows, sums and totals of
 * several tests.
 */
#include "JualFixture.h"
#include "JobRender.h"
#include "platform/report/Report.h"

// The shared data and the query helper. Six rows pass the default filters: three of S-001, one of
// S-002 and two of R-001.
class JualReport : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        // C2 alone gets type 2 and area AR2, so the customer type filter and the area filter must
        // each leave just S-002.
        exec("update Inv_BP set BP_Type='2', AreaCode='AR2' where BP_Id='C2'");
        addProduct(QStringLiteral("P1"), QStringLiteral("M1"));
        addProduct(QStringLiteral("P2"), QStringLiteral("M2"));
        // M2 gets no name row here although P2 carries it; the P2 line is still expected in the
        // lists, so a brand without a name must not drop its line.
        exec("insert into Inv_Merek (Merek_Id, Merek_Desc) values ('M1', 'Merek Satu')");
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'SL1', 'Budi')", {sPTID, sLOID});
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'TK1', 'Teknisi Tono')", {sPTID, sLOID});
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"), QStringLiteral("REF-1"));

        // S-001: posted, two lines (P1 in W1, P2 in W2) and a charge, billed by AR-1 with a tax invoice.
        Sale a = simple("S-001", 2);
        a.lines << SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), 1, 50, 5, QStringLiteral("W2")};
        // This charge is the only one among the listed sales. It shows which filters keep charges
        // and which list stock lines alone.
        a.charges = {{QStringLiteral("4100"), 25}};
        addSale(a);
        // S-002: posted, customer C2, not billed.
        Sale b = simple("S-002", 1);
        b.cust = QStringLiteral("C2");
        addSale(b);
        // Left out: unposted, cancelled, outside the period.
        addSale(simple("S-003", 1));
        addSale(simple("S-004", 1));
        addSale(simple("S-005", 1, QDate(2026, 5, 1)));
        // S-003 is missing here on purpose and stays unposted. S-004 and S-005 are posted like the
        // listed sales, so that only the cancel flag and only the date keep them out.
        exec("update Inv_Penjualan set Posted=1, Sales_Id='SL1', Sales_Id2='TK1' where NoFaktur in ('S-001','S-002','S-004','S-005')");
        exec("update Inv_Penjualan set IsCancel=1 where NoFaktur='S-004'");
        // Written straight to the table after the sale was added. The list then shows the P1 line
        // at 180, which is 2 x 100 less 20.
        exec("update Inv_Penjualan_Detail set Global_Disc=20, PctDisc=5, JlhDisc=10 where NoFaktur='S-001' and StockId='P1'");
        // The header's PPN of 11 differs from the 7 on the detail row below, so the column test
        // can tell which of the two the report reads.
        exec("insert into Inv_AR (PTID, LOID, NoFaktur, Tipe, PPN, PCTPPN, TaxRate) values (?, ?, 'AR-1', 'S', 11, 10, 15000)",
             {sPTID, sLOID});
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe, PPN) values (?, ?, 'AR-1', 'S', 'S-001', 'S', 7)",
             {sPTID, sLOID});
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo) values (?, ?, 1, '010.000-26.1')", {sPTID, sLOID});
        // The tax number hangs on the sale's number and kind, not on the bill AR-1.
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GrnNo, GrnTipe) values (?, ?, 1, 'S-001', 'S')", {sPTID, sLOID});
        // R-001: a posted return of C1 with one line and one charge.
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, Posted, IsARModul, "
             "Approve_By) values (?, ?, 'R', 'R-001', ?, 'C1', 'IDR', 1, 1, '0', '')",
             {sPTID, sLOID, QDate(2026, 3, 12)});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount) "
             "values (?, ?, 'R-001', 'R', 'P1', 'PCS', 'W1', 1, 100, 100)",
             {sPTID, sLOID});
        // With both kinds listed, the return's charge keeps its plus sign (9) while its stock line
        // turns to -100, so R-001 adds up to -91.
        exec("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty, Harga, Amount) "
             "values (?, ?, 'R-001', 'R', '4100', 'Ongkos', 1, 9, 9)",
             {sPTID, sLOID});
    }
    // The defaults narrow nothing within the period, so each case sets just the field it is about.
    // In bop, A lists billed and unbilled sales, Y the billed ones and T the rest.
    struct Filters {
        QString tipe, print = QStringLiteral("1"), merek, product, gudang, bop = QStringLiteral("A"), custType = QStringLiteral("0"),
                      address = QStringLiteral("0"), by = QStringLiteral("1"), customer, area, sales;
    };
    // "NoFaktur Tipe StockId amount" per row, in the record set's order.
    QStringList rows(const Filters& f, clsJual* out = nullptr)
    {
        clsJual own;
        // Without out, a local object serves the query and ends with the call. A test that reads
        // the record set afterwards passes its own and keeps it alive meanwhile.
        clsJual& j = out ? *out : own;
        j.R_Tipe = f.tipe;
        j.R_Print = f.print;
        j.R_Merek = f.merek;
        j.R_Product = f.product;
        j.R_Gudang = f.gudang;
        j.R_BOP = f.bop;
        j.R_CustType = f.custType;
        j.R_Print_Address = f.address;
        j.R_Print_By = f.by;
        j.R_Customer = f.customer;
        j.R_Area = f.area;
        j.R_Sales = f.sales;
        j.R_Date1 = QDate(2026, 3, 1);
        j.R_Date2 = QDate(2026, 3, 31);
        j.OpenReportData();
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value;
        // after an error the rows are still read and compared.
        EXPECT_FALSE(sys().IsError());
        QStringList out2;
        db::Recordset* rs = j.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out2 << QStringLiteral("%1 %2 %3 %4")
                        .arg(rs->text("NoFaktur"), rs->text("Tipe"), rs->text("StockId"))
                        .arg(rs->value(10).toDouble());
        // Sorted as text, so the expected lists must be in text order too, whatever order the
        // query gave: "S-001 S 4100 25" stands before "S-001 S P1 180".
        out2.sort();
        return out2;
    }
};
ERP_DB_TEST_SUITE(JualReport);

TEST_P(JualReport, FiltersChooseTheRowsAndReturnsCountNegativeWhenBothKindsCome)
{
    struct Case {
        const char* what;
        Filters f;
        QStringList expected;
    };
    Filters both;
    Filters sales;
    sales.tipe = QStringLiteral("S");
    Filters chargesOnly = sales;
    // Print value 4 lists the charges without the stock lines; the default 1 lists both.
    chargesOnly.print = QStringLiteral("4");
    Filters brand = both;
    brand.merek = QStringLiteral("M2");
    Filters product = both;
    product.product = QStringLiteral("P1");
    Filters warehouse = sales;
    warehouse.gudang = QStringLiteral("W2");
    Filters billed = sales;
    billed.bop = QStringLiteral("Y");
    Filters unbilled = sales;
    unbilled.bop = QStringLiteral("T");
    Filters type2 = sales;
    type2.custType = QStringLiteral("2");
    Filters area = sales;
    area.area = QStringLiteral("AR2");
    // The quotes must be taken as part of the customer's id. No customer has that id, so the list
    // is empty and the query raises no error.
    Filters quoted = sales;
    quoted.customer = QStringLiteral("C1' or '1'='1");
    const QList<Case> cases{
        {"both kinds", both,
         {"R-001 R 4100 9", "R-001 R P1 -100", "S-001 S 4100 25", "S-001 S P1 180", "S-001 S P2 50", "S-002 S P1 100"}},
        {"sales", sales, {"S-001 S 4100 25", "S-001 S P1 180", "S-001 S P2 50", "S-002 S P1 100"}},
        {"charges of sales", chargesOnly, {"S-001 S 4100 25"}},
        {"a brand: lines only", brand, {"S-001 S P2 50"}},
        {"a product: lines only", product, {"R-001 R P1 -100", "S-001 S P1 180", "S-002 S P1 100"}},
        {"a warehouse keeps the charges", warehouse, {"S-001 S 4100 25", "S-001 S P2 50"}},
        {"billed", billed, {"S-001 S 4100 25", "S-001 S P1 180", "S-001 S P2 50"}},
        {"not billed", unbilled, {"S-002 S P1 100"}},
        {"customer type", type2, {"S-002 S P1 100"}},
        {"area", area, {"S-002 S P1 100"}},
        {"a quote in a filter", quoted, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.f), c.expected) << c.what;
}

// A line's quantity carries the sign its amount carries: with both kinds listed a return's units count
// against the sales, so the report's quantity total nets the returns as its amount total does.
TEST_P(JualReport, QuantitiesNetReturnsAsAmountsDo)
{
    const struct {
        const char* tipe;
        double returnQty;
    } cases[] = {{"", -1}, {"R", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipe);
        Filters f;
        f.tipe = QLatin1String(c.tipe);
        clsJual j;
        // Called for filling j; the returned text is not needed here.
        rows(f, &j);
        db::Recordset* rs = j.DataSource(0);
        bool seen = false;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Charges are left out because the return's charge does not change sign as its stock
            // line does.
            if (rs->text("Unit") == QLatin1String("Charges"))
                continue;
            EXPECT_EQ(rs->number("Qty") < 0, rs->value(10).toDouble() < 0) << rs->text("NoFaktur").toStdString();
            if (rs->text("NoFaktur") == QLatin1String("R-001")) {
                EXPECT_DOUBLE_EQ(rs->number("Qty"), c.returnQty);
                seen = true;
            }
        }
        // Without this the loop would pass on an empty list or one that lacks the return.
        EXPECT_TRUE(seen);
    }
}

TEST_P(JualReport, ColumnsOfALineAndOfACharge)
{
    Filters f;
    f.tipe = QStringLiteral("S");
    f.address = QStringLiteral("1");
    clsJual j;
    rows(f, &j);
    db::Recordset* rs = j.DataSource(0);
    ASSERT_EQ(rs->fieldCount(), 36);
    // Leaves the record set on the row it found, and the checks that follow read that row. A
    // second seek moves it, so values needed later must be copied first, as lineSeq is.
    const auto seek = [&](const QString& no, const QString& stock) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (rs->text("NoFaktur") == no && rs->text("StockId") == stock)
                return true;
        return false;
    };
    ASSERT_TRUE(seek("S-001", "P1"));
    EXPECT_EQ(rs->text("cust_name"), QStringLiteral("Pelanggan Satu\r\nJl. Satu Kota"));
    EXPECT_DOUBLE_EQ(rs->value(9).toDouble(), 100);   // Harga
    EXPECT_DOUBLE_EQ(rs->value(11).toDouble(), 10);   // line discount
    EXPECT_DOUBLE_EQ(rs->number("PPN"), 7);
    EXPECT_DOUBLE_EQ(rs->number("Freight"), 5);       // the line's first discount percent
    EXPECT_EQ(rs->text("salesname"), QStringLiteral("Budi"));
    EXPECT_EQ(rs->text("merek_desc"), QStringLiteral("Merek Satu"));
    EXPECT_DOUBLE_EQ(rs->number("TaxRate"), 15000);
    EXPECT_EQ(rs->text("InvNo"), QStringLiteral("AR-1"));
    EXPECT_EQ(rs->text("CustRefNo"), QStringLiteral("REF-1"));
    EXPECT_EQ(rs->text("taxno"), QStringLiteral("010.000-26.1"));
    const double lineSeq = rs->number("seq");
    ASSERT_TRUE(seek("S-001", "4100"));
    EXPECT_EQ(rs->text("StockName"), QStringLiteral("Biaya 4100"));
    EXPECT_EQ(rs->text("WareHouseId"), QString());
    EXPECT_EQ(rs->text("Unit"), QStringLiteral("Charges"));
    EXPECT_DOUBLE_EQ(rs->number("PPN"), 7);
    // The report's seq is the row's own number plus 2 for a charge and plus 1 for a line: SeqNo 4
    // gives 6, Seq_No 4 gives 5. Taking the table's number off keeps the check free of the numbers
    // the database handed out.
    EXPECT_DOUBLE_EQ(rs->number("seq") - double(scalar("select SeqNo from Inv_Penjualan_Charges where NoFaktur='S-001'").toInt()), 2);
    EXPECT_DOUBLE_EQ(lineSeq - double(scalar("select Seq_No from Inv_Penjualan_Detail where NoFaktur='S-001' and StockId='P1'").toInt()), 1);

    // The technician's view names its column after it.
    f.by = QStringLiteral("7");
    // Opens the data again on the same object, so the record set is asked for anew below instead
    // of using rs from the first run.
    rows(f, &j);
    EXPECT_GE(j.DataSource(0)->fieldIndex(QStringLiteral("sales_id2")), 0);
    j.DataSource(0)->MoveFirst();
    EXPECT_EQ(j.DataSource(0)->text("salesname"), QStringLiteral("Teknisi Tono"));
}

TEST_P(JualReport, WithoutThePostRightOfReceivablesTheMoneyColumnsAreZero)
{
    rights({{QStringLiteral("INV_AR"), QStringLiteral("111110")}});
    Filters f;
    f.tipe = QStringLiteral("S");
    clsJual j;
    rows(f, &j);
    db::Recordset* rs = j.DataSource(0);
    // The missing right blanks values but removes no rows: the three of S-001 and the one of S-002
    // remain.
    ASSERT_EQ(rs->RecordCount(), 4);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        EXPECT_GT(rs->number("Qty"), 0);
        // Positions counted from 0, among them price (9), amount (10) and line discount (11); the
        // message counts from 1. A column moved in the query has to be moved here too.
        for (int c : {9, 10, 11, 12, 13, 14, 27})
            EXPECT_DOUBLE_EQ(rs->value(c).toDouble(), 0) << "column " << c + 1;
    }
}

// The rows print on both sales-list templates, sorted as the window sorts them: each document under its own
// number with its customer and salesman, price and amount read by position, the return negated, and the
// sums of the groups and of the list.
TEST_P(JualReport, TheRowsPrintOnTheSalesListTemplates)
{
    struct Case {
        const char* templateName;
        const char* sort;
        QStringList shown;
    };
    // S-001 sums to 180 + 50 + 25 = 255. The list's total is 255 - 91 for the return + 100 for
    // S-002 = 264, the same on both templates.
    const Case cases[] = {
        {"Penjualan_Tgl", "TglFaktur, NoFaktur, seq",
         {"Tanggal 10-03-2026", "S-001 Pelanggan Satu (Sales: Budi)", "P1 Produk P1 2 PCS 100.00 IDR 180.00",
          "Biaya 4100", "Jumlah S-001: 3 baris", "255.00", "R-001 Pelanggan Satu", "-100.00", "Total: 6 baris", "264.00"}},
        {"Penjualan_Cus", "cust_id, NoFaktur, seq",
         {"Pelanggan Satu [C1]", "Pelanggan Dua [C2]", "S-001 10-03-2026 (Sales: Budi)", "P1 Produk P1 2 PCS 100.00 IDR 180.00",
          "Jumlah Pelanggan Dua: 1 baris 1 100.00", "Total: 6 baris", "264.00"}},
    };
    clsJual j;
    // Stops here if the data is not the six rows on which the printed counts and totals rest.
    ASSERT_EQ(rows(Filters{}, &j).size(), 6);
    db::Recordset* rs = j.DataSource(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        // Both templates print from the one record set, so each case sets its own sort before
        // rendering.
        rs->setSort(QLatin1String(c.sort));
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(c.templateName)
                                            + QStringLiteral(".rpt"));
        ASSERT_TRUE(r);
        r->setParameter(QStringLiteral("PT"), QStringLiteral("PT Contoh Dagang"));
        r->setDataSource(rs);
        const QString text = testsupport::pagesText(reporttest::renderPages(*r));
        // Checks only that each text occurs somewhere in the pages, not where or in what order.
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
    }
}
