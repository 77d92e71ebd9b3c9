/*
 * Supplies the schema's SQL text and builds a new database from it. File names are derived from
 * areaOrder, their text comes from Qt resources, and runScripts executes them in one transaction.
 * createDatabase ties this together: compatibility scripts, area files, boolean columns, and last
 * SchemaUpgrader, which itself calls back here for level files and table definitions.
 */
#include "schema/SchemaLoader.h"

#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "schema/SchemaUpgrader.h"

#include <QFile>
#include <QRegularExpression>

namespace schema {

QStringList areaOrder()
{
    return {QStringLiteral("core"),      QStringLiteral("masters"),     QStringLiteral("products"),
            QStringLiteral("partners"),  QStringLiteral("discounts"),   QStringLiteral("costing"),
            QStringLiteral("ledger"),    QStringLiteral("finance"),     QStringLiteral("purchasing"),
            QStringLiteral("sales"),     QStringLiteral("receivables"), QStringLiteral("payables"),
            QStringLiteral("stock"),     QStringLiteral("tax"),         QStringLiteral("service"),
            QStringLiteral("admin")};
}

QString resourceText(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    // An absent resource is not an error: callers see an empty text, which is how an area can do
    // without a views file and how SchemaUpgrader finds out which levels exist.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList newDatabaseScripts()
{
    QStringList files;
    for (const QString& a : areaOrder())
        files << a + QStringLiteral(".sql");
    for (const QString& a : areaOrder())
        files << a + QStringLiteral("_views.sql");
    return files;
}

QStringList booleanColumns()
{
    // Built on the first call and then kept, since it reads and scans every schema file.
    static const QStringList cols = [] {
        QStringList out;
        for (const QString& f : newDatabaseScripts())
            out << db::Dialect::bitColumns(resourceText(f));
        out.removeDuplicates();
        return out;
    }();
    return cols;
}

bool hasSchema(db::Connection& cnn) { return cnn.tableExists(QStringLiteral("Inv_ORV_Update")); }

bool runScripts(db::Connection& cnn, const QList<Script>& scripts, QString* error)
{
    db::TransactionGuard tx(cnn);
    if (!tx.active()) {
        *error = cnn.errorText();
        return false;
    }
    for (const Script& script : scripts) {
        for (const QString& stmt : cnn.dialect().scriptStatements(script.text)) {
            if (!tx.run(stmt)) {
                *error = QStringLiteral("%1: %2\n%3").arg(script.name, cnn.errorText(), stmt);
                return false;
            }
        }
    }
    if (!tx.commit()) {
        *error = cnn.errorText();
        return false;
    }
    return true;
}

QList<Script> compatibilityScripts(const db::Dialect& dialect)
{
    if (dialect.backend() != db::Backend::PostgreSQL)
        return {};
    const QString name = QStringLiteral("compat_postgres.sql");
    return {Script{name, resourceText(name)}};
}

QString tableDefinition(const QString& table)
{
    // The bracket required after the name keeps longer names out: a search for Inv_ORV does not
    // stop at Inv_ORV_Update.
    const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+%1\\s*\\(").arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& a : areaOrder()) {
        QStringList current;
        for (const QString& line : resourceText(a + QStringLiteral(".sql")).split(QLatin1Char('\n'))) {
            if (line.trimmed().startsWith(QLatin1String("--")))
                continue;
            current << line;
            // A statement ends only where a line ends with a semicolon; one in the middle of a
            // line does not split it.
            if (!line.trimmed().endsWith(QLatin1Char(';')))
                continue;
            QString stmt = current.join(QLatin1Char('\n')).trimmed();
            current.clear();
            if (create.match(stmt).hasMatch()) {
                stmt.chop(1);
                return stmt;
            }
        }
    }
    return QString();
}

bool createDatabase(db::Connection& cnn, QString* error)
{
    QList<Script> scripts = compatibilityScripts(cnn.dialect());
    for (const QString& file : newDatabaseScripts())
        scripts << Script{file, resourceText(file)};
    if (!runScripts(cnn, scripts, error))
        return false;
    cnn.setBooleanColumns(booleanColumns());
    // The scripts are committed by now, so a failing level does not undo them. A later run of the
    // upgrader goes on from the stored level.
    SchemaUpgrader up(cnn);
    if (!up.run()) {
        *error = up.lastError();
        return false;
    }
    return true;
}

}  // namespace schema
