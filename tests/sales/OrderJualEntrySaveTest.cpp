#include "OrderJualEntryFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

class OrderJualEntrySave : public OrderJualEntryTest {
protected:
    void SetUp() override
    {
        OrderJualEntryTest::SetUp();
        addCustomer(QStringLiteral("CUST1"), QStringLiteral("Pelanggan Satu"));
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p), 100);
    }
};
ERP_DB_TEST_SUITE(OrderJualEntrySave);

TEST_P(OrderJualEntrySave, ANewOrderStoresItsHeaderAndEveryLineWithUnitsInUpperCase)
{
    OrderJualDraft d = draft({line("A", 2, 100), line("B", 1, 40)}, {charge("4100", 2, 150.004)});
    d.salesId = QStringLiteral("S1");
    d.salesId2 = QStringLiteral("T1");
    d.rate = 1;
    d.terms = 30;
    d.garansi = true;
    d.priceNet = true;
    d.viaStatus = QStringLiteral("JEMPUT");
    d.taxType = QStringLiteral("010");
    d.bpContact = 7;
    d.purchaser = QStringLiteral("Budi O'Neil");
    d.insurance = QStringLiteral("Asuransi \"Aman\" \\ 1");
    d.ongkir = 12500;
    d.lines[1].pct = {10, 5, 0, 0, 0, 1.5};
    d.lines[1].gudKet = QStringLiteral("rak 3");
    const QString no = saveNew(d);
    EXPECT_EQ(no, QStringLiteral("OJ-260310001"));
    EXPECT_EQ(lines(no), (QStringList{"A:PCS:2:", "B:PCS:1:"}));
    EXPECT_EQ(charges(no), (QStringList{"4100:KALI:2:300.01:"}));
    auto rs = cnn().query(QStringLiteral("select * from Inv_Order_Penjualan where Order_No=?"), {no});
    ASSERT_FALSE(rs->Eof());
    const QList<QPair<const char*, QString>> expected{
        {"Customer_Id", "CUST1"}, {"Sales_Id", "S1"},        {"Sales_Id2", "T1"},     {"Garansi", "YA"},
        {"IsPriceNet", "1"},      {"ViaStatus", "JEMPUT"},   {"TaxType", "010"},      {"Purchaser", "Budi O'Neil"},
        {"Insurance", "Asuransi \"Aman\" \\ 1"},              {"Currency_Id", "IDR"},  {"Operator", oSystem->userid},
    };
    for (const auto& [col, value] : expected)
        EXPECT_EQ(rs->text(QString::fromLatin1(col)), value) << col;
    EXPECT_EQ(rs->number(QStringLiteral("Terms")), 30);
    EXPECT_EQ(rs->number(QStringLiteral("BP_Contact")), 7);
    EXPECT_EQ(rs->number(QStringLiteral("Ongkir")), 12500);
    EXPECT_EQ(rs->number(QStringLiteral("Posted")), 0);
    EXPECT_EQ(rs->number(QStringLiteral("Closed")), 0);
    EXPECT_EQ(scalar("select PctDisc6 from Inv_Order_Penjualan_Detail where StockId='B'").toDouble(), 1.5);
    EXPECT_EQ(scalar("select GudKet from Inv_Order_Penjualan_Detail where StockId='B'").toString(), QStringLiteral("rak 3"));
}

TEST_P(OrderJualEntrySave, AnEditRewritesTheLinesAndClearsWhatTheyCarriedBeside)
{
    OrderJualDraft d = draft({line("A", 2, 100), line("B", 1, 40)});
    d.number = saveNew(d);
    exec("update Inv_Order_Penjualan_Detail set QtyCancel=5");
    exec("update Inv_Order_Penjualan set Notes='ikuti', PINo='PI-1' where Order_No=?", {d.number});
    d.lines = {line("C", 3, 10), line("A", 1, 100)};
    d.garansi = false;
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved);
    EXPECT_EQ(lines(d.number), (QStringList{"C:PCS:3:", "A:PCS:1:"}));
    EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan_Detail where QtyCancel<>0"), 0);
    EXPECT_EQ(scalar("select Garansi from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("TIDAK"));
    // What the save does not own stays.
    EXPECT_EQ(scalar("select Notes from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("ikuti"));
    EXPECT_EQ(scalar("select PINo from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("PI-1"));
}

TEST_P(OrderJualEntrySave, ANumberAlreadyTakenGivesTheNewOrderTheNextOne)
{
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Posted, Closed) values (?, ?, 'OJ-260310001', 0, 0)",
         {sPTID, sLOID});
    OrderJualDraft d = draft({line("A", 1, 10)});
    d.number = QStringLiteral("OJ-260310001");  // what the window showed
    EXPECT_EQ(saveNew(d), QStringLiteral("OJ-260310002"));
}

TEST_P(OrderJualEntrySave, AnOrderApprovedSinceItWasLoadedIsNotChanged)
{
    OrderJualDraft d = draft({line("A", 1, 10)});
    d.number = saveNew(d);
    exec("update Inv_Order_Penjualan set Posted=1, Approve_By='BOSS' where Order_No=?", {d.number});
    d.lines = {line("B", 9, 10)};
    EXPECT_EQ(d.save(false), DocumentSave::Result::Stale);
    EXPECT_EQ(lines(d.number), (QStringList{"A:PCS:1:"}));
}

TEST_P(OrderJualEntrySave, AFailureAtAnyStatementLeavesNothingHalfWritten)
{
    addQuotation(QStringLiteral("QT-1"), {{"A", 5, 500}, {"B", 2, 80}}, {{"4100", 1, 50}});
    OrderJualDraft stored = draft({line("A", 1, 100, "QT-1")});
    stored.number = saveNew(stored);
    stored.lines = {line("A", 5, 100, "QT-1"), line("B", 2, 40, "QT-1")};
    stored.charges = {charge("4100", 1, 50, "QT-1")};
    for (bool isNew : {false, true}) {
        const QStringList before = allOrderRows();
        int n = 1;
        for (; n < 60; ++n) {
            OrderJualDraft d = stored;
            if (isNew)
                d.number.clear();
            cnn().failStatement(n);
            const DocumentSave::Result r = d.save(isNew);
            cnn().failStatement(0);
            nErrNo = 0;
            sErrMsg.clear();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(allOrderRows(), before) << (isNew ? "new" : "edit") << " order, statement " << n;
            ASSERT_EQ(quotationClosed(QStringLiteral("QT-1")), 0) << n;
            if (!isNew)
                ASSERT_EQ(lines(stored.number), (QStringList{"A:PCS:1:QT-1"})) << n;
        }
        ASSERT_LT(n, 60);
        EXPECT_GT(n, 6) << "the save ran too few statements";
        // The order takes the whole quotation: the recompute inside the save closed it.
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-1")), 1);
        exec("delete from Inv_Order_Penjualan_Detail where Order_No<>?", {stored.number});
        exec("delete from Inv_Order_Penjualan_Charges where Order_No<>?", {stored.number});
        exec("delete from Inv_Order_Penjualan where Order_No<>?", {stored.number});
        OrderJualDraft back = stored;
        back.lines = {line("A", 1, 100, "QT-1")};
        back.charges.clear();
        ASSERT_EQ(back.save(false), DocumentSave::Result::Saved);
        ASSERT_EQ(quotationClosed(QStringLiteral("QT-1")), 0);
    }
}

TEST_P(OrderJualEntrySave, TheQuotationsNamedBeforeAndAfterTheSaveFollowWhatIsOrdered)
{
    struct Case {
        const char* name;
        int closedBefore;
        QList<OrderJualDraft::Line> first, then;
        int closedAfterFirst, closedAfterThen;
    };
    const QList<Case> cases{
        {"taken in full, then reduced", 0, {line("A", 10, 1, "QT-9")}, {line("A", 4, 1, "QT-9")}, 1, 0},
        {"taken in part, then in full", 0, {line("A", 4, 1, "QT-9")}, {line("A", 10, 1, "QT-9")}, 0, 1},
        {"taken in full, then the line typed instead", 0, {line("A", 10, 1, "QT-9")}, {line("A", 10, 1)}, 1, 0},
        {"a hand cancel stays", 2, {line("A", 10, 1, "QT-9")}, {line("A", 1, 1, "QT-9")}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Order_Penjualan_Detail");
        exec("delete from Inv_Order_Penjualan");
        exec("delete from Inv_Quotation_Detail");
        exec("delete from Inv_Quotation");
        addQuotation(QStringLiteral("QT-9"), {{"A", 10, 1000}}, {}, 1, c.closedBefore);
        OrderJualDraft d = draft(c.first);
        d.number = saveNew(d);
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-9")), c.closedAfterFirst);
        d.lines = c.then;
        ASSERT_EQ(d.save(false), DocumentSave::Result::Saved);
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-9")), c.closedAfterThen);
    }
}
