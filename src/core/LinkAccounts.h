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

}  // namespace LinkAccounts
