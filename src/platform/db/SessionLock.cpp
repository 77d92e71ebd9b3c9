/*
 * Takes a named lock by polling and gives it back: acquire() repeats the non-blocking tryOnce()
 * until it succeeds, fails or runs out of time. On PostgreSQL the attempts go through the caller's
 * own connection; on SQLite they share one extra handle, opened by the first attempt. That handle
 * outlives a busy attempt, so acquire() also calls release() when it gives up.
 */
#include "platform/db/SessionLock.h"

#include "platform/db/Connection.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace db {

namespace {

// Keeps the Qt connection names distinct, even for two objects with the same lock name:
// addDatabase replaces a connection whose name is already in use.
QAtomicInt g_lockHandles;

constexpr int kPollMs = 100;

}  // namespace

SessionLock::SessionLock(Connection& cnn, const QString& name) : m_cnn(cnn), m_name(name) {}

SessionLock::~SessionLock() { release(); }

QString SessionLock::busyText(const QString& name)
{
    return QStringLiteral("Another workstation holds the lock \"%1\" of the database; try again later.").arg(name);
}

int SessionLock::tryOnce()
{
    if (m_cnn.backend() == Backend::PostgreSQL) {
        const QVariant got = m_cnn.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {Dialect::lockKey(m_name)});
        if (!got.isValid()) {
            m_error = m_cnn.errorText();
            return -1;
        }
        return got.toBool() ? 1 : 0;
    }
    const QString file = m_cnn.settings().database;
    if (file.isEmpty() || file == QLatin1String(":memory:") || file.startsWith(QLatin1String("file::memory:")))
        return 1;
    if (m_handle.isEmpty()) {
        m_handle = QStringLiteral("erp-lock-%1").arg(g_lockHandles.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_handle);
        db.setDatabaseName(file + QLatin1Char('-') + m_name + QStringLiteral(".lock"));
        // No busy wait inside SQLite: the wait is ours, in steps, so that it can be told and bounded.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            m_error = db.lastError().text();
            return -1;
        }
    }
    // The transaction belongs to the handle, not to this query object, so the lock stays after the
    // return until release() rolls back.
    QSqlQuery q(QSqlDatabase::database(m_handle, false));
    if (q.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return 1;
    const QSqlError e = q.lastError();
    const int code = e.nativeErrorCode().toInt();
    // The low byte of an extended SQLite code is its primary code: 261 & 0xff gives 5, which
    // counts as busy.
    if ((code & 0xff) == 5 /* SQLITE_BUSY */ || (code & 0xff) == 6 /* SQLITE_LOCKED */)
        return 0;
    m_error = e.text();
    return -1;
}

bool SessionLock::acquire(int waitSeconds, const std::function<void()>& onWait)
{
    // PostgreSQL stacks repeated advisory locks of a session, and release() unlocks once, so a
    // held lock is not taken again.
    if (m_held)
        return true;
    m_error.clear();
    QDeadlineTimer deadline(qint64(waitSeconds) * 1000);
    bool told = false;
    for (;;) {
        const int got = tryOnce();
        if (got > 0) {
            m_held = true;
            return true;
        }
        if (got < 0) {
            release();
            return false;
        }
        // Tested after the attempt, so a wait of 0 seconds still tries once.
        if (deadline.hasExpired()) {
            m_error = busyText(m_name);
            release();
            return false;
        }
        if (!told && onWait) {
            told = true;
            onWait();
        }
        QThread::msleep(kPollMs);
    }
}

void SessionLock::release()
{
    if (m_held && m_cnn.backend() == Backend::PostgreSQL && m_cnn.isOpen()) {
        // Asked a second time when the first answer did not arrive: a lock left behind would keep every
        // other workstation waiting for as long as this session lives.
        const QString unlock = QStringLiteral("SELECT pg_advisory_unlock(?)");
        if (!m_cnn.execute(unlock, {Dialect::lockKey(m_name)}))
            m_cnn.execute(unlock, {Dialect::lockKey(m_name)});
    }
    m_held = false;
    if (!m_handle.isEmpty()) {
        {
            // The inner scope destroys this copy before removeDatabase, which needs the connection
            // to be no longer in use.
            QSqlDatabase db = QSqlDatabase::database(m_handle, false);
            if (db.isOpen()) {
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_handle);
        m_handle.clear();
    }
}

}  // namespace db
