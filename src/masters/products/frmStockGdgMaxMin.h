#pragma once

#include "platform/ui/EntryWindow.h"

#include <memory>

class QLineEdit;
class QPushButton;
class clsStock;

namespace ui {
class LineGrid;
}

// A product's minimum and maximum per warehouse of the login company and location: one grid line per
// warehouse (0 and 0 where none is kept), the two limits editable. Save replaces the product's rows of the
// company and location in one transaction, writing the lines with a limit above zero; a failure keeps the
// old limits, is shown, and leaves the window open with the operator's values. Export writes the grid as
// it stands (unsaved edits too) to "<folder>/<product id>.csv". MeClose(saved).
class frmStockGdgMaxMin : public ui::EntryWindow {
    Q_OBJECT
public:
    frmStockGdgMaxMin();
    ~frmStockGdgMaxMin() override;

    void ShowMe(const QString& xStockId);

    ui::LineGrid* VsGrid = nullptr;
    QLineEdit* txtPath = nullptr;  // txtEntri(4): the export folder
    QPushButton* Command1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    void LoadGrid();
    void SaveData();
    void ExportData();

    QString m_stockId;
    std::unique_ptr<clsStock> m_stock;
};
