// Posting and unposting supplier invoices over a GL-date and number range: what is journalled and flagged,
// the validation guard, atomicity, and that the posted journals are what a regeneration writes and what the
// payable journal check accepts.
#include "APFixture.h"

#include "TableContents.h"
#include "core/clsSystem.h"
#include "ledger/JournalCheck.h"
#include "ledger/JournalRegeneration.h"
#include "masters/partners/BalanceBuilder.h"
#include "payables/APMath.h"
#include "payables/APSave.h"

#include <QRandomGenerator>

namespace {

// Builds supplier invoices in a test database, runs clsAP::Post over them and reads back the
// Posted flags and the journals. The post helper fixes the dates to March 2026, while the other
// helpers turn tables, balance and journal check into plain strings, so a state taken before a run
// can be compared with one taken after it. The large random test chains the steps: down payments
// are saved and posted first, invoices deducting them follow, then come regeneration and
// unposting. The last test runs no posting; it compares the rows chosen by the run's selection
// with a plain read of the same table and, on SQLite, looks at the query plan.
class APPosting : public APTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the three link accounts are then laid over what it
        // leaves. DPBELI gets 1-1600, the same account the random test gives its down-payment
        // invoices as their cost account.
        APTest::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPBELI"))] = QStringLiteral("1-1600");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7-1100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("BIAYALAIN"))] = QStringLiteral("7-1200");
    }
    costing::PostResult post(bool xPost, const QString& first = QStringLiteral("0"), const QString& last = QStringLiteral("zzz"))
    {
        // A new clsAP for each call, so no selection is carried from one run to the next. The
        // default bounds "0" and "zzz" take in all the numbers used in these tests, which leaves
        // the month as the only limit.
        clsAP ap;
        ap.Post_Date1 = QDate(2026, 3, 1);
        ap.Post_Date2 = QDate(2026, 3, 31);
        ap.Post_Faktur1 = first;
        ap.Post_Faktur2 = last;
        return ap.Post(xPost);
    }
    QStringList posted() { return column("select NoFaktur from Inv_AP where Posted=1 order by NoFaktur"); }
    QStringList column(const QString& sql)
    {
        QStringList out;
        auto rs = cnn().query(sql);
        // A recordset that is not open ends the loop at once, so the result is then an empty list.
        // Only the first column is read, which is why callers join several columns in the SQL.
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
    // The journals as their reader sees them: headers and lines, without the write time and order.
    QStringList journals()
    {
        QStringList out = column("select GLNOTA || '|' || GLTGL || '|' || GLTRANS || '|' || GLKET from v_GLNOTA order by GLNOTA");
        // Read without an order by, so the lines are sorted after formatting. Amounts become text
        // with two decimals, which makes two journals equal when they agree to the cent. Repeated
        // lines are kept, so a line written twice shows up as a difference.
        auto rs = cnn().query(QStringLiteral("select GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET from v_GLJURNAL"));
        QStringList lines;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(rs->value(0).toString(), rs->value(1).toString())
                         .arg(rs->value(2).toDouble(), 0, 'f', 2)
                         .arg(rs->value(3).toDouble(), 0, 'f', 2)
                         .arg(rs->value(4).toString());
        lines.sort();
        return out + lines;
    }
    // The supplier balance summary of March for V1: code, currency and what arose.
    QString balance()
    {
        BalanceFilters f;
        f.from = QDate(2026, 3, 1);
        f.to = QDate(2026, 3, 31);
        f.printAddress = QStringLiteral("0");
        QString temp;
        db::Recordset rs;
        // build fills both the name in temp and the recordset. The name is handed to remove before
        // the rows are read, so the loop below depends on the recordset holding its rows by
        // itself.
        EXPECT_TRUE(BalanceBuilder::build(BalanceSide::payables(), BalanceBuilder::Form::Summary, f, temp, rs));
        BalanceBuilder::remove(temp);
        QString out;
        for (rs.MoveFirst(); rs.isOpen() && !rs.Eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("vendor_id")) == QLatin1String("V1"))
                out = QStringLiteral("V1|%1|%2")
                          .arg(rs.text(QStringLiteral("Currency_Id")))
                          .arg(rs.number(QStringLiteral("hutang")), 0, 'f', 2);
        return out;
    }
    QStringList checkFindings()
    {
        QStringList findings;
        ledger::JournalCheckSink sink;
        sink.addLine = [&](const QString& l) {
            // Only lines that begin with "Error" count as findings; other output of the check is
            // dropped. The run must also report ok, so an empty list cannot come from a check that
            // failed to run.
            if (l.startsWith(QLatin1String("Error")))
                findings << l;
        };
        EXPECT_TRUE(ledger::runJournalCheck(true, 3, 2026, sink).ok);
        return findings;
    }
};
ERP_DB_TEST_SUITE(APPosting);

TEST_P(APPosting, PostingJournalsAndFlagsExactlyTheUnpostedInvoicesOfTheRange)
{
    // One row for each reason to be taken or passed over. Numbers compare as text, so "A" to "A-9"
    // holds A-1 to A-4 and leaves out B-1; of those four, A-3 is posted already and A-4 is dated
    // one day after the month.
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-2", .kind = "3"});
    addInvoice({.no = "A-3", .posted = true});
    addInvoice({.no = "A-4", .gl = QDate(2026, 4, 1)});  // GL date outside
    addInvoice({.no = "B-1"});                            // number outside
    addInvoice({.no = "N-1", .tipe = "R"});               // a debit note
    const costing::PostResult r = post(true, "A", "A-9");
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(posted(), (QStringList{"A-1", "A-2", "A-3"}));
    // A-3 carries the flag but has no journal, because the fixture inserted it as posted. Its
    // absence here shows that the run did not journal it a second time.
    EXPECT_EQ(journalNumbers(), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_AP'"), 2);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) - sum(GLKREDIT) from v_GLJURNAL").toDouble(), 0);
    // The same range again: nothing unposted is left, which is reported as its own kind of result,
    // and the journals are not doubled.
    EXPECT_EQ(post(true, "A", "A-9").kind(), costing::PostResult::Kind::NothingToDo);
    EXPECT_EQ(journalNumbers(), (QStringList{"A-1", "A-2"}));
}

TEST_P(APPosting, UnpostingPassesOverInvoicesAValidationNames)
{
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-2"});
    addInvoice({.no = "A-3"});
    ASSERT_TRUE(post(true).isCompleted());
    // A-2 stands between two free invoices, so the result shows that the run skips it and goes on
    // to A-3. Being held back is no failure: the run still completes, and A-2 keeps both its flag
    // and its journal.
    addValidation("VH-1", "A-2", 10, 0);  // an unapproved validation counts too
    const costing::PostResult r = post(false);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"A-1", "A-3"}));
    EXPECT_EQ(posted(), QStringList{"A-2"});
    EXPECT_EQ(journalNumbers(), QStringList{"A-2"});
}

TEST_P(APPosting, AJournalThatCannotBeWrittenLeavesTheWholeRangeUnposted)
{
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-2"});
    // Placed third on purpose: A-1 and A-2 come before it in number order, so work already done
    // for them has to be undone as well. The comparison covers flags, headers and lines together.
    addInvoice({.no = "A-3", .kind = "9"});  // a kind the journal refuses
    addInvoice({.no = "A-4"});
    const QStringList before = tableContents({QStringLiteral("Inv_AP"), QStringLiteral("v_GLNOTA"), QStringLiteral("v_GLJURNAL")});
    const costing::PostResult r = post(true);
    EXPECT_FALSE(r.isCompleted());
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Jenis faktur '9' tidak dikenal (A-3)"});
    EXPECT_EQ(tableContents({QStringLiteral("Inv_AP"), QStringLiteral("v_GLNOTA"), QStringLiteral("v_GLJURNAL")}), before);
}

// Random invoices of every kind saved as the window saves them, posted, then unposted: the journals equal a
// regeneration's, the journal check finds nothing, and the supplier's balance follows the postings.
TEST_P(APPosting, PostedJournalsEqualARegenerationAndPassTheJournalCheck)
{
    // The fixed seed gives the same invoices on every run and backend. The draws form one
    // sequence, so adding or removing one changes each value drawn after it.
    QRandomGenerator rnd(4242);
    // Draws whole cents and divides by 100, so amounts have at most two decimals. The upper bound
    // is exclusive: money(0, 3) gives 0.00 to 2.99.
    const auto money = [&](int lo, int hi) { return double(rnd.bounded(lo * 100, hi * 100)) / 100; };
    // Down payments first, posted, for the later invoices to deduct.
    QStringList dps;
    for (int i = 0; i < 3; ++i) {
        payables::PayableDraft d;
        d.number = QStringLiteral("D-%1").arg(i);
        d.supplierId = QStringLiteral("V1");
        d.currency = QStringLiteral("USD");
        d.date = d.glDate = d.dueDate = QDate(2026, 3, 1 + i);
        d.rate = money(14000, 16000);
        d.taxRate = d.rate;
        d.amount = money(500, 2000);
        d.vatPercent = 11;
        // VAT is rounded first and the home-currency VAT is worked out from the rounded figure,
        // the same order as for the later invoices.
        d.vat = clsSystem::XRound(d.amount * 0.11, 2);
        d.totalDppIdr = clsSystem::XRound(d.amount * d.taxRate, 2);
        d.totalPpnIdr = clsSystem::XRound(d.vat * d.taxRate, 2);
        d.downPaymentInvoice = true;
        d.accCost = QStringLiteral("1-1600");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        dps << d.number;
    }
    // Posted ahead of the invoices and in a run of their own, so the later run over the whole
    // month finds only the other twelve.
    ASSERT_TRUE(post(true, "D", "D-9").isCompleted());
    // Counts on across all invoices, so each receipt number is used once. A receipt billed twice
    // would be refused by the save.
    int grn = 0;
    for (int i = 0; i < 12; ++i) {
        payables::PayableDraft d;
        d.number = QStringLiteral("P-%1").arg(i, 2, 10, QLatin1Char('0'));
        d.supplierId = QStringLiteral("V1");
        d.currency = QStringLiteral("USD");
        // Days 5 to 16 of March: after the down payments of days 1 to 3 and inside the month that
        // is posted, checked and regenerated.
        d.date = d.glDate = d.dueDate = QDate(2026, 3, 5 + i);
        d.rate = money(14000, 16000);
        d.taxRate = money(14000, 16000);
        d.accCost = QStringLiteral("5-1000");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        d.freeVat = rnd.bounded(4) == 0;
        QList<payables::ReceiptLine> r;
        QList<payables::DownPaymentLine> dl;
        // Eight of the twelve invoices get one to three receipts. Those with i = 2, 5, 8 and 11
        // have none and are saved as cost invoices.
        if (i % 3 != 2) {  // over receipts
            for (int n = 0, lines = 1 + int(rnd.bounded(3)); n < lines; ++n) {
                const QString no = QStringLiteral("G-%1").arg(++grn);
                const double amount = money(100, 3000), rate = money(14000, 16000);
                addReceipt(no, QDate(2026, 3, 1), true, amount, rate, "V1", "USD");
                // Each receipt is kept twice with the same figures: in the draft that is saved,
                // and in the form that fromLines and homeSplit take.
                d.receipts << payables::PayableDraft::Receipt{no, amount, clsSystem::XRound(amount * 0.11, 2), rate};
                r << payables::ReceiptLine{amount, clsSystem::XRound(amount * 0.11, 2), rate};
            }
        }
        if (rnd.bounded(2) == 0) {
            const QString dp = dps.at(int(rnd.bounded(dps.size())));
            auto rs = cnn().query(QStringLiteral("select Rate from Inv_AP where NoFaktur=?"), {dp});
            const double dpRate = rs->number(QStringLiteral("Rate"));
            // At most 49.99 of base and 4.99 of VAT, against a down payment of at least 500.00.
            // The rate is the one stored with the down payment, not the invoice's own.
            d.deductions << payables::PayableDraft::Deduction{dp, money(1, 50), money(0, 5), dpRate, dpRate};
            dl << payables::DownPaymentLine{d.deductions.last().dpp, d.deductions.last().ppn, dpRate, dpRate};
        }
        const payables::LineAmounts a = payables::fromLines(r, dl, 11, 11, 0, d.taxRate);
        // Without receipts the lines would give zero or less, so an amount is drawn instead. With
        // receipts it lies up to 2.99 below the lines, which leaves an adjustment to journal. It
        // stays positive: 100.00 less 49.99 less 2.99 is still 47.02.
        d.amount = r.isEmpty() ? money(100, 3000) : a.amount - money(0, 3);
        d.vatPercent = 11;
        d.vat = clsSystem::XRound(d.amount * 0.11, 2);
        d.totalDppIdr = clsSystem::XRound(d.amount * d.taxRate, 2);
        d.totalPpnIdr = clsSystem::XRound(d.vat * d.taxRate, 2);
        const payables::HomeSplit s = payables::homeSplit(r, dl);
        d.grnDppIdr = s.grnDppIdr;
        d.dpApIdr = s.dpApIdr;
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << d.number.toStdString() << " " << sErrMsg.toStdString();
    }
    const costing::PostResult r = post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers().size(), 12);
    // Taken before the regeneration, which is compared with it below. The name hides the fixture's
    // posted(), hence the this-> further down.
    const QStringList posted = journals();
    EXPECT_TRUE(checkFindings().isEmpty()) << checkFindings().join(QLatin1Char('\n')).toStdString();
    // The supplier's balance over the month: what arose is exactly the posted invoices (a receipt's value
    // reached the payable account with the receipt's own journal, so the journals are no measure of it here).
    EXPECT_EQ(balance(), QStringLiteral("V1|USD|%1").arg(scalar("select sum(JlhFaktur + case when FreePPN = 1 then 0 else PPN end)"
                                                                " from Inv_AP where Posted=1 and Tipe='B'").toDouble(), 0, 'f', 2));

    int kind = 0;
    // regenerate takes a position in the list of kinds, so the position is looked up by its option
    // key. The key has to be in the list, since the loop has no other end.
    while (ledger::regenerationKinds().at(kind).option != QLatin1String("optHutang"))
        ++kind;
    const ledger::RegenerationResult regen = ledger::regenerate(kind, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(regen.ok) << regen.message.toStdString();
    // The three down payments and the twelve invoices: the regeneration covers posted documents of
    // the month, whichever run posted them.
    EXPECT_EQ(regen.documents, 15);
    EXPECT_EQ(journals(), posted);

    // Unposting the month leaves posted, with its journal, each down-payment invoice an invoice deducts: the
    // invoice names it still.
    QStringList deducted;
    // Inv_AP_DP is read before the unposting. dps is in number order, as is the query behind
    // posted(), so the lists can be compared directly.
    for (const QString& dp : dps)
        if (count("select count(*) from Inv_AP_DP where DPNO=?", {dp}) > 0)
            deducted << dp;
    // Guards the checks that follow: with no deduction drawn, they would only compare empty lists.
    ASSERT_FALSE(deducted.isEmpty());
    ASSERT_TRUE(post(false).isCompleted());
    EXPECT_EQ(journalNumbers(), deducted);
    EXPECT_EQ(this->posted(), deducted);
    EXPECT_TRUE(checkFindings().isEmpty());
    // The expected figure is summed afresh over what is still posted, so it now covers the
    // deducted down payments alone.
    EXPECT_EQ(balance(), QStringLiteral("V1|USD|%1").arg(scalar("select sum(JlhFaktur + case when FreePPN = 1 then 0 else PPN end)"
                                                                " from Inv_AP where Posted=1 and Tipe='B'").toDouble(), 0, 'f', 2));
}

// The run's selection reads the narrower of its two ranges through its own index on SQLite: a prefix of numbers
// over the year is narrow by number, every number over a few days narrow by date. Whichever is walked, the rows
// are those of the range in the order of their numbers, for each table and kind a run selects from; the numbers
// compare without regard to case on both backends.
TEST_P(APPosting, TheRunReadsTheNarrowerRangeAndSelectsTheSameRowsEitherWay)
{
    // The using declarations make the two inherited names public here, so the test can build a
    // range and ask for the statement without running a posting.
    struct Run : clsAP {
        using PayableDocument::RunRange;
        using PayableDocument::runSelection;
    };
    for (int i = 0; i < 40; ++i) {
        // Forty documents nine days apart, from 1 January to 18 December. Every third is posted,
        // so both directions find rows.
        const QDate d = QDate(2026, 1, 1).addDays(i * 9);
        const QString no = QStringLiteral("AP-%1").arg(i, 3, 10, QLatin1Char('0'));
        addInvoice({.no = no, .gl = d, .posted = i % 3 == 0});
        addReceipt(no, d, i % 3 == 0, 100);
    }
    // Prefixes in mixed case, dated 4 January, 31 May, 28 October and 6 March. A comparison that
    // minded case would lose "up-2" and "Up-4" from the range "UP" to "UPz".
    const std::tuple<const char*, int, bool> prefixed[]{{"UP-1", 3, false}, {"up-2", 150, true}, {"UP-3", 300, false}, {"Up-4", 64, true}};
    for (const auto& [no, day, posted] : prefixed) {
        const QDate d = QDate(2026, 1, 1).addDays(day);
        addInvoice({.no = no, .gl = d, .posted = posted});
        addReceipt(QString::fromLatin1(no), d, posted, 100);
    }
    // Dated inside the fortnight and numbered inside the prefix range, so only the kind keeps this
    // row and the receipt after it out of the result.
    addInvoice({.no = "UP-5", .gl = QDate(2026, 3, 5), .tipe = "R"});  // a debit note: another kind
    addReceipt(QStringLiteral("UP-6"), QDate(2026, 3, 5), false, 100, 1, QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("R"));
    const bool sqlite = cnn().backend() == db::Backend::SQLite;

    struct Case {
        const char* what;
        const char* first;
        const char* last;
        QDate from, to;
        bool byDate;  // the date's index walked on SQLite
    };
    // The fortnight, for example, holds AP-007 of 5 March, AP-008 of 14 March and Up-4 of 6 March.
    // The first two are unposted and come up when posting; Up-4 is posted and comes up when
    // unposting. The last case is empty because AP-010 to AP-012 are all dated in April.
    const Case cases[]{
        {"a prefix over the year", "UP", "UPz", QDate(2026, 1, 1), QDate(2026, 12, 31), false},
        {"every number over a fortnight", "0", "zzz", QDate(2026, 3, 1), QDate(2026, 3, 15), true},
        {"every number over the year", "0", "zzz", QDate(2026, 1, 1), QDate(2026, 12, 31), false},
        {"one number", "ap-009", "AP-009", QDate(2026, 1, 1), QDate(2026, 12, 31), false},
        {"a range holding nothing", "AP-010", "AP-012", QDate(2026, 6, 1), QDate(2026, 6, 2), true},
    };
    const Run::RunRange ranges[]{{"Inv_AP", "B", "GLDate", "", ""}, {"Inv_Pembelian", "B", "TglFaktur", "", ""}};
    for (const Run::RunRange& range : ranges)
        for (const Case& c : cases)
            for (int mode = 0; mode < 3; ++mode) {
                // Mode 0 selects for posting, mode 1 for unposting, and mode 2 for unposting with
                // the held documents included. No document here is held by anything, so modes 1
                // and 2 must give the same rows.
                const bool xPost = mode == 0, heldToo = mode == 2;
                SCOPED_TRACE(QStringLiteral("%1, %2, mode %3").arg(QString::fromLatin1(range.table), QString::fromLatin1(c.what)).arg(mode).toStdString());
                Run run;
                run.Post_Faktur1 = QString::fromLatin1(c.first);
                run.Post_Faktur2 = QString::fromLatin1(c.last);
                run.Post_Date1 = c.from;
                run.Post_Date2 = c.to;
                const MasterData::Sql sel = run.runSelection(xPost, range, heldToo);
                QStringList got;
                auto rs = cnn().query(sel.text, sel.params);
                ASSERT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                    got << rs->value(0).toString() + QLatin1Char('|') + db::dateOf(rs->value(1)).toString(Qt::ISODate);
                // The same range read plainly, in the program's order by number (folded, as the numbers compare).
                QStringList expected;
                const QString table = QString::fromLatin1(range.table), date = QString::fromLatin1(range.dateColumn);
                auto all = cnn().query(QStringLiteral("select NoFaktur, %1, Posted from %2 where PTID=? and LOID=? and Tipe='B'").arg(date, table),
                                       {sPTID, sLOID});
                for (all->MoveFirst(); !all->Eof(); all->MoveNext()) {
                    const QString no = all->value(0).toString();
                    const QDate d = db::dateOf(all->value(1));
                    const bool posted = all->value(2).toInt() == 1;
                    // Both bounds are inclusive for dates and numbers. The last condition picks
                    // the direction: posting wants rows not yet posted, unposting wants posted
                    // ones.
                    if (d >= c.from && d <= c.to && no.compare(QString::fromLatin1(c.first), Qt::CaseInsensitive) >= 0
                        && no.compare(QString::fromLatin1(c.last), Qt::CaseInsensitive) <= 0 && posted != xPost)
                        expected << no + QLatin1Char('|') + d.toString(Qt::ISODate);
                }
                std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
                if (heldToo)
                    got.sort(Qt::CaseInsensitive);  // the left-out documents' selection has no order of its own
                EXPECT_EQ(got, expected);
                if (!sqlite)
                    continue;
                // Which index the statement walks: the date's, or the key by number.
                QStringList plan;
                auto ep = cnn().query(QStringLiteral("explain query plan") + sel.text, sel.params);
                // Column 3 of SQLite's query plan is the text that describes the step.
                for (ep->MoveFirst(); ep->isOpen() && !ep->Eof(); ep->MoveNext())
                    plan << ep->value(3).toString();
                // The step for the table with alias a names its index and the bounded columns. A
                // column followed by ">" is the one whose range is walked. If no step matches, the
                // empty string fails the check.
                const QString walked = plan.filter(QStringLiteral(" a USING")).value(0);
                EXPECT_TRUE(walked.contains((c.byDate ? date : QStringLiteral("NoFaktur")) + QLatin1Char('>'))) << walked.toStdString();
            }
}

}  // namespace
