#pragma once

#include "platform/ui/LineGrid.h"

#include <QHash>

// The line grid of the product sheets: the shared line grid, telling in addition how an edit ended (by Enter
// or otherwise) and raising the keys the sheets give a meaning outside editing (Enter, Delete).
class StockSheetGrid : public ui::LineGrid {
    Q_OBJECT
public:
    explicit StockSheetGrid(QWidget* parent = nullptr);

    // True while afterEdit of an edit that Enter ended is being raised.
    bool endedByEnter() const { return m_endedByEnter; }
    // The most characters a cell of the column takes while typed (0: no limit), the width of the column it
    // is stored in.
    void setColMaxLength(int col, int length) { m_maxLength[col] = length; }

signals:
    void enterKey(int row, int col);   // Enter while no cell is being edited
    void deleteKey(int row, int col);  // Delete while no cell is being edited

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<int, int> m_maxLength;
    bool m_enterPressed = false;
    bool m_endedByEnter = false;
};
