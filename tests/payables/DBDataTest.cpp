// The debit-note data class on both backends: its lists with what validations settled, the returns a note
// covers or may still cover, one note with what other validations settled, its tax records, its delete and
// its posting.
#include "APFixture.h"

#include "TableContents.h"
#include "ledger/JournalCheck.h"
#include "WordedFailure.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/NotePrint.h"
#include "payables/clsDB.h"

namespace {

// Each test seeds rows through the inherited helpers, runs one operation of clsDB and compares
// record sets, fields or whole table contents with literal expectations. The helpers here turn
// query results into string lists, so a mismatch shows the rows themselves. Several tests reuse
// one clsDB object on purpose, to show which fields a second call resets and which it keeps. The
// delete test and the print suite at the end make one statement after another fail, to show that a
// failure is told once and leaves nothing half done.
class DBData : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        // Set after the base set-up has run, so nothing the base puts in the account links can
        // replace it.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("BIAYALAIN"))] = QStringLiteral("7-1200");
    }
    // Reads the first field of each row in the order the query gives. A record set that is not
    // open yields an empty list, just like a query without rows.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
    // Each row of the record set as "field|field|..."; the amounts (fields starting with '#') with 2 decimals.
    static QStringList rows(db::Recordset* rs, const QStringList& fields)
    {
        QStringList out;
        // The marker keeps a record set that never opened from passing as an expected empty list.
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (int r = 0; r < rs->RecordCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                // The '#' is only a mark for formatting and is cut off before the field is looked
                // up: "#Bayar" reads Bayar, and 555 becomes "555.00". Fixed decimals keep the
                // comparison independent of how a backend types or prints its numbers.
                const bool amount = f.startsWith(QLatin1Char('#'));
                const QVariant v = rs->valueAt(r, rs->fieldIndex(amount ? f.mid(1) : f));
                cells << (amount ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // A tax record `autono` of `docTipe` with one line naming `grn` of `grnTipe`.
    void addTax(const QString& autono, const QString& taxNo, const QString& docNo, const QString& docTipe, const QString& grn,
                const QString& grnTipe, const QDate& date = QDate(2026, 3, 4))
    {
        // The header is written only once per `autono`, so a further call for the same record adds
        // just a line; its tax number and date are then ignored.
        if (count("select count(*) from Inv_Tax where Autono=?", {autono}) == 0)
            exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate, TaxForm) values (?, ?, ?, ?, ?, ?, 15000, 'STD')",
                 {sPTID, sLOID, autono, taxNo, docTipe, date});
        // A line carries two references: DocNo and DocTipe name the note or invoice, GRNNO and
        // GRNTipe the goods document behind it. The tax lookup and delete tests depend on both.
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo, DocTipe) "
             "values (?, ?, ?, ?, ?, 100, 11, 1, ?, ?)",
             {sPTID, sLOID, autono, grn, grnTipe, docNo, docTipe});
    }
    // BatchFaktur ties the returned goods to the receipt they came in on. This is the link from a
    // return to the tax record of its purchase.
    void addReturnLine(const QString& ret, const QString& batchReceipt)
    {
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, BatchNo, "
             "BatchFaktur, Keterangan) values (?, ?, 'R', ?, 'P1', 'PCS', 'W1', 1, 10, 10, 'B1', ?, '')",
             {sPTID, sLOID, ret, batchReceipt});
    }
    // Posts with true and unposts with false, over March 2026. The number range "0" to "zzz" takes
    // in all the numbers used here, so the dates, the kind of document and its state decide what
    // is touched. A new clsDB per call carries nothing over from the posting to the unposting.
    costing::PostResult post(bool xPost)
    {
        clsDB db;
        db.Post_Date1 = QDate(2026, 3, 1);
        db.Post_Date2 = QDate(2026, 3, 31);
        db.Post_Faktur1 = QStringLiteral("0");
        db.Post_Faktur2 = QStringLiteral("zzz");
        return db.Post(xPost);
    }
};
ERP_DB_TEST_SUITE(DBData);

TEST_P(DBData, TheListsShowWhatIsSettledAndKeepToTheirPeriodSupplierCurrencyAndState)
{
    addSupplier(QStringLiteral("V3"), QStringLiteral("UD Ketiga"));
    addInvoice({.no = "ND-1", .dpp = 1000, .ppn = 110, .posted = true, .tipe = "R"});
    // Dated on the last day of the period, which must still be listed. Its account 9-9999 has no
    // name to show, so the row is expected with an empty GLNAMAACC instead of dropping out.
    addInvoice({.no = "ND-2", .gl = QDate(2026, 3, 31), .dpp = 200, .ppn = 0, .posted = true, .vendor = "V2", .tipe = "R",
                .acc = "9-9999"});
    addInvoice({.no = "ND-3", .gl = QDate(2026, 4, 1), .tipe = "R"});  // after the period
    addInvoice({.no = "ND-4", .dpp = 0, .ppn = 0, .tipe = "R"});        // total 0
    addInvoice({.no = "ND-5", .posted = true, .cur = "USD", .tipe = "R"});
    addInvoice({.no = "ND-6", .dpp = 100, .ppn = 0, .posted = true, .tipe = "R"});  // settled in full
    addInvoice({.no = "ND-7", .tipe = "R"});                                        // not posted
    // Puts the invoice date inside March while the ledger date stays in April. ND-3 must still be
    // missing from the list, so the period goes by the ledger date.
    exec("update Inv_AP set TglFaktur=? where NoFaktur='ND-3'", {QDate(2026, 3, 5)});
    // Validation lines of a note are negative, yet the list shows the settled amount as positive:
    // 500 + 55 = 555 of 1110, which is 50.00 %. If the 999 of kind B were counted as well, this
    // figure would change.
    addValidation("VH-1", "ND-1", -500, -55, "R");
    addValidation("VH-1", "ND-6", -100, 0, "R");
    addValidation("VH-1", "ND-1", 999, 0, "B");  // a line of another kind under the note's number

    clsDB db;
    db.Periode1 = QDate(2026, 3, 1);
    db.Periode2 = QDate(2026, 3, 31);
    db.OpenData();
    const QStringList fields{"NoFaktur", "Vendor_Name", "#Total_Faktur", "#Bayar", "Lunas", "GLNAMAACC"};
    // The newest number comes first. ND-4 has a total of 0 and is expected as 100.00 % settled, so
    // the percentage must not divide by that total.
    EXPECT_EQ(rows(db.DataSource(0), fields),
              (QStringList{"ND-7|PT Pemasok|1110.00|0.00|0.00 %|Pembelian", "ND-6|PT Pemasok|100.00|100.00|100.00 %|Pembelian",
                           "ND-5|PT Pemasok|1110.00|0.00|0.00 %|Pembelian", "ND-4|PT Pemasok|0.00|0.00|100.00 %|Pembelian",
                           "ND-2|CV Kedua|200.00|0.00|0.00 %|", "ND-1|PT Pemasok|1110.00|555.00|50.00 %|Pembelian"}));
    EXPECT_EQ(db.ListField().size(), 19);
    db.ID = QStringLiteral("V2");
    db.OpenData();
    EXPECT_EQ(numbers(db.DataSource(0)), QStringList{"ND-2"});
    // A supplier without notes gives an empty list, not the unfiltered one.
    db.ID = QStringLiteral("V3");
    db.OpenData();
    EXPECT_EQ(numbers(db.DataSource(0)), QStringList());

    // The open notes of V1 in IDR: posted, in the currency, not settled in full.
    db.VENDOR_ID = QStringLiteral("V1");
    db.CurrencyId = QStringLiteral("IDR");
    db.OpenDataLookUp();
    EXPECT_EQ(numbers(db.DataSource(0)), QStringList{"ND-1"});
    // GetData copies the current row into the object's fields, so the cursor is placed on a row
    // first.
    db.FirstRec();
    db.GetData();
    EXPECT_EQ(db.NoFaktur, QStringLiteral("ND-1"));
    EXPECT_DOUBLE_EQ(db.JUMLAH, 1000);
    EXPECT_DOUBLE_EQ(db.JlhPPN, 110);
    EXPECT_DOUBLE_EQ(db.Bayar, 555);
    // The settled amount is also held split into base and VAT, and the two parts add up to Bayar:
    // 500 + 55 = 555.
    EXPECT_DOUBLE_EQ(db.BayarDPP, 500);
    EXPECT_DOUBLE_EQ(db.BayarPPN, 55);
    EXPECT_TRUE(db.Posted);
}

TEST_P(DBData, TheReturnPickerOffersOnlyPostedUncoveredReturnsOfTheSupplierAndCurrencyUpToItsDate)
{
    addReceipt("RT-1", QDate(2026, 3, 1), true, 1000, 1, "V1", "IDR", "R");
    addReceipt("RT-2", QDate(2026, 3, 11), true, 10, 1, "V1", "IDR", "R");  // after the cut-off
    addReceipt("RT-3", QDate(2026, 3, 1), false, 10, 1, "V1", "IDR", "R");  // not posted
    addReceipt("RT-4", QDate(2026, 3, 1), true, 10, 1, "V2", "IDR", "R");   // another supplier
    addReceipt("RT-5", QDate(2026, 3, 1), true, 10, 1, "V1", "USD", "R");   // another currency
    addReceipt("RT-6", QDate(2026, 3, 1), true, 10, 1, "V1", "IDR", "R");   // covered by an unposted note
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 10);                       // a goods receipt
    addInvoice({.no = "ND-1", .tipe = "R"});
    // ND-1 is not posted, yet its line is enough to take RT-6 out of the picker, so one return
    // cannot be put on two notes.
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, 'ND-1', 'R', 'RT-6', 'R', 10, 1.1, 1)",
         {sPTID, sLOID});
    clsDB db;
    db.R_Date1 = QDate(2026, 3, 10);
    // With no note number and the last argument true, the call offers returns to choose from,
    // limited by supplier, currency and R_Date1. With a note number alone, as further down, it
    // loads that note's lines.
    db.OpenDataDetail(QString(), QStringLiteral("V1"), QStringLiteral("IDR"), true);
    EXPECT_TRUE(db.LookUp);
    EXPECT_EQ(rows(db.DataSource(1), {"InvoiceNo", "#DPP", "#PPN", "#Rate"}), QStringList{"RT-1|1000.00|110.00|1.00"});
    // The column list follows the mode: the same position is bound to Invoiceno in the picker and
    // to GrnNo for a note's own lines. The columns therefore have to be fetched again after each
    // switch.
    EXPECT_EQ(db.ListFields()[2].field, QStringLiteral("Invoiceno"));
    // Compares the pointers: both indexes hand out the same record set, not two with equal rows.
    EXPECT_EQ(db.DataSource(2), db.DataSource(1));
    // The note's own lines.
    db.OpenDataDetail(QStringLiteral("ND-1"));
    EXPECT_FALSE(db.LookUp);
    EXPECT_EQ(rows(db.DataSource(1), {"GRNNO", "Order_No"}), QStringList{"RT-6|PO-1"});
    EXPECT_EQ(db.ListFields()[2].field, QStringLiteral("GrnNo"));
}

TEST_P(DBData, FindDataCountsOtherValidationsAndANoteNotFoundKeepsItsAmounts)
{
    // The apostrophe in the supplier's invoice number must come back unchanged.
    addInvoice({.no = "ND-1", .dpp = 1000, .ppn = 110, .posted = true, .tipe = "R", .supplierInvoice = "S-'1"});
    addValidation("VH-1", "ND-1", -300, -33, "R");
    addValidation("VH-2", "ND-1", 100, 11, "R");
    addValidation("VH-2", "ND-1", 500, 0, "B");  // a line of another kind under the note's number
    // The second argument of FindData names a validation whose own lines are left out, so that a
    // validation being edited does not count against itself. Amounts count without their sign:
    // -300 and 100 give 400 when none is left out, 100 without VH-1 and 300 without VH-2. The 500
    // of kind B is never part of it.
    struct Case {
        const char* payNo;
        double dpp, ppn;
    } const cases[] = {{"", 400, 44}, {"VH-1", 100, 11}, {"VH-2", 300, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payNo);
        clsDB db;
        ASSERT_TRUE(db.FindData(QStringLiteral("ND-1"), QString::fromLatin1(c.payNo)));
        EXPECT_EQ(db.InvoiceNo, QStringLiteral("S-'1"));
        EXPECT_DOUBLE_EQ(db.BayarDPP, c.dpp);
        EXPECT_DOUBLE_EQ(db.BayarPPN, c.ppn);
        EXPECT_DOUBLE_EQ(db.Bayar, c.dpp + c.ppn);
        EXPECT_DOUBLE_EQ(db.Total_DPP, 1000);
    }
    clsDB db;
    ASSERT_TRUE(db.FindData(QStringLiteral("ND-1")));
    // Searching again on the filled object shows what a miss does: number, supplier and settled
    // amount are cleared, date and rate go to defaults, but JUMLAH and Posted still describe ND-1.
    // Callers must go by the return value, not by those fields.
    EXPECT_FALSE(db.FindData(QStringLiteral("ND-9")));
    EXPECT_EQ(db.NoFaktur, QString());
    EXPECT_EQ(db.VENDOR_ID, QString());
    EXPECT_EQ(db.Tanggal, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(db.Kurs, 1);
    EXPECT_DOUBLE_EQ(db.Bayar, 0);
    EXPECT_DOUBLE_EQ(db.JUMLAH, 1000) << "kept from the note before";
    EXPECT_TRUE(db.Posted);
}

TEST_P(DBData, FindTaxNoReadsTheNotesOwnRecordAndThePurchasesTaxInvoice)
{
    addReceipt("RT-1", QDate(2026, 3, 1), true, 100, 1, "V1", "IDR", "R");
    addReturnLine("RT-1", "GRN-7");
    addInvoice({.no = "ND-1", .tipe = "R"});
    addInvoice({.no = "ND-2", .tipe = "R"});
    addTax("RX-1", "011.000-26.00000001", "ND-1", "R", "RT-1", "R", QDate(2026, 3, 6));
    // This record belongs to another document, AP-1, and is reached only through the goods: ND-1
    // covers RT-1, whose line names GRN-7, and GRN-7 stands on this record.
    addTax("TX-1", "010.000-26.00000009", "AP-1", "B", "GRN-7", "B", QDate(2026, 2, 20));
    clsDB db;
    EXPECT_TRUE(db.FindTaxNo(QStringLiteral("ND-1")));
    EXPECT_EQ(db.PajakNo, QStringLiteral("011.000-26.00000001"));
    EXPECT_EQ(db.PajakTgl, QDate(2026, 3, 6));
    EXPECT_DOUBLE_EQ(db.PajakKurs, 15000);
    EXPECT_EQ(db.PajakJualNo, QStringLiteral("010.000-26.00000009"));
    EXPECT_EQ(db.PajakJualTgl, QDate(2026, 2, 20));
    // A note without a record of its own.
    EXPECT_FALSE(db.FindTaxNo(QStringLiteral("ND-2")));
    // The same object held ND-1's tax data a moment ago. All five fields must be replaced, or ND-2
    // would show the tax numbers of another note.
    EXPECT_EQ(db.PajakNo, QString());
    EXPECT_EQ(db.PajakTgl, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(db.PajakKurs, 1);
    EXPECT_EQ(db.PajakJualNo, QString());
    EXPECT_EQ(db.PajakJualTgl, QDate(2026, 3, 10));
}

TEST_P(DBData, DeleteRemovesTheNoteItsLinesAndItsOwnTaxRecordOnlyAndAFailureLeavesEverything)
{
    addInvoice({.no = "ND-1", .tipe = "R"});
    addInvoice({.no = "AP-1"});
    // Rows of another kind under the note's number, which the delete leaves alone.
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'ND-1', 'R', 'RT-1', 'R')", {sPTID, sLOID});
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'ND-1', 'B', 'GRN-1', 'B')", {sPTID, sLOID});
    addTax("RX-1", "011.1", "ND-1", "R", "RT-1", "R");
    addTax("TX-1", "010.1", "ND-1", "B", "GRN-1", "B");
    // A tax record without any lines. It must survive, so the delete may not sweep up every header
    // that has no lines left.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'TX-0', 'left alone', 'B')", {sPTID, sLOID});
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QStringList before = tableContents(tables);
    clsDB db;
    db.NoFaktur = QStringLiteral("ND-1");
    // Round n makes the nth statement of the delete fail. Once n is past the last statement
    // nothing fails, the delete succeeds and the loop ends, so each statement has had its turn
    // without the test knowing how many there are.
    for (int n = 1;; ++n) {
        cnn().failStatement(n);
        const bool ok = db.DeleteData();
        // Switched off before the checks, because they use the same connection and would otherwise
        // meet the failure themselves.
        cnn().failStatement(0);
        if (ok)
            break;
        ASSERT_LT(n, 20);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
        // Comparing all four tables shows that the statements which ran before the failing one
        // were undone too.
        ASSERT_EQ(tableContents(tables), before) << "statement " << n;
    }
    // Number and kind are joined because a number alone does not identify a document; "AP-1B" is
    // invoice AP-1 of kind B.
    EXPECT_EQ(column("select NoFaktur || Tipe from Inv_AP"), QStringList{"AP-1B"});
    EXPECT_EQ(column("select GRNNO from Inv_AP_Detail"), QStringList{"GRN-1"});
    EXPECT_EQ(column("select Autono from Inv_Tax order by Autono"), (QStringList{"TX-0", "TX-1"}));
    EXPECT_EQ(column("select Autono from Inv_Tax_Detail"), QStringList{"TX-1"});

    // A posted note stays.
    addInvoice({.no = "ND-2", .posted = true, .tipe = "R"});
    db.NoFaktur = QStringLiteral("ND-2");
    EXPECT_FALSE(db.DeleteData());
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur='ND-2'"), 1);
}

TEST_P(DBData, PostingJournalsEachKindBalancedAndUnpostingPassesOverValidatedNotes)
{
    // Kind 1 journals the VAT, kinds 2 and 3 the base and the VAT; a note of amount 0 is not journalled.
    addInvoice({.no = "ND-1", .dpp = 1000, .ppn = 110, .kind = "1", .tipe = "R"});
    addInvoice({.no = "ND-2", .dpp = 500, .ppn = 55, .kind = "2", .tipe = "R"});
    addInvoice({.no = "ND-3", .dpp = 300, .ppn = 0, .kind = "3", .tipe = "R"});
    addInvoice({.no = "ND-4", .dpp = 0, .ppn = 0, .kind = "2", .tipe = "R"});
    addInvoice({.no = "ND-5", .gl = QDate(2026, 4, 2), .tipe = "R"});  // outside the range
    // Its number and date both fall in the posting range, so only its kind keeps it out.
    addInvoice({.no = "AP-6", .dpp = 10, .ppn = 1.1});                  // an invoice
    costing::PostResult r = post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    // ND-4 is missing here and in the posted numbers below: a note that is not journalled is not
    // marked as posted either.
    EXPECT_EQ(r.numbers(), (QStringList{"ND-1", "ND-2", "ND-3"}));
    EXPECT_EQ(column("select NoFaktur from Inv_AP where Posted=1 order by NoFaktur"), (QStringList{"ND-1", "ND-2", "ND-3"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"ND-1", "ND-2", "ND-3"}));
    // The sort puts the debit line of each note first and then the credits by account, which makes
    // the row order fixed. For ND-2 that is 555 debit against 55 VAT and 500 base; ND-3 has no VAT
    // and so no line for it.
    auto j = cnn().query(QStringLiteral("select GLNOTA, GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL order by GLNOTA, GLDEBET desc, GLNOACC"));
    EXPECT_EQ(rows(j.get(), {"GLNOTA", "GLNOACC", "#GLDEBET", "#GLKREDIT"}),
              (QStringList{"ND-1|2-1000|110.00|0.00", "ND-1|1-1500|0.00|110.00", "ND-2|2-1000|555.00|0.00", "ND-2|1-1500|0.00|55.00",
                           "ND-2|5-1000|0.00|500.00", "ND-3|2-1000|300.00|0.00", "ND-3|5-1000|0.00|300.00"}));
    EXPECT_EQ(count("select count(*) from (select GLNOTA from v_GLJURNAL group by GLNOTA having sum(GLDEBET) <> sum(GLKREDIT)) x"), 0);
    // Collects only the lines that start with "Error". Together with the result being ok, this
    // shows that the ledger's own check for March 2026 accepts the journals just written.
    ledger::JournalCheckSink sink;
    QStringList findings;
    sink.addLine = [&](const QString& l) {
        if (l.startsWith(QLatin1String("Error")))
            findings << l;
    };
    EXPECT_TRUE(ledger::runJournalCheck(true, 3, 2026, sink).ok);
    EXPECT_EQ(findings, QStringList());

    addValidation("VH-1", "ND-2", -500, -55, "R");  // an unposted validation holds it too
    r = post(false);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"ND-1", "ND-3"}));
    EXPECT_EQ(column("select NoFaktur from Inv_AP where Posted=1 order by NoFaktur"), QStringList{"ND-2"});
    // Unposting takes away the journals of ND-1 and ND-3 along with their posted mark, while ND-2,
    // passed over, keeps both.
    EXPECT_EQ(journalNumbers(), QStringList{"ND-2"});
}

TEST_P(DBData, AJournalThatCannotBeWrittenLeavesEveryNoteUnposted)
{
    addInvoice({.no = "ND-1", .tipe = "R"});
    // Placed between two notes of a usual kind, so the run has valid work on either side of the
    // refusal. None of it may remain: a posting is all or nothing across its notes.
    addInvoice({.no = "ND-2", .kind = "7", .tipe = "R"});  // a kind the journal refuses
    addInvoice({.no = "ND-3", .tipe = "R"});
    const QStringList tables{"Inv_AP", "v_GLNOTA", "v_GLJURNAL"};
    const QStringList before = tableContents(tables);
    EXPECT_FALSE(post(true).isCompleted());
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(tableContents(tables), before);
}

}  // namespace

namespace {

class SupplierNotePrint : public APTest {};
ERP_DB_TEST_SUITE(SupplierNotePrint);

// The note print names the supplier and gives the amount in words in the currency's name: a supplier or
// currency that could not be read is told and nothing is printed, never a supplier "not found" nor an amount
// in Rupiah; one that is not there keeps its own answer.
TEST_P(SupplierNotePrint, AFailedReadIsToldAndPrintsNothing)
{
    // Any existing row is removed first, so the insert cannot collide and the name looked for in
    // the words is known.
    exec("delete from Inv_Currency where Currency_Id='USD'");
    exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dolar Amerika')");
    payables::SupplierNote note{.number = QStringLiteral("ND-1"), .vendorId = QStringLiteral("V1"), .currencyId = QStringLiteral("USD"),
                                .remark = QString(), .date = QDate(2026, 3, 10), .dueDate = QDate(2026, 4, 9), .amount = 12.5};
    auto print = [&](const payables::SupplierNote& n, documents::PrintJob& job) {
        return payables::supplierNoteJob(QStringLiteral("NotaDebet"), QStringLiteral("Nota"), n, job);
    };
    int failedReads = 0;
    for (int n = 1;; ++n) {
        // The failure counter tells whether the nth statement was reached at all. If it has not
        // moved, the print ran undisturbed, and this last round checks the normal result and ends
        // the loop.
        const quint64 failures = db::Connection::failureCount();
        documents::PrintJob job;
        cnn().failStatement(n);
        const bool printed = print(note, job);
        cnn().failStatement(0);
        if (db::Connection::failureCount() == failures) {
            ASSERT_TRUE(printed);
            EXPECT_TRUE(prompter.empty());
            EXPECT_EQ(job.parameter(QStringLiteral("Supplier")), QStringLiteral("PT Pemasok"));
            EXPECT_TRUE(job.parameter(QStringLiteral("Terbilang")).contains(QLatin1String("Dolar Amerika")))
                << job.parameter(QStringLiteral("Terbilang")).toStdString();
            break;
        }
        ++failedReads;
        EXPECT_FALSE(printed) << n;
        // An empty template name shows that the job was not filled in, so the caller has nothing
        // to print.
        EXPECT_TRUE(job.templateName.isEmpty()) << n;
        // Taking the texts also empties the prompter, so each round counts only its own message.
        const QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << n;
        EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << n << ": " << told.first().toStdString();
        // The error number must be back at 0 once the failure has been told, so it cannot be taken
        // for an error of a later step.
        EXPECT_EQ(nErrNo, 0) << n;
    }
    // Without this the test would also pass if the injected failure never took effect and the
    // first round already printed.
    EXPECT_GE(failedReads, 2);  // the supplier's read and the currency's at least

    // Not there: a supplier is refused, a currency is named Rupiah.
    documents::PrintJob job;
    note.currencyId = QStringLiteral("XYZ");
    ASSERT_TRUE(print(note, job));
    EXPECT_TRUE(job.parameter(QStringLiteral("Terbilang")).contains(QLatin1String("Rupiah")));
    note.vendorId = QStringLiteral("NOBODY");
    EXPECT_FALSE(print(note, job));
    // The exact text matters: a supplier that does not exist gets this answer, while a failed read
    // above gets a failure message.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data Supplier tidak temukan...!!!"});
}

}  // namespace
