// The roles of a shared database as the set-up reads them: a catalogue that cannot be read is a failure the
// set-up reports, never a database without roles (which would leave the runtime role without its rights and
// write a posting key into the settings file).
#include "DbTest.h"

#include "core/DatabaseRoles.h"
#include "core/PostingCode.h"
#include "platform/db/Connection.h"

#include <QSet>

#include "QStringPrinters.h"

namespace {

class DatabaseRoles : public testsupport::DbTest {};

TEST_P(DatabaseRoles, AFailedReadOfTheCatalogueIsAFailureNotNoRoles)
{
    dbroles::Names names{QStringLiteral("stale"), QStringLiteral("stale")};
    QString why;
    // The fixture's tables belong to the test's login: no roles, and that is an answer.
    ASSERT_TRUE(dbroles::namesOf(cnn(), &names, &why)) << why;
    EXPECT_TRUE(names.isEmpty());
    ASSERT_TRUE(dbroles::grantAll(cnn(), &why)) << why;

    if (GetParam() != db::Backend::PostgreSQL)
        return;  // SQLite has no roles and reads nothing
    cnn().failStatement(1);
    why.clear();
    EXPECT_FALSE(dbroles::namesOf(cnn(), &names, &why));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(why.startsWith(QStringLiteral("The owner of the database's tables cannot be read"))) << why;

    cnn().failStatement(1);
    why.clear();
    EXPECT_FALSE(dbroles::grantAll(cnn(), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(PostingKey, EveryNewKeyIsThirtyTwoRandomBytes)
{
    QSet<QString> keys;
    for (int i = 0; i < 50; ++i) {
        const QString key = PostingCode::newKey();
        EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 50);
}

}  // namespace

ERP_DB_TEST_SUITE(DatabaseRoles);
