#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "platform/ui/WindowHost.h"
#include "stock/MutasiMath.h"

#include <QPointer>

#include <memory>

class clsCustomer;
class clsMutasi;
class QLabel;

// The entry window of one stock transfer, on the list's clsMutasi, in one of three modes: new, edit, or the
// insurance voucher of an existing transfer.
//
// Header: number (a preview; drawn at save), date, "Copy From :" (the transfer or sales order the lines come
// from, kept as the reference; the button beside it replaces the lines by what is still open of it), remark;
// in voucher mode the business partner (picker "---"), its name and the currency. Lines: product (typed, its
// cost the purchase price, or picked, its voucher price the first selling price), the cost layer (F3: batch,
// batch document, source warehouse, cost and expiry; the quantity capped at what the layer holds), unit,
// quantity (made positive), destination (filled down into the lines without one; never the source), remark.
// The cost columns and the Total box show only with right 5 of INV_STOCK.
//
// Save validates (close and lock dates, number, each line's warehouses and quantity, a transfer named as batch
// document that comes after this one, the same product, batch and destination twice, no line), asks, and
// writes header and lines in one transaction (mutasi::saveDraft); a new transfer then starts the next one, a
// changed one closes the window. A posted or approved transfer, an operator without right 1 of INV_MUTASI,
// and the voucher mode get Save disabled. In voucher mode only the voucher price and percent are typed; "Print
// Voucher" stores partner, currency and the voucher amounts and prints "MutasiInsurance". Closing raises
// MeClose(saved).
class frmMutasiIn : public GoodsEntryWindow {
    Q_OBJECT
public:
    explicit frmMutasiIn(QWidget* parent = nullptr);
    ~frmMutasiIn() override;

    // Opens the window on the list's data class: a new transfer, or the data class's current one, in voucher
    // mode when `xPrintVoucher`. The data class is borrowed until the window closes.
    void ShowMe(clsMutasi* xData, bool xAdd, bool xPrintVoucher = false);

    void RecalcTotal();
    void CopyTransferSource();
    void SaveMutasi();
    void PrintVoucher();

    mutasi::Lines gridLines() const;
    void putLines(const mutasi::Lines& lines, int spareRows);


protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { RecalcTotal(); }

private:
    bool voucher() const;
    void LoadGrid();
    bool ValidateMutasi();  // true: do not save
    void lineBeforeEdit(int row, int col, bool* cancel);
    void lineAfterEdit(int row, int col);
    void cellLeft(int row, int col);
    void putLine(int row, const mutasi::Line& line);
    void openProductPicker(int row) override;
    void productPicked(bool picked) override;
    // The cost layers of line `row`'s product (F3 or the batch cell's button).
    void openBatchPicker(int row);
    void batchPicked(int row, const PickedBatch& batch);
    void pickPartner();
    bool SaveInsurancePrices();
    // False, told and nothing printed, when the currency's name could not be read.
    bool PrintInsuranceVoucher();

    clsMutasi* m_data = nullptr;
    bool m_voucher = false;
    std::unique_ptr<clsCustomer> m_customer;
    int m_pickRow = 0;
    int m_lastRow = 0, m_lastCol = -1;

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri2 = nullptr;
    QPushButton* cmdCopy = nullptr;
    QLineEdit* txtEntri3 = nullptr;
    QLineEdit* txtEntri4 = nullptr;
    QPlainTextEdit* txtEntri1 = nullptr;
    QPushButton* cmdPrint = nullptr;
};
