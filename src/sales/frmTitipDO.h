#pragma once

#include "documents/pattern/DocumentMultiPicker.h"

#include <memory>

class clsTitipDO;

// The held-goods picker of the release-note entry: every held line of the customer's sales (clsTitipDO) with a
// tick per line and the quantity to release typed into "Qty Deliver" on a ticked line. A quantity above what
// the line still holds (held less released) is refused with "Qty yang mau dicabut Kelebihan...!!!" and the cell
// set to 0. Save takes the ticked lines into PickedLines as the sale-line picker does, without price or amount.
class frmTitipDO : public DocumentMultiPicker {
    Q_OBJECT
public:
    explicit frmTitipDO(QWidget* parent = nullptr);
    ~frmTitipDO() override;

    enum Col { cX, cFaktur, cTanggal, cProduk, cNama, cUnit, cGudang, cQty, cDeliver, cQtyDeliver, cSeq };

    void ShowMe(const QString& custId);
    void load(const QString& custId);

    bool F_Return = false;

private:
    void qtyEdited(int row, int col);

    std::unique_ptr<clsTitipDO> m_data;
};
