/*
 * Sets up the data for the sales order tests and reads back what a save has stored. SetUp fixes
 * the working date, then a test adds customers, products and quotations with plain SQL. It builds
 * an OrderJualDraft from line(), charge() and draft(), and sends it through the draft's own save
 * with saveNew(). The readers lines(), charges(), quotationClosed() and allOrderRows() query the
 * tables directly, so an expectation rests on stored rows and not on the draft in memory. Customer
 * and products have to be added before the orders and quotations that name them.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"
#include "sales/OrderJualDraft.h"

#include <QVariant>

#include "QStringPrinters.h"

// Sales orders entered on a fresh database of each backend: customers and products of the fixture company,
// quotations written as their own save would write them, orders saved through the entry's save.
class OrderJualEntryTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        // The base opens the database first. The fixed day then makes order numbers predictable:
        // 10 March 2026 gives the 260310 in OJ-260310001, which the tests expect literally.
        DbTest::SetUp();
        sys().setToday(QDate(2026, 3, 10));
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // A failed ASSERT_TRUE returns from this helper only. The test is marked failed with the
        // SQL and the database's error text, but the caller goes on with its next statement.
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    void addCustomer(const QString& id, const QString& name, double limit = 0)
    {
        // An existing row is left untouched, so a test may insert a fuller customer first and call
        // this afterwards for the link alone. In that case the name and limit passed here have no
        // effect.
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, \"Limit\") values (?, ?, ?)"), {id, name, limit});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("C"))) << sErrMsg.toStdString();
    }
    void addProduct(const QString& id, double priceA = 0, const QString& group = QString())
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HJualA, Kategori_Id, isaktif, isbuild) "
                            "values (?, ?, 'PCS', ?, ?, 0, 0)"),
             {id, QStringLiteral("Produk ") + id, priceA, group});
    }
    // A quotation of CUST1 with lines (product, quantity, amount) and charges (account, quantity, amount).
    void addQuotation(const QString& no, const QList<std::tuple<QString, double, double>>& lines,
                      const QList<std::tuple<QString, double, double>>& charges = {}, int posted = 1, int closed = 0,
                      const QString& customer = QStringLiteral("CUST1"))
    {
        exec(QStringLiteral("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Operator, Posted, Closed) "
                            "values (?, ?, ?, ?, ?, 'QUO', ?, ?)"),
             {sPTID, sLOID, no, QDate(2026, 3, 1), customer, posted, closed});
        // The unit price is derived from the amount: 3 pieces for 100 are stored at 33.333...,
        // which leaves rounding to the code under test. A quantity of 0 stores price 0 instead of
        // dividing by it.
        for (const auto& [stock, qty, amount] : lines)
            exec(QStringLiteral("insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) "
                                "values (?, ?, ?, ?, 'PCS', ?, ?, ?)"),
                 {sPTID, sLOID, no, stock, qty, qty == 0 ? 0 : amount / qty, amount});
        for (const auto& [acc, qty, amount] : charges)
            exec(QStringLiteral("insert into Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, Amount) "
                                "values (?, ?, ?, ?, ?, 'KALI', ?, ?, ?)"),
                 {sPTID, sLOID, no, acc, QStringLiteral("Biaya ") + acc, qty, qty == 0 ? 0 : amount / qty, amount});
    }
    int quotationClosed(const QString& no)
    {
        return scalar(QStringLiteral("select Closed from Inv_Quotation where Order_No=?"), {no}).toInt();
    }

    static OrderJualDraft::Line line(const QString& stock, double qty, double price = 0, const QString& prNo = QString())
    {
        OrderJualDraft::Line l;
        l.stockId = stock;
        // The unit is given in lower case so that a stored PCS proves the conversion. The amount
        // is plain quantity times price, so a test that sets discount percents has to set the
        // amount as well.
        l.unit = QStringLiteral("pcs");
        l.qty = qty;
        l.harga = price;
        l.amount = qty * price;
        l.prNo = prNo;
        return l;
    }
    static OrderJualDraft::Charge charge(const QString& acc, double qty, double price, const QString& prNo = QString())
    {
        OrderJualDraft::Charge c;
        c.accId = acc;
        c.description = QStringLiteral("Biaya ") + acc;
        c.unit = QStringLiteral("kali");
        c.qty = qty;
        c.harga = price;
        c.amount = qty * price;
        c.prNo = prNo;
        return c;
    }
    static OrderJualDraft draft(const QList<OrderJualDraft::Line>& lines, const QList<OrderJualDraft::Charge>& charges = {})
    {
        OrderJualDraft d;
        d.date = d.dueDate = QDate(2026, 3, 10);
        d.customerId = QStringLiteral("CUST1");
        d.currencyId = QStringLiteral("IDR");
        d.viaStatus = QStringLiteral("ANTAR");
        d.lines = lines;
        d.charges = charges;
        return d;
    }
    // A new order saved as the entry window saves it; its number.
    QString saveNew(OrderJualDraft d)
    {
        // The draft is a copy, so the number assigned by the save reaches the caller only through
        // the return value. An edit has to put it into its own draft before calling save(false).
        EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return d.number;
    }
    QStringList allOrderRows()
    {
        return tableContents({QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Inv_Order_Penjualan_Detail"),
                              QStringLiteral("Inv_Order_Penjualan_Charges")});
    }
    // The order's lines as "stock:unit:qty:prno" in Seq_No order.
    QStringList lines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Unit, Qty, PRNO from Inv_Order_Penjualan_Detail where Order_No=? "
                                             "order by Seq_No"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->text(QStringLiteral("StockId")), rs->text(QStringLiteral("Unit")),
                               QString::number(rs->number(QStringLiteral("Qty"))), rs->text(QStringLiteral("PRNO"))}
                       .join(QLatin1Char(':'));
        return out;
    }
    QStringList charges(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select AccId, Unit, Qty, Amount, PRNO from Inv_Order_Penjualan_Charges where Order_No=? "
                                             "order by SeqNo"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->text(QStringLiteral("AccId")), rs->text(QStringLiteral("Unit")),
                               QString::number(rs->number(QStringLiteral("Qty"))),
                               QString::number(rs->number(QStringLiteral("Amount"))), rs->text(QStringLiteral("PRNO"))}
                       .join(QLatin1Char(':'));
        return out;
    }
};
