#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The three roles of a shared (PostgreSQL) database, made by the set-up, each of this database alone:
// - the owner role ("<base>_owner", no login) owns the schema's tables, views and functions; the set-up and
//   the upgrade act as it (SET ROLE), and the login that ran the set-up may take it;
// - the runtime role ("<base>_app", no login) may do to each table what the program's statements do there
//   (runtimeRights) and nothing more: it can drop, alter or truncate nothing, and the login record and the
//   posting-code record take rows but never lose or change one. Every workstation's settings name it (ROLE of
//   [SYSTEM]); the program's connection takes it as it logs in, so the workstation's own login needs only to be
//   a member (GRANT <base>_app TO <login>) whose membership inherits: the database's connect right is the role's
//   (a login whose membership does not inherit needs that right of its own). It takes the next value of a sequence and sets none, and names in
//   the login record only the columns the program writes;
// - the reading role ("<base>_reader", no login) of the SQL window may read the tables but the password hashes
//   and the posting secret; the runtime role's members may take it. Inside this database it may not run
//   set_config, nor a function that runs a query text or reads the server's files (a superuser's set-up takes
//   them from PUBLIC there and gives back to the owner and runtime roles only what PUBLIC held in a database as
//   the server makes one: never the server's file, large-object import and export or dblink_connect_u).
// Only these three roles (and the login that set the database up) connect to the database: PUBLIC neither
// connects nor makes temporary tables there, nor creates anything in the schema. No function of the schema is
// PUBLIC's, nor one its owner makes later: the program's own are given to the runtime and reading roles by name.
// Roles are the server's, shared by all its databases: the base is the database's name when that is a plain
// lower-case name short enough, otherwise its name folded to such a name, cut, and followed by a digest of the
// exact name, so that "inv_3" and "INV_3" never share a role. Every role the set-up makes carries the name of its
// database (the role's comment), and a set-up meeting a role of its names that belongs to another database, or
// to none it knows, refuses in words instead of sharing it. Everything the set-up grants or revokes stays inside
// the database.
//
// The posting access code's secret lives here too: a random key in a table of the owner's that neither the
// runtime role nor the reading role may read, a function only the owner may run that gives the day's code (for
// erp-setup --posting-code), and one the runtime role may run that answers only whether a code is the day's (the
// server's today, or the day either side), writes every wrong answer into the posting-code record
// (Sys_Posting_Try; a question whose transaction is rolled back leaves no row there, but its pause all the
// same), and makes the database's next question wait a pause after each wrong one, so that a day
// holds a bounded number of guesses (see makePostingSecret).
// SQLite has no roles: every function here does nothing there and answers true.
namespace dbroles {

struct Names {
    QString owner{};
    QString runtime{};
    QString reader{};
    bool isEmpty() const { return owner.isEmpty(); }
};

// The roles' names for a database.
Names namesFor(const QString& database);
// The roles of the connected database into *names when the set-up made them (its tables' owner is a role of
// this naming and the runtime role is there); empty otherwise (a database set up before the roles, or by a login
// that may not create roles, whose login owns its tables). False with *why when the server's catalogue cannot be
// read: that is not a database without roles.
bool namesOf(db::Connection& cnn, Names* names, QString* why);

// What the runtime role may do on a table (lower-case name): the privileges, comma-separated, in the order
// SELECT, INSERT, UPDATE, DELETE; empty for none. Every table the program writes freely has all four.
QString runtimeRights(const QString& table);
// The columns the runtime role may name in an INSERT into a table (comma-separated), when not every one: the
// columns the program writes. Empty for a table it inserts into freely (or not at all).
QString runtimeInsertColumns(const QString& table);
// The schema's functions (names) the program's statements, its views and the SQL window run: given by name to
// the runtime and reading roles, while no function of the schema is PUBLIC's.
QStringList programFunctions();
// How long a wrong posting code keeps the database's next posting-code check waiting, in milliseconds.
int postingTryPauseMs();

// A new database: makes the three roles when missing, lets the login take them (since PostgreSQL 16 the login
// that creates a role grants itself the role with SET and INHERIT: creating it gives only ADMIN), gives the owner
// role the right to create in the schema by name (before 15 PUBLIC holds it in public, until grantAll takes it),
// and makes the connection act as the owner, so that everything the set-up creates afterwards is the owner's. False with *why when the login may not create roles (*refused false: the set-up may go
// on as the login), or when a role of the database's names belongs to another database or a step fails (*refused
// set then: the set-up must not go on as the login). *made (when given) names the roles this call created, which
// a set-up that fails afterwards drops again.
bool prepareNew(db::Connection& cnn, QString* why, bool* refused = nullptr, QStringList* made = nullptr);
// A database set up before the roles (its tables the login's): makes the three roles as prepareNew does and
// gives the owner role every table, view, sequence and function of the schema, then acts as the owner. False
// with *why when the login may not (nothing changed then), or when it fails half-way (said).
bool adopt(db::Connection& cnn, QString* why);
// A database set up before: the connection acts as the owner role of its tables when that is not the login
// (SET ROLE). False with *why when the login may not.
bool actAsOwner(db::Connection& cnn, QString* why);
// After the set-up or an upgrade, acting as the owner: the runtime role's rights on every table and sequence
// of the schema (and on those the owner makes later), the reading role's (made when missing), the functions
// taken from the reading role, and the posting secret (a new random key when the database has none, and the two
// functions). Nothing to do without the roles. *note (when given) says what a login that is no superuser left
// open. *done (when given) gets a line for each change of the roles' and PUBLIC's rights it made beyond the
// tables' and the posting secret's (what a superuser's upgrade mends after a set-up by another login).
bool grantAll(db::Connection& cnn, QString* why, QString* note = nullptr, QStringList* done = nullptr);

// The posting access code of `day`, asked of the database as its owner; empty with *why when the database
// gives none (no secret there, or the login may not act as the owner).
QString postingCodeFor(db::Connection& cnn, const QDate& day, QString* why);
// Whether `code` is the day's, asked of the database: the only answer the runtime role gets. A wrong answer is
// written into the posting-code record by the database itself. A failed question answers false with *failed set
// (when given), so that it is not taken for a wrong code; a question that found the check's turn held by another
// workstation for longer than it waits (a few seconds) answers false with *busy set (when given): nothing was
// asked, nothing recorded.
bool postingCodeAccepted(db::Connection& cnn, const QString& code, const QDate& day, bool* failed = nullptr, bool* busy = nullptr);

}  // namespace dbroles
