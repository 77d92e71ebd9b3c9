// Several workstations at once: each case starts two or more workstation processes (test_workstation) against
// one database, lets them do their work at the same moment, and then checks what every case must leave:
//   - no layer gives out more than it holds, nor less than nothing;
//   - each layer's out quantity is what the posted documents drew from it, and its out value their cost;
//   - every posted sale has exactly one journal, an unposted one none;
// plus what the case itself expects of the answers. Every case runs on a fresh fixture in the order its script forces
// (runScript): one workstation held at a pause point between what it read and what it writes while another runs
// into it.
#include "JualFixture.h"

#include "Workstations.h"

#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDateTime>

#include <functional>
#include <vector>

namespace {

// batch() stores this cost and checkInvariants multiplies by it: a layer that gave out 50 units
// must show an out value of 500. A batch laid at another cost would fail the invariants.
constexpr double kPrice = 10;  // every batch costs 10 a unit, so an issue of q costs 10 q whichever layer serves it

using Answer = testsupport::WorkstationAnswer;

}  // namespace

// The helpers write the rows of a case, runScript lets the workstation processes work on them, and
// checkInvariants reads the layers, part rows and journals afterwards. The rows are written as
// unposted documents, so that what is posted comes from the workstations or from the test's own
// `posted` step.
class ConcurrentPosting : public JualTest {
protected:
    // The customer and the order are made once for a test. clear() touches neither the customers
    // nor the sales order tables, so both outlast the cases run one after another.
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
    }

    // Empties what a round writes, so that the next round starts from its own fixture.
    void clear()
    {
        // Products and sales orders are not in this list. That is why batch() and the order
        // helpers look for the product before adding it, and why order() removes its own number
        // first. A table written by a new case has to be added here, or its rows reach the next
        // case.
        for (const char* table : {"Inv_FIFO", "Inv_FIFO_Close", "Inv_Penjualan", "Inv_Penjualan_Detail",
                                  "Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail",
                                  "Inv_Penjualan_Detail_Part", "Inv_Penjualan_Charges", "Inv_Adjust", "Inv_Adjust_Detail",
                                  "v_GLNOTA", "v_GLJURNAL", "Inv_Close_Periode", "Inv_Vendor_Balance",
                                  "Inv_Pembelian", "Inv_Pembelian_Detail", "Inv_Pembelian_Charges", "Inv_Penjualan_Log",
                                  "Inv_AR", "Inv_AR_Detail"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        // The month before the fixture's documents is closed, as every workstation reads at its login.
        exec("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate, Operator) "
             "values (?, ?, 'ORV', ?, ?, 'ADMIN')",
             {sPTID, sLOID, QDate(2026, 1, 31), QDate(2025, 12, 31)});
        // The close date is set in this process too, to the date of the row above, because
        // `posted` posts sales here and not in a workstation. The documents of the cases are dated
        // in March, after it.
        dCloseDate = QDate(2026, 1, 31);
    }

    // A batch carried from the last close: `qty` units at kPrice.
    void batch(const QString& stock, const QString& doc, double qty)
    {
        // The product survives clear(), so it is added only by the first case that needs it.
        if (count("select count(*) from Inv_Stock where StockId=?", {stock}) == 0)
            addProduct(stock);
        // The quantity goes into the opening (InitQty, InitBal) and InQty stays 0: a batch of 60
        // starts with 60 units worth 600 and nothing given out. It is dated on the close date,
        // before the documents that draw from it.
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, ?, 'B', ?, 'W1', ?, 'B1', 0, ?, 0, ?, ?, 0, 0)",
             {sPTID, sLOID, doc, stock, QDate(2026, 1, 31), kPrice, qty, qty * kPrice});
    }
    // Deliveries `prefix`01.. of one line each, `qty` of the batch, dated in March.
    void sales(const QString& prefix, int n, double qty, const QString& stock = QStringLiteral("P1"),
               const QString& doc = QStringLiteral("RCV1"))
    {
        // The counter is padded to two digits, giving SA01 to SA30, so that the numbers sort as
        // text in the order they count and a posting range from first to last takes in the whole
        // series. Beyond 99 that no longer holds: SA100 sorts before SA99.
        for (int i = 1; i <= n; ++i) {
            Sale s;
            s.no = prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            s.date = QDate(2026, 3, 10);
            // The line names the document of its batch as well as the batch number;
            // checkInvariants charges the layer by that document.
            s.lines = {SaleLine{stock, doc, QStringLiteral("B1"), qty, 100, 0}};
            addSale(s);
        }
    }
    // An adjustment taking `qty` of the batch, approved by `approver` (none when empty).
    void adjustment(const QString& no, double qty, const QString& stock = QStringLiteral("P1"),
                    const QString& doc = QStringLiteral("RCV1"), const QString& approver = QStringLiteral("BOSS"))
    {
        // The approver decides what can be done with the adjustment: with BOSS on it a workstation
        // can post it or withdraw the approval, and with a blank name it is ready for the approval
        // cases.
        exec("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By, "
             "Last_Mod_Date) values (?, ?, 'A', ?, ?, 0, '', 'ENTRY', ?, ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 11), approver, QDateTime(QDate(2026, 3, 11), QTime(9, 0))});
        // An issue is stored as a negative quantity: 10 units taken from the batch are a line of
        // -10. checkInvariants turns the sign back when it adds the adjustments to the units sold.
        exec("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
             "BatchFaktur, BatchNo) values (?, ?, 'A', ?, ?, 'PCS', 'W1', ?, 0, 0, ?, 'B1')",
             {sPTID, sLOID, no, stock, -qty, doc});
    }

    // An unapproved sales order of one line of `qty` of P1.
    void order(const QString& no, double qty)
    {
        if (count("select count(*) from Inv_Stock where StockId='P1'") == 0)
            addProduct(QStringLiteral("P1"));
        // clear() leaves the sales order tables alone, and several cases use SO2. Removing the old
        // rows first keeps an approval or an edited quantity of an earlier case out of this one.
        exec("delete from Inv_Order_Penjualan where Order_No=?", {no});
        exec("delete from Inv_Order_Penjualan_Detail where Order_No=?", {no});
        // The order starts with posted 0 and no approver, which orderState reads as not approved,
        // and with a fixed Last_Mod_Date from before any workstation touches it.
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, posted, Closed, "
             "Last_Mod_Date) values (?, ?, ?, ?, 'C1', 'IDR', 1, 0, 0, ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        addOrderLine(no, QStringLiteral("P1"), qty, 100);
    }

    // An unapproved purchase order of one line of `qty` of P1.
    void purchaseOrder(const QString& no, double qty)
    {
        // Purchase order cases lay no batch, so nothing else in the case is sure to have added the
        // product.
        if (count("select count(*) from Inv_Stock where StockId='P1'") == 0)
            addProduct(QStringLiteral("P1"));
        exec("delete from Inv_Order_Pembelian where Order_No=?", {no});
        exec("delete from Inv_Order_Pembelian_Detail where Order_No=?", {no});
        // Approve_By is blank and Posted 0, so that a stamp found afterwards can only be the one a
        // workstation wrote.
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Posted, Closed, "
             "PCTPPN, PCTDISC, JLHDISC, Approve_By, Last_Mod_Date) values (?, ?, ?, ?, 'V1', 'IDR', 1, 0, 0, 0, 0, 0, '', ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, "
             "PctDisc3, PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, ?, 'P1', 'PCS', ?, 100, 0, 0, 0, 0, 0, '', '')",
             {sPTID, sLOID, no, qty});
    }

    // An unposted goods receipt (kind "B") of 10 of P1 at kPrice, or a purchase return (kind "R") of 5 of the
    // fixture's batch.
    void purchaseDocument(const char* kind, const QString& no)
    {
        // One flag picks the quantity, the total and the batch reference together: a receipt is 10
        // units for 100, a return 5 units for 50.
        const bool receipt = QLatin1String(kind) == QLatin1String("B");
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, PCTPPN, "
             "PPN, JlhFaktur, Posted, IsAPModul) values (?, ?, ?, ?, '', ?, 'V1', 'IDR', 1, 0, 0, ?, 0, '0')",
             {sPTID, sLOID, QLatin1String(kind), no, QDate(2026, 3, 5), (receipt ? 10 : 5) * kPrice});
        // A receipt names no batch document, because its posting makes a layer of its own. A
        // return names RCV1, so a case has to lay that batch before it calls this helper. Unlike
        // an adjustment's, the quantity of a return is stored positive.
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, "
             "BatchNo, BatchFaktur, Keterangan) values (?, ?, ?, ?, 'P1', 'PCS', 'W1', ?, ?, ?, 'B1', ?, '')",
             {sPTID, sLOID, QLatin1String(kind), no, receipt ? 10 : 5, kPrice, kPrice, receipt ? QString() : QStringLiteral("RCV1")});
    }

    // An unposted receivable invoice of 1,000 and its VAT.
    void invoice(const QString& no)
    {
        // The VAT of 110 is 11 percent of the 1,000, which makes 1,110 to settle, and the due date
        // of 4 April is 30 days after 5 March.
        exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
             "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
             "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'S', ?, ?, ?, 'C1', "
             "'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 0, 'Faktur', '1', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 110, 0, "
             "0, 1000, 110)",
             {sPTID, sLOID, no, QDate(2026, 3, 5), QDate(2026, 3, 5), QDate(2026, 4, 4)});
    }

    // The answers come back by the position of the work and not by who finished first, so a[0]
    // belongs to works[0]. The same work may be listed twice, which starts two processes that
    // compete for one document.
    std::vector<Answer> runScript(const QList<QStringList>& works, const QString& script)
    {
        return testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), works, script);
    }

    // What every case must leave behind.
    void checkInvariants(const std::string& where)
    {
        SCOPED_TRACE(where);
        // The upper bound is what the layer opened with plus what came in. Two sales of 50 both
        // served from a batch of 60 would leave 100 given out and be caught here.
        EXPECT_EQ(count("select count(*) from Inv_FIFO where OutQty < 0 or OutQty > InitQty + InQty"), 0);
        // Each batch gave out exactly what the posted documents drew from it, at their cost.
        auto rs = cnn().query(QStringLiteral(
            "select f.StockId, f.NoFaktur, f.OutQty, f.OutBal,"
            " (select coalesce(sum(p.Qty), 0) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on"
            "  (h.PTID=p.PTID and h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe)"
            "  where h.FIFO_Issued=1 and p.StockId=f.StockId and p.BatchFaktur=f.NoFaktur) as sold,"
            " (select coalesce(sum(p.HPP), 0) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on"
            "  (h.PTID=p.PTID and h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe)"
            "  where h.FIFO_Issued=1 and p.StockId=f.StockId and p.BatchFaktur=f.NoFaktur) as soldCost,"
            " (select coalesce(sum(-d.Qty), 0) from Inv_Adjust_Detail d inner join Inv_Adjust h on"
            "  (h.PTID=d.PTID and h.LOID=d.LOID and h.NoFaktur=d.NoFaktur and h.Tipe=d.Tipe)"
            "  where h.Posted=1 and d.Qty < 0 and d.StockId=f.StockId and d.BatchFaktur=f.NoFaktur) as adjusted"
            " from Inv_FIFO f order by f.SeqNo"));
        // The query takes sold quantity, sold cost and adjustments as separate sums, because
        // joining part rows and adjustment lines to a layer together would multiply them. Sales
        // count only once FIFO_Issued is 1 and adjustments once Posted is 1, so the rows of a
        // waiting document are left out, and a layer nobody drew from gets 0.
        ASSERT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        // Cases of orders alone lay no batch; the loop then has nothing to go through and the
        // invariants rest on the counts around it.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString batchName = rs->text(QStringLiteral("StockId")) + QLatin1Char('/') + rs->text(QStringLiteral("NoFaktur"));
            const double out = rs->number(QStringLiteral("OutQty"));
            // A cancelled sale still counts as sold here: its units come back as the quantity in
            // of another layer, while the layer it was drawn from keeps its 10 given out.
            EXPECT_DOUBLE_EQ(out, rs->number(QStringLiteral("sold")) + rs->number(QStringLiteral("adjusted"))) << batchName.toStdString();
            // The value has to follow the quantity: if one workstation's update reached OutQty but
            // not OutBal, 120 units out would no longer stand at 1,200.
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("OutBal")), out * kPrice) << batchName.toStdString();
            // Checked apart from OutBal, since the cost kept on the sales' part rows is written to
            // another table and could differ while the layer itself is right.
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("soldCost")), rs->number(QStringLiteral("sold")) * kPrice)
                << batchName.toStdString();
        }
        // Every part row of an issued sale carries the cost of its own quantity (none left at 0 by a line the
        // posting no longer found).
        EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on (h.PTID=p.PTID and "
                        "h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe) where h.FIFO_Issued=1 and p.HPP <> p.Qty * ?",
                        {kPrice}),
                  0);
        // One journal for every sale posted by a run, and its reversal for a cancelled one, none for the others.
        EXPECT_EQ(count("select count(*) from v_GLNOTA g where not exists (select 1 from Inv_Penjualan h where "
                        "h.NoFaktur=g.GLNOTA and h.Posted=1) and not exists (select 1 from Inv_Penjualan h where "
                        "h.NoFaktur || 'C'=g.GLNOTA and h.Posted=1 and h.IsCancel=1)"),
                  0);
        // The query above looks for a journal without its posted sale; this one finds a number
        // booked twice, as two workstations posting the same sale might leave it.
        EXPECT_EQ(count("select count(*) from (select GLNOTA from v_GLNOTA group by GLNOTA having count(*) > 1) x"), 0);
    }
};

namespace {

// The members are filled by position, so a case that stops after `expect` keeps ownChecks at false
// and gets the invariants. A case has to ask to be left out of them with the closing true.
struct Case {
    const char* name;
    std::function<void()> fixture;
    QList<QStringList> works;
    // The order forced on the workstations (runScript).
    const char* script;
    // What the answers and the data must show beyond the invariants.
    std::function<void(const std::vector<Answer>&)> expect;
    // The invariants are those of sales and adjustments; a case of other documents, or of a close (which carries
    // the layers' balances into their openings), checks itself.
    bool ownChecks = false;
};

// The cases tell these apart. Refused is a work that met a rule, such as short stock, a closed
// month or a posted document. Stale is a document that is no longer as it was loaded. NothingToDo
// is a run that found no document left for it.
const QString kCompleted = QStringLiteral("Completed"), kRefused = QStringLiteral("Refused"), kStale = QStringLiteral("Stale"),
              kSaved = QStringLiteral("Saved"), kNothing = QStringLiteral("NothingToDo");

}  // namespace

// Every case takes the same path through the loop at the end: tables emptied, fixture written,
// workstations run in the scripted order, answers and rows compared, then the shared invariants
// unless the case checks itself. Many cases come in pairs that swap which workstation is held,
// because each order has its own right outcome.
TEST_P(ConcurrentPosting, WorkstationsAtOnceLeaveLayersAndDocumentsExact)
{
    // Posts a range of the fixture's sales before the workstations start.
    const auto posted = [](const char* first, const char* last) {
        clsJual j;
        j.Post_Faktur1 = QString::fromLatin1(first);
        j.Post_Faktur2 = QString::fromLatin1(last);
        // The dates span the whole year, so the number range alone decides which sales are posted.
        j.Post_Date1 = QDate(2026, 1, 1);
        j.Post_Date2 = QDate(2026, 12, 31);
        // A fatal assertion in a lambda leaves only the lambda. The loop's check after the fixture
        // is what stops the test when this posting did not complete.
        ASSERT_TRUE(j.Post(true).isCompleted());
    };
    // Uses the product and document that sales() and adjustment() take by default, so a case gives
    // only quantities.
    const auto batchOf = [this](double qty) { batch(QStringLiteral("P1"), QStringLiteral("RCV1"), qty); };
    // Reads OutQty without naming a layer, so it fits cases that end with a single one. Where a
    // cancellation adds a second layer, the cases sum or filter instead.
    const auto outQty = [this] { return number("select OutQty from Inv_FIFO"); };
    const auto kinds = [](const std::vector<Answer>& a) {
        QStringList k;
        for (const Answer& x : a)
            k << x.kind;
        return k;
    };
    // An order approved or not, with the quantity of its one line.
    const auto orderState = [this](const char* table, const char* detail, const QString& no) {
        // Both marks are needed: an order with Posted set but no approver, or the other way round,
        // counts as not approved, and so does one that has been deleted.
        const bool approved = count(QStringLiteral("select count(*) from %1 where Order_No=? and Posted=1 and "
                                                   "coalesce(Approve_By,'')<>''").arg(QLatin1String(table)),
                                    {no}) == 1;
        // Table names cannot be bound as parameters, so they are put into the text from the
        // literals of the cases; the order number is bound.
        return std::make_pair(approved, number(QStringLiteral("select Qty from %1 where Order_No=?").arg(QLatin1String(detail)), {no}));
    };
    // The cases hold references to the lambdas above, which stay alive because the loop runs
    // within this function.
    const QList<Case> cases = {
        {"two single sales of 50 from a batch of 60, the second run into the first's read of the layers: one is short",
         [&] {
             // The batch is enough for either sale but not for both: after the first 50 only 10
             // are left for the second.
             batchOf(60);
             sales(QStringLiteral("SA"), 1, 50);
             sales(QStringLiteral("SB"), 1, 50);
         },
         {{"post-sales", "SA01", "SA01"}, {"post-sales", "SB01", "SB01"}}, "0@layers-read 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kRefused}));
             // Exactly 50: the short sale must not take the 10 units that were still there.
             EXPECT_DOUBLE_EQ(outQty(), 50);
         }},
        {"two ranges of 30 sales costed in memory from one batch, the second run into the first's read: both served",
         [&] {
             // The two ranges need 30 times 2 each, 120 together, so 150 serves both and a refusal
             // would be wrong.
             batchOf(150);
             sales(QStringLiteral("SA"), 30, 2);
             sales(QStringLiteral("SB"), 30, 2);
         },
         {{"post-sales", "SA01", "SA30"}, {"post-sales", "SB01", "SB30"}}, "0@layers-read 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             // Had the second range counted on from the layer as it stood before the first wrote,
             // its own 60 would have replaced the first 60 and left 60 instead of 120.
             EXPECT_DOUBLE_EQ(outQty(), 120);
         }},
        {"two ranges of 30 sales from a batch of 100, the second run into the first's read: it is short and writes nothing",
         [&] {
             // After the first range 40 units are left, enough for 20 of the second range's 30
             // sales. The range must still be refused as a whole.
             batchOf(100);
             sales(QStringLiteral("SA"), 30, 2);
             sales(QStringLiteral("SB"), 30, 2);
         },
         {{"post-sales", "SA01", "SA30"}, {"post-sales", "SB01", "SB30"}}, "0@layers-read 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kRefused}));
             // 100 here would mean that the first 20 sales of the refused range were kept.
             EXPECT_DOUBLE_EQ(outQty(), 60);
         }},
        {"the same adjustment posted by a second workstation while the first holds it: issued once, passed over",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD01"), 10);
         },
         {{"post-adjust", "AD01", "AD01"}, {"post-adjust", "AD01", "AD01"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             // The second workstation had the adjustment in its range but found it taken, and it
             // has to report that instead of ending without a word.
             EXPECT_EQ(a[1].passedOver, 1);
             EXPECT_EQ(a[1].messages, QStringList{costing::PostResult::passedOverText(1)});
             // 20 would mean that both workstations issued the same adjustment.
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"the same range of sales posted by a second workstation while the first holds it: once, no database text",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 25, 2);
         },
         {{"post-sales", "SA01", "SA25"}, {"post-sales", "SA01", "SA25"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(a[1].passedOver, 25);
             // Comparing the whole list also rules out any further message, such as an error text
             // from the database.
             EXPECT_EQ(a[1].messages, QStringList{costing::PostResult::passedOverText(25)});
             EXPECT_DOUBLE_EQ(outQty(), 50);
             // One journal for each of the 25 sales; the second run added none.
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 25);
         }},
        {"a delivery edited from 10 to 20 while another workstation holds it for posting: the edit is stale",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"post-sales", "SA01", "SA01"}, {"edit-sale", "SA01", "20"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // The line and the layer must agree: an edit let through after the posting had read
             // the line would leave 20 on the document with 10 issued.
             EXPECT_DOUBLE_EQ(number("select Qty from Inv_Penjualan_Detail where NoFaktur='SA01'"), 10);
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"posting a range run into another workstation's unposting of the range before it, from the same batch",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 25, 2);
             sales(QStringLiteral("SB"), 25, 2);
             // Posted after both series exist, but only SA: the layer stands at 50 out when the
             // workstations start, SB still waiting.
             posted("SA01", "SA25");
         },
         {{"unpost-sales", "SA01", "SA25"}, {"post-sales", "SB01", "SB25"}}, "0@layers-read 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             // The unposting gives 50 back and the posting takes 50. A posting that counted from
             // the old 50 would end at 100, and an unposting that wrote over it would end at 0.
             EXPECT_DOUBLE_EQ(outQty(), 50);
         }},
        {"posting run into the replay's read of the month's documents and layers, the replay mending the batch",
         [&] {
             batchOf(200);
             sales(QStringLiteral("SA"), 25, 2);
             sales(QStringLiteral("SB"), 25, 2);
             // These 50 units are then wiped from the layer while their sales stay posted, which
             // gives the replay a difference to mend.
             posted("SA01", "SA25");
             // An out quantity gone astray, which the replay sets right: it writes the batch.
             exec("update Inv_FIFO set OutQty=0, OutBal=0");
         },
         {{"replay"}, {"post-sales", "SB01", "SB25"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             // The 50 that the replay restores and the 50 of the new range. Either write lost to
             // the other would leave 50.
             EXPECT_DOUBLE_EQ(outQty(), 100);
         }},
        {"a sale printed (and so posted) by a second workstation while the first holds its print: issued once",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"print-sale", "SA01"}, {"print-sale", "SA01"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             // The second print completes as well: a sale that is already posted can be printed,
             // and it is not issued again.
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"a delivery cancelled while another workstation's invoice print posts it: the cancel waits and reverses what was booked",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"print-invoice", "SA01"}, {"cancel-sale", "SA01"}}, "0@documents-held 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             // Cancelling does not lower what the sale's layer gave out. The 10 units return as
             // the quantity in of a new layer numbered SA01C, so the sum of OutQty stays 10.
             EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 10);
             EXPECT_DOUBLE_EQ(number("select sum(InQty) from Inv_FIFO where NoFaktur='SA01C'"), 10);
             // Asked first because the comparison below would also hold between two empty sums,
             // had nothing been booked.
             EXPECT_GT(number("select sum(GLDEBET) from v_GLJURNAL where GLNOTA='SA01'"), 0);
             EXPECT_DOUBLE_EQ(number("select sum(GLKREDIT) from v_GLJURNAL where GLNOTA='SA01C'"),
                              number("select sum(GLDEBET) from v_GLJURNAL where GLNOTA='SA01'"));
         }},
        {"a delivery cancelled before another workstation's invoice print posts it: the cancel is stale, the print posts",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"print-invoice", "SA01"}, {"cancel-sale", "SA01"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             // The cancel is let through to its refusal before the print goes on, so the delivery
             // ends posted by the print.
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kRefused}));
             EXPECT_DOUBLE_EQ(number("select sum(OutQty) from Inv_FIFO"), 10);
             EXPECT_GT(number("select sum(GLDEBET) from v_GLJURNAL where GLNOTA='SA01'"), 0);
             // The refused cancel must not leave a reversing journal for a sale that stays on the
             // books.
             EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA='SA01C'"), 0);
         }},
        {"approving a sales order after another workstation saved an edit of it: the approval is stale",
         [&] { order(QStringLiteral("SO2"), 10); }, {{"approve-order", "SO2"}, {"edit-order", "SO2", "50"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kSaved}));
             // The approver was looking at 10 units. The edit made them 50, so the order has to
             // keep the 50 and wait for a new approval.
             EXPECT_EQ(orderState("Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", QStringLiteral("SO2")), std::make_pair(false, 50.0));
         }},
        {"saving an edit of a sales order run into its approval: the edit is refused",
         [&] { order(QStringLiteral("SO2"), 10); }, {{"approve-order", "SO2"}, {"edit-order", "SO2", "50"}}, "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // With the approval past its check, the edit loses: the order is approved at 10, the
             // quantity that was checked, and not at 50.
             EXPECT_EQ(orderState("Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", QStringLiteral("SO2")), std::make_pair(true, 10.0));
         }},
        {"approving a purchase order after another workstation saved an edit of it: the approval is stale",
         [&] { purchaseOrder(QStringLiteral("OP1"), 10); }, {{"approve-purchase", "OP1"}, {"edit-purchase", "OP1", "50"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kSaved}));
             // The message has to name the kind of document and its number, so the user can tell
             // which one to load again.
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Order Pembelian OP1"))});
             EXPECT_EQ(orderState("Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", QStringLiteral("OP1")), std::make_pair(false, 50.0));
         }},
        {"saving an edit of a purchase order run into its approval: the edit is refused",
         [&] { purchaseOrder(QStringLiteral("OP1"), 10); }, {{"approve-purchase", "OP1"}, {"edit-purchase", "OP1", "50"}},
         "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // Reads both marks and the line together, so an approved header over an edited line
             // of 50 would fail as well.
             EXPECT_EQ(orderState("Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", QStringLiteral("OP1")), std::make_pair(true, 10.0));
         }},
        {"approving an adjustment after another workstation saved an edit of it: the approval is stale",
         [&] {
             batchOf(50);
             // The stock and document are spelled out only to reach the last argument: the blank
             // approver that leaves the adjustment open for approval.
             adjustment(QStringLiteral("AD02"), 10, QStringLiteral("P1"), QStringLiteral("RCV1"), QString());
         },
         {{"approve-adjust", "AD02"}, {"edit-adjust", "AD02", "-30"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kSaved}));
             // The edit passes its quantity with the sign it is stored with, so 30 units to take
             // out are -30 here.
             EXPECT_DOUBLE_EQ(number("select Qty from Inv_Adjust_Detail where NoFaktur='AD02'"), -30);
             EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='AD02' and coalesce(Approve_By,'')<>''"), 0);
         }},
        {"saving an edit of an adjustment run into its approval: the edit is refused",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD02"), 10, QStringLiteral("P1"), QStringLiteral("RCV1"), QString());
         },
         {{"approve-adjust", "AD02"}, {"edit-adjust", "AD02", "-30"}}, "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             EXPECT_DOUBLE_EQ(number("select Qty from Inv_Adjust_Detail where NoFaktur='AD02'"), -10);
             // The fixture writes no Acc_Adjust, so finding 6100 beside the approver shows that
             // the approval wrote its account along with its stamp.
             EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='AD02' and Acc_Adjust='6100' and "
                             "coalesce(Approve_By,'')<>''"),
                       1);
         }},
        {"withdrawing an adjustment's approval run into its posting: posted with its approver, the withdrawal stale",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD03"), 10);
         },
         {{"unapprove-adjust", "AD03"}, {"post-adjust", "AD03", "AD03"}}, "1@documents-held 0 1",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kCompleted}));
             // Both marks must be on the one row: a withdrawal that got through behind the posting
             // would leave a posted adjustment without an approver.
             EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='AD03' and Posted=1 and coalesce(Approve_By,'')<>''"), 1);
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"posting an adjustment run into the withdrawal of its approval: nothing to post",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD03"), 10);
         },
         {{"unapprove-adjust", "AD03"}, {"post-adjust", "AD03", "AD03"}}, "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             // The posting has nothing to do because the approval was gone by the time it could
             // take the adjustment: an unapproved one is not posted.
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             // The count takes in either mark, so 0 means that the adjustment is neither posted
             // nor approved.
             EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='AD03' and (Posted=1 or coalesce(Approve_By,'')<>'')"), 0);
             EXPECT_DOUBLE_EQ(outQty(), 0);
         }},
        {"approving a delivery run into its unposting: never an approved delivery that is not posted",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
             // The delivery has to be posted before the workstations start, since one of them
             // unposts it and the other approves it as posted.
             posted("SA01", "SA01");
         },
         {{"approve-sale", "SA01"}, {"unpost-sales", "SA01", "SA01"}}, "1@documents-held 0 1",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kCompleted}));
             // Either mark alone would be the state this pair of cases forbids, or an unposting
             // that did not happen.
             EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='SA01' and (Posted=1 or coalesce(Approve_By,'')<>'')"), 0);
             EXPECT_DOUBLE_EQ(outQty(), 0);
         }},
        {"unposting a delivery run into its approval: the approved delivery stays posted",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
             posted("SA01", "SA01");
         },
         {{"approve-sale", "SA01"}, {"unpost-sales", "SA01", "SA01"}}, "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             // The reverse of the case before: the approval passed its check first, so the
             // unposting has to leave the delivery with both marks, and its 10 units stay issued.
             EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='SA01' and Posted=1 and coalesce(Approve_By,'')<>''"), 1);
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"eight workstations numbering deliveries with G, each saving the number all of them previewed",
         [&] { batchOf(10); },
         {{"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"},
          {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}},
         "0@number-previewed 1@number-previewed 2@number-previewed 3@number-previewed 4@number-previewed 5@number-previewed "
         "6@number-previewed 7@number-previewed 0 1 2 3 4 5 6 7",
         [&](const std::vector<Answer>& a) {
             // All eight are stopped once they have seen the next number and before one of them
             // saves, so they start from the same preview. A save that finds its number taken has
             // to end with another one and not fail.
             for (const Answer& x : a) {
                 EXPECT_EQ(x.documents, 25);
                 EXPECT_EQ(x.passedOver, 0) << x.messages.join(QLatin1Char('|')).toStdString();  // failed saves
             }
             // Eight workstations with 25 deliveries each make 200. Counting distinct numbers
             // shows that no two deliveries share one.
             EXPECT_EQ(count("select count(distinct NoFaktur) from Inv_Penjualan where NoFaktur like 'SJ%'"), 200);
             // One line to a delivery: a save repeated under a new number must not leave the lines
             // of its first attempt behind, nor lose them.
             EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail where NoFaktur like 'SJ%'"), 200);
             EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur like 'SJ%'"), 200);
         }},
        {"posting a sale of the month after the month was closed, from a workstation logged in before the close",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"close", "20260331"}, {"post-sales", "SA01", "SA01"}}, "0 1",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kRefused}));
             // The workstation logged in while the month was still open, so the refusal has to
             // come from the close date as it stands when the sale is posted.
             EXPECT_EQ(a[1].messages, QStringList{costing::PostingGate::closeText()});
             // The close carried the full 100 units forward, and the refused sale took nothing
             // from that opening.
             EXPECT_DOUBLE_EQ(number("select InitQty from Inv_FIFO"), 100);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 0);
         },
         true},
        {"posting a sale of the month run into the close's read of the layers: refused by the close",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"close", "20260331"}, {"post-sales", "SA01", "SA01"}}, "0@layers-read 1 0",
         [&](const std::vector<Answer>& a) {
             // The close is stopped after reading the layers and before it has finished. A posting
             // let through at that moment would issue units the close had already counted as left.
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kRefused}));
             EXPECT_EQ(a[1].messages, QStringList{costing::PostingGate::closeText()});
             EXPECT_DOUBLE_EQ(number("select InitQty from Inv_FIFO"), 100);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 0);
         },
         true},
        {"closing the month run into a posting's read of the layers: the close carries what the sale left",
         [&] {
             batchOf(100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"close", "20260331"}, {"post-sales", "SA01", "SA01"}}, "1@layers-read 0 1",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kCompleted}));
             // The sale was through before the close read the layers, so the opening is 100 less
             // 10.
             EXPECT_DOUBLE_EQ(number("select InitQty from Inv_FIFO"), 90);
             EXPECT_DOUBLE_EQ(number("select InitBal from Inv_FIFO"), 90 * kPrice);
             // The close has moved the sale's 10 units into the new opening and set the quantity
             // out back to 0. That is why the invariants, which expect it to equal the units sold,
             // are left out for this case.
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 0);
         },
         true},
        // Deletes: a document approved or posted on another workstation after this one listed it stays; one held
        // for its delete is gone before the other workstation's approval or posting reads it.
        {"deleting a purchase order approved since it was listed: refused",
         [&] { purchaseOrder(QStringLiteral("OP1"), 10); }, {{"delete-purchase", "OP1"}, {"approve-purchase", "OP1"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Order Pembelian OP1"))});
             // The order must stand as it was approved, header and line; a delete that removed the
             // line before it was refused would show in the quantity.
             EXPECT_EQ(orderState("Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", QStringLiteral("OP1")), std::make_pair(true, 10.0));
         }},
        {"approving a purchase order run into its delete: the approval finds it gone",
         [&] { purchaseOrder(QStringLiteral("OP1"), 10); }, {{"delete-purchase", "OP1"}, {"approve-purchase", "OP1"}},
         "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // Looks at the lines and not at the header: rows left without their order would go
             // unnoticed by the approval, which already answers that the order is gone.
             EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian_Detail where Order_No='OP1'"), 0);
         }},
        {"deleting a sales order approved since it was listed: refused",
         [&] { order(QStringLiteral("SO2"), 10); }, {{"delete-order", "SO2"}, {"approve-order", "SO2"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             // The delete was chosen from a list in which the order was still unapproved, so its
             // user has to be told that the order has changed since.
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Order Penjualan SO2"))});
             EXPECT_EQ(orderState("Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", QStringLiteral("SO2")), std::make_pair(true, 10.0));
         }},
        {"approving a sales order run into its delete: the approval finds it gone",
         [&] { order(QStringLiteral("SO2"), 10); }, {{"delete-order", "SO2"}, {"approve-order", "SO2"}}, "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // The delete takes the order's line with it, so the late approval leaves nothing half
             // there.
             EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan_Detail where Order_No='SO2'"), 0);
         }},
        {"deleting an adjustment posted since it was listed: refused",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD04"), 10);
         },
         {{"delete-adjust", "AD04"}, {"post-adjust", "AD04", "AD04"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Adjustment AD04"))});
             // The line has to survive together with the 10 units issued for it, or the layer
             // would show an issue that no document explains.
             EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where NoFaktur='AD04'"), 1);
             EXPECT_DOUBLE_EQ(outQty(), 10);
         }},
        {"posting an adjustment run into its delete: nothing left to post",
         [&] {
             batchOf(50);
             adjustment(QStringLiteral("AD04"), 10);
         },
         {{"delete-adjust", "AD04"}, {"post-adjust", "AD04", "AD04"}}, "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where NoFaktur='AD04'"), 0);
             // The posting ran into the delete and must not have issued units for an adjustment
             // that no longer exists.
             EXPECT_DOUBLE_EQ(outQty(), 0);
         }},
        {"deleting a goods receipt posted since it was listed: refused",
         [&] { purchaseDocument("B", QStringLiteral("RB1")); }, {{"delete-receipt", "RB1"}, {"post-receipts", "RB1", "RB1"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Penerimaan Barang RB1"))});
             EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='RB1'"), 1);
             // The receipt made its own layer of 10 units. Deleting the document now would leave
             // stock without a source.
             EXPECT_DOUBLE_EQ(number("select sum(InQty) from Inv_FIFO where NoFaktur='RB1'"), 10);
         },
         true},
        {"posting a goods receipt run into its delete: nothing left to post",
         [&] { purchaseDocument("B", QStringLiteral("RB1")); }, {{"delete-receipt", "RB1"}, {"post-receipts", "RB1", "RB1"}},
         "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='RB1'"), 0);
             // Neither a layer nor a journal may come from a receipt that was deleted before it
             // was posted.
             EXPECT_EQ(count("select count(*) from Inv_FIFO where NoFaktur='RB1'"), 0);
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 0);
         },
         true},
        {"deleting a purchase return posted since it was listed: refused",
         [&] {
             // The batch comes first because the return's line refers to RCV1 and draws its 5
             // units from there.
             batchOf(50);
             purchaseDocument("R", QStringLiteral("RR1"));
         },
         {{"delete-return", "RR1"}, {"post-returns", "RR1", "RR1"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Pembelian RR1"))});
             EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='RR1'"), 1);
             // 5 of the 50 units left through the posted return; the refused delete must not have
             // put them back.
             EXPECT_DOUBLE_EQ(outQty(), 5);
         },
         true},
        {"posting a purchase return run into its delete: nothing left to post",
         [&] {
             batchOf(50);
             purchaseDocument("R", QStringLiteral("RR1"));
         },
         {{"delete-return", "RR1"}, {"post-returns", "RR1", "RR1"}}, "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur='RR1'"), 0);
             // The batch stays whole: the deleted return took nothing from it.
             EXPECT_DOUBLE_EQ(outQty(), 0);
         },
         true},
        {"deleting a receivable invoice posted since it was listed: refused",
         [&] { invoice(QStringLiteral("AR1")); }, {{"delete-invoice", "AR1"}, {"post-invoices", "AR1", "AR1"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Invoice AR1"))});
             // The header has to be there and posted, which shows both that the delete kept it and
             // that the posting went through.
             EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='AR1' and Posted=1"), 1);
         },
         true},
        {"posting a receivable invoice run into its delete: nothing left to post",
         [&] { invoice(QStringLiteral("AR1")); }, {{"delete-invoice", "AR1"}, {"post-invoices", "AR1", "AR1"}},
         "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(count("select count(*) from Inv_AR"), 0);
             // A posting that had read the invoice before the delete held it could still book it,
             // and would leave a journal without its document.
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying comes before the fixture and not after the case, so a case does not depend on
        // how the one before it ended.
        clear();
        c.fixture();
        // The fatal failure of a fixture or of an earlier check ends the whole test here, before
        // workstations are started on rows that are not as the case needs them.
        if (HasFatalFailure())
            return;
        const std::vector<Answer> answers = runScript(c.works, QString::fromLatin1(c.script));
        c.expect(answers);
        // The invariants come after the case's own expectations, so a failure shows both what the
        // workstations answered and what they did to the layers.
        if (!c.ownChecks)
            checkInvariants(c.name);
    }
}

// Two saves holding the same rows in opposite orders: each save holds them in one order (by key), so the second
// waits for the first instead of deadlocking; the workstation's answer notes every save the server gave up and the
// save tried again ("save-retry"), and nothing shows the database's text.
TEST_P(ConcurrentPosting, SavesHoldingTheSameRowsInOppositeOrdersTakeTurns)
{
    const auto kinds = [](const std::vector<Answer>& a) {
        QStringList k;
        for (const Answer& x : a)
            k << x.kind;
        return k;
    };
    // A retry counts as a failure here, even if it succeeds: holding the rows in one order has to
    // prevent the deadlock, not recover from it. The note is compared whole, the other two texts
    // are looked for inside a message.
    const auto noDatabaseText = [](const std::vector<Answer>& a) {
        for (const Answer& x : a)
            for (const QString& m : x.messages)
                EXPECT_FALSE(m.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive) || m.contains(QStringLiteral("Sp:"))
                             || m == QLatin1String("save-retry"))
                    << m.toStdString();
    };
    // Writes only the unposted header of a validation; the lines that settle the invoices come
    // from the workstations.
    const auto validation = [this](const QString& payNo) {
        exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Rate, Keterangan, Posted, "
             "Operator) values (?, ?, ?, ?, 'C1', 'IDR', 1, '', 0, 'SAVER')",
             {sPTID, sLOID, payNo, QDate(2026, 3, 15)});
    };
    const QList<Case> cases = {
        {"two receivable invoices over the same two deliveries in opposite orders: one bills them, the other is refused",
         [&] {
             // No batch is laid: the deliveries are only billed here, and the next statement marks
             // them posted without issuing anything.
             sales(QStringLiteral("SA"), 2, 1);
             exec("update Inv_Penjualan set Posted=1 where Tipe='S'");  // an invoice bills posted deliveries
         },
         {{"invoice-sales", "AR1", "SA01", "SA02"}, {"invoice-sales", "AR2", "SA02", "SA01"}}, "0@row-held 1 0",
         [&](const std::vector<Answer>& a) {
             noDatabaseText(a);
             EXPECT_EQ(kinds(a), QStringList({kSaved, QStringLiteral("Failed")}));
             // The second invoice lists SA02 first, yet the refusal names SA01, which shows that
             // the deliveries are taken in the order of their keys and not in that of the list.
             EXPECT_EQ(a[1].messages, QStringList{QStringLiteral("Surat Jalan SA01 sudah ditagih...!!!")});
             EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='AR1'"), 2);
             // The refused save must leave neither the invoice nor its tax rows behind; a header
             // without lines would already use up the number.
             EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='AR2'"), 0);
             EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='AR2'"), 0);
         },
         true},
        {"two validations settling the same two invoices in opposite orders: both settle, one after the other",
         [&] {
             invoice(QStringLiteral("AR1"));
             invoice(QStringLiteral("AR2"));
             // Marked as posted directly, since these validations need posted invoices but not
             // their journals.
             exec("update Inv_AR set Posted=1");
             validation(QStringLiteral("VP1"));
             validation(QStringLiteral("VP2"));
         },
         {{"settle-invoices", "VP1", "AR1", "AR2"}, {"settle-invoices", "VP2", "AR2", "AR1"}}, "0@row-held 1 0",
         [&](const std::vector<Answer>& a) {
             noDatabaseText(a);
             EXPECT_EQ(kinds(a), QStringList({kSaved, kSaved}));
             // 222 is what the two validations settle together on one invoice, well within its
             // 1,110 with VAT, so neither has to be refused. A validation lost to the other would
             // leave less.
             for (const char* inv : {"AR1", "AR2"})
                 EXPECT_DOUBLE_EQ(number("select sum(Amount + PPN) from Inv_Validasi_Piutang_Detail where InvoiceNo=?",
                                         {QString::fromLatin1(inv)}),
                                  222);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // The tables that only this test writes; clear() does not empty them, and a settlement
        // left from another case would be added to the sums.
        for (const char* table : {"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Inv_Tax", "Inv_Tax_Detail"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        c.fixture();
        if (HasFatalFailure())
            return;
        c.expect(runScript(c.works, QString::fromLatin1(c.script)));
    }
}

ERP_DB_TEST_SUITE(ConcurrentPosting);
