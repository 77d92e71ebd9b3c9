#pragma once

#include "documents/pattern/OneAmountNoteEntryWindow.h"
#include "receivables/clsNCredit.h"

// The older credit-note entry window ("Add Nota Credit" / "Edit Nota Credit") on the one-amount note's window: an
// "NK" number of the credit-note series, locked when editing; the customer with currency and salesman; the
// revenue, receivable, discount and VAT accounts. A new note is one Inv_Penjualan row of Tipe 'R' and IsARModul
// '1'. The amount is shown only with right 3 of INV_JUAL_FAKTUR; a failed save of a new note shows the next
// number.
class frmNCreditIn : public DocumentEntryWindowOf<clsNCredit, OneAmountNoteEntryWindow> {
    Q_OBJECT
public:
    explicit frmNCreditIn(QWidget* parent = nullptr);

protected:
    Loaded loadCurrent() override;
};
