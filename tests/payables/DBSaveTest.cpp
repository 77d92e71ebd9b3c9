// The debit note's figures and its save on both backends: the recalculation as a table, the kind and the tax
// record by the note's state, the number series it shares with the older notes, a return covered once, a note
// posted meanwhile, and every statement of the save failed in turn.
#include "APFixture.h"

#include "TableContents.h"
#include "Workstations.h"
#include "core/clsSystem.h"
#include "payables/DBSave.h"

#include <cmath>

using payables::DebitDraft;
using payables::DebitFigures;
using payables::DebitLine;

namespace {

// Pins what a debit note's figures must be and what its save must leave in the tables. The figures
// are checked first as plain calculations without a database; the later tests build a draft with
// the fixture's note(), hand it to saveDebitNote and read the rows back by SQL. The save fills the
// draft in place, so a test can save the same draft again as an edit under the number and tax
// record it was given. Tests of a refused or failed save take a snapshot of the four tables before
// it and demand the same contents afterwards.
TEST(DebitNoteFigures, RecalcTotalsFollowTheLinesTheirRatesAndTheVatDate)
{
    struct Case {
        const char* name;
        QList<DebitLine> lines;
        QDate date;
        DebitFigures typed;
        double taxRate;
        DebitFigures expected;  // jumlah, pctPPN, jlhPPN, jlhDisc, total, homeDpp, homePpn
    };
    // The lines' own VAT adds up to 110 + 55.06 = 165.06. The 10 % case below expects 150.05 from
    // these same lines, so the VAT has to be computed from the summed base at the rate of the
    // note's date, not added up from the lines.
    const QList<DebitLine> vat = {{"PO-1", "R-1", 1000, 110, 1}, {"PO-1", "R-2", 500.5, 55.06, 1}};
    // Typed figures stand as amount, percent, VAT, discount. A free note of 1000 at 11 % with
    // discount 100 gives VAT 110 and 1000 + 110 - 100 = 1010, the VAT still on the full 1000. In
    // the last case the base is 100.01 + 200.33 = 300.34, its VAT 33.0374 rounds to 33.04, and the
    // home VAT is 33.04 * 15100 = 498904, while the home base sums two products rounded one by
    // one.
    const Case cases[] = {
        {"free note: VAT from the typed percent, no home base", {}, QDate(2026, 3, 10), {1000, 11, 0, 0}, 1, {1000, 11, 110, 0, 1110, 0, 110}},
        {"free note: the discount lowers the total only", {}, QDate(2026, 3, 10), {1000, 11, 0, 100}, 1, {1000, 11, 110, 100, 1010, 0, 110}},
        {"lines with VAT on the last day at 10 %", vat, QDate(2022, 3, 31), {0, 0, 0, 0}, 1, {1500.5, 10, 150.05, 0, 1650.55, 1500.5, 150.05}},
        {"lines with VAT from the first day at 11 %", vat, QDate(2022, 4, 1), {0, 0, 0, 0}, 1, {1500.5, 11, 165.06, 0, 1665.56, 1500.5, 165.06}},
        {"lines without VAT keep the typed percent", {{"", "R-1", 1000, 0, 1}}, QDate(2026, 3, 10), {0, 5, 0, 0}, 1,
         {1000, 5, 50, 0, 1050, 1000, 50}},
        {"each line at its own rate, rounded on its own; VAT at the tax rate",
         {{"", "R-1", 100.01, 11, 15000.5}, {"", "R-2", 200.33, 22.04, 14999.7}}, QDate(2026, 3, 10), {0, 0, 0, 0}, 15100,
         {300.34, 11, 33.04, 0, 333.38, clsSystem::XRound(100.01 * 15000.5, 2) + clsSystem::XRound(200.33 * 14999.7, 2), 498904}},
    };
    for (const Case& c : cases) {
        const DebitFigures f = payables::recalcDebitNote(c.lines, c.date, c.typed, c.taxRate);
        // Both arrays must list the figures in the same order, since a failure names its figure by
        // index only: 0 is jumlah, 6 is homePpn.
        const double got[] = {f.jumlah, f.pctPPN, f.jlhPPN, f.jlhDisc, f.total, f.homeDpp, f.homePpn};
        const double want[] = {c.expected.jumlah, c.expected.pctPPN, c.expected.jlhPPN, c.expected.jlhDisc,
                               c.expected.total, c.expected.homeDpp, c.expected.homePpn};
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(got[i], want[i], 0.001) << c.name << ", figure " << i;
    }
    // The save of a note without lines converts the typed amounts, the VAT as typed, at the note's two rates.
    const DebitFigures saved = payables::savedDebitNote({}, QDate(2026, 3, 10), {1000.01, 11, 110.03, 0}, 15000.25, 15100);
    // 1000.01 * 15000.25 is 15000400.0025, stored as 15000400.00 at the note's rate; the VAT below
    // uses the tax rate instead, 110.03 * 15100 = 1661453.
    EXPECT_DOUBLE_EQ(saved.homeDpp, clsSystem::XRound(1000.01 * 15000.25, 2));
    EXPECT_DOUBLE_EQ(saved.homePpn, clsSystem::XRound(110.03 * 15100, 2));
    // 11 % of 1000.01 would round to 110.00, so finding 110.03 shows that the save step does not
    // recompute a VAT amount typed by hand.
    EXPECT_DOUBLE_EQ(saved.jlhPPN, 110.03);
}

// Fixture for the saves: two posted returns to cover, a builder for complete drafts and small
// readers for the tables.
class DBSave : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        // Both returns are posted, belong to V1 and are dated before the drafts' 10 March, so a
        // note over them is refused only when a test gives another reason for it.
        for (const char* no : {"R-1", "R-2"})
            addReceipt(QString::fromLatin1(no), QDate(2026, 3, 2), true, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("R"));
    }
    // The tables a debit note's save writes: header, lines, tax record and tax lines. A table
    // added to the save belongs here too, or the before-and-after comparisons will not see it.
    static QStringList tables()
    {
        return {QStringLiteral("Inv_AP"), QStringLiteral("Inv_AP_Detail"), QStringLiteral("Inv_Tax"), QStringLiteral("Inv_Tax_Detail")};
    }
    // Returns the first column of the result as text, in row order. A query that fails to open
    // gives an empty list, the same as one without rows, so an expected empty list does not prove
    // that the query ran.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
    // A note of V1 in IDR dated 10 March: over the returns given, else free of 1,000 with `vat` % VAT.
    static DebitDraft note(const QStringList& returns = {}, double vat = 11)
    {
        DebitDraft d;
        d.date = d.glDate = d.dueDate = QDate(2026, 3, 10);
        d.vendorId = QStringLiteral("V1");
        d.currency = QStringLiteral("IDR");
        d.accReturn = QStringLiteral("5-1000");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        // The quotes in the remark would break a statement that pasted the text in without
        // escaping it.
        d.remark = QStringLiteral("retur 'Maret'");
        for (const QString& r : returns)
            d.lines << DebitLine{QStringLiteral("PO-1"), r, 1000, 110, 1};
        // Kind 1 is a note over returns and 2 a free one; a test that wants a down payment sets 3
        // itself.
        d.kind = returns.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
        const DebitFigures typed{returns.isEmpty() ? 1000.0 : 0.0, vat, 0, 0};
        // Recalculation must come first, because savedDebitNote converts the VAT amount it is
        // given. For a free draft recalcDebitNote turns 1000 at 11 % into 110, which then goes on
        // to the home figures at rate 1.
        d.figures = payables::savedDebitNote(d.lines, d.date, payables::recalcDebitNote(d.lines, d.date, typed, 1), 1, 1);
        d.tax.taxNo = QStringLiteral("010.900-26.00000001");
        d.tax.taxDate = d.date;
        return d;
    }
    // The error number and text are shared by the whole program, so they are reset after an
    // expected failure to keep it from being taken for the next step's.
    void clearError()
    {
        nErrNo = 0;
        sErrMsg.clear();
    }
};
ERP_DB_TEST_SUITE(DBSave);

// Runs the saves one after another in one database and checks three things that depend on the
// draft: the stored kind, the number of return lines and the number of tax lines.
TEST_P(DBSave, TheKindLinesAndTaxRecordFollowTheNote)
{
    struct Case {
        const char* name;
        QStringList returns;
        double vat;
        bool downPayment;
        const char* kind;
        int lines, taxLines;
    } const cases[] = {
        {"over two returns with VAT", {"R-1", "R-2"}, 11, false, "1", 2, 2},
        {"free with VAT", {}, 11, false, "2", 0, 1},
        {"free without VAT", {}, 0, false, "2", 0, 0},
        {"on a down payment", {}, 11, true, "3", 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the returns covered by the case before. The headers stay, so the day's numbers run
        // on over the cases and n counts them.
        exec("delete from Inv_AP_Detail");
        DebitDraft d = note(c.returns, c.vat);
        if (c.downPayment) {
            d.kind = QStringLiteral("3");
            d.orderNo = QStringLiteral("PO-1");
        }
        ASSERT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        ++n;
        // The draft came in without a number; the save wrote the drawn one back into it. The
        // number is the date as yymmdd and a counter padded to three digits, so the first is
        // ND-260310001.
        EXPECT_EQ(d.number, QStringLiteral("ND-260310%1").arg(n, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(scalar("select IsAPModul from Inv_AP where Tipe='R' and NoFaktur=?", {d.number}).toString(), QString::fromLatin1(c.kind));
        EXPECT_EQ(count("select count(*) from Inv_AP_Detail where Tipe='R' and GRNTipe='R' and NoFaktur=?", {d.number}), c.lines);
        EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocTipe='R' and DocNo=?", {d.number}), c.taxLines);
        // Without VAT no tax record is made, and the draft must not be left holding a number for
        // one.
        if (c.taxLines == 0) {
            EXPECT_TRUE(d.tax.autono.isEmpty());
            continue;
        }
        EXPECT_TRUE(d.tax.autono.startsWith(QStringLiteral("RX-260310"))) << d.tax.autono.toStdString();
        EXPECT_EQ(count("select count(*) from Inv_Tax where Type='R' and Autono=? and TaxNo='010.900-26.00000001' and BP_Id='V1'",
                        {d.tax.autono}),
                  1);
        // A free note has no return to hang its VAT on, yet it still gets a single tax line,
        // standing for the note itself.
        if (c.returns.isEmpty()) {
            EXPECT_EQ(column("select GRNNO || '/' || DPP || '/' || PPN from Inv_Tax_Detail where DocNo=?", {d.number}).size(), 1);
        }
    }
    // The home-currency figures of the note over returns and its empty texts stored as ''.
    EXPECT_DOUBLE_EQ(scalar("select GRNDPP_IDR from Inv_AP where NoFaktur='ND-260310001'").toDouble(), 2000);
    // Two returns of 1000 give a base of 2000, and 11 % of it is 220.
    EXPECT_DOUBLE_EQ(scalar("select TotalPPN_IDR from Inv_AP where NoFaktur='ND-260310001'").toDouble(), 220);
    EXPECT_EQ(count("select count(*) from Inv_AP where Tipe='R' and (InvoiceNo is null or acc_disc is null or SendTo is null)"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax where TaxJenis is null or TaxTipe is null"), 0);
}

// Takes one draft through four saves, relying on the number and autono that the first save left in
// it.
TEST_P(DBSave, AnEditKeepsItsTaxNumberAndDropsTheRecordWhenTheVatGoes)
{
    DebitDraft d = note();
    ASSERT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QString autono = d.tax.autono;
    d.tax.taxNo = QStringLiteral("010.900-26.00000009");
    ASSERT_EQ(payables::saveDebitNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(d.tax.autono, autono);
    // The query has no filter, so a list of exactly one row also proves that the edit did not add
    // a second tax record beside the old one.
    EXPECT_EQ(column("select Autono || '/' || TaxNo from Inv_Tax"), QStringList{autono + "/010.900-26.00000009"});
    // VAT set to 0: no tax record is left.
    d.figures = payables::savedDebitNote({}, d.date, payables::recalcDebitNote({}, d.date, {1000, 0, 0, 0}, 1), 1, 1);
    ASSERT_EQ(payables::saveDebitNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail"), 0);
    EXPECT_DOUBLE_EQ(scalar("select TotalPPN_IDR from Inv_AP where NoFaktur=?", {d.number}).toDouble(), 0);
    // VAT again: a new record number.
    d.figures = note().figures;
    ASSERT_EQ(payables::saveDebitNote(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_FALSE(d.tax.autono.isEmpty());
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=?", {d.number}), 1);
}

// Inv_AP is empty when the note is saved, so a counter that looked there alone would give 001
// again; getting 002 proves that the older table is read as well.
TEST_P(DBSave, CurrentAndOlderNotesShareOneNumberSeries)
{
    // An older debit note kept among the purchases holds the first number of the day.
    exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, IsAPModul) "
         "values (?, ?, 'R', 'ND-260310001', ?, 'V1', 'IDR', '1')",
         {sPTID, sLOID, QDate(2026, 3, 10)});
    DebitDraft d = note();
    ASSERT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(d.number, QStringLiteral("ND-260310002"));
    // A number typed is saved as typed.
    DebitDraft typed = note();
    typed.number = QStringLiteral("DN/OWN-1");
    ASSERT_EQ(payables::saveDebitNote(typed, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(typed.number, QStringLiteral("DN/OWN-1"));
}

// Tries three returns that may not be taken: one covered by another note, one not posted and one
// of another supplier. The last two share a message.
TEST_P(DBSave, AReturnIsCoveredOnceAndOnlyWhilePostedOfTheNotesSupplier)
{
    DebitDraft first = note({QStringLiteral("R-1")});
    ASSERT_EQ(payables::saveDebitNote(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Saved again, the note keeps its own return.
    ASSERT_EQ(payables::saveDebitNote(first, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    addReceipt(QStringLiteral("R-3"), QDate(2026, 3, 2), false, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"), QStringLiteral("R"));
    addReceipt(QStringLiteral("R-4"), QDate(2026, 3, 2), true, 1000, 1, QStringLiteral("V2"), QStringLiteral("IDR"), QStringLiteral("R"));
    struct Case {
        const char* grn;
        const char* message;
    } const cases[] = {
        {"R-1", "Retur R-1 sudah dipakai Nota Debet ND-260310001...!!!"},
        {"R-3", "Retur R-3 tidak ditemukan atau belum diposting...!!!"},
        {"R-4", "Retur R-4 tidak ditemukan atau belum diposting...!!!"},
    };
    for (const Case& c : cases) {
        const QStringList before = tableContents(tables());
        // R-2 comes first and is free to take, so the refusal is met after an acceptable line and
        // must still leave nothing of the note behind.
        DebitDraft d = note({QStringLiteral("R-2"), QString::fromLatin1(c.grn)});
        EXPECT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Failed) << c.grn;
        EXPECT_EQ(sErrMsg, QString::fromLatin1(c.message));
        clearError();
        EXPECT_EQ(tableContents(tables()), before) << c.grn;
    }
    EXPECT_EQ(payables::returnCoveredBy(QStringLiteral("R-1"), QString()), QStringLiteral("ND-260310001"));
    // The second argument names the note to leave out of the search. That is what lets an edit
    // keep its own returns without being refused because of itself.
    EXPECT_EQ(payables::returnCoveredBy(QStringLiteral("R-1"), QStringLiteral("ND-260310001")), QString());
}

TEST_P(DBSave, ANotePostedMeanwhileIsNotRewritten)
{
    DebitDraft d = note({QStringLiteral("R-1")});
    ASSERT_EQ(payables::saveDebitNote(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Posts the row directly, behind the draft's back, before the snapshot is taken. The extra
    // line added to the draft next would show up if the save rewrote the note after all.
    exec("update Inv_AP set Posted=1 where NoFaktur=?", {d.number});
    const QStringList before = tableContents(tables());
    d.lines << DebitLine{QStringLiteral("PO-1"), QStringLiteral("R-2"), 1000, 110, 1};
    // Stale is a result of its own, distinct from Failed, so a caller can tell a note that changed
    // underneath from a save that broke.
    EXPECT_EQ(payables::saveDebitNote(d, false), DocumentSave::Result::Stale);
    clearError();
    EXPECT_EQ(tableContents(tables()), before);
}

TEST_P(DBSave, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    DebitDraft stored = note({QStringLiteral("R-1")});
    ASSERT_EQ(payables::saveDebitNote(stored, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    for (bool isNew : {true, false}) {
        const QStringList before = tableContents(tables());
        int n = 1;
        // Fails the first statement, then the second and so on, with a fresh draft for each try.
        // The loop has no bound of its own: it ends when n is past the save's last statement and
        // the save goes through, and the ASSERTs inside end it on a wrong result.
        for (;; ++n) {
            DebitDraft d = isNew ? note({QStringLiteral("R-2")}) : stored;
            if (!isNew)
                d.lines << DebitLine{QStringLiteral("PO-1"), QStringLiteral("R-2"), 1000, 110, 1};
            cnn().failStatement(n);
            const DocumentSave::Result r = payables::saveDebitNote(d, isNew);
            // Failing is switched off before the tables are read, otherwise the snapshot's own
            // queries could be hit.
            cnn().failStatement(0);
            clearError();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(tableContents(tables()), before) << (isNew ? "new" : "edit") << " note, statement " << n;
            // A failed new note must hand back an empty autono, while a failed edit keeps the one
            // it came with. The condition reads as (empty or new) ? empty : stored.
            EXPECT_EQ(d.tax.autono, stored.tax.autono.isEmpty() || isNew ? QString() : stored.tax.autono) << "a drawn number is not kept";
        }
        // n is the try that went through, so n - 1 statements were failed; more than 5 shows that
        // the loop really went through the save.
        EXPECT_GT(n, 5) << "the save ran too few statements";
        // The new note now covers R-2, and the edit pass wants to add that same return. Its header
        // can stay, since the next snapshot is taken with it in place.
        exec("delete from Inv_AP_Detail where GRNNO='R-2'");
    }
}

TEST_P(DBSave, AFailedReadOfTheNoteCoveringAReturnRefusesTheSave)
{
    // R-1 is covered already. Whichever statement of a second note's save fails (the read of the note that
    // covers R-1 among them), the save ends failed with the failure told and writes nothing; with none failing
    // it is refused for the note that covers R-1. A failed read never stands for "no note covers it".
    DebitDraft first = note({QStringLiteral("R-1")});
    ASSERT_EQ(payables::saveDebitNote(first, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList before = tableContents(tables());
    for (int n = 1;; ++n) {
        // No try here can end in Saved, so the loop stops on the refusal's text, and this bound
        // ends it should that text never come.
        ASSERT_LT(n, 40);
        DebitDraft second = note({QStringLiteral("R-1")});
        // Cleared before each try, because the text left in sErrMsg afterwards decides whether the
        // refusal was reached or the injected failure was told.
        nErrNo = 0;
        sErrMsg.clear();
        cnn().failStatement(n);
        const DocumentSave::Result r = payables::saveDebitNote(second, true);
        cnn().failStatement(0);
        ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
        ASSERT_EQ(tableContents(tables()), before) << "statement " << n;
        if (sErrMsg == QStringLiteral("Retur R-1 sudah dipakai Nota Debet ") + first.number + QStringLiteral("...!!!")) {
            EXPECT_GT(n, 5) << "the save ran too few statements";
            break;
        }
        EXPECT_TRUE(sErrMsg.contains(QLatin1String("injected_failure"))) << "statement " << n << ": " << sErrMsg.toStdString();
    }
    clearError();
}

TEST_P(DBSave, OfTwoWorkstationsCoveringOneReturnAtOnceTheSecondIsRefusedWithNothingWritten)
{
    // The first holds R-1, found uncovered, inside its save; the second runs into it and waits; the first commits,
    // and the second finds the return covered.
    const std::vector<testsupport::WorkstationAnswer> answers =
        testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(),
                                     {{"cover-return", "ND-A", "R-1"}, {"cover-return", "ND-B", "R-1"}}, QStringLiteral("0@returns-held 1 0"));
    // The checks below index both answers, so a missing one has to stop the test here.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].kind, QStringLiteral("Saved")) << answers[0].messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers[1].kind, QStringLiteral("Failed"));
    EXPECT_EQ(answers[1].messages, QStringList{"Retur R-1 sudah dipakai Nota Debet ND-A...!!!"});
    // None of the three queries asks for a particular note, so a header, line or tax line left by
    // ND-B would show up as an extra entry.
    EXPECT_EQ(column("select NoFaktur from Inv_AP where Tipe='R'"), QStringList{"ND-A"});
    EXPECT_EQ(column("select NoFaktur || '/' || GRNNO from Inv_AP_Detail"), QStringList{"ND-A/R-1"});
    EXPECT_EQ(column("select DocNo || '/' || GRNNO from Inv_Tax_Detail"), QStringList{"ND-A/R-1"});
}

}  // namespace
