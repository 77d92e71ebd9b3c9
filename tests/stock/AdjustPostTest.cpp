#include "AdjustFixture.h"

#include "BackendDatabase.h"
#include "CostReplayContract.h"
#include "FixtureMembers.h"
#include "costing/CostReplay.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "stock/AdjustCostMembers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <optional>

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
    } runs[] = {{"A", true, 1},     {"R", true, 1000}, {"A", false, 1000}, {"A", true, 1000},
                {"A", false, 1},    {"R", false, 1000}, {"R", true, 1}};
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

// Random months of some 210 adjustments (more than one part of the run's reads) with lines of both signs: the
// outgoing ones drawing on opening batches of two layers each (oldest first, several documents on one layer),
// the incoming ones making layers of their own that, in some months, later documents draw on or name. Unposting
// the whole range through the layers held in memory (their removal and the batch checks asked once for the run)
// and unposting it statement by statement, document after document, end alike: the same answer and every
// layer, line cost and flag the same; a completed unposting leaves what was there before the posting.
// An unposting run names the documents it will ask the layer cache about, so that the cache keys only their
// layers by document: every question gets the answer of a cache that keyed all of them, whatever the case of the
// number, for a document taken away, and for a document the run did not name (asked after others were taken
// away); what the cache writes is the same too.
TEST_P(AdjustPost, ALayerCacheToldItsDocumentsAnswersAsOneThatKeyedEveryLayer)
{
    ASSERT_TRUE(post(QStringLiteral("A"), true).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
    // AD-1's own layer (its incoming line) drawn on, and another layer of the kind left whole.
    exec(QStringLiteral("update Inv_FIFO set OutQty=1, OutBal=1.25 where NoFaktur='AD-1'"));
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga, OutQty,"
                        " InitQty, Total, InitBal, OutBal, BatchNo) values (?, ?, 'AD-7', 'A', 'P4', 'W1', ?, 2, 1, 0, 0, 2, 0, 0, 'N')"),
         {sPTID, sLOID, QDate(2026, 3, 3)});
    const auto answers = [&](bool told) {
        QStringList out;
        db::TransactionGuard tx(cnn());
        costing::LayerCache cache;
        if (told)
            cache.expectDocuments({QStringLiteral("ad-1"), QStringLiteral("AD-7"), QStringLiteral("AD-9")}, QStringLiteral("A"));
        const auto ask = [&](const char* no, const char* tipe) {
            const QString p = cache.drawnLayerProduct(QLatin1String(no), QLatin1String(tipe));
            out << QStringLiteral("%1/%2: %3").arg(QLatin1String(no), QLatin1String(tipe), p.isNull() ? QStringLiteral("-") : p);
        };
        ask("AD-1", "A");
        ask("ad-7", "a");
        ask("AD-9", "A");
        cache.removeDocument(QStringLiteral("AD-7"), QStringLiteral("A"));
        ask("AD-7", "A");
        ask("OB1", "B");  // not named: drawn on by the posted adjustments
        ask("AD-7", "A");
        ask("AD-1", "A");
        cache.write();
        out << layerRows();
        tx.rollback();
        return out;
    };
    const QStringList keyedAll = answers(false);
    EXPECT_EQ(keyedAll.mid(0, 7), (QStringList{QStringLiteral("AD-1/A: P3"), QStringLiteral("ad-7/a: -"), QStringLiteral("AD-9/A: -"),
                                              QStringLiteral("AD-7/A: -"), QStringLiteral("OB1/B: P1"), QStringLiteral("AD-7/A: -"),
                                              QStringLiteral("AD-1/A: P3")}));
    EXPECT_FALSE(keyedAll.join(QLatin1Char('\n')).contains(QLatin1String("AD-7 A")));  // taken away at the write
    EXPECT_TRUE(keyedAll.join(QLatin1Char('\n')).contains(QLatin1String("AD-1 A P3")));
    EXPECT_EQ(answers(true), keyedAll);
}

// An unposting run's cache holds only the layers of the documents it names (its lines' batches, its own): what
// it gives back and takes away is written as a cache of every layer writes it, and every question about another
// document's layers, the stock on hand or a new layer is refused rather than answered from part of the layers.
TEST_P(AdjustPost, ALayerCacheOfSomeDocumentsAnswersForThemAndRefusesTheRest)
{
    ASSERT_TRUE(post(QStringLiteral("A"), true).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
    const auto giveBack = [&](std::optional<QStringList> scope) {
        db::TransactionGuard tx(cnn());
        std::optional<costing::LayerCache> cache;
        if (scope)
            cache.emplace(*scope);
        else
            cache.emplace();
        costing::FIFOCancelOut(QStringLiteral("p1"), QStringLiteral("ob1"), QStringLiteral("X"), QStringLiteral("W1"), 10);
        const QString drawn = cache->drawnLayerProduct(QStringLiteral("ad-1"), QStringLiteral("A"));
        cache->removeDocument(QStringLiteral("AD-1"), QStringLiteral("A"));
        cache->write();
        QStringList out = QStringList{drawn.isNull() ? QStringLiteral("-") : drawn} + layerRows();
        tx.rollback();
        return out;
    };
    const QStringList whole = giveBack(std::nullopt);
    EXPECT_TRUE(whole.join(QLatin1Char('\n')).contains(QLatin1String("OB1 B P1 W1 X 2026-02-01 0.0000 2.5000 0.0000 2.0000")))
        << whole.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(giveBack(QStringList{QStringLiteral("OB1"), QStringLiteral("AD-1")}), whole);

    struct Refused {
        const char* name;
        std::function<void()> ask;
    };
    const Refused refused[] = {
        {"a give-back to another document's batch",
         [] { costing::FIFOCancelOut(QStringLiteral("P2"), QStringLiteral("OB2"), QStringLiteral("X"), QStringLiteral("W1"), 1); }},
        {"an issue from another document's batch",
         [] { costing::FIFOOut(QStringLiteral("P2"), QStringLiteral("OB2"), QStringLiteral("X"), QStringLiteral("W1"), 1, true, QDate(2026, 3, 9)); }},
        {"another document's layers", [] { costing::LayerCache::active()->drawnLayerProduct(QStringLiteral("OB2"), QStringLiteral("B")); }},
        {"the stock on hand", [] { costing::StockOnHand(QStringLiteral("P1"), QDate(2026, 3, 9)); }},
        {"a new layer",
         [] {
             costing::insertLayers(QStringLiteral("OB1"), QStringLiteral("A"), QDate(2026, 3, 9), costing::LayerRule::StockDocument,
                                   {costing::LayerLine{QStringLiteral("P1"), QStringLiteral("W1"), QStringLiteral("X"), QDate(), 1, 1, 1}});
         }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        db::TransactionGuard tx(cnn());
        costing::LayerCache cache(QStringList{QStringLiteral("OB1"), QStringLiteral("AD-1")});
        EXPECT_THROW(r.ask(), costing::DatabaseError);
        tx.rollback();
    }
}

TEST_P(AdjustPost, UnpostingARangeInMemoryEqualsUnpostingItDocumentByDocumentOnRandomMonths)
{
    struct Batch {
        QString doc, stock;
        int from;  // the first day it can be drawn on
        double left;
    };
    const auto build = [&](quint32 seed, bool drawOnAdjustments) {
        for (const char* t : {"Inv_Adjust_Detail", "Inv_Adjust", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        QRandomGenerator rng(seed);
        QVector<Batch> batches;
        for (int b = 1; b <= 6; ++b) {
            const QString doc = QStringLiteral("OB%1").arg(b);
            const QString stock = QStringLiteral("P%1").arg(1 + b % 4);
            const double first = 80 + rng.bounded(40), second = 40 + rng.bounded(20);
            addLayer(doc, stock, first, rng.bounded(100, 9999) / 1000.0, QDate(2026, 2, 1));
            addLayer(doc, stock, second, rng.bounded(100, 9999) / 1000.0, QDate(2026, 2, 10 + b));
            batches << Batch{doc, stock, 1, first + second};
        }
        for (int d = 1; d <= 210; ++d) {
            const int day = 1 + (d - 1) / 8;
            Doc a = doc("A", QStringLiteral("AD-%1").arg(d, 3, 10, QLatin1Char('0')), {});
            a.date = QDate(2026, 3, day);
            for (int l = 0; l < 1 + int(rng.bounded(3)); ++l) {
                QVector<int> open;
                for (int i = 0; i < batches.size(); ++i)
                    if (batches[i].left >= 1 && batches[i].from <= day)
                        open << i;
                if (open.isEmpty() || rng.bounded(4) == 0) {
                    Line in = line(QStringLiteral("P%1").arg(1 + rng.bounded(4)), 1 + rng.bounded(5),
                                   rng.bounded(100, 99999) / 1000.0, QString(), QStringLiteral("N"));
                    a.lines << in;
                    if (drawOnAdjustments && a.lines.size() == 1)
                        batches << Batch{a.number, in.stockId, day + 1, in.qty};
                    continue;
                }
                Batch& b = batches[open.at(int(rng.bounded(open.size())))];
                const double qty = std::min(b.left, 0.5 * (1 + rng.bounded(4)));
                b.left -= qty;
                a.lines << line(b.stock, -qty, 0, b.doc, b.doc.startsWith(QLatin1String("OB")) ? QStringLiteral("X")
                                                                                                  : QStringLiteral("N"));
            }
            addDoc(a);
        }
    };
    const auto state = [&] {
        QStringList out;
        const char* queries[] = {
            "select NoFaktur, Posted from Inv_Adjust order by NoFaktur",
            "select NoFaktur, StockId, Qty, Harga, Jumlah from Inv_Adjust_Detail order by NoFaktur, Seq_No",
            "select NoFaktur, Tipe, StockId, WareHouseId, BatchNo, Tanggal, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal"
            " from Inv_FIFO order by NoFaktur, StockId, Tanggal, SeqNo"};
        for (const char* q : queries) {
            auto rs = cnn().query(QString::fromLatin1(q));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList row;
                for (int c = 0; c < rs->fieldCount(); ++c) {
                    const QVariant v = rs->value(c);
                    bool number = false;
                    const double n = v.toString().toDouble(&number);
                    row << (v.isNull() ? QStringLiteral("-") : number ? QString::number(n == 0 ? 0.0 : n, 'f', 4) : v.toString().left(10));
                }
                out << row.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    int completed = 0, refused = 0;
    for (quint32 seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const bool drawOnAdjustments = seed % 2 == 0;
        QStringList outcome[2];
        for (int way = 0; way < 2; ++way) {
            build(seed, drawOnAdjustments);
            const QStringList start = state();
            clsAdjust::setLayerCacheFrom(1);
            ASSERT_TRUE(post(QStringLiteral("A"), true).isCompleted()) << prompter.takeTexts().join(' ').toStdString();
            clsAdjust::setLayerCacheFrom(way == 0 ? 1 : 100000);
            const costing::PostResult r = post(QStringLiteral("A"), false);
            outcome[way] = QStringList{QString::number(int(r.kind())), r.message()} + prompter.takeTexts() + state();
            if (r.isCompleted()) {
                EXPECT_EQ(state(), start) << (way == 0 ? "in memory" : "statement by statement");
            }
            if (way == 0)
                ++(r.isCompleted() ? completed : refused);
        }
        EXPECT_EQ(outcome[0], outcome[1]);
    }
    // both ends were met: ranges unposted whole, and ranges refused at a document drawn on or named
    EXPECT_GT(completed, 0);
    EXPECT_GT(refused, 0);
}
