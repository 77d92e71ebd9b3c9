#pragma once

#include "documents/pattern/DocumentMultiPicker.h"

#include <memory>

class clsLookReturJual;

// The sale-line picker of the sales-return entry: the customer's returnable sale lines (clsLookReturJual) with
// a tick per line and the quantity to return typed into "Qty Retur" on a ticked line. A quantity above what
// the line still holds (sold less returned) is refused with "Qty Retur Kelebihan...!!!" and the cell set to 0; a
// line ticked while its quantity is 0 takes what it still holds, so that the tick alone carries the line.
// Save takes the ticked lines into PickedLines (DocumentMultiPicker's line mode): product, name, unit,
// warehouse, quantity, price, amount (quantity x price, rounded to cents), sale and the sale line's Seq_No.
class frmLookReturJual : public DocumentMultiPicker {
    Q_OBJECT
public:
    explicit frmLookReturJual(QWidget* parent = nullptr);
    ~frmLookReturJual() override;

    // Grid columns (tick, then the data class's layout)
    enum Col { cX, cFaktur, cTanggal, cProduk, cNama, cUnit, cGudang, cQty, cReturn, cQtyRetur, cHarga, cJumlah, cHPP, cSeq };

    // Lists the lines of the customer, currency and salesman and shows the picker modally; F_Return tells
    // whether rows were taken.
    void ShowMe(const QString& custId, const QString& currencyId, const QString& salesId);
    // The same list without showing it (tests show it with showModal()).
    void load(const QString& custId, const QString& currencyId, const QString& salesId);

    bool F_Return = false;

private:
    void qtyEdited(int row, int col);

    std::unique_ptr<clsLookReturJual> m_data;
};
