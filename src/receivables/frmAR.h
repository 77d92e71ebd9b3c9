#pragma once

#include "documents/pattern/LedgerDocumentList.h"
#include "platform/ui/WindowHost.h"
#include "receivables/clsAR.h"
#include "receivables/frmARcvIn.h"

class QMenu;

// The list of receivable invoices ("Nota Piutang", menu mnuNotaPiutang, view right of INV_AR): the invoices of
// one GL-date period and customer, newest number first, today's at opening. The columns "Grand Total",
// "Bayar" and "Lunas(%)" show only with right 3 of INV_JUAL_FAKTUR. The same window is the single-row invoice
// picker of the receivable documents (ShowLookUp on the caller's clsAR with its LookTipe, CUST_ID and
// CurrencyId set; Enter or a double click picks, the row read into the caller's data class).
//
// Toolbar: New, Edit, Delete, Refresh, "Print" (a menu: "Invoice", "Faktur Pajak", "Kwitansi", "Kwitansi II",
// "Invoice II", "Invoice III"; the button itself prints nothing), "Posting" and "Un Post" (a GL-date and number
// range through the posting dialog, right 5 of INV_AR). Keys: Enter edit (pick), Insert new, Delete delete, F3 period, F5 the invoices
// that deduct this down payment and F6 the settlements of this invoice (frmShowValidasi, modes "PJAR" and
// "AR", once registered), F7 follow-up notes, F10 clears the E-Faktur upload mark after a question.
// Delete: a GL date on or before the close date is refused with a message; a posted invoice refused with "Transaksi ini telah mengalami posting data...!!!"; a GL
// date on or before the lock date without right 3 of INV_CLOSE with a message; then "Delete This '<number>' AP
// Invoice ?".
class frmAR : public LedgerDocumentListOf<clsAR, frmARcvIn> {
    Q_OBJECT
public:
    frmAR();
    ~frmAR() override;

    void EditNotes();
    void CancelUpload();
    // An entry of the "Print" menu by its key (compared without regard to case): "tlbInvoice", "tlbinvoice2",
    // "tlbinvoice3", "tlbKwitansi", "tlbKwitansi2"; any other key prints the tax invoice.
    void PrintChosen(const QString& key);
    QMenu* printMenu() const { return m_printMenu; }

protected:
    void afterBind() override;

    QList<ListKey> listKeys() override;

private:
    QMenu* m_printMenu = nullptr;
};
