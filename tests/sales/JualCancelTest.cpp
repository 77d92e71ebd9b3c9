/*
 * Works sales through what follows their entry: cancellation and its roll-back, deletion, the
 * delivery-note mark and its undo, and the approval stamps. Sales are written and posted through
 * the fixture, loaded into a clsJual by way of its list, worked on through that object, and then
 * judged by flags, stock layers and journals. A refusal is judged by the operator's message
 * together with an unchanged snapshot. The later tests run tables of steps against one database,
 * so a step starts from what the steps before it left, and reordering or dropping a row can break
 * the next. They cover a failing statement, a sale locked elsewhere and a sale changed after it
 * was shown.
 */
#include "JualFixture.h"

#include "core/Clash.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"

class JualCancel : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addProduct(QStringLiteral("P1"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
        addOrderLine(QStringLiteral("SO1"), QStringLiteral("P1"), 4, 100);
        // The batch holds 20 units at a cost of 10, apart from the selling price of 100 and from
        // the entry costs of 13 and 17, so an amount found in a layer shows where it came from. A
        // sale of 30 cannot be covered by it.
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 20, 10);
    }
    // A posted sale of 4 of P1 in two lines of the same batch, costed 13 and 17 at entry, loaded as the list
    // loads it.
    void postedSale(clsJual& j)
    {
        Sale s = simple("S-001", 1);
        // These lines replace the single line of 1 that simple() made. Two lines on one batch, 1 +
        // 3 = 4 units, let the cancellation test see whether the goods come back as one layer or
        // as two.
        s.lines = {SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), 1, 100, 13},
                   SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), 3, 100, 17}};
        addSale(s);
        ASSERT_TRUE(post(true, "S-001", "S-001").isCompleted());
        load(j, "S-001");
    }
    // Follows the list's own order: the period is set before OpenData, and the data source stands
    // on the sale before GetData. The period spans all of 2026, which takes in the March dates
    // used here. The result goes out through j because the fatal assertion needs a function
    // returning void.
    void load(clsJual& j, const QString& no)
    {
        j.Periode1 = QDate(2026, 1, 1);
        j.Periode2 = QDate(2026, 12, 31);
        j.OpenData();
        ASSERT_TRUE(j.DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QStringLiteral("'")));
        j.GetData();
    }
    // Gives the stock layers whose number starts with S-, which leaves the RCV batches out and
    // keeps those a cancellation adds, such as S-001C. Each layer reads number, type, date,
    // quantity, unit cost, total and expiry; the date is cut to ten characters so that a time part
    // cannot matter. With no such layer the result is an empty string.
    QString restock()
    {
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Tipe, Tanggal, InQty, Harga, Total, ExpDate from Inv_FIFO "
                                             "where NoFaktur like 'S-%' order by SeqNo"));
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(rs->text("NoFaktur"), rs->text("Tipe"), rs->text("Tanggal").left(10))
                       .arg(rs->number("InQty"))
                       .arg(rs->number("Harga"))
                       .arg(rs->number("Total"))
                       .arg(rs->isNull("ExpDate") ? QStringLiteral("null") : rs->text("ExpDate"));
        return out.join(QLatin1Char(';'));
    }
};
ERP_DB_TEST_SUITE(JualCancel);

TEST_P(JualCancel, CancellingRestocksAtWhatTheIssueCostAndRollingBackRemovesItAgain)
{
    clsJual j;
    postedSale(j);
    // Kept to show at the end that neither the cancellation nor its roll-back rewrites the record
    // of what the issue took.
    const QString issued = parts("S-001").join(QLatin1Char(','));
    ASSERT_TRUE(j.CancelFaktur());
    // The digits read by position, as the tests here move them: the first follows Posted, the
    // second the delivery-note mark, the third is 1 after a posting that issued goods but stays 0
    // when Posted alone is set, and the last is the cancellation.
    EXPECT_EQ(flags("S-001"), QStringLiteral("1011"));
    EXPECT_EQ(scalar("select CancelDate from Inv_Penjualan where NoFaktur='S-001'").toDate(), QDate(2026, 3, 20));
    // One layer for both lines: the 4 the issue took at 10 each, not the 13 + 17 the entry estimated.
    EXPECT_EQ(restock(), QStringLiteral("S-001C S 2026-03-20 4 10 40 null"));
    // The reversal stands under its own number, S-001C, beside the sale's journal. The roll-back
    // can therefore remove the one and leave the other as it was.
    EXPECT_EQ(journals(), (QStringList{"S-001:2", "S-001C:2"}));

    // The row in j was read before the cancellation. The sale is loaded again so that the
    // roll-back starts from its cancelled state.
    load(j, "S-001");
    ASSERT_TRUE(j.RollBackCancel());
    EXPECT_EQ(flags("S-001"), QStringLiteral("1010"));
    EXPECT_TRUE(scalar("select CancelDate from Inv_Penjualan where NoFaktur='S-001'").isNull());
    EXPECT_EQ(restock(), QString());
    EXPECT_EQ(journals(), QStringList{"S-001:2"});
    EXPECT_EQ(parts("S-001").join(QLatin1Char(',')), issued);
}

TEST_P(JualCancel, TheUnitCostOfARestockLayerIsRoundedToFourDecimals)
{
    // a batch of 3 worth 10: the sale empties it at 10, restocked at 10 / 3
    addBatch(QStringLiteral("RCV3"), QStringLiteral("P1"), QStringLiteral("B3"), 3, 10.0 / 3);
    Sale s = simple("S-001", 3);
    // Points the line at the batch of 3, so the issue takes the whole of its value.
    s.lines[0].batchDoc = QStringLiteral("RCV3");
    s.lines[0].batchNo = QStringLiteral("B3");
    addSale(s);
    ASSERT_TRUE(post(true, "S-001", "S-001").isCompleted());
    clsJual j;
    load(j, "S-001");
    ASSERT_TRUE(j.CancelFaktur());
    // 10 / 3 is stored as 3.3333 while the total stays 10. Multiplying back gives 3 x 3.3333 =
    // 9.9999, so the total must not be derived from the rounded unit cost.
    EXPECT_EQ(restock(), QStringLiteral("S-001C S 2026-03-20 3 3.3333 10 null"));
}

TEST_P(JualCancel, RollingBackIsRefusedOnceGoodsLeftTheRestockLayer)
{
    clsJual j;
    postedSale(j);
    ASSERT_TRUE(j.CancelFaktur());
    // A later sale takes one of the goods that came back.
    Sale again = simple("S-002", 1, QDate(2026, 3, 21));
    // The layer a cancellation adds can be sold from like a batch, under the document number
    // S-001C. This sale takes 1 of its 4 units, and removing the layer afterwards would leave that
    // issue without a source.
    again.lines[0].batchDoc = QStringLiteral("S-001C");
    addSale(again);
    ASSERT_TRUE(post(true, "S-002", "S-002").isCompleted());
    // Taken after S-002 is posted, so the comparison covers the later sale's issue and journal as
    // well as the cancelled sale.
    const QString before = snapshot();
    load(j, "S-001");
    EXPECT_FALSE(j.RollBackCancel());
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Telah terjadi pengeluaran barang utk batch cancel ini ...!!!"});
    EXPECT_EQ(snapshot(), before);
}

TEST_P(JualCancel, DeletingLogsTheHeaderAndReopensTheOrder)
{
    Sale s = simple("S-001", 4);
    // The charge enters the logged invoice amount: 4 x 100 + 25 = 425.
    s.charges = {{QStringLiteral("4100"), 25}};
    addSale(s);
    // The order is closed by hand so that the deletion has something to reopen: with its only sale
    // gone nothing is delivered, and Closed goes back to 0.
    exec("update Inv_Order_Penjualan set Closed=1");
    clsJual j;
    load(j, "S-001");
    ASSERT_TRUE(j.DeleteData());
    EXPECT_EQ(flags("S-001"), QStringLiteral("gone"));
    for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where NoFaktur='S-001'").arg(QLatin1String(t))), 0) << t;
    auto log = cnn().query(QStringLiteral("select * from Inv_Penjualan_Log"));
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->text("NoFaktur"), QStringLiteral("S-001"));
    EXPECT_EQ(log->text("Tipe"), QStringLiteral("S"));
    EXPECT_EQ(log->text("Cust_Id"), QStringLiteral("C1"));
    EXPECT_EQ(log->text("Order_No"), QStringLiteral("SO1"));
    EXPECT_DOUBLE_EQ(log->number("JlhFaktur"), 425);
    // Operator is the user the sale was entered under, while AuditUser is the one logged in for
    // the deletion.
    EXPECT_EQ(log->text("Operator"), QStringLiteral("ENTRY"));
    EXPECT_EQ(log->text("AuditUser"), sys().userid);
    EXPECT_EQ(log->text("Keterangan"), QStringLiteral("DELETE PENJUALAN"));
    EXPECT_FALSE(log->isNull("AuditDate"));
    EXPECT_EQ(count("select Closed from Inv_Order_Penjualan where Order_No='SO1'"), 0);
}

TEST_P(JualCancel, DeletingOneOfTwoSalesKeepsTheOrderStateItsDeliveriesGive)
{
    // closed before -> after deleting S-002 (the other sale delivers `kept` of 4)
    struct Case {
        double kept;
        int closedBefore, closedAfter;
    };
    // The order is for 4. With 4 still delivered by S-001 it stays closed; with 2 of 4 it reopens,
    // 1 to 0. A Closed of 2 is kept as it is and not turned into 1, even though the order is fully
    // delivered.
    for (const Case& c : {Case{4, 1, 1}, Case{2, 1, 0}, Case{4, 2, 2}}) {
        // The rounds reuse the same two sale numbers, so the sales of the round before must go
        // first.
        exec("delete from Inv_Penjualan");
        exec("delete from Inv_Penjualan_Detail");
        exec("update Inv_Order_Penjualan set Closed=?", {c.closedBefore});
        addSale(simple("S-001", c.kept));
        addSale(simple("S-002", 1));
        clsJual j;
        load(j, "S-002");
        ASSERT_TRUE(j.DeleteData());
        EXPECT_EQ(count("select Closed from Inv_Order_Penjualan where Order_No='SO1'"), c.closedAfter) << c.kept;
    }
}

TEST_P(JualCancel, TheDeliveryNoteMarkIssuesOnceAndItsUndoGivesBack)
{
    addSale(simple("S-001", 4));
    addSale(simple("S-002", 30));
    // Baseline for two checks: the refused mark of S-002 must not move the layers, and the undo on
    // S-001 must bring them back to exactly this.
    const QString before = layers();
    clsJual j;
    load(j, "S-002");
    EXPECT_FALSE(j.UpdatePrint(false));
    // The refusal also leaves the product that fell short in this global: 30 units were asked of a
    // batch of 20.
    EXPECT_EQ(sFIFOErrStock, QStringLiteral("P1"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Stock Batch untuk Faktur S-002 tidak mencukupi...!!!"});
    EXPECT_EQ(flags("S-002"), QStringLiteral("0000"));
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(journals(), QStringList());

    load(j, "S-001");
    ASSERT_TRUE(j.UpdatePrint(false));
    // Marking an unposted sale posts it as well, which is why the first and third digits turn to 1
    // along with the second.
    EXPECT_EQ(flags("S-001"), QStringLiteral("1110"));
    EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 4);
    EXPECT_EQ(journals(), QStringList{"S-001:2"});
    load(j, "S-001");
    // Marking again reports success under either argument, yet the issued quantity stays at 4 and
    // the journal is not written twice.
    ASSERT_TRUE(j.UpdatePrint(false));
    ASSERT_TRUE(j.UpdatePrint(true));
    EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 4) << "a printed sale is issued once";
    EXPECT_EQ(journals(), QStringList{"S-001:2"}) << "and journalled once";

    // The undo gives back what the mark's posting booked: the goods and the journal.
    ASSERT_TRUE(j.CancelPrint());
    EXPECT_EQ(flags("S-001"), QStringLiteral("0000"));
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(journals(), QStringList());
    // Undoing the mark of a sale flagged posted without an issue gives nothing back.
    ASSERT_TRUE(post(true, "S-002", "S-002").kind() == costing::PostResult::Kind::Refused);
    prompter.clear();
    // Sets Posted without a posting, so S-001 is flagged while it has neither issue nor journal.
    exec("update Inv_Penjualan set Posted=1 where NoFaktur='S-001'");
    // S-003 is posted to give the undo something it could wrongly take back. The 4 units issued
    // and the one journal found afterwards are both S-003's.
    addSale(simple("S-003", 4));
    ASSERT_TRUE(post(true, "S-003", "S-003").isCompleted());
    load(j, "S-001");
    ASSERT_TRUE(j.CancelPrint());
    EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 4);
    EXPECT_EQ(journals(), QStringList{"S-003:2"});
}

TEST_P(JualCancel, AFailureAtAnyStatementOfCancelRollBackOrDeleteLeavesNothingHalfWritten)
{
    clsJual j;
    postedSale(j);
    addSale(simple("S-002", 1));
    struct Step {
        const char* what;
        std::function<bool(clsJual&)> run;
        const char* sale;
    };
    // The order matters: the roll-back needs the cancellation that the first step finally
    // completed, and the mark needs S-001 no longer cancelled. S-002 is never posted, so it can be
    // deleted.
    const QList<Step> steps{
        {"cancel", [](clsJual& s) { return s.CancelFaktur(); }, "S-001"},
        {"roll back", [](clsJual& s) { return s.RollBackCancel(); }, "S-001"},
        {"delete", [](clsJual& s) { return s.DeleteData(); }, "S-002"},
        {"delivery-note mark", [](clsJual& s) { return s.UpdatePrint(false); }, "S-001"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // S-001 is still posted after the roll-back. It is unposted here so that the mark has an
        // issue and a journal to write, and so more statements at which it can fail.
        if (QLatin1String(step.what) == QLatin1String("delivery-note mark")) {
            ASSERT_TRUE(post(false, "S-001", "S-001").isCompleted());
        }
        const QString before = snapshot();
        bool done = false;
        // Fails the first statement, then the second, and so on, until the step gets through
        // because it runs fewer than n. A step of 5 statements fails for n = 1 to 5 and succeeds
        // at 6. The limit of 200 ends the search if a step never succeeds.
        for (int n = 1; n < 200 && !done; ++n) {
            clsJual s;
            // Loaded before the failure is armed, so that the list's own queries do not count
            // towards n.
            load(s, QString::fromLatin1(step.sale));
            cnn().failStatement(n);
            const bool ok = step.run(s);
            // Disarmed before anything is checked, since snapshot() queries the database too.
            cnn().failStatement(0);
            if (ok) {
                // Success at n = 1 would mean that no statement ran, and at n = 2 that just one
                // did. A step must therefore run at least two statements to pass.
                ASSERT_GT(n, 2) << "no statement ran";
                done = true;
                break;
            }
            // Each failed attempt must tell the operator exactly once, and the sale must be as it
            // was before the next attempt starts.
            ASSERT_EQ(prompter.take().size(), 1) << "statement " << n;
            ASSERT_EQ(snapshot(), before) << "statement " << n;
        }
        ASSERT_TRUE(done);
    }
    EXPECT_EQ(flags("S-002"), QStringLiteral("gone"));
    EXPECT_EQ(flags("S-001"), QStringLiteral("1110"));
}

// Another workstation holds the sale (a save or posting of it not yet committed) past the wait this workstation
// allows: the print mark, its undoing, the cancellation, its roll-back, the deletion and the approvals refuse in the
// system's own words naming the sale, write nothing, and never show the database's text.
TEST_P(JualCancel, WorkOnASaleAnotherWorkstationHoldsIsRefusedInTheSystemsWords)
{
    clsJual j;
    postedSale(j);
    for (const char* no : {"S-002", "S-003", "S-004", "S-005"})
        addSale(simple(QString::fromLatin1(no), 1));
    // Posts S-003 and S-004 and leaves S-002 and S-005 unposted. S-003 is then cancelled to be
    // rolled back, S-004 stays posted to be cancelled, and S-005 is there to be deleted.
    ASSERT_TRUE(post(true, "S-003", "S-004").isCompleted());
    load(j, "S-003");
    ASSERT_TRUE(j.CancelFaktur());
    // Builds a step from a kind of stamp: it passes the approval state read from the loaded list
    // row, and counts only Done as success.
    const auto stamp = [](clsJual::Stamp kind) {
        return [kind](clsJual& s) {
            return s.StampSeen(kind, clsJual::approvalState(*s.DataSource(0))) == ApprovalGuard::Result::Done;
        };
    };
    struct Step {
        const char* what;
        const char* sale;
        std::function<bool(clsJual&)> run;
    };
    // Each step is completed after its refusal, so S-001 and S-002, which serve two steps each,
    // enter the second one already stamped.
    const QList<Step> steps{
        {"approve", "S-001", stamp(clsJual::Stamp::Approve)},
        {"undoing the print mark", "S-001", [](clsJual& s) { return s.CancelPrint(); }},
        {"finance approval", "S-002", stamp(clsJual::Stamp::Finance)},
        {"delivery-note mark", "S-002", [](clsJual& s) { return s.UpdatePrint(false); }},
        {"roll back", "S-003", [](clsJual& s) { return s.RollBackCancel(); }},
        {"cancel", "S-004", [](clsJual& s) { return s.CancelFaktur(); }},
        {"delete", "S-005", [](clsJual& s) { return s.DeleteData(); }},
    };
    // Both settings are in milliseconds. A wait of 300 makes a held sale refuse quickly, where a
    // long one would stall every step of the table.
    const QString wait = (cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 300") : QStringLiteral("PRAGMA busy_timeout = 300");
    ASSERT_TRUE(cnn().execute(wait)) << cnn().errorText().toStdString();
    // The approve steps write these columns, so they are compared on their own beside the
    // snapshot.
    const auto approvals = [this] {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Approve_By, FC_Approve from Inv_Penjualan order by NoFaktur"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString() + QLatin1Char(':') + rs->value(2).toString();
        return out;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        clsJual s;
        load(s, QString::fromLatin1(step.sale));
        const QString before = snapshot();
        const QStringList approvedBefore = approvals();
        {
            // A second connection plays the other workstation. The inner block ends its
            // transaction and closes it before the same work is tried again.
            auto other = database().openAnother();
            ASSERT_TRUE(other->beginTrans());
            // In PostgreSQL an open transaction locks no row by itself, so the sale is locked
            // explicitly. On the other backend beginning the transaction has to be enough to keep
            // the step from writing.
            if ((cnn().backend() == db::Backend::PostgreSQL)) {
                ASSERT_TRUE(other->query(QStringLiteral("select NoFaktur from Inv_Penjualan where NoFaktur=? for update"),
                                         {QString::fromLatin1(step.sale)})
                                ->isOpen());
            }
            EXPECT_FALSE(step.run(s));
            other->rollbackTrans();
        }
        EXPECT_EQ(prompter.takeTexts(), QStringList{clash::text(QStringLiteral("Surat Jalan ") + QString::fromLatin1(step.sale))});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(approvals(), approvedBefore);
        // Once the other workstation is done the same work goes through.
        clsJual again;
        load(again, QString::fromLatin1(step.sale));
        EXPECT_TRUE(step.run(again));
        prompter.clear();
    }
    // Lifts the short wait: 0 means no limit in PostgreSQL, and 90000 is 90 seconds.
    cnn().execute((cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 0") : QStringLiteral("PRAGMA busy_timeout = 90000"));
}

// The window decided on the sale as its list showed it; another workstation changed it since (committed). Each
// work then holds the sale, finds it no longer so, tells the operator and writes nothing: no second re-stock of a
// sale cancelled twice, no deletion of a sale posted meanwhile, no approval of one unposted meanwhile.
TEST_P(JualCancel, WorkOnASaleAnotherWorkstationChangedSinceItWasShownWritesNothing)
{
    clsJual j;
    postedSale(j);
    for (const char* no : {"S-002", "S-003", "S-004"})
        addSale(simple(QString::fromLatin1(no), 1));
    ASSERT_TRUE(post(true, "S-003", "S-004").isCompleted());
    load(j, "S-004");
    ASSERT_TRUE(j.CancelFaktur());
    // Wraps one SQL text as the other workstation's change, to run later, between the load and the
    // step. The pointer is captured by value and stays valid because the texts are string
    // literals.
    const auto meanwhile = [this](const char* sql) { return [this, sql] { ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql))); }; };
    struct Step {
        const char* what;
        const char* sale;
        std::function<void()> other;  // what the other workstation did after the list was read
        std::function<bool(clsJual&)> run;
    };
    // Each change contradicts what its step relies on: S-001 is already cancelled, S-002 is no
    // longer unposted, S-003 is no longer posted, S-004 is no longer cancelled. The changes are
    // finished before the step runs, so it meets a changed sale and not a locked one, and the
    // message is the stale text instead of the clash text.
    const QList<Step> steps{
        {"cancel of a sale cancelled meanwhile", "S-001",
         meanwhile("update Inv_Penjualan set IsCancel=1, CancelDate='2026-03-20' where NoFaktur='S-001'"),
         [](clsJual& s) { return s.CancelFaktur(); }},
        {"deletion of a sale posted meanwhile", "S-002", [this] { ASSERT_TRUE(post(true, "S-002", "S-002").isCompleted()); },
         [](clsJual& s) { return s.DeleteData(); }},
        {"approval of a sale unposted meanwhile", "S-003", [this] { ASSERT_TRUE(post(false, "S-003", "S-003").isCompleted()); },
         [](clsJual& s) { return s.StampSeen(clsJual::Stamp::Approve, clsJual::approvalState(*s.DataSource(0))) == ApprovalGuard::Result::Done; }},
        {"roll-back of a cancellation rolled back meanwhile", "S-004",
         meanwhile("update Inv_Penjualan set IsCancel=0, CancelDate=NULL where NoFaktur='S-004'"),
         [](clsJual& s) { return s.RollBackCancel(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        clsJual s;
        load(s, QString::fromLatin1(step.sale));
        // Must come after the load, so that s still holds the old state, and before the snapshot,
        // so that the change itself is not taken for something the step wrote.
        step.other();
        prompter.clear();
        const QString before = snapshot();
        const QString approvedBefore = scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {QString::fromLatin1(step.sale)}).toString();
        EXPECT_FALSE(step.run(s));
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{ApprovalGuard::staleText(QStringLiteral("Surat Jalan ") + QString::fromLatin1(step.sale))});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {QString::fromLatin1(step.sale)}).toString(),
                  approvedBefore);
    }
}

TEST_P(JualCancel, ASaleFlaggedPostedWithoutAnIssueGivesNothingBack)
{
    // A sale an older print flagged posted alone: nothing was issued and no journal written, so its cancellation
    // restocks nothing and reverses no journal.
    addSale(simple("S-001", 4));
    exec("update Inv_Penjualan set Posted=1 where NoFaktur='S-001'");
    clsJual j;
    load(j, "S-001");
    ASSERT_EQ(flags("S-001"), QStringLiteral("1000"));
    const QString before = layers();
    ASSERT_TRUE(j.CancelFaktur());
    // Only the last digit moves. A cancelled sale that had really been issued reads 1011.
    EXPECT_EQ(flags("S-001"), QStringLiteral("1001"));
    EXPECT_EQ(restock(), QString());
    EXPECT_EQ(layers(), before);
    EXPECT_EQ(journals(), QStringList());
}
