/*
 * Runs one registered costing member per test on a sample document and checks its answer, the rows
 * it writes and its conduct inside a transaction. makeSample writes an opening batch and a
 * document for the letter, and returns a Sample holding the rows and amounts to expect; callMember
 * then finds the member in the registry and runs it on that document's number. The checks work
 * through the globals oCnn and sFIFOErrStock, which SetUp prepares, so a check can run only after
 * SetUp and registerMembers. Each check opens its own TransactionGuard around the call, taking the
 * part of the posting code.
 */
#include "CostReplayContract.h"

#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "core/Globals.h"
#include "costing/CostReplayRegistry.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <cmath>

namespace testsupport {

namespace {

const QDate kLayerDate(2024, 2, 1);
const QDate kDocDate(2024, 2, 10);

// The sample document of a letter, its number, and what its posting writes.
struct Sample {
    QString number;
    bool outgoing = false;
    QString layerDoc;    // incoming: the layers' batch document
    QString layerTipe;   // incoming: their kind
    double layerQty = 0; // incoming: their quantity
    double layerTotal = 0;
    QString costSql;     // outgoing: the line cost written (one value), read with the document's number
    // Signed as the column holds it, so -8 for the negative line of a stock document. It is fixed
    // for a quantity of 4 and does not follow `qty`, so a sample made with 40 has no usable cost.
    double cost = 0;     // outgoing: expected line cost (8 for 4 units at 2)
};

// The opening batch every outgoing sample takes from: P1 in W1, batch document OB1, batch X, 10 at 2.
void openingBatch()
{
    costing::insertLayers(QStringLiteral("OB1"), QStringLiteral("B"), kLayerDate, costing::LayerRule::Receipt,
                          {costing::LayerLine{QStringLiteral("P1"), QStringLiteral("W1"), QStringLiteral("X"), {}, 10, 2, 0}});
}

// Product, warehouse, batch number and batch document repeat those of openingBatch(), so the line
// points at that layer. Stock documents other than the transfer pass a negative qty to take goods
// out; sales, purchase returns and transfers pass a positive one.
DocLine outLine(double qty)
{
    DocLine l;
    l.stockId = QStringLiteral("P1");
    l.wareHouseId = QStringLiteral("W1");
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = QStringLiteral("OB1");
    l.qty = qty;
    return l;
}

// Uses product P2 and batch N, so an incoming line never names the same stock as an outgoing line
// beside it.
DocLine inLine(double qty, double price, double amount)
{
    DocLine l;
    l.stockId = QStringLiteral("P2");
    l.wareHouseId = QStringLiteral("W1");
    l.batchNo = QStringLiteral("N");
    l.expDate = QDate(2026, 1, 1);
    l.qty = qty;
    l.price = price;
    l.amount = amount;
    return l;
}

// Writes the sample document of the letter; `qty` is what an outgoing one takes (4 served, 40 short).
Sample makeSample(const QString& letter, double qty)
{
    openingBatch();
    DocHeader h;
    h.date = kDocDate;
    Sample s;
    const QString adjustCost = QStringLiteral("select Jumlah from Inv_Adjust_Detail where NoFaktur = ? and Qty < 0");
    if (letter == QLatin1String("A") || letter == QLatin1String("G") || letter == QLatin1String("H")) {
        const QString tipe = letter == QLatin1String("H") ? QStringLiteral("R") : letter;
        h.number = letter + QStringLiteral("001");
        // a negative line beside the positive one: the layers come from the positive line only
        addStockDocument(tipe, h, {inLine(3, 1.5, 4.5), outLine(-1)});
        s = Sample{h.number, false, h.number, tipe, 3, 4.5, {}, 0};
    } else if (letter == QLatin1String("B")) {
        h.number = QStringLiteral("B001");
        // With rate 2 the expected total is 5 * 3 * 2 = 30. The line's amount is 0, so the total
        // has to come from price and rate.
        h.rate = 2;
        addReceipt(h, {inLine(5, 3, 0)});
        s = Sample{h.number, false, h.number, QStringLiteral("B"), 5, 30, {}, 0};
    } else if (letter == QLatin1String("C")) {
        // the sale S000 took 4 of the product at a cost of 8; 2 come back
        DocHeader sale;
        sale.number = QStringLiteral("S000");
        sale.date = QDate(2024, 2, 5);
        DocLine sold = inLine(4, 0, 8);
        addSale(sale, {sold});
        h.number = QStringLiteral("C001");
        // The returned line has neither price nor amount, so its value has to come through this
        // link: 8 / 4 = 2 a unit, times 2 units returned, gives the expected 4.
        h.fakturJual = sale.number;
        addSalesReturn(h, {inLine(2, 0, 0)});
        s = Sample{h.number, false, h.number, QStringLiteral("R"), 2, 4, {}, 0};
    } else if (letter == QLatin1String("D")) {
        h.number = QStringLiteral("S001");
        // The cancel date is what makes this sale an incoming sample: its goods are expected back
        // as layers numbered S001C, of kind S, with the full 4 units and their cost of 8.
        h.cancelDate = QDate(2024, 2, 12);
        addSale(h, {inLine(4, 0, 8)});
        s = Sample{h.number, false, h.number + QLatin1Char('C'), QStringLiteral("S"), 4, 8, {}, 0};
    } else if (letter == QLatin1String("M")) {
        h.number = QStringLiteral("M001");
        DocLine l = outLine(qty);
        l.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), h, {l});
        s = Sample{h.number, true, h.number, QStringLiteral("M"), qty, 8,
                   QStringLiteral("select Jumlah from Inv_Adjust_Detail where NoFaktur = ?"), 8};
    } else if (letter == QLatin1String("P") || letter == QLatin1String("U")) {
        h.number = letter + QStringLiteral("001");
        // The quantity is negated, so 4 is written as -4 and, at 2 a unit, its line cost is -8.
        // The Qty < 0 in adjustCost keeps the positive line out of that reading.
        addStockDocument(letter == QLatin1String("P") ? QStringLiteral("A") : QStringLiteral("R"), h,
                         {outLine(-qty), inLine(1, 1, 1)});
        s = Sample{h.number, true, {}, {}, 0, 0, adjustCost, -8};
    } else if (letter == QLatin1String("R")) {
        h.number = QStringLiteral("R001");
        addPurchaseReturn(h, {outLine(qty)});
        s = Sample{h.number, true, {}, {}, 0, 0, QStringLiteral("select HPP from Inv_Pembelian_Detail where NoFaktur = ?"), 8};
    } else if (letter == QLatin1String("S")) {
        h.number = QStringLiteral("S002");
        addSale(h, {outLine(qty)});
        s = Sample{h.number, true, {}, {}, 0, 0,
                   QStringLiteral("select HPP from Inv_Penjualan_Detail_Part where NoFaktur = ?"), 8};
    } else {
        ADD_FAILURE() << "no sample document for letter " << letter.toStdString();
    }
    return s;
}

QString letterOf(const testing::TestWithParam<ContractParam>& t)
{
    return QString::fromStdString(std::get<1>(t.GetParam()));
}

// Everything a member may write, as text, to compare before and after.
QString snapshot()
{
    // Sorting by sequence number makes equal rows give equal text. The rows are read over oCnn, so
    // changes still uncommitted in its open transaction are included.
    QString out;
    for (const char* sql : {"select SeqNo, NoFaktur, Tipe, StockId, WareHouseId, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by SeqNo",
                            "select Seq_No, HPP from Inv_Pembelian_Detail order by Seq_No",
                            "select Seq_No, HPP from Inv_Penjualan_Detail_Part order by Seq_No",
                            "select Seq_No, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No"}) {
        auto rs = oCnn->query(QString::fromLatin1(sql));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            for (int c = 0; c < rs->fieldCount(); ++c)
                out += rs->value(c).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

bool callMember(const QString& letter, const QString& number)
{
    const auto member = CostReplayRegistry::instance().entry(letter);
    // A bare false would look like a shortage to failsWhenShort(), so a missing member is recorded
    // as a failure here.
    if (!member) {
        ADD_FAILURE() << "no member registered for " << letter.toStdString();
        return false;
    }
    return (*member)(number);
}

}  // namespace

void CostReplayContract::SetUp()
{
    m_db = std::make_unique<TestDatabase>(std::get<0>(GetParam()));
    m_sys = std::make_unique<clsSystem>();
    oSystem = m_sys.get();
    oCnn = &m_db->cnn();
    m_sys->setPrompter(&prompter);
    m_sys->setConnectionSettings(m_db->settings());
    sPTID = FixtureCompany::ptid();
    sLOID = FixtureCompany::loid();
    sUserGroup = FixtureCompany::group();
    m_sys->userid = FixtureCompany::admin();
    dCloseDate = QDate(2024, 1, 31);
    sFIFOErrStock.clear();
}

void CostReplayContract::TearDown()
{
    EXPECT_TRUE(prompter.empty()) << "a member showed a message:\n" << prompter.pendingDescription().toStdString();
    // The globals are cleared before the objects they point to are destroyed, so neither is left
    // dangling.
    oSystem = nullptr;
    oCnn = nullptr;
    m_sys.reset();
    m_db.reset();
}

void CostReplayContract::registerMembers(const std::function<void()>& registerReal)
{
    registerFixtureMembers();
    if (registerReal)
        registerReal();
}

void CostReplayContract::serves()
{
    const QString letter = letterOf(*this);
    const Sample s = makeSample(letter, 4);
    db::TransactionGuard tx(*oCnn);
    // A stale value is planted so that an outgoing member which answers true without clearing it
    // is caught below.
    sFIFOErrStock = QStringLiteral("left over");
    ASSERT_TRUE(callMember(letter, s.number)) << sFIFOErrStock.toStdString();
    if (s.outgoing) {
        EXPECT_EQ(sFIFOErrStock, QString());
    }
    ASSERT_TRUE(tx.commit()) << oCnn->errorText().toStdString();
    if (!s.layerDoc.isEmpty()) {
        auto rs = oCnn->query(QStringLiteral("select sum(InQty) as q, sum(Total) as t, count(*) as n from Inv_FIFO"
                                             " where NoFaktur = ? and Tipe = ? and InitQty = 0 and OutQty = 0"),
                              {s.layerDoc, s.layerTipe});
        // Quantities must agree almost exactly, while money may be off by up to 0.005 for
        // rounding. Comparing sums allows the quantity to lie in several layers.
        EXPECT_NEAR(rs->number(QStringLiteral("q")), s.layerQty, 1e-9) << "layers of " << s.layerDoc.toStdString();
        EXPECT_NEAR(rs->number(QStringLiteral("t")), s.layerTotal, 0.005);
    }
    if (s.outgoing) {
        EXPECT_NEAR(oCnn->scalar(QStringLiteral("select OutQty from Inv_FIFO where NoFaktur = 'OB1'")).toDouble(), 4, 1e-9);
        EXPECT_NEAR(oCnn->scalar(s.costSql, {s.number}).toDouble(), s.cost, 0.005) << "the line cost";
    }
}

void CostReplayContract::failsWhenShort()
{
    const QString letter = letterOf(*this);
    // 40 is more than the 10 in the opening batch. The document is written first because only the
    // returned Sample tells whether the letter is outgoing.
    const Sample probe = makeSample(letter, 40);
    if (!probe.outgoing)
        GTEST_SKIP() << "an incoming document does not run short";
    db::TransactionGuard tx(*oCnn);
    sFIFOErrStock.clear();
    EXPECT_FALSE(callMember(letter, probe.number));
    EXPECT_EQ(sFIFOErrStock, QStringLiteral("P1"));
    if (letter == QLatin1String("M")) {
        EXPECT_EQ(oCnn->scalar(QStringLiteral("select count(*) from Inv_FIFO where NoFaktur = 'M001'")).toInt(), 0)
            << "a short transfer makes no receiving layer";
    }
}

void CostReplayContract::staysInsideTheCallersTransaction()
{
    const QString letter = letterOf(*this);
    const Sample s = makeSample(letter, 4);
    const QString before = snapshot();
    {
        db::TransactionGuard tx(*oCnn);
        const int depth = oCnn->transactionDepth();
        callMember(letter, s.number);
        EXPECT_EQ(oCnn->transactionDepth(), depth);
        EXPECT_FALSE(oCnn->isDoomed());
        // Read before the rollback: if nothing had changed here, the equal snapshots after it
        // would prove nothing.
        EXPECT_NE(snapshot(), before) << "the member wrote nothing";
        tx.rollback();
    }
    EXPECT_EQ(snapshot(), before);
}

// Fails statement 1, then 2 and so on, rolling back after each round so that the next starts from
// the same rows. With a member of 5 statements, rounds 1 to 5 must throw; in round 6 it finishes,
// the first select 1 is the sixth statement and fails, and the check ends. Had the member
// swallowed the failure in round 3, the selects would all succeed, pending would stay false and
// the assertion would fail.
void CostReplayContract::failuresReachTheCaller()
{
    const QString letter = letterOf(*this);
    const Sample s = makeSample(letter, 4);
    const QString before = snapshot();
    // The bound keeps the loop finite: a member of k statements finishes in round k + 1, so one
    // with 199 or more reaches the failure at the bottom.
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE(n);
        bool threw = false;
        bool answered = false;
        bool pending = false;
        {
            db::TransactionGuard tx(*oCnn);
            oCnn->failStatement(n);
            try {
                answered = callMember(letter, s.number);
            } catch (const costing::DatabaseError&) {
                threw = true;
            }
            // A member that finished ran fewer than n statements only when the armed failure is still ahead:
            // one of the next n statements meets it. Otherwise the member met it and kept it to itself.
            for (int k = 0; k < n && !threw && !pending; ++k)
                pending = !oCnn->execute(QStringLiteral("select 1"));
            // Disarmed before the rollback, so that a failure not yet met cannot strike the
            // rollback or the snapshot after it.
            oCnn->failStatement(0);
            tx.rollback();
        }
        EXPECT_EQ(snapshot(), before);
        if (threw)
            continue;
        ASSERT_TRUE(pending) << "statement " << n << " failed inside the member and the member answered " << answered;
        EXPECT_GT(n, 1) << "the member ran no statement";
        return;
    }
    ADD_FAILURE() << "the member never finished";
}

std::string contractTestName(const testing::TestParamInfo<ContractParam>& info)
{
    // Gives names such as S_sqlite; the letter and backend together keep the names of a suite
    // distinct, as GoogleTest requires.
    return std::get<1>(info.param) + "_" + (std::get<0>(info.param) == db::Backend::SQLite ? "sqlite" : "postgres");
}

}  // namespace testsupport
