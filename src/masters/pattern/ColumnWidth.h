#pragma once

#include <QString>

namespace db {
class Connection;
}

// How many characters a text column holds, so that an entry box takes no more than its column does.
//
// The width is the one the column is declared with: on SQLite the declared type the catalog keeps
// (VARCHAR(n)); on PostgreSQL the catalog's character_maximum_length, and for a citext column (the schema's
// VARCHAR(n) there, which has no width of its own) the width the schema files declare. A long text (MEMO),
// a column the catalog does not know and a connection that cannot be asked fall back to the schema files'
// declaration; 0 means no limit. Answers are kept per database for the life of the process.
int textColumnWidth(db::Connection* cnn, const QString& table, const QString& column);

// The width the schema files declare for a text column: n for VARCHAR(n), 0 for MEMO, an unknown column or
// any other type.
int declaredTextWidth(const QString& table, const QString& column);

// The most characters a list's search can find in a column, where the list knows the column only by its field
// or by the expression its search tests ("b.Cust_Name"): the widest VARCHAR(n) the schema files declare for a
// column of that name in any table; 0 when none does (a long text, a computed column, an unknown name).
int searchedColumnWidth(const QString& fieldOrExpression);
