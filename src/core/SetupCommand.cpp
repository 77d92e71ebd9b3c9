#include "core/SetupCommand.h"

#include "core/CompanyIdentity.h"
#include "core/DatabaseRoles.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/PostingCode.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// A new Setting.Ini: every key the program reads, comments on lines of their own (a value keeps everything
// after its "=").
// A new posting key: 32 random bytes in base64, from which the day's access code is derived.
QString newPostingKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    unsigned char key[32];
    randombytes_buf(key, sizeof key);
    const QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toBase64());
    sodium_memzero(key, sizeof key);
    return text;
}

QString settingsText(const QString& server, const QString& database, const QString& company, const QString& location)
{
    return QStringLiteral(
               "; Written by erp-setup. Comments stand on lines of their own: everything after \"=\" is the value.\n"
               "[SYSTEM]\n"
               "; empty: the embedded SQLite file; else the PostgreSQL server: host, host:port, or the socket folder\n"
               "; (/var/run/postgresql) for WINDOWSAUT=1\n"
               "SERVER=%1\n"
               "; SQLite: the file (a relative name lives in ~/.local/share/inventory); PostgreSQL: the database\n"
               "DATABASE=%2\n"
               "; 1: the operating-system user's own login to PostgreSQL; else USERID and PASSWORD below\n"
               "WINDOWSAUT=1\n"
               "USERID=\n"
               "PASSWORD=\n"
               "COMPANY=%3\n"
               "LOCATION=%4\n"
               "TAXNO=900\n"
               "[DIRECTORY]\n"
               "; the report templates' folder; empty: found next to the program, in the project's reports/ when run\n"
               "; from the build, or in the installed data folder\n"
               "DIRREPO=\n"
               "[TEXT]\n"
               "TEXTACTIVECOLOR=&HC0FFFF\n"
               "[MATERAI]\n"
               "KRITERIA=2\n"
               "1=3000-250000,1000000\n"
               "2=6000-1000000,999999999999999\n"
               "[SECURITY]\n"
               "; the secret of the posting access code of each day (erp-setup --posting-code today prints it); every\n"
               "; workstation of the database keeps the same key\n"
               "POSTINGKEY=%5\n"
               "[TAGIHAN]\n"
               "; the customer statement: the company's code in the billing number (empty: the company id) and the\n"
               "; finance e-mail its footer names, per company id; EMAIL for the companies without one of their own\n"
               "KODE_%3=\n"
               "EMAIL_%3=\n"
               "EMAIL=\n")
        .arg(server, database, company, location, newPostingKey());
}

bool writeNewFile(const QString& path, const QString& text, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        *error = f.errorString();
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Reads Setting.Ini into the service object: the connection settings and how to name the database in
// messages (never with its password). 0, or the exit code after telling why not.
int readSettings(clsSystem& sys, const SetupConsole& io, db::ConnectionSettings* s, QString* where)
{
    try {
        sys.InitProgram();
    } catch (const StartupError& e) {
        io.err(e.message());
        return 2;
    }
    *s = sys.connectionSettings();
    *where = s->isSqlite() ? s->database : s->server + QLatin1Char('/') + s->database;
    return 0;
}

// PostgreSQL, acting as the owner of the tables: the runtime role's and the reading role's rights on what the
// schema holds now, and the posting secret; Setting.Ini then names the runtime role for the program. Nothing on
// SQLite or on a database without the roles. False after telling why.
bool grantRoles(db::Connection& cnn, clsSystem& sys, const SetupConsole& io)
{
    QString why;
    if (!dbroles::grantAll(cnn, &why)) {
        io.err(QStringLiteral("Cannot give the roles their rights: ") + why);
        return false;
    }
    const dbroles::Names n = dbroles::namesOf(cnn);
    if (n.isEmpty())
        return true;
    const SettingsFile settings(sys.settingsFile());
    if (settings.value(QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), QString()).compare(n.runtime, Qt::CaseInsensitive) != 0) {
        WriteINI(sys.settingsFile(), QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), n.runtime);
        io.out(QStringLiteral("%1 names the role %2, which the program acts as; the tables belong to the role %3. Every "
                              "workstation's login must be a member of %2 (GRANT %2 TO <login>).")
                   .arg(QDir::toNativeSeparators(sys.settingsFile()), n.runtime, n.owner));
    }
    // The posting secret is the database's: a key left in the file would only mislead.
    if (!settings.value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty()) {
        WriteINI(sys.settingsFile(), QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString());
        io.out(QStringLiteral("Took the posting key out of %1: the database keeps its own, out of the program's reach.")
                   .arg(QDir::toNativeSeparators(sys.settingsFile())));
    }
    return true;
}

// --posting-code on a PostgreSQL database that keeps the secret: the day's code, asked of the database as the
// owner of its tables. -1 when the database keeps none (SQLite, or no roles): the settings file's key serves.
int postingCodeFromDatabase(clsSystem& sys, const QDate& day, const SetupConsole& io)
{
    if (!QFileInfo::exists(sys.settingsFile()))
        return -1;
    db::ConnectionSettings s;
    QString where;
    if (const int code = readSettings(sys, io, &s, &where))
        return code;
    if (s.isSqlite())
        return -1;
    s.role.clear();
    db::Connection cnn;
    if (!cnn.open(s)) {
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed()));
        return 1;
    }
    if (dbroles::namesOf(cnn).isEmpty())
        return -1;
    QString why;
    const QString code = dbroles::postingCodeFor(cnn, day, &why);
    if (code.isEmpty()) {
        io.err(QStringLiteral("The database %1 gives no posting code: %2").arg(where, why));
        return 1;
    }
    io.out(code);
    return 0;
}

// --upgrade: the upgrade the hidden menu item runs, on the database Setting.Ini names, under the same lock.
// Prints every level it applied; a failing level is named and ends the tool with 1.
int runUpgrade(clsSystem& sys, const SetupConsole& io)
{
    if (!QFileInfo::exists(sys.settingsFile())) {
        io.err(QStringLiteral("%1 does not exist: run erp-setup first to set up the database.")
                   .arg(QDir::toNativeSeparators(sys.settingsFile())));
        return 2;
    }
    db::ConnectionSettings s;
    QString where;
    if (const int code = readSettings(sys, io, &s, &where))
        return code;
    s.role.clear();  // the upgrade acts as the owner of the tables, not as the workstations' role
    if (s.isSqlite() && !QFileInfo::exists(s.database)) {
        io.err(QStringLiteral("The database %1 does not exist: run erp-setup first to set it up.").arg(where));
        return 1;
    }
    db::Connection cnn;
    if (!cnn.open(s)) {
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed()));
        return 1;
    }
    if (!schema::hasSchema(cnn)) {
        io.err(QStringLiteral("The database %1 holds no schema: run erp-setup without --upgrade to set it up.").arg(where));
        return 1;
    }
    if (QString why; !dbroles::actAsOwner(cnn, &why)) {
        io.err(QStringLiteral("Cannot upgrade %1: %2").arg(where, why));
        return 1;
    }
    schema::SchemaUpgrader up(cnn);
    up.setLockWait([&] { io.err(QStringLiteral("Another workstation is upgrading %1; waiting for it to finish.").arg(where)); });
    const bool ok = up.run();
    for (const QString& level : up.appliedLevels())
        io.out(QStringLiteral("Level %1 applied.").arg(level));
    if (!ok) {
        if (up.failedLevel() > 0)
            io.err(QStringLiteral("Level %1 failed; the database stays at level %2: %3")
                       .arg(up.failedLevel())
                       .arg(up.failedLevel() - 1)
                       .arg(up.lastError()));
        else
            io.err(QStringLiteral("The upgrade of %1 did not start: %2").arg(where, up.lastError()));
        return 1;
    }
    DatabaseSetup::grantQueryReader(cnn);
    if (!grantRoles(cnn, sys, io))
        return 1;
    const int level = cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt();
    if (up.appliedLevels().isEmpty())
        io.out(QStringLiteral("The database %1 is at level %2; nothing to upgrade.").arg(where).arg(level));
    else
        io.out(QStringLiteral("The database %1 is now at level %2.").arg(where).arg(level));
    return 0;
}

// The finance e-mail of the customer statement's footer, per company in [TAGIHAN]: the one given, else (for a
// new database) the company's e-mail when that is given.
void writeStatementEmail(clsSystem& sys, const QString& companyId, const CompanyIdentity& identity, bool orCompanyEmail)
{
    QString email;
    if (identity.has(QStringLiteral("FINANCEEMAIL")))
        email = identity.value(QStringLiteral("FINANCEEMAIL"));
    else if (orCompanyEmail && identity.has(QStringLiteral("EMAIL")))
        email = identity.value(QStringLiteral("EMAIL"));
    else
        return;
    WriteINI(sys.settingsFile(), QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_") + companyId.toUpper(), email);
}

// On a database set up before: the company's and the location's names and the identity items given, changed in
// one transaction for the company and location of Setting.Ini. What was changed ("" for nothing); a null
// string after telling why nothing could be.
QString changeNames(db::Connection& cnn, clsSystem& sys, const std::optional<QString>& companyName,
                    const std::optional<QString>& locationName, const CompanyIdentity& identity, const SetupConsole& io)
{
    if (!companyName && !locationName && identity.isEmpty())
        return QStringLiteral("");
    const QString ptid = sPTID, loid = sLOID;
    auto there = cnn.query(QStringLiteral("SELECT 1 FROM setLokasi WHERE PTID = ? AND COMID = ?"), {ptid, loid});
    if (!there || !there->isOpen() || there->Eof()) {
        io.err(!there || !there->isOpen() ? QStringLiteral("Cannot read the location: ") + cnn.errorText()
                                : QStringLiteral("The database has no location %1 of company %2 (COMPANY and LOCATION of "
                                                 "Setting.Ini); nothing changed.").arg(loid, ptid));
        return QString();
    }
    // Only what differs from the database is changed: run again with the same options, nothing changes.
    auto current = cnn.query(QStringLiteral("SELECT b.PTNAMA, a.LONAMA, a.LoNPWP, a.LoNPPKP, a.LoTglPKP, a.LoAlamat, a.LoKotaAlias, "
                                            "a.PegNama, a.PegJab, a.LoTelp, a.Lofax, a.Email FROM setLokasi a JOIN setpt b ON b.PTID = a.PTID "
                                            "WHERE a.PTID = ? AND a.COMID = ?"),
                             {ptid, loid});
    if (!current || !current->isOpen() || current->Eof()) {
        io.err(QStringLiteral("Cannot read the location: ") + cnn.errorText());
        return QString();
    }
    current->MoveFirst();
    std::optional<QString> newCompany, newLocation;
    if (companyName && companyName->trimmed() != current->text(QStringLiteral("PTNAMA")))
        newCompany = companyName->trimmed();
    if (locationName && locationName->trimmed() != current->text(QStringLiteral("LONAMA")))
        newLocation = locationName->trimmed();
    CompanyIdentity changes;
    for (const CompanyIdentity::Item& i : CompanyIdentity::items()) {
        const QString key = QLatin1String(i.key);
        if (!identity.has(key))
            continue;
        const QString now = *i.column ? current->text(QLatin1String(i.column)).left(key == QLatin1String("PKPDATE") ? 10 : -1)
                                      : SettingsFile(sys.settingsFile()).value(QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_") + ptid, QString());
        const QString wanted = key == QLatin1String("PKPDATE") ? CompanyIdentity::isoDate(identity.value(key)) : identity.value(key);
        if (now != wanted)
            changes.set(key, identity.value(key));
    }
    if (!newCompany && !newLocation && changes.isEmpty())
        return QStringLiteral("");
    QStringList what;
    {
        db::TransactionGuard tx(cnn);
        QString error;
        bool ok = tx.active();
        if (ok && newCompany) {
            ok = tx.run(QStringLiteral("UPDATE setpt SET PTNAMA = ? WHERE PTID = ?"), {*newCompany, ptid});
            what << QStringLiteral("the company's name");
        }
        if (ok && newLocation) {
            ok = tx.run(QStringLiteral("UPDATE setLokasi SET LONAMA = ? WHERE PTID = ? AND COMID = ?"), {*newLocation, ptid, loid});
            what << QStringLiteral("the location's name");
        }
        if (ok && !changes.isEmpty()) {
            ok = changes.write(cnn, ptid, loid, &error);
            what << QStringLiteral("the company's identity (%1)").arg(changes.keys().join(QStringLiteral(", ")));
        }
        if (!ok || !tx.commit()) {
            io.err(QStringLiteral("Cannot change the names and identity, nothing changed: ")
                   + (error.isEmpty() ? cnn.errorText() : error));
            return QString();
        }
    }
    writeStatementEmail(sys, ptid, changes, false);
    return QStringLiteral("changed ") + what.join(QStringLiteral(", "));
}

}  // namespace

int runSetup(const QStringList& arguments, const SetupConsole& io)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Sets up a new Inventory database: schema, first company and location, the administrator, the home currency "
        "and a chart of accounts with the link accounts every posting needs. Run again on a database set up before, "
        "it adds what is missing, or loads the chart given with --accounts."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Folder of Setting.Ini (default: the program's)."), QStringLiteral("dir"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("PostgreSQL server (host, host:port or socket folder) written into Setting.Ini; "
                                                   "empty: the embedded SQLite file."),
                                    QStringLiteral("host"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Database written into Setting.Ini: the SQLite file or the PostgreSQL database "
                                                     "(default there: inventory)."),
                                      QStringLiteral("name"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company id."), QStringLiteral("id"), QStringLiteral("GEN"));
    const QCommandLineOption companyName(QStringLiteral("company-name"), QStringLiteral("Company name."), QStringLiteral("name"));
    const QCommandLineOption location(QStringLiteral("location"), QStringLiteral("Location id."), QStringLiteral("id"), QStringLiteral("K"));
    const QCommandLineOption locationName(QStringLiteral("location-name"), QStringLiteral("Location name."), QStringLiteral("name"));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("Administrator's operator id."), QStringLiteral("id"), QStringLiteral("ADMIN"));
    const QCommandLineOption currency(QStringLiteral("currency"),
                                      QStringLiteral("Home currency code (default IDR; asked on a terminal)."), QStringLiteral("code"));
    const QCommandLineOption currencyName(QStringLiteral("currency-name"),
                                          QStringLiteral("Home currency name (default Rupiah for IDR; asked on a terminal)."),
                                          QStringLiteral("name"));
    const QCommandLineOption accounts(QStringLiteral("accounts"),
                                      QStringLiteral("The company's own chart of accounts and link accounts, in the form of the "
                                                     "shipped setup/accounts.csv (default: that starter chart)."),
                                      QStringLiteral("file"));
    const QCommandLineOption postingCode(QStringLiteral("posting-code"),
                                         QStringLiteral("Prints the posting access code of the day (yyyy-MM-dd, or \"today\") from "
                                                        "POSTINGKEY of [SECURITY] in Setting.Ini, and does nothing else."),
                                         QStringLiteral("day"));
    const QCommandLineOption upgrade(QStringLiteral("upgrade"),
                                     QStringLiteral("Brings the database Setting.Ini names up to the newest schema level, as the "
                                                    "program's upgrade window does, one workstation at a time; prints each level "
                                                    "applied, and exits with 1 naming the level that failed. Does nothing else."));
    const QCommandLineOption identityFile(
        QStringLiteral("identity"),
        QStringLiteral("The company's identity on its prints from a file of KEY=value lines (keys: NPWP, NPPKP, PKPDATE, "
                       "ADDRESS, CITY, SIGNER, SIGNERTITLE, PHONE, FAX, EMAIL, FINANCEEMAIL). On a new database, the items "
                       "given by neither a file nor an option are asked on a terminal (Enter skips); on a database set up "
                       "before, the items given are changed, as --company-name and --location-name change the names."),
        QStringLiteral("file"));
    std::vector<std::unique_ptr<QCommandLineOption>> identityOptions;
    for (const CompanyIdentity::Item& i : CompanyIdentity::items())
        identityOptions.push_back(std::make_unique<QCommandLineOption>(
            QLatin1String(i.option), QStringLiteral("The company's identity: %1 (%2 of --identity).").arg(QLatin1String(i.question), QLatin1String(i.key)),
            QStringLiteral("text")));
    p.addOptions({help, folder, server, database, company, companyName, location, locationName, admin, currency,
                  currencyName, accounts, identityFile, postingCode, upgrade});
    for (const auto& o : identityOptions)
        p.addOption(*o);
    if (!p.parse(QStringList{QStringLiteral("erp-setup")} + arguments)) {
        io.err(p.errorText());
        return 2;
    }
    if (p.isSet(help)) {
        io.out(p.helpText());
        return 0;
    }

    if (p.isSet(upgrade)) {
        if (p.isSet(server) || p.isSet(database)) {
            io.err(QStringLiteral("--upgrade works on the database Setting.Ini names; it takes no --server or --database."));
            return 2;
        }
        clsSystem sys;
        sys.setProgramFolder(p.isSet(folder) ? QDir(p.value(folder)).absolutePath()
                             : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath());
        return runUpgrade(sys, io);
    }

    if (p.isSet(postingCode)) {
        clsSystem sys;
        sys.setProgramFolder(p.isSet(folder) ? QDir(p.value(folder)).absolutePath()
                             : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath());
        const QString v = p.value(postingCode).trimmed();
        const QDate day = v.compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0 ? QDate::currentDate()
                                                                                        : QDate::fromString(v, Qt::ISODate);
        if (!day.isValid()) {
            io.err(QStringLiteral("The day is not a date (yyyy-MM-dd): ") + v);
            return 2;
        }
        if (const int code = postingCodeFromDatabase(sys, day, io); code >= 0)
            return code;
        const QString key = SettingsFile(sys.settingsFile()).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString());
        if (key.isEmpty()) {
            io.err(QStringLiteral("POSTINGKEY of [SECURITY] is not set in ") + QDir::toNativeSeparators(sys.settingsFile())
                   + QStringLiteral(": every posting code is refused."));
            return 1;
        }
        io.out(PostingCode::forDay(key, day));
        return 0;
    }

    // The chart is read before anything is touched: a file that would leave a posting path without its
    // account changes nothing.
    StarterChart chart;
    if (p.isSet(accounts)) {
        QString error;
        if (!StarterChart::readFile(p.value(accounts), &chart, &error)) {
            io.err(QStringLiteral("The chart of accounts is refused, nothing was set up: ") + error);
            return 1;
        }
    }

    // So is the identity: a file or a value that cannot be written changes nothing.
    CompanyIdentity identity;
    {
        QString error;
        if (p.isSet(identityFile) && !CompanyIdentity::readFile(p.value(identityFile), &identity, &error)) {
            io.err(QStringLiteral("The company's identity is refused, nothing was set up: ") + error);
            return 1;
        }
        for (size_t n = 0; n < identityOptions.size(); ++n)
            if (p.isSet(*identityOptions[n]))
                identity.set(QLatin1String(CompanyIdentity::items().at(qsizetype(n)).key), p.value(*identityOptions[n]));
        if (const QString bad = identity.check(); !bad.isEmpty()) {
            io.err(QStringLiteral("The company's identity is refused, nothing was set up: ") + bad);
            return 1;
        }
    }

    clsSystem sys;
    const QString programFolder = p.isSet(folder) ? QDir(p.value(folder)).absolutePath()
                                  : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                                 : QDir::currentPath();
    sys.setProgramFolder(programFolder);
    const QString settingsPath = sys.settingsFile();
    if (!QFileInfo::exists(settingsPath)) {
        const QString srv = p.value(server).trimmed();
        QString db = p.value(database).trimmed();
        if (db.isEmpty() && !srv.isEmpty())
            db = QStringLiteral("inventory");
        QString error;
        if (!writeNewFile(settingsPath, settingsText(srv, db, p.value(company).toUpper(), p.value(location).toUpper()), &error)) {
            io.err(QStringLiteral("Cannot write %1: %2").arg(settingsPath, error));
            return 1;
        }
        io.out(QStringLiteral("Wrote %1, with a new posting key: a supervisor reads the day's access code with "
                              "erp-setup --posting-code today.")
                   .arg(QDir::toNativeSeparators(settingsPath)));
    } else if (p.isSet(server) || p.isSet(database)) {
        if (p.isSet(server))
            WriteINI(settingsPath, QStringLiteral("SYSTEM"), QStringLiteral("SERVER"), p.value(server).trimmed());
        if (p.isSet(database))
            WriteINI(settingsPath, QStringLiteral("SYSTEM"), QStringLiteral("DATABASE"), p.value(database).trimmed());
        io.out(QStringLiteral("Updated SERVER and DATABASE in %1.").arg(QDir::toNativeSeparators(settingsPath)));
    }
    db::ConnectionSettings s;
    QString where;
    if (const int code = readSettings(sys, io, &s, &where))
        return code;
    s.role.clear();  // the set-up acts as the login, and as the owner of the tables
    if (s.isSqlite()) {
        QDir().mkpath(QFileInfo(s.database).absolutePath());
    } else {
        if (s.database.isEmpty()) {
            io.err(QStringLiteral("Setting.Ini names no DATABASE for the PostgreSQL server %1.").arg(s.server));
            return 1;
        }
        bool created = false;
        QString error;
        if (!DatabaseSetup::createPgDatabase(s, &created, &error)) {
            io.err(error);
            return 1;
        }
        if (created)
            io.out(QStringLiteral("Created the PostgreSQL database %1.").arg(where));
    }

    // A database file this run creates is taken away again when the set-up fails, so that the program
    // never finds an empty one.
    const bool fileWasThere = s.isSqlite() && QFileInfo::exists(s.database);
    db::Connection cnn;
    auto dropNewFile = [&] {
        if (!s.isSqlite() || fileWasThere)
            return;
        cnn.close();
        QFile::remove(s.database);
    };
    if (!cnn.open(s)) {
        const QString advice = s.isSqlite() ? QString() : DatabaseSetup::pgRefusalAdvice(s, cnn.errorText());
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed())
               + (advice.isEmpty() ? QString() : QStringLiteral("\n") + advice));
        dropNewFile();
        return 1;
    }

    const QString code = (p.isSet(currency) ? p.value(currency) : QStringLiteral("IDR")).trimmed().toUpper();
    auto currencyNameFor = [&](const QString& c) {
        if (p.isSet(currencyName))
            return p.value(currencyName).trimmed();
        return c == QLatin1String("IDR") ? QStringLiteral("Rupiah") : c;
    };

    if (DatabaseSetup::isSetUp(cnn)) {
        if (QString why; !dbroles::actAsOwner(cnn, &why)) {
            io.err(QStringLiteral("Cannot set up %1: %2").arg(where, why));
            return 1;
        }
        cnn.setBooleanColumns(schema::booleanColumns());
        QStringList done;
        if (!cnn.scalar(QStringLiteral("SELECT 1 FROM Inv_Currency LIMIT 1")).isValid()) {
            if (!cnn.execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES (?, ?)"),
                             {code, currencyNameFor(code)})) {
                io.err(QStringLiteral("Cannot write the home currency: ") + cnn.errorText());
                return 1;
            }
            done << QStringLiteral("the home currency %1").arg(code);
        }
        const bool noChart = !cnn.scalar(QStringLiteral("SELECT 1 FROM Fin_Account LIMIT 1")).isValid()
                             && !cnn.scalar(QStringLiteral("SELECT 1 FROM SetNoACC LIMIT 1")).isValid();
        if (chart.isEmpty() && noChart)
            chart = StarterChart::shipped();
        if (!chart.isEmpty()) {
            QString error;
            if (!chart.load(cnn, &error)) {
                io.err(QStringLiteral("Cannot load the chart of accounts: ") + error);
                return 1;
            }
            done << QStringLiteral("%1 accounts and the %2 link accounts from %3")
                        .arg(chart.accounts().size())
                        .arg(chart.links().size())
                        .arg(p.isSet(accounts) ? p.value(accounts) : QStringLiteral("the starter chart"));
        }
        const QString changed = changeNames(cnn, sys, p.isSet(companyName) ? std::optional<QString>(p.value(companyName)) : std::nullopt,
                                            p.isSet(locationName) ? std::optional<QString>(p.value(locationName)) : std::nullopt,
                                            identity, io);
        if (changed.isNull() || !grantRoles(cnn, sys, io))
            return 1;
        if (done.isEmpty() && changed.isEmpty())
            io.out(QStringLiteral("The database %1 is already set up; nothing changed.").arg(where));
        else if (done.isEmpty())
            io.out(QStringLiteral("The database %1 was set up before; %2.").arg(where, changed));
        else
            io.out(QStringLiteral("The database %1 was set up before; added %2%3.")
                       .arg(where, done.join(QStringLiteral(" and ")), changed.isEmpty() ? QString() : QStringLiteral("; ") + changed));
        return 0;
    }

    SetupInfo info;
    info.companyId = p.value(company).toUpper();
    info.companyName = p.isSet(companyName) ? p.value(companyName) : info.companyId;
    info.locationId = p.value(location).toUpper();
    info.locationName = p.isSet(locationName) ? p.value(locationName) : info.locationId;
    info.adminId = p.value(admin).toUpper();
    if (io.interactive)
        io.err(QStringLiteral("Password for operator %1: ").arg(info.adminId));
    info.adminPassword = io.readLine(true);
    if (io.interactive) {
        io.err(QStringLiteral("Password again: "));
        if (io.readLine(true) != info.adminPassword) {
            io.err(QStringLiteral("The two passwords differ; nothing was set up."));
            dropNewFile();
            return 1;
        }
    }
    info.currencyId = code;
    info.currencyName = currencyNameFor(code);
    if (io.interactive && !p.isSet(currency)) {
        io.err(QStringLiteral("Home currency code [%1]: ").arg(code));
        const QString typed = io.readLine(false).trimmed().toUpper();
        if (!typed.isEmpty())
            info.currencyId = typed;
        info.currencyName = currencyNameFor(info.currencyId);
    }
    if (io.interactive && !p.isSet(currencyName)) {
        io.err(QStringLiteral("Name of %1 [%2]: ").arg(info.currencyId, info.currencyName));
        const QString typed = io.readLine(false).trimmed();
        if (!typed.isEmpty())
            info.currencyName = typed;
    }
    if (io.interactive) {
        io.err(QStringLiteral("The company's identity on its prints (Enter skips a question; erp-setup --help tells how to "
                              "change it later):"));
        for (const CompanyIdentity::Item& i : CompanyIdentity::items()) {
            const QString key = QLatin1String(i.key);
            if (identity.has(key))
                continue;
            const QString proposed = key == QLatin1String("FINANCEEMAIL") ? identity.value(QStringLiteral("EMAIL")) : QString();
            io.err(proposed.isEmpty() ? QStringLiteral("%1: ").arg(QLatin1String(i.question))
                                      : QStringLiteral("%1 [%2]: ").arg(QLatin1String(i.question), proposed));
            QString typed = io.readLine(false).trimmed();
            if (typed.isEmpty())
                typed = proposed;
            CompanyIdentity one;
            one.set(key, typed);
            while (!typed.isEmpty() && !one.check().isEmpty()) {
                io.err(one.check() + QStringLiteral(" ") + QStringLiteral("%1: ").arg(QLatin1String(i.question)));
                typed = io.readLine(false).trimmed();
                one.set(key, typed);
            }
            if (!typed.isEmpty())
                identity.set(key, typed);
        }
    }
    info.identity = identity;
    info.chart = chart.isEmpty() ? StarterChart::shipped() : chart;
    QString error;
    if (QString why; !s.isSqlite() && !schema::hasSchema(cnn) && !dbroles::prepareNew(cnn, &why))
        io.err(QStringLiteral("The tables will belong to the login, which the program then uses as it is: %1. A login "
                              "that may create roles sets up an owner role and a runtime role.").arg(why));
    if (!DatabaseSetup::createNewDatabase(cnn, info, &error) || !grantRoles(cnn, sys, io)) {
        if (!error.isEmpty())
            io.err(QStringLiteral("Set-up failed: ") + error);
        dropNewFile();
        return 1;
    }
    io.out(QStringLiteral("Created the database %1: schema at level %2, company %3, location %4, operator %5 with every right, "
                          "home currency %6 (%7), %8 accounts and the %9 link accounts from %10.")
               .arg(where)
               .arg(cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt())
               .arg(info.companyId, info.locationId, info.adminId, info.currencyId, info.currencyName)
               .arg(info.chart.accounts().size())
               .arg(info.chart.links().size())
               .arg(p.isSet(accounts) ? p.value(accounts) : QStringLiteral("the starter chart (setup/accounts.csv)")));
    writeStatementEmail(sys, info.companyId, identity, true);
    // A settings file written before this database (by hand, for a server) without a key gets one now: the
    // new database has no other workstation whose key it would have to match.
    if (!dbroles::namesOf(cnn).isEmpty()) {
        io.out(QStringLiteral("The database keeps the posting key, out of the program's reach: a supervisor reads the day's "
                              "access code with erp-setup --posting-code today."));
    } else if (SettingsFile(settingsPath).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty()) {
        WriteINI(settingsPath, QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), newPostingKey());
        io.out(QStringLiteral("Wrote a new posting key into %1: a supervisor reads the day's access code with erp-setup --posting-code today.")
                   .arg(QDir::toNativeSeparators(settingsPath)));
    }
    const QStringList given = identity.keys();
    io.out(given.isEmpty() ? QStringLiteral("No company identity was given: the tax invoice prints no seller tax number or address "
                                            "until erp-setup --identity (or --npwp, --address, ...) writes them.")
                           : QStringLiteral("The company's identity on its prints: %1.").arg(given.join(QStringLiteral(", "))));
    return 0;
}
