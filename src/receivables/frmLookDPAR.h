#pragma once

#include "documents/pattern/DownPaymentPicker.h"
#include "receivables/clsDPAR.h"

class QPushButton;

// "Panjar Penjualan": the sales down payments (DownPaymentPicker). List mode: the hidden menu item
// mnuPanjarJual (view right of INV_AR), where "Periode" chooses the month as F3 does. Picker mode: the open
// down payments of one customer. "&Alokasi" opens the allocations of the current down payment (frmDPAlokasi) in
// both modes.
class frmLookDPAR : public DownPaymentPickerOf<clsDPAR> {
    Q_OBJECT
public:
    explicit frmLookDPAR(QWidget* parent = nullptr);

    void Alokasi();

protected:
    void modeShown(bool picker) override;

private:
    QPushButton* cmdAlokasi = nullptr;
    QPushButton* cmdPeriode = nullptr;
};
