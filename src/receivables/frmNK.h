#pragma once

#include "documents/pattern/LedgerDocumentList.h"
#include "receivables/clsNK.h"
#include "receivables/frmNKIn.h"

#include <optional>

// The credit-note list ("Nota Kredit", menu mnuNotaKredit): the notes of a ledger-date period of all or one
// customer, newest number first; as picker (ShowLookUp) the posted notes of the caller's customer and currency
// with an open balance. Insert / New opens the entry window for a new note (add right of INV_NC), Enter / Edit /
// a double click the current one (edit right); F3 chooses the period and customer; F6 shows the validations
// that settled the note, once that window is registered ("frmShowValidasi").
//
// Delete: nothing on an empty list; the delete right; a note whose ledger date is on or before the close date
// is refused ("Transaksi Periode ini Telah ditutup...!!!"); a posted one is refused with "Transaksi ini telah mengalami posting data...!!!"; on or before
// the lock date only with right 3 of INV_CLOSE; then "Delete This '<number>' AP Invoice ?".
//
// Posting and Un Post run over the range the posting dialog confirms (clsNK::Post). Print: "Credit Note"
// ("NotaCredit"), "Faktur Pajak" (the tax return note "ReturSTD") and "Kwitansi"; no print marks or posts
// anything. The total, settled amount and settled share are shown only with right 3 of INV_JUAL_FAKTUR.
class frmNK : public LedgerDocumentListOf<clsNK, frmNKIn> {
    Q_OBJECT
public:
    frmNK();
    ~frmNK() override;

    void PrintCreditNote();
    void PrintKwitansi();
    void PrintTaxReturn();

    // The print rows of the three templates, registered once.
    static void registerPrints();

protected:
    void afterBind() override;
    bool refuseDelete() override;
    QList<ListKey> listKeys() override;
    PrintPreamble printPreamble() const override;

private:
    double total() const;
    // Nothing when the currency's name could not be read (told). `withRemark`: a note over returns has its
    // remark after the words (the receipt, which has no remark of its own).
    std::optional<QString> amountInWords(bool withRemark) const;
};
