#pragma once

#include "masters/partners/PartnerRelationList.h"

// The suppliers of the login company and location (menu "mnuSupplier") and the supplier picker.
class frmSupplier : public PartnerRelationList<clsSupplier> {
    Q_OBJECT
public:
    frmSupplier();
};

// The customers of the login company and location (menu "mnuCustomer") and the customer picker; "Disc"
// opens the customer's discounts (frmCustDisc) and "Print" its statement of receivables due (frmRepARDue),
// each once a window is registered for it.
class frmCustomer : public PartnerRelationList<clsCustomer> {
    Q_OBJECT
public:
    frmCustomer();

protected:
    void onToolbarButton(const QString& key) override;

private:
    void updateButtons();
};
