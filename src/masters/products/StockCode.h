#pragma once

#include <QString>

// The code of a new product: a prefix made of the category and the brand, then a five-digit counter one above
// the highest code with that prefix among every product (active or not, of any company).
//
//   prefix   the category repeated to 4 characters and the brand repeated to 3, then "-": category AB and
//            brand X give "ABABXXX-", ABCDE and XYZW give "ABCDXYZ-"
//   counter  1 when no code has the prefix or the highest one (in text order) is shorter than 5 characters;
//            else the number its last 5 characters begin with (0 when they do not begin with a digit) plus 1
//
// The prefix is matched literally ('%', '_' and the escape character in an id count as themselves). A counter
// past 99999 no longer fits the five digits: the code is then refused, never wrapped or widened.
class StockCode {
public:
    struct Result {
        QString code;         // prefix + counter; empty when refused or when the lookup failed
        int counter = 0;
        bool overflow = false;  // the prefix has used up its five digits
        bool failed = false;    // the lookup failed; the error is in the shared error state
    };

    static constexpr int kDigits = 5;
    static constexpr int kLastCounter = 99999;

    static QString prefix(const QString& category, const QString& brand);
    // The counter that follows the given highest code (empty when there is none).
    static int counterAfter(const QString& highest);
    // Looks up the highest code with the prefix and gives the next one.
    static Result next(const QString& category, const QString& brand);
    // The alert shown when the prefix has no counter left.
    static QString overflowMessage(const QString& prefix);
};
