#pragma once

#include "masters/pattern/CodeMasterData.h"

// Warehouses (Inv_Gudang) of the login company and location. ShortCode is printed on delivery notes; Produksi
// marks a production warehouse. The layout exists from creation, so ListField answers before OpenData.
class clsGudang : public CodeMasterData {
public:
    clsGudang();

    QString ShortCode() const { return m_shortCode; }
    void setShortCode(const QString& v) { m_shortCode = v; }
    bool Produksi() const { return m_produksi; }
    void setProduksi(bool v) { m_produksi = v; }

protected:
    void InitListField() override;
    QList<QPair<QString, QString>> extraValues() const override;
    void readExtras(const db::Recordset& rs) override;
    void clearExtras() override;

private:
    QString m_shortCode;
    bool m_produksi = false;
};
