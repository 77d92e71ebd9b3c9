/*
 * Checks how clsReturBeli lists, reads, lays out, saves and deletes purchase returns on real
 * tables. A test writes its rows with direct SQL or through saveReturn, drives a clsReturBeli
 * object or its static functions, and then compares record sets, properties or table contents.
 * DataSource(0) is the list of returns and DataSource(1) the line set, which OpenDataDtl fills
 * either with receipt lines to pick from or with the lines of one return. The failure tests arm
 * cnn().failStatement(n) for a single call and disarm it with 0 before they read the tables again.
 */
#include "ReturBeliFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"

// Reads results in two ways, pickRows for the line set and listed for the list of returns. Both
// turn rows into strings in record order, so one comparison checks content and sorting together.
class ReturBeliData : public ReturBeliTest {
protected:
    // The rows of the line record set as "receipt:stock:qty".
    QStringList pickRows(clsReturBeli& r, const QString& vendor = QStringLiteral("SUP1"),
                         const QString& currency = QStringLiteral("IDR"))
    {
        // An empty number with true selects pick mode, where supplier and currency decide which
        // receipts are searched. DataSource(1) holds the result, so this call has to come first.
        r.OpenDataDtl(QString(), true, vendor, currency);
        EXPECT_FALSE(sys().IsError());
        QStringList out;
        db::Recordset* rs = r.DataSource(1);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("NoFaktur")) + QLatin1Char(':') + rs->text(QStringLiteral("StockId"))
                       + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Qty")));
        return out;
    }
    // Inserts a bare header, without lines and without SaveReturn, so a test can freely combine
    // values such as a VAT amount of 999 beside 11 percent. DueDate is not among the columns,
    // which gives the tests their NULL due date.
    void addReturnRow(const QString& no, const QString& vendor, const QDate& date, double jlh, double pctPPN,
                      double ppn, const QString& isAP = QStringLiteral("0"))
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, "
             "JlhFaktur, JlhDisc, PCTPPN, PPN, Posted, IsAPModul) values (?, ?, 'R', ?, '', ?, ?, 'IDR', 1, ?, 0, ?, ?, 0, ?)",
             {sPTID, sLOID, no, date, vendor, jlh, pctPPN, ppn, isAP});
    }
    QStringList listed(clsReturBeli& r)
    {
        // Applies the period and supplier held in the properties of r, so the caller sets
        // Periode1, Periode2 and ID beforehand.
        r.OpenData();
        EXPECT_FALSE(sys().IsError());
        QStringList out;
        for (r.FirstRec(); !r.Eof(); r.NextRec()) {
            out << r.DataSource(0)->text(QStringLiteral("NoFaktur"));
            // Stops on the last row by position, so the walk ends even if NextRec stays on that
            // row instead of reaching Eof.
            if (r.DataSource(0)->AbsolutePosition() == r.DataSource(0)->RecordCount())
                break;
        }
        return out;
    }
};
ERP_DB_TEST_SUITE(ReturBeliData);

// --- list, reads, layouts --------------------------------------------------------------------------------------

TEST_P(ReturBeliData, TheListFiltersByPeriodAndSupplierAndShowsOnlyOurReturns)
{
    // The numbers fall while the dates rise, so the expected order RB-3, RB-2, RB-1 proves sorting
    // by date and not by number.
    addReturnRow("RB-3", "SUP1", QDate(2026, 3, 10), 1000, 11, 999);  // stored VAT does not count in Jumlah
    addReturnRow("RB-2", "SUP2", QDate(2026, 3, 11), 100, 0, 0);
    addReturnRow("RB-1", "GONE", QDate(2026, 3, 12), 100, 0, 0);      // its supplier is no longer registered
    addReturnRow("RB-9", "SUP1", QDate(2026, 3, 10), 100, 0, 0, "1");  // written by the payables side
    addReturnRow("RB-0", "SUP1", QDate(2026, 4, 1), 100, 0, 0);        // outside the period
    clsReturBeli r;
    r.Periode1 = QDate(2026, 3, 1);
    r.Periode2 = QDate(2026, 3, 31);
    struct Case {
        QString supplier;
        QStringList expected;
    };
    // An ID of blanks has to act like an empty one and filter nothing. RB-1 must appear in both
    // cases although GONE has no supplier row, which an inner join to the suppliers would lose.
    for (const Case& c : {Case{"", {"RB-3", "RB-2", "RB-1"}}, Case{"   ", {"RB-3", "RB-2", "RB-1"}}, Case{"SUP1", {"RB-3"}}}) {
        r.ID = c.supplier;
        EXPECT_EQ(listed(r), c.expected) << "supplier '" << c.supplier.toStdString() << "'";
    }
    // GetData copies the current row of the list into the properties, so the list is reopened and
    // placed on RB-3 first.
    r.ID.clear();
    r.OpenData();
    r.FirstRec();
    r.GetData();
    EXPECT_EQ(r.NoFaktur, QStringLiteral("RB-3"));
    // 1000 plus 11 percent gives 1110. PPN receives the percentage, while JlhPPN receives the
    // stored amount.
    EXPECT_DOUBLE_EQ(r.JUMLAH, 1110);
    EXPECT_DOUBLE_EQ(r.PPN, 11);
    EXPECT_DOUBLE_EQ(r.JlhPPN, 999);
    EXPECT_EQ(r.Vendor_Name, QStringLiteral("Pemasok Satu"));
    // A NULL due date leaves the property as it was.
    r.DueDate = QDate(2000, 1, 2);
    r.GetData();
    EXPECT_EQ(r.DueDate, QDate(2000, 1, 2));
    // RB-1 has the latest date in the period and so stands last. Vendor_Name still holds the name
    // read from RB-3.
    r.LastRec();
    r.GetData();
    EXPECT_EQ(r.NoFaktur, QStringLiteral("RB-1"));
    EXPECT_EQ(r.Vendor_Name, QStringLiteral("Pemasok Satu")) << "a missing supplier name leaves the property";
    // A period whose first day lies after its last lists nothing.
    r.Periode1 = QDate(2026, 3, 31);
    r.Periode2 = QDate(2026, 3, 1);
    EXPECT_EQ(listed(r), QStringList());
    // Eof has to hold on an empty list, because loops like the one in listed rely on it to skip
    // their body.
    EXPECT_TRUE(r.Eof());
}

TEST_P(ReturBeliData, FindDataLoadsOurReturnOrClearsTheHeaderAndLeavesTheListClosed)
{
    addReturnRow("RB-3", "SUP1", QDate(2026, 3, 10), 1000, 11, 110);
    addReturnRow("RB-9", "SUP1", QDate(2026, 3, 10), 100, 0, 0, "1");
    clsReturBeli r;
    EXPECT_TRUE(r.FindData(QStringLiteral("RB-3")));
    EXPECT_EQ(r.VENDOR_ID, QStringLiteral("SUP1"));
    EXPECT_EQ(r.Tanggal, QDate(2026, 3, 10));
    EXPECT_FALSE(r.DataSource(0)->isOpen());
    // Puts in a value other than the default, so that the 1 expected after the failed search shows
    // a real reset.
    r.Kurs = 7;
    // RB-9 exists, but its IsAPModul of 1 puts it outside this list, so the search must answer as
    // for an unknown number.
    EXPECT_FALSE(r.FindData(QStringLiteral("RB-9")));
    EXPECT_EQ(r.NoFaktur, QString());
    EXPECT_EQ(r.VENDOR_ID, QString());
    EXPECT_EQ(r.Tanggal, QDate(2026, 3, 10)) << "today of the workstation";
    EXPECT_DOUBLE_EQ(r.Kurs, 1);
    EXPECT_FALSE(r.DataSource(0)->isOpen());
}

TEST_P(ReturBeliData, PickModeOffersOnlyReturnableLinesOfTheSuppliersPostedReceipts)
{
    // Receipt dates count back from the real current date because the offered period does too: 699
    // days is still inside it, 701 is not.
    const QDate today = QDate::currentDate();
    auto receipt = [&](const QString& no, int daysBack, const QVector<ReceiptLine>& lines) {
        Receipt r;
        r.number = no;
        r.date = today.addDays(-daysBack);
        r.lines = lines;
        return r;
    };
    const ReceiptLine a10{"A", "W1", "X", 10, 5};
    addReceipt(receipt("PB-NEW", 1, {a10, {"B", "W1", "Y", 3, 2}}));
    addReceipt(receipt("PB-699", 699, {a10}));
    addReceipt(receipt("PB-701", 701, {a10}));
    // This receipt and the next two are kept out of the first pick for one reason apiece: not
    // posted, another supplier, another currency.
    Receipt unposted = receipt("PB-UNP", 2, {a10});
    unposted.posted = false;
    addReceipt(unposted);
    Receipt other = receipt("PB-SUP2", 2, {a10});
    other.vendor = "SUP2";
    addReceipt(other);
    Receipt usd = receipt("PB-USD", 2, {a10});
    usd.currency = "USD";
    usd.rate = 15000;
    addReceipt(usd);
    addReceipt(receipt("PB-PART", 3, {a10}));                         // 4 returned: offered with its whole 10
    addReceipt(receipt("PB-FULL", 4, {a10}));                         // 10 returned over two warehouses
    addReceipt(receipt("PB-TWO", 5, {a10, {"A", "W2", "Z", 10, 5}})); // two lines of A, 10 returned in all
    // saveReturn leaves the returns unposted, so the rows expected below show that a return counts
    // against its receipt as soon as it is saved.
    saveReturn(draft({line("PB-PART", "A", 4, 5)}));
    // 6 from W1 and 4 from W2 use up the 10 received in W1, because the sum goes by receipt and
    // product and ignores the warehouse.
    saveReturn(draft({line("PB-FULL", "A", 6, 5), line("PB-FULL", "A", 4, 5, "W2")}));
    // The 10 returned are set against the quantity of a single line, also 10, so both lines drop
    // out although the receipt holds 20 of A.
    saveReturn(draft({line("PB-TWO", "A", 10, 5)}));

    clsReturBeli r;
    // Rows run from the newest receipt, one day old, to the oldest one still offered, 699 days
    // old.
    EXPECT_EQ(pickRows(r), (QStringList{"PB-NEW:A:10", "PB-NEW:B:3", "PB-PART:A:10", "PB-699:A:10"}));
    EXPECT_EQ(pickRows(r, "SUP1", "USD"), (QStringList{"PB-USD:A:10"}));
    EXPECT_EQ(pickRows(r, "SUP2"), (QStringList{"PB-SUP2:A:10"}));
    r.DataSource(1)->MoveFirst();
    // The row is the one of PB-SUP2, from the last pick: 10 at 5 make 50, and Cek starts at 0.
    EXPECT_DOUBLE_EQ(r.DataSource(1)->number(QStringLiteral("Amount")), 50);
    EXPECT_EQ(r.DataSource(1)->number(QStringLiteral("Cek")), 0);
    // The return being edited counts with its own saved lines.
    const QString mine = saveReturn(draft({line("PB-NEW", "B", 3, 2)}));
    EXPECT_EQ(pickRows(r), (QStringList{"PB-NEW:A:10", "PB-PART:A:10", "PB-699:A:10"})) << mine.toStdString();
}

// What the returns took is summed per receipt and product among this location's returns alone: another location's
// return of a receipt of the same number, a receipt line naming the receipt as its batch document, and the
// supplier's own returns and older debit notes take nothing and are never offered.
TEST_P(ReturBeliData, PickModeSumsOnlyThisLocationsReturnsOfTheReceiptAndProduct)
{
    const QDate today = QDate::currentDate();
    // Writes a posted header three days back, inside the pick period, so a row absent from the
    // pick list cannot owe that to its date or to missing posting.
    const auto header = [&](const QString& loid, const char* tipe, const char* no, const char* isAP) {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, "
             "PCTPPN, PPN, Posted, IsAPModul) values (?, ?, ?, ?, '', ?, 'SUP1', 'IDR', 1, 0, 0, 1, ?)",
             {sPTID, loid, QString::fromLatin1(tipe), QString::fromLatin1(no), today.addDays(-3), QString::fromLatin1(isAP)});
    };
    // batchDoc goes into BatchFaktur, the column that ties a return line to its receipt. Location
    // and Tipe vary as well, since the same value there must count for this location's returns and
    // not for a receipt line.
    const auto lineOf = [&](const QString& loid, const char* tipe, const char* no, const char* stock, double qty,
                            const char* batchDoc) {
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, "
             "BatchNo, BatchFaktur) values (?, ?, ?, ?, ?, 'PCS', 'W1', ?, 5, 5, 'X', ?)",
             {sPTID, loid, QString::fromLatin1(tipe), QString::fromLatin1(no), QString::fromLatin1(stock), qty,
              QString::fromLatin1(batchDoc)});
    };
    const QString other = QStringLiteral("ZZ");
    header(sLOID, "B", "PB-1", "0");
    lineOf(sLOID, "B", "PB-1", "A", 10, "PB-1");  // a receipt line naming its own receipt
    lineOf(sLOID, "B", "PB-1", "B", 3, "");
    header(sLOID, "R", "RB-1", "0");
    lineOf(sLOID, "R", "RB-1", "B", 3, "PB-1");  // all of B back
    header(other, "R", "RB-9", "0");
    lineOf(other, "R", "RB-9", "A", 10, "PB-1");  // another location's return of a receipt of the same number
    header(sLOID, "R", "DN-1", "1");  // an older debit note
    lineOf(sLOID, "R", "DN-1", "A", 1, "");
    header(other, "B", "PB-1", "0");
    lineOf(other, "B", "PB-1", "A", 7, "");

    clsReturBeli r;
    // B is gone because 3 of 3 came back through RB-1. A stays at 10: counting the other
    // location's 10, or the receipt line that names PB-1 itself, would have removed it.
    EXPECT_EQ(pickRows(r), (QStringList{"PB-1:A:10"}));
}

TEST_P(ReturBeliData, ReturnModeGivesTheReturnsLinesInOrderWithItsOwnRate)
{
    Receipt usd{"PB-USD", QDate(2026, 3, 1), "SUP1", "USD", 15000, 0, 0, true, {{"A", "W1", "X", 10, 5}, {"B", "W1", "Y", 5, 2}}};
    addReceipt(usd);
    // B is entered before A, so finding B in the first row proves the order of entry rather than
    // an order by product.
    auto d = draft({line("PB-USD", "B", 1, 2, "W1", "Y"), line("PB-USD", "A", 2, 5)});
    d.currencyId = "USD";
    // Differs from the receipt's 15000, so that reading 16000 back shows which document the rate
    // comes from.
    d.rate = 16000;
    const QString no = saveReturn(d);
    clsReturBeli r;
    // In return mode the number alone selects the lines, so supplier and currency stay empty.
    r.OpenDataDtl(no, false, QString(), QString());
    db::Recordset* rs = r.DataSource(1);
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->text(QStringLiteral("StockId")), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("rate")), 16000);
    EXPECT_EQ(rs->text(QStringLiteral("BatchFaktur")), QStringLiteral("PB-USD"));
    // An unknown number must give an open record set without rows, so that a caller can ask for
    // RecordCount straight away.
    r.OpenDataDtl(QStringLiteral("RB-NONE"), false, QString(), QString());
    EXPECT_TRUE(r.DataSource(1)->isOpen());
    EXPECT_EQ(r.DataSource(1)->RecordCount(), 0);
}

TEST_P(ReturBeliData, TheLineLayoutFollowsTheModeAndHidesPricesWithoutThePayablePostRight)
{
    // One combination of mode and right with its expected result: caption and field of the first
    // column, field of the second, and the kind of the two columns that depend on the right.
    struct Case {
        bool pick;
        bool right;
        const char* first;
        const char* firstField;
        const char* second;
        const char* priceKind;
    };
    for (const Case& c : {Case{false, true, "No", "", "BatchFaktur", ""}, Case{true, true, "X", "Cek", "NoFaktur", ""},
                          Case{false, false, "No", "", "BatchFaktur", "2"}, Case{true, false, "X", "Cek", "NoFaktur", "2"}}) {
        // Replaces the rights row in each round, so LIMITED has a single INV_AP row in which post
        // alone varies.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
             "values ('LIMITED', 'INV_AP', 1, 1, 1, 1, 1, ?)",
             {c.right ? 1 : 0});
        sUserGroup = QStringLiteral("LIMITED");
        // Built after the rights and sUserGroup are set, because its layout asks for the rights.
        clsReturBeli r;
        r.OpenDataDtl(QString(), c.pick, QStringLiteral("SUP1"), QStringLiteral("IDR"));
        const ui::ColumnLayout l = r.ListFields();
        ASSERT_EQ(l.size(), 16);
        SCOPED_TRACE(std::string(c.pick ? "pick" : "return") + (c.right ? " with right" : " without right"));
        EXPECT_EQ(l[0].caption, QLatin1String(c.first));
        EXPECT_EQ(l[0].field, QLatin1String(c.firstField));
        EXPECT_EQ(l[0].kind, QLatin1String(c.pick ? "3" : ""));
        EXPECT_EQ(l[1].field, QLatin1String(c.second));
        // Columns 8 and 11 take kind "2" when the post right is missing; columns 9 and 10 have it
        // in all four cases.
        EXPECT_EQ(l[8].kind, QLatin1String(c.priceKind));
        EXPECT_EQ(l[11].kind, QLatin1String(c.priceKind));
        EXPECT_EQ(l[9].kind, QStringLiteral("2"));
        EXPECT_EQ(l[10].kind, QStringLiteral("2"));
    }
}

// --- save ------------------------------------------------------------------------------------------------------

TEST_P(ReturBeliData, ASavedReturnCarriesTheFixedReturnValuesAndKeepsItsFirstLinkAccounts)
{
    addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "IDR", 1, 11, 5.5, true, {{"A", "W1", "X", 10, 5}}});
    // 2 of A at 5 make 10, and 11 percent of that is the 1.1 set below. It differs from the
    // receipt's 5.5, so a copied receipt amount would show.
    auto d = draft({line("PB-1", "A", 2, 5)});
    d.pctPPN = 11;
    d.ppn = 1.1;
    // A quote, a backslash and a character outside the basic plane must come back unchanged, which
    // fails if the text is pasted into the SQL or cut to a narrower character set.
    d.keterangan = QStringLiteral("rusak 'parah' \\ 🙂");
    const QString no = saveReturn(d);
    // The number is the prefix, the return's date as yymmdd and a three-digit counter within that
    // day.
    EXPECT_EQ(no, QStringLiteral("RB-") + QStringLiteral("260310") + QStringLiteral("001"));
    // Used twice: it must match the first save and miss after the edit. The four accounts are
    // those SetUp links under RETURBELI, HUTANG, DISCBELI and PPNMASUKAN.
    const QString fixed = "select count(*) from Inv_Pembelian where NoFaktur=? and Tipe='R' and Order_No='' and SendTo='' "
                          "and Terms=0 and DueDate is null and PCTDISC=0 and JlhDisc=0 and Posted=0 and IsAPModul='0' "
                          "and acc_biaya='5110' and acc_hutang='2100' and acc_disc='5120' and acc_ppn='1170' "
                          "and JlhFaktur=10 and PCTPPN=11 and PPN=1.1 and Keterangan=?";
    EXPECT_EQ(count(fixed, {no, d.keterangan}), 1);
    // Kept to tell rewritten lines from updated ones, since a newly inserted row gets a higher
    // Seq_No.
    const qint64 firstSeq = scalar("select Seq_No from Inv_Pembelian_Detail where NoFaktur=?", {no}).toLongLong();
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and Tipe='R' and BatchFaktur='PB-1' "
                    "and Harga2 is null and ExpDate is null and HPP=0", {no}), 1);
    // An edit under other link accounts: the accounts stay, the lines are new rows.
    setLink("RETURBELI", "9999");
    // saveReturn worked on a copy of the draft, so d has no number yet; the edit needs it to reach
    // the stored return.
    d.number = no;
    d.lines = {line("PB-1", "A", 3, 5)};
    d.lines[0].expDate = QDate(2027, 1, 31);
    // Set by hand, because replacing the lines does not renew the amount that draft summed up: 3
    // at 5 give 15.
    d.amount = 15;
    d.keterangan = QString(10000, QLatin1Char('x')).left(200);
    EXPECT_EQ(clsReturBeli::SaveReturn(d, false), DocumentSave::Result::Saved);
    EXPECT_EQ(count(fixed, {no, d.keterangan}), 0) << "the amount changed";
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=? and acc_biaya='5110' and JlhFaktur=15 "
                    "and Order_No='' and DueDate is null", {no}), 1);
    EXPECT_GT(scalar("select Seq_No from Inv_Pembelian_Detail where NoFaktur=?", {no}).toLongLong(), firstSeq);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and Qty=3 and ExpDate is not null", {no}), 1);
}

TEST_P(ReturBeliData, AFailureAtAnyStatementOfTheSaveLeavesNothingHalfWritten)
{
    addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "IDR", 1, 0, 0, true, {{"A", "W1", "X", 10, 5}, {"B", "W1", "Y", 5, 2}}});
    auto stored = draft({line("PB-1", "A", 1, 5)});
    stored.number = saveReturn(stored);
    stored.lines = {line("PB-1", "A", 2, 5), line("PB-1", "B", 3, 2, "W1", "Y")};
    // Snapshot of both tables a save writes to. It has to run while no failure is armed, or its
    // own queries would be the ones to fail.
    auto rows = [this] {
        return testsupport::tableContents(cnn(), {QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail")});
    };
    for (bool isNew : {false, true}) {
        const QStringList before = rows();
        bool saved = false;
        // Moves the failure one statement further each round until a save gets through. The limit
        // of 30 ends the loop if none does, and the check after it then reports that.
        for (int n = 1; n < 30 && !saved; ++n) {
            // Takes a fresh copy for each attempt, because SaveReturn puts the number it draws
            // into the draft and a retry must not start with it.
            auto d = isNew ? draft({line("PB-1", "A", 1, 5), line("PB-1", "B", 1, 2, "W1", "Y")}) : stored;
            cnn().failStatement(n);
            const DocumentSave::Result r = clsReturBeli::SaveReturn(d, isNew);
            cnn().failStatement(0);
            // The error number is global and would otherwise carry the forced failure into the
            // next attempt.
            nErrNo = 0;
            if (r == DocumentSave::Result::Saved) {
                // Success at n means that n - 1 attempts failed before it, so 4 or more proves at
                // least three statements were tried.
                ASSERT_GT(n, 3) << "the save ran no statement at all";
                saved = true;
                break;
            }
            ASSERT_EQ(rows(), before) << (isNew ? "new" : "edit") << " return, statement " << n;
        }
        EXPECT_TRUE(saved);
    }
}

TEST_P(ReturBeliData, AReturnPostedOrTakenOverSinceLoadingIsNotRewrittenAndATakenNumberIsRefused)
{
    addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "IDR", 1, 0, 0, true, {{"A", "W1", "X", 10, 5}}});
    auto d = draft({line("PB-1", "A", 1, 5)});
    d.number = saveReturn(d);
    // Changes the stored return after the draft was made, as another workstation could between
    // loading and saving.
    exec("update Inv_Pembelian set Posted=1 where NoFaktur=?", {d.number});
    d.lines = {line("PB-1", "A", 9, 5)};
    // The save must notice the new Posted flag and write nothing, so the line still holds 1 and
    // not the 9 asked for.
    EXPECT_EQ(clsReturBeli::SaveReturn(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and Qty=1", {d.number}), 1);
    // A number typed by the operator that a receipt already holds.
    auto typed = draft({line("PB-1", "A", 1, 5)});
    typed.number = "PB-1";
    EXPECT_EQ(clsReturBeli::SaveReturn(typed, true), DocumentSave::Result::Failed);
    nErrNo = 0;
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='PB-1' and Tipe='B'"), 1)
        << "the receipt's lines are untouched";
    // A number drawn at the save skips one another workstation took meanwhile.
    const QString next = QStringLiteral("RB-") + QStringLiteral("260310") + QStringLiteral("002");
    // The first save took 001 of that day, so 002 would come next; with this row in its place the
    // save has to move on to 003.
    addReturnRow(next, "SUP1", QDate(2026, 3, 10), 0, 0, 0);
    EXPECT_EQ(saveReturn(draft({line("PB-1", "A", 1, 5)})),
              QStringLiteral("RB-") + QStringLiteral("260310") + QStringLiteral("003"));
}

TEST_P(ReturBeliData, SourceReceiptTermsAreReadFromTheReceipt)
{
    addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "USD", 15000, 11, 0, true, {{"A", "W1", "X", 1, 5}}});
    // The terms come back as stored: ppn is 0 beside 11 percent, so nothing is recomputed.
    const auto t = clsReturBeli::sourceReceipt("PB-1");
    EXPECT_TRUE(t.found);
    EXPECT_DOUBLE_EQ(t.rate, 15000);
    EXPECT_DOUBLE_EQ(t.pctPPN, 11);
    EXPECT_DOUBLE_EQ(t.ppn, 0);
    EXPECT_FALSE(clsReturBeli::sourceReceipt("PB-NONE").found);
}

// --- delete ----------------------------------------------------------------------------------------------------

TEST_P(ReturBeliData, DeleteRemovesOurReturnWithItsLinesAndNothingElse)
{
    addReceipt({"PB-1", QDate(2026, 3, 1), "SUP1", "IDR", 1, 0, 0, true, {{"A", "W1", "X", 10, 5}}});
    const QString mine = saveReturn(draft({line("PB-1", "A", 1, 5)}));
    const QString other = saveReturn(draft({line("PB-1", "A", 2, 5)}));
    // Both returns come from the same kind of save, so this flag is what puts the second out of
    // reach of DeleteData.
    exec("update Inv_Pembelian set IsAPModul='1' where NoFaktur=?", {other});
    const QStringList tables{"Inv_Pembelian", "Inv_Pembelian_Detail"};
    const QStringList all = testsupport::tableContents(cnn(), tables);
    clsReturBeli r;
    // Each statement failed in turn: the rollback leaves both tables as they were, and the operator is told.
    for (int n = 1; n <= 3; ++n) {
        r.NoFaktur = mine;
        cnn().failStatement(n);
        r.DeleteData();
        cnn().failStatement(0);
        // take also empties the prompter, so the next round counts its own message.
        EXPECT_EQ(prompter.take().size(), 1) << "the failure is shown";
        EXPECT_EQ(testsupport::tableContents(cnn(), tables), all) << "statement " << n;
        EXPECT_FALSE(sys().IsError());
    }
    r.NoFaktur = mine;
    r.DeleteData();
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=?", {mine}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=?", {mine}), 0);
    // Another module's return is none of this list's: it stays, and the operator is told it is not as shown.
    r.NoFaktur = other;
    r.DeleteData();
    // The refusal has to be reported, and header and line must both survive, as must the receipt's
    // line, which the last check counts.
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Pembelian ") + other)});
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=?", {other}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=?", {other}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='PB-1'"), 1);
}
