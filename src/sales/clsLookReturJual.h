#pragma once

#include "documents/pattern/DocumentData.h"

// The sale lines a sales return may take, for the sale-line picker: lines of the customer's sales (posted or
// printed, not cancelled, kind 'S' of ordinary goods sales) in one currency and for one salesman, whose due
// date lies at most 90 days before the server's clock (a sale without a due date is not listed), with the
// quantity sold, the quantity returned so far (QtyReturn), the unit price (the line's amount over its quantity,
// rounded to cents), an empty "Qty Retur" for the operator and the line's Seq_No; newest sale first. Lines of
// quantity 0 and lines whose product is not in the product master are left out.
class clsLookReturJual : public DocumentData {
public:
    clsLookReturJual();

    QString CUST_ID, CurrencyId, SalesId;
    // The sale of the current line.
    QString NoFaktur;
    QDate Tanggal;
    void GetData() override;

    QString rowCode() const override { return QString(); }
    ui::ColumnLayout ListField() const override;

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("Seq_No")}; }
};
