#pragma once

#include "masters/discounts/DiscountData.h"

// Customer product lists (Inv_Customer_Stock): products of one customer of the login company and location,
// each with a discount scheme. A row is identified by company, location, customer and product; only its
// scheme changes after it was added. Products are shared by every company, so the name comes from the
// product of that code wherever it was made.
class clsCustStock : public DiscountData {
public:
    clsCustStock() : DiscountData(LayoutTime::AtOpen) {}

    QString CUST_ID() const { return m_custId; }
    void setCUST_ID(const QString& v) { m_custId = v; }
    QString Disc_ID() const { return m_discId; }
    void setDisc_ID(const QString& v) { m_discId = v; }
    // The product code.
    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    // The product name, read from the products.
    QString Description() const { return m_desc; }
    void setDescription(const QString& v) { m_desc = v; }

    void GetData() override;
    // Inserts product ID for CUST_ID, or changes its scheme.
    void UpdateData(bool isNew);
    void DeleteData();
    // True when product `code` is on the customer's list (read into a record set of its own).
    bool FindData(const QString& code);
    QString rowCode() const override { return m_id; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("stockid")}; }

private:
    Sql select() const;
    Sql whereKey() const;
    void readRow(const db::Recordset& rs);

    QString m_custId, m_discId, m_id, m_desc;
};
