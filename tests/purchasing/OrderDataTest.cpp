/*
 * Drives clsOrderBeli, the purchase order class, against a real database: saving, loading with
 * totals, pick lists, approval and withdrawal, deletion, notes and print marking. A case builds a
 * draft, stores it with the fixture's helpers, acts on it through clsOrderBeli and then reads the
 * tables back with SQL, so it checks what was stored as well as what the call returned. Several
 * cases refuse one database statement after another through the connection's failStatement and
 * compare the tables with a copy taken before. That switch, nErrNo and the prompter's texts
 * outlive a single call, so loops reset them before the next round.
 */
#include "PurchasingFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/Clash.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"

#include <functional>
#include <tuple>

class OrderData : public PurchasingTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the supplier and the two products are then added for the
        // drafts below to refer to.
        PurchasingTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
    }
};
ERP_DB_TEST_SUITE(OrderData);

// --- save ---------------------------------------------------------------------------------------------------

TEST_P(OrderData, SavingAnOrderTwiceReplacesItsLinesAndChargesAndWritesPostedAndClosed)
{
    // Only the B line names PR-1, so the stored lines read "A:2:" with an empty request and
    // "B:3:PR-1".
    addRequest(QStringLiteral("PR-1"), {{"B", 3}});
    auto d = draft({line("A", 2, 100), line("B", 3, 50, "PR-1")}, {charge("6100", 25)});
    const QString no = saveNew(d);
    EXPECT_TRUE(no.startsWith(QStringLiteral("OP-260310"))) << no.toStdString();
    // With its number filled in, the same draft is saved as an edit. Were the rows added instead
    // of replaced, four lines and two charges would be found.
    d.number = no;
    EXPECT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Saved);
    EXPECT_EQ(lines(no), (QStringList{"A:2:", "B:3:PR-1"}));
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian_Charges where Order_No=?", {no}), 1);
    // Both flags must be written as 0: a NULL in either would not match the comparison, and the
    // count would be 0.
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian where Order_No=? and Posted=0 and Closed=0 "
                    "and Approve_By is null", {no}), 1);
    // A line without dates stores NULL in both.
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian_Detail where Order_No=? and ExpDate is null and DueDate is null", {no}), 2);
}

TEST_P(OrderData, AFailureAtAnyStatementOfTheSaveLeavesNothingHalfWritten)
{
    // A stored order edited, and a new order: each statement of each save refused in turn.
    auto stored = draft({line("A", 1, 10)}, {charge("6100", 5)});
    const QString no = saveNew(stored);
    stored.number = no;
    // The edit raises A from 1 to 7 and adds B, so a save that stopped halfway would show in the
    // tables.
    stored.lines = {line("A", 7, 10), line("B", 8, 10)};
    const QStringList tables{"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges",
                             "Inv_Order_Request"};
    for (bool isNew : {false, true}) {
        // Taken again for each kind of save, because the edit's last round succeeds and changes
        // the tables before the new order's rounds begin.
        const QStringList before = testsupport::tableContents(cnn(), tables);
        // The refused statement moves one further each round until the save has fewer statements
        // than n and goes through. A save of eight statements would fail for n = 1 to 8 and
        // succeed at 9.
        for (int n = 1; n < 30; ++n) {
            // A fresh draft each round, so nothing an earlier try left in it is carried into the
            // next.
            auto d = isNew ? draft({line("A", 1), line("B", 2)}, {charge("6100", 5)}) : stored;
            cnn().failStatement(n);
            const DocumentSave::Result r = clsOrderBeli::SaveOrder(d, isNew);
            // The refusal is switched off before the tables are read, or it could strike the
            // test's own queries.
            cnn().failStatement(0);
            nErrNo = 0;
            if (r == DocumentSave::Result::Saved) {
                // Success is accepted from n = 4 on, so at least three statements must have been
                // refused first.
                ASSERT_GT(n, 3) << "the save ran no statement at all";
                break;
            }
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << (isNew ? "new" : "edit") << " order, statement " << n;
            if (!isNew) {
                ASSERT_EQ(lines(no), (QStringList{"A:1:"}));
            }
        }
    }
}

TEST_P(OrderData, ANumberAlreadyTakenGivesTheNewOrderTheNextOne)
{
    // Another workstation stored today's first number under our feet.
    exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Posted, Closed) values (?, ?, 'OP-260310001', 0, 0)",
         {sPTID, sLOID});
    // The number is OP-, the date as yymmdd and three digits of sequence. With 260310001 taken,
    // the save must end on 260310002 instead of failing on the duplicate.
    EXPECT_EQ(saveNew(draft({line("A", 1)})), QStringLiteral("OP-260310002"));
}

TEST_P(OrderData, AnOrderApprovedAfterLoadingIsNotChangedByALateSave)
{
    auto d = draft({line("A", 1, 10)});
    const QString no = saveNew(d);
    d.number = no;
    approve(no);  // someone approves while the entry window still shows the order
    d.lines = {line("B", 9, 10)};
    // A changed header text beside the changed lines, so that a header written by the late save is
    // noticed even if the lines were left alone.
    d.keterangan = QStringLiteral("late");
    // Stale, not a plain failure: the stored order has moved on since the draft was made. The
    // lines and the header text are both checked to be the old ones.
    EXPECT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(lines(no), (QStringList{"A:1:"}));
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian where Order_No=? and Keterangan='late'", {no}), 0);
}

TEST_P(OrderData, TextsWithQuotesBackslashesAndCutEmojiAreStoredAsValues)
{
    auto d = draft({line("A", 1)});
    // 0xD83D is the first half of a surrogate pair and stands for no character by itself, so it
    // has no valid UTF-8 form.
    d.keterangan = QStringLiteral("it's a \\ test ") + QString(QChar(0xD83D));  // an emoji cut in half
    // 200 characters; the save has to accept a text of this length.
    d.sendTo = QString(10000, QLatin1Char('x')).left(200);
    const QString no = saveNew(d);
    // The quote and the backslash come back unchanged. The lone half is gone, and so is the space
    // that stood before it.
    EXPECT_EQ(scalar("select Keterangan from Inv_Order_Pembelian where Order_No=?", {no}).toString(),
              QStringLiteral("it's a \\ test"));
}

// --- loading and totals ----------------------------------------------------------------------------------------

TEST_P(OrderData, FindDataTakesVatBeforeTheHeaderDiscountAndTheDownPaymentsBooked)
{
    // The line's 900,000 and the charge's 100,000 make the 1,000,000 that JUMLAH must show.
    auto d = draft({line("A", 1, 900000)}, {charge("6100", 100000)});
    d.pctDisc = 10;
    d.jlhDisc = 100000;
    d.pctPPN = 11;
    const QString no = saveNew(d);
    addPayable("AP1", no, 500000, 55000);
    addPayable("AP2", no, 300000, 33000);
    clsOrderBeli o;
    ASSERT_TRUE(o.FindData(no));
    EXPECT_DOUBLE_EQ(o.JUMLAH, 1000000);
    // 11% of the full 1,000,000, with the discount of 100,000 not yet taken off. The list further
    // down works on 900,000 and gets 99,000, so the two figures differ on purpose and must not be
    // brought into line with each other.
    EXPECT_DOUBLE_EQ(o.JlhPPN, 110000);
    // The sum over both payables, 500,000 + 300,000; their VAT adds up separately to 55,000 +
    // 33,000 = 88,000.
    EXPECT_DOUBLE_EQ(o.PanjarDPP, 800000);
    EXPECT_DOUBLE_EQ(o.PanjarPPN, 88000);
    // The list's Jumlah is the grand total after the discount: 900,000 + 99,000 VAT.
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    ASSERT_FALSE(o.Eof());
    EXPECT_DOUBLE_EQ(o.DataSource(0)->number("Jumlah"), 999000);

    // A number that does not exist: False, rate 1, dates today, the totals of the last look-up kept.
    EXPECT_FALSE(o.FindData(QStringLiteral("OP-NONE")));
    EXPECT_DOUBLE_EQ(o.Kurs, 1);
    EXPECT_EQ(o.Tanggal, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(o.JUMLAH, 1000000);
    // Unlike JUMLAH, the down payments do not survive a failed look-up: they fall back to 0.
    EXPECT_DOUBLE_EQ(o.PanjarDPP, 0);
    // The list bound to the header set kept its rows.
    EXPECT_EQ(o.DataSource(0)->RecordCount(), 1);
}

TEST_P(OrderData, FindDataAnswersNothingFoundWhenAReadFailsNeverAnOrderWithoutDownPayments)
{
    auto d = draft({line("A", 1, 1000)});
    const QString no = saveNew(d);
    addPayable("AP1", no, 800, 0);
    // Each statement of the look-up refused in turn: the header's read, then the down payments' sum. Either
    // failing leaves the order not found with the failure set, never found with nothing paid down on it.
    int failing = 0;
    for (int n = 1; n < 10; ++n) {
        // A new object each round, so no figure from an earlier round can pass for this one's.
        clsOrderBeli o;
        nErrNo = 0;
        cnn().failStatement(n);
        const bool found = o.FindData(no);
        cnn().failStatement(0);
        // Both conditions are needed: an order reported as found while nErrNo is set goes on to
        // the checks below and fails there.
        if (found && nErrNo == 0) {
            EXPECT_DOUBLE_EQ(o.PanjarDPP, 800) << n;
            break;
        }
        ++failing;
        EXPECT_FALSE(found) << n;
        EXPECT_NE(nErrNo, 0) << n;
        EXPECT_DOUBLE_EQ(o.PanjarDPP, 0) << n;
        nErrNo = 0;
    }
    // With n = 1 the header's read is refused and with n = 2 the sum of the down payments, so the
    // first clean round can be n = 3 at the earliest.
    EXPECT_GE(failing, 2) << "the header and the down payments are two reads";
    EXPECT_TRUE(prompter.takeTexts().isEmpty()) << "FindData leaves the telling to its caller";
}

TEST_P(OrderData, FindDataDetailGivesTheLineOrClearsWithTheOldestDate)
{
    auto d = draft({line("A", 4, 250)});
    // 10% of 4 x 250 is 100, the same as the discount amount set next.
    d.lines[0].pct[0] = 10;
    d.lines[0].jlhDisc = 100;
    const QString no = saveNew(d);
    clsOrderBeli o;
    ASSERT_TRUE(o.FindDataDetail(no, QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(o.D_Qty, 4);
    EXPECT_DOUBLE_EQ(o.D_Harga, 250);
    EXPECT_DOUBLE_EQ(o.D_JlhDisc, 100);
    // B is a known product but not on this order. The same object is used again, so the values
    // loaded for A have to be cleared and not left standing.
    EXPECT_FALSE(o.FindDataDetail(no, QStringLiteral("B")));
    EXPECT_EQ(o.D_ExpDate, QDate(1899, 12, 31));
    EXPECT_DOUBLE_EQ(o.D_Qty, 0);
}

TEST_P(OrderData, ThePickerListsOnlyApprovedOpenOrdersOfTheSupplierInNumberOrder)
{
    addSupplier(QStringLiteral("SUP2"), QStringLiteral("Pemasok Dua"));
    QStringList nos;
    for (int i = 0; i < 5; ++i)
        nos << saveNew(draft({line("A", 1)}));
    // Of the five orders the first stays approved and open for SUP1. The next three are approved
    // too, then closed, cancelled and moved to SUP2 in turn; the fifth is never approved.
    approve(nos[0]);
    approve(nos[1]);
    approve(nos[2]);
    approve(nos[3]);
    exec("update Inv_Order_Pembelian set Closed=1 where Order_No=?", {nos[1]});
    exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {nos[2]});
    exec("update Inv_Order_Pembelian set Vendor_Id='SUP2' where Order_No=?", {nos[3]});
    clsOrderBeli o;
    o.VENDOR_ID = QStringLiteral("SUP1");
    o.OpenDataLookUp();
    QStringList shown;
    // Eof is asked of the order object while the step is made on record set 0; the loop ends
    // because both speak of the same position.
    for (o.FirstRec(); !o.Eof(); o.DataSource(0)->MoveNext())
        shown << o.DataSource(0)->text("Order_No");
    EXPECT_EQ(shown, QStringList{nos[0]});
    o.VENDOR_ID.clear();
    o.OpenDataLookUp();
    // An empty supplier means no filter on it: the first order and the one moved to SUP2 are
    // listed.
    EXPECT_EQ(o.DataSource(0)->RecordCount(), 2);
}

TEST_P(OrderData, OutstandingRequestLinesCountOrderedQuantityByRequestOverOrdersOfAnyState)
{
    addRequest(QStringLiteral("PR-1"), {{"A", 10}, {"B", 5}});
    addRequest(QStringLiteral("PR-2"), {{"A", 3}}, 1);       // complete: never shown
    addRequest(QStringLiteral("PR-3"), {{"A", 3}}, 0, 0);    // not approved: never shown
    addRequest(QStringLiteral("PR-X"), {{"A", 1}});          // ordered in full: not shown
    // Ordered 4 of the 10 and then cancelled, yet these 4 still count as ordered below.
    const QString cancelled = saveNew(draft({line("A", 4, 0, "PR-1")}));
    exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {cancelled});
    // Orders all 5 of PR-1's B and the single A of PR-X, so both lines drop out and only PR-1's A
    // is left, 10 asked and 4 ordered. Neither order is approved.
    saveNew(draft({line("B", 5, 0, "PR-1"), line("A", 1, 0, "PR-X")}));
    clsOrderBeli o;
    o.OpenDataOSReq();
    db::Recordset* rs = o.DataSource(4);
    ASSERT_TRUE(rs->isOpen());
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->text("Order_No"), QStringLiteral("PR-1"));
    EXPECT_EQ(rs->text("StockId"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(rs->number("qtyorder"), 4);
}

// --- approval -------------------------------------------------------------------------------------------------

struct ApprovalCase {
    const char* name;
    // The request's Closed value: 0 open, 1 closed, 2 cancelled by hand.
    int requestBefore;
    double ordered;  // of the request's 10
    bool approve;    // else: approve first, then withdraw
    int requestAfter;
};

// The request's state follows how far orders cover it. Approving 10 of 10 sets Closed to 1, while
// 6 of 10 sets it to 0 even if it was 1. Withdrawing sets it to 0. A value of 2 is left alone in
// both directions.
TEST_P(OrderData, ApprovalAndWithdrawalMoveTheRequestsTheLinesNameButKeepAHandCancel)
{
    const ApprovalCase cases[] = {
        {"full cover closes", 0, 10, true, 1},
        {"part cover stays open", 0, 6, true, 0},
        {"full cover of a closed request stays closed", 1, 10, true, 1},
        {"part cover reopens a closed one", 1, 6, true, 0},
        {"cancelled kept on approval", 2, 10, true, 2},
        {"withdrawal reopens", 0, 10, false, 0},
        {"withdrawal of a closed one reopens", 1, 10, false, 0},
        {"cancelled kept on withdrawal", 2, 10, false, 2},
    };
    int i = 0;
    for (const ApprovalCase& c : cases) {
        // Each case has a request and an order of its own, so cover from one case cannot count in
        // the next.
        const QString pr = QStringLiteral("PR-%1").arg(++i);
        addRequest(pr, {{"A", 10}});
        const QString no = saveNew(draft({line("A", c.ordered, 0, pr)}));
        exec("update Inv_Order_Request set Closed=? where Order_No=?", {c.requestBefore, pr});
        clsOrderBeli o;
        // Post works on a range of dates and order numbers; equal ends narrow it to this one
        // order.
        o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
        o.Post_Faktur1 = o.Post_Faktur2 = no;
        // For a withdrawal the order is approved first and the request then put back to the case's
        // starting state. A cancelled request is not written again, so its 2 has to survive the
        // approval as well as the withdrawal.
        if (!c.approve) {
            approve(no);
            if (c.requestBefore != 2)
                exec("update Inv_Order_Request set Closed=? where Order_No=?", {c.requestBefore, pr});
        }
        ASSERT_TRUE(o.Post(c.approve)) << c.name;
        EXPECT_EQ(requestClosed(pr), c.requestAfter) << c.name;
        EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian where Order_No=? and Posted=? and isnull(Approve_By,'')=?",
                        {no, c.approve ? 1 : 0, c.approve ? sys().userid : QStringLiteral("")}),
                  1)
            << c.name;
    }
}

TEST_P(OrderData, WithdrawalIsRefusedWithAMessageWhileAReceiptOrPayableNamesTheOrder)
{
    // The documents' numbers are built from the order's number, which lets the expected message be
    // worked out from the order alone.
    auto receipt = [this](const QString& o) { addReceipt(QStringLiteral("PB-") + o, o, QStringLiteral("A"), 1); };
    auto payable = [this](const QString& o) { addPayable(QStringLiteral("AP-") + o, o, 100, 11); };
    // The refusal names the document that holds the order: %1 the order, its holder's number follows from it.
    for (auto& [name, add, holder] : std::vector<std::tuple<const char*, std::function<void(const QString&)>, const char*>>{
             {"receipt", receipt, "Penerimaan Barang PB-%1"}, {"down payment", payable, "AP Invoice AP-%1"}}) {
        const QString no = saveNew(draft({line("A", 1)}));
        // Approved under another name than the current user, so the last check can tell that the
        // approval was left untouched.
        approve(no, QStringLiteral("BOSS"));
        add(no);
        clsOrderBeli o;
        o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
        o.OpenData();
        // ApproveTrans acts on the row the list stands on, so the order has to be found there
        // first.
        ASSERT_TRUE(o.DataSource(0)->Find(QStringLiteral("Order_No='") + no + QLatin1Char('\'')));
        prompter.answer(true);
        o.ApproveTrans(false);
        const QStringList said = prompter.takeTexts();
        // The question comes first and is answered yes; the refusal follows as the second text.
        ASSERT_EQ(said.size(), 2) << name;
        EXPECT_EQ(said[0], QStringLiteral("Apakah anda yakin untuk menbatalin approve transaksi ini...?")) << name;
        EXPECT_EQ(said[1], QStringLiteral("Order Pembelian %1 sudah dipakai %2, approve tidak dapat dibatalkan...!!!")
                               .arg(no, QString::fromLatin1(holder).arg(no)))
            << name;
        EXPECT_EQ(scalar("select Approve_By from Inv_Order_Pembelian where Order_No=?", {no}).toString(),
                  QStringLiteral("BOSS"))
            << name;
    }
}

TEST_P(OrderData, ApprovingARangeKeepsTheEarlierApproverAndRefusesASecondApproval)
{
    const QString first = saveNew(draft({line("A", 1)}));
    const QString second = saveNew(draft({line("A", 1)}));
    approve(first, QStringLiteral("BOSS"));
    clsOrderBeli o;
    o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
    // The range takes in both orders although the first is already approved. Post must succeed,
    // fill in the current user on the second and leave BOSS on the first.
    o.Post_Faktur1 = first;
    o.Post_Faktur2 = second;
    ASSERT_TRUE(o.Post(true));
    EXPECT_EQ(scalar("select Approve_By from Inv_Order_Pembelian where Order_No=?", {first}).toString(), QStringLiteral("BOSS"));
    EXPECT_EQ(scalar("select Approve_By from Inv_Order_Pembelian where Order_No=?", {second}).toString(), sys().userid);

    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    ASSERT_TRUE(o.DataSource(0)->Find(QStringLiteral("Order_No='") + first + QLatin1Char('\'')));
    // No answer is prepared: the reread list already shows the approval, so the refusal comes
    // without the confirming question before it.
    o.ApproveTrans(true);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf!, transaksi order pembelian ini telah disetujui oleh BOSS...!!!"});
}

// The approver decides on the order as the list shows it. When another workstation changed it after the list was
// read (a quantity edited at no price, within the same second; approved; its approval withdrawn), the approval
// writes nothing and says so; when another workstation holds the order past the wait, the operator reads the
// system's words, not the database's.
TEST_P(OrderData, AnApprovalAppliesOnlyToTheOrderItsApproverSaw)
{
    struct Case {
        const char* name;
        bool approve;
        // Runs between the reading of the list and the approval, as the other workstation's
        // change; null when there is none.
        std::function<void(const QString&)> meanwhile;
        bool clash;
    };
    const QList<Case> cases{
        {"a quantity edited", true,
         [this](const QString& no) {
             // The order was listed with a quantity of 5. At no price, 7 gives the same amounts,
             // so a comparison of totals alone would miss the change.
             clsOrderBeli::Draft d = draft({line("A", 7)});
             d.number = no;
             ASSERT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Saved);
         },
         false},
        {"approved by another", true, [this](const QString& no) { approve(no, QStringLiteral("BOSS")); }, false},
        {"approval withdrawn by another", false,
         [this](const QString& no) {
             exec(QStringLiteral("update Inv_Order_Pembelian set Posted=0, Approve_By='' where Order_No=?"), {no});
         },
         false},
        {"held by another", true, nullptr, true},
        {"unchanged", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = saveNew(draft({line("A", 5)}));
        if (!c.approve)
            approve(no, sys().userid);
        clsOrderBeli o;
        o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
        o.OpenData();
        ASSERT_TRUE(o.DataSource(0)->Find(QStringLiteral("Order_No='") + no + QLatin1Char('\'')));
        if (c.meanwhile)
            c.meanwhile(no);
        // Posted, approver and quantity in one string: an untouched order gives "0||5", the edited
        // one "0||7".
        const auto state = [&] {
            return QString::number(scalar("select Posted from Inv_Order_Pembelian where Order_No=?", {no}).toInt()) + QLatin1Char('|')
                   + scalar("select Approve_By from Inv_Order_Pembelian where Order_No=?", {no}).toString() + QLatin1Char('|')
                   + scalar("select Qty from Inv_Order_Pembelian_Detail where Order_No=?", {no}).toString();
        };
        // Taken after the other workstation's change, so the final comparison shows that the
        // approval added nothing to it.
        const QString before = state();
        std::unique_ptr<db::Connection> other;
        if (c.clash) {
            // Cuts the wait for a lock to 300 milliseconds, so the case that meets one ends
            // quickly. Each backend has its own setting for this.
            ASSERT_TRUE(cnn().execute((cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 300") : QStringLiteral("PRAGMA busy_timeout = 300")));
            other = database().openAnother();
            ASSERT_TRUE(other->beginTrans());
            // An open PostgreSQL transaction locks no row by itself, so the order's row is locked
            // explicitly; on the other backend the transaction alone has to do the holding.
            if ((cnn().backend() == db::Backend::PostgreSQL)) {
                ASSERT_TRUE(other->query(QStringLiteral("select Order_No from Inv_Order_Pembelian where Order_No=? for update"), {no})->isOpen());
            }
        }
        prompter.answer(true);
        o.ApproveTrans(c.approve);
        if (other) {
            // The lock is released and the wait restored here, or the cases that follow would meet
            // the same clash.
            other->rollbackTrans();
            cnn().execute((cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 0") : QStringLiteral("PRAGMA busy_timeout = 90000"));
        }
        const QStringList said = prompter.takeTexts();
        ASSERT_GE(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Apakah anda yakin untuk "))) << said[0].toStdString();
        // The control case: the same steps with no interference must ask once, say nothing more
        // and write the approval.
        if (QLatin1String(c.name) == QLatin1String("unchanged")) {
            EXPECT_EQ(said.size(), 1);
            EXPECT_EQ(state(), QStringLiteral("1|") + sys().userid + QStringLiteral("|5"));
            continue;
        }
        const QString document = QStringLiteral("Order Pembelian ") + no;
        // After the question exactly one message is expected, and it differs by cause: a held
        // order gives the clash text, a changed one the stale text.
        EXPECT_EQ(said.mid(1), QStringList{c.clash ? clash::text(document) : ApprovalGuard::staleText(document)});
        EXPECT_EQ(state(), before);
    }
}

TEST_P(OrderData, AFailureInsideApprovalChangesNeitherOrderNorRequest)
{
    addRequest(QStringLiteral("PR-1"), {{"A", 10}});
    const QString no = saveNew(draft({line("A", 10, 0, "PR-1")}));
    for (int n = 1; n < 20; ++n) {
        clsOrderBeli o;
        o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
        o.Post_Faktur1 = o.Post_Faktur2 = no;
        cnn().failStatement(n);
        const bool ok = o.Post(true);
        cnn().failStatement(0);
        if (ok) {
            // At least four statements must have been refused before the first success.
            EXPECT_GT(n, 4) << "the approval ran no statement";
            break;
        }
        prompter.clear();
        nErrNo = 0;
        ASSERT_EQ(count("select count(*) from Inv_Order_Pembelian where Order_No=? and Posted=0", {no}), 1) << n;
        ASSERT_EQ(requestClosed(QStringLiteral("PR-1")), 0) << n;
    }
    // Once the approval gets through, 10 of 10 are ordered and the request closes, which shows
    // that the zeros checked in the loop came from the refusals.
    EXPECT_EQ(requestClosed(QStringLiteral("PR-1")), 1);
}

// --- deletion -------------------------------------------------------------------------------------------------

TEST_P(OrderData, DeletionRecomputesTheRequestOfTheHeaderAndKeepsAHandCancel)
{
    struct Case {
        const char* name;
        int before;
        double otherCover;  // of the request's 10, by another order
        int after;
    };
    // In the first case the other order's 10 cover the request after the deletion, so 0 becomes 1.
    // In the second nothing is left of the cover and 1 becomes 0. The third keeps its 2. No order
    // here is approved, so cover counts without approval.
    const Case cases[] = {{"other order covers it", 0, 10, 1}, {"deleted order was the cover", 1, 0, 0},
                          {"hand cancel kept", 2, 10, 2}};
    int i = 0;
    for (const Case& c : cases) {
        const QString pr = QStringLiteral("PR-%1").arg(++i);
        addRequest(pr, {{"A", 10}});
        if (c.otherCover > 0)
            saveNew(draft({line("A", c.otherCover, 0, pr)}));
        auto d = draft({line("A", 10, 0, pr)}, {charge("6100", 1)});
        // The request is named in the header as well as on the line; the deletion works out again
        // the request the header names.
        d.prNo = pr;
        const QString no = saveNew(d);
        // Written after the save, so each case starts from exactly this state.
        exec("update Inv_Order_Request set Closed=? where Order_No=?", {c.before, pr});
        clsOrderBeli o;
        ASSERT_TRUE(o.FindData(no));
        o.DeleteData();
        EXPECT_EQ(orderRows(no), 0) << c.name;
        EXPECT_EQ(requestClosed(pr), c.after) << c.name;
    }
}

TEST_P(OrderData, AFailureAtAnyStatementOfTheDeletionKeepsOrderAndRequest)
{
    addRequest(QStringLiteral("PR-1"), {{"A", 10}});
    auto d = draft({line("A", 10, 0, "PR-1")}, {charge("6100", 1)});
    d.prNo = QStringLiteral("PR-1");
    const QString no = saveNew(d);
    // Starts closed, so a deletion that worked out the request but failed later would show as a
    // change to 0.
    exec("update Inv_Order_Request set Closed=1 where Order_No='PR-1'");
    const QStringList tables{"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges",
                             "Inv_Order_Request"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    for (int n = 1; n < 20; ++n) {
        clsOrderBeli o;
        // The order is loaded before the refusal is set, so n counts from the deletion's own first
        // statement.
        ASSERT_TRUE(o.FindData(no));
        cnn().failStatement(n);
        o.DeleteData();
        cnn().failStatement(0);
        // Success is read from the table: once the order's row is gone, the statement refused lay
        // beyond the deletion's last one.
        if (orderRows(no) == 0)
            break;
        EXPECT_FALSE(prompter.takeTexts().isEmpty()) << "the failure is shown, statement " << n;
        prompter.clear();
        nErrNo = 0;
        ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << n;
    }
    EXPECT_EQ(orderRows(no), 0);
    EXPECT_EQ(requestClosed(QStringLiteral("PR-1")), 0);
}

TEST_P(OrderData, NotesKeepQuotesAndPrintMarkingWritesNoStamp)
{
    const QString no = saveNew(draft({line("A", 1)}));
    clsOrderBeli o;
    ASSERT_TRUE(o.FindData(no));
    o.Notes = QStringLiteral("call 'Budi' first");
    o.SaveNotes();
    // Marking as printed sets Posted to 1 as an approval does, but leaves the approver NULL; the
    // count below checks both.
    o.UpdatePrint();
    EXPECT_EQ(scalar("select Notes from Inv_Order_Pembelian where Order_No=?", {no}).toString(), o.Notes);
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian where Order_No=? and Posted=1 and Approve_By is null", {no}), 1);
}

TEST_P(OrderData, EachRecordSetKeepsItsSlot)
{
    const QString no = saveNew(draft({line("A", 1)}, {charge("6100", 5)}));
    clsOrderBeli o;
    o.Periode1 = o.Periode2 = QDate(2026, 3, 10);
    o.OpenData();
    o.OpenDataDtl(no);
    o.OpenDataCharges(no);
    o.OpenDataOSReq();
    // Each set is recognised by a word found in its SQL. Callers address the sets by number, so a
    // query moved to another slot would hand them the wrong rows.
    EXPECT_TRUE(o.DataSource(0)->source().contains("Inv_Supplier")) << o.DataSource(0)->source().toStdString();
    EXPECT_TRUE(o.DataSource(1)->source().contains("QtyDone"));
    EXPECT_TRUE(o.DataSource(3)->source().contains("Inv_Order_Pembelian_Charges"));
    EXPECT_TRUE(o.DataSource(4)->source().contains("qtyorder"));
    // Closes the list but not the charges or the requests, whose rows can still be read
    // afterwards.
    o.CloseData();
    EXPECT_FALSE(o.DataSource(0)->isOpen());
    EXPECT_FALSE(o.DataSource(2)->isOpen());
    EXPECT_TRUE(o.DataSource(3)->isOpen());  // charges and requests stay open
    EXPECT_TRUE(o.DataSource(4)->isOpen());
}
