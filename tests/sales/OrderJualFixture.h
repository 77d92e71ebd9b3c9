/*
 * Builds the rows that sales order tests start from and reads the results back as compact values
 * for comparison. Writes go through exec, which binds the parameters and fails the test with the
 * SQL and the database error text. The document helpers stamp rows with the global sPTID and sLOID
 * as they stand at the call, so a test that switches them must do so before adding rows. Rows are
 * tied together by order number, document number and type, which the test itself must keep
 * consistent between calls.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"
#include "sales/clsOrderJual.h"

#include <QVariant>

#include <functional>

#include "QStringPrinters.h"

// Sales orders on a fresh database of each backend: customers and products of the fixture company, and orders,
// quotations, sale documents and receivable rows written row by row as their documents store them.
class OrderJualTest : public testsupport::DbTest {
protected:
    // One product line of an order. A negative amount, not just -1, makes addOrder compute qty x
    // price, so an explicit negative amount cannot be stored, while an explicit 0 is kept.
    struct Line {
        QString stock;
        double qty = 0;
        double price = 0;
        QString prNo = QString();
        double amount = -1;  // -1: qty x price
    };
    // One charge of an order. Here the amount is the given figure and addOrder derives the unit
    // price from it, the reverse of Line.
    struct Charge {
        QString acc;
        double qty = 1;
        double amount = 0;
        QString prNo = QString();
        QString description = QString();
    };
    // Order header with its rows. The defaults describe an open, unposted IDR order for C1, so a
    // test names only the fields it cares about; C1 itself is not created by addOrder.
    struct Order {
        QString no;
        QDate date = QDate(2026, 3, 10);
        QString customer = QStringLiteral("C1");
        QList<Line> lines = {};
        QList<Charge> charges = {};
        int posted = 0;
        int closed = 0;
        double pctPPN = 0;
        double jlhDisc = 0;
        QString currency = QStringLiteral("IDR");
    };

    void SetUp() override
    {
        // The base setup runs first. Today is then pinned to the default date of Order, so that
        // date-dependent results do not vary with the day the tests run.
        DbTest::SetUp();
        sys().setToday(QDate(2026, 3, 10));
    }

    // ASSERT_TRUE returns from this function only: after a failed statement the calling helper
    // carries on with its next one, so the first reported failure is the one to read.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // A query without a usable value counts as 0, because an invalid or NULL QVariant converts to
    // 0.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    void addCustomer(const QString& id, const QString& name, const QString& group = QString())
    {
        // An existing partner row is reused, so the name and group of a repeated call are ignored;
        // the link below is still requested each time.
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, BP_Group) values (?, ?, ?)"), {id, name, group});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("C"))) << sErrMsg.toStdString();
    }
    // Unlike addCustomer there is no check for an existing row, so each id should be added once
    // per test.
    void addProduct(const QString& id, double price = 0, const QString& brand = QString())
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HJualA, Merek_Id, isaktif, isbuild) "
                            "values (?, ?, 'PCS', ?, ?, 0, 0)"),
             {id, QStringLiteral("Produk ") + id, price, brand});
    }

    // An order as the entry window stores it (lines and charges in the given order).
    void addOrder(const Order& o)
    {
        // The delivery date is the order date plus seven days, 17 March 2026 for the default
        // order. The approver is filled only for a posted order.
        exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, "
                            "Currency_Id, Rate, PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Keterangan, "
                            "CustRefNo, Terms) values (?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, 'ADMIN', '', '', 0)"),
             {sPTID, sLOID, o.no, o.date, o.date.addDays(7), o.customer, o.currency, o.pctPPN, o.jlhDisc, o.posted,
              o.closed, o.posted ? QStringLiteral("BOSS") : QString()});
        // The approval date comes from the database clock through getdate(), not from the pinned
        // date, so tests should check its presence rather than its value.
        if (o.posted)
            exec(QStringLiteral("update Inv_Order_Penjualan set Approve_Date=getdate() where Order_No=?"), {o.no});
        // Qty 3 at price 10 stores amount 30; with amount 25 given, 25 is stored and the price
        // stays 10.
        for (const Line& l : o.lines)
            exec(QStringLiteral("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, "
                                "JlhDisc, Amount, PRNO, Keterangan) values (?, ?, ?, ?, 'PCS', ?, ?, 0, ?, ?, '')"),
                 {sPTID, sLOID, o.no, l.stock, l.qty, l.price, l.amount >= 0 ? l.amount : l.qty * l.price, l.prNo});
        // Qty 4 with amount 100 stores a unit price of 25. A zero quantity stores price 0 instead
        // of dividing by zero, and an empty description becomes "Biaya " plus the account.
        for (const Charge& c : o.charges)
            exec(QStringLiteral("insert into Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, "
                                "Harga, Amount, PRNO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sPTID, sLOID, o.no, c.acc, c.description.isEmpty() ? QStringLiteral("Biaya ") + c.acc : c.description,
                  c.qty, c.qty ? c.amount / c.qty : 0, c.amount, c.prNo});
    }
    // A quotation with its lines (product, quantity) and charges (account, quantity).
    void addQuotation(const QString& no, const QString& customer, const QList<QPair<QString, double>>& lines,
                      const QList<QPair<QString, double>>& charges = {}, int posted = 1, int closed = 0)
    {
        exec(QStringLiteral("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Operator, Posted, Closed) "
                            "values (?, ?, ?, ?, ?, 'QUO', ?, ?)"),
             {sPTID, sLOID, no, QDate(2026, 3, 1), customer, posted, closed});
        // Each line is priced at 10, so quantity 3 stores amount 30; the 5 in PctDisc is stored as
        // well but not taken off the amount.
        for (const auto& l : lines)
            exec(QStringLiteral("insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, "
                                "PctDisc, StockAlias, Ongkir) values (?, ?, ?, ?, 'PCS', ?, 10, ?, 5, 'alias', 2)"),
                 {sPTID, sLOID, no, l.first, l.second, l.second * 10});
        // The charge price is fixed at 33.33, so quantity 3 stores 99.99, an amount with decimals.
        for (const auto& c : charges)
            exec(QStringLiteral("insert into Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, "
                                "Harga, Amount) values (?, ?, ?, ?, 'Kirim', 'LOT', ?, 33.33, ?)"),
                 {sPTID, sLOID, no, c.first, c.second, c.second * 33.33});
    }
    // Gives 0 for a quotation that does not exist as well as for an open one.
    int quotationClosed(const QString& no)
    {
        return scalar(QStringLiteral("select Closed from Inv_Quotation where Order_No=?"), {no}).toInt();
    }
    // A sale document naming the order with one line (and optionally one charge).
    void addSale(const QString& no, const QString& order, const QString& stock, double qty, int posted = 1,
                 const QString& tipe = QStringLiteral("S"), const QString& customer = QStringLiteral("C1"))
    {
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                            "Currency_Id, Posted) values (?, ?, ?, ?, ?, ?, ?, 'IDR', ?)"),
             {sPTID, sLOID, tipe, no, order, QDate(2026, 3, 11), customer, posted});
        // An empty stock id leaves a header without lines, for documents that carry only charges.
        if (!stock.isEmpty())
            exec(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty) "
                                "values (?, ?, ?, ?, ?, 'PCS', ?)"),
                 {sPTID, sLOID, no, tipe, stock, qty});
    }
    // The number and tipe must match those passed to addSale, since both are stored as the
    // charge's reference to its document.
    void addSaleCharge(const QString& no, const QString& acc, const QString& description, double qty,
                       const QString& tipe = QStringLiteral("S"))
    {
        exec(QStringLiteral("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {sPTID, sLOID, no, tipe, acc, description, qty});
    }
    void addReceivable(const QString& no, const QString& order)
    {
        exec(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, Order_No) values (?, ?, 'A', ?, ?)"),
             {sPTID, sLOID, no, order});
    }
    void addAllocation(const QString& order, const QString& stock, double qty)
    {
        exec(QStringLiteral("insert into Inv_Order_Penjualan_Allocation (PTID, LOID, Order_No, StockId, Qty, BatchFaktur, "
                            "BatchNo, Operator) values (?, ?, ?, ?, ?, 'BF-1', 'B1', 'ADMIN')"),
             {sPTID, sLOID, order, stock, qty});
    }
    // The order's approval state as "posted:approver:closed" (approver '' and a NULL date after withdrawal).
    QString orderState(const QString& no)
    {
        auto rs = cnn().query(QStringLiteral("select Posted, Approve_By, Approve_Date, Closed from Inv_Order_Penjualan "
                                             "where Order_No=?"),
                              {no});
        if (!rs || rs->Eof())
            return QStringLiteral("missing");
        return QString::number(rs->number(QStringLiteral("Posted"))) + QLatin1Char(':')
               + rs->text(QStringLiteral("Approve_By")) + QLatin1Char(':')
               + (rs->value(rs->fieldIndex(QStringLiteral("Approve_Date"))).isNull() ? QStringLiteral("-") : QStringLiteral("d"))
               + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Closed")));
    }
    // Every row of the order in its four tables.
    int orderRows(const QString& no)
    {
        int n = 0;
        // Table names cannot be bound as parameters, so they are put into the text while the order
        // number stays bound. An order with two lines, one charge and no allocation gives 4; 0
        // means nothing is left in these tables.
        for (const char* t : {"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", "Inv_Order_Penjualan_Charges",
                              "Inv_Order_Penjualan_Allocation"})
            n += count(QStringLiteral("select count(*) from %1 where Order_No=?").arg(QLatin1String(t)), {no});
        return n;
    }
    // A column of every row of a record set, as texts.
    static QStringList column(db::Recordset* rs, const QString& field)
    {
        QStringList out;
        // A null or closed record set gives a marker text, so it cannot be mistaken for an open
        // one without rows, which gives an empty list. The loop moves the caller's cursor and
        // leaves it at the end.
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(field);
        return out;
    }
    // A numeric column of every row of a record set.
    static QList<double> numbers(db::Recordset* rs, const QString& field)
    {
        QList<double> out;
        // The value -999999 plays the part of the "<closed>" marker for numeric columns.
        if (!rs || !rs->isOpen())
            return {-999999};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->number(field);
        return out;
    }
    // Login with only the rights given per module ("tambah koreksi hapus lihat cetak post" as 0/1 flags).
    void loginWithRights(const QList<QPair<QString, QString>>& modules)
    {
        // Rights from an earlier call are removed first, so the group holds exactly the modules of
        // the latest call.
        exec(QStringLiteral("delete from setotorisasi where OTORTIPE='LIMITED'"));
        for (const auto& m : modules) {
            // Flags are read by position: "100100" grants tambah and lihat only. A string that is
            // too short leaves the remaining rights at 0, as an empty piece converts to 0.
            const QString& f = m.second;
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 {m.first, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        sUserGroup = QStringLiteral("LIMITED");
    }
};
