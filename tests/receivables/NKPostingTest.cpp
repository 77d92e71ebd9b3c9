// Posting and unposting credit notes over a GL-date and number range, and the receivable report rows of the
// note class.
#include "ARFixture.h"

#include "receivables/clsNK.h"

namespace {

class NKPosting : public ARTest {
protected:
    // Posts (true) or unposts (false) the notes with a GL date in March 2026. A new clsNK for each
    // call carries nothing over from the last one. The default number bounds take in every NK
    // number, as "0" sorts before "N" and "zzz" after it.
    costing::PostResult post(bool xPost, const QString& first = QStringLiteral("0"), const QString& last = QStringLiteral("zzz"))
    {
        clsNK nk;
        nk.Post_Date1 = QDate(2026, 3, 1);
        nk.Post_Date2 = QDate(2026, 3, 31);
        nk.Post_Faktur1 = first;
        nk.Post_Faktur2 = last;
        return nk.Post(xPost);
    }
    // The type goes in front of the number and leads the sort, so an invoice posted by mistake
    // would show up as an extra entry with another prefix.
    QStringList postedNotes()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, Tipe from Inv_AR where Posted=1 order by Tipe, NoFaktur"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(1).toString() + "/" + rs->value(0).toString();
        return out;
    }
    // Debit less credit over the note's journal, 0 when it balances. Without journal rows the sums
    // are null and also read as 0, so the tests check the journal numbers as well.
    double balance(const QString& no)
    {
        return scalar("select sum(GLDEBET) - sum(GLKREDIT) from v_GLJURNAL where GLNOTA=?", {no}).toDouble();
    }
};
ERP_DB_TEST_SUITE(NKPosting);

TEST_P(NKPosting, EachKindPostsABalancedJournalAndAZeroBaseNoteNone)
{
    // One note of each kind with amounts that differ, so that a journal built by the wrong kind's
    // rule gives a wrong sum.
    addInvoice({.no = "NK-1", .dpp = 1000, .ppn = 110, .kind = "1", .tipe = "R"});
    addInvoice({.no = "NK-2", .dpp = 500, .ppn = 55, .kind = "2", .tipe = "R"});
    addInvoice({.no = "NK-3", .dpp = 200, .ppn = 0, .kind = "3", .tipe = "R"});
    addInvoice({.no = "NK-4", .dpp = 0, .ppn = 0, .kind = "2", .tipe = "R"});     // no tax base
    addInvoice({.no = "NK-5", .gl = QDate(2026, 4, 1), .tipe = "R"});            // outside the range
    addInvoice({.no = "NK-6"});                                                   // an invoice
    const costing::PostResult r = post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    // NK-4 is flagged as posted although it gets no journal, so this list is one longer than the
    // journal list below.
    EXPECT_EQ(postedNotes(), (QStringList{"R/NK-1", "R/NK-2", "R/NK-3", "R/NK-4"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"NK-1", "NK-2", "NK-3"}));
    struct Line {
        const char* no;
        const char* account;
        double debit, credit;
    };
    const Line lines[] = {
        {"NK-1", "2-1200", 110, 0}, {"NK-1", "1-1300", 0, 110},                                 // VAT only
        {"NK-2", "4-1000", 500, 0}, {"NK-2", "2-1200", 55, 0}, {"NK-2", "1-1300", 0, 555},      // base and VAT
        {"NK-3", "4-1000", 200, 0}, {"NK-3", "1-1300", 0, 200},
    };
    // Sums per account are compared, not single rows. For NK-2 the base of 500 and the VAT of 55
    // are debited and 1-1300 is credited with 500 + 55 = 555.
    for (const Line& l : lines) {
        SCOPED_TRACE(std::string(l.no) + " " + l.account);
        EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) from v_GLJURNAL where GLNOTA=? and GLNOACC=?", {l.no, l.account}).toDouble(), l.debit);
        EXPECT_DOUBLE_EQ(scalar("select sum(GLKREDIT) from v_GLJURNAL where GLNOTA=? and GLNOACC=?", {l.no, l.account}).toDouble(), l.credit);
    }
    for (const char* no : {"NK-1", "NK-2", "NK-3"})
        EXPECT_DOUBLE_EQ(balance(no), 0) << no;
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_NC'"), 3);
}

TEST_P(NKPosting, UnpostingKeepsNotesAValidationNamesAndFlagsAgreeWithJournals)
{
    for (const char* no : {"NK-1", "NK-2", "NK-3"})
        addInvoice({.no = no, .kind = "2", .tipe = "R"});
    ASSERT_TRUE(post(true).isCompleted());
    addValidation("VP-1", "NK-2", -100, 0, QDate(), "R");  // an unposted validation counts
    const costing::PostResult r = post(false);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    // The note named by a validation is passed over without failing the run: the result is still
    // completed and numbers() holds just the notes that were unposted.
    EXPECT_EQ(r.numbers(), (QStringList{"NK-1", "NK-3"}));
    EXPECT_EQ(postedNotes(), QStringList{"R/NK-2"});
    EXPECT_EQ(journalNumbers(), QStringList{"NK-2"});
    // Posting again journals exactly the unposted ones.
    ASSERT_TRUE(post(true, "NK-1", "NK-1").isCompleted());
    // The range was the single number NK-1, so NK-3 stays unposted although its GL date lies
    // within the month.
    EXPECT_EQ(postedNotes(), (QStringList{"R/NK-1", "R/NK-2"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"NK-1", "NK-2"}));
}

// Repeats the run with statement 1 failing, then statement 2 and so on, until n passes the last
// statement and the run completes. By then each statement has failed once, and after each failure
// the three tables must equal the snapshot.
TEST_P(NKPosting, AFailureAtAnyStatementLeavesTheRangeAsItWas)
{
    for (const bool xPost : {true, false}) {
        SCOPED_TRACE(xPost ? "posting" : "unposting");
        // The posting pass ends with its notes posted and journalled, so the tables are emptied
        // before the same numbers are added for the unposting pass.
        exec("delete from Inv_AR");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
        for (const char* no : {"NK-1", "NK-2", "NK-3"})
            addInvoice({.no = no, .kind = "2", .tipe = "R"});
        if (!xPost) {
            ASSERT_TRUE(post(true).isCompleted());
        }
        const QStringList tables{"Inv_AR", "v_GLNOTA", "v_GLJURNAL"};
        // Taken after the preparing post, so for unposting the state to return to is the posted
        // one with its journals.
        const QStringList before = testsupport::tableContents(cnn(), tables);
        bool done = false;
        for (int n = 1; n < 200 && !done; ++n) {
            cnn().failStatement(n);
            const costing::PostResult r = post(xPost);
            // Switched off at once, so that the reads of the checks below don't meet the injected
            // failure.
            cnn().failStatement(0);
            if (r.isCompleted()) {
                done = true;
                break;
            }
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << "statement " << n;
            // The failure must have been told to the user. Taking the texts also empties the list,
            // so the next round can't pass on an old message.
            EXPECT_FALSE(prompter.takeTexts().isEmpty());
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        }
        EXPECT_TRUE(done);
        // Looks at the run that completed: three journals after posting, none left after
        // unposting.
        EXPECT_EQ(journalNumbers().size(), xPost ? 3 : 0);
    }
}

// One clsNK serves the whole test and its filters are never reset, so each block builds on the
// values set by the blocks before it. Moving a block changes what it tests.
TEST_P(NKPosting, TheReportRowsAreOpenOrSettledInvoicesOfTheRange)
{
    // Invoices dated 5 March (due 4 April), the clock at 10 March on the workstation; the server's own clock
    // counts the age, so the age filter is tested against the server's date.
    addInvoice({.no = "A-1", .posted = true, .sales = "S1"});
    addInvoice({.no = "A-2", .posted = true});
    addInvoice({.no = "A-3", .posted = true, .cust = "C2"});
    addInvoice({.no = "A-4"});                                              // unposted
    addInvoice({.no = "A-5", .posted = true, .cur = "USD"});                // other currency
    addInvoice({.no = "NK-1", .posted = true, .tipe = "R"});                // a credit note
    addValidation("VP-1", "A-2", 1000, 110, QDate(2026, 3, 6));              // settled whole on 6 March
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sari')", {sPTID, sLOID});
    clsNK nk;
    nk.R_Currency = QStringLiteral("IDR");
    nk.R_Customer = QStringLiteral("C1");
    nk.R_Customer2 = QStringLiteral("C9");
    nk.R_Date1 = QDate(2026, 3, 1);
    nk.R_Date2 = QDate(2026, 3, 31);
    struct Case {
        const char* tipe;
        QStringList expected;
    };
    // An empty type lists open and settled invoices alike, "1" the settled one, "2" the open ones.
    for (const Case& k : {Case{"", {"A-1", "A-2", "A-3"}}, Case{"1", {"A-2"}}, Case{"2", {"A-1", "A-3"}}}) {
        SCOPED_TRACE(k.tipe);
        nk.R_Tipe = QString::fromLatin1(k.tipe);
        // For open invoices the period now starts on 31 March, yet A-1 and A-3 of 5 March are
        // still expected: an open invoice is listed though dated before the period. This start
        // date stays in force for the blocks below.
        if (nk.R_Tipe == QLatin1String("2"))
            nk.R_Date1 = QDate(2026, 3, 31);
        nk.OpenReportData();
        EXPECT_EQ(numbers(nk.DataSource(0)), k.expected);
    }
    // The age filter against the server's clock: every open invoice is at least 0 days past its date.
    nk.R_ALL = QStringLiteral("0");
    // Turns on the age window from R_Day1 to R_Day2. The type is still "2", so the settled A-2
    // stays out here too.
    nk.R_Check = QStringLiteral("1");
    nk.R_Day1 = 0;
    nk.R_Day2 = 32000;
    nk.OpenReportData();
    EXPECT_EQ(numbers(nk.DataSource(0)), (QStringList{"A-1", "A-3"}));
    // 31000 days are about 85 years, older than these invoices, so the empty result shows that the
    // lower limit is applied.
    nk.R_Day1 = 31000;
    nk.OpenReportData();
    EXPECT_EQ(numbers(nk.DataSource(0)), QStringList{});
    // Name with address unless asked otherwise; salesman id and name.
    nk.R_ALL = QStringLiteral("1");
    // With R_ALL back at "1" the window of 31000 to 32000 days no longer counts, or A-1 could not
    // appear. The salesman filter drops A-3, which has no S1.
    nk.R_Sales = QStringLiteral("S1");
    nk.OpenReportData();
    db::Recordset* rs = nk.DataSource(0);
    ASSERT_EQ(numbers(rs), QStringList{"A-1"});
    EXPECT_TRUE(rs->valueAt(0, rs->fieldIndex("cust_name")).toString().contains(QStringLiteral("PT Satu")));
    // The line break separates the name from the address below it. With R_Print_Address at "0" the
    // field must be the bare name, hence the exact comparison at the end.
    EXPECT_TRUE(rs->valueAt(0, rs->fieldIndex("cust_name")).toString().contains(QStringLiteral("\r\n")));
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex("Sales")).toString(), QStringLiteral("S1-Sari"));
    nk.R_Print_Address = QStringLiteral("0");
    nk.OpenReportData();
    EXPECT_EQ(nk.DataSource(0)->valueAt(0, nk.DataSource(0)->fieldIndex("cust_name")).toString(), QStringLiteral("PT Satu"));
}

}  // namespace
