// The receipts of handed-over invoices on both backends. The customer receipt: the save in one transaction,
// the list, the delivery-note and tax numbers copied before a print, the printed mark, range posting,
// confirmation, delete and the e-mail footer of the print. The salesman hand-over receipt: its save and its
// month list.
#include "ARFixture.h"

#include "costing/PostResult.h"
#include "receivables/clsAR_Edar.h"
#include "receivables/clsTT_Cust.h"

namespace {

// Checks the receipts at the level of their data classes, with no window open. A test stores
// receipts through the static Save calls, points a clsTT_Cust or clsAR_Edar object at a number,
// range or period, lets it act and reads the tables back with plain SQL. Rollback is proved by
// making the connection fail at its nth statement and comparing snapshots of the header and line
// tables. The armed failure, the error globals and the prompter outlive a single call, so they are
// disarmed or emptied before the next check.
class HandOverTest : public ARTest {
protected:
    // A receipt of customer `cust` dated `date` over `invoices` (amount 100 each), saved as the window saves it.
    QString saveReceipt(const QDate& date, const QStringList& invoices, const QString& cust = QStringLiteral("C1"))
    {
        // Save fills in the draft's number, which is why the draft is a named object and the
        // number is read from it afterwards. The check is an EXPECT because a gtest ASSERT cannot
        // stand in a function that returns a value; after a failed save the caller still gets
        // whatever number the draft holds.
        clsTT_Cust::Draft d;
        d.date = date;
        d.custId = cust;
        d.note = QStringLiteral("catatan");
        d.contact = QStringLiteral("Ani Rahma");
        d.contactId = 7;
        d.address = QStringLiteral("Jl. Mawar 1");
        d.phone = QStringLiteral("021-555");
        for (const QString& no : invoices)
            d.lines << clsTT_Cust::Line{no, QStringLiteral("ref ") + no, 100};
        EXPECT_EQ(clsTT_Cust::Save(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return d.number;
    }
    void addDelivery(const QString& invoice, const QString& grn)
    {
        // Amounts are zero because only the invoice number and GRNNO matter here. GRNNO is the
        // delivery-note number that GenKeterangan copies to the receipt line.
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, ?, 'S', ?, 'S', 0, 0, 1)",
             {sPTID, sLOID, invoice, grn});
    }
    QStringList receiptRows()
    {
        // Both tables go into one snapshot, so a header written without its lines, or the reverse,
        // shows up as a difference.
        return testsupport::tableContents(cnn(), {QStringLiteral("Inv_TT_Cust"), QStringLiteral("Inv_TT_Cust_Detail")});
    }
    QStringList lineCopies(const QString& payNo)
    {
        // One text per line, in line order: invoice, delivery numbers, tax number. A NULL SJNo is
        // spelled "<null>" to tell a line never copied ("INV3|<null>|") from one copied with
        // nothing found ("INV2||"). TaxNo has no such distinction.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select InvoiceNo, SJNo, TaxNo from Inv_TT_Cust_Detail where PayNo=? order by SeqNo"), {payNo});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("InvoiceNo")) + QLatin1Char('|')
                       + (rs->isNull(QStringLiteral("SJNo")) ? QStringLiteral("<null>") : rs->text(QStringLiteral("SJNo")))
                       + QLatin1Char('|') + rs->text(QStringLiteral("TaxNo"));
        return out;
    }
    int posted(const QString& payNo)
    {
        // Returns -1 for NULL, since toInt would turn it into 0 and hide the difference between a
        // NULL mark and an unprinted 0.
        const QVariant v = scalar("select posted from Inv_TT_Cust where PayNo=?", {payNo});
        return v.isNull() ? -1 : v.toInt();
    }
};
ERP_DB_TEST_SUITE(HandOverTest);

TEST_P(HandOverTest, ASaveWritesHeaderAndLinesUnderTheDaysNumber)
{
    const QString no = saveReceipt(QDate(2026, 3, 10), {"INV1", "INV2"});
    // The digits are the day as yyMMdd followed by a three-digit counter: 260310 and 001. The next
    // save takes 002 although it has no lines, so an empty receipt is accepted and uses up a
    // number.
    EXPECT_EQ(no, QStringLiteral("TTC-260310001"));
    EXPECT_EQ(saveReceipt(QDate(2026, 3, 10), {}), QStringLiteral("TTC-260310002"));
    auto h = cnn().query(QStringLiteral("select * from Inv_TT_Cust where PayNo=?"), {no});
    h->MoveFirst();
    ASSERT_FALSE(h->Eof());
    EXPECT_EQ(h->text("Cust_Id"), QStringLiteral("C1"));
    EXPECT_FALSE(h->isNull("Sales_ID"));  // an empty text, never NULL
    EXPECT_EQ(h->text("Sales_ID"), QString());
    EXPECT_EQ(h->number("ContactId"), 7);
    EXPECT_EQ(h->number("posted"), 0);
    EXPECT_TRUE(h->isNull("ConfirmBy"));
    EXPECT_EQ(h->text("Operator"), sys().userid);
    EXPECT_EQ(numbers(cnn().query("select InvoiceNo from Inv_TT_Cust_Detail where PayNo=? and Tipe='S' order by SeqNo", {no}).get(),
                      "InvoiceNo"),
              (QStringList{"INV1", "INV2"}));

    // A change rewrites the lines; a receipt printed meanwhile is not changed.
    clsTT_Cust::Draft d;
    // With isNew false the draft's number selects the receipt to rewrite. The two old lines must
    // vanish, leaving INV3 alone.
    d.number = no;
    d.date = QDate(2026, 3, 11);
    d.custId = QStringLiteral("C1");
    d.lines = {{QStringLiteral("INV3"), QString(), 5}};
    EXPECT_EQ(clsTT_Cust::Save(d, false), DocumentSave::Result::Saved);
    EXPECT_EQ(lineCopies(no), QStringList{"INV3|<null>|"});
    // Sets the mark behind the draft's back, as another workstation would. Save has to look at the
    // stored mark, because the draft carries none, and must answer Stale rather than Failed.
    exec("update Inv_TT_Cust set posted=1 where PayNo=?", {no});
    const QStringList before = receiptRows();
    d.lines = {{QStringLiteral("INV4"), QString(), 5}};
    EXPECT_EQ(clsTT_Cust::Save(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(receiptRows(), before);
}

TEST_P(HandOverTest, AFailureAtAnyStatementOfTheSaveWritesNothing)
{
    const QString no = saveReceipt(QDate(2026, 3, 10), {"INV1", "INV2"});
    // The successful save that ends the first pass adds a receipt, so the snapshot is taken anew
    // for the second pass, which changes the existing one.
    for (bool isNew : {true, false}) {
        const QStringList before = receiptRows();
        int n = 1;
        // Fails statement 1, then 2, and so on, until n lies beyond the last statement and the
        // save goes through. This covers each statement without the test knowing how many there
        // are.
        for (;; ++n) {
            clsTT_Cust::Draft d;
            d.number = isNew ? QString() : no;
            d.date = QDate(2026, 3, 12);
            d.custId = QStringLiteral("C2");
            d.lines = {{QStringLiteral("INV7"), QStringLiteral("a"), 1}, {QStringLiteral("INV8"), QStringLiteral("b"), 2}};
            cnn().failStatement(n);
            const DocumentSave::Result r = clsTT_Cust::Save(d, isNew);
            // Disarmed straight after the call; otherwise the snapshot queries below could hit the
            // failure themselves.
            cnn().failStatement(0);
            if (r == DocumentSave::Result::Saved)
                break;
            // Stops the loop if the save never succeeds for some other reason.
            ASSERT_LT(n, 40);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            // The failed save leaves its error in these globals; they are cleared so the next
            // attempt does not start with it.
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(receiptRows(), before) << "statement " << n << (isNew ? " new" : " changed");
        }
        // Leaving the loop at 4 or later means at least three statements were really made to fail.
        // Without this check a failure that never fired would pass unnoticed.
        EXPECT_GT(n, 3);
    }
}

TEST_P(HandOverTest, TheListShowsThePeriodWithCustomerNameAndLineSum)
{
    // The partner must exist while its receipt is saved; it is deleted afterwards to leave a
    // receipt whose customer can no longer be looked up.
    addCustomer(QStringLiteral("C3"), QStringLiteral("PT Hilang"));
    const QString a = saveReceipt(QDate(2026, 3, 1), {"INV1", "INV2"});
    // Dated on the last day of the period, as the receipt before it is on the first: both ends
    // count as inside. The one of 1 April falls just outside.
    const QString b = saveReceipt(QDate(2026, 3, 31), {}, QStringLiteral("C2"));
    const QString c = saveReceipt(QDate(2026, 4, 1), {"INV3"});
    // Dated 15 March but saved after the one of 31 March. It is expected last, so the list follows
    // the numbers and not the receipt dates.
    const QString gone = saveReceipt(QDate(2026, 3, 15), {"INV4"}, QStringLiteral("C3"));
    exec("delete from Inv_BP where BP_Id='C3'");

    clsTT_Cust t;
    t.Periode1 = QDate(2026, 3, 1);
    t.Periode2 = QDate(2026, 3, 31);
    t.OpenData();
    ASSERT_FALSE(oSystem->IsError());
    db::Recordset* rs = t.DataSource(0);
    EXPECT_EQ(numbers(rs, "PayNo"), (QStringList{a, b, gone}));  // numbers drawn in the order saved
    rs->MoveFirst();
    // Copies the recordset's current row into the object's members, so the recordset has to be
    // moved first.
    t.GetData();
    EXPECT_EQ(t.NoFaktur, a);
    EXPECT_EQ(t.Person, QStringLiteral("Ani Rahma"));
    EXPECT_EQ(t.PersonId, 7);
    EXPECT_EQ(t.ConfirmBy, QString());
    EXPECT_EQ(rs->text("Cust_Name"), QStringLiteral("PT Satu"));
    // Two lines of 100 each. A receipt without lines gives NULL instead of 0, as checked on the
    // next row.
    EXPECT_EQ(rs->number("Jumlah"), 200);
    rs->MoveNext();
    EXPECT_TRUE(rs->isNull("Jumlah"));  // no lines
    rs->MoveNext();
    EXPECT_EQ(rs->text("Cust_Name"), QString());  // its partner is gone

    // A customer in ID narrows the list within the same period; clearing it lifts the filter
    // again.
    t.ID = QStringLiteral("C2");
    t.OpenData();
    EXPECT_EQ(numbers(t.DataSource(0), "PayNo"), QStringList{b});
    t.ID.clear();
    // A period whose first day lies after its last gives an empty list, not an error and not the
    // receipt dated 1 April.
    t.Periode1 = QDate(2026, 4, 2);
    t.Periode2 = QDate(2026, 4, 1);
    t.OpenData();
    EXPECT_EQ(numbers(t.DataSource(0), "PayNo"), QStringList());
    Q_UNUSED(c);
}

TEST_P(HandOverTest, BeforeAPrintEveryLineTakesItsDeliveryAndTaxNumbers)
{
    addInvoice({.no = "INV1"});
    addInvoice({.no = "INV2"});
    addDelivery("INV1", "SJ-002");
    // Added in reverse order on purpose: the copied text must come out sorted, "SJ-001,SJ-002".
    addDelivery("INV1", "SJ-001");
    addDelivery("INV9", "SJ-009");  // another invoice's
    addTaxRecord("TX001", "INV1", "010.001-26.00000001");
    // INV2 has neither a delivery nor a tax record, and GONE has no invoice at all. Both lines
    // must end with empty texts, not NULL, and must not stop the copy.
    const QString no = saveReceipt(QDate(2026, 3, 10), {"INV1", "INV2", "GONE"});
    clsTT_Cust t;
    t.NoFaktur = no;
    ASSERT_TRUE(t.GenKeterangan());
    EXPECT_EQ(lineCopies(no), (QStringList{"INV1|SJ-001,SJ-002|010.001-26.00000001", "INV2||", "GONE||"}));
}

TEST_P(HandOverTest, AFailingCopyLeavesEveryLineAsItWas)
{
    addInvoice({.no = "INV1"});
    addDelivery("INV1", "SJ-001");
    addDelivery("INV2", "SJ-002");
    addTaxRecord("TX001", "INV2", "010.001-26.00000002");
    // The two lines differ in what they receive: INV1 a delivery number only, INV2 a delivery and
    // a tax number. A copy broken off halfway would therefore leave a visible trace in the
    // snapshot.
    const QString no = saveReceipt(QDate(2026, 3, 10), {"INV1", "INV2"});
    clsTT_Cust t;
    t.NoFaktur = no;
    const QStringList before = receiptRows();
    int n = 1;
    for (;; ++n) {
        cnn().failStatement(n);
        const bool done = t.GenKeterangan();
        cnn().failStatement(0);
        if (done)
            break;
        ASSERT_LT(n, 30);
        // Taking the messages also empties the prompter, so exactly one is expected for each
        // forced failure.
        ASSERT_EQ(prompter.take().size(), 1) << "statement " << n;  // the failure shown
        ASSERT_EQ(receiptRows(), before) << "statement " << n;
    }
    EXPECT_GT(n, 4);
    EXPECT_EQ(lineCopies(no), (QStringList{"INV1|SJ-001|", "INV2|SJ-002|010.001-26.00000002"}));
}

TEST_P(HandOverTest, PrintedMarkPostingAndConfirmation)
{
    const QString a = saveReceipt(QDate(2026, 3, 2), {"INV1"});
    const QString b = saveReceipt(QDate(2026, 3, 2), {"INV2"});
    const QString c = saveReceipt(QDate(2026, 3, 3), {"INV3"});
    clsTT_Cust t;
    t.NoFaktur = a;
    // The argument means "take the mark back": false sets posted to 1, true returns it to 0.
    ASSERT_TRUE(t.UpdatePrint(false));
    EXPECT_EQ(posted(a), 1);
    ASSERT_TRUE(t.UpdatePrint(true));
    EXPECT_EQ(posted(a), 0);

    // The range: dates and numbers; posting leaves the posted alone, unposting leaves NULL as NULL.
    exec("update Inv_TT_Cust set posted=NULL where PayNo=?", {b});
    const QString other = QStringLiteral("XYZ");
    // Same number and a date inside the range, but another location. Posting must be limited to
    // the current location, or this row would be marked too.
    exec("insert into Inv_TT_Cust (PTID, LOID, PayNo, PayDate, posted) values (?, ?, ?, '2026-03-02', 0)", {sPTID, other, a});
    t.Post_Date1 = QDate(2026, 3, 1);
    t.Post_Date2 = QDate(2026, 3, 2);
    t.Post_Faktur1 = a;
    // c lies inside the number range but is dated 3 March, after Post_Date2. It stays unposted,
    // which shows that the date and number limits must both hold.
    t.Post_Faktur2 = c;
    costing::PostResult r = t.Post(true);
    EXPECT_TRUE(r.isCompleted());
    // b had a NULL mark and is posted along with a, so NULL counts as not yet posted.
    EXPECT_EQ(r.numbers(), (QStringList{a, b}));
    EXPECT_EQ(posted(c), 0);
    // The query selects the mark itself, so the 0 compared here is the value of posted, not a
    // number of rows.
    EXPECT_EQ(count("select posted from Inv_TT_Cust where LOID=?", {other}), 0);
    EXPECT_EQ(t.Post(true).kind(), costing::PostResult::Kind::NothingToDo);

    exec("update Inv_TT_Cust set posted=NULL where PayNo=?", {b});
    t.Post_Faktur1 = c;  // first after last as text: nothing
    t.Post_Faktur2 = a;
    EXPECT_EQ(t.Post(false).kind(), costing::PostResult::Kind::NothingToDo);
    t.Post_Faktur1 = a;
    t.Post_Faktur2 = c;
    // Of the two receipts in the range only a carries the mark, so only a is reported. b keeps its
    // NULL instead of being set to 0.
    r = t.Post(false);
    EXPECT_EQ(r.numbers(), QStringList{a});
    EXPECT_EQ(posted(b), -1);

    t.NoFaktur = c;
    t.ConfirmBy = QStringLiteral("  Budi Santoso  ");
    ASSERT_TRUE(t.UpdateConfirmBy());
    EXPECT_EQ(scalar("select ConfirmBy from Inv_TT_Cust where PayNo=?", {c}).toString(), QStringLiteral("Budi Santoso"));
}

TEST_P(HandOverTest, DeleteRemovesHeaderAndLinesOnlyWhileUnprinted)
{
    const QString a = saveReceipt(QDate(2026, 3, 2), {"INV1", "INV2"});
    const QString b = saveReceipt(QDate(2026, 3, 2), {"INV3"});
    clsTT_Cust t;
    t.NoFaktur = a;
    // Failing at each statement leaves both tables as they were.
    const QStringList before = receiptRows();
    // At least three statements belong to the delete, since failing any of the first three must
    // make it return false, show one message and restore both tables.
    for (int n = 1; n <= 3; ++n) {
        cnn().failStatement(n);
        EXPECT_FALSE(t.DeleteData()) << "statement " << n;
        cnn().failStatement(0);
        EXPECT_EQ(prompter.take().size(), 1);
        ASSERT_EQ(receiptRows(), before) << "statement " << n;
    }
    ASSERT_TRUE(t.DeleteData());
    EXPECT_EQ(count("select count(*) from Inv_TT_Cust_Detail where PayNo=?", {a}), 0);
    EXPECT_EQ(count("select count(*) from Inv_TT_Cust where PayNo=?", {a}), 0);

    // Printed on another workstation since it was listed: it stays, and the operator is told.
    exec("update Inv_TT_Cust set posted=1 where PayNo=?", {b});
    // Only the number is handed over, so the refusal has to come from the mark stored in the
    // table.
    t.NoFaktur = b;
    EXPECT_FALSE(t.DeleteData());
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(count("select count(*) from Inv_TT_Cust_Detail where PayNo=?", {b}), 1);
}

TEST_P(HandOverTest, TheEmailFooterComesFromTheReceiptRow)
{
    const QString head =
        QStringLiteral("NB: Setelah dokumen di terima mohon tanda terima ini ditanda tangan dan di stempel, kemudian email ke : \r\n");
    struct Case {
        const char* name;
        QVariantList row;  // TOName, TOEmail, CCName, CCEmail; empty: no row of menu "TT"
        QString footer;
    };
    const QList<Case> cases{
        {"no row", {}, QString()},
        {"full", {"Rina", "rina@x.id", "Dodi", "dodi@x.id"}, head + "Rina<rina@x.id> dan di cc ke : Dodi<dodi@x.id>"},
        {"no copy receiver", {"Rina", "rina@x.id", QVariant(), QVariant()}, head + "Rina<rina@x.id> dan di cc ke : <>"},
    };
    // The purchase-order row of the same location never serves here.
    exec("insert into Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, TOEmail, Description) values (?, ?, 'PO', 'X', 'x@x', 'PO')",
         {sPTID, sLOID});
    for (const Case& c : cases) {
        // Clears the row of the previous case, so the footer can come from the current case alone.
        exec("delete from Inv_Setup_Admin_Email where Menu='TT'");
        if (!c.row.isEmpty())
            exec("insert into Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, TOEmail, CCName, CCEmail) values (?, ?, 'TT', ?, ?, ?, ?)",
                 QVariantList{sPTID, sLOID} + c.row);
        EXPECT_EQ(clsTT_Cust::emailFooter(), c.footer) << c.name;
    }
}

// --- the salesman hand-over receipt -------------------------------------------------------------------------

TEST_P(HandOverTest, AHandOverIsSavedWholeOrNotAtAll)
{
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sari')", {sPTID, sLOID});
    clsAR_Edar::Draft first;
    first.date = QDate(2026, 3, 10);
    first.salesId = QStringLiteral("S1");
    // The line's values are the invoice, the kind of errand, a note and the amount. The 'S' read
    // back below as Tipe is not given here; Save supplies it.
    first.lines = {{QStringLiteral("INV1"), QStringLiteral("Tagih"), QStringLiteral("a"), 250.5}};
    ASSERT_EQ(clsAR_Edar::Save(first, true), DocumentSave::Result::Saved);
    EXPECT_EQ(first.number, QStringLiteral("TT-260310001"));
    EXPECT_EQ(numbers(cnn().query("select Tipe || '|' || InvoiceNo || '|' || Type as L from Inv_Piutang_Edar_Detail").get(), "L"),
              QStringList{"S|INV1|Tagih"});

    const QStringList tables{QStringLiteral("Inv_Piutang_Edar"), QStringLiteral("Inv_Piutang_Edar_Detail")};
    for (bool isNew : {true, false}) {
        const QStringList before = testsupport::tableContents(cnn(), tables);
        int n = 1;
        for (;; ++n) {
            clsAR_Edar::Draft d;
            // The first pass leaves the number empty for Save to draw; the second reuses the
            // number of the receipt saved above. Neither draft names a salesman, which Save
            // accepts.
            d.number = isNew ? QString() : first.number;
            d.date = QDate(2026, 3, 11);
            d.lines = {{QStringLiteral("INV2"), QString(), QString(), 1}, {QStringLiteral("INV3"), QString(), QString(), 2}};
            cnn().failStatement(n);
            const DocumentSave::Result r = clsAR_Edar::Save(d, isNew);
            // The same statement-by-statement scheme as for the customer receipt, applied to this
            // receipt's own two tables.
            cnn().failStatement(0);
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_LT(n, 40);
            ASSERT_EQ(r, DocumentSave::Result::Failed) << "statement " << n;
            nErrNo = 0;
            sErrMsg.clear();
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
        }
        EXPECT_GT(n, 3);
    }
}

TEST_P(HandOverTest, TheHandOverListShowsOneMonthWithSalesmanAndSum)
{
    exec("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values (?, ?, 'S1', 'Sari')", {sPTID, sLOID});
    const auto save = [](const QDate& date, const QString& sales, const QList<double>& amounts) {
        clsAR_Edar::Draft d;
        d.date = date;
        d.salesId = sales;
        for (double a : amounts)
            d.lines << clsAR_Edar::Line{QStringLiteral("INV1"), QString(), QString(), a};
        EXPECT_EQ(clsAR_Edar::Save(d, true), DocumentSave::Result::Saved);
        return d.number;
    };
    // The receipts of 28 February and 1 April border the month on both sides, while those of 1 and
    // 31 March sit on its first and last day.
    const QString feb = save(QDate(2026, 2, 28), QStringLiteral("S1"), {5});
    const QString a = save(QDate(2026, 3, 1), QStringLiteral("S1"), {100, 50});
    const QString b = save(QDate(2026, 3, 31), QString(), {});
    const QString apr = save(QDate(2026, 4, 1), QStringLiteral("S1"), {7});
    // The same number at another location adds nothing.
    exec("insert into Inv_Piutang_Edar_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount) values (?, 'ZZ', ?, 'X', 'S', 1000)", {sPTID, a});
    exec("update Inv_Piutang_Edar set Posted=NULL where PayNo=?", {b});

    clsAR_Edar e;
    e.setMonth(3, 2026);
    e.OpenData();
    ASSERT_FALSE(oSystem->IsError());
    db::Recordset* rs = e.DataSource(0);
    EXPECT_EQ(numbers(rs, "PayNo"), (QStringList{a, b}));
    rs->MoveFirst();
    e.GetData();
    EXPECT_EQ(e.Sales_Name, QStringLiteral("Sari"));
    EXPECT_EQ(rs->number("Jumlah"), 150);
    // Preset to true so that the check after the next GetData proves a NULL mark is read as false,
    // rather than leaving the old value standing.
    e.Posted = true;
    rs->MoveNext();
    e.GetData();
    EXPECT_FALSE(e.Posted);  // never written
    // The second receipt was saved without a salesman. It must still be listed, and Sari's name
    // from the row before must not linger.
    EXPECT_EQ(e.Sales_Name, QString());
    EXPECT_TRUE(rs->isNull("Jumlah"));
    Q_UNUSED(feb);
    Q_UNUSED(apr);
}

}  // namespace
