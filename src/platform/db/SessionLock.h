#pragma once

#include <QString>

#include <functional>

namespace db {

class Connection;

// A named lock of the whole database that one connection holds across any number of its own transactions,
// until release() or the end of the object: work that commits step by step (the schema upgrade, one
// transaction per level) and must still run on one workstation at a time.
// - PostgreSQL: a session-level advisory lock (pg_try_advisory_lock on the key Dialect::lockKey gives the
//   name), released by release(), by the destructor, or by the server when the session ends.
// - SQLite: an exclusive transaction held by a second handle on a file beside the database (the database's
//   name + "-" + the lock's name + ".lock"). The database itself stays free for the connection's own
//   transactions; the operating system drops the lock when the process ends. A database without a file
//   (":memory:") has a single connection and needs no lock.
// Nothing of this is a statement of the connection's transaction: a rollback does not release the lock.
class SessionLock {
public:
    SessionLock(Connection& cnn, const QString& name);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock, waiting up to `waitSeconds` while another session holds it; `onWait` is called once,
    // when the wait begins. False when the lock could not be taken in time or the database refused
    // (errorText() says which).
    bool acquire(int waitSeconds, const std::function<void()>& onWait = {});
    void release();
    bool held() const { return m_held; }
    QString errorText() const { return m_error; }

    // The text errorText() holds when another session kept the lock for the whole wait.
    static QString busyText(const QString& name);

private:
    // One attempt without waiting: 1 taken, 0 held by another session, -1 failed.
    int tryOnce();

    Connection& m_cnn;
    QString m_name;
    QString m_handle;  // SQLite: the name of the second handle while it is open
    bool m_held = false;
    QString m_error;
};

}  // namespace db
