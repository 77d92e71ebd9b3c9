#pragma once

#include "documents/pattern/OneAmountNoteList.h"
#include "receivables/clsNCredit.h"
#include "receivables/frmNCreditIn.h"

// The older credit-note list ("Nota Credit"): the notes of a month (F3 chooses it), or as picker of the receipt
// windows (ShowLookUp) the posted notes of the caller's customer, any currency, with an open amount. New, Edit,
// Delete, Refresh, Print ("NotaCredit"), Posting and Un Post work in both modes. Delete: only an unposted older
// note, a sales return refused with "Data ini adalah retur penjualan, hapus dari daftar retur
// penjualan...!!!" and a posted note with "Transaksi ini telah mengalami posting data...!!!"; a note dated on or before the close date is refused with
// "Transaksi Periode ini Telah ditutup...!!!"; then "Delete This '<number>' AP Invoice ?". No menu item opens
// it: it is registered as "frmNCredit" for the windows that pick from it.
class frmNCredit : public OneAmountNoteListOf<clsNCredit, frmNCreditIn> {
    Q_OBJECT
public:
    frmNCredit();

    void PrintNote() override;

protected:
    void afterBind() override;
    bool ownNote() const override { return dataClass()->IsARModul == QLatin1String("1"); }
    PrintPreamble printPreamble() const override
    {
        return {.module = QStringLiteral("INV_NC"),
                .partner = PrintPartner::Customer,
                .partnerMissing = QStringLiteral("Data Customer tidak temukan...!!!")};
    }
};
