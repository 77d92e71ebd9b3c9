/*
 * A table view that swaps in a new model and record set together; clearing it is the same swap
 * with a set never opened.
 */
#include "admin/ResultGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

ResultGrid::ResultGrid(const QString& objectName, QWidget* parent) : QTableView(parent)
{
    setObjectName(objectName);
    ui::Grid::InitGrid(this);
    clearRows();
}

ResultGrid::~ResultGrid()
{
    // The model lets go of its set before the set goes.
    setModel(nullptr);
    delete m_model;
}

void ResultGrid::showRows(std::unique_ptr<db::Recordset> rs, const QVector<ui::RecordsetModel::Column>& columns)
{
    auto* model = new ui::RecordsetModel(rs.get(), this);
    if (!columns.isEmpty())
        model->setColumns(columns);
    // The view leaves the old model before that is deleted, and the model goes before its set is
    // freed.
    setModel(model);
    delete m_model;
    m_model = model;
    m_rs = std::move(rs);
}

void ResultGrid::clearRows() { showRows(std::make_unique<db::Recordset>()); }
