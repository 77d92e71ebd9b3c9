/*
 * Prepares the database for saving deliveries and reads back what a save has left. The add helpers
 * insert customers, products, orders and cost layers with direct SQL, bypassing the program's own
 * save code. The static builders line, charge and draft put a JualDraft together in memory without
 * touching the database, so a draft can name products or orders that a test still has to add.
 * After the save, count, number, orderClosed, saleLines and allSaleRows turn stored rows into
 * values that are easy to compare.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "sales/JualSave.h"

#include <QVariant>

#include "QStringPrinters.h"

// Deliveries on a fresh database of each backend: a customer, products, approved sales orders written as the
// order's own save would leave them, and cost layers to pick batches from.
class JualEntryTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The fixed day is the same as the date in draft(), which keeps the tests independent of
        // the clock. The close date below lies before the orders of 1 March, the layers of 2 March
        // and the drafts of 10 March.
        sys().setToday(QDate(2026, 3, 10));
        dCloseDate = QDate(2026, 2, 28);  // the program always holds a close date once logged in
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // ASSERT_TRUE leaves just this helper, not the calling test. A failed statement is
        // recorded with its SQL and the database's error text, and the test then runs on.
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // toInt gives 0 for a null or non-numeric value, so an expected 0 does not by itself prove
    // that a row was found. The same holds for number() and orderClosed().
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    double number(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    // The default of 30 days differs from the 14 that addOrder writes, so a test can tell whether
    // terms came from the customer or from the order.
    void addCustomer(const QString& id, int terms = 30, const QString& priceType = QStringLiteral("0"),
                     const QString& discId = QString())
    {
        exec(QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, Address, City, Terms, "
                            "PriceType, DiscId) values (?, ?, ?, ?, 'Jl. Satu', 'Kota', ?, ?, ?)"),
             {sPTID, sLOID, id, QStringLiteral("Pelanggan ") + id, terms, priceType, discId});
    }
    void addProduct(const QString& id, double hbeli = 0, double hjualA = 0)
    {
        // The product row gets no PTID or LOID, unlike the customer, order and layer rows of this
        // fixture.
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) "
                            "values (?, ?, 'PCS', ?, ?, 0, 0)"),
             {id, QStringLiteral("Produk ") + id, hbeli, hjualA});
    }
    // An approved open sales order of the customer; lines (product, qty, price, first percent).
    struct OrderLine {
        QString stock;
        // pct comes last with a default, so a line without discount is written as {"A", 1, 100}.
        double qty, price, pct = 0;
    };
    void addOrder(const QString& no, const QString& cust, const QList<OrderLine>& lines, int closed = 0,
                  const QString& currency = QStringLiteral("IDR"), bool net = false)
    {
        // Posted is fixed at 1, while Closed is taken from the caller, so an order can start in a
        // state that would otherwise need earlier deliveries. VAT is 10 percent and the header
        // discount is 0.
        exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, "
                            "Currency_Id, Rate, Terms, PctPPN, PctDisc, JlhDisc, Posted, Closed, IsPriceNet, "
                            "SendTo, PIC, Sales_Id, Sales_Id2) values (?, ?, ?, ?, ?, ?, 1, 14, 10, 0, 0, 1, ?, ?, "
                            "'Gudang Timur', 'Pak Budi', '', '')"),
             {sPTID, sLOID, no, QDate(2026, 3, 1), cust, currency, closed, net ? 1 : 0});
        // Amount is stored as qty * price and pct goes into PctDisc alone: 2 pieces at 100 with 10
        // percent give an Amount of 200.
        for (const OrderLine& l : lines)
            exec(QStringLiteral("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, "
                                "Harga, PctDisc, Amount, StockAlias, GudKet, Keterangan, PRNO) "
                                "values (?, ?, ?, ?, 'PCS', ?, ?, ?, ?, '', '', '', '')"),
                 {sPTID, sLOID, no, l.stock, l.qty, l.price, l.pct, l.qty * l.price});
    }
    void addOrderCharge(const QString& no, const QString& acc, const QString& desc, double qty, double price)
    {
        // Adds to an order by its number without creating it, so addOrder belongs before this
        // call. The amount is qty * price, for example 1 * 50.
        exec(QStringLiteral("insert into Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, "
                            "Unit, Qty, Harga, Amount, PRNO) values (?, ?, ?, ?, ?, 'LS', ?, ?, ?, '')"),
             {sPTID, sLOID, no, acc, desc, qty, price, qty * price});
    }
    int orderClosed(const QString& no)
    {
        // Looks the order up by number alone, without PTID and LOID, so a test should not use one
        // number twice.
        return scalar(QStringLiteral("select Closed from Inv_Order_Penjualan where Order_No=?"), {no}).toInt();
    }
    // A cost layer of a receipt: qty at unit cost in a warehouse.
    void addLayer(const QString& receipt, const QString& stock, const QString& batch, double qty, double cost,
                  const QString& wh = QStringLiteral("G1"), const QDate& exp = QDate())
    {
        // Nothing has gone out of the layer yet, as OutQty is 0, and Total is qty * cost. A
        // missing expiry date is bound as a null of date type, which leaves the column empty while
        // the parameter keeps its type.
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, "
                            "ExpDate, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal) "
                            "values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
             {sPTID, sLOID, receipt, stock, wh, QDate(2026, 3, 2), batch,
              exp.isValid() ? QVariant(exp) : QVariant(QMetaType(QMetaType::QDate)), qty, cost, qty * cost});
    }

    // A negative amount asks for qty * price, so line("A", 2, 100) gets 200, whereas an explicit 0
    // stays 0. The batch is derived from the product, B-A for A, which lets a query check it
    // against StockId; no cost layer is created for it.
    static sales::JualDraft::Line line(const QString& stock, double qty, double price, double amount = -1)
    {
        sales::JualDraft::Line l;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.warehouseId = QStringLiteral("G1");
        l.qty = qty;
        l.harga = price;
        l.amount = amount < 0 ? qty * price : amount;
        l.batchNo = QStringLiteral("B-") + stock;
        l.batchFaktur = QStringLiteral("RCV-1");
        return l;
    }
    static sales::JualDraft::Charge charge(const QString& acc, double amount)
    {
        sales::JualDraft::Charge c;
        c.accId = acc;
        c.description = QStringLiteral("Ongkos ") + acc;
        c.unit = QStringLiteral("LS");
        // With quantity 1 the price and the amount are the same figure.
        c.qty = 1;
        c.harga = amount;
        c.amount = amount;
        return c;
    }
    // Adds up lines and charges into jlhFaktur before any discount: three lines of 100 and a
    // charge of 50 give 350. The discount is kept apart in jlhDisc and not subtracted. The
    // customer is fixed to C1, which the test has to add.
    static sales::JualDraft draft(const QString& no, const QString& order, const QList<sales::JualDraft::Line>& lines,
                                  const QList<sales::JualDraft::Charge>& charges = {}, double jlhDisc = 0)
    {
        sales::JualDraft d;
        d.number = no;
        d.orderNo = order;
        d.custId = QStringLiteral("C1");
        d.currencyId = QStringLiteral("IDR");
        d.date = d.dueDate = QDate(2026, 3, 10);
        d.lines = lines;
        d.charges = charges;
        for (const auto& l : lines)
            d.jlhFaktur += l.amount;
        for (const auto& c : charges)
            d.jlhFaktur += c.amount;
        d.jlhDisc = jlhDisc;
        return d;
    }
    // Every row of every sale in the three tables and the part rows.
    QStringList allSaleRows()
    {
        // Meant for comparing the state before and after a save that must change nothing; the
        // order table is not included.
        return tableContents({QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail"),
                              QStringLiteral("Inv_Penjualan_Charges"), QStringLiteral("Inv_Penjualan_Detail_Part")});
    }
    // The sale's lines as "stock:qty:globaldisc" in Seq_No order.
    QStringList saleLines(const QString& no)
    {
        QStringList out;
        // Sorting by Seq_No gives the lines a fixed order to compare, for example "A:1:290".
        // QString::number keeps six significant digits by default, so larger or finer figures
        // would appear rounded or with an exponent.
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, Global_Disc from Inv_Penjualan_Detail "
                                             "where NoFaktur=? and Tipe='S' order by Seq_No"), {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("StockId")) + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Qty")))
                       + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Global_Disc")));
        return out;
    }
};
