/*
 * Detects a write that met no row by querying the same key, after the statement for an update and
 * before it for a delete.
 */
#include "masters/discounts/DiscountData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

QString DiscountData::rowGoneText()
{
    return QStringLiteral("Data ini sudah tidak ada lagi, mungkin sudah dihapus oleh user lain...!!!");
}

QDate DiscountData::today() { return oSystem->today(); }

bool DiscountData::rowExists(const Sql& exists)
{
    const auto rs = openNew(exists);
    return rs->isOpen() && !rs->Eof();
}

void DiscountData::recordRowGone()
{
    nErrNo = kRowGone;
    sErrMsg = rowGoneText();
}

void DiscountData::updateRow(const Sql& statement, const Sql& exists)
{
    execute(statement);
    if (nErrNo != 0)
        return;
    // The second test keeps the error of a failed look-up from being replaced by the message that
    // the row is gone.
    if (!rowExists(exists) && nErrNo == 0)
        recordRowGone();
}

void DiscountData::deleteRow(const Sql& statement, const Sql& exists)
{
    // Cleared first, so the test below sees no error older than this delete.
    nErrNo = 0;
    if (!rowExists(exists)) {
        if (nErrNo == 0)
            recordRowGone();
        return;
    }
    execute(statement);
}
