/*
 * Tests posting and unposting of receipts: the cost layers in Inv_FIFO, the journals, the Posted
 * flag and the received quantities on the order. Receipts are saved first and then posted through
 * a range of numbers and dates, and the results are read back as text. A run is all or nothing, so
 * tests that block it or break it compare whole tables before and after. The same layers must also
 * come out of the cost replay's members, which the fixture registers under "B", and out of posting
 * the receipts one by one.
 */
#include "BeliFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalCheck.h"
#include "platform/db/TransactionGuard.h"

#include <QRandomGenerator>

class BeliPost : public BeliTest {
protected:
    void SetUp() override
    {
        BeliTest::SetUp();
        // The registry is a single instance for the whole process, so TearDown has to remove the
        // entry "B" again.
        purchasing::registerBeliCostMembers();
        // An order of 100 of each product leaves room for the receipts of a test, since a save
        // refuses more than the order has open. It needs the supplier and products that
        // BeliTest::SetUp adds.
        m_order = approvedOrder({line("A", 100, 10), line("B", 100, 10), line("C", 100, 10)}, {charge("6100", 50)});
    }
    void TearDown() override
    {
        CostReplayRegistry::instance().remove(QStringLiteral("B"));
        BeliTest::TearDown();
    }
    QString m_order;
};
ERP_DB_TEST_SUITE(BeliPost);

TEST_P(BeliPost, PostingMakesLayersInHomeCurrencyAndJournalsAndTheReplayRebuildsThem)
{
    // Foreign currency: A twice in one batch and expiry, once with another expiry; B without expiry.
    auto usd = receipt(m_order, {bline("A", 3, 10.5, "G1", "X", QDate(2027, 1, 1)), bline("A", 2, 10.25, "G1", "X", QDate(2027, 1, 1)),
                                 bline("A", 1, 10, "G1", "X", QDate(2027, 6, 1)), bline("B", 4, 2.333, "G2")},
                       {bcharge("6100", 1, 50)});
    usd.currencyId = QStringLiteral("USD");
    usd.rate = 15000.5;
    usd.jlhDisc = 5;
    usd.pctPPN = 11;
    const QString foreign = saveReceipt(usd);
    // A receipt with charges alone: it has to get a journal but no layer.
    const QString chargesOnly = saveReceipt(receipt(m_order, {}, {bcharge("6100", 1, 20)}));

    // The bounds are compared as text: "PB" sorts before "PB-..." and "PBZ" after it, so the range
    // takes in all receipts of the series.
    const costing::PostResult r = postRange(true, QStringLiteral("PB"), QStringLiteral("PBZ"));
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{foreign, chargesOnly}));

    const double rate = 15000.5;
    // Lines alike in product, warehouse, batch and expiry share one layer, and its total adds the
    // lines after each is rounded: 472515.75 + 307510.25 = 780026.
    const double a1 = clsSystem::XRound(3 * 10.5 * rate, 2) + clsSystem::XRound(2 * 10.25 * rate, 2);
    // The layer's unit cost is the joint value over the joint quantity, kept to 4 decimals: 780026
    // / 5 = 156005.2.
    const double h1 = clsSystem::XRound((3 * 10.5 * rate + 2 * 10.25 * rate) / 5, 4);
    const double b = clsSystem::XRound(4 * 2.333 * rate, 2);
    const QStringList expected{
        QStringLiteral("A/G1/X/2027-01-01:5@%1=%2").arg(h1).arg(a1),
        QStringLiteral("A/G1/X/2027-06-01:1@%1=%2").arg(clsSystem::XRound(10 * rate, 4)).arg(clsSystem::XRound(10 * rate, 2)),
        QStringLiteral("B/G2//:4@%1=%2").arg(clsSystem::XRound(2.333 * rate, 4)).arg(b)};
    EXPECT_EQ(layers(foreign), expected);  // charges, header discount and VAT stay out of the cost
    EXPECT_TRUE(layers(chargesOnly).isEmpty());
    EXPECT_GT(journalRows(foreign), 0);
    EXPECT_GT(journalRows(chargesOnly), 0);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where Posted=1 and ActionBy=? and ActionDate is not null",
                    {sys().userid}),
              2);

    // The replay's member rebuilds the same layers inside the replay's transaction.
    {
        db::TransactionGuard tx(cnn());
        // Only the layers are deleted, while the receipt stays posted with its journal, so what
        // stands there afterwards can only come from the replay member.
        exec("delete from Inv_FIFO where NoFaktur=?", {foreign});
        // A global list that an earlier step may have filled; emptied so that the member starts
        // without old entries.
        sFIFOErrStock.clear();
        ASSERT_TRUE((*CostReplayRegistry::instance().entry(QStringLiteral("B")))(foreign));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(layers(foreign), expected);
    // Its month form, through the replay's layer cache, likewise.
    {
        db::TransactionGuard tx(cnn());
        exec("delete from Inv_FIFO where NoFaktur=?", {foreign});
        costing::LayerCache cache;
        auto month = CostReplayRegistry::instance().monthMember(QStringLiteral("B"));
        ASSERT_TRUE(month);
        // Loading starts from the closing date set by the fixture, and it has to come before the
        // first call to cost.
        month->load(QDate(2026, 2, 28), QDate());
        ASSERT_TRUE(month->cost(foreign));
        ASSERT_TRUE(month->cost(chargesOnly));
        // The rebuilt layers have to be written from the cache before the commit, so that they
        // belong to the same transaction as the delete.
        cache.write();
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(layers(foreign), expected);
    EXPECT_TRUE(layers(chargesOnly).isEmpty());

    // Unposting takes layers, journals and the flag back.
    const costing::PostResult u = postRange(false, QStringLiteral("PB"), QStringLiteral("PBZ"));
    ASSERT_TRUE(u.isCompleted()) << u.message().toStdString();
    // Counts the whole table, as no other document has layers in this test.
    EXPECT_EQ(count("select count(*) from Inv_FIFO"), 0);
    EXPECT_EQ(journalRows(foreign) + journalRows(chargesOnly), 0);
    EXPECT_FALSE(posted(foreign));
    // A second run finds nothing to do.
    EXPECT_EQ(postRange(false, QStringLiteral("PB"), QStringLiteral("PBZ")).kind(), costing::PostResult::Kind::NothingToDo);
}

TEST_P(BeliPost, UnpostingIsRefusedWholeForADrawnLayerOrABatchSourceAndSkipsABilledReceipt)
{
    const QString r1 = saveReceipt(receipt(m_order, {bline("A", 5, 10, "G1", "X")}));
    const QString r2 = saveReceipt(receipt(m_order, {bline("B", 5, 10, "G1", "Y")}));
    const QString r3 = saveReceipt(receipt(m_order, {bline("C", 5, 10, "G1", "Z")}));
    // The blocked receipt r2 lies in the middle of the range, so a run that worked receipt by
    // receipt would already have unposted r1 when it met r2.
    ASSERT_TRUE(postRange(true, r1, r3).isCompleted());

    struct Case {
        const char* name;
        QString blockSql;
        // Takes the block away again; otherwise the first case would still refuse the run in the
        // second.
        QString undoSql;
    };
    const Case cases[] = {
        {"a layer drawn on", QStringLiteral("update Inv_FIFO set OutQty=1 where NoFaktur='%1'"),
         QStringLiteral("update Inv_FIFO set OutQty=0 where NoFaktur='%1'")},
        {"a later line takes it as its batch",
         QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, BatchFaktur) "
                        "values ('%2', '%3', 'R', 'RB-1', 'B', 1, '%1')"),
         QStringLiteral("delete from Inv_Pembelian_Detail where NoFaktur='RB-1'")},
    };
    for (const Case& c : cases) {
        // The statements use %1 for the receipt number; only the insert also needs %2 and %3.
        exec(c.blockSql.arg(r2, sPTID, sLOID));
        const QStringList before = allReceiptRows();
        const costing::PostResult u = postRange(false, r1, r3);
        EXPECT_EQ(u.kind(), costing::PostResult::Kind::Refused) << c.name;
        const QString text = QStringLiteral("Batch Dalam Faktur ") + r2 + QStringLiteral(" ini telah terjadi pengeluaran Barang ...!!!");
        EXPECT_EQ(u.message(), text) << c.name;
        // The text is shown to the user once and also returned in the result.
        EXPECT_EQ(prompter.takeTexts(), QStringList{text}) << c.name;
        EXPECT_EQ(allReceiptRows(), before) << c.name;
        EXPECT_TRUE(posted(r1) && posted(r2) && posted(r3)) << c.name;
        EXPECT_EQ(layers(r1).size(), 1) << c.name;
        exec(c.undoSql.arg(r2));
    }

    // A billed receipt is passed over without a word; the others are unposted.
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AP-1', 'A', ?, 'B')",
         {sPTID, sLOID, r2});
    const costing::PostResult u = postRange(false, r1, r3);
    ASSERT_TRUE(u.isCompleted());
    // Billing is not a refusal: r2 is left out of the reported numbers and stays posted with its
    // layer, while r1 and r3 go through.
    EXPECT_EQ(u.numbers(), (QStringList{r1, r3}));
    EXPECT_TRUE(posted(r2));
    EXPECT_EQ(layers(r2).size(), 1);
    EXPECT_FALSE(posted(r1) || posted(r3));
}

TEST_P(BeliPost, AFailureAnywhereInARunChangesNothing)
{
    const QString r1 = saveReceipt(receipt(m_order, {bline("A", 5, 10), bline("B", 1, 10)}, {bcharge("6100", 1, 5)}));
    const QString r2 = saveReceipt(receipt(m_order, {bline("C", 5, 10)}));
    // A receipt of another supplier naming the order in the same run: it brings the order nothing.
    addSupplier(QStringLiteral("SUP2"), QStringLiteral("Pemasok Dua"));
    auto other = receipt(m_order, {bline("A", 2, 10)});
    other.vendorId = QStringLiteral("SUP2");
    const QString r3 = saveReceipt(other);
    // The run goes from r1 to r3, so the numbers have to rise or the range would miss a receipt.
    ASSERT_LT(r2, r3);
    // The order matters: the unposting round needs the receipts that the posting round left
    // posted.
    for (bool post : {true, false}) {
        // The receipts' rows and the orders' with what the receipts brought.
        const QStringList before = allReceiptRows() + allOrderRows();
        for (int n = 1; n < 80; ++n) {
            const costing::PostResult r = postRange(post, r1, r3, QDate(2026, 3, 1), QDate(2026, 3, 31), n);
            // A completed run had fewer than n statements, so each of them has been made to fail
            // once.
            if (r.isCompleted()) {
                ASSERT_GT(n, 4);
                break;
            }
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << n;
            ASSERT_EQ(prompter.take().size(), 1);
            ASSERT_EQ(allReceiptRows() + allOrderRows(), before) << (post ? "posting" : "unposting") << ", statement " << n;
            // While the run keeps failing, the flag stays as it was before: not posted in the
            // first round, posted in the second.
            ASSERT_EQ(posted(r1), !post);
        }
        EXPECT_EQ(posted(r1), post);
        EXPECT_EQ(posted(r2), post);
        EXPECT_EQ(posted(r3), post);
        // Only the 5 of SUP1 count as received. Adding the 2 of A from SUP2 would give 7, and
        // unposting has to bring the figure back to 0.
        EXPECT_EQ(scalar(QStringLiteral("select QtyTerima from Inv_Order_Pembelian_Detail where Order_No=? and StockId='A'"), {m_order})
                      .toDouble(),
                  post ? 5 : 0);
    }
}

TEST_P(BeliPost, OnlyTheRangeIsPostedAndPrintMarkingPostsAsTheRunPosts)
{
    const QString r1 = saveReceipt(receipt(m_order, {bline("A", 1, 10)}));
    auto other = receipt(m_order, {bline("A", 1, 10)});
    other.date = QDate(2026, 3, 20);
    const QString r2 = saveReceipt(other);
    // At price 0 the goods still come in, so a layer is made although there is no amount for a
    // journal.
    const QString free = saveReceipt(receipt(m_order, {bline("B", 1, 0)}));  // nothing to book: no journal at all
    // The date range leaves r2 out although its number is inside.
    ASSERT_TRUE(postRange(true, r1, free, QDate(2026, 3, 1), QDate(2026, 3, 15)).isCompleted());
    EXPECT_TRUE(posted(r1) && posted(free));
    EXPECT_FALSE(posted(r2));
    EXPECT_GT(journalRows(r1), 0);
    EXPECT_EQ(journalRows(free), 0);
    EXPECT_EQ(layers(free).size(), 1);

    // The print mark posts r2 as the run posted r1, the same receipt on another date: its layer and its journal.
    clsBeli b;
    ASSERT_TRUE(b.FindData(r2));
    // Marking as printed also posts a receipt that is not yet posted. The second call below
    // returns true as well but must not book again.
    EXPECT_TRUE(b.UpdatePrint());
    EXPECT_TRUE(posted(r2));
    EXPECT_EQ(layers(r2).size(), layers(r1).size());
    EXPECT_EQ(journalRows(r2), journalRows(r1));
    EXPECT_TRUE(b.UpdatePrint()) << "a posted receipt is left as it is";
    EXPECT_EQ(journalRows(r2), journalRows(r1));
}

TEST_P(BeliPost, EveryReceiptJournalBalancesWhateverItsNetPricesRound)
{
    // Receipts as the entry window computes them: each line's amount from its gross price less its cascaded
    // discounts, its net unit price kept to 2 decimals, the total from the amounts; some in a foreign currency.
    // 7 x 3.33 less 10 % is 20.98 due while 7 x 3.00 is stored.
    const auto withDiscounts = [](clsBeli::Line l, const std::array<double, 4>& pct, double* amount) {
        l.pct = pct;
        const beli::LineValues v = beli::lineValues(l.qty, l.harga2, pct);
        l.jlhDisc = v.disc;
        l.harga = v.netPrice;
        *amount += v.amount;
        return l;
    };
    // A fixed seed gives the same sequence of random values on every run, so a failure can be
    // repeated.
    QRandomGenerator rng(7);
    for (int r = 0; r < 7; ++r) {
        QList<clsBeli::Line> lines;
        double total = 0;
        if (r == 0) {
            lines << withDiscounts(bline("A", 7, 3.33), {10, 0, 0, 0}, &total);
        } else {
            // The condition draws a new number on each pass, which gives one or two lines. Even if
            // every line were A, at most 7 + 6 x 2 x 7 = 91 pieces come in, within the 100 of the
            // order.
            for (int i = 0; i < 1 + int(rng.bounded(2)); ++i)
                lines << withDiscounts(bline(QString(QChar(u'A' + int(rng.bounded(3)))), 1 + int(rng.bounded(7)),
                                             rng.bounded(100, 100000) / 100.0),
                                       {double(rng.bounded(4)) * 5, double(rng.bounded(3)) * 2.5, 0, 0}, &total);
        }
        auto d = receipt(m_order, lines);
        // Replaces the sum that receipt() made from net prices. For the first receipt that sum is
        // 7 x 3.00 = 21.00, while 23.31 - 2.33 = 20.98 is due; the journal has to balance in spite
        // of the 0.02.
        d.jumlah = total;
        // Every second receipt is in USD at a rate with a fraction, such as 15000.5 for r = 1, so
        // that the conversion brings rounding of its own.
        if (r % 2 == 1) {
            d.currencyId = QStringLiteral("USD");
            d.rate = 14999.5 + r;
        }
        saveReceipt(d);
    }
    const costing::PostResult p = postRange(true, QStringLiteral("PB"), QStringLiteral("PBZ"));
    ASSERT_TRUE(p.isCompleted()) << p.message().toStdString();
    ASSERT_EQ(count("select count(*) from v_GLNOTA"), 7);
    // Rounded to cents before the comparison, so that tiny remainders of floating-point sums do
    // not count as a difference.
    EXPECT_EQ(count("select count(*) from (select GLNOTA from v_GLJURNAL group by GLNOTA"
                    " having round(sum(GLDEBET) - sum(GLKREDIT), 2) <> 0) x"),
              0);
    // the journal check reads them and finds nothing
    QStringList findings;
    ledger::JournalCheckSink sink;
    // Only lines that begin with "Error" are kept; other lines the check writes are ignored.
    sink.addLine = [&](const QString& l) {
        if (l.startsWith(QLatin1String("Error")))
            findings << l;
    };
    ASSERT_TRUE(ledger::runJournalCheck(true, 3, 2026, sink).ok);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// A run of more receipts than one statement names works in parts; each receipt's layers and journal are those
// it gets when posted alone, and unposting the whole run takes every one of them back.
TEST_P(BeliPost, ALongRunGivesEachReceiptWhatItGetsPostedAlone)
{
    // No figures are written down as expected. The run is compared with the same receipts posted
    // alone, so the random values may be anything as long as they are the same in both.
    QRandomGenerator rng(36);
    QStringList numbers;
    for (int r = 0; r < 230; ++r) {
        QList<clsBeli::Line> lines;
        // Drawn again on each pass, so a receipt has one to three lines. With few products,
        // warehouses and batches some of them fall into the same layer.
        for (int i = 0; i < 1 + int(rng.bounded(3)); ++i)
            lines << bline(QString(QChar(u'A' + int(rng.bounded(3)))), 1 + int(rng.bounded(9)), rng.bounded(100, 90000) / 100.0,
                           rng.bounded(2) ? QStringLiteral("G1") : QStringLiteral("G2"), QStringLiteral("L%1").arg(rng.bounded(4)));
        // No order is named, so no open quantity limits what 230 receipts can take in.
        auto d = receipt(QString(), lines, rng.bounded(4) == 0 ? QList<clsBeli::Charge>{bcharge("6100", 1, 7.5)} : QList<clsBeli::Charge>{});
        if (r % 3 == 0) {
            d.currencyId = QStringLiteral("USD");
            d.rate = 15000.25 + r;
        }
        d.pctPPN = r % 2 ? 11 : 0;
        // The VAT follows from the sum before header discount, as none is set here: 100.00 at 11 %
        // gives 11.00.
        d.ppn = clsSystem::XRound(d.jumlah * d.pctPPN / 100, 2);
        numbers << saveReceipt(d);
    }
    // Puts layers and journal lines of all receipts into one list, each entry headed by its
    // receipt number, so that rows booked under the wrong receipt show up.
    const auto results = [&] {
        QStringList out;
        for (const QString& no : numbers) {
            out << no + QLatin1Char('>') + layers(no).join(QLatin1Char(' '));
            // Sorted by account and amounts, so the order in which a run inserts its rows does not
            // matter.
            auto rs = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA=? "
                                                 "order by GLNOACC, GLDEBET, GLKREDIT"),
                                  {no});
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                out << no + QLatin1Char(':') + rs->text(QStringLiteral("GLNOACC")) + QLatin1Char('=')
                           + QString::number(rs->number(QStringLiteral("GLDEBET")), 'f', 2) + QLatin1Char('/')
                           + QString::number(rs->number(QStringLiteral("GLKREDIT")), 'f', 2);
        }
        return out;
    };
    const costing::PostResult all = postRange(true, QStringLiteral("PB"), QStringLiteral("PBZ"));
    ASSERT_TRUE(all.isCompleted()) << all.message().toStdString();
    // The numbers come back in the order of saving; their counters have a fixed width, so sorting
    // them as text gives the same order.
    ASSERT_EQ(all.numbers(), numbers);
    const QStringList inOneRun = results();
    EXPECT_EQ(count("select count(*) from v_GLNOTA"), 230);

    const costing::PostResult back = postRange(false, QStringLiteral("PB"), QStringLiteral("PBZ"));
    ASSERT_TRUE(back.isCompleted()) << back.message().toStdString();
    // Nothing may remain, or the single postings below would add to old rows and the comparison
    // would mean nothing.
    EXPECT_EQ(count("select count(*) from Inv_FIFO"), 0);
    EXPECT_EQ(count("select count(*) from v_GLJURNAL") + count("select count(*) from v_GLNOTA"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where Posted=1"), 0);

    // With the same number as both bounds, a run covers exactly one receipt.
    for (const QString& no : numbers)
        ASSERT_TRUE(postRange(true, no, no).isCompleted()) << no.toStdString();
    // Equal only if no receipt's layers or journal lines depend on the others in its run,
    // including where one part of the long run ends and the next begins.
    EXPECT_EQ(results(), inOneRun);
}
