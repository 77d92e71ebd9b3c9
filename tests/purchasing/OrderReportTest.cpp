/*
 * Checks which order lines and charges the purchase order report returns, and with what received
 * quantity and amount. SetUp stores three orders and three receipts, rows() runs the report
 * through clsOrderBeli and flattens each record to one string, and the tests compare the resulting
 * lists in order, so the report's sorting is tested as well. The choices are passed as text: "1"
 * reads what is outstanding, "0" the period and "2" the cancelled orders, while the data choice
 * takes lines with charges ("1"), lines alone ("2") or charges alone ("3").
 */
#include "PurchasingFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"

// The order report rows over a small set of orders:
//   O1 approved: A 10 (all received), B 5 (2 received), charge 6100 of 50 (not received)
//   O2 approved, cancelled by hand: A 3, nothing received
//   O3 not approved: A 1
class OrderReport : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
        // Only A gets a brand, so the brand case can tell its lines from those of B and from the
        // charge.
        exec("update Inv_Stock set Merek_Id='M1' where StockId='A'");
        auto d1 = draft({line("A", 10, 100), line("B", 5, 20)}, {charge("6100", 50)});
        d1.pctPPN = 11;
        // Seven days after the order's date of 10 March; the column test reads them back as
        // oTerms.
        d1.deadline = QDate(2026, 3, 17);
        o1 = saveNew(d1);
        o2 = saveNew(draft({line("A", 3, 100)}));
        o3 = saveNew(draft({line("A", 1, 100)}));
        approve(o1);
        approve(o2);
        // The cancelled state is written straight to the table, so these tests do not depend on
        // the list window's cancel key.
        exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {o2});
        addReceipt(QStringLiteral("PB1"), o1, QStringLiteral("A"), 10);
        addReceipt(QStringLiteral("PB2"), o1, QStringLiteral("B"), 2);
        addReceipt(QStringLiteral("PB3"), o1, QStringLiteral("B"), 2);  // not posted: does not count
        // Receipts count by posting, supplier and currency, so all three are set here. PB3 below
        // gets the last two only, which leaves posting as the one reason it is passed over.
        exec("update Inv_Pembelian set Posted=1, Vendor_Id='SUP1', Currency_Id='IDR' where NoFaktur in ('PB1','PB2')");
        exec("update Inv_Pembelian set Vendor_Id='SUP1', Currency_Id='IDR' where NoFaktur='PB3'");
    }
    // "order:stock:qty:recqty:amount" per row, in the report's order.
    QStringList rows(const QString& os, const QString& data, const QString& product = QString(), const QString& brand = QString(),
                     const QString& supplier = QString())
    {
        clsOrderBeli o;
        o.R_OS = os;
        o.R_Data_Print = data;
        o.R_Date1 = QDate(2026, 3, 1);
        o.R_Date2 = QDate(2026, 3, 31);
        o.R_Currency = QStringLiteral("IDR");
        o.R_Product = product;
        o.R_Merek = brand;
        o.R_Supplier = supplier;
        o.OpenReportData();
        db::Recordset* rs = o.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        // The error number is global; it is reset so that one report's outcome is not carried into
        // the next.
        nErrNo = 0;
        // A number that is neither o1 nor o2 is labelled O3, so an unapproved order slipping into
        // the report shows up in the list.
        QStringList out;
        // A recordset that did not open gives an empty list, but the expectation above has then
        // already failed, so it cannot pass for a report without rows.
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs->text("Order_No") == o1 ? "O1" : rs->text("Order_No") == o2 ? "O2" : "O3", rs->text("StockId"))
                       .arg(rs->number("Qty"))
                       .arg(rs->number("RecQty"))
                       .arg(rs->number("Amount"));
        return out;
    }
    QString o1, o2, o3;
};
ERP_DB_TEST_SUITE(OrderReport);

TEST_P(OrderReport, SelectionsOfOutstandingPeriodAndCancelledOrders)
{
    struct Case {
        const char* name;
        const char* os;
        const char* data;
        const char* product;
        const char* brand;
        QStringList expected;
    };
    // The amount is that of the whole line, not of the part still to come: B is 5 x 20 = 100
    // although 2 have arrived. A charge is reported with quantity 1.
    const Case cases[] = {
        {"outstanding lines", "1", "2", "", "", {"O1:B:5:2:100"}},
        {"outstanding lines and charges", "1", "1", "", "", {"O1:B:5:2:100", "O1:6100:1:0:50"}},
        {"outstanding charges", "1", "3", "", "", {"O1:6100:1:0:50"}},
        {"period lines of every state but unapproved", "0", "2", "", "", {"O1:A:10:10:1000", "O1:B:5:2:100", "O2:A:3:0:300"}},
        {"cancelled orders", "2", "2", "", "", {"O2:A:3:0:300"}},
        {"a product leaves the charges out", "0", "1", "A", "", {"O1:A:10:10:1000", "O2:A:3:0:300"}},
        {"a brand", "0", "2", "", "M1", {"O1:A:10:10:1000", "O2:A:3:0:300"}},
        {"an unknown data choice selects nothing", "0", "9", "", "", {}},
    };
    for (const Case& c : cases) {
        // rows() expects an open recordset, so the choice that must not open one is run by hand,
        // and the global error state is cleared before the next case.
        if (QLatin1String(c.data) == QLatin1String("9")) {
            clsOrderBeli o;
            o.R_OS = QString::fromLatin1(c.os);
            o.R_Data_Print = QString::fromLatin1(c.data);
            o.OpenReportData();
            EXPECT_FALSE(o.DataSource(0)->isOpen()) << c.name;
            nErrNo = 0;
            sErrMsg.clear();
            continue;
        }
        EXPECT_EQ(rows(QString::fromLatin1(c.os), QString::fromLatin1(c.data), QString::fromLatin1(c.product),
                       QString::fromLatin1(c.brand)),
                  c.expected)
            << c.name;
    }
}

// What the outstanding selection counts as received: the posted receipts of the order in the report's currency
// (and of the supplier asked), lines by product, charges by account and description; an order marked complete
// still shows what was not received in full. The steps build on one another.
TEST_P(OrderReport, OutstandingRowsCountTheReceiptsThatBringTheOrder)
{
    struct Step {
        const char* name;
        QStringList sql;  // run before the step's report
        const char* supplier;
        QStringList expected;
    };
    // Two kinds of placeholder: %1 takes the description through arg(), while the question marks
    // are bound when the step runs.
    const QString charge = QStringLiteral("insert into Inv_Pembelian_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Description, Qty, Amount) "
                                          "values (?, ?, 'B', 'PB1', '6100', '%1', 1, 50)");
    // These 3 and the 2 of PB2 make up the 5 ordered, so B's row goes as soon as PB4 counts. That
    // may happen in the last step only.
    addReceipt(QStringLiteral("PB4"), o1, QStringLiteral("B"), 3);
    const Step steps[] = {
        {"an order marked complete", {QStringLiteral("update Inv_Order_Pembelian set Closed=1 where Order_No='%1'").arg(o1)}, "",
         {"O1:B:5:2:100", "O1:6100:1:0:50"}},
        {"a receipt in another currency", {QStringLiteral("update Inv_Pembelian set Posted=1, Vendor_Id='SUP1', Currency_Id='USD' where NoFaktur='PB4'")},
         "", {"O1:B:5:2:100", "O1:6100:1:0:50"}},
        {"a receipt charge of another description", {charge.arg(QStringLiteral("Biaya lain"))}, "", {"O1:B:5:2:100", "O1:6100:1:0:50"}},
        {"a receipt charge of the account and description", {charge.arg(QStringLiteral("Biaya 6100"))}, "", {"O1:B:5:2:100"}},
        {"the order's supplier asked", {}, "SUP1", {"O1:B:5:2:100"}},
        {"another supplier asked", {}, "SUP2", {}},
        {"a receipt of another supplier, the order's asked", {QStringLiteral("update Inv_Pembelian set Vendor_Id='SUP2' where NoFaktur='PB2'")},
         "SUP1", {"O1:B:5:0:100"}},
        {"the same receipt, no supplier asked", {}, "", {"O1:B:5:2:100"}},
        // The order and the receipt are found by their numbers whatever the letters' case, as the keys compare them.
        {"a receipt and its lines naming the order and the receipt in other letters",
         {QStringLiteral("update Inv_Pembelian set Currency_Id='IDR', Order_No=lower(Order_No), NoFaktur='pb4' where NoFaktur='PB4'")}, "",
         {}},
    };
    for (const Step& st : steps) {
        // Only the charge inserts hold question marks; the other statements run without bindings.
        for (const QString& sql : st.sql)
            exec(sql, sql.contains(QLatin1Char('?')) ? QVariantList{sPTID, sLOID} : QVariantList{});
        EXPECT_EQ(rows(QStringLiteral("1"), QStringLiteral("1"), QString(), QString(), QString::fromLatin1(st.supplier)), st.expected)
            << st.name;
    }
}

TEST_P(OrderReport, ColumnsStandInTheirPlacesAndMoneyIsZeroWithoutThePriceRight)
{
    // No period is set, since the outstanding choice is read without one.
    clsOrderBeli o;
    o.R_OS = QStringLiteral("1");
    o.R_Data_Print = QStringLiteral("2");
    o.R_Currency = QStringLiteral("IDR");
    o.OpenReportData();
    db::Recordset* rs = o.DataSource(0);
    ASSERT_EQ(rs->fieldCount(), 17);
    // A nullptr marks a column whose name is not compared, though its place still counts.
    const char* names[] = {"Tgl_Order", "Order_No", nullptr, "vendor_name", "oTerms", "StockId", "StockName", nullptr, "Qty",
                           "Amount", nullptr, nullptr, "Freight", "Insurance", "Vendor_Id", "RecQty", "Seq"};
    for (int i = 0; i < 17; ++i)
        if (names[i]) {
            EXPECT_EQ(rs->fieldName(i).toLower(), QString::fromLatin1(names[i]).toLower()) << i;
        }
    rs->MoveFirst();
    EXPECT_DOUBLE_EQ(rs->number("oTerms"), 7);
    // Read by position, as the name of column 11 is not compared: it is the VAT percent given to
    // O1.
    EXPECT_DOUBLE_EQ(rs->value(11).toDouble(), 11);
    // Seq begins with 1 for a line. In the list at the end the charge of O1 follows the line of
    // O2, so lines come before charges across orders.
    EXPECT_EQ(rs->text("Seq").left(1), QStringLiteral("1"));

    // The group gets every right but post. Without it the amounts read 0, while rows and
    // quantities stay as they are.
    exec("delete from setotorisasi where OTORTIPE='LIMITED'");
    exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
         "values ('LIMITED', 'INV_ORDER_BELI', 1, 1, 1, 1, 1, 0)");
    sUserGroup = QStringLiteral("LIMITED");
    EXPECT_EQ(rows("0", "1"), (QStringList{"O1:A:10:10:0", "O1:B:5:2:0", "O2:A:3:0:0", "O1:6100:1:0:0"}));
}
