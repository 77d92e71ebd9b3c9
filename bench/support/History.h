#pragma once

// Two years of a shop behind a benchmark's own documents: posted documents of the kinds a program names, 500 a
// day of 5 lines (365,000 documents and 1,825,000 lines of each kind at two years), dated over the 730 days
// that end on a day before the program's own, so that what the program times (a posting, an export, a close)
// is timed against a company of that size. The rows are made by the server from a series of numbers, one
// statement a table (a quarter of a million numbers at a time), with the filled tables' plain indexes dropped
// first and made again from the rows afterwards; a million rows a minute or more, where a program's own inserts
// take ten. What a program measures with and without them is compared by `Growth`.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace bench {

// Two years of a shop of 500 documents a day.
constexpr int kTwoYearsDocuments = 365000;
constexpr int kHistoryLines = 5;

struct History {
    int documents = 0;  // of each kind named below; 0 fills nothing
    QDate last;         // the day of the newest; the oldest is 729 days before it
    // The products the lines name, line k product `productFirst` + (k mod `products`) x `productStep`: prefix and
    // number, zero-padded to `width` digits (0: not padded).
    QString productPrefix = QStringLiteral("S");
    int productWidth = 5;
    int products = 2000;
    int productFirst = 0;
    int productStep = 1;
    QString warehouse = QStringLiteral("W1");
    // The partners of document n: n mod `partners`, written as the products are.
    QString partnerPrefix = QStringLiteral("C");
    int partnerWidth = 4;
    int partners = 500;

    bool receipts = false;     // posted goods receipts ("HPB" numbers)
    bool layers = false;       // one cost layer for each receipt line, carried from a closed month and used up
    bool sales = false;        // posted sales ("HSJ"), each line with its part row, drawing on receipt n's layer
    bool receivables = false;  // posted receivable invoices ("HAR"), line k billing sale k; each settled by a validation
                               // and its tax invoice exported
    bool payables = false;     // posted payable invoices ("HAP"), line k billing receipt k; each settled by a posted
                               // validation (SettledWhole 1, as the validation's posting leaves it)
    bool adjustments = false;  // posted stock adjustments ("HAD"), each line giving out one unit
    bool salesOrders = false;  // sales orders ("HSO"), closed
    bool taxInvoices = false;  // output tax invoices ("HTX") of the receivable invoices, each naming its sales
    bool journals = false;     // a journal of 2 lines for every document filled

    // Document n's number of the kind whose numbers start with `prefix`.
    static QString number(const char* prefix, qint64 n);
};

// Fills `h` into the company of `cnn` (the logged-in company and location) in one transaction, prints what it
// fills and how long it took on stderr, and leaves the planner's statistics as plansAsInUse does (also when `h`
// fills nothing, so that both sizes of a program are planned alike).
void fillHistory(db::Connection& cnn, const History& h);

// The planner's statistics as the program keeps them: gathered on PostgreSQL (VACUUM (ANALYZE): the tables vacuumed
// as the server's own vacuum keeps a shop's, so that it does not run during the timed work; the program gathers them
// itself, db::PlannerStatistics), none on SQLite, where the program never gathers any (a benchmark's own ANALYZE
// there made plans the program never meets: with statistics SQLite judges an index by a column that is empty in
// most rows, a receipt line's batch document, as finding most of the table, and reads every header instead).
void plansAsInUse(db::Connection& cnn);

}  // namespace bench
