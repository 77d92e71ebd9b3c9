#pragma once

#include "documents/pattern/DocumentMultiPicker.h"

#include <QDate>
#include <QString>

#include <memory>

class clsAR;

// The multi-select picker of open receivable invoices, for the receivable validation ("AR"), the customer
// receipt ("TTC"), the salesman hand-over receipt ("TT") and the down-payment allocation ("DP"). Each picked
// invoice fills one PickedDocs entry: its number, its tax base (the "Total" column), its VAT ("PPN"; 0 when
// "Free" is set) and its open amount ("Grand Total" less "Bayar").
class frmLookInv : public DocumentMultiPicker {
    Q_OBJECT
public:
    explicit frmLookInv(QWidget* parent = nullptr);
    ~frmLookInv() override;

    // Lists the open invoices of the mode: the partner is the customer (the salesman in mode "TT", which the
    // list does not restrict by), the date the down payment's (mode "DP"; today when not given), the currency
    // the validation's. Shows the picker modally; true when invoices were picked (then in PickedDocs).
    bool ShowMe(const QString& mode, const QString& partnerId, const QDate& date = QDate(),
                const QString& currency = QString());
    // The same list without showing it (the caller shows it with showModal()).
    void load(const QString& mode, const QString& partnerId, const QDate& date = QDate(), const QString& currency = QString());

private:
    std::unique_ptr<clsAR> m_data;
};
