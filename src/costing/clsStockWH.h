#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/DataClass.h"

#include <QString>

#include <memory>

// The stock of one product per warehouse of the login company and location, summed over its cost layers: one
// row per warehouse holding a layer of it (used-up layers count, with balance 0), in warehouse order, with the
// quantity carried in by the last close (initqty), brought in (inqty) and issued (outqty) since, and the
// balance. Reads only.
class clsStockWH : public ui::DataClass {
public:
    clsStockWH();
    ~clsStockWH() override;

    QString StockId() const { return m_stockId; }
    void setStockId(const QString& v) { m_stockId = v; }

    // Every index gives the one record set.
    db::Recordset* DataSource(int tipe = 0) override;
    ui::ColumnLayout ListField() const override { return m_layout; }
    // A second layout that nothing fills.
    ui::ColumnLayout ListFields() const { return {}; }

    // Builds the layout and reads the rows; a failure stays in the service object's error state (IsError).
    void OpenData();
    void CloseData();
    bool Eof() const;
    void Refresh();
    void FirstRec();
    void LastRec();
    void PreviousRec();
    void NextRec();
    // Nothing to find: false.
    bool FindData(const QString&) { return false; }

private:
    std::unique_ptr<db::Recordset> m_rs;
    ui::ColumnLayout m_layout;
    QString m_stockId;
};
