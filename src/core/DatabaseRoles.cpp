#include "core/DatabaseRoles.h"

#include "core/PostingCode.h"
#include "core/QueryReaderRole.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypedQuery.h"

#include <QRegularExpression>


#include <optional>

namespace dbroles {

namespace {

constexpr char kOwnerSuffix[] = "_owner";
constexpr char kRuntimeSuffix[] = "_app";

bool failed(db::Connection& cnn, QString* why, const QString& what)
{
    *why = what + QStringLiteral(": ") + cnn.errorText();
    return false;
}

QString schemaOf(db::Connection& cnn) { return cnn.scalar(QStringLiteral("SELECT quote_ident(current_schema())")).toString(); }

// Whether the server has the role; nothing when pg_roles cannot be read, which is a failure and not "no role".
std::optional<bool> roleExists(db::Connection& cnn, const QString& role)
{
    const auto rs = cnn.query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role});
    if (!rs->isOpen())
        return std::nullopt;
    return !rs->Eof();
}

// The posting secret and its two functions, made by the owner. The day's code is HMAC-SHA-256 of the day
// (yyyy-MM-dd) under the key, its first eight bytes written in the alphabet of 32 letters and digits.
bool makePostingSecret(db::Connection& cnn, const Names& n, const QString& schema, QString* why)
{
    const QString code = QStringLiteral(
        "CREATE OR REPLACE FUNCTION erp_posting_code(d date) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER "
        "SET search_path = %1, pg_temp AS $f$ "
        "SELECT string_agg(substr('ABCDEFGHJKLMNPQRSTUVWXYZ23456789', get_byte(q.h, i) %% 32 + 1, 1), '' ORDER BY i) "
        "FROM (SELECT sha256(p.okey || sha256(p.ikey || convert_to(to_char(d, 'YYYY-MM-DD'), 'UTF8'))) AS h "
        "      FROM (SELECT string_agg(set_byte(CAST('\\x00' AS bytea), 0, get_byte(k.pad, j) # 92), CAST('' AS bytea) ORDER BY j) AS okey, "
        "                   string_agg(set_byte(CAST('\\x00' AS bytea), 0, get_byte(k.pad, j) # 54), CAST('' AS bytea) ORDER BY j) AS ikey "
        "            FROM (SELECT Secret || decode(repeat('00', 64 - length(Secret)), 'hex') AS pad "
        "                  FROM Sys_PostingSecret WHERE Id = 1 AND length(Secret) BETWEEN 1 AND 64) k, "
        "                 generate_series(0, 63) j) p) q, generate_series(0, 7) i "
        "$f$").arg(schema).replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QString check = QStringLiteral(
        "CREATE OR REPLACE FUNCTION erp_posting_code_ok(d date, code text) RETURNS boolean LANGUAGE sql STABLE "
        "SECURITY DEFINER SET search_path = %1, pg_temp AS $f$ "
        "SELECT coalesce(code = erp_posting_code(d), false) $f$").arg(schema);
    const QStringList steps{
        QStringLiteral("CREATE TABLE IF NOT EXISTS Sys_PostingSecret (Id INT PRIMARY KEY, Secret bytea NOT NULL)"),
        QStringLiteral("REVOKE ALL ON Sys_PostingSecret FROM PUBLIC, %1, %2").arg(n.runtime, QLatin1String(db::TypedQuery::kReaderRole)),
        code,
        check,
        QStringLiteral("REVOKE EXECUTE ON FUNCTION erp_posting_code(date) FROM PUBLIC"),
        QStringLiteral("REVOKE EXECUTE ON FUNCTION erp_posting_code_ok(date, text) FROM PUBLIC"),
        QStringLiteral("GRANT EXECUTE ON FUNCTION erp_posting_code_ok(date, text) TO %1").arg(n.runtime),
    };
    for (const QString& step : steps)
        if (!cnn.execute(step))
            return failed(cnn, why, QStringLiteral("The posting secret cannot be kept in the database"));
    if (!cnn.execute(QStringLiteral("INSERT INTO Sys_PostingSecret (Id, Secret) SELECT 1, decode(?, 'base64') "
                                    "WHERE NOT EXISTS (SELECT 1 FROM Sys_PostingSecret WHERE Id = 1)"),
                     {PostingCode::newKey()}))
        return failed(cnn, why, QStringLiteral("The posting secret cannot be written"));
    return true;
}

}  // namespace

Names namesFor(const QString& database)
{
    QString base = database.toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    if (base.isEmpty() || base[0].isDigit())
        base.prepend(QLatin1Char('d'));
    base = base.left(63 - int(sizeof kOwnerSuffix - 1));
    return {base + QLatin1String(kOwnerSuffix), base + QLatin1String(kRuntimeSuffix)};
}

bool namesOf(db::Connection& cnn, Names* names, QString* why)
{
    *names = {};
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const auto tables = cnn.query(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = current_schema() "
                                                 "AND tablename = 'inv_orv_update'"));
    if (!tables->isOpen())
        return failed(cnn, why, QStringLiteral("The owner of the database's tables cannot be read"));
    const QString owner = tables->Eof() ? QString() : tables->value(0).toString();
    if (!owner.endsWith(QLatin1String(kOwnerSuffix)))
        return true;
    const QString runtime = owner.chopped(int(sizeof kOwnerSuffix - 1)) + QLatin1String(kRuntimeSuffix);
    const std::optional<bool> there = roleExists(cnn, runtime);
    if (!there)
        return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(runtime));
    if (*there)
        *names = {owner, runtime};
    return true;
}

bool prepareNew(db::Connection& cnn, QString* why)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const auto login = cnn.query(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = current_user"));
    if (!login->isOpen() || login->Eof())
        return failed(cnn, why, QStringLiteral("The login's rights cannot be read"));
    const bool superuser = login->value(0).toBool();
    if (!superuser && !login->value(1).toBool()) {
        *why = QStringLiteral("the login may not create roles (it needs CREATEROLE)");
        return false;
    }
    const QString database = cnn.scalar(QStringLiteral("SELECT current_database()")).toString();
    if (database.isEmpty())
        return failed(cnn, why, QStringLiteral("The database's name cannot be read"));
    const Names n = namesFor(database);
    const QString schema = schemaOf(cnn);
    if (schema.isEmpty())
        return failed(cnn, why, QStringLiteral("The schema cannot be read"));
    for (const QString& role : {n.owner, n.runtime}) {
        const std::optional<bool> there = roleExists(cnn, role);
        if (!there)
            return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(role));
        // Another set-up may make the role between the read and the CREATE: read once more before failing.
        if (!*there && !cnn.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role)) && roleExists(cnn, role) != true)
            return failed(cnn, why, QStringLiteral("The role %1 cannot be created").arg(role));
    }
    if (!queryreader::create(cnn, why))
        return false;
    const QString reader = QLatin1String(db::TypedQuery::kReaderRole);
    QStringList steps;
    if (!superuser)
        steps << QStringLiteral("GRANT %1 TO CURRENT_USER").arg(n.owner) << QStringLiteral("GRANT %1 TO CURRENT_USER").arg(n.runtime);
    steps << QStringLiteral("GRANT %1 TO %2").arg(reader, n.owner) << QStringLiteral("GRANT %1 TO %2").arg(reader, n.runtime)
          << QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %2").arg(schema, n.owner)
          << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, n.runtime)
          // The text type the schema uses, made by the login (the owner role may not add extensions).
          << QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")
          << QStringLiteral("SET ROLE %1").arg(n.owner);
    for (const QString& step : steps)
        if (!cnn.execute(step))
            return failed(cnn, why, QStringLiteral("The roles %1 and %2 cannot be set up").arg(n.owner, n.runtime));
    return true;
}

bool actAsOwner(db::Connection& cnn, QString* why)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const QString owner = cnn.scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = current_schema() "
                                                    "AND tablename = 'inv_orv_update'")).toString();
    if (owner.isEmpty() || owner == cnn.scalar(QStringLiteral("SELECT current_user")).toString())
        return true;
    if (!cnn.execute(QStringLiteral("SET ROLE ") + cnn.scalar(QStringLiteral("SELECT quote_ident(?)"), {owner}).toString()))
        return failed(cnn, why, QStringLiteral("The login may not act as %1, the owner of the database's tables").arg(owner));
    return true;
}

bool grantAll(db::Connection& cnn, QString* why)
{
    Names n;
    if (!namesOf(cnn, &n, why))
        return false;
    if (n.isEmpty())
        return true;
    const QString schema = schemaOf(cnn);
    if (schema.isEmpty())
        return failed(cnn, why, QStringLiteral("The schema cannot be read"));
    for (const QString& grant :
         {QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2"),
          QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2"),
          QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %2"),
          QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO %2")})
        if (!cnn.execute(grant.arg(schema, n.runtime)))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given the tables").arg(n.runtime));
    return queryreader::grantReading(cnn, why) && makePostingSecret(cnn, n, schema, why);
}

QString postingCodeFor(db::Connection& cnn, const QDate& day, QString* why)
{
    if (!actAsOwner(cnn, why))
        return QString();
    const QString code = cnn.scalar(QStringLiteral("SELECT erp_posting_code(CAST(? AS date))"), {day.toString(Qt::ISODate)}).toString();
    if (code.isEmpty())
        *why = cnn.errorText().isEmpty() ? QStringLiteral("the database holds no posting secret") : cnn.errorText();
    return code;
}

bool postingCodeAccepted(db::Connection& cnn, const QString& code, const QDate& day, bool* failed)
{
    if (failed)
        *failed = false;
    if (code.isEmpty() || !day.isValid())
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT erp_posting_code_ok(CAST(? AS date), ?)"), {day.toString(Qt::ISODate), code});
    if (!rs || !rs->isOpen()) {
        if (failed)
            *failed = true;
        return false;
    }
    return !rs->Eof() && rs->value(0).toBool();
}

}  // namespace dbroles
