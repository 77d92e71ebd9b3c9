/*
 * Presents a record set to Qt views without copying its rows: counts and cell values are read from
 * the set at each call, and just the column layout is stored here. The constructor makes one
 * column per field and connects the set's signals, which become resets, row insertions and
 * removals or dataChanged. A view then asks data(), which maps the column to a field and answers
 * by role. With no set, or a closed one, the model has no rows.
 */
#include "platform/ui/RecordsetModel.h"

#include "platform/ui/ValueFormat.h"

namespace ui {

RecordsetModel::RecordsetModel(db::Recordset* recordset, QObject* parent) : QAbstractTableModel(parent), m_rs(recordset)
{
    defaultColumns();
    if (!recordset)
        return;
    // The set has already changed when it signals; each signal is turned into the matching model change.
    connect(recordset, &db::Recordset::rowsReset, this, [this]() {
        // Nothing happens between the two calls because no rows are held here; the pair makes the
        // views read everything again. The columns stay as they are.
        beginResetModel();
        endResetModel();
    });
    connect(recordset, &db::Recordset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
    });
    connect(recordset, &db::Recordset::rowInserted, this, [this](int row) {
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    });
    connect(recordset, &db::Recordset::rowRemoved, this, [this](int row) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    });
    connect(recordset, &db::Recordset::currentChanged, this, [this](int row) {
        // With 3 rows, 0 to 2 are passed on and 3 becomes -1.
        emit currentRowChanged(m_rs && row >= 0 && row < m_rs->RecordCount() ? row : -1);
    });
    connect(recordset, &QObject::destroyed, this, [this]() {
        beginResetModel();
        // By now only the QObject part of the set is left, so it must not be called. With the
        // pointer null and the columns gone, both counts are 0 when the views read again.
        m_rs = nullptr;
        m_columns.clear();
        endResetModel();
    });
}

void RecordsetModel::defaultColumns()
{
    m_columns.clear();
    if (!m_rs)
        return;
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        Column c;
        c.field = i;
        c.caption = m_rs->fieldName(i);
        c.checkBox = m_rs->fieldType(i) == db::FieldType::Boolean;
        m_columns << c;
    }
}

void RecordsetModel::setColumns(const QVector<Column>& columns)
{
    // A reset, since the number of columns may change; views drop their selection with it.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int RecordsetModel::fieldOf(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : -1;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table is flat, so a valid parent, which is a cell, has no rows below it.
    if (parent.isValid() || !m_rs || !m_rs->isOpen())
        return 0;
    return m_rs->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    // Does not depend on the set being open, so the headings stay while it is closed.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current count because an index may be older than the last
    // change of the set.
    if (!index.isValid() || !m_rs || index.row() >= rowCount() || index.column() >= m_columns.size())
        return QVariant();
    const Column& c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no text, so the cell shows just the box.
        if (c.field < 0 || c.checkBox)
            return QVariant();
        return ValueFormat::format(m_rs->valueAt(index.row(), c.field), c.format);
    case Qt::CheckStateRole:
        if (!c.checkBox || c.field < 0)
            return QVariant();
        {
            const QVariant v = m_rs->valueAt(index.row(), c.field);
            // A Null shows as unchecked, the same as False.
            const bool on = v.isValid() && !v.isNull() && v.toBool();
            return on ? Qt::Checked : Qt::Unchecked;
        }
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    case Qt::EditRole:
        // The unformatted value of the field, for check box columns too.
        return c.field < 0 ? QVariant() : m_rs->valueAt(index.row(), c.field);
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Neither editable nor user-checkable, so a click on a check box cannot change the record.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QString RecordsetModel::text(int row, int column) const
{
    const QModelIndex i = index(row, column);
    // DisplayRole is empty for a check box column, so the word comes from its check state; a Null
    // or a row out of range gives "False".
    if (column >= 0 && column < m_columns.size() && m_columns[column].checkBox)
        return data(i, Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
    return data(i, Qt::DisplayRole).toString();
}

}  // namespace ui

#include "moc_RecordsetModel.cpp"
