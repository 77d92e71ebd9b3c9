#pragma once

#include "documents/pattern/OneAmountNoteEntryWindow.h"
#include "payables/clsNDebet.h"

// The older debit-note entry window ("Add Nota Debet" / "Edit Nota Debet") on the one-amount note's window: an
// "ND" number of the debit-note series, always locked; the supplier with its currency; the return, payable,
// discount and VAT accounts, which only the pickers fill. A new note is one Inv_Pembelian row of Tipe 'R' and
// IsAPModul '1'. A failed save keeps the number shown.
class frmNDebetIn : public DocumentEntryWindowOf<clsNDebet, OneAmountNoteEntryWindow> {
    Q_OBJECT
public:
    explicit frmNDebetIn(QWidget* parent = nullptr);

protected:
    Loaded loadCurrent() override;
};
