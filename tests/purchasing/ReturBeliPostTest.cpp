/*
 * Checks that posting a return draws quantity from the cost layers of its source receipt, writes
 * the cost into its lines and books the journal, and that unposting reverses this. A test saves
 * returns against PB-1, runs post over a range and compares postingState before and after. The
 * same runs are made directly on the tables and with the layers in memory, switched by
 * setInMemoryFrom. That threshold and the replay way are global, so tests that change them put
 * them back. The last tests check that recalculating the costs gives what posting gave.
 */
#include "ReturBeliFixture.h"

#include "BackendDatabase.h"
#include "CostReplayContract.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"
#include "costing/CostReplayRegistry.h"

class ReturBeliPost : public ReturBeliTest {
protected:
    void SetUp() override
    {
        // The base setup must come first, because the receipt below needs its suppliers, products
        // and tables.
        ReturBeliTest::SetUp();
        // Receipt PB-1 of 10 A at 5 (batch X, W1) and 5 B at 2 (batch Y, W1), in dollars at 2.
        addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "USD", 2, 0, 0, true,
                    {{"A", "W1", "X", 10, 5}, {"B", "W1", "Y", 5, 2}}});
    }
    // Saves in dollars at 2, the currency and rate of PB-1, so document amounts and layer costs
    // convert alike.
    QString saveOn(const QList<clsReturBeli::Line>& lines, const QDate& date = QDate(2026, 3, 10))
    {
        auto d = draft(lines, date);
        d.currencyId = "USD";
        d.rate = 2;
        return saveReturn(d);
    }
    // Quantity drawn so far from a receipt's layers of one product, summed over warehouses and
    // batches.
    double layerOut(const QString& receipt, const QString& stock)
    {
        return scalar("select sum(OutQty) from Inv_FIFO where NoFaktur=? and StockId=?", {receipt, stock}).toDouble();
    }
};
ERP_DB_TEST_SUITE(ReturBeliPost);

TEST_P(ReturBeliPost, PostingDrawsTheSourceLayersWritesCostAndJournalAndUnpostingTakesItAllBack)
{
    const QString before = postingState();
    // 4 at 5 and 5 at 2 make 30 dollars, which at the rate of 2 is the 60 expected in the journal.
    const QString no = saveOn({line("PB-1", "A", 4, 5), line("PB-1", "B", 5, 2, "W1", "Y")});
    const QString saved = postingState();
    const auto r = post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), QStringList{no});
    EXPECT_TRUE(posted(no));
    EXPECT_DOUBLE_EQ(layerOut("PB-1", "A"), 4);
    EXPECT_DOUBLE_EQ(layerOut("PB-1", "B"), 5);
    // Cost in home currency: 4 of A at 10 (part of the layer), all of B (the layer's whole value, 20).
    EXPECT_DOUBLE_EQ(scalar("select HPP from Inv_Pembelian_Detail where NoFaktur=? and StockId='A'", {no}).toDouble(), 40);
    EXPECT_DOUBLE_EQ(scalar("select HPP from Inv_Pembelian_Detail where NoFaktur=? and StockId='B'", {no}).toDouble(), 20);
    // The journal: the payable debited and the return account credited with JlhFaktur x Rate.
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=? and GLTRANS='INV_RETUR_BELI'", {no}), 1);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) from v_GLJURNAL where GLNOTA=? and GLNOACC='2100'", {no}).toDouble(), 60);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLKREDIT) from v_GLJURNAL where GLNOTA=? and GLNOACC='5110'", {no}).toDouble(), 60);
    // Posting again finds nothing to do.
    EXPECT_EQ(post(true).kind(), costing::PostResult::Kind::NothingToDo);

    const auto u = post(false);
    ASSERT_TRUE(u.isCompleted()) << u.message().toStdString();
    // The comparison is with the state after saving, since unposting leaves the return itself in
    // place. The next check proves that the snapshot does notice a saved return.
    EXPECT_EQ(postingState(), saved) << "layers, HPP, flag and journal as before the posting";
    EXPECT_NE(saved, before);
}

TEST_P(ReturBeliPost, AShortReturnInARunRollsEverythingBackAndNamesThatReturn)
{
    const QString first = saveOn({line("PB-1", "A", 6, 5)});
    // The A line could be covered, but 9 of B are asked for and the receipt holds 5, so this
    // return fails at its second line.
    const QString second = saveOn({line("PB-1", "A", 3, 5), line("PB-1", "B", 9, 2, "W1", "Y")});
    const QString third = saveOn({line("PB-1", "B", 1, 2, "W1", "Y")});
    // The run goes by number. The first return must come before the short one, so that there are
    // draws already made to roll back.
    ASSERT_LT(first, second);
    ASSERT_LT(second, third);
    const QString before = postingState();
    const auto r = post(true);
    EXPECT_EQ(r.kind(), costing::PostResult::Kind::Refused);
    const QString message = QStringLiteral("Stock FIFO 'B' untuk Faktur ") + second + QStringLiteral(" tidak mencukupi...!!!");
    EXPECT_EQ(r.message(), message);
    EXPECT_EQ(prompter.takeTexts(), QStringList{message});
    EXPECT_FALSE(r.refreshesList());
    EXPECT_EQ(postingState(), before);
}

TEST_P(ReturBeliPost, ALineIsCoveredOnlyByItsOwnBatchUpToTheReturnsDate)
{
    struct Case {
        const char* name;
        clsReturBeli::Line line;
        QDate date;
    };
    // Each case breaks one condition of the match: warehouse, batch, receipt, date or quantity.
    // The date case lies one day before the receipt of 1 March, and the quantity case asks for 11
    // of 10.
    const Case cases[] = {
        {"other warehouse", line("PB-1", "A", 1, 5, "W2"), QDate(2026, 3, 10)},
        {"other batch", line("PB-1", "A", 1, 5, "W1", "Q"), QDate(2026, 3, 10)},
        {"other receipt", line("PB-2", "A", 1, 5), QDate(2026, 3, 10)},
        {"layer after the return", line("PB-1", "A", 1, 5), QDate(2026, 2, 28)},
        {"more than received", line("PB-1", "A", 11, 5), QDate(2026, 3, 10)},
    };
    // PB-2 holds B and no A, in the same warehouse and batch, so the third case finds the
    // receipt's layer but not for its product.
    addReceipt({"PB-2", QDate(2026, 3, 1), "SUP1", "USD", 2, 0, 0, true, {{"B", "W1", "X", 10, 5}}});
    for (const Case& c : cases) {
        const QString no = saveOn({c.line}, c.date);
        const QString before = postingState();
        EXPECT_EQ(post(true).kind(), costing::PostResult::Kind::Refused) << c.name;
        EXPECT_EQ(prompter.take().size(), 1) << c.name;
        EXPECT_EQ(postingState(), before) << c.name;
        // Removes the refused return, so that the next run meets its own case alone.
        exec("delete from Inv_Pembelian_Detail where NoFaktur=?", {no});
        exec("delete from Inv_Pembelian where NoFaktur=?", {no});
    }
}

TEST_P(ReturBeliPost, LinesOfOneBatchTakeInTurnAndAFullConsumptionCostsTheLayersTotal)
{
    // One batch in two layers (two expiry dates): 2 at 10.005 and 1 at 10 form the first, 3 at 12 the second.
    addReceipt({"PB-3", QDate(2026, 3, 2), "SUP1", "IDR", 1, 0, 0, true,
                {{"A", "W1", "K", 2, 10.005, QDate(2027, 1, 1)}, {"A", "W1", "K", 1, 10, QDate(2027, 1, 1)},
                 {"A", "W1", "K", 3, 12, QDate(2027, 6, 1)}}});
    const double firstTotal = scalar("select Total from Inv_FIFO where NoFaktur='PB-3' and ExpDate=?", {QDate(2027, 1, 1)}).toDouble();
    const double firstHarga = scalar("select Harga from Inv_FIFO where NoFaktur='PB-3' and ExpDate=?", {QDate(2027, 1, 1)}).toDouble();
    // 2 at 10.005 plus 1 at 10 give 30.01. Divided by 3 and rounded to four places, that is the
    // unit price of 10.0033 checked next.
    ASSERT_DOUBLE_EQ(firstTotal, 30.01);
    ASSERT_DOUBLE_EQ(firstHarga, 10.0033);
    auto l = [](double q) { return line("PB-3", "A", q, 10, "W1", "K"); };
    auto d1 = draft({l(2)});
    const QString r1 = saveReturn(d1);
    auto d2 = draft({l(1), l(2)});  // the rest of the first layer, then two of the second
    const QString r2 = saveReturn(d2);
    ASSERT_TRUE(post(true).isCompleted());
    EXPECT_DOUBLE_EQ(hpp(r1), 20.01);                         // part of a layer: XRound(10.0033 x 2, 2)
    // The last piece costs what is left of the layer, 30.01 - 20.01 = 10.00, so no rounding
    // difference stays behind.
    EXPECT_DOUBLE_EQ(hpp(r1) + scalar("select HPP from Inv_Pembelian_Detail where NoFaktur=? and Qty=1", {r2}).toDouble(),
                     firstTotal)
        << "the layer gives out exactly its Total";
    // Both pieces come from the second layer: 2 at 12 make 24.
    EXPECT_DOUBLE_EQ(scalar("select HPP from Inv_Pembelian_Detail where NoFaktur=? and Qty=2", {r2}).toDouble(), 24);
}

TEST_P(ReturBeliPost, UnpostingPassesOverAValidatedReturnAndFlagsOnlyWhatItProcessed)
{
    const QString kept = saveOn({line("PB-1", "A", 1, 5)});
    const QString freed = saveOn({line("PB-1", "A", 2, 5)});
    ASSERT_TRUE(post(true).isCompleted());
    // A validation row that names the return with Tipe R is enough to hold back its unposting.
    exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount) values (?, ?, 'VH-1', ?, 'R', 10)",
         {sPTID, sLOID, kept});
    const double keptCost = hpp(kept);
    const auto u = post(false);
    ASSERT_TRUE(u.isCompleted());
    EXPECT_EQ(u.numbers(), QStringList{freed});
    EXPECT_TRUE(posted(kept));
    EXPECT_DOUBLE_EQ(hpp(kept), keptCost);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {kept}), 1);
    EXPECT_FALSE(posted(freed));
    EXPECT_DOUBLE_EQ(hpp(freed), 0);
    // 3 were drawn by both returns and 2 given back, so the 1 of the validated return remains.
    EXPECT_DOUBLE_EQ(layerOut("PB-1", "A"), 1);
    // The validated return is passed over without a message, unlike a refusal.
    EXPECT_TRUE(prompter.empty());
}

TEST_P(ReturBeliPost, TheRangeBoundsAreDatesAndNumbersBothIncluded)
{
    const QString a = saveOn({line("PB-1", "A", 1, 5)}, QDate(2026, 3, 10));
    const QString b = saveOn({line("PB-1", "A", 1, 5)}, QDate(2026, 3, 11));
    const QString c = saveOn({line("PB-1", "A", 1, 5)}, QDate(2026, 3, 12));
    // A short run works on the tables; a long one reads the lines of its returns at once, by the same bounds. The
    // numbers' bounds compare as the column does, without regard to case.
    for (int inMemoryFrom : {50, 1}) {
        SCOPED_TRACE(inMemoryFrom == 1 ? "layers in memory" : "on the tables");
        // A threshold of 1 sends even these short runs through memory, while 50 keeps them on the
        // tables.
        clsReturBeli::setInMemoryFrom(inMemoryFrom);
        // The range ends on the date of the second return, which must be taken, and one day before
        // the third, which must not.
        EXPECT_EQ(post(true, QDate(2026, 3, 10), QDate(2026, 3, 11)).numbers(), (QStringList{a, b}));
        EXPECT_FALSE(posted(c));
        EXPECT_GT(hpp(b), 0);
        // Both bounds are the same number in lower case, so one return has to match them, and
        // without regard to case.
        EXPECT_EQ(post(false, QDate(2026, 1, 1), QDate(2026, 12, 31), b.toLower(), b.toLower()).numbers(), QStringList{b});
        EXPECT_TRUE(posted(a));
        EXPECT_FALSE(posted(b));
        EXPECT_DOUBLE_EQ(hpp(b), 0);
        // Unposts what is left, so that the second round starts from the same state as the first.
        ASSERT_EQ(post(false).numbers(), QStringList{a});
    }
    clsReturBeli::setInMemoryFrom(50);
}

TEST_P(ReturBeliPost, AFailureAtAnyStatementOfARunLeavesNothingChanged)
{
    saveOn({line("PB-1", "A", 1, 5)});
    saveOn({line("PB-1", "B", 2, 2, "W1", "Y")});
    // Within each threshold posting comes first, because the unposting round needs returns that
    // are posted.
    for (int inMemoryFrom : {50, 1})
    for (bool xPost : {true, false}) {
        clsReturBeli::setInMemoryFrom(inMemoryFrom);
        const QString before = postingState();
        bool done = false;
        // The failing statement moves on by one each round until a run completes. The limit of 60
        // ends the loop if none does, which the check of done then reports.
        for (int n = 1; n < 60 && !done; ++n) {
            clsReturBeli data;  // built first: its layout asks the rights
            data.Post_Date1 = QDate(2026, 1, 1);
            data.Post_Date2 = QDate(2026, 12, 31);
            data.Post_Faktur1 = QStringLiteral("0");
            data.Post_Faktur2 = QStringLiteral("zzz");
            cnn().failStatement(n);
            const auto r = data.Post(xPost);
            cnn().failStatement(0);
            if (r.isCompleted()) {
                // Completing at 5 or later means at least four statements were made to fail before
                // it.
                ASSERT_GT(n, 4);
                done = true;
                break;
            }
            EXPECT_EQ(r.kind(), costing::PostResult::Kind::Failed) << "statement " << n;
            // take empties the prompter, so the next round counts its own message.
            EXPECT_EQ(prompter.take().size(), 1) << "the failure is shown";
            ASSERT_EQ(postingState(), before) << (xPost ? "posting" : "unposting") << ", statement " << n
                                              << (inMemoryFrom == 1 ? ", layers in memory" : "");
        }
        EXPECT_TRUE(done);
    }
    clsReturBeli::setInMemoryFrom(50);
}

TEST_P(ReturBeliPost, ALongRunWithTheLayersInMemoryEndsAsAShortRunDoes)
{
    // With the next return this uses up both layers exactly, 4 + 6 of A and 2 + 3 of B, so the
    // comparison includes draws that empty a layer.
    saveOn({line("PB-1", "A", 4, 5), line("PB-1", "B", 2, 2, "W1", "Y")});
    saveOn({line("PB-1", "A", 6, 5), line("PB-1", "B", 3, 2, "W1", "Y")});
    const QString saved = postingState();
    QStringList states;
    for (int inMemoryFrom : {50, 1}) {
        clsReturBeli::setInMemoryFrom(inMemoryFrom);
        ASSERT_TRUE(post(true).isCompleted());
        states << postingState();
        ASSERT_TRUE(post(false).isCompleted());
        // Both ways must also unpost to the same starting point, which the second round needs for
        // a fair comparison.
        EXPECT_EQ(postingState(), saved);
    }
    EXPECT_EQ(states[0], states[1]);
    // Short in memory as on the tables: the second return finds B used up.
    const QString third = saveOn({line("PB-1", "B", 1, 2, "W1", "Y")});
    // The threshold is still 1 from the last round of the loop, so the next run has its layers in
    // memory.
    const QString before = postingState();
    const auto r = post(true);
    clsReturBeli::setInMemoryFrom(50);
    EXPECT_EQ(r.kind(), costing::PostResult::Kind::Refused);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Stock FIFO 'B' untuk Faktur " + third + " tidak mencukupi...!!!"});
    EXPECT_EQ(postingState(), before);
}

TEST_P(ReturBeliPost, TheMonthlyReplayCostsPostedReturnsAsPostingDid)
{
    testsupport::registerFixtureMembers();  // the receipt's layers (B) from the fixture
    // Registers the returns after the fixture's members, so the replay has both the receipt's
    // layers and the documents that draw on them.
    purchasing::registerReturnServices();
    const QString r1 = saveOn({line("PB-1", "A", 3, 5)});
    // 2 of A at 10 cost 20, and the 5 of B empty a layer worth 20, which makes the 40 expected
    // below.
    const QString r2 = saveOn({line("PB-1", "A", 2, 5), line("PB-1", "B", 5, 2, "W1", "Y")});
    ASSERT_TRUE(post(true).isCompleted());
    const QString posted = postingState();
    // Each way must rebuild the costs from the documents and arrive at the figures that posting
    // wrote.
    for (auto way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
        // The replay rebuilds the receipt's layers under new sequence numbers; compare what they hold.
        EXPECT_DOUBLE_EQ(layerOut("PB-1", "A"), 5);
        // 3 of A at 10 in home currency.
        EXPECT_DOUBLE_EQ(hpp(r1), 30);
        EXPECT_DOUBLE_EQ(hpp(r2), 40);
    }
    // The replay way is global, so it is set back to InMemory for the tests that follow.
    costing::setReplayWay(costing::ReplayWay::InMemory);
    EXPECT_NE(posted, QString());
}

// Runs the shared replay checks for returns, giving them the registration function and the
// document kind R.
ERP_COST_REPLAY_CONTRACT(ReturBeliReplayMember, purchasing::registerReturnServices, "R");
