#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class clsOrderBeliReq;

// The purchase-request entry window: number (a preview; the save draws it), date, the sales order the lines
// may be drawn from ("Find"), remarks, and the line grid (product, unit, quantity, required date, note, and
// what orders already hold of each line; price, discounts and amounts stay hidden). The save writes header
// and lines in one transaction (clsOrderBeliReq::SaveRequest); a request approved since it was loaded is not
// changed and the operator is told. A new request's window stays open for the next one.
class frmOrderBeliReqIn : public DocumentEntryWindowOf<clsOrderBeliReq, GoodsEntryWindow> {
    Q_OBJECT
public:
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cHidden, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cJumlah,
                   cReqDate, cKet, cQtyDone, cQtySisa };

    explicit frmOrderBeliReqIn(QWidget* parent = nullptr);
    ~frmOrderBeliReqIn() override;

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
    void linePicked(int row, bool picked) override;
    void beginLine(int row);
    void resetLine(int row);

    QLineEdit* txtEntri[2] = {};
    QPushButton* cmdApprove = nullptr;
};
