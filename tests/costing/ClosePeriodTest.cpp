// The month-end close and its reopen on both backends: layers rolled forward and restored, the closing
// journals of the login location, the partner balances carried (and agreeing with the balance reports'
// opening of the next day), the close rows, all-or-nothing under a failure at any statement, and two
// locations of one company keeping their own journals.
#include "WordedFailure.h"
#include "RowUpdates.h"
#include "DbTest.h"
#include "DocumentRows.h"
#include "PeriodTestRows.h"
#include "WindowDriver.h"
#include "FixtureMembers.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "costing/CostReplay.h"
#include "costing/mdlClosePeriode.h"
#include "masters/partners/BalanceBuilder.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QThread>

#include <ostream>
#include <utility>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace testsupport;
using namespace periodtest;

class ClosePeriod : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dCloseDate = QDate(2024, 1, 31);
        dLastCloseDate = QDate(2023, 12, 31);
        bIsProduction = false;
        registerFixtureMembers();
        LinkAccounts::clear();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1140");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ILR"))] = QStringLiteral("5900");
    }
    void TearDown() override
    {
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    double number(const QString& sql, const QVariantList& params = {})
    {
        return cnn().scalar(sql, params).toDouble();
    }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        EXPECT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
        if (!rs || !rs->isOpen())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->value(c);
                if (v.metaType().id() == QMetaType::Double)
                    cells << QString::number(v.toDouble(), 'f', 4);
                else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                    cells << v.toDate().toString(Qt::ISODate);
                else
                    cells << v.toString();
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // February 2024: two opening layers carried from January (one untouched in the month), a receipt and two
    // sales.
    void stockMonth()
    {
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty,"
                            " InitBal, Harga) values (?, ?, 'O1', 'B', 'P1', 'W1', '2024-01-15', 'X', 20, 30.01, 1.5)"),
             {sPTID, sLOID});
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty,"
                            " InitBal, Harga) values (?, ?, 'O2', 'B', 'P3', 'W1', '2024-01-16', 'X', 4, 8.5, 2.125)"),
             {sPTID, sLOID});
        addReceipt(header(QStringLiteral("B1"), QDate(2024, 2, 2)),
                   {stockLine(QStringLiteral("P2"), QString(), 7, 3.333), stockLine(QStringLiteral("P1"), QString(), 5, 1.7)});
        addSale(header(QStringLiteral("S1"), QDate(2024, 2, 3)),
                {stockLine(QStringLiteral("P1"), QStringLiteral("O1"), 20), stockLine(QStringLiteral("P2"), QStringLiteral("B1"), 2)});
        addSale(header(QStringLiteral("S2"), QDate(2024, 3, 4)), {stockLine(QStringLiteral("P1"), QStringLiteral("B1"), 1)});
    }

    QStringList layers()
    {
        return rows(QStringLiteral("select NoFaktur, StockId, Tanggal, InitQty, InitBal, InQty, OutQty, Total, OutBal, Harga"
                                   " from Inv_FIFO where PTID = ? and LOID = ? order by NoFaktur, StockId, Tanggal"),
                    {sPTID, sLOID});
    }
    QStringList journals(const QString& loid)
    {
        return rows(QStringLiteral("select h.LOID, h.GLNOTA, h.GLTGL, h.GLKET, h.GLTRANS, l.GLNOACC, l.GLDEBET, l.GLKREDIT"
                                   " from v_GLNOTA h join v_GLJURNAL l on l.PTID = h.PTID and l.LOID = h.LOID and l.GLNOTA = h.GLNOTA"
                                   " where h.PTID = ? and h.LOID = ? order by h.GLNOTA, l.SeqNo"),
                    {sPTID, loid});
    }
    // Everything a close writes, apart from numbering.
    QString closeState()
    {
        QStringList all;
        all << layers() << journals(sLOID)
            << rows(QStringLiteral("select Periode, NoFaktur, StockId, InitQty, InitBal from Inv_FIFO_Close where PTID = ? and LOID = ?"
                                   " order by Periode, NoFaktur, StockId"),
                    {sPTID, sLOID})
            << rows(QStringLiteral("select Periode, BP_Type, BP_Id, Currency_Id, InitBal, InitBal_IDR from Inv_Vendor_Balance"
                                   " where PTID = ? and LOID = ? order by Periode, BP_Type, BP_Id, Currency_Id"),
                    {sPTID, sLOID})
            << rows(QStringLiteral("select Program, CloseDate, Last_CloseDate from Inv_Close_Periode where PTID = ? and LOID = ?"
                                   " order by Program, CloseDate"),
                    {sPTID, sLOID})
            << QStringLiteral("dCloseDate ") + dCloseDate.toString(Qt::ISODate);
        return all.join(QLatin1Char('\n'));
    }
};

TEST_P(ClosePeriod, RollsTheLayersForwardBooksTheStockAndRecordsTheClose)
{
    stockMonth();
    ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240229"), true));
    const double value = number(QStringLiteral("select sum(coalesce(InitBal, 0) + coalesce(Total, 0) - coalesce(OutBal, 0))"
                                               " from Inv_FIFO where PTID = ? and LOID = ? and Tanggal <= '2024-02-29'"),
                                {sPTID, sLOID});
    const double quantity = number(QStringLiteral("select sum(coalesce(InitQty, 0) + InQty - OutQty) from Inv_FIFO"
                                                  " where PTID = ? and LOID = ?"),
                                   {sPTID, sLOID});

    ASSERT_TRUE(costing::CheckPosted(QStringLiteral("202402")));
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));

    EXPECT_EQ(dCloseDate, QDate(2024, 2, 29));
    EXPECT_NEAR(number(QStringLiteral("select sum(InitBal) from Inv_FIFO where PTID = ? and LOID = ?"), {sPTID, sLOID}), value, 1e-9);
    EXPECT_NEAR(number(QStringLiteral("select sum(InitQty) from Inv_FIFO where PTID = ? and LOID = ?"), {sPTID, sLOID}), quantity, 1e-9);
    // Every layer is rolled; the only movement left is March's sale, replayed with the close into the new month.
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, StockId, OutQty from Inv_FIFO where PTID = ? and LOID = ? and (InQty <> 0"
                                  " or OutQty <> 0 or Total <> 0 or coalesce(InitQty, 0) = 0)"),
                   {sPTID, sLOID}),
              QStringList{QStringLiteral("B1|P1|1.0000")});
    // The opening layer was sold whole: it is gone. The snapshot keeps it for a reopen.
    EXPECT_EQ(number(QStringLiteral("select count(*) from Inv_FIFO where NoFaktur = 'O1'")), 0);
    EXPECT_EQ(rows(QStringLiteral("select InitQty, InitBal, InQty, OutQty, Total, OutBal from Inv_FIFO where NoFaktur = 'O2'")),
              QStringList{QStringLiteral("4.0000|8.5000|0.0000|0.0000|0.0000|0.0000")});
    EXPECT_EQ(rows(QStringLiteral("select Periode, NoFaktur, InitQty from Inv_FIFO_Close order by NoFaktur")),
              (QStringList{QStringLiteral("202401|O1|20.0000"), QStringLiteral("202401|O2|4.0000")}));
    EXPECT_EQ(rows(QStringLiteral("select Program, CloseDate, Last_CloseDate from Inv_Close_Periode where PTID = ? and LOID = ?"),
                   {sPTID, sLOID}),
              QStringList{QStringLiteral("ORV|2024-02-29|2024-01-31")});

    const QString amount = QString::number(value, 'f', 4);
    const QString k = sLOID;
    EXPECT_EQ(journals(sLOID),
              (QStringList{k + QStringLiteral("|JP-20240229001|2024-02-29|Jurnal Penutup Untuk Tanggal 29-02-2024|INV_JP|1140|") + amount + QStringLiteral("|0.0000"),
                           k + QStringLiteral("|JP-20240229001|2024-02-29|Jurnal Penutup Untuk Tanggal 29-02-2024|INV_JP|5900|0.0000|") + amount,
                           k + QStringLiteral("|JP-20240301001|2024-03-01|Jurnal Penyesuain Awal Persediaan Untuk Tanggal 01-03-2024|INV_JP|5900|") + amount + QStringLiteral("|0.0000"),
                           k + QStringLiteral("|JP-20240301001|2024-03-01|Jurnal Penyesuain Awal Persediaan Untuk Tanggal 01-03-2024|INV_JP|1140|0.0000|") + amount}));
    EXPECT_EQ(number(QStringLiteral("select sum(GLDEBET) - sum(GLKREDIT) from v_GLJURNAL")), 0);
}

TEST_P(ClosePeriod, ReopenRestoresAndASecondCloseReproducesTheFirst)
{
    stockMonth();
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));  // the open months as they stand before any close
    const QString open = closeState();
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    const QString closed = closeState();
    // The close replayed the new running month: a replay after it finds nothing to change.
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
    EXPECT_EQ(closeState(), closed);

    ASSERT_FALSE(costing::IsGLClosed(QDate(2024, 2, 29)));
    ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31)));
    // No closing journal, close row or snapshot is left, the carried layers are back as they were carried and
    // the reopened months' own layers are replayed with the reopen: everything as before the close.
    EXPECT_EQ(closeState(), open);
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));

    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    EXPECT_EQ(closeState(), closed);
}

// The close and the replay of the new running month are one unit, and so are the reopen and the replay of the
// months it opens: a replay that runs short calls the whole work off, says so, and leaves the months with their
// layers, journals, balances and close rows as they were.
TEST_P(ClosePeriod, ACloseOrReopenWhoseReplayRunsShortIsCalledOffWhole)
{
    stockMonth();
    // A March sale of a batch the layers do not hold, as an older program version could leave one; it counts for
    // the replay while it is posted with its issue.
    addSale(header(QStringLiteral("S9"), QDate(2024, 3, 5)), {stockLine(QStringLiteral("P9"), QStringLiteral("NONE"), 1)});
    const auto shortSaleCounts = [this](bool counts) {
        exec(QStringLiteral("update Inv_Penjualan set Posted = ?, FIFO_Issued = ? where NoFaktur = 'S9'"), {counts ? 1 : 0, counts ? 1 : 0});
    };
    struct Case {
        const char* name;
        bool closedBefore;
        std::function<bool()> run;
        QString told;
        QDate closeDate;
    };
    const Case cases[] = {
        {"the close", false, [] { return costing::TutupPeriode(QStringLiteral("202402")); },
         QStringLiteral("Tutup Periode dibatalkan, tidak ada yang disimpan: FIFO Stock bermasalah"), QDate(2024, 1, 31)},
        {"the reopen", true, [] { return costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31)); },
         QStringLiteral("Buka Kembali Tutup Periode dibatalkan, tidak ada yang disimpan: FIFO Stock bermasalah"), QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.closedBefore) {
            shortSaleCounts(false);
            ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
            shortSaleCounts(true);
        }
        prompter.clear();
        const QString before = closeState();
        onNextModal([](QWidget* list) { list->close(); });  // the list of short documents
        EXPECT_FALSE(c.run());
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].startsWith(c.told)) << told[0].toStdString();
        EXPECT_EQ(closeState(), before);
        EXPECT_EQ(dCloseDate, c.closeDate);
    }
}

// The close's replay writes the layers rolled forward when it holds them in memory, where the statement way
// writes them as they stand and leaves the roll to the close: both give the same close.
TEST_P(ClosePeriod, ClosesTheSameWithTheLayersInMemoryAsDocumentByDocument)
{
    stockMonth();
    // a batch drawn on in part, and a layer drawn on that was already rolled by the last close
    addSale(header(QStringLiteral("S3"), QDate(2024, 2, 10)), {stockLine(QStringLiteral("P2"), QStringLiteral("B1"), 1.5)});
    addSale(header(QStringLiteral("S4"), QDate(2024, 2, 11)), {stockLine(QStringLiteral("P3"), QStringLiteral("O2"), 1)});
    struct WayBack {
        ~WayBack() { costing::setReplayWay(costing::ReplayWay::InMemory); }
    } wayBack;
    QStringList states;
    for (const auto way : {costing::ReplayWay::DocumentByDocument, costing::ReplayWay::InMemory}) {
        SCOPED_TRACE(way == costing::ReplayWay::InMemory ? "in memory" : "document by document");
        costing::setReplayWay(way);
        ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
        EXPECT_EQ(costing::lastReplayWay(), way);
        states << closeState();
        ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31)));
    }
    EXPECT_EQ(states[1], states[0]);
    EXPECT_TRUE(states[0].contains(QStringLiteral("B1|P2|2024-02-02|3.5"))) << states[0].toStdString();
}

// On PostgreSQL an update writes a new version of the row; the close rolls every layer of the month forward in
// one transaction, and where the new versions do not fit on the rows' own pages each of them also writes an entry
// in every index of the table, several times the work. A receipt of some hundreds of lines fills several pages
// with its layers, replayed as the operator would before the close.
TEST_P(ClosePeriod, RollsTheLayersForwardOnTheirOwnPages)
{
    if (const QString why = testsupport::rowUpdatesUncounted(cnn()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QVector<testsupport::DocLine> lines;
    for (int i = 0; i < 400; ++i)
        lines << stockLine(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QString(), 3, 1.25);
    addReceipt(header(QStringLiteral("B1"), QDate(2024, 2, 2)), lines);
    ASSERT_TRUE(costing::RecalcFIFO(QStringLiteral("20240229"), false));
    const QStringList layers{QStringLiteral("inv_fifo")};
    const auto before = testsupport::rowUpdates(cnn(), layers);
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    const testsupport::RowUpdates u = testsupport::rowUpdatesSince(before, testsupport::rowUpdates(cnn(), layers)).value(0);
    EXPECT_GE(u.all, 400);
    EXPECT_GE(u.onTheirPage, 0.95 * u.all) << u.onTheirPage << " of " << u.all << " updates on the row's own page";
    EXPECT_EQ(number(QStringLiteral("select sum(InitQty) from Inv_FIFO where PTID = ? and LOID = ? and NoFaktur = 'B1'"), {sPTID, sLOID}),
              1200);
}

// The same for the line costs a replay writes: the lines of a month's issues are written first and costed after,
// at posting and at each replay, so every one of them is updated once at least. A sale and a stock document of
// some hundreds of lines each fill several pages of their line tables.
TEST_P(ClosePeriod, ReplayWritesTheLineCostsOnTheirOwnPages)
{
    if (const QString why = testsupport::rowUpdatesUncounted(cnn()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QVector<testsupport::DocLine> in, sold, adjusted;
    for (int i = 0; i < 400; ++i) {
        const QString product = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        in << stockLine(product, QString(), 3, 1.25);
        sold << stockLine(product, QStringLiteral("B1"), 1);
        adjusted << stockLine(product, QStringLiteral("B1"), -1);
    }
    addReceipt(header(QStringLiteral("B1"), QDate(2024, 2, 2)), in);
    addSale(header(QStringLiteral("S1"), QDate(2024, 2, 3)), sold);
    addStockDocument(QStringLiteral("A"), header(QStringLiteral("A1"), QDate(2024, 2, 4)), adjusted);
    const QStringList tables{QStringLiteral("inv_penjualan_detail_part"), QStringLiteral("inv_adjust_detail")};
    const auto before = testsupport::rowUpdates(cnn(), tables);
    ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
    const auto since = testsupport::rowUpdatesSince(before, testsupport::rowUpdates(cnn(), tables));
    for (int t = 0; t < tables.size(); ++t) {
        const testsupport::RowUpdates u = since.value(t);
        EXPECT_GE(u.all, 400) << tables[t].toStdString();
        EXPECT_GE(u.onTheirPage, 0.95 * u.all) << tables[t].toStdString() << ": " << u.onTheirPage << " of " << u.all
                                               << " updates on the row's own page";
    }
    EXPECT_EQ(number(QStringLiteral("select sum(HPP) from Inv_Penjualan_Detail_Part where PTID = ? and LOID = ? and NoFaktur = 'S1'"),
                     {sPTID, sLOID}),
              500);
    EXPECT_EQ(number(QStringLiteral("select sum(Jumlah) from Inv_Adjust_Detail where PTID = ? and LOID = ? and NoFaktur = 'A1'"),
                     {sPTID, sLOID}),
              -500);
}

TEST_P(ClosePeriod, AProductionLocationWritesNoJournalAndTheFirstCloseChainsFromTheStart)
{
    dCloseDate = QDate(1999, 12, 31);
    bIsProduction = true;
    stockMonth();
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    bIsProduction = false;
    EXPECT_TRUE(journals(sLOID).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select CloseDate, Last_CloseDate from Inv_Close_Periode")),
              QStringList{QStringLiteral("2024-02-29|1999-12-31")});
    // A carried layer below zero goes too when the close is undone; the snapshot brings back what was carried.
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty, InitBal)"
                        " values (?, ?, 'NEG', 'B', 'P7', 'W1', '2024-02-01', 'X', -2, -3)"),
         {sPTID, sLOID});
    ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(1999, 12, 31)));
    EXPECT_EQ(rows(QStringLiteral("select NoFaktur, InitQty from Inv_FIFO where coalesce(InitQty, 0) <> 0 order by NoFaktur")),
              (QStringList{QStringLiteral("O1|20.0000"), QStringLiteral("O2|4.0000")}));
    EXPECT_EQ(dCloseDate, QDate(1999, 12, 31));
}

TEST_P(ClosePeriod, ChecksEveryMonthItCoversForUnpostedDocuments)
{
    struct Case {
        const char* table;
        const char* dateColumn;
        const char* tipe;  // empty: the table has no kind
        QDate date;
        const char* period;
        const char* message;  // empty: the close may go on
    };
    const Case cases[] = {
        {"Inv_Pembelian", "TglFaktur", "B", QDate(2024, 2, 10), "202402", "Pembelian / Retur Pembelian"},
        {"Inv_Penjualan", "TglFaktur", "R", QDate(2024, 2, 29), "202402", "Penjualan / Retur Penjualan"},
        {"Inv_Adjust", "TglFaktur", "M", QDate(2024, 2, 1), "202403", "Adjustment / Mutasi"},  // an earlier month of the close
        {"Inv_AP", "TglFaktur", "R", QDate(2024, 3, 31), "202403", "Nota Hutang / Nota Debet"},
        {"Inv_AR", "TglFaktur", "S", QDate(2024, 2, 5), "202402", "Nota Piutang / Nota Kredit"},
        {"Inv_Validasi_Hutang", "PayDate", "", QDate(2024, 2, 5), "202402", "Validasi Hutang"},
        {"Inv_Validasi_Piutang", "PayDate", "", QDate(2024, 2, 5), "202402", "Validasi Piutang"},
        {"Inv_Penjualan", "TglFaktur", "S", QDate(2024, 1, 31), "202402", ""},  // already closed
        {"Inv_Penjualan", "TglFaktur", "S", QDate(2024, 3, 1), "202402", ""},   // after the close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.date.toString(Qt::ISODate).toStdString());
        const QString table = QString::fromLatin1(c.table);
        if (*c.tipe)
            exec(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, %2, Posted) values (?, ?, ?, 'U1', ?, 0)")
                     .arg(table, QLatin1String(c.dateColumn)),
                 {sPTID, sLOID, QString::fromLatin1(c.tipe), c.date});
        else
            exec(QStringLiteral("insert into %1 (PTID, LOID, PayNo, %2, Posted) values (?, ?, 'U1', ?, 0)")
                     .arg(table, QLatin1String(c.dateColumn)),
                 {sPTID, sLOID, c.date});
        EXPECT_EQ(costing::CheckPosted(QLatin1String(c.period)), *c.message == 0);
        EXPECT_EQ(prompter.takeTexts(), *c.message ? QStringList{QStringLiteral("Ada Transaksi di modul ") + QLatin1String(c.message)
                                                                 + QStringLiteral(" belum terposting...!!!")}
                                                   : QStringList{});
        exec(QStringLiteral("delete from %1").arg(table));
    }
}

TEST_P(ClosePeriod, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    stockMonth();
    exec(QStringLiteral("insert into Inv_Vendor_Balance (PTID, LOID, Periode, BP_Id, BP_Type, Currency_Id, InitBal, InitBal_IDR)"
                        " values (?, ?, '', 'P1', 'S', 'IDR', 10, 10)"),
         {sPTID, sLOID});
    // The close with the replays before and after it: nothing of any stays (the replay's record of what it saw
    // included), and the operator reads which work failed and that nothing was saved.
    const auto replayRecord = [&] {
        return rows(QStringLiteral("select Documents, Results from Inv_FIFO_Replay where PTID = ? and LOID = ?"), {sPTID, sLOID});
    };
    const QString before = closeState();
    const QStringList replayedBefore = replayRecord();
    int failed = 0;
    for (int n = 1;; ++n) {
        cnn().failStatement(n);
        const bool ok = costing::TutupPeriode(QStringLiteral("202402"));
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        if (ok)
            break;
        ++failed;
        // Told: nothing of the database's text is left behind in the shared error state.
        EXPECT_TRUE(nErrNo == 0 && sErrMsg.isEmpty()) << "statement " << n << ": " << sErrMsg.toStdString();
        ASSERT_EQ(closeState(), before) << "statement " << n;
        ASSERT_EQ(replayRecord(), replayedBefore) << "statement " << n;
        ASSERT_EQ(told.size(), 1) << "statement " << n << ": " << told.join(QLatin1Char('\n')).toStdString();
        // The close is named, and the step that failed after it ("Tutup Periode: Jurnal gagal: ...").
        EXPECT_TRUE(told[0].startsWith(QLatin1String("Tutup Periode gagal: ")) || told[0].startsWith(QLatin1String("Tutup Periode: ")))
            << "statement " << n << ": " << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String("tidak ada yang disimpan")) && testsupport::isWordedFailure(told[0]))
            << "statement " << n << ": " << told[0].toStdString();
        ASSERT_LT(n, 500);
    }
    EXPECT_GT(failed, 10);
    // The new running month came with the close: March's sale took its unit from B1.
    EXPECT_EQ(rows(QStringLiteral("select OutQty from Inv_FIFO where NoFaktur = 'B1' and StockId = 'P1'")),
              QStringList{QStringLiteral("1.0000")});
    // And the reopen with the replay of the months it opens, the same way.
    const QString closed = closeState();
    const QStringList replayed = replayRecord();
    int reopenFailures = 0;
    for (int n = 1;; ++n) {
        cnn().failStatement(n);
        const bool ok = costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31));
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        if (ok)
            break;
        ++reopenFailures;
        EXPECT_TRUE(nErrNo == 0 && sErrMsg.isEmpty()) << "statement " << n << ": " << sErrMsg.toStdString();
        ASSERT_EQ(closeState(), closed) << "statement " << n;
        ASSERT_EQ(replayRecord(), replayed) << "statement " << n;
        ASSERT_EQ(told.size(), 1) << "statement " << n << ": " << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].startsWith(QLatin1String("Buka Kembali Tutup Periode: Batal "))
                    || told[0].startsWith(QLatin1String("Buka Kembali Tutup Periode gagal: ")))
            << "statement " << n << ": " << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String("tidak ada yang disimpan")) && testsupport::isWordedFailure(told[0]))
            << "statement " << n << ": " << told[0].toStdString();
        ASSERT_LT(n, 400);
    }
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));
    // The layers of the months reopened came back with it: S1's issue from O1 and B1 among them.
    EXPECT_GT(number(QStringLiteral("select sum(OutQty) from Inv_FIFO where PTID = ? and LOID = ?"), {sPTID, sLOID}), 0);
    EXPECT_GT(reopenFailures, 20) << "the replay's statements fail in turn as well";
}

TEST_P(ClosePeriod, TwoLocationsOfOneCompanyKeepTheirOwnJournals)
{
    const QString first = sLOID, second = QStringLiteral("M");
    stockMonth();
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    const QStringList firstJournals = journals(first);
    ASSERT_EQ(firstJournals.size(), 4);

    // The second location closes the same day, and later reopens.
    sLOID = second;
    dCloseDate = QDate(2024, 1, 31);
    exec(QStringLiteral("insert into v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLTRANS) values (?, ?, 'B9', '2024-02-10', 'INV_BL')"),
         {sPTID, first});
    exec(QStringLiteral("insert into v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT) values (?, ?, 'B9', '1', 5, 0)"),
         {sPTID, first});
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));
    EXPECT_EQ(journals(first).size(), 5);
    EXPECT_EQ(journals(second).size(), 4);
    ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31)));
    EXPECT_TRUE(journals(second).isEmpty());
    QStringList kept = firstJournals;
    kept << journals(first).filter(QStringLiteral("|B9|"));
    std::sort(kept.begin(), kept.end());
    QStringList now = journals(first);
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, kept);
    sLOID = first;
}

TEST_P(ClosePeriod, ReopenIsRefusedWhenTheLedgerHasClosed)
{
    exec(QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate) values (?, ?, 'GL', '2024-03-31')"),
         {sPTID, sLOID});
    EXPECT_TRUE(costing::IsGLClosed(QDate(2024, 2, 29)));
    EXPECT_TRUE(costing::IsGLClosed(QDate(2024, 3, 31)));
    EXPECT_FALSE(costing::IsGLClosed(QDate(2024, 4, 30)));
}

TEST_P(ClosePeriod, ACloseAfterTheServerDroppedTheSessionConnectsAgainOrSaysToTryAgain)
{
    stockMonth();
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    auto admin = database().openAnother();
    // The session goes as in a restart of the server: the server ends it (PostgreSQL), or it is closed (SQLite).
    auto dropSession = [&] {
        if (!pg) {
            cnn().database().close();
            return;
        }
        const QVariant pid = cnn().scalar(QStringLiteral("select pg_backend_pid()"));
        ASSERT_TRUE(admin->execute(QStringLiteral("select pg_terminate_backend(?)"), {pid})) << admin->errorText().toStdString();
        for (int i = 0; i < 500 && admin->scalar(QStringLiteral("select 1 from pg_stat_activity where pid = ?"), {pid}).isValid(); ++i)
            QThread::msleep(10);
    };
    dropSession();
    ASSERT_TRUE(costing::CheckPosted(QStringLiteral("202402"))) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
    dropSession();
    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402"))) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dCloseDate, QDate(2024, 2, 29));
    const QString closed = closeState();
    dropSession();
    ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31))) << prompter.takeTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));
    if (!pg)
        return;
    // The server cannot be reached again: the operator is told in the system's words and nothing changes.
    const QString open = closeState();
    const QString name = cnn().settings().database;
    // (from outside the database: a session may not shut its own database)
    db::ConnectionSettings server = cnn().settings();
    server.database = QStringLiteral("postgres");
    db::Connection outside;
    ASSERT_TRUE(outside.open(server)) << outside.errorText().toStdString();
    ASSERT_TRUE(outside.execute(QStringLiteral("alter database %1 allow_connections false").arg(name))) << outside.errorText().toStdString();
    dropSession();
    const auto toldLost = [&] {
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].startsWith(QLatin1String("Tutup Periode gagal: koneksi ke database terputus, tidak ada yang disimpan"))
                    && testsupport::isWordedFailure(told[0]))
            << told[0].toStdString();
    };
    EXPECT_FALSE(costing::CheckPosted(QStringLiteral("202402")));
    toldLost();
    EXPECT_FALSE(costing::TutupPeriode(QStringLiteral("202402")));
    toldLost();
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));
    ASSERT_TRUE(outside.execute(QStringLiteral("alter database %1 allow_connections true").arg(name))) << outside.errorText().toStdString();
    ASSERT_TRUE(cnn().reconnectIfLost()) << cnn().errorText().toStdString();
    EXPECT_EQ(closeState(), open);
    EXPECT_NE(open, closed);
}

TEST_P(ClosePeriod, PeriodTextsGiveTheLastDayOfTheMonth)
{
    const std::pair<const char*, QDate> cases[] = {{"202402", QDate(2024, 2, 29)}, {"202302", QDate(2023, 2, 28)},
                                                   {"202312", QDate(2023, 12, 31)}, {"202413", QDate()},
                                                   {"2024", QDate()},              {"20240a", QDate()}};
    for (const auto& [text, date] : cases)
        EXPECT_EQ(costing::closeDateOf(QLatin1String(text)), date) << text;
    EXPECT_EQ(costing::closingJournalNumber(QDate(2024, 3, 1)), QStringLiteral("JP-20240301001"));
}

// ---------------------------------------------------------------------------------------------------------------
// Partner balances carried by the close, against the balance reports' opening of the next day.

class CloseBalances : public ClosePeriod {
protected:
    void link(const QString& kind, const QString& id)
    {
        if (number(QStringLiteral("select count(*) from Inv_BP where BP_Id = ?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name) values (?, ?)"), {id, QStringLiteral("Partner ") + id});
        ASSERT_TRUE(PartnerLinks::Link({id}, kind)) << sErrMsg.toStdString();
    }
    // An invoice ('B' payable, 'S' receivable) or note ('R') at rate `rate`.
    void doc(bool payable, const QString& tipe, const QString& no, const QString& partner, const QString& cur, const QDate& gl,
             double amount, double ppn, double rate, bool posted = true, bool freePPN = false)
    {
        exec(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, %2, Currency_Id, Rate, JlhFaktur, PPN,"
                            " FreePPN, TotalDPP_IDR, TotalPPN_IDR, Posted, %3) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')")
                 .arg(payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR"),
                      payable ? QStringLiteral("Vendor_Id") : QStringLiteral("CUST_ID"),
                      payable ? QStringLiteral("IsAPModul") : QStringLiteral("IsARModul")),
             {sPTID, sLOID, tipe, no, gl, gl, partner, cur, rate, amount, ppn, freePPN ? 1 : 0, amount * rate, ppn * rate,
              posted ? 1 : 0});
        if (payable)
            exec(QStringLiteral("update Inv_AP set GRNDPP_IDR = TotalDPP_IDR where NoFaktur = ?"), {no});
    }
    void validation(bool payable, const QString& payNo, const QString& partner, const QDate& payDate, bool posted,
                    const QString& tipe, double amount)
    {
        exec(QStringLiteral("insert into %1 (PTID, LOID, PayNo, PayDate, %2, Currency_Id, Posted) values (?, ?, ?, ?, ?, 'IDR', ?)")
                 .arg(payable ? QStringLiteral("Inv_Validasi_Hutang") : QStringLiteral("Inv_Validasi_Piutang"),
                      payable ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id")),
             {sPTID, sLOID, payNo, payDate, partner, posted ? 1 : 0});
        exec(QStringLiteral("insert into %1 (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN, TotalDPP_IDR, TotalPPN_IDR)"
                            " values (?, ?, ?, 'X', ?, ?, 0, ?, 0)")
                 .arg(payable ? QStringLiteral("Inv_Validasi_Hutang_Detail") : QStringLiteral("Inv_Validasi_Piutang_Detail")),
             {sPTID, sLOID, payNo, tipe, amount, amount});
    }
    void cashNote(const QString& nota, const QDate& date, const QString& voucher)
    {
        exec(QStringLiteral("insert into Fin_CashNote (PTID, LOID, Nota, TGL) values (?, ?, ?, ?)"), {sPTID, sLOID, nota, date});
        exec(QStringLiteral("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher) values (?, ?, ?, 1, ?)"),
             {sPTID, sLOID, nota, voucher});
    }
    QStringList openRows(const QString& kind)
    {
        return rows(QStringLiteral("select BP_Id, Currency_Id, InitBal, InitBal_IDR from Inv_Vendor_Balance where PTID = ? and LOID = ?"
                                   " and Periode = '' and BP_Type = ? order by BP_Id, Currency_Id"),
                    {sPTID, sLOID, kind});
    }
    // The reports' opening for `day`, one row per partner and currency with a balance.
    QStringList reportOpening(bool payable, const QDate& day)
    {
        BalanceFilters f;
        f.from = day;
        f.to = day;
        f.printAddress = QStringLiteral("0");
        QString temp;
        db::Recordset rs;
        EXPECT_TRUE(BalanceBuilder::build(payable ? BalanceSide::payables() : BalanceSide::receivables(),
                                          BalanceBuilder::Form::Summary, f, temp, rs));
        BalanceBuilder::remove(temp);
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const double bal = rs.number(QStringLiteral("sawal")), idr = rs.number(QStringLiteral("sawalIDR"));
            if (bal != 0 || idr != 0)
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(rs.text(payable ? QStringLiteral("vendor_id") : QStringLiteral("cust_id")),
                                rs.text(QStringLiteral("Currency_Id")), QString::number(bal, 'f', 4), QString::number(idr, 'f', 4));
        }
        return out;
    }
};

TEST_P(CloseBalances, CarryTheBalancesAsTheReportsOpenTheNextDay)
{
    for (const bool payable : {true, false}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        const QString kind = payable ? QStringLiteral("S") : QStringLiteral("C");
        const QString inv = payable ? QStringLiteral("B") : QStringLiteral("S");
        const QString p = payable ? QStringLiteral("V") : QStringLiteral("C");
        for (const char* id : {"1", "2", "3", "4"})
            link(kind, p + QLatin1String(id));
        // The balance of the January close.
        exec(QStringLiteral("insert into Inv_Vendor_Balance (PTID, LOID, Periode, BP_Id, BP_Type, Currency_Id, InitBal, InitBal_IDR)"
                            " values (?, ?, '', ?, ?, 'IDR', 100, 100)"),
             {sPTID, sLOID, p + QLatin1String("1"), kind});
        doc(payable, inv, p + QLatin1String("-I1"), p + QLatin1String("1"), QStringLiteral("IDR"), QDate(2024, 2, 3), 1000, 100, 1);
        doc(payable, inv, p + QLatin1String("-I2"), p + QLatin1String("1"), QStringLiteral("USD"), QDate(2024, 2, 4), 10, 1, 15000);
        doc(payable, inv, p + QLatin1String("-I3"), p + QLatin1String("1"), QStringLiteral("IDR"), QDate(2024, 2, 5), 50, 5, 1, true, true);
        doc(payable, inv, p + QLatin1String("-I4"), p + QLatin1String("1"), QStringLiteral("IDR"), QDate(2024, 2, 6), 999, 0, 1, false);
        doc(payable, inv, p + QLatin1String("-I5"), p + QLatin1String("1"), QStringLiteral("IDR"), QDate(2024, 3, 1), 7, 0, 1);
        doc(payable, QStringLiteral("R"), p + QLatin1String("-N1"), p + QLatin1String("1"), QStringLiteral("IDR"), QDate(2024, 2, 20), 200, 20, 1);
        // A supplier whose balance comes to 0 gets no open row; one with USD only after the close gets none either.
        doc(payable, inv, p + QLatin1String("-I6"), p + QLatin1String("2"), QStringLiteral("IDR"), QDate(2024, 2, 7), 40, 0, 1);
        validation(payable, p + QLatin1String("-V1"), p + QLatin1String("2"), QDate(2024, 2, 8), true, inv, 40);
        doc(payable, inv, p + QLatin1String("-I7"), p + QLatin1String("2"), QStringLiteral("USD"), QDate(2024, 3, 2), 3, 0, 15000);
        // Payments: counted on the cash note's date; a down payment never; an unposted, unpaid one never.
        validation(payable, p + QLatin1String("-V2"), p + QLatin1String("1"), QDate(2024, 2, 10), true, inv, 300);
        cashNote(p + QLatin1String("-K2"), QDate(2024, 2, 12), p + QLatin1String("-V2"));
        validation(payable, p + QLatin1String("-V3"), p + QLatin1String("1"), QDate(2024, 2, 27), true, inv, 60);
        cashNote(p + QLatin1String("-K3"), QDate(2024, 3, 2), p + QLatin1String("-V3"));  // left for the next close
        validation(payable, p + QLatin1String("-V4"), p + QLatin1String("1"), QDate(2024, 2, 11), true, QStringLiteral("P"), 500);
        validation(payable, p + QLatin1String("-V5"), p + QLatin1String("1"), QDate(2024, 2, 12), false, inv, 70);
        validation(payable, p + QLatin1String("-V6"), p + QLatin1String("1"), QDate(2024, 2, 13), false, inv, 9);
        cashNote(p + QLatin1String("-K6"), QDate(2024, 2, 14), p + QLatin1String("-V6"));
        // A partner of the company whose link went keeps no balance.
        doc(payable, inv, p + QLatin1String("-I8"), p + QLatin1String("4"), QStringLiteral("IDR"), QDate(2024, 2, 7), 8, 0, 1);
        exec(QStringLiteral("delete from Inv_Vendor where BP_Id = ? and BP_Type = ?"), {p + QLatin1String("4"), kind});
    }

    ASSERT_TRUE(costing::TutupPeriode(QStringLiteral("202402")));

    // 100 + 1100 + 50 (free of VAT) - 220 - 300 - 9
    EXPECT_EQ(openRows(QStringLiteral("S")), (QStringList{QStringLiteral("V1|IDR|721.0000|721.0000"), QStringLiteral("V1|USD|11.0000|165000.0000")}));
    EXPECT_EQ(openRows(QStringLiteral("C")), (QStringList{QStringLiteral("C1|IDR|721.0000|721.0000"), QStringLiteral("C1|USD|11.0000|165000.0000")}));
    EXPECT_EQ(rows(QStringLiteral("select Periode, BP_Id, InitBal from Inv_Vendor_Balance where Periode <> '' order by BP_Type, BP_Id")),
              (QStringList{QStringLiteral("202401|C1|100.0000"), QStringLiteral("202401|V1|100.0000")}));
    EXPECT_EQ(reportOpening(true, QDate(2024, 3, 1)), openRows(QStringLiteral("S")));
    EXPECT_EQ(reportOpening(false, QDate(2024, 3, 1)), openRows(QStringLiteral("C")));

    // The reopen gives the January rows back as the open ones.
    ASSERT_TRUE(costing::BukaPeriode(QDate(2024, 2, 29), QDate(2024, 1, 31)));
    EXPECT_EQ(rows(QStringLiteral("select Periode, BP_Type, BP_Id, InitBal from Inv_Vendor_Balance order by BP_Type, BP_Id")),
              (QStringList{QStringLiteral("|C|C1|100.0000"), QStringLiteral("|S|V1|100.0000")}));
}

ERP_DB_TEST_SUITE(ClosePeriod);
ERP_DB_TEST_SUITE(CloseBalances);
