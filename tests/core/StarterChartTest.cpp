// The chart of accounts and link accounts the set-up loads: the shipped starter chart, a company's own file,
// the files refused before anything is written, and link accounts read again when they change.
#include "DbTest.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/SetupCommand.h"
#include "core/StarterChart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QStringPrinters.h"

using testsupport::DbTest;

namespace {

// A complete chart of one account per link key, with the lines given in front; `drop` leaves that key out.
QString ownChart(const QString& extra = QString(), const QString& drop = QString())
{
    QString text = QStringLiteral("# our own chart\n") + extra;
    int n = 0;
    for (const QString& key : LinkAccounts::keys()) {
        if (key == drop)
            continue;
        text += QStringLiteral("account,9-%1,\"Akun %2, khusus\",X\nlink,%2,9-%1\n").arg(++n, 3, 10, QLatin1Char('0')).arg(key);
    }
    return text;
}

QString write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

struct ToolRun {
    int code = -1;
    QStringList out, err;
};

// The set-up tool as the operator runs it, its password fed on standard input.
ToolRun runTool(const QStringList& args, const QString& password = QStringLiteral("Rahasia 1"))
{
    ToolRun r;
    SetupConsole io;
    io.readLine = [password](bool) { return password; };
    io.out = [&r](const QString& t) { r.out << t; };
    io.err = [&r](const QString& t) { r.err << t; };
    r.code = runSetup(args, io);
    return r;
}

}  // namespace

TEST(StarterChart, TheShippedChartSetsEveryLinkKeyToOneOfItsAccounts)
{
    const StarterChart c = StarterChart::shipped();
    ASSERT_EQ(c.links().size(), LinkAccounts::keys().size());
    QStringList codes;
    for (const auto& a : c.accounts())
        codes << a.code;
    for (const QString& key : LinkAccounts::keys())
        EXPECT_TRUE(codes.contains(c.links().value(key))) << key.toStdString();
    // The charges of orders, receipts and deliveries offer the accounts whose kind begins with R or I.
    EXPECT_TRUE(std::any_of(c.accounts().begin(), c.accounts().end(), [](const auto& a) { return a.kind.startsWith('R'); }));
}

// Each fault of a chart file is refused with the line or the key it concerns, and nothing is set up.
TEST(StarterChart, AFaultyFileIsRefusedNamingWhatIsWrong)
{
    const struct {
        const char* name;
        QString text;
        QString says;
    } cases[] = {
        {"a link key left out", ownChart(QString(), QStringLiteral("HPP2")), QStringLiteral("the link key HPP2 is not set")},
        {"two keys left out", ownChart().remove(QStringLiteral("link,ILR,9-015\n")).remove(QStringLiteral("link,HPP1,9-019\n")),
         QStringLiteral("the link keys ILR, HPP1 are not set")},
        {"an unknown key", ownChart(QStringLiteral("link,KASBESAR,9-001\n")), QStringLiteral("line 2: KASBESAR is no link key")},
        {"a key set twice", ownChart(QStringLiteral("account,1-1,Kas,A\nlink,HUTANG,1-1\n")),
         QStringLiteral("the link key HUTANG is set twice (first on line 3)")},
        {"a link to an account of no line", ownChart().replace(QStringLiteral("link,PIUTANG,9-006"), QStringLiteral("link,PIUTANG,1-999")),
         QStringLiteral("the account 1-999 is not an account of this file")},
        {"an account twice (letter case aside)", ownChart(QStringLiteral("account,K-1,Kas,A\naccount,k-1,Kas Kecil,A\n")),
         QStringLiteral("line 3: the account k-1 is given twice")},
        {"an account without kind", ownChart(QStringLiteral("account,1-1,Kas,\n")), QStringLiteral("line 2: the account's code, name and kind")},
        {"an account line of three fields", ownChart(QStringLiteral("account,1-1,Kas\n")), QStringLiteral("line 2: an account line has four fields")},
        {"a code of 21 characters", ownChart(QStringLiteral("account,%1,Kas,A\n").arg(QString(21, QLatin1Char('1')))),
         QStringLiteral("line 2: the code takes at most 20")},
        {"a quote left open", ownChart(QStringLiteral("account,1-1,\"Kas,A\n")), QStringLiteral("line 2: a quote is not closed")},
        {"a line of another kind", ownChart(QStringLiteral("akun,1-1,Kas,A\n")), QStringLiteral("line 2: a line starts with")},
        {"an empty file", QString(), QStringLiteral("are not set")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StarterChart chart;
        QString error;
        EXPECT_FALSE(StarterChart::parse(c.text, QStringLiteral("own.csv"), &chart, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String("own.csv"))) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_TRUE(chart.isEmpty());
    }

    // Through the tool: refused before the database or the settings are touched.
    QTemporaryDir dir;
    const QString file = write(dir, QStringLiteral("own.csv"), ownChart(QString(), QStringLiteral("PERSEDIAAN")));
    const QString db = dir.filePath(QStringLiteral("data/first.db"));
    const ToolRun r = runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("--database"), db, QStringLiteral("--accounts"), file});
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.err.size(), 1);
    EXPECT_TRUE(r.err[0].contains(QStringLiteral("the link key PERSEDIAAN is not set"))) << r.err[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Setting.Ini"))));
}

class StarterChartLoad : public DbTest {
protected:
    void TearDown() override
    {
        LinkAccounts::clear();
        DbTest::TearDown();
    }
    QStringList links()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT SETPERK, GLNOACC FROM SetNoACC ORDER BY SETPERK"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("SETPERK")) + QLatin1Char('=') + rs->text(QStringLiteral("GLNOACC"));
        return out;
    }
};
ERP_DB_TEST_SUITE(StarterChartLoad);

// A company's own chart: its accounts offered to the ledger pickers, every link key pointing at them; loaded over
// the starter chart, it replaces the link accounts and keeps the starter's accounts that documents may name.
TEST_P(StarterChartLoad, ACompanysOwnChartIsLoadedOverTheStarterChart)
{
    QString error;
    ASSERT_TRUE(StarterChart::shipped().load(cnn(), &error)) << error.toStdString();
    EXPECT_EQ(links().size(), 20);
    EXPECT_TRUE(links().contains(QStringLiteral("HUTANG=2-1100")));

    StarterChart own;
    ASSERT_TRUE(StarterChart::parse(ownChart(QStringLiteral("account,2-1100,\"Hutang Dagang \"\"Lokal\"\"\",L\n")),
                                    QStringLiteral("own.csv"), &own, &error))
        << error.toStdString();
    ASSERT_TRUE(own.load(cnn(), &error)) << error.toStdString();
    const QStringList after = links();
    ASSERT_EQ(after.size(), 20);
    for (const QString& l : after)
        EXPECT_TRUE(l.section(QLatin1Char('='), 1).startsWith(QLatin1String("9-"))) << l.toStdString();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT GLNAMAACC FROM v_GLACC WHERE GLNOACC = '9-003' AND GLJNSACC = 1")).toString(),
              QStringLiteral("Akun HUTANG, khusus"));
    // An account of both files takes the new name; the starter's others stay for documents that name them.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT GLNAMAACC FROM Fin_Account WHERE GLNOACC = '2-1100'")).toString(),
              QStringLiteral("Hutang Dagang \"Lokal\""));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT GLTIPEACC FROM Fin_Account WHERE GLNOACC = '2-1100'")).toString(), QStringLiteral("L"));
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT 1 FROM Fin_Account WHERE GLNOACC = '4-1000'")).isValid());
}

// A failing statement anywhere in the load leaves the accounts and link accounts as they were.
TEST_P(StarterChartLoad, AFailedLoadWritesNothing)
{
    QString error;
    ASSERT_TRUE(StarterChart::shipped().load(cnn(), &error)) << error.toStdString();
    auto snapshot = [&] {
        QString s = links().join(QLatin1Char(','));
        auto rs = cnn().query(QStringLiteral("SELECT GLNOACC, GLNAMAACC, GLTIPEACC FROM Fin_Account ORDER BY GLNOACC"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            s += QLatin1Char('|') + rs->value(0).toString() + rs->value(1).toString() + rs->value(2).toString();
        return s;
    };
    const QString before = snapshot();
    StarterChart own;
    ASSERT_TRUE(StarterChart::parse(ownChart(), QStringLiteral("own.csv"), &own, &error));
    const int statements = 2 * int(own.accounts().size()) + 2 * int(own.links().size());
    for (int n = 1; n <= statements; n += 7) {
        SCOPED_TRACE(n);
        cnn().failStatement(n);
        EXPECT_FALSE(own.load(cnn(), &error));
        cnn().failStatement(0);
        EXPECT_EQ(snapshot(), before);
    }
}

// Link accounts set or changed while the program runs are read again without a new login; a key whose row is
// gone keeps what it held, as at the login.
TEST_P(StarterChartLoad, LinkAccountsAreReadAgainWhenTheyChange)
{
    LinkAccounts::clear();
    ASSERT_TRUE(LinkAccounts::refresh());
    EXPECT_TRUE(LinkAccounts::account(QStringLiteral("HUTANG")).isEmpty());
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO SetNoACC (SETPERK, GLNOACC) VALUES ('hutang', '2100'), ('PIUTANG', '1100')")));
    ASSERT_TRUE(LinkAccounts::refresh());
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("HUTANG")), QStringLiteral("2100"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("PIUTANG")), QStringLiteral("1100"));
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE SetNoACC SET GLNOACC = '2110' WHERE SETPERK = 'HUTANG'")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM SetNoACC WHERE SETPERK = 'PIUTANG'")));
    ASSERT_TRUE(LinkAccounts::refresh());
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("HUTANG")), QStringLiteral("2110"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("PIUTANG")), QStringLiteral("1100"));
}
