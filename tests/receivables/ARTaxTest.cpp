// The tax-invoice data class: the tax record and exchange-rate decree of an invoice, serial uniqueness, the
// posting of the older invoices of the sales table, and its delete.
#include "masters/pattern/ApprovalGuard.h"
#include "ARFixture.h"

#include "receivables/clsAR_Tax.h"

namespace {

// Checks clsAR_Tax through its public fields and calls: a test fills in the range, month or
// number, calls the method, then reads the object's fields, its DataSource or the tables. The
// field TaxNo needs care, because FindTaxNo leaves a tax serial in it while FindData and
// DeleteData use it for the invoice number. Posting works on the older invoices in Inv_Penjualan,
// whereas the lists and the delete work on Inv_AR, and a number present in both tables blocks
// posting.
class ARTax : public ARTest {
protected:
    // The number and its date are variants so that a case can store NULL for them. The rate of
    // 15000 is fixed and differs from the Kurs of 1 expected below, so a rate taken from the
    // decree would be noticed.
    void addDecree(const QString& cur, const QDate& date, const QVariant& no, const QVariant& noDate)
    {
        exec("insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) values (?, '1', ?, 15000, ?, ?)",
             {cur, date, no, noDate});
    }
};
ERP_DB_TEST_SUITE(ARTax);

TEST_P(ARTax, FindTaxNoGivesTheRecordAndTheDecreeInForce)
{
    struct Case {
        const char* name;
        QStringList records;  // Autono of the invoice's tax records
        QList<QDate> decrees; // of its currency, each numbered "KMK-<day>"
        bool nullDecreeDate;
        bool found;
        const char* taxNo;
        const char* noKMK;
        QDate tglKMK;
    };
    // The decree wanted is the latest one dated on or before this day. With decrees of 1 and 6
    // March the first applies, giving KMK-1; one dated 5 March itself already counts and beats the
    // older one of February.
    const QDate taxDate(2026, 3, 5);
    const Case cases[] = {
        {"no tax record", {}, {QDate(2026, 3, 1)}, false, false, "", "", clsAR_Tax::zeroDate()},
        {"no decree", {"SX-1"}, {}, false, true, "010.900-26.00000001", "", clsAR_Tax::zeroDate()},
        {"two records, one decree before and one after", {"SX-1", "SX-2"}, {QDate(2026, 3, 1), QDate(2026, 3, 6)}, false, true,
         "010.900-26.00000001", "KMK-1", QDate(2026, 3, 1)},
        {"a decree of the tax date itself", {"SX-1"}, {QDate(2026, 2, 1), taxDate}, false, true, "010.900-26.00000001", "KMK-5", taxDate},
        {"a decree without its date", {"SX-1"}, {QDate(2026, 3, 1)}, true, true, "010.900-26.00000001", "KMK-1", QDate(2026, 3, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share invoice A-1 and the same currencies, so rows left from one case would
        // change the answer of the next.
        exec("delete from Inv_Tax");
        exec("delete from Inv_Tax_Detail");
        exec("delete from Inv_Currency_Detail");
        // Serials are numbered from 1 in the order of the records, so the case with two records
        // shows that the serial of SX-1 is the one returned.
        for (int i = 0; i < c.records.size(); ++i)
            addTaxRecord(c.records[i], "A-1", QStringLiteral("010.900-26.0000000%1").arg(i + 1), taxDate, "USD");
        for (const QDate& d : c.decrees)
            addDecree("USD", d, QStringLiteral("KMK-%1").arg(d.day()), c.nullDecreeDate ? QVariant() : QVariant(d));
        // Dated on the tax date itself, this would beat the USD decree of 1 March, and would fill
        // the case without decrees, if the search ignored the currency.
        addDecree("EUR", taxDate, "KMK-EUR", taxDate);  // another currency's
        clsAR_Tax tax;
        // A value no case expects, so the 1 checked below must have been set by FindTaxNo, even
        // when it finds no record.
        tax.Kurs = 9;
        EXPECT_EQ(tax.FindTaxNo("A-1"), c.found);
        EXPECT_EQ(tax.TaxNo, QString::fromLatin1(c.taxNo));
        EXPECT_EQ(tax.NoKMK, QString::fromLatin1(c.noKMK));
        EXPECT_EQ(tax.tglKMK, c.tglKMK);
        // Without a tax record the date becomes 10 March 2026, the same day that replaces a
        // decree's missing date in the last case.
        EXPECT_EQ(tax.TaxDate, c.found ? taxDate : QDate(2026, 3, 10));
        EXPECT_DOUBLE_EQ(tax.Kurs, 1);
        EXPECT_EQ(tax.CurrencyId, c.found ? QStringLiteral("USD") : QString());
    }
}

TEST_P(ARTax, SerialIsUniqueAmongTheOutputTaxOfTheCompanyAndLocation)
{
    // Only this row belongs to the current company and location and has Type S. The next three
    // each differ from it in one respect, the location, the company or the type, so each shows
    // that its own condition is applied.
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'SX-1', '010.900-26.00000001', 'S')", {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, 'X', 'SX-1', '010.900-26.00000002', 'S')", {sPTID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values ('OTH', ?, 'SX-1', '010.900-26.00000003', 'S')", {sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type) values (?, ?, 'TX-1', '010.900-26.00000004', 'B')", {sPTID, sLOID});
    clsAR_Tax tax;
    // The last two serials test how the text reaches the query. Read as a pattern, the one ending
    // in % would match the stored serial ending in 1, and a bare apostrophe must come back as not
    // taken.
    const struct { const char* serial; bool taken; } cases[] = {
        {"010.900-26.00000001", true}, {"010.900-26.00000002", false}, {"010.900-26.00000003", false},
        {"010.900-26.00000004", false}, {"010.900-26.0000000%", false}, {"'", false}};
    for (const auto& c : cases)
        EXPECT_EQ(tax.FindTaxnoUnique(QString::fromLatin1(c.serial)), c.taken) << c.serial;
}

TEST_P(ARTax, PostsTheOlderInvoicesOfTheSalesTable)
{
    // The eighth argument separates an older invoice, "1", from a delivery, "0". Of these four
    // rows, only the first two are invoices dated within March.
    addSale("OLD-1", QDate(2026, 3, 2), false, "C1", "IDR", false, "S", "1", 500);
    addSale("OLD-2", QDate(2026, 3, 3), false, "C1", "IDR", false, "S", "1", 0);    // no amount: flagged only
    addSale("SJ-1", QDate(2026, 3, 3), false);                                      // a delivery, not an invoice
    addSale("OLD-3", QDate(2026, 4, 3), false, "C1", "IDR", false, "S", "1", 500);  // outside the range
    clsAR_Tax tax;
    tax.Post_Date1 = QDate(2026, 3, 1);
    tax.Post_Date2 = QDate(2026, 3, 31);
    // The bounds are compared as text, and "0" to "zzz" encloses the numbers used here, so the
    // dates and the kind of row alone decide what is posted.
    tax.Post_Faktur1 = QStringLiteral("0");
    tax.Post_Faktur2 = QStringLiteral("zzz");
    const costing::PostResult r = tax.Post(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), (QStringList{"OLD-1", "OLD-2"}));
    // OLD-2 counts although its amount is zero. The total of two also shows that the delivery and
    // the April invoice were left alone.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where Posted=1"), 2);

    // A number of the range that a receivable invoice of Inv_AR also holds refuses the run before anything.
    exec("update Inv_Penjualan set Posted=0");
    addInvoice({.no = "OLD-1", .posted = true});
    // The receivables' own posting finds nothing to do over the same range: its OLD-1 is already
    // posted, and the unposted rows of the sales table are not its concern.
    clsAR post;
    post.Post_Date1 = QDate(2026, 3, 1);
    post.Post_Date2 = QDate(2026, 3, 31);
    post.Post_Faktur1 = QStringLiteral("0");
    post.Post_Faktur2 = QStringLiteral("zzz");
    ASSERT_TRUE(post.Post(true).kind() == costing::PostResult::Kind::NothingToDo);
    // Read after the first run, so the journals it wrote are part of the comparison; a refused run
    // may neither add to them nor remove any.
    const QStringList before = testsupport::tableContents(cnn(), {"Inv_Penjualan", "Inv_AR", "v_GLNOTA", "v_GLJURNAL"});
    const costing::PostResult refused = tax.Post(true);
    EXPECT_EQ(refused.kind(), costing::PostResult::Kind::Refused);
    EXPECT_TRUE(refused.message().contains("OLD-1"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{refused.message()});
    // OLD-2 clashes with nothing, yet it stays unposted too: one shared number refuses the whole
    // range.
    EXPECT_EQ(testsupport::tableContents(cnn(), {"Inv_Penjualan", "Inv_AR", "v_GLNOTA", "v_GLJURNAL"}), before);
}

TEST_P(ARTax, UnpostingLeavesValidatedAndPrintedInvoicesPosted)
{
    addSale("OLD-1", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "1");
    addSale("OLD-2", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "1");
    addSale("OLD-3", QDate(2026, 3, 2), true, "C1", "IDR", false, "S", "1");
    exec("update Inv_Penjualan set IsPrint=1 where NoFaktur='OLD-2'");
    addValidation("VP-1", "OLD-3", 10, 0);
    clsAR_Tax tax;
    tax.Post_Date1 = QDate(2026, 3, 1);
    tax.Post_Date2 = QDate(2026, 3, 31);
    tax.Post_Faktur1 = QStringLiteral("0");
    tax.Post_Faktur2 = QStringLiteral("zzz");
    // Printed OLD-2 and validated OLD-3 are passed over without refusing the run, and the returned
    // numbers name only what was really unposted.
    EXPECT_EQ(tax.Post(false).numbers(), QStringList{"OLD-1"});
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where Posted=1"), 2);
}

TEST_P(ARTax, ListsAndDelete)
{
    clsAR_Tax tax;
    EXPECT_TRUE(tax.ListFields().isEmpty());
    EXPECT_EQ(tax.ListField()[9].caption, QStringLiteral("Bayar"));
    addInvoice({.no = "A-1", .posted = true});
    addInvoice({.no = "A-2", .gl = QDate(2026, 4, 1), .posted = true, .cust = "C2"});
    // The main list goes by the month of the GL date, so A-2 of April is absent. The TT lookup
    // further down ignores month and customer and shows both.
    tax.Bulan = 3;
    tax.Tahun = 2026;
    tax.OpenData();
    EXPECT_EQ(numbers(tax.DataSource(0)), QStringList{"A-1"});
    tax.LookTipe = QStringLiteral("TT");
    tax.OpenDataLookUp();
    EXPECT_EQ(numbers(tax.DataSource(0)), (QStringList{"A-1", "A-2"}));
    tax.LookTipe = QStringLiteral("AR");  // not a list of this class
    tax.OpenDataLookUp();
    // An unknown lookup type must replace the two rows of the previous list with an empty one, not
    // leave them standing, and it is not treated as an error.
    EXPECT_EQ(tax.DataSource(0)->RecordCount(), 0);
    EXPECT_EQ(nErrNo, 0);

    ASSERT_TRUE(tax.FindData("A-1"));
    EXPECT_EQ(tax.TaxNo, QStringLiteral("A-1"));
    EXPECT_EQ(tax.GLDate, QDate(2026, 3, 5));
    EXPECT_FALSE(tax.FindData("A-404"));
    // A failed search clears TaxNo, so the number of the invoice found before cannot be used by
    // mistake. That is also why it is set again before the delete below.
    EXPECT_EQ(tax.TaxNo, QString());

    // The delete takes the invoice's deductions and its own tax record with it.
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'A-1', 'S', 'DP-1', 'S', 10, 1)",
         {sPTID, sLOID});
    addTaxRecord("SX-1", "A-1");
    // A tax record tied to no invoice. It has to survive the delete, and it is the single row
    // counted in Inv_Tax at the end.
    addTaxRecord("SX-9", QString());
    tax.TaxNo = QStringLiteral("A-1");
    // A posted invoice stays, and the operator is told; unposted, it goes.
    EXPECT_FALSE(tax.DeleteData());
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Invoice A-1"))});
    exec("update Inv_AR set Posted=0 where NoFaktur='A-1'");
    ASSERT_TRUE(tax.DeleteData());
    // Neither count can be negative, so a sum of 0 means that both the invoice and its deductions
    // are gone.
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='A-1'") + count("select count(*) from Inv_AR_DP"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Tax"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Log"), 0);
}

}  // namespace
