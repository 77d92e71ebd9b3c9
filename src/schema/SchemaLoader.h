#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Dialect;
}

namespace schema {

// The areas in load order. Each has `<area>.sql` (tables) and may have `<area>_views.sql`; all table files
// run before all views files.
QStringList areaOrder();

// Text of a schema resource (":/schema/<name>"), empty when absent.
QString resourceText(const QString& name);

// The schema files of a new database in the order they run: every table file, then every views file.
QStringList newDatabaseScripts();

// Column names the schema declares as flags (BIT): query results show them as booleans.
QStringList booleanColumns();

// One schema script: a name for the error text and the script itself.
struct Script {
    QString name;
    QString text;
};

// Runs the scripts in order, in one transaction, each statement as the backend needs it (type words
// expanded, statements of the other backend left out). On failure everything is rolled back and *error
// holds the script's name, the database's message and the failing statement.
bool runScripts(db::Connection& cnn, const QList<Script>& scripts, QString* error);

// The compatibility functions the schema's SQL relies on (PostgreSQL; SQLite registers them in the program
// when a connection opens, so there is nothing to run there).
QList<Script> compatibilityScripts(const db::Dialect& dialect);

// The CREATE TABLE statement of one table as its area file writes it (type words not yet expanded), empty
// when no area file defines the table.
QString tableDefinition(const QString& table);

// Creates the whole schema on an empty database and brings it to the newest upgrade level.
// On failure returns false with the failing statement and the database's message in *error.
bool createDatabase(db::Connection& cnn, QString* error);

// True when the database already holds the schema (the version table exists).
bool hasSchema(db::Connection& cnn);

}  // namespace schema
