#pragma once

#include <QString>

namespace db {
class Connection;
}

// The role the SQL window takes for a typed statement on PostgreSQL (db::TypedQuery::kReaderRole): created by the
// set-up where its login may create roles, allowed to read the tables and views of the program's schema (those
// made later by the same login as well) and nothing more, and granted to the login so that its sessions may take
// it with SET ROLE. Where the login is a superuser, the two ways a session could set its role back from inside
// one statement (the function set_config and a DO block in PL/pgSQL) are taken from PUBLIC; the program uses
// neither. SQLite has no roles: nothing to do.
namespace queryreader {

// True when the role is there for the login afterwards; otherwise *why says what is missing, and the SQL window
// refuses to run until a set-up with a login that may create roles has made it.
bool ensure(db::Connection& cnn, QString* why);

}  // namespace queryreader
