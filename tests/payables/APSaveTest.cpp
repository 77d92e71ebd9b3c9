// The supplier-invoice save on both backends: what it writes, what it refuses inside its transaction, and that a
// failure at any statement leaves every table as it was.
#include "APFixture.h"

#include "TableContents.h"
#include "Workstations.h"
#include "core/clsSystem.h"
#include "payables/APMath.h"
#include "payables/APSave.h"

namespace {

using payables::PayableDraft;

// Saves PayableDraft objects into a test database and compares the invoice, line, deduction and
// tax tables with what they should hold. SetUp lays down two posted receipts and the posted down
// payment DP-1, and bill() makes a draft that uses all three, which the tests then alter. Refusals
// and failures are checked by taking the contents of the five tables before the save and again
// after it. nErrNo and sErrMsg are shared globals, so the tests reset them after a save that was
// meant to fail.
class APSave : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        // The two receipts have different rates, so the average rate used for deductions differs
        // from either one. DP-1 has a base of 1,000 and VAT of 100, which sets the limits the
        // refusal tests run into.
        addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000, 15000, "V1", "USD");
        addReceipt("GRN-2", QDate(2026, 3, 2), true, 500, 15100, "V1", "USD");
        addInvoice({.no = "DP-1", .dpp = 1000, .ppn = 100, .posted = true, .cur = "USD", .kind = "3", .rate = 14900,
                    .grnDppIdr = 14900000.0});
    }
    // A bill of two receipts deducting 300 of DP-1, with VAT, as the window works it out.
    static PayableDraft bill(const QString& number = QStringLiteral("AP-1"))
    {
        PayableDraft d;
        d.number = number;
        d.supplierId = QStringLiteral("V1");
        d.currency = QStringLiteral("USD");
        // The quote and the backslash here and in the remark must come back unchanged from the
        // database, on either backend.
        d.supplierInvoice = QStringLiteral("S-'77\\");
        d.date = d.glDate = QDate(2026, 3, 5);
        d.dueDate = QDate(2026, 4, 4);
        d.terms = 30;
        d.rate = 15050;
        d.taxRate = 15000;
        d.accCost = QStringLiteral("5-1000");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        d.receipts = {{QStringLiteral("GRN-1"), 1000, 110, 15000}, {QStringLiteral("GRN-2"), 500, 55, 15100}};
        d.deductions = {{QStringLiteral("DP-1"), 300, 30, 14900, 14900}};
        d.amount = 1150;  // typed below the lines' 1,200: an adjustment of 50
        d.vatPercent = 11;
        // 11 % of 1,150. The home-currency totals use the tax rate, not the invoice's rate: 1,150
        // at 15,000 is 17,250,000 and 126.5 at 15,000 is 1,897,500.
        d.vat = 126.5;
        d.totalDppIdr = 17250000;
        d.totalPpnIdr = 1897500;
        QList<payables::ReceiptLine> r;
        for (const auto& x : d.receipts)
            r << payables::ReceiptLine{x.dpp, x.ppn, x.rate};
        // The receipts come to 15,000,000 + 7,550,000 = 22,550,000 for 1,500. The deduction of 300
        // takes its share of that, 4,510,000, and 18,040,000 is left as the booked base.
        const payables::HomeSplit split = payables::homeSplit(r, {{300, 30, 14900, 14900}});
        d.grnDppIdr = split.grnDppIdr;
        d.dpApIdr = split.dpApIdr;
        d.taxNo = QStringLiteral("010.900-26.00000001");
        d.taxDate = QDate(2026, 3, 5);
        d.remark = QStringLiteral("it's a \"bill\" \\ with quotes");
        return d;
    }
    QStringList tables() const
    {
        // The tables whose contents must survive a refused or failed save. A further table written
        // by the save has to be added here, or a leftover in it would go unnoticed.
        return {QStringLiteral("Inv_AP"), QStringLiteral("Inv_AP_Detail"), QStringLiteral("Inv_AP_DP"), QStringLiteral("Inv_Tax"),
                QStringLiteral("Inv_Tax_Detail")};
    }
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(APSave);

TEST_P(APSave, WritesHeaderLinesDeductionsAndTaxRecordAndReplacesThemOnEdit)
{
    PayableDraft d = bill();
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The draft came without a record number; the save draws one and puts it into the draft.
    EXPECT_TRUE(d.taxAutono.startsWith(QStringLiteral("TX"))) << d.taxAutono.toStdString();
    auto h = cnn().query(QStringLiteral("select * from Inv_AP where NoFaktur='AP-1' and Tipe='B'"));
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(h->text(QStringLiteral("IsAPModul")), QStringLiteral("1"));
    // Receipts of 1,500 less the deduction of 300 make 1,200, and 1,150 was billed.
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("INVADJ")), 50.00);
    EXPECT_EQ(h->text(QStringLiteral("InvoiceNo")), QStringLiteral("S-'77\\"));
    EXPECT_EQ(h->text(QStringLiteral("Keterangan")), QStringLiteral("it's a \"bill\" \\ with quotes"));
    EXPECT_EQ(h->text(QStringLiteral("Order_No")), QString()) << "saved as '' rather than NULL";
    EXPECT_FALSE(h->value(h->fieldIndex(QStringLiteral("Order_No"))).isNull());
    // The booked base and the deductions' share make up the receipts at their own rates.
    const double linesIdr = clsSystem::XRound(1000 * 15000.0, 2) + clsSystem::XRound(500 * 15100.0, 2);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("GRNDPP_IDR")) + h->number(QStringLiteral("DP_AP")), linesIdr);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("DP_AP")), 4510000);
    // The deduction valued from DP-1's own home-currency base: 300 of 1,000 booked at 14,900,000.
    EXPECT_DOUBLE_EQ(scalar("select TotalIDR_DPP from Inv_AP_DP where NoFaktur='AP-1'").toDouble(), 4470000);
    // The VAT share works like the base: 30 of DP-1's 100, which is 1,490,000 at 14,900, so
    // 447,000.
    EXPECT_DOUBLE_EQ(scalar("select TotalIDR_PPN from Inv_AP_DP where NoFaktur='AP-1'").toDouble(), 30 * 100 * 14900.0 / 100);
    EXPECT_EQ(column("select GRNNO from Inv_AP_Detail where NoFaktur='AP-1' order by GRNNO"), (QStringList{"GRN-1", "GRN-2"}));
    EXPECT_EQ(column("select GRNNO from Inv_Tax_Detail where DocNo='AP-1' and DocTipe='B' order by GRNNO"), (QStringList{"GRN-1", "GRN-2"}));
    EXPECT_EQ(column("select Type from Inv_Tax"), QStringList{"B"});

    // An edit to a cost invoice without VAT: lines, deductions and the tax record go; the number stays.
    const QString autono = d.taxAutono;
    d.receipts.clear();
    d.deductions.clear();
    d.vat = 0;
    d.amount = 200;
    // A wrong figure on purpose: without receipts the save works out the booked base by itself,
    // 200 at 15,050, and the draft's value must not reach the table.
    d.grnDppIdr = 123;  // not what a cost invoice books
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The draft keeps the number although its tax record has been deleted, so the test clears it
    // before asking for a new record.
    EXPECT_EQ(d.taxAutono, autono);
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail"), 0);
    h = cnn().query(QStringLiteral("select * from Inv_AP where NoFaktur='AP-1' and Tipe='B'"));
    EXPECT_EQ(h->text(QStringLiteral("IsAPModul")), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("GRNDPP_IDR")), 3010000) << "the amount at the invoice's rate";
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("DP_AP")), 0);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("INVADJ")), 0);

    // VAT again: a new tax record with one line for the whole invoice.
    d.taxAutono.clear();
    d.vat = 22;
    // Still no receipts, but the flag now makes IsAPModul 3, where the cost invoice above had 2.
    d.downPaymentInvoice = true;
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(scalar("select IsAPModul from Inv_AP where NoFaktur='AP-1'").toString(), QStringLiteral("3"));
    auto t = cnn().query(QStringLiteral("select * from Inv_Tax_Detail"));
    // With no receipts to list, the single line has an empty receipt number and takes amount, VAT
    // and rate from the invoice itself; the rate is 15,050, not the tax rate of 15,000.
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->text(QStringLiteral("GRNNO")), QString());
    EXPECT_DOUBLE_EQ(t->number(QStringLiteral("DPP")), 200);
    EXPECT_DOUBLE_EQ(t->number(QStringLiteral("PPN")), 22);
    EXPECT_DOUBLE_EQ(t->number(QStringLiteral("Rate")), 15050);
}

TEST_P(APSave, AFailureAtAnyStatementLeavesEveryTableAsItWas)
{
    PayableDraft stored = bill(QStringLiteral("AP-9"));
    ASSERT_EQ(stored.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // AP-9 has billed GRN-1 and GRN-2 already, so the new invoice needs a receipt of its own to be
    // accepted. Its deduction also fits: twice 300 of 1,000, and twice 30 of 100.
    addReceipt("GRN-3", QDate(2026, 3, 2), true, 10, 15000, "V1", "USD");
    for (bool isNew : {true, false}) {
        int n = 1;
        // Fails the first statement, then the second, and so on, until n lies past the last one
        // and the save goes through. That ends the loop, so a longer save is covered without a
        // change here.
        for (;; ++n) {
            const QStringList before = tableContents(tables());
            // A fresh copy each round, because a save can change the draft it is called on.
            PayableDraft d = stored;
            if (isNew)
                d.number = QStringLiteral("AP-10"), d.taxAutono.clear(), d.receipts = {{QStringLiteral("GRN-3"), 10, 1, 15000}};
            else
                d.receipts.removeFirst();
            // Armed just before the save and switched off right after it, so the statements that
            // read the tables for the comparison cannot be the ones that fail.
            cnn().failStatement(n);
            const DocumentSave::Result r = d.save(isNew);
            cnn().failStatement(0);
            nErrNo = 0;
            sErrMsg.clear();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            // Stops at the first difference: a table changed by a failed save would spoil the
            // starting point of the later rounds.
            ASSERT_EQ(tableContents(tables()), before) << (isNew ? "new" : "edit") << " invoice, statement " << n;
            EXPECT_EQ(d.taxAutono, isNew ? QString() : stored.taxAutono) << "a drawn record number is not kept";
        }
        // Here n is the round that went through. The lower limit catches a loop that ended early
        // because the failures never took hold.
        EXPECT_GT(n, 8) << "the save ran too few statements";
    }
}

TEST_P(APSave, RefusalsInsideTheSaveLeaveNothing)
{
    // Two windows loaded the same open receipt; the first saves, the second is refused with nothing written.
    PayableDraft first = bill(QStringLiteral("AP-1"));
    PayableDraft second = bill(QStringLiteral("AP-2"));
    // Without its own deduction the draft is refused for the receipt alone in the first case, and
    // the other cases can set the one deduction they need.
    second.deductions.clear();
    ASSERT_EQ(first.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    struct Case {
        const char* name;
        std::function<void(PayableDraft&)> change;
        const char* message;
    } const cases[] = {
        {"a receipt billed meanwhile", [](PayableDraft&) {}, "Penerimaan GRN-1 sudah ditagih...!!!"},
        {"a deduction over what is left",
         [](PayableDraft& d) {
             // The receipts go, since GRN-1 is billed and would be a reason for refusal too. The
             // first invoice took 300 and 30 of DP-1, leaving 700 and 70, so 701 is one too many.
             d.receipts.clear();
             d.deductions = {{QStringLiteral("DP-1"), 701, 0, 14900, 14900}};
         },
         "Potongan panjar DP-1 melebihi sisa panjar...!!!"},
        {"its VAT over what is left",
         [](PayableDraft& d) {
             d.receipts.clear();
             // The base of 10 fits easily; only the VAT of 71 exceeds the 70 left. Base and VAT
             // are limited separately.
             d.deductions = {{QStringLiteral("DP-1"), 10, 71, 14900, 14900}};
         },
         "Potongan panjar DP-1 melebihi sisa panjar...!!!"},
    };
    for (const Case& c : cases) {
        PayableDraft d = second;
        c.change(d);
        const QStringList before = tableContents(tables());
        EXPECT_EQ(d.save(true), DocumentSave::Result::Failed) << c.name;
        // The text matters as well as the result: it shows that the save was refused for the
        // intended reason and not by some other failure.
        EXPECT_EQ(sErrMsg, QString::fromLatin1(c.message)) << c.name;
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_EQ(tableContents(tables()), before) << c.name;
    }
    // What is left of DP-1 exactly: taken.
    PayableDraft rest = second;
    // Once this is saved nothing of DP-1 remains. The repeated save of the first invoice then
    // succeeds only if its own stored 300 is not counted against it.
    rest.receipts.clear();
    rest.deductions = {{QStringLiteral("DP-1"), 700, 70, 14900, 14900}};
    EXPECT_EQ(rest.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Its own deduction counts once when it is saved again.
    EXPECT_EQ(first.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
}

TEST_P(APSave, OfTwoWorkstationsBillingOneReceiptAtOnceTheSecondIsRefusedWithNothingWritten)
{
    // The first holds GRN-1, found unbilled, inside its save; the second runs into it and waits; the first
    // commits, and the second finds the receipt billed.
    const std::vector<testsupport::WorkstationAnswer> answers =
        testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(),
                                     {{"bill-receipt", "AP-1", "GRN-1"}, {"bill-receipt", "AP-2", "GRN-1"}}, QStringLiteral("0@billing-checked 1 0"));
    // Must hold before the answers are read by index.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].kind, QStringLiteral("Saved")) << answers[0].messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers[0].messages, QStringList());
    EXPECT_EQ(answers[1].kind, QStringLiteral("Failed"));
    EXPECT_EQ(answers[1].messages, QStringList{"Penerimaan GRN-1 sudah ditagih...!!!"});
    // DP-1 comes from SetUp. AP-2 left no header, and the checks below show no line and no tax
    // record of it either.
    EXPECT_EQ(column("select NoFaktur from Inv_AP order by NoFaktur"), (QStringList{"AP-1", "DP-1"}));
    EXPECT_EQ(column("select NoFaktur || '/' || GRNNO from Inv_AP_Detail"), QStringList{"AP-1/GRN-1"});
    EXPECT_EQ(column("select DocNo || '/' || GRNNO from Inv_Tax_Detail"), QStringList{"AP-1/GRN-1"});
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 1);
    // GRN-1 alone, 1,000 at 15,000, with no deduction taken off.
    EXPECT_DOUBLE_EQ(scalar("select GRNDPP_IDR from Inv_AP where NoFaktur='AP-1'").toDouble(), 15000000);
}

TEST_P(APSave, ALateSaveOverAnInvoicePostedElsewhereChangesNothing)
{
    PayableDraft d = bill();
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved);
    // Lines of another kind under the same number, which no save of the invoice may touch.
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'AP-1', 'R', 'RET-1', 'R')", {sPTID, sLOID});
    PayableDraft edit = d;
    // Dropping GRN-2 makes the save rewrite the lines of AP-1, which is when a delete by number
    // alone would take the other kind's line with it.
    edit.receipts.removeLast();
    ASSERT_EQ(edit.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where Tipe='R'"), 1);

    // Set directly in the table, as another workstation would change it; the draft in memory knows
    // nothing of it.
    exec("update Inv_AP set Posted=1 where Tipe='B' and NoFaktur='AP-1'");
    const QStringList before = tableContents(tables());
    edit.amount = 1;
    // Stale is a result apart from Failed, so a caller can tell an invoice posted in the meantime
    // from an error. The changed amount would show in the comparison if anything had been written.
    EXPECT_EQ(edit.save(false), DocumentSave::Result::Stale);
    nErrNo = 0;
    sErrMsg.clear();
    EXPECT_EQ(tableContents(tables()), before);
    EXPECT_EQ(payables::postedMeanwhileText(), QStringLiteral("Nota Hutang ini telah diposting, perubahan tidak disimpan...!!!"));
}

TEST_P(APSave, ANewInvoiceUnderATakenNumberFailsWholeAndTheQuickTaxSaveTouchesOnlyItsRecord)
{
    PayableDraft d = bill();
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved);
    const QStringList before = tableContents(tables());
    PayableDraft again = bill();
    // Receipts and deductions are removed so that the number already in use is the only thing to
    // fail on; GRN-1 and GRN-2 would be refused as billed.
    again.receipts.clear();
    again.deductions.clear();
    EXPECT_EQ(again.save(true), DocumentSave::Result::Failed);
    nErrNo = 0;
    sErrMsg.clear();
    EXPECT_EQ(tableContents(tables()), before);

    // Finds the record by the number the save put into the draft and changes the tax number and
    // date. The two detail lines, one for each receipt, stay.
    ASSERT_TRUE(payables::saveTaxNumber(d.taxAutono, QStringLiteral("011.222"), QDate(2026, 3, 9)));
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax").toString(), QStringLiteral("011.222"));
    EXPECT_EQ(scalar("select TaxDate from Inv_Tax").toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail"), 2);
    // Without a record number nothing changes.
    const QStringList kept = tableContents(tables());
    // An empty record number still counts as success, so an invoice without a tax record can go
    // through the same call.
    ASSERT_TRUE(payables::saveTaxNumber(QString(), QStringLiteral("x"), QDate(2026, 3, 1)));
    EXPECT_EQ(tableContents(tables()), kept);
}

}  // namespace
