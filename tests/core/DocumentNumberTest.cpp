// Saving a document under a number drawn by the service object: a number another workstation took first is
// replaced by a fresh one, a number the operator typed keeps "already exists", and several processes saving
// at once never see a failure, on both backends.
#include "DbTest.h"

#include "core/Globals.h"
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
    int locksHeld = 0;
    // Other test programs share the server: count the advisory locks of this connection's session only.
    const QVariant pid = isPg() ? cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")) : QVariant();
    ASSERT_TRUE(save(no, [&](const QString&) {
        // While the save runs, the numbering lock is held (on SQLite the write lock of the guard).
        if (isPg()) {
            locksHeld = other->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted "
                                                     "AND pid = ?"),
                                      {pid})
                            .toInt();
        }
    })) << sErrMsg;
    if (isPg()) {
        EXPECT_EQ(locksHeld, 1);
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
        {"a statement fails", [&] { cnn().failStatement(3); }, 0},  // a statement of the save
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

ERP_DB_TEST_SUITE(DocumentNumber);
