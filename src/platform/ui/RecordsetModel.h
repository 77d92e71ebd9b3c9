#pragma once

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

namespace ui {

// A table model over a db::Recordset, as a list grid shows it: one row per row of the set's current view
// (sorted and filtered), columns mapped to fields. It follows the set's signals (reset, changed, inserted
// and removed rows) and reports the set's current row through currentRowChanged. Numbers and dates are
// shown by the column's display format; boolean fields as check boxes (read-only). The set stays the data
// class's: when it is destroyed the model becomes empty.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        int field = -1;  // field index in the record set; -1 shows nothing
        QString caption;
        QString format;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool checkBox = false;
    };

    explicit RecordsetModel(db::Recordset* recordset, QObject* parent = nullptr);

    db::Recordset* recordset() const { return m_rs; }
    // Columns: one per field of the set, captioned with the field names, until setColumns is called.
    void setColumns(const QVector<Column>& columns);
    const QVector<Column>& columns() const { return m_columns; }
    int fieldOf(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The shown text of a cell (as DisplayRole gives it).
    QString text(int row, int column) const;

signals:
    // The record set moved to another row: its view row, or -1 at BOF / EOF.
    void currentRowChanged(int row);

private:
    void defaultColumns();
    QPointer<db::Recordset> m_rs;
    QVector<Column> m_columns;
};

}  // namespace ui
