// Setting up a new database: schema, first company and location, the all-rights group and the administrator.
#include "DbTest.h"

#include "core/DatabaseSetup.h"
#include "core/PasswordHash.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

#include "QStringPrinters.h"

using testsupport::DbTest;
using testsupport::TestDatabase;

namespace {

// Every rights module the program asks for.
const char* const kModules[] = {
    "INV_KATEGORI", "INV_MEREK", "INV_TIPE", "INV_UOM", "INV_AREA", "INV_SALESMAN", "INV_GUDANG", "INV_CURRENCY",
    "INV_BP", "INV_HARGA", "INV_GENERAL_DISC", "INV_CUST_DISC", "INV_DISC", "INV_STOCK", "INV_SUPPLIER",
    "INV_CUSTOMER", "INV_PR", "INV_PR_APPR", "INV_ORDER_BELI", "INV_ORDER_BL_APPROVE", "INV_BELI", "INV_RETUR_BELI",
    "INV_AP", "INV_ND", "INV_VALIDASI_AP", "INV_VALIDASI_AP_APPR", "INV_QUOTATION", "INV_ORDER_JUAL",
    "INV_ORDER_JL_APPROVE", "INV_JUAL", "INV_JUAL_APPROVE", "INV_JUAL_SJ", "INV_JUAL_FAKTUR", "INV_SJ_REPRINT",
    "INV_RETUR_JUAL", "INV_AR", "INV_NC", "INV_CUST_TT", "INV_VALIDASI_AR", "INV_ADJUST", "INV_PAKAI_PRODUKSI",
    "INV_HASIL_PRODUKSI", "INV_ADJUST_APPROVE", "INV_MUTASI", "INV_MUTASI_APPROVE", "SVC_TANDA_TERIMA",
    "SVC_HASIL_DIAGNOSA", "SVC_HD_APPROVE", "SVC_SPKS", "SVC_HS", "SVC_HS_APPROVE", "INV_CLOSE", "INV_GEN_GL",
    "INV_ANNOUNCEMENT", "INV_EXPORT", "INV_HPP", "INV_IDENTITAS",
};

// Each call returns a fresh set of valid answers, so a test can spoil one field and leave the
// others good. The mixed case of the operator's name and the blank in the password are there to be
// checked after the set-up.
SetupInfo info()
{
    SetupInfo i;
    i.companyId = QStringLiteral("ABC");
    i.companyName = QStringLiteral("PT Abadi Bersama");
    i.locationId = QStringLiteral("JKT");
    i.locationName = QStringLiteral("Jakarta");
    i.adminId = QStringLiteral("Boss");
    i.groupId = QStringLiteral("SUPER");
    i.adminPassword = QStringLiteral("Rahasia 9x!");
    return i;
}

}  // namespace

// Most of these tests build an empty database of their own, because createNewDatabase refuses one
// that is already set up. The test of addOperator uses the fixture's connection, where the company
// already exists.
class DatabaseSetupTest : public DbTest {};

TEST_P(DatabaseSetupTest, CreatesCompanyLocationAllRightsAndTheAdministrator)
{
    // The false asks for a database without the schema, which createNewDatabase then has to create
    // before it adds the first rows.
    TestDatabase fresh(GetParam(), false);
    db::Connection& c = fresh.cnn();
    QString error;
    ASSERT_TRUE(DatabaseSetup::createNewDatabase(c, info(), &error)) << error;
    EXPECT_TRUE(schema::hasSchema(c));

    auto rs = c.query(QStringLiteral("SELECT PTID, PTNAMA FROM setpt"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("PTID")), QStringLiteral("ABC"));
    EXPECT_EQ(rs->text(QStringLiteral("PTNAMA")), QStringLiteral("PT Abadi Bersama"));

    rs = c.query(QStringLiteral("SELECT PTID, COMID, LOKOTA FROM setLokasi"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("PTID")), QStringLiteral("ABC"));
    EXPECT_EQ(rs->text(QStringLiteral("COMID")), QStringLiteral("JKT"));
    EXPECT_EQ(rs->text(QStringLiteral("LOKOTA")), QStringLiteral("Jakarta"));

    // Every module of the program, with all six rights, for the group.
    for (const char* m : kModules) {
        rs = c.query(QStringLiteral("SELECT tambah, koreksi, hapus, lihat, cetak, post FROM v_setotorisasi "
                                    "WHERE OTORTIPE = 'SUPER' AND OTORID = ?"),
                     {QString::fromLatin1(m)});
        // Exactly one row is required per module: a missing row and a doubled one both fail.
        ASSERT_EQ(rs->RecordCount(), 1) << m;
        // The flags are read by position, in the order of the SELECT list, from tambah at 0 to
        // post at 5.
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(rs->value(f).toInt(), 1) << m << " flag " << f;
    }
    // And every module the database knows of (levels add some): none is left without a full row.
    const QVariant missing = c.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM SetOtor m WHERE NOT EXISTS (SELECT 1 FROM SetOtorisasi r WHERE r.OTORID = m.OTORID "
        "AND r.OTORTIPE = 'SUPER' AND r.tambah = 1 AND r.koreksi = 1 AND r.hapus = 1 AND r.lihat = 1 AND r.cetak = 1 "
        "AND r.post = 1)"));
    EXPECT_EQ(missing.toInt(), 0);
    // A count of 0 missing rows would also come from an empty SetOtor. This lower bound rules that
    // out, and leaves room for modules that the schema levels add.
    EXPECT_GE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM SetOtor")).toInt(), int(std::size(kModules)));

    rs = c.query(QStringLiteral("SELECT PTID, LOID, OPR, OTORTIPE, Kunci, InActive FROM setopr"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("PTID")), QStringLiteral("ABC"));
    EXPECT_EQ(rs->text(QStringLiteral("LOID")), QStringLiteral("JKT"));
    // Entered as "Boss" and stored in capitals.
    EXPECT_EQ(rs->text(QStringLiteral("OPR")), QStringLiteral("BOSS"));
    EXPECT_EQ(rs->text(QStringLiteral("OTORTIPE")), QStringLiteral("SUPER"));
    EXPECT_FALSE(rs->value(QStringLiteral("InActive")).toBool());
    const QString stored = rs->text(QStringLiteral("Kunci"));
    // The prefix names the hash scheme within the stored text, so what is kept is an Argon2id hash
    // and not the password.
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored;
    EXPECT_FALSE(stored.contains(QLatin1String("Rahasia"), Qt::CaseInsensitive));
    EXPECT_FALSE(stored.contains(QLatin1String("RAHASIA")));
    // Case does not count in a password: four spellings of the same characters all match the one
    // hash.
    for (const char* typed : {"Rahasia 9x!", "RAHASIA 9X!", "rahasia 9x!", "rAhAsIa 9X!"})
        EXPECT_TRUE(PasswordHash::verify(stored, QString::fromLatin1(typed))) << typed;
    // Blanks do count. Leaving out the inner one or adding one in front fails, as do a missing
    // last character, an empty entry and the hash's own prefix.
    for (const char* typed : {"Rahasia 9x", "Rahasia9x!", " Rahasia 9x!", "", "$argon2id$"})
        EXPECT_FALSE(PasswordHash::verify(stored, QString::fromLatin1(typed))) << typed;

    // The views the login reads show the administrator.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT OTORTIPE FROM v_operator WHERE PTID = 'ABC' AND LOID = 'JKT' AND OPR = 'boss'")).toString(),
              QStringLiteral("SUPER"));
    // The view calls the location COMID, while the table setopr calls it LOID.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM v_SetOperator WHERE COMID = 'JKT'")).toInt(), 1);
}

TEST_P(DatabaseSetupTest, RefusesAnEmptyPasswordAndASecondSetUp)
{
    TestDatabase fresh(GetParam(), false);
    db::Connection& c = fresh.cnn();
    SetupInfo noPassword = info();
    noPassword.adminPassword.clear();
    QString error;
    EXPECT_FALSE(DatabaseSetup::createNewDatabase(c, noPassword, &error));
    EXPECT_FALSE(error.isEmpty());
    // The password is checked before anything is created, so the refusal leaves the database empty
    // and the same one can be set up properly next.
    EXPECT_FALSE(schema::hasSchema(c));

    ASSERT_TRUE(DatabaseSetup::createNewDatabase(c, info(), &error)) << error;
    SetupInfo again = info();
    again.companyName = QStringLiteral("Changed");
    again.adminPassword = QStringLiteral("other");
    // Emptied so that the text checked below can come from the second attempt alone.
    error.clear();
    EXPECT_FALSE(DatabaseSetup::createNewDatabase(c, again, &error));
    EXPECT_FALSE(error.isEmpty());
    // Nothing of the failed attempt stays.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT PTNAMA FROM setpt WHERE PTID = 'ABC'")).toString(), QStringLiteral("PT Abadi Bersama"));
    // The first password still opens the account, so the refused attempt did not replace the
    // administrator's hash.
    EXPECT_TRUE(PasswordHash::verify(c.scalar(QStringLiteral("SELECT Kunci FROM setopr")).toString(), QStringLiteral("rahasia 9x!")));
    // A depth of 0 means the refused attempt left no transaction open; otherwise later work on
    // this connection would run inside it and could be rolled back with it.
    EXPECT_EQ(c.transactionDepth(), 0);
}

// The set-up takes the administrator's password as the login will take it: blanks kept, at most the login
// box's 20 characters, nothing the box cannot take. A refused password creates nothing.
TEST_P(DatabaseSetupTest, PasswordFollowsTheLoginsRule)
{
    TestDatabase fresh(GetParam(), false);
    db::Connection& c = fresh.cnn();
    const QString tooLong(21, QLatin1Char('x'));
    // The limit counts UTF-16 units, not visible characters: the key emoji takes two, so with 19
    // letters it makes 21 and is refused. The other rows hold a control character and the two
    // halves of an emoji, each without its partner.
    const struct {
        QString password;
        const char* refusal;
    } refused[] = {
        {tooLong, "Password paling banyak 20 karakter...!!!"},
        {QStringLiteral("\U0001F511") + QString(19, QLatin1Char('k')), "Password paling banyak 20 karakter...!!!"},  // 21 units
        {QStringLiteral("tab\there"), "Password berisi karakter yang tidak dapat diketik...!!!"},
        {QStringLiteral("cut") + QChar(0xD83D), "Password berisi karakter yang tidak dapat diketik...!!!"},
        {QString(QChar(0xDD11)) + QStringLiteral("x"), "Password berisi karakter yang tidak dapat diketik...!!!"},
    };
    // All rows share one database, which works because a refusal creates nothing; the schema check
    // at the end of each pass confirms it.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.password.toStdString());
        SetupInfo i = info();
        i.adminPassword = r.password;
        QString error;
        EXPECT_FALSE(DatabaseSetup::createNewDatabase(c, i, &error));
        EXPECT_EQ(error, QString::fromLatin1(r.refusal));
        EXPECT_FALSE(schema::hasSchema(c));
    }
    // Twenty characters with blanks around them, a quote, a backslash and a key emoji: taken as given.
    const QString edge = QStringLiteral(" O'k\\ \u00e4\U0001F511 9x-abcde  ");
    // The longest length allowed: 18 single units and two for the emoji give 20, counting the
    // blank in front and the two at the end.
    ASSERT_EQ(edge.size(), 20);
    SetupInfo i = info();
    i.adminPassword = edge;
    QString error;
    ASSERT_TRUE(DatabaseSetup::createNewDatabase(c, i, &error)) << error;
    const QString stored = c.scalar(QStringLiteral("SELECT Kunci FROM setopr")).toString();
    EXPECT_TRUE(PasswordHash::verify(stored, edge));
    EXPECT_TRUE(PasswordHash::verify(stored, edge.toLower()));
    // Trimming takes off three blanks and leaves 17 units, which is another password.
    EXPECT_FALSE(PasswordHash::verify(stored, edge.trimmed()));
    // An operator added later is held to the same rule.
    EXPECT_FALSE(DatabaseSetup::addOperator(c, QStringLiteral("ABC"), QStringLiteral("JKT"), QStringLiteral("TWO"),
                                            QStringLiteral("SUPER"), tooLong, &error));
    EXPECT_EQ(error, QStringLiteral("Password paling banyak 20 karakter...!!!"));
    // With no matching row scalar() returns an invalid value, so this shows that the refused
    // operator was not stored.
    EXPECT_FALSE(c.scalar(QStringLiteral("SELECT 1 FROM setopr WHERE OPR = 'TWO'")).isValid());
}

TEST_P(DatabaseSetupTest, ASetUpWhoseFirstRowsFailedCanBeRunAgain)
{
    TestDatabase fresh(GetParam(), false);
    db::Connection& c = fresh.cnn();
    QString error;
    ASSERT_TRUE(schema::createDatabase(c, &error)) << error;  // the schema stands, the first rows never came
    // Having the schema is not the same as being set up: isSetUp stays false until the first rows
    // are there.
    EXPECT_FALSE(DatabaseSetup::isSetUp(c));
    // The existing schema is accepted and completed with the rows. The refusal of a second set-up
    // therefore rests on the database being set up, not on the schema being present.
    ASSERT_TRUE(DatabaseSetup::createNewDatabase(c, info(), &error)) << error;
    EXPECT_TRUE(DatabaseSetup::isSetUp(c));
    EXPECT_TRUE(PasswordHash::verify(c.scalar(QStringLiteral("SELECT Kunci FROM setopr")).toString(), QStringLiteral("rahasia 9x!")));
    // The recorded level is the newest one the upgrader knows, so a set-up finished at the second
    // try has no upgrade outstanding.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt(),
              schema::SchemaUpgrader::latestLevel());
}

TEST_P(DatabaseSetupTest, AddOperatorHashesEachPasswordOnItsOwn)
{
    QString error;
    // The blanks around the name are removed before it is stored, which is why the query for
    // 'KASIR1' below finds it.
    ASSERT_TRUE(DatabaseSetup::addOperator(cnn(), QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral(" kasir1 "),
                                           QStringLiteral("ADMIN"), QStringLiteral("abc"), &error)) << error;
    ASSERT_TRUE(DatabaseSetup::addOperator(cnn(), QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("KASIR2"),
                                           QStringLiteral("ADMIN"), QStringLiteral("abc"), &error)) << error;
    const QString h1 = cnn().scalar(QStringLiteral("SELECT Kunci FROM setopr WHERE OPR = 'KASIR1'")).toString();
    const QString h2 = cnn().scalar(QStringLiteral("SELECT Kunci FROM setopr WHERE OPR = 'KASIR2'")).toString();
    // Both operators chose "abc", yet the stored texts differ. A password can therefore not be
    // tested by hashing it again and comparing; verify() has to read the salt from the stored
    // text.
    EXPECT_NE(h1, h2);  // salted
    EXPECT_TRUE(PasswordHash::verify(h1, QStringLiteral("ABC")));
    EXPECT_TRUE(PasswordHash::verify(h2, QStringLiteral("abc")));
    EXPECT_FALSE(PasswordHash::isHash(QStringLiteral("plain")));
    // A stored value that is not a hash matches nothing, not even the same text.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("abc"), QStringLiteral("abc")));  // never a clear-text match
    // The same operator twice is refused.
    EXPECT_FALSE(DatabaseSetup::addOperator(cnn(), QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("kasir1"),
                                            QStringLiteral("ADMIN"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
}

ERP_DB_TEST_SUITE(DatabaseSetupTest);

// The commands the set-up prints when the server refuses it reach the server SERVER names: its socket folder
// when that is not the default one, its port when that is not 5432; the new role may make the database's roles.
TEST(PgRefusalAdvice, NamesTheServersFolderAndPortInEachCommand)
{
    // Each row pairs a server setting and its refusal with the pieces the advice must contain and
    // those it must not.
    struct Case {
        const char* server;
        const char* error;
        std::vector<const char*> said;
        std::vector<const char*> notSaid;
    };
    // The two refusals lead to different commands. A missing role asks for createuser with the
    // name from the error, budi; a missing right asks for createdb with the user and database of
    // the settings, alice and inventory.
    const char* noRole = "FATAL:  role \"budi\" does not exist";
    const char* noCreate = "ERROR:  permission denied to create database";
    // "/tmp/pg-own:5433" is split at the colon into the folder for -h and the port for -p. The
    // default folder, a host name and port 5432 add no option, even when the port is written out.
    // A folder with a blank in its name is put in double quotes, so that the shell passes it on as
    // one argument.
    const Case cases[] = {
        {"/var/run/postgresql", noRole,
         {"su postgres -c 'createuser --createdb --createrole budi'", "sudo -u postgres createuser --createdb --createrole budi"},
         {" -h ", " -p "}},
        {"/var/run/postgresql:5433", noRole, {"createuser -p 5433 --createdb --createrole budi"}, {" -h "}},
        {"/tmp/pg-own:5433", noRole, {"createuser -h /tmp/pg-own -p 5433 --createdb --createrole budi"}, {}},
        {"/srv/pg sockets", noRole, {"createuser -h \"/srv/pg sockets\" --createdb --createrole budi"}, {" -p "}},
        {"db.example:5432", noRole, {"createuser --createdb --createrole budi"}, {" -h ", " -p "}},
        {"db.example:6543", noRole, {"createuser -p 6543 --createdb --createrole budi"}, {" -h "}},
        {"/tmp/pg-own:5433", noCreate, {"createdb -h /tmp/pg-own -p 5433 --owner alice inventory"}, {}},
        {"/var/run/postgresql", noCreate, {"sudo -u postgres createdb --owner alice inventory"}, {" -h ", " -p "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " / " + c.error);
        db::ConnectionSettings s;
        s.server = QLatin1String(c.server);
        s.database = QStringLiteral("inventory");
        // With osAuth off the login goes by userId, which is the name expected after --owner.
        s.osAuth = false;
        s.userId = QStringLiteral("alice");
        const QString advice = DatabaseSetup::pgRefusalAdvice(s, QLatin1String(c.error));
        for (const char* text : c.said)
            EXPECT_TRUE(advice.contains(QLatin1String(text))) << text << "\n" << advice.toStdString();
        // Checking for " -h " and " -p " with blanks on both sides finds the options themselves
        // and not letters within a name.
        for (const char* text : c.notSaid)
            EXPECT_FALSE(advice.contains(QLatin1String(text))) << text << "\n" << advice.toStdString();
    }
}
