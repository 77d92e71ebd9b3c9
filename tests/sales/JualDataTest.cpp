/*
 * Runs clsJual against stored sales and checks what it lists, loads and hides. SetUp stores
 * customers, a product and an order, and the tests add sales to them. For the list, the period and
 * ID are set first, OpenData fills recordset 0, and GetData copies the row that recordset stands
 * on into the object's properties. FindData loads one sale by number without the list, while
 * OpenDataDtl and OpenDataCharges fill the recordsets for lines and charges. Rows that a sale
 * helper would not create are written with plain SQL.
 */
#include "JualFixture.h"

class JualData : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("P1"));
        // REF-77 lives on the order, not on a sale; the join test reads it back as CustRefNo
        // through the sale's order number.
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"), QStringLiteral("REF-77"));
    }
    // Collects the sale numbers in recordset order. The walk ends behind the last row, so a test
    // has to move to a row again before it calls GetData.
    QStringList listed(clsJual& j)
    {
        QStringList out;
        auto* rs = j.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("NoFaktur"));
        return out;
    }
};
ERP_DB_TEST_SUITE(JualData);

TEST_P(JualData, TheListTakesOnlySalesOfThePeriodAndCustomerNewestFirst)
{
    // S-001 lies exactly on the first day of the period, which shows that the start date itself
    // belongs to it.
    Sale a = simple("S-001", 1, QDate(2026, 3, 1));
    Sale b = simple("S-002", 1, QDate(2026, 3, 5));
    b.cust = QStringLiteral("C2");
    Sale late = simple("S-003", 1, QDate(2026, 4, 1));
    for (const Sale& s : {a, b, late})
        addSale(s);
    // Rows of the same tables that are no sale of this company and location.
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, IsARModul) values (?, ?, 'R', 'R-001', ?, 'C1', '0')",
         {sPTID, sLOID, QDate(2026, 3, 2)});
    // The three extra rows are dated inside March and belong to C1, so a single column has to keep
    // each of them out: Tipe 'R' in the first, IsARModul '1' here, LOID 'X' in the last.
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, IsARModul) values (?, ?, 'S', 'S-AR', ?, 'C1', '1')",
         {sPTID, sLOID, QDate(2026, 3, 2)});
    exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, IsARModul) values (?, 'X', 'S', 'S-X', ?, 'C1', '0')",
         {sPTID, QDate(2026, 3, 2)});

    struct Case {
        QDate from, to;
        QString id;
        QStringList expected;
    };
    // An empty id means all customers. A period that ends before it starts gives an empty list and
    // no error. The last id would match more than itself if it were pasted into the SQL text; the
    // empty result shows that it is compared as one plain value.
    const QList<Case> cases{
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "", {"S-002", "S-001"}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "C1", {"S-001"}},
        {QDate(2026, 3, 1), QDate(2026, 4, 30), "", {"S-003", "S-002", "S-001"}},
        {QDate(2026, 3, 31), QDate(2026, 3, 1), "", {}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), "C1' or '1'='1", {}},
    };
    for (const Case& c : cases) {
        clsJual j;
        j.Periode1 = c.from;
        j.Periode2 = c.to;
        j.ID = c.id;
        j.OpenData();
        // Checked before the list, because a failed open could look just like the empty lists that
        // two cases expect.
        ASSERT_FALSE(sys().IsError());
        EXPECT_EQ(listed(j), c.expected) << c.id.toStdString() << " " << c.from.toString().toStdString();
    }
}

TEST_P(JualData, TheListJoinsNamesChargesInvoiceAndOrderAndGetDataReadsThem)
{
    Sale s = simple("S-001", 2);
    s.charges = {{QStringLiteral("4100"), 15}, {QStringLiteral("4200"), 5}};
    s.pctPPN = 10;
    s.jlhDisc = 20;
    addSale(s);
    addSale(simple("S-002", 1));
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'SL1', 'Budi')", {sPTID, sLOID});
    // These columns become NULL so that GetData has to turn them into false or an empty text; the
    // properties are filled with other values further down to make that visible.
    exec("update Inv_Penjualan set Sales_Id='SL1', IsCancel=NULL, IsDO=NULL, VIA=NULL, Approve_By=NULL, FC_Approve=NULL, "
         "Sales_Id2=NULL, Faktur_Ket='Lunas' where NoFaktur='S-001'");
    // S-002's order row is missing, its salesman too: still listed.
    exec("update Inv_Penjualan set Order_No='NONE' where NoFaktur='S-002'");
    // GrnNo and GrnTipe tie the invoice line to the sale, and its own NoFaktur is what the list
    // delivers as ARNo.
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AR-1', 'S', 'S-001', 'S')",
         {sPTID, sLOID});

    clsJual j;
    j.Periode1 = QDate(2026, 3, 1);
    j.Periode2 = QDate(2026, 3, 31);
    j.OpenData();
    ASSERT_EQ(listed(j), (QStringList{"S-002", "S-001"}));
    // Properties set beforehand show which reads change them.
    j.IsCancel = j.IsTitipDO = true;
    j.VIA = j.ApproveBy = j.FCApproveBy = j.SalesId2 = QStringLiteral("old");
    // S-001 is the last of the two rows, and listed() has left the recordset behind the end, so it
    // must be placed before GetData reads it.
    j.DataSource(0)->MoveLast();
    j.GetData();
    EXPECT_EQ(j.NoFaktur, QStringLiteral("S-001"));
    EXPECT_EQ(j.Cust_Name, QStringLiteral("Pelanggan Satu"));
    EXPECT_EQ(j.ARNo, QStringLiteral("AR-1"));
    EXPECT_EQ(j.ORDERNO, QStringLiteral("SO1"));
    EXPECT_EQ(j.FAKTUR_KET, QStringLiteral("Lunas"));
    EXPECT_EQ(j.Uraian, QStringLiteral("Kirim pagi"));
    EXPECT_EQ(j.Tanggal, QDate(2026, 3, 10));
    // 10 March plus the 30 days of Terms is 9 April.
    EXPECT_EQ(j.DueDate, QDate(2026, 4, 9));
    EXPECT_EQ(j.Terms, 30);
    // Freight is the sum of the sale's charges, 15 + 5.
    EXPECT_DOUBLE_EQ(j.Freight, 20);
    // Lines 200 + charges 20 - discount 20 + the stored VAT 20.
    EXPECT_DOUBLE_EQ(j.Total, 220);
    EXPECT_DOUBLE_EQ(j.JlhPPN, 20);
    EXPECT_DOUBLE_EQ(j.PPN, 10);
    EXPECT_DOUBLE_EQ(j.JlhDisc, 20);
    EXPECT_FALSE(j.IsCancel);
    EXPECT_FALSE(j.IsTitipDO);
    for (const QString* t : {&j.VIA, &j.ApproveBy, &j.FCApproveBy, &j.SalesId2})
        EXPECT_EQ(*t, QString());
    EXPECT_EQ(j.DataSource(0)->text("SalesName"), QStringLiteral("Budi"));
    EXPECT_EQ(j.DataSource(0)->text("CustRefNo"), QStringLiteral("REF-77"));

    // The same object now reads a sale without invoice, charges, salesman or order. ARNo and
    // Freight must be overwritten with empty and 0, or S-002 would show the values of S-001.
    j.DataSource(0)->MoveFirst();
    j.GetData();
    EXPECT_EQ(j.NoFaktur, QStringLiteral("S-002"));
    EXPECT_EQ(j.ARNo, QString());
    EXPECT_DOUBLE_EQ(j.Freight, 0);
    EXPECT_EQ(j.DataSource(0)->text("SalesName"), QString());
    EXPECT_EQ(j.DataSource(0)->text("CustRefNo"), QString());

    // A second invoice line billing S-001 lists it twice.
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AR-2', 'S', 'S-001', 'S')",
         {sPTID, sLOID});
    // The join gives one list row per matching invoice line, so code that counts or adds up list
    // rows must expect a sale to come twice.
    j.OpenData();
    EXPECT_EQ(listed(j), (QStringList{"S-002", "S-001", "S-001"}));
}

TEST_P(JualData, AnEmptyListChangesNoPropertyAndNavigationStays)
{
    clsJual j;
    // The reversed period is a simple way to get an empty list, whatever sales are stored.
    j.Periode1 = QDate(2026, 3, 31);
    j.Periode2 = QDate(2026, 3, 1);
    j.OpenData();
    EXPECT_TRUE(j.Eof());
    // Set after OpenData, so that a navigation call or GetData copying from a row that does not
    // exist would show up as a changed number.
    j.NoFaktur = QStringLiteral("keep");
    j.FirstRec();
    j.NextRec();
    j.PreviousRec();
    j.LastRec();
    j.GetData();
    EXPECT_EQ(j.NoFaktur, QStringLiteral("keep"));
    j.Refresh();
    EXPECT_TRUE(j.Eof());
}

TEST_P(JualData, FindDataLoadsOrClearsAndClosesTheList)
{
    Sale s = simple("S-001", 2);
    s.pctPPN = 10;
    s.charges = {{QStringLiteral("4100"), 50}};
    addSale(s);
    // The stored VAT differs from the percent's: FindData's total takes the percent.
    exec("update Inv_Penjualan set PPN=1 where NoFaktur='S-001'");

    clsJual j;
    // FindData leaves Freight and ARNo alone whether it finds the sale or not, unlike GetData,
    // which sets both from the list row.
    j.Freight = 7;
    j.ARNo = QStringLiteral("kept");
    EXPECT_TRUE(j.FindData(QStringLiteral("S-001")));
    EXPECT_EQ(j.CUST_ID, QStringLiteral("C1"));
    // Lines of 200 and the charge of 50 make 250, and 10 percent of that is 25. With the stored
    // VAT of 1 the total would be 251.
    EXPECT_DOUBLE_EQ(j.Total, 250 + 25);
    EXPECT_DOUBLE_EQ(j.Freight, 7);
    EXPECT_EQ(j.ARNo, QStringLiteral("kept"));
    EXPECT_FALSE(j.DataSource(0)->isOpen());

    // Kurs and Terms get values that differ from their cleared state, so the failed search below
    // visibly resets them to 1 and 0.
    j.Kurs = 3;
    j.Terms = 9;
    EXPECT_FALSE(j.FindData(QStringLiteral("S-404")));
    EXPECT_EQ(j.NoFaktur, QString());
    EXPECT_EQ(j.CUST_ID, QString());
    EXPECT_DOUBLE_EQ(j.Kurs, 1);
    EXPECT_EQ(j.Terms, 0);
    EXPECT_EQ(j.Tanggal, QDate(2026, 3, 10));
    EXPECT_EQ(j.DueDate, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(j.Freight, 7);
}

TEST_P(JualData, LinesAndChargesOfOneSaleWithNetPriceAndUnitCost)
{
    Sale s = simple("S-001", 3);
    s.lines << SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B2"), 2, 10, 7};
    s.charges = {{QStringLiteral("4100"), 50}};
    addSale(s);
    // A second sale proves the filter by number: without it the line count below would be 3
    // instead of 2.
    addSale(simple("S-002", 1));
    clsJual j;
    j.OpenDataDtl(QStringLiteral("S-001"));
    j.OpenDataCharges(QStringLiteral("S-001"));
    ASSERT_FALSE(sys().IsError());
    db::Recordset* lines = j.DataSource(1);
    ASSERT_EQ(lines->RecordCount(), 2);
    // Numbers without a recordset of their own, here 4 and -1, fall back to the lines. Number 2
    // has its own, which neither open call touches.
    EXPECT_EQ(j.DataSource(4), lines);
    EXPECT_EQ(j.DataSource(-1), lines);
    EXPECT_FALSE(j.DataSource(2)->isOpen());
    lines->MoveFirst();
    EXPECT_EQ(lines->text("BatchNo"), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(lines->number("netto"), 100);
    EXPECT_EQ(lines->text("StockName"), QStringLiteral("Produk P1"));
    EXPECT_TRUE(lines->isNull("ExpDate"));
    lines->MoveNext();
    // The second line's cost of 7 is divided by its quantity 2, giving 3.5 per unit.
    EXPECT_DOUBLE_EQ(lines->number("Harga_HPP"), 3.5);
    EXPECT_EQ(j.DataSource(3)->RecordCount(), 1);
    j.CloseData();
    EXPECT_FALSE(j.DataSource(1)->isOpen());
    EXPECT_FALSE(j.DataSource(3)->isOpen());
}

TEST_P(JualData, PricesAndAmountsHideForAnOperatorWithoutThePostRightOfReceivables)
{
    for (bool right : {true, false}) {
        // The two right strings differ in the last digit alone, so that digit decides about the
        // prices. It is set before the object is created, in both passes.
        rights({{QStringLiteral("INV_AR"), right ? QStringLiteral("111111") : QStringLiteral("111110")}});
        clsJual j;
        const QString shown = right ? QString() : QStringLiteral("2");
        const ui::ColumnLayout lines = j.ListFields();
        const ui::ColumnLayout charges = j.ListFieldss();
        // The sizes are asserted first because the loops below index up to column 22 of the lines
        // and 6 of the charges.
        ASSERT_EQ(lines.size(), 25);
        ASSERT_EQ(charges.size(), 7);
        ASSERT_EQ(j.ListField().size(), 25);
        for (int c : {8, 9, 15, 16, 17})
            EXPECT_EQ(lines[c].kind, shown) << "line column " << c;
        // These columns have kind 2 with and without the right; the columns of the loop above
        // switch between empty and 2.
        for (int c : {10, 11, 12, 13, 14, 21, 22})
            EXPECT_EQ(lines[c].kind, QStringLiteral("2")) << "line column " << c;
        for (int c : {5, 6})
            EXPECT_EQ(charges[c].kind, shown) << "charge column " << c;
        EXPECT_EQ(lines[2].kind, QStringLiteral("1"));
        EXPECT_EQ(lines[4].kind, QStringLiteral("1"));
    }
}

TEST_P(JualData, TheCarrierTextIsWrittenAsTyped)
{
    addSale(simple("S-001"));
    clsJual j;
    // SaveVia gets just the text, so the sale it writes to has to be named through NoFaktur
    // beforehand.
    j.NoFaktur = QStringLiteral("S-001");
    // The first text holds quotes and a backslash, which would upset an SQL literal built by hand;
    // the second is 50 characters long and must not be cut.
    for (const QString& via : {QStringLiteral("JNE 'kilat' \\ cabang"), QString(QStringLiteral("x")).repeated(50)}) {
        ASSERT_TRUE(j.SaveVia(via));
        EXPECT_EQ(scalar("select VIA from Inv_Penjualan where NoFaktur='S-001'").toString(), via);
    }
}
