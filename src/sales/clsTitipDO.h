#pragma once

#include "documents/pattern/DocumentData.h"

#include <QDate>

// Held goods: Inv_Titip_DO, one row per sale line whose goods the customer bought but left in the company's
// keeping. The rows come from outside this program (nothing here inserts or deletes one); release notes move
// QtyDeliver, which a NULL reads as 0 everywhere. What is left on a line is Qty less QtyDeliver. Products are
// shared by every company, so a line meets its product on StockId alone.
//
// Record set (any DataSource index): OpenData lists every held line of customer CUST_ID's sales (released or
// not, by sale number) with an empty "Qty_Retur" for the picker; OpenReportData the report rows: lines of sales
// dated R_Date1..R_Date2 (R_Print "1") or lines still holding goods (any other R_Print), of customers
// R_Customer..R_Customer2 (an empty bound leaves its side open), ordered by customer (R_Print_By "1") or by product, then sale.
class clsTitipDO : public DocumentData {
public:
    clsTitipDO();

    QString CUST_ID;
    // Report filters
    QString R_Tipe, R_Customer, R_Customer2, R_Product, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;

    // The sale of the current row.
    QString NoFaktur;
    QDate Tanggal;

    void OpenReportData();
    void GetData() override;
    QString rowCode() const override { return NoFaktur; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("Seq_No")}; }
    int slotOf(int) const override { return 0; }
};
