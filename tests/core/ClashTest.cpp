// How a failed write of a document is told to the operator: a clash with another workstation or a lost
// connection in the system's words, any other failure of the database worded with a log reference (a read
// outside a transaction as a read that changed nothing). The failures are the database's own, made by
// the connection's failure hook, on either backend.
#include "WordedFailure.h"
#include "DbTest.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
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
        QString told;                // empty: the failure worded, with a reference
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
        const auto expect = [&](const QString& shown, const char* how) {
            if (c.told == lost) {
                // with the reference under which the database's text was logged
                EXPECT_TRUE(shown.startsWith(lost) && testsupport::isWordedFailure(shown)) << how << ": " << shown;
                return;
            }
            if (!c.told.isEmpty()) {
                EXPECT_EQ(shown, c.told) << how;
                return;
            }
            EXPECT_TRUE(shown.startsWith(failure::readFailedText(QStringLiteral("Proses ") + document) + QStringLiteral(" (rujukan log: E")))
                << how << ": " << shown;
            EXPECT_FALSE(shown.contains(raw)) << how << ": " << shown;
        };
        expect(clash::operatorText(document, raw, cnn().errors()), "the errors given");
        expect(clash::operatorText(document, raw), "read from oCnn");
        expect(clash::operatorText(document, raw, db::Connection::isClash(cnn().errors())), "the clash given");
    }
    // A message of the program's own is no failure of the database: it stays as it is.
    EXPECT_EQ(clash::operatorText(document, QStringLiteral("Gudang harus diisi...!!!")), QStringLiteral("Gudang harus diisi...!!!"));
    // A clash the caller knows of is told as one whatever the connection holds.
    EXPECT_EQ(clash::operatorText(document, QStringLiteral("raw"), true), clash::text(document));
}
