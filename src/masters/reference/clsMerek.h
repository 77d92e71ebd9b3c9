#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product brands (Inv_Merek) with their country of origin, shared by every company and location.
class clsMerek : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Merek", "Merek_Id", "Merek_Desc",
                                  "Merek_Id, Merek_Desc,Country, Operator, last_mod_date ", "Merek_Id, Merek_Desc,Country "};

    clsMerek();

    QString Country() const { return m_country; }
    void setCountry(const QString& v) { m_country = v; }

protected:
    void InitListField() override;
    QList<Value> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override { m_country.clear(); }

private:
    QString m_country;
};
