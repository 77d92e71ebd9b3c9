#include "core/QueryReaderRole.h"

#include "platform/db/Connection.h"
#include "platform/db/TypedQuery.h"

namespace queryreader {

bool ensure(db::Connection& cnn, QString* why)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const QString role = QLatin1String(db::TypedQuery::kReaderRole);
    const auto fail = [&](const QString& what) {
        *why = what + QStringLiteral(": ") + cnn.errorText();
        return false;
    };
    const auto exists = [&] {
        return cnn.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isValid();
    };
    const auto login = cnn.query(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = current_user"));
    if (!login->isOpen() || login->Eof())
        return fail(QStringLiteral("The login's rights cannot be read"));
    const bool superuser = login->value(0).toBool();
    const bool mayCreate = superuser || login->value(1).toBool();
    if (!exists()) {
        if (!mayCreate) {
            *why = QStringLiteral("The login may not create the role %1").arg(role);
            return false;
        }
        // Another set-up on the same server may create it at the same moment.
        if (!cnn.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT").arg(role)) && !exists())
            return fail(QStringLiteral("The role %1 cannot be created").arg(role));
    }
    if (!superuser
        && !cnn.scalar(QStringLiteral("SELECT 1 WHERE pg_has_role(current_user, ?, 'MEMBER')"), {role}).isValid()
        && !cnn.execute(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role)))
        return fail(QStringLiteral("The role %1 cannot be granted to the login").arg(role));
    const QString schema = cnn.scalar(QStringLiteral("SELECT quote_ident(current_schema())")).toString();
    if (schema.isEmpty())
        return fail(QStringLiteral("The schema cannot be read"));
    for (const QString& grant : {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2"),
                                 QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2"),
                                 QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2")})
        if (!cnn.execute(grant.arg(schema, role)))
            return fail(QStringLiteral("The role %1 cannot be given the tables").arg(role));
    if (superuser) {
        for (const char* revoke : {"REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC",
                                   "REVOKE USAGE ON LANGUAGE plpgsql FROM PUBLIC"})
            if (!cnn.execute(QString::fromLatin1(revoke)))
                return fail(QStringLiteral("The role %1 cannot be kept to reading").arg(role));
    }
    return true;
}

}  // namespace queryreader
