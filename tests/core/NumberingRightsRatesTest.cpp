// Document numbers, access rights, exchange rates and the customer's salesman, on both backends.
#include "DbTest.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <functional>

#include "QStringPrinters.h"

using testsupport::DbTest;

namespace {

// One stored document row as the tests write it: company, location, number. The fields only point
// at string literals, so nothing is owned and rows can be written inline as brace lists such as
// {"GEN", "K", "PR-240305001"}.
struct StoredNo {
    const char* ptid;
    const char* loid;
    const char* no;
};

}  // namespace

// The tests below expect to start as company GEN and location K: they store rows under those codes
// and continue from them without setting sPTID or sLOID first.
class Numbering : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A document table of the usual shape: company, location and a number unique within them.
        ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral(
            "CREATE TABLE Doc_Test (PTID VARCHAR(3) NOT NULL, LOID VARCHAR(3) NOT NULL, NoFaktur VARCHAR(30) NOT NULL, "
            "PRIMARY KEY (PTID, LOID, NoFaktur))"))));
        // Pins the day, because GenNo puts it into the number: 5 March 2024 becomes the 240305 in
        // PR-240305001.
        sys().setToday(QDate(2024, 3, 5));
    }
    // Inserts the rows one at a time with bound values, so a number such as S'J0007 needs no
    // escaping. ASSERT_TRUE leaves only this helper: after a failed insert the remaining rows are
    // skipped and the test is marked failed, but its body carries on.
    void store(const QList<StoredNo>& rows)
    {
        for (const StoredNo& r : rows)
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Doc_Test (PTID, LOID, NoFaktur) VALUES (?, ?, ?)"),
                                      {QString::fromLatin1(r.ptid), QString::fromLatin1(r.loid), QString::fromUtf8(r.no)}))
                << r.no << ": " << cnn().errorText();
    }
    void clearRows() { ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Doc_Test"))); }
    // Draws the next number without storing it. Drawing reserves nothing, so a second call gives
    // the same number until a test stores it. The error check is an EXPECT, so the number is still
    // returned and compared when an error was recorded.
    QString genNo(const char* prefix)
    {
        const QString n = sys().GenNo(QStringLiteral("Doc_Test"), QStringLiteral("NoFaktur"), QString::fromLatin1(prefix));
        EXPECT_EQ(nErrNo, 0) << sErrMsg;
        return n;
    }
    // Counterpart of genNo for GenAuto, where the counter follows the prefix directly, with no
    // dash or day between. The prefix is a QString so that cases can pass an empty one or awkward
    // characters.
    QString genAuto(const QString& prefix)
    {
        const QString n = sys().GenAuto(QStringLiteral("Doc_Test"), QStringLiteral("NoFaktur"), prefix);
        EXPECT_EQ(nErrNo, 0) << sErrMsg;
        return n;
    }
};

TEST_P(Numbering, GenNoCountsPerPrefixDayCompanyAndLocation)
{
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305001"));
    // Three rows match PR on this day for GEN and K, with 7 as their highest counter, so the next
    // is 008: gaps are not filled and rows are not counted. The other rows carry higher counters,
    // so a condition dropped from the lookup would show in the result; without the company, for
    // instance, 500 would lead to 501.
    store({{"GEN", "K", "PR-240305001"}, {"GEN", "K", "PR-240305002"}, {"GEN", "K", "PR-240305007"},
           {"GEN", "K", "OP-240305050"},   // another prefix
           {"GEN", "K", "PR-240304090"},   // another day
           {"XYZ", "K", "PR-240305500"},   // another company
           {"GEN", "B", "PR-240305600"},   // another location
           {"GEN", "K", "PRX-240305700"}}); // a longer prefix that starts alike
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305008"));
    EXPECT_EQ(genNo("OP"), QStringLiteral("OP-240305051"));
    EXPECT_EQ(genNo("RB"), QStringLiteral("RB-240305001"));
    EXPECT_EQ(genNo("PRX"), QStringLiteral("PRX-240305701"));

    // The company and location come from these globals at the time of the call. Under GEN and B
    // only the row with 600 counts, and under XYZ and K only the one with 500.
    sLOID = QStringLiteral("B");
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305601"));
    sPTID = QStringLiteral("XYZ");
    sLOID = QStringLiteral("K");
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305501"));
    EXPECT_TRUE(sSQL.contains(QLatin1String("Doc_Test")));
}

TEST_P(Numbering, GenNoTakesTheWorkstationsDay)
{
    store({{"GEN", "K", "PR-240305007"}});
    sys().setToday(QDate(2024, 3, 6));
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240306001"));
    // Going back to a day without rows starts at 001, and returning to 5 March picks up again
    // after the stored 007, so the counter depends on the rows of the day and not on earlier
    // calls.
    sys().setToday(QDate(2024, 2, 1));
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240201001"));
    sys().setToday(QDate(2024, 3, 5));
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305008"));
}

TEST_P(Numbering, TheThousandthNumberOfADayIs1000)
{
    // Three digits are a minimum width, not a limit: 999 + 1 gives 1000.
    store({{"GEN", "K", "PR-240305998"}, {"GEN", "K", "PR-240305999"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-2403051000"));
    // From here the highest counter has to be found by value. Compared as text, PR-240305999 sorts
    // after PR-2403051000, and a text maximum would offer 1000 a second time.
    store({{"GEN", "K", "PR-2403051000"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-2403051001"));
    store({{"GEN", "K", "PR-2403051001"}, {"GEN", "K", "PR-240305009"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-2403051002"));
}

TEST_P(Numbering, AHandTypedNumberWithADashDoesNotCountBackwards)
{
    // What follows the day here is "-5". Read as a signed number it would lead to -4, so the row
    // must not influence the counter, neither alone nor beside the regular 004 stored next.
    store({{"GEN", "K", "PR-240305-5"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305001"));
    store({{"GEN", "K", "PR-240305004"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305005"));
}

TEST_P(Numbering, NumbersDifferingOnlyInLetterCaseCount)
{
    // The lower-case row counts towards PR, while the new number keeps the prefix as the caller
    // wrote it.
    store({{"GEN", "K", "pr-240305010"}});
    EXPECT_EQ(genNo("PR"), QStringLiteral("PR-240305011"));
}

TEST_P(Numbering, TwoWorkstationsDrawingTheSameNumberCannotBothSaveIt)
{
    // A second connection to the same database plays the other workstation. Both draws come before
    // either insert, so both yield PB-240305001 and only the table's primary key can decide who
    // keeps it.
    auto other = database().openAnother();
    const QString mine = genNo("PB");
    const QString theirs = genNo("PB");
    EXPECT_EQ(mine, theirs);
    store({{"GEN", "K", "PB-240305001"}});
    EXPECT_FALSE(other->execute(QStringLiteral("INSERT INTO Doc_Test (PTID, LOID, NoFaktur) VALUES ('GEN', 'K', 'PB-240305001')")));
    ASSERT_FALSE(other->errors().isEmpty());
    // 2627 is SQL Server's error number for a violated primary key, and the test expects it on
    // whichever backend it runs.
    EXPECT_EQ(other->errors()[0].number, 2627);
}

TEST_P(Numbering, GenAutoCompletesATypedPrefix)
{
    // The counter is the highest number after the prefix plus one, padded to three digits whatever
    // the width of the stored ones. SJ0099 therefore leads to SJ100 and SJ0007 to SJ008, while
    // SJ999 beside SJ0998 leads to SJ1000.
    const struct {
        QList<StoredNo> stored;
        QString prefix;
        QString expected;
    } cases[] = {
        {{}, QStringLiteral("SJ"), QStringLiteral("SJ001")},
        {{{"GEN", "K", "SJ0099"}}, QStringLiteral("SJ"), QStringLiteral("SJ100")},
        {{{"GEN", "K", "SJ1234"}}, QStringLiteral("SJ"), QStringLiteral("SJ1235")},
        {{{"GEN", "K", "SJ0099"}, {"GEN", "K", "SJ1234"}, {"GEN", "K", "SX9999"}}, QStringLiteral("SJ"), QStringLiteral("SJ1235")},
        {{{"GEN", "K", "SJ999"}, {"GEN", "K", "SJ0998"}}, QStringLiteral("SJ"), QStringLiteral("SJ1000")},
        {{{"GEN", "K", "SJ999"}, {"GEN", "K", "SJ1000"}}, QStringLiteral("SJ"), QStringLiteral("SJ1001")},
        {{{"GEN", "K", "SJ0007"}, {"XYZ", "K", "SJ0500"}, {"GEN", "B", "SJ0600"}}, QStringLiteral("SJ"), QStringLiteral("SJ008")},
        {{{"GEN", "K", "sj0041"}}, QStringLiteral("SJ"), QStringLiteral("SJ042")},
        {{{"GEN", "K", "SJ/0041"}}, QStringLiteral("SJ"), QStringLiteral("SJ001")},  // no number after the prefix
        // An empty prefix: the leading number of every value of the company and location.
        {{{"GEN", "K", "0041"}, {"GEN", "K", "0100"}, {"GEN", "K", "ABC"}}, QString(), QStringLiteral("101")},
        {{{"GEN", "K", "ABC"}, {"GEN", "K", "SJ0099"}}, QString(), QStringLiteral("001")},
        {{}, QString(), QStringLiteral("001")},
    };
    // Each case needs an empty table: rows such as SJ0099 recur and would break the primary key,
    // and leftovers would raise the maximum of later cases.
    for (const auto& c : cases) {
        clearRows();
        store(c.stored);
        EXPECT_EQ(genAuto(c.prefix), c.expected) << "prefix " << c.prefix;
    }
}

TEST_P(Numbering, TypedPrefixIsOnlyEverALiteral)
{
    // The rows differ in the character between S and J. Were the underscore of S_J a wildcard,
    // SAJ0042 would match too and the result would be S_J043 instead of S_J003.
    store({{"GEN", "K", "SJ0005"}, {"GEN", "K", "S'J0007"}, {"GEN", "K", "SAJ0042"}, {"GEN", "K", "S_J0002"}});
    const struct { QString prefix, expected; } cases[] = {
        {QStringLiteral("S'J"), QStringLiteral("S'J008")},
        {QStringLiteral("%"), QStringLiteral("%001")},            // no wildcard: only numbers starting with "%"
        {QStringLiteral("S%"), QStringLiteral("S%001")},
        {QStringLiteral("S_J"), QStringLiteral("S_J003")},        // not "any one character"
        {QStringLiteral("S!J"), QStringLiteral("S!J001")},
        {QStringLiteral("' OR '1'='1"), QStringLiteral("' OR '1'='1001")},
        {QStringLiteral("x'; DELETE FROM Doc_Test; --"), QStringLiteral("x'; DELETE FROM Doc_Test; --001")},
        {QStringLiteral("\\"), QStringLiteral("\\001")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(genAuto(c.prefix), c.expected) << c.prefix;
    // All four rows are still there, so the DELETE inside one of the prefixes was never run as a
    // statement.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Doc_Test")).toInt(), 4);
}

// TEST_P only registers a pattern. GoogleTest runs nothing from it until the suite is
// instantiated, so each fixture here needs its own line like this one.
ERP_DB_TEST_SUITE(Numbering);

// --- access rights ---------------------------------------------------------------------------------------------

class AccessRights : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES ('KASIR', 'Kasir')")));
        // The six flag columns stand in the order of the right numbers passed to AllowAccess:
        // tambah is 0, koreksi 1, hapus 2, lihat 3, cetak 4 and post 5.
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
            "VALUES ('KASIR', 'INV_KATEGORI', 1, 1, 0, 1, 0, 0)")));
        // AllowAccess judges by the group named here, so a test switches user simply by assigning
        // another group.
        sUserGroup = QStringLiteral("KASIR");
    }
};

TEST_P(AccessRights, FlagText110100GrantsAddEditAndView)
{
    // The verb is the word expected in the refusal message. It is compared letter for letter, so
    // the spelling has to match the program's text exactly.
    const struct { int right; bool granted; const char* verb; } cases[] = {
        {0, true, "menambah"}, {1, true, "merubah"}, {2, false, "menghapus"},
        {3, true, "melihat"},  {4, false, "mencetak"}, {5, false, "menposting"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), c.right, true), c.granted) << c.right;
        // Taking the texts also empties the prompter. Without that, the refusal shown here would
        // still be present when the silent check below expects an empty prompter.
        const QStringList shown = prompter.takeTexts();
        if (c.granted) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_EQ(shown, QStringList{QStringLiteral("Maaf, anda tidak berhak untuk %1 data ini...!!!").arg(QLatin1String(c.verb))});
        }
        // Silent checks show nothing.
        EXPECT_EQ(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), c.right, false), c.granted);
        EXPECT_TRUE(prompter.empty());
    }
    // The rights are read through v_setotorisasi, although the tests write to the table
    // SetOtorisasi.
    EXPECT_TRUE(sSQL.contains(QLatin1String("v_setotorisasi")));
}

TEST_P(AccessRights, NoRowForTheGroupIsRefused)
{
    EXPECT_FALSE(sys().AllowAccess(QStringLiteral("INV_MEREK"), 0, true));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menambah data ini...!!!")});
    EXPECT_FALSE(sys().AllowAccess(QStringLiteral("INV_MEREK"), 3, false));
    EXPECT_TRUE(prompter.empty());
    // The administrator group's rows do not count for another group.
    sUserGroup = QStringLiteral("KASIR' OR '1'='1");
    // Pasted into the statement's text, this group name would make the condition true and could
    // find KASIR's row, which grants adding. As a value it matches no group.
    EXPECT_FALSE(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), 0, false));
    sUserGroup = QStringLiteral("ADMIN");
    // ADMIN may add in INV_MEREK, so the refusal for KASIR above comes from the group and not from
    // an unknown module.
    EXPECT_TRUE(sys().AllowAccess(QStringLiteral("INV_MEREK"), 0, false));
    EXPECT_FALSE(sys().IsError());
}

// Module and group names holding a quote, a backslash or a LIKE wildcard are found exactly as written, each with
// its own flags, on both backends: they reach the database as values, never as part of the statement's text.
TEST_P(AccessRights, NamesWithQuotesAndBackslashesFindTheirOwnRights)
{
    // Every row sets exactly one flag, each at a different position, so the granted right tells
    // which row was found. For INV_O'BRIEN only right 0 may be granted; a grant of right 4 would
    // mean that INV_O% had been read instead.
    const struct {
        const char* group;
        const char* module;
        const char* flags;  // tambah, koreksi, hapus, lihat, cetak, post
    } rows[] = {
        {"KASIR", "INV_O'BRIEN", "100000"},
        {"KASIR", "INV_O\\BRIEN", "010000"},
        {"KASIR", "INV_O\\'BRIEN", "001000"},
        {"KASIR", "INV_O''BRIEN", "000100"},
        {"KASIR", "INV_O%", "000010"},
        {"GUDANG'\\", "INV_KATEGORI", "000001"},
    };
    for (const auto& r : rows) {
        // The module is added only when it is not yet listed, since a name such as INV_KATEGORI
        // may already be there.
        if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM SetOtor WHERE OTORID = ?"), {QString::fromUtf8(r.module)}).toInt() == 0) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO SetOtor (OTORID, OTORDESC) VALUES (?, 'modul')"), {QString::fromUtf8(r.module)}))
                << cnn().errorText().toStdString();
        }
        QVariantList values{QString::fromUtf8(r.group), QString::fromUtf8(r.module)};
        for (int i = 0; i < 6; ++i)
            values << (r.flags[i] == '1' ? 1 : 0);
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                  values))
            << cnn().errorText().toStdString();
    }
    // The checks wait until all rows are stored, so each name is looked up with its look-alikes
    // present.
    for (const auto& r : rows) {
        const QString module = QString::fromUtf8(r.module);
        sUserGroup = QString::fromUtf8(r.group);
        for (int right = 0; right < 6; ++right) {
            EXPECT_EQ(sys().AllowAccess(module, right, false), r.flags[right] == '1') << r.group << " " << r.module << " " << right;
            EXPECT_FALSE(sSQL.contains(module)) << sSQL.toStdString();
        }
    }
    // A name no row holds as written is refused, whatever its likeness to one that does.
    sUserGroup = QStringLiteral("KASIR");
    // These names are near misses: INV_O begins several stored names, and INV_O_BRIEN would match
    // INV_O'BRIEN if the underscore acted as a wildcard.
    for (const char* unknown : {"INV_O", "INV_OBRIEN", "INV_O_BRIEN", "INV_O%BRIEN", "INV_O'", "INV_O\\"})
        for (int right = 0; right < 6; ++right)
            EXPECT_FALSE(sys().AllowAccess(QString::fromUtf8(unknown), right, false)) << unknown << " " << right;
    EXPECT_TRUE(prompter.empty());
    EXPECT_FALSE(sys().IsError());
}

TEST_P(AccessRights, RightsAreReadOnEveryCall)
{
    EXPECT_FALSE(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), 5, false));
    // The flags are changed directly in the database between calls. Rights remembered from the
    // first call would fail here, and again after the DELETE, when the right to add is gone with
    // its row.
    ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE SetOtorisasi SET post = 1 WHERE OTORTIPE = 'KASIR'")));
    EXPECT_TRUE(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), 5, false));
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM SetOtorisasi WHERE OTORTIPE = 'KASIR'")));
    EXPECT_FALSE(sys().AllowAccess(QStringLiteral("INV_KATEGORI"), 0, false));
}

TEST_P(AccessRights, TheFixtureAdministratorHoldsEveryRight)
{
    sUserGroup = QStringLiteral("ADMIN");
    const QStringList modules{QStringLiteral("INV_KATEGORI"), QStringLiteral("INV_STOCK"), QStringLiteral("INV_JUAL"),
                              QStringLiteral("INV_CLOSE"), QStringLiteral("SVC_HS_APPROVE"), QStringLiteral("INV_HPP")};
    // The checks run with messages switched on, so a refusal would also leave a text in the
    // prompter.
    for (const QString& m : modules)
        for (int r = 0; r <= 5; ++r)
            EXPECT_TRUE(sys().AllowAccess(m, r, true)) << m << " " << r;
}

ERP_DB_TEST_SUITE(AccessRights);

// --- rates and the customer's salesman ----------------------------------------------------------------------------

class RatesAndSalesman : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) VALUES "
            "('USD', '2024-03-01', 15000), ('USD', '2024-03-15', 15500.1234), ('SGD', '2024-01-01', 11000)")));
        // The row with CurTipe 2 is a decoy. For 10 March its day, the 5th, is later than the 1st,
        // so a tax lookup that ignored CurTipe would return 99999 instead of 15100.
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK) VALUES "
            "('USD', '1', '2024-03-01', 15100, 'KMK 10/2024'), ('USD', '1', '2024-03-15', 15600, 'KMK 11/2024'), "
            "('USD', '2', '2024-03-05', 99999, NULL)")));
    }
};

TEST_P(RatesAndSalesman, RateOfTheLatestDayOnOrBefore)
{
    // 10 March falls between the two USD days and takes the rate of the 1st, while a date equal to
    // a rate's day already uses that rate. Where no row applies the rate is 1, which leaves an
    // amount unchanged.
    const struct { const char* cur; QDate date; double mid, tax; } cases[] = {
        {"USD", QDate(2024, 3, 10), 15000, 15100},
        {"USD", QDate(2024, 3, 1), 15000, 15100},
        {"USD", QDate(2024, 3, 15), 15500.1234, 15600},
        {"USD", QDate(2024, 12, 31), 15500.1234, 15600},
        {"USD", QDate(2024, 2, 29), 1, 1},     // before the first rate
        {"usd", QDate(2024, 3, 10), 15000, 15100},
        {"SGD", QDate(2024, 3, 10), 11000, 1},  // no tax rate at all
        {"EUR", QDate(2024, 3, 10), 1, 1},
        {"USD' OR '1'='1", QDate(2024, 3, 10), 1, 1},
    };
    for (const auto& c : cases) {
        const QString cur = QString::fromLatin1(c.cur);
        // The doubles are compared exactly, so 15500.1234 must come back from the database without
        // rounding.
        EXPECT_EQ(sys().GetIDRRate(cur, c.date), c.mid) << c.cur << " " << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(sys().GetTaxIDRRate(cur, c.date), c.tax) << c.cur << " " << c.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_FALSE(sys().IsError());
}

// A rate that could not be read is no rate: 0 (never the 1 of a currency without one), the failure told in the
// system's words naming the currency, nothing left pending.
TEST_P(RatesAndSalesman, AFailingRateQueryGivesNoRateAndIsTold)
{
    const std::function<double()> reads[] = {
        [this] { return sys().GetIDRRate(QStringLiteral("USD"), QDate(2024, 3, 10)); },
        [this] { return sys().GetTaxIDRRate(QStringLiteral("USD"), QDate(2024, 3, 10)); },
    };
    for (const auto& read : reads) {
        // Makes the next statement fail, and only that one: the second read below must succeed
        // again.
        cnn().failStatement(1);
        EXPECT_EQ(read(), 0);
        const QStringList said = prompter.takeTexts();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Membaca kurs USD gagal: data tidak dapat dibaca"))) << said[0].toStdString();
        EXPECT_FALSE(sys().IsError());
        // The mid rate is 15000 and the tax rate 15100. The address comparison works because the
        // loop variable is a reference to the array element; with a copy it would never be equal,
        // and the tax case would expect 15000.
        EXPECT_EQ(read(), 15000 + (&read == &reads[1] ? 100 : 0));
    }
    EXPECT_TRUE(prompter.empty());
}

TEST_P(RatesAndSalesman, CustSalesmanOfTheCompanyAndLocation)
{
    // C01 has a different salesman in each of three company and location pairs, and the wanted GEN
    // and K row is not the first. C02 exists only at location B, so at K it has no salesman and
    // the result is an empty string, as for the unknown C99.
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "INSERT INTO Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) VALUES "
        "('XYZ', 'K', 'S09', 'C01'), ('GEN', 'B', 'S08', 'C01'), ('GEN', 'K', 'S01', 'C01'), ('GEN', 'B', 'S07', 'C02')")));
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("C01")), QStringLiteral("S01"));
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("c01")), QStringLiteral("S01"));
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("C02")), QString());
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("C99")), QString());
    EXPECT_TRUE(sSQL.contains(QLatin1String("Inv_Sales_customer"), Qt::CaseInsensitive));
    EXPECT_FALSE(sys().IsError());
}

ERP_DB_TEST_SUITE(RatesAndSalesman);
