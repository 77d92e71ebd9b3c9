/*
 * Turns SQL written in one shared form into text that SQLite or PostgreSQL accepts, and builds the
 * fragments and literals on which the two differ. A schema script is cut into statements, and each
 * one kept then has its type words expanded; a single finished statement is instead scanned and
 * has function names swapped for SQLite only. Text meant for a LIKE literal is escaped first and
 * then cleaned and quoted, in that order. The only state is the backend chosen at construction,
 * which no method changes, so the calls depend on no order among themselves.
 */
#include "platform/db/Dialect.h"

#include "platform/format/DecimalRound.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace db {

// The rules run one after another over the whole text, each on what the earlier ones produced, so
// a replacement must not contain a word that a later rule matches. Matching is case-sensitive: the
// lower-case 'now' that the NOW rule writes for SQLite is not a type word. DECIMAL(10, 2) becomes
// REAL on SQLite and NUMERIC(10,2) on PostgreSQL.
QString Dialect::expandTypes(const QString& ddl) const
{
    struct Rule { const char* from; const char* sqlite; const char* pg; };
    static const Rule rules[] = {
        {"\\bVARCHAR\\((\\d+)\\)", "VARCHAR(\\1) COLLATE NOCASE", "citext"},
        {"\\bMEMO\\b", "TEXT COLLATE NOCASE", "citext"},
        // SQLite stores whole NUMERIC values as integers and would then divide them as integers: money is
        // REAL there, read into a double either way.
        {"\\bMONEY\\b", "REAL", "NUMERIC(19,4)"},
        {"\\bDECIMAL\\((\\d+)\\s*,\\s*(\\d+)\\)", "REAL", "NUMERIC(\\1,\\2)"},
        {"\\bFLOAT\\b", "REAL", "DOUBLE PRECISION"},
        {"\\bBIT\\b", "SMALLINT", "SMALLINT"},
        {"\\bDATETIME\\b", "DATETIME", "TIMESTAMP(0)"},
        {"\\bNOW\\b", "(datetime('now','localtime'))", "LOCALTIMESTAMP(0)"},
        {"\\bAUTOID\\b", "INTEGER PRIMARY KEY AUTOINCREMENT", "BIGSERIAL PRIMARY KEY"},
        {"\\bIMAGE\\b", "BLOB", "BYTEA"},
    };
    // Built once, on the first call, and in the order of the rules: the loop below pairs pattern
    // and replacement by index.
    static const auto compiled = [] {
        std::vector<QRegularExpression> v;
        for (const Rule& r : rules)
            v.emplace_back(QString::fromLatin1(r.from));
        return v;
    }();
    QString out = ddl;
    for (size_t i = 0; i < std::size(rules); ++i)
        out.replace(compiled[i], QString::fromLatin1(m_backend == Backend::SQLite ? rules[i].sqlite : rules[i].pg));
    return out;
}

QStringList Dialect::scriptStatements(const QString& script) const
{
    static const QRegularExpression only(QStringLiteral("^\\s*--\\s*only:\\s*(\\w+)"));
    QStringList out;
    QStringList current;
    bool skipNext = false;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        // Tested before the plain comment check, because a marker also starts with "--" and would
        // be dropped there unread.
        auto m = only.match(line);
        if (m.hasMatch()) {
            // A marker naming this backend clears the flag, so of several markers before a
            // statement's end the last one decides.
            skipNext = m.captured(1).compare(name(), Qt::CaseInsensitive) != 0;
            continue;
        }
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current << line;
        // Only a semicolon that ends the line closes a statement. One inside a line does not split
        // it, and one followed by a trailing comment leaves the statement open into the next line.
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            QString stmt = current.join(QLatin1Char('\n')).trimmed();
            stmt.chop(1);
            current.clear();
            // The flag covers one statement: it is cleared here, and the statements after it are
            // kept again.
            if (skipNext) {
                skipNext = false;
                continue;
            }
            if (!stmt.trimmed().isEmpty())
                out << expandTypes(stmt);
        }
    }
    // The last statement may lack its semicolon; it is still returned unless a marker excludes it.
    const QString rest = current.join(QLatin1Char('\n')).trimmed();
    if (!rest.isEmpty() && !skipNext)
        out << expandTypes(rest);
    return out;
}

QStringList Dialect::bitColumns(const QString& script)
{
    // Needs the script before expandTypes, which turns BIT into SMALLINT. Names come back in lower
    // case and once each, even when several tables declare the same column.
    static const QRegularExpression re(QStringLiteral("(?:^|[,(\\s])(\\w+)\\s+BIT\\b"),
                                       QRegularExpression::MultilineOption);
    QStringList out;
    auto it = re.globalMatch(script);
    while (it.hasNext())
        out << it.next().captured(1).toLower();
    out.removeDuplicates();
    return out;
}

QString Dialect::adaptStatement(const QString& sql) const
{
    if (m_backend != Backend::SQLite)
        return sql;
    // A cheap test that spares most of the work: without any of the three words, even as part of a
    // longer one, the scan could change nothing.
    if (!sql.contains(QLatin1String("isnull"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("left"), Qt::CaseInsensitive)
        && !sql.contains(QLatin1String("right"), Qt::CaseInsensitive))
        return sql;
    static const struct { QLatin1String from, to; } renames[] = {
        {QLatin1String("isnull"), QLatin1String("ifnull")},
        {QLatin1String("left"), QLatin1String("erp_left")},
        {QLatin1String("right"), QLatin1String("erp_right")},
    };
    auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // A quoted text or name, to its closing quote (a doubled quote stays inside).
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote is stepped over as a pair, so 'it''s left(' stays one text.
                    // Brackets have no such doubling: the first ] closes the name.
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed quote j equals n; the min keeps the copy within the text, and i then
            // passes n and ends the loop.
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (identChar(c)) {
            qsizetype j = i;
            while (j < n && identChar(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            // A name after a dot belongs to a table or schema and keeps its spelling.
            const bool qualified = i > 0 && sql[i - 1] == QLatin1Char('.');
            qsizetype k = j;
            while (k < n && sql[k].isSpace())
                ++k;
            bool renamed = false;
            // Only a word followed by a parenthesis, with or without spaces between, is a call:
            // left (x, 2) becomes erp_left (x, 2), while LEFT JOIN stays. The whole word is
            // compared, so a longer name that merely contains one of the three is left alone.
            if (!qualified && k < n && sql[k] == QLatin1Char('(')) {
                for (const auto& r : renames) {
                    if (word.compare(r.from, Qt::CaseInsensitive) == 0) {
                        out += r.to;
                        renamed = true;
                        break;
                    }
                }
            }
            if (!renamed)
                out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString Dialect::createTempTable(const QString& name, const QString& columns) const
{
    return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, expandTypes(columns));
}

QString Dialect::dropTempTable(const QString& name) const
{
    return QStringLiteral("DROP TABLE IF EXISTS %1").arg(name);
}

QString Dialect::foldedOrder(const QString& column) const
{
    return m_backend == Backend::PostgreSQL ? QStringLiteral("lower(CAST(%1 AS TEXT))").arg(column) : column;
}

QString Dialect::foldedKey(const QString& expression) const { return foldedOrder(expression); }

QString Dialect::sameKey(const QString& column) const
{
    // Holds exactly one placeholder. For a column code this gives "code = ?" on SQLite and
    // "lower(CAST(code AS TEXT)) = lower(CAST(? AS TEXT))" on PostgreSQL.
    return foldedKey(column) + QStringLiteral(" = ") + foldedKey(QStringLiteral("?"));
}

QString Dialect::startsWith(const QString& column) const
{
    // Folding the bound pattern leaves its wildcards and '!' escapes as they are, since lower
    // changes letters only.
    if (m_backend == Backend::PostgreSQL)
        return foldedKey(column) + QStringLiteral(" like lower(CAST(? AS TEXT))") + likeEscape();
    return column + QStringLiteral(" like ?") + likeEscape();
}

QString Dialect::readWholeTable() const
{
    return m_backend == Backend::SQLite ? QStringLiteral(" NOT INDEXED") : QString();
}

QString Dialect::validText(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Most texts hold no surrogate and no NUL at all: copy only when one is found.
    for (; i < n; ++i) {
        const QChar c = text[i];
        // A complete pair is stepped over as a unit; otherwise its second half would look like a
        // lone surrogate.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || c.isNull())
            break;
    }
    if (i == n)
        return text;
    // Everything before i is already known to be good, so the copying loop resumes at the first
    // bad character. "AB", a lone surrogate, a NUL and "C" give "AB", U+FFFD and "C".
    QString t = text.left(i);
    t.reserve(n);
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            t += c;
            t += text[++i];
        } else if (c.isSurrogate()) {
            t += QChar(QChar::ReplacementCharacter);
        } else if (!c.isNull()) {
            t += c;
        }
    }
    return t;
}

QString Dialect::quote(const QString& text)
{
    QString t = validText(text);
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

namespace {
// Escapes with '!' so the same text works on both backends (ESCAPE '!').
QString escapeLike(const QString& text)
{
    QString t = text;
    // The escape character must be doubled first, or the marks added for % and _ would be doubled
    // too. "5%!" becomes "5!%!!"; with % handled first it would end as "5!!%!!", where the % is a
    // wildcard again.
    t.replace(QLatin1Char('!'), QLatin1String("!!"));
    t.replace(QLatin1Char('%'), QLatin1String("!%"));
    t.replace(QLatin1Char('_'), QLatin1String("!_"));
    return t;
}
}  // namespace

QString Dialect::likeContains(const QString& text)
{
    // Yields the quoted pattern together with its ESCAPE clause, to stand directly after "like":
    // a_b gives '%a!_b%' ESCAPE '!'.
    return quote(QLatin1Char('%') + escapeLike(text) + QLatin1Char('%')) + QLatin1String(" ESCAPE '!'");
}

QString Dialect::likePrefix(const QString& text) { return quote(likePrefixValue(text)) + likeEscape(); }

QString Dialect::likePrefixValue(const QString& text) { return escapeLike(text) + QLatin1Char('%'); }

QString Dialect::likeContainsValue(const QString& text) { return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%'); }

double Dialect::decimalRound(double value, int places)
{
    return textformat::DecimalRound::halfAwayFromZero(value, places);
}

qint64 Dialect::lockKey(const QString& name)
{
    quint64 key = 14695981039346656037ull;
    for (const char c : name.toLower().toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another key. The product wraps modulo 2^64 by design, and the result may be
        // negative as a qint64. Names differing only in case share one key.
        key ^= quint8(c);
        key *= 1099511628211ull;
    }
    return qint64(key);
}

}  // namespace db
