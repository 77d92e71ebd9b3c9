// The settings file: ReadINI / WriteINI and the values InitProgram takes from "Setting.Ini".
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

// Replaces the whole file with these raw bytes. The QFile is closed when it leaves scope, so the
// content is on disk before the code under test opens the path. ASSERT_TRUE needs a void function
// and on failure leaves only this helper, so the calling test runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- ReadINI / WriteINI ------------------------------------------------------------------------------------------

class IniFile : public testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each one starts with an empty
    // folder and Setting.Ini does not exist until the test makes it.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("Setting.Ini")); }
    // "DEF" stands in none of the files written by these tests, so getting it back shows that the
    // reader fell through to the default.
    QString read(const char* section, const char* key, const char* def = "DEF") const
    {
        return ReadINI(file(), QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(def));
    }
};

TEST_F(IniFile, ReadsValuesAsTheProfileReaderDoes)
{
    const QByteArray longValue(300, 'x');
    // Written as raw bytes and not through WriteINI, so that the reader meets forms a person may
    // type: blanks around the equals sign, a value of blanks only, a key behind a semicolon.
    // "Server = db01  " has to lose the blanks on both sides of each part to read as "db01".
    writeFile(file(), "; a comment line\r\n"
                      "[System]\r\n"
                      "Server = db01  \r\n"
                      "EMPTY=\r\n"
                      "BLANKS=   \r\n"
                      "QUOTED=\"  with blanks  \"\r\n"
                      ";COMMENTED=yes\r\n"
                      "LONG=" + longValue + "\r\n"
                      "EQ=a=b\r\n"
                      "[Other]\r\n"
                      "ONLYHERE=1\r\n");
    // BLANKS is trimmed to nothing and then counts as empty. QUOTED keeps its two blanks at each
    // end because the trimming stops at the quotes. EQ is split at its first equals sign, so "a=b"
    // is the value. LONG has 300 characters in the file, of which the last 46 are dropped.
    const struct { const char* section; const char* key; QString expected; } cases[] = {
        {"SYSTEM", "SERVER", QStringLiteral("db01")},            // sections and keys without regard to case
        {"system", "server", QStringLiteral("db01")},
        {"SYSTEM", "EMPTY", QStringLiteral("DEF")},              // present but empty: the default
        {"SYSTEM", "BLANKS", QStringLiteral("DEF")},
        {"SYSTEM", "QUOTED", QStringLiteral("  with blanks  ")}, // one pair of quotes taken off
        {"SYSTEM", "COMMENTED", QStringLiteral("DEF")},
        {"SYSTEM", "MISSING", QStringLiteral("DEF")},
        {"SYSTEM", "ONLYHERE", QStringLiteral("DEF")},           // a key of another section
        {"OTHER", "ONLYHERE", QStringLiteral("1")},
        {"NOSECTION", "SERVER", QStringLiteral("DEF")},
        {"SYSTEM", "LONG", QString(254, QLatin1Char('x'))},      // at most 254 characters
        {"SYSTEM", "EQ", QStringLiteral("a=b")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFile, MissingFileGivesTheDefault)
{
    EXPECT_EQ(read("SYSTEM", "SERVER", "x"), QStringLiteral("x"));
    // A null and an empty QString compare equal, so this holds whichever of the two comes back.
    EXPECT_EQ(read("SYSTEM", "SERVER", ""), QString());
}

TEST_F(IniFile, AFileSavedWithAByteOrderMarkReadsTheSame)
{
    // If the three mark bytes stayed on the first line, it would not begin with "[" and COMPANY
    // would belong to no section, which would read as "DEF". The hex escape ends at the bracket
    // because that is no hex digit.
    writeFile(file(), "\xEF\xBB\xBF[SYSTEM]\r\nCOMPANY=ABC\r\n");
    EXPECT_EQ(read("SYSTEM", "COMPANY"), QStringLiteral("ABC"));
}

TEST_F(IniFile, LinesEndingInLfOnlyReadTheSame)
{
    writeFile(file(), "[SYSTEM]\nCOMPANY=ABC\nLOCATION=B\n");
    // The last key is the one to ask for: it is found only if the section line and the COMPANY
    // line both ended at their LF.
    EXPECT_EQ(read("SYSTEM", "LOCATION"), QStringLiteral("B"));
}

TEST_F(IniFile, WriteCreatesReplacesAndKeepsTheRest)
{
    // Neither the file nor the section exists yet, so this one call has to make both.
    WriteINI(file(), QStringLiteral("FORM"), QStringLiteral("frmMainLeft"), QStringLiteral("120"));
    EXPECT_EQ(read("FORM", "frmMainLeft"), QStringLiteral("120"));

    // This replaces the file made above, so frmMainLeft=120 is gone and the 7 read further down
    // comes from a key added anew to an existing section.
    writeFile(file(), "[SYSTEM]\r\nCOMPANY=ABC\r\nLOCATION=K\r\n\r\n[FORM]\r\nfrmMainTop=5\r\n");
    // The four writes take different paths: a key replaced under names in other case, a key added
    // to a section that is not the last, a key added to the last section, and a section added with
    // its first key.
    WriteINI(file(), QStringLiteral("system"), QStringLiteral("company"), QStringLiteral("XYZ"));
    WriteINI(file(), QStringLiteral("SYSTEM"), QStringLiteral("TAXNO"), QStringLiteral("010"));
    WriteINI(file(), QStringLiteral("FORM"), QStringLiteral("frmMainLeft"), QStringLiteral("7"));
    WriteINI(file(), QStringLiteral("TEXT"), QStringLiteral("TEXTACTIVECOLOR"), QStringLiteral("&HFFFFFF"));
    EXPECT_EQ(read("SYSTEM", "COMPANY"), QStringLiteral("XYZ"));
    EXPECT_EQ(read("SYSTEM", "LOCATION"), QStringLiteral("K"));
    EXPECT_EQ(read("SYSTEM", "TAXNO"), QStringLiteral("010"));
    EXPECT_EQ(read("FORM", "frmMainTop"), QStringLiteral("5"));
    EXPECT_EQ(read("FORM", "frmMainLeft"), QStringLiteral("7"));
    // TAXNO appended at the end of the file would have landed under [FORM]; it must stand before
    // that section's line.
    EXPECT_EQ(read("FORM", "TAXNO"), QStringLiteral("DEF"));
    EXPECT_EQ(read("TEXT", "TEXTACTIVECOLOR"), QStringLiteral("&HFFFFFF"));
    // One key each: the replaced key was not added a second time.
    EXPECT_EQ(readFile(file()).toLower().count("company="), 1);
    EXPECT_EQ(readFile(file()).count("[SYSTEM]"), 1);
}

// A value or key that would put a line of its own into the file (a section, a key of the writer's choosing) is
// not written, nor is anything else of that write; the file stays as it was.
TEST_F(IniFile, AValueOrKeyThatWouldAddALineIsNotWritten)
{
    writeFile(file(), "[SYSTEM]\r\nCOMPANY=ABC\r\n[SECURITY]\r\nPOSTINGKEY=real\r\n");
    // The comparison is made on the bytes of the file, which also catches a changed line end or an
    // added line that a read by key would not show.
    const QByteArray before = readFile(file());
    // Each row breaks the one-line "key=value" form or its reading back. With the key "A=B" the
    // line would be "A=B=1", which reads as key A with the value "B=1". A key starting with a
    // semicolon would be a comment. The 255 characters are one more than the 254 the reader
    // returns. The tab ends no line but is refused as well.
    const struct { const char* section; const char* key; QString value; } cases[] = {
        {"SYSTEM", "COMPANY", QStringLiteral("GE\n[SECURITY]\nPOSTINGKEY=FORGED")},
        {"SYSTEM", "COMPANY", QStringLiteral("GE\rX=1")},
        {"SYSTEM", "COMPANY", QStringLiteral("tab\there")},
        {"SYSTEM", "COMPANY", QString::fromUtf8("line\u2028separator")},
        {"SYSTEM", "COMPANY", QString(255, QLatin1Char('x'))},  // more than the reader keeps
        {"SYSTEM", "NOTE\n[SECURITY]\nPOSTINGKEY", QStringLiteral("FORGED")},
        {"SYSTEM", "A=B", QStringLiteral("1")},
        {"SYSTEM", "[SECURITY]", QStringLiteral("1")},
        {"SYSTEM", ";COMMENT", QStringLiteral("1")},
        {"SYSTEM]\n[SECURITY", "POSTINGKEY", QStringLiteral("FORGED")},
    };
    // The same snapshot serves all rows, since a refused write leaves nothing behind. A row that
    // did write would therefore make the rows after it fail too; look at the first failure.
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteINI(file(), QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value)) << c.key;
        EXPECT_EQ(readFile(file()), before) << c.key;
    }
    EXPECT_EQ(read("SECURITY", "POSTINGKEY"), QStringLiteral("real"));
}

// What the reader would trim or unquote is written between quotes, so that it reads back as written.
TEST_F(IniFile, AValueReadsBackAsWritten)
{
    // Written bare, the first value would lose its blanks and the second its own quotes. The 252
    // characters come to 254 with a pair of quotes around them, still within what the reader
    // returns.
    for (const QString& v : {QStringLiteral("  blanks around  "), QStringLiteral("\"quoted\""), QStringLiteral("'single'"),
                             QStringLiteral("a;b=c"), QStringLiteral("[not a section]"), QString(252, QLatin1Char('y'))}) {
        // Each pass overwrites the same key. The ASSERT stops at a refused write, because the read
        // would then return the previous pass's value and give a misleading message.
        ASSERT_TRUE(WriteINI(file(), QStringLiteral("SYSTEM"), QStringLiteral("PASSWORD"), v)) << v.toStdString();
        EXPECT_EQ(read("SYSTEM", "PASSWORD"), v);
    }
}

// A file that holds a secret (the database password, a key of [SECURITY]) is left readable by its owner only,
// whoever writes into it, a wider one tightened; a file without one keeps its mode.
TEST_F(IniFile, AFileHoldingASecretIsLeftTheOwnersOnly)
{
    // permissions() also reports the owner's and the current user's bits. The mask leaves only the
    // group's and the others' read and write bits to compare.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const auto wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The rows fix what counts as a secret: a non-empty value under the right key in the right
    // section, with the section matched without regard to case. A key that is present but empty
    // does not tighten the file, nor does PASSWORD under another section.
    const struct { const char* name; QByteArray text; bool secret; } cases[] = {
        {"the database password", "[SYSTEM]\r\nWINDOWSAUT=0\r\nPASSWORD=s3cret\r\n", true},
        {"the posting key", "[SECURITY]\r\nPOSTINGKEY=abc\r\n", true},
        {"the older cipher key", "[security]\r\nCIPHERKEY=xyz\r\n", true},
        {"empty secrets", "[SYSTEM]\r\nPASSWORD=\r\n[SECURITY]\r\nPOSTINGKEY=\r\n", false},
        {"a password key outside [SYSTEM]", "[TAGIHAN]\r\nPASSWORD=x\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.text);
        // The mode is set again for each row, after the text is written: rewriting an existing
        // file keeps its mode, and the row before may have left it tightened.
        ASSERT_TRUE(QFile::setPermissions(file(), wide));
        // The key written here is no secret itself, so a tightened mode can come only from what
        // the file already holds.
        ASSERT_TRUE(WriteINI(file(), QStringLiteral("FORM"), QStringLiteral("frmMainTop"), QStringLiteral("5")));
        // With a secret no bit of the mask may be left; without one the group's and the others'
        // read bits from `wide` must still be there.
        EXPECT_EQ(QFileInfo(file()).permissions() & others, c.secret ? QFileDevice::Permissions() : (wide & others));
        EXPECT_EQ(read("FORM", "frmMainTop"), QStringLiteral("5"));
    }
    // A new file that a secret is written into is the owner's from its start.
    QFile::remove(file());
    ASSERT_TRUE(WriteINI(file(), QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QStringLiteral("k")));
    EXPECT_EQ(QFileInfo(file()).permissions() & others, QFileDevice::Permissions());
}

// --- InitProgram --------------------------------------------------------------------------------------------------

class InitProgramTest : public testing::Test {
protected:
    // The results of InitProgram are globals that outlive a test, so they are set here to values
    // that no test expects from them: the flags to true where the default is false, and the VAT
    // rate to 0. The folders all lie in the temporary directory, so the settings read are this
    // test's own, and the fixed date keeps the VAT rate independent of the clock.
    void SetUp() override
    {
        sys.setProgramFolder(dir.path());
        sys.setSettingsFolder(dir.path());
        sys.setDataFolder(dir.filePath(QStringLiteral("data")));
        sys.setToday(QDate(2024, 3, 5));
        // Values left from an earlier run must not survive a read.
        sPTID = sLOID = sTaxNo = sReportPath = sImagePath = sActiveColor = QStringLiteral("stale");
        bGenCancelJual = bGenReturJual = bGenJurnalDisc = bGenViewStockSales = true;
        aMaterai.clear();
        nVAT = 0;
        PickedLines.clear();
    }
    // Replaces the whole file, so a test that calls this in a loop carries no key over from one
    // pass to the next.
    void settings(const QByteArray& text) { writeFile(dir.filePath(QStringLiteral("Setting.Ini")), text); }

    // Declared before `sys` because members are destroyed in reverse order: the system object goes
    // first, then the folder it points into is removed.
    QTemporaryDir dir;
    clsSystem sys;
};

TEST_F(InitProgramTest, NoFileGivesEveryDefault)
{
    sys.InitProgram();
    EXPECT_EQ(sPTID, QStringLiteral("GEN"));
    EXPECT_EQ(sLOID, QStringLiteral("K"));
    EXPECT_EQ(sTaxNo, QStringLiteral("900"));
    EXPECT_EQ(sReportPath, dir.path() + QStringLiteral("/Reports/"));
    EXPECT_EQ(sImagePath, dir.path() + QStringLiteral("/Images/"));
    EXPECT_EQ(sActiveColor, QStringLiteral("&HC0FFFF"));
    EXPECT_FALSE(bGenCancelJual);
    EXPECT_FALSE(bGenReturJual);
    EXPECT_FALSE(bGenJurnalDisc);
    EXPECT_FALSE(bGenViewStockSales);
    // Bands are counted from 1 and index 0 is no band, so the two default bands make three
    // entries. This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(aMaterai.size(), 3);
    EXPECT_EQ(aMaterai[1].sMaterai, QStringLiteral("3000"));
    EXPECT_EQ(aMaterai[1].nMin, 250000);
    EXPECT_EQ(aMaterai[1].nMax, 1000000);
    EXPECT_EQ(aMaterai[2].sMaterai, QStringLiteral("6000"));
    EXPECT_EQ(aMaterai[2].nMin, 1000000);
    // 999999999999999 lies below 2^53, so a double holds it exactly and an exact comparison is
    // right.
    EXPECT_EQ(aMaterai[2].nMax, 999999999999999.0);
    EXPECT_EQ(nVAT, 11);
    // SetUp emptied this list, so the one element was put there by InitProgram.
    EXPECT_EQ(PickedLines.size(), 1);
    // No server: the embedded database in the data folder.
    const db::ConnectionSettings s = sys.connectionSettings();
    EXPECT_TRUE(s.isSqlite());
    EXPECT_EQ(s.database, dir.filePath(QStringLiteral("data/inventory.db")));
    EXPECT_TRUE(s.osAuth);
    EXPECT_TRUE(sConnString.contains(s.database));
}

TEST_F(InitProgramTest, ReadsEveryKeyWithoutRegardToCase)
{
    // The values all differ from the defaults checked in the test above, so a key that was missed
    // because of its case would show. The case of the values themselves is kept, and the server
    // keeps its port in the same text.
    settings("[system]\r\nserver=pg01:5433\r\ndatabase=erp\r\ncompany=ABC\r\nlocation=JKT\r\ntaxno=010\r\n"
             "images=/srv/pics/\r\n[Directory]\r\nDirRepo=/srv/reports/\r\n[text]\r\nTextActiveColor=&HFFFF00\r\n");
    sys.InitProgram();
    EXPECT_EQ(sPTID, QStringLiteral("ABC"));
    EXPECT_EQ(sLOID, QStringLiteral("JKT"));
    EXPECT_EQ(sTaxNo, QStringLiteral("010"));
    EXPECT_EQ(sImagePath, QStringLiteral("/srv/pics/"));
    EXPECT_EQ(sReportPath, QStringLiteral("/srv/reports/"));
    EXPECT_EQ(sActiveColor, QStringLiteral("&HFFFF00"));
    EXPECT_EQ(sys.connectionSettings().server, QStringLiteral("pg01:5433"));
    EXPECT_EQ(sys.connectionSettings().database, QStringLiteral("erp"));
}

TEST_F(InitProgramTest, AuthenticationForms)
{
    // WINDOWSAUT is compared as text after trimming, not as a number or a truth value: " 1 " is
    // accepted, while "01" and "true" mean a login by user and password. This differs from the
    // GEN_ flags, where "true" counts as set. The semicolon in the last PASSWORD starts no
    // comment, so the value is kept whole.
    const struct { const char* keys; bool osAuth; const char* user; const char* password; } cases[] = {
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT=1\r\nUSERID=u\r\nPASSWORD=p\r\n", true, "u", "p"},
        {"SERVER=db1\r\nDATABASE=erp\r\n", true, "", ""},                                 // default "1"
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT= 1 \r\n", true, "", ""},
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT=0\r\nUSERID=sa\r\n", false, "sa", ""},  // no PASSWORD key
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT=0\r\nUSERID=sa\r\nPASSWORD=s3cr;t\r\n", false, "sa", "s3cr;t"},
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT=true\r\nUSERID=sa\r\n", false, "sa", ""},  // only "1" is OS auth
        {"SERVER=db1\r\nDATABASE=erp\r\nWINDOWSAUT=01\r\nUSERID=sa\r\n", false, "sa", ""},
    };
    for (const auto& c : cases) {
        settings(QByteArray("[SYSTEM]\r\n") + c.keys);
        sys.InitProgram();
        const db::ConnectionSettings s = sys.connectionSettings();
        EXPECT_EQ(s.osAuth, c.osAuth) << c.keys;
        EXPECT_FALSE(s.isSqlite());
        EXPECT_EQ(s.server, QStringLiteral("db1"));
        EXPECT_EQ(s.database, QStringLiteral("erp"));
        // With OS authentication the user and password columns of the table are not compared. What
        // counts is that the connection string carries no password, even in the first row, whose
        // file has one.
        if (c.osAuth) {
            EXPECT_TRUE(sConnString.contains(QLatin1String("Integrated Security=SSPI"))) << sConnString;
            EXPECT_FALSE(sConnString.contains(QLatin1String("Password"))) << sConnString;
        } else {
            EXPECT_EQ(s.userId, QString::fromLatin1(c.user)) << c.keys;
            EXPECT_EQ(s.password, QString::fromLatin1(c.password)) << c.keys;
            EXPECT_TRUE(sConnString.contains(QStringLiteral("User ID=%1;Password=%2;").arg(QLatin1String(c.user), QLatin1String(c.password))))
                << sConnString;
        }
        EXPECT_TRUE(sConnString.contains(QLatin1String("Initial Catalog=erp"))) << sConnString;
        EXPECT_TRUE(sConnString.contains(QLatin1String("Data Source=db1"))) << sConnString;
    }
}

TEST_F(InitProgramTest, TruthValuesOfTheFlags)
{
    // The text is read as a number or as True/False in any case. A number other than zero is true,
    // so "-1" and "2" are; "0.0" is zero and so false. An empty value falls back to the default,
    // false.
    const struct { const char* text; bool value; } cases[] = {
        {"1", true}, {"True", true}, {"true", true}, {"TRUE", true}, {"-1", true}, {"2", true}, {" 1 ", true},
        {"0", false}, {"False", false}, {"false", false}, {"", false}, {"0.0", false},
    };
    for (const auto& c : cases) {
        settings(QByteArray("[SYSTEM]\r\nGEN_RETUR_JUAL=") + c.text + "\r\nGEN_CANCEL_JUAL=" + c.text
                 + "\r\nGEN_JURNAL_DISC=" + c.text + "\r\nGEN_VIEW_STOCK_SALES=" + c.text + "\r\n");
        sys.InitProgram();
        EXPECT_EQ(bGenReturJual, c.value) << c.text;
        EXPECT_EQ(bGenCancelJual, c.value) << c.text;
        EXPECT_EQ(bGenJurnalDisc, c.value) << c.text;
        EXPECT_EQ(bGenViewStockSales, c.value) << c.text;
    }
    // Each flag reads its own key.
    settings("[SYSTEM]\r\nGEN_JURNAL_DISC=1\r\n");
    sys.InitProgram();
    EXPECT_FALSE(bGenReturJual);
    EXPECT_FALSE(bGenCancelJual);
    // The last row above left all four flags false, so this true comes from the new file alone.
    EXPECT_TRUE(bGenJurnalDisc);
    EXPECT_FALSE(bGenViewStockSales);
}

TEST_F(InitProgramTest, AFlagThatIsNoTruthValueStopsTheStart)
{
    for (const char* text : {"yes", "Y", "1x", "on", "nan", "inf"}) {
        settings(QByteArray("[SYSTEM]\r\nGEN_VIEW_STOCK_SALES=") + text + "\r\n");
        // ADD_FAILURE does not end the test, so the remaining texts are still tried. An exception
        // of another type is not caught here and fails the test.
        try {
            sys.InitProgram();
            ADD_FAILURE() << "accepted " << text;
        } catch (const StartupError& e) {
            // The message must carry both the key and the offending text, so that whoever starts
            // the program can find the line to correct.
            EXPECT_TRUE(e.message().contains(QLatin1String("GEN_VIEW_STOCK_SALES"))) << e.message();
            EXPECT_TRUE(e.message().contains(QLatin1String(text))) << e.message();
        }
    }
}

TEST_F(InitProgramTest, StampDutyBandCount)
{
    // The count is rounded to the nearest whole number before its range is checked: "2.4" gives 2,
    // "2.6" gives 3, and "-0.4" gives 0 and is accepted. An empty value gives the default of 2.
    const struct { const char* kriteria; int bands; } cases[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"", 2}, {"2.4", 2}, {"2.6", 3}, {" 4 ", 4}, {"-0.4", 0},
    };
    for (const auto& c : cases) {
        settings(QByteArray("[MATERAI]\r\nKRITERIA=") + c.kriteria + "\r\n");
        sys.InitProgram();
        // One entry more than the bands, for the unused index 0.
        EXPECT_EQ(aMaterai.size(), c.bands + 1) << c.kriteria;
    }
    // The largest count there can be.
    settings("[MATERAI]\r\nKRITERIA=32767\r\n32767=1-2,3\r\n");
    sys.InitProgram();
    ASSERT_EQ(aMaterai.size(), 32768);
    EXPECT_EQ(aMaterai[32767].sMaterai, QStringLiteral("1"));
    EXPECT_EQ(aMaterai[32767].nMax, 3);
    // Band 32766 has no key in the file and gets the default of the later bands, while its
    // neighbour 32767 was read from its own line.
    EXPECT_EQ(aMaterai[32766].sMaterai, QStringLiteral("6000"));

    // A third band without its key takes the defaults of the bands after the first.
    settings("[MATERAI]\r\nKRITERIA=3\r\n1=10000-5000000,999999999999999\r\n");
    sys.InitProgram();
    // The list is rebuilt at each start, not added to: it falls from 32768 entries to 4.
    ASSERT_EQ(aMaterai.size(), 4);
    EXPECT_EQ(aMaterai[1].sMaterai, QStringLiteral("10000"));
    EXPECT_EQ(aMaterai[2].sMaterai, QStringLiteral("6000"));
    EXPECT_EQ(aMaterai[3].sMaterai, QStringLiteral("6000"));
    EXPECT_EQ(aMaterai[3].nMin, 1000000);
    EXPECT_EQ(aMaterai[3].nMax, 999999999999999.0);
}

TEST_F(InitProgramTest, EveryBandOfTheLargestCountIsReadFromOneReadingOfTheFile)
{
    // Reading the file once per band took minutes for this count; one reading takes a blink.
    QByteArray text("[SYSTEM]\r\nCOMPANY=XYZ\r\n[MATERAI]\r\nKRITERIA=32767\r\n");
    // The line for band i has i as its stamp, i*10 as the lower and i*10+5 as the upper bound, so
    // a value taken from a wrong band shows. Band 7 reads "7=7-70,75".
    for (int i = 1; i <= 32767; ++i)
        text += QByteArray::number(i) + '=' + QByteArray::number(i) + '-' + QByteArray::number(i * 10) + ','
                + QByteArray::number(i * 10 + 5) + "\r\n";
    text += "[MATERAI]\r\n7=overridden-1,2\r\n";  // a key's first occurrence counts
    settings(text);
    // Started after the file is written, so only InitProgram is timed. The limit of ten seconds is
    // wide enough for a slow machine and still far below minutes.
    QElapsedTimer timer;
    timer.start();
    sys.InitProgram();
    EXPECT_LT(timer.elapsed(), 10000);
    ASSERT_EQ(aMaterai.size(), 32768);
    // 1 and 32767 are the ends of the range. 7 is the band whose key is repeated later in the
    // file: had the later line counted, its stamp would be "overridden".
    for (const int i : {1, 2, 7, 100, 9999, 32767}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(aMaterai[i].sMaterai, QString::number(i));
        EXPECT_EQ(aMaterai[i].nMin, i * 10.0);
        EXPECT_EQ(aMaterai[i].nMax, i * 10.0 + 5);
    }
    EXPECT_EQ(sPTID, QStringLiteral("XYZ"));
}

TEST_F(InitProgramTest, ABadBandCountStopsTheStart)
{
    // 32768 is one above the largest count accepted. "nan" needs care in a range check, because
    // its comparisons with both bounds are false and a test for "too small or too large" would let
    // it through.
    for (const char* text : {"-1", "32768", "100000", "abc", "2x", "nan", "inf", "-inf"}) {
        settings(QByteArray("[MATERAI]\r\nKRITERIA=") + text + "\r\n");
        try {
            sys.InitProgram();
            ADD_FAILURE() << "accepted " << text;
        } catch (const StartupError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("KRITERIA"))) << e.message();
        }
    }
}

TEST_F(InitProgramTest, StampDutyBandTexts)
{
    // The stamp is the text before the dash, the lower bound stands between dash and comma, and
    // the upper bound after the comma. Without a dash the whole text is dropped: "5000" for band 1
    // gives the stamp 3000. With a dash the stamp is kept as it is, and bounds that are no numbers
    // become 0. Without a comma both bounds are 0, even though a number follows the dash.
    const struct { int band; const char* text; const char* stamp; double min, max; } cases[] = {
        {1, "10000-5000000,999999999999999", "10000", 5000000, 999999999999999.0},
        {1, "3000-250000,1000000", "3000", 250000, 1000000},
        {2, "6000-1000000,999999999999999", "6000", 1000000, 999999999999999.0},
        {1, "5000", "3000", 250000, 1000000},               // no dash: band 1's defaults
        {2, "12000", "6000", 1000000, 999999999999999.0},   // no dash: the other bands' defaults
        {1, "10000-5000000.5,6000000", "10000", 5000000.5, 6000000},
        {1, "abc-xyz", "abc", 0, 0},
        {2, "6000-1000000", "6000", 0, 0},                  // no comma: no lower bound
    };
    for (const auto& c : cases) {
        // The other band gets a well-formed text, so that only the band under test can bring in
        // the odd form.
        const QByteArray other = c.band == 1 ? "2=6000-1,2" : "1=3000-1,2";
        settings(QByteArray("[MATERAI]\r\nKRITERIA=2\r\n") + QByteArray::number(c.band) + "=" + c.text + "\r\n" + other + "\r\n");
        sys.InitProgram();
        ASSERT_EQ(aMaterai.size(), 3);
        const MateraiBand& b = aMaterai[c.band];
        EXPECT_EQ(b.sMaterai, QString::fromLatin1(c.stamp)) << c.text;
        EXPECT_EQ(b.nMin, c.min) << c.text;
        EXPECT_EQ(b.nMax, c.max) << c.text;
    }
}

TEST_F(InitProgramTest, VatPercentFromTheWorkstationDate)
{
    // The first two rows are neighbouring days on either side of the change from 10 to 11 percent;
    // the later dates check that the rate stays at 11.
    const struct { QDate today; double vat; } cases[] = {
        {QDate(2022, 3, 31), 10}, {QDate(2022, 4, 1), 11}, {QDate(2025, 1, 1), 11}, {QDate(2027, 8, 9), 11},
    };
    for (const auto& c : cases) {
        // The rate is worked out when InitProgram runs, so the date has to be set before the call.
        sys.setToday(c.today);
        sys.InitProgram();
        EXPECT_EQ(nVAT, c.vat) << c.today.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
