#pragma once

#include <functional>

namespace db {

class Connection;

// Test hook: called with the connection just before each statement it sends, counted as its fault hook counts
// them (Connection::failStatement), before the fault hook fails one. A test ends the session there (the server
// terminates it, or the connection is closed under the work) and the statement then meets the driver's own
// failure. Empty: nothing is called.
using StatementHook = std::function<void(Connection&)>;
void setStatementHook(StatementHook hook);

}  // namespace db
