#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {

enum class Backend { SQLite, PostgreSQL };

// What cannot be written once for both backends: the schema's type words, temporary tables, literals of
// dates, and the statement splitting of schema scripts.
class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}
    Backend backend() const { return m_backend; }
    QString name() const { return m_backend == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }

    // Expands the schema type words (VARCHAR(n), MEMO, MONEY, FLOAT, BIT, DATETIME, NOW, AUTOID, IMAGE).
    QString expandTypes(const QString& ddl) const;

    // Splits a schema script into statements (each ends with ';' at the end of a line), drops comment lines
    // and the statements marked "-- only: <other backend>", and expands the type words.
    QStringList scriptStatements(const QString& script) const;

    // Names of the columns a script declares with the type word BIT (flags shown as check boxes).
    static QStringList bitColumns(const QString& script);

    // The statement as this backend must be given it. SQLite reads isnull, left and right as key words, so
    // calls of those functions go to the same functions under other names (ifnull, erp_left, erp_right);
    // quoted texts, quoted names and comments are left as they are.
    QString adaptStatement(const QString& sql) const;

    // CREATE TEMP TABLE with the given column list, private to the session on both backends.
    QString createTempTable(const QString& name, const QString& columns) const;
    QString dropTempTable(const QString& name) const;
    // Appended to a table in FROM for a statement that reads most of the table: SQLite otherwise prefers an
    // index that hands the rows over in the order of a GROUP BY and then fetches each row by its key, several
    // times slower than reading the table in its own order; PostgreSQL chooses by its statistics.
    QString readWholeTable() const;
    // An ORDER BY key for a text column that sorts its rows as the column itself sorts them, without regard to
    // case. On PostgreSQL the column's case is folded once per row into plain text (lower of the text: the same
    // folding and the same collation as citext's comparison) instead of in every comparison of the sort; SQLite
    // sorts its NOCASE columns cheaply and gets the column as it is.
    QString foldedOrder(const QString& column) const;
    // A code of a table whose indexes keep its codes folded (the cost layers' product, document number and type,
    // batch and warehouse): on PostgreSQL folded to lower case as plain text once per row (foldedOrder's form:
    // equal, and in order, exactly as citext's comparison finds the codes), so that an insert or a search
    // compares plain texts; on SQLite the NOCASE column as it is. A statement that finds rows by such a code
    // compares foldedKey of the column with foldedKey of the value, so that the index serves it.
    QString foldedKey(const QString& expression) const;
    // "foldedKey(column) = foldedKey(?)".
    QString sameKey(const QString& column) const;
    // A condition finding the values of a text column that start with a prefix, without regard to case, with
    // likePrefixValue(prefix) bound to its one placeholder. SQLite answers the NOCASE column's LIKE from the
    // column's own index. On PostgreSQL a citext LIKE compares case-folded texts that no index of the column
    // serves (every row of the table is read); here the column folded to lower case as plain text is compared
    // with the folded pattern, the same rows, so that an index on that expression with text_pattern_ops reads
    // only the values under the prefix (the numbers of a document kind: see the schema's *_number_prefix).
    QString startsWith(const QString& column) const;

    // A text literal safe for any text: quotes doubled (standard strings on both backends, so a backslash
    // is an ordinary character) and only well-formed UTF-16 inside (see validText).
    static QString quote(const QString& text);
    // The text with every lone UTF-16 surrogate (half of a pair cut off, e.g. by a length limit) replaced
    // by U+FFFD. A lone high surrogate before a literal's closing quote would otherwise be paired with that
    // quote when the statement is converted to UTF-8 (SQLite does so), and the text after it would run as SQL.
    // A NUL is dropped: no text column stores it, and the statement's text would end at it.
    static QString validText(const QString& text);
    // A LIKE pattern that finds `text` literally anywhere, with the wildcards of the text escaped.
    static QString likeContains(const QString& text);
    // A LIKE pattern that finds the values starting with `text` taken literally.
    static QString likePrefix(const QString& text);
    // The same pattern as a value to bind: "like ?" + likeEscape() with likePrefixValue(text) bound.
    static QString likePrefixValue(const QString& text);
    // The pattern finding `text` anywhere as a value to bind, for "like ?" + likeEscape().
    static QString likeContainsValue(const QString& text);
    static QString likeEscape() { return QStringLiteral(" ESCAPE '!'"); }
    static QString dateLiteral(const QDate& d) { return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\''); }

    // The database's rounding of an amount, the same on both backends: `value` taken as the decimal of 15
    // significant digits that a numeric column stores for it, rounded half away from zero to `places` decimals.
    // So 15 x 0.015 (0.22499999999999998 as a double) gives 0.23, as round(Harga * Qty, 2) gives in a query;
    // SQLite's round is this function (installed on every SQLite connection), PostgreSQL's round of a numeric
    // does the same. The cost-layer engine rounds with it too, so the layers, the stock card and the rebuild
    // agree to the cent.
    static double decimalRound(double value, int places);

    // The PostgreSQL advisory-lock key of a lock name: a number every process computes alike from the name
    // (FNV-1a over its lower-case UTF-8).
    static qint64 lockKey(const QString& name);

    // Appended to a select inside a transaction to hold the rows it reads until the transaction ends:
    // " FOR UPDATE" on PostgreSQL; nothing on SQLite, whose write transactions (BEGIN IMMEDIATE) already hold
    // the database against every other writer.
    QString forUpdate() const { return m_backend == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString(); }
    // The same, holding only the rows of the table under that alias (a select with an outer join or a view
    // beside the documents it locks): " FOR UPDATE OF a".
    QString forUpdate(const QString& alias) const
    {
        return m_backend == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE OF ") + alias : QString();
    }

private:
    Backend m_backend;
};

}  // namespace db
