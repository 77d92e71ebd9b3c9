#include "JualFixture.h"

#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"
#include "costing/StockFifoRebuild.h"
#include "costing/mdlSysFlow.h"

// The cost replay with the sales' own members, in memory and document by document, gives back what posting,
// cancellation and a sale from the re-stocked goods wrote.
class JualReplay : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        testsupport::registerFixtureMembers();
        registerSalesCostMembers();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addProduct(QStringLiteral("P1"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
        testsupport::DocHeader h;
        h.number = QStringLiteral("RCV1");
        h.date = QDate(2026, 2, 5);
        testsupport::DocLine l;
        l.stockId = QStringLiteral("P1");
        l.wareHouseId = QStringLiteral("W1");
        l.batchNo = QStringLiteral("B1");
        l.qty = 20;
        l.price = 10;
        testsupport::addReceipt(h, {l});
        // The layers its posting made.
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 20, 10, h.date);
    }
    void TearDown() override
    {
        costing::setReplayWay(costing::ReplayWay::InMemory);
        costing::setReplayPartSize(2000);
        JualTest::TearDown();
    }
    QString state()
    {
        QString out = layers();
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Seq_No, HPP from Inv_Penjualan_Detail_Part order by Seq_No"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out += rs->text("NoFaktur") + QLatin1Char(':') + QString::number(rs->number("HPP")) + QLatin1Char(';');
        return out;
    }
};
ERP_DB_TEST_SUITE(JualReplay);

namespace {

// The layers by content, whatever order their rows were made in.
QStringList sortedLayers(db::Connection& c)
{
    QStringList out;
    auto rs = c.query(QStringLiteral("select NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty, InQty, Harga, Total,"
                                     " OutQty, OutBal from Inv_FIFO"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            bool number = false;
            const double d = v.toString().toDouble(&number);
            if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                cells << v.toDate().toString(Qt::ISODate);
            else
                cells << (number ? QString::number(d) : v.toString().left(10));
        }
        out << cells.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

}  // namespace


TEST_P(JualReplay, BothWaysOfTheReplayGiveBackWhatPostingAndCancellationWrote)
{
    addSale(simple("S-001", 4, QDate(2026, 2, 10)));
    // the entry's estimate of the cost (25) is not what the issue costs (3 at 10)
    Sale cancelled = simple("S-002", 3, QDate(2026, 2, 11));
    cancelled.lines[0].hpp = 25;
    addSale(cancelled);
    ASSERT_TRUE(post(true, "S-001", "S-002").isCompleted());
    clsJual j;
    ASSERT_TRUE(j.FindData(QStringLiteral("S-002")));
    dServerDate = QDateTime(QDate(2026, 2, 12), QTime(9, 0));
    ASSERT_TRUE(j.CancelFaktur());
    Sale again = simple("S-003", 2, QDate(2026, 2, 13));
    again.lines[0].batchDoc = QStringLiteral("S-002C");
    addSale(again);
    ASSERT_TRUE(post(true, "S-003", "S-003").isCompleted());
    const QString posted = state();
    ASSERT_NE(posted.indexOf(QStringLiteral("S-003:20;")), -1) << posted.toStdString();
    ASSERT_TRUE(sortedLayers(cnn()).contains(QStringLiteral("S-002C|S|P1|W1|2026-02-12|B1|0|3|10|30|2|20")))
        << sortedLayers(cnn()).join('\n').toStdString();

    // in memory in one part, and in parts of one day (the cancellation then gives back the cost the sale's part
    // wrote); document by document
    const struct {
        costing::ReplayWay way;
        int part;
    } ways[] = {{costing::ReplayWay::InMemory, 2000}, {costing::ReplayWay::InMemory, 1}, {costing::ReplayWay::DocumentByDocument, 2000}};
    for (const auto [way, part] : ways) {
        SCOPED_TRACE(part);
        // Lose the costs first, so that the replay has to write them again.
        exec("update Inv_Penjualan_Detail_Part set HPP=0");
        costing::setReplayWay(way);
        costing::setReplayPartSize(part);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(costing::lastReplayWay(), way);
        EXPECT_EQ(state(), posted);
        prompter.clear();
    }
}

TEST_P(JualReplay, TheRebuildOfAProductGivesWhatPostingAndCancellationWrote)
{
    // the entry's estimates (7 and 25) are not what the issues cost (at 10)
    Sale s1 = simple("S-001", 4, QDate(2026, 2, 10));
    s1.lines[0].hpp = 7;
    addSale(s1);
    Sale cancelled = simple("S-002", 3, QDate(2026, 2, 11));
    cancelled.lines[0].hpp = 25;
    addSale(cancelled);
    ASSERT_TRUE(post(true, "S-001", "S-002").isCompleted());
    clsJual j;
    ASSERT_TRUE(j.FindData(QStringLiteral("S-002")));
    dServerDate = QDateTime(QDate(2026, 2, 12), QTime(9, 0));
    ASSERT_TRUE(j.CancelFaktur());
    const QStringList posted = sortedLayers(cnn());
    ASSERT_TRUE(posted.contains(QStringLiteral("RCV1|B|P1|W1|2026-02-05|B1|0|20|10|200|7|70"))) << posted.join('\n').toStdString();

    exec("update Inv_FIFO set OutQty = 0, OutBal = 0");
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    EXPECT_EQ(sortedLayers(cnn()), posted);
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
    EXPECT_EQ(sortedLayers(cnn()), posted);
}

TEST_P(JualReplay, PostingTheReplayAndTheBatchCorrectionTakeTheSameSales)
{
    addSale(simple("S-001", 4, QDate(2026, 2, 10)));  // posted by posting: issued
    Sale free = simple("S-002", 3, QDate(2026, 2, 11));
    free.lines[0].harga = 0;                           // amount 0: posting flags it posted without an issue
    addSale(free);
    addSale(simple("S-003", 2, QDate(2026, 2, 12)));  // flagged posted alone by an older print: no issue
    addSale(simple("S-004", 6, QDate(2026, 2, 13)));  // the delivery-note print issues it
    ASSERT_TRUE(post(true, "S-001", "S-002").isCompleted());
    clsJual j;
    exec("update Inv_Penjualan set Posted = 1 where NoFaktur = 'S-003'");
    ASSERT_TRUE(j.FindData(QStringLiteral("S-004")));
    ASSERT_TRUE(j.UpdatePrint(false));
    // printed, no longer posted: the replay still counts what it issued
    exec("update Inv_Penjualan set Posted = 0 where NoFaktur = 'S-004'");
    ASSERT_EQ(flags("S-002") + flags("S-003") + flags("S-004"), QStringLiteral("100010000110"));
    const QString posted = state();
    ASSERT_TRUE(sortedLayers(cnn()).contains(QStringLiteral("RCV1|B|P1|W1|2026-02-05|B1|0|20|10|200|10|100")))
        << sortedLayers(cnn()).join('\n').toStdString();

    for (costing::ReplayWay way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        SCOPED_TRACE(way == costing::ReplayWay::InMemory ? "in memory" : "document by document");
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(state(), posted);
        // the batch correction counts what the replay issued: the batch keeps its 10 out, and 10 more fit
        EXPECT_TRUE(costing::FixFIFOOut(QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), QStringLiteral("W1"), 10));
        EXPECT_FALSE(costing::FixFIFOOut(QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), QStringLiteral("W1"), 11));
        EXPECT_EQ(state(), posted);
    }
    EXPECT_EQ(flags("S-002") + flags("S-003") + flags("S-004"), QStringLiteral("100010000110"));
}
