#pragma once

#include "documents/pattern/DownPaymentPicker.h"
#include "payables/clsDPAP.h"

// "Panjar Pembelian": the purchase down payments (DownPaymentPicker). List mode: the hidden menu item. Picker
// mode: the open down payments of one supplier.
class frmLookDPAP : public DownPaymentPickerOf<clsDPAP> {
    Q_OBJECT
public:
    explicit frmLookDPAP(QWidget* parent = nullptr);
};
