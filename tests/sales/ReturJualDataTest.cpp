/*
 * Checks the data side of sales returns against the database: which returns and sale lines the
 * lists offer, what a save, edit, delete or approval writes, and what is refused. Sales and
 * returns share the Inv_Penjualan tables and differ by Tipe, S or R. Many tests post a sale,
 * return part of it through saveReturn() or SaveReturn(), then read the tables. What ties them
 * together is QtyReturn on the sale line, which must equal the sum of the return lines naming it.
 * Provoked errors stay in nErrNo, so tests clear it before going on.
 */
#include "ReturJualFixture.h"

#include "TableContents.h"
#include "platform/db/Recordset.h"
#include "sales/clsLookReturJual.h"

#include <cmath>

class ReturJualData : public ReturJualTest {
protected:
    // Keeps the order of the recordset, so comparing the result also checks the sorting. It leaves
    // the cursor at the end, and a caller that wants GetData() afterwards must move to a row
    // first.
    QStringList listed(db::Recordset* rs, const char* field = "NoFaktur")
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QLatin1String(field));
        return out;
    }
    // A return row written directly (a credit note when isAR): header only.
    void addReturnRow(const QString& no, const QString& cust, const QDate& date, const char* isAR = "0")
    {
        // An amount of 100 with 10 percent tax gives the total of 110 that JUMLAH is checked
        // against.
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Currency_Id, Rate, JlhFaktur, "
             "PCTPPN, JLHDISC, Posted, IsARModul) values (?, ?, 'R', ?, ?, ?, 'IDR', 1, 100, 10, 0, 0, ?)",
             {sPTID, sLOID, no, date, cust, QString::fromLatin1(isAR)});
    }
};

// --- list and header ---------------------------------------------------------------------------------------------

TEST_P(ReturJualData, TheListTakesSalesReturnsOfThePeriodWithTheCustomerNameOrNone)
{
    // RJ-1 and RJ-2 fall on the first and last day of the period and must both be listed, RJ-4 is
    // one day too late. CN-1 lies within the period, so only its IsARModul of 1 keeps it out.
    addReturnRow("RJ-1", "C1", QDate(2026, 3, 1));
    addReturnRow("RJ-2", "C2", QDate(2026, 3, 31));
    addReturnRow("RJ-3", "GONE", QDate(2026, 3, 15));
    addReturnRow("RJ-4", "C1", QDate(2026, 4, 1));
    addReturnRow("CN-1", "C1", QDate(2026, 3, 5), "1");
    clsReturJual r;
    r.Periode1 = QDate(2026, 3, 1);
    r.Periode2 = QDate(2026, 3, 31);
    // An ID that is empty or just blanks means no customer filter.
    for (const QString& id : {QString(), QStringLiteral("  ")}) {
        r.ID = id;
        r.OpenData();
        // The order is by number, descending, and not by date: RJ-3 of 15 March comes before RJ-2
        // of 31 March. RJ-3 also shows that a return stays listed when its customer row does not
        // exist.
        EXPECT_EQ(listed(r.DataSource(0)), (QStringList{"RJ-3", "RJ-2", "RJ-1"})) << "credit notes never appear";
    }
    r.ID = QStringLiteral("C1");
    r.OpenData();
    EXPECT_EQ(listed(r.DataSource(0)), QStringList{"RJ-1"});
    r.ID.clear();
    r.OpenData();
    auto* rs = r.DataSource(0);
    rs->MoveFirst();  // RJ-3: its customer row is missing
    // These three are filled beforehand to show which properties GetData() overwrites. The name
    // and due date survive while the approver is emptied, so an object moved from row to row can
    // still hold a name from an earlier one.
    r.Cust_Name = QStringLiteral("kept");
    r.DueDate = QDate(2020, 1, 1);
    r.ApproveBy = QStringLiteral("someone");
    r.GetData();
    EXPECT_EQ(r.NoFaktur, QStringLiteral("RJ-3"));
    EXPECT_EQ(r.Cust_Name, QStringLiteral("kept")) << "a NULL name leaves the property";
    EXPECT_EQ(r.DueDate, QDate(2020, 1, 1)) << "a return stores no due date";
    EXPECT_EQ(r.ApproveBy, QString()) << "a NULL approver reads as empty";
    EXPECT_DOUBLE_EQ(r.JUMLAH, 110);
    // RJ-2 has a customer row, so here the planted name is replaced.
    rs->MoveNext();
    r.GetData();
    EXPECT_EQ(r.Cust_Name, QStringLiteral("Pelanggan Dua"));
}

TEST_P(ReturJualData, TheLineLayoutFollowsTheModeAndHidesPricesWithoutTheReceivablePostRight)
{
    struct Case {
        bool pick;
        bool right;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        // The two strings differ in the sixth digit only, so the other INV_AR rights stay granted
        // and cannot be what changes the layout.
        rights({{"INV_AR", c.right ? "111111" : "111110"}});
        clsReturJual r;
        r.OpenDataDtl(QString(), c.pick, QStringLiteral("C1"), QStringLiteral("IDR"));
        const ui::ColumnLayout l = r.ListFields();
        ASSERT_EQ(l.size(), 18);
        SCOPED_TRACE(std::string(c.pick ? "pick" : "return") + (c.right ? " with right" : " without right"));
        EXPECT_EQ(l[0].caption, QLatin1String(c.pick ? "X" : "No"));
        EXPECT_EQ(l[0].field, QLatin1String(c.pick ? "Cek" : ""));
        EXPECT_EQ(l[0].kind, QLatin1String(c.pick ? "3" : ""));
        // In pick mode the rows are sale lines and show their own number and Seq_No. In a return
        // the same columns show FakturJual and Faktur_SeqNo, the link back to the sale line.
        EXPECT_EQ(l[1].field, QLatin1String(c.pick ? "NoFaktur" : "FakturJual"));
        EXPECT_EQ(l[2].field, QLatin1String(c.pick ? "Seq_No" : "Faktur_SeqNo"));
        // Without the right, columns 9 to 12 change their kind but stay in the layout. The count
        // is 18 in all four cases, so code that addresses columns by index works with or without
        // the right.
        for (int col = 9; col <= 12; ++col)
            EXPECT_EQ(l[col].kind, QLatin1String(c.right ? "" : "2")) << col;
        EXPECT_EQ(l[4].kind, QStringLiteral("1"));
    }
}

// --- what a return may take ----------------------------------------------------------------------------------------

// The data class's pick mode: posted sales of the customer and currency, at most 700 days old by the server's
// clock, while a line's quantity exceeds what the returns took of that product from that sale.
TEST_P(ReturJualData, ReturnableSaleLinesFollowTheSevenHundredDayAndReturnedQuantityRules)
{
    // The age limit runs from the server's clock, so the sales are dated back from today; fixed
    // dates would drop out of the list as time passes.
    const QDate today = QDate::currentDate();
    struct Case {
        const char* no;
        int daysAgo;
        const char* cust;
        const char* currency;
        bool posted;
        bool listed;
    };
    // Apart from S-699, each sale that must stay out breaks one rule only: age, posting, customer
    // or currency. 699 and 702 keep clear of the limit itself, where the time of day or a midnight
    // passing during the test could decide.
    const Case cases[] = {
        {"S-NEW", 1, "C1", "IDR", true, true},     {"S-699", 699, "C1", "IDR", true, true},
        {"S-702", 702, "C1", "IDR", true, false},  {"S-UNPOSTED", 5, "C1", "IDR", false, false},
        {"S-OTHER", 5, "C2", "IDR", true, false},  {"S-USD", 5, "C1", "USD", true, false},
    };
    for (const Case& c : cases) {
        Sale s = simple(QLatin1String(c.no), 4, today.addDays(-c.daysAgo));
        s.cust = QLatin1String(c.cust);
        s.currency = QLatin1String(c.currency);
        addSale(s);
        exec("update Inv_Penjualan set Posted=? where NoFaktur=?", {c.posted ? 1 : 0, s.no});
    }
    // A sale with two lines of P1 (3 and 5) from which 4 came back: only the line of 5 still exceeds it.
    Sale two = simple("S-TWO", 3, today.addDays(-2));
    two.lines << SaleLine{"P1", "RCV1", "B2", 5, 100, 50};
    addPostedSale(two);
    // A sale returned in full.
    addPostedSale(simple("S-FULL", 2, today.addDays(-3)));
    // Together with the next save this returns 3 + 1 = 4 of P1 from S-TWO. Returns are summed per
    // sale and product, not per line: the line of 3 goes because 3 is below 4, the line of 5 stays
    // because 5 is above it, although only 1 was returned against that line itself.
    saveReturn(draft({line("S-TWO", seqOf("S-TWO"), 3), line("S-FULL", seqOf("S-FULL"), 2)}));
    // The + 1 relies on the two lines of one sale having consecutive Seq_No values.
    saveReturn(draft({line("S-TWO", seqOf("S-TWO") + 1, 1)}));

    clsReturJual r;
    // The last argument must have no effect in pick mode: nothing in the data carries this text,
    // and the list still has to come back filled.
    r.OpenDataDtl(QString(), true, QStringLiteral("C1"), QStringLiteral("IDR"), QStringLiteral("ignored"));
    ASSERT_FALSE(sys().IsError());
    auto* rs = r.DataSource(1);
    QStringList got;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        got << rs->text(QStringLiteral("NoFaktur")) + QLatin1Char('/') + rs->text(QStringLiteral("Qty"));
        // Rows are offered unticked.
        EXPECT_EQ(rs->value(QStringLiteral("Cek")).toInt(), 0);
    }
    // Single sales were made with a quantity of 4. The Qty listed is the quantity sold and not
    // what is left, which is why S-TWO shows 5 after 4 came back. The insertion below works
    // because the listed cases stand in the array from newest to oldest, and S-TWO at two days
    // fits between S-NEW and S-699.
    QStringList want;
    for (const Case& c : cases)
        if (c.listed)
            want << QLatin1String(c.no) + QStringLiteral("/4");
    want.insert(1, QStringLiteral("S-TWO/5"));  // newest sale first
    EXPECT_EQ(got, want);
}

// The picker starts from the customer's sales and sums each line's returns apart: every other row that shares a
// column with them (another location's sale and return, a return line of another product or location, a sale
// line naming the sale as if returned, the customer's own return and older invoice, another customer) stays out,
// and the list equals what one statement over every sale line and the grouped return lines gives.
TEST_P(ReturJualData, ReturnableSaleLinesComeOnlyFromTheCustomersSalesAndTheirOwnReturns)
{
    const QDate today = QDate::currentDate();
    // Written straight into the table so that rows of another location and type can be set up
    // freely. Posted is 1 throughout, so no row stays out merely for being unposted.
    const auto header = [&](const char* loid, const char* tipe, const char* no, int daysAgo, const char* cust, const char* isAR) {
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Currency_Id, Rate, JlhFaktur, "
             "PCTPPN, JLHDISC, Posted, IsARModul) values (?, ?, ?, ?, ?, ?, 'IDR', 1, 100, 10, 0, 1, ?)",
             {sPTID, QString::fromLatin1(loid), QString::fromLatin1(tipe), QString::fromLatin1(no), today.addDays(-daysAgo),
              QString::fromLatin1(cust), QString::fromLatin1(isAR)});
    };
    // No Seq_No is given, yet it decides the order within a sale, so lines are inserted in the
    // order the list should show them.
    const auto lineOf = [&](const char* loid, const char* tipe, const char* no, const char* stock, double qty, const char* source) {
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount, "
             "FakturJual) values (?, ?, ?, ?, ?, 'PCS', 'W1', ?, 100, ?, ?)",
             {sPTID, QString::fromLatin1(loid), QString::fromLatin1(no), QString::fromLatin1(tipe), QString::fromLatin1(stock), qty,
              qty * 100, QString::fromLatin1(source)});
    };
    // The byte array has to stay alive as long as the pointer taken from it; constData() of a
    // temporary would dangle after the statement.
    const QByteArray location = sLOID.toLatin1();
    const char* here = location.constData();
    header(here, "S", "S-A", 5, "C1", "0");
    lineOf(here, "S", "S-A", "P1", 4, "");
    lineOf(here, "S", "S-A", "P2", 3, "");
    lineOf(here, "S", "S-A", "P1", 2, "");
    header(here, "R", "R-1", 2, "C1", "0");  // the customer's own return: its lines are never offered
    lineOf(here, "R", "R-1", "P1", 3, "S-A");  // 3 of P1 back: 4 - 3 stays, 2 - 3 goes
    // Counting either this return of 3 or the S-B line of 5 below against S-A would bring its 3 of
    // P2 to 0 or less and drop it from the list.
    header("ZZ", "R", "R-9", 2, "C1", "0");
    lineOf("ZZ", "R", "R-9", "P2", 3, "S-A");  // another location's return of P2 from a sale of the same number
    header(here, "S", "S-B", 4, "C2", "0");
    lineOf(here, "S", "S-B", "P2", 5, "S-A");  // a sale line naming the sale: no return
    header(here, "S", "s-low", 3, "c1", "0");  // the customer's code in other letters: the same customer
    lineOf(here, "S", "s-low", "P2", 1, "");
    header(here, "S", "S-AR", 3, "C1", "1");  // an older receivable invoice
    lineOf(here, "S", "S-AR", "P1", 7, "");
    header("ZZ", "S", "S-A", 5, "C1", "0");  // another location's sale of the same number and customer
    lineOf("ZZ", "S", "S-A", "P1", 9, "");

    clsReturJual r;
    r.OpenDataDtl(QString(), true, QStringLiteral("C1"), QStringLiteral("IDR"));
    ASSERT_FALSE(sys().IsError());
    const auto rows = [](db::Recordset& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("NoFaktur")) + QLatin1Char(':') + rs.text(QStringLiteral("StockId")) + QLatin1Char(':')
                       + QString::number(rs.number(QStringLiteral("Qty"))) + QLatin1Char(':')
                       + rs.text(QStringLiteral("StockName"));
        return out;
    };
    const QStringList got = rows(*r.DataSource(1));
    // The sale of three days ago comes before the one of five. With 3 of P1 back, the line of 4
    // stays and is shown in full, while the line of 2 is gone.
    EXPECT_EQ(got, (QStringList{"s-low:P2:1:Produk P2", "S-A:P1:4:Produk P1", "S-A:P2:3:Produk P2"}));

    // The same list from every sale line of the location joined to the grouped return lines, filtered afterwards.
    auto whole = cnn().query(
        QStringLiteral("SELECT a.*, c.StockName FROM Inv_Penjualan_Detail a INNER JOIN Inv_Penjualan b on (a.PTID=b.PTID and "
                       "a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) LEFT JOIN ( select PTID, LOID, FakturJual, "
                       "StockId, sum(Qty) as rtrqty from Inv_Penjualan_Detail where PTID=? and LOID=? and Tipe='R' group by PTID, "
                       "LOID, FakturJual, StockId ) dd on (a.PTID=dd.PTID and a.LOID=dd.LOID and a.NoFaktur=dd.FakturJual and "
                       "a.StockId=dd.StockId) LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) where a.PTID=? and a.LOID=? and "
                       "a.Tipe='S' and b.Posted=1 and b.IsARModul='0' and b.Cust_Id=? and b.Currency_Id=? and b.TglFaktur >= "
                       "dateadd('day', -700, getdate()) and ( a.Qty - isnull(dd.rtrqty, 0) ) > 0 order by b.TglFaktur desc, "
                       "b.NoFaktur, a.Seq_No"),
        {sPTID, sLOID, sPTID, sLOID, QStringLiteral("C1"), QStringLiteral("IDR")});
    // Stops here if the statement failed, since the result is dereferenced next. Its isnull()
    // turns a missing return sum into 0; without it the comparison would be with null and lines
    // never returned would vanish.
    ASSERT_TRUE(whole);
    EXPECT_EQ(rows(*whole), got);
}

// The picker's list: posted or printed, not cancelled sales of the customer, currency and salesman whose due date
// lies at most 90 days before the server's clock; lines of quantity 0 or of an unknown product are passed over.
TEST_P(ReturJualData, TheSaleLinePickerListsLinesByDueDateCancellationAndSalesman)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* no;
        int dueDaysAgo;  // -1000: no due date
        const char* salesman;
        int posted, printed, cancelled;
        bool listed;
    };
    // The last day listed is 89 days past due; at 90 the sale is out, as is one without a due
    // date. S-PRINTED shows that printing is enough without posting. S-SALES2 stays out because
    // the first list is opened with no salesman set.
    const Case cases[] = {
        {"S-FUTURE", -10, "", 1, 0, 0, true},  {"S-89", 89, "", 1, 0, 0, true},  {"S-90", 90, "", 1, 0, 0, false},
        {"S-NODUE", -1000, "", 1, 0, 0, false}, {"S-CANCEL", 1, "", 1, 0, 1, false}, {"S-PRINTED", 1, "", 0, 1, 0, true},
        {"S-DRAFT", 1, "", 0, 0, 0, false},     {"S-SALES2", 1, "SL2", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The sales are all 100 days old, so it is the due date and not the invoice date that
        // decides whether they are listed.
        Sale s = simple(QLatin1String(c.no), 4, today.addDays(-100));
        addSale(s);
        // The case without a due date binds a null variant that still has the date type, so the
        // column gets NULL and not some early date.
        exec("update Inv_Penjualan set Posted=?, IsPrint=?, IsCancel=?, Sales_Id=?, DueDate=? where NoFaktur=?",
             {c.posted, c.printed, c.cancelled, QString::fromLatin1(c.salesman),
              c.dueDaysAgo == -1000 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(today.addDays(-c.dueDaysAgo)), s.no});
    }
    // A line of quantity 0 and one of a product the master does not hold, on a listed sale.
    exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount) "
         "values (?, ?, 'S-89', 'S', 'P2', 'PCS', 'W1', 0, 5, 0)", {sPTID, sLOID});
    exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount) "
         "values (?, ?, 'S-89', 'S', 'NOPE', 'PCS', 'W1', 1, 5, 5)", {sPTID, sLOID});
    // UnitPrc is the amount per unit, 37.05 / 3 = 12.35. QtyReturn must come through as stored,
    // and Qty_Retur starts at 0.
    exec("update Inv_Penjualan_Detail set QtyReturn=1.5, Amount=37.05, Qty=3 where NoFaktur='S-FUTURE'");

    clsLookReturJual l;
    l.CUST_ID = QStringLiteral("C1");
    l.CurrencyId = QStringLiteral("IDR");
    l.OpenData();
    ASSERT_FALSE(sys().IsError());
    QStringList want;
    for (const Case& c : cases)
        if (c.listed)
            want << QLatin1String(c.no);
    // Both lists are sorted because the row order is not checked here. Sorting keeps duplicates,
    // so if the line of quantity 0 or the unknown product were listed, S-89 would appear more than
    // once and the comparison would fail.
    QStringList got = listed(l.DataSource(0));
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
    auto* rs = l.DataSource(0);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (rs->text(QStringLiteral("NoFaktur")) == QLatin1String("S-FUTURE")) {
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("QtyReturn")), 1.5);
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("UnitPrc")), 12.35);
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("Qty_Retur")), 0);
        }
    // With a salesman set, only that salesman's sale is left and those without one drop out.
    l.SalesId = QStringLiteral("SL2");
    l.OpenData();
    EXPECT_EQ(listed(l.DataSource(0)), QStringList{"S-SALES2"});
}

// --- save ----------------------------------------------------------------------------------------------------------

TEST_P(ReturJualData, ASavedReturnCarriesTheFixedValuesTheLinkAccountsAndOnePartRowPerLineWithTheSoldBatch)
{
    Sale s = simple("S-1", 5);
    s.lines[0].expDate = QDate(2027, 6, 30);
    addPostedSale(s);
    // Sold at 100 less 10 %: the two returned are credited at that, whatever the draft says.
    exec("update Inv_Penjualan_Detail set PctDisc=10, JlhDisc=50, Amount=450 where NoFaktur='S-1' and Tipe='S'");
    auto d = draft({line("S-1", seqOf("S-1"), 2)});
    d.salesId = QStringLiteral("SL1");
    // Quotes, a backslash and a character outside the basic plane have to reach the database
    // unchanged; the count below compares the text as a bound value.
    d.keterangan = QStringLiteral("rusak 'parah' \\ 🙂");
    const QString no = saveReturn(d);
    EXPECT_EQ(no, QStringLiteral("RJ-") + QStringLiteral("260310") + QStringLiteral("001"));
    // One wrong column turns the count into 0, so a single query checks the whole header. Two at
    // 100 are 200, less 10 percent is 180, and JlhFaktur holds that before tax. The header's own
    // discount stays 0 because the discount sits on the line.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur=? and Tipe='R' and Order_No='' and SendTo='' "
                    "and Terms=0 and DueDate is null and PCTDISC=0 and JlhDisc=0 and Posted=0 and IsARModul='0' "
                    "and acc_pendapatan='4110' and acc_piutang='1100' and acc_disc='4900' and acc_ppn='2100' "
                    "and JlhFaktur=180 and PCTPPN=11 and Sales_Id='SL1' and Cust_Id='C1' and Keterangan=? "
                    "and Approve_By=''",
                    {no, d.keterangan}),
              1);
    // The sale line's discount of 50 for 5 pieces becomes 20 for the 2 returned, so Amount is 200
    // - 20 = 180.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R' and FakturJual='S-1' "
                    "and Faktur_SeqNo=? and Qty=2 and Harga=100 and PctDisc=10 and JlhDisc=20 and Amount=180 and HPP=0 "
                    "and PctDisc2=0 and PctDisc6=0 and BatchNo='' and StockAlias='' and Keterangan=''",
                    {no, seqOf("S-1")}),
              1);
    // The part row names the sale and the batch the sale issued, whatever the line's own batch cells held.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur=? and Tipe='R' and StockId='P1' "
                    "and BatchNo='B1' and BatchFaktur='RCV1' and ExpDate is not null and Qty=2 and HPP=0 "
                    "and FakturJual='S-1' and WareHouseId='W1'",
                    {no}),
              1);
    // The save also has to raise the counter on the sale line itself.
    EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1")), 2);
}

// QtyReturn of every sale line equals the sum of the return lines naming it, after every step of each scenario.
TEST_P(ReturJualData, TheReturnedQuantityOfEverySaleLineFollowsTheReturnLinesNamingIt)
{
    struct Scenario {
        const char* name;
        std::function<void()> run;
        double a, b;  // QtyReturn of the two sale lines afterwards
    };
    // S-1 is in no scenario and serves as a control: its counter must stay 0 while those of S-2
    // move.
    addPostedSale(simple("S-1", 5));
    Sale two = simple("S-2", 4);
    two.lines << SaleLine{"P2", "RCV2", "B9", 6, 50, 60};
    addPostedSale(two);
    // The sale has 4 of P1 and 6 of P2, which are the limits the scenarios below run into.
    const qint64 a = seqOf("S-2", "P1"), b = seqOf("S-2", "P2");
    auto edit = [](const QString& no, QList<clsReturJual::Line> lines) {
        auto d = draft(lines);
        d.number = no;
        return clsReturJual::SaveReturn(d, false);
    };
    const Scenario scenarios[] = {
        {"new save", [&] { saveReturn(draft({line("S-2", a, 1), line("S-2", b, 2, "P2")})); }, 1, 2},
        {"unchanged re-save", [&] {
             // Saving again must first take back what the old lines had added; otherwise the
             // counters would end at 2 and 4 instead of 1 and 2.
             const QString no = saveReturn(draft({line("S-2", a, 1), line("S-2", b, 2, "P2")}));
             EXPECT_EQ(edit(no, {line("S-2", a, 1), line("S-2", b, 2, "P2")}), DocumentSave::Result::Saved);
         }, 1, 2},
        {"a line removed", [&] {
             // The edit leaves out the line of P1, so its 1 has to be given back to the sale.
             const QString no = saveReturn(draft({line("S-2", a, 1), line("S-2", b, 2, "P2")}));
             EXPECT_EQ(edit(no, {line("S-2", b, 2, "P2")}), DocumentSave::Result::Saved);
         }, 0, 2},
        {"two returns on one sale line", [&] {
             // Two separate returns add up on the same sale line, 1 + 2 = 3.
             saveReturn(draft({line("S-2", a, 1)}));
             saveReturn(draft({line("S-2", a, 2)}));
         }, 3, 0},
        {"two lines of one return on one sale line, deleted", [&] {
             // The counter has to take both lines of the one return, 2 + 2 = 4, and the delete has
             // to give both back.
             const QString no = saveReturn(draft({line("S-2", a, 2), line("S-2", a, 2)}));
             EXPECT_DOUBLE_EQ(qtyReturn(a), 4);
             clsReturJual r;
             r.NoFaktur = no;
             r.DeleteData();
         }, 0, 0},
        {"over-return refused, also across returns", [&] {
             saveReturn(draft({line("S-2", a, 3)}));
             // With 3 of 4 already returned, 1.01 is over by 0.01 and 1 fits exactly. The P2 line
             // would be fine by itself, but its counter must stay 0 because the return is refused
             // as a whole.
             auto over = draft({line("S-2", a, 1.01), line("S-2", b, 1, "P2")});
             EXPECT_EQ(clsReturJual::SaveReturn(over, true), DocumentSave::Result::Failed);
             EXPECT_EQ(sErrMsg, clsReturJual::kOverReturn);
             nErrNo = 0;
             auto exact = draft({line("S-2", a, 1)});
             EXPECT_EQ(clsReturJual::SaveReturn(exact, true), DocumentSave::Result::Saved);
         }, 4, 0},
        {"an edit may keep what it took", [&] {
             // An edit must not count its own earlier lines against the limit, or saving the same
             // 6 again would look like 12 out of 6. Asking for 7 is refused, and the stored 6
             // remain.
             const QString no = saveReturn(draft({line("S-2", b, 6, "P2")}));
             EXPECT_EQ(edit(no, {line("S-2", b, 6, "P2")}), DocumentSave::Result::Saved);
             EXPECT_EQ(edit(no, {line("S-2", b, 7, "P2")}), DocumentSave::Result::Failed);
             nErrNo = 0;
         }, 0, 6},
        {"a line naming no sale line", [&] {
             // No sale line has this sequence number, so the save has to fail instead of storing a
             // return that no counter follows.
             auto d = draft({line("S-2", 999999, 1)});
             EXPECT_EQ(clsReturJual::SaveReturn(d, true), DocumentSave::Result::Failed);
             nErrNo = 0;
         }, 0, 0},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario starts without returns. They are deleted by plain statements that do not
        // adjust the counters, so QtyReturn has to be set to 0 as well, or the next check would
        // find it out of step.
        exec("delete from Inv_Penjualan where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail_Part where Tipe='R'");
        exec("update Inv_Penjualan_Detail set QtyReturn=0");
        s.run();
        EXPECT_EQ(counterBreaks(), QStringList());
        EXPECT_DOUBLE_EQ(qtyReturn(a), s.a);
        EXPECT_DOUBLE_EQ(qtyReturn(b), s.b);
        EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1")), 0) << "another sale is untouched";
    }
}

// The save refuses a line of another customer's sale as the window does, whether the whole return or one line
// of it is the other's, and writes nothing; the customer's own sale saves.
TEST_P(ReturJualData, TheSaveRefusesALineOfAnotherCustomersSale)
{
    addPostedSale(simple("S-1", 5));
    Sale other = simple("S-9", 5);
    other.cust = QStringLiteral("C2");
    addPostedSale(other);
    const QStringList tables{"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part"};
    // In the mixed case the customer's own line comes first, so the refusal must also discard a
    // line that was acceptable. The case that saves is last.
    struct Case {
        const char* name;
        QList<clsReturJual::Line> lines;
        const char* refusal;  // none: saved
    } const cases[] = {
        {"another customer's sale", {line("S-9", seqOf("S-9"), 1)}, "Faktur penjualan S-9 bukan milik customer ini ...!!!"},
        {"one line of it", {line("S-1", seqOf("S-1"), 1), line("S-9", seqOf("S-9"), 1)},
         "Faktur penjualan S-9 bukan milik customer ini ...!!!"},
        {"the customer's own", {line("S-1", seqOf("S-1"), 1)}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken within the loop so that each refusal is measured against the state just before it.
        const QStringList before = tableContents(tables);
        auto d = draft(c.lines);
        const DocumentSave::Result r = clsReturJual::SaveReturn(d, true);
        if (!c.refusal) {
            EXPECT_EQ(r, DocumentSave::Result::Saved) << sErrMsg.toStdString();
            continue;
        }
        EXPECT_EQ(r, DocumentSave::Result::Failed);
        EXPECT_EQ(sErrMsg, QString::fromLatin1(c.refusal));
        nErrNo = 0;
        EXPECT_EQ(tableContents(tables), before);
    }
    EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-9")), 0);
    // This 1 comes from the last case alone; had the mixed return left its own line behind, the
    // counter would be 2.
    EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1")), 1);
}

TEST_P(ReturJualData, AFailureAtAnyStatementOfTheSaveOrDeleteLeavesNothingHalfWritten)
{
    // Nine are enough for all saves here: the edited return ends at 2 + 3 = 5 and the new one
    // takes 1 + 1 = 2, so no attempt is refused for its quantity and Failed can only come from the
    // statement made to fail.
    addPostedSale(simple("S-1", 9));
    const qint64 a = seqOf("S-1");
    auto stored = draft({line("S-1", a, 1)});
    stored.number = saveReturn(stored);
    stored.lines = {line("S-1", a, 2), line("S-1", a, 3)};
    const QStringList tables{"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part"};
    for (bool isNew : {false, true}) {
        // The edit comes first and in the end succeeds, so the tables are read again before the
        // new return is tried.
        const QStringList before = tableContents(tables);
        bool saved = false;
        for (int n = 1; n < 40 && !saved; ++n) {
            // Built afresh for each attempt, so nothing a failed save may have put into the draft
            // carries over to the next.
            auto d = isNew ? draft({line("S-1", a, 1), line("S-1", a, 1)}) : stored;
            cnn().failStatement(n);
            const DocumentSave::Result r = clsReturJual::SaveReturn(d, isNew);
            cnn().failStatement(0);
            nErrNo = 0;
            if (r == DocumentSave::Result::Saved) {
                // The first n that saves lies past the last statement; above 6 means statements 1
                // to 6 were really hit.
                ASSERT_GT(n, 6) << "the save ran no statement at all";
                saved = true;
                break;
            }
            ASSERT_EQ(tableContents(tables), before) << (isNew ? "new" : "edit") << " return, statement " << n;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(counterBreaks(), QStringList());
    }
    // Delete: each statement failed in turn, shown, and nothing changes.
    const QStringList all = tableContents(tables);
    clsReturJual r;
    // This counts on the delete running at least five statements. With fewer, the armed failure
    // would not be reached, the delete would go through and the comparison would break, so the
    // bound must follow any change in the number of statements.
    for (int n = 1; n <= 5; ++n) {
        r.NoFaktur = stored.number;
        cnn().failStatement(n);
        r.DeleteData();
        cnn().failStatement(0);
        // take() hands over the messages collected so far, so each pass counts its own, and
        // exactly one is expected.
        EXPECT_EQ(prompter.take().size(), 1) << "the failure is shown, statement " << n;
        EXPECT_EQ(tableContents(tables), all) << "statement " << n;
        EXPECT_FALSE(sys().IsError());
    }
    // With no failure armed the delete goes through. It uses the number set in the last pass, and
    // the parts, the header and the sale's counter must all follow.
    r.DeleteData();
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur=?", {stored.number}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur=?", {stored.number}), 0);
    EXPECT_EQ(counterBreaks(), QStringList());
}

TEST_P(ReturJualData, AReturnPostedSinceLoadingIsNotRewrittenAndACreditNoteIsNeverTouched)
{
    addPostedSale(simple("S-1", 9));
    const qint64 a = seqOf("S-1");
    auto d = draft({line("S-1", a, 1)});
    d.number = saveReturn(d);
    // Posted in the table only, while the draft was filled before and does not know. The save must
    // check the stored state and answer Stale without writing the new quantity of 5.
    exec("update Inv_Penjualan set Posted=1 where NoFaktur=?", {d.number});
    const QStringList before = tableContents({"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part"});
    d.lines = {line("S-1", a, 5)};
    EXPECT_EQ(clsReturJual::SaveReturn(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(tableContents({"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part"}), before);
    // A credit note of the same number is neither listed, rewritten nor deleted.
    addReturnRow("CN-9", "C1", QDate(2026, 3, 12), "1");
    clsReturJual r;
    r.NoFaktur = QStringLiteral("CN-9");
    r.DeleteData();
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='CN-9'"), 1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Penjualan CN-9"))});
    auto cn = draft({line("S-1", a, 1)});
    cn.number = QStringLiteral("CN-9");
    // The credit note does exist under this number, but to the return code it is no return, so
    // save and delete both treat it as one that has changed in the meantime.
    EXPECT_EQ(clsReturJual::SaveReturn(cn, false), DocumentSave::Result::Stale);
}

TEST_P(ReturJualData, ApprovalStampsOnlyTheReturnAsItsApproverSawIt)
{
    // Nine just suffice, because the returns of the cases are not removed: 1 + 1 + 1 + 4 = 7, and
    // the return after the loop ends at 2. A further case needs a larger sale.
    addPostedSale(simple("S-1", 9));
    const qint64 a = seqOf("S-1");
    struct Case {
        const char* name;
        std::function<void(const QString&)> meanwhile;  // another workstation, after the approver's list was read
        bool stamps;
    };
    const QList<Case> cases{
        {"unchanged", [](const QString&) {}, true},
        {"approved by another",
         [&](const QString& no) { exec("update Inv_Penjualan set Approve_By='SPV' where NoFaktur=?", {no}); }, false},
        {"posted", [&](const QString& no) { exec("update Inv_Penjualan set Posted=1 where NoFaktur=?", {no}); }, false},
        {"a line's quantity edited", [&](const QString& no) {
             auto d = draft({line("S-1", a, 4)});
             d.number = no;
             ASSERT_EQ(clsReturJual::SaveReturn(d, false), DocumentSave::Result::Saved);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = saveReturn(draft({line("S-1", a, 1)}));
        clsReturJual r;
        r.NoFaktur = no;
        // This is the state as the approver saw it, kept while the row changes. It must also cover
        // the lines, since the last case alters just a quantity and still has to be refused.
        const QString seen = r.approvalState(no);
        ASSERT_FALSE(seen.isEmpty());
        c.meanwhile(no);
        // Read after the change, because one case already has another approver by then and a
        // refused approval must leave that name standing.
        const QString before = scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {no}).toString();
        EXPECT_EQ(r.ApproveSeen(seen), c.stamps ? ApprovalGuard::Result::Done : ApprovalGuard::Result::Stale);
        // A successful approval shows no message; a refused one shows the stale text once.
        EXPECT_EQ(prompter.takeTexts(),
                  c.stamps ? QStringList() : QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Penjualan ") + no)});
        EXPECT_EQ(scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {no}).toString(), c.stamps ? sys().userid : before);
        exec("update Inv_Penjualan set Posted=0 where NoFaktur=?", {no});
    }
    // The save keeps to the approval it loaded: one approved since is not rewritten, the approver's own is.
    auto d = draft({line("S-1", a, 1)});
    d.number = saveReturn(d);
    exec("update Inv_Penjualan set Approve_By='SPV' where NoFaktur=?", {d.number});
    // The draft still has no approver while the row now says SPV, so the save answers Stale.
    // Setting approvedBy to SPV makes the two agree, and the same lines are then saved.
    d.lines = {line("S-1", a, 2)};
    EXPECT_EQ(clsReturJual::SaveReturn(d, false), DocumentSave::Result::Stale);
    d.approvedBy = QStringLiteral("SPV");
    EXPECT_EQ(clsReturJual::SaveReturn(d, false), DocumentSave::Result::Saved);
}

ERP_DB_TEST_SUITE(ReturJualData);
