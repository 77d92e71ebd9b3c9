#pragma once

namespace db {

class Connection;

// Whether the server of `cnn` answers a new connection now, asked on a connection of its own so that the session
// and the transaction of `cnn` stay as they are: how a failure that ended the session inside a transaction tells a
// server that stopped (away: trying again helps only once it is back) from a session cut while the server stays up.
// An embedded database (SQLite) always answers.
bool serverAnswers(const Connection& cnn);

}  // namespace db
