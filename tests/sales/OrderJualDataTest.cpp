/*
 * Checks what clsOrderJual reads, computes, deletes and stores for sales orders. The tests write
 * rows through the fixture, call one method and compare either its members or one of its
 * recordsets: DataSource(0) is the list or picker, 1 the order lines, 3 the charges and 4 the open
 * quotation lines. The members are shared by the calls, so order matters: GetData() takes the row
 * the list stands on, while DeleteData() and SaveNotes() work on the number in NoFaktur. Failure
 * tests make a chosen statement fail and expect one message and unchanged tables.
 */
#include "OrderJualFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

class OrderJualData : public OrderJualTest {
protected:
    void SetUp() override
    {
        OrderJualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
    }
};
ERP_DB_TEST_SUITE(OrderJualData);

// --- list and picker ----------------------------------------------------------------------------------------

TEST_P(OrderJualData, ListAndPickerChooseTheirOrdersByPeriodCustomerAndState)
{
    // Only the first and the last order name a date; the others get the fixture's 10 March 2026,
    // which the one-day case relies on.
    addOrder({.no = "OJ-260301001", .date = QDate(2026, 3, 1), .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260310002", .customer = "C2", .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260310003", .lines = {{"A", 1, 10}}});                                // not approved
    addOrder({.no = "OJ-260310004", .lines = {{"A", 1, 10}}, .posted = 1, .closed = 1});      // complete
    addOrder({.no = "OJ-260310005", .lines = {{"A", 1, 10}}, .posted = 1, .closed = 2});      // cancelled
    addOrder({.no = "OJ-260311001", .date = QDate(2026, 3, 11), .posted = 1});                // no lines
    // The picker has no period, so its cases leave both dates empty. An empty customer stands for
    // all customers.
    struct Case {
        const char* name;
        bool picker;
        QDate from, to;
        QString customer;
        QStringList expected;
    };
    // The list shows orders of every state with the highest number first. The picker runs upwards
    // and offers only approved orders that are neither complete nor cancelled, even one without
    // lines such as OJ-260311001.
    const Case cases[] = {
        {"today, all customers", false, QDate(2026, 3, 10), QDate(2026, 3, 10), "",
         {"OJ-260310005", "OJ-260310004", "OJ-260310003", "OJ-260310002", "OJ-260310001"}},
        {"a period, one customer", false, QDate(2026, 3, 1), QDate(2026, 3, 11), "C2", {"OJ-260310002"}},
        {"a period without orders", false, QDate(2026, 2, 1), QDate(2026, 2, 28), "", {}},
        {"picker, all customers", true, {}, {}, "", {"OJ-260301001", "OJ-260310001", "OJ-260310002", "OJ-260311001"}},
        {"picker, one customer", true, {}, {}, "C1", {"OJ-260301001", "OJ-260310001", "OJ-260311001"}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no filter of the previous one is carried over.
        clsOrderJual o;
        if (c.picker) {
            // The two readers filter by different members: the picker by CUST_ID, the list by ID.
            o.CUST_ID = c.customer;
            o.OpenDataLookUp();
        } else {
            o.Periode1 = c.from;
            o.Periode2 = c.to;
            o.ID = c.customer;
            o.OpenData();
        }
        // Checked first, because a failed query could pass for the empty result that one case
        // expects.
        ASSERT_FALSE(sys().IsError()) << c.name;
        EXPECT_EQ(o.Eof(), c.expected.isEmpty()) << c.name;
        EXPECT_EQ(column(o.DataSource(0), "Order_No"), c.expected) << c.name;
    }
}

TEST_P(OrderJualData, TheListTotalDeductsTheHeaderDiscountBeforeVatWhileGetDataKeepsLinesPlusCharges)
{
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('C9', 'Tidak Terdaftar')");  // no customer row here
    // Line B stores an amount of 45 although 1 x 50 is 50, so a total computed from quantity and
    // price would come out at 250 for the lines instead of 245.
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 100}, {"B", 1, 50, "", 45}}, .charges = {{"6100", 1, 30}},
              .pctPPN = 11, .jlhDisc = 25});
    addOrder({.no = "OJ-260310002", .customer = "C9", .charges = {{"6100", 1, 40}}, .pctPPN = 10});
    clsOrderJual o;
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    db::Recordset* rs = o.DataSource(0);
    // Lines 245 (stored amounts), charges 30, less 25 = 250, VAT 27.5.
    EXPECT_EQ(numbers(rs, "Jumlah"), (QList<double>{44, 277.5}));
    // An order whose customer has no row stays in the list with an empty name.
    EXPECT_EQ(column(rs, "Cust_Name"), (QStringList{"", "Pelanggan Satu"}));
    // The last row is the first order, as the numbers run downwards.
    rs->MoveLast();
    o.GetData();
    // 245 + 30, without the discount of 25 and without VAT. The VAT after it is 11 percent of this
    // 275, whereas the list took 11 percent of 250.
    EXPECT_DOUBLE_EQ(o.JUMLAH, 275);
    EXPECT_DOUBLE_EQ(o.JlhPPN, 30.25);  // on lines and charges before the discount
    EXPECT_DOUBLE_EQ(o.JlhDisc, 25);
    // An order without lines: its total is its charges, JLHFAKTUR stays empty.
    rs->MoveFirst();
    EXPECT_TRUE(rs->value(rs->fieldIndex("JLHFAKTUR")).isNull());
    o.GetData();
    EXPECT_DOUBLE_EQ(o.JUMLAH, 40);
    EXPECT_DOUBLE_EQ(o.JlhPPN, 4);
    EXPECT_EQ(o.Cust_Name, QString());
}

// What was delivered is summed per order and product and not shared out among lines of the same
// product. Both lines of A show the full 4, which leaves 5 - 4 = 1 on one and 3 - 4 = -1 on the
// other; the rest may go below zero.
TEST_P(OrderJualData, OrderLinesShowWhatEverySaleOfTheOrderDeliveredOfTheirProduct)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 5, 10}, {"B", 2, 10}, {"A", 3, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 9, 10}}});
    addSale("DO-1", "OJ-260310001", "A", 4, 0);             // not posted: counts
    addSale("DO-2", "OJ-260310001", "B", 3, 1, "R");        // another kind: counts, more than ordered
    addSale("DO-3", "OJ-260310002", "A", 100);              // another order
    clsOrderJual o;
    o.OpenDataDtl(QStringLiteral("OJ-260310001"));
    ASSERT_FALSE(sys().IsError());
    db::Recordset* rs = o.DataSource(1);
    EXPECT_EQ(column(rs, "StockId"), (QStringList{"A", "B", "A"}));
    EXPECT_EQ(numbers(rs, "QtyDone"), (QList<double>{4, 3, 4}));
    EXPECT_EQ(numbers(rs, "QtySisa"), (QList<double>{1, -1, -1}));
    EXPECT_EQ(column(rs, "StockName"), (QStringList{"Produk A", "Produk B", "Produk A"}));
    // A number without an order: no rows, but the fields are there for the grid.
    o.OpenDataDtl(QStringLiteral("XXX"));
    EXPECT_TRUE(o.DataSource(1)->isOpen());
    EXPECT_EQ(o.DataSource(1)->RecordCount(), 0);
    EXPECT_GE(o.DataSource(1)->fieldIndex("QtySisa"), 0);
}

// The list runs from 0003 down to 0001, so "next" means a lower number. Stepping beyond either end
// leaves the cursor on the outermost row.
TEST_P(OrderJualData, NavigationStaysOnTheListAndRefreshComesBackToTheSameOrder)
{
    for (const char* no : {"OJ-260310001", "OJ-260310002", "OJ-260310003"})
        addOrder({.no = no, .lines = {{"A", 1, 10}}});
    clsOrderJual o;
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    db::Recordset* rs = o.DataSource(0);
    o.PreviousRec();
    EXPECT_EQ(rs->text("Order_No"), QStringLiteral("OJ-260310003"));
    o.NextRec();
    o.GetData();
    EXPECT_EQ(o.NoFaktur, QStringLiteral("OJ-260310002"));
    // The new order sorts to the top and pushes 0002 from the second row to the third, so
    // Refresh() has to find its place again by number and not by position.
    addOrder({.no = "OJ-260310004"});
    o.Refresh();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->text("Order_No"), QStringLiteral("OJ-260310002"));
    // 0001 is the last row, and NextRec() must not run past it.
    o.LastRec();
    o.NextRec();
    EXPECT_EQ(rs->text("Order_No"), QStringLiteral("OJ-260310001"));
    // Deleted under the cursor: Refresh says nothing.
    exec("delete from Inv_Order_Penjualan where Order_No='OJ-260310001'");
    o.Refresh();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(rs->RecordCount(), 3);
}

// --- reading one order ----------------------------------------------------------------------------------------

TEST_P(OrderJualData, GetDataLoadsEveryHeaderColumnAndANullAsTheEmptyValue)
{
    // Both orders start with the fixture's defaults; the two updates then fill one and empty the
    // other.
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}});
    exec("update Inv_Order_Penjualan set PINo='PI-1', AccNo='BCA', PIDate=?, BP_Contact=7, Purchaser='Budi', "
         "PurchaserEmail='b@x', PIC='Ani', ViaStatus='ANTAR', TaxType='010', Notes='n', Garansi='YA', Ongkir=12.5, "
         "Fowarder='JNE', Insurance='Asuransi', IsPriceNet='1', Sales_Id='S1', Sales_Id2='T1', CustRefNo='PO-9' "
         "where Order_No='OJ-260310001'",
         {QDate(2026, 3, 5)});
    exec("update Inv_Order_Penjualan set PINo=NULL, AccNo=NULL, PIDate=NULL, BP_Contact=NULL, Purchaser=NULL, "
         "ViaStatus=NULL, Notes=NULL, Ongkir=NULL, IsPriceNet=NULL, Terms=NULL, Rate=NULL, Closed=NULL "
         "where Order_No='OJ-260310002'");
    clsOrderJual o;
    // The same object reads both orders, so a member that is not overwritten would still show the
    // first order's value below.
    ASSERT_TRUE(o.FindData(QStringLiteral("OJ-260310001")));
    EXPECT_EQ(o.PINo, QStringLiteral("PI-1"));
    EXPECT_EQ(o.AccountNo, QStringLiteral("BCA"));
    EXPECT_EQ(o.PIDate, QDate(2026, 3, 5));
    EXPECT_EQ(o.BP_C_ID, 7);
    EXPECT_EQ(o.BP_C_Nama, QStringLiteral("Budi"));
    EXPECT_EQ(o.BP_C_Email, QStringLiteral("b@x"));
    EXPECT_EQ(o.PIC, QStringLiteral("Ani"));
    EXPECT_EQ(o.ViaStatus, QStringLiteral("ANTAR"));
    EXPECT_EQ(o.TaxType, QStringLiteral("010"));
    EXPECT_EQ(o.Notes, QStringLiteral("n"));
    EXPECT_EQ(o.Garansi, QStringLiteral("YA"));
    EXPECT_DOUBLE_EQ(o.ONGKIR, 12.5);
    EXPECT_EQ(o.Fowarder, QStringLiteral("JNE"));
    EXPECT_EQ(o.InsuranceComp, QStringLiteral("Asuransi"));
    EXPECT_EQ(o.ShowNetto, QStringLiteral("1"));
    EXPECT_EQ(o.SalesId, QStringLiteral("S1"));
    EXPECT_EQ(o.SalesId2, QStringLiteral("T1"));
    EXPECT_EQ(o.CustRef, QStringLiteral("PO-9"));
    EXPECT_EQ(o.Cust_Name, QStringLiteral("Pelanggan Satu"));
    // Seven days after the order date, from the fixture's defaults: the update above touches
    // neither the terms nor the due date.
    EXPECT_EQ(o.DueDate, QDate(2026, 3, 17));
    EXPECT_DOUBLE_EQ(o.Kurs, 1);
    // The next order's NULLs replace every value of the first one.
    ASSERT_TRUE(o.FindData(QStringLiteral("OJ-260310002")));
    EXPECT_EQ(o.PINo, QString());
    EXPECT_EQ(o.AccountNo, QString());
    // A missing date is given as zeroDate(), a fixed value of the class that callers can compare
    // with.
    EXPECT_EQ(o.PIDate, clsOrderJual::zeroDate());
    EXPECT_EQ(o.BP_C_ID, 0);
    EXPECT_EQ(o.BP_C_Nama, QString());
    EXPECT_EQ(o.ViaStatus, QString());
    EXPECT_EQ(o.Notes, QString());
    EXPECT_DOUBLE_EQ(o.ONGKIR, 0);
    EXPECT_EQ(o.ShowNetto, QString());
    EXPECT_EQ(o.Terms, 0);
    // A NULL rate is read as 0. This differs from an order that is not found, which sets the rate
    // to 1.
    EXPECT_DOUBLE_EQ(o.Kurs, 0);
    EXPECT_EQ(o.Order_Finish, 0);
    EXPECT_DOUBLE_EQ(o.Total, 0);
}

TEST_P(OrderJualData, FindingAMissingOrderOrLineClearsWhatItWouldHaveFilled)
{
    // The two lines of A differ in quantity and price (2 x 10 = 20 and 5 x 7 = 35), so the values
    // show which line was taken.
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 10}, {"A", 5, 7}}});
    exec("update Inv_Order_Penjualan set IsPriceNet='0' where Order_No='OJ-260310001'");
    clsOrderJual o;
    ASSERT_TRUE(o.FindDataDetail(QStringLiteral("OJ-260310001"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(o.D_Qty, 2);  // the first line of the product
    EXPECT_DOUBLE_EQ(o.D_JUMLAH, 20);
    EXPECT_EQ(o.D_StockName, QStringLiteral("Produk A"));
    // FindDataDetail() also fills this value, which is stored in the order's header and not in the
    // line.
    EXPECT_EQ(o.ShowNetto, QStringLiteral("0"));
    // The order exists but has no line of B. The members still hold the line of A at this point,
    // so the checks below show that they are emptied.
    EXPECT_FALSE(o.FindDataDetail(QStringLiteral("OJ-260310001"), QStringLiteral("B")));
    EXPECT_EQ(o.D_StockId, QString());
    EXPECT_DOUBLE_EQ(o.D_Qty, 0);
    EXPECT_DOUBLE_EQ(o.D_Harga, 0);
    EXPECT_DOUBLE_EQ(o.D_JUMLAH, 0);

    ASSERT_TRUE(o.FindData(QStringLiteral("OJ-260310001")));
    // Values other than the defaults, so that the reset by the failed search can be seen.
    o.Kurs = 3;
    o.PPN = 11;
    // A missing order leaves the defaults of a new one: rate 1, no VAT and both dates on 10 March
    // 2026, the fixture's today.
    EXPECT_FALSE(o.FindData(QStringLiteral("OJ-X")));
    EXPECT_EQ(o.NoFaktur, QString());
    EXPECT_EQ(o.CUST_ID, QString());
    EXPECT_DOUBLE_EQ(o.Kurs, 1);
    EXPECT_DOUBLE_EQ(o.PPN, 0);
    EXPECT_EQ(o.Tanggal, QDate(2026, 3, 10));
    EXPECT_EQ(o.DueDate, QDate(2026, 3, 10));
    // Finding nothing is an ordinary answer and must not set the error state.
    EXPECT_FALSE(sys().IsError());
}

// The search is for the order in the second row. The list must keep both its rows and its cursor
// on the first, or the window would jump with every lookup.
TEST_P(OrderJualData, FindDataLeavesTheListTheWindowShows)
{
    addOrder({.no = "OJ-260310001"});
    addOrder({.no = "OJ-260310002"});
    clsOrderJual o;
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    ASSERT_TRUE(o.FindData(QStringLiteral("OJ-260310001")));
    EXPECT_EQ(o.DataSource(0)->RecordCount(), 2);
    EXPECT_EQ(o.DataSource(0)->text("Order_No"), QStringLiteral("OJ-260310002"));
}

// --- delete and notes ---------------------------------------------------------------------------------------

TEST_P(OrderJualData, DeletingAnOrderRemovesItsLinesChargesAndAllocationsOrNothing)
{
    // The order took quotation QT-1 in full, which was closed by then.
    addQuotation("QT-1", "C1", {{"A", 2}}, {{"6100", 1}}, 1, 1);
    const Order order{.no = "OJ-260310001",
                      .lines = {{"A", 2, 10, "QT-1"}, {"B", 1, 5}},
                      .charges = {{"6100", 1, 3, "QT-1", "Kirim"}}};
    addOrder(order);
    addAllocation(order.no, "A", 1);
    // A second order with a line and an allocation of the same product, which the deletion must
    // leave alone.
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}});
    addAllocation("OJ-260310002", "A", 1);
    // The quotation table is compared too, because the deletion reopens the quotation and a
    // failure has to undo that together with the rest.
    const QStringList tables{"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", "Inv_Order_Penjualan_Charges",
                             "Inv_Order_Penjualan_Allocation", "Inv_Quotation"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    clsOrderJual o;
    o.NoFaktur = order.no;
    int n = 1;
    // Each round fails a later statement, until the deletion runs through before reaching it. The
    // method's outcome is judged by whether rows of the order are left.
    for (;; ++n) {
        // Ends the test if the deletion does not succeed within 19 rounds.
        ASSERT_LT(n, 20);
        cnn().failStatement(n);
        o.DeleteData();
        cnn().failStatement(0);
        if (orderRows(order.no) == 0)
            break;
        EXPECT_EQ(prompter.take().size(), 1) << "statement " << n;
        // The next round needs the full order again, so the test stops at the first difference.
        ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
    }
    EXPECT_GT(n, 5) << "the reads and writes of the quotation were failed too";
    // The header, one line and one allocation of the other order.
    EXPECT_EQ(orderRows("OJ-260310002"), 3);
    // The quotation is open again, and its lines are offered to the next order.
    EXPECT_EQ(quotationClosed("QT-1"), 0);
    // With the order gone, nothing takes the quotation's 2 of A or its charge, so both come back
    // as open rows.
    o.OpenDataOSReq(QStringLiteral("C1"));
    EXPECT_EQ(column(o.DataSource(4), "Order_no"), (QStringList{"QT-1", "QT-1"}));
}

// A deletion can open a closed quotation but does not close an open one, and a cancelled one stays
// as it is.
TEST_P(OrderJualData, DeletingAnOrderOpensOnlyTheQuotationsNoOtherOrderStillTakesInFull)
{
    struct Case {
        const char* name;
        int closedBefore;
        double otherTakes;  // of the quotation's 2, by another order
        int closedAfter;
    };
    // The deleted order takes 2 of 2 in each case, so what counts is the other order. If it takes
    // 0, a closed quotation has 2 left and goes from 1 to 0; if it takes 2, nothing is left and it
    // stays at 1.
    const Case cases[] = {
        {"closed, only this order took it", 1, 0, 0},
        {"closed, another order takes it in full", 1, 2, 1},
        {"open stays open, even when taken in full", 0, 2, 0},
        {"a hand cancel stays", 2, 0, 2},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers of their own for each case, so the rows of earlier cases can stay in the tables.
        const QString qt = QStringLiteral("QT-%1").arg(++i);
        addQuotation(qt, "C1", {{"A", 2}}, {}, 1, c.closedBefore);
        // A taking of 0 means that there is no other order at all, not an order with a line of 0.
        if (c.otherTakes > 0)
            addOrder({.no = QStringLiteral("OJ-O%1").arg(i), .lines = {{"A", c.otherTakes, 10, qt}}});
        const QString no = QStringLiteral("OJ-D%1").arg(i);
        addOrder({.no = no, .lines = {{"A", 2, 10, qt}}});
        clsOrderJual o;
        o.NoFaktur = no;
        o.DeleteData();
        EXPECT_EQ(orderRows(no), 0);
        EXPECT_EQ(quotationClosed(qt), c.closedAfter);
    }
}

TEST_P(OrderJualData, NotesAreStoredAsTypedAndAFailureIsShown)
{
    addOrder({.no = "OJ-260310001"});
    clsOrderJual o;
    o.NoFaktur = QStringLiteral("OJ-260310001");
    // Quotes and a backslash would spoil a statement pieced together from text, and the length
    // would not fit a short column.
    const QString typed = QStringLiteral("it's \\ a 'note'") + QString(10000, QLatin1Char('x'));
    // QString() is a null string in Qt, yet the column has to receive an empty text and not NULL.
    for (const QString& notes : {typed, QString()}) {
        o.Notes = notes;
        o.SaveNotes();
        EXPECT_EQ(scalar("select Notes from Inv_Order_Penjualan where Order_No='OJ-260310001'").toString(), notes);
        EXPECT_FALSE(scalar("select Notes from Inv_Order_Penjualan where Order_No='OJ-260310001'").isNull());
    }
    cnn().failStatement(1);
    // The round before stored an empty text, so any trace of this word afterwards would mean that
    // the failed write got through.
    o.Notes = QStringLiteral("lost");
    o.SaveNotes();
    cnn().failStatement(0);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(scalar("select Notes from Inv_Order_Penjualan where Order_No='OJ-260310001'").toString(), QString());
}

// --- open quotation lines -----------------------------------------------------------------------------------

TEST_P(OrderJualData, OpenQuotationLinesAreWhatNoOrderOfAnyStateHasTakenYet)
{
    // Only this quotation can give rows: it is approved, open and belongs to C1, while each of the
    // next four misses one of these conditions.
    addQuotation("QT-1", "C1", {{"A", 10}, {"B", 4}}, {{"6100", 3}});
    addQuotation("QT-2", "C1", {{"A", 1}}, {}, 0);     // not approved
    addQuotation("QT-3", "C1", {{"A", 1}}, {}, 1, 1);  // complete
    addQuotation("QT-4", "C1", {{"A", 1}}, {}, 1, 2);  // cancelled
    addQuotation("QT-5", "C2", {{"A", 1}});            // another customer
    // Orders of every state take part of QT-1: A 3 + 2, B 4 in full, the charge 1 of 3.
    addOrder({.no = "OJ-1", .lines = {{"A", 3, 10, "QT-1"}, {"B", 4, 10, "QT-1"}}, .charges = {{"6100", 1, 33.33, "QT-1"}}});
    // Even a cancelled order uses up the quotation, so its 2 of A count. Its 9 of B name no
    // quotation and take nothing from QT-1.
    addOrder({.no = "OJ-2", .lines = {{"A", 2, 10, "QT-1"}, {"B", 9, 10, ""}}, .posted = 1, .closed = 2});
    clsOrderJual o;
    o.OpenDataOSReq(QStringLiteral("C1"));
    ASSERT_FALSE(sys().IsError());
    db::Recordset* rs = o.DataSource(4);
    // The line of B is absent, since 4 of 4 are taken. Stock lines come before charges.
    EXPECT_EQ(column(rs, "QTipe"), (QStringList{"Stock", "Charges"}));
    EXPECT_EQ(column(rs, "Order_no"), (QStringList{"QT-1", "QT-1"}));
    // A charge row carries its charge code in the product column.
    EXPECT_EQ(column(rs, "StockId"), (QStringList{"A", "6100"}));
    EXPECT_EQ(column(rs, "StockName"), (QStringList{"Produk A", "Kirim"}));
    // This is the full quoted quantity and not the rest. What is still open is the difference to
    // qtyorder: 10 - 5 = 5 of A and 3 - 1 = 2 of the charge.
    EXPECT_EQ(numbers(rs, "Qty"), (QList<double>{10, 3}));
    EXPECT_EQ(numbers(rs, "qtyorder"), (QList<double>{5, 1}));
    EXPECT_EQ(numbers(rs, "Harga"), (QList<double>{10, 33.33}));  // a charge: amount / quantity
    EXPECT_EQ(numbers(rs, "pctDisc"), (QList<double>{5, 0}));
    EXPECT_EQ(column(rs, "StockAlias"), (QStringList{"alias", ""}));
    EXPECT_EQ(numbers(rs, "Ongkir"), (QList<double>{2, 0}));
    EXPECT_EQ(column(rs, "Operator"), (QStringList{"QUO", "QUO"}));
    EXPECT_EQ(numbers(rs, "Cek"), (QList<double>{0, 0}));
    // An empty customer is nobody.
    o.OpenDataOSReq(QString());
    // Unlike the list and the picker, where an empty customer selects all orders.
    EXPECT_EQ(o.DataSource(4)->RecordCount(), 0);
}

TEST_P(OrderJualData, AfterTheLastRowGetDataKeepsTheOrderAndCloseDataKeepsChargesAndQuotations)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 100}}, .charges = {{"6100", 1, 50}}, .pctPPN = 10});
    addQuotation("QT-1", "C1", {{"A", 2}});
    clsOrderJual o;
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    o.GetData();
    ASSERT_DOUBLE_EQ(o.JUMLAH, 150);
    // The list has a single row, so one step leads past its end and GetData() finds no current
    // row.
    o.DataSource(0)->MoveNext();  // past the last row
    o.PPN = 20;
    o.GetData();
    EXPECT_EQ(o.NoFaktur, QStringLiteral("OJ-260310001"));
    // 20 percent of the kept 150. With the order's own 10 percent it would be 15.
    EXPECT_DOUBLE_EQ(o.JlhPPN, 30);  // computed again from the kept total and the changed percent
    // The number kept from above is still good for reading the lines and charges.
    o.OpenDataDtl(o.NoFaktur);
    o.OpenDataCharges(o.NoFaktur);
    o.OpenDataOSReq(QStringLiteral("C1"));
    // All four recordsets are open at this point, so the checks below show which ones the call
    // closes: the list and the lines.
    o.CloseData();
    EXPECT_FALSE(o.DataSource(0)->isOpen());
    EXPECT_FALSE(o.DataSource(1)->isOpen());
    EXPECT_TRUE(o.DataSource(3)->isOpen());
    EXPECT_TRUE(o.DataSource(4)->isOpen());
}
