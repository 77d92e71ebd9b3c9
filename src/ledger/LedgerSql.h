#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace db {
class Recordset;
}

namespace ledger {

// One statement of the ledger library: text written by the program, every value bound. Runs on oCnn inside
// the caller's transaction; a failure gives that transaction up and throws JournalError with the database's
// text (the statement waits in sSQL for the error texts).
class LedgerSql {
public:
    LedgerSql() = default;
    explicit LedgerSql(const QString& text) : m_text(text) {}

    LedgerSql& operator<<(const QString& text)
    {
        m_text += text;
        return *this;
    }
    LedgerSql& operator<<(const char* text)
    {
        m_text += QString::fromLatin1(text);
        return *this;
    }
    // A placeholder for the value.
    LedgerSql& bind(const QVariant& value)
    {
        m_text += QLatin1Char('?');
        m_params << value;
        return *this;
    }
    // "?, ?, ..." with one placeholder per value (the list of an IN; not empty).
    LedgerSql& bindList(const QStringList& values)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i)
                m_text += QStringLiteral(", ");
            bind(values[i]);
        }
        return *this;
    }
    // " a.PTID=? and a.LOID=?" with the login company and location (alias with its dot, or empty).
    LedgerSql& scope(const QString& alias);
    // A placeholder for a number compared with a journal number (foldedNumber of the value).
    LedgerSql& bindNumber(const QVariant& value);

    const QString& text() const { return m_text; }
    const QVariantList& params() const { return m_params; }

    void run() const;
    // The rows of a query (open; a failure throws as run() does).
    std::unique_ptr<db::Recordset> rows() const;

    // Throws unless oCnn is inside a transaction: the ledger never writes outside its caller's.
    static void requireTransaction(const char* who);
    // Gives the caller's transaction up and throws JournalError(text).
    [[noreturn]] static void refuse(const QString& text);

private:
    QString m_text;
    QVariantList m_params;
};

// A journal number (GLNOTA of v_GLNOTA or v_GLJURNAL, or a number compared with one) as the journal tables'
// indexes by number keep it: on PostgreSQL folded to lower case as plain text (Dialect::foldedOrder, the folding
// and order of citext's own comparison), on SQLite as it is. A statement that finds journals or lines by number
// compares the folded numbers (sameNumber), so that the index serves it.
QString foldedNumber(const QString& expression);
// "<journalNumber>=<other>" compared as foldedNumber keeps both: the same rows as the columns' own comparison.
QString sameNumber(const QString& journalNumber, const QString& other);
// A header's company or module id (v_GLNOTA.PTID, GLTRANS) as the headers' index by module keeps it: folded as
// foldedNumber folds.
inline QString foldedCode(const QString& expression) { return foldedNumber(expression); }

// db::withoutNestedLoops for the ledger's statements, whose failures throw (refuse).
void withoutNestedLoops(const std::function<void()>& statements);

}  // namespace ledger
