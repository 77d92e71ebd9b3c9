#pragma once

#include "masters/discounts/DiscountData.h"

// The customer discounts of the login company and location that name a product's brand and type (equal
// codes, no wildcard; the category is not compared), each with its scheme's six percentages and the
// customer's name; ordered by customer code. Read only.
class clsStockDisc : public DiscountData {
public:
    clsStockDisc() : DiscountData(LayoutTime::AtOpen) {}

    QString Merek_ID() const { return m_merek; }
    void setMerek_ID(const QString& v) { m_merek = v; }
    QString Tipe_ID() const { return m_tipe; }
    void setTipe_ID(const QString& v) { m_tipe = v; }
    // The product's category: kept for the caller, not part of the selection.
    QString Kategori_Id() const { return m_kategori; }
    void setKategori_Id(const QString& v) { m_kategori = v; }

    void GetData() override {}

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("cust_id"), QStringLiteral("seqno")}; }

private:
    QString m_merek, m_tipe, m_kategori;
};
