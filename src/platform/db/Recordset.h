#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;
struct pg_result;
class QSqlQuery;

namespace db {

class Connection;

// The kinds of value a record-set field holds. Every backend type maps to one of them.
enum class FieldType { Text, Number, Integer, Boolean, Date, DateTime, Bytes };

// A client-side record set: a query's rows are fetched at once and kept column by column (numbers and dates
// as plain arrays, texts in one character pool), so a list of 200,000 rows stays small. Sorting and filtering
// never move the stored rows; they build a view (an index of stored rows) over them. The current row, the
// bookmarks and the position refer to that view, as a grid bound to the set sees it.
//
// Positions: AbsolutePosition() is 1-based while on a row and 0 when at BOF or EOF.
// Bookmarks are the stored row ids; they survive sorting, filtering and the addition of rows.
class Recordset : public QObject {
    Q_OBJECT
public:
    using Bookmark = int;

    Recordset();
    ~Recordset() override;

    bool isOpen() const { return m_open; }
    void close();

    // Fields.
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int col) const;
    FieldType fieldType(int col) const;
    int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent
    void setFieldType(const QString& name, FieldType type);  // reinterprets a column (e.g. integer -> boolean)
    void retypeColumn(int col, FieldType type);

    // Navigation over the current view (sorted and filtered).
    int RecordCount() const { return int(m_view.size()); }
    bool Bof() const { return m_pos < 0 || m_view.empty(); }
    bool Eof() const { return m_pos >= int(m_view.size()) || m_view.empty(); }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;  // -1 when not on a row
    bool setBookmark(Bookmark b);

    // Values of the current row; a null or unknown field gives an invalid QVariant.
    QVariant value(int col) const;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;    // null gives ""; dates as yyyy-MM-dd [hh:mm:ss]
    double number(const QString& name) const;   // null or text that is no number gives 0
    bool isNull(const QString& name) const;

    // Values by view row (0-based), for grid models.
    QVariant valueAt(int viewRow, int col) const;
    bool isNullAt(int viewRow, int col) const;
    Bookmark bookmarkAt(int viewRow) const;
    int viewRowOf(Bookmark b) const;  // -1 when the row is outside the view

    // Client-side order: "field [ASC|DESC], ..."; empty text gives back the fetched order. Text compares
    // without regard to case; nulls sort first. Returns false (order unchanged) for an unknown field.
    bool setSort(const QString& sort);
    QString Sort() const { return m_sort; }

    // Client-side filter and search. Criteria: comparisons "field op value" joined by AND / OR, op one of
    // = <> < <= > >= like; values are quoted texts ('it''s'), numbers, true/false, or dates as quoted
    // texts. like takes % and _ wildcards (also * and ?); like '...' ESCAPE 'c' makes the character after c
    // literal. Text compares without regard to case.
    bool setFilter(const QString& criteria);  // "" removes the filter; false and unchanged on a bad text
    QString Filter() const { return m_filter; }
    // Searches forward (or backward) from the current row (after skipping `skip` rows) for the first row
    // meeting the criterion; moves there and returns true, or leaves the set at EOF (BOF backward).
    bool Find(const QString& criterion, int skip = 0, bool forward = true);
    // Moves to the row of the view that meets the criterion and holds the smallest value of column `col`
    // (ordered as setSort orders; the first in view order among equal values), whatever the current order,
    // in one pass over the rows. False, at EOF, when no row meets it (or the text is no criterion).
    bool FindSmallest(const QString& criterion, int col);

    // Editing of the client-side rows (not written to the database).
    void AddNew();                                  // appends an empty row and makes it current
    bool setValue(int col, const QVariant& value);  // on the current row
    bool setValue(const QString& name, const QVariant& value);
    void Delete();                                  // removes the current row from the view

    // Runs the original statement again (with its parameters), or the refill set for it, and keeps sort and
    // filter; the position returns to the first row.
    bool Requery();
    // A set that the program completes after its statement (setRefill) is read again by `refill`, which
    // fills the set as the first reading did; the next reset forgets it. False from refill fails Requery.
    void setRefill(std::function<bool(Recordset&)> refill) { m_refill = std::move(refill); }
    QString source() const { return m_sql; }
    QString lastError() const { return m_error; }

    // Building, used by Connection (and by tests that need a record set without a database).
    void reset(Connection* cnn, const QString& sql, const QVariantList& params = {});
    // A column whose type is not known (an expression) takes the type of its first non-null value.
    int addColumn(const QString& name, FieldType type, bool typeKnown = true);
    void appendRow(const QVariantList& values);  // values converted to the column types
    void finishLoad();                           // opens the set at its first row
    // A column the program adds to a set just read (neither sorted, filtered nor changed): `value(row)` gives
    // the value of each row in the order read, stored as a fetched value is (a column whose type is not known
    // takes the type of its first non-null value). -1, and nothing added, on a set in another state.
    int appendColumn(const QString& name, FieldType type, bool typeKnown, const std::function<QVariant(int row)>& value);
    // The text of a text column's value without a copy; an empty view for a null and in a column of another type.
    QStringView textAt(int viewRow, int col) const;

signals:
    void rowsReset();               // the view changed as a whole (load, sort, filter, requery)
    void currentChanged(int viewRow);
    void rowChanged(int viewRow);   // a value of that row changed
    void rowInserted(int viewRow);
    void rowRemoved(int viewRow);

private:
    friend class Connection;
    friend class TypedQuery;  // keeps the rows of a connection it has closed
    struct Column;
    struct Node;
    // Appends the row a SQLite statement stands on, reading the values from the statement itself: what
    // appendRow does with the values the Qt driver would make of them, without making them.
    void appendSqliteRow(sqlite3_stmt* stmt);
    // Appends the row of a PostgreSQL result in single-row mode (the row `query` stands on), reading the values'
    // text from the result itself; a value of a form not read here is taken from the driver, so the set stores
    // what appendRow would store of the driver's values.
    void appendPgRow(const pg_result* result, QSqlQuery& query);
    int storedRows() const;
    QVariant stored(int row, int col) const;
    bool storedNull(int row, int col) const;
    void store(int row, int col, const QVariant& v);
    void rebuildView();
    void moveTo(int pos);
    int compareStored(int a, int b, int col) const;
    std::unique_ptr<Node> parseCriteria(const QString& text, QString* error) const;
    bool matches(const Node& node, int row) const;

    std::vector<std::unique_ptr<Column>> m_columns;
    std::vector<int> m_view;  // stored row ids in view order
    std::vector<uint8_t> m_deleted;
    int m_rows = 0;
    int m_pos = -1;
    bool m_open = false;
    QString m_sort;
    QString m_filter;
    std::unique_ptr<Node> m_filterNode;
    Connection* m_cnn = nullptr;
    QString m_sql;
    QVariantList m_params;
    QString m_error;
    std::function<bool(Recordset&)> m_refill;
};

// The day a field's value stands for: a date, the day of a date-time, or the day a "yyyy-MM-dd..." text begins
// with (SQLite hands dates over as text); an invalid date for NULL or anything else.
QDate dateOf(const QVariant& v);

}  // namespace db
