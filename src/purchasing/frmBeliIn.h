#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"

#include <QDate>
#include <QPointer>

#include <memory>

class clsOrderBeli;
class frmOrderBeli;

// The goods-receipt entry window: one receipt against one approved purchase order of the supplier. Taking
// the order fills the supplier, currency and ship-to and loads the order's open lines (quantity still open,
// the order's net unit price) and open charges; the operator gives each line its warehouse, batch and expiry.
// While an order is taken the supplier and currency stay as the order has them, and the line prices, the
// first discount and every charge cell but the quantity are the order's.
//
// Lines: "Detail" grid (four cascaded discounts, "Harga Net" the net unit price); charges: "Charges" grid.
// The totals take every keyed row (a row without product or account is passed over wherever it stands); the
// header discount amount governs its percent; VAT is charged on lines plus charges less the discount.
//
// Save: the rules of the receipt in their order, the question, then one transaction (clsBeli::SaveReceipt)
// that checks the order's open quantity again with the order row held. A new receipt clears the window for
// the next one; an edited receipt closes it. A posted receipt, or one the operator may not edit (or dated
// before the lock date without right 3 of INV_CLOSE), opens with Save disabled.
class frmBeliIn : public DocumentEntryWindowOf<clsBeli, GoodsEntryWindow> {
    Q_OBJECT
public:
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cGudang, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cNet,
                   cJumlah, cBatch, cExp, cKet };
    enum ChargeCol { gNo, gAcc, gDesc, gUnit, gQty, gHarga, gJumlah };

    explicit frmBeliIn(QWidget* parent = nullptr);
    ~frmBeliIn() override;

    void CalcLine(int row);
    void CalcTotal();
    // Replaces both grids with the open lines and charges of the order in the order box.
    // An order's open lines with their products' names and its charges, read before the receipt shows any.
    struct OrderLines {
        QList<clsBeli::OrderLine> lines;
        QStringList names;
        QList<clsBeli::OrderCharge> charges;
    };
    bool ReadOrderLines(OrderLines* read);
    void ShowOrderLines(const OrderLines& read);
    // Takes the order in the order box over: supplier, currency, ship-to, discount, VAT, lines and charges;
    // false (told, nothing taken) when the order could not be read.
    bool FillFromOrder();
    // The order picker's answer.

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override { CalcTotal(); }

private:
    void LoadGrids();
    void FillSupplier();
    void showSupplier(bool found);  // the terms of the supplier shown, or none
    void FillLineFromOrder(int row);
    bool ValidData();  // true: do not save
    void SaveData();
    void orderChanged();
    void supplierPicked(bool picked);
    void linePicked(int row, bool picked) override;
    void copyLine();
    bool hasOrder() const;

    documents::HeaderFields<clsBeli, clsBeli::Draft> m_fields;  // the header boxes bound to the receipt and its save draft
    std::unique_ptr<clsOrderBeli> m_order;
    ui::WindowPtr<frmOrderBeli> m_orderPicker;

    QLineEdit* txtEntri[12] = {};
};
