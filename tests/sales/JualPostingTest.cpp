#include "JualFixture.h"
#include "RowUpdates.h"

#include "CostReplayContract.h"

#include <utility>

// The sales' replay members keep the contract of every member of the cost replay.
ERP_COST_REPLAY_CONTRACT(SaleMembers, registerSalesCostMembers, "S", "D");

class JualPosting : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        for (const char* p : {"P1", "P2"})
            addProduct(QString::fromLatin1(p));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
        // P1: 6 at 10 then 10 at 12 in one batch; P2: 5 at 3.
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 6, 10, QDate(2026, 2, 1));
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 10, 12, QDate(2026, 2, 2));
        addBatch(QStringLiteral("RCV2"), QStringLiteral("P2"), QStringLiteral("B9"), 5, 3, QDate(2026, 2, 1));
    }
    static SaleLine p2(double qty) { return SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B9"), qty, 50, qty * 3}; }
    double taken() { return number("select sum(OutBal) from Inv_FIFO"); }
};
ERP_DB_TEST_SUITE(JualPosting);

TEST_P(JualPosting, PostingIssuesThePartRowsAndUnpostingRestoresTheLayersExactly)
{
    Sale a = simple("S-001", 4);
    a.lines << p2(2);
    addSale(a);
    // The second sale draws over the boundary of P1's two layers, two part rows of the same batch.
    Sale b = simple("S-002", 3);
    b.lines << SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), 1, 100, 10};
    addSale(b);
    const QString before = layers();

    const costing::PostResult r = post(true, "S-001", "S-002");
    ASSERT_EQ(r.kind(), costing::PostResult::Kind::Completed) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"S-001", "S-002"}));
    EXPECT_EQ(parts("S-001"), (QStringList{"P1:4:40", "P2:2:6"}));
    // 2 left at 10 and 1 of the next layer at 12; then 1 more at 12.
    EXPECT_EQ(parts("S-002"), (QStringList{"P1:3:32", "P1:1:12"}));
    EXPECT_NEAR(number("select sum(HPP) from Inv_Penjualan_Detail_Part"), taken(), 1e-9);
    EXPECT_EQ(flags("S-001"), QStringLiteral("1010"));
    EXPECT_EQ(journals(), (QStringList{"S-001:2", "S-002:2"}));

    const costing::PostResult u = post(false, "S-001", "S-002");
    ASSERT_EQ(u.kind(), costing::PostResult::Kind::Completed) << u.message().toStdString();
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(parts("S-002"), (QStringList{"P1:3:0", "P1:1:0"}));
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));
    EXPECT_EQ(journals(), QStringList());
    // Nothing left to unpost, nothing to post twice.
    EXPECT_EQ(post(false, "S-001", "S-002").kind(), costing::PostResult::Kind::NothingToDo);
}

TEST_P(JualPosting, AShortSaleRollsTheWholeRangeBackAndIsNamed)
{
    addSale(simple("S-001", 4));
    addSale(simple("S-002", 4));
    Sale third = simple("S-003", 9);  // 8 left of P1
    third.lines << p2(9);              // and 5 of P2
    addSale(third);
    const QString before = snapshot();

    const costing::PostResult r = post(true, "S-001", "S-003");
    EXPECT_EQ(r.kind(), costing::PostResult::Kind::Refused);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Stock Batch untuk Faktur S-003 tidak mencukupi...!!!"});
    EXPECT_EQ(sFIFOErrStock, QStringLiteral("P1,P2"));
    EXPECT_EQ(snapshot(), before);
}

TEST_P(JualPosting, TheRangeTakesOnlyItsDatesAndNumbers)
{
    addSale(simple("S-001", 1, QDate(2026, 3, 1)));
    addSale(simple("S-002", 1, QDate(2026, 3, 5)));
    addSale(simple("S-003", 1, QDate(2026, 3, 9)));
    addSale(simple("S-004", 1, QDate(2026, 3, 2)));
    // the numbers bound the range as the column compares them, in either letter case
    for (const auto& [first, last] : {std::pair{"S-002", "S-004"}, std::pair{"s-002", "s-004"}}) {
        SCOPED_TRACE(first);
        const costing::PostResult r = post(true, first, last, QDate(2026, 3, 1), QDate(2026, 3, 5));
        EXPECT_EQ(r.numbers(), (QStringList{"S-002", "S-004"}));
        EXPECT_EQ(flags("S-001").left(1), QStringLiteral("0"));
        EXPECT_EQ(flags("S-003").left(1), QStringLiteral("0"));
        const costing::PostResult back = post(false, first, last, QDate(2026, 3, 1), QDate(2026, 3, 5));
        ASSERT_TRUE(back.isCompleted()) << back.message().toStdString();
        EXPECT_EQ(back.numbers(), (QStringList{"S-002", "S-004"}));
    }
}

TEST_P(JualPosting, UnpostingLeavesCancelledApprovedAndBilledSalesAsTheyAre)
{
    for (const char* no : {"S-001", "S-002", "S-003", "S-004"})
        addSale(simple(QString::fromLatin1(no), 1));
    ASSERT_TRUE(post(true, "S-001", "S-004").isCompleted());
    exec("update Inv_Penjualan set IsCancel=1 where NoFaktur='S-001'");
    exec("update Inv_Penjualan set Approve_By='BOSS' where NoFaktur='S-002'");
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AR-1', 'S', 'S-003', 'S')",
         {sPTID, sLOID});
    exec("update Inv_Penjualan set FC_Approve='FIN', IsPrint=1");

    const costing::PostResult u = post(false, "S-001", "S-004");
    EXPECT_EQ(u.numbers(), QStringList{"S-004"});
    EXPECT_EQ(flags("S-001"), QStringLiteral("1111"));
    EXPECT_EQ(flags("S-002"), QStringLiteral("1110"));
    EXPECT_EQ(flags("S-003"), QStringLiteral("1110"));
    EXPECT_EQ(flags("S-004"), QStringLiteral("0000"));
    EXPECT_EQ(scalar("select FC_Approve from Inv_Penjualan where NoFaktur='S-004'").toString(), QString());
    EXPECT_EQ(journals(), (QStringList{"S-001:2", "S-002:2", "S-003:2"}));
    EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 3);
}

TEST_P(JualPosting, ASalePostedWithoutIssueIsNeverGivenBack)
{
    // A sale approved after posting keeps 4 of P1 out; the other sale was flagged posted without an issue
    // (a zero amount by the range, or a flag an older print set alone). Giving it back would lower the approved
    // sale's draw.
    struct Case {
        const char* how;
        std::function<void(clsJual&)> flag;
    };
    const QList<Case> cases{
        {"zero amount", [&](clsJual&) {
             exec("update Inv_Penjualan set JlhFaktur=0 where NoFaktur='S-002'");
             ASSERT_TRUE(post(true, "S-002", "S-002").isCompleted());
         }},
        {"flagged by an older print", [&](clsJual&) { exec("update Inv_Penjualan set Posted=1 where NoFaktur='S-002'"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        exec("delete from Inv_Penjualan");
        exec("delete from Inv_Penjualan_Detail");
        exec("delete from Inv_Penjualan_Detail_Part");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        addSale(simple("S-001", 4));
        addSale(simple("S-002", 3));
        ASSERT_TRUE(post(true, "S-001", "S-001").isCompleted());
        exec("update Inv_Penjualan set Approve_By='BOSS' where NoFaktur='S-001'");
        clsJual j;
        c.flag(j);
        EXPECT_EQ(flags("S-002"), QStringLiteral("1000"));
        EXPECT_EQ(journals(), QStringList{"S-001:2"});

        EXPECT_EQ(post(false, "S-001", "S-002").numbers(), QStringList{"S-002"});
        EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 4);
        EXPECT_EQ(flags("S-002"), QStringLiteral("0000"));
    }
}

TEST_P(JualPosting, AProductionLocationAlsoWritesAndRemovesTheCostOfSalesJournal)
{
    bIsProduction = true;
    addSale(simple("S-001", 2));
    ASSERT_TRUE(post(true, "S-001", "S-001").isCompleted());
    EXPECT_EQ(journals(), (QStringList{"S-001:2", "S-001.COGS:2"}));
    ASSERT_TRUE(post(false, "S-001", "S-001").isCompleted());
    EXPECT_EQ(journals(), QStringList());
}

TEST_P(JualPosting, TheStockCheckTriesTheIssueAndChangesNothing)
{
    Sale ok = simple("S-001", 16);  // exactly what P1 holds, over both layers
    addSale(ok);
    Sale shortOfTwo = simple("S-002", 17);
    shortOfTwo.lines << p2(3) << p2(3);  // two rows of one batch: 6 of 5
    addSale(shortOfTwo);
    const QString before = snapshot();
    EXPECT_TRUE(clsJual::ValidFaktur(QStringLiteral("S-001")));
    EXPECT_FALSE(clsJual::ValidFaktur(QStringLiteral("S-002")));
    EXPECT_EQ(sFIFOErrStock, QStringLiteral("P1,P2"));
    EXPECT_EQ(snapshot(), before);
    // A sale dated before its batch came in is short as well.
    addSale(simple("S-003", 1, QDate(2026, 1, 31)));
    EXPECT_FALSE(clsJual::ValidFaktur(QStringLiteral("S-003")));
}

TEST_P(JualPosting, AFailureAtAnyStatementOfPostingOrUnpostingLeavesNothingHalfWritten)
{
    bIsProduction = true;
    Sale a = simple("S-001", 4);
    a.lines << p2(2);
    addSale(a);
    addSale(simple("S-002", 3));
    for (bool xPost : {true, false}) {
        const QString before = snapshot();
        bool done = false;
        for (int n = 1; n < 200 && !done; ++n) {
            clsJual j;
            j.Post_Faktur1 = QStringLiteral("S-001");
            j.Post_Faktur2 = QStringLiteral("S-002");
            j.Post_Date1 = QDate(2026, 1, 1);
            j.Post_Date2 = QDate(2026, 12, 31);
            cnn().failStatement(n);
            const costing::PostResult r = j.Post(xPost);
            cnn().failStatement(0);
            if (r.isCompleted()) {
                ASSERT_GT(n, 5) << "the run met no statement";
                done = true;
                break;
            }
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << (xPost ? "post" : "unpost") << " statement " << n;
            ASSERT_EQ(prompter.take().size(), 1) << "statement " << n;
            ASSERT_EQ(snapshot(), before) << (xPost ? "post" : "unpost") << " statement " << n;
        }
        ASSERT_TRUE(done);
    }
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));
}

TEST_P(JualPosting, ALongRangeIsCostedInMemoryWithTheSameResultsAsOneSaleAtATime)
{
    addBatch(QStringLiteral("RCV3"), QStringLiteral("P1"), QStringLiteral("B1"), 40, 12.5, QDate(2026, 2, 3));
    for (int i = 1; i <= 25; ++i) {
        Sale s = simple(QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 3);
        if (i > 6)
            s.lines[0].batchDoc = QStringLiteral("RCV3");
        if (i % 5 == 0)
            s.lines << p2(0.5);
        addSale(s);
    }
    // Part rows may carry their sale's number in another case (the tables compare numbers without regard to
    // case): they are issued and given back with their sale all the same.
    exec("update Inv_Penjualan_Detail_Part set NoFaktur='s-007' where NoFaktur='S-007'");
    const QString before = layers();
    const auto state = [&] {
        QStringList all;
        for (int i = 1; i <= 25; ++i)
            all << parts(QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0')));
        return layers() + all.join(QLatin1Char(','));
    };
    ASSERT_EQ(post(true, "S-001", "S-025").numbers().size(), 25);
    const QString inMemory = state();
    EXPECT_NEAR(number("select sum(HPP) from Inv_Penjualan_Detail_Part"), taken(), 1e-9);
    EXPECT_EQ(parts("S-007"), QStringList{"P1:2:25"});
    ASSERT_TRUE(post(false, "S-001", "S-025").isCompleted());
    EXPECT_EQ(layers(), before);
    for (int i = 1; i <= 25; ++i) {
        const QString no = QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(post(true, no, no).isCompleted());
    }
    EXPECT_EQ(state(), inMemory);
    ASSERT_TRUE(post(false, "S-001", "S-025").isCompleted());

    // A long range short at its last sale changes nothing either.
    Sale last = simple("S-026", 100);
    addSale(last);
    const QString snap = snapshot();
    EXPECT_EQ(post(true, "S-001", "S-026").kind(), costing::PostResult::Kind::Refused);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Stock Batch untuk Faktur S-026 tidak mencukupi...!!!"});
    EXPECT_EQ(snapshot(), snap);
}

// Posting and unposting set each sale's flags after the sale was written. A long run of sales whose rows filled
// their pages when they were saved has the flags of every one of them set where the row stands, with no new
// entry in any index of the table.
TEST_P(JualPosting, UnpostingALongRangeSetsTheFlagsOnTheSalesOwnPages)
{
    if (const QString why = testsupport::rowUpdatesUncounted(cnn()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    constexpr int kSales = 300;
    addBatch(QStringLiteral("RCV3"), QStringLiteral("P1"), QStringLiteral("B1"), kSales, 12.5, QDate(2026, 2, 3));
    for (int i = 1; i <= kSales; ++i) {
        Sale s = simple(QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0')), 1);
        s.lines[0].batchDoc = QStringLiteral("RCV3");
        addSale(s);
    }
    const QStringList sales{QStringLiteral("inv_penjualan")};
    for (const bool xPost : {true, false}) {
        const auto before = testsupport::rowUpdates(cnn(), sales);
        const costing::PostResult r = post(xPost, "S-001", "S-300");
        ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
        ASSERT_EQ(r.numbers().size(), kSales);
        const testsupport::RowUpdates u = testsupport::rowUpdatesSince(before, testsupport::rowUpdates(cnn(), sales)).value(0);
        // posting sets two flags in turn, each over the whole run; the second finds the first's row versions
        // still held by the run's own transaction and may have to leave the page
        EXPECT_GE(u.all, xPost ? 2 * kSales : kSales);
        EXPECT_GE(u.onTheirPage, (xPost ? 0.45 : 0.95) * u.all)
            << (xPost ? "posting: " : "unposting: ") << u.onTheirPage << " of " << u.all << " updates on the row's own page";
    }
    EXPECT_EQ(flags("S-150"), QStringLiteral("0000"));
}
