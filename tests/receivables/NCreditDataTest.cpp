// The older credit note kept among the sales: its month list, the any-currency picker list, the finder with the
// settled tax base, deletion, and posting by note date.
#include "masters/pattern/ApprovalGuard.h"
#include "ARFixture.h"

#include "receivables/clsNCredit.h"

namespace {

// Runs clsNCredit against notes seeded straight into Inv_Penjualan, then reads back its own
// recordset and fields or the sales and journal tables. addOld writes a note, addValidation
// settles part of it, and post and postedOld drive a posting run and show what it left marked.
// Sales returns share the table and the 'R' type with these notes, so several tests plant one to
// prove it is left alone.
class NCreditData : public ARTest {
protected:
    // An older credit note (Inv_Penjualan 'R', IsARModul '1').
    void addOld(const QString& no, double amount, const QDate& date = QDate(2026, 3, 4), bool posted = false,
                const QString& cust = "C1", const QString& cur = "IDR")
    {
        // The rate is fixed at 2 even for IDR, so an amount in the note's currency and its journal
        // value always differ: a note of 100 must reach the ledger as 200.
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PPN, "
             "PctPPN, PctDisc, JlhDisc, Posted, IsARModul, Keterangan, acc_disc, acc_piutang) "
             "values (?, ?, 'R', ?, ?, ?, ?, 2, ?, 0, 0, 0, 0, ?, '1', 'potongan', '4-1200', '1-1300')",
             {sPTID, sLOID, no, date, cust, cur, amount, posted ? 1 : 0});
    }
    costing::PostResult post(bool xPost)
    {
        // A new object for each run, so nothing carries over from an earlier posting. The number
        // range "0" to "zzz" takes in all the NK- and R- numbers by text order, which leaves the
        // March dates as the only limit the tests feel.
        clsNCredit n;
        n.Post_Date1 = QDate(2026, 3, 1);
        n.Post_Date2 = QDate(2026, 3, 31);
        n.Post_Faktur1 = "0";
        n.Post_Faktur2 = "zzz";
        return n.Post(xPost);
    }
    QStringList postedOld()
    {
        QStringList out;
        // No filter on type or module: a sales return posted by mistake would turn up in this list
        // and break the comparison.
        auto rs = cnn().query("select NoFaktur from Inv_Penjualan where Posted=1 order by NoFaktur");
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(NCreditData);

TEST_P(NCreditData, MonthListAndAnyCurrencyPicker)
{
    addOld("NK-2", 500);
    addOld("NK-1", 0);
    addOld("NK-3", 100, QDate(2026, 4, 1));                          // another month
    addOld("NK-4", 300, QDate(2026, 3, 4), true, "C1", "USD");       // posted, other currency
    addOld("NK-5", 300, QDate(2026, 3, 4), true);                    // posted, settled whole
    addOld("NK-6", 300, QDate(2026, 3, 4), true, "C2");              // other customer
    addSale("R-1", QDate(2026, 3, 4), true, "C1", "IDR", false, "R", "0", 100);  // a sales return
    addInvoice({.no = "NK-7", .posted = true, .tipe = "R"});         // a receivable credit note
    // Validations against a credit note carry a negative amount: -300 settles NK-5 whole, while
    // -100 of 500 leaves NK-2 at 20 %.
    addValidation("VP-1", "NK-5", -300, 0, QDate(), "R");
    addValidation("VP-1", "NK-2", -100, 0, QDate(), "R");
    clsNCredit n;
    n.Bulan = 3;
    n.Tahun = 2026;
    n.OpenData();
    db::Recordset* rs = n.DataSource(0);
    EXPECT_EQ(numbers(rs), (QStringList{"NK-1", "NK-2", "NK-4", "NK-5", "NK-6"}));
    // Row 0 is NK-1, whose amount is 0: it counts as fully settled, with no division by zero.
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex("Lunas")).toString(), QStringLiteral("100.00 %"));
    EXPECT_EQ(rs->valueAt(1, rs->fieldIndex("Lunas")).toString(), QStringLiteral("20.00 %"));
    n.Bulan = 5;
    n.OpenData();
    EXPECT_TRUE(n.Eof());
    // Bulan is still 5, a month without notes, yet the picker finds a March note: it goes by
    // customer, not by month. Of C1's notes only NK-4 is both posted and still open, and its USD
    // does not keep it out.
    n.CUST_ID = "C1";
    n.OpenDataLookUp();
    EXPECT_EQ(numbers(n.DataSource(0)), QStringList{"NK-4"});
}

TEST_P(NCreditData, GetDataWorksTheVatOutAndFindDataLeavesAValidationOut)
{
    addOld("NK-1", 550, QDate(2026, 3, 4), true);
    // PPN stays 0 and only the percentage is set, so the 45 expected below has to be worked out
    // from PctPPN rather than read from the row.
    exec("update Inv_Penjualan set JlhDisc=50, PctPPN=10 where NoFaktur='NK-1'");
    addValidation("VP-1", "NK-1", -100, 0, QDate(), "R");
    addValidation("VP-2", "NK-1", 30, 0, QDate(), "R");
    clsNCredit n;
    ASSERT_TRUE(n.FindData("NK-1"));
    // The view's total is JlhFaktur - JlhDisc + PPN: 500; VAT of (500 - 50) at 10 %.
    EXPECT_DOUBLE_EQ(n.JUMLAH, 500);
    EXPECT_DOUBLE_EQ(n.JlhPPN, 45);
    // Payments add up by size, not by sign: 100 + 30 = 130, where a plain sum would give -70.
    // Naming VP-1 in the second call leaves its 100 out, and 30 remains.
    EXPECT_DOUBLE_EQ(n.Bayar, 130);
    EXPECT_DOUBLE_EQ(n.Kurs, 2);
    ASSERT_TRUE(n.FindData("NK-1", "VP-1"));
    EXPECT_DOUBLE_EQ(n.Bayar, 30);
    exec("update Inv_Penjualan set JlhFaktur=600 where NoFaktur='NK-1'");  // total 550
    ASSERT_TRUE(n.FindData("NK-1"));
    EXPECT_DOUBLE_EQ(n.JlhPPN, 50);
    // A miss blanks the customer and the paid amount, but JUMLAH and Posted still hold NK-1's
    // values, so only the return value tells whether the fields belong to the number asked.
    EXPECT_FALSE(n.FindData("NK-404"));
    EXPECT_EQ(n.CUST_ID, QString());
    EXPECT_DOUBLE_EQ(n.JUMLAH, 550);
    EXPECT_TRUE(n.Posted);
    EXPECT_DOUBLE_EQ(n.Bayar, 0);
}

TEST_P(NCreditData, PostingByNoteDateAndUnpostingKeepsValidatedNotes)
{
    addOld("NK-1", 100);
    addOld("NK-2", 0);                           // no amount: posted without journal
    addOld("NK-3", 50);
    addOld("NK-4", 70, QDate(2026, 4, 2));       // outside the range
    addSale("R-1", QDate(2026, 3, 4), false, "C1", "IDR", false, "R", "0", 100);  // a sales return stays
    ASSERT_TRUE(post(true).isCompleted());
    EXPECT_EQ(postedOld(), (QStringList{"NK-1", "NK-2", "NK-3"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"NK-1", "NK-3"}));
    // 100 at rate 2 gives 200, debited to the note's acc_disc and credited to its acc_piutang.
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) from v_GLJURNAL where GLNOTA='NK-1' and GLNOACC='4-1200'").toDouble(), 200);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLKREDIT) from v_GLJURNAL where GLNOTA='NK-1' and GLNOACC='1-1300'").toDouble(), 200);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_NOTA_KREDIT' and GLKET='potongan'"), 2);
    // With a validation against it, NK-3 must survive the unposting with its journal, and the run
    // still counts as completed.
    addValidation("VP-1", "NK-3", -10, 0, QDate(), "R");
    ASSERT_TRUE(post(false).isCompleted());
    EXPECT_EQ(postedOld(), QStringList{"NK-3"});
    EXPECT_EQ(journalNumbers(), QStringList{"NK-3"});
}

TEST_P(NCreditData, AFailureAtAnyStatementLeavesTheRunAsItWas)
{
    for (const bool xPost : {true, false}) {
        SCOPED_TRACE(xPost ? "posting" : "unposting");
        // The posting round ends with posted notes and journals, so the unposting round clears
        // them and starts from its own five notes.
        exec("delete from Inv_Penjualan");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
        for (const char* no : {"NK-1", "NK-2", "NK-3", "NK-4", "NK-5"})
            addOld(no, 10);
        if (!xPost) {
            ASSERT_TRUE(post(true).isCompleted());
        }
        const QStringList tables{"Inv_Penjualan", "v_GLNOTA", "v_GLJURNAL"};
        // Taken once, before the loop: as a failed run must change nothing, the same snapshot
        // serves for every n.
        const QStringList before = testsupport::tableContents(cnn(), tables);
        bool done = false;
        for (int n = 1; n < 200 && !done; ++n) {
            // Fails the n-th statement of the run, with n rising until a run gets through, so each
            // statement has had its turn. The failure is switched off before the tables are read,
            // so the comparison's own queries are not hit.
            cnn().failStatement(n);
            const costing::PostResult r = post(xPost);
            cnn().failStatement(0);
            if (r.isCompleted()) {
                done = true;
                break;
            }
            ASSERT_EQ(r.kind(), costing::PostResult::Kind::Failed) << "statement " << n;
            // Taking the texts also empties the prompter, so the next failure has to give its own
            // message.
            EXPECT_FALSE(prompter.takeTexts().isEmpty());
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(journalNumbers().size(), xPost ? 5 : 0);
    }
}

TEST_P(NCreditData, DeleteRemovesAnUnpostedOlderNoteOnly)
{
    addOld("NK-1", 10);
    addOld("NK-2", 10, QDate(2026, 3, 4), true);
    addSale("NK-3", QDate(2026, 3, 4), false, "C1", "IDR", false, "R", "0", 100);  // a sales return
    clsNCredit n;
    // The two refused notes go first, so NK-1 also shows that the same object can still delete
    // after a refusal.
    for (const char* no : {"NK-2", "NK-3", "NK-1"}) {
        n.NoFaktur = QString::fromLatin1(no);
        n.DeleteData();
    }
    EXPECT_EQ(count("select count(*) from Inv_Penjualan"), 2);
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='NK-1'"), 0);
    // The posted note and the sales return stay, each told.
    EXPECT_EQ(prompter.takeTexts(), (QStringList{ApprovalGuard::staleText(QStringLiteral("Nota Kredit NK-2")),
                                                 ApprovalGuard::staleText(QStringLiteral("Nota Kredit NK-3"))}));
}

}  // namespace
