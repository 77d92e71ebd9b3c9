// The SQL window: a select shows its rows under the column names; the lower-case words "update" and
// "delete" are refused before anything reaches the database; every other statement runs read-only, so
// whatever it says the data stays as it was and the connection writes again afterwards.

#include "DbTest.h"
#include "WindowDriver.h"
#include "admin/AdminMenus.h"
#include "admin/frmSQLQuery.h"
#include "core/OpenerRegistry.h"
#include "platform/db/TransactionGuard.h"

#include <QTableView>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

const QString kUpdate = QStringLiteral("Tidak boleh ada perintah update....!!!");
const QString kDelete = QStringLiteral("Tidak boleh ada perintah delete....!!!");

class SQLQueryWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const auto& [id, name] : {std::pair{"Q1", "Baut 'M8'"}, std::pair{"Q2", "Mur \\ 10"}})
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES (?, ?)"),
                                      {QString::fromLatin1(id), QString::fromLatin1(name)}));
    }
    QStringList products() { return tableContents({QStringLiteral("Inv_Stock"), QStringLiteral("Inv_Currency")}); }

    // Types the statement and presses Execute.
    void run(WindowDriver& d, const QString& sql)
    {
        d.type(QStringLiteral("txtQuery"), sql);
        d.click(QStringLiteral("Command1"));
    }
    QStringList headers(QTableView* grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString().toLower();  // PostgreSQL folds them
        return out;
    }
    QStringList cells(QTableView* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                row << grid->model()->index(r, c).data().toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    // The connection is out of every transaction and writes as before.
    void expectConnectionWrites()
    {
        EXPECT_EQ(cnn().transactionDepth(), 0);
        db::TransactionGuard tx(cnn());
        ASSERT_TRUE(tx.active());
        EXPECT_TRUE(tx.run(QStringLiteral("UPDATE Inv_Stock SET StockName = StockName WHERE StockId = 'Q1'")))
            << cnn().errorText();
        tx.rollback();
    }
};

TEST_P(SQLQueryWindow, ASelectShowsItsRowsUnderTheColumnNames)
{
    frmSQLQuery w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("SQL Query"));
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    run(d, QStringLiteral("SELECT StockId, StockName FROM Inv_Stock WHERE StockId LIKE 'Q%' ORDER BY StockId"));
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(headers(grid), (QStringList{QStringLiteral("stockid"), QStringLiteral("stockname")}));
    EXPECT_EQ(cells(grid), (QStringList{QStringLiteral("Q1|Baut 'M8'"), QStringLiteral("Q2|Mur \\ 10")}));
    EXPECT_EQ(d.text(QStringLiteral("txtQuery")).left(6), QStringLiteral("SELECT"));

    // A statement that returns no row set leaves the grid empty.
    run(d, cnn().backend() == db::Backend::SQLite ? QStringLiteral("PRAGMA foreign_keys = OFF")
                                                  : QStringLiteral("SET LOCAL statement_timeout = 5000"));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(grid->model()->columnCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    expectConnectionWrites();
}

// Each statement after the grid shows two products: what the operator is told, whether the grid keeps them,
// and that the data is unchanged afterwards.
TEST_P(SQLQueryWindow, StatementsThatWouldChangeDataChangeNothing)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    struct Case {
        QString sql;
        QString alert;  // the refusal before the database, or empty: the database's error is shown
    };
    const Case cases[] = {
        {QStringLiteral("delete from Inv_Stock"), kDelete},
        {QStringLiteral("SELECT StockId FROM Inv_Stock WHERE StockName <> 'undeleted'"), kDelete},
        {QStringLiteral("select last_update from Inv_Stock"), kUpdate},
        {QStringLiteral("update Inv_Stock set StockName = 'x'; delete from Inv_Stock"), kUpdate},
        {QStringLiteral("Delete FROM Inv_Stock WHERE StockId LIKE 'Q%'"), QString()},
        {QStringLiteral("UPDATE Inv_Stock SET StockName = 'Diubah'"), QString()},
        {QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES ('Q9', 'Baru')"), QString()},
        {QStringLiteral("DROP TABLE Inv_Currency"), QString()},
        {QStringLiteral("CREATE TABLE q_extra (a INT)"), QString()},
        // A second statement after the first, ending the read-only work or switching it off, never runs.
        {QStringLiteral("SELECT 1; DROP TABLE Inv_Currency"), QString()},
        {QStringLiteral("COMMIT; DROP TABLE Inv_Currency"), QString()},
        {pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE; DROP TABLE Inv_Currency")
            : QStringLiteral("PRAGMA query_only = OFF; DROP TABLE Inv_Currency"),
         QString()},
    };
    const QStringList before = products();
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    run(d, QStringLiteral("SELECT StockId FROM Inv_Stock WHERE StockId LIKE 'Q%' ORDER BY StockId"));
    const QStringList shown{QStringLiteral("Q1"), QStringLiteral("Q2")};
    ASSERT_EQ(cells(grid), shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        run(d, c.sql);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(m[0].kind, QStringLiteral("Alert"));
            EXPECT_EQ(m[0].text, c.alert);
        } else {
            EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
            // The database's reason, then the statement as typed.
            EXPECT_TRUE(m[0].text.endsWith(QStringLiteral("Sp: ") + c.sql)) << m[0].text;
        }
        EXPECT_EQ(cells(grid), shown);
        EXPECT_EQ(d.text(QStringLiteral("txtQuery")), c.sql);
        EXPECT_EQ(products(), before);
        EXPECT_FALSE(cnn().tableExists(QStringLiteral("q_extra")));
        expectConnectionWrites();
    }
    // Statements that end or loosen the read-only work on their own run, and the next one is read-only still.
    for (const QString& sql : {QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                               pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                                  : QStringLiteral("PRAGMA query_only = OFF")}) {
        SCOPED_TRACE(sql.toStdString());
        run(d, sql);
        prompter.take();  // SQLite refuses a COMMIT outside a transaction; the rest pass
        expectConnectionWrites();
        run(d, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES ('Q9', 'Baru')"));
        ASSERT_EQ(prompter.take().size(), 1);
        EXPECT_EQ(products(), before);
    }
    if (pg)
        EXPECT_EQ(cnn().scalar(QStringLiteral("SHOW default_transaction_read_only")).toString(), QStringLiteral("off"));
}

TEST_P(SQLQueryWindow, OpensThroughTheRegistry)
{
    registerAdminWindows();
    ASSERT_TRUE(OpenerRegistry::instance().has(QStringLiteral("frmSQLQuery")));
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
        seen = dlg->objectName() == QLatin1String("frmSQLQuery");
        WindowDriver d(dlg);
        d.type(QStringLiteral("txtQuery"), QStringLiteral("SELECT COUNT(*) AS n FROM Inv_Stock WHERE StockId LIKE 'Q%'"));
        d.click(QStringLiteral("Command1"));
        auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("2"));
        qobject_cast<QDialog*>(dlg)->reject();
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmSQLQuery"), {}));
    EXPECT_TRUE(seen);
}

ERP_DB_TEST_SUITE(SQLQueryWindow);

}  // namespace
