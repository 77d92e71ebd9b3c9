// The PostgreSQL server stopped under the program, on a server of the test's own (started and stopped here, only
// where the PostgreSQL tests run): a posting run it stops part-way and a window opened while it is away tell it
// once, as the server not answering (never first as a lost connection that trying again at once would mend);
// nothing of the run is half-written; once the server is back the same work goes through without a new login.
#include "ProgramWindows.h"
#include "ReportTestSupport.h"
#include "ScriptedPrompter.h"
#include "TableContents.h"
#include "DatabaseTables.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/DatabaseSetup.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentListWindow.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/db/StatementHook.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmBeli.h"
#include "reports/ReportWindowTable.h"
#include "sales/frmJual.h"
#include "schema/SchemaLoader.h"
#include "stock/frmAdjust.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

const QDate kAwayDay(2026, 3, 10);

QString pgBin()
{
    QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return bins.isEmpty() ? QString() : QStringLiteral("/usr/lib/postgresql/") + bins.last() + QStringLiteral("/bin");
}

bool shell(const QString& command, QString* output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), command});
    if (!p.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A throw-away cluster of the test's own, on a port below the system's range of outgoing ports.
class OwnServer {
public:
    bool start()
    {
        QString out;
        return shell(reporttest::reportsDir() + QStringLiteral("/../scripts/dev-pg.sh ") + dir + QLatin1Char(' ') + QString::number(port), &out)
               && out.contains(QString::number(port));
    }
    // As an administrator stops it: the sessions are ended, and no new one is taken until it starts again.
    bool stop()
    {
        const QString cmd = pgBin() + QStringLiteral("/pg_ctl -D ") + dir + QStringLiteral(" -m fast -w stop");
        return shell(QStringLiteral("if [ \"$(id -u)\" = 0 ]; then su postgres -s /bin/bash -c '") + cmd + QStringLiteral("'; else ")
                     + cmd + QStringLiteral("; fi"));
    }
    bool up()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = 21000 + int((QCoreApplication::applicationPid() + attempt * 1777) % 9000);
            dir = QDir::tempPath() + QStringLiteral("/erp-away-") + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                  + QString::number(port);
            shell(QStringLiteral("rm -rf ") + dir);
            if (start())
                return true;
            stop();
            shell(QStringLiteral("rm -rf ") + dir);
        }
        return false;
    }
    void down()
    {
        if (dir.isEmpty())
            return;
        stop();
        shell(QStringLiteral("rm -rf ") + dir);
        dir.clear();
    }
    db::ConnectionSettings settings(const QString& database) const
    {
        db::ConnectionSettings s;
        s.server = QStringLiteral("127.0.0.1:") + QString::number(port);
        s.database = database;
        s.osAuth = false;
        s.userId = QStringLiteral("postgres");
        return s;
    }

    int port = 0;
    QString dir;
};

SetupInfo fixtureInfo()
{
    SetupInfo info;
    info.companyId = QStringLiteral("GEN");
    info.companyName = QStringLiteral("PT Contoh Dagang");
    info.locationId = QStringLiteral("K");
    info.locationName = QStringLiteral("Jakarta");
    info.adminId = QStringLiteral("ADMIN");
    info.groupId = QStringLiteral("ADMIN");
    info.adminPassword = QStringLiteral("SECRET");
    return info;
}

class ServerAway : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariableIsEmpty("ERP_TEST_PG") || pgBin().isEmpty())
            return;
        s_server = std::make_unique<OwnServer>();
        if (!s_server->up()) {
            s_server.reset();
            return;
        }
        // The company's database made once by the program's own set-up, copied for each case.
        db::Connection admin;
        if (!admin.open(s_server->settings(QStringLiteral("postgres"))))
            return;
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS erp_away_tpl"));
        if (!admin.execute(QStringLiteral("CREATE DATABASE erp_away_tpl")))
            return;
        db::Connection c;
        if (!c.open(s_server->settings(QStringLiteral("erp_away_tpl"))))
            return;
        QString error;
        s_ready = DatabaseSetup::createNewDatabase(c, fixtureInfo(), &error);
        if (!s_ready)
            ADD_FAILURE() << error.toStdString();
        c.close();
    }
    static void TearDownTestSuite()
    {
        if (s_server)
            s_server->down();
        s_server.reset();
        s_ready = false;
    }

    void SetUp() override
    {
        if (!s_server)
            GTEST_SKIP() << "no PostgreSQL here";
        ASSERT_TRUE(s_ready) << "the company's database was not made";
        {
            db::Connection admin;
            ASSERT_TRUE(admin.open(s_server->settings(QStringLiteral("postgres")))) << admin.errorText().toStdString();
            ASSERT_TRUE(admin.execute(QStringLiteral("DROP DATABASE IF EXISTS erp_away WITH (FORCE)"))) << admin.errorText().toStdString();
            ASSERT_TRUE(admin.execute(QStringLiteral("CREATE DATABASE erp_away TEMPLATE erp_away_tpl"))) << admin.errorText().toStdString();
        }
        ASSERT_TRUE(m_cnn.open(s_server->settings(QStringLiteral("erp_away")))) << m_cnn.errorText().toStdString();
        m_cnn.setBooleanColumns(schema::booleanColumns());
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        oSystem = &m_sys;
        oCnn = &m_cnn;
        m_sys.setPrompter(&prompter);
        m_sys.setConnectionSettings(m_cnn.settings());
        sPTID = QStringLiteral("GEN");
        sLOID = QStringLiteral("K");
        sUserGroup = QStringLiteral("ADMIN");
        m_sys.userid = QStringLiteral("ADMIN");
        nErrNo = 0;
        sErrMsg.clear();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerProgramWindows();
        m_sys.setToday(kAwayDay);
        dCloseDate = QDate(2026, 1, 31);
        for (QString& account : aLinkAcc)
            account = QStringLiteral("1100");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('SUP1', 'Pemasok Satu', 30, 0, '2', 'Jl. Dua', 'Kota')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('C1', 'Pelanggan Satu', 30, 0, '1', 'Jl. Satu', 'Kota')");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("SUP1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 50, 100, 0, 0)");
        // The layer the deliveries issue from.
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, 'RCV1', 'B', 'P1', 'W1', ?, 'B1', 1000, 50, 50000, 0, 0, 0, 0)",
             {sPTID, sLOID, QDate(2026, 3, 2)});
    }
    void TearDown() override
    {
        db::setStatementHook({});
        if (!s_server)
            return;
        s_server->start();
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        EXPECT_TRUE(prompter.empty()) << "unexpected messages:\n" << prompter.pendingDescription().toStdString();
        failure::setLogFile(QString());
        oSystem = nullptr;
        oCnn = nullptr;
        m_cnn.close();
    }

    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(m_cnn.execute(QString::fromLatin1(sql), params)) << sql << "\n" << m_cnn.errorText().toStdString();
    }

    // Every table's rows but the lock rows.
    QStringList contents()
    {
        QStringList tables;
        for (const QString& t : testsupport::tableNames(m_cnn))
            if (t.compare(QLatin1String("Sys_Lock"), Qt::CaseInsensitive) != 0)
                tables << t;
        return testsupport::tableContents(m_cnn, tables);
    }

    // Stops the server just before the `at`-th statement of the program's connection from now.
    void stopAt(int at)
    {
        m_count = 0;
        m_stopped = false;
        db::setStatementHook([this, at](db::Connection& c) {
            if (&c != &m_cnn || m_stopped || ++m_count != at)
                return;
            m_stopped = true;
            EXPECT_TRUE(s_server->stop()) << "the server did not stop";
        });
    }
    // Counts the statements of the program's connection from now (no stop).
    void count()
    {
        m_count = 0;
        m_stopped = true;
        db::setStatementHook([this](db::Connection& c) {
            if (&c == &m_cnn)
                ++m_count;
        });
    }

    // The list's posting of the documents `first` to `last` through its posting dialog, every question answered yes.
    void postRange(DocumentListWindow* list, const QString& first, const QString& last)
    {
        prompter.answer(true);
        prompter.answer(true);
        list->PostRange(true);
        WindowDriver::settle();
        // A failure before the dialog opens none: it was told.
        frmPost* dlg = list->postDialog();
        if (!dlg || !dlg->isShowing())
            return;
        WindowDriver d(dlg);
        d.type(QStringLiteral("txtEntri0"), first);
        d.type(QStringLiteral("txtEntri1"), last);
        d.click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
        if (dlg->isShowing())
            dlg->reject();
        WindowDriver::settle();
    }

    // What a stopped server leaves told: one message, the server away in the system's words, logged.
    static void toldOnceAsAway(const QStringList& told)
    {
        ASSERT_EQ(told.size(), 1) << "not told once:\n" << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String("erver database tidak menjawab"))) << "not told as the server away: " << told[0];
        EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
        EXPECT_FALSE(testsupport::loggedUnder(told[0]).isEmpty()) << "not in the log: " << told[0];
    }

    static inline std::unique_ptr<OwnServer> s_server;
    static inline bool s_ready = false;
    db::Connection m_cnn;
    clsSystem m_sys;
    testsupport::ScriptedPrompter prompter;
    QTemporaryDir m_logDir;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
    int m_count = 0;
    bool m_stopped = false;
};

}  // namespace

namespace {

// A posting run of a list over the documents `first` to `last`, which `add` makes (unposted, each posting
// without a question of its own); `posted` counts those posted.
struct PostingRunCase {
    const char* name;
    std::function<void(db::Connection&, const QString& no)> add;
    std::function<DocumentListWindow*()> open;
    const char* prefix;
    int documents;
    const char* posted;
};

template <class List, class... Kind>
std::function<DocumentListWindow*()> listOf(const Kind&... kind)
{
    return [kind...] {
        List* list = ui::WindowHost::instance<List>(kind...);
        list->ShowMe(kind...);
        WindowDriver::settle();
        return static_cast<DocumentListWindow*>(list);
    };
}

bool run(db::Connection& c, const char* sql, const QVariantList& params)
{
    const bool ok = c.execute(QString::fromLatin1(sql), params);
    EXPECT_TRUE(ok) << sql << "\n" << c.errorText().toStdString();
    return ok;
}

QList<PostingRunCase> postingRuns()
{
    return {
        {"deliveries", [](db::Connection& c, const QString& no) {
             run(c, "insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, Terms, "
                    "DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan) values "
                    "(?, ?, 'S', ?, '', ?, 'C1', 'IDR', 1, 30, ?, 200, 0, 0, 0, 0, 0, '0', 'ENTRY', '', '')",
                 {sPTID, sLOID, no, kAwayDay, kAwayDay});
             run(c, "insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga) "
                    "values (?, ?, 'S', ?, 'P1', 'PCS', 2, 100)",
                 {sPTID, sLOID, no});
         }, listOf<frmJual>(), "SJ", 50, "select count(*) from Inv_Penjualan where Posted=1 and Tipe='S'"},
        {"goods receipts", [](db::Connection& c, const QString& no) {
             run(c, "insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, "
                    "Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul) "
                    "values (?, ?, 'B', ?, '', ?, ?, 'SUP1', 'IDR', 1, 200, 0, 0, 0, 0, 0, '0')",
                 {sPTID, sLOID, no, kAwayDay, kAwayDay});
             run(c, "insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga) "
                    "values (?, ?, 'B', ?, 'P1', 'PCS', 2, 100)",
                 {sPTID, sLOID, no});
         }, listOf<frmBeli>(), "PB", 5, "select count(*) from Inv_Pembelian where Posted=1 and Tipe='B'"},
        {"stock adjustments", [](db::Connection& c, const QString& no) {
             run(c, "insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By) "
                    "values (?, ?, 'A', ?, ?, 0, '', 'ENTRY', 'BOSS')",
                 {sPTID, sLOID, no, kAwayDay});
             run(c, "insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
                    "BatchFaktur, BatchNo) values (?, ?, 'A', ?, 'P1', 'PCS', 'W1', -3, 0, 0, 'RCV1', 'B1')",
                 {sPTID, sLOID, no});
         }, listOf<frmAdjust>(QStringLiteral("A")), "AD", 5, "select count(*) from Inv_Adjust where Posted=1 and Tipe='A'"},
    };
}

}  // namespace

TEST_F(ServerAway, APostingRunStoppedPartWayIsToldOnceAsTheServerAwayAndGoesThroughOnceItIsBack)
{
    for (const PostingRunCase& c : postingRuns()) {
        SCOPED_TRACE(c.name);
        QStringList numbers;
        for (int i = 1; i <= c.documents; ++i) {
            numbers << QStringLiteral("%1-%2").arg(QLatin1String(c.prefix)).arg(i, 3, 10, QLatin1Char('0'));
            c.add(m_cnn, numbers.last());
        }
        const QString range = numbers.first() + QStringLiteral(" s/d ") + numbers.last();
        const QStringList before = contents();
        // The server stops before each statement of the run in turn (from the list's posting on), until the run is
        // committed: each stop is told once as the server away, nothing is written, and the program, left logged
        // in, takes the next try once the server is back (the run stopped after its commit stands, and says so).
        // (The deliveries' run of fifty is stopped at every statement; the shorter runs of the other lists, which
        // write per document, at every fourth after their first statements, each a restart of the server.)
        int stops = 0;
        for (int at = 1; at <= 200; at += at < 4 || c.documents >= 50 ? 1 : 4) {
            SCOPED_TRACE("server stopped before statement " + std::to_string(at));
            ASSERT_TRUE(s_server->start());
            DocumentListWindow* list = c.open();
            ASSERT_EQ(list->tdbGrid->model()->rowCount(), c.documents);
            stopAt(at);
            postRange(list, numbers.first(), numbers.last());
            db::setStatementHook({});
            const QStringList told = prompter.takeTexts();
            prompter.clear();
            list->closeWindow();
            WindowDriver::settle();
            if (!m_stopped) {
                // The run ran fewer statements: it went through, quietly.
                EXPECT_EQ(told, QStringList());
                EXPECT_EQ(m_cnn.scalar(QLatin1String(c.posted)).toInt(), c.documents);
                break;
            }
            ++stops;
            // Stopped after the run's commit (the list read again): the run stands, and the operator is told so.
            if (told.size() == 1 && told[0].startsWith(range + QStringLiteral(" telah diposting, tetapi "))) {
                EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
                ASSERT_TRUE(s_server->start());
                EXPECT_EQ(m_cnn.scalar(QLatin1String(c.posted)).toInt(), c.documents);
                break;
            }
            toldOnceAsAway(told);
            ASSERT_TRUE(s_server->start());
            EXPECT_EQ(contents(), before) << "written while the server stopped";
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(stops, 5) << "the run ran too few statements to be stopped part-way";
        EXPECT_EQ(m_sys.userid, QStringLiteral("ADMIN"));
    }
}

TEST_F(ServerAway, AWindowOpenedWithTheServerStoppedTellsItOnce)
{
    // Each report window as the menu opens it, the stock views of a product (its stock card, its stock per
    // warehouse, its price history) and the lists, each as the first work after the server stopped under an idle
    // program. A modal window that shows all the same is closed as it comes (and fails the case).
    struct Opened {
        QString windowClass;
        QVariantMap args;
    };
    QList<Opened> windows;
    for (const reports::Opening& o : reports::openings()) {
        if (o.modes.isEmpty())
            windows.append({o.windowClass, {}});
        for (const QString& mode : o.modes)
            windows.append({o.windowClass, {{QStringLiteral("mode"), mode}}});
    }
    const QVariantMap product{{QStringLiteral("code"), QStringLiteral("P1")}, {QStringLiteral("name"), QStringLiteral("Produk Satu")}};
    for (const char* view : {"frmSaldoStock", "frmStockWH", "frmHistory"})
        windows.append({QLatin1String(view), product});
    for (const char* list : {"frmJual", "frmBeli"})
        windows.append({QLatin1String(list), {}});
    for (const Opened& w : windows) {
        SCOPED_TRACE((w.windowClass + QLatin1Char(' ') + w.args.value(QStringLiteral("mode")).toString()).toStdString());
        ASSERT_TRUE(s_server->start());
        ASSERT_TRUE(m_cnn.reconnectIfLost()) << m_cnn.errorText().toStdString();
        ASSERT_TRUE(s_server->stop());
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
        count();
        EXPECT_TRUE(OpenerRegistry::instance().open(w.windowClass, w.args));
        WindowDriver::settle();
        watch.stop();
        db::setStatementHook({});
        const QStringList told = prompter.takeTexts();
        prompter.clear();
        EXPECT_EQ(shown, QStringList()) << "shown without its data";
        // A window that reads nothing at its opening has nothing to tell.
        if (m_count > 0)
            toldOnceAsAway(told);
        else
            EXPECT_EQ(told, QStringList());
        for (QWidget* open : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(open); c && c->isOpen())
                c->closeWindow();
        WindowDriver::settle();
        prompter.clear();
    }
}
