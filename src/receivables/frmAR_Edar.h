#pragma once

#include "platform/ui/WindowHost.h"
#include "receivables/HandOverList.h"
#include "receivables/clsAR_Edar.h"
#include "receivables/frmAR_EdarIn.h"

#include <memory>

class frmPeriode;
class QMenu;

// The list of salesman hand-over receipts ("AR Tanda Terima Salesman", the hidden menu item mnuTandaTerima,
// rights of INV_CUST_TT): the receipts of one month, by number, the server date's month at opening.
//
// Toolbar: New, Edit, Delete, Refresh, "Print" (a menu: "Layout 1" prints "Tanda_Terima", "Layout 2"
// "Tanda_Terima2"; the button itself prints nothing; a real print marks the receipt printed, which is its
// posted flag), "Posting" and "Un Post" (a date and number range through the posting dialog, right 5; only the
// flag changes). Keys: Enter edit, Insert new, Delete delete, F3 the month dialog. Delete: a receipt dated on
// or before the close date is refused with a message, a printed one refused with "Transaksi ini telah mengalami posting data...!!!".
class frmAR_Edar : public HandOverList<clsAR_Edar, frmAR_EdarIn> {
    Q_OBJECT
public:
    frmAR_Edar();
    ~frmAR_Edar() override;

    // "tlb1" (compared without regard to case) prints "Layout 1"; any other key "Layout 2".
    void PrintLayout(const QString& key);
    void chooseMonth();

    QMenu* printMenu() const { return m_printMenu; }
    frmPeriode* monthDialog() const { return m_month.get(); }

protected:
    void prepareData(clsAR_Edar& d) const override;
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("AR Tanda Terima Salesman"); }
    void onUnload() override;

private:
    QMenu* m_printMenu = nullptr;
    std::unique_ptr<frmPeriode> m_month;
};
