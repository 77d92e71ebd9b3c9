#pragma once

#include <QString>
#include <QStringList>

// The one way documents remove or rename their journals. A journal is identified by company, location and
// number (PTID, LOID, GLNOTA): these work on the login company and location (sPTID, sLOID) only, so the
// journal of the same number at another location of the company is never touched.
//
// Both run inside the caller's transaction on oCnn and begin, commit or roll back nothing. A failure, or a
// refusal, gives that transaction up and throws ledger::JournalError (JournalError.h): the caller rolls back.
namespace ledger {

// Removes the header and lines of `number`, and of `number` + ".COGS" when `withCogs` is set (the cost-of-sales
// journal of a delivery or sales return at a production location). A number without a journal removes
// nothing. Unposting, the roll-back of a cancellation (number + "C") and the remove mode of the payable
// validation journal use it.
void removeJournal(const QString& number, bool withCogs);
// The same for many numbers at once, in a few statements (an unposting run over a range).
void removeJournals(const QStringList& numbers, bool withCogs);

// Gives the journal of `oldNumber` the number `newNumber`: header and lines, and likewise its cost-of-sales
// journal (+ ".COGS") and its cancellation journal (+ "C", module INV_JUAL_C) where they exist. Refused, with
// nothing changed, when a journal (header or line) under any of the new numbers exists at this location, when
// the new number is empty or equal to the old one, or when a new number would not fit the journal number.
// A document without a journal renames nothing.
void renameJournal(const QString& oldNumber, const QString& newNumber);

}  // namespace ledger
