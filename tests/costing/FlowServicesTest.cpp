// The flow services as tables of cases: the lock date, the production-order lock, the administrator e-mail
// text and the customer reference of an invoice.
#include "DbTest.h"
#include "DocumentRows.h"

#include "core/Globals.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"

using namespace testsupport;

#include "QStringPrinters.h"

// Writes a few rows under sPTID and sLOID, calls a service and compares its answer with a table of
// cases. The lock date and production-order tests empty their tables before each case, because the
// cases reuse the same keys; the other two insert their rows once and then only read. Some rows
// belong to another company, order or document type and must not change the answer. The lock date
// also travels through shared variables: dCloseDate is set before the call and dLockDate is
// checked after it.
class FlowServices : public DbTest {
protected:
    // A failed ASSERT_TRUE leaves only this helper, so the calling test goes on with the failure
    // recorded.
    void run(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << cnn().errorText().toStdString() << "\n" << sql.toStdString();
    }
    void reset(const QString& table) { run(QStringLiteral("delete from %1").arg(table)); }
};

TEST_P(FlowServices, LockDateIsTheLaterOfTheSupervisorsDateAndTheCloseDate)
{
    // Without a row the lock acts as 1 January 2000, which beats a close on 31 December 1999 but
    // loses to one on 29 February 2024. With a row the later date wins: a lock of 10 March beats
    // the February close, one of 15 January does not.
    const struct {
        const char* name;
        QDate lock;   // null: no row for the company
        QDate close;
        QDate expected;
    } cases[] = {
        {"no row, never closed", {}, QDate(1999, 12, 31), QDate(2000, 1, 1)},
        {"no row, closed", {}, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"lock after the close", QDate(2024, 3, 10), QDate(2024, 2, 29), QDate(2024, 3, 10)},
        {"lock before the close", QDate(2024, 1, 15), QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"lock on the close date", QDate(2024, 2, 29), QDate(2024, 2, 29), QDate(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset(QStringLiteral("inv_Lock"));
        // another company's later lock never counts
        run(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values ('OTH', ?, '2030-01-01')"), {sLOID});
        if (c.lock.isValid())
            run(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)"), {sPTID, sLOID, c.lock});
        dCloseDate = c.close;
        // Cleared so that the second check below shows this call setting the variable; the last
        // two cases expect the same date, and a left-over value would pass.
        dLockDate = QDate();
        EXPECT_EQ(costing::GetLockDate(), c.expected);
        EXPECT_EQ(dLockDate, c.expected);
    }
}

TEST_P(FlowServices, ProductionOrderLocksWhenEveryMaterialIsUsed)
{
    // The order needs 10 of P1 and 5 of P2, each reached on its own. Usage counts by its size
    // whatever the sign: -6 and 4 of P1 make 10 and complete the line, where a signed sum of -2
    // would leave it open.
    const struct {
        const char* name;
        QVector<QPair<QString, double>> used;  // lines of stock documents naming the order
        bool complete;
    } cases[] = {
        {"nothing used", {}, false},
        {"every line in full", {{"P1", -10}, {"P2", -5}}, true},
        {"one line short", {{"P1", -10}, {"P2", -4}}, false},
        {"more than ordered", {{"P1", -12}, {"P2", -5}}, true},
        {"over several lines, positive ones as well", {{"P1", -6}, {"P1", 4}, {"P2", -5}}, true},
        {"another product only", {{"P3", -20}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"Inv_OrderProduk", "Inv_OrderProduk_Detail", "Inv_Adjust", "Inv_Adjust_Detail"})
            reset(QString::fromLatin1(t));
        run(QStringLiteral("insert into Inv_OrderProduk (PTID, LOID, NoOrder, Lock) values (?, ?, 'OP1', 0)"), {sPTID, sLOID});
        run(QStringLiteral("insert into Inv_OrderProduk_Detail (PTID, LOID, NoOrder, Seq_No, StockId, Qty)"
                           " values (?, ?, 'OP1', 1, 'P1', 10), (?, ?, 'OP1', 2, 'P2', 5)"),
            {sPTID, sLOID, sPTID, sLOID});
        // usage that names another order never counts
        DocHeader other;
        // These 100 units of P2 would cover the missing unit of the case that uses 4 of 5, if the
        // order number were not part of the test.
        other.number = QStringLiteral("X1");
        other.date = QDate(2024, 2, 1);
        other.noOrder = QStringLiteral("OP2");
        DocLine l;
        l.stockId = QStringLiteral("P2");
        l.wareHouseId = QStringLiteral("W1");
        l.qty = -100;
        addStockDocument(QStringLiteral("R"), other, {l});
        int n = 0;
        for (const auto& [stock, qty] : c.used) {
            DocHeader h;
            h.number = QStringLiteral("U%1").arg(++n);
            h.date = QDate(2024, 2, 2);
            h.noOrder = QStringLiteral("OP1");
            // n starts at 1 here, so U1 is unposted, U2 posted and U3 unposted.
            h.posted = n % 2 == 0;  // documents of every state count
            DocLine d;
            d.stockId = stock;
            d.wareHouseId = QStringLiteral("W1");
            d.qty = qty;
            addStockDocument(QStringLiteral("R"), h, {d});
        }
        EXPECT_EQ(costing::IsOrderProdukComplete(QStringLiteral("OP1")), c.complete);
        // The order starts with Lock 0, so a 1 can only come from this call, which writes it only
        // when the materials are complete.
        costing::LockOrderProduk(QStringLiteral("OP1"), true);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select Lock from Inv_OrderProduk where NoOrder = 'OP1'")).toInt(), c.complete ? 1 : 0);
        // Unlocking does not depend on the materials: in the complete cases the usage is still
        // there and Lock goes back to 0.
        costing::LockOrderProduk(QStringLiteral("OP1"), false);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select Lock from Inv_OrderProduk where NoOrder = 'OP1'")).toInt(), 0);
    }
}

TEST_P(FlowServices, AdminEmailTextOfAMenuCode)
{
    // Quotes, a backslash and a character of four UTF-8 bytes have to come back unchanged.
    const QString awkward = QStringLiteral("O'Brien \\ \"quoted\" ") + QString::fromUtf8("\xF0\x9F\x98\x80");
    run(QStringLiteral("insert into Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, Description) values"
                       " (?, ?, 'PO', 'Admin', 'Kirim ke purchasing'), (?, ?, 'SO', 'Admin', NULL), (?, ?, 'X''Y', 'A', ?),"
                       " ('OTH', ?, 'AR', 'Admin', 'other company')"),
        {sPTID, sLOID, sPTID, sLOID, sPTID, sLOID, awkward, sLOID});
    // A row whose Description is NULL gives an empty text, while a menu without a row for this
    // company gives a single space. AR has a row only under OTH and so counts as missing.
    const struct {
        QString menu;
        QString expected;
    } cases[] = {
        {QStringLiteral("PO"), QStringLiteral("Kirim ke purchasing")},
        {QStringLiteral("SO"), QStringLiteral("")},
        {QStringLiteral("AR"), QStringLiteral(" ")},
        {QStringLiteral("GR"), QStringLiteral(" ")},
        {QStringLiteral("X'Y"), awkward},
    };
    for (const auto& c : cases)
        EXPECT_EQ(costing::GetAdminEmail(c.menu), c.expected) << c.menu;
}

TEST_P(FlowServices, CustomerReferenceOfAnInvoiceInBothModes)
{
    run(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, CustRefNo) values"
                       " (?, ?, 'SO1', 'PO-CUST-1'), (?, ?, 'SO2', 'PO-CUST-2'), (?, ?, 'SO3', NULL)"),
        {sPTID, sLOID, sPTID, sLOID, sPTID, sLOID});
    run(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No) values"
                       " (?, ?, 'S', 'D1', 'SO2'), (?, ?, 'S', 'D3', 'SO3'), (?, ?, 'S', 'D9', 'SO9')"),
        {sPTID, sLOID, sPTID, sLOID, sPTID, sLOID});
    run(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, Order_No) values"
                       " (?, ?, 'S', 'I1', 'SO1'), (?, ?, 'S', 'I2', ''), (?, ?, 'S', 'I3', 'SO3'), (?, ?, 'R', 'I4', 'SO1'),"
                       " (?, ?, 'S', 'I5', 'SO9'), (?, ?, 'S', 'I6', '')"),
        {sPTID, sLOID, sPTID, sLOID, sPTID, sLOID, sPTID, sLOID, sPTID, sLOID, sPTID, sLOID});
    run(QStringLiteral("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values"
                       " (?, ?, 'I2', 'S', 'D1', 'S'), (?, ?, 'I6', 'S', 'D9', 'S'), (?, ?, 'I3', 'S', 'D3', 'S')"),
        {sPTID, sLOID, sPTID, sLOID, sPTID, sLOID});
    // Mode 1 reads the order on the invoice itself; mode 0 goes through its detail line to the
    // delivery and takes that delivery's order. I2 tells them apart: mode 0 follows D1 and SO2 to
    // PO-CUST-2, mode 1 finds no order and gives an empty text. I4 would give PO-CUST-1 if its
    // type R were not excluded.
    const struct {
        const char* invoice;
        const char* mode;
        QString expected;
    } cases[] = {
        {"I1", "1", QStringLiteral("PO-CUST-1")},  // the invoice's own order
        {"I2", "0", QStringLiteral("PO-CUST-2")},  // the order of the delivery it bills
        {"I2", "1", QStringLiteral("")},           // no order of its own
        {"I3", "1", QStringLiteral("")},           // an order without a reference
        {"I3", "0", QStringLiteral("")},
        {"I4", "1", QStringLiteral("")},           // a credit note is not asked
        {"I5", "1", QStringLiteral("")},           // an order that does not exist
        {"I6", "0", QStringLiteral("")},           // a delivery whose order does not exist
        {"I9", "1", QStringLiteral("")},           // no such invoice
    };
    for (const auto& c : cases)
        EXPECT_EQ(costing::GetCustRefNo(QString::fromLatin1(c.invoice), QString::fromLatin1(c.mode)), c.expected)
            << c.invoice << " mode " << c.mode;
}

ERP_DB_TEST_SUITE(FlowServices);
