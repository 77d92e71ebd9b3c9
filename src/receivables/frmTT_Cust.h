#pragma once

#include "platform/ui/WindowHost.h"
#include "receivables/HandOverList.h"
#include "receivables/clsTT_Cust.h"
#include "receivables/frmTT_CustIn.h"

// The list of customer receipts ("Tanda Terima Customer", menu mnuTTCust, rights of INV_CUST_TT): the receipts
// of one period and customer, by number, today's at opening.
//
// Toolbar: New, Edit, Delete, Refresh, "Print" (the half- or full-page form with the e-mail footer; a real
// print marks the receipt printed, which is its posted flag), "Posting" and "Un Post" (a date and number range
// through the posting dialog, right 5; only the flag changes), "Confirm By" (who confirmed the receipt, asked
// as a text; an empty answer changes nothing). Keys: Enter edit, Insert new, Delete delete, F3 period, F9 the
// printed mark taken back (right 5). Delete: a receipt dated on or before the close date is refused with a
// message, a printed one refused with "Transaksi ini telah mengalami posting data...!!!"; the lock date does not count (a receipt moves nothing).
class frmTT_Cust : public HandOverList<clsTT_Cust, frmTT_CustIn> {
    Q_OBJECT
public:
    frmTT_Cust();
    ~frmTT_Cust() override;

    void PrintReceipt();
    void CancelPrint();
    void ConfirmBy();

protected:
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Tanda Terima Customer"); }
};
