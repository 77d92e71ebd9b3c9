// The roles of a shared database as the set-up reads them: a catalogue that cannot be read is a failure the
// set-up reports, never a database without roles (which would leave the runtime role without its rights and
// write a posting key into the settings file).
#include "DbTest.h"

#include "core/DatabaseRoles.h"
#include "core/PostingCode.h"
#include "platform/db/Connection.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "QStringPrinters.h"

namespace {

class DatabaseRoles : public testsupport::DbTest {};

TEST_P(DatabaseRoles, AFailedReadOfTheCatalogueIsAFailureNotNoRoles)
{
    dbroles::Names names{QStringLiteral("stale"), QStringLiteral("stale")};
    QString why;
    // The fixture's tables belong to the test's login: no roles, and that is an answer.
    ASSERT_TRUE(dbroles::namesOf(cnn(), &names, &why)) << why;
    EXPECT_TRUE(names.isEmpty());
    ASSERT_TRUE(dbroles::grantAll(cnn(), &why)) << why;

    if (GetParam() != db::Backend::PostgreSQL)
        return;  // SQLite has no roles and reads nothing
    cnn().failStatement(1);
    why.clear();
    EXPECT_FALSE(dbroles::namesOf(cnn(), &names, &why));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(why.startsWith(QStringLiteral("The owner of the database's tables cannot be read"))) << why;

    cnn().failStatement(1);
    why.clear();
    EXPECT_FALSE(dbroles::grantAll(cnn(), &why));
    EXPECT_FALSE(why.isEmpty());
}

// Role names: a plain lower-case name keeps its own; names that differ only in letter case, or in what lies past
// the room of a name, get roles apart; every name is one PostgreSQL takes whole (63 bytes) without quotes.
TEST(DatabaseRoleNames, TwoDatabasesNeverShareARole)
{
    const QString longName = QStringLiteral("toko_") + QString(58, QLatin1Char('x'));  // 63 bytes
    const QStringList databases{QStringLiteral("inv_3"),  QStringLiteral("INV_3"),         QStringLiteral("Inv_3"),
                                QStringLiteral("inv3"),   longName,                         longName.chopped(1) + QLatin1Char('y'),
                                longName.chopped(8),      longName.chopped(8).toUpper(),    QStringLiteral("3toko"),
                                QStringLiteral("_3toko"), QStringLiteral("Toko_Ü")};
    QSet<QString> seen;
    for (const QString& database : databases) {
        SCOPED_TRACE(database.toStdString());
        const dbroles::Names n = dbroles::namesFor(database);
        for (const QString& role : {n.owner, n.runtime, n.reader}) {
            EXPECT_LE(role.toUtf8().size(), 63) << role.toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z_][a-z0-9_]*$")).match(role).hasMatch()) << role.toStdString();
            EXPECT_FALSE(seen.contains(role)) << role.toStdString();
            seen.insert(role);
        }
        EXPECT_EQ(dbroles::namesFor(database).owner, n.owner) << "the same name gives the same roles";
    }
    EXPECT_EQ(dbroles::namesFor(QStringLiteral("inv_3")).runtime, QStringLiteral("inv_3_app"));
    EXPECT_EQ(dbroles::namesFor(QStringLiteral("inv_3")).reader, QStringLiteral("inv_3_reader"));
}

// The runtime role's rights on the tables it may not use in full cover every statement of the program on them,
// and no more: each insert, update and delete of such a table in the source is one its rights allow, and each
// right short of the full four is one a statement uses.
TEST(DatabaseRoleNames, TheRuntimeRightsAreThoseOfTheProgramsStatements)
{
    const QStringList restricted{QStringLiteral("sys_login_log"), QStringLiteral("inv_penjualan_log"),
                                 QStringLiteral("sys_postingsecret"), QStringLiteral("sys_posting_try"),
                                 QStringLiteral("sys_jurnal_rule")};
    QHash<QString, QSet<QString>> used;      // table: verbs the source runs on it
    QHash<QString, QSet<QString>> inserted;  // table: the columns its inserts name
    QDirIterator it(QStringLiteral(ERP_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("core/DatabaseRoles.cpp")))
            continue;  // makes the tables, as the owner
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        static const QRegularExpression statement(QStringLiteral("\\b(insert\\s+into|update|delete\\s+from)\\s+(\\w+)(\\s*\\(([^)]*)\\))?"),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (auto m = statement.globalMatch(text); m.hasNext();) {
            const auto one = m.next();
            const QString table = one.captured(2).toLower();
            const QString verb = one.captured(1).section(QLatin1Char(' '), 0, 0).simplified().toUpper();
            if (!restricted.contains(table))
                continue;
            used[table].insert(verb);
            if (verb == QLatin1String("INSERT"))
                for (const QString& column : one.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    inserted[table].insert(column.trimmed().toLower());
        }
    }
    ASSERT_GT(files, 100);
    // The salesman's code is carried into the record of deleted invoices by a statement built from a table list.
    used[QStringLiteral("inv_penjualan_log")].insert(QStringLiteral("UPDATE"));
    for (const QString& table : restricted) {
        SCOPED_TRACE(table.toStdString());
        const QStringList rights = dbroles::runtimeRights(table).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        for (const QString& verb : used.value(table))
            EXPECT_TRUE(rights.contains(verb)) << verb.toStdString();
        for (const QString& right : rights)
            if (right != QLatin1String("SELECT")) {
                EXPECT_TRUE(used.value(table).contains(right)) << right.toStdString() << " is granted, no statement needs it";
            }
    }
    // The log-in record takes the columns the log-in writes, and no row number of the writer's choosing.
    QSet<QString> granted;
    for (const QString& column : dbroles::runtimeInsertColumns(QStringLiteral("sys_login_log")).split(QLatin1Char(',')))
        granted.insert(column.trimmed().toLower());
    EXPECT_EQ(granted, inserted.value(QStringLiteral("sys_login_log")));
    EXPECT_FALSE(granted.contains(QStringLiteral("log_id")));
    EXPECT_EQ(dbroles::runtimeInsertColumns(QStringLiteral("inv_stock")), QString());
    EXPECT_EQ(dbroles::runtimeRights(QStringLiteral("Sys_Login_Log")), QStringLiteral("SELECT, INSERT"));
    // The company's journal rule is stored once and never changed by a workstation.
    EXPECT_EQ(dbroles::runtimeRights(QStringLiteral("Sys_Jurnal_Rule")), QStringLiteral("SELECT, INSERT"));
    EXPECT_EQ(dbroles::runtimeRights(QStringLiteral("inv_stock")), QStringLiteral("SELECT, INSERT, UPDATE, DELETE"));
}

// The functions the program's roles are given by name are those the schema's files make (the posting code's two
// are the owner's): one the schema adds later and the list forgets would run for no workstation.
TEST(DatabaseRoleNames, TheProgramsFunctionsAreThoseTheSchemaMakes)
{
    QSet<QString> made;
    QDirIterator it(QStringLiteral(ERP_SOURCE_DIR "/schema"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        static const QRegularExpression function(QStringLiteral("\\bcreate\\s+(or\\s+replace\\s+)?function\\s+(\\w+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (auto m = function.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
            made.insert(m.next().captured(2).toLower());
    }
    const QStringList listed = dbroles::programFunctions();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), made);
    EXPECT_TRUE(made.contains(QStringLiteral("xround")));
}

TEST(PostingKey, EveryNewKeyIsThirtyTwoRandomBytes)
{
    QSet<QString> keys;
    for (int i = 0; i < 50; ++i) {
        const QString key = PostingCode::newKey();
        EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 50);
}

}  // namespace

ERP_DB_TEST_SUITE(DatabaseRoles);
