#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsJual.h"
#include "sales/JualSave.h"
#include "sales/JualTakeOver.h"

#include <memory>

class clsOrderJual;
class clsSales;
class frmOrderJual;

// The delivery entry window ("Add / Edit Data Penjualan") on the sales list's clsJual.
//
// Header: the number (a typed prefix completed by "G" or F5 with the next counter), date, terms and due date,
// the customer (typed or picked; a customer without terms is a cash customer whose delivery remark begins
// with "CASH-"), the approved open order of that customer (picked; it fills the header and replaces both grids
// with its open lines and charges), salesman and technician, currency and the day's rate, VAT. While an order
// is named the customer, salesman and currency stay as the order has them.
//
// Lines: product (typed or picked; on a sale with an order at the order line's price and discounts), batch
// (picked from the product's cost layers dated on or before the sale; a line larger than the batch is split
// and the rest goes to a new line below), quantity, price and six cascaded percents; the cost of the batch
// and a warning when a line sells below it. Charges: revenue accounts with quantity and price.
//
// Save: the checks in order, then sales::saveJual (one transaction with the part rows and the order's
// state). A new sale clears the window for the next one; an edited sale closes it. A posted sale, or one the
// operator may not edit, opens with Save disabled.
class frmJualIn : public DocumentEntryWindowOf<clsJual, GoodsEntryWindow> {
    Q_OBJECT
public:
    enum LineCol { cNo, cProduk, cPick, cNama, cBatch, cUnit, cGudang, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4,
                   cDisc5, cDisc6, cJlhDisc, cNetto, cJumlah, cBatchFaktur, cExpDate, cAlias, cHPP, cHargaHPP, cGudKet,
                   cKet };
    enum ChargeCol { gNo, gAcc, gDesc, gUnit, gQty, gHarga, gJumlah };

    explicit frmJualIn(QWidget* parent = nullptr);
    ~frmJualIn() override;

    void CalcLine(int row);
    void CalcTotal();
    void RecalcLines();
    // The number of lines the last CalcTotal counted.
    int filledLines() const { return m_filled; }

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override { CalcTotal(); }

private:
    static constexpr int kDiscCols[6] = {cDisc1, cDisc2, cDisc3, cDisc4, cDisc5, cDisc6};
    // A cell read strictly: the whole text a number, else `fallback`.
    static double strict(const QString& text, double fallback = 0);
    void FillLists();
    void FillGrids();
    void SelectSalesman(const QString& id);
    void FillCustomer(bool takeSalesman);
    void showCustomer(LookUp customer, bool takeSalesman);  // the customer as the look-up found it
    void applyCustomer(bool takeSalesman);
    void applyCashRule();
    // The order in "No Order" taken over; false, told and nothing changed, when it could not be read.
    bool FillFromOrder();
    // An order's open lines with their products' names, read before the sale shows any of them.
    struct OrderLines {
        QList<sales::OpenOrderLine> lines;
        QStringList names;
    };
    bool ReadOrderLines(OrderLines* read);
    void ShowOrderLines(const OrderLines& read);
    bool ReadOrderCharges(QList<sales::OpenOrderCharge>* charges);
    void ShowOrderCharges(const QList<sales::OpenOrderCharge>& charges);
    void customerPicked(bool picked);
    void salesmanChosen(int index);
    void orderTextChanged();
    void vatLeft();
    bool hasOrder() const;
    bool printedEdit() const;

    void codeTyped(int row, bool found);
    void LookupCustomerDisc(int row);
    void CheckLineCost(int row);
    void warnBelowCost(int row);
    // The line of `stockId` on the order in the order box into the order data class.
    LookUp orderLine(const QString& stockId);
    // The technician's (second salesman's) name into `name`: blank and NotFound for no id; NotRead (told) when
    // it cannot be read.
    LookUp readTechnician(const QString& id, QString* name);
    void applyOrderLine(int row);
    void openProductPicker(int row) override;
    void linePicked(int row, bool picked) override;
    void openBatchPicker(int row);
    void batchPicked(int row, const PickedBatch& batch);
    // A copy of line `row` below it for `qty`, without batch (F5, or the rest of a line a batch cannot serve).
    void copyLine(int row, double qty, int col);

    bool ValidData();  // true: do not save
    void SaveData();

    documents::HeaderFields<clsJual, sales::JualDraft> m_fields;  // the header boxes bound to the sale and its save draft
    std::unique_ptr<clsOrderJual> m_order;
    std::unique_ptr<clsSales> m_sales;
    ui::WindowPtr<frmOrderJual> m_orderPicker;
    int m_filled = 0;

    QLineEdit* txtEntri[14] = {};
    QPushButton* cmdGen = nullptr;  // "G" / F5: the number completed from the prefix typed (completeNumber)
    QPushButton* cmdRecal = nullptr;
    QComboBox* cboDisc = nullptr;
    QCheckBox* chkCetakGudang = nullptr;
};
