#include "core/QueryReaderRole.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace queryreader {

namespace {

bool failed(db::Connection& cnn, QString* why, const QString& what)
{
    *why = what + QStringLiteral(": ") + cnn.errorText();
    return false;
}

// Whether the check answers a row; nothing when it cannot be read, which is a failure and never "no": a grant or
// revoke skipped on a failed check would leave the role with more or less than it should hold.
std::optional<bool> holds(db::Connection& cnn, const QString& sql, const QVariantList& params = {})
{
    const auto rs = cnn.query(sql, params);
    if (!rs || !rs->isOpen())
        return std::nullopt;
    return !rs->Eof();
}

}  // namespace

bool grantReading(db::Connection& cnn, const QString& role, QString* why)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const QString schema = cnn.scalar(QStringLiteral("SELECT quote_ident(current_schema())")).toString();
    if (schema.isEmpty())
        return failed(cnn, why, QStringLiteral("The schema cannot be read"));
    // The schema's usage, when the role has it not already (through PUBLIC, as a schema "public" gives it).
    const std::optional<bool> usage = holds(cnn, QStringLiteral("SELECT 1 WHERE has_schema_privilege(?, current_schema(), 'USAGE')"), {role});
    if (!usage)
        return failed(cnn, why, QStringLiteral("The rights of the role %1 on the schema cannot be read").arg(role));
    if (!*usage && !cnn.execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role)))
        return failed(cnn, why, QStringLiteral("The role %1 cannot be given the schema").arg(role));
    for (const QString& grant : {QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2"),
                                 QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2")})
        if (!cnn.execute(grant.arg(schema, role)))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given the tables").arg(role));
    // The posting secret (DatabaseRoles) is no table to read.
    const std::optional<bool> secretTable = holds(cnn, QStringLiteral("SELECT 1 WHERE to_regclass('sys_postingsecret') IS NOT NULL"));
    if (!secretTable)
        return failed(cnn, why, QStringLiteral("The posting secret's table cannot be looked up"));
    if (*secretTable && !cnn.execute(QStringLiteral("REVOKE ALL ON sys_postingsecret FROM %1").arg(role)))
        return failed(cnn, why, QStringLiteral("The role %1 cannot be kept from the posting secret").arg(role));
    // The operators' password hashes: every relation holding the column (the table and the views over it) is
    // readable by the role in its other columns only.
    auto secret = cnn.query(QStringLiteral("SELECT quote_ident(table_name), string_agg(quote_ident(column_name), ', ') "
                                           "FILTER (WHERE lower(column_name) <> 'kunci') "
                                           "FROM information_schema.columns WHERE table_schema = current_schema() "
                                           "GROUP BY table_name HAVING bool_or(lower(column_name) = 'kunci')"));
    if (!secret || !secret->isOpen())
        return failed(cnn, why, QStringLiteral("The columns of the schema cannot be read"));
    for (; !secret->Eof(); secret->MoveNext()) {
        const QString table = secret->value(0).toString(), others = secret->value(1).toString();
        if (!cnn.execute(QStringLiteral("REVOKE SELECT ON %1.%2 FROM %3").arg(schema, table, role))
            || (!others.isEmpty()
                && !cnn.execute(QStringLiteral("GRANT SELECT (%1) ON %2.%3 TO %4").arg(others, schema, table, role))))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be kept from the password hashes").arg(role));
    }
    return true;
}

}  // namespace queryreader
