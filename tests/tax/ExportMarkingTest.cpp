/*
 * Drives tax::runExport over March 2026 against seeded invoices and compares what lands in the
 * folder with the ISDO marks in Inv_AR. SetUp stores four invoices with their tax records, run()
 * sends the same request each time but for kind and folder, and marks() and marked() read the
 * outcome back from the database. The failure test arms a fault at statement 1, 2, 3 and so on
 * until a run gets through, checking after each failed run that nothing changed. The remaining
 * tests cover a rerun, a folder that does not exist and a run of several hundred invoices.
 */
#include "DbTest.h"
#include "FailureSweep.h"
#include "WordedFailure.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tax/TaxExport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include "QStringPrinters.h"

// The output-tax runs mark what they wrote only when everything is written: a failure at any statement leaves
// every invoice as it was and no file in the folder; a run that goes through marks exactly its invoices.
class ExportMarking : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Three taxed free invoices in March, one without VAT.
        for (int i = 1; i <= 4; ++i) {
            const QString no = QStringLiteral("INV-%1").arg(i);
            // The fourth invoice keeps PCTPPN 11 and has a tax record like the others; just its
            // two VAT amounts are 0, so these alone are what can keep it out of a run.
            const double ppn = i == 4 ? 0 : 11;
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, JlhFaktur, "
                                                     "PCTPPN, PPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR, IsARModul, Keterangan, ISDO) "
                                                     "values (?, ?, 'S', ?, ?, 'C1', 100, 11, ?, 0, 100, ?, ?, 'Jasa', 0)"),
                                      {sPTID, sLOID, no, QDate(2026, 3, i), ppn, ppn, QStringLiteral("2")}));
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate) values (?, ?, ?, ?, 'S', ?)"),
                                      {sPTID, sLOID, QStringLiteral("T%1").arg(i), QStringLiteral("010.000-26.0000000%1").arg(i), QDate(2026, 3, i)}));
            ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe) values (?, ?, ?, ?, 'S')"),
                                      {sPTID, sLOID, QStringLiteral("T%1").arg(i), no}));
        }
    }
    // The range covers every invoice day used here, and the fixed `now` gives two runs the same
    // request time, which the rerun test needs to compare their files byte for byte.
    tax::ExportOutcome run(tax::ExportKind kind, const QString& folder)
    {
        tax::ExportRequest r;
        r.folder = folder;
        r.from = QDate(2026, 3, 1);
        r.to = QDate(2026, 3, 31);
        r.now = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        return tax::runExport(kind, r);
    }
    // Taken from the whole table rather than from ISDO alone, so a comparison before and after a
    // failed run also shows a change in another column.
    QStringList marks() { return tableContents({QStringLiteral("Inv_AR")}); }
    int marked() { return cnn().scalar(QStringLiteral("select count(*) from Inv_AR where ISDO=1")).toInt(); }
};
ERP_DB_TEST_SUITE(ExportMarking);

// Each failure is also told in the system's words (the run's place, then what failed and what became of it)
// with a reference under which the log holds the database's text, for the database's failure and the cut.
TEST_P(ExportMarking, AFailureAtAnyStatementMarksNothingAndLeavesNoFile)
{
    QTemporaryDir logs;
    // The log goes to a folder of this test, so that the references found in the error texts can
    // be looked up in it.
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    const auto toldInWords = [](const QString& error, quint64 before) {
        EXPECT_TRUE(testsupport::isWordedFailure(error)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Ekspor Faktur Pajak gagal: ")) || error.contains(clash::lostConnectionText())
                    || error.contains(failure::lostConnectionReadText()))
            << error.toStdString();
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        // `before` is the failure count from just before the run, so the difference is how many of
        // the newest entries belong to it: with 10 kept and 2 met, the loop starts at index 8. The
        // lower bound of 0 covers a list that holds fewer than were met.
        const qsizetype met = qsizetype(db::Connection::failureCount() - before);
        for (const QString& ref : testsupport::FailureSweep::references(error)) {
            const QString entry = testsupport::FailureSweep::logEntry(ref);
            bool holds = false;
            for (qsizetype i = std::max<qsizetype>(0, recent.size() - met); i < recent.size(); ++i)
                for (const db::NativeError& e : recent[i].errors)
                    holds = holds || (e.description.trimmed().size() >= 4 && entry.contains(e.description.trimmed()));
            EXPECT_TRUE(holds) << "the log's entry holds none of the failure's text:\n" << entry.toStdString();
        }
    };
    const struct {
        db::Connection::Fault fault;
        tax::ExportKind kind;
    } runs[] = {{db::Connection::Fault::Error, tax::ExportKind::OutputTax},
                {db::Connection::Fault::Error, tax::ExportKind::OutputTax2025},
                {db::Connection::Fault::ConnectionLost, tax::ExportKind::OutputTax}};
    for (const auto& [fault, kind] : runs) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (fault == db::Connection::Fault::Error ? " failed" : " cut"));
        // The round before ended with a run that went through and left three invoices marked, so
        // the marks are cleared before `before` is taken.
        ASSERT_TRUE(cnn().execute(QStringLiteral("update Inv_AR set ISDO=0")));
        const QStringList before = marks();
        int n = 1;
        // Ends at the first n beyond the statements a run sends: a run of five would fail for n =
        // 1 to 5 and go through at 6, so every statement has failed once by then.
        for (;; ++n) {
            // A new folder for each n, so that the file checks see what this run left and nothing
            // from an earlier one.
            QTemporaryDir dir;
            const quint64 failures = db::Connection::failureCount();
            cnn().failStatement(n, fault);
            const tax::ExportOutcome out = run(kind, dir.path());
            // Disarmed before the checks below, which send statements of their own over the same
            // connection.
            cnn().failStatement(0);
            if (out.ok) {
                // The comma layout is one file; the 2025 layout is a pair, invoices and their
                // detail rows.
                EXPECT_EQ(out.files.size(), kind == tax::ExportKind::OutputTax ? 1 : 2);
                break;
            }
            EXPECT_TRUE(out.error.contains(QLatin1Char('/'))) << out.error.toStdString();
            toldInWords(out.error, failures);
            ASSERT_EQ(marks(), before) << "failing statement " << n;
            ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "failing statement " << n;
            // Stops a loop that would otherwise never end if no run got through.
            ASSERT_LT(n, 100);
        }
        // The marks are one statement per invoice after the selections.
        EXPECT_GT(n, 3);
        // INV-1 to INV-3; INV-4 has no VAT and must stay unmarked even by a run that succeeds.
        EXPECT_EQ(marked(), 3);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select ISDO from Inv_AR where NoFaktur='INV-4'")).toInt(), 0);
    }
    failure::setLogFile(QString());
}

// ISDO=1 records that an invoice was exported but does not keep it out of a later run: the second
// run must list the same three and write the same bytes.
TEST_P(ExportMarking, ARerunWritesTheMarkedInvoicesAgain)
{
    QTemporaryDir first, second;
    const tax::ExportOutcome a = run(tax::ExportKind::OutputTax, first.path());
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.invoices, (QStringList{"INV-1", "INV-2", "INV-3"}));
    const tax::ExportOutcome b = run(tax::ExportKind::OutputTax, second.path());
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.invoices, a.invoices);
    QFile f1(a.files[0]), f2(b.files[0]);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(f1.readAll(), f2.readAll());
    EXPECT_EQ(marked(), 3);
}

TEST_P(ExportMarking, AFolderThatCannotBeWrittenIsReportedAndMarksNothing)
{
    const tax::ExportOutcome out = run(tax::ExportKind::OutputTax, QStringLiteral("/nonexistent-folder/for/sure"));
    EXPECT_FALSE(out.ok);
    // The message must hold the path of the file that was tried, not just the folder.
    EXPECT_TRUE(out.error.contains(QStringLiteral("/nonexistent-folder/for/sure/FK-"))) << out.error.toStdString();
    EXPECT_EQ(marked(), 0);
}

// A run reads its invoices' rows by their numbers, many numbers a statement: a run of more invoices than one
// statement takes writes each invoice with its own row, none left out or taken from another.
TEST_P(ExportMarking, ARunOfManyInvoicesWritesEachWithItsOwnRow)
{
    // One transaction around the 1,350 inserts (three for each of 450 invoices), committed before
    // the export starts.
    ASSERT_TRUE(cnn().beginTrans());
    for (int i = 1; i <= 450; ++i) {
        const QString no = QStringLiteral("INV-M%1").arg(i, 4, 10, QLatin1Char('0'));
        // Stays within the month: i = 27 gives the 28th and i = 28 the 1st again.
        const QDate day(2026, 3, 1 + i % 28);
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, JlhFaktur, PCTPPN, "
                                                 "PPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR, IsARModul, Keterangan, ISDO) "
                                                 "values (?, ?, 'S', ?, ?, 'C1', ?, 11, 11, 0, ?, 11, '2', ?, 0)"),
                                  {sPTID, sLOID, no, day, 1000 + i, 1000 + i, QStringLiteral("Jasa ") + no}));
        // Each invoice gets its own amount (1001 to 1450) and its own remark, which is how the
        // checks below tell one invoice's row from another's.
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate) values (?, ?, ?, ?, 'S', ?)"),
                                  {sPTID, sLOID, QStringLiteral("TM%1").arg(i), QStringLiteral("010.000-26.1%1").arg(i, 7, 10, QLatin1Char('0')),
                                   day}));
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe) values (?, ?, ?, ?, 'S')"),
                                  {sPTID, sLOID, QStringLiteral("TM%1").arg(i), no}));
    }
    ASSERT_TRUE(cnn().commitTrans());
    QTemporaryDir dir;
    const tax::ExportOutcome out = run(tax::ExportKind::OutputTax2025, dir.path());
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // The 450 added here and the three with VAT from SetUp.
    ASSERT_EQ(out.invoices.size(), 453);
    QFile detail(out.files[1]);
    ASSERT_TRUE(detail.open(QIODevice::ReadOnly));
    QStringList rows = QString::fromUtf8(detail.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    rows.removeFirst();                     // the heading
    ASSERT_EQ(rows.takeLast(), QStringLiteral("END"));
    ASSERT_EQ(rows.size(), out.invoices.size());
    // Detail row k must belong to invoice k, so the rows have to come in the order of
    // `out.invoices`; the equal sizes checked above keep both indexes in range.
    for (int k = 0; k < rows.size(); ++k) {
        const QString& no = out.invoices[k];
        const QString text = no.startsWith(QLatin1String("INV-M")) ? QStringLiteral("Jasa ") + no : QStringLiteral("Jasa");
        EXPECT_TRUE(rows[k].contains(text)) << no.toStdString() << ": " << rows[k].toStdString();
        if (no.startsWith(QLatin1String("INV-M"))) {
            // mid(5) drops `INV-M`: `INV-M0450` leaves 450, so its row must hold 1450.
            EXPECT_TRUE(rows[k].contains(QString::number(1000 + no.mid(5).toInt()))) << no.toStdString() << ": " << rows[k].toStdString();
        }
    }
}
