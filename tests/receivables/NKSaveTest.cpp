// The figures of a credit note and its save: header, lines and tax record in one transaction.
#include "ARFixture.h"

#include "Workstations.h"
#include "receivables/NKSave.h"

#include <gtest/gtest.h>

#include <algorithm>

using receivables::NoteDraft;
using receivables::NoteFigures;
using receivables::NoteLine;

// Checks the calculation alone, without a database. With lines the figures come from the lines,
// and of the typed figures only the percent can survive; without lines the typed amounts are kept
// and the home amounts worked out from them.
TEST(NKFigures, LinesAndTypedAmountsGiveTheNoteAndHomeCurrencyFigures)
{
    // The figures are in the order base, percent, VAT, home base, home VAT. A line ends with its
    // base, its VAT and its own exchange rate. rate converts the base of a note without lines,
    // taxRate converts for the home VAT.
    struct Case {
        const char* name;
        QList<NoteLine> lines;
        const char* currency;
        QDate date;
        NoteFigures typed;
        double rate, taxRate;
        NoteFigures expected;
    };
    // The two sides of the rate change: 11 % from 1 April 2022, 10 % up to the day before.
    const QDate vat11(2022, 4, 1), vat10(2022, 3, 31);
    // A line's VAT only decides whether the dated percent applies; its amount is not summed. The
    // two-line case has line VAT of 1 and 2, yet gives 30 x 11 % = 3.3. Its home base is 10 x
    // 15,000 + 20 x 15,100 = 452,000, with the note's rate of 99,999 ignored, and its home VAT is
    // 30 x 15,000 x 11 % = 49,500. Where no line has VAT the typed 5 % is used, but the typed
    // amount 77 gives way to 1000 x 5 % = 50.
    const Case cases[] = {
        // 135.8016: the fraction dropped.
        {"IDR lines: VAT in whole rupiah, rounded down", {{"", "", "R-1", 1234.56, 1, 1}}, "IDR", vat11, {0, 0, 0, 0, 0}, 1, 1,
         {1234.56, 11, 135, 1234.56, 135}},
        {"foreign lines: VAT to cents", {{"", "", "R-1", 1234.56, 1, 1}}, "USD", vat11, {0, 0, 0, 0, 0}, 1, 1,
         {1234.56, 11, 135.80, 1234.56, 135}},
        {"the day before the higher rate", {{"", "", "R-1", 1000, 1, 1}}, "IDR", vat10, {0, 0, 0, 0, 0}, 1, 1,
         {1000, 10, 100, 1000, 100}},
        // 100.33 x 15,123.45 = 1,517,335.74, its 11 % 166,906.93.
        {"home VAT of a foreign note at the tax rate", {{"", "", "R-1", 100.33, 11, 15000}}, "USD", vat11, {}, 15000, 15123.45,
         {100.33, 11, 11.04, 1504950, 166906}},
        {"home base from each line's own rate", {{"", "", "R-1", 10, 1, 15000}, {"", "", "R-2", 20, 2, 15100}}, "USD", vat11, {},
         99999, 15000, {30, 11, 3.3, 452000, 49500}},
        {"lines without VAT keep the percent", {{"", "", "R-1", 1000, 0, 1}}, "IDR", vat11, {0, 5, 77, 0, 0}, 1, 1,
         {1000, 5, 50, 1000, 50}},
        {"no lines, IDR: the typed figures", {}, "IDR", vat11, {1000, 11, 109.5, 0, 0}, 1, 1, {1000, 11, 109.5, 1000, 109.5}},
        {"no lines, foreign", {}, "USD", vat11, {100.33, 11, 11.04, 0, 0}, 15000, 15123.45, {100.33, 11, 11.04, 1504950, 166906}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NoteFigures f = receivables::noteFigures(c.lines, QString::fromLatin1(c.currency), c.date, c.typed, c.rate, c.taxRate);
        EXPECT_DOUBLE_EQ(f.jumlah, c.expected.jumlah);
        EXPECT_DOUBLE_EQ(f.pctPPN, c.expected.pctPPN);
        // Products such as 30 x 11 % need not come out as exactly 3.3 in binary, so the VAT and
        // the home base are compared within a tolerance.
        EXPECT_NEAR(f.jlhPPN, c.expected.jlhPPN, 1e-9);
        EXPECT_NEAR(f.homeDpp, c.expected.homeDpp, 1e-6);
        EXPECT_DOUBLE_EQ(f.homePpn, c.expected.homePpn);
    }
}

namespace {

class NKSave : public ARTest {
protected:
    // A return of customer C1 in IDR, its 1000 matching the line base that draft() gives it. The
    // "0" sets it apart from the older credit note that AReturnIsCreditedOnce adds with a "1" in
    // the same place.
    void addReturn(const QString& no, bool posted = true)
    {
        addSale(no, QDate(2026, 3, 2), posted, "C1", "IDR", false, "R", "0", 1000);
    }
    // With returns the draft is of kind "1" and has one line of 1000 and 110 for each; without, it
    // is of kind "2" and has no lines. The number stays empty, to be drawn by the save.
    NoteDraft draft(const QStringList& returns = {}, double vat = 110)
    {
        NoteDraft d;
        d.kind = returns.isEmpty() ? "2" : "1";
        d.date = d.glDate = d.dueDate = QDate(2026, 3, 10);
        d.custId = "C1";
        d.currency = "IDR";
        d.accRevenue = "4-1000";
        d.accVat = "2-1200";
        // The factor is at least 1, so a note without returns still has a base of 1000, while two
        // returns make 2000. VAT is the amount passed in, whatever the number of returns.
        d.figures = {1000.0 * std::max<qsizetype>(1, returns.size()), 11, vat, 1000, vat};
        for (const QString& r : returns)
            d.lines << NoteLine{"", "", r, 1000, 110, 1};
        d.tax.taxNo = "010.000-26.1";
        d.tax.taxDate = QDate(2026, 3, 10);
        return d;
    }
    QStringList taxRows()
    {
        return testsupport::tableContents(cnn(), {"Inv_Tax", "Inv_Tax_Detail"});
    }
    // The type is part of the condition because an invoice may bear the same number as a note, as
    // AFailureAtAnyStatementLeavesNothing sets up.
    QString autonoOf(const QString& note)
    {
        return scalar("select Autono from Inv_Tax_Detail where DocNo=? and DocTipe='R'", {note}).toString();
    }
};
ERP_DB_TEST_SUITE(NKSave);

// Takes one note from VAT to no VAT, back to VAT and through an unchanged save. The steps depend
// on their order: each save uses the draft as the previous one left it, with the number and tax
// key written back into it.
TEST_P(NKSave, TheTaxRecordFollowsTheVat)
{
    addReturn("R-1");
    NoteDraft d = draft({"R-1"});
    ASSERT_EQ(receivables::saveCreditNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Both keys are a prefix, the note's date as yymmdd and a three-digit counter: 10 March 2026
    // gives 260310, and the first of the day 001.
    EXPECT_EQ(d.number, QStringLiteral("NK-260310001"));
    EXPECT_EQ(d.tax.autono, QStringLiteral("NX-260310001"));
    EXPECT_EQ(autonoOf(d.number), d.tax.autono);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Autono=? and Type='R' and TaxNo='010.000-26.1' and BP_Id='C1'", {d.tax.autono}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and GRNNO='R-1' and GRNTipe='R'", {d.number}), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and NoFaktur=? and IsARModul='1' and SendTo='' and Posted=0", {d.number}), 1);
    // Edited to no VAT: both tax rows go.
    d.figures.jlhPPN = d.figures.homePpn = 0;
    // Saved as an existing note, so the number is kept. The draft's tax key must be emptied along
    // with the rows, or it would name a record that is gone.
    ASSERT_EQ(receivables::saveCreditNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(taxRows(), QStringList{});
    EXPECT_EQ(d.tax.autono, QString());
    // Back to VAT: a tax number drawn again.
    d.figures.jlhPPN = 110;
    // Only jlhPPN was set again and homePpn is still 0, so it is the note's own VAT that decides
    // whether there is a tax record.
    ASSERT_EQ(receivables::saveCreditNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QString again = autonoOf(d.number);
    // Only the prefix and the date are checked, which leaves open whether the counter hands out
    // the freed number again.
    EXPECT_TRUE(again.startsWith(QStringLiteral("NX-260310"))) << again.toStdString();
    EXPECT_EQ(d.tax.autono, again);
    // Saved again with VAT: the same record rewritten.
    ASSERT_EQ(receivables::saveCreditNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 1);
    EXPECT_EQ(autonoOf(d.number), again);
    // A free note with VAT: one tax line of the whole amount.
    NoteDraft free = draft({}, 109.99);
    ASSERT_EQ(receivables::saveCreditNote(free, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and GRNNO='' and DPP=1000 and PPN=109.99", {free.number}), 1);
    // The second number of the day, although the first note was saved four times: saving an
    // existing note draws no number.
    EXPECT_EQ(free.number, QStringLiteral("NK-260310002"));
}

TEST_P(NKSave, AReturnIsCreditedOnce)
{
    addReturn("R-1");
    addReturn("R-2", false);  // not posted
    addSale("R-3", QDate(2026, 3, 2), true, "C1", "IDR", false, "R", "1", 500);  // an older credit note
    NoteDraft first = draft({"R-1"});
    ASSERT_EQ(receivables::saveCreditNote(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The second argument is the note that asks and is left out of the search. For NK-X the return
    // is taken by the first note, while for the first note itself nobody else holds it. Without
    // this a note could not be saved a second time.
    EXPECT_EQ(receivables::returnCreditedBy("R-1", "NK-X"), first.number);
    EXPECT_EQ(receivables::returnCreditedBy("R-1", first.number), QString());
    // Its own note saves it again.
    ASSERT_EQ(receivables::saveCreditNote(first, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    struct Case {
        const char* grn;
        QString message;
    };
    // R-2 is not posted and R-3 is no return but a credit note. Both get the same message, since
    // neither is found among the posted returns.
    const Case cases[] = {
        {"R-1", "Retur R-1 sudah dipakai Nota Kredit " + first.number + "...!!!"},
        {"R-2", "Retur R-2 tidak ditemukan atau belum diposting...!!!"},
        {"R-3", "Retur R-3 tidak ditemukan atau belum diposting...!!!"},
    };
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    // Taken with the first note already saved, so the comparison also shows that a refused save
    // leaves that note's rows unchanged.
    const QStringList before = testsupport::tableContents(cnn(), tables);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grn);
        NoteDraft d = draft({QString::fromLatin1(c.grn)});
        EXPECT_EQ(receivables::saveCreditNote(d, true), DocumentSave::Result::Failed);
        EXPECT_EQ(sErrMsg, c.message);
        // The error number and text are globals. They are cleared so that each case is judged by
        // its own message.
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_EQ(testsupport::tableContents(cnn(), tables), before);
    }
}

TEST_P(NKSave, OfTwoWorkstationsCreditingOneReturnAtOnceTheSecondIsRefusedWithNothingWritten)
{
    // The first holds R-1, found uncredited, inside its save; the second runs into it and waits; the first
    // commits, and the second finds the return credited.
    addReturn("R-1");
    // The script fixes the overlap instead of leaving it to timing: workstation 0 runs until it
    // holds the return, then 1 is let in, then 0 goes on to its commit.
    const std::vector<testsupport::WorkstationAnswer> answers =
        testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(),
                                     {{"credit-return", "NK-A", "R-1"}, {"credit-return", "NK-B", "R-1"}}, QStringLiteral("0@returns-held 1 0"));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].kind, QStringLiteral("Saved")) << answers[0].messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers[1].kind, QStringLiteral("Failed"));
    EXPECT_EQ(answers[1].messages, QStringList{"Retur R-1 sudah dipakai Nota Kredit NK-A...!!!"});
    // Only the first note's rows: its header, its line and its tax record.
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR where Tipe='R' and NoFaktur='NK-A'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='NK-A' and GRNNO='R-1'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='NK-A' and GRNNO='R-1'"), 1);
}

// Fails statement after statement until a save gets through, first for a new note and then for a
// change to it. The last attempt of the first pass succeeds, and the note it leaves is the one the
// second pass edits.
TEST_P(NKSave, AFailureAtAnyStatementLeavesNothing)
{
    addReturn("R-1");
    addReturn("R-2");
    // An invoice of the number the note will draw: its rows stay whatever the note's save does.
    addInvoice({.no = "NK-260310001"});
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'NK-260310001', 'S', 'J-1', 'S')",
         {sPTID, sLOID});
    // Gives the invoice a tax record too, so that the removal of the note's tax rows is tested
    // next to rows of the same document number.
    addTaxRecord("SX-1", "NK-260310001");
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        NoteDraft d = draft({"R-1", "R-2"});
        // The change drops the line of R-2 and the VAT, so the save has to delete a line and the
        // tax record as well as rewrite the header.
        if (!isNew) {
            d.number = "NK-260310001";
            d.lines.removeLast();
            d.figures.jlhPPN = 0;
        }
        const QStringList before = testsupport::tableContents(cnn(), tables);
        int n = 1;
        for (;; ++n) {
            // Each attempt works on a copy, because a save writes the drawn number and tax key
            // into its draft and a failed one must not hand them to the next.
            NoteDraft attempt = d;
            cnn().failStatement(n);
            const DocumentSave::Result r = receivables::saveCreditNote(attempt, isNew);
            cnn().failStatement(0);
            // Saved means that n lies beyond the last statement and no failure struck. The limit
            // of 40 below ends the loop should that never happen.
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_LT(n, 40);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        }
        // Guards the test itself: a save that got through within the first few statements would
        // have put hardly anything to the test.
        EXPECT_GT(n, 5);
    }
    // The invoice and the note share the number and differ in type, hence two headers. Of the
    // note's lines one is left after the edit, and its tax record is gone, while the invoice's
    // line and tax row are still there.
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NK-260310001'"), 2);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='NK-260310001' and Tipe='S' and GRNNO='J-1'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='NK-260310001' and Tipe='R'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where Autono='SX-1' and DocTipe='S'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='R'"), 0);
}

TEST_P(NKSave, AFailedReadOfTheNoteCoveringAReturnRefusesTheSave)
{
    // R-1 is credited already. Whichever statement of a second note's save fails (the read of the note that
    // covers R-1 among them), the save ends failed with the failure told and writes nothing; with none failing
    // it is refused for the note that covers R-1. A failed read never stands for "no note covers it".
    addReturn("R-1");
    NoteDraft first = draft({"R-1"});
    ASSERT_EQ(receivables::saveCreditNote(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    // This loop has no successful save to end on, since the return is taken. It ends when the
    // refusal names the first note, which happens once n is past the statements the save runs.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 40);
        NoteDraft second = draft({"R-1"});
        // Cleared before each attempt, or the message of the one before could be taken for this
        // one's.
        nErrNo = 0;
        sErrMsg.clear();
        cnn().failStatement(n);
        const DocumentSave::Result r = receivables::saveCreditNote(second, true);
        cnn().failStatement(0);
        ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
        ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        if (sErrMsg == "Retur R-1 sudah dipakai Nota Kredit " + first.number + "...!!!") {
            EXPECT_GT(n, 5) << "the save ran too few statements";
            break;
        }
        // Before the refusal is reached, the message must be that of the injected failure. Another
        // text would mean that a failed read had been taken for an answer.
        EXPECT_TRUE(sErrMsg.contains(QLatin1String("injected_failure"))) << "statement " << n << ": " << sErrMsg.toStdString();
    }
    nErrNo = 0;
    sErrMsg.clear();
}

TEST_P(NKSave, APostedNoteIsNotRewritten)
{
    NoteDraft d = draft();
    ASSERT_EQ(receivables::saveCreditNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Posts the note behind the draft's back, as another user might between opening and saving it.
    exec("update Inv_AR set Posted=1");
    const QStringList before = testsupport::tableContents(cnn(), {"Inv_AR", "Inv_Tax", "Inv_Tax_Detail"});
    d.remark = "changed";
    // Stale, not Failed: the save itself met no error, but the stored note has moved on since the
    // draft was made. The changed remark would show in Inv_AR if anything had been written.
    EXPECT_EQ(receivables::saveCreditNote(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(testsupport::tableContents(cnn(), {"Inv_AR", "Inv_Tax", "Inv_Tax_Detail"}), before);
}

}  // namespace
