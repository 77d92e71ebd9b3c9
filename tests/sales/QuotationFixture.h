/*
 * Writes quotations straight into their tables and reads them back, so a test can start from a
 * chosen state without going through the entry window. A test fills a Quote with its lines and
 * charges, addQuote stores the header and then the rows that carry its number, and quoteState or
 * quoteTables show what the tested action left behind. Every insert is keyed by the current sPTID
 * and sLOID, so these must be set before addQuote runs.
 */
#pragma once

#include "OrderJualFixture.h"
#include "TableContents.h"

#include "sales/QuotationDraft.h"
#include "sales/clsQuotation.h"

// Quotations on a fresh database of each backend, on the sales-order fixture (customers, products, orders).
class QuotationTest : public OrderJualTest {
protected:
    // Tests fill this by position, so the member order matters: {"A", 2, 10} is stock A, quantity
    // 2, Harga 10, with no freight or discount.
    struct QLine {
        QString stock;
        double qty = 1;
        double harga = 10;
        double ongkir = 0;
        double jlhDisc = 0;
    };
    struct Quote {
        QString no;
        QDate date = QDate(2026, 3, 10);
        QString customer = QStringLiteral("C1");
        QList<QLine> lines = {};
        QList<QPair<QString, double>> charges = {};  // account, amount
        int posted = 0;
        int closed = 0;
        double pctPPN = 0;
        double jlhDisc = 0;
        QString currency = QStringLiteral("IDR");
        QString custRef = QString();
        QString sales = QString();
    };

    // A quotation as the entry window stores it (lines and charges in the given order).
    void addQuote(const Quote& q)
    {
        exec(QStringLiteral("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, PctPPN, "
                            "PctDisc, JlhDisc, Posted, Closed, Operator, Keterangan, CustRefNo, Terms, Sales_Id) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'ADMIN', '', ?, 14, ?)"),
             {sPTID, sLOID, q.no, q.date, q.customer, q.currency, q.pctPPN, q.jlhDisc, q.posted, q.closed,
              q.custRef, q.sales});
        // Amount is derived here, with freight inside the quantity product and the discount taken
        // once per line: quantity 2, Harga 10, Ongkir 1 and JlhDisc 3 give 2 x 11 - 3 = 19.
        for (const QLine& l : q.lines)
            exec(QStringLiteral("insert into Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, "
                                "JlhDisc, Ongkir) values (?, ?, ?, ?, 'PCS', ?, ?, ?, ?, ?)"),
                 {sPTID, sLOID, q.no, l.stock, l.qty, l.harga, l.qty * (l.harga + l.ongkir) - l.jlhDisc, l.jlhDisc,
                  l.ongkir});
        // A charge is stored with quantity 1, so the same figure serves as Harga and Amount.
        for (const auto& c : q.charges)
            exec(QStringLiteral("insert into Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, "
                                "Harga, Amount) values (?, ?, ?, ?, ?, 'LOT', 1, ?, ?)"),
                 {sPTID, sLOID, q.no, c.first, QStringLiteral("Biaya ") + c.first, c.second, c.second});
    }
    void addSalesman(const QString& id = QStringLiteral("S1"), const QString& name = QStringLiteral("Sales Satu"))
    {
        exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values (?, ?, ?, ?, 1)"),
             {sPTID, sLOID, id, name});
    }
    // Gives "Posted:Closed", for example "1:2", or "missing" when the query fails or finds no row,
    // so a deleted quotation cannot pass for "0:0".
    QString quoteState(const QString& no)
    {
        auto rs = cnn().query(QStringLiteral("select Posted, Closed from Inv_Quotation where Order_No=?"), {no});
        if (!rs || rs->Eof())
            return QStringLiteral("missing");
        return QString::number(rs->number(QStringLiteral("Posted"))) + QLatin1Char(':')
               + QString::number(rs->number(QStringLiteral("Closed")));
    }
    QStringList quoteTables()
    {
        return testsupport::tableContents(cnn(), {QStringLiteral("Inv_Quotation"), QStringLiteral("Inv_Quotation_Detail"),
                                                  QStringLiteral("Inv_Quotation_Charges")});
    }
};
