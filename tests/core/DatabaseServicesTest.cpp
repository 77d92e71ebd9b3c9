// Statement execution and the captured error state of the service object, on both backends.
#include "DbTest.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/mdlMain.h"
#include "platform/db/Dialect.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

#include "QStringPrinters.h"

using testsupport::DbTest;

// These tests follow one error state through its life. Execute, OpenRst or SetError put a
// failure's number in nErrNo and its text in sErrMsg; IsExists or IsError then tells the operator
// and sets the number back to zero. The statement at hand is shared through sSQL, and the prompter
// collects what would have been shown. Because IsError uses up the state it reports, a test
// compares nErrNo and sErrMsg before calling it, and takes the messages afterwards.
class DatabaseServices : public DbTest {
protected:
    // The sum of the native numbers of the connection's last failure.
    qint64 lastFailureNumber()
    {
        // One failure can carry several provider errors, and nErrNo receives their sum, so a test
        // compares against the sum as well. With no errors recorded the result is 0.
        qint64 n = 0;
        for (const db::NativeError& e : cnn().errors())
            n += e.number;
        return n;
    }
    bool isPg() { return cnn().backend() == db::Backend::PostgreSQL; }
    qint64 count(const QString& sql) { return cnn().scalar(sql).toLongLong(); }
    // The reference a message was told with, and the log entry written under it (empty when there is none).
    static QString referenceOf(const QString& shown)
    {
        // The pattern is tied to the end of the text, where the reference stands. Without a match
        // captured(1) is an empty string, which callers read as "told without a reference".
        return QRegularExpression(QStringLiteral("\\(rujukan log: (E[0-9A-F]{5})\\)$")).match(shown).captured(1);
    }
    // Reads the whole log again on each call, so an entry written a moment ago is found. The
    // result begins at the reference, leaving out what precedes it on that line.
    static QString loggedUnder(const QString& ref)
    {
        QFile f(failure::logFile());
        if (ref.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QString();
        const QString all = QString::fromUtf8(f.readAll());
        const int at = all.indexOf(QLatin1Char(' ') + ref + QStringLiteral(" operator="));
        // An empty result makes a following contains() check fail, so a missing entry cannot pass
        // for a good one.
        if (at < 0)
            return QString();
        // An entry may span several lines, since statements and provider texts do. It ends where a
        // line opens with four digits and a hyphen, the start of the next entry's date. For the
        // last entry nothing is found, and mid() with -1 takes the rest of the file.
        const int next = all.indexOf(QRegularExpression(QStringLiteral("\\n\\d{4}-")), at);
        return all.mid(at, next < 0 ? -1 : next - at);
    }
};

TEST_P(DatabaseServices, DuplicateKeyIsRecognisedAsExisting)
{
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')"));
    ASSERT_FALSE(sys().IsError());
    // The key differs from the stored one in case alone, and still collides: keys compare without
    // regard to case on both backends.
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('usd', 'Dollar')"));
    EXPECT_EQ(nErrNo, 6248);
    // IsExists both answers and reports. On a duplicate key it tells the operator, using the given
    // words, and clears the error, which is why IsError has nothing left to say on the next line.
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Currency 'usd'")));
    EXPECT_FALSE(sys().IsError());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Currency 'usd' already exists...!!!")});
}

TEST_P(DatabaseServices, OtherErrorsAreNoDuplicateKey)
{
    // A NULL key breaks a different rule from a duplicate one, so the number must be neither 0 nor
    // 6248.
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id) VALUES (NULL)"));
    EXPECT_NE(nErrNo, 0);
    EXPECT_NE(nErrNo, 6248);
    // When the error is of another kind, IsExists answers false, shows nothing and leaves the
    // state alone. That lets a caller ask IsExists first and IsError second without losing the
    // failure or telling it twice.
    EXPECT_FALSE(sys().IsExists(QStringLiteral("Currency")));
    EXPECT_TRUE(prompter.empty());
    EXPECT_TRUE(sys().IsError());
    EXPECT_EQ(prompter.take().size(), 1);
}

TEST_P(DatabaseServices, TwoFailuresBeforeOneTestGiveTheSumAndTheLastText)
{
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')"));
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Again')"));
    // Taken now because the connection keeps the errors of its last failure, while nErrNo goes on
    // adding. After the next statement fails, 6248 can no longer be read from errors().
    const qint64 first = lastFailureNumber();
    EXPECT_EQ(first, 6248);
    const QString second = QStringLiteral("UPDATE No_Such_Table SET x = 1");
    sys().Execute(cnn(), second);
    const qint64 secondNo = lastFailureNumber();
    ASSERT_NE(secondNo, 0);
    // The number adds up over failures that nobody has asked about: 6248 from the INSERT plus the
    // UPDATE's own number. IsExists looks for exactly 6248, so the sum no longer counts as a
    // duplicate key.
    EXPECT_EQ(nErrNo, first + secondNo);
    // A duplicate key mixed with another failure is no longer a duplicate key.
    EXPECT_FALSE(sys().IsExists(QStringLiteral("Currency")));

    // The error state holds the last failure's text and statement; the operator reads it worded, the log keeps it.
    EXPECT_EQ(sErrMsg, cnn().errors().last().description + QStringLiteral("\r\rSp: ") + second);
    ASSERT_TRUE(sys().IsError());
    const auto messages = prompter.take();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, QStringLiteral("Error"));
    const QString ref = referenceOf(messages[0].text);
    // The operator gets the general wording for a failed write with the reference behind it.
    // Neither the provider's text nor the statement is part of what is shown.
    EXPECT_EQ(messages[0].text, failure::writeFailedText(QString()) + failure::referenceText(ref));
    const QString logged = loggedUnder(ref);
    // Case is ignored because PostgreSQL folds an unquoted name to lower case before it reports
    // it, whereas SQLite repeats the name as it was typed.
    EXPECT_TRUE(logged.contains(QLatin1String("no_such_table"), Qt::CaseInsensitive)) << logged;
    EXPECT_TRUE(logged.contains(QStringLiteral("statement: ") + second)) << logged;
    // The first failure survives in the summed number alone; its statement is not in the entry.
    EXPECT_FALSE(logged.contains(QLatin1String("INSERT"))) << logged;
    EXPECT_EQ(nErrNo, 0);
    EXPECT_FALSE(sys().IsError());
}

TEST_P(DatabaseServices, EachProviderMessageOnItsOwnLine)
{
    const QString sql = QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'x')");
    sys().Execute(cnn(), sql);
    // The first run stores the row and the second fails on it, which leaves the provider's errors
    // on the connection for the comparison below.
    sys().Execute(cnn(), sql);
    QStringList lines;
    for (const db::NativeError& e : cnn().errors())
        lines << e.description;
    // The descriptions are joined by one carriage return, and the statement follows after two. Two
    // descriptions A and B would give "A\rB\r\rSp: INSERT ...".
    EXPECT_EQ(sErrMsg, lines.join(QLatin1Char('\r')) + QStringLiteral("\r\rSp: ") + sql);
    EXPECT_TRUE(sys().IsExists(QStringLiteral("USD")));
    prompter.clear();
}

TEST_P(DatabaseServices, AProviderErrorNumberedZeroStillCountsAs101)
{
    cnn().close();
    sSQL = QStringLiteral("DELETE FROM Inv_Currency");
    // Run on the connection itself and not through sys().Execute, which would open the closed
    // connection again. This way the statement fails with an error whose number is 0.
    ASSERT_FALSE(cnn().execute(sSQL));
    ASSERT_EQ(lastFailureNumber(), 0);
    // SetError is given no statement, so the text after "Sp:" comes from sSQL, set above. A sum of
    // 0 would read as "no error" in nErrNo, and the failure would vanish; 101 takes its place.
    sys().SetError(cnn());
    EXPECT_EQ(nErrNo, 101);
    EXPECT_TRUE(sErrMsg.endsWith(QStringLiteral("\r\rSp: DELETE FROM Inv_Currency"))) << sErrMsg;
    EXPECT_TRUE(sys().IsError());
    prompter.clear();
}

// An error number set without a text never reaches the operator as an empty box: the failure of the statement
// last run is told as that database failure, anything else as work that could not be done, both in the system's
// words with the reference of the log entry that holds what is known.
TEST_P(DatabaseServices, AnErrorNumberWithoutATextIsToldInWords)
{
    const QString failing = QStringLiteral("DELETE FROM No_Such_Table");
    const QString fine = QStringLiteral("SELECT COUNT(*) FROM Inv_Currency");
    // Each row sets up one way of having a number without a usable text. The first two rows leave
    // a failed statement on the connection, the last two a successful one, and that decides
    // between the words for a failed write and those for work that gave up.
    struct Case {
        const char* name;
        QString statement;  // what sSQL names when the number is set
        bool runFails;      // the statement failed just before
        QString text;       // the empty text left in sErrMsg
        QString doing;      // what was being done (failure::Doing)
        QString toldStart;
        QString logged;     // what the log entry holds
    } const cases[] = {
        {"the statement last run failed", failing, true, QString(), QString(),
         failure::writeFailedText(QString()), QStringLiteral("no_such_table")},
        {"the same, with blanks for a text", failing, true, QStringLiteral("\r"), QStringLiteral("Menghapus Kurs"),
         failure::writeFailedText(QStringLiteral("Menghapus Kurs")), QStringLiteral("no_such_table")},
        {"a step of the program gave up", fine, false, QString(), QString(),
         QStringLiteral("Proses ini gagal: tidak ada yang disimpan...!!!"), QStringLiteral("error number 7 was set without a text")},
        {"the same, naming the work", fine, false, QString(), QStringLiteral("Menyimpan Kurs USD"),
         QStringLiteral("Menyimpan Kurs USD gagal: tidak ada yang disimpan...!!!"), QStringLiteral("statement: ") + fine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sSQL = c.statement;
        // Must run before the number is set: the outcome of this statement is what the report is
        // later based on. For the rows with a good statement no failure stands on the connection.
        ASSERT_EQ(cnn().execute(c.statement), !c.runFails);
        // Set by hand, as a step of the program would do it, with no call to SetError. The third
        // row looks for this 7 in the log entry.
        nErrNo = 7;
        sErrMsg = c.text;
        // The name of the work counts while the Doing object lives. The pointer lets a row go
        // without one, keeps the object alive across IsError, and allows reset() to end it before
        // the next row starts.
        std::unique_ptr<failure::Doing> doing;
        if (!c.doing.isEmpty())
            doing = std::make_unique<failure::Doing>(c.doing);
        ASSERT_TRUE(sys().IsError());
        doing.reset();
        const QList<testsupport::ScriptedPrompter::Message> told = prompter.take();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].kind, QStringLiteral("Error"));
        const QString ref = referenceOf(told[0].text);
        ASSERT_FALSE(ref.isEmpty()) << told[0].text;
        // For the second row this is writeFailedText("Menghapus Kurs") followed by the reference:
        // a lone carriage return in sErrMsg was treated as no text at all, and the name of the
        // work went into the sentence.
        EXPECT_EQ(told[0].text, c.toldStart + failure::referenceText(ref));
        EXPECT_TRUE(loggedUnder(ref).contains(c.logged, Qt::CaseInsensitive)) << loggedUnder(ref);
        EXPECT_EQ(nErrNo, 0);
        EXPECT_FALSE(sys().IsError());
    }
}

TEST_P(DatabaseServices, AMessageRaisedByTheDatabaseComesWithoutTheStatement)
{
    // The two backends raise a message by different means. PostgreSQL can do so in an anonymous DO
    // block; SQLite accepts RAISE() inside a trigger program only, so there a table with a trigger
    // is needed and an INSERT sets it off.
    if (isPg()) {
        sSQL = QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'Stok tidak cukup'; END $$");
    } else {
        ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE TABLE guard (x INT)")));
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "CREATE TRIGGER guard_check BEFORE INSERT ON guard BEGIN SELECT RAISE(ABORT, 'Stok tidak cukup'); END")));
        sSQL = QStringLiteral("INSERT INTO guard (x) VALUES (1)");
    }
    // Called without a statement, Execute runs the one in sSQL.
    sys().Execute(cnn());
    // A raised message gets the number 50000 on both backends. Its text is meant for the operator,
    // so it is shown as written with a trailing carriage return, without "Sp:", the statement or a
    // log reference.
    EXPECT_EQ(nErrNo, 50000);
    ASSERT_TRUE(sys().IsError());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Stok tidak cukup\r")});
}

TEST_P(DatabaseServices, ARaiseInAFunctionIsAlso50000)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite raises only from triggers (tested above)";
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "CREATE FUNCTION check_stock(q integer) RETURNS integer LANGUAGE plpgsql AS $f$ BEGIN "
        "IF q < 0 THEN RAISE EXCEPTION 'Qty minus: %', q; END IF; RETURN q; END $f$")));
    // The function is reached through a query this time, so the error arrives by way of OpenRst.
    // With q = -3 the placeholder is filled in and the text becomes "Qty minus: -3".
    auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT check_stock(-3)"));
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(nErrNo, 50000);
    EXPECT_TRUE(sys().IsError());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Qty minus: -3\r")});
}

TEST_P(DatabaseServices, ExecuteKeepsAnEarlierErrorAndOpenRstClearsIt)
{
    sys().Execute(cnn(), QStringLiteral("DELETE FROM No_Such_Table"));
    const qint32 failed = nErrNo;
    ASSERT_NE(failed, 0);
    // Because success leaves the number standing, a run of Execute calls can be checked with a
    // single IsError at its end.
    sys().Execute(cnn(), QStringLiteral("DELETE FROM Inv_Currency"));
    EXPECT_EQ(nErrNo, failed);  // a good statement does not clear the number

    // OpenRst starts from a clean state, so a failure still waiting from an earlier Execute is
    // lost here. Code that mixes the two has to ask IsError before it opens a recordset.
    auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT COUNT(*) AS n FROM Inv_Currency"));
    EXPECT_EQ(nErrNo, 0);
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_FALSE(sys().IsError());
}

TEST_P(DatabaseServices, AFailedOpenRstGivesAnUnopenedRecordsetAndTheError)
{
    sSQL = QStringLiteral("SELECT Nope FROM Inv_Currency");
    // The caller gets an object even on failure. It is not open, counts 0 rows and stands at its
    // end, so a loop that runs until Eof() does nothing, and an empty result can be told from a
    // failed one by isOpen() or nErrNo.
    auto rs = sys().OpenRst(cnn());
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->Eof());
    EXPECT_NE(nErrNo, 0);
    EXPECT_TRUE(sErrMsg.endsWith(QStringLiteral("\rSp: SELECT Nope FROM Inv_Currency"))) << sErrMsg;
    EXPECT_TRUE(sys().IsError());
    prompter.clear();
}

TEST_P(DatabaseServices, AClosedConnectionIsOpenedAgainOnDemand)
{
    sys().CloseCnn(cnn());
    ASSERT_FALSE(cnn().isOpen());
    sys().CloseCnn(cnn());  // closing a closed connection is harmless

    // Execute opens the connection before running the statement and reports no error for having
    // found it closed.
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('JPY', 'Yen')"));
    EXPECT_EQ(nErrNo, 0);
    EXPECT_TRUE(cnn().isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inv_Currency WHERE Currency_Id = 'JPY'")), 1);

    sys().CloseCnn(cnn());
    // The stored key is 'JPY' and the query asks for 'jpy', so comparison without regard to case
    // has to hold in the reopened session too.
    auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT Currency_Desc FROM Inv_Currency WHERE Currency_Id = 'jpy'"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->text(QStringLiteral("Currency_Desc")), QStringLiteral("Yen"));
    // Flags still come out as flags after the reopening.
    rs = sys().OpenRst(cnn(), QStringLiteral("SELECT InActive FROM setopr"));
    ASSERT_TRUE(rs->isOpen());
    // SQLite has no boolean storage class, so a flag's type cannot be read off the stored value
    // there; the reopened connection has to recognise the column again.
    EXPECT_EQ(rs->fieldType(0), db::FieldType::Boolean);
}

TEST_P(DatabaseServices, AConnectionThatCannotOpenIsReported)
{
    db::ConnectionSettings bad = database().settings();
    // A missing file would not do for SQLite, which normally creates it on opening. It does not
    // create folders, so a path through a missing folder fails.
    if (isPg())
        bad.database = QStringLiteral("erp_no_such_database");
    else
        bad.database = QStringLiteral("/no/such/folder/x.db");
    // OpenCnn takes its settings from the service object. A separate connection is used below, so
    // the fixture's own stays open.
    sys().setConnectionSettings(bad);
    db::Connection other;
    sys().OpenCnn(other);
    EXPECT_FALSE(other.isOpen());
    EXPECT_NE(nErrNo, 0);
    ASSERT_TRUE(sys().IsError());
    EXPECT_EQ(prompter.take().size(), 1);
}

TEST_P(DatabaseServices, AStatementOnAConnectionThatCannotReopenReportsWhyItCannot)
{
    db::ConnectionSettings bad = database().settings();
    if (isPg())
        bad.database = QStringLiteral("erp_no_such_database");
    else
        bad.database = QStringLiteral("/no/such/folder/x.db");
    sys().setConnectionSettings(bad);
    db::Connection other;
    // What opening alone reports: the provider's reason.
    sys().OpenCnn(other);
    // Kept before IsError sets the number back to 0. The loop expects the same number from a
    // statement that finds the connection closed.
    const qint32 openNo = nErrNo;
    ASSERT_TRUE(sys().IsError());
    // (A server that cannot be reached reads as a lost connection, told without reference.)
    const auto withoutReference = [](const QString& shown) {
        // Each report gets its own reference, so two texts for the same cause differ at the end.
        // Cutting from the last " (rujukan log: " leaves the part that can be compared; a text
        // without a reference is returned whole.
        return referenceOf(shown).isEmpty() ? shown : shown.left(shown.lastIndexOf(QStringLiteral(" (rujukan log: ")));
    };
    const QString reason = withoutReference(prompter.takeTexts().value(0));
    ASSERT_FALSE(reason.isEmpty());

    const QString query = QStringLiteral("SELECT Currency_Id FROM Inv_Currency");
    const QString statement = QStringLiteral("DELETE FROM Inv_Currency");
    for (const bool isQuery : {true, false}) {
        if (isQuery)
            EXPECT_FALSE(sys().OpenRst(other, query)->isOpen());
        else
            sys().Execute(other, statement);
        // The number is that of the failed opening alone. Execute would add to an earlier number,
        // but IsError has cleared it before each pass.
        EXPECT_EQ(nErrNo, openNo) << isQuery;
        ASSERT_TRUE(sys().IsError());
        // Told as opening was (a read says it could not read, where opening said nothing was saved), the
        // statement in the log only.
        QString expected = reason;
        // Two of the possible reasons have a separate wording for reads, so a query expects that
        // one. For other reasons, and for the plain statement, the text is the same as when
        // opening.
        if (isQuery && reason == clash::lostConnectionText())
            expected = failure::lostConnectionReadText();
        else if (isQuery && reason == failure::serverAwayText())
            expected = failure::serverAwayReadText();
        const QString shown = prompter.takeTexts().value(0);
        EXPECT_EQ(withoutReference(shown), expected) << shown;
        EXPECT_FALSE(shown.contains(QLatin1String("Sp:"))) << shown;
        // A lost connection is told without a reference, so there is no entry to look up in that
        // case.
        if (!referenceOf(shown).isEmpty()) {
            EXPECT_TRUE(loggedUnder(referenceOf(shown)).contains(QStringLiteral("statement: ") + (isQuery ? query : statement)));
        }
        // The reason has to be why opening failed, not the mere consequence that the connection is
        // closed.
        EXPECT_FALSE(shown.contains(QLatin1String("closed"))) << shown;
    }
}

TEST_P(DatabaseServices, IsMasterAnswersInUseWhenItCannotTell)
{
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')"));
    EXPECT_TRUE(sys().IsMaster(QStringLiteral("Inv_Currency"), QStringLiteral("Currency_Id"), QStringLiteral("USD")));
    // 'usd' finds the stored 'USD', so the lookup ignores case like the key itself.
    EXPECT_TRUE(sys().IsMasterTrans(QStringLiteral("Inv_Currency"), QStringLiteral("Currency_Id"), QStringLiteral("usd")));
    EXPECT_FALSE(sys().IsMaster(QStringLiteral("Inv_Currency"), QStringLiteral("Currency_Id"), QStringLiteral("EUR")));
    // Pasted in as it stands, this value would end the literal and add a condition that is true
    // for each row. The answer is false because it is compared as one piece of text, which no row
    // holds.
    EXPECT_FALSE(sys().IsMaster(QStringLiteral("Inv_Currency"), QStringLiteral("Currency_Id"), QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(sSQL.contains(QLatin1String("Inv_Currency")));  // the member leaves its own statement in sSQL
    EXPECT_FALSE(sys().IsError());

    // True means "in use". When the table cannot be read the answer falls to that side and the
    // error is left for IsError, so a caller relying on false to go ahead is held back.
    EXPECT_TRUE(sys().IsMaster(QStringLiteral("No_Such_Table"), QStringLiteral("Kode"), QStringLiteral("A")));
    ASSERT_TRUE(sys().IsError());
    const QStringList shown = prompter.takeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], failure::readFailedText(QString()) + failure::referenceText(referenceOf(shown[0])));
    EXPECT_TRUE(loggedUnder(referenceOf(shown[0])).contains(QLatin1String("no_such_table"), Qt::CaseInsensitive));

    EXPECT_TRUE(sys().IsMasterTrans(QStringLiteral("Inv_Currency"), QStringLiteral("No_Such_Column"), QStringLiteral("A")));
    EXPECT_TRUE(sys().IsError());
    prompter.clear();
}

TEST_P(DatabaseServices, TemporaryTablesArePrivateToTheirSession)
{
    const QString name = sys().GenTempTable();
    // The dialect builds the statement from the name and the column list, because the way to
    // create a temporary table is the backend's business.
    sys().Execute(cnn(), cnn().dialect().createTempTable(name, QStringLiteral("Kode VARCHAR(10), Qty MONEY")));
    sys().Execute(cnn(), QStringLiteral("INSERT INTO %1 (Kode, Qty) VALUES ('A', 1.5)").arg(name));
    // One check covers both statements above, since Execute keeps an earlier failure.
    ASSERT_FALSE(sys().IsError());
    EXPECT_TRUE(cnn().tableExists(name));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kode = 'a'").arg(name)), 1);

    auto other = database().openAnother();
    EXPECT_FALSE(other->tableExists(name));
    // Run directly on the second connection, so this expected failure does not enter nErrNo.
    EXPECT_FALSE(other->execute(QStringLiteral("SELECT * FROM %1").arg(name)));
    // The other workstation may use the same name for a table of its own.
    ASSERT_TRUE(other->execute(cnn().dialect().createTempTable(name, QStringLiteral("Kode VARCHAR(10)"))));
    ASSERT_TRUE(other->execute(QStringLiteral("INSERT INTO %1 (Kode) VALUES ('B'), ('C')").arg(name)));
    // Two rows here and one row under the same name in the first session show that these are two
    // tables, not one seen twice.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)), 1);

    // The table ends with its session.
    sys().CloseCnn(cnn());
    sys().OpenCnn(cnn());
    EXPECT_FALSE(cnn().tableExists(name));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).toInt(), 2);
    // The table went away with the session, so this drops a name that no longer exists, and that
    // must not count as an error.
    sys().Execute(cnn(), cnn().dialect().dropTempTable(name));
    EXPECT_FALSE(sys().IsError());
}

TEST_P(DatabaseServices, LiteralsComeBackAsTheyWereGiven)
{
    // Each text has a character that could end or alter a literal: quotes, a backslash before the
    // closing quote, wildcards, characters beyond ASCII, and a quote followed by a statement.
    const QStringList texts{
        QStringLiteral("O'Brien"), QStringLiteral("back\\slash\\"), QStringLiteral("100% _x_"),
        QStringLiteral("' OR '1'='1"), QStringLiteral("Jl. Gatot Subroto \u2116 5 \u00e9"), QStringLiteral("\\'; DROP TABLE setpt; --"),
    };
    for (const QString& t : texts) {
        auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT ") + clsSystem::Data2Str(t) + QStringLiteral(" AS v"));
        ASSERT_TRUE(rs->isOpen()) << t;
        EXPECT_EQ(rs->text(QStringLiteral("v")), t);
    }
    // The table named in the last text still stands, so that text was handled as data.
    EXPECT_TRUE(cnn().tableExists(QStringLiteral("setpt")));
    auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT ") + clsSystem::Data2Str(QDate(2024, 2, 29)) + QStringLiteral(" AS d, ")
                                       + clsSystem::Data2Str(-12.75) + QStringLiteral(" AS n, ") + clsSystem::Data2Str(true)
                                       + QStringLiteral(" AS b"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->value(QStringLiteral("d")).toDate(), QDate(2024, 2, 29));
    // An exact comparison is possible because 12.75 is 12 + 1/2 + 1/4, which a binary
    // floating-point number holds without rounding.
    EXPECT_EQ(rs->number(QStringLiteral("n")), -12.75);
    EXPECT_EQ(rs->number(QStringLiteral("b")), 1);
    EXPECT_FALSE(sys().IsError());
}

TEST_P(DatabaseServices, AnEmojiCutInHalfCannotTurnTheNextLiteralIntoSql)
{
    // A box that cut a pasted emoji at its length limit left a lone high surrogate at the end of the text.
    // Converted to UTF-8 for the database, that half would take the literal's closing quote as its other
    // half: the quote that opens the next literal would then close this one, and the next text would run
    // as SQL (here: copying the administrator's password hash into the stored description). The statement
    // ends in a blank, as many do, so the driver's check for a second statement does not stop it first.
    const QString cut = QStringLiteral("Merek") + QChar(0xD83D);
    const QString payload = QStringLiteral("||(SELECT min(Kunci) FROM setopr), 1) --");
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE TABLE probe (a TEXT, b TEXT)")));
    // Takes the quoting function as a parameter so that both ways of building a literal run
    // through the same statement. The DELETE first leaves exactly one row to read back, and the
    // result tells whether the INSERT ran.
    const auto insert = [&](const std::function<QString(const QString&)>& literal) {
        cnn().execute(QStringLiteral("DELETE FROM probe"));
        return cnn().execute(QStringLiteral("INSERT INTO probe (a, b) VALUES (") + literal(cut) + QStringLiteral(", ")
                             + literal(payload) + QStringLiteral(") "));
    };
    const std::pair<const char*, std::function<QString(const QString&)>> literals[] = {
        {"Data2Str", [](const QString& t) { return clsSystem::Data2Str(t); }},
        {"Dialect::quote", [](const QString& t) { return db::Dialect::quote(t); }},
    };
    for (const auto& [name, literal] : literals) {
        ASSERT_TRUE(insert(literal)) << name << ": " << cnn().errorText().toStdString();
        auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT a, b FROM probe"));
        ASSERT_EQ(rs->RecordCount(), 1) << name;
        // The lone half is replaced by U+FFFD before the text reaches the database, so the closing
        // quote remains a quote. Six UTF-16 units go in and six come back.
        EXPECT_EQ(rs->text(QStringLiteral("a")), QStringLiteral("Merek") + QChar(QChar::ReplacementCharacter)) << name;
        // The second text returns character for character, its "||" and "--" included, which shows
        // that none of it was run.
        EXPECT_EQ(rs->text(QStringLiteral("b")), payload) << name;
    }
    EXPECT_FALSE(sys().IsError());
}

TEST_P(DatabaseServices, DateLiteralsCompareWithStoredDates)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "INSERT INTO Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) VALUES ('USD', '2024-03-09', 1), ('USD', '2024-03-10', 2), "
        "('USD', '2024-03-11', 3), ('USD', '2024-12-01', 4)")));
    // Of the four dates, 9 and 10 March are up to the 10th, and 11 March and 1 December are after
    // it, so both counts are 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inv_Mid_Rate WHERE CurDate <= ") + clsSystem::Data2Str(QDate(2024, 3, 10))), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inv_Mid_Rate WHERE CurDate > ") + clsSystem::Data2Str(QDate(2024, 3, 10))), 2);
    // The literal is made from 11 March at 15:00 and still equals the stored date. If the time
    // took part, the count would be 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inv_Mid_Rate WHERE CurDate = ")
                    + clsSystem::Data2Str(QDateTime(QDate(2024, 3, 11), QTime(15, 0)))), 1);
}

TEST_P(DatabaseServices, BankAccountTextFourLinesOrWithTheHeading)
{
    // KAS01 exists under two companies and KAS02 at another location, so a lookup by account code
    // alone would find rows that are not the current company's and location's.
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "INSERT INTO Acc_BankAccount (PTID, COMID, KasId, AccName, AccId, MataUang, BankName, Kota) VALUES "
        "('GEN', 'K', 'KAS01', 'PT Contoh Dagang', '123-456-789', 'IDR', 'Bank Mandiri', 'Jakarta'), "
        "('GEN', 'B', 'KAS02', 'Cabang', '9', 'IDR', 'BCA', 'Bandung'), "
        "('XYZ', 'K', 'KAS01', 'Other company', '1', 'USD', 'Citi', 'Surabaya')")));
    const QString block = QStringLiteral("PT Contoh Dagang\r\nA/C 123-456-789 ( IDR )\r\nBank Mandiri\r\nJakarta");
    EXPECT_EQ(BankAccountText(QStringLiteral("KAS01"), QStringLiteral("1")), block);
    EXPECT_EQ(BankAccountText(QStringLiteral("KAS01"), QStringLiteral("1")).split(QStringLiteral("\r\n")).size(), 4);
    // With "0" the heading comes before the block; with "1" the block stands alone.
    EXPECT_EQ(BankAccountText(QStringLiteral("KAS01"), QStringLiteral("0")),
              QStringLiteral("Mohon Pembayaran ditujukan ke rekening : \r\n") + block);
    EXPECT_EQ(BankAccountText(QStringLiteral("KAS02"), QStringLiteral("1")), QString());  // another location
    // Without a row the heading is left out too, although "0" asks for it.
    EXPECT_EQ(BankAccountText(QStringLiteral("NONE"), QStringLiteral("0")), QString());
    EXPECT_TRUE(sSQL.contains(QLatin1String("v_acc_bankaccount")));
    EXPECT_FALSE(sys().IsError());
    EXPECT_TRUE(prompter.empty());
    // A read that fails is not an account without a row: the print's caller gets no block, and the operator is
    // told in words naming the account, the database's text kept in the log.
    cnn().failStatement(1);
    // The result is the same empty text as for an unknown account, so the message to the operator
    // is what tells the two apart.
    EXPECT_EQ(BankAccountText(QStringLiteral("KAS01"), QStringLiteral("0")), QString());
    const QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(failure::readFailedText(QStringLiteral("Membaca rekening bank KAS01")))) << told[0];
    EXPECT_TRUE(loggedUnder(referenceOf(told[0])).contains(QLatin1String("injected_failure")));
    // BankAccountText has already told the failure itself, so its caller finds no error waiting
    // and does not report it again.
    EXPECT_FALSE(sys().IsError());
}

ERP_DB_TEST_SUITE(DatabaseServices);
