#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace schema {

// The areas in load order. Each has `<area>.sql` (tables) and may have `<area>_views.sql`; all table files
// run before all views files.
QStringList areaOrder();

// Text of a schema resource (":/schema/<name>"), empty when absent.
QString resourceText(const QString& name);

// The full script of a new database for the connection's backend: the compatibility functions (PostgreSQL),
// every table file, then every views file.
QStringList newDatabaseScripts();

// Column names the schema declares as flags (BIT): query results show them as booleans.
QStringList booleanColumns();

// Creates the whole schema on an empty database and brings it to the newest upgrade level.
// On failure returns false with the failing statement and the database's message in *error.
bool createDatabase(db::Connection& cnn, QString* error);

// True when the database already holds the schema (the version table exists).
bool hasSchema(db::Connection& cnn);

}  // namespace schema
