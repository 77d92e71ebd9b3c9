#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class clsOrderBeliReq;
class clsStock;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateBox;
class LineGrid;
class TabStrip;
}  // namespace ui

// The purchase-request entry window: number (a preview; the save draws it), date, the sales order the lines
// may be drawn from ("Find"), remarks, and the line grid (product, unit, quantity, required date, note, and
// what orders already hold of each line; price, discounts and amounts stay hidden). The save writes header
// and lines in one transaction (clsOrderBeliReq::SaveRequest); a request approved since it was loaded is not
// changed and the operator is told. A new request's window stays open for the next one.
class frmOrderBeliReqIn : public DocumentEntryWindowOf<clsOrderBeliReq> {
    Q_OBJECT
public:
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cHidden, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cJumlah,
                   cReqDate, cKet, cQtyDone, cQtySisa };

    explicit frmOrderBeliReqIn(QWidget* parent = nullptr);
    ~frmOrderBeliReqIn() override;

    ui::LineGrid* VsGrid = nullptr;

    void CalcLine(int row);
    // The lines of the sales order in "Order Penjualan" in place of the grid's lines.
    void DrawSalesOrder();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadLines();
    bool ValidData();  // true: do not save
    void SaveData();
    void productPicked(bool picked) override;
    void openProductPicker(int row);
    void beginLine(int row);
    void resetLine(int row);
    void lineBeforeEdit(int row, int col, bool* cancel);
    void lineAfterEdit(int row, int col);
    QString previewNumber() const;

    std::unique_ptr<clsStock> m_stock;
    int m_pickRow = 0;
    int m_lastRow = 0, m_lastCol = -1;

    QLineEdit* txtEntri[2] = {};
    QPlainTextEdit* txtKeterangan = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdApprove = nullptr;
    QPushButton* cmdOrder = nullptr;
};
