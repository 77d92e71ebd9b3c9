#pragma once

#include "core/clsSystem.h"

#include <QList>
#include <QString>

// Journals are keyed by company, location and number alone (v_GLNOTA), and every posted goods document,
// invoice, note, stock document and payable validation writes its journal under its own number. Two such
// documents of one number at a location can therefore never both be posted: the second posting meets the
// first journal's key. A new number of one of them (a save, a number swap) must be free in all of them and
// among the journals already written.
namespace ledger {

// Where a number of a document that writes a journal under it must be free, for the login company and
// location: each kind of document that journals under its own number (table, number column, kind) and the
// journal headers themselves.
QList<clsSystem::NumberTable> journalNumberHolders();

// "No Faktur <number> sudah ada...!!!": a number in use, in the words the saves and the number swap share.
QString numberInUseText(const QString& number);

}  // namespace ledger
