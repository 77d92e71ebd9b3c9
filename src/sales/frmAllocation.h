#pragma once

#include "platform/ui/ChildWindow.h"

#include <memory>

class clsOrderJual;
class clsStockFIFO;
class frmStockFIFO;
class QTableView;

// "Order Jual - <number>": the batches set aside for the lines of one open sales order. The upper grid lists
// the order's lines (with what was delivered and what remains), the lower one the allocation rows of the
// current line's product. F3 on a line opens the batch picker (layers of the product that still hold
// quantity, dated up to today) while the line's ordered quantity is not yet allocated in full, and stores
// the picked batch with the smaller of what the line still lacks and what the layer holds; Delete on an
// allocation row removes it after a question. Each insert and delete is stored at once; a refused one shows
// the database's error. Allocations belong to the order and product, so two lines of one product share them;
// they reserve nothing.
class frmAllocation : public ui::ChildWindow {
    Q_OBJECT
public:
    explicit frmAllocation(QWidget* parent = nullptr);
    ~frmAllocation() override;

    // The list's order object, standing on the order to allocate.
    void ShowMe(clsOrderJual* data);
    // Reads the allocation rows of the current line into the lower grid and adds up their quantity.
    void LoadAllocation();

    double allocated() const { return m_allocated; }
    frmStockFIFO* batchPicker() const { return m_fifo.get(); }

    QTableView* tdbGrid = nullptr;
    QTableView* tdbGridAlloc = nullptr;

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindLines();
    void lineChanged();
    void openPicker();
    void batchPicked(bool picked);
    void deleteAllocation();
    QString currentStock() const;

    clsOrderJual* m_data = nullptr;
    std::unique_ptr<clsStockFIFO> m_layers;
    std::unique_ptr<frmStockFIFO> m_fifo;
    QString m_orderNo;
    bool m_loading = false;
    double m_lineQty = 0;
    double m_allocated = 0;
};
