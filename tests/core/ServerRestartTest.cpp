// A PostgreSQL server stopped and started again under a running program: while it is away the operator is told so
// in the system's words; once it is back the next save connects again by itself and succeeds, the operator still
// logged in, and a transaction that was open when the server went is not resumed. Runs on a server of its own
// (started and stopped here), only where the PostgreSQL tests run.
#include "ScriptedPrompter.h"
#include "WordedFailure.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The source folder, from the templates' folder the test program is built with.
QString sourceDir() { return QFileInfo(QStringLiteral(ERP_REPORTS_DIR)).absolutePath(); }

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

class ServerRestart : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ERP_TEST_PG") || pgBin().isEmpty())
            GTEST_SKIP() << "no PostgreSQL here";
        // A port below the system's range of outgoing ports, where the suite's own connections to the shared test
        // server cannot hold it; another one is tried when it is taken all the same.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            port = 20000 + int((QCoreApplication::applicationPid() + attempt * 1777) % 9000);
            dir = QDir::tempPath() + QStringLiteral("/erp-restart-") + QString::number(QCoreApplication::applicationPid())
                  + QLatin1Char('-') + QString::number(port);
            shell(QStringLiteral("rm -rf ") + dir);
            started = start();
            if (!started) {
                stop();
                shell(QStringLiteral("rm -rf ") + dir);
            }
        }
        ASSERT_TRUE(started) << "the test server did not start";
        db::ConnectionSettings s;
        s.server = QStringLiteral("127.0.0.1:") + QString::number(port);
        s.database = QStringLiteral("postgres");
        s.osAuth = false;
        s.userId = QStringLiteral("postgres");
        ASSERT_TRUE(cnn.open(s)) << cnn.errorText().toStdString();
        sys.setPrompter(&prompter);
        sys.setConnectionSettings(s);
        oSystem = &sys;
        oCnn = &cnn;
        sys.userid = QStringLiteral("ADMIN");
        sPTID = QStringLiteral("GEN");
        sLOID = QStringLiteral("K");
        ASSERT_TRUE(cnn.execute(QStringLiteral("DROP TABLE IF EXISTS t_restart")));
        ASSERT_TRUE(cnn.execute(QStringLiteral("CREATE TABLE t_restart (kode varchar(10) PRIMARY KEY)")));
    }
    void TearDown() override
    {
        oSystem = nullptr;
        oCnn = nullptr;
        cnn.close();
        if (!dir.isEmpty()) {
            stop();
            shell(QStringLiteral("rm -rf ") + dir);
        }
    }
    bool start()
    {
        QString out;
        return shell(sourceDir() + QStringLiteral("/scripts/dev-pg.sh ") + dir + QLatin1Char(' ') + QString::number(port), &out)
               && out.contains(QString::number(port));
    }
    bool stop()
    {
        const QString cmd = pgBin() + QStringLiteral("/pg_ctl -D ") + dir + QStringLiteral(" -m fast -w stop");
        return shell(QStringLiteral("if [ \"$(id -u)\" = 0 ]; then su postgres -s /bin/bash -c '") + cmd
                     + QStringLiteral("'; else ") + cmd + QStringLiteral("; fi"));
    }
    // A save as the windows make it: one transaction guard, one row.
    bool save(const QString& kode)
    {
        db::TransactionGuard tx(cnn);
        sys.Execute(cnn, QStringLiteral("INSERT INTO t_restart (kode) VALUES (?)"), {kode});
        return nErrNo == 0 && tx.commit();
    }
    QStringList rows()
    {
        QStringList out;
        auto rs = cnn.query(QStringLiteral("SELECT kode FROM t_restart ORDER BY kode"));
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("kode"));
        return out;
    }

    int port = 0;
    QString dir;
    db::Connection cnn;
    clsSystem sys;
    testsupport::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(ServerRestart, TheNextSaveAfterTheServerIsBackSucceedsWithoutARestart)
{
    ASSERT_TRUE(save(QStringLiteral("A")));

    // The server goes while the program sits idle: the save that meets it fails whole, told in the system's words.
    ASSERT_TRUE(stop());
    nErrNo = 0;
    EXPECT_FALSE(save(QStringLiteral("B")));
    sys.IsError();
    nErrNo = 0;
    // Still away: the next action tries once to connect again and tells the operator to try when it is back.
    auto rs = sys.OpenRst(cnn, QStringLiteral("SELECT kode FROM t_restart"));
    EXPECT_FALSE(rs->isOpen());
    sys.IsError();
    QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    // The server away, told so the first time already (never first as a lost connection that a retry mends).
    EXPECT_TRUE(told[0].startsWith(failure::serverAwayText())) << told[0].toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0].toStdString();
    // (a read: nothing was being saved)
    EXPECT_TRUE(told[1].startsWith(failure::serverAwayReadText())) << told[1].toStdString() << " / " << told[0].toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(told[1])) << told[1].toStdString();

    // Back again: the next save connects by itself and succeeds; the login values are as they were.
    ASSERT_TRUE(start());
    nErrNo = 0;
    EXPECT_TRUE(save(QStringLiteral("C"))) << sErrMsg.toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(sys.userid, QStringLiteral("ADMIN"));
    EXPECT_EQ(sPTID, QStringLiteral("GEN"));

    // A transaction open while the server restarts is not resumed: it fails whole and is told so, and the next
    // save runs on a new session.
    {
        db::TransactionGuard tx(cnn);
        sys.Execute(cnn, QStringLiteral("INSERT INTO t_restart (kode) VALUES ('D')"));
        ASSERT_EQ(nErrNo, 0);
        ASSERT_TRUE(stop());
        ASSERT_TRUE(start());
        sys.Execute(cnn, QStringLiteral("INSERT INTO t_restart (kode) VALUES ('E')"));
        EXPECT_NE(nErrNo, 0);
        EXPECT_FALSE(tx.commit());
    }
    sys.IsError();
    told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(clash::lostConnectionText()) && testsupport::isWordedFailure(told[0])) << told[0].toStdString();
    nErrNo = 0;
    EXPECT_TRUE(save(QStringLiteral("F"))) << sErrMsg.toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F")}));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// A save that reports its own failure (the documents' deletes and approvals) against a stopped server tells it
// once: neither the reconnect it tries first nor the failure leaves a second telling behind in the shared state.
TEST_F(ServerRestart, ASaveAgainstAStoppedServerIsToldOnce)
{
    ASSERT_TRUE(save(QStringLiteral("A")));
    ASSERT_TRUE(stop());
    nErrNo = 0;
    // The first meets the session gone, the second a connection closed since: both tell it once.
    for (const QString& kode : {QStringLiteral("B"), QStringLiteral("C")}) {
        SCOPED_TRACE(kode.toStdString());
        {
            WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Dokumen ") + kode);
            EXPECT_FALSE(wt.run(QStringLiteral("INSERT INTO t_restart (kode) VALUES (?)"), {kode}) && wt.commit());
        }
        EXPECT_FALSE(sys.IsError()) << sErrMsg.toStdString();
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].startsWith(failure::serverAwayText())) << told[0].toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0].toStdString();
    }
    ASSERT_TRUE(start());
    {
        WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Dokumen D"));
        EXPECT_TRUE(wt.run(QStringLiteral("INSERT INTO t_restart (kode) VALUES (?)"), {QStringLiteral("D")}) && wt.commit());
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// Work that words its failure before its transaction ends (a posting run, a cancel: the text made in the catch, the
// rollback after) against a server that stopped under it: told as the server away the first time, both by the
// clash words and by the wording step, never as a lost connection that trying again at once would mend. The
// transaction is not resumed, and the next save once the server is back goes through.
TEST_F(ServerRestart, WorkThatWordsItsFailureInsideItsTransactionTellsAStoppedServerAsAway)
{
    ASSERT_TRUE(save(QStringLiteral("A")));
    QString clashWords, worded;
    {
        db::TransactionGuard tx(cnn);
        ASSERT_TRUE(cnn.execute(QStringLiteral("INSERT INTO t_restart (kode) VALUES ('B')")));
        ASSERT_TRUE(stop());
        EXPECT_FALSE(cnn.execute(QStringLiteral("INSERT INTO t_restart (kode) VALUES ('C')")));
        ASSERT_GT(cnn.transactionDepth(), 0);
        clashWords = clash::operatorText(QStringLiteral("Posting SJ-1"), cnn.errorText());
        worded = failure::worded(QStringLiteral("Posting SJ-1"), cnn.errorText());
    }
    EXPECT_TRUE(clashWords.startsWith(failure::serverAwayText())) << clashWords.toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(clashWords)) << clashWords.toStdString();
    EXPECT_TRUE(worded.startsWith(failure::serverAwayText())) << worded.toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(worded)) << worded.toStdString();
    ASSERT_TRUE(start());
    nErrNo = 0;
    EXPECT_TRUE(save(QStringLiteral("D"))) << sErrMsg.toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// The same work worded after its rollback, and a read before any transaction met by the stopped server (a run's read
// of its documents before it begins): told as the server away the first time, by the clash words and by the wording
// step, never as a lost connection. A session ended while the server stays up is still the lost connection.
TEST_F(ServerRestart, AFailureWordedOutsideATransactionTellsAStoppedServerAsAway)
{
    ASSERT_TRUE(save(QStringLiteral("A")));
    ASSERT_TRUE(stop());
    QString afterRollback, read, readWorded;
    {
        db::TransactionGuard tx(cnn);
        EXPECT_FALSE(cnn.execute(QStringLiteral("INSERT INTO t_restart (kode) VALUES ('B')")));
        tx.rollback();
        afterRollback = clash::operatorText(QStringLiteral("Posting SJ-1"), cnn.errorText());
    }
    ASSERT_TRUE(start());
    // The session the start left behind is gone; stopped again, the first read meets the dead session.
    ASSERT_TRUE(cnn.reconnectIfLost());
    ASSERT_TRUE(stop());
    EXPECT_FALSE(cnn.query(QStringLiteral("SELECT kode FROM t_restart"))->isOpen());
    read = clash::operatorText(QStringLiteral("Posting SJ-1"), cnn.errorText());
    EXPECT_TRUE(afterRollback.startsWith(failure::serverAwayText())) << afterRollback.toStdString();
    EXPECT_TRUE(read.startsWith(failure::serverAwayText())) << read.toStdString();
    ASSERT_TRUE(start());
    ASSERT_TRUE(cnn.reconnectIfLost());
    ASSERT_TRUE(stop());
    EXPECT_FALSE(cnn.query(QStringLiteral("SELECT kode FROM t_restart"))->isOpen());
    readWorded = failure::worded(QStringLiteral("Membaca daftar"), cnn.errorText(), true);
    EXPECT_TRUE(readWorded.startsWith(failure::serverAwayReadText())) << readWorded.toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(readWorded)) << readWorded.toStdString();
    // Back, a session ended by another one while the server stays up: a lost connection, and the next read goes through.
    ASSERT_TRUE(start());
    ASSERT_TRUE(cnn.reconnectIfLost());
    db::Connection other;
    ASSERT_TRUE(other.open(cnn.settings())) << other.errorText().toStdString();
    ASSERT_TRUE(other.execute(QStringLiteral("SELECT pg_terminate_backend(cast(? as integer), 5000)"),
                              {cnn.scalar(QStringLiteral("SELECT pg_backend_pid()"))}));
    EXPECT_FALSE(cnn.query(QStringLiteral("SELECT kode FROM t_restart"))->isOpen());
    const QString cut = clash::operatorText(QStringLiteral("Posting SJ-1"), cnn.errorText());
    EXPECT_TRUE(cut.startsWith(clash::lostConnectionText())) << cut.toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("A")}));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}
