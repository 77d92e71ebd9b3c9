#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product categories (Inv_Kategori), shared by every company and location. Sales is 1 when the category is
// offered to sales documents.
class clsKategori : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Kategori", "Kategori_Id", "Kategori_Desc",
                                  "Kategori_Id, Kategori_Desc, Operator, last_mod_date , issales",
                                  "Kategori_Id, Kategori_Desc , IsSales"};

    clsKategori();

    int Sales() const { return m_sales; }
    void setSales(int v) { m_sales = v; }

protected:
    void InitListField() override;
    QList<Value> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override { m_sales = 0; }

private:
    int m_sales = 0;
};
