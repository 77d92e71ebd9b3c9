#include "BeliFixture.h"

#include "BackendDatabase.h"
#include "costing/CostReplayRegistry.h"
#include "platform/db/Recordset.h"
#include "purchasing/OrderFigures.h"
#include "purchasing/clsOrderBeliReq.h"
#include "schema/SchemaUpgrader.h"

#include <QMap>

#include <cmath>
#include <functional>

// What the order lines and charges keep of what posted receipts brought (QtyTerima), what request lines keep of
// what approved orders took (QtyDiorder), and the headers' waiting flag (Terbuka), walked along the roads that
// change them: each step's figures are compared with what the outstanding reports count from the documents
// themselves, and the reports list exactly the lines that count shows waiting.
class OrderFigures : public BeliTest {
protected:
    void SetUp() override
    {
        BeliTest::SetUp();
        purchasing::registerBeliCostMembers();
    }
    void TearDown() override
    {
        CostReplayRegistry::instance().remove(QStringLiteral("B"));
        BeliTest::TearDown();
    }

    // One kept figure beside the count of the documents.
    struct Kept {
        QString document, code;
        double qty = 0, kept = 0, counted = 0;
    };
    QList<Kept> read(const QString& sql)
    {
        QList<Kept> out;
        auto rs = cnn().query(sql);
        EXPECT_TRUE(rs && rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); rs && rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << Kept{rs->text(QStringLiteral("doc")), rs->text(QStringLiteral("code")), rs->number(QStringLiteral("Qty")),
                        rs->number(QStringLiteral("kept")), rs->number(QStringLiteral("counted"))};
        return out;
    }
    // Order lines and charges: kept, and counted as the report counts when asked for the order's supplier (posted
    // receipts of the order of its supplier and currency, lines by product, charges by account and description).
    // The receipt RA is of the supplier and currency of the order of B.
    static inline const QString kOwnReceipt = QStringLiteral(
        "exists (select 1 from Inv_Order_Pembelian O where O.PTID=B.PTID and O.LOID=B.LOID and O.Order_No=B.Order_No "
        "and O.Vendor_Id=RA.Vendor_Id and O.Currency_Id=RA.Currency_Id)");
    QList<Kept> orderFigures()
    {
        return read(QStringLiteral(
                        "select B.Order_No as doc, B.StockId as code, B.Qty, B.QtyTerima as kept, coalesce((select sum(RB.Qty) "
                        "from Inv_Pembelian RA inner join Inv_Pembelian_Detail RB on (RA.PTID=RB.PTID and RA.LOID=RB.LOID "
                        "and RA.NoFaktur=RB.NoFaktur and RA.Tipe=RB.Tipe) where RA.PTID=B.PTID and RA.LOID=B.LOID and "
                        "RA.Order_No=B.Order_No and RA.Posted=1 and %1 and RB.StockId=B.StockId),0) as counted "
                        "from Inv_Order_Pembelian_Detail B order by B.Order_No, B.Seq_No").arg(kOwnReceipt))
               + read(QStringLiteral(
                   "select B.Order_No as doc, B.AccId as code, B.Qty, B.QtyTerima as kept, coalesce((select sum(RB.Qty) "
                   "from Inv_Pembelian RA inner join Inv_Pembelian_Charges RB on (RA.PTID=RB.PTID and RA.LOID=RB.LOID "
                   "and RA.NoFaktur=RB.NoFaktur and RA.Tipe=RB.Tipe) where RA.PTID=B.PTID and RA.LOID=B.LOID and "
                   "RA.Order_No=B.Order_No and RA.Posted=1 and %1 and RB.AccId=B.AccId and RB.Description=B.Description),0) as counted "
                   "from Inv_Order_Pembelian_Charges B order by B.Order_No, B.SeqNo").arg(kOwnReceipt));
    }
    // Request lines: kept, and counted over the lines of approved orders naming the request.
    QList<Kept> requestFigures()
    {
        return read(QStringLiteral(
            "select B.Order_No as doc, B.StockId as code, B.Qty, B.QtyDiorder as kept, coalesce((select sum(OB.Qty) "
            "from Inv_Order_Pembelian_Detail OB inner join Inv_Order_Pembelian OA on (OA.PTID=OB.PTID and OA.LOID=OB.LOID "
            "and OA.Order_No=OB.Order_No) where OB.PTID=B.PTID and OB.LOID=B.LOID and OB.PRNO=B.Order_No and "
            "OB.StockId=B.StockId and OA.Posted=1),0) as counted from Inv_Order_Request_Detail B order by B.Order_No, B.Seq_No"));
    }
    // Every kept figure and flag that differs from the count: "doc:code kept k counted c", "doc Terbuka f".
    QStringList mismatches(const QList<Kept>& figures, const QString& headers)
    {
        QStringList out;
        QMap<QString, int> waiting;
        for (const Kept& k : figures) {
            if (std::abs(k.kept - k.counted) > 1e-9)
                out << QStringLiteral("%1:%2 kept %3 counted %4").arg(k.document, k.code).arg(k.kept).arg(k.counted);
            waiting[k.document] |= k.qty - k.counted > 0 ? 1 : 0;
        }
        // An order cancelled by hand is not waited for, whatever its lines say.
        const bool orders = headers == QLatin1String("Inv_Order_Pembelian");
        auto rs = cnn().query(QStringLiteral("select Order_No, Terbuka, Closed from ") + headers);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString no = rs->text(QStringLiteral("Order_No"));
            const bool cancelled = orders && rs->value(QStringLiteral("Closed")).toInt() == 2;
            if (rs->value(QStringLiteral("Terbuka")).toInt() != (cancelled ? 0 : waiting.value(no)))
                out << no + QStringLiteral(" Terbuka ") + rs->text(QStringLiteral("Terbuka"));
        }
        return out;
    }
    QStringList orderMismatches() { return mismatches(orderFigures(), QStringLiteral("Inv_Order_Pembelian")); }
    QStringList requestMismatches() { return mismatches(requestFigures(), QStringLiteral("Inv_Order_Request")); }
    // "doc:code=kept" of every figure, in order.
    static QStringList shown(const QList<Kept>& figures, const QMap<QString, QString>& names)
    {
        QStringList out;
        for (const Kept& k : figures)
            out << QStringLiteral("%1:%2=%3").arg(names.value(k.document, k.document), k.code).arg(k.kept);
        return out;
    }

    // The outstanding order report's rows "order:code:qty:recqty", and those the count shows waiting on orders
    // approved and not cancelled, in the same form.
    QStringList orderReport(const QMap<QString, QString>& names)
    {
        clsOrderBeli o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Currency = QStringLiteral("IDR");
        o.OpenReportData();
        db::Recordset* rs = o.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(names.value(rs->text("Order_No")), rs->text("StockId"))
                       .arg(rs->number("Qty"))
                       .arg(rs->number("RecQty"));
        out.sort();
        return out;
    }
    // The outstanding order report's rows for the supplier and currency asked, in orderReport's form; forced: with
    // every order read as waiting and nothing kept as received (the report then counts every line from the
    // receipts alone), in a transaction rolled back.
    QStringList reportRows(const QString& supplier, const QString& currency, const QMap<QString, QString>& names, bool forced = false)
    {
        if (forced) {
            EXPECT_TRUE(cnn().beginTrans());
            exec(QStringLiteral("update Inv_Order_Pembelian set Terbuka=1"));
            exec(QStringLiteral("update Inv_Order_Pembelian_Detail set QtyTerima=0"));
            exec(QStringLiteral("update Inv_Order_Pembelian_Charges set QtyTerima=0"));
        }
        clsOrderBeli o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Supplier = supplier;
        o.R_Currency = currency;
        o.OpenReportData();
        db::Recordset* rs = o.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(names.value(rs->text("Order_No")), rs->text("StockId"))
                       .arg(rs->number("Qty"))
                       .arg(rs->number("RecQty"));
        o.CloseData();
        if (forced) {
            EXPECT_TRUE(cnn().rollbackTrans());
        }
        out.sort();
        return out;
    }
    QStringList waitingRows(const QList<Kept>& figures, const QMap<QString, QString>& names, const QString& headers)
    {
        QStringList out;
        for (const Kept& k : figures) {
            const bool listed = count(QStringLiteral("select count(*) from %1 where Order_No=? and Posted=1 and coalesce(Closed,0)<>2").arg(headers),
                                      {k.document})
                                > 0;
            if (listed && k.qty - k.counted > 0)
                out << QStringLiteral("%1:%2:%3:%4").arg(names.value(k.document), k.code).arg(k.qty).arg(k.counted);
        }
        out.sort();
        return out;
    }
    QStringList requestReport(const QMap<QString, QString>& names)
    {
        clsOrderBeliReq r;
        r.R_OS = QStringLiteral("1");
        r.OpenReportData();
        db::Recordset* rs = r.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(names.value(rs->text("Order_No")), rs->text("StockId"))
                       .arg(rs->number("Qty"))
                       .arg(rs->number("RecQty"));
        r.CloseData();
        out.sort();
        return out;
    }

    bool approveOrder(const QString& no, bool approve, int failAt = 0)
    {
        clsOrderBeli o;
        o.Post_Date1 = o.Post_Date2 = QDate(2026, 3, 10);
        o.Post_Faktur1 = o.Post_Faktur2 = no;
        cnn().failStatement(failAt);
        const bool ok = o.Post(approve);
        cnn().failStatement(0);
        return ok;
    }
    QStringList allRequestRows()
    {
        return tableContents({QStringLiteral("Inv_Order_Request"), QStringLiteral("Inv_Order_Request_Detail")});
    }
};
ERP_DB_TEST_SUITE(OrderFigures);

// Receipts posted and unposted alone, two of one order in one run, a charge, an order cancelled by hand: after each
// step every kept figure and flag equals the count, and the report lists what the count shows waiting.
TEST_P(OrderFigures, ReceiptsKeepWhatTheyBroughtOnTheOrderLinesAndCharges)
{
    const QString o1 = approvedOrder({line("A", 10, 10), line("B", 5, 10)}, {charge("6100", 50)});
    const QString o2 = approvedOrder({line("A", 4, 10)});
    const QMap<QString, QString> names{{o1, QStringLiteral("O1")}, {o2, QStringLiteral("O2")}};
    const QString r1 = saveReceipt(receipt(o1, {bline("A", 4, 10), bline("B", 5, 10)}, {bcharge("6100", 1, 50)}));
    const QString r2 = saveReceipt(receipt(o1, {bline("A", 3, 10)}));
    const QString r3 = saveReceipt(receipt(o1, {bline("A", 3, 10)}));
    const QString r4 = saveReceipt(receipt(o2, {bline("A", 4, 10)}));
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList figures;  // lines O1:A, O1:B, O2:A, then the charge O1:6100
    };
    const auto posting = [&](bool post, const QString& from, const QString& to) {
        return [=, this] { ASSERT_TRUE(postRange(post, from, to).isCompleted()) << sErrMsg.toStdString(); };
    };
    // The state written as the list's cancel (2) or restore writes it, the flag after it (the window's own road
    // is walked in OrderWindow).
    const auto handState = [&](const QString& no, int closed) {
        return [=, this] {
            exec(QStringLiteral("update Inv_Order_Pembelian set Closed=? where Order_No=?"), {closed, no});
            const purchasing::orderfigures::Statement st = purchasing::orderfigures::orderWaiting(no);
            exec(st.sql, st.params);
        };
    };
    const Step steps[] = {
        {"saved, none posted", [] {}, {"O1:A=0", "O1:B=0", "O2:A=0", "O1:6100=0"}},
        {"one receipt with a charge posted", posting(true, r1, r1), {"O1:A=4", "O1:B=5", "O2:A=0", "O1:6100=1"}},
        {"two receipts of one order and one of another in one run", posting(true, r2, r4),
         {"O1:A=10", "O1:B=5", "O2:A=4", "O1:6100=1"}},
        {"one of them unposted", posting(false, r3, r3), {"O1:A=7", "O1:B=5", "O2:A=4", "O1:6100=1"}},
        {"the receipt with the charge unposted", posting(false, r1, r1), {"O1:A=3", "O1:B=0", "O2:A=4", "O1:6100=0"}},
        {"the order cancelled by hand", handState(o1, 2), {"O1:A=3", "O1:B=0", "O2:A=4", "O1:6100=0"}},
        {"a receipt posted while it is cancelled", posting(true, r3, r3), {"O1:A=6", "O1:B=0", "O2:A=4", "O1:6100=0"}},
        {"posted again, the order restored",
         [&] {
             handState(o1, 0)();
             ASSERT_TRUE(postRange(true, r1, r3).isCompleted()) << sErrMsg.toStdString();
         },
         {"O1:A=10", "O1:B=5", "O2:A=4", "O1:6100=1"}},
    };
    for (const Step& st : steps) {
        st.act();
        prompter.take();
        const QList<Kept> figures = orderFigures();
        EXPECT_EQ(shown(figures, names), st.figures) << st.name;
        EXPECT_EQ(orderMismatches(), QStringList()) << st.name;
        EXPECT_EQ(orderReport(names), waitingRows(figures, names, QStringLiteral("Inv_Order_Pembelian"))) << st.name;
    }
    // Everything received: neither order waits, and the report lists nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Order_Pembelian where Terbuka=1")), 0);
    EXPECT_EQ(orderReport(names), QStringList());
}

// Receipts of another supplier or another currency naming an order (the receipt's save takes its supplier and
// currency as typed) bring nothing to what the order keeps: for every supplier and currency asked, the report lists
// exactly the rows it lists with every order read as waiting, the order's own supplier's receipts counted whatever
// the letter case of its code. An existing database's figures are worked out again by the same rule.
TEST_P(OrderFigures, ReceiptsOfAnotherSupplierOrCurrencyHideNoRowTheReportLists)
{
    addSupplier(QStringLiteral("SUP2"), QStringLiteral("Pemasok Dua"));
    const auto ofOrder = [&](const QString& order, const QString& vendor, const QString& currency, const QList<clsBeli::Line>& lines,
                             const QList<clsBeli::Charge>& charges = {}) {
        clsBeli::Draft d = receipt(order, lines, charges);
        d.vendorId = vendor;
        d.currencyId = currency;
        d.rate = currency == QLatin1String("IDR") ? 1 : 15000;
        return saveReceipt(d);
    };
    clsOrderBeli::Draft usd = draft({line("A", 4, 10)});
    usd.currencyId = QStringLiteral("USD");
    usd.rate = 15000;
    const QString o7 = saveNew(usd);
    approve(o7);
    clsOrderBeli::Charge twice = charge("6100", 50);
    twice.qty = 2;
    twice.amount = 100;
    const QString o1 = approvedOrder({line("A", 10, 10)}, {twice});
    const QString o2 = approvedOrder({line("A", 5, 10)}, {charge("6100", 50)});
    const QString o3 = approvedOrder({line("A", 6, 10)}, {charge("6100", 50)});
    const QString o4 = approvedOrder({line("B", 3, 10)});
    const QString o5 = approvedOrder({line("C", 2, 10)});
    const QString o6 = approvedOrder({line("A", 10, 10)});
    const QMap<QString, QString> names{{o1, QStringLiteral("O1")}, {o2, QStringLiteral("O2")}, {o3, QStringLiteral("O3")},
                                       {o4, QStringLiteral("O4")}, {o5, QStringLiteral("O5")}, {o6, QStringLiteral("O6")},
                                       {o7, QStringLiteral("O7")}};
    const QStringList receipts{
        ofOrder(o1, "SUP1", "IDR", {bline("A", 4, 10)}, {bcharge("6100", 1, 50)}),  // own supplier, part
        ofOrder(o2, "SUP1", "IDR", {bline("A", 5, 10)}, {bcharge("6100", 1, 50)}),  // own supplier, in full
        ofOrder(o3, "SUP2", "IDR", {bline("A", 6, 10)}, {bcharge("6100", 1, 50)}),  // another supplier, in full
        ofOrder(o4, "SUP1", "USD", {bline("B", 3, 10)}),                            // another currency, in full
        ofOrder(o5, "sup1", "idr", {bline("C", 2, 10)}),                            // own, in other letters
        ofOrder(o6, "SUP2", "IDR", {bline("A", 4, 10)}),                            // another supplier and own, part
        ofOrder(o6, "SUP1", "IDR", {bline("A", 3, 10)}),
        ofOrder(o7, "SUP1", "IDR", {bline("A", 4, 10)}),  // an order in USD, received in IDR
    };
    ASSERT_TRUE(postRange(true, receipts.first(), receipts.last()).isCompleted()) << sErrMsg.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Pembelian where Posted=1")), int(receipts.size()));

    EXPECT_EQ(orderMismatches(), QStringList());
    // Asked for the order's supplier, the rows another supplier's or currency's receipts brought in full are listed.
    EXPECT_EQ(reportRows(QStringLiteral("SUP1"), QStringLiteral("IDR"), names),
              (QStringList{"O1:6100:2:1", "O1:A:10:4", "O3:6100:1:0", "O3:A:6:0", "O4:B:3:0", "O6:A:10:3"}));
    const struct {
        const char* supplier;
        const char* currency;
    } asked[] = {{"", "IDR"}, {"SUP1", "IDR"}, {"sup1", "IDR"}, {"SUP2", "IDR"}, {"", "USD"}, {"SUP1", "USD"}, {"SUP2", "USD"}};
    const auto sameAsForced = [&](const char* when) {
        for (const auto& a : asked)
            EXPECT_EQ(reportRows(a.supplier, a.currency, names), reportRows(a.supplier, a.currency, names, true))
                << when << ", asked " << a.supplier << "/" << a.currency;
    };
    sameAsForced("posted");

    // Unposted again, the other supplier's receipts first: each order's kept figures fall back to its own receipts.
    ASSERT_TRUE(postRange(false, receipts[2], receipts[2]).isCompleted()) << sErrMsg.toStdString();
    ASSERT_TRUE(postRange(false, receipts[5], receipts[6]).isCompleted()) << sErrMsg.toStdString();
    EXPECT_EQ(orderMismatches(), QStringList());
    sameAsForced("unposted");
    ASSERT_TRUE(postRange(true, receipts[2], receipts[6]).isCompleted()) << sErrMsg.toStdString();

    // A database whose figures counted every receipt of the order: the upgrade works them out again.
    const QStringList kept = allOrderRows();
    exec(QStringLiteral("update Inv_Order_Pembelian_Detail set QtyTerima=Qty"));
    exec(QStringLiteral("update Inv_Order_Pembelian_Charges set QtyTerima=Qty"));
    exec(QStringLiteral("update Inv_Order_Pembelian set Terbuka=0"));
    schema::SchemaUpgrader up(cnn());
    ASSERT_TRUE(up.applyLevel(67)) << up.lastError().toStdString();
    EXPECT_EQ(allOrderRows(), kept);
    sameAsForced("upgraded");
}

// Approval, withdrawal, a print mark (twice) and the save of a marked order: what the order lines take of the
// requests they name, kept on the request lines, equals the count after each, and so does each request's flag.
TEST_P(OrderFigures, OrdersKeepWhatTheyTookOnTheRequestLines)
{
    addRequest(QStringLiteral("Q1"), {{"A", 10}, {"B", 5}});
    addRequest(QStringLiteral("Q2"), {{"B", 2}});
    const QMap<QString, QString> names{{QStringLiteral("Q1"), QStringLiteral("Q1")}, {QStringLiteral("Q2"), QStringLiteral("Q2")}};
    const QString p1 = saveNew(draft({line("A", 6, 0, "Q1"), line("B", 5, 0, "Q1")}));
    const QString p2 = saveNew(draft({line("A", 4, 0, "Q1"), line("C", 1, 0), line("B", 0.5, 0, "Q2")}));
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList figures;  // Q1:A, Q1:B, Q2:B
    };
    const auto approval = [&](const QString& no, bool approve) {
        return [=, this] { ASSERT_TRUE(approveOrder(no, approve)) << sErrMsg.toStdString(); };
    };
    const auto mark = [&](const QString& no) {
        return [=] {
            clsOrderBeli o;
            o.NoFaktur = no;
            o.UpdatePrint();
        };
    };
    const Step steps[] = {
        {"saved, none approved", [] {}, {"Q1:A=0", "Q1:B=0", "Q2:B=0"}},
        {"the first approved", approval(p1, true), {"Q1:A=6", "Q1:B=5", "Q2:B=0"}},
        {"the second approved", approval(p2, true), {"Q1:A=10", "Q1:B=5", "Q2:B=0.5"}},
        {"the second withdrawn", approval(p2, false), {"Q1:A=6", "Q1:B=5", "Q2:B=0"}},
        {"the second marked printed", mark(p2), {"Q1:A=10", "Q1:B=5", "Q2:B=0.5"}},
        {"marked again", mark(p2), {"Q1:A=10", "Q1:B=5", "Q2:B=0.5"}},
        {"the marked order saved with other lines",
         [&] {
             clsOrderBeli::Draft d = draft({line("A", 3, 0, "Q1"), line("B", 2, 0, "Q2")});
             d.number = p2;
             ASSERT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         {"Q1:A=9", "Q1:B=5", "Q2:B=2"}},
        {"the first withdrawn", approval(p1, false), {"Q1:A=3", "Q1:B=0", "Q2:B=2"}},
    };
    for (const Step& st : steps) {
        st.act();
        prompter.take();
        const QList<Kept> figures = requestFigures();
        EXPECT_EQ(shown(figures, names), st.figures) << st.name;
        EXPECT_EQ(requestMismatches(), QStringList()) << st.name;
        EXPECT_EQ(requestReport(names), waitingRows(figures, names, QStringLiteral("Inv_Order_Request"))) << st.name;
    }
}

// A failure at any statement of an approval or a withdrawal leaves the request figures as they were.
TEST_P(OrderFigures, AFailedApprovalLeavesTheRequestFiguresAsTheyWere)
{
    addRequest(QStringLiteral("Q1"), {{"A", 10}});
    const QString p1 = saveNew(draft({line("A", 6, 0, "Q1")}));
    for (bool approve : {true, false}) {
        const QStringList before = allRequestRows();
        int n = 1;
        for (; n < 40; ++n) {
            if (approveOrder(p1, approve, n))
                break;
            prompter.take();
            ASSERT_EQ(allRequestRows(), before) << (approve ? "approval" : "withdrawal") << ", statement " << n;
        }
        ASSERT_LT(n, 40);
        EXPECT_GT(n, 3) << "the approval's own statements each failed in turn";
        EXPECT_EQ(requestMismatches(), QStringList());
        EXPECT_NE(allRequestRows(), before);
    }
}

// The upgrade's fill of a database that had the documents before the figures gives what the roads keep.
TEST_P(OrderFigures, TheUpgradeFillsWhatTheRoadsKeep)
{
    addRequest(QStringLiteral("Q1"), {{"A", 10}, {"B", 5}});
    const QString o1 = saveNew(draft({line("A", 10, 10, "Q1"), line("B", 5, 10, "Q1")}, {charge("6100", 50)}));
    ASSERT_TRUE(approveOrder(o1, true));
    const QString o2 = approvedOrder({line("C", 3, 10)});
    const QString o3 = approvedOrder({line("C", 2, 10)});
    const QString r1 = saveReceipt(receipt(o1, {bline("A", 4, 10), bline("B", 5, 10)}, {bcharge("6100", 1, 50)}));
    const QString r2 = saveReceipt(receipt(o2, {bline("C", 3, 10)}));
    ASSERT_TRUE(postRange(true, r1, r2).isCompleted());
    // One order cancelled by hand while its line waits; the other received in full, then cancelled.
    for (const QString& no : {o3, o2}) {
        exec(QStringLiteral("update Inv_Order_Pembelian set Closed=2 where Order_No=?"), {no});
        const purchasing::orderfigures::Statement st = purchasing::orderfigures::orderWaiting(no);
        exec(st.sql, st.params);
    }
    const QStringList kept = allOrderRows() + allRequestRows();
    exec(QStringLiteral("update Inv_Order_Pembelian_Detail set QtyTerima=NULL"));
    exec(QStringLiteral("update Inv_Order_Pembelian_Charges set QtyTerima=NULL"));
    exec(QStringLiteral("update Inv_Order_Pembelian set Terbuka=NULL"));
    exec(QStringLiteral("update Inv_Order_Request_Detail set QtyDiorder=NULL"));
    exec(QStringLiteral("update Inv_Order_Request set Terbuka=NULL"));
    schema::SchemaUpgrader up(cnn());
    ASSERT_TRUE(up.applyLevel(58)) << up.lastError().toStdString();
    EXPECT_EQ(count(QStringLiteral("select Terbuka from Inv_Order_Pembelian where Order_No=?"), {o3}), 1);  // lines alone
    ASSERT_TRUE(up.applyLevel(66)) << up.lastError().toStdString();
    EXPECT_EQ(allOrderRows() + allRequestRows(), kept);
    EXPECT_EQ(orderMismatches(), QStringList());
    EXPECT_EQ(requestMismatches(), QStringList());
}
