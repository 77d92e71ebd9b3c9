#pragma once

#include "BackendDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace testsupport {

// One workstation's answer: its line "result <kind> <documents> <passed over> -" and the messages it showed.
struct WorkstationAnswer {
    QString kind;
    int documents = 0;
    int passedOver = 0;
    QStringList messages;
};

// The test workstation's first argument for the database: the SQLite file, or a libpq connection string.
QString workstationDatabase(const db::ConnectionSettings& settings);

// Starts one workstation process (`program`, the test workstation) per work against `database` and drives them
// in the order `script` forces, so that every case runs the interleaving it is about instead of hoping for it.
// `observer` is the test's own connection to the same database (it sees a PostgreSQL workstation wait). The
// script's steps, in order:
//   "i@point"  workstation i starts and is held the first time it reaches that pause point of its work
//              (db::Connection::pause); a work that ends without reaching it fails the case;
//   "i"        workstation i starts, or goes on from where it is held, and runs until it has finished or
//              waits for a lock another workstation holds (PostgreSQL: the server shows the wait; SQLite: the
//              workstation says so).
// Workstations the script leaves held or not started go on at its end; then their answers are gathered in
// the order of the works.
std::vector<WorkstationAnswer> runWorkstations(const QString& program, BackendDatabase& database, db::Connection& observer,
                                               const QList<QStringList>& works, const QString& script);

}  // namespace testsupport
