#pragma once

#include "masters/discounts/DiscountData.h"

// Customer discounts (Inv_Customer_Disc): the scheme a customer of the login company and location gets for a
// category, brand and type of product, each code empty for "any". One row per customer and combination (the
// table's unique key); rows are addressed by seqno for edit and delete.
class clsCustDisc : public DiscountData {
public:
    clsCustDisc() : DiscountData(LayoutTime::AtOpen) {}

    QString CUST_ID() const { return m_custId; }
    void setCUST_ID(const QString& v) { m_custId = v; }
    QString Disc_ID() const { return m_discId; }
    void setDisc_ID(const QString& v) { m_discId = v; }
    // The category code.
    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    QString Merek_ID() const { return m_merek; }
    void setMerek_ID(const QString& v) { m_merek = v; }
    QString Tipe_ID() const { return m_tipe; }
    void setTipe_ID(const QString& v) { m_tipe = v; }
    int Seq_No() const { return m_seqNo; }
    void setSeq_No(int v) { m_seqNo = v; }

    void GetData() override;
    // Inserts a row for CUST_ID, or rewrites the scheme and the three codes of row Seq_No.
    void UpdateData(bool isNew);
    void DeleteData();
    // The customer's row of category `code` with the brand and type held in the properties.
    bool FindData(const QString& code);
    QString rowCode() const override { return m_id; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("seqno")}; }

private:
    Sql whereSeqNo() const;
    void readRow(const db::Recordset& rs);

    QString m_custId, m_discId, m_id, m_merek, m_tipe;
    int m_seqNo = 0;
};
