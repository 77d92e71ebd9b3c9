#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace schema {

// Brings a database up to the newest upgrade level (levels/level-NN.sql). Each level runs in its own
// transaction and records itself in Inv_ORV_Update (row 'ORV', MODULVER) only when every step worked; a
// failing level is rolled back whole and the run stops there, so no later level can pass over it. The newest
// level also makes every view of the area views files again in its present form.
// One workstation at a time: run() holds the database's session lock kLockName (db::SessionLock) from before
// it reads the stored level until its last level has ended, on every path. A second workstation that starts
// meanwhile waits for the lock, then reads the stored level again and finds nothing left to do.
class SchemaUpgrader {
public:
    explicit SchemaUpgrader(db::Connection& cnn) : m_cnn(cnn) {}

    static int latestLevel();
    // The level recorded in the database; creates the table and the row ('ORV', 0) when missing. -1 when the
    // level can neither be read nor created (lastError() says why).
    int storedLevel();
    // Runs every level above the stored one up to `upTo` (default: the newest). True when all of them worked;
    // otherwise failedLevel() names the level that failed (0 when the stored level could not be read) and
    // lastError() holds the database's message and the failing statement.
    bool run(int upTo = -1);
    // Runs one level's steps (without recording it); used by run().
    bool applyLevel(int level);

    QString lastError() const { return m_error; }
    int failedLevel() const { return m_failed; }
    QStringList appliedLevels() const { return m_applied; }
    // Called before each level runs (progress display).
    void setProgress(std::function<void(int level)> fn) { m_progress = std::move(fn); }
    // Called once when run() finds the lock held by another workstation and begins to wait for it.
    void setLockWait(std::function<void()> fn) { m_lockWait = std::move(fn); }
    // How long run() waits for the lock before it gives up (failedLevel() 0, lastError() says why).
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }

    // The name of the lock every upgrade run holds.
    static constexpr const char* kLockName = "schema-upgrade";

    // Re-creates every view of the area views files (after levels dropped or redefined some).
    bool recreateViews();

    // Whether a table has a column (names compared without regard to case).
    bool columnExists(const QString& table, const QString& column);

private:
    struct SavedView {
        QString name;
        QString create;
    };

    bool addColumn(const QString& args);
    bool widen(const QString& args);
    // Gives a column the declared type of its area file when it is declared otherwise (values kept).
    bool retype(const QString& args, QList<SavedView>* dependents);
    bool rightsModule(const QString& args);
    // Makes the view again (dropping the old one; PostgreSQL keeps the views that read it in `dependents`);
    // nothing when the name is a table by now.
    bool createView(const QString& name, const QString& sql, QList<SavedView>* dependents);
    // Drops the view when the name is one (PostgreSQL keeps the views that read it in `dependents`).
    bool dropView(const QString& name, QList<SavedView>* dependents);
    bool keepDependents(const QString& name, QList<SavedView>* dependents);
    bool isView(const QString& name);
    bool restoreViews(const QList<SavedView>& views);
    bool exec(const QString& sql);

    db::Connection& m_cnn;
    QString m_error;
    int m_failed = 0;
    QStringList m_applied;
    std::function<void(int)> m_progress;
    std::function<void()> m_lockWait;
    int m_lockTimeout = 15 * 60;
};

}  // namespace schema
