// Master entry windows opened on a record while a statement of their opening fails (each in turn, with the
// database's error and with the session cut): the window is not shown with empty boxes as if the record held
// nothing, and the operator reads the system's words with a reference to the log. Without a failure they open.
#include "WindowFixture.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/frmBPIn.h"
#include "masters/partners/frmCustomerIn.h"
#include "masters/partners/frmSupplierIn.h"
#include "masters/products/frmStockIn.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

struct OpeningCase {
    const char* name;
    // Makes the window and its data class, then opens the window on the record with `arm` run just before
    // (the failure armed once the window's own making is done).
    std::function<void(const std::function<void()>& arm)> open;
};

// Opens through `c`, closing each modal window as it shows; answers the windows that showed.
QStringList openWatched(const OpeningCase& c, const std::function<void()>& arm)
{
    QStringList shown;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            shown << QString::fromLatin1(m->metaObject()->className());
            m->close();
        }
    });
    watch.start();
    c.open(arm);
    testsupport::WindowDriver::settle(30);
    watch.stop();
    return shown;
}

}  // namespace

class MasterEntryOpeningRead : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')"));
        exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms) values ('P1', 'PT Satu', 14)"));
        exec(QStringLiteral("insert into Inv_BP_C (BP_Id, First_Name, Email) values ('P1', 'Ani', 'ani@x')"));
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("P1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("P1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, IsBuild, IsStock) "
                            "values ('S1', 'Pompa', 'PCS', 50, 100, 0, 1)"));
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        failure::setLogFile(QString());
        MasterWindowsTest::TearDown();
    }

    static QList<OpeningCase> cases()
    {
        return {
            {"frmBPIn",
             [](const std::function<void()>& arm) {
                 clsBP bp;
                 ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
                 frmBPIn w;
                 arm();
                 w.ShowMe(&bp, false);
             }},
            {"frmSupplierIn",
             [](const std::function<void()>& arm) {
                 clsSupplier sup;
                 sup.OpenData();
                 frmSupplierIn w;
                 arm();
                 w.ShowMe(&sup, false);
             }},
            {"frmCustomerIn",
             [](const std::function<void()>& arm) {
                 clsCustomer cust;
                 cust.OpenData();
                 frmCustomerIn w;
                 arm();
                 w.ShowMe(&cust, false);
             }},
            {"frmStockIn",
             [](const std::function<void()>& arm) {
                 clsStock st;
                 st.OpenData();
                 frmStockIn w;
                 arm();
                 w.ShowMe(&st, false);
             }},
        };
    }

    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(MasterEntryOpeningRead);

TEST_P(MasterEntryOpeningRead, AnEntryWindowWhoseOpeningReadFailsStaysClosedAndTellsTheFailure)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const OpeningCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const QStringList window{QString::fromLatin1(c.name)};
        EXPECT_EQ(openWatched(c, [] {}), window) << "does not open without a failure";
        EXPECT_EQ(prompter.takeTexts(), QStringList());
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            int n = 1;
            for (; n <= 60; ++n) {
                SCOPED_TRACE(n);
                const quint64 before = db::Connection::failureCount();
                const QStringList shown = openWatched(c, [&] { cnn().failStatement(n, f.fault); });
                cnn().failStatement(0);
                const QStringList told = prompter.takeTexts();
                if (db::Connection::failureCount() == before) {
                    // The opening ran fewer statements: it went through.
                    EXPECT_EQ(shown, window);
                    EXPECT_EQ(told, QStringList());
                    break;
                }
                const QString statement = db::Connection::recentFailures().last().statement;
                EXPECT_EQ(shown, QStringList()) << "shown after the opening's statement " << n << " failed: " << statement.toStdString();
                EXPECT_FALSE(told.isEmpty()) << "the failure was not told: " << statement.toStdString();
                for (const QString& t : told) {
                    EXPECT_TRUE(testsupport::isWordedFailure(t)) << t.toStdString();
                    EXPECT_FALSE(testsupport::loggedUnder(t).isEmpty()) << "not in the log: " << t.toStdString();
                }
            }
            EXPECT_GT(n, 1) << "the opening read nothing";
            EXPECT_LE(n, 60);
        }
    }
}
