#pragma once

// Filling a benchmark company at the size of years of trading: the rows are made by the server from a series of
// numbers, one statement a table (a million rows a minute where inserting a row at a time takes ten), with
// the filled tables' plain indexes dropped first and made again from the rows afterwards.
//
//     bench::SeriesFill f(cnn, today);
//     f.withoutIndexes({"Inv_Order_Penjualan", ...}, [&] {
//         f.insert("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, ...)",
//                  "?, ?, " + SeriesFill::number("OJ", "n") + ", ...", orders);
//     });
//
// In `insert`, the SELECT list names the series' number as `n` (0 .. count - 1) and the login company and
// location as the first two parameters (`?, ?`), bound to sPTID and sLOID. The texts built here are the same on
// both backends but for a date's arithmetic and the larger of two numbers.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace bench {

class SeriesFill {
public:
    SeriesFill(db::Connection& cnn, QDate today = QDate::currentDate());

    // INSERT `head` SELECT `select` over n = 0 .. count - 1 (`where`, if given, filtering them), a quarter of a
    // million numbers a statement.
    void insert(const QString& head, const QString& select, qint64 count, const QString& where = QString()) const;

    // Drops the plain indexes of `tables` (those no key or unique constraint stands on), runs `fill`, makes the
    // indexes again and commits, all in one transaction; then gathers the planner's statistics on PostgreSQL
    // (ANALYZE), as autovacuum does there, while SQLite plans without them, as the program's own databases do.
    void withoutIndexes(const QStringList& tables, const std::function<void()>& fill);

    // `prefix` followed by the number `n` (an expression) in `width` digits with leading zeros.
    static QString number(const char* prefix, const QString& n, int width = 8);
    // The date `days` (an expression) days before today.
    QString daysBefore(const QString& days) const;
    // The larger of two numbers.
    QString greater(const QString& a, const QString& b) const;
    bool postgres() const { return m_pg; }

private:
    db::Connection& m_cnn;
    QDate m_today;
    bool m_pg;
};

// The indexes of `tables` that no key or unique constraint stands on: their names and the statements that make
// them.
std::vector<std::pair<QString, QString>> plainIndexes(db::Connection& cnn, const QStringList& tables);

// Drops the plain indexes of `tables`, runs `fill`, makes the indexes again from the rows and commits, all in one
// transaction: the same indexes in a fraction of the time an index entry a row takes. The planner's statistics
// are left to the caller.
void fillWithoutIndexes(db::Connection& cnn, const QStringList& tables, const std::function<void()>& fill);

// A benchmark's figure at two sizes: the fastest runs compared, "x1.23" (or "-" when the smaller is 0).
QString growth(double smaller, double larger);

}  // namespace bench
