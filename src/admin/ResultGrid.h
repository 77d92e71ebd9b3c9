#pragma once

#include "platform/ui/RecordsetModel.h"

#include <QTableView>

#include <memory>

namespace db {
class Recordset;
}

// A list grid that owns the record set it shows, for windows that run a query of their own and show its
// result (the SQL window, the audit trail): each result replaces the one before, and an empty one clears it.
class ResultGrid : public QTableView {
public:
    explicit ResultGrid(const QString& objectName, QWidget* parent);
    ~ResultGrid() override;

    // Shows the rows of `rs` under `columns`, or every field under its own name when none are given.
    void showRows(std::unique_ptr<db::Recordset> rs, const QVector<ui::RecordsetModel::Column>& columns = {});
    // No rows and no columns.
    void clearRows();
    db::Recordset* recordset() const { return m_rs.get(); }

private:
    std::unique_ptr<db::Recordset> m_rs;
    ui::RecordsetModel* m_model = nullptr;
};
