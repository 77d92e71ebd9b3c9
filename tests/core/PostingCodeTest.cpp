// The posting access code of the day: derived from the date and the key of the settings file.
#include "DbTest.h"

#include "core/FailureReport.h"
#include "core/PostingCode.h"
#include "core/SetupCommand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "QStringPrinters.h"

namespace {

// The quote marks, the backslash and the last character, which takes four bytes in UTF-8, must
// come through the settings file unchanged: the set-up test below writes this key there and
// compares the printed code with one derived from it directly.
const QString kKey = QStringLiteral("kunci-rahasia-uji 'quoted' \\ 🔑");

// The key source hands out the fixture's key field at the moment it is asked, so a test changes
// the key in force by assigning that field. It captures the fixture itself and is therefore taken
// away in TearDown, before the object goes.
class PostingCodeTest : public testing::Test {
protected:
    void SetUp() override { PostingCode::setKeySource([this] { return key; }); }
    void TearDown() override { PostingCode::setKeySource({}); }
    QString key = kKey;
};

TEST_F(PostingCodeTest, TheDaysCodeAloneIsAccepted)
{
    const QDate day(2026, 3, 10);
    const QString code = PostingCode::forDay(kKey, day);
    ASSERT_EQ(code.size(), 8);
    for (QChar c : code)
        EXPECT_TRUE(QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789").contains(c)) << code.toStdString();
    EXPECT_EQ(PostingCode::forDay(kKey, day), code) << "the same day gives the same code";

    struct Case {
        const char* name;
        QString entry;
        QString key;
        bool accepted;
    };
    // The altered code keeps seven characters and swaps the last: a code ending in A gets B, any
    // other gets A, so it differs from the right code whatever that is.
    const Case cases[] = {
        {"the day's code", code, kKey, true},
        {"in small letters", code.toLower(), kKey, false},
        {"one character off", code.left(7) + (code.endsWith('A') ? "B" : "A"), kKey, false},
        {"the day before's code", PostingCode::forDay(kKey, day.addDays(-1)), kKey, false},
        {"another key's code", PostingCode::forDay(kKey + "x", day), kKey, false},
        {"with a blank", code + " ", kKey, false},
        {"empty entry", QString(), kKey, false},
        {"empty key refuses every code", code, QString(), false},
        {"empty key, empty entry", QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key = c.key;
        EXPECT_EQ(PostingCode::accepts(c.entry, day), c.accepted);
    }
    // An empty key gives an empty code, so a plain comparison would let an empty entry through;
    // the last case above holds that this pair is refused too.
    EXPECT_EQ(PostingCode::forDay(QString(), day), QString());
}

TEST_F(PostingCodeTest, CodesOfDifferentDaysDiffer)
{
    QSet<QString> codes;
    // The 366 days run from 1 January 2026 to 1 January 2027. Two days may share a code: the check
    // asks for at least 361 different ones, which leaves room for five repeats.
    for (int d = 0; d < 366; ++d)
        codes.insert(PostingCode::forDay(kKey, QDate(2026, 1, 1).addDays(d)));
    EXPECT_GT(codes.size(), 360);
}

TEST(PostingCodeSetup, TheSetUpProgramPrintsTheDaysCodeAndNeverTheKey)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Setting.Ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\nSERVER=\n[SECURITY]\nPOSTINGKEY=" + kKey.toUtf8() + "\n");
    }
    QStringList out, err;
    SetupConsole io;
    io.readLine = [](bool) { return QString(); };
    io.out = [&](const QString& t) { out << t; };
    io.err = [&](const QString& t) { err << t; };
    EXPECT_EQ(runSetup({"--folder", dir.path(), "--posting-code", "2026-03-10"}, io), 0);
    EXPECT_EQ(out, QStringList{PostingCode::forDay(kKey, QDate(2026, 3, 10))});
    EXPECT_EQ(err, QStringList{});

    out.clear();
    // A day-first date is refused with 2, while a valid request without a key in the settings ends
    // with 1. out was cleared just above, so the empty list checked further down covers both runs;
    // err is not cleared and gathers the messages of both for the key search.
    EXPECT_EQ(runSetup({"--folder", dir.path(), "--posting-code", "10-03-2026"}, io), 2);
    {
        QFile f(dir.filePath("Setting.Ini"));
        // Opening for writing only empties the file first, so the POSTINGKEY line is gone for the
        // next run.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\nSERVER=\n");
    }
    EXPECT_EQ(runSetup({"--folder", dir.path(), "--posting-code", "today"}, io), 1);
    EXPECT_EQ(out, QStringList{});
    for (const QString& line : err)
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Setting.Ini"}) << "no database was made";
}

// A database that keeps the secret answers whether a code is the day's. When that question fails, the operator
// reads that the code could not be checked, with the reference under which the database's text was logged; a right
// code is never told "Pass salah".
class PostingCodeAsked : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(logDir.isValid());
        failure::setLogFile(logDir.filePath(QStringLiteral("inventory.log")));
    }
    void TearDown() override
    {
        // The log is pointed away while logDir still exists; the folder goes with the fixture
        // object, after TearDown.
        failure::setLogFile(QString());
        DbTest::TearDown();
    }
    QTemporaryDir logDir;
};
ERP_DB_TEST_SUITE(PostingCodeAsked);

TEST_P(PostingCodeAsked, AFailedCheckIsToldAsSuchNotAsAWrongCode)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "the database keeps the secret on PostgreSQL only";
    // The database's answer: one code a day, as the set-up's function gives it, and none (NULL) while another
    // workstation holds the check's turn (here: for the code SIBUK).
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE OR REPLACE FUNCTION erp_posting_code_ok(d date, code text) RETURNS boolean"
                                             " LANGUAGE sql AS $f$ SELECT CASE WHEN code = 'SIBUK' THEN NULL "
                                             "ELSE code = 'KODE' || to_char(d, 'DD') END $f$")))
        << cnn().errorText().toStdString();
    // The day has two digits on both sides: on the 5th this is KODE05, and to_char gives 05 as
    // well. No day is 00, so KODE00 is wrong on any date.
    const QString right = QStringLiteral("KODE") + sys().today().toString(QStringLiteral("dd"));
    const QString notChecked = failure::readFailedText(QStringLiteral("Pemeriksaan kode posting"));
    const struct Case {
        const char* name;
        QString entry;
        int failAt;  // the statement failed: 1 asks whether the database keeps the secret, 2 asks it
        bool accepted;
        QString told;  // empty: nothing
    } cases[] = {
        {"the day's code", right, 0, true, QString()},
        {"a wrong code", QStringLiteral("KODE00"), 0, false, QStringLiteral("Pass salah, proses dibatalkan...!!!")},
        {"the question whether the database keeps the secret fails", right, 1, false, notChecked},
        {"the check itself fails", right, 2, false, notChecked},
        {"another workstation holds the check's turn", QStringLiteral("SIBUK"), 0, false,
         QStringLiteral("Pemeriksaan kode posting sedang dipakai workstation lain, silakan coba lagi sebentar lagi...!!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.answerText(c.entry);
        // The failure is set after the answer is queued and just before the ask; the 0 afterwards
        // takes it back ahead of the assertions that could leave the test early.
        cnn().failStatement(c.failAt);
        EXPECT_EQ(PostingCode::ask(QStringLiteral("Posting")), c.accepted);
        cnn().failStatement(0);
        QStringList told = prompter.takeTexts();
        ASSERT_FALSE(told.isEmpty());
        told.removeFirst();  // the code asked for
        if (c.told.isEmpty()) {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(c.told)) << told[0].toStdString();
        if (c.failAt == 0)
            continue;
        // The reference is an E and five hexadecimal digits closing the text, as in (rujukan log:
        // E01A2F); the captured part, E01A2F, must also stand in the log file.
        const QRegularExpressionMatch ref = QRegularExpression(QStringLiteral("\\(rujukan log: (E[0-9A-F]{5})\\)$")).match(told[0]);
        ASSERT_TRUE(ref.hasMatch()) << told[0].toStdString();
        QFile log(failure::logFile());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(ref.captured(1)));
    }
}

}  // namespace
