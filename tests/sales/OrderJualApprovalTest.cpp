/*
 * Checks approving orders and withdrawing the approval, for a range of numbers through Post() and
 * for the order the list stands on through ApproveTrans(). Each test stores orders and quotations,
 * runs one of these calls and reads the result back as orderState() and quotationClosed(). The
 * state text holds the posted flag, the approving user, a mark for the stamp and the closed state,
 * so "1:BOSS:d:0" is an open order approved by BOSS. Post() takes its range from members of the
 * object, which have to be set before the call.
 */
#include "OrderJualFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

class OrderJualApproval : public OrderJualTest {
protected:
    void SetUp() override
    {
        OrderJualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
    }
    // The list of today's orders, standing on `no`.
    void openOn(clsOrderJual& o, const QString& no)
    {
        // Both bounds are the same day, so only orders dated 10 March 2026 can be found here.
        o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
        o.OpenData();
        db::Recordset* rs = o.DataSource(0);
        // The loop has no body: it stops on the wanted number or at the end, and the check after
        // it tells the two apart.
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("Order_No")) != no;)
            rs->MoveNext();
        ASSERT_FALSE(rs->Eof()) << no.toStdString();
    }
    // Uses a fresh object for each call. The overload below takes an existing one, for tests that
    // must not count the statements its construction runs.
    bool post(const QString& first, const QString& last, bool approve)
    {
        clsOrderJual o;
        return post(o, first, last, approve);
    }
    bool post(clsOrderJual& o, const QString& first, const QString& last, bool approve)
    {
        // The dates span all of March, which covers the orders of these tests, so the number range
        // alone decides which are worked on.
        o.Post_Date1 = QDate(2026, 3, 1);
        o.Post_Date2 = QDate(2026, 3, 31);
        o.Post_Faktur1 = first;
        o.Post_Faktur2 = last;
        return o.Post(approve);
    }
};
ERP_DB_TEST_SUITE(OrderJualApproval);

TEST_P(OrderJualApproval, ApprovalAndItsWithdrawalRecomputeTheQuotationsTheOrderNames)
{
    struct Case {
        const char* name;
        int quotationClosed;  // before
        double ordered;       // of the quotation's 10 of A, by this order's line
        bool chargeToo;       // the order also takes the quotation's charge in full
        bool approve;
        int expectedQuotation;
        QString expectedOrder;
    };
    // An approval closes the quotation only when lines and charges are both used up: 10 of 10 with
    // the charge gives 1, while 4 of 10, or 10 of 10 without the charge, leaves 0. A withdrawal
    // turns 1 back into 0. State 2, set by hand, survives both directions.
    const Case cases[] = {
        {"approve, taken in full", 0, 10, true, true, 1, "1:ADMIN:d:0"},
        {"approve, taken in part", 0, 4, true, true, 0, "1:ADMIN:d:0"},
        {"approve, lines in full but the charge left", 0, 10, false, true, 0, "1:ADMIN:d:0"},
        {"approve, quotation cancelled by hand", 2, 10, true, true, 2, "1:ADMIN:d:0"},
        {"withdraw, complete quotation reopens", 1, 10, true, false, 0, "0::-:0"},
        {"withdraw, quotation cancelled by hand", 2, 10, true, false, 2, "0::-:0"},
    };
    for (const Case& c : cases) {
        // The cases share the numbers QT-1 and OJ-260310001, so the rows of the previous case have
        // to go first, details and charges included.
        exec("delete from Inv_Quotation");
        exec("delete from Inv_Quotation_Detail");
        exec("delete from Inv_Quotation_Charges");
        exec("delete from Inv_Order_Penjualan");
        exec("delete from Inv_Order_Penjualan_Detail");
        exec("delete from Inv_Order_Penjualan_Charges");
        addQuotation("QT-1", "C1", {{"A", 10}}, {{"6100", 1}}, 1, c.quotationClosed);
        // The order starts in the opposite state, since Post() passes over orders that already
        // have the wanted one.
        Order o{.no = "OJ-260310001", .lines = {{"A", c.ordered, 10, "QT-1"}}, .posted = c.approve ? 0 : 1};
        if (c.chargeToo)
            o.charges = {{"6100", 1, 33.33, "QT-1", "Kirim"}};
        addOrder(o);
        ASSERT_TRUE(post("OJ-260310001", "OJ-260310001", c.approve)) << c.name;
        EXPECT_EQ(quotationClosed("QT-1"), c.expectedQuotation) << c.name;
        EXPECT_EQ(orderState("OJ-260310001"), c.expectedOrder) << c.name;
    }
}

TEST_P(OrderJualApproval, PostWorksOnTheRangeAndWithdrawalSkipsOrdersThatSalesOrInvoicesName)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}, .posted = 1});  // approved by BOSS
    addOrder({.no = "OJ-260310003", .lines = {{"A", 1, 10}}, .closed = 2});  // cancelled: approved all the same
    addOrder({.no = "OJ-260310004", .lines = {{"A", 1, 10}}});               // outside the number range
    // Both ends of the range belong to it: the first and the third order are approved.
    ASSERT_TRUE(post("OJ-260310001", "OJ-260310003", true));
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("1:ADMIN:d:0"));
    EXPECT_EQ(orderState("OJ-260310002"), QStringLiteral("1:BOSS:d:0"));  // its stamp is not renewed
    EXPECT_EQ(orderState("OJ-260310003"), QStringLiteral("1:ADMIN:d:2"));
    EXPECT_EQ(orderState("OJ-260310004"), QStringLiteral("0::-:0"));

    addSale("DO-1", "OJ-260310001", "A", 0, 0);  // an unposted sale without lines still holds it
    addReceivable("AR-1", "OJ-260310002");
    // Orders held by other documents are skipped and reported, but this is no failure: the call
    // still returns true and the third order is withdrawn in the same run.
    ASSERT_TRUE(post("OJ-260310001", "OJ-260310004", false));
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("1:ADMIN:d:0"));
    EXPECT_EQ(orderState("OJ-260310002"), QStringLiteral("1:BOSS:d:0"));
    // Only the approval is taken back; the cancelled state 2 stays.
    EXPECT_EQ(orderState("OJ-260310003"), QStringLiteral("0::-:2"));
    // The orders left approved are named with the documents that hold them.
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Order Penjualan OJ-260310001 sudah dipakai Surat Jalan DO-1, approve tidak dapat dibatalkan...!!!\n"
                          "Order Penjualan OJ-260310002 sudah dipakai Invoice AR-1, approve tidak dapat dibatalkan...!!!"});
    // An empty range commits.
    EXPECT_TRUE(post("OJ-9", "OJ-9", true));
}

// Fails the first statement of the approval, then the second, and so on, until a run gets through
// without reaching the failing one. After each failed run everything must be as before, which also
// gives the next run the same starting point.
TEST_P(OrderJualApproval, AFailureAnywhereInTheRangeLeavesEveryOrderAndQuotationAsItWas)
{
    // Three orders, each taking a quotation in full: the third one's recompute fails too in its turn.
    for (int i = 1; i <= 3; ++i) {
        // Each order takes its quotation's 5 of A and its one charge, so a successful approval has
        // to close all three quotations.
        const QString q = QStringLiteral("QT-%1").arg(i);
        addQuotation(q, "C1", {{"A", 5}}, {{"6100", 1}});
        addOrder({.no = QStringLiteral("OJ-26031000%1").arg(i), .lines = {{"A", 5, 10, q}}, .charges = {{"6100", 1, 33.33, q, "Kirim"}}});
    }
    const QString before = orderState("OJ-260310001") + orderState("OJ-260310002") + orderState("OJ-260310003");
    clsOrderJual o;  // made first: its layouts ask for rights
    int n = 1;
    // The limit ends the loop if no run succeeds; the last checks then fail, because the
    // quotations are still open.
    for (; n < 200; ++n) {
        cnn().failStatement(n);
        const bool ok = post(o, "OJ-260310001", "OJ-260310003", true);
        // Switched off before the state is read, so that the checks' own queries are not hit.
        cnn().failStatement(0);
        if (ok)
            break;
        EXPECT_EQ(prompter.take().size(), 1) << "statement " << n;
        // ASSERT and not EXPECT, because further rounds from a half-changed state would say
        // nothing.
        ASSERT_EQ(orderState("OJ-260310001") + orderState("OJ-260310002") + orderState("OJ-260310003"), before)
            << "statement " << n;
        for (const char* q : {"QT-1", "QT-2", "QT-3"})
            ASSERT_EQ(quotationClosed(q), 0) << "statement " << n;
    }
    ASSERT_GT(n, 6) << "the approval ran too few statements to reach the third order";
    for (const char* q : {"QT-1", "QT-2", "QT-3"})
        EXPECT_EQ(quotationClosed(q), 1);
}

TEST_P(OrderJualApproval, ApproveTransAsksAfterTheStampAndRightChecksAndRefreshesTheList)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}, .posted = 1});
    clsOrderJual o;
    openOn(o, "OJ-260310002");
    // The single text shows that an order already approved is refused before any question is
    // asked.
    o.ApproveTrans(true);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf!, transaksi order Penjualan ini telah disetujui oleh BOSS...!!!"});

    openOn(o, "OJ-260310001");
    // The answer has to be set beforehand, because the question is asked and answered inside the
    // call.
    prompter.answer(false);
    o.ApproveTrans(true);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk menyetujui transaksi ini...?"});
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("0::-:0"));
    prompter.answer(true);
    o.ApproveTrans(true);
    // Drops the question, so that the later checks find only their own texts.
    prompter.take();
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("1:ADMIN:d:0"));
    // The list was read again and stands on the same order.
    EXPECT_EQ(o.DataSource(0)->text("Order_No"), QStringLiteral("OJ-260310001"));
    EXPECT_EQ(o.DataSource(0)->number("Posted"), 1);

    // Without right 1 the withdrawal is refused with the same text as the approval.
    loginWithRights({{"INV_ORDER_JL_APPROVE", "100000"}});
    // The same object now refuses, so the right is looked up at each call and not once when the
    // object is made.
    o.ApproveTrans(false);
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Maaf!, Anda tidak berhak menyetujui/menbatalin transaksi order Penjualan ini...!!!"});
    // The digits are counted from 0: "010000" grants right 1, which "100000" lacked.
    loginWithRights({{"INV_ORDER_JL_APPROVE", "010000"}});
    openOn(o, "OJ-260310001");
    prompter.answer(true);
    o.ApproveTrans(false);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk menbatalin approve transaksi ini...?"});
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("0::-:0"));
    // Nothing listed: nothing asked.
    o.Periode1 = o.Periode2 = QDate(2026, 1, 1);
    o.OpenData();
    o.ApproveTrans(true);
    EXPECT_TRUE(prompter.empty());
}

TEST_P(OrderJualApproval, UpdatePrintMarksTheOrderWithoutStampOrRecompute)
{
    addQuotation("QT-1", "C1", {{"A", 1}});
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10, "QT-1"}}});
    clsOrderJual o;
    // The number alone is enough; no list has to be open.
    o.NoFaktur = QStringLiteral("OJ-260310001");
    o.UpdatePrint();
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("1::-:0"));
    // The order takes the quotation's 1 of A in full, yet the quotation stays open because
    // printing does not recompute it.
    EXPECT_EQ(quotationClosed("QT-1"), 0);
}
