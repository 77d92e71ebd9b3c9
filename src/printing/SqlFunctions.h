#pragma once

namespace printing {

// Adds the SQL functions of the print queries to every SQLite connection opened from now on: fc_Terbilang
// (mdlTerbilang::NumberWords; NULL gives NULL). PostgreSQL has them from the schema. The program calls this
// at start-up before it connects, and so does the test support.
void registerSqlFunctions();

}  // namespace printing
