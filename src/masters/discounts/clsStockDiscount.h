#pragma once

#include "masters/discounts/DiscountData.h"

// General discounts (Inv_Stock_Disc): a user and a reseller percentage per category, brand and type, one
// table for the whole database. A rule applies to a product whose three codes equal its own (an empty code
// only to products without one); rules are addressed by SeqNo for edit and delete.
class clsStockDiscount : public DiscountData {
public:
    clsStockDiscount() : DiscountData(LayoutTime::AtOpen) {}

    // The category code.
    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    QString Merek_ID() const { return m_merek; }
    void setMerek_ID(const QString& v) { m_merek = v; }
    QString Tipe_ID() const { return m_tipe; }
    void setTipe_ID(const QString& v) { m_tipe = v; }
    double Disc_User() const { return m_user; }
    void setDisc_User(double v) { m_user = v; }
    double Disc_Reseller() const { return m_reseller; }
    void setDisc_Reseller(double v) { m_reseller = v; }
    int Seq_No() const { return m_seqNo; }
    void setSeq_No(int v) { m_seqNo = v; }

    void GetData() override;
    // Inserts a rule, or rewrites rule Seq_No with its codes.
    void UpdateData(bool isNew);
    void DeleteData();
    // Loads rule `seqNo` (into a record set of its own); not found: empty codes and zeros.
    bool FindData(int seqNo);
    QString rowCode() const override { return m_id; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("seqno")}; }

private:
    Sql whereSeqNo() const;
    void readRow(const db::Recordset& rs);

    QString m_id, m_merek, m_tipe;
    double m_user = 0, m_reseller = 0;
    int m_seqNo = 0;
};
