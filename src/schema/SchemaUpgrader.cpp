#include "schema/SchemaUpgrader.h"

#include "platform/db/Connection.h"
#include "schema/SchemaLoader.h"

#include <QRegularExpression>

namespace schema {

namespace {

QString levelFile(int n) { return QStringLiteral("levels/level-%1.sql").arg(n, 2, 10, QLatin1Char('0')); }

struct Step {
    enum Kind { Sql, AddColumn, Widen, Rights } kind;
    QString text;
};

// Splits a level file into its steps, in file order, for one backend.
QList<Step> parseLevel(const QString& script, const db::Dialect& dialect)
{
    static const QRegularExpression only(QStringLiteral("^\\s*--\\s*only:\\s*(\\w+)"));
    static const QRegularExpression directive(QStringLiteral("^\\s*--\\s*(add-column|widen|rights-module):\\s*(.*)$"));
    QList<Step> steps;
    QStringList current;
    bool skipNext = false;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        auto m = only.match(line);
        if (m.hasMatch()) {
            skipNext = m.captured(1).compare(dialect.name(), Qt::CaseInsensitive) != 0;
            continue;
        }
        auto d = directive.match(line);
        if (d.hasMatch()) {
            if (skipNext) {
                skipNext = false;
                continue;
            }
            const QString k = d.captured(1);
            steps << Step{k == QLatin1String("add-column") ? Step::AddColumn
                          : k == QLatin1String("widen")    ? Step::Widen
                                                           : Step::Rights,
                          d.captured(2).trimmed()};
            continue;
        }
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current << line;
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            QString stmt = current.join(QLatin1Char('\n')).trimmed();
            stmt.chop(1);
            current.clear();
            if (skipNext) {
                skipNext = false;
                continue;
            }
            if (!stmt.trimmed().isEmpty())
                steps << Step{Step::Sql, dialect.expandTypes(stmt)};
        }
    }
    return steps;
}

}  // namespace

int SchemaUpgrader::latestLevel()
{
    int n = 0;
    for (int i = 1; i < 100; ++i)
        if (!resourceText(levelFile(i)).isEmpty())
            n = i;
    return n;
}

bool SchemaUpgrader::exec(const QString& sql)
{
    if (m_cnn.execute(sql))
        return true;
    m_error = m_cnn.errorText() + QStringLiteral("\nSp: ") + sql;
    return false;
}

int SchemaUpgrader::storedLevel()
{
    if (!m_cnn.tableExists(QStringLiteral("Inv_ORV_Update"))) {
        exec(m_cnn.dialect().expandTypes(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Inv_ORV_Update (MODULID VARCHAR(20) NOT NULL, MODULVER INT DEFAULT 0, "
            "VERSION VARCHAR(20), Last_Mod_Date DATETIME DEFAULT NOW, PRIMARY KEY (MODULID))")));
    }
    const QVariant v = m_cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'"));
    if (!v.isValid()) {
        exec(QStringLiteral("INSERT INTO Inv_ORV_Update (MODULID, MODULVER) SELECT 'ORV', 0 WHERE NOT EXISTS "
                            "(SELECT 1 FROM Inv_ORV_Update WHERE MODULID = 'ORV')"));
        return 0;
    }
    return v.toInt();
}

bool SchemaUpgrader::columnExists(const QString& table, const QString& column)
{
    if (m_cnn.backend() == db::Backend::SQLite) {
        db::Recordset rs;
        if (!m_cnn.fill(QStringLiteral("SELECT name FROM pragma_table_info(?)"), rs, {table}))
            return false;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    return m_cnn.scalar(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                                       "AND table_name = lower(?) AND column_name = lower(?)"),
                        {table, column}).isValid();
}

bool SchemaUpgrader::addColumn(const QString& args)
{
    const QStringList w = args.split(QRegularExpression(QStringLiteral("\\s+")));
    if (w.size() < 3) {
        m_error = QStringLiteral("add-column needs a table, a column and a definition: %1").arg(args);
        return false;
    }
    const QString table = w[0], column = w[1];
    const QString def = args.section(QRegularExpression(QStringLiteral("\\s+")), 2);
    if (!m_cnn.tableExists(table)) {
        m_error = QStringLiteral("Table %1 does not exist").arg(table);
        return false;
    }
    if (columnExists(table, column))
        return true;
    if (!exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, m_cnn.dialect().expandTypes(def))))
        return false;
    // Rows already present hold no value until a fill of the level sets one; the default serves new rows.
    if (def.contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive) && !def.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive))
        return exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, column));
    return true;
}

bool SchemaUpgrader::widen(const QString& args)
{
    const QStringList w = args.split(QRegularExpression(QStringLiteral("\\s+")));
    if (w.size() != 3) {
        m_error = QStringLiteral("widen needs a table, a column and a width: %1").arg(args);
        return false;
    }
    const QString table = w[0], column = w[1];
    const int width = w[2].toInt();
    if (!m_cnn.tableExists(table) || !columnExists(table, column)) {
        m_error = QStringLiteral("Column %1.%2 does not exist").arg(table, column);
        return false;
    }
    if (m_cnn.backend() == db::Backend::PostgreSQL)
        return true;  // text columns are citext there: no width to change
    // SQLite keeps the declared type only in the table's definition; rewrite it there.
    db::Recordset rs;
    if (!m_cnn.fill(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), rs, {table})
        || rs.Eof()) {
        m_error = m_cnn.errorText();
        return false;
    }
    const QString sql = rs.text(QStringLiteral("sql"));
    const QRegularExpression col(QStringLiteral("(\\b%1\\s+VARCHAR\\()(\\d+)(\\))").arg(QRegularExpression::escape(column)),
                                 QRegularExpression::CaseInsensitiveOption);
    auto m = col.match(sql);
    if (!m.hasMatch() || m.captured(2).toInt() >= width)
        return true;
    QString changed = sql;
    changed.replace(m.capturedStart(2), m.capturedLength(2), QString::number(width));
    const int version = m_cnn.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    return exec(QStringLiteral("PRAGMA writable_schema = ON"))
           && exec(QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE type = 'table' AND lower(name) = lower(%2)")
                       .arg(db::Dialect::quote(changed), db::Dialect::quote(table)))
           && exec(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1))
           && exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

bool SchemaUpgrader::rightsModule(const QString& args)
{
    const QString id = args.section(QLatin1Char(' '), 0, 0).trimmed();
    const QString desc = args.section(QLatin1Char(' '), 1).trimmed();
    const QString qid = db::Dialect::quote(id);
    return exec(QStringLiteral("INSERT INTO SetOtor (OTORID, OTORDESC, MODULID) SELECT %1, %2, 'ORV' "
                               "WHERE NOT EXISTS (SELECT 1 FROM SetOtor WHERE OTORID = %1)")
                    .arg(qid, db::Dialect::quote(desc)))
           && exec(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                  "SELECT g.OTORTIPE, %1, 0, 0, 0, 0, 0, 0 FROM SetOtorTipe g WHERE NOT EXISTS "
                                  "(SELECT 1 FROM SetOtorisasi o WHERE o.OTORTIPE = g.OTORTIPE AND o.OTORID = %1)")
                       .arg(qid));
}

bool SchemaUpgrader::applyLevel(int level)
{
    const QString script = resourceText(levelFile(level));
    if (script.isEmpty()) {
        m_error = QStringLiteral("Level %1 is missing").arg(level);
        return false;
    }
    static const QRegularExpression createView(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const Step& s : parseLevel(script, m_cnn.dialect())) {
        bool ok = true;
        switch (s.kind) {
        case Step::AddColumn: ok = addColumn(s.text); break;
        case Step::Widen: ok = widen(s.text); break;
        case Step::Rights: ok = rightsModule(s.text); break;
        case Step::Sql: {
            auto m = createView.match(s.text);
            if (m.hasMatch())
                ok = exec(QStringLiteral("DROP VIEW IF EXISTS %1%2").arg(
                    m.captured(1), m_cnn.backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
            ok = ok && exec(s.text);
            break;
        }
        }
        if (!ok)
            return false;
    }
    return true;
}

bool SchemaUpgrader::recreateViews()
{
    QStringList views;
    QStringList files;
    for (const QString& a : areaOrder())
        files << a + QStringLiteral("_views.sql");
    static const QRegularExpression createView(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList stmts;
    for (const QString& f : files)
        for (const QString& s : m_cnn.dialect().scriptStatements(resourceText(f))) {
            auto m = createView.match(s);
            if (m.hasMatch())
                views << m.captured(1);
            stmts << s;
        }
    // Drop in reverse order (later views read earlier ones), then create in order.
    for (auto it = views.crbegin(); it != views.crend(); ++it)
        if (!exec(QStringLiteral("DROP VIEW IF EXISTS %1%2").arg(
                *it, m_cnn.backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString())))
            return false;
    for (const QString& s : stmts)
        if (!exec(s))
            return false;
    return true;
}

bool SchemaUpgrader::run(int upTo)
{
    m_error.clear();
    m_failed = 0;
    m_applied.clear();
    const int last = upTo < 0 ? latestLevel() : upTo;
    const int from = storedLevel() + 1;
    if (from > last)
        return true;
    for (int level = from; level <= last; ++level) {
        if (m_progress)
            m_progress(level);
        if (!m_cnn.beginTrans()) {
            m_error = m_cnn.errorText();
            m_failed = level;
            return false;
        }
        const bool ok = applyLevel(level)
                        && exec(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = %1 WHERE MODULID = 'ORV'").arg(level));
        if (!ok) {
            const QString err = m_error;
            m_cnn.rollbackTrans();
            m_error = QStringLiteral("Level %1: %2").arg(level).arg(err);
            m_failed = level;
            return false;
        }
        if (!m_cnn.commitTrans()) {
            m_error = QStringLiteral("Level %1: %2").arg(level).arg(m_cnn.errorText());
            m_failed = level;
            return false;
        }
        m_applied << QString::number(level);
    }
    if (!m_cnn.beginTrans())
        return false;
    if (!recreateViews()) {
        const QString err = m_error;
        m_cnn.rollbackTrans();
        m_error = err;
        return false;
    }
    return m_cnn.commitTrans();
}

}  // namespace schema
