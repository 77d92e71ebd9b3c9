// A document's print whose rows cannot be read (each statement of the read failing in turn, with the database's
// error and with the session cut) prints nothing and tells which document could not be printed, in the system's
// words with a reference to the log.
#include "DbTest.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Connection.h"
#include "purchasing/OrderStates.h"

#include <QTemporaryDir>

#include "QStringPrinters.h"

using documents::DocumentServices;

// Swaps the real printer for one that records each job's number, so a test can tell a print that
// went through from one that stopped at the read.
class DocumentPrintFailure : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        purchasing::registerPurchasingServices();
        // The printer captures this fixture, so TearDown unsets it before the fixture is
        // destroyed.
        DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { printed << job.number; });
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        DocumentServices::setPrinter(nullptr);
        // The log path is dropped here because m_logDir removes its folder when the fixture is
        // destroyed, after TearDown.
        failure::setLogFile(QString());
        DbTest::TearDown();
    }
    QStringList printed;
    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(DocumentPrintFailure);

TEST_P(DocumentPrintFailure, AFailedReadOfThePrintNamesTheDocument)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    const struct {
        const char* templateName;
        const char* caption;
        // The second number carries blanks on both sides: the failure text must show it trimmed,
        // while a print that succeeds still hands the printer the number as given.
        const char* number;
        const char* told;  // how the failure begins
    } jobs[] = {
        {"OrderBeli", "Laporan Order Pembelian", "OB-260310001", "Cetak Order Pembelian OB-260310001 gagal: "},
        {"OrderBeliReq", "Laporan Permintaan Pembelian", " PR-260310002 ", "Cetak Permintaan Pembelian PR-260310002 gagal: "},
    };
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.templateName);
        documents::PrintJob job;
        job.templateName = QLatin1String(j.templateName);
        job.caption = QLatin1String(j.caption);
        job.number = QLatin1String(j.number);
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            int n = 1;
            // Each pass fails the n-th statement, until a pass meets no failure. If the read runs
            // two statements, n = 1 and n = 2 fail, and n = 3 prints and leaves the loop.
            for (; n <= 10; ++n) {
                SCOPED_TRACE(n);
                printed.clear();
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, f.fault);
                const bool went = DocumentServices::print(job);
                // Disarmed right after the print: on the last pass the fault was never reached and
                // would otherwise stay waiting for a later statement.
                cnn().failStatement(0);
                const QStringList told = prompter.takeTexts();
                if (db::Connection::failureCount() == before) {
                    // The read ran fewer statements: the print went through.
                    EXPECT_TRUE(went);
                    EXPECT_EQ(printed, QStringList{job.number});
                    EXPECT_EQ(told, QStringList());
                    break;
                }
                EXPECT_FALSE(went);
                EXPECT_EQ(printed, QStringList());
                // An assertion that ends the test, since the checks below index told[0].
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|'));
                EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
                EXPECT_FALSE(testsupport::loggedUnder(told[0]).isEmpty()) << told[0];
                // A cut session must still give a worded, logged failure, but its opening words
                // are not compared.
                if (f.fault == db::Connection::Fault::Error) {
                    EXPECT_TRUE(told[0].startsWith(QLatin1String(j.told))) << told[0];
                }
            }
            // n still at 1 means the first pass met no failure, so no statement ran; n at 11 means
            // that no pass got through cleanly.
            EXPECT_GT(n, 1) << "the print read nothing";
            EXPECT_LE(n, 10);
        }
    }
}
