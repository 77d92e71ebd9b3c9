#pragma once

#include <QDialog>

#include <memory>

class clsDPAR;
class frmLookInv;
class QPushButton;
namespace ui {
class LineGrid;
class NumericBox;
}  // namespace ui

// The allocations of one sales down payment to receivable invoices ("DP Maintanance Not Realize ( number -
// customer ) "), modal, on the down-payment list's data class loaded with it. Every change is written at once:
// "&Tambah" allocates the invoices picked among the customer's open ones (the picker's mode "DP": due on or
// after the down payment's date, neither fully allocated nor fully validated), each with its open amount;
// Enter asks a new amount for the current row (only an amount above 0 is taken); "&Delete" removes the current
// row. Shown: the down payment's amount ("DP :"), what validations settled of it ("Cross :"), the allocated
// total ("Total :") and the rest ("Sisa DO :", negative when over-allocated). A failed write is reported.
class frmDPAlokasi : public QDialog {
    Q_OBJECT
public:
    explicit frmDPAlokasi(QWidget* parent = nullptr);
    ~frmDPAlokasi() override;

    // Shows the allocations of the down payment `data` holds; returns when the window closes.
    void ShowMe(clsDPAR* data);
    // The same without the modal loop (tests drive the shown window). False when the allocations could not be
    // read: told to the operator, and the window is not to be shown as if there were none.
    bool load(clsDPAR* data);

    void AddInvoices();
    void ChangeAmount();
    void DeleteRow();

    ui::LineGrid* VSGrid = nullptr;
    frmLookInv* invoicePicker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshData();
    void showRows(bool read);  // the rows just read (when `read`) in the grid, with the totals
    QVariant currentSeqNo() const;

    clsDPAR* m_data = nullptr;
    std::unique_ptr<frmLookInv> m_picker;
    ui::NumericBox* tdbLimit = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbsisa = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
};
