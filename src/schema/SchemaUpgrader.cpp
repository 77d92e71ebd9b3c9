/*
 * Brings a database up to the newest schema level. SchemaUpgrader::run takes a session lock, reads
 * the stored level and applies each following level file in a transaction of its own, which also
 * writes the new number, so a level counts only when all of it succeeded. parseLevel turns a file
 * into steps and applyLevel hands each to the method for its kind. Views that PostgreSQL has to
 * drop on the way are collected in one list per level and made again at its end. Failures travel
 * up as a false result with the text in m_error.
 */
#include "schema/SchemaUpgrader.h"

#include "platform/db/Connection.h"
#include "platform/db/SessionLock.h"
#include "platform/db/TransactionGuard.h"
#include "schema/SchemaLoader.h"

#include <QRegularExpression>

namespace schema {

namespace {

QString levelFile(int n) { return QStringLiteral("levels/level-%1.sql").arg(n, 2, 10, QLatin1Char('0')); }

// One action of a level. For Sql, text is a whole statement without its semicolon; for the other
// kinds it is the words after the directive's colon, which the handler splits itself.
struct Step {
    enum Kind { Sql, AddColumn, Widen, Retype, Rights, DropView } kind;
    QString text;
};

// The number stays 0 when the file has no level line, and applyLevel then refuses the file,
// because the levels run asks for start at 1.
struct Level {
    int number = 0;  // from the "-- level: N" line
    QList<Step> steps;
};

// Captures the view's name from a plain CREATE VIEW. CREATE OR REPLACE VIEW does not match, so in
// a level file it would run as ordinary SQL, without the handling of createView.
const QRegularExpression& createViewPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Splits a level file into its steps, in file order, for one backend.
Level parseLevel(const QString& script, const db::Dialect& dialect)
{
    static const QRegularExpression only(QStringLiteral("^\\s*--\\s*only:\\s*(\\w+)"));
    static const QRegularExpression header(QStringLiteral("^\\s*--\\s*level:\\s*(\\d+)\\s*$"));
    static const QRegularExpression directive(QStringLiteral("^\\s*--\\s*(add-column|widen|retype|rights-module|drop-view):\\s*(.*)$"));
    Level level;
    QStringList current;
    // Set by an "only" line that names another backend, and used up by the next directive or
    // statement, which is left out. Each step meant for one backend therefore needs its own "only"
    // line.
    bool skipNext = false;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        auto h = header.match(line);
        if (h.hasMatch()) {
            level.number = h.captured(1).toInt();
            continue;
        }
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
            level.steps << Step{k == QLatin1String("add-column")  ? Step::AddColumn
                                : k == QLatin1String("widen")     ? Step::Widen
                                : k == QLatin1String("retype")    ? Step::Retype
                                : k == QLatin1String("drop-view") ? Step::DropView
                                                                  : Step::Rights,
                                d.captured(2).trimmed()};
            continue;
        }
        // Has to follow the three matches above, because level, only and directive lines are
        // comments too. Leaving the other comments out also keeps a semicolon at the end of one
        // from closing a statement.
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current << line;
        // Only a semicolon at the end of a line closes a statement, so several lines can form one.
        // The last statement of a file needs its semicolon too, or it does not become a step.
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            QString stmt = current.join(QLatin1Char('\n')).trimmed();
            stmt.chop(1);
            current.clear();
            if (skipNext) {
                skipNext = false;
                continue;
            }
            // A lone semicolon leaves nothing to run. Type words are expanded here for statements,
            // while addColumn and retype expand their own arguments.
            if (!stmt.trimmed().isEmpty())
                level.steps << Step{Step::Sql, dialect.expandTypes(stmt)};
        }
    }
    return level;
}

// The views that read a view, directly or through other views, oldest first, with their definitions.
const char* const kDependentViews =
    "WITH RECURSIVE dep(oid) AS ("
    " SELECT r.ev_class FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid"
    "  WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = to_regclass(?) AND r.ev_class <> d.refobjid"
    " UNION"
    " SELECT r.ev_class FROM dep JOIN pg_depend d ON d.refobjid = dep.oid JOIN pg_rewrite r ON r.oid = d.objid"
    "  WHERE d.classid = 'pg_rewrite'::regclass AND r.ev_class <> d.refobjid)"
    " SELECT c.relname AS name, pg_get_viewdef(c.oid) AS definition FROM dep JOIN pg_class c ON c.oid = dep.oid"
    " WHERE c.relkind = 'v' ORDER BY c.oid";

}  // namespace

// Tries levels 1 to 99 and returns the highest one that has text, or 0 when none has. A gap does
// not end the search; applyLevel reports it when run gets there.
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
    m_error = m_cnn.errorText() + QLatin1Char('\n') + sql;
    return false;
}

// Returns the stored level, or -1 with m_error set. An empty table gets a row with level 0, and an
// absent table is created first and then gets that row, so run begins with level 1. A query that
// fails although the table exists gives -1, since answering 0 would start all levels over.
int SchemaUpgrader::storedLevel()
{
    m_error.clear();
    db::Recordset rs;
    if (!m_cnn.fill(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'"), rs)) {
        // Copied before tableExists uses the same connection, which could replace the error text.
        const QString error = m_cnn.errorText();
        if (m_cnn.tableExists(QStringLiteral("Inv_ORV_Update"))) {
            m_error = error;
            return -1;
        }
        // No version table yet: made exactly as a new database has it, so an upgraded database ends the same.
        const QString def = tableDefinition(QStringLiteral("Inv_ORV_Update"));
        if (def.isEmpty()) {
            m_error = QStringLiteral("The schema files do not define Inv_ORV_Update");
            return -1;
        }
        if (!exec(m_cnn.dialect().expandTypes(def)))
            return -1;
    } else if (!rs.Eof()) {
        return rs.value(0).toInt();
    }
    return exec(QStringLiteral("INSERT INTO Inv_ORV_Update (MODULID, MODULVER) VALUES ('ORV', 0)")) ? 0 : -1;
}

// SQLite lists the table's columns and the names are compared here without regard to case.
// PostgreSQL stores unquoted names in lower case, so there the arguments are lowered in the query.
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
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList w = args.split(space);
    if (w.size() < 3) {
        m_error = QStringLiteral("add-column needs a table, a column and a definition: %1").arg(args);
        return false;
    }
    const QString table = w[0], column = w[1];
    // Everything from the third word on belongs to the definition, so it may contain spaces:
    // "Orders Flag INTEGER DEFAULT 0" gives the table Orders, the column Flag and the definition
    // "INTEGER DEFAULT 0".
    const QString def = args.section(space, 2);
    if (!m_cnn.tableExists(table)) {
        m_error = QStringLiteral("Table %1 does not exist").arg(table);
        return false;
    }
    // A column that exists counts as done. This is needed for new databases, where the area files
    // run before the levels and may already declare it. Its values are then left alone.
    if (columnExists(table, column))
        return true;
    if (!exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, m_cnn.dialect().expandTypes(def))))
        return false;
    // Rows already present hold no value until a fill of the level sets one; the default serves new rows.
    if (def.contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive) && !def.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive))
        return exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, column));
    // Reached without the fill for a NOT NULL column, which would refuse NULL, and for a column
    // without a default, whose rows are NULL already.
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
    // SQLite keeps the declared type only in the table's definition; rewrite it there, inside the level's
    // transaction, and step the schema version so that every connection reads the definition again.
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
    // Only a larger width is written: with 30 wanted, VARCHAR(20) becomes VARCHAR(30) and
    // VARCHAR(40) stays. A column not declared as VARCHAR with a width also counts as done.
    if (!m.hasMatch() || m.captured(2).toInt() >= width)
        return true;
    QString changed = sql;
    // Replaces just the captured digits by position, so other columns with the same width keep
    // theirs.
    changed.replace(m.capturedStart(2), m.capturedLength(2), QString::number(width));
    const QVariant version = m_cnn.scalar(QStringLiteral("PRAGMA schema_version"));
    if (!version.isValid()) {
        m_error = m_cnn.errorText();
        return false;
    }
    // SQLite refuses to update sqlite_master unless writable_schema is on, so that comes first.
    // The texts are quoted into the statement because exec takes no parameters.
    return exec(QStringLiteral("PRAGMA writable_schema = ON"))
           && exec(QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE type = 'table' AND lower(name) = lower(%2)")
                       .arg(db::Dialect::quote(changed), db::Dialect::quote(table)))
           && exec(QStringLiteral("PRAGMA schema_version = %1").arg(version.toLongLong() + 1))
           && exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

bool SchemaUpgrader::retype(const QString& args, QList<SavedView>* dependents)
{
    const QStringList w = args.split(QRegularExpression(QStringLiteral("\\s+")));
    if (w.size() != 3) {
        m_error = QStringLiteral("retype needs a table, a column and a type: %1").arg(args);
        return false;
    }
    const QString table = w[0], column = w[1];
    // The type has to be a single word, since a space in it would make a fourth argument. It is
    // expanded before the comparisons below, which need the backend's own type name.
    const QString type = m_cnn.dialect().expandTypes(w[2]);
    if (!m_cnn.tableExists(table) || !columnExists(table, column)) {
        m_error = QStringLiteral("Column %1.%2 does not exist").arg(table, column);
        return false;
    }
    if (m_cnn.backend() == db::Backend::PostgreSQL) {
        const QVariant now = m_cnn.scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                                         "current_schema() AND table_name = lower(?) AND column_name = lower(?)"),
                                          {table, column});
        // Lets PostgreSQL spell the wanted type itself, so that an alias compares equal: int4
        // comes back as integer, just as information_schema reports it.
        const QVariant wanted = m_cnn.scalar(QStringLiteral("SELECT pg_typeof(CAST(NULL AS %1))::text").arg(type));
        if (!now.isValid() || !wanted.isValid()) {
            m_error = m_cnn.errorText();
            return false;
        }
        if (now.toString() == wanted.toString())
            return true;
        // A column that views read cannot change its type: the views go first and are made again at the
        // end of the level from their kept definitions.
        db::Recordset rs;
        if (!m_cnn.fill(QString::fromLatin1(kDependentViews), rs, {table.toLower()})) {
            m_error = m_cnn.errorText();
            return false;
        }
        QStringList drop;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString view = rs.text(QStringLiteral("name"));
            QString select = rs.text(QStringLiteral("definition")).trimmed();
            if (select.endsWith(QLatin1Char(';')))
                select.chop(1);
            // Listed for dropping even when its definition is already kept: an earlier step may
            // have saved the view and a later one made it again, and it would still block the type
            // change.
            drop << view;
            bool known = false;
            for (const SavedView& v : *dependents)
                known = known || v.name.compare(view, Qt::CaseInsensitive) == 0;
            if (!known)
                dependents->append(SavedView{view, QStringLiteral("CREATE VIEW %1 AS %2").arg(view, select)});
        }
        // Dropping one view with CASCADE can take later ones of the list with it; IF EXISTS keeps
        // their own turn from failing.
        for (const QString& view : drop)
            if (!exec(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(view)))
                return false;
        // The stored values are converted by the cast, so a single value that cannot be cast makes
        // the step and its level fail.
        return exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING CAST(%2 AS %3)").arg(table, column, type));
    }
    // SQLite: the declared type is only the table's definition (values stay as they are stored); rewrite it
    // there as widen does.
    db::Recordset rs;
    if (!m_cnn.fill(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), rs, {table})
        || rs.Eof()) {
        m_error = m_cnn.errorText();
        return false;
    }
    const QString sql = rs.text(QStringLiteral("sql"));
    // Captures the type with its optional brackets, so "Qty DECIMAL(10,2)" yields DECIMAL(10,2).
    // The lookbehind keeps Qty from matching at the end of a longer name such as MinQty.
    const QRegularExpression col(QStringLiteral("(?<!\\w)\"?%1\"?\\s+(\\w+(?:\\s*\\([^)]*\\))?)").arg(QRegularExpression::escape(column)),
                                 QRegularExpression::CaseInsensitiveOption);
    const auto m = col.match(sql);
    if (!m.hasMatch()) {
        m_error = QStringLiteral("The definition of %1 does not declare %2").arg(table, column);
        return false;
    }
    if (m.captured(1).compare(type, Qt::CaseInsensitive) == 0)
        return true;
    QString changed = sql;
    changed.replace(m.capturedStart(1), m.capturedLength(1), type);
    const QVariant version = m_cnn.scalar(QStringLiteral("PRAGMA schema_version"));
    if (!version.isValid()) {
        m_error = m_cnn.errorText();
        return false;
    }
    return exec(QStringLiteral("PRAGMA writable_schema = ON"))
           && exec(QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE type = 'table' AND lower(name) = lower(%2)")
                       .arg(db::Dialect::quote(changed), db::Dialect::quote(table)))
           && exec(QStringLiteral("PRAGMA schema_version = %1").arg(version.toLongLong() + 1))
           && exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// Takes the first word as the id and the rest as the description, then adds a SetOtorisasi row
// with all flags 0 for each SetOtorTipe row that has none for this id. Both inserts skip what
// exists, so a repeated run adds nothing and flags already set stay.
bool SchemaUpgrader::rightsModule(const QString& args)
{
    const QString id = args.section(QLatin1Char(' '), 0, 0).trimmed();
    const QString desc = args.section(QLatin1Char(' '), 1).trimmed();
    if (id.isEmpty()) {
        m_error = QStringLiteral("rights-module needs a module id");
        return false;
    }
    const QString qid = db::Dialect::quote(id);
    return exec(QStringLiteral("INSERT INTO SetOtor (OTORID, OTORDESC, MODULID) SELECT %1, %2, 'ORV' "
                               "WHERE NOT EXISTS (SELECT 1 FROM SetOtor WHERE OTORID = %1)")
                    .arg(qid, db::Dialect::quote(desc)))
           && exec(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                  "SELECT g.OTORTIPE, %1, 0, 0, 0, 0, 0, 0 FROM SetOtorTipe g WHERE NOT EXISTS "
                                  "(SELECT 1 FROM SetOtorisasi o WHERE o.OTORTIPE = g.OTORTIPE AND o.OTORID = %1)")
                       .arg(qid));
}

// Asks the catalog for views alone. The callers need this because a level may have turned a view
// into a table, and DROP VIEW on a table is an error even with IF EXISTS.
bool SchemaUpgrader::isView(const QString& name)
{
    const QString sql = m_cnn.backend() == db::Backend::SQLite
                            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND lower(name) = lower(?)")
                            : QStringLiteral("SELECT 1 FROM information_schema.views WHERE table_schema = current_schema() "
                                             "AND table_name = lower(?)");
    return m_cnn.scalar(sql, {name}).isValid();
}

bool SchemaUpgrader::dropView(const QString& name, QList<SavedView>* dependents)
{
    if (!isView(name))
        return true;  // gone already, or a table by now
    if (m_cnn.backend() == db::Backend::SQLite)
        return exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
    // The definitions must be read before the drop, because CASCADE removes those views from the
    // catalog as well. The named view itself is not kept; if kept views read it, a later step of
    // the level has to make that name again, or restoreViews fails.
    return keepDependents(name, dependents) && exec(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(name));
}

bool SchemaUpgrader::createView(const QString& name, const QString& sql, QList<SavedView>* dependents)
{
    // A later level turned this view into a table: the older definition has nothing left to do.
    if (m_cnn.tableExists(name) && !isView(name))
        return true;
    // SQLite leaves the views that read this one in place when it is dropped, so there is nothing
    // to keep.
    if (m_cnn.backend() == db::Backend::SQLite)
        return exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name)) && exec(sql);
    return keepDependents(name, dependents) && exec(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(name)) && exec(sql);
}

bool SchemaUpgrader::keepDependents(const QString& name, QList<SavedView>* dependents)
{
    // PostgreSQL drops the views that read this one with it (CASCADE); keep their definitions so that the
    // level can make them again and no view goes missing between levels.
    db::Recordset rs;
    if (!m_cnn.fill(QString::fromLatin1(kDependentViews), rs, {name.toLower()})) {
        m_error = m_cnn.errorText();
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString view = rs.text(QStringLiteral("name"));
        QString select = rs.text(QStringLiteral("definition")).trimmed();
        if (select.endsWith(QLatin1Char(';')))
            select.chop(1);
        // The list is shared by all steps of a level, so a view met twice keeps its first
        // definition and is made again only once.
        bool known = false;
        for (const SavedView& v : *dependents)
            known = known || v.name.compare(view, Qt::CaseInsensitive) == 0;
        if (!known)
            dependents->append(SavedView{view, QStringLiteral("CREATE VIEW %1 AS %2").arg(view, select)});
    }
    return true;
}

bool SchemaUpgrader::restoreViews(const QList<SavedView>& views)
{
    QList<SavedView> pending;
    // A view that a step of this level has made itself is already there, so the level's own
    // definition wins over the kept one.
    for (const SavedView& v : views)
        if (!m_cnn.tableExists(v.name))
            pending << v;
    // A view may read another one of the list: make them in as many rounds as they need.
    while (!pending.isEmpty()) {
        QList<SavedView> left;
        QString lastError;
        for (const SavedView& v : pending) {
            if (!exec(v.create)) {
                lastError = QStringLiteral("View %1 could not be made again: %2").arg(v.name, m_error);
                left << v;
            }
        }
        // A round that made no view would repeat without end, so it stops with the error of the
        // last view tried. Otherwise the list gets shorter each round and the loop ends.
        if (left.size() == pending.size()) {
            m_error = lastError;
            return false;
        }
        pending = left;
    }
    return true;
}

bool SchemaUpgrader::applyLevel(int level)
{
    const QString script = resourceText(levelFile(level));
    if (script.isEmpty()) {
        m_error = QStringLiteral("Level %1 is missing").arg(level);
        return false;
    }
    const Level parsed = parseLevel(script, m_cnn.dialect());
    // The number in the file has to agree with the one in its name. This is checked before any
    // step touches the database.
    if (parsed.number != level) {
        m_error = QStringLiteral("%1 is not marked as level %2").arg(levelFile(level)).arg(level);
        return false;
    }
    // Filled by the retype, drop and create steps and used only after the last one, since a later
    // step may still replace what these views read.
    QList<SavedView> dependents;
    for (const Step& s : parsed.steps) {
        bool ok = true;
        switch (s.kind) {
        case Step::AddColumn: ok = addColumn(s.text); break;
        case Step::Widen: ok = widen(s.text); break;
        case Step::Retype: ok = retype(s.text, &dependents); break;
        case Step::Rights: ok = rightsModule(s.text); break;
        case Step::DropView: ok = dropView(s.text, &dependents); break;
        case Step::Sql: {
            // A CREATE VIEW goes through createView, because the name may already exist and other
            // views may depend on it.
            auto m = createViewPattern().match(s.text);
            ok = m.hasMatch() ? createView(m.captured(1), s.text, &dependents) : exec(s.text);
            break;
        }
        }
        if (!ok)
            return false;
    }
    return restoreViews(dependents);
}

bool SchemaUpgrader::recreateViews()
{
    QStringList views;
    // Holds every statement of the views files, while only the names of plain CREATE VIEW
    // statements are dropped. Any other statement in those files must therefore bear being run
    // again on an existing database.
    QStringList stmts;
    for (const QString& a : areaOrder())
        for (const QString& s : m_cnn.dialect().scriptStatements(resourceText(a + QStringLiteral("_views.sql")))) {
            auto m = createViewPattern().match(s);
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
    m_failed = 0;
    m_applied.clear();
    const int newest = latestLevel();
    // A negative upTo means the newest level. One below the newest stops early and leaves the area
    // views as they are; one above it ends in an error from applyLevel, which finds no text for
    // that level.
    const int last = upTo < 0 ? newest : upTo;
    // Held until the function returns: each level commits on its own, and the lock outlives them all.
    db::SessionLock lock(m_cnn, QString::fromLatin1(kLockName));
    if (!lock.acquire(m_lockTimeout, m_lockWait)) {
        m_error = lock.errorText();
        return false;
    }
    // Read only once the lock is held, so a program that had to wait sees the levels the other one
    // applied and does not repeat them.
    const int stored = storedLevel();
    if (stored < 0)
        return false;
    // With 3 stored and 5 as the last level, levels 4 and 5 run. When nothing is left to apply,
    // the area views are not made again either.
    for (int level = stored + 1; level <= last; ++level) {
        if (m_progress)
            m_progress(level);
        // If level 5 fails after level 4 went through, 4 stays committed and listed in m_applied,
        // m_failed is 5, and the next run starts at 5.
        db::TransactionGuard tx(m_cnn);
        if (!tx.active()) {
            m_error = QStringLiteral("Level %1: %2").arg(level).arg(m_cnn.errorText());
            m_failed = level;
            return false;
        }
        // The views of the area files need the whole schema: they are made again with the newest level, in
        // its transaction, so that a failure there leaves that level to be run again.
        const bool ok = applyLevel(level) && (level != newest || recreateViews())
                        && exec(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = %1 WHERE MODULID = 'ORV'").arg(level));
        if (!ok) {
            tx.rollback();
            m_error = QStringLiteral("Level %1: %2").arg(level).arg(m_error);
            m_failed = level;
            return false;
        }
        if (!tx.commit()) {
            m_error = QStringLiteral("Level %1: %2").arg(level).arg(m_cnn.errorText());
            m_failed = level;
            return false;
        }
        m_applied << QString::number(level);
    }
    return true;
}

}  // namespace schema
