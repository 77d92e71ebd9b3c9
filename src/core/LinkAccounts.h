#pragma once

#include <QString>
#include <QStringList>

// The ledger link accounts: one account number per link key of SetNoACC, kept in aLinkAcc (Globals.h) at the
// key's position in keys(). Readers ask by key; an account that is not set up is an empty text.
namespace LinkAccounts {

// The twenty link keys, in the order in which the set-up load tests them.
const QStringList& keys();
// Position of a key in aLinkAcc (case-insensitive), -1 for a key that is not a link key.
int indexOf(const QString& key);
// The account of a key; empty when the key is not set up or is no link key.
QString account(const QString& key);
// Empties every entry (a new database connection, tests).
void clear();
// Reads SetNoACC again into the entries, as the login does (a row fills its key's entry; a key without a row
// keeps what it held), so that link accounts set or changed while the program runs count from the next
// window or posting run on, without a new login. Called where an operator's action begins that checks them:
// the menu gates and the posting and journal runs. False (and nothing changed) when the table cannot be read.
bool refresh();

}  // namespace LinkAccounts
