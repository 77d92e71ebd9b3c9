// Deletes and approvals against another workstation: each case starts workstation processes (test_workstation)
// on one database and forces the order of their work through the pause points, as the concurrent posting test
// does. A delete re-reads its document under the hold its posting takes and says why it keeps one; an approval
// stamps only the document its approver saw, and a save never rewrites an approval it did not load.
#include "ReturJualFixture.h"

#include "Workstations.h"

#include "masters/pattern/ApprovalGuard.h"

#include <QDateTime>

#include <functional>

// The folder's tests are compiled together: what the cases share lives in the fixture, so no name clashes with
// the concurrent posting test's.
class ConcurrentDeleteApproval : public ReturJualTest {
protected:
    using Answer = testsupport::WorkstationAnswer;
    // The position of an entry in `works` is the workstation's number: the script orders the
    // workstations by it and `expect` finds their answers at the same index, whichever of them
    // finished first.
    struct Case {
        const char* name;
        std::function<void()> fixture;
        QList<QStringList> works;
        const char* script;  // the order forced on the workstations (testsupport::runWorkstations)
        std::function<void(const std::vector<Answer>&)> expect;
    };
    // These are the texts a workstation answers with. They are members of the class because the
    // posting test declares the same names at file scope.
    inline static const QString kCompleted = QStringLiteral("Completed"), kRefused = QStringLiteral("Refused"),
                                kStale = QStringLiteral("Stale"), kSaved = QStringLiteral("Saved"),
                                kNothing = QStringLiteral("NothingToDo");
    // Reduces the answers to their kinds in the order of `works`, so that one comparison of lists
    // shows the outcome of both workstations when it fails.
    static QStringList kinds(const std::vector<Answer>& a)
    {
        QStringList k;
        for (const Answer& x : a)
            k << x.kind;
        return k;
    }

    // A posted sale S-1 of 9 units of P1 (cost 10 a unit) and the unposted return RJ-1 of `qty` of it, approved
    // by SPV when `approved`.
    void salesReturn(double qty, bool approved)
    {
        // The sale has to be posted before the draft is built: the return's line carries what
        // seqOf finds for S-1, and there is nothing to find until the sale is in the tables.
        Sale sale;
        sale.no = QStringLiteral("S-1");
        sale.lines = {SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), 9, 100}};
        addPostedSale(sale);
        auto d = draft({line(QStringLiteral("S-1"), seqOf(QStringLiteral("S-1")), qty)});
        d.number = QStringLiteral("RJ-1");
        saveReturn(d);
        // The approval names a saved return by its number, so it follows saveReturn; the fixed
        // Last_Mod_Date is written after both, so neither leaves its own time on the row.
        if (approved)
            approve(d.number);
        // Stamped well before any workstation starts, as a return saved earlier in the day.
        exec("update Inv_Penjualan set Last_Mod_Date=? where NoFaktur=? and Tipe='R'",
             {QDateTime(QDate(2026, 3, 12), QTime(8, 0)), d.number});
    }
    // An unposted credit note of 1,000 and its VAT over the base (kind 2).
    void creditNote(const QString& no)
    {
        // The amounts agree with one another: 11 percent of 1,000 gives the PPN of 110, and 30
        // days of Terms from 5 March give the due date of 4 April.
        exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Sales_Id, "
             "Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
             "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) values (?, ?, 'R', ?, ?, ?, 'C1', "
             "'IDR', 1, 1, '', 30, ?, 1000, 11, 0, 0, 0, 'Nota', '2', '4-1000', '1-1300', '4-1200', '2-1200', 'SAVER', 110, 0, "
             "0, 1000, 110)",
             {sPTID, sLOID, no, QDate(2026, 3, 5), QDate(2026, 3, 5), QDate(2026, 4, 4)});
    }
    // An unapproved purchase request of one line of `qty` of P1.
    void request(const QString& no, double qty)
    {
        // Posted is 0 and Approve_By blank, the state an approval has to change: requestState
        // takes Posted=1 together with the approver's name as the sign of an approved request.
        exec("insert into Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Order_Produksi, Operator, Closed, Posted, "
             "Approve_By, Last_Mod_Date) values (?, ?, ?, ?, '', '', 'ENTRY', 0, 0, '', ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        exec("insert into Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, PctDisc3, "
             "PctDisc4, JlhDisc, Keterangan) values (?, ?, ?, 'P1', 'PCS', ?, 100, 0, 0, 0, 0, 0, '')",
             {sPTID, sLOID, no, qty});
    }
    // The return's approver and the quantity of its line; whether it is posted.
    std::pair<QString, double> returnState(const QString& no)
    {
        // A missing approver is read as a blank one, so an unapproved return compares equal to
        // QString() whether its column holds null or an empty text.
        return {scalar("select coalesce(Approve_By,'') from Inv_Penjualan where Tipe='R' and NoFaktur=?", {no}).toString(),
                number("select Qty from Inv_Penjualan_Detail where Tipe='R' and NoFaktur=?", {no})};
    }
    // The approver is looked up only on a request with Posted=1. An unapproved request matches no
    // row, and the stale case expects that to read as a blank approver beside the edited quantity
    // of 50.
    std::pair<QString, double> requestState(const QString& no)
    {
        return {scalar("select coalesce(Approve_By,'') from Inv_Order_Request where Order_No=? and Posted=1", {no}).toString(),
                number("select Qty from Inv_Order_Request_Detail where Order_No=?", {no})};
    }
    void run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        // The cases of a test share one database. Expectations such as no row at all in Inv_FIFO
        // or v_GLNOTA count whole tables, so what the case before left behind has to go first. A
        // table that a new fixture writes belongs in this list.
        for (const char* table : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_FIFO", "v_GLNOTA",
                                  "v_GLJURNAL", "Inv_AR", "Inv_Order_Request", "Inv_Order_Request_Detail"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        c.fixture();
        // A fatal assertion inside a fixture helper leaves only that helper, so it is asked for
        // here before workstations start on half-made data. The answer is for the whole test:
        // after one fatal failure, later cases also stop here once their fixture has run.
        if (HasFatalFailure())
            return;
        c.expect(testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), c.works, QString::fromLatin1(c.script)));
        // Checked whichever workstation won, since a refused or stale work must leave the counters
        // as consistent as a completed one.
        EXPECT_EQ(counterBreaks(), QStringList());
    }
};

// The two documents are each tried in both orders. When the posting comes first, the delete is
// refused and the document stays posted; when the delete has passed its check first, the posting
// finds nothing to do.
TEST_P(ConcurrentDeleteApproval, ADeleteKeepsWhatAnotherWorkstationPostedAndSaysWhy)
{
    const QString no = QStringLiteral("RJ-1");
    // The lambdas capture `no` and the fixture by reference, which holds because the cases are run
    // before this function returns.
    const QList<Case> cases = {
        {"deleting a sales return while another workstation holds it for posting: kept posted, told",
         [&] { salesReturn(3, true); }, {{"delete-salesreturn", "RJ-1"}, {"post-salesreturns", "RJ-1", "RJ-1"}},
         "1@documents-held 0 1",
         [&](const std::vector<Answer>& a) {
             // The posting is stopped while it holds the return, the delete runs into that hold,
             // and then the posting goes on. Answer 0 is the delete's.
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Penjualan ") + no)});
             EXPECT_TRUE(returnPosted(no));
             // The posted return brings its 3 units back as one quantity in; 6 would mean that it
             // was posted twice.
             EXPECT_DOUBLE_EQ(number("select sum(InQty) from Inv_FIFO where NoFaktur=?", {no}), 3);
             EXPECT_DOUBLE_EQ(qtyReturn(seqOf(QStringLiteral("S-1"))), 3) << "the units cannot be returned twice";
         }},
        {"posting a sales return run into its delete: nothing left to post",
         [&] { salesReturn(3, true); }, {{"delete-salesreturn", "RJ-1"}, {"post-salesreturns", "RJ-1", "RJ-1"}},
         "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             // Here the delete is the one stopped, after its check and before it has finished; the
             // posting that ran into it then has no return left.
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             // Restricted to Tipe 'R' because the sale S-1 lives in the same table and stays.
             EXPECT_EQ(count("select count(*) from Inv_Penjualan where Tipe='R'"), 0);
             EXPECT_EQ(count("select count(*) from Inv_FIFO"), 0);
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 0);
             // With RJ-1 gone, none of the 9 units sold on S-1 counts as returned any more.
             EXPECT_DOUBLE_EQ(qtyReturn(seqOf(QStringLiteral("S-1"))), 0);
         }},
        {"deleting a credit note posted since it was listed: kept, told",
         [&] { creditNote(QStringLiteral("NK1")); }, {{"delete-creditnote", "NK1"}, {"post-creditnotes", "NK1", "NK1"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             // The script has no pause point: the posting is let through first, and the delete
             // then goes on from a list made before it.
             EXPECT_EQ(kinds(a), QStringList({kRefused, kCompleted}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Nota Kredit NK1"))});
             EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NK1' and Posted=1"), 1);
         }},
        {"posting a credit note run into its delete: nothing left to post",
         [&] { creditNote(QStringLiteral("NK1")); }, {{"delete-creditnote", "NK1"}, {"post-creditnotes", "NK1", "NK1"}},
         "0@delete-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kNothing}));
             EXPECT_EQ(count("select count(*) from Inv_AR"), 0);
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 0);
         }},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_P(ConcurrentDeleteApproval, AnApprovalStampsOnlyWhatItsApproverSawAndASaveKeepsToTheApprovalItLoaded)
{
    // The approver's name expected on a document that a workstation approved.
    const QString admin = QStringLiteral("ADMIN");  // the workstations' login
    const QList<Case> cases = {
        {"approving a sales return after another workstation saved an edit of it: stale",
         [&] { salesReturn(3, false); }, {{"approve-salesreturn", "RJ-1"}, {"edit-salesreturn", "RJ-1", "5"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kSaved}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Retur Penjualan RJ-1"))});
             // The approver saw 3 units and the saved edit made them 5, so the return must come
             // out with the 5 and without a stamp.
             EXPECT_EQ(returnState(QStringLiteral("RJ-1")), std::make_pair(QString(), 5.0));
         }},
        {"saving an edit of a sales return run into its approval: the edit is refused",
         [&] { salesReturn(3, false); }, {{"approve-salesreturn", "RJ-1"}, {"edit-salesreturn", "RJ-1", "5"}},
         "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // The edit was loaded without an approval and meets one when it saves; the 3 units
             // that were approved stay, not the 5 of the edit.
             EXPECT_EQ(returnState(QStringLiteral("RJ-1")), std::make_pair(admin, 3.0));
         }},
        {"approving a purchase request after another workstation saved an edit of it: stale",
         [&] { request(QStringLiteral("PR1"), 10); }, {{"approve-request", "PR1"}, {"edit-request", "PR1", "50"}}, "1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kStale, kSaved}));
             EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Request Pembelian PR1"))});
             // The blank approver shows that the approval given for 10 units did not land on the
             // 50 saved since.
             EXPECT_EQ(requestState(QStringLiteral("PR1")), std::make_pair(QString(), 50.0));
         }},
        {"saving an edit of a purchase request run into its approval: the edit is refused",
         [&] { request(QStringLiteral("PR1"), 10); }, {{"approve-request", "PR1"}, {"edit-request", "PR1", "50"}},
         "0@approval-checked 1 0",
         [&](const std::vector<Answer>& a) {
             EXPECT_EQ(kinds(a), QStringList({kCompleted, kStale}));
             // The same rule for a request: the approved 10 stays and the edit to 50 leaves no
             // trace.
             EXPECT_EQ(requestState(QStringLiteral("PR1")), std::make_pair(admin, 10.0));
         }},
    };
    for (const Case& c : cases)
        run(c);
}

ERP_DB_TEST_SUITE(ConcurrentDeleteApproval);
