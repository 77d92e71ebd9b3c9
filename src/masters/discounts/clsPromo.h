#pragma once

#include "masters/discounts/DiscountData.h"

#include <QDate>

// Special promotions (Inv_Stock_Promo): dated reseller and end-user prices and percentages of one product, in
// one currency. Every read lists the rows of all companies and locations; company and location only record
// who added a row. A promotion of a code that names no product is kept but never listed. Rows are
// addressed by SeqNo.
class clsPromo : public DiscountData {
public:
    clsPromo() : DiscountData(LayoutTime::AtOpen) {}

    // Every promotion, newest start date first.
    void OpenData() override;
    // The ten promotions of product ID with the latest start dates, newest first.
    void OpenDataLookUp();

    // True while the class serves the promotions of one product (the entry window then fixes the product).
    bool LookUp() const { return m_lookUp; }
    void setLookUp(bool v) { m_lookUp = v; }
    // The product code.
    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    QString Description() const { return m_desc; }
    void setDescription(const QString& v) { m_desc = v; }
    QString CurrencyId() const { return m_currency; }
    void setCurrencyId(const QString& v) { m_currency = v; }
    QDate Date1() const { return m_date1; }
    void setDate1(const QDate& v) { m_date1 = v; }
    QDate Date2() const { return m_date2; }
    void setDate2(const QDate& v) { m_date2 = v; }
    double PRICE() const { return m_price; }
    void setPRICE(double v) { m_price = v; }
    double PCTDISC() const { return m_pct; }
    void setPCTDISC(double v) { m_pct = v; }
    double UserPRICE() const { return m_userPrice; }
    void setUserPRICE(double v) { m_userPrice = v; }
    double UserPctDisc() const { return m_userPct; }
    void setUserPctDisc(double v) { m_userPct = v; }
    int SEQNO() const { return m_seqNo; }
    void setSEQNO(int v) { m_seqNo = v; }

    void GetData() override;
    // Inserts a promotion, or rewrites promotion SEQNO (its product included).
    void UpdateData(bool isNew);
    void DeleteData();
    // Promotions are not looked up by a key of their own: always false.
    bool FindData(const QString&) { return false; }
    QString rowCode() const override { return m_id; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("SeqNo")}; }

private:
    Sql whereSeqNo() const;

    bool m_lookUp = false;
    QString m_id, m_desc, m_currency;
    QDate m_date1, m_date2;
    double m_price = 0, m_pct = 0, m_userPrice = 0, m_userPct = 0;
    int m_seqNo = 0;
};
