// Saving a document under a number drawn by the service object: a number another workstation took first is
// replaced by a fresh one, a number the operator typed keeps "already exists", and several processes saving
// at once never see a failure, on both backends.
#include "DbTest.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/TransactionGuard.h"

#include <QProcess>

#include "QStringPrinters.h"

using testsupport::DbTest;

class DocumentNumber : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(QDate(2024, 3, 5));
        other = database().openAnother();
    }
    void TearDown() override
    {
        other.reset();
        DbTest::TearDown();
    }
    bool isPg() { return cnn().backend() == db::Backend::PostgreSQL; }

    // A document of a header and two lines, written as document saves write: one guard, errors to the
    // shared state.
    bool saveDocument(const QString& no)
    {
        ++saves;
        db::TransactionGuard tx(cnn());
        const QString header = QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur) VALUES (?, ?, 'A', ?)");
        const QString line = QStringLiteral("INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty) "
                                            "VALUES (?, ?, 'A', ?, ?, 1)");
        for (const auto& [sql, params] : {std::pair{header, QVariantList{sPTID, sLOID, no}},
                                          std::pair{line, QVariantList{sPTID, sLOID, no, QStringLiteral("S1")}},
                                          std::pair{line, QVariantList{sPTID, sLOID, no, QStringLiteral("S2")}}}) {
            sSQL = sql;
            if (!tx.run(sql, params)) {
                sys().SetError(cnn());
                return false;
            }
        }
        sSQL = QStringLiteral("COMMIT");
        if (tx.commit())
            return true;
        sys().SetError(cnn());
        return false;
    }
    bool storeElsewhere(const QString& no)
    {
        return other->execute(QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'A', ?)"),
                              {no});
    }
    bool save(QString& no, const std::function<void(const QString&)>& before = {})
    {
        return sys().SaveWithNewNumber(QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), QStringLiteral("AD"), no,
                                       [&](const QString& n) {
                                           if (before)
                                               before(n);
                                           return saveDocument(n);
                                       });
    }
    int count(const char* table, const QString& no)
    {
        return other->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NoFaktur = ?").arg(QString::fromLatin1(table)), {no})
            .toInt();
    }
    // The connection text a writer process takes for this test's database.
    QString writerDatabase() const
    {
        const db::ConnectionSettings s = const_cast<DocumentNumber*>(this)->database().settings();
        if (s.isSqlite())
            return s.database;
        const QString host = s.server.section(QLatin1Char(':'), 0, 0), port = s.server.section(QLatin1Char(':'), 1);
        QString text = QStringLiteral("host=%1 dbname=%2").arg(host, s.database);
        if (!port.isEmpty()) text += QStringLiteral(" port=") + port;
        if (!s.userId.isEmpty()) text += QStringLiteral(" user=") + s.userId;
        if (!s.password.isEmpty()) text += QStringLiteral(" password=") + s.password;
        return text;
    }

    std::unique_ptr<db::Connection> other;
    int saves = 0;
};

TEST_P(DocumentNumber, ANewDocumentGetsTheNextNumber)
{
    ASSERT_TRUE(storeElsewhere(QStringLiteral("AD-240305004")));
    QString no;
    bool lockHeld = false;
    ASSERT_TRUE(save(no, [&](const QString&) {
        // While the save runs, the numbering lock is held (on SQLite the write lock of the guard): another
        // workstation asking for the same lock waits (here until its lock time-out).
        if (isPg()) {
            const QString name = cnn().scalar(QStringLiteral("SELECT LockName FROM Sys_Lock WHERE LockName LIKE 'number/%'")).toString();
            ASSERT_FALSE(name.isEmpty());
            db::TransactionGuard tx(*other);
            ASSERT_TRUE(tx.active() && tx.run(QStringLiteral("SET LOCAL lock_timeout = '300ms'"))) << other->errorText().toStdString();
            lockHeld = !other->lockUntilTransactionEnds(name) && db::Connection::isClash(other->errors());
        }
    })) << sErrMsg;
    if (isPg()) {
        EXPECT_TRUE(lockHeld);
    }
    EXPECT_EQ(no, QStringLiteral("AD-240305005"));
    EXPECT_EQ(sys().numberTries(), 1);
    EXPECT_EQ(count("Inv_Adjust_Detail", no), 2);
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

TEST_P(DocumentNumber, ANumberTakenMeanwhileIsReplacedByAFreshOne)
{
    QString no;
    if (isPg()) {
        // Another workstation writes the number drawn here (and then the next one) without taking the
        // numbering lock (a number typed there by hand) and commits before this save writes.
        int competing = 0;
        ASSERT_TRUE(save(no, [&](const QString& n) {
            if (++competing <= 2) {
                ASSERT_TRUE(storeElsewhere(n)) << other->errorText();
            }
        })) << sErrMsg;
        EXPECT_EQ(no, QStringLiteral("AD-240305003"));
        EXPECT_EQ(sys().numberTries(), 3);
        EXPECT_EQ(saves, 3);
    } else {
        // The number is drawn under the write lock: no other workstation can take it before the save ends.
        ASSERT_TRUE(other->execute(QStringLiteral("PRAGMA busy_timeout = 50")));
        ASSERT_TRUE(save(no, [&](const QString& n) {
            EXPECT_FALSE(storeElsewhere(n));
            EXPECT_TRUE(other->errorText().contains(QStringLiteral("locked"))) << other->errorText();
        })) << sErrMsg;
        EXPECT_EQ(no, QStringLiteral("AD-240305001"));
        EXPECT_EQ(sys().numberTries(), 1);
    }
    EXPECT_EQ(nErrNo, 0);
    EXPECT_EQ(count("Inv_Adjust", no), 1);
    EXPECT_EQ(count("Inv_Adjust_Detail", no), 2);
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

TEST_P(DocumentNumber, ATypedNumberThatExistsIsReportedNotReplaced)
{
    ASSERT_TRUE(storeElsewhere(QStringLiteral("X-1")));
    QString no = QStringLiteral("X-1");
    EXPECT_FALSE(save(no));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(no, QStringLiteral("X-1"));
    EXPECT_TRUE(sys().IsExists(QStringLiteral("No. Faktur")));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("No. Faktur already exists...!!!")});
    EXPECT_EQ(count("Inv_Adjust_Detail", no), 0);
}

TEST_P(DocumentNumber, OtherFailuresAreNotRetried)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        qint32 errNo;  // 0: any non-zero number
    };
    const Case cases[] = {
        // A duplicate of a line's key: the number itself is free, so another number would not help.
        {"another key refuses", [&] {
             ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE UNIQUE INDEX ux_test_line ON Inv_Adjust_Detail (StockId)")));
             ASSERT_TRUE(other->execute(QStringLiteral("INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId) "
                                                       "VALUES ('GEN', 'K', 'A', 'OLD', 'S2')")));
         }, 6248},
        // A statement of the save (on PostgreSQL the numbering lock takes the first two after the begin).
        {"a statement fails", [&] { cnn().failStatement(isPg() ? 4 : 3); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        saves = 0;
        k.arrange();
        QString no;
        EXPECT_FALSE(save(no));
        cnn().failStatement(0);
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(no.isEmpty());
        if (k.errNo) {
            EXPECT_EQ(nErrNo, k.errNo) << sErrMsg;
        } else {
            EXPECT_NE(nErrNo, 0);
        }
        nErrNo = 0;
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Adjust")).toInt(), 0);
        EXPECT_EQ(cnn().transactionDepth(), 0);
    }
}

TEST_P(DocumentNumber, WorkstationsSavingAtOnceNeverSeeATakenNumber)
{
    constexpr int kWriters = 3, kSaves = 25;
    const QString database = writerDatabase();
    cnn().close();  // the writers are the only workstations
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(NUMBERING_WRITER), {database, QString::number(kSaves)});
    }
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_TRUE(p->readAllStandardOutput().startsWith(QByteArray("saved ") + QByteArray::number(kSaves) + " failed 0"));
    }
    const QDate today = QDate::currentDate();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(DISTINCT NoFaktur) FROM Inv_Adjust WHERE NoFaktur LIKE ?"),
                            {QStringLiteral("AD-") + today.toString(QStringLiteral("yyMMdd")) + QLatin1Char('%')})
                  .toInt(),
              kWriters * kSaves);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Adjust_Detail")).toInt(), 3 * kWriters * kSaves);
    // Every header has its own three lines.
    EXPECT_FALSE(other->scalar(QStringLiteral("SELECT h.NoFaktur FROM Inv_Adjust h LEFT JOIN Inv_Adjust_Detail d "
                                              "ON d.NoFaktur = h.NoFaktur GROUP BY h.NoFaktur HAVING COUNT(d.NoFaktur) <> 3"))
                     .isValid());
}

// The tax record's number drawn inside a document's own save: workstations saving at once never draw the same
// one (the table's key would refuse the second, and that save would fail).
TEST_P(DocumentNumber, ASecondNumberDrawnInsideSavesAtOnceIsNeverDrawnTwice)
{
    constexpr int kWriters = 3, kSaves = 20;
    const QString database = writerDatabase();
    cnn().close();
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(NUMBERING_WRITER), {database, QString::number(kSaves), QStringLiteral("tax")});
    }
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QString stem = QStringLiteral("SX-") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(DISTINCT Autono) FROM Inv_Tax WHERE Autono LIKE ?"), {stem + QLatin1Char('%')})
                  .toInt(),
              kWriters * kSaves);
    // Numbered 001 upwards without a gap: each save read the number the one before it wrote.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT MAX(Autono) FROM Inv_Tax")).toString(),
              stem + QStringLiteral("%1").arg(kWriters * kSaves, 3, 10, QLatin1Char('0')));
}

TEST_P(DocumentNumber, ASecondNumberIsDrawnOnlyInsideASave)
{
    nErrNo = 0;
    EXPECT_EQ(sys().GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("SX")), QString());
    EXPECT_NE(nErrNo, 0);
    nErrNo = 0;
    sErrMsg.clear();
    db::TransactionGuard tx(cnn());
    ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, Type) VALUES ('GEN', 'K', 'SX-240305001', 'S')")));
    // Counted per company, location, prefix and day, as GenNo counts.
    ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, Type) VALUES ('GEN', 'K', 'NX-240305007', 'R')")));
    ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, Type) VALUES ('GEN', 'X', 'SX-240305009', 'S')")));
    EXPECT_EQ(sys().GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("SX")), QStringLiteral("SX-240305002"));
    EXPECT_TRUE(cnn().holdsLock(QStringLiteral("number/Inv_Tax/GEN/K/SX")));
}

// Credit notes are numbered "NK" in two tables: the receivable notes (Inv_AR 'R') and the older notes kept
// among the sales (Inv_Penjualan 'R'). Rows of another kind in either table share neither the series nor
// its numbers.
namespace {
const QList<clsSystem::NumberTable> kCreditNotes{
    {QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
    {QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
}

TEST_P(DocumentNumber, ASeriesOverTwoTablesSkipsANumberEitherHolds)
{
    struct Case {
        const char* name;
        QStringList rows;  // "table tipe loid number"
        const char* expected;
    };
    const Case cases[] = {
        {"nothing yet", {}, "NK-240305001"},
        {"held by a receivable note", {"Inv_AR R K NK-240305004"}, "NK-240305005"},
        {"held by an older note", {"Inv_AR R K NK-240305004", "Inv_Penjualan R K NK-240305007"}, "NK-240305008"},
        {"the higher of the two", {"Inv_AR R K NK-240305009", "Inv_Penjualan R K NK-240305002"}, "NK-240305010"},
        {"another kind of either table", {"Inv_AR S K NK-240305006", "Inv_Penjualan S K NK-240305005"}, "NK-240305001"},
        {"another location or day", {"Inv_AR R X NK-240305006", "Inv_Penjualan R K NK-240304009"}, "NK-240305001"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Inv_AR")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Inv_Penjualan")));
        for (const QString& r : k.rows) {
            const QStringList f = r.split(QLatin1Char(' '));
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO %1 (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', ?, ?, ?)").arg(f[0]),
                                      {f[2], f[1], f[3]}));
        }
        nErrNo = 0;
        EXPECT_EQ(sys().GenNo(kCreditNotes, QStringLiteral("NK")), QString::fromLatin1(k.expected));
        QString no;
        ASSERT_TRUE(sys().SaveWithNewNumber(kCreditNotes, QStringLiteral("NK"), no, [&](const QString& n) {
            return cnn().execute(QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'R', ?)"), {n});
        })) << sErrMsg;
        EXPECT_EQ(no, QString::fromLatin1(k.expected));
    }
}

TEST_P(DocumentNumber, ASeriesNumberTakenMeanwhileInTheOtherTableIsDrawnAgain)
{
    QString no;
    int tries = 0;
    const auto saveNote = [&](const QString& n) {
        ++tries;
        db::TransactionGuard tx(cnn());
        sSQL = QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'R', ?)");
        if (!tx.run(sSQL, {n}) || !tx.commit()) {
            sys().SetError(cnn());
            return false;
        }
        return true;
    };
    if (isPg()) {
        // The lock is named after the prefix: a save of the other table waits for it. A program that takes
        // no lock and writes the number into the receivable table first makes the save draw again, and the
        // next number drawn also skips what the older notes hold.
        ASSERT_TRUE(other->execute(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'R', 'NK-240305002')")));
        ASSERT_TRUE(sys().SaveWithNewNumber(kCreditNotes, QStringLiteral("NK"), no, [&](const QString& n) {
            if (tries == 0) {
                EXPECT_TRUE(cnn().holdsLock(QStringLiteral("number/prefix/GEN/K/NK")));
                EXPECT_TRUE(other->execute(QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'R', ?)"), {n}));
            }
            return saveNote(n);
        })) << sErrMsg;
        EXPECT_EQ(no, QStringLiteral("NK-240305004"));
        EXPECT_EQ(tries, 2);
    } else {
        ASSERT_TRUE(sys().SaveWithNewNumber(kCreditNotes, QStringLiteral("NK"), no, saveNote)) << sErrMsg;
        EXPECT_EQ(no, QStringLiteral("NK-240305001"));
    }
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

// Two workstations, one saving receivable notes and one older notes, at the same time: no number is stored
// twice across the two tables.
TEST_P(DocumentNumber, NotesOfBothTablesSavedAtOnceNeverShareANumber)
{
    constexpr int kSaves = 25;
    const QString database = writerDatabase();
    cnn().close();
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* mode : {"note", "oldnote"}) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(NUMBERING_WRITER), {database, QString::number(kSaves), QString::fromLatin1(mode)});
    }
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QString stem = QStringLiteral("NK-") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_AR WHERE NoFaktur LIKE ?"), {stem + QLatin1Char('%')}).toInt(), kSaves);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Penjualan WHERE NoFaktur LIKE ?"), {stem + QLatin1Char('%')}).toInt(),
              kSaves);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(DISTINCT NoFaktur) FROM (SELECT NoFaktur FROM Inv_AR UNION ALL "
                                           "SELECT NoFaktur FROM Inv_Penjualan) n"))
                  .toInt(),
              2 * kSaves);
}

ERP_DB_TEST_SUITE(DocumentNumber);
