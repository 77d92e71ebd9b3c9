/*
 * Checks clsAdjust against a real database: its list, lines, report, single lookup, deletion,
 * column layouts and approval. A test stores documents through the base fixture, sets the kind and
 * the dates on a clsAdjust, opens one of its recordsets and compares the rows or the loaded fields
 * with what was stored. DataSource(0) carries the list or the report, whichever was opened last,
 * and DataSource(1) the lines of one document. The failure and approval tests also drive the
 * shared connection and collect the messages shown to the user, so both must be back to normal
 * before a test reads its results.
 */
#include "AdjustFixture.h"

#include "BackendDatabase.h"
#include "core/Clash.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class AdjustData : public AdjustTest {
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        // Only these three products exist. A test that needs a line without a product record names
        // another id, such as GONE.
        for (const char* p : {"P1", "P2", "P3"})
            addProduct(QLatin1String(p));
    }
    // Rewinds before reading, so it gives every row wherever the cursor stood, and leaves the
    // cursor past the last row. Call GetData or navigate only after moving again. An empty
    // recordset gives an empty list.
    static QStringList column(db::Recordset* rs, const char* field)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QLatin1String(field));
        return out;
    }
    // The values pass through QString::number, which drops trailing zeros, so a stored total of
    // 3.00 compares as "3" and -6 as "-6". It leaves the cursor at the end just as column does.
    static QStringList numbers(db::Recordset* rs, const char* field)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QString::number(rs->number(QLatin1String(field)));
        return out;
    }
    // The period set here serves OpenData only. The report reads R_Date1 and R_Date2, which the
    // report test sets itself. Nothing is read from the database until the caller opens something.
    std::unique_ptr<clsAdjust> adjust(const QString& tipe)
    {
        auto a = std::make_unique<clsAdjust>();
        a->Tipe = tipe;
        a->Periode1 = QDate(2026, 3, 1);
        a->Periode2 = QDate(2026, 3, 31);
        return a;
    }
};
ERP_DB_TEST_SUITE(AdjustData);

// --- list -----------------------------------------------------------------------------------------------------

TEST_P(AdjustData, TheListHoldsThePeriodsDocumentsOfItsKindNewestFirstWithTheirTotalsAndCustomer)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
    // The first line brings 2 x 1.5 = 3. The second has its amount set to null below, so the total
    // must still come out as 3 and not turn null with it.
    Doc a1 = doc("A", "AD-260301001", {line("P1", 2, 1.5), line("P2", -1, 0)});
    a1.lines[1].jumlah = QVariant();  // a line without amount counts as 0
    // This document and the next sit on the first and the last day of the period, and the third
    // one day after it. Both ends therefore have to be included and 1 April left out.
    a1.date = QDate(2026, 3, 1);
    addDoc(a1);
    Doc a2 = doc("A", "AD-260331001", {});  // no lines: total 0
    a2.date = QDate(2026, 3, 31);
    a2.custId = QStringLiteral("C1");
    addDoc(a2);
    Doc outside = doc("A", "AD-260401001", {line("P1", 1, 1)});
    outside.date = QDate(2026, 4, 1);
    addDoc(outside);
    // Lies inside the period but is of another kind, so it must be missing from the first list and
    // be the only row of the second, with -3 x 2 = -6.
    addDoc(doc("R", "PP-260310001", {line("P1", -3, 2)}));

    auto a = adjust("A");
    a->OpenData();
    db::Recordset* rs = a->DataSource(0);
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(column(rs, "NoFaktur"), (QStringList{"AD-260331001", "AD-260301001"}));
    EXPECT_EQ(numbers(rs, "Total"), (QStringList{"0", "3"}));
    // The document without a customer keeps its row and shows an empty name. A lookup that
    // demanded a customer would lose it from the list.
    EXPECT_EQ(column(rs, "cust_name"), (QStringList{"Pelanggan Satu", ""}));

    // The kind is read when the list is opened, so one instance can switch lists by setting Tipe
    // and opening again. The recordset is fetched anew afterwards instead of reusing rs.
    a->Tipe = QStringLiteral("R");
    a->OpenData();
    EXPECT_EQ(column(a->DataSource(0), "NoFaktur"), (QStringList{"PP-260310001"}));
    EXPECT_EQ(numbers(a->DataSource(0), "Total"), (QStringList{"-6"}));
}

TEST_P(AdjustData, AnEmptyPeriodLeavesTheListEmptyAndGetDataAndNavigationAlone)
{
    addDoc(doc("A", "AD-260310001", {line("P1", 1, 1)}));
    auto a = adjust("A");
    // The bounds are reversed around the document's date. A query that swapped them into order
    // would find the 10 March document, so an empty result shows that they are taken as given.
    a->Periode1 = QDate(2026, 3, 31);
    a->Periode2 = QDate(2026, 3, 1);
    a->OpenData();
    EXPECT_TRUE(a->Eof());
    // Marker values that no stored document holds. With no current row, each move and GetData must
    // return without clearing or replacing them.
    a->NoFaktur = QStringLiteral("KEEP");
    a->Approve = QStringLiteral("BOSS");
    a->NextRec();
    a->PreviousRec();
    a->LastRec();
    a->GetData();
    EXPECT_EQ(a->NoFaktur, QStringLiteral("KEEP"));
    EXPECT_EQ(a->Approve, QStringLiteral("BOSS"));
}

TEST_P(AdjustData, GetDataReadsTheHeaderAndNullCustomerOrApproverAsEmpty)
{
    // The null string in the last argument leaves the document without an approver, and no
    // customer is set either, so both columns are read back as null.
    Doc d = doc("R", "PP-260310001", {line("P1", -1, 0)}, QString());
    d.noOrder = QStringLiteral("OP-1");
    d.keterangan = QStringLiteral("pemakaian");
    d.posted = true;
    addDoc(d);
    auto a = adjust("R");
    // Filled beforehand so that a GetData which skipped null columns would be caught: the values
    // of the document loaded earlier would then stay on the object.
    a->CustId = QStringLiteral("OLD");
    a->Approve = QStringLiteral("OLD");
    a->OpenData();
    a->GetData();
    EXPECT_EQ(a->NoFaktur, QStringLiteral("PP-260310001"));
    EXPECT_EQ(a->Uraian, QStringLiteral("pemakaian"));
    EXPECT_EQ(a->CustId, QString());
    EXPECT_EQ(a->Approve, QString());
    EXPECT_EQ(a->Tanggal, QDate(2026, 3, 10));
    EXPECT_TRUE(a->Posted);
    EXPECT_EQ(a->ORDERNO, QStringLiteral("OP-1"));
    EXPECT_EQ(a->AccAdjust, QStringLiteral("6900"));
    EXPECT_EQ(a->Tipe, QStringLiteral("R"));
}

TEST_P(AdjustData, NavigationStaysWithinTheList)
{
    // Both documents get the same default date, so the number decides between them and the higher
    // one comes first. The cursor goes AD-2, stays there on PreviousRec, moves to AD-1, and stays
    // there on the second NextRec instead of running past the end.
    addDoc(doc("A", "AD-1", {}));
    addDoc(doc("A", "AD-2", {}));
    auto a = adjust("A");
    a->OpenData();
    a->GetData();
    EXPECT_EQ(a->NoFaktur, QStringLiteral("AD-2"));
    a->PreviousRec();
    a->GetData();
    EXPECT_EQ(a->NoFaktur, QStringLiteral("AD-2"));
    a->NextRec();
    a->NextRec();
    a->GetData();
    EXPECT_EQ(a->NoFaktur, QStringLiteral("AD-1"));
    EXPECT_FALSE(a->Eof());
}

// --- lines ----------------------------------------------------------------------------------------------------

TEST_P(AdjustData, TheLinesComeInTheirOrderWithProductNamesAndAnyOtherIndexGivesThem)
{
    // The products are deliberately out of alphabetical order, so sorting by product id would fail
    // the check. The line of the unknown product GONE must stay, with an empty name, and not
    // vanish in the join.
    Doc d = doc("A", "AD-1", {line("P3", 1, 1), line("P1", -2, 0), line("GONE", 1, 0)});
    d.lines[1].wareHouseId = QStringLiteral("W0");
    addDoc(d);
    addDoc(doc("A", "AD-2", {line("P2", 5, 1)}));
    auto a = adjust("A");
    a->OpenDataDtl(QStringLiteral("AD-1"));
    // Index 0 is the list; 7 stands for any index without a recordset of its own and must give the
    // very same object as 1.
    EXPECT_EQ(a->DataSource(7), a->DataSource(1));
    EXPECT_NE(a->DataSource(0), a->DataSource(1));
    EXPECT_EQ(column(a->DataSource(1), "StockId"), (QStringList{"P3", "P1", "GONE"}));
    EXPECT_EQ(column(a->DataSource(1), "stockname"), (QStringList{"Produk P3", "Produk P1", ""}));
    // Another kind's instance sees none of them.
    a->Tipe = QStringLiteral("R");
    a->OpenDataDtl(QStringLiteral("AD-1"));
    EXPECT_TRUE(a->DataSource(1)->Eof());
}

// --- report ---------------------------------------------------------------------------------------------------

TEST_P(AdjustData, TheReportHoldsPostedAdjustmentLinesOnlyFilteredByProductAndWarehouse)
{
    // Of the five documents only AD-1 and AD-2 qualify. AD-3 is not posted, PP-1 is of another
    // kind, and AD-4 is dated one day after the report's last day.
    Doc a1 = doc("A", "AD-1", {line("P1", 1, 2), line("P2", -1, 3)});
    a1.posted = true;
    a1.lines[1].wareHouseId = QStringLiteral("W2");
    addDoc(a1);
    Doc a2 = doc("A", "AD-2", {line("P1", 4, 1)});
    a2.posted = true;
    a2.lines[0].wareHouseId = QStringLiteral("W2");
    addDoc(a2);
    addDoc(doc("A", "AD-3", {line("P1", 9, 9)}));  // not posted
    Doc r = doc("R", "PP-1", {line("P1", -1, 1)});
    r.posted = true;
    addDoc(r);
    Doc late = doc("A", "AD-4", {line("P1", 1, 1)});
    late.posted = true;
    late.date = QDate(2026, 4, 1);
    addDoc(late);

    // The kind set on the object varies through A, R, G and empty to show that it has no say in
    // the report, which holds adjustments in each case. Product and warehouse narrow the rows
    // together: P1 alone gives two lines, P1 in W2 only the one of AD-2.
    struct Case {
        const char* tipe;
        const char* product;
        const char* warehouse;
        QStringList rows;
    } cases[] = {
        {"A", "", "", {"AD-1:P1", "AD-1:P2", "AD-2:P1"}},
        {"R", "  ", " ", {"AD-1:P1", "AD-1:P2", "AD-2:P1"}},  // blanks count as empty, whatever the kind
        {"", "P1", "", {"AD-1:P1", "AD-2:P1"}},
        {"G", "", "W2", {"AD-1:P2", "AD-2:P1"}},
        {"A", "P1", "W2", {"AD-2:P1"}},
        {"A", "P3", "", {}},
    };
    for (const Case& c : cases) {
        auto a = adjust(QLatin1String(c.tipe));
        a->R_Date1 = QDate(2026, 3, 1);
        a->R_Date2 = QDate(2026, 3, 31);
        a->R_Product = QLatin1String(c.product);
        a->R_Gudang = QLatin1String(c.warehouse);
        a->OpenReportData();
        db::Recordset* rs = a->DataSource(0);
        ASSERT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << rs->text(QStringLiteral("NoFaktur")) + QLatin1Char(':') + rs->text(QStringLiteral("StockId"));
        // Sorted before comparing because this test makes no claim about the order of the report's
        // rows.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.tipe << " '" << c.product << "' '" << c.warehouse << "'";
    }
    auto a = adjust("A");
    a->R_Date1 = QDate(2026, 3, 1);
    a->R_Date2 = QDate(2026, 3, 31);
    a->OpenReportData();
    db::Recordset* rs = a->DataSource(0);
    QStringList fields;
    // Names and order of the columns are both fixed by this check. They are compared in lower case
    // because PostgreSQL folds unquoted names while SQLite keeps them as written.
    for (int c = 0; c < rs->fieldCount(); ++c)
        fields << rs->fieldName(c).toLower();
    EXPECT_EQ(fields, (QStringList{"tglfaktur", "nofaktur", "tipe", "keterangan", "stockid", "stockname", "unit",
                                   "warehouseid", "warehouseid2", "qty", "harga", "operator"}));
}

// --- one document ---------------------------------------------------------------------------------------------

TEST_P(AdjustData, FindDataLoadsADocumentOfItsKindOnlyAndKeepsTheListsRows)
{
    Doc d = doc("A", "AD-1", {line("P1", 1, 1)});
    d.keterangan = QStringLiteral("hitung ulang");
    addDoc(d);
    addDoc(doc("G", "HP-1", {line("P1", 1, 1)}));
    auto a = adjust("A");
    a->OpenData();
    EXPECT_TRUE(a->FindData(QStringLiteral("AD-1")));
    EXPECT_EQ(a->Uraian, QStringLiteral("hitung ulang"));
    EXPECT_EQ(a->AccAdjust, QStringLiteral("6900"));
    // Loading a single document must not replace the rows of the open list, which still holds its
    // one adjustment.
    EXPECT_EQ(a->DataSource(0)->RecordCount(), 1);

    a->Tanggal = QDate(2020, 1, 1);
    // Three ways to miss: a number that exists under another kind, one that does not exist, and
    // one with a quote and a comment mark that has to be looked up as plain text. Each miss clears
    // the fields, so they are filled again on every pass.
    for (const char* missing : {"HP-1", "AD-9", "ad-1'--"}) {
        a->Uraian = QStringLiteral("x");
        a->AccAdjust = QStringLiteral("x");
        EXPECT_FALSE(a->FindData(QLatin1String(missing))) << missing;
        EXPECT_EQ(a->NoFaktur, QString());
        EXPECT_EQ(a->Uraian, QString());
        EXPECT_EQ(a->AccAdjust, QString());
        EXPECT_EQ(a->Tanggal, QDate(2026, 3, 10));
    }
}

// --- deletion -------------------------------------------------------------------------------------------------

TEST_P(AdjustData, DeletingReleasesTheProductionRecordItNamesAndRemovesTheLines)
{
    // Both orders and both results start out locked. The table below can then show that a deletion
    // releases the one record its document names and leaves its neighbours locked.
    addOrder(QStringLiteral("OP-1"), QStringLiteral("B1"), {{"P1", 2}}, 1);
    addOrder(QStringLiteral("OP-2"), QStringLiteral("B2"), {{"P1", 2}}, 1);
    addResult(QStringLiteral("TR-1"), QStringLiteral("B1"), 1);
    addResult(QStringLiteral("TR-2"), QStringLiteral("B2"), 1);
    // The cases share one database and run in order, so the expected locks add up: PP-1 releases
    // OP-1, HP-1 then releases TR-2, and PP-2 finds no order and changes nothing more.
    struct Case {
        const char* tipe;
        const char* number;
        const char* noOrder;
        QStringList locksAfter;  // OP-1, OP-2, TR-1, TR-2
    } cases[] = {
        {"A", "AD-1", "OP-1", {"1", "1", "1", "1"}},   // an adjustment touches no production record
        {"R", "PP-1", "OP-1", {"0", "1", "1", "1"}},   // production use: its order
        {"G", "HP-1", "TR-2", {"0", "1", "1", "0"}},   // production output: its result
        {"R", "PP-2", "OP-GONE", {"0", "1", "1", "0"}}, // the order is gone: the document goes all the same
    };
    for (const Case& c : cases) {
        Doc d = doc(QLatin1String(c.tipe), QLatin1String(c.number), {line("P1", 1, 1), line("P2", 2, 1)});
        d.noOrder = QLatin1String(c.noOrder);
        addDoc(d);
        auto a = adjust(QLatin1String(c.tipe));
        // Kind and number are all that the deletion is given here; the list is not opened and the
        // document is not loaded first.
        a->NoFaktur = QLatin1String(c.number);
        a->DeleteData();
        EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur=?", {QLatin1String(c.number)}), 0) << c.number;
        EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where NoFaktur=?", {QLatin1String(c.number)}), 0) << c.number;
        const QStringList locks{QString::number(orderLock("OP-1")), QString::number(orderLock("OP-2")),
                                QString::number(resultLock("TR-1")), QString::number(resultLock("TR-2"))};
        EXPECT_EQ(locks, c.locksAfter) << c.number;
    }
}

TEST_P(AdjustData, AFailureAtAnyStatementOfTheDeletionLeavesEverythingAndIsShown)
{
    addOrder(QStringLiteral("OP-1"), QStringLiteral("B1"), {{"P1", 2}}, 1);
    Doc d = doc("R", "PP-1", {line("P1", -1, 1), line("P2", -1, 1)});
    d.noOrder = QStringLiteral("OP-1");
    addDoc(d);
    const QStringList before = snapshot();
    auto a = adjust("R");
    a->NoFaktur = QStringLiteral("PP-1");
    // Each round makes the n-th statement fail. If the deletion needed fewer than four statements,
    // a late round would go through and the snapshot comparison would stop the test.
    for (int n = 1; n <= 4; ++n) {
        cnn().failStatement(n);
        a->DeleteData();
        // Switched off before the snapshot, so that the injected failure cannot hit the snapshot's
        // own reads.
        cnn().failStatement(0);
        ASSERT_EQ(snapshot(), before) << "statement " << n;
        EXPECT_EQ(prompter.take().size(), 1) << "statement " << n;
    }
    // The same object now deletes without a failure injected, which shows that the four rounds
    // left neither an open transaction nor a changed key behind.
    a->DeleteData();
    EXPECT_EQ(orderLock("OP-1"), 0);
    EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail"), 0);
}

// --- layouts --------------------------------------------------------------------------------------------------

TEST_P(AdjustData, TheCostColumnsOfTheLinesHideWithoutTheCostRightTheListHidesNone)
{
    // The two rights differ in the last digit alone, and that digit decides whether the cost
    // columns are hidden.
    struct Case {
        const char* stockRights;
        bool hidden;
    } cases[] = {{"111111", false}, {"111110", true}};
    for (const Case& c : cases) {
        loginWithRights({{"INV_STOCK", QLatin1String(c.stockRights)}});
        clsAdjust a;
        const ui::ColumnLayout lines = a.ListFields();
        ASSERT_EQ(lines.size(), 13);
        EXPECT_EQ(lines[7].caption, QStringLiteral("Harga"));
        EXPECT_EQ(lines[8].caption, QStringLiteral("Jumlah"));
        // A kind of "2" marks a hidden column. Price and amount must change together, since the
        // amount divided by the quantity would give the price away.
        EXPECT_EQ(lines[7].kind == QLatin1String("2"), c.hidden);
        EXPECT_EQ(lines[8].kind == QLatin1String("2"), c.hidden);
        for (int i : {0, 1, 3, 4, 5, 6, 9, 10, 11, 12})
            EXPECT_NE(lines[i].kind, QStringLiteral("2")) << i;
        EXPECT_EQ(lines[2].kind, QStringLiteral("1"));
        const ui::ColumnLayout list = a.ListField();
        ASSERT_EQ(list.size(), 10);
        EXPECT_EQ(list[5].caption, QStringLiteral("Total"));
    }
}

// --- approval -------------------------------------------------------------------------------------------------

// An approval stamps the document only as its approver saw it in the list: a line changed without a new stamp of
// last change (two saves in one second), an approval or posting by another workstation since, all leave it
// untouched and say so; a document another workstation holds past the wait is refused in the system's words.
TEST_P(AdjustData, AnApprovalAppliesOnlyToTheDocumentItsApproverSaw)
{
    struct Case {
        const char* name;
        bool approve;
        const char* meanwhile;  // what another workstation committed after the list was read
        bool held;
        ApprovalGuard::Result expected;
    };
    const QList<Case> cases{
        {"a line's quantity changed", true, "update Inv_Adjust_Detail set Qty=-5 where NoFaktur='AD-1'", false,
         ApprovalGuard::Result::Stale},
        {"approved by another", true, "update Inv_Adjust set Approve_By='BOSS' where NoFaktur='AD-1'", false,
         ApprovalGuard::Result::Stale},
        {"posted by another", false, "update Inv_Adjust set Posted=1 where NoFaktur='AD-1'", false, ApprovalGuard::Result::Stale},
        {"held by another", true, nullptr, true, ApprovalGuard::Result::Failed},
        {"unchanged", true, nullptr, false, ApprovalGuard::Result::Done},
        {"withdrawn unchanged", false, nullptr, false, ApprovalGuard::Result::Done},
    };
    const QString account = QStringLiteral("6100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores AD-1 afresh, since the one before may have left it approved, posted or
        // with another quantity.
        exec(QStringLiteral("delete from Inv_Adjust"));
        exec(QStringLiteral("delete from Inv_Adjust_Detail"));
        // A withdrawal needs something to withdraw, so those cases start from a document already
        // approved by BOSS.
        addDoc(doc(QStringLiteral("A"), QStringLiteral("AD-1"), {line(QStringLiteral("P1"), -3)}, c.approve ? QString() : QStringLiteral("BOSS")));
        auto a = adjust(QStringLiteral("A"));
        a->OpenData();
        a->GetData();
        // Taken from the list row before the other workstation's change is carried out, just as an
        // approver would have seen it. Taken later, it would match the changed document and
        // nothing would be stale.
        const QString seen = clsAdjust::approvalState(*a->DataSource(0));
        if (c.meanwhile)
            exec(QString::fromLatin1(c.meanwhile));
        const auto state = [this] {
            return scalar("select coalesce(Approve_By,'') from Inv_Adjust where NoFaktur='AD-1'").toString() + QLatin1Char('|')
                   + scalar("select Acc_Adjust from Inv_Adjust where NoFaktur='AD-1'").toString();
        };
        // Read after the other workstation's change, so a refusal is measured against what that
        // one committed. For "approved by another" this is BOSS|6900, which must survive.
        const QString before = state();
        std::unique_ptr<db::Connection> other;
        if (c.held) {
            // Cuts the wait for a lock to 300 ms on either backend, so the held case fails quickly
            // instead of waiting for a lock that this same thread would release only later.
            ASSERT_TRUE(cnn().execute((cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 300") : QStringLiteral("PRAGMA busy_timeout = 300")));
            other = database().openAnother();
            ASSERT_TRUE(other->beginTrans());
            // PostgreSQL locks rows, so the open transaction has to select AD-1 for update to be
            // in the way. On SQLite the open transaction alone is relied on.
            if ((cnn().backend() == db::Backend::PostgreSQL)) {
                ASSERT_TRUE(other->query(QStringLiteral("select NoFaktur from Inv_Adjust where NoFaktur='AD-1' for update"))->isOpen());
            }
        }
        const ApprovalGuard::Result r = c.approve ? a->ApproveSeen(sys().userid, &account, seen) : a->ApproveSeen(QString(), nullptr, seen);
        if (other) {
            // The other transaction ends first and the usual wait is restored next, so that the
            // state read below is not held up and the following cases wait as before.
            other->rollbackTrans();
            cnn().execute((cnn().backend() == db::Backend::PostgreSQL) ? QStringLiteral("set lock_timeout = 0") : QStringLiteral("PRAGMA busy_timeout = 90000"));
        }
        EXPECT_EQ(r, c.expected);
        const QStringList said = prompter.takeTexts();
        if (c.expected == ApprovalGuard::Result::Done) {
            EXPECT_EQ(said, QStringList{});
            // Approving writes the user and the given account 6100. Withdrawing passes no account,
            // so the approver is emptied and the account stays at 6900.
            EXPECT_EQ(state(), c.approve ? sys().userid + QStringLiteral("|6100") : QStringLiteral("|6900"));
        } else {
            EXPECT_EQ(said, QStringList{c.held ? clash::text(QStringLiteral("Adjustment AD-1"))
                                               : ApprovalGuard::staleText(QStringLiteral("Adjustment AD-1"))});
            EXPECT_EQ(state(), before);
        }
    }
}
