#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product brands (Inv_Merek) with their country of origin, shared by every company and location.
class clsMerek : public CodeMasterData {
public:
    clsMerek();

    QString Country() const { return m_country; }
    void setCountry(const QString& v) { m_country = v; }

protected:
    void InitListField() override;
    QList<QPair<QString, QString>> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override { m_country.clear(); }

private:
    QString m_country;
};
