// Random receipts, current and back-dated issues and give-backs against the layer invariants, checked after
// every step against a model of the quantities (what FIFO order must take from which layer). Every run goes
// once through the statements and once through the layers held in memory (LayerCache), written at the end of
// each step: both must keep the same model.
#include "DbTest.h"

#include "core/Globals.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/TransactionGuard.h"

#include <QMap>

#include <optional>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using testsupport::DbTest;

namespace {

struct Layer {
    qint64 seqNo = 0;
    QString stockId, batchDoc, batchNo, wh;
    QDate date;
    double harga = 0, capacity = 0, valueIn = 0, outQty = 0, outBal = 0;
};

struct Batch {
    QString stockId, doc, batchNo, wh;
    QDate date;
    bool oneDate = true;  // every row of the batch has the same date
};

struct Issue {
    int batch = 0;
    double qty = 0;
};

class EngineProperty : public DbTest {
protected:
    QMap<qint64, Layer> readLayers()
    {
        QMap<qint64, Layer> layers;
        auto rs = cnn().query(QStringLiteral("select SeqNo, StockId, NoFaktur, BatchNo, WareHouseId, Tanggal, Harga, InitQty,"
                                             " InQty, InitBal, Total, OutQty, OutBal from Inv_FIFO"));
        EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            Layer l;
            l.seqNo = rs->value(QStringLiteral("SeqNo")).toLongLong();
            l.stockId = rs->text(QStringLiteral("StockId"));
            l.batchDoc = rs->text(QStringLiteral("NoFaktur"));
            l.batchNo = rs->text(QStringLiteral("BatchNo"));
            l.wh = rs->text(QStringLiteral("WareHouseId"));
            l.date = QDate::fromString(rs->text(QStringLiteral("Tanggal")).left(10), Qt::ISODate);
            l.harga = rs->number(QStringLiteral("Harga"));
            l.capacity = rs->number(QStringLiteral("InitQty")) + rs->number(QStringLiteral("InQty"));
            l.valueIn = rs->number(QStringLiteral("InitBal")) + rs->number(QStringLiteral("Total"));
            l.outQty = rs->number(QStringLiteral("OutQty"));
            l.outBal = rs->number(QStringLiteral("OutBal"));
            layers.insert(l.seqNo, l);
        }
        return layers;
    }

    static double sumOutBal(const QMap<qint64, Layer>& layers)
    {
        double s = 0;
        for (const Layer& l : layers)
            s += l.outBal;
        return s;
    }

    static bool inBatch(const Layer& l, const Batch& b)
    {
        return l.stockId == b.stockId && l.batchDoc == b.doc && l.batchNo == b.batchNo && l.wh == b.wh;
    }

    // The model's issue: oldest (date, SeqNo) first, layers dated on or before the date; false when short.
    static bool modelIssue(QMap<qint64, Layer>& model, const Batch& b, double qty, const QDate& date)
    {
        QList<Layer*> rows;
        for (Layer& l : model)
            if (inBatch(l, b) && l.date <= date && l.capacity - l.outQty > 1e-9)
                rows << &l;
        std::sort(rows.begin(), rows.end(), [](Layer* x, Layer* y) {
            return x->date != y->date ? x->date < y->date : x->seqNo < y->seqNo;
        });
        double left = qty;
        for (Layer* l : rows) {
            const double take = std::min(left, l->capacity - l->outQty);
            l->outQty += take;
            left -= take;
            if (left <= 1e-9)
                return true;
        }
        return left <= 1e-9;
    }

    static void modelGiveBack(QMap<qint64, Layer>& model, const Batch& b, double qty)
    {
        QList<Layer*> rows;
        for (Layer& l : model)
            if (inBatch(l, b) && l.outQty > 1e-9)
                rows << &l;
        std::sort(rows.begin(), rows.end(), [](Layer* x, Layer* y) {
            return x->date != y->date ? x->date > y->date : x->seqNo > y->seqNo;
        });
        double left = qty;
        for (Layer* l : rows) {
            const double back = std::min(left, l->outQty);
            l->outQty -= back;
            left -= back;
            if (left <= 1e-9)
                break;
        }
    }

    void checkInvariants(const QMap<qint64, Layer>& layers, const QMap<qint64, Layer>& model, const QString& step)
    {
        for (const Layer& l : layers) {
            SCOPED_TRACE(QStringLiteral("%1, layer %2 (%3/%4)").arg(step).arg(l.seqNo).arg(l.stockId, l.batchDoc).toStdString());
            EXPECT_GE(l.outQty, -1e-9);
            EXPECT_LE(l.outQty, l.capacity + 1e-9);
            if (std::fabs(l.capacity - l.outQty) < 1e-9) {
                EXPECT_NEAR(l.outBal, l.valueIn, 1e-6) << "an emptied layer keeps value";
            }
            if (l.outQty < 1e-9) {
                EXPECT_NEAR(l.outBal, 0, 1e-6) << "a layer with nothing out has given out value";
            }
            ASSERT_TRUE(model.contains(l.seqNo));
            EXPECT_NEAR(l.outQty, model[l.seqNo].outQty, 1e-6) << "FIFO order";
        }
        EXPECT_EQ(layers.size(), model.size());
    }
};

TEST_P(EngineProperty, RandomReceiptsIssuesAndGiveBacksKeepTheLayersConsistent)
{
    for (const bool cached : {false, true})
    for (quint32 seed : {7u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        SCOPED_TRACE(cached ? "layers held in memory" : "statement by statement");
        // a step's transaction, with the layers held in memory when `cached`; commit writes them first
        struct Step {
            db::TransactionGuard tx;
            std::optional<costing::LayerCache> cache;
            Step(db::Connection& cnn, bool cached) : tx(cnn)
            {
                if (cached)
                    cache.emplace();
            }
            bool commit()
            {
                if (cache)
                    cache->write();
                return tx.commit();
            }
            void rollback() { tx.rollback(); }
        };
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO")));
        QRandomGenerator rng(seed);
        QVector<Batch> batches;
        QVector<Issue> issued;
        const QDate monthStart(2024, 2, 1);
        auto price = [&] { return double(rng.bounded(500, 10000)) / 1000.0; };
        auto qty = [&] { return double(rng.bounded(1, 40)) / 2.0; };

        // carried layers of the last closed month
        for (int i = 0; i < 3; ++i) {
            const Batch b{QStringLiteral("P%1").arg(i % 2), QStringLiteral("OPEN%1").arg(i), QStringLiteral("L%1").arg(i),
                          QStringLiteral("W1"), QDate(2024, 1, 10 + i)};
            const double q = qty();
            const double h = price();
            ASSERT_TRUE(cnn().execute(
                QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                               " InitQty, InitBal, Harga) values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?)"),
                {sPTID, sLOID, b.doc, b.stockId, b.wh, b.date, b.batchNo, q, clsSystem::XRound(q * h + 0.01, 2), h}))
                << cnn().errorText().toStdString();
            batches << b;
        }
        QMap<qint64, Layer> model = readLayers();

        for (int step = 0; step < 120; ++step) {
            const QString label = QStringLiteral("step %1").arg(step);
            const QMap<qint64, Layer> before = readLayers();
            const int kind = batches.size() < 4 ? 0 : int(rng.bounded(10));
            if (kind < 3) {
                // a receipt of one or two lines of a new batch; the lines' expiries may differ (one batch, two rows)
                Batch b{QStringLiteral("P%1").arg(rng.bounded(2)), QStringLiteral("B%1").arg(step),
                        QStringLiteral("X"), QStringLiteral("W%1").arg(1 + rng.bounded(2)),
                        monthStart.addDays(rng.bounded(28))};
                // now and then more rows of an existing batch on another date, so that date order matters
                const bool extend = !batches.isEmpty() && rng.bounded(3) == 0;
                if (extend) {
                    const int bi = int(rng.bounded(int(batches.size())));
                    batches[bi].oneDate = false;
                    b = batches[bi];
                    b.date = monthStart.addDays(rng.bounded(28));
                }
                QVector<costing::LayerLine> lines;
                const int n = 1 + int(rng.bounded(2));
                for (int k = 0; k < n; ++k)
                    lines << costing::LayerLine{b.stockId, b.wh, b.batchNo, QDate(2026, 1 + int(rng.bounded(2)), 1), qty(), price(), 0};
                Step tx(cnn(), cached);
                costing::insertLayers(b.doc, QStringLiteral("B"), b.date, costing::LayerRule::Receipt, lines);
                ASSERT_TRUE(tx.commit());
                if (!extend)
                    batches << b;
                const QMap<qint64, Layer> after = readLayers();
                for (const Layer& l : after)
                    if (!model.contains(l.seqNo))
                        model.insert(l.seqNo, l);
            } else if (kind < 7 || issued.isEmpty()) {
                // an issue dated at the end of the month or back-dated into it; a short one rolls back
                const int bi = int(rng.bounded(int(batches.size())));
                const Batch& b = batches[bi];
                const double q = qty();
                const QDate date = rng.bounded(2) ? QDate(2024, 2, 29) : monthStart.addDays(rng.bounded(28));
                QMap<qint64, Layer> next = model;
                const bool enough = modelIssue(next, b, q, date);
                Step tx(cnn(), cached);
                const double dry = costing::FIFOOut(b.stockId, b.doc, b.batchNo, b.wh, q, false, date);
                const double cost = costing::FIFOOut(b.stockId, b.doc, b.batchNo, b.wh, q, true, date);
                EXPECT_EQ(dry, cost) << label.toStdString() << ": the cost without writing differs";
                EXPECT_EQ(cost >= 0, enough) << label.toStdString();
                if (cost < 0) {
                    tx.rollback();
                } else {
                    ASSERT_TRUE(tx.commit());
                    model = next;
                    issued << Issue{bi, q};
                    // issued cost + value left = value in: the issue's cost is exactly the value it took out
                    EXPECT_NEAR(sumOutBal(readLayers()) - sumOutBal(before), cost, 1e-6) << label.toStdString();
                }
            } else if (kind < 9) {
                // unposting an earlier issue gives its quantity back
                const int ii = int(rng.bounded(int(issued.size())));
                const Issue is = issued.takeAt(ii);
                const Batch& b = batches[is.batch];
                Step tx(cnn(), cached);
                costing::FIFOCancelOut(b.stockId, b.doc, b.batchNo, b.wh, is.qty);
                ASSERT_TRUE(tx.commit());
                modelGiveBack(model, b, is.qty);
            } else {
                // issue and give back at once: the layers are as before (for a batch made on one date: where
                // later rows came in before earlier ones were used up, the give-back, newest first, may return
                // another row's quantity)
                const Batch& b = batches[rng.bounded(int(batches.size()))];
                if (!b.oneDate)
                    continue;
                const double q = qty();
                Step tx(cnn(), cached);
                const double cost = costing::FIFOOut(b.stockId, b.doc, b.batchNo, b.wh, q, true, QDate(2024, 2, 29));
                if (cost < 0) {
                    tx.rollback();
                } else {
                    costing::FIFOCancelOut(b.stockId, b.doc, b.batchNo, b.wh, q);
                    ASSERT_TRUE(tx.commit());
                    const QMap<qint64, Layer> after = readLayers();
                    for (const Layer& l : after) {
                        const Layer& o = before[l.seqNo];
                        EXPECT_NEAR(l.outQty, o.outQty, 1e-9) << label.toStdString();
                        // a layer that the issue emptied after earlier partial issues gets back XRound(Harga x qty)
                        // of the quantity, not its earlier rounded parts: only there may a residue of cents stay
                        const bool emptiedFromPart = o.outQty > 1e-9 && o.outQty < o.capacity - 1e-9
                                                     && std::fabs(o.outBal - l.outBal) > 1e-9;
                        if (!emptiedFromPart)
                            EXPECT_NEAR(l.outBal, o.outBal, 1e-9) << label.toStdString() << " layer " << l.seqNo;
                        else
                            EXPECT_NEAR(l.outBal, o.outBal, 0.01 * (1 + o.outQty)) << label.toStdString();
                    }
                }
            }
            checkInvariants(readLayers(), model, label);
            if (HasFailure())
                return;
        }
    }
}

}  // namespace

ERP_DB_TEST_SUITE(EngineProperty);
