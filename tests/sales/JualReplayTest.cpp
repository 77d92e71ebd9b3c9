#include "JualFixture.h"

#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"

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

TEST_P(JualReplay, BothWaysOfTheReplayGiveBackWhatPostingAndCancellationWrote)
{
    addSale(simple("S-001", 4, QDate(2026, 2, 10)));
    Sale cancelled = simple("S-002", 3, QDate(2026, 2, 11));
    cancelled.lines[0].hpp = 30;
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

    for (costing::ReplayWay way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        // Lose the costs first, so that the replay has to write them again.
        exec("update Inv_Penjualan_Detail_Part set HPP=0");
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(costing::lastReplayWay(), way);
        EXPECT_EQ(state(), posted);
        prompter.clear();
    }
}
