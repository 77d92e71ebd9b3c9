// The two deletes of the documents pattern (deleteUnposted: the older one-amount notes and the validations;
// deleteHeld: the ordering documents) when a statement meets another workstation: the operator reads the
// system's words, never the database's text, and nothing is gone.
#include "BackendDatabase.h"
#include "DbTest.h"
#include "TableContents.h"
#include "core/Clash.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentData.h"

#include "QStringPrinters.h"

#include <functional>

namespace {

// Opens the protected delete helpers and the Statement type to the tests through using
// declarations; the test calls them on the class, so no Deleting object is needed.
class Deleting : public DocumentData {
public:
    Deleting() : DocumentData(1) {}
    using DocumentData::deleteHeld;
    using DocumentData::deleteUnposted;
    using DocumentData::Statement;

protected:
    // The condition 1=0 matches no row, so a header set opened through this query would be empty;
    // the deletes under test bring their own SQL.
    Sql selectSql() const override { return Sql(" select * from Inv_Validasi_Piutang where 1=0"); }
};

class DeleteClash : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // VP-1 is the document the test deletes. VP-2 is a neighbour whose rows are in the
        // snapshot too, so a failed delete that touched it would show.
        for (const char* no : {"VP-1", "VP-2"}) {
            ASSERT_TRUE(cnn().execute("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Rate, "
                                      "Keterangan, Posted) values (?, ?, ?, '2026-03-05', 'C1', 'IDR', 1, 'lunas', 0)",
                                      {sPTID, sLOID, QString::fromLatin1(no)}))
                << cnn().errorText().toStdString();
            ASSERT_TRUE(cnn().execute("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) "
                                      "values (?, ?, ?, 'S', 'INV-1', 100, 10)",
                                      {sPTID, sLOID, QString::fromLatin1(no)}))
                << cnn().errorText().toStdString();
        }
    }
    // Header and detail rows go into one list, so a single comparison notices a loss in either
    // table.
    QStringList rows()
    {
        return testsupport::tableContents(cnn(), {QStringLiteral("Inv_Validasi_Piutang"), QStringLiteral("Inv_Validasi_Piutang_Detail")});
    }
};
ERP_DB_TEST_SUITE(DeleteClash);

TEST_P(DeleteClash, ADeadlockAtAnyStatementIsToldInTheSystemsWordsAndDeletesNothing)
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and PayNo=?");
    const QVariantList key{sPTID, sLOID, QStringLiteral("VP-1")};
    // Detail rows go before their header. The three placeholders in each statement match the three
    // values of the key, and the statement's own list stays empty.
    const QList<Deleting::Statement> deletes{{QStringLiteral("delete from Inv_Validasi_Piutang_Detail") + where, {}},
                                                 {QStringLiteral("delete from Inv_Validasi_Piutang") + where, {}}};
    const QString document = QStringLiteral("Validasi Piutang VP-1");
    struct Case {
        const char* name;
        std::function<bool()> remove;
    };
    const Case cases[] = {
        {"deleteUnposted",
         [&] {
             return Deleting::deleteUnposted(document, QStringLiteral("select Posted from Inv_Validasi_Piutang") + where, key, deletes);
         }},
        {"deleteHeld",
         [&] {
             // Here the condition Posted=0 is part of the query, so a posted document yields no
             // row; deleteUnposted above selects the Posted value itself instead.
             return Deleting::deleteHeld(document,
                                         QStringLiteral("select PayNo from Inv_Validasi_Piutang") + where + QStringLiteral(" and Posted=0"),
                                         key, deletes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = rows();
        // Each pass makes a later statement fail, until the fault lies beyond the last one and the
        // delete succeeds. With three statements in reach, passes 1 to 3 fail and pass 4 deletes,
        // leaving n at 4.
        int n = 1;
        for (; n < 10; ++n) {
            cnn().failStatement(n, db::Connection::Fault::Deadlock);
            const bool deleted = c.remove();
            // Disarmed before anything else uses the connection, or a fault not yet reached could
            // hit the queries of rows().
            cnn().failStatement(0);
            if (deleted)
                break;
            EXPECT_EQ(prompter.takeTexts(), QStringList{clash::text(document)}) << "statement " << n;
            // An assertion that stops the test, because later passes need VP-1 still in place.
            ASSERT_EQ(rows(), before) << "statement " << n;
            // The error globals outlive the call, so they are cleared before the next pass.
            nErrNo = 0;
            sErrMsg.clear();
        }
        EXPECT_GT(n, 3) << "the delete ran too few statements";
        // Also catches a delete that never succeeds: n would then end at 10 and pass the check
        // above, but VP-1 would still be here.
        EXPECT_EQ(testsupport::tableContents(cnn(), {QStringLiteral("Inv_Validasi_Piutang")}, QStringLiteral("PayNo='VP-1'")), QStringList());
        EXPECT_EQ(testsupport::tableContents(cnn(), {QStringLiteral("Inv_Validasi_Piutang_Detail")}, QStringLiteral("PayNo='VP-1'")),
                  QStringList());
        // Put it back for the next case.
        ASSERT_TRUE(cnn().execute("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Rate, "
                                  "Keterangan, Posted) values (?, ?, 'VP-1', '2026-03-05', 'C1', 'IDR', 1, 'lunas', 0)",
                                  {sPTID, sLOID}));
        ASSERT_TRUE(cnn().execute("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) "
                                  "values (?, ?, 'VP-1', 'S', 'INV-1', 100, 10)",
                                  {sPTID, sLOID}));
    }
}

}  // namespace
