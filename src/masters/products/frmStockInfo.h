#pragma once

#include "platform/ui/EntryWindow.h"

class QPlainTextEdit;
class QPushButton;

// The free information note of a product. The note belongs to the product as a whole: it is read from any
// of its Inv_Stock_MaxMin rows and saved into every one of them, whatever their company and location. A
// product without any such row gets the login location's row (empty shelf, zero limits, empty note) when
// the window opens.
//
// A failed read, row creation or save is shown and the window stays open; after a failed read Save stays
// disabled, so a note that could not be shown is never overwritten with an empty one.
class frmStockInfo : public ui::EntryWindow {
    Q_OBJECT
public:
    frmStockInfo();

    void ShowMe(const QString& xStockId, const QString& xStockName);

    QPlainTextEdit* txtCatatan = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void onLoad() override;

private:
    void saveData();

    QString m_stockId, m_stockName;
};
