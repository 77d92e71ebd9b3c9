// The rebuild of one product's cost layers and of every product: equal to the monthly replay where both read
// the same lines, carried layers kept, failures confined to their product, the right asked.
#include "StockViewsFixture.h"
#include "WordedFailure.h"

#include "core/OpenerRegistry.h"
#include "costing/CostReplay.h"
#include "costing/StockFifoRebuild.h"
#include "costing/mdlSysFlow.h"
#include "core/clsSystem.h"
#include "platform/db/TransactionGuard.h"

#include <QRandomGenerator>

#include <cmath>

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

DocHeader rebuildDoc(const QString& number, const QDate& date)
{
    DocHeader h;
    h.number = number;
    h.date = date;
    return h;
}

DocHeader rebuildFeb(const QString& number, int day) { return rebuildDoc(number, QDate(2024, 2, day)); }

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
        addReceipt(rebuildFeb(QStringLiteral("B1"), 2), {in(QStringLiteral("P1"), 5, 2), in(QStringLiteral("P2"), 7, 3)});
        DocHeader s1 = rebuildFeb(QStringLiteral("S1"), 3);
        s1.cancelDate = QDate(2024, 2, 6);
        addSale(s1, {out(QStringLiteral("P1"), QStringLiteral("O1"), 3, 4.5), out(QStringLiteral("P2"), QStringLiteral("B1"), 2, 6)});
        DocHeader c1 = rebuildFeb(QStringLiteral("C1"), 4);
        c1.fakturJual = QStringLiteral("S1");
        addSalesReturn(c1, {in(QStringLiteral("P2"), 1, 0, 3)});
        addPurchaseReturn(rebuildFeb(QStringLiteral("R1"), 5), {out(QStringLiteral("P1"), QStringLiteral("B1"), 2)});
        addStockDocument(QStringLiteral("A"), rebuildFeb(QStringLiteral("A1"), 5),
                         {in(QStringLiteral("P3"), 4, 2.25, 9), out(QStringLiteral("P1"), QStringLiteral("O1"), -4)});
        // production use drawing on the carried layer
        addStockDocument(QStringLiteral("R"), rebuildFeb(QStringLiteral("U1"), 7), {out(QStringLiteral("P1"), QStringLiteral("O1"), -1)});
        DocLine moved = out(QStringLiteral("P3"), QStringLiteral("A1"), 3);
        moved.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), rebuildFeb(QStringLiteral("M1"), 7), {moved});
        addStockDocument(QStringLiteral("G"), rebuildFeb(QStringLiteral("G1"), 8), {in(QStringLiteral("P4"), 3, 4, 12)});
        addSale(rebuildFeb(QStringLiteral("S3"), 9), {out(QStringLiteral("P1"), QStringLiteral("B1"), 3, 6)});
        // on the close date: already inside the carried layers, neither replayed nor rebuilt
        addReceipt(rebuildDoc(QStringLiteral("B0"), QDate(2024, 1, 31)), {in(QStringLiteral("P1"), 50, 9)});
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
    addReceipt(rebuildFeb(QStringLiteral("B1"), 1), {in(QStringLiteral("P1"), 3, 1.111), in(QStringLiteral("P1"), 1, 2.007)});
    // a production use with a positive line: its layer, as posting makes it
    addStockDocument(QStringLiteral("R"), rebuildFeb(QStringLiteral("U1"), 2), {in(QStringLiteral("P1"), 4, 1, 4)});
    // an unposted receipt: no layer
    DocHeader draft = rebuildFeb(QStringLiteral("B2"), 3);
    draft.posted = false;
    addReceipt(draft, {in(QStringLiteral("P1"), 9, 1)});
    // an issue naming a batch that has no layer changes nothing
    addSale(rebuildFeb(QStringLiteral("S1"), 4), {out(QStringLiteral("P1"), QStringLiteral("NONE"), 2, 3)});
    // a sale cancelled after the close: its issue stays and its quantity comes back at the cancel date
    DocHeader s2 = rebuildFeb(QStringLiteral("S2"), 5);
    s2.cancelDate = QDate(2024, 2, 9);
    addSale(s2, {out(QStringLiteral("P1"), QStringLiteral("B1"), 2, 3)});
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, Tipe, Tanggal, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO")),
              (QStringList{QStringLiteral("B1|B|2024-02-01|4|1.335|5.34|2|3"),
                           QStringLiteral("S2C|S|2024-02-09|2|1.5|3|0|0"), QStringLiteral("U1|R|2024-02-02|4|1|4|0|0")}));
}

TEST_P(StockFifoRebuild, ATransferMovesStockBetweenWarehouses)
{
    product(QStringLiteral("P1"));
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 10), 12, 24);
    DocLine moved = out(QStringLiteral("P1"), QStringLiteral("O1"), 10, 20);
    moved.wareHouseId2 = QStringLiteral("W2");
    addStockDocument(QStringLiteral("M"), rebuildFeb(QStringLiteral("M1"), 3), {moved});
    ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, WareHouseId, InitQty, InQty, Total, OutQty, OutBal from Inv_FIFO")),
              (QStringList{QStringLiteral("M1|W2|0|10|20|0|0"), QStringLiteral("O1|W1|12|0|0|10|20")}));
}

TEST_P(StockFifoRebuild, ABatchOfSeveralLayersIsIssuedInTheEnginesOrder)
{
    product(QStringLiteral("P1"));
    // One receipt, one batch number, two expiry dates: two layers of one batch, 6 at 2.00 (expiring late) and
    // 4 at 1.00 (expiring early), made in the order of the receipt's lines. The engine issues them in that
    // order, whatever the expiry, and an issue that empties a layer takes exactly its value; the sale's cost is
    // what the engine charged.
    struct Case {
        bool lateFirst;  // the later expiry on the receipt's first line
        double issued;
        double cost;
        const char* expected;  // OutQty|OutBal of the early-expiring and the late-expiring layer
    };
    const Case cases[] = {
        {true, 3, 6, "0|0 3|6"},
        {true, 6, 12, "0|0 6|12"},
        {true, 8, 14, "2|2 6|12"},
        {true, 12, 17, "6|5 6|12"},  // beyond the batch: the excess, and the rest of the cost, on the newest layer
        {false, 3, 3, "3|3 0|0"},
        {false, 4, 4, "4|4 0|0"},
        {false, 8, 12, "4|4 4|8"},
        {false, 10, 16, "4|4 6|12"},
        {false, 12, 17, "4|4 8|13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lateFirst ? "late first, " : "early first, ") + std::to_string(c.issued));
        for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_Penjualan", "Inv_Pembelian_Detail",
                              "Inv_Pembelian", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        DocLine early = in(QStringLiteral("P1"), 4, 1), late = in(QStringLiteral("P1"), 6, 2);
        early.expDate = QDate(2025, 1, 1);
        late.expDate = QDate(2025, 6, 1);
        addReceipt(rebuildFeb(QStringLiteral("B1"), 1), c.lateFirst ? QVector<DocLine>{late, early} : QVector<DocLine>{early, late});
        addSale(rebuildFeb(QStringLiteral("S1"), 2), {out(QStringLiteral("P1"), QStringLiteral("B1"), c.issued, c.cost)});
        ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
        EXPECT_EQ(rows(QStringLiteral("select OutQty, OutBal from Inv_FIFO order by ExpDate"), {}, false).join(QLatin1Char(' ')),
                  QString::fromLatin1(c.expected));
        // within the batch, the replay gives the same (the sale costed anew), wherever the batch suffices
        if (c.issued > 10)
            continue;
        const QStringList rebuilt = rows(kLayers, {QStringLiteral("P1")});
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
        EXPECT_EQ(rows(kLayers, {QStringLiteral("P1")}), rebuilt);
        EXPECT_EQ(rows(QStringLiteral("select HPP from Inv_Penjualan_Detail_Part")), QStringList{QString::number(c.cost)});
    }
}

TEST_P(StockFifoRebuild, EqualsTheReplayAndPostingLayerByLayerOnRandomMonths)
{
    // Random months of receipts whose batches are split over expiry dates (listed in any order, an empty
    // expiry among them), adjustments and production output coming in at prices of three decimals (two lines
    // of one layer now and then), and what draws on every batch: sales (some cancelled later), sales returns,
    // purchase returns, adjustments, production use (now and then with a line coming back in) and transfers
    // (a line split in two now and then), whose receiving layers are drawn on in turn. Posting the month
    // document by document and the replay cost it; the rebuild of each product, from the lines they costed,
    // must give every layer exactly, every column, on both.
    const QStringList products{QStringLiteral("P1"), QStringLiteral("P2")};
    for (const QString& p : products)
        product(p);
    const QList<QDate> expiries{QDate(), QDate(2025, 1, 1), QDate(2025, 6, 1), QDate(2024, 12, 1)};
    // every column but the layer's number, each value as stored (no rounding of the comparison)
    const auto layers = [&](const QString& stock) {
        QStringList out;
        auto rs = cnn().query(kLayers, {stock});
        EXPECT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); rs && !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->value(c);
                bool number = false;
                const double d = v.toString().toDouble(&number);
                cells << (v.isNull() ? QStringLiteral("-")
                          : v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime
                              ? v.toDate().toString(Qt::ISODate)
                          : number ? QString::number(d, 'g', 12)
                                   : v.toString().left(10));
            }
            out << cells.join(QLatin1Char('|'));
        }
        out.sort();
        return out.join(QLatin1Char('\n')).toStdString();
    };
    int kinds[6] = {};  // sale, purchase return, adjustment, production use, transfer, incoming stock document
    for (quint32 seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator rng(seed);
        for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_Penjualan", "Inv_Pembelian_Detail",
                              "Inv_Pembelian", "Inv_Adjust_Detail", "Inv_Adjust", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        struct Left {
            QString doc, stock, batchNo, wh;
            int from = 1;  // the first day it can be drawn on
            double qty = 0;
        };
        QVector<Left> batches;
        if (rng.bounded(2)) {
            carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 15), 10, 25.37);
            batches << Left{QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("X"), QStringLiteral("W1"), 1, 10};
        }
        const auto amount = [&](int cents) { return rng.bounded(1, cents) / 100.0; };
        const auto quantity = [&] { return 1 + int(rng.bounded(6)) + (rng.bounded(4) == 0 ? 0.5 : 0); };
        // receipts on days 1 to 4, each with one or two batches of one to three lines
        for (int r = 1; r <= 4; ++r) {
            const QString number = QStringLiteral("B%1").arg(r);
            QVector<DocLine> lines;
            for (int b = 0; b < 1 + int(rng.bounded(2)); ++b) {
                const QString stock = products.at(int(rng.bounded(2)));
                const QString batchNo = QStringLiteral("N%1").arg(b);
                double held = 0;
                QList<QDate> left = expiries;
                for (int l = 0; l < 1 + int(rng.bounded(3)); ++l) {
                    DocLine line = in(stock, quantity(), amount(999));
                    line.batchNo = batchNo;
                    line.expDate = left.takeAt(int(rng.bounded(left.size())));
                    held += line.qty;
                    lines << line;
                }
                batches << Left{number, stock, batchNo, QStringLiteral("W1"), r, held};
            }
            DocHeader h = rebuildFeb(number, r);
            h.rate = rng.bounded(3) == 0 ? 1.5 : 1;
            addReceipt(h, lines);
        }
        // incoming lines of a stock document at a price of three decimals, their amount the line's own rounding
        // or, now and then, a cent off it; two lines of one layer now and then
        const auto incoming = [&](const QString& number, int day, QVector<DocLine>* lines) {
            const QString stock = products.at(int(rng.bounded(2)));
            const QDate expiry = expiries.at(int(rng.bounded(expiries.size())));
            double held = 0;
            for (int l = 0; l < 1 + int(rng.bounded(2)); ++l) {
                DocLine line = in(stock, quantity(), rng.bounded(1, 99999) / 1000.0);
                line.amount = clsSystem::XRound(line.qty * line.price, 2) + (rng.bounded(4) == 0 ? 0.01 : 0);
                line.batchNo = QStringLiteral("N9");
                line.expDate = expiry;
                held += line.qty;
                *lines << line;
            }
            batches << Left{number, stock, QStringLiteral("N9"), QStringLiteral("W1"), day, held};
            ++kinds[5];
        };
        // adjustments in and production output on days 2 and 3
        for (int day = 2; day <= 3; ++day)
            if (rng.bounded(3) != 0) {
                const QString tipe = day == 2 ? QStringLiteral("A") : QStringLiteral("G");
                const QString number = tipe + QStringLiteral("I%1").arg(day);
                QVector<DocLine> lines;
                incoming(number, day, &lines);
                addStockDocument(tipe, rebuildFeb(number, day), lines);
            }
        // what draws on the batches, one document a day from day 5, each taking part of what a batch holds
        for (int day = 5; day <= 24; ++day) {
            QVector<int> open;
            for (int i = 0; i < batches.size(); ++i)
                if (batches[i].qty > 0 && batches[i].from < day)
                    open << i;
            if (open.isEmpty())
                break;
            const int bi = open.at(int(rng.bounded(open.size())));
            const Left b = batches[bi];
            double qty = 1 + int(rng.bounded(int(std::ceil(b.qty))));
            if (qty > b.qty)
                qty = b.qty;
            batches[bi].qty -= qty;
            DocLine line = out(b.stock, b.doc, qty);
            line.batchNo = b.batchNo;
            line.wareHouseId = b.wh;
            const QString number = QStringLiteral("D%1").arg(day);
            switch (rng.bounded(6)) {
            case 0:
            case 1: {
                DocHeader h = rebuildFeb(QStringLiteral("S%1").arg(day), day);
                if (rng.bounded(3) == 0)
                    h.cancelDate = QDate(2024, 2, day + 2);
                addSale(h, {line});
                ++kinds[0];
                // some of it comes back on a sales return
                if (rng.bounded(3) == 0) {
                    DocHeader back = rebuildFeb(QStringLiteral("C%1").arg(day), day + 1);
                    back.fakturJual = h.number;
                    DocLine returned = in(b.stock, qty, 0);
                    returned.batchNo = b.batchNo;
                    returned.wareHouseId = b.wh;
                    addSalesReturn(back, {returned});
                }
                break;
            }
            case 2:
                if (b.wh != QLatin1String("W1") || b.doc.startsWith(QLatin1Char('A')) || b.doc.startsWith(QLatin1Char('G'))) {
                    // only a receipt's batch goes back to its supplier: an adjustment of the rest instead
                    line.qty = -qty;
                    addStockDocument(QStringLiteral("A"), rebuildFeb(number, day), {line});
                    ++kinds[2];
                    break;
                }
                addPurchaseReturn(rebuildFeb(number, day), {line});
                ++kinds[1];
                break;
            case 3:
                line.qty = -qty;
                addStockDocument(QStringLiteral("A"), rebuildFeb(number, day), {line});
                ++kinds[2];
                break;
            case 4: {
                // production use, now and then with something coming back in
                line.qty = -qty;
                QVector<DocLine> lines{line};
                if (rng.bounded(2))
                    incoming(number, day, &lines);
                addStockDocument(QStringLiteral("R"), rebuildFeb(number, day), lines);
                ++kinds[3];
                break;
            }
            default: {
                // a transfer to the other warehouse, its receiving layer a batch drawn on from the next day
                const QString to = b.wh == QLatin1String("W1") ? QStringLiteral("W2") : QStringLiteral("W1");
                line.wareHouseId2 = to;
                QVector<DocLine> lines{line};
                if (qty >= 2 && rng.bounded(2)) {
                    lines[0].qty = std::floor(qty / 2);
                    lines << lines[0];
                    lines[1].qty = qty - lines[0].qty;
                }
                addStockDocument(QStringLiteral("M"), rebuildFeb(number, day), lines);
                batches << Left{number, b.stock, b.batchNo, to, day, qty};
                ++kinds[4];
                break;
            }
            }
        }
        // posting: every document through its member, statement by statement, in the replay's order
        std::string posted[2];
        costing::setReplayWay(costing::ReplayWay::DocumentByDocument);
        const bool costed = costing::RecalcFIFO(QString(), false);
        costing::setReplayWay(costing::ReplayWay::InMemory);
        ASSERT_TRUE(costed) << prompter.pendingDescription().toStdString();
        for (int p = 0; p < 2; ++p)
            posted[p] = layers(products.at(p));
        // the replay starts from other line costs than posting wrote
        exec(QStringLiteral("update Inv_Adjust_Detail set Harga = 0, Jumlah = 0 where Qty < 0 or Tipe = 'M'"));
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false)) << prompter.pendingDescription().toStdString();
        for (const QString& p : products) {
            SCOPED_TRACE(p.toStdString());
            EXPECT_EQ(layers(p), posted[products.indexOf(p)]) << "the replay";
        }
        // wrong issues and a lost layer for the rebuild to repair
        exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + 1, OutBal = 0"));
        exec(QStringLiteral("delete from Inv_FIFO where NoFaktur = 'B1'"));
        for (const QString& p : products) {
            SCOPED_TRACE(p.toStdString());
            ASSERT_TRUE(costing::RecalcStockFifo(p));
            EXPECT_EQ(layers(p), posted[products.indexOf(p)]) << "the rebuild";
        }
    }
    // every kind drew on its batches in some month
    for (int k : kinds)
        EXPECT_GT(k, 2);
}

TEST_P(StockFifoRebuild, TheRunInPartsGivesEachProductItsOwnRebuildOnRandomMonths)
{
    // Random months over twelve products: receipts (a batch split over expiry dates now and then), carried
    // layers, incoming stock documents, and what draws on the batches, of every kind that makes or takes a
    // layer (sales, some cancelled, sales returns, purchase returns, adjustments, production use and output,
    // transfers), with codes in either case. The run in parts of five and of every product at once gives each
    // product, row for row and in the same order, the layers its own rebuild gives.
    QStringList products;
    for (int i = 1; i <= 12; ++i) {
        products << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        product(products.last());
    }
    // every column but SeqNo, each product's layers in SeqNo order; the code in lower case, as a layer of lines
    // spelling it two ways holds either spelling
    const auto layers = [&] {
        return rows(QStringLiteral("select lower(StockId), NoFaktur, Tipe, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty, InitBal,"
                                   " InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by StockId, SeqNo"),
                    {}, false)
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    const auto spoil = [&] {
        exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + 1, OutBal = 3"));
        exec(QStringLiteral("delete from Inv_FIFO where InitQty = 0 and Tipe = 'B'"));
    };
    for (quint32 seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator rng(seed);
        for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_Penjualan", "Inv_Pembelian_Detail",
                              "Inv_Pembelian", "Inv_Adjust_Detail", "Inv_Adjust", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        struct Batch {
            QString doc, stock, batchNo, wh;
        };
        QVector<Batch> batches;
        const auto code = [&](int i) {
            // a line may spell the product in lower case
            return rng.bounded(5) == 0 ? products.at(i).toLower() : products.at(i);
        };
        for (int i = 0; i < products.size(); ++i)
            if (rng.bounded(2)) {
                const QString doc = QStringLiteral("O%1").arg(i);
                carriedLayer(doc, products.at(i), QStringLiteral("W1"), QDate(2024, 1, 1 + i), 20, 20 + i * 1.37);
                batches << Batch{doc, products.at(i), QStringLiteral("X"), QStringLiteral("W1")};
            }
        for (int r = 1; r <= 6; ++r) {
            const QString number = QStringLiteral("B%1").arg(r);
            QVector<DocLine> lines;
            for (int l = 0; l < 1 + int(rng.bounded(4)); ++l) {
                DocLine line = in(code(int(rng.bounded(12))), 1 + rng.bounded(9), rng.bounded(1, 9999) / 100.0);
                line.batchNo = QStringLiteral("N%1").arg(rng.bounded(2));
                if (rng.bounded(3) == 0)
                    line.expDate = QDate(2025, 1 + int(rng.bounded(3)), 1);
                lines << line;
                batches << Batch{number, line.stockId, line.batchNo, QStringLiteral("W1")};
            }
            addReceipt(rebuildFeb(number, r), lines);
        }
        for (const char* tipe : {"A", "G"}) {
            const QString number = QStringLiteral("%1I").arg(QLatin1String(tipe));
            DocLine line = in(code(int(rng.bounded(12))), 2 + rng.bounded(5), rng.bounded(1, 99999) / 1000.0);
            line.amount = clsSystem::XRound(line.qty * line.price, 2);
            addStockDocument(QLatin1String(tipe), rebuildFeb(number, 3), {line});
            batches << Batch{number, line.stockId, line.batchNo, QStringLiteral("W1")};
        }
        for (int day = 7; day <= 26; ++day) {
            const Batch b = batches.at(int(rng.bounded(batches.size())));
            const double qty = 1 + rng.bounded(3);
            const double cost = rng.bounded(1, 5000) / 100.0;
            DocLine line = out(rng.bounded(4) == 0 ? b.stock.toLower() : b.stock, b.doc, qty, cost);
            line.batchNo = b.batchNo;
            line.wareHouseId = b.wh;
            const QString number = QStringLiteral("D%1").arg(day);
            switch (rng.bounded(6)) {
            case 0: {
                DocHeader h = rebuildFeb(QStringLiteral("S%1").arg(day), day);
                if (rng.bounded(3) == 0)
                    h.cancelDate = QDate(2024, 2, day + 1);
                addSale(h, {line});
                if (rng.bounded(2)) {
                    DocHeader back = rebuildFeb(QStringLiteral("C%1").arg(day), day + 1);
                    back.fakturJual = h.number;
                    DocLine returned = in(b.stock, 1, 0, cost / qty);
                    returned.batchNo = b.batchNo;
                    returned.wareHouseId = b.wh;
                    addSalesReturn(back, {returned});
                }
                break;
            }
            case 1:
                addPurchaseReturn(rebuildFeb(number, day), {line});
                break;
            case 2:
            case 3: {
                line.qty = -qty;
                line.amount = -cost;
                QVector<DocLine> lines{line};
                if (rng.bounded(2))
                    lines << in(code(int(rng.bounded(12))), 1, 2.5, 2.5);
                addStockDocument(rng.bounded(2) ? QStringLiteral("A") : QStringLiteral("R"), rebuildFeb(number, day), lines);
                break;
            }
            default: {
                line.wareHouseId2 = QStringLiteral("W2");
                line.amount = cost;
                addStockDocument(QStringLiteral("M"), rebuildFeb(number, day), {line});
                batches << Batch{number, b.stock, b.batchNo, QStringLiteral("W2")};
                break;
            }
            }
        }
        spoil();
        for (const QString& p : products)
            ASSERT_TRUE(costing::RecalcStockFifo(p)) << p.toStdString();
        const std::string alone = layers();
        ASSERT_GT(std::count(alone.begin(), alone.end(), '\n'), 20);
        for (int part : {5, 200}) {
            SCOPED_TRACE(part);
            costing::setRebuildPartSize(part);
            spoil();
            EXPECT_TRUE(costing::RecalcAllStockFifo());
            EXPECT_EQ(layers(), alone);
        }
        costing::setRebuildPartSize(200);
    }
}

TEST_P(StockFifoRebuild, AFailingProductChangesNothingAndTheRunGoesOn)
{
    for (const char* p : {"P1", "P2", "P3"})
        product(QString::fromLatin1(p));
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P2"), QStringLiteral("W1"), QDate(2024, 1, 10), 5, 5);
    exec(QStringLiteral("update Inv_FIFO set OutQty = 4"));
    // a receipt group whose quantities sum to 0 cannot be costed
    addReceipt(rebuildFeb(QStringLiteral("B1"), 1), {in(QStringLiteral("P2"), 2, 1), in(QStringLiteral("P2"), -2, 1)});
    addReceipt(rebuildFeb(QStringLiteral("B2"), 1), {in(QStringLiteral("P1"), 2, 1), in(QStringLiteral("P3"), 3, 1)});
    EXPECT_FALSE(costing::RecalcStockFifo(QStringLiteral("P2")));
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, OutQty from Inv_FIFO")), QStringList{QStringLiteral("O1|4")});

    // The rebuild of every product, whatever its parts: the others are rebuilt and saved, and the message names
    // the product that failed and says so (never that nothing was saved).
    for (int part : {1, 2, 200}) {
        SCOPED_TRACE(part);
        costing::setRebuildPartSize(part);
        exec(QStringLiteral("delete from Inv_FIFO where NoFaktur <> 'O1'"));
        EXPECT_FALSE(costing::RecalcAllStockFifo());
        const QStringList said = prompter.takeTexts();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Rekalkulasi stok FIFO produk P2 gagal, stok FIFO produk tersebut tidak diubah; "
                                                      "produk lainnya sudah direkalkulasi dan disimpan...!!!")))
            << said[0].toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, InQty, OutQty from Inv_FIFO")),
                  (QStringList{QStringLiteral("B2|P1|2|0"), QStringLiteral("B2|P3|3|0"), QStringLiteral("O1|P2|0|4")}));
    }
    costing::setRebuildPartSize(200);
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
    addSale(rebuildFeb(QStringLiteral("S1"), 2), {out(QStringLiteral("P2"), QStringLiteral("O2"), 1, 1)});
    EXPECT_TRUE(costing::RecalcAllStockFifo());
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, OutQty from Inv_FIFO")), QStringList{QStringLiteral("O2|P2|1")});
}

// The rebuild of every product finds its products by their layers and the running period's documents, a sale
// cancelled after the close among them whatever its date; what lies wholly before the close has nothing to rebuild.
TEST_P(StockFifoRebuild, EveryProductWithALineOfTheRunningPeriodIsRebuilt)
{
    for (const char* p : {"P1", "P2", "P3"})
        product(QString::fromLatin1(p));
    // P1: a sale of January, before the close, cancelled in February; P2: a receipt of the running month;
    // P3: a receipt of January only
    DocHeader s1 = rebuildDoc(QStringLiteral("S1"), QDate(2024, 1, 20));
    s1.cancelDate = QDate(2024, 2, 3);
    addSale(s1, {out(QStringLiteral("P1"), QStringLiteral("O1"), 2, 5)});
    addReceipt(rebuildFeb(QStringLiteral("B2"), 4), {in(QStringLiteral("P2"), 3, 2)});
    addReceipt(rebuildDoc(QStringLiteral("B3"), QDate(2024, 1, 12)), {in(QStringLiteral("P3"), 6, 1)});
    EXPECT_TRUE(costing::RecalcAllStockFifo());
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, Tanggal, InQty, Total from Inv_FIFO order by NoFaktur")),
              (QStringList{QStringLiteral("B2|P2|2024-02-04|3|6"), QStringLiteral("S1C|P1|2024-02-03|2|5")}));
}

TEST_P(StockFifoRebuild, AnIssueFindsItsBatchWhateverTheCaseOfItsCodes)
{
    // The batch's codes compare as their columns do, without regard to case, on the layer and on the line.
    product(QStringLiteral("P1"));
    struct Case {
        const char *stock, *doc, *batchNo, *warehouse;
        const char* expected;  // the carried layer's NoFaktur|OutQty|OutBal
    };
    const Case cases[] = {
        {"P1", "O1", "X", "W1", "O1|3|4.5"},
        {"p1", "o1", "x", "w1", "O1|3|4.5"},
        {"P1", "O1", "Y", "W1", "O1|0|0"},  // another batch number: not this layer's batch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + c.doc + c.batchNo + c.warehouse);
        for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_Penjualan", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 15), 20, 30);
        exec(QStringLiteral("update Inv_FIFO set OutQty = 7, OutBal = 1"));
        DocLine line = out(QString::fromLatin1(c.stock), QString::fromLatin1(c.doc), 3, 4.5);
        line.batchNo = QString::fromLatin1(c.batchNo);
        line.wareHouseId = QString::fromLatin1(c.warehouse);
        addSale(rebuildFeb(QStringLiteral("S1"), 3), {line});
        ASSERT_TRUE(costing::RecalcStockFifo(QStringLiteral("P1")));
        EXPECT_EQ(rows(QStringLiteral("select NoFaktur, OutQty, OutBal from Inv_FIFO")), QStringList{QString::fromLatin1(c.expected)});
    }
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

// The rebuild of every product first reads the products and those with layers or lines: a read that fails is
// told as the rebuild's failure, in its words with the log's reference, and nothing is rebuilt.
TEST_P(StockFifoRebuild, TheRebuildOfEveryProductTellsAFailedReadOfTheProducts)
{
    month();
    exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + 1"));
    const QStringList before = rows(QStringLiteral("select * from Inv_FIFO"));
    int reads = 0;
    for (int n = 1; n < 10 && reads < 2; ++n) {
        SCOPED_TRACE(n);
        cnn().failStatement(n);
        const bool ok = costing::RecalcAllStockFifo();
        cnn().failStatement(0);
        const QStringList shown = prompter.takeTexts();
        const QList<db::Connection::Failure> failures = db::Connection::recentFailures();
        ASSERT_FALSE(failures.isEmpty());
        const QString statement = failures.last().statement;
        if (!statement.contains(QLatin1String("from Inv_Stock order by")) && !statement.contains(QLatin1String("union select")))
            continue;
        ++reads;
        EXPECT_FALSE(ok);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Rekalkulasi semua stok FIFO gagal: data tidak dapat dibaca")))
            << shown.first().toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(shown.first())) << shown.first().toStdString();
        EXPECT_EQ(rows(QStringLiteral("select * from Inv_FIFO")), before);
    }
    EXPECT_EQ(reads, 2);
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
    addReceipt(rebuildFeb(QStringLiteral("B1"), 1), {in(QStringLiteral("P1"), 15, 0.015)});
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
