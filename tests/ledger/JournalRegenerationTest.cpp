// Rebuilding a kind's journals over a range: the same rows as posting the documents one by one, nothing of
// another location touched, all or nothing under a failure at any statement, the gates of the link accounts.
#include "DbTest.h"
#include "JournalRows.h"
#include "WordedFailure.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "ledger/JournalRegeneration.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <functional>

namespace {

const QDate kMonthFrom(2024, 3, 1);
const QDate kMonthTo(2024, 3, 31);

int kindIndex(const char* option)
{
    const auto& kinds = ledger::regenerationKinds();
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds.at(i).option == QLatin1String(option))
            return i;
    ADD_FAILURE() << option;
    return -1;
}

void setLinks()
{
    LinkAccounts::clear();
    const char* keys[][2] = {{"DISCBELI", "5300"},    {"DISCJUAL", "4200"}, {"HUTANG", "2100"},   {"PEMBELIAN", "5100"},
                             {"PENJUALAN", "4100"},   {"PIUTANG", "1200"},  {"PPNMASUKAN", "1300"}, {"PPNKELUARAN", "2300"},
                             {"RETURBELI", "5200"},   {"RETURJUAL", "4300"}, {"ADJUST", "6900"},  {"PERSEDIAAN", "1140"},
                             {"HPP2", "5000"},        {"HPP1", "5001"}};
    for (const auto& k : keys)
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(k[0]))] = QLatin1String(k[1]);
}

class JournalRegeneration : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setLinks();
        bIsProduction = false;
        for (const char* sql : {
                 "INSERT INTO Inv_BP (BP_Id, BP_Name) VALUES ('SUP1', 'Toko ''Maju'''), ('C1', 'PT Pelanggan')",
                 // receipts: two of March, one of amount 0, one unposted, one of February
                 "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, JlhFaktur, Posted, acc_biaya, acc_hutang) VALUES"
                 " ('GEN', 'K', 'B', 'B2', '2024-03-09', 'SUP1', 1, 100, 1, '5100', '2100'),"
                 " ('GEN', 'K', 'B', 'B1', '2024-03-05', 'SUP1', 1, 150, 1, '5100', '2100'),"
                 " ('GEN', 'K', 'B', 'B0', '2024-03-06', 'SUP1', 1, 0, 1, '5100', '2100'),"
                 " ('GEN', 'K', 'B', 'BU', '2024-03-07', 'SUP1', 1, 70, 0, '5100', '2100'),"
                 " ('GEN', 'K', 'B', 'BF', '2024-02-07', 'SUP1', 1, 80, 1, '5100', '2100'),"
                 // a purchase return
                 " ('GEN', 'K', 'R', 'RB0', '2024-03-08', 'SUP1', 1.5, 60.01, 1, '5200', '2100')",
                 // a payable invoice and a debit note
                 "INSERT INTO Inv_AP (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, Vendor_Id, IsAPModul, JlhFaktur, Rate,"
                 " TotalDPP_IDR, TotalPPN_IDR, FreePPN, INVADJ, DP_AP, Posted, acc_biaya, acc_ppn, acc_hutang) VALUES"
                 " ('GEN', 'K', 'B', 'AP1', '2024-03-03', '2024-03-07', 'SUP1', '1', 1000, 1, 1000, 110, 0, 0, 0, 1, '5100', '1300', '2100'),"
                 " ('GEN', 'K', 'R', 'DB1', '2024-03-20', '2024-03-21', 'SUP1', '2', 111, 1, 100, 11, 0, 0, 0, 1, '6100', '1300', '2100')",
                 // a receivable invoice and a credit note
                 "INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, Cust_Id, IsARModul, JlhFaktur, TotalDPP_IDR,"
                 " TotalPPN_IDR, FreePPN, DP_AR, Posted, acc_piutang, acc_pendapatan, acc_ppn) VALUES"
                 " ('GEN', 'K', 'S', 'AR1', '2024-03-03', '2024-03-05', 'C1', '1', 1110, 1000, 110, 0, 0, 1, '1200', '4100', '2200'),"
                 " ('GEN', 'K', 'R', 'NC1', '2024-03-10', '2024-03-12', 'C1', '2', 1110, 1000, 110, 0, 0, 1, '1200', '4100', '2200')",
                 // an adjustment, a production use and a production output
                 "INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Keterangan, Acc_Persediaan, Acc_Adjust, Posted) VALUES"
                 " ('GEN', 'K', 'A', 'A1', '2024-03-02', 'Selisih opname', '1140', '5900', 1),"
                 " ('GEN', 'K', 'R', 'U1', '2024-03-03', 'Pakai produksi', '1140', '5910', 1),"
                 " ('GEN', 'K', 'G', 'G1', '2024-03-04', 'Hasil produksi', '1140', '5920', 1)",
                 "INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, Qty, Jumlah) VALUES"
                 " ('GEN', 'K', 'A', 'A1', 1, 100.004), ('GEN', 'K', 'A', 'A1', -1, -30), ('GEN', 'K', 'R', 'U1', -2, -45.5),"
                 " ('GEN', 'K', 'G', 'G1', 3, 80)",
                 "INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, Harga, Qty) VALUES"
                 " ('GEN', 'K', 'B', 'B1', 10, 10), ('GEN', 'K', 'B', 'B2', 25, 4), ('GEN', 'K', 'B', 'BU', 7, 10),"
                 " ('GEN', 'K', 'B', 'BF', 8, 10)",
                 "INSERT INTO Inv_Pembelian_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount) VALUES ('GEN', 'K', 'B', 'B1', '6200', 50)",
                 // deliveries, one cancelled later in the month
                 "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CancelDate, IsCancel, Cust_Id, Rate, JlhFaktur, Posted,"
                 " acc_piutang, acc_pendapatan, acc_disc) VALUES"
                 " ('GEN', 'K', 'S', 'S1', '2024-03-10', '2024-03-20', 1, 'C1', 1, 95, 1, '1200', '4100', '4200'),"
                 " ('GEN', 'K', 'S', 'S2', '2024-03-11', NULL, 0, 'C1', 1, 50, 1, '1200', '4100', '4200'),"
                 // a sales return
                 " ('GEN', 'K', 'R', 'RJ1', '2024-03-13', NULL, 0, 'C1', 1, 90, 1, '1200', '4300', '4200')",
                 "INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga, JlhDisc, Amount, HPP) VALUES"
                 " ('GEN', 'K', 'S', 'S1', 'P1', 1, 100, 10, 90, 60), ('GEN', 'K', 'S', 'S2', 'P1', 1, 50, 0, 50, 30),"
                 " ('GEN', 'K', 'R', 'RJ1', 'P1', 1, 100, 10, 90, 55)",
                 "INSERT INTO Inv_Penjualan_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount) VALUES ('GEN', 'K', 'S', 'S1', '6100', 5)",
                 // an older credit note ('R' with IsARModul '1') and its own journal
                 "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate, JlhFaktur, Posted, IsARModul,"
                 " acc_piutang, acc_pendapatan) VALUES ('GEN', 'K', 'R', 'NK1', '2024-03-12', 'C1', 1, 30, 1, '1', '1200', '4300')",
                 "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES"
                 " ('GEN', 'K', 'NK1', '2024-03-12', 'nota kredit', 'ADMIN', 'INV_NOTA_KREDIT')",
                 "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES"
                 " ('GEN', 'K', 'NK1', '4300', 30, 0, 'nota kredit'), ('GEN', 'K', 'NK1', '1200', 0, 30, 'nota kredit')",
                 // the same numbers at another location: its documents, journals and a line without a header
                 "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, JlhFaktur, Posted, acc_biaya, acc_hutang)"
                 " VALUES ('GEN', 'L2', 'B', 'B1', '2024-03-05', 'SUP1', 1, 999, 1, '5100', '2100')",
                 "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES"
                 " ('GEN', 'L2', 'B1', '2024-03-05', 'lain', 'ADMIN', 'INV_BELI'),"
                 " ('GEN', 'L2', 'S1', '2024-03-10', 'lain', 'ADMIN', 'INV_JUAL')",
                 "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES"
                 " ('GEN', 'L2', 'B1', '5100', 7, 0, 'lain'), ('GEN', 'L2', 'S1', '1200', 9, 0, 'lain'),"
                 " ('GEN', 'L2', 'YATIM', '1200', 1, 0, 'tanpa kepala')",
             })
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        bIsProduction = false;
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    void commit(const std::function<void()>& op)
    {
        db::TransactionGuard tx(cnn());
        op();
        ASSERT_TRUE(tx.commit()) << cnn().errorText().toStdString();
    }
    void clearLocation()
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA<>'NK1'")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM v_GLNOTA WHERE LOID='K' AND GLNOTA<>'NK1'")));
    }
    // The other location's rows.
    QStringList elsewhere()
    {
        return testsupport::tableRows(QStringLiteral("SELECT 'H', LOID, GLNOTA, GLTGL, GLTRANS FROM v_GLNOTA WHERE LOID<>'K'"
                                                     " UNION ALL SELECT 'L', LOID, GLNOTA, GLNOACC, GLKET FROM v_GLJURNAL WHERE LOID<>'K'"));
    }
};

TEST_P(JournalRegeneration, WritesWhatPostingTheDocumentsOneByOneWrites)
{
    struct Case {
        const char* option;
        bool production;
        std::function<void()> post;  // the postings of the range's documents, in number order
    };
    const Case cases[] = {
        {"optBeli", false, [] { GenGLBeli(QStringLiteral("B1"), QStringLiteral("1")); GenGLBeli(QStringLiteral("B2"), QStringLiteral("1")); }},
        {"optJual", false, [] { GenGLJual(QStringLiteral("S1")); GenGLJual(QStringLiteral("S2")); }},
        {"optJual", true, [] {
             GenGLJual(QStringLiteral("S1")); GenGLHPPJual(QStringLiteral("S1"));
             GenGLJual(QStringLiteral("S2")); GenGLHPPJual(QStringLiteral("S2"));
         }},
        {"optCancelJual", false, [] { GenGLJualCancel(QStringLiteral("S1")); }},
        {"optReturBeli", false, [] { GenGLReturBeli(QStringLiteral("RB0"), QStringLiteral("1")); }},
        {"optHutang", false, [] { GenGLAP(QStringLiteral("AP1")); }},
        {"optNDebet", false, [] { GenGLDB(QStringLiteral("DB1")); }},
        {"optReturJual", false, [] { GenGLReturJual(QStringLiteral("RJ1")); }},
        {"optReturJual", true, [] { GenGLReturJual(QStringLiteral("RJ1")); GenGLHPPReturJual(QStringLiteral("RJ1")); }},
        {"optPiutang", false, [] { GenGLAR(QStringLiteral("AR1")); }},
        {"optNKredit", false, [] { GenGLNK(QStringLiteral("NC1")); }},
        {"optAdjust", true, [] { GenGLAdjust(QStringLiteral("A1"), QStringLiteral("A")); }},
        {"optPakai", true, [] { GenGLAdjust(QStringLiteral("U1"), QStringLiteral("R")); }},
        {"optHasil", true, [] { GenGLAdjust(QStringLiteral("G1"), QStringLiteral("G")); }},
    };
    // every kind is run at least once
    QSet<QString> kinds;
    for (const Case& c : cases)
        kinds.insert(QLatin1String(c.option));
    EXPECT_EQ(kinds.size(), ledger::regenerationKinds().size());
    const QStringList before = elsewhere();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.production ? " production" : ""));
        bIsProduction = c.production;
        clearLocation();
        commit(c.post);
        const testsupport::JournalRows posted = testsupport::journalRows();
        ASSERT_FALSE(posted.lines.isEmpty()) << "the kind's documents make a journal";

        // Stale rows: a journal of the kind in the range without a document, a line without a header, and
        // the posted journals themselves changed by hand.
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS)"
                                                 " VALUES ('GEN', 'K', 'ZZ', '2024-03-15', 'lama', 'X', ?)"),
                                  {ledger::regenerationKinds().at(kindIndex(c.option)).module}));
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                                                 " VALUES ('GEN', 'K', 'YATIM', '1', 1, 0, 'x')")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLJURNAL SET GLDEBET=GLDEBET+1 WHERE LOID='K' AND GLNOTA<>'NK1'")));

        const ledger::RegenerationResult r = ledger::regenerate(kindIndex(c.option), kMonthFrom, kMonthTo);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.message, ledger::regenerationKinds().at(kindIndex(c.option)).success);
        EXPECT_EQ(testsupport::journalRows(), posted) << testsupport::journalRows().describe().toStdString();
        EXPECT_EQ(elsewhere(), before) << "another location's rows, the same numbers among them, stay as they were";
    }
}

// A run of deliveries writes each part in a few statements of its own: on random deliveries (rates that leave
// a rounding difference, discounts, charges of zero, deliveries without lines, an empty discount account, a
// customer missing from the register) it writes what building them one by one writes, with and without the
// discount flag.
TEST_P(JournalRegeneration, ARunOfRandomDeliveriesWritesWhatBuildingThemOneByOneWrites)
{
    QRandomGenerator rnd(77);
    const double rates[] = {1, 1.5, 0.333, 14999.7, 3.14159};
    for (int i = 0; i < 60; ++i) {
        const QString no = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString acc_disc = rnd.bounded(5) == 0 ? QString() : QStringLiteral("4200");
        const QString cust = rnd.bounded(10) == 0 ? QStringLiteral("NOBODY") : QStringLiteral("C1");
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate,"
                                                 " JlhFaktur, PCTPPN, Posted, acc_piutang, acc_pendapatan, acc_disc) VALUES"
                                                 " ('GEN', 'K', 'S', ?, ?, ?, ?, 1, ?, 1, '1200', '4100', ?)"),
                                  {no, kMonthFrom.addDays(int(rnd.bounded(31))), cust, rates[rnd.bounded(5)],
                                   rnd.bounded(2) ? 11.0 : 0.0, acc_disc}));
        for (int k = int(rnd.bounded(4)); k > 0; --k) {
            const double qty = 1 + rnd.bounded(7), price = rnd.bounded(100000) / 1000.0, disc = rnd.bounded(3) ? 0 : rnd.bounded(500) / 100.0;
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga,"
                                                     " JlhDisc, Global_Disc, Amount, HPP) VALUES ('GEN', 'K', 'S', ?, 'P1', ?, ?, ?, ?, ?, 1)"),
                                      {no, qty, price, disc, rnd.bounded(2) ? 0.0 : rnd.bounded(300) / 100.0, qty * price - disc}));
        }
        for (int k = int(rnd.bounded(3)); k > 0; --k)
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Penjualan_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount)"
                                                     " VALUES ('GEN', 'K', 'S', ?, ?, ?)"),
                                      {no, QStringLiteral("61%1").arg(k), rnd.bounded(3) ? rnd.bounded(10000) / 100.0 : 0.0}));
    }
    const QStringList numbers = testsupport::tableRows(
        QStringLiteral("SELECT NoFaktur FROM Inv_Penjualan WHERE LOID='K' AND Tipe='S' AND Posted=1 AND JlhFaktur>0"));
    ASSERT_EQ(numbers.size(), 62);
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "discount lines" : "no discount lines");
        testsupport::storeJournalRule(cnn(), flag);
        clearLocation();
        commit([&] {
            for (const QString& no : numbers)
                GenGLJual(no);
        });
        const testsupport::JournalRows posted = testsupport::journalRows();
        ASSERT_GT(posted.lines.size(), 100);
        EXPECT_TRUE(posted.lines.join(QLatin1Char('\n')).contains(QLatin1String("Selisih Pembulatan")))
            << "the rates leave a rounding difference somewhere";
        const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.documents, numbers.size());
        EXPECT_EQ(testsupport::journalRows(), posted) << testsupport::journalRows().describe().toStdString();
    }
}

// A delivery without an amount keeps the header a single build keeps: when a line of its number stands already
// (written by another program, no header of its own), the header is written though the delivery adds no line.
TEST_P(JournalRegeneration, ARunKeepsTheHeaderOfADeliveryWhoseNumberHasALineAlready)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate,"
                                             " JlhFaktur, Posted, acc_piutang, acc_pendapatan, acc_disc) VALUES"
                                             " ('GEN', 'K', 'S', 'S0', '2024-03-09', 'C1', 1, 0, 1, '1200', '4100', '4200')")));
    const QStringList numbers{QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("S2")};
    struct Case {
        const char* name;
        bool strayLine;  // a line of S0 without a header before the run
    };
    for (const Case& c : {Case{"no line of its number", false}, Case{"a line of its number already", true}}) {
        SCOPED_TRACE(c.name);
        const auto fresh = [&] {
            clearLocation();
            if (c.strayLine) {
                ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT,"
                                                         " GLKET) VALUES ('GEN', 'K', 'S0', '9999', 1, 0, 'lain')")));
            }
        };
        fresh();
        commit([&] {
            for (const QString& no : numbers)
                GenGLJual(no);
        });
        const testsupport::JournalRows single = testsupport::journalRows();
        EXPECT_EQ(single.headers.filter(QStringLiteral("S0|")).size(), c.strayLine ? 1 : 0) << single.describe().toStdString();
        fresh();
        commit([&] { GenGLJualMany(numbers); });
        // the headers only: the single build also balances the line it finds, the run its own lines alone
        EXPECT_EQ(testsupport::journalRows().headers, single.headers) << testsupport::journalRows().describe().toStdString();
    }
}

// A regeneration of deliveries leaves a journal that is already what its delivery gives as it stands (its lines'
// sequence numbers, its header's time of writing) and writes again only those that differ in anything, a text's
// case or the lines' order included; the end is always what posting the selected deliveries one by one writes.
class DeliveryRerun : public JournalRegeneration {
protected:
    void SetUp() override
    {
        JournalRegeneration::SetUp();
        for (const char* sql : {
                 "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate, JlhFaktur, Posted, acc_piutang,"
                 " acc_pendapatan, acc_disc) VALUES ('GEN', 'K', 'S', 'S3', '2024-03-12', 'C1', 1.5, 40, 1, '1200', '4100', '4200')",
                 "INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga, JlhDisc, Amount, HPP) VALUES"
                 " ('GEN', 'K', 'S', 'S3', 'P1', 3, 13.33, 0, 39.99, 20)",
             })
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }
    static QStringList selected()
    {
        return testsupport::tableRows(QStringLiteral("SELECT NoFaktur FROM Inv_Penjualan WHERE LOID='K' AND Tipe='S' AND Posted=1"
                                                     " AND JlhFaktur>0 AND TglFaktur>=? AND TglFaktur<=? ORDER BY NoFaktur"),
                                      {kMonthFrom, kMonthTo});
    }
    // The location's delivery journals as posting the selected deliveries one by one writes them, the time of
    // writing taken off every header (a journal written again gets it back).
    void postSelected()
    {
        clearLocation();
        commit([] {
            for (const QString& no : selected())
                GenGLJual(no);
        });
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL WHERE LOID='K'")));
    }
    // What tells a journal written again from one left as it stood: its lines' sequence numbers, its header's
    // time of writing.
    static QStringList written()
    {
        return testsupport::tableRows(
            QStringLiteral("SELECT 'L', GLNOTA, CAST(SeqNo AS TEXT) FROM v_GLJURNAL WHERE LOID='K' UNION ALL SELECT 'H', GLNOTA,"
                           " CASE WHEN GLTGLUPD IS NULL THEN 'kept' ELSE 'new' END FROM v_GLNOTA WHERE LOID='K'"));
    }
    // The selected deliveries whose journal a run wrote, from what written() gave before it: a header of its
    // time, or lines numbered otherwise than before.
    static QStringList rewritten(const QStringList& before)
    {
        const auto byNumber = [](const QStringList& rows) {
            QHash<QString, QStringList> out;
            for (const QString& r : rows)
                out[r.section(QLatin1Char('|'), 1, 1).toUpper()] << r.section(QLatin1Char('|'), 0, 0) + r.section(QLatin1Char('|'), 2);
            return out;
        };
        const QHash<QString, QStringList> then = byNumber(before), now = byNumber(written());
        QStringList out;
        for (const QString& no : selected()) {
            const QStringList mine = now.value(no.toUpper());
            if (!mine.isEmpty() && (mine != then.value(no.toUpper()) || mine.contains(QStringLiteral("Hnew"))))
                out << no;
        }
        return out;
    }
};

TEST_P(DeliveryRerun, WritesAgainOnlyTheJournalsThatDiffer)
{
    const QStringList none;
    struct Case {
        const char* name;
        std::vector<const char*> change;   // after the journals were posted
        QStringList rewritten;             // the deliveries whose journal the run writes again
        std::vector<const char*> restore;  // the documents as they were, after the case
        bool operatorKept = false;         // the change stays: the journal is left as it stood
    };
    const Case cases[] = {
        {"nothing changed", {}, none, {}},
        {"an amount of one line",
         {"UPDATE v_GLJURNAL SET GLKREDIT=GLKREDIT+0.01 WHERE LOID='K' AND GLNOTA='S1' AND GLNOACC='4100'"}, {"S1"}, {}},
        {"a line's text in another case only", {"UPDATE v_GLJURNAL SET GLKET=upper(GLKET) WHERE LOID='K' AND GLNOTA='S2'"}, {"S2"}, {}},
        {"the header's text in another case only", {"UPDATE v_GLNOTA SET GLKET=upper(GLKET) WHERE LOID='K' AND GLNOTA='S3'"},
         {"S3"}, {}},
        {"a line more",
         {"INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'K', 'S3', '9999', 0, 0, 'x')"},
         {"S3"}, {}},
        {"a line less", {"DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S1' AND GLNOACC='6100'"}, {"S1"}, {}},
        {"a line's text missing", {"UPDATE v_GLJURNAL SET GLKET=NULL WHERE LOID='K' AND GLNOTA='S2' AND GLNOACC='4100'"}, {"S2"}, {}},
        // the receivable line of S2 written again after its revenue line: the same lines in another order
        {"the lines in another order",
         {"INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) SELECT PTID, LOID, GLNOTA, GLNOACC,"
          " GLDEBET, GLKREDIT, GLKET FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S2' AND GLNOACC='1200'",
          "DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S2' AND GLNOACC='1200' AND SeqNo<(SELECT max(SeqNo) FROM v_GLJURNAL"
          " WHERE LOID='K' AND GLNOTA='S2')"},
         {"S2"}, {}},
        {"the header's text", {"UPDATE v_GLNOTA SET GLKET='lain' WHERE LOID='K' AND GLNOTA='S3'"}, {"S3"}, {}},
        {"the header's date within the range", {"UPDATE v_GLNOTA SET GLTGL='2024-03-30' WHERE LOID='K' AND GLNOTA='S1'"}, {"S1"}, {}},
        // a journal under the delivery's number outside the range's journals is replaced, not written beside it
        {"the header's date outside the range", {"UPDATE v_GLNOTA SET GLTGL='2024-02-20' WHERE LOID='K' AND GLNOTA='S1'"}, {"S1"}, {}},
        {"the header's module", {"UPDATE v_GLNOTA SET GLTRANS='INV_BELI' WHERE LOID='K' AND GLNOTA='S3'"}, {"S3"}, {}},
        {"every journal dated outside the range",
         {"UPDATE v_GLNOTA SET GLTGL='2024-04-20' WHERE LOID='K' AND GLTRANS='INV_JUAL'"}, {"S1", "S2", "S3"}, {}},
        {"the header's operator", {"UPDATE v_GLNOTA SET GLUSER='LAIN' WHERE LOID='K' AND GLNOTA='S2'"}, none, {}, true},
        {"the number in another case",
         {"UPDATE v_GLNOTA SET GLNOTA='s2' WHERE LOID='K' AND GLNOTA='S2'", "UPDATE v_GLJURNAL SET GLNOTA='s2' WHERE LOID='K' AND GLNOTA='S2'"},
         {"S2"}, {}},
        {"a journal missing",
         {"DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S3'", "DELETE FROM v_GLNOTA WHERE LOID='K' AND GLNOTA='S3'"}, {"S3"}, {}},
        {"a header without its lines", {"DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S1'"}, {"S1"}, {}},
        {"a header without lines, of a delivery that gives none",
         {"UPDATE Inv_Penjualan_Detail SET Harga=0, Amount=0 WHERE LOID='K' AND NoFaktur='S2'",
          "DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S2'"},
         none, {"UPDATE Inv_Penjualan_Detail SET Harga=50, Amount=50 WHERE LOID='K' AND NoFaktur='S2'"}},
        {"a journal no delivery gives, a line without a header",
         {"INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES ('GEN', 'K', 'S25', '2024-03-15', 'lama',"
          " 'X', 'INV_JUAL')",
          "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'K', 'S25', '1', 1, 0, 'x'),"
          " ('GEN', 'K', 'YATIM', '1', 1, 0, 'x')"},
         none, {}},
        {"a delivery's line changed", {"UPDATE Inv_Penjualan_Detail SET Harga=90, Amount=80 WHERE LOID='K' AND NoFaktur='S1'"}, {"S1"},
         {"UPDATE Inv_Penjualan_Detail SET Harga=100, Amount=90 WHERE LOID='K' AND NoFaktur='S1'"}},
        {"a delivery's customer changed", {"UPDATE Inv_Penjualan SET Cust_Id='SUP1' WHERE LOID='K' AND NoFaktur='S3'"}, {"S3"},
         {"UPDATE Inv_Penjualan SET Cust_Id='C1' WHERE LOID='K' AND NoFaktur='S3'"}},
        {"a delivery no longer posted", {"UPDATE Inv_Penjualan SET Posted=0 WHERE LOID='K' AND NoFaktur='S2'"}, none,
         {"UPDATE Inv_Penjualan SET Posted=1 WHERE LOID='K' AND NoFaktur='S2'"}},
        {"a delivery moved out of the range", {"UPDATE Inv_Penjualan SET TglFaktur='2024-04-02' WHERE LOID='K' AND NoFaktur='S1'"},
         none, {"UPDATE Inv_Penjualan SET TglFaktur='2024-03-10' WHERE LOID='K' AND NoFaktur='S1'"}},
    };
    const QStringList before = elsewhere();
    for (const bool flag : {false, true}) {
        testsupport::storeJournalRule(cnn(), flag);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flag ? ", discount lines" : ""));
            postSelected();
            for (const char* sql : c.change)
                ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
            const QStringList stood = written();
            const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
            EXPECT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(r.documents, selected().size());
            EXPECT_EQ(rewritten(stood), c.rewritten) << written().join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='YATIM'")).toInt(), 0);
            // the end is what posting the deliveries of the case writes; a journal left as it stood keeps the
            // operator who wrote it
            const testsupport::JournalRows regenerated = testsupport::journalRows();
            postSelected();
            if (c.operatorKept) {
                for (const char* sql : c.change)
                    ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql;
            }
            EXPECT_EQ(regenerated, testsupport::journalRows()) << regenerated.describe().toStdString();
            for (const char* sql : c.restore)
                ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql;
        }
    }
    EXPECT_EQ(elsewhere(), before);
}

// A journal left as it stood, one written again, one written anew and one removed: a failure at any statement
// leaves every journal as it stood, its lines' sequence numbers and its header's time of writing included.
TEST_P(DeliveryRerun, AFailureAtAnyStatementLeavesTheJournalsAsTheyStood)
{
    postSelected();
    for (const char* sql : {
             "UPDATE v_GLJURNAL SET GLKREDIT=GLKREDIT+0.01 WHERE LOID='K' AND GLNOTA='S1' AND GLNOACC='4100'",
             "DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='S3'",
             "DELETE FROM v_GLNOTA WHERE LOID='K' AND GLNOTA='S3'",
             "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES ('GEN', 'K', 'S25', '2024-03-15', 'lama',"
             " 'X', 'INV_JUAL')",
             "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'K', 'S25', '1', 1, 0, 'x'),"
             " ('GEN', 'K', 'YATIM', '1', 1, 0, 'x')",
         })
        ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    const testsupport::JournalRows start = testsupport::companyJournalRows();
    const QStringList stood = written();
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        cnn().failStatement(n);
        const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
        cnn().failStatement(0);
        EXPECT_EQ(cnn().transactionDepth(), 0);
        if (r.ok)
            break;
        ++failures;
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(testsupport::companyJournalRows(), start) << testsupport::companyJournalRows().describe().toStdString();
        EXPECT_EQ(written(), stood);
        ASSERT_LT(n, 80) << "the run never got through";
    }
    // the selection, the search for journals no delivery gives and their removal, the sweep, the comparison, the
    // removal of the journal that differs and the writing
    EXPECT_GE(failures, 8);
    EXPECT_EQ(rewritten(stood), (QStringList{QStringLiteral("S1"), QStringLiteral("S3")}));
    const testsupport::JournalRows regenerated = testsupport::journalRows();
    postSelected();
    EXPECT_EQ(regenerated, testsupport::journalRows()) << regenerated.describe().toStdString();
}

TEST_P(JournalRegeneration, DocumentsOutsideTheSelectionLoseTheirJournalsOfTheRange)
{
    // A receipt of amount 0 and an unposted one had journals: deleted, not written again. February's stays.
    commit([] {
        for (const char* n : {"B0", "BU", "BF", "B1"})
            GenGLBeli(QLatin1String(n), QStringLiteral("1"));
    });
    ASSERT_FALSE(testsupport::journalRows(QStringLiteral("BU")).headers.isEmpty());
    const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optBeli"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, 2);
    for (const char* n : {"B0", "BU"}) {
        EXPECT_TRUE(testsupport::journalRows(QLatin1String(n)).headers.isEmpty()) << n;
        EXPECT_TRUE(testsupport::journalRows(QLatin1String(n)).lines.isEmpty()) << n;
    }
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("BF")).headers.size(), 1);
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("B2")).headers.size(), 1);
}

TEST_P(JournalRegeneration, EmptyOrReversedRangeDeletesTheKindsJournalsAndSaysSo)
{
    commit([] { GenGLBeli(QStringLiteral("B1"), QStringLiteral("1")); });
    // Reversed: nothing selected, nothing deleted.
    ledger::RegenerationResult r = ledger::regenerate(kindIndex("optBeli"), kMonthTo, kMonthFrom);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Tidak ada data pada periode yang dimasukkan...!!!"));
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("B1")).headers.size(), 1);
    // A range with the journal but no posted document: its journal goes, the deletion is kept.
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_Pembelian SET Posted=0 WHERE LOID='K'")));
    r = ledger::regenerate(kindIndex("optBeli"), kMonthFrom, kMonthTo);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Tidak ada data pada periode yang dimasukkan...!!!"));
    EXPECT_TRUE(testsupport::journalRows(QStringLiteral("B1")).headers.isEmpty());
}

TEST_P(JournalRegeneration, SalesReturnsPassOverOlderCreditNotes)
{
    const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optReturJual"), kMonthFrom, kMonthTo);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.documents, 1) << "the sales return RJ1 only";
    const testsupport::JournalRows nk = testsupport::journalRows(QStringLiteral("NK1"));
    ASSERT_EQ(nk.headers.size(), 1);
    EXPECT_TRUE(nk.headers.first().endsWith(QLatin1String("INV_NOTA_KREDIT")));
    EXPECT_EQ(nk.lines.size(), 2);
}

TEST_P(JournalRegeneration, PurchaseReturnsPassOverOlderDebitNotes)
{
    // A purchase return and an older debit note ('R' with IsAPModul '1') of the month, the note's journal filed
    // under INV_ND.
    for (const char* sql : {
             "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, JlhFaktur, Posted, IsAPModul,"
             " acc_biaya, acc_hutang) VALUES ('GEN', 'K', 'R', 'RB1', '2024-03-14', 'SUP1', 1, 20, 1, '0', '5200', '2100'),"
             " ('GEN', 'K', 'R', 'ND1', '2024-03-15', 'SUP1', 1, 40, 1, '1', '5200', '2100')",
             "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES"
             " ('GEN', 'K', 'ND1', '2024-03-15', 'nota debet', 'ADMIN', 'INV_ND')",
             "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES"
             " ('GEN', 'K', 'ND1', '2100', 40, 0, 'nota debet'), ('GEN', 'K', 'ND1', '5200', 0, 40, 'nota debet')",
         })
        ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    const testsupport::JournalRows note = testsupport::journalRows(QStringLiteral("ND1"));
    commit([] { GenGLReturBeli(QStringLiteral("RB1"), QStringLiteral("1")); });
    const testsupport::JournalRows posted = testsupport::journalRows(QStringLiteral("RB1"));
    ASSERT_EQ(posted.headers.size(), 1);

    const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optReturBeli"), kFrom, kTo);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, 2) << "RB0 and RB1, not the note";
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("RB1")), posted);
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("ND1")), note);
}

TEST_P(JournalRegeneration, AFailureAtAnyStatementLeavesEveryJournalAsItWas)
{
    struct Case {
        const char* option;
        QString work;  // what every failure, as the operator reads it, begins with
    };
    const Case cases[] = {{"optBeli", QStringLiteral("Transfer jurnal Pembelian ke GL")},
                          {"optJual", QStringLiteral("Transfer jurnal Penjualan ke GL")},
                          {"optCancelJual", QStringLiteral("Transfer jurnal Penjualan Cancel ke GL")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        clearLocation();
        commit([] {
            GenGLBeli(QStringLiteral("B1"), QStringLiteral("1"));
            GenGLJual(QStringLiteral("S1"));
            GenGLJualCancel(QStringLiteral("S1"));
        });
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLJURNAL SET GLDEBET=GLDEBET+1 WHERE LOID='K'")));
        const testsupport::JournalRows start = testsupport::companyJournalRows();
        int failures = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            cnn().failStatement(n);
            const ledger::RegenerationResult r = ledger::regenerate(kindIndex(c.option), kMonthFrom, kMonthTo);
            cnn().failStatement(0);
            EXPECT_EQ(cnn().transactionDepth(), 0);
            if (r.ok)
                break;
            ++failures;
            EXPECT_FALSE(r.message.isEmpty());
            const QString told = failure::screen(r.message);
            EXPECT_TRUE(told.startsWith(c.work)) << told.toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(told)) << told.toStdString();
            EXPECT_EQ(testsupport::companyJournalRows(), start) << testsupport::companyJournalRows().describe().toStdString();
            ASSERT_LT(n, 80) << "the run never got through";
        }
        EXPECT_GT(failures, 3) << "the deletions, the selection and the builders' statements fail in turn";
        EXPECT_NE(testsupport::companyJournalRows(), start) << "the run that got through rewrote the journals";
    }
}

TEST_P(JournalRegeneration, TheLinkAccountsEveryKindNeeds)
{
    struct Case {
        const char* emptied;
        bool production;
        bool set;
    };
    const Case cases[] = {
        {nullptr, false, true},       {nullptr, true, true},        {"RETURJUAL", false, false},
        {"DISCBELI", true, false},    {"HPP1", false, true},        {"HPP1", true, false},
        {"PERSEDIAAN", true, false},  {"ADJUST", false, true},      {"DPJUAL", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.emptied ? c.emptied : "none") + (c.production ? " production" : ""));
        setLinks();
        if (c.emptied)
            aLinkAcc[LinkAccounts::indexOf(QLatin1String(c.emptied))].clear();
        EXPECT_EQ(ledger::regenerationAccountsSet(c.production), c.set);
    }
}

// The sweep of the lines left without a header looks up each line's header by its whole key. A location
// holds many more headers than the kind regenerated (every kind, month after month): a sweep that matched the
// lines against the list of the location's numbers was hashed by PostgreSQL only while that list fit its hash
// memory, and compared every line with every header past it. The memory is made small here, so that a few
// thousand headers stand for the hundreds of thousands of a company's year; the statement limit stops a sweep
// that goes through the headers for each line.
TEST_P(JournalRegeneration, TheSweepLooksUpEachLinesHeaderHoweverManyTheLocationHolds)
{
    const int journals = 20000;
    const auto isPg = [&] { return cnn().backend() == db::Backend::PostgreSQL; };
    // another kind's journals at the location, two lines each, and two lines without a header
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) ") +
                              numbers.arg(journals) +
                              QStringLiteral("SELECT 'GEN', 'K', 'PX' || i, '2024-01-15', 'lama', 'X', 'INV_AP' FROM n")))
        << cnn().errorText().toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) ") +
                              numbers.arg(2 * journals) +
                              QStringLiteral("SELECT 'GEN', 'K', 'PX' || ((i + 1) / 2), '2100', i, 0, 'lama' FROM n")))
        << cnn().errorText().toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                                             " VALUES ('GEN', 'K', 'YATIM1', '1', 1, 0, 'x'), ('GEN', 'K', 'YATIM2', '1', 2, 0, 'x')")));
    if (isPg()) {
        // the planner knows the headers are many; a hash of their numbers would not fit the memory
        for (const char* sql : {"ANALYZE v_GLNOTA", "ANALYZE v_GLJURNAL", "SET work_mem = '64kB'", "SET statement_timeout = '10s'"})
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }
    const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    if (isPg()) {
        for (const char* sql : {"RESET work_mem", "RESET statement_timeout"})
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql;
    }
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA LIKE 'YATIM%'")).toInt(), 0);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA LIKE 'PX%'")).toInt(),
              2 * journals);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLNOTA WHERE LOID='K' AND GLNOTA LIKE 'PX%'")).toInt(), journals);
}

ERP_DB_TEST_SUITE(JournalRegeneration);

}  // namespace

// A long run reads back the journals it wrote (the rounding lines, the empty headers): on PostgreSQL the journal
// tables' statistics are gathered as it writes, inside its transaction, so that its later parts and the
// statements after it are planned on the rows it wrote rather than on a table the planner still holds empty; and
// a long run of deliveries gathers those of the deliveries it reads before its first part.
namespace {

// Posted deliveries SX00000... of March, one line each, written as an import would write them.
void addDeliveries(db::Connection& cnn, int deliveries)
{
    {
        db::TransactionGuard tx(cnn);
        for (int i = 0; i < deliveries; ++i) {
            const QString no = QStringLiteral("SX%1").arg(i, 5, 10, QLatin1Char('0'));
            ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate,"
                                              " JlhFaktur, Posted, acc_piutang, acc_pendapatan, acc_disc) VALUES"
                                              " ('GEN', 'K', 'S', ?, '2024-03-15', 'C1', 1, 33.33, 1, '1200', '4100', '4200')"),
                               {no}));
            ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga,"
                                              " JlhDisc, Amount, HPP) VALUES ('GEN', 'K', 'S', ?, 'P1', 3, 11.111, 0, 33.33, 20)"),
                               {no}));
        }
        ASSERT_TRUE(tx.commit());
    }
}

double estimate(db::Connection& cnn, const char* table)
{
    return cnn.scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = '%1'").arg(QLatin1String(table))).toDouble();
}

}  // namespace

TEST_P(JournalRegeneration, ALongRunGathersTheStatisticsOfWhatItReadsAndWrites)
{
    const int deliveries = 1200;
    // only the run itself may analyse the deliveries' lines here
    if (cnn().backend() == db::Backend::PostgreSQL) {
        for (const char* table : {"Inv_Penjualan_Detail", "v_GLJURNAL"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(QLatin1String(table))));
    }
    addDeliveries(cnn(), deliveries);
    const auto estimate = [&] { return ::estimate(cnn(), "v_gljurnal"); };
    if (cnn().backend() == db::Backend::PostgreSQL) {
        ASSERT_LT(estimate(), 100) << "the fixture's journal table is analysed already";
        ASSERT_LT(::estimate(cnn(), "inv_penjualan_detail"), 100) << "the fixture's lines are analysed already";
    }
    const ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, deliveries + 2);
    // every delivery's journal, its rounding line (3 x 11.111 against 33.33) read back from the lines written
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLNOTA WHERE LOID='K' AND GLTRANS='INV_JUAL'")).toInt(),
              deliveries + 2);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA LIKE 'SX%'"
                                          " AND GLKET LIKE 'Selisih Pembulatan%'")).toInt(),
              0);
    if (cnn().backend() == db::Backend::PostgreSQL) {
        EXPECT_GE(estimate(), deliveries);
        // the deliveries, written as an import writes them, were analysed before the first part read them
        EXPECT_GE(::estimate(cnn(), "inv_penjualan_detail"), deliveries);
        // of the lines only the columns they are looked up by: not every line's text
        EXPECT_EQ(testsupport::tableRows(QStringLiteral("SELECT attname FROM pg_stats WHERE tablename = 'v_gljurnal'"
                                                        " ORDER BY attname")),
                  (QStringList{QStringLiteral("glnota"), QStringLiteral("loid"), QStringLiteral("ptid")}));
        // nor every column of the deliveries' lines: those the run finds them by
        EXPECT_EQ(testsupport::tableRows(QStringLiteral("SELECT attname FROM pg_stats WHERE tablename = 'inv_penjualan_detail'"
                                                        " ORDER BY attname")),
                  (QStringList{QStringLiteral("loid"), QStringLiteral("nofaktur"), QStringLiteral("ptid"),
                               QStringLiteral("tipe")}));
    }
}

// The journals of a long run of deliveries written at once (a posting run): the deliveries' tables, written
// moments before, are analysed before its first part is planned.
TEST_P(JournalRegeneration, ALongDeliveryRunGathersTheStatisticsOfWhatItReadsFirst)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite plans without gathered statistics";
    const int deliveries = 1000;
    // the deliveries written in the run's own transaction: only the run can have counted them
    db::TransactionGuard tx(cnn());
    addDeliveries(cnn(), deliveries);
    ASSERT_LT(estimate(cnn(), "inv_penjualan_detail"), 100) << "the fixture's lines are analysed already";
    QStringList numbers;
    for (int i = 0; i < deliveries; ++i)
        numbers << QStringLiteral("SX%1").arg(i, 5, 10, QLatin1Char('0'));
    GenGLJualMany(numbers);
    EXPECT_GE(estimate(cnn(), "inv_penjualan_detail"), deliveries);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM v_GLNOTA WHERE GLNOTA LIKE 'SX%'")).toInt(), deliveries);
}

// A long run over journals that stand already: planned on the statistics gathered before it (the lines without
// a header swept as a join on PostgreSQL), it writes again only the journals that differ, parts apart.
TEST_P(DeliveryRerun, ALongRerunWritesAgainOnlyWhatDiffers)
{
    addDeliveries(cnn(), 1200);
    ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL WHERE LOID='K'")));
    const testsupport::JournalRows first = testsupport::journalRows();
    for (const char* sql : {
             "UPDATE v_GLJURNAL SET GLDEBET=GLDEBET+1 WHERE LOID='K' AND GLNOTA='SX00700' AND GLDEBET>0",
             "DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='SX01100'",
             "DELETE FROM v_GLNOTA WHERE LOID='K' AND GLNOTA='SX01100'",
             "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES ('GEN', 'K', 'SX99999', '2024-03-15', 'lama',"
             " 'X', 'INV_JUAL')",
             "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'K', 'SX99999', '1', 1, 0, 'x'),"
             " ('GEN', 'K', 'YATIM', '1', 1, 0, 'x')",
         })
        ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    const QStringList stood = written();
    r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, 1203);
    EXPECT_EQ(rewritten(stood), (QStringList{QStringLiteral("SX00700"), QStringLiteral("SX01100")}));
    EXPECT_EQ(testsupport::journalRows(), first) << "the stale journal and the line without a header gone, the rest as before";
}

// Every journal changed (a link account changed for the whole range, say): after the first part the rest of the
// range is written whole, part by part, and the end is still what posting one by one writes.
TEST_P(DeliveryRerun, ALongRerunOverJournalsThatAllChangedEndsAsPosting)
{
    addDeliveries(cnn(), 1200);
    ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL WHERE LOID='K'")));
    const testsupport::JournalRows first = testsupport::journalRows();
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLJURNAL SET GLDEBET=GLDEBET+1 WHERE LOID='K' AND GLDEBET>0 AND GLNOTA IN"
                                             " (SELECT GLNOTA FROM v_GLNOTA WHERE LOID='K' AND GLTRANS='INV_JUAL')")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLKET=GLKET || ' lama' WHERE LOID='K' AND GLTRANS='INV_JUAL'"
                                             " AND GLNOTA<'SX00300'")));
    const QStringList stood = written();
    r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, 1203);
    EXPECT_EQ(rewritten(stood), selected());
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL WHERE LOID='K'")));
    EXPECT_EQ(testsupport::journalRows(), first);
}

// Once most journals are found changed, each later part's journals are removed over the range of its numbers
// before it is written: those of the part's deliveries only (a journal missing among them, one dated outside the
// range), never a journal whose number falls between theirs without being selected, nor another location's under
// the same number.
TEST_P(DeliveryRerun, ALongRerunOverChangedJournalsRemovesOnlyThePartsOwnJournals)
{
    addDeliveries(cnn(), 1200);
    ledger::RegenerationResult r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    for (const char* sql : {
             // between SX00900 and SX00901, dated after the range: no selected delivery's and not the range's
             "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES ('GEN', 'K', 'SX00900A', '2024-04-02',"
             " 'lain', 'X', 'INV_JUAL')",
             "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'K', 'SX00900A', '1', 5, 0,"
             " 'lain')",
             // another location's journal under a number of the rest
             "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES ('GEN', 'L2', 'SX00800', '2024-03-15',"
             " 'cabang', 'X', 'INV_JUAL')",
             "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES ('GEN', 'L2', 'SX00800', '1', 7, 0,"
             " 'cabang')",
         })
        ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL")));
    const testsupport::JournalRows first = testsupport::journalRows();
    const QStringList otherLocation = testsupport::tableRows(
        QStringLiteral("SELECT h.GLNOTA, h.GLKET, j.GLDEBET, j.SeqNo FROM v_GLNOTA h INNER JOIN v_GLJURNAL j ON (j.PTID=h.PTID"
                       " and j.LOID=h.LOID and j.GLNOTA=h.GLNOTA) WHERE h.LOID='L2'"));
    for (const char* sql : {
             "UPDATE v_GLJURNAL SET GLDEBET=GLDEBET+1 WHERE LOID='K' AND GLDEBET>0 AND GLNOTA IN (SELECT GLNOTA FROM v_GLNOTA WHERE"
             " LOID='K' AND GLTRANS='INV_JUAL' AND GLTGL<='2024-03-31')",
             "DELETE FROM v_GLJURNAL WHERE LOID='K' AND GLNOTA='SX01000'",
             "DELETE FROM v_GLNOTA WHERE LOID='K' AND GLNOTA='SX01000'",
             "UPDATE v_GLNOTA SET GLTGL='2024-04-20' WHERE LOID='K' AND GLNOTA='SX00950'",
         })
        ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    r = ledger::regenerate(kindIndex("optJual"), kMonthFrom, kMonthTo);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.documents, 1203);
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE v_GLNOTA SET GLTGLUPD=NULL WHERE LOID='K'")));
    EXPECT_EQ(testsupport::journalRows(), first) << "the parts written again, the journal between their numbers as it stood";
    EXPECT_EQ(testsupport::tableRows(QStringLiteral("SELECT h.GLNOTA, h.GLKET, j.GLDEBET, j.SeqNo FROM v_GLNOTA h INNER JOIN"
                                                    " v_GLJURNAL j ON (j.PTID=h.PTID and j.LOID=h.LOID and j.GLNOTA=h.GLNOTA)"
                                                    " WHERE h.LOID='L2'")),
              otherLocation);
}

ERP_DB_TEST_SUITE(DeliveryRerun);
