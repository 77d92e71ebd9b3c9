/*
 * Runs several workstation processes side by side against one database and steers them through
 * their standard input and output. Each process gets the database text as its first argument and
 * prints a "ready" line; the script's steps then send "go" or "resume" and watch the printed lines
 * until the step's end shows. Everything a process prints gathers in its Station's line list,
 * which the steps search and from which the answers are parsed at the end. A lock wait is seen
 * through the observer connection on PostgreSQL and through a printed line on SQLite.
 */
#include "Workstations.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

namespace testsupport {

QString workstationDatabase(const db::ConnectionSettings& s)
{
    if (s.isSqlite())
        return s.database;
    // A server of "db1:5433" gives host "db1" and port "5433"; without a colon the port is empty
    // and is left out of the text.
    const QString host = s.server.section(QLatin1Char(':'), 0, 0), port = s.server.section(QLatin1Char(':'), 1);
    QString text = QStringLiteral("host=%1 dbname=%2").arg(host, s.database);
    if (!port.isEmpty())
        text += QStringLiteral(" port=") + port;
    if (!s.userId.isEmpty())
        text += QStringLiteral(" user=") + s.userId;
    if (!s.password.isEmpty())
        text += QStringLiteral(" password=") + s.password;
    return text;
}

std::vector<WorkstationAnswer> runWorkstations(const QString& program, BackendDatabase& database, db::Connection& observer,
                                               const QList<QStringList>& works, const QString& script)
{
    struct Station {
        // A QProcess can be neither copied nor moved, so the pointer is what lets a Station be
        // moved.
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QStringList lines;
        qint64 serverProcess = 0;
        bool started = false, held = false;
        // Reads what the workstation printed so far; true when it is finished.
        bool read(int waitMs)
        {
            if (process->state() == QProcess::Running)
                process->waitForReadyRead(waitMs);
            while (process->canReadLine())
                lines << QString::fromUtf8(process->readLine()).trimmed();
            // Once the process has ended, the rest of its output is taken whole, so a last line
            // without a newline is not lost.
            if (process->state() != QProcess::Running) {
                for (const QByteArray& raw : process->readAllStandardOutput().split('\n'))
                    if (!raw.trimmed().isEmpty())
                        lines << QString::fromUtf8(raw).trimmed();
                return true;
            }
            return false;
        }
    };
    const QString db = workstationDatabase(database.settings());
    std::vector<Station> ws(works.size());
    for (int i = 0; i < works.size(); ++i) {
        ws[i].process->start(program, QStringList{db} + works[i]);
        EXPECT_TRUE(ws[i].process->waitForStarted(30000));
    }
    for (Station& w : ws) {
        QElapsedTimer t;
        t.start();
        while (w.lines.isEmpty() && !w.read(100) && t.elapsed() < 30000) {
        }
        const QString ready = w.lines.value(0);
        EXPECT_TRUE(ready.startsWith(QLatin1String("ready"))) << w.process->readAllStandardError().toStdString();
        // "ready 4711" gives 4711, the process id looked up in pg_stat_activity; a missing number
        // gives 0.
        w.serverProcess = ready.section(QLatin1Char(' '), 1, 1).toLongLong();
    }
    const bool postgres = !database.settings().isSqlite();
    // True when workstation w waits for a lock another holds.
    const auto waitsForLock = [&](const Station& w, qsizetype from) {
        if (postgres)
            return observer.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid=? and wait_event_type='Lock'"),
                                      {w.serverProcess})
                           .toInt()
                       > 0;
        return w.lines.indexOf(QStringLiteral("waiting"), from) >= 0;
    };
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        SCOPED_TRACE("step " + step.toStdString());
        // In "0@saved 1 0" the first step gives i = 0 and point "saved", the other two an empty
        // point.
        const int i = step.section(QLatin1Char('@'), 0, 0).toInt();
        const QString point = step.section(QLatin1Char('@'), 1);
        Station& w = ws.at(i);
        // Taken before anything is sent, so that a "paused" or "waiting" line from an earlier step
        // does not end this one.
        const qsizetype from = w.lines.size();
        // A workstation that is started but not held, such as one waiting for a lock, is sent
        // nothing: the step only watches it further.
        if (w.held) {
            w.process->write("resume\n");
            w.held = false;
        } else if (!w.started) {
            w.process->write(("go " + point + QLatin1Char('\n')).toUtf8());
            w.started = true;
        }
        QElapsedTimer t;
        t.start();
        for (bool finished = false; t.elapsed() < 120000;) {
            finished = w.read(20);
            if (!point.isEmpty()) {
                if (w.lines.indexOf(QStringLiteral("paused ") + point, from) >= 0) {
                    w.held = true;
                    break;
                }
                if (finished) {
                    ADD_FAILURE() << "workstation " << i << " finished without reaching " << point.toStdString();
                    break;
                }
            } else if (finished || waitsForLock(w, from)) {
                break;
            }
        }
    }
    // All are released before any is waited for, since one may need a lock that a later one still
    // holds.
    for (Station& w : ws) {
        if (w.held)
            w.process->write("resume\n");
        else if (!w.started)
            w.process->write("go\n");
    }
    std::vector<WorkstationAnswer> answers;
    for (Station& w : ws) {
        if (w.process->state() != QProcess::NotRunning) {
            EXPECT_TRUE(w.process->waitForFinished(180000));
        }
        // Collects what was printed after the last step, the result line included.
        w.read(0);
        EXPECT_EQ(w.process->exitCode(), 0) << w.process->readAllStandardError().toStdString();
        WorkstationAnswer a;
        for (const QString& line : w.lines) {
            if (line.startsWith(QLatin1String("result "))) {
                // "result saved 3 1 -" gives kind "saved", 3 documents and 1 passed over; missing
                // fields give an empty text or 0.
                const QStringList f = line.split(QLatin1Char(' '));
                a.kind = f.value(1);
                a.documents = f.value(2).toInt();
                a.passedOver = f.value(3).toInt();
            } else if (line.startsWith(QLatin1String("message "))) {
                a.messages << line.mid(8);
            }
        }
        answers.push_back(a);
    }
    return answers;
}

}  // namespace testsupport
