/*
 * Makes a usable database out of nothing: createPgDatabase puts the empty database on a PostgreSQL
 * server, and createNewDatabase, on a connection already open to the target, builds the schema and
 * writes the first rows. dropPgDatabase and dropPgRoles undo the server's side after a failure,
 * working through the maintenance database "postgres". Database and role names stand in the text
 * of the statements, so they are matched against a strict pattern before use. Failures come back
 * as false with a message in *error, which callers must therefore supply; pgRefusalAdvice adds
 * what an administrator can run.
 */
#include "core/DatabaseSetup.h"

#include "core/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

#include <QDebug>

#include <QRegularExpression>

namespace DatabaseSetup {

// createNewDatabase writes a SetOtor row for an id here when there is none and gives the first
// group full rights on it, so a module left out of the list gets neither from the set-up.
QStringList rightsModules()
{
    return {
        QStringLiteral("INV_KATEGORI"), QStringLiteral("INV_MEREK"), QStringLiteral("INV_TIPE"),
        QStringLiteral("INV_UOM"), QStringLiteral("INV_AREA"), QStringLiteral("INV_SALESMAN"),
        QStringLiteral("INV_GUDANG"), QStringLiteral("INV_CURRENCY"), QStringLiteral("INV_BP"),
        QStringLiteral("INV_HARGA"), QStringLiteral("INV_GENERAL_DISC"), QStringLiteral("INV_CUST_DISC"),
        QStringLiteral("INV_DISC"), QStringLiteral("INV_STOCK"), QStringLiteral("INV_SUPPLIER"),
        QStringLiteral("INV_CUSTOMER"), QStringLiteral("INV_PR"), QStringLiteral("INV_PR_APPR"),
        QStringLiteral("INV_ORDER_BELI"), QStringLiteral("INV_ORDER_BL_APPROVE"), QStringLiteral("INV_BELI"),
        QStringLiteral("INV_RETUR_BELI"), QStringLiteral("INV_AP"), QStringLiteral("INV_ND"),
        QStringLiteral("INV_VALIDASI_AP"), QStringLiteral("INV_VALIDASI_AP_APPR"), QStringLiteral("INV_QUOTATION"),
        QStringLiteral("INV_ORDER_JUAL"), QStringLiteral("INV_ORDER_JL_APPROVE"), QStringLiteral("INV_JUAL"),
        QStringLiteral("INV_JUAL_APPROVE"), QStringLiteral("INV_JUAL_SJ"), QStringLiteral("INV_JUAL_FAKTUR"),
        QStringLiteral("INV_SJ_REPRINT"), QStringLiteral("INV_RETUR_JUAL"), QStringLiteral("INV_AR"),
        QStringLiteral("INV_NC"), QStringLiteral("INV_CUST_TT"), QStringLiteral("INV_VALIDASI_AR"),
        QStringLiteral("INV_ADJUST"), QStringLiteral("INV_PAKAI_PRODUKSI"), QStringLiteral("INV_HASIL_PRODUKSI"),
        QStringLiteral("INV_ADJUST_APPROVE"), QStringLiteral("INV_MUTASI"), QStringLiteral("INV_MUTASI_APPROVE"),
        QStringLiteral("SVC_TANDA_TERIMA"), QStringLiteral("SVC_HASIL_DIAGNOSA"), QStringLiteral("SVC_HD_APPROVE"),
        QStringLiteral("SVC_SPKS"), QStringLiteral("SVC_HS"), QStringLiteral("SVC_HS_APPROVE"),
        QStringLiteral("INV_CLOSE"), QStringLiteral("INV_GEN_GL"), QStringLiteral("INV_ANNOUNCEMENT"),
        QStringLiteral("INV_EXPORT"), QStringLiteral("INV_HPP"), QStringLiteral("INV_IDENTITAS"),
    };
}

// The login is stored trimmed and in upper case while the name keeps its typing: " Budi " becomes
// OPR "BUDI" and NAMA "Budi". It opens no transaction of its own, so within createNewDatabase the
// row belongs to the transaction already open on cnn and goes with it on a rollback.
bool addOperator(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& opr,
                 const QString& group, const QString& password, QString* error)
{
    if (const QString breach = PasswordHash::ruleBreach(password); !breach.isEmpty()) {
        *error = breach;
        return false;
    }
    // Only the result of PasswordHash::hash is bound here; the password itself is not trimmed, so
    // blanks around it count at login.
    if (!cnn.execute(QStringLiteral("INSERT INTO setopr (PTID, LOID, OPR, NAMA, OTORTIPE, Kunci, InActive) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                     {ptid, loid, opr.trimmed().toUpper(), opr.trimmed(), group, PasswordHash::hash(password)})) {
        *error = cnn.errorText();
        return false;
    }
    return true;
}

bool isSetUp(db::Connection& cnn)
{
    // The order matters: setopr is queried only once the schema is known to be there. A schema
    // whose first rows were rolled back has no operator and so counts as not set up, which lets
    // the set-up run again.
    return schema::hasSchema(cnn) && cnn.scalar(QStringLiteral("SELECT 1 FROM setopr LIMIT 1")).isValid();
}

// Works in three stages: checks that touch nothing, then the schema, then the rows in one
// transaction. The schema stage lies outside that transaction, so a failure among the rows leaves
// the tables behind, and the next run takes the upgrade branch instead of creating them again.
bool createNewDatabase(db::Connection& cnn, const SetupInfo& info, QString* error)
{
    // Lengths are measured after trimming because the insert below trims too: " IDR " counts as 3
    // and passes, "RUPIAH" counts as 6 and is refused.
    if (info.currencyId.trimmed().size() > 5 || info.currencyName.trimmed().size() > 50) {
        *error = QStringLiteral("Kode mata uang paling banyak 5 karakter dan namanya 50 karakter...!!!");
        return false;
    }
    if (info.adminPassword.isEmpty()) {
        *error = QStringLiteral("Password administrator tidak boleh kosong...!!!");
        return false;
    }
    if (const QString bad = info.identity.check(); !bad.isEmpty()) {
        *error = bad;
        return false;
    }
    // Checked before anything is created: a password the login cannot take would lock the database.
    if (const QString breach = PasswordHash::ruleBreach(info.adminPassword); !breach.isEmpty()) {
        *error = breach;
        return false;
    }
    // A schema left by an earlier set-up whose first rows failed is completed, not created again.
    if (schema::hasSchema(cnn)) {
        schema::SchemaUpgrader up(cnn);
        if (!up.run()) {
            *error = up.lastError();
            return false;
        }
        // Must come before the inserts below, which go through this same connection.
        cnn.setBooleanColumns(schema::booleanColumns());
    } else if (!schema::createDatabase(cnn, error)) {
        return false;
    }
    db::TransactionGuard tx(cnn);
    // Copies the connection's error text while the guard is still alive, so the message is taken
    // before the rollback runs at the return.
    auto fail = [&]() {
        *error = cnn.errorText();
        return false;  // the guard rolls back
    };
    if (!tx.active())
        return fail();
    // The chain stops at the first statement that fails, so nothing further is sent after an
    // error. An empty company name falls back to the id ("GEN" is then also the PTNAMA), and the
    // location's name fills both LONAMA and LOKOTA.
    if (!tx.run(QStringLiteral("INSERT INTO setpt (PTID, PTNAMA) VALUES (?, ?)"),
                {info.companyId, info.companyName.isEmpty() ? info.companyId : info.companyName})
        || !tx.run(QStringLiteral("INSERT INTO setLokasi (PTID, COMID, LONAMA, LOKOTA) VALUES (?, ?, ?, ?)"),
                   {info.companyId, info.locationId, info.locationName, info.locationName})
        || !info.identity.write(cnn, info.companyId, info.locationId, error)
        || !tx.run(QStringLiteral("INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES (?, ?)"),
                   {info.groupId, QStringLiteral("Administrator")}))
        return fail();
    for (const QString& m : rightsModules()) {
        // The module's row is added only when missing, since a schema completed from an earlier
        // run may already hold it. The group's rights are deleted and inserted afresh, so one row
        // with the six rights at 1 remains whatever stood there before.
        if (!tx.run(QStringLiteral("INSERT INTO SetOtor (OTORID, OTORDESC, MODULID) SELECT ?, ?, 'ORV' "
                                   "WHERE NOT EXISTS (SELECT 1 FROM SetOtor WHERE OTORID = ?)"),
                    {m, m, m})
            || !tx.run(QStringLiteral("DELETE FROM SetOtorisasi WHERE OTORTIPE = ? AND OTORID = ?"), {info.groupId, m})
            || !tx.run(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, "
                                      "cetak, post) VALUES (?, ?, 1, 1, 1, 1, 1, 1)"),
                       {info.groupId, m}))
            return fail();
    }
    // Returns directly instead of through fail(): addOperator has already set its message, and
    // fail() would replace a password refusal with the connection's text. The chart's load below
    // is treated the same way.
    if (!addOperator(cnn, info.companyId, info.locationId, info.adminId, info.groupId, info.adminPassword, error))
        return false;
    // A code of blanks alone counts as none given; " idr " is stored as "IDR".
    if (!info.currencyId.trimmed().isEmpty()
        && !tx.run(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES (?, ?)"),
                   {info.currencyId.trimmed().toUpper(), info.currencyName.trimmed()}))
        return fail();
    if (!info.chart.isEmpty() && !info.chart.load(cnn, error))
        return false;
    if (!tx.commit())
        return fail();
    return true;
}

namespace {

// The server's options of the administrator's commands: the socket folder SERVER names when it is not the
// default one, and the port when it is not 5432; none for a server the commands reach by their defaults.
QString serverOptions(const QString& server)
{
    // The result starts with a blank or is empty, so it can follow the command's name directly:
    // folder /tmp with port 5433 gives " -h /tmp -p 5433". A host that is not a path adds no -h.
    const auto [host, port] = db::ConnectionSettings::hostAndPort(server);
    QString options;
    if (host.startsWith(QLatin1Char('/')) && host != QLatin1String("/var/run/postgresql") && host != QLatin1String("/run/postgresql")) {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._-]+$"));
        // A folder with other characters, such as a blank, is put in double quotes because the su
        // form of the advice already wraps the whole command in single quotes.
        options += QStringLiteral(" -h ") + (plain.match(host).hasMatch() ? host : QLatin1Char('"') + host + QLatin1Char('"'));
    }
    if (port > 0 && port != 5432)
        options += QStringLiteral(" -p %1").arg(port);
    return options;
}

}  // namespace

// Sorts the refusal by fixed phrases of the server's message, from the missing role to the failed
// password. A text that matches none gives an empty string, and createPgDatabase then shows the
// server's words alone.
QString pgRefusalAdvice(const db::ConnectionSettings& s, const QString& serverError)
{
    const QString login = s.osAuth ? QStringLiteral("the operating-system user") : QStringLiteral("USERID");
    const QString at = serverOptions(s.server);
    static const QRegularExpression noRole(QStringLiteral("role \"([^\"]+)\" does not exist"));
    const QRegularExpressionMatch m = noRole.match(serverError);
    if (m.hasMatch()) {
        const QString role = m.captured(1);
        // The three values go into one arg() call, which replaces the markers in a single pass, so
        // a "%2" inside a role's name would not be filled in again.
        return QStringLiteral(
                   "The PostgreSQL server has no role \"%1\" (%2). Let the server's administrator create it, with the "
                   "rights to create databases and the database's own roles:\n"
                   "    su postgres -c 'createuser%3 --createdb --createrole %1'      (as root)\n"
                   "    sudo -u postgres createuser%3 --createdb --createrole %1     (as a user with sudo)\n"
                   "then run the set-up again.")
            .arg(role, login, at);
    }
    if (serverError.contains(QLatin1String("permission denied to create database"))) {
        // createPgDatabase fills userId with the server's current_user before it can meet this
        // refusal, so the placeholder serves callers whose settings name no login.
        const QString role = s.userId.isEmpty() ? QStringLiteral("<your login>") : s.userId;
        return QStringLiteral(
                   "The login may not create databases. Let the server's administrator create the database for it:\n"
                   "    su postgres -c 'createdb%3 --owner %1 %2'      (as root)\n"
                   "    sudo -u postgres createdb%3 --owner %1 %2     (as a user with sudo)\n"
                   "or give the login that right (ALTER ROLE %1 CREATEDB), then run the set-up again.")
            .arg(role, s.database, at);
    }
    if (serverError.contains(QLatin1String("no password supplied"))
        || serverError.contains(QLatin1String("password authentication failed"))
        || serverError.contains(QLatin1String("Peer authentication failed"))) {
        // With the operating system's login there is no USERID to correct, so the advice turns to
        // the socket folder or to WINDOWSAUT=0.
        if (s.osAuth)
            return QStringLiteral(
                "The server asks for a password. With WINDOWSAUT=1 the server must know the operating-system user by "
                "its socket: set SERVER to the socket folder (SERVER=/var/run/postgresql) in Setting.Ini, or set "
                "WINDOWSAUT=0 with USERID and PASSWORD of a role of the server.");
        return QStringLiteral("The server refused USERID and PASSWORD of Setting.Ini: check them with the server's administrator.");
    }
    return QString();
}

// True with *created false means the database was there already; only *created true marks one this
// call made, and so one a failed set-up may drop again.
bool createPgDatabase(const db::ConnectionSettings& settings, bool* created, QString* error)
{
    *created = false;
    // The name stands in CREATE DATABASE, where no parameter can be bound: only plain names pass.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    // One first character and up to 62 more make 63, PostgreSQL's usual limit for a name. "inv_3"
    // passes; "inv-3" and "3inv" do not.
    if (!plain.match(settings.database).hasMatch()) {
        *error = QStringLiteral("DATABASE \"%1\" of Setting.Ini is no plain database name (letters, digits and _, "
                                "starting with a letter, at most 63)").arg(settings.database);
        return false;
    }
    // The database may not exist yet, so the same login connects to "postgres" to create it.
    db::ConnectionSettings maintenance = settings;
    maintenance.database = QStringLiteral("postgres");
    db::Connection admin;
    db::ConnectionSettings named = settings;  // with the role the server knows the login by, once connected
    // Captures by reference, so it sees the error text of the moment and the userId filled in
    // after connecting; before that, the advice rests on the settings' own USERID.
    auto refused = [&](const QString& what) {
        const QString text = admin.errorText().trimmed();
        const QString advice = pgRefusalAdvice(named, text);
        *error = what + QStringLiteral(": ") + text + (advice.isEmpty() ? QString() : QStringLiteral("\n") + advice);
        return false;
    };
    if (!admin.open(maintenance)) {
        // Some servers keep the maintenance database closed to ordinary logins: the database itself may still
        // be there for this login.
        db::Connection direct;
        if (direct.open(settings))
            return true;
        // Reports the failure of the maintenance connection, not that of the direct attempt.
        return refused(QStringLiteral("Cannot connect to the PostgreSQL server %1").arg(settings.server));
    }
    named.userId = admin.scalar(QStringLiteral("SELECT current_user")).toString();
    // The comparison is exact in case, in step with the quoted name in CREATE DATABASE: "Inv" and
    // "inv" are two databases.
    const QVariant there = admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {settings.database});
    if (there.isValid())
        return true;
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, so no guard is opened around
    // it.
    if (!admin.execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(settings.database)))
        return refused(QStringLiteral("Cannot create the database %1").arg(settings.database));
    *created = true;
    return true;
}

bool dropPgDatabase(const db::ConnectionSettings& settings, QString* error)
{
    // Only a name createPgDatabase took comes here; it stands quoted as it was created.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(settings.database).hasMatch()) {
        *error = QStringLiteral("no plain database name");
        return false;
    }
    db::ConnectionSettings maintenance = settings;
    maintenance.database = QStringLiteral("postgres");
    db::Connection admin;
    // A session cannot drop the database it is connected to, hence "postgres". FORCE ends other
    // sessions still in it, which would otherwise block the drop, and IF EXISTS makes an absent
    // database a success.
    if (!admin.open(maintenance) || !admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(settings.database))) {
        *error = admin.errorText().trimmed();
        return false;
    }
    return true;
}

bool dropPgRoles(const db::ConnectionSettings& settings, const QStringList& roles, QString* error)
{
    // Lower case only, because the names are used unquoted below and the server folds unquoted
    // names: "INV_app" would reach the role inv_app. The whole list is checked before any
    // connection is opened.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    for (const QString& role : roles)
        if (!plain.match(role).hasMatch()) {
            *error = QStringLiteral("no plain role name: ") + role;
            return false;
        }
    // DROP ROLE without a name is a syntax error, so an empty list ends here as done.
    if (roles.isEmpty())
        return true;
    const QString list = roles.join(QStringLiteral(", "));
    db::ConnectionSettings maintenance = settings;
    maintenance.database = QStringLiteral("postgres");
    db::Connection admin;
    if (!admin.open(maintenance)) {
        *error = admin.errorText().trimmed();
        return false;
    }
    // DROP ROLE fails while a role still owns objects or holds rights, and DROP OWNED clears these
    // only in the database it runs in, so a second connection goes into that database first. If
    // the database is gone, its objects went with it.
    if (admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {settings.database}).isValid()) {
        db::Connection shop;
        if (!shop.open(settings) || !shop.execute(QStringLiteral("DROP OWNED BY %1").arg(list))) {
            *error = shop.errorText().trimmed();
            return false;
        }
    }
    // One statement for the whole list, so a role that cannot be dropped keeps the others too;
    // names already gone are passed over.
    if (!admin.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(list))) {
        *error = admin.errorText().trimmed();
        return false;
    }
    return true;
}

}  // namespace DatabaseSetup
