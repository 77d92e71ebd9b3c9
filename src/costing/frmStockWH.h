#pragma once

#include "costing/clsStockWH.h"
#include "platform/ui/EntryWindow.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace ui {
class GridFooter;
}

// The stock of one product per warehouse (clsStockWH), a modal dialog centred over the program, with the totals
// of the four quantity columns in the grid's footer ("Total :" under the warehouse column). The list can be
// sorted by a column (descending) and searched by the sort column. The totals are those of the rows as read:
// re-sorting does not change them. Reads only; raises no event.
class frmStockWH : public ui::EntryWindow {
    Q_OBJECT
public:
    frmStockWH();
    ~frmStockWH() override;

    // Shows the stock of the product modally; returns when the window is closed.
    void ShowMe(const QString& xStock, const QString& xStockName);

    clsStockWH* dataClass() const { return m_data.get(); }
    ui::GridFooter* footer() const { return m_footer; }

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    void ShowTotals();
    void sortChosen(int index);
    void search();

    std::unique_ptr<clsStockWH> m_data;
    QString m_stockName;
    bool m_loading = false;
    QComboBox* cboSort = nullptr;
    QLineEdit* txtCari = nullptr;
    QTableView* tdbGrid = nullptr;
    ui::GridFooter* m_footer = nullptr;
};
