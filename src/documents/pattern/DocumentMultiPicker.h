#pragma once

#include "core/Globals.h"
#include "platform/ui/GridColumn.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QProgressBar;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class LineGrid;
}

// The multi-select document picker: a modal list of documents with a tick column, from which the operator
// ticks the documents a payment, receipt or allocation takes. The invoice, credit-note and down-payment
// pickers are this window with their own data class's list and their own column map.
//
// Grid: the tick column (column 0, "X", 280 twips, check boxes, centred), then one column per entry of the
// list layout, with its caption and width (alignment 0 left, 1 right, anything else centred). A cell of a column
// with a display format shows the field formatted (empty when null), any other the field's text. Only the tick
// and, on a ticked row, the number (grid column 1) can be edited.
//
// Save sorts the ticked rows before the others (keeping the list's order among them), asks "Simpan perubahan
// data ini... ?" and, on Yes, takes the rows from the top while they are ticked: when it took any, PickedDocs
// holds exactly those entries, in that order, each filled from the grid by the column map (the number from grid
// column 1; a column the map leaves empty gives 0 or an empty text), and the picker closes picked. A Save that
// takes nothing closes it unpicked and leaves PickedDocs as it was; so do Cancel and Escape. No to the
// question leaves the picker open with the list sorted. MeClose(picked) is raised once when it closes.
class DocumentMultiPicker : public QDialog {
    Q_OBJECT
public:
    // Which grid column (by the layout's caption) fills each part of a PickedDocs entry.
    struct ColumnMap {
        QString dpp;            // tax base
        QString ppn;            // VAT
        QString freePpn;        // a set flag here gives VAT 0
        QString total;          // open amount = total - paid
        QString paid;
        QString supplierInvoice;
    };

    // A line picker (the sale-line and held-goods pickers) fills PickedLines instead: which grid column (by
    // caption) gives each field, and `qty` is the one column the operator types into, on a ticked row. Save
    // grows PickedLines by one element per row taken (element i from the i-th ticked row, element 0 left
    // alone) and fills an element only when its quantity is above 0; a Save that takes a row closes the picker
    // picked even when no quantity was typed. The reader empties PickedLines before it opens the picker.
    // Columns whose layout kind is "2" are hidden.
    struct LineMap {
        QString stockId, stockName, unit, wareHouseId, qty, harga, noFaktur, seqNo;
    };

    explicit DocumentMultiPicker(QWidget* parent = nullptr);
    ~DocumentMultiPicker() override;

    void setColumnMap(const ColumnMap& map) { m_map = map; }
    void setLineMap(const LineMap& map)
    {
        m_lineMap = map;
        m_lineMode = true;
    }
    // Marks the start of the list's read: a database failure met between here and load() means the list could
    // not be read. Called by the picker before it reads.
    void beginRead();
    // Fills the grid from the record set's rows in their order, laid out by the list layout. After a read that
    // failed (see beginRead) the failure is told at once when the picker is already shown, else by showModal.
    void load(const db::Recordset& rs, const ui::ColumnLayout& layout);
    // Shows the picker modally; true when it closed with rows taken. A picker whose list could not be read does
    // not open as if there were nothing to pick: the operator is told so (the database's text goes to the
    // program's log) and the answer is false.
    bool showModal();

    bool picked() const { return m_picked; }
    ui::LineGrid* grid() const { return m_grid; }
    // The grid column of a layout caption (tick column excluded), -1 when none.
    int columnOf(const QString& caption) const;

signals:
    void MeClose(bool picked);

public slots:
    void done(int r) override;

private:
    void save();
    void saveLines();
    int editableColumn() const;
    void sortTickedFirst();
    double cellNumber(int row, const QString& caption) const;

    ui::LineGrid* m_grid = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::ColumnLayout m_layout;
    ColumnMap m_map;
    LineMap m_lineMap;
    bool m_lineMode = false;
    bool m_picked = false;
    bool m_closed = false;
    quint64 m_failuresBefore = 0;
    bool m_reading = false;
    // A read that failed while the picker was still to open, until it is told: the failure's text and statement.
    bool m_unread = false;
    QString m_unreadText;
    QString m_unreadStatement;
};
