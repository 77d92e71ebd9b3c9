#include "RequestFixture.h"

#include "BackendDatabase.h"
#include "platform/db/Recordset.h"

// The purchase-request report rows over a small set of requests (lines in this order of Seq_No):
//   R1 approved, 1 Mar: A 10 (4 on an approved order, 3 more on an unapproved one), B 5 (only unapproved)
//   R2 approved, cancelled by hand, 5 Mar: A 3 (1 on an approved order)
//   R3 not approved, 1 Mar: A 7
//   R4 approved, 1 Feb: B 2 (2 on an approved order that was then cancelled: still counts)
//   R5 approved, 10 Feb: A 8, nothing ordered
class RequestReport : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
        addRequest(QStringLiteral("R1"), {{"A", 10}, {"B", 5}});
        addRequest(QStringLiteral("R2"), {{"A", 3}}, 2);
        addRequest(QStringLiteral("R3"), {{"A", 7}}, 0, 0);
        addRequest(QStringLiteral("R4"), {{"B", 2}});
        addRequest(QStringLiteral("R5"), {{"A", 8}});
        exec("update Inv_Order_Request set Tgl_Order=? where Order_No='R2'", {QDate(2026, 3, 5)});
        exec("update Inv_Order_Request set Tgl_Order=? where Order_No='R4'", {QDate(2026, 2, 1)});
        exec("update Inv_Order_Request set Tgl_Order=? where Order_No='R5'", {QDate(2026, 2, 10)});
        approve(saveNew(draft({line("A", 4, 0, "R1")})));
        saveNew(draft({line("A", 3, 0, "R1"), line("B", 5, 0, "R1")}));
        approve(saveNew(draft({line("A", 1, 0, "R2")})));
        const QString cancelled = saveNew(draft({line("B", 2, 0, "R4")}));
        approve(cancelled);
        exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {cancelled});
    }
    // "request:stock:qty:recqty" per row, in the report's order.
    QStringList rows(const QString& os, const QString& product = QString())
    {
        clsOrderBeliReq r;
        r.R_OS = os;
        r.R_Date1 = QDate(2026, 3, 1);
        r.R_Date2 = QDate(2026, 3, 31);
        r.R_Product = product;
        r.OpenReportData();
        db::Recordset* rs = r.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        nErrNo = 0;
        QStringList out;
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(rs->text("Order_No"), rs->text("StockId"))
                       .arg(rs->number("Qty"))
                       .arg(rs->number("RecQty"));
        r.CloseData();
        return out;
    }
};
ERP_DB_TEST_SUITE(RequestReport);

TEST_P(RequestReport, SelectionsCountOnlyApprovedOrdersOfTheRequestsTheyCover)
{
    struct Case {
        const char* os;
        const char* product;
        QStringList expected;
    };
    const Case cases[] = {
        // Outstanding: any request date, cancelled requests and fully ordered lines left out.
        {"1", "", {"R1:A:10:4", "R1:B:5:0", "R5:A:8:0"}},
        // All of the range, whatever Closed.
        {"0", "", {"R1:A:10:4", "R1:B:5:0", "R2:A:3:1"}},
        // Cancelled requests of the range.
        {"2", "", {"R2:A:3:1"}},
        // Another value: outstanding, but the ordered quantity only of requests of the range (R4 looks open).
        {"", "", {"R1:A:10:4", "R1:B:5:0", "R4:B:2:0", "R5:A:8:0"}},
        {"X", "", {"R1:A:10:4", "R1:B:5:0", "R4:B:2:0", "R5:A:8:0"}},
        // One product.
        {"0", "B", {"R1:B:5:0"}},
        {"1", "A", {"R1:A:10:4", "R5:A:8:0"}},
        {"1", "A' or ''='", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.os, c.product), c.expected) << "R_OS '" << c.os << "' product '" << c.product << "'";
}

// An order line naming the request in other letters takes of it, as the keys compare the numbers.
TEST_P(RequestReport, AnOrderNamingTheRequestInOtherLettersCounts)
{
    approve(saveNew(draft({line("A", 3, 0, "r5")})));
    EXPECT_EQ(rows(QStringLiteral("1")), (QStringList{"R1:A:10:4", "R1:B:5:0", "R5:A:8:3"}));
}

TEST_P(RequestReport, TheRowsKeepTheirTwentySixPositionsWithNamesForEveryColumn)
{
    exec("delete from Inv_Stock where StockId='B'");  // a line whose product is gone keeps its row
    clsOrderBeliReq r;
    r.R_OS = QStringLiteral("1");
    r.OpenReportData();
    db::Recordset* rs = r.DataSource(0);
    ASSERT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
    const QStringList names{"Tgl_Order", "Order_No", "Col3",    "vendor_name", "Terms",     "StockId", "StockName",
                            "Col8",      "Qty",      "Amount",  "JlhDisc",     "PCTPPN",    "Freight", "Insurance",
                            "Vendor_Id", "RecQty",   "salesid", "salesname",   "Col19",     "Col20",   "Col21",
                            "Col22",     "Operator", "Keterangan", "KetGud",   "DueDate"};
    ASSERT_EQ(rs->fieldCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(rs->fieldName(i).toLower(), names[i].toLower()) << "column " << i + 1;
    rs->MoveFirst();
    rs->MoveNext();  // R1 B
    EXPECT_EQ(rs->text("StockId"), QStringLiteral("B"));
    EXPECT_TRUE(rs->isNull("StockName"));
    EXPECT_EQ(rs->text("Operator"), QStringLiteral("REQ"));
    EXPECT_DOUBLE_EQ(rs->number("Col19"), 1);
    EXPECT_DOUBLE_EQ(rs->number("Freight"), 0);
}
