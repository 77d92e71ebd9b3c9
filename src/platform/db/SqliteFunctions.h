#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;

namespace db {

// Registers on a SQLite connection the functions the queries share with PostgreSQL: isnull, getdate, year,
// month, day, todate, dateadd, datediff, left, right, len, xround. Dates are ISO texts; a date without a time
// stays without a time through dateadd. SQLite's parser takes isnull, left and right as key words: the
// dialect sends those calls to ifnull, erp_left and erp_right (Dialect::adaptStatement).
// Also registers every extra function added with registerSqliteFunction.
bool installSqliteFunctions(sqlite3* handle);

// A scalar function that a library above the platform adds to SQLite (the platform cannot call into it). Its
// arguments arrive as QVariants (NULL invalid, integers qint64, reals double, texts QString, blobs QByteArray);
// an invalid or null result is SQL NULL, a number stays a number, anything else goes back as text.
using SqliteScalar = std::function<QVariant(const QVariantList& args)>;

// Adds an extra function of `argCount` arguments, installed on every SQLite connection opened from now on.
// Call it at start-up, before the first connection opens; a connection already open does not get it. Adding
// a name again (without regard to case) replaces the function, also on the connections that have it. The function must give the same result for the same arguments (it is registered as deterministic).
void registerSqliteFunction(const QString& name, int argCount, SqliteScalar fn);

}  // namespace db
