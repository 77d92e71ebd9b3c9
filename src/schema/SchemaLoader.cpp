#include "schema/SchemaLoader.h"

#include "platform/db/Connection.h"
#include "schema/SchemaUpgrader.h"

#include <QFile>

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

bool createDatabase(db::Connection& cnn, QString* error)
{
    QStringList scripts;
    if (cnn.backend() == db::Backend::PostgreSQL)
        scripts << QStringLiteral("compat_postgres.sql");
    scripts << newDatabaseScripts();
    if (!cnn.beginTrans()) {
        *error = cnn.errorText();
        return false;
    }
    for (const QString& file : scripts) {
        const QString text = resourceText(file);
        for (const QString& stmt : cnn.dialect().scriptStatements(text)) {
            if (!cnn.execute(stmt)) {
                *error = QStringLiteral("%1: %2\n%3").arg(file, cnn.errorText(), stmt);
                cnn.rollbackTrans();
                return false;
            }
        }
    }
    if (!cnn.commitTrans()) {
        *error = cnn.errorText();
        return false;
    }
    cnn.setBooleanColumns(booleanColumns());
    SchemaUpgrader up(cnn);
    if (!up.run()) {
        *error = up.lastError();
        return false;
    }
    return true;
}

}  // namespace schema
