#pragma once

#include "masters/pattern/CodeMasterData.h"

// Warehouses (Inv_Gudang) of the login company and location. ShortCode is printed on delivery notes; Produksi
// marks a production warehouse. The layout exists from creation, so ListField answers before OpenData.
class clsGudang : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Gudang", "Gudang_Id", "Gudang_Desc",
                                  "Gudang_Id, Gudang_Desc, Operator,shortcode ,Procen, last_mod_date ",
                                  "Gudang_Id, Gudang_Desc,shortcode  ", true, true};

    clsGudang();

    QString ShortCode() const { return m_shortCode; }
    void setShortCode(const QString& v) { m_shortCode = v; }
    bool Produksi() const { return m_produksi; }
    void setProduksi(bool v) { m_produksi = v; }

protected:
    void InitListField() override;
    QList<Value> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override;

private:
    QString m_shortCode;
    bool m_produksi = false;
};
