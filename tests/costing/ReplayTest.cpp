// The monthly cost replay as a whole: equal to posting the month document by document, idempotent, all or
// nothing (a short document, a letter without a member, a failure at any statement), with its progress window
// and error list.
#include "DbTest.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/frmProcess.h"
#include "costing/CostReplay.h"
#include "costing/CostReplayRegistry.h"
#include "costing/frmListError.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QListWidget>

#include <algorithm>

using namespace testsupport;

namespace {

const QString kDone = QStringLiteral("Rekalkulasi FIFO Berjalan Selesai...!!!");

DocLine line(const QString& stock, const QString& batchDoc, double qty)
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
    DocLine l = line(stock, QString(), qty);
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
        DocLine sold = line(QStringLiteral("P1"), QStringLiteral("O1"), 3);
        sold.amount = 4.5;
        addSale(s1, {sold, line(QStringLiteral("P2"), QStringLiteral("B1"), 2)});
        addSale(header(QStringLiteral("S2"), 3), {line(QStringLiteral("P2"), QStringLiteral("B1"), 1.5)});
        DocHeader c1 = header(QStringLiteral("C1"), 4);
        c1.fakturJual = QStringLiteral("S2");
        addSalesReturn(c1, {inLine(QStringLiteral("P2"), 1, 0)});
        addPurchaseReturn(header(QStringLiteral("R1"), 5), {line(QStringLiteral("P1"), QStringLiteral("B1"), 2)});
        addStockDocument(QStringLiteral("A"), header(QStringLiteral("A1"), 5),
                         {inLine(QStringLiteral("P3"), 4, 2.25, 9), line(QStringLiteral("P1"), QStringLiteral("O1"), -4)});
        addStockDocument(QStringLiteral("R"), header(QStringLiteral("U1"), 7),
                         {inLine(QStringLiteral("P4"), 2, 1, 2), line(QStringLiteral("P1"), QStringLiteral("S1C"), -1)});
        DocLine moved = line(QStringLiteral("P3"), QStringLiteral("A1"), 3);
        moved.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), header(QStringLiteral("M1"), 7), {moved});
        addStockDocument(QStringLiteral("G"), header(QStringLiteral("G1"), 8), {inLine(QStringLiteral("P5"), 3, 4, 12)});
        addSale(header(QStringLiteral("S3"), 9), {line(QStringLiteral("P1"), QStringLiteral("B1"), 3)});
        return {{"B", "B1"}, {"D", "S1"}, {"S", "S1"}, {"S", "S2"}, {"C", "C1"}, {"A", "A1"}, {"P", "A1"},
                {"R", "R1"}, {"H", "U1"}, {"M", "M1"}, {"U", "U1"}, {"G", "G1"}, {"S", "S3"}};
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
    // the line costs written by posting are cleared, so that the replay must write them again
    ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = 0 where Tipe = 'S'")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_Adjust_Detail set Jumlah = 0 where Qty < 0 or Tipe = 'M'")));
    ASSERT_TRUE(replay(true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kDone});
    EXPECT_EQ(state(false), posted);
    ASSERT_TRUE(replay());
    EXPECT_EQ(state(false), posted);
}

TEST_P(Replay, ShortDocumentsLeaveTheDatabaseAsItWasAndAreAllListed)
{
    month();
    ASSERT_TRUE(replay());
    // two documents that cannot be served: a sale before its batch came in, an adjustment beyond the batch
    addSale(header(QStringLiteral("S0"), 1), {line(QStringLiteral("P2"), QStringLiteral("B1"), 1)});
    addStockDocument(QStringLiteral("A"), header(QStringLiteral("A9"), 20), {line(QStringLiteral("P5"), QStringLiteral("G1"), -50)});
    const QString before = state(true);
    QString caption;
    QStringList listed;
    onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        for (int i = 0; i < WindowDriver(w).get<QListWidget>(QStringLiteral("List1"))->count(); ++i)
            listed << WindowDriver(w).get<QListWidget>(QStringLiteral("List1"))->item(i)->text();
        w->close();
    });
    EXPECT_FALSE(replay(true));
    EXPECT_EQ(caption, QStringLiteral("List Error - Recalculate Stock "));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Stock : P2 / Document No : S0"), QStringLiteral("Stock : P5 / Document No : A9")}));
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("FIFO Stock bermasalah tolong dicek ulang di laporan kartu stock \n\n atau adanya"
                                         " pemilihan Batch Faktur yang lebih besar dari tanggal transaksi...!!!")});
    EXPECT_EQ(state(true), before);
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
    const QString before = state(true);
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 400) << "the replay never got through";
        cnn().failStatement(n);
        const bool ok = replay();
        cnn().failStatement(0);
        if (ok)
            break;
        const QStringList texts = prompter.takeTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_FALSE(texts.first().isEmpty());
        ASSERT_EQ(state(true), before);
        EXPECT_EQ(cnn().transactionDepth(), 0);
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
    // the sales are rows 3, 4 and 13 of the replay order
    EXPECT_EQ(values, (QList<int>{3, 4, 13}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmProcess*>(w)) << "the progress window outlives the replay";
}

ERP_DB_TEST_SUITE(Replay);
