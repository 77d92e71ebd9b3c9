// The invoice data class: the list of a GL-date period with what is settled, the billed-sales and down-payment
// lists in both modes, the reading of a row, and the find by number.
#include "ARFixture.h"

namespace {

// Adds nothing to ARTest. The type of its own gives these cases a suite name that the macro below
// and the TEST_P lines share.
class ARData : public ARTest {};
ERP_DB_TEST_SUITE(ARData);

TEST_P(ARData, ListHoldsThePeriodsInvoicesByGLDateWithWhatIsSettled)
{
    // Lies on the first day of the period, so the lower bound must include it. With the fixture's
    // defaults it totals 1000 + 110 = 1110, the base of the percentages checked below.
    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 1)});
    // Dated inside the period, ledger date outside it.
    addInvoice({.no = "A-2", .gl = QDate(2026, 4, 1), .date = QDate(2026, 3, 2)});
    // Lies on the last day of the period and carries no VAT, so its total is 1200. It belongs to
    // C2, which the customer filter further down depends on.
    addInvoice({.no = "A-3", .gl = QDate(2026, 3, 31), .dpp = 1200, .ppn = 0, .cust = "C2"});
    // An invoice of nothing has no total to divide by. The list is expected to show it as 100.00 %
    // settled rather than fail on it.
    addInvoice({.no = "A-4", .gl = QDate(2026, 3, 15), .dpp = 0, .ppn = 0});
    // A credit note of the same number, and an invoice of another location.
    addInvoice({.no = "A-1", .dpp = 77, .tipe = "R"});
    addInvoice({.no = "A-9", .loid = "X"});
    // 250 + 27.5 = 277.5 of 1110 is exactly 25 %. VP-2 adds a second line of zero to the same
    // invoice, so a join that repeated the invoice per validation line would show up in the row
    // list.
    addValidation("VP-1", "A-1", 250, 27.5);
    addValidation("VP-2", "A-1", 0, 0);
    // The credit note's settlement is not the invoice's.
    addValidation("VP-3", "A-1", 9, 0, QDate(), "R");
    // A line naming the invoice in other letters settles it too; one naming an invoice of another period does not
    // count here.
    addValidation("VP-4", "a-3", 100, 0);
    addInvoice({.no = "A-5", .gl = QDate(2026, 2, 27), .cust = "C2"});
    addValidation("VP-5", "A-5", 1000, 110);

    clsAR ar;
    ar.Periode1 = QDate(2026, 3, 1);
    ar.Periode2 = QDate(2026, 3, 31);
    ar.OpenData();
    ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
    db::Recordset* rs = ar.DataSource(0);
    // A-2 is missing because its ledger date is 1 April, although its invoice date is in March.
    // A-9 belongs to another location, A-5 to February, and the credit note A-1 must not add a
    // second A-1.
    EXPECT_EQ(numbers(rs), (QStringList{"A-4", "A-3", "A-1"}));
    EXPECT_EQ(rs->Sort(), QStringLiteral("NOFAKTUR Desc"));
    // Looks the row up by number on every call, so it does not depend on the sort. rs is fetched
    // once and still read after the later OpenData calls, so these checks rely on the list being
    // reopened in the same Recordset object.
    auto at = [&](const QString& no, const char* field) {
        for (int r = 0; r < rs->RecordCount(); ++r)
            if (rs->valueAt(r, rs->fieldIndex("NoFaktur")).toString() == no)
                return rs->valueAt(r, rs->fieldIndex(QString::fromLatin1(field)));
        return QVariant();
    };
    EXPECT_DOUBLE_EQ(at("A-1", "Bayar").toDouble(), 277.5);
    EXPECT_DOUBLE_EQ(at("A-1", "BayarDPP").toDouble(), 250);
    EXPECT_DOUBLE_EQ(at("A-1", "BayarPPN").toDouble(), 27.5);
    EXPECT_EQ(at("A-1", "Lunas").toString(), QStringLiteral("25.00 %"));
    // 100 of 1200 is 8.333 %, shown with two decimals. The settling line spells the number "a-3",
    // so this value also proves the match without regard to case.
    EXPECT_EQ(at("A-3", "Lunas").toString(), QStringLiteral("8.33 %"));
    EXPECT_DOUBLE_EQ(at("A-3", "Bayar").toDouble(), 100);
    EXPECT_EQ(at("A-4", "Lunas").toString(), QStringLiteral("100.00 %"));
    EXPECT_DOUBLE_EQ(at("A-3", "DPP").toDouble(), 1100);
    EXPECT_EQ(at("A-1", "GLNAMAACC").toString(), QStringLiteral("Penjualan"));
    EXPECT_DOUBLE_EQ(at("A-1", "Total_Faktur").toDouble(), 1110);

    // A customer's list keeps what was settled of each of its invoices.
    ar.ID = QStringLiteral("C2");
    ar.OpenData();
    EXPECT_EQ(numbers(ar.DataSource(0)), QStringList{"A-3"});
    EXPECT_DOUBLE_EQ(at("A-3", "Bayar").toDouble(), 100);
    ar.ID = QStringLiteral("C1");
    ar.OpenData();
    EXPECT_EQ(numbers(ar.DataSource(0)), (QStringList{"A-4", "A-1"}));
    EXPECT_DOUBLE_EQ(at("A-1", "Bayar").toDouble(), 277.5);
    EXPECT_DOUBLE_EQ(at("A-1", "BayarPPN").toDouble(), 27.5);
    // A quote in the customer filter is a value, not a statement.
    ar.ID = QStringLiteral("C1' or '1'='1");
    // Pasted into the statement, this text would close the string and add a condition that is true
    // for every row. Taken as a value it matches no customer, so the list is empty and no error is
    // set.
    ar.OpenData();
    EXPECT_EQ(nErrNo, 0);
    EXPECT_EQ(numbers(ar.DataSource(0)), QStringList{});
}

TEST_P(ARData, GetDataReadsEachColumnOnItsOwn)
{
    addInvoice({.no = "A-1", .due = QDate(2026, 4, 30)});
    addInvoice({.no = "A-2"});
    // A-1 gets a value in each optional column and A-2 gets NULL there. Reading A-1 first and A-2
    // second then shows which members a NULL clears and which it leaves alone.
    exec("update Inv_AR set Notes='catatan', CustRefNo='PO-9', Order_No='OJ-1', SPPB='SP-1', "
         "NotesUpdate=?, NotesPIC='Rina' where NoFaktur='A-1'", {QDateTime(QDate(2026, 3, 7), QTime(9, 5))});
    exec("update Inv_AR set Notes=NULL, CustRefNo=NULL, Order_No=NULL, SPPB=NULL, Duedate=NULL where NoFaktur='A-2'");
    clsAR ar;
    ar.Periode1 = QDate(2026, 1, 1);
    ar.Periode2 = QDate(2026, 12, 31);
    ar.Charges = 5;
    ar.OpenData();
    // Moving changes the current row and GetData then copies that row into the members, so each
    // check needs both calls in this order.
    ar.LastRec();  // A-1 (the list runs highest number first)
    ar.GetData();
    EXPECT_EQ(ar.NoFaktur, QStringLiteral("A-1"));
    EXPECT_EQ(ar.Notes, QStringLiteral("catatan"));
    EXPECT_EQ(ar.ORDERNO, QStringLiteral("OJ-1"));
    EXPECT_EQ(ar.NotesPIC, QStringLiteral("Rina"));
    EXPECT_EQ(ar.NotesUpdate, QStringLiteral("07-03-2026 09:05"));
    EXPECT_EQ(ar.DueDate, QDate(2026, 4, 30));
    EXPECT_EQ(ar.NotesDate, clsAR::zeroDate());
    EXPECT_DOUBLE_EQ(ar.JlhPPN, 110);
    EXPECT_DOUBLE_EQ(ar.PPN, 11);
    EXPECT_EQ(ar.Acc_Pendapatan, QStringLiteral("4-1000"));
    EXPECT_DOUBLE_EQ(ar.Charges, 5) << "no row carries charges";
    ar.FirstRec();
    ar.GetData();
    EXPECT_EQ(ar.NoFaktur, QStringLiteral("A-2"));
    for (const QString* t : {&ar.Notes, &ar.CustRefNo, &ar.ORDERNO, &ar.SPPB})
        EXPECT_EQ(*t, QString());
    EXPECT_EQ(ar.DueDate, QDate(2026, 4, 30)) << "a NULL due date leaves the previous row's";
    // Navigation stays inside the set.
    ar.PreviousRec();
    // PreviousRec on the first row must stay on A-2, and NextRec after LastRec must stay on A-1.
    // Reading past either end would give no row or stale members.
    ar.GetData();
    EXPECT_EQ(ar.NoFaktur, QStringLiteral("A-2"));
    ar.LastRec();
    ar.NextRec();
    ar.GetData();
    EXPECT_EQ(ar.NoFaktur, QStringLiteral("A-1"));
}

TEST_P(ARData, BilledSalesListsInBothModes)
{
    // Of the eight sales this one alone meets every condition. Each of the others breaks a single
    // one, so a condition dropped from the query brings its sale into the list.
    addSale("SJ-1", QDate(2026, 3, 1), true);
    addSale("SJ-2", QDate(2026, 3, 2), true);                           // billed below
    addSale("SJ-3", QDate(2026, 3, 3), false);                          // not posted
    addSale("SJ-4", QDate(2026, 3, 3), true, "C1", "IDR", true);        // cancelled
    addSale("SJ-5", QDate(2026, 3, 3), true, "C2");                     // another customer
    addSale("SJ-6", QDate(2026, 3, 3), true, "C1", "USD");              // another currency
    addSale("SJ-7", QDate(2026, 3, 20), true);                          // after the invoice date
    addSale("SJ-8", QDate(2026, 3, 3), true, "C1", "IDR", false, "R");  // a return
    addInvoice({.no = "A-1"});
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) "
         "values (?, ?, 'A-1', 'S', 'SJ-2', 'S', 500, 55, 1)", {sPTID, sLOID});

    clsAR ar;
    // The cut-off of the outstanding list: SJ-7 of 20 March is later than 10 March and drops out,
    // while the sales of early March pass the date condition.
    ar.R_Date1 = QDate(2026, 3, 10);
    // An empty invoice number with the last argument true asks for the sales still to be billed,
    // and the result lands in DataSource(1). The call with a number alone, further down, reads the
    // lines stored on that invoice into DataSource(5).
    ar.OpenDataDetail(QString(), "C1", "IDR", "S1", true);
    ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
    EXPECT_EQ(numbers(ar.DataSource(1), "InvoiceNo"), QStringList{"SJ-1"});
    EXPECT_DOUBLE_EQ(ar.DataSource(1)->number("DPP"), 500);
    EXPECT_DOUBLE_EQ(ar.DataSource(1)->number("PPN"), 55);
    // The column description changes with the mode. The outstanding list starts with the tick
    // column "Cek", while the stored lines have no field there and another kind, so a grid must be
    // set up again after switching.
    EXPECT_EQ(ar.ListFields()[0].field, QStringLiteral("Cek"));
    EXPECT_EQ(ar.ListFields()[0].kind, QStringLiteral("3"));
    EXPECT_EQ(ar.ListFields()[3].field, QStringLiteral("Invoiceno"));

    ar.OpenDataDetail("A-1");
    EXPECT_EQ(numbers(ar.DataSource(5), "GRNNO"), QStringList{"SJ-2"});
    EXPECT_EQ(ar.ListFields()[0].field, QString());
    EXPECT_EQ(ar.ListFields()[0].kind, QStringLiteral("2"));
    EXPECT_EQ(ar.ListFields()[3].field, QStringLiteral("GRNNo"));
    EXPECT_EQ(ar.DataSource(0), ar.DataSource());
}

TEST_P(ARData, DownPaymentsListInBothModes)
{
    addInvoice({.no = "DP-1", .dpp = 1000, .ppn = 110, .posted = true, .kind = "3"});
    addInvoice({.no = "DP-2", .dpp = 500, .ppn = 55, .posted = true, .kind = "3"});   // fully deducted
    addInvoice({.no = "DP-3", .dpp = 500, .ppn = 55, .posted = false, .kind = "3"});  // not posted
    addInvoice({.no = "DP-4", .dpp = 500, .ppn = 55, .posted = true, .kind = "2"});   // not a down payment
    addInvoice({.no = "DP-5", .dpp = 500, .ppn = 55, .posted = true, .cust = "C2", .kind = "3"});
    addInvoice({.no = "A-1"});
    addInvoice({.no = "A-2"});
    // Deducts 400 + 44 from DP-1, which leaves 600 + 66 of its 1000 + 110. The second row uses up
    // DP-2 completely, so it must vanish from the open list instead of showing with zero.
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate) values "
         "(?, ?, 'A-1', 'S', 'DP-1', 'S', 400, 44, 1, 1)", {sPTID, sLOID});
    exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, Rate, TaxRate) values "
         "(?, ?, 'A-2', 'S', 'DP-2', 'S', 500, 55, 1, 1)", {sPTID, sLOID});

    clsAR ar;
    ar.OpenDataDetail2(QString(), "C1", "IDR", true);
    ASSERT_EQ(nErrNo, 0) << sErrMsg.toStdString();
    EXPECT_EQ(numbers(ar.DataSource(2), "InvoiceNo"), QStringList{"DP-1"});
    EXPECT_DOUBLE_EQ(ar.DataSource(2)->number("DPP"), 600);
    EXPECT_DOUBLE_EQ(ar.DataSource(2)->number("PPN"), 66);
    EXPECT_EQ(ar.ListFieldss()[2].field, QStringLiteral("Invoiceno"));
    // Both modes of the down-payment list use DataSource(2), unlike the billed sales, so this call
    // replaces the open list read above.
    ar.OpenDataDetail2("A-1");
    EXPECT_EQ(numbers(ar.DataSource(2), "DPNO"), QStringList{"DP-1"});
    EXPECT_EQ(ar.ListFieldss()[0].kind, QStringLiteral("2"));
    // CloseData leaves the down-payment set open.
    ar.CloseData();
    EXPECT_TRUE(ar.DataSource(2)->isOpen());
}

TEST_P(ARData, FindDataCountsSettlementsLeavingOneValidationOut)
{
    addInvoice({.no = "A-1", .posted = true});
    addValidation("VP-1", "A-1", 300, 33);
    addValidation("VP-2", "A-1", -100, -11);  // counted by its absolute value
    clsAR ar;
    ar.Periode1 = QDate(2026, 1, 1);
    ar.Periode2 = QDate(2026, 12, 31);
    ar.OpenData();
    // FindData reads one invoice by number while the list is open. The row count is kept to show
    // afterwards that the search did not reopen or narrow the list.
    const int listed = ar.DataSource(0)->RecordCount();
    struct Case { const char* payNo; double bayar, dpp, ppn; };
    // Without an exclusion 300 + 33 and the absolute 100 + 11 make 444. Leaving VP-1 out keeps
    // 111, and naming VP-9, which does not exist, leaves nothing out.
    for (const Case& c : {Case{"", 444, 400, 44}, Case{"VP-1", 111, 100, 11}, Case{"VP-9", 444, 400, 44}}) {
        SCOPED_TRACE(c.payNo);
        ASSERT_TRUE(ar.FindData("A-1", QString::fromLatin1(c.payNo)));
        EXPECT_DOUBLE_EQ(ar.Bayar, c.bayar);
        EXPECT_DOUBLE_EQ(ar.BayarDPP, c.dpp);
        EXPECT_DOUBLE_EQ(ar.BayarPPN, c.ppn);
        EXPECT_DOUBLE_EQ(ar.JUMLAH, 1000);
        EXPECT_TRUE(ar.Posted);
    }
    EXPECT_EQ(ar.DataSource(0)->RecordCount(), listed) << "the list keeps its rows";
    // A rate other than the default, so the check below can tell a reset to 1 from a value that
    // was simply left. A failed search must empty the object and not leave A-1's data in it.
    ar.Kurs = 7;
    EXPECT_FALSE(ar.FindData("A-404"));
    EXPECT_EQ(ar.NoFaktur, QString());
    EXPECT_DOUBLE_EQ(ar.Kurs, 1);
    EXPECT_DOUBLE_EQ(ar.Bayar, 0);
    EXPECT_EQ(ar.Tanggal, QDate(2026, 3, 10));
    EXPECT_FALSE(ar.Posted);
}

}  // namespace
