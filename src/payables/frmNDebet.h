#pragma once

#include "documents/pattern/OneAmountNoteList.h"
#include "payables/clsNDebet.h"
#include "payables/frmNDebetIn.h"

// The older debit-note list ("Nota Debet"): the notes of a month (F3 chooses it), or as picker (ShowLookUp)
// the posted notes of the caller's supplier, any currency, with an open amount. New, Edit, Delete, Refresh,
// Print ("NotaDebet"), Posting and Un Post (rights of INV_ND). Delete: only an unposted older note, a purchase return
// refused with "Data ini adalah retur pembelian, hapus dari daftar retur pembelian...!!!" and a posted note with
// "Transaksi ini telah mengalami posting data...!!!"; a note dated on or before the close date is refused with "Transaksi Periode ini
// Telah ditutup...!!!"; then "Delete This '<number>' AP Invoice ?". No menu item opens it: it is registered as
// "frmNDebet".
class frmNDebet : public OneAmountNoteListOf<clsNDebet, frmNDebetIn> {
    Q_OBJECT
public:
    frmNDebet();

    void PrintNote() override;

protected:
    bool ownNote() const override { return dataClass()->IsAPModul == QLatin1String("1"); }
    // Right 4 of INV_ND prints; the supplier is looked up with the note's print itself.
    PrintPreamble printPreamble() const override { return {.module = QStringLiteral("INV_ND")}; }
};
