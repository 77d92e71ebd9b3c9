// The transfer of a period to the finance target: what it copies and what it leaves, repeatable, refused names
// and clashing journal numbers change nothing, and a failure at any statement leaves both sides as they were.
#include "DbTest.h"
#include "FinanceTarget.h"
#include "JournalRows.h"

#include "core/Globals.h"
#include "ledger/FinanceTransfer.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace {

using ledger::TransferKind;

const QDate kFrom(2024, 3, 1);

// Joins the rows into one text, so a failed comparison prints the full content of both sides.
std::string dump(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
// Both ends belong to the period: J2 of 31 March is copied, J4 of 1 April is not.
const QDate kTo(2024, 3, 31);

// Fixture with a filled working side and a finance target that already holds older rows, so a test
// can tell replaced, added and untouched rows apart.
class FinanceTransfer : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Made after the base set-up, because its constructor already runs statements on the
        // connection.
        target = std::make_unique<FinanceTarget>(cnn(), QStringLiteral("ERP_Finance"));
        // Most rows test one rule of selection: J4 and VH3 fall one day after the period, A1 is of
        // type INV_ADJ, the second J1 belongs to company OTH, and J3 and VH2 sit at location L2.
        // The doubled quotes store the text Penjualan 'A', which has to arrive unchanged.
        for (const char* sql : {
                 "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES"
                 " ('GEN', 'K', 'J1', '2024-03-05', 'Penjualan ''A''', 'ADMIN', 'INV_JUAL'),"
                 " ('GEN', 'K', 'J2', '2024-03-31', 'Pembelian', 'ADMIN', 'INV_BELI'),"
                 " ('GEN', 'K', 'A1', '2024-03-07', 'Adjust', 'ADMIN', 'INV_ADJ'),"
                 " ('GEN', 'L2', 'J3', '2024-03-08', 'Nota hutang', 'BUDI', 'INV_AP'),"
                 " ('GEN', 'K', 'J4', '2024-04-01', 'April', 'ADMIN', 'INV_JUAL'),"
                 " ('OTH', 'K', 'J1', '2024-03-05', 'lain', 'ADMIN', 'INV_JUAL')",
                 "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES"
                 " ('GEN', 'K', 'J1', '1200', 110, 0, 'piutang'), ('GEN', 'K', 'J1', '4100', 0, 110, 'jual'),"
                 " ('GEN', 'K', 'J2', '5100', 50, 0, 'beli'), ('GEN', 'K', 'J2', '2100', 0, 50, 'hutang'),"
                 " ('GEN', 'K', 'A1', '1140', 5, 0, 'adj'),"
                 " ('GEN', 'L2', 'J3', '6100', 7, 0, 'biaya'), ('GEN', 'L2', 'J3', '2100', 0, 7, 'hutang'),"
                 " ('GEN', 'K', 'J4', '1200', 9, 0, 'april'), ('OTH', 'K', 'J1', '1200', 3, 0, 'lain')",
                 "INSERT INTO Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Keterangan, Posted, Operator)"
                 " VALUES ('GEN', 'K', 'VH1', '2024-03-10', 'SUP1', 'IDR', 1, 'bayar', 1, 'ADMIN'),"
                 " ('GEN', 'L2', 'VH2', '2024-03-11', 'SUP1', 'IDR', 1, 'lain', 1, 'ADMIN'),"
                 " ('GEN', 'K', 'VH3', '2024-04-01', 'SUP1', 'IDR', 1, 'april', 0, 'ADMIN')",
                 "INSERT INTO Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Keterangan, Amount, PPN, TotalDPP_IDR,"
                 " TotalPPN_IDR, Rate, Tax_Rate, PayType) VALUES"
                 " ('GEN', 'K', 'VH1', 'AP1', 'B', 'baris 1', 100, 10, 100, 10, 1, 1, 'T'),"
                 " ('GEN', 'K', 'VH1', 'AP2', 'B', 'baris 2', 20, 2, 20, 2, 1, 1, 'G'),"
                 " ('GEN', 'L2', 'VH2', 'AP9', 'B', 'lain', 1, 0, 1, 0, 1, 1, 'T')",
                 "INSERT INTO Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Rate, Keterangan, Posted, Operator)"
                 " VALUES ('GEN', 'K', 'VP1', '2024-03-15', 'C1', 'IDR', 1, 'terima', 1, 'ADMIN')",
                 "INSERT INTO Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Keterangan, Amount, PPN, TotalDPP_IDR,"
                 " TotalPPN_IDR, Rate, Tax_Rate) VALUES ('GEN', 'K', 'VP1', 'AR1', 'S', 'baris', 200, 20, 200, 20, 1, 1)",
             })
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
        seedFinance();
    }
    // Kept apart from SetUp because the failure test rebuilds the target and fills it again for
    // each kind.
    void seedFinance()
    {
        // The finance side before: an earlier copy of J1 and of VH1, the adjustment journal that is never
        // transferred, another location's validation, and lines without a header of two companies.
        target->run(QStringLiteral(
            "INSERT INTO F.GLNota (PTID, GLNOTA, GLTGL, GLKET, GLTRANS, Post) VALUES"
            " ('GEN', 'J1', '2024-03-05', 'lama', 'INV_JUAL', 1), ('GEN', 'A1', '2024-03-07', 'adj lama', 'INV_ADJ', 1)"));
        // The YATIM lines have no header in GLNota. A journal run removes the one of company GEN
        // and leaves the one of OTH.
        target->run(QStringLiteral(
            "INSERT INTO F.GLJurnal (PTID, ComId, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) VALUES"
            " ('GEN', 'K', 'J1', '1200', 999, 0, 'lama'), ('GEN', 'K', 'A1', '1140', 4, 0, 'adj lama'),"
            " ('GEN', 'K', 'YATIM', '1', 1, 0, 'yatim'), ('OTH', 'K', 'YATIM', '1', 1, 0, 'yatim lain')"));
        target->run(QStringLiteral(
            "INSERT INTO F.Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Keterangan, Posted) VALUES"
            " ('GEN', 'K', 'VH1', '2024-03-10', 'lama', 1), ('GEN', 'L2', 'VH2', '2024-03-11', 'lain lama', 1)"));
        // The line OLD has to disappear when VH1 is replaced, while OLD2 of the other location
        // stays.
        target->run(QStringLiteral(
            "INSERT INTO F.Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Amount) VALUES"
            " ('GEN', 'K', 'VH1', 'OLD', 1), ('GEN', 'L2', 'VH2', 'OLD2', 1)"));
    }
    void TearDown() override
    {
        // Switches off a failure that a stopped test may have left armed, since removing the
        // target can itself run a statement on this connection. The target goes before the base
        // tear-down because it holds a reference to the connection.
        cnn().failStatement(0);
        target.reset();
        DbTest::TearDown();
    }

    // Snapshot of the working side, journals and validations, for tests that compare it before and
    // after a run.
    QStringList working()
    {
        QStringList all;
        all << testsupport::companyJournalRows().headers << testsupport::companyJournalRows().lines;
        for (const char* t : {"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail"})
            all << testsupport::tableRows(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
        return all;
    }
    QString journalMode() { return cnn().scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower(); }

    std::unique_ptr<FinanceTarget> target;
};

TEST_P(FinanceTransfer, CopiesThePeriodOnceHoweverOftenItRuns)
{
    struct Case {
        TransferKind kind;
        QStringList expected;  // the finance rows of the tables the kind writes, and every other row as before
    };
    // In these rows "-" is an empty field and amounts have four decimals. A copied journal arrives
    // with Post 1 and its user in all three user columns, while a validation arrives with Posted
    // 0. Detail lines are numbered within their payment: AP1 gets 1 and AP2 gets 2.
    const Case cases[] = {
        {TransferKind::Journals,
         {// J1 replaced, J2 and another location's J3 copied, A1 (INV_ADJ) and the other company's orphan untouched
          QStringLiteral("N|GEN|A1|2024-03-07|adj lama|INV_ADJ|1.0000|-|-|-"),
          QStringLiteral("N|GEN|J1|2024-03-05|Penjualan 'A'|INV_JUAL|1.0000|ADMIN|ADMIN|ADMIN"),
          QStringLiteral("N|GEN|J2|2024-03-31|Pembelian|INV_BELI|1.0000|ADMIN|ADMIN|ADMIN"),
          QStringLiteral("N|GEN|J3|2024-03-08|Nota hutang|INV_AP|1.0000|BUDI|BUDI|BUDI"),
          QStringLiteral("J|GEN|K|A1|1140|4.0000|0.0000|adj lama"),
          QStringLiteral("J|GEN|K|J1|1200|110.0000|0.0000|piutang"),
          QStringLiteral("J|GEN|K|J1|4100|0.0000|110.0000|jual"),
          QStringLiteral("J|GEN|K|J2|2100|0.0000|50.0000|hutang"),
          QStringLiteral("J|GEN|K|J2|5100|50.0000|0.0000|beli"),
          QStringLiteral("J|GEN|L2|J3|2100|0.0000|7.0000|hutang"),
          QStringLiteral("J|GEN|L2|J3|6100|7.0000|0.0000|biaya"),
          QStringLiteral("J|OTH|K|YATIM|1|1.0000|0.0000|yatim lain")}},
        {TransferKind::PayableValidations,
         {// VH1 replaced and arriving unposted; the other location's VH2 and its line untouched
          QStringLiteral("Inv_Validasi_Hutang|GEN|K|VH1|2024-03-10|1.0000|bayar|0.0000|ADMIN"),
          QStringLiteral("Inv_Validasi_Hutang|GEN|L2|VH2|2024-03-11|1.0000|lain lama|1.0000|-"),
          QStringLiteral("Inv_Validasi_Hutang_Detail|GEN|K|VH1|AP1|B|100.0000|10.0000|1.0000|1.0000|baris 1|1.0000|100.0000|10.0000"),
          QStringLiteral("Inv_Validasi_Hutang_Detail|GEN|K|VH1|AP2|B|20.0000|2.0000|1.0000|1.0000|baris 2|2.0000|20.0000|2.0000"),
          QStringLiteral("Inv_Validasi_Hutang_Detail|GEN|L2|VH2|OLD2|-|1.0000|0.0000|1.0000|1.0000|-|-|0.0000|0.0000")}},
        {TransferKind::ReceivableValidations,
         {QStringLiteral("Inv_Validasi_Piutang|GEN|K|VP1|2024-03-15|1.0000|terima|0.0000|ADMIN"),
          QStringLiteral("Inv_Validasi_Piutang_Detail|GEN|K|VP1|AR1|S|200.0000|20.0000|1.0000|1.0000|baris|1.0000|200.0000|20.0000")}},
    };
    // The kinds run one after another on the same target, so the state before is read again each
    // round and includes what the earlier kinds wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const QStringList before = target->rows();
        // The spaces around the name are deliberate: the run must accept it as ERP_Finance.
        const ledger::TransferResult first = ledger::transferToFinance(c.kind, QStringLiteral("  ERP_Finance "), kFrom, kTo);
        ASSERT_TRUE(first.ok) << first.message.toStdString();
        const QStringList once = target->rows();
        // The two validation prefixes have no closing bar, so each also matches the rows of its
        // _Detail table.
        const QString prefix = c.kind == TransferKind::Journals ? QStringLiteral("^[NJ]\\|")
                               : c.kind == TransferKind::PayableValidations ? QStringLiteral("^Inv_Validasi_Hutang")
                                                                            : QStringLiteral("^Inv_Validasi_Piutang");
        const QRegularExpression mine(prefix);
        QStringList written = once.filter(mine);
        QStringList expected = c.expected;
        // Both lists are sorted because only the content counts, not the order in which the tables
        // are read.
        written.sort();
        expected.sort();
        EXPECT_EQ(dump(written), dump(expected));
        QStringList othersNow = once, othersBefore = before;
        othersNow.removeIf([&](const QString& r) { return mine.match(r).hasMatch(); });
        othersBefore.removeIf([&](const QString& r) { return mine.match(r).hasMatch(); });
        EXPECT_EQ(dump(othersNow), dump(othersBefore)) << "the other kinds' tables are not touched";

        // The second run must replace its own rows and not add to them: J1 still has two lines
        // afterwards, not four.
        const ledger::TransferResult second = ledger::transferToFinance(c.kind, QStringLiteral("ERP_Finance"), kFrom, kTo);
        ASSERT_TRUE(second.ok) << second.message.toStdString();
        EXPECT_EQ(dump(target->rows()), dump(once));
        if (cnn().backend() == db::Backend::SQLite) {
            // Whatever the run does with the journal mode, the working database must be in WAL
            // mode again when it returns.
            EXPECT_EQ(journalMode(), QStringLiteral("wal"));
        }
    }
}

TEST_P(FinanceTransfer, RefusedNamesChangeNothingAnywhere)
{
    // The last name ends in half a character: the emoji takes two UTF-16 units and left(1) keeps
    // only the first, so the name is not valid Unicode. Tidak_Ada is well formed, but no such
    // target was created.
    QStringList names{QString(), QStringLiteral("   "), QStringLiteral("ERP\"Finance"), QStringLiteral("ERP_Finance;DROP"),
                      QStringLiteral("ERP_Finance'"), QStringLiteral("ERP\\Finance"), QStringLiteral("Tidak_Ada"),
                      QString(10000, QLatin1Char('F')), QStringLiteral("ERP_F") + QString::fromUtf8("\xF0\x9F\x98\x80").left(1)};
    // These names do exist, but they stand for the working database itself or for built-in
    // schemas, so each backend needs its own.
    if (cnn().backend() == db::Backend::PostgreSQL)
        names << cnn().scalar(QStringLiteral("SELECT current_database()")).toString() << QStringLiteral("public")
              << QStringLiteral("pg_catalog");
    else
        names << QFileInfo(cnn().settings().database).completeBaseName() << QStringLiteral("main");
    // One snapshot serves for all names, as no round may change anything.
    const QStringList financeBefore = target->rows();
    const QStringList workingBefore = working();
    for (const QString& name : names) {
        // Shortened because one of the names is 10000 characters long.
        SCOPED_TRACE(name.left(40).toStdString());
        // The refusal is asked for directly first, then expected from a run of each kind, which
        // must also mark its result as refused.
        EXPECT_FALSE(ledger::financeTargetRefusal(name).isEmpty());
        for (TransferKind kind : {TransferKind::Journals, TransferKind::PayableValidations, TransferKind::ReceivableValidations}) {
            const ledger::TransferResult r = ledger::transferToFinance(kind, name, kFrom, kTo);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.refused);
            EXPECT_FALSE(r.message.isEmpty());
        }
        EXPECT_EQ(dump(target->rows()), dump(financeBefore));
        EXPECT_EQ(dump(working()), dump(workingBefore));
    }
}

// Makes the first statement of a run fail, then the second, and so on, until n is larger than the
// number of statements and the run succeeds. After each failure both sides must equal their
// snapshots.
TEST_P(FinanceTransfer, AFailureAtAnyStatementLeavesBothSidesAsBefore)
{
    const QStringList financeBefore = target->rows();
    const QStringList workingBefore = working();
    for (TransferKind kind : {TransferKind::Journals, TransferKind::PayableValidations, TransferKind::ReceivableValidations}) {
        SCOPED_TRACE(int(kind));
        int failures = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            cnn().failStatement(n);
            const ledger::TransferResult r = ledger::transferToFinance(kind, QStringLiteral("ERP_Finance"), kFrom, kTo);
            // Disarmed before the checks, because reading the rows runs statements on the same
            // connection and could hit the armed failure itself.
            cnn().failStatement(0);
            // A failed run must not leave a transaction open, or the following statements would
            // become part of it.
            EXPECT_EQ(cnn().transactionDepth(), 0);
            if (cnn().backend() == db::Backend::SQLite) {
                EXPECT_EQ(journalMode(), QStringLiteral("wal"));
            }
            if (r.ok)
                break;
            ++failures;
            EXPECT_FALSE(r.message.isEmpty());
            EXPECT_EQ(dump(target->rows()), dump(financeBefore));
            EXPECT_EQ(dump(working()), dump(workingBefore));
            // Ends the loop if the run never succeeds, which would otherwise go on without end.
            ASSERT_LT(n, 30);
        }
        // With four failures the first run that can succeed is n = 5.
        EXPECT_GE(failures, 4) << "each of the four statements fails in turn";
        // Shows that the run that succeeded really wrote something and did not just report
        // success.
        EXPECT_NE(dump(target->rows()), dump(financeBefore));
        // Back to the start for the next kind.
        target.reset();
        // The old target has to be gone before this line. Assigning alone would build the new one
        // first, and the old destructor would then remove the schema or file of the same name that
        // the new one had just made.
        target = std::make_unique<FinanceTarget>(cnn(), QStringLiteral("ERP_Finance"));
        seedFinance();
        // The refilled target must equal the first snapshot, since the next kind is compared with
        // it.
        ASSERT_EQ(dump(target->rows()), dump(financeBefore));
    }
}

TEST_P(FinanceTransfer, NumbersTwoLocationsShareRefuseTheJournalRun)
{
    // J2 now exists at K and at L2. The new one is dated 20 February, outside the period, and must
    // still count as a clash. The finance headers read back here show no location, so the two
    // could not be told apart there.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS) VALUES"
                                             " ('GEN', 'L2', 'J2', '2024-02-20', 'lain', 'BUDI', 'INV_JUAL'),"
                                             " ('GEN', 'L2', 'A1', '2024-03-20', 'lain', 'BUDI', 'INV_ADJ')")));
    const QStringList financeBefore = target->rows();
    const QStringList workingBefore = working();
    const ledger::TransferResult r = ledger::transferToFinance(TransferKind::Journals, QStringLiteral("ERP_Finance"), kFrom, kTo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refused);
    // The colon directly before J2 shows that it is the only number named; a list such as "A1, J2"
    // would not end this way.
    EXPECT_TRUE(r.message.endsWith(QLatin1String(": J2"))) << r.message.toStdString()
        << " (A1 is never transferred, so it clashes with nothing)";
    EXPECT_EQ(dump(target->rows()), dump(financeBefore));
    EXPECT_EQ(dump(working()), dump(workingBefore));
    // The validations do not go by journal numbers.
    EXPECT_TRUE(ledger::transferToFinance(TransferKind::PayableValidations, QStringLiteral("ERP_Finance"), kFrom, kTo).ok);
}

ERP_DB_TEST_SUITE(FinanceTransfer);

}  // namespace
