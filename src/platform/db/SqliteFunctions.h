#pragma once

struct sqlite3;

namespace db {

// Registers on a SQLite connection the functions the queries share with PostgreSQL: isnull, getdate, year,
// month, day, todate, dateadd, datediff, left, right, len, xround. Dates are ISO texts; a date without a time
// stays without a time through dateadd. SQLite's parser takes isnull, left and right as key words: the
// dialect sends those calls to ifnull, erp_left and erp_right (Dialect::adaptStatement).
bool installSqliteFunctions(sqlite3* handle);

}  // namespace db
