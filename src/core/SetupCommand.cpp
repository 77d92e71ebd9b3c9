/*
 * Sets up a new Inventory database, or completes one set up before, from command-line options and,
 * on a terminal, typed answers. runSetup parses and checks the options first; an upgrade or a
 * posting-code request then ends the run in its own branch. Otherwise the path goes through the
 * settings file and the connection, and splits into additions to a database already set up or the
 * questions and creation of a new one. The helpers share one clsSystem for the settings path and
 * one SetupConsole for text, and tell their own errors before returning failure. Clean-up code
 * placed ahead of the risky steps removes a settings file, database or roles that a failing run
 * created.
 */
#include "core/SetupCommand.h"

#include "core/CompanyIdentity.h"
#include "core/DatabaseRoles.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/PostingCode.h"
#include "core/SettingsFile.h"
#include "core/SetupSettings.h"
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
#include <QScopeGuard>


#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Reads Setting.Ini into the service object: the connection settings and how to name the database in
// messages (never with its password). 0, or the exit code after telling why not.
int readSettings(clsSystem& sys, const SetupConsole& io, db::ConnectionSettings* s, QString* where)
{
    try {
        // InitProgram reports trouble by throwing StartupError, which is turned into an exit code
        // here so that no caller has to catch it. The outputs are filled only on success: on a
        // server, *where reads like "dbhost/inventory"; on SQLite it is the path of the file.
        sys.InitProgram();
    } catch (const StartupError& e) {
        io.err(e.message());
        // Callers hand this code straight on as the exit code of the tool, so it must stay
        // different from 0.
        return 2;
    }
    *s = sys.connectionSettings();
    *where = s->isSqlite() ? s->database : s->server + QLatin1Char('/') + s->database;
    return 0;
}

// PostgreSQL, acting as the owner of the tables: the runtime role's and the reading role's rights on what the
// schema holds now, and the posting secret; Setting.Ini then names the runtime role for the program. Nothing on
// SQLite or on a database without the roles. False after telling why.
// *done (when given) gets what the grants changed of the roles' and PUBLIC's rights.
bool grantRoles(db::Connection& cnn, clsSystem& sys, const SetupConsole& io, QStringList* done = nullptr)
{
    // why explains a failure and ends the step; note is a remark that may come with a successful
    // grant, so it is printed without failing.
    QString why, note;
    if (!dbroles::grantAll(cnn, &why, &note, done)) {
        io.err(QStringLiteral("Cannot give the roles their rights: ") + why);
        return false;
    }
    if (!note.isEmpty())
        io.err(note);
    // Empty names mean a database without roles. That ends the work with success, and the settings
    // file is left untouched.
    dbroles::Names n;
    if (!dbroles::namesOf(cnn, &n, &why)) {
        io.err(QStringLiteral("Cannot read the database's roles: ") + why);
        return false;
    }
    if (n.isEmpty())
        return true;
    const SettingsFile settings(sys.settingsFile());
    // The file is written only when it names another role, so a repeated run neither rewrites it
    // nor tells the user about memberships again. Case is ignored: a ROLE of "Inv_Run" counts as
    // equal to "inv_run".
    if (settings.value(QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), QString()).compare(n.runtime, Qt::CaseInsensitive) != 0) {
        WriteINI(sys.settingsFile(), QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), n.runtime);
        io.out(QStringLiteral("%1 names the role %2, which the program acts as; the tables belong to the role %3. Every "
                              "workstation's login must be a member of %2 (GRANT %2 TO <login>).")
                   .arg(QDir::toNativeSeparators(sys.settingsFile()), n.runtime, n.owner));
    }
    // The posting secret is the database's: a key left in the file would only mislead.
    if (!settings.value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty()) {
        // This is reached only when the database has roles. Without them the function has already
        // returned, and the key in the file stays, because posting codes are then computed from
        // it.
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
    // Without a settings file there is no database to ask. The answer is -1 rather than an error,
    // so the caller goes on to the key in the file, finds none and tells that.
    if (!QFileInfo::exists(sys.settingsFile()))
        return -1;
    db::ConnectionSettings s;
    QString where;
    // The code of readSettings is positive on failure, so the caller takes it as final and does
    // not fall back to the key in the file. Only -1 means "ask elsewhere".
    if (const int code = readSettings(sys, io, &s, &where))
        return code;
    if (s.isSqlite())
        return -1;
    // The runtime role of the settings file is dropped before connecting, because the secret is
    // kept out of the reach of that role.
    s.role.clear();
    db::Connection cnn;
    if (!cnn.open(s)) {
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed()));
        return 1;
    }
    dbroles::Names roles;
    QString why;
    // Failing to read the roles is not the same as having none: falling back to the file's key
    // here could print a code that the database would refuse.
    if (!dbroles::namesOf(cnn, &roles, &why)) {
        io.err(QStringLiteral("Cannot read the roles of the database %1: %2").arg(where, why));
        return 1;
    }
    if (roles.isEmpty())
        return -1;
    const QString code = dbroles::postingCodeFor(cnn, day, &why);
    // An empty code counts as failure, with the reason in why; it is never printed as if it were
    // the code of the day.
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
    // Unlike the set-up, the upgrade writes no settings file of its own: it needs one that already
    // names a database.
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
    // This check has to come before the connection is opened, since opening a SQLite path that
    // does not exist can create an empty file there.
    if (s.isSqlite() && !QFileInfo::exists(s.database)) {
        io.err(QStringLiteral("The database %1 does not exist: run erp-setup first to set it up.").arg(where));
        return 1;
    }
    db::Connection cnn;
    if (!cnn.open(s)) {
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed()));
        return 1;
    }
    // An existing but empty database is sent to the set-up, which also creates the company, the
    // operator and the accounts that an upgrade of levels does not ask for.
    if (!schema::hasSchema(cnn)) {
        io.err(QStringLiteral("The database %1 holds no schema: run erp-setup without --upgrade to set it up.").arg(where));
        return 1;
    }
    // The connection takes on the owner of the tables before the upgrader gets it, so what the
    // upgrade creates or alters is done under that role and not under the personal login.
    if (QString why; !dbroles::actAsOwner(cnn, &why)) {
        io.err(QStringLiteral("Cannot upgrade %1: %2").arg(where, why));
        return 1;
    }
    schema::SchemaUpgrader up(cnn);
    // The callback captures where and io by reference and must be set before run(), because the
    // wait for another workstation happens inside it.
    up.setLockWait([&] { io.err(QStringLiteral("Another workstation is upgrading %1; waiting for it to finish.").arg(where)); });
    const bool ok = up.run();
    // The applied levels are listed before the result is looked at, so after a failure the user
    // still sees how far the upgrade came.
    for (const QString& level : up.appliedLevels())
        io.out(QStringLiteral("Level %1 applied.").arg(level));
    if (!ok) {
        // A failed level above 0 tells which step broke: if 12 fails, the message says that the
        // database stays at level 11. Without such a level the run ended before any step, and only
        // the error text is given.
        if (up.failedLevel() > 0)
            io.err(QStringLiteral("Level %1 failed; the database stays at level %2: %3")
                       .arg(up.failedLevel())
                       .arg(up.failedLevel() - 1)
                       .arg(up.lastError()));
        else
            io.err(QStringLiteral("The upgrade of %1 did not start: %2").arg(where, up.lastError()));
        return 1;
    }
    // A database set up before the roles gets them now, where the login may make them.
    if (!s.isSqlite()) {
        // This comes after the upgrade has succeeded and before grantRoles, so that roles adopted
        // here receive their rights in the same run.
        dbroles::Names roles;
        QString why;
        if (!dbroles::namesOf(cnn, &roles, &why)) {
            io.err(QStringLiteral("Cannot read the roles of the database %1: %2").arg(where, why));
            return 1;
        }
        if (roles.isEmpty()) {
            // A refused adoption is told but does not fail the upgrade: the schema is already at
            // its new level, and a database without roles goes on working with its tables as they
            // are.
            if (dbroles::adopt(cnn, &why))
                io.out(QStringLiteral("The database %1 was given roles of its own; its tables now belong to %2.")
                           .arg(where, dbroles::namesFor(cnn.scalar(QStringLiteral("SELECT current_database()")).toString()).owner));
            else
                io.err(QStringLiteral("The database %1 keeps its tables as they are, without roles of its own, and the SQL "
                                      "window stays closed: %2.").arg(where, why));
        }
    }
    // Filled by grantRoles with the rights it had to change. It stays apart from the levels, so a
    // run that applied none can still report that it mended something.
    QStringList mended;
    if (!grantRoles(cnn, sys, io, &mended))
        return 1;
    if (!mended.isEmpty())
        io.out(QStringLiteral("The rights of the database %1 were mended: %2.").arg(where, mended.join(QStringLiteral("; "))));
    // The level is read back from the database instead of being taken from the upgrader, so it is
    // also right when no level was applied.
    const int level = cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt();
    // Three endings: rights mended but no level applied, nothing done at all, or levels applied.
    // The first is kept apart so that "nothing to upgrade" does not follow directly on a message
    // about mended rights.
    if (up.appliedLevels().isEmpty() && !mended.isEmpty())
        io.out(QStringLiteral("The database %1 is at level %2; no level was left to apply.").arg(where).arg(level));
    else if (up.appliedLevels().isEmpty())
        io.out(QStringLiteral("The database %1 is at level %2; nothing to upgrade.").arg(where).arg(level));
    else
        io.out(QStringLiteral("The database %1 is now at level %2.").arg(where).arg(level));
    return 0;
}

// The finance e-mail of the customer statement's footer, per company in [TAGIHAN]: the one given, else (for a
// new database) the company's e-mail when that is given.
bool writeStatementEmail(clsSystem& sys, const QString& companyId, const CompanyIdentity& identity, bool orCompanyEmail,
                         const SetupConsole& io)
{
    // FINANCEEMAIL wins over EMAIL, and EMAIL counts only when orCompanyEmail is set. With
    // neither, there is nothing to write and the result is true, since a missing address is no
    // failure.
    QString email;
    if (identity.has(QStringLiteral("FINANCEEMAIL")))
        email = identity.value(QStringLiteral("FINANCEEMAIL"));
    else if (orCompanyEmail && identity.has(QStringLiteral("EMAIL")))
        email = identity.value(QStringLiteral("EMAIL"));
    else
        return true;
    QString error;
    // The key carries the company id in capitals, so company "gen" gets EMAIL_GEN and several
    // companies can keep their addresses in one section.
    if (!SetupSettings::write(sys.settingsFile(), QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_") + companyId.toUpper(), email,
                              io.out, &error)) {
        io.err(QStringLiteral("Cannot write the finance e-mail into %1: %2").arg(QDir::toNativeSeparators(sys.settingsFile()), error));
        return false;
    }
    return true;
}

// On a database set up before: the identity items given (the names among them) changed in one transaction for
// the company and location of Setting.Ini. What was changed ("" for nothing); a null string after telling why
// nothing could be.
QString changeIdentity(db::Connection& cnn, clsSystem& sys, const CompanyIdentity& identity, const SetupConsole& io)
{
    // The empty but non-null string matters: the caller tests isNull() for failure and isEmpty()
    // for "nothing changed", and a default QString() would be taken for a failure.
    if (identity.isEmpty())
        return QStringLiteral("");
    CompanyIdentity changes;
    QString error;
    // The given items are first reduced to those that differ from what is stored, so a repeated
    // run with the same options saves nothing and reports no change.
    if (!CompanyIdentity::changesFrom(cnn, sPTID, sLOID, sys.settingsFile(), identity, &changes, &error)) {
        io.err(error);
        return QString();
    }
    if (changes.isEmpty())
        return QStringLiteral("");
    if (!changes.save(cnn, sPTID, sLOID, sys.settingsFile(), &error, io.out)) {
        io.err(QStringLiteral("Cannot change the company's identity, nothing changed: ") + error);
        return QString();
    }
    // The text becomes part of the caller's sentence, for instance "changed the company's identity
    // (CITY, PHONE)", which is why it has neither a capital nor a full stop.
    return QStringLiteral("changed the company's identity (%1)").arg(changes.keys().join(QStringLiteral(", ")));
}

// --folder names the folder of the settings file (and of the program's templates); without it the settings
// file is the program folder's where one exists, else the user's own.
void placeSettings(clsSystem& sys, const QCommandLineParser& p, const QCommandLineOption& folder)
{
    // Both folders are made absolute, so a relative --folder keeps its meaning whatever the
    // current folder is later. The call must come before settingsFile() is asked for the path.
    if (p.isSet(folder)) {
        sys.setProgramFolder(QDir(p.value(folder)).absolutePath());
        sys.setSettingsFolder(QDir(p.value(folder)).absolutePath());
    } else {
        // applicationDirPath() needs an application object. Where a caller runs without one, the
        // current folder takes its place. The settings folder is not set here, which leaves the
        // choice of the file to clsSystem.
        sys.setProgramFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    }
}

}  // namespace

// Returns the exit code. 2 stands for a command line that does not parse, --upgrade together with
// --server or --database, a day that is no date, and settings that cannot be read or that an
// upgrade misses; other failures give 1. The order is deliberate: values, ids, chart and identity
// are checked before the first file or database is written, so a refusal up to there has nothing
// to undo.
int runSetup(const QStringList& arguments, const SetupConsole& io)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Sets up a new Inventory database: schema, first company and location, the administrator, the home currency "
        "and a chart of accounts with the link accounts every posting needs. Run again on a database set up before, "
        "it adds what is missing, or loads the chart given with --accounts."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Folder of Setting.Ini (default: the program folder's where one is there, else "
                                                                    "the user's own, ~/.config/inventory)."), QStringLiteral("dir"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("PostgreSQL server (host, host:port or socket folder) written into Setting.Ini; "
                                                   "empty: the embedded SQLite file."),
                                    QStringLiteral("host"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Database written into Setting.Ini: the SQLite file or the PostgreSQL database "
                                                     "(default there: inventory)."),
                                      QStringLiteral("name"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company id."), QStringLiteral("id"), QStringLiteral("GEN"));
    const QCommandLineOption location(QStringLiteral("location"), QStringLiteral("Location id."), QStringLiteral("id"), QStringLiteral("K"));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("Administrator's operator id."), QStringLiteral("id"), QStringLiteral("ADMIN"));
    // This option and the currency name have no default in the parser, unlike the ids above. IDR
    // and Rupiah are filled in further down, where it also matters whether the user gave a value.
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
                                         QStringLiteral("Prints the posting access code of the day (yyyy-MM-dd, or \"today\") and does "
                                                        "nothing else: on a PostgreSQL database set up with its roles from the "
                                                        "database's own posting secret (acting as its owner role), otherwise from "
                                                        "POSTINGKEY of [SECURITY] in Setting.Ini."),
                                         QStringLiteral("day"));
    const QCommandLineOption upgrade(QStringLiteral("upgrade"),
                                     QStringLiteral("Brings the database Setting.Ini names up to the newest schema level, as the "
                                                    "program's upgrade window does, one workstation at a time; prints each level "
                                                    "applied, and exits with 1 naming the level that failed. Does nothing else."));
    const QCommandLineOption identityFile(
        QStringLiteral("identity"),
        QStringLiteral("The company's identity on its prints from a file of KEY=value lines (keys: COMPANYNAME, "
                       "LOCATIONNAME, NPWP, NPPKP, PKPDATE, ADDRESS, CITY, SIGNER, SIGNERTITLE, PHONE, FAX, EMAIL, "
                       "FINANCEEMAIL). On a new database, the items given by neither a file nor an option are asked on a "
                       "terminal (Enter skips, the company's name excepted); on a database set up before, the items given "
                       "are changed. A supervisor also changes them in the program (Aplikasi > Setup Identitas Perusahaan)."),
        QStringLiteral("file"));
    // One option per identity item, in the order of CompanyIdentity::items(). The reading loop
    // further down relies on that order: identityOptions[n] belongs to items().at(n).
    std::vector<std::unique_ptr<QCommandLineOption>> identityOptions;
    for (const CompanyIdentity::Item& i : CompanyIdentity::items())
        identityOptions.push_back(std::make_unique<QCommandLineOption>(
            QLatin1String(i.option), QStringLiteral("The company's identity: %1 (%2 of --identity).").arg(QLatin1String(i.question), QLatin1String(i.key)),
            QStringLiteral("text")));
    p.addOptions({help, folder, server, database, company, location, admin, currency,
                  currencyName, accounts, identityFile, postingCode, upgrade});
    for (const auto& o : identityOptions)
        p.addOption(*o);
    // parse() takes the first entry as the program's name, so one is put in front; without it the
    // first real argument would be swallowed. Unlike process(), parse() does not end the program
    // on an error, which lets the message go through io.
    if (!p.parse(QStringList{QStringLiteral("erp-setup")} + arguments)) {
        io.err(p.errorText());
        return 2;
    }
    // Help is an ordinary option here, so it is answered by hand, and only after the whole line
    // has parsed: an unknown option beside --help gives the error instead.
    if (p.isSet(help)) {
        io.out(p.helpText());
        return 0;
    }
    // No value reaches the settings file or the database with a line break or another control character in it.
    for (const QString& name : p.optionNames())
        for (const QString& v : p.values(name))
            if (const QString bad = SetupSettings::textRefusal(QStringLiteral("value of --") + name, v); !bad.isEmpty()) {
                // The loop covers the values of every option given, before any mode is chosen, so
                // --upgrade and --posting-code are held to the same rule as a set-up.
                io.err(bad + QStringLiteral(" Nothing was set up."));
                return 1;
            }

    if (p.isSet(upgrade)) {
        // Refused rather than ignored: otherwise the user could believe that the named database
        // was upgraded while the one in the settings file was.
        if (p.isSet(server) || p.isSet(database)) {
            io.err(QStringLiteral("--upgrade works on the database Setting.Ini names; it takes no --server or --database."));
            return 2;
        }
        clsSystem sys;
        placeSettings(sys, p, folder);
        return runUpgrade(sys, io);
    }

    if (p.isSet(postingCode)) {
        clsSystem sys;
        placeSettings(sys, p, folder);
        const QString v = p.value(postingCode).trimmed();
        // "today" is accepted in any case and means the date of this computer; anything else must
        // parse as an ISO date such as 2024-03-05. A text that does not parse gives an invalid
        // date, caught just below before any database is opened.
        const QDate day = v.compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0 ? QDate::currentDate()
                                                                                        : QDate::fromString(v, Qt::ISODate);
        if (!day.isValid()) {
            io.err(QStringLiteral("The day is not a date (yyyy-MM-dd): ") + v);
            return 2;
        }
        // 0 and above is a finished answer, success or failure, and ends here. Only -1 goes on to
        // the key in the settings file.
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

    // The ids stand in the settings file and in every document's key.
    for (const auto& [what, option, width] : {std::tuple{"company id", &company, 3}, std::tuple{"location id", &location, 3},
                                              std::tuple{"operator id", &admin, 20}})
        if (const QString bad = SetupSettings::idRefusal(QLatin1String(what), p.value(*option).trimmed(), width); !bad.isEmpty()) {
            // The defaults GEN, K and ADMIN pass through this check too, since p.value() falls
            // back on them. The value is trimmed here just as it is where it is used later, so the
            // text checked is the text stored, apart from capitals.
            io.err(bad + QStringLiteral(" Nothing was set up."));
            return 1;
        }

    // The chart is read before anything is touched: a file that would leave a posting path without its
    // account changes nothing.
    StarterChart chart;
    // Without --accounts the chart stays empty. Both branches below read an empty chart as "none
    // given" and decide for themselves whether the shipped one is used.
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
        // The options are set after the file has been read, so a single option overrides the same
        // key in the file: --identity with CITY=A plus the city option with B gives B.
        for (size_t n = 0; n < identityOptions.size(); ++n)
            if (p.isSet(*identityOptions[n]))
                identity.set(QLatin1String(CompanyIdentity::items().at(qsizetype(n)).key), p.value(*identityOptions[n]));
        // Checked after merging file and options, so the values refused or accepted are those that
        // would really be written.
        if (const QString bad = identity.check(); !bad.isEmpty()) {
            io.err(QStringLiteral("The company's identity is refused, nothing was set up: ") + bad);
            return 1;
        }
    }

    clsSystem sys;
    placeSettings(sys, p, folder);
    const QString settingsPath = sys.settingsFile();
    // A settings file this run writes is taken away again when the set-up fails: the next run starts afresh.
    bool newSettings = false, succeeded = false;
    // A new settings file is told once the set-up has finished with it: one that is taken away again is never
    // said to be written, and the posting key is named only when the file keeps one (a PostgreSQL database set
    // up with its roles keeps its secret in the database instead).
    const auto dropNewSettings = qScopeGuard([&] {
        if (!newSettings)
            return;
        if (!succeeded) {
            QFile::remove(settingsPath);
            return;
        }
        if (SettingsFile(settingsPath).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty())
            io.out(QStringLiteral("Wrote %1.").arg(QDir::toNativeSeparators(settingsPath)));
        else
            io.out(QStringLiteral("Wrote %1, with a new posting key: a supervisor reads the day's access code with "
                                  "erp-setup --posting-code today.")
                       .arg(QDir::toNativeSeparators(settingsPath)));
    });
    if (!QFileInfo::exists(settingsPath)) {
        const QString srv = p.value(server).trimmed();
        QString db = p.value(database).trimmed();
        // The name "inventory" is filled in only for a server. With neither option both values
        // stay empty, which selects the embedded SQLite file.
        if (db.isEmpty() && !srv.isEmpty())
            db = QStringLiteral("inventory");
        QString error;
        if (!SetupSettings::writeNew(settingsPath, srv, db, p.value(company).trimmed().toUpper(),
                                     p.value(location).trimmed().toUpper(), PostingCode::newKey(), &error)) {
            io.err(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(settingsPath), error));
            return 1;
        }
        // Set only after the write has succeeded, so the clean-up never removes a file that this
        // run did not write.
        newSettings = true;
    } else if (p.isSet(server) || p.isSet(database)) {
        QString error;
        // In an existing file only the options actually given are changed; a missing --database
        // leaves the old DATABASE in place. The || stops at the first write that fails, and error
        // then holds its reason.
        if ((p.isSet(server) && !SetupSettings::write(settingsPath, QStringLiteral("SYSTEM"), QStringLiteral("SERVER"),
                                                      p.value(server).trimmed(), io.out, &error))
            || (p.isSet(database) && !SetupSettings::write(settingsPath, QStringLiteral("SYSTEM"), QStringLiteral("DATABASE"),
                                                           p.value(database).trimmed(), io.out, &error))) {
            io.err(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(settingsPath), error));
            return 1;
        }
        io.out(QStringLiteral("Updated SERVER and DATABASE in %1.").arg(QDir::toNativeSeparators(settingsPath)));
    }
    db::ConnectionSettings s;
    QString where;
    // Read back through clsSystem even when this run has just written the file, so the set-up
    // connects with the same settings that the program will use.
    if (const int code = readSettings(sys, io, &s, &where))
        return code;
    s.role.clear();  // the set-up acts as the login, and as the owner of the tables
    bool createdPg = false;
    if (s.isSqlite()) {
        // SQLite creates a missing file but not a missing folder, so the folder has to exist
        // before the connection is opened.
        QDir().mkpath(QFileInfo(s.database).absolutePath());
    } else {
        if (s.database.isEmpty()) {
            io.err(QStringLiteral("Setting.Ini names no DATABASE for the PostgreSQL server %1.").arg(s.server));
            return 1;
        }
        bool& created = createdPg;
        QString error;
        // The database must exist before a connection to it can be opened. created tells whether
        // this run made it, and that alone decides later whether a failure may drop it.
        if (!DatabaseSetup::createPgDatabase(s, &created, &error)) {
            io.err(error);
            return 1;
        }
        if (created)
            io.out(QStringLiteral("Created the PostgreSQL database %1.").arg(where));
    }

    // A database file (or PostgreSQL database) this run creates is taken away again when the set-up fails, so
    // that the program never finds an empty one.
    const bool fileWasThere = s.isSqlite() && QFileInfo::exists(s.database);
    db::Connection cnn;
    // The roles this run made for a new PostgreSQL database: dropped again with it.
    QStringList madeRoles;
    // Safe to call twice in a row: the list is cleared once the roles are gone, and an empty list
    // returns at once. On failure the list is kept, so the message can name the roles.
    auto dropMadeRoles = [&] {
        if (madeRoles.isEmpty())
            return;
        cnn.close();
        QString error;
        if (DatabaseSetup::dropPgRoles(s, madeRoles, &error))
            madeRoles.clear();
        else
            io.err(QStringLiteral("The roles %1 made for %2 could not be removed again: %3").arg(madeRoles.join(QStringLiteral(", ")), where, error));
    };
    auto dropNewFile = [&] {
        // Leaves a database that was there before this run alone: on SQLite the file existed, on
        // PostgreSQL createdPg is false. Its data is not this run's to delete.
        if (s.isSqlite() ? fileWasThere : !createdPg)
            return;
        // The connection is closed first because PostgreSQL refuses to drop a database that still
        // has a session.
        cnn.close();
        if (s.isSqlite()) {
            QFile::remove(s.database);
            return;
        }
        QString error;
        // The roles go only after the database has been dropped, since PostgreSQL does not drop a
        // role that still owns objects.
        if (!DatabaseSetup::dropPgDatabase(s, &error))
            io.err(QStringLiteral("The new database %1 could not be removed again: %2").arg(where, error));
        else
            dropMadeRoles();
    };
    if (!cnn.open(s)) {
        const QString advice = s.isSqlite() ? QString() : DatabaseSetup::pgRefusalAdvice(s, cnn.errorText());
        // The extra advice is computed for PostgreSQL only, where the refusal text of the server
        // can be explained; on SQLite the message ends after the error.
        io.err(QStringLiteral("Cannot open the database %1: %2").arg(where, cnn.errorText().trimmed())
               + (advice.isEmpty() ? QString() : QStringLiteral("\n") + advice));
        dropNewFile();
        return 1;
    }

    const QString code = (p.isSet(currency) ? p.value(currency) : QStringLiteral("IDR")).trimmed().toUpper();
    // A name given with --currency-name always wins. Otherwise IDR is called Rupiah and any other
    // code stands for itself, so USD without a name is stored as "USD".
    auto currencyNameFor = [&](const QString& c) {
        if (p.isSet(currencyName))
            return p.value(currencyName).trimmed();
        return c == QLatin1String("IDR") ? QStringLiteral("Rupiah") : c;
    };

    if (DatabaseSetup::isSetUp(cnn)) {
        // The ownership is taken on before the first write of this branch, so additions to an
        // existing database are made as the owner of its tables.
        if (QString why; !dbroles::actAsOwner(cnn, &why)) {
            io.err(QStringLiteral("Cannot set up %1: %2").arg(where, why));
            return 1;
        }
        cnn.setBooleanColumns(schema::booleanColumns());
        QStringList done;
        // An invalid result is taken as an empty table. The currency is thus added only where
        // there is none, and --currency never replaces the home currency of a database in use.
        if (!cnn.scalar(QStringLiteral("SELECT 1 FROM Inv_Currency LIMIT 1")).isValid()) {
            if (!cnn.execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES (?, ?)"),
                             {code, currencyNameFor(code)})) {
                io.err(QStringLiteral("Cannot write the home currency: ") + cnn.errorText());
                return 1;
            }
            done << QStringLiteral("the home currency %1").arg(code);
        }
        // Both the accounts and the link accounts must be missing before the shipped chart is put
        // in; a company that has begun its own chart is left alone. A chart given with --accounts
        // is loaded in either case.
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
        // The identity goes first, and || skips the grants when it failed. Both have already told
        // why, so only the exit code is left to return.
        const QString changed = changeIdentity(cnn, sys, identity, io);
        if (changed.isNull() || !grantRoles(cnn, sys, io))
            return 1;
        // Keeps a settings file that this run wrote to join an existing database, which is the
        // case of a further workstation.
        succeeded = true;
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
    info.companyId = p.value(company).trimmed().toUpper();
    info.locationId = p.value(location).trimmed().toUpper();
    info.adminId = p.value(admin).trimmed().toUpper();
    // The end of the input at any question ends the set-up: nothing of it stays.
    bool ended = false;
    // Once the input has ended, the flag stays set and no further line is read; each later call
    // gives an empty string. An empty answer therefore means Enter only while ended is false, and
    // callers must look at the flag before using the answer.
    const auto read = [&](bool hidden) {
        const QString line = ended ? QString() : io.readLine(hidden);
        ended = ended || (io.ended && io.ended());
        return line;
    };
    // Returns the exit code as well as cleaning up, so that each question can end the set-up with
    // a single return.
    const auto endOfInput = [&] {
        io.err(QStringLiteral("The input ended before every question was answered; nothing was set up."));
        dropNewFile();
        return 1;
    };
    if (io.interactive)
        io.err(QStringLiteral("Password for operator %1: ").arg(info.adminId));
    // The password is read even when nobody is at a terminal, so a script supplies it as one line
    // of input. It is not trimmed, so spaces at its ends belong to it.
    info.adminPassword = read(true);
    if (ended)
        return endOfInput();
    if (const QString bad = SetupSettings::textRefusal(QStringLiteral("password"), info.adminPassword); !bad.isEmpty()) {
        io.err(bad + QStringLiteral(" Nothing was set up."));
        dropNewFile();
        return 1;
    }
    // The repetition guards against a typing slip that cannot be seen on a hidden input. A script
    // is not asked twice: it would have to send the same line again.
    if (io.interactive) {
        io.err(QStringLiteral("Password again: "));
        const QString again = read(true);
        if (ended)
            return endOfInput();
        if (again != info.adminPassword) {
            io.err(QStringLiteral("The two passwords differ; nothing was set up."));
            dropNewFile();
            return 1;
        }
    }
    info.currencyId = code;
    info.currencyName = currencyNameFor(code);
    // An answer holding a control character is asked again.
    auto answer = [&](const QString& question, const QString& what) {
        io.err(question);
        QString typed = read(false).trimmed();
        for (QString bad; !ended && !(bad = SetupSettings::textRefusal(what, typed)).isEmpty();) {
            io.err(bad + QLatin1Char(' ') + question);
            typed = read(false).trimmed();
        }
        return typed;
    };
    if (io.interactive && !p.isSet(currency)) {
        const QString typed = answer(QStringLiteral("Home currency code [%1]: ").arg(code), QStringLiteral("currency code")).toUpper();
        if (!typed.isEmpty())
            info.currencyId = typed;
        // The name is worked out again from the typed code. Typing "usd" gives USD and proposes
        // "USD" as its name, instead of keeping Rupiah from the default.
        info.currencyName = currencyNameFor(info.currencyId);
    }
    if (io.interactive && !p.isSet(currencyName) && !ended) {
        const QString typed = answer(QStringLiteral("Name of %1 [%2]: ").arg(info.currencyId, info.currencyName), QStringLiteral("currency name"));
        if (!typed.isEmpty())
            info.currencyName = typed;
    }
    // One check serves both currency questions: the second is skipped when the first has met the
    // end of the input.
    if (ended)
        return endOfInput();
    if (io.interactive) {
        io.err(QStringLiteral("The company's identity on its prints (Enter skips a question; erp-setup --help tells how to "
                              "change it later):"));
        // Only what neither the file nor an option gave is asked. A typed COMPANYNAME or EMAIL can
        // be proposed for LOCATIONNAME or FINANCEEMAIL only if it comes earlier in items(), so
        // that order matters here.
        for (const CompanyIdentity::Item& i : CompanyIdentity::items()) {
            const QString key = QLatin1String(i.key);
            if (identity.has(key))
                continue;
            // The company's name is asked until given (every print names the seller); Enter takes the company's
            // name for the location's and the company's e-mail for the finance e-mail.
            const bool needed = key == QLatin1String("COMPANYNAME");
            const QString proposed = key == QLatin1String("FINANCEEMAIL")   ? identity.value(QStringLiteral("EMAIL"))
                                     : key == QLatin1String("LOCATIONNAME") ? identity.value(QStringLiteral("COMPANYNAME"))
                                                                            : QString();
            const QString question = proposed.isEmpty() ? QStringLiteral("%1: ").arg(QLatin1String(i.question))
                                                        : QStringLiteral("%1 [%2]: ").arg(QLatin1String(i.question), proposed);
            io.err(question);
            QString typed = read(false).trimmed();
            if (ended)
                return endOfInput();
            if (typed.isEmpty())
                typed = proposed;
            // A separate object holds just this answer, so check() speaks about the question on
            // the screen and not about other items.
            CompanyIdentity one;
            one.set(key, typed);
            // An optional item left empty skips the check and stays unset, while the company's
            // name is checked even when empty. Enter on a repeated question takes the proposal
            // again.
            while ((needed || !typed.isEmpty()) && !one.check().isEmpty()) {
                io.err(one.check() + QLatin1Char(' ') + question);
                typed = read(false).trimmed();
                if (ended)
                    return endOfInput();
                if (typed.isEmpty())
                    typed = proposed;
                one.set(key, typed);
            }
            // Empty answers are not stored, so has() keeps meaning "was given"; the fallbacks for
            // the names and the statement's e-mail depend on that.
            if (!typed.isEmpty())
                identity.set(key, typed);
        }
    }
    // Without a name given, the company is named by its id and the location by the company's name.
    info.companyName = identity.has(QStringLiteral("COMPANYNAME")) ? identity.value(QStringLiteral("COMPANYNAME")) : info.companyId;
    // Must follow companyName, which it may copy. With company GEN and no names given, company and
    // location are both called GEN.
    info.locationName = identity.has(QStringLiteral("LOCATIONNAME")) ? identity.value(QStringLiteral("LOCATIONNAME")) : info.companyName;
    info.identity = identity;
    info.chart = chart.isEmpty() ? StarterChart::shipped() : chart;
    QString error;
    // Roles are prepared before the schema is created, so that the tables belong to the owner role
    // from the start. SQLite has no roles, and a database that already holds a schema is not
    // prepared again.
    if (QString why; !s.isSqlite() && !schema::hasSchema(cnn)) {
        bool refused = false;
        if (!dbroles::prepareNew(cnn, &why, &refused, &madeRoles)) {
            // Two kinds of failure: refused means that the set-up must not go on in this database.
            // Otherwise the login merely cannot have roles made, and the set-up continues with the
            // login as owner of the tables.
            if (refused) {
                io.err(QStringLiteral("Cannot set up %1: %2. Nothing was set up.").arg(where, why));
                // For a database made by this run, dropNewFile also drops the roles, and the next
                // call finds nothing to do. For one that was there before, dropNewFile does
                // nothing and the next call removes the roles.
                dropNewFile();
                dropMadeRoles();  // a database there before keeps only what it had
                return 1;
            }
            io.err(QStringLiteral("The tables will belong to the login, which the program then uses as it is: %1. A login "
                                  "that may create roles sets up an owner role, a runtime role and a reading role: the "
                                  "server's administrator gives it that right (ALTER ROLE %2 CREATEROLE), then "
                                  "erp-setup --upgrade gives this database its roles.")
                       .arg(why, s.userId.isEmpty() ? QStringLiteral("<login>") : s.userId));
        }
    }
    // The grants run only after the schema exists, because they cover what it holds. grantRoles
    // tells its own errors and leaves error empty, so the message below appears only when the
    // creation itself failed.
    if (!DatabaseSetup::createNewDatabase(cnn, info, &error) || !grantRoles(cnn, sys, io)) {
        if (!error.isEmpty())
            io.err(QStringLiteral("Set-up failed: ") + error);
        dropNewFile();
        return 1;
    }
    // arg() replaces the lowest marker still left: the database takes %1, the level %2, the five
    // strings %3 to %7, the two counts %8 and %9, and the source %10. A new value must keep to
    // that order.
    io.out(QStringLiteral("Created the database %1: schema at level %2, company %3, location %4, operator %5 with every right, "
                          "home currency %6 (%7), %8 accounts and the %9 link accounts from %10.")
               .arg(where)
               .arg(cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt())
               .arg(info.companyId, info.locationId, info.adminId, info.currencyId, info.currencyName)
               .arg(info.chart.accounts().size())
               .arg(info.chart.links().size())
               .arg(p.isSet(accounts) ? p.value(accounts) : QStringLiteral("the starter chart (setup/accounts.csv)")));
    // From here on the database stands. What follows are extras whose failure is told but neither
    // changes the exit code 0 nor takes the database or the settings file away.
    succeeded = true;
    writeStatementEmail(sys, info.companyId, identity, true, io);
    // A settings file written before this database (by hand, for a server) without a key gets one now: the
    // new database has no other workstation whose key it would have to match.
    dbroles::Names roles;
    // Three outcomes: unreadable roles leave the file alone, existing roles mean that the database
    // holds the secret, and only a database without roles gets a key in the file, and only where
    // that is still empty. An existing key is never replaced.
    QString rolesWhy;
    if (!dbroles::namesOf(cnn, &roles, &rolesWhy)) {
        // The roles were read a moment ago by the grant; a failure now leaves the key as it is, said.
        io.err(QStringLiteral("Cannot read the database's roles, so no posting key was written: ") + rolesWhy);
    } else if (!roles.isEmpty()) {
        io.out(QStringLiteral("The database keeps the posting key, out of the program's reach: a supervisor reads the day's "
                              "access code with erp-setup --posting-code today."));
    } else if (SettingsFile(settingsPath).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty()) {
        QString error;
        if (SetupSettings::write(settingsPath, QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), PostingCode::newKey(), io.out, &error))
            io.out(QStringLiteral("Wrote a new posting key into %1: a supervisor reads the day's access code with erp-setup --posting-code today.")
                       .arg(QDir::toNativeSeparators(settingsPath)));
        else
            io.err(QStringLiteral("Cannot write the posting key into %1: %2").arg(QDir::toNativeSeparators(settingsPath), error));
    }
    if (!identity.has(QStringLiteral("COMPANYNAME")))
        io.out(QStringLiteral("No company name was given: every print names the seller %1 until erp-setup --company-name (or "
                              "Setup Identitas Perusahaan in the program) names the company.")
                   .arg(info.companyId));
    const QStringList given = identity.keys();
    io.out(given.isEmpty() ? QStringLiteral("No company identity was given: the tax invoice prints no seller tax number or address "
                                            "until erp-setup --identity (or --npwp, --address, ...) writes them.")
                           : QStringLiteral("The company's identity on its prints: %1.").arg(given.join(QStringLiteral(", "))));
    return 0;
}
