/*
 * Exercises clsOrderBeliReq against a real database: saving, listing, looking up, deleting,
 * approving and posting requests, and the Closed state that follows the order lines naming them.
 * Results are mostly judged from the stored rows, not from the object's own fields. Tests of
 * failures let statement n fail for a rising n until the operation gets through, checking the
 * outcome after each round. The tests share the connection's fault switch, the prompter's answers
 * and texts, and nErrNo, so loops put these back before the next round.
 */
#include "RequestFixture.h"
#include "WordedFailure.h"
#include "documents/pattern/DocumentApproval.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

// Supplies the supplier and the products that the drafts name, and helpers for the list that
// clsOrderBeliReq holds in DataSource(0).
class RequestData : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
    }
    // The list's current row moved onto the request `no` of the period around the fixture's day.
    void listOn(clsOrderBeliReq& r, const QString& no)
    {
        // March covers the drafts' date of 10 March, so the request is in the list. The tests tell
        // ApproveTrans which request is meant only through the row found here.
        r.Periode1 = QDate(2026, 3, 1);
        r.Periode2 = QDate(2026, 3, 31);
        r.OpenData();
        ASSERT_TRUE(r.DataSource(0)->Find(QStringLiteral("Order_No='") + no + QLatin1Char('\'')));
    }
    QStringList shown(clsOrderBeliReq& r)
    {
        QStringList out;
        // Walks to the end of the list, so there is no current row afterwards; position it again
        // before acting on a request.
        for (r.FirstRec(); !r.Eof(); r.DataSource(0)->MoveNext())
            out << r.DataSource(0)->text(QStringLiteral("Order_No"));
        return out;
    }
};
ERP_DB_TEST_SUITE(RequestData);

// --- save -----------------------------------------------------------------------------------------------------

TEST_P(RequestData, SavingARequestTwiceGivesTheSameRowsWithEmptyTextsAndNullDueDates)
{
    // One line has a due date and a note and the other has neither, so both forms of the optional
    // fields go through the save.
    auto d = reqDraft({reqLine("A", 2, QDate(2026, 3, 20), QStringLiteral("segera")), reqLine("B", 3)});
    d.keterangan = QStringLiteral("stok gudang");
    const QString no = saveRequest(d);
    // The date 2026-03-10 appears as 260310, followed by a three-digit counter that starts at 001
    // on the fresh database.
    EXPECT_EQ(no, QStringLiteral("PR-260310001"));
    const QStringList first = requestLines(no);
    // saveRequest worked on a copy, so the number has to be put into this draft before it can be
    // saved as an edit.
    d.number = no;
    ASSERT_EQ(clsOrderBeliReq::SaveRequest(d, false), DocumentSave::Result::Saved);
    EXPECT_EQ(requestLines(no), first);
    // For B the note is empty, hence the two colons in a row, and the missing due date reads as
    // "-".
    EXPECT_EQ(requestLines(no), (QStringList{"A:2:PCS:segera:2026-03-20", "B:3:PCS::-"}));
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Order_No=? and Posted=0 and Closed=0 "
                    "and Approve_By is null and Order_Produksi='' and Keterangan='stok gudang'",
                    {no}),
              1);
    // A missing note must be stored as an empty text and not as NULL, which the joined lines above
    // do not tell apart.
    EXPECT_EQ(count("select count(*) from Inv_Order_Request_Detail where Order_No=? and Keterangan is null", {no}), 0);
}

TEST_P(RequestData, AFailureAtAnyStatementOfTheSaveLeavesNothingHalfWritten)
{
    auto stored = reqDraft({reqLine("A", 1)});
    const QString no = saveRequest(stored);
    stored.number = no;
    stored.lines = {reqLine("A", 7), reqLine("B", 8)};
    for (bool isNew : {false, true}) {
        // Taken anew for each pass, because the edit pass ends with a successful save that changes
        // the tables.
        const QStringList before = allRequestRows();
        bool saved = false;
        // Each round fails one statement later. Once n lies beyond the last statement the save
        // succeeds and the loop ends; 29 rounds are the limit, after which saved is still false
        // and the test fails.
        for (int n = 1; n < 30 && !saved; ++n) {
            // Each round starts from a fresh draft, since SaveRequest writes into the one it is
            // given.
            auto d = isNew ? reqDraft({reqLine("A", 1), reqLine("B", 2)}) : stored;
            cnn().failStatement(n);
            const DocumentSave::Result r = clsOrderBeliReq::SaveRequest(d, isNew);
            // The fault is switched off before the tables are read, or it could hit the test's own
            // query.
            cnn().failStatement(0);
            nErrNo = 0;
            if (r == DocumentSave::Result::Saved) {
                // A save that first succeeds at round n ran at most n - 1 statements, so n above 3
                // shows that at least three were put to the test.
                ASSERT_GT(n, 3) << "the save ran no statement at all";
                saved = true;
                break;
            }
            ASSERT_EQ(allRequestRows(), before) << (isNew ? "new" : "edit") << " request, statement " << n;
        }
        EXPECT_TRUE(saved);
    }
}

TEST_P(RequestData, ANumberTakenMeanwhileGivesTheNewRequestTheNextOne)
{
    // Writes the day's first number around the save, so the new request finds 001 in use and has
    // to move on to 002.
    exec("insert into Inv_Order_Request (PTID, LOID, Order_No, Closed, Posted) values (?, ?, 'PR-260310001', 0, 0)",
         {sPTID, sLOID});
    EXPECT_EQ(saveRequest(reqDraft({reqLine("A", 1)})), QStringLiteral("PR-260310002"));
}

TEST_P(RequestData, ALateSaveOverARequestApprovedFromAnotherConnectionChangesNothing)
{
    auto d = reqDraft({reqLine("A", 1)});
    const QString no = saveRequest(d);
    d.number = no;
    // Another workstation approves while the entry window still shows the request.
    auto other = database().openAnother();
    ASSERT_TRUE(other->execute("update Inv_Order_Request set Posted=1, Approve_By='BOSS' where Order_No=?", {no}));
    // Taken after the approval, so the comparison also proves that the late save leaves Posted and
    // Approve_By as the other connection set them.
    const QStringList before = allRequestRows();
    d.lines = {reqLine("B", 9)};
    d.keterangan = QStringLiteral("late");
    // The edit is refused as Stale, an outcome of its own, and neither the head's text nor the
    // lines are replaced.
    EXPECT_EQ(clsOrderBeliReq::SaveRequest(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(allRequestRows(), before);
}

TEST_P(RequestData, TextsWithQuotesBackslashesAndCutEmojiAreStoredAsValues)
{
    // 0xD83D is the first half of a surrogate pair and no character by itself. The expected line
    // shows it gone together with the space before it, while the quote and the backslash stay.
    auto d = reqDraft({reqLine("A", 1, QDate(), QStringLiteral("it's \\ ") + QString(QChar(0xD83D)))});
    d.keterangan = QString(10000, QLatin1Char('x')).left(200);
    d.salesOrder = QStringLiteral("SO'1");
    const QString no = saveRequest(d);
    EXPECT_EQ(requestLines(no), QStringList{"A:1:PCS:it's \\:-"});
    EXPECT_EQ(scalar("select Order_Produksi from Inv_Order_Request where Order_No=?", {no}).toString(), QStringLiteral("SO'1"));
}

// --- lists and look-ups -----------------------------------------------------------------------------------------

TEST_P(RequestData, TheListShowsThePeriodNewestFirstAndThePickerOnlyApprovedOpenRequestsInNumberOrder)
{
    addRequest(QStringLiteral("PR-1"), {{"A", 1}});                 // approved, open
    addRequest(QStringLiteral("PR-2"), {{"A", 1}}, 1);              // complete
    addRequest(QStringLiteral("PR-3"), {{"A", 1}}, 2);              // cancelled
    addRequest(QStringLiteral("PR-4"), {{"A", 1}}, 0, 0);           // not approved
    addRequest(QStringLiteral("PR-5"), {{"A", 1}});
    // Only PR-5 names a supplier, which the filtered look-up further down depends on.
    exec("update Inv_Order_Request set VENDOR_ID='SUP1' where Order_No='PR-5'");
    exec("update Inv_Order_Request set Tgl_Order=? where Order_No='PR-4'", {QDate(2026, 2, 28)});
    clsOrderBeliReq r;
    r.Periode1 = QDate(2026, 3, 1);
    r.Periode2 = QDate(2026, 3, 1);
    r.OpenData();
    // PR-4 is absent because its date was moved to 28 February, not because it is unapproved. The
    // others share 1 March, so the higher number comes first.
    EXPECT_EQ(shown(r), (QStringList{"PR-5", "PR-3", "PR-2", "PR-1"}));
    r.OpenDataLookUp();
    // Of the five, PR-2 and PR-3 fall out by their Closed value and PR-4 by not being approved.
    EXPECT_EQ(shown(r), (QStringList{"PR-1", "PR-5"}));
    EXPECT_DOUBLE_EQ(r.DataSource(0)->number("JUMLAH"), 0);  // a number, not NULL
    r.VENDOR_ID = QStringLiteral("SUP1");
    r.OpenDataLookUp();
    // PR-1 names no supplier, so it drops out as soon as one is asked for.
    EXPECT_EQ(shown(r), QStringList{"PR-5"});
    // An empty period and a reversed one: nothing, and the moves do nothing.
    r.Periode1 = QDate(2026, 3, 5);
    r.Periode2 = QDate(2026, 3, 4);
    r.OpenData();
    EXPECT_TRUE(r.Eof());
    r.NextRec();
    r.PreviousRec();
    EXPECT_TRUE(r.Eof());
}

TEST_P(RequestData, LinesCountWhatOrdersNamingTheRequestHoldOfEachProduct)
{
    addRequest(QStringLiteral("PR-1"), {{"A", 10}, {"B", 5}});
    addRequest(QStringLiteral("PR-2"), {{"A", 4}});
    const QString cancelled = saveNew(draft({line("A", 4, 0, "PR-1")}));
    exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {cancelled});  // still counts
    saveNew(draft({line("A", 3, 0, "PR-1"), line("B", 7, 0, "PR-1")}));             // B beyond its 5
    saveNew(draft({line("A", 9, 0, "PR-2")}));                                     // another request
    // Differs from a counted line by its PTID alone; if the company were not compared, A would
    // show 50 more ordered.
    exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Qty, PRNO) values ('ZZ', ?, 'X', 'A', 50, 'PR-1')",
         {sLOID});  // another company
    clsOrderBeliReq r;
    r.OpenDataDtl(QStringLiteral("PR-1"));
    db::Recordset* rs = r.DataSource(1);
    ASSERT_TRUE(rs->isOpen());
    QStringList got;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        got << QStringLiteral("%1:%2:%3:%4").arg(rs->text("StockId")).arg(rs->number("QtyDone")).arg(rs->number("QtySisa")).arg(rs->text("StockName"));
    // A has 4 on the cancelled order and 3 on the next, so 7 are done and 10 - 7 = 3 remain. B has
    // 7 ordered of 5, and the remainder is shown as -2, not cut off at 0.
    EXPECT_EQ(got, (QStringList{"A:7:3:Produk A", "B:7:-2:Produk B"}));
    // Index 2 gives the same recordset as index 1, while index 3 is a separate one that
    // OpenDataDtl leaves closed.
    EXPECT_EQ(r.DataSource(2), rs);
    EXPECT_NE(r.DataSource(3), rs);
    EXPECT_FALSE(r.DataSource(3)->isOpen());
    r.CloseData();
    // Closing a second time must do no harm.
    r.CloseData();
}

TEST_P(RequestData, FindDataKeepsTheListAndOnANumberNotFoundResetsOnlyWhatAnOrderWouldTake)
{
    const QString no = saveRequest(reqDraft({reqLine("A", 3)}));
    exec("update Inv_Order_Request set Order_Produksi='SO-1', Closed=1, Posted=1 where Order_No=?", {no});
    clsOrderBeliReq r;
    listOn(r, no);
    // Marker values: a request that is found must leave both fields as they are, while one that is
    // not found resets them.
    r.VENDOR_ID = QStringLiteral("KEEP");
    r.Kurs = 5;
    ASSERT_TRUE(r.FindData(no));
    EXPECT_EQ(r.ORDER_PRODUKSI, QStringLiteral("SO-1"));
    EXPECT_TRUE(r.Posted);
    EXPECT_EQ(r.Order_Finish, 1);
    EXPECT_EQ(r.VENDOR_ID, QStringLiteral("KEEP"));  // a request names no supplier
    EXPECT_DOUBLE_EQ(r.Kurs, 5);
    EXPECT_TRUE(r.Contact.isEmpty());
    // The list still has its row, so the look-up did not reuse the list's recordset.
    EXPECT_EQ(r.DataSource(0)->RecordCount(), 1);

    EXPECT_FALSE(r.FindData(QStringLiteral("PR-NONE")));
    EXPECT_DOUBLE_EQ(r.Kurs, 1);
    EXPECT_EQ(r.Tanggal, QDate(2026, 3, 10));
    EXPECT_TRUE(r.VENDOR_ID.isEmpty());
    EXPECT_TRUE(r.NoFaktur.isEmpty());
    // These three still hold the values of the request found before, so a caller must check
    // FindData's result before reading them.
    EXPECT_TRUE(r.Posted);
    EXPECT_EQ(r.Order_Finish, 1);
    EXPECT_EQ(r.ORDER_PRODUKSI, QStringLiteral("SO-1"));

    ASSERT_TRUE(r.FindDataDetail(no, QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(r.D_Qty, 3);
    // B is not on this request, so the line fields are cleared and A's quantity of 3 does not
    // linger.
    EXPECT_FALSE(r.FindDataDetail(no, QStringLiteral("B")));
    EXPECT_DOUBLE_EQ(r.D_Qty, 0);
    EXPECT_TRUE(r.D_StockId.isEmpty());
}

// (A request an order draws on is not deleted: the refusal is among the documents that draw on another.)
TEST_P(RequestData, DeletingRemovesTheRequestWholeOrNothing)
{
    // A second request that shares product B, to show that the delete takes only the lines of its
    // own number.
    const QString keep = saveRequest(reqDraft({reqLine("B", 1)}));
    const QString no = saveRequest(reqDraft({reqLine("A", 3), reqLine("B", 1)}));
    const QStringList before = allRequestRows();
    clsOrderBeliReq r;
    r.NoFaktur = no;
    bool deleted = false;
    for (int n = 1; n < 20 && !deleted; ++n) {
        cnn().failStatement(n);
        r.DeleteData();
        cnn().failStatement(0);
        // Texts shown in a round are dropped here so that they do not pile up over the rounds.
        prompter.takeTexts();
        // Success is read from the table: the round that removes the head ends the loop. In the
        // other rounds the rows must equal the snapshot, so lines deleted without their head would
        // show.
        if (count("select count(*) from Inv_Order_Request where Order_No=?", {no}) == 0) {
            // Succeeding at round n means at most n - 1 statements ran, so n above 2 requires at
            // least two.
            ASSERT_GT(n, 2) << "the delete ran no statement at all";
            deleted = true;
            break;
        }
        ASSERT_EQ(allRequestRows(), before) << "statement " << n;
    }
    ASSERT_TRUE(deleted);
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Order_No=?", {no}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Order_Request_Detail where Order_No=?", {no}), 0);
    EXPECT_EQ(requestLines(keep).size(), 1);
}

// --- approval and state ------------------------------------------------------------------------------------------

// Approving stamps and posts; withdrawing clears both unless an order line names the request, which keeps it and
// names the order; a second approval is refused with the order's words.
TEST_P(RequestData, ApprovalAndWithdrawalFollowTheOrderLinesNamingTheRequest)
{
    // said holds the expected texts in the order shown. The case of a second approval has no
    // question in it, because the refusal comes before anything is asked.
    struct Case {
        const char* name;
        bool approvedBefore;
        bool approve;
        bool namedByOrder;
        bool postedAfter;
        const char* approverAfter;  // "=" the user
        QStringList said;
    };
    const QString ask = QStringLiteral("Apakah anda yakin untuk %1 transaksi ini...?");
    const QList<Case> cases{
        {"approve", false, true, false, true, "=", {ask.arg("menyetujui")}},
        {"approve again", true, true, false, true, "BOSS",
         {"Maaf!, transaksi order pembelian ini telah disetujui oleh BOSS...!!!"}},
        {"withdraw", true, false, false, false, "", {ask.arg("menbatalin approve")}},
        {"withdraw while an order names it", true, false, true, true, "BOSS", {ask.arg("menbatalin approve")}},
    };
    for (const Case& c : cases) {
        // Each case gets its own request, so no approval or order line carries over from the case
        // before.
        const QString no = saveRequest(reqDraft({reqLine("A", 5)}));
        if (c.approvedBefore)
            approveRequest(no);
        QStringList said = c.said;
        if (c.namedByOrder) {
            const QString order = saveNew(draft({line("A", 1, 0, no)}));  // not even approved
            said << QStringLiteral("Request Pembelian %1 sudah dipakai Order Pembelian %2, approve tidak dapat dibatalkan...!!!").arg(no, order);
        }
        clsOrderBeliReq r;
        listOn(r, no);
        prompter.answer(true);
        r.ApproveTrans(c.approve);
        EXPECT_EQ(prompter.takeTexts(), said) << c.name;
        // A case that asks nothing leaves its prepared answer unused; clearing keeps it from
        // answering the next case's question.
        prompter.clear();
        EXPECT_EQ(count("select count(*) from Inv_Order_Request where Order_No=? and Posted=?", {no, c.postedAfter ? 1 : 0}), 1)
            << c.name;
        const QString approver = QString::fromLatin1(c.approverAfter) == QLatin1String("=") ? sys().userid
                                                                                        : QString::fromLatin1(c.approverAfter);
        EXPECT_EQ(scalar("select Approve_By from Inv_Order_Request where Order_No=?", {no}).toString(), approver) << c.name;
        if (!c.approve && !c.namedByOrder) {
            // A withdrawn approver is stored as an empty text. toString gives the same result for
            // NULL, so the comparison above cannot show this.
            EXPECT_FALSE(scalar("select Approve_By from Inv_Order_Request where Order_No=?", {no}).isNull()) << c.name;
        }
    }
}

// A failure at any statement of an approval from the list: the approval is stored whole or not at all, and a list
// that cannot be read again afterwards is told as such, with the approval said to stand when it does.
TEST_P(RequestData, AFailedReReadOfTheListAfterAnApprovalSaysTheApprovalStands)
{
    const QString no = saveRequest(reqDraft({reqLine("A", 5)}));
    const QString ask = QStringLiteral("Apakah anda yakin untuk menyetujui transaksi ini...?");
    int refreshFailures = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        // An earlier round may have stored the approval, so the request is put back to unapproved
        // while no fault is set.
        exec("update Inv_Order_Request set Approve_By='', Posted=0");
        clsOrderBeliReq r;
        listOn(r, no);
        prompter.answer(true);
        // A changed failure count shows that statement n was reached; if it is unchanged, the
        // approval ran fewer than n statements.
        const quint64 failuresBefore = db::Connection::failureCount();
        cnn().failStatement(n);
        r.ApproveTrans(true);
        const bool hit = db::Connection::failureCount() != failuresBefore;
        cnn().failStatement(0);
        // Read from the table after the fault is off, because the texts are to be judged against
        // what was really stored.
        const bool stored = scalar("select Approve_By from Inv_Order_Request where Order_No=?", {no}).toString() == sys().userid;
        QStringList said = prompter.takeTexts();
        ASSERT_FALSE(said.isEmpty());
        if (said[0] != ask) {
            // The rights could not be read: refused before anything was asked.
            EXPECT_FALSE(stored);
            // The question was not asked, so the prepared answer has to be removed before the next
            // round.
            prompter.clear();
            continue;
        }
        said.removeFirst();
        // Silence after the question is right only if the approval is stored. If the fault was hit
        // all the same, later statements may still matter, so the loop goes on.
        if (said.isEmpty()) {
            EXPECT_TRUE(stored);
            if (!hit)
                break;  // the fault fell past the approval and its re-read
            continue;
        }
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        // Stored and yet a message: the fault fell on reading the list again, and the text has to
        // say that the approval stands.
        if (stored) {
            ++refreshFailures;
            EXPECT_TRUE(said[0].startsWith(DocumentApproval::refreshFailedText(true, true))) << said[0].toStdString();
        } else {
            // Nothing was stored, so the message must not claim that it was.
            EXPECT_FALSE(said[0].contains(QLatin1String("telah disimpan"))) << said[0].toStdString();
        }
    }
    // Without at least one such round the case this test is named for would not have been
    // exercised.
    EXPECT_GE(refreshFailures, 1);
}

TEST_P(RequestData, WithoutTheApprovalRightNothingIsAskedOrWritten)
{
    const QString no = saveRequest(reqDraft({reqLine("A", 5)}));
    exec("delete from setotorisasi where OTORTIPE='LIMITED'");
    // koreksi is the one right granted, so the refusal shows that it does not stand in for the
    // right to approve.
    exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
         "values ('LIMITED', 'INV_PR_APPR', 0, 1, 0, 0, 0, 0)");
    // Set after the group's rows are written, and before the request object is made and asked to
    // approve.
    sUserGroup = QStringLiteral("LIMITED");
    clsOrderBeliReq r;
    listOn(r, no);
    r.ApproveTrans(true);
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Maaf!, Anda tidak berhak menyetujui/menbatalin transaksi order pembelian ini...!!!"});
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Order_No=? and Posted=0", {no}), 1);
}

// The request's Closed through everything that recomputes it: completeness by hand (the list's F9 asks it),
// the range recompute (F12), and approving or withdrawing an order whose lines name the request.
TEST_P(RequestData, ClosedFollowsTheOrderLinesAndKeepsAHandCancel)
{
    using documents::DocumentServices;
    // step does the one thing that should recompute Closed. It gets both numbers, and each lambda
    // uses what it needs.
    struct Case {
        const char* name;
        int closedBefore;
        double ordered;  // of the request's 10, on one order line naming it
        std::function<void(const QString& pr, const QString& order)> step;
        int closedAfter;
    };
    auto range = [](const QString&, const QString&) { DocumentServices::recomputeRange("PR", QDate(2026, 3, 1), QDate(2026, 3, 31)); };
    auto approveOrder = [this](const QString&, const QString& order) {
        clsOrderBeli o;
        o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
        // The same number at both ends limits the posting to this one order, although orders of
        // earlier cases share its date.
        o.Post_Faktur1 = o.Post_Faktur2 = order;
        ASSERT_TRUE(o.Post(true));
    };
    auto withdrawOrder = [this, approveOrder](const QString& pr, const QString& order) {
        // The order is approved first, since otherwise there would be no approval to withdraw.
        approveOrder(pr, order);
        clsOrderBeli o;
        o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
        o.Post_Faktur1 = o.Post_Faktur2 = order;
        ASSERT_TRUE(o.Post(false));
    };
    // With 10 of 10 ordered the request closes, and with 6 of 10 it reopens. The range recompute
    // counts the line of an order not yet approved, while withdrawing an order reopens the request
    // although the line still names it. A Closed of 2 survives each route.
    const QList<Case> cases{
        {"range: covered closes", 0, 10, range, 1},
        {"range: part reopens", 1, 6, range, 0},
        {"range: a hand cancel stays", 2, 10, range, 2},
        {"order approved: covered closes", 0, 10, approveOrder, 1},
        {"order approved: cancel stays", 2, 10, approveOrder, 2},
        {"order withdrawn: reopens", 0, 10, withdrawOrder, 0},
        {"order withdrawn: cancel stays", 2, 10, withdrawOrder, 2},
    };
    for (const Case& c : cases) {
        const QString pr = saveRequest(reqDraft({reqLine("A", 10)}));
        approveRequest(pr);
        const QString order = saveNew(draft({line("A", c.ordered, 0, pr)}));
        // Set after the order is saved, so the case starts from closedBefore whatever the save did
        // to it.
        exec("update Inv_Order_Request set Closed=? where Order_No=?", {c.closedBefore, pr});
        c.step(pr, order);
        EXPECT_EQ(requestClosed(pr), c.closedAfter) << c.name;
    }
    // Completeness as the list's cancel and restore asks it.
    const QString pr = saveRequest(reqDraft({reqLine("A", 10), reqLine("B", 2)}));
    approveRequest(pr);
    bool ok = false;
    // ok is true while the answer is false: it reports on something other than completeness, so
    // both are checked.
    EXPECT_FALSE(DocumentServices::isComplete("PR", pr, &ok));
    EXPECT_TRUE(ok);
    // Covers both lines in full, 10 of A and 2 of B; the order is not approved and still counts.
    saveNew(draft({line("A", 10, 0, pr), line("B", 2, 0, pr)}));
    EXPECT_TRUE(DocumentServices::isComplete("PR", pr, &ok));
}

TEST_P(RequestData, PostingARangeSetsNoStampAndUnpostingSkipsNamedAndClosedRequests)
{
    const QString a = saveRequest(reqDraft({reqLine("A", 1)}));
    const QString b = saveRequest(reqDraft({reqLine("A", 1)}));
    const QString c = saveRequest(reqDraft({reqLine("A", 1)}));
    clsOrderBeliReq r;
    r.Post_Date1 = r.Post_Date2 = QDate(2026, 3, 10);
    // The three numbers follow each other, so the range from a to c takes in b.
    r.Post_Faktur1 = a;
    r.Post_Faktur2 = c;
    ASSERT_TRUE(r.Post(true));
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Posted=1 and Approve_By is null"), 3);
    // Only a gets a stamp, b is then named by an order line and c is closed, which gives each
    // request a different reason to be unposted or skipped.
    approveRequest(a);
    saveNew(draft({line("A", 1, 0, b)}));
    exec("update Inv_Order_Request set Closed=1 where Order_No=?", {c});
    ASSERT_TRUE(r.Post(false));
    // Only a (neither named nor closed) is unposted, and keeps its stamp.
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Posted=0 and Order_No=? and Approve_By='BOSS'", {a}), 1);
    // b and c stay posted: 3 - 1 = 2.
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Posted=1"), 2);
    r.NoFaktur = a;
    // Posts the request in NoFaktur again, which brings the count from 2 back to 3.
    r.UpdatePrint();
    EXPECT_EQ(count("select count(*) from Inv_Order_Request where Posted=1"), 3);
}
