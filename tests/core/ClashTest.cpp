// How a failed write of a document is told to the operator: a clash with another workstation or a lost
// connection in the system's words, any other failure as it came. The failures are the database's own, made by
// the connection's failure hook, on either backend.
#include "DbTest.h"

#include "core/Clash.h"
#include "core/Globals.h"

#include "QStringPrinters.h"

#include <functional>

using testsupport::DbTest;

class Clash : public DbTest {};
ERP_DB_TEST_SUITE(Clash);

TEST_P(Clash, AClashOrALostConnectionIsToldInTheSystemsWordsAnythingElseAsItCame)
{
    using Fault = db::Connection::Fault;
    const QString document = QStringLiteral("Dokumen X-1");
    const QString lost = QStringLiteral("Koneksi ke database terputus, tidak ada yang disimpan, silakan ulangi...!!!");
    ASSERT_EQ(clash::lostConnectionText(), lost);
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')")));
    const auto failed = [&](Fault fault) {
        return [&, fault] {
            cnn().failStatement(1, fault);
            cnn().execute(QStringLiteral("SELECT 1"));
        };
    };
    const struct Case {
        const char* name;
        std::function<void()> fail;  // leaves the failure in the connection's errors
        QString told;                // empty: the database's text as it came
    } cases[] = {
        {"a key taken meanwhile",
         [&] { cnn().execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Again')")); },
         clash::text(document)},
        {"a deadlock", failed(Fault::Deadlock), clash::text(document)},
        {"a session the server ended", failed(Fault::ConnectionLost), lost},
        {"a closed connection",
         [&] {
             cnn().database().close();
             cnn().execute(QStringLiteral("SELECT 1"));
         },
         lost},
        {"any other failure", failed(Fault::Error), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cnn().reconnectIfLost()) << cnn().errorText().toStdString();
        c.fail();
        const QString raw = cnn().errorText();
        ASSERT_FALSE(raw.isEmpty());
        const QString told = c.told.isEmpty() ? raw : c.told;
        EXPECT_EQ(clash::operatorText(document, raw, cnn().errors()), told);
        EXPECT_EQ(clash::operatorText(document, raw), told) << "read from oCnn";
        EXPECT_EQ(clash::operatorText(document, raw, db::Connection::isClash(cnn().errors())), told) << "the clash given";
    }
    // A clash the caller knows of is told as one whatever the connection holds.
    EXPECT_EQ(clash::operatorText(document, QStringLiteral("raw"), true), clash::text(document));
}
