// The check of a receivable validation's documents and its save in one transaction.
#include "PayARFixture.h"
#include "receivables/clsPayAR.h"

#include <gtest/gtest.h>

using receivables::ValidationDraft;
using receivables::ValidationLine;

namespace {

// Checks receivable validations in two stages against a seeded database. PayARCheck passes drafts
// to checkDocuments without saving them and reads either the refusal text or the home currency
// amounts the call puts into the draft's lines. PayARSave goes through saveValidation, which fills
// in the number, sets the posted flag from the net of the lines and tests the open amounts again
// by itself. After an expected refusal the tests compare the stored rows with a copy taken before
// and reset the shared nErrNo by hand.
class PayARCheck : public PayARTest {};
ERP_DB_TEST_SUITE(PayARCheck);

// The table saves nothing, so the fixture's VX is the one stored settlement behind the expected
// rests: INV2 has 1000 - 400 = 600 of tax base and 110 - 44 = 66 of VAT left.
TEST_P(PayARCheck, EachDocumentMaySettleWhatOtherValidationsLeftOpen)
{
    addDocuments();
    // An empty message means the draft is accepted. The number is empty for a new validation; with
    // "VX" the stored lines of VX do not count against the draft, so INV2 is open again with its
    // full 1000 + 110.
    struct Case {
        const char* name;
        QList<ValidationLine> lines;
        QString message;
        const char* number = "";
        const char* currency = "IDR";
    };
    // Lines on one document are added up before the test, and the number matches in either case:
    // 600 on INV1 and 500 on inv1 make 1100 against 1000. A refusal names what is open, not the
    // excess, and shows a credit note's rest as positive although its lines are negative. For
    // INV6, 0.1 + 0.2 as doubles is slightly above 0.3, so a plain comparison of unrounded sums
    // would refuse a line pair that fits.
    const Case cases[] = {
        {"an invoice whole", {{"S", "INV1", "", 1000, 110}}, ""},
        {"a cent more of the tax base", {{"S", "INV1", "", 1000.01, 110}}, " Sisa DPP AR : 'INV1'  adalah 1,000.00...!!!"},
        {"a cent more of the VAT", {{"S", "INV1", "", 1000, 110.01}}, " Sisa PPN AR : 'INV1'  adalah 110.00...!!!"},
        {"one invoice on two lines, together too much", {{"S", "INV1", "", 600, 60}, {"S", "inv1", "", 500, 50}},
         " Sisa DPP AR : 'INV1'  adalah 1,000.00...!!!"},
        {"one invoice on two lines within its amount", {{"S", "INV1", "", 600, 60}, {"S", "INV1", "", 400, 50}}, ""},
        {"partly settled elsewhere: the rest", {{"S", "INV2", "", 600, 66}}, ""},
        {"partly settled elsewhere: more than the rest", {{"S", "INV2", "", 601, 66}}, " Sisa DPP AR : 'INV2'  adalah 600.00...!!!"},
        {"its own stored lines left out", {{"S", "INV2", "", 1000, 110}}, "", "VX"},
        {"VAT not collected: none open", {{"S", "INV3", "", 1000, 0.01}}, " Sisa PPN AR : 'INV3'  adalah 0.00...!!!"},
        {"VAT not collected: the base", {{"S", "INV3", "", 1000, 0}}, ""},
        {"cents that single precision would lose", {{"S", "INV6", "", 0.1, 0}, {"S", "INV6", "", 0.2, 0}}, ""},
        {"an invoice dated after the validation", {{"S", "INV4", "", 1, 0}}, "Tgl Faktur INV4 lebih besar dari tanggal validasi"},
        {"an invoice of another customer", {{"S", "INV5", "", 1, 0}}, "No AR : 'INV5' tidak ditemukan ...!!!"},
        {"an invoice in another currency", {{"S", "IUSD", "", 1, 0}}, "No AR : 'IUSD' tidak ditemukan ...!!!"},
        {"no such invoice", {{"S", "NOPE", "", 1, 0}}, "No AR : 'NOPE' tidak ditemukan ...!!!"},
        {"a negative invoice line", {{"S", "INV1", "", -100, 0}}, "Jumlah AR : 'INV1' tidak boleh minus...!!!"},
        {"a credit note whole", {{"R", "NK1", "", -500, -55}}, ""},
        {"a credit note, a cent too much", {{"R", "NK1", "", -500.01, -55}}, " Sisa DPP Nota Credit : 'NK1'  adalah 500.00...!!!"},
        {"a credit note's VAT too much", {{"R", "NK1", "", -500, -55.5}}, " Sisa PPN Nota Credit : 'NK1'  adalah 55.00...!!!"},
        {"an invoice is no credit note", {{"R", "INV1", "", -1, 0}}, "Nota Credit : 'INV1' tidak ditemukan ...!!!"},
        {"a down payment is not tested", {{"P", "DP-1", "", -99999, 0}}, ""},
        {"the first refusal in line order", {{"S", "NOPE", "", 1, 0}, {"R", "NK1", "", -999, 0}}, "No AR : 'NOPE' tidak ditemukan ...!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh draft for each case, because checkDocuments writes home amounts into the lines
        // it is given.
        ValidationDraft d = draft(c.lines, QString::fromLatin1(c.number));
        d.currency = QString::fromLatin1(c.currency);
        // The whole text is compared, so the leading blank and the double blank before "adalah"
        // count too.
        EXPECT_EQ(receivables::checkDocuments(d), c.message);
    }
}

// A home amount is the line's part of the document's home total: 50 of 100 USD gives half of
// 1,500,000, which is 750,000, and 5.5 of 11 gives half of 165,000, which is 82,500.
TEST_P(PayARCheck, HomeCurrencyAmountsAreTheLinesShareOfTheDocuments)
{
    addDocuments();
    ValidationDraft usd = draft({{"S", "IUSD", "", 50, 5.5}});
    // The draft helper sets IDR, and in that currency IUSD would be refused as not found.
    usd.currency = "USD";
    EXPECT_EQ(receivables::checkDocuments(usd), QString());
    EXPECT_DOUBLE_EQ(usd.lines[0].homeDpp, 750000);
    EXPECT_DOUBLE_EQ(usd.lines[0].homePpn, 82500);

    // A free-VAT invoice leaves the home VAT as the line held it; a down payment keeps both; a credit note
    // gives negative shares.
    ValidationDraft idr = draft({{"S", "INV3", "", 333.33, 0, 1, 7}, {"P", "DP-1", "", -10, 0, 4, 5}, {"R", "NK1", "", -250, -27.5}});
    // The last two numbers of each line above are the home amounts before the call. They differ
    // from what the calculation would give, so a kept value can be told from a computed one:
    // INV3's 1 becomes 333.33 while its 7 stays.
    EXPECT_EQ(receivables::checkDocuments(idr), QString());
    EXPECT_DOUBLE_EQ(idr.lines[0].homeDpp, 333.33);
    EXPECT_DOUBLE_EQ(idr.lines[0].homePpn, 7);
    EXPECT_DOUBLE_EQ(idr.lines[1].homeDpp, 4);
    EXPECT_DOUBLE_EQ(idr.lines[1].homePpn, 5);
    EXPECT_DOUBLE_EQ(idr.lines[2].homeDpp, -250);
    EXPECT_DOUBLE_EQ(idr.lines[2].homePpn, -27.5);
}

class PayARSave : public PayARTest {};
ERP_DB_TEST_SUITE(PayARSave);

// One draft is saved again and again, so each save starts from the state the one before left. The
// second argument of saveValidation is true for a new validation and false for a stored one.
TEST_P(PayARSave, PostedExactlyWhenTheLinesNetToZero)
{
    addDocuments();
    ValidationDraft d = draft({{"S", "INV1", "cash", 1000, 110}, {"R", "NK1", "", -500, -55}});
    // The net is 1110 - 555 = 555, so the validation stays open.
    ASSERT_EQ(receivables::saveValidation(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The number is written back into the draft: the date 2026-03-10 as 260310, then 001 as the
    // first of that day. The later saves and queries depend on it.
    EXPECT_EQ(d.number, "VP-260310001");
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=0 and Cust_Id='C1' and Keterangan=''", {d.number}), 1);
    EXPECT_EQ(numbers(cnn().query("select InvoiceNo from Inv_Validasi_Piutang_Detail where PayNo='VP-260310001' order by SeqNo").get(),
                      "InvoiceNo"),
              (QStringList{"INV1", "NK1"}));

    // Cut to net 0: posted by its own save, and as a posted validation of net 0 it can be saved again.
    d.lines[0].dpp = 500;
    d.lines[0].ppn = 55;
    // 500 + 55 - 500 - 55 = 0, which sets Posted without a separate posting step.
    ASSERT_EQ(receivables::saveValidation(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=1", {d.number}), 1);
    d.remark = "again";
    ASSERT_EQ(receivables::saveValidation(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=1 and Keterangan='again'", {d.number}), 1);

    // A non-zero net again: unposted. Posted from the list, it is no longer saved.
    d.lines[0].dpp = 600;
    // 600 + 55 - 555 = 100, so the flag is taken back.
    ASSERT_EQ(receivables::saveValidation(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=0", {d.number}), 1);
    // This posts a validation whose net is 100. The save then answers Stale, unlike the Failed of
    // a document refusal, and writes nothing.
    exec("update Inv_Validasi_Piutang set Posted=1");
    const QStringList before = validationRows();
    EXPECT_EQ(receivables::saveValidation(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(validationRows(), before);
}

TEST_P(PayARSave, AValidationBooksNoJournalWhetherSavedPostedUnpostedOrPostedAgain)
{
    // The receivable validation shares the payable one's save and list, but books no journal of its own: posted by
    // its save at a net of 0, unposted and posted again from the list, it leaves the ledger as it found it.
    addDocuments();
    ValidationDraft d = draft({{"S", "INV1", "", 500, 55}, {"R", "NK1", "", -500, -55}});
    ASSERT_EQ(receivables::saveValidation(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // A lambda, so that both ledger views are counted anew after each step.
    const auto ledger = [&] { return count("select count(*) from v_GLNOTA") + count("select count(*) from v_GLJURNAL"); };
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=1", {d.number}), 1);
    EXPECT_EQ(ledger(), 0);
    clsPayAR list;
    // Both ranges are narrowed to this one validation, which keeps the fixture's VX out of the
    // posting.
    list.Post_Date1 = list.Post_Date2 = QDate(2026, 3, 10);
    list.Post_Faktur1 = list.Post_Faktur2 = d.number;
    // Unposting has to come first: the save has already posted the validation, and posting it
    // again would find nothing to do.
    for (const bool xPost : {false, true}) {
        SCOPED_TRACE(xPost ? "posted again" : "unposted");
        const costing::PostResult r = list.Post(xPost);
        ASSERT_EQ(r.kind(), costing::PostResult::Kind::Completed) << r.message().toStdString();
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=?", {d.number, xPost ? 1 : 0}), 1);
        EXPECT_EQ(ledger(), 0);
    }
}

TEST_P(PayARSave, AValidationTakenOverOrOverSettlingIsNotWritten)
{
    addDocuments();
    ValidationDraft d = draft({{"S", "INV1", "", 100, 10}});
    ASSERT_EQ(receivables::saveValidation(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // A cash note that names the number as its voucher, on a validation with non-zero amounts, is
    // what makes it taken over.
    addCashNote("KM-1", QDate(2026, 3, 11), d.number, 110);
    const QStringList before = validationRows();
    EXPECT_EQ(receivables::saveValidation(d, false), DocumentSave::Result::Failed);
    EXPECT_EQ(sErrMsg, validation::takenOverText());
    EXPECT_EQ(validationRows(), before);
    nErrNo = 0;

    // VX leaves 600 of INV2's base open, so 700 is refused. No checkDocuments call comes before,
    // which shows that the save makes the test itself.
    ValidationDraft over = draft({{"S", "INV2", "", 700, 0}});
    EXPECT_EQ(receivables::saveValidation(over, true), DocumentSave::Result::Failed);
    EXPECT_EQ(sErrMsg, " Sisa DPP AR : 'INV2'  adalah 600.00...!!!");
    EXPECT_EQ(validationRows(), before);
    nErrNo = 0;
}

TEST_P(PayARSave, TwoWorkstationsCannotSettleTheSameOpenAmountTwice)
{
    addDocuments();
    // Both windows checked INV1 while it was still open; the first to save takes it.
    ValidationDraft first = draft({{"S", "INV1", "", 1000, 110}});
    ValidationDraft second = draft({{"S", "INV1", "", 800, 0}});
    // Both checks pass because a check reserves nothing; 1000 and 800 each fit while no line on
    // INV1 is stored.
    EXPECT_EQ(receivables::checkDocuments(first), QString());
    EXPECT_EQ(receivables::checkDocuments(second), QString());
    ASSERT_EQ(receivables::saveValidation(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList after = validationRows();
    // The save counts the stored lines again: 1000 - 1000 leaves 0 open, so the earlier successful
    // check of this draft does not help it.
    EXPECT_EQ(receivables::saveValidation(second, true), DocumentSave::Result::Failed);
    EXPECT_EQ(sErrMsg, " Sisa DPP AR : 'INV1'  adalah 0.00...!!!");
    EXPECT_EQ(validationRows(), after);
    nErrNo = 0;
}

TEST_P(PayARSave, AFailureAtAnyStatementLeavesTheOldLines)
{
    addDocuments();
    ValidationDraft d = draft({{"S", "INV1", "one", 1000, 110}, {"R", "NK1", "two", -500, -55}});
    ASSERT_EQ(receivables::saveValidation(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        ValidationDraft change = isNew ? draft({{"S", "INV6", "x", 0.3, 0}}) : d;
        if (!isNew) {
            // The INV1 line moves behind the credit note with 500 + 55, so the changed validation
            // nets to 0. The final checks on Posted and on the order "two", "three" follow from
            // this.
            change.lines.removeFirst();
            change.lines << ValidationLine{"S", "INV1", "three", 500, 55};
        }
        const QStringList before = validationRows();
        int n = 1;
        // Each round makes a later statement fail until the save gets through without meeting the
        // failure. The rows must equal the copy after every failed round, so a partial write at
        // any statement shows up.
        for (;; ++n) {
            // A copy, so that anything a failed save wrote into its draft, such as a number, does
            // not reach the next round.
            ValidationDraft attempt = change;
            cnn().failStatement(n);
            const DocumentSave::Result r = receivables::saveValidation(attempt, isNew);
            // Switched off before the rows are read, or the check's own queries could meet the
            // failure.
            cnn().failStatement(0);
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_LT(n, 40);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(validationRows(), before) << "statement " << n;
        }
        // More than 4 means that at least statements 1 to 4 were made to fail, so the loop did not
        // pass on an early success.
        EXPECT_GT(n, 4);
    }
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=? and Posted=1", {d.number}), 1);
    EXPECT_EQ(numbers(cnn().query("select Keterangan from Inv_Validasi_Piutang_Detail where PayNo=? order by SeqNo", {d.number}).get(),
                      "Keterangan"),
              (QStringList{"two", "three"}));
}

}  // namespace
