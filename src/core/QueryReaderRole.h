#pragma once

#include <QString>

namespace db {
class Connection;
}

// The role the SQL window takes for a typed statement on PostgreSQL (db::TypedQuery::kReaderRole): created by the
// set-up where its login may create roles, allowed to read the tables and views of the program's schema (those
// made later by the same role as well) but not the operators' password hashes, and nothing more. The sessions
// that may take it with SET ROLE are those of the login that made it and of the members of the database's
// runtime role (DatabaseRoles). Nothing is changed for PUBLIC: other users of the server keep what they had.
// SQLite has no roles: nothing to do.
namespace queryreader {

// Creates the role when it is missing and lets the current login take it. False with *why when the login may
// not create roles and the role is not there.
bool create(db::Connection& cnn, QString* why);
// Gives the role its reading rights on the schema; run by the owner of the schema's tables.
bool grantReading(db::Connection& cnn, QString* why);

// Both: true when the role is there for the login afterwards; otherwise *why says what is missing, and the SQL
// window refuses to run until a set-up with a login that may create roles has made it.
bool ensure(db::Connection& cnn, QString* why);

}  // namespace queryreader
