// The invoice save on both backends: what it writes, what it refuses inside its transaction, and that a
// failure at any statement leaves every table as it was.
#include "ARFixture.h"

#include "core/clsSystem.h"
#include "receivables/ARSave.h"

#include <functional>

namespace {

using receivables::InvoiceDraft;

// Drives InvoiceDraft::save against a real database, with save(true) for a new invoice and
// save(false) for an edit, and then reads the tables back with plain SQL. Each test starts from
// two unbilled sales and one posted down payment, and bill() builds a draft in memory that fits
// them, which a test changes before saving. The draft carries state between saves: the tax record
// number drawn by the first save stays in taxAutono and serves the later ones. Failures and
// refusals are judged by comparing full table contents before and after. The last test reads an
// order's contact and reference instead of saving.
class ARSave : public ARTest {
protected:
    // The base SetUp comes first because the rows below go into the database it prepares. SJ-1 and
    // SJ-2 total 3000, and DP-1 offers 1000 plus 110 VAT for deduction; the limits in the refusal
    // test follow from these figures.
    void SetUp() override
    {
        ARTest::SetUp();
        addSale("SJ-1", QDate(2026, 3, 1), true, "C1", "IDR", false, "S", "0", 1000);
        addSale("SJ-2", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "0", 2000);
        addInvoice({.no = "DP-1", .dpp = 1000, .ppn = 110, .posted = true, .kind = "3"});
    }
    // A bill of two sales deducting 400 of DP-1, with VAT.
    static InvoiceDraft bill(const QString& number = QStringLiteral("NP-1"))
    {
        InvoiceDraft d;
        d.number = number;
        d.customerId = QStringLiteral("C1");
        d.currency = QStringLiteral("IDR");
        d.date = d.glDate = QDate(2026, 3, 5);
        d.dueDate = QDate(2026, 4, 4);
        d.terms = 30;
        d.kind = QStringLiteral("1");
        d.accRevenue = QStringLiteral("4-1000");
        d.accVat = QStringLiteral("2-1200");
        d.amount = 2600;
        d.vatPercent = 11;
        d.vat = 286;
        d.totalDppIdr = 2600;
        d.totalPpnIdr = 286;
        d.dpAr = 400;
        d.taxNo = QStringLiteral("010.900-26.00000001");
        d.taxDate = QDate(2026, 3, 5);
        // An apostrophe, double quotes and a backslash together, so that a remark stored with
        // wrong quoting on either backend does not read back equal.
        d.remark = QStringLiteral("it's a \"bill\" \\ with quotes");
        d.lines = {{QStringLiteral("SJ-1"), 1000, 110, 1}, {QStringLiteral("SJ-2"), 2000, 220, 1}};
        d.downPayments = {{QStringLiteral("DP-1"), 400, 44, 1, 1, 400, 44}};
        return d;
    }
    // The tables whose contents must be unchanged after a failed or refused save. A table that
    // save writes but that is absent here would escape those comparisons.
    QStringList tables() const
    {
        return {QStringLiteral("Inv_AR"), QStringLiteral("Inv_AR_Detail"), QStringLiteral("Inv_AR_DP"), QStringLiteral("Inv_Tax"),
                QStringLiteral("Inv_Tax_Detail")};
    }
    // Returns the first column of each row as text, in the order of the query, so callers
    // expecting several rows need an "order by". A NULL comes out as an empty string just like a
    // stored empty text, which is why the tests count NULLs with separate queries. A result that
    // is not open gives an empty list.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(ARSave);

TEST_P(ARSave, WritesHeaderLinesDeductionsAndOneTaxRecordAndReplacesThemOnEdit)
{
    InvoiceDraft d = bill();
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(d.number, QStringLiteral("NP-1"));
    // bill() leaves taxAutono empty, so a value here was drawn by the save and written back into
    // the caller's draft.
    ASSERT_FALSE(d.taxAutono.isEmpty());
    EXPECT_TRUE(d.taxAutono.startsWith(QStringLiteral("SX")));
    EXPECT_EQ(column("select GRNNO from Inv_AR_Detail where NoFaktur='NP-1' and Tipe='S' order by GRNNO"), (QStringList{"SJ-1", "SJ-2"}));
    EXPECT_EQ(column("select DPNO from Inv_AR_DP where NoFaktur='NP-1' and Tipe='S'"), QStringList{"DP-1"});
    EXPECT_EQ(scalar("select Keterangan from Inv_AR where NoFaktur='NP-1'").toString(), d.remark);
    // This passes for NULL as well as for an empty text, since both turn into an empty QString;
    // the "is null" count at the end of the test tells them apart.
    EXPECT_EQ(scalar("select SendTo from Inv_AR where NoFaktur='NP-1'").toString(), QString());
    EXPECT_DOUBLE_EQ(scalar("select PPN from Inv_AR where NoFaktur='NP-1'").toDouble(), 286);
    // One tax record; all its lines on that one number, one per billed sale.
    EXPECT_EQ(column("select Autono from Inv_Tax where Type='S' and Autono like 'SX%'"), QStringList{d.taxAutono});
    EXPECT_EQ(column("select distinct Autono from Inv_Tax_Detail where DocNo='NP-1' and DocTipe='S'"), QStringList{d.taxAutono});
    EXPECT_EQ(column("select GRNNO from Inv_Tax_Detail where DocNo='NP-1' order by GRNNO"), (QStringList{"SJ-1", "SJ-2"}));
    EXPECT_EQ(count("select count(*) from Inv_Tax where TaxJenis is null or TaxTipe is null or TaxNo is null"), 0);

    // Marked as uploaded, then edited without VAT and with one sale: the mark goes, so do the tax record and
    // the line taken out; the record number stays for a later save.
    exec("update Inv_AR set ISDO=1 where NoFaktur='NP-1'");
    // Takes out SJ-2, so the amount becomes 1000 - 400 = 600. The draft still holds its tax serial
    // and its 11 percent: a VAT of 0 alone is enough for the save to drop the tax record.
    d.lines.removeLast();
    d.vat = 0;
    d.amount = 600;
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(scalar("select ISDO from Inv_AR where NoFaktur='NP-1'").toInt(), 0);
    EXPECT_EQ(column("select GRNNO from Inv_AR_Detail where NoFaktur='NP-1'"), QStringList{"SJ-1"});
    EXPECT_EQ(count("select count(*) from Inv_Tax where Autono=?", {d.taxAutono}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='NP-1'"), 0);
    EXPECT_FALSE(d.taxAutono.isEmpty());

    // VAT again: the kept number serves; an invoice without billed sales has one tax line for the whole.
    const QString kept = d.taxAutono;
    // With no sales left, the tax line cannot be built from the billed lines. The VAT of 66 is 11%
    // of the unchanged amount of 600.
    d.lines.clear();
    d.kind = QStringLiteral("2");
    d.vat = 66;
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(d.taxAutono, kept);
    // One empty string is not the same as an empty list: exactly one tax line must exist, and it
    // names no sale.
    EXPECT_EQ(column("select GRNNO from Inv_Tax_Detail where Autono=?", {kept}), QStringList{""});
    EXPECT_DOUBLE_EQ(scalar("select DPP from Inv_Tax_Detail where Autono=?", {kept}).toDouble(), 600);
    // Empty texts are stored as empty texts, never NULL.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where GRNNO is null or GRNTipe is null"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NP-1' and (SendTo is null or Sales_Id is null or Order_No is null "
                    "or SPPB is null or ACCNO is null)"),
              0);
}

TEST_P(ARSave, AFailureAtAnyStatementLeavesEveryTableAsItWas)
{
    // Serves as the template for both rounds. Each attempt works on a copy, so what a failed save
    // does to its draft cannot leak into the next attempt.
    InvoiceDraft stored = bill(QStringLiteral("NP-9"));
    ASSERT_EQ(stored.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    exec("update Inv_AR set ISDO=1 where NoFaktur='NP-9'");
    // The new invoice needs a sale of its own, because NP-9 already bills SJ-1 and SJ-2 and
    // billing them again would be refused before the later statements are reached.
    addSale("SJ-3", QDate(2026, 3, 3), true, "C1", "IDR", false, "S", "0", 10);
    for (bool isNew : {true, false}) {
        int n = 1;
        // Makes statement 1 fail, then statement 2, and so on, until n lies beyond the last
        // statement and the save goes through. A save of ten statements would fail for n = 1 to 10
        // and succeed at n = 11.
        for (;; ++n) {
            // Stops a save that fails for another reason on each attempt, which would otherwise
            // loop for ever.
            ASSERT_LT(n, 200) << "the save never got through";
            // Taken anew for each attempt, because the edit round starts with NP-10 already stored
            // by the new round.
            const QStringList before = tableContents(tables());
            InvoiceDraft d = stored;
            if (isNew)
                d.number = QStringLiteral("NP-10"), d.taxAutono.clear(), d.taxNo = QStringLiteral("010.900-26.00000002"),
                d.downPayments.clear(), d.lines = {{QStringLiteral("SJ-3"), 10, 1, 1}};
            else
                d.lines.removeFirst();
            // Armed only around the save and set back to 0 right after it, so that the reads that
            // compare the tables are not the ones to fail.
            cnn().failStatement(n);
            const DocumentSave::Result r = d.save(isNew);
            cnn().failStatement(0);
            // The error number and text are globals; clearing them keeps one attempt's failure
            // from showing up in the next.
            nErrNo = 0;
            sErrMsg.clear();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(tableContents(tables()), before) << (isNew ? "new" : "edit") << " invoice, statement " << n;
            // The rollback must reach the draft too. A new invoice goes back to having no record
            // number, since the one it drew was never stored, while an edit keeps the number it
            // came with.
            EXPECT_EQ(d.taxAutono, isNew ? QString() : stored.taxAutono) << "a drawn record number is not kept";
        }
        // The successful attempt has n one above the number of statements run, so this asks for at
        // least eight. Without it, a fault that never fired would end the loop at n = 1 and the
        // test would pass having proved nothing.
        EXPECT_GT(n, 8) << "the save ran too few statements";
    }
}

TEST_P(ARSave, RefusalsInsideTheSaveLeaveNothingAndKeepOtherKindsRows)
{
    // Uses up what the cases below ask for: both sales, the serial ending in 1, and 400 plus 44
    // VAT of DP-1, which leaves 600 and 66.
    InvoiceDraft first = bill();
    ASSERT_EQ(first.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Each change breaks a fresh NP-2 draft. The drafts of the first three cases also still carry
    // the serial NP-1 uses, so their expected messages fix an order as well: a billed sale and an
    // overdrawn down payment are reported ahead of a taken serial.
    struct Case {
        const char* name;
        std::function<void(InvoiceDraft&)> change;
        QString message;
    };
    const Case cases[] = {
        {"a sale another invoice bills", [](InvoiceDraft& d) { d.lines = {{QStringLiteral("SJ-2"), 2000, 220, 1}}; },
         QStringLiteral("Surat Jalan SJ-2 sudah ditagih...!!!")},
        {"more of a down payment than is left",
         [](InvoiceDraft& d) {
             d.lines.clear();
             // One hundredth over the 600 left, with no VAT asked for, so only the base amount can
             // cause the refusal.
             d.downPayments = {{QStringLiteral("DP-1"), 600.01, 0, 1, 1, 600.01, 0}};
         },
         QStringLiteral("Potongan panjar DP-1 melebihi sisa panjar...!!!")},
        {"the VAT left of a down payment",
         [](InvoiceDraft& d) {
             d.lines.clear();
             // The reverse: 100 fits easily into the 600 left, but 67 is more than the 66 of VAT
             // left. The two remainders are checked separately.
             d.downPayments = {{QStringLiteral("DP-1"), 100, 67, 1, 1, 100, 67}};
         },
         QStringLiteral("Potongan panjar DP-1 melebihi sisa panjar...!!!")},
        {"a serial another tax record carries", [](InvoiceDraft& d) { d.lines.clear(), d.downPayments.clear(); },
         QStringLiteral("No Faktur pajak telah pernah dimasukkan...!!!")},
        {"a typed number that exists", [](InvoiceDraft& d) {
             d.number = QStringLiteral("NP-1");
             d.lines.clear(), d.downPayments.clear(), d.taxNo.clear();
         }, QStringLiteral("No Faktur NP-1 sudah ada...!!!")},
    };
    for (const Case& c : cases) {
        const QStringList before = tableContents(tables());
        InvoiceDraft d = bill(QStringLiteral("NP-2"));
        c.change(d);
        EXPECT_EQ(d.save(true), DocumentSave::Result::Failed) << c.name;
        EXPECT_EQ(sErrMsg, c.message) << c.name;
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_EQ(tableContents(tables()), before) << c.name;
    }
    // A credit note's number: their journals would share one key, so the invoice is refused before writing.
    addInvoice({.no = "NP-2", .tipe = "R"});
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'NP-2', 'R', 'RJ-1', 'R')", {sPTID, sLOID});
    const QStringList withNote = tableContents(tables());
    InvoiceDraft d = bill(QStringLiteral("NP-2"));
    d.lines.clear();
    // A free serial and exactly the remaining 600 and 66 leave the number as the only ground for
    // refusal. The same draft saves once the credit note is gone, which also shows that using a
    // down payment up completely is allowed.
    d.taxNo = QStringLiteral("010.900-26.00000005");
    d.downPayments = {{QStringLiteral("DP-1"), 600, 66, 1, 1, 600, 66}};
    EXPECT_EQ(d.save(true), DocumentSave::Result::Failed);
    EXPECT_EQ(sErrMsg, QStringLiteral("No Faktur NP-2 sudah ada...!!!"));
    nErrNo = 0;
    sErrMsg.clear();
    EXPECT_EQ(tableContents(tables()), withNote);
    // What is left of the down payment, and a free serial, do save; a credit note of the same number that an
    // older database holds keeps its rows through the invoice's saves.
    exec("delete from Inv_AR_Detail where NoFaktur='NP-2' and Tipe='R'");
    exec("delete from Inv_AR where NoFaktur='NP-2' and Tipe='R'");
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    addInvoice({.no = "NP-2", .tipe = "R"});
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'NP-2', 'R', 'RJ-1', 'R')", {sPTID, sLOID});
    // An edit replaces the invoice's lines, and must pick them by number and Tipe together; by
    // number alone it would delete the credit note's RJ-1 as well.
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(column("select GRNNO from Inv_AR_Detail where NoFaktur='NP-2' and Tipe='R'"), QStringList{"RJ-1"});
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NP-2'"), 2);
    // DP-1 now has 400 taken by NP-1 and 600 by this invoice, its full 1000. If the stored 600
    // were counted beside the 600 being saved, the total would be 1600 and the save would be
    // refused.
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved) << "its own deduction counts once on a second save";
    EXPECT_EQ(column("select GRNNO from Inv_AR_Detail where NoFaktur='NP-2' and Tipe='R'"), QStringList{"RJ-1"});
}

TEST_P(ARSave, AnOrdersContactAndReferenceReadNullsAsEmpty)
{
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Customer_Id, BP_Contact, Purchaser, PurchaserEmail, CustRefNo) "
         "values (?, ?, 'OJ-1', 'C1', NULL, NULL, NULL, NULL)",
         {sPTID, sLOID});
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Customer_Id, BP_Contact, Purchaser, PurchaserEmail, CustRefNo) "
         "values (?, ?, 'OJ-2', 'C1', 7, 'Budi', 'b@x.id', 'PO-9')",
         {sPTID, sLOID});
    // The outer optional tells whether the read worked, not whether there is anything to show: an
    // order full of NULLs still gives a value, with contact 0 and empty texts.
    const auto none = receivables::orderContact(QStringLiteral("OJ-1"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->contact, 0);
    EXPECT_EQ(none->purchaser, QString());
    // The marker text stands in only when no value came back, so a failed read cannot pass for an
    // empty reference.
    EXPECT_EQ(receivables::orderRefNo(QStringLiteral("OJ-1")).value_or(QStringLiteral("<failed>")), QString());
    const auto some = receivables::orderContact(QStringLiteral("OJ-2"));
    ASSERT_TRUE(some);
    EXPECT_EQ(some->contact, 7);
    EXPECT_EQ(some->email, QStringLiteral("b@x.id"));
    EXPECT_EQ(receivables::orderRefNo(QStringLiteral("OJ-2")).value_or(QStringLiteral("<failed>")), QStringLiteral("PO-9"));
    EXPECT_EQ(receivables::orderRefNo(QStringLiteral("OJ-3")).value_or(QStringLiteral("<failed>")), QString());
    // An order that does not exist reads like one without a contact, not as a failure, so callers
    // cannot use this result to tell whether an order exists.
    const auto missing = receivables::orderContact(QStringLiteral("OJ-3"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->contact, 0);
}

}  // namespace
