// The monthly cost replay as a whole: equal to posting the month document by document, idempotent, all or
// nothing (a short document, a letter without a member, a failure at any statement), with its progress window
// and error list.
#include "DbTest.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/frmProcess.h"
#include "costing/CostReplay.h"
#include "costing/CostReplayRegistry.h"
#include "costing/frmListError.h"
#include "costing/mdlClosePeriode.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

using namespace testsupport;

namespace {

const QString kDone = QStringLiteral("Rekalkulasi FIFO Berjalan Selesai...!!!");

DocLine replayLine(const QString& stock, const QString& batchDoc, double qty)
{
    DocLine l;
    l.stockId = stock;
    l.wareHouseId = QStringLiteral("W1");
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = batchDoc;
    l.qty = qty;
    return l;
}

DocLine inLine(const QString& stock, double qty, double price, double amount = 0)
{
    DocLine l = replayLine(stock, QString(), qty);
    l.price = price;
    l.amount = amount;
    return l;
}

DocHeader header(const QString& number, int day)
{
    DocHeader h;
    h.number = number;
    h.date = QDate(2024, 2, day);
    return h;
}

}  // namespace

class Replay : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dCloseDate = QDate(2024, 1, 31);
        registerFixtureMembers();
    }
    void TearDown() override
    {
        registerFixtureMembers();
        costing::setReplayWay(costing::ReplayWay::InMemory);
        costing::setReplayPartSize(2000);
        DbTest::TearDown();
    }

    // What the replay may change, as text. With `keys` the layers' numbers are part of it (a rolled-back
    // replay leaves even those); without, the layers are compared by content in a fixed order.
    QString state(bool keys)
    {
        QStringList rows;
        auto dump = [&](const QString& sql) {
            auto rs = cnn().query(sql);
            EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
            QStringList part;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList cells;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    cells << rs->value(c).toString();
                part << cells.join(QLatin1Char('|'));
            }
            if (!keys)
                std::sort(part.begin(), part.end());
            rows << sql << part;
        };
        dump(QStringLiteral("select %1 NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty, InitBal,"
                            " InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by SeqNo")
                 .arg(keys ? QStringLiteral("SeqNo,") : QString()));
        dump(QStringLiteral("select Periode, SeqNo, NoFaktur, InitQty, OutQty, OutBal from Inv_FIFO_Close order by Periode, SeqNo"));
        dump(QStringLiteral("select NoFaktur, Seq_No, HPP from Inv_Pembelian_Detail order by Seq_No"));
        dump(QStringLiteral("select NoFaktur, Seq_No, HPP from Inv_Penjualan_Detail_Part order by Seq_No"));
        dump(QStringLiteral("select NoFaktur, Seq_No, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No"));
        return rows.join(QLatin1Char('\n'));
    }

    // A month of every kind: opening stock, receipts, sales (one cancelled, one returned), a purchase return,
    // an adjustment of both signs, production use and output, a transfer. Returns the documents in the order
    // the replay costs them (date, letter, number).
    QList<QPair<QString, QString>> month()
    {
        EXPECT_TRUE(cnn().execute(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId,"
                                                 " Tanggal, BatchNo, InitQty, InitBal, Harga) values (?, ?, 'O1', 'B', 'P1',"
                                                 " 'W1', '2024-01-15', 'X', 20, 30.01, 1.5)"),
                                  {sPTID, sLOID}));
        addReceipt(header(QStringLiteral("B1"), 2), {inLine(QStringLiteral("P2"), 7, 3.333), inLine(QStringLiteral("P1"), 5, 1.7)});
        DocHeader s1 = header(QStringLiteral("S1"), 3);
        s1.cancelDate = QDate(2024, 2, 6);
        DocLine sold = replayLine(QStringLiteral("P1"), QStringLiteral("O1"), 3);
        sold.amount = 4.5;
        addSale(s1, {sold, replayLine(QStringLiteral("P2"), QStringLiteral("B1"), 2)});
        addSale(header(QStringLiteral("S2"), 3), {replayLine(QStringLiteral("P2"), QStringLiteral("B1"), 1.5)});
        DocHeader c1 = header(QStringLiteral("C1"), 4);
        c1.fakturJual = QStringLiteral("S2");
        addSalesReturn(c1, {inLine(QStringLiteral("P2"), 1, 0)});
        addPurchaseReturn(header(QStringLiteral("R1"), 5), {replayLine(QStringLiteral("P1"), QStringLiteral("B1"), 2)});
        addStockDocument(QStringLiteral("A"), header(QStringLiteral("A1"), 5),
                         {inLine(QStringLiteral("P3"), 4, 2.25, 9), replayLine(QStringLiteral("P1"), QStringLiteral("O1"), -4)});
        addStockDocument(QStringLiteral("R"), header(QStringLiteral("U1"), 7),
                         {inLine(QStringLiteral("P4"), 2, 1, 2), replayLine(QStringLiteral("P1"), QStringLiteral("S1C"), -1)});
        DocLine moved = replayLine(QStringLiteral("P3"), QStringLiteral("A1"), 3);
        moved.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), header(QStringLiteral("M1"), 7), {moved});
        addStockDocument(QStringLiteral("G"), header(QStringLiteral("G1"), 8), {inLine(QStringLiteral("P5"), 3, 4, 12)});
        addSale(header(QStringLiteral("S3"), 9), {replayLine(QStringLiteral("P1"), QStringLiteral("B1"), 3)});
        // the cancellation of S1 (D) stands at its cancel date, after the sale's own issue
        return {{"B", "B1"}, {"S", "S1"}, {"S", "S2"}, {"C", "C1"}, {"A", "A1"}, {"P", "A1"}, {"R", "R1"},
                {"D", "S1"}, {"H", "U1"}, {"M", "M1"}, {"U", "U1"}, {"G", "G1"}, {"S", "S3"}};
    }

    // The layers in SeqNo order without their numbers (a replay makes new numbers; their order is what the
    // next issue goes by) and the replayLine costs.
    // With `order`, the layers in that order instead.
    QString layersAndCosts(const QString& order = QStringLiteral("SeqNo"))
    {
        QStringList rows;
        for (const QString& sql : {QStringLiteral("select NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty,"
                                                 " InitBal, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by ")
                                      + order,
                                  QStringLiteral("select Seq_No, HPP from Inv_Pembelian_Detail order by Seq_No"),
                                  QStringLiteral("select Seq_No, HPP from Inv_Penjualan_Detail_Part order by Seq_No"),
                                  QStringLiteral("select Seq_No, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No")}) {
            auto rs = cnn().query(sql);
            EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
            rows << sql;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList cells;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    cells << rs->value(c).toString();
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows.join(QLatin1Char('\n'));
    }

    // A random month that never runs short: carried batches of two rows, the older one made last, receipts of
    // lines that share a batch with different expiries, and sales, purchase returns, adjustments, production
    // use and transfers that take part of a layer or the rest of one or several layers of a batch, from the
    // carried batches or from one made earlier in the month (a receipt, a transfer's receiving layer, a
    // cancelled sale's give-back layer); sales returns take the cost of a sale of the month. With
    // `returnsOnOrBeforeSale`, a return gives back the batch of its sale's first line, dated the sale's day, a
    // day after it, or a few days before it; `documents` then gets every replay row made (letter, number, date).
    // With `otherLetters`, the lines that take from a batch now and then type its product, document number,
    // batch number and warehouse in lower case (the month's codes are upper case): the same month but for the
    // letters, as the same seed without it makes.
    struct MonthDocument {
        QString letter, number, sale;  // sale: a return's
        QDate date;
    };
    void randomMonth(quint32 seed, bool returnsOnOrBeforeSale = false, QVector<MonthDocument>* documents = nullptr,
                     bool otherLetters = false)
    {
        QRandomGenerator rng(seed);
        QRandomGenerator letters(seed + 1);  // apart from rng, so that the month is the same with and without
        // one document types a code one way throughout (its lines of one batch make one layer, as in one case)
        QHash<QString, QString> typedInDocument;
        const auto typed = [&](const QString& code) {
            if (!otherLetters)
                return code;
            auto it = typedInDocument.find(code.toUpper());
            if (it == typedInDocument.end())
                it = typedInDocument.insert(code.toUpper(), letters.bounded(2) == 0 ? code.toLower() : code);
            return *it;
        };
        // codes compared as the database compares them
        const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        struct Batch {
            QString stock, doc, batch, wh;
            QDate from;
            double left = 0;
        };
        QVector<Batch> batches;
        auto qty = [&] { return double(rng.bounded(1, 12)) / 2.0; };
        auto price = [&] { return double(rng.bounded(100, 9999)) / 1000.0; };
        for (int i = 0; i < 6; ++i) {
            const Batch b{QStringLiteral("P%1").arg(i % 3), QStringLiteral("O%1").arg(i), QStringLiteral("X"),
                          QStringLiteral("W%1").arg(1 + i % 2), QDate(2024, 2, 1), 0};
            for (int part = 0; part < 2; ++part) {
                const double q = 4 + part;
                const double h = price();
                EXPECT_TRUE(cnn().execute(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId,"
                                                         " Tanggal, BatchNo, InitQty, InitBal, Harga) values (?, ?, ?, 'B', ?, ?, ?,"
                                                         " ?, ?, ?, ?)"),
                                          {sPTID, sLOID, b.doc, b.stock, b.wh, QDate(2024, 1, 20 - 10 * part), b.batch, q,
                                           clsSystem::XRound(q * h + 0.01 * part, 2), h}))
                    << cnn().errorText().toStdString();
            }
            batches << Batch{b.stock, b.doc, b.batch, b.wh, b.from, 9};
        }
        // takes a quantity a batch can still give on or after its first day
        auto take = [&](const QDate& date, DocLine* l) {
            QVector<int> open;
            for (int i = 0; i < batches.size(); ++i)
                if (batches[i].from <= date && batches[i].left >= 0.5)
                    open << i;
            if (open.isEmpty())
                return false;
            Batch& b = batches[open[rng.bounded(int(open.size()))]];
            // now and then the whole rest, to empty the layers exactly
            const double q = rng.bounded(4) == 0 ? b.left : std::min(b.left, qty());
            b.left -= q;
            *l = replayLine(typed(b.stock), typed(b.doc), q);
            l->wareHouseId = typed(b.wh);
            l->batchNo = typed(b.batch);
            return true;
        };
        QStringList sales;
        QHash<QString, QDate> saleDates;
        QHash<QString, DocLine> saleLines;
        const auto note = [&](const char* letter, const QString& number, const QDate& date, const QString& sale = QString()) {
            if (documents)
                *documents << MonthDocument{QLatin1String(letter), number, sale, date};
        };
        // a return of the sale's first line, on the sale's day, the next day, or two or three days before it
        const auto returnOf = [&](const QString& number, const QString& sale) {
            DocHeader h = header(number, 1);
            h.fakturJual = sale;
            const QDate sold = saleDates.value(sale);
            const int shift = int(rng.bounded(4));
            h.date = shift == 0 ? sold : shift == 1 ? sold.addDays(1) : std::max(QDate(2024, 2, 1), sold.addDays(-shift));
            const DocLine& from = saleLines.value(sale);
            DocLine back = inLine(from.stockId, 1, 0);
            back.batchNo = from.batchNo;
            back.wareHouseId = from.wareHouseId;
            addSalesReturn(h, {back});
            note("C", h.number, h.date, sale);
        };
        for (int doc = 1; doc <= 40; ++doc) {
            typedInDocument.clear();
            const int day = 1 + int(rng.bounded(28));
            DocHeader h = header(QString(), day);
            const int kind = int(rng.bounded(8));
            QVector<DocLine> lines;
            if (kind == 0 || doc <= 3) {
                h.number = QStringLiteral("B%1").arg(doc);
                const QString stock = QStringLiteral("P%1").arg(rng.bounded(3));
                for (int k = 0; k < 2; ++k) {
                    DocLine l = inLine(stock, qty(), price());
                    l.batchNo = QStringLiteral("R");
                    l.expDate = QDate(2026, 1 + k, 1);
                    lines << l;
                }
                addReceipt(h, lines);
                note("B", h.number, h.date);
                double total = 0;
                for (const DocLine& l : lines)
                    total += l.qty;
                batches << Batch{stock, h.number, QStringLiteral("R"), QStringLiteral("W1"), h.date, total};
                continue;
            }
            DocLine a, b;
            if (!take(h.date, &a) || !take(h.date, &b))
                continue;
            if (kind <= 2) {
                h.number = QStringLiteral("S%1").arg(doc);
                if (kind == 2 && day < 28) {
                    // cancelled the next day: the give-back layers may be taken from afterwards
                    h.cancelDate = h.date.addDays(1);
                    a.amount = 1.25;
                    batches << Batch{a.stockId, h.number + QLatin1Char('C'), a.batchNo, a.wareHouseId, h.cancelDate, a.qty};
                }
                addSale(h, {a, b});
                sales << h.number;
                saleDates.insert(h.number, h.date);
                saleLines.insert(h.number, a);
                note("S", h.number, h.date);
                if (h.cancelDate.isValid())
                    note("D", h.number, h.cancelDate);
                if (returnsOnOrBeforeSale && rng.bounded(2) == 0)
                    returnOf(QStringLiteral("K") + h.number, h.number);
            } else if (kind == 3) {
                h.number = QStringLiteral("R%1").arg(doc);
                addPurchaseReturn(h, {a, b});
                note("R", h.number, h.date);
            } else if (kind == 4 || kind == 5) {
                h.number = QStringLiteral("%1%2").arg(kind == 4 ? QStringLiteral("A") : QStringLiteral("U")).arg(doc);
                a.qty = -a.qty;
                b.qty = -b.qty;
                addStockDocument(kind == 4 ? QStringLiteral("A") : QStringLiteral("R"), h,
                                 {a, inLine(QStringLiteral("P9"), qty(), price(), 3.5), b});
                note(kind == 4 ? "A" : "H", h.number, h.date);
                note(kind == 4 ? "P" : "U", h.number, h.date);
            } else if (kind == 6) {
                h.number = QStringLiteral("M%1").arg(doc);
                a.wareHouseId2 = QStringLiteral("W3");
                b.wareHouseId2 = QStringLiteral("W3");
                addStockDocument(QStringLiteral("M"), h, {a, b});
                note("M", h.number, h.date);
                // the receiving layer of the first replayLine (with the second's quantity when they share the batch)
                const bool oneBatch = same(a.stockId, b.stockId) && same(a.batchNo, b.batchNo);
                batches << Batch{a.stockId, h.number, a.batchNo, QStringLiteral("W3"), h.date, oneBatch ? a.qty + b.qty : a.qty};
            } else if (!sales.isEmpty()) {
                h.number = QStringLiteral("C%1").arg(doc);
                h.fakturJual = sales[rng.bounded(int(sales.size()))];
                // a return comes after its sale, whose cost it takes (on the same day an incoming document is
                // costed before any issue)
                if (!returnsOnOrBeforeSale) {
                    h.date = std::max(h.date, saleDates.value(h.fakturJual).addDays(1));
                    addSalesReturn(h, {inLine(a.stockId, 1, 0)});
                } else {
                    returnOf(h.number, h.fakturJual);
                }
                // nothing was issued: what take() set aside goes back
                for (const DocLine* l : {&a, &b})
                    for (Batch& x : batches)
                        if (same(x.stock, l->stockId) && same(x.doc, l->batchFaktur) && same(x.batch, l->batchNo)
                            && same(x.wh, l->wareHouseId))
                            x.left += l->qty;
            }
        }
    }

    // Fails each statement of a replay in turn, from the first, until a replay gets through (at most `limit`):
    // every failed one shows one message, leaves the state as it was and no transaction open. Answers the last
    // statement failed.
    int failEachStatement(int limit)
    {
        const QString before = state(true);
        int failed = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            if (n >= limit) {
                ADD_FAILURE() << "the replay never got through";
                return failed;
            }
            cnn().failStatement(n);
            const bool ok = replay();
            cnn().failStatement(0);
            if (ok)
                return failed;
            failed = n;
            const QStringList texts = prompter.takeTexts();
            EXPECT_EQ(texts.size(), 1);
            EXPECT_FALSE(texts.value(0).isEmpty());
            EXPECT_EQ(cnn().transactionDepth(), 0);
            if (texts.size() != 1 || state(true) != before) {
                ADD_FAILURE() << "statement " << n << " left the state changed or said more than one thing";
                return failed;
            }
        }
    }

    bool replay(bool message = false)
    {
        const bool ok = costing::RecalcFIFO(QString(), message);
        return ok;
    }
};

TEST_P(Replay, EqualsPostingTheMonthDocumentByDocumentAndChangesNothingTheSecondTime)
{
    const auto docs = month();
    for (const auto& [letter, number] : docs) {
        db::TransactionGuard tx(cnn());
        sFIFOErrStock.clear();
        ASSERT_TRUE((*CostReplayRegistry::instance().entry(letter))(number)) << letter.toStdString() << " " << number.toStdString()
                                                                             << ": " << sFIFOErrStock.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    const QString posted = state(false);
    // the replayLine costs written by posting are cleared, so that the replay must write them again
    ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = 0 where Tipe = 'S'")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Jumlah = 0 where Qty < 0 or Tipe = 'M'")));
    ASSERT_TRUE(replay(true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kDone});
    EXPECT_EQ(state(false), posted);
    ASSERT_TRUE(replay());
    EXPECT_EQ(state(false), posted);
}

// A sales return gives its goods back at the cost its sale goes out at in the same replay, also where the replay
// order reaches the return first: on the sale's day (C sorts before S) or dated before the sale. What takes from
// such a return's layers that day (a write-off, a transfer) still finds them. After a receipt's price changes
// the return follows the sale, whichever way the replay goes, and a second replay changes nothing.
TEST_P(Replay, AReturnReachedBeforeItsSaleTakesTheCostTheSaleGoesOutAtInTheSameReplay)
{
    addReceipt(header(QStringLiteral("B1"), 2), {inLine(QStringLiteral("P1"), 10, 1.5)});
    addSale(header(QStringLiteral("S1"), 5), {replayLine(QStringLiteral("P1"), QStringLiteral("B1"), 4)});
    for (const auto& [number, day] : {std::pair{"C1", 5}, std::pair{"C0", 4}}) {
        DocHeader c = header(QLatin1String(number), day);
        c.fakturJual = QStringLiteral("S1");
        addSalesReturn(c, {inLine(QStringLiteral("P1"), 1, 0)});
    }
    // the same day: C1's goods written off, C0's moved to another warehouse
    addStockDocument(QStringLiteral("A"), header(QStringLiteral("A1"), 5), {replayLine(QStringLiteral("P1"), QStringLiteral("C1"), -1)});
    DocLine moved = replayLine(QStringLiteral("P1"), QStringLiteral("C0"), 1);
    moved.wareHouseId2 = QStringLiteral("W2");
    addStockDocument(QStringLiteral("M"), header(QStringLiteral("M1"), 5), {moved});
    ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();

    const auto cost = [&](const char* sql) { return cnn().scalar(QLatin1String(sql)).toDouble(); };
    const struct {
        costing::ReplayWay way;
        int part;
    } ways[] = {{costing::ReplayWay::InMemory, 2000}, {costing::ReplayWay::InMemory, 1}, {costing::ReplayWay::DocumentByDocument, 2000}};
    QStringList results;
    for (const auto& [way, part] : ways) {
        SCOPED_TRACE(part);
        costing::setReplayWay(way);
        costing::setReplayPartSize(part);
        for (const double price : {2.5, 1.75}) {
            SCOPED_TRACE(price);
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set Harga = ? where NoFaktur = 'B1'"), {price}));
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(costing::lastReplayWay(), way);
            EXPECT_DOUBLE_EQ(cost("select HPP from Inv_Penjualan_Detail_Part where NoFaktur = 'S1'"), 4 * price);
            EXPECT_DOUBLE_EQ(cost("select HPP from Inv_Penjualan_Detail_Part where NoFaktur = 'C1'"), price);
            EXPECT_DOUBLE_EQ(cost("select HPP from Inv_Penjualan_Detail_Part where NoFaktur = 'C0'"), price);
            EXPECT_DOUBLE_EQ(cost("select Harga from Inv_FIFO where NoFaktur = 'C0'"), price);
            EXPECT_DOUBLE_EQ(cost("select abs(Jumlah) from Inv_Adjust_Detail where NoFaktur = 'A1'"), price);
            EXPECT_DOUBLE_EQ(cost("select Total from Inv_FIFO where NoFaktur = 'M1'"), price);
            // the statement way numbers the month's layers anew: their contents are compared
            const QString once = state(false);
            ASSERT_TRUE(replay());
            EXPECT_EQ(state(false), once);
        }
        results << layersAndCosts();
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);

    // a failure of any statement, the reads that place the returns and what takes from them included, leaves
    // everything as it was
    costing::setReplayWay(costing::ReplayWay::InMemory);
    costing::setReplayPartSize(2000);
    ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set Harga = 3 where NoFaktur = 'B1'")));
    EXPECT_GT(failEachStatement(200), 10);
    EXPECT_DOUBLE_EQ(cost("select HPP from Inv_Penjualan_Detail_Part where NoFaktur = 'C0'"), 3);
}

// Random months whose returns fall on their sale's day, the day after or days before it: posting the documents
// in the replay order, each return right after its sale (it can be posted only once its sale is), leaves what
// the replay leaves in every way; after back-dated receipt prices each return carries its sale's cost as the
// replay worked it out, and a second replay changes nothing.
TEST_P(Replay, ReturnsOnOrBeforeTheirSalesDayReplayAsPostedAfterTheirSales)
{
    for (const quint32 seed : {7u, 2024u, 31337u, 99u}) {
        SCOPED_TRACE(seed);
        for (const char* table : {"Inv_FIFO", "Inv_Pembelian_Detail", "Inv_Pembelian", "Inv_Penjualan_Detail_Part",
                                  "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail", "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        QVector<MonthDocument> docs;
        randomMonth(seed, true, &docs);
        std::stable_sort(docs.begin(), docs.end(), [](const MonthDocument& x, const MonthDocument& y) {
            if (x.date != y.date)
                return x.date < y.date;
            if (x.letter != y.letter)
                return x.letter < y.letter;
            return x.number.compare(y.number, Qt::CaseInsensitive) < 0;
        });
        QVector<MonthDocument> posting, waiting;
        QSet<QString> postedSales;
        int early = 0;
        for (const MonthDocument& d : docs) {
            if (d.letter == QLatin1String("C") && !postedSales.contains(d.sale)) {
                waiting << d;
                ++early;
                continue;
            }
            posting << d;
            if (d.letter != QLatin1String("S"))
                continue;
            postedSales.insert(d.number);
            for (int i = 0; i < waiting.size();)
                if (waiting[i].sale == d.number)
                    posting << waiting.takeAt(i);
                else
                    ++i;
        }
        ASSERT_TRUE(waiting.isEmpty());
        ASSERT_GT(early, 0) << "no return comes before its sale in the replay order";
        for (const MonthDocument& d : posting) {
            db::TransactionGuard tx(cnn());
            sFIFOErrStock.clear();
            ASSERT_TRUE((*CostReplayRegistry::instance().entry(d.letter))(d.number)) << d.letter.toStdString() << " "
                                                                                      << d.number.toStdString();
            ASSERT_TRUE(tx.commit());
        }
        const QString posted = state(false);
        const struct {
            costing::ReplayWay way;
            int part;
        } ways[] = {{costing::ReplayWay::InMemory, 2000}, {costing::ReplayWay::InMemory, 1}, {costing::ReplayWay::InMemory, 3},
                    {costing::ReplayWay::DocumentByDocument, 2000}};
        for (const auto& [way, part] : ways) {
            SCOPED_TRACE(part);
            costing::setReplayWay(way);
            costing::setReplayPartSize(part);
            // every line cost the replay writes starts from a value it never writes
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = -7")));
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Jumlah = -7 where Qty < 0 or Tipe = 'M'")));
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(costing::lastReplayWay(), way);
            EXPECT_EQ(state(false), posted);
        }
        // back-dated prices of the month's first receipts
        ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set Harga = Harga + 0.5 where Tipe = 'B'"
                                                 " and NoFaktur in ('B1', 'B2', 'B3')")));
        for (const auto& [way, part] : ways) {
            SCOPED_TRACE(part);
            costing::setReplayWay(way);
            costing::setReplayPartSize(part);
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            auto rs = cnn().query(QStringLiteral(
                "select r.NoFaktur, r.Qty, r.HPP, (select sum(s.HPP) from Inv_Penjualan_Detail_Part s where s.Tipe = 'S'"
                " and s.NoFaktur = r.FakturJual and s.StockId = r.StockId and s.BatchNo = r.BatchNo) as SoldHpp,"
                " (select sum(s.Qty) from Inv_Penjualan_Detail_Part s where s.Tipe = 'S' and s.NoFaktur = r.FakturJual"
                " and s.StockId = r.StockId and s.BatchNo = r.BatchNo) as SoldQty from Inv_Penjualan_Detail_Part r"
                " where r.Tipe = 'R'"));
            ASSERT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
            int returns = 0;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++returns)
                EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("HPP")),
                                 clsSystem::XRound(rs->number(QStringLiteral("Qty")) * rs->number(QStringLiteral("SoldHpp"))
                                                       / rs->number(QStringLiteral("SoldQty")),
                                                   2))
                    << rs->text(QStringLiteral("NoFaktur")).toStdString();
            EXPECT_GT(returns, 1);
            const QString once = state(false);
            ASSERT_TRUE(replay());
            EXPECT_EQ(state(false), once);
        }
    }
}

// The replay holds the month's layers in memory and writes in bulk; posting and the replay of members without
// a month form go statement by statement. Both ways must leave the same layers, in the same order, and the
// same replayLine costs, from the same starting point.
TEST_P(Replay, InMemoryAndDocumentByDocumentGiveTheSameLayersAndLineCosts)
{
    const std::function<void()> months[] = {[this] { month(); }, [this] { randomMonth(7); }, [this] { randomMonth(2024); },
                                            [this] { randomMonth(31337); }};
    for (size_t m = 0; m < std::size(months); ++m) {
        SCOPED_TRACE(m);
        for (const char* table : {"Inv_FIFO", "Inv_Pembelian_Detail", "Inv_Pembelian", "Inv_Penjualan_Detail_Part",
                                  "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail", "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        months[m]();
        QString seen[2];
        for (const auto way : {costing::ReplayWay::DocumentByDocument, costing::ReplayWay::InMemory}) {
            // every replayLine cost the replay writes starts from a value it never writes
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set HPP = -7 where Tipe = 'R'")));
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = -7")));
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Harga = -7, Jumlah = -7 where Qty < 0 or Tipe = 'M'")));
            costing::setReplayWay(way);
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(costing::lastReplayWay(), way);
            seen[way == costing::ReplayWay::InMemory] = layersAndCosts();
        }
        EXPECT_EQ(seen[1], seen[0]);
        // the months have something to compare: layers issued from, replayLine costs written
        EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO where OutQty > 0")).toInt(), 3);
        EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_Adjust_Detail where Jumlah <> 0")).toInt(), 0);
    }
}

// A line may type the codes of the batch it takes from in other letters than the layers hold them (product
// 'p1' for 'P1', document, batch number and warehouse alike): both ways of the replay find the same layers as
// the month typed in one case does, and leave the same layers and line costs but for the letters.
TEST_P(Replay, CodesTypedInOtherLettersFindTheSameLayers)
{
    // the layers and line costs in lower case, the lines' numbers left out (each month makes new ones)
    const auto folded = [this] {
        static const QRegularExpression lineNumber(QStringLiteral("^\\d+\\|"), QRegularExpression::MultilineOption);
        return layersAndCosts().toLower().remove(lineNumber);
    };
    for (const quint32 seed : {7u, 2024u}) {
        SCOPED_TRACE(seed);
        QStringList seen;
        for (const bool otherLetters : {false, true}) {
            for (const char* table : {"Inv_FIFO", "Inv_Pembelian_Detail", "Inv_Pembelian", "Inv_Penjualan_Detail_Part",
                                      "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail", "Inv_Adjust"})
                ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
            randomMonth(seed, false, nullptr, otherLetters);
            if (otherLetters) {
                // the month has lines whose codes differ from their layers' in letters only (substr gives a plain
                // text, compared case-sensitively on both backends)
                const QString lower = QStringLiteral(
                    "select count(*) from %1 where substr(StockId, 1, 1) = 'p' or substr(BatchFaktur, 1, 1) = 'o'"
                    " or substr(WareHouseId, 1, 1) = 'w'");
                const int typed = cnn().scalar(lower.arg(QLatin1String("Inv_Penjualan_Detail_Part"))).toInt()
                                  + cnn().scalar(lower.arg(QLatin1String("Inv_Adjust_Detail"))).toInt();
                EXPECT_GT(typed, 3);
            }
            for (const auto way : {costing::ReplayWay::DocumentByDocument, costing::ReplayWay::InMemory}) {
                ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set HPP = -7 where Tipe = 'R'")));
                ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = -7")));
                ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Harga = -7, Jumlah = -7 where Qty < 0 or Tipe = 'M'")));
                costing::setReplayWay(way);
                ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
                seen << folded();
                EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO where OutQty > 0")).toInt(), 3);
            }
        }
        for (int k = 1; k < seen.size(); ++k)
            EXPECT_EQ(seen[k], seen[0]) << k;
    }
}

// The in-memory way writes a line cost or a layer only where the stored value differs from its result; whatever
// the rows hold before, they end as a replay from scratch leaves them.
TEST_P(Replay, WritesWhatDiffersFromTheStoredValuesAndLeavesTheSameResult)
{
    month();
    ASSERT_TRUE(replay());
    const QString expected = layersAndCosts();
    const struct {
        const char* name;
        const char* change;  // what the rows hold before the replay; nullptr: every row holds its result
    } cases[] = {
        {"unchanged", nullptr},
        {"a cost that was never written", "update Inv_Adjust_Detail set Jumlah = null where Qty < 0 or Tipe = 'M'"},
        {"off in the last decimal kept", "update Inv_Penjualan_Detail_Part set HPP = HPP + 0.0001"},
        {"one column of two off", "update Inv_Adjust_Detail set Harga = Harga - 0.0001 where Qty < 0"},
        {"a purchase return's cost", "update Inv_Pembelian_Detail set HPP = HPP + 0.01 where Tipe = 'R'"},
        {"a layer's out value", "update Inv_FIFO set OutBal = OutBal + 0.0001 where OutQty > 0"},
        {"a carried layer's out quantity", "update Inv_FIFO set OutQty = OutQty - 0.0001 where OutQty > 0 and InitQty <> 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change) {
            ASSERT_TRUE(cnn().execute(QLatin1String(c.change))) << cnn().errorText().toStdString();
            ASSERT_NE(layersAndCosts(), expected);
        }
        ASSERT_TRUE(replay());
        EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::InMemory);
        EXPECT_EQ(layersAndCosts(), expected);
    }
}

// A month's layer that the replay makes again with the same values stays as it is stored; one that comes out
// otherwise is written. On random months, after changes of back-dated lines, the layers and costs equal those
// of a replay that deletes the month's layers and inserts every one again; an unchanged month writes nothing.
TEST_P(Replay, WritesOnlyTheMonthLayersThatComeOutOtherwise)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    // every row inserted, updated or deleted in the tables the replay writes, counted by the database itself
    const QStringList written{QStringLiteral("Inv_FIFO"), QStringLiteral("Inv_FIFO_Close"), QStringLiteral("Inv_Pembelian_Detail"),
                              QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("Inv_Adjust_Detail")};
    ASSERT_TRUE(cnn().execute(QStringLiteral("create table test_writes (TableName varchar(40))")));
    if (pg) {
        ASSERT_TRUE(cnn().execute(QStringLiteral("create function test_count_write() returns trigger language plpgsql as"
                                                 " 'begin insert into test_writes values (TG_TABLE_NAME); return null; end'")))
            << cnn().errorText().toStdString();
    }
    for (const QString& t : written) {
        if (pg) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("create trigger test_w_%1 after insert or update or delete on %1 for each row"
                                                     " execute function test_count_write()").arg(t)))
                << cnn().errorText().toStdString();
            continue;
        }
        for (const char* op : {"insert", "update", "delete"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("create trigger test_w_%1_%2 after %2 on %1 begin"
                                                     " insert into test_writes values ('%1'); end")
                                          .arg(t, QLatin1String(op))))
                << cnn().errorText().toStdString();
    }
    const auto writes = [&] {
        const int n = cnn().scalar(QStringLiteral("select count(*) from test_writes")).toInt();
        EXPECT_TRUE(cnn().execute(QStringLiteral("delete from test_writes")));
        return n;
    };
    // The layers in an order of their contents, SeqNo numbers left out: only the order of the rows of one batch
    // and date is theirs; and the line costs.
    const auto contents = [&] {
        QStringList rows;
        for (const QString& sql : {QStringLiteral("select NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty, InitBal,"
                                                 " InQty, Harga, Total, OutQty, OutBal from Inv_FIFO"
                                                 " order by NoFaktur, StockId, BatchNo, WareHouseId, Tanggal, SeqNo"),
                                  QStringLiteral("select Seq_No, HPP from Inv_Pembelian_Detail order by Seq_No"),
                                  QStringLiteral("select Seq_No, HPP from Inv_Penjualan_Detail_Part order by Seq_No"),
                                  QStringLiteral("select Seq_No, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No")}) {
            auto rs = cnn().query(sql);
            EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList cells;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    cells << rs->value(c).toString();
                rows << cells.join(QLatin1Char('|'));
            }
            rows << QString();
        }
        return rows.join(QLatin1Char('\n'));
    };
    const struct {
        const char* name;
        const char* change;  // of back-dated lines: the month's first receipt
    } changes[] = {
        {"a quantity: the layer's amounts", "update Inv_Pembelian_Detail set Qty = Qty + 1 where Tipe = 'B' and NoFaktur = 'B1'"},
        {"a price: the layers' values and what was issued from them",
         "update Inv_Pembelian_Detail set Harga = Harga + 0.5 where Tipe = 'B' and NoFaktur = 'B1'"},
        {"an expiry: the document's layers themselves",
         "update Inv_Pembelian_Detail set ExpDate = '2026-01-01' where Tipe = 'B' and NoFaktur = 'B1'"},
        {"a new receipt: one layer more", nullptr},
    };
    for (const quint32 seed : {7u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        for (const char* table : {"Inv_FIFO", "Inv_Pembelian_Detail", "Inv_Pembelian", "Inv_Penjualan_Detail_Part",
                                  "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail", "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        randomMonth(seed);
        ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        writes();
        const QString stored = state(true);
        ASSERT_TRUE(replay());
        EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::InMemory);
        EXPECT_EQ(writes(), 0) << "an unchanged month was written";
        EXPECT_EQ(state(true), stored);
        for (const auto& c : changes) {
            SCOPED_TRACE(c.name);
            if (c.change)
                ASSERT_TRUE(cnn().execute(QLatin1String(c.change))) << cnn().errorText().toStdString();
            else
                addReceipt(header(QStringLiteral("B0"), 1), {inLine(QStringLiteral("P1"), 3, 1.5)});
            const QString before = contents();
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            const QString kept = contents();
            EXPECT_NE(kept, before);
            const int keptWrites = writes();
            // the same month with every layer of it deleted and inserted again
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO where InitQty = 0")));
            ASSERT_TRUE(replay());
            EXPECT_EQ(contents(), kept);
            // less was written than a replay that inserts every layer of the month again
            EXPECT_LT(keptWrites, writes());
            ASSERT_TRUE(replay());
            EXPECT_EQ(writes(), 0);
        }
    }
}

// A month replayed before and left alone is found unchanged and not costed again. Whatever changes what the
// replay reads or leaves makes the next replay cost the month, with the layers and line costs of a first replay
// (one without the kept digests, from line costs it never writes and no layer of the month), after which the
// month is found unchanged again.
TEST_P(Replay, AMonthLeftAloneIsNotCostedAgainAndAnyChangeCostsIt)
{
    const struct {
        const char* name;
        std::function<void()> change;  // nullptr: the month left alone
    } cases[] = {
        {"nothing", nullptr},
        {"a posted line's quantity",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set Qty = 2 where NoFaktur = 'S3'"))); }},
        {"a line's batch",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set BatchFaktur = 'O1' where NoFaktur = 'S3'"))); }},
        // the same codes to every comparison of the program, another text to whoever reads the line
        {"a line's warehouse in other letters",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set WareHouseId = 'w1' where NoFaktur = 'S3'"))); }},
        {"an unposting",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian set Posted = 0 where NoFaktur = 'R1'"))); }},
        {"a new document",
         [&] { addSale(header(QStringLiteral("S4"), 10), {replayLine(QStringLiteral("P2"), QStringLiteral("B1"), 1)}); }},
        {"a carried layer as the month before's replay leaves it",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_FIFO set InitBal = 33.33 where NoFaktur = 'O1'"))); }},
        // found by its cancel date alone: the sale itself lies before the close
        {"a sale of the month before cancelled in the month",
         [&] {
             DocHeader s0 = header(QStringLiteral("S0"), 1);
             s0.date = QDate(2024, 1, 20);
             s0.cancelDate = QDate(2024, 2, 8);
             addSale(s0, {replayLine(QStringLiteral("P1"), QStringLiteral("O1"), 1)});
         }},
        {"a deleted document",
         [&] {
             ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_Adjust_Detail where NoFaktur = 'G1'")));
             ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_Adjust where NoFaktur = 'G1'")));
         }},
        {"a line cost written over",
         [&] { ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = HPP + 1 where NoFaktur = 'S2'"))); }},
    };
    const QString order = QStringLiteral("NoFaktur, StockId, BatchNo, WareHouseId, Tanggal, ExpDate, SeqNo");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Inv_FIFO", "Inv_FIFO_Replay", "Inv_Pembelian_Detail", "Inv_Pembelian", "Inv_Penjualan_Detail_Part",
                                  "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail", "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        month();
        ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(costing::lastReplayFoundUnchanged());
        if (c.change)
            c.change();
        const QString before = state(true);
        ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(costing::lastReplayFoundUnchanged(), !c.change);
        if (!c.change) {
            EXPECT_EQ(state(true), before);
            const auto phases = costing::lastReplayPhases();
            EXPECT_TRUE(std::none_of(phases.begin(), phases.end(),
                                     [](const costing::ReplayPhase& p) { return p.name == QLatin1String("documents costed"); }));
            continue;
        }
        const QString costed = layersAndCosts(order);
        // a first replay of the changed month
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO_Replay")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO where InitQty = 0")));
        ASSERT_TRUE(replay());
        EXPECT_FALSE(costing::lastReplayFoundUnchanged());
        EXPECT_EQ(costed, layersAndCosts(order));
        // and left alone after it
        const QString after = state(true);
        ASSERT_TRUE(replay());
        EXPECT_TRUE(costing::lastReplayFoundUnchanged());
        EXPECT_EQ(state(true), after);
    }
}

// The replay to a period end keeps its snapshot of the carried layers even when it finds the month unchanged; a
// replay of another range, or after the close's replay, costs.
TEST_P(Replay, TheRangeAndTheClosesReplayAreNotLeftAlone)
{
    month();
    ASSERT_TRUE(replay());
    ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240229"), false));
    EXPECT_FALSE(costing::lastReplayFoundUnchanged());
    ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO_Close")));
    ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240229"), false));
    EXPECT_TRUE(costing::lastReplayFoundUnchanged());
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO_Close where Periode = '202401'")).toInt(), 1);
    ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240207"), false));
    EXPECT_FALSE(costing::lastReplayFoundUnchanged());
    ASSERT_TRUE(costing::RecalcFIFOForClose(QStringLiteral("20240229")));
    EXPECT_FALSE(costing::lastReplayFoundUnchanged());
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO_Replay")).toInt(), 0);
}

// The in-memory way costs the range in parts of whole days, writing each part's line costs before the next part
// reads its lines. Parts of one day each (a sale and its return or cancellation then fall into different parts,
// the later one reading the cost the earlier part wrote) and of a few days give the layers and line costs of one
// part, for the operator's replay and for the close's, which writes the layers rolled forward.
TEST_P(Replay, PartsOfTheRangeGiveTheLayersAndLineCostsOfOnePart)
{
    const std::function<void()> months[] = {[this] { month(); }, [this] { randomMonth(7); }, [this] { randomMonth(2024); },
                                            [this] { randomMonth(31337); }};
    for (size_t m = 0; m < std::size(months); ++m) {
        SCOPED_TRACE(m);
        for (const char* table : {"Inv_FIFO", "Inv_FIFO_Close", "Inv_Pembelian_Detail", "Inv_Pembelian",
                                  "Inv_Penjualan_Detail_Part", "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail",
                                  "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        months[m]();
        QStringList seen[2];
        for (const int part : {100000, 1, 3}) {
            SCOPED_TRACE(part);
            costing::setReplayPartSize(part);
            // every line cost the replay writes starts from a value it never writes
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set HPP = -7 where Tipe = 'R'")));
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = -7")));
            ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Harga = -7, Jumlah = -7 where Qty < 0 or Tipe = 'M'")));
            ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::InMemory);
            seen[0] << layersAndCosts();
            {
                db::TransactionGuard tx(cnn());
                ASSERT_TRUE(costing::RecalcFIFOForClose(QStringLiteral("20240229")))
                    << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
                seen[1] << layersAndCosts() + state(true).section(QStringLiteral("Inv_FIFO_Close"), 1);
                tx.rollback();
            }
        }
        for (const QStringList& results : seen) {
            EXPECT_EQ(results[1], results[0]);
            EXPECT_EQ(results[2], results[0]);
        }
        // the months have something to compare: layers issued from, line costs written
        EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO where OutQty > 0")).toInt(), 3);
        EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_Adjust_Detail where Jumlah <> 0")).toInt(), 0);

        // The month's stored layers are matched with what the replay makes as they are read at the write, whatever
        // they hold: the replay in parts then leaves the layers and costs of one part from scratch, and the close
        // (its replay, the roll-forward, and the sum the closing journal books) what the statement way leaves, which
        // rolls forward by CloseStock alone. The layers in batch order: only the order of a batch's rows is theirs.
        const QString batchOrder = QStringLiteral("NoFaktur, StockId, BatchNo, WareHouseId, Tanggal, SeqNo");
        const auto resetCosts = [&] {
            EXPECT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set HPP = -7 where Tipe = 'R'")));
            EXPECT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = -7")));
            EXPECT_TRUE(
                cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Harga = -7, Jumlah = -7 where Qty < 0 or Tipe = 'M'")));
        };
        const auto close = [&](const char* change) {
            db::TransactionGuard tx(cnn());
            if (change) {
                EXPECT_TRUE(cnn().execute(QLatin1String(change))) << cnn().errorText().toStdString();
            }
            EXPECT_TRUE(costing::RecalcFIFOForClose(QStringLiteral("20240229")))
                << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            const QString booked = QString::number(
                cnn().scalar(QStringLiteral("select coalesce(sum(coalesce(InitBal, 0) + coalesce(Total, 0) - coalesce(OutBal, 0)), 0)"
                                            " from Inv_FIFO where Tanggal <= ?"),
                             {QDate(2024, 2, 29)})
                    .toDouble(),
                'f', 4);
            costing::CloseStock(QDate(2024, 2, 29));
            const QString closed = QStringLiteral("booked ") + booked + QLatin1Char('\n') + layersAndCosts(batchOrder)
                                   + state(true).section(QStringLiteral("Inv_FIFO_Close"), 1);
            tx.rollback();
            return closed;
        };
        costing::setReplayPartSize(100000);
        resetCosts();
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO where InitQty = 0")));
        ASSERT_TRUE(replay());
        const QString expected = layersAndCosts(batchOrder);
        costing::setReplayWay(costing::ReplayWay::DocumentByDocument);
        const QString expectedClose = close(nullptr);
        costing::setReplayWay(costing::ReplayWay::InMemory);
        const struct {
            const char* name;
            const char* change;  // of the month's stored layers; nullptr: as the last replay left them
        } stored[] = {
            {"none", "delete from Inv_FIFO where InitQty = 0"},
            {"as the last replay left them", nullptr},
            {"amounts off", "update Inv_FIFO set InQty = InQty + 1, OutBal = OutBal + 0.01 where InitQty = 0 and SeqNo % 3 = 0"},
            {"a key off", "update Inv_FIFO set ExpDate = '2030-01-01' where InitQty = 0 and SeqNo % 5 = 1"},
            {"a row fewer", "delete from Inv_FIFO where InitQty = 0 and SeqNo % 4 = 2"},
            {"a row more", "insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty,"
                           " InQty, Harga, Total) select PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, 0, 1, 1,"
                           " 1 from Inv_FIFO where InitQty = 0 and SeqNo % 4 = 1"},
            {"a number the month no longer has", "update Inv_FIFO set NoFaktur = 'Z' || NoFaktur where InitQty = 0 and SeqNo % 6 = 0"},
        };
        for (const int part : {100000, 1, 3}) {
            SCOPED_TRACE(part);
            costing::setReplayPartSize(part);
            for (const auto& c : stored) {
                SCOPED_TRACE(c.name);
                EXPECT_EQ(close(c.change), expectedClose);
                if (c.change) {
                    ASSERT_TRUE(cnn().execute(QLatin1String(c.change))) << cnn().errorText().toStdString();
                }
                resetCosts();
                ASSERT_TRUE(replay()) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::InMemory);
                EXPECT_EQ(layersAndCosts(batchOrder), expected);
            }
        }
        // a layer of the month drawn whole: the close leaves it with neither quantity nor value
        EXPECT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO where InitQty = 0 and OutQty > 0"
                                              " and InQty = OutQty")).toInt(), 0);
    }
}

// The close after the operator's replay to the month's end finds the month as that replay left it and rolls the
// layers forward as they stand instead of costing the month again; it writes what a close that costs the month
// writes: layers, snapshot, line costs, the closing journals, the digests of the month after it, the close row.
TEST_P(Replay, ACloseOverTheMonthAsTheReplayLeftItWritesWhatACloseThatCostsItWrites)
{
    LinkAccounts::clear();
    struct Accounts {
        ~Accounts() { LinkAccounts::clear(); }
    } accounts;
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1140");
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ILR"))] = QStringLiteral("5900");
    bIsProduction = false;
    const std::function<void()> months[] = {[this] { month(); }, [this] { randomMonth(7); }, [this] { randomMonth(2024); },
                                            [this] { randomMonth(31337); }, [this] { randomMonth(99); }};
    const auto rows = [&](const QString& sql) {
        QStringList out{sql};
        auto rs = cnn().query(sql, {sPTID, sLOID});
        EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c)
                cells << rs->value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    };
    const auto closed = [&] {
        return layersAndCosts(QStringLiteral("SeqNo")) + QLatin1Char('\n')
               + rows(QStringLiteral("select Periode, SeqNo, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InQty,"
                                     " Harga, Total, InitQty, InitBal, OutQty, OutBal from Inv_FIFO_Close where PTID = ? and LOID = ?"
                                     " order by Periode, SeqNo"))
               + rows(QStringLiteral("select h.GLNOTA, h.GLTGL, h.GLKET, h.GLTRANS, l.GLNOACC, l.GLDEBET, l.GLKREDIT, l.GLKET"
                                     " from v_GLNOTA h join v_GLJURNAL l on l.PTID = h.PTID and l.LOID = h.LOID"
                                     " and l.GLNOTA = h.GLNOTA where h.PTID = ? and h.LOID = ? order by h.GLNOTA, l.SeqNo"))
               + rows(QStringLiteral("select Documents, Results from Inv_FIFO_Replay where PTID = ? and LOID = ?"))
               + rows(QStringLiteral("select CloseDate, Last_CloseDate from Inv_Close_Periode where PTID = ? and LOID = ?"));
    };
    for (size_t m = 0; m < std::size(months); ++m) {
        SCOPED_TRACE(m);
        for (const char* table : {"Inv_FIFO", "Inv_FIFO_Close", "Inv_FIFO_Replay", "Inv_Pembelian_Detail", "Inv_Pembelian",
                                  "Inv_Penjualan_Detail_Part", "Inv_Penjualan_Detail", "Inv_Penjualan", "Inv_Adjust_Detail",
                                  "Inv_Adjust"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table))));
        months[m]();
        ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240229"), false)) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
        // a month whose sales drew on layers, with a layer drawn whole
        ASSERT_GT(cnn().scalar(QStringLiteral("select count(*) from Inv_FIFO where OutQty > 0")).toInt(), 3);
        QString seen[2];
        for (const bool costs : {false, true}) {
            SCOPED_TRACE(costs ? "the digests forgotten: the close costs the month" : "as the replay left it");
            db::TransactionGuard tx(cnn());
            if (costs) {
                ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO_Replay")));
            }
            // the snapshot of the month is the close's to write (the operator's replay may have kept none)
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO_Close")));
            ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402"))) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
            bool foundUnchanged = false;
            for (const costing::ReplayPhase& p : costing::lastClosePhases())
                foundUnchanged = foundUnchanged || p.name.trimmed() == QLatin1String("month found unchanged");
            EXPECT_EQ(foundUnchanged, !costs);
            seen[costs] = closed();
            tx.rollback();
            dCloseDate = QDate(2024, 1, 31);
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_TRUE(seen[0].contains(QLatin1String("Jurnal Penutup"))) << seen[0].toStdString();
    }
}

TEST_P(Replay, TakesTheStatementWayWhenALetterHasNoMonthForm)
{
    month();
    ASSERT_TRUE(replay());
    EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::InMemory);
    const QString inMemory = state(false);
    // a library registers its own member for a letter: the fixture's month form of it must not cost that letter
    const auto sale = *CostReplayRegistry::instance().entry(QStringLiteral("S"));
    CostReplayRegistry::instance().add(QStringLiteral("S"), sale);
    EXPECT_FALSE(CostReplayRegistry::instance().hasMonthForm(QStringLiteral("S")));
    ASSERT_TRUE(replay());
    EXPECT_EQ(costing::lastReplayWay(), costing::ReplayWay::DocumentByDocument);
    EXPECT_EQ(state(false), inMemory);
}

TEST_P(Replay, ShortDocumentsLeaveTheDatabaseAsItWasAndAreAllListed)
{
    month();
    ASSERT_TRUE(replay());
    // two documents that cannot be served: a sale before its batch came in, an adjustment beyond the batch
    addSale(header(QStringLiteral("S0"), 1), {replayLine(QStringLiteral("P2"), QStringLiteral("B1"), 1)});
    addStockDocument(QStringLiteral("A"), header(QStringLiteral("A9"), 20), {replayLine(QStringLiteral("P5"), QStringLiteral("G1"), -50)});
    const QString before = state(true);
    for (const auto way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        SCOPED_TRACE(way == costing::ReplayWay::InMemory ? "in memory" : "document by document");
        costing::setReplayWay(way);
        QString caption;
        QStringList listed;
        onNextModal([&](QWidget* w) {
            caption = w->windowTitle();
            for (int i = 0; i < WindowDriver(w).get<QListWidget>(QStringLiteral("List1"))->count(); ++i)
                listed << WindowDriver(w).get<QListWidget>(QStringLiteral("List1"))->item(i)->text();
            w->close();
        });
        EXPECT_FALSE(replay(true));
        EXPECT_EQ(costing::lastReplayWay(), way);
        EXPECT_EQ(caption, QStringLiteral("List Error - Recalculate Stock "));
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Stock : P2 / Document No : S0"), QStringLiteral("Stock : P5 / Document No : A9")}));
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{QStringLiteral("FIFO Stock bermasalah tolong dicek ulang di laporan kartu stock \n\n atau adanya"
                                             " pemilihan Batch Faktur yang lebih besar dari tanggal transaksi...!!!")});
        EXPECT_EQ(state(true), before);
    }
}

TEST_P(Replay, ALetterWithoutAMemberFailsNamingIt)
{
    month();
    CostReplayRegistry::instance().remove(QStringLiteral("M"));
    CostReplayRegistry::instance().remove(QStringLiteral("G"));
    const QString before = state(true);
    EXPECT_FALSE(replay(true));
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Rekalkulasi FIFO dibatalkan: tidak ada proses FIFO untuk jenis dokumen G, M...!!!")});
    EXPECT_EQ(state(true), before);
}

TEST_P(Replay, AFailureAtAnyStatementRollsEverythingBack)
{
    month();
    ASSERT_TRUE(replay());
    for (const auto way : {costing::ReplayWay::InMemory, costing::ReplayWay::DocumentByDocument}) {
        SCOPED_TRACE(way == costing::ReplayWay::InMemory ? "in memory" : "document by document");
        costing::setReplayWay(way);
        // back-dated changes, so that the replay deletes, inserts and updates layers of the month: a receipt's
        // price, an output's expiry (its layer's key) and a new receipt
        ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Pembelian_Detail set Harga = Harga + 0.25 where NoFaktur = 'B1'")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set ExpDate = ? where NoFaktur = 'G1'"),
                                  {QDate(2026, way == costing::ReplayWay::InMemory ? 3 : 4, 1)}));
        addReceipt(header(way == costing::ReplayWay::InMemory ? QStringLiteral("B8") : QStringLiteral("B9"), 1),
                   {inLine(QStringLiteral("P6"), 2, 1.5)});
        const int statements = failEachStatement(400);
        EXPECT_EQ(costing::lastReplayWay(), way);
        // the last statements of the in-memory way are its bulk writes: failing them was tried
        EXPECT_GT(statements, 10);
    }
}

TEST_P(Replay, TheProgressWindowStepsOncePerDocumentRow)
{
    const auto docs = month();
    // a member that notes where the progress bar stands when it is called
    QList<int> values;
    int maximum = 0;
    const auto receipts = *CostReplayRegistry::instance().entry(QStringLiteral("S"));
    CostReplayRegistry::instance().add(QStringLiteral("S"), [&](const QString& number) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmProcess*>(w); p && p->isVisible()) {
                values << p->value();
                maximum = p->maximum();
            }
        return receipts(number);
    });
    ASSERT_TRUE(replay());
    EXPECT_EQ(maximum, int(docs.size()));
    // the sales are rows 2, 3 and 13 of the replay order
    EXPECT_EQ(values, (QList<int>{2, 3, 13}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmProcess*>(w)) << "the progress window outlives the replay";
}

ERP_DB_TEST_SUITE(Replay);
