// The rebuild of one product's cost layers and of every product: equal to the monthly replay where both read
// the same lines, carried layers kept, failures confined to their product, the right asked.
#include "StockViewsFixture.h"

#include "core/OpenerRegistry.h"
#include "costing/CostReplay.h"
#include "costing/StockFifoRebuild.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/TransactionGuard.h"

using namespace testsupport;

namespace {

DocLine out(const QString& stock, const QString& batchDoc, double qty, double cost = 0)
{
    DocLine l;
    l.stockId = stock;
    l.wareHouseId = QStringLiteral("W1");
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = batchDoc;
    l.qty = qty;
    l.amount = cost;
    return l;
}

DocLine in(const QString& stock, double qty, double price, double amount = 0)
{
    DocLine l = out(stock, QString(), qty);
    l.price = price;
    l.amount = amount;
    return l;
}

DocHeader doc(const QString& number, const QDate& date)
{
    DocHeader h;
    h.number = number;
    h.date = date;
    return h;
}

DocHeader feb(const QString& number, int day) { return doc(number, QDate(2024, 2, day)); }

const QString kLayers = QStringLiteral(
    "select NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty, InitBal, InQty, Harga, Total, OutQty,"
    " OutBal from Inv_FIFO where StockId = ?");

}  // namespace

class StockFifoRebuild : public StockViewsTest {
protected:
    // A month of every kind of line, its sale and return lines carrying the costs the replay gives them.
    void month()
    {
        for (const char* p : {"P1", "P2", "P3", "P4"})
            product(QString::fromLatin1(p));
        carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 15), 20, 30);
        addReceipt(feb(QStringLiteral("B1"), 2), {in(QStringLiteral("P1"), 5, 2), in(QStringLiteral("P2"), 7, 3)});
        DocHeader s1 = feb(QStringLiteral("S1"), 3);
        s1.cancelDate = QDate(2024, 2, 6);
        addSale(s1, {out(QStringLiteral("P1"), QStringLiteral("O1"), 3, 4.5), out(QStringLiteral("P2"), QStringLiteral("B1"), 2, 6)});
        DocHeader c1 = feb(QStringLiteral("C1"), 4);
        c1.fakturJual = QStringLiteral("S1");
        addSalesReturn(c1, {in(QStringLiteral("P2"), 1, 0, 3)});
        addPurchaseReturn(feb(QStringLiteral("R1"), 5), {out(QStringLiteral("P1"), QStringLiteral("B1"), 2)});
        addStockDocument(QStringLiteral("A"), feb(QStringLiteral("A1"), 5),
                         {in(QStringLiteral("P3"), 4, 2.25, 9), out(QStringLiteral("P1"), QStringLiteral("O1"), -4)});
        // production use: its positive line makes no layer in the rebuild, nor in the replay's costing of it
        addStockDocument(QStringLiteral("R"), feb(QStringLiteral("U1"), 7), {out(QStringLiteral("P1"), QStringLiteral("O1"), -1)});
        DocLine moved = out(QStringLiteral("P3"), QStringLiteral("A1"), 3);
        moved.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), feb(QStringLiteral("M1"), 7), {moved});
        addStockDocument(QStringLiteral("G"), feb(QStringLiteral("G1"), 8), {in(QStringLiteral("P4"), 3, 4, 12)});
        addSale(feb(QStringLiteral("S3"), 9), {out(QStringLiteral("P1"), QStringLiteral("B1"), 3, 6)});
        // on the close date: already inside the carried layers, neither replayed nor rebuilt
        addReceipt(doc(QStringLiteral("B0"), QDate(2024, 1, 31)), {in(QStringLiteral("P1"), 50, 9)});
    }
};

TEST_P(StockFifoRebuild, EqualsTheReplayForEveryProductAndKeepsCarriedLayers)
{
    month();
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
    QMap<QString, QStringList> replayed;
    for (const char* p : {"P1", "P2", "P3", "P4"})
        replayed[QString::fromLatin1(p)] = rows(kLayers, {QString::fromLatin1(p)});
    // what the rebuild must repair: a stray layer, a lost layer, wrong issues on the carried one
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
                        " values (?, ?, 'OLD', 'B', 'P1', 'W1', '2024-02-01', 'X', 9)"),
         {sPTID, sLOID});
    exec(QStringLiteral("delete from Inv_FIFO where NoFaktur = 'M1'"));
    exec(QStringLiteral("update Inv_FIFO set OutQty = 99, OutBal = 99"));
    const qint64 carriedSeq = cnn().scalar(QStringLiteral("select SeqNo from Inv_FIFO where NoFaktur = 'O1'")).toLongLong();
    for (auto it = replayed.begin(); it != replayed.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(costing::RecalcStockFifo(it.key()));
        EXPECT_EQ(rows(kLayers, {it.key()}), it.value());
    }
    // the carried layer is the same row, its date and opening untouched
    EXPECT_EQ(rows(QStringLiteral("select SeqNo, Tanggal, InitQty, InitBal, OutQty from Inv_FIFO where NoFaktur = 'O1'")),
              QStringList{QStringLiteral("%1|2024-01-15|20|30|8").arg(carriedSeq)});
}

TEST_P(StockFifoRebuild, OneProductOnlyAndOnlyTheLoginLocation)
{
    month();
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 15), 7, 7,
                 QStringLiteral("X"), sPTID, QStringLiteral("L2"));
    exec(QStringLiteral("update Inv_FIFO set OutQty = 5"));
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P2")));
    // the other product and the other location are as they were
    EXPECT_EQ(rows(QStringLiteral("select LOID, NoFaktur, OutQty from Inv_FIFO where StockId = 'P1'")),
              (QStringList{QStringLiteral("K|O1|5"), QStringLiteral("L2|O1|5")}));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, InQty, OutQty, OutBal from Inv_FIFO where StockId = 'P2'")),
              (QStringList{QStringLiteral("B1|7|2|6"), QStringLiteral("C1|1|0|0"), QStringLiteral("S1C|2|0|0")}));
}

TEST_P(StockFifoRebuild, EdgesOfTheRunningPeriod)
{
    product(QStringLiteral("P1"));
    // a receipt group of two lines: one layer, averaged price, each amount rounded
    addReceipt(feb(QStringLiteral("B1"), 1), {in(QStringLiteral("P1"), 3, 1.111), in(QStringLiteral("P1"), 1, 2.007)});
    // a production use with a positive line: no layer
    addStockDocument(QStringLiteral("R"), feb(QStringLiteral("U1"), 2), {in(QStringLiteral("P1"), 4, 1, 4)});
    // an unposted receipt: no layer
    DocHeader draft = feb(QStringLiteral("B2"), 3);
    draft.posted = false;
    addReceipt(draft, {in(QStringLiteral("P1"), 9, 1)});
    // an issue naming a batch that has no layer changes nothing
    addSale(feb(QStringLiteral("S1"), 4), {out(QStringLiteral("P1"), QStringLiteral("NONE"), 2, 3)});
    // a sale cancelled after the close: its issue stays and its quantity comes back at the cancel date
    DocHeader s2 = feb(QStringLiteral("S2"), 5);
    s2.cancelDate = QDate(2024, 2, 9);
    addSale(s2, {out(QStringLiteral("P1"), QStringLiteral("B1"), 2, 3)});
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, Tipe, Tanggal, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO")),
              (QStringList{QStringLiteral("B1|B|2024-02-01|4|1.335|5.34|2|3"),
                           QStringLiteral("S2C|S|2024-02-09|2|1.5|3|0|0")}));
}

TEST_P(StockFifoRebuild, ATransferMovesStockBetweenWarehouses)
{
    product(QStringLiteral("P1"));
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 10), 12, 24);
    DocLine moved = out(QStringLiteral("P1"), QStringLiteral("O1"), 10, 20);
    moved.wareHouseId2 = QStringLiteral("W2");
    addStockDocument(QStringLiteral("M"), feb(QStringLiteral("M1"), 3), {moved});
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, WareHouseId, InitQty, InQty, Total, OutQty, OutBal from Inv_FIFO")),
              (QStringList{QStringLiteral("M1|W2|0|10|20|0|0"), QStringLiteral("O1|W1|12|0|0|10|20")}));
}

TEST_P(StockFifoRebuild, ABatchOfSeveralLayersIsIssuedOldestFirst)
{
    product(QStringLiteral("P1"));
    // one receipt, one batch number, two expiry dates: two layers of one batch
    DocLine early = in(QStringLiteral("P1"), 4, 1), late = in(QStringLiteral("P1"), 6, 1);
    early.expDate = QDate(2025, 1, 1);
    late.expDate = QDate(2025, 6, 1);
    addReceipt(feb(QStringLiteral("B1"), 1), {early, late});
    struct Case {
        double issued;
        double cost;
        const char* expected;  // OutQty|OutBal of the early and the late layer
    };
    const Case cases[] = {
        {3, 3.3, "3|3.3 0|0"},
        {4, 4, "4|4 0|0"},
        {7, 7.01, "4|4.01 3|3"},
        {12, 12, "4|4 8|8"},  // more than the batch held: the excess shows on the newest layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issued);
        exec(QStringLiteral("delete from Inv_Penjualan_Detail"));
        exec(QStringLiteral("delete from Inv_Penjualan_Detail_Part"));
        exec(QStringLiteral("delete from Inv_Penjualan"));
        addSale(feb(QStringLiteral("S1"), 2), {out(QStringLiteral("P1"), QStringLiteral("B1"), c.issued, c.cost)});
        ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
        EXPECT_EQ(rows(QStringLiteral("select OutQty, OutBal from Inv_FIFO order by ExpDate"), {}, false)
                      .join(QLatin1Char(' ')),
                  QString::fromLatin1(c.expected));
    }
}

TEST_P(StockFifoRebuild, AFailingProductChangesNothingAndTheRunGoesOn)
{
    for (const char* p : {"P1", "P2", "P3"})
        product(QString::fromLatin1(p));
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P2"), QStringLiteral("W1"), QDate(2024, 1, 10), 5, 5);
    exec(QStringLiteral("update Inv_FIFO set OutQty = 4"));
    // a receipt group whose quantities sum to 0 cannot be costed
    addReceipt(feb(QStringLiteral("B1"), 1), {in(QStringLiteral("P2"), 2, 1), in(QStringLiteral("P2"), -2, 1)});
    addReceipt(feb(QStringLiteral("B2"), 1), {in(QStringLiteral("P1"), 2, 1), in(QStringLiteral("P3"), 3, 1)});
    EXPECT_FALSE(costing::RecalcStockFifo(QStringLiteral("P2")));
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, OutQty from Inv_FIFO")), QStringList{QStringLiteral("O1|4")});

    EXPECT_FALSE(costing::RecalcAllStockFifo());
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, InQty, OutQty from Inv_FIFO")),
              (QStringList{QStringLiteral("B2|P1|2|0"), QStringLiteral("B2|P3|3|0"), QStringLiteral("O1|P2|0|4")}));
}

TEST_P(StockFifoRebuild, EveryProductIsRebuiltWhateverTheCaseOfItsCode)
{
    for (const char* p : {"P1", "p2", "P3"})
        product(QString::fromLatin1(p));
    // P1 has a stray layer, p2's layers are written in capitals, P3 has nothing at all
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
                        " values (?, ?, 'OLD', 'B', 'P1', 'W1', '2024-02-01', 'X', 9)"),
         {sPTID, sLOID});
    carriedLayer(QStringLiteral("O2"), QStringLiteral("P2"), QStringLiteral("W1"), QDate(2024, 1, 10), 5, 5);
    exec(QStringLiteral("update Inv_FIFO set OutQty = 3 where NoFaktur = 'O2'"));
    addSale(feb(QStringLiteral("S1"), 2), {out(QStringLiteral("P2"), QStringLiteral("O2"), 1, 1)});
    EXPECT_TRUE(costing::RecalcAllStockFifo());
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, OutQty from Inv_FIFO")), QStringList{QStringLiteral("O2|P2|1")});
}

TEST_P(StockFifoRebuild, AFailureAtAnyStatementLeavesTheProductAsItWas)
{
    month();
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
    exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + 1"));
    const QStringList before = rows(QStringLiteral("select * from Inv_FIFO"));
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 30) << "the rebuild never got through";
        cnn().failStatement(n);
        const bool ok = costing::RecalcStockFifo(QStringLiteral("P1"));
        cnn().failStatement(0);
        if (ok)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        ASSERT_EQ(rows(QStringLiteral("select * from Inv_FIFO")), before);
        EXPECT_EQ(cnn().transactionDepth(), 0);
    }
}

TEST_P(StockFifoRebuild, BothCommandsNeedTheCloseRightAndAnswerTheirCaller)
{
    month();
    costing::registerStockFifoRebuild();
    const QString refusal = QStringLiteral("Maaf, anda tidak berhak untuk melihat data ini...!!!");
    struct Case {
        const char* key;
        QVariantMap args;
    };
    const Case cases[] = {{"RecalcStockFifo", {{QStringLiteral("code"), QStringLiteral("P1")}}}, {"RecalcAllStockFifo", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        exec(QStringLiteral("update Inv_FIFO set OutQty = 7"));
        const QStringList before = rows(QStringLiteral("select * from Inv_FIFO"));
        loginWithRights({{QStringLiteral("INV_CLOSE"), QStringLiteral("111011")}});
        int answers = 0;
        bool answer = true;
        EXPECT_TRUE(OpenerRegistry::instance().open(QString::fromLatin1(c.key), c.args, [&](bool ok, const QVariantMap&) {
            ++answers;
            answer = ok;
        }));
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(answer);
        EXPECT_EQ(prompter.takeTexts(), QStringList{refusal});
        EXPECT_EQ(rows(QStringLiteral("select * from Inv_FIFO")), before);

        loginWithRights({{QStringLiteral("INV_CLOSE"), QStringLiteral("000100")}});
        EXPECT_TRUE(OpenerRegistry::instance().open(QString::fromLatin1(c.key), c.args, [&](bool ok, const QVariantMap&) {
            ++answers;
            answer = ok;
        }));
        EXPECT_EQ(answers, 2);
        EXPECT_TRUE(answer);
        EXPECT_NE(rows(QStringLiteral("select * from Inv_FIFO")), before);
    }
    OpenerRegistry::instance().remove(QStringLiteral("RecalcStockFifo"));
    OpenerRegistry::instance().remove(QStringLiteral("RecalcAllStockFifo"));
}

TEST_P(StockFifoRebuild, HalfCentsRoundAlikeInThePostingTheRebuildAndTheQueries)
{
    // 15 x 0.015 is 0.22499999999999998 as a double: the decimal rule gives 0.23 everywhere; part of it, 5 x
    // 0.015, gives 0.08.
    product(QStringLiteral("P1"));
    addReceipt(feb(QStringLiteral("B1"), 1), {in(QStringLiteral("P1"), 15, 0.015)});
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    const QString cols = QStringLiteral("select NoFaktur, InQty, Harga, Total from Inv_FIFO where StockId = 'P1'");
    const QStringList rebuilt = rows(cols);
    EXPECT_EQ(rebuilt, QStringList{QStringLiteral("B1|15|0.015|0.23")});
    exec(QStringLiteral("delete from Inv_FIFO"));
    db::TransactionGuard tx(cnn());
    costing::insertLayers(QStringLiteral("B1"), QStringLiteral("B"), QDate(2024, 2, 1), costing::LayerRule::Receipt,
                          {costing::LayerLine{QStringLiteral("P1"), QStringLiteral("W1"), QStringLiteral("X"), {}, 15, 0.015, 0}});
    EXPECT_EQ(rows(cols), rebuilt);
    EXPECT_DOUBLE_EQ(costing::FIFOOut(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("X"), QStringLiteral("W1"), 5,
                                      true, QDate(2024, 2, 2)),
                     0.08);
    ASSERT_TRUE(tx.commit());
    // What a query rounds of the same values, on this backend.
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select round(Harga * InQty, 2) from Inv_FIFO")).toDouble(), 0.23);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select round(Harga * 5, 2) from Inv_FIFO")).toDouble(), 0.08);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select OutBal from Inv_FIFO")).toDouble(), 0.08);
}

ERP_DB_TEST_SUITE(StockFifoRebuild);
