// The modal document pickers (and the allocation window of a down payment) whose list cannot be read: none
// opens with an empty list as if the partner had nothing to pick; the operator reads the system's words naming
// the picker, with a reference under which the program's log holds the database's text. Once the reads pass,
// each opens as usual.
#include "DbTest.h"
#include "FailureSweep.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "payables/frmLookAP.h"
#include "payables/frmLookDPAP.h"
#include "platform/db/Connection.h"
#include "receivables/clsDPAR.h"
#include "receivables/frmDPAlokasi.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"
#include "sales/frmLookReturJual.h"
#include "sales/frmTitipDO.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Sends the failure log to a temporary file, so that the references in the operator's messages can
// be looked up.
class PickerReadFailure : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Widgets need a QApplication. In a program without one the skip leaves SetUp at once and
        // the test body does not run, but TearDown still does.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        failure::setLogFile(m_logs.filePath(QStringLiteral("inventory.log")));
    }
    void TearDown() override
    {
        failure::setLogFile(QString());
        DbTest::TearDown();
    }
    // The directory is deleted with the fixture, after TearDown has turned the log away from it.
    QTemporaryDir m_logs;
};
ERP_DB_TEST_SUITE(PickerReadFailure);

// Runs each picker again and again, failing its first database statement, then its second, and so
// on, until a run meets no failure. With two statements, runs 1 and 2 must stay closed and report,
// and run 3 must open without a message.
TEST_P(PickerReadFailure, APickerWhoseListCannotBeReadSaysSoAndStaysClosed)
{
    // Each shows its picker; the title it had when it was to open.
    const struct {
        const char* name;
        // The picker is a local of the function and gone when it returns, so its title is handed
        // out through the pointer. It is read after ShowMe, and the check on the message needs it
        // even when the picker stayed closed.
        std::function<void(QString* title)> show;
    } pickers[] = {
        {"invoices to take", [](QString* title) {
             frmLookInv p;
             p.ShowMe(QStringLiteral("AR"), QStringLiteral("C1"), QDate(2026, 3, 10), QStringLiteral("IDR"));
             *title = p.windowTitle();
         }},
        {"sale lines to return", [](QString* title) {
             frmLookReturJual p;
             p.ShowMe(QStringLiteral("C1"), QStringLiteral("IDR"), QString());
             *title = p.windowTitle();
         }},
        {"held deliveries", [](QString* title) {
             frmTitipDO p;
             p.ShowMe(QStringLiteral("C1"));
             *title = p.windowTitle();
         }},
        {"sales down payments to take", [](QString* title) {
             frmLookDPAR p;
             p.ShowMe(true, QStringLiteral("C1"));
             *title = p.windowTitle();
         }},
        {"the sales down payment list", [](QString* title) {
             frmLookDPAR p;
             p.ShowMe(false);
             *title = p.windowTitle();
         }},
        {"the allocations of a down payment", [](QString* title) {
             // The down payment is filled by hand, with no document stored for it. It is declared
             // before the window that receives its address, so it outlives that window.
             clsDPAR dp;
             dp.NoFaktur = QStringLiteral("DP1");
             dp.Cust_Name = QStringLiteral("PT Satu");
             dp.JUMLAH = 1000;
             frmDPAlokasi w;
             w.ShowMe(&dp);
             *title = w.windowTitle();
         }},
        {"purchase down payments to take", [](QString* title) {
             frmLookDPAP p;
             p.ShowMe(true, QStringLiteral("V1"));
             *title = p.windowTitle();
         }},
        {"open credit notes", [](QString* title) {
             frmLookNC p;
             p.ShowMe(QStringLiteral("NC"), QStringLiteral("C1"), QStringLiteral("IDR"));
             *title = p.windowTitle();
         }},
        {"open payable invoices", [](QString* title) {
             frmLookAP p;
             p.ShowMe(QStringLiteral("AP"), QStringLiteral("V1"), QStringLiteral("IDR"));
             *title = p.windowTitle();
         }},
        {"open debit notes", [](QString* title) {
             frmLookDB p;
             p.ShowMe(QStringLiteral("DB"), QStringLiteral("V1"), QStringLiteral("IDR"));
             *title = p.windowTitle();
         }},
    };
    using Fault = db::Connection::Fault;
    for (const auto& picker : pickers) {
        // Both faults must keep the picker closed, but the message differs: a failed statement is
        // reported under the picker's title, a lost connection in words of its own.
        for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
            SCOPED_TRACE(std::string(picker.name) + (fault == Fault::Error ? " failed" : " cut"));
            int failed = 0;
            // Ten is only an upper bound. The sweep normally ends at the break, once n is beyond
            // the last statement the picker runs.
            for (int n = 1; n <= 10; ++n) {
                SCOPED_TRACE(n);
                bool opened = false;
                // ShowMe blocks while the dialog is open, so the handler notes the opening and
                // rejects it at once.
                testsupport::onNextModal([&](QWidget* dlg) {
                    opened = true;
                    static_cast<QDialog*>(dlg)->reject();
                });
                const quint64 before = db::Connection::failureCount();
                QString title;
                // The fault is armed just before the picker runs and cleared straight after, so
                // that it cannot hit a statement of the checks or of the next round.
                cnn().failStatement(n, fault);
                picker.show(&title);
                cnn().failStatement(0);
                // If no dialog came, the handler is still waiting and refers to locals of this
                // round. Left in place, it would act on a later dialog.
                if (!opened)
                    testsupport::cancelModalActions();
                const QStringList said = prompter.takeTexts();
                // An unchanged failure count means that the fault was not reached, so this was an
                // ordinary run: the picker must have opened and said nothing.
                if (db::Connection::failureCount() == before) {
                    EXPECT_TRUE(opened);
                    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                    break;
                }
                ++failed;
                EXPECT_FALSE(opened) << "opened with an empty list";
                // Exactly one message is required before going on, because the checks below read
                // said[0].
                ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
                EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
                // A failed read names the picker; a lost session is told in its own words.
                if (fault == Fault::ConnectionLost)
                    EXPECT_TRUE(said[0].startsWith(QLatin1String("Koneksi ke database terputus"))) << said[0].toStdString();
                else
                    EXPECT_TRUE(said[0].startsWith(title.trimmed())) << said[0].toStdString();
                const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
                // The number of failures in this round, used to look only at the newest entries of
                // the list. With 5 entries and 2 new ones, the loop below visits indexes 3 and 4.
                const qsizetype met = qsizetype(db::Connection::failureCount() - before);
                for (const QString& ref : testsupport::FailureSweep::references(said[0])) {
                    const QString entry = testsupport::FailureSweep::logEntry(ref);
                    bool holds = false;
                    // The lower bound stays at 0 if the list holds fewer entries than were
                    // counted. Descriptions under four characters do not count as a match, since
                    // an empty one is contained in any text and a very short one could be found by
                    // chance.
                    for (qsizetype i = std::max<qsizetype>(0, recent.size() - met); i < recent.size(); ++i)
                        for (const db::NativeError& e : recent[i].errors)
                            holds = holds || (e.description.trimmed().size() >= 4 && entry.contains(e.description.trimmed()));
                    EXPECT_TRUE(holds) << "the log's entry holds none of the failure's text:\n" << entry.toStdString();
                }
            }
            // At least one run must have met the fault; otherwise a picker that reads nothing
            // would pass without any failure having been tried.
            EXPECT_GE(failed, 1);
        }
    }
}

}  // namespace
