/*
 * Checks what posting, unposting and cost replay do to sales returns, on the database itself. A
 * test saves a return against a posted sale, approves it with a direct update, and runs
 * postReturns() or RecalcFIFO(); it then reads the cost layers, part rows, lines and journals back
 * with SQL. Tests that expect no change compare text snapshots taken before and after the run. The
 * replay way, the replay part size and the in-memory threshold are settings that outlive a single
 * call, so whatever a test changes has to be put back for the next one.
 */
#include "ReturJualFixture.h"

#include "CostReplayContract.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"
#include "TableContents.h"
#include "ledger/JournalCheck.h"
#include "platform/db/Recordset.h"

#include <QRandomGenerator>

class ReturJualPost : public ReturJualTest {
protected:
    // The replay test ends with the document-by-document way selected. Both settings are put back
    // here, before the base fixture is torn down, so that a later test does not inherit them.
    void TearDown() override
    {
        costing::setReplayWay(costing::ReplayWay::InMemory);
        costing::setReplayPartSize(2000);
        ReturJualTest::TearDown();
    }
    // A posted sale of P1 (and P2 when given) and an approved return of part of it.
    QString approvedReturn(const QString& sale, double qty, double unitCost = 10, double qtyP2 = 0)
    {
        // The sale is created only on the first call for its number, so several returns can share
        // one sale. On later calls unitCost has no effect, and qtyP2 may be given only if the
        // first call gave one too: otherwise the sale has no P2 line for seqOf() to find.
        if (count("select count(*) from Inv_Penjualan where NoFaktur=? and Tipe='S'", {sale}) == 0) {
            Sale s = simple(sale, 6);
            if (qtyP2 > 0)
                s.lines << SaleLine{"P2", "RCV2", "B7", 6, 50, 0};
            addPostedSale(s, unitCost);
        }
        // A return line names its sale line by Seq_No, which the database holds once the sale is
        // stored, so the sale has to be written before the lines are built.
        QList<clsReturJual::Line> lines{line(sale, seqOf(sale), qty)};
        if (qtyP2 > 0)
            lines << line(sale, seqOf(sale, "P2"), qtyP2, "P2", 50);
        // SaveReturn assigns the number and approval is a separate update of the stored header,
        // hence the order. A return left without this update is passed over by posting.
        const QString no = saveReturn(draft(lines));
        approve(no);
        return no;
    }
    // Gives one "account debit credit" string per journal row, sorted by account, so a whole
    // journal compares as a list: a missing, extra or swapped row fails as clearly as a wrong
    // amount.
    QStringList journalLines(const QString& gl)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA=? order by GLNOACC"), {gl});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs->text(QStringLiteral("GLNOACC")))
                       .arg(rs->number(QStringLiteral("GLDEBET")))
                       .arg(rs->number(QStringLiteral("GLKREDIT")));
        return out;
    }
    // A text snapshot of the stock layers, the sales tables (which also hold the returns) and both
    // journal tables. Equal snapshots before and after a run mean that it left nothing behind in
    // these six tables.
    QString everything()
    {
        return tableContents({"Inv_FIFO", "Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "v_GLNOTA",
                              "v_GLJURNAL"})
            .join(QLatin1Char('\n'));
    }
};

TEST_P(ReturJualPost, PostingCostsApprovedReturnsAtTheSalesCostAndWritesTheirJournals)
{
    bIsProduction = true;
    // The sale costs 12.5 a unit, so 2 of P1 come back at 25 and 3 of P2 at 37.5, together 62.5.
    // The cost is set apart from the selling prices of 100 and 50, so a mix-up of the two would
    // show.
    const QString a = approvedReturn("S-1", 2, 12.5, 3);  // P1 at 12.5, P2 at 12.5
    addPostedSale(simple("S-2", 6), 7);
    // An unapproved return inside the same posting range: the run has to complete without it
    // rather than stop at it.
    const QString unapproved = saveReturn(draft({line("S-2", seqOf("S-2"), 1)}));
    const costing::PostResult r = postReturns(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), QStringList{a});
    EXPECT_TRUE(returnPosted(a));
    EXPECT_FALSE(returnPosted(unapproved)) << "an unapproved return is never posted";
    EXPECT_EQ(count("select count(*) from Inv_FIFO where NoFaktur=?", {unapproved}), 0);
    // Layers total the part rows' cost; the lines carry it; the cost journal carries their sum.
    EXPECT_DOUBLE_EQ(number("select sum(Total) from Inv_FIFO where NoFaktur=? and Tipe='R'", {a}), 62.5);
    EXPECT_DOUBLE_EQ(number("select sum(HPP) from Inv_Penjualan_Detail_Part where NoFaktur=? and Tipe='R'", {a}), 62.5);
    EXPECT_DOUBLE_EQ(number("select HPP from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R' and StockId='P1'", {a}), 25);
    EXPECT_DOUBLE_EQ(number("select HPP from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R' and StockId='P2'", {a}), 37.5);
    // The cost journal has the return's number with .COGS appended and moves 62.5. The return's
    // own journal moves the selling value, 2 x 100 + 3 x 50 = 350, from receivables 1100 to the
    // return account 4110; the draft's 11 % PPN adds no row to it.
    EXPECT_EQ(journalLines(a + QStringLiteral(".COGS")), (QStringList{"1300 62.5 0", "5100 0 62.5"}));
    EXPECT_EQ(journalLines(a), (QStringList{"1100 0 350", "4110 350 0"}));
    QStringList findings;
    // The sink keeps only the lines that begin with "Error", so headings and totals of the check
    // do not count as findings. Period 3 of 2026 is the month of the draft's default date, 12
    // March 2026.
    ledger::JournalCheckSink sink;
    sink.addLine = [&](const QString& l) {
        if (l.startsWith(QLatin1String("Error")))
            findings << l;
    };
    ASSERT_TRUE(ledger::runJournalCheck(false, 3, 2026, sink).ok);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    // Unposting takes it all back and leaves the approval.
    const costing::PostResult u = postReturns(false);
    ASSERT_TRUE(u.isCompleted()) << u.message().toStdString();
    EXPECT_FALSE(returnPosted(a));
    EXPECT_EQ(count("select count(*) from Inv_FIFO where NoFaktur=?", {a}), 0);
    // Both journals of a return begin with its number, so this one pattern covers the .COGS
    // journal as well.
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA like 'RJ%'"), 0);
    EXPECT_EQ(scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {a}).toString(), QStringLiteral("SPV"));
}

// Two returns are unposted in one run while the second one has something in its way. A refusal has
// to undo the first one too; a settled return is merely skipped, and the first one is still
// unposted.
TEST_P(ReturJualPost, UnpostingIsRefusedWholeByADrawnLayerOrABatchInUseAndPassesOverSettledReturns)
{
    struct Case {
        const char* name;
        const char* blockOn;  // "drawn" | "batch" | "batch in other letters" | "validated" | "credited"
        bool refused;
        const char* product;  // the product the refusal names
    };
    int cases = 0;
    for (const Case& c : {Case{"a drawn layer", "drawn", true, "P1"}, Case{"the batch of a later sale", "batch", true, "P2"},
                          Case{"the batch of a later sale, in other letters", "batch in other letters", true, "P2"},
                          Case{"a receivable validation", "validated", false, ""}, Case{"a credit note line", "credited", false, ""}}) {
        SCOPED_TRACE(c.name);
        const QString sale = QStringLiteral("S-%1").arg(++cases);
        const QString first = approvedReturn(sale, 1);
        const QString second = approvedReturn(sale, 2);
        ASSERT_TRUE(postReturns(true, first, second).isCompleted());
        const QString blocked = second;
        const QString kind = QLatin1String(c.blockOn);
        // The batch cases add a later sale line of P2 whose BatchFaktur names the return, although
        // the return itself holds only P1. The product reported is therefore the one on the
        // blocking line. The lower-case variant checks that the number matches whatever its letter
        // case.
        if (kind == QLatin1String("drawn"))
            exec("update Inv_FIFO set OutQty=1 where NoFaktur=?", {blocked});
        else if (kind.startsWith(QLatin1String("batch")))
            exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty, BatchFaktur) "
                 "values (?, ?, 'S-LATER', 'S', 'P2', 1, ?)",
                 {sPTID, sLOID, kind == QLatin1String("batch") ? blocked : blocked.toLower()});
        else if (kind == QLatin1String("validated"))
            exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount) "
                 "values (?, ?, 'VP-1', 'R', ?, -100)",
                 {sPTID, sLOID, blocked});
        else
            exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'CN-1', 'R', ?, 'R')",
                 {sPTID, sLOID, blocked});
        // Taken after the blocking row is in place, so that the row itself does not count as a
        // difference.
        const QString before = everything();
        const costing::PostResult u = postReturns(false, first, second);
        if (c.refused) {
            EXPECT_EQ(u.kind(), costing::PostResult::Kind::Refused);
            EXPECT_EQ(u.message(), QStringLiteral("Batch dalam Faktur ") + blocked + QStringLiteral(" ini telah terjadi pengeluaran...!!!"));
            EXPECT_EQ(prompter.takeTexts(), QStringList{u.message()});
            EXPECT_EQ(everything(), before) << "nothing of the run stays";
            EXPECT_EQ(sFIFOErrStock, QLatin1String(c.product)) << "the blocking product is named";
        } else {
            ASSERT_TRUE(u.isCompleted()) << u.message().toStdString();
            EXPECT_EQ(u.numbers(), QStringList{first});
            EXPECT_TRUE(returnPosted(blocked));
            EXPECT_FALSE(returnPosted(first));
        }
        // Removes what stood in the way and unposts the rest, so the next case starts with no
        // posted return. In the skipped cases the first return is already unposted and only the
        // second is left to do.
        exec("update Inv_FIFO set OutQty=0");
        exec("delete from Inv_Penjualan_Detail where NoFaktur='S-LATER'");
        exec("delete from Inv_Validasi_Piutang_Detail");
        exec("delete from Inv_AR_Detail");
        ASSERT_TRUE(postReturns(false, first, second).kind() != costing::PostResult::Kind::Failed);
    }
}

// Makes the first statement of a run fail, then the second, and so on until a run gets through.
// After each failure the tables must equal the snapshot, which holds only if the whole run is one
// transaction.
TEST_P(ReturJualPost, AFailureAtAnyStatementOfAPostingRunLeavesEverythingAsItWas)
{
    bIsProduction = true;
    approvedReturn("S-1", 2, 10, 1);
    approvedReturn("S-1", 1);
    // Posting comes first because its last, completed run leaves the posted returns that the
    // unposting half needs.
    for (bool xPost : {true, false}) {
        SCOPED_TRACE(xPost ? "post" : "unpost");
        const QString before = everything();
        bool done = false;
        for (int n = 1; n < 200 && !done; ++n) {
            clsReturJual data;  // built first: its layout asks the rights
            data.Post_Date1 = QDate(2026, 1, 1);
            data.Post_Date2 = QDate(2026, 12, 31);
            data.Post_Faktur1 = QStringLiteral("0");
            data.Post_Faktur2 = QStringLiteral("zzz");
            cnn().failStatement(n);
            const costing::PostResult r = data.Post(xPost);
            // Cleared before anything else is read, so that the armed failure cannot hit the
            // snapshot's own queries.
            cnn().failStatement(0);
            if (r.isCompleted()) {
                // The run completes at the first n beyond its last statement. Completing at a
                // small n would mean that hardly any statement was put to the test, and the checks
                // below would pass without proving anything.
                ASSERT_GT(n, 5) << "the run wrote nothing at all; " << (xPost ? "post" : "unpost");
                done = true;
                break;
            }
            EXPECT_EQ(r.kind(), costing::PostResult::Kind::Failed) << "statement " << n;
            EXPECT_EQ(prompter.take().size(), 1) << "the failure is shown";
            // An assertion that stops the test: after a partial write the later rounds would start
            // from changed tables and report misleading differences.
            ASSERT_EQ(everything(), before) << (xPost ? "post" : "unpost") << ", statement " << n;
        }
        EXPECT_TRUE(done);
    }
}

// Posting a range in memory (a long run) and statement by statement (a short one) give the same layers and
// costs on random returns.
TEST_P(ReturJualPost, InMemoryAndStatementPostingAgree)
{
    // A fixed seed, so a difference found once comes back on the next run with the same quantities
    // and costs.
    QRandomGenerator rnd(45);
    for (int s = 0; s < 4; ++s) {
        Sale sale = simple(QStringLiteral("S-%1").arg(s), 20);
        // The batch number is s % 2, so S-0 and S-2 share B0 while S-1 and S-3 share B1, mostly at
        // different costs. A return costed by batch alone instead of by its sale would show.
        // Dividing by 7 gives costs with long fractions, which brings out rounding differences.
        sale.lines << SaleLine{"P2", "RCV2", QStringLiteral("B%1").arg(s % 2), 20, 50, 0};
        addPostedSale(sale, 1 + rnd.bounded(1000) / 7.0);
    }
    QStringList returns;
    for (int i = 0; i < 8; ++i) {
        const QString sale = QStringLiteral("S-%1").arg(rnd.bounded(4));
        const QString no = saveReturn(draft({line(sale, seqOf(sale), 1 + rnd.bounded(3)),
                                             line(sale, seqOf(sale, "P2"), 0.5 + rnd.bounded(3), "P2", 50)}));
        approve(no);
        returns << no;
    }
    // Sorted so that an index range in the list is also a number range, which the bounded run at
    // the end relies on.
    returns.sort();
    // Reads the values in a fixed order and leaves out the layers' own numbers, because unposting
    // and posting again may number the layers differently.
    auto costs = [this] {
        QString out;
        for (const char* sql : {"select NoFaktur, Tipe, StockId, WareHouseId, BatchNo, Tanggal, InQty, Harga, Total, OutQty "
                                "from Inv_FIFO order by NoFaktur, StockId, BatchNo",
                                "select NoFaktur, StockId, Qty, HPP from Inv_Penjualan_Detail where Tipe='R' order by Seq_No",
                                "select NoFaktur, StockId, BatchNo, Qty, HPP from Inv_Penjualan_Detail_Part where Tipe='R' "
                                "order by Seq_No"}) {
            auto rs = cnn().query(QString::fromLatin1(sql));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                for (int c = 0; c < rs->fieldCount(); ++c)
                    out += rs->value(c).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    };
    // The threshold is the size from which a run is worked in memory: 1000 is far above these
    // eight returns and forces the statement way, 1 forces the in-memory way, and 50 is put back
    // afterwards.
    clsReturJual::setInMemoryFrom(1000);
    ASSERT_TRUE(postReturns(true).isCompleted());
    const QString statements = costs();
    ASSERT_TRUE(postReturns(false).isCompleted());
    clsReturJual::setInMemoryFrom(1);
    ASSERT_TRUE(postReturns(true).isCompleted());
    clsReturJual::setInMemoryFrom(50);
    EXPECT_EQ(costs(), statements);
    EXPECT_DOUBLE_EQ(number("select sum(Total) from Inv_FIFO where Tipe='R'"),
                     number("select sum(HPP) from Inv_Penjualan_Detail_Part where Tipe='R'"));
    EXPECT_NEAR(number("select sum(HPP) from Inv_Penjualan_Detail where Tipe='R'"),
                number("select sum(HPP) from Inv_Penjualan_Detail_Part where Tipe='R'"), 1e-6);
    // A long run bounded by numbers (given in other letters) posts the returns within them alone, each giving its
    // goods back.
    ASSERT_TRUE(postReturns(false).isCompleted());
    clsReturJual::setInMemoryFrom(1);
    const costing::PostResult part = postReturns(true, returns[2].toLower(), returns[5].toLower());
    clsReturJual::setInMemoryFrom(50);
    ASSERT_TRUE(part.isCompleted()) << part.message().toStdString();
    // Both bounds are included: returns[2] to returns[5] are four returns, hence mid(2, 4).
    EXPECT_EQ(part.numbers(), returns.mid(2, 4));
    for (int i = 0; i < returns.size(); ++i) {
        EXPECT_EQ(returnPosted(returns[i]), i >= 2 && i <= 5) << returns[i].toStdString();
        const double given = number("select sum(InQty) from Inv_FIFO where Tipe='R' and NoFaktur=?", {returns[i]});
        EXPECT_EQ(given > 0, i >= 2 && i <= 5) << returns[i].toStdString();
    }
}

// The replay with the sales' and the returns' own members: a return dated on its sale's day (the replay's letter
// order reaches it first) or before its sale still gives its goods back at the cost the sale goes out at in that
// replay, after the receipt's price was corrected; a second replay changes nothing.
TEST_P(ReturJualPost, TheReplayGivesAReturnReachedBeforeItsSaleTheCostTheSaleGoesOutAt)
{
    testsupport::registerFixtureMembers();
    registerSalesCostMembers();
    sales::registerReturnServices();
    // the receipt of the sold batch (20 at 10) and the layer its posting made
    const QDate received(2026, 3, 2);
    testsupport::addReceipt({QStringLiteral("RCV1"), received},
                            {{QStringLiteral("P1"), QStringLiteral("W1"), QStringLiteral("B1"), {}, 20, 10}});
    addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 20, 10, received);
    // This sale is really posted instead of having its cost written in, because the replay has to
    // derive that cost from the receipt: 6 units at 10.
    addSale(simple(QStringLiteral("S-1"), 6, QDate(2026, 3, 10)));
    ASSERT_TRUE(post(true, QStringLiteral("S-1"), QStringLiteral("S-1")).isCompleted());
    const QString sameDay = saveReturn(draft({line(QStringLiteral("S-1"), seqOf(QStringLiteral("S-1")), 2)}, QDate(2026, 3, 10)));
    // Dated two days before its sale but after the receipt of 2 March, so the replay meets this
    // return while the sale has no cost yet in that pass.
    const QString before = saveReturn(draft({line(QStringLiteral("S-1"), seqOf(QStringLiteral("S-1")), 1)}, QDate(2026, 3, 8)));
    approve(sameDay);
    approve(before);
    ASSERT_TRUE(postReturns(true).isCompleted());
    ASSERT_DOUBLE_EQ(number("select HPP from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R'", {sameDay}), 20);

    // the layers without their numbers (the statement way numbers them anew) and the lines with their costs
    const auto costs = [&] {
        return tableContents({"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part"}).join(QLatin1Char('\n')) + layers();
    };
    // Joins the cost on the part row, the line and the layer, so one comparison shows that all
    // three agree. At a price of 12 the two units of sameDay give "24 24 24".
    const auto returned = [&](const QString& no) {
        return QStringLiteral("%1 %2 %3")
            .arg(number("select HPP from Inv_Penjualan_Detail_Part where NoFaktur=? and Tipe='R'", {no}))
            .arg(number("select HPP from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R'", {no}))
            .arg(number("select Total from Inv_FIFO where NoFaktur=? and Tipe='R'", {no}));
    };
    using costing::ReplayWay;
    // in memory in one part and in parts of a day; document by document
    for (const auto& [way, part] : {std::pair{ReplayWay::InMemory, 2000}, std::pair{ReplayWay::InMemory, 1},
                                    std::pair{ReplayWay::DocumentByDocument, 2000}}) {
        SCOPED_TRACE(part);
        costing::setReplayWay(way);
        costing::setReplayPartSize(part);
        // The first price differs from the 10 of the start and from the 10.5 the previous way
        // ended on, so no replay can pass by leaving old costs in place. At 12 the sale costs 72,
        // at 10.5 it costs 63.
        for (const double price : {12.0, 10.5}) {
            SCOPED_TRACE(price);
            exec("update Inv_Pembelian_Detail set Harga=? where NoFaktur='RCV1'", {price});
            ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
            EXPECT_DOUBLE_EQ(number("select HPP from Inv_Penjualan_Detail_Part where NoFaktur='S-1' and Tipe='S'"), 6 * price);
            EXPECT_EQ(returned(sameDay), QStringLiteral("%1 %1 %1").arg(2 * price));
            EXPECT_EQ(returned(before), QStringLiteral("%1 %1 %1").arg(price));
            // The second replay starts from costs that are already right and has to reproduce them
            // exactly, without adding up or drifting.
            const QString once = costs();
            ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
            EXPECT_EQ(costs(), once);
        }
    }
}

ERP_DB_TEST_SUITE(ReturJualPost);

ERP_COST_REPLAY_CONTRACT(ReturJualReplayMember, sales::registerReturnServices, "C");
