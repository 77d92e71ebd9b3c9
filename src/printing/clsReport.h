#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>

// The print data of the documents: one query per printout, opened as a client-side record set whose columns
// (their order and aliases, and the position of the unnamed ones) are what the report templates read. A
// printing window keeps one instance while it is open: it sets Faktur or the R_ criteria, calls one Open
// member, hands DataSource(0) to the template and ends with CloseData.
//
// Every member selects the document of the login company and location (sPTID, sLOID) on oCnn, through the
// service object's OpenRst: a failing statement leaves its error in the service object's error state and the
// current record set unopened; a number that matches nothing gives an empty record set. The document number,
// criteria, company and location reach the statement as bound values. Aliases are quoted, so each column
// carries exactly the name written here on both backends (names that differ only in case stay apart).
//
// Lines are listed in line-number order (as numbers, not as texts), goods lines before charge lines.
class clsReport {
public:
    clsReport();
    ~clsReport();
    clsReport(const clsReport&) = delete;
    clsReport& operator=(const clsReport&) = delete;

    // The number of the document to print.
    QString Faktur() const { return m_faktur; }
    void setFaktur(const QString& vNewValue) { m_faktur = vNewValue; }

    // Criteria of the lists and some documents; each keeps the last value set until the instance ends.
    void setR_Amount1(const QString& vNewValue) { m_amount1 = vNewValue.toDouble(); }
    void setR_Amount2(const QString& vNewValue) { m_amount2 = vNewValue.toDouble(); }
    void setR_Layout(const QString& vNewValue) { m_layout = vNewValue; }
    void setR_Date1(const QDate& vNewValue) { m_date1 = vNewValue; }
    void setR_Date2(const QDate& vNewValue) { m_date2 = vNewValue; }
    void setR_Tipe(const QString& vNewValue) { m_tipe = vNewValue; }
    void setR_Vendor(const QString& vNewValue) { m_vendor = vNewValue; }
    void setR_Stock(const QString& vNewValue) { m_stock = vNewValue; }
    void setR_Currency(const QString& vNewValue) { m_currency = vNewValue; }
    void setR_Sales(const QString& vNewValue) { m_sales = vNewValue; }
    void setR_By(const QString& vNewValue) { m_by = vNewValue; }

    // 0: the current record set (the last one opened); any other index: a record set that is never opened.
    db::Recordset* DataSource(short Index);
    // Closes whichever of the two record sets is open; the others are left alone.
    void CloseData();

    // --- purchase and stock documents -------------------------------------------------------------------
    // Purchase order lines then charges, in the 30-column document layout. Prices and amounts are 0 unless
    // the operator holds the post right of the purchase-order module.
    void OpenOrderBeli();

private:
    void open(const QString& sql, const QVariantList& params);
    QVariantList docParams() const;  // Faktur, company, location

    std::unique_ptr<db::Recordset> m_rs;
    std::unique_ptr<db::Recordset> m_unopened;
    QString m_faktur;
    double m_amount1 = 0;
    double m_amount2 = 0;
    QString m_layout, m_tipe, m_vendor, m_stock, m_currency, m_sales, m_by;
    QDate m_date1, m_date2;
};
