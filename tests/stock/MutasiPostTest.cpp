#include "MutasiFixture.h"

#include "BackendDatabase.h"
#include "CostReplayContract.h"
#include "costing/CostReplay.h"
#include "platform/db/Recordset.h"

#include <QRandomGenerator>

// The transfer member runs the costing engine's contract for its letter.
ERP_COST_REPLAY_CONTRACT(MutasiMembers, registerMutasiCostMembers, "M");

// Posting runs over a month of random transfers: opening batches of four products in W1 at uneven costs, first
// transfers out of W1, onward transfers out of their destinations.
class MutasiPost : public MutasiTest {
protected:
    void SetUp() override
    {
        MutasiTest::SetUp();
        dCloseDate = QDate(2026, 2, 28);
        registerMutasiCostMembers();
        QRandomGenerator rng(4711);
        const QStringList products{"P1", "P2", "P3", "P4"};
        for (const QString& p : products) {
            addProduct(p);
            // Two opening layers of one batch, a few pieces each, at costs with three decimals.
            addLayer(QStringLiteral("OB1"), p, 3 + rng.bounded(6), 1 + rng.bounded(9000) / 1000.0, QDate(2026, 2, 1));
            addLayer(QStringLiteral("OB1"), p, 2 + rng.bounded(5), 1 + rng.bounded(9000) / 1000.0, QDate(2026, 2, 15));
        }
        QMap<QString, double> left;  // what W1 still holds per product, by this generator's count
        for (const QString& p : products)
            left[p] = scalar(QStringLiteral("select sum(InitQty) from Inv_FIFO where StockId=?"), {p}).toDouble();
        for (int t = 1; t <= 8; ++t) {
            Transfer tr = transfer(QStringLiteral("MT-%1").arg(t, 2, 10, QLatin1Char('0')), {}, QDate(2026, 3, t + 1));
            for (int l = 0; l < 1 + int(rng.bounded(3)); ++l) {
                const QString p = products[int(rng.bounded(4))];
                const double q = std::min(left[p], double(1 + rng.bounded(3)));
                if (q <= 0)
                    continue;
                left[p] -= q;
                tr.lines << move(p, q, QStringLiteral("OB1"), QStringLiteral("W1"), rng.bounded(2) ? QStringLiteral("W2") : QStringLiteral("W3"));
            }
            m_moved << tr;
            addTransfer(tr);
        }
    }
    void TearDown() override
    {
        clsMutasi::setLayerCacheFrom(50);
        MutasiTest::TearDown();
    }
    // Layers and line costs without keys the database hands out.
    QStringList costing()
    {
        return rows(QStringLiteral("select NoFaktur, Tipe, StockId, WareHouseId, BatchNo, Tanggal, InitQty, InQty,"
                                   " round(Harga, 4), round(Total, 2), OutQty, round(OutBal, 2) from Inv_FIFO"
                                   " order by NoFaktur, StockId, WareHouseId, Tanggal, InitQty"))
               + rows(QStringLiteral("select NoFaktur, Seq_No, round(Harga, 4), round(Jumlah, 2) from Inv_Adjust_Detail order by Seq_No"))
               + rows(QStringLiteral("select NoFaktur, Posted from Inv_Adjust order by NoFaktur"));
    }
    // Onward: part of MT-01's goods taken further from its destination.
    void addOnward()
    {
        const Move& first = m_moved.first().lines.first();
        addTransfer(transfer(QStringLiteral("MT-20"),
                             {move(first.stockId, first.qty / 2, QStringLiteral("MT-01"), first.destination, QStringLiteral("W4"))},
                             QDate(2026, 3, 20)));
    }
    QList<Transfer> m_moved;
};
ERP_DB_TEST_SUITE(MutasiPost);

// Quantity and value are conserved per product: what leaves the source layers is what the destination layers
// hold, at the lines' costs; unposting restores the layers, and posting again gives the same layers and costs,
// whether the run costs statement by statement or against the layers in memory.
TEST_P(MutasiPost, PostingConservesQuantityAndValueAndUnpostingAndPostingAgainGiveTheSame)
{
    const QStringList before = costing();
    clsMutasi::setLayerCacheFrom(1000);
    ASSERT_TRUE(postTransfers(true).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
    const QStringList posted = costing();
    for (const char* p : {"P1", "P2", "P3", "P4"}) {
        const QVariantList id{QLatin1String(p)};
        const double outQty = scalar("select isnull(sum(OutQty), 0) from Inv_FIFO where NoFaktur='OB1' and StockId=?", id).toDouble();
        const double outBal = scalar("select isnull(sum(OutBal), 0) from Inv_FIFO where NoFaktur='OB1' and StockId=?", id).toDouble();
        const double inQty = scalar("select isnull(sum(InQty), 0) from Inv_FIFO where Tipe='M' and StockId=?", id).toDouble();
        const double total = scalar("select isnull(sum(Total), 0) from Inv_FIFO where Tipe='M' and StockId=?", id).toDouble();
        const double jumlah = scalar("select isnull(sum(Jumlah), 0) from Inv_Adjust_Detail where StockId=?", id).toDouble();
        EXPECT_NEAR(outQty, inQty, 1e-9) << p;
        EXPECT_NEAR(outBal, total, 0.005) << p;
        EXPECT_NEAR(total, jumlah, 0.005) << p;
    }
    ASSERT_TRUE(postTransfers(false).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
    QStringList unposted = costing();
    // The lines keep their last cost; everything else is as before.
    EXPECT_EQ(unposted.filter(QStringLiteral("OB1")), before.filter(QStringLiteral("OB1")));
    EXPECT_TRUE(unposted.filter(QRegularExpression(QStringLiteral("^MT-\\d+\\|M\\|"))).isEmpty());

    clsMutasi::setLayerCacheFrom(1);
    ASSERT_TRUE(postTransfers(true).isCompleted());
    EXPECT_EQ(costing(), posted);
    // Unposting against the layers in memory leaves what unposting statement by statement left.
    ASSERT_TRUE(postTransfers(false).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
    EXPECT_EQ(costing(), unposted);
}

// Unposting is refused whole, naming the transfer, while a later transfer drew on its layers or names it as its
// batch document, whether the run works statement by statement or against the layers in memory.
TEST_P(MutasiPost, UnpostingIsRefusedWholeForADrawnLayerOrABatchInUseEitherWay)
{
    addOnward();  // MT-20 draws on MT-01's destination layer
    ASSERT_TRUE(postTransfers(true).isCompleted());
    struct Case {
        const char* name;
        const char* first;  // the range unposted, from this transfer to MT-20
        const char* refused;  // the transfer the refusal names
    };
    for (const Case& c : {Case{"a later transfer drew on its layer", "MT-01", "MT-01"},
                          Case{"a saved transfer names it as its batch", "MT-02", "MT-02"}}) {
        const bool batch = QLatin1String(c.first) == QLatin1String("MT-02");
        ASSERT_FALSE(m_moved[1].lines.isEmpty());
        if (batch)
            addTransfer(transfer(QStringLiteral("MT-30"),
                                 {move(m_moved[1].lines.first().stockId, 0.5, QStringLiteral("mt-02"),
                                       m_moved[1].lines.first().destination, QStringLiteral("W4"))},
                                 QDate(2026, 4, 2)));
        for (const int cacheFrom : {1000, 1}) {
            SCOPED_TRACE(std::string(c.name) + (cacheFrom == 1 ? ", in memory" : ", statement by statement"));
            clsMutasi::setLayerCacheFrom(cacheFrom);
            const QStringList before = transferState();
            const costing::PostResult r = postTransfers(false, QLatin1String(c.first), QStringLiteral("MT-20"));
            EXPECT_EQ(r.kind(), costing::PostResult::Kind::Refused);
            EXPECT_EQ(r.message(), QStringLiteral("FIFO utk Faktur %1 ini telah terjadi pengeluaran...!!!").arg(QLatin1String(c.refused)));
            EXPECT_EQ(prompter.takeTexts(), QStringList{r.message()});
            EXPECT_EQ(transferState(), before) << "nothing of the run stays";
        }
        if (!batch) {  // MT-20 unposted: MT-01's layer is free again
            ASSERT_TRUE(postTransfers(false, QStringLiteral("MT-20"), QStringLiteral("MT-20")).isCompleted());
        }
    }
}

// The month's replay, in memory and document by document, gives the layers and line costs posting gave.
TEST_P(MutasiPost, TheReplayGivesTheLayersPostingGave)
{
    addOnward();
    ASSERT_TRUE(postTransfers(true).isCompleted());
    // MT-20 drew on MT-01's destination layer.
    EXPECT_GT(scalar("select sum(OutQty) from Inv_FIFO where NoFaktur='MT-01'").toDouble(), 0);
    const QStringList posted = costing();
    for (const auto way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
        EXPECT_EQ(costing(), posted) << (way == costing::ReplayWay::InMemory ? "in memory" : "document by document");
    }
    costing::setReplayWay(costing::ReplayWay::InMemory);
}

// A failure at any statement of a posting or unposting run leaves every row as it was and is shown.
TEST_P(MutasiPost, AFailureAtAnyStatementOfARunLeavesEverythingAsItWas)
{
    struct Round {
        bool post;
        int cacheFrom;
    } rounds[] = {{true, 1000}, {false, 1000}, {true, 1}, {false, 1}};
    for (const Round& round : rounds) {
        clsMutasi::setLayerCacheFrom(round.cacheFrom);
        const QStringList before = transferState();
        int n = 1;
        for (;; ++n) {
            const costing::PostResult r = postTransfers(round.post, QStringLiteral("0"), QStringLiteral("zzz"), n);
            if (r.isCompleted())
                break;
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << round.post << " statement " << n;
            ASSERT_EQ(transferState(), before) << round.post << " statement " << n;
            EXPECT_EQ(prompter.take().size(), 1) << round.post << " statement " << n;
            ASSERT_LT(n, 400);
        }
        EXPECT_GT(n, 5);
    }
}
