#pragma once

#include <QString>

namespace db {
class Connection;
}

// The reading role of the SQL window (one per database, DatabaseRoles): allowed to read the tables and views of
// the program's schema (those made later by the same owner as well) but not the operators' password hashes nor
// the posting secret, and nothing more. SQLite has no roles: nothing to do.
namespace queryreader {

// Gives `role` its reading rights on the schema; run by the owner of the schema's tables.
bool grantReading(db::Connection& cnn, const QString& role, QString* why);

}  // namespace queryreader
