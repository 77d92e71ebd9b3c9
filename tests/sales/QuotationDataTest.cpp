/*
 * Exercises clsQuotation directly against a database: its lists, lookups, posting, cancelling,
 * printing, deleting and report rows. The tests write quotations and orders with the fixture's
 * helpers or plain SQL, set the object's public fields as filters, call one method, and then read
 * either its recordsets through DataSource or the tables themselves. Filters are plain fields, so
 * they must be set before the call that uses them. The failure tests arm the connection to fail at
 * a chosen statement and compare snapshots of the quotation tables, which shows whether an
 * operation is written whole or not at all.
 */
#include "QuotationFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

// Seeds two customers and two products of different brands, M1 and M2, so that a filter on
// customer or brand has something to leave out. The base set-up runs first because the rows added
// here build on it.
class QuotationData : public QuotationTest {
protected:
    void SetUp() override
    {
        QuotationTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"), QStringLiteral("G1"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"), QStringLiteral("G2"));
        addProduct(QStringLiteral("A"), 0, QStringLiteral("M1"));
        addProduct(QStringLiteral("B"), 0, QStringLiteral("M2"));
    }
};
ERP_DB_TEST_SUITE(QuotationData);

// The list and the picker take their filters from different fields: OpenData reads Periode1,
// Periode2 and ID, while OpenDataLookUp reads CUST_ID and is given no period. Mixing up ID and
// CUST_ID would leave the customer filter without effect.
TEST_P(QuotationData, ListAndPickerChooseTheirQuotationsByPeriodCustomerAndState)
{
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('C9', 'Tanpa Customer')");  // no customer row here
    // A quotation added without a date falls on 10 March 2026, and one without a customer belongs
    // to C1. The dates 1 and 11 March given here sit on the edges of the periods tried below.
    addQuote({.no = "QT-0301", .date = QDate(2026, 3, 1), .lines = {{"A"}}, .posted = 1});
    addQuote({.no = "QT-0310A", .lines = {{"A"}}, .posted = 1});
    addQuote({.no = "QT-0310B", .customer = "C2", .lines = {{"A"}}, .posted = 1});
    addQuote({.no = "QT-0310C", .lines = {{"A"}}});                              // unposted
    addQuote({.no = "QT-0310D", .lines = {{"A"}}, .posted = 1, .closed = 1});    // complete
    addQuote({.no = "QT-0310E", .lines = {{"A"}}, .posted = 1, .closed = 2});    // cancelled
    // C9 exists in Inv_BP but has no customer row, so this one quotation separates the two
    // queries: the list drops it and the picker keeps it.
    addQuote({.no = "QT-0310F", .customer = "C9", .lines = {{"A"}}, .posted = 1});
    addQuote({.no = "QT-0311", .date = QDate(2026, 3, 11), .posted = 1});
    struct Case {
        const char* name;
        bool picker;
        QDate from, to;
        QString customer;
        QStringList expected;
    };
    // The expected order is part of the check: the list runs from the highest number down, the
    // picker from the lowest up. The list for 10 March also shows the unposted, complete and
    // cancelled quotations, which the picker leaves out.
    const Case cases[] = {
        {"today: the quotation without customer row is left out", false, QDate(2026, 3, 10), QDate(2026, 3, 10), "",
         {"QT-0310E", "QT-0310D", "QT-0310C", "QT-0310B", "QT-0310A"}},
        {"both ends of the period count", false, QDate(2026, 3, 1), QDate(2026, 3, 11), "C2", {"QT-0310B"}},
        {"a day before and after do not", false, QDate(2026, 3, 2), QDate(2026, 3, 9), "", {}},
        {"picker: posted and open, any date, customer row or not", true, {}, {}, "",
         {"QT-0301", "QT-0310A", "QT-0310B", "QT-0310F", "QT-0311"}},
        {"picker of one customer", true, {}, {}, "C1", {"QT-0301", "QT-0310A", "QT-0311"}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the filters of one case from leaking into the next.
        clsQuotation q;
        if (c.picker) {
            q.CUST_ID = c.customer;
            q.OpenDataLookUp();
        } else {
            q.Periode1 = c.from;
            q.Periode2 = c.to;
            q.ID = c.customer;
            q.OpenData();
        }
        // The error state is checked before the rows, since a failed query could otherwise pass
        // for the case that expects an empty list.
        ASSERT_FALSE(sys().IsError()) << c.name;
        EXPECT_EQ(q.Eof(), c.expected.isEmpty()) << c.name;
        EXPECT_EQ(column(q.DataSource(0), "Order_No"), c.expected) << c.name;
    }
}

// The list joins quotations to the orders naming them, so a quotation appears once per such order,
// and its total is computed in the query with no rounding to cents.
TEST_P(QuotationData, TheListShowsEveryOrderNamingItAndTotalsWithoutRounding)
{
    addQuote({.no = "QT-1", .lines = {{"A", 1, 1000000}}, .charges = {{"4100", 50000}}, .pctPPN = 11, .jlhDisc = 10000});
    addQuote({.no = "QT-2", .lines = {{"A", 1, 10.01}}, .pctPPN = 10});
    addOrder({.no = "OJ-1"});
    addOrder({.no = "OJ-2"});
    // There is no where clause, so both orders name QT-1. That gives QT-1 two rows in the list,
    // while QT-2 keeps one row with an empty SONO.
    exec("update Inv_Order_Penjualan set QuotationNo='QT-1'");
    clsQuotation q;
    q.Periode1 = q.Periode2 = QDate(2026, 3, 10);
    q.OpenData();
    db::Recordset* rs = q.DataSource(0);
    EXPECT_EQ(column(rs, "Order_No"), (QStringList{"QT-2", "QT-1", "QT-1"}));
    QStringList so = column(rs, "SONO");
    // The order between OJ-1 and OJ-2 is not fixed, so those two are sorted before comparing. The
    // first entry belongs to QT-2 and stays in place, which keeps its position under test.
    std::sort(so.begin() + 1, so.end());
    EXPECT_EQ(so, (QStringList{"", "OJ-1", "OJ-2"}));
    // 1,040,000 + 11 % VAT; 10.01 + 1.001 (not rounded).
    EXPECT_NEAR(numbers(rs, "Jumlah")[0], 11.011, 1e-9);
    // The header discount comes off before the VAT: 1,000,000 + 50,000 - 10,000 = 1,040,000, and
    // 11 % of that is 114,400, together 1,154,400.
    EXPECT_NEAR(numbers(rs, "Jumlah")[1], 1154400, 1e-6);
    // The list runs downwards, so the last row is one of QT-1's. GetData copies the current row
    // into the object's fields, so the recordset must be positioned first.
    rs->MoveLast();
    q.GetData();
    // JUMLAH is lines plus charges with neither discount nor VAT, 1,000,000 + 50,000. The VAT
    // field is 11 % of this same sum, so it differs from the 114,400 contained in the list's
    // total.
    EXPECT_DOUBLE_EQ(q.JUMLAH, 1050000);
    EXPECT_DOUBLE_EQ(q.JlhPPN, 115500);  // before the header discount
    EXPECT_EQ(q.Cust_Name, QStringLiteral("Pelanggan Satu"));
}

// FindData reads the header row alone. It overwrites the header fields on a hit and resets them on
// a miss, but JUMLAH and Posted have rules of their own.
TEST_P(QuotationData, FindDataFillsOrClearsTheHeaderAndKeepsTheSums)
{
    addQuote({.no = "QT-1", .customer = "C2", .lines = {{"A"}}, .posted = 1, .pctPPN = 10, .custRef = "PO 7"});
    exec("update Inv_Quotation set ShipVia=NULL, Contact='Budi', DiagnosaNo='HD-1', Ongkir=5 where Order_No='QT-1'");
    clsQuotation q;
    // Both values are set beforehand to see what a hit does with old contents: JUMLAH must
    // survive, while SHIPVIA must be replaced although the column holds NULL.
    q.JUMLAH = 200;
    q.SHIPVIA = QStringLiteral("kept?");
    ASSERT_TRUE(q.FindData(QStringLiteral("QT-1")));
    EXPECT_EQ(q.CUST_ID, QStringLiteral("C2"));
    EXPECT_EQ(q.Cust_Name, QStringLiteral("Pelanggan Dua"));
    EXPECT_EQ(q.CustRef, QStringLiteral("PO 7"));
    EXPECT_EQ(q.SHIPVIA, QString());  // NULL reads as empty text
    EXPECT_EQ(q.Contact, QStringLiteral("Budi"));
    EXPECT_EQ(q.DiagnosaNo, QStringLiteral("HD-1"));
    EXPECT_EQ(q.ONGKIR, 5);
    EXPECT_EQ(q.Terms, 14);
    EXPECT_TRUE(q.Posted);
    EXPECT_EQ(q.JUMLAH, 200);  // no sums on this row
    // The VAT is worked out from the JUMLAH already in the object: 10 % of 200 is 20.
    EXPECT_EQ(q.JlhPPN, 20);

    q.Posted = true;
    // A miss answers false and leaves a blank header behind: empty texts, rate 1 and both dates on
    // 10 March. Posted is not reset, so after a miss its value says nothing about the number asked
    // for.
    EXPECT_FALSE(q.FindData(QStringLiteral("QT-X")));
    EXPECT_EQ(q.NoFaktur, QString());
    EXPECT_EQ(q.CUST_ID, QString());
    EXPECT_EQ(q.Kurs, 1);
    EXPECT_EQ(q.Tanggal, QDate(2026, 3, 10));
    EXPECT_EQ(q.DueDate, QDate(2026, 3, 10));
    EXPECT_TRUE(q.Posted);  // kept

    // FindDataDetail looks up one line by quotation and product and fills the D_ fields; a miss
    // empties them, so no values of an earlier line remain.
    EXPECT_TRUE(q.FindDataDetail(QStringLiteral("QT-1"), QStringLiteral("A")));
    EXPECT_EQ(q.D_Qty, 1);
    EXPECT_EQ(q.D_Gudang, QStringLiteral("PCS"));
    EXPECT_FALSE(q.FindDataDetail(QStringLiteral("QT-1"), QStringLiteral("B")));
    EXPECT_EQ(q.D_StockId, QString());
    EXPECT_EQ(q.D_Qty, 0);
}

// QtyDone adds up the order lines that name this quotation and product, whatever the order's
// posted or closed state, and QtySisa is the quoted quantity less that sum.
TEST_P(QuotationData, LinesCountWhatOrdersOfEveryStateTookOfTheirProduct)
{
    addQuote({.no = "QT-1", .lines = {{"A", 10}, {"B", 3}}, .charges = {{"4100", 5}}, .posted = 1});
    addOrder({.no = "OJ-1", .lines = {{"A", 4, 1, "QT-1"}}});                          // not approved
    // The second line of OJ-2 names QT-2, so its B must not count towards QT-1 although the order
    // also names QT-1 on another line.
    addOrder({.no = "OJ-2", .lines = {{"A", 5, 1, "QT-1"}, {"B", 1, 1, "QT-2"}}, .posted = 1, .closed = 2});
    addOrder({.no = "OJ-3", .lines = {{"B", 5, 1, "QT-1"}}, .posted = 1, .closed = 1});
    clsQuotation q;
    q.OpenDataDtl(QStringLiteral("QT-1"));
    q.OpenDataCharges(QStringLiteral("QT-1"));
    ASSERT_FALSE(sys().IsError());
    db::Recordset* lines = q.DataSource(1);
    EXPECT_EQ(column(lines, "StockId"), (QStringList{"A", "B"}));
    EXPECT_EQ(numbers(lines, "QtyDone"), (QList<double>{9, 5}));
    // For A, 4 + 5 = 9 are taken of 10, which leaves 1. For B, 5 are taken of 3, which leaves -2:
    // an excess shows as a negative rest and is not cut off at zero.
    EXPECT_EQ(numbers(lines, "QtySisa"), (QList<double>{1, -2}));
    q.CloseData();
    EXPECT_FALSE(q.DataSource(1)->isOpen());
    // CloseData closes the lines in DataSource(1) but not the charges in DataSource(3), so code
    // that relies on it must not expect both to be closed.
    EXPECT_EQ(column(q.DataSource(3), "AccId"), (QStringList{"4100"}));  // the charges stay open
}

// Post(true) and Post(false) work on the quotations inside both the date range and the number
// range, and the result names those whose state really changed.
TEST_P(QuotationData, PostingAndUnpostingTakeTheRangeAndKeepWhatOrdersName)
{
    // In this table, changed holds the numbers the result must report, and after maps a quotation
    // to its state written as posted:closed.
    struct Case {
        const char* name;
        bool post;
        QString first, last;
        QDate from, to;
        QStringList changed;
        QMap<QString, QString> after;
    };
    // Rebuilds the same five quotations before each case, as a case leaves changed states behind.
    // The order line inserted for QT-5 has no order header, so the line's PRNO alone is enough to
    // hold the quotation back from unposting.
    const auto reset = [this] {
        exec("delete from Inv_Quotation");
        exec("delete from Inv_Order_Penjualan_Detail");
        addQuote({.no = "QT-1", .date = QDate(2026, 3, 1)});
        addQuote({.no = "QT-2", .posted = 1});
        addQuote({.no = "QT-3"});
        addQuote({.no = "QT-4", .date = QDate(2026, 3, 20)});
        addQuote({.no = "QT-5", .posted = 1});
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, PRNO) "
             "values (?, ?, 'OJ-X', 'A', 1, 'QT-5')",
             {sPTID, sLOID});
    };
    // The bounds 0 and zzz enclose the QT- numbers as text. In the first case QT-1 and QT-3 lie on
    // the two end dates and both count, QT-2 is posted already and so is not reported, and QT-4 of
    // 20 March falls outside.
    const QList<Case> cases{
        {"post the whole range: only the unposted ones in the dates", true, "0", "zzz", QDate(2026, 3, 1),
         QDate(2026, 3, 10), {"QT-1", "QT-3"}, {{"QT-1", "1:0"}, {"QT-2", "1:0"}, {"QT-3", "1:0"}, {"QT-4", "0:0"}}},
        {"a number range of one", true, "QT-3", "QT-3", QDate(2026, 3, 1), QDate(2026, 3, 31), {"QT-3"},
         {{"QT-1", "0:0"}, {"QT-3", "1:0"}, {"QT-4", "0:0"}}},
        {"unpost keeps the one an order line names", false, "0", "zzz", QDate(2026, 3, 1), QDate(2026, 3, 31), {"QT-2"},
         {{"QT-2", "0:0"}, {"QT-5", "1:0"}}},
        {"nothing to post", true, "QT-2", "QT-2", QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {{"QT-2", "1:0"}}},
    };
    for (const Case& c : cases) {
        reset();
        clsQuotation q;
        q.Post_Date1 = c.from;
        q.Post_Date2 = c.to;
        q.Post_Faktur1 = c.first;
        q.Post_Faktur2 = c.last;
        const costing::PostResult r = q.Post(c.post);
        EXPECT_EQ(r.kind(), c.changed.isEmpty() ? costing::PostResult::Kind::NothingToDo
                                                : costing::PostResult::Kind::Completed)
            << c.name;
        EXPECT_EQ(r.numbers(), c.changed) << c.name;
        // The states are read back as well as the reported numbers, so a quotation changed without
        // being reported is noticed too.
        for (auto it = c.after.begin(); it != c.after.end(); ++it)
            EXPECT_EQ(quoteState(it.key()), it.value()) << c.name << " " << it.key().toStdString();
    }
}

// setClosed is given the state the quotation has now, not the one wanted: 0 cancels it, and 2
// restores it to complete or open depending on how much orders have taken.
TEST_P(QuotationData, APrintPostsAndCancelOrRestoreFollowsWhatOrdersTook)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2}}, .posted = 1});
    addQuote({.no = "QT-2", .lines = {{"A", 2}}, .posted = 1, .closed = 2});
    addQuote({.no = "QT-3", .lines = {{"A", 2}}, .posted = 1, .closed = 2});
    // The order takes the full 2 of QT-2 and is not posted, yet it counts, so restoring QT-2 gives
    // 1 (complete), while QT-3 with nothing taken goes back to 0.
    addOrder({.no = "OJ-1", .lines = {{"A", 2, 1, "QT-2"}}});
    addQuote({.no = "QT-4", .lines = {{"A", 2}}});
    struct Case {
        const char* quote;
        int current;
        QString after;
    };
    const Case cases[] = {
        {"QT-1", 0, "1:2"},  // cancel
        {"QT-2", 2, "1:1"},  // restore, taken in full
        {"QT-3", 2, "1:0"},  // restore, not taken
    };
    for (const Case& c : cases) {
        clsQuotation q;
        q.NoFaktur = QString::fromLatin1(c.quote);
        EXPECT_TRUE(q.setClosed(c.current)) << c.quote;
        EXPECT_EQ(quoteState(q.NoFaktur), c.after) << c.quote;
    }
    clsQuotation q;
    q.NoFaktur = QStringLiteral("QT-4");
    // A print posts only the quotation as it was printed: one saved on another workstation since stays unposted.
    const QString printed = q.approvalState(q.NoFaktur);
    // Only the modification time changes here, which is enough to make the state remembered in
    // printed out of date, so UpdatePrint refuses with Stale and posts nothing.
    exec("update Inv_Quotation set Last_Mod_Date=? where Order_No='QT-4'", {QDateTime(QDate(2026, 3, 9), QTime(7, 1))});
    EXPECT_EQ(q.UpdatePrint(printed), ApprovalGuard::Result::Stale);
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Quotation QT-4"))});
    EXPECT_EQ(quoteState("QT-4"), "0:0");
    EXPECT_EQ(q.UpdatePrint(q.approvalState(q.NoFaktur)), ApprovalGuard::Result::Done);
    // Printing a quotation that is posted already answers Done as well and leaves its state alone.
    // The approval state is read afresh for each call, because one taken before a change would be
    // stale.
    EXPECT_EQ(q.UpdatePrint(q.approvalState(q.NoFaktur)), ApprovalGuard::Result::Done);
    EXPECT_EQ(quoteState("QT-4"), "1:0");
    // The period's recompute never touches a cancelled quotation.
    exec("update Inv_Quotation set Closed=2 where Order_No='QT-2'");
    // QT-3 is marked complete though nothing was taken, so the recompute has to open it again.
    // QT-2 is cancelled though taken in full, so a recompute that did not skip it would turn its 2
    // into 1.
    exec("update Inv_Quotation set Closed=1 where Order_No='QT-3'");
    ASSERT_TRUE(costing::CloseOrders(QStringLiteral("4"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(quoteState("QT-2"), "1:2");
    EXPECT_EQ(quoteState("QT-3"), "1:0");
    EXPECT_EQ(quoteState("QT-1"), "1:2");
}

// Arms a failure at statement 1, then 2 and so on, until a delete gets through, so that a break
// between any two statements of the delete is tried.
TEST_P(QuotationData, ADeleteThatFailsAnywhereLeavesTheQuotationWholeAndAPostedOneIsKept)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2}, {"B", 1}}, .charges = {{"4100", 5}}});
    addQuote({.no = "QT-2", .lines = {{"A", 2}}, .posted = 1});
    const QStringList before = quoteTables();
    int n = 1;
    for (; n < 20; ++n) {
        clsQuotation q;
        q.NoFaktur = QStringLiteral("QT-1");
        cnn().failStatement(n);
        q.DeleteData();
        // The failure is disarmed before the test's own queries, which run on the same connection
        // and could otherwise be the ones to fail.
        cnn().failStatement(0);
        prompter.take();  // the failure told
        if (count("select count(*) from Inv_Quotation where Order_No='QT-1'") == 0)
            break;
        ASSERT_EQ(quoteTables(), before) << "statement " << n;
    }
    // Leaving the loop above 3 means that at least three statements were made to fail. Should the
    // loop run out at 20 without a delete, the two counts below would still find rows and fail.
    EXPECT_GT(n, 3);
    EXPECT_EQ(count("select count(*) from Inv_Quotation_Detail where Order_No='QT-1'"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Quotation_Charges where Order_No='QT-1'"), 0);
    clsQuotation q;
    q.NoFaktur = QStringLiteral("QT-2");
    q.DeleteData();  // posted since it was listed
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Quotation QT-2 telah diubah di komputer lain sejak ditampilkan, periksa kembali...!!!"});
    EXPECT_EQ(quoteState("QT-2"), "1:0");
    EXPECT_EQ(count("select count(*) from Inv_Quotation_Detail where Order_No='QT-2'"), 1);
}

TEST_P(QuotationData, ReportRowsInTheThreeModes)
{
    // Prepares one reason for each row to be kept or left out: state, currency, approved or
    // unapproved orders, and line or charge. RecQty of A is 4 + 2 = 6 from the two approved
    // orders, unlike the line view's QtyDone, which counts unapproved orders too.
    addSalesman();
    addQuote({.no = "QT-1", .lines = {{"A", 10, 5, 1, 3}, {"B", 4, 2}}, .charges = {{"4100", 7}}, .posted = 1,
              .custRef = "PO-9", .sales = "S1"});
    addQuote({.no = "QT-2", .customer = "C2", .lines = {{"A", 3}}, .posted = 1, .closed = 2});
    addQuote({.no = "QT-3", .lines = {{"A", 3}}});  // unposted: never reported
    addQuote({.no = "QT-4", .lines = {{"A", 3}}, .posted = 1, .currency = "USD"});
    addOrder({.no = "OJ-1", .lines = {{"A", 4, 1, "QT-1"}}, .charges = {{"4100", 1, 7, "QT-1", "Biaya 4100"}}, .posted = 1});
    addOrder({.no = "OJ-2", .lines = {{"B", 4, 1, "QT-1"}}});  // not approved: takes nothing
    // A second order takes more of line A and the same charge again: the line's takings add up, the charge is
    // taken once and listed once. It names the quotation in other letters, as the database compares numbers.
    addOrder({.no = "OJ-3", .lines = {{"A", 2, 1, "qt-1"}}, .charges = {{"4100", 1, 7, "qt-1", "Biaya 4100"}}, .posted = 1});
    // Sequence numbers 12 and 110 sort as text: "1110" before "112".
    exec("update Inv_Quotation_Detail set Seq_No=110 where Order_No='QT-1' and StockId='B'");
    exec("update Inv_Quotation_Detail set Seq_No=12 where Order_No='QT-1' and StockId='A'");
    struct Case {
        const char* name;
        QString mode, merek, product;
        QStringList rows;  // Order_No:StockId:RecQty
    };
    // Mode 1 lists what is still open: A with 6 of 10 taken and B with none, but not the charge,
    // which is taken already. Mode 0 adds that charge and the cancelled QT-2; mode 2 lists the
    // cancelled one alone.
    const QList<Case> cases{
        {"outstanding", "1", "", "", {"QT-1:B:0", "QT-1:A:6"}},
        {"period", "0", "", "", {"QT-1:B:0", "QT-1:A:6", "QT-2:A:0", "QT-1:4100:1"}},
        {"cancelled", "2", "", "", {"QT-2:A:0"}},
        {"a brand leaves the charges out", "0", "M1", "", {"QT-1:A:6", "QT-2:A:0"}},
        {"a product leaves the charges out", "0", "", "B", {"QT-1:B:0"}},
    };
    for (const Case& c : cases) {
        clsQuotation q;
        q.R_OS = c.mode;
        q.R_Date1 = QDate(2026, 3, 1);
        q.R_Date2 = QDate(2026, 3, 31);
        q.R_Currency = QStringLiteral("IDR");
        q.R_Merek = c.merek;
        q.R_Product = c.product;
        q.OpenReportData();
        ASSERT_FALSE(sys().IsError()) << c.name;
        db::Recordset* rs = q.DataSource(0);
        QStringList got;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            got << rs->text(QStringLiteral("Order_No")) + QLatin1Char(':') + rs->text(QStringLiteral("StockId"))
                       + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("RecQty")));
        // Lines first; within the lines the text order of Seq (QT-2's line may fall anywhere among them).
        if (c.mode == QLatin1String("0") && c.merek.isEmpty()) {
            // The charge has to come last, which is checked before sorting. The rest is compared
            // sorted, because the place of QT-2's line among QT-1's is not fixed.
            EXPECT_EQ(got.last(), c.rows.last()) << c.name;
            got.sort();
            QStringList want = c.rows;
            want.sort();
            EXPECT_EQ(got, want) << c.name;
        } else if (c.mode == QLatin1String("0")) {
            got.sort();
            EXPECT_EQ(got, c.rows) << c.name;
        } else {
            EXPECT_EQ(got, c.rows) << c.name;
        }
    }
    // Positions and names the templates read.
    clsQuotation q;
    q.R_OS = QStringLiteral("1");
    q.R_Currency = QStringLiteral("IDR");
    q.OpenReportData();
    db::Recordset* rs = q.DataSource(0);
    // Both the number of columns and their positions are checked, so adding or moving a column in
    // the report query breaks this on purpose; names are compared without regard to case.
    ASSERT_EQ(rs->fieldCount(), 19);
    const QStringList names{"Tgl_Order", "Order_No", "Col3", "BP_Name", "Terms", "StockId", "StockName", "Col8", "Qty",
                            "Amount", "JlhDisc", "PCTPPN", "Freight", "Insurance", "Customer_Id", "RecQty", "sales_id",
                            "salesname", "Seq"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(rs->fieldName(i).toLower(), names[i].toLower()) << i;
    rs->MoveFirst();
    rs->MoveNext();  // QT-1's line A: 10 x (5 + 1)
    EXPECT_EQ(rs->number(QStringLiteral("Amount")), 60);
    EXPECT_EQ(rs->number(QStringLiteral("JlhDisc")), 3);
    // The report joins the customer's reference to the name in a single column, so BP_Name is not
    // the bare name here.
    EXPECT_EQ(rs->text(QStringLiteral("BP_Name")), QStringLiteral("Pelanggan Satu ( PO-9 )"));
    EXPECT_EQ(rs->text(QStringLiteral("salesname")), QStringLiteral("Sales Satu"));
    EXPECT_EQ(rs->text(QStringLiteral("Seq")), QStringLiteral("112"));
}

// The same walk through failing statements as for the delete, here for posting and then unposting
// three quotations at once: a failure midway must not leave some of them changed.
TEST_P(QuotationData, APostingRunThatFailsAnywhereChangesNoQuotation)
{
    for (const char* no : {"QT-1", "QT-2", "QT-3"})
        addQuote({.no = no, .lines = {{"A"}}});
    // Posting has to come first: its final successful run leaves the three quotations posted,
    // which gives the unposting pass something to do.
    for (bool post : {true, false}) {
        const QStringList before = quoteTables();
        int n = 1;
        for (; n < 30; ++n) {
            clsQuotation q;
            q.Post_Date1 = q.Post_Date2 = QDate(2026, 3, 10);
            q.Post_Faktur1 = QStringLiteral("QT-1");
            q.Post_Faktur2 = QStringLiteral("QT-3");
            cnn().failStatement(n);
            const costing::PostResult r = q.Post(post);
            cnn().failStatement(0);
            // The first run that completes ends the loop, since by then n lies beyond the last
            // statement the run executes.
            if (r.isCompleted())
                break;
            prompter.take();  // the failure told
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << n;
            ASSERT_EQ(quoteTables(), before) << (post ? "post" : "unpost") << ", statement " << n;
        }
        EXPECT_GT(n, 3);
        EXPECT_EQ(count("select count(*) from Inv_Quotation where Posted=?", {post ? 1 : 0}), 3);
    }
}
