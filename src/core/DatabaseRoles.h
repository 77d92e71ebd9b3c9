#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// The two roles of a shared (PostgreSQL) database, made by the set-up:
// - the owner role ("<database>_owner", no login) owns the schema's tables, views and functions; the set-up and
//   the upgrade act as it (SET ROLE), and the login that ran the set-up may take it;
// - the runtime role ("<database>_app", no login) may read and write the rows of the program's tables and
//   nothing more: it can drop, alter or truncate nothing. Every workstation's settings name it (ROLE of
//   [SYSTEM]); the program's connection takes it as it logs in, so the workstation's own login needs only to be
//   a member (GRANT <database>_app TO <login>). The SQL window's reading role is granted to it.
// Roles are the server's, shared by all its databases: the database's name keeps the roles of one database
// apart from another's. Everything else the set-up grants or revokes stays inside the database and touches no
// right of PUBLIC.
//
// The posting access code's secret lives here too: a random key in a table of the owner's that neither the
// runtime role nor the reading role may read, a function only the owner may run that gives the day's code (for
// erp-setup --posting-code), and one the runtime role may run that answers only whether a code is the day's.
// SQLite has no roles: every function here does nothing there and answers true.
namespace dbroles {

struct Names {
    QString owner;
    QString runtime;
    bool isEmpty() const { return owner.isEmpty(); }
};

// The roles' names for a database: its name in lower case (cut to leave room), "_owner" and "_app".
Names namesFor(const QString& database);
// The roles of the connected database into *names when the set-up made them (its tables' owner is a role of
// this naming and the runtime role is there); empty otherwise (a database set up before the roles, or by a login
// that may not create roles, whose login owns its tables). False with *why when the server's catalogue cannot be
// read: that is not a database without roles.
bool namesOf(db::Connection& cnn, Names* names, QString* why);

// A new database: makes the two roles (and the reading role) when missing, lets the login take them, gives the
// owner role the right to create in the schema, and makes the connection act as the owner, so that everything
// the set-up creates afterwards is the owner's. False with *why when the login may not create roles; nothing
// is changed then and the set-up goes on as the login.
bool prepareNew(db::Connection& cnn, QString* why);
// A database set up before: the connection acts as the owner role of its tables when that is not the login
// (SET ROLE). False with *why when the login may not.
bool actAsOwner(db::Connection& cnn, QString* why);
// After the set-up or an upgrade, acting as the owner: the runtime role's rights on every table and sequence
// of the schema (and on those the owner makes later), the reading role's, and the posting secret (a new random
// key when the database has none, and the two functions). Nothing to do without the roles.
bool grantAll(db::Connection& cnn, QString* why);

// The posting access code of `day`, asked of the database as its owner; empty with *why when the database
// gives none (no secret there, or the login may not act as the owner).
QString postingCodeFor(db::Connection& cnn, const QDate& day, QString* why);
// Whether `code` is the day's, asked of the database: the only answer the runtime role gets. A failed question
// answers false with *failed set (when given), so that it is not taken for a wrong code.
bool postingCodeAccepted(db::Connection& cnn, const QString& code, const QDate& day, bool* failed = nullptr);

}  // namespace dbroles
