#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

#include <memory>

// The rows of the cash and cheque receipts report: the receivable validations of a period and customer range
// that settle at least one receivable document (of one salesman, when one is given), with the cash and the
// cheques the finance side booked against them. Five record sets of the login company and location:
//
//   - main lines (OpenValKasGiro): one row per validation line on a receivable document, PayDate, PayNo,
//     cust_id, cust_name (name, or name, line break, address, a blank and city), sales_id, tglfaktur,
//     InvoiceNo, Amount, Nobukti (empty), salesname; ordered by PayDate, PayNo; the salesman narrows these
//     lines;
//   - "NoBukti" (OpenValBukti): Voucher, NOTA, the cash note of each validation, by Voucher;
//   - "Giro" (OpenValGiro): Voucher, Tglgiro, Nogiro ("number, bank"), Jumlah of the cheques and the crossed
//     cheques, by Voucher; GiroTotal sums the cheques that are not crossed;
//   - "TotalKas" and "KasTunai" (OpenValKasTunai): the cash per cash account (kasid, total) and the cash lines
//     (Voucher, Tgl, Jumlah, kasid) by Voucher and date.
//
// The cash, cheque and note sets hold everything booked for a validation of the period that has at least one
// line of the salesman, lines of other salesmen included. An empty customer code leaves that side of the range
// open; every value reaches the statements bound. A failing statement leaves its error in the service object's
// error state and its record set unopened.
class KasGiroData {
public:
    QDate R_Date1, R_Date2;
    QString R_Customer, R_Customer2, R_Sales, R_Print_Address;

    double GiroTotal = 0;

    void OpenValBukti();
    void OpenValGiro();
    void OpenValKasTunai();
    void OpenValKasGiro();

    db::Recordset* Main() const { return m_main.get(); }
    db::Recordset* Notes() const { return m_notes.get(); }
    db::Recordset* Cheques() const { return m_cheques.get(); }
    db::Recordset* CashLines() const { return m_cash.get(); }
    db::Recordset* CashTotals() const { return m_totals.get(); }
    void CloseData();

private:
    struct Sql {
        QString text;
        QVariantList params;
    };
    // The validations of the period, customer range and salesman as a derived table (PTID, LOID, PayNo).
    Sql periodValidations() const;
    // " FROM <view> A" with the validation header and the period validations joined on A.Voucher, and the
    // conditions on the company, location, period and customer range.
    Sql voucherJoins(const QString& view) const;
    void customerRange(Sql& sql, const QString& column) const;
    // The customer range and the salesman of the document (alias D).
    void narrow(Sql& sql, const QString& customerColumn) const;
    std::unique_ptr<db::Recordset> open(const Sql& sql) const;

    std::unique_ptr<db::Recordset> m_main, m_notes, m_cheques, m_cash, m_totals;
};
