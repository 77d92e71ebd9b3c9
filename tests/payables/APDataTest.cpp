// The supplier-invoice data class on both backends: its lists, the pickers of receipts and down payments,
// reading a row, finding an invoice and deleting one.
#include "APFixture.h"

#include "TableContents.h"

namespace {

// Runs clsAP against rows that the fixture writes straight into the tables, so the expected
// figures can be worked out from the inserts. A test sets the object's public members as filters,
// calls one of the opening methods and then reads a record set by its index: 0 holds the invoice
// lists, 1 the receipt picker, 2 the down payments and 3 an invoice's own receipt lines. GetData
// copies the current row of the list back into the members, so the cursor has to be placed first.
// FindData and DeleteData start from a document number and need no open list.
class APData : public APTest {};
ERP_DB_TEST_SUITE(APData);

TEST_P(APData, TheListTakesTheGlPeriodAndSupplierWithSettledSharesAndAccountNames)
{
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 1)});                          // on the first day
    addInvoice({.no = "AP-2", .gl = QDate(2026, 3, 31), .vendor = "V2"});         // on the last day
    addInvoice({.no = "AP-3", .gl = QDate(2026, 2, 28)});                         // a day before
    addInvoice({.no = "AP-4", .gl = QDate(2026, 4, 1)});                          // a day after
    // A total of 0 has nothing left to settle and is expected as 100.00 %. The account is not in
    // Fin_Account, so the row must stay in the list with an empty account name.
    addInvoice({.no = "AP-5", .dpp = 0, .ppn = 0, .acc = "9-9999"});              // zero total, unknown account
    addInvoice({.no = "AP-6", .tipe = "R"});                                      // a debit note
    // Settles 333 + 37 = 370 of 1,110, which is 33.33 %. No posting date is given, so the
    // validation is unposted and still counts as paid here.
    addValidation("VH-1", "AP-1", 333, 37);
    clsAP ap;
    ap.Periode1 = QDate(2026, 3, 1);
    ap.Periode2 = QDate(2026, 3, 31);
    ap.OpenData();
    // The order is by number descending, not by date: AP-5 of 5 March comes before AP-2 of 31
    // March.
    ASSERT_EQ(numbers(ap.DataSource(0)), (QStringList{"AP-5", "AP-2", "AP-1"}));
    db::Recordset* rs = ap.DataSource(0);
    struct Row {
        const char* no;
        const char* lunas;
        double bayar;
        const char* account;
    } const rows[] = {{"AP-5", "100.00 %", 0, ""}, {"AP-2", "0.00 %", 0, "Pembelian"}, {"AP-1", "33.33 %", 370, "Pembelian"}};
    // The search starts from the first row for each expected number, so the table need not follow
    // the list's order.
    for (const Row& r : rows) {
        rs->MoveFirst();
        while (!rs->Eof() && rs->text(QStringLiteral("NoFaktur")) != QLatin1String(r.no))
            rs->MoveNext();
        // Stops the test when the number is missing, because the checks below would otherwise read
        // past the last row.
        ASSERT_FALSE(rs->Eof()) << r.no;
        EXPECT_EQ(rs->text(QStringLiteral("Lunas")), QString::fromLatin1(r.lunas)) << r.no;
        EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("Bayar")), r.bayar) << r.no;
        EXPECT_EQ(rs->text(QStringLiteral("GLNAMAACC")), QString::fromLatin1(r.account)) << r.no;
    }
    // The supplier filter is added to the period set above, which stays in force for the second
    // opening.
    ap.ID = QStringLiteral("V2");
    ap.OpenData();
    EXPECT_EQ(numbers(ap.DataSource(0)), QStringList{"AP-2"});
    // Every field of the list's layout is in the set.
    for (const auto& c : ap.ListField())
        if (!c.field.isEmpty()) {
            EXPECT_GE(ap.DataSource(0)->fieldIndex(c.field), 0) << c.field.toStdString();
        }
}

TEST_P(APData, OpenInvoicesOfASupplierAndCurrency)
{
    addInvoice({.no = "AP-1", .posted = true});
    addInvoice({.no = "AP-2", .posted = true});                         // settled in full
    addInvoice({.no = "AP-3"});                                         // unposted
    addInvoice({.no = "AP-4", .posted = true, .cur = "USD"});           // another currency
    addInvoice({.no = "AP-5", .gl = QDate(2020, 1, 5), .posted = true});  // any period
    addInvoice({.no = "AP-6", .posted = true, .vendor = "V2"});
    // AP-2 is settled with 1,000 + 110 = 1,110 and drops out; AP-1 gets 500 and stays with 610
    // open. Both lines belong to VH-1: addValidation writes the header once and then adds just the
    // detail line.
    addValidation("VH-1", "AP-2", 1000, 110);
    addValidation("VH-1", "AP-1", 500, 0);
    clsAP ap;
    ap.VENDOR_ID = QStringLiteral("V1");
    ap.CurrencyId = QStringLiteral("IDR");
    ap.OpenDataLookUp();
    // No period is set on this object, which is why the invoice of 2020 is expected, and the
    // numbers run upwards here, unlike in the main list.
    EXPECT_EQ(numbers(ap.DataSource(0)), (QStringList{"AP-1", "AP-5"}));
}

TEST_P(APData, GetDataReadsEachColumnOnItsOwnAndTheAdjustmentInTheHomeCurrency)
{
    addInvoice({.no = "AP-1", .rate = 14500.333, .invAdj = 10.25});
    // An invalid QVariant is bound as NULL; leaving the member out would store 0 instead.
    addInvoice({.no = "AP-2", .invAdj = QVariant()});
    // The fixture inserts an empty PIB, so NULL has to be set afterwards.
    exec("update Inv_AP set PIB=NULL where NoFaktur='AP-2'");
    clsAP ap;
    ap.Periode1 = QDate(2026, 3, 1);
    ap.Periode2 = QDate(2026, 3, 31);
    ap.OpenData();
    ap.FirstRec();  // AP-2, number descending
    // The stale values would survive if GetData skipped NULL columns, so the checks below prove
    // that it overwrites them.
    ap.PIB = QStringLiteral("old");
    ap.Total_ADJ = 99;
    ap.GetData();
    EXPECT_EQ(ap.NoFaktur, QStringLiteral("AP-2"));
    EXPECT_EQ(ap.PIB, QString()) << "a NULL PIB reads as empty";
    EXPECT_DOUBLE_EQ(ap.Total_ADJ, 0) << "a NULL adjustment reads as 0";
    ap.NextRec();
    ap.GetData();
    // 10.25 at the rate of 14,500.333 is 148,628.41325, rounded to two decimals.
    EXPECT_DOUBLE_EQ(ap.Total_ADJ, 148628.41);
    EXPECT_EQ(ap.Vendor_Name, QStringLiteral("PT Pemasok"));
    EXPECT_EQ(ap.Acc_Biaya, QStringLiteral("5-1000"));
    EXPECT_EQ(ap.InvoiceNo, QStringLiteral("INV-S"));

    // The exchange-difference rows come straight from Inv_AP: the name and the settled sums keep their values.
    exec("update Inv_AP set JlhFaktur=0, PPN=0, GRNDPP_IDR=9000, INVADJ=0.5, Rate=15000, GLDate=? where NoFaktur='AP-1'",
         {QDate(2022, 6, 1)});
    ap.Vendor_Name = QStringLiteral("kept");
    ap.Bayar = 7;
    // AP-1 now has no amount and no VAT, and its adjustment of 0.5 x 15,000 = 7,500 differs from
    // the base of 9,000, so it qualifies. AP-2 still carries its amount of 1,000 and stays out.
    ap.GetInvoiceFX(QStringLiteral("V1"), QStringLiteral("IDR"), QDate(2026, 3, 31));
    ASSERT_EQ(numbers(ap.DataSource(0)), QStringList{"AP-1"});
    ap.FirstRec();
    ap.GetData();
    EXPECT_EQ(ap.Vendor_Name, QStringLiteral("kept"));
    EXPECT_DOUBLE_EQ(ap.Bayar, 7);
    EXPECT_DOUBLE_EQ(ap.Total_ADJ, 7500);
    EXPECT_DOUBLE_EQ(ap.TOTALGRN_DPP, 9000);
}

TEST_P(APData, ExchangeDifferenceInvoicesLeaveOutUsedOldAndBalancedOnes)
{
    // Each change breaks one condition of a row that is otherwise listed; the first case changes
    // nothing and proves that the starting row qualifies. The validation line in the last case has
    // neither amount nor header, so its mere presence rules the invoice out.
    struct Case {
        const char* name;
        const char* change;
        bool listed;
    } const cases[] = {
        {"as it stands", "", true},
        {"ledger date in 2020", "update Inv_AP set GLDate='2020-12-31' where NoFaktur='FX-1'", false},
        {"adjustment equals the base", "update Inv_AP set GRNDPP_IDR=7500 where NoFaktur='FX-1'", false},
        {"an amount", "update Inv_AP set JlhFaktur=1 where NoFaktur='FX-1'", false},
        {"NULL adjustment", "update Inv_AP set INVADJ=NULL where NoFaktur='FX-1'", false},
        {"after the last GL date", "update Inv_AP set GLDate='2026-04-01' where NoFaktur='FX-1'", false},
        {"a validation uses it", "insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo) "
                                 "values ('K', '01', 'VH-1', 'B', 'FX-1')", false},
    };
    // Both tables are emptied in each round, so that a change made for one case cannot decide the
    // next.
    for (const Case& c : cases) {
        exec("delete from Inv_AP");
        exec("delete from Inv_Validasi_Hutang_Detail");
        // The adjustment is 0.5 x 15,000 = 7,500 against a base of 9,000, which leaves a
        // difference of 1,500. Setting the base to 7,500 is what balances it in the third case.
        addInvoice({.no = "FX-1", .gl = QDate(2022, 6, 1), .dpp = 0, .ppn = 0, .rate = 15000, .invAdj = 0.5, .grnDppIdr = 9000});
        // The case without a change runs no statement. The quoted 'K' and '01' are placeholders
        // for the company and location codes, which are known only at run time.
        if (*c.change)
            exec(QString::fromLatin1(c.change).replace("'K'", "'" + sPTID + "'").replace("'01'", "'" + sLOID + "'"));
        clsAP ap;
        ap.GetInvoiceFX(QStringLiteral("V1"), QStringLiteral("IDR"), QDate(2026, 3, 31));
        EXPECT_EQ(numbers(ap.DataSource(0)), c.listed ? QStringList{"FX-1"} : QStringList{}) << c.name;
    }
}

TEST_P(APData, FindDataCountsOtherValidationsAndClearsWhenNotFound)
{
    addInvoice({.no = "AP-1"});
    addInvoice({.no = "DN-1", .tipe = "R"});
    addValidation("VH-1", "AP-1", 100, 0);
    addValidation("VH-2", "AP-1", -40, 0);
    clsAP ap;
    ASSERT_TRUE(ap.FindData(QStringLiteral("AP-1"), QString()));
    // The lines of 100 and -40 add up to 140, not 60.
    EXPECT_DOUBLE_EQ(ap.BayarDPP, 140) << "each line counts unsigned";
    // The second argument names a validation whose own lines are left out, so just the 40 of VH-2
    // remains.
    ASSERT_TRUE(ap.FindData(QStringLiteral("AP-1"), QStringLiteral("VH-1")));
    EXPECT_DOUBLE_EQ(ap.BayarDPP, 40);
    EXPECT_DOUBLE_EQ(ap.JUMLAH, 1000);
    // DN-1 exists, but as a debit note, and must be treated like a number that does not exist.
    for (const char* missing : {"DN-1", "NONE"}) {
        // Set again in each round, because the failed search before it has put the rate back to 1.
        ap.Kurs = 5;
        EXPECT_FALSE(ap.FindData(QString::fromLatin1(missing), QString())) << missing;
        EXPECT_EQ(ap.NoFaktur, QString()) << missing;
        EXPECT_DOUBLE_EQ(ap.Kurs, 1) << missing;
        // The cleared ledger date is the day that the fixture sets as today.
        EXPECT_EQ(ap.GLDate, QDate(2026, 3, 10)) << missing;
    }
}

TEST_P(APData, ReceiptPickerOffersEachReceiptUntilAPayableNamesIt)
{
    addReceipt("GRN-1", QDate(2026, 3, 5), true, 1000);
    addReceipt("GRN-2", QDate(2026, 3, 6), true, 500);              // a day after the invoice date
    addReceipt("GRN-3", QDate(2026, 3, 1), false, 500);             // unposted
    addReceipt("GRN-4", QDate(2026, 3, 1), true, 500, 1, "V1", "USD");
    addReceipt("GRN-5", QDate(2026, 3, 1), true, 700);              // billed by an unposted invoice
    addReceipt("GRN-6", QDate(2026, 3, 1), true, 700, 1, "V1", "IDR", "R");  // a purchase return
    addInvoice({.no = "AP-9", .kind = "1"});
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'AP-9', 'B', 'GRN-5', 'B', 700, 77, 1)",
         {sPTID, sLOID});
    clsAP ap;
    // The invoice date limits the receipts and is itself included: GRN-1 of the same day is
    // offered, GRN-2 of the next day is not.
    ap.R_Date1 = QDate(2026, 3, 5);
    ap.OpenDataDetail(QString(), QStringLiteral("V1"), QStringLiteral("IDR"), true);
    EXPECT_EQ(numbers(ap.DataSource(1), "InvoiceNo"), QStringList{"GRN-1"});
    // The column layout follows what was opened last, so it is checked after the picker and again
    // after the invoice's own lines.
    EXPECT_EQ(ap.ListFields().at(0).kind, QStringLiteral("3"));
    EXPECT_EQ(ap.ListFields().at(2).field, QStringLiteral("Invoiceno"));
    // The invoice's own lines; lines of another kind under the same number do not mix in.
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'AP-9', 'R', 'GRN-6', 'R', 700, 77, 1)",
         {sPTID, sLOID});
    ap.OpenDataDetail(QStringLiteral("AP-9"));
    EXPECT_EQ(numbers(ap.DataSource(3), "GRNNO"), QStringList{"GRN-5"});
    EXPECT_EQ(ap.ListFields().at(0).kind, QStringLiteral("2"));
    EXPECT_EQ(ap.ListFields().at(2).field, QStringLiteral("GRNNo"));
}

TEST_P(APData, DownPaymentPickerOffersWhatIsLeft)
{
    addInvoice({.no = "DP-1", .dpp = 1000, .ppn = 110, .posted = true, .kind = "3"});  // deducted in part
    addInvoice({.no = "DP-2", .dpp = 500, .ppn = 55, .posted = true, .kind = "3"});    // used up
    addInvoice({.no = "DP-3", .posted = true});                                       // a cost invoice
    addInvoice({.no = "DP-4", .kind = "3"});                                          // unposted
    addInvoice({.no = "AP-1"});
    // DP-1 keeps 1,000 - 300 = 700 and 110 - 33 = 77; DP-2 keeps nothing of its 500 and 55. AP-1,
    // which deducts them, is unposted, and its deductions count all the same.
    exec("insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate) values "
         "(?, ?, 'AP-1', 'B', 'DP-1', 'B', 300, 33, 1, 1), (?, ?, 'AP-1', 'B', 'DP-2', 'B', 500, 55, 1, 1)",
         {sPTID, sLOID, sPTID, sLOID});
    clsAP ap;
    ap.OpenDataDetail2(QString(), QStringLiteral("V1"), QStringLiteral("IDR"), true);
    ASSERT_EQ(numbers(ap.DataSource(2), "InvoiceNo"), QStringList{"DP-1"});
    ap.DataSource(2)->MoveFirst();
    EXPECT_DOUBLE_EQ(ap.DataSource(2)->number(QStringLiteral("DPP")), 700);
    EXPECT_DOUBLE_EQ(ap.DataSource(2)->number(QStringLiteral("PPN")), 77);
    // The invoice's own deductions open in the same record set as the picker and replace its rows,
    // whereas receipts use two separate sets.
    ap.OpenDataDetail2(QStringLiteral("AP-1"));
    EXPECT_EQ(numbers(ap.DataSource(2), "DPNO"), (QStringList{"DP-1", "DP-2"}));
    ap.CloseData();
    EXPECT_TRUE(ap.DataSource(2)->isOpen()) << "the down-payment set stays open";
}

TEST_P(APData, DeleteRemovesTheInvoiceWithItsOwnTaxRecordAndLogsIt)
{
    addInvoice({.no = "AP-1", .kind = "1", .supplierInvoice = "SUP-77"});
    addInvoice({.no = "AP-2"});
    // The same document number gets one line of each kind, so a delete that matched on the number
    // alone would take both.
    for (const char* tipe : {"B", "R"})
        exec(QStringLiteral("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'AP-1', ?, 'GRN-1', ?)"),
             {sPTID, sLOID, tipe, tipe});
    exec("insert into Inv_AP_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe) values (?, ?, 'AP-1', 'B', 'DP-1', 'B')", {sPTID, sLOID});
    // Each pair is a tax record and the payable it belongs to, split at the colon.
    for (const char* t : {"TX-1:AP-1", "TX-2:AP-2"}) {
        const QStringList p = QString::fromLatin1(t).split(':');
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, ?, '', 'B')", {sPTID, sLOID, p[0]});
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, ?, '', '', ?, 'B')",
             {sPTID, sLOID, p[0], p[1]});
    }
    // A header without lines that belongs to no payable here stays.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'TX-9', '', 'B')", {sPTID, sLOID});
    clsAP ap;
    ap.NoFaktur = QStringLiteral("AP-1");
    ASSERT_TRUE(ap.DeleteData());
    EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur='AP-1'"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where Tipe='R'"), 1) << "another kind's lines of that number stay";
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where Tipe='B'"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AP_DP"), 0);
    // The lowest number left is TX-2, so TX-1 went together with its invoice.
    EXPECT_EQ(scalar("select Autono from Inv_Tax order by Autono").toString(), QStringLiteral("TX-2"));
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 2) << "TX-2 and the lineless TX-9 stay";
    // Just the document number was set on the object, so the supplier's invoice number and the
    // supplier in the log come from the stored row.
    EXPECT_EQ(scalar("select Keterangan from Inv_Penjualan_Log where NoFaktur='AP-1'").toString(), QStringLiteral("DELETE AP SUP-77"));
    EXPECT_EQ(scalar("select Cust_Id from Inv_Penjualan_Log where NoFaktur='AP-1'").toString(), QStringLiteral("V1"));

    // A posted invoice is not deleted: the operator is told, nothing changes.
    exec("update Inv_AP set Posted=1 where NoFaktur='AP-2'");
    const QStringList before = tableContents({QStringLiteral("Inv_AP"), QStringLiteral("Inv_Tax"), QStringLiteral("Inv_Penjualan_Log")});
    ap.NoFaktur = QStringLiteral("AP-2");
    EXPECT_FALSE(ap.DeleteData());
    EXPECT_EQ(prompter.takeTexts().size(), 1) << "the operator is told";
    EXPECT_EQ(tableContents({QStringLiteral("Inv_AP"), QStringLiteral("Inv_Tax"), QStringLiteral("Inv_Penjualan_Log")}), before);
}

TEST_P(APData, ADeleteFailingAtAnyStatementLeavesEverything)
{
    addInvoice({.no = "AP-1", .kind = "1"});
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'AP-1', 'B', 'GRN-1', 'B')", {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'TX-1', '', 'B')", {sPTID, sLOID});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-1', '', '', 'AP-1', 'B')",
         {sPTID, sLOID});
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_Tax", "Inv_Tax_Detail", "Inv_Penjualan_Log"};
    int n = 1;
    // Each round makes a later statement of the delete fail. Once n is past the last statement
    // nothing fails, the delete succeeds and the loop ends.
    for (;; ++n) {
        const QStringList before = tableContents(tables);
        clsAP ap;
        ap.NoFaktur = QStringLiteral("AP-1");
        // Armed after the snapshot and disarmed straight after the delete, so that the reads of
        // the tables are neither counted nor made to fail.
        cnn().failStatement(n);
        const bool ok = ap.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "the failure is shown, statement " << n;
        // Stops at the first difference, because the next round needs the complete invoice to
        // start from.
        ASSERT_EQ(tableContents(tables), before) << "statement " << n;
    }
    // The loop ends on the first successful round, so n above 6 means that at least six different
    // statements were made to fail.
    EXPECT_GT(n, 6);
    EXPECT_EQ(count("select count(*) from Inv_AP"), 0);
}

}  // namespace
