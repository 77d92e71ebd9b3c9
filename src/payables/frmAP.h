#pragma once

#include "documents/pattern/LedgerDocumentList.h"
#include "payables/clsAP.h"
#include "payables/frmAPIn.h"
#include "platform/ui/WindowHost.h"

// The list of supplier invoices ("Nota Hutang", menu mnuNotaHutang, rights of INV_AP): the invoices of one
// GL-date period and supplier, newest number first, today's at opening. The same window is the single-row
// invoice picker of the payable documents (ShowLookUp on the caller's clsAP with its VENDOR_ID and CurrencyId
// set: the posted invoices still open; Enter or a double click picks, the row read into the caller's class).
//
// Toolbar: New, Edit, Delete, Refresh, Print ("NotaHutang", the amount in words), "Posting" and "Un Post" (a
// GL-date and number range through the posting dialog, right 5 of INV_AP) and "Edit FP" (the editor of the
// invoice's input-tax record, "frmAPEditFP", once registered). Keys: Enter edit (pick), Insert new, Delete
// delete, F3 period, F6 the validations that settle the invoice and F7 the invoices that deduct it as a down
// payment (frmShowValidasi, modes "AP" and "PJAP", once registered).
// Delete: a GL date on or before the close date is refused with a message; a posted invoice refused with "Transaksi ini telah mengalami posting data...!!!"; a GL
// date on or before the lock date without right 3 of INV_CLOSE with a message; then "Delete This '<number>' AP
// Invoice ?".
class frmAP : public LedgerDocumentListOf<clsAP, frmAPIn> {
    Q_OBJECT
public:
    frmAP();
    ~frmAP() override;

    // The rows of the "NotaHutang" print, registered with the document services.
    static void registerPrints();

    void PrintInvoice();
    void EditTaxInvoice();

protected:
    void afterBind() override;
    void openersChanged() override;
    // Right 4 of INV_AP prints; the supplier is looked up with the invoice's print itself.
    PrintPreamble printPreamble() const override { return {.module = QStringLiteral("INV_AP")}; }

    QList<ListKey> listKeys() override;
};
