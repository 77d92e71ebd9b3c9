#pragma once

#include "masters/discounts/DiscountData.h"

// Discount schemes (Inv_SetDisc): six cascaded percentages under one code per company and location. The
// customer discounts and the customer product lists name a scheme by its code; deleting a scheme leaves them
// as they are.
class clsSetupDisc : public DiscountData {
public:
    clsSetupDisc() : DiscountData(LayoutTime::AtOpen) {}

    QString ID() const { return m_id; }
    void setID(const QString& v) { m_id = v; }
    // Percentage 1 to 6.
    double Disc(int n) const { return m_disc[n - 1]; }
    void setDisc(int n, double v) { m_disc[n - 1] = v; }

    void GetData() override;
    // Inserts the scheme of ID, or rewrites its six percentages (the code never changes).
    void UpdateData(bool isNew);
    void DeleteData();
    // Loads the scheme of the login company and location (into a record set of its own, so a list open on
    // this object keeps its rows); not found: ID empty and six zeros.
    bool FindData(const QString& code);
    QString rowCode() const override { return m_id; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("Disc_Id")}; }

private:
    Sql whereKey() const;
    void readRow(const db::Recordset& rs);

    QString m_id;
    double m_disc[6] = {0, 0, 0, 0, 0, 0};
};
