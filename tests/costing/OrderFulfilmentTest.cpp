// Fulfilment of requests, purchase orders, quotations and sales orders: the completeness tests as one table of
// small fixtures, the state writers (the recompute, CloseOrders, the order-driven writers) and the price of a
// level.
#include "DbTest.h"

#include "core/Globals.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "masters/products/clsStock.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <functional>

using namespace testsupport;
using costing::OrderKind;

#include "QStringPrinters.h"

namespace {

// Builds small sets of orders and follow-up documents in the tables, runs the completeness and
// state functions on them and reads the Closed column back with closedOf. The tests that use the
// tables start from clearAll and then write documents with header, lines, charge and followUp.
// Closed is 0 for open, 1 for complete and 2 for cancelled by hand, and a recompute leaves a 2
// alone. A document with no lines and no charges counts as complete, which several tests rely on.
// The failure tests count statements, so they depend on how many the tested functions run and in
// which order.
struct Qty {
    const char* code;  // product or account
    double qty;        // quantity, or the amount of an order's or a follow-up's charge
};

}  // namespace

class Fulfilment : public DbTest {
protected:
    void run(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << cnn().errorText() << "\n" << sql;
    }
    // Covers orders and follow-ups alike: the cases reuse numbers such as D1 and S1, and a
    // delivery left from the case before would count towards the next order.
    void clearAll()
    {
        for (const char* t : {"Inv_Order_Request", "Inv_Order_Request_Detail", "Inv_Order_Pembelian",
                              "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges", "Inv_Pembelian",
                              "Inv_Pembelian_Detail", "Inv_Pembelian_Charges", "Inv_Quotation", "Inv_Quotation_Detail",
                              "Inv_Quotation_Charges", "Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail",
                              "Inv_Order_Penjualan_Charges", "Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges"})
            run(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }

    // A document header of the kind; `closed` null writes NULL.
    void header(OrderKind k, const QString& no, QVariant closed = 0, const QDate& date = QDate(2024, 3, 10),
                const QString& ptid = QString())
    {
        // An empty ptid means the current company. The default date of 10 March 2024 has to stay
        // inside the March range that the completeness test gives to CloseOrders, or its documents
        // would drop out of that run.
        run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, Tgl_Order, Closed) values (?, ?, ?, ?, ?)")
                .arg(costing::orderTable(k)),
            {ptid.isEmpty() ? sPTID : ptid, sLOID, no, date, closed});
    }
    // Own lines of a document; those of orders may name the request or quotation they were drawn from.
    void lines(OrderKind k, const QString& no, const QVector<Qty>& rows, const QString& prno = QString(),
               const QString& ptid = QString())
    {
        const QString table = costing::orderTable(k) + QStringLiteral("_Detail");
        for (const Qty& r : rows) {
            // Requests and quotations are what PRNO points to, so only order lines fill it. A line
            // without a source gets an empty text there, not a null string.
            if (k == OrderKind::Request || k == OrderKind::Quotation)
                run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, StockId, Qty) values (?, ?, ?, ?, ?)").arg(table),
                    {ptid.isEmpty() ? sPTID : ptid, sLOID, no, QString::fromLatin1(r.code), r.qty});
            else
                run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, StockId, Qty, PRNO) values (?, ?, ?, ?, ?, ?)")
                        .arg(table),
                    {ptid.isEmpty() ? sPTID : ptid, sLOID, no, QString::fromLatin1(r.code), r.qty, prno.isNull() ? QString("") : prno});
        }
    }
    // Charges of an order (by amount) or a quotation (by quantity, with a description); sales-order charges
    // may name a quotation.
    void charge(OrderKind k, const QString& no, const QString& acc, double value, const QString& description = QString(),
                const QString& prno = QString())
    {
        const QString table = costing::orderTable(k) + QStringLiteral("_Charges");
        // The value goes into the column it is compared by. A sales-order charge writes it to both
        // Qty and Amount, because it is held by amount against its deliveries and by quantity
        // against the quotation it names. The last branch serves purchase orders; no test gives a
        // request a charge.
        if (k == OrderKind::Quotation)
            run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, AccId, Description, Qty) values (?, ?, ?, ?, ?, ?)").arg(table),
                {sPTID, sLOID, no, acc, description, value});
        else if (k == OrderKind::SalesOrder)
            run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, AccId, Description, Qty, Amount, PRNO)"
                               " values (?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                {sPTID, sLOID, no, acc, description, value, value, prno.isNull() ? QString("") : prno});
        else
            run(QStringLiteral("insert into %1 (PTID, LOID, Order_No, AccId, Description, Amount) values (?, ?, ?, ?, ?, ?)")
                    .arg(table),
                {sPTID, sLOID, no, acc, description, value});
    }
    // A delivery (Inv_Penjualan) or receipt (Inv_Pembelian) naming an order, with its lines and charges.
    void followUp(bool sales, const QString& tipe, const QString& no, const QString& orderNo, const QVector<Qty>& rows,
                  const QVector<Qty>& charges = {}, bool posted = true, const QString& ptid = QString())
    {
        // The same prefix serves the header, its _Detail and its _Charges table. The type passed
        // in is S for a delivery, R for a sales return and B for a receipt.
        const QString h = sales ? QStringLiteral("Inv_Penjualan") : QStringLiteral("Inv_Pembelian");
        const QString p = ptid.isEmpty() ? sPTID : ptid;
        run(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, Order_No, Posted) values (?, ?, ?, ?, ?, ?, ?)")
                .arg(h),
            {p, sLOID, tipe, no, QDate(2024, 3, 12), orderNo, posted ? 1 : 0});
        for (const Qty& r : rows)
            run(QStringLiteral("insert into %1_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, ?, ?, ?, ?, ?)").arg(h),
                {p, sLOID, tipe, no, QString::fromLatin1(r.code), r.qty});
        // No description is written: a delivery or receipt settles a charge by account and amount
        // alone.
        for (const Qty& c : charges)
            run(QStringLiteral("insert into %1_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount) values (?, ?, ?, ?, ?, ?)").arg(h),
                {p, sLOID, tipe, no, QString::fromLatin1(c.code), c.qty});
    }
    void delivery(const QString& no, const QString& so, const QVector<Qty>& rows, const QVector<Qty>& charges = {},
                  bool posted = true)
    {
        followUp(true, QStringLiteral("S"), no, so, rows, charges, posted);
    }
    void receipt(const QString& no, const QString& po, const QVector<Qty>& rows, const QVector<Qty>& charges = {},
                 bool posted = true)
    {
        followUp(false, QStringLiteral("B"), no, po, rows, charges, posted);
    }

    // `closed` of a document; -1 for NULL or no row.
    int closedOf(OrderKind k, const QString& no, const QString& ptid = QString())
    {
        auto rs = cnn().query(QStringLiteral("select Closed from %1 where PTID = ? and LOID = ? and Order_No = ?")
                                  .arg(costing::orderTable(k)),
                              {ptid.isEmpty() ? sPTID : ptid, sLOID, no});
        // NULL is tested before the number is read, so an unset Closed cannot pass for 0. A failed
        // query gives -1 as well, and the checks in these tests, which expect 0, 1 or 2, then
        // fail.
        if (!rs->isOpen() || rs->Eof() || rs->isNull(QStringLiteral("Closed")))
            return -1;
        return int(rs->number(QStringLiteral("Closed")));
    }
};

TEST_P(Fulfilment, CompletenessOfEachKindFromItsFollowUps)
{
    const OrderKind SO = OrderKind::SalesOrder, PO = OrderKind::PurchaseOrder, PR = OrderKind::Request,
                    QT = OrderKind::Quotation;
    // Follow-ups are summed per product over the documents that name the order, and each line is
    // held against that total: 4 + 6 serves a line of 10, 4 + 5 does not. Two lines of one product
    // are held against the same total separately, so 6 delivered serves both the line of 6 and the
    // line of 4. Charges work alike per account, where 49.99 of 50 is still short.
    const struct {
        const char* name;
        OrderKind kind;
        // Called after clearAll and the header, so it adds only lines, charges and other
        // documents; an empty one leaves nothing open.
        std::function<void()> setup;  // the document under test is number "D1"
        bool complete;
    } cases[] = {
        // sales orders: one line of 10 units
        {"sales: 4 + 6 of 10 delivered", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P1", 4}}); delivery("S2", "D1", {{"P1", 6}}); }, true},
        {"sales: 4 + 5 of 10 delivered", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P1", 4}}); delivery("S2", "D1", {{"P1", 5}}); }, false},
        {"sales: over-delivered", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P1", 12}}); }, true},
        {"sales: an unposted delivery counts", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P1", 10}}, {}, false); }, true},
        {"sales: a sales return naming the order counts as well", SO, [&] { lines(SO, "D1", {{"P1", 10}}); followUp(true, "R", "S1", "D1", {{"P1", 10}}); }, true},
        {"sales: another product delivered", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P2", 10}}); }, false},
        {"sales: a delivery of another order", SO, [&] { lines(SO, "D1", {{"P1", 10}}); delivery("S1", "D2", {{"P1", 10}}); }, false},
        {"sales: a delivery of another company", SO, [&] { lines(SO, "D1", {{"P1", 10}}); followUp(true, "S", "S1", "D1", {{"P1", 10}}, {}, true, "OTH"); }, false},
        {"sales: two lines of one product each against the same total", SO, [&] { lines(SO, "D1", {{"P1", 6}, {"P1", 4}}); delivery("S1", "D1", {{"P1", 6}}); }, true},
        {"sales: one of two products open", SO, [&] { lines(SO, "D1", {{"P1", 10}, {"P2", 1}}); delivery("S1", "D1", {{"P1", 10}}); }, false},
        {"sales: no lines and no charges", SO, [&] {}, true},
        // sales-order charges: by account and amount
        {"sales: charge billed in two deliveries", SO, [&] { charge(SO, "D1", "A1", 100); delivery("S1", "D1", {}, {{"A1", 60}}); delivery("S2", "D1", {}, {{"A1", 40}}); }, true},
        {"sales: charge billed for less", SO, [&] { lines(SO, "D1", {{"P1", 10}}); charge(SO, "D1", "A1", 100); delivery("S1", "D1", {{"P1", 10}}, {{"A1", 60}}); }, false},
        {"sales: charge billed on another account", SO, [&] { charge(SO, "D1", "A1", 100); delivery("S1", "D1", {}, {{"A2", 100}}); }, false},
        // purchase orders
        {"purchase: 4 + 6 of 10 received", PO, [&] { lines(PO, "D1", {{"P1", 10}}); receipt("B1", "D1", {{"P1", 4}}); receipt("B2", "D1", {{"P1", 6}}); }, true},
        {"purchase: 4 + 5 of 10 received", PO, [&] { lines(PO, "D1", {{"P1", 10}}); receipt("B1", "D1", {{"P1", 4}}); receipt("B2", "D1", {{"P1", 5}}); }, false},
        {"purchase: a sales delivery does not serve it", PO, [&] { lines(PO, "D1", {{"P1", 10}}); delivery("S1", "D1", {{"P1", 10}}); }, false},
        {"purchase: charge received in full", PO, [&] { charge(PO, "D1", "A1", 50); receipt("B1", "D1", {}, {{"A1", 50}}); }, true},
        {"purchase: charge received short", PO, [&] { charge(PO, "D1", "A1", 50); receipt("B1", "D1", {}, {{"A1", 49.99}}); }, false},
        // requests: served by purchase-order lines that name them, posted or not
        {"request: split over two orders", PR, [&] { lines(PR, "D1", {{"P1", 10}}); header(PO, "O1"); header(PO, "O2"); lines(PO, "O1", {{"P1", 4}}, "D1"); lines(PO, "O2", {{"P1", 6}}, "D1"); }, true},
        {"request: one order only", PR, [&] { lines(PR, "D1", {{"P1", 10}}); header(PO, "O1"); lines(PO, "O1", {{"P1", 4}}, "D1"); }, false},
        {"request: order lines naming another request", PR, [&] { lines(PR, "D1", {{"P1", 10}}); header(PO, "O1"); lines(PO, "O1", {{"P1", 10}}, "D2"); }, false},
        // quotations: lines by quantity, charges by account and description
        {"request: order lines without their order's header", PR, [&] { lines(PR, "D1", {{"P1", 10}}); lines(PO, "O1", {{"P1", 10}}, "D1"); }, false},
        {"quotation: line and charge taken over", QT, [&] { lines(QT, "D1", {{"P1", 10}}); charge(QT, "D1", "A1", 1, "Freight"); header(SO, "O1"); lines(SO, "O1", {{"P1", 10}}, "D1"); charge(SO, "O1", "A1", 1, "Freight", "D1"); }, true},
        {"quotation: charge of the same account, another description", QT, [&] { lines(QT, "D1", {{"P1", 10}}); charge(QT, "D1", "A1", 1, "Freight"); header(SO, "O1"); lines(SO, "O1", {{"P1", 10}}, "D1"); charge(SO, "O1", "A1", 1, "Insurance", "D1"); }, false},
        {"quotation: line taken over in part", QT, [&] { lines(QT, "D1", {{"P1", 10}}); header(SO, "O1"); lines(SO, "O1", {{"P1", 9}}, "D1"); }, false},
    };
    // The codes by which CloseOrders selects the kind; a wrong one would leave D1 in its starting
    // state.
    const QHash<OrderKind, QString> kindText{{PO, "1"}, {SO, "2"}, {QT, "4"}, {PR, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        // Because of this opposite start, a CloseOrders that writes nothing fails the last check
        // in each case.
        header(c.kind, QStringLiteral("D1"), c.complete ? 0 : 1);  // in the other state
        c.setup();
        // Asked while Closed still holds the opposite value, so the answer has to come from the
        // follow-ups and not from the stored state.
        EXPECT_EQ(costing::IsOrderComplete(c.kind, QStringLiteral("D1")), c.complete);
        // the run over a month, which tests its documents together, gives the same answer
        EXPECT_TRUE(costing::CloseOrders(kindText.value(c.kind), QDate(2024, 3, 1), QDate(2024, 3, 31)));
        EXPECT_EQ(closedOf(c.kind, QStringLiteral("D1")), c.complete ? 1 : 0);
    }
}

TEST_P(Fulfilment, RecomputeWritesTheAnswerAndKeepsAHandCancel)
{
    const OrderKind kinds[] = {OrderKind::Request, OrderKind::PurchaseOrder, OrderKind::Quotation, OrderKind::SalesOrder};
    // A stored 0 or 1 takes the computed answer, and NULL does not block the write, so a complete
    // document becomes 1. A stored 2 comes back as 2 whether the document is complete or not.
    const struct {
        QVariant stored;
        bool complete;
        int expected;
    } cases[] = {
        {0, true, 1}, {1, false, 0}, {0, false, 0}, {1, true, 1}, {2, true, 2}, {2, false, 2}, {QVariant(), true, 1},
    };
    for (OrderKind k : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(costing::orderTable(k) + QStringLiteral(" stored ") + c.stored.toString()
                         + (c.complete ? QStringLiteral(" complete") : QStringLiteral(" open")));
            clearAll();
            header(k, QStringLiteral("D1"), c.stored);
            // D2 has no lines and would be complete, so it would turn to 1 if the recompute
            // reached beyond the number it was given.
            header(k, QStringLiteral("D2"), 0);  // another document stays as it is
            // Complete needs no rows at all; a single unit that no follow-up serves makes the
            // document open.
            if (!c.complete)
                lines(k, QStringLiteral("D1"), {{"P1", 1}});
            costing::RecomputeOrderState(k, QStringLiteral("D1"));
            EXPECT_EQ(closedOf(k, QStringLiteral("D1")), c.expected);
            EXPECT_EQ(closedOf(k, QStringLiteral("D2")), 0);
        }
    }
}

TEST_P(Fulfilment, CloseOrdersRecomputesTheRangeOfEachKind)
{
    // An empty code selects requests, just as 3 does.
    const struct {
        const char* kind;
        OrderKind table;
    } kinds[] = {{"1", OrderKind::PurchaseOrder}, {"2", OrderKind::SalesOrder}, {"4", OrderKind::Quotation},
                 {"3", OrderKind::Request}, {"", OrderKind::Request}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        clearAll();
        const OrderKind t = k.table;
        // C1 and C2 sit on the two ends of the range and both change, 0 to 1 and 1 to 0, which
        // shows that both days are included.
        header(t, "C1", 0, QDate(2024, 3, 1));   // complete, on the first day
        header(t, "C2", 1, QDate(2024, 3, 31));  // open, on the last day
        lines(t, "C2", {{"P1", 5}});
        header(t, "C3", 2, QDate(2024, 3, 15));  // cancelled by hand, complete
        // C4 and C5 have no lines and would be complete, so a 0 read back shows that the date
        // range and the company kept them out.
        header(t, "C4", 0, QDate(2024, 4, 1));   // outside the range
        header(t, "C5", 0, QDate(2024, 3, 15), "OTH");  // another company
        // the same numbers in the other tables are not touched
        for (OrderKind other : {OrderKind::Request, OrderKind::PurchaseOrder, OrderKind::Quotation, OrderKind::SalesOrder})
            if (other != t)
                header(other, "C1", 0, QDate(2024, 3, 1));

        EXPECT_TRUE(costing::CloseOrders(QString::fromLatin1(k.kind), QDate(2024, 3, 1), QDate(2024, 3, 31)));
        EXPECT_EQ(closedOf(t, "C1"), 1);
        EXPECT_EQ(closedOf(t, "C2"), 0);
        EXPECT_EQ(closedOf(t, "C3"), 2);
        EXPECT_EQ(closedOf(t, "C4"), 0);
        EXPECT_EQ(closedOf(t, "C5", "OTH"), 0);
        // These C1 documents are complete and inside the range, so a run that touched their tables
        // would have set them to 1.
        for (OrderKind other : {OrderKind::Request, OrderKind::PurchaseOrder, OrderKind::Quotation, OrderKind::SalesOrder})
            if (other != t) {
                EXPECT_EQ(closedOf(other, "C1"), 0) << costing::orderTable(other);
            }
    }
}

TEST_P(Fulfilment, CloseOrdersStopsAtAFailureAndKeepsWhatItWrote)
{
    clearAll();
    for (const char* no : {"C1", "C2", "C3"})
        header(OrderKind::SalesOrder, no, 0);  // all three complete: each needs its update
    // statements: the range, the open documents of the range, then one update per document; the second fails
    cnn().failStatement(4);
    // Statement 1 reads the range, 2 finds the open documents, 3 updates C1, and 4, the one that
    // fails, updates C2. The failure comes back as false and a message, not as an exception as in
    // CloseQuotationBySO.
    EXPECT_FALSE(costing::CloseOrders("2", QDate(2024, 3, 1), QDate(2024, 3, 31)));
    const auto messages = prompter.take();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, "Alert");
    EXPECT_FALSE(messages[0].text.isEmpty());
    // C1 keeps its 1 because the later failure does not undo its update; C3 stays 0 because the
    // run ends before it.
    EXPECT_EQ(closedOf(OrderKind::SalesOrder, "C1"), 1);
    EXPECT_EQ(closedOf(OrderKind::SalesOrder, "C2"), 0);
    EXPECT_EQ(closedOf(OrderKind::SalesOrder, "C3"), 0);
}

TEST_P(Fulfilment, PostingAPurchaseOrderRecomputesItsRequestsUnpostingReopensThem)
{
    clearAll();
    header(OrderKind::Request, "R1", 0);
    // O1 brings 4 of these 10 units and O2 brings 6, so R1 is complete only when the lines of both
    // orders count.
    lines(OrderKind::Request, "R1", {{"P1", 10}});
    header(OrderKind::Request, "R2", 2);  // cancelled by hand
    lines(OrderKind::Request, "R2", {{"P2", 1}});
    // With no lines R3 would be complete, so it would become 1 if posting O1 recomputed requests
    // that O1 does not name.
    header(OrderKind::Request, "R3", 0);  // named by the other order only
    header(OrderKind::PurchaseOrder, "O1", 0);
    lines(OrderKind::PurchaseOrder, "O1", {{"P1", 4}}, "R1");
    lines(OrderKind::PurchaseOrder, "O1", {{"P2", 1}}, "R2");
    lines(OrderKind::PurchaseOrder, "O1", {{"P3", 1}});  // typed in: names no request
    header(OrderKind::PurchaseOrder, "O2", 0);
    lines(OrderKind::PurchaseOrder, "O2", {{"P1", 6}}, "R1");
    lines(OrderKind::PurchaseOrder, "O2", {{"P9", 1}}, "R3");

    // Only O1 is passed in, yet the 6 units of O2 count too, although the test sets Posted on
    // neither order.
    costing::CloseRequestByPO("O1", true);
    EXPECT_EQ(closedOf(OrderKind::Request, "R1"), 1);
    EXPECT_EQ(closedOf(OrderKind::Request, "R2"), 2);
    EXPECT_EQ(closedOf(OrderKind::Request, "R3"), 0);
    // unposting reopens although both orders still hold their lines
    costing::CloseRequestByPO("O2", false);
    EXPECT_EQ(closedOf(OrderKind::Request, "R1"), 0);
    EXPECT_EQ(closedOf(OrderKind::Request, "R3"), 0);
    costing::CloseRequestByPO("O1", false);
    // Reopening passes over a hand cancel as well, so the 2 survives both posting and unposting.
    EXPECT_EQ(closedOf(OrderKind::Request, "R2"), 2);
}

TEST_P(Fulfilment, PostingASalesOrderRecomputesTheQuotationsOfItsLinesAndCharges)
{
    clearAll();
    header(OrderKind::Quotation, "Q1", 0);
    lines(OrderKind::Quotation, "Q1", {{"P1", 10}});
    // Q2 has no lines and is named only by a charge of O1, so the quotations have to be collected
    // from the order's charges as well as from its lines.
    header(OrderKind::Quotation, "Q2", 0);
    charge(OrderKind::Quotation, "Q2", "A1", 1, "Freight");
    header(OrderKind::SalesOrder, "O1", 0);
    lines(OrderKind::SalesOrder, "O1", {{"P1", 10}}, "Q1");
    // Account, description and quantity agree with the charge of Q2; another description would
    // leave Q2 open.
    charge(OrderKind::SalesOrder, "O1", "A1", 1, "Freight", "Q2");

    costing::CloseQuotationBySO("O1", true);
    EXPECT_EQ(closedOf(OrderKind::Quotation, "Q1"), 1);
    EXPECT_EQ(closedOf(OrderKind::Quotation, "Q2"), 1);
    costing::CloseQuotationBySO("O1", false);
    // O1 still holds its line and its charge, so this 0 comes from the unposting itself and not
    // from a fresh test.
    EXPECT_EQ(closedOf(OrderKind::Quotation, "Q1"), 0);
    EXPECT_EQ(closedOf(OrderKind::Quotation, "Q2"), 0);
}

TEST_P(Fulfilment, AFailureInsideCloseQuotationBySOReachesTheCallerAndItsTransactionUndoesAll)
{
    clearAll();
    // Neither quotation has lines, so both are complete and need their update; a full run
    // therefore takes 1 + 2 + 2 = 5 statements.
    header(OrderKind::Quotation, "Q1", 0);
    header(OrderKind::Quotation, "Q2", 0);
    header(OrderKind::SalesOrder, "O1", 0);
    lines(OrderKind::SalesOrder, "O1", {{"P1", 1}}, "Q1");
    lines(OrderKind::SalesOrder, "O1", {{"P2", 1}}, "Q2");
    // statements: the names, then per quotation its test and its update; a caller's write before them
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        bool thrown = false;
        {
            db::TransactionGuard tx(cnn());
            // This write comes before failStatement and so is not counted. It plays the caller's
            // own work, which has to vanish together with what the function wrote.
            ASSERT_TRUE(tx.run(QStringLiteral("update Inv_Order_Penjualan set Posted = 1 where Order_No = 'O1'")));
            cnn().failStatement(n);
            try {
                costing::CloseQuotationBySO("O1", true);
            } catch (const costing::DatabaseError& e) {
                thrown = true;
                EXPECT_FALSE(e.text().isEmpty());
            }
            // Switched off before the guard rolls back and the checks read, so that no later
            // statement is made to fail.
            cnn().failStatement(0);
        }  // the caller gives up: its guard rolls back
        EXPECT_TRUE(thrown);
        // With n = 4 or 5 the first quotation had already been updated, so its 0 shows the
        // rollback and not just a skipped write.
        EXPECT_EQ(closedOf(OrderKind::Quotation, "Q1"), 0);
        EXPECT_EQ(closedOf(OrderKind::Quotation, "Q2"), 0);
        auto rs = cnn().query(QStringLiteral("select Posted from Inv_Order_Penjualan where Order_No = 'O1'"));
        EXPECT_EQ(int(rs->number(QStringLiteral("Posted"))), 0);
    }
}

TEST_P(Fulfilment, PriceOfALevel)
{
    clsStock stock;
    // Six different prices, from 100.25 at index 0 to 600.25 at index 5, so a level shifted by one
    // gives a visibly wrong price.
    for (int i = 0; i < 6; ++i)
        stock.setHJual(i, 100.0 * (i + 1) + 0.25);
    // A digit from 0 to 5 picks the price of that index. The other texts give 0 and no error,
    // among them 6, which is past the last price, and a 1 with a leading space, since the text is
    // not trimmed.
    const struct {
        const char* level;
        double price;
    } cases[] = {{"0", 100.25}, {"1", 200.25}, {"2", 300.25}, {"3", 400.25}, {"4", 500.25}, {"5", 600.25},
                 {"6", 0}, {"", 0}, {" 1", 0}, {"A", 0}, {"-1", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(costing::PriceOfLevel(stock, QString::fromLatin1(c.level)), c.price) << '"' << c.level << '"';
}

ERP_DB_TEST_SUITE(Fulfilment);
