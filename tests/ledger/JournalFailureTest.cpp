// Builders and helpers inside their caller's transaction: a failure at any statement leaves nothing of the
// transaction (the builder raises and gives the transaction up, so even a caller that tries to commit
// cannot); the cancellation answers false instead of raising; nothing is written outside a transaction.
#include "DbTest.h"
#include "JournalRows.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <functional>

namespace {

// Posts one purchase, one sale and one payable invoice into a fresh database, then drives the
// journal builders and the removal and renaming helpers against them. The main test fails
// statement 1, then 2, and so on, until an operation gets through, comparing the company's journal
// rows with a snapshot after each attempt. The tests share the connection's failure counter and
// the global link accounts, so both are reset after each test. The last test removes a long list
// of journals and computes from the rows before it which must remain.
class JournalFailure : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LinkAccounts::clear();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPBELI"))] = QStringLiteral("1500");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HPP2"))] = QStringLiteral("5000");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1140");
        // The amounts of the documents below fit together: B1 has goods 10 x 10 = 100 and charges
        // 20 + 30, giving 150; S1 has 90 after discount and a charge of 5, giving 95. P1 deducts
        // 290 while its down-payment row holds 300, so the two differ by 10.
        testsupport::storeJournalRule(cnn(), true);
        for (const char* sql : {
                 "INSERT INTO Inv_BP (BP_Id, BP_Name) VALUES ('SUP1', 'Toko Maju'), ('C1', 'PT Pelanggan')",
                 "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, JlhFaktur, acc_biaya, acc_hutang)"
                 " VALUES ('GEN', 'K', 'B', 'B1', '2024-02-05', 'SUP1', 1, 150, '5100', '2100')",
                 "INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, Harga, Qty) VALUES ('GEN', 'K', 'B', 'B1', 10, 10)",
                 "INSERT INTO Inv_Pembelian_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount)"
                 " VALUES ('GEN', 'K', 'B', 'B1', '6200', 20), ('GEN', 'K', 'B', 'B1', '6300', 30)",
                 "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CancelDate, Cust_Id, Rate, JlhFaktur,"
                 " acc_piutang, acc_pendapatan, acc_disc) VALUES ('GEN', 'K', 'S', 'S1', '2024-03-10', '2024-03-20', 'C1', 1, 95,"
                 " '1200', '4100', '4200')",
                 "INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga, JlhDisc, Amount, HPP)"
                 " VALUES ('GEN', 'K', 'S', 'S1', 'P1', 1, 100, 10, 90, 60)",
                 "INSERT INTO Inv_Penjualan_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount) VALUES ('GEN', 'K', 'S', 'S1', '6100', 5)",
                 "INSERT INTO Inv_AP (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, Vendor_Id, IsAPModul, JlhFaktur, Rate, TotalPPN_IDR,"
                 " INVADJ, DP_AP, acc_biaya, acc_ppn, acc_hutang) VALUES ('GEN', 'K', 'B', 'P1', '2024-06-03', '2024-06-07', 'SUP1', '2',"
                 " 1000, 1, 110, 5, 290, '6100', '1300', '2100')",
                 "INSERT INTO Inv_AP_DP (PTID, LOID, Tipe, NoFaktur, DPNo, DPTipe, TotalIDR_DPP)"
                 " VALUES ('GEN', 'K', 'B', 'P1', 'DPB1', 'B', 300)",
                 // a journal under another location's same number, which no failure may touch
                 "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS)"
                 " VALUES ('GEN', 'L2', 'B1', '2024-02-05', 'lain', 'ADMIN', 'INV_BELI')",
                 "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                 " VALUES ('GEN', 'L2', 'B1', '5100', 7, 0, 'lain')",
             })
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }
    void TearDown() override
    {
        // Disarmed first, since a test left early, by an exception of another type for instance,
        // could still have a failure pending that would hit the statements of the base teardown.
        cnn().failStatement(0);
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    // Runs `op` in a committed transaction.
    void commit(const std::function<void()>& op)
    {
        db::TransactionGuard tx(cnn());
        op();
        // A failed assertion here returns from this helper only; the calling test is marked failed
        // but goes on.
        ASSERT_TRUE(tx.commit()) << cnn().errorText().toStdString();
    }
};

struct Operation {
    // Shown by the trace, so that a failing attempt tells which operation it belongs to.
    const char* name;
    std::function<void()> before;  // journals the operation works on, committed first
    std::function<bool()> op;      // false: a failure reported by the answer instead of raised
};

TEST_P(JournalFailure, AFailureAtAnyStatementLeavesNothingOfTheTransaction)
{
    // Builders that raise return true once they come back, so only an exception counts as their
    // failure. GenGLJualCancel passes its own answer on. Removal and renaming need journals to
    // work on, which their first function posts.
    const Operation ops[] = {
        {"GenGLBeli", {}, [] { GenGLBeli(QStringLiteral("B1"), QStringLiteral("1")); return true; }},
        {"GenGLJual", {}, [] { GenGLJual(QStringLiteral("S1")); return true; }},
        {"GenGLHPPJual", {}, [] { GenGLHPPJual(QStringLiteral("S1")); return true; }},
        {"GenGLJualCancel", {}, [] { return GenGLJualCancel(QStringLiteral("S1")); }},
        {"GenGLAP", {}, [] { GenGLAP(QStringLiteral("P1")); return true; }},
        {"removeJournal", [] { GenGLJual(QStringLiteral("S1")); GenGLHPPJual(QStringLiteral("S1")); },
         [] { ledger::removeJournal(QStringLiteral("S1"), true); return true; }},
        {"renameJournal", [] { GenGLJual(QStringLiteral("S1")); GenGLHPPJual(QStringLiteral("S1")); GenGLJualCancel(QStringLiteral("S1")); },
         [] { ledger::renameJournal(QStringLiteral("S1"), QStringLiteral("S9")); return true; }},
    };
    for (const Operation& o : ops) {
        SCOPED_TRACE(o.name);
        {
            // Each operation starts without journals of location K, whatever the previous one
            // committed. The rows of L2 stay, so the snapshot is not empty and would show damage
            // done there.
            db::TransactionGuard clean(cnn());
            ASSERT_TRUE(clean.run(QStringLiteral("DELETE FROM v_GLJURNAL WHERE LOID='K'")));
            ASSERT_TRUE(clean.run(QStringLiteral("DELETE FROM v_GLNOTA WHERE LOID='K'")));
            ASSERT_TRUE(clean.commit());
        }
        // An empty std::function tests false; calling it would throw std::bad_function_call.
        if (o.before)
            commit(o.before);
        // Taken after the preparation is committed, so for removal and renaming it holds the
        // journals that a failure must bring back.
        const testsupport::JournalRows start = testsupport::companyJournalRows();
        int failures = 0;
        // The loop has no fixed count because the number of statements differs by operation. With
        // four statements, n = 1 to 4 fail, n = 5 gets through and ends the loop, and failures is
        // 4.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            bool failed = false;
            {
                db::TransactionGuard tx(cnn());
                // Armed only once the guard stands, so that n counts the operation's statements
                // and not those of opening the transaction.
                cnn().failStatement(n);
                try {
                    failed = !o.op();
                } catch (const ledger::JournalError&) {
                    failed = true;
                }
                // Disarmed before the transaction is ended: the refused commit below must come
                // from the transaction having been given up, not from an injected failure. On the
                // attempt that gets through, the pending count would otherwise reach the rollback
                // or the reading of the rows.
                cnn().failStatement(0);
                if (failed)
                    EXPECT_FALSE(tx.commit()) << "a caller that commits after a failure must not keep half a journal";
                else
                    tx.rollback();
            }
            // Holds for the successful attempt too, because that one is rolled back.
            EXPECT_EQ(testsupport::companyJournalRows(), start) << testsupport::companyJournalRows().describe().toStdString();
            if (!failed)
                break;
            ++failures;
            // Ends the test if the operation still fails at the 60th statement, instead of looping
            // forever.
            ASSERT_LT(n, 60) << "the operation never got through";
        }
        // Without this, an injection that never struck would pass: the first attempt would succeed
        // with failures at 0.
        EXPECT_GT(failures, 1) << "every statement of the operation should have been failed in turn";
    }
}

TEST_P(JournalFailure, NothingIsWrittenOutsideATransaction)
{
    // No guard is opened here. The builder and the removal must raise, while the cancellation
    // reports the same refusal by answering false.
    EXPECT_THROW(GenGLBeli(QStringLiteral("B1"), QStringLiteral("1")), ledger::JournalError);
    EXPECT_THROW(ledger::removeJournal(QStringLiteral("B1"), false), ledger::JournalError);
    EXPECT_FALSE(GenGLJualCancel(QStringLiteral("S1")));
    // The fixture's journal at L2 is still stored, so these reads cover the current location only.
    EXPECT_TRUE(testsupport::journalRows().headers.isEmpty());
    EXPECT_TRUE(testsupport::journalRows().lines.isEmpty());
}

// The journals a run removes go by their numbers in one list (in parts on SQLite, at once on PostgreSQL): exactly
// those numbers of this location and their cost-of-sales journals, whatever characters a number holds, and none
// of another location's under the same numbers.
TEST_P(JournalFailure, RemovingJournalsTakesExactlyTheNamedOnesOfThisLocation)
{
    QStringList named = {QStringLiteral("A'1"), QStringLiteral("B,2"), QStringLiteral("C\"3"), QStringLiteral("D\\4"),
                         QStringLiteral("E{5}"), QStringLiteral("F 6")};
    // more than one part of a list
    for (int i = 0; i < 450; ++i)
        named << QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
    // Near misses of the named numbers: a beginning of A'1, the number just after N449, and
    // B,2.COGS with one letter more. Matching by prefix, or splitting the list at its commas,
    // would show up here.
    const QStringList kept = {QStringLiteral("A'"), QStringLiteral("N450"), QStringLiteral("B,2.COGSX")};
    commit([&] {
        // Writes one header and two balanced lines, thus three rows for each journal.
        const auto journal = [&](const QString& loid, const QString& no) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS)"
                                                     " VALUES ('GEN', ?, ?, '2024-03-01', 'x', 'ADMIN', 'INV_JUAL')"),
                                      {loid, no}));
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                                                     " VALUES ('GEN', ?, ?, '1200', 1, 0, 'x'), ('GEN', ?, ?, '4100', 0, 1, 'x')"),
                                      {loid, no, loid, no}));
        };
        for (const QString& no : named) {
            journal(QStringLiteral("K"), no);
            journal(QStringLiteral("L2"), no);
        }
        journal(QStringLiteral("K"), QStringLiteral("B,2.COGS"));
        for (const QString& no : kept)
            journal(QStringLiteral("K"), no);
    });
    // UNION ALL keeps the repeated rows; a plain UNION would merge a journal's header and lines
    // into one. The two filters leave out the fixture's own L2 journal, filed as INV_BELI with the
    // text 'lain'.
    const QString journals = QStringLiteral("SELECT LOID, GLNOTA FROM v_GLNOTA WHERE GLTRANS='INV_JUAL' UNION ALL"
                                            " SELECT LOID, GLNOTA FROM v_GLJURNAL WHERE GLKET='x'");
    const QStringList before = testsupport::tableRows(journals);
    commit([&] { ledger::removeJournals(named, true); });
    QStringList expected;
    for (const QString& row : before) {
        const QString loid = row.section(QLatin1Char('|'), 0, 0), no = row.section(QLatin1Char('|'), 1);
        // The cost-of-sales journal is not in the list itself; it must go because its number is a
        // named one followed by .COGS and the call passes true.
        const bool removed = loid == QLatin1String("K") && (named.contains(no) || no == QLatin1String("B,2.COGS"));
        if (!removed)
            expected << row;
    }
    EXPECT_EQ(testsupport::tableRows(journals), expected);
    // Guards against an expectation that is wrongly empty. There are 6 + 450 = 456 named numbers,
    // which survive at L2, and 3 kept ones at K, so 3 x 459 = 1377 rows remain.
    EXPECT_EQ(expected.size(), 3 * (named.size() + kept.size())) << "the other location's and the kept journals";
}

// Runs each test above once for each database backend the test support offers.
INSTANTIATE_TEST_SUITE_P(Backends, JournalFailure, testing::ValuesIn(testsupport::testBackends()),
                         testsupport::backendName);

}  // namespace
