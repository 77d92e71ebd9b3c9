/*
 * Runs clsMutasi against a test database, from reading transfers to deleting and approving them.
 * Tests store transfers and documents of another kind through the fixture, set the object's public
 * fields as filters, call an opening method and read the result from a recordset given by
 * DataSource. The list and the report both use DataSource(0), so opening one replaces what the
 * other showed there; the lines are in DataSource(1). GetData copies the current list row into the
 * fields, so it has to follow an opening and any move. Deletion and approval are checked against
 * the stored rows and the messages shown.
 */
#include "MutasiFixture.h"

#include "BackendDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Adds products P1 to P3 and gives only P2 a selling currency, so a line of P1 shows what a
// product without one looks like. GONE, used in several tests, is deliberately not among them.
class MutasiData : public MutasiTest {
protected:
    void SetUp() override
    {
        MutasiTest::SetUp();
        for (const char* p : {"P1", "P2", "P3"})
            addProduct(QLatin1String(p));
        exec("update Inv_Stock set JualCur='USD' where StockId='P2'");
    }
    // Collects one field over the whole recordset, with NULL written as "-" so that it can be told
    // from an empty text. The walk leaves the recordset at its end, so a caller that needs a
    // current row must move again.
    static QStringList column(db::Recordset* rs, const char* field)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << (rs->isNull(QLatin1String(field)) ? QStringLiteral("-") : rs->text(QLatin1String(field)));
        return out;
    }
    // The period is March 2026 with both end days included. Transfers made without a date fall
    // inside it, on 10 March.
    std::unique_ptr<clsMutasi> mutasi()
    {
        auto m = std::make_unique<clsMutasi>();
        m->Periode1 = QDate(2026, 3, 1);
        m->Periode2 = QDate(2026, 3, 31);
        return m;
    }
};
ERP_DB_TEST_SUITE(MutasiData);

// --- list -------------------------------------------------------------------------------------------------------

TEST_P(MutasiData, TheListHoldsThePeriodsTransfersNewestFirstWithTheirCostTotal)
{
    // The two dates with lines or without sit on the edges of the period: 1 and 31 March must be
    // listed, 1 April must not.
    Transfer first = transfer("MT-260301001", {move("P1", 2), move("P2", 1)}, QDate(2026, 3, 1));
    first.lines[0].jumlah = 4.5;  // the second line has no amount: it counts as 0
    addTransfer(first);
    addTransfer(transfer("MT-260331001", {}, QDate(2026, 3, 31)));  // no lines: no total
    addTransfer(transfer("MT-260401001", {move("P1", 1)}, QDate(2026, 4, 1)));
    // Inside the period but of kind A, so it must not turn up among the transfers.
    addDoc(doc("A", "AD-260310001", {line("P1", 1, 1)}));

    auto m = mutasi();
    m->OpenData();
    db::Recordset* rs = m->DataSource(0);
    ASSERT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(column(rs, "NoFaktur"), (QStringList{"MT-260331001", "MT-260301001"}));
    // A transfer without lines has a NULL total, shown as "-", while one line of 4.5 and one
    // without an amount add up to 4.5.
    EXPECT_EQ(column(rs, "Total"), (QStringList{"-", "4.5"}));
    EXPECT_EQ(column(rs, "Operator"), (QStringList{"ENTRY", "ENTRY"}));

    // A period whose start lies after its end gives an empty list; the two dates are not swapped.
    m->Periode1 = QDate(2026, 3, 31);
    m->Periode2 = QDate(2026, 3, 1);
    m->OpenData();
    EXPECT_TRUE(m->Eof());
}

TEST_P(MutasiData, GetDataReadsTheHeaderAndNullsAsEmptyAndLeavesEverythingOnAnEmptyList)
{
    Transfer a = transfer("MT-1", {move("P1", 1)});
    a.custId = QStringLiteral("C1");
    a.currencyId = QStringLiteral("USD");
    a.approveBy = QStringLiteral("BOSS");
    a.noOrder = QStringLiteral("SO-1");
    a.keterangan = QStringLiteral("ke gudang 2");
    a.posted = true;
    addTransfer(a);
    addTransfer(transfer("MT-2", {}));  // no partner, approver, reference or currency

    auto m = mutasi();
    m->OpenData();
    // The list runs from the newest number down, so MT-1 is the last record and MT-2 the first.
    m->LastRec();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-1"));
    EXPECT_EQ(m->VENDOR_ID, QStringLiteral("C1"));
    EXPECT_EQ(m->CurrencyId, QStringLiteral("USD"));
    EXPECT_EQ(m->Approve, QStringLiteral("BOSS"));
    EXPECT_EQ(m->ORDERNO, QStringLiteral("SO-1"));
    EXPECT_EQ(m->Uraian, QStringLiteral("ke gudang 2"));
    EXPECT_EQ(m->Tanggal, QDate(2026, 3, 10));
    EXPECT_TRUE(m->Posted);

    m->FirstRec();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-2"));
    // A null and an empty QString compare equal, so these checks accept either for a NULL column.
    EXPECT_EQ(m->VENDOR_ID, QString());
    EXPECT_EQ(m->CurrencyId, QString());
    EXPECT_EQ(m->Approve, QString());
    EXPECT_EQ(m->ORDERNO, QString());
    EXPECT_FALSE(m->Posted);

    // With no rows, moving and reading must do nothing: the fields still hold MT-2 from the
    // earlier GetData.
    m->Periode1 = QDate(2027, 1, 1);
    m->Periode2 = QDate(2027, 1, 1);
    m->OpenData();
    m->NextRec();
    m->PreviousRec();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-2"));
}

TEST_P(MutasiData, NavigationStaysWithinTheListAndRefreshKeepsTheRow)
{
    for (const char* no : {"MT-1", "MT-2", "MT-3"})
        addTransfer(transfer(QLatin1String(no), {}));
    auto m = mutasi();
    m->OpenData();
    // The list is MT-3, MT-2, MT-1 and stands on MT-3; stepping back from the first record stays
    // there.
    m->PreviousRec();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-3"));
    m->NextRec();
    // MT-4 goes in at the top and shifts the rest down. The second place, where MT-2 stood, now
    // belongs to MT-3, so finding MT-2 after Refresh shows that the transfer is kept and not its
    // position.
    addTransfer(transfer("MT-4", {}));
    m->Refresh();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-2"));
    m->LastRec();
    // Two steps past the last record still leave MT-1 current, so GetData has a row to read and
    // Eof stays false.
    m->NextRec();
    m->NextRec();
    m->GetData();
    EXPECT_EQ(m->NoFaktur, QStringLiteral("MT-1"));
    EXPECT_FALSE(m->Eof());
}

// --- lines and their layout ---------------------------------------------------------------------------------------

TEST_P(MutasiData, TheLinesComeInTheirOrderWithNameAndSellingCurrencyAlsoForAProductGone)
{
    // P2, GONE, P1 is not in alphabetical order, so a sort by product would show. GONE has no
    // product row: its line must still appear, with NULL for the name and currency.
    addTransfer(transfer("MT-1", {move("P2", 1), move("GONE", 2), move("P1", 3)}));
    addTransfer(transfer("MT-2", {move("P3", 1)}));
    addDoc(doc("A", "MT-9", {line("P1", 1, 1)}));  // same number space, another kind
    auto m = mutasi();
    m->OpenDataDtl(QStringLiteral("MT-1"));
    // Both indexes give the same recordset, so moving through one moves the other.
    EXPECT_EQ(m->DataSource(3), m->DataSource(1));
    EXPECT_EQ(column(m->DataSource(1), "StockId"), (QStringList{"P2", "GONE", "P1"}));
    EXPECT_EQ(column(m->DataSource(1), "stockname"), (QStringList{"Produk P2", "-", "Produk P1"}));
    EXPECT_EQ(column(m->DataSource(1), "JualCur"), (QStringList{"USD", "-", "-"}));
    m->OpenDataDtl(QStringLiteral("MT-9"));
    EXPECT_TRUE(m->DataSource(1)->Eof());
}

// Which of the twenty line columns hide: the voucher mode decides, and outside it the cost right of INV_STOCK,
// asked again at every opening of the lines.
TEST_P(MutasiData, TheLineLayoutFollowsVoucherModeAndTheCostRightAtEveryOpening)
{
    // A column of kind "2" is hidden and one of kind "1" has a button. The last digit of the
    // rights is the cost right: without it columns 9 and 10 hide as well. In voucher mode they are
    // hidden anyway, so both voucher cases expect the same list.
    struct Case {
        bool voucher;
        const char* stockRights;
        QList<int> hidden;
        QList<int> buttons;
    } cases[] = {
        {false, "111111", {14, 15, 16, 17, 18, 19}, {2, 4}},
        {false, "111110", {9, 10, 14, 15, 16, 17, 18, 19}, {2, 4}},
        {true, "111111", {1, 2, 4, 9, 10, 11, 12, 13, 19}, {}},
        {true, "111110", {1, 2, 4, 9, 10, 11, 12, 13, 19}, {}},
    };
    auto m = mutasi();
    ASSERT_EQ(m->ListFields().size(), 20);
    for (const Case& c : cases) {
        // The login changes while the same object is kept, so rights remembered from an earlier
        // opening would fail the next case.
        loginWithRights({{"INV_STOCK", QLatin1String(c.stockRights)}});
        m->IsInsurance = c.voucher;
        // No transfer has this number: the layout must not depend on there being lines, and the
        // recordset is open though empty.
        m->OpenDataDtl(QStringLiteral("MT-NONE"));
        const ui::ColumnLayout lines = m->ListFields();
        ASSERT_EQ(lines.size(), 20);
        QList<int> hidden, buttons;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == QLatin1String("2"))
                hidden << i;
            if (lines[i].kind == QLatin1String("1"))
                buttons << i;
        }
        EXPECT_EQ(hidden, c.hidden) << c.voucher << c.stockRights;
        EXPECT_EQ(buttons, c.buttons) << c.voucher << c.stockRights;
        EXPECT_TRUE(m->DataSource(1)->isOpen());
    }
    // Ties the column constants to the fields they index; inserting or moving a column without
    // adjusting them fails here.
    EXPECT_EQ(m->ListFields()[clsMutasi::ColHarga2].field, QStringLiteral("Harga2"));
    EXPECT_EQ(m->ListFields()[clsMutasi::ColGudang2].field, QStringLiteral("Warehouseid2"));
    const ui::ColumnLayout list = m->ListField();
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[4].caption, QStringLiteral("Total"));
}

// --- report -------------------------------------------------------------------------------------------------------

TEST_P(MutasiData, TheReportHoldsPostedTransferLinesFilteredByProductSourceWarehouseAndOperators)
{
    // The last two arguments of move are the source and the target warehouse, so P2 leaves W3 and
    // enters W1.
    Transfer a = transfer("MT-1", {move("P1", 1), move("P2", 2, "OB1", "W3", "W1")});
    a.posted = true;
    addTransfer(a);
    // GONE is expected in no report row: unlike the line view, the report leaves out lines whose
    // product does not exist.
    Transfer b = transfer("MT-2", {move("P1", 4, "OB1", "W2", "W3"), move("GONE", 1)});
    b.posted = true;
    // The apostrophe checks that an operator name is compared as a value and does not end a quoted
    // text.
    b.operatorId = QStringLiteral("O'BRIEN");
    b.approveBy = QStringLiteral("BOSS");
    addTransfer(b);
    addTransfer(transfer("MT-3", {move("P1", 9)}));  // not posted
    Transfer late = transfer("MT-4", {move("P1", 1)}, QDate(2026, 4, 1));
    late.posted = true;
    addTransfer(late);
    Doc adj = doc("A", "AD-1", {line("P1", 1, 1)});
    adj.posted = true;
    addDoc(adj);

    // With all set, the operator list is ignored, even if it names nobody known. Without it, an
    // empty list selects nothing instead of everything. Blank product and warehouse filters count
    // as no filter, and texts that look like SQL must match no row.
    struct Case {
        const char* product;
        const char* warehouse;
        bool all;
        QStringList users;
        QStringList rows;
    } cases[] = {
        {"", "", true, {"nobody"}, {"MT-1:P1", "MT-1:P2", "MT-2:P1"}},
        {" ", "  ", true, {}, {"MT-1:P1", "MT-1:P2", "MT-2:P1"}},
        {"P1", "", true, {}, {"MT-1:P1", "MT-2:P1"}},
        {"", "W1", true, {}, {"MT-1:P1"}},  // the source warehouse only: MT-1's P2 goes into W1
        {"", "W3", true, {}, {"MT-1:P2"}},
        {"", "", false, {"O'BRIEN"}, {"MT-2:P1"}},
        {"", "", false, {"ENTRY", "O'BRIEN"}, {"MT-1:P1", "MT-1:P2", "MT-2:P1"}},
        {"", "", false, {"ENTRY') or ('1'='1"}, {}},
        {"", "", false, {}, {}},
        {"P1' or '1'='1", "", true, {}, {}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no filter carries over from the one before.
        auto m = mutasi();
        m->R_Date1 = QDate(2026, 3, 1);
        m->R_Date2 = QDate(2026, 3, 31);
        m->R_Product = QLatin1String(c.product);
        m->R_Gudang = QLatin1String(c.warehouse);
        m->R_CheckALL = c.all;
        m->R_User = c.users;
        m->OpenReportData();
        db::Recordset* rs = m->DataSource(0);
        ASSERT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList got;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            got << rs->text(QStringLiteral("NoFaktur")) + QLatin1Char(':') + rs->text(QStringLiteral("StockId"));
        EXPECT_EQ(got, c.rows) << c.product << "|" << c.warehouse << "|" << c.users.join(',').toStdString();
    }
    auto m = mutasi();
    m->R_Date1 = QDate(2026, 3, 1);
    m->R_Date2 = QDate(2026, 3, 31);
    m->OpenReportData();
    db::Recordset* rs = m->DataSource(0);
    QStringList fields;
    // Names are compared in lower case but in a fixed order, so adding, dropping or moving a
    // report column fails here.
    for (int c = 0; c < rs->fieldCount(); ++c)
        fields << rs->fieldName(c).toLower();
    EXPECT_EQ(fields, (QStringList{"tglfaktur", "nofaktur", "tipe", "keterangan", "stockid", "stockname", "unit",
                                   "warehouseid", "warehouseid2", "qty", "harga", "operator", "approve_by"}));
}

// --- one transfer -------------------------------------------------------------------------------------------------

TEST_P(MutasiData, FindDataLoadsATransferOnlyKeepsTheListAndClearsWhenNotFound)
{
    Transfer t = transfer("MT-1", {move("P1", 1)});
    t.noOrder = QStringLiteral("SO-7");
    t.currencyId = QStringLiteral("IDR");
    addTransfer(t);
    addDoc(doc("A", "AD-1", {line("P1", 1, 1)}));
    auto m = mutasi();
    m->OpenData();
    EXPECT_TRUE(m->FindData(QStringLiteral("MT-1")));
    EXPECT_EQ(m->ORDERNO, QStringLiteral("SO-7"));
    EXPECT_EQ(m->CurrencyId, QStringLiteral("IDR"));
    EXPECT_EQ(m->DataSource(0)->RecordCount(), 1);
    // AD-1 exists but is not a transfer, so it counts as not found like the others. The fields are
    // filled with other values first, to show that a failed search overwrites them: texts become
    // empty and the date goes from 2020 to 10 March 2026.
    for (const char* missing : {"AD-1", "MT-9", "MT-1' or '1'='1"}) {
        m->ORDERNO = QStringLiteral("x");
        m->CurrencyId = QStringLiteral("x");
        m->Tanggal = QDate(2020, 1, 1);
        EXPECT_FALSE(m->FindData(QLatin1String(missing))) << missing;
        EXPECT_EQ(m->NoFaktur, QString());
        EXPECT_EQ(m->ORDERNO, QString());
        EXPECT_EQ(m->CurrencyId, QString());
        EXPECT_EQ(m->Tanggal, QDate(2026, 3, 10));
    }
}

// --- deletion -----------------------------------------------------------------------------------------------------

TEST_P(MutasiData, DeletingRemovesAnOpenTransferWithItsLinesAndKeepsAPostedOrApprovedOne)
{
    // Either the posted flag or an approver is enough to block the deletion; MT-4 is refused
    // though it was never posted.
    struct Case {
        const char* number;
        bool posted;
        const char* approver;
        bool deleted;
    } cases[] = {
        {"MT-1", false, "", true},
        {"MT-2", true, "", false},
        {"MT-3", true, "BOSS", false},
        {"MT-4", false, "BOSS", false},
    };
    addDoc(doc("A", "AD-1", {line("P1", 1, 1)}));
    for (const Case& c : cases) {
        Transfer t = transfer(QLatin1String(c.number), {move("P1", 1), move("P2", 2)});
        t.posted = c.posted;
        t.approveBy = QLatin1String(c.approver);
        addTransfer(t);
        // Only the number is set and no list is opened, so the refusal has to rest on the stored
        // row, not on the object's own fields.
        auto m = mutasi();
        m->NoFaktur = QLatin1String(c.number);
        EXPECT_EQ(m->DeleteData(), c.deleted) << c.number;
        // A kept transfer leaves one header and 2 * 1 = 2 lines; a deleted one leaves 0 of both.
        const int left = c.deleted ? 0 : 1;
        EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur=?", {QLatin1String(c.number)}), left) << c.number;
        EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where NoFaktur=?", {QLatin1String(c.number)}), 2 * left) << c.number;
        EXPECT_EQ(prompter.take().size(), c.deleted ? 0 : 1) << c.number;
    }
    // The other document has a line of P1 too, and it must survive the deletions.
    EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail where NoFaktur='AD-1'"), 1);
}

TEST_P(MutasiData, AFailureAtAnyStatementOfTheDeletionLeavesEverythingAndIsShown)
{
    addTransfer(transfer("MT-1", {move("P1", 1), move("P2", 2)}));
    const QStringList before = transferState();
    auto m = mutasi();
    m->NoFaktur = QStringLiteral("MT-1");
    // Each of the first three statements fails in turn. Header and lines have to go together or
    // not at all, so the state must equal the one before, and a single message is shown.
    for (int n = 1; n <= 3; ++n) {
        cnn().failStatement(n);
        EXPECT_FALSE(m->DeleteData()) << "statement " << n;
        // The failure is switched off before the state is read, so that the check's own queries
        // can run.
        cnn().failStatement(0);
        // An assertion that stops the test, because the later rounds need the transfer still
        // whole.
        ASSERT_EQ(transferState(), before) << "statement " << n;
        EXPECT_EQ(prompter.take().size(), 1) << "statement " << n;
    }
    // After three failed attempts the same object must still be able to delete, so no failure may
    // leave it stuck.
    EXPECT_TRUE(m->DeleteData());
    EXPECT_EQ(count("select count(*) from Inv_Adjust_Detail"), 0);
}

// --- approval -----------------------------------------------------------------------------------------------------

// An approval or its withdrawal applies only while the transfer is as the list showed it: another workstation
// posting, unposting, approving or withdrawing meanwhile leaves it untouched and the operator told.
TEST_P(MutasiData, AnApprovalAppliesOnlyToTheTransferAsTheListShowedIt)
{
    struct Case {
        const char* name;
        bool posted;
        const char* approver;  // as the list showed it
        const char* meanwhile; // committed by another workstation after the list was read
        bool approve;
        ApprovalGuard::Result expected;
        const char* approverAfter;
    };
    const QList<Case> cases{
        {"approve", true, "", "", true, ApprovalGuard::Result::Done, "ADMIN"},
        {"withdraw", true, "BOSS", "", false, ApprovalGuard::Result::Done, ""},
        {"unposted meanwhile", true, "", "update Inv_Adjust set Posted=0", true, ApprovalGuard::Result::Stale, ""},
        {"approved by another", true, "", "update Inv_Adjust set Approve_By='BOSS'", true, ApprovalGuard::Result::Stale, "BOSS"},
        {"withdrawn by another", true, "BOSS", "update Inv_Adjust set Approve_By=''", false, ApprovalGuard::Result::Stale, ""},
        // Unposted, edited and posted again: the same flags over lines the approver never saw.
        {"a line edited between", true, "", "update Inv_Adjust_Detail set Qty=Qty+1", true, ApprovalGuard::Result::Stale, ""},
        {"saved again between", true, "", "update Inv_Adjust set Last_Mod_Date='2020-01-01 10:00:00'", true, ApprovalGuard::Result::Stale, ""},
    };
    // Both tables are emptied for each case, since the updates in the cases and the query for the
    // approver have no condition and must hit MT-1 alone.
    for (const Case& c : cases) {
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        Transfer t = transfer("MT-1", {move("P1", 1)});
        t.posted = c.posted;
        t.approveBy = QLatin1String(c.approver);
        addTransfer(t);
        auto m = mutasi();
        m->OpenData();
        m->GetData();
        // The state is taken from the list row before the other workstation's change runs. Taken
        // afterwards, it would already include the change and no case could come out stale.
        const QString seen = clsMutasi::approvalState(*m->DataSource(0));
        // An empty text means that nobody interferes in this case.
        if (*c.meanwhile)
            exec(QLatin1String(c.meanwhile));
        // An operator name approves, an empty one withdraws the approval.
        EXPECT_EQ(m->ApproveSeen(c.approve ? QStringLiteral("ADMIN") : QString(), seen), c.expected) << c.name;
        // isnull makes a NULL approver and an empty one look alike, so a withdrawal may store
        // either.
        EXPECT_EQ(scalar("select isnull(Approve_By, '') from Inv_Adjust").toString(), QLatin1String(c.approverAfter)) << c.name;
        // Only a stale result tells the operator something; a completed approval or withdrawal
        // shows no message.
        EXPECT_EQ(prompter.take().size(), c.expected == ApprovalGuard::Result::Stale ? 1 : 0) << c.name;
    }
}
