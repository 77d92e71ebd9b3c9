// Functions that later libraries add to SQLite: installed on the connections opened after the registration,
// with the arguments and results converted both ways.
#include "platform/db/Connection.h"
#include "platform/db/SqliteFunctions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that functions registered for SQLite can be called from SQL, and from when a connection
// sees them. Registration names no connection, so a database has to be opened after it for the
// function to be found there. The helper opens a file of its own for each connection and returns
// the connection even when the open fails, leaving the failure to EXPECT_TRUE. The temporary
// directory is declared before the connections, so they close before it is removed.
std::unique_ptr<db::Connection> openSqlite(const QTemporaryDir& dir, const QString& name)
{
    auto c = std::make_unique<db::Connection>();
    db::ConnectionSettings s;
    s.database = dir.filePath(name);
    EXPECT_TRUE(c->open(s)) << c->errorText().toStdString();
    return c;
}

TEST(SqliteExtraFunction, ArgumentsAndResultsKeepTheirKind)
{
    QTemporaryDir dir;
    // Tells the kind of its argument and gives back a value of the kind asked for.
    db::registerSqliteFunction(QStringLiteral("t_kind"), 2, [](const QVariantList& a) -> QVariant {
        // The second argument picks the branch, so one function covers each kind of result; "text"
        // matches no branch and reaches the last return.
        const QString want = a.at(1).toString();
        if (want == QLatin1String("kind"))
            return !a.at(0).isValid() ? QStringLiteral("null") : QString::fromLatin1(a.at(0).metaType().name());
        if (want == QLatin1String("int"))
            return qint64(42);
        if (want == QLatin1String("real"))
            return 2.5;
        if (want == QLatin1String("null"))
            return QVariant();
        return QStringLiteral("teks '%1'").arg(a.at(0).toString());
    });
    auto c = openSqlite(dir, QStringLiteral("a.db"));
    struct Case {
        const char* arg;
        const char* want;
        const char* sql_typeof;
        const char* value;
    };
    const Case cases[] = {
        {"NULL", "kind", "text", "null"},         {"7", "kind", "text", "qlonglong"},
        {"7.5", "kind", "text", "double"},        {"'x'", "kind", "text", "QString"},
        {"x'00ff'", "kind", "text", "QByteArray"}, {"1", "int", "integer", "42"},
        {"1", "real", "real", "2.5"},             {"1", "null", "null", ""},
        {"'a''b'", "text", "text", "teks 'a'b'"},
    };
    for (const Case& k : cases) {
        const QString call = QStringLiteral("t_kind(%1, '%2')").arg(QLatin1String(k.arg), QLatin1String(k.want));
        // The storage class is checked apart from the value because toString() flattens both: a
        // NULL result and an empty text would each read as "", and 42 the same as '42'.
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT typeof(%1)").arg(call)).toString(), QLatin1String(k.sql_typeof)) << call.toStdString();
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT %1").arg(call)).toString(), QString::fromUtf8(k.value)) << call.toStdString();
    }
}

TEST(SqliteExtraFunction, OnlyConnectionsOpenedAfterTheRegistration)
{
    QTemporaryDir dir;
    auto before = openSqlite(dir, QStringLiteral("b.db"));
    db::registerSqliteFunction(QStringLiteral("t_late"), 0, [](const QVariantList&) { return QVariant(1); });
    EXPECT_FALSE(before->execute(QStringLiteral("SELECT t_late()")));
    auto after = openSqlite(dir, QStringLiteral("c.db"));
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT t_late()")).toInt(), 1);
    // Registering the name again replaces the function.
    db::registerSqliteFunction(QStringLiteral("T_LATE"), 0, [](const QVariantList&) { return QVariant(2); });
    auto again = openSqlite(dir, QStringLiteral("d.db"));
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT t_late()")).toInt(), 2);
    // This connection was opened before the second registration and gave 1 above, so a replacement
    // must also reach connections already open. The name differs in case only, which still counts
    // as the same function.
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT t_late()")).toInt(), 2);
}

}  // namespace
