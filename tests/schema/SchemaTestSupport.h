#pragma once

// Helpers of the schema tests: the level-0 database, a snapshot of a database's catalog and rows, and rows
// made up for any table.

#include "platform/db/Connection.h"
#include "schema/SchemaLoader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace schematest {

// Text of a fixture file compiled into the test (":/fixture/level0/<name>").
inline QString level0Text(const QString& name)
{
    QFile f(QStringLiteral(":/fixture/level0/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Loads the schema as it stood before the first upgrade level into an empty database, with the loader
// that makes a new database: the compatibility functions, every table file, then every views file.
inline bool loadLevel0(db::Connection& cnn, QString* error)
{
    QList<schema::Script> scripts = schema::compatibilityScripts(cnn.dialect());
    for (const QString& suffix : {QStringLiteral(".sql"), QStringLiteral("_views.sql")})
        for (const QString& area : schema::areaOrder()) {
            const QString name = area + suffix;
            const QString text = level0Text(name);
            if (!text.isEmpty())
                scripts << schema::Script{QStringLiteral("level0/") + name, text};
        }
    if (scripts.size() < schema::areaOrder().size()) {
        *error = QStringLiteral("the level-0 fixture files are not compiled in");
        return false;
    }
    return schema::runScripts(cnn, scripts, error);
}

// One entry per table, key, index, check and view: "table inv_ar" -> its columns, and so on. Column lists
// of tables are sorted (levels add columns at the end, so the order differs from a new database's); column
// lists of views keep their order.
using Catalog = std::map<std::string, std::string>;

inline std::string str(const QString& s) { return s.toStdString(); }

inline void rows(db::Connection& cnn, db::Recordset& rs, const QString& sql, const QVariantList& params = {})
{
    EXPECT_TRUE(cnn.fill(sql, rs, params)) << str(cnn.errorText()) << "\n" << str(sql);
}

inline QString normalized(QString text) { return text.simplified().toLower(); }

inline void appendLine(Catalog& c, const QString& key, const QString& line)
{
    std::string& v = c[str(key)];
    if (!v.empty())
        v += '\n';
    v += str(line);
}

inline void sortLines(Catalog& c, const QString& prefix)
{
    for (auto& [key, value] : c) {
        if (key.rfind(str(prefix), 0) != 0)
            continue;
        QStringList lines = QString::fromStdString(value).split(QLatin1Char('\n'));
        lines.sort();
        value = str(lines.join(QLatin1Char('\n')));
    }
}

// The CHECK (...) clauses of a table definition.
inline QStringList checkClauses(const QString& sql)
{
    QStringList out;
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    auto it = check.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        int depth = 1, i = m.capturedEnd();
        while (i < sql.size() && depth > 0) {
            if (sql[i] == QLatin1Char('(')) ++depth;
            if (sql[i] == QLatin1Char(')')) --depth;
            ++i;
        }
        out << normalized(sql.mid(m.capturedStart(), i - m.capturedStart()));
    }
    return out;
}

inline Catalog readCatalog(db::Connection& cnn)
{
    Catalog c;
    if (cnn.backend() == db::Backend::SQLite) {
        db::Recordset cols;
        rows(cnn, cols, QStringLiteral(
            "SELECT lower(m.name) AS tbl, m.type AS kind, lower(p.name) AS col, p.type AS decl, p.\"notnull\" AS nn, "
            "COALESCE(p.dflt_value, '') AS dflt, p.pk AS pk, p.cid AS cid "
            "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
            "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite_%' ORDER BY 1, p.cid"));
        for (cols.MoveFirst(); !cols.Eof(); cols.MoveNext()) {
            const bool view = cols.text(QStringLiteral("kind")) == QLatin1String("view");
            appendLine(c, (view ? QStringLiteral("view ") : QStringLiteral("table ")) + cols.text(QStringLiteral("tbl")),
                       view ? cols.text(QStringLiteral("col")) + QLatin1Char(' ') + cols.text(QStringLiteral("decl")).toLower()
                            : QStringList{cols.text(QStringLiteral("col")), cols.text(QStringLiteral("decl")).toLower(),
                                          QStringLiteral("notnull=") + cols.text(QStringLiteral("nn")),
                                          QStringLiteral("default=") + cols.text(QStringLiteral("dflt")),
                                          QStringLiteral("pk=") + cols.text(QStringLiteral("pk"))}
                                  .join(QLatin1Char(' ')));
        }
        db::Recordset idx;
        rows(cnn, idx, QStringLiteral(
            "SELECT lower(m.name) AS tbl, il.name AS idx, il.\"unique\" AS uq, il.origin AS origin, il.partial AS part, "
            "lower(ii.name) AS col, ii.seqno AS seqno, COALESCE(x.sql, '') AS def "
            "FROM sqlite_master m JOIN pragma_index_list(m.name) il JOIN pragma_index_info(il.name) ii "
            "LEFT JOIN sqlite_master x ON x.type = 'index' AND x.name = il.name "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY 1, 2, ii.seqno"));
        std::map<std::string, QStringList> indexCols;
        std::map<std::string, QString> indexHead;
        for (idx.MoveFirst(); !idx.Eof(); idx.MoveNext()) {
            const QString origin = idx.text(QStringLiteral("origin"));
            // Keys of the table definition are named by SQLite after their place in it: describe them by
            // their columns only.
            const QString name = origin == QLatin1String("c") ? idx.text(QStringLiteral("idx")).toLower() : origin;
            const std::string id = str(idx.text(QStringLiteral("tbl")) + QLatin1Char(' ') + idx.text(QStringLiteral("idx")));
            QString where;
            const QString def = idx.text(QStringLiteral("def"));
            const int w = def.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive);
            if (w >= 0)
                where = QStringLiteral(" where ") + normalized(def.mid(w + 7));
            indexHead[id] = idx.text(QStringLiteral("tbl")) + QLatin1Char('|') + name + QStringLiteral(" unique=")
                            + idx.text(QStringLiteral("uq")) + where;
            indexCols[id] << idx.text(QStringLiteral("col"));
        }
        for (const auto& [id, head] : indexHead) {
            const QString tbl = head.section(QLatin1Char('|'), 0, 0);
            appendLine(c, QStringLiteral("keys ") + tbl,
                       head.section(QLatin1Char('|'), 1) + QStringLiteral(" (") + indexCols[id].join(QLatin1Char(',')) + QLatin1Char(')'));
        }
        db::Recordset defs;
        rows(cnn, defs, QStringLiteral("SELECT lower(name) AS tbl, sql FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%'"));
        for (defs.MoveFirst(); !defs.Eof(); defs.MoveNext())
            for (const QString& chk : checkClauses(defs.text(QStringLiteral("sql"))))
                appendLine(c, QStringLiteral("keys ") + defs.text(QStringLiteral("tbl")), chk);
    } else {
        // The columns straight from the system catalogs: information_schema's views answer the same several times
        // slower, and the fault test reads the catalog after every statement it fails. The type with its modifier
        // (length, precision and scale, a timestamp's precision) is what format_type() gives; the default and
        // nullability as information_schema.columns gives them.
        db::Recordset cols;
        rows(cnn, cols, QStringLiteral(
            "SELECT c.relname AS tbl, c.relkind AS kind, a.attname AS col, format_type(a.atttypid, a.atttypmod) AS type, "
            "CASE WHEN a.attnotnull THEN 'NO' ELSE 'YES' END AS nullable, "
            "COALESCE(CASE WHEN a.attgenerated = '' THEN pg_get_expr(d.adbin, d.adrelid) END, '') AS dflt "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
            "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 "
            "AND NOT a.attisdropped ORDER BY c.relname, a.attnum"));
        for (cols.MoveFirst(); !cols.Eof(); cols.MoveNext()) {
            const bool view = cols.text(QStringLiteral("kind")) == QLatin1String("v");
            const QString type = cols.text(QStringLiteral("type"));
            appendLine(c, (view ? QStringLiteral("view ") : QStringLiteral("table ")) + cols.text(QStringLiteral("tbl")).toLower(),
                       view ? cols.text(QStringLiteral("col")).toLower() + QLatin1Char(' ') + type
                            : QStringList{cols.text(QStringLiteral("col")).toLower(), type,
                                          QStringLiteral("nullable=") + cols.text(QStringLiteral("nullable")),
                                          QStringLiteral("default=") + cols.text(QStringLiteral("dflt"))}
                                  .join(QLatin1Char(' ')));
        }
        db::Recordset idx;
        rows(cnn, idx, QStringLiteral("SELECT tablename AS tbl, indexdef AS def FROM pg_indexes "
                                            "WHERE schemaname = current_schema()"));
        for (idx.MoveFirst(); !idx.Eof(); idx.MoveNext())
            appendLine(c, QStringLiteral("keys ") + idx.text(QStringLiteral("tbl")).toLower(), normalized(idx.text(QStringLiteral("def"))));
        db::Recordset cons;
        rows(cnn, cons, QStringLiteral(
            "SELECT c.relname AS tbl, con.contype AS kind, pg_get_constraintdef(con.oid) AS def FROM pg_constraint con "
            "JOIN pg_class c ON c.oid = con.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND con.contype <> 'n'"));  // NOT NULL (kept here since 18): the columns say it
        for (cons.MoveFirst(); !cons.Eof(); cons.MoveNext())
            appendLine(c, QStringLiteral("keys ") + cons.text(QStringLiteral("tbl")).toLower(),
                       cons.text(QStringLiteral("kind")) + QLatin1Char(' ') + normalized(cons.text(QStringLiteral("def"))));
        // Storage settings of the tables (a fillfactor): an upgraded table is to be stored as a new one is.
        db::Recordset storage;
        rows(cnn, storage, QStringLiteral(
            "SELECT c.relname AS tbl, array_to_string(c.reloptions, ',') AS opts FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r' "
            "AND c.reloptions IS NOT NULL"));
        for (storage.MoveFirst(); !storage.Eof(); storage.MoveNext())
            appendLine(c, QStringLiteral("keys ") + storage.text(QStringLiteral("tbl")).toLower(),
                       QStringLiteral("with ") + normalized(storage.text(QStringLiteral("opts"))));
        // Database functions with their arguments, result and body (SQLite's are the program's own).
        db::Recordset fns;
        rows(cnn, fns, QStringLiteral(
            "SELECT p.proname AS fn, pg_get_function_identity_arguments(p.oid) AS args, "
            "pg_get_function_result(p.oid) AS res, p.prosrc AS body FROM pg_proc p "
            "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema()"));
        for (fns.MoveFirst(); !fns.Eof(); fns.MoveNext())
            appendLine(c, QStringLiteral("function ") + fns.text(QStringLiteral("fn")).toLower() + QLatin1Char('(')
                              + fns.text(QStringLiteral("args")) + QLatin1Char(')'),
                       fns.text(QStringLiteral("res")) + QLatin1Char(' ') + normalized(fns.text(QStringLiteral("body"))));
    }
    sortLines(c, QStringLiteral("table "));
    sortLines(c, QStringLiteral("keys "));
    return c;
}

// The entries that differ between two catalogs, for a failure message; empty when they are equal.
inline std::string catalogDifference(const Catalog& a, const Catalog& b, const char* nameA, const char* nameB)
{
    std::string out;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end())
            out += key + ": only in " + nameA + "\n";
        else if (it->second != value) {
            QStringList la = QString::fromStdString(value).split(QLatin1Char('\n'));
            QStringList lb = QString::fromStdString(it->second).split(QLatin1Char('\n'));
            out += key + " differs\n";
            for (const QString& l : la)
                if (!lb.contains(l))
                    out += std::string("   ") + nameA + ": " + str(l) + "\n";
            for (const QString& l : lb)
                if (!la.contains(l))
                    out += std::string("   ") + nameB + ": " + str(l) + "\n";
        }
    }
    for (const auto& [key, value] : b)
        if (a.find(key) == a.end())
            out += key + ": only in " + nameB + "\n";
    return out;
}

inline QStringList tableNames(const Catalog& c)
{
    QStringList out;
    for (const auto& [key, value] : c)
        if (key.rfind("table ", 0) == 0)
            out << QString::fromStdString(key.substr(6));
    return out;
}

inline QStringList viewNames(const Catalog& c)
{
    QStringList out;
    for (const auto& [key, value] : c)
        if (key.rfind("view ", 0) == 0)
            out << QString::fromStdString(key.substr(5));
    return out;
}

// Every row of every table, each as one line of its values in column-name order, sorted.
inline std::map<std::string, std::string> readData(db::Connection& cnn, const Catalog& catalog)
{
    std::map<std::string, std::string> out;
    for (const QString& t : tableNames(catalog)) {
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT * FROM ") + t);
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.fieldName(i);
        QStringList order = names;
        order.sort(Qt::CaseInsensitive);
        QStringList lines;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (const QString& n : order)
                values << n.toLower() + QLatin1Char('=') + (rs.isNull(n) ? QStringLiteral("<null>") : rs.text(n));
            lines << values.join(QLatin1Char('|'));
        }
        lines.sort();
        out[str(t)] = str(lines.join(QLatin1Char('\n')));
    }
    return out;
}

// One column of a table as an insert needs to know it.
struct ColumnInfo {
    QString name;   // as the catalog spells it (quoted in statements)
    QString type;   // lower case: declared type (SQLite) or data type (PostgreSQL)
    int width = 0;  // declared text width, 0 when none
    bool required = false;  // NOT NULL without a default
    bool identity = false;  // numbered by the database
};

inline QList<ColumnInfo> columnsOf(db::Connection& cnn, const QString& table)
{
    QList<ColumnInfo> out;
    if (cnn.backend() == db::Backend::SQLite) {
        const QString sql = cnn.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                                       {table}).toString();
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value AS dflt, pk FROM pragma_table_info(?)"),
                       {table});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ColumnInfo ci;
            ci.name = rs.text(QStringLiteral("name"));
            ci.type = rs.text(QStringLiteral("type")).toLower();
            const auto w = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(ci.type);
            if (ci.type.startsWith(QLatin1String("varchar")) && w.hasMatch())
                ci.width = w.captured(1).toInt();
            ci.identity = ci.type == QLatin1String("integer") && rs.number(QStringLiteral("pk")) == 1
                          && sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
            ci.required = rs.number(QStringLiteral("nn")) != 0 && rs.isNull(QStringLiteral("dflt"));
            out << ci;
        }
    } else {
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT column_name AS name, data_type AS dt, is_nullable AS nullable, "
                                           "COALESCE(column_default, '') AS dflt FROM information_schema.columns "
                                           "WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY ordinal_position"),
                       {table});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ColumnInfo ci;
            ci.name = rs.text(QStringLiteral("name"));
            ci.type = rs.text(QStringLiteral("dt")).toLower();
            const QString dflt = rs.text(QStringLiteral("dflt"));
            ci.identity = dflt.startsWith(QLatin1String("nextval("));
            ci.required = rs.text(QStringLiteral("nullable")) == QLatin1String("NO") && dflt.isEmpty();
            out << ci;
        }
    }
    return out;
}

// A literal a column of that type takes: texts 'S' (one character fits every text column; PTID and LOID
// are the fixture company's), numbers 1, dates and times of 31 January 2024.
inline QString sampleLiteral(const ColumnInfo& c)
{
    const QString n = c.name.toLower();
    if (n == QLatin1String("ptid"))
        return QStringLiteral("'GEN'");
    if (n == QLatin1String("loid") || n == QLatin1String("comid"))
        return QStringLiteral("'K'");
    const QString& t = c.type;
    if (t.startsWith(QLatin1String("datetime")) || t.startsWith(QLatin1String("timestamp")))
        return QStringLiteral("'2024-01-31 10:00:00'");
    if (t.startsWith(QLatin1String("date")))
        return QStringLiteral("'2024-01-31'");
    if (t.contains(QLatin1String("int")) || t.startsWith(QLatin1String("real")) || t.startsWith(QLatin1String("numeric"))
        || t.startsWith(QLatin1String("double")) || t.startsWith(QLatin1String("decimal")))
        return QStringLiteral("1");
    if (t.startsWith(QLatin1String("blob")) || t == QLatin1String("bytea"))
        return QStringLiteral("NULL");
    return QStringLiteral("'S'");
}

inline QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Inserts one row: the given values (literals by lower-case column name), and a sample value for every
// other column (all columns when `allColumns`, else only the required ones).
inline bool insertRow(db::Connection& cnn, const QString& table, const std::map<QString, QString>& given, bool allColumns)
{
    QStringList names, values;
    for (const ColumnInfo& c : columnsOf(cnn, table)) {
        auto it = given.find(c.name.toLower());
        if (it != given.end()) {
            names << quotedName(c.name);
            values << it->second;
        } else if (!c.identity && (allColumns || c.required)) {
            names << quotedName(c.name);
            values << sampleLiteral(c);
        }
    }
    return cnn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                              values.join(QStringLiteral(", "))));
}

// One row in every table but the version table, every column filled, so that the views have rows to read.
inline void fillEveryTable(db::Connection& cnn)
{
    for (const QString& t : tableNames(readCatalog(cnn))) {
        if (t == QLatin1String("inv_orv_update"))
            continue;
        EXPECT_TRUE(insertRow(cnn, t, {}, true)) << str(t) << ": " << str(cnn.errorText());
    }
}

}  // namespace schematest
