#include "core/DatabaseRoles.h"

#include "core/PostingCode.h"
#include "core/QueryReaderRole.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypedQuery.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace dbroles {

namespace {

constexpr char kOwnerSuffix[] = "_owner";
constexpr char kRuntimeSuffix[] = "_app";
constexpr char kReaderSuffix[] = "_reader";
// The role's comment that names its database.
constexpr char kLabel[] = "inventory database ";
// The role every database shared before each had a reading role of its own.
constexpr char kSharedReader[] = "erp_sql_reader";

// What the runtime role may do on the tables whose rights are not the full four: the program's statements there,
// and no more (tests/core/SharedServerTest.cpp checks them against the statements of the source).
struct TableRights {
    const char* table;
    const char* rights;
    const char* insertColumns;  // the columns an INSERT may name, when not every one
};
const TableRights kRights[] = {
    // The log-in record: the log-in writes a row and reads the recent ones; no row is changed or taken away, so
    // that a guesser can neither lift the wait nor wipe the trace. A row's number is the record's own to give.
    {"sys_login_log", "SELECT, INSERT", "OPR, PTID, LOID, Workstation, LoginTime, Success"},
    // The record of deleted invoices: written once; the salesman's code is carried along when it is changed.
    {"inv_penjualan_log", "SELECT, INSERT, UPDATE", ""},
    // The posting secret is the owner's alone; the wrong posting codes are written by the database's own check.
    {"sys_postingsecret", "", ""},
    {"sys_posting_try", "SELECT", ""},
    // The company's journal rule: stored once by the first workstation that needs it, never changed or taken away
    // by the program, so that no workstation books one kind of document another way.
    {"sys_jurnal_rule", "SELECT, INSERT", ""},
};
// The schema's functions the program's statements, its views and the SQL window run: every other function of the
// schema is its owner's (PUBLIC runs none of them there), so that one made later runs for no role by default.
const char* const kProgramFunctions[] = {
    "isnull", "getdate", "year", "month", "day", "todate", "dateadd", "datediff", "len", "xround", "round", "dmy",
    "rowhash", "fc_terbilang_ratus", "fc_terbilang_bulat", "fc_terbilang", "instr",
};
// Sequences of the owner's that no other role may take a value of: the moment the next posting-code check may
// answer (see makePostingSecret).
const char kPauseSequence[] = "sys_posting_pause";
// How long a wrong posting code keeps the next check of the database waiting, in milliseconds.
constexpr int kPostingTryPauseMs = 1000;
// How long a posting-code check waits for its turn while another workstation's question holds it: a few pauses
// (the questions queued before it), then the check answers that it is busy.
constexpr int kPostingTurnWaitMs = 5000;
const char kAllRights[] = "SELECT, INSERT, UPDATE, DELETE";

bool failed(db::Connection& cnn, QString* why, const QString& what)
{
    *why = what + QStringLiteral(": ") + cnn.errorText();
    return false;
}

// What the set-up could not do itself, added to the note it answers with (when it was given one).
void addNote(QString* note, const QString& text)
{
    if (note)
        *note += (note->isEmpty() ? QString() : QStringLiteral(" ")) + text;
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

// A failed step on the shared reading role of earlier set-ups: when the role was dropped meanwhile (another
// database's upgrade, an administrator), it holds nothing here any more and the step is done (true); otherwise
// the failure, as failed() tells it.
bool sharedReaderDropped(db::Connection& cnn, QString* why, const QString& what)
{
    const QString error = cnn.errorText();
    if (roleExists(cnn, QLatin1String(kSharedReader)) == std::optional<bool>(false))
        return true;
    *why = what + QStringLiteral(": ") + error;
    return false;
}

// The login's power over roles: superuser, may create roles; nothing when it cannot be read.
struct LoginPower {
    bool superuser = false;
    bool createRole = false;
};
std::optional<LoginPower> loginPower(db::Connection& cnn)
{
    const auto login = cnn.query(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = session_user"));
    if (!login->isOpen() || login->Eof())
        return std::nullopt;
    return LoginPower{login->value(0).toBool(), login->value(1).toBool()};
}

// The server's version as a number (150004 for 15.4); nothing when it cannot be read.
std::optional<int> serverVersion(db::Connection& cnn)
{
    bool ok = false;
    const int version = cnn.scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toString().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return version;
}

// Runs `work` as the session's login and acts as the role it acted as before again afterwards (the set-up acts as
// the owner; granting roles and the functions of the catalogue are the login's to do).
bool asLogin(db::Connection& cnn, QString* why, const std::function<bool()>& work)
{
    const QString acting = cnn.scalar(QStringLiteral("SELECT quote_ident(current_user)")).toString();
    const QString login = cnn.scalar(QStringLiteral("SELECT quote_ident(session_user)")).toString();
    if (acting.isEmpty() || login.isEmpty())
        return failed(cnn, why, QStringLiteral("The login cannot be read"));
    if (acting != login && !cnn.execute(QStringLiteral("RESET ROLE")))
        return failed(cnn, why, QStringLiteral("The login cannot act as itself"));
    const bool ok = work();
    if (acting != login && !cnn.execute(QStringLiteral("SET ROLE ") + acting)) {
        if (ok)
            return failed(cnn, why, QStringLiteral("The login cannot act as %1 again").arg(acting));
        return false;
    }
    return ok;
}

// Makes the roles of `n` for `database` where missing and labels them with it; a role there already must carry
// the label of this database. *refused when one belongs to another database (or to none the set-up knows).
// `known`: the roles are this database's already (its tables belong to the owner): one made by an earlier set-up,
// before roles were labelled, is labelled now.
// *made (when given) gets each role this call created.
bool claimRoles(db::Connection& cnn, const Names& n, const QString& database, QString* why, bool* refused, bool known = false,
                QStringList* made = nullptr)
{
    const QString label = QLatin1String(kLabel) + database;
    const auto labelled = [&](const QString& role) {
        const QString literal = cnn.scalar(QStringLiteral("SELECT quote_literal(?)"), {label}).toString();
        return (!literal.isEmpty() && cnn.execute(QStringLiteral("COMMENT ON ROLE %1 IS %2").arg(role, literal)))
               || failed(cnn, why, QStringLiteral("The role %1 cannot be named for its database").arg(role));
    };
    for (const QString& role : {n.owner, n.runtime, n.reader}) {
        const auto rs = cnn.query(QStringLiteral("SELECT coalesce(shobj_description(oid, 'pg_authid'), '') FROM pg_roles WHERE rolname = ?"),
                                  {role});
        if (!rs->isOpen())
            return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(role));
        if (!rs->Eof()) {
            const QString other = rs->value(0).toString();
            if (other == label)
                continue;
            if (known && other.isEmpty()) {
                if (!labelled(role))
                    return false;
                continue;
            }
            *why = other.startsWith(QLatin1String(kLabel))
                       ? QStringLiteral("the role %1 belongs to the database %2, not to %3; a database of another name "
                                        "(differing in more than letter case) is set up with roles of its own")
                             .arg(role, other.mid(int(sizeof kLabel - 1)), database)
                       : QStringLiteral("the role %1 is there already and belongs to no database this set-up knows; "
                                        "the database %2 is not given a role another may hold (drop the role, or "
                                        "choose another database name)")
                             .arg(role, database);
            if (refused)
                *refused = true;
            return false;
        }
        // Another set-up may make the role between the read and the CREATE: read once more before failing.
        if (cnn.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN%2").arg(role, role == n.reader ? QStringLiteral(" NOINHERIT") : QString()))) {
            if (made)
                *made << role;
        } else if (roleExists(cnn, role) != true) {
            return failed(cnn, why, QStringLiteral("The role %1 cannot be created").arg(role));
        }
        if (!labelled(role))
            return false;
    }
    return true;
}

// The memberships the roles of `n` need, and the schema's rights of the owner and runtime roles; as the login.
// What is held already is not granted again (an upgrade by a login that may not grant roles finds it so).
bool joinRoles(db::Connection& cnn, const Names& n, bool superuser, const QString& schema, QString* why, QStringList* done = nullptr)
{
    struct Step {
        QString held;  // a query answering a row when nothing is to be done
        QVariantList params;
        QString grant;
    };
    QList<Step> steps;
    const QString member = QStringLiteral("SELECT 1 WHERE pg_has_role(%1, ?, 'MEMBER')");
    const QString onSchema = QStringLiteral("SELECT 1 WHERE has_schema_privilege(?, current_schema(), ?)");
    // The owner's right to create in the schema, held by name: one held through PUBLIC (a server before 15 lets
    // PUBLIC create in public) goes with closeSchema, unless the login may not take it from PUBLIC at all.
    const QString createByName = QStringLiteral(
        "SELECT 1 FROM pg_namespace s WHERE s.oid = CAST(current_schema() AS regnamespace) AND (EXISTS "
        "(SELECT 1 FROM aclexplode(s.nspacl) a JOIN pg_roles r ON r.oid = a.grantee WHERE r.rolname = ? AND a.privilege_type = 'CREATE') "
        "OR (has_schema_privilege(?, s.oid, 'CREATE') AND NOT %1 AND NOT pg_has_role(session_user, s.nspowner, 'MEMBER')))")
                                     .arg(superuser ? QStringLiteral("true") : QStringLiteral("false"));
    if (!superuser) {
        // Since 16 the role's creator holds it with ADMIN alone, neither acting as it nor using its rights: the login
        // grants itself both (before 16 the membership gives them).
        const std::optional<int> version = serverVersion(cnn);
        if (!version)
            return failed(cnn, why, QStringLiteral("The server's version cannot be read"));
        const bool since16 = *version >= 160000;
        const QString mayAct = since16 ? QStringLiteral("SELECT 1 WHERE pg_has_role(session_user, ?, 'SET') AND pg_has_role(session_user, ?, 'USAGE')")
                                       : member.arg(QStringLiteral("session_user"));
        const QString with = since16 ? QStringLiteral(" WITH INHERIT TRUE, SET TRUE") : QString();
        for (const QString& role : {n.owner, n.runtime})
            steps << Step{mayAct, since16 ? QVariantList{role, role} : QVariantList{role},
                          QStringLiteral("GRANT %1 TO CURRENT_USER%2").arg(role, with)};
    }
    steps << Step{member.arg(QStringLiteral("?")), {n.runtime, n.reader}, QStringLiteral("GRANT %1 TO %2").arg(n.reader, n.runtime)}
          << Step{onSchema, {n.owner, QStringLiteral("USAGE")}, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, n.owner)}
          << Step{createByName, {n.owner, n.owner}, QStringLiteral("GRANT CREATE ON SCHEMA %1 TO %2").arg(schema, n.owner)}
          << Step{onSchema, {n.runtime, QStringLiteral("USAGE")}, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, n.runtime)}
          << Step{onSchema, {n.reader, QStringLiteral("USAGE")}, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, n.reader)};
    for (const Step& step : steps) {
        const auto held = cnn.query(step.held, step.params);
        if (!held->isOpen())
            return failed(cnn, why, QStringLiteral("The roles' rights cannot be read"));
        if (!held->Eof())
            continue;
        if (!cnn.execute(step.grant))
            return failed(cnn, why, QStringLiteral("The roles of %1 cannot be set up").arg(n.owner.chopped(int(sizeof kOwnerSuffix - 1))));
        if (done)
            *done << step.grant;
    }
    // A database set up when one reading role served every database: its roles leave that one, which reads the
    // other databases of the server.
    const std::optional<bool> shared = roleExists(cnn, QLatin1String(kSharedReader));
    if (!shared)
        return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(QLatin1String(kSharedReader)));
    if (*shared) {
        for (const QString& member : {n.owner, n.runtime}) {
            // A membership that cannot be read is no answer: the grants fail rather than leave it standing.
            const auto rs = cnn.query(QStringLiteral("SELECT 1 WHERE pg_has_role(?, ?, 'MEMBER')"), {member, QLatin1String(kSharedReader)});
            if (!rs || !rs->isOpen())
                return sharedReaderDropped(cnn, why, QStringLiteral("The membership of %1 in %2 cannot be read").arg(member, QLatin1String(kSharedReader)));
            if (!rs->Eof() && !cnn.execute(QStringLiteral("REVOKE %1 FROM %2").arg(QLatin1String(kSharedReader), member)))
                return sharedReaderDropped(cnn, why, QStringLiteral("The role %1 cannot leave %2").arg(member, QLatin1String(kSharedReader)));
        }
    }
    return true;
}

// The functions a reading role could leave its role by, or run a query text or read the server's files with:
// taken from PUBLIC inside this database, and given to the owner and runtime roles only where PUBLIC held them in
// a database as the server makes one, so that the program keeps what it had and no more. What a function held
// there is what the catalogue keeps as its initial rights (those the server, or the extension that brought it,
// gave it), or a function's default (PUBLIC runs it). Most of the server's file and large-object functions were
// never PUBLIC's: the roles get none of them, and a database an earlier set-up gave them to loses them here.
// Only a superuser may: for another login nothing changes and *note says so (the SQL window then stays closed,
// naming the functions).
bool closeReaderMeans(db::Connection& cnn, const Names& n, bool superuser, QString* why, QString* note, QStringList* done = nullptr)
{
    const QString held = QStringLiteral(
        "EXISTS (SELECT 1 FROM aclexplode(p.proacl) a JOIN pg_roles r ON r.oid = a.grantee "
        "        WHERE r.rolname = ? AND a.privilege_type = 'EXECUTE')");
    const QString state = QStringLiteral(
        "SELECT CAST(CAST(p.oid AS regprocedure) AS text), p.proname, "
        "  EXISTS (SELECT 1 FROM aclexplode(coalesce(i.initprivs, acldefault('f', p.proowner))) a "
        "          WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'), "
        "  EXISTS (SELECT 1 FROM aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) a "
        "          WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'), "
        "  %1, %1, %1 "
        "FROM pg_proc p LEFT JOIN pg_init_privs i ON i.objoid = p.oid AND i.classoid = CAST('pg_proc' AS regclass) "
        "AND i.objsubid = 0 WHERE %2 ORDER BY 1").arg(held, db::TypedQuery::openMeansCondition());
    auto rs = cnn.query(state, {n.owner, n.runtime, n.reader});
    if (!rs || !rs->isOpen())
        return failed(cnn, why, QStringLiteral("The server's functions cannot be read"));
    struct Function {
        QString signature, name;
        bool initial, isPublic, owner, runtime, reader;
    };
    QList<Function> functions;
    for (; !rs->Eof(); rs->MoveNext())
        functions.append({rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toBool(), rs->value(3).toBool(),
                          rs->value(4).toBool(), rs->value(5).toBool(), rs->value(6).toBool()});
    // Given back: what PUBLIC held initially and held here before it was taken, now or by an earlier set-up
    // (which gave it to the owner role then).
    const auto givenBack = [](const Function& f) { return f.initial && (f.isPublic || f.owner); };
    if (!superuser) {
        QStringList open, wide;
        for (const Function& f : functions) {
            if (f.isPublic || f.reader)
                open << f.name;
            if (!f.initial && (f.owner || f.runtime))
                wide << f.name;
        }
        open.removeDuplicates();
        wide.removeDuplicates();
        QStringList said;
        if (!open.isEmpty())
            said << QStringLiteral("Only a superuser can take %1 from the reading role %2: the SQL window stays closed "
                                   "until a superuser runs erp-setup --upgrade.").arg(open.join(QStringLiteral(", ")), n.reader);
        if (!wide.isEmpty())
            said << QStringLiteral("Only a superuser can take %1 from the roles %2 and %3, which a database of the server "
                                   "does not give them: a superuser runs erp-setup --upgrade.")
                        .arg(wide.join(QStringLiteral(", ")), n.owner, n.runtime);
        if (!said.isEmpty())
            addNote(note, said.join(QLatin1Char(' ')));
        return true;
    }
    int changed = 0;
    for (const Function& f : functions) {
        const bool given = givenBack(f);
        QStringList from;
        if (f.isPublic)
            from << QStringLiteral("PUBLIC");
        if (f.reader)
            from << n.reader;
        if (!given && f.owner)
            from << n.owner;
        if (!given && f.runtime)
            from << n.runtime;
        if ((!from.isEmpty()
             && !cnn.execute(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM %2").arg(f.signature, from.join(QStringLiteral(", ")))))
            || (given && !(f.owner && f.runtime)
                && !cnn.execute(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2, %3").arg(f.signature, n.owner, n.runtime))))
            return failed(cnn, why, QStringLiteral("The function %1 cannot be taken from the role %2").arg(f.signature, n.reader));
        changed += !from.isEmpty() || (given && !(f.owner && f.runtime));
    }
    if (done && changed > 0)
        *done << QStringLiteral("took %1 of the server's functions that read its files or run a query text from PUBLIC and the "
                                "reading role %2 in this database").arg(changed).arg(n.reader);
    return true;
}

// The program's functions of the schema (kProgramFunctions), given by name to `role` where it holds them not.
bool grantFunctions(db::Connection& cnn, const QString& role, QString* why)
{
    QStringList names;
    for (const char* f : kProgramFunctions)
        names << QLatin1String(f);
    auto rs = cnn.query(QStringLiteral("SELECT CAST(CAST(p.oid AS regprocedure) AS text) FROM pg_proc p "
                                       "WHERE p.pronamespace = CAST(current_schema() AS regnamespace) "
                                       "AND p.proname = ANY (string_to_array(?, ',')) "
                                       "AND NOT EXISTS (SELECT 1 FROM aclexplode(p.proacl) a JOIN pg_roles r ON r.oid = a.grantee "
                                       "                WHERE r.rolname = ? AND a.privilege_type = 'EXECUTE') ORDER BY 1"),
                        {names.join(QLatin1Char(',')), role});
    if (!rs || !rs->isOpen())
        return failed(cnn, why, QStringLiteral("The functions of the schema cannot be read"));
    QStringList lacking;
    for (; !rs->Eof(); rs->MoveNext())
        lacking << rs->value(0).toString();
    for (const QString& f : lacking)
        if (!cnn.execute(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(f, role)))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given the function %2").arg(role, f));
    return true;
}

// The shop's database: only its own roles connect, and the login that sets it up; PUBLIC, which every login of the
// server is, neither connects nor makes temporary tables there (the program's sessions make them: the owner and
// runtime roles may). Only the database's owner or a superuser may: for another login *note says so.
bool closeDatabase(db::Connection& cnn, const Names& n, bool superuser, QString* why, QString* note, QStringList* done = nullptr)
{
    const QString held = QStringLiteral(
        "(SELECT count(DISTINCT a.grantee) FROM aclexplode(d.datacl) a JOIN pg_roles r ON r.oid = a.grantee "
        " WHERE a.privilege_type = '%1' AND r.rolname IN (%2))");
    const auto rs = cnn.query(
        QStringLiteral("SELECT quote_ident(d.datname), quote_ident(session_user), pg_has_role(session_user, d.datdba, 'MEMBER'), "
                       "  has_database_privilege('public', d.oid, 'CONNECT') OR has_database_privilege('public', d.oid, 'TEMPORARY') "
                       "  OR %1 < 4 OR %2 < 2 "
                       "FROM pg_database d WHERE d.datname = current_database()")
            .arg(held.arg(QStringLiteral("CONNECT"), QStringLiteral("?, ?, ?, session_user")),
                 held.arg(QStringLiteral("TEMPORARY"), QStringLiteral("?, ?"))),
        {n.owner, n.runtime, n.reader, n.owner, n.runtime});
    if (!rs || !rs->isOpen() || rs->Eof())
        return failed(cnn, why, QStringLiteral("The rights on the database cannot be read"));
    const QString database = rs->value(0).toString(), login = rs->value(1).toString();
    if (!rs->value(3).toBool())
        return true;
    if (!superuser && !rs->value(2).toBool()) {
        addNote(note, QStringLiteral("Only the database's owner or a superuser can keep the server's other logins out of %1: "
                                      "they may connect to it until one of them runs erp-setup --upgrade.").arg(database));
        return true;
    }
    for (const QString& step : {QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database),
                                QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3, %4, %5").arg(database, n.owner, n.runtime, n.reader, login),
                                QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2, %3").arg(database, n.owner, n.runtime)})
        if (!cnn.execute(step))
            return failed(cnn, why, QStringLiteral("The database %1 cannot be kept to its own roles").arg(database));
    if (done)
        *done << QStringLiteral("kept the server's other logins out of the database %1").arg(database);
    return true;
}

// The shop's schema: PUBLIC creates nothing there (a server of an older version lets it by default), so that no
// workstation's login makes a function or operator beside the program's, which a function of the owner's that
// runs with the schema on its path (the posting-code check) could take for the server's own. Only the schema's
// owner or a superuser may: for another login *note says so.
bool closeSchema(db::Connection& cnn, bool superuser, QString* why, QString* note, QStringList* done = nullptr)
{
    const auto rs = cnn.query(QStringLiteral("SELECT quote_ident(s.nspname), has_schema_privilege('public', s.oid, 'CREATE'), "
                                             "pg_has_role(session_user, s.nspowner, 'MEMBER') "
                                             "FROM pg_namespace s WHERE s.oid = CAST(current_schema() AS regnamespace)"));
    if (!rs || !rs->isOpen() || rs->Eof())
        return failed(cnn, why, QStringLiteral("The rights on the schema cannot be read"));
    const QString schema = rs->value(0).toString();
    if (!rs->value(1).toBool())
        return true;
    if (!superuser && !rs->value(2).toBool()) {
        addNote(note, QStringLiteral("Only the schema's owner or a superuser can keep the server's logins from creating in the "
                                      "schema %1: they may until one of them runs erp-setup --upgrade.").arg(schema));
        return true;
    }
    if (!cnn.execute(QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(schema)))
        return failed(cnn, why, QStringLiteral("The schema %1 cannot be kept to its owner").arg(schema));
    if (done)
        *done << QStringLiteral("took from PUBLIC the right to create in the schema %1").arg(schema);
    return true;
}

// The schema's functions: none is PUBLIC's, neither those there now (the program's, given by name to its roles,
// and any an administrator made) nor those the owner makes later. An extension's functions stay as the extension
// made them. A login that is no superuser cannot take a function of another owner's: *note names it.
bool closeSchemaFunctions(db::Connection& cnn, const Names& n, QString* why, QString* note, QStringList* done = nullptr)
{
    if (!cnn.execute(QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC").arg(n.owner)))
        return failed(cnn, why, QStringLiteral("The functions the role %1 makes cannot be kept from PUBLIC").arg(n.owner));
    const QString open = QStringLiteral(
        "SELECT CAST(CAST(p.oid AS regprocedure) AS text) FROM pg_proc p "
        "WHERE p.pronamespace = CAST(current_schema() AS regnamespace) AND has_function_privilege('public', p.oid, 'EXECUTE') "
        "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) AND d.objid = p.oid "
        "                AND d.deptype = 'e') ORDER BY 1");
    const auto read = [&](QStringList* out) {
        auto rs = cnn.query(open);
        if (!rs || !rs->isOpen())
            return failed(cnn, why, QStringLiteral("The functions of the schema cannot be read"));
        for (; !rs->Eof(); rs->MoveNext())
            *out << rs->value(0).toString();
        return true;
    };
    QStringList functions, left;
    if (!read(&functions))
        return false;
    for (const QString& f : functions)
        if (!cnn.execute(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM PUBLIC").arg(f)))
            return failed(cnn, why, QStringLiteral("The function %1 cannot be kept from PUBLIC").arg(f));
    if (functions.isEmpty() || !read(&left))
        return functions.isEmpty();
    if (done && left.size() < functions.size())
        *done << QStringLiteral("took %1 of the schema's functions from PUBLIC").arg(functions.size() - left.size());
    if (!left.isEmpty())
        addNote(note, QStringLiteral("Only a superuser can keep %1 from PUBLIC: every login may run them until a superuser runs "
                                  "erp-setup --upgrade.").arg(left.join(QStringLiteral(", "))));
    return true;
}

// The runtime role's rights, table by table: those of the rights table, or all four; what is not granted is
// revoked (a table the owner made later got all four by default). A sequence's next value is the runtime role's
// to take (USAGE), never to set or read apart (an earlier set-up gave it UPDATE and SELECT: taken back), and the
// owner's own sequences are none of its business.
bool grantRuntime(db::Connection& cnn, const Names& n, const QString& schema, QString* why)
{
    for (const QString& grant : {QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA %1 TO %2"),
                                 QStringLiteral("REVOKE SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 FROM %2"),
                                 QStringLiteral("REVOKE ALL ON SEQUENCE %1.") + QLatin1String(kPauseSequence) + QStringLiteral(" FROM %2"),
                                 QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %2"),
                                 QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT USAGE ON SEQUENCES TO %2"),
                                 QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 REVOKE SELECT, UPDATE ON SEQUENCES FROM %2")})
        if (!cnn.execute(grant.arg(schema, n.runtime)))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given the tables").arg(n.runtime));
    auto rs = cnn.query(QStringLiteral("SELECT quote_ident(c.relname), lower(c.relname) FROM pg_class c "
                                       "WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"));
    if (!rs || !rs->isOpen())
        return failed(cnn, why, QStringLiteral("The tables of the schema cannot be read"));
    QList<std::pair<QString, QString>> tables;
    for (; !rs->Eof(); rs->MoveNext())
        tables.append({rs->value(0).toString(), rs->value(1).toString()});
    const QStringList all = QString::fromLatin1(kAllRights).split(QStringLiteral(", "));
    for (const auto& [quoted, name] : tables) {
        QStringList rights = runtimeRights(name).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        QStringList missing = all;
        for (const QString& r : rights)
            missing.removeAll(r);
        // An insert of some columns only: the table's INSERT goes (with every column's), the columns' comes back.
        const QString columns = runtimeInsertColumns(name);
        if (!columns.isEmpty()) {
            rights.removeAll(QStringLiteral("INSERT"));
            missing.prepend(QStringLiteral("INSERT"));
        }
        if ((!rights.isEmpty()
             && !cnn.execute(QStringLiteral("GRANT %1 ON %2.%3 TO %4").arg(rights.join(QStringLiteral(", ")), schema, quoted, n.runtime)))
            || (!missing.isEmpty()
                && !cnn.execute(QStringLiteral("REVOKE %1, TRUNCATE, REFERENCES, TRIGGER ON %2.%3 FROM %4")
                                    .arg(missing.join(QStringLiteral(", ")), schema, quoted, n.runtime)))
            || (!columns.isEmpty()
                && !cnn.execute(QStringLiteral("GRANT INSERT (%1) ON %2.%3 TO %4").arg(columns, schema, quoted, n.runtime))))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given its rights on %2").arg(n.runtime, name));
    }
    return grantFunctions(cnn, n.runtime, why);
}

// The shared reading role of earlier set-ups loses what the owner gave it here.
bool dropSharedReader(db::Connection& cnn, const QString& schema, QString* why)
{
    const std::optional<bool> shared = roleExists(cnn, QLatin1String(kSharedReader));
    if (!shared)
        return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(QLatin1String(kSharedReader)));
    if (!*shared)
        return true;
    for (const QString& step : {QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2"),
                                QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 REVOKE ALL ON TABLES FROM %2")}) {
        if (!cnn.execute(step.arg(schema, QLatin1String(kSharedReader))))
            return sharedReaderDropped(cnn, why, QStringLiteral("The role %1 cannot be kept from the tables").arg(QLatin1String(kSharedReader)));
    }
    return true;
}

// The posting secret and its two functions, made by the owner. The day's code is HMAC-SHA-256 of the day
// (yyyy-MM-dd) under the key, its first eight bytes written in the alphabet of 32 letters and digits. The check
// writes every wrong answer into Sys_Posting_Try (the login, the day asked and when), which the runtime role
// may read but not change.
//
// The check answers for the server's today and the day either side of it alone (a workstation's clock near
// midnight, or in another zone), today as the server's zone at the set-up has it, whatever zone the asking
// session set. It answers one question of the database at a time (they queue on the secret's row, which no
// other role may lock; a question that waits longer than kPostingTurnWaitMs for it answers NULL, busy), and a wrong answer makes the next question, whoever asks it, wait a pause first. The
// moment the wait ends is kept in a sequence of the owner's, which a rollback does not set back, and the wait
// comes before the answer it delays, so that ending a question early learns nothing. Each question sets the next
// one's wait before its code is compared, and a right code gives the wait back: a question stopped (cancelled, or
// cut by its statement's time limit) between the comparison and its answer has cost the pause all the same, so
// that no timing of a cancel gets a wrong answer told without it. So a day holds at most 86,400 / pause
// wrong answers (one a second: 86,401), and a day's code is asked for on three days at most: some 260,000
// tries against 32^8 (about 1.1 * 10^12) codes, a chance of about one in four million of finding it.
bool makePostingSecret(db::Connection& cnn, const Names& n, const QString& schema, QString* why)
{
    const QString zone = cnn.scalar(QStringLiteral("SELECT quote_literal(current_setting('TimeZone'))")).toString();
    if (zone.isEmpty())
        return failed(cnn, why, QStringLiteral("The server's time zone cannot be read"));
    // Both run with the owner's rights (an operator named with its schema binds as any other operator: its
    // operands are bracketed): their path holds the server's catalogue alone (and the session's temporary
    // schema last, where no function or operator is ever looked for), the schema's tables are named with it, and
    // every function and operator of the server is named with its own schema and given typed arguments. So nothing
    // a login may create, in this schema or any other, is ever run in their place, whoever may create there.
    const QString code = QStringLiteral(
        "CREATE OR REPLACE FUNCTION erp_posting_code(d date) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER "
        "SET search_path = pg_catalog, pg_temp AS $f$ "
        "SELECT pg_catalog.string_agg(pg_catalog.substr(CAST('ABCDEFGHJKLMNPQRSTUVWXYZ23456789' AS text), "
        "         (pg_catalog.get_byte(q.h, i) OPERATOR(pg_catalog.%%) 32) OPERATOR(pg_catalog.+) 1, 1), CAST('' AS text) ORDER BY i) "
        "FROM (SELECT pg_catalog.sha256(p.okey OPERATOR(pg_catalog.||) pg_catalog.sha256(p.ikey OPERATOR(pg_catalog.||) "
        "             pg_catalog.convert_to(pg_catalog.to_char(d, CAST('YYYY-MM-DD' AS text)), CAST('UTF8' AS name)))) AS h "
        "      FROM (SELECT pg_catalog.string_agg(pg_catalog.set_byte(CAST('\\x00' AS bytea), 0, pg_catalog.get_byte(k.pad, j) OPERATOR(pg_catalog.#) 92), "
        "                                         CAST('' AS bytea) ORDER BY j) AS okey, "
        "                   pg_catalog.string_agg(pg_catalog.set_byte(CAST('\\x00' AS bytea), 0, pg_catalog.get_byte(k.pad, j) OPERATOR(pg_catalog.#) 54), "
        "                                         CAST('' AS bytea) ORDER BY j) AS ikey "
        "            FROM (SELECT s.Secret OPERATOR(pg_catalog.||) pg_catalog.decode(pg_catalog.repeat(CAST('00' AS text), "
        "                           64 OPERATOR(pg_catalog.-) pg_catalog.length(s.Secret)), CAST('hex' AS text)) AS pad "
        "                  FROM %1.Sys_PostingSecret s WHERE s.Id OPERATOR(pg_catalog.=) 1 "
        "                  AND pg_catalog.length(s.Secret) OPERATOR(pg_catalog.>=) 1 "
        "                  AND pg_catalog.length(s.Secret) OPERATOR(pg_catalog.<=) 64) k, "
        "                 pg_catalog.generate_series(0, 63) j) p) q, pg_catalog.generate_series(0, 7) i "
        "$f$").arg(schema).replace(QStringLiteral("%%"), QStringLiteral("%"));
    // The clock in milliseconds, as the pause's sequence keeps it.
    const QString now = QStringLiteral(
        "CAST(pg_catalog.floor(pg_catalog.date_part(CAST('epoch' AS text), pg_catalog.clock_timestamp()) OPERATOR(pg_catalog.*) "
        "CAST(1000 AS double precision)) AS bigint)");
    const QString pause = QStringLiteral("CAST(%1 AS regclass)").arg(cnn.scalar(QStringLiteral("SELECT quote_literal(?)"),
                                                                               {schema + QLatin1Char('.') + QLatin1String(kPauseSequence)}).toString());
    // The turn is waited for a few seconds at most: a question held open by another workstation (its transaction
    // not ended) answers NULL, "busy", instead of keeping this one waiting until its statement's limit.
    const QString check = QStringLiteral(
        "CREATE OR REPLACE FUNCTION erp_posting_code_ok(d date, code text) RETURNS boolean LANGUAGE plpgsql VOLATILE "
        "SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET TimeZone = %2 SET lock_timeout = %4 AS $f$ "
        "DECLARE waits bigint; "
        "BEGIN "
        "  BEGIN "
        "    PERFORM 1 FROM %1.Sys_PostingSecret s WHERE s.Id OPERATOR(pg_catalog.=) 1 FOR UPDATE; "
        "  EXCEPTION WHEN lock_not_available THEN "
        "    RETURN NULL; "
        "  END; "
        "  SELECT LEAST(CAST(%3 AS bigint), q.last_value OPERATOR(pg_catalog.-) %5) INTO waits FROM %1.Sys_Posting_Pause q; "
        "  IF waits OPERATOR(pg_catalog.>) CAST(0 AS bigint) THEN "
        "    PERFORM pg_catalog.pg_sleep(CAST(waits AS double precision) OPERATOR(pg_catalog./) CAST(1000 AS double precision)); "
        "  END IF; "
        "  PERFORM pg_catalog.setval(%6, %5 OPERATOR(pg_catalog.+) CAST(%3 AS bigint), true); "
        "  IF d OPERATOR(pg_catalog.>=) (CAST(CURRENT_DATE AS date) OPERATOR(pg_catalog.-) 1) "
        "     AND d OPERATOR(pg_catalog.<=) (CAST(CURRENT_DATE AS date) OPERATOR(pg_catalog.+) 1) "
        "     AND COALESCE(code OPERATOR(pg_catalog.=) %1.erp_posting_code(d), false) THEN "
        "    PERFORM pg_catalog.setval(%6, %5, true); "
        "    RETURN true; "
        "  END IF; "
        "  INSERT INTO %1.Sys_Posting_Try (Login, CodeDay, TriedAt) "
        "  VALUES (SESSION_USER, COALESCE(d, CAST(CURRENT_DATE AS date)), pg_catalog.now()); "
        "  RETURN false; "
        "END $f$").arg(schema, zone).arg(kPostingTryPauseMs).arg(QStringLiteral("'%1ms'").arg(kPostingTurnWaitMs)).arg(now, pause);
    const QStringList steps{
        QStringLiteral("CREATE TABLE IF NOT EXISTS Sys_PostingSecret (Id INT PRIMARY KEY, Secret bytea NOT NULL)"),
        QStringLiteral("REVOKE ALL ON Sys_PostingSecret FROM PUBLIC"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Sys_Posting_Try (Login text NOT NULL, CodeDay date NOT NULL, "
                       "TriedAt timestamp with time zone NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Sys_Posting_Try_At ON Sys_Posting_Try (TriedAt)"),
        QStringLiteral("REVOKE ALL ON Sys_Posting_Try FROM PUBLIC"),
        QStringLiteral("CREATE SEQUENCE IF NOT EXISTS Sys_Posting_Pause"),
        QStringLiteral("REVOKE ALL ON SEQUENCE Sys_Posting_Pause FROM PUBLIC"),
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

// The roles of a database whose tables are owned by `owner` ("<base>_owner"), or empty for another owner.
Names namesOfOwner(const QString& owner)
{
    if (!owner.endsWith(QLatin1String(kOwnerSuffix)))
        return {};
    const QString base = owner.chopped(int(sizeof kOwnerSuffix - 1));
    return {owner, base + QLatin1String(kRuntimeSuffix), base + QLatin1String(kReaderSuffix)};
}

QString tablesOwner(db::Connection& cnn, bool* ok)
{
    const auto tables = cnn.query(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = current_schema() "
                                                 "AND tablename = 'inv_orv_update'"));
    *ok = tables->isOpen();
    return !*ok || tables->Eof() ? QString() : tables->value(0).toString();
}

// The roles made, joined, and the connection acting as the owner: the common end of prepareNew and adopt.
bool setUpRoles(db::Connection& cnn, const Names& n, const LoginPower& power, const QString& database,
                const QString& schema, QString* why, bool* refused, QStringList* made = nullptr)
{
    return claimRoles(cnn, n, database, why, refused, false, made) && joinRoles(cnn, n, power.superuser, schema, why);
}

}  // namespace

Names namesFor(const QString& database)
{
    // Room for the longest suffix within PostgreSQL's 63 bytes of a name.
    constexpr int room = 63 - int(sizeof kReaderSuffix - 1);
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    QString base;
    if (plain.match(database).hasMatch() && database.size() <= room) {
        base = database;
    } else {
        // Folded, cut, and told apart by a digest of the exact name: "INV_3" and "inv_3" differ, as do two long
        // names alike in their first bytes.
        base = database.toLower();
        base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
        if (base.isEmpty() || base[0].isDigit())
            base.prepend(QLatin1Char('d'));
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
        base = base.left(room - 1 - int(digest.size())) + QLatin1Char('_') + digest;
    }
    return {base + QLatin1String(kOwnerSuffix), base + QLatin1String(kRuntimeSuffix), base + QLatin1String(kReaderSuffix)};
}

QString runtimeRights(const QString& table)
{
    for (const TableRights& t : kRights)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.rights);
    return QLatin1String(kAllRights);
}

QString runtimeInsertColumns(const QString& table)
{
    for (const TableRights& t : kRights)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.insertColumns);
    return QString();
}

QStringList programFunctions()
{
    QStringList out;
    for (const char* f : kProgramFunctions)
        out << QLatin1String(f);
    return out;
}

int postingTryPauseMs() { return kPostingTryPauseMs; }

bool namesOf(db::Connection& cnn, Names* names, QString* why)
{
    *names = {};
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    bool ok = false;
    const QString owner = tablesOwner(cnn, &ok);
    if (!ok)
        return failed(cnn, why, QStringLiteral("The owner of the database's tables cannot be read"));
    const Names n = namesOfOwner(owner);
    if (n.isEmpty())
        return true;
    const std::optional<bool> there = roleExists(cnn, n.runtime);
    if (!there)
        return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(n.runtime));
    if (*there)
        *names = n;
    return true;
}

bool prepareNew(db::Connection& cnn, QString* why, bool* refused, QStringList* made)
{
    if (refused)
        *refused = false;
    if (made)
        made->clear();
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    const std::optional<LoginPower> power = loginPower(cnn);
    if (!power)
        return failed(cnn, why, QStringLiteral("The login's rights cannot be read"));
    if (!power->superuser && !power->createRole) {
        *why = QStringLiteral("the login may not create roles (it needs CREATEROLE)");
        return false;
    }
    const QString database = cnn.scalar(QStringLiteral("SELECT current_database()")).toString();
    if (database.isEmpty())
        return failed(cnn, why, QStringLiteral("The database's name cannot be read"));
    const QString schema = schemaOf(cnn);
    if (schema.isEmpty())
        return failed(cnn, why, QStringLiteral("The schema cannot be read"));
    const Names n = namesFor(database);
    // From here on the login may make roles: a failure is the set-up's, never a reason to go on as the login.
    const auto stop = [&] {
        if (refused)
            *refused = true;
        return false;
    };
    if (!setUpRoles(cnn, n, *power, database, schema, why, refused, made))
        return stop();
    // The text type the schema uses, made by the login (the owner role may not add extensions).
    for (const QString& step : {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), QStringLiteral("SET ROLE %1").arg(n.owner)})
        if (!cnn.execute(step))
            return failed(cnn, why, QStringLiteral("The roles %1 and %2 cannot be set up").arg(n.owner, n.runtime)) || stop();
    return true;
}

bool adopt(db::Connection& cnn, QString* why)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return true;
    // The upgrade acts as the tables' owner; roles are the login's to make.
    if (!cnn.execute(QStringLiteral("RESET ROLE")))
        return failed(cnn, why, QStringLiteral("The login cannot act as itself"));
    const std::optional<LoginPower> power = loginPower(cnn);
    if (!power)
        return failed(cnn, why, QStringLiteral("The login's rights cannot be read"));
    if (!power->superuser && !power->createRole) {
        *why = QStringLiteral("the login may not create roles (it needs CREATEROLE)");
        return false;
    }
    bool ok = false;
    const QString owner = tablesOwner(cnn, &ok);
    if (!ok || owner.isEmpty())
        return failed(cnn, why, QStringLiteral("The owner of the database's tables cannot be read"));
    const QString login = cnn.scalar(QStringLiteral("SELECT session_user")).toString();
    if (!power->superuser && owner != login) {
        *why = QStringLiteral("the tables belong to %1, not to the login").arg(owner);
        return false;
    }
    const QString database = cnn.scalar(QStringLiteral("SELECT current_database()")).toString();
    const QString schema = schemaOf(cnn);
    if (database.isEmpty() || schema.isEmpty())
        return failed(cnn, why, QStringLiteral("The database's name cannot be read"));
    const Names n = namesFor(database);
    if (!setUpRoles(cnn, n, *power, database, schema, why, nullptr))
        return false;
    // Every relation, sequence (those of a column go with their table) and function of the schema that the
    // tables' owner owns, extensions' own objects aside.
    auto rs = cnn.query(QStringLiteral(
        "SELECT 'ALTER ' || CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE' "
        "       WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END || ' ' || quote_ident(c.relname) "
        "FROM pg_class c WHERE c.relnamespace = CAST(current_schema() AS regnamespace) "
        "AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f') AND pg_get_userbyid(c.relowner) = ? "
        "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_class' AS regclass) AND d.objid = c.oid "
        "                AND d.deptype IN ('a', 'i', 'e')) "
        "UNION ALL "
        "SELECT 'ALTER ' || CASE p.prokind WHEN 'a' THEN 'AGGREGATE' WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END || ' ' "
        "       || CAST(CAST(p.oid AS regprocedure) AS text) "
        "FROM pg_proc p WHERE p.pronamespace = CAST(current_schema() AS regnamespace) AND pg_get_userbyid(p.proowner) = ? "
        "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = CAST('pg_proc' AS regclass) AND d.objid = p.oid AND d.deptype = 'e')"),
        {owner, owner});
    if (!rs || !rs->isOpen())
        return failed(cnn, why, QStringLiteral("The objects of the schema cannot be read"));
    QStringList moves;
    for (; !rs->Eof(); rs->MoveNext())
        moves << rs->value(0).toString() + QStringLiteral(" OWNER TO ") + n.owner;
    for (const QString& move : moves)
        if (!cnn.execute(move))
            return failed(cnn, why, QStringLiteral("The role %1 cannot be given the schema's objects").arg(n.owner));
    if (!cnn.execute(QStringLiteral("SET ROLE %1").arg(n.owner)))
        return failed(cnn, why, QStringLiteral("The login may not act as %1").arg(n.owner));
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

bool grantAll(db::Connection& cnn, QString* why, QString* note, QStringList* done)
{
    Names n;
    if (!namesOf(cnn, &n, why))
        return false;
    if (n.isEmpty())
        return true;
    const QString schema = schemaOf(cnn);
    const QString database = cnn.scalar(QStringLiteral("SELECT current_database()")).toString();
    if (schema.isEmpty() || database.isEmpty())
        return failed(cnn, why, QStringLiteral("The schema cannot be read"));
    // As the login: the reading role of a database set up before each had its own, the functions taken, and the
    // database kept to its roles.
    const bool roles = asLogin(cnn, why, [&] {
        const std::optional<LoginPower> power = loginPower(cnn);
        if (!power)
            return failed(cnn, why, QStringLiteral("The login's rights cannot be read"));
        const std::optional<bool> reader = roleExists(cnn, n.reader);
        if (!reader)
            return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(n.reader));
        if (!*reader) {
            if (!power->superuser && !power->createRole) {
                if (note)
                    *note = QStringLiteral("The login may not create the reading role %1: the SQL window stays closed until a "
                                           "login that may create roles runs erp-setup --upgrade.").arg(n.reader);
                return true;
            }
            if (!claimRoles(cnn, n, database, why, nullptr, true))
                return false;
        }
        QStringList joined;
        if (!joinRoles(cnn, n, power->superuser, schema, why, &joined))
            return false;
        if (done && !joined.isEmpty())
            *done << QStringLiteral("gave the roles what they lacked (%1)").arg(joined.join(QStringLiteral("; ")));
        return closeReaderMeans(cnn, n, power->superuser, why, note, done) && closeDatabase(cnn, n, power->superuser, why, note, done)
               && closeSchema(cnn, power->superuser, why, note, done);
    });
    if (!roles)
        return false;
    // The posting secret's tables first: the rights table then gives the runtime role what it may do there.
    if (!makePostingSecret(cnn, n, schema, why) || !grantRuntime(cnn, n, schema, why) || !dropSharedReader(cnn, schema, why))
        return false;
    // The reading role as it stands now (a login that may not create it left it out): its read failing is a
    // failure of the upgrade, never "no such role" (which would skip its grants in silence).
    const std::optional<bool> reader = roleExists(cnn, n.reader);
    if (!reader)
        return failed(cnn, why, QStringLiteral("The role %1 cannot be read").arg(n.reader));
    if (*reader && !(queryreader::grantReading(cnn, n.reader, why) && grantFunctions(cnn, n.reader, why)))
        return false;
    // As the login again: the schema's functions taken from PUBLIC once the program's roles hold theirs by name.
    return asLogin(cnn, why, [&] { return closeSchemaFunctions(cnn, n, why, note, done); });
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

bool postingCodeAccepted(db::Connection& cnn, const QString& code, const QDate& day, bool* failed, bool* busy)
{
    if (failed)
        *failed = false;
    if (busy)
        *busy = false;
    if (code.isEmpty() || !day.isValid())
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT erp_posting_code_ok(CAST(? AS date), ?)"), {day.toString(Qt::ISODate), code});
    if (!rs || !rs->isOpen()) {
        if (failed)
            *failed = true;
        return false;
    }
    if (rs->Eof()) {
        if (failed)
            *failed = true;
        return false;
    }
    // No answer: another workstation's question held the turn for longer than the check waits.
    if (rs->value(0).isNull()) {
        if (busy)
            *busy = true;
        return false;
    }
    return rs->value(0).toBool();
}

}  // namespace dbroles
