#pragma once

#include "masters/pattern/MasterData.h"

#include <QDate>

// What the data classes of the discount masters share beside the pattern: an update or delete addressed by
// the row's key that finds no row (another workstation deleted it meanwhile) is told as an error of its own,
// so the entry window that asked stays open and the list does not act as if it had written.
class DiscountData : public MasterData {
public:
    using MasterData::MasterData;

    // The error number and text recorded in the shared error state when the addressed row is gone.
    static constexpr int kRowGone = 50404;
    static QString rowGoneText();

protected:
    // The workstation's date without time of day, as the customer discounts, product lists, general
    // discounts and promotions record their last change.
    static QDate today();
    // True when `exists` (a query over the key) returns a row; a failing query leaves its error recorded.
    static bool rowExists(const Sql& exists);
    // An update by key: runs it, then, when it did not fail, makes sure the row is there.
    static void updateRow(const Sql& statement, const Sql& exists);
    // A delete by key: refuses a row that is no longer there, else runs the statement.
    static void deleteRow(const Sql& statement, const Sql& exists);
    static void recordRowGone();
};
