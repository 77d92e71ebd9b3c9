// Posting and unposting receivable invoices over a GL-date and number range, and deleting one.
#include "ARFixture.h"

#include "masters/pattern/ApprovalGuard.h"
#include "receivables/ARDelete.h"

namespace {

// Checks that posting, unposting and deleting change the invoices, their journal and the deletion
// log together or not at all. Each test seeds rows through the base fixture, runs a fresh clsAR,
// then reads the tables back with SQL. The location comes from the global sLOID, so a test that
// switches it has to put it back before working on the home location again. The failure tests arm
// cnn().failStatement(n) with a rising n and disarm it with 0 before they compare tables, since
// those reads use the same connection.
class ARPosting : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7-1100");
    }
    // True posts and false unposts. The default bounds are compared as text, so "0" to "zzz" takes
    // in A-1, B-1 and DP-1 alike.
    costing::PostResult post(bool xPost, const QDate& from = QDate(2026, 3, 1), const QDate& to = QDate(2026, 3, 31),
                             const QString& first = QStringLiteral("0"), const QString& last = QStringLiteral("zzz"))
    {
        clsAR ar;
        ar.Post_Date1 = from;
        ar.Post_Date2 = to;
        ar.Post_Faktur1 = first;
        ar.Post_Faktur2 = last;
        return ar.Post(xPost);
    }
    QStringList posted()
    {
        // Entries read location/type/number, as in K/S/A-1. The query does not filter by location,
        // so a row flagged in the wrong location or type shows up in the comparison.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Tipe, LOID from Inv_AR where Posted=1 order by LOID, Tipe, NoFaktur"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(2).toString() + "/" + rs->value(1).toString() + "/" + rs->value(0).toString();
        return out;
    }
    QStringList journalRows()
    {
        return testsupport::tableContents(cnn(), {QStringLiteral("v_GLNOTA"), QStringLiteral("v_GLJURNAL")});
    }
};
ERP_DB_TEST_SUITE(ARPosting);

TEST_P(ARPosting, PostingJournalsAndFlagsExactlyTheUnpostedInvoicesOfTheRange)
{
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-2", .kind = "2"});
    addInvoice({.no = "A-3", .posted = true});
    addInvoice({.no = "A-4", .gl = QDate(2026, 4, 1), .date = QDate(2026, 3, 5)});  // GL date outside
    addInvoice({.no = "B-1"});                                                       // number outside
    addInvoice({.no = "A-1", .tipe = "R"});                                          // a credit note
    // As text, A-1 to A-4 lie between "A" and "A-9" and B-1 does not. A-4 has an invoice date
    // inside March, so only its GL date can keep it out.
    const costing::PostResult r = post(true, QDate(2026, 3, 1), QDate(2026, 3, 31), "A", "A-9");
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"A-1", "A-2"}));
    // A-3 is listed because it was seeded as posted. It has no journal below, which shows the run
    // did not post it again.
    EXPECT_EQ(posted(), (QStringList{"K/S/A-1", "K/S/A-2", "K/S/A-3"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_AR' and GLTGL=?", {QDate(2026, 3, 5)}), 2);
    // The journal balances: the receivable against revenue and VAT.
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) - sum(GLKREDIT) from v_GLJURNAL where GLNOTA='A-2'").toDouble(), 0);
    // The same range again finds nothing to do; the whole month takes B-1 only.
    EXPECT_EQ(post(true, QDate(2026, 3, 1), QDate(2026, 3, 31), "A", "A-9").kind(), costing::PostResult::Kind::NothingToDo);
    EXPECT_EQ(post(true).numbers(), QStringList{"B-1"});
    EXPECT_EQ(journalNumbers(), (QStringList{"A-1", "A-2", "B-1"}));
}

TEST_P(ARPosting, UnpostingPassesOverInvoicesSomethingUses)
{
    addInvoice({.no = "A-1"});                 // a validation line names it
    addInvoice({.no = "A-2"});                 // free
    addInvoice({.no = "DP-1", .kind = "3"});   // another invoice deducts it
    addInvoice({.no = "A-4"});                 // a down-payment allocation names it
    addInvoice({.no = "A-5", .kind = "2"});    // deducts DP-1
    // All five are posted before the rows that use them are added, so those rows can only affect
    // the unposting.
    ASSERT_TRUE(post(true).isCompleted());
    // This row holds back DP-1, the invoice being deducted. A-5, which does the deducting, can
    // still be unposted.
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate, TotalIDR_DPP, TotalIDR_PPN) "
         "values (?, ?, 'A-5', 'S', 'DP-1', 'S', 100, 11, 1, 1, 100, 11)", {sPTID, sLOID});
    exec("insert into inv_DP_Alokasi (PTID, LOID, DPNo, NoFaktur, Tipe, Amount) values (?, ?, 'UM-1', 'A-4', 'S', 50)",
         {sPTID, sLOID});
    addValidation("VP-1", "A-1", 10, 0);  // unposted validation counts too
    // Every invoice gets all three print marks, so a mark found cleared later was cleared by the
    // unposting: three keep them, two lose them.
    exec("update Inv_AR set PrnInv=1, PrnFP=1, PrnKW=1");
    const costing::PostResult r = post(false);
    // Invoices that are passed over do not make the run fail. It completes and returns only the
    // numbers it unposted.
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"A-2", "A-5"}));
    EXPECT_EQ(posted(), (QStringList{"K/S/A-1", "K/S/A-4", "K/S/DP-1"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"A-1", "A-4", "DP-1"}));
    EXPECT_EQ(count("select count(*) from Inv_AR where PrnInv=1 and PrnFP=1 and PrnKW=1"), 3);
    EXPECT_EQ(count("select count(*) from Inv_AR where PrnInv=0 and PrnFP=0 and PrnKW=0 and NoFaktur in ('A-2','A-5')"), 2);
}

TEST_P(ARPosting, AFailureAtAnyStatementLeavesTheRangeAsItWas)
{
    for (const bool xPost : {true, false}) {
        SCOPED_TRACE(xPost ? "posting" : "unposting");
        exec("delete from Inv_AR");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
        for (const char* no : {"A-1", "A-2", "A-3", "A-4", "A-5"})
            addInvoice({.no = no});
        if (!xPost) {
            // Unposting needs a posted range, so this run comes before the snapshot and before any
            // failure is armed.
            ASSERT_TRUE(post(true).isCompleted());
        }
        const QStringList tables{"Inv_AR", "v_GLNOTA", "v_GLJURNAL"};
        const QStringList before = testsupport::tableContents(cnn(), tables);
        bool done = false;
        // Each round fails one statement later. If a run took 20 statements, rounds 1 to 20 would
        // fail and round 21 would complete and end the loop. The cap stops a run that never
        // completes.
        for (int n = 1; n < 400 && !done; ++n) {
            cnn().failStatement(n);
            const costing::PostResult r = post(xPost);
            cnn().failStatement(0);
            if (r.isCompleted()) {
                done = true;
                break;
            }
            // A failed read must be reported as Failed, not as NothingToDo, or an error would look
            // like an empty range.
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << "statement " << n;
            EXPECT_FALSE(prompter.takeTexts().isEmpty()) << "the failure is shown";
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(journalNumbers().size(), xPost ? 5 : 0);
    }
}

TEST_P(ARPosting, EachLocationKeepsItsOwnJournalOfANumber)
{
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-1", .loid = "X"});
    const QString home = sLOID;
    sLOID = QStringLiteral("X");
    ASSERT_TRUE(post(true).isCompleted());
    sLOID = home;
    ASSERT_TRUE(post(true).isCompleted());
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA='A-1'"), 2);
    ASSERT_TRUE(post(false).isCompleted());
    // Equal counts mean that every journal line left belongs to X. The next check is needed
    // because 0 would also equal 0.
    EXPECT_EQ(count("select count(*) from v_GLJURNAL where GLNOTA='A-1' and LOID='X'"), count("select count(*) from v_GLJURNAL"));
    EXPECT_GT(count("select count(*) from v_GLJURNAL"), 0);
    EXPECT_EQ(posted(), QStringList{"X/S/A-1"});
}

// --- deleting ---------------------------------------------------------------------------------------------

TEST_P(ARPosting, DeleteRemovesTheInvoiceAndOnlyItsOwnTaxRecord)
{
    sys().userid = QStringLiteral("HAPUS");
    addInvoice({.no = "A-1", .sales = "S1"});
    addInvoice({.no = "A-1", .tipe = "R"});  // the credit note of the same number stays
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'A-1', 'S', 'SJ-1', 'S')", {sPTID, sLOID});
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'A-1', 'R', 'RJ-1', 'R')", {sPTID, sLOID});
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe) values (?, ?, 'A-1', 'S', 'DP-1', 'S')", {sPTID, sLOID});
    addTaxRecord("SX-1", "A-1");
    addTaxRecord("SX-9", QString());  // another document's header left without lines: not this delete's
    const QStringList kept = testsupport::tableContents(cnn(), {"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP"}, "Tipe='R'");
    const QStringList all{"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP", "Inv_Tax", "Inv_Tax_Detail", "Inv_Penjualan_Log"};
    const QStringList before = testsupport::tableContents(cnn(), all);
    clsAR ar;
    // Only the number is set, and a credit note shares it, so the checks below also prove that the
    // delete picks type S by itself.
    ar.NoFaktur = QStringLiteral("A-1");
    for (int n = 1;; ++n) {
        // The delete must succeed within 29 attempts, otherwise the test stops here instead of
        // looping forever.
        ASSERT_LT(n, 30);
        cnn().failStatement(n);
        const bool ok = ar.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
        // The snapshot includes the log table, so a failed delete may not leave a log row behind
        // either.
        ASSERT_EQ(testsupport::tableContents(cnn(), all), before) << "statement " << n;
    }
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='S'"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where Tipe='S'") + count("select count(*) from Inv_AR_DP where Tipe='S'"), 0);
    EXPECT_EQ(testsupport::tableContents(cnn(), {"Inv_AR", "Inv_AR_Detail", "Inv_AR_DP"}, "Tipe='R'"), kept);
    // Counts cannot be negative, so a sum of 0 proves that both are 0.
    EXPECT_EQ(count("select count(*) from Inv_Tax where Autono='SX-1'") + count("select count(*) from Inv_Tax_Detail"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Autono='SX-9'"), 1);
    auto log = cnn().query("select NoFaktur, Tipe, Cust_Id, Sales_Id, JlhFaktur, PPN, Operator, Keterangan, AuditUser, AuditDate "
                           "from Inv_Penjualan_Log");
    // One row after several failed attempts: only the successful delete is logged.
    ASSERT_EQ(log->RecordCount(), 1);
    // Operator is SAVER while AuditUser is the user set at the start, so the log keeps the two
    // apart.
    EXPECT_EQ(log->text("NoFaktur") + "|" + log->text("Tipe") + "|" + log->text("Cust_Id") + "|" + log->text("Sales_Id") + "|"
                  + log->text("Operator") + "|" + log->text("Keterangan") + "|" + log->text("AuditUser"),
              QStringLiteral("A-1|S|C1|S1|SAVER|DELETE AR|HAPUS"));
    EXPECT_DOUBLE_EQ(log->number("JlhFaktur"), 1000);
    EXPECT_FALSE(log->isNull("AuditDate"));
}

TEST_P(ARPosting, APostedInvoiceIsNotDeletedBehindTheListsBack)
{
    addInvoice({.no = "A-1", .posted = true});
    clsAR ar;
    ar.NoFaktur = QStringLiteral("A-1");
    EXPECT_FALSE(ar.DeleteData());
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Invoice A-1"))});
    EXPECT_EQ(count("select count(*) from Inv_AR"), 1);
    // A refused delete must not be logged as if it had happened.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Log"), 0);
}

}  // namespace
