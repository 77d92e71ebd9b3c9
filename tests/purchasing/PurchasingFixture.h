/*
 * Gives purchasing tests their starting rows and reads the results back. Orders are built from
 * line, charge and draft and go through clsOrderBeli::SaveOrder, while approvals, requests,
 * receipts and payables are written with plain SQL and so run none of the documents' own checks.
 * The SQL rows for those documents are keyed by the globals sPTID and sLOID, and dates sit around
 * the fixed day, 10 March 2026. draft names supplier SUP1 but does not create it, so a derived
 * fixture adds it.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsOrderBeli.h"

#include <QVariant>

#include "QStringPrinters.h"

// Purchase orders on a fresh database of each backend: suppliers and products of the fixture company, orders
// saved through the order's own save, requests, receipts and payable rows written as their documents would.
class PurchasingTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        purchasing::registerPurchasingServices();
        // Tests compare against this day; for example, a FindData that finds nothing is expected
        // to leave Tanggal at 10 March 2026.
        sys().setToday(QDate(2026, 3, 10));
    }

    // ASSERT_TRUE returns from exec only: a failing statement marks the test as failed, but the
    // caller carries on with its next line.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // toInt gives 0 for an invalid or non-numeric value, so an expected 0 looks the same as no
    // value.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    void addSupplier(const QString& id, const QString& name)
    {
        // The partner row is inserted only when the id is absent, while the supplier link is
        // requested on each call, so an existing partner can be made a supplier too.
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name) values (?, ?)"), {id, name});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("S"))) << sErrMsg.toStdString();
    }
    // Inserts without looking first, so call it once per id. The name is built as "Produk A" for
    // id A, and tests compare that text.
    void addProduct(const QString& id, double price = 0)
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HBeli, isaktif, isbuild) values (?, ?, 'PCS', ?, 0, 0)"),
             {id, QStringLiteral("Produk ") + id, price});
    }

    // A prNo makes the quantity count as ordered from that request; the default empty one leaves
    // the line unlinked.
    static clsOrderBeli::Line line(const QString& stock, double qty, double price = 0, const QString& prNo = QString())
    {
        clsOrderBeli::Line l;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.qty = qty;
        l.harga = price;
        l.prNo = prNo;
        return l;
    }
    // With a quantity of 1, harga and amount hold the same figure.
    static clsOrderBeli::Charge charge(const QString& acc, double amount)
    {
        clsOrderBeli::Charge c;
        c.accId = acc;
        c.description = QStringLiteral("Biaya ") + acc;
        c.qty = 1;
        c.harga = amount;
        c.amount = amount;
        return c;
    }
    clsOrderBeli::Draft draft(const QList<clsOrderBeli::Line>& lines, const QList<clsOrderBeli::Charge>& charges = {})
    {
        clsOrderBeli::Draft d;
        d.date = d.deadline = QDate(2026, 3, 10);
        d.vendorId = QStringLiteral("SUP1");
        d.currencyId = QStringLiteral("IDR");
        d.terms = QStringLiteral("0");
        d.lines = lines;
        d.charges = charges;
        return d;
    }
    // A new order saved as the entry window saves it; its number.
    QString saveNew(clsOrderBeli::Draft d)
    {
        // The save puts the number it assigns into d, which is a copy, so the caller's draft stays
        // without one. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_EQ(clsOrderBeli::SaveOrder(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return d.number;
    }
    void approve(const QString& no, const QString& by = QStringLiteral("BOSS"))
    {
        // Bypasses clsOrderBeli::Post, so a test that needs the request's Closed recomputed has to
        // post the order instead.
        exec(QStringLiteral("update Inv_Order_Pembelian set Posted=1, Approve_By=?, Approve_Date=getdate() "
                            "where PTID=? and LOID=? and Order_No=?"),
             {by, sPTID, sLOID, no});
    }
    // An approved purchase request with one line per (product, quantity).
    void addRequest(const QString& no, const QList<QPair<QString, double>>& lines, int closed = 0, int posted = 1)
    {
        // Posted is set without Approve_By, so by default the request is approved but names no
        // approver. Tests that need another date than 1 March update it afterwards.
        exec(QStringLiteral("insert into Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Operator, Closed, Posted) "
                            "values (?, ?, ?, ?, 'REQ', ?, ?)"),
             {sPTID, sLOID, no, QDate(2026, 3, 1), closed, posted});
        for (const auto& l : lines)
            exec(QStringLiteral("insert into Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty) "
                                "values (?, ?, ?, ?, 'PCS', ?)"),
                 {sPTID, sLOID, no, l.first, l.second});
    }
    int requestClosed(const QString& no)
    {
        return scalar(QStringLiteral("select Closed from Inv_Order_Request where Order_No=?"), {no}).toInt();
    }
    void addReceipt(const QString& no, const QString& order, const QString& stock, double qty)
    {
        // The order is named on the head and the product on the detail, so one call makes a
        // receipt with a single line. Tipe and NoFaktur must be the same in both rows to join
        // them.
        exec(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur) values (?, ?, 'B', ?, ?, ?)"),
             {sPTID, sLOID, no, order, QDate(2026, 3, 11)});
        exec(QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, ?, 'B', ?, ?, ?)"),
             {sPTID, sLOID, no, stock, qty});
    }
    void addPayable(const QString& no, const QString& order, double dpp, double ppn)
    {
        // jlhfaktur receives dpp alone; ppn goes into its own column and is not added to it.
        exec(QStringLiteral("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, jlhfaktur, PPN) values (?, ?, 'A', ?, ?, ?, ?)"),
             {sPTID, sLOID, no, order, dpp, ppn});
    }
    // Every row of the order in its three tables.
    int orderRows(const QString& no)
    {
        // The sum is 0 only when no table holds the order; one with two lines and one charge gives
        // 1 + 2 + 1 = 4.
        int n = 0;
        for (const char* t : {"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges"})
            n += count(QStringLiteral("select count(*) from %1 where Order_No=?").arg(QLatin1String(t)), {no});
        return n;
    }
    QStringList allOrderRows()
    {
        // Takes in the rows of other orders as well, so a comparison before and after also shows a
        // change made to the wrong order.
        return tableContents({QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Inv_Order_Pembelian_Detail"),
                              QStringLiteral("Inv_Order_Pembelian_Charges")});
    }
    // The order's lines as "stock:qty:prno" in Seq_No order.
    QStringList lines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, PRNO from Inv_Order_Pembelian_Detail where Order_No=? order by Seq_No"), {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("StockId")) + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Qty")))
                       + QLatin1Char(':') + rs->text(QStringLiteral("PRNO"));
        return out;
    }
};
