#include "AdjustFixture.h"

#include "BackendDatabase.h"
#include "CostReplayContract.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"
#include "platform/db/Recordset.h"
#include "stock/AdjustCostMembers.h"

// The members run the costing engine's contract for their letters.
ERP_COST_REPLAY_CONTRACT(AdjustMembers, registerAdjustCostMembers, "A", "G", "H", "P", "U");

// Posting runs over a small month: opening batches of three products, adjustments and production use drawing
// on them (with incoming lines of their own), production output, a production order.
class AdjustPost : public AdjustTest {
protected:
    void TearDown() override
    {
        clsAdjust::setLayerCacheFrom(50);
        AdjustTest::TearDown();
    }
    void SetUp() override
    {
        AdjustTest::SetUp();
        dCloseDate = QDate(2026, 2, 28);
        bIsProduction = false;
        for (const char* p : {"P1", "P2", "P3", "P4"})
            addProduct(QLatin1String(p));
        addLayer(QStringLiteral("OB1"), QStringLiteral("P1"), 10, 2.5, QDate(2026, 2, 1));
        addLayer(QStringLiteral("OB1"), QStringLiteral("P1"), 6, 3.1, QDate(2026, 2, 15));
        addLayer(QStringLiteral("OB2"), QStringLiteral("P2"), 7, 1.333, QDate(2026, 2, 1));
        addOrder(QStringLiteral("OP1"), QStringLiteral("BT1"), {{"P2", 4}});

        Doc a1 = doc("A", "AD-1", {line("P1", -3, 0, "OB1"), line("P3", 2, 1.25, QString(), "N")});
        a1.date = QDate(2026, 3, 2);
        addDoc(a1);
        Doc a2 = doc("A", "AD-2", {line("P1", -9, 0, "OB1"), line("P2", -1.5, 0, "OB2")});
        a2.date = QDate(2026, 3, 4);
        addDoc(a2);
        Doc r1 = doc("R", "PP-1", {line("P2", -4, 0, "OB2"), line("P4", 1, 7)});
        r1.noOrder = QStringLiteral("OP1");
        r1.date = QDate(2026, 3, 5);
        addDoc(r1);
        Doc g1 = doc("G", "HP-1", {line("P4", 3, 2.2, QString(), "G")});
        g1.date = QDate(2026, 3, 6);
        addDoc(g1);
    }

    // The month's documents of a kind, posted or unposted; `failAt` makes that statement of the run fail.
    costing::PostResult post(const QString& tipe, bool xPost, int failAt = 0)
    {
        clsAdjust a;
        a.Tipe = tipe;
        a.Post_Date1 = QDate(2026, 3, 1);
        a.Post_Date2 = QDate(2026, 3, 31);
        a.Post_Faktur1 = QStringLiteral("0");
        a.Post_Faktur2 = QStringLiteral("zzz");
        cnn().failStatement(failAt);
        const costing::PostResult r = a.Post(xPost);
        cnn().failStatement(0);
        return r;
    }
    struct Layer {
        double outQty, outBal;
    };
    QMap<QString, Layer> layers()
    {
        QMap<QString, Layer> out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, StockId, Tanggal, OutQty, OutBal from Inv_FIFO"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out[rs->text(QStringLiteral("NoFaktur")) + QLatin1Char('/') + rs->text(QStringLiteral("StockId")) + QLatin1Char('/')
                + rs->text(QStringLiteral("Tanggal")).left(10)] = {rs->number(QStringLiteral("OutQty")), rs->number(QStringLiteral("OutBal"))};
        return out;
    }
    void postAndUnpostEverything();
    QStringList journals()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOTA, sum(GLDEBET) as D, sum(GLKREDIT) as K from v_GLJURNAL"
                                             " group by GLNOTA order by GLNOTA"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3").arg(rs->text(QStringLiteral("GLNOTA")))
                       .arg(rs->number(QStringLiteral("D")), 0, 'f', 2).arg(rs->number(QStringLiteral("K")), 0, 'f', 2);
        return out;
    }
    double outgoingAmount()
    {
        return scalar(QStringLiteral("select sum(abs(Jumlah)) from Inv_Adjust_Detail where Qty < 0")).toDouble();
    }
    QStringList lineCosts()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, StockId, Qty, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs->text(QStringLiteral("NoFaktur")), rs->text(QStringLiteral("StockId")))
                       .arg(rs->number(QStringLiteral("Qty")))
                       .arg(rs->number(QStringLiteral("Harga")), 0, 'f', 4)
                       .arg(rs->number(QStringLiteral("Jumlah")), 0, 'f', 2);
        return out;
    }
    QStringList layerRows()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Tipe, StockId, WareHouseId, BatchNo, Tanggal, InQty, Harga, Total,"
                                             " OutQty, OutBal, InitQty from Inv_FIFO order by NoFaktur, StockId, Tanggal"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (const char* f : {"NoFaktur", "Tipe", "StockId", "WareHouseId", "BatchNo"})
                row << rs->text(QLatin1String(f));
            row << rs->text(QStringLiteral("Tanggal")).left(10);
            for (const char* f : {"InQty", "Harga", "Total", "OutQty", "OutBal", "InitQty"})
                row << QString::number(rs->number(QLatin1String(f)), 'f', 4);
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }
};
ERP_DB_TEST_SUITE(AdjustPost);

TEST_P(AdjustPost, PostingIssuesExactlyTheOutgoingAmountsAndUnpostingRestoresTheLayers)
{
    for (int cacheFrom : {1, 1000}) {
        SCOPED_TRACE(cacheFrom == 1 ? "layers in memory" : "statement by statement");
        clsAdjust::setLayerCacheFrom(cacheFrom);
        bIsProduction = true;
        postAndUnpostEverything();
    }
}

void AdjustPost::postAndUnpostEverything()
{
    const QMap<QString, Layer> before = layers();
    double outBalBefore = 0;
    for (const Layer& l : before)
        outBalBefore += l.outBal;
    for (const char* t : {"A", "R", "G"})
        ASSERT_TRUE(post(QLatin1String(t), true).isCompleted()) << t << " " << prompter.takeTexts().join(' ').toStdString();
    double outBalAfter = 0;
    for (const Layer& l : layers())
        outBalAfter += l.outBal;
    EXPECT_NEAR(outBalAfter - outBalBefore, outgoingAmount(), 1e-6);
    // 3 of the first P1 layer at 2.5, then 7 + 2 over both: the rest of the first layer (value left) and 2 at 3.1
    EXPECT_EQ(lineCosts(), (QStringList{"AD-1 P1 -3 2.5000 -7.50", "AD-1 P3 2 1.2500 2.50", "AD-2 P1 -9 2.6333 -23.70",
                                        "AD-2 P2 -1.5 1.3333 -2.00", "PP-1 P2 -4 1.3325 -5.33",
                                        "PP-1 P4 1 7.0000 7.00", "HP-1 P4 3 2.2000 6.60"}));
    EXPECT_EQ(orderLock(QStringLiteral("OP1")), 1);
    // Each journal carries its document's net line value on both sides: AD-1 -7.50 + 2.50, AD-2 -25.70,
    // PP-1 -5.33 + 7.00, HP-1 6.60.
    EXPECT_EQ(journals(), (QStringList{"AD-1 5.00 5.00", "AD-2 25.70 25.70", "HP-1 6.60 6.60", "PP-1 1.67 1.67"}));

        for (const char* t : {"G", "R", "A"})
        ASSERT_TRUE(post(QLatin1String(t), false).isCompleted()) << t << " " << prompter.takeTexts().join(' ').toStdString();
    const QMap<QString, Layer> after = layers();
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it) {
        EXPECT_NEAR(after[it.key()].outQty, it->outQty, 1e-9) << it.key().toStdString();
        EXPECT_NEAR(after[it.key()].outBal, it->outBal, 1e-9) << it.key().toStdString();
    }
    EXPECT_EQ(orderLock(QStringLiteral("OP1")), 0);
    EXPECT_EQ(count("select count(*) from Inv_Adjust where Posted=1"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where Qty < 0 and (Harga <> 0 or Jumlah <> 0)"), 0);
    EXPECT_EQ(count("select count(*) from v_GLJURNAL"), 0);
}

TEST_P(AdjustPost, AFailureAtAnyStatementLeavesTheRangeAsItWas)
{
    bIsProduction = true;
    struct Run {
        const char* tipe;
        bool post;
        int cacheFrom;
    } runs[] = {{"A", true, 1}, {"R", true, 1000}, {"A", false, 1000}, {"R", false, 1000}, {"R", true, 1}};
    for (const Run& run : runs) {
        clsAdjust::setLayerCacheFrom(run.cacheFrom);
        const QStringList before = snapshot();
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 200) << "the run never completed";
            const costing::PostResult r = post(QLatin1String(run.tipe), run.post, n);
            if (r.isCompleted()) {
                ASSERT_GT(n, 5) << run.tipe << " ran too few statements";
                break;
            }
            EXPECT_EQ(r.kind(), costing::PostResult::Kind::Failed) << run.tipe << " statement " << n;
            EXPECT_EQ(prompter.take().size(), 1) << run.tipe << " statement " << n;
            ASSERT_EQ(snapshot(), before) << run.tipe << (run.post ? " post" : " unpost") << ", statement " << n;
        }
    }
}

TEST_P(AdjustPost, TheReplayThroughTheRegisteredMembersGivesTheLayersAndCostsOfPosting)
{
    testsupport::registerFixtureMembers();
    registerAdjustCostMembers();
    for (const char* t : {"A", "R", "G"})
        ASSERT_TRUE(post(QLatin1String(t), true).isCompleted());
    const QStringList postedLayers = layerRows();
    const QStringList postedCosts = lineCosts();
    for (costing::ReplayWay way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        // Costs wiped so that only the replay can put them back.
        exec(QStringLiteral("update Inv_Adjust_Detail set Harga=0, Jumlah=0 where Qty < 0"));
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.takeTexts().join(' ').toStdString();
        EXPECT_EQ(costing::lastReplayWay(), way);
        EXPECT_EQ(layerRows(), postedLayers);
        EXPECT_EQ(lineCosts(), postedCosts);
    }
    costing::setReplayWay(costing::ReplayWay::InMemory);
}

TEST_P(AdjustPost, AnErrorWhileTestingTheProductionResultFailsTheUnpostingRun)
{
    ASSERT_TRUE(post(QStringLiteral("A"), true).isCompleted());
    ASSERT_TRUE(post(QStringLiteral("R"), true).isCompleted());
    const QStringList before = snapshot();
    // The result table gone: the lock test cannot be answered, so nothing is unposted.
    exec(QStringLiteral("alter table Inv_Transaksi rename to Inv_Transaksi_Away"));
    const costing::PostResult r = post(QStringLiteral("R"), false);
    exec(QStringLiteral("alter table Inv_Transaksi_Away rename to Inv_Transaksi"));
    EXPECT_EQ(r.kind(), costing::PostResult::Kind::Failed);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(isPosted(QStringLiteral("PP-1")));
}
