#pragma once

#include "platform/ui/ChildWindow.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class clsStockFIFO;

// The cost layers of one product, as a browser and as a batch picker.
//
// Browser: ShowMe(product code, product name) from the product list ("FIFO"), on a data class of its own; it
// lists every layer of the product. Picker: ShowLookUp(the caller's clsStockFIFO, with StockId and FifoDate
// set) from a document entry window; it lists the layers that still hold quantity, dated on or before FifoDate,
// oldest first, in every warehouse. Enter or a double click picks the current layer into the caller's data
// class and closes with MeClose(true); Esc, or another child window of the main window becoming the active one,
// closes with MeClose(false). In both roles: a caption of cboSort sorts the list by that column (descending),
// Enter in txtCari moves to the first row at or after the text, F5 shows what drew on the current layer
// (frmStkFIFODtl), "&Recal FIFO" rebuilds this product's layers and F12, after asking, every product's (both
// only once the rebuild windows are registered as "RecalcStockFifo" and "RecalcAllStockFifo"). The unit cost
// column "Harga" shows only for an operator with right 5 on "INV_STOCK". After a failed query the window stays
// open with an empty list; a picker then closes unpicked.
class frmStockFIFO : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit frmStockFIFO(QWidget* parent = nullptr);
    ~frmStockFIFO() override;

    void ShowMe(const QString& xStock, const QString& xStockName);
    void ShowLookUp(clsStockFIFO* xData);

    clsStockFIFO* data() const { return m_data; }

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;
    void onOtherChildActivated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sortBy(const QString& caption);
    void search();
    void pickRecord();
    void showUsage();
    void recalProduct();
    void recalAll();
    void updateRecal();
    void RefreshList();

    std::unique_ptr<clsStockFIFO> m_own;
    clsStockFIFO* m_data = nullptr;
    QString m_stockName;

    QComboBox* cboSort = nullptr;
    QLineEdit* txtCari = nullptr;
    QPushButton* cmdRecal = nullptr;
    QTableView* tdbGrid = nullptr;
};
