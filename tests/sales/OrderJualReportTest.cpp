/*
 * Checks the rows and columns that clsOrderJual's report returns for a small, hand-made set of
 * orders. SetUp stores the orders and the sales that deliver them, filters() puts a report object
 * in a known starting state, and OpenReportData() then fills the recordset that the tests read
 * through DataSource(0). One test walks through the modes and filters and compares whole row
 * lists, the other fixes the column positions and the money columns for an operator with and
 * without the right. The expected numbers all follow from SetUp, so a change to an order or sale
 * there shifts them.
 */
#include "OrderJualFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

// Report rows over a small set of orders:
//   OJ-1 (3 Mar, C1, approved, open): A 10, B 5, charge 6100 of 2; a posted sale delivered A 4 and the charge 2,
//        an unposted one A 6; delivery planned for 10 Mar
//   OJ-2 (5 Mar, C2 of group G, approved, cancelled): A 3
//   OJ-3 (8 Mar, C1, approved, complete by its sales): B 2, delivered 2
//   OJ-4 (9 Mar, C1, not approved): A 1
//   OJ-5 (9 Mar, C1, approved, in USD): A 1
class OrderJualReport : public OrderJualTest {
protected:
    void SetUp() override
    {
        OrderJualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"), QStringLiteral("G"));
        addProduct(QStringLiteral("A"), 0, QStringLiteral("MERK1"));
        addProduct(QStringLiteral("B"), 0, QStringLiteral("MERK2"));
        // Line A is 10 at 2.5, which gives the Amount of 25 in the column test. No customer is
        // named here, yet the C1 filter is expected to find the order.
        addOrder({.no = "OJ-1", .date = QDate(2026, 3, 3), .lines = {{"A", 10, 2.5}, {"B", 5, 3}},
                  .charges = {{"6100", 2, 40, "", "Kirim"}}, .posted = 1, .pctPPN = 11});
        // closed = 2 marks the cancelled order and closed = 1, on OJ-3, the completed one. The
        // outstanding mode must leave out both, though nothing of OJ-2 was ever delivered.
        addOrder({.no = "OJ-2", .date = QDate(2026, 3, 5), .customer = "C2", .lines = {{"A", 3, 1}}, .posted = 1, .closed = 2});
        addOrder({.no = "OJ-3", .date = QDate(2026, 3, 8), .lines = {{"B", 2, 1}}, .posted = 1, .closed = 1});
        // Without posted = 1 the order is not approved, so OJ-4 is in none of the expected lists.
        addOrder({.no = "OJ-4", .date = QDate(2026, 3, 9), .lines = {{"A", 1, 1}}});
        addOrder({.no = "OJ-5", .date = QDate(2026, 3, 9), .lines = {{"A", 1, 1}}, .posted = 1, .currency = "USD"});
        // Only OJ-1 gets a salesman, so a filter on S1 drops OJ-3 even though both belong to C1.
        // The reference PO-77 comes back inside BP_Name.
        exec("update Inv_Order_Penjualan set CustRefNo='PO-77', Sales_Id='S1' where Order_No='OJ-1'");
        exec("update Inv_Order_Penjualan_Detail set JlhDisc=1.5, PctDisc=5, GudKet='rak 3' where Order_No='OJ-1' and StockId='A'");
        exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sales Satu')", {sPTID, sLOID});
        addSale("DO-1", "OJ-1", "A", 4);
        addSaleCharge("DO-1", "6100", "Kirim", 2);
        // The last argument leaves this sale unposted. If its 6 were counted with the 4 of DO-1,
        // line A would read 10-10 with nothing left to deliver, instead of 10-4.
        addSale("DO-2", "OJ-1", "A", 6, 0);
        addSale("DO-3", "OJ-3", "B", 2);
    }
    // Each row as "order/code:qty-received".
    QStringList rows(clsOrderJual& o)
    {
        o.OpenReportData();
        EXPECT_FALSE(sys().IsError()) << sSQL.toStdString();
        QStringList out;
        // A recordset that did not open yields a marker row, so it cannot pass for the empty list
        // that some cases expect.
        db::Recordset* rs = o.DataSource(0);
        if (!rs->isOpen())
            return {QStringLiteral("<closed>")};
        // The lists are compared in order, so the sequence of the rows is tested too: in the
        // period mode the charge comes after the lines of all orders.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("Order_No") + QLatin1Char('/') + rs->text("StockId") + QLatin1Char(':')
                       + QString::number(rs->number("Qty")) + QLatin1Char('-') + QString::number(rs->number("RecQty"));
        return out;
    }
    // Starting state for a report: all of March 2026, by order date, in IDR. It overwrites each
    // field it sets, so a test calls it first and changes single filters afterwards. Customer,
    // product, brand, group and salesman are left untouched, which filters nothing.
    static clsOrderJual* filters(clsOrderJual& o, const QString& os, const QString& print = QStringLiteral("1"))
    {
        // The cases use "1" for outstanding, "0" for the period and "2" for cancelled orders. In
        // R_Data_Print "1" gives lines and charges, "2" lines alone and "3" charges alone.
        o.R_OS = os;
        o.R_Data_Print = print;
        o.R_Date1 = QDate(2026, 3, 1);
        o.R_Date2 = QDate(2026, 3, 31);
        o.R_Kirim = QStringLiteral("N");
        o.R_Currency = QStringLiteral("IDR");
        return &o;
    }
};
ERP_DB_TEST_SUITE(OrderJualReport);

TEST_P(OrderJualReport, ModesAndFiltersChooseTheRows)
{
    struct Case {
        const char* name;
        std::function<void(clsOrderJual&)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"outstanding: what posted sales left, cancelled and complete orders out", [](clsOrderJual& o) { filters(o, "1"); },
         {"OJ-1/A:10-4", "OJ-1/B:5-0"}},
        {"outstanding ignores the period", [](clsOrderJual& o) {
             filters(o, "1");
             o.R_Date1 = o.R_Date2 = QDate(2025, 1, 1);
         },
         {"OJ-1/A:10-4", "OJ-1/B:5-0"}},
        {"outstanding by planned delivery date, not order date", [](clsOrderJual& o) {
             // OJ-1 was ordered on 3 March but is planned for 10 March. With R_Kirim at "Y" a
             // range of just 3 March must find nothing, while the next case finds the order on 10
             // March.
             filters(o, "1");
             o.R_Kirim = QStringLiteral("Y");
             o.R_Date1 = o.R_Date2 = QDate(2026, 3, 3);  // the order date: no
         },
         {}},
        {"outstanding by planned delivery date in range", [](clsOrderJual& o) {
             filters(o, "1");
             o.R_Kirim = QStringLiteral("Y");
             o.R_Date1 = o.R_Date2 = QDate(2026, 3, 10);
         },
         {"OJ-1/A:10-4", "OJ-1/B:5-0"}},
        {"period: every line and charge of approved orders", [](clsOrderJual& o) { filters(o, "0"); },
         {"OJ-1/A:10-4", "OJ-1/B:5-0", "OJ-2/A:3-0", "OJ-3/B:2-2", "OJ-1/6100:2-2"}},
        {"period bounds the order date", [](clsOrderJual& o) {
             filters(o, "0");
             // Starting on 4 March drops OJ-1 of 3 March together with its charge, and keeps OJ-2
             // of 5 March and OJ-3 of 8 March.
             o.R_Date1 = QDate(2026, 3, 4);
         },
         {"OJ-2/A:3-0", "OJ-3/B:2-2"}},
        {"cancelled only", [](clsOrderJual& o) { filters(o, "2"); }, {"OJ-2/A:3-0"}},
        {"charges only", [](clsOrderJual& o) { filters(o, "0", "3"); }, {"OJ-1/6100:2-2"}},
        {"lines only", [](clsOrderJual& o) { filters(o, "1", "2"); }, {"OJ-1/A:10-4", "OJ-1/B:5-0"}},
        {"a product filter takes the charges away", [](clsOrderJual& o) {
             filters(o, "0");
             o.R_Product = QStringLiteral("B");
         },
         {"OJ-1/B:5-0", "OJ-3/B:2-2"}},
        {"a brand filter leaves the charges", [](clsOrderJual& o) {
             // MERK1 is the brand of product A, so the B lines go. The charge stays although it
             // has no brand, unlike under the product filter above.
             filters(o, "0");
             o.R_Merek = QStringLiteral("MERK1");
         },
         {"OJ-1/A:10-4", "OJ-2/A:3-0", "OJ-1/6100:2-2"}},
        {"customer group", [](clsOrderJual& o) {
             filters(o, "0");
             o.R_BP_Group = QStringLiteral("G");
         },
         {"OJ-2/A:3-0"}},
        {"customer and salesman", [](clsOrderJual& o) {
             filters(o, "0");
             o.R_Customer = QStringLiteral("C1");
             o.R_Sales = QStringLiteral("S1");
         },
         {"OJ-1/A:10-4", "OJ-1/B:5-0", "OJ-1/6100:2-2"}},
        {"another currency", [](clsOrderJual& o) {
             filters(o, "0");
             o.R_Currency = QStringLiteral("USD");
         },
         {"OJ-5/A:1-0"}},
        {"an empty currency matches nothing", [](clsOrderJual& o) {
             // An empty currency is still compared, so it does not mean all currencies, whereas an
             // unset customer or product does not narrow the rows.
             filters(o, "0");
             o.R_Currency.clear();
         },
         {}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh object, so no filter carries over from the case before.
        clsOrderJual o;
        c.set(o);
        EXPECT_EQ(rows(o), c.expected) << c.name;
    }
}

TEST_P(OrderJualReport, ColumnsStandInTheirPlacesAndMoneyIsZeroWithoutThePostRight)
{
    // The position in this list is the expected field index, so a column added or moved in the
    // middle of the query fails here even if its name is right.
    const QStringList names{"Tgl_Order", "Order_No", "Col3", "BP_Name", "Terms", "StockId", "StockName", "Col8", "Qty",
                            "Amount", "JlhDisc", "PCTPPN", "Freight", "Insurance", "Customer_Id", "RecQty", "sales_id",
                            "salesname", "rate", "taxrate", "InvNo", "Currency_Id", "Operator", "Keterangan", "GudKet",
                            "tgl_kirim", "prno", "Seq"};
    // The full right goes first, because the login made for the second round is not undone and
    // also holds for the period check after the loop.
    for (bool right : {true, false}) {
        if (!right)
            loginWithRights({{"INV_ORDER_JUAL", "111110"}});
        // The object is made after the login because the data class reads the price right while it
        // is constructed; one made earlier would keep the previous operator's answer.
        clsOrderJual o;
        filters(o, "1");
        // Product A leaves the single row OJ-1/A, so the values below can be read without moving
        // through the recordset.
        o.R_Product = QStringLiteral("A");
        o.OpenReportData();
        db::Recordset* rs = o.DataSource(0);
        ASSERT_TRUE(rs->isOpen());
        ASSERT_EQ(rs->RecordCount(), 1);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(rs->fieldIndex(names[i]), i) << names[i].toStdString();
        EXPECT_EQ(rs->text("BP_Name"), QStringLiteral("Pelanggan Satu ( PO-77 )"));
        EXPECT_EQ(rs->number("Terms"), 7);
        // Without the right the amount, discount and tax percentage read 0 instead of 25, 1.5 and
        // 11. Freight is expected at 5 either way, so it is not among the hidden columns.
        EXPECT_EQ(rs->number("Amount"), right ? 25 : 0);
        EXPECT_EQ(rs->number("JlhDisc"), right ? 1.5 : 0);
        EXPECT_EQ(rs->number("PCTPPN"), right ? 11 : 0);
        EXPECT_EQ(rs->number("Freight"), 5);
        EXPECT_EQ(rs->number("RecQty"), 4);
        EXPECT_EQ(rs->text("salesname"), QStringLiteral("Sales Satu"));
        EXPECT_EQ(rs->text("GudKet"), QStringLiteral("rak 3"));
        // Seq starts with 1 on an order line and with 2 on a charge, as the last check shows.
        EXPECT_EQ(rs->text("Seq").left(1), QStringLiteral("1"));
    }
    // The period mode names the customer alone.
    clsOrderJual o;
    filters(o, "0", "3");
    o.OpenReportData();
    EXPECT_EQ(o.DataSource(0)->text("BP_Name"), QStringLiteral("Pelanggan Satu"));
    EXPECT_EQ(o.DataSource(0)->text("Seq").left(1), QStringLiteral("2"));
}
