#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product categories (Inv_Kategori), shared by every company and location. Sales is 1 when the category is
// offered to sales documents.
class clsKategori : public CodeMasterData {
public:
    clsKategori();

    int Sales() const { return m_sales; }
    void setSales(int v) { m_sales = v; }

protected:
    void InitListField() override;
    QList<QPair<QString, QString>> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override { m_sales = 0; }

private:
    int m_sales = 0;
};
